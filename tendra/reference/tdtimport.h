#pragma once

// The review-data import's copy rules: each chosen item of the selection window goes from the
// review data set (tdtData()) into the application records, and the run of a whole selection
// with the score calculation between the basic information and the other documents.

#include <variant.h>

#include <QString>

#include <optional>

struct ApplicationState;
struct ImportSelection;
struct TdtDataSet;

// Where the staff roster items come from.
enum class RosterSource { TechStaffList, StaffList };

// What the score calculation hands to the joint-venture items.
struct ReviewImportScores final
{
    vb::Variant OwnCapital;           // equity of the base period; Empty when it cannot be computed
    qint32 gintScoreY = 0;            // needs no score table
    std::optional<qint32> gintScoreW; // nothing when the score tables could not be read
    QString tablesProblem;            // then why not: the file is missing or damaged
};

// Runs the management-review score calculation on `data` with the application's fiscal
// periods and hands its results to the joint-venture items.
ReviewImportScores CalcImportScores(const ApplicationState &state, const TdtDataSet &data);

// What the import says, once, when the joint-venture scores are chosen and the score tables
// could not be read: the reader's message, what is left empty, and where the file goes.
QString reviewImportTablesMessage(const QString &tablesProblem, qint32 calcWay);

// One item of a group; an item number outside the group does nothing. Every assignment that
// cannot be made (a missing office, result or list) is skipped.
void ImportKihonItem(ApplicationState &state, const TdtDataSet &data, int item);
void ImportSinseiItem(ApplicationState &state, const TdtDataSet &data, int item);
void ImportEigyoItem(ApplicationState &state, const TdtDataSet &data, int item);
void ImportJVItem(ApplicationState &state, const TdtDataSet &data, const ReviewImportScores &scores, int item);
void ImportHenkouItem(ApplicationState &state, const TdtDataSet &data, int item);
void ImportMeiboItem(ApplicationState &state, const TdtDataSet &data, int item, RosterSource source);

// Rule A: an address of up to 30 characters fills line 1 and leaves line 2; a longer one is
// split after 30 characters, and characters beyond 60 are dropped.
void splitAddress(const QString &address, QString &line1, QString &line2);

// What the import has to say when it is done: the score tables message first, when there is
// one, then the completion.
struct ReviewImportMessages final
{
    QString tables;
    QString completion;
};

// Runs a confirmed selection: the basic-information items, the score calculation, the other
// documents and the roster, then marks the data as changed.
ReviewImportMessages runReviewImport(const ImportSelection &selection, ApplicationState &state, const TdtDataSet &data,
                        qint32 calcWay);

// The completion message for the base period's statement layout and the calculation method.
QString reviewImportCompletionMessage(qint32 baseLayoutType, qint32 calcWay);

#pragma once

// The score tables file of the management review ("Sinhyo.dat" for the method in force from
// 2003-10-01, "Sinhyo2006.dat" for the one from 2006-05-01): eleven tables of fixed record
// counts one after the other, no header, no counts. Every record but the welfare values
// starts with a byte nothing uses; it is kept so that a file reads and writes back unchanged.
//
// The two methods differ in the number of W rows (101 / 104) and of qualification rows
// (106 / 107); in memory both tables have room for the larger count and the rows a 2003 file
// does not fill stay zero.

#include <result.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

namespace scores {

enum class ScoreMethod { Method2003, Method2006 };

// 0 selects the 2003 method, any other value the 2006 method (the review product's setting).
ScoreMethod scoreMethodOf(qint32 calcWay);
QString scoreTablesFileName(ScoreMethod method);   // "Sinhyo.dat" / "Sinhyo2006.dat"
int wTableRows(ScoreMethod method);                // 101 / 104
int qualificationRows(ScoreMethod method);         // 106 / 107

struct X1Band final
{
    quint8 Unused = 0;
    qint32 LowerBound = 0;   // average completed work, thousand yen
    qint16 FixedScore = 0;
    qint32 Multiplier = 0;
    qint32 Divisor = 0;
    qint32 Addend = 0;
    bool operator==(const X1Band &) const = default;
};

struct ScoreBand final
{
    quint8 Unused = 0;
    qint32 Key = 0;   // a lower bound or an exact key, by table
    qint16 Score = 0;
    bool operator==(const ScoreBand &) const = default;
};

struct SafetyRow final
{
    quint8 Unused = 0;
    qint32 LowerBound = 0;
    std::array<float, 7> Column{};
    bool operator==(const SafetyRow &) const = default;
};

struct AccountantRow final
{
    quint8 Unused = 0;
    qint32 LowerBound = 0;
    std::array<float, 6> Column{};   // -1: no bound
    bool operator==(const AccountantRow &) const = default;
};

struct QualificationRow final
{
    quint8 Unused = 0;
    QString Code;   // the qualification code as text
    QString Name;   // not used by the calculation
    std::array<float, 28> TradeClass{};
    bool operator==(const QualificationRow &) const = default;
};

struct ScoreTables final
{
    std::array<X1Band, 45> gtX1Bands;        // highest band first
    std::array<ScoreBand, 91> gtX2Table;     // Key = equity points + staff points
    std::array<ScoreBand, 61> gtEquityBands;
    std::array<ScoreBand, 31> gtStaffBands;
    std::array<ScoreBand, 104> gtWTable;     // Key = sum of the social-factor points
    std::array<ScoreBand, 31> gtYearsBands;
    std::array<SafetyRow, 9> gtSafetyTable;  // row 8: the points of each column
    std::array<AccountantRow, 7> gtAccountantTable;  // row 6: the points of each column
    // Three groups of eight, group 0 first: group 0 = points for the answer 1, group 1 for
    // the answer 0; group 0 item 3 = points per case of unpaid wages.
    std::array<float, 24> gsngWelfareTable{};
    std::array<ScoreBand, 30> gtZBands;
    std::array<QualificationRow, 107> gtQualificationClasses;

    float welfare(int group, int item) const { return gsngWelfareTable[std::size_t(group * 8 + item)]; }
    bool operator==(const ScoreTables &) const = default;
};

// The bytes of a whole file: read succeeds only when the bytes hold exactly the tables of the
// method, no more and no less. `fileName` names the file in the messages.
Result<ScoreTables> readScoreTables(const QByteArray &bytes, ScoreMethod method, const QString &fileName);
Result<QByteArray> writeScoreTables(const ScoreTables &tables, ScoreMethod method);

// Reads the file at `path`; a missing or damaged file gives the message that names it.
Result<ScoreTables> readScoreTablesFile(const QString &path, ScoreMethod method);

// Where the files are looked for, in this order: the user's data folder (where a user who holds
// the official tables puts the files), then the program's data folder: the folder "data"
// beside the program, else "../share/tendra/data" from the program's folder (an installed
// layout). Folders set with setScoreTablesFolders (tests) are the only ones searched while
// they are set; an empty list or folder returns to the real ones.
QStringList scoreTablesFolders();
QString userScoreTablesFolder();
QString programScoreTablesFolder();
void setScoreTablesFolders(const QStringList &folders);
void setScoreTablesFolder(const QString &folder);
// The method's file in the first folder that holds it; when none does, where it would be in
// the first folder.
QString scoreTablesPath(ScoreMethod method);
// The searched folders for a message, one a line.
QString scoreTablesFoldersText();

// The messages, for callers that show them. The tables are not shipped, so a missing file
// is the usual case: the messages say what the tables are for and where they come from
// rather than sounding as if the program were broken.
QString missingScoreTablesMessage(const QString &fileName);
QString damagedScoreTablesMessage(const QString &fileName);
// The method's name as the messages give it ("平成18年5月1日施行").
QString scoreMethodText(ScoreMethod method);
// That the tables are not part of the program and are supplied separately.
QString scoreTablesNotIncludedText();
// Where the method's file goes: the folders searched, one a line.
QString scoreTablesPlaceText(ScoreMethod method);

} // namespace scores

#pragma once

// Company-information propagation: the company information (gtCompanyInfo) compared with the
// application form (document 0) or the change notice (document 8), and copied into them with
// the company type in the trade name abbreviated.

#include <QString>

struct ApplicationState;
struct ChangeNotice;
struct CompanyInfo;
struct LicensedTrades;
class QWidget;

inline constexpr int kKihonSinseiDocument = 0;
inline constexpr int kKihonHenkouDocument = 8;

// The registry switch ("1", the default, compares).
bool IsCompareKihonOn();
void SetCompareKihon(bool on);

// The trade name as the copies write it: every listed company type abbreviated in turn.
QString AbbreviateCompanyTypes(const QString &name);
// The abbreviated form the comparisons accept as equal: built from the unabbreviated name for
// each listed word it holds, so the last one found wins; empty when the name holds none.
QString ComparisonAbbreviation(const QString &name);

// The company's address as one line of the application form: prefecture and line 1 joined,
// line 2 (building and floor) after an ideographic space.
QString KihonAddressLine(const CompanyInfo &company);
// The addressee as the company information gives it to the application form's 提出先: the
// addressee, and the name of the bureau chief or governor after an ideographic space when
// one is recorded.
QString KihonAddresseeText(const CompanyInfo &company);
// Whether a 提出先 names the company's addressee: the same title alone or with the recorded
// name (blanks do not count); with no name recorded, the title followed by a blank and any
// name. A 提出先 that holds the name beside the title is the same addressee, not a change.
bool NamesKihonAddressee(const CompanyInfo &company, const QString &addressee);
// The licensed trades as the form's list of 許可を受けている建設業: 28 fields joined by "#",
// "1" for a general and "2" for a special licence; empty when no trade is licensed.
QString LicensedTradeList(const LicensedTrades &trades);

// Each appends every differing item to the three lists (item names, company values, document
// values, each followed by a tab); true when nothing differs.
bool CompareKihonWithSinsei(const ApplicationState &state, QString &sItem, QString &sKihon, QString &sPaper);
bool CompareKihonWithHenkou(const ApplicationState &state, QString &sItem, QString &sKihon, QString &sPaper);
// Document 0 or 8; any other number compares nothing and is true.
bool CompareKihonWithPaper(const ApplicationState &state, int document, QString &sItem, QString &sKihon,
                           QString &sPaper);

// Copies the company information into the document: with `force` false only non-empty
// company values. Both mark the data as changed.
void ApplyKihonToSinsei(ApplicationState &state, bool force);
void ApplyKihonToHenkou(ApplicationState &state, bool force);

// Whether any text field of the document that the copy writes holds a value.
bool PaperHasKihonValues(const ApplicationState &state, int document);

// What the first activation of the document's window takes without asking: a document none of
// whose copied fields holds a value (PaperHasKihonValues) takes the company values that are
// given into the fields that hold nothing, so that what the clerk put in stays (an application
// date the clerk typed among them; a new form's date, today's numbers without an era, is the
// form's own and gives way). One that holds a value is left as it is. The data counts as
// changed only when the document did. True when it changed. Any document but 0 and 8 is left
// alone.
bool FillUntouchedPaper(ApplicationState &state, int document);
// The same for a change notice on its own (its record alone decides and changes).
bool FillUntouchedNotice(const CompanyInfo &company, ChangeNotice &notice);

// What the application-form and change-notice windows do when they are first activated:
// an untouched document takes the company information at once (FillUntouchedPaper); a filled
// one, while the switch is on, shows the differences and takes them when the user agrees. True
// when the document changed (the window shows it again).
bool ReferKihonOnFirstActivation(int document, QWidget *owner);

// The comparison flow of one document (question, comparison window, copy).
bool RunKihonComparisonFlow(int document, QWidget *owner);

// Compares with both documents and lets the user choose which to update. No window calls it.
void ReferKihonToPapers(QWidget *owner);

// The era year of a date, one less from January to March (the fiscal year's era year).
qint32 GetEraFiscalYear(double date);

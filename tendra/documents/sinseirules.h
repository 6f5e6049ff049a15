#pragma once

// The rules of the application form (様式1) without widgets: what a field keeps when it is
// left, what goes into the record, the totals and counts of the completed-amounts page, the
// trade lists of the second page and the company and agent references.

#include <QString>
#include <QStringList>

#include <array>

struct ApplicationForm;
struct EraDate;
struct ApplicationState;
struct AgentInfo;

namespace sinsei {

// How a text field of the first page is checked when it is left.
enum class FieldRule {
    Text,       // trimmed text
    Code2,      // digits; not numeric or below 0: empty; stored as "00"
    Number6,    // digits; not numeric or below 0: empty; stored as "000000"
    DatePart,   // digits; not numeric or below 1: empty; stored as a number, empty as 0
    Digits0,    // digits; not numeric or below 0: empty
    Digits1,    // digits; not numeric or below 1: empty
    CardNumber, // digits; trimmed only
    Ratio,      // digits and "."; not numeric: empty; else the number's plain decimal text
};

struct FieldDef final
{
    int index = -1;       // txtInp / txtName index 0-42
    FieldRule rule = FieldRule::Text;
    int byteLimit = 0;    // entry length in CP932 bytes; 0 for the name fields
    int imeMode = 0;      // 2 closed, 4 hiragana, 6 half-width katakana, 8 off; 0 left alone
    const char *help = "";
};

// The 43 fields of the first page by index (the name fields 15, 17, 19 and 21 included).
const std::array<FieldDef, 43> &fieldDefs();
// The six foreign-capital texts (txtGaisi 0-5).
const std::array<FieldDef, 6> &foreignDefs();

// What a field holds after it was left: a text that breaks the rule becomes empty.
QString checkOnLeave(FieldRule rule, const QString &text);

// The record's value of field n as the field shows it (date parts: empty for 0).
QString recordText(const ApplicationForm &form, int index);
// Stores field n; true when the record changed. Texts 0 and 1 are formatted "00" and
// "000000" (an empty entry stays empty); date parts are stored as numbers, an empty entry as
// 0, a value that is no number leaves the record as it was. A date that changed keeps the era
// its year was read in (its own, else today's), and none once every part is empty.
bool storeField(ApplicationForm &form, int index, const QString &text);
// The date that field n (2-4, 8-10) is a part of: 官公需適格組合証明 取得年月日 or 申請年月日;
// nullptr for any other field.
const EraDate *dateOfField(const ApplicationForm &form, int index);
// Stores `date`, whole, as the date field n is a part of; true when the record changed.
bool storeDate(ApplicationForm &form, int index, const EraDate &date);
bool storeForeignText(ApplicationForm &form, int index, const QString &text);

// The reading a name field reports, as its furigana field takes it: half-width katakana.
QString readingForFurigana(const QString &reading);

// Completed amounts. Rows 0-28 are categories, row 29 the totals; column 0-2.
// The sum of the non-empty amounts of rows 0-28 of a column as text (64-bit, no overflow
// for the grid's limits); non-numeric amounts count as 0.
QString amountColumnTotal(const ApplicationForm &form, int column);
// The annual average of a category (row 0-28): the two years' amounts added and halved, the
// fraction of a thousand yen dropped; an empty amount counts as 0, and with both empty the
// average is empty too.
QString averageAmountText(const ApplicationForm &form, int row);
// Sets the wish flag (category 0-28, bureau 1-22) and recounts the category's, the bureau's
// and the grand count.
void setBureauWish(ApplicationForm &form, int category, int bureau, bool wished);
// A category number typed in column 2: "00" form, cut to two characters; empty when it is
// no number.
QString categoryNumberText(const QString &text);
// The reset of the names to the ministry's form (toolbar 国交省).
void resetKojiKubunNames(ApplicationForm &form);
// The names the category drop-down offers.
QStringList categoryNameChoices();

// Trade lists of the second page (ApplicationExtra.Texts 0 and 1): 28 fields joined by "#".
QStringList tradeListFields(const QString &list);
// Replaces field k (0-27); an empty list counts as 28 empty fields. A "#" typed into the
// cell is dropped: it would shift every later trade of the list.
QString setTradeListField(const QString &list, int k, const QString &text);

// 提出先 after the clerk chose submission target `entry` for 申請先: the target's
// representative while 提出先 is empty or still holds what an addressee filled in (the
// representative of the target chosen before, or the company information's addressee);
// an addressee the clerk typed stays, and so does any 提出先 when the target names none.
QString addresseeAfterTargetChoice(const ApplicationState &state, int entry);

// The references of the first page's buttons. The company reference copies every value,
// empty ones too; the application date takes the era year, month and day of the company's
// application date (0 each when it is no date). The agent reference copies postal code,
// phone, address and name.
void referCompanyInfo(ApplicationState &state);
void referAgentInfo(ApplicationForm &form, const AgentInfo &agent);

} // namespace sinsei

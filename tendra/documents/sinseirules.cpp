/*
 * Moves texts between the numbered entry fields of an application form and its record, and derives
 * names, totals and defaults for it. The field number ties things together: fieldDefs describes
 * field n, textOf and dateOf find its place in the record, recordText reads it and storeField
 * writes it. storeField does not apply checkOnLeave itself, so the caller has to run that first.
 * Totals and counts are worked out afresh from the record at each call. No state is held here;
 * callers pass in the form or the application state.
 */
#include "sinseirules.h"

#include <agentinfo.h>
#include <applicationstate.h>
#include <basKihonReferring.h>
#include <eradates.h>
#include <resstrings.h>
#include <sjis.h>

#include <conversion.h>
#include <date.h>

#include <optional>

namespace sinsei {

namespace {

using R = FieldRule;

constexpr int kClosed = 2;
constexpr int kHiragana = 4;
constexpr int kKana = 6;
constexpr int kOff = 8;

std::optional<double> numberOf(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || !vb::IsNumeric(t))
        return std::nullopt;
    return vb::parseNumber(t);
}

// An empty text stays empty instead of turning into zeros, and a text that is no number comes back
// unchanged. "7" at width 2 gives "07"; a number longer than the width is not cut.
QString zeroPadded(const QString &text, int width)
{
    if (text.isEmpty())
        return text;
    const std::optional<double> value = numberOf(text);
    if (!value)
        return text;
    return QStringLiteral("%1").arg(qint64(*value), width, 10, QLatin1Char('0'));
}

bool assign(QString &target, const QString &value)
{
    if (target == value)
        return false;
    target = value;
    return true;
}

template<typename T>
bool assignNumber(T &target, const QString &text)
{
    T value = 0;
    if (!text.trimmed().isEmpty()) {
        bool ok = false;
        const int number = text.trimmed().toInt(&ok);
        // The range is tested before narrowing, since a cast to a smaller T would store a wrong
        // number without notice.
        if (!ok || number < 0 || number > std::numeric_limits<T>::max())
            return false;  // what does not convert leaves the record as it was
        value = T(number);
    }
    if (target == value)
        return false;
    target = value;
    return true;
}

// Where field n of the first page lives in the record; nullptr for the date parts.
QString *textOf(ApplicationForm &f, int index)
{
    // The numbers are those of fieldDefs, so a text field added or moved there needs its case here
    // too.
    switch (index) {
    case 0: return &f.LicenceNo[0];
    case 1: return &f.LicenceNo[1];
    case 5: return &f.CoopNo;
    case 6: return &f.Years[0];
    case 7: return &f.Years[1];
    case 11: return &f.OfficeTitle;
    case 12: return &f.Zip.Upper;
    case 13: return &f.Zip.Lower;
    case 14: return &f.Address[0];
    case 15: return &f.Address[1];
    case 16: return &f.CorpName[0];
    case 17: return &f.CorpName[1];
    case 18: return &f.RepName[0];
    case 19: return &f.RepName[1];
    case 20: return &f.ClerkName[0];
    case 21: return &f.ClerkName[1];
    case 22: return &f.ClerkPhone.Area;
    case 23: return &f.ClerkPhone.Exchange;
    case 24: return &f.ClerkPhone.Number;
    case 25: return &f.Extension;
    case 26: return &f.HeadPhone.Area;
    case 27: return &f.HeadPhone.Exchange;
    case 28: return &f.HeadPhone.Number;
    case 29: return &f.HeadFax.Area;
    case 30: return &f.HeadFax.Exchange;
    case 31: return &f.HeadFax.Number;
    case 32: return &f.Email;
    case 33: return &f.CardNo;
    case 34: return &f.BusinessYears;
    case 35: return &f.TotalStaff;
    case 36: return &f.AgentZip.Upper;
    case 37: return &f.AgentZip.Lower;
    case 38: return &f.AgentPhone.Area;
    case 39: return &f.AgentPhone.Exchange;
    case 40: return &f.AgentPhone.Number;
    case 41: return &f.AgentAddress;
    case 42: return &f.AgentName;
    default: return nullptr;
    }
}

// Three neighbouring fields share one date, so this gives the whole date and callers work out the
// part: index 9 gives (9 - 2) % 3 = 1, the month.
EraDate *dateOf(ApplicationForm &f, int index)
{
    if (index >= 2 && index <= 4)
        return &f.CoopDate;
    if (index >= 8 && index <= 10)
        return &f.ApplyDate;
    return nullptr;
}

} // namespace

// The position in the array equals the number in each entry, and that number is the index
// recordText and storeField take. Boxes that form one date, postal code or phone number share a
// hint text.
const std::array<FieldDef, 43> &fieldDefs()
{
    static const char *const kLicence = "許可番号を入力してください。";
    static const char *const kCoopDate = "官公需適格組合証明書の取得年月日を入力してください。";
    static const char *const kYears = "申請年度を入力してください。";
    static const char *const kApplyDate = "申請年月日を入力してください。";
    static const char *const kZip = "郵便番号を入力してください。";
    static const char *const kClerkPhone = "担当者の電話を入力してください。";
    static const char *const kHeadPhone = "本店（本社）の電話番号を入力してください。";
    static const char *const kHeadFax = "本店（本社）のFAX番号を入力してください。";
    static const char *const kAgentZip = "申請代理人の郵便番号を入力して下さい。";
    static const char *const kAgentPhone = "申請代理人の電話番号をを入力して下さい。";
    // The name fields (15, 17, 19, 21) take a reading from the input method; their lengths
    // are ours: an address line, a trade name, and two person names.
    static const std::array<FieldDef, 43> defs = {{
        {0, R::Code2, 2, kClosed, kLicence},
        {1, R::Number6, 6, kClosed, kLicence},
        {2, R::DatePart, 2, kClosed, kCoopDate},
        {3, R::DatePart, 2, kClosed, kCoopDate},
        {4, R::DatePart, 2, kClosed, kCoopDate},
        {5, R::Digits0, 10, kClosed, "官公需適格組合証明書の番号を入力してください。"},
        {6, R::Digits1, 2, kClosed, kYears},
        {7, R::Digits1, 2, kClosed, kYears},
        {8, R::DatePart, 2, kClosed, kApplyDate},
        {9, R::DatePart, 2, kClosed, kApplyDate},
        {10, R::DatePart, 2, kClosed, kApplyDate},
        {11, R::Text, 100, kHiragana, "提出先を入力してください。"},
        {12, R::Digits0, 3, kClosed, kZip},
        {13, R::Digits0, 4, kClosed, kZip},
        {14, R::Text, 47, kKana, "ﾌﾘｶﾞﾅ（住所１）を入力してください。"},
        {15, R::Text, 120, kHiragana, "住所１を入力してください。"},
        {16, R::Text, 47, kKana, "ﾌﾘｶﾞﾅ（商号又は名称）を入力してください。"},
        {17, R::Text, 100, kHiragana, "商号又は名称を入力してください。"},
        {18, R::Text, 14, kKana, "ﾌﾘｶﾞﾅ（代表者氏名）を入力してください。"},
        {19, R::Text, 40, kHiragana, "代表者氏名を入力してください。"},
        {20, R::Text, 14, kKana, "ﾌﾘｶﾞﾅ（担当者氏名）を入力してください。"},
        {21, R::Text, 40, kHiragana, "担当者氏名を入力してください。"},
        {22, R::Digits0, 6, kClosed, kClerkPhone},
        {23, R::Digits0, 4, kClosed, kClerkPhone},
        {24, R::Digits0, 4, kClosed, kClerkPhone},
        {25, R::Digits0, 5, kClosed, "内線番号を入力してください。"},
        {26, R::Digits0, 6, kClosed, kHeadPhone},
        {27, R::Digits0, 4, kClosed, kHeadPhone},
        {28, R::Digits0, 4, kClosed, kHeadPhone},
        {29, R::Digits0, 6, kClosed, kHeadFax},
        {30, R::Digits0, 4, kClosed, kHeadFax},
        {31, R::Digits0, 4, kClosed, kHeadFax},
        {32, R::Text, 35, kOff, "メールアドレスを入力してください。ない場合は、「なし」と入力してください。"},
        {33, R::CardNumber, 16, kClosed, "電子入札用ＩＣカードの登録番号を入力して下さい。"},
        {34, R::Digits0, 3, kClosed, "営業年数を入力してください。"},
        {35, R::Digits0, 6, kClosed, "総職員数を入力してください。"},
        {36, R::Digits0, 3, kClosed, kAgentZip},
        {37, R::Digits0, 4, kClosed, kAgentZip},
        {38, R::Digits0, 6, kClosed, kAgentPhone},
        {39, R::Digits0, 4, kClosed, kAgentPhone},
        {40, R::Digits0, 4, kClosed, kAgentPhone},
        {41, R::Text, 60, kHiragana, "申請代理人の住所をを入力して下さい。"},
        {42, R::Text, 20, kHiragana, "申請代理人の氏名をを入力して下さい。"},
    }};
    return defs;
}

const std::array<FieldDef, 6> &foreignDefs()
{
    static const char *const kCountry = "外国名を入力してください。";
    static const char *const kRatio = "当該国の資本の比率を入力してください。";
    static const std::array<FieldDef, 6> defs = {{
        {0, R::Text, 20, kHiragana, kCountry},
        {1, R::Text, 20, kHiragana, kCountry},
        {2, R::Text, 20, kHiragana, kCountry},
        {3, R::Ratio, 5, kClosed, kRatio},
        {4, R::Text, 20, kHiragana, kCountry},
        {5, R::Ratio, 5, kClosed, kRatio},
    }};
    return defs;
}

// Gives the text that is to replace an entry when its box is left. The digit rules return the
// typed text itself, as the padding is storeField's, and an entry that fails becomes empty.
QString checkOnLeave(FieldRule rule, const QString &text)
{
    switch (rule) {
    case R::Text:
    case R::CardNumber:
        return text.trimmed();
    case R::Code2:
    case R::Number6:
    case R::Digits0:
    case R::DatePart:
    case R::Digits1: {
        if (text.isEmpty())
            return text;
        const std::optional<double> value = numberOf(text);
        // Date parts and Digits1 fields refuse 0, the rest allow it: "0" becomes empty as a month
        // but stays in a Digits0 field.
        const double minimum = rule == R::DatePart || rule == R::Digits1 ? 1 : 0;
        return value && *value >= minimum ? text : QString();
    }
    case R::Ratio: {
        const std::optional<double> value = numberOf(text);
        return value ? vb::CStr(*value) : QString();
    }
    }
    return text;
}

QString recordText(const ApplicationForm &form, int index)
{
    auto &f = const_cast<ApplicationForm &>(form);
    if (const QString *text = textOf(f, index))
        return *text;
    if (const EraDate *date = dateOf(f, index)) {
        const int part = (index - 2) % 3;  // 2, 8 year; 3, 9 month; 4, 10 day
        const int value = part == 0 ? date->Year : part == 1 ? date->Month : date->Day;
        // 0 is an absent part and shows as an empty box, the counterpart of assignNumber, which
        // stores 0 for blank text.
        return value == 0 ? QString() : QString::number(value);
    }
    return QString();
}

// True means the record changed. Licence fields are padded before comparing: "5" in field 0 is
// held as "05", so typing the short form again counts as no change. An index that belongs to no
// field is ignored.
bool storeField(ApplicationForm &form, int index, const QString &text)
{
    if (index == 0)
        return assign(form.LicenceNo[0], zeroPadded(text, 2));
    if (index == 1)
        return assign(form.LicenceNo[1], zeroPadded(text, 6));
    if (EraDate *date = dateOf(form, index)) {
        const int part = (index - 2) % 3;
        const bool changed = part == 0   ? assignNumber(date->Year, text)
                             : part == 1 ? assignNumber(date->Month, text)
                                         : assignNumber(date->Day, text);
        // The boxes take no era: the year was read in the era the check used, and the record
        // keeps that era, so that the printed date names it and an era that begins later does
        // not move the date. A date emptied of every part holds no era either.
        if (changed)
            date->Era = date->Year || date->Month || date->Day ? eraNameOf(*date) : QString();
        return changed;
    }
    if (QString *target = textOf(form, index))
        return assign(*target, text);
    return false;
}

const EraDate *dateOfField(const ApplicationForm &form, int index)
{
    return dateOf(const_cast<ApplicationForm &>(form), index);
}

// Replaces the whole date, era included, where storeField sets one part; any of the date's three
// field numbers will do.
bool storeDate(ApplicationForm &form, int index, const EraDate &date)
{
    EraDate *target = dateOf(form, index);
    if (!target || *target == date)
        return false;
    *target = date;
    return true;
}

bool storeForeignText(ApplicationForm &form, int index, const QString &text)
{
    if (index < 0 || index >= int(form.ForeignTexts.size()))
        return false;
    return assign(form.ForeignTexts[index], text);
}

QString readingForFurigana(const QString &reading)
{
    // Hiragana to katakana first: the half-width forms exist for katakana only.
    QString katakana = reading;
    for (QChar &c : katakana) {
        // Hiragana and katakana lie 0x60 apart in Unicode: あ, U+3042, becomes ア, U+30A2.
        // Characters outside the range go to toNarrow unchanged.
        if (c.unicode() >= 0x3041 && c.unicode() <= 0x3096)
            c = QChar(c.unicode() + 0x60);
    }
    return sjis::toNarrow(katakana);
}

QString amountColumnTotal(const ApplicationForm &form, int column)
{
    qint64 sum = 0;
    // Columns are 30 slots apart and only the first 29 are added: row 3 of column 1 is
    // Amounts[33], while Amounts[59] stays out.
    for (int row = 0; row < 29; ++row) {
        const QString &text = form.Amounts[row + 30 * column];
        if (text.isEmpty())
            continue;
        bool ok = false;
        // Commas are taken out, so "1,200" counts as 1200. A text that still is no whole number
        // adds nothing, and a column without figures gives "0".
        const qint64 value = QString(text).remove(QLatin1Char(',')).trimmed().toLongLong(&ok);
        if (ok)
            sum += value;
    }
    return QString::number(sum);
}

QString averageAmountText(const ApplicationForm &form, int row)
{
    if (row < 0 || row > 28)
        return QString();
    qint64 sum = 0;
    bool any = false;
    for (int column = 0; column < 2; ++column) {
        const QString text = QString(form.Amounts[row + 30 * column]).remove(QLatin1Char(',')).trimmed();
        if (text.isEmpty())
            continue;
        bool ok = false;
        const qint64 value = text.toLongLong(&ok);
        if (ok) {
            sum += value;
            any = true;
        }
    }
    // The sum is halved with a single figure too: 100 and an empty cell give 50. Integer division
    // drops the half, so 3 and 4 give 3. The flag keeps two empty cells apart from a sum of 0.
    return any ? QString::number(sum / 2) : QString();
}

// Bureaus count from 1 because BureauCounts[0] holds the grand total. A category or bureau out of
// range is ignored.
void setBureauWish(ApplicationForm &form, int category, int bureau, bool wished)
{
    if (category < 0 || category > 28 || bureau < 1 || bureau > 22)
        return;
    form.Wishes(category, bureau) = wished ? -1 : 0;
    // Counting anew from the wishes keeps the counts right when the same wish is set twice. The
    // bureau's own count must be stored before the total, which adds up those counts.
    qint16 perCategory = 0;
    for (int b = 1; b <= 22; ++b)
        perCategory += form.Wishes(category, b) != 0 ? 1 : 0;
    form.RowCounts[category] = perCategory;
    qint16 perBureau = 0;
    for (int c = 0; c <= 28; ++c)
        perBureau += form.Wishes(c, bureau) != 0 ? 1 : 0;
    form.BureauCounts[bureau] = perBureau;
    qint16 total = 0;
    for (int b = 1; b <= 22; ++b)
        total += form.BureauCounts[b];
    form.BureauCounts[0] = total;
}

QString categoryNumberText(const QString &text)
{
    const std::optional<double> value = numberOf(text);
    if (!value)
        return QString();
    // Padded first and then cut: "5" gives "05" and "123" gives "12". The test above is needed
    // because zeroPadded would hand back a text that is no number as it is.
    const QString padded = zeroPadded(text, 2).left(2);
    return zeroPadded(padded, 2);
}

void resetKojiKubunNames(ApplicationForm &form)
{
    // Everything is emptied first, as the names below fill only part of it: rows 21 to 27 and any
    // bureaus from index 10 on stay blank. The names start at slot 30, so row 28 is slot 58.
    for (int row = 0; row < 29; ++row)
        form.WorkTypes[30 + row].clear();
    for (QString &name : form.Bureaus)
        name.clear();
    for (int i = 0; i <= 20; ++i)
        form.WorkTypes[30 + i] = LoadResString(12000 + i);
    form.WorkTypes[30 + 28] = LoadResString(2131);
    for (int i = 0; i <= 9; ++i)
        form.Bureaus[i] = LoadResString(380 + i);
}

// Gives 53 choices: first the 21 strings that resetKojiKubunNames puts in rows 0 to 20, then 32
// more, the last of which is its row 28.
QStringList categoryNameChoices()
{
    QStringList names;
    for (int id = 12000; id <= 12020; ++id)
        names << LoadResString(id);
    for (int id = 2100; id <= 2131; ++id)
        names << LoadResString(id);
    return names;
}

// At least 28 fields come back, so indices 0 to 27 can be used unchecked; further fields in the
// list are kept.
QStringList tradeListFields(const QString &list)
{
    QStringList fields = list.isEmpty() ? QStringList() : list.split(QLatin1Char('#'));
    while (fields.size() < 28)
        fields << QString();
    return fields;
}

QString setTradeListField(const QString &list, int k, const QString &text)
{
    if (k < 0 || k > 27)
        return list;
    QStringList fields = tradeListFields(list);
    // The separator is taken out of the new text, since it would split the field and shift those
    // after it. Setting field 1 of an empty list to "A" gives "#A" and 26 more separators.
    fields[k] = QString(text).remove(QLatin1Char('#'));
    return fields.join(QLatin1Char('#'));
}

// Decides which addressee follows from a chosen target and leaves the storing to the caller. One
// that the target list or the company record could have supplied gives way to the new one, while
// any other text is taken as typed by hand and stays. If either text is empty the other is used,
// and an entry outside the list changes nothing.
QString addresseeAfterTargetChoice(const ApplicationState &state, int entry)
{
    const ApplicationForm &f = state.gtApplicationForm;
    const QString held = f.OfficeTitle.trimmed();
    if (entry < 0 || entry >= state.gtSubmissionTargets.size())
        return held;
    const QString offered = state.gtSubmissionTargets.at(entry).Title.trimmed();
    if (offered.isEmpty() || held.isEmpty())
        return offered.isEmpty() ? held : offered;
    bool filledIn = false;
    // Office and title must both match, so the form should still name the office that came with
    // the held title when this runs.
    for (const SubmissionTarget &target : state.gtSubmissionTargets)
        filledIn = filledIn || (target.Organisation.trimmed() == f.Office.trimmed() && target.Title.trimmed() == held);
    const CompanyInfo &company = state.gtCompanyInfo;
    filledIn = filledIn || (!company.Addressee.isEmpty() && NamesKihonAddressee(company, held));
    return filledIn ? offered : held;
}

void referCompanyInfo(ApplicationState &state)
{
    ApplyKihonToSinsei(state, true);
    // A company date that is no date leaves the parts empty, as the fields then show.
    if (!vb::parseDateText(state.gtCompanyInfo.Dates[5])) {
        // Comes after the transfer so that it has the last word on the three parts.
        state.gtApplicationForm.ApplyDate.Year = 0;
        state.gtApplicationForm.ApplyDate.Month = 0;
        state.gtApplicationForm.ApplyDate.Day = 0;
    }
}

// Copies all four values whatever they hold, so an empty agent entry clears what the form had.
void referAgentInfo(ApplicationForm &form, const AgentInfo &agent)
{
    form.AgentZip = agent.PostalCode;
    form.AgentPhone = agent.Phone;
    form.AgentAddress = agent.Address;
    form.AgentName = agent.AgentName;
}

} // namespace sinsei

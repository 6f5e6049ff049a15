/*
 * Moves data between the record layouts of the 98, 2000, 2002 and current forms. The application
 * form climbs from 98 through 2000 and 2002 to current, one function per step, and goes back down
 * from current to 2002 to 2000. Templates copy the members two layouts share, and the callers add
 * what differs. The downward functions reset or overwrite the whole target, while many upward ones
 * leave members without a source as they were, so the caller's starting values show through. Dates
 * and telephone numbers kept as text in 98 data are split or rewritten by the first helpers.
 */
#include "oldconversions.h"

#include "applicationstate.h"

#include <conversion.h>
#include <date.h>
#include <format.h>
#include <variant.h>

#include <QChar>
#include <QStringList>

#include <algorithm>
#include <exception>
#include <optional>

namespace {

// The old program searched telephone texts with text comparison, which in Japanese also
// matches the full-width forms of the separators.
bool isHyphen(QChar c)
{
    return c == u'-' || c == u'－';
}

bool isOpenParen(QChar c)
{
    return c == u'(' || c == u'（';
}

bool isCloseParen(QChar c)
{
    return c == u')' || c == u'）';
}

// First index at or after from whose character satisfies the predicate, or -1. A from equal to the
// length is allowed and finds nothing, which splitLimited relies on when a text ends in a
// separator.
template<typename Predicate>
qsizetype indexWhere(const QString &text, Predicate predicate, qsizetype from = 0)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        if (predicate(text.at(i)))
            return i;
    }
    return -1;
}

// Split at separators into at most `limit` parts, the last holding the rest unsplit.
template<typename Predicate>
QStringList splitLimited(const QString &text, Predicate isSeparator, int limit)
{
    QStringList parts;
    qsizetype start = 0;
    // With limit 3, 03-1234-5678-9 becomes 03, 1234 and 5678-9, since the loop stops after two
    // parts.
    while (parts.size() < limit - 1) {
        const qsizetype at = indexWhere(text, isSeparator, start);
        if (at < 0)
            break;
        parts.append(text.mid(start, at - start));
        start = at + 1;
    }
    // Appended even when empty, so the result has at least one part and callers may read entry 0
    // for an empty text.
    parts.append(text.mid(start));
    return parts;
}

// The leading number of a text: the number at its start, 0 for an empty or non-numeric text.
std::optional<double> leadingNumber(const QString &text)
{
    try {
        // An empty text thus counts as 0 and overwrites the target, whereas wholeNumber gives no
        // value and leaves it.
        return vb::Val(text);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// The whole text as a number; none for an empty or non-numeric text.
std::optional<double> wholeNumber(const QString &text)
{
    if (!vb::IsNumeric(text))
        return std::nullopt;
    try {
        return vb::CDbl(vb::Variant(text));
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// Rounded half to even; a value the target cannot hold leaves it as it was.
void assignInteger(const std::optional<double> &value, qint16 &target)
{
    if (!value)
        return;
    try {
        // The conversion throws on a value outside 16 bits, such as 40000, and the empty handler
        // then leaves target alone; 2.5 becomes 2 and 3.5 becomes 4.
        target = vb::CInt(*value);
    } catch (const std::exception &) {
    }
}

// The byte counterpart of assignInteger, used for month and day: the range is 0 to 255, so 300
// leaves the target unchanged.
void assignByte(const std::optional<double> &value, quint8 &target)
{
    if (!value)
        return;
    try {
        target = vb::CByte(*value);
    } catch (const std::exception &) {
    }
}

PhoneNumber phoneFromText(const QString &text)
{
    // Normalised text has at least two hyphens, so all three parts exist; a further hyphen stays
    // in Number.
    const QStringList parts = splitLimited(NormalizePhoneText(text), isHyphen, 3);
    PhoneNumber phone;
    phone.Area = parts.value(0);
    phone.Exchange = parts.value(1);
    phone.Number = parts.value(2);
    return phone;
}

// The short era form of a text that reads as a date; any other text as it is.
QString formatShortEra(const QString &text)
{
    const std::optional<vb::Date> date = vb::parseDateText(text);
    // If parseDateText accepts H12/4/1, the result is H12/04/01: era letter, then two digits each.
    return date ? vb::Format(vb::Variant(*date), u"gee/mm/dd") : text;
}

QString eraLetterOf(const vb::Date &today)
{
    return vb::Format(vb::Variant(today), u"g");
}

QString eraYearOf(const vb::Date &today)
{
    return vb::Format(vb::Variant(today), u"ee");
}

// Builds one date text from four typed parts. Four empty parts give an empty text; otherwise a
// missing era or year comes from today and a missing month or day becomes 01. With year 12, month
// 4 and today's letter R the text is R12/4/01 before formatting.
QString changeDate98(const DateTexts &d, const vb::Date &today)
{
    if (d.Era.isEmpty() && d.Year.isEmpty() && d.Month.isEmpty() && d.Day.isEmpty())
        return {};
    QString text = d.Era.isEmpty() ? eraLetterOf(today) : d.Era;
    text += d.Year.isEmpty() ? eraYearOf(today) : d.Year;
    text += d.Month.isEmpty() ? QStringLiteral("/01") : QLatin1Char('/') + d.Month;
    text += d.Day.isEmpty() ? QStringLiteral("/01") : QLatin1Char('/') + d.Day;
    return formatShortEra(text);
}

// Repairs a typed date in steps: readable dates are reformatted, and the rest is judged by its
// slashes. Fewer than three parts give an empty text, exactly three are kept as typed, four are
// rebuilt as a date. Parsing comes first because a readable date such as H12/4/1 has three parts
// too and would otherwise stay unformatted.
QString normalizedChangeDate(const QString &text, const vb::Date &today)
{
    if (text.isEmpty())
        return text;
    if (vb::parseDateText(text))
        return formatShortEra(text);
    if (text == QLatin1String("///"))
        return {};
    // At most four parts (era, year, month, day); the fourth holds the rest of the text.
    const QStringList four = splitLimited(text, [](QChar c) { return c == u'/'; }, 4);
    if (four.size() < 3)
        return {};
    if (four.size() == 3)
        return text;
    // A missing month clears the date, while era, year and day can be filled in: with today's
    // letter R, /5/4/ becomes R5/4/1 before formatting.
    if (four.at(2).isEmpty())
        return {};
    const QString era = four.at(0).isEmpty() ? eraLetterOf(today) : four.at(0);
    const QString year = four.at(1).isEmpty() ? eraYearOf(today) : four.at(1);
    const QString day = four.at(3).isEmpty() ? QStringLiteral("1") : four.at(3);
    return formatShortEra(era + year + QLatin1Char('/') + four.at(2) + QLatin1Char('/') + day);
}

// Joins without filling gaps: H, 5, 4, 1 give H5/4/1, and four empty texts give //.
QString joinedDateTexts(const DateTexts &d)
{
    return d.Era + d.Year + QLatin1Char('/') + d.Month + QLatin1Char('/') + d.Day;
}

} // namespace

// Starts from a default EraDate, so a number too large for its member leaves the default there,
// not a value from an earlier date.
EraDate eraDateFromTexts(const DateTexts &texts)
{
    EraDate date;
    date.Era = texts.Era;
    assignInteger(leadingNumber(texts.Year), date.Year);
    assignByte(leadingNumber(texts.Month), date.Month);
    assignByte(leadingNumber(texts.Day), date.Day);
    return date;
}

// Brings a telephone text to the form area-exchange-number. A hyphen decides first, then an
// opening bracket, then a purely numeric text; any other text yields only --. So 03(1234)5678
// becomes 03-1234-5678, and 0312345678 is cut after four and six digits into 0312-34-5678.
QString NormalizePhoneText(const QString &text)
{
    QString area;
    QString exchange;
    QString number;
    if (indexWhere(text, isHyphen) >= 0) {
        // Full-width hyphens split here too, but the return line joins with plain ones. With a
        // single hyphen the number stays empty: 03-1234 becomes 03-1234-.
        const QStringList parts = splitLimited(text, isHyphen, 3);
        area = parts.at(0);
        if (parts.size() >= 2)
            exchange = parts.at(1);
        if (parts.size() == 3)
            number = parts.at(2);
    } else if (const qsizetype open = indexWhere(text, isOpenParen); open >= 0) {
        area = text.left(open);
        const qsizetype close = indexWhere(text, isCloseParen, open + 1);
        if (close >= 0) {
            exchange = text.mid(open + 1, close - open - 1);
            number = text.mid(close + 1);
        } else {
            // Without a closing bracket the rest of the text is the exchange and the number stays
            // empty.
            exchange = text.mid(open + 1);
        }
    } else if (vb::IsNumeric(text)) {
        area = text.left(4);
        exchange = text.mid(4, 2);
        number = text.mid(6);
    }
    return area + QLatin1Char('-') + exchange + QLatin1Char('-') + number;
}

namespace {

// The members the 2000 layout and the current application form share under one name, in
// either direction; only the licence number's middle element moved.
template<typename From, typename To>
void copySharedApplicationMembers(const From &f, To &t)
{
    // Plain assignment needs matching types on both sides, so a member whose size changes in one
    // layout has to leave this list. CardNo, the agent members and BureauCounts are not in it, and
    // LicenceNo is left to the callers.
    t.Kind = f.Kind;
    t.CoopDate = f.CoopDate;
    t.CoopNo = f.CoopNo;
    t.Years = f.Years;
    t.Office = f.Office;
    t.ApplyDate = f.ApplyDate;
    t.OfficeTitle = f.OfficeTitle;
    t.Zip = f.Zip;
    t.Address = f.Address;
    t.CorpName = f.CorpName;
    t.RepTitle = f.RepTitle;
    t.RepName = f.RepName;
    t.ClerkName = f.ClerkName;
    t.ClerkPhone = f.ClerkPhone;
    t.Extension = f.Extension;
    t.HeadPhone = f.HeadPhone;
    t.HeadFax = f.HeadFax;
    t.Email = f.Email;
    t.Foreign = f.Foreign;
    t.ForeignTexts = f.ForeignTexts;
    t.BusinessYears = f.BusinessYears;
    t.TotalStaff = f.TotalStaff;
    t.OtherValues = f.OtherValues;
    t.OtherNames = f.OtherNames;
    t.BasePeriods = f.BasePeriods;
    t.Bureaus = f.Bureaus;
    t.WorkTypes = f.WorkTypes;
    t.Amounts = f.Amounts;
    t.Wishes = f.Wishes;
    t.RowCounts = f.RowCounts;
    t.Ratios = f.Ratios;
}

// The rows and totals the older staff counts and the current form share under one name, in
// either direction (groups C and D differ and are copied by the callers).
template<typename From, typename To>
void copySharedStaffCountMembers(const From &f, To &t)
{
    t.Holders = f.Holders;
    t.GroupA = f.GroupA;
    t.TotalA = f.TotalA;
    t.GroupB = f.GroupB;
    t.SubtotalsB = f.SubtotalsB;
    t.TotalC = f.TotalC;
    t.TotalD = f.TotalD;
    t.GroupE = f.GroupE;
    t.TotalE = f.TotalE;
    t.GroupF = f.GroupF;
    t.TotalF = f.TotalF;
    t.GroupG = f.GroupG;
    t.TotalsG = f.TotalsG;
    t.GroupH = f.GroupH;
    t.TotalsH = f.TotalsH;
}

// The representative and clerk members every company-information layout shares.
template<typename From, typename To>
void copyRepresentativeAndClerk(const From &f, To &t)
{
    t.RepTitle = f.RepTitle;
    t.RepName = f.RepName;
    t.RepKana = f.RepKana;
    t.ClerkDept = f.ClerkDept;
    t.ClerkName = f.ClerkName;
    t.ClerkKana = f.ClerkKana;
}

// The addressee, other texts, licence and e-mail members of the 2002 and current layouts.
template<typename From, typename To>
void copyAddresseeAndLicence(const From &f, To &t)
{
    t.Addressee = f.Addressee;
    t.Others = f.Others;
    t.LicenceNo = f.LicenceNo;
    t.LicenceKind = f.LicenceKind;
    t.LicenceNumber = f.LicenceNumber;
    t.LicenceDate = f.LicenceDate;
    t.Email = f.Email;
}

} // namespace

// Email, TotalStaff and OtherNames of the target are not assigned and keep their values.
void ConvertApplication98To2000(const ApplicationForm98 &f, ApplicationForm2000 &t)
{
    t.Kept1 = f.Kept1;
    t.Kind = f.Kind;
    t.Kept3 = f.Kept3;
    t.Kept4 = f.Kept4;
    t.Kept5 = f.Kept5;
    t.Kept6 = f.Kept6;
    t.CoopDate = eraDateFromTexts(f.CoopDate);
    t.CoopNo = f.CoopNo;
    t.LicenceNo = f.LicenceNo;
    // From here on the Kept numbers of the two layouts differ by one: Kept10 goes to Kept11,
    // Kept15 to Kept16. Near the end the distance is five, so equal numbers do not mean equal
    // members.
    t.Kept11 = f.Kept10;
    t.Years = f.Years;
    t.Office = f.Office;
    // Unlike the other dates, the application date's texts count only as whole numbers.
    t.ApplyDate.Era = f.ApplyDate.Era;
    assignInteger(wholeNumber(f.ApplyDate.Year), t.ApplyDate.Year);
    assignByte(wholeNumber(f.ApplyDate.Month), t.ApplyDate.Month);
    assignByte(wholeNumber(f.ApplyDate.Day), t.ApplyDate.Day);
    t.OfficeTitle = f.OfficeTitle;
    t.Kept16 = f.Kept15;
    t.Zip = f.Zip;
    t.Address = f.Address;
    t.Kept19 = f.Kept18;
    t.CorpName = f.CorpName;
    t.Kept21 = f.Kept20;
    t.RepTitle = f.RepTitle;
    t.RepName = f.RepName;
    t.Kept24 = f.Kept23;
    t.ClerkName = f.ClerkName;
    t.ClerkPhone = phoneFromText(f.ClerkPhone);
    t.Extension = f.Extension;
    t.Phone28 = phoneFromText(f.Phone27);
    t.HeadPhone = phoneFromText(f.HeadPhone);
    t.HeadFax = phoneFromText(f.HeadFax);
    t.Foreign = f.Foreign;
    t.ForeignTexts = f.ForeignTexts;
    t.BusinessYears = f.BusinessYears;
    // Copied by range, so the target array needs at least as many entries; any beyond the source
    // keep their values.
    std::copy(f.OtherValues.begin(), f.OtherValues.end(), t.OtherValues.begin());
    for (int i = 0; i < 4; ++i)
        t.BasePeriods[i] = eraDateFromTexts(f.BasePeriods[i]);
    t.Bureaus = f.Bureaus;
    t.WorkTypes = f.WorkTypes;
    t.Amounts = f.Amounts;
    t.Wishes = f.Wishes;
    t.RowCounts = f.RowCounts;
    t.Kept45 = f.Kept40;
    t.Ratios = f.Ratios;
}

void ConvertApplication2000To2002(const ApplicationForm2000 &from, ApplicationForm2002 &to)
{
    to.Common = from;
}

void ConvertApplication2002ToCurrent(const ApplicationForm2002 &from, ApplicationForm &t)
{
    const ApplicationForm2000 &f = from.Common;
    copySharedApplicationMembers(f, t);
    // Old entries 0 and 2 become 0 and 1; old entry 1 is dropped and the current entry 2 is not
    // written.
    t.LicenceNo[0] = f.LicenceNo[0];
    t.LicenceNo[1] = f.LicenceNo[2];
}

void ConvertApplicationCurrentTo2002(const ApplicationForm &f, ApplicationForm2002 &to)
{
    // Emptied first, because not every member is written below; LicenceNo[1] stays empty, for
    // instance.
    to = ApplicationForm2002{};
    ApplicationForm2000 &t = to.Common;
    copySharedApplicationMembers(f, t);
    t.LicenceNo[0] = f.LicenceNo[0];
    t.LicenceNo[2] = f.LicenceNo[1];
}

void ConvertApplication2002To2000(const ApplicationForm2002 &from, ApplicationForm2000 &to)
{
    to = from.Common;
}

void ConvertStaffCounts98To2002(const QualifiedStaffCounts98 &from, QualifiedStaffCounts2002 &to)
{
    to.Common = from;
}

void ConvertStaffCounts2002ToCurrent(const QualifiedStaffCounts2002 &from, QualifiedStaffCounts &t)
{
    const QualifiedStaffCounts98 &f = from.Common;
    copySharedStaffCountMembers(f, t);
    // The current form has a fourth row here that the older ones lack; it keeps its value.
    std::copy(f.GroupC.begin(), f.GroupC.end(), t.GroupC.begin());
    // The older forms listed the first two professional-engineer divisions the other way round.
    t.GroupD = f.GroupD;
    std::swap(t.GroupD[0], t.GroupD[1]);
    t.GroupI = from.GroupI;
}

void ConvertStaffCountsCurrentTo2002(const QualifiedStaffCounts &f, QualifiedStaffCounts2002 &to)
{
    to = QualifiedStaffCounts2002{};
    QualifiedStaffCounts98 &t = to.Common;
    copySharedStaffCountMembers(f, t);
    // The count comes from the shorter target, so the current form's fourth row is not carried
    // down.
    std::copy_n(f.GroupC.begin(), t.GroupC.size(), t.GroupC.begin());
    t.GroupD = f.GroupD;
}

void ConvertStaffCounts2002To98(const QualifiedStaffCounts2002 &from, QualifiedStaffCounts98 &to)
{
    to = from.Common;
    // The older form's subtotal of professional engineers is recounted from its rows.
    double total = 0;
    for (const QualificationCountRow &row : from.Common.GroupD)
        total = vb::Round(total + double(row.Count));
    to.TotalD = float(total);
}

void ConvertKihon2000To2002(const CompanyInfo2000 &f, CompanyInfo2002 &t)
{
    t.PeriodNo = f.PeriodNo;
    std::copy(f.Dates.begin(), f.Dates.end(), t.Dates.begin());
    t.HeadName = f.HeadName;
    t.Names = f.Names;
    t.Kana = f.Kana;
    // Two address lines become lines 2 and 3 of three; the prefecture line stays empty.
    t.Address[1] = f.Address[0];
    t.Address[2] = f.Address[1];
    copyRepresentativeAndClerk(f, t);
    t.ClerkPhone = f.ClerkPhone;
    t.ClerkFax = f.ClerkFax;
}

void ConvertKihon2002To2000(const CompanyInfo2002 &f, CompanyInfo2000 &t)
{
    t = CompanyInfo2000{};
    t.PeriodNo = f.PeriodNo;
    std::copy_n(f.Dates.begin(), t.Dates.size(), t.Dates.begin());
    t.HeadName = f.HeadName;
    t.Names = f.Names;
    t.Kana = f.Kana;
    t.Address[0] = f.Address[0] + f.Address[1];
    t.Address[1] = f.Address[2];
    copyRepresentativeAndClerk(f, t);
    t.ClerkPhone = f.ClerkPhone;
    t.ClerkFax = f.ClerkFax;
}

void ConvertKihon2002To2004(const CompanyInfo2002 &f, CompanyInfo &t)
{
    t.PeriodNo = f.PeriodNo;
    std::copy(f.Dates.begin(), f.Dates.end(), t.Dates.begin());
    t.Dates[5] = f.Dates[2];
    t.HeadName = f.HeadName;
    // The second elements meant something else in the older layouts.
    t.Names[0] = f.Names[0];
    t.Kana[0] = f.Kana[0];
    t.Zip = f.Zip;
    t.Address = f.Address;
    copyRepresentativeAndClerk(f, t);
    // The older layouts had only the clerk's numbers; they serve the main office as well.
    t.ClerkPhone = f.ClerkPhone;
    t.Phone = f.ClerkPhone;
    t.ClerkFax = f.ClerkFax;
    t.Fax = f.ClerkFax;
    copyAddresseeAndLicence(f, t);
}

void ConvertKihon2004To2002(const CompanyInfo &f, CompanyInfo2002 &t)
{
    t = CompanyInfo2002{};
    t.PeriodNo = f.PeriodNo;
    std::copy_n(f.Dates.begin(), t.Dates.size(), t.Dates.begin());
    t.HeadName = f.HeadName;
    t.Names = f.Names;
    t.Kana = f.Kana;
    t.Zip = f.Zip;
    t.Address = f.Address;
    copyRepresentativeAndClerk(f, t);
    t.ClerkPhone = f.ClerkPhone;
    t.ClerkFax = f.ClerkFax;
    copyAddresseeAndLicence(f, t);
}

// Makes the company's current period the first of three: dates 0, 1 and 3 become start, end and
// profit date, and periods 1 and 2 are cleared so that no earlier values remain beside it.
void PeriodsFromKihon(const CompanyInfo &from, FiscalPeriods &to)
{
    to.PeriodNo[0] = from.PeriodNo;
    to.StartDate[0] = from.Dates[0];
    to.EndDate[0] = from.Dates[1];
    to.ProfitDate[0] = from.Dates[3];
    for (int period : {1, 2}) {
        to.PeriodNo[period].clear();
        to.StartDate[period].clear();
        to.EndDate[period].clear();
        to.ProfitDate[period].clear();
    }
}

void CopyJointVenture98(const JointVenture98 &from, JointVenture98 &to)
{
    to = from;
}

namespace {

// Col4, Col5 and entries 2 to 5 of Col6 have no source and keep what t holds.
void tradeRowUp(const JointVentureTradeRow98 &f, JointVentureTradeRow &t)
{
    t.Grade1 = f.Col1;
    t.Grade2 = f.Col2;
    t.OtherStaff = f.Col3;
    t.Total = f.Text;
    t.Col6[0] = f.Col6[0];
    t.Col6[1] = f.Col6[1];
}

void tradeRowDown(const JointVentureTradeRow &f, JointVentureTradeRow98 &t)
{
    t.Col1 = f.Grade1;
    t.Col2 = f.Grade2;
    t.Col3 = f.OtherStaff;
    t.Text = f.Total;
    t.Col6[0] = f.Col6[0];
    t.Col6[1] = f.Col6[1];
}

void totalRowUp(const JointVentureTotalRow98 &f, JointVentureTotalRow &t)
{
    // Col1 is read only as far as Equity reaches, its first 6 entries; Profit is not written.
    std::copy_n(f.Col1.begin(), t.Equity.size(), t.Equity.begin());
    t.Business = f.Col3;
    t.OtherItems = f.Col4;
    t.Col5[0] = f.Col5[0];
    t.Col5[1] = f.Col5[1];
}

void totalRowDown(const JointVentureTotalRow &f, JointVentureTotalRow98 &t)
{
    std::copy(f.Equity.begin(), f.Equity.end(), t.Col1.begin());
    t.Col3 = f.Business;
    t.Col4 = f.OtherItems;
    t.Col5[0] = f.Col5[0];
    t.Col5[1] = f.Col5[1];
}

} // namespace

// Walks the two-dimensional rows through their flat cells, which pairs equal rows only while both
// layouts have the same number of sheets and trades.
void ConvertJointVenture98(const JointVenture98 &from, JointVenture &to)
{
    for (std::size_t i = 0; i < from.Rows.cells.size(); ++i)
        tradeRowUp(from.Rows.cells[i], to.Rows.cells[i]);
    for (std::size_t i = 0; i < from.ExtraRows.size(); ++i)
        tradeRowUp(from.ExtraRows[i], to.ExtraRows[i]);
    for (std::size_t i = 0; i < from.Totals.size(); ++i)
        totalRowUp(from.Totals[i], to.Totals[i]);
    to.AnnualAverage = from.Reserved;
}

void ConvertJointVentureTo98(const JointVenture &from, JointVenture98 &to)
{
    to = JointVenture98{};
    for (std::size_t i = 0; i < from.Rows.cells.size(); ++i)
        tradeRowDown(from.Rows.cells[i], to.Rows.cells[i]);
    for (std::size_t i = 0; i < from.ExtraRows.size(); ++i)
        tradeRowDown(from.ExtraRows[i], to.ExtraRows[i]);
    for (std::size_t i = 0; i < from.Totals.size(); ++i)
        totalRowDown(from.Totals[i], to.Totals[i]);
    to.Reserved = from.AnnualAverage;
}

void ConvertOffices98(const OfficeList98 &fromList, const QList<Office> &fromOffices, OfficeList &toList,
                      QList<Office> &toOffices)
{
    toList.Count = fromList.Count;
    toList.Texts = fromList.Texts;
    toOffices = fromOffices;
    // The list is made to fit Count: with Count 3, five offices are cut to three, and two are
    // filled up with one empty office; a negative Count gives an empty list.
    toOffices.resize(qMax<qsizetype>(0, fromList.Count));
}

void ConvertDesiredWorks98(const std::array<DesiredWork, 10> &from, std::array<DesiredWork, 10> &to)
{
    to = from;
}

// The base date is the one member converted from texts; StaffTotals, Factors, ScoreY and
// AnalysisInputs are not written and keep their values.
void ConvertTradeResults98(const TradeResults98 &f, TradeResults &t)
{
    t.Rows = f.Rows;
    t.WorkTotals = f.WorkTotals;
    t.Equity = f.Equity;
    t.EquityPoints = f.EquityPoints;
    t.StaffCount = f.StaffCount;
    t.StaffPoints = f.StaffPoints;
    t.ScoreX2 = f.ScoreX2;
    t.Welfare = f.Welfare;
    t.WelfarePoints = f.WelfarePoints;
    t.SafetyDeaths = f.SafetyDeaths;
    t.SafetyInjuries = f.SafetyInjuries;
    t.SafetyPoints = f.SafetyPoints;
    t.BusinessYears = f.BusinessYears;
    t.YearsPoints = f.YearsPoints;
    t.Accountants = f.Accountants;
    t.AccountantPoints = f.AccountantPoints;
    t.ScoreW = f.ScoreW;
    t.BaseDate = eraDateFromTexts(f.BaseDate);
    t.TotalStaff = f.TotalStaff;
    t.Capital = f.Capital;
}

// today fills gaps in the row dates only; the notice and certificate dates become EraDate values
// with 0 for an empty part. OtherNames and Changed of t are not written.
void ConvertChangeNotice98(const ChangeNotice98 &f, ChangeNotice &t, const vb::Date &today)
{
    t.NoticeDate = eraDateFromTexts(f.NoticeDate);
    t.CertDate = eraDateFromTexts(f.CertDate);
    t.Addressee = f.Addressee;
    t.Bureau = f.Bureau;
    t.WorkKind = f.WorkKind;
    t.ContractorCode = f.ContractorCode;
    t.Zip = f.Zip;
    t.Address = f.Address;
    t.CorpName = f.CorpName;
    t.RepTitle = f.RepTitle;
    t.RepName = f.RepName;
    t.Attachment = f.Attachment;
    for (std::size_t i = 0; i < f.Rows.size(); ++i) {
        const ChangeRow98 &from = f.Rows[i];
        ChangeRow &to = t.Rows[i];
        to.Item = from.Item;
        to.Before = from.Before;
        to.After = from.After;
        to.Others = from.Others;
        to.Date = changeDate98(from.Date, today);
    }
}

void ConvertStaff98To2000(const QList<StaffMember98> &from, QList<StaffMember2000> &to)
{
    // Built aside and moved at the end, so to keeps its old list if copying throws halfway.
    QList<StaffMember2000> converted(from.size());
    for (qsizetype i = 0; i < from.size(); ++i) {
        const StaffMember98 &f = from.at(i);
        StaffMember2000 &t = converted[i];
        t.No = f.No;
        t.Names = f.Names;
        t.Kana = f.Kana;
        t.BirthDate = joinedDateTexts(f.BirthDate);
        t.HireDate = joinedDateTexts(f.HireDate);
        t.QualCodes = f.QualCodes;
        t.TradeCodes = f.TradeCodes;
        t.CertNo = f.CertNo;
        t.Sex = f.Sex;
        t.Title = f.Title;
        t.School = f.School;
        t.Subject = f.Subject;
        t.Licences = f.Licences;
        for (int n = 0; n < 5; ++n)
            t.LicenceDates[n] = joinedDateTexts(f.LicenceDates[n]);
        t.Career = f.Career;
        t.Experience = f.Experience;
        t.JobType = f.JobType;
        t.Note = f.Note;
        t.Flags = f.Flags;
        std::copy(f.OtherCols.begin(), f.OtherCols.end(), t.OtherCols.begin());
    }
    to = std::move(converted);
}

void NormalizeChangeRowDates(ChangeNotice &notice, const vb::Date &today)
{
    for (ChangeRow &row : notice.Rows)
        row.Date = normalizedChangeDate(row.Date, today);
}

// Renames only entries that still carry exactly the numbered name, so any other name is kept and a
// second call changes nothing. The numbers count from 1: その他10 is entry 9, 分類4 entry 3.
void FixRosterNames(ApplicationState &state)
{
    if (state.gstrRosterOtherNames[9] == QStringLiteral("その他10"))
        state.gstrRosterOtherNames[9] = QStringLiteral("経験年数");
    if (state.gstrRosterClassNames[3] == QStringLiteral("分類4"))
        state.gstrRosterClassNames[3] = QStringLiteral("事務");
}

// Joined without a separator. Clearing the second line keeps a repeated call from appending it
// again.
void JoinOfficeAddresses(QList<Office> &offices)
{
    for (Office &office : offices) {
        if (office.Address[1].isEmpty())
            continue;
        office.Address[0] += office.Address[1];
        office.Address[1].clear();
    }
}

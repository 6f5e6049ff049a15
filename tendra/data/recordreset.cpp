/*
 * Overwrites the records of an ApplicationState with fresh values and then writes on top those
 * defaults of a new filing that are not simply empty. The ResetDocumentData that takes a state and
 * a date drives the work: it calls a helper where a record needs several defaults and assigns the
 * other records in place. The overload without arguments passes it the program's own state and
 * today's date. That one date reaches every helper that fills in dates, so they agree with each
 * other.
 */
#include "recordreset.h"

#include "applicationstate.h"

#include <resstrings.h>

#include <date.h>

#include <optional>

namespace {

// Era year, month and day of a date, without the era name: the resets fill the numbers only.
EraDate eraNumbers(const vb::Date &date)
{
    EraDate result;
    // A date that falls in no known era keeps its Gregorian year. Otherwise the base year is
    // subtracted: with a base year of 2018, 2024 gives year 6.
    if (const std::optional<vb::Era> era = vb::eraOf(date))
        result.Year = qint16(vb::Year(date) - era->baseYear);
    else
        result.Year = qint16(vb::Year(date));
    result.Month = quint8(vb::Month(date));
    result.Day = quint8(vb::Day(date));
    return result;
}

// A month of the base periods, named in the era that month belongs to: a fixed era name would
// put periods after 2019-04-30 into an era that had ended.
EraDate eraMonth(int year, int month)
{
    EraDate result;
    // The first day of the month decides the era. April 2019 is therefore still Heisei 31, and May
    // 2019 is the first month of Reiwa 1.
    const vb::Date first = vb::DateSerial(year, month, 1);
    if (const std::optional<vb::Era> era = vb::eraOf(first)) {
        result.Era = era->name;
        result.Year = qint16(year - era->baseYear);
    } else {
        result.Year = qint16(year);
    }
    result.Month = quint8(month);
    return result;
}

QString numbered(const char *prefix, int n)
{
    return QString::fromUtf8(prefix) + QString::number(n);
}

void resetApplicationForm(ApplicationState &s, const vb::Date &today)
{
    ApplicationForm &form = s.gtApplicationForm;
    form = ApplicationForm{};
    form.Kind[0] = true;
    form.ApplyDate = eraNumbers(today);
    // Rows 0 to 29 get the two-digit texts "01" to "30". Rows 30 to 58 stay as the fresh form has
    // them, and row 59 takes its text from the resources.
    for (int row = 0; row < 30; ++row)
        form.WorkTypes[row] = QStringLiteral("%1").arg(row + 1, 2, 10, QLatin1Char('0'));
    form.WorkTypes[59] = LoadResString(2132);
    for (int n = 1; n <= 10; ++n)
        form.OtherNames[n - 1] = numbered("その他", n);
    const int year = vb::Year(today);
    // Entries 0 and 1 are April months, and entries 2 and 3 are the March months eleven months
    // after them. For a date in 2024 they are April 2022, April 2023, March 2023 and March 2024.
    form.BasePeriods[0] = eraMonth(year - 2, 4);
    form.BasePeriods[1] = eraMonth(year - 1, 4);
    form.BasePeriods[2] = eraMonth(year - 1, 3);
    form.BasePeriods[3] = eraMonth(year, 3);
}

void resetQualifiedStaffCounts(ApplicationState &s)
{
    QualifiedStaffCounts &counts = s.gtQualifiedStaffCounts;
    // The fresh record must come first, because assigning it after the loops would clear the flags
    // they set.
    counts = QualifiedStaffCounts{};
    for (auto &row : counts.GroupB)
        row.Checked = true;
    for (auto &row : counts.GroupC)
        row.Checked = true;
    for (auto &row : counts.GroupD)
        row.Checked = true;
    for (auto &row : counts.GroupI)
        row.Checked = true;
}

void resetOffices(ApplicationState &s)
{
    s.gtOfficeList = OfficeList{};
    // Count has to agree with the length of gtOffices, which is created with 20 empty entries on
    // the next line.
    s.gtOfficeList.Count = 20;
    s.gtOffices = QList<Office>(20);
    for (int n = 1; n <= 3; ++n)
        s.gtOfficeList.OtherNames[n - 1] = numbered("その他", n);
}

void resetTradeResults(ApplicationState &s)
{
    s.gtTradeResults = TradeResults{};
    for (auto &row : s.gtTradeResults.Rows)
        row.InUse = -1;
    // Index 2 is left out on purpose of the list, so it keeps the value of the fresh record.
    for (int i : {0, 1, 3, 4, 5, 6})
        s.gtTradeResults.Welfare[i] = 1;
}

void resetChangeNotice(ApplicationState &s, const vb::Date &today)
{
    s.gtChangeNotice = ChangeNotice{};
    s.gtChangeNotice.NoticeDate = eraNumbers(today);
    s.gtChangeNotice.OtherNames = {numbered("その他", 1), numbered("その他", 2)};
}

void resetRoster(ApplicationState &s)
{
    // The two name arrays are not replaced as a whole, so a slot that is not written here would
    // keep the text of the application before.
    for (int n = 1; n <= 9; ++n)
        s.gstrRosterOtherNames[n - 1] = numbered("その他", n);
    s.gstrRosterOtherNames[9] = QStringLiteral("経験年数");
    for (int n = 1; n <= 3; ++n)
        s.gstrRosterClassNames[n - 1] = numbered("分類", n);
    s.gstrRosterClassNames[3] = QStringLiteral("事務");
    s.gtStaff = QList<StaffMember>(50);
    ResetStaffOrder(s);
}

void resetSubmissionTargets(ApplicationState &s)
{
    s.gtSubmissionTargets = QList<SubmissionTarget>(30);
    // Texts 16500 to 16508: the nine generic receivers, organisation and head joined by "#".
    for (int i = 0; i < 9; ++i) {
        const QString pair = LoadResString(16500 + i);
        // For a text "A#B" the position is 1, so left gives "A" and mid(2) gives "B". Without a
        // "#" the position is -1, and both fields receive the whole text. Entries 9 to 29 of the
        // list stay empty.
        const qsizetype hash = pair.indexOf(QLatin1Char('#'));
        s.gtSubmissionTargets[i].Organisation = pair.left(hash);
        s.gtSubmissionTargets[i].Title = pair.mid(hash + 1);
    }
}

void resetDocumentInfo(ApplicationState &s, const vb::Date &today)
{
    s.gtDocumentInfo = DocumentInfo{};
    s.gtDocumentInfo.Date1 = eraNumbers(today);
    s.gtDocumentInfo.Number1 = 1;
    s.gtDocumentInfo.Flags[2] = true;
}

} // namespace

void ResetDocumentData(ApplicationState &s, const vb::Date &today)
{
    resetApplicationForm(s, today);
    s.gtParentSubsidiary = ParentSubsidiaryReport{};
    s.gtParentSubsidiary.Applicable = 1;
    resetQualifiedStaffCounts(s);
    s.gtDesiredWorks = {};
    resetOffices(s);
    s.gtJointVenture = JointVenture{};
    s.gtJointVenture.Rows(0, 0).Col6[0] = QStringLiteral("1");
    resetTradeResults(s);
    resetChangeNotice(s, today);
    s.gtAttachedTable = AttachedTable{};
    resetRoster(s);
    // The page list and the list of page tails start with one entry each, the tail being a block
    // of kWorksPageTailSize zero bytes.
    s.gtWorksPages = QList<WorksBreakdownPage>(1);
    s.gbytWorksPageTails = QList<QByteArray>{QByteArray(kWorksPageTailSize, '\0')};
    s.gtCompanyInfo = CompanyInfo{};
    // The periods, the registered address and the licences are the company's too: a new
    // application must not inherit those of the one before.
    s.gtFiscalPeriods = FiscalPeriods{};
    s.gtRegisteredAddress = RegisteredAddress{};
    s.gtLicensedTrades = LicensedTrades{};
    s.gtCompanyExtra = CompanyExtra{};
    resetSubmissionTargets(s);
    resetDocumentInfo(s, today);
    s.glngSurveyApplicable = {};
    s.gtApplicationExtra = ApplicationExtra{};
    s.gtTransitionalMeasures = TransitionalMeasures{};
}

void ResetDocumentData()
{
    ResetDocumentData(appState(), vb::Today());
}

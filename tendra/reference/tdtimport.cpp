/*
 * Copies chosen items of a loaded data set into the application's records, one numbered item at a
 * time, and builds the messages shown afterwards. runReviewImport drives it: the basic company
 * items go first, then the scores are calculated, then the form, office, joint-venture,
 * change-notice and roster items follow. The score calculation reads the fiscal periods from the
 * application state, so it depends on what the basic items have just written. Each item function
 * switches on the same index that the selection arrays use, and a number it does not know changes
 * nothing.
 */
#include "tdtimport.h"

#include "mdlCalcP.h"
#include "mdlTdtFileIO.h"

#include <MdlRegistory.h>
#include <applicationstate.h>
#include <scoretables.h>
#include <sjis.h>

#include <conversion.h>
#include <format.h>
#include <vbstrings.h>

namespace {

QString number(qint64 value)
{
    return QString::number(value);
}

// A Variant as its text; a value that has none (Null, an error) leaves the target as it was.
void assignText(QString &target, const vb::Variant &value)
{
    try {
        target = vb::CStr(value);
    } catch (...) {
    }
}

// The hyphens are written whatever the parts hold, so a number with three empty parts becomes
// "--".
QString phoneText(const PhoneNumber &phone)
{
    return phone.Area + QLatin1Char('-') + phone.Exchange + QLatin1Char('-') + phone.Number;
}

// The data set holds these applications in an array; the single-company items here all read entry
// 0.
const review::BunsekiApplication &analysis(const TdtDataSet &data)
{
    return data.gtBunsekiApplication[0];
}

void setZip(PostalCode &zip, const review::BunsekiApplication &source)
{
    zip.Upper = source.Zip[0];
    zip.Lower = source.Zip[1];
}

// Column group `column` (1-6) of a trade row; slots 0-5.
std::array<QString, 6> &column(JointVentureTradeRow &row, int column)
{
    // The default branch serves group 6, and also takes a number outside the range, so a caller
    // must keep to 1 to 6. The result refers into the row itself, so assigning to one of its slots
    // changes the survey.
    switch (column) {
    case 1:
        return row.Grade1;
    case 2:
        return row.Grade2;
    case 3:
        return row.OtherStaff;
    case 4:
        return row.Col4;
    case 5:
        return row.Col5;
    default:
        return row.Col6;
    }
}

// Matches the length of the arrays column() returns. Slot 0 takes the company's own figures, which
// leaves slots 1 to 5 for results.
constexpr int kCompanySlots = 6;

} // namespace

// Lengths are counted in QString characters, not bytes. An address of 45 characters is split into
// 30 and 15; one of 70 gives 30 and 30, and its last 10 are not carried over.
void splitAddress(const QString &address, QString &line1, QString &line2)
{
    const qsizetype length = address.size();
    if (length <= 30) {
        line1 = address;
        return;
    }
    line1 = address.left(30);
    line2 = address.mid(30, 30);
}

// Each case is one selectable item and may write several fields that belong together. It must run
// before CalcImportScores, because items 0 and 1 replace fiscal-period data in the state that the
// calculation is given.
void ImportKihonItem(ApplicationState &state, const TdtDataSet &data, int item)
{
    CompanyInfo &to = state.gtCompanyInfo;
    const CompanyInfo &from = data.gtReviewCompanyInfo;
    FiscalPeriods &periods = state.gtFiscalPeriods;
    const FiscalPeriods &fromPeriods = data.gtReviewFiscalPeriods;
    switch (item) {
    case 0:
        to.PeriodNo = from.PeriodNo;
        to.Dates[0] = from.Dates[0];
        to.Dates[1] = from.Dates[1];
        // The whole arrays are assigned, so the current period at index 0 and the earlier ones
        // after it are replaced together.
        periods.PeriodNo = fromPeriods.PeriodNo;
        periods.StartDate = fromPeriods.StartDate;
        periods.EndDate = fromPeriods.EndDate;
        break;
    case 1:
        to.Dates[3] = from.Dates[3];
        periods.ProfitDate = fromPeriods.ProfitDate;
        break;
    case 2:
        to.Dates[2] = from.Dates[2];
        break;
    case 3:
        to.Addressee = from.Addressee;
        break;
    case 4:
        to.HeadName = from.HeadName;
        break;
    case 5:
        to.LicenceNo[0] = from.LicenceNo[0];
        to.LicenceNo[1] = from.LicenceNo[1];
        to.LicenceKind = from.LicenceKind;
        to.LicenceNumber = from.LicenceNumber;
        to.LicenceDate = from.LicenceDate;
        // The licensed trades travel with the licence number, so choosing this item also replaces
        // the trade list.
        state.gtLicensedTrades = data.gtReviewLicensedTrades;
        break;
    case 6:
        to.Zip = from.Zip;
        break;
    case 7:
        to.Address[0] = from.Address[0];
        to.Address[1] = from.Address[1];
        // The readings are stored with the registered address but belong to this item. Item 9
        // copies just the postal code and address of that record, so either item can be imported
        // without disturbing what the other wrote.
        state.gtRegisteredAddress.Kana1 = data.gtReviewRegisteredAddress.Kana1;
        state.gtRegisteredAddress.Kana2 = data.gtReviewRegisteredAddress.Kana2;
        break;
    case 8:
        to.Address[2] = from.Address[2];
        break;
    case 9:
        state.gtRegisteredAddress.Zip = data.gtReviewRegisteredAddress.Zip;
        state.gtRegisteredAddress.Address = data.gtReviewRegisteredAddress.Address;
        break;
    case 10:
        to.Names[0] = from.Names[0];
        to.Kana[0] = from.Kana[0];
        break;
    case 11:
        to.RepTitle[0] = from.RepTitle[0];
        to.RepName[0] = from.RepName[0];
        to.RepKana[0] = from.RepKana[0];
        break;
    case 12:
        to.ClerkDept = from.ClerkDept;
        break;
    case 13:
        to.ClerkName = from.ClerkName;
        to.ClerkKana = from.ClerkKana;
        break;
    case 14:
        to.Phone = from.Phone;
        break;
    case 15:
        to.Fax = from.Fax;
        break;
    case 16:
        to.Email = from.Email;
        break;
    case 17:
        for (int i = 0; i < 3; ++i)
            to.Others[i] = from.Others[i];
        state.gtCompanyExtra = data.gtReviewCompanyExtra;
        break;
    default:
        break;
    }
}

// Most items come from the analysis application; the years in business come from the first keisin
// application instead. Numeric sources are turned into decimal text because the form keeps them as
// strings.
void ImportSinseiItem(ApplicationState &state, const TdtDataSet &data, int item)
{
    ApplicationForm &form = state.gtApplicationForm;
    const review::BunsekiApplication &from = analysis(data);
    switch (item) {
    case 0:
        form.LicenceNo[0] = from.PreviousApplication.cells[0];
        form.LicenceNo[1] = from.PreviousLicenceNumber[0];
        break;
    case 1:
        setZip(form.Zip, from);
        break;
    case 2:
        // The address goes into slot 1 and is cut to its first 40 characters; slot 0 is not
        // written here.
        form.Address[1] = from.Address.left(40);
        break;
    case 3:
        form.CorpName[0] = from.Readings[0];
        form.CorpName[1] = from.TradeName;
        break;
    case 4:
        form.RepName[0] = from.Readings[1];
        form.RepName[1] = from.CompanyText;
        break;
    case 5:
        form.HeadPhone = from.Phone;
        break;
    case 6:
        form.BusinessYears = number(data.gtKeisinApplication[0].TradeFlags.Field7);
        break;
    case 7:
        form.TotalStaff = number(from.Field18(0, 4));
        break;
    default:
        break;
    }
}

// Only the first office is filled. When the list is empty nothing is imported, as no office is
// created for the data.
void ImportEigyoItem(ApplicationState &state, const TdtDataSet &data, int item)
{
    if (state.gtOffices.isEmpty())
        return;
    Office &office = state.gtOffices[0];
    const review::BunsekiApplication &from = analysis(data);
    switch (item) {
    case 0:
        office.Name = from.TradeName;
        break;
    case 1:
        office.CityCode = number(from.MunicipalityCode);
        break;
    case 2:
        setZip(office.Zip, from);
        break;
    case 3:
        splitAddress(from.Address, office.Address[0], office.Address[1]);
        break;
    case 4:
        office.PhoneFax[0] = phoneText(from.Phone);
        break;
    case 5:
        office.RepName = from.CompanyText;
        break;
    case 6: {
        const auto &flags = data.gtKeisinApplication[0].TradeFlags.TradeFlag;
        // Each of the 28 trades is written, set or not: a zero flag clears a mark the office held
        // before, so the result is the source's selection and not a union of both.
        for (int t = 0; t < 28; ++t)
            office.Trades(t, 0) = flags[t] != 0 ? QStringLiteral("○") : QString();
        break;
    }
    default:
        break;
    }
}

// Items fall into four ranges: 0 is the company's own staff counts, 1 to 10 the staff counts of
// other results, 11 the company's own totals, and 12 to 21 the totals of those same results. The
// own figures go to slot 0 and result k goes to slot k.
void ImportJVItem(ApplicationState &state, const TdtDataSet &data, const ReviewImportScores &scores, int item)
{
    JointVenture &jv = state.gtJointVenture;
    if (item == 0) {
        const review::TechStaffList &list = data.gtTechStaffList[0];
        // The staff list is indexed class first, then trade, while TradeValues below takes trade
        // first, then class. The groups are numbered from 1, hence c + 1.
        for (int t = 0; t < 28; ++t)
            for (int c = 0; c < 3; ++c)
                column(jv.Rows(0, t), c + 1)[0] = number(list.TradeCount(c, t));
        for (int c = 0; c < 3; ++c)
            column(jv.ExtraRows[0], c + 1)[0] = number(list.ClassTotal[c]);
    } else if (item >= 1 && item <= 10) {
        // The item number is both the index of the result and its slot, so item 3 copies result 3
        // into slot 3. With a result count of 2 it returns without touching that slot.
        const int k = item;
        // Only six company slots exist: results 6 to 10 have nowhere to go.
        if (k > data.gintKeisinResultCount || k >= data.gtKeisinResults.size() || k >= kCompanySlots)
            return;
        const review::KeisinResult &result = data.gtKeisinResults.at(k);
        for (int t = 0; t < 28; ++t)
            for (int c = 0; c < 3; ++c)
                column(jv.Rows(0, t), c + 1)[k] = number(result.TradeValues(t, c));
    } else if (item == 11) {
        JointVentureTotalRow &totals = jv.Totals[0];
        // An own capital that could not be calculated arrives empty and leaves the cell as it was,
        // unlike W below, which is cleared.
        if (!scores.OwnCapital.isEmpty())
            assignText(totals.Equity[0], scores.OwnCapital);
        totals.Profit[0] = number(analysis(data).Field18(0, 2));
        totals.Business[0] = number(scores.gintScoreY);
        // Without the score tables W is left empty, never a number of another company.
        totals.OtherItems[0] = scores.gintScoreW ? number(*scores.gintScoreW) : QString();
    } else if (item >= 12 && item <= 21) {
        // Brings the totals back to the numbering of the staff counts: item 12 is result 1 and
        // item 16 is result 5, the last with a slot. Item 17 gives 6 and is turned away below.
        const int k = item - 11;
        if (k > data.gintKeisinResultCount || k >= data.gtKeisinResults.size() || k >= kCompanySlots)
            return;
        const review::KeisinResult &result = data.gtKeisinResults.at(k);
        JointVentureTotalRow &totals = jv.Totals[0];
        // Equity and profit may hold no value, in which case assignText keeps the cell's present
        // text; the two others are plain numbers and are always written.
        assignText(totals.Equity[k], result.Field4);
        assignText(totals.Profit[k], result.Field5);
        totals.Business[k] = number(result.Field3);
        totals.OtherItems[k] = number(result.Field6);
    }
}

// Uses the same analysis application as the form and office items, so the address is split by the
// same 30-character rule as the office's.
void ImportHenkouItem(ApplicationState &state, const TdtDataSet &data, int item)
{
    ChangeNotice &notice = state.gtChangeNotice;
    const review::BunsekiApplication &from = analysis(data);
    switch (item) {
    case 0:
        setZip(notice.Zip, from);
        break;
    case 1:
        splitAddress(from.Address, notice.Address[0], notice.Address[1]);
        break;
    case 2:
        notice.CorpName = from.TradeName;
        break;
    case 3:
        notice.RepName = from.CompanyText;
        break;
    default:
        break;
    }
}

namespace {

// Copies one column of one person. The item numbers are those of the roster selection, and
// copyFromTechStaffList uses the same numbers for the columns it shares.
void copyFromStaffList(StaffMember &to, const review::ReviewStaffMember &from, int item)
{
    switch (item) {
    case 0:
        // Four digits with leading zeros; 0 gives the empty text, a text that is no number
        // stays as it is.
        try {
            // For example, "7" becomes "0007".
            to.No = vb::Format(vb::Variant(from.No), "0000;;#");
        } catch (...) {
            to.No = from.No;
        }
        break;
    case 1:
        to.Names = from.Names;
        // Readings are kept full-width, as the roster makes them when they are typed.
        to.Names[2] = sjis::toWide(to.Names[2]);
        to.Names[3] = sjis::toWide(to.Names[3]);
        break;
    case 2:
        to.BirthDate = from.BirthDate;
        break;
    case 3:
        to.HireDate = from.HireDate;
        break;
    case 4:
        // Ten qualification codes are copied along with the three groups of sennin fields, so this
        // one item replaces all of them for the person.
        for (int i = 0; i < 10; ++i)
            to.QualCodes[i] = from.QualificationCodes[i];
        to.SenninKinds = from.TradeFlags1;
        to.SenninTrades = from.TradeFlags2;
        to.SenninQuals = from.ClassCodes;
        break;
    case 5:
        to.TradeCodes = from.TradeCodes;
        break;
    case 6:
        to.CertNo = from.CertificateNo;
        break;
    case 7:
        to.Sex = from.Sex;
        break;
    case 8:
        to.Title = from.Position;
        break;
    case 9:
        to.School = from.School;
        break;
    case 10:
        to.Subject = from.Major;
        break;
    case 11:
        to.Licences = from.LicenceNames;
        to.LicenceDates = from.LicenceDates;
        break;
    case 12:
        to.Career = from.Career;
        break;
    case 13:
        to.Experience = from.Experience;
        break;
    case 14:
        to.JobType = from.JobType;
        break;
    case 15:
        to.Note = from.Remarks;
        break;
    case 16:
        for (int i = 0; i < 8; ++i)
            to.Marks[i] = from.Marks[i];
        break;
    case 17:
        to.Office = from.Office;
        break;
    case 18:
        to.Employment = from.EmploymentKind;
        break;
    case 19:
        to.Address = from.Address;
        break;
    case 20:
        to.OtherCols = from.Others;
        break;
    default:
        break;
    }
}

// Handles the five columns this source has in common with the staff list. The readings are widened
// here too, so names look alike whichever source they came from.
void copyFromTechStaffList(StaffMember &to, const review::TechStaffEntry &from, int item)
{
    switch (item) {
    case 1:
        to.Names[0] = from.Field1[0];
        to.Names[1] = from.Field1[1];
        to.Names[2] = sjis::toWide(from.Field1[2].str());
        to.Names[3] = sjis::toWide(from.Field1[3].str());
        break;
    case 2:
        to.BirthDate = from.Field2;
        break;
    case 4:
        // An entry here carries five codes, against ten in the staff list, and they go to the
        // first five slots.
        for (int i = 0; i < 5; ++i)
            to.QualCodes[i] = from.QualificationCodes[i];
        break;
    case 5:
        to.TradeCodes[0] = from.Field5[0];
        to.TradeCodes[1] = from.Field5[1];
        break;
    case 6:
        to.CertNo = from.Field9;
        break;
    default:
        break;
    }
}

// The technical-staff list's pages have 30 rows, of which the roster takes the first 20.
constexpr int kRosterRowsPerPage = 20;

} // namespace

void ImportMeiboItem(ApplicationState &state, const TdtDataSet &data, int item, RosterSource source)
{
    // Checked before the roster is resized below, so an unknown item cannot add empty entries.
    if (item < 0 || item > 20)
        return;
    const review::TechStaffList &list = data.gtTechStaffList[0];
    qsizetype count = 0;
    if (source == RosterSource::StaffList) {
        // The smaller of the stated count and the real list size is used, so a count larger than
        // the list cannot lead to reading past its end. The page count below is limited in the
        // same way.
        count = qMin<qsizetype>(data.glngReviewStaffCount, data.gtReviewStaff.size());
    } else {
        // Whole pages are counted: 3 pages give 60 entries.
        count = qsizetype(kRosterRowsPerPage) * qMin<int>(data.gintTechStaffPageCount[0], list.pageCount());
    }
    if (count <= 0)
        return;
    // The technical-staff list has only these columns; any other item would change nothing
    // but the roster's size.
    if (source == RosterSource::TechStaffList && item != 1 && item != 2 && item != 4 && item != 5 && item != 6)
        return;
    // The roster is never shortened. With 50 people in it and 30 in the source, the first 30 are
    // updated by position and the other 20 stay as they are.
    if (state.gtStaff.size() < count) {
        // The roster grows to the source's size and keeps what its entries held: an import of
        // one column must not wipe the others. New entries join the display order at its end.
        const qsizetype previous = state.gtStaff.size();
        // Compared with the size before growth: an order that covered all the old entries can
        // simply be extended. Growing from 12 to 15 appends 12, 13 and 14. An order of another
        // length is handed to ResetStaffOrder once the new size is in place.
        const bool orderComplete = state.gcolStaffOrder.size() == previous;
        state.gtStaff.resize(count);
        if (orderComplete) {
            for (qsizetype i = previous; i < count; ++i)
                state.gcolStaffOrder.append(int(i));
        } else {
            ResetStaffOrder(state);
        }
    }
    for (qsizetype i = 0; i < count; ++i) {
        if (source == RosterSource::StaffList) {
            copyFromStaffList(state.gtStaff[i], data.gtReviewStaff.at(i), item);
        } else {
            // Turns the running index into a page and a row: entry 45 is row 5 of page 2, both
            // counted from 0.
            const int page = int(i / kRosterRowsPerPage);
            const int row = int(i % kRosterRowsPerPage);
            copyFromTechStaffList(state.gtStaff[i], list.entry(page, row), item);
        }
    }
}

// CalcScores leaves its figures in scoreResults(), so it has to run before they are read. Y is
// taken whether or not the tables were read. W is taken only when they were; otherwise it stays
// unset and the problem text is passed on for the message.
ReviewImportScores CalcImportScores(const ApplicationState &state, const TdtDataSet &data)
{
    ReviewImportScores scores;
    const ScoreRun run = CalcScores(data, state.gtFiscalPeriods);
    if (const std::optional<vb::Decimal> own = OwnCapital(data))
        scores.OwnCapital = *own;
    scores.gintScoreY = scoreResults().gintScoreY;
    if (run.tablesRead)
        scores.gintScoreW = scoreResults().gintScoreW;
    else
        scores.tablesProblem = run.tablesProblem;
    return scores;
}

// The reason the tables could not be read comes first, then which scores depend on them, what was
// left blank, and where the tables belong. calcWay selects the method named in the text and the
// place given at the end.
QString reviewImportTablesMessage(const QString &tablesProblem, qint32 calcWay)
{
    const scores::ScoreMethod method = scores::scoreMethodOf(calcWay);
    return tablesProblem + QStringLiteral("\n\n経営状況（Y）以外の点数（X1、X2、Z、W、P）は、経審の計算方法（")
           + scores::scoreMethodText(method) + QStringLiteral("）の点数表を使って計算します。")
           + scores::scoreTablesNotIncludedText()
           + QStringLiteral("\n\n点数表がないため、経営状況（Y）だけを計算しました。"
                            "共同企業体等調書の「その他の評価項目」（W）は空欄にしてあります。\n\n")
           + scores::scoreTablesPlaceText(method);
}

// A layout type other than 0 gets the short completion line alone. For type 0 the calculation
// method is added, one wording for a calcWay of 0 and another for the rest.
QString reviewImportCompletionMessage(qint32 baseLayoutType, qint32 calcWay)
{
    const QString done = QStringLiteral("Pellixデータの読込みが完了しました。　");
    if (baseLayoutType != 0)
        return done;
    const QString method = calcWay != 0
                               ? QStringLiteral("経審結果については、平成18年5月1日施行の経審計算方法により算出されました。　")
                               : QStringLiteral("経審結果については、平成15年10月1日施行の経審計算方法により算出されました。　");
    const QString crlf = QStringLiteral("\r\n");
    return done + crlf + crlf + method + crlf + crlf + QStringLiteral("※経審計算方法はPellixの設定を読み込んでいます。")
           + crlf + QStringLiteral("（変更はPellixで行って下さい）");
}

// The order of the blocks matters: basic items, then scores, then the items that use them. The
// returned tables text stays empty unless the own-totals item was chosen and the tables were
// missing.
ReviewImportMessages runReviewImport(const ImportSelection &selection, ApplicationState &state, const TdtDataSet &data,
                        qint32 calcWay)
{
    for (int i = 0; i <= 17; ++i)
        if (selection.Kihondat[i])
            ImportKihonItem(state, data, i);

    ReviewImportMessages messages;
    // Runs after the basic items so that newly imported fiscal periods count, and before the
    // joint-venture loop, whose item 11 needs the result. It runs even when that item is not
    // chosen.
    const ReviewImportScores scores = CalcImportScores(state, data);
    // The scores go only into the joint-venture survey: only when they are chosen does a
    // missing table matter.
    if (selection.JVDtdat[11] && !scores.tablesProblem.isEmpty())
        messages.tables = reviewImportTablesMessage(scores.tablesProblem, calcWay);

    for (int i = 0; i <= 7; ++i)
        if (selection.Sinseidat[i])
            ImportSinseiItem(state, data, i);
    for (int i = 0; i <= 6; ++i)
        if (selection.Eigyodat[i])
            ImportEigyoItem(state, data, i);
    for (int i = 0; i <= 21; ++i)
        if (selection.JVDtdat[i])
            ImportJVItem(state, data, scores, i);
    for (int i = 0; i <= 3; ++i)
        if (selection.Henkodat[i])
            ImportHenkouItem(state, data, i);

    // A non-zero value takes the roster from the staff list, zero from the technical-staff list.
    // In either case the first chosen item that finds data grows the roster, and the later ones
    // fill further columns of the same entries.
    if (selection.meibosel != 0) {
        for (int i = 0; i <= 20; ++i)
            if (selection.Meibodat[i])
                ImportMeiboItem(state, data, i, RosterSource::StaffList);
    } else {
        // The other items are kept only by the staff list ("(職員名簿のみ)").
        for (int i : {1, 2, 4, 5, 6})
            if (selection.Meibodat[i])
                ImportMeiboItem(state, data, i, RosterSource::TechStaffList);
    }

    // Set after each run, whatever was selected.
    state.gbDataChanged = true;
    messages.completion = reviewImportCompletionMessage(data.glngZaimuLayoutType[0], calcWay);
    return messages;
}

#include "shippedvalues.h"

#include <jvrules.h>
#include <noticerules.h>
#include <officerules.h>
#include <recordreset.h>
#include <sinseirules.h>
#include <spreadcells.h>
#include <spreadgrid.h>
#include <staffroster.h>
#include <surveyrules.h>
#include <worksbreakdown.h>

#include <date.h>

namespace shippedvalues {

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// What a field that takes `bytes` CP932 bytes keeps of a long full-width text.
QString bytesWide(int bytes)
{
    return widgets::limitBytes(wide(bytes), bytes);
}

// Half-width katakana of a reading, `bytes` of them.
QString narrowKana(int bytes)
{
    static const QString kKana = u("ｶﾌﾞｼｷｶﾞｲｼｬﾃﾝﾄﾞﾗｹﾝｾﾂｺｳｷﾞｮｳﾄｳｷｮｳﾄﾁﾖﾀﾞｸｶｽﾐｶﾞｾｷ");
    QString out;
    while (widgets::limitBytes(out + kKana.at(out.size() % kKana.size()), bytes).size() > out.size())
        out += kKana.at(out.size() % kKana.size());
    return out;
}

// A position title as long as the roster keeps one: the drop-downs of position titles take
// free text without a limit of their own.
QString longestTitle()
{
    return wide(20);
}

EraDate eraDate(int year, int month, int day)
{
    return {u("令和"), qint16(year), quint8(month), quint8(day)};
}

constexpr int kStaff = 45;
constexpr int kLongestStaff = 16;  // a full page of the rosters and a row of the next
constexpr int kOffices = 20;
constexpr int kReceivers = 13;
constexpr int kWorksPages = 3;

// 様式１ as frmSinsei takes it: its text fields at their byte limits, the drop-downs of the
// addressee (the submission list's organisations, 60 characters) and the position title, the
// amounts grid, the trade lists and the other items.
void fillApplicationForm(ApplicationState &s)
{
    ApplicationForm &form = s.gtApplicationForm;
    form.Kind = {false, true, false};
    for (const sinsei::FieldDef &def : sinsei::fieldDefs()) {
        QString text;
        switch (def.rule) {
        case sinsei::FieldRule::Text:
            text = def.index == 32 ? QString(def.byteLimit, QLatin1Char('m'))
                   : def.imeMode == 6 ? narrowKana(def.byteLimit)
                                      : bytesWide(def.byteLimit);
            break;
        case sinsei::FieldRule::DatePart:
            text = QStringLiteral("12");
            break;
        default:
            text = digits(def.byteLimit);
            break;
        }
        sinsei::storeField(form, def.index, sinsei::checkOnLeave(def.rule, text));
    }
    for (int k = 0; k < int(sinsei::foreignDefs().size()); ++k) {
        const sinsei::FieldDef &def = sinsei::foreignDefs()[std::size_t(k)];
        const QString text = def.rule == sinsei::FieldRule::Ratio ? QStringLiteral("99.99") : bytesWide(def.byteLimit);
        sinsei::storeForeignText(form, k, sinsei::checkOnLeave(def.rule, text));
    }
    form.Foreign = {true, true, true};
    form.Office = wide(60);
    form.RepTitle = longestTitle();
    for (QString &value : form.OtherValues)
        value = bytesWide(50);  // txtOther
    // The amounts page: number 2 bytes, name 60 bytes, amounts up to 9,999,999,999, bureau
    // names 10 bytes, every bureau wished for every category.
    for (int r = 0; r < 30; ++r)
        form.WorkTypes[std::size_t(r)] = QStringLiteral("%1").arg(r + 1, 2, 10, QLatin1Char('0'));
    for (int r = 0; r < 29; ++r)
        form.WorkTypes[std::size_t(30 + r)] = bytesWide(60);
    for (int k = 0; k < 3; ++k) {
        for (int r = 0; r < 29; ++r)
            form.Amounts[std::size_t(r + 30 * k)] = QStringLiteral("9999999999");
        form.Amounts[std::size_t(29 + 30 * k)] = sinsei::amountColumnTotal(form, k);
    }
    for (QString &bureau : form.Bureaus)
        bureau = bytesWide(10);
    for (int r = 0; r < 29; ++r)
        for (int b = 1; b <= 22; ++b)
            sinsei::setBureauWish(form, r, b, true);
    // The periods as the reset stores them: no window edits them; the era prints by its name.
    for (EraDate &period : form.BasePeriods)
        period = eraDate(30, 12, 0);
    for (QString &ratio : form.Ratios)
        ratio = QStringLiteral("100");  // frmKibou: three characters
    for (int list = 0; list < 2; ++list)
        for (int k = 0; k < 28; ++k)
            s.gtApplicationExtra.Texts[std::size_t(list)]
                = sinsei::setTradeListField(s.gtApplicationExtra.Texts[std::size_t(list)], k, u("○"));
    s.gtApplicationExtra.Numbers[1] = 9999;
}

// The company information as frmKihon and frmKihonKyokaInfo take it.
void fillCompany(ApplicationState &s)
{
    CompanyInfo &c = s.gtCompanyInfo;
    c.Names[0] = bytesWide(50);        // txtCorpName
    c.Names[1] = bytesWide(40);
    c.Kana[0] = narrowKana(100);
    c.Kana[1] = digits(5);
    c.Zip = {digits(3), digits(4)};
    c.Address = {u("神奈川県"), bytesWide(40), bytesWide(40)};  // the prefecture: the longest of the list
    c.RepTitle[0] = longestTitle();
    c.RepName[0] = bytesWide(30);      // txtApfName
    c.RepKana[0] = narrowKana(50);
    c.ClerkDept = bytesWide(30);
    c.ClerkKana = narrowKana(50);
    c.ClerkName = bytesWide(30);       // txtChName
    c.Phone = {digits(6), digits(6), digits(6)};
    c.Fax = {digits(6), digits(6), digits(6)};
    c.ClerkPhone = c.Phone;
    c.ClerkFax = c.Fax;
    c.Email = QString(39, QLatin1Char('m'));
    for (int i = 0; i < 3; ++i)
        c.Others[std::size_t(i)] = bytesWide(100);
    c.Dates[5] = u("令和30年12月28日");
    c.HeadName = bytesWide(30);
    c.Addressee = bytesWide(30);
    c.LicenceNo = {QStringLiteral("47"), QStringLiteral("30")};
    c.LicenceKind = {1, 1};
    c.LicenceNumber = digits(6);
    c.LicenceDate = u("令和30年12月28日");
    // Every trade licensed on one day: the longest lists of trades.
    for (int k = 0; k < 28; ++k) {
        s.gtLicensedTrades.Kinds[std::size_t(k)] = 1;
        s.gtLicensedTrades.Dates[std::size_t(k)] = u("令和30年12月28日");
    }
}

// 様式２ as frmKojiUti takes it: the names are the application's work categories (60 bytes),
// every amount 9,999,999,999 with the totals the window keeps.
void fillWorksPages(ApplicationState &s)
{
    s.gtWorksPages.clear();
    s.gbytWorksPageTails.clear();
    for (int p = 0; p < kWorksPages; ++p)
        works::insertPage(s, p);
    for (int p = 0; p < kWorksPages; ++p) {
        for (QString &name : s.gtWorksPages[p].Names)
            name = bytesWide(60);
        for (int column = 1; column <= works::kWorkTypeColumns; ++column) {
            for (int row = works::kFirstTradeRow; row <= works::kOtherRow; ++row) {
                works::setCellValue(s, p, row, column, 9999999999.0);
                works::updateTotals(s, p, row, column);
            }
        }
    }
}

// 様式３-１ as frmGyotaiCompany takes it: the parents' boxes at their limits, the grid columns
// without a limit at those of the parents' names (35 bytes) and of a representative's name
// (30 bytes), titles as long as a position title.
void fillParentSubsidiary(ApplicationState &s)
{
    ParentSubsidiaryReport &r = s.gtParentSubsidiary;
    for (int p = 0; p < 2; ++p) {
        r.LicenceA[std::size_t(p)] = digits(2);
        r.LicenceB[std::size_t(p)] = digits(6);
        r.Phone[std::size_t(p)] = {digits(6), digits(4), digits(4)};
        r.Name[std::size_t(p)] = bytesWide(35);
        r.Address[std::size_t(p)] = bytesWide(35);
        r.Marks[std::size_t(p)] = 1;
    }
    for (int i = 0; i < 20; ++i) {
        r.SubNames[std::size_t(i)] = digits(2);
        r.SubCol2[std::size_t(i)] = digits(6);
        r.SubCol3[std::size_t(i)] = bytesWide(35);
    }
    for (int i = 0; i < 10; ++i) {
        r.Officers1[std::size_t(i)] = longestTitle();
        r.Officers2[std::size_t(i)] = bytesWide(30);
        r.Officers3[std::size_t(i)] = digits(2);
        r.Officers4[std::size_t(i)] = digits(6);
        r.Officers5[std::size_t(i)] = bytesWide(35);
        r.Officers6[std::size_t(i)] = longestTitle();
    }
    s.glngSurveyApplicable[0] = 1;
}

// 様式３-２ and ３-３ as frmSikakuSyokuin and frmKibou take them: every count 9999, the
// subtotals and totals the window computes, every desired-work code.
void fillSurveys(ApplicationState &s)
{
    for (int row = 1; row <= 50; ++row) {
        if (row == 47)
            continue;
        survey::storeCount(s, row, 9999);
        survey::updateSubtotal(s.gtQualifiedStaffCounts, row);
    }
    survey::updateTotal(s.gtQualifiedStaffCounts);
    for (DesiredWork &row : s.gtDesiredWorks) {
        for (int column = 1; column <= 40; ++column) {
            const int type = survey::workTypeOfColumn(column);
            if (QString *code = survey::desiredCode(row, column); code && type >= 0)
                *code = QString::fromUtf16(survey::workType(type).letters).left(1);
        }
    }
}

// 様式４ as frmEigyo takes it: every column of the office list at its byte limit.
void fillOffices(ApplicationState &s)
{
    s.gtOffices = QList<Office>(kOffices);
    s.gtOfficeList.Count = kOffices;
    for (Office &office : s.gtOffices) {
        for (int column = 1; column <= 12; ++column) {
            const bool number = column == 1 || (column >= 3 && column <= 5);
            // The address's house number lies across the count of the first line, so that
            // its second line takes the number and is as long as it gets.
            const QString typed = number ? digits(office::columnBytes(column))
                                  : column == 7 || column == 8 ? QStringLiteral("(0000)00-0000-0000")
                                  : column == 6 ? wide(8) + u("１２３４５６７８９０") + wide(14, 8)
                                                : wide(office::columnBytes(column));
            *office::officeField(office, column) = office::cellValue(column, typed);
        }
        for (int t = 0; t < 28; ++t) {
            office.Trades(t, 0) = u("○");
            office.Trades(t, 1) = QStringLiteral("99");
        }
    }
}

// 様式５ as frmJVTyousyo takes it: every staff cell at the largest figure its column keeps,
// the totals the window computes, amounts of 9,999,999,999 and scores of 2000.
void fillJointVenture(ApplicationState &s)
{
    JointVenture &jv = s.gtJointVenture;
    // The sixth member column of その1 is a member of its own: its figures keep 7 digits and
    // the totals of both sheets go to その2.
    jv::setUseAsKei(jv, false);
    for (int sheet = 0; sheet < 2; ++sheet) {
        for (int row = 4; row <= 31; ++row)
            for (int column = 2; column <= 31; ++column)
                jv::storeStaffCell(jv, sheet, row, column, jv::staffCellValue(column, QStringLiteral("99999999")));
        for (int row = 1; row <= 4; ++row)
            for (int column = 2; column <= 7; ++column)
                jv::storeBusinessCell(jv, sheet, row, column, row <= 2 ? QStringLiteral("9999999999") : QStringLiteral("2000"));
    }
    jv::storeBusinessCell(jv, 0, 7, 1, QStringLiteral("9999999999"));
}

// The change notice and its table as frmHenkou and frmBetu take them.
void fillChangeNotice(ApplicationState &s)
{
    ChangeNotice &n = s.gtChangeNotice;
    n.NoticeDate = eraDate(30, 12, 28);
    n.CertDate = eraDate(30, 12, 28);
    n.Addressee = bytesWide(44);
    n.Bureau = bytesWide(28);
    n.WorkKind = bytesWide(28);
    n.ContractorCode = digits(15);
    n.Zip = {digits(3), digits(4)};
    n.Address = {bytesWide(54), bytesWide(54)};
    n.CorpName = bytesWide(40);
    n.RepTitle = longestTitle();
    n.RepName = bytesWide(20);
    for (ChangeRow &row : n.Rows) {
        row.Item = bytesWide(120);
        row.Before = bytesWide(120);
        row.After = bytesWide(120);
        row.Date = notice::shortDateOf(u("R30/12/28"));
        row.Others = {bytesWide(120), bytesWide(120)};
    }
    n.Attachment = bytesWide(200);
    n.Changed.fill(true);

    AttachedTable &t = s.gtAttachedTable;
    t.Applicant = bytesWide(70);
    for (int r = 0; r < 10; ++r) {
        t.Bureaus[std::size_t(r)] = bytesWide(60);
        t.WorkKinds[std::size_t(r)] = bytesWide(100);
        t.CertDates[std::size_t(r)] = notice::shortDateOf(u("R30/12/28"));
        t.ContractorCodes[std::size_t(r)] = notice::cutContractorCode(digits(20));
    }
}

// The roster as frmMeibomaster keeps what is typed into its columns.
void fillStaff(ApplicationState &s)
{
    s.gtStaff = QList<StaffMember>(kLongestStaff);
    for (StaffMember &member : s.gtStaff) {
        const auto cell = [&member](int column, const QString &text) { roster::writeCell(member, column, text); };
        cell(1, digits(10));
        for (int column = 2; column <= 5; ++column)
            cell(column, column <= 3 ? wide(40) : u("ガ").repeated(80));  // a voiced kana prints as two
        cell(6, u("S45/12/28"));
        cell(7, u("H30/12/28"));
        for (int column = 10; column <= 21; ++column)
            cell(column, digits(3));
        member.CertNo = QString(20, QLatin1Char('W'));  // text of 20, kept whole
        cell(24, u("男"));
        for (const int column : {25, 26, 27, 43, 54})
            cell(column, wide(120));
        for (int column = 28; column <= 37; ++column)
            cell(column, column % 2 == 0 ? wide(120) : u("H30/12/28"));
        for (const int column : {38, 44, 56})
            cell(column, wide(200));
        for (int column = 39; column <= 42; ++column)
            cell(column, QStringLiteral("99"));
        for (int column = 45; column <= 53; ++column)
            cell(column, u("○"));
        cell(55, u("非常勤"));
        for (int column = 57; column <= 66; ++column)
            cell(column, wide(240));
    }
    ResetStaffOrder(s);
}

// The submission list as frmTeiList takes it: 60 characters a text.
void fillReceivers(ApplicationState &s)
{
    s.gtSubmissionTargets.resize(kReceivers + 1);
    for (int i = 0; i < kReceivers; ++i)
        s.gtSubmissionTargets[i] = {true, wide(60, 1 + i), wide(60, 20 + i)};
}

// No window edits the tax certificate request; it holds what a data file brought. Its texts
// take the lengths of the company fields they are copied from.
void fillTaxCertificate(ApplicationState &s)
{
    DocumentInfo &d = s.gtDocumentInfo;
    d.Date1 = eraDate(30, 12, 28);
    d.Date2 = eraDate(30, 12, 28);
    d.Text1 = u("神奈川県") + bytesWide(40) + bytesWide(40);
    d.Text2 = bytesWide(50);
    d.Text3 = bytesWide(100);
    d.Text4 = bytesWide(30);
    for (QString &tax : d.Texts)
        tax = bytesWide(100);
    d.Number1 = 999;
    d.Number2 = 999999;
}

} // namespace

QString wide(int n, int from)
{
    static const QString kWords = u("東京都千代田区霞が関二丁目株式会社建設工業大阪市北区梅田三丁目関東地方整備局");
    QString out;
    for (int i = 0; i < n; ++i)
        out += kWords.at((from + i) % kWords.size());
    return out;
}

QString digits(int n)
{
    QString out;
    for (int i = 0; i < n; ++i)
        out += QChar(u'0' + (9 - i % 10));
    return out;
}

// A venture of three members as a clerk fills in 様式５: staff in the first trades, the
// amounts in thousand yen, the scores, and the sixth column as their total.
void fillTypicalJointVenture(ApplicationState &s)
{
    JointVenture &jv = s.gtJointVenture;
    jv::setUseAsKei(jv, true);
    for (int row = 4; row <= 9; ++row) {
        for (int column = 2; column <= 31; ++column) {
            int c = 0;
            int m = 0;
            if (jv::memberOfColumn(column, &c, &m) && m < 3)
                jv::storeStaffCell(jv, 0, row, column, QString::number((row + column) % 7 + 1));
        }
    }
    // 自己資本額, 利益額, 経営状況, その他の評価項目 of each member.
    static const char *const kFigures[3][4] = {
        {"520000", "38500", "812", "1000"}, {"1250000", "96400", "905", "1100"}, {"84000", "6200", "731", "950"}};
    for (int m = 0; m < 3; ++m)
        for (int f = 0; f < 4; ++f)
            jv::storeBusinessCell(jv, 0, f + 1, m + 2, QString::fromLatin1(kFigures[m][f]));
    jv::storeBusinessCell(jv, 0, 7, 1, QStringLiteral("2450000"));
}

ApplicationState typicalApplication()
{
    ApplicationState s;
    ApplicationForm &form = s.gtApplicationForm;
    form.Kind = {true, false, false};
    form.Office = u("関東地方整備局長");
    form.Address = {u("ﾄｳｷｮｳﾄﾁﾖﾀﾞｸ"), u("東京都千代田区霞が関二丁目１番３号")};
    form.CorpName = {u("ｶﾌﾞｼｷｶﾞｲｼｬﾃﾝﾄﾞﾗｹﾝｾﾂ"), u("株式会社テンドラ建設")};
    form.RepTitle = u("代表取締役");
    form.RepName = {u("ﾔﾏﾀﾞ ﾀﾛｳ"), u("山田　太郎")};
    form.ClerkName = {u("ｽｽﾞｷ ﾊﾅｺ"), u("鈴木　花子")};
    form.Email = u("info@tendra.example.jp");
    form.TotalStaff = u("45");
    form.BusinessYears = u("52");
    s.gtCompanyInfo.Names[0] = u("株式会社テンドラ建設");
    s.gtStaff.resize(kStaff);
    for (int i = 0; i < s.gtStaff.size(); ++i) {
        StaffMember &member = s.gtStaff[i];
        member.Names = {u("山田"), u("太郎"), u("ヤマダ"), u("タロウ")};
        member.BirthDate = u("S45/01/02");
        member.Title = u("工事部長");
        member.Office = u("本社");
        member.Employment = 1;
        member.QualCodes[0] = 113;
        member.TradeCodes = {1, 2};
        for (int mark = 0; mark <= 8; ++mark)
            member.Marks[mark] = u("○");
    }
    ResetStaffOrder(s);
    s.gtOffices.resize(kOffices);
    s.gtOfficeList.Count = kOffices;
    for (Office &office : s.gtOffices) {
        office.Name = u("大阪支店");
        office.CityCode = u("27127");
        office.Zip = {u("530"), u("0001")};
        office.Address = {u("大阪府大阪市北区梅田三丁目１番１号"), u("")};
        office.PhoneFax = {u("06-6345-6789"), u("06-6345-6790")};
        office.RepName = u("鈴木　一郎");
    }
    ChangeNotice &notice = s.gtChangeNotice;
    notice.Addressee = u("関東地方整備局長");
    notice.Bureau = u("関東地方整備局");
    notice.WorkKind = u("一般土木");
    notice.CorpName = u("株式会社テンドラ建設");
    notice.RepName = u("山田　太郎");
    notice.Address = {u("東京都千代田区霞が関二丁目１番３号"), u("")};
    notice.Rows[0] = {u("代表者"), u("山田太郎"), u("鈴木一郎"), u("R5/04/01"), {}};
    notice.Rows[1] = {u("住所"), u("東京都千代田区霞が関二丁目１番３号"), u("東京都港区芝公園四丁目２番８号"),
                      u("R5/04/01"), {}};
    notice.Attachment = u("登記事項証明書、印鑑証明書");
    s.gtAttachedTable.Applicant = u("株式会社テンドラ建設");
    s.gtAttachedTable.Bureaus[0] = u("関東地方整備局");
    s.gtAttachedTable.WorkKinds[0] = u("一般土木");
    s.gtAttachedTable.CertDates[0] = u("R5/04/01");
    s.gtSubmissionTargets.resize(kReceivers + 1);
    for (int i = 0; i < kReceivers; ++i)
        s.gtSubmissionTargets[i] = {true, u("九州地方整備局"), u("九州地方整備局長")};
    for (int p = 0; p < kWorksPages; ++p)
        works::insertPage(s, p);
    // 様式２: three work categories with the amounts of a few trades, in thousand yen.
    s.gtWorksPages[0].Names[0] = u("一般土木工事");
    s.gtWorksPages[0].Names[1] = u("建築工事");
    s.gtWorksPages[0].Names[2] = u("電気設備工事");
    const struct { int row; int column; double amount; } kAmounts[] = {
        {0, 1, 185000}, {1, 2, 320500}, {2, 2, 12800}, {4, 1, 46200}, {7, 3, 98000}, {8, 2, 7350}};
    for (const auto &a : kAmounts) {
        works::setCellValue(s, 0, works::kFirstTradeRow + a.row, a.column, a.amount);
        works::updateTotals(s, 0, works::kFirstTradeRow + a.row, a.column);
    }
    fillTypicalJointVenture(s);
    return s;
}

ApplicationState longestApplication()
{
    ApplicationState s;
    ResetDocumentData(s, vb::DateSerial(2048, 12, 28));
    fillApplicationForm(s);
    fillCompany(s);
    fillWorksPages(s);
    fillParentSubsidiary(s);
    fillSurveys(s);
    fillOffices(s);
    fillJointVenture(s);
    fillChangeNotice(s);
    fillStaff(s);
    fillReceivers(s);
    fillTaxCertificate(s);
    s.glngSurveyApplicable[1] = 1;
    s.gtTransitionalMeasures.Wanted = 1;
    return s;
}

ApplicationState longestWithJointVentureTotal()
{
    ApplicationState s = longestApplication();
    jv::setUseAsKei(s.gtJointVenture, true);
    jv::recalculate(s.gtJointVenture, 0, true);
    for (int sheet = 0; sheet < 2; ++sheet)
        for (int row = 1; row <= 4; ++row)
            jv::storeBusinessCell(s.gtJointVenture, sheet, row, 2, row <= 2 ? QStringLiteral("9999999999") : QStringLiteral("2000"));
    return s;
}

ApplicationState longestWithSpecialLicences()
{
    ApplicationState s = longestApplication();
    for (int k = 0; k < 27; ++k)
        s.gtLicensedTrades.Kinds[std::size_t(k)] = 2;
    s.gtLicensedTrades.Dates[27] = u("令和29年12月28日");
    return s;
}

void fillSpreadCells(const QString &text)
{
    ResetSpreadCells();
    for (int column = 0; column < 6; ++column)
        for (int row = 0; row < 3; ++row)
            gstrSpreadCells().setText(column, row, text);
}

QString longestSpreadText()
{
    return wide(200);  // frmSpread: 200 characters a cell
}

SpreadCellsScope::SpreadCellsScope()
{
    ResetSpreadCells();
}

SpreadCellsScope::~SpreadCellsScope()
{
    ResetSpreadCells();
}

} // namespace shippedvalues

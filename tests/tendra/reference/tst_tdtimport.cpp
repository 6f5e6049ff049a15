// The review-data import: the copy rules of every item group, the selection window and the
// command's temporary file.

#include <frmTdtDtSel.h>
#include <mdlTdtFileIO.h>
#include <tdtimport.h>
#include <tdtimportcommand.h>
#include <mdlCalcP.h>
#include <scoretables.h>

#include <MdlRegistory.h>
#include <applicationstate.h>
#include <msgbox.h>
#include <testsupport.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Takes a pointer at run time, so text fields of the case tables such as c.no can be passed too;
// QStringLiteral accepts only a literal.
QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// A review data set with a value of its own in every member the import copies.
std::unique_ptr<TdtDataSet> reviewSet()
{
    // The staff list, the kept strings and the technical-staff pages of the years after the first
    // stay empty. A test that writes this set to a file must fill them first, as the reader
    // refuses a file without staff or kept strings.
    auto d = std::make_unique<TdtDataSet>();
    CompanyInfo &c = d->gtReviewCompanyInfo;
    c.PeriodNo = u("12");
    for (int i = 0; i < 6; ++i)
        c.Dates[i] = u("日付%1").arg(i);
    c.HeadName = u("知事");
    c.Names = {u("山田建設株式会社"), u("名1")};
    c.Kana = {u("ヤマダ"), u("カナ1")};
    c.Zip = {u("100"), u("0001")};
    c.Address = {u("東京都"), u("千代田区"), u("一丁目")};
    c.RepTitle = {u("代表取締役"), u("肩書1")};
    c.RepName = {u("山田太郎"), u("名前1")};
    c.RepKana = {u("ヤマダタロウ"), u("カナ1")};
    c.ClerkDept = u("総務部");
    c.ClerkName = u("鈴木");
    c.ClerkKana = u("スズキ");
    c.Addressee = u("宛名");
    for (int i = 0; i < 11; ++i)
        c.Others[i] = u("他%1").arg(i);
    c.LicenceNo = {u("13"), u("18")};
    c.LicenceKind = {1, 0};
    c.LicenceNumber = u("123456");
    c.LicenceDate = u("許可日");
    c.Email = u("a@example.jp");
    c.Phone = {u("03"), u("1111"), u("2222")};
    c.Fax = {u("03"), u("3333"), u("4444")};
    // Periods 0 to 2 get the numbers 12, 11 and 10 and the other twelve are empty, so a test can
    // tell an import that empties old periods from one that skips them.
    for (int p = 0; p < 15; ++p) {
        d->gtReviewFiscalPeriods.PeriodNo[p] = p < 3 ? QString::number(12 - p) : QString();
        d->gtReviewFiscalPeriods.StartDate[p] = p < 3 ? u("自%1").arg(p) : QString();
        d->gtReviewFiscalPeriods.EndDate[p] = p < 3 ? u("至%1").arg(p) : QString();
        d->gtReviewFiscalPeriods.ProfitDate[p] = p < 3 ? u("処分%1").arg(p) : QString();
    }
    d->gtReviewRegisteredAddress = {{u("200"), u("0002")}, {u("登記1"), u("登記2"), u("登記3")},
                                    u("ヨミ1"), u("ヨミ2"), u("x1"), u("x2"), u("x3")};
    d->gtReviewLicensedTrades.Kinds[3] = 2;
    d->gtReviewCompanyExtra.Texts[0] = u("その他の項目");

    review::BunsekiApplication &a = d->gtBunsekiApplication[0];
    a.PreviousApplication.cells = {u("00"), u("x"), u("y"), u("z")};
    a.PreviousLicenceNumber = {u("654321"), u("x")};
    a.Readings = {u("ヤマダケンセツ"), u("ヤマダタロウ")};
    a.TradeName = u("山田建設（株）");
    a.Phone = {u("045"), u("555"), u("6666")};
    a.CompanyText = u("山田 太郎");
    a.Zip = {u("220"), u("0011")};
    a.MunicipalityCode = 14100;
    a.Address = u("住所");
    // These two cells leave by different groups: the 7 becomes the joint venture's Profit[0] and
    // the 9 the application form's TotalStaff.
    a.Field18(0, 2) = 7;
    a.Field18(0, 4) = 9;
    d->gtKeisinApplication[0].TradeFlags.Field7 = 35;
    // Two different non-zero flags, 1 and 3, with zeros between them: the office import must turn
    // both into the same mark and leave the zero trades empty.
    d->gtKeisinApplication[0].TradeFlags.TradeFlag[0] = 1;
    d->gtKeisinApplication[0].TradeFlags.TradeFlag[27] = 3;

    // Two pages of 30 rows. The roster takes only the first 20 rows of a page, so the texts carry
    // page and row to show which row landed where.
    d->gintTechStaffPageCount[0] = 2;
    review::TechStaffList &list = d->gtTechStaffList[0];
    list.resize(2);
    for (int page = 0; page < 2; ++page)
        for (int row = 0; row < 30; ++row) {
            review::TechStaffEntry &e = list.entry(page, row);
            e.Field1 = {u("技%1-%2").arg(page).arg(row), u("名"), u("ギ"), u("メイ")};
            e.Field2 = u("生%1-%2").arg(page).arg(row);
            // Slot q holds 100 + q, so a value tells its own slot: 104 can only come from slot 4.
            // The staff list uses 200 + q, which keeps the two sources apart.
            for (int q = 0; q < 151; ++q)
                e.QualificationCodes[q] = qint16(100 + q);
            e.Field5 = {4, 5};
            e.Field9 = u("証%1-%2").arg(page).arg(row);
        }
    // The class is in the hundreds and the trade below them, so no two cells are equal: class 1 of
    // trade 5 is 105 and class 2 of trade 27 is 227.
    for (int t = 0; t < 28; ++t)
        for (int cl = 0; cl < 8; ++cl)
            list.TradeCount(cl, t) = 100 * cl + t;
    list.ClassTotal = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008};

    // The count is the highest index, not the number of entries, so the list needs count + 1 = 2
    // entries. Entry 0 keeps its defaults and entry 1 carries the values the joint-venture test
    // looks for.
    d->gintKeisinResultCount = 1;
    d->gtKeisinResults.resize(2);
    review::KeisinResult &r = d->gtKeisinResults[1];
    r.Field3 = 811;
    // One variant holds text and the next a number; the import has to give plain text for both,
    // "1500" and "42".
    r.Field4 = vb::Variant(QStringLiteral("1500"));
    r.Field5 = vb::Variant(qint32(42));
    r.Field6 = 777;
    // The column is in the thousands and the trade below them: trade 4 reads 4, 1004 and 2004 in
    // columns 0 to 2.
    for (int t = 0; t < 33; ++t)
        for (int col = 0; col < 8; ++col)
            r.TradeValues(t, col) = 1000 * col + t;
    return d;
}

// Replaces the whole staff list and keeps glngReviewStaffCount equal to its size, since the two
// are separate members. Numbers start at 7, so entry 3 has "10", which the roster import pads to
// "0010".
void setStaff(TdtDataSet &d, int count)
{
    d.glngReviewStaffCount = count;
    d.gtReviewStaff = QList<review::ReviewStaffMember>(count);
    for (int i = 0; i < count; ++i) {
        review::ReviewStaffMember &m = d.gtReviewStaff[i];
        m.No = QString::number(i + 7);
        m.Names = {u("職%1").arg(i), u("員"), u("ショク"), u("イン")};
        m.BirthDate = u("生年%1").arg(i);
        m.HireDate = u("採用%1").arg(i);
        for (int q = 0; q < 151; ++q)
            m.QualificationCodes[q] = 200 + q;
        m.CertificateNo = u("交付%1").arg(i);
        m.Sex = u("男");
        m.TradeCodes = {1, 2};
        m.Position = u("部長");
        m.School = u("学校");
        m.Major = u("学科");
        m.LicenceNames[4] = u("免許");
        m.LicenceDates[4] = u("免許日");
        m.Career = u("経歴");
        m.Experience = {u("1"), u("2"), u("3"), u("4")};
        m.JobType = u("職種");
        m.Remarks = u("備考");
        // All 16 marks are set although the roster takes only the first eight; otherwise an empty
        // mark 8 after the import would prove nothing.
        for (int k = 0; k < 16; ++k)
            m.Marks[k] = u("○");
        m.EmploymentKind = 2;
        m.Office = u("本店");
        m.Address = u("住所%1").arg(i);
        m.Others[9] = u("他");
        // The three code arrays get different values, 1, 2 and 3, so a mix-up between SenninKinds,
        // SenninTrades and SenninQuals shows in the roster.
        m.TradeFlags1[30] = 1;
        m.TradeFlags2[0] = 2;
        m.ClassCodes[7] = 3;
    }
}

} // namespace

// Runs the 18 items one at a time, each on a fresh state. The predicates check what an item copies
// and, where two items share a record, that the neighbour's fields still hold the marker.
TEST(TdtImport, BasicInformationItems)
{
    const auto data = reviewSet();
    const struct
    {
        int item;
        std::function<bool(const ApplicationState &)> copied;
    } cases[] = {
        {0, [](const ApplicationState &s) {
             return s.gtCompanyInfo.PeriodNo == u("12") && s.gtCompanyInfo.Dates[0] == u("日付0")
                    && s.gtCompanyInfo.Dates[1] == u("日付1") && s.gtFiscalPeriods.PeriodNo[1] == u("11")
                    && s.gtFiscalPeriods.StartDate[2] == u("自2") && s.gtFiscalPeriods.EndDate[0] == u("至0")
                    // Periods the review file leaves empty are emptied too; profit dates stay.
                    && s.gtFiscalPeriods.StartDate[14].isEmpty() && s.gtFiscalPeriods.ProfitDate[0] == u("前");
         }},
        {1, [](const ApplicationState &s) {
             // The mirror of item 0: here the profit dates are taken for all 15 periods, the empty
             // ones included, and the start dates keep their marker.
             return s.gtCompanyInfo.Dates[3] == u("日付3") && s.gtFiscalPeriods.ProfitDate[2] == u("処分2")
                    && s.gtFiscalPeriods.ProfitDate[14].isEmpty() && s.gtFiscalPeriods.StartDate[14] == u("前");
         }},
        {2, [](const ApplicationState &s) { return s.gtCompanyInfo.Dates[2] == u("日付2"); }},
        {3, [](const ApplicationState &s) { return s.gtCompanyInfo.Addressee == u("宛名"); }},
        {4, [](const ApplicationState &s) { return s.gtCompanyInfo.HeadName == u("知事"); }},
        {5, [](const ApplicationState &s) {
             return s.gtCompanyInfo.LicenceNo[1] == u("18") && s.gtCompanyInfo.LicenceKind[0] == 1
                    && s.gtCompanyInfo.LicenceNumber == u("123456") && s.gtCompanyInfo.LicenceDate == u("許可日")
                    && s.gtLicensedTrades.Kinds[3] == 2;
         }},
        {6, [](const ApplicationState &s) { return s.gtCompanyInfo.Zip == PostalCode{u("100"), u("0001")}; }},
        {7, [](const ApplicationState &s) {
             return s.gtCompanyInfo.Address[0] == u("東京都") && s.gtCompanyInfo.Address[1] == u("千代田区")
                    && s.gtCompanyInfo.Address[2] == u("前") && s.gtRegisteredAddress.Kana1 == u("ヨミ1")
                    && s.gtRegisteredAddress.Kana2 == u("ヨミ2") && s.gtRegisteredAddress.Address[0] == u("前");
         }},
        {8, [](const ApplicationState &s) { return s.gtCompanyInfo.Address[2] == u("一丁目"); }},
        {9, [](const ApplicationState &s) {
             return s.gtRegisteredAddress.Zip.Lower == u("0002") && s.gtRegisteredAddress.Address[2] == u("登記3")
                    && s.gtRegisteredAddress.Kana1 == u("前");
         }},
        {10, [](const ApplicationState &s) {
             // Only the first name and the first reading belong to this item. The source has a
             // different text in Names[1], so copying the whole array would overwrite the marker.
             return s.gtCompanyInfo.Names[0] == u("山田建設株式会社") && s.gtCompanyInfo.Kana[0] == u("ヤマダ")
                    && s.gtCompanyInfo.Names[1] == u("前");
         }},
        {11, [](const ApplicationState &s) {
             return s.gtCompanyInfo.RepTitle[0] == u("代表取締役") && s.gtCompanyInfo.RepName[0] == u("山田太郎")
                    && s.gtCompanyInfo.RepKana[0] == u("ヤマダタロウ") && s.gtCompanyInfo.RepName[1] == u("前");
         }},
        {12, [](const ApplicationState &s) { return s.gtCompanyInfo.ClerkDept == u("総務部"); }},
        {13, [](const ApplicationState &s) {
             return s.gtCompanyInfo.ClerkName == u("鈴木") && s.gtCompanyInfo.ClerkKana == u("スズキ");
         }},
        {14, [](const ApplicationState &s) { return s.gtCompanyInfo.Phone.Number == u("2222"); }},
        {15, [](const ApplicationState &s) { return s.gtCompanyInfo.Fax.Exchange == u("3333"); }},
        {16, [](const ApplicationState &s) { return s.gtCompanyInfo.Email == u("a@example.jp"); }},
        {17, [](const ApplicationState &s) {
             // Indexes 2 and 3 are the two sides of the limit: the source fills all 11 texts, but
             // the one at index 3 must not arrive.
             return s.gtCompanyInfo.Others[2] == u("他2") && s.gtCompanyInfo.Others[3] == u("前")
                    && s.gtCompanyExtra.Texts[0] == u("その他の項目");
         }},
    };
    for (const auto &c : cases) {
        ScopedApplicationState scope;
        ApplicationState &s = scope.state();
        // "前" marks what was there before the import.
        s.gtCompanyInfo.Address[2] = s.gtCompanyInfo.Names[1] = s.gtCompanyInfo.RepName[1] = u("前");
        s.gtCompanyInfo.Others[3] = u("前");
        s.gtFiscalPeriods.ProfitDate[0] = s.gtFiscalPeriods.StartDate[14] = u("前");
        s.gtRegisteredAddress.Address[0] = s.gtRegisteredAddress.Kana1 = u("前");
        // Taken after the markers are set, so the comparison below sees only what the import
        // changed. It catches a predicate that would already hold without any copy.
        const ApplicationState before = s;
        ImportKihonItem(s, *data, c.item);
        EXPECT_TRUE(c.copied(s)) << "item " << c.item;
        EXPECT_FALSE(s == before) << "item " << c.item << " copied nothing";
    }
    ScopedApplicationState scope;
    const ApplicationState before = scope.state();
    // 18 and -1 lie just outside the valid items 0 to 17 and must be ignored without touching the
    // state.
    ImportKihonItem(scope.state(), *data, 18);
    ImportKihonItem(scope.state(), *data, -1);
    EXPECT_TRUE(scope.state() == before);
}

TEST(TdtImport, ApplicationFormMainOfficeAndChangeNoticeItems)
{
    auto data = reviewSet();
    ScopedApplicationState scope;
    ApplicationState &s = scope.state();
    // The main-office items write into office 0 and do not create it, so one must exist before
    // they run; the end of this test covers the empty list.
    s.gtOffices.resize(1);
    for (int i = 0; i <= 7; ++i)
        ImportSinseiItem(s, *data, i);
    const ApplicationForm &f = s.gtApplicationForm;
    EXPECT_EQ(f.LicenceNo[0], u("00"));
    EXPECT_EQ(f.LicenceNo[1], u("654321"));
    EXPECT_EQ(f.Zip, (PostalCode{u("220"), u("0011")}));
    EXPECT_EQ(f.Address[1], u("住所"));
    // Index 0 takes the reading and index 1 the written name, for the company as well as for its
    // representative.
    EXPECT_EQ(f.CorpName[0], u("ヤマダケンセツ"));
    EXPECT_EQ(f.CorpName[1], u("山田建設（株）"));
    EXPECT_EQ(f.RepName[0], u("ヤマダタロウ"));
    EXPECT_EQ(f.RepName[1], u("山田 太郎"));
    EXPECT_EQ(f.HeadPhone, (PhoneNumber{u("045"), u("555"), u("6666")}));
    EXPECT_EQ(f.BusinessYears, u("35"));
    EXPECT_EQ(f.TotalStaff, u("9"));

    for (int i = 0; i <= 6; ++i)
        ImportEigyoItem(s, *data, i);
    const Office &o = s.gtOffices[0];
    EXPECT_EQ(o.Name, u("山田建設（株）"));
    // The source holds the number 14100 while the office keeps its code as text.
    EXPECT_EQ(o.CityCode, u("14100"));
    EXPECT_EQ(o.Zip.Upper, u("220"));
    EXPECT_EQ(o.Address[0], u("住所"));
    // The office has one text for the phone number, so the three parts are joined with hyphens.
    // The application form above keeps them as separate parts.
    EXPECT_EQ(o.PhoneFax[0], u("045-555-6666"));
    EXPECT_EQ(o.RepName, u("山田 太郎"));
    // Flags 1 and 3 of trades 0 and 27 both give the mark, and the 0 of trade 1 gives an empty
    // text: only zero or non-zero counts.
    EXPECT_EQ(o.Trades(0, 0), u("○"));
    EXPECT_EQ(o.Trades(1, 0), QString());
    EXPECT_EQ(o.Trades(27, 0), u("○"));

    for (int i = 0; i <= 3; ++i)
        ImportHenkouItem(s, *data, i);
    EXPECT_EQ(s.gtChangeNotice.Zip.Lower, u("0011"));
    EXPECT_EQ(s.gtChangeNotice.CorpName, u("山田建設（株）"));
    EXPECT_EQ(s.gtChangeNotice.RepName, u("山田 太郎"));

    // Without offices the main-office items have nowhere to go.
    ScopedApplicationState empty;
    const ApplicationState before = empty.state();
    for (int i = 0; i <= 6; ++i)
        ImportEigyoItem(empty.state(), *data, i);
    EXPECT_TRUE(empty.state() == before);
}

TEST(TdtImport, AddressesAreSplitOrCut)
{
    // 46 different characters, each one QString unit, so size() counts characters and a split one
    // place off shows. A length of 70 takes two rounds, 92 characters, cut back to 70.
    const QString chars = u("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん");
    const struct
    {
        int length;
        int line1, line2;   // -1: line 2 keeps its text
        int form;
    } cases[] = {{20, 20, -1, 20}, {30, 30, -1, 30}, {45, 30, 15, 40}, {60, 30, 30, 40}, {70, 30, 30, 40}};
    for (const auto &c : cases) {
        QString address;
        while (address.size() < c.length)
            address += chars;
        address.truncate(c.length);
        auto data = reviewSet();
        data->gtBunsekiApplication[0].Address = address;
        ScopedApplicationState scope;
        ApplicationState &s = scope.state();
        s.gtOffices.resize(1);
        // Old text in both second lines shows whether a short address leaves them as they were or
        // clears them.
        s.gtOffices[0].Address[1] = s.gtChangeNotice.Address[1] = u("二行目");
        ImportEigyoItem(s, *data, 3);
        ImportHenkouItem(s, *data, 1);
        ImportSinseiItem(s, *data, 2);
        for (const auto *lines : {&s.gtOffices[0].Address, &s.gtChangeNotice.Address}) {
            EXPECT_EQ((*lines)[0], address.left(c.line1)) << c.length;
            // For length 45 this compares with mid(30, 15), and for 70 with mid(30, 30), which
            // ends at character 59.
            EXPECT_EQ((*lines)[1], c.line2 < 0 ? u("二行目") : address.mid(30, c.line2)) << c.length;
        }
        EXPECT_EQ(s.gtApplicationForm.Address[1], address.left(c.form)) << c.length;
    }
}

TEST(TdtImport, JointVentureItems)
{
    auto data = reviewSet();
    ScopedApplicationState scope;
    ApplicationState &s = scope.state();
    // Stands in for the result of the score calculation, so this test needs neither financial data
    // nor score tables.
    ReviewImportScores scores;
    scores.OwnCapital = vb::Variant(qint32(52000));
    scores.gintScoreY = 812;
    scores.gintScoreW = 905;

    // Together these four items fill two company slots: slot 0 from the set's own technical-staff
    // list and the scores passed in, slot 1 from gtKeisinResults[1].
    ImportJVItem(s, *data, scores, 0);
    ImportJVItem(s, *data, scores, 1);
    ImportJVItem(s, *data, scores, 11);
    ImportJVItem(s, *data, scores, 12);
    const JointVenture &jv = s.gtJointVenture;
    // The first three classes of the staff list become the three columns: trade 5 gives 5 and 100
    // + 5 = 105, and trade 27 gives 200 + 27 = 227. The extra row takes its 1003 from the third
    // class total.
    EXPECT_EQ(jv.Rows(0, 5).Grade1[0], u("5"));
    EXPECT_EQ(jv.Rows(0, 5).Grade2[0], u("105"));
    EXPECT_EQ(jv.Rows(0, 27).OtherStaff[0], u("227"));
    EXPECT_EQ(jv.ExtraRows[0].OtherStaff[0], u("1003"));
    EXPECT_EQ(jv.Rows(0, 4).Grade1[1], u("4"));
    EXPECT_EQ(jv.Rows(0, 4).Grade2[1], u("1004"));
    EXPECT_EQ(jv.Rows(0, 4).OtherStaff[1], u("2004"));
    const JointVentureTotalRow &totals = jv.Totals[0];
    EXPECT_EQ(totals.Equity[0], u("52000"));
    // This one value of slot 0 comes from the application's Field18(0, 2), not from the scores.
    EXPECT_EQ(totals.Profit[0], u("7"));
    EXPECT_EQ(totals.Business[0], u("812"));
    EXPECT_EQ(totals.OtherItems[0], u("905"));
    EXPECT_EQ(totals.Equity[1], u("1500"));
    EXPECT_EQ(totals.Profit[1], u("42"));
    EXPECT_EQ(totals.Business[1], u("811"));
    EXPECT_EQ(totals.OtherItems[1], u("777"));
    // The second sheet is never written.
    EXPECT_EQ(jv.Rows(1, 5), JointVentureTradeRow{});

    // Results beyond the file's count, and slots beyond the sixth company, change nothing.
    const ApplicationState before = s;
    // The highest result index is 1, so items that ask for later companies find nothing to copy;
    // 22 and -1 are outside the 22 items.
    for (int item : {2, 7, 10, 13, 18, 21, 22, -1})
        ImportJVItem(s, *data, scores, item);
    // With results up to index 9 present, the count no longer explains why items 7 and 18 do
    // nothing; the limit on the company slots has to stop them.
    data->gintKeisinResultCount = 9;
    data->gtKeisinResults.resize(10);
    for (int item : {7, 18})
        ImportJVItem(s, *data, scores, item);
    EXPECT_TRUE(s == before);

    // Without the score tables: Y, which needs none, is written and W left empty.
    ReviewImportScores withoutTables;
    withoutTables.gintScoreY = 640;
    // The same sheet still holds "905" from the run above, so the empty text checked below proves
    // that an old W is removed and not just left unwritten.
    ImportJVItem(s, *data, withoutTables, 11);
    EXPECT_EQ(s.gtJointVenture.Totals[0].Business[0], u("640"));
    EXPECT_EQ(s.gtJointVenture.Totals[0].OtherItems[0], QString());
}

TEST(TdtImport, StaffRosterFromTheStaffList)
{
    auto data = reviewSet();
    setStaff(*data, 25);
    {
        // A roster of 10 grows to 25 entries; the names are taken and the other columns of
        // the entries it held stay.
        ScopedApplicationState scope;
        ApplicationState &s = scope.state();
        s.gtStaff = QList<StaffMember>(10);
        s.gtStaff[0].Sex = u("女");
        // A reversed order for the ten old entries. Growing the roster must keep it and append the
        // new indexes 10 to 24, so that the order list stays as long as the roster.
        s.gcolStaffOrder = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
        ImportMeiboItem(s, *data, 1, RosterSource::StaffList);
        ASSERT_EQ(s.gtStaff.size(), 25);
        EXPECT_EQ(s.gtStaff[24].Names[0], u("職24"));
        EXPECT_EQ(s.gtStaff[24].Sex, QString());
        EXPECT_EQ(s.gtStaff[0].Names[0], u("職0"));
        EXPECT_EQ(s.gtStaff[0].Sex, u("女"));
        ASSERT_EQ(s.gcolStaffOrder.size(), 25);
        EXPECT_EQ(s.gcolStaffOrder[0], 9);
        EXPECT_EQ(s.gcolStaffOrder[10], 10);
        EXPECT_EQ(s.gcolStaffOrder[24], 24);
    }
    {
        // A roster of 30 keeps its entries 25-29.
        ScopedApplicationState scope;
        ApplicationState &s = scope.state();
        s.gtStaff = QList<StaffMember>(30);
        s.gtStaff[27].Names[0] = u("残る");
        // All 21 items run on one roster. Each matches entry i of the staff list with entry i of
        // the roster, so the five entries past the end of the list are not reached.
        for (int item = 0; item <= 20; ++item)
            ImportMeiboItem(s, *data, item, RosterSource::StaffList);
        ASSERT_EQ(s.gtStaff.size(), 30);
        EXPECT_EQ(s.gtStaff[27].Names[0], u("残る"));
        const StaffMember &m = s.gtStaff[3];
        // Entry 3 has the number 3 + 7 = 10 in the source, padded here to four digits.
        EXPECT_EQ(m.No, u("0010"));
        EXPECT_EQ(m.Names[3], u("イン"));
        EXPECT_EQ(m.BirthDate, u("生年3"));
        EXPECT_EQ(m.HireDate, u("採用3"));
        EXPECT_EQ(m.QualCodes[9], 209);
        EXPECT_EQ(m.SenninKinds[30], 1);
        EXPECT_EQ(m.SenninTrades[0], 2);
        EXPECT_EQ(m.SenninQuals[7], 3);
        EXPECT_EQ(m.TradeCodes[1], 2);
        EXPECT_EQ(m.CertNo, u("交付3"));
        EXPECT_EQ(m.Sex, u("男"));
        EXPECT_EQ(m.Title, u("部長"));
        EXPECT_EQ(m.School, u("学校"));
        EXPECT_EQ(m.Subject, u("学科"));
        EXPECT_EQ(m.Licences[4], u("免許"));
        EXPECT_EQ(m.LicenceDates[4], u("免許日"));
        EXPECT_EQ(m.Career, u("経歴"));
        EXPECT_EQ(m.Experience[3], u("4"));
        EXPECT_EQ(m.JobType, u("職種"));
        EXPECT_EQ(m.Note, u("備考"));
        EXPECT_EQ(m.Marks[7], u("○"));
        EXPECT_EQ(m.Marks[8], QString()) << "marks 8 to 15 are not taken";
        EXPECT_EQ(m.Office, u("本店"));
        EXPECT_EQ(m.Employment, 2);
        EXPECT_EQ(m.Address, u("住所3"));
        EXPECT_EQ(m.OtherCols[9], u("他"));
    }
    const struct
    {
        // Numbers are padded to four digits, zero becomes an empty text, and a text that is no
        // number, such as "A-1", is taken as it stands.
        const char *no, *expected;
    } numbers[] = {{"7", "0007"}, {"0", ""}, {"123", "0123"}, {"A-1", "A-1"}, {"", ""}};
    for (const auto &c : numbers) {
        data->gtReviewStaff[0].No = u(c.no);
        // A fresh, empty roster for each number, so a case cannot pass on what the one before it
        // wrote.
        ScopedApplicationState scope;
        ImportMeiboItem(scope.state(), *data, 0, RosterSource::StaffList);
        EXPECT_EQ(scope.state().gtStaff[0].No, u(c.expected)) << c.no;
    }
}

TEST(TdtImport, StaffRosterFromTheTechnicalStaffList)
{
    auto data = reviewSet();
    ScopedApplicationState scope;
    ApplicationState &s = scope.state();
    // All items are tried although the technical-staff list holds only some of them; the others
    // must neither fail nor write anything.
    for (int item = 0; item <= 20; ++item)
        ImportMeiboItem(s, *data, item, RosterSource::TechStaffList);
    // Two pages of which the roster takes rows 0-19 each.
    ASSERT_EQ(s.gtStaff.size(), 40);
    EXPECT_EQ(s.gtStaff[19].Names[0], u("技0-19"));
    // The roster index is page * 20 + row, so page 1 starts at 20 and its row 19 ends at 39. Rows
    // 20 to 29 of a page are skipped.
    EXPECT_EQ(s.gtStaff[20].Names[0], u("技1-0"));
    EXPECT_EQ(s.gtStaff[39].BirthDate, u("生1-19"));
    EXPECT_EQ(s.gtStaff[5].QualCodes[4], 104);
    // The list entry has 151 filled codes, of which only the first five are taken; slot 5 would
    // otherwise read 105.
    EXPECT_EQ(s.gtStaff[5].QualCodes[5], 0);
    EXPECT_EQ(s.gtStaff[5].TradeCodes[1], 5);
    EXPECT_EQ(s.gtStaff[39].CertNo, u("証1-19"));
    // What only the staff list has stays empty.
    EXPECT_EQ(s.gtStaff[5].No, QString());
    EXPECT_EQ(s.gtStaff[5].HireDate, QString());

    // Items the technical-staff list does not have leave an empty roster empty.
    ScopedApplicationState empty;
    // An item without a source must return before the roster is sized, or it would leave 40 blank
    // entries behind.
    for (int item : {0, 3, 7, 20})
        ImportMeiboItem(empty.state(), *data, item, RosterSource::TechStaffList);
    EXPECT_TRUE(empty.state().gtStaff.isEmpty());
}

TEST(TdtImport, RunsTheSelectionWithTheScoresBetweenTheGroups)
{
    // A review data file whose base period is six months long: only with the fiscal periods
    // the basic information copies first does the calculation see a whole year's sales.
    auto written = reviewSet();
    setStaff(*written, 3);
    // Starts at year 1 because reviewSet() has already given year 0 its two pages; a single page
    // for the others makes the set complete enough to be written and read back.
    for (int y = 1; y < kTdtReviewYears; ++y) {
        written->gintTechStaffPageCount[y] = 1;
        written->gtTechStaffList[y].resize(1);
    }
    written->glngReviewStringCount = 1;
    written->gtReviewStrings.resize(1);
    FiscalPeriods &fp = written->gtReviewFiscalPeriods;
    fp.StartDate[0] = u("平成18年10月01日");
    fp.EndDate[0] = u("平成19年03月31日");
    fp.StartDate[1] = u("平成17年10月01日");
    fp.EndDate[1] = u("平成18年09月30日");
    written->gtBunsekiApplication[0].CompanyKind = 1;
    // With layout 1 in the base period the completion message is the short one; layout 0 adds the
    // text about the calculation method.
    written->glngZaimuLayoutType[0] = 1;
    written->glngReviewOptions[3] = 1;
    // Every indicator at its best: Y = 1430.
    for (int p = 0; p < 2; ++p) {
        review::HojinZaimu &h = written->gtHojinZaimu[std::size_t(p)];
        // The six-month base period gets half of what the full year before it gets, 50000 against
        // 100000 in PL[0], so both periods run at the same yearly rate.
        const int share = p == 0 ? 1 : 2;
        h.PL[0] = vb::Decimal(qint64(50000 * share));
        h.PL[38] = h.PL[51] = h.PL[67] = vb::Decimal(qint64(25000 * share));
        h.BS[112] = vb::Decimal(100000);
        h.BS[51] = vb::Decimal(1000);
    }
    written->gtHojinZaimu[0].BS[71] = vb::Decimal(100000);
    // This amount comes back unchanged as the own capital in Equity[0]; it differs from the 100000
    // used around it so that the two cannot be confused.
    written->gtHojinZaimu[0].BS[111] = vb::Decimal(90000);

    const QString folder = testsupport::freshFolder(QStringLiteral("tdtscores"));
    const QString file = folder + QStringLiteral("/review.tdt");
    ASSERT_TRUE(testsupport::writeFile(file, writeReviewBytes(*written, 1)));
    // Score tables of zeros but for W: the sum of the points (here the agreement's 3) + 2000.
    scores::ScoreTables tables;
    for (int j = 0; j < 104; ++j)
        tables.gtWTable[std::size_t(j)] = {0, j, qint16(2000 + j)};
    ASSERT_TRUE(testsupport::writeFile(folder + QStringLiteral("/Sinhyo2006.dat"),
                                       *scores::writeScoreTables(tables, scores::ScoreMethod::Method2006)));
    scores::setScoreTablesFolder(folder);
    // The method setting is global, so it is kept here and put back after the last run that
    // depends on it.
    const qint32 calcWay = glngReviewCalcWay;
    glngReviewCalcWay = 1;

    // Has to exist before the read, because ReadReviewFile replaces the program's global data set
    // when it succeeds.
    ScopedTdtData dataScope;
    ASSERT_TRUE(ReadReviewFile(file, 1));
    ScopedApplicationState scope;
    ApplicationState &s = scope.state();
    // -1 marks an item as chosen and 0 as not chosen. Item 0 of the basic information is needed
    // here for its fiscal periods, and item 11 of the joint venture is the one that uses the
    // scores.
    ImportSelection selection;
    selection.Kihondat[0] = -1;
    selection.Kihondat[10] = -1;
    selection.Sinseidat[3] = -1;
    selection.JVDtdat[11] = -1;
    selection.Meibodat[0] = selection.Meibodat[1] = selection.Meibodat[7] = -1;
    selection.meibosel = 0;
    const ReviewImportMessages messages = runReviewImport(selection, s, tdtData(), 1);

    // 50000 from the six months of the base period plus six of the twelve months before it, half
    // of 100000, make 100000. If the scores were calculated before the basic information is
    // copied, the periods would still be missing.
    EXPECT_EQ(scoreResults().gvntScoreInput[1], vb::Decimal(100000));
    const JointVentureTotalRow &totals = s.gtJointVenture.Totals[0];
    EXPECT_EQ(totals.Business[0], u("1430"));
    // The sum of 3 picks row 3 of the table, 2000 + 3 = 2003. The offset shows that the value went
    // through the table and is not the plain sum.
    EXPECT_EQ(totals.OtherItems[0], u("2003"));
    EXPECT_EQ(totals.Equity[0], u("90000"));
    EXPECT_TRUE(s.gbDataChanged);
    // From the technical-staff list only the items it has are copied.
    ASSERT_EQ(s.gtStaff.size(), 40);
    EXPECT_EQ(s.gtStaff[0].Names[0], u("技0-0"));
    EXPECT_EQ(s.gtStaff[0].No, QString());
    EXPECT_EQ(s.gtStaff[0].Sex, QString());
    EXPECT_EQ(messages.completion, u("Pellixデータの読込みが完了しました。　"));   // the net-assets layout
    EXPECT_TRUE(messages.tables.isEmpty());
    EXPECT_EQ(reviewImportCompletionMessage(0, 1),
              u("Pellixデータの読込みが完了しました。　\r\n\r\n経審結果については、平成18年5月1日施行の経審計算方法により算出されました。　"
                "\r\n\r\n※経審計算方法はPellixの設定を読み込んでいます。\r\n（変更はPellixで行って下さい）"));

    // Without the score tables the import still runs: Y and the own capital, which need no
    // table, are copied, W (filled by an earlier import) is emptied, and the import has one
    // message on the missing file and where it goes. Nothing is shown during the run.
    msgbox::scriptAnswers({});
    // The tables were found by the first run, so the second one has to look for the file again;
    // keeping the loaded tables would fill W and hide the message.
    QFile::remove(folder + QStringLiteral("/Sinhyo2006.dat"));
    ScopedApplicationState second;
    second.state().gtJointVenture.Totals[0].OtherItems[0] = u("2003");
    const ReviewImportMessages withoutTables = runReviewImport(selection, second.state(), tdtData(), 1);
    EXPECT_EQ(second.state().gtJointVenture.Totals[0].Business[0], u("1430"));
    EXPECT_EQ(second.state().gtJointVenture.Totals[0].OtherItems[0], QString());
    EXPECT_EQ(second.state().gtJointVenture.Totals[0].Equity[0], u("90000"));
    // The message says what the tables are for, that they are not part of the program, what
    // was computed without them and where the review method's file goes.
    EXPECT_EQ(withoutTables.tables,
              u("経審の点数表のファイル「Sinhyo2006.dat」が見つかりません。\n\n"
                "経営状況（Y）以外の点数（X1、X2、Z、W、P）は、経審の計算方法（平成18年5月1日施行）の点数表を使って計算します。"
                "点数表はこのプログラムには含まれていません。公式の点数表から作ったファイルを別に用意して下さい。\n\n"
                "点数表がないため、経営状況（Y）だけを計算しました。共同企業体等調書の「その他の評価項目」（W）は空欄にしてあります。\n\n"
                "用意したファイル「Sinhyo2006.dat」は、次のいずれかのフォルダに置いて下さい（上から順に探します）。\n")
                  + QDir::toNativeSeparators(folder));
    // The 2003 method names its own file and method.
    EXPECT_TRUE(reviewImportTablesMessage(u("x"), 0).contains(u("経審の計算方法（平成15年10月1日施行）")));
    EXPECT_TRUE(reviewImportTablesMessage(u("x"), 0).contains(u("用意したファイル「Sinhyo.dat」")));
    // The missing tables are reported in a text of their own, so the completion message is the
    // same with and without them.
    EXPECT_EQ(withoutTables.completion, messages.completion);
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    // Without the joint-venture scores chosen the missing tables do not matter.
    selection.JVDtdat[11] = 0;
    EXPECT_TRUE(runReviewImport(selection, second.state(), tdtData(), 1).tables.isEmpty());
    msgbox::resetScript();
    scores::setScoreTablesFolder(QString());
    glngReviewCalcWay = calcWay;

    // Nothing chosen: still the completion and the changed flag.
    auto data = reviewSet();
    // No item is set in the default selection, so the changed flag checked below comes from the
    // run itself and not from a copied value.
    ScopedApplicationState third;
    data->glngZaimuLayoutType[0] = 1;
    msgbox::scriptAnswers({});
    EXPECT_EQ(runReviewImport(ImportSelection{}, third.state(), *data, 0).completion, u("Pellixデータの読込みが完了しました。　"));
    msgbox::resetScript();
    EXPECT_TRUE(third.state().gbDataChanged);
    EXPECT_TRUE(reviewImportCompletionMessage(0, 0).contains(u("平成15年10月1日施行")));
}

TEST(TdtImport, SelectionWindowListsItemsAndStoresTheChoice)
{
    // The stored choice is global and the window overwrites it on OK, so it is kept here and
    // restored at the end of the test.
    const ImportSelection saved = gtImportSelection;
    gtImportSelection = ImportSelection{};
    gtImportSelection.Kihondat[2] = -1;
    gtImportSelection.Sinseidat[10] = -1;   // never offered, kept as it is
    gtImportSelection.meibosel = 1;

    {
        // The window starts from a working copy of the stored choice; only OK writes it back. It
        // is never shown: the test clicks the buttons and emits the tree's signal, which runs the
        // handlers directly.
        frmTdtDtSel window;
        EXPECT_EQ(window.windowTitle(), u("Pellixデータの読込"));
        EXPECT_TRUE(window.optMeibo[1]->isChecked());
        ASSERT_EQ(window.ssTrv->topLevelItemCount(), 1);
        QTreeWidgetItem *root = window.ssTrv->topLevelItem(0);
        EXPECT_EQ(root->text(0), u("データ"));
        ASSERT_EQ(root->childCount(), 6);
        EXPECT_EQ(root->child(5)->text(0), u("職員名簿"));
        EXPECT_EQ(window.shownNode(), 1);
        ASSERT_EQ(window.lstV->count(), 18);
        EXPECT_EQ(window.lstV->item(0)->text(), u("決算期日"));
        EXPECT_EQ(window.lstV->item(2)->checkState(), Qt::Checked);
        EXPECT_EQ(window.lstV->item(3)->checkState(), Qt::Unchecked);

        const struct
        {
            // The counts equal the number of items the import functions accept, since a row's
            // position in the list is the item number: 22 for the joint venture, 21 for the
            // roster. Nodes count from 1, the tree's children from 0.
            int node, count;
            const char *first;
        } nodes[] = {{2, 8, "許可番号(経営状況分析申請書)"}, {3, 7, "営業所名称(経営状況分析申請書)"},
                     {4, 22, "①技術職員数(自社データ)"}, {5, 4, "郵便番号(経営状況分析申請書)"},
                     {6, 21, "No.(職員名簿のみ)"}};
        for (const auto &n : nodes) {
            window.Init_Lsv(n.node);
            EXPECT_EQ(window.lstV->count(), n.count) << n.node;
            EXPECT_EQ(window.lstV->item(0)->text(), u(n.first)) << n.node;
        }
        // A node past the sixth gives an empty list. Node 1 is shown again afterwards because the
        // next steps start from it.
        window.Init_Lsv(7);
        EXPECT_EQ(window.lstV->count(), 0);
        window.Init_Lsv(1);

        // Another node shown is no choice; marks are one, also those of a node no longer shown.
        Q_EMIT window.ssTrv->itemClicked(root->child(0), 0);
        EXPECT_FALSE(window.holdsChanges());
        // Select all on the first node, move on: the marks are kept in the working copy.
        window.cmdAllSel->click();
        // Leaving a node stores its check marks before the list is filled again; without that, the
        // 18 marks just set would be lost.
        Q_EMIT window.ssTrv->itemClicked(root->child(5), 0);
        EXPECT_EQ(window.shownNode(), 6);
        EXPECT_EQ(window.workingSelection().Kihondat[17], -1);
        EXPECT_TRUE(window.holdsChanges());
        // Marked by hand and not yet stored when the root is clicked, so it survives only if the
        // list is saved or left alone.
        window.lstV->item(3)->setCheckState(Qt::Checked);
        // The root names no node: the list of the roster is shown again as it was.
        Q_EMIT window.ssTrv->itemClicked(root, 0);
        EXPECT_EQ(window.shownNode(), 6);
        EXPECT_EQ(window.lstV->item(3)->checkState(), Qt::Checked);
        // Cancel stores nothing.
        window.cmdCancel->click();
        EXPECT_EQ(gtImportSelection.Kihondat[17], 0);
        EXPECT_EQ(gtImportSelection.Meibodat[3], 0);
    }
    {
        ScopedApplicationState scope;
        ScopedTdtData data;
        // OK runs the import at once, so the program's data set must be filled before the button
        // is clicked.
        data.data() = *reviewSet();
        msgbox::scriptAnswers({});
        // No score tables anywhere: the joint-venture scores are chosen below.
        scores::setScoreTablesFolder(testsupport::freshFolder(QStringLiteral("selectionnotables")));
        const qint32 calcWay = glngReviewCalcWay;
        glngReviewCalcWay = 1;
        // An old W value that the import has to empty, since no tables are found.
        appState().gtJointVenture.Totals[0].OtherItems[0] = u("999");
        frmTdtDtSel window;
        Q_EMIT window.ssTrv->itemClicked(window.ssTrv->topLevelItem(0)->child(3), 0);
        // Marks all 22 joint-venture items, also those of companies the data set has no result
        // for; the import skips these.
        window.cmdAllSel->click();
        Q_EMIT window.ssTrv->itemClicked(window.ssTrv->topLevelItem(0)->child(4), 0);
        window.cmdAllSel->click();
        // One item taken out after selecting all gives the pattern -1, 0, -1, -1 checked below,
        // which tells marks stored row by row from a single flag for the node.
        window.lstV->item(1)->setCheckState(Qt::Unchecked);
        window.optMeibo[0]->setChecked(true);
        window.cmdOK->click();
        EXPECT_EQ(gtImportSelection.Henkodat, (std::array<qint16, 4>{-1, 0, -1, -1}));
        EXPECT_EQ(gtImportSelection.Kihondat[2], -1);
        EXPECT_EQ(gtImportSelection.Sinseidat[10], -1);
        EXPECT_EQ(gtImportSelection.meibosel, 0);
        EXPECT_EQ(appState().gtChangeNotice.CorpName, u("山田建設（株）"));
        EXPECT_TRUE(appState().gbDataChanged);
        // First, once, the missing score tables file, then the completion; W is left empty.
        ASSERT_EQ(msgbox::shownMessages().size(), 2);
        EXPECT_TRUE(msgbox::shownMessages()[0].prompt.startsWith(
            u("経審の点数表のファイル「Sinhyo2006.dat」が見つかりません。")));
        EXPECT_EQ(msgbox::shownMessages()[0].buttons, msgbox::vbExclamation);
        EXPECT_EQ(msgbox::shownMessages()[0].title, u("Pellixデータの読込"));
        EXPECT_EQ(msgbox::shownMessages()[1].title, u("Pellixデータの読込"));
        EXPECT_TRUE(msgbox::shownMessages()[1].prompt.startsWith(u("Pellixデータの読込みが完了しました。")));
        EXPECT_EQ(msgbox::shownMessages()[1].buttons, msgbox::vbInformation);
        EXPECT_EQ(appState().gtJointVenture.Totals[0].OtherItems[0], QString());
        msgbox::resetScript();
        scores::setScoreTablesFolder(QString());
        glngReviewCalcWay = calcWay;
    }
    gtImportSelection = saved;
}

// The command converts the chosen file into a temporary one, reads that and opens the selection.
// The hooks replace the dialog, the converter and the window, so each way out can be tried without
// the real ones.
TEST(TdtImport, CommandRemovesTheTemporaryFileOnEveryPath)
{
    auto data = reviewSet();
    setStaff(*data, 1);
    for (int y = 1; y < kTdtReviewYears; ++y) {
        data->gintTechStaffPageCount[y] = 1;
        data->gtTechStaffList[y].resize(1);
    }
    data->glngReviewStringCount = 1;
    data->gtReviewStrings.resize(1);
    // Has to be a file the reader accepts; the failing case is made by cutting it, so its three
    // missing bytes are its only defect.
    const QByteArray good = writeReviewBytes(*data, 1);
    ASSERT_FALSE(good.isEmpty());

    const QString folder = testsupport::freshFolder(QStringLiteral("tdtcommand"));
    const QString source = folder + QStringLiteral("/source.tdt");
    // Not review data at all: only the replaced converter would read it, and the comparison at the
    // end shows that the command did not write to it.
    ASSERT_TRUE(testsupport::writeFile(source, QByteArray("untouched")));

    const struct
    {
        const char *what;
        bool converts;
        // Bytes the replaced converter leaves in the temporary file. It writes them even when it
        // reports failure, so there is a file to remove in every case.
        QByteArray written;
        bool selectionShown;
    } cases[] = {
        {"converter refuses after writing", false, good, false},
        {"temporary file unreadable", true, good.chopped(3), false},
        {"imported", true, good, true},
    };
    for (const auto &c : cases) {
        ScopedTdtData scope;
        msgbox::scriptAnswers({});
        QString temporary;
        bool shown = false;
        bool prepared = false;
        TdtImportHooks hooks;
        hooks.chooseFile = [&](QWidget *) { return source; };
        hooks.convert = [&](const QString &from, const QString &to) {
            // The converter must be given the file the user chose and a separate target, whose
            // name is kept for the checks after the command.
            EXPECT_EQ(from, source);
            temporary = to;
            EXPECT_TRUE(to.endsWith(QStringLiteral(".tdt")));
            testsupport::writeFile(to, c.written);
            return c.converts;
        };
        hooks.prepareWindows = [&] { prepared = true; };
        hooks.showSelection = [&](QWidget *) {
            shown = true;
            // The selection runs while the temporary file still exists but after it was read, as
            // the single staff member shows; the file goes only when the command ends.
            EXPECT_TRUE(QFile::exists(temporary));
            EXPECT_EQ(tdtData().gtReviewStaff.size(), 1);
        };
        mnuFileLoadTdt_Click(true, hooks);
        EXPECT_FALSE(temporary.isEmpty()) << c.what;
        EXPECT_FALSE(QFile::exists(temporary)) << c.what;
        EXPECT_EQ(shown, c.selectionShown) << c.what;
        // The windows are prepared only once the data was read, so a failed conversion or read
        // leaves them as they are.
        EXPECT_EQ(prepared, c.selectionShown) << c.what;
        if (c.converts && !c.selectionShown) {
            const QList<msgbox::Shown> messages = msgbox::shownMessages();
            ASSERT_FALSE(messages.isEmpty()) << c.what;
            // The last message is checked because the reader reports its own error first and the
            // command adds this one after it.
            EXPECT_EQ(messages.last().prompt, u("Pellixデータの読込みに失敗しました。 "));
            EXPECT_EQ(messages.last().title, u("ファイル読み込みエラー"));
        }
        msgbox::resetScript();
    }
    EXPECT_EQ(testsupport::readFile(source), QByteArray("untouched"));

    // A cancelled file dialog ends the command before anything is converted.
    bool converted = false;
    TdtImportHooks cancelled;
    cancelled.chooseFile = [](QWidget *) { return QString(); };
    // Sets the flag and returns true in one step; the flag stays false as long as the converter is
    // not called.
    cancelled.convert = [&](const QString &, const QString &) { return converted = true; };
    mnuFileLoadTdt_Click(true, cancelled);
    EXPECT_FALSE(converted);
}

/*
 * Checks the text that boxes print for three data groups: the tax certificate (20), the company
 * record (21) and the cells of the special input sheet (23). A test writes plain records held by
 * app() or the spreadsheet globals, then asks for a box by group and number and compares strings.
 * Records are edited between rounds of expectations, and the next lookup shows the new values. The
 * permit-date pages are different: they are built by a separate call that has to come before the
 * lookup.
 */
#include "bindingfixture.h"

#include <datagroups.h>

using CompanyBinding = BindingTest;

TEST_F(CompanyBinding, TaxCertificate)
{
    // A reference, not a copy: assigning a fresh DocumentInfo through it further down empties the
    // record that the lookup reads.
    DocumentInfo &info = app().gtDocumentInfo;
    info.Date1 = {QStringLiteral("令和"), 2, 4, 7};
    info.Date2 = {QStringLiteral("令和"), 12, 10, 0};
    info.Text1 = QStringLiteral("東京都");
    info.Text2 = QStringLiteral("株式会社テンドラ");
    info.Text3 = QStringLiteral("入札参加資格審査申請のため");
    info.Number1 = 1;
    // The blank third entry keeps its place. The list fills numbers 10 to 13 by index, so the
    // fourth tax stays at 13 and does not move up to 12.
    info.Texts = {QStringLiteral("法人税"), QStringLiteral("消費税"), QString(), QStringLiteral("地方消費税")};
    info.Number2 = 0;
    info.Text4 = QStringLiteral("麹町税務署長");
    expectTexts({
        {20, 0, "2"}, {20, 1, "4"}, {20, 2, "7"}, {20, 3, "02"}, {20, 4, "04"}, {20, 5, "07"},
        {20, 6, "東京都"}, {20, 7, "株式会社テンドラ"}, {20, 8, "入札参加資格審査申請のため"}, {20, 9, "1"},
        {20, 10, "法人税"}, {20, 12, ""}, {20, 13, "地方消費税"}, {20, 14, ""},
        {20, 15, "12"}, {20, 16, "10"}, {20, 17, ""}, {20, 18, "12"}, {20, 19, "10"}, {20, 20, ""},
        {20, 21, "麹町税務署長"},
    });
    // What the clerk completes by hand prints nothing, not 0 or 00.
    info = DocumentInfo{};
    expectTexts({{20, 0, ""}, {20, 3, ""}, {20, 5, ""}, {20, 9, ""}, {20, 14, ""}, {20, 15, ""}, {20, 18, ""}});
}

TEST_F(CompanyBinding, CompanyInformation)
{
    CompanyInfo &info = app().gtCompanyInfo;
    app().gtFiscalPeriods.PeriodNo[0] = QStringLiteral("45");
    // Each date takes three numbers (year, month, day) from number 1 on, so index 3 starts at 10.
    // Slashed and kanji spellings are read alike and lose leading zeros, R02/04/01 giving 2, 4, 1;
    // an empty entry leaves its numbers blank.
    info.Dates = {QStringLiteral("R02/04/01"), QStringLiteral("令和3年3月31日"), QString(), QStringLiteral("H31/4/30"),
                  QString(), QStringLiteral("日付なし")};
    info.Addressee = QStringLiteral("関東地方整備局長");
    info.HeadName = QStringLiteral("局長名");
    info.Address = {QStringLiteral("東京都"), QStringLiteral("千代田区"), QStringLiteral("一丁目")};
    info.Kana = {QStringLiteral("テンドラ"), QStringLiteral("13101")};
    info.Names = {QStringLiteral("株式会社テンドラ"), QStringLiteral("丸の内")};
    info.LicenceNo = {QStringLiteral("13"), QStringLiteral("2")};
    info.LicenceNumber = QStringLiteral("12345");
    info.LicenceDate = QStringLiteral("平成15年4月1日");
    info.RepTitle = {QStringLiteral("代表取締役"), QStringLiteral("取締役")};
    info.RepName = {QStringLiteral("山田 太郎"), QString()};
    info.RepKana = {QStringLiteral("ヤマダ タロウ"), QString()};
    info.ClerkDept = QStringLiteral("総務部");
    info.ClerkKana = QStringLiteral("スズキ");
    info.ClerkName = QStringLiteral("鈴木");
    info.Email = QStringLiteral("info@example.jp");
    info.Phone = {QStringLiteral("03"), QStringLiteral("1111"), QStringLiteral("2222")};
    info.Fax = {QString(), QStringLiteral("3333"), QStringLiteral("4444")};
    info.Others = {QStringLiteral("他1"), QString(), QStringLiteral("他3")};
    app().gtCompanyExtra.Texts[0] = QStringLiteral("他4");
    app().gtCompanyExtra.Texts[6] = QStringLiteral("他10");
    RegisteredAddress &registered = app().gtRegisteredAddress;
    // Half a postcode still prints its separator at number 49, whereas info.Zip, empty in both
    // halves at this point, prints nothing at 15.
    registered.Zip = {QStringLiteral("530"), QString()};
    registered.Address = {QStringLiteral("大阪府"), QStringLiteral("大阪市北区"), QStringLiteral("梅田")};
    registered.Kana1 = QStringLiteral("トウキョウト");
    registered.Kana2 = QStringLiteral("チヨダク");
    app().gtLicensedTrades.Kinds[0] = 1;
    app().gtLicensedTrades.Kinds[12] = 2;
    app().gtLicensedTrades.Kinds[28] = 1;  // beyond the 28 trades

    expectTexts({
        {21, 0, "45"}, {21, 1, "2"}, {21, 2, "4"}, {21, 3, "1"}, {21, 4, "3"}, {21, 5, "3"}, {21, 6, "31"},
        {21, 7, ""}, {21, 8, ""}, {21, 10, "31"}, {21, 11, "4"}, {21, 12, "30"},
        {21, 13, "関東地方整備局長"}, {21, 14, "局長名"}, {21, 15, ""}, {21, 16, ""},
        {21, 18, "東京都"}, {21, 19, "千代田区"}, {21, 20, "東京都千代田区"}, {21, 21, "テンドラ"},
        {21, 22, "株式会社テンドラ"}, {21, 23, "13"}, {21, 24, "東京都"}, {21, 25, "02"}, {21, 26, "12345"},
        {21, 27, "15"}, {21, 28, "4"}, {21, 29, "1"},
        {21, 30, "代表取締役"}, {21, 31, "山田 太郎"}, {21, 32, "総務部"}, {21, 33, "スズキ"}, {21, 34, "鈴木"},
        {21, 35, "info@example.jp"}, {21, 36, "03-1111-2222"}, {21, 38, "1111-2222"}, {21, 41, "3333-4444"},
        {21, 42, ""}, {21, 45, "4444"},
        {21, 46, "他1"}, {21, 47, ""}, {21, 48, "他3"},
        {21, 49, "530 - "}, {21, 50, "530"}, {21, 51, ""}, {21, 52, "大阪府"}, {21, 53, "大阪市北区"},
        {21, 54, "大阪府大阪市北区"}, {21, 55, "梅田"}, {21, 56, "一丁目"}, {21, 57, "13101"}, {21, 58, "丸の内"},
        {21, 59, "ヤマダ タロウ"}, {21, 60, "他4"}, {21, 66, "他10"}, {21, 67, "トウキョウト"},
        {21, 68, "チヨダク"}, {21, 69, "土,舗"},
    });
    // The closing false stands for the other kind of caller, for which the parts of the licence
    // date are padded to two digits: month 4 becomes 04.
    expectTexts({{21, 27, "15"}, {21, 28, "04"}, {21, 29, "01"}}, false);

    info.Zip = {QStringLiteral("100"), QStringLiteral("0005")};
    info.LicenceDate = QStringLiteral("R02/10/15");
    expectTexts({{21, 15, "100 - 0005"}, {21, 27, "2"}, {21, 28, "10"}});
    expectTexts({{21, 27, "02"}, {21, 29, "15"}}, false);
    info.LicenceDate.clear();
    expectTexts({{21, 27, ""}});
    expectTexts({{21, 27, ""}}, false);

    // The licensing authority by its code.
    const struct {
        // The code goes into LicenceNo[0]; number 24 prints the authority and 23 the code text.
        // The authority is found by value, so 1 is padded to 01 and gives 北海道, as 55 does too,
        // while 00 and 48 name none. Text that is not a number, such as ab, passes through to 23
        // unchanged.
        const char *code, *authority, *codeText;
    } kAuthorities[] = {{"13", "東京都", "13"}, {"00", "", "00"}, {"55", "北海道", "55"}, {"1", "北海道", "01"},
                        {"47", "沖縄県", "47"}, {"48", "", "48"}, {"", "", ""}, {"ab", "", "ab"}};
    for (const auto &c : kAuthorities) {
        info.LicenceNo[0] = QString::fromUtf8(c.code);
        EXPECT_EQ(box(21, 24), QString::fromUtf8(c.authority)) << c.code;
        EXPECT_EQ(box(21, 23), QString::fromUtf8(c.codeText)) << c.code;
    }
}

// A permit page holds two dates, so the three distinct dates here need two pages. The row picks
// the slot within a page: H20 is row 1 and R01 row 2 of page 1, and R03 is row 1 of page 2.
TEST_F(CompanyBinding, PermitDatePagesOfTheFukuokaSheet)
{
    CompanyInfo &info = app().gtCompanyInfo;
    info.LicenceNo = {QStringLiteral("40"), QStringLiteral("3")};
    info.LicenceNumber = QStringLiteral("777");
    LicensedTrades &trades = app().gtLicensedTrades;
    trades.Kinds[0] = 1;
    trades.Dates[0] = QStringLiteral("H20/04/01");
    trades.Kinds[1] = 2;
    trades.Dates[1] = QStringLiteral("R01/05/01");
    trades.Kinds[7] = 1;
    trades.Dates[7] = QStringLiteral("R03/06/15");
    trades.Kinds[8] = 2;
    trades.Dates[8] = QStringLiteral("R03/06/15");
    // The boxes read pages derived from the trades, so this has to run after the last change to
    // Kinds or Dates and before the first lookup.
    BuildPermitDatePages();

    const auto text = [](int number, int row, int page) { return box(21, number, row, 0, page, false, 13); };
    EXPECT_EQ(text(70, 1, 1), QStringLiteral("平成"));
    EXPECT_EQ(text(71, 1, 1), QStringLiteral("20"));
    EXPECT_EQ(text(74, 1, 1), QStringLiteral("(土)"));
    EXPECT_EQ(text(70, 2, 1), QStringLiteral("令和"));
    EXPECT_EQ(text(71, 2, 1), QStringLiteral("1"));
    EXPECT_EQ(text(72, 2, 1), QStringLiteral("5"));
    EXPECT_EQ(text(73, 2, 1), QStringLiteral("1"));
    EXPECT_EQ(text(74, 2, 1), QString());
    EXPECT_EQ(text(75, 2, 1), QStringLiteral("(建)"));
    // Page 2: the third date and its trades on row 1, nothing on row 2.
    EXPECT_EQ(text(70, 1, 2), QStringLiteral("令和"));
    EXPECT_EQ(text(71, 1, 2), QStringLiteral("3"));
    EXPECT_EQ(text(74, 1, 2), QStringLiteral("(電)"));
    EXPECT_EQ(text(75, 1, 2), QStringLiteral("(管)"));
    // An unused slot blanks the licence numbers 24 to 26 along with the date, so no licence prints
    // without a date beside it.
    for (const int number : {70, 71, 72, 73, 74, 75, 24, 25, 26})
        EXPECT_EQ(text(number, 2, 2), QString()) << number;
    EXPECT_EQ(text(24, 1, 2), QStringLiteral("福岡県"));
    EXPECT_EQ(text(25, 1, 2), QStringLiteral("03"));
    EXPECT_EQ(text(26, 1, 2), QStringLiteral("777"));
    for (const int number : {70, 74, 24})
        EXPECT_EQ(text(number, 1, 3), QString()) << number;  // no third page
    // Other sheets print the licence whatever the permit pages hold.
    EXPECT_EQ(box(21, 24, 2, 0, 2), QStringLiteral("福岡県"));
}

TEST_F(CompanyBinding, SpecialInputSheetCells)
{
    gtSpreadOptions() = SpreadOptions{50, 30, 0};
    ResetSpreadCells();
    SpreadCellMatrix &cells = gstrSpreadCells();
    cells.setText(0, 0, QStringLiteral("左上"));
    cells.setText(0, 20, QStringLiteral("A21"));
    cells.setText(0, 40, QStringLiteral("A41"));
    cells.setText(26, 2, QStringLiteral("AA3"));
    cells.setText(2, 4, QStringLiteral("C5"));
    cells.setText(2, 14, QStringLiteral("C15"));
    cells.setText(29, 49, QStringLiteral("AD50"));

    const struct {
        // A reference is column letters in either case, a row counted from 1, and optionally P
        // with the rows to move down per page. A1P20 on page 3 reads row 1 + 2 * 20 = 41, and on
        // page 4 row 61, past the 50 rows. Without P the same cell prints on later pages. Row 0, a
        // missing part or a row too large for a 32-bit integer yields empty text.
        const char *reference;
        int page;
        const char *expected;
    } kCases[] = {
        {"A1", 1, "左上"},   {"A1", 3, "左上"},    {"A1P20", 1, "左上"}, {"A1P20", 2, "A21"}, {"A1P20", 3, "A41"},
        {"AA3", 1, "AA3"},   {"aa3", 1, "AA3"},    {"c5p10", 2, "C15"},  {"C5p10", 1, "C5"},  {"AD50", 1, "AD50"},
        {"AE1", 1, ""},      {"A51", 1, ""},       {"A1P20", 4, ""},     {"IW1", 1, ""},      {"", 1, ""},
        {"A", 1, ""},        {"1A", 1, ""},        {"A0", 1, ""},        {"A1Px", 2, ""},     {"AP5", 1, ""},
        {"A-1", 1, ""},      {"A1P", 1, ""},       {"A99999999999", 1, ""},
    };
    for (const auto &c : kCases) {
        const QString text = mdlGetData::GetPrintData(1, 2, 23, 0, QString::fromUtf8(c.reference), 1, 0, false,
                                                      c.page, 11);
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.reference << " page " << c.page;
    }
    // A matrix smaller than the size record (a resize that failed) prints nothing past its end.
    cells.resize(1, 50);
    // C is column index 2, inside the 30 recorded columns but outside the single column left in
    // the matrix, so the bounds have to come from the matrix itself.
    EXPECT_EQ(GetSpreadCellText(1, QStringLiteral("C5")), QString());
}

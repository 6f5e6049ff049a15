/*
 * Checks the conversions that carry records of older file formats up to the current ones and back
 * down. The first tests pin the byte layout of the old records; the others fill an old record,
 * pass it step by step through the intermediate formats and compare the fields at the end. Many
 * targets are seeded with values beforehand, which shows whether a conversion overwrites, clears
 * or leaves a field that the older form lacks. Date tests pass a fixed day, since missing eras and
 * years are filled in from it.
 */
#include <applicationstate.h>
#include <oldconversions.h>
#include <oldrecords.h>
#include <staffconversion.h>

#include <binio.h>
#include <date.h>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Fixed so that results do not depend on the day of the run: a missing era becomes R and a missing
// year 08.
const vb::Date kToday = vb::DateSerial(2026, 12, 14);  // 令和8年

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// A changed member type or array length shifts everything after it in an old file, and the size
// shows this at once. DateTexts, for example, holds four texts and so takes 8 bytes when empty.
TEST(OldLayouts, EmptyRecordsTakeTheirHandCountedBytes)
{
    // 2 bytes per empty text plus the plain bytes, counted from the record tables by hand.
    const struct { const char *name; qsizetype actual, expected; } kSizes[] = {
        {"DateTexts", binio::write(DateTexts{}).size(), 4 * 2},
        {"ApplicationForm98", binio::write(ApplicationForm98{}).size(), 246 * 2 + 1454},
        {"ApplicationForm2000", binio::write(ApplicationForm2000{}).size(), 258 * 2 + 1490},
        {"ApplicationForm2002", binio::write(ApplicationForm2002{}).size(), 322 * 2 + 1518},
        {"QualifiedStaffCounts98", binio::write(QualifiedStaffCounts98{}).size(), 105 * 8 + 43 * 4},
        {"QualifiedStaffCounts2002", binio::write(QualifiedStaffCounts2002{}).size(), 118 * 8 + 43 * 4},
        {"OfficeList98", binio::write(OfficeList98{}).size(), 2 + 22 * 2},
        {"JointVenture98", binio::write(JointVenture98{}).size(), 58 * 22 * 2 + 2 * 30 * 2 + 8 + 8 * 2},
        {"TradeResults98", binio::write(TradeResults98{}).size(), 324 * 2 + 444},
        {"ChangeNotice98", binio::write(ChangeNotice98{}).size(), 110 * 2},
        {"StaffMember98", binio::write(StaffMember98{}).size(), 54 * 2 + 36},
        {"StaffMember2000", binio::write(StaffMember2000{}).size(), 40 * 2 + 36},
        {"StaffMember2002", binio::write(StaffMember2002{}).size(), 49 * 2 + 50},
        {"StaffMember2007", binio::write(StaffMember2007{}).size(), 49 * 2 + 128},
        {"CompanyInfo2000", binio::write(CompanyInfo2000{}).size(), 27 * 2},
        {"CompanyInfo2002", binio::write(CompanyInfo2002{}).size(), 48 * 2 + 2},
    };
    for (const auto &c : kSizes)
        EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(OldLayouts, StaffEntryOf2000KeepsItsMemberOrder)
{
    // No, surname, given name, two readings, birth and hire date, then the 16-bit codes.
    StaffMember2000 member;
    // The values are chosen to be visible in the bytes. A text is its 16-bit length and then its
    // characters, so "7" gives 01 00 37, and the half-width kana takes the single byte b1. 258 is
    // 0x0102 and appears as 02 01, which shows the byte order.
    member.No = u("7");
    member.Kana[1] = u("ｱ");
    member.QualCodes[0] = 258;
    member.Flags[5] = true;
    member.OtherCols[10] = u("x");
    const QByteArray bytes = binio::write(member);
    // 3 + 2 + 2 + 2 + 3 + 2 + 2 bytes of text come before the first code, which fills the last two
    // of the 18.
    EXPECT_EQ(bytes.left(18), QByteArray::fromHex("010037 0000 0000 0000 0100b1 0000 0000 0201"));
    // Five false flags of two bytes each, the true one as ffff, ten empty texts of two bytes, then
    // the eleventh text "x": 10 + 2 + 20 + 3 = 35 bytes.
    EXPECT_EQ(bytes.right(35), QByteArray::fromHex("0000 0000 0000 0000 0000 ffff") + QByteArray(20, '\0')
                                   + QByteArray::fromHex("010078"));
}

// The result is three parts joined by hyphens, and a missing part still leaves its hyphen, so text
// without a usable number becomes "--". Code that splits the result can therefore count on three
// parts.
TEST(PhoneText, NormalizesTheOldForms)
{
    const struct { const char *input, *expected; } kCases[] = {
        {"03-1234-5678", "03-1234-5678"},
        {"03-1234", "03-1234-"},                 // one hyphen: two parts, no number
        {"03(1234)-5678", "03(1234)-5678-"},     // a hyphen wins over parentheses
        {"0312345678", "0312-34-5678"},          // digits only: 4, 2 and the rest
        {"03(1234)5678", "03-1234-5678"},
        {"(03)1234", "-03-1234"},
        {"03(1234", "03-1234-"},                 // no closing parenthesis
        {"tel abc", "--"},
        {"", "--"},
        {"03－1234－5678", "03-1234-5678"},      // full-width hyphens match as text
        {"03-12-34-56", "03-12-34-56"},          // at most three parts, the last keeps the rest
    };
    for (const auto &c : kCases)
        EXPECT_EQ(NormalizePhoneText(u(c.input)), u(c.expected)) << c.input;
}

// Takes one form through all three steps, 98 to 2000 to 2002 to current. Dates and phone numbers
// start as plain texts and end as structured values, so the inputs include incomplete and
// malformed ones.
TEST(ApplicationConversion, FormatOneFormReachesTheCurrentForm)
{
    ApplicationForm98 old;
    old.Kind = {false, true, false};
    old.CoopDate = {u("平成"), u("10"), u(""), u("")};      // year 10, month 0
    // The middle part has no place in the current form: "x" is dropped and "123456" moves from
    // index 2 to index 1.
    old.LicenceNo = {u("13"), u("x"), u("123456")};
    old.ApplyDate = {u("平成"), u("12年"), u("4"), u("")};  // whole numbers only
    old.ClerkPhone = u("03-1234-5678");
    old.HeadPhone = u("0312345678");
    old.HeadFax = u("03(1234)5678");
    old.Phone27 = u("099-1");
    old.OtherValues = {u("a"), u("b"), u("c")};
    old.BasePeriods[3] = {u("H"), u("18"), u("3"), u("31")};
    old.Wishes(28, 22) = -1;
    old.Kept40[5] = 9;
    old.Ratios[5] = u("12");

    ApplicationForm2000 form2000;
    ConvertApplication98To2000(old, form2000);
    // Phone27 of the older form lands in Phone28 here, already split, and "099-1" leaves the third
    // part empty. Kept40 likewise continues as Kept45, so these fields must be matched by this
    // mapping and not by their numbers.
    EXPECT_EQ(form2000.Phone28, (PhoneNumber{u("099"), u("1"), u("")}));
    EXPECT_EQ(form2000.Kept45[5], 9);

    ApplicationForm2002 form2002;
    ConvertApplication2000To2002(form2000, form2002);
    ApplicationForm current;
    current.CardNo = u("keep");
    ConvertApplication2002ToCurrent(form2002, current);

    EXPECT_EQ(current.Kind, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(current.CoopDate, (EraDate{u("平成"), 10, 0, 0}));
    EXPECT_EQ(current.LicenceNo[0], u("13"));
    EXPECT_EQ(current.LicenceNo[1], u("123456"));
    // "12年" is not a whole number, so the year becomes 0, while the month 4 beside it is still
    // taken. One bad part does not spoil the others.
    EXPECT_EQ(current.ApplyDate, (EraDate{u("平成"), 0, 4, 0}));
    EXPECT_EQ(current.ClerkPhone, (PhoneNumber{u("03"), u("1234"), u("5678")}));
    EXPECT_EQ(current.HeadPhone, (PhoneNumber{u("0312"), u("34"), u("5678")}));
    EXPECT_EQ(current.HeadFax, (PhoneNumber{u("03"), u("1234"), u("5678")}));
    EXPECT_EQ(current.OtherValues[2], u("c"));
    EXPECT_EQ(current.BasePeriods[3], (EraDate{u("H"), 18, 3, 31}));
    EXPECT_EQ(current.Wishes(28, 22), -1);
    EXPECT_EQ(current.Ratios[5], u("12"));
    EXPECT_EQ(current.CardNo, u("keep"));  // not in the older forms: untouched
}

// Uses a fresh record at each stage, so a value found at the end must have travelled through the
// 2000 form. The licence number moves from index 1 to index 2 on the way down and back again on
// the way up; the third text "kept" is not carried.
TEST(ApplicationConversion, DownAndUpKeepsWhatTheOlderFormsCarry)
{
    ApplicationForm current;
    current.LicenceNo = {u("00"), u("654321"), u("kept")};
    current.Email = u("a@b.jp");
    current.OtherNames[10] = u("その他11");
    current.BureauCounts[0] = 4;
    ApplicationForm2002 form2002;
    ConvertApplicationCurrentTo2002(current, form2002);
    EXPECT_EQ(form2002.Common.LicenceNo, (std::array<QString, 3>{u("00"), u(""), u("654321")}));
    ApplicationForm2000 form2000;
    ConvertApplication2002To2000(form2002, form2000);
    ApplicationForm2002 up;
    ConvertApplication2000To2002(form2000, up);
    ApplicationForm back;
    ConvertApplication2002ToCurrent(up, back);
    EXPECT_EQ(back.LicenceNo[1], u("654321"));
    EXPECT_EQ(back.Email, u("a@b.jp"));
    EXPECT_EQ(back.OtherNames[10], u("その他11"));
    // The count of 4 is lost on the way through the older forms and comes back as the default 0.
    EXPECT_EQ(back.BureauCounts[0], 0);
}

// The older forms hold the first two rows of group D in the opposite order from the current one.
// Since only the upward path exchanges them, going down and up again does not restore the original
// order.
TEST(StaffCountConversion, GroupDRowsSwapOnTheWayUpOnly)
{
    QualifiedStaffCounts98 old;
    for (int i = 0; i < 14; ++i)
        old.GroupD[i] = {u("D%1").arg(i), float(i) + 0.5f, true};
    old.GroupC[2].Name = u("C2");
    old.TotalsH[1] = 7;
    QualifiedStaffCounts2002 counts2002;
    ConvertStaffCounts98To2002(old, counts2002);
    QualifiedStaffCounts current;
    // Seeded to show that the conversion leaves this row alone, while row 2 of the same group
    // takes "C2" from the old record.
    current.GroupC[3].Name = u("kept");
    ConvertStaffCounts2002ToCurrent(counts2002, current);
    EXPECT_EQ(current.GroupD[0].Name, u("D1"));
    EXPECT_EQ(current.GroupD[1].Name, u("D0"));
    EXPECT_EQ(current.GroupD[13].Name, u("D13"));
    EXPECT_EQ(current.GroupC[2].Name, u("C2"));
    EXPECT_EQ(current.GroupC[3].Name, u("kept"));
    EXPECT_EQ(current.TotalsH[1], 7.0f);
    EXPECT_TRUE(current.GroupI[0].Name.isEmpty());

    // Down without the swap, then up with it: rows 0 and 1 are exchanged once.
    QualifiedStaffCounts2002 down;
    ConvertStaffCountsCurrentTo2002(current, down);
    EXPECT_EQ(down.Common.GroupD[0].Name, u("D1"));
    QualifiedStaffCounts98 down98;
    ConvertStaffCounts2002To98(down, down98);
    // 0.5 + 1.5 + ... + 13.5, rounded half to even after each addition.
    double expected = 0;
    // The running total goes 0, 2, 4, 8, 12, 18 and so on up to 98. Rounding halves upwards
    // instead would give 1, 3, 6, 10 and end at 105, so the rounding rule really matters here. The
    // first two rows give 2 in either order, so their exchange does not affect the total.
    for (int i = 0; i < 14; ++i)
        expected = std::nearbyint(expected + i + 0.5);
    EXPECT_EQ(down98.TotalD, float(expected));
}

// The current record has three address lines and the 2000 one has two, so the old lines fill the
// second and third and the first stays empty. The clerk's phone and fax become the company's own.
TEST(CompanyConversion, TwoAddressLinesBecomeLinesTwoAndThree)
{
    CompanyInfo2000 old;
    old.PeriodNo = u("12");
    old.Dates = {u("H17/04/01"), u("H18/03/31"), u("H18/05/01"), u("H18/06/30")};
    old.Names = {u("㈱テスト"), u("ignored")};
    old.Kana = {u("テスト"), u("ignored")};
    old.Address = {u("千代田区"), u("丸の内1-1")};
    old.ClerkPhone = {u("03"), u("1111"), u("2222")};
    old.ClerkFax = {u("03"), u("1111"), u("3333")};
    CompanyInfo2002 company2002;
    ConvertKihon2000To2002(old, company2002);
    CompanyInfo current;
    // The second entries of Names and Kana hold other things in the current record. The old second
    // entries, "ignored", must not replace them.
    current.Names[1] = u("main office");
    current.Kana[1] = u("13101");
    ConvertKihon2002To2004(company2002, current);
    EXPECT_EQ(current.Address, (std::array<QString, 3>{u(""), u("千代田区"), u("丸の内1-1")}));
    // The third date of the old record moves to index 5, so the dates cannot be copied index by
    // index.
    EXPECT_EQ(current.Dates[5], u("H18/05/01"));
    EXPECT_EQ(current.Phone, old.ClerkPhone);
    EXPECT_EQ(current.Fax, old.ClerkFax);
    EXPECT_EQ(current.Names, (std::array<QString, 2>{u("㈱テスト"), u("main office")}));
    EXPECT_EQ(current.Kana[1], u("13101"));

    FiscalPeriods periods;
    // Four seeds show three outcomes: the first entry is replaced from the company record, the
    // next two are cleared and the fourth is left alone.
    periods.PeriodNo = {u("a"), u("b"), u("c"), u("d")};
    PeriodsFromKihon(current, periods);
    EXPECT_EQ(periods.PeriodNo[0], u("12"));
    EXPECT_EQ(periods.StartDate[0], u("H17/04/01"));
    EXPECT_EQ(periods.EndDate[0], u("H18/03/31"));
    EXPECT_EQ(periods.ProfitDate[0], u("H18/06/30"));
    EXPECT_TRUE(periods.PeriodNo[1].isEmpty() && periods.PeriodNo[2].isEmpty());
    EXPECT_EQ(periods.PeriodNo[3], u("d"));

    // Back to format 4: one line of the first two, one of the third.
    current.Address = {u("東京都"), u("千代田区"), u("丸の内1-1")};
    CompanyInfo2002 down;
    ConvertKihon2004To2002(current, down);
    CompanyInfo2000 down2000;
    ConvertKihon2002To2000(down, down2000);
    EXPECT_EQ(down2000.Address, (std::array<QString, 2>{u("東京都千代田区"), u("丸の内1-1")}));
}

// Texts with four parts are read as era, year, month and day, and gaps are filled from the given
// day, except that a missing month empties the whole text. Three parts that form no date stay as
// they are, while fewer than three are cleared. 2019/5/1 becomes R01 because that is the first day
// of the era.
TEST(ChangeDates, NormalizesTheTextsOfTheOlderVersions)
{
    const struct { const char *input, *expected; } kCases[] = {
        {"", ""},
        {"平成10年4月1日", "H10/04/01"},
        {"H10/4/1", "H10/04/01"},
        {"2019/5/1", "R01/05/01"},
        {"///", ""},
        {"H/10//1", ""},           // four parts, no month
        {"/10/4/1", "R10/04/01"},  // no era: today's
        {"H//4/1", "H08/04/01"},   // no year: today's era year
        {"H/10/4/", "H10/04/01"},  // no day: 1
        {"a/b/c", "a/b/c"},        // three parts stay
        {"ab", ""},
        {"a/b", ""},
    };
    ChangeNotice notice;
    for (const auto &c : kCases) {
        // The same row is used for all cases, since the conversion rewrites the text in place.
        notice.Rows[0].Date = u(c.input);
        NormalizeChangeRowDates(notice, kToday);
        EXPECT_EQ(notice.Rows[0].Date, u(c.expected)) << c.input;
    }
}

// Here the date comes as four separate texts, and the gaps are treated differently from the
// slashed texts above: with era and year alone, month and day both become 1, where "H/10//1" would
// be emptied. Four empty texts give an empty date, not today's.
TEST(ChangeDates, FormatOneRowsBuildTheirDate)
{
    const struct { DateTexts date; const char *expected; } kCases[] = {
        {{}, ""},
        {{u("平成"), u("10"), u(""), u("")}, "H10/01/01"},
        {{u(""), u(""), u("5"), u("3")}, "R08/05/03"},
        {{u("H"), u("20"), u("3"), u("31")}, "H20/03/31"},
        {{u("H"), u("20"), u("2"), u("30")}, "H20/2/30"},  // no date: left as built
    };
    for (const auto &c : kCases) {
        ChangeNotice98 old;
        old.Rows[4].Date = c.date;
        old.NoticeDate = {u("平成"), u("15"), u("10"), u("1")};
        old.Addressee = u("殿");
        ChangeNotice current;
        // Seeded because the old notice has no such names; the conversion must leave them in
        // place.
        current.OtherNames = {u("その他1"), u("その他2")};
        ConvertChangeNotice98(old, current, kToday);
        EXPECT_EQ(current.Rows[4].Date, u(c.expected)) << c.expected;
        EXPECT_EQ(current.NoticeDate, (EraDate{u("平成"), 15, 10, 1}));
        EXPECT_EQ(current.Addressee, u("殿"));
        EXPECT_EQ(current.OtherNames[1], u("その他2"));
    }
}

// The old columns have neutral names, so the assertions document where each one belongs in the
// current record. Values are placed at different indexes to catch columns that are swapped or
// shifted.
TEST(JointVentureConversion, OldColumnsMapByPlace)
{
    JointVenture98 old;
    old.Rows(1, 5).Col1[3] = u("1級");
    old.Rows(1, 5).Col2[0] = u("2級");
    old.Rows(1, 5).Col3[5] = u("他");
    old.Rows(1, 5).Text = u("計");
    old.Rows(1, 5).Text2 = u("dropped");
    old.Rows(0, 0).Col6 = {u("1"), u("x")};
    old.ExtraRows[1].Col1[0] = u("extra");
    // Eight old entries meet six current ones: "0" to "5" are kept in Equity. Profit is not filled
    // from "6" and "7", as its seeded value shows.
    old.Totals[1].Col1 = {u("0"), u("1"), u("2"), u("3"), u("4"), u("5"), u("6"), u("7")};
    old.Totals[1].Col3[2] = u("b");
    old.Totals[1].Col4[4] = u("o");
    old.Totals[1].Col5 = {u("p"), u("q")};
    old.Reserved = 1234.5;
    JointVenture current;
    current.Rows(1, 5).Col4[0] = u("kept");
    current.Totals[1].Profit[0] = u("kept");
    ConvertJointVenture98(old, current);
    const JointVentureTradeRow &row = current.Rows(1, 5);
    EXPECT_EQ(row.Grade1[3], u("1級"));
    EXPECT_EQ(row.Grade2[0], u("2級"));
    EXPECT_EQ(row.OtherStaff[5], u("他"));
    EXPECT_EQ(row.Total, u("計"));
    EXPECT_EQ(row.Col4[0], u("kept"));
    EXPECT_EQ(current.Rows(0, 0).Col6[0], u("1"));
    EXPECT_EQ(current.Rows(0, 0).Col6[1], u("x"));
    EXPECT_EQ(current.ExtraRows[1].Grade1[0], u("extra"));
    EXPECT_EQ(current.Totals[1].Equity, (std::array<QString, 6>{u("0"), u("1"), u("2"), u("3"), u("4"), u("5")}));
    EXPECT_EQ(current.Totals[1].Profit[0], u("kept"));
    EXPECT_EQ(current.Totals[1].Business[2], u("b"));
    EXPECT_EQ(current.Totals[1].OtherItems[4], u("o"));
    EXPECT_EQ(current.Totals[1].Col5[1], u("q"));
    EXPECT_EQ(current.AnnualAverage, 1234.5);

    // Goes down and up again through empty records, so what matches at the end was carried in both
    // directions.
    JointVenture98 down;
    ConvertJointVentureTo98(current, down);
    JointVenture up;
    ConvertJointVenture98(down, up);
    EXPECT_EQ(up.Rows(1, 5).Grade1, row.Grade1);
    EXPECT_EQ(up.Totals[1].Equity, current.Totals[1].Equity);
    EXPECT_EQ(up.AnnualAverage, 1234.5);
}

// The field names on both sides look alike, but not everything is copied. The staff totals 4, 5, 6
// are left out, and ScoreY keeps the 1 set beforehand instead of taking 700, while ScoreW is
// carried as 900.
TEST(TradeResultConversion, CarriesRowsScoresAndTheBaseDate)
{
    TradeResults98 old;
    old.Rows[3].ScoreP = u("812");
    old.WorkTotals = {1, 2, 3};
    old.StaffTotals = {4, 5, 6};
    old.ScoreY = 700;
    old.Equity = 5.5;
    old.EquityPoints = 3;
    old.ScoreW = 900;
    old.BaseDate = {u("平成"), u("19"), u("7"), u("1")};
    old.TotalStaff = 42;
    old.Capital = 1e7;
    TradeResults current;
    current.ScoreY = 1;
    ConvertTradeResults98(old, current);
    EXPECT_EQ(current.Rows[3].ScoreP, u("812"));
    EXPECT_EQ(current.WorkTotals, (std::array<double, 3>{1, 2, 3}));
    EXPECT_EQ(current.StaffTotals, (std::array<qint32, 3>{}));  // not carried
    EXPECT_EQ(current.ScoreY, 1);
    EXPECT_EQ(current.Equity, 5.5);
    EXPECT_EQ(current.EquityPoints, 3);
    EXPECT_EQ(current.ScoreW, 900);
    EXPECT_EQ(current.BaseDate, (EraDate{u("平成"), 19, 7, 1}));
    EXPECT_EQ(current.TotalStaff, 42);
    EXPECT_EQ(current.Capital, 1e7);
}

// Unlike the application form's dates, where "12年" gives 0, this takes the digits at the start, so
// "45年" gives 45 and "2.5" gives 2. A number outside its field's range becomes 0 instead of
// wrapping: the limit is 255 for month and day and 32767 for the year.
TEST(EraDateFromTexts, TakesLeadingNumbers)
{
    const struct { DateTexts texts; EraDate expected; } kCases[] = {
        {{u("平成"), u("10"), u(""), u("")}, {u("平成"), 10, 0, 0}},
        {{u("S"), u("45年"), u("5月"), u("3日")}, {u("S"), 45, 5, 3}},
        {{u(""), u("abc"), u("300"), u("2.5")}, {u(""), 0, 0, 2}},  // 300 does not fit a Byte
        {{u("H"), u("99999"), u("1"), u("1")}, {u("H"), 0, 1, 1}},  // nor 99999 an Integer
    };
    for (const auto &c : kCases)
        EXPECT_EQ(eraDateFromTexts(c.texts), c.expected) << c.texts.Year.toStdString();
}

TEST(StaffConversion, FormatOneEntryReachesTheCurrentRoster)
{
    StaffMember98 old;
    old.No = u("1");
    old.Names = {u("山田"), u("太郎")};
    old.Kana = {u("ﾔﾏﾀﾞ"), u("ﾀﾛｳ")};
    old.BirthDate = {u("昭和"), u("45"), u("5"), u("3")};
    old.LicenceDates[4] = {u("平成"), u("10"), u("4"), u("1")};
    old.QualCodes[9] = 113;
    old.Flags = {true, false, true, false, false, true};
    old.OtherCols = {u("a"), u("b"), u("c"), u("d")};

    QList<StaffMember2000> staff2000;
    // The second entry is empty on purpose. Its birth date is built as "//" in the 2000 form, and
    // the next step must turn that into an empty text.
    ConvertStaff98To2000({old, StaffMember98{}}, staff2000);
    ASSERT_EQ(staff2000.size(), 2);
    EXPECT_EQ(staff2000[0].BirthDate, u("昭和45/5/3"));
    EXPECT_EQ(staff2000[1].BirthDate, u("//"));
    EXPECT_EQ(staff2000[0].OtherCols[3], u("d"));
    EXPECT_TRUE(staff2000[0].OtherCols[4].isEmpty());

    // Starts with five entries to show that the target is replaced by the two converted ones and
    // not appended to.
    QList<StaffMember> current(5);
    ConvertStaff2000ToCurrent(staff2000, current);
    ASSERT_EQ(current.size(), 2);
    const StaffMember &m = current[0];
    // The two readings join the names in one array of four, surname and given name first.
    EXPECT_EQ(m.Names, (std::array<QString, 4>{u("山田"), u("太郎"), u("ﾔﾏﾀﾞ"), u("ﾀﾛｳ")}));
    EXPECT_EQ(m.BirthDate, u("S45/05/03"));
    EXPECT_EQ(m.LicenceDates[4], u("H10/04/01"));
    EXPECT_EQ(m.QualCodes[9], 113);
    const QString o = u("○");
    // The flags do not keep their positions: 0 stays at 0, 2 goes to 4 and 5 goes to 7, with a
    // circle standing for true.
    EXPECT_EQ(m.Marks, (std::array<QString, 16>{o, {}, {}, {}, o, {}, {}, o}));
    EXPECT_EQ(m.OtherCols[3], u("d"));
    EXPECT_TRUE(current[1].BirthDate.isEmpty());
}

// Western dates become era dates and short parts are padded, while text that is no date is
// cleared. The cases touch both sides of the change of era: 30 April 2019 stays in H31, and 1 May
// is R01.
TEST(StaffConversion, DatesOfTheTwoThousandEntry)
{
    const struct { const char *input, *expected; } kCases[] = {
        {"1970/05/03", "S45/05/03"}, {"不明", ""}, {"", ""}, {"2019/05/01", "R01/05/01"}, {"H31/4/30", "H31/04/30"},
    };
    for (const auto &c : kCases) {
        StaffMember2000 old;
        old.HireDate = u(c.input);
        QList<StaffMember> current;
        ConvertStaff2000ToCurrent({old}, current);
        EXPECT_EQ(current[0].HireDate, u(c.expected)) << c.input;
    }
}

TEST(StaffConversion, DownToTheOlderEntries)
{
    StaffMember member;
    member.Marks[0] = u("○");
    member.Marks[1] = u("○");  // dedicated: no flag in 2000
    member.Marks[7] = u("○");
    member.Marks[12] = u("○");
    member.BirthDate = u("昭和45年05月03日");
    // The highest value a signed 16-bit code can hold; the next one, 32768, must make the
    // conversion fail.
    member.QualCodes[0] = 32767;
    member.SenninTrades[30] = 2;
    member.OtherCols[9] = u("経験");

    QList<StaffMember2000> staff2000;
    ASSERT_TRUE(ConvertStaffToStaff2000({member}, staff2000).ok());
    EXPECT_EQ(staff2000[0].Flags, (std::array<bool, 6>{true, false, false, false, false, true}));
    EXPECT_EQ(staff2000[0].BirthDate, u("S45/05/03"));
    EXPECT_EQ(staff2000[0].OtherCols[9], u("経験"));

    member.QualCodes[0] = 32768;
    // The target still holds the result of the successful call, so the check after this one can
    // tell an untouched list from a partly written one.
    EXPECT_FALSE(ConvertStaffToStaff2000({member}, staff2000).ok());
    EXPECT_EQ(staff2000[0].QualCodes[0], 32767);  // unchanged on failure

    QList<StaffMember2007> staff2007;
    ConvertStaffToStaff2007({member}, staff2007);
    EXPECT_EQ(staff2007[0].Marks[7], u("○"));
    EXPECT_EQ(staff2007[0].SenninTrades[30], 2);
    QList<StaffMember2002> staff2002;
    ConvertStaff2007To2002(staff2007, staff2002);
    QList<StaffMember2007> up2007;
    ConvertStaff2002To2007(staff2002, up2007);
    // The 2002 entry has no room for these values, so they return as 0, although the 2007 entry
    // still had the 2.
    EXPECT_EQ(up2007[0].SenninTrades[30], 0);
    QList<StaffMember> back;
    ConvertStaff2007ToCurrent(up2007, back);
    EXPECT_EQ(back[0].Marks[7], u("○"));
    EXPECT_TRUE(back[0].Marks[12].isEmpty());
    // The birth date comes back exactly as typed on this path, whereas the conversion to the 2000
    // entry rewrote it as S45/05/03.
    EXPECT_EQ(back[0].BirthDate, member.BirthDate);
}

TEST(StaffConversion, HasSenninInfo)
{
    StaffMember none;
    // Zero and negative values both count as nothing entered, so a test for non-zero would be
    // wrong here.
    none.SenninQuals = {0, -1, 0, -5, 0, 0, 0, 0};
    EXPECT_FALSE(HasSenninInfo(none));
    StaffMember trade = none;
    trade.SenninTrades[27] = 3;
    EXPECT_TRUE(HasSenninInfo(trade));
    StaffMember kind = none;
    kind.SenninKinds[30] = 1;
    EXPECT_TRUE(HasSenninInfo(kind));
    StaffMember qual = none;
    qual.SenninQuals[7] = 1;
    EXPECT_TRUE(HasSenninInfo(qual));

    ScopedApplicationState scoped;
    scoped.state().gtStaff = {none, qual};
    EXPECT_FALSE(HasSenninInfo(0));
    EXPECT_TRUE(HasSenninInfo(1));
    // The version taking an index looks in the application state's staff list, which has two
    // entries; an index past the end gives false.
    EXPECT_FALSE(HasSenninInfo(2));
}

// A name is replaced only if it equals the old default of its own position. "分類5" looks like a
// default but belongs to another position, so at index 3 it is kept, as is a name the user chose.
TEST(RosterFixes, RenamesOnlyTheOldDefaults)
{
    ApplicationState s;
    s.gstrRosterOtherNames[9] = u("その他10");
    s.gstrRosterClassNames[3] = u("分類4");
    FixRosterNames(s);
    EXPECT_EQ(s.gstrRosterOtherNames[9], u("経験年数"));
    EXPECT_EQ(s.gstrRosterClassNames[3], u("事務"));
    s.gstrRosterOtherNames[9] = u("資格手当");
    s.gstrRosterClassNames[3] = u("分類5");
    FixRosterNames(s);
    EXPECT_EQ(s.gstrRosterOtherNames[9], u("資格手当"));
    EXPECT_EQ(s.gstrRosterClassNames[3], u("分類5"));
}

// The second line is appended without a separator and then cleared. The office whose second line
// is already empty stays unchanged, so joining the same list again adds nothing.
TEST(OfficeAddresses, SecondLineJoinsTheFirst)
{
    QList<Office> offices(2);
    offices[0].Address = {u("東京都千代田区"), u("丸の内1-1")};
    offices[1].Address = {u("大阪市"), u("")};
    JoinOfficeAddresses(offices);
    EXPECT_EQ(offices[0].Address, (std::array<QString, 2>{u("東京都千代田区丸の内1-1"), u("")}));
    EXPECT_EQ(offices[1].Address, (std::array<QString, 2>{u("大阪市"), u("")}));
}

} // namespace

/*
 * Checks the groups for works breakdowns (2), parent and subsidiary companies (3), offices (6),
 * joint ventures (7 and 8) and change notices with their annex (9 and 10). Tests fill the records
 * in app() and compare text by group, number, row, rows per page and page. Some groups lay a table
 * out over consecutive numbers, so a number encodes both column and line; others repeat a small
 * set of numbers down the rows. A works page draws on two sources, its amounts and a raw byte
 * block kept beside it.
 */
#include "bindingfixture.h"

#include <QtEndian>

#include <cstring>

namespace {

// Builds the byte block of a works page: 15 doubles as little-endian 64-bit values at offsets 0, 8
// and so on to 112, the rest zero. kWorksPageTailSize must be at least 120 for the writes to fit.
QByteArray tailBlock(const std::array<double, 15> &values)
{
    QByteArray block(kWorksPageTailSize, '\0');
    for (int i = 0; i < 15; ++i) {
        quint64 bits = 0;
        std::memcpy(&bits, &values[i], sizeof bits);
        qToLittleEndian(bits, block.data() + i * 8);
    }
    return block;
}

} // namespace

using WorksBinding = BindingTest;

TEST_F(WorksBinding, WorksPagesPrintTheirCellsAndTheLastPageTheTotals)
{
    QList<WorksBreakdownPage> pages(3);
    pages[0].Names[0] = QStringLiteral("舗装");
    pages[0].Names[13] = QStringLiteral("維持");
    // Cells are numbered 14 + trade index * 14 + work type index: 建 with ③ is 14 + 14 + 2 = 30,
    // and 清 with ⑭ is 14 + 27 * 14 + 13 = 405. The trade totals over all pages follow from 406,
    // the column totals from 434.
    pages[0].Amounts(0, 0) = 1234;      // 土, work type ①
    // A tiny amount tells an entered zero from an empty cell: 0.001 prints as 0 where a plain 0
    // stays blank. The total of its column prints 0 as well, at number 436, though no total is
    // stored there.
    pages[0].Amounts(1, 2) = 0.001;     // 建, ③: an entered zero
    pages[0].Amounts(27, 13) = 999.6;   // 清, ⑭
    pages[0].Amounts(28, 0) = 1234;     // column ① total
    pages[2].Amounts(1, 5) = 0.001;     // an entered zero on the last page
    pages[2].Amounts(0, 14) = 5000;     // 土 over all pages
    pages[2].Amounts(28, 14) = 12345;   // grand total
    pages[2].Amounts(0, 0) = 7;
    app().gtWorksPages = pages;
    // Numbers 449 to 463 read these blocks, one block per page. A readable block prints a stored 0
    // as blank, but the 8-byte block of page 2 and the absent page 4 print 0.
    app().gbytWorksPageTails = {tailBlock({2500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5}), QByteArray(8, '\0'),
                                tailBlock({})};

    expectTexts({
        {2, 0, "舗装"}, {2, 13, "維持"}, {2, 0, "", 1, 0, 2},
        {2, 14, "1,234"}, {2, 30, "0"}, {2, 42, ""}, {2, 42, "0", 1, 0, 1, true}, {2, 405, "1,000"},
        {2, 406, ""}, {2, 448, ""},             // totals only on the last page
        {2, 434, "1,234"}, {2, 436, "0"}, {2, 435, ""},
        {2, 449, "2,500"}, {2, 450, ""}, {2, 450, "0", 1, 0, 1, true}, {2, 463, "0"},
        {2, 449, "0", 1, 0, 2},                 // a block too short to read
        {2, 14, "7", 1, 0, 3}, {2, 406, "5,000", 1, 0, 3}, {2, 407, "0", 1, 0, 3}, {2, 408, "", 1, 0, 3},
        {2, 448, "12,345", 1, 0, 3}, {2, 439, "0", 1, 0, 3},
        {2, 14, "", 1, 0, 4}, {2, 406, "", 1, 0, 4}, {2, 449, "0", 1, 0, 4}, {2, 14, "", 1, 0, 0},
    });
}

TEST_F(WorksBinding, ParentAndSubsidiaryCompanies)
{
    ParentSubsidiaryReport &report = app().gtParentSubsidiary;
    report.Name[0] = QStringLiteral("親会社");
    report.Address[0] = QStringLiteral("大阪市");
    report.Phone[0] = {QStringLiteral("06"), QStringLiteral("1234"), QStringLiteral("5678")};
    // Missing parts keep their hyphens here, giving --5678. The second company's numbers start
    // nine after the first's, so its joined phone is at 11.
    report.Phone[1] = {QString(), QString(), QStringLiteral("5678")};
    report.Marks = {1, 0};
    report.LicenceA[1] = QStringLiteral("13");

    // With the mode on, なし stands in for an empty licence or company name. In the subsidiary and
    // officer lists it goes on row 1 when the list has no entries; one entry on row 2 is enough to
    // leave row 1 blank.
    gtOptions.PrtNashiMode = true;
    expectTexts({
        {3, 0, "なし"}, {3, 1, ""}, {3, 2, "06-1234-5678"}, {3, 3, "06"}, {3, 4, "1234"}, {3, 5, "5678"},
        {3, 6, "○"}, {3, 7, "親会社"}, {3, 8, "大阪市"},
        {3, 9, "13"}, {3, 11, "--5678"}, {3, 15, ""}, {3, 16, "なし"},
        {3, 20, "なし"}, {3, 20, "", 2}, {3, 22, "なし"}, {3, 22, "", 2}, {3, 18, ""},
    });
    gtOptions.PrtNashiMode = false;
    expectTexts({{3, 0, ""}, {3, 16, ""}, {3, 20, ""}, {3, 22, ""}});

    report.SubNames[1] = QStringLiteral("01");
    report.SubCol2[1] = QStringLiteral("000123");
    report.SubCol3[1] = QStringLiteral("子会社");
    report.Officers1[0] = QStringLiteral("取締役");
    report.Officers2[0] = QStringLiteral("佐藤");
    report.Officers3[9] = QStringLiteral("27");
    report.Officers4[9] = QStringLiteral("000456");
    report.Officers5[9] = QStringLiteral("兼任先");
    report.Officers6[9] = QStringLiteral("監査役");
    gtOptions.PrtNashiMode = true;
    expectTexts({
        {3, 18, "01", 2}, {3, 19, "000123", 2}, {3, 20, "子会社", 2}, {3, 20, "", 1}, {3, 20, "", 21},
        {3, 21, "取締役"}, {3, 22, "佐藤"}, {3, 23, "27", 10}, {3, 24, "000456", 10}, {3, 25, "兼任先", 10},
        {3, 26, "監査役", 10}, {3, 26, "", 11}, {3, 21, "", 0},
    });
}

TEST_F(WorksBinding, OfficesArePagedByRows)
{
    // Count, not the length of gtOffices, ends the list: at ten rows a page, row 1 of page 3 is
    // entry 21 and prints nothing although the element exists.
    app().gtOfficeList.Count = 20;
    app().gtOffices.resize(25);  // entries beyond the count are not offices
    for (int i = 0; i < 25; ++i)
        app().gtOffices[i].No = QString::number(i + 1);
    // Taken after the resize, which may move the elements and would leave an earlier reference
    // dangling.
    Office &office = app().gtOffices[10];
    office.Name = QStringLiteral("横浜営業所");
    office.CityCode = QStringLiteral("14101");
    office.Zip = {QStringLiteral("220"), QStringLiteral("0011")};
    office.Address[0] = QStringLiteral("神奈川県横浜市西区高島一丁目二番三号ビル");  // 20 characters
    office.PhoneFax = {QStringLiteral("045-111-2222"), QStringLiteral("045-111-3333")};
    office.RepName = QStringLiteral("所長");
    office.Trades(0, 0) = QStringLiteral("○");
    office.Trades(1, 0) = QStringLiteral("\u3000");
    office.Trades(2, 0) = QStringLiteral("◎");
    office.Trades(0, 1) = QStringLiteral("1");
    office.Trades(1, 1) = QStringLiteral("12");
    office.Others = {QStringLiteral("甲"), QString(), QStringLiteral("丙")};

    expectTexts({
        {6, 0, "11", 1, 10, 2}, {6, 1, "横浜営業所", 1, 10, 2}, {6, 2, "14", 1, 10, 2}, {6, 3, "101", 1, 10, 2},
        {6, 4, "220", 1, 10, 2}, {6, 5, "0011", 1, 10, 2},
        {6, 6, "神奈川県横浜市西区高島一丁目", 1, 10, 2}, {6, 7, "二番三号ビル", 1, 10, 2},
        {6, 8, "045-111-2222", 1, 10, 2}, {6, 9, "045-111-3333", 1, 10, 2}, {6, 10, "所長", 1, 10, 2},
        {6, 13, "甲", 1, 10, 2}, {6, 15, "丙", 1, 10, 2},
        {6, 0, "20", 10, 10, 2}, {6, 0, "", 1, 10, 3}, {6, 0, "", 0, 10, 1}, {6, 0, "1", 1, 0, 5},
    });
    // The 28 trades give 27 characters: the wide space typed for trade index 1 adds nothing, and
    // the 25 empty trades add one wide space apiece.
    const QString marks = QStringLiteral("○◎") + QString(25, QChar(0x3000));
    EXPECT_EQ(box(6, 11, 11), marks);
    EXPECT_EQ(box(6, 12, 11), QStringLiteral(" 112") + QString(52, QLatin1Char(' ')));

    office.Address[0] = QStringLiteral("東京都千代田区");
    expectTexts({{6, 6, "東京都千代田区", 11}, {6, 7, "", 11}});
    // A last character does not go to the second line alone; a house number goes to it whole.
    office.Address[0] = QStringLiteral("大阪府大阪市北区梅田三丁目１番１号");
    expectTexts({{6, 6, "大阪府大阪市北区梅田三丁目１番１号", 11}, {6, 7, "", 11}});
    // The 17 characters above stay on one line. The 18 here break after 13, before １番, so the
    // house number is not cut in the middle.
    office.Address[0] = QStringLiteral("大阪府大阪市北区梅田三丁目１番１１号");
    expectTexts({{6, 6, "大阪府大阪市北区梅田三丁目", 11}, {6, 7, "１番１１号", 11}});
}

TEST_F(WorksBinding, JointVentureSheets)
{
    JointVenture &jv = app().gtJointVenture;
    // A column takes 29 numbers, 28 trades and one extra row, so trade index 1 of the second
    // column is 29 + 1 = 30 and the extra row of the first is 28. Group 7 reads Rows(0, ...) and
    // ExtraRows[0], group 8 reads Rows(1, ...) and ExtraRows[1], with the same numbering.
    jv.Rows(0, 1).Grade1[1] = QStringLiteral("5");
    jv.Rows(1, 1).Grade1[1] = QStringLiteral("9");
    jv.Rows(0, 27).OtherStaff[5] = QStringLiteral("4");
    jv.ExtraRows[0].Grade1[0] = QStringLiteral("10");
    jv.Rows(0, 0).Total = QStringLiteral("15");
    jv.ExtraRows[1].Total = QStringLiteral("30");
    // Col4 and Col5 take six columns of 29 apiece, 174 numbers, from 613 on. Col5 therefore starts
    // at 787, and its last extra row is 613 + 348 - 1 = 960.
    jv.Rows(0, 0).Col4[0] = QStringLiteral("2");
    jv.Rows(0, 0).Col5[0] = QStringLiteral("3");
    jv.ExtraRows[1].Col5[5] = QStringLiteral("8");
    jv.Totals[0].Equity[0] = QStringLiteral("98765");
    jv.Totals[0].Profit[0] = QStringLiteral("1234");
    jv.Totals[0].Business[5] = QStringLiteral("800");
    jv.Totals[0].OtherItems[2] = QStringLiteral("12");
    jv.AnnualAverage = 123456;

    expectTexts({
        {7, 30, "5"}, {8, 30, "9"}, {7, 28, "10"}, {7, 520, "4"}, {7, 0, ""}, {7, 0, "0", 1, 0, 1, true},
        {7, 522, "15"}, {8, 550, "30"}, {7, 523, ""},
        {7, 551, ""}, {7, 551, "0", 1, 0, 1, true}, {7, 579, ""}, {7, 579, "", 1, 0, 1, true},
        {7, 580, "123,456"}, {8, 580, "123,456"}, {7, 581, "98,765"}, {7, 582, ""}, {7, 582, "0", 1, 0, 1, true},
        {7, 587, ""}, {7, 589, "1,234"}, {7, 595, ""}, {7, 597, ""}, {7, 598, "0", 1, 0, 1, true},
        {7, 604, "800"}, {7, 605, ""}, {7, 608, "12"}, {7, 612, "0", 1, 0, 1, true},
        {7, 613, "2"}, {7, 787, "3"}, {8, 960, "8"}, {7, 961, ""},
    });
    expectTexts({{7, 580, "123456"}, {7, 581, "98765"}, {7, 589, "1234"}}, false);
    jv.AnnualAverage = 0;
    expectTexts({{7, 580, ""}, {7, 580, "0", 1, 0, 1, true}});
}

TEST_F(WorksBinding, ChangeNoticeAndItsAnnex)
{
    ChangeNotice &notice = app().gtChangeNotice;
    notice.NoticeDate = {QStringLiteral("令和"), 2, 4, 1};
    notice.CertDate = {QStringLiteral("平成"), 30, 10, 0};
    notice.Bureau = QStringLiteral("関東");
    notice.WorkKind = QStringLiteral("一般土木");
    notice.ContractorCode = QStringLiteral("0123");
    notice.Zip = {QStringLiteral("100"), QStringLiteral("0001")};
    notice.Address = {QStringLiteral("住所1"), QStringLiteral("住所2")};
    notice.CorpName = QStringLiteral("商号");
    notice.RepTitle = QStringLiteral("役職");
    notice.RepName = QStringLiteral("氏名");
    // Number 6 prints the office title of the application form, so this text must not appear.
    notice.Addressee = QStringLiteral("古い宛先");
    notice.Attachment = QStringLiteral("登記簿謄本");
    // The row columns are blocks of ten numbers, one per row: row index r prints its old value at
    // 33 + r and its padded kanji date at 133 + r.
    notice.Rows[0] = {QStringLiteral("商号"), QStringLiteral("旧"), QStringLiteral("新"), QStringLiteral("H15.4.1"),
                      {QStringLiteral("甲"), QStringLiteral("乙")}};
    notice.Rows[1].Date = QStringLiteral("R01/05/01");
    notice.Rows[9].Date = QStringLiteral("令和3年12月24日");
    notice.Rows[3].Date = QStringLiteral("未定");
    // 令和 began on 1 May 2019, the day written here as H31/05/01, so it prints as year 1 of the new
    // era. In the annex below, 平成31年4月30日 is one day earlier and keeps its era.
    notice.Rows[4].Date = QStringLiteral("H31/05/01");  // typed in the old era after 令和 began
    app().gtApplicationForm.OfficeTitle = QStringLiteral("関東地方整備局長");

    expectTexts({
        {9, 0, "2"}, {9, 1, "4"}, {9, 2, "1"}, {9, 3, "02"}, {9, 4, "04"}, {9, 5, "01"},
        {9, 6, "関東地方整備局長"}, {9, 7, "関東"}, {9, 8, "一般土木"},
        {9, 9, "30"}, {9, 10, "10"}, {9, 11, ""}, {9, 11, "0", 1, 0, 1, true}, {9, 14, ""}, {9, 14, "0", 1, 0, 1, true},
        {9, 15, "0123"}, {9, 15, "0123", 1, 0, 1, true}, {9, 16, "100"}, {9, 17, "0001"}, {9, 18, "住所1"}, {9, 19, "住所2"},
        {9, 20, "商号"}, {9, 21, "役職"}, {9, 22, "氏名"},
        {9, 23, "商号"}, {9, 33, "旧"}, {9, 43, "新"},
        {9, 53, "平"}, {9, 63, "平成"}, {9, 73, "H"}, {9, 83, "H."}, {9, 93, "15"}, {9, 103, "4"}, {9, 113, "1"},
        {9, 123, "15.04.01"}, {9, 133, "15年04月01日"}, {9, 143, "甲"}, {9, 153, "乙"},
        {9, 54, "令"}, {9, 64, "令和"}, {9, 74, "R"}, {9, 94, "1"}, {9, 124, "01.05.01"}, {9, 134, "01年05月01日"},
        {9, 72, "令和"}, {9, 142, "03年12月24日"}, {9, 82, "令"},
        {9, 55, ""}, {9, 75, ""}, {9, 85, "  "}, {9, 125, "        "}, {9, 135, "  　  　  　"},
        {9, 66, ""}, {9, 76, "未"}, {9, 136, "  　  　  　"},
        {9, 67, "令和"}, {9, 97, "1"}, {9, 137, "01年05月01日"}, {9, 57, "令"},
        {9, 163, "登記簿謄本"},
    });

    AttachedTable &table = app().gtAttachedTable;
    table.Applicant = QStringLiteral("株式会社テンドラ");
    table.Bureaus[0] = QStringLiteral("関東");
    table.WorkKinds[0] = QStringLiteral("建築");
    table.CertDates[0] = QStringLiteral("R02/04/01");
    table.CertDates[9] = QStringLiteral("平成31年4月30日");
    table.ContractorCodes[9] = QStringLiteral("0999");
    // The row picks one of ten entries, except at number 0, where the applicant prints even on row
    // 11. Numbers 3 to 5 show one date in three forms without leading zeros, so R02/04/01 ends as
    // R2/4/1.
    expectTexts({
        {10, 0, "株式会社テンドラ"}, {10, 1, "関東"}, {10, 2, "建築"},
        {10, 3, "令和2年4月1日"}, {10, 4, "R2年4月1日"}, {10, 5, "R2/4/1"},
        {10, 3, "平成31年4月30日", 10}, {10, 5, "H31/4/30", 10}, {10, 6, "0999", 10},
        {10, 1, "", 11}, {10, 6, "", 11}, {10, 1, "", 0}, {10, 3, "", 2}, {10, 0, "株式会社テンドラ", 11},
    });
}

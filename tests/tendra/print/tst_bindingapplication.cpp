/*
 * Checks the texts that GetPrintData returns for the application form, completed works, staff
 * counts, desired work and the agent. The tests fill the records behind app() or the program-wide
 * gtAgentInfo, then compare numbers within a data group with expected texts through expectTexts,
 * which asks as a data box unless its last argument is false. The records are read at the time of
 * the call, so a test can change one and ask again.
 */
#include "bindingfixture.h"

#include <datagroups.h>

#include <date.h>

namespace {

// Starts its tests with a filled application form. The gaps in it, such as day 0 in CoopDate and
// the empty parts of HeadPhone and HeadFax, let the tests see how missing values print.
class ApplicationBinding : public BindingTest
{
protected:
    ApplicationBinding()
    {
        ApplicationForm &form = app().gtApplicationForm;
        form.LicenceNo = {QStringLiteral("5"), QStringLiteral("123"), QString()};
        form.CoopDate = {QStringLiteral("令和"), 3, 11, 0};
        form.CoopNo = QStringLiteral("0456");
        form.Years = {QStringLiteral("2020"), QString()};
        form.Office = QStringLiteral("関東地方整備局");
        form.OfficeTitle = QStringLiteral("局長");
        form.ApplyDate = {QStringLiteral("令和"), 2, 12, 7};
        form.Zip = {QStringLiteral("100"), QStringLiteral("0001")};
        form.Address = {QStringLiteral("トウキョウト"), QStringLiteral("東京都千代田区")};
        form.CorpName = {QStringLiteral("テンドラ"), QStringLiteral("株式会社テンドラ")};
        form.RepTitle = QStringLiteral("代表取締役");
        form.RepName = {QStringLiteral("ヤマダ"), QStringLiteral("山田")};
        form.ClerkName = {QStringLiteral("スズキ"), QStringLiteral("鈴木")};
        form.ClerkPhone = {QStringLiteral("03"), QStringLiteral("1234"), QStringLiteral("5678")};
        form.Extension = QStringLiteral("21");
        form.HeadPhone = {QString(), QStringLiteral("1234"), QStringLiteral("5678")};
        form.HeadFax = {QStringLiteral("03"), QString(), QStringLiteral("9999")};
        form.Email = QStringLiteral("a@b.jp");
        form.BusinessYears = QStringLiteral("35");
        form.AgentZip = {QStringLiteral("150"), QStringLiteral("0002")};
        form.AgentPhone = {QStringLiteral("045"), QStringLiteral("111"), QStringLiteral("2222")};
        form.AgentAddress = QStringLiteral("横浜市");
        form.AgentName = QStringLiteral("代理人");
        form.ForeignTexts[0] = QStringLiteral("米国");
        form.ForeignTexts[5] = QStringLiteral("30");
        form.OtherValues[0] = QStringLiteral("値1");
        form.OtherValues[9] = QStringLiteral("値10");
        // OtherValues prints from number 67 on, so index 10 would fall on 77. That number belongs
        // to gtApplicationExtra.Texts[0], and a wrong upper bound would show this text there.
        form.OtherValues[10] = QStringLiteral("印刷しない");
        // The # separates fields, and an empty field prints as one space. The second text splits
        // into empty, ○, empty, ○, which gives " ○ ○" and then spaces up to 28 places.
        app().gtApplicationExtra.Texts[0] = QStringLiteral("○") + QString(27, QLatin1Char('#'));
        app().gtApplicationExtra.Texts[1] = QStringLiteral("#○##○");  // four fields of 28
    }
};

} // namespace

TEST_F(ApplicationBinding, ApplicationFormFields)
{
    gtOptions.PrtNashiMode = false;
    // The trailing 1, 0, 1, true keeps the default row and page and turns on zero mode, where an
    // unset day prints "0", also in the two-digit field 8. Licence parts are padded, "5" to "05"
    // and "123" to "000123", while CoopNo prints as stored. An empty phone part takes its hyphen
    // with it: 03, empty, 9999 gives "03-9999".
    expectTexts({
        {0, 0, "0"},  // no kind chosen
        {0, 1, "05"}, {0, 2, "000123"},
        {0, 79, "令和"}, {0, 3, "3"}, {0, 4, "11"}, {0, 5, ""}, {0, 5, "0", 1, 0, 1, true},
        {0, 6, "03"}, {0, 7, "11"}, {0, 8, ""}, {0, 8, "0", 1, 0, 1, true},
        {0, 9, "0456"}, {0, 9, "0456", 1, 0, 1, true}, {0, 10, "2020"}, {0, 11, ""},
        {0, 12, "関東地方整備局"}, {0, 19, "局長"},
        {0, 13, "2"}, {0, 14, "12"}, {0, 15, "7"}, {0, 16, "02"}, {0, 17, "12"}, {0, 18, "07"},
        {0, 20, "100"}, {0, 21, "0001"}, {0, 22, "トウキョウト"}, {0, 23, "東京都千代田区"},
        {0, 24, "テンドラ"}, {0, 25, "株式会社テンドラ"}, {0, 26, "代表取締役"}, {0, 27, "ヤマダ"}, {0, 28, "山田"},
        {0, 29, "スズキ"}, {0, 30, "鈴木"},
        {0, 31, "03-1234-5678"}, {0, 32, "03"}, {0, 33, "1234-5678"}, {0, 34, "1234"}, {0, 35, "5678"},
        {0, 36, "21"},
        {0, 37, "1234-5678"}, {0, 38, ""}, {0, 39, "1234-5678"},
        {0, 42, "03-9999"}, {0, 44, "9999"}, {0, 45, ""},
        {0, 47, "a@b.jp"}, {0, 48, ""}, {0, 49, ""},
        {0, 50, "35"}, {0, 51, ""}, {0, 51, "0", 1, 0, 1, true},
        {0, 52, "150"}, {0, 53, "0002"}, {0, 54, "045-111-2222"}, {0, 58, "2222"}, {0, 59, "横浜市"}, {0, 60, "代理人"},
        {0, 61, "米国"}, {0, 66, "30"}, {0, 67, "値1"}, {0, 76, "値10"},
        {0, 77, "○                           "},
        {0, 78, " ○ ○                        "},
    });
}

TEST_F(ApplicationBinding, KindIcCardAndNashi)
{
    ApplicationForm &form = app().gtApplicationForm;
    // The first set flag decides, so flags two and three together give "2".
    const struct {
        std::array<bool, 3> kind;
        const char *expected;
    } kKinds[] = {{{true, false, false}, "1"}, {{false, true, false}, "2"}, {{false, false, true}, "3"},
                  {{false, true, true}, "2"}};
    for (const auto &c : kKinds) {
        form.Kind = c.kind;
        EXPECT_EQ(box(0, 0), QString::fromUtf8(c.expected));
    }

    gtOptions.PrtNashiMode = true;
    expectTexts({{0, 48, "なし"}, {0, 49, "なし"}, {0, 47, "a@b.jp"}});
    form.Email.clear();
    expectTexts({{0, 47, ""}});  // only the IC card number prints なし on the application form
    // Number 48 prints the whole card number and 49 its last six characters; a shorter number, as
    // below, prints whole.
    form.CardNo = QStringLiteral("1234567890");
    expectTexts({{0, 48, "1234567890"}, {0, 49, "567890"}});
    form.CardNo = QStringLiteral("123");
    expectTexts({{0, 49, "123"}});
    // A cleared text prints as nothing, not as 28 spaces.
    app().gtApplicationExtra.Texts[0].clear();
    expectTexts({{0, 77, ""}});
}

TEST_F(ApplicationBinding, CertificateDateEraIsTheOneItsYearIsReadIn)
{
    EraDate &date = app().gtApplicationForm.CoopDate;
    date = {QStringLiteral("平成"), 30, 4, 1};
    expectTexts({{0, 79, "平成"}});
    // A date stored without its era, as earlier versions kept what the boxes took: the window
    // reads its year in today's era, and so does the print.
    date = {QString(), 6, 4, 1};
    const std::optional<vb::Era> today = vb::eraOf(vb::Today());
    // Stops the test here if today has no era, because the next line dereferences the optional.
    ASSERT_TRUE(today);
    EXPECT_EQ(box(0, 79), today->name);
    // No year, nothing to name: the box stays free for the pen, also in zero mode.
    date = {QStringLiteral("令和"), 0, 4, 1};
    expectTexts({{0, 79, ""}, {0, 79, "", 1, 0, 1, true}});
}

TEST_F(ApplicationBinding, ReceiverPagesPrintTheMarkedTargetsInTurn)
{
    // Three targets are marked, but the one whose office equals the form's Office is left out,
    // although its title differs. That leaves two, so page 1 prints the first, page 2 the fourth,
    // and pages 0 and 3 stay blank.
    app().gtSubmissionTargets = {
        {true, QStringLiteral("東北地方整備局"), QStringLiteral("東北局長")},
        {false, QStringLiteral("北陸地方整備局"), QStringLiteral("北陸局長")},
        {true, QStringLiteral("関東地方整備局"), QStringLiteral("関東局長")},  // the form's own office
        {true, QStringLiteral("中部地方整備局"), QStringLiteral("中部局長")},
        {false, QString(), QString()},
    };
    // Without a receiver sheet the form's own fields print.
    expectTexts({{0, 12, "関東地方整備局", 1, 0, 2}, {0, 19, "局長", 1, 0, 2}});

    // The MainShNo 12 of the current sheet switches numbers 12 and 19 to the targets; the sheet
    // number that expectTexts passes stays 0 for data boxes.
    currentSheet(QStringLiteral("提出先別"), 12);
    EXPECT_EQ(CountReceiverTargets(), 2);
    expectTexts({{0, 12, "東北地方整備局", 1, 0, 1}, {0, 19, "東北局長", 1, 0, 1},
                 {0, 12, "中部地方整備局", 1, 0, 2}, {0, 19, "中部局長", 1, 0, 2},
                 {0, 12, "", 1, 0, 3}, {0, 19, "", 1, 0, 3}, {0, 12, "", 1, 0, 0}});
    // Digit-box grids get MainShNo 1 from the renderer; the sheet still decides.
    expectTexts({{0, 12, "中部地方整備局", 1, 0, 2}}, false);
}

TEST_F(ApplicationBinding, CompletedWorks)
{
    ApplicationForm &form = app().gtApplicationForm;
    // The array holds both from dates first, but the print order is index 0, 2, 1, 3. Each period
    // takes five numbers: era, year, month, then year and month in two digits. Index 1 therefore
    // starts at number 10.
    form.BasePeriods[0] = {QStringLiteral("令和"), 1, 5, 1};    // before-base from
    form.BasePeriods[2] = {QString(), 0, 0, 0};                 // before-base to, empty
    form.BasePeriods[1] = {QStringLiteral("平成"), 30, 4, 1};  // base from
    form.BasePeriods[3] = {QStringLiteral("令和"), 12, 3, 31}; // base to
    form.Bureaus[0] = QStringLiteral("北海道開発局");
    form.Bureaus[21] = QStringLiteral("沖縄総合事務局");
    form.WorkTypes[0] = QStringLiteral("01");
    form.WorkTypes[29] = QStringLiteral("30");
    form.WorkTypes[30] = QStringLiteral("一般土木");
    form.WorkTypes[58] = QStringLiteral("その他");
    // WorkTypes prints from number 42 on, so this last text would be 101, where the amounts begin.
    // It is not printed.
    form.WorkTypes[59] = QStringLiteral("合計");
    form.Amounts[0] = QStringLiteral("1234");
    form.Amounts[59] = QStringLiteral("1234567");
    form.Amounts[89] = QStringLiteral("0");
    // Row 3 prints as number 191 + 3 = 194, one place per bureau: bureau 1 sets the first place
    // and bureau 22 the last. A row without marks still prints its spaces, as number 191 shows.
    form.Wishes(3, 1) = -1;
    form.Wishes(3, 22) = -1;
    form.Wishes(3, 0) = -1;  // the category's own mark is not a bureau
    // Bureau counts start at index 1, which is number 220, so index 22 is 241. Row counts follow
    // from 242, and a count of 0 prints blank, unlike the amount text "0" at number 190.
    form.BureauCounts[0] = 0;
    form.BureauCounts[1] = 3;
    form.BureauCounts[22] = 1;
    form.RowCounts[0] = 2;
    form.RowCounts[28] = 0;
    form.Ratios = {QStringLiteral("40"), QStringLiteral("60"), QString(), QString(), QString(), QStringLiteral("5")};

    expectTexts({
        {1, 0, "令和"}, {1, 1, "1"}, {1, 2, "5"}, {1, 3, "01"}, {1, 4, "05"},
        {1, 5, ""}, {1, 6, ""}, {1, 7, ""}, {1, 8, ""}, {1, 9, ""},  // an unset period prints nothing
        {1, 10, "平成"}, {1, 11, "30"}, {1, 13, "30"}, {1, 14, "04"},
        {1, 15, "令和"}, {1, 16, "12"}, {1, 17, "3"}, {1, 18, "12"}, {1, 19, "03"},
        {1, 20, "北海道開発局"}, {1, 41, "沖縄総合事務局"},
        {1, 42, "01"}, {1, 71, "30"}, {1, 72, "一般土木"}, {1, 100, "その他"},
        {1, 101, "1,234"}, {1, 102, ""}, {1, 102, "0", 1, 0, 1, true},
        {1, 160, "1,234,567"}, {1, 190, "0"},
        {1, 194, "○                    ○"}, {1, 191, "                      "},
        {1, 220, "3"}, {1, 241, "1"}, {1, 221, ""}, {1, 242, "2"}, {1, 270, ""}, {1, 271, ""},
        {1, 272, "40"}, {1, 273, "60"}, {1, 277, "5"},
    });
    expectTexts({{1, 101, "1234"}, {1, 160, "1234567"}, {1, 102, ""}, {1, 102, "0", 1, 0, 1, true}}, false);
}

TEST_F(ApplicationBinding, QualifiedStaffCountsAndDesiredWork)
{
    QualifiedStaffCounts &counts = app().gtQualifiedStaffCounts;
    counts.Holders = 0;
    counts.GroupB[0].Count = 3;
    counts.GroupB[15].Count = 2;
    counts.GroupC[3].Count = 1;
    counts.GroupI[0].Count = 4;
    counts.GroupI[12].Count = 6;
    counts.GroupD[0].Count = 5;
    counts.GroupD[12].Count = 8;
    // Group D starts at number 34, so this value would land on 47. The first of SubtotalsB is
    // expected there instead.
    counts.GroupD[13].Count = 9;  // the unused 14th row
    counts.SubtotalsB = {1, 2, 3, 4, 5, 6};
    counts.TotalC = 10;
    counts.TotalD = 11;
    counts.TotalsH = {12, 13};
    counts.GroupA[0].Count = 99;  // not printed
    app().gtApplicationExtra.Numbers[1] = 14;
    expectTexts({
        {4, 0, ""}, {4, 0, "0", 1, 0, 1, true}, {4, 1, "3"}, {4, 16, "2"}, {4, 20, "1"}, {4, 21, "4"},
        {4, 33, "6"}, {4, 34, "5"}, {4, 46, "8"}, {4, 47, "1"}, {4, 52, "6"}, {4, 53, "10"}, {4, 54, "11"},
        {4, 55, "12"}, {4, 56, "13"}, {4, 57, "14"},
    });

    // Index 9 is number 9 of group 5. Its code lists are joined in order, and empty codes keep
    // their place as spaces, so the position of a letter shows which list and index it came from.
    DesiredWork &row = app().gtDesiredWorks[9];
    row.Codes1[0] = QStringLiteral("A");
    row.Codes2[1] = QStringLiteral("B");
    row.Codes10[2] = QStringLiteral("Z");
    app().gtApplicationForm.Ratios[0] = QStringLiteral("40");
    app().gtApplicationForm.Ratios[5] = QStringLiteral("7");
    // A row without codes prints spaces, not an empty text. Numbers 10 to 15 are the same Ratios
    // that group 1 prints from 272.
    expectTexts({
        {5, 9, "A        B                             Z"},
        {5, 0, "                                        "},
        {5, 10, "40"}, {5, 15, "7"},
    });
}

TEST_F(ApplicationBinding, Agent)
{
    // This record is program-wide and not part of the fresh application, so it is emptied before
    // the first expectations. An empty postal code still prints its separator, with spaces around
    // it in a data box and without them in a digit grid.
    gtAgentInfo = AgentInfo{};
    expectTexts({{22, 0, " - "}});
    expectTexts({{22, 0, "-"}}, false);
    gtAgentInfo.PostalCode = {QStringLiteral("100"), QStringLiteral("0001")};
    gtAgentInfo.Address = QStringLiteral("東京都");
    gtAgentInfo.OfficeName = QStringLiteral("事務所");
    gtAgentInfo.Affiliation = QStringLiteral("所属");
    gtAgentInfo.AgentName = QStringLiteral("行政太郎");
    // With the middle part empty, number 8 gives "03-5678" and number 10, the phone without its
    // first part, just "5678".
    gtAgentInfo.Phone = {QStringLiteral("03"), QString(), QStringLiteral("5678")};
    gtAgentInfo.Fax = {QStringLiteral("03"), QStringLiteral("1111"), QStringLiteral("2222")};
    gtAgentInfo.Mail = QStringLiteral("x@y.jp");
    // The lines do not print in sequence: the first two are numbers 19 and 20, the third is number
    // 7.
    gtAgentInfo.ExtraLines = {QStringLiteral("https://example.jp"), QStringLiteral("その他の値"), QStringLiteral("第123号")};
    expectTexts({
        {22, 0, "100 - 0001"}, {22, 1, "100"}, {22, 2, "0001"}, {22, 3, "東京都"}, {22, 4, "事務所"},
        {22, 5, "所属"}, {22, 6, "行政太郎"}, {22, 7, "第123号"},
        {22, 8, "03-5678"}, {22, 9, "03"}, {22, 10, "5678"}, {22, 11, ""}, {22, 12, "5678"},
        {22, 13, "03-1111-2222"}, {22, 15, "1111-2222"}, {22, 17, "2222"},
        {22, 18, "x@y.jp"}, {22, 19, "https://example.jp"}, {22, 20, "その他の値"},
    });
    expectTexts({{22, 0, "100-0001"}}, false);
}

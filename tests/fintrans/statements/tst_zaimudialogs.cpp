/*
 * Tests the logic classes of the entry dialogs without a window: the tests call the setters and
 * the event handlers (_Change, _Validate, _LostFocus, _Click) themselves, in the order a user
 * would cause them. Amounts go in as plain digits, captions come back formatted, and confirmed
 * values are read from the dialog or from the current data set. Message boxes are scripted, so a
 * refusal shows up as a recorded prompt. Prompts and captions are compared letter by letter,
 * including wide spaces and the blank before 円.
 */
#include <furiwakeinputs.h>
#include <kabushikiinput.h>
#include <taxsettinginput.h>
#include <zeifuriwake.h>

#include <mdlRegControl.h>
#include <reviewdata.h>
#include <reviewreset.h>

#include <msgbox.h>
#include <variant.h>

#include <gtest/gtest.h>

using namespace fintrans;

namespace {

QString t(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The data member is constructed with the fixture, before SetUp runs, so the reset there applies
// to this test's own data set and not to one shared with other tests.
class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitReviewDataSet();
        msgbox::scriptAnswers({});
        // The default-split tests count on the automatic split, so the option is written each time
        // instead of relying on what was stored before.
        WriteRegString(QStringLiteral("Pellix"), QStringLiteral("Options"), QStringLiteral("TaxAutoFuriwake"),
                       QStringLiteral("1"));
    }
    void TearDown() override { msgbox::resetScript(); }

    // Prompts in the order shown since the script was last reset. Earlier refusals of the same
    // test are still in it, which is why some checks take only last().
    QStringList prompts() const
    {
        QStringList texts;
        for (const msgbox::Shown &shown : msgbox::shownMessages())
            texts.append(shown.prompt);
        return texts;
    }

    ReviewDataSet &d() { return data.data(); }
    ReviewDataOverride data;
};

} // namespace

TEST_F(DialogTest, TaxDifferenceDefaultSplit)
{
    ZeiFuriwake profitFell;
    profitFell.setFormType(0);
    profitFell.setSagaku(12345);
    // The sign picks the column: a positive difference shows in txtSagaku[1] and goes wholly to
    // amount 0, a negative one shows in txtSagaku[0] without its sign and goes to amount 1.
    EXPECT_EQ(profitFell.txtSagaku[1], QStringLiteral("12,345"));
    EXPECT_EQ(profitFell.txtNokori[1], QStringLiteral("0"));
    EXPECT_EQ(profitFell.FuriwakeKin(0), 12345);
    // -1 belongs to the check: an index outside the amounts gives 0.
    for (long k : {1L, 2L, 3L, 4L, 5L, 6L, -1L})
        EXPECT_EQ(profitFell.FuriwakeKin(k), 0) << k;

    ZeiFuriwake profitRose;
    profitRose.setFormType(1);
    profitRose.setSagaku(-500);
    EXPECT_EQ(profitRose.txtSagaku[0], QStringLiteral("500"));
    EXPECT_EQ(profitRose.FuriwakeKin(1), 500);
    EXPECT_FALSE(profitRose.extraordinaryVisible);   // individuals have no extraordinary lines

    profitRose.setAuto(false);
    // The default split already holds all 500 in amount 1, so one more yen would make 501.
    profitRose.setAmountText(5, QStringLiteral("1"));
    EXPECT_EQ(prompts(), QStringList{t("振分金額が多すぎます。　")});
    EXPECT_EQ(msgbox::shownMessages()[0].title, t("入力エラー"));
    // Refused: the amount keeps what it held, and the split stays as it was.
    EXPECT_TRUE(profitRose.txtN[5].isEmpty());
    EXPECT_TRUE(profitRose.cmdOKEnabled);
    EXPECT_EQ(profitRose.txtNokori[0], QStringLiteral("0"));
    // A split that is too small is allowed: 500 - 300 leaves 200, and OK stays enabled.
    profitRose.setAmountText(1, QStringLiteral("300"));
    EXPECT_TRUE(profitRose.cmdOKEnabled);
    EXPECT_EQ(profitRose.txtNokori[0], QStringLiteral("200"));
}

TEST_F(DialogTest, TaxDifferenceOffersTheLastSplitAgain)
{
    {
        ZeiFuriwake first;
        // Automatic splitting is off before the difference is set, so the two amounts typed below
        // make up the whole split: 200 + 300 = 500.
        first.setAuto(false);
        first.setSagaku(500);
        first.setAmountText(0, QStringLiteral("200"));
        first.setAmountText(2, QStringLiteral("300"));
        first.cmdOK_Click();
        EXPECT_FALSE(first.Cancel());
    }
    ZeiFuriwake again;
    // The first dialog is gone by now; the split is remembered outside it and is offered again
    // because the difference is the same 500.
    again.setSagaku(500);
    EXPECT_EQ(again.FuriwakeKin(0), 200);
    EXPECT_EQ(again.FuriwakeKin(2), 300);
    EXPECT_EQ(again.txtNokori[1], QString());   // 0 as "#,###"

    ZeiFuriwake other;
    other.setSagaku(400);   // another difference: the default split
    EXPECT_EQ(other.FuriwakeKin(0), 400);
    EXPECT_EQ(other.FuriwakeKin(2), 0);

    // A new data set forgets the split.
    ReviewDataOverride fresh;
    ZeiFuriwake elsewhere;
    elsewhere.setSagaku(500);
    EXPECT_EQ(elsewhere.FuriwakeKin(0), 500);

    ZeiFuriwake closed;
    closed.closeBox();
    EXPECT_TRUE(closed.Cancel());
}

TEST_F(DialogTest, IssuedShares)
{
    d().gtHojinZaimu[0].BS[92] = 10000.0;
    d().glngIssuedShares[0] = 200;
    d().gtAppropriationLines.Amount[7] = 1000000.0;
    KabushikiInput dialog;
    dialog.setFromKessan(true);
    EXPECT_EQ(dialog.txtKabusuu, QStringLiteral("200"));
    // The statement holds thousands of yen: 10000 becomes 10,000,000 yen, and divided by 200
    // shares that is 50,000 per share.
    EXPECT_EQ(dialog.lblShihon[0], QStringLiteral("10000000"));
    EXPECT_EQ(dialog.lblShihon[1], QStringLiteral("50,000"));

    dialog.setKabusuu(QStringLiteral("3"));
    // 1,000,000 / 3 = 333,333.33, split into whole yen and two digits of sen.
    EXPECT_EQ(dialog.lblHaitou[1], QStringLiteral("333,333"));
    EXPECT_EQ(dialog.lblHaitou[2], QStringLiteral("33"));
    EXPECT_EQ(dialog.HaitouYen(), 333333);
    EXPECT_EQ(dialog.HaitouSen(), 33);

    // A count that is not wholly a number blanks the per-share figures, and closing then stores 0
    // over the 200 held before.
    dialog.setKabusuu(QStringLiteral("3a"));
    EXPECT_EQ(dialog.lblHaitou[1], QStringLiteral("---"));
    EXPECT_EQ(dialog.lblShihon[1], QStringLiteral("---"));
    EXPECT_EQ(dialog.HaitouYen(), 0);
    dialog.cmdClose_Click();
    EXPECT_EQ(d().glngIssuedShares[0], 0);

    dialog.setKabusuu(QStringLiteral("77"));
    dialog.cmdClose_Click();
    EXPECT_EQ(d().glngIssuedShares[0], 77);

    // The new layout has no dividends; closing still stores the count.
    d().glngZaimuLayoutType[0] = 1;
    KabushikiInput netAssets;
    netAssets.setFromKessan(false);
    EXPECT_FALSE(netAssets.dividendsVisible);
    EXPECT_EQ(netAssets.HaitouYen(), 0);
}

TEST(DividendPerShare, RoundsToSenBeforeSplitting)
{
    const struct { double dividends, shares; const char *yen, *sen; } kCases[] = {
        {12999, 1000, "13", "00"},     // 12.999 is 13 yen, not 12 yen 00 sen
        {1000000, 3, "333,333", "33"},
        {0, 5, "", "00"},
        {12345, 1000, "12", "35"},
    };
    // 1000000 / 3 gives 33 sen, 12345 / 1000 gives 12 yen 35 sen. A dividend of 0 has an empty yen
    // text but still "00" for the sen.
    for (const auto &c : kCases) {
        const PerShareAmount a = DividendPerShare(c.dividends, c.shares);
        EXPECT_EQ(a.yen, QString::fromLatin1(c.yen)) << c.dividends;
        EXPECT_EQ(a.sen, QString::fromLatin1(c.sen)) << c.dividends;
    }
}

TEST_F(DialogTest, TaxSetting)
{
    // InputMode -1 shows as choice 0. The choices above 0 are stored as InputMode 0 with the
    // choice in Value, as the OK with choice 3 shows.
    d().gtTaxSetting = TaxSetting{-1, 5, 0, vb::Variant(qint16(0))};
    TaxSettingInput dialog;
    EXPECT_EQ(dialog.optInputTax, 0);
    EXPECT_EQ(dialog.txtTax, QStringLiteral("5"));
    EXPECT_EQ(dialog.cboUnderPoint, 0);

    dialog.optInputTax = 3;
    dialog.txtTax = QStringLiteral("8.0");
    dialog.cboUnderPoint = 2;
    dialog.cmdOK_Click();
    EXPECT_EQ(d().gtTaxSetting.InputMode, 0);
    EXPECT_EQ(d().gtTaxSetting.Value.toLong(), 3);
    EXPECT_EQ(d().gtTaxSetting.Rate, 8.0f);
    EXPECT_EQ(d().gtTaxSetting.Rounding, 2);

    TaxSettingInput letters;
    EXPECT_FALSE(TaxSettingInput::acceptsKey(QLatin1Char('a')));
    EXPECT_TRUE(TaxSettingInput::acceptsKey(QLatin1Char('.')));
    // acceptsKey filters keys one at a time, so pasted text gets past it; leaving the field is
    // what empties the entry. OK with an empty rate still stores the mode.
    letters.txtTax = QStringLiteral("abc");   // pasted
    letters.txtTax_LostFocus();
    EXPECT_TRUE(letters.txtTax.isEmpty());
    letters.optInputTax = 0;
    letters.cmdOK_Click();
    EXPECT_EQ(d().gtTaxSetting.Rate, 8.0f);   // the old rate stays
    EXPECT_EQ(d().gtTaxSetting.InputMode, -1);

    // Cancel: a dialog that is never confirmed stores nothing.
    const TaxSetting stored = d().gtTaxSetting;
    TaxSettingInput cancelled;
    cancelled.optInputTax = 2;
    cancelled.txtTax = QStringLiteral("10");
    EXPECT_EQ(d().gtTaxSetting, stored);
}

TEST_F(DialogTest, SideBusinessSplit)
{
    KengyoFuriwakeInput dialog;
    dialog.setLoadKin(0, QStringLiteral("1000000"));
    // A loaded amount of 0 leaves nothing to split, so its field is disabled.
    dialog.setLoadKin(1, QStringLiteral("0"));
    EXPECT_EQ(dialog.lblKin[0], t("1,000,000円"));
    EXPECT_EQ(dialog.lblKengyo[0], t("1,000,000円"));
    EXPECT_FALSE(dialog.txtKinEnabled[1]);

    // 1,000,000 - 600,000 = 400,000. Typing only updates the caption; txtKin_Validate stores both
    // parts and formats the field. The caption has a blank before 円 here, but not after loading or
    // a double click.
    dialog.txtKin_Change(0, QStringLiteral("600000"));
    EXPECT_EQ(dialog.lblKengyo[0], t("400,000 円"));
    EXPECT_TRUE(dialog.txtKin_Validate(0));
    EXPECT_EQ(dialog.KojiKin(0), QStringLiteral("600000"));
    EXPECT_EQ(dialog.KengyoKin(0), QStringLiteral("400000"));
    EXPECT_EQ(dialog.txtKin[0], QStringLiteral("600,000"));
    EXPECT_EQ(dialog.KengyoKin(1), QStringLiteral("0"));   // never edited: the whole amount
    EXPECT_TRUE(dialog.KojiKin(1).isEmpty());

    const struct { const char *entry; const char *whileTyping; const char *onLeaving; } kRefused[] = {
        {"1200000", "振分け元の金額を超えています。　", "入力金額が大きすぎます。　"},
        {"12x", "正しい金額を入力して下さい。　", "入力金額が不正です。　"},
        {"-5", "マイナスの金額は入力できません。　", "マイナスの金額は入力出来ません。　"},
    };
    for (const auto &c : kRefused) {
        // Starting the script afresh empties the recorded prompts, so the list holds just the two
        // messages of this entry: one while typing, one on leaving the field.
        msgbox::resetScript();
        msgbox::scriptAnswers({});
        dialog.txtKin_Change(0, QString::fromLatin1(c.entry));
        EXPECT_FALSE(dialog.txtKin_Validate(0)) << c.entry;
        EXPECT_EQ(prompts(), (QStringList{t(c.whileTyping), t(c.onLeaving)}));
    }
    EXPECT_EQ(dialog.KojiKin(0), QStringLiteral("600000"));   // refused entries store nothing
    dialog.txtKin_DblClick(0);
    EXPECT_EQ(dialog.txtKin[0], QStringLiteral("1,000,000"));
    EXPECT_EQ(dialog.lblKengyo[0], t("0円"));
    EXPECT_TRUE(dialog.cmdOK_Click());   // no retained earnings: nothing tested
}

TEST_F(DialogTest, SideBusinessSplitReserves)
{
    KengyoFuriwakeInput dialog;
    dialog.setLoadKin(6, QStringLiteral("500"));
    EXPECT_EQ(dialog.lblJyoyo, t("取込み金額 ： 500円      残り 500円を振分けて下さい。"));
    dialog.txtJyoyoKin_Change(0, QStringLiteral("300"));
    EXPECT_EQ(dialog.lblJyoyo, t("取込み金額 ： 500円      残り 200円を振分けて下さい。"));
    dialog.txtJyoyoKin_LostFocus(0);
    dialog.txtJyoyoKin_Change(1, QStringLiteral("100"));
    // 300 + 100 = 400 is not the 500 taken in, so OK refuses even though nothing was wrong while
    // typing.
    dialog.txtJyoyoKin_LostFocus(1);
    dialog.txtKName[0] = t("別途");
    EXPECT_FALSE(dialog.cmdOK_Click());
    EXPECT_EQ(prompts().last(), t("準備金と積立金への振分け金額が正しくありません。　"));
    // A double click fills in what is left: 500 - 300 = 200. The sum is now right and the missing
    // name of the second field becomes the reason for the refusal; the name in field 0 does not
    // stand in for it.
    dialog.txtJyoyoKin_DblClick(1);
    EXPECT_EQ(dialog.TumitateKin(), QStringLiteral("200"));
    EXPECT_FALSE(dialog.cmdOK_Click());
    EXPECT_EQ(prompts().last(), t("積立金の科目名を入力して下さい。　"));
    dialog.txtKName[1] = t(" 修繕 ");
    EXPECT_TRUE(dialog.cmdOK_Click());
    EXPECT_EQ(dialog.TumitateName(), t("修繕"));

    KengyoFuriwakeInput none;
    none.setLoadKin(6, QStringLiteral("0"));
    EXPECT_FALSE(none.reservesEnabled);
    EXPECT_EQ(none.lblJyoyo, t("取込み金額 ： 0円"));
    EXPECT_TRUE(none.cmdOK_Click());
    none.closeBox();
    EXPECT_TRUE(none.Canceled);
}

TEST_F(DialogTest, SalesSplit)
{
    UriageFuriwakeInput dialog;
    dialog.setUriageKin(QStringLiteral("5000000"));
    EXPECT_EQ(dialog.lblUriage, t("読込まれた売上高 ：  5,000,000 円"));
    dialog.txtKoji_Change(QStringLiteral("4200000"));
    EXPECT_EQ(dialog.lblKengyo, t("兼業に係る金額 ：  800,000 円"));
    dialog.txtKoji_LostFocus();
    EXPECT_EQ(dialog.KojiKin(), QStringLiteral("4,200,000"));
    EXPECT_TRUE(dialog.cmdOK_Click());

    dialog.txtKoji_Change(QStringLiteral("5000001"));
    // One yen too many is reported twice, by the change and again by OK.
    EXPECT_FALSE(dialog.cmdOK_Click());
    EXPECT_EQ(prompts(), (QStringList{t("売上高の金額を超えています。　"), t("売上高の金額を超えています。　")}));
    dialog.cmdAll_Click();
    EXPECT_EQ(dialog.KojiKin(), QStringLiteral("5,000,000"));
    EXPECT_EQ(dialog.lblKengyo, t("兼業に係る金額 ：  0 円"));
    // An emptied entry passes OK, and the caption reads 0, not the full 5,000,000.
    dialog.txtKoji_Change(QString());
    EXPECT_EQ(dialog.lblKengyo, t("兼業に係る金額 ：  0 円"));
    EXPECT_TRUE(dialog.cmdOK_Click());
}

TEST_F(DialogTest, DeferredAssetDestination)
{
    KurinobeFuriwakeInput dialog;
    dialog.setFuriwakeKin(QStringLiteral("123456"));
    EXPECT_EQ(dialog.lblFuriwake, t("読込まれた金額 ：  123,456 円"));
    EXPECT_TRUE(dialog.cmdOK_Click());
    EXPECT_EQ(dialog.Destination(), 0);
    EXPECT_EQ(KurinobeFuriwakeInput::destinations()[0], t("創立費"));
    // -1 means no row is selected; the first row is preselected, so OK works without a choice.
    dialog.lstDest = -1;
    EXPECT_FALSE(dialog.cmdOK_Click());
    EXPECT_EQ(prompts(), QStringList{t("リストより振分け先を選択して下さい。　　")});
}

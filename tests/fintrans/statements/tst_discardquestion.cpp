#include <discardprobe.h>
#include <frmKengyoFuriwake.h>
#include <frmTaxSetting.h>
#include <frmUriageFuriwake.h>
#include <frmZeiFuriwake.h>
#include <furiwakeinputs.h>
#include <taxsettinginput.h>
#include <zeifuriwake.h>

#include <reviewdata.h>
#include <reviewreset.h>

#include <msgbox.h>
#include <variant.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace fintrans;

// キャンセル, Esc and the close box of the statements' dialogs where amounts and settings are
// typed, with nothing changed and with a change answered いいえ or はい. The split dialogs of
// the import have no cancel button and take no Esc: their close box alone throws the amounts
// away, and the import keeps an answer only from a dialog that ended without Canceled.
TEST(StatementsDiscard, AskedOnlyWithChangesAndKeepWorkingKeepsThem)
{
    InitReviewDataSet();
    ReviewDataOverride data;
    reviewData().gtTaxSetting = TaxSetting{-1, 5, 0, vb::Variant(qint16(0))};
    msgbox::scriptAnswers({});
    QPointer<QDialog> last;
    const auto ended = [&last] { return last && !last->isVisible(); };
    ZeiFuriwake difference;
    TaxSettingInput setting;
    KengyoFuriwakeInput split;
    UriageFuriwakeInput sales;
    const discardprobe::WindowCase cases[] = {
        {"税差額の振分け, the split unlocked",
         [&] {
             difference = ZeiFuriwake();
             difference.setFormType(0);
             difference.setSagaku(-500);
             return last = new frmZeiFuriwake(difference);
         },
         [](QDialog &d) { static_cast<frmZeiFuriwake &>(d).chkAuto->click(); },
         [](QDialog &d) { return !static_cast<frmZeiFuriwake &>(d).chkAuto->isChecked(); },
         [&] { return ended() && !difference.Cancel(); }},
        {"税処理設定, another mode chosen",
         [&] {
             setting = TaxSettingInput();
             return last = new frmTaxSetting(setting);
         },
         [](QDialog &d) { static_cast<frmTaxSetting &>(d).optInputTax[3]->click(); },
         [](QDialog &d) { return static_cast<frmTaxSetting &>(d).optInputTax[3]->isChecked(); },
         [] { return reviewData().gtTaxSetting.Value.toLong() != 0; }},
        {"振分け設定, an amount typed",
         [&] {
             split = KengyoFuriwakeInput();
             split.setLoadKin(0, QStringLiteral("1000000"));
             return last = new frmKengyoFuriwake(split);
         },
         [](QDialog &d) {
             QLineEdit *amount = static_cast<frmKengyoFuriwake &>(d).txtKin[0];
             amount->setFocus();
             QTest::keyClicks(amount, QStringLiteral("600000"));
         },
         [](QDialog &d) { return static_cast<frmKengyoFuriwake &>(d).txtKin[0]->text() == QStringLiteral("600000"); },
         [&] { return ended() && !split.Canceled; },
         QString(), false},
        {"工事に係る売上の入力, the whole sales taken",
         [&] {
             sales = UriageFuriwakeInput();
             sales.setUriageKin(QStringLiteral("5000000"));
             return last = new frmUriageFuriwake(sales);
         },
         [](QDialog &d) { static_cast<frmUriageFuriwake &>(d).cmdAll->click(); },
         [](QDialog &d) { return static_cast<frmUriageFuriwake &>(d).txtKoji->text() == QStringLiteral("5,000,000"); },
         [&] { return ended() && !sales.Canceled; },
         QString(), false},
    };
    for (const discardprobe::WindowCase &c : cases)
        discardprobe::check(c);
    msgbox::resetScript();
}

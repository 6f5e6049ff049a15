/*
 * Tests the dialog windows on top of their logic objects: a test prepares the logic, builds the
 * window on it, works the widgets with keys, clicks and close(), and then looks at the widgets,
 * the logic object and the data set. Answers to the question asked on closing have to be scripted
 * before the close or cancel that raises it. The logic object is declared before its window, so it
 * outlives the window that refers to it.
 */
#include <frmKabushiki.h>
#include <frmKengyoFuriwake.h>
#include <frmKurinobeFuriwake.h>
#include <frmTaxSetting.h>
#include <frmUriageFuriwake.h>
#include <frmZeiFuriwake.h>
#include <furiwakeinputs.h>
#include <kabushikiinput.h>
#include <taxsettinginput.h>
#include <zeifuriwake.h>

#include <reviewdata.h>
#include <reviewreset.h>

#include <entrylimit.h>
#include <entrytip.h>
#include <msgbox.h>
#include <variant.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace fintrans;

namespace {

// Sends one key press per character straight to the widget. sendEvent returns after the press is
// handled, so filters and change handlers have run for one character before the next arrives. The
// key code is 0; the character travels in the event's text. setText would not go through key
// handling.
void type(QWidget *field, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field, &press);
    }
}

class DialogWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitReviewDataSet();
        msgbox::scriptAnswers({});
    }
    void TearDown() override { msgbox::resetScript(); }

    ReviewDataOverride data;
};

} // namespace

TEST_F(DialogWindowTest, TaxDifferenceWindow)
{
    ZeiFuriwake logic;
    logic.setFormType(0);
    // Set before the window is built, which then already shows the 500 in difference column 0 and,
    // by the automatic split, in amount 1.
    logic.setSagaku(-500);
    frmZeiFuriwake dialog(logic);
    dialog.show();
    EXPECT_EQ(dialog.txtSagaku[0]->text(), QStringLiteral("500"));
    EXPECT_EQ(dialog.txtN[1]->text(), QStringLiteral("500"));
    EXPECT_TRUE(dialog.txtN[5]->isReadOnly());   // automatic split: locked

    dialog.chkAuto->click();
    EXPECT_FALSE(dialog.txtN[5]->isReadOnly());
    dialog.txtN[5]->setFocus();
    // An amount that splits more than the difference: said at the field, which keeps what it
    // held; the split stays as it was.
    QStringList notices;
    // The receiver holds a reference to the local list, so it is taken out again right after the
    // typing.
    widgets::setEntryNoticeReceiver([&notices](const QString &message) { notices.append(message); });
    // The 500 is already split, and one more yen would make 501.
    type(dialog.txtN[5], QStringLiteral("1"));
    widgets::setEntryNoticeReceiver({});
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    EXPECT_EQ(notices, QStringList{QString::fromUtf8("振分金額が多すぎます。　")});
    // A fatal check, since the next line uses the pointer.
    ASSERT_NE(widgets::shownEntryTip(), nullptr);
    EXPECT_EQ(widgets::shownEntryTip()->window(), &dialog);
    // Takes the tip away before the next field is typed into.
    widgets::hideEntryTip();
    EXPECT_TRUE(dialog.txtN[5]->text().isEmpty());
    EXPECT_EQ(dialog.txtNokori[0]->text(), QStringLiteral("0"));
    EXPECT_TRUE(dialog.cmdOK->isEnabled());
    type(dialog.txtN[3], QStringLiteral("x"));   // not an amount character
    EXPECT_TRUE(dialog.txtN[3]->text().isEmpty());

    msgbox::scriptAnswers({msgbox::vbYes});   // はい: throw the changed split away
    dialog.close();   // the close box
    EXPECT_TRUE(logic.Cancel());
}

TEST_F(DialogWindowTest, IssuedSharesWindowStoresOnClose)
{
    reviewData().gtHojinZaimu[0].BS[92] = 10000.0;
    KabushikiInput logic;
    logic.setFromKessan(true);
    frmKabushiki dialog(logic);
    dialog.show();
    type(dialog.txtKabusuu, QStringLiteral("200"));
    // 10000 thousand yen / 200 shares = 50,000 yen. No OK is pressed: closing the window is what
    // stores the count.
    EXPECT_EQ(dialog.lblShihon[1]->text(), QStringLiteral("50,000"));
    dialog.close();
    EXPECT_EQ(reviewData().glngIssuedShares[0], 200);
}

TEST_F(DialogWindowTest, TaxSettingWindowOkAndCancel)
{
    reviewData().gtTaxSetting = TaxSetting{-1, 5, 0, vb::Variant(qint16(0))};
    {
        TaxSettingInput logic;
        frmTaxSetting dialog(logic);
        dialog.show();
        EXPECT_TRUE(dialog.optInputTax[0]->isChecked());
        dialog.optInputTax[3]->click();
        // The field already shows the stored rate of 5; without clearing, the typed characters
        // would be added to it.
        dialog.txtTax->clear();
        type(dialog.txtTax, QStringLiteral("8a.0"));   // the letter is dropped
        EXPECT_EQ(dialog.txtTax->text(), QStringLiteral("8.0"));
        msgbox::scriptAnswers({msgbox::vbYes});   // はい: throw the changes away
        dialog.cmdCancel->click();
        EXPECT_FALSE(dialog.isVisible());
    }
    // The cancelled choice 3 did not reach the data set, so the second dialog starts from the same
    // setting as the first.
    EXPECT_EQ(reviewData().gtTaxSetting.Value.toLong(), 0);
    TaxSettingInput logic;
    frmTaxSetting dialog(logic);
    dialog.optInputTax[3]->click();
    // Text set this way passes no key presses, so the filter tested above plays no part here.
    dialog.txtTax->setText(QStringLiteral("8.0"));
    dialog.cmdOK->click();
    EXPECT_EQ(reviewData().gtTaxSetting.Value.toLong(), 3);
    EXPECT_EQ(reviewData().gtTaxSetting.InputMode, 0);
    EXPECT_EQ(reviewData().gtTaxSetting.Rate, 8.0f);
}

TEST_F(DialogWindowTest, AllocationWindowsCloseBoxIsCancel)
{
    KengyoFuriwakeInput split;
    split.setLoadKin(0, QStringLiteral("1000000"));
    frmKengyoFuriwake splitDialog(split);
    splitDialog.show();
    EXPECT_EQ(splitDialog.lblKin[0]->text(), QString::fromUtf8("1,000,000円"));
    type(splitDialog.txtKin[0], QStringLiteral("600000"));
    // 1,000,000 - 600,000, updated while typing, before OK is clicked.
    EXPECT_EQ(splitDialog.lblKengyo[0]->text(), QString::fromUtf8("400,000 円"));
    splitDialog.cmdOK->click();
    EXPECT_FALSE(splitDialog.isVisible());
    EXPECT_FALSE(split.Canceled);

    UriageFuriwakeInput sales;
    sales.setUriageKin(QStringLiteral("5000000"));
    frmUriageFuriwake salesDialog(sales);
    salesDialog.show();
    salesDialog.cmdAll->click();
    EXPECT_EQ(salesDialog.txtKoji->text(), QStringLiteral("5,000,000"));
    msgbox::scriptAnswers({msgbox::vbYes});   // はい: throw the amount away
    // The amount was changed with cmdAll, so closing asks first; the scripted Yes lets the window
    // close, and the logic ends up as cancelled.
    salesDialog.close();
    EXPECT_TRUE(sales.Canceled);

    KurinobeFuriwakeInput deferred;
    deferred.setFuriwakeKin(QStringLiteral("1000"));
    frmKurinobeFuriwake deferredDialog(deferred);
    deferredDialog.show();
    EXPECT_EQ(deferredDialog.lstDest->currentRow(), 0);
    // The row number is the destination that the logic returns after OK.
    deferredDialog.lstDest->setCurrentRow(6);
    deferredDialog.cmdOK->click();
    EXPECT_EQ(deferred.Destination(), 6);
    EXPECT_FALSE(deferred.Canceled);
}

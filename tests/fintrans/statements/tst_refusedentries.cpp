// An entry the statement window or an allocation dialog refuses as it ends, ended by a click on
// a button or a toolbar tool: said at once at the cell or box, the click goes no further, and
// the cell or box and the answers keep what they held. Put right, the next click acts.

#include <frmKengyoFuriwake.h>
#include <frmUriageFuriwake.h>
#include <frmZaimuDetailsN.h>
#include <furiwakeinputs.h>
#include <statementgrid.h>

#include <amounttext.h>
#include <mdlGetRegPalamKs.h>
#include <mdlRegControl.h>
#include <reviewdata.h>
#include <reviewreset.h>

#include <entrylimit.h>
#include <entrytip.h>
#include <msgbox.h>
#include <variant.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace fintrans;

namespace {

QString t(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

class RefusedEntries : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitReviewDataSet();
        msgbox::scriptAnswers({});
        gtKsOptions.ShowZaimuDetailsMsg = false;
        WriteRegString(QStringLiteral("Pellix"), QStringLiteral("Options"), QStringLiteral("ZmDetailMessage"),
                       QStringLiteral("1"));
        widgets::setEntryNoticeReceiver([this](const QString &message) { notices.append(message); });
    }
    void TearDown() override
    {
        widgets::hideEntryTip();
        widgets::setEntryNoticeReceiver({});
        msgbox::resetScript();
    }

    ReviewDataSet &d() { return data.data(); }

    ReviewDataOverride data;
    QStringList notices;
};

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The editor of the grid's cell, opened as a key opens it, holding `text`.
QLineEdit *leaveInCell(StatementGrid *grid, int row, int column, const QString &text)
{
    grid->setFocus();
    if (!grid->moveToCell(row, column))
        return nullptr;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    QCoreApplication::sendEvent(grid, &key);
    for (QLineEdit *line : grid->findChildren<QLineEdit *>()) {
        if (line->isVisibleTo(grid)) {
            line->setText(text);
            return line;
        }
    }
    return nullptr;
}

// What a click aims at.
struct Target
{
    const char *name;
    std::function<QWidget *()> widget;
};

} // namespace

TEST_F(RefusedEntries, AStatementCellRefusedAsItsEntryEndsHoldsTheClick)
{
    auto w = std::make_unique<frmZaimuDetailsN>();
    w->InitTreeGrid(3);
    w->show();
    QApplication::setActiveWindow(w.get());
    settle();
    StatementGrid *grid = w->grid();
    ASSERT_TRUE(w->clickNode(QStringLiteral("Rieki")));
    const auto sen = [this] { return VariantToDouble(d().gtAppropriationLines.Amount[23]); };
    ASSERT_NE(leaveInCell(grid, 31, 6, QStringLiteral("20")), nullptr);
    grid->commitEdit();
    settle();
    ASSERT_EQ(sen(), 20.0);
    const QString shown = grid->text(31, 6);
    QToolBar *tools = w->findChild<QToolBar *>();
    ASSERT_NE(tools, nullptr);
    const Target targets[] = {
        // A button that takes the focus as it is pressed, and a tool that takes none.
        {"説明の閉じる", [&]() -> QWidget * { return w->legendPanel()->findChild<QAbstractButton *>(); }},
        {"ツールの閉じる", [&]() -> QWidget * {
             return tools->widgetForAction(tools->findChild<QAction *>(QStringLiteral("close")));
         }},
    };
    for (const Target &target : targets) {
        SCOPED_TRACE(target.name);
        QWidget *widget = target.widget();
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible());
        ASSERT_NE(leaveInCell(grid, 31, 6, QStringLiteral("500")), nullptr);
        notices.clear();
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
        settle();
        EXPECT_TRUE(msgbox::shownMessages().isEmpty()) << "the click acted";
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->legendPanel()->isVisible()) << "the click acted";
        ASSERT_EQ(notices.size(), 1) << "the refusal was not said";
        EXPECT_EQ(notices[0], t("銭の位は３桁以上の数値は入力出来ません。　"));
        ASSERT_NE(widgets::shownEntryTip(), nullptr) << "not said at the cell";
        EXPECT_EQ(widgets::shownEntryTip()->window(), w.get());
        EXPECT_EQ(sen(), 20.0);
        EXPECT_EQ(grid->text(31, 6), shown);
        if (grid->isEditing())
            grid->commitEdit();
        settle();
    }
    // Put right, the next click on the legend's button acts.
    ASSERT_NE(leaveInCell(grid, 31, 6, QStringLiteral("50")), nullptr);
    notices.clear();
    QWidget *hide = targets[0].widget();
    QTest::mouseClick(hide, Qt::LeftButton, Qt::NoModifier, hide->rect().center());
    settle();
    EXPECT_FALSE(w->legendPanel()->isVisible()) << "the click past the correction did not act";
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(sen(), 50.0);
    msgbox::scriptAnswers({msgbox::vbNo});
    w->CloseForm();
}

// 振分け設定's construction amounts: typed over the imported amount, not a number, or below 0,
// and OK clicked; then Enter in the field.
TEST_F(RefusedEntries, AnAllocationAmountRefusedAsItsFieldIsLeftHoldsTheClick)
{
    const struct
    {
        const char *typed;
        const char *said;
    } cases[] = {
        {"1200000", "入力金額が大きすぎます。　"},
        {"12x", "入力金額が不正です。　"},
        {"-5", "マイナスの金額は入力出来ません。　"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        KengyoFuriwakeInput logic;
        logic.setLoadKin(0, QStringLiteral("1000000"));
        logic.setLoadKin(1, QStringLiteral("500"));
        frmKengyoFuriwake dialog(logic);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        settle();
        QLineEdit *field = dialog.txtKin[0];
        // What the field held as the entry began: an amount taken before.
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("300"));
        dialog.txtKin[1]->setFocus();
        settle();
        ASSERT_EQ(logic.KojiKin(0), QStringLiteral("300"));
        const QString held = field->text();
        const auto typeOver = [&](const QString &text) {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, text);
            notices.clear();
        };
        const auto refusalSaid = [&] {
            EXPECT_TRUE(dialog.isVisible()) << "the click acted";
            EXPECT_TRUE(msgbox::shownMessages().isEmpty());
            ASSERT_EQ(notices.size(), 1) << "the refusal was not said";
            EXPECT_EQ(notices[0], t(c.said));
            ASSERT_NE(widgets::shownEntryTip(), nullptr) << "not said at the box";
            EXPECT_EQ(widgets::shownEntryTip()->window(), &dialog);
            EXPECT_EQ(field->text(), held);
            EXPECT_EQ(dialog.lblKengyo[0]->text(), t("999,700 円")) << "the side-business amount of the text refused";
            EXPECT_EQ(QApplication::focusWidget(), field);
            EXPECT_EQ(logic.KojiKin(0), QStringLiteral("300"));
            EXPECT_EQ(logic.KengyoKin(0), QStringLiteral("999700"));
        };
        typeOver(QString::fromLatin1(c.typed));
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton, Qt::NoModifier, dialog.cmdOK->rect().center());
        settle();
        refusalSaid();
        typeOver(QString::fromLatin1(c.typed));
        QTest::keyClick(field, Qt::Key_Return);
        settle();
        refusalSaid();
        // Put right, the next click acts.
        typeOver(QStringLiteral("600000"));
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton, Qt::NoModifier, dialog.cmdOK->rect().center());
        settle();
        EXPECT_FALSE(dialog.isVisible()) << "the click past the correction did not act";
        EXPECT_TRUE(notices.isEmpty());
        EXPECT_EQ(logic.KojiKin(0), QStringLiteral("600000"));
        EXPECT_EQ(logic.KengyoKin(0), QStringLiteral("400000"));
        widgets::hideEntryTip();
    }
}

// 工事に係る売上の入力: an amount over the sales is said at its field as it is typed and again at
// OK, which leaves the dialog open; no message box comes over the typing.
TEST_F(RefusedEntries, ASalesSplitOverTheSalesIsSaidAtItsField)
{
    UriageFuriwakeInput logic;
    logic.setUriageKin(QStringLiteral("5000"));
    frmUriageFuriwake dialog(logic);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    settle();
    dialog.txtKoji->setFocus();
    QTest::keyClicks(dialog.txtKoji, QStringLiteral("6000"));
    EXPECT_EQ(notices, QStringList{t("売上高の金額を超えています。　")});
    notices.clear();
    QTest::mouseClick(dialog.cmdOK, Qt::LeftButton, Qt::NoModifier, dialog.cmdOK->rect().center());
    settle();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(notices, QStringList{t("売上高の金額を超えています。　")});
    ASSERT_NE(widgets::shownEntryTip(), nullptr);
    EXPECT_EQ(widgets::shownEntryTip()->window(), &dialog);
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
}

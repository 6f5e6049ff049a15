// A statement's cell being edited goes on after a dialog, in the statement entry window as the
// library's host shows it: the clerk types 「1234」 into an amount, moves the cursor after 「12」,
// opens 税設定 from the window's toolbar (a dialog over the grid) and leaves it every way; then 「7」
// goes in at the cursor (「12734」) and Esc ends the entry, the amount as it was. Tried on the
// tests' own desktop with a real window manager.

#include "../clerk.h"

#include <frmTaxSetting.h>
#include <frmZaimuDetailsN.h>
#include <mdlGetRegPalamKs.h>
#include <mdlRegControl.h>
#include <reviewdata.h>
#include <reviewreset.h>
#include <statementgrid.h>

#include <cellentryplace.h>
#include <discardguard.h>
#include <msgbox.h>
#include <openerfocus.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

using namespace fintrans;

namespace {

class StatementEntry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        desktop::requireDesktop();
        if (IsSkipped() || HasFatalFailure())
            return;
        // As the library installs them for its host.
        widgets::guardDiscards();
        widgets::giveFocusBackToOpeners();
        widgets::keepCellEntriesOverWindows();
        InitReviewDataSet();
        msgbox::scriptAnswers({});
        gtKsOptions.ShowZaimuDetailsMsg = false;
        WriteRegString(QStringLiteral("Pellix"), QStringLiteral("Options"), QStringLiteral("ZmDetailMessage"), QStringLiteral("1"));
    }
    void TearDown() override { msgbox::resetScript(); }

    ReviewDataOverride m_data;
};

// The line of the editor that has the keys in `grid`.
QLineEdit *editorLine(const QWidget *grid)
{
    auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    return line && grid->isAncestorOf(line) ? line : nullptr;
}

QPushButton *buttonOf(QWidget *window, const QString &caption)
{
    for (QPushButton *button : window->findChildren<QPushButton *>())
        if (button->isVisible() && button->isEnabled() && button->text().remove(QLatin1Char('&')).startsWith(caption))
            return button;
    return nullptr;
}

} // namespace

namespace {

// The amount of 現金 in 貸借対照表, 税設定 over it left every way.
void walkTaxSetting()
{
    auto window = std::make_unique<frmZaimuDetailsN>();
    window->InitTreeGrid(0);
    window->resize(1000, 700);
    window->move(0, 0);
    window->show();
    StatementGrid *grid = window->grid();
    ASSERT_TRUE(window->clickNode(QStringLiteral("Shisan1")));
    QToolBar *tools = nullptr;
    for (QToolBar *bar : window->findChildren<QToolBar *>())
        tools = bar;
    ASSERT_NE(tools, nullptr);
    QAction *taxSetting = window->toolbarAction(QStringLiteral("set"));
    ASSERT_NE(taxSetting, nullptr);
    const int row = 4;
    const int column = 4;
    const QString held = grid->text(row, column);
    const std::pair<const char *, int> ways[] = {{"Esc", 0}, {"キャンセル", 1}, {"close box", 2}, {"OK", 3}};
    int cases = 0;
    for (const auto &way : ways) {
        // Typed at once as the desktop gives the window the keys, or once the place shows, in turn.
        const bool atOnce = cases++ % 2 == 0;
        SCOPED_TRACE(std::string(way.first) + (atOnce ? ", typed at once" : ", typed once the place shows"));
        QPointer<QWidget> over;
        QString typedText;
        Clerk clerk;
        clerk.then(QStringLiteral("the window has the keys"), [&] { return hasTheKeys(window.get()); },
                   [&] {
                       grid->setFocus(Qt::OtherFocusReason);
                       grid->moveToCell(row, column);
                   });
        clerk.then(QStringLiteral("the amount is the current cell"),
                   [&] { return grid->hasFocus() && grid->currentRow() == row && grid->currentColumn() == column; },
                   [&] {
                       // The clerk's double click opens the amount's editor.
                       const QRect cell = grid->visualRect(grid->model()->index(row, column));
                       doubleClickAt(grid->viewport()->mapToGlobal(cell.center()));
                   });
        clerk.then(QStringLiteral("the amount's editor has the keys"), [&] { return editorLine(grid) != nullptr; },
                   [&] {
                       QLineEdit *line = editorLine(grid);
                       line->setText(QStringLiteral("1234"));
                       line->setCursorPosition(2);
                       click(tools->widgetForAction(taxSetting));
                   });
        clerk.then(QStringLiteral("税設定 has the keys"),
                   [&] {
                       over = dynamic_cast<frmTaxSetting *>(QApplication::activeModalWidget());
                       return over && hasTheKeys(over);
                   },
                   [&] {
                       switch (way.second) {
                       case 0: keys({QStringLiteral("Escape")}); break;
                       case 1: click(buttonOf(over, QStringLiteral("キャンセル"))); break;
                       case 2: closeBox(); break;
                       case 3: click(buttonOf(over, QStringLiteral("OK"))); break;
                       }
                   });
        // A question the way out asks in turn is answered with its default.
        QSet<QWidget *> answered;
        clerk.then(QStringLiteral("the windows over it are gone"), [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal != over && hasTheKeys(modal) && !answered.contains(modal)) {
                answered.insert(modal);
                keys({QStringLiteral("Return")});
            }
            return !modal && (!over || !over->isVisible());
        });
        if (atOnce) {
            clerk.thenAhead(QStringLiteral("the desktop gives the window the keys"),
                            [&] { return !QApplication::activeModalWidget() && desktop::desktopFocusIsOn(window.get()); },
                            [] { typed(QStringLiteral("7")); });
        } else {
            clerk.then(QStringLiteral("the editor has the keys again, its cursor where it was"),
                       [&] {
                           QLineEdit *line = editorLine(grid);
                           return hasTheKeys(window.get()) && line && line->text() == QStringLiteral("1234")
                                  && line->cursorPosition() == 2 && !line->hasSelectedText();
                       },
                       [] { typed(QStringLiteral("7")); });
        }
        clerk.then(QStringLiteral("the key typed arrives"),
                   [&] {
                       QLineEdit *line = editorLine(grid);
                       return line && line->text() != QStringLiteral("1234");
                   },
                   [&] {
                       typedText = editorLine(grid)->text();
                       keys({QStringLiteral("Escape")});
                   });
        clerk.then(QStringLiteral("Esc ended the entry"), [&] { return !editorLine(grid); });
        QString stuck;
        const bool done = clerk.run(stuck);
        QLineEdit *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        EXPECT_TRUE(done) << "waited in vain: " << stuck.toStdString() << "; the keys are with "
                          << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing")
                          << (line ? " holding " + line->text().toStdString() : std::string());
        EXPECT_EQ(typedText, QStringLiteral("12734"));
        EXPECT_EQ(grid->text(row, column), held) << "Esc left the amount changed";
        if (!done)
            break;
    }
    window->hide();
}

} // namespace

TEST_F(StatementEntry, AnAmountsEntryGoesOnAfterTheTaxSettingLeftEveryWay)
{
    walkTaxSetting();
}

// The same on a loaded machine: the window manager's focusing as the dialog opens and closes
// comes late, after the window has gone on.
TEST_F(StatementEntry, AnAmountsEntryGoesOnUnderASlowWindowManager)
{
    const desktop::SlowWindowManager slow(300);
    walkTaxSetting();
}

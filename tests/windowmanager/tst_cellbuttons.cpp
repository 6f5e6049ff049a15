// Every button a window shows in or beside a grid's cell opens its picker on one click: each
// document window (the roster among them) is walked for the buttons its grids hold on their
// viewports, each cell of the first row is made the current one, and every button shown for it
// is clicked once on the tests' own desktop with a real window manager. The picker opens for
// the cell the clerk was in, which is still the current one.

#include "clerk.h"
#include "desktopfixture.h"

#include <spreadgrid.h>

#include "entrywalk.h"
#include "shellfixture.h"


#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDialog>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>

namespace {

// The buttons `grid` holds on its viewport: shown beside the current cell where it offers a
// picker.
QList<QAbstractButton *> cellButtons(QAbstractItemView *grid)
{
    return grid->viewport()->findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
}

// Whether the window waits to place something (a button placed a moment after the cell moved).
bool placing(QWidget *window)
{
    const QList<QTimer *> timers = window->findChildren<QTimer *>();
    return std::any_of(timers.cbegin(), timers.cend(), [](const QTimer *timer) { return timer->isActive() && timer->isSingleShot(); });
}

class CellButtons : public DesktopDocumentsFixture
{
protected:
    void SetUp() override
    {
        DesktopDocumentsFixture::SetUp();
        if (!started())
            return;
        useMunicipalityTable(QStringLiteral("cellbuttonlookups"));
        if (!HasFatalFailure())
            waitForTheKeys();
    }
};

} // namespace

TEST_F(CellButtons, EveryButtonShownInACellOpensItsPickerOnOneClick)
{
    msgbox::scriptAnswers({});
    QStringList walked;
    forEveryDocumentWindow([&](QWidget *window, const QString &title) {
        QApplication::processEvents();
        for (QAbstractItemView *grid : window->findChildren<QAbstractItemView *>()) {
            const QList<QAbstractButton *> buttons = cellButtons(grid);
            const QAbstractItemModel *model = grid->model();
            if (buttons.isEmpty() || !model || model->rowCount() == 0 || !grid->isVisible())
                continue;
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex cell = model->index(0, column);
                const QString where = QStringLiteral("%1 %2 column %3").arg(title, grid->objectName()).arg(column);
                SCOPED_TRACE(where.toStdString());
                QAbstractButton *shown = nullptr;
                QPointer<QDialog> picker;
                QString opened;
                Clerk clerk;
                clerk.then(QStringLiteral("the window has the keys"), [&] { return ::hasTheKeys(m_main.get()); },
                           [&] {
                               // As the clerk's arrow keys or click move the cursor.
                               grid->setFocus(Qt::OtherFocusReason);
                               grid->scrollTo(cell);
                               if (auto *spread = qobject_cast<widgets::SpreadGrid *>(grid))
                                   spread->moveToCell(cell.row(), cell.column());
                               else
                                   grid->setCurrentIndex(cell);
                           });
                clerk.then(QStringLiteral("the cell is the current one, its button placed"), [&] {
                    return grid->hasFocus() && grid->currentIndex() == cell && !placing(window);
                });
                QString stuck;
                ASSERT_TRUE(clerk.run(stuck)) << "waited in vain: " << stuck.toStdString();
                for (QAbstractButton *button : buttons) {
                    if (button->isVisible())
                        shown = button;
                }
                if (!shown)
                    continue;
                // The clerk scrolls the button beside the cell into view.
                QScrollBar *across = grid->horizontalScrollBar();
                while (!grid->viewport()->rect().contains(shown->geometry()) && across->value() < across->maximum()) {
                    across->setValue(across->value() + across->singleStep());
                    ASSERT_TRUE(QTest::qWaitFor([&] { return !placing(window); }, desktop::patience()));
                }
                if (!grid->viewport()->rect().contains(shown->geometry()) || !shown->isVisible()) {
                    ADD_FAILURE() << "the button is not in view";
                    continue;
                }
                const QString caption = shown->text();
                Clerk clicks;
                clicks.then(QStringLiteral("the button is in view"), [&] { return shown->isVisible(); },
                            [&] { click(shown); });
                clicks.then(QStringLiteral("a picker has the keys"),
                            [&] {
                                picker = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                                return picker && ::hasTheKeys(picker);
                            },
                            [&] {
                                opened = QString::fromLatin1(picker->metaObject()->className());
                                // Asked for the cell the clerk was in.
                                EXPECT_EQ(grid->currentIndex(), cell) << "the click moved the cursor";
                                picker->done(QDialog::Rejected);
                            });
                clicks.then(QStringLiteral("the window has the keys again"),
                            [&] { return !QApplication::activeModalWidget() && ::hasTheKeys(m_main.get()); });
                EXPECT_TRUE(clicks.run(stuck)) << "waited in vain: " << stuck.toStdString() << "; the cursor is on column "
                                               << grid->currentIndex().column() << ", "
                                               << msgbox::shownMessages().size() << " messages said";
                walked << where + QStringLiteral(" ") + caption + QStringLiteral(": ") + opened;
            }
        }
    });
    std::cout << walked.join(QLatin1Char('\n')).toStdString() << std::endl;
    // The walk found the cell buttons of 様式４'s office list and of the roster, one of each
    // kind of picker.
    for (const char *expected : {"様式４ 営業所一覧表 ssItiran0 column 2 コード選択...: frmSelectAddress",
                                 "職員名簿 ssMeibo column 5 日付入力...: frmInputDate", "職員名簿 ssMeibo column 9 コード選択...: frmSikakuSel",
                                 "職員名簿 ssMeibo column 19 コード選択...: frmSelCode", "職員名簿 ssMeibo column 21 専任登録...: frmMeiboSennin"}) {
        EXPECT_TRUE(walked.contains(QString::fromUtf8(expected)))
            << expected << " not walked: " << walked.join(QStringLiteral(", ")).toStdString();
    }
}

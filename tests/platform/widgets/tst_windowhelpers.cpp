#include <windowhelpers.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScrollBar>
#include <QStyleHints>
#include <QTableWidget>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// A grid with more rows and columns than it shows, so both bars can move.
struct Grid final
{
    QTableWidget table{200, 60};

    Grid()
    {
        table.resize(300, 200);
        table.show();
        table.verticalScrollBar()->setValue(50);
        table.horizontalScrollBar()->setValue(20);
    }

    // One wheel event as the platform delivers it: to the viewport of the grid.
    bool wheel(int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(table.viewport(), &event);
        return event.isAccepted();
    }
    int row() const { return table.verticalScrollBar()->value(); }
    int column() const { return table.horizontalScrollBar()->value(); }
};

} // namespace

TEST(CenterForm, CentresAtOneThirdAndGoesNegativeWhenLarger)
{
    const QRect screen(0, 0, 1000, 700);
    EXPECT_EQ(widgets::centeredPosition(screen, QSize(400, 100)), QPoint(300, 200));
    EXPECT_EQ(widgets::centeredPosition(QRect(1000, 0, 1000, 700), QSize(400, 100)), QPoint(1300, 200));
    const QPoint larger = widgets::centeredPosition(screen, QSize(1301, 1000));
    EXPECT_EQ(larger, QPoint(-150, -100));

    QDialog dialog;
    dialog.resize(200, 100);
    widgets::CenterForm(&dialog);
    const QRect area = dialog.screen()->geometry();
    EXPECT_EQ(dialog.pos(), widgets::centeredPosition(area, dialog.frameGeometry().size()));
    widgets::CenterForm(nullptr);
}

TEST(WheelScroll, NotchStepsLinesAndPassesOnWhatItCannotScroll)
{
    Grid grid;
    ASSERT_EQ(widgets::HookWheel(&grid.table), 1);
    widgets::SetWheelLines(3);
    const int before = grid.row();

    // One notch away from the user: three lines up, and the grid never sees the event.
    grid.wheel(120);
    EXPECT_EQ(grid.row(), before - 3);
    grid.wheel(-240);
    EXPECT_EQ(grid.row(), before + 3);
    // Less than half a notch is no notch: the grid gets the event itself.
    QWheelEvent partial(QPointF(), QPointF(), QPoint(), QPoint(0, 50), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
    EXPECT_FALSE(widgets::WheelWindowProc(&grid.table, &partial));

    // Ctrl turns the notch sideways, one column per notch by default.
    const int column = grid.column();
    grid.wheel(120, Qt::ControlModifier);
    EXPECT_EQ(grid.column(), column - widgets::GetWheelColumns());
    EXPECT_EQ(grid.row(), before + 3);

    // Without a horizontal bar the Ctrl notch is passed on, and so is any notch while hidden.
    grid.table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWheelEvent sideways(QPointF(), QPointF(), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                         Qt::NoScrollPhase, false);
    EXPECT_FALSE(widgets::WheelWindowProc(&grid.table, &sideways));
    grid.table.hide();
    QWheelEvent plain(QPointF(), QPointF(), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    EXPECT_FALSE(widgets::WheelWindowProc(&grid.table, &plain));
    widgets::UnhookWheel();
    EXPECT_EQ(widgets::hookedWheelWidget(), nullptr);
}

TEST(WheelScroll, SecondHookReleasesFirstAndSettersKeepTheirRange)
{
    Grid first;
    Grid second;
    widgets::HookWheel(&first.table);
    widgets::HookWheel(&second.table);
    EXPECT_EQ(widgets::hookedWheelWidget(), &second.table);
    const int row = first.row();
    QWheelEvent event(QPointF(), QPointF(), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    EXPECT_FALSE(widgets::WheelWindowProc(&first.table, &event)) << "the first grid is no longer hooked";
    EXPECT_EQ(first.row(), row);

    widgets::SetWheelLines(7);
    for (qint32 ignored : {31, 0, -1})
        widgets::SetWheelLines(ignored);
    EXPECT_EQ(widgets::GetWheelLines(), 7);
    widgets::SetWheelColumns(4);
    widgets::SetWheelColumns(31);
    EXPECT_EQ(widgets::GetWheelColumns(), 4);
    // A hook reads the lines again from the platform but keeps the columns.
    widgets::HookWheel(&first.table);
    EXPECT_EQ(widgets::GetWheelLines(), QGuiApplication::styleHints()->wheelScrollLines() < 1
                                            ? 3 : QGuiApplication::styleHints()->wheelScrollLines());
    EXPECT_EQ(widgets::GetWheelColumns(), 4);
    widgets::UnhookWheel();
}

TEST(PointerHourglass, SetsTheHourglassForItsLifetime)
{
    QGuiApplication::setOverrideCursor(Qt::IBeamCursor);
    {
        widgets::PointerHourglass hourglass;
        ASSERT_TRUE(QGuiApplication::overrideCursor());
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    ASSERT_TRUE(QGuiApplication::overrideCursor());
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::IBeamCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_FALSE(QGuiApplication::overrideCursor());
}

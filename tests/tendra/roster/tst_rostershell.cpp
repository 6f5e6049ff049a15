#include <applicationstate.h>
#include <frmMeibomaster.h>
#include <msgbox.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMap>
#include <QTableWidget>
#include <QEventLoop>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The roster with a recording host: the command-bar tools, the status text and the popup.
class RosterShell : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ApplicationState &state = m_scoped.state();
        state.gtStaff.resize(6);
        for (int i = 0; i < 6; ++i) {
            state.gtStaff[i].Names[0] = QStringLiteral("姓%1").arg(i);
            state.gtStaff[i].Names[1] = QStringLiteral("名%1").arg(i);
        }
        // 役員 (mark 2) for entries 1, 4 and 5; the display order runs backwards.
        for (int i : {1, 4, 5})
            state.gtStaff[i].Marks[2] = QStringLiteral("○");
        ResetStaffOrder(state);
        state.gcolStaffOrder = {5, 4, 3, 2, 1, 0};
        RosterHost &host = rosterHost();
        host.setToolEnabled = [this](const QString &id, bool enabled) { m_tools[id] = enabled; };
        host.enableEditCommands = [this](bool enabled) { m_edit = enabled; };
        host.setStatusText = [this](const QString &text) { m_status = text; };
        host.showGridPopup = [this](const QPoint &) { ++m_popups; };
        msgbox::scriptAnswers({});
    }
    void TearDown() override
    {
        rosterHost() = RosterHost{};
        msgbox::resetScript();
    }

    ScopedApplicationState m_scoped;
    QMap<QString, bool> m_tools;
    bool m_edit = false;
    QString m_status;
    int m_popups = 0;
};

} // namespace

TEST_F(RosterShell, ClassFilterShowsOnlyTheClassAndEditsLandInTheRightEntries)
{
    frmMeibomaster window;
    window.filterList()->setCurrentIndex(3);  // 役員
    ASSERT_EQ(window.grid()->rowCount(), 3);
    // Display order: entries 5, 4, then 1.
    EXPECT_EQ(window.grid()->item(0, 1)->text(), QStringLiteral("姓5"));
    EXPECT_EQ(window.grid()->item(2, 1)->text(), QStringLiteral("姓1"));
    EXPECT_FALSE(m_tools.value(QStringLiteral("IDM_MNUINSROW"), true));
    EXPECT_FALSE(m_tools.value(QStringLiteral("IDM_MNUEDITDELROW"), true));
    EXPECT_TRUE(m_edit);
    window.grid()->item(2, 3)->setText(QStringLiteral("ヤマ"));
    EXPECT_EQ(m_scoped.state().gtStaff[1].Names[2], QStringLiteral("ヤマ"));
    EXPECT_TRUE(m_scoped.state().gtStaff[3].Names[2].isEmpty());
    // Unmarking keeps the row until the filter is applied again.
    window.grid()->item(1, 46)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(m_scoped.state().gtStaff[4].Marks[2].isEmpty());
    EXPECT_EQ(window.grid()->rowCount(), 3);

    // A class nobody has: no rows, edit commands off.
    window.filterList()->setCurrentIndex(6);  // 株主
    EXPECT_EQ(window.grid()->rowCount(), 0);
    EXPECT_FALSE(m_edit);
    // Back to all: every row, row commands on.
    window.filterList()->setCurrentIndex(0);
    EXPECT_EQ(window.grid()->rowCount(), 6);
    EXPECT_TRUE(m_tools.value(QStringLiteral("IDM_MNUINSROW")));
    EXPECT_TRUE(m_edit);
    // The filter member itself, for the marks the list does not order the same way.
    window.ShowFilteredRows(2);
    EXPECT_EQ(window.grid()->rowCount(), 2);
    window.grid()->item(1, 1)->setText(QStringLiteral("変更"));
    EXPECT_EQ(m_scoped.state().gtStaff[1].Names[0], QStringLiteral("変更"));
}

TEST_F(RosterShell, StatusTextAndPickerButtonFollowTheActiveCell)
{
    frmMeibomaster window;
    window.resize(900, 500);
    window.grid()->setCurrentCell(2, 0);
    EXPECT_EQ(m_status, QStringLiteral("選択している行：3行目　氏名：姓3 名3"));
    // A picker column shows the floating button with its caption after a moment.
    const struct {
        int column;
        const char *caption;
    } kButtons[] = {{6, "日付入力..."}, {12, "コード選択..."}, {21, "コード選択..."}, {22, "専任登録..."}, {31, "日付入力..."}, {2, ""}};
    for (const auto &c : kButtons) {
        window.grid()->setCurrentCell(1, c.column - 1);
        EXPECT_EQ(window.selectButton()->text(), QString::fromUtf8(c.caption)) << c.column;
    }
    window.grid()->setCurrentCell(1, 11);
    QEventLoop wait;
    QTimer::singleShot(150, &wait, &QEventLoop::quit);
    wait.exec();
    EXPECT_FALSE(window.selectButton()->isHidden());
    window.grid()->setCurrentCell(1, 1);
    EXPECT_TRUE(window.selectButton()->isHidden());
    // Closing clears the status text.
    window.close();
    EXPECT_TRUE(m_status.isEmpty());
}

TEST_F(RosterShell, RightClickSetsTheCommandsAndShowsThePopup)
{
    frmMeibomaster window;
    QApplication::clipboard()->setText(QStringLiteral("x"));
    // No block: the clicked cell becomes active, the popup comes.
    window.grid()->setCurrentCell(0, 0);
    QMetaObject::invokeMethod(window.grid(), "cellRightClicked", Q_ARG(int, 3), Q_ARG(int, 4), Q_ARG(QPoint, QPoint()));
    EXPECT_EQ(window.grid()->currentRow(), 3);
    EXPECT_EQ(window.grid()->currentColumn(), 4);
    EXPECT_EQ(m_popups, 1);
    EXPECT_TRUE(m_tools.value(QStringLiteral("IDM_MNUPOPPASTE")));
    EXPECT_TRUE(m_tools.value(QStringLiteral("IDM_MNUPOPROW")));
    EXPECT_TRUE(m_tools.value(QStringLiteral("IDM_MNUEDITDELROW")));
    EXPECT_FALSE(m_tools.value(QStringLiteral("IDM_MNUPOPCOL"), true));

    // A block of cells: a click outside its columns does nothing, inside keeps the block.
    window.grid()->setRangeSelected(QTableWidgetSelectionRange(1, 2, 3, 5), true);
    QMetaObject::invokeMethod(window.grid(), "cellRightClicked", Q_ARG(int, 2), Q_ARG(int, 9), Q_ARG(QPoint, QPoint()));
    EXPECT_EQ(m_popups, 1);
    QMetaObject::invokeMethod(window.grid(), "cellRightClicked", Q_ARG(int, 5), Q_ARG(int, 3), Q_ARG(QPoint, QPoint()));
    EXPECT_EQ(m_popups, 2);
    EXPECT_EQ(window.grid()->selectedRanges().size(), 1);

    // With a filter the row commands of the popup are off.
    window.grid()->clearSelection();
    window.filterList()->setCurrentIndex(3);
    QMetaObject::invokeMethod(window.grid(), "cellRightClicked", Q_ARG(int, 0), Q_ARG(int, 1), Q_ARG(QPoint, QPoint()));
    EXPECT_EQ(m_popups, 3);
    EXPECT_FALSE(m_tools.value(QStringLiteral("IDM_MNUPOPROW"), true));
    EXPECT_FALSE(m_tools.value(QStringLiteral("IDM_MNUEDITDELROW"), true));
}

TEST(RosterColumns, InputModesAndPickerCaptions)
{
    const struct {
        int column, mode;
    } kModes[] = {{1, 3}, {2, 4}, {4, 5}, {5, 5}, {6, 3}, {15, 3}, {21, 3}, {22, 2}, {23, 3}, {25, 4},
                  {28, 4}, {29, 3}, {40, 3}, {44, 4}, {45, 3}, {53, 3}, {54, 4}, {66, 4}};
    for (const auto &c : kModes)
        EXPECT_EQ(rosterImeMode(c.column), c.mode) << c.column;
}

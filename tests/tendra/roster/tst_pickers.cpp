/*
 * Checks the qualification and trade lookups, then the two picker dialogs that use such codes. A
 * picker holds no link to the roster: the test hands it callbacks, and OK sends the ticked entries
 * through them to the roster window, which writes them to the person on its current row. The
 * callbacks must therefore be set before OK is clicked. Results are read back from the shared
 * application state, not from the dialogs.
 */
#include <applicationstate.h>
#include <frmMeibomaster.h>
#include <frmSelCode.h>
#include <frmSikakuSel.h>
#include <msgbox.h>
#include <qualificationtable.h>

#include <QLineEdit>
#include <QTableWidget>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace qualifications;

TEST(QualificationTable, CodesNamesAndTabs)
{
    EXPECT_EQ(itemText(0), QStringLiteral("111 一級建設機械施工技士"));
    // Index and code are different numbers: entry 98 has code 61, given as text padded to three
    // digits.
    EXPECT_EQ(code(98), QStringLiteral("061"));
    EXPECT_EQ(nameOfCode(61), QStringLiteral("地すべり防止工事"));
    EXPECT_EQ(nameOfCode(259), QStringLiteral("電気通信主任技術者"));
    EXPECT_EQ(nameOfCode(999), QString());
    // 0 is what an empty slot in QualCodes holds, so it must not match an entry.
    EXPECT_EQ(indexOfCode(0), -1);
    // Every entry sits on exactly one tab; tab 5 holds the last one.
    QList<int> all;
    for (const Tab &tab : tabs())
        all += tab.indexes;
    std::sort(all.begin(), all.end());
    ASSERT_EQ(all.size(), kSikakuCodeMax + 1);
    EXPECT_EQ(all.last(), kSikakuCodeMax);
    EXPECT_EQ(tabs().at(4).indexes, QList<int>{106});
    EXPECT_EQ(tradeName(1), QStringLiteral("土木一式"));
    EXPECT_EQ(tradeName(28), QStringLiteral("清掃施設"));
    EXPECT_EQ(tradeName(29), QString());
    // tradeCode takes an index from 0, while tradeName takes the code from 1, so index 0 and code
    // 1 are the same trade.
    EXPECT_EQ(tradeCode(0), QStringLiteral("01"));
}

TEST(QualificationTable, FindNextWalksTabsAndStartsOver)
{
    SearchPosition position;
    const std::optional<Found> found = findNext(QStringLiteral("259"), position);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->tab, 5);
    EXPECT_EQ(found->item, 0);
    // The first hit moved the position past the only match, so this search runs off the end and
    // sets the position back to tab 1, item 0.
    EXPECT_FALSE(findNext(QStringLiteral("259"), position).has_value());
    EXPECT_EQ(position.tab, 1);
    EXPECT_EQ(position.item, 0);
    // Exact characters: the full-width "１級" is not the narrow "1級".
    const std::optional<Found> wide = findNext(QStringLiteral("１級"), position);
    ASSERT_TRUE(wide.has_value());
    EXPECT_EQ(wide->tab, 7);
    position = {7, 47};  // index 85 is written "(1級)"
    const std::optional<Found> next = findNext(QStringLiteral("１級"), position);
    ASSERT_TRUE(next.has_value());
    // Found counts tabs from 1 but the tabs() list counts from 0, so tab 7 is at(6); items count
    // from 0 in both.
    EXPECT_NE(itemText(tabs().at(6).indexes.at(next->item)).indexOf(QStringLiteral("１級")), -1);
}

namespace {

class PickerOnRoster : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_scoped.state().gtStaff.resize(2);
        ResetStaffOrder(m_scoped.state());
        m_window = std::make_unique<frmMeibomaster>();
        // The callbacks write to the current row; with the order reset, row 1 is record 1, the one
        // member() returns.
        m_window->grid()->setCurrentCell(1, 9);
    }
    StaffMember &member() { return m_scoped.state().gtStaff[1]; }

    // Declared before the window so that it is destroyed after it.
    ScopedApplicationState m_scoped;
    std::unique_ptr<frmMeibomaster> m_window;
};

} // namespace

TEST_F(PickerOnRoster, TwelveQualificationsWriteTheFirstTenInTabOrder)
{
    member().QualCodes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    frmSikakuSel picker;
    picker.setSikakuCode = [this](int slot, const QString &code) { return m_window->SetSikakuCode(slot, code); };
    picker.delSikakuCode = [this](int first) { m_window->DelSikakuCode(first); };
    // Ticked out of order on purpose: 106 (code 259) comes first here but is written third. Eight
    // of the twelve are on tab 7, and its last two find no slot left.
    for (const int index : {106, 0, 36, 38, 39, 40, 41, 42, 43, 44, 45, 35})
        picker.SikakuCodeChk(index);
    picker.cmdOK_Click();
    EXPECT_FALSE(picker.pbCancel());
    // Tab order: tab 1 (111), tab 4 (258), tab 5 (259), tab 6 (168), then tab 7.
    EXPECT_EQ(member().QualCodes, (std::array<qint32, 10>{111, 258, 259, 168, 171, 271, 172, 272, 173, 273}));

    frmSikakuSel none;
    none.setSikakuCode = picker.setSikakuCode;
    none.delSikakuCode = picker.delSikakuCode;
    // OK with nothing ticked empties all ten slots.
    none.cmdOK_Click();
    EXPECT_EQ(member().QualCodes, (std::array<qint32, 10>{}));
}

TEST_F(PickerOnRoster, TradePickerWritesTwoLowestAndCancelChangesNothing)
{
    member().TradeCodes = {5, 6};
    frmSelCode cancelled;
    cancelled.setGyoshuCode = [this](int slot, long code) { return m_window->SetGyoshuCode(slot, code); };
    cancelled.delGyosyuCode = [this](int first) { m_window->DelGyosyuCode(first); };
    cancelled.CodeChk(0);
    cancelled.reject();
    EXPECT_TRUE(cancelled.pbCancel());
    EXPECT_EQ(member().TradeCodes, (std::array<qint32, 2>{5, 6}));

    frmSelCode picker;
    picker.setGyoshuCode = cancelled.setGyoshuCode;
    picker.delGyosyuCode = cancelled.delGyosyuCode;
    // A trade's code is its index plus 1, so these are 21, 3 and 12; the lowest two are kept and
    // 21 is dropped.
    for (const int index : {20, 2, 11})
        picker.CodeChk(index);
    picker.cmdOK_Click();
    EXPECT_EQ(member().TradeCodes, (std::array<qint32, 2>{3, 12}));

    frmSelCode single;
    single.setSingleForm(true);
    // The setter is connected so that a write in single mode would show up in TradeCodes.
    single.setGyoshuCode = picker.setGyoshuCode;
    single.CodeChk(0);
    single.cmdOK_Click();
    EXPECT_EQ(member().TradeCodes, (std::array<qint32, 2>{3, 12}));  // single mode writes nothing
    EXPECT_TRUE(single.GyosyuCode(0));
}

TEST(QualificationPicker, SearchMessages)
{
    msgbox::scriptAnswers({});
    frmSikakuSel picker;
    picker.cmdNext_Click();
    picker.txtFind->setText(QStringLiteral(" 259 "));
    picker.cmdNext_Click();
    EXPECT_EQ(picker.tabSikaku->currentIndex(), 4);
    // Of the three clicks only the first (no text) and this one (no further match) give a message;
    // the hit between them just switches to tab 5, index 4.
    picker.cmdNext_Click();
    const QList<msgbox::Shown> shown = msgbox::shownMessages();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.at(0).prompt, QStringLiteral("検索する文字列を入力して下さい　"));
    EXPECT_EQ(shown.at(0).title, QStringLiteral("エラー"));
    EXPECT_EQ(shown.at(1).prompt, QStringLiteral("検索が終了しました　"));
    EXPECT_EQ(shown.at(1).title, QStringLiteral("検索終了"));
    msgbox::resetScript();
}

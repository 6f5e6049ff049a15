#include <entrylimit.h>
#include <spreadgrid.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using widgets::CellType;
using widgets::SpreadGrid;

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// The messages that reached the status line.
class EntryLimit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        widgets::setEntryNoticeReceiver([this](const QString &message) { notices.append(message); });
    }
    void TearDown() override { widgets::setEntryNoticeReceiver({}); }

    static void commit(QWidget *field, const QString &text)
    {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(field, &event);
    }

    // The grid shown and the editor of a cell opened, as a click into it does.
    static QLineEdit *openCell(SpreadGrid &grid, int row, int column)
    {
        grid.show();
        QApplication::setActiveWindow(&grid);
        grid.setFocus();
        grid.setCurrentCell(row, column);
        grid.editItem(grid.item(row, column));
        return qobject_cast<QLineEdit *>(QApplication::focusWidget());
    }

    QStringList notices;
};

} // namespace

TEST_F(EntryLimit, ABoxCutsAtAWholeCharacterAndSaysHowMuchItTakes)
{
    QLineEdit box;
    widgets::limitEntryBytes(&box, 8);
    box.show();
    box.setFocus();
    // A conversion of the input method that overruns the box: 「横浜シーサイド」 is 14 bytes.
    commit(&box, u("ab横浜シーサイド"));
    EXPECT_EQ(box.text(), u("ab横浜シ"));  // 8 bytes: ー no longer fits
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0], u("文字数が多すぎます。この欄に入るのは全角4文字（半角8文字）までです。入りきらない分は入力されませんでした。"));
    EXPECT_TRUE(widgets::isShownFull(&box));
    // Typing on at the limit is refused again, and said again.
    QTest::keyClicks(&box, QStringLiteral("x"));
    EXPECT_EQ(box.text(), u("ab横浜シ"));
    EXPECT_EQ(notices.size(), 2);
    // Room for a full-width character again: no longer shown full.
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_FALSE(widgets::isShownFull(&box));
    // What fits is taken without a word.
    box.clear();
    QTest::keyClicks(&box, QStringLiteral("abcdefgh"));
    EXPECT_EQ(box.text(), QStringLiteral("abcdefgh"));
    EXPECT_EQ(notices.size(), 2);
    EXPECT_FALSE(widgets::isShownFull(&box));
}

TEST_F(EntryLimit, AGridCellTypedOrPastedPastItsLimitIsReportedAndShownFull)
{
    SpreadGrid grid;
    grid.setRowCount(3);
    grid.setColumnCount(2);
    CellType address;
    address.byteLimit = 10;
    grid.setColumnType(0, address);
    QLineEdit *editor = openCell(grid, 0, 0);
    ASSERT_NE(editor, nullptr);
    commit(editor, u("山下町51番地1号"));
    EXPECT_EQ(notices.size(), 1);
    grid.commitEdit();
    EXPECT_EQ(grid.text(0, 0), u("山下町51番"));
    EXPECT_TRUE(grid.isCellShownFull(0, 0));
    EXPECT_EQ(grid.item(0, 0)->toolTip(), widgets::tooLongMessage(10));

    // A paste of a block with two over-long cells: told once, both shown full.
    QApplication::clipboard()->setText(u("横浜シーサイドビル\r\n短い\r\n"));
    grid.setCurrentCell(1, 0);
    grid.pasteBlock();
    EXPECT_EQ(grid.text(1, 0), u("横浜シーサ"));
    EXPECT_TRUE(grid.isCellShownFull(1, 0));
    EXPECT_FALSE(grid.isCellShownFull(2, 0));
    EXPECT_EQ(notices.size(), 2);

    // The window fills the cell with another record's text: the mark goes.
    grid.setText(0, 0, u("本町"));
    EXPECT_FALSE(grid.isCellShownFull(0, 0));
    EXPECT_TRUE(grid.item(0, 0)->toolTip().isEmpty());
}

TEST_F(EntryLimit, ACharacterLimitKeepsALongerTextTheCellHeldButLetsItNotGrow)
{
    SpreadGrid grid;
    grid.setRowCount(2);
    grid.setColumnCount(1);
    CellType name;
    name.charLimit = 4;
    grid.setColumnType(0, name);
    grid.setText(0, 0, QStringLiteral("abcdef"));
    QLineEdit *editor = openCell(grid, 0, 0);
    ASSERT_NE(editor, nullptr);
    editor->end(false);
    QTest::keyClicks(editor, QStringLiteral("g"));
    EXPECT_EQ(editor->text(), QStringLiteral("abcdef"));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0], u("文字数が多すぎます。この欄に入るのは6文字までです。入りきらない分は入力されませんでした。"));
    grid.commitEdit();
    EXPECT_EQ(grid.text(0, 0), QStringLiteral("abcdef"));
}

// A character outside the Basic Multilingual Plane (𠮷, two UTF-16 units) at a character limit
// is kept whole or left out, never cut in half into a lone surrogate: in a box, in a grid cell
// typed into and in a pasted block.
TEST_F(EntryLimit, ACharacterLimitNeverLeavesHalfACharacter)
{
    const QString yoshi = u("𠮷");
    ASSERT_EQ(yoshi.size(), 2);
    const struct { QString text; int units; QString kept; } cases[] = {
        {u("ab𠮷"), 3, u("ab")}, {u("ab𠮷"), 4, u("ab𠮷")}, {u("𠮷𠮷"), 3, u("𠮷")},
        {yoshi, 1, QString()},   {u("abc"), 2, u("ab")},    {u("ab"), 5, u("ab")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(widgets::leftCharacters(c.text, c.units), c.kept) << c.text.toStdString() << " " << c.units;
    const auto whole = [](const QString &text) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i].isHighSurrogate() ? i + 1 >= text.size() || !text[i + 1].isLowSurrogate()
                                          : text[i].isLowSurrogate() && (i == 0 || !text[i - 1].isHighSurrogate()))
                return false;
        }
        return true;
    };

    QLineEdit box;
    widgets::limitEntryCharacters(&box, 3);
    box.show();
    box.setFocus();
    commit(&box, u("ab𠮷c"));
    EXPECT_EQ(box.text(), u("ab"));
    EXPECT_TRUE(whole(box.text()));
    EXPECT_EQ(notices.size(), 1);

    SpreadGrid grid;
    grid.setRowCount(2);
    grid.setColumnCount(1);
    CellType name;
    name.charLimit = 3;
    grid.setColumnType(0, name);
    QLineEdit *editor = openCell(grid, 0, 0);
    ASSERT_NE(editor, nullptr);
    commit(editor, u("x𠮷𠮷"));
    grid.commitEdit();
    EXPECT_EQ(grid.text(0, 0), u("x𠮷"));
    QApplication::clipboard()->setText(u("yz𠮷\r\n"));
    grid.setCurrentCell(1, 0);
    grid.pasteBlock();
    EXPECT_EQ(grid.text(1, 0), u("yz"));
    EXPECT_TRUE(whole(grid.text(1, 0)));
}

// The status line says a cut only while it is the news: the message is taken back once the
// field has room again, or when the clerk types into another field; typing on in the same
// full field keeps it.
TEST(EntryNotice, TheMessageOfACutIsTakenBackWhenItNoLongerApplies)
{
    QString line;
    widgets::setEntryNoticeReceiver([&line](const QString &message) { line = message; },
                                    [&line](const QString &message) {
                                        if (line == message)
                                            line.clear();
                                    });
    QWidget window;
    auto *first = new QLineEdit(&window);
    auto *second = new QLineEdit(&window);
    widgets::limitEntryBytes(first, 4);
    widgets::limitEntryBytes(second, 10);
    window.show();
    first->setFocus();
    QTest::keyClicks(first, QStringLiteral("abcdef"));
    EXPECT_EQ(line, widgets::tooLongMessage(4));
    second->setFocus();
    QTest::keyClicks(second, QStringLiteral("x"));
    EXPECT_TRUE(line.isEmpty()) << "still said while another field is typed into";
    EXPECT_TRUE(widgets::isShownFull(first));  // the field itself still shows it is full

    first->setFocus();
    first->end(false);
    QTest::keyClicks(first, QStringLiteral("g"));
    EXPECT_EQ(line, widgets::tooLongMessage(4));
    QTest::keyClick(first, Qt::Key_Backspace);
    QTest::keyClick(first, Qt::Key_Backspace);
    EXPECT_TRUE(line.isEmpty()) << "still said once the field has room again";
    widgets::setEntryNoticeReceiver({});
}

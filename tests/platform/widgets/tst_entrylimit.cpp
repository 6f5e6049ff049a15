#include <entrylimit.h>
#include <entrytip.h>
#include <fieldhelpers.h>
#include <spreadgrid.h>
#include <tablepaste.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QDropEvent>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextCursor>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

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

TEST_F(EntryLimit, AGridCellTypedPastItsLimitIsCutAndShownFullAPasteIsRefused)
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

    // A pasted block with an over-long cell: that cell keeps what it held, the others go in,
    // and the clerk is told which and how much the cell takes. One cell alone is said as a paste.
    QApplication::clipboard()->setText(u("横浜シーサイドビル\r\n短い\r\n"));
    grid.setCurrentCell(1, 0);
    grid.pasteBlock();
    EXPECT_TRUE(grid.text(1, 0).isEmpty());
    EXPECT_EQ(grid.text(2, 0), u("短い"));
    EXPECT_FALSE(grid.isCellShownFull(1, 0));
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[1], u("貼り付けたうち1個のセルは入力されませんでした（そのセルは元のままです）。"
                            "「横浜シーサイドビル」はその欄に入力できません。その欄に入るのは全角5文字（半角10文字）までの文字列です。"));
    QApplication::clipboard()->setText(u("横浜シーサイドビル"));
    grid.setCurrentCell(2, 0);
    grid.pasteBlock();
    EXPECT_EQ(grid.text(2, 0), u("短い"));
    ASSERT_EQ(notices.size(), 3);
    EXPECT_EQ(notices[2], widgets::pasteTooLongMessage(u("横浜シーサイドビル"), 10, false));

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
    // No such character can be written to a data file: a pasted block with it is refused whole.
    QApplication::clipboard()->setText(u("yz𠮷\r\n"));
    grid.setCurrentCell(1, 0);
    grid.pasteBlock();
    EXPECT_TRUE(grid.text(1, 0).isEmpty());
    EXPECT_EQ(notices.last(), widgets::pasteRefusedMessage(yoshi));
}

namespace {

// The status line: what it says, taken back when the message it says is withdrawn.
class EntryNotice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        widgets::setEntryNoticeReceiver([this](const QString &message) { line = message; },
                                        [this](const QString &message) {
                                            if (line == message)
                                                line.clear();
                                        });
    }
    void TearDown() override { widgets::setEntryNoticeReceiver({}); }

    QString line;
};

} // namespace

// The status line says a cut only while it is the news: the message is taken back once the
// field has room again, or when the clerk types into another field; typing on in the same
// full field keeps it.
TEST_F(EntryNotice, TheMessageOfACutIsTakenBackWhenItNoLongerApplies)
{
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
}

// 𠮷 (U+20BB7, as in the surname 𠮷田) is no CP932 character: a data file would hold it as
// "?". Typed (with the input method), pasted or put into a multi-line box or a grid cell, it is
// refused with a message that names it, and the box or cell keeps what it held. A box whose
// text held such a character already (a file decoded with a damaged byte) keeps it and still
// takes what can be written.
TEST_F(EntryLimit, ACharacterTheDataFilesCannotHoldIsRefusedWhereItIsTypedOrPasted)
{
    widgets::guardTextEntries();
    const QString yoshi = u("𠮷");
    const QString message = widgets::unwritableCharactersMessage(yoshi);
    EXPECT_EQ(message, u("「𠮷」（U+20BB7）はデータファイルに保存できない文字（シフトJISにない文字）のため、"
                         "入力されませんでした。別の文字で入力してください。"));
    EXPECT_TRUE(widgets::unwritableCharactersMessage(u("𠮷😀")).startsWith(u("「𠮷」（U+20BB7）「😀」（U+1F600）は")));

    QWidget window;
    auto *box = new QLineEdit(&window);
    auto *limited = new QLineEdit(&window);
    widgets::limitEntryBytes(limited, 10);
    auto *plain = new QPlainTextEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    const struct { const char *how; std::function<void(QWidget *)> enter; QString said; } entries[] = {
        {"typed", [](QWidget *field) { commit(field, u("𠮷田")); }, message},
        {"pasted",
         [](QWidget *field) {
             QApplication::clipboard()->setText(u("𠮷田 太郎"));
             QTest::keySequence(field, QKeySequence::Paste);
         },
         widgets::pasteRefusedMessage(yoshi)},
    };
    const auto textOf = [](QWidget *field) {
        auto *line = qobject_cast<QLineEdit *>(field);
        return line ? line->text() : static_cast<QPlainTextEdit *>(field)->toPlainText();
    };
    for (QWidget *field : {static_cast<QWidget *>(box), static_cast<QWidget *>(limited), static_cast<QWidget *>(plain)}) {
        for (const auto &entry : entries) {
            SCOPED_TRACE(entry.how);
            notices.clear();
            field->setFocus();
            if (auto *line = qobject_cast<QLineEdit *>(field))
                line->setText(u("山田"));
            else
                plain->setPlainText(u("山田"));
            entry.enter(field);
            EXPECT_EQ(textOf(field), u("山田"));
            ASSERT_EQ(notices.size(), 1);
            EXPECT_EQ(notices[0], entry.said);
        }
    }
    notices.clear();
    box->setText(u("\uFFFD社"));  // held already
    box->setFocus();
    box->end(false);
    commit(box, u("名"));
    EXPECT_EQ(box->text(), u("\uFFFD社名"));
    EXPECT_TRUE(notices.isEmpty());

    // A grid cell: typed into its editor, or pasted over it.
    SpreadGrid grid;
    grid.setRowCount(2);
    grid.setColumnCount(1);
    grid.setColumnType(0, CellType{});
    grid.setText(0, 0, u("山田"));
    grid.setText(1, 0, u("吉田"));
    int edited = 0;
    QObject::connect(&grid, &SpreadGrid::cellEdited, &grid, [&edited] { ++edited; });
    notices.clear();
    QLineEdit *editor = openCell(grid, 0, 0);
    ASSERT_NE(editor, nullptr);
    commit(editor, u("𠮷"));
    EXPECT_EQ(editor->text(), u("山田"));
    grid.commitEdit();
    EXPECT_EQ(grid.text(0, 0), u("山田"));
    grid.pasteRows({{u("𠮷田")}, {u("𠮷野")}}, widgets::GridBlock{0, 1, 0, 0});
    EXPECT_EQ(grid.text(0, 0), u("山田"));
    EXPECT_EQ(grid.text(1, 0), u("吉田"));
    EXPECT_EQ(edited, 0);
    ASSERT_EQ(notices.size(), 2);  // once for the entry, once for the block
    EXPECT_EQ(notices[0], message);
    EXPECT_EQ(notices[1], widgets::blockPasteRefusedMessage(yoshi, 2));
    EXPECT_TRUE(notices[1].startsWith(u("貼り付けたうち2個のセルの文字列は、「𠮷」（U+20BB7）がデータファイルに保存できない文字")));
}

// ¥ and ‾ are written into a data file as the bytes of \ and ~ and come back so: typed or
// pasted into a box, a multi-line box or a grid cell they are refused as 𠮷 is, and the clerk
// is told what they would become and what to take instead. 〜 and the other second forms of
// characters CP932 has go in as the form the file gives back.
TEST_F(EntryLimit, ACharacterADataFileWouldGiveBackChangedIsRefused)
{
    widgets::guardTextEntries();
    // Many Japanese fonts draw a backslash as ¥ and a tilde as ‾: the characters are named in
    // words with their codes, and the messages hold neither (「¥ becomes ¥」 would say nothing).
    const QString yen = widgets::unwritableCharactersMessage(u("¥"));
    EXPECT_EQ(yen, u("円記号（U+00A5）はデータファイルに保存すると逆斜線（U+005C）に変わる文字のため、入力されませんでした。"
                     "別の文字で入力してください。円記号（U+00A5）の代わりに全角の円記号「￥」（U+FFE5）が使えます。"));
    EXPECT_EQ(widgets::pasteRefusedMessage(u("𠮷‾")),
              u("貼り付けた文字列は、「𠮷」（U+20BB7）がデータファイルに保存できない文字（シフトJISにない文字）、"
                "上線（U+203E）がデータファイルに保存するとチルダ（U+007E）に変わる文字のため、全体が入力されませんでした"
                "（何も貼り付けられていません）。その文字を別の文字に直してから貼り付けてください。"
                "上線（U+203E）の代わりに全角の上線「￣」（U+FFE3）が使えます。"));
    for (const QString &message : {yen, widgets::pasteRefusedMessage(u("‾¥")), widgets::blockPasteRefusedMessage(u("¥‾"), 2),
                                   widgets::refusedInputMessage(u("\\"), u("数字"), false)}) {
        EXPECT_FALSE(message.contains(QLatin1Char('\\')) || message.contains(QLatin1Char('~'))) << message.toStdString();
    }

    QWidget window;
    auto *box = new QLineEdit(&window);
    auto *plain = new QPlainTextEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    const auto textOf = [](QWidget *field) {
        auto *line = qobject_cast<QLineEdit *>(field);
        return line ? line->text() : static_cast<QPlainTextEdit *>(field)->toPlainText();
    };
    for (QWidget *field : {static_cast<QWidget *>(box), static_cast<QWidget *>(plain)}) {
        for (const char *character : {"¥", "‾"}) {
            SCOPED_TRACE(character);
            field->setFocus();
            notices.clear();
            commit(field, u(character));
            EXPECT_TRUE(textOf(field).isEmpty());
            QApplication::clipboard()->setText(u("価格") + u(character) + u("1,000"));
            widgets::pasteInto(field);  // the window's paste command
            EXPECT_TRUE(textOf(field).isEmpty());
            ASSERT_EQ(notices.size(), 2);
            EXPECT_EQ(notices[0], widgets::unwritableCharactersMessage(u(character)));
            EXPECT_EQ(notices[1], widgets::pasteRefusedMessage(u(character)));
        }
        // 〜 typed and pasted is kept as ～, the character the file gives back.
        notices.clear();
        commit(field, u("4月〜"));
        QApplication::clipboard()->setText(u("6月−‖"));
        widgets::pasteInto(field);
        EXPECT_EQ(textOf(field), u("4月～6月－∥"));
        EXPECT_TRUE(notices.isEmpty());
    }

    SpreadGrid grid;
    grid.setRowCount(2);
    grid.setColumnCount(1);
    grid.setColumnType(0, CellType{});
    notices.clear();
    QLineEdit *editor = openCell(grid, 0, 0);
    ASSERT_NE(editor, nullptr);
    commit(editor, u("¥"));
    grid.commitEdit();
    EXPECT_TRUE(grid.text(0, 0).isEmpty());
    grid.pasteRows({{u("¥500")}}, widgets::GridBlock{1, 1, 0, 0});
    EXPECT_TRUE(grid.text(1, 0).isEmpty());
    grid.pasteRows({{u("1〜3")}}, widgets::GridBlock{1, 1, 0, 0});
    EXPECT_EQ(grid.text(1, 0), u("1～3"));
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[0], yen);
    EXPECT_EQ(notices[1], widgets::pasteRefusedMessage(u("¥")));
}

// A paste of 29 characters with one 𠮷 among them is refused whole: nothing of it goes in, and
// the clerk is told that the paste was refused, and why, not that one character was left out.
// In a box (Ctrl+V), a multi-line box, a grid cell and a cell of a plain table.
TEST_F(EntryLimit, APasteRefusedWholeSaysThePasteWasNotEntered)
{
    widgets::guardTextEntries();
    const QString pasted = u("北海道札幌市中央区北一条西二丁目𠮷田ビル三階三〇一号室西側");
    ASSERT_EQ(pasted.toUcs4().size(), 29);
    const QString said = widgets::pasteRefusedMessage(u("𠮷"));
    EXPECT_TRUE(said.startsWith(u("貼り付けた文字列は、「𠮷」（U+20BB7）がデータファイルに保存できない文字（シフトJISにない文字）"
                                  "のため、全体が入力されませんでした")));
    QApplication::clipboard()->setText(pasted);

    QWidget window;
    auto *box = new QLineEdit(&window);
    auto *plain = new QPlainTextEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    box->setText(u("札幌市"));
    box->setFocus();
    box->selectAll();
    QTest::keySequence(box, QKeySequence::Paste);
    EXPECT_EQ(box->text(), u("札幌市"));
    plain->setPlainText(u("札幌市"));
    plain->setFocus();
    QTest::keySequence(plain, QKeySequence::Paste);
    EXPECT_EQ(plain->toPlainText(), u("札幌市"));

    SpreadGrid grid;
    grid.setRowCount(1);
    grid.setColumnCount(1);
    grid.setColumnType(0, CellType{});
    grid.setText(0, 0, u("札幌市"));
    grid.show();
    grid.setCurrentCell(0, 0);
    QTest::keySequence(&grid, QKeySequence::Paste);
    EXPECT_EQ(grid.text(0, 0), u("札幌市"));

    QTableWidget table(1, 1);
    table.setItem(0, 0, new QTableWidgetItem(u("札幌市")));
    widgets::pasteIntoCellsOnCtrlV(&table);
    table.show();
    table.setCurrentCell(0, 0);
    QTest::keySequence(&table, QKeySequence::Paste);
    EXPECT_EQ(table.item(0, 0)->text(), u("札幌市"));

    ASSERT_EQ(notices.size(), 4);
    for (const QString &notice : std::as_const(notices))
        EXPECT_EQ(notice, said);
}

// A warning tip stands below the field it is about, over the box below it. The clerk's next
// click on that box reaches the box, and what is typed next goes into it, not into the field
// the tip was about: for the tip of a cut entry, of a refused character and of a number out of
// range in a grid cell. The click is delivered as the window system does, to the topmost
// window at the place.
TEST_F(EntryLimit, AClickOnABoxUnderAWarningTipPutsTheFocusAndTheTextThere)
{
    widgets::guardTextEntries();
    const struct {
        const char *tip;
        std::function<QWidget *(QWidget *window)> make;  // the field the tip is about
        std::function<void(QWidget *field)> enter;
    } cases[] = {
        {"文字数が多すぎます",
         [](QWidget *window) {
             auto *address = new QLineEdit(window);
             widgets::limitEntryBytes(address, 8);
             return address;
         },
         [](QWidget *field) { commit(field, u("札幌市中央区北一条")); }},
        {"シフトJISにない文字", [](QWidget *window) { return new QLineEdit(window); },
         [](QWidget *field) { commit(field, u("𠮷")); }},
        {"この欄に入るのは0から999までの数です",
         [](QWidget *window) {
             auto *grid = new SpreadGrid(window);
             grid->setRowCount(1);
             grid->setColumnCount(1);
             CellType amount;
             amount.kind = widgets::CellKind::Number;
             amount.maximum = 999;
             grid->setColumnType(0, amount);
             grid->horizontalHeader()->hide();
             grid->verticalHeader()->hide();
             grid->setFixedHeight(grid->rowHeight(0) + 2 * grid->frameWidth());
             return grid;
         },
         [](QWidget *field) {
             auto *grid = static_cast<SpreadGrid *>(field);
             QLineEdit *editor = openCell(*grid, 0, 0);
             ASSERT_NE(editor, nullptr);
             editor->setText(QStringLiteral("1200"));
             QTest::keyClick(editor, Qt::Key_Return);
             QApplication::processEvents();
             QApplication::processEvents();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tip);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->setSpacing(2);
        QWidget *field = c.make(&window);
        auto *phone = new QLineEdit(&window);
        layout->addWidget(field);
        layout->addWidget(phone);
        layout->addStretch();
        window.resize(400, 200);
        window.show();
        QApplication::setActiveWindow(&window);
        field->setFocus();
        notices.clear();
        c.enter(field);
        QApplication::processEvents();  // the entry is done with before the clerk clicks
        ASSERT_EQ(notices.size(), 1);
        EXPECT_TRUE(notices[0].contains(u(c.tip))) << notices[0].toStdString();
        QWidget *tip = widgets::shownEntryTip();
        ASSERT_NE(tip, nullptr);
        const QRect tipArea(tip->mapToGlobal(QPoint(0, 0)), tip->size());
        const QRect phoneArea(phone->mapToGlobal(QPoint(0, 0)), phone->size());
        const QRect covered = tipArea & phoneArea;
        ASSERT_FALSE(covered.isEmpty()) << "the tip covers nothing of the box below";

        const QPoint at = covered.center();
        QWidget *top = QApplication::topLevelAt(at);
        ASSERT_NE(top, nullptr);
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, top->mapFromGlobal(at));
        EXPECT_EQ(QApplication::focusWidget(), phone);
        EXPECT_EQ(widgets::shownEntryTip(), nullptr);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("011"));
        EXPECT_EQ(phone->text(), QStringLiteral("011"));
        if (auto *line = qobject_cast<QLineEdit *>(field)) {
            EXPECT_FALSE(line->text().contains(QStringLiteral("011")));
        }
    }
}

// A number cell refuses a value out of its range and says so with the range: 999999999999
// typed over 412,300 goes back to 412,300 with the message, typed or pasted.
TEST_F(EntryLimit, ANumberOutOfItsRangeIsRefusedWithTheRange)
{
    SpreadGrid grid;
    grid.setRowCount(2);
    grid.setColumnCount(1);
    CellType amount;
    amount.kind = widgets::CellKind::Number;
    amount.maximum = 9999999999LL;
    amount.thousands = true;
    grid.setColumnType(0, amount);
    grid.setText(0, 0, QStringLiteral("412300"));
    const QString message = u("「999999999999」は入力できません。この欄に入るのは0から9,999,999,999までの数です。");
    QLineEdit *editor = openCell(grid, 0, 0);
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("999999999999"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the editor is closed
    QApplication::processEvents();  // the refusal is said
    EXPECT_EQ(grid.text(0, 0), QStringLiteral("412300"));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0], message);
    grid.pasteRows({{QStringLiteral("999999999999")}}, widgets::GridBlock{1, 1, 0, 0});
    QApplication::processEvents();
    EXPECT_TRUE(grid.text(1, 0).isEmpty());
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[1], message);
    // Ten digits fit.
    grid.pasteRows({{QStringLiteral("9999999999")}}, widgets::GridBlock{1, 1, 0, 0});
    EXPECT_EQ(grid.text(1, 0), QStringLiteral("9999999999"));
    EXPECT_EQ(notices.size(), 2);
}

// A box with a maximum length stops what is typed or pasted past it, and says so with the length.
TEST_F(EntryLimit, ABoxWithAMaximumLengthSaysWhenItStopsAnEntry)
{
    widgets::guardTextEntries();
    QLineEdit box;
    box.setMaxLength(4);
    box.show();
    box.setFocus();
    QTest::keyClicks(&box, QStringLiteral("1234"));
    QApplication::processEvents();
    EXPECT_TRUE(notices.isEmpty());
    QTest::keyClicks(&box, QStringLiteral("5"));
    QApplication::processEvents();
    EXPECT_EQ(box.text(), QStringLiteral("1234"));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0], widgets::tooManyCharactersMessage(4));
    // A paste past the length is refused whole.
    box.clear();
    QApplication::clipboard()->setText(QStringLiteral("123456"));
    QTest::keySequence(&box, QKeySequence::Paste);
    QApplication::processEvents();
    EXPECT_TRUE(box.text().isEmpty());
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[1], widgets::pasteTooManyCharactersMessage(QStringLiteral("123456"), 4, false));
}

// A box given a rule and a maximum length: a digit past the length is said once, with the
// length; a letter is said with what the box takes.
TEST_F(EntryLimit, ABoxWithARuleAndAMaximumLengthSaysEachStopOnce)
{
    widgets::guardTextEntries();
    QLineEdit box;
    widgets::allowOnly(&box, QStringLiteral("[0-9]*"));
    box.setMaxLength(4);
    box.show();
    box.setFocus();
    const QString letter = widgets::refusedInputMessage(QStringLiteral("a"), u("数字"), false);
    QTest::keyClicks(&box, QStringLiteral("12a"));
    QApplication::processEvents();
    EXPECT_EQ(notices, QStringList{letter});
    QTest::keyClicks(&box, QStringLiteral("345"));
    QApplication::processEvents();
    EXPECT_EQ(box.text(), QStringLiteral("1234"));
    EXPECT_EQ(notices, (QStringList{letter, widgets::tooManyCharactersMessage(4)}));
    // A letter typed into the full box is refused as a letter, and said once.
    notices.clear();
    QTest::keyClicks(&box, QStringLiteral("b"));
    QApplication::processEvents();
    EXPECT_EQ(notices, QStringList{widgets::refusedInputMessage(QStringLiteral("b"), u("数字"), false)});
}

namespace {

// The paste of the box's own menu, chosen as the clerk chooses it.
void pasteFromMenu(QWidget *box)
{
    auto *plain = qobject_cast<QPlainTextEdit *>(box);
    QWidget *target = plain ? plain->viewport() : box;
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(2, 2), target->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(target, &request);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu";
    QAction *paste = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->text().contains(QStringLiteral("Paste")) || action->text().contains(u("貼り付け")))
            paste = action;
    }
    ASSERT_NE(paste, nullptr) << "no paste in the menu";
    paste->trigger();
    menu->close();
}

} // namespace

// With 「田」 in a box and the cursor before it, pasting 「田𠮷」 leaves 「田𠮷田」 to the check: a
// guess from the texts took it for typing. The paste is known by the paste itself: Ctrl+V,
// Shift+Insert, the box's menu and the window's paste command, in a box, a multi-line box and
// the editor of a grid cell; what is typed is still said as typed.
TEST_F(EntryLimit, APasteBeforeTheTextABoxHoldsIsSaidAsAPaste)
{
    widgets::guardTextEntries();
    const QString yoshi = u("𠮷");
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new QLineEdit(&window);
    auto *plain = new QPlainTextEdit(&window);
    auto *grid = new SpreadGrid(&window);
    grid->setRowCount(1);
    grid->setColumnCount(1);
    grid->setColumnType(0, CellType{});
    layout->addWidget(box);
    layout->addWidget(plain);
    layout->addWidget(grid);
    window.show();
    QApplication::setActiveWindow(&window);

    const struct {
        const char *how;
        std::function<void(QWidget *)> enter;
        QString said;
    } entries[] = {
        {"Ctrl+V", [](QWidget *field) { QTest::keySequence(field, QKeySequence::Paste); }, widgets::pasteRefusedMessage(yoshi)},
        {"Shift+Insert", [](QWidget *field) { QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier); },
         widgets::pasteRefusedMessage(yoshi)},
        {"menu", [](QWidget *field) { pasteFromMenu(field); }, widgets::pasteRefusedMessage(yoshi)},
        {"command", [](QWidget *field) { widgets::pasteInto(field); }, widgets::pasteRefusedMessage(yoshi)},
        {"typed", [](QWidget *field) { commit(field, u("田𠮷")); }, widgets::unwritableCharactersMessage(yoshi)},
    };
    const auto textOf = [](QWidget *field) {
        auto *line = qobject_cast<QLineEdit *>(field);
        return line ? line->text() : static_cast<QPlainTextEdit *>(field)->toPlainText();
    };
    for (const char *kind : {"box", "multi-line box", "cell"}) {
        for (const auto &entry : entries) {
            SCOPED_TRACE(std::string(kind) + ", " + entry.how);
            QWidget *field = nullptr;
            if (kind == std::string("box")) {
                box->setText(u("田"));
                box->setFocus();
                box->setCursorPosition(0);
                field = box;
            } else if (kind == std::string("multi-line box")) {
                plain->setPlainText(u("田"));
                plain->setFocus();
                plain->moveCursor(QTextCursor::Start);
                field = plain;
            } else {
                grid->setText(0, 0, u("田"));
                QLineEdit *editor = openCell(*grid, 0, 0);
                ASSERT_NE(editor, nullptr);
                editor->setCursorPosition(0);
                field = editor;
            }
            QApplication::clipboard()->setText(u("田𠮷"));
            notices.clear();
            entry.enter(field);
            QApplication::processEvents();
            EXPECT_EQ(textOf(field), u("田"));
            ASSERT_EQ(notices.size(), 1);
            EXPECT_EQ(notices[0], entry.said);
            if (field->parentWidget() == grid->viewport()) {
                grid->commitEdit();
                EXPECT_EQ(grid->text(0, 0), u("田"));
            }
        }
    }
}

// A keystroke or a paste that a box's own rule refuses (a letter in a digits box, 5 where 1 or 2
// is asked for) is said at the box, with what it takes, as the other refusals are: in a box
// given a rule, in a digits cell and in a drop-down cell that takes one digit.
TEST_F(EntryLimit, AKeyABoxRefusesIsSaidWithWhatTheBoxTakes)
{
    widgets::guardTextEntries();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *digits = new QLineEdit(&window);
    widgets::allowOnly(digits, QStringLiteral("[0-9]*"));
    auto *grid = new SpreadGrid(&window);
    grid->setRowCount(1);
    grid->setColumnCount(2);
    CellType number;
    number.digitsOnly = true;
    grid->setColumnType(0, number);
    CellType kind;
    kind.kind = widgets::CellKind::Combo;
    kind.items = {QString(), u("1 一般"), u("2 特定")};
    kind.pattern = QStringLiteral("[0-2]|1 一般|2 特定");
    kind.takes = u("「1」か「2」");
    grid->setColumnType(1, kind);
    grid->setText(0, 1, u("1 一般"));
    layout->addWidget(digits);
    layout->addWidget(grid);
    window.show();
    QApplication::setActiveWindow(&window);

    digits->setFocus();
    QTest::keyClicks(digits, QStringLiteral("12a"));
    EXPECT_EQ(digits->text(), QStringLiteral("12"));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0], u("「a」はこの欄に入力できません。この欄に入るのは数字です。"));
    EXPECT_NE(widgets::shownEntryTip(), nullptr);
    QTest::keyClicks(digits, QStringLiteral("\\"));
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[1], u("逆斜線（U+005C）はこの欄に入力できません。この欄に入るのは数字です。"));
    QApplication::clipboard()->setText(QStringLiteral("3-4"));
    QTest::keySequence(digits, QKeySequence::Paste);
    EXPECT_EQ(digits->text(), QStringLiteral("12"));
    ASSERT_EQ(notices.size(), 3);
    EXPECT_EQ(notices[2], u("貼り付けた文字列「3-4」はこの欄に入力できないため、何も貼り付けられていません。この欄に入るのは数字です。"));

    QLineEdit *editor = openCell(*grid, 0, 0);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("7x"));
    QApplication::processEvents();
    ASSERT_EQ(notices.size(), 4);
    EXPECT_EQ(notices[3], u("「x」はこの欄に入力できません。この欄に入るのは数字です。"));
    grid->commitEdit();
    EXPECT_EQ(grid->text(0, 0), QStringLiteral("7"));

    grid->setFocus();
    grid->setCurrentCell(0, 1);
    QTest::keyClick(grid, Qt::Key_5);
    QApplication::processEvents();
    ASSERT_EQ(notices.size(), 5);
    EXPECT_EQ(notices[4], u("「5」はこの欄に入力できません。この欄に入るのは「1」か「2」です。"));
    grid->commitEdit();
    EXPECT_EQ(grid->text(0, 1), u("1 一般"));
    // Pasted, 5 is refused as well; an item of the list and a full-width digit go in.
    grid->pasteRows({{QStringLiteral("5")}}, widgets::GridBlock{0, 0, 1, 1});
    EXPECT_EQ(grid->text(0, 1), u("1 一般"));
    EXPECT_EQ(notices.size(), 6);
    grid->pasteRows({{u("2 特定")}}, widgets::GridBlock{0, 0, 1, 1});
    EXPECT_EQ(grid->text(0, 1), u("2 特定"));
    grid->pasteRows({{u("１")}}, widgets::GridBlock{0, 0, 1, 1});
    EXPECT_EQ(grid->text(0, 1), QStringLiteral("1"));
}

// A text the window puts into a box whose rule does not take it (a number box of a file that
// holds text) is no entry: the box keeps it and nothing is said. What the clerk types there
// next is judged as ever.
TEST_F(EntryLimit, ATextTheWindowPutsInIsNoRefusal)
{
    for (const bool guarded : {false, true}) {
        SCOPED_TRACE(guarded ? "program's guard" : "the box's own watch");
        if (guarded)
            widgets::guardTextEntries();
        notices.clear();
        QLineEdit box;
        widgets::allowOnly(&box, QStringLiteral("[0-9]*"));
        box.show();
        QApplication::setActiveWindow(&box);
        box.setFocus();
        box.setText(u("十二"));
        QApplication::processEvents();
        EXPECT_EQ(box.text(), u("十二"));
        EXPECT_TRUE(notices.isEmpty()) << notices.join(u("/")).toStdString();
        EXPECT_EQ(widgets::shownEntryTip(), nullptr);
        box.end(false);
        QTest::keyClicks(&box, QStringLiteral("x"));
        ASSERT_EQ(notices.size(), 1);
        EXPECT_EQ(notices[0], u("「x」はこの欄に入力できません。この欄に入るのは数字です。"));
        box.selectAll();
        QTest::keyClicks(&box, QStringLiteral("12"));
        EXPECT_EQ(box.text(), QStringLiteral("12"));
        EXPECT_EQ(notices.size(), 1);
        widgets::hideEntryTip();
    }
}

// Ctrl+V on a field that takes no typed text (a check box, an option, a drop-down list, a grid
// its window locked) pastes nothing there, and says so: a company name pasted on a check box
// went nowhere without a word. The field is as it was.
TEST_F(EntryLimit, APasteOnAFieldThatTakesNoTextIsSaid)
{
    widgets::guardTextEntries();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *check = new QCheckBox(u("更正会社"), &window);
    auto *option = new QRadioButton(u("有"), &window);
    auto *list = new QComboBox(&window);
    list->addItems({u("代表取締役"), u("取締役")});
    auto *grid = new SpreadGrid(&window);
    grid->setRowCount(1);
    grid->setColumnCount(1);
    grid->setColumnType(0, CellType{});
    grid->setText(0, 0, u("沖縄"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (QWidget *field : std::initializer_list<QWidget *>{check, option, list, grid})
        layout->addWidget(field);
    window.show();
    QApplication::setActiveWindow(&window);
    QApplication::clipboard()->setText(u("沖縄建設工業株式会社"));
    const QString refused = u("貼り付けた文字列「沖縄建設工業株式会社」は、ここが文字列を入力できない欄のため、入力されませんでした"
                              "（何も貼り付けられていません）。文字列を入力できる欄を選んでから貼り付けてください。");
    const struct {
        QWidget *field;
        const char *advice;
    } cases[] = {
        {check, "チェックはクリックかスペースキーで付け外しします。"},
        {option, "選ぶにはクリックするか矢印キーを使います。"},
        {list, "一覧から選んでください。"},
        {grid, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field->metaObject()->className());
        notices.clear();
        c.field->setFocus();
        QTest::keySequence(c.field, QKeySequence::Paste);
        QApplication::processEvents();
        ASSERT_EQ(notices.size(), 1);
        EXPECT_EQ(notices[0], refused + u(c.advice));
        EXPECT_NE(widgets::shownEntryTip(), nullptr);
    }
    EXPECT_FALSE(check->isChecked());
    EXPECT_FALSE(option->isChecked());
    EXPECT_EQ(list->currentText(), u("代表取締役"));
    EXPECT_EQ(grid->text(0, 0), u("沖縄"));
}

// The status line keeps a refusal only while it is the news: a paste that went in whole, into a
// box or a grid, takes it back.
TEST_F(EntryNotice, APasteThatWorkedTakesBackAnEarlierRefusal)
{
    widgets::guardTextEntries();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new QLineEdit(&window);
    auto *grid = new SpreadGrid(&window);
    grid->setRowCount(1);
    grid->setColumnCount(1);
    grid->setColumnType(0, CellType{});
    layout->addWidget(box);
    layout->addWidget(grid);
    window.show();
    QApplication::setActiveWindow(&window);
    box->setFocus();

    QApplication::clipboard()->setText(u("𠮷田"));
    QTest::keySequence(box, QKeySequence::Paste);
    QApplication::processEvents();
    EXPECT_EQ(line, widgets::pasteRefusedMessage(u("𠮷")));
    QApplication::clipboard()->setText(u("吉田"));
    QTest::keySequence(box, QKeySequence::Paste);
    QApplication::processEvents();
    EXPECT_EQ(box->text(), u("吉田"));
    EXPECT_TRUE(line.isEmpty()) << "still said after a paste that worked";

    QApplication::clipboard()->setText(u("𠮷田"));
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    grid->pasteBlock();
    EXPECT_FALSE(line.isEmpty());
    QApplication::clipboard()->setText(u("吉田"));
    grid->pasteBlock();
    EXPECT_EQ(grid->text(0, 0), u("吉田"));
    EXPECT_TRUE(line.isEmpty()) << "still said after a block paste that worked";
}

// Esc pressed while a tip stands in the window clears the tip and nothing else: the dialog,
// which takes Esc for キャンセル, stays with what was typed. The next Esc is the dialog's again.
TEST_F(EntryLimit, EscWhileATipIsShownClearsOnlyTheTip)
{
    widgets::guardTextEntries();
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *name = new QLineEdit(&dialog);
    widgets::limitEntryBytes(name, 8);
    layout->addWidget(name);
    int finished = 0;
    QObject::connect(&dialog, &QDialog::finished, &dialog, [&finished] { ++finished; });
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("abcdefghij"));
    QApplication::processEvents();
    ASSERT_NE(widgets::shownEntryTip(), nullptr);

    // As the window system delivers it: to the dialog's window first, then to the box.
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(widgets::shownEntryTip(), nullptr);
    EXPECT_EQ(finished, 0) << "the Esc meant for the tip closed the dialog";
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(name->text(), QStringLiteral("abcdefgh"));

    QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(finished, 1);
}

// A tip goes when its window is no longer the active one: a dialog opened over its box (by an
// access key, which no key press of the box's window follows) leaves no tip about the box in
// sight beside it. A refusal said as its window was being left (the refusal the leaving itself
// brought) stays in sight until the clerk acts.
TEST_F(EntryLimit, ATipGoesWhenItsWindowIsLeft)
{
    widgets::guardTextEntries();
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *name = new QLineEdit(&dialog);
    widgets::limitEntryBytes(name, 8);
    layout->addWidget(name);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("abcdefghij"));
    QApplication::processEvents();
    ASSERT_NE(widgets::shownEntryTip(), nullptr);

    QDialog over(&dialog);
    over.show();
    QApplication::setActiveWindow(&over);
    QApplication::processEvents();
    EXPECT_EQ(widgets::shownEntryTip(), nullptr) << "the tip stays beside the dialog opened over its box";

    // Said after its window was left: it stays.
    widgets::showEntryTip(name, QStringLiteral("refused"));
    QApplication::processEvents();
    EXPECT_NE(widgets::shownEntryTip(), nullptr);
    over.hide();
    widgets::hideEntryTip();
}

// What was said of a field is no longer the news once its window has closed: the status line
// stops saying it whether the window was hidden or went away. A window closing that the
// message was not about leaves it.
TEST_F(EntryNotice, ARefusalIsTakenBackWhenTheWindowOfItsFieldCloses)
{
    widgets::guardTextEntries();
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "destroyed" : "hidden");
        QDialog other;
        other.show();
        auto *dialog = new QDialog;
        auto *box = new QLineEdit(dialog);
        widgets::limitEntryBytes(box, 4);
        dialog->show();
        QApplication::setActiveWindow(dialog);
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("abcdef"));
        ASSERT_EQ(line, widgets::tooLongMessage(4));
        other.hide();
        EXPECT_EQ(line, widgets::tooLongMessage(4)) << "taken back as another window closed";
        if (destroyed)
            delete dialog;
        else
            dialog->reject();
        EXPECT_TRUE(line.isEmpty()) << "still said after its window closed";
        if (!destroyed)
            delete dialog;
    }

    // A document window taken down while it is shown is never hidden.
    QMainWindow main;
    auto *area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.show();
    QApplication::setActiveWindow(&main);
    auto *document = new QWidget;
    auto *box = new QLineEdit(document);
    widgets::limitEntryBytes(box, 4);
    QMdiSubWindow *child = area->addSubWindow(document);
    child->show();
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("abcdef"));
    ASSERT_EQ(line, widgets::tooLongMessage(4));
    delete child;
    EXPECT_TRUE(line.isEmpty()) << "still said after its document window went";
}

// A paste longer than a box takes is refused whole and said at the box, however it comes
// (Ctrl+V, Shift+Insert, the box's menu, the window's paste command, a drop), in every kind of
// limited box: 「工学部環境社会工学科」 into a box of fifteen bytes leaves the box as it was, where a
// cut stored 「工学部環境社会」. What fits goes in whole, without a word; what the box holds
// beside the paste counts with it.
TEST_F(EntryLimit, APasteLongerThanTheBoxTakesIsRefusedWholeAndSaid)
{
    widgets::guardTextEntries();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *bytes = new QLineEdit(&window);
    widgets::limitEntryBytes(bytes, 15);
    auto *characters = new QLineEdit(&window);
    widgets::limitEntryCharacters(characters, 7);
    auto *maximum = new QLineEdit(&window);
    maximum->setMaxLength(7);
    auto *digits = new QLineEdit(&window);  // full-width digits count as the narrow ones they become
    widgets::allowOnly(digits, QStringLiteral("[0-9]*"));
    widgets::limitEntryBytes(digits, 7);
    auto *combo = new QComboBox(&window);
    combo->setEditable(true);
    widgets::SetComboTextLimit(combo, 7);
    auto *plain = new QPlainTextEdit(&window);
    widgets::limitEntryBytes(plain, 15);
    for (QWidget *box : std::initializer_list<QWidget *>{bytes, characters, maximum, digits, combo, plain})
        layout->addWidget(box);
    window.show();
    QApplication::setActiveWindow(&window);

    const QString major = u("工学部環境社会工学科");  // 20 bytes, 10 characters
    const struct
    {
        QWidget *box;
        QString held;     // before the paste, the cursor at its end
        QString pasted;   // too long
        QString fitting;  // exactly as much as there is room for
        QString said;
    } boxes[] = {
        {bytes, QString(), major, u("工学部環境社会a"), widgets::pasteTooLongMessage(major, 15, false)},
        {bytes, u("理"), u("工学部環境社会"), u("工学部環境社"), widgets::pasteTooLongMessage(u("工学部環境社会"), 15, true)},
        {characters, QString(), major, u("工学部環境社会"), widgets::pasteTooManyCharactersMessage(major, 7, false)},
        {maximum, QString(), major, u("工学部環境社会"), widgets::pasteTooManyCharactersMessage(major, 7, false)},
        {digits, QString(), u("１２３４５６７８"), u("１２３４５６７"),
         widgets::pasteTooLongMessage(u("１２３４５６７８"), 7, false)},
        {combo, QString(), major, u("工学部環境社会"), widgets::pasteTooManyCharactersMessage(major, 7, false)},
        {plain, QString(), major, u("工学部環境社会a"), widgets::pasteTooLongMessage(major, 15, false)},
    };
    const auto textOf = [](QWidget *box) {
        if (auto *line = qobject_cast<QLineEdit *>(box))
            return line->text();
        if (auto *drop = qobject_cast<QComboBox *>(box))
            return drop->currentText();
        return static_cast<QPlainTextEdit *>(box)->toPlainText();
    };
    const auto setText = [](QWidget *box, const QString &text) {
        if (auto *line = qobject_cast<QLineEdit *>(box))
            line->setText(text);
        else if (auto *drop = qobject_cast<QComboBox *>(box))
            drop->setEditText(text);
        else
            static_cast<QPlainTextEdit *>(box)->setPlainText(text);
        if (auto *plainBox = qobject_cast<QPlainTextEdit *>(box))
            plainBox->moveCursor(QTextCursor::End);
    };
    const auto dropOn = [](QWidget *box, const QString &text) {
        auto *plainBox = qobject_cast<QPlainTextEdit *>(box);
        auto *combined = qobject_cast<QComboBox *>(box);
        QWidget *target = plainBox ? plainBox->viewport() : combined ? combined->lineEdit() : box;
        QMimeData data;
        data.setText(text);
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    };
    const struct
    {
        const char *how;
        std::function<void(QWidget *, const QString &)> paste;
    } ways[] = {
        {"Ctrl+V",
         [](QWidget *box, const QString &text) {
             QApplication::clipboard()->setText(text);
             QTest::keySequence(box, QKeySequence::Paste);
         }},
        {"Shift+Insert",
         [](QWidget *box, const QString &text) {
             QApplication::clipboard()->setText(text);
             QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
         }},
        {"menu",
         [](QWidget *box, const QString &text) {
             QApplication::clipboard()->setText(text);
             auto *drop = qobject_cast<QComboBox *>(box);
             pasteFromMenu(drop ? drop->lineEdit() : box);
         }},
        {"command",
         [](QWidget *box, const QString &text) {
             QApplication::clipboard()->setText(text);
             widgets::pasteInto(box);
         }},
        {"drop", dropOn},
    };
    for (const auto &c : boxes) {
        for (const auto &way : ways) {
            SCOPED_TRACE(std::string(c.box->metaObject()->className()) + " " + c.held.toStdString() + " " + way.how);
            c.box->setFocus();
            setText(c.box, c.held);
            notices.clear();
            way.paste(c.box, c.pasted);
            QApplication::processEvents();
            EXPECT_EQ(textOf(c.box), c.held);
            EXPECT_EQ(notices, QStringList{c.said});
            widgets::hideEntryTip();

            setText(c.box, c.held);
            notices.clear();
            way.paste(c.box, c.fitting);
            QApplication::processEvents();
            EXPECT_EQ(widgets::narrowAscii(textOf(c.box)), widgets::narrowAscii(QString(c.held + c.fitting)));
            EXPECT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();
        }
    }
}

// What an entry leaves in a limited box: what fits goes in, the entry is cut to the room left,
// and what the box held is never cut, a longer text a file gave it included (it may shrink, or
// have a character put in place of another, but not grow).
TEST(FitEntry, AnEntryIsCutToTheRoomLeftNeverWhatTheBoxHeld)
{
    const struct {
        const char *held, *text;
        int cursor, bytes, characters;
        const char *kept;
        int keptCursor;
    } cases[] = {
        {"12.50", "12.509", 6, 0, 3, "12.50", 5},   // a key at the end of a longer text
        {"12.50", "912.50", 1, 0, 3, "12.50", 0},   // at its start
        {"12.50", "12.5", 4, 0, 3, "12.5", 4},      // a deletion
        {"12.50", "12.55", 5, 0, 3, "12.55", 5},    // one character put in place of another
        {"12.50", "12.550", 5, 0, 3, "12.50", 4},   // a key like its neighbour: still refused
        {"abc", "Xabc", 1, 0, 3, "abc", 0},         // a full box keeps its end
        {"ab", "abXYZ", 5, 0, 3, "abX", 3},         // a conversion cut to the room left
        {"ab", "aXYZb", 4, 0, 3, "aXb", 2},         // in the middle too
        {"ab", "ab𠮷", 4, 0, 3, "ab", 2},           // a character outside the BMP is no half
        {"横浜", "横浜市", 3, 4, 0, "横浜", 2},     // bytes: a full-width character past 4
        {"横浜市", "横浜市x", 4, 4, 0, "横浜市", 3}, // a longer text a file gave the box
        {"横浜市", "横浜", 2, 4, 0, "横浜", 2},
        {"", "", 0, 4, 3, "", 0},
    };
    for (const auto &c : cases) {
        const widgets::FittedEntry fitted = widgets::fitEntry(u(c.held), u(c.text), c.cursor,
                                                              widgets::EntryLimit{c.bytes, c.characters});
        EXPECT_EQ(fitted.text, u(c.kept)) << c.held << " -> " << c.text;
        EXPECT_EQ(fitted.cursor, c.keptCursor) << c.held << " -> " << c.text;
    }
}

// A key never cuts what a limited box holds, whatever kind of box: a line box limited in
// characters or bytes, a drop-down's box and a multi-line box given a longer text by a file
// keep it whole. The key is refused and said as the box's other refusals are; deleting and
// moving still work. The longer text put in by the program is no entry and says nothing.
TEST_F(EntryLimit, AKeyNeverCutsWhatALimitedBoxHolds)
{
    const QString refusedCharacters = u("文字数が多すぎます。この欄に入るのは3文字までです。入りきらない分は入力されませんでした。");
    {
        SCOPED_TRACE("line box, characters");
        QLineEdit box;
        widgets::limitEntryCharacters(&box, 3);
        box.setText(QStringLiteral("12.50"));
        box.show();
        box.setFocus();
        EXPECT_TRUE(notices.isEmpty());
        box.end(false);
        QTest::keyClicks(&box, QStringLiteral("9"));
        EXPECT_EQ(box.text(), QStringLiteral("12.50"));
        EXPECT_EQ(box.cursorPosition(), 5);
        ASSERT_EQ(notices.size(), 1);
        EXPECT_EQ(notices[0], refusedCharacters);
        EXPECT_NE(widgets::shownEntryTip(), nullptr);
        EXPECT_FALSE(widgets::isShownFull(&box)) << "refused, not cut";
        box.home(false);
        QTest::keyClicks(&box, QStringLiteral("9"));
        EXPECT_EQ(box.text(), QStringLiteral("12.50"));
        EXPECT_EQ(box.cursorPosition(), 0);
        // Typed over and undone: the text comes back whole.
        box.selectAll();
        QTest::keyClicks(&box, QStringLiteral("8"));
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box.text(), QStringLiteral("12.50"));
        box.home(false);
        QTest::keyClick(&box, Qt::Key_Right);
        QTest::keyClick(&box, Qt::Key_Right);
        QTest::keyClick(&box, Qt::Key_Delete);
        EXPECT_EQ(box.text(), QStringLiteral("1250"));
        // Shrunk to its limit, it is full: a key past it is still refused.
        box.end(false);
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, QStringLiteral("7"));
        EXPECT_EQ(box.text(), QStringLiteral("125"));
        EXPECT_EQ(notices.size(), 3);
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, QStringLiteral("7"));
        EXPECT_EQ(box.text(), QStringLiteral("127"));
    }
    notices.clear();
    {
        SCOPED_TRACE("line box, bytes, a key in the middle of a full box");
        QLineEdit box;
        widgets::limitEntryBytes(&box, 6);
        box.setText(u("横浜市"));
        box.show();
        box.setFocus();
        box.setCursorPosition(1);
        QTest::keyClicks(&box, QStringLiteral("x"));
        EXPECT_EQ(box.text(), u("横浜市"));
        EXPECT_EQ(box.cursorPosition(), 1);
        EXPECT_EQ(notices.size(), 1);
    }
    notices.clear();
    {
        SCOPED_TRACE("drop-down");
        QComboBox combo;
        combo.setEditable(true);
        widgets::limitEntryCharacters(combo.lineEdit(), 3);
        combo.setEditText(QStringLiteral("12.50"));
        combo.show();
        combo.setFocus();
        combo.lineEdit()->end(false);
        QTest::keyClicks(&combo, QStringLiteral("9"));
        EXPECT_EQ(combo.currentText(), QStringLiteral("12.50"));
        ASSERT_EQ(notices.size(), 1);
        EXPECT_EQ(notices[0], refusedCharacters);
        QTest::keyClick(&combo, Qt::Key_Backspace);
        EXPECT_EQ(combo.currentText(), QStringLiteral("12.5"));
    }
    notices.clear();
    {
        SCOPED_TRACE("multi-line box");
        QPlainTextEdit edit;
        widgets::limitEntryBytes(&edit, 10);
        edit.setPlainText(u("山下町51番地1号"));
        edit.show();
        edit.setFocus();
        EXPECT_TRUE(notices.isEmpty()) << "a text the program put in is no entry";
        edit.moveCursor(QTextCursor::End);
        QTest::keyClicks(&edit, QStringLiteral("x"));
        EXPECT_EQ(edit.toPlainText(), u("山下町51番地1号"));
        ASSERT_EQ(notices.size(), 1);
        EXPECT_EQ(notices[0], widgets::tooLongMessage(10));
        EXPECT_FALSE(widgets::isShownFull(&edit));
        QTest::keyClick(&edit, Qt::Key_Backspace);
        EXPECT_EQ(edit.toPlainText(), u("山下町51番地1"));
        // A full box keeps its end when a key comes in its middle.
        edit.setPlainText(u("本町1-2"));
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(1);
        edit.setTextCursor(cursor);
        QTest::keyClicks(&edit, QStringLiteral("abcd"));
        EXPECT_EQ(edit.toPlainText(), u("本abc町1-2"));
    }
}

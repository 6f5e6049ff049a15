#include <entrylimit.h>
#include <entrytip.h>
#include <spreadgrid.h>
#include <tablepaste.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableWidget>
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
    // No such character can be written to a data file: a pasted block with it is refused whole.
    QApplication::clipboard()->setText(u("yz𠮷\r\n"));
    grid.setCurrentCell(1, 0);
    grid.pasteBlock();
    EXPECT_TRUE(grid.text(1, 0).isEmpty());
    EXPECT_EQ(notices.last(), widgets::pasteRefusedMessage(yoshi));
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
             if (auto *line = qobject_cast<QLineEdit *>(field))
                 line->paste();
             else
                 static_cast<QPlainTextEdit *>(field)->paste();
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
    const QString yen = widgets::unwritableCharactersMessage(u("¥"));
    EXPECT_EQ(yen, u("「¥」（U+00A5）はデータファイルに保存すると「\\」（U+005C）に変わる文字のため、入力されませんでした。"
                     "別の文字で入力してください。「¥」の代わりに全角の「￥」（U+FFE5）が使えます。"));
    EXPECT_EQ(widgets::pasteRefusedMessage(u("𠮷‾")),
              u("貼り付けた文字列は、「𠮷」（U+20BB7）がデータファイルに保存できない文字（シフトJISにない文字）、"
                "「‾」（U+203E）がデータファイルに保存すると「~」（U+007E）に変わる文字のため、全体が入力されませんでした"
                "（何も貼り付けられていません）。その文字を別の文字に直してから貼り付けてください。"
                "「‾」の代わりに全角の「￣」（U+FFE3）が使えます。"));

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
            if (box == field)
                box->paste();
            else
                plain->paste();
            EXPECT_TRUE(textOf(field).isEmpty());
            ASSERT_EQ(notices.size(), 2);
            EXPECT_EQ(notices[0], widgets::unwritableCharactersMessage(u(character)));
            EXPECT_EQ(notices[1], widgets::pasteRefusedMessage(u(character)));
        }
        // 〜 typed and pasted is kept as ～, the character the file gives back.
        notices.clear();
        commit(field, u("4月〜"));
        QApplication::clipboard()->setText(u("6月−‖"));
        if (box == field)
            box->paste();
        else
            plain->paste();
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
    box.clear();
    QApplication::clipboard()->setText(QStringLiteral("123456"));
    QTest::keySequence(&box, QKeySequence::Paste);
    QApplication::processEvents();
    EXPECT_EQ(box.text(), QStringLiteral("1234"));
    EXPECT_EQ(notices.size(), 2);
}

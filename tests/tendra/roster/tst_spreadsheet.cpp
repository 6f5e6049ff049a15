/*
 * Runs Google Test cases over a small spreadsheet, from its cell store up to its window. The first
 * cases drive the row, column and format commands on local matrices, the next ones write, parse
 * and copy sheet files, and the fixture cases work a real grid widget with key events, clipboard
 * text and scripted message box answers. The window and dialog cases share global options, a
 * global matrix and the message script, so each sets them before creating its widget. Matrix calls
 * take the column first, whereas grid calls take the row first, so the same cell appears with its
 * two indices swapped.
 */
#include <basSpread.h>
#include <frmSpread.h>
#include <frmSpreadOption.h>
#include <msgbox.h>
#include <spreadcells.h>
#include <spreadfile.h>
#include <spreadgrid.h>
#include <testsupport.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// Sends the press and the release with sendEvent, which delivers them before it returns and leaves
// ownership with the caller, so events on the stack are enough. A printable key needs its text as
// well, because the grid opens an editor from the typed character.
void keyClick(QWidget *widget, int key, const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

// Builds a matrix of one column with the texts from row 0 downwards; rows past the list stay
// empty. The list must not be longer than the row count, because the results of setText are not
// checked here.
SpreadCellMatrix column0(std::initializer_list<const char *> texts, qint32 rows)
{
    SpreadCellMatrix cells;
    cells.reset(1, rows);
    qint32 row = 0;
    for (const char *text : texts)
        cells.setText(0, row++, u(text));
    return cells;
}

} // namespace

TEST(SpreadMatrix, RowAndColumnCommandsKeepTheLimitsAndTheCells)
{
    // 32760 rows and ten rows selected from row 3: only 7 fit, inserted at row 3.
    SpreadOptions options{32760, 1, 0};
    SpreadCellMatrix cells = column0({"a", "b", "c", "d"}, 32760);
    cells.setText(0, 32759, u("last"));
    // A range is a zero-based start and a count, so {2, 10} means ten rows from row 3. 32760 + 10
    // would pass 32767, so the count is cut to 7; "c" then moves from index 2 to 9, and "last"
    // from 32759 to 32766.
    basSpread::Range done = basSpread::insertRows(options, cells, {2, 10});
    EXPECT_EQ(done, (basSpread::Range{2, 7}));
    EXPECT_EQ(options.Rows, 32767);
    EXPECT_EQ(cells.rowCount(), 32767);
    EXPECT_EQ(cells.text(0, 1), u("b"));
    EXPECT_EQ(cells.text(0, 2), QString());
    EXPECT_EQ(cells.text(0, 8), QString());
    EXPECT_EQ(cells.text(0, 9), u("c"));
    EXPECT_EQ(cells.text(0, 10), u("d"));
    EXPECT_EQ(cells.text(0, 32766), u("last"));
    // At the limit nothing is inserted or added.
    EXPECT_EQ(basSpread::insertRows(options, cells, {0, 1}).count, 0);
    EXPECT_EQ(basSpread::addRows(options, cells, 3).count, 0);
    EXPECT_EQ(options.Rows, 32767);

    // Adding appends at the end of the sheet, whatever is selected.
    SpreadOptions small{5, 1, 0};
    SpreadCellMatrix few = column0({"1", "2", "3", "4", "5"}, 5);
    // The returned range starts at the old row count, 5, and so names exactly the rows that were
    // added.
    EXPECT_EQ(basSpread::addRows(small, few, 3), (basSpread::Range{5, 3}));
    EXPECT_EQ(few.rowCount(), 8);
    EXPECT_EQ(few.text(0, 4), u("5"));
    EXPECT_EQ(few.lastFilledRow(0), 4);

    // Deleting every row keeps the last one of the range, which becomes row 1.
    const std::optional<basSpread::Range> all = basSpread::deletionRange(8, {0, 8});
    // The range is optional, and this assertion must come before it is dereferenced below.
    ASSERT_TRUE(all);
    EXPECT_EQ(*all, (basSpread::Range{0, 7}));
    EXPECT_EQ(basSpread::deleteQuestion(true, *all), u("1行目から7行目を削除します。よろしいですか？"));
    // Removing 7 of the 8 rows leaves one, and the options must follow the matrix; the two are
    // separate objects that each command updates together.
    basSpread::deleteRows(small, few, *all);
    EXPECT_EQ(small.Rows, 1);
    EXPECT_EQ(few.rowCount(), 1);
    // A sheet with one row has nothing that may be deleted, so there is no range at all rather
    // than one with count 0.
    EXPECT_FALSE(basSpread::deletionRange(1, {0, 1}));
    // The flag selects the wording for rows or columns. A count of 1 names a single number, and
    // the zero-based index 2 is shown as 3.
    EXPECT_EQ(basSpread::deleteQuestion(false, {2, 1}), u("3列目を削除します。よろしいですか？"));

    // Columns move whole; 256 is the limit.
    SpreadOptions wide{2, 255, 0};
    SpreadCellMatrix grid;
    grid.reset(255, 2);
    grid.setText(0, 0, u("A1"));
    grid.setText(1, 1, u("B2"));
    // With 255 columns there is room for one of the four requested, so the count comes back as 1
    // and B2 moves from column index 1 to 2.
    EXPECT_EQ(basSpread::insertColumns(wide, grid, {1, 4}), (basSpread::Range{1, 1}));
    EXPECT_EQ(grid.text(2, 1), u("B2"));
    EXPECT_EQ(grid.text(1, 1), QString());
    EXPECT_EQ(basSpread::addColumns(wide, grid, 1).count, 0);
    // Deleting two columns from 256 leaves 254, and B2 slides from column index 2 to 0 while
    // keeping its row.
    basSpread::deleteColumns(wide, grid, {0, 2});
    EXPECT_EQ(wide.Cols, 254);
    EXPECT_EQ(grid.text(0, 1), u("B2"));
}

TEST(SpreadMatrix, FormatChangeKeepsTheCellsThatStillFit)
{
    SpreadOptions options{10, 5, 0};
    SpreadCellMatrix cells;
    cells.reset(5, 10);
    cells.setText(1, 1, u("in"));
    cells.setText(4, 1, u("right"));
    cells.setText(1, 9, u("below"));
    // The new size is given as rows, columns and Enter direction. With 5 rows and 3 columns,
    // "right" at column index 4 and "below" at row index 9 fall outside, so one filled cell
    // remains.
    basSpread::applyFormat(options, cells, 5, 3, 1);
    EXPECT_EQ(options, (SpreadOptions{5, 3, 1}));
    EXPECT_EQ(cells.text(1, 1), u("in"));
    EXPECT_EQ(cells.filledCount(), 1);
    // Growing again brings empty cells, not the dropped ones.
    basSpread::applyFormat(options, cells, 10, 5, 0);
    EXPECT_EQ(cells.text(4, 1), QString());
    EXPECT_EQ(cells.text(1, 9), QString());
    // The largest sheet costs nothing until used.
    cells.reset(kSpreadMaxCols, kSpreadMaxRows);
    EXPECT_EQ(cells.filledCount(), 0);
    // Indices run from 0, so 255 and 32766 are the last valid column and row. A write outside the
    // sheet returns false instead of enlarging it.
    EXPECT_TRUE(cells.setText(255, 32766, u("corner")));
    EXPECT_FALSE(cells.setText(256, 0, u("beyond")));
    EXPECT_EQ(cells.lastFilledRow(255), 32766);
}

namespace {

// Builds a sheet with something in each part of the format. The texts include characters missing
// from plain Shift-JIS, and one cell holds a line break, backslash, tab and trailing space, which
// a file of lines and space-separated fields must escape to give back unchanged. Entries at column
// 39 and row 99 test the far edge of the 40 x 100 size.
SpreadSheetFile sampleSheet()
{
    SpreadSheetFile sheet;
    sheet.options = SpreadOptions{100, 40, 1};
    sheet.cells.reset(40, 100);
    sheet.cells.setText(0, 0, u("㈱国交建設"));
    sheet.cells.setText(1, 0, u("①～③ 髙橋"));
    sheet.cells.setText(39, 99, u("two\nlines\\ with\ttab "));
    sheet.columnWidths = {{0, 2400}, {39, 300}};
    sheet.rowHeights = {{5, 600}};
    sheet.colors = {SpreadColorRun{2, 3, 7, qRgb(255, 255, 0)}, SpreadColorRun{3, 0, 0, qRgb(0, 128, 255)}};
    return sheet;
}

} // namespace

TEST(SpreadFile, RoundTripsEverythingASheetKeeps)
{
    const SpreadSheetFile sheet = sampleSheet();
    const QByteArray bytes = spreadFileBytes(sheet);
    // The name passed with the bytes is used in the error text, as the refusal cases below show;
    // no file is opened here.
    const Result<SpreadSheetFile> back = parseSpreadFile(bytes, u("x.spr"));
    ASSERT_TRUE(back) << back.error().toStdString();
    EXPECT_EQ(*back, sheet);

    const QString folder = testsupport::freshFolder(u("sprfile"));
    const QString path = folder + u("/a.spr");
    // Repeats the round trip through the disk, so that the file reading and writing are covered as
    // well as the conversion to bytes.
    ASSERT_TRUE(writeSpreadFile(path, sheet));
    const Result<SpreadSheetFile> read = readSpreadFile(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, sheet);
}

TEST(SpreadFile, DamagedOrForeignFilesAreRefused)
{
    const QByteArray good = spreadFileBytes(sampleSheet());
    const QString damaged = u("x.spr は壊れているため読み込めません。");
    // Every cut short of the whole file is refused, the last line break included.
    for (qsizetype size = 0; size < good.size(); ++size) {
        const Result<SpreadSheetFile> cut = parseSpreadFile(good.left(size), u("x.spr"));
        EXPECT_FALSE(cut) << "cut at " << size;
    }
    // Each text departs from a valid file in one respect: a size outside the limits, a cell
    // outside the sheet, an unknown escape, a cell given twice, an end count that does not match,
    // lines out of order, a reversed colour range, or something after the end line. The last two
    // entries are whole files of another kind and expect their own messages.
    const struct {
        const char *bytes;
        const char *message;  // empty: the damaged-file message
    } kCases[] = {
        {"TendraSpreadSheet 1\nsize 0 1 0\nend 0 0\n", ""},
        {"TendraSpreadSheet 1\nsize 1 257 0\nend 0 0\n", ""},
        {"TendraSpreadSheet 1\nsize 2 2 0\ncell 2 0 x\nend 1 0\n", ""},
        {"TendraSpreadSheet 1\nsize 2 2 0\ncell 0 0 a\\qb\nend 1 0\n", ""},
        {"TendraSpreadSheet 1\nsize 2 2 0\ncell 0 0 x\ncell 0 0 y\nend 2 0\n", ""},
        {"TendraSpreadSheet 1\nsize 2 2 0\ncell 0 0 x\nend 2 0\n", ""},
        {"TendraSpreadSheet 1\nsize 2 2 0\ncell 0 0 x\nwidth 0 100\nend 1 0\n", ""},
        {"TendraSpreadSheet 1\nsize 2 2 0\ncolor 0 1 0 FFFFFF\nend 0 1\n", ""},
        {"TendraSpreadSheet 1\nsize 2 2 0\nend 0 0\nend 0 0\n", ""},
        {"TendraSpreadSheet 1\nsize 2 2 0\nend 0 0\n\n", ""},
        {"TendraSpreadSheet 2\nsize 2 2 0\nend 0 0\n", "x.spr はこのプログラムより新しい版で保存されているため読み込めません。"},
        {"\x01\x02\x00\x00grid", "x.spr は以前のグリッド部品の形式で保存されたファイルか、都道府県特殊入力データファイルではないため読み込めません。"},
    };
    for (const auto &c : kCases) {
        // strlen stops at the first zero byte, so for the entry that starts with byte 1 it yields
        // 2. Adding 6 gives the full 8 bytes: two before the zeros, the two zeros and the four
        // letters.
        const Result<SpreadSheetFile> result = parseSpreadFile(QByteArray(c.bytes, qsizetype(strlen(c.bytes) + (c.bytes[0] == 1 ? 6 : 0))), u("x.spr"));
        ASSERT_FALSE(result) << c.bytes;
        EXPECT_EQ(result.error(), *c.message ? u(c.message) : damaged) << c.bytes;
    }
    // The counterpart to the refusals: a minimal sheet of the same shape, with no cells and
    // matching counts, must parse. Without it, a parser that refused everything would pass the
    // table above.
    EXPECT_TRUE(parseSpreadFile("TendraSpreadSheet 1\nsize 2 2 0\nend 0 0\n", u("x.spr")));
}

TEST(SpreadFile, SavingCopiesTheWorkingFileAndReplacesAnOldTpnOnlyAfterVerifying)
{
    const QString folder = testsupport::freshFolder(u("sprcopy"));
    const QString work = folder + u("/editsp.fxn");
    ASSERT_TRUE(writeSpreadFile(work, sampleSheet()));
    ASSERT_TRUE(testsupport::writeFile(folder + u("/old.tpn"), "old control bytes"));
    // The target name ends in .tpn, but the copy is written under .spr and the result carries the
    // path really used, so callers must take the name from the result and not from their argument.
    const Result<QString> written = copySpreadFile(work, folder + u("/old.tpn"));
    ASSERT_TRUE(written) << written.error().toStdString();
    EXPECT_EQ(*written, folder + u("/old.spr"));
    EXPECT_FALSE(QFile::exists(folder + u("/old.tpn")));
    // The copy must equal the working file byte for byte, not just hold the same cells.
    EXPECT_EQ(testsupport::readFile(folder + u("/old.spr")), testsupport::readFile(work));

    // A damaged working file is not copied: the user's file stays as it was.
    ASSERT_TRUE(testsupport::writeFile(folder + u("/keep.spr"), "kept"));
    // The text is valid up to the missing end line, so the refusal depends on the working file
    // being checked before the target is touched.
    ASSERT_TRUE(testsupport::writeFile(work, "TendraSpreadSheet 1\nsize 2 2 0\n"));
    EXPECT_FALSE(copySpreadFile(work, folder + u("/keep.spr")));
    EXPECT_EQ(testsupport::readFile(folder + u("/keep.spr")), QByteArray("kept"));
    // A folder that does not exist fails and says so.
    ASSERT_TRUE(writeSpreadFile(work, sampleSheet()));
    // The source is intact again here, so the failure can come from the target alone. A missing
    // target folder is not created, unlike the folder of the working file in a later case.
    EXPECT_FALSE(copySpreadFile(work, folder + u("/missing/x.spr")));
}

TEST(SpreadNames, SaveNamesOpenPathsAndBackups)
{
    // An ending of .spr in any case is kept as typed; any other name gets .spr appended, so
    // "abc.tpn" becomes "abc.tpn.spr". A name with two forbidden characters is refused with a
    // message that names one of them, '*' for "a*b?c".
    const struct {
        const char *name, *expected;  // expected "" = refused
        const char *message;
    } kNames[] = {
        {"abc", "abc.spr", ""},
        {"abc.SPR", "abc.SPR", ""},
        {"abc.tpn", "abc.tpn.spr", ""},
        {"a:b", "", "' : 'はファイル名で使用することはできません。"},
        {"a*b?c", "", "' * 'はファイル名で使用することはできません。"},
        {"x\\y", "", "' \\ 'はファイル名で使用することはできません。"},
    };
    for (const auto &c : kNames) {
        const Result<QString> result = basSpread::checkSheetFileName(u(c.name));
        if (*c.expected) {
            ASSERT_TRUE(result) << c.name;
            EXPECT_EQ(*result, u(c.expected));
        } else {
            ASSERT_FALSE(result) << c.name;
            EXPECT_EQ(result.error(), u(c.message));
        }
    }
    // Opening accepts both the current and the older extension, whatever their case. It judges the
    // path alone, as neither of these files exists.
    EXPECT_TRUE(basSpread::checkOpenPath(u("/a/B.SPR")));
    EXPECT_TRUE(basSpread::checkOpenPath(u("/a/b.Tpn")));
    const Result<> refused = basSpread::checkOpenPath(u("/a/b.xls"));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), u("/a/b.xlsはKorvanの都道府県特殊入力データファイルではありません。"));

    // The slash is added here because the expected backup names are the folder text and the file
    // name simply joined.
    const QString folder = testsupport::freshFolder(u("sprbackup")) + u("/");
    EXPECT_EQ(basSpread::backupName(folder, u("x.spr")), folder + u("x.bak"));
    ASSERT_TRUE(testsupport::writeFile(folder + u("x.bak"), "1"));
    EXPECT_EQ(basSpread::backupName(folder, u("x.spr")), folder + u("x.bak1"));
    // With x.bak and x.bak1 to x.bak100 all taken, the search gives up and returns an empty
    // string, which a caller must treat as no name available.
    for (int n = 1; n <= 100; ++n)
        ASSERT_TRUE(testsupport::writeFile(folder + u("x.bak") + QString::number(n), "n"));
    EXPECT_EQ(basSpread::backupName(folder, u("x.spr")), QString());
}

namespace {

// The sheet window over a fresh matrix and working file.
class SpreadWindow : public ::testing::Test
{
protected:
    // The file name, options and matrix are globals that outlive a test, so they are put into a
    // known state before the window is built on them. The 20 x 6 size applies to tests that call
    // InitGrid; openWindow replaces it.
    void SetUp() override
    {
        msgbox::scriptAnswers({});
        m_folder = testsupport::freshFolder(u("sprwindow"));
        basSpread::gstrSpreadFileName().clear();
        gtSpreadOptions() = SpreadOptions{20, 6, 0};
        ResetSpreadCells();
        makeWindow();
    }
    void TearDown() override
    {
        m_window.reset();
        msgbox::resetScript();
    }
    // Builds a window on the same working file path each time, which lets a test close one and
    // open another to see what was kept. On a second call the new window is constructed before the
    // assignment destroys the old one. The changed signal is connected after construction, so
    // nothing emitted by the constructor is recorded.
    void makeWindow()
    {
        SpreadHost host;
        host.applyCommandState = [this](int state) { m_states << state; };
        m_window = std::make_unique<frmSpread>(host, m_folder + u("/editsp.fxn"));
        QObject::connect(m_window.get(), &frmSpread::changed, [this] { m_changed = true; });
        m_window->resize(800, 600);
    }
    widgets::SpreadGrid *grid() { return m_window->grid(); }
    void select(int top, int left, int bottom, int right)
    {
        // The current cell has to be set first: setCurrentCell replaces the selection, so doing it
        // after setRangeSelected would reduce the block to one cell.
        grid()->setCurrentCell(top, left);
        grid()->setRangeSelected(QTableWidgetSelectionRange(top, left, bottom, right), true);
    }

    QString m_folder;
    std::unique_ptr<frmSpread> m_window;
    // Set by the changed signal and not cleared again during a test, so it tells that a change
    // happened at some point, not which action caused it.
    bool m_changed = false;
    // Collects the values the window passes to its host, in order, so a test can look at the
    // latest one.
    QList<int> m_states;
};

} // namespace

TEST_F(SpreadWindow, NewSheetTakesTheSizeFromTheSettingsAndTypingReachesTheMatrix)
{
    // No working file exists yet in the fresh folder, so opening starts a new sheet and the 20 x 6
    // from SetUp gives way to the default size.
    ASSERT_TRUE(m_window->openWindow());
    // No settings: the defaults 500 x 30.
    EXPECT_EQ(grid()->rowCount(), 500);
    EXPECT_EQ(grid()->columnCount(), 30);
    EXPECT_EQ(gstrSpreadCells().rowCount(), 500);
    m_window->show();
    grid()->setFocus();
    grid()->setCurrentCell(0, 0);
    keyClick(grid(), Qt::Key_A, u("A"));
    // The key press makes the grid open a line edit as its child. The test replaces its content
    // and sends Return to the editor, not to the grid, to commit the text.
    auto *editor = grid()->findChild<QLineEdit *>();
    ASSERT_TRUE(editor);
    editor->setText(u("ABC"));
    keyClick(editor, Qt::Key_Return);
    // Committing is finished by queued events in two steps, so the event loop has to run twice
    // before the matrix and the current cell can be checked.
    QApplication::processEvents();  // the editor closes
    QApplication::processEvents();  // then the cursor moves
    EXPECT_EQ(gstrSpreadCells().text(0, 0), u("ABC"));
    EXPECT_TRUE(m_changed);
    // Enter moves right in the default direction.
    EXPECT_EQ(grid()->currentColumn(), 1);
    // A cell takes at most 200 characters: a longer paste is refused whole.
    grid()->setCurrentCell(3, 3);
    QApplication::clipboard()->setText(QString(250, u'x'));
    m_window->fncPaste();
    EXPECT_TRUE(gstrSpreadCells().text(3, 3).isEmpty());
    QApplication::clipboard()->setText(QString(200, u'x'));
    m_window->fncPaste();
    EXPECT_EQ(gstrSpreadCells().text(3, 3).size(), 200);
}

// A first run has no per-user data folder yet: the first save of the working file makes it.
TEST_F(SpreadWindow, TheWorkingFileIsSavedWhereItsFolderIsNotThereYet)
{
    const QString work = m_folder + u("/first run/Tendra/editsp.fxn");
    // Uses a window of its own with an empty host, so opening and saving must work with no
    // callback set. Two levels of the path are missing, and one has a space in its name.
    frmSpread window(SpreadHost{}, work);
    ASSERT_TRUE(window.openWindow());
    // The text is put into the grid alone, without StoreData, and must still arrive in the saved
    // file.
    window.grid()->setText(0, 0, u("㈱国交建設"));
    const Result<> saved = window.saveWorkFile();
    ASSERT_TRUE(saved) << saved.error().toStdString();
    const Result<SpreadSheetFile> back = readSpreadFile(work);
    ASSERT_TRUE(back) << back.error().toStdString();
    EXPECT_EQ(back->cells.text(0, 0), u("㈱国交建設"));
}

TEST_F(SpreadWindow, BlockPasteCutAndDeleteReachTheMatrixCellByCell)
{
    ASSERT_TRUE(m_window->InitGrid());
    m_window->show();
    grid()->setFocus();
    // Three rows of two cells, pasted with the top left corner at row 1, column 2. The line break
    // after the last row must not count as a fourth row, which the total of 6 filled cells
    // confirms.
    QApplication::clipboard()->setText(u("a\tb\r\nc\td\r\ne\tf\r\n"));
    grid()->setCurrentCell(1, 2);
    EXPECT_EQ(m_window->fncPaste(), 0);
    // A reference to the global matrix and not a copy, so the checks after each later command see
    // its current content.
    const SpreadCellMatrix &cells = gstrSpreadCells();
    EXPECT_EQ(cells.text(2, 1), u("a"));
    EXPECT_EQ(cells.text(3, 1), u("b"));
    EXPECT_EQ(cells.text(2, 3), u("e"));
    EXPECT_EQ(cells.text(3, 3), u("f"));
    EXPECT_EQ(cells.filledCount(), 6);

    // Delete clears the block and leaves the clipboard as it was.
    QApplication::clipboard()->setText(u("kept"));
    // Rows 1 to 2 and columns 2 to 3 hold a, b, c and d; clearing them leaves the two cells e and
    // f for the cut below.
    select(1, 2, 2, 3);
    keyClick(grid(), Qt::Key_Delete);
    EXPECT_EQ(QApplication::clipboard()->text(), u("kept"));
    EXPECT_EQ(cells.text(2, 1), QString());
    EXPECT_EQ(cells.text(3, 2), QString());
    EXPECT_EQ(cells.filledCount(), 2);

    select(3, 2, 3, 3);
    EXPECT_EQ(m_window->fncCut(), 0);
    EXPECT_EQ(cells.filledCount(), 0);
    // Cutting writes the block in the form that paste reads: tabs between cells and CR LF after
    // each row, the last included.
    EXPECT_EQ(QApplication::clipboard()->text(), u("e\tf\r\n"));
}

TEST_F(SpreadWindow, RowCommandsMoveGridAndMatrixTogether)
{
    ASSERT_TRUE(m_window->InitGrid());
    for (int row = 0; row < 5; ++row) {
        grid()->setText(row, 0, QString::number(row + 1));
        // Setting the grid text is paired with StoreData, which fills the matrix. StoreData counts
        // from 1 and takes the column before the row, so grid cell (row, 0) is passed as 1, row +
        // 1.
        m_window->StoreData(QString::number(row + 1), 1, row + 1);
    }
    // Two selected rows mean two inserted rows, placed above the block. The sheet grows from 20 to
    // 22 rows, and "2" moves from row index 1 to 3 in both grid and matrix.
    select(1, 0, 2, 0);
    m_window->InsertRow();
    EXPECT_EQ(gtSpreadOptions().Rows, 22);
    EXPECT_EQ(grid()->rowCount(), 22);
    EXPECT_EQ(grid()->text(3, 0), u("2"));
    EXPECT_EQ(gstrSpreadCells().text(0, 3), u("2"));
    EXPECT_EQ(gstrSpreadCells().text(0, 1), QString());

    // Deleting asks with the row numbers; Cancel keeps everything.
    grid()->clearSelection();
    select(3, 0, 4, 0);
    // The answers are used in order, one for each question: the first DeleteRow is cancelled and
    // the second goes ahead.
    msgbox::scriptAnswers({msgbox::vbCancel, msgbox::vbOK});
    m_window->DeleteRow();
    EXPECT_EQ(grid()->rowCount(), 22);
    m_window->DeleteRow();
    ASSERT_EQ(msgbox::shownMessages().size(), 2);
    EXPECT_EQ(msgbox::shownMessages().at(1).prompt, u("4行目から5行目を削除します。よろしいですか？"));
    EXPECT_EQ(grid()->rowCount(), 20);
    // Row indices 3 and 4 held "2" and "3"; once they are gone, "4" moves up from index 5 to 3.
    EXPECT_EQ(grid()->text(3, 0), u("4"));
    EXPECT_EQ(gstrSpreadCells().text(0, 3), u("4"));
    EXPECT_TRUE(m_changed);
}

TEST_F(SpreadWindow, EnterDownOnTheLastRowGoesToTheTopOfTheNextColumn)
{
    // Selects downward movement before InitGrid builds the 20-row sheet, so row index 19 used
    // below is the last one.
    gtSpreadOptions().EnterMove = 1;
    ASSERT_TRUE(m_window->InitGrid());
    m_window->show();
    grid()->setFocus();
    grid()->setCurrentCell(19, 1);
    keyClick(grid(), Qt::Key_Return);
    EXPECT_EQ(grid()->currentRow(), 0);
    EXPECT_EQ(grid()->currentColumn(), 2);
    keyClick(grid(), Qt::Key_Return);
    EXPECT_EQ(grid()->currentRow(), 1);
}

TEST_F(SpreadWindow, ClosingAndReopeningKeepsTextsColoursAndSizes)
{
    ASSERT_TRUE(m_window->openWindow());
    grid()->setText(2, 1, u("㈱テスト"));
    m_window->StoreData(u("㈱テスト"), 2, 3);
    // Colours rows 0 and 1 in columns 0 and 1. The block holds no text, so the check after
    // reopening shows that a colour is kept for empty cells too.
    select(0, 0, 1, 1);
    m_window->ChangeColor(qRgb(255, 0, 0));
    grid()->setColumnWidth(3, 150);
    grid()->setRowHeight(4, 40);
    // Closing is what writes the working file here; there is no explicit save before the file is
    // checked.
    m_window->close();
    ASSERT_TRUE(QFile::exists(m_folder + u("/editsp.fxn")));
    EXPECT_EQ(m_states.last(), 1);

    // The global matrix still holds the text from the first window, so the grid checks below are
    // the ones that prove the new window was filled again.
    makeWindow();
    ASSERT_TRUE(m_window->openWindow());
    EXPECT_EQ(grid()->text(2, 1), u("㈱テスト"));
    ASSERT_TRUE(grid()->item(1, 1));
    EXPECT_EQ(grid()->item(1, 1)->background().color().rgb(), qRgb(255, 0, 0));
    // A cell with neither text nor colour has no item, so code that reads grid items must expect a
    // null pointer.
    EXPECT_EQ(grid()->item(2, 2), nullptr);
    EXPECT_EQ(grid()->columnWidth(3), 150);
    EXPECT_EQ(grid()->rowHeight(4), 40);
    EXPECT_EQ(gstrSpreadCells().text(1, 2), u("㈱テスト"));
}

TEST_F(SpreadWindow, RightClickKeepsABlockItHitsAndLargeFontsSaveNormalSizes)
{
    // The callbacks must be in place before the window is built, because the constructor receives
    // the host. This window replaces the one from the fixture and is not connected to m_changed or
    // m_states.
    SpreadHost host;
    int popups = 0;
    host.showGridPopup = [&popups](const QPoint &) { ++popups; };
    host.largeFonts = [] { return true; };
    host.fontScale = [] { return 1.3; };
    m_window = std::make_unique<frmSpread>(host, m_folder + u("/editsp.fxn"));
    ASSERT_TRUE(m_window->openWindow());
    select(2, 1, 4, 3);
    // Calls the grid's right-click notification directly with row 3 and column 2, inside the
    // selected block, so no real mouse position is needed.
    QMetaObject::invokeMethod(grid(), "cellRightClicked", Q_ARG(int, 3), Q_ARG(int, 2), Q_ARG(QPoint, QPoint()));
    EXPECT_EQ(popups, 1);
    // The block type lists top, bottom, left and right, an order that differs from the top, left,
    // bottom, right of select.
    EXPECT_EQ(grid()->selectedBlock(), (widgets::GridBlock{2, 4, 1, 3}));
    // Row 7, column 5 lies outside the block, so the click moves the current cell there before the
    // popup is shown.
    QMetaObject::invokeMethod(grid(), "cellRightClicked", Q_ARG(int, 7), Q_ARG(int, 5), Q_ARG(QPoint, QPoint()));
    EXPECT_EQ(popups, 2);
    EXPECT_EQ(grid()->currentRow(), 7);
    EXPECT_EQ(grid()->currentColumn(), 5);

    // Shown large, the working file still gets the normal sizes.
    grid()->setColumnWidth(2, 97);
    const int width = grid()->columnWidth(0);
    m_window->ChangeSize(1.3);
    EXPECT_NE(grid()->columnWidth(0), width);
    m_window->close();
    const Result<SpreadSheetFile> saved = readSpreadFile(m_folder + u("/editsp.fxn"));
    ASSERT_TRUE(saved);
    // The stored unit is a fifteenth of a pixel: 97 pixels become 1455, the width from before the
    // 1.3 scaling. Columns that keep the default width are left out, so the map has one entry.
    EXPECT_EQ(saved->columnWidths, (QMap<qint32, qint32>{{2, 97 * 15}}));
    EXPECT_TRUE(saved->rowHeights.isEmpty());
}

TEST_F(SpreadWindow, OpeningTakesTheSizeFromTheFileAndADamagedFileChangesNothing)
{
    ASSERT_TRUE(m_window->openWindow());
    m_window->StoreData(u("before"), 1, 1);
    const QString path = m_folder + u("/sheet.spr");
    SpreadSheetFile sheet = sampleSheet();
    ASSERT_TRUE(writeSpreadFile(path, sheet));

    QByteArray bytes = testsupport::readFile(path);
    // Dropping the last five bytes damages the tail and leaves the beginning readable, so a loader
    // that applied lines as it read them would already have altered the sheet.
    ASSERT_TRUE(testsupport::writeFile(m_folder + u("/cut.spr"), bytes.left(bytes.size() - 5)));
    // A copy by value, because a reference would follow the global matrix and compare it with
    // itself.
    const SpreadCellMatrix before = gstrSpreadCells();
    EXPECT_FALSE(m_window->loadFromFile(m_folder + u("/cut.spr")));
    EXPECT_EQ(gstrSpreadCells(), before);
    EXPECT_EQ(grid()->rowCount(), 500);

    ASSERT_TRUE(m_window->loadFromFile(path));
    EXPECT_EQ(gtSpreadOptions().Rows, 100);
    EXPECT_EQ(gtSpreadOptions().Cols, 40);
    EXPECT_EQ(gstrSpreadCells(), sheet.cells);
    EXPECT_EQ(grid()->text(0, 0), u("㈱国交建設"));
    // The sample stores 2400 for this column, and 2400 / 15 gives 160 pixels.
    EXPECT_EQ(grid()->columnWidth(0), 160);
    // Columns are headed by the letters that cell references use.
    EXPECT_EQ(grid()->horizontalHeaderItem(0)->text(), u("A"));
    // After Z at index 25 the letters start again with a leading A: index 26 is AA, and 39 = 26 +
    // 13 is AN.
    EXPECT_EQ(grid()->horizontalHeaderItem(26)->text(), u("AA"));
    EXPECT_EQ(grid()->horizontalHeaderItem(39)->text(), u("AN"));
}

TEST(SpreadFormatDialog, ClampsBoxesAndAsksBeforeShrinkingAKeptSheet)
{
    testsupport::freshFolder(u("sprformat"));
    msgbox::scriptAnswers({});
    gtSpreadOptions() = SpreadOptions{500, 30, 0};
    ResetSpreadCells();
    // Puts a text in the last cell of the 500 x 30 sheet, so any reduction of the size would lose
    // it.
    gstrSpreadCells().setText(29, 499, u("corner"));
    {
        // The flag tells the dialog whether the sheet has content worth keeping. With false it
        // shrinks without asking; the second dialog passes true and has to ask.
        frmSpreadOption dialog(false);
        // Box 0 is for rows, limited to 1 to 32767, and box 1 for columns, limited to 1 to 256. An
        // empty box becomes 1, and "12.5" loses its fraction.
        const struct {
            int box;
            const char *typed, *shown;
        } kClamps[] = {{0, "0", "1"}, {0, "40000", "32767"}, {1, "300", "256"}, {1, "", "1"}, {0, "12.5", "12"}};
        for (const auto &c : kClamps) {
            dialog.txtRowCol[c.box]->setText(u(c.typed));
            dialog.clampBox(c.box);
            EXPECT_EQ(dialog.txtRowCol[c.box]->text(), u(c.shown)) << c.typed;
        }
        // A new, unchanged sheet shrinks without a question.
        dialog.txtRowCol[0]->setText(u("100"));
        dialog.txtRowCol[1]->setText(u("10"));
        dialog.optEnter[1]->setChecked(true);
        dialog.cmdOK->click();
        EXPECT_EQ(dialog.Result(), 2);
        EXPECT_TRUE(msgbox::shownMessages().isEmpty());
        EXPECT_EQ(gtSpreadOptions(), (SpreadOptions{100, 10, 1}));
        EXPECT_EQ(gstrSpreadCells().filledCount(), 0);
    }
    // The size is the one of later new sheets.
    basSpread::InitSpreadData();
    EXPECT_EQ(gtSpreadOptions(), (SpreadOptions{100, 10, 1}));

    frmSpreadOption kept(true);
    kept.txtRowCol[0]->setText(u("50"));
    msgbox::scriptAnswers({msgbox::vbNo});
    // QPushButton::click does nothing on a disabled button, so the button is enabled first.
    kept.cmdApply->setEnabled(true);
    kept.cmdApply->click();
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    // After the No answer, the dialog result stays at -1 and the size is unchanged; the reload
    // below shows that the refused 50 rows were not stored either.
    EXPECT_EQ(kept.Result(), -1);
    EXPECT_EQ(gtSpreadOptions().Rows, 100);
    basSpread::InitSpreadData();
    EXPECT_EQ(gtSpreadOptions().Rows, 100);
    msgbox::resetScript();
}

/*
 * Ties a grid of one-letter codes and two ratio boxes to application state, storing entries as
 * they are made. showData fills the controls; after that an edited cell reaches ssKibou_Change,
 * which stores the code before it warns about it, and a ratio box that is left reaches leaveRatio.
 * enterCell keeps the cursor out of the headings and notes the last code cell in mlngCol and
 * mlngRow. The survey functions say where a column's code lies in the record and which letters it
 * may hold. commitPendingEdit takes down the code picker and finishes what is still being typed.
 */
#include "frmKibou.h"

#include "frmNaiyouCode.h"
#include "surveyrules.h"

#include <typedentry.h>
#include <applicationstate.h>
#include <entrylimit.h>
#include <fieldhelpers.h>
#include <msgbox.h>
#include <resstrings.h>
#include <spreadgrid.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

using widgets::CellKind;
using widgets::CellType;
using widgets::SpreadGrid;

constexpr int kRows = 13;     // rows 1-12 and the unused row 0
constexpr int kColumns = 41;  // header column 0, columns 1-40
// Row r holds bureau r - 3: row 3 is entry 0 of gtDesiredWorks and row 12 entry 9.
constexpr int kFirstBureauRow = 3;
constexpr int kLastRow = 12;
constexpr int kLastColumn = 40;

// One piece of the caption row. The name of a work type is cut up over its columns, since the
// cells are not merged; a line break in the text gives the piece two lines.
struct Caption final
{
    int column;
    const char *text;
    Qt::Alignment alignment;
};

// A right-aligned piece followed by a left-aligned one meets it at the cell border, so that the
// two read as one caption.
constexpr Qt::Alignment kC = Qt::AlignCenter;
constexpr Qt::Alignment kR = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kL = Qt::AlignLeft | Qt::AlignVCenter;

// Two-line pieces are read line by line across their cells: columns 9 and 10 together show 電気 over
// 設備. Columns not listed keep an empty caption.
const Caption kCaptions[] = {
    {3, "一", kC}, {4, "般", kC}, {5, "土", kC}, {6, "木", kC},
    {9, "電\n設", kR}, {10, "気\n備", kL},
    {11, "ﾌﾟﾚｽ\nｺﾝｸ", kR}, {12, "ﾄﾚｽﾄ\nﾘｰﾄ", kL},
    {13, "法\n処", kR}, {14, "面\n理", kL},
    {16, "塗", kC}, {17, "装", kC},
    {20, "維", kC}, {21, "持", kC}, {22, "修", kC}, {23, "繕", kC},
    {25, "杭", kR}, {26, "打", kL},
    {28, "機", kR}, {29, "械", kR}, {30, "設", kR}, {31, "備", kR},
    {34, "通", kC}, {35, "信", kC}, {36, "設", kC}, {37, "備", kC},
    {38, "受\n設", kR}, {39, "変\n ", kC}, {40, "電\n備", kL},
};

} // namespace

frmKibou::frmKibou(QWidget *parent) : DocumentWindow(4, QStringLiteral("KIBOU"), LoadResString(14), parent)
{
    setObjectName(QStringLiteral("frmKibou"));
    toolButton(QStringLiteral("close"))->setToolTip(QStringLiteral("閉じる"));
    QAction *code = addToolButton(QStringLiteral("code"), QStringLiteral("コード"),
                                  QStringLiteral("希望する工事の内容コード表を表示"));
    addToolSeparator();
    connect(code, &QAction::triggered, this, &frmKibou::showCodePicker);

    auto *root = new QWidget;
    auto *layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *picTop = new QWidget(root);
    picTop->setFixedHeight(60);  // 900 twips
    auto *top = new QGridLayout(picTop);
    top->setContentsMargins(13, 4, 4, 4);
    const char *const ratios[] = {"電気設備工事における屋内の工事の比率", "暖冷房衛生設備工事における暖冷房設備工事の比率"};
    for (int i = 0; i < 2; ++i) {
        top->addWidget(new QLabel(QString::fromUtf8(ratios[i]), picTop), i, 0);
        txtHiritu[i] = new QLineEdit(picTop);
        txtHiritu[i]->setObjectName(QStringLiteral("txtHiritu%1").arg(i));
        txtHiritu[i]->setFixedSize(40, 20);
        widgets::limitEntryCharacters(txtHiritu[i], 3);
        txtHiritu[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        widgets::SetImeMode(txtHiritu[i], 3);
        widgets::allowOnly(txtHiritu[i], QStringLiteral("[\\s\\S]*"));  // full-width digits as digits
        top->addWidget(txtHiritu[i], i, 1);
        top->addWidget(new QLabel(QStringLiteral("%"), picTop), i, 2);
        watchField(txtHiritu[i], QStringLiteral("工事比率を入力してください。"));
        widgets::takeTypedEntry(txtHiritu[i], this, [this, i] { leaveRatio(i); });
    }
    auto *title = new QLabel(QStringLiteral("希望工事内容"), picTop);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setStyleSheet(QStringLiteral(
        "#lblTitle { background: #ffffc0; color: blue; font-weight: bold; border: 1px solid black; padding: 2px 24px; }"));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(14.25);
    title->setFont(titleFont);
    top->addWidget(title, 0, 4, 2, 1, Qt::AlignCenter);
    auto *attention = new QLabel(QStringLiteral("※国交省書式のみ入力"), picTop);
    attention->setStyleSheet(QStringLiteral("color: red;"));
    top->addWidget(attention, 0, 5, 2, 1);
    top->setColumnStretch(3, 1);
    top->setColumnStretch(6, 1);
    layout->addWidget(scrollingStrip(picTop));
    ssKibou = new SpreadGrid(root);
    layout->addWidget(ssKibou, 1);
    // The layout comes before the grid's signals are connected, so the texts and the first
    // setCurrentCell made there reach no handler of this window.
    layoutGrid();
    watchGrid(ssKibou, true);
    // The signal gives row before column, ssKibou_Change takes column before row.
    connect(ssKibou, &SpreadGrid::cellEdited, this, [this](int row, int column) { ssKibou_Change(column, row); });
    // A code cell takes one letter; anything else typed or pasted there is refused with the
    // warning of the work type's letters, so that nothing vanishes without a word.
    connect(ssKibou, &SpreadGrid::inputRefused, this, [this](int row, int column) {
        // A negative type stands for a column without a work type; there, as in the heading rows,
        // no message is shown.
        const int type = survey::workTypeOfColumn(column);
        if (row >= kFirstBureauRow && type >= 0)
            msgbox::MsgBox(survey::notAllowedMessage(type), msgbox::vbExclamation, QStringLiteral("コード"), this);
    });
    // Of the leaveCell arguments just the destination matters here; the cell being left has been
    // stored by its own edit.
    connect(ssKibou, &SpreadGrid::leaveCell, this,
            [this](int, int, int newRow, int newColumn, bool *cancel) { enterCell(newRow, newColumn, cancel); });
    addGridPage(root);
    showPage(0);
    showData();
    if (documentShell().largeFonts && documentShell().largeFonts())
        ChangeSize(1.3);
}

frmKibou::~frmKibou()
{
    // m_picker is a QPointer and turns null when the picker is destroyed elsewhere, so it is not
    // deleted twice. The picker was given this window and must not outlive it.
    if (m_picker)
        delete m_picker;
}

// Gives the cells their types, captions and sizes. Headings are locked; the cells in rows 3 to 12
// and columns 1 to 40 take one letter, turned to upper case.
void frmKibou::layoutGrid()
{
    SpreadGrid *g = ssKibou;
    g->setRowCount(kRows);
    g->setColumnCount(kColumns);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    // Row 0 exists so that rows can be numbered from 1; hiding it keeps it off the screen.
    g->setRowHidden(0, true);
    CellType header;
    header.kind = CellKind::Locked;
    header.alignment = Qt::AlignCenter;
    CellType code;
    code.lettersOnly = true;
    code.upperCase = true;
    code.byteLimit = 1;
    code.alignment = Qt::AlignCenter;
    const QBrush face = palette().button();
    g->setColumnWidthTwips(0, 1000);
    for (int column = 1; column <= kLastColumn; ++column)
        g->setColumnWidthTwips(column, 500);
    // Two lines of captions need more than the form's 420 twips under this platform's fonts.
    g->setRowHeightTwips(1, 540);
    for (int row = 2; row <= kLastRow; ++row)
        g->setRowHeightTwips(row, 270);
    for (int row = 0; row < kRows; ++row)
        g->setCellType(row, 0, header);
    for (int column = 1; column <= kLastColumn; ++column) {
        g->setCellType(1, column, header);
        g->setCellType(2, column, header);
        g->item(1, column)->setBackground(face);
        for (int row = kFirstBureauRow; row <= kLastRow; ++row)
            g->setCellType(row, column, code);
    }
    g->setText(1, 0, LoadResString(350));
    g->setText(2, 0, LoadResString(351));
    // The bureau names are the resource strings 380 to 389, in the order of the records: row 3
    // takes 380, row 12 takes 389.
    for (int i = 0; i < 10; ++i)
        g->setText(kFirstBureauRow + i, 0, LoadResString(380 + i));
    for (const Caption &c : kCaptions) {
        g->setText(1, c.column, QString::fromUtf8(c.text));
        g->item(1, c.column)->setTextAlignment(c.alignment);
    }
    // Row 2 numbers the entries within a work type, beginning at 1 again for the next. A type with
    // first column 9 and two entries would get 1 in column 9 and 2 in column 10.
    for (int type = 0; type < 10; ++type) {
        const survey::WorkType &t = survey::workType(type);
        for (int k = 0; k < t.entries; ++k)
            g->setText(2, t.firstColumn + k, QString::number(k + 1));
    }
    g->setWordWrap(true);
    g->setTextElideMode(Qt::ElideNone);
    // The three rows are 0 to 2, the hidden one included; with column 0 they are the headings that
    // stay in view.
    g->setFrozen(3, 1);
    g->setCurrentCell(kFirstBureauRow, 1);
}

void frmKibou::showData()
{
    // Has to be made before the first setText and to live until the last, so it is a local of the
    // whole function.
    Filling filling(this);
    const ApplicationState &state = appState();
    for (int i = 0; i < 2; ++i)
        txtHiritu[i]->setText(state.gtApplicationForm.Ratios[std::size_t(i)]);
    for (int bureau = 0; bureau < 10; ++bureau) {
        // The dereference relies on desiredCode finding a place for each of the columns 1 to 40.
        // Row and bureau run together: bureau 2 goes to row 5.
        for (int column = 1; column <= kLastColumn; ++column)
            ssKibou->setText(kFirstBureauRow + bureau, column,
                             *survey::desiredCode(state.gtDesiredWorks[std::size_t(bureau)], column));
    }
}

// Takes the text from the grid and not from the caller, so the cell must hold its new text before
// the call. Heading rows and columns without a code are passed over.
void frmKibou::ssKibou_Change(int col, int row)
{
    ApplicationState &state = appState();
    if (row < kFirstBureauRow || row > kLastRow)
        return;
    DesiredWork &work = state.gtDesiredWorks[std::size_t(row - kFirstBureauRow)];
    QString *code = survey::desiredCode(work, col);
    if (!code)
        return;
    const QString text = ssKibou->text(row, col);
    // An unchanged code does not mark the data as changed, but the checks below still run for it.
    if (*code != text) {
        *code = text;
        state.gbDataChanged = true;
    }
    // The check reads the record, so it has to follow the storing. A code can bring both warnings,
    // one after the other, and stays stored in either case.
    const survey::CodeWarnings warnings = survey::checkDesiredCode(work, col);
    if (!warnings.notAllowed.isEmpty())
        msgbox::MsgBox(warnings.notAllowed, msgbox::vbExclamation, QStringLiteral("コード"), this);
    if (warnings.repeated)
        msgbox::MsgBox(survey::repeatedMessage(), msgbox::vbExclamation, QStringLiteral("コードの重複"), this);
}

// Shortens the number, shows it in the box and stores that same text, so box and record agree
// afterwards. The data count as changed when the stored text differs, not merely because the box
// was left.
void frmKibou::leaveRatio(int index)
{
    QLineEdit *box = txtHiritu[std::size_t(index)];
    const QString shown = survey::shortestNumber(box->text());
    if (box->text() != shown)
        box->setText(shown);
    showHelp(QString());
    QString &ratio = appState().gtApplicationForm.Ratios[std::size_t(index)];
    if (ratio != shown) {
        ratio = shown;
        appState().gbDataChanged = true;
    }
}

void frmKibou::enterCell(int newRow, int newColumn, bool *cancel)
{
    // Refused moves leave mlngCol and mlngRow alone, so they go on naming the last code cell
    // entered.
    if (newRow < kFirstBureauRow || newColumn < 1) {
        *cancel = true;
        return;
    }
    mlngCol = newColumn;
    mlngRow = newRow;
    widgets::SetImeMode(ssKibou, 3);
}

bool frmKibou::eventFilter(QObject *watched, QEvent *event)
{
    // The base class sees the event first and its answer is passed on unchanged; setting the help
    // afterwards lets the grid's own text stand.
    const bool handled = DocumentWindow::eventFilter(watched, event);
    if (watched == ssKibou && event->type() == QEvent::FocusIn)
        showHelp(QStringLiteral("希望する工事の内容ｺｰﾄﾞを入力又はｺｰﾄﾞ表から選択してください。"));
    return handled;
}

// While a cell is being edited the focus lies in an editor inside the grid, hence the test for
// descendants.
bool frmKibou::gridHasFocus() const
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == ssKibou || ssKibou->isAncestorOf(focus));
}

// Returns true for a key it has dealt with and false to leave it to the usual handling. The keys
// join the fields into one path: first ratio, second ratio, first code cell, and back again with
// Up or Left.
bool frmKibou::fieldKey(QWidget *field, int key, Qt::KeyboardModifiers modifiers)
{
    if (field == txtHiritu[0] && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down)) {
        txtHiritu[1]->setFocus();
        return true;
    }
    if (field == txtHiritu[1]) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            ssKibou->setCurrentCell(kFirstBureauRow, 1);
            ssKibou->setFocus();
            return true;
        }
        if (key == Qt::Key_Up) {
            txtHiritu[0]->setFocus();
            return true;
        }
        return false;
    }
    // With Shift, Ctrl or Alt held the grid keeps its own meaning of the key. The ratio boxes
    // above do not look at modifiers.
    if (field != ssKibou || (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const int row = ssKibou->currentRow();
    const int column = ssKibou->currentColumn();
    switch (key) {
    case Qt::Key_Delete:
        fncDelete();
        return true;
    case Qt::Key_Right:
        // Right at column 40 goes on at column 1 of the next row; from row 5 it leads to row 6. In
        // row 12 the key is swallowed and the cursor stays.
        if (column != kLastColumn)
            return false;
        if (row < kLastRow)
            ssKibou->moveToCell(row + 1, 1);
        return true;
    case Qt::Key_Left:
        // The reverse of Right: column 1 of row 6 leads to column 40 of row 5, and column 1 of row
        // 3 to the second ratio box.
        if (column != 1)
            return false;
        if (row == kFirstBureauRow)
            txtHiritu[1]->setFocus();
        else
            ssKibou->moveToCell(row - 1, kLastColumn);
        return true;
    case Qt::Key_Up:
        if (column == 1 && row == kFirstBureauRow) {
            txtHiritu[1]->setFocus();
            return true;
        }
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the last cell, row 12 and column 40, leaves the document for the next one;
        // elsewhere the usual handling moves the cursor.
        if (column == kLastColumn && row == kLastRow) {
            showNextDocument();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void frmKibou::showCodePicker()
{
    // The picker is made on first use and kept. It is placed just then, so one opened again stays
    // where the user had moved it.
    if (!m_picker) {
        m_picker = new frmNaiyouCode(this, window());
        // At the main window's lower right, clear of the grid's first columns.
        const QRect main = window()->geometry();
        m_picker->move(main.right() - m_picker->width() - 24, main.bottom() - m_picker->height() - 48);
    }
    m_picker->show();
    m_picker->raise();
}

void frmKibou::activated(bool)
{
    txtHiritu[0]->setFocus();
}

void frmKibou::commitPendingEdit()
{
    // Deleting the picker turns m_picker null, so the next showCodePicker makes a new one.
    if (m_picker) {
        m_picker->close();
        delete m_picker;
    }
    if (ssKibou->isEditing())
        ssKibou->commitEdit();
    // A box that still has the focus has not reported the end of its entry, so the signal is sent
    // for it by hand.
    for (int i = 0; i < 2; ++i) {
        if (txtHiritu[i]->hasFocus())
            Q_EMIT txtHiritu[i]->editingFinished();
    }
}

// Like the cut, paste and delete below, gives -1 without touching anything when the focus is
// outside the grid, and 0 once the block has been handled.
long frmKibou::fncCopy()
{
    if (!gridHasFocus())
        return -1;
    ssKibou->copyBlock();
    return 0;
}

long frmKibou::fncCut()
{
    if (!gridHasFocus())
        return -1;
    ssKibou->cutBlock();
    return 0;
}

long frmKibou::fncPaste()
{
    if (!gridHasFocus())
        return -1;
    ssKibou->pasteBlock();
    return 0;
}

// Also runs for the Delete key, which fieldKey sends here so that key and command clear the same
// block.
long frmKibou::fncDelete()
{
    if (!gridHasFocus())
        return -1;
    ssKibou->clearBlock();
    return 0;
}

// Null before the first opening and again after commitPendingEdit.
frmNaiyouCode *frmKibou::codePicker() const
{
    return m_picker;
}

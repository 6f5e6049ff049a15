/*
 * Shows and edits the joint venture record of the application state in two stacked grids, each
 * serving two of the window's four pages. SwitchPage commits any open edit, sets m_page, rewrites
 * the captions and refills the grid through ShowPageData. A cell edit goes the other way: the
 * change handler stores it in the record through the jv rules, marks the data changed if the
 * record differs, and writes back the figures those rules altered. Handlers ignore changes made
 * while a Filling object is alive. Grid calls count from zero, while the handlers, key rules and
 * jv calls count rows and columns from one.
 */
#include "frmJVTyousyo.h"

#include "gridcommands.h"
#include "jvrules.h"

#include <applicationstate.h>
#include <apptitle.h>
#include <enterkey.h>
#include <fieldhelpers.h>
#include <msgbox.h>
#include <resstrings.h>
#include <spreadgrid.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <tuple>

namespace {

using widgets::CellKind;
using widgets::CellType;
using widgets::SpreadGrid;

// Rows 1 to 3 are headings, rows 4 to 31 the trades and row 32 the total. Column 1 names the
// trade, columns 2 to 31 hold the figures in groups of six members, column 32 the row's total and
// column 33 a locked caption.
constexpr int kStaffRows = 32;
constexpr int kStaffColumns = 33;
// Counted from one, so the total row is index 31 in grid calls.
constexpr int kTotalRow = 32;
constexpr int kBusinessRows = 7;
constexpr int kBusinessColumns = 11;

// Hands out the live record by reference: a write takes effect at once, and a caller that wants to
// compare afterwards must take a copy first.
JointVenture &jvRecord()
{
    return appState().gtJointVenture;
}

CellType cellOf(CellKind kind, Qt::Alignment alignment = Qt::AlignCenter)
{
    CellType type;
    type.kind = kind;
    type.alignment = alignment;
    return type;
}

// The member captions of a sheet: ① … ⑥or計 or ⑦ … 計.
QString memberCaption(int sheet, int m)
{
    // With m from 0 to 5, sheet 0 reads strings 506 to 511 and the other sheet 512 to 517.
    return LoadResString((sheet == 0 ? 506 : 512) + m);
}

} // namespace

// Builds both grids completely before the first SwitchPage, because that call writes captions and
// record texts into cells whose types must already be set.
frmJVTyousyo::frmJVTyousyo(QWidget *parent)
    : DocumentWindow(7, QStringLiteral("JVTYOUSYO"), LoadResString(17), parent)
{
    setObjectName(QStringLiteral("frmJVTyousyo"));
    const struct { const char *key, *caption, *tip; } pages[4] = {
        {"gishk1", "技職(1)", "技術職員数(1)入力画面を表示します"},
        {"gishk2", "技職(2)", "技術職員数(2)入力画面を表示します"},
        {"keijo1", "経状(1)", "経営状況等(1)入力画面を表示します"},
        {"keijo2", "経状(2)", "経営状況等(2)入力画面を表示します"}};
    for (int i = 0; i < 4; ++i) {
        if (i == 2)
            addToolSeparator();
        QAction *action = addToolButton(QString::fromLatin1(pages[i].key), QString::fromUtf8(pages[i].caption),
                                        QString::fromUtf8(pages[i].tip));
        // The index is captured by value, since i is gone when the button is pressed; pages count
        // from 1, so button 0 opens page 1.
        connect(action, &QAction::triggered, this, [this, i] { SwitchPage(i + 1); });
    }

    auto *container = new QWidget;
    auto *layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *strip = new QWidget(container);
    auto *stripLayout = new QHBoxLayout(strip);
    cmdOpenKeiFile = new QPushButton(QStringLiteral("Pellixファイルからデータ参照(&R)"), strip);
    cmdOpenKeiFile->setObjectName(QStringLiteral("cmdOpenKeiFile"));
    // Tested once while the window is built; the click handler tests the hook again before calling
    // it.
    cmdOpenKeiFile->setEnabled(bool(documentShell().importReviewData));
    connect(cmdOpenKeiFile, &QPushButton::clicked, this, [this] {
        if (documentShell().importReviewData)
            documentShell().importReviewData();
        // From 経状(1) the totals of sheet その1 are redone, whichever page was showing.
        SwitchPage(1);
        // Page 3 must be current here because RecalculateJvTotals takes no page or sheet of its
        // own and refreshes whatever page m_page names. The switch back to page 1 then refills the
        // staff grid from the recalculated record.
        SwitchPage(3);
        RecalculateJvTotals();
        SwitchPage(1);
    });
    stripLayout->addWidget(cmdOpenKeiFile);
    stripLayout->addStretch();
    auto *title = new QLabel(QStringLiteral("共同企業体等調書"), strip);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    title->setFont(titleFont);
    title->setFrameShape(QFrame::Box);
    stripLayout->addWidget(title);
    stripLayout->addSpacing(20);
    auto *option = new QVBoxLayout;
    chkUseAsKei = new QCheckBox(QStringLiteral("「⑥or計」の欄を「計」として使用する"), strip);
    chkUseAsKei->setObjectName(QStringLiteral("chkUseAsKei"));
    chkUseAsKei->setChecked(true);
    connect(chkUseAsKei, &QCheckBox::clicked, this, &frmJVTyousyo::chkUseAsKei_Click);
    lblUseAsKei = new QLabel(QStringLiteral("２枚目（その２）の用紙を使用しない場合"), strip);
    option->addWidget(chkUseAsKei);
    option->addWidget(lblUseAsKei);
    stripLayout->addLayout(option);
    stripLayout->addStretch();
    layout->addWidget(scrollingStrip(strip));
    auto *stack = new QWidget(container);
    auto *stackLayout = m_gridStack = new QStackedLayout(stack);
    ssSyokuin = new SpreadGrid(stack);
    ssSyokuin->setObjectName(QStringLiteral("ssSyokuin"));
    ssKeiei = new SpreadGrid(stack);
    // Enter goes down a column in both grids (the windows' own rules end the columns).
    widgets::setEnterMove(ssSyokuin, widgets::EnterMove::Down);
    widgets::setEnterMove(ssKeiei, widgets::EnterMove::Down);
    ssKeiei->setObjectName(QStringLiteral("ssKeiei"));
    stackLayout->addWidget(ssSyokuin);
    stackLayout->addWidget(ssKeiei);
    layout->addWidget(stack, 1);
    InitStaffGrid();
    InitBusinessGrid();
    addGridPage(container);
    showPage(0);
    setOption(jv::useAsKei(jvRecord()));
    SwitchPage(1);
    if (documentShell().largeFonts && documentShell().largeFonts())
        ChangeSize(1.3);
}

frmJVTyousyo::~frmJVTyousyo() = default;

// Lays out the staff grid, whose fixed texts are written once; only the member captions in row 3
// and the figures change with the page.
void frmJVTyousyo::InitStaffGrid()
{
    SpreadGrid *g = ssSyokuin;
    g->setRowCount(kStaffRows);
    g->setColumnCount(kStaffColumns);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setColumnWidthTwips(0, 2100);
    for (int column = 1; column < kStaffColumns; ++column)
        g->setColumnWidthTwips(column, 700);
    for (int row = 0; row < kStaffRows; ++row)
        g->setRowHeightTwips(row, 240);
    // These two helpers take positions counted from one and convert them, so the numbers below
    // match the row and column numbers used in staffChanged and staffKey.
    const auto cell = [g](int row, int column, const CellType &type) { g->setCellType(row - 1, column - 1, type); };
    const auto caption = [g](int row, int column, const QString &text) { g->setText(row - 1, column - 1, text); };
    const CellType locked = cellOf(CellKind::Locked);
    for (int row = 1; row <= kStaffRows; ++row) {
        for (int column = 1; column <= kStaffColumns; ++column) {
            // Column 32, the row total, is deliberately not in this test: it can be typed into,
            // and staffChanged accepts it.
            if (row <= 3 || column == 1 || column == kStaffColumns) {
                cell(row, column, locked);
                continue;
            }
            CellType number = cellOf(CellKind::Text, Qt::AlignRight | Qt::AlignVCenter);
            number.digitsOnly = true;
            number.byteLimit = 10;  // the rule cuts to the column's bound
            cell(row, column, number);
        }
    }
    const QString staff = LoadResString(500);
    // Spreads the heading one character to every third column: the first lands in column 10, the
    // second in 13.
    for (int i = 0; i < staff.size(); ++i)
        caption(1, 10 + 3 * i, staff.mid(i, 1));
    caption(2, 1, LoadResString(518));
    caption(2, 3, LoadResString(501).left(1));
    caption(2, 6, LoadResString(501).right(1));
    const QString course = QStringLiteral("講習受講");
    for (int i = 0; i < 4; ++i)
        caption(2, 9 + i, course.mid(i, 1));
    caption(2, 15, QStringLiteral("基"));
    caption(2, 18, QStringLiteral("幹"));
    caption(2, 21, LoadResString(502).left(1));
    caption(2, 24, LoadResString(502).right(1));
    caption(2, 28, QStringLiteral("そ　    の"));
    caption(2, 29, QStringLiteral("　他"));
    caption(2, 32, LoadResString(504));
    caption(2, 33, LoadResString(505).left(3));
    caption(3, 33, LoadResString(505).right(4));
    // Trade t sits in row t + 4 with a two-digit number from one: t = 0 gives row 4, "01" and
    // string 2100. pageTexts relies on the same offset when it reads row - 4.
    for (int t = 0; t < jv::kTrades; ++t)
        caption(t + 4, 1, QStringLiteral("%1 %2").arg(t + 1, 2, 10, QLatin1Char('0')).arg(LoadResString(2100 + t)));
    caption(kTotalRow, 1, LoadResString(519));
    for (int row = 0; row < kStaffRows; ++row) {
        for (int column = 0; column < kStaffColumns; ++column) {
            if (row < 3 || column == 0 || column == kStaffColumns - 1)
                g->item(row, column)->setBackground(palette().button());
        }
    }
    // Replaces the centred alignment that the locked cell type gave the trade names.
    for (int t = 0; t < jv::kTrades; ++t)
        g->item(t + 3, 0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    g->setFrozen(3, 1);
    // Index (3, 1) is row 4, column 2, the first cell that takes a figure.
    g->setCurrentCell(3, 1);
    watchGrid(g, true);
    connect(g, &SpreadGrid::cellEdited, this, [this](int row, int column) { staffChanged(row + 1, column + 1); });
    // Refuses a move into the heading rows or the first and last columns, so the current cell
    // stays among the figures and totals. The positions here are the grid's own, counted from
    // zero.
    connect(g, &SpreadGrid::leaveCell, this, [g](int, int, int newRow, int newColumn, bool *cancel) {
        widgets::SetImeMode(g, 3);
        if (newColumn == 0 || newColumn == kStaffColumns - 1 || newRow < 3)
            *cancel = true;
    });
}

// Lays out the business grid: rows 1 and 2 take amounts and rows 3 and 4 scores for six members in
// columns 2 to 7, row 5 is a thin divider, and row 7 has a single amount in column 1 under its
// caption in row 6.
void frmJVTyousyo::InitBusinessGrid()
{
    SpreadGrid *g = ssKeiei;
    g->setRowCount(kBusinessRows);
    g->setColumnCount(kBusinessColumns);
    g->verticalHeader()->hide();
    // Wide enough for 9,999,999,999 and the score captions in the screen font.
    const int widths[kBusinessColumns] = {2100, 1500, 1500, 1500, 1500, 1500, 1500, 900, 900, 900, 1300};
    for (int column = 0; column < kBusinessColumns; ++column)
        g->setColumnWidthTwips(column, widths[column]);
    const int heights[kBusinessRows] = {270, 270, 270, 270, 100, 540, 400};
    for (int row = 0; row < kBusinessRows; ++row)
        g->setRowHeightTwips(row, heights[row]);
    QStringList header = {LoadResString(520)};
    for (int m = 0; m < 6; ++m)
        header << memberCaption(0, m);
    for (int id = 521; id <= 524; ++id)
        header << LoadResString(id);
    g->setHorizontalHeaderLabels(header);
    const CellType locked = cellOf(CellKind::Locked);
    const CellType label = cellOf(CellKind::Static);
    CellType amount = cellOf(CellKind::Number, Qt::AlignRight | Qt::AlignVCenter);
    // Needs the 64-bit literal, as ten digits do not fit a 32-bit integer.
    amount.maximum = 9999999999LL;
    amount.thousands = true;
    CellType score = cellOf(CellKind::Number, Qt::AlignRight | Qt::AlignVCenter);
    score.maximum = 2000;
    for (int row = 0; row < kBusinessRows; ++row) {
        for (int column = 0; column < kBusinessColumns; ++column) {
            CellType type = locked;
            // The order of the tests matters: the amount in row 7, column 1 must be picked out
            // before the rule that makes the rest of column 1 labels.
            if (row <= 3 && column >= 1 && column <= 6)
                type = row <= 1 ? amount : score;
            else if (row == 6 && column == 0)
                type = amount;
            else if (column == 0)
                type = label;
            g->setCellType(row, column, type);
        }
    }
    const QString labels[4] = {LoadResString(525), QStringLiteral("利益額"), LoadResString(527), LoadResString(528)};
    for (int row = 0; row < 4; ++row)
        g->setText(row, 0, labels[row]);
    g->setText(5, 0, LoadResString(532) + QLatin1Char('\n') + LoadResString(533));
    g->setText(2, 7, LoadResString(529).left(4));
    g->setText(2, 8, LoadResString(529).right(4));
    g->setText(3, 7, LoadResString(529).left(4));
    g->setText(3, 8, LoadResString(529).right(4));
    g->setText(2, 9, LoadResString(530));
    g->setText(3, 9, LoadResString(531));
    for (int row = 0; row < kBusinessRows; ++row) {
        for (int column = 0; column < kBusinessColumns; ++column) {
            QTableWidgetItem *item = g->item(row, column);
            if (row == 4 || (row >= 5 && column >= 1))
                item->setBackground(Qt::darkGray);
            else if (column >= 7 || column == 0)
                item->setBackground(palette().button());
        }
    }
    // The loop has just painted this cell like the captions of its column; as an entry cell it
    // gets the normal background back.
    g->item(6, 0)->setBackground(palette().base());
    g->setCurrentCell(0, 1);
    watchGrid(g, true);
    connect(g, &SpreadGrid::cellEdited, this, [this](int row, int column) { businessChanged(row + 1, column + 1); });
    connect(g, &SpreadGrid::leaveCell, this, [g](int, int, int newRow, int newColumn, bool *cancel) {
        widgets::SetImeMode(g, 3);
        const int row = newRow + 1;
        const int column = newColumn + 1;
        // What remains reachable is rows 1 to 4 in columns 2 to 7, and row 7 in column 1. The
        // jumps in businessKey land only on these cells.
        if (row == 5 || row == 6 || (row <= 4 && (column == 1 || column >= 8)) || (row == 7 && column != 1))
            *cancel = true;
    });
}

// Makes one of the pages 1 to 4 current and ignores any other number. It may be called for the
// page already showing, which simply refills it from the record.
void frmJVTyousyo::SwitchPage(int page)
{
    if (page < 1 || page > 4)
        return;
    // Must run before m_page changes: committing an edit leads to a change handler, whose
    // ShowPageData call chooses grid and sheet by m_page. With the new page already set, a staff
    // figure's results could be written into the business grid.
    for (SpreadGrid *grid : {ssSyokuin, ssKeiei}) {
        if (grid->isEditing())
            grid->commitEdit();
    }
    m_page = page;
    // The keys stand in page order; the button of the current page is disabled and the other three
    // are enabled.
    const QStringList keys = {QStringLiteral("gishk1"), QStringLiteral("gishk2"), QStringLiteral("keijo1"),
                              QStringLiteral("keijo2")};
    for (int i = 0; i < 4; ++i)
        toolButton(keys.at(i))->setEnabled(i + 1 != page);
    const bool staff = page <= 2;
    const int sheet = staff ? staffSheet() : businessSheet();
    if (staff) {
        for (int m = 0; m < 6; ++m) {
            // Each category repeats the six captions: c = 1, m = 0 gives index 7, which is column
            // 8 counted from one.
            for (int c = 0; c < jv::kCategories; ++c)
                ssSyokuin->setText(2, 1 + 6 * c + m, memberCaption(sheet, m));
        }
    } else {
        // The table takes ownership of the new header item and deletes the one it replaces.
        for (int m = 0; m < 6; ++m)
            ssKeiei->setHorizontalHeaderItem(1 + m, new QTableWidgetItem(memberCaption(sheet, m)));
    }
    chkUseAsKei->setEnabled(page == 1 || page == 3);
    lblUseAsKei->setEnabled(page == 1 || page == 3);
    SpreadGrid *grid = staff ? ssSyokuin : ssKeiei;
    m_gridStack->setCurrentWidget(grid);
    ShowPageData();
    // The staff grid starts again at its first entry cell on each switch, while the business grid
    // keeps its current cell.
    if (staff)
        grid->setCurrentCell(3, 1);
    grid->setFocus();
}

namespace {

// The texts a page shows of a record: (grid row, grid column) → text.
QList<std::tuple<int, int, QString>> pageTexts(JointVenture &jv, bool staff, int s)
{
    // The positions are always listed in the same order for a given kind of page, so two lists can
    // be compared entry by entry, as ShowPageData does.
    QList<std::tuple<int, int, QString>> texts;
    if (staff) {
        for (int row = 4; row <= kTotalRow; ++row) {
            // Rows 4 to 31 read trades 0 to 27; the total row is kept apart in ExtraRows, one for
            // each sheet.
            JointVentureTradeRow &r = row == kTotalRow ? jv.ExtraRows[s] : jv.Rows(s, row - 4);
            for (int column = 2; column <= 31; ++column) {
                int c = 0;
                int m = 0;
                jv::memberOfColumn(column, &c, &m);
                texts.append({row - 1, column - 1, jv::category(r, c)[m]});
            }
            texts.append({row - 1, 31, r.Total});
        }
        return texts;
    }
    for (int f = 0; f < 4; ++f) {
        for (int m = 0; m < 6; ++m) {
            const QString &stored = jv::businessFigure(jv.Totals[s], f)[m];
            // A blank figure stays blank instead of appearing as 0; other text is shown as the
            // number figureOf reads from it.
            texts.append({f, m + 1, stored.trimmed().isEmpty() ? QString() : QString::number(jv::figureOf(stored))});
        }
    }
    // The average is held as a number with no blank state, so zero is shown as an empty cell.
    texts.append({6, 0, jv.AnnualAverage == 0 ? QString() : QString::number(qint64(jv.AnnualAverage))});
    return texts;
}

} // namespace

// Without `before` every text of the page is written; with it, only those that differ between that
// earlier record and the present one.
void frmJVTyousyo::ShowPageData(const JointVenture *before)
{
    // Lives to the end of the function, so the change handlers return early for every text written
    // below.
    const Filling filling(this);
    const bool staff = m_page <= 2;
    SpreadGrid *grid = staff ? ssSyokuin : ssKeiei;
    const int sheet = staff ? staffSheet() : businessSheet();
    const auto now = pageTexts(jvRecord(), staff, sheet);
    // After one cell's rule only what the rule computed is written: the other cells of a
    // pasted block still wait for their own change signal and keep what was pasted.
    QList<std::tuple<int, int, QString>> was;
    if (before) {
        // pageTexts takes a record it could modify, so the constant snapshot has to be copied for
        // it.
        JointVenture copy = *before;
        was = pageTexts(copy, staff, sheet);
    }
    for (qsizetype i = 0; i < now.size(); ++i) {
        if (before && std::get<2>(was.at(i)) == std::get<2>(now.at(i)))
            continue;
        grid->setText(std::get<0>(now.at(i)), std::get<1>(now.at(i)), std::get<2>(now.at(i)));
    }
}

// Stores one staff cell, given by row and column counted from one, and drops calls for headings
// and captions. The text first passes through staffCellValue, and it is that result which goes to
// the record.
void frmJVTyousyo::staffChanged(int row, int column)
{
    if (isFilling() || row < 4 || column < 2 || column > 32)
        return;
    const QString value = jv::staffCellValue(column, ssSyokuin->text(row - 1, column - 1));
    // A real copy, not a reference: the next call alters the record in place, and both the changed
    // flag and the selective refresh depend on the old state.
    const JointVenture before = jvRecord();
    jv::storeStaffCell(jvRecord(), staffSheet(), row, column, value);
    if (before != jvRecord())
        appState().gbDataChanged = true;
    {
        // The cell is written here because ShowPageData(&before) skips texts that did not change.
        // If the cell held 12 and the typed text is cut back to 12, the record stays equal and the
        // grid would go on showing what was typed.
        const Filling filling(this);
        ssSyokuin->setText(row - 1, column - 1, value);
    }
    ShowPageData(&before);
}

// Follows the same steps as staffChanged, but hands the cell's text to the rule as it stands and
// relies on the refresh alone for what is shown.
void frmJVTyousyo::businessChanged(int row, int column)
{
    if (isFilling())
        return;
    const JointVenture before = jvRecord();
    jv::storeBusinessCell(jvRecord(), businessSheet(), row, column, ssKeiei->text(row - 1, column - 1));
    if (before != jvRecord())
        appState().gbDataChanged = true;
    ShowPageData(&before);
}

// Sets the tick from code; while m_guard is up, chkUseAsKei_Click returns before it asks its
// question or touches the record.
void frmJVTyousyo::setOption(bool ticked)
{
    m_guard = true;
    chkUseAsKei->setChecked(ticked);
    m_guard = false;
}

// The box has already flipped when this runs, so isChecked gives the state being asked for. Any
// answer but Yes puts the opposite state back and leaves the record alone.
void frmJVTyousyo::chkUseAsKei_Click()
{
    if (m_guard)
        return;
    const bool ticked = chkUseAsKei->isChecked();
    if (msgbox::MsgBox(QStringLiteral("「⑥or計」と合計に入力されている値が失われます。よろしいですか？ "),
                       msgbox::vbExclamation + msgbox::vbYesNo, QStringLiteral("設定変更"), this)
        != msgbox::vbYes) {
        setOption(!ticked);
        return;
    }
    JointVenture &jv = jvRecord();
    const JointVenture before = jv;
    jv::setUseAsKei(jv, ticked);
    jv::recalculate(jv, staffSheet(), true);
    if (before != jv)
        appState().gbDataChanged = true;
    ShowPageData();
}

// Recalculates the record in place and refills the whole page, since totals anywhere on it may
// have moved. The data is marked changed only if the result differs.
void frmJVTyousyo::RecalculateJvTotals()
{
    JointVenture &jv = jvRecord();
    const JointVenture before = jv;
    jv::recalculate(jv, staffSheet(), false);
    if (before != jv)
        appState().gbDataChanged = true;
    ShowPageData();
}

// The edit commands are enabled on every activation, but the option and page 1 are set only on the
// first, so a user who returns finds the page last used.
void frmJVTyousyo::activated(bool first)
{
    if (documentShell().enableEditCommands)
        documentShell().enableEditCommands(true);
    if (first) {
        setOption(jv::useAsKei(jvRecord()));
        SwitchPage(1);
    }
}

// Brings the record up to date with the window; open cells go first, so that their handlers store
// them.
void frmJVTyousyo::commitPendingEdit()
{
    for (SpreadGrid *grid : {ssSyokuin, ssKeiei}) {
        if (grid->isEditing())
            grid->commitEdit();
    }
    // The option is kept with the data; writing the same value back is no change.
    JointVenture &jv = jvRecord();
    if (jv::useAsKei(jv) != chkUseAsKei->isChecked()) {
        jv::setUseAsKei(jv, chkUseAsKei->isChecked());
        appState().gbDataChanged = true;
    }
}

// True means the key has been dealt with here. Delete is taken before the grids' own rules and
// works on whichever grid has the focus.
bool frmJVTyousyo::fieldKey(QWidget *field, int key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Delete) {
        fncDelete();
        return true;
    }
    if (field == ssSyokuin)
        return staffKey(key);
    if (field == ssKeiei)
        return businessKey(key);
    return false;
}

// Moves through the staff pages by key. Since moveToCell counts from zero and row from one,
// passing `row` unchanged means the next row.
bool frmJVTyousyo::staffKey(int key)
{
    SpreadGrid *g = ssSyokuin;
    const int row = g->currentRow() + 1;
    const int column = g->currentColumn() + 1;
    const bool forward = key == Qt::Key_Tab || key == Qt::Key_Right;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Must come before the general rule for column 32, which would otherwise aim at a row below
    // the last. Page 1 leads to page 2, and page 2 to page 3.
    if (column == 32 && row == kTotalRow && (forward || enter)) {
        SwitchPage(m_page == 1 ? 2 : 3);
        return true;
    }
    if (column == 32 && forward && row >= 4) {
        // From the row total to the first figure of the next row: row 4, column 32 goes to row 5,
        // column 2.
        g->moveToCell(row, 1);
        return true;
    }
    if (enter && row == kTotalRow && column >= 2 && column <= 31) {
        // Enter at the foot of a column goes to the top of the next one: row 32, column 5 leads to
        // row 4, column 6.
        g->moveToCell(3, column);
        return true;
    }
    // Enter moves down the column.
    if (enter && row >= 4 && row < kTotalRow) {
        g->moveToCell(row, column - 1);
        return true;
    }
    if (key == Qt::Key_Left && column == 2) {
        // At the first figure there is nothing further back on page 1, so the key is swallowed;
        // page 2 returns to page 1. Elsewhere it goes to the total of the row above: row 10 leads
        // to row 9, column 32.
        if (row == 4) {
            if (m_page == 2)
                SwitchPage(1);
        } else {
            g->moveToCell(row - 2, 31);
        }
        return true;
    }
    return false;
}

bool frmJVTyousyo::businessKey(int key)
{
    SpreadGrid *g = ssKeiei;
    const int row = g->currentRow() + 1;
    const int column = g->currentColumn() + 1;
    const bool forward = key == Qt::Key_Tab || key == Qt::Key_Right;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // The single amount in row 7 is the last stop of the page, so its keys are settled here and
    // never reach the rules below. Going forward leads from page 3 to page 4, and from page 4 to
    // the next document; Left returns to row 4, column 7.
    if (row == 7 && column == 1) {
        if (forward || enter) {
            if (m_page == 3)
                SwitchPage(4);
            else
                showNextDocument();
            return true;
        }
        if (key == Qt::Key_Left) {
            g->moveToCell(3, 6);
            return true;
        }
        return false;
    }
    if (forward && column >= 2 && column <= 6) {
        g->moveToCell(row - 1, column);
        return true;
    }
    // The end of a member row: rows 1 to 3 continue in column 2 of the next row, while row 4 jumps
    // over the divider and caption to row 7.
    if (forward && column == 7) {
        if (row <= 3)
            g->moveToCell(row, 1);
        else
            g->moveToCell(6, 0);
        return true;
    }
    // Enter in row 4 goes to the top of the next column, so column 2 leads to row 1, column 3;
    // after column 7 comes row 7. In rows 1 to 3 Enter is left to the grid's own downward move.
    if (enter && row == 4) {
        if (column <= 6)
            g->moveToCell(0, column);
        else
            g->moveToCell(6, 0);
        return true;
    }
    // Left from the first figure goes back a page, 4 to 3 or 3 to 2; in a lower row it goes to
    // column 7 of the row above.
    if (key == Qt::Key_Left && column == 2) {
        if (row == 1)
            SwitchPage(m_page == 4 ? 3 : 2);
        else
            g->moveToCell(row - 2, 6);
        return true;
    }
    return false;
}

// Like the other three edit commands, looks up the focused grid at the moment of the call, so one
// command serves all four pages.
long frmJVTyousyo::fncCut()
{
    return documents::gridCut(documents::focusedGrid({ssSyokuin, ssKeiei}));
}

long frmJVTyousyo::fncCopy()
{
    return documents::gridCopy(documents::focusedGrid({ssSyokuin, ssKeiei}));
}

long frmJVTyousyo::fncPaste()
{
    return documents::gridPaste(documents::focusedGrid({ssSyokuin, ssKeiei}));
}

long frmJVTyousyo::fncDelete()
{
    return documents::gridDelete(documents::focusedGrid({ssSyokuin, ssKeiei}));
}

/*
 * Shows the staff records held in the application state as an editable grid and writes accepted
 * entries back to them. A table row is turned into a staff position by positionOfRow, which
 * depends on the class filter, and roster functions then give or take the text of one column.
 * Columns are counted from 1 in the roster functions but from 0 in the table widget, so calls
 * between the two shift by one. Commands that insert, delete or sort change the records first and
 * then call DisPlayData to fill the grid again; m_filling keeps that filling from being taken for
 * typing. The host's menus and status bar are reached through optional callbacks in rosterHost().
 */
#include "frmMeibomaster.h"

#include "frmMeiboMasterSingle.h"
#include "frmMeiboSennin.h"
#include "frmSelCode.h"
#include "frmSikakuSel.h"
#include "frmSort.h"
#include "qualificationtable.h"
#include "mdlMaster.h"
#include "staffroster.h"

#include <applicationstate.h>
#include <apptitle.h>
#include <dateentry.h>
#include <entryguard.h>
#include <fieldhelpers.h>
#include <gridclipboard.h>
#include <msgbox.h>
#include <resstrings.h>
#include <spreadgrid.h>
#include <windowhelpers.h>
#include <staffconversion.h>
#include <usualcontent.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QAbstractButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using roster::CellKind;

const QString kNone = QStringLiteral("未入力");

// Header captions by column (the grid's own header row shows them; lines joined by LF).
QString columnCaption(int column)
{
    // The class names and the other names are read from the application state on each call, so
    // renamed captions appear once Change_OtherName sets the header labels again.
    const ApplicationState &state = appState();
    switch (column) {
    case 1: return QStringLiteral("No.");
    case 2: return QStringLiteral("氏\n（姓）");
    case 3: return QStringLiteral("名\n（名）");
    case 4: return QStringLiteral("フリガナ\n（姓）");
    case 5: return QStringLiteral("フリガナ\n（名）");
    case 6: return QStringLiteral("生年月日\n(例： S47/08/23)");
    case 7: return QStringLiteral("採用年月日\n(例： H08/04/01)");
    case 8: return QStringLiteral("退職年月日\n(例:H08/04/01)");
    case 9: return QStringLiteral("退 職");
    case 20: case 21: return QStringLiteral("実務経験者\n担当業種コード\n%1").arg(column - 19);
    case 22: return QStringLiteral("専任業種");
    case 23: return QStringLiteral("資格者証交付番号");
    case 24: return QStringLiteral("性別");
    case 25: return QStringLiteral("役職名");
    case 26: return QStringLiteral("最終学校\n出身学校名");
    case 27: return QStringLiteral("最終学校\n専攻学部学科");
    case 38: return QStringLiteral("経歴");
    case 39: return QStringLiteral("実務経験年数\n年");
    case 40: return QStringLiteral("実務経験年数\n月");
    case 41: return QStringLiteral("実務経験年数\n年");
    case 42: return QStringLiteral("実務経験年数\n月");
    case 43: return QStringLiteral("職種");
    case 44: return QStringLiteral("備考");
    case 45: return QStringLiteral("分類\n技術者");
    case 46: return QStringLiteral("分類\n専任");
    case 47: return QStringLiteral("分類\n役員");
    case 48: return QStringLiteral("分類\n経営");
    // Class name 3 stands here by itself; names 0 to 2 belong to columns 51 to 53.
    case 49: return QStringLiteral("分類\n") + state.gstrRosterClassNames[3];
    case 50: return QStringLiteral("分類\n株主");
    case 51: case 52: case 53: return QStringLiteral("分類\n") + state.gstrRosterClassNames[column - 51];
    case 54: return QStringLiteral("所属営業所");
    case 55: return QStringLiteral("常勤・非常勤");
    case 56: return QStringLiteral("住所");
    case 57: return state.gstrRosterOtherNames[9];
    default: break;
    }
    // Columns 10 to 19 are numbered 1 to 10 in the caption, so column 12 reads 3.
    if (column >= 10 && column <= 19)
        return QStringLiteral("有資格区分コード\n%1").arg(column - 9);
    // The licence columns come in pairs: an even column holds the name and the odd one after it
    // the date, as in 28 and 29. columnWidthTwips and isPickerDateColumn rely on the same parity.
    if (column >= 28 && column <= 37)
        return QStringLiteral("法令による免許\n") + (column % 2 == 0 ? QStringLiteral("名称") : QStringLiteral("取得年月日"));
    // Columns 58 to 66 take the other names 0 to 8. Column 57, which comes before them, takes name
    // 9 in the switch above.
    if (column >= 58 && column <= 66)
        return state.gstrRosterOtherNames[column - 58];
    return QString();
}

// Widths are in twips. A width of 0 marks a column as hidden: setupRosterGrid reads it that way
// for columns 39 to 42. The single entries are looked up first, then the ranges, and a column
// found in neither, such as 57, gets 1200.
int columnWidthTwips(int column)
{
    static const QList<std::pair<int, int>> widths = {
        {1, 400}, {2, 1200}, {3, 1200}, {4, 1200}, {5, 1200}, {6, 1500}, {7, 1500}, {8, 1500}, {9, 600},
        {20, 700}, {21, 700}, {22, 1000}, {23, 1800}, {24, 450}, {25, 1500}, {26, 1500}, {27, 1500},
        {38, 1800}, {43, 1800}, {44, 2400}, {54, 1800}, {55, 1000}, {56, 3000}};
    for (const auto &[c, w] : widths) {
        if (c == column)
            return w;
    }
    if (column >= 10 && column <= 19)
        return 500;
    if (column >= 28 && column <= 37)
        return column % 2 == 0 ? 1800 : 1500;
    if (column >= 39 && column <= 42)
        return 0;
    if (column >= 45 && column <= 53)
        return 600;
    return 1200;
}

// A twip is 1/1440 inch and the screen is taken as 96 dots per inch, so 1200 twips give 80 pixels.
// Integer division cuts off the fraction: 500 twips give 33 and 40 twips give 2.
int twipsToPixels(int twips)
{
    return twips * 96 / 1440;
}

// True for the three dates in columns 6 to 8 and for the odd licence columns 29, 31, 33, 35 and
// 37.
bool isPickerDateColumn(int column)
{
    return column >= 6 && column <= 8 ? true : column >= 29 && column <= 37 && column % 2 == 1;
}

} // namespace

// One shared set of callbacks, created on the first call and kept until the program ends. A
// callback may be left unset, so the code here tests it before calling it.
RosterHost &rosterHost()
{
    static RosterHost host;
    return host;
}

// Takes a column counted from 1. The grid passes its current column plus 1, so with no current
// cell the argument is 0 and the result is the general mode 4.
int rosterImeMode(int column)
{
    if (column == 4 || column == 5)
        return 5;
    if (column == 22)
        return 2;
    // The range 6 to 21 already takes in the dates in 6 to 8, so the picker test adds just the odd
    // licence columns 29 to 37 here.
    if (column == 1 || (column >= 6 && column <= 21) || column == 23 || isPickerDateColumn(column)
        || (column >= 39 && column <= 42) || (column >= 45 && column <= 53))
        return 3;
    return 4;
}

// An empty caption means that the column has no picker. cellEntered, placeSelectButton and the
// scroll handlers use this to decide whether the floating button is wanted, so a new picker column
// needs a caption here as well as a branch in showPicker.
QString rosterPickerCaption(int column)
{
    if (column >= 10 && column <= 21)
        return QStringLiteral("コード選択...");
    if (column == 22)
        return QStringLiteral("専任登録...");
    if (isPickerDateColumn(column))
        return QStringLiteral("日付入力...");
    return QString();
}

// The order of construction matters. SetupToolbar creates cboBunrui, which is connected further
// down; the grid gets its columns before they are walked for dates; the button and its timer exist
// before currentCellChanged is connected, because cellEntered uses both. Change_OtherName comes
// near the end since it fills the filter list and the grid and so sets those signals off.
frmMeibomaster::frmMeibomaster(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMeibomaster"));
    setWindowTitle(QStringLiteral("データ入力 - ") + LoadResString(21));
    setProperty("Tag", QStringLiteral("MEIBOMASTER"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    SetupToolbar();
    layout->addWidget(tlb);
    auto *lblTitle = new QLabel(QStringLiteral("職員名簿"), this);
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(14.25);
    lblTitle->setFont(titleFont);
    lblTitle->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblTitle);
    ssMeibo = new widgets::SpreadGrid(this);
    ssMeibo->setObjectName(QStringLiteral("ssMeibo"));
    // Blocks go to the clipboard with the roster's own row end, as exported rosters always had.
    ssMeibo->setClipboardRowEnd(QStringLiteral("\r"));
    layout->addWidget(ssMeibo);
    setupRosterGrid();
    QList<int> dateColumns;
    for (int column = 1; column <= ssMeibo->columnCount(); ++column) {
        if (roster::isDateColumn(column))
            dateColumns.append(column - 1);
    }
    // The column list is zero-based here, so index 5 is column 6 of the roster functions, the one
    // writeBackCell also checks as a date of birth.
    keepDateCells(ssMeibo, dateColumns, DateForm::ShortEra, {5});  // column 5: the date of birth
    connect(ssMeibo, &widgets::SpreadGrid::cellEdited, this, &frmMeibomaster::onCellChanged);
    // Ctrl+V on a cell asks as the edit command does when the block does not fit.
    ssMeibo->setPasteCommand([this] { fncPaste(); });
    connect(ssMeibo, &QTableWidget::cellDoubleClicked, this, &frmMeibomaster::showPicker);
    connect(cboBunrui, &QComboBox::currentIndexChanged, this, [this] { applyClassFilter(); });
    // Brings the grid's focus and key events to eventFilter, which handles Delete, Shift+Insert
    // and the keys that add a row at the end.
    ssMeibo->installEventFilter(this);
    ssMeibo->setEnterAfterEntry(true);

    // The floating picker button beside the active cell of the picker columns, placed 100 ms
    // after the cell or the scroll position changed.
    cmdSelectButton = new QToolButton(ssMeibo->viewport());
    cmdSelectButton->setObjectName(QStringLiteral("cmdSelectButton"));
    // A click must not take the keyboard focus from the grid.
    cmdSelectButton->setFocusPolicy(Qt::NoFocus);
    cmdSelectButton->hide();
    timButtonShow = new QTimer(this);
    // Starting a running timer begins its 100 ms anew, so a burst of scroll steps leads to one
    // placement after the last step.
    timButtonShow->setSingleShot(true);
    timButtonShow->setInterval(100);
    connect(timButtonShow, &QTimer::timeout, this, &frmMeibomaster::placeSelectButton);
    connect(cmdSelectButton, &QToolButton::clicked, this, [this] {
        // SikakuShow works on the grid's current cell, so the click opens the picker for the cell
        // the button was placed beside.
        ssMeibo->setFocus();
        SikakuShow();
        cmdSelectButton->hide();
    });
    for (QScrollBar *bar : {ssMeibo->horizontalScrollBar(), ssMeibo->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            // The button's text doubles as a flag: cellEntered empties it in a column without a
            // picker, and scrolling then starts no timer.
            if (!cmdSelectButton->text().isEmpty())
                timButtonShow->start();
        });
    connect(ssMeibo, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { cellEntered(row, column + 1); });
    connect(ssMeibo, &widgets::SpreadGrid::cellRightClicked, this, &frmMeibomaster::rightClicked);
    Change_OtherName();
    // The roster's field is its grid: the window opens with the keys there, not on the class
    // filter that comes first on the toolbar, and so they come back there after the single
    // editor it opens with.
    ssMeibo->setFocus();
}

frmMeibomaster::~frmMeibomaster()
{
    widgets::letGoOfControls(this);
}

// Creates the class filter empty. Its entries depend on names that can change, so Change_OtherName
// fills them.
void frmMeibomaster::SetupToolbar()
{
    tlb = new QToolBar(this);
    tlb->setObjectName(QStringLiteral("tlb"));
    tlb->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction *close = tlb->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("閉じる"));
    close->setObjectName(QStringLiteral("close"));
    close->setToolTip(QStringLiteral("画面を閉じます"));
    connect(close, &QAction::triggered, this, [this] {
        // With a parent, the whole parent widget is closed; closing this widget alone would leave
        // its container open.
        if (parentWidget())
            parentWidget()->close();
        else
            this->close();
    });
    tlb->addSeparator();
    QAction *single = tlb->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("単票入力"));
    single->setObjectName(QStringLiteral("single"));
    single->setToolTip(QStringLiteral("職員名簿を単票入力します"));
    connect(single, &QAction::triggered, this, &frmMeibomaster::ShowSingleMeibo);
    tlb->addSeparator();
    // The class filter sits on the toolbar, followed by the hint on adding rows.
    auto *bunruiCaption = new QLabel(QStringLiteral("分類が次の職員だけ表示(&B):"), tlb);
    tlb->addWidget(bunruiCaption);
    cboBunrui = new QComboBox(tlb);
    // The &B in the label is a shortcut for its buddy, so Alt+B moves the focus to the filter
    // list.
    bunruiCaption->setBuddy(cboBunrui);
    tlb->addWidget(cboBunrui);
    tlb->addWidget(new QLabel(QStringLiteral("  Shift + Insertキーで行の追加が可能です"), tlb));
}

QTableWidget *frmMeibomaster::grid() const
{
    return ssMeibo;
}

// The column count has to be set first, since the kinds, widths and usual contents below are set
// per existing column.
void frmMeibomaster::setupRosterGrid()
{
    ssMeibo->setColumnCount(roster::kColumnCount);
    setColumnKinds();
    ssMeibo->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter) | Qt::Alignment(Qt::TextWordWrap));
    // 300 twips make a row 20 pixels high.
    ssMeibo->verticalHeader()->setDefaultSectionSize(twipsToPixels(300));
    for (int column = 1; column <= roster::kColumnCount; ++column) {
        const int width = columnWidthTwips(column);
        ssMeibo->setColumnWidth(column - 1, twipsToPixels(width));
        // The four experience columns are kept but not shown, as they always were.
        ssMeibo->setColumnHidden(column - 1, width == 0);
    }
    // What the columns of numbers, names and dates usually hold, whatever their typing limits
    // allow: a staff number of up to ten digits, a name part of four kanji (比治山), its reading
    // in six katakana, a date as the roster shows it. The frozen No. and names leave room to
    // scroll through the rest on the smallest screen.
    widgets::setUsualColumnContent(ssMeibo, 0, QStringLiteral("0000000000"));
    for (const int column : {2, 3})
        widgets::setUsualColumnContent(ssMeibo, column - 1, widgets::fullWidthCharacters(4));
    for (const int column : {4, 5})
        widgets::setUsualColumnContent(ssMeibo, column - 1, widgets::fullWidthCharacters(6));
    for (int column = 1; column <= roster::kColumnCount; ++column) {
        if (isPickerDateColumn(column))
            widgets::setUsualColumnContent(ssMeibo, column - 1, kWidestShownDate);
    }
    // No. and name stay in view, marked off by a blue line.
    ssMeibo->setFrozen(0, 3);
    ssMeibo->setFrozenEdgeLine(QColor(0, 0, 255));
}

namespace {

// The kind and typing limit of a roster cell, in a row the window opened with or in one the
// row commands added since.
widgets::CellType rosterCellType(int column, bool addedRow, const QStringList &titles)
{
    widgets::CellType type;
    // The roster's own kinds are mapped one to one onto those of the widget; the column tests
    // below then override or refine them.
    switch (roster::columnKind(column)) {
    case CellKind::Check: type.kind = widgets::CellKind::Check; break;
    case CellKind::Locked: type.kind = widgets::CellKind::Locked; break;
    case CellKind::Combo: type.kind = widgets::CellKind::Combo; break;
    case CellKind::Text: type.kind = widgets::CellKind::Text; break;
    }
    // Sex and position titles take typed text too, the employment type only its list.
    if (column == 24)
        type.items = {QStringLiteral("女"), QStringLiteral("男")};
    // Both columns share one list of titles and become combos whatever columnKind says.
    if (column == 25 || column == 43) {
        type.kind = widgets::CellKind::Combo;
        type.items = titles;
    }
    // The first choice is a single space, so the list also offers an entry without a type. Typing
    // is switched off, which leaves the three listed texts.
    if (column == 55) {
        type.items = {QStringLiteral(" "), LoadResString(780), LoadResString(781)};
        type.editableCombo = false;
    }
    type.digitsOnly = roster::isDigitColumn(column);
    // The limit depends on addedRow, which is why rows added by the commands carry cell types of
    // their own beside the column types.
    type.charLimit = roster::inputLimit(column, addedRow);
    if (roster::isDateColumn(column) || (column >= 10 && column <= 21))
        type.alignment = Qt::AlignCenter;
    else if (column == 1)
        type.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // Rows from the opening are finished here; the rest applies to added rows alone.
    if (!addedRow)
        return type;
    // In an added row the number cell becomes a number field from 0 to kAddedRowNumberMax, in
    // place of the kind that columnKind gave it.
    if (column == 1) {
        type.kind = widgets::CellKind::Number;
        type.minimum = 0;
        type.maximum = roster::kAddedRowNumberMax;
    } else if (column == 23) {
        type.lettersAndDigits = true;
        type.alignment = Qt::AlignRight | Qt::AlignVCenter;
    } else if (column == 54) {
        type.kind = widgets::CellKind::Combo;  // an empty list: free text
    }
    return type;
}

// The titles come as one text separated by tabs. Empty parts are dropped, so a doubled or trailing
// tab makes no blank choice: "A", tab, tab, "B", tab gives A and B.
QStringList rosterPositionTitles()
{
    return mdlMaster::GetSyokuMasterList().split(QLatin1Char('\t'), Qt::SkipEmptyParts);
}

} // namespace

// Sets the types that hold for whole columns, then refreshes the rows with cell types of their
// own. Those rows carry their own copy of the title list, so without the refresh they would go on
// offering the old titles.
void frmMeibomaster::setColumnKinds()
{
    // The position lists are read again whenever the titles change (InitComboList).
    const QStringList titles = rosterPositionTitles();
    for (int column = 1; column <= roster::kColumnCount; ++column)
        ssMeibo->setColumnType(column - 1, rosterCellType(column, false, titles));
    applyRowTypes(true);
}

// Brings the cell types in line with the people now shown. m_addedRows is indexed by staff
// position less 1, m_typedRows holds table rows, and the two differ under a filter. If position 5
// was added, row 4 has the types in the full list; when a filter shows that person in row 0, row 0
// receives them and row 4, if it still exists, is cleared. With refresh, rows already typed are
// set again.
void frmMeibomaster::applyRowTypes(bool refresh)
{
    // Types of rows the grid dropped went with them.
    for (auto it = m_typedRows.begin(); it != m_typedRows.end();)
        it = *it >= ssMeibo->rowCount() ? m_typedRows.erase(it) : std::next(it);
    // Built at the first row that needs it and reused for the rest, so the title list is read at
    // most once per call here and not at all when no row needs types.
    QList<widgets::CellType> added;
    for (int row = 0; row < ssMeibo->rowCount(); ++row) {
        const int position = positionOfRow(row);
        // Position 0 means no person. value() gives false beyond the end of the list, so a row
        // without a flag counts as one from the opening.
        const bool wanted = position >= 1 && m_addedRows.value(position - 1);
        const bool typed = m_typedRows.contains(row);
        if (wanted && (!typed || refresh)) {
            if (added.isEmpty()) {
                const QStringList titles = rosterPositionTitles();
                for (int column = 1; column <= roster::kColumnCount; ++column)
                    added.append(rosterCellType(column, true, titles));
            }
            for (int column = 1; column <= roster::kColumnCount; ++column)
                ssMeibo->setCellType(row, column - 1, added.at(column - 1));
            m_typedRows.insert(row);
        } else if (!wanted && typed) {
            // The row now shows a person from the opening, so its own types go and the column
            // types apply again.
            for (int column = 1; column <= roster::kColumnCount; ++column)
                ssMeibo->clearCellType(row, column - 1);
            m_typedRows.remove(row);
        }
    }
}

void frmMeibomaster::Change_OtherName()
{
    // The names change, not the people: the clerk goes on at the same person and column (the
    // list shows every person again), and an unfiltered grid stays scrolled as it was.
    const bool wasFiltered = filtered();
    // Under a filter the row is remembered as a place in the full list, because the filter is
    // dropped below: if row 2 shows position 8, row 7 is selected afterwards. Without a current
    // row this gives -1, and the check further down then leaves the selection alone.
    const int row = wasFiltered ? positionOfRow(ssMeibo->currentRow()) - 1 : ssMeibo->currentRow();
    const int column = ssMeibo->currentColumn();
    const int left = ssMeibo->horizontalScrollBar()->value();
    const int top = ssMeibo->verticalScrollBar()->value();
    QStringList captions;
    // This loop has its own column variable; the remembered column outside it keeps its value for
    // setCurrentCell below.
    for (int column = 1; column <= roster::kColumnCount; ++column)
        captions << columnCaption(column);
    ssMeibo->setHorizontalHeaderLabels(captions);
    const ApplicationState &state = appState();
    // Clearing and refilling the list would emit currentIndexChanged and filter on half-built
    // entries. With the signals blocked, applyClassFilter runs once, by the direct call below.
    const QSignalBlocker blocker(cboBunrui);
    cboBunrui->clear();
    // The order of these entries is tied to kMarkOfEntry in applyClassFilter, which turns the list
    // index into a mark. Class name 3 is entry 5 and so filters on mark 7; names 0 to 2 are
    // entries 7 to 9 and filter on marks 4 to 6. Moving an entry means changing both places.
    cboBunrui->addItems({QStringLiteral("全て"), LoadResString(741), LoadResString(742), LoadResString(743),
                         LoadResString(744), state.gstrRosterClassNames[3], QStringLiteral("株主"),
                         state.gstrRosterClassNames[0], state.gstrRosterClassNames[1], state.gstrRosterClassNames[2]});
    cboBunrui->setCurrentIndex(0);
    applyClassFilter();
    if (row < 0 || row >= ssMeibo->rowCount() || column < 0)
        return;
    // DisPlayData has just moved to the first cell, so the old one is chosen again. The scroll
    // values are set after this, as choosing a cell can itself scroll the grid.
    ssMeibo->setCurrentCell(row, column);
    if (wasFiltered) {
        ssMeibo->scrollTo(ssMeibo->model()->index(row, column));
    } else {
        ssMeibo->horizontalScrollBar()->setValue(left);
        ssMeibo->verticalScrollBar()->setValue(top);
    }
}

// m_filterMark is -1 while everybody is listed and otherwise the index of the mark filtered on,
// where 0 is a real mark.
bool frmMeibomaster::filtered() const
{
    return m_filterMark >= 0;
}

// Turns a table row into a staff position counted from 1, or 0 when the row shows nobody. Without
// a filter row 0 is position 1. With lstID holding 3 and 8, row 1 is position 8 and row 2 gives 0.
int frmMeibomaster::positionOfRow(int tableRow) const
{
    if (tableRow < 0)
        return 0;
    if (!filtered())
        return tableRow < appState().gcolStaffOrder.size() ? tableRow + 1 : 0;
    return tableRow < lstID.size() ? lstID.at(tableRow) : 0;
}

// Writes a cell on behalf of the program, with m_filling set so that onCellChanged does not send
// the text back to the record. The flag is put back to its earlier value instead of to false,
// because DisPlayData calls this for many cells and needs it to stay set until it is done. The
// column counts from 1.
void frmMeibomaster::setCellQuietly(int tableRow, int column, const QString &text)
{
    const bool filling = m_filling;
    m_filling = true;
    QTableWidgetItem *item = ssMeibo->item(tableRow, column - 1);
    // A cell that was not filled before has no item yet. The table takes ownership of the new one.
    if (!item) {
        item = new QTableWidgetItem;
        ssMeibo->setItem(tableRow, column - 1, item);
    }
    const CellKind kind = roster::columnKind(column);
    // A check column shows any non-empty text as checked. The item is made not editable so that no
    // text editor opens over the box.
    if (kind == CellKind::Check) {
        item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        item->setCheckState(text.isEmpty() ? Qt::Unchecked : Qt::Checked);
    } else {
        item->setText(text);
        if (kind == CellKind::Locked) {
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            item->setBackground(palette().toolTipBase());
        }
        // The same alignment as in rosterCellType; a change to one needs the other.
        if (roster::isDateColumn(column) || (column >= 10 && column <= 21))
            item->setTextAlignment(Qt::AlignCenter);
        else if (column == 1)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_filling = filling;
}

// When the position leads to no record, the cells are emptied, so nothing from an earlier fill
// remains in the row.
void frmMeibomaster::fillRow(int tableRow, int position)
{
    ApplicationState &state = appState();
    const StaffMember *member = roster::memberAt(state, position);
    for (int column = 1; column <= roster::kColumnCount; ++column)
        setCellQuietly(tableRow, column, member ? roster::cellText(*member, column) : QString());
}

void frmMeibomaster::refreshRowCount()
{
    const int count = filtered() ? int(lstID.size()) : int(appState().gcolStaffOrder.size());
    ssMeibo->setRowCount(count);
}

// Rebuilds the grid from the records, and is called after a change to their number or order or to
// the filter. The row count comes first, then the length of m_addedRows, then applyRowTypes, which
// needs both, and last the texts. The selection moves to the first cell, so callers that want
// another one set it afterwards.
void frmMeibomaster::DisPlayData()
{
    m_filling = true;
    ssMeibo->setUpdatesEnabled(false);
    refreshRowCount();
    // Rows that came to the records without the row commands count as rows of the opening.
    m_addedRows.resize(appState().gcolStaffOrder.size(), false);
    applyRowTypes();
    for (int row = 0; row < ssMeibo->rowCount(); ++row)
        fillRow(row, positionOfRow(row));
    ssMeibo->setUpdatesEnabled(true);
    // Cleared before the current cell is set, so that a move to the first cell reaches cellEntered
    // and updates the status text and the picker button.
    m_filling = false;
    if (ssMeibo->rowCount() > 0)
        ssMeibo->setCurrentCell(0, 0);
}

// Runs a group of menu and toolbar changes with the redraw of the bars switched off around them.
// The changes are made even if the host offers no redraw callback.
void frmMeibomaster::barBatch(const std::function<void(RosterHost &)> &changes)
{
    RosterHost &host = rosterHost();
    if (host.setBarRedraw)
        host.setBarRedraw(false);
    changes(host);
    if (host.setBarRedraw)
        host.setBarRedraw(true);
}

namespace {

void setTool(RosterHost &host, std::initializer_list<const char *> ids, bool enabled)
{
    if (!host.setToolEnabled)
        return;
    for (const char *id : ids)
        host.setToolEnabled(QString::fromLatin1(id), enabled);
}

} // namespace

void frmMeibomaster::applyClassFilter()
{
    // List entries 1-9 filter on the marks 0, 1, 2, 3, 7, 8, 4, 5, 6.
    static const int kMarkOfEntry[] = {-1, 0, 1, 2, 3, 7, 8, 4, 5, 6};
    // Index 0, and -1 for an empty list, fall through to the unfiltered part below.
    const int entry = cboBunrui->currentIndex();
    if (rosterHost().setStatusText)
        rosterHost().setStatusText(QString());
    if (entry >= 1 && entry <= 9) {
        ShowFilteredRows(kMarkOfEntry[entry]);
        const bool any = !lstID.isEmpty();
        // Runs after ShowFilteredRows because filling the grid can enter a cell, and
        // rowCommandsForClick then switches the edit commands on. This batch has the last word:
        // they go off when nobody matches. The row commands are off as InsertRow, AddRow and
        // DeleteRow do nothing under a filter.
        barBatch([any](RosterHost &host) {
            setTool(host, {"IDM_MNUEDITDELROW", "IDM_MNUINSERT", "IDM_MNUINSROW", "IDM_MNUINSADDROW"}, false);
            if (host.enableEditCommands)
                host.enableEditCommands(any);
        });
        return;
    }
    // Both are reset before DisPlayData, which reads them through refreshRowCount and
    // positionOfRow.
    m_filterMark = -1;
    lstID.clear();
    DisPlayData();
    if (ssMeibo->rowCount() >= 1)
        barBatch([](RosterHost &host) {
            if (host.enableEditCommands)
                host.enableEditCommands(true);
            setTool(host, {"IDM_MNUEDITDELROW", "IDM_MNUINSERT", "IDM_MNUINSROW", "IDM_MNUINSADDROW"}, true);
        });
}

// Collects the positions whose mark is not empty, in list order: marks at positions 3 and 8 give
// lstID 3 and 8. The list is fixed at this moment. Clearing a mark in the grid later does not take
// the row away until the filter is applied again, so a row does not vanish under the user's hands.
void frmMeibomaster::ShowFilteredRows(int mark)
{
    if (mark < 0 || mark > 9)
        return;
    m_filterMark = mark;
    lstID.clear();
    ApplicationState &state = appState();
    for (int position = 1; position <= state.gcolStaffOrder.size(); ++position) {
        const StaffMember *member = roster::memberAt(state, position);
        if (member && !member->Marks[mark].isEmpty())
            lstID << position;
    }
    DisPlayData();
    // With nobody to show, the focus stays where it is, for instance on the filter list for
    // another choice.
    if (!lstID.isEmpty())
        ssMeibo->setFocus();
}

// The number is that of the shown row, so under a filter it differs from the staff position.
QString frmMeibomaster::rowStatusText(int tableRow) const
{
    const QTableWidgetItem *family = ssMeibo->item(tableRow, 1);
    const QTableWidgetItem *given = ssMeibo->item(tableRow, 2);
    // The two names go into one arg call, which replaces both places in a single pass; a name that
    // itself contains %3 is then not taken for a placeholder.
    return QStringLiteral("選択している行：%1行目　氏名：%2 %3")
        .arg(tableRow + 1)
        .arg(family ? family->text() : QString(), given ? given->text() : QString());
}

// Delete is first switched off and then on again if there is no filter and at least two people,
// matching DeleteRow, which keeps one person. With one person in the full list, insertion is on
// and deletion off.
void frmMeibomaster::rowCommandsForClick()
{
    const bool filter = filtered();
    const qint32 count = appState().glngStaffCount();
    barBatch([filter, count](RosterHost &host) {
        if (host.enableEditCommands)
            host.enableEditCommands(true);
        setTool(host, {"IDM_MNUEDITDELROW"}, false);
        setTool(host, {"IDM_MNUINSERT", "IDM_MNUINSROW", "IDM_MNUINSADDROW"}, !filter);
        if (!filter && count >= 2)
            setTool(host, {"IDM_MNUEDITDELROW"}, true);
    });
}

// Runs when the current cell changes, with the column counted from 1. Row -1 means that no cell is
// current. Changes during a fill are ignored, as the cells do not hold their final texts yet.
void frmMeibomaster::cellEntered(int tableRow, int column)
{
    if (tableRow < 0 || m_filling)
        return;
    RosterHost &host = rosterHost();
    rowCommandsForClick();
    SetImeMode(ssMeibo, rosterImeMode(column));
    if (host.setStatusText)
        host.setStatusText(rowStatusText(tableRow));
    barBatch([](RosterHost &h) {
        setTool(h, {"IDM_MNUTOOLSELSIKAKU", "IDM_MNUTOOLSELCODE", "IDM_MNUPOPSELSIKAKU", "IDM_MNUPOPSELCODE"}, false);
        if (h.setToolVisible) {
            h.setToolVisible(QStringLiteral("IDM_MNUPOPSELSIKAKU"), false);
            h.setToolVisible(QStringLiteral("IDM_MNUPOPSELCODE"), false);
        }
    });
    const QString caption = rosterPickerCaption(column);
    // The caption is stored even when empty, because the scroll handlers read it to learn whether
    // this column has a picker.
    cmdSelectButton->setText(caption);
    if (caption.isEmpty()) {
        // A placement still waiting from the cell before must not run after the button is hidden.
        timButtonShow->stop();
        cmdSelectButton->hide();
    } else {
        timButtonShow->start();
    }
}

// The current cell is looked up and tested again, since it may have changed during the 100 ms of
// the timer.
void frmMeibomaster::placeSelectButton()
{
    const int row = ssMeibo->currentRow();
    const int column = ssMeibo->currentColumn();
    if (row < 0 || column < 0 || rosterPickerCaption(column + 1).isEmpty()) {
        cmdSelectButton->hide();
        return;
    }
    // The button becomes at least as high as the cell. right() is the last pixel inside the
    // rectangle, hence the 1 added below: a cell ending at 199 puts the button at 199 + 1 + 2 =
    // 202.
    const QRect cell = ssMeibo->visualRect(ssMeibo->model()->index(row, column));
    cmdSelectButton->adjustSize();
    cmdSelectButton->resize(cmdSelectButton->width(), std::max(cell.height(), cmdSelectButton->height()));
    // 40 twips right of the cell, at its top.
    cmdSelectButton->move(cell.right() + 1 + twipsToPixels(40), cell.top());
    cmdSelectButton->show();
    cmdSelectButton->raise();
}

// Prepares the commands of the popup and asks the host to show it. Nothing happens during an entry
// or off the rows. With one cell or none selected, the clicked cell becomes current; a larger
// block is kept, so that the commands apply to it.
void frmMeibomaster::rightClicked(int tableRow, int tableColumn, const QPoint &globalPos)
{
    if (cellEditing() || tableRow < 0)
        return;
    const widgets::GridBlock block = ssMeibo->selectedBlock();
    const bool single = !block.isValid() || (block.rowCount() == 1 && block.columnCount() == 1);
    // A block that reaches from the first to the last column counts as whole rows and is matched
    // with the click by row, another block by column. A click that does not match opens no popup.
    const bool wholeRows = block.isValid() && block.left == 0 && block.right == ssMeibo->columnCount() - 1;
    if (single) {
        ssMeibo->setCurrentCell(tableRow, tableColumn);
    } else if (wholeRows ? (tableRow < block.top || tableRow > block.bottom)
                         : (tableColumn < block.left || tableColumn > block.right)) {
        return;
    }
    const bool filter = filtered();
    const bool several = appState().glngStaffCount() > 1;
    // Paste is offered when the clipboard holds text.
    const bool clip = !QApplication::clipboard()->text().isEmpty();
    barBatch([=](RosterHost &host) {
        setTool(host, {"IDM_MNUPOPCUT", "IDM_MNUPOPCOPY", "IDM_MNUPOPDEL"}, true);
        setTool(host, {"IDM_MNUEDITPASTE", "IDM_MNUPOPPASTE"}, clip);
        setTool(host, {"IDM_MNUEDITDELROW"}, false);
        setTool(host, {"IDM_MNUPOPROW", "IDM_MNUINSADDROW"}, !filter);
        if (!filter && several)
            setTool(host, {"IDM_MNUEDITDELROW"}, true);
        // The roster's columns are fixed, so the column commands are off whatever is selected.
        setTool(host, {"IDM_MNUPOPCOL", "IDM_MNUINSADDCOL", "IDM_MNUEDITDELCOL"}, false);
    });
    if (rosterHost().showGridPopup)
        rosterHost().showGridPopup(globalPos);
}

// The command states of the focus are set by the shell's side of the roster (rosterlink);
// the window keeps the input method, the row in the status bar and the picker button.
void frmMeibomaster::gridFocusIn()
{
    // Without a current cell this passes column 0, which gives the general mode.
    SetImeMode(ssMeibo, rosterImeMode(ssMeibo->currentColumn() + 1));
    if (rosterHost().setStatusText && ssMeibo->currentRow() >= 0)
        rosterHost().setStatusText(rowStatusText(ssMeibo->currentRow()));
}

void frmMeibomaster::gridFocusOut()
{
    if (rosterHost().setStatusText)
        rosterHost().setStatusText(QString());
    // The button stays for a click on it; focus that went to another button hides nothing.
    if (!qobject_cast<QAbstractButton *>(QApplication::focusWidget()))
        cmdSelectButton->hide();
}

void frmMeibomaster::InitComboList()
{
    setColumnKinds();
}

// Takes edits made by the user. Texts set by the program arrive with m_filling set and are dropped
// here, or a mere display would mark the data as changed. The record functions count columns from
// 1, hence the shift.
void frmMeibomaster::onCellChanged(int tableRow, int tableColumn)
{
    if (m_filling)
        return;
    writeBackCell(tableRow, tableColumn + 1);
}

// Passes one edited cell to its person. writeCell stores the text and returns how the cell is to
// show it, and that form is put back quietly, so it does not come round again as another edit. A
// row without a person or item is left alone.
void frmMeibomaster::writeBackCell(int tableRow, int column)
{
    QTableWidgetItem *item = ssMeibo->item(tableRow, column - 1);
    StaffMember *member = roster::memberAt(appState(), positionOfRow(tableRow));
    if (!item || !member)
        return;
    // A check box becomes "1" or an empty text, which setCellQuietly turns back into checked or
    // unchecked.
    const QString typed = roster::columnKind(column) == CellKind::Check
                              ? (item->checkState() == Qt::Checked ? QStringLiteral("1") : QString())
                              : item->text();
    if (roster::isDateColumn(column)) {
        // A text that is no date is said at once at the cell; the cell and the person keep
        // the date they had.
        if (const QString problem = dateEntryMessage(typed, column == 6); !problem.isEmpty()) {
            // Returning here leaves the record and gbDataChanged as they were.
            refuseDateEntry(ssMeibo, tableRow, column - 1, problem);
            return;
        }
        forgetRefusedDate(ssMeibo);
    }
    const QString shown = roster::writeCell(*member, column, typed);
    setCellQuietly(tableRow, column, shown);
    // The retired cell is shown again from the record, so that it agrees with the retirement date
    // just stored.
    if (column == roster::kRetireDateColumn)
        setCellQuietly(tableRow, roster::kRetiredColumn, roster::cellText(*member, roster::kRetiredColumn));
    appState().gbDataChanged = true;
}

// Opens the dialog that fits the column; a column without one does nothing. The row and column
// come zero-based, as the table's signals give them. The callbacks given to the code pickers write
// to the grid's current row, not to tableRow, so the two have to be the same row, as they are
// after a double click and from SikakuShow.
void frmMeibomaster::showPicker(int tableRow, int column)
{
    column += 1;
    if (tableRow < 0)
        return;
    StaffMember *member = roster::memberAt(appState(), positionOfRow(tableRow));
    if (!member)
        return;
    if (column >= 10 && column <= 19) {
        frmSikakuSel picker(this);
        for (const qint32 code : member->QualCodes) {
            // Ticks the codes the person already has. A code not found in the table gives a
            // negative index and is skipped.
            const int index = qualifications::indexOfCode(code);
            if (index >= 0)
                picker.SikakuCodeChk(index);
        }
        // The picker writes through these callbacks into the record and the grid; the data are
        // marked as changed once it is accepted.
        picker.setSikakuCode = [this](int slot, const QString &code) { return SetSikakuCode(slot, code); };
        picker.delSikakuCode = [this](int first) { DelSikakuCode(first); };
        if (picker.exec() == QDialog::Accepted)
            appState().gbDataChanged = true;
        return;
    }
    if (column == 20 || column == 21) {
        frmSelCode picker(this);
        for (const qint32 code : member->TradeCodes) {
            // Trade codes count from 1 and the picker's boxes from 0, so code 3 ticks box 2. A 0
            // stands for an empty slot and fails the test.
            if (code >= 1 && code <= qualifications::kTradeCount)
                picker.CodeChk(code - 1);
        }
        picker.setGyoshuCode = [this](int slot, long code) { return SetGyoshuCode(slot, code); };
        picker.delGyosyuCode = [this](int first) { DelGyosyuCode(first); };
        if (picker.exec() == QDialog::Accepted)
            appState().gbDataChanged = true;
        return;
    }
    if (column == roster::kSenninColumn) {
        frmMeiboSennin dialog(roster::indexAt(appState(), positionOfRow(tableRow)), member->No,
                              member->Names[0] + member->Names[1], member->Address, member->QualCodes, this);
        dialog.exec();
        if (dialog.Edit()) {
            // The dialog wrote the record; `member` may not be read past exec, so look again.
            if (const StaffMember *stored = roster::memberAt(appState(), positionOfRow(tableRow)))
                setCellQuietly(tableRow, column, roster::cellText(*stored, column));
        }
        return;
    }
    if (roster::isDateColumn(column))
        pickDate(ssMeibo, tableRow, column - 1);
}

// The factor applies to the present size, not to the first one, so calls multiply: 1.25 twice
// gives 1.5625. Widths are rounded to whole pixels at each call, so scaling up and back can end a
// pixel off.
void frmMeibomaster::scaleGrid(double factor)
{
    if (factor <= 0)
        return;
    ssMeibo->setUpdatesEnabled(false);
    QFont font = ssMeibo->font();
    font.setPointSizeF(font.pointSizeF() * factor);
    ssMeibo->setFont(font);
    for (int column = 0; column < ssMeibo->columnCount(); ++column)
        ssMeibo->setColumnWidth(column, qRound(ssMeibo->columnWidth(column) * factor));
    // Rows added later follow the default height, so it is scaled as well.
    QHeaderView *rows = ssMeibo->verticalHeader();
    rows->setDefaultSectionSize(qRound(rows->defaultSectionSize() * factor));
    // Existing rows are set as well, since a row with a height of its own would not follow the new
    // default.
    for (int row = 0; row < ssMeibo->rowCount(); ++row)
        ssMeibo->setRowHeight(row, rows->defaultSectionSize());
    ssMeibo->setUpdatesEnabled(true);
}

// The single-person editor works on the full list. Setting the filter to entry 0 runs
// applyClassFilter at once through the signal, so the row count and current row passed below
// already belong to that list.
void frmMeibomaster::ShowSingleMeibo()
{
    if (filtered())
        cboBunrui->setCurrentIndex(0);
    // Positions start at 1; without a current row the sum is 0 and is raised to 1.
    frmMeiboMasterSingle editor(this, ssMeibo->rowCount(), std::max(1, ssMeibo->currentRow() + 1));
    editor.exec();
}

void frmMeibomaster::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The roster opens on the single-person editor the first time it is shown.
    if (!m_shownOnce) {
        m_shownOnce = true;
        // The editor runs its own event loop, so it is put off until this event has been handled
        // and the roster can appear behind it. The window may be hidden again by then, hence the
        // visibility test; if it is destroyed, the call is dropped with it.
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                ShowSingleMeibo();
        });
    }
}

// Opens the picker for the current cell. The column decides which dialog comes, so the floating
// button and CodeShow can share this.
void frmMeibomaster::SikakuShow()
{
    showPicker(ssMeibo->currentRow(), ssMeibo->currentColumn());
}

void frmMeibomaster::CodeShow()
{
    SikakuShow();
}

// Gives the selected block with rows counted from 0 and columns from 1. Without a selection top is
// -1, which the row commands test before they go on.
frmMeibomaster::Block frmMeibomaster::currentBlock() const
{
    const widgets::GridBlock block = ssMeibo->selectedBlock();
    if (!block.isValid())
        return {-1, -1, 0, 0};
    return {block.top, block.bottom, block.left + 1, block.right + 1};
}

void frmMeibomaster::SelectAll()
{
    ssMeibo->selectAll();
}

// Inserts as many empty people as rows are selected, before the first of them: rows 2 to 4 insert
// three at position 3. The order of steps is records, then m_addedRows, then DisPlayData, which
// sets the row types from those flags.
void frmMeibomaster::InsertRow()
{
    if (filtered())
        return;
    ApplicationState &state = appState();
    if (state.glngStaffCount() >= roster::kMaxStaff) {
        msgbox::MsgBox(LoadResString(15009), msgbox::vbExclamation, gstrTitle, this);
        return;
    }
    const Block block = currentBlock();
    if (block.top < 0)
        return;
    int count = block.bottom - block.top + 1;
    if (state.glngStaffCount() + count > roster::kMaxStaff) {
        const QString prompt = QString::number(count)
                               + QStringLiteral("行挿入しようとしていますが、1万行を越えるデータは消えてしまいます。よろしいですか？");
        if (msgbox::MsgBox(prompt, msgbox::vbOKCancel + msgbox::vbExclamation, gstrTitle, this) != msgbox::vbOK)
            return;
        // Reduced to the room left: with five rows selected and two places free, two are inserted.
        count = roster::kMaxStaff - state.glngStaffCount();
    }
    if (const int inserted = roster::insertStaff(state, block.top + 1, count); inserted > 0) {
        // The flags move along with the people behind the new rows. The index is held to the
        // length of the list, as inserting beyond its end is not allowed.
        m_addedRows.insert(std::min<qsizetype>(block.top, m_addedRows.size()), inserted, true);
        state.gbDataChanged = true;
        DisPlayData();
        ssMeibo->setCurrentCell(block.top, 0);
    }
}

// Appends at the end of the list wherever the current cell is. The number of rows follows the last
// selected range and is at least 1, and the first cell of the last new row becomes current.
void frmMeibomaster::AddRow()
{
    if (filtered())
        return;
    ApplicationState &state = appState();
    if (state.glngStaffCount() >= roster::kMaxStaff) {
        msgbox::MsgBox(LoadResString(15010), msgbox::vbExclamation, gstrTitle, this);
        return;
    }
    const QList<QTableWidgetSelectionRange> ranges = ssMeibo->selectedRanges();
    int count = 1;
    if (!ranges.isEmpty())
        count = ranges.last().rowCount();
    // Flags are added for the number actually appended, which keeps m_addedRows in step even if it
    // is fewer than asked for.
    if (const int appended = roster::appendStaff(state, std::max(1, count)); appended > 0) {
        m_addedRows.append(QList<bool>(appended, true));
        state.gbDataChanged = true;
        DisPlayData();
        ssMeibo->setCurrentCell(ssMeibo->rowCount() - 1, 0);
    }
}

// Removes the selected rows after a question, but keeps at least one person. Positions count from
// 1, block rows from 0.
void frmMeibomaster::DeleteRow()
{
    if (filtered())
        return;
    ApplicationState &state = appState();
    if (state.glngStaffCount() <= 1) {
        msgbox::MsgBox(LoadResString(15006), msgbox::vbExclamation, gstrTitle, this);
        return;
    }
    const Block block = currentBlock();
    if (block.top < 0)
        return;
    int first = block.top + 1;  // display positions = row-header numbers
    int last = block.bottom + 1;
    int count = last - first + 1;
    if (state.glngStaffCount() - count < 1) {
        if (msgbox::MsgBox(QStringLiteral("全ての行を削除しようとしていますが、全て削除することはできません。よろしいですか？"),
                           msgbox::vbOKCancel + msgbox::vbExclamation, gstrTitle, this)
            != msgbox::vbOK)
            return;
        // With all of five people selected, first is 1, last 5 and count 5. Count and last both
        // drop to 4, so positions 1 to 4 go and the fifth person stays. The second question below
        // names this shortened range.
        count = state.glngStaffCount() - 1;
        last -= 1;
    }
    const QString prompt = count == 1 ? QString(QString::number(first) + QStringLiteral("行目を削除します。よろしいですか？"))
                                      : QString::number(first) + QStringLiteral("行目から") + QString::number(last)
                                            + QStringLiteral("行目を削除します。よろしいですか？");
    if (msgbox::MsgBox(prompt, msgbox::vbOKCancel + msgbox::vbExclamation, gstrTitle, this) != msgbox::vbOK)
        return;
    if (const int deleted = roster::deleteStaff(state, first, count); deleted > 0) {
        // Removes the flags of the deleted people so that the later ones keep their own. Start and
        // length are held to the list, which may be shorter than the staff.
        const qsizetype from = std::min<qsizetype>(first - 1, m_addedRows.size());
        m_addedRows.remove(from, std::min<qsizetype>(deleted, m_addedRows.size() - from));
        state.gbDataChanged = true;
        DisPlayData();
        // If the end of the list was deleted, the old row no longer exists and the new last row is
        // taken.
        ssMeibo->setCurrentCell(std::min(block.top, ssMeibo->rowCount() - 1), 0);
    }
}

// Removes one person by position without asking and without touching gbDataChanged. Under a filter
// the first test ends the condition, so nothing is deleted. The result tells the caller whether
// the row went.
bool frmMeibomaster::takeBackRow(int position)
{
    if (filtered() || roster::deleteStaff(appState(), position, 1) != 1)
        return false;
    if (position - 1 < m_addedRows.size())
        m_addedRows.removeAt(position - 1);
    DisPlayData();
    return true;
}

long frmMeibomaster::fncCopy()
{
    ssMeibo->copyBlock();
    return 0;
}

long frmMeibomaster::fncCut()
{
    // A cut without a valid block changed nothing and does not mark the data.
    if (ssMeibo->cutBlock().isValid())
        appState().gbDataChanged = true;
    return 0;
}

long frmMeibomaster::fncDelete()
{
    // Delete empties the selection but leaves the clipboard as it was.
    ssMeibo->clearBlock();
    appState().gbDataChanged = true;
    return 0;
}

// Reads the clipboard as rows of cells, works out the target from the selection and the size of
// the text, and pastes after asking if the two do not match. Each early return comes before the
// grid is touched, so a refused or empty paste leaves the cells and gbDataChanged as they were.
long frmMeibomaster::fncPaste()
{
    QList<QStringList> rows = widgets::pastedBlock(QApplication::clipboard()->mimeData());
    if (rows.isEmpty())
        return 0;
    const int height = int(rows.size());
    const int width = widgets::blockWidth(rows);
    const widgets::GridBlock selected = ssMeibo->selectedBlock();
    if (!selected.isValid())
        return 0;
    // The 専任 column shows what the data say and is locked, and the experience columns are
    // hidden: the block goes into the columns beside them.
    widgets::PasteFit fit = widgets::PasteFit::Single;
    widgets::GridBlock target = ssMeibo->pasteTarget(selected, height, width, &fit);
    // A block that reaches past the last row or column is pasted nowhere, and said.
    if (!ssMeibo->blockFits(rows, target))
        return 0;
    if (fit == widgets::PasteFit::Mismatch) {
        if (msgbox::MsgBox(QStringLiteral("コピーしたデータと貼り付け範囲が異なっています。このまま貼り付けを実行しますか？"),
                           msgbox::vbOKCancel + msgbox::vbExclamation, gstrTitle, this)
            != msgbox::vbOK)
            return 0;
        // Laid in once from the top-left cell; cells beyond the text keep what they hold.
        target.bottom = std::min(target.bottom, selected.bottom);
        // Holds the target to the selection: one that reaches column 7 while the selection ends at
        // column 5 stops at 5.
        target.right = std::min(target.right, selected.right);
    }
    ssMeibo->setUpdatesEnabled(false);
    ssMeibo->pasteRows(rows, target);
    ssMeibo->setUpdatesEnabled(true);
    appState().gbDataChanged = true;
    return 0;
}

// Sorts by the current column, or by column 1 if there is none; an order other than 0 means
// descending. The records themselves are put in the new order, not just the display, so the data
// count as changed.
void frmMeibomaster::SortAZ(int order)
{
    if (filtered())
        return;
    const int column = std::max(1, ssMeibo->currentColumn() + 1);
    roster::sortStaff(appState(), {{column, order != 0}});
    appState().gbDataChanged = true;
    DisPlayData();
}

void frmMeibomaster::ShowSortForm()
{
    if (filtered())
        return;
    frmSort dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QList<frmSort::Key> keys = dialog.keys();
    // Accepting the dialog without a key leaves the order as it is.
    if (keys.isEmpty())
        return;
    QList<roster::SortKey> sortKeys;
    for (const frmSort::Key &key : keys)
        sortKeys.append({roster::sortKeyColumn(key.entry), key.descending});
    roster::sortStaff(appState(), sortKeys);
    appState().gbDataChanged = true;
    DisPlayData();
}

// Sorts by up to three keys. An order of 0 drops its key, 2 means descending and another value
// ascending; a column below 1 is dropped too. Keys 3, 0, 5 with orders 1, 1, 2 sort by column 3
// ascending, then column 5 descending.
long frmMeibomaster::fncSort(int key1, int key2, int key3, int order1, int order2, int order3)
{
    QList<roster::SortKey> keys;
    const int k[] = {key1, key2, key3};
    const int o[] = {order1, order2, order3};
    for (int i = 0; i < 3; ++i) {
        if (o[i] != 0 && k[i] >= 1)
            keys.append({k[i], o[i] == 2});
    }
    roster::sortStaff(appState(), keys);
    appState().gbDataChanged = true;
    DisPlayData();
    return 0;
}

// Stores one qualification code for the person in the current row and returns 1 if it was written,
// otherwise 0. Slots 0 to 9 are shown in columns 10 to 19, so slot 3 goes to column 13.
long frmMeibomaster::SetSikakuCode(int slot, const QString &code)
{
    StaffMember *member = roster::memberAt(appState(), positionOfRow(ssMeibo->currentRow()));
    if (slot < 0 || slot >= 10 || !member)
        return 0;
    // Text that is not a number gives 0, the value of an empty slot.
    const int value = code.trimmed().toInt();
    // The same code as the slot before is a repeat of the picker's list: not written twice.
    if (slot > 0 && value == member->QualCodes[slot - 1])
        return 0;
    member->QualCodes[slot] = value;
    setCellQuietly(ssMeibo->currentRow(), 10 + slot, roster::cellText(*member, 10 + slot));
    return 1;
}

// Empties the slots from first to the last one: 7 clears slots 7, 8 and 9, in columns 17 to 19. A
// negative start counts as 0, and one above 9 clears nothing.
void frmMeibomaster::DelSikakuCode(int first)
{
    StaffMember *member = roster::memberAt(appState(), positionOfRow(ssMeibo->currentRow()));
    if (!member)
        return;
    for (int slot = std::max(0, first); slot <= 9; ++slot) {
        member->QualCodes[slot] = 0;
        setCellQuietly(ssMeibo->currentRow(), 10 + slot, QString());
    }
}

// Works as SetSikakuCode does, with two trade slots in columns 20 and 21. A code equal to the one
// in the slot before is not written and gives 0.
long frmMeibomaster::SetGyoshuCode(int slot, long code)
{
    StaffMember *member = roster::memberAt(appState(), positionOfRow(ssMeibo->currentRow()));
    if (slot < 0 || slot > 1 || !member)
        return 0;
    if (slot > 0 && code == member->TradeCodes[slot - 1])
        return 0;
    member->TradeCodes[slot] = qint32(code);
    setCellQuietly(ssMeibo->currentRow(), 20 + slot, roster::cellText(*member, 20 + slot));
    return 1;
}

// Empties the trade slots from first on: 0 clears both, 1 clears column 21 alone.
void frmMeibomaster::DelGyosyuCode(int first)
{
    StaffMember *member = roster::memberAt(appState(), positionOfRow(ssMeibo->currentRow()));
    if (!member)
        return;
    for (int slot = std::max(0, first); slot <= 1; ++slot) {
        member->TradeCodes[slot] = 0;
        setCellQuietly(ssMeibo->currentRow(), 20 + slot, QString());
    }
}

bool frmMeibomaster::cellEditing() const
{
    return ssMeibo->isEditing();
}

void frmMeibomaster::closeEvent(QCloseEvent *event)
{
    // A cell being typed into is written back before the window goes; a date it refuses is said
    // at the cell, which the window stays open to show (as long as the program does not close
    // its windows).
    const bool refused = widgets::endOpenEntry(this);
    // An entry still open after endOpenEntry is committed here, so that its text reaches the
    // record through the normal edit path.
    if (cellEditing())
        ssMeibo->commitEdit();
    // Without a programCloses callback the program counts as not closing, so a refused date keeps
    // the window open.
    if (refused && !(rosterHost().programCloses && rosterHost().programCloses())) {
        event->ignore();
        return;
    }
    if (rosterHost().setStatusText)
        rosterHost().setStatusText(QString());
    QWidget::closeEvent(event);
}

// Acts on the grid's focus and key events. Focus events are passed on after handling, and a move
// of the focus into a widget inside the grid, such as a cell editor, does not count as leaving it.
// Keys are looked at while no cell is being edited, so that Delete and Tab keep their meaning
// inside an entry; returning true keeps a key from the grid.
bool frmMeibomaster::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ssMeibo && event->type() == QEvent::FocusIn)
        gridFocusIn();
    else if (watched == ssMeibo && event->type() == QEvent::FocusOut && !ssMeibo->isAncestorOf(QApplication::focusWidget()))
        gridFocusOut();
    if (watched == ssMeibo && event->type() == QEvent::KeyPress
        && !cellEditing()) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int column = ssMeibo->currentColumn() + 1;
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            fncDelete();
            return true;
        }
        // Adds at the end of the list, unlike InsertRow, which inserts at the selection.
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::ShiftModifier) {
            AddRow();
            return true;
        }
        // Going on from the last cell of the last row adds a row to continue in. Under a filter
        // AddRow does nothing, but the key is still used up.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && column == roster::kColumnCount && ssMeibo->currentRow() == ssMeibo->rowCount() - 1) {
            AddRow();
            return true;
        }
        const QString text = key->text();
        // Refuses a key that would start an entry with something other than 0 to 9; a full-width
        // digit is refused as well. Enter, Escape and Ctrl combinations carry no printable text
        // and pass through.
        if (roster::isDigitColumn(column) && !text.isEmpty() && text.at(0).isPrint()
            && !(text.at(0) >= u'0' && text.at(0) <= u'9')) {
            QApplication::beep();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

/*
 * Runs the statement entry window: a tree of sheets, a grid for the chosen sheet, and panels that
 * belong to certain sheets. InitTreeGrid() picks the statement and fills the tree; choosing a node
 * switches m_session, m_sheets lays the sheet out in m_sheet, and the grid draws it. A committed
 * cell goes to m_entry, which stores or refuses it, and the cursor then moves on. Such moves wait
 * for the event loop and are dropped if the sheet has changed by then. The toolbar, the close box
 * and Esc all leave through CloseForm().
 */
#include "frmZaimuDetailsN.h"

#include "frmKansanMsg.h"
#include "frmKabushiki.h"
#include "frmTaxSetting.h"
#include "frmZeiFuriwake.h"
#include "kabushikiinput.h"
#include "mdlGetRegPalamKs.h"
#include "mdlZaimuDetails.h"
#include "statementgrid.h"
#include "taxsettinginput.h"
#include "zaimuframe.h"
#include "zaimugridkeys.h"

#include <amounttext.h>
#include <mdlRegControl.h>
#include <reviewdata.h>

#include <cellentryplace.h>
#include <enterkey.h>
#include <entryguard.h>
#include <fieldhelpers.h>
#include <windowhelpers.h>

#include <variant.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QScopedValueRollback>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace fintrans {

namespace {

// Together these name the stored legend switch, which Form_Load() reads and Form_Unload() writes
// back.
const QString kApp = QStringLiteral("Pellix");
const QString kOptions = QStringLiteral("Options");
const QString kLegendValue = QStringLiteral("ZmDetailMessage");

// A twip is 1/1440 inch, so 15 twips make a pixel at 96 dots per inch. That value steps in for a
// result of zero or less, which would make px() divide by zero.
double tpp()
{
    const double t = widgets::GetTwipsPerPixel();
    return t > 0 ? t : 15.0;
}

// Adding 0.5 before the cut to int rounds to the nearest pixel: at 15 twips per pixel 105 gives 7
// and 200 gives 13. Negative values do not round that way: -20 gives 0, not -1.
int px(int twips)
{
    return int(twips / tpp() + 0.5);
}

// Undoes px() except for its rounding: at 15 twips per pixel 13935 comes back whole from 929
// pixels, but 200 becomes 13 pixels and then 195.
int twips(int pixels)
{
    return int(pixels * tpp() + 0.5);
}

// Takes twips. With a negative width the widget is just moved and keeps its size, and the height
// is ignored.
void place(QWidget *w, int left, int top, int width = -1, int height = -1)
{
    if (width < 0)
        w->move(px(left), px(top));
    else
        w->setGeometry(px(left), px(top), px(width), px(height));
}

// Without autoFillBackground a child label lets its parent show through, and the palette colour
// set here would not be painted.
QLabel *tooltipLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, QApplication::palette().color(QPalette::ToolTipBase));
    label->setPalette(pal);
    return label;
}

} // namespace

// Members are initialised in the order of their declaration, so m_session and m_sheet have to be
// declared before m_sheets, and m_sheets before m_entry, if each constructor is to receive
// finished objects.
frmZaimuDetailsN::frmZaimuDetailsN(QWidget *parent)
    : QDialog(parent)
    , m_sheets(m_session, m_sheet)
    , m_entry(m_session, m_sheet, m_sheets)
{
    setWindowTitle(QStringLiteral("決算書入力"));
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);
    resize(px(13935), px(10050));

    tlb = new QToolBar(this);
    tlb->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ssTrv = new QTreeWidget(this);
    ssTrv->setHeaderHidden(true);
    ssTrv->setIndentation(px(200));
    place(ssTrv, 105, 1020, 3675, 6735);
    vfaDetail = new StatementGrid(this);
    place(vfaDetail, 3870, 1020, 7545, 6735);
    // The grid gets callbacks and not a fixed table, so its rules follow m_sheets when another
    // sheet is laid out.
    vfaDetail->setCellRules([this](int r, int c) { return m_sheets.canEnter(r, c); },
                            [this](int r, int c) { return m_sheets.canEdit(r, c); });
    // Lets eventFilter() see key presses before the grid and pass them to vfaDetail_KeyDown()
    // while no editor is open.
    vfaDetail->installEventFilter(this);
    vfaDetail->setCellLists([this](int r, int c) { return m_sheets.cellList(r, c); });
    // A tool or command key past a number the cell refuses is held back as a click is.
    widgets::guardCellEntries(vfaDetail, [this](const QModelIndex &cell, const QString &text) {
        return !m_entry.refusal(cell.row(), cell.column(), text).isEmpty();
    });
    StatementGrid::Events events;
    events.beforeMove = [this](int, int, int r, int c) { return vfaDetail_BeforeRowColChange(r, c); };
    events.beforeEdit = [this](int r, int c) { return vfaDetail_BeforeEdit(r, c); };
    // The mode was chosen for this cell by vfaDetail_BeforeEdit(), which has to run before the
    // editor opens.
    events.editorOpened = [this](QWidget *editor) { widgets::SetImeMode(editor, m_imeMode); };
    events.editorArrow = [this](int r, int c, bool up) { vfaDetail_KeyDownEdit(r, c, up); };
    events.doubleClicked = [this] { vfaDetail_DblClick(); };
    vfaDetail->setEvents(std::move(events));
    // A committed cell is checked and stored; a refused one keeps the records' value and the
    // editor opens again on it.
    connect(vfaDetail, &widgets::SpreadGrid::cellEdited, this, [this](int row, int column) {
        if (m_storing || vfaDetail->isShowing())
            return;   // the window writing its own texts back
        // The guard puts the flag back on each way out, the early returns included.
        const QScopedValueRollback<bool> storing(m_storing, true);
        const CellEntryResult result = m_entry.ValidateEdit(row, column, vfaDetail->text(row, column));
        if (result.cancel) {
            // startArrowTimer() and CloseForm() start commits themselves and learn from this flag
            // that the entry was refused. Both clear it before they commit.
            m_refused = true;
            m_sheets.refreshByCategory();
            vfaDetail->showTexts(m_sheet);
            // A number refused is said at its cell, and the click or key that ended its entry
            // goes no further.
            if (!result.message.isEmpty())
                widgets::refuseCellEntry(vfaDetail, row, column, result.message);
            // Back on the refused cell (the view may have moved on with the commit), when the
            // entry was ended in the grid (Enter, an arrow); a click elsewhere leaves it.
            if (QWidget *focus = QApplication::focusWidget(); !result.message.isEmpty() && focus
                && focus != vfaDetail && !vfaDetail->isAncestorOf(focus))
                return;
            // Put off until the event loop runs again, when the view is done with the commit. The
            // sheet key is kept because row and column would mean another cell if the sheet
            // changed in the meantime.
            QTimer::singleShot(0, this, [this, row, column, key = m_session.mstrSheetKey] {
                if (m_session.mstrSheetKey != key)
                    return;
                if (vfaDetail->currentRow() != row || vfaDetail->currentColumn() != column)
                    vfaDetail->setCurrentCell(row, column);
                // vfaDetail_BeforeEdit() can turn the editor away while this is false.
                mblnEditAllowed = true;
                vfaDetail->openEditor();
            });
            return;
        }
        // One entry can change sums in other cells, so all texts are shown again before the cursor
        // moves on.
        vfaDetail->showTexts(m_sheet);
        vfaDetail_AfterEdit(row, column);
    });
    auto *shpTanni = new QFrame(this);
    lblTanni = tooltipLabel(QString(), shpTanni);
    QFont bold(QStringLiteral("ＭＳ Ｐゴシック"), 9);
    bold.setBold(true);
    lblTanni->setFont(bold);
    auto *tanniLayout = new QVBoxLayout(shpTanni);
    tanniLayout->setContentsMargins(0, 0, 0, 0);
    tanniLayout->addWidget(lblTanni);
    place(shpTanni, 975, 720);
    lblTanni->setMargin(2);
    lblEn = new QLabel(QStringLiteral("入力単位 ： 円"), this);
    lblEn->setFont(bold);
    place(lblEn, 9660, 720);
    buildPanels();

    connect(ssTrv, &QTreeWidget::currentItemChanged, this, &frmZaimuDetailsN::onCurrentItemChanged);
    m_session.setZeiFuriwakePrompt(frmZeiFuriwake::prompt(this));
    // Loading writes to the toolbar, the legend, the tax label and the check boxes, so it comes
    // after all of them exist.
    Form_Load();
    // No button is this window's default: Enter presses none, in any program that shows it.
    widgets::settleDefaultButton(this);
}

frmZaimuDetailsN::~frmZaimuDetailsN()
{
    Form_Unload();
}

// Builds the panels and hides those bound to a sheet; setPanels(), StepSheet() and
// placeHuriwakeKojin() bring them up. The check boxes are connected to clicked, which setChecked()
// does not raise, so code can set a box without running its handler.
void frmZaimuDetailsN::buildPanels()
{
    picSetumei = new QWidget(this);
    picSetumei->resize(px(6705), px(1665));
    auto *legend = tooltipLabel(QString(), picSetumei);
    legend->setTextFormat(Qt::RichText);
    legend->setText(QStringLiteral(
        "<span style='color:#0000ff'>・ 科目名が青字の項目は、税抜き計算が行われる科目です。（税込み入力の場合）</span><br>"
        "　 科目名が黒字の項目は、税抜き処理が行われません。<br>"
        "・ 負記号（△）が表示されている科目は減算されます。<br>"
        "　 それ以外の科目で減算を行う場合はマイナス（－）を付けて入力して下さい。<br>"
        "・ <span style='background-color:#e0e0e0'>&nbsp;&nbsp;&nbsp;&nbsp;</span> "
        "この色のセルは金額が自動表示されますので入力の必要はありません。"));
    QFont small = legend->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    legend->setFont(small);
    legend->setWordWrap(true);
    legend->setGeometry(0, 0, px(5600), px(1665));
    legend->setMargin(2);
    cmdHideMessage = new QPushButton(QStringLiteral("閉じる"), picSetumei);
    cmdHideMessage->setGeometry(px(5700), px(1200), px(1000), px(400));
    connect(cmdHideMessage, &QPushButton::clicked, this, &frmZaimuDetailsN::cmdHideMessage_Click);

    picKengyoFuriwake = new QWidget(this);
    picKengyoFuriwake->setAutoFillBackground(true);
    QPalette green = picKengyoFuriwake->palette();
    green.setColor(QPalette::Window, QColor(192, 255, 192));
    picKengyoFuriwake->setPalette(green);
    auto *kengyoLayout = new QVBoxLayout(picKengyoFuriwake);
    chkKengyoFuriwake = new QCheckBox(QStringLiteral("兼業分を"), picKengyoFuriwake);
    kengyoLayout->addWidget(chkKengyoFuriwake);
    for (const char *text : {"率で入力", "する"}) {
        // A click on either label toggles the box as a click on the box does.
        auto *label = new QLabel(QString::fromUtf8(text), picKengyoFuriwake);
        label->installEventFilter(this);
        // eventFilter() knows the two labels by this property, so no pointers to them need to be
        // kept.
        label->setProperty("togglesKengyo", true);
        kengyoLayout->addWidget(label);
    }
    place(picKengyoFuriwake, 12315, 1455);
    picKengyoFuriwake->hide();
    connect(chkKengyoFuriwake, &QCheckBox::clicked, this, &frmZaimuDetailsN::chkKengyoFuriwake_Click);

    picKabushiki = new QWidget(this);
    auto *sharesLayout = new QVBoxLayout(picKabushiki);
    cmdKabushiki = new QPushButton(QStringLiteral("発行株式数入力"), picKabushiki);
    sharesLayout->addWidget(cmdKabushiki);
    sharesLayout->addWidget(tooltipLabel(QStringLiteral("発行株式数を入力して下さい"), picKabushiki));
    place(picKabushiki, 12075, 1875);
    picKabushiki->hide();
    connect(cmdKabushiki, &QPushButton::clicked, this, [this] {
        KabushikiInput logic;
        logic.setFromKessan(true);
        frmKabushiki dialog(logic, this);
        dialog.exec();
        ReviewDataSet &d = reviewData();
        const qint32 yen = qint32(logic.HaitouYen());
        const qint32 sen = qint32(logic.HaitouSen());
        d.gtAppropriationLines.Amount[22] = yen;
        d.gtAppropriationLines.Amount[23] = sen;
        d.gtAppropriationDetails.Amount(22, 0) = yen;
        d.gtAppropriationDetails.Amount(23, 0) = sen;
        m_sheets.refreshByCategory();
        vfaDetail->showTexts(m_sheet);
    });

    const QString huriwakeCaption = QStringLiteral("期首・期末未成工事支出金を、材料費・労務費・外注費・経費に振り分ける(&C)");
    chkHuriwake = new QCheckBox(huriwakeCaption, this);
    place(chkHuriwake, 4515, 2625);
    chkHuriwake->hide();
    connect(chkHuriwake, &QCheckBox::clicked, this, &frmZaimuDetailsN::chkHuriwake_Click);
    picMessage = new QWidget(this);
    auto *messageLayout = new QVBoxLayout(picMessage);
    messageLayout->addWidget(new QLabel(QStringLiteral("書類の印刷・印刷プレビュー時に自動計算されて振り分けられます。"), picMessage));
    messageLayout->addWidget(new QLabel(
        QStringLiteral("このウィンドウを閉じて完成工事原価報告書の入力画面に戻った時点で、振り分け後の金額を確認することができます。"),
        picMessage));
    place(picMessage, 4590, 3060);
    picMessage->hide();
    picFuriwakeKojin = new QWidget(this);
    auto *kojinLayout = new QVBoxLayout(picFuriwakeKojin);
    chkHuriwakeKojin = new QCheckBox(huriwakeCaption, picFuriwakeKojin);
    kojinLayout->addWidget(chkHuriwakeKojin);
    kojinLayout->addWidget(new QLabel(QStringLiteral("書類の印刷・印刷プレビュー時に自動計算されて振り分けられます。"), picFuriwakeKojin));
    place(picFuriwakeKojin, 5205, 5115);
    picFuriwakeKojin->hide();
    // m_sheets sets the box through this callback, and as setChecked() raises no clicked,
    // chkHuriwakeKojin_Click() does not run.
    m_sheets.setHuriwakeKojin = [this](bool on) { chkHuriwakeKojin->setChecked(on); };
    connect(chkHuriwakeKojin, &QCheckBox::clicked, this, &frmZaimuDetailsN::chkHuriwakeKojin_Click);
    // The panel is a child of the window and not of the grid, so it has to be moved by hand when
    // the rows scroll.
    connect(vfaDetail->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeHuriwakeKojin(); });
}

// Runs from the constructor, and the order of its steps counts: m_session.Load() rebuilds the
// records before the options, the tax label and the check boxes are read from them. While
// mblnLoading is set, optAutoCalc_Click() does nothing.
void frmZaimuDetailsN::Form_Load()
{
    ReviewDataSet &d = reviewData();
    // 1. (the window is centred when it is shown)
    mblnLoading = true;
    // 2.
    mlngShowLegend = legendSetting(ReadRegString(kApp, kOptions, kLegendValue, QStringLiteral("1")));
    // 3.
    widgets::HookWheel(vfaDetail);
    // Starts the first sheet at its top; later StepSheet() sets this by its direction.
    m_sheets.mblnEnterAtTop = true;
    // 4.
    InitToolbar();
    // 5, 6. (CallFromDLL_JDL = False, line records rebuilt, shares loaded)
    m_session.Load();
    // 7. (the pictures are the toolbar's and the tree's own)
    // 8.
    optYen_Click(d.glngReviewOptions[6] != 0 ? 1 : 0);
    // 9.
    optAutoCalc_Click(d.glngReviewOptions[7] != 0 ? 1 : 0);
    // 10.
    setTaxLabel();
    // 11.
    const bool allocate = VariantToDouble(d.gtHojinZaimu[std::size_t(d.gbytCurrentPeriod)].Cost[30]) == 1;
    // Both boxes show the same stored switch, Cost[30] of the current period, where 1 means
    // ticked.
    chkHuriwake->setChecked(allocate);
    chkHuriwakeKojin->setChecked(allocate);
    // Called by hand because setChecked() raises no clicked; it brings the cost report line into
    // step with the statement.
    chkHuriwake_Click();
    // 12.
    picSetumei->setVisible(mlngShowLegend >= 1);
    // 13.
    chkKengyoFuriwake->setChecked(d.gtReviewExtra.Numbers[1] == 1);
    chkKengyoFuriwake_Click();
    // 14.
    mblnLoading = false;
    // Timer1: once, half a second after loading.
    startTimer1();
}

// The destructor calls this, and m_unloaded turns a second call into nothing, so the setting is
// written once.
void frmZaimuDetailsN::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // The hook is taken off just when it is still on this grid, since another window may have
    // hooked its own widget since.
    if (widgets::hookedWheelWidget() == vfaDetail)
        widgets::UnhookWheel();
    WriteRegString(kApp, kOptions, kLegendValue, QString::number(mlngShowLegend));
}

// Fills the toolbar from the table below. Each action carries its key as object name, by which
// toolbarAction() finds it. The handlers keep their own copy of the key, because the table is gone
// by the time a button is pressed.
void frmZaimuDetailsN::InitToolbar()
{
    tlb->hide();
    tlb->clear();
    struct Button { const char *key; const char *caption; QStyle::StandardPixmap icon; const char *tip; };
    const Button buttons[] = {
        {"close", "閉じる", QStyle::SP_DialogCloseButton, "ウィンドウを閉じます"},
        {"set", "税設定", QStyle::SP_FileDialogDetailedView, "税処理の設定を変更します"},
        {"kaku", "確認", QStyle::SP_DialogApplyButton, "入力金額の貸借対照表確認画面を表示します"},
        {"attention", "説明", QStyle::SP_MessageBoxInformation, "入力に関する説明を表示します"},
    };
    for (const Button &b : buttons) {
        QAction *action = tlb->addAction(style()->standardIcon(b.icon), QString::fromUtf8(b.caption));
        action->setObjectName(QString::fromLatin1(b.key));
        action->setToolTip(QString::fromUtf8(b.tip));
        const QString key = QString::fromLatin1(b.key);
        connect(action, &QAction::triggered, this, [this, key] {
            if (key == QLatin1String("close"))
                CloseForm();
            else if (key == QLatin1String("set"))
                ShowTaxSetting();
            else if (key == QLatin1String("attention"))
                showLegend();
            // "kaku": nothing happens.
        });
        tlb->addSeparator();
    }
    tlb->show();
}

// Gives null for a key no action carries. The separators are in this list too, with an empty
// object name.
QAction *frmZaimuDetailsN::toolbarAction(const QString &key) const
{
    for (QAction *action : tlb->actions())
        if (action->objectName() == key)
            return action;
    return nullptr;
}

// The label is sized first and then the frame around it, whose layout follows the label; a longer
// tax text would otherwise be cut off.
void frmZaimuDetailsN::setTaxLabel()
{
    lblTanni->setText(fintrans::taxLabel(int(VariantToDouble(reviewData().gtTaxSetting.Value))));
    lblTanni->adjustSize();
    lblTanni->parentWidget()->adjustSize();
}

// The label is set again however the dialog ended, because setTaxLabel() reads the stored setting
// afresh.
void frmZaimuDetailsN::ShowTaxSetting()
{
    TaxSettingInput logic;
    frmTaxSetting dialog(logic, this);
    dialog.exec();
    setTaxLabel();
}

// Stores the option, has the amounts of the category written again and shows them. A grid without
// rows has nothing to show and is left alone.
void frmZaimuDetailsN::optYen_Click(int index)
{
    reviewData().glngReviewOptions[6] = index;
    m_sheets.refreshByCategory();
    if (vfaDetail->rowCount() > 0)
        vfaDetail->showTexts(m_sheet);
}

// While loading it returns before the stored option is touched. After that it stores the number
// and lays out the sheet of the current node again; with no current node the new option waits for
// the next layout.
void frmZaimuDetailsN::optAutoCalc_Click(int index)
{
    if (mblnLoading)
        return;
    reviewData().glngReviewOptions[7] = index;
    if (QTreeWidgetItem *item = ssTrv->currentItem())
        layoutCurrent(item->data(0, Qt::UserRole).toString());
}

// Switches the side-business share between entry by rate and entry by amount. Three sheets have
// this choice; on any other the method returns before the record is written. Roles are changed
// when the sheet has a row for shareLast, so a sheet not yet laid out is not written past its end.
void frmZaimuDetailsN::chkKengyoFuriwake_Click()
{
    const QString &key = m_session.mstrSheetKey;
    if (key != QLatin1String("KanGen1") && key != QLatin1String("KanGen2") && key != QLatin1String("KanGen4"))
        return;
    const bool byRate = chkKengyoFuriwake->isChecked();
    reviewData().gtReviewExtra.Numbers[1] = byRate ? 1 : 0;
    // The column being entered takes the input colour, the other one follows from it.
    if (const SheetDef *def = profitSheetDef(key); def && def->shareFirst > 0 && m_sheet.rows() > def->shareLast) {
        // Ticked, column 5 takes the entry and column 6 is worked out; unticked, the two roles are
        // exchanged.
        m_sheet.setRole({def->shareFirst, 5, def->shareLast, 5}, byRate ? CellRole::Input : CellRole::Automatic);
        m_sheet.setRole({def->shareFirst, 6, def->shareLast, 6}, byRate ? CellRole::Automatic : CellRole::Input);
    }
    m_sheets.ShowKanGenAmounts();
    redrawSheet();
}

// The switch is kept twice, as 1 in the statement and as 1000 in the cost report line, so both are
// written together. The gross profit is worked out before the amounts are shown, or the sheet
// would still show the profit of the old setting.
void frmZaimuDetailsN::chkHuriwakeKojin_Click()
{
    ReviewDataSet &d = reviewData();
    const bool on = chkHuriwakeKojin->isChecked();
    d.gtHojinZaimu[std::size_t(d.gbytCurrentPeriod)].Cost[30] = on ? 1.0 : 0.0;
    d.gtCostReportLines.Amount[30] = on ? 1000.0 : 0.0;
    CalcKojinGrossProfit();
    m_sheets.ShowKSonAmounts();
    if (vfaDetail->rowCount() > 0)
        vfaDetail->showTexts(m_sheet);
}

// Writes the same two switches as chkHuriwakeKojin_Click() without calculating anew. Form_Load()
// runs it as well, so records that already agree must come through the opening of the window
// untouched.
void frmZaimuDetailsN::chkHuriwake_Click()
{
    ReviewDataSet &d = reviewData();
    const bool on = chkHuriwake->isChecked();
    // Values that already hold the switch are left as they are.
    vb::Variant &statement = d.gtHojinZaimu[std::size_t(d.gbytCurrentPeriod)].Cost[30];
    // Compared as numbers, so a stored whole number 1 counts as ticked and is not replaced by the
    // double 1.0.
    if (VariantToDouble(statement) != (on ? 1 : 0))
        statement = on ? 1.0 : 0.0;
    vb::Variant &line = d.gtCostReportLines.Amount[30];
    if (VariantToDouble(line) != (on ? 1000 : 0))
        line = on ? 1000.0 : 0.0;
}

// The 0 is what Form_Unload() will store. The frame is laid out again because the legend takes
// part in dividing up the window.
void frmZaimuDetailsN::cmdHideMessage_Click()
{
    picSetumei->hide();
    mlngShowLegend = 0;
    layoutFrame();
}

void frmZaimuDetailsN::showLegend()
{
    mlngShowLegend = 1;
    picSetumei->show();
    layoutFrame();
}

// To be called after construction. The category is set first, as buildTree() and layoutFrame()
// read it from the session; building the tree also opens the first sheet. A category without a
// caption keeps the present window title, and the returned variant carries no result.
vb::Variant frmZaimuDetailsN::InitTreeGrid(qint32 category)
{
    m_session.mlngCategory = category;
    const QString caption = zaimuDetailsCaption(category);
    if (!caption.isEmpty())
        setWindowTitle(caption);
    buildTree();
    layoutFrame();
    return vb::Variant();
}

// The nodes come as a flat list in which a parent has to precede its children: byKey knows the
// nodes made so far, so a child whose parent is not among them lands at the top level. m_selecting
// keeps onCurrentItemChanged() quiet while clearing and filling change the current item.
void frmZaimuDetailsN::buildTree()
{
    const ReviewDataSet &d = reviewData();
    const qint32 category = m_session.mlngCategory;
    ssTrv->hide();
    m_selecting = true;
    ssTrv->clear();
    QHash<QString, QTreeWidgetItem *> byKey;
    for (const TreeNodeDef &node : treeNodes(category, d.glngPrefCode)) {
        QTreeWidgetItem *item = nullptr;
        if (!node.parent.isEmpty() && byKey.contains(node.parent))
            item = new QTreeWidgetItem(byKey.value(node.parent));
        else
            item = new QTreeWidgetItem(ssTrv);
        item->setText(0, node.text);
        // nodeOf(), clickNode() and onCurrentItemChanged() read the sheet key from here; a spacer
        // node has an empty one.
        item->setData(0, Qt::UserRole, node.key);
        QFont f = ssTrv->font();
        f.setPointSize(node.fontSize);
        f.setBold(node.bold);
        item->setFont(0, f);
        if (node.kind == TreeNodeDef::Heading) {
            item->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
            item->setForeground(0, QApplication::palette().color(QPalette::Highlight));
        } else if (node.kind == TreeNodeDef::Part) {
            item->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
            item->setForeground(0, QColor(0, 0, 255));
        }
        if (!node.key.isEmpty())
            byKey.insert(node.key, item);
    }
    for (const QString &key : expandedNodes(category, d.glngPrefCode))
        if (QTreeWidgetItem *item = byKey.value(key))
            item->setExpanded(true);
    m_selecting = false;
    const QString first = firstSheetKey(category);
    if (QTreeWidgetItem *item = byKey.value(first)) {
        // The selection is made silently and the sheet opened by a direct call, so it is laid out
        // once and not twice.
        m_selecting = true;
        ssTrv->setCurrentItem(item);
        m_selecting = false;
        ssTrv_NodeClick(first);
    }
    ssTrv->show();
}

// Walks the tree from the top and gives the first match, or null when the present tree has no node
// with this key.
QTreeWidgetItem *frmZaimuDetailsN::nodeOf(const QString &key) const
{
    for (QTreeWidgetItemIterator it(ssTrv); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key)
            return *it;
    return nullptr;
}

// Selects a node as a mouse click would and reports whether the selection held.
// onCurrentItemChanged() puts the old node back when the key cannot be opened, and the comparison
// at the end then gives false. With an empty key the loop runs on to the last spacer.
bool frmZaimuDetailsN::clickNode(const QString &key)
{
    QTreeWidgetItem *item = nullptr;
    if (key.isEmpty()) {
        // A blank spacer node.
        for (QTreeWidgetItemIterator it(ssTrv); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString().isEmpty())
                item = *it;
    } else {
        item = nodeOf(key);
    }
    if (!item)
        return false;
    ssTrv->setCurrentItem(item);
    return ssTrv->currentItem() == item;
}

// A refused node is turned back before the session is touched, so the open sheet still belongs to
// the node restored. m_selecting keeps that restoring from being taken for a new choice.
void frmZaimuDetailsN::onCurrentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    if (m_selecting || !current)
        return;
    const QString key = current->data(0, Qt::UserRole).toString();
    if (!isSelectableSheet(m_session.mlngCategory, key)) {
        // The tree refuses the node: the selection goes back.
        m_selecting = true;
        ssTrv->setCurrentItem(previous);
        m_selecting = false;
        return;
    }
    ssTrv_NodeClick(key);
}

// The session changes sheet before the layout, which depends on it. A sheet chosen in the tree is
// entered at its top, whereas StepSheet() decides that by its direction.
void frmZaimuDetailsN::ssTrv_NodeClick(const QString &key)
{
    m_session.SwitchSheet(key);
    m_sheets.mblnEnterAtTop = true;
    layoutCurrent(key);
}

// Step leads to another sheet. Any other kind, such as None, leaves the cursor where it is.
void frmZaimuDetailsN::applyMove(const KeyMove &move)
{
    if (move.kind == KeyMove::Move)
        vfaDetail->moveToCell(move.row, move.column);
    else if (move.kind == KeyMove::Step)
        StepSheet(move.direction);
}

// Keys outside the editor; true when the key was handled here (the grid does not see it).
bool frmZaimuDetailsN::vfaDetail_KeyDown(QKeyEvent *event)
{
    const int row = vfaDetail->currentRow();
    const int column = vfaDetail->currentColumn();
    // Keys with Ctrl or Alt, and keys pressed while no cell is current, are left to the grid.
    if (row < 0 || column < 0 || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const QString &key = m_session.mstrSheetKey;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->modifiers() & Qt::ShiftModifier)
            return false;
        // The move comes first and the permission to edit is withdrawn after it, so typing has to
        // ask for the next cell anew.
        applyMove(enterKeyMove(m_sheet, key, row, column));
        mblnEditAllowed = false;
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const bool up = event->key() == Qt::Key_Up;
        mblnArrowKeyMove = true;
        // 38 and 40 are the Windows key codes for up and down; startArrowTimer() takes its
        // direction from them.
        mintArrowKey = up ? 38 : 40;
        mblnEditAllowed = false;
        applyMove(arrowKeyMove(m_sheet, key, row, column, up));
        return true;
    }
    case Qt::Key_Left:
    case Qt::Key_Right: {
        mblnArrowKeyMove = true;
        mblnEditAllowed = false;
        // Zero or more is a column to stand on before the grid handles the key; a negative number
        // means no jump.
        const int jump = sideKeyJump(key, row, column, event->key() == Qt::Key_Right,
                                     reviewData().gtSgaAllocation.Value != 0);
        if (jump >= 0)
            vfaDetail->moveToCell(row, jump);
        return false;   // the grid moves on by itself, where the cell lets it
    }
    case Qt::Key_Delete:
    case Qt::Key_Backspace: {
        // Deleting counts as entering an empty text and goes through the same ValidateEdit() as
        // typing. m_storing keeps the cellEdited handler from storing the redrawn texts. On other
        // roles the key does nothing but is consumed all the same.
        const CellRole role = m_sheet.role(row, column);
        if (role == CellRole::Input || role == CellRole::Name || role == CellRole::Orange) {
            const QScopedValueRollback<bool> storing(m_storing, true);
            m_entry.ValidateEdit(row, column, QString());
            vfaDetail->showTexts(m_sheet);
        }
        return true;
    }
    default:
        break;
    }
    const QString text = event->text();
    // Function keys and the like bring no printable character and go on to the grid.
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    const QChar c = text.at(0);
    if (c.isDigit() || c == QLatin1Char('-'))
        mblnEditAllowed = true;
    // Editing starts with a digit or a minus (or after a double-click), never with another
    // key; the typed character starts the cell's text, as in a spreadsheet.
    if (mblnEditAllowed && vfaDetail->openEditor()) {
        // The editor is found as the visible line edit among the grid's children; setting its text
        // replaces the old amount with the typed character.
        for (QLineEdit *editor : vfaDetail->findChildren<QLineEdit *>()) {
            if (editor->isVisibleTo(vfaDetail))
                editor->setText(text);
        }
    }
    // Consumed even when no editor opened, so the grid does not act on the character itself.
    return true;
}

// Called for an arrow pressed inside the editor. It moves nothing itself: the flag tells
// vfaDetail_AfterEdit() to leave the cursor alone, and where arrowNeedsSearch() asks for it,
// startArrowTimer() looks for a cell afterwards.
void frmZaimuDetailsN::vfaDetail_KeyDownEdit(int row, int column, bool up)
{
    mblnArrowKeyMove = true;
    mintArrowKey = up ? 38 : 40;
    m_refused = false;
    if (arrowNeedsSearch(m_sheet, m_session.mstrSheetKey, row, column, up))
        startArrowTimer();
    mblnEditAllowed = false;
}

// Waits for the event loop, so the search starts from the cell where the grid's own commit and
// move have left the cursor.
void frmZaimuDetailsN::startArrowTimer()
{
    QTimer::singleShot(0, this, [this, key = m_session.mstrSheetKey] {
        // A refused commit keeps the cursor on its cell.
        if (m_session.mstrSheetKey != key || m_refused)
            return;
        if (vfaDetail->isEditing()) {
            // The grid kept the editor open (no cell to move to): the entry is committed first.
            m_refused = false;
            vfaDetail->commitEdit();
            // The flag was cleared just before the commit, so a refusal seen here belongs to this
            // entry, and the search must not pull the cursor off its cell. A commit can also have
            // led to another sheet.
            if (m_refused || m_session.mstrSheetKey != key)
                return;
        }
        const int row = vfaDetail->currentRow();
        const int column = vfaDetail->currentColumn();
        if (row < 0 || column < 0 || (mintArrowKey != 38 && mintArrowKey != 40))
            return;
        applyMove(arrowSearch(m_sheet, key, row, column, mintArrowKey == 38));
    });
}

// Decides where the cursor goes after a stored entry. An arrow key has already settled that, so
// its flag is used up here and no further move is made.
void frmZaimuDetailsN::vfaDetail_AfterEdit(int row, int column)
{
    // A copy and not a reference: the queued move compares it with the session's key later, and a
    // reference would follow every change.
    const QString key = m_session.mstrSheetKey;
    // The destination is checked after every commit, also one right after an arrow key: a
    // side-business row must not keep a destination that its cost report has no line for.
    if (key == QLatin1String("KanGen6") && column == 6 && m_entry.correctDestination(row))
        vfaDetail->showTexts(m_sheet);
    if (mblnArrowKeyMove) {
        mblnArrowKeyMove = false;
        return;
    }
    if (key == QLatin1String("KanGen6") && column == 6)
        return;   // no move after a destination
    // Taken as a window opened over the grid: the entry goes on on this cell once the keys are back.
    if (widgets::takesEntryAsKeysLeave(vfaDetail))
        return;
    // On to the next input cell once the view has finished with the commit.
    const KeyMove move = afterEditMove(m_sheet, key, row, column);
    if (move.kind == KeyMove::None)
        return;
    mblnEditAllowed = false;
    // If another sheet was opened before this runs, the move is dropped, as its row and column
    // were worked out for the old one.
    QTimer::singleShot(0, this, [this, move, key] {
        if (m_session.mstrSheetKey == key)
            applyMove(move);
    });
}

// True lets the editor open. The column and row rules say whether the cell takes typing at all,
// and mblnEditAllowed says whether the clerk asked for it; cells for which editStartsByItself()
// holds need no asking.
bool frmZaimuDetailsN::vfaDetail_BeforeEdit(int row, int column)
{
    const QString layout = m_sheets.layoutKey();
    if (!editColumnAllowed(layout, row, column))
        return false;
    if (editStartsByItself(m_session.mstrSheetKey, row, column))
        mblnEditAllowed = true;
    if (!mblnEditAllowed || !editRowAllowed(layout, row, column))
        return false;
    // Names are typed in kana, amounts directly.
    const CellRole role = m_sheet.role(row, column);
    m_imeMode = role == CellRole::Name || role == CellRole::Orange ? 4 : 3;
    // Set on the grid now, as the editor does not exist yet; editorOpened passes the kept mode on
    // to it.
    widgets::SetImeMode(vfaDetail, m_imeMode);
    return true;
}

// True cancels the move. Until the grid is ready each move is let through, so a layout in progress
// can place the cursor; after that, cells canEnter() refuses are barred.
bool frmZaimuDetailsN::vfaDetail_BeforeRowColChange(int row, int column)
{
    if (!m_sheets.mblnGridReady)
        return false;
    if (!m_sheets.canEnter(row, column))
        return true;
    if (m_session.mstrSheetKey == QLatin1String("KanGen6") && row == 4 && (column == 7 || column == 8)) {
        // The switch "金額を率(％)で入力する": a click toggles it and the cursor stays.
        if (vfaDetail->isEditing())
            vfaDetail->commitEdit();
        m_sheets.toggleSgaRateInput();
        redrawSheet();
        // The first click of a double-click also ends up here, and vfaDetail_DblClick() must then
        // not open an editor on the switch.
        mblnCheckToggled = true;
        startTimer1();
        return true;
    }
    return false;
}

// The permission is set before openEditor(), which has to get past vfaDetail_BeforeEdit(). The
// mark left by a toggled switch counts for one double-click and is then cleared.
void frmZaimuDetailsN::vfaDetail_DblClick()
{
    mblnEditAllowed = true;
    if (!mblnCheckToggled)
        vfaDetail->openEditor();
    mblnCheckToggled = false;
}

// Half a second later the cursor goes from column 7 to 8 or from 8 to 7; in other columns it
// stays. The cell is read when the timer fires, not when it is started. The timer is tied to the
// window and does not fire once that is destroyed.
void frmZaimuDetailsN::startTimer1()
{
    QTimer::singleShot(500, this, [this] {
        const int column = vfaDetail->currentColumn();
        if (column == 7 || column == 8)
            vfaDetail->moveToCell(vfaDetail->currentRow(), column == 7 ? 8 : 7);
    });
}

// Draws the sheet anew while the clerk stays in place: the present cell is handed over in m_sheet,
// and the scroll position saved at the start is put back last, as drawing may move it.
void frmZaimuDetailsN::redrawSheet()
{
    const int scroll = vfaDetail->verticalScrollBar()->value();
    m_sheet.cursorRow = vfaDetail->currentRow();
    m_sheet.cursorColumn = vfaDetail->currentColumn();
    m_sheet.topRow = 0;
    vfaDetail->showSheet(m_sheet);
    vfaDetail->verticalScrollBar()->setValue(scroll);
}

// Leads to the neighbouring sheet, which is entered at its top for direction 1 but not for 0;
// other numbers are ignored. An empty target means there is no sheet on that side, and the present
// one stays.
void frmZaimuDetailsN::StepSheet(int direction)
{
    if (direction != 0 && direction != 1)
        return;
    const qint32 category = m_session.mlngCategory;
    m_sheets.mblnEnterAtTop = direction == 1;
    const bool costCategory = category == 1 || category == 2 || category == 6;
    if (costCategory) {
        chkHuriwake->hide();
        picMessage->hide();
    }
    const QString target = stepTarget(category, reviewData().glngPrefCode == 1, m_session.mstrSheetKey, direction);
    if (target.isEmpty())
        return;
    m_session.mstrSheetKey = target;
    if (QTreeWidgetItem *node = nodeOf(target)) {
        // The tree just follows here. Without the flag onCurrentItemChanged() would open the same
        // sheet a second time.
        const QScopedValueRollback<bool> selecting(m_selecting, true);
        ssTrv->setCurrentItem(node);
    }
    if (m_sheets.layoutSheet(target)) {
        vfaDetail->showSheet(m_sheet);
        // An editor can open once the grid has drawn the new sheet, so the request is met after
        // showSheet().
        if (m_sheets.editorRequested)
            vfaDetail->openEditor();
    }
    if (costCategory && target == QLatin1String("KanGen5")) {
        chkHuriwake->show();
        picMessage->show();
    }
    if (category == 3)
        picKabushiki->show();
    placeHuriwakeKojin();
}

// When layoutSheet() gives false the grid keeps what it shows, but the panels are still set for
// the key.
void frmZaimuDetailsN::layoutCurrent(const QString &key)
{
    if (m_sheets.layoutSheet(key)) {
        vfaDetail->showSheet(m_sheet);
        if (m_sheets.editorRequested)
            vfaDetail->openEditor();
    }
    setPanels(key);
}

// Within a category each panel appears beside its own sheet and is hidden on the others. A branch
// leaves the panels of other categories alone.
void frmZaimuDetailsN::setPanels(const QString &key)
{
    const qint32 category = m_session.mlngCategory;
    if (category == 1 || category == 2 || category == 6) {
        const bool wip = key == QLatin1String("KanGen5");
        chkHuriwake->setVisible(wip);
        picMessage->setVisible(wip);
        picKengyoFuriwake->setVisible(key == QLatin1String("KanGen1") || key == QLatin1String("KanGen2")
                                      || key == QLatin1String("KanGen4"));
    } else if (category == 3) {
        picKabushiki->setVisible(key == QLatin1String("Rieki"));
    }
    placeHuriwakeKojin();
}

void frmZaimuDetailsN::placeHuriwakeKojin()
{
    // Asking for row 50 needs at least 51 rows, as they count from 0.
    const bool form = m_session.mlngCategory == 5 && m_session.mstrSheetKey == QLatin1String("KSon1")
                      && reviewData().glngPrefCode == 1 && vfaDetail->rowCount() > 50;
    if (!form) {
        picFuriwakeKojin->hide();
        return;
    }
    // At the left of column 3, 80 twips below the top of row 50, while that row is in view.
    const QRect cell = vfaDetail->visualRect(vfaDetail->model()->index(50, 3));
    const QRect view = vfaDetail->viewport()->rect();
    // A cell scrolled out of sight has a rectangle outside the viewport, and the panel would then
    // lie over other parts of the window.
    if (!cell.isValid() || !view.intersects(cell)) {
        picFuriwakeKojin->hide();
        return;
    }
    // The cell's position is relative to the viewport and the panel's to the window, hence the
    // mapping. The 80 twips are 5 pixels at 15 twips per pixel.
    const QPoint at = vfaDetail->viewport()->mapTo(this, cell.topLeft() + QPoint(0, px(80)));
    picFuriwakeKojin->move(at);
    picFuriwakeKojin->adjustSize();
    picFuriwakeKojin->show();
    // Panel and grid are siblings, so it has to be lifted above the grid.
    picFuriwakeKojin->raise();
}

void frmZaimuDetailsN::CloseForm()
{
    // An amount still open in a cell is entered first, as a click on a button enters it; one the
    // cell refuses keeps the window open on it.
    if (isVisible() && vfaDetail->isEditing()) {
        m_refused = false;
        widgets::endOpenEntry(this);
        if (m_refused)
            return;
    }
    // The session decides whether the window may go: it is closed when windowHidden() holds
    // afterwards and the call did not come from the DLL. m_closingByCode lets closeEvent() and
    // reject() pass during done(); without it they could lead back into this method.
    m_session.CloseForm();
    if (m_session.windowHidden() && !m_session.CallFromDLL_JDL) {
        m_closingByCode = true;
        if (isVisible())
            done(QDialog::Accepted);
        m_closingByCode = false;
    }
}

// Calculates in twips and places in pixels. If resizeLayout() asks for another window size,
// nothing is placed yet, because the resize event that follows calls this method again. Painting
// is off while the parts move, and both ways out must turn it on again.
void frmZaimuDetailsN::layoutFrame()
{
    if (isMinimized())
        return;
    vfaDetail->setUpdatesEnabled(false);
    const int treeWidth = 3675;
    const FrameGeometry g = resizeLayout(twips(width()), twips(height()), mlngShowLegend >= 1, m_session.mlngCategory,
                                         treeWidth, 1020, 6705);
    if (g.adjusted) {
        resize(px(g.width), px(g.height));
        vfaDetail->setUpdatesEnabled(true);
        return;
    }
    place(ssTrv, 105, 1020, treeWidth, g.treeHeight);
    place(vfaDetail, 3870, 1020, g.gridWidth, g.gridHeight);
    picSetumei->move(px(g.legendLeft), px(g.legendTop));
    vfaDetail->setUpdatesEnabled(true);
}

// A spontaneous event comes from the window system, for example when a minimized window is
// restored; centring then would undo a position the clerk chose.
void frmZaimuDetailsN::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        widgets::CenterForm(this);
}

// Handles the grid's keys while no editor is open; an open editor keeps its own. A key
// vfaDetail_KeyDown() does not handle goes on to the grid.
bool frmZaimuDetailsN::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == vfaDetail && event->type() == QEvent::KeyPress && !vfaDetail->isEditing())
        return vfaDetail_KeyDown(static_cast<QKeyEvent *>(event));
    if (event->type() == QEvent::MouseButtonPress && watched->property("togglesKengyo").toBool()) {
        // toggle() raises no clicked, so the handler has to be called by hand.
        chkKengyoFuriwake->toggle();
        chkKengyoFuriwake_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Brings up the overwrite notice once per window. The flag is set before exec(), because closing
// the notice activates this window again and would open a second one.
bool frmZaimuDetailsN::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && !mblnKansanMsgShown && gtKsOptions.ShowZaimuDetailsMsg) {
        mblnKansanMsgShown = true;
        frmKansanMsg notice(this);
        notice.setFormKind(1);
        notice.exec();
    }
    return QDialog::event(event);
}

void frmZaimuDetailsN::closeEvent(QCloseEvent *event)
{
    // In these cases the closing has already been decided, and asking the session again would be
    // one question too many.
    if (m_closingByCode || m_session.windowHidden()) {
        event->accept();
        return;
    }
    // The close box goes through CloseForm, which asks and closes when it has transferred.
    event->ignore();
    CloseForm();
}

void frmZaimuDetailsN::reject()
{
    // Esc closes like the close box: through CloseForm.
    if (m_closingByCode)
        QDialog::reject();
    else
        CloseForm();
}

// The toolbar is in no layout, so its width is set by hand to match the window.
void frmZaimuDetailsN::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    tlb->setGeometry(0, 0, width(), tlb->sizeHint().height());
    layoutFrame();
}

} // namespace fintrans

#include "frmMenu.h"

#include "MDIMain.h"
#include "basMenuStatus.h"
#include "commandbar.h"
#include "commandtable.h"
#include "mdlChangeSize.h"
#include "mdlControlform.h"
#include "panelayout.h"
#include "shellservices.h"
#include "shellstate.h"
#include "sheetcommands.h"
#include "windowroles.h"

#include <MdlRegistory.h>
#include <apptitle.h>
#include <applicationstate.h>
#include <mdlRegControl.h>
#include <msgbox.h>
#include <sheets.h>
#include <usualcontent.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

using panelayout::kTwipsPerPixel;
const QString kCaption = QStringLiteral("メニュー");
// The longer caption of cmdTabChange, which the pane keeps room for on both pages.
const QString kTabChangeToDesign = QStringLiteral(" 『書式デザイン・独自書式印刷』に切替 ≫");

// The hint texts, one per control or group of controls.
const char *const kHintDefault = "ボタンにマウスカーソルをポイントするとヒントが表示されます。";
const char *const kHintSplitter = "ヒントの表示する高さをドラッグして調整します。";
const char *const kHintToDesign = "各種書類の印刷書式の確認や修正、また独自の書類を作成することができます。";
const char *const kHintToData = "各書類のデータ入力や印刷を行います。";
const char *const kHintKihon =
    "基本情報を表示します。\r\n基本情報にデータを登録しておくと、各書類のデータ入力時に参照することができます。";
const char *const kHintSyoku = "職員名簿を表示します。";
const char *const kHintSprad =
    "都道府県特殊入力画面を表示します。\r\nリスト内の書類以外のデータを入力して印刷する場合に入力します。";
const char *const kHintPreview = "選択している書類の印刷プレビューを表示します。";
const char *const kHintDesign = "選択している書類のデザイン画面を表示します。";
const char *const kHintPrint = "選択している書類を印刷します。";
const char *const kHintSheetAdd = "シートを追加します。";
const char *const kHintSheetDelete = "選択しているシートを削除します。";
const char *const kHintSheetUp = "選択しているシートを上に移動します。";
const char *const kHintSheetDown = "選択しているシートを下に移動します。";
const char *const kHintSideData = "このメニュー画面と書類の入力画面を並べて表示します。";
const char *const kHintSideSheet = "このメニュー画面と書類のデザイン画面を並べて表示します。";
const char *const kHintDblClick = "チェックをつけると印刷プレビューをダブルクリックで表示します。"
                                  "チェックをはずすとデザイン画面がダブルクリックで表示します。";
const char *const kHintDataTree = "データ入力や印刷したい書類を選択します。\r\n"
                                  "印刷する場合は選択した後に「印刷」または「印刷プレビュー」ボタンをクリックします。";
const char *const kHintSheetTree = "書類を選択すると、印刷プレビューや書式デザインの修正ができます。";

const char *const kAllHints[] = {kHintDefault,    kHintSplitter,    kHintToDesign,   kHintToData,    kHintKihon,
                                 kHintSyoku,      kHintSprad,       kHintPreview,    kHintDesign,    kHintPrint,
                                 kHintSheetAdd,   kHintSheetDelete, kHintSheetUp,    kHintSheetDown, kHintSideData,
                                 kHintSideSheet,  kHintDblClick,    kHintDataTree,   kHintSheetTree};

QPointer<frmMenu> g_pane;

QString readOthers(const char *name, const QString &defaultText)
{
    return ReadRegString(gstrTitle, QStringLiteral("Others"), QString::fromLatin1(name), defaultText);
}

void writeOthers(const char *name, const QString &text)
{
    WriteRegString(gstrTitle, QStringLiteral("Others"), QString::fromLatin1(name), text);
}

int readNumber(const char *name, int defaultValue)
{
    bool ok = false;
    const int value = readOthers(name, QString::number(defaultValue)).trimmed().toInt(&ok);
    return ok ? value : 0;
}

// A stored position in pixels; none when the value is absent.
std::optional<int> readStoredPixels(const char *name)
{
    if (readOthers(name, QString()).trimmed().isEmpty())
        return std::nullopt;
    return readNumber(name, 0) / kTwipsPerPixel;
}

QPushButton *button(QWidget *parent, const char *caption)
{
    return new QPushButton(QString::fromUtf8(caption), parent);
}

QFrame *etchedLine(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// A button as narrow as its caption allows: the least width some styles give every button
// (80 pixels) would make the pane wider than its captions need.
void fitButtonToCaption(QPushButton *button, const QString &caption)
{
    if (button->minimumWidth() == button->maximumWidth() && button->minimumWidth() > 0)
        return;  // a button of fixed size, the hint's toggle
    const QStyle *style = button->style();
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button)
                       + style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(caption) + 2 * margin);
}

// The pane's right edge, drawn and grabbed as a splitter between the pane and the documents:
// the frame's own edge is neither seen nor grabbed. The frame's edge and the strip of the area
// right of it, up to where the documents stand, are grabbed as the same splitter: a hand that
// misses the handle by a few pixels still moves the splitter, never a document's frame.
class PaneEdge final : public QWidget
{
public:
    enum class Look {
        Grip,       // the handle, drawn as a splitter's
        Plain,      // the strip of the area, in the handle's colour
        Unpainted,  // over the frame's edge, which shows through
    };

    // `width` gives the width of the pane's frame when a drag starts, `dragged` takes the
    // width the drag asks for.
    PaneEdge(QWidget *parent, std::function<int()> width, std::function<void(int width)> dragged, Look look)
        : QWidget(parent)
        , m_width(std::move(width))
        , m_dragged(std::move(dragged))
        , m_look(look)
    {
        setCursor(Qt::SplitHCursor);
        setAttribute(Qt::WA_Hover);
        setFixedWidth(std::max(6, style()->pixelMetric(QStyle::PM_SplitterWidth, nullptr, this)));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_look == Look::Unpainted)
            return;
        QPainter painter(this);
        painter.fillRect(rect(), palette().button());
        if (m_look != Look::Grip)
            return;
        QStyleOption option;
        option.initFrom(this);
        // A horizontal splitter's handle: the grip stands upright.
        option.state |= QStyle::State_Horizontal;
        if (m_pressed)
            option.state |= QStyle::State_Sunken;
        style()->drawControl(QStyle::CE_Splitter, &option, &painter, this);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(rect().topLeft(), rect().bottomLeft());
        painter.drawLine(rect().topRight(), rect().bottomRight());
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        m_pressed = true;
        m_pressX = event->globalPosition().x();
        m_pressWidth = m_width ? m_width() : 0;
        update();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (m_pressed && m_dragged)
            m_dragged(m_pressWidth + int(std::lround(event->globalPosition().x() - m_pressX)));
    }
    void mouseReleaseEvent(QMouseEvent *) override
    {
        m_pressed = false;
        update();
    }

private:
    std::function<int()> m_width;
    std::function<void(int width)> m_dragged;
    Look m_look = Look::Grip;
    bool m_pressed = false;
    double m_pressX = 0;
    int m_pressWidth = 0;
};

} // namespace

std::function<void(QWidget *owner)> &frmMenu::kyokaInfoHook()
{
    static std::function<void(QWidget *owner)> hook;
    return hook;
}

frmMenu *frmMenu::instance()
{
    return g_pane.data();
}

frmMenu::frmMenu(MDIMain *mainWindow)
    : m_main(mainWindow)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setObjectName(QStringLiteral("frmMenu"));
    setProperty("Tag", QStringLiteral("MENU"));
    setWindowTitle(kCaption);

    // The tab row stays hidden: the user switches pages with cmdTabChange or Ctrl+Tab.
    tabMenu = new QTabWidget;
    tabMenu->tabBar()->hide();
    auto *dataPage = new QWidget;
    auto *designPage = new QWidget;
    tabMenu->addTab(dataPage, QStringLiteral("書類入力・印刷"));
    tabMenu->addTab(designPage, QStringLiteral("書式デザイン・独自書式印刷"));

    auto titleLabel = [](QWidget *parent, const QString &text, const char *style) {
        auto *label = new QLabel(text, parent);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::Box);
        label->setStyleSheet(QString::fromLatin1(style));
        QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
        font.setPointSizeF(14.25);
        font.setBold(true);
        label->setFont(font);
        return label;
    };

    // Data page.
    // The pages are laid out as closely as the pane's twips layout placed them: at the
    // smallest screen every document of the list stays in view next to a whole hint.
    auto compact = [](QVBoxLayout *pageLayout) {
        pageLayout->setContentsMargins(4, 2, 4, 4);
        pageLayout->setSpacing(4);
    };
    auto *dataLayout = new QVBoxLayout(dataPage);
    compact(dataLayout);
    dataLayout->addWidget(titleLabel(dataPage, QStringLiteral("書類入力・印刷"), "color: white; background: #0000ff;"));
    dataLayout->addWidget(new QLabel(QStringLiteral("入力する書類を選択してください"), dataPage));
    for (int i = 0; i < 2; ++i) {
        ssTrv[i] = new QTreeWidget;
        ssTrv[i]->setHeaderHidden(true);
        ssTrv[i]->setRootIsDecorated(false);
        ssTrv[i]->setSelectionMode(QAbstractItemView::SingleSelection);
        ssTrv[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        ssTrv[i]->setMouseTracking(true);
    }
    // A document's number and the first words of its title (様式３－１ 業態調書－親子会社); the pane is
    // narrow, and each entry's tip holds its whole title. A sheet's name as the style names it.
    widgets::setUsualColumnContent(ssTrv[0], 0, QStringLiteral("様式３－１　") + widgets::fullWidthCharacters(8));
    widgets::setUsualColumnContent(ssTrv[1], 0, widgets::fullWidthCharacters(10));
    dataLayout->addWidget(ssTrv[0], 1);
    chkShowSideData = new QCheckBox(QStringLiteral("書類の入力画面を並べて表示"), dataPage);
    dataLayout->addWidget(chkShowSideData);
    dataLayout->addWidget(etchedLine(dataPage));
    auto *dataButtons = new QGridLayout;
    cmdKihon = button(dataPage, "会社情報");
    cmdKyokaInfo = button(dataPage, "申請先・許可業種");
    cmdSyoku = button(dataPage, " 職員名簿入力");
    cmdSprad = button(dataPage, " 都道府県特殊");
    cmdAction[3] = button(dataPage, "印刷プレビュー");
    cmdAction[4] = button(dataPage, "印刷");
    dataButtons->addWidget(cmdKihon, 0, 0);
    dataButtons->addWidget(cmdKyokaInfo, 1, 0);
    dataButtons->addWidget(cmdSyoku, 2, 0);
    dataButtons->addWidget(cmdSprad, 3, 0);
    dataButtons->addWidget(cmdAction[3], 0, 1, 2, 1);
    dataButtons->addWidget(cmdAction[4], 2, 1, 2, 1);
    cmdAction[3]->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    cmdAction[4]->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    dataLayout->addLayout(dataButtons);

    // Design page.
    auto *designLayout = new QVBoxLayout(designPage);
    compact(designLayout);
    designLayout->addWidget(
        titleLabel(designPage, QStringLiteral("書式デザイン・独自書式印刷"), "color: black; background: #ff8080;"));
    designLayout->addWidget(new QLabel(QStringLiteral("書類を選択してボタンをクリックしてください"), designPage));
    designLayout->addWidget(ssTrv[1], 1);
    auto *sheetButtons = new QHBoxLayout;
    const char *sheetCaptions[] = {"追加", "削除", "上へ", "下へ"};
    const char *sheetTips[] = {"シートを追加します", "選択しているシートを削除します", "シートを上に移動します",
                               "シートを下に移動します"};
    for (int i = 0; i < 4; ++i) {
        cmdSheetAction[i] = button(designPage, sheetCaptions[i]);
        cmdSheetAction[i]->setToolTip(QString::fromUtf8(sheetTips[i]));
        sheetButtons->addWidget(cmdSheetAction[i]);
    }
    designLayout->addLayout(sheetButtons);
    chkShowSideSheet = new QCheckBox(QStringLiteral("書類のデザイン画面を並べて表示"), designPage);
    chkDblClickSheet = new QCheckBox(QStringLiteral("ダブルクリックでプレビューを表示"), designPage);
    designLayout->addWidget(chkShowSideSheet);
    designLayout->addWidget(chkDblClickSheet);
    designLayout->addWidget(etchedLine(designPage));
    cmdAction[2] = button(designPage, "印刷　　　　　　");
    cmdAction[0] = button(designPage, "プレビュー　　　");
    cmdAction[1] = button(designPage, "デザイン　　　　");
    for (const int i : {2, 0, 1})
        designLayout->addWidget(cmdAction[i]);

    auto *upper = new QWidget;
    auto *upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->addWidget(tabMenu, 1);
    cmdTabChange = new QPushButton(upper);
    upperLayout->addWidget(etchedLine(upper));
    upperLayout->addWidget(cmdTabChange);
    upperLayout->addWidget(etchedLine(upper));

    auto *hint = new QWidget;
    hint->setAutoFillBackground(true);
    hint->setBackgroundRole(QPalette::Base);
    auto *hintLayout = new QVBoxLayout(hint);
    auto *hintTitle = new QHBoxLayout;
    lblHint = titleLabel(hint, QStringLiteral("ヒント"), "color: white; background: #004000;");
    // The title keeps its height in a closed hint pane; the text below it gives way.
    lblHint->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    rbnCloseHint = new QPushButton(hint);
    rbnCloseHint->setFixedSize(270 / kTwipsPerPixel, 270 / kTwipsPerPixel);
    hintTitle->addWidget(lblHint, 1);
    hintTitle->addWidget(rbnCloseHint);
    hintLayout->addLayout(hintTitle);
    lblMsg = new QLabel(QString::fromUtf8(kHintDefault), hint);
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont hintFont(QStringLiteral("ＭＳ Ｐゴシック"));
    hintFont.setPointSizeF(11.25);
    lblMsg->setFont(hintFont);
    hintLayout->addWidget(lblMsg, 1);

    splMenu = new QSplitter(Qt::Vertical, this);
    splMenu->addWidget(upper);
    splMenu->addWidget(hint);
    splMenu->setChildrenCollapsible(false);
    // A taller or lower pane changes the pages, never the hint: the layout stays as it was.
    splMenu->setStretchFactor(0, 1);
    splMenu->setStretchFactor(1, 0);
    m_hintMinimum = hintHeights().closed;
    hint->setMinimumHeight(m_hintMinimum);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(splMenu, 1);
    m_edge = new PaneEdge(
        this, [this] { return frame() ? frame()->width() : width(); }, [this](int width) { resizeByUser(width); },
        PaneEdge::Look::Grip);
    m_edge->setObjectName(QStringLiteral("paneEdge"));
    layout->addWidget(m_edge);

    connect(tabMenu, &QTabWidget::currentChanged, this, &frmMenu::pageChanged);
    connect(cmdTabChange, &QPushButton::clicked, this, [this] { selectPage(mintTabPage == 1 ? 0 : 1); });
    connect(rbnCloseHint, &QPushButton::clicked, this, &frmMenu::toggleHint);
    connect(splMenu, &QSplitter::splitterMoved, this, &frmMenu::updateHintButton);
    connect(chkShowSideData, &QCheckBox::clicked, this,
            [](bool on) { writeOthers("ShowMenuSide", on ? QStringLiteral("1") : QStringLiteral("0")); });
    connect(chkShowSideSheet, &QCheckBox::clicked, this,
            [](bool on) { writeOthers("ShowMenuSideSheet", on ? QStringLiteral("1") : QStringLiteral("0")); });
    connect(chkDblClickSheet, &QCheckBox::clicked, this, [](bool on) {
        WriteRegString(gstrTitle, QStringLiteral("Options"), QStringLiteral("DblClick"),
                       on ? QStringLiteral("1") : QStringLiteral("0"));
        gtOptions.DblClick = on ? 1 : 0;
    });

    connect(cmdKihon, &QPushButton::clicked, this, [this] { runService(shellServices().showKihon, this); });
    connect(cmdKyokaInfo, &QPushButton::clicked, this, [this] { runService(kyokaInfoHook(), this); });
    connect(cmdSyoku, &QPushButton::clicked, this, [] { ShowDocumentWindow(11); });
    connect(cmdSprad, &QPushButton::clicked, this, [] { runService(shellServices().mnuViewSpread_Click); });
    for (const int i : {0, 3})
        connect(cmdAction[i], &QPushButton::clicked, this, [] { runService(shellServices().mnuFilePreview_Click); });
    for (const int i : {2, 4})
        connect(cmdAction[i], &QPushButton::clicked, this, [] { runService(shellServices().mnuFilePrint_Click); });
    connect(cmdAction[1], &QPushButton::clicked, this, [] {
        if (design::gobjDesignSheets().Count() > 0)
            runService(shellServices().ViewDesignWindow);
    });
    connect(cmdSheetAction[0], &QPushButton::clicked, this, [] { runService(shellServices().mnuInsertSheet_Click); });
    connect(cmdSheetAction[1], &QPushButton::clicked, this, &frmMenu::DeleteSheet);
    connect(cmdSheetAction[2], &QPushButton::clicked, this, &frmMenu::MoveSheetUp);
    connect(cmdSheetAction[3], &QPushButton::clicked, this, &frmMenu::MoveSheetDown);

    connect(ssTrv[1], &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item && !m_filling)
            gstrCurrentSheet() = item->text(0);
    });
    connect(ssTrv[1], &QTreeWidget::itemChanged, this, &frmMenu::sheetItemChanged);
    connect(ssTrv[0], &QTreeWidget::itemDoubleClicked, this, [this] { treeDoubleClicked(0); });
    connect(ssTrv[1], &QTreeWidget::itemDoubleClicked, this, [this] { treeDoubleClicked(1); });

    // Every control reports the mouse for the hints and every key for the pane's commands.
    for (QWidget *child : findChildren<QWidget *>()) {
        child->installEventFilter(this);
        child->setMouseTracking(true);
    }
    for (QTreeWidget *tree : ssTrv)
        tree->viewport()->installEventFilter(this);

    InitlstSheet();
    shellState().gbMenuPaneShown = true;
    const QString sideDefault = QStringLiteral("0");
    chkShowSideData->setChecked(readOthers("ShowMenuSide", sideDefault) == QStringLiteral("1"));
    chkShowSideSheet->setChecked(readOthers("ShowMenuSideSheet", sideDefault) == QStringLiteral("1"));
    chkDblClickSheet->setChecked(gtOptions.DblClick != 0);
    if (glngFontMode == 1)
        ChangeSize();
    pageChanged(0);
    keepLabelsWhole();
    QApplication::restoreOverrideCursor();
}

frmMenu::~frmMenu()
{
    shellState().gbMenuPaneShown = false;
    delete m_strip.data();
}

frmMenu *frmMenu::showPane(MDIMain *mainWindow)
{
    if (g_pane) {
        g_pane->show();
        return g_pane;
    }
    if (!mainWindow)
        return nullptr;
    auto *pane = new frmMenu(mainWindow);
    g_pane = pane;
    QMdiSubWindow *sub = mainWindow->mdiArea()->addSubWindow(pane);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    // The side-by-side boxes default to ticked where the main window is wide enough.
    const QSize area = mainWindow->mdiArea()->viewport()->size();
    const QString wide = area.width() * kTwipsPerPixel >= 16500 ? QStringLiteral("1") : QStringLiteral("0");
    pane->chkShowSideData->setChecked(readOthers("ShowMenuSide", wide) == QStringLiteral("1"));
    pane->chkShowSideSheet->setChecked(readOthers("ShowMenuSideSheet", wide) == QStringLiteral("1"));
    // The width the user chose last, shown as far as this window allows: a width stored on a
    // larger screen leaves the documents their room, one narrower than the labels keeps them
    // whole.
    pane->m_chosenWidth = readNumber("menuwidth", 4545) / kTwipsPerPixel;
    const panelayout::PaneSpan span =
        panelayout::fitPaneSpan(readNumber("menuleft", 0) / kTwipsPerPixel, pane->m_chosenWidth, area.width(),
                                sub->minimumSizeHint().width());
    sub->setGeometry(span.left, 0, span.width, area.height());
    sub->show();
    // Measured again now that the styles have polished the captions.
    pane->keepLabelsWhole();
    pane->watchFrame(sub);
    // The division is measured on the laid-out splitter, not on the sizes before the show.
    if (sub->layout())
        sub->layout()->activate();
    pane->layout()->activate();
    const int total = pane->splMenu->height() - pane->splMenu->handleWidth();
    const std::optional<int> storedHint = panelayout::storedHintHeight(
        readStoredPixels("menumainheight"), readStoredPixels("menuheight"), sub->height() - total, total);
    const panelayout::HintDivision division = panelayout::restoreHintDivision(
        total, storedHint, area.height() < panelayout::kLowWindowHeight, pane->hintHeights());
    pane->splMenu->setSizes({division.pages, division.hint});
    pane->updateHintButton();
    QObject::connect(mainWindow->mdiArea(), &QMdiArea::subWindowActivated, pane, [pane](QMdiSubWindow *active) {
        if (active && active->widget() == pane)
            pane->applyState();
        else if (pane->m_main)
            pane->m_main->statusBar()->clearMessage();
    });
    mainWindow->mdiArea()->setActiveSubWindow(sub);
    pane->applyState();
    return pane;
}

void frmMenu::placeLeft(int height)
{
    if (QMdiSubWindow *sub = frame()) {
        if (sub->isMaximized() || sub->isMinimized())
            sub->showNormal();
        sub->setGeometry(0, 0, sub->width(), std::max(height, minimumHeight()));
        fitToArea(false);
    }
}

QMdiSubWindow *frmMenu::frame() const
{
    return qobject_cast<QMdiSubWindow *>(parentWidget());
}

void frmMenu::watchFrame(QMdiSubWindow *sub)
{
    sub->installEventFilter(this);
    if (m_main) {
        m_areaViewport = m_main->mdiArea()->viewport();
        m_areaViewport->installEventFilter(this);
        // A child of the area below every window in it: a window moved over it covers it.
        m_strip = new PaneEdge(
            m_areaViewport, [sub] { return sub->width(); }, [this](int width) { resizeByUser(width); },
            PaneEdge::Look::Plain);
        m_strip->setObjectName(QStringLiteral("paneEdgeStrip"));
    }
    m_frameEdge = new PaneEdge(
        sub, [sub] { return sub->width(); }, [this](int width) { resizeByUser(width); }, PaneEdge::Look::Unpainted);
    m_frameEdge->setObjectName(QStringLiteral("paneFrameEdge"));
    fitToArea(true);
    placeStrip();
    placeFrameEdge();
    // The edge the windows beside the pane stand on from now, whether or not the frame moves
    // again before the edge is first dragged.
    m_roomLeft = roomLeft();
    if (m_main) {
        for (QMdiSubWindow *window : m_main->mdiArea()->subWindowList())
            guardWindow(window);
    }
}

void frmMenu::guardWindow(QObject *window)
{
    auto *sub = qobject_cast<QMdiSubWindow *>(window);
    if (!sub || sub == frame() || m_guarded.contains(sub))
        return;
    m_guarded.insert(sub, sub->geometry());
    sub->installEventFilter(this);
    connect(sub, &QObject::destroyed, this, [this](QObject *gone) { m_guarded.remove(gone); });
}

void frmMenu::keepOffPane(QMdiSubWindow *sub, const QRect &before)
{
    const QMdiSubWindow *pane = frame();
    if (m_keepingOff || !m_main || !pane || !pane->isVisible() || pane->isMinimized() || pane->isMaximized())
        return;
    // A maximised window fills the area by the user's choice.
    if (!sub->isVisible() || sub->isMaximized())
        return;
    const QRect band(pane->x(), pane->y(), roomLeft() - pane->x(), pane->height());
    const QRect now = sub->geometry();
    if (!now.intersects(band))
        return;
    const QScopedValueRollback<bool> keeping(m_keepingOff, true);
    // The area lines the icons of minimised windows up from its left edge: the row starts
    // beside the pane instead.
    if (sub->isMinimized()) {
        sub->move(now.x() + band.width(), now.y());
        return;
    }
    const int minimum = std::max(sub->minimumWidth(), sub->minimumSizeHint().width());
    const int areaWidth = m_main->mdiArea()->viewport()->width();
    const panelayout::PaneSpan span = panelayout::keepOffPane({before.x(), before.width()}, {now.x(), now.width()},
                                                              roomLeft(), areaWidth, minimum);
    sub->setGeometry(span.left, now.y(), span.width, now.height());
}

int frmMenu::roomLeft() const
{
    const QWidget *window = frame() ? static_cast<const QWidget *>(frame()) : this;
    return window->x() + window->width() + m_edge->width();
}

void frmMenu::placeFrameEdge()
{
    QMdiSubWindow *sub = frame();
    if (!sub || !m_frameEdge)
        return;
    // The frame's edge right of the pane and its handle, as high as the pane. Measured only
    // once the frame has laid the pane out: hidden on a passing measure, it would drop the
    // drag the hand holds on it.
    const int left = x() + width();
    const int edge = std::max(0, sub->width() - left);
    m_frameEdge->setFixedWidth(edge);
    m_frameEdge->setGeometry(left, y(), edge, height());
    m_frameEdge->setVisible(!sub->isMaximized() && !sub->isMinimized());
    m_frameEdge->raise();
}

void frmMenu::placeStrip()
{
    QMdiSubWindow *sub = frame();
    if (!sub || !m_strip || !m_areaViewport)
        return;
    const bool beside = sub->isVisible() && !sub->isMinimized() && !sub->isMaximized();
    if (beside) {
        m_strip->setGeometry(sub->x() + sub->width(), 0, m_edge->width(), m_areaViewport->height());
        m_strip->lower();
    }
    m_strip->setVisible(beside);
}

void frmMenu::fitToArea(bool takeAreaHeight)
{
    QMdiSubWindow *sub = frame();
    if (!sub || !m_main || m_fitting || sub->isMinimized())
        return;
    const QScopedValueRollback<bool> fitting(m_fitting, true);
    // The pane has no maximise button; the area maximises it anyway when it becomes active
    // after a maximised window (a closed designer): it goes back beside the documents.
    if (sub->isMaximized())
        sub->showNormal();
    const QSize area = m_main->mdiArea()->viewport()->size();
    const int minimum = sub->minimumSizeHint().width();
    // A drag on the frame's edge stops where the documents' room begins.
    sub->setMaximumWidth(panelayout::paneMaximumWidth(area.width(), minimum));
    // The width comes from the main window and the user's choice, never from the width the
    // frame was last given: a window maximised over the area, or a narrower main window for a
    // while, does not leave the pane narrower once it is gone.
    const int wanted = m_chosenWidth > 0 ? m_chosenWidth : sub->width();
    const panelayout::PaneSpan span = panelayout::fitPaneSpan(sub->x(), wanted, area.width(), minimum);
    // Never lower than 7500 twips where the area has the room, never higher than the area: a
    // pane higher than the area would hide its lower buttons below the area's edge.
    const int overPane = std::max(0, sub->height() - height());
    const int lowest = std::min(panelayout::kPaneMinimumHeight, area.height() - overPane);
    setMinimumHeight(std::max(layout()->minimumSize().height(), lowest));
    const int height = takeAreaHeight ? std::max(area.height(), sub->minimumSizeHint().height()) : sub->height();
    if (span.left != sub->x() || span.width != sub->width() || height != sub->height())
        sub->setGeometry(span.left, sub->y(), span.width, height);
}

panelayout::HintHeights frmMenu::hintHeights() const
{
    QWidget *hint = splMenu->widget(1);
    const QMargins margins = hint->layout()->contentsMargins();
    const int title = std::max(lblHint->sizeHint().height(), rbnCloseHint->height());
    panelayout::HintHeights heights;
    heights.closed = margins.top() + title + std::max(margins.bottom(), 30 / kTwipsPerPixel);
    const int width = std::max(1, splMenu->width() - margins.left() - margins.right());
    const QFontMetrics metrics(lblMsg->font());
    int text = 0;
    for (const char *hintText : kAllHints) {
        const QRect bounds = metrics.boundingRect(QRect(0, 0, width, 100000),
                                                  Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                                  QString::fromUtf8(hintText));
        text = std::max(text, bounds.height());
    }
    heights.whole = margins.top() + title + hint->layout()->spacing() + text + margins.bottom();
    return heights;
}

void frmMenu::keepHintWhole()
{
    const QList<int> sizes = splMenu->sizes();
    if (sizes.size() != 2)
        return;
    const int total = sizes[0] + sizes[1];
    const int hint = panelayout::fitHintHeight(total, sizes[1], hintHeights());
    if (hint != sizes[1])
        splMenu->setSizes({total - hint, hint});
    updateHintButton();
}

void frmMenu::ChangeSize()
{
    splMenu->hide();
    for (QWidget *widget : {static_cast<QWidget *>(ssTrv[0]), static_cast<QWidget *>(ssTrv[1]),
                            static_cast<QWidget *>(lblMsg)}) {
        QFont font = widget->font();
        font.setPointSizeF(font.pointSizeF() * gdblFontScale);
        widget->setFont(font);
    }
    splMenu->show();
    keepHintWhole();
    keepLabelsWhole();
}

void frmMenu::keepLabelsWhole()
{
    // The captions of the pages, buttons and boxes at their fonts set the narrowest the pane
    // can be: a narrower pane cuts them ("請先・許可業"). The layouts forget what they measured
    // before the captions or fonts changed.
    for (QPushButton *button : findChildren<QPushButton *>())
        fitButtonToCaption(button, button == cmdTabChange ? kTabChangeToDesign : button->text());
    for (QLayout *nested : findChildren<QLayout *>())
        nested->invalidate();
    setMinimumWidth(std::max(panelayout::kPaneMinimumWidth, layout()->minimumSize().width()));
    fitToArea(false);
}

void frmMenu::chooseWidth(int width)
{
    m_chosenWidth = width;
    m_widthChosen = true;
}

void frmMenu::resizeByUser(int width)
{
    chooseWidth(width);
    fitToArea(false);
    // What the window allows is what the user sees, and so what was chosen.
    if (const QMdiSubWindow *sub = frame())
        m_chosenWidth = sub->width();
}

void frmMenu::keepWindowsBeside()
{
    QMdiSubWindow *pane = frame();
    if (!pane || !m_main || !m_areaViewport || !pane->isVisible() || pane->isMinimized() || pane->isMaximized())
        return;
    const int oldLeft = m_roomLeft;
    const int newLeft = roomLeft();
    m_roomLeft = newLeft;
    if (oldLeft < 0 || oldLeft == newLeft)
        return;
    const QList<QMdiSubWindow *> windows = m_main->mdiArea()->subWindowList();
    for (QMdiSubWindow *sub : windows) {
        if (sub == pane || !sub->isVisible() || sub->isMinimized() || sub->isMaximized())
            continue;
        const int minimum = std::max(sub->minimumWidth(), sub->minimumSizeHint().width());
        if (const std::optional<panelayout::PaneSpan> span =
                panelayout::followPaneEdge(sub->x(), sub->width(), oldLeft, newLeft, minimum))
            sub->setGeometry(span->left, sub->y(), span->width, sub->height());
    }
}

int frmMenu::ActivTabNo() const
{
    return tabMenu->currentIndex() < 0 ? 0 : tabMenu->currentIndex();
}

void frmMenu::InitlstSheet()
{
    m_filling = true;
    ssTrv[0]->clear();
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    for (int document = 0; document <= 10; ++document) {
        auto *item = new QTreeWidgetItem(ssTrv[0], {DocumentTitle(document)});
        item->setIcon(0, icon);
        item->setToolTip(0, DocumentTitle(document));
    }
    ssTrv[0]->setCurrentItem(ssTrv[0]->topLevelItem(0));
    m_filling = false;
    offerRegisteredParts();
    UpdateList();
}

void frmMenu::fillSheetTree(int selectPosition)
{
    m_filling = true;
    ssTrv[1]->clear();
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    for (const design::CDesignSheet &sheet : std::as_const(design::gobjDesignSheets())) {
        auto *item = new QTreeWidgetItem(ssTrv[1], {sheet.Name});
        item->setIcon(0, icon);
        item->setToolTip(0, sheet.Name);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    if (QTreeWidgetItem *item = ssTrv[1]->topLevelItem(selectPosition - 1))
        ssTrv[1]->setCurrentItem(item);
    m_filling = false;
}

void frmMenu::UpdateList()
{
    fillSheetTree(1);
    if (ssTrv[1]->topLevelItemCount() > 0)
        gstrCurrentSheet() = ssTrv[1]->topLevelItem(0)->text(0);
    if (mintTabPage == 1)
        applyState();
}

void frmMenu::SyncDataList(qint32 document)
{
    if (ssTrv[0]->topLevelItemCount() > 0 && document >= 0 && document <= 10)
        ssTrv[0]->setCurrentItem(ssTrv[0]->topLevelItem(document));
}

void frmMenu::SyncList(const QString &sheetName)
{
    for (int i = 0; i < ssTrv[1]->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = ssTrv[1]->topLevelItem(i);
        if (item->text(0).compare(sheetName, Qt::CaseInsensitive) == 0) {
            ssTrv[1]->setCurrentItem(item);
            gstrCurrentSheet() = item->text(0);
            return;
        }
    }
}

void frmMenu::SetPrintNode(qint32 position)
{
    if (QTreeWidgetItem *item = ssTrv[1]->topLevelItem(position - 1)) {
        ssTrv[1]->setCurrentItem(item);
        gstrCurrentSheet() = item->text(0);
    }
}

int frmMenu::selectedSheetPosition() const
{
    QTreeWidgetItem *item = ssTrv[1]->currentItem();
    return item ? ssTrv[1]->indexOfTopLevelItem(item) + 1 : 0;
}

void frmMenu::DeleteSheet()
{
    QTreeWidgetItem *item = ssTrv[1]->currentItem();
    if (!item)
        return;
    const QString name = item->text(0);
    bool open = false;
    if (m_main) {
        for (QMdiSubWindow *sub : m_main->mdiArea()->subWindowList()) {
            QWidget *content = sub->widget() ? sub->widget() : sub;
            open = open || (isDesignerWindow(content) && windowTag(content).compare(name, Qt::CaseInsensitive) == 0);
        }
    }
    if (open) {
        msgbox::MsgBox(name + QStringLiteral("は開いているので削除できません。") + QLatin1Char('\r')
                           + QStringLiteral("ウィンドウを閉じてから削除して下さい。"),
                       msgbox::vbExclamation, gstrTitle, this);
        setFocus();
        return;
    }
    if (msgbox::MsgBox(name + QStringLiteral("を削除してよろしいですか？"), msgbox::vbOKCancel + msgbox::vbExclamation,
                       gstrTitle, this)
        != msgbox::vbOK) {
        setFocus();
        return;
    }
    deleteSheet(design::gobjDesignSheets(), name);
    UpdateList();
    setFocus();
    shellState().gbStyleChanged = true;
}

void frmMenu::MoveSheetUp()
{
    const int position = selectedSheetPosition();
    if (position == 0) {
        msgbox::MsgBox(QStringLiteral("用紙を選択してください。"), msgbox::vbExclamation, gstrTitle, this);
        setFocus();
        return;
    }
    const int moved = moveSheet(design::gobjDesignSheets(), position, true);
    fillSheetTree(moved > 0 ? moved : position);
    // The first sheet stays where it is: the order is as it was.
    if (moved > 0 && moved != position)
        shellState().gbStyleChanged = true;
}

void frmMenu::MoveSheetDown()
{
    const int position = selectedSheetPosition();
    if (position == 0) {
        msgbox::MsgBox(QStringLiteral("用紙を選択してください。"), msgbox::vbExclamation, gstrTitle, this);
        setFocus();
        return;
    }
    const int moved = moveSheet(design::gobjDesignSheets(), position, false);
    fillSheetTree(moved > 0 ? moved : position);
    if (moved > 0 && moved != position)
        shellState().gbStyleChanged = true;
}

void frmMenu::StartRename()
{
    QTreeWidgetItem *item = ssTrv[1]->currentItem();
    if (!item || design::gobjDesignSheets().Count() == 0)
        return;
    m_labelEdit = true;
    selectPage(1);
    ssTrv[1]->editItem(item, 0);
}

void frmMenu::sheetItemChanged(QTreeWidgetItem *item, int)
{
    if (m_filling || !item)
        return;
    finishRename(item->text(0));
}

void frmMenu::finishRename(const QString &text)
{
    m_labelEdit = false;
    const int position = selectedSheetPosition();
    const design::CDesignSheet *sheet = design::gobjDesignSheets().Item(position);
    if (!sheet)
        return;
    if (text.isEmpty()) {
        fillSheetTree(position);
        setFocus();
        return;
    }
    const bool sameName = sheet->Name == text;
    const Result<> renamed = renameSheet(design::gobjDesignSheets(), position, text);
    if (!renamed) {
        msgbox::MsgBox(renamed.error(), msgbox::vbExclamation, gstrTitle, this);
        fillSheetTree(position);
        setFocus();
        return;
    }
    UpdateList();
    SetPrintNode(position);
    if (!sameName)
        shellState().gbStyleChanged = true;
    setFocus();
}

void frmMenu::selectPage(int page)
{
    tabMenu->setCurrentIndex(page);
}

void frmMenu::pageChanged(int index)
{
    mintTabPage = index < 0 ? 0 : index;
    if (mintTabPage == 1) {
        cmdTabChange->setText(QStringLiteral(" 『書類入力・印刷』に切替 ≫"));
    } else {
        cmdTabChange->setText(kTabChangeToDesign);
        // The designer's property window belongs to the design page.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->inherits("frmProperty"))
                window->close();
        }
    }
    applyState();
}

// A button or document whose window is not part of this program yet would do nothing: it is
// shown disabled until its part registers, and the pane looks again whenever it becomes active.
void frmMenu::offerRegisteredParts()
{
    const ShellServices &services = shellServices();
    cmdKihon->setEnabled(bool(services.showKihon));
    cmdKyokaInfo->setEnabled(bool(kyokaInfoHook()));
    cmdSyoku->setEnabled(IsDocumentWindowRegistered(11));
    cmdSprad->setEnabled(bool(services.mnuViewSpread_Click));
    for (const int i : {0, 3})
        cmdAction[i]->setEnabled(bool(services.mnuFilePreview_Click));
    for (const int i : {2, 4})
        cmdAction[i]->setEnabled(bool(services.mnuFilePrint_Click));
    cmdAction[1]->setEnabled(bool(services.ViewDesignWindow));
    cmdSheetAction[0]->setEnabled(bool(services.mnuInsertSheet_Click));
    for (int document = 0; document < ssTrv[0]->topLevelItemCount(); ++document) {
        QTreeWidgetItem *item = ssTrv[0]->topLevelItem(document);
        const Qt::ItemFlags flags = item->flags();
        item->setFlags(IsDocumentWindowRegistered(document) ? flags | Qt::ItemIsEnabled : flags & ~Qt::ItemIsEnabled);
    }
}

void frmMenu::applyState()
{
    offerRegisteredParts();
    if (m_main)
        ApplyCommandState(m_main->commandBar(), mintTabPage == 1 ? commands::StatePaneDesign : commands::StatePaneData);
}

void frmMenu::toggleHint()
{
    const QList<int> sizes = splMenu->sizes();
    if (sizes.size() != 2)
        return;
    const int total = sizes[0] + sizes[1];
    const int opened = sizes[1] <= m_hintMinimum ? panelayout::kHintOpenHeight : 0;
    const int hint = panelayout::fitHintHeight(total, opened, hintHeights());
    splMenu->setSizes({total - hint, hint});
    updateHintButton();
}

void frmMenu::updateHintButton()
{
    const QList<int> sizes = splMenu->sizes();
    const bool closed = sizes.size() == 2 && sizes[1] <= m_hintMinimum;
    rbnCloseHint->setText(closed ? QStringLiteral("▲") : QStringLiteral("×"));
    // A closed pane shows its title whole and no half line of text.
    lblMsg->setVisible(!closed);
}

void frmMenu::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A narrower pane wraps the hints into more lines.
    keepHintWhole();
    // The frame has placed the pane within it now.
    placeFrameEdge();
}

void frmMenu::treeDoubleClicked(int tree)
{
    if (!m_nodeHit)
        return;
    if (tree == 0) {
        QTreeWidgetItem *item = ssTrv[0]->currentItem();
        if (item && gtOptions.ShowDataDblClick == 1)
            ShowDocumentWindow(ssTrv[0]->indexOfTopLevelItem(item));
        return;
    }
    if (design::gobjDesignSheets().Count() == 0)
        return;
    if (gtOptions.DblClick != 0)
        runService(shellServices().mnuFilePreview_Click);
    else
        runService(shellServices().ViewDesignWindow);
}

void frmMenu::documentReleased(QTreeWidgetItem *item)
{
    if (item && gtOptions.ShowDataDblClick == 0)
        ShowDocumentWindow(ssTrv[0]->indexOfTopLevelItem(item));
}

void frmMenu::setHint(QObject *watched)
{
    const char *text = kHintDefault;
    auto is = [watched](const QObject *control) { return watched == control; };
    if (is(cmdTabChange))
        text = mintTabPage == 0 ? kHintToDesign : kHintToData;
    else if (is(cmdKihon))
        text = kHintKihon;
    else if (is(cmdSyoku))
        text = kHintSyoku;
    else if (is(cmdSprad))
        text = kHintSprad;
    else if (is(cmdAction[0]) || is(cmdAction[3]))
        text = kHintPreview;
    else if (is(cmdAction[1]))
        text = kHintDesign;
    else if (is(cmdAction[2]) || is(cmdAction[4]))
        text = kHintPrint;
    else if (is(cmdSheetAction[0]))
        text = kHintSheetAdd;
    else if (is(cmdSheetAction[1]))
        text = kHintSheetDelete;
    else if (is(cmdSheetAction[2]))
        text = kHintSheetUp;
    else if (is(cmdSheetAction[3]))
        text = kHintSheetDown;
    else if (is(chkShowSideData))
        text = kHintSideData;
    else if (is(chkShowSideSheet))
        text = kHintSideSheet;
    else if (is(chkDblClickSheet))
        text = kHintDblClick;
    else if (is(ssTrv[0]) || is(ssTrv[0]->viewport()))
        text = kHintDataTree;
    else if (is(ssTrv[1]) || is(ssTrv[1]->viewport()))
        text = kHintSheetTree;
    else if (is(splMenu->handle(1)))
        text = kHintSplitter;
    else if (is(cmdKyokaInfo))
        return;
    if (auto *widget = qobject_cast<QWidget *>(watched); widget && (!widget->isVisible() || !widget->isEnabled()))
        return;
    lblMsg->setText(QString::fromUtf8(text));
}

bool frmMenu::handleKey(QKeyEvent *key)
{
    if (m_labelEdit)
        return false;
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_Tab && modifiers == Qt::ControlModifier) {
        selectPage(mintTabPage == 1 ? 0 : 1);
        ssTrv[mintTabPage]->setFocus();
        return true;
    }
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        if (mintTabPage == 0) {
            if (QTreeWidgetItem *item = ssTrv[0]->currentItem())
                ShowDocumentWindow(ssTrv[0]->indexOfTopLevelItem(item));
        } else if (gtOptions.DblClick != 0) {
            runService(shellServices().mnuFilePreview_Click);
        } else if (design::gobjDesignSheets().Count() > 0) {
            runService(shellServices().ViewDesignWindow);
        }
        return true;
    }
    if (mintTabPage != 1)
        return false;
    if (key->key() == Qt::Key_Insert && modifiers == Qt::NoModifier) {
        runService(shellServices().mnuInsertSheet_Click);
        return true;
    }
    if (key->key() == Qt::Key_Delete && modifiers == Qt::NoModifier) {
        DeleteSheet();
        return true;
    }
    if (key->key() == Qt::Key_Up && modifiers == Qt::AltModifier) {
        MoveSheetUp();
        return true;
    }
    if (key->key() == Qt::Key_Down && modifiers == Qt::AltModifier) {
        MoveSheetDown();
        return true;
    }
    return false;
}

bool frmMenu::eventFilter(QObject *watched, QEvent *event)
{
    // Another window of the area: a drag of its title or frame, or the keys of its menu's Move
    // and Size, stop at the pane. Set right away, before anything is painted, the window never
    // shows over the pane, and the next step of the drag starts again from where the hand is.
    if (const auto place = m_guarded.find(watched); place != m_guarded.end()) {
        // While the window is being taken down it is a window of the area no longer.
        auto *sub = qobject_cast<QMdiSubWindow *>(watched);
        if (!sub)
            return QWidget::eventFilter(watched, event);
        const QRect before = *place;
        // A drag of the left edge moves the window at its new size first; the resize that
        // follows judges the two together.
        const bool moved = event->type() == QEvent::Move && sub->size() == before.size();
        if (moved || event->type() == QEvent::Resize) {
            keepOffPane(sub, before);
            m_guarded[watched] = sub->geometry();
        }
        return QWidget::eventFilter(watched, event);
    }
    // The area's viewport is told apart by its address alone: its events still come while the
    // main window is being taken down, when the area may no longer be asked anything.
    if (watched == frame() || (m_areaViewport && watched == m_areaViewport.data())) {
        const bool area = watched != frame();
        if (area && event->type() == QEvent::ChildPolished)
            guardWindow(static_cast<QChildEvent *>(event)->child());
        if (!area && event->type() == QEvent::MouseButtonPress)
            m_frameSizing = true;  // a resize until the release is the user's drag on the frame
        else if (!area && event->type() == QEvent::MouseButtonRelease)
            m_frameSizing = false;
        if (event->type() == QEvent::WindowStateChange) {
            QTimer::singleShot(0, this, [this] {  // after the area's own handling
                fitToArea(true);
                placeStrip();
                placeFrameEdge();
            });
        } else if (event->type() == QEvent::Resize || (event->type() == QEvent::Move && !area)) {
            if (!area && m_frameSizing && !m_fitting && event->type() == QEvent::Resize && !frame()->isMaximized())
                chooseWidth(frame()->width());
            fitToArea(area);
            if (!area)
                keepWindowsBeside();
            placeStrip();
        } else if (!area && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
            placeStrip();
        }
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::KeyPress:
        // An edit box of a sheet name gets its keys; the pane takes the others first.
        if (m_labelEdit && !qobject_cast<QTreeWidget *>(watched))
            break;
        if (qobject_cast<QTreeWidget *>(watched))
            m_labelEdit = false;
        if (handleKey(static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::Enter:
    case QEvent::MouseMove:
        setHint(watched);
        // Where a single click opens a document, the pointer says so over the nodes.
        if (event->type() == QEvent::MouseMove && watched == ssTrv[0]->viewport()) {
            const bool overNode =
                ssTrv[0]->itemAt(static_cast<QMouseEvent *>(event)->position().toPoint()) != nullptr;
            ssTrv[0]->viewport()->setCursor(gtOptions.ShowDataDblClick != 1 && overNode ? Qt::PointingHandCursor
                                                                                         : Qt::ArrowCursor);
        }
        break;
    case QEvent::MouseButtonRelease:
        for (int tree = 0; tree < 2; ++tree) {
            if (watched != ssTrv[tree]->viewport())
                continue;
            const auto *mouse = static_cast<QMouseEvent *>(event);
            QTreeWidgetItem *item = ssTrv[tree]->itemAt(mouse->position().toPoint());
            m_nodeHit = item != nullptr;
            if (item && tree == 0)
                QTimer::singleShot(0, this, [this, item] { documentReleased(item); });
            if (item && tree == 1)
                gstrCurrentSheet() = item->text(0);
        }
        break;
    case QEvent::MouseButtonDblClick:
        for (int tree = 0; tree < 2; ++tree) {
            if (watched == ssTrv[tree]->viewport())
                m_nodeHit = ssTrv[tree]->itemAt(static_cast<QMouseEvent *>(event)->position().toPoint()) != nullptr;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void frmMenu::saveLayout()
{
    QWidget *window = parentWidget() ? parentWidget() : this;
    // What is stored is what the next start can show beside the documents.
    panelayout::PaneSpan span{window->x(), window->width()};
    if (m_main)
        span = panelayout::fitPaneSpan(span.left, span.width, m_main->mdiArea()->viewport()->width(),
                                       window->minimumSizeHint().width());
    writeOthers("menuleft", QString::number(span.left * kTwipsPerPixel));
    writeOthers("menutop", QString::number(window->y() * kTwipsPerPixel));
    // Only a width the user chose: the width the pane had at the end may have been forced on
    // it by a small window, and would come back at every start.
    if (m_widthChosen)
        writeOthers("menuwidth", QString::number(m_chosenWidth * kTwipsPerPixel));
    writeOthers("menuheight", QString::number(window->height() * kTwipsPerPixel));
    const QList<int> sizes = splMenu->sizes();
    if (!sizes.isEmpty())
        writeOthers("menumainheight", QString::number(sizes[0] * kTwipsPerPixel));
}

bool frmMenu::closePane()
{
    QWidget *window = parentWidget() ? parentWidget() : this;
    return window->close();
}

void frmMenu::closeEvent(QCloseEvent *event)
{
    CloseWindowsAndConfirmSave(true, AskBoth);
    if (appState().gbDataChanged || shellState().gbStyleChanged) {
        event->ignore();
        return;
    }
    if (m_main)
        ApplyCommandState(m_main->commandBar(), commands::StateMain);
    saveLayout();
    shellState().gbMenuPaneShown = false;
    if (m_main)
        m_main->setWindowTitle(gstrTitle);
    event->accept();
}

void SyncDataList(qint32 document)
{
    if (frmMenu *pane = frmMenu::instance())
        pane->SyncDataList(document);
}

void SyncList(const QString &sheetName)
{
    if (frmMenu *pane = frmMenu::instance())
        pane->SyncList(sheetName);
}

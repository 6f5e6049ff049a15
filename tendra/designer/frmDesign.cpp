/*
 * Runs one designer window: it draws a sheet's page, turns mouse and key input into edits of the
 * page model and keeps the host's command bar in step. Three units meet here: widget pixels,
 * display twips (sheet twips times m_zoom) and sheet twips, in which the model is stored. A press
 * picks a mode, moves change just the outline, and the release writes the model and calls
 * designChanged, which compares snapshots to take one undo level. Handles name items by kind and
 * index, so they are rebuilt after a page change or deletion.
 */
#include "frmDesign.h"
#include "backpicture.h"
#include "frmEasySpr.h"
#include "frmPictureProperty.h"
#include "frmRotate.h"
#include "tabletool.h"
#include "designcanvas.h"
#include "designerhost.h"
#include "designerstate.h"
#include "mdlChangeRect.h"
#include "mdlDesign.h"
#include "frmMoveBar.h"
#include "mdlSelectControl.h"
#include "rulerstrip.h"

#include <MdlRegistory.h>
#include <apptitle.h>
#include <conversion.h>
#include <format.h>
#include <variant.h>
#include <msgbox.h>
#include <painterstateguard.h>
#include <picture.h>
#include <printsheet.h>
#include <resstrings.h>
#include <scanner.h>
#include <stylefile.h>
#include <windowhelpers.h>

#include <QAction>
#include <QBuffer>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QScreen>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include <cmath>

using designer::ItemRef;
using designer::TwipRect;
using designer::designerState;

namespace {

// Clearance from the sheet's edges, in twips. Drawing tools, resizing and moves stop 90 short of
// the edge; the plain selection band does not use it.
constexpr double kMargin = 90;
// Ruler thickness in twips. At 15 twips per pixel the strips are 27 pixels thick (400 / 15 = 26.7,
// rounded).
constexpr double kRulerTwips = 400;

// Holds the windows from constructor to destructor. A closed window stays in the list until it is
// destroyed, so the loops in this source test m_unloaded. The list sits inside the function so
// that it exists when the first window registers.
QList<frmDesign *> &registry()
{
    static QList<frmDesign *> windows;
    return windows;
}

// The sheet whose items the undo snapshot holds; Undo is offered only in its windows.
QString &undoSheet()
{
    // An empty name means there is nothing to undo. takeUndoLevel fills it and fncUndo clears it.
    static QString name;
    return name;
}

// Shows the wait cursor for as long as a scope lasts, early returns included. Qt keeps override
// cursors on a stack, so guards may be nested as long as each set has one restore; a copied guard
// would restore twice, hence no copying.
class WaitPointer final
{
public:
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
    WaitPointer(const WaitPointer &) = delete;
    WaitPointer &operator=(const WaitPointer &) = delete;
};

qint32 whole(double value)
{
    return design::wholeTwips(value);
}

// 567 twips make a centimetre: 1701 gives "3.000" and 850 gives "1.499".
QString centimetres(double twips)
{
    return vb::Format(vb::Variant(twips / 567.0), "0.000");
}

QString fontSizeText(float size)
{
    return QString::number(double(size), 'g', 7);
}

// Gates the font tools: for these kinds showFontTools passes the reference item's font on to the
// command bar.
bool isTextKind(int kind)
{
    return kind == design::KindLabel || kind == design::KindData || kind == design::KindWaku
           || kind == design::KindCheck;
}

// Stays null when the item's class has no Font member or the visitor does not run, so callers test
// the result. The pointer leads into the page and must not be kept across changes to its item
// lists.
const design::CFont *fontOf(const design::CDesignPage &page, const ItemRef &ref)
{
    const design::CFont *font = nullptr;
    designer::visitItem(page, ref, [&](const auto &item) {
        if constexpr (requires { item.Font; })
            font = &item.Font;
    });
    return font;
}

// Grip numbers as TrackBoxGrip reads them: 0 top left, 1 left, 2 bottom left, 3 top, 4 bottom, 5
// top right, 6 right, 7 bottom right. Opposite corners share a diagonal cursor. Line ends get a
// cross because they can go in any direction.
Qt::CursorShape gripCursor(int kind, int grip)
{
    if (kind == design::KindLine)
        return Qt::CrossCursor;
    switch (grip) {
    case 0:
    case 7: return Qt::SizeFDiagCursor;
    case 2:
    case 5: return Qt::SizeBDiagCursor;
    case 1:
    case 6: return Qt::SizeHorCursor;
    default: return Qt::SizeVerCursor;
    }
}

} // namespace

// Builds the window for the sheet that gstrCurrentSheet names. The order matters: widgets and
// toolbar must exist before SetSize and ShowPageStatus touch them, and the zoom is read before
// SetSize uses it. The snapshot near the end is the state that the first edit is compared with.
frmDesign::frmDesign(QWidget *parent) : QWidget(parent)
{
    registry().append(this);
    WaitPointer wait;
    DesignerHost &host = designerHost();
    designerState().gbytSelectedKind = 0;
    ResetSelectionRegion();

    // The name is copied because gstrCurrentSheet changes with the active window. sheet() looks
    // the sheet up by this copy, and without a match the title falls back to the name itself.
    m_sheetName = gstrCurrentSheet();
    setProperty("Tag", m_sheetName);
    const design::CDesignSheet *shown = sheet();
    setWindowTitle(QStringLiteral("デザイン - ") + (shown ? shown->Name : m_sheetName));
    host.addWindowListEntry(windowTitle());

    const double tpp = twipsPerPixel();
    const int ruler = int(std::lround(kRulerTwips / tpp));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tlb = new QToolBar(this);
    m_tlb->setObjectName(QStringLiteral("tlb"));
    layout->addWidget(m_tlb);
    auto *grid = new QGridLayout;
    grid->setSpacing(0);
    auto *corner = new QPushButton(this);
    corner->setEnabled(false);
    corner->setFixedSize(ruler, ruler);
    m_cmdCorner = corner;
    m_picScaleH = new RulerStrip(Qt::Horizontal, this);
    m_picScaleH->setFixedHeight(ruler);
    m_picScaleV = new RulerStrip(Qt::Vertical, this);
    m_picScaleV->setFixedWidth(ruler);
    m_vpBack = new QScrollArea(this);
    m_vpBack->setObjectName(QStringLiteral("vpBack"));
    m_vpBack->setFrameShape(QFrame::NoFrame);
    m_vpBack->setBackgroundRole(QPalette::Dark);
    // The canvas sits in a larger plain widget, so the view can scroll past the sheet's edge.
    // SetSize sizes both.
    m_scrollContent = new QWidget;
    m_picEdit = new DesignCanvas(this, m_scrollContent);
    m_picEdit->move(0, 0);
    // The canvas has no key handler of its own; its key presses reach keyPressed through
    // eventFilter.
    m_picEdit->installEventFilter(this);
    m_vpBack->setWidget(m_scrollContent);
    grid->addWidget(m_cmdCorner, 0, 0);
    grid->addWidget(m_picScaleH, 0, 1);
    grid->addWidget(m_picScaleV, 1, 0);
    grid->addWidget(m_vpBack, 1, 1);
    layout->addLayout(grid, 1);
    m_stsBar = new QStatusBar(this);
    m_stsBar->setSizeGripEnabled(false);
    m_statusPanel = new QLabel(m_stsBar);
    m_stsBar->addWidget(m_statusPanel, 1);
    layout->addWidget(m_stsBar);
    // The scroll bars count pixels, and the rulers take that value as their offset, so the scales
    // move along with the canvas.
    connect(m_vpBack->horizontalScrollBar(), &QScrollBar::valueChanged, m_picScaleH, &RulerStrip::setOffset);
    connect(m_vpBack->verticalScrollBar(), &QScrollBar::valueChanged, m_picScaleV, &RulerStrip::setOffset);

    // As a child of the canvas the editor scrolls along with the label it covers, and
    // BeginLabelEdit can place it in canvas pixels.
    m_txtLabelEdit = new QPlainTextEdit(m_picEdit);
    m_txtLabelEdit->setObjectName(QStringLiteral("txtLabelEdit"));
    m_txtLabelEdit->hide();
    m_txtLabelEdit->setFrameShape(QFrame::Box);
    m_txtLabelEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_txtLabelEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_txtLabelEdit->installEventFilter(this);
    connect(m_txtLabelEdit, &QPlainTextEdit::textChanged, this, &frmDesign::labelTextChanged);

    m_timer1 = new QTimer(this);
    m_timer1->setInterval(100);
    // Each tick moves the view by the step that autoscrollStep worked out last, so scrolling goes
    // on while the pointer rests outside the view. A step of 200 twips is 13 pixels at 15 twips
    // per pixel.
    connect(m_timer1, &QTimer::timeout, this, [this] {
        const double tpp = twipsPerPixel();
        QScrollBar *h = m_vpBack->horizontalScrollBar();
        QScrollBar *v = m_vpBack->verticalScrollBar();
        h->setValue(h->value() + int(std::lround(m_scrollStepX / tpp)));
        v->setValue(v->value() + int(std::lround(m_scrollStepY / tpp)));
    });

    BuildToolbar();

    host.setCommandBarRedraw(false);
    // The last character of the zoom text is cut off before the number is read: "150%" gives 150
    // and a zoom of 1.5. An empty text or one without a number gives 0, and the zoom falls back to
    // 1.
    const QString zoomText = host.toolText(QStringLiteral("IDM_MNUFMTZOOM"));
    const double percent = vb::Val(zoomText.left(zoomText.size() - 1));
    m_zoom = percent > 0 ? float(percent / 100) : 1.0f;
    host.setToolState(QStringLiteral("IDM_MNUFMTVIEWPIC"), 1);
    host.setToolState(QStringLiteral("IDM_MNUFMTLABEL"), 0);
    // The tool's state is set first because applyLockTool derives the lock from it.
    host.setToolState(QStringLiteral("IDM_MNUFMTROCK"), 1);
    host.applyLockTool();
    host.setToolState(QStringLiteral("IDM_MNUINSCTRL0"), 1);
    designerState().gintToolKind = 0;
    host.setCommandBarRedraw(true);

    SetSize();
    BuildHandles();
    m_undoBase = designSnapshot();
    // A sheet of ShType 1 knows its own page count. Other sheets start as one page here, until
    // SheetMnuSts asks the host how many they print.
    if (shown)
        ShowPageStatus(m_page, shown->ShType == 1 ? shown->MaxPage : 1);
    resize(900, 700);
}

// After a normal close onFormUnload has already run and returns at once. The call here covers a
// window destroyed without being closed.
frmDesign::~frmDesign()
{
    onFormUnload();
    registry().removeAll(this);
}

QList<frmDesign *> frmDesign::openWindows()
{
    return registry();
}

QString frmDesign::Tag() const
{
    return m_sheetName;
}

QWidget *frmDesign::canvas() const
{
    return m_picEdit;
}

// 1440 twips make an inch: 96 dpi gives 15 twips per pixel and 144 dpi gives 10. The fallback of
// 15 keeps the many divisions by this value away from zero.
double frmDesign::twipsPerPixel() const
{
    const int dpi = logicalDpiX();
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

// Display twips already include the zoom, so just the pixel size is divided out: 1500 becomes 100
// at 15 twips per pixel.
QPointF frmDesign::pixelsFromDisplay(double x, double y) const
{
    const double tpp = twipsPerPixel();
    return {x / tpp, y / tpp};
}

// Looked up by name at each call instead of being stored, so the window holds no pointer that
// could outlive the sheet. Callers must test for null.
design::CDesignSheet *frmDesign::sheet() const
{
    return designer::findSheet(m_sheetName);
}

// A sheet of ShType 0 has one design, kept on page 1, while m_page then counts the pages it
// prints. shownPage uses this number; the status text and PrintSheetPage use m_page.
int frmDesign::pageOfSheet() const
{
    const design::CDesignSheet *s = sheet();
    return s && s->ShType == 0 ? 1 : m_page;
}

design::CDesignPage *frmDesign::shownPage() const
{
    design::CDesignSheet *s = sheet();
    return s ? s->DPages.Item(pageOfSheet()) : nullptr;
}

int frmDesign::CurrentPage() const
{
    return pageOfSheet();
}

// Hides QWidget::repaint and merely schedules a paint of the canvas. Several calls during one
// event therefore cost a single paint.
void frmDesign::repaint()
{
    m_picEdit->update();
}

// ---- View, pages and command states ----

void frmDesign::ViewZoom(float percent)
{
    WaitPointer wait;
    // A percentage of 0 or less keeps the present zoom, and the sizes and grips are still worked
    // out again. 150 gives a factor of 1.5.
    if (percent > 0)
        m_zoom = percent / 100;
    SetSize();
    SetGrabPos();
    repaint();
}

// Turns the sheet size into display twips and then pixels, and hands the scale to the rulers. A
// sheet 11906 twips wide at zoom 0.5 is 5953 display twips, or 397 pixels at 15 twips per pixel.
// Drags and moves are limited by m_drawWidth and m_drawHeight, so this must run after a change of
// zoom or sheet size.
void frmDesign::SetSize()
{
    const design::CDesignSheet *s = sheet();
    if (!s)
        return;
    m_drawHeight = float(s->SIZE.cy * double(m_zoom));
    m_drawWidth = float(s->SIZE.cx * double(m_zoom));
    const double tpp = twipsPerPixel();
    const QSize canvasSize(int(std::lround(m_drawWidth / tpp)), int(std::lround(m_drawHeight / tpp)));
    // Resizing just on a difference spares needless layout and painting.
    if (m_picEdit->size() != canvasSize)
        m_picEdit->resize(canvasSize);
    // The view scrolls 500 twips beyond the canvas.
    const int extra = int(std::lround(500 / tpp));
    const QSize contentSize = canvasSize + QSize(extra, extra);
    if (m_scrollContent->size() != contentSize)
        m_scrollContent->resize(contentSize);
    m_picScaleH->setScale(m_zoom, tpp);
    m_picScaleV->setScale(m_zoom, tpp);
    QScrollBar *h = m_vpBack->horizontalScrollBar();
    QScrollBar *v = m_vpBack->verticalScrollBar();
    // A line step is a twentieth of the content and a page step a fifth, but at least 1: content
    // 430 pixels wide gives 21 and 86.
    h->setSingleStep(std::max(1, contentSize.width() / 20));
    h->setPageStep(std::max(1, contentSize.width() / 5));
    v->setSingleStep(std::max(1, contentSize.height() / 20));
    v->setPageStep(std::max(1, contentSize.height() / 5));
}

// Writes the page numbers to the status panel and sets the toolbar's page buttons and the host's
// page tools alike. Page 1 of 3 enables next and last, page 2 of 3 enables all four, and page 3 of
// 3 enables first and previous.
void frmDesign::ShowPageStatus(int page, int maxPage)
{
    m_statusPanel->setText(QString::number(page) + QStringLiteral("ページ/") + QString::number(maxPage)
                           + QStringLiteral("ページ"));
    DesignerHost &host = designerHost();
    // The tools are switched off first, so the branch for page 1 need name only those that come
    // back on.
    for (const char *id : {"IDM_MNUEDITPAGEDEL", "IDM_MNUVIEWTOP", "IDM_MNUVIEWBACK", "IDM_MNUVIEWNEXT", "IDM_MNUVIEWLAST"})
        host.setToolEnabled(QString::fromLatin1(id), false);
    const design::CDesignSheet *s = sheet();
    // Pages can be deleted just where they belong to the sheet, which is ShType 1. For other
    // sheets the count comes from the data to be printed.
    const bool multi = s && s->ShType == 1;
    if (page <= 1) {
        m_pageButtons[0]->setEnabled(false);
        m_pageButtons[1]->setEnabled(false);
        const bool more = maxPage >= 2;
        m_pageButtons[2]->setEnabled(more);
        m_pageButtons[3]->setEnabled(more);
        if (more) {
            host.setToolEnabled(QStringLiteral("IDM_MNUVIEWNEXT"), true);
            host.setToolEnabled(QStringLiteral("IDM_MNUVIEWLAST"), true);
            if (multi)
                host.setToolEnabled(QStringLiteral("IDM_MNUEDITPAGEDEL"), true);
        }
    } else {
        host.setToolEnabled(QStringLiteral("IDM_MNUVIEWTOP"), true);
        host.setToolEnabled(QStringLiteral("IDM_MNUVIEWBACK"), true);
        m_pageButtons[0]->setEnabled(true);
        m_pageButtons[1]->setEnabled(true);
        if (multi)
            host.setToolEnabled(QStringLiteral("IDM_MNUEDITPAGEDEL"), true);
        const bool more = page < maxPage;
        host.setToolEnabled(QStringLiteral("IDM_MNUVIEWNEXT"), more);
        host.setToolEnabled(QStringLiteral("IDM_MNUVIEWLAST"), more);
        m_pageButtons[2]->setEnabled(more);
        m_pageButtons[3]->setEnabled(more);
    }
}

// Works out the page count again and pulls m_page back when fewer pages are left: page 5 of a
// sheet now 3 pages long becomes page 3. ShType 1 uses the sheet's MaxPage; for other sheets the
// host is asked, and an answer below 1 counts as 1.
void frmDesign::SheetMnuSts()
{
    const design::CDesignSheet *s = sheet();
    if (!s)
        return;
    DesignerHost &host = designerHost();
    m_maxPage = s->MaxPage;
    const bool multi = s->ShType == 1;
    for (const char *id : {"IDM_MNUINSPAGE", "IDM_MNUINSADDPAGE", "IDM_MNUEDITPAGEDEL"})
        host.setToolEnabled(QString::fromLatin1(id), multi);
    if (!multi)
        m_maxPage = std::max<qint32>(1, host.sheetPageCount(*s));
    if (m_page > m_maxPage)
        m_page = m_maxPage;
    ShowPageStatus(m_page, m_maxPage);
}

// Goes to the first (0), previous (1), next (2) or last (3) page, the order of the toolbar
// buttons. The ends hold, so next on the last page stays there. Selection, handles and reference
// item belong to the page being left, so they are dropped before the new page's handles are built.
void frmDesign::ChangePage(int which)
{
    const design::CDesignSheet *s = sheet();
    if (!s)
        return;
    m_maxPage = s->ShType == 1 ? s->MaxPage : std::max<qint32>(1, designerHost().sheetPageCount(*s));
    int page = m_page;
    switch (which) {
    case 0: page = 1; break;
    case 1: page = std::max(1, m_page - 1); break;
    case 2: page = std::min(m_maxPage, m_page + 1); break;
    case 3: page = m_maxPage; break;
    default: break;
    }
    // This has to run while m_page still names the old page; later it would clear the selection of
    // the new one.
    mdlSelectControl::ClearPageSelection(m_sheetName, m_page);
    designerHost().closePropertyWindow();
    ClearHandles();
    m_currentHandle.reset();
    m_page = page;
    BuildHandles();
    designerState().gbytSelectedKind = 0;
    // The reference holds an index into the old page's lists. If it were kept, it could name a
    // different item on the new page.
    designerState().gobjSelectedItem = {};
    SetTlbXYWidthHeight();
    ShowPageStatus(m_page, m_maxPage);
    designerHost().setMainStatusText(QString::number(m_page) + QLatin1Char('/') + QString::number(m_maxPage)
                                     + QStringLiteral("ページ"));
    UpdateDesignCommands();
    repaint();
}

namespace {
QString singlePageMessage()
{
    return QStringLiteral("ページﾞデザインが「1ページ」に設定されているため追加できません。\r"
                          "ページを追加する場合は、シートプロパティのページデザインを「複数ページ」にしてください。");
}
} // namespace

void frmDesign::InsertPage()
{
    design::CDesignSheet *s = sheet();
    if (!s)
        return;
    if (s->ShType != 1) {
        msgbox::MsgBox(singlePageMessage(), msgbox::vbCritical, gstrTitle, this);
        return;
    }
    // MaxPage is kept by hand beside DPages, so it goes up only after the page has really been
    // added.
    if (!s->DPages.Add(m_page))
        return;
    s->MaxPage += 1;
    m_maxPage = s->MaxPage;
    m_page += 1;
    ShowPageStatus(m_page, s->MaxPage);
    designerHost().setMainStatusText(QString::number(m_page) + QLatin1Char('/') + QString::number(s->MaxPage)
                                     + QStringLiteral("ページ"));
    designChanged();
    UpdateDesignCommands();
}

// Adds a page without leaving the current one, so selection and handles stay valid and just the
// count and the page tools are refreshed.
void frmDesign::AddPage()
{
    design::CDesignSheet *s = sheet();
    if (!s)
        return;
    if (s->ShType != 1) {
        msgbox::MsgBox(singlePageMessage(), msgbox::vbCritical, gstrTitle, this);
        return;
    }
    if (!s->DPages.Add(0))
        return;
    s->MaxPage += 1;
    m_maxPage = s->MaxPage;
    ShowPageStatus(m_page, s->MaxPage);
    designChanged();
    UpdateDesignCommands();
}

// Asks first, and refuses when one page is left, so a sheet keeps at least one page. The property
// window closes before the removal because it may show an item of the page that goes.
void frmDesign::DeletePage()
{
    design::CDesignSheet *s = sheet();
    if (!s)
        return;
    if (s->MaxPage <= 1) {
        msgbox::MsgBox(QStringLiteral("これ以上削除できません"), msgbox::vbExclamation, gstrTitle, this);
        return;
    }
    if (msgbox::MsgBox(QStringLiteral("現在のﾍﾟｰｼﾞを削除します。よろしいですか？"),
                       msgbox::vbOKCancel + msgbox::vbExclamation, gstrTitle, this)
        != msgbox::vbOK)
        return;
    designerHost().closePropertyWindow();
    WaitPointer wait;
    s->DPages.Remove(m_page);
    s->MaxPage -= 1;
    m_maxPage = s->MaxPage;
    // The page number stays as it is unless the last page was removed: deleting page 3 of 3 shows
    // page 2.
    if (m_page > s->MaxPage)
        m_page = s->MaxPage;
    // The handles refer to items of the removed page, so the list is emptied and filled again from
    // the page now shown.
    ClearHandles();
    m_currentHandle.reset();
    BuildHandles();
    designerState().gbytSelectedKind = 0;
    designerState().gobjSelectedItem = {};
    SetTlbXYWidthHeight();
    ShowPageStatus(m_page, s->MaxPage);
    UpdateDesignCommands();
    designChanged();
    repaint();
}

// Recounts the selected items and sets the edit, paste, page and undo tools to match. One selected
// item switches on cut, copy, delete and ordering; alignment and equal size need two. It has to
// run after a change of selection, clipboard or page, as the tools do not follow by themselves.
void frmDesign::UpdateDesignCommands()
{
    DesignerHost &host = designerHost();
    const design::CDesignPage *page = shownPage();
    const int items = page ? int(designer::handleOrder(*page).size()) : 0;
    host.setToolEnabled(QStringLiteral("IDM_MNUEDITALL"), items > 0);
    m_selCount = 0;
    if (page)
        for (const auto &handle : m_handles)
            if (designer::isSelected(*page, handle->source()))
                ++m_selCount;
    static const char *const selectionTools[] = {"IDM_MNUORDERFRONT", "IDM_MNUORDERBACK", "IDM_MNUEDITCUT",
                                                 "IDM_MNUEDITCOPY", "IDM_MNUEDITDEL", "IDM_MNUEDITFUKUSHA",
                                                 "IDM_MNUPOPCUT", "IDM_MNUPOPCOPY", "IDM_MNUPOPDEL"};
    static const char *const groupTools[] = {"IDM_MNUALIGNL", "IDM_MNUALIGNR", "IDM_MNUALIGNT",
                                             "IDM_MNUALIGNB", "IDM_MNUHEIGHT", "IDM_MNUWIDTH"};
    if (m_selCount < 1) {
        for (const char *id : groupTools)
            host.setToolEnabled(QString::fromLatin1(id), false);
        for (const char *id : selectionTools)
            host.setToolEnabled(QString::fromLatin1(id), false);
        // With nothing selected, paste depends on the clipboard alone, which the designer windows
        // share. Items copied in one window can therefore be pasted in another.
        const bool paste = !designerState().gcolClipboard.isEmpty();
        host.setToolEnabled(QStringLiteral("IDM_MNUEDITPASTE"), paste);
        host.setToolEnabled(QStringLiteral("IDM_MNUPOPPASTE"), paste);
    } else {
        for (const char *id : selectionTools)
            host.setToolEnabled(QString::fromLatin1(id), true);
        if (m_selCount > 1)
            for (const char *id : groupTools)
                host.setToolEnabled(QString::fromLatin1(id), true);
    }
    const design::CDesignSheet *s = sheet();
    const bool multi = s && s->ShType == 1;
    host.setToolEnabled(QStringLiteral("IDM_MNUINSPAGE"), multi);
    host.setToolEnabled(QStringLiteral("IDM_MNUINSADDPAGE"), multi);
    host.setToolEnabled(QStringLiteral("IDM_MNUEDITPAGEDEL"), multi && m_maxPage > 1);
    // Undo is tied to a sheet by name, because the single undo level may belong to the sheet of
    // another window.
    host.setToolEnabled(QStringLiteral("IDM_MNUEDITUNDO"),
                        !undoSheet().isEmpty() && undoSheet().compare(m_sheetName, Qt::CaseInsensitive) == 0);
}

// Fills the toolbar and keeps the actions that other methods use later. ShowPageStatus,
// setLabelEdit and DrawBackPicture read these pointers without a test, so this has to run before
// any of them.
void frmDesign::BuildToolbar()
{
    m_tlb->clear();
    QStyle *style = m_tlb->style();
    QAction *close = m_tlb->addAction(style->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("閉じる"));
    close->setObjectName(QStringLiteral("close"));
    // Inside an MDI area the subwindow frame is closed, and the designer goes with it. On its own
    // the window closes itself.
    connect(close, &QAction::triggered, this, [this] {
        if (parentWidget() && parentWidget()->inherits("QMdiSubWindow"))
            parentWidget()->close();
        else
            this->close();
    });
    m_tlb->addSeparator();
    m_labelEditButton = m_tlb->addAction(QStringLiteral("ラベル直接編集"));
    m_labelEditButton->setObjectName(QStringLiteral("labeledit"));
    m_labelEditButton->setCheckable(true);
    // triggered is not emitted by setChecked, so this handler serves the user's click and reports
    // it to the host. Switching the mode off also hides an editor that is still open.
    connect(m_labelEditButton, &QAction::triggered, this, [this](bool on) {
        mbLabelEdit = on;
        if (!on)
            m_txtLabelEdit->hide();
        designerHost().setToolState(QStringLiteral("IDM_MNUFMTLABEL"), on ? 1 : 0);
    });
    m_picViewButton = m_tlb->addAction(QStringLiteral("図の表示切り替え"));
    m_picViewButton->setObjectName(QStringLiteral("picview"));
    m_picViewButton->setCheckable(true);
    m_picViewButton->setChecked(true);
    connect(m_picViewButton, &QAction::triggered, this, [this](bool on) {
        repaint();
        designerHost().setToolState(QStringLiteral("IDM_MNUFMTVIEWPIC"), on ? 1 : 0);
    });
    m_tlb->addSeparator();
    const QStyle::StandardPixmap icons[] = {QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward,
                                            QStyle::SP_MediaSeekForward, QStyle::SP_MediaSkipForward};
    const char *tips[] = {"先頭ページを表示します", "前のページを表示します", "次のページを表示します",
                          "最終ページを表示します"};
    // The loop index is the argument of ChangePage, so icons and tips must stay in the order
    // first, previous, next, last.
    for (int i = 0; i < 4; ++i) {
        m_pageButtons[i] = m_tlb->addAction(style->standardIcon(icons[i]), QString::fromUtf8(tips[i]));
        m_pageButtons[i]->setObjectName(QStringLiteral("page%1").arg(i));
        connect(m_pageButtons[i], &QAction::triggered, this, [this, i] { ChangePage(i); });
    }
    for (QAction *action : m_tlb->actions())
        action->setToolTip(action->text());
}

// setChecked does not emit triggered, so the host is not told again of a change it may have
// started itself. DrawBackPicture reads the button as the on/off state, which is why a repaint is
// enough.
void frmDesign::setPictureView(bool on)
{
    m_picViewButton->setChecked(on);
    repaint();
}

// The button's handler does not run on setChecked, so the flag and the open editor are dealt with
// here.
void frmDesign::setLabelEdit(bool on)
{
    m_labelEditButton->setChecked(on);
    mbLabelEdit = on;
    if (!on)
        m_txtLabelEdit->hide();
}

// Makes this the window that the shared state refers to and brings the command bar in line with
// it. It can run again while the window is already active, so the steps that would drop the
// reference item are limited to a real change of window.
void frmDesign::Form_Activate()
{
    DesignerHost &host = designerHost();
    designer::DesignerState &state = designerState();
    host.applyCommandState(16);
    // Taken before gobjDesignForm is overwritten, since two blocks below depend on whether the
    // window has changed.
    const bool already = state.gobjDesignForm == this;
    if (!already) {
        state.gobjDesignForm = this;
        gstrCurrentSheet() = m_sheetName;
        state.gbytSelectedKind = 0;
        host.syncSheetList(m_sheetName);
    }
    // The command state enables every designer command: bring them back in step with this
    // window's page and selection at every activation.
    SheetMnuSts();
    // What changed the sheet while this window was in the background (the pane's sheet
    // commands) is not the next edit's to take back.
    if (!m_txtLabelEdit->isVisible())
        m_undoBase = designSnapshot();
    // The shared reference item may come from another window's page, so it is taken afresh from
    // the first selected item here. With nothing selected the kind stays 0, which switches the
    // coordinate tools off.
    if (!already) {
        m_currentHandle = FirstSelectedHandle();
        if (m_currentHandle) {
            state.gobjSelectedItem = m_currentHandle->source();
            mdlDesign::SetSelectedKind();
        }
    }
    if (!state.gcolClipboard.isEmpty())
        host.setToolEnabled(QStringLiteral("IDM_MNUEDITPASTE"), true);
    refreshPropertySheet();
    UpdateDesignCommands();
    SetTlbXYWidthHeight();
}

void frmDesign::Form_Deactivate()
{
    designerHost().setMainStatusText(QString());
}

// As a top-level window the designer answers its own activation events. Qt sends these to the
// child widgets of a window too, so without the isWindow tests a framed designer would also react
// when the outer window is activated; framed, it relies on the filter on its parent.
bool frmDesign::event(QEvent *event)
{
    switch (event->type()) {
    // A new parent gets the event filter. eventFilter compares with the present parent, so events
    // from a former one are ignored.
    case QEvent::ParentChange:
        if (parentWidget())
            parentWidget()->installEventFilter(this);
        break;
    case QEvent::WindowActivate:
        if (isWindow())
            Form_Activate();
        break;
    case QEvent::WindowDeactivate:
        if (isWindow())
            Form_Deactivate();
        break;
    default: break;
    }
    return QWidget::event(event);
}

// Unloads at once instead of waiting for the destructor, so the window list entry, the property
// window and the selection are gone even if the object lives on after the close.
void frmDesign::closeEvent(QCloseEvent *event)
{
    m_unloading = true;
    onFormUnload();
    event->accept();
}

// Does its work once, from closeEvent or the destructor, whichever comes first. The selection must
// be cleared because the Selected flags are stored in the sheet's items and would outlast the
// window.
void frmDesign::onFormUnload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_unloading = true;
    m_timer1->stop();
    mdlSelectControl::ClearPageSelection(m_sheetName, m_page);
    DesignerHost &host = designerHost();
    host.closePropertyWindow();
    frmMoveBar::closeInstance();
    ClearHandles();
    m_currentHandle.reset();
    // The entry is taken out by title, the same text the constructor added, so the window title
    // must not change in between.
    host.removeWindowListEntry(windowTitle());
    designer::DesignerState &state = designerState();
    if (state.gobjDesignForm == this)
        state.gobjDesignForm = nullptr;
    bool other = false;
    // A closed window may still be registered, so just those not yet unloaded count. The status
    // text is cleared when no other one is left.
    for (const frmDesign *window : registry())
        other = other || (window != this && !window->m_unloaded);
    if (!other)
        host.setMainStatusText(QString());
}

// ---- Painting ----

void frmDesign::paintCanvas(QPainter &painter)
{
    // The whole canvas is filled because the widget is marked opaque and Qt does not erase it. The
    // layers then go on from the back: background picture, page items, grips, drag outline.
    painter.fillRect(m_picEdit->rect(), QColor(0xFE, 0xFE, 0xFF));
    design::CDesignPage *page = shownPage();
    if (!page)
        return;
    // The grips are placed from the model right before they are drawn, so they match a page or
    // zoom that has just changed.
    SetGrabPos();
    DrawBackPicture(painter);
    print::PrintTarget target;
    target.scaleWidth = m_drawWidth;
    target.scaleHeight = m_drawHeight;
    // m_page goes in as it stands. For a sheet of ShType 0 that can be a later printed page of its
    // one design, while the grips still come from page 1.
    print::PrintSheetPage(painter, target, m_sheetName, m_page, -1, m_zoom);

    const double tpp = twipsPerPixel();
    const bool locked = designerHost().lockControls();
    m_selCount = 0;
    for (const auto &handle : m_handles) {
        if (!designer::isSelected(*page, handle->source()))
            continue;
        handle->DrawGrab(painter, *page, locked, tpp);
        ++m_selCount;
    }

    // The drag outlines lie over the page; the model changes only on release.
    PainterStateGuard state(painter);
    QPen pen(QColor(0x80, 0x80, 0x80));
    painter.setBrush(Qt::NoBrush);
    if (m_shSelect.visible) {
        pen.setStyle(m_shSelect.dotted ? Qt::DotLine : Qt::SolidLine);
        painter.setPen(pen);
        // Outlines are kept in display twips and become pixels just here, so the mouse handlers
        // need not think about the screen's resolution when they fill them.
        const QRectF r(m_shSelect.rect.left() / tpp, m_shSelect.rect.top() / tpp, m_shSelect.rect.width() / tpp,
                       m_shSelect.rect.height() / tpp);
        if (m_shSelect.circle)
            painter.drawEllipse(r);
        else
            painter.drawRect(r);
    }
    // This is not an alternative to the block above: while a circle is drawn both are visible, the
    // ellipse and the line from its centre to the pointer.
    if (m_linVisible) {
        pen.setStyle(Qt::SolidLine);
        painter.setPen(pen);
        painter.drawLine(QLineF(m_linSelect.p1() / tpp, m_linSelect.p2() / tpp));
    }
}

// ---- Handles and selection ----

void frmDesign::SetGrabPos()
{
    const design::CDesignPage *page = shownPage();
    if (!page)
        return;
    // Unselected items are passed over, since paintCanvas draws grips for selected items alone.
    for (const auto &handle : m_handles)
        if (designer::isSelected(*page, handle->source()))
            handle->SetGrabPos(*page, m_zoom);
}

// Appends a handle for each entry of handleOrder. It does not empty the list first, so
// ClearHandles has to run before it, or items would end up with two handles.
void frmDesign::BuildHandles()
{
    const design::CDesignPage *page = shownPage();
    if (!page)
        return;
    for (const ItemRef &ref : designer::handleOrder(*page))
        m_handles.Add(nullptr, 0, ref, *page, m_zoom);
}

// Adds the handle of an item just made. front decides the end of the list it goes to, and with
// that whether HitItem meets it before or after the older ones. Without a shown page the result is
// null.
std::shared_ptr<CHandle> frmDesign::AddHandle(const ItemRef &item, bool front)
{
    const design::CDesignPage *page = shownPage();
    if (!page)
        return nullptr;
    return m_handles.Add(nullptr, front ? 1 : 0, item, *page, m_zoom);
}

void frmDesign::ClearHandles()
{
    m_handles.Clear();
}

// Gives the first selected item in list order. It serves as the new reference item when the old
// one is gone or no longer selected.
std::shared_ptr<CHandle> frmDesign::FirstSelectedHandle() const
{
    const design::CDesignPage *page = shownPage();
    if (!page)
        return nullptr;
    for (const auto &handle : m_handles)
        if (designer::isSelected(*page, handle->source()))
            return handle;
    return nullptr;
}

// Takes display twips, unlike HitItem, which takes sheet twips. A hit also leaves the grip's
// number in m_grabNo, which the tracking methods read during the drag, and sets the matching
// cursor.
std::shared_ptr<CHandle> frmDesign::HitGrip(double x, double y)
{
    const design::CDesignPage *page = shownPage();
    if (!page)
        return nullptr;
    for (const auto &handle : m_handles) {
        if (handle->InGrab(*page, &m_grabNo, x, y)) {
            m_picEdit->setCursor(gripCursor(handle->source().kind, m_grabNo));
            return handle;
        }
    }
    return nullptr;
}

// The first handle that contains the point wins, so the order of the list decides between
// overlapping items. The position is in sheet twips.
std::shared_ptr<CHandle> frmDesign::HitItem(double x, double y)
{
    const design::CDesignPage *page = shownPage();
    if (!page)
        return nullptr;
    const double tpp = twipsPerPixel();
    for (const auto &handle : m_handles)
        if (handle->InHandle(*page, x, y, tpp))
            return handle;
    return nullptr;
}

// Puts in a small placeholder. Whether the region stands for a real selection is told by the
// result of CalcSelCtrlRgn, not by its size.
void frmDesign::ResetSelectionRegion()
{
    m_selRgn.SetRect(0, 0, 10, 10);
}

// Sets m_selRgn to the rectangle around the selected items, in sheet twips: items from 100 to 500
// and from 400 to 900 give 100 to 900. False means nothing is selected and the region is the
// placeholder. Moves, alignment and copying start from this region, so it has to be worked out
// again after the selection or a position changes.
bool frmDesign::CalcSelCtrlRgn()
{
    ResetSelectionRegion();
    const design::CDesignPage *page = shownPage();
    if (!page)
        return false;
    bool found = false;
    for (const auto &handle : m_handles) {
        TwipRect r;
        if (!designer::isSelected(*page, handle->source()) || !designer::rectOf(*page, handle->source(), &r))
            continue;
        if (!found) {
            m_selRgn.SetRect(r.Left, r.Top, r.Right, r.Bottom);
            found = true;
        } else {
            m_selRgn.SetRect(std::min(m_selRgn.Left, r.Left), std::min(m_selRgn.Top, r.Top),
                             std::max(m_selRgn.Right, r.Right), std::max(m_selRgn.Bottom, r.Bottom));
        }
    }
    return found;
}

// Selects the items that lie wholly inside rect, given in sheet twips: a band from 500 to 2000
// does not take an item from 600 to 2100. With add the earlier selection stays, otherwise it is
// cleared first.
void frmDesign::SelectInRectangle(const TwipRect &rect, bool add)
{
    design::CDesignPage *page = shownPage();
    if (!page)
        return;
    if (!add) {
        mdlSelectControl::ClearPageSelection(m_sheetName, m_page);
        ResetSelectionRegion();
    }
    // A rectangle without any extent stands for the whole sheet; SelectAll passes one. The 1000
    // twips added on each side also catch items that stick out a little over the edge.
    TwipRect area = rect;
    if (area.Left == area.Right && area.Top == area.Bottom)
        area = {-1000, -1000, whole(m_drawWidth / m_zoom + 1000), whole(m_drawHeight / m_zoom + 1000)};
    std::shared_ptr<CHandle> first;
    for (const auto &handle : m_handles) {
        TwipRect r;
        if (!designer::rectOf(*page, handle->source(), &r))
            continue;
        if (area.Left <= r.Left && area.Top <= r.Top && r.Right <= area.Right && r.Bottom <= area.Bottom) {
            designer::setSelected(*page, handle->source(), true);
            if (!first)
                first = handle;
        }
    }
    // The first item caught becomes the reference item. gobjSelectedItem is stored before
    // SetSelectedKind runs, and the resulting kind then decides whether the font tools are filled.
    if (first) {
        designer::DesignerState &state = designerState();
        m_currentHandle = first;
        state.gobjSelectedItem = first->source();
        mdlDesign::SetSelectedKind();
        refreshPropertySheet();
        if (isTextKind(state.gbytSelectedKind))
            if (const design::CFont *font = fontOf(*page, first->source())) {
                designerHost().setToolText(QStringLiteral("IDM_FONTSIZE"), fontSizeText(font->SIZE));
                // The flag is up just while the program itself picks the font entry, as in
                // SetTlbFont, and must come down again right after the call.
                mboolDisp = true;
                designerHost().selectFontEntry(font->Name);
                mboolDisp = false;
            }
    }
    CalcSelCtrlRgn();
}

void frmDesign::SelectAll()
{
    SelectInRectangle({0, 0, 0, 0}, false);
    repaint();
    UpdateDesignCommands();
    SetTlbXYWidthHeight();
}

// Shows the reference item's position in centimetres in four tools, or switches them off when the
// kind is 0. A line shows its two end points, other items show left, top, width and height. The
// same four tools serve both cases, so captions are written along with the values.
void frmDesign::SetTlbXYWidthHeight()
{
    DesignerHost &host = designerHost();
    const designer::DesignerState &state = designerState();
    const bool any = state.gbytSelectedKind != 0;
    const QString ids[] = {QStringLiteral("IDM_MNUCTRLX"), QStringLiteral("IDM_MNUCTRLY"),
                           QStringLiteral("IDM_MNUCTRLW"), QStringLiteral("IDM_MNUCTRLH")};
    for (const QString &id : ids)
        host.setToolEnabled(id, any);
    const design::CDesignPage *page = shownPage();
    if (!any || !page)
        return;
    designer::visitItem(*page, state.gobjSelectedItem, [&](const auto &item) {
        using T = std::decay_t<decltype(item)>;
        if constexpr (std::is_same_v<T, design::CLinePrintStyle>) {
            const QString captions[] = {QStringLiteral("X1(cm)"), QStringLiteral("Y1(cm)"), QStringLiteral("X2(cm)"),
                                        QStringLiteral("Y2(cm)")};
            const double values[] = {double(item.x1()), double(item.Y1()), double(item.x2()), double(item.y2())};
            for (int i = 0; i < 4; ++i) {
                host.setToolCaption(ids[i], captions[i]);
                host.setToolText(ids[i], centimetres(values[i]));
            }
        } else {
            const QString captions[] = {QStringLiteral("X(cm)"), QStringLiteral("Y(cm)"), QStringLiteral("幅(cm)"),
                                        QStringLiteral("高さ(cm)")};
            const double values[] = {double(item.Left), double(item.Top), double(item.Width()), double(item.Height())};
            for (int i = 0; i < 4; ++i) {
                host.setToolCaption(ids[i], captions[i]);
                host.setToolText(ids[i], centimetres(values[i]));
            }
        }
    });
}

// Refreshes a property window that is open and leaves a closed one closed, so it can be called
// after any edit.
void frmDesign::refreshPropertySheet()
{
    if (designerHost().propertyShown())
        designerHost().showPropertyWindow();
}

void frmDesign::showFontTools()
{
    if (isTextKind(designerState().gbytSelectedKind))
        SetTlbFont();
}

// Sends the reference item's font size, name and style flags to the command bar, with redrawing
// held back until they are all in place. An item without a font leaves the tools as they were.
void frmDesign::SetTlbFont()
{
    const design::CDesignPage *page = shownPage();
    if (!page)
        return;
    const design::CFont *font = fontOf(*page, designerState().gobjSelectedItem);
    if (!font)
        return;
    DesignerHost &host = designerHost();
    host.setCommandBarRedraw(false);
    host.setToolText(QStringLiteral("IDM_FONTSIZE"), fontSizeText(font->SIZE));
    mboolDisp = true;
    host.selectFontEntry(font->Name);
    host.setToolState(QStringLiteral("IDM_BOLD"), font->Bold ? 1 : 0);
    host.setToolState(QStringLiteral("IDM_ITALIC"), font->Italic ? 1 : 0);
    host.setToolState(QStringLiteral("IDM_UNDERLINE"), font->Underline ? 1 : 0);
    mboolDisp = false;
    host.setCommandBarRedraw(true);
}

void frmDesign::ChangePropertyDt(const QString &rowId, const QString &value)
{
    designerHost().setPropertyValue(rowId, value);
}

// Leaves the table tool whether or not a table was made. Outline, waiting flag, armed tool and
// cursor are reset together, so each way out of DrawTable and CreateTable has to pass through
// here.
void frmDesign::endTableTool()
{
    designer::DesignerState &state = designerState();
    m_shSelect.visible = false;
    state.gbTableToolActive = false;
    state.gintToolKind = 0;
    m_picEdit->unsetCursor();
    repaint();
}

void frmDesign::DrawTable(const QRectF &band)
{
    // The band stays 90 display twips inside the drawing area.
    const double left = std::max(band.left(), kMargin), top = std::max(band.top(), kMargin);
    const double right = std::min(band.right(), m_drawWidth - kMargin);
    const double bottom = std::min(band.bottom(), m_drawHeight - kMargin);
    // A band dragged entirely within the margin gives 0 instead of a negative size. CreateTable
    // then rejects it as too small, unless the dialog supplies fixed sizes.
    QRectF inside(left, top, std::max(0.0, right - left), std::max(0.0, bottom - top));
    m_shSelect.visible = true;
    m_shSelect.dotted = true;
    m_shSelect.circle = false;
    m_shSelect.rect = inside;
    // The paint is scheduled before the modal dialog opens, so the dotted band stays in view while
    // rows and columns are being entered.
    repaint();
    frmEasySpr dialog(this);
    dialog.exec();
    if (dialog.pbCancel) {
        endTableTool();
        return;
    }
    tabletool::TableRequest request;
    request.rows = dialog.plngSprRow;
    request.columns = dialog.plngSprCol;
    request.rowHeight = dialog.psngSprRowH;
    request.columnWidth = dialog.psngSprColW;
    // Left unset, the reference tells CreateTable to make the boxes without a cell position.
    if (dialog.refersToSheet())
        request.reference = tabletool::CellReference{dialog.pstrDtAlpha, dialog.plngDtRow, dialog.pstrDtPitch};
    CreateTable(inside, request);
}

// Lays out the table and adds its lines and data boxes as separate items, which are left selected.
// designChanged runs once at the end, so one undo takes the whole table back. The result is false,
// with the tool put away, when the table does not fit or measures under 100 twips in either
// direction.
bool frmDesign::CreateTable(QRectF band, const tabletool::TableRequest &request)
{
    designer::DesignerState &state = designerState();
    const double z = m_zoom;
    // Sizes given in centimetres replace the size of the dragged band but keep its top left
    // corner: 10 rows of 0.5 cm are 2835 twips high.
    if (request.rowHeight > 0 || request.columnWidth > 0) {
        const double height = double(request.rowHeight) * 567 * request.rows;
        const double width = std::nearbyint(double(request.columnWidth) * 567 * request.columns);
        // The band is in display twips and the height in sheet twips, so the room below the corner
        // is divided by the zoom before the margin comes off. On a sheet 10000 high, a table
        // starting at 2000 may be 7910 high at zoom 1.
        if (height > (m_drawHeight - band.top()) / z - kMargin) {
            msgbox::MsgBox(QStringLiteral("高さがシートをはみ出すので表作成できません!"), msgbox::vbCritical);
            endTableTool();
            return false;
        }
        if (width > (m_drawWidth - band.left()) / z - kMargin) {
            msgbox::MsgBox(QStringLiteral("幅がシートをはみ出すので表作成できません!"), msgbox::vbCritical);
            endTableTool();
            return false;
        }
        band.setWidth(width * z);
        band.setHeight(height * z);
    }
    const double L = band.left() / z, T = band.top() / z, W = band.width() / z, H = band.height() / z;
    design::CDesignPage *page = shownPage();
    if (W < 100 || H < 100 || !page) {
        endTableTool();
        return false;
    }
    const tabletool::TableItems items = tabletool::layoutTable(L, T, W, H, request.rows, request.columns, request.reference);
    // AddNewItem is given no kind, so the kind travels in gintToolKind and has to be set before
    // each call. endTableTool puts it back to 0 at the end.
    auto add = [&](int kind, const TwipRect &rect) -> std::optional<ItemRef> {
        state.gintToolKind = kind;
        const std::optional<ItemRef> item = mdlDesign::AddNewItem(rect, m_page);
        if (design::CDesignPage *current = shownPage(); item && current) {
            designer::setSelected(*current, *item, true);
            m_currentHandle = AddHandle(*item, true);
        }
        return item;
    };
    WaitPointer wait;
    std::optional<ItemRef> bottomLine;
    for (qsizetype i = 0; i < items.lines.size(); ++i) {
        const std::optional<ItemRef> line = add(design::KindLine, items.lines.at(i));
        // The fourth line is remembered because it becomes the reference item, which the property
        // window and the coordinate tools show once the table is finished.
        if (i == 3)
            bottomLine = line;
    }
    for (qsizetype i = 0; i < items.boxes.size(); ++i) {
        const std::optional<ItemRef> box = add(design::KindData, items.boxes.at(i));
        if (!box || !request.reference)
            continue;
        designer::visitItem(*shownPage(), *box, [&](auto &item) {
            if constexpr (std::is_same_v<std::decay_t<decltype(item)>, design::CDataPrintStyle>) {
                item.shNo = 23;
                // boxes and references run side by side: box i takes reference i, so a box that
                // could not be added must not shift the index.
                item.CellPosText = items.references.at(i);
            }
        });
    }
    if (bottomLine) {
        state.gobjSelectedItem = *bottomLine;
        state.gbytSelectedKind = design::KindLine;
    }
    designChanged();
    refreshPropertySheet();
    endTableTool();
    CalcSelCtrlRgn();
    SetTlbXYWidthHeight();
    UpdateDesignCommands();
    return true;
}

// ---- Mouse tools ----

void frmDesign::canvasMousePress(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF pixels)
{
    // Decides what the drag will be: resizing if a grip is hit, moving if an item is hit, and a
    // band if neither is. The flag set here, m_sizing, m_moving or m_banding, steers the move and
    // release handlers.
    designer::DesignerState &state = designerState();
    const double tpp = twipsPerPixel();
    // Both scales are needed: HitGrip takes display twips (dx, dy) and HitItem sheet twips (x, y).
    // At 15 twips per pixel and zoom 2, pixel 100 is 1500 display twips and 750 sheet twips.
    const double dx = pixels.x() * tpp, dy = pixels.y() * tpp;
    const double x = dx / m_zoom, y = dy / m_zoom;
    state.gobjDesignForm = this;
    gstrCurrentSheet() = m_sheetName;
    // Kept in sheet twips. Drags measure their offset from this point, and a later paste puts its
    // copies here.
    m_press = {float(x), float(y)};
    m_lockedDrag = false;
    if (button == Qt::RightButton) {
        // The right button calls off a waiting table tool. Its popup menu opens on release.
        state.gbTableToolActive = false;
        m_picEdit->unsetCursor();
        return;
    }
    if (button != Qt::LeftButton)
        return;
    design::CDesignPage *page = shownPage();
    if (!page)
        return;

    // Grips are tested before items. A grip can lie over a neighbouring item, and the press must
    // then resize instead of selecting the neighbour.
    if (std::shared_ptr<CHandle> grip = HitGrip(dx, dy)) {
        m_currentHandle = grip;
        m_sizing = true;
        // Tracking starts with the press, so the outline already belongs to this item if the
        // button is let go without a move.
        if (grip->source().kind == design::KindLine)
            TrackLineEnd(modifiers, x, y);
        else
            TrackBoxGrip(x, y);
        state.gobjSelectedItem = grip->source();
        mdlDesign::SetSelectedKind();
        refreshPropertySheet();
        showFontTools();
        SetTlbXYWidthHeight();
        mdlDesign::DisarmTool();
        repaint();
        return;
    }

    std::shared_ptr<CHandle> hit = HitItem(x, y);
    if (m_currentHandle) {
        // In label edit mode, a press on the label that is already current opens the editor. The
        // press before it merely made the label current.
        if (hit == m_currentHandle && hit->source().kind == design::KindLabel && mbLabelEdit) {
            BeginLabelEdit(hit->source());
            return;
        }
        m_currentHandle.reset();
    }
    m_currentHandle = hit;

    const bool plain = !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    // Nothing was hit, so a band starts: for selecting, or for drawing when a tool is armed.
    // Without a modifier the old selection goes at once; with Shift it stays, so that the band can
    // add to it.
    if (!hit) {
        if (plain) {
            mdlSelectControl::ClearPageSelection(m_sheetName, m_page);
            repaint();
        }
        state.gbytSelectedKind = 0;
        refreshPropertySheet();
        ResetSelectionRegion();
        // The outline starts hidden. The first move makes it visible, and the release handler
        // reads that as the sign of a real drag.
        m_shSelect = {};
        m_shSelect.rect = QRectF(x * m_zoom, y * m_zoom, 1, 1);
        m_linVisible = false;
        SetTlbXYWidthHeight();
        m_banding = true;
        UpdateDesignCommands();
        return;
    }

    bool selected = designer::isSelected(*page, hit->source());
    // A plain press on an item that is already selected changes nothing, so a group can be dragged
    // by one of its members. On an unselected item it selects that item alone. Shift toggles the
    // item, while Ctrl or Alt leaves its state as it was, which allows a copy drag of the
    // selection.
    if (!(plain && selected)) {
        if (plain) {
            mdlSelectControl::ClearPageSelection(m_sheetName, m_page);
            selected = true;
        } else if (modifiers & Qt::ShiftModifier) {
            selected = !selected;
        }
        designer::setSelected(*page, hit->source(), selected);
    }
    // The outline gets the region's place and size but stays hidden, so a click without a move is
    // told apart from a drag on release.
    if (CalcSelCtrlRgn()) {
        m_shSelect = {};
        m_shSelect.rect = QRectF(m_selRgn.Left * double(m_zoom), m_selRgn.Top * double(m_zoom),
                                 (m_selRgn.Right - m_selRgn.Left) * double(m_zoom),
                                 (m_selRgn.Bottom - m_selRgn.Top) * double(m_zoom));
    }
    // With the lock on no move begins. m_lockedDrag then lets the move handler explain why, except
    // after a Shift press, which is meant for changing the selection.
    m_moving = !designerHost().lockControls();
    m_lockedDrag = !m_moving && !(modifiers & Qt::ShiftModifier);
    if (selected) {
        state.gobjSelectedItem = hit->source();
        mdlDesign::SetSelectedKind();
    } else {
        // The pressed item is not selected now, so the reference falls to the first item that is.
        // If there is none the kind stays 0.
        state.gbytSelectedKind = 0;
        m_currentHandle = FirstSelectedHandle();
        if (m_currentHandle) {
            state.gobjSelectedItem = m_currentHandle->source();
            mdlDesign::SetSelectedKind();
        }
    }
    refreshPropertySheet();
    showFontTools();
    SetTlbXYWidthHeight();
    mdlDesign::DisarmTool();
    repaint();
    UpdateDesignCommands();
}

// Measures how far the pointer lies outside the visible part, per axis in display twips, and runs
// the timer while that is not 0. To the right scrolling starts 500 twips early: with 9000 twips
// visible from position 0, a pointer at 8700 gives 8700 + 500 - 9000 = 200 per tick.
void frmDesign::autoscrollStep(QPointF display)
{
    const double tpp = twipsPerPixel();
    const double scrollX = m_vpBack->horizontalScrollBar()->value() * tpp;
    const double scrollY = m_vpBack->verticalScrollBar()->value() * tpp;
    const double viewWidth = m_vpBack->viewport()->width() * tpp;
    const double viewHeight = m_vpBack->viewport()->height() * tpp;
    m_scrollStepX = 0;
    m_scrollStepY = 0;
    if (display.x() + 500 > scrollX + viewWidth)
        m_scrollStepX = display.x() + 500 - (scrollX + viewWidth);
    else if (display.x() < scrollX)
        m_scrollStepX = display.x() - scrollX;
    if (display.y() > scrollY + viewHeight)
        m_scrollStepY = display.y() - (scrollY + viewHeight);
    else if (display.y() < scrollY)
        m_scrollStepY = display.y() - scrollY;
    if (m_scrollStepX != 0 || m_scrollStepY != 0) {
        if (!m_timer1->isActive())
            m_timer1->start();
    } else {
        m_timer1->stop();
    }
}

void frmDesign::canvasMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPointF pixels)
{
    // Once unloading has begun the handles are dropped, so moves that still arrive are ignored.
    if (m_unloading)
        return;
    const double tpp = twipsPerPixel();
    const QPointF display(pixels.x() * tpp, pixels.y() * tpp);
    double x = display.x() / m_zoom, y = display.y() / m_zoom;
    // Without the left button the timer stops, so the view does not go on scrolling by itself
    // after a drag.
    if (buttons & Qt::LeftButton)
        autoscrollStep(display);
    else
        m_timer1->stop();

    const double sheetWidth = m_drawWidth / m_zoom;
    const double sheetHeight = m_drawHeight / m_zoom;
    const double z = m_zoom;
    if (m_sizing) {
        if (m_currentHandle && m_currentHandle->source().kind == design::KindLine)
            TrackLineEnd(modifiers, x, y);
        else
            TrackBoxGrip(x, y);
        repaint();
        return;
    }
    if (m_lockedDrag && (buttons & Qt::LeftButton)) {
        // Past a few pixels the press is a drag the lock refuses: say so once.
        if (std::abs(x - m_press.X) * m_zoom > 3 * tpp || std::abs(y - m_press.Y) * m_zoom > 3 * tpp) {
            m_lockedDrag = false;
            tellItemsLocked();
        }
        return;
    }
    if (m_moving) {
        // The whole region moves as one block, and m and o are its new left and top, kept 90 from
        // the edges. A region 3000 wide on a sheet 11906 wide gets no further right than 11906 -
        // 90 - 3000 = 8816. Just the outline moves; the items follow on release.
        const double width = m_selRgn.Right - m_selRgn.Left;
        const double height = m_selRgn.Bottom - m_selRgn.Top;
        double m = std::max(kMargin, m_selRgn.Left + (x - m_press.X));
        double o = std::max(kMargin, m_selRgn.Top + (y - m_press.Y));
        if (m + width > sheetWidth - kMargin)
            m = sheetWidth - kMargin - width;
        if (o + height > sheetHeight - kMargin)
            o = sheetHeight - kMargin - height;
        // Shift keeps the axis with the larger displacement and puts the other back to its start.
        // It comes after the limits, so it compares distances the region can really go.
        if (modifiers & Qt::ShiftModifier) {
            if (std::abs(m - m_selRgn.Left) > std::abs(o - m_selRgn.Top))
                o = m_selRgn.Top;
            else
                m = m_selRgn.Left;
        }
        m_shSelect.visible = true;
        m_shSelect.circle = false;
        m_shSelect.dotted = false;
        m_shSelect.rect = QRectF(m * z, o * z, width * z, height * z);
        repaint();
        return;
    }
    if (m_banding) {
        const int tool = designerState().gintToolKind;
        // Drawing tools keep the margin, while a selection band may reach the sheet's edge. The
        // upper bound is not allowed to fall below the lower one, because std::clamp requires that
        // order, even on a tiny sheet.
        const double g = tool > 0 ? kMargin : 0;
        x = std::clamp(x, g, std::max(g, sheetWidth - g));
        y = std::clamp(y, g, std::max(g, sheetHeight - g));
        const double px = m_press.X, py = m_press.Y;
        const double left = std::min(px, x), top = std::min(py, y);
        const double width = std::abs(x - px), height = std::abs(y - py);
        m_shSelect.circle = false;
        m_shSelect.dotted = false;
        if (tool == design::KindLine) {
            if (modifiers & Qt::ShiftModifier) {
                if (std::abs(x - px) > std::abs(y - py))
                    y = py;
                else
                    x = px;
            }
            // A line needs its direction, so the two points are kept as they are and not sorted
            // into a rectangle.
            m_linSelect = QLineF(px * z, py * z, x * z, y * z);
            m_linVisible = true;
            m_shSelect.visible = false;
        } else if (tool == design::KindCircle) {
            m_linSelect = QLineF(px * z, py * z, x * z, y * z);
            m_linVisible = true;
            // The press point is the centre and the distance to the pointer the radius, cut down
            // to the nearest margin. At zoom 1, a centre at 1000 from the left and a pointer 2000
            // away give 910, if the other sides leave at least that much room.
            double r = std::round(m_linSelect.length());
            r = std::min(r, std::round(std::abs((py - g) * z)));
            r = std::min(r, std::round(m_drawHeight - (py + g) * z));
            r = std::min(r, std::round(std::abs((px - g) * z)));
            r = std::min(r, std::round(m_drawWidth - (px + g) * z));
            r = std::max(r, 0.0);
            m_shSelect.visible = true;
            m_shSelect.circle = true;
            m_shSelect.rect = QRectF(px * z - r, py * z - r, 2 * r, 2 * r);
            // AddNewItem gets a rectangle and a page, so the radius is passed through the shared
            // state, in sheet twips.
            designerState().glngNewCircleRadius = whole(r / z);
        } else if (tool > 0) {
            m_shSelect.visible = true;
            // The outline is shown at least 100 twips wide and high, so its size alone does not
            // tell how far the pointer went.
            m_shSelect.rect = QRectF(left * z, top * z, std::max(width, 100.0) * z, std::max(height, 100.0) * z);
        } else {
            m_shSelect.visible = true;
            m_shSelect.dotted = true;
            m_shSelect.rect = QRectF(left * z, top * z, width * z, height * z);
        }
        repaint();
        return;
    }
    pointerFeedback(display.x(), display.y());
}

// Sets the cursor while no drag is running. Grips come first, and HitGrip has then set the cursor
// already; next comes the waiting table tool, then items, with the forbidden sign while the lock
// is on. m_pointerBusy makes a call that arrives during another one return at once.
void frmDesign::pointerFeedback(double displayX, double displayY)
{
    if (m_pointerBusy)
        return;
    m_pointerBusy = true;
    if (HitGrip(displayX, displayY)) {
        m_pointerBusy = false;
        return;
    }
    if (designerState().gbTableToolActive)
        m_picEdit->setCursor(Qt::CrossCursor);
    else if (HitItem(displayX / m_zoom, displayY / m_zoom))
        m_picEdit->setCursor(designerHost().lockControls() ? Qt::ForbiddenCursor : Qt::SizeAllCursor);
    else
        m_picEdit->unsetCursor();
    m_pointerBusy = false;
}

void frmDesign::tellItemsLocked()
{
    const QString text = QStringLiteral("コントロールがロックされています。ドラッグで移動するには［書式］-"
                                        "［コントロールのロック］をオフにしてください（矢印キーでは移動できます）。");
    // The message stays for 10 seconds. QStatusBar hides the page panel meanwhile and brings it
    // back by itself.
    m_stsBar->showMessage(text, 10000);
}

void frmDesign::canvasMouseRelease(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF pixels)
{
    // Ends the mode that the press chose; a drag reaches the model here and not earlier. The
    // resize, move and band branches clear their flag before doing their work, so a message box
    // opened from there does not find the drag still running.
    m_timer1->stop();
    m_lockedDrag = false;
    designer::DesignerState &state = designerState();
    const double tpp = twipsPerPixel();
    double x = pixels.x() * tpp / m_zoom, y = pixels.y() * tpp / m_zoom;
    const double z = m_zoom;
    if (button == Qt::RightButton) {
        CalcSelCtrlRgn();
        designerHost().showPopupMenu(m_picEdit->mapToGlobal(pixels.toPoint()));
        return;
    }
    if (button != Qt::LeftButton)
        return;
    // Copied before they are hidden, because the branches below still need the shapes, and
    // DrawTable makes m_shSelect visible again for its own use.
    const Outline outline = m_shSelect;
    const bool lineShown = m_linVisible;
    const QLineF line = m_linSelect;
    m_shSelect.visible = false;
    m_linVisible = false;

    if (state.gbTableToolActive) {
        // A click without a drag puts the table tool away instead of opening the dialog.
        const bool dragged = m_banding && outline.visible;
        m_banding = false;
        if (dragged)
            DrawTable(outline.rect);
        else
            endTableTool();
        return;
    }
    if (m_sizing) {
        m_sizing = false;
        if (!m_currentHandle) {
            UpdateDesignCommands();
            return;
        }
        const design::CDesignPage *page = shownPage();
        const std::optional<designer::AnyItem> before =
            page ? mdlDesign::CopyItem(*page, m_currentHandle->source()) : std::nullopt;
        if (m_currentHandle->source().kind == design::KindLine)
            CommitLineEnd();
        else
            CommitBoxGrip();
        SetTlbXYWidthHeight();
        // A press on a grip that is let go where it was changes nothing.
        if (page && before != mdlDesign::CopyItem(*page, m_currentHandle->source()))
            designChanged();
        return;
    }
    if (m_moving) {
        m_moving = false;
        // Ctrl at the time of release makes it a copy: the selection replaces the clipboard's
        // content, and fncFukusha sets the copies down at the pointer's offset. The originals stay
        // where they are.
        if (modifiers & Qt::ControlModifier) {
            if (modifiers & Qt::ShiftModifier) {
                if (std::abs(x - m_press.X) > std::abs(y - m_press.Y))
                    y = m_press.Y;
                else
                    x = m_press.X;
            }
            fncCopy();
            fncFukusha(float(x - m_press.X), float(y - m_press.Y));
        } else if (outline.visible) {
            // The offset is read from the outline and not from the pointer, since the outline
            // already carries the margin limits and the Shift lock. It is in display twips, as
            // moveSelection expects.
            const double xMove = outline.rect.left() - m_selRgn.Left * z;
            const double yMove = outline.rect.top() - m_selRgn.Top * z;
            // A click without a drag moves nothing and keeps the undo snapshot as it was.
            if (std::abs(xMove) >= 0.5 || std::abs(yMove) >= 0.5) {
                WaitPointer wait;
                const print::dwRECT region = m_selRgn;
                if (moveSelection(region, xMove, yMove, false, 0))
                    designChanged();
                CalcSelCtrlRgn();
                refreshPropertySheet();
            }
            repaint();
        } else {
            repaint();
        }
        SetTlbXYWidthHeight();
        return;
    }
    if (m_banding) {
        m_banding = false;
        const int tool = state.gintToolKind;
        TwipRect rect;
        if (tool == design::KindLine) {
            // Line ends stay in the order they were drawn, so Right can be less than Left. The
            // size tests below use absolute values for that reason.
            rect = {whole(line.x1() / z), whole(line.y1() / z), whole(line.x2() / z), whole(line.y2() / z)};
        } else {
            rect = {whole(outline.rect.left() / z), whole(outline.rect.top() / z), whole(outline.rect.right() / z),
                    whole(outline.rect.bottom() / z)};
        }
        const bool dragged = tool == design::KindLine ? lineShown : outline.visible;
        if (tool > 0) {
            if (!dragged
                || (std::abs(rect.Right - rect.Left) < 100 && std::abs(rect.Bottom - rect.Top) < 100)
                || (std::abs(x - m_press.X) < 100 && std::abs(y - m_press.Y) < 100)) {
                repaint();
                return;
            }
            const std::optional<ItemRef> item = mdlDesign::AddNewItem(rect, m_page);
            design::CDesignPage *page = shownPage();
            if (!item || !page) {
                repaint();
                return;
            }
            designer::setSelected(*page, *item, true);
            m_currentHandle = AddHandle(*item, true);
            designChanged();
            state.gobjSelectedItem = *item;
            state.gbytSelectedKind = quint8(tool);
            refreshPropertySheet();
            SetTlbXYWidthHeight();
        } else if (dragged) {
            // A press without a drag has already cleared the selection; it never selects the page.
            const bool plain = !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
            // Without a modifier the band replaces the selection, and with Shift alone it adds to
            // it. Other modifiers select nothing.
            if (plain)
                SelectInRectangle(rect, false);
            else if (modifiers == Qt::ShiftModifier)
                SelectInRectangle(rect, true);
            SetTlbXYWidthHeight();
        }
        repaint();
        UpdateDesignCommands();
    }
}

void frmDesign::canvasDoubleClick()
{
    designerHost().showPropertyWindow();
}

// Moves the grabbed end of a line in the outline; CommitLineEnd writes it later. Grip 0 drags the
// Pos1 end and holds Pos2, another grip number does the reverse.
void frmDesign::TrackLineEnd(Qt::KeyboardModifiers modifiers, double x, double y)
{
    const design::CDesignPage *page = shownPage();
    if (!page || !m_currentHandle)
        return;
    const double z = m_zoom;
    x = std::clamp(x, kMargin, std::max(kMargin, m_drawWidth / z - kMargin));
    y = std::clamp(y, kMargin, std::max(kMargin, m_drawHeight / z - kMargin));
    designer::visitItem(*page, m_currentHandle->source(), [&](const auto &item) {
        if constexpr (std::is_same_v<std::decay_t<decltype(item)>, design::CLinePrintStyle>) {
            const design::CPoint fixed = m_grabNo == 0 ? item.Pos2 : item.Pos1;
            if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
                // With a modifier the line becomes level or upright, whichever is closer: a fixed
                // end at 1000, 1000 and a pointer at 3000, 1200 give 3000, 1000.
                if (std::abs(x - fixed.X) > std::abs(y - fixed.Y))
                    y = fixed.Y;
                else
                    x = fixed.X;
            }
            // The dragged end is stored first and the fixed end second, and CommitLineEnd reads
            // them in that order.
            m_linSelect = QLineF(x * z, y * z, fixed.X * z, fixed.Y * z);
            m_linVisible = true;
        }
    });
}

// Works out the outline from the item's rectangle and the offset since the press. The model does
// not change during the drag, so each move starts from the original box and rounding does not add
// up.
void frmDesign::TrackBoxGrip(double x, double y)
{
    const design::CDesignPage *page = shownPage();
    TwipRect r;
    if (!page || !m_currentHandle || !designer::rectOf(*page, m_currentHandle->source(), &r))
        return;
    const double dx = x - m_press.X, dy = y - m_press.Y;
    const double sheetWidth = m_drawWidth / m_zoom, sheetHeight = m_drawHeight / m_zoom;
    double left = r.Left, top = r.Top, width = r.Right - r.Left, height = r.Bottom - r.Top;
    // The right edge stays put. With Left 500 and Right 2000, a dx of -600 would give -100, so
    // left is held at 90 and the width is 1910. A dx of 1450 would leave 50, so the width becomes
    // 100 and left 1900.
    auto leftEdge = [&] {
        left = r.Left + dx;
        width = r.Right - left;
        if (left < kMargin) {
            left = kMargin;
            width = r.Right - kMargin;
        }
        if (width < 100) {
            width = 100;
            left = r.Right - 100;
        }
    };
    // The same rule upright: the bottom edge stays put, the top stops at the margin and the height
    // does not fall below 100.
    auto topEdge = [&] {
        top = r.Top + dy;
        height = r.Bottom - top;
        if (top < kMargin) {
            top = kMargin;
            height = r.Bottom - kMargin;
        }
        if (height < 100) {
            height = 100;
            top = r.Bottom - 100;
        }
    };
    // The left edge stays put, so just the width changes. The minimum of 100 is applied last and
    // wins over the sheet's limit.
    auto rightEdge = [&] {
        width = (r.Right - r.Left) + dx;
        if (r.Left + width > sheetWidth - kMargin)
            width = sheetWidth - kMargin - r.Left;
        width = std::max(width, 100.0);
    };
    auto bottomEdge = [&] {
        height = (r.Bottom - r.Top) + dy;
        if (r.Top + height > sheetHeight - kMargin)
            height = sheetHeight - kMargin - r.Top;
        height = std::max(height, 100.0);
    };
    // A corner is two edges worked out one after the other. The default case is grip 7, bottom
    // right.
    switch (m_grabNo) {
    case 0: leftEdge(); topEdge(); break;
    case 1: leftEdge(); break;
    case 2: leftEdge(); bottomEdge(); break;
    case 3: topEdge(); break;
    case 4: bottomEdge(); break;
    case 5: rightEdge(); topEdge(); break;
    case 6: rightEdge(); break;
    default: rightEdge(); bottomEdge(); break;
    }
    const double z = m_zoom;
    m_shSelect.visible = true;
    m_shSelect.circle = false;
    m_shSelect.dotted = false;
    m_shSelect.rect = QRectF(left * z, top * z, width * z, height * z);
}

// Writes the outline's ends back as sheet twips and refreshes the grips, the region and the
// property window. Recording the edit is left to canvasMouseRelease, which compares the item
// before and after.
void frmDesign::CommitLineEnd()
{
    design::CDesignPage *page = shownPage();
    if (!page || !m_currentHandle)
        return;
    const double z = m_zoom;
    const QLineF line = m_linSelect;
    designer::visitItem(*page, m_currentHandle->source(), [&](auto &item) {
        if constexpr (std::is_same_v<std::decay_t<decltype(item)>, design::CLinePrintStyle>) {
            item.Pos1 = {float(line.x1() / z), float(line.y1() / z)};
            item.Pos2 = {float(line.x2() / z), float(line.y2() / z)};
        }
    });
    m_currentHandle->SetGrabPos(*page, m_zoom);
    CalcSelCtrlRgn();
    refreshPropertySheet();
    repaint();
}

// Writes the outline left by TrackBoxGrip into the item, in sheet twips. Lines are passed over
// here, since CommitLineEnd deals with them. As there, the caller decides whether the item really
// changed.
void frmDesign::CommitBoxGrip()
{
    design::CDesignPage *page = shownPage();
    if (!page || !m_currentHandle)
        return;
    const double z = m_zoom;
    const QRectF outline = m_shSelect.rect;
    m_shSelect.visible = false;
    const double sheetWidth = m_drawWidth / z, sheetHeight = m_drawHeight / z;
    designer::visitItem(*page, m_currentHandle->source(), [&](auto &item) {
        using T = std::decay_t<decltype(item)>;
        if constexpr (std::is_same_v<T, design::CCirPrintStyle>) {
            item.Left = whole(outline.left() / z);
            item.Top = whole(outline.top() / z);
            // A circle must keep equal sides, so the larger of the dragged width and height
            // becomes the diameter, cut down to the room on the sheet. 1200 by 800 with room to
            // spare gives a diameter of 1200 and a radius of 600.
            double w = outline.width() / z, h = outline.height() / z;
            const double rr = sheetWidth - kMargin - item.Left, rl = std::abs(item.Left - kMargin);
            const double rb = sheetHeight - kMargin - item.Top, rt = std::abs(item.Top - kMargin);
            w = std::min(w, std::max(rr, rl));
            h = std::min(h, std::max(rb, rt));
            double d;
            if (w > h) {
                d = std::min(w, std::max(rb, rt));
                if (item.Top + d > sheetHeight - 117)
                    d = sheetHeight - 117 - item.Top;
            } else {
                d = std::min(h, std::max(rr, rl));
                if (item.Left + d > sheetWidth - 117)
                    d = sheetWidth - 117 - item.Left;
            }
            // The radius is taken from the rounded diameter, the same value that goes into width
            // and height, so the three agree.
            item.rd = whole(whole(d) / 2.0);
            item.setWidth(whole(d));
            item.setHeight(whole(d));
        } else if constexpr (!std::is_same_v<T, design::CLinePrintStyle>) {
            item.Left = whole(outline.left() / z);
            item.Top = whole(outline.top() / z);
            item.setWidth(whole(outline.width() / z));
            item.setHeight(whole(outline.height() / z));
        }
    });
    m_currentHandle->SetGrabPos(*page, m_zoom);
    CalcSelCtrlRgn();
    refreshPropertySheet();
    repaint();
}

// ---- In-place label editing ----

void frmDesign::BeginLabelEdit(const ItemRef &label)
{
    const design::CDesignPage *page = shownPage();
    if (!page)
        return;
    const design::CLabelPrintStyle *item = page->Labels.Item(label.index);
    if (!item || label.kind != design::KindLabel)
        return;
    // labelTextChanged writes to the label named here, so this has to be set before the editor is
    // shown.
    m_editedLabel = label;
    const double z = m_zoom, tpp = twipsPerPixel();
    QFont font(item->Font.Name);
    font.setPointSizeF(std::max(1.0, item->Font.SIZE * z));
    font.setBold(item->Font.Bold);
    font.setItalic(item->Font.Italic);
    font.setUnderline(item->Font.Underline);
    // Signals are held back while font and text go in, or filling the editor would be taken for
    // typing.
    m_txtLabelEdit->blockSignals(true);
    m_txtLabelEdit->setFont(font);
    // The label keeps its line ends as CR LF and the editor uses LF. labelTextChanged turns them
    // back.
    m_txtLabelEdit->setPlainText(QString(item->Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_txtLabelEdit->blockSignals(false);
    m_txtLabelEdit->setGeometry(int(std::lround((item->Left * z + 10) / tpp)), int(std::lround((item->Top * z + 10) / tpp)),
                                std::max(20, int(std::lround(item->Width() * z / tpp))),
                                std::max(16, int(std::lround(item->Height() * z / tpp))));
    m_txtLabelEdit->show();
    m_txtLabelEdit->setFocus(Qt::OtherFocusReason);
    // The guard starts up, so an Enter does not end the edit until a key release has lowered it.
    m_enterGuard = true;
    m_txtLabelEdit->selectAll();
}

// Giving the focus back to the canvas also sets off the editor's FocusOut branch in eventFilter,
// which takes the undo level. The call here then finds the snapshot unchanged, so one edit still
// makes one level.
void frmDesign::EndLabelEdit()
{
    m_picEdit->setFocus(Qt::OtherFocusReason);
    m_txtLabelEdit->hide();
    takeUndoLevel();
    repaint();
    refreshPropertySheet();
}

// Writes each change straight into the label, so the page shows the text while it is typed. Equal
// text is skipped, so the style is not marked as changed for nothing.
void frmDesign::labelTextChanged()
{
    if (!m_txtLabelEdit->isVisible() || m_editedLabel.kind != design::KindLabel)
        return;
    design::CDesignPage *page = shownPage();
    design::CLabelPrintStyle *item = page ? page->Labels.Item(m_editedLabel.index) : nullptr;
    if (!item)
        return;
    const QString text = m_txtLabelEdit->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (item->Text == text)
        return;
    item->Text = text;
    designerHost().markStyleChanged();  // the whole edit becomes one undo level when it ends
    repaint();
}

// Enter ends the edit and Ctrl+Enter puts in a line break. A key press raises m_enterGuard and a
// release lowers it, and Enter counts only while it is down: after "a" has been typed and
// released, the next Enter ends the edit. A result of true keeps the key from the editor.
bool frmDesign::labelEditorKey(QKeyEvent *event, bool press)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (press) {
        if (enter && ctrl) {
            m_txtLabelEdit->insertPlainText(QStringLiteral("\n"));
            m_enterGuard = true;
            return true;
        }
        if (enter) {
            // The Enter that ends an input-method conversion comes right after its characters.
            if (!m_enterGuard) {
                EndLabelEdit();
                m_enterGuard = true;
            }
            return true;
        }
        m_enterGuard = true;
        return false;
    }
    // Auto-repeat releases come while the key is still held, so they must not lower the guard.
    if (event->isAutoRepeat())
        return false;
    // An Enter whose press did not arrive here as a key press can still end the edit on its
    // release. One whose press was held back by the guard just lowers it, and the following Enter
    // ends the edit.
    if (enter && !ctrl) {
        if (!m_enterGuard && m_txtLabelEdit->isVisible())
            EndLabelEdit();
        else
            m_enterGuard = false;
        return true;
    }
    m_enterGuard = false;
    return false;
}

// One filter serves the label editor, the canvas and the parent frame, told apart by watched. Keys
// that keyPressed does not use go on their normal way.
bool frmDesign::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtLabelEdit) {
        switch (event->type()) {
        case QEvent::KeyPress: return labelEditorKey(static_cast<QKeyEvent *>(event), true);
        case QEvent::KeyRelease: return labelEditorKey(static_cast<QKeyEvent *>(event), false);
        // Leaving the editor by a click elsewhere ends the edit too. The text is in the label
        // already, so what remains is to hide the editor and take the undo level.
        case QEvent::FocusOut:
            m_txtLabelEdit->hide();
            takeUndoLevel();
            repaint();
            break;
        default: break;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (watched == m_picEdit && event->type() == QEvent::KeyPress) {
        if (keyPressed(static_cast<QKeyEvent *>(event)))
            return true;
    }
    if (parentWidget() && watched == parentWidget()) {
        // Only while the designer is its area's active window (see isActiveInItsArea).
        const bool activeFrame = widgets::isActiveInItsArea(this);
        if (event->type() == QEvent::WindowActivate && activeFrame)
            Form_Activate();
        else if (event->type() == QEvent::WindowDeactivate && activeFrame)
            Form_Deactivate();
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Keyboard ----

bool frmDesign::keyPressed(QKeyEvent *event)
{
    if (m_txtLabelEdit->isVisible())
        return false;
    // Other modifier bits are masked out. Arrow keys on the keypad carry one of their own, which
    // would otherwise match none of the cases below.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    double step = 0;
    if (mods == Qt::NoModifier)
        step = gtOptions.KeyMvNoShift;
    else if (mods == Qt::ShiftModifier)
        step = gtOptions.KeyMvShift;
    else if (mods == Qt::ControlModifier)
        step = gtOptions.KeyMvCtrl;
    // The step is a distance on the sheet, scaled up because MoveControl takes display twips and
    // divides by the zoom: 50 at zoom 2 goes in as 100 and moves the items by 50. A combination
    // without a step leaves 0, and nothing moves.
    const double move = step * m_zoom;
    double xMove = 0, yMove = 0;
    int direction = 0;
    switch (event->key()) {
    case Qt::Key_Left: xMove = -move; direction = 1; break;
    case Qt::Key_Up: yMove = -move; direction = 2; break;
    case Qt::Key_Right: xMove = move; direction = 3; break;
    case Qt::Key_Down: yMove = move; direction = 4; break;
    case Qt::Key_Delete: {
        design::CDesignPage *page = shownPage();
        WaitPointer wait;
        // Noted before the deletion, because afterwards no selected handle is left to tell that
        // something was deleted.
        const bool deleted = page && FirstSelectedHandle();
        DeleteSelectControl();
        if (deleted)
            designChanged();
        repaint();
        ResetSelectionRegion();
        designerState().gbytSelectedKind = 0;
        refreshPropertySheet();
        UpdateDesignCommands();
        SetTlbXYWidthHeight();
        return true;
    }
    // Ctrl pressed over a movable item changes the cursor to show that a drag will copy. The key
    // is not used up.
    case Qt::Key_Control:
        if (m_picEdit->cursor().shape() == Qt::SizeAllCursor)
            m_picEdit->setCursor(Qt::DragCopyCursor);
        return false;
    default: return false;
    }
    // The arrow key is used up even with nothing selected, or it would go on to the scroll area
    // and scroll the view.
    if (!CalcSelCtrlRgn())
        return true;
    WaitPointer wait;
    const print::dwRECT region = m_selRgn;
    if (moveSelection(region, xMove, yMove, true, direction))
        designChanged();
    CalcSelCtrlRgn();
    repaint();
    // Keep the moved selection in sight.
    const double tpp = twipsPerPixel();
    const double z = m_zoom;
    QScrollBar *h = m_vpBack->horizontalScrollBar();
    QScrollBar *v = m_vpBack->verticalScrollBar();
    const double viewWidth = m_vpBack->viewport()->width() * tpp, viewHeight = m_vpBack->viewport()->height() * tpp;
    const double scrollX = h->value() * tpp, scrollY = v->value() * tpp;
    // A region that fits the view but ends beyond its right side is scrolled until its right edge
    // meets the view's: one ending at 12000 in a view 9000 wide gives 3000, or 200 pixels at 15
    // twips per pixel. Otherwise a region that starts left of the view is brought to the left
    // side. The vertical case below works alike.
    if ((m_selRgn.Right - m_selRgn.Left) * z < viewWidth && m_selRgn.Right * z > scrollX + viewWidth)
        h->setValue(int(std::lround((scrollX + m_selRgn.Right * z - (scrollX + viewWidth)) / tpp)));
    else if (m_selRgn.Left * z < scrollX)
        h->setValue(int(std::lround(m_selRgn.Left * z / tpp)));
    if ((m_selRgn.Bottom - m_selRgn.Top) * z < viewHeight && m_selRgn.Bottom * z > scrollY + viewHeight)
        v->setValue(int(std::lround((scrollY + m_selRgn.Bottom * z - (scrollY + viewHeight)) / tpp)));
    else if (m_selRgn.Top * z < scrollY)
        v->setValue(int(std::lround(m_selRgn.Top * z / tpp)));
    refreshPropertySheet();
    SetTlbXYWidthHeight();
    return true;
}

// ---- Edit commands ----

QByteArray frmDesign::designSnapshot() const
{
    // The sheet is written out as bytes so that two states can be compared by equality. An empty
    // result means there is no sheet or the writing failed, and callers cannot compare then.
    const design::CDesignSheet *s = sheet();
    if (!s)
        return QByteArray();
    const Result<QByteArray> bytes = design::writeSheetSnapshot(*s);
    return bytes ? *bytes : QByteArray();
}

// Compares the sheet with m_undoBase and, if they differ, saves the old base as the undo level.
// The result is true when the sheet changed, and also when no snapshot could be made, so a change
// that cannot be checked still counts as one.
bool frmDesign::takeUndoLevel()
{
    const QByteArray now = designSnapshot();
    if (now.isEmpty())
        return true;
    if (now == m_undoBase)
        return false;
    // One level: the state before this edit, not the one the sheet was opened with.
    if (!m_undoBase.isEmpty() && design::writeUndoSnapshot(design::undoFilePath(), m_undoBase)) {
        // The name is set after the file has been written, so it does not announce a state that
        // was not saved.
        undoSheet() = m_sheetName;
        // The Undo tool stands for the active window. For a window in the background it is left
        // alone, and UpdateDesignCommands sets it on activation.
        const frmDesign *active = designerState().gobjDesignForm;
        if (!active || active == this)
            designerHost().setToolEnabled(QStringLiteral("IDM_MNUEDITUNDO"), true);
    }
    // The base moves on even if the undo file could not be written, so the next edit is compared
    // with this state.
    m_undoBase = now;
    return true;
}

// To be called once, after a command has finished changing the model. A call that finds a
// difference replaces the one undo level, so two calls within a command would leave just its
// second half to undo.
void frmDesign::designChanged()
{
    // A command that changed nothing in the end (a value typed again as it stood, a dialog left
    // by OK with the values it showed) leaves the style as it was: nothing to save or undo.
    bool changed = false;
    bool compared = false;
    for (frmDesign *window : std::as_const(registry())) {
        if (window->m_unloaded)
            continue;
        compared = true;
        // The loop does not stop at the first change, because takeUndoLevel also moves a window's
        // base forward and the other windows need that as well.
        if (window->takeUndoLevel())
            changed = true;
    }
    // With no open window there is nothing to compare, and the change is taken as real.
    if (changed || !compared)
        designerHost().markStyleChanged();
}

// Puts the saved state of the sheet back and uses it up: undoSheet is cleared, so there is one
// step back and no redo. The result is 0 on every path and does not tell success from failure.
int frmDesign::fncUndo()
{
    const QString path = design::undoFilePath();
    if (!QFile::exists(path))
        return 0;
    Result<> read;
    {
        // The inner scope ends the wait cursor before a message box can open.
        WaitPointer wait;
        read = design::ReadUndoSnapshot(path, m_sheetName);
    }
    if (!read) {
        msgbox::MsgBox(design::undoReadFailedMessage(), msgbox::vbExclamation, design::undoReadFailedTitle(), this);
        return 0;
    }
    // The items were read anew, so handles, current handle and region no longer fit them.
    // SheetMnuSts comes before BuildHandles because the restored sheet may have fewer pages, and
    // m_page must be in range first.
    ClearHandles();
    m_currentHandle.reset();
    ResetSelectionRegion();
    m_press = {};
    SheetMnuSts();
    BuildHandles();
    mdlSelectControl::ClearPageSelection(m_sheetName, m_page);
    designerState().gbytSelectedKind = 0;
    undoSheet().clear();
    // The restored state becomes the new base. Otherwise the next edit would be compared with the
    // state that was just undone.
    m_undoBase = designSnapshot();
    SetSize();
    // The restored design differs from what was saved last, if anything was saved since.
    designerHost().markStyleChanged();
    repaint();
    UpdateDesignCommands();
    SetTlbXYWidthHeight();
    designerHost().setToolEnabled(QStringLiteral("IDM_MNUEDITUNDO"), false);
    return 0;
}

// Replaces the clipboard with copies of the selected items and stores the rectangle around them,
// from which paste and duplicate work out their target. With nothing selected the clipboard ends
// up empty.
int frmDesign::fncCopy()
{
    designer::DesignerState &state = designerState();
    const design::CDesignPage *page = shownPage();
    if (!page)
        return 0;
    state.gcolClipboard.clear();
    for (const auto &handle : m_handles) {
        if (!designer::isSelected(*page, handle->source()))
            continue;
        if (std::optional<designer::AnyItem> copy = mdlDesign::CopyItem(*page, handle->source()))
            state.gcolClipboard.append(*copy);
    }
    CalcSelCtrlRgn();
    state.gtClipboardRect = {m_selRgn.Left, m_selRgn.Top, m_selRgn.Right, m_selRgn.Bottom};
    if (!state.gcolClipboard.isEmpty()) {
        designerHost().setToolEnabled(QStringLiteral("IDM_MNUEDITPASTE"), true);
        designerHost().setToolEnabled(QStringLiteral("IDM_MNUPOPPASTE"), true);
    }
    return 0;
}

// The copy is made first, since deleteSelected removes the very items fncCopy reads. Without a
// selection it stops before fncCopy, so the clipboard keeps what it held.
int frmDesign::fncCut()
{
    WaitPointer wait;
    if (!FirstSelectedHandle())
        return 0;
    fncCopy();
    // The selection is deleted here rather than by a Delete key sent to whatever has the focus.
    if (deleteSelected())
        designChanged();
    ResetSelectionRegion();
    designerState().gbytSelectedKind = 0;
    refreshPropertySheet();
    repaint();
    UpdateDesignCommands();
    SetTlbXYWidthHeight();
    return 0;
}

// Both sides carry the zoom, so this amounts to a comparison with the sheet itself: a selection
// 12000 wide does not go on a sheet 11906 wide at any zoom.
bool frmDesign::pasteTooLarge()
{
    const TwipRect &clip = designerState().gtClipboardRect;
    const double w = std::abs(double(clip.Right) - clip.Left), h = std::abs(double(clip.Bottom) - clip.Top);
    if (w * m_zoom > m_drawWidth || h * m_zoom > m_drawHeight) {
        msgbox::MsgBox(QStringLiteral("貼り付けるコントロールの選択範囲が、シートのサイズよりも大きいので貼り付けを実行できません。"),
                       msgbox::vbExclamation, gstrTitle, this);
        return true;
    }
    return false;
}

// Pastes the copies where their originals lay and then moves them to the target as one block. The
// old selection is cleared and the copies are selected, so MoveControl, which moves whatever is
// selected, moves them alone.
void frmDesign::duplicateFromClipboard(bool atPressPoint, double fx, double fy)
{
    design::CDesignPage *page = shownPage();
    if (!page)
        return;
    designer::DesignerState &state = designerState();
    mdlSelectControl::ClearPageSelection(m_sheetName, m_page);
    for (const designer::AnyItem &item : std::as_const(state.gcolClipboard)) {
        const std::optional<ItemRef> copy = mdlDesign::PasteItem(*page, item);
        if (!copy)
            continue;
        designer::setSelected(*page, *copy, true);
        AddHandle(*copy, true);
    }
    CalcSelCtrlRgn();
    const TwipRect &clip = state.gtClipboardRect;
    const double w = std::abs(double(clip.Right) - clip.Left), h = std::abs(double(clip.Bottom) - clip.Top);
    const double sheetWidth = m_drawWidth / m_zoom, sheetHeight = m_drawHeight / m_zoom;
    double tx, ty;
    // A paste goes to the last press point, pulled back where needed so that the block ends at the
    // sheet's right or bottom edge.
    if (atPressPoint) {
        tx = m_press.X;
        ty = m_press.Y;
        if (tx + w > sheetWidth)
            tx = sheetWidth - w;
        if (ty + h > sheetHeight)
            ty = sheetHeight - h;
    } else {
        // A duplicate goes to the old place plus the offset and stops 90 short of the right and
        // bottom edges. A block from 10000 to 11000 with fx 2000 would start at 12000; on a sheet
        // 11906 wide it is pulled back to 11906 - 1000 - 90 = 10816.
        tx = std::max(0.0, clip.Left + fx);
        if (tx + w + kMargin > sheetWidth)
            tx = sheetWidth - w - kMargin;
        ty = std::max(0.0, clip.Top + fy);
        if (ty + h + kMargin > sheetHeight)
            ty = sheetHeight - h - kMargin;
    }
    // A target that breaks the margin leaves the copies over the items they were copied from.
    const print::dwRECT region = m_selRgn;
    // The target is in sheet twips and MoveControl takes display twips, hence the factor. The
    // region is that of the pasted copies.
    MoveControl(region, (tx - region.Left) * m_zoom, (ty - region.Top) * m_zoom, m_drawWidth, m_drawHeight, false, 0);
    CalcSelCtrlRgn();
    designChanged();
    finishDuplicate();
}

// Makes the first selected copy the reference item, so the property window and the coordinate
// tools show a copy and not its original.
void frmDesign::finishDuplicate()
{
    designer::DesignerState &state = designerState();
    repaint();
    UpdateDesignCommands();
    m_currentHandle = FirstSelectedHandle();
    if (m_currentHandle) {
        state.gobjSelectedItem = m_currentHandle->source();
        mdlDesign::SetSelectedKind();
    }
    refreshPropertySheet();
    SetTlbXYWidthHeight();
}

int frmDesign::fncPaste()
{
    if (designerState().gcolClipboard.isEmpty() || pasteTooLarge())
        return 0;
    WaitPointer wait;
    duplicateFromClipboard(true, 0, 0);
    return 0;
}

// Duplicates the clipboard at an offset in sheet twips. With no offset it does nothing, so a Ctrl
// click does not lay a copy exactly over its original.
int frmDesign::fncFukusha(float fx, float fy)
{
    if (fx == 0 && fy == 0)
        return 0;
    if (designerState().gcolClipboard.isEmpty()) {
        m_picEdit->unsetCursor();
        return 0;
    }
    if (pasteTooLarge())
        return 0;
    WaitPointer wait;
    duplicateFromClipboard(false, fx, fy);
    return 0;
}

// Removes the selected items of the shown page and tells whether any went. The handles are dropped
// first and built again at the end, because a removal shifts the indices they hold. Recording the
// edit is left to the callers.
bool frmDesign::deleteSelected()
{
    design::CDesignPage *page = shownPage();
    if (!page)
        return false;
    ClearHandles();
    m_currentHandle.reset();
    bool deleted = false;
    auto sweep = [&](auto &list) {
        // The lists count from 1 and are walked from the end, so a removal does not shift the
        // entries still to be looked at.
        for (int i = list.Count(); i >= 1; --i) {
            bool selected = false;
            // Some lists give access to the item directly, others through one more level of
            // indirection. The requires test picks the form that compiles for the list at hand.
            if constexpr (requires { list.Item(i)->Selected; }) {
                selected = list.Item(i) && list.Item(i)->Selected;
            } else {
                auto item = list.Item(i);
                selected = item && (*item)->Selected;
            }
            if (selected) {
                list.Remove(i);
                deleted = true;
            }
        }
    };
    sweep(page->Labels);
    sweep(page->Datas);
    sweep(page->Lines);
    sweep(page->Squares);
    sweep(page->Wakus);
    sweep(page->Checks);
    sweep(page->Pics);
    sweep(page->Cirs);
    BuildHandles();
    return deleted;
}

void frmDesign::DeleteSelectControl()
{
    deleteSelected();
    m_picEdit->unsetCursor();
}

// Shared ending of alignment and equal size: grips, region, canvas and property displays catch up
// with the new positions. The undo level is the caller's business, since it knows whether anything
// changed.
void frmDesign::afterAlign()
{
    const design::CDesignPage *page = shownPage();
    if (page)
        for (const auto &handle : m_handles)
            if (designer::isSelected(*page, handle->source()))
                handle->SetGrabPos(*page, m_zoom);
    CalcSelCtrlRgn();
    repaint();
    refreshPropertySheet();
    SetTlbXYWidthHeight();
}

namespace {

// Local to this source, so alignSelection takes the edge as an int and casts it back.
enum class AlignEdge { Left, Right, Top, Bottom };

// Moves one item so that its edge meets the region's; true when it moved.
bool alignItem(design::CDesignPage &page, const ItemRef &ref, const print::dwRECT &region, AlignEdge edge)
{
    bool moved = false;
    designer::visitItem(page, ref, [&](auto &item) {
        using T = std::decay_t<decltype(item)>;
        // A line is shifted as a whole: both ends get the same offset, so its length and slope
        // stay the same.
        if constexpr (std::is_same_v<T, design::CLinePrintStyle>) {
            double dx = 0, dy = 0;
            switch (edge) {
            case AlignEdge::Left: dx = region.Left - item.Left(); break;
            case AlignEdge::Right: dx = region.Right - std::max(item.x1(), item.x2()); break;
            case AlignEdge::Top: dy = region.Top - item.Top(); break;
            case AlignEdge::Bottom: dy = region.Bottom - std::max(item.Y1(), item.y2()); break;
            }
            moved = dx != 0 || dy != 0;
            item.Pos1 = {float(item.Pos1.X + dx), float(item.Pos1.Y + dy)};
            item.Pos2 = {float(item.Pos2.X + dx), float(item.Pos2.Y + dy)};
        } else {
            const qint32 width = item.Width(), height = item.Height();
            const qint32 left = item.Left, top = item.Top;
            switch (edge) {
            case AlignEdge::Left: item.Left = region.Left; break;
            case AlignEdge::Right: item.Left = region.Right - width; break;
            case AlignEdge::Top: item.Top = region.Top; break;
            case AlignEdge::Bottom: item.Top = region.Bottom - height; break;
            }
            // Right and Bottom are stored values, so they are set again from the size saved above.
            // A region ending at 5000 and a width of 1200 give Left 3800 and Right 5000.
            item.Right = item.Left + width;
            item.Bottom = item.Top + height;
            moved = item.Left != left || item.Top != top;
        }
    });
    return moved;
}

} // namespace

// Aligns the selected items to one edge of the rectangle around them, so the outermost item stays
// and the others come to it.
void frmDesign::alignSelection(int edge)
{
    design::CDesignPage *page = shownPage();
    if (!page || !CalcSelCtrlRgn())
        return;
    WaitPointer wait;
    const print::dwRECT region = m_selRgn;
    bool moved = false;
    // alignItem stands before "|| moved", so it runs for each selected item even after one has
    // moved.
    for (const auto &handle : m_handles)
        if (designer::isSelected(*page, handle->source()))
            moved = alignItem(*page, handle->source(), region, AlignEdge(edge)) || moved;
    if (moved)
        designChanged();
    afterAlign();
}

void frmDesign::fncAlignLeft()
{
    alignSelection(int(AlignEdge::Left));
}

void frmDesign::fncAlignRight()
{
    alignSelection(int(AlignEdge::Right));
}

void frmDesign::fncAlignTop()
{
    alignSelection(int(AlignEdge::Top));
}

void frmDesign::fncAlignBottom()
{
    alignSelection(int(AlignEdge::Bottom));
}

// Gives the selection the width or height of the reference item, which must still exist on the
// page. A false result from changeBoxes is reported to the user and takes no undo level.
void frmDesign::sameSize(bool width)
{
    design::CDesignSheet *s = sheet();
    design::CDesignPage *page = shownPage();
    TwipRect reference;
    if (!s || !page || !CalcSelCtrlRgn() || !designer::rectOf(*page, designerState().gobjSelectedItem, &reference))
        return;
    WaitPointer wait;
    const qint32 value = width ? reference.Right - reference.Left : reference.Bottom - reference.Top;
    const bool changed = mdlChangeRect::changeBoxes(*page, s->SIZE,
                                                    width ? mdlChangeRect::BoxEdge::Width : mdlChangeRect::BoxEdge::Height,
                                                    value);
    if (!changed) {
        msgbox::MsgBox(LoadResString(15019), msgbox::vbExclamation, gstrTitle, this);
        return;
    }
    designChanged();
    afterAlign();
}

void frmDesign::fncAlignWidth()
{
    sameSize(true);
}

void frmDesign::fncAlignHeight()
{
    sameSize(false);
}

// Moves the current item within the handle list: order 0 to the front, another value to the back.
// Nothing happens when the current handle is not in the list, which indexOf reports as 0.
void frmDesign::ChangeZOrder(int order)
{
    const design::CDesignPage *page = shownPage();
    if (!page || !m_currentHandle || designer::handleOrder(*page).isEmpty())
        return;
    const int position = m_handles.indexOf(m_currentHandle);
    if (position == 0)
        return;
    m_handles.Remove(position);
    // Only the hit-test order changes; the current handle stays the one taken out.
    m_handles.Add(nullptr, order != 0 ? 0 : 1, m_currentHandle->source(), *page, m_zoom);
}

// The region is in sheet twips, the offsets and limits in display twips. A move that would break
// the margin is refused whole and not shortened: at zoom 1, Left 100 and xMove -20 give 80, which
// is below 90.
bool frmDesign::moveAllowed(const print::dwRECT &region, double xMove, double yMove, double xMovemax,
                            double yMovemax, bool keyboard, int direction) const
{
    const double z = m_zoom;
    const bool left = region.Left * z + xMove < kMargin * z;
    const bool top = region.Top * z + yMove < kMargin * z;
    const bool right = region.Right * z + xMove > xMovemax - kMargin * z;
    const bool bottom = region.Bottom * z + yMove > yMovemax - kMargin * z;
    if (!keyboard)
        return !(left || top || right || bottom);
    // With the arrow keys just the edge in the direction of travel counts, so an item that already
    // lies past another margin can still be moved.
    switch (direction) {
    case 1: return !left;
    case 2: return !top;
    case 3: return !right;
    case 4: return !bottom;
    default: return false;
    }
}

// Tests the region as a whole and then moves the selected items, so they go together or not at
// all. False means the model was left alone.
bool frmDesign::MoveControl(const print::dwRECT &region, double xMove, double yMove, double xMovemax,
                            double yMovemax, bool keyboard, int direction)
{
    design::CDesignPage *page = shownPage();
    if (!page || !moveAllowed(region, xMove, yMove, xMovemax, yMovemax, keyboard, direction))
        return false;
    for (const auto &handle : m_handles) {
        if (!designer::isSelected(*page, handle->source()))
            continue;
        designer::moveItemBy(*page, handle->source(), xMove / m_zoom, yMove / m_zoom);
        handle->SetGrabPos(*page, m_zoom);
    }
    return true;
}

// Serves pointer drags and arrow keys. A zero offset gives false, so the callers take no undo
// level for it.
bool frmDesign::moveSelection(const print::dwRECT &region, double xMove, double yMove, bool keyboard, int direction)
{
    if ((xMove == 0 && yMove == 0) || !moveAllowed(region, xMove, yMove, m_drawWidth, m_drawHeight, keyboard, direction))
        return false;
    return MoveControl(region, xMove, yMove, m_drawWidth, m_drawHeight, keyboard, direction);
}

// ---- Background picture and scanning ----

namespace {

void CenterDialog(QWidget &dialog)
{
    // The size must be settled first, because the position is worked out from it.
    dialog.adjustSize();
    if (const QScreen *screen = dialog.screen()) {
        const QRect area = screen->availableGeometry();
        dialog.move(area.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
    }
}

} // namespace

// Painting asks for the picture each time, so a file is read once and kept. A file that cannot be
// read is kept as a null image and not tried again until its entry is removed. The returned
// pointer leads into the cache and must not be used after the cache changes.
const QImage *frmDesign::loadedBackPicture(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    auto found = m_backPictures.find(path);
    if (found == m_backPictures.end())
        found = m_backPictures.insert(path, QImage(path));
    return found->isNull() ? nullptr : &*found;
}

void frmDesign::DrawBackPicture(QPainter &painter)
{
    if (!m_picViewButton->isChecked())
        return;
    const design::CDesignPage *page = shownPage();
    if (!page)
        return;
    const QImage *picture = loadedBackPicture(page->PicFilePath);
    if (!picture)
        return;
    const double tpp = twipsPerPixel();
    // PicFileZoom is a percentage that comes on top of the view's zoom. The offsets are in sheet
    // twips, so they are scaled by the view's zoom alone.
    const QSizeF size = backpicture::drawnSize(backpicture::himetricSize(*picture), page->PicFileZoom, m_zoom);
    const QRectF target(page->PicFileOffX * m_zoom / tpp, page->PicFileOffY * m_zoom / tpp, size.width() / tpp,
                        size.height() / tpp);
    painter.drawImage(target, *picture);
}

// Sets the background picture of the shown page. A path that is not an existing file with a
// picture's name clears it. The result is true only if the image could be read.
bool frmDesign::setBackPicture(const QString &path)
{
    QString taken = path;
    if (!QFileInfo(taken).isFile() || !backpicture::isPictureFileName(taken))
        taken.clear();
    m_backPicturePath = taken;
    design::CDesignPage *page = shownPage();
    if (!page)
        return false;
    page->PicFilePath = taken;
    if (taken.isEmpty())
        return false;
    m_backPictures.remove(taken);  // the file may have changed since it was last read
    // A file that has a picture's name but cannot be read is not kept as the page's path.
    if (!loadedBackPicture(taken))
        page->PicFilePath.clear();
    designChanged();
    repaint();
    return !page->PicFilePath.isEmpty();
}

void frmDesign::mnuFileSelectSource_Click()
{
    const Result<QList<scanner::Device>> found = scanner::devices();
    if (!found) {
        msgbox::MsgBox(found.error(), msgbox::vbExclamation, gstrTitle);
        return;
    }
    if (found->isEmpty()) {
        msgbox::MsgBox(QStringLiteral("スキャナーが見つかりません"), msgbox::vbExclamation, gstrTitle);
        return;
    }
    QStringList names;
    int current = 0;
    for (const scanner::Device &device : *found) {
        // The scanner in use is offered first. names and found have the same order, so the
        // position of the chosen text leads to the device.
        if (device.name == scanner::selectedDevice())
            current = int(names.size());
        names.append(device.description + QStringLiteral(" (") + device.name + u')');
    }
    bool ok = false;
    const QString chosen = QInputDialog::getItem(this, QStringLiteral("スキャナの選択"), QStringLiteral("スキャナー:"),
                                                 names, current, false, &ok);
    if (ok)
        scanner::setSelectedDevice(found->at(names.indexOf(chosen)).name);
}

void frmDesign::mnuFileAquire_Click()
{
    // A free file name is sought before scanning, so a scan that could not be stored is not
    // started.
    const std::optional<QString> path = backpicture::nextScanFileName(backpicture::scanFolder());
    if (!path) {
        msgbox::MsgBox(QStringLiteral("スキャン画像を保存するファイル名がありません。"), msgbox::vbExclamation, gstrTitle);
        return;
    }
    // The wait cursor lives inside the lambda and is gone before a message box or the rotate
    // dialog opens.
    Result<QImage> scanned = [] {
        WaitPointer wait;
        return scanner::acquire();
    }();
    if (!scanned) {
        msgbox::MsgBox(scanned.error(), msgbox::vbExclamation, gstrTitle);
        return;
    }
    frmRotate dialog(*scanned, this);
    dialog.exec();
    if (dialog.pbCancel)
        return;
    const QImage &picture = dialog.picture();
    const Result<> saved = backpicture::saveBitmap4(picture, *path);
    if (!saved) {
        msgbox::MsgBox(saved.error(), msgbox::vbExclamation, gstrTitle);
        return;
    }
    double zoom = dialog.psngZoom;
    if (dialog.pbAutoZoom && picture.width() > 0 && picture.height() > 0) {
        // Fit the whole picture into the drawing area.
        const QSizeF natural = backpicture::drawnSize(backpicture::himetricSize(picture), 100, m_zoom);
        // natural is the picture's size at 100 percent, and the tighter direction decides: 12000
        // by 18000 in an area of 9000 by 9000 gives min(0.75, 0.5), so 50 percent.
        zoom = std::min(m_drawWidth / natural.width(), m_drawHeight / natural.height()) * 100;
    }
    design::CDesignPage *page = shownPage();
    if (!page)
        return;
    m_backPicturePath = *path;
    page->PicFileOffX = dialog.plngMarginX;
    page->PicFileOffY = dialog.plngMarginY;
    page->PicFilePath = *path;
    page->PicFileZoom = float(zoom);
    // An older image cached under this name would otherwise be shown in place of the new scan.
    m_backPictures.remove(*path);
    if (!loadedBackPicture(*path))
        page->PicFilePath.clear();
    designChanged();
    repaint();
}

void frmDesign::showPictureProperty()
{
    frmPictureProperty dialog(shownPage(), this);
    CenterDialog(dialog);
    dialog.exec();
    // The dialog is handed the page itself, and an edit is recorded just when it reports a change.
    if (dialog.changed())
        designChanged();
    repaint();
}

// Puts the same picture and zoom into each selected picture item of the shown page. If none is
// selected, no edit is recorded.
void frmDesign::SetPicture(const QByteArray &picture, qint32 zoom)
{
    design::CDesignPage *page = shownPage();
    if (!page)
        return;
    bool any = false;
    for (design::CPicPrintStyle &item : page->Pics) {
        if (!item.Selected)
            continue;
        item.pic = picture;
        item.PicZoom = zoom;
        any = true;
    }
    if (any)
        designChanged();
}

void frmDesign::loadPictureIntoSelection()
{
    frmSelLoadWay way(this);
    CenterDialog(way);
    way.exec();
    if (way.pbCancel)
        return;
    // A file's bytes go in with a zoom of 0, while a scan takes the zoom set in the rotate dialog.
    // Cancelling or failing on either way leaves the items as they were.
    if (way.pbSelLoad) {
        const QString path = QFileDialog::getOpenFileName(
            this, QString(), QString(), QStringLiteral("画像ファイル (*.bmp *.ico *.wmf *.emf *.jpg *.png)"));
        if (!backpicture::isPictureFileName(path))
            return;
        const Result<QByteArray> bytes = design::pictureBytesFromFile(path);
        if (!bytes)
            return;
        SetPicture(*bytes, 0);
    } else {
        Result<QImage> scanned = [] {
            WaitPointer wait;
            return scanner::acquire();
        }();
        if (!scanned) {
            msgbox::MsgBox(scanned.error(), msgbox::vbExclamation, gstrTitle);
            return;
        }
        frmRotate2 dialog(*scanned, this);
        dialog.exec();
        if (dialog.pbCancel)
            return;
        QByteArray bytes;
        // The items store their picture as bytes, so the scanned image is written to memory in BMP
        // form first.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        dialog.picture().save(&buffer, "BMP");
        SetPicture(bytes, dialog.plngPicZoom);
    }
    designerHost().showPropertyWindow();
    repaint();
}

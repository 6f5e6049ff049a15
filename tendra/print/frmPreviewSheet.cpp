/*
 * Shows the current design sheet as it would print, one page at a time, in a scrollable window
 * with paging, zoom and print type. SetPic takes the paper size from the printer settings and goes
 * back to 100 %; drawPage renders the current page at the current zoom into a new image and puts
 * it in the label. Toolbar actions reach buttonClick by key, which moves the page number, keeps
 * the buttons' enabled state in step and redraws. The window also registers itself in the shared
 * print hooks while it lives, and its destructor withdraws that and brings the owner window back.
 */
#include "frmPreviewSheet.h"

#include "frmPageSet.h"
#include "pagecount.h"
#include "printdialogcontrol.h"
#include "printedstate.h"
#include "printjobs.h"
#include "printsheet.h"

#include <MdlRegistory.h>
#include <sheets.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace print {

namespace {

// The picture's scale: twips a screen pixel at 100 %.
constexpr double kTwipsPerPixel = 15;

// Looked up by name at each call rather than kept. The callers here test for null and then treat
// the sheet as having one page, or as printing one design page at a time.
const design::CDesignSheet *currentSheet()
{
    return design::gobjDesignSheets().Item(gstrCurrentSheet());
}

// Qt stacks override cursors, so each call with true needs its matching call with false, or the
// wait cursor stays.
void setWaitCursor(bool on)
{
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace

// Sets up the printer paper, counts the pages, builds the toolbar and registers the hooks, then
// draws the first page through the print type box. What concerns the paging buttons is left to
// finishSetUp.
frmPreviewSheet::frmPreviewSheet(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("印刷プレビュー"));
    // Closing destroys the window, and that is what runs the destructor's clean-up of the hooks.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    tlb = new QToolBar(this);
    tlb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    fra = new QFrame(this);
    cboPrtType = new QComboBox(fra);
    cboPrtType->setToolTip(QStringLiteral("印刷方法を変更します"));
    vpPrev = new QScrollArea(this);
    vpPrev->setAlignment(Qt::AlignCenter);
    vpPrev->setBackgroundRole(QPalette::Dark);
    // Created without a parent; the scroll area takes ownership in setWidget.
    picPrev = new QLabel;
    picPrev->setCursor(Qt::SizeAllCursor);
    picPrev->installEventFilter(this);
    vpPrev->setWidget(picPrev);
    stsBar = new QStatusBar(this);
    m_pagePanel = new QLabel(stsBar);
    m_zoomPanel = new QLabel(stsBar);
    stsBar->addWidget(m_pagePanel, 1);
    stsBar->addWidget(m_zoomPanel, 1);
    stsBar->setSizeGripEnabled(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tlb);
    layout->addWidget(vpPrev, 1);
    layout->addWidget(stsBar);

    setWaitCursor(true);
    // The printer settings are brought up to date first, because SetPic reads paper size and
    // orientation from printerObject().
    SetPrinterPaper();
    SyncPrinterWithDialog();
    SetPic();
    mintCurpage = 1;
    // The reading scope lasts just for the count. Without a current sheet the preview has one
    // page.
    const qint16 pages = [] {
        const PrintReadingScope reading;
        return currentSheet() ? GetSheetPageCount(*currentSheet()) : qint16(1);
    }();
    gintPageCount = pages;
    // gintPageCount keeps the number of design pages, while m_pageCount counts printed pages and
    // bounds the paging. They can differ when PrtMode is 1, where firstDesignPage moves on by two
    // design pages for each printed one.
    m_pageCount = currentSheet() && currentSheet()->PrtMode == 1 ? printedPageCount(pages, 1) : pages;
    if (printHooks().designerToolWindows)
        printHooks().designerToolWindows(false);
    gbPreviewShown() = true;
    BuildToolbar();
    // Runs once the event loop is reached, after this constructor has returned. With `this` as
    // context the call is dropped if the window is gone by then.
    QTimer::singleShot(1, this, &frmPreviewSheet::finishSetUp);
    // Both hooks capture `this`, so they must not outlive the window; the destructor empties them.
    // A redraw through the hook starts again from the paper size, at 100 %.
    printHooks().redrawPreview = [this] {
        SetPic();
        drawPage();
    };
    printHooks().raisePreview = [this] {
        raise();
        activateWindow();
    };
    // The order matters: the index of an entry is stored as gtOptions.PrtType.
    cboPrtType->addItems({QStringLiteral("全て"), QStringLiteral("データのみ"), QStringLiteral("データ以外"),
                          QStringLiteral("ユーザー設定")});
    // Filling an empty combo box selects entry 0. Clearing that first makes the setCurrentIndex
    // after the connect a real change even for type 0, so printTypeChosen runs and draws the first
    // page.
    cboPrtType->setCurrentIndex(-1);
    connect(cboPrtType, &QComboBox::currentIndexChanged, this, &frmPreviewSheet::printTypeChosen);
    // A stored type above 3 selects the last entry, and printTypeChosen then writes 3 back to the
    // options.
    cboPrtType->setCurrentIndex(std::min<int>(gtOptions.PrtType, 3));
    setWaitCursor(false);
}

// Undoes what the constructor and event() did to the rest of the program: hooks, shown flag,
// designer tool windows and the hidden owner.
frmPreviewSheet::~frmPreviewSheet()
{
    printHooks().redrawPreview = {};
    printHooks().raisePreview = {};
    gbPreviewShown() = false;
    if (printHooks().designerToolWindows)
        printHooks().designerToolWindows(true);
    if (printHooks().owner)
        printHooks().owner->show();
}

// Empty unless someone assigns it. A function set here runs in place of the frmPageSet dialog, and
// its result counts as that dialog's Edit().
std::function<bool(QWidget *)> &frmPreviewSheet::pageSetupRunner()
{
    static std::function<bool(QWidget *)> runner;
    return runner;
}

// Turns the table into toolbar entries. Each action gets its key as object name, which is how
// button() finds it again and how buttonClick knows what was pressed.
void frmPreviewSheet::BuildToolbar()
{
    // A null key makes a separator, and the key "cbo" marks the place of the print type box, so
    // these rows need no caption or tip.
    struct Button
    {
        const char *key, *caption, *tip;
        QStyle::StandardPixmap icon;
        bool enabled;
    };
    // The four page buttons start disabled; finishSetUp enables the forward ones if there is more
    // than one page.
    static const Button kButtons[] = {
        {"print", "印刷", "表示データを印刷します", QStyle::SP_DialogSaveButton, true},
        {"pageset", "設定", "ページ設定ダイアログを表示します", QStyle::SP_FileDialogDetailedView, true},
        {nullptr, nullptr, nullptr, QStyle::SP_CustomBase, false},
        {"page0", "先頭へ", "先頭ページを表示します", QStyle::SP_MediaSkipBackward, false},
        {"page1", "前へ", "前のページを表示します", QStyle::SP_MediaSeekBackward, false},
        {"page2", "次へ", "次のページを表示します", QStyle::SP_MediaSeekForward, false},
        {"page3", "最後へ", "最終ページを表示します", QStyle::SP_MediaSkipForward, false},
        {nullptr, nullptr, nullptr, QStyle::SP_CustomBase, false},
        {"zoom0", "拡大", "表示を拡大します", QStyle::SP_ArrowUp, true},
        {"zoom1", "縮小", "表示を縮小します", QStyle::SP_ArrowDown, true},
        {nullptr, nullptr, nullptr, QStyle::SP_CustomBase, false},
        {"cbo", nullptr, nullptr, QStyle::SP_CustomBase, true},
        {nullptr, nullptr, nullptr, QStyle::SP_CustomBase, false},
        {"close", "閉じる", "ウィンドウを閉じます", QStyle::SP_DialogCloseButton, true},
    };
    tlb->clear();
    for (const Button &b : kButtons) {
        if (!b.key) {
            tlb->addSeparator();
            continue;
        }
        const QString key = QString::fromUtf8(b.key);
        if (key == QStringLiteral("cbo")) {
            auto *row = new QHBoxLayout(fra);
            row->setContentsMargins(6, 0, 6, 0);
            row->addWidget(new QLabel(QStringLiteral("印刷の種類 ："), fra));
            row->addWidget(cboPrtType);
            // addWidget returns the action that stands for the widget in the toolbar; naming it
            // makes it reachable through button() too.
            tlb->addWidget(fra)->setObjectName(key);
            continue;
        }
        QAction *action = tlb->addAction(style()->standardIcon(b.icon), QString::fromUtf8(b.caption));
        action->setObjectName(key);
        action->setToolTip(QString::fromUtf8(b.tip));
        action->setEnabled(b.enabled);
        // The key is captured by value, since the local string ends with the loop pass.
        connect(action, &QAction::triggered, this, [this, key] { buttonClick(key); });
    }
}

// Gives null for a key the toolbar does not hold. Callers that use the result unchecked rely on
// the key being in BuildToolbar's table.
QAction *frmPreviewSheet::button(const QString &key) const
{
    for (QAction *action : tlb->actions())
        if (action->objectName() == key)
            return action;
    return nullptr;
}

void frmPreviewSheet::finishSetUp()
{
    setWaitCursor(true);
    {
        // The page is already drawn; without the blocker a changed index would run printTypeChosen
        // and draw it again.
        const QSignalBlocker block(cboPrtType);
        cboPrtType->setCurrentIndex(std::min<int>(gtOptions.PrtType, 3));
    }
    button(QStringLiteral("page0"))->setEnabled(false);
    button(QStringLiteral("page1"))->setEnabled(false);
    // The window opens on page 1, so there is nothing to go back to, and going forward needs a
    // second page.
    button(QStringLiteral("page2"))->setEnabled(m_pageCount > 1);
    button(QStringLiteral("page3"))->setEnabled(m_pageCount > 1);
    m_pagePanel->setText(pageText());
    setWaitCursor(false);
}

QString frmPreviewSheet::pageText() const
{
    return QStringLiteral("%1/%2ページ").arg(mintCurpage).arg(m_pageCount);
}

QString frmPreviewSheet::zoomText() const
{
    // The second percent sign is not followed by a digit, so arg() leaves it as text: a zoom of
    // 120 gives "ズーム120%".
    return QStringLiteral("ズーム%1%").arg(std::lround(msngPrevZoom));
}

QImage frmPreviewSheet::picture() const
{
    return picPrev->pixmap().toImage();
}

// Translates the printed page into the design page it starts with. With PrtMode 1 two design pages
// share a printed page, so printed page 3 starts at 2 * 3 - 1 = 5; otherwise the numbers are
// equal.
qint32 frmPreviewSheet::firstDesignPage() const
{
    if (mintCurpage <= 1)
        return 1;
    const design::CDesignSheet *sheet = currentSheet();
    return sheet && sheet->PrtMode == 1 ? 2 * mintCurpage - 1 : mintCurpage;
}

// Works out the unzoomed page size in twips, resets the zoom and shows a blank page; it draws no
// content, so a drawPage has to follow. Callers that come from the toolbar enable both zoom
// buttons again, as the zoom may have stood at a limit.
void frmPreviewSheet::SetPic()
{
    const DeviceMode &mode = printerObject();
    const bool landscape = mode.orientation == 2;
    // 5.67 twips make a tenth of a millimetre. A paper width of 2100 gives 11907 twips, or 794
    // pixels at 15 twips each. Landscape swaps the two sides.
    m_baseWidth = (landscape ? mode.paperLength : mode.paperWidth) * 5.67;
    m_baseHeight = (landscape ? mode.paperWidth : mode.paperLength) * 5.67;
    msngPrevZoom = 100;
    // At least one pixel each way, since a pixmap with a zero side is null and could not be
    // filled.
    QPixmap blank(std::max(1, int(std::lround(m_baseWidth / kTwipsPerPixel))),
                  std::max(1, int(std::lround(m_baseHeight / kTwipsPerPixel))));
    blank.fill(Qt::white);
    picPrev->setPixmap(blank);
    picPrev->resize(blank.size());
}

// Renders the current page from scratch at the current zoom. m_baseWidth and m_baseHeight must
// have been set by SetPic; they stay unzoomed, so repeated zooming adds up no rounding errors.
void frmPreviewSheet::drawPage()
{
    // The preview stays open while the records change (the company information among them)
    // and windows open and close: every drawing reads them as they are then.
    const PrintReadingScope reading;
    const double factor = msngPrevZoom / 100.0;
    // For a width of 11907 twips at 120 %, 11907 * 1.2 / 15 = 952.56, rounded to 953 pixels.
    const int width = std::max(1, int(std::lround(m_baseWidth * factor / kTwipsPerPixel)));
    const int height = std::max(1, int(std::lround(m_baseHeight * factor / kTwipsPerPixel)));
    QImage image(width, height, QImage::Format_RGB32);
    // 96 dpi: a pixel is 15 twips at 100 %.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    // A new QImage holds undefined pixels, so the paper has to be painted white before the page is
    // drawn on it.
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is turned into a pixmap.
        QPainter painter(&image);
        PrintTarget target;
        // Taken from the rounded pixel size, so the target matches the image exactly: 794 pixels
        // give 11910 twips, not 11907. It grows with the zoom, and the factor is passed along
        // separately.
        target.scaleWidth = width * kTwipsPerPixel;
        target.scaleHeight = height * kTwipsPerPixel;
        PrintSheetPage(painter, target, gstrCurrentSheet(), firstDesignPage(), 0, float(factor));
    }
    picPrev->setPixmap(QPixmap::fromImage(image));
    picPrev->resize(image.size());
}

// The order counts: Form_Resize derives the scroll steps from the size that drawPage has just
// given the picture.
void frmPreviewSheet::redraw()
{
    setWaitCursor(true);
    drawPage();
    Form_Resize();
    m_pagePanel->setText(pageText());
    m_zoomPanel->setText(zoomText());
    setWaitCursor(false);
}

// Carries out the toolbar command named by `key`. Unknown keys and disabled buttons are ignored,
// so the enabled state also guards the page and zoom limits for a direct call.
void frmPreviewSheet::buttonClick(const QString &key)
{
    QAction *action = button(key);
    if (!action || !action->isEnabled())
        return;
    const auto enable = [this](std::initializer_list<const char *> keys, bool on) {
        for (const char *k : keys)
            button(QString::fromUtf8(k))->setEnabled(on);
    };
    if (key == QStringLiteral("print")) {
        PrintCurrentSheet();
        // Printing is followed by a fresh start from the printer's paper size, which also resets
        // the zoom.
        SetPic();
        enable({"zoom0", "zoom1"}, true);  // back at 100 %
    } else if (key == QStringLiteral("pageset")) {
        ShowPageSetup();
    } else if (key == QStringLiteral("page0")) {
        // The way forward is opened without looking at m_pageCount: this button is enabled only
        // after leaving page 1, so a second page exists.
        mintCurpage = 1;
        enable({"page0", "page1"}, false);
        enable({"page2", "page3"}, true);
    } else if (key == QStringLiteral("page1")) {
        // Steps back and stops at 1. From page 2 the result is 1, and both backward buttons go
        // off.
        mintCurpage = qint16(mintCurpage - 1);
        if (mintCurpage <= 1) {
            mintCurpage = 1;
            enable({"page0", "page1"}, false);
        }
        enable({"page2", "page3"}, m_pageCount > 1);
    } else if (key == QStringLiteral("page2")) {
        // The mirror of the step back: on reaching m_pageCount the forward buttons go off, and the
        // backward ones come on if there is more than one page.
        mintCurpage = qint16(mintCurpage + 1);
        if (mintCurpage >= m_pageCount) {
            mintCurpage = m_pageCount;
            enable({"page2", "page3"}, false);
        }
        enable({"page0", "page1"}, m_pageCount > 1);
    } else if (key == QStringLiteral("page3")) {
        mintCurpage = m_pageCount;
        enable({"page0", "page1"}, m_pageCount > 1);
        enable({"page2", "page3"}, false);
    } else if (key == QStringLiteral("zoom0") || key == QStringLiteral("zoom1")) {
        // Returns early because ChangeZoom draws the page and updates the zoom panel itself.
        ChangeZoom(key == QStringLiteral("zoom0"));
        return;
    } else if (key == QStringLiteral("close")) {
        // Returns without a redraw, as the window is about to be deleted.
        close();
        return;
    }
    redraw();
}

// Moves the zoom by 20 within 20 to 200 %. From 100 it takes five steps to the upper limit and
// four to the lower. The button that reaches a limit is disabled, and a step either way enables
// the opposite one.
void frmPreviewSheet::ChangeZoom(bool zoomIn)
{
    setWaitCursor(true);
    if (zoomIn) {
        msngPrevZoom += 20;
        if (msngPrevZoom >= 200) {
            msngPrevZoom = 200;
            button(QStringLiteral("zoom0"))->setEnabled(false);
        }
        button(QStringLiteral("zoom1"))->setEnabled(true);
    } else {
        msngPrevZoom -= 20;
        if (msngPrevZoom <= 20) {
            msngPrevZoom = 20;
            button(QStringLiteral("zoom1"))->setEnabled(false);
        }
        button(QStringLiteral("zoom0"))->setEnabled(true);
    }
    m_zoomPanel->setText(zoomText());
    drawPage();
    Form_Resize();
    setWaitCursor(false);
}

// Lets the user change the page setup. The dialog writes to the print-dialog control, so the
// printer has to be synchronised before SetPic reads the new paper. The page itself is drawn by
// buttonClick's redraw, which follows even after a cancel.
void frmPreviewSheet::ShowPageSetup()
{
    bool edited = false;
    if (pageSetupRunner()) {
        edited = pageSetupRunner()(this);
    } else {
        frmPageSet dialog(this);
        dialog.exec();
        edited = dialog.Edit();
    }
    if (edited) {
        SyncPrinterWithDialog();
        SetPic();
        button(QStringLiteral("zoom0"))->setEnabled(true);  // back at 100 %
        button(QStringLiteral("zoom1"))->setEnabled(true);
    }
}

// Index -1 means no selection and has to be left out, because as a quint8 it would be stored as
// 255.
void frmPreviewSheet::printTypeChosen(int index)
{
    if (index < 0)
        return;
    gtOptions.PrtType = quint8(index);
    drawPage();
}

// Sets the scroll steps to a twentieth and a fifth of the picture, at least 1. A picture 794
// pixels wide scrolls by 39 a step and 158 a page.
void frmPreviewSheet::Form_Resize()
{
    if (isMinimized())
        return;
    // The scroll area centres a picture smaller than itself and scrolls a larger one; the
    // steps follow the picture's size.
    vpPrev->horizontalScrollBar()->setSingleStep(std::max(1, picPrev->width() / 20));
    vpPrev->verticalScrollBar()->setSingleStep(std::max(1, picPrev->height() / 20));
    vpPrev->horizontalScrollBar()->setPageStep(std::max(1, picPrev->width() / 5));
    vpPrev->verticalScrollBar()->setPageStep(std::max(1, picPrev->height() / 5));
}

void frmPreviewSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

// Ties the window's own close control to the toolbar: while the close button is disabled, a close
// request is refused. Without such a button the window closes normally.
void frmPreviewSheet::closeEvent(QCloseEvent *event)
{
    QAction *close = button(QStringLiteral("close"));
    if (close && !close->isEnabled()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Activation hides the owner window, so that the preview stands in its place; the destructor shows
// it again. The visibility test keeps later activations from hiding it twice.
bool frmPreviewSheet::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        if (printHooks().owner && printHooks().owner->isVisible())
            printHooks().owner->hide();
        picPrev->setFocus();
    }
    return QWidget::event(event);
}

// Lets the user drag the picture with the left mouse button to scroll it. The events are still
// passed on to the base class.
bool frmPreviewSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == picPrev) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                m_dragging = true;
                m_dragStart = mouse->position().toPoint();
            }
            break;
        }
        case QEvent::MouseMove:
            if (m_dragging) {
                // Positions are relative to the label, which itself moves as the area scrolls, so
                // m_dragStart stays fixed for the whole drag. Pressed at x = 300 and moved to 280,
                // the bar advances by 20 and point 300 of the picture is under the pointer again.
                // The scroll bars clamp values beyond their range.
                const QPoint delta = m_dragStart - static_cast<QMouseEvent *>(event)->position().toPoint();
                vpPrev->horizontalScrollBar()->setValue(vpPrev->horizontalScrollBar()->value() + delta.x());
                vpPrev->verticalScrollBar()->setValue(vpPrev->verticalScrollBar()->value() + delta.y());
            }
            break;
        case QEvent::MouseButtonRelease:
            m_dragging = false;
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace print

#include "documentwindow.h"

#include "documentchain.h"

#include <applicationstate.h>
#include <apptitle.h>
#include <entryguard.h>
#include <fieldplace.h>
#include <gridfocus.h>
#include <msgbox.h>
#include <openingfills.h>
#include <spreadgrid.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Focus that the keyboard or the window's own field order moved (setFocus() without a
// reason is the window's code moving it).
bool movesFocusByKeyboard(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason
           || reason == Qt::OtherFocusReason;
}

// Focus that the menu bar or a popup (a menu, a drop-down's list) takes or gives back.
bool comesWithMenu(const QEvent *event)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason == Qt::MenuBarFocusReason || reason == Qt::PopupFocusReason;
}

// The focus taken by the menu bar or by a menu that opens (not by a drop-down's list).
bool leavesForMenu(const QEvent *event)
{
    return static_cast<const QFocusEvent *>(event)->reason() == Qt::MenuBarFocusReason
           || (comesWithMenu(event) && qobject_cast<QMenu *>(QApplication::activePopupWidget()));
}

constexpr int kTwipsPerPixel = 15;
// Page pictures grow a little more than the fonts in the large mode, so that the larger
// fields still fit on them.
constexpr double kPictureWidthFactor = 1.32;

int twips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

int pixels(int twips)
{
    return twips / kTwipsPerPixel;
}

QString fieldText(const QWidget *field)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(field))
        return combo->currentText();
    return QString();
}

void setFieldText(QWidget *field, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->setText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->isEditable())
        combo->setEditText(text);
}

void scaleFont(QWidget *widget, double factor)
{
    QFont font = widget->font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * factor))));
    widget->setFont(font);
}

} // namespace

DocumentShell &documentShell()
{
    static DocumentShell shell;
    return shell;
}

DocumentWindow::DocumentWindow(int document, const QString &tag, const QString &title, QWidget *parent)
    : QWidget(parent), m_document(document)
{
    setProperty("Tag", tag);
    setWindowTitle(QStringLiteral("データ入力 - ") + title);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolBar = new QToolBar(this);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(m_toolBar);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack, 1);

    QAction *close = m_toolBar->addAction(QStringLiteral("閉じる"));
    close->setToolTip(QStringLiteral("画面を閉じます"));
    m_tools.insert(QStringLiteral("close"), close);
    connect(close, &QAction::triggered, this, &DocumentWindow::closeWindow);
    m_toolBar->addSeparator();
    m_chainSeparator = m_toolBar->addSeparator();
    QAction *previous = m_toolBar->addAction(QStringLiteral("前の書類"));
    previous->setToolTip(QStringLiteral("前の書類の入力画面を表示します"));
    // A chain button leads only to a document that has a window in the program.
    const auto reachable = [](int target) {
        return target >= 0 && (!documentShell().hasDocument || documentShell().hasDocument(target));
    };
    previous->setEnabled(reachable(documents::previousDocument(document)));
    m_tools.insert(QStringLiteral("prefrm"), previous);
    connect(previous, &QAction::triggered, this, &DocumentWindow::showPreviousDocument);
    QAction *next = m_toolBar->addAction(QStringLiteral("次の書類"));
    next->setToolTip(QStringLiteral("次の書類の入力画面を表示します"));
    next->setEnabled(reachable(documents::nextDocument(document)));
    m_tools.insert(QStringLiteral("nextfrm"), next);
    connect(next, &QAction::triggered, this, &DocumentWindow::showNextDocument);
}

DocumentWindow::~DocumentWindow()
{
    noteClosed();
    // The widget's own teardown, which comes after this, hides a shown window and so moves the
    // focus out of its boxes; their editing-finished slots would then run on a window whose
    // derived part is already gone. Every document window is cut off from its children here.
    const QList<QObject *> children = findChildren<QObject *>();
    for (QObject *child : children)
        disconnect(child, nullptr, this, nullptr);
}

void DocumentWindow::closeWindow()
{
    // In the multiple-document area the frame is what closes; closing unloads the window.
    QWidget *frame = parentWidget() && parentWidget()->inherits("QMdiSubWindow") ? parentWidget() : this;
    if (frame != this)
        frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->close();
}

QAction *DocumentWindow::addToolButton(const QString &key, const QString &caption, const QString &toolTip)
{
    auto *action = new QAction(caption, m_toolBar);
    action->setToolTip(toolTip);
    m_toolBar->insertAction(m_chainSeparator, action);
    m_tools.insert(key, action);
    return action;
}

void DocumentWindow::addToolSeparator()
{
    m_toolBar->insertSeparator(m_chainSeparator);
}

int DocumentWindow::addPicturePage(QWidget *picture, int widthTwips, int heightTwips)
{
    Page page;
    page.port = new QScrollArea(m_stack);
    page.port->setWidgetResizable(false);
    page.port->setFrameShape(QFrame::NoFrame);
    page.canvas = new QWidget;
    page.canvas->setObjectName(QStringLiteral("vpPage%1").arg(m_pages.size()));
    page.canvas->setAttribute(Qt::WA_StyledBackground);
    page.canvas->setStyleSheet(QStringLiteral("#%1 { background: #a0a0a0; }").arg(page.canvas->objectName()));
    page.shadow = new QFrame(page.canvas);
    page.shadow->setObjectName(QStringLiteral("shp"));
    page.shadow->setStyleSheet(QStringLiteral("#shp { background: #404040; border: none; }"));
    page.picture = picture;
    picture->setParent(page.canvas);
    // The sheet is white paper; the selector keeps the colour off the fields on it.
    picture->setObjectName(QStringLiteral("picPage%1").arg(m_pages.size()));
    picture->setAttribute(Qt::WA_StyledBackground);
    picture->setStyleSheet(QStringLiteral("#%1 { background: white; }").arg(picture->objectName()));
    picture->setFixedSize(pixels(widthTwips), pixels(heightTwips));
    page.port->setWidget(page.canvas);
    m_stack->addWidget(page.port);
    m_pages.append(page);
    layoutPages();
    return int(m_pages.size()) - 1;
}

int DocumentWindow::addGridPage(QWidget *grid)
{
    Page page;
    page.grid = grid;
    m_stack->addWidget(grid);
    m_pages.append(page);
    return int(m_pages.size()) - 1;
}

QScrollArea *DocumentWindow::pagePort(int page) const
{
    return page >= 0 && page < m_pages.size() ? m_pages.at(page).port : nullptr;
}

QWidget *DocumentWindow::pagePicture(int page) const
{
    return page >= 0 && page < m_pages.size() ? m_pages.at(page).picture : nullptr;
}

void DocumentWindow::showPage(int page)
{
    if (page < 0 || page >= m_pages.size())
        return;
    m_currentPage = page;
    const Page &p = m_pages.at(page);
    m_stack->setCurrentWidget(p.port ? static_cast<QWidget *>(p.port) : p.grid);
    layoutPages();
}

void DocumentWindow::layoutPages()
{
    for (const Page &page : std::as_const(m_pages)) {
        if (!page.port)
            continue;
        const QSize port = page.port->viewport()->size();
        const QSize picture = page.picture->size();
        const int left = pixels(documents::pageOrigin(twips(port.width()), twips(picture.width())));
        const int top = pixels(documents::pageOrigin(twips(port.height()), twips(picture.height())));
        const int width = std::max(port.width(), pixels(documents::pageScrollExtent(twips(picture.width()))));
        const int height = std::max(port.height(), pixels(documents::pageScrollExtent(twips(picture.height()))));
        page.canvas->resize(width, height);
        page.picture->move(left, top);
        page.shadow->setGeometry(left + pixels(180), top + pixels(180), picture.width(), picture.height());
        page.shadow->lower();
    }
}

void DocumentWindow::scrollIntoView(QWidget *field)
{
    for (const Page &page : std::as_const(m_pages)) {
        if (!page.port || !page.picture->isAncestorOf(field))
            continue;
        const QRect box(field->mapTo(page.picture, QPoint(0, 0)), field->size());
        QScrollBar *vertical = page.port->verticalScrollBar();
        QScrollBar *horizontal = page.port->horizontalScrollBar();
        const QSize port = page.port->viewport()->size();
        vertical->setValue(pixels(documents::scrollOffsetFor(twips(box.top()), twips(box.height()),
                                                             twips(page.picture->y()), twips(port.height()),
                                                             twips(vertical->value()), 100)));
        horizontal->setValue(pixels(documents::scrollOffsetFor(twips(box.left()), twips(box.width()),
                                                               twips(page.picture->x()), twips(port.width()),
                                                               twips(horizontal->value()), 1000)));
        return;
    }
}

void DocumentWindow::showHelp(const QString &text)
{
    if (documentShell().setStatusText)
        documentShell().setStatusText(text);
}

void DocumentWindow::watchField(QWidget *field, const QString &help)
{
    if (!field)
        return;
    m_help.insert(field, help);
    field->installEventFilter(this);
    if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->lineEdit()) {
        m_help.insert(combo->lineEdit(), help);
        combo->lineEdit()->installEventFilter(this);
    }
}

void DocumentWindow::watchGrid(widgets::SpreadGrid *grid, bool editCommands)
{
    grid->installEventFilter(this);
    m_help.insert(grid, QString());
    // The Enter that ends an entry goes on by the window's rules for Enter on the cell.
    grid->setEnterAfterEntry(true);
    // The grid's commands are its own while it or a cell's editor has the focus, also for a
    // menu opened over it.
    m_grids.append(grid);
    if (editCommands)
        m_editGrids.append(grid);
    widgets::followGridFocus(grid, [this, grid, editCommands](bool focused) {
        if (focused)
            gridFocused(grid);
        else if (editCommands && documentShell().enableEditCommands)
            documentShell().enableEditCommands(false);
    });
    connect(grid, &widgets::SpreadGrid::cellRightClicked, this, [this, grid](int row, int column, const QPoint &pos) {
        if (grid->isEditing())
            return;
        if (!grid->selectedBlock().contains(row, column) && !grid->moveToCell(row, column))
            return;
        preparePopup();
        if (documentShell().showGridPopup)
            documentShell().showGridPopup(pos);
    });
}

void DocumentWindow::gridFocused(widgets::SpreadGrid *grid)
{
    if (m_editGrids.contains(grid) && documentShell().enableEditCommands)
        documentShell().enableEditCommands(true);
}

bool DocumentWindow::fieldKey(QWidget *, int, Qt::KeyboardModifiers)
{
    return false;
}

bool DocumentWindow::eventFilter(QObject *watched, QEvent *event)
{
    const auto help = m_help.constFind(watched);
    if (help == m_help.cend())
        return QWidget::eventFilter(watched, event);
    auto *field = static_cast<QWidget *>(watched);
    if (auto *combo = qobject_cast<QComboBox *>(field->parentWidget()); combo && combo->lineEdit() == field)
        field = combo;
    auto *grid = qobject_cast<widgets::SpreadGrid *>(field);
    switch (event->type()) {
    case QEvent::FocusIn: {
        if (grid)
            break;
        m_savedText = fieldText(field);
        // Scrolling a field into view is for the keyboard. A clicked field is under the
        // pointer already, and a field that gets its focus back with its window was left
        // in view: scrolling then would move the form under the pointer, and the clerk's
        // next click would land on the box beside the one aimed at.
        if (const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            movesFocusByKeyboard(reason) && !(m_opening && reason == Qt::OtherFocusReason))
            scrollIntoView(field);
        showHelp(*help);
        appState().gbFieldEntered = true;
        // The keys coming back from a menu (the main window's menus, left by Esc or with a
        // command chosen) are not the clerk coming to the box: the clerk never left it, and the
        // first key typed goes in at the cursor, not over the whole text. A drop-down's box still
        // offers its text for retyping after a choice from its list.
        const bool backFromMenu = std::exchange(m_leftForMenu, nullptr) == watched && comesWithMenu(event);
        if (auto *line = qobject_cast<QLineEdit *>(watched); line && !backFromMenu) {
            // After the click that brought the focus has placed the cursor.
            QTimer::singleShot(0, line, [line] {
                if (line->hasFocus())
                    line->selectAll();
            });
        }
        break;
    }
    case QEvent::FocusOut:
        // The menu bar hands the keys on to its menu: still with the menus.
        if (leavesForMenu(event))
            m_leftForMenu = watched;
        else if (!(m_leftForMenu == watched && comesWithMenu(event)))
            m_leftForMenu = nullptr;
        if (static_cast<QFocusEvent *>(event)->reason() == Qt::PopupFocusReason)
            break;
        showHelp(QString());
        break;
    case QEvent::MouseButtonPress:
        m_opening = false;
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (m_opening) {
            m_opening = false;
            scrollIntoView(field);
        }
        if (grid) {
            if (grid->isEditing())
                break;
            return fieldKey(grid, key->key(), key->modifiers());
        }
        if (key->key() == Qt::Key_Escape) {
            setFieldText(field, m_savedText);
            appState().gbFieldEntered = true;
            return true;
        }
        if (fieldKey(field, key->key(), key->modifiers()))
            return true;
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void DocumentWindow::MenuSide(bool besidePane)
{
    m_menuSide = besidePane;
    // A window whose frame became active while the area took it in (a grid window focuses its
    // grid when it loads) has had the activation that would take the request: it docks now,
    // or it would stay at the size the area gave it.
    if (m_menuSide && (isVisible() || !m_firstActivation))
        dock();
}

void DockBesidePane(QWidget *window)
{
    if (!documentShell().dockArea)
        return;
    const std::optional<QRect> area = documentShell().dockArea();
    if (!area)
        return;
    QWidget *parent = window->parentWidget();
    QWidget *frame = parent && parent->inherits("QMdiSubWindow") ? parent : window;
    frame->showNormal();
    frame->setGeometry(*area);
}

namespace {

class StripPort final : public QScrollArea
{
public:
    explicit StripPort(QWidget *strip)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setWidget(strip);
        strip->installEventFilter(this);
        fitHeight();
    }

    QSize sizeHint() const override { return {widget()->sizeHint().width(), height()}; }
    QSize minimumSizeHint() const override { return {0, height()}; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QScrollArea::resizeEvent(event);
        fitHeight();
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            QTimer::singleShot(0, this, [this] { fitHeight(); });
        return QScrollArea::eventFilter(watched, event);
    }

private:
    // The strip's height, and the scroll bar's below it while the strip is cut.
    void fitHeight()
    {
        const QSize strip = widget()->minimumSizeHint().expandedTo(widget()->minimumSize());
        const int bar = width() < strip.width() ? horizontalScrollBar()->sizeHint().height() : 0;
        const int wanted = std::max(strip.height(), widget()->sizeHint().height()) + bar;
        if (height() != wanted)
            setFixedHeight(wanted);
    }
};

} // namespace

QWidget *scrollingStrip(QWidget *strip)
{
    return new StripPort(strip);
}

void DocumentWindow::dock()
{
    m_menuSide = false;
    DockBesidePane(this);
}

void DocumentWindow::Form_Activate()
{
    if (documentShell().applyCommandState)
        documentShell().applyCommandState(8);
    // The command state took the grid's commands away: a grid that has the focus as the window
    // comes forward keeps them.
    if (const QWidget *focus = QApplication::focusWidget()) {
        for (const QPointer<widgets::SpreadGrid> &grid : std::as_const(m_grids)) {
            if (grid && (grid == focus || grid->isAncestorOf(focus)))
                gridFocused(grid);
        }
    }
    if (documentShell().syncDataList)
        documentShell().syncDataList(m_document);
    if (m_menuSide)
        dock();
    const bool first = m_firstActivation;
    m_savedText.clear();
    m_firstActivation = false;
    if (first) {
        NoteDocumentWindowOpened(m_document);
        m_openingNoted = true;
    }
    // The window shows its records again as it comes forward, also when it comes back with the
    // main window after another program had the keys: a box that shows the text it showed keeps
    // the clerk's cursor and selection, where setting its text would put the cursor at its end.
    QWidget *focus = QApplication::focusWidget();
    const widgets::FieldPlace place = focus && isAncestorOf(focus) ? widgets::placeOf(focus) : widgets::FieldPlace{};
    activated(first);
    if (place.isPlace() && widgets::placeText(place.field) == place.text)
        widgets::putBack(place);
    // Whatever the opening did to the focus (the window's own call a moment after this, the
    // frame's activation), the page shows its left and top edge until the clerk acts.
    if (first) {
        QTimer::singleShot(10, this, [this] {
            if (!m_opening)
                return;
            for (const Page &page : std::as_const(m_pages)) {
                if (!page.port)
                    continue;
                page.port->horizontalScrollBar()->setValue(0);
                page.port->verticalScrollBar()->setValue(0);
            }
        });
    }
}

void DocumentWindow::activated(bool)
{
}

void DocumentWindow::showPreviousDocument()
{
    const int target = documents::previousDocument(m_document);
    if (target >= 0 && documentShell().showDocument)
        documentShell().showDocument(target);
}

void DocumentWindow::showNextDocument()
{
    const int target = documents::nextDocument(m_document);
    if (target >= 0 && documentShell().showDocument)
        documentShell().showDocument(target);
}

void DocumentWindow::ChangeSize(double factor)
{
    if (factor <= 0)
        return;
    setUpdatesEnabled(false);
    const bool larger = factor > 1;
    for (const Page &page : std::as_const(m_pages)) {
        QWidget *root = page.picture ? page.picture : page.grid;
        const QList<QWidget *> children = root->findChildren<QWidget *>();
        for (QWidget *child : children) {
            if (child->parent() && child->parent()->inherits("QAbstractItemView"))
                continue;  // a grid's own parts follow the grid
            if (child->minimumWidth() == child->maximumWidth() && child->minimumWidth() > 0)
                child->setFixedWidth(int(std::lround(child->minimumWidth() * factor)));
            if (child->minimumHeight() == child->maximumHeight() && child->minimumHeight() > 0)
                child->setFixedHeight(int(std::lround(child->minimumHeight() * factor)));
        }
        QList<widgets::SpreadGrid *> grids = root->findChildren<widgets::SpreadGrid *>();
        if (auto *grid = qobject_cast<widgets::SpreadGrid *>(root))
            grids.prepend(grid);
        for (widgets::SpreadGrid *grid : std::as_const(grids)) {
            scaleFont(grid, factor);
            for (int column = 0; column < grid->columnCount(); ++column)
                grid->setColumnWidth(column, int(std::lround(grid->columnWidth(column) * factor)));
            for (int row = 0; row < grid->rowCount(); ++row)
                grid->setRowHeight(row, int(std::lround(grid->rowHeight(row) * factor)));
            if (grid->minimumWidth() == grid->maximumWidth() && grid->minimumWidth() > 0)
                grid->setFixedSize(int(std::lround(grid->minimumWidth() * factor)),
                                   int(std::lround(grid->minimumHeight() * factor)));
        }
        if (page.picture) {
            scaleFont(page.picture, factor);  // children take the picture's font
            const double widthFactor = larger ? kPictureWidthFactor : 1 / kPictureWidthFactor;
            page.picture->setFixedSize(int(std::lround(page.picture->width() * widthFactor)),
                                       int(std::lround(page.picture->height() * factor)));
        }
    }
    if (documentShell().keepOnScreen)
        documentShell().keepOnScreen(this);
    layoutPages();
    setUpdatesEnabled(true);
}

bool DocumentWindow::event(QEvent *event)
{
    // In the multiple-document area the frame is what becomes active.
    if (event->type() == QEvent::ParentChange) {
        if (m_watchedFrame)
            disconnect(m_watchedFrame, nullptr, this, nullptr);
        m_watchedFrame = qobject_cast<QMdiSubWindow *>(parentWidget());
        if (m_watchedFrame) {
            connect(m_watchedFrame, &QMdiSubWindow::windowStateChanged, this,
                    [this](Qt::WindowStates before, Qt::WindowStates now) {
                        if ((now & Qt::WindowActive) && !(before & Qt::WindowActive))
                            Form_Activate();
                    });
        }
    }
    return QWidget::event(event);
}

void DocumentWindow::closeEvent(QCloseEvent *event)
{
    // The value being typed is taken first: the boxes are judged as the clerk left them, not
    // as the record held them before (a day put right and 閉じる pressed at once). A cell's
    // entry the window refuses is said at the cell, which the window stays open to show.
    const bool refused = widgets::endOpenEntry(this);
    commitPendingEdit();
    if (!programCloses() && (refused || !mayClose())) {
        event->ignore();
        return;
    }
    showHelp(QString());
    QWidget::closeEvent(event);
    // The window goes (its frame deletes it later); opened again it fills its document anew.
    noteClosed();
}

void DocumentWindow::noteClosed()
{
    if (!m_openingNoted)
        return;
    m_openingNoted = false;
    NoteDocumentWindowClosed(m_document);
}

void DocumentWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!isMinimized())
        layoutPages();
}

void DocumentWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QTimer::singleShot(0, this, [this] { layoutPages(); });
}

#pragma once

// What every document window does alike: its tag and caption, docking beside the navigation
// pane, the pages (a form sheet in a scrolling view port with a shadow, or a grid filling the
// window), large-font scaling, the toolbar with close and the previous and next documents of
// the chain, the help line, whole-text selection and Escape in the fields, and the first
// activation. Every edit goes straight into the application records; a document window never
// saves a file.
//
// The window reaches the shell only through documentShell(): the shell fills it in when it
// starts, so that this library needs nothing above it.

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QFrame;
class QMdiSubWindow;
class QScrollArea;
class QStackedWidget;
class QToolBar;

namespace widgets {
class SpreadGrid;
}

struct DocumentShell final
{
    std::function<bool(int document)> showDocument;      // through the document table
    std::function<void(const QString &text)> setStatusText;
    std::function<void(bool enabled)> enableEditCommands;
    std::function<void(int state)> applyCommandState;
    std::function<void(int document)> syncDataList;      // selects the document in the pane
    std::function<void(const QPoint &globalPos)> showGridPopup;
    // The area right of the navigation pane in the parent's coordinates; none when the pane
    // is not loaded.
    std::function<std::optional<QRect>()> dockArea;
    std::function<bool()> largeFonts;
    // Whether a document has a window in the program (the chain buttons lead only there).
    std::function<bool(int document)> hasDocument;
    std::function<void(QWidget *window)> keepOnScreen;
    // The main window's review-data import (without closing the windows first).
    std::function<void()> importReviewData;
    // A command of the main window's command bar by its id (page tools and the like).
    std::function<void(const QString &id, bool enabled)> enableCommand;
    // The same command shown in or taken out of its menus and toolbars.
    std::function<void(const QString &id, bool visible)> showCommand;
    // The prefecture special-input sheet window, opened and brought to the front.
    std::function<void()> showSpreadSheet;
};

DocumentShell &documentShell();

// Places `window` (its MDI frame, when it has one) right of the navigation pane over the main
// window's inner height, in its normal state; nothing when the shell gives no such area.
void DockBesidePane(QWidget *window);

// The strip above a grid (title, buttons, notes) in a port of its own that scrolls sideways
// where the window is narrower than the strip: a window docked beside a wide pane keeps every
// control of the strip whole, and the strip never makes the window wider than that room.
QWidget *scrollingStrip(QWidget *strip);

class DocumentWindow : public QWidget
{
    Q_OBJECT

public:
    // While one lives the program closes its windows (another file is opened, the program
    // ends): no window keeps itself open then.
    class ProgramCloses final
    {
    public:
        ProgramCloses() { ++s_programCloses; }
        ~ProgramCloses() { --s_programCloses; }
        ProgramCloses(const ProgramCloses &) = delete;
        ProgramCloses &operator=(const ProgramCloses &) = delete;
    };
    static bool programCloses() { return s_programCloses > 0; }

    DocumentWindow(int document, const QString &tag, const QString &title, QWidget *parent = nullptr);
    ~DocumentWindow() override;

    int documentNumber() const { return m_document; }

    // The shell's docking request: placed right of the navigation pane at the next
    // activation (true) or left alone (false).
    void MenuSide(bool besidePane);
    // Large fonts: every font, control, grid and page picture times the factor.
    void ChangeSize(double factor);
    // What the window does each time it becomes active; the MDI frame calls it, tests may.
    void Form_Activate();

    int currentPage() const { return m_currentPage; }
    QToolBar *toolBar() const { return m_toolBar; }
    QAction *toolButton(const QString &key) const { return m_tools.value(key); }

    // The port of a picture page, nullptr for a grid page.
    QScrollArea *pagePort(int page) const;
    QWidget *pagePicture(int page) const;

    // The help line of the main window.
    void showHelp(const QString &text);

protected:
    // Pages in order; a picture page is sized in twips and scrolls in its port.
    int addPicturePage(QWidget *picture, int widthTwips, int heightTwips);
    int addGridPage(QWidget *grid);
    void showPage(int page);

    // A toolbar button of the window's own; they stand between "close" and the chain.
    QAction *addToolButton(const QString &key, const QString &caption, const QString &toolTip);
    void addToolSeparator();

    // Field conventions: help line and whole-text selection on focus, Escape puts back the
    // text from before the focus, the help line is cleared when the field is left.
    void watchField(QWidget *field, const QString &help);
    void scrollIntoView(QWidget *field);

    // Grids: the popup on a right click, for grids that offer clipboard editing the edit
    // commands while they have focus, and the Enter that ends an entry moving on as Enter on
    // the cell does (fieldKey, then the grid's Enter direction).
    void watchGrid(widgets::SpreadGrid *grid, bool editCommands);
    // Runs just before the grid popup opens: a window shows or hides its own popup commands.
    virtual void preparePopup() {}
    // The commands a watched grid offers while it or a cell's editor has the focus: whenever the
    // focus comes to it, and as the window comes forward with the focus in it (the window's
    // command state took them away). The edit commands, for a grid that offers them.
    virtual void gridFocused(widgets::SpreadGrid *grid);

    // While the window copies the records into its controls, handlers store nothing.
    bool isFilling() const { return m_filling > 0; }
    class Filling final
    {
    public:
        explicit Filling(DocumentWindow *window) : m_window(window) { ++m_window->m_filling; }
        ~Filling() { --m_window->m_filling; }
        Filling(const Filling &) = delete;
        Filling &operator=(const Filling &) = delete;

    private:
        DocumentWindow *m_window;
    };

    // Window parts.
    virtual void activated(bool first);
    // Before the window goes: the value being edited reaches the record. Also when the window
    // then refuses to close: the box keeps the focus and what it shows.
    virtual void commitPendingEdit() {}
    // Whether the clerk may close the window, asked after commitPendingEdit: false while a box
    // holds what is no date (the clerk is told, and the typed text stays to be put right).
    virtual bool mayClose() { return true; }
    // A key in a watched field; true when the window handled it.
    virtual bool fieldKey(QWidget *field, int key, Qt::KeyboardModifiers modifiers);

    void showPreviousDocument();
    void showNextDocument();

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    static inline int s_programCloses = 0;

    struct Page
    {
        QScrollArea *port = nullptr;
        QWidget *canvas = nullptr;
        QWidget *picture = nullptr;
        QFrame *shadow = nullptr;
        QWidget *grid = nullptr;
    };
    void dock();
    void layoutPages();
    void closeWindow();

    int m_document;
    QToolBar *m_toolBar = nullptr;
    QAction *m_chainSeparator = nullptr;
    QHash<QString, QAction *> m_tools;
    QStackedWidget *m_stack = nullptr;
    QList<Page> m_pages;
    QHash<QObject *, QString> m_help;
    QList<QPointer<widgets::SpreadGrid>> m_grids;      // watched
    QList<QPointer<widgets::SpreadGrid>> m_editGrids;  // of them, those with the edit commands
    QString m_savedText;
    int m_currentPage = 0;
    int m_filling = 0;
    bool m_menuSide = false;
    bool m_firstActivation = true;
    bool m_openingNoted = false;  // the print reads the document as this window shows it
    void noteClosed();
    // Until the clerk's first key or click in a field the page stays at its left and top edge,
    // where the sheet's rows begin with their labels: the focus the opening and the window's code
    // give (a date at the top right of the sheet) is not scrolled into sight, the clerk's first
    // key in it is; a Tab is.
    bool m_opening = true;
    // The field that gave the keys to the menu bar or a menu, until they come back.
    QPointer<QObject> m_leftForMenu;
    QPointer<QMdiSubWindow> m_watchedFrame;
};

#include "mdlControlform.h"

#include "MDIMain.h"
#include "designerlink.h"
#include "shellservices.h"
#include "shellstate.h"
#include "windowroles.h"

#include <MdlErrTrap.h>
#include <documentwindow.h>
#include <entryguard.h>
#include <MdlRegistory.h>
#include <mdlRegControl.h>
#include <apptitle.h>
#include <applicationstate.h>
#include <msgbox.h>
#include <resstrings.h>
#include <stylefile.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <array>

namespace {

struct DocumentSlot
{
    DocumentFactory factory;
    QPointer<QWidget> window;
};

std::array<DocumentSlot, kDocumentCount> &slots()
{
    static std::array<DocumentSlot, kDocumentCount> table;
    return table;
}

QPointer<MDIMain> g_mainWindow;

// Unloads the child windows that `keep` does not protect.
void unloadChildren(const std::function<bool(QWidget *)> &keep)
{
    if (!g_mainWindow)
        return;
    const DocumentWindow::ProgramCloses programCloses;
    const QList<QMdiSubWindow *> windows = g_mainWindow->mdiArea()->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *sub : windows) {
        QWidget *content = sub->widget();
        if (keep(content ? content : sub))
            continue;
        sub->setAttribute(Qt::WA_DeleteOnClose);
        if (!sub->close())
            continue;
        // The window is deleted later; a show in the same command must load a fresh one.
        for (DocumentSlot &slot : slots()) {
            if (slot.window && (slot.window == content || slot.window == sub))
                slot.window = nullptr;
        }
    }
}

// Ends the entry open in the active child window (a box or a cell being edited) before the
// program closes it: a window the program closes keeps itself open for nothing. True when the
// entry was refused.
bool endActiveEntryRefused()
{
    QMdiSubWindow *active = g_mainWindow ? g_mainWindow->mdiArea()->activeSubWindow() : nullptr;
    QWidget *content = active ? active->widget() : nullptr;
    if (!content || isKeptRole(windowTag(content)) || isDesignerWindow(content))
        return false;
    const int before = widgets::entriesRefused();
    return widgets::endOpenEntry(content) || widgets::entriesRefused() != before;
}

} // namespace

QString DocumentTitle(int document)
{
    if (document < 0 || document >= kDocumentCount)
        return QString();
    // The titles are the program's texts 10 to 21, in document order.
    return LoadResString(10 + document);
}

void RegisterDocumentWindow(int document, DocumentFactory factory)
{
    if (document < 0 || document >= kDocumentCount)
        return;
    slots()[document].factory = std::move(factory);
}

bool IsDocumentWindowRegistered(int document)
{
    return document >= 0 && document < kDocumentCount && bool(slots()[document].factory);
}

void InitDocumentTable(MDIMain *mainWindow)
{
    g_mainWindow = mainWindow;
}

void ClearDocumentTable()
{
    for (DocumentSlot &slot : slots())
        slot.window = nullptr;
    g_mainWindow = nullptr;
}

MDIMain *MainWindow()
{
    return g_mainWindow;
}

void SetCommandState(qint32 state)
{
    if (g_mainWindow)
        g_mainWindow->setCommandState(state);
}

QWidget *DocumentWindow(int document)
{
    if (document < 0 || document >= kDocumentCount)
        return nullptr;
    return slots()[document].window;
}

bool DocumentsBesidePane()
{
    return ReadRegString(gstrTitle, QStringLiteral("Others"), QStringLiteral("ShowMenuSide"), QStringLiteral("1"))
           == QStringLiteral("1");
}

bool ShowDocumentWindow(int document)
{
    if (document < 0 || document >= kDocumentCount || !g_mainWindow)
        return false;
    DocumentSlot &slot = slots()[document];
    // A document whose window is not built into the program yet has nothing to show.
    if (!slot.factory)
        return false;
    const bool besidePane = DocumentsBesidePane();
    // Every document window goes, the shown one too (its node clicked again shows it afresh).
    // The entry open in the active one ends first, as leaving the window ends it: what was typed
    // is stored, and one its window refuses is said there and keeps the window open.
    if (endActiveEntryRefused())
        return false;
    CloseOtherWindows();
    QWidget *window = slot.window;
    if (!window) {
        window = slot.factory();
        if (!window) {
            msgbox::MsgBox(LoadResString(2502), msgbox::vbExclamation, gstrTitle);
            return false;
        }
        slot.window = window;
        g_mainWindow->mdiArea()->addSubWindow(window);
    }
    QWidget *frame = window->parentWidget() ? window->parentWidget() : window;
    ShellServices &services = shellServices();
    if (services.isMenuPaneLoaded && services.isMenuPaneLoaded()) {
        if (besidePane) {
            runService(services.placeMenuPaneLeft, g_mainWindow->mdiArea()->viewport()->height());
        } else if (frame->isMinimized()) {
            frame->showNormal();
        } else {
            frame->showMaximized();
        }
    }
    if (auto *child = dynamic_cast<ShellChild *>(window))
        child->MenuSide(besidePane);
    window->show();
    frame->show();
    frame->raise();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(frame))
        g_mainWindow->mdiArea()->setActiveSubWindow(sub);
    return true;
}

void CloseOtherWindows()
{
    unloadChildren([](QWidget *window) { return isKeptRole(windowTag(window)) || isDesignerWindow(window); });
}

void CloseWindowsAndConfirmSave(bool keepPane, int questions)
{
    // Designer windows go too: the questions below may drop the style they show.
    unloadChildren([](QWidget *window) { return isKeptRole(windowTag(window)); });
    ConfirmSave(questions);
}

void ConfirmSave(int questions)
{
    ApplicationState &data = appState();
    ShellState &shell = shellState();
    ShellServices &services = shellServices();
    const QString crlf = QStringLiteral("\r\n");

    if ((questions & AskData) && data.gbDataChanged) {
        const QString prompt = data.gstrDataFilePath + QStringLiteral("は変更されています。") + crlf
                               + QStringLiteral("変更を保存しますか？") + crlf + crlf
                               + QStringLiteral("保存して閉じる[はい]/保存せずに閉じる[いいえ]/閉じない[ｷｬﾝｾﾙ]");
        const msgbox::Answer answer =
            msgbox::MsgBox(prompt, msgbox::vbYesNoCancel + msgbox::vbExclamation, gstrTitle);
        if (answer == msgbox::vbCancel)
            return;
        if (answer == msgbox::vbYes) {
            runService(services.mnuFileOverWrite_Click);
            if (data.gbDataChanged)
                return;
        }
        data.gbDataChanged = false;
    }

    if ((questions & AskStyle) && shell.gbStyleChanged) {
        const QString styleFile = design::GetCurrentStyleFile();
        const QString prompt = styleFile.isEmpty()
                                   ? QStringLiteral("現在の書式は変更されています。保存しますか?")
                                   : styleFile + QStringLiteral("は変更されています。") + crlf
                                         + QStringLiteral("保存しますか?");
        const msgbox::Answer answer =
            msgbox::MsgBox(prompt, msgbox::vbYesNoCancel + msgbox::vbExclamation, gstrTitle);
        // Cancel keeps the unsaved style and stops the caller, whether or not the data has a name.
        if (answer == msgbox::vbCancel)
            return;
        if (answer == msgbox::vbYes) {
            if (styleFile.isEmpty()) {
                runService(services.mnuStyleSave_Click);
                if (shell.gbStyleChanged)
                    return;
            } else if (IsProgramDefaultStyle(styleFile)) {
                // The shipped style stays as shipped: the user names a file of their own first.
                runService(services.mnuStyleSave_Click);
                if (shell.gbStyleChanged)
                    return;
                runService(services.mnuStyleOverWrite_Click);
                if (shell.gbStyleChanged)
                    return;
            } else {
                runService(services.mnuStyleOverWrite_Click);
                if (shell.gbStyleChanged)
                    return;
            }
        }
        shell.gbStyleChanged = false;
    }
}

bool IsProgramDefaultStyle(const QString &styleFile)
{
    if (styleFile.isEmpty())
        return false;
    const QFileInfo file(styleFile);
    if (file.fileName().compare(QStringLiteral("Default.stn"), Qt::CaseInsensitive) == 0
        && design::sameStyleFile(file.absolutePath(), QCoreApplication::applicationDirPath()))
        return true;
    // Everything the program ships is read-only, the default styles included.
    const QString shipped = QDir::cleanPath(design::shippedResourceFolder());
    return design::sameStyleFile(QDir::cleanPath(file.absolutePath()), shipped);
}

void ShowPropertyWindow()
{
    // Also when it counts as shown: a window that hid it meanwhile (the special-input sheet)
    // gets it back here.
    designerLink().showPropertyWindow(g_mainWindow);
    shellState().gbPropertyShown = true;
}

QWidget *FindFormByTag(const QString &tag)
{
    if (!g_mainWindow)
        return nullptr;
    if (windowTag(g_mainWindow).compare(tag, Qt::CaseInsensitive) == 0)
        return g_mainWindow;
    const QList<QMdiSubWindow *> windows = g_mainWindow->mdiArea()->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *sub : windows) {
        QWidget *content = sub->widget() ? sub->widget() : sub;
        if (windowTag(content).compare(tag, Qt::CaseInsensitive) == 0)
            return content;
    }
    return nullptr;
}

bool IsFormOpen(const QString &tag)
{
    return FindFormByTag(tag) != nullptr;
}

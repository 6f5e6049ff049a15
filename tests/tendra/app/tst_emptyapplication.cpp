// A new user's first look: the program started with no data. Every command it offers must
// open something (a window, a dialog, a message) or change what the user sees; a command that
// would do nothing must be disabled.

#include <MDIMain.h>
#include <commandbar.h>
#include <commandtable.h>
#include <designerlink.h>
#include <designerwiring.h>
#include <documentlink.h>
#include <filecommands.h>
#include <frmMenu.h>
#include <mdlControlform.h>
#include <mdlHelp.h>
#include <printlink.h>
#include <recentlist.h>
#include <rosterlink.h>
#include <shellservices.h>
#include <shellstate.h>
#include <tdtimportinstall.h>

#include <MdlRegistory.h>
#include <applicationstate.h>
#include <msgbox.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMdiArea>
#include <QPushButton>
#include <QTreeWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <memory>

#include <gtest/gtest.h>

namespace {

// Rejects every modal window that comes up while a command runs, and writes down its class.
class ModalCloser final
{
public:
    ModalCloser()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            seen << QString::fromLatin1(modal->metaObject()->className());
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        });
        m_timer.start();
    }
    QStringList seen;

private:
    QTimer m_timer;
};

// What a user can see of the program.
QString look(MDIMain &window)
{
    QStringList parts{window.windowTitle(), QString::number(window.mdiArea()->subWindowList().size()),
                      QString::number(window.isVisible())};
    for (QToolBar *bar : window.findChildren<QToolBar *>())
        parts << bar->windowTitle() + QString::number(bar->isVisible()) + QString::number(bar->toolButtonStyle());
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && top != &window)
            parts << QString::fromLatin1(top->metaObject()->className());
    return parts.join(QLatin1Char('|'));
}

// The program as its start-up builds it, with no data file and nothing recent.
struct EmptyApplication final
{
    EmptyApplication()
    {
        gtOptions.StartUpDlg = false;  // the old-data copy dialog is a start-up matter
        recentFiles().setPaths({});
        recentStyles().setPaths({});
        msgbox::scriptAnswers({});
        setUrlOpener([this](const QUrl &url) {
            opened << url;
            return true;
        });
        window = std::make_unique<MDIMain>();
        InstallFileCommands(window.get());
        InstallRosterCommands();
        InstallDocumentWindows();
        InstallDesigner();
        InstallTdtImportCommand(window.get());
        InstallPrintCommands(window.get());
        window->loadWindow();
        QApplication::processEvents();
        msgbox::scriptAnswers({});  // what start-up said does not count
    }
    ~EmptyApplication()
    {
        if (frmMenu *pane = frmMenu::instance())
            pane->closePane();
        appState().gbDataChanged = false;
        shellState().gbStyleChanged = false;
        window->hide();
        window.reset();
        QFile::remove(MDIMain::layoutFilePath());  // the exit command leaves it behind
        gtOptions = options;
        ClearDocumentTable();
        for (int document = 0; document < kDocumentCount; ++document)
            RegisterDocumentWindow(document, {});
        shellServices() = ShellServices();
        setDesignerLink(nullptr);
        shellState() = ShellState();
        appState().gbDataChanged = false;
        recentFiles().changed = {};
        recentStyles().changed = {};
        setDialogRunner({});
        setUrlOpener(nullptr);
        msgbox::resetScript();
    }
    const decltype(gtOptions) options = gtOptions;
    std::unique_ptr<MDIMain> window;
    QList<QUrl> opened;
};

bool isPlainCommand(const QString &id)
{
    const commands::ToolDef *def = commands::findTool(id);
    return def && def->kind != commands::ToolKind::Menu && def->kind != commands::ToolKind::Combo
           && def->kind != commands::ToolKind::TextBox;
}

} // namespace

TEST(EmptyApplication, EveryOfferedCommandOpensSomethingOrIsDisabled)
{
    const ModalCloser closer;
    QStringList offered;
    {
        const EmptyApplication app;
        for (const QString &id : app.window->commandBar().toolIds())
            if (isPlainCommand(id) && app.window->commandBar().isEnabled(id))
                offered << id;
    }
    ASSERT_TRUE(offered.contains(QStringLiteral("IDM_MNUFILEOPEN")));
    for (const QString &id : std::as_const(offered)) {
        EmptyApplication app;
        const QString before = look(*app.window);
        const qsizetype modalsBefore = closer.seen.size();
        app.window->DispatchCommand(QStringLiteral("IDM_MNUVIEWTLB"));  // opening the toolbar menu syncs its toggles
        app.window->commandBar().action(id)->trigger();
        QApplication::processEvents();
        const bool opened = closer.seen.size() > modalsBefore || !msgbox::shownMessages().isEmpty()
                            || !app.opened.isEmpty();
        EXPECT_TRUE(opened || look(*app.window) != before) << id.toStdString() << " did nothing";
    }

    // Nothing to carry them out in an empty program: not offered.
    const EmptyApplication app;
    const CommandBar &bar = app.window->commandBar();
    for (const char *id : {"IDM_MNUFILERECENT1", "IDM_MNUSTYRECENT1", "IDM_MNURECENTSTYLE", "IDM_MNUWINCASCADE",
                           "IDM_MNUFILEPRINT", "IDM_MNUTOOLKIHON"})
        EXPECT_FALSE(bar.isEnabled(QString::fromLatin1(id))) << id;
    EXPECT_FALSE(bar.action(QStringLiteral("IDM_MNUFILERECENT1"))->isVisible());

    // The pane of a new data file offers what is there: the roster, not the company windows
    // or documents that this program does not register.
    NewDataFile();
    frmMenu *pane = frmMenu::instance();
    ASSERT_NE(pane, nullptr);
    if (const QString shots = qEnvironmentVariable("TENDRA_SHOT_DIR"); !shots.isEmpty()) {
        QApplication::processEvents();
        app.window->grab().save(shots + QStringLiteral("/newdata.png"));
    }
    EXPECT_TRUE(pane->cmdSyoku->isEnabled());
    EXPECT_EQ(pane->cmdKihon->isEnabled(), bool(shellServices().showKihon));
    EXPECT_EQ(pane->cmdAction[4]->isEnabled(), bool(shellServices().mnuFilePrint_Click));
    for (int document = 0; document < pane->ssTrv[0]->topLevelItemCount(); ++document) {
        const bool offered = pane->ssTrv[0]->topLevelItem(document)->flags() & Qt::ItemIsEnabled;
        EXPECT_EQ(offered, IsDocumentWindowRegistered(document)) << document;
    }
    // A document's window registered later lights its entry up.
    RegisterDocumentWindow(10, {});
    pane->InitlstSheet();
    EXPECT_FALSE(pane->ssTrv[0]->topLevelItem(10)->flags() & Qt::ItemIsEnabled);
    RegisterDocumentWindow(10, [] { return new QWidget; });
    pane->InitlstSheet();
    EXPECT_TRUE(pane->ssTrv[0]->topLevelItem(10)->flags() & Qt::ItemIsEnabled);
}

#pragma once

// The program's main window as a test starts it: options pointed at a fresh folder, no start
// dialogs, no style, and the pane opened the way a new application opens it.

#include <MDIMain.h>
#include <documentlink.h>
#include <filecommands.h>
#include <frmMenu.h>
#include <mdlControlform.h>
#include <rosterlink.h>
#include <shellservices.h>
#include <shellstate.h>

#include <MdlRegistory.h>
#include <documentwindow.h>
#include <applicationstate.h>
#include <apptitle.h>
#include <datadialogs.h>
#include <mdlRegControl.h>
#include <msgbox.h>
#include <sheets.h>
#include <stylefile.h>
#include <testsupport.h>

#include "../testoptions.h"

#include <QApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <memory>

class ShellFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_options = gtOptions;
        const QString folder = testsupport::freshFolder(QStringLiteral("shelldata")) + QLatin1Char('/');
        testoptions::pointOptionsAt(folder);
        for (const char *name : {"menuleft", "menuwidth", "menumainheight"})
            WriteRegString(gstrTitle, QStringLiteral("Others"), QString::fromLatin1(name), QString());
        design::gobjDesignSheets().Clear();
        design::SetCurrentStyleFile(QString());
        msgbox::scriptAnswers({});
        start();
    }

    void TearDown() override
    {
        end();
        dataDialogHooks() = {};
        msgbox::resetScript();
        gtOptions = m_options;
    }

    // The program's start and end, as far as the main window and the pane are concerned.
    virtual void start()
    {
        m_main = std::make_unique<MDIMain>();
        InitDocumentTable(m_main.get());
        InstallFileCommands(m_main.get());
    }
    virtual void end()
    {
        closePane();
        m_main.reset();
        ClearDocumentTable();
        shellServices() = ShellServices();
        shellState() = ShellState();
    }
    void restart()
    {
        end();
        start();
    }

    // The pane as a new application opens it, in a main window of the given size.
    frmMenu *openPane(int width, int height)
    {
        m_main->resize(width, height);
        m_main->show();
        QApplication::processEvents();
        NewDataFile();
        QApplication::processEvents();
        return frmMenu::instance();
    }

    void closePane()
    {
        shellState().gbStyleChanged = false;
        appState().gbDataChanged = false;
        if (frmMenu *pane = frmMenu::instance())
            pane->closePane();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ScopedApplicationState m_state;
    AppOptions m_options;
    std::unique_ptr<MDIMain> m_main;
};

// The program as the walks over every window start it: the main window with its document
// windows and the roster installed, the pane open at 1024 x 768.
class DocumentsFixture : public ShellFixture
{
protected:
    void start() override
    {
        ShellFixture::start();
        InstallDocumentWindows();
        InstallRosterCommands();
        openPane(1024, 768);
    }
    void end() override
    {
        ShellFixture::end();
        documentShell() = DocumentShell();
    }
};

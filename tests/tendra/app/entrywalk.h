#pragma once

// The program as the walks over its windows start it: the main window at 1024 x 768 with its
// document windows installed, message boxes answered by script.

#include <MDIMain.h>
#include <documentlink.h>
#include <documentwindow.h>
#include <mdlControlform.h>

#include <entrylimit.h>
#include <frmMeibomaster.h>
#include <msgbox.h>

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

inline QString u(const char *text)
{
    return QString::fromUtf8(text);
}

inline void showAt1024(QWidget *window)
{
    window->resize(1024, 768);
    window->show();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
}

// Runs `show` and closes every modal window it opens (the single-person editor the roster opens
// with at its first activation).
inline void closingModals(const std::function<void()> &show)
{
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start();
    show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    closer.stop();
}

// The roster as the clerk gets it: the single-person editor it opens with is closed.
inline void showRoster(frmMeibomaster *roster)
{
    closingModals([roster] { showAt1024(roster); });
    QApplication::setActiveWindow(roster);
    QApplication::processEvents();
}

// Every document window the document table has, shown through it as the pane shows it (the
// single-person editor the roster opens with closed), given to `check` with its title.
inline void forEveryDocumentWindow(const std::function<void(QWidget *window, const QString &title)> &check)
{
    for (int document = 0; document < kDocumentCount; ++document) {
        if (!IsDocumentWindowRegistered(document))
            continue;
        closingModals([document] { ShowDocumentWindow(document); });
        QWidget *window = DocumentWindow(document);
        ASSERT_NE(window, nullptr) << document;
        check(window, DocumentTitle(document).simplified());
    }
}

class EntryWalk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        msgbox::scriptAnswers({});
        m_main = std::make_unique<MDIMain>();
        showAt1024(m_main.get());
        InitDocumentTable(m_main.get());
        InstallDocumentWindows();
    }
    void TearDown() override
    {
        m_main.reset();
        ClearDocumentTable();
        documentShell() = DocumentShell();
        widgets::setEntryNoticeReceiver({});
        msgbox::resetScript();
    }

    std::unique_ptr<MDIMain> m_main;
};

/*
 * Runs the sheet commands from the service call down to the file on disk: new, open, save, save
 * as, and closing and reopening the window. The commands are reached through shellServices(), work
 * on the shared cell matrix and report through shellState(), which the tests compare with the
 * grid, the caption and the saved file. Modal dialogs block the command that opens them, so each
 * answer is queued before the command is called. The fixture gives every test a fresh folder,
 * shell state and main window.
 */
#include <MDIMain.h>
#include <MdlRegistory.h>
#include <basSpread.h>
#include <datadialogs.h>
#include <frmSpread.h>
#include <frmSpreadOpenDlg.h>
#include <frmSpreadSaveDlg.h>
#include <frmSaveMessage.h>
#include <commandbar.h>
#include <mdlControlform.h>
#include <msgbox.h>
#include <shellservices.h>
#include <shellstate.h>
#include <spreadcells.h>
#include <spreadfile.h>
#include <spreadgrid.h>
#include <spreadlink.h>
#include <testsupport.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// Answers the next modal dialog of type D when it shows.
template<typename D, typename F>
void whenShown(F answer)
{
    // A zero timer fires once the event loop runs again, which here is the loop of the modal
    // dialog. So whenShown has to come before the call that opens the dialog, and it answers one
    // dialog only. The assertion leaves just this lambda, not the test.
    QTimer::singleShot(0, [answer] {
        auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        answer(*dialog);
    });
}

// Owns the main window and the folder of one test. The sheet window, the cells, the options and
// the services live outside it as shared state, so SetUp and TearDown have to reset them.
class SpreadLink : public ::testing::Test
{
protected:
    // The folder and the working file are set before the commands are installed and the sheet data
    // initialised, so that these find this test's paths. InitSpreadData is itself a service and
    // therefore runs last.
    void SetUp() override
    {
        msgbox::scriptAnswers({});
        m_folder = testsupport::freshFolder(u("spreadlink")) + u("/");
        gstrSpreadFolder = m_folder;
        shellState() = ShellState{};
        shellState().gstrSpreadWorkFile = m_folder + u("editsp.fxn");
        m_main = std::make_unique<MDIMain>();
        InstallSpreadCommands();
        runService(shellServices().InitSpreadData);
    }
    void TearDown() override
    {
        // The order matters: the sheet window is unloaded through its service and its deferred
        // delete is carried out while the main window still exists. Only then do the main window
        // and the services go.
        runService(shellServices().unloadSpreadWindow);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_main.reset();
        shellServices() = ShellServices();
        dataDialogHooks() = DataDialogHooks{};
        msgbox::resetScript();
    }
    // Enters text as a paste at the current cell, so it takes the same path as a user's edit and
    // marks the sheet as changed. Row and column count from 0, and the sheet window must be open.
    void typeInto(int row, int column, const QString &text)
    {
        frmSpread *window = SpreadWindow();
        window->grid()->setFocus();
        window->grid()->setCurrentCell(row, column);
        QApplication::clipboard()->setText(text);
        window->fncPaste();
    }

    QString m_folder;
    std::unique_ptr<MDIMain> m_main;
};

} // namespace

TEST_F(SpreadLink, CancelledSaveAsKeepsTheChangedSheetAndStopsNew)
{
    shellServices().mnuViewSpread_Click();
    ASSERT_TRUE(SpreadWindow());
    EXPECT_TRUE(shellState().gbSpreadShown);
    typeInto(0, 0, u("ABC"));
    EXPECT_TRUE(shellState().gbSpreadChanged);

    // Yes to the save question, then Cancel in the save dialog: nothing is lost.
    msgbox::scriptAnswers({msgbox::vbYes});
    whenShown<frmSpreadSaveDlg>([](frmSpreadSaveDlg &dialog) { dialog.cmdCancel->click(); });
    shellServices().NewSpreadFile();
    EXPECT_EQ(msgbox::shownMessages().value(0).prompt, u("現在の都道府県特殊入力データは変更されています。保存しますか?"));
    // The cancel has to travel back from the save dialog through the save to the new command,
    // which must stop before it clears the cells.
    EXPECT_TRUE(shellState().gbSpreadChanged);
    EXPECT_EQ(gstrSpreadCells().text(0, 0), u("ABC"));

    // Save as through the dialog names the sheet.
    whenShown<frmSpreadSaveDlg>([](frmSpreadSaveDlg &dialog) {
        dialog.txtName->setText(u("abc"));
        dialog.cmdSave->click();
    });
    shellServices().SaveSpreadFileAs();
    EXPECT_FALSE(shellState().gbSpreadChanged);
    EXPECT_TRUE(shellState().gbSpreadHasName);
    // Only "abc" was typed: the sheet folder and the .spr extension are added by the save.
    EXPECT_EQ(basSpread::gstrSpreadFileName(), m_folder + u("abc.spr"));
    EXPECT_EQ(SpreadWindow()->windowTitle(), u("都道府県特殊入力ウィンドウ - ") + m_folder + u("abc.spr"));
    // Reads the file back from disk, so the check does not depend on the matrix still in memory.
    const Result<SpreadSheetFile> saved = readSpreadFile(m_folder + u("abc.spr"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->cells.text(0, 0), u("ABC"));

    // A new sheet empties the matrix and the caption.
    shellServices().NewSpreadFile();
    // No answer is scripted for this second call: the save above cleared the changed mark, so
    // there is nothing to ask about.
    EXPECT_EQ(gstrSpreadCells().filledCount(), 0);
    EXPECT_FALSE(shellState().gbSpreadHasName);
    EXPECT_EQ(SpreadWindow()->windowTitle(), u("都道府県特殊入力ウィンドウ - "));
}

TEST_F(SpreadLink, AnOldTpnSheetOpensAndIsSavedAsSpr)
{
    SpreadSheetFile sheet;
    sheet.options = SpreadOptions{100, 40, 0};
    // The matrix takes the column first: 40 columns by 100 rows, while SpreadOptions lists the 100
    // rows first.
    sheet.cells.reset(40, 100);
    sheet.cells.setText(1, 2, u("旧"));
    ASSERT_TRUE(writeSpreadFile(m_folder + u("old.TPN"), sheet));
    ASSERT_TRUE(testsupport::writeFile(m_folder + u("notes.txt"), "x"));

    // Another extension is refused by name; nothing changes.
    // -> QString: a builder returned from the lambda would point at the temporary text.
    dataDialogHooks().openFileName = [this](QWidget *, const QString &, const QString &, const QString &) -> QString {
        return m_folder + u("notes.txt");
    };
    // The click on cmdSan asks the openFileName hook for a path in place of the system's file
    // dialog.
    whenShown<frmSpreadOpenDlg>([](frmSpreadOpenDlg &dialog) { dialog.cmdSan->click(); });
    shellServices().OpenSpreadFile();
    EXPECT_EQ(msgbox::shownMessages().value(0).prompt,
              m_folder + u("notes.txtはKorvanの都道府県特殊入力データファイルではありません。"));
    EXPECT_FALSE(shellState().gbSpreadHasName);

    dataDialogHooks().openFileName = [this](QWidget *, const QString &, const QString &, const QString &) -> QString {
        return m_folder + u("old.TPN");
    };
    whenShown<frmSpreadOpenDlg>([](frmSpreadOpenDlg &dialog) { dialog.cmdSan->click(); });
    shellServices().OpenSpreadFile();
    ASSERT_TRUE(SpreadWindow());
    EXPECT_EQ(gtSpreadOptions().Cols, 40);
    EXPECT_EQ(gstrSpreadCells().text(1, 2), u("旧"));
    // The same cell with its indexes swapped: the matrix is addressed by column and row, the grid
    // by row and column, so (1, 2) there is (2, 1) here.
    EXPECT_EQ(SpreadWindow()->grid()->text(2, 1), u("旧"));

    typeInto(0, 0, u("new"));
    shellServices().SaveSpreadFile();
    // Saving writes the sheet under the .spr extension and removes the .TPN file, while the name
    // held in memory stays old.TPN, as checked below.
    EXPECT_FALSE(QFile::exists(m_folder + u("old.TPN")));
    const Result<SpreadSheetFile> saved = readSpreadFile(m_folder + u("old.spr"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->cells.text(0, 0), u("new"));
    EXPECT_EQ(saved->cells.text(1, 2), u("旧"));
    EXPECT_EQ(basSpread::gstrSpreadFileName(), m_folder + u("old.TPN"));
    EXPECT_FALSE(shellState().gbSpreadChanged);
}

TEST_F(SpreadLink, TheSheetCommandsFollowTheActiveChild)
{
    // SetCommandState reaches the main window through this table; without it the call below would
    // do nothing.
    InitDocumentTable(m_main.get());
    shellServices().mnuViewSpread_Click();
    ASSERT_TRUE(SpreadWindow());
    auto *frame = qobject_cast<QMdiSubWindow *>(SpreadWindow()->parentWidget());
    ASSERT_TRUE(frame);
    CommandBar &bar = m_main->commandBar();
    EXPECT_TRUE(bar.isEnabled(u("IDM_MNUSPRSAVE")));

    QMdiSubWindow *other = m_main->mdiArea()->addSubWindow(new QWidget);
    other->show();
    m_main->mdiArea()->setActiveSubWindow(other);
    // Puts the command bar in the state of another kind of window, which switches the sheet
    // commands off.
    SetCommandState(8);
    EXPECT_FALSE(bar.isEnabled(u("IDM_MNUSPRSAVE")));
    m_main->mdiArea()->setActiveSubWindow(frame);
    // No state is set by hand this time: activating the sheet's frame alone has to bring its
    // commands back.
    EXPECT_TRUE(bar.isEnabled(u("IDM_MNUSPRSAVE")));

    // Closing keeps the texts in the matrix and the working file; reopening shows them.
    typeInto(1, 1, u("残る"));
    // The window is really destroyed here, so the text shown after reopening must come from data
    // kept outside it.
    runService(shellServices().unloadSpreadWindow);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(SpreadWindow());
    EXPECT_FALSE(shellState().gbSpreadShown);
    EXPECT_EQ(gstrSpreadCells().text(1, 1), u("残る"));
    shellServices().mnuViewSpread_Click();
    ASSERT_TRUE(SpreadWindow());
    EXPECT_EQ(SpreadWindow()->grid()->text(1, 1), u("残る"));
    ClearDocumentTable();
}

TEST_F(SpreadLink, SavingShowsTheSaveCompletedWindowThatCanBeSwitchedOff)
{
    // The completed window appears only while this option is on. The test switches it on itself
    // and leaves it off at the end.
    gtOptions.SaveMessage = true;
    shellServices().mnuViewSpread_Click();
    typeInto(0, 0, u("ABC"));
    whenShown<frmSpreadSaveDlg>([](frmSpreadSaveDlg &dialog) {
        dialog.txtName->setText(u("done"));
        dialog.cmdSave->click();
    });
    QString title;
    QStringList labels;
    QString box;
    // The save dialog is answered first; the save-completed window follows it.
    QTimer poll;
    // A single zero timer would meet the save dialog, which comes first. The repeated one keeps
    // running inside the nested event loops and passes over every modal window that is not a
    // frmSaveMessage.
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *message = qobject_cast<frmSaveMessage *>(QApplication::activeModalWidget());
        if (!message)
            return;
        poll.stop();
        title = message->windowTitle();
        for (const QLabel *label : message->findChildren<QLabel *>())
            labels << label->text();
        box = message->checkBox()->text();
        // Ticked before OK is pressed, because closing the window is what carries the box over
        // into gtOptions.SaveMessage.
        message->checkBox()->setChecked(true);
        message->cmdOK_Click();
    });
    // Started before the save, which does not return until both windows are closed.
    poll.start();
    shellServices().SaveSpreadFileAs();
    // Needed if the completed window never came: the timer would otherwise still be running during
    // the checks.
    poll.stop();
    EXPECT_EQ(title, u("保存完了"));
    EXPECT_TRUE(labels.contains(u("都道府県特殊入力ファイルの保存が完了しました"))) << labels.join(u("|")).toStdString();
    EXPECT_EQ(box, u("次回からこのメッセージを表示しない"));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());  // no plain message box
    EXPECT_FALSE(gtOptions.SaveMessage);
    EXPECT_TRUE(QFile::exists(m_folder + u("done.spr")));
    gtOptions.SaveMessage = false;
}

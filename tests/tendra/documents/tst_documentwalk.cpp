/*
 * Walks through the document windows inside a real main window as a user does: open from the
 * pane's tree, type, go on to the next document, save to a file and open it again. The fixture
 * builds a new main window and folder for each test, then resets the global options, tables, hooks
 * and flags the tests share. Each test calls NewDataFile() before it opens a window. Dialogs are
 * answered by code, through a dialog runner or a timer, and message boxes through a script.
 */
#include <MDIMain.h>
#include <documentlink.h>
#include <filecommands.h>
#include <frmMenu.h>
#include <mdlControlform.h>
#include <recentlist.h>
#include <rosterlink.h>
#include <shellservices.h>
#include <shellstate.h>

#include <MdlRegistory.h>
#include <applicationstate.h>
#include <apptitle.h>
#include <frmFileSave.h>
#include <frm3_5Taisyoku.h>
#include <frmGyotaiCompany.h>
#include <frmKeikasoti.h>
#include <frmKibou.h>
#include <frmKojiUti.h>
#include <frmSikakuSyokuin.h>
#include <frmSinsei.h>
#include <frmTeiList.h>
#include <mdlRegControl.h>
#include <msgbox.h>
#include <sheets.h>
#include <spreadgrid.h>
#include <stylefile.h>
#include <testsupport.h>

#include "../testoptions.h"

#include <QAction>
#include <QDialog>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// Replaces the whole text, then supplies what setText() leaves out: it clears the modified mark
// and sends no editingFinished. The mark has to be set after the text and before the signal, so
// that a handler finds the box as it is after real typing.
void type(QLineEdit *line, const QString &text)
{
    line->setFocus();
    line->setText(text);
    // Typed: the clerk's change marks the box, as keys do.
    line->setModified(true);
    Q_EMIT line->editingFinished();
}

// Opens document 0 as the user does: its node in the pane's tree, then Enter.
frmSinsei *openFromPane()
{
    frmMenu *pane = frmMenu::instance();
    if (!pane)
        return nullptr;
    QTreeWidget *tree = pane->ssTrv[0];
    tree->setCurrentItem(tree->topLevelItem(0));
    tree->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(tree, &enter);
    QApplication::processEvents();
    // The cast gives null both when document 0 has no window and when its window is of another
    // class, so one ASSERT_NE in the caller covers both.
    return qobject_cast<frmSinsei *>(DocumentWindow(0));
}

// Opens document n from its node in the pane.
QWidget *openFromPane(int document)
{
    frmMenu *pane = frmMenu::instance();
    if (!pane)
        return nullptr;
    QTreeWidget *tree = pane->ssTrv[0];
    // The document number serves as the index of the top-level node, so 5 selects the sixth node.
    tree->setCurrentItem(tree->topLevelItem(document));
    tree->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(tree, &enter);
    QApplication::processEvents();
    return DocumentWindow(document);
}

// The document window shown now, with its number; -1 when there is none.
std::pair<int, QWidget *> shownDocument()
{
    // Stops at the first visible window, so the lowest number wins if several are visible. The
    // roster, document 11, lies outside this range.
    for (int document = 0; document <= 10; ++document) {
        if (QWidget *window = DocumentWindow(document); window && window->isVisible())
            return {document, window};
    }
    return {-1, nullptr};
}

class DocumentWalk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Copied before pointOptionsAt() changes the options, so that TearDown() can put the
        // earlier ones back.
        m_options = gtOptions;
        // The slash at the end lets the tests build paths by plain joining, as in m_folder +
        // "walk.tns".
        m_folder = testsupport::freshFolder(QStringLiteral("walk")) + QLatin1Char('/');
        testoptions::pointOptionsAt(m_folder);
        recentFiles().setPaths({});
        design::gobjDesignSheets().Clear();
        design::SetCurrentStyleFile(QString());
        msgbox::scriptAnswers({});
        m_main = std::make_unique<MDIMain>();
        m_main->resize(1024, 768);
        m_main->show();
        // The table and the file commands take the main window's pointer, so they can be set up
        // only once it exists.
        InitDocumentTable(m_main.get());
        InstallFileCommands(m_main.get());
        InstallDocumentWindows();
    }

    void TearDown() override
    {
        // Some tests end with unsaved changes. Both flags are lowered before the pane and the main
        // window go, so that nothing closed below still sees unsaved work.
        shellState().gbStyleChanged = false;
        appState().gbDataChanged = false;
        if (frmMenu *pane = frmMenu::instance())
            pane->closePane();
        setDialogRunner({});
        m_main.reset();
        ClearDocumentTable();
        // Default structs replace the shared ones, which drops the hooks set during the test; one
        // left behind could still refer to the main window destroyed above.
        shellServices() = ShellServices();
        shellState() = ShellState();
        documentShell() = DocumentShell();
        msgbox::resetScript();
        gtOptions = m_options;
    }

    ScopedApplicationState m_state;
    AppOptions m_options;
    QString m_folder;
    // Destroyed by hand in TearDown(), after the pane is closed and before the document table is
    // cleared, instead of together with the fixture.
    std::unique_ptr<MDIMain> m_main;
};

} // namespace

// Fills line edits, grid cells and a check box on pages 0, 1 and 2, saves, and reads them back
// from the file. The empty application loaded in between matters: without it the values could
// simply still be in memory and the test would pass without reading anything.
TEST_F(DocumentWalk, NewApplicationTypedOnEveryPageSurvivesSaveAndReopen)
{
    NewDataFile();
    frmSinsei *window = openFromPane();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->currentPage(), 0);

    type(window->field(17), u("（株）歩行建設"));
    // Read back below as 004321: the field pads the number with zeros to six digits.
    type(window->field(1), QStringLiteral("4321"));
    window->ChangeApplicationPage(1);
    type(window->txtOther[0], u("その他の値"));
    window->sprSin->item(3, 5)->setText(QStringLiteral("1"));  // 入札を希望する建設業, trade 5
    window->ChangeApplicationPage(2);
    window->ssKojidaka->item(4, 4)->setText(QStringLiteral("12345"));  // row 5, 基準決算
    window->ssKojidaka->item(4, 8)->setCheckState(Qt::Checked);        // bureau 2
    EXPECT_TRUE(appState().gbDataChanged);

    // Runs only when the variable is set. The suffix is replaced in a copy of the path, so
    // shot.png yields shot0.png, shot1.png and shot2.png.
    if (!qEnvironmentVariableIsEmpty("TENDRA_SCREENSHOT")) {
        const QString shot = qEnvironmentVariable("TENDRA_SCREENSHOT");
        for (const int page : {0, 1, 2}) {
            window->ChangeApplicationPage(page);
            QApplication::processEvents();
            m_main->grab().save(QString(shot).replace(QStringLiteral(".png"), QStringLiteral("%1.png").arg(page)));
        }
    }

    // Acts as the user in the save dialog: enters the title and presses save. The dialog's own
    // result is passed on, so the command learns whether saving was accepted; any other dialog
    // gets 0, the value of QDialog::Rejected.
    setDialogRunner([](QDialog &dialog) {
        auto *save = qobject_cast<frmFileSave *>(&dialog);
        if (!save)
            return 0;
        save->txtFileTitle->setText(QStringLiteral("walk"));
        save->cmdSave_Click();
        return int(save->result());
    });
    // The new data has no file yet, so this command asks for a title through the save dialog. The
    // title walk becomes walk.tns in the test's folder.
    mnuFileOverWrite_Click();
    const QString path = m_folder + QStringLiteral("walk.tns");
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(appState().gbDataChanged);

    // Another application in between, then the saved one again.
    NewDataFile();
    EXPECT_TRUE(appState().gtApplicationForm.CorpName[1].isEmpty());
    mnuFileOpen_Click(path, QString());
    ASSERT_EQ(appState().gstrDataFilePath, path);
    // Looked up again, because the file commands in between may have closed the window the old
    // pointer referred to.
    window = openFromPane();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->field(17)->text(), u("（株）歩行建設"));
    EXPECT_EQ(window->field(1)->text(), QStringLiteral("004321"));
    EXPECT_EQ(window->txtOther[0]->text(), u("その他の値"));
    EXPECT_EQ(window->sprSin->text(3, 5), QStringLiteral("1"));
    EXPECT_EQ(window->ssKojidaka->text(4, 4), QStringLiteral("12345"));
    EXPECT_TRUE(window->ssKojidaka->isChecked(4, 8));
    // The test never fills column 28. It checked the box in column 8 of this row, and the form
    // itself has to supply the 1 here.
    EXPECT_EQ(window->ssKojidaka->text(4, 28), QStringLiteral("1"));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());

    // The chain's next document has no window yet; the data question reaches an edit.
    type(window->field(12), QStringLiteral("100"));
    // With キャンセル scripted, the question must come exactly once and the edit must remain unsaved,
    // so the changed flag is still up afterwards.
    msgbox::scriptAnswers({msgbox::vbCancel});
    CloseWindowsAndConfirmSave(true, AskData);
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_TRUE(msgbox::shownMessages().first().prompt.endsWith(u("閉じない[ｷｬﾝｾﾙ]")));
    EXPECT_TRUE(appState().gbDataChanged);
}

TEST_F(DocumentWalk, TheWindowFitsASmallScreenBesideThePane)
{
    NewDataFile();
    frmSinsei *window = openFromPane();
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();
    const QWidget *frame = window->parentWidget();
    // The frame is a child of the viewport, so its geometry and this rectangle share one origin,
    // and contains() shows that no edge sticks out of the area left in the 1024 x 768 window.
    const QRect area = m_main->mdiArea()->viewport()->rect();
    EXPECT_TRUE(area.contains(frame->geometry()));
    EXPECT_GT(frame->x(), 0);  // right of the pane
    // The chain button leads only to a document that has a window.
    EXPECT_TRUE(window->toolButton(QStringLiteral("nextfrm"))->isEnabled());
    // The word class is needed: the function DocumentWindow(int) has the same name and would hide
    // the type.
    auto *retirees = static_cast<class DocumentWindow *>(openFromPane(5));
    ASSERT_NE(retirees, nullptr);
    // Compared with the registration instead of a fixed value, so the check holds whether or not
    // document 6 has a window.
    EXPECT_EQ(retirees->toolButton(QStringLiteral("nextfrm"))->isEnabled(), IsDocumentWindowRegistered(6));
}

// The roster docks beside the pane as the other document windows do.
TEST_F(DocumentWalk, TheRosterDocksBesideThePane)
{
    NewDataFile();
    InstallRosterCommands();
    // The roster opens on its single-person editor; closed unchanged here.
    QTimer closer;
    // The editor is modal and opens inside ShowDocumentWindow(11), so a later line of the test
    // could not close it. A timer started beforehand still fires while the editor waits: it does
    // nothing until a modal dialog is active, rejects that one and stops.
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&closer] {
        if (auto *editor = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            editor->reject();
            closer.stop();
        }
    });
    closer.start();
    ASSERT_TRUE(ShowDocumentWindow(11));
    QApplication::processEvents();
    QApplication::processEvents();
    const QWidget *frame = DocumentWindow(11)->parentWidget();
    const QRect area = m_main->mdiArea()->viewport()->rect();
    EXPECT_TRUE(area.contains(frame->geometry()));
    // Together these pin the frame exactly: it starts where the pane ends, fills the height and
    // reaches the right edge. The sum of x and width is used because QRect::right() is one less
    // than that.
    EXPECT_EQ(frame->x(), frmMenu::instance()->roomLeft());
    EXPECT_EQ(frame->height(), area.height());
    EXPECT_EQ(frame->x() + frame->width(), area.width());
}

TEST_F(DocumentWalk, TheChainFromTheApplicationToTheTransitionalMeasures)
{
    NewDataFile();
    ASSERT_NE(openFromPane(), nullptr);
    QList<int> visited;
    // Each round notes the visible document, enters one value that its class accepts, and moves
    // on. The only regular way out is document 10, which gets its value before the loop ends.
    for (;;) {
        const auto [document, window] = shownDocument();
        // A -1 means that no document is visible, for instance because a step closed one window
        // without showing another; the test ends there instead of looping.
        ASSERT_GE(document, 0);
        visited.append(document);
        // One value in each window, as a user types it.
        if (auto *sinsei = qobject_cast<frmSinsei *>(window)) {
            type(sinsei->field(17), u("（株）連鎖建設"));
        } else if (auto *koji = qobject_cast<frmKojiUti *>(window)) {
            koji->ssKoji->item(2, 1)->setText(QStringLiteral("1200"));
        } else if (auto *oyako = qobject_cast<frmGyotaiCompany *>(window)) {
            type(oyako->txtInp[5], u("親会社"));
        } else if (auto *sikaku = qobject_cast<frmSikakuSyokuin *>(window)) {
            sikaku->ssSikaku->item(3, 4)->setText(QStringLiteral("2"));
        } else if (auto *kibou = qobject_cast<frmKibou *>(window)) {
            kibou->ssKibou->item(3, 1)->setText(QStringLiteral("A"));
        } else if (auto *taisyoku = qobject_cast<frm3_5Taisyoku *>(window)) {
            taisyoku->optUmu[1]->click();
        } else if (auto *keika = qobject_cast<frmKeikasoti *>(window)) {
            keika->clickCell(6, 5);
        }
        if (document == 10)
            break;
        auto *frame = static_cast<class DocumentWindow *>(window);
        QAction *next = frame->toolButton(QStringLiteral("nextfrm"));
        if (next->isEnabled()) {
            next->trigger();
            QApplication::processEvents();
        } else {
            // A document without a window yet is passed over through the pane.
            int target = document + 1;
            while (target < 10 && !IsDocumentWindowRegistered(target))
                ++target;
            ASSERT_NE(openFromPane(target), nullptr) << target;
        }
        // Going from 0 to 10 takes at most eleven visits, so a twelfth means that documents
        // repeat. This turns an endless loop into a failure.
        ASSERT_LT(visited.size(), 12);
    }
    // Only the first six and the last are fixed; which of 6 to 9 appear in between depends on the
    // windows registered.
    EXPECT_EQ(visited.mid(0, 6), (QList<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(visited.last(), 10);
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());

    setDialogRunner([](QDialog &dialog) {
        auto *save = qobject_cast<frmFileSave *>(&dialog);
        if (!save)
            return 0;
        save->txtFileTitle->setText(QStringLiteral("chain"));
        save->cmdSave_Click();
        return int(save->result());
    });
    mnuFileOverWrite_Click();
    const QString path = m_folder + QStringLiteral("chain.tns");
    ASSERT_TRUE(QFileInfo::exists(path));
    NewDataFile();
    mnuFileOpen_Click(path, QString());
    ASSERT_EQ(appState().gstrDataFilePath, path);

    auto *sinsei = qobject_cast<frmSinsei *>(openFromPane(0));
    ASSERT_NE(sinsei, nullptr);
    EXPECT_EQ(sinsei->field(17)->text(), u("（株）連鎖建設"));
    auto *koji = qobject_cast<frmKojiUti *>(openFromPane(1));
    ASSERT_NE(koji, nullptr);
    EXPECT_EQ(koji->ssKoji->text(2, 1), QStringLiteral("1200"));
    // The walk typed 1200 at (2, 1) only. This cell is filled by the form, and it shows the same
    // figure as long as that is the sole amount entered.
    EXPECT_EQ(koji->ssKoji->text(31, 15), QStringLiteral("1200"));
    auto *oyako = qobject_cast<frmGyotaiCompany *>(openFromPane(2));
    ASSERT_NE(oyako, nullptr);
    EXPECT_EQ(oyako->txtInp[5]->text(), u("親会社"));
    auto *sikaku = qobject_cast<frmSikakuSyokuin *>(openFromPane(3));
    ASSERT_NE(sikaku, nullptr);
    EXPECT_EQ(sikaku->ssSikaku->text(3, 4), QStringLiteral("2"));
    // Also filled by the form: the only entry made in the walk was the 2 at (3, 4).
    EXPECT_EQ(sikaku->ssSikaku->text(6, 5), QStringLiteral("2"));
    auto *kibou = qobject_cast<frmKibou *>(openFromPane(4));
    ASSERT_NE(kibou, nullptr);
    EXPECT_EQ(kibou->ssKibou->text(3, 1), QStringLiteral("A"));
    auto *taisyoku = qobject_cast<frm3_5Taisyoku *>(openFromPane(5));
    ASSERT_NE(taisyoku, nullptr);
    EXPECT_TRUE(taisyoku->optUmu[1]->isChecked());
    auto *keika = qobject_cast<frmKeikasoti *>(openFromPane(10));
    ASSERT_NE(keika, nullptr);
    EXPECT_EQ(keika->vfaKibouSyubetu->item(6, 5)->checkState(), Qt::Checked);
    // The click at (6, 5) has to come back twice, as a checked cell and as a 1 in the record.
    EXPECT_EQ(appState().gtTransitionalMeasures.Checks5[4], 1);
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());

    if (!qEnvironmentVariableIsEmpty("TENDRA_SCREENSHOT")) {
        const QString shot = qEnvironmentVariable("TENDRA_SCREENSHOT");
        // Names the pictures by document, so shot.png yields shotdoc1.png and so on. The loop
        // opens each window first, since the picture is of the whole main window.
        for (const int document : {1, 2, 3, 4, 5, 10}) {
            openFromPane(document);
            QApplication::processEvents();
            m_main->grab().save(QString(shot).replace(QStringLiteral(".png"), QStringLiteral("doc%1.png").arg(document)));
        }
    }
}

TEST_F(DocumentWalk, TheSubmissionListRefillsTheOpenApplicationForm)
{
    NewDataFile();
    frmSinsei *window = openFromPane();
    ASSERT_NE(window, nullptr);
    // The hook is called directly below, so the test stops here if nothing has set it.
    ASSERT_TRUE(shellServices().showTeiList);
    setDialogRunner([](QDialog &dialog) {
        auto *list = qobject_cast<frmTeiList *>(&dialog);
        if (!list)
            return 0;
        list->ssList->item(0, 1)->setText(u("新しい提出先"));
        list->cmdOK->click();
        return int(list->result());
    });
    shellServices().showTeiList(m_main.get());
    EXPECT_EQ(appState().gtSubmissionTargets[0].Organisation, u("新しい提出先"));
    // The form was open before the list was edited, so the new name in its first entry shows that
    // an open window is refilled, not just one opened later.
    EXPECT_EQ(window->cboInp[0]->itemText(0), u("新しい提出先"));
    EXPECT_TRUE(appState().gbDataChanged);
}

// The office list, the joint-venture survey, the change notice and its attached table as a user reaches them: opened from
// the navigation pane, one value typed, saved, another application in between, reopened.

#include <MDIMain.h>
#include <documentlink.h>
#include <filecommands.h>
#include <frmMenu.h>
#include <mdlControlform.h>
#include <recentlist.h>
#include <shellservices.h>
#include <shellstate.h>

#include <MdlRegistory.h>
#include <applicationstate.h>
#include <apptitle.h>
#include <frmBetu.h>
#include <frmEigyo.h>
#include <frmFileSave.h>
#include <frmHenkou.h>
#include <frmJVTyousyo.h>
#include <frmKihon.h>
#include <furiganaedit.h>
#include <frmKihonKyokaInfo.h>
#include <modalrun.h>
#include <mdlRegControl.h>
#include <msgbox.h>
#include <sheets.h>
#include <spreadgrid.h>
#include <stylefile.h>
#include <testsupport.h>

#include "../testoptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// Opens a document as the user does: its node in the pane's tree, then Enter.
QWidget *openFromPane(int document)
{
    // Null comes back when there is no pane, or when DocumentWindow has nothing for that number.
    // The callers cast the result and assert on it, so a window that failed to open stops the test
    // instead of crashing it.
    frmMenu *pane = frmMenu::instance();
    if (!pane)
        return nullptr;
    QTreeWidget *tree = pane->ssTrv[0];
    // The tree's top-level items stand in document order, so the document number doubles as the
    // index: 6 reaches frmEigyo, 9 reaches frmBetu.
    tree->setCurrentItem(tree->topLevelItem(document));
    tree->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(tree, &enter);
    QApplication::processEvents();
    return DocumentWindow(document);
}

class OfficeWalk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Copied before pointOptionsAt runs, so that TearDown can put the earlier options back.
        m_options = gtOptions;
        // The trailing slash matters because saveAs joins the folder and the title without adding
        // one.
        m_folder = testsupport::freshFolder(QStringLiteral("officewalk")) + QLatin1Char('/');
        testoptions::pointOptionsAt(m_folder);
        recentFiles().setPaths({});
        design::gobjDesignSheets().Clear();
        design::SetCurrentStyleFile(QString());
        msgbox::scriptAnswers({});
        m_main = std::make_unique<MDIMain>();
        m_main->resize(1024, 768);
        m_main->show();
        InitDocumentTable(m_main.get());
        InstallFileCommands(m_main.get());
        InstallDocumentWindows();
    }

    void TearDown() override
    {
        // Both change flags are dropped first, so that neither the pane nor the main window is
        // torn down with unsaved edits pending.
        shellState().gbStyleChanged = false;
        appState().gbDataChanged = false;
        if (frmMenu *pane = frmMenu::instance())
            pane->closePane();
        setDialogRunner({});
        // SetUp passed this window's raw pointer to the document table and the file commands. The
        // table and the shell globals are therefore reset right after the window is destroyed, and
        // nothing carries over to the next test.
        m_main.reset();
        ClearDocumentTable();
        shellServices() = ShellServices();
        shellState() = ShellState();
        documentShell() = DocumentShell();
        msgbox::resetScript();
        // The runners of the company test hold references to locals of its body, which has already
        // ended here, so they must not stay installed.
        documents::setModalRunner({});
        gtOptions = m_options;
    }

    // Screenshots for a look at the windows: TENDRA_SCREENSHOT=/path/name.png.
    void shoot(const QString &name, QWidget *window = nullptr)
    {
        if (qEnvironmentVariableIsEmpty("TENDRA_SCREENSHOT"))
            return;
        // Pending paints finish before the grab. The name goes in front of the extension: with
        // /tmp/a.png the shot "jv1" lands in /tmp/ajv1.png. A path without .png would make every
        // shot overwrite the same file.
        QApplication::processEvents();
        (window ? window : m_main.get())->grab().save(qEnvironmentVariable("TENDRA_SCREENSHOT").replace(QStringLiteral(".png"), name + QStringLiteral(".png")));
    }

    // Runs the overwrite command and answers its title dialog through the dialog runner. The path
    // is returned whether or not a file was written, so callers check that it exists.
    QString saveAs(const QString &title)
    {
        setDialogRunner([title](QDialog &dialog) {
            // Any other dialog is answered with 0, which is QDialog::Rejected, and nothing is
            // saved through it.
            auto *save = qobject_cast<frmFileSave *>(&dialog);
            if (!save)
                return 0;
            save->txtFileTitle->setText(title);
            save->cmdSave_Click();
            return int(save->result());
        });
        mnuFileOverWrite_Click();
        return m_folder + title + QStringLiteral(".tns");
    }

    // Declared first and so destroyed last: the application state outlives the main window further
    // down.
    ScopedApplicationState m_state;
    AppOptions m_options;
    QString m_folder;
    std::unique_ptr<MDIMain> m_main;
};

} // namespace

// Four windows are edited in turn without saving in between, so one file has to carry the values
// of all of them.
TEST_F(OfficeWalk, EachWindowOpensTypesSavesAndReopens)
{
    NewDataFile();
    auto *eigyo = qobject_cast<frmEigyo *>(openFromPane(6));
    ASSERT_NE(eigyo, nullptr);
    EXPECT_TRUE(eigyo->isVisible());
    eigyo->ssItiran[0]->item(0, 1)->setText(u("本店営業所"));
    shoot(QStringLiteral("eigyo0"));
    eigyo->ShowPage(1);
    eigyo->ssItiran[1]->item(3, 3)->setText(u("○"));
    shoot(QStringLiteral("eigyo1"));

    auto *jvWindow = qobject_cast<frmJVTyousyo *>(openFromPane(7));
    ASSERT_NE(jvWindow, nullptr);
    jvWindow->ssSyokuin->item(3, 1)->setText(QStringLiteral("3"));
    shoot(QStringLiteral("jv1"));
    jvWindow->SwitchPage(3);
    jvWindow->ssKeiei->item(0, 1)->setText(QStringLiteral("2500000000"));
    shoot(QStringLiteral("jv3"));
    // A Yes is queued before the click, in case unticking the box asks a question. If the box
    // stayed ticked, the check after reopening would mean nothing, hence the assert.
    msgbox::scriptAnswers({msgbox::vbYes});
    jvWindow->chkUseAsKei->click();
    ASSERT_FALSE(jvWindow->chkUseAsKei->isChecked());

    auto *henkou = qobject_cast<frmHenkou *>(openFromPane(8));
    ASSERT_NE(henkou, nullptr);
    henkou->txtInp[4]->setText(u("関東地方整備局"));
    // QLineEdit::setText clears the modified flag and emits no editingFinished, so both are
    // supplied by hand, the flag after the text.
    henkou->txtInp[4]->setModified(true);
    Q_EMIT henkou->txtInp[4]->editingFinished();
    // Typed loosely on purpose: h20.4.1 has to come back from the file as H20/04/01, with a
    // capital era letter, slashes and two-digit month and day.
    henkou->ssHenkou->item(0, 3)->setText(QStringLiteral("h20.4.1"));
    shoot(QStringLiteral("henkou"));

    auto *betu = qobject_cast<frmBetu *>(openFromPane(9));
    ASSERT_NE(betu, nullptr);
    betu->sprTourokuData->item(1, 3)->setText(QStringLiteral("A-12"));
    shoot(QStringLiteral("betu"));
    EXPECT_TRUE(appState().gbDataChanged);

    const QString path = saveAs(QStringLiteral("offices"));
    ASSERT_TRUE(QFileInfo::exists(path));
    // Emptying the records first proves that the values read below come from the file and not from
    // memory.
    NewDataFile();
    EXPECT_TRUE(appState().gtOffices.first().Name.isEmpty());
    mnuFileOpen_Click(path, QString());
    ASSERT_EQ(appState().gstrDataFilePath, path);

    // Each window is fetched again through the pane, as the pointers taken before the new document
    // may no longer be valid.
    eigyo = qobject_cast<frmEigyo *>(openFromPane(6));
    ASSERT_NE(eigyo, nullptr);
    EXPECT_EQ(eigyo->ssItiran[0]->text(0, 1), u("本店営業所"));
    // The second page's grid is read without ShowPage, so opening the window has to fill both
    // pages.
    EXPECT_EQ(eigyo->ssItiran[1]->text(3, 3), u("○"));
    jvWindow = qobject_cast<frmJVTyousyo *>(openFromPane(7));
    ASSERT_NE(jvWindow, nullptr);
    EXPECT_FALSE(jvWindow->chkUseAsKei->isChecked());
    EXPECT_EQ(jvWindow->ssSyokuin->text(3, 1), QStringLiteral("3"));
    jvWindow->SwitchPage(3);
    EXPECT_EQ(jvWindow->ssKeiei->text(0, 1), QStringLiteral("2500000000"));
    henkou = qobject_cast<frmHenkou *>(openFromPane(8));
    ASSERT_NE(henkou, nullptr);
    EXPECT_EQ(henkou->txtInp[4]->text(), u("関東地方整備局"));
    EXPECT_EQ(henkou->ssHenkou->text(0, 3), QStringLiteral("H20/04/01"));
    betu = qobject_cast<frmBetu *>(openFromPane(9));
    ASSERT_NE(betu, nullptr);
    EXPECT_EQ(betu->sprTourokuData->text(1, 3), QStringLiteral("A-12"));
    EXPECT_FALSE(appState().gbDataChanged);  // opening the windows is no edit
}

TEST_F(OfficeWalk, CompanyDialogsFromThePaneAndTheToolsCommand)
{
    NewDataFile();
    frmMenu *pane = frmMenu::instance();
    ASSERT_NE(pane, nullptr);
    int shown = 0;
    // Stands in for running each dialog modally: it fills in the one it recognises, presses OK and
    // hands back the result. Without it the button clicks below would wait for a user.
    documents::setModalRunner([this, &shown](QDialog &dialog) {
        ++shown;
        dialog.resize(dialog.sizeHint());
        if (auto *kihon = qobject_cast<frmKihon *>(&dialog)) {
            kihon->show();
            shoot(QStringLiteral("kihon"), kihon);
            kihon->txtCorpName->setText(u("㈱歩行建設"));
            kihon->txtCorpName->setModified(true);  // typed
            kihon->cmdOK_Click();
        } else if (auto *licence = qobject_cast<frmKihonKyokaInfo *>(&dialog)) {
            licence->show();
            shoot(QStringLiteral("kyoka"), licence);
            licence->txtKihon[22]->setText(QStringLiteral("13"));
            licence->txtKihon[22]->setModified(true);  // typed
            licence->cmdOK_Click();
        }
        dialog.hide();
        return dialog.result();
    });
    pane->cmdKihon->click();
    pane->cmdKyokaInfo->click();
    EXPECT_EQ(shown, 2);
    // The single character ㈱ is typed, and the record holds it written out as 株式会社.
    EXPECT_EQ(appState().gtCompanyInfo.Names[0], u("株式会社歩行建設"));
    EXPECT_EQ(appState().gtCompanyInfo.LicenceNo[0], QStringLiteral("13"));
    EXPECT_TRUE(appState().gbDataChanged);

    const QString path = saveAs(QStringLiteral("company"));
    ASSERT_TRUE(QFileInfo::exists(path));
    NewDataFile();
    mnuFileOpen_Click(path, QString());
    QString name;
    // Replaces the editing runner with one that only reads and then rejects, so this opening
    // cannot mark the data as changed. If another dialog came up, name would stay empty and the
    // comparison would fail.
    documents::setModalRunner([&name](QDialog &dialog) {
        if (auto *kihon = qobject_cast<frmKihon *>(&dialog))
            name = kihon->txtCorpName->text();
        return int(QDialog::Rejected);
    });
    shellServices().showKihon(m_main.get());  // the tools menu's 基本情報
    EXPECT_EQ(name, u("株式会社歩行建設"));
    EXPECT_FALSE(appState().gbDataChanged);
}

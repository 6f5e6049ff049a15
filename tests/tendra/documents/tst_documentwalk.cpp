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
#include <frmFileSave.h>
#include <frmSinsei.h>
#include <mdlRegControl.h>
#include <msgbox.h>
#include <sheets.h>
#include <spreadgrid.h>
#include <stylefile.h>
#include <testsupport.h>

#include <QAction>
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

void type(QLineEdit *line, const QString &text)
{
    line->setFocus();
    line->setText(text);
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
    return qobject_cast<frmSinsei *>(DocumentWindow(0));
}

class DocumentWalk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_options = gtOptions;
        m_folder = testsupport::freshFolder(QStringLiteral("walk")) + QLatin1Char('/');
        gtOptions.DataPath = m_folder;
        gtOptions.OpenDlg = false;
        gtOptions.SaveDlg = true;
        gtOptions.OpenDlgStyle = false;
        gtOptions.SaveDlgStyle = false;
        gtOptions.SaveMessage = false;
        gtOptions.SubSystemUseDefStyle = false;
        gtOptions.DefStyleFile = m_folder + QStringLiteral("none.stn");
        gtOptions.StylePath = m_folder;
        WriteRegString(gstrTitle, QStringLiteral("Options"), QStringLiteral("TipsStyleFile"), QStringLiteral("1"));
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
        shellState().gbStyleChanged = false;
        appState().gbDataChanged = false;
        if (frmMenu *pane = frmMenu::instance())
            pane->closePane();
        setDialogRunner({});
        m_main.reset();
        ClearDocumentTable();
        shellServices() = ShellServices();
        shellState() = ShellState();
        documentShell() = DocumentShell();
        msgbox::resetScript();
        gtOptions = m_options;
    }

    ScopedApplicationState m_state;
    AppOptions m_options;
    QString m_folder;
    std::unique_ptr<MDIMain> m_main;
};

} // namespace

TEST_F(DocumentWalk, NewApplicationTypedOnEveryPageSurvivesSaveAndReopen)
{
    NewDataFile();
    frmSinsei *window = openFromPane();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->currentPage(), 0);

    type(window->field(17), u("（株）歩行建設"));
    type(window->field(1), QStringLiteral("4321"));
    window->ChangeApplicationPage(1);
    type(window->txtOther[0], u("その他の値"));
    window->sprSin->item(3, 5)->setText(QStringLiteral("1"));  // 入札を希望する建設業, trade 5
    window->ChangeApplicationPage(2);
    window->ssKojidaka->item(4, 4)->setText(QStringLiteral("12345"));  // row 5, 基準決算
    window->ssKojidaka->item(4, 8)->setCheckState(Qt::Checked);        // bureau 2
    EXPECT_TRUE(appState().gbDataChanged);

    if (!qEnvironmentVariableIsEmpty("TENDRA_SCREENSHOT")) {
        const QString shot = qEnvironmentVariable("TENDRA_SCREENSHOT");
        for (const int page : {0, 1, 2}) {
            window->ChangeApplicationPage(page);
            QApplication::processEvents();
            m_main->grab().save(QString(shot).replace(QStringLiteral(".png"), QStringLiteral("%1.png").arg(page)));
        }
    }

    setDialogRunner([](QDialog &dialog) {
        auto *save = qobject_cast<frmFileSave *>(&dialog);
        if (!save)
            return 0;
        save->txtFileTitle->setText(QStringLiteral("walk"));
        save->cmdSave_Click();
        return int(save->result());
    });
    mnuFileOverWrite_Click();
    const QString path = m_folder + QStringLiteral("walk.tns");
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(appState().gbDataChanged);

    // Another application in between, then the saved one again.
    NewDataFile();
    EXPECT_TRUE(appState().gtApplicationForm.CorpName[1].isEmpty());
    mnuFileOpen_Click(path, QString());
    ASSERT_EQ(appState().gstrDataFilePath, path);
    window = openFromPane();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->field(17)->text(), u("（株）歩行建設"));
    EXPECT_EQ(window->field(1)->text(), QStringLiteral("004321"));
    EXPECT_EQ(window->txtOther[0]->text(), u("その他の値"));
    EXPECT_EQ(window->sprSin->text(3, 5), QStringLiteral("1"));
    EXPECT_EQ(window->ssKojidaka->text(4, 4), QStringLiteral("12345"));
    EXPECT_TRUE(window->ssKojidaka->isChecked(4, 8));
    EXPECT_EQ(window->ssKojidaka->text(4, 28), QStringLiteral("1"));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());

    // The chain's next document has no window yet; the data question reaches an edit.
    type(window->field(12), QStringLiteral("100"));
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
    const QRect area = m_main->mdiArea()->viewport()->rect();
    EXPECT_TRUE(area.contains(frame->geometry()));
    EXPECT_GT(frame->x(), 0);  // right of the pane
    // Document 1 has no window yet: the chain button that would show it is off.
    EXPECT_FALSE(window->toolButton(QStringLiteral("nextfrm"))->isEnabled());
}

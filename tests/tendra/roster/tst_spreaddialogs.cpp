/*
 * Drives the sheet dialogs (open, save, import wizard, name clash, new name) and the overwrite
 * helper behind the import against real files in a fresh folder. Input goes in through widgets and
 * public click handlers. Results are read back from dialog state, from the files on disk and from
 * the recorded message boxes. Message box answers are scripted ahead of the click that needs them.
 * The current folder, the current file name and the dialog hooks are globals, so they are set up
 * and cleared around each test.
 */
#include <MdlRegistory.h>
#include <basSpread.h>
#include <datadialogs.h>
#include <frmSpreadImport.h>
#include <frmSpreadOpenDlg.h>
#include <frmSpreadSaveDlg.h>
#include <msgbox.h>
#include <safesave.h>
#include <testsupport.h>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// ASSERT in here leaves only this helper, so the calling test carries on after a failed write.
// Without a valid time the file keeps the moment it was written.
void touch(const QString &path, const QByteArray &bytes, const QDateTime &when = QDateTime())
{
    ASSERT_TRUE(testsupport::writeFile(path, bytes));
    if (when.isValid()) {
        QFile file(path);
        // ReadWrite keeps the bytes just written; WriteOnly alone would truncate the file. The
        // time can be set only while the file is open.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(when, QFileDevice::FileModificationTime);
    }
}

QStringList names(const QTreeWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(0);
    return out;
}

class SpreadDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        msgbox::scriptAnswers({});
        // The trailing slash matters: tests build paths by plain concatenation, and the dialogs
        // read the same string from gstrSpreadFolder.
        m_folder = testsupport::freshFolder(u("sprdialogs")) + u("/");
        gstrSpreadFolder = m_folder;
        basSpread::gstrSpreadFileName().clear();
    }
    void TearDown() override
    {
        msgbox::resetScript();
        // A test may install a hook that captures the fixture, so hooks must be gone before the
        // fixture is destroyed.
        dataDialogHooks() = DataDialogHooks{};
    }
    // Texts come in the order shown. Callers mostly read them with value(n), which yields an empty
    // string when too few were shown, so a missing prompt fails the comparison instead of
    // crashing.
    QStringList prompts() const
    {
        QStringList out;
        for (const msgbox::Shown &shown : msgbox::shownMessages())
            out << shown.prompt;
        return out;
    }
    QString m_folder;
};

} // namespace

TEST_F(SpreadDialogs, OpenDialogListsSortsAndDeletes)
{
    // Name order (a, b, c), date order (b 2020, c 2022, a 2024) and creation order (b, a, c) all
    // differ, so each expected list can come from one sort only. The .txt file must be filtered
    // out.
    touch(m_folder + u("b.spr"), "b", QDateTime(QDate(2020, 1, 1), QTime(9, 0)));
    touch(m_folder + u("a.spr"), "a", QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    touch(m_folder + u("c.spr"), "c", QDateTime(QDate(2022, 3, 1), QTime(9, 0)));
    touch(m_folder + u("other.txt"), "x");
    frmSpreadOpenDlg dialog;
    EXPECT_EQ(names(dialog.lvFile), (QStringList{u("a.spr"), u("b.spr"), u("c.spr")}));
    EXPECT_EQ(dialog.lvFile->topLevelItem(0)->text(1), u("2024/05/01"));
    EXPECT_EQ(dialog.lvFile->currentItem()->text(0), u("a.spr"));
    // The date header sorts descending first, then ascending.
    Q_EMIT dialog.lvFile->header()->sectionClicked(1);
    EXPECT_EQ(names(dialog.lvFile), (QStringList{u("a.spr"), u("c.spr"), u("b.spr")}));
    Q_EMIT dialog.lvFile->header()->sectionClicked(1);
    EXPECT_EQ(names(dialog.lvFile), (QStringList{u("b.spr"), u("c.spr"), u("a.spr")}));

    // Dates are ascending now, so row 1 is c.spr. The first click consumes Cancel and leaves the
    // file; the second consumes OK and deletes it, which needs c.spr to be still current.
    dialog.lvFile->setCurrentItem(dialog.lvFile->topLevelItem(1));
    msgbox::scriptAnswers({msgbox::vbCancel, msgbox::vbOK});
    dialog.cmdDel->click();
    EXPECT_TRUE(QFile::exists(m_folder + u("c.spr")));
    dialog.cmdDel->click();
    EXPECT_EQ(prompts().last(), u("c.sprを削除します。よろしいですか？"));
    EXPECT_FALSE(QFile::exists(m_folder + u("c.spr")));
    EXPECT_EQ(dialog.lvFile->topLevelItemCount(), 2);

    // Row 0 is b.spr only if the ascending date sort survives the deletion; by name it would be
    // a.spr.
    dialog.lvFile->setCurrentItem(dialog.lvFile->topLevelItem(0));
    dialog.cmdOpen->click();
    EXPECT_EQ(dialog.BtnType(), 1);
    EXPECT_EQ(dialog.SelFileName(), u("b.spr"));
}

TEST_F(SpreadDialogs, OpenDialogWithoutFilesOrFolder)
{
    gstrSpreadFolder = m_folder + u("gone/");
    frmSpreadOpenDlg dialog;
    // A folder that no longer exists gives way to the documents folder.
    EXPECT_NE(gstrSpreadFolder, m_folder + u("gone/"));
    EXPECT_TRUE(gstrSpreadFolder.endsWith(u'/'));
    EXPECT_EQ(dialog.txtFolder->text(), gstrSpreadFolder);
    // Holds as long as the fallback folder contains no sheet files.
    EXPECT_EQ(dialog.lvFile->topLevelItemCount(), 0);
    EXPECT_FALSE(dialog.cmdOpen->isEnabled());
    EXPECT_FALSE(dialog.cmdDel->isEnabled());
    dialog.cmdNew->click();
    EXPECT_EQ(dialog.BtnType(), 2);

    // Folder change takes the chosen folder at once.
    dataDialogHooks().chooseFolder = [this](QWidget *, const QString &, const QString &) { return m_folder; };
    // The second dialog starts while the global still points at the fallback folder, so z.spr can
    // be listed only through the folder change.
    touch(m_folder + u("z.spr"), "z");
    frmSpreadOpenDlg again;
    again.cmdChange->click();
    EXPECT_EQ(gstrSpreadFolder, m_folder);
    EXPECT_EQ(names(again.lvFile), QStringList{u("z.spr")});
}

TEST_F(SpreadDialogs, SaveDialogNameRules)
{
    basSpread::gstrSpreadFileName() = m_folder + u("current.spr");
    touch(m_folder + u("taken.spr"), "t");
    frmSpreadSaveDlg dialog;
    EXPECT_EQ(dialog.txtName->text(), u("current.spr"));

    const struct {
        const char *typed;
        QList<msgbox::Answer> answers;
        const char *message;   // "" none
        const char *saved;     // "" the dialog stays
    } kCases[] = {
        {"", {}, "ファイル名を入力してください。", ""},
        {"a:b", {}, "' : 'はファイル名で使用することはできません。", ""},
        {"taken", {msgbox::vbNo}, "", ""},
        {"abc.SPR", {}, "", "abc.SPR"},
        {"abc", {}, "", "abc.spr"},
    };
    // One dialog serves all cases, so the refused ones come first, while BtnType is still 0. Each
    // scriptAnswers call must also start a new prompt record, because value(0) is read per case.
    // An existing .spr ending is accepted in either case and kept as typed; "abc" gains one.
    for (const auto &c : kCases) {
        msgbox::scriptAnswers(c.answers);
        dialog.txtName->setText(u(c.typed));
        dialog.cmdSave_Click();
        if (*c.message)
            EXPECT_EQ(prompts().value(0), u(c.message)) << c.typed;
        if (*c.saved) {
            EXPECT_EQ(dialog.BtnType(), 1) << c.typed;
            EXPECT_EQ(dialog.SaveFileName(), u(c.saved));
        } else {
            EXPECT_EQ(dialog.BtnType(), 0) << c.typed;
        }
    }
    msgbox::scriptAnswers({msgbox::vbNo});
    dialog.txtName->setText(u("taken"));
    // A fresh dialog is needed, since the first already reports BtnType 1 from the accepted names.
    frmSpreadSaveDlg second;
    second.txtName->setText(u("taken"));
    second.cmdSave_Click();
    EXPECT_EQ(prompts().value(0), m_folder + u("taken.spr ファイルは既に存在します。\r\n上書きしますか?"));
    EXPECT_EQ(second.BtnType(), 0);
}

TEST_F(SpreadDialogs, ImportWizardCopiesAndKeepsBackups)
{
    const QString source = testsupport::freshFolder(u("sprsource")) + u("/");
    frmSpreadImport wizard;
    // The save path goes in first, as the source folder is compared with it.
    wizard.setSavePath(m_folder);
    // The destination itself is refused as the source.
    EXPECT_FALSE(wizard.setSourceFolder(m_folder));
    EXPECT_EQ(prompts().value(0), u("読み込み元と保存先のパスが同じです。"));
    ASSERT_TRUE(wizard.setSourceFolder(source));

    // No sheet files: the wizard stays on page 1.
    wizard.cmdNext_Click();
    EXPECT_EQ(wizard.page(), 1);
    EXPECT_EQ(prompts().value(1),
              u("選択されたディスク、またはフォルダに都道府県特殊入力データファイル（Spr ファイル）は見つかりませんでした。　"));

    // These files appear after the source was chosen, so Next has to read the folder itself. With
    // x.bak taken, the backup of x.spr must move on to x.bak1.
    touch(source + u("x.spr"), "new x");
    touch(source + u("y.spr"), "new y");
    touch(source + u("gone.spr"), "soon gone");
    touch(m_folder + u("x.spr"), "old x");
    touch(m_folder + u("x.bak"), "older x");
    wizard.cmdNext_Click();
    ASSERT_EQ(wizard.page(), 2);
    EXPECT_EQ(wizard.cmdNext->text(), u("取り込む(&I)"));
    ASSERT_EQ(wizard.lstFile->count(), 3);
    wizard.cmdNone->click();
    EXPECT_FALSE(wizard.cmdNext->isEnabled());
    wizard.cmdAll->click();
    EXPECT_TRUE(wizard.cmdNext->isEnabled());

    // The clash dialog for x.spr: overwrite. A file that vanished before its copy is reported.
    QFile::remove(source + u("gone.spr"));
    // Queued before the click because the clash dialog blocks inside it; the timer fires in that
    // dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto *clash = qobject_cast<frmSpreadImportMsg *>(QApplication::activeModalWidget());
        ASSERT_TRUE(clash);
        EXPECT_EQ(clash->Label1->text(), u("ファイル名 \"x.spr\" は保存先に既に存在します。"));
        clash->cmdOverwrite->click();
    });
    wizard.cmdNext_Click();
    EXPECT_EQ(testsupport::readFile(m_folder + u("x.spr")), QByteArray("new x"));
    EXPECT_EQ(testsupport::readFile(m_folder + u("x.bak1")), QByteArray("old x"));
    EXPECT_EQ(testsupport::readFile(m_folder + u("x.bak")), QByteArray("older x"));
    EXPECT_EQ(testsupport::readFile(m_folder + u("y.spr")), QByteArray("new y"));
    EXPECT_EQ(wizard.failedFiles(), QStringList{u("gone.spr")});
    EXPECT_EQ(prompts().last(), u("次のファイルを読み込めませんでした。\ngone.spr"));
}

// An overwrite the system refuses (a read-only sheet, a read-only folder, a full disk; the last
// two stood in for through the safe save) names the file and the reason under the message, and
// leaves the old sheet as it was and no backup behind.
TEST_F(SpreadDialogs, AnOverwriteTheSystemRefusesNamesTheFileAndKeepsTheOldSheet)
{
    const QString source = testsupport::freshFolder(u("sprsource3")) + u("/");
    touch(source + u("x.spr"), "new");
    const QString target = m_folder + u("x.spr");
    const QString backup = m_folder + u("x.bak");
    const struct
    {
        const char *what;
        util::SaveStep step;   // with errnum 0: the sheet's write permission is taken away
        int errnum;
        // The path the message must name: the sheet itself when it is read-only, the backup when
        // the save is made to fail.
        QString file;
        const char *reason;
    } faults[] = {
        {"a read-only sheet", util::SaveStep::Create, 0, target, "書き込みが禁止されています。"},
        {"a read-only folder", util::SaveStep::Create, EACCES, backup, "書き込みが禁止されています。"},
        {"a full disk", util::SaveStep::Write, ENOSPC, backup, "ディスクの空き領域が不足しています。"},
    };
    for (const auto &f : faults) {
        QFile::remove(target);
        touch(target, "old");
        if (f.errnum == 0) {
            ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup));
        }
        util::failSavesAt(f.step, f.errnum);
        const Result<> done = spreadimport::overwriteKeepingBackup(source + u("x.spr"), m_folder);
        // Disarmed, and the permission restored, before the ASSERT below, which leaves the test at
        // once and would otherwise leave the fault set for later saves.
        util::failSavesAt(f.step, 0);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_FALSE(done) << f.what;
        EXPECT_EQ(done.error(), u("上書き保存できませんでした。「別名で保存」ボタンをクリックして別のファイル名で保存してみてください。"
                                  "\r\n\r\nファイル：")
                                    + f.file + u("\r\n理由：") + u(f.reason))
            << f.what;
        EXPECT_EQ(testsupport::readFile(target), QByteArray("old")) << f.what;
        EXPECT_FALSE(QFileInfo::exists(backup)) << f.what;
    }
}

TEST_F(SpreadDialogs, OverwriteWithoutAFreeBackupNameAndTheNewNamePrompt)
{
    const QString source = testsupport::freshFolder(u("sprsource2")) + u("/");
    touch(source + u("x.spr"), "new");
    touch(m_folder + u("x.spr"), "old");
    touch(m_folder + u("x.bak"), "b");
    // Together with x.bak this occupies 101 backup names, x.bak to x.bak100. With none free, the
    // overwrite must give up before touching the old sheet.
    for (int n = 1; n <= 100; ++n)
        touch(m_folder + u("x.bak") + QString::number(n), "b");
    EXPECT_FALSE(spreadimport::overwriteKeepingBackup(source + u("x.spr"), m_folder));
    EXPECT_EQ(testsupport::readFile(m_folder + u("x.spr")), QByteArray("old"));

    frmSpreadImportMsg clash(source + u("x.spr"), m_folder);
    // The direct call above shows no message, so the dialog's own is prompt 0. Overwrite is then
    // disabled, leaving saving under another name.
    clash.cmdOverwrite->click();
    EXPECT_FALSE(clash.cmdOverwrite->isEnabled());
    EXPECT_EQ(prompts().value(0),
              u("上書き保存できませんでした。「別名で保存」ボタンをクリックして別のファイル名で保存してみてください。"));

    // A taken name is refused outright, with no offer to overwrite, and FileName stays empty until
    // a free one is accepted. "abc" becomes "abc.spr", as in the save dialog.
    frmSpreadFileInput prompt(u("x.spr"), m_folder);
    prompt.cmdOK_Click();
    EXPECT_EQ(prompts().value(1), u("x.spr ファイルは既に存在します。ファイル名を変更してください。"));
    EXPECT_EQ(prompt.FileName(), QString());
    prompt.txtFileName->setText(u("abc"));
    prompt.cmdOK_Click();
    EXPECT_EQ(prompt.FileName(), u("abc.spr"));
}

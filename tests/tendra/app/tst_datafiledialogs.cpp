/*
 * Drives the dialogs for opening, saving and copying data files, and the functions beneath them,
 * against real files in fresh folders. A test writes files, points gtOptions.DataPath at the
 * folder, scripts the answers to message boxes, calls the click handlers directly and then checks
 * the dialog's result, the disk and the messages shown. Options, dialog hooks and the message
 * script are shared by the program, so the fixture resets them around every test.
 */
#include <applicationrecords.h>
#include <applicationstate.h>
#include <datadialogs.h>
#include <datafile.h>
#include <datafilelist.h>
#include <frmCopyOldDataFile.h>
#include <frmFileOpen.h>
#include <frmFileSave.h>
#include <frmSaveDlg.h>
#include <frmStartDlg.h>
#include <pathutil.h>
#include <startdialogstate.h>
#include <recordreset.h>

#include <MdlRegistory.h>
#include <binio.h>
#include <msgbox.h>
#include <testsupport.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Builds the header alone. Tests append their own bytes where a body is wanted, which makes files
// of another kind, generation or with a cut body easy to produce.
QByteArray headerBytes(const char *magic, qint16 format, qint16 sub, qint16 major = 8, qint16 minor = 0)
{
    FileHeader header;
    header.Magic = QString::fromLatin1(magic);
    header.Major = major;
    header.Minor = minor;
    header.Format = format;
    header.SubFormat = sub;
    return binio::write(header);
}

// A current data file of a company; the program's records are left as they were.
void writeDataFile(const QString &path, const QString &company, const QString &periodNo, const QString &periodEnd)
{
    // WriteDataFile takes its content from the program-wide records. The scope object must
    // therefore come before the reset and the assignments, so that it can put the earlier records
    // back at the end.
    ScopedApplicationState scoped;
    ResetDocumentData();
    appState().gtCompanyInfo.Names[0] = company;
    appState().gtCompanyInfo.Kana[0] = QStringLiteral("ﾃｽﾄ");
    appState().gtFiscalPeriods.PeriodNo[0] = periodNo;
    appState().gtFiscalPeriods.EndDate[0] = periodEnd;
    // ASSERT_TRUE leaves the function with a plain return, so this helper has to stay void.
    ASSERT_TRUE(WriteDataFile(path));
}

// Collects one column of the top-level rows in display order, so a comparison checks sorting and
// filtering at once.
QStringList column(QTreeWidget *list, int index)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts.append(list->topLevelItem(i)->text(index));
    return texts;
}

// Keeps a copy of gtOptions for the length of a test, because the dialogs write to it: they
// replace a missing data path and clear the flags that decide whether a dialog is shown.
class DataDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        msgbox::resetScript();
        msgbox::scriptAnswers({});
        m_saved = gtOptions;
    }
    void TearDown() override
    {
        // The hooks hold lambdas that refer to local variables of the finished test. Left in
        // place, they would be called with dangling references by a later one.
        dataDialogHooks() = {};
        msgbox::resetScript();
        gtOptions = m_saved;
    }
    AppOptions m_saved;
};

} // namespace

TEST_F(DataDialogs, ListsOnlyDataFilesWithTheirCompany)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("list")) + QLatin1Char('/');
    writeDataFile(folder + QStringLiteral("b.tns"), QStringLiteral("株式会社テスト建設"), QStringLiteral("12"),
                  QStringLiteral("令和6年3月31日"));
    writeDataFile(folder + QStringLiteral("A.tns"), QStringLiteral("㈱山田"), QStringLiteral("x"), QString());
    // Right ending but wrong magic, so it must be left out. The text file is left out too, while
    // the cut file has a good header and only three bytes after it. Five files therefore give
    // three rows.
    testsupport::writeFile(folder + QStringLiteral("abc.tns"), headerBytes("Other", 10, 0) + QByteArray(40, '\0'));
    testsupport::writeFile(folder + QStringLiteral("notes.txt"), "text");
    testsupport::writeFile(folder + QStringLiteral("cut.tns"), headerBytes("Korvan", 10, 0) + QByteArray(3, '\x05'));

    const QList<DataFileEntry> entries = listDataFiles(folder);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].fileName, QStringLiteral("A.tns"));
    EXPECT_EQ(entries[1].fileName, QStringLiteral("b.tns"));
    EXPECT_EQ(entries[2].fileName, QStringLiteral("cut.tns"));  // a damaged file keeps its row, empty
    const QStringList a = dataFileRowTexts(entries[0]);
    const QStringList b = dataFileRowTexts(entries[1]);
    EXPECT_EQ(a[3], QStringLiteral("㈱山田"));
    EXPECT_EQ(a[5], QString());  // a period number that is no number shows nothing
    EXPECT_EQ(b[1], QStringLiteral("2008形式"));
    EXPECT_EQ(b[3], QStringLiteral("株式会社テスト建設"));
    EXPECT_EQ(b[4], QStringLiteral("ﾃｽﾄ"));
    // The plain number 12 is wrapped into the text of the column, whereas the x of the other file
    // gives an empty cell. The period end is converted from the Japanese era: Reiwa 6 is 2018 + 6
    // = 2024.
    EXPECT_EQ(b[5], QStringLiteral("第12期"));
    EXPECT_EQ(b[6], QStringLiteral("2024/03/31"));
    EXPECT_EQ(dataFileRowTexts(entries[2])[3], QString());
}

TEST_F(DataDialogs, FileNameChecks)
{
    // Each name goes through both checks. They trim blanks, add .tns when it is missing and accept
    // the ending in capitals. They differ for a bare .tns, which saving keeps and copying turns
    // into .tns.tns.
    const struct { const char *typed, *saved, *copied, *error; } cases[] = {
        {"書類1", "書類1.tns", "書類1.tns", ""},
        {"書類1.TNS", "書類1.TNS", "書類1.TNS", ""},
        {"  a.tns ", "a.tns", "a.tns", ""},
        {".tns", ".tns", ".tns.tns", ""},
        {"a:b", "", "", "' : 'はファイル名で使用することはできません。"},
        {"../up", "", "", "' / 'はファイル名で使用することはできません。"},
        {"", "", "", "ファイル名を入力してください。"},
    };
    for (const auto &c : cases) {
        const Result<QString> saved = checkDataFileName(QString::fromUtf8(c.typed));
        const Result<QString> copied = checkDataCopyName(QString::fromUtf8(c.typed));
        // An empty error text marks a name that both functions must accept. Otherwise both must
        // refuse, and the message of the first is compared.
        if (*c.error) {
            ASSERT_FALSE(saved) << c.typed;
            EXPECT_EQ(saved.error(), QString::fromUtf8(c.error)) << c.typed;
            EXPECT_FALSE(copied) << c.typed;
        } else {
            // Both results are tested before they are dereferenced below, since a failed one holds
            // no name.
            ASSERT_TRUE(saved && copied) << c.typed;
            EXPECT_EQ(*saved, QString::fromUtf8(c.saved)) << c.typed;
            EXPECT_EQ(*copied, QString::fromUtf8(c.copied)) << c.typed;
        }
    }
}

TEST_F(DataDialogs, OpenDialogWithAnEmptyFolderOffersOnlyNewAndBrowse)
{
    gtOptions.DataPath = testsupport::freshFolder(QStringLiteral("empty")) + QLatin1Char('/');
    // Set to true first, so that the change to false at the end can only come from the ticked box.
    gtOptions.OpenDlg = true;
    frmFileOpen dialog;
    EXPECT_EQ(dialog.lvFile->topLevelItemCount(), 0);
    EXPECT_FALSE(dialog.cmdOpen->isEnabled());
    EXPECT_FALSE(dialog.cmdDel->isEnabled());
    dialog.chkView->setChecked(true);
    dialog.cmdNew_Click();
    // 1 stands for a new file. It is a valid choice without a file name, so callers must look at
    // Canceled and not at an empty SelectFile to detect a cancel.
    EXPECT_EQ(dialog.SelectType(), 1);
    EXPECT_FALSE(dialog.Canceled());
    EXPECT_TRUE(dialog.SelectFile().isEmpty());
    EXPECT_FALSE(gtOptions.OpenDlg);
}

TEST_F(DataDialogs, OpenDialogChoicesAndTheNoShowBox)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("choices")) + QLatin1Char('/');
    writeDataFile(folder + QStringLiteral("a.tns"), QStringLiteral("会社"), QStringLiteral("1"), QString());
    gtOptions.DataPath = folder;
    for (const bool ticked : {false, true}) {
        // The numbers are the expected SelectType values: -1 for cancel, 0 for open and 2 for
        // browsing. Each is tried with the box ticked and not ticked.
        for (const int button : {-1, 0, 2}) {
            gtOptions.OpenDlg = true;
            frmFileOpen dialog;
            dialog.chkView->setChecked(ticked);
            if (button == 0)
                dialog.cmdOpen_Click();
            else if (button == 2)
                dialog.cmdSelectFile_Click();
            else
                dialog.cmdCancel_Click();
            EXPECT_EQ(dialog.SelectType(), button);
            EXPECT_EQ(dialog.Canceled(), button == -1);
            // Only Open returns a path. No row is chosen in the test, so the dialog must have
            // selected the first one itself.
            EXPECT_EQ(dialog.SelectFile(), button == 0 ? folder + QStringLiteral("a.tns") : QString());
            // The flag is cleared only when the box is ticked and the dialog was not cancelled.
            // Ticked with -1 gives !(true && false) = true, so a cancelled dialog leaves the
            // option alone.
            EXPECT_EQ(gtOptions.OpenDlg, !(ticked && button != -1)) << ticked << button;
        }
    }
}

TEST_F(DataDialogs, OpenDialogCopiesUnderANewNameAndRefusesAnExistingOne)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("copy")) + QLatin1Char('/');
    writeDataFile(folder + QStringLiteral("a.tns"), QStringLiteral("会社"), QStringLiteral("1"), QString());
    gtOptions.DataPath = folder;
    // The first name clashes with a.tns although its case differs. The second is free and gets its
    // ending added, so the copy is b.tns.
    QStringList typed{QStringLiteral("A.TNS"), QStringLiteral("b")};
    QStringList proposals;
    dataDialogHooks().inputName = [&](QWidget *, const QString &, const QString &, const QString &proposal) {
        proposals.append(proposal);
        // Each question uses up one name. The dialog may ask only twice, since takeFirst must not
        // be called on an empty list.
        return std::optional<QString>(typed.takeFirst());
    };
    msgbox::scriptAnswers({msgbox::vbOK});
    frmFileOpen dialog;
    dialog.cmdCopy_Click();
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, QStringLiteral("同じファイル名が存在します。ファイル名を変更して下さい　"));
    EXPECT_EQ(msgbox::shownMessages()[0].title, QStringLiteral("エラー"));
    // The first proposal is the name of the source file. After the refusal the dialog offers what
    // was typed, so the user can correct it.
    EXPECT_EQ(proposals, (QStringList{QStringLiteral("a.tns"), QStringLiteral("A.TNS")}));
    EXPECT_EQ(testsupport::readFile(folder + QStringLiteral("b.tns")), testsupport::readFile(folder + QStringLiteral("a.tns")));
    EXPECT_EQ(column(dialog.lvFile, 0), (QStringList{QStringLiteral("a.tns"), QStringLiteral("b.tns")}));
}

TEST_F(DataDialogs, OpenDialogDeletesAfterTheQuestion)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("delete")) + QLatin1Char('/');
    writeDataFile(folder + QStringLiteral("a.tns"), QStringLiteral("会社"), QStringLiteral("1"), QString());
    gtOptions.DataPath = folder;
    frmFileOpen dialog;
    // Answers are used in the order of the questions: the first click is cancelled and leaves the
    // file, the second is confirmed and deletes it.
    msgbox::scriptAnswers({msgbox::vbCancel, msgbox::vbOK});
    dialog.cmdDel_Click();
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("a.tns")));
    dialog.cmdDel_Click();
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("a.tns")));
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, QStringLiteral("a.tnsを削除します。よろしいですか？"));
    // The dialog reads the folder again after deleting. With no row left, the buttons that need a
    // selection are switched off.
    EXPECT_EQ(dialog.lvFile->topLevelItemCount(), 0);
    EXPECT_FALSE(dialog.cmdOpen->isEnabled());
    EXPECT_FALSE(dialog.cmdDel->isEnabled());
}

TEST_F(DataDialogs, AMissingDataFolderFallsBackToTheFolderAboveTheProgram)
{
    // A folder that is not there. Constructing the dialog is enough to replace it in the options,
    // and the folder box must show the replacement, not the old path.
    gtOptions.DataPath = testsupport::homeFolder() + QStringLiteral("/gone/");
    frmFileOpen dialog;
    QDir above(QCoreApplication::applicationDirPath());
    above.cdUp();
    EXPECT_EQ(gtOptions.DataPath, above.absolutePath() + QLatin1Char('/'));
    EXPECT_EQ(dialog.txtFolder->text(), gtOptions.DataPath);
}

TEST_F(DataDialogs, SaveDialogNamesAndAsksBeforeReplacing)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("save")) + QLatin1Char('/');
    gtOptions.DataPath = folder;
    {
        // The file does not exist yet, so this first save goes through without a question.
        frmFileSave dialog;
        dialog.txtFileTitle->setText(QStringLiteral("書類1"));
        dialog.cmdSave_Click();
        EXPECT_FALSE(dialog.Canceled());
        EXPECT_EQ(dialog.SelectFile(), folder + QStringLiteral("書類1.tns"));
        EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    }
    testsupport::writeFile(folder + QStringLiteral("書類1.tns"), "x");
    frmFileSave dialog;
    dialog.txtFileTitle->setText(QStringLiteral("書類1"));
    // The same name again, now with a file in the way. Answering No must leave the dialog open
    // with the typed name intact and still count as cancelled.
    msgbox::scriptAnswers({msgbox::vbNo});
    dialog.cmdSave_Click();
    EXPECT_TRUE(dialog.Canceled());
    EXPECT_EQ(dialog.txtFileTitle->text(), QStringLiteral("書類1"));
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt,
              folder + QStringLiteral("書類1.tns ファイルは既に存在します。\r\n上書きしますか?"));
    dialog.txtFileTitle->setText(QStringLiteral("a:b"));
    dialog.cmdSave_Click();
    EXPECT_EQ(msgbox::shownMessages().last().prompt, QStringLiteral("' : 'はファイル名で使用することはできません。"));
    EXPECT_TRUE(dialog.Canceled());
    // Browsing ends the dialog as a choice and not as a cancel, but gives no path, even though a
    // name is still in the box.
    dialog.cmdSelectFile_Click();
    EXPECT_FALSE(dialog.Canceled());
    EXPECT_TRUE(dialog.SelectFile().isEmpty());
}

TEST_F(DataDialogs, OldFileCopyAsksCountsFailuresAndNeverClaimsSuccessAfterOne)
{
    const QString oldFolder = testsupport::freshFolder(QStringLiteral("old")) + QLatin1Char('/');
    const QString dataFolder = testsupport::freshFolder(QStringLiteral("new")) + QLatin1Char('/');
    // Every old file contains its own name, so the checks below can tell which source ended up in
    // which target.
    for (const char *name : {"a.tns", "b.TNS", "c.tns", "d.tns", "e.tns"})
        testsupport::writeFile(oldFolder + QString::fromLatin1(name), QByteArray("old ") + name);
    testsupport::writeFile(oldFolder + QStringLiteral("notes.txt"), "x");
    testsupport::writeFile(dataFolder + QStringLiteral("a.tns"), "kept");
    testsupport::writeFile(dataFolder + QStringLiteral("c.tns"), "replaced");
    testsupport::writeFile(dataFolder + QStringLiteral("d.tns"), "renamed");
    QDir(dataFolder).mkdir(QStringLiteral("e.tns"));  // a folder in the way: the copy must fail

    QStringList names = listOldDataFiles(oldFolder);
    // The scripted answers are matched to files by order alone, so the names must be in a fixed
    // order before they are copied.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("a.tns"), QStringLiteral("b.TNS"), QStringLiteral("c.tns"),
                                  QStringLiteral("d.tns"), QStringLiteral("e.tns")}));
    // Used in turn by the files that meet an existing name: a is skipped, c is overwritten, d gets
    // another name and e is confirmed but fails. b has no counterpart and uses no answer.
    msgbox::scriptAnswers({msgbox::vbCancel, msgbox::vbYes, msgbox::vbNo, msgbox::vbYes});
    // Called when the answer is No, with the full path of the existing target as the proposal. The
    // returned path is used as the new target, so d.tns stays untouched beside d2.tns.
    const OldCopyResult result = copyOldDataFiles(names, oldFolder, dataFolder, [&](const QString &proposal) -> QString {
        EXPECT_EQ(proposal, dataFolder + QStringLiteral("d.tns"));
        return dataFolder + QStringLiteral("d2.tns");
    });
    EXPECT_EQ(testsupport::readFile(dataFolder + QStringLiteral("a.tns")), QByteArray("kept"));
    EXPECT_EQ(testsupport::readFile(dataFolder + QStringLiteral("b.TNS")), QByteArray("old b.TNS"));
    EXPECT_EQ(testsupport::readFile(dataFolder + QStringLiteral("c.tns")), QByteArray("old c.tns"));
    EXPECT_EQ(testsupport::readFile(dataFolder + QStringLiteral("d.tns")), QByteArray("renamed"));
    EXPECT_EQ(testsupport::readFile(dataFolder + QStringLiteral("d2.tns")), QByteArray("old d.tns"));
    // b, c and d were copied, a was skipped and e failed, which accounts for all five files. A
    // renamed copy counts as copied.
    EXPECT_EQ(result.copied, 3);
    EXPECT_EQ(result.skipped, 1);
    EXPECT_EQ(result.failed, QStringList{QStringLiteral("e.tns")});
    EXPECT_EQ(msgbox::shownMessages()[0].prompt,
              dataFolder + QStringLiteral(" に ' a.tns ' と同名のファイルが存在します。\r\n上書き保存してよろしいですか?\r\n\r\n"
                                          "上書き保存[はい]/別名を付けて保存[いいえ]/保存しない[キャンセル]"));
    // With e.tns failed, the plain completion text must not appear. The empty result below has no
    // failures and does get it.
    EXPECT_NE(oldCopyCompletionMessage(result), QStringLiteral("旧データファイルのコピーは完了しました。"));
    EXPECT_EQ(oldCopyCompletionMessage(OldCopyResult{}), QStringLiteral("旧データファイルのコピーは完了しました。"));
}

TEST_F(DataDialogs, OldFileCopyWindowRefusesOneFolderUnderTwoNames)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("same"));
    const QString link = testsupport::homeFolder() + QStringLiteral("/samelink");
    // The link gives the same folder a second path. Comparing the two texts would find them
    // different, so the window has to find out where they really lead.
    ASSERT_TRUE(QFile::link(folder, link));
    testsupport::writeFile(folder + QStringLiteral("/a.tns"), "x");
    gtOptions.StartUpDlg = true;
    dataDialogHooks().chooseFolder = [&](QWidget *, const QString &, const QString &) { return link; };
    {
        frmCopyOldDataFile window;
        window.setShowMode(0);
        // Takes the folder from the hook above, which returns the link, and lists the one data
        // file in it.
        window.cmdSansho_Click(0);
        EXPECT_EQ(window.lstFile->count(), 1);
        // Sets the target to the real folder, with a trailing slash as a further difference in
        // spelling.
        window.lblFolder[1]->setText(folder + QLatin1Char('/'));
        window.cmdCopy_Click();
        ASSERT_EQ(msgbox::shownMessages().size(), 1);
        EXPECT_EQ(msgbox::shownMessages()[0].prompt, QStringLiteral("ファイルの保存場所が同じです。コピーは行いません。"));
        window.chk->setChecked(true);
        window.cmdClose_Click();
    }
    // In mode 0 the ticked box clears the start-up flag on closing, even though the copy itself
    // was refused.
    EXPECT_FALSE(gtOptions.StartUpDlg);
    gtOptions.StartUpDlg = true;
    frmCopyOldDataFile onRequest;
    onRequest.setShowMode(1);
    EXPECT_TRUE(onRequest.chk->isHidden());
    // Ticked in code although the box is hidden in mode 1. Closing must then ignore it and leave
    // the start-up flag set.
    onRequest.chk->setChecked(true);
    onRequest.cmdClose_Click();
    EXPECT_TRUE(gtOptions.StartUpDlg);
}

TEST_F(DataDialogs, LegacyGenerationsAndTheFormatChoice)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("legacy")) + QLatin1Char('/');
    // Each row gives the header and the two answers expected for it. Formats 9 and 10 belong to no
    // older generation. The magic tnd98 alone changes the choice for format 1 from 2 to 0, and an
    // unknown magic yields no generation even with format 8.
    const struct { const char *name; QByteArray bytes; LegacyGeneration generation; int choice; } cases[] = {
        {"f8.tns", headerBytes("Korvan", 8, 1, 8, 0), LegacyGeneration::G2005, 2},
        {"f5.tns", headerBytes("Korvan", 5, 0, 5, 0), LegacyGeneration::G2002, 1},
        {"f41.tns", headerBytes("Korvan", 4, 1, 4, 1), LegacyGeneration::G2000R2, 2},
        {"f40.tns", headerBytes("Korvan", 4, 0, 4, 0), LegacyGeneration::G2000, 0},
        {"f1.tns", headerBytes("Korvan", 1, 0, 1, 0), LegacyGeneration::G98, 2},
        {"t98.tns", headerBytes("tnd98", 1, 0, 3, 0), LegacyGeneration::G98, 0},
        {"f9.tns", headerBytes("Korvan", 9, 2, 8, 0), LegacyGeneration::None, 2},
        {"f10.tns", headerBytes("Korvan", 10, 0, 8, 0), LegacyGeneration::None, 2},
        {"other.tns", headerBytes("Other", 8, 0, 8, 0), LegacyGeneration::None, 0},
    };
    for (const auto &c : cases) {
        const QString path = folder + QString::fromLatin1(c.name);
        testsupport::writeFile(path, c.bytes);
        EXPECT_EQ(legacyGenerationOf(path), c.generation) << c.name;
        EXPECT_EQ(GetFileVersionChoice(path), c.choice) << c.name;
    }
    // A file that cannot be read gets the same choice, 2, as the newest format.
    EXPECT_EQ(GetFileVersionChoice(folder + QStringLiteral("missing.tns")), 2);
    QStringList listed;
    for (const LegacyFileEntry &entry : listLegacyDataFiles(folder))
        listed.append(entry.fileName);
    // Files without an older generation are dropped, so f9, f10 and other are missing. The order
    // is that of text and not of numbers: f41 comes before f5.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("f1.tns"), QStringLiteral("f40.tns"), QStringLiteral("f41.tns"),
                                   QStringLiteral("f5.tns"), QStringLiteral("f8.tns"), QStringLiteral("t98.tns")}));
}

TEST_F(DataDialogs, LegacySaveDialogListsOlderGenerationsAndRecordsTheChoice)
{
    // The path does not exist, so the constructor reports it and puts the application folder into
    // the options before anything is clicked.
    gtOptions.DataPath = testsupport::homeFolder() + QStringLiteral("/nolonger/");
    gtOptions.SaveDlg = true;
    {
        frmSaveDlg dialog;
        ASSERT_EQ(msgbox::shownMessages().size(), 1);
        EXPECT_EQ(msgbox::shownMessages()[0].prompt, QStringLiteral("指定したパスが存在しないため、初期のパスに戻します。"));
        EXPECT_EQ(gtOptions.DataPath, util::GetAppFolder());
    }
    const QString folder = testsupport::freshFolder(QStringLiteral("legacysave")) + QLatin1Char('/');
    testsupport::writeFile(folder + QStringLiteral("k8.tns"), headerBytes("Korvan", 8, 0) + QByteArray(400, '\0'));
    testsupport::writeFile(folder + QStringLiteral("k9.tns"), headerBytes("Korvan", 9, 1) + QByteArray(400, '\0'));
    testsupport::writeFile(folder + QStringLiteral("k10.tns"), headerBytes("Korvan", 10, 0) + QByteArray(400, '\0'));
    gtOptions.DataPath = folder;
    // Starts a new script and with it an empty list of shown messages. Without this the message
    // from the first dialog would still be counted below.
    msgbox::scriptAnswers({});
    frmSaveDlg dialog;
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    // Only format 8 is old enough for this dialog. Formats 9 and 10 lie in the same folder but are
    // not listed.
    EXPECT_EQ(column(dialog.lvFile, 0), QStringList{QStringLiteral("k8.tns")});
    // 3 is the value before any option is touched, and choosing the option with index 1 changes it
    // to 2.
    EXPECT_EQ(dialog.plngSaveFlg(), 3);
    dialog.opt[1]->setChecked(true);
    EXPECT_EQ(dialog.plngSaveFlg(), 2);
    dialog.txtName->setText(QStringLiteral("neu"));
    dialog.chkView->setChecked(true);
    dialog.cmdSave_Click();
    // The result is handed on through program-wide values as well as the dialog: 1 for the choice
    // made, and as kind the 2 that the option gave.
    EXPECT_EQ(gintStartDialogChoice(), 1);
    EXPECT_EQ(gintStartDialogKind(), 2);
    EXPECT_EQ(dialog.SelectFile(), folder + QStringLiteral("neu.tns"));
    EXPECT_FALSE(gtOptions.SaveDlg);
}

TEST_F(DataDialogs, StartDialogChoices)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("startdlg")) + QLatin1Char('/');
    // Written in the order b, a, while the list must show a first. Both an older format and the
    // tnd98 magic are accepted here.
    testsupport::writeFile(folder + QStringLiteral("b.tns"), headerBytes("Korvan", 5, 0) + QByteArray(400, '\0'));
    testsupport::writeFile(folder + QStringLiteral("a.tns"), headerBytes("tnd98", 1, 0) + QByteArray(400, '\0'));
    gtOptions.DataPath = folder;
    gtOptions.OpenDlg = true;
    frmStartDlg dialog;
    EXPECT_EQ(column(dialog.lvFile, 0), (QStringList{QStringLiteral("a.tns"), QStringLiteral("b.tns")}));
    EXPECT_TRUE(dialog.cmdOpen->isEnabled());
    dialog.chkView->setChecked(true);
    dialog.cmdOpen_Click();
    EXPECT_EQ(gintStartDialogChoice(), 1);
    // No row was picked by the test, so Open returns the first one in the sorted list. The ticked
    // box then clears OpenDlg, as in the open dialog.
    EXPECT_EQ(dialog.SelectFile(), folder + QStringLiteral("a.tns"));
    EXPECT_FALSE(gtOptions.OpenDlg);
}

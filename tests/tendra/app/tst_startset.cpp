/*
 * Walks through the start settings wizard: its five pages, the copying of old data files into the
 * data folder, and the options written on finishing. The test works with real files in two fresh
 * folders and scripts the answer to the overwrite question in advance. gtOptions is shared by the
 * process and is put back at the end.
 */
#include <MdlRegistory.h>
#include <frmStartSet.h>
#include <msgbox.h>
#include <testsupport.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(StartSettings, PagesStepAndTheOldFilesAreCopied)
{
    msgbox::scriptAnswers({msgbox::vbCancel});
    const QString old = testsupport::freshFolder(QStringLiteral("startold")) + QStringLiteral("/");
    const QString data = testsupport::freshFolder(QStringLiteral("startdata")) + QStringLiteral("/");
    const AppOptions saved = gtOptions;
    gtOptions.DataPath = data;
    gtOptions.StartUpDlg = true;
    ASSERT_TRUE(testsupport::writeFile(old + QStringLiteral("a.tns"), "old a"));
    ASSERT_TRUE(testsupport::writeFile(old + QStringLiteral("B.TNS"), "old b"));
    ASSERT_TRUE(testsupport::writeFile(old + QStringLiteral("notes.txt"), "x"));
    ASSERT_TRUE(testsupport::writeFile(data + QStringLiteral("B.TNS"), "kept b"));

    frmStartSet wizard;
    EXPECT_EQ(wizard.page(), 1);
    EXPECT_FALSE(wizard.cmdBack->isEnabled());
    // Page 1 is already open, so four clicks lead to page 5, where Next is switched off as Back
    // was on page 1.
    for (int page = 2; page <= 5; ++page) {
        wizard.cmdNext->click();
        EXPECT_EQ(wizard.page(), page);
    }
    EXPECT_FALSE(wizard.cmdNext->isEnabled());
    wizard.cmdBack->click();
    EXPECT_EQ(wizard.page(), 4);
    EXPECT_EQ(wizard.lblDataFolder->text(), data);

    wizard.setOldFolder(old);
    // The extension is matched without regard to case: a.tns and B.TNS are listed, notes.txt is
    // not.
    ASSERT_EQ(wizard.lstOldFile->count(), 2);
    // B.TNS exists in the data folder: Cancel skips it; a.tns is copied.
    wizard.cmdCopy_Click();
    EXPECT_EQ(testsupport::readFile(data + QStringLiteral("a.tns")), QByteArray("old a"));
    EXPECT_EQ(testsupport::readFile(data + QStringLiteral("B.TNS")), QByteArray("kept b"));
    // One message is the question about B.TNS, the other the notice that copying has ended, which
    // appears even though a file was skipped.
    ASSERT_EQ(msgbox::shownMessages().size(), 2);
    EXPECT_EQ(msgbox::shownMessages().last().prompt, QStringLiteral("旧データファイルのコピーが終了しました。"));

    wizard.chkView->setChecked(true);
    // Finishing with chkView ticked clears StartUpDlg.
    wizard.cmdFinish_Click();
    EXPECT_EQ(gtOptions.DataPath, data);
    EXPECT_FALSE(gtOptions.StartUpDlg);
    gtOptions = saved;
    msgbox::resetScript();
}

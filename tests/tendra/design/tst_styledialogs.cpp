/*
 * Drives the dialogs for opening and saving style files without a user: fields are set and button
 * handlers called directly, message boxes are recorded by the msgbox script, and the name and
 * folder prompts are replaced by hooks. A dialog takes its folder from gtOptions.StylePath when it
 * is constructed, so the path has to be set first. Its outcome is then read from Canceled,
 * SelectType and SelectFile. The options, the hooks, the message script and the current style file
 * are shared between tests, so what one test sets can reach the next.
 */
#include "stylebytes.h"

#include <frmStyleList.h>
#include <frmStyleOpen.h>
#include <frmStyleSave.h>
#include <stylefile.h>
#include <stylefolder.h>

#include <MdlRegistory.h>
#include <msgbox.h>
#include <testsupport.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace design;

namespace {

// A folder with styles of every version a reader knows, one of a newer version and a file
// that is no style at all.
QString styleFolder(const QString &name)
{
    // The header alone is enough for a file to be listed. Versions 8.1 and 8.0 appear as 2007, 5.0
    // as 2002 and 4.0 as 2000, while 9.0 leads to a message instead of a row.
    const QString folder = testsupport::freshFolder(name);
    testsupport::writeFile(folder + QStringLiteral("/a.stn"), StyleBytes().header(8, 1).bytes());
    testsupport::writeFile(folder + QStringLiteral("/b.stn"), StyleBytes().header(8, 0).bytes());
    testsupport::writeFile(folder + QStringLiteral("/c.stn"), StyleBytes().header(5, 0).bytes());
    testsupport::writeFile(folder + QStringLiteral("/d.stn"), StyleBytes().header(4, 0).bytes());
    testsupport::writeFile(folder + QStringLiteral("/newer.stn"), StyleBytes().header(9, 0).bytes());
    testsupport::writeFile(folder + QStringLiteral("/notes.txt"), "text");
    return folder;
}

// Reads the rows in display order, so the same call serves to check both the contents and the
// sorting.
QStringList column(QTreeWidget *list, int index)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts.append(list->topLevelItem(i)->text(index));
    return texts;
}

// Leaves the current row as it was when no row has the name.
void selectRow(QTreeWidget *list, const QString &name)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(0) == name)
            list->setCurrentItem(list->topLevelItem(i));
    }
}

} // namespace

// The two checks differ in their treatment of blanks and of a bare suffix. For saving, " padded "
// is trimmed to "padded.stn" and ".stn" stays as it is. For copying, the blanks are kept and
// ".stn" becomes ".stn.stn". In both, an existing suffix is recognised whatever its case, and a
// name of blanks alone is refused.
TEST(StyleDialogs, FileNameChecks)
{
    const struct { const char *typed; const char *save; const char *copy; } kCases[] = {
        // "" = refused
        {"form1", "form1.stn", "form1.stn"},
        {"FORM1.STN", "FORM1.STN", "FORM1.STN"},
        {" padded ", "padded.stn", " padded .stn"},
        {".stn", ".stn", ".stn.stn"},
        {"a:b", "", ""},
        {"../up", "", ""},
        {"..", "", ""},
        {"sub\\x", "", ""},
        {"", "", ""},
        {"   ", "", ""},
    };
    for (const auto &c : kCases) {
        const Result<QString> save = checkStyleFileName(QString::fromUtf8(c.typed));
        // A refused name turns into a null QString, which Qt compares as equal to the empty text
        // in the table.
        EXPECT_EQ(save ? *save : QString(), QString::fromUtf8(c.save)) << "save " << c.typed;
        const Result<QString> copy = checkStyleCopyName(QString::fromUtf8(c.typed));
        EXPECT_EQ(copy ? *copy : QString(), QString::fromUtf8(c.copy)) << "copy " << c.typed;
    }
    EXPECT_EQ(checkStyleFileName(QStringLiteral("a:b")).error(), QStringLiteral("' : 'はファイル名で使用することはできません。"));
    EXPECT_EQ(checkStyleFileName(QString()).error(), QStringLiteral("ファイル名を入力してください。"));
}

TEST(StyleDialogs, OpenListsCopiesDeletesAndOpens)
{
    const QString folder = styleFolder(QStringLiteral("open"));
    // Known widths are stored before the dialog is built, so that reading them back at the end
    // shows that listing, sorting and opening left them unchanged.
    writeStyleColumnWidths(QStringLiteral("ColWidthOpenStyle"), {3500, 2000, 2100});
    // Starting a script also empties the list of shown messages, so the counts below cover what
    // happens from here on.
    msgbox::scriptAnswers({});
    gtOptions.StylePath = folder + QLatin1Char('/');
    gtOptions.OpenDlgStyle = true;
    frmStyleOpen dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tendraの書式ファイルを開く"));
    EXPECT_EQ(column(dialog.lvwFile, 0), (QStringList{"a.stn", "b.stn", "c.stn", "d.stn"}));
    EXPECT_EQ(column(dialog.lvwFile, 1), (QStringList{"2007書式ファイル", "2007書式ファイル", "2002書式ファイル", "2000書式ファイル"}));
    EXPECT_EQ(dialog.lvwFile->topLevelItem(0)->text(2),
              QFileInfo(folder + QStringLiteral("/a.stn")).lastModified().toString(QStringLiteral("yyyy/MM/dd hh:mm")));
    ASSERT_EQ(msgbox::shownMessages().size(), 1);  // the newer file, reported by the version check
    EXPECT_EQ(msgbox::shownMessages().first().prompt, newerVersionMessage());
    // The first row is selected as soon as the list is filled, which is why Open is already
    // enabled. Until a button is pressed the dialog counts as cancelled, with -1 as its type.
    EXPECT_EQ(dialog.lblFileName->text(), QStringLiteral("a.stn"));
    EXPECT_TRUE(dialog.cmdOpen->isEnabled());
    EXPECT_EQ(dialog.SelectType(), -1);
    EXPECT_TRUE(dialog.Canceled());

    // Copy: a name with a path separator and a listed name are refused and asked again.
    QStringList answers{QStringLiteral("../escape"), QStringLiteral("B"), QStringLiteral("copy")};
    // Hands out the prepared names one by one. Once they are used up it returns no name, since
    // taking from an empty list is not allowed and a further prompt must still get an answer.
    styleDialogHooks().inputName = [&answers](QWidget *, const QString &) -> std::optional<QString> {
        if (answers.isEmpty())
            return std::nullopt;
        return answers.takeFirst();
    };
    msgbox::scriptAnswers({});
    dialog.cmdCopy_Click();
    // The hook refers to the local list of answers, so it must be removed before that list goes
    // out of scope.
    styleDialogHooks().inputName = nullptr;
    const QList<msgbox::Shown> shown = msgbox::shownMessages();
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown[0].prompt, reservedCharacterMessage(QLatin1Char('/')));
    // "B" becomes "B.stn", which clashes with the listed "b.stn": names are compared without
    // regard to case. The third answer, "copy", is then accepted.
    EXPECT_EQ(shown[1], (msgbox::Shown{QStringLiteral("同じファイル名が存在します。ファイル名を変更して下さい　"), msgbox::vbOKOnly,
                                       QStringLiteral("エラー")}));
    EXPECT_FALSE(QFileInfo::exists(testsupport::homeFolder() + QStringLiteral("/work/escape.stn")));
    // The source of the copy is a.stn, the row selected since the dialog opened.
    EXPECT_EQ(testsupport::readFile(folder + QStringLiteral("/copy.stn")), testsupport::readFile(folder + QStringLiteral("/a.stn")));
    EXPECT_TRUE(column(dialog.lvwFile, 0).contains(QStringLiteral("copy.stn")));

    // Delete asks first; Cancel keeps the file, OK deletes it.
    selectRow(dialog.lvwFile, QStringLiteral("copy.stn"));
    msgbox::scriptAnswers({msgbox::vbCancel});
    dialog.cmdDelete_Click();
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/copy.stn")));
    EXPECT_EQ(msgbox::shownMessages().first().prompt, QStringLiteral("copy.stnを削除します。よろしいですか？"));
    EXPECT_EQ(msgbox::shownMessages().first().buttons, msgbox::vbOKCancel + msgbox::vbExclamation + msgbox::vbDefaultButton2);
    // Selected again so that the key press does not depend on what the cancelled deletion left
    // selected.
    selectRow(dialog.lvwFile, QStringLiteral("copy.stn"));
    msgbox::scriptAnswers({msgbox::vbOK});
    QKeyEvent deleteKey(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(dialog.lvwFile, &deleteKey);  // the Delete key presses 削除(&D)
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/copy.stn")));
    EXPECT_FALSE(column(dialog.lvwFile, 0).contains(QStringLiteral("copy.stn")));

    // A header click sorts by that column, the first one after filling in descending order.
    Q_EMIT dialog.lvwFile->header()->sectionClicked(1);
    EXPECT_EQ(column(dialog.lvwFile, 1).first(), QStringLiteral("2007書式ファイル"));
    EXPECT_EQ(column(dialog.lvwFile, 1).last(), QStringLiteral("2000書式ファイル"));
    // The second click sorts upwards although it is on another column, so a.stn comes first.
    Q_EMIT dialog.lvwFile->header()->sectionClicked(0);
    EXPECT_EQ(column(dialog.lvwFile, 0).first(), QStringLiteral("a.stn"));

    selectRow(dialog.lvwFile, QStringLiteral("c.stn"));
    dialog.cmdOpen_Click();
    EXPECT_EQ(dialog.SelectType(), 0);
    // The list shows bare names; the result is the full path, joined from the style folder and the
    // selected row.
    EXPECT_EQ(dialog.SelectFile(), folder + QStringLiteral("/c.stn"));
    EXPECT_FALSE(dialog.Canceled());
    EXPECT_TRUE(gtOptions.OpenDlgStyle);  // the check box was not ticked
    EXPECT_EQ(readStyleColumnWidths(QStringLiteral("ColWidthOpenStyle")), (QList<int>{3500, 2000, 2100}));
    msgbox::resetScript();
}

TEST(StyleDialogs, OpenWithAnEmptyOrMissingFolder)
{
    const QString empty = testsupport::freshFolder(QStringLiteral("empty"));
    msgbox::scriptAnswers({});
    gtOptions.StylePath = empty + QLatin1Char('/');
    gtOptions.OpenDlgStyle = true;
    frmStyleOpen dialog;
    EXPECT_EQ(dialog.lvwFile->topLevelItemCount(), 0);
    EXPECT_FALSE(dialog.cmdOpen->isEnabled());
    EXPECT_FALSE(dialog.cmdDelete->isEnabled());
    dialog.chkNoShow->setChecked(true);
    dialog.cmdBrowse_Click();
    // Browse closes the dialog with type 2 and no file, yet not as cancelled. A caller must
    // therefore look at the type before using the file name.
    EXPECT_EQ(dialog.SelectType(), 2);
    EXPECT_EQ(dialog.SelectFile(), QString());
    EXPECT_FALSE(dialog.Canceled());
    // A ticked box switches the option off when the dialog ends through a choice, here through
    // Browse.
    EXPECT_FALSE(gtOptions.OpenDlgStyle);

    // A folder that has gone missing: the user's documents folder (never the program's), kept
    // from then on.
    gtOptions.StylePath = empty + QStringLiteral("/gone/");
    gtOptions.OpenDlgStyle = true;
    frmStyleOpen missing;
    const QString above = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_EQ(missing.txtPath->text(), above);
    // The fallback folder is kept without a closing slash, unlike a folder picked in the save
    // dialog, so code that joins names to StylePath meets both forms.
    EXPECT_EQ(gtOptions.StylePath, above);
    missing.chkNoShow->setChecked(true);
    missing.cmdCancel_Click();
    EXPECT_TRUE(missing.Canceled());
    EXPECT_TRUE(gtOptions.OpenDlgStyle);  // Cancel leaves the option alone
    msgbox::resetScript();
}

TEST(StyleDialogs, SaveListsAndRefusesBadNames)
{
    const QString folder = styleFolder(QStringLiteral("save"));
    // Set before the dialog is built, because the name it proposes comes from the current style
    // file.
    SetCurrentStyleFile(folder + QStringLiteral("/b.stn"));
    msgbox::scriptAnswers({});
    gtOptions.StylePath = folder + QLatin1Char('/');
    gtOptions.SaveDlgStyle = true;
    frmStyleSave dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tendraの書式をファイルに保存"));
    EXPECT_EQ(column(dialog.lvwFile, 0), (QStringList{"a.stn", "b.stn", "c.stn", "d.stn"}));
    EXPECT_EQ(dialog.txtFileName->text(), QStringLiteral("b.stn"));
    EXPECT_EQ(dialog.SaveVersion(), 4);

    // Forbidden characters and a blank name are reported differently: the first two rows expect a
    // critical box titled with the program name, the last a warning with a title of its own.
    const struct { const char *typed; msgbox::Shown message; } kRefused[] = {
        {"a:b", {QStringLiteral("' : 'はファイル名で使用することはできません。"), msgbox::vbCritical, QStringLiteral("Tendra")}},
        {"../x", {QStringLiteral("' / 'はファイル名で使用することはできません。"), msgbox::vbCritical, QStringLiteral("Tendra")}},
        {"  ", {QStringLiteral("ファイル名を入力してください。"), msgbox::vbExclamation, QStringLiteral("ファイル保存")}},
    };
    for (const auto &c : kRefused) {
        // Starts the message list afresh for this name, so that exactly one message can be
        // expected.
        msgbox::scriptAnswers({});
        dialog.txtFileName->setText(QString::fromUtf8(c.typed));
        dialog.cmdSave_Click();
        ASSERT_EQ(msgbox::shownMessages().size(), 1) << c.typed;
        EXPECT_EQ(msgbox::shownMessages().first(), c.message) << c.typed;
        // A refused name must leave the dialog unfinished, so that no caller goes on to save.
        EXPECT_TRUE(dialog.Canceled()) << c.typed;
    }

    // An existing file is overwritten only after Yes.
    msgbox::scriptAnswers({msgbox::vbNo});
    // The suffix is added before the file is looked up: "a" becomes "a.stn", which exists and
    // brings up the question.
    dialog.txtFileName->setText(QStringLiteral("a"));
    dialog.cmdSave_Click();
    EXPECT_TRUE(dialog.Canceled());
    EXPECT_EQ(msgbox::shownMessages().first().prompt,
              folder + QStringLiteral("/a.stn ファイルは既に存在します。\r\n上書きしますか?"));
    // No file of this name exists, so no answer for an overwrite question is needed.
    dialog.txtFileName->setText(QStringLiteral("form1"));
    dialog.chkNoShow->setChecked(true);
    dialog.cmdSave_Click();
    EXPECT_FALSE(dialog.Canceled());
    EXPECT_EQ(dialog.SelectFile(), folder + QStringLiteral("/form1.stn"));
    EXPECT_FALSE(gtOptions.SaveDlgStyle);
    // The current style file outlives the dialog and would otherwise be proposed in later tests.
    SetCurrentStyleFile(QString());
    msgbox::resetScript();
}

TEST(StyleDialogs, SaveFollowsAChangedFolder)
{
    const QString folder = styleFolder(QStringLiteral("first"));
    const QString other = testsupport::freshFolder(QStringLiteral("second"));
    testsupport::writeFile(other + QStringLiteral("/only.stn"), StyleBytes().header(8, 1).bytes());
    msgbox::scriptAnswers({});
    gtOptions.StylePath = folder + QLatin1Char('/');
    frmStyleSave dialog;
    // Stands in for the folder chooser. It returns the folder without a closing slash; the dialog
    // adds one before storing it in gtOptions.StylePath, as checked below.
    styleDialogHooks().chooseFolder = [&other](QWidget *, const QString &title, const QString &start) {
        EXPECT_EQ(title, QStringLiteral("保存場所（フォルダ）を選択してください"));
        return other;
    };
    dialog.cmdChangeFolder_Click();
    // The hook refers to the local variable holding the folder, so it must not stay installed
    // after this test.
    styleDialogHooks().chooseFolder = nullptr;
    EXPECT_EQ(column(dialog.lvwFile, 0), QStringList{QStringLiteral("only.stn")});
    EXPECT_EQ(gtOptions.StylePath, other + QLatin1Char('/'));
    dialog.cmdBrowse_Click();
    EXPECT_FALSE(dialog.Canceled());
    EXPECT_EQ(dialog.SelectFile(), QString());
    msgbox::resetScript();
}

TEST(StyleDialogs, DamagedFilesAreNamedOnceAndTheRestListed)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("damaged"));
    testsupport::writeFile(folder + QStringLiteral("/good.stn"), StyleBytes().header(8, 1).bytes());
    testsupport::writeFile(folder + QStringLiteral("/empty.stn"), QByteArray());
    // Five bytes end inside the header's name field: two bytes of length and three of its six
    // letters.
    testsupport::writeFile(folder + QStringLiteral("/cut.stn"), StyleBytes().header(8, 1).bytes().left(5));
    gtOptions.StylePath = folder + QLatin1Char('/');
    // The damaged files share a single message and are listed in name order, cut.stn before
    // empty.stn.
    const QString expected = QStringLiteral("次の書式ファイルは空か壊れているため、一覧に表示しません。\r\n\r\ncut.stn\r\nempty.stn");

    msgbox::scriptAnswers({});
    {
        frmStyleOpen first;
        EXPECT_EQ(column(first.lvwFile, 0), QStringList{QStringLiteral("good.stn")});
    }
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages().first(), (msgbox::Shown{expected, msgbox::vbExclamation, QStringLiteral("Tendra")}));

    // Opening either dialog again says nothing of the files already named.
    msgbox::scriptAnswers({});
    {
        // The memory of files already named is shared by both dialog classes and outlasts their
        // objects, since the dialog that gave the message is already destroyed here.
        frmStyleOpen again;
        frmStyleSave save;
        EXPECT_EQ(column(save.lvwFile, 0), QStringList{QStringLiteral("good.stn")});
    }
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());

    // A file that changed and is still damaged is named once more, alone.
    testsupport::writeFile(folder + QStringLiteral("/empty.stn"), "xyz");
    msgbox::scriptAnswers({});
    {
        frmStyleSave save;
    }
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages().first().prompt,
              QStringLiteral("次の書式ファイルは空か壊れているため、一覧に表示しません。\r\n\r\nempty.stn"));
    msgbox::resetScript();
}

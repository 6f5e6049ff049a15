/*
 * Carries out the commands that create, open and save the data file and the style file, and hands
 * them to the shell as services. An open command finds a path, checks the file's version, settles
 * unsaved changes, reads the file, and only then takes over the path, the recent list and the
 * caption. The commands share the application state, the changed flags, the options and the
 * current style path, so the order in which these are set matters. InstallFileCommands must run
 * first, because it supplies the main window that owns the dialogs and connects the recent lists
 * to the menu.
 */
#include "filecommands.h"

#include "basMenuStatus.h"

#include "Hourglass.h"
#include "MDIMain.h"
#include "commandbar.h"
#include "filecommandsupport.h"
#include "frmInputName.h"
#include "frmMenu.h"
#include "frmOption.h"
#include "mdlControlform.h"
#include "mdlHelp.h"
#include "recentlist.h"
#include "sheetcommands.h"
#include "shelldialogs.h"
#include "shellservices.h"
#include "shellstate.h"

#include <MdlErrTrap.h>
#include <dialogfolders.h>
#include <MdlRegistory.h>
#include <applicationstate.h>
#include <apptitle.h>
#include <datadialogs.h>
#include <datafile.h>
#include <datafileversion.h>
#include <frmCopyOldDataFile.h>
#include <frmFileOpen.h>
#include <frmFileSave.h>
#include <frmStyleOpen.h>
#include <frmStyleSave.h>
#include <msgbox.h>
#include <pathutil.h>
#include <recordreset.h>
#include <sheets.h>
#include <sjis.h>
#include <stylefile.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

namespace {

// Turns null by itself when the main window is destroyed, so one test covers both the time before
// installation and the time after closing.
QPointer<MDIMain> g_main;
DialogRunner g_runner;

const QString kCrLf = QStringLiteral("\r\n");
const QString kCr = QStringLiteral("\r");

// Run-time error 53 as the error reporter words it.
void reportFileNotFound()
{
    ReportError(53, QString(), QString());
}

void showPane()
{
    frmMenu::showPane(g_main);
}

bool paneOpen()
{
    return frmMenu::instance() != nullptr;
}

// The completion message depends on an option; callers reach this only after a successful write.
void showSaveCompleted(const QString &message)
{
    if (gtOptions.SaveMessage)
        ShowSaveMessage(g_main, message);
}

// The %1 in idPattern is replaced by the position, which counts from 1: IDM_MNUFILERECENT%1 with n
// = 3 gives IDM_MNUFILERECENT3. The command state is refreshed once, after all captions are set.
void updateRecentCaptions(RecentList &list, const char *idPattern)
{
    if (!g_main)
        return;
    for (int n = 1; n <= RecentList::kCount; ++n)
        g_main->commandBar().setCaption(QString::fromLatin1(idPattern).arg(n), list.caption(n));
    RefreshCommandState(g_main->commandBar());
}

// The program's own default style: its per-user copy, else the shipped one.
QString programDefaultStyle()
{
    return design::defaultStyleFilePath();
}

// The program's default style, in the program folder, among the shipped files or as the
// per-user copy that stands in for it.
bool isProtectedStyle(const QString &path)
{
    // Either test is enough: the first goes by the program's default style, the second compares
    // with the file that defaultStyleFilePath gives.
    return IsProgramDefaultStyle(path) || design::sameStyleFile(path, programDefaultStyle());
}

bool readStyleOfCode(const QString &path, qint16 code)
{
    const Result<> read = design::ReadStyleFileOfVersion(path, code);
    if (!read && !read.error().isEmpty())
        msgbox::MsgBox(read.error(), msgbox::vbExclamation, gstrTitle, g_main);
    return bool(read);
}

QString invalidStyleMessage(const QString &path)
{
    return path + QStringLiteral("は存在しないか有効な書式ファイルではありません。") + kCrLf + kCrLf
           + QStringLiteral("詳しくは弊社サポートセンターまでお問合せ下さい。");
}

QString systemStyleMessage(const QString &path)
{
    return path + kCrLf + QStringLiteral("この書式ファイルはシステムで使用しています。ファイル名を変更して下さい。");
}

// After a style command read a style: it becomes the current style, and an application is
// open afterwards.
void finishStyleLoad(const QString &path)
{
    design::SetCurrentStyleFile(path);
    PushRecentStyle(path);
    gbStyleFileOpen() = true;
    // With the pane open and a data path set, the application stays and only its sheet list is
    // rebuilt. In every other case a new, empty application is started for the style.
    if (paneOpen() && !appState().gstrDataFilePath.isEmpty()) {
        frmMenu::instance()->InitlstSheet();
    } else {
        ResetDocumentData();
        appState().gstrDataFilePath = GetNewFileName(gtOptions.DataPath);
        // Set again after the reset, so the style just read is the current one when the pane is
        // shown, whatever the reset clears.
        design::SetCurrentStyleFile(path);
        showPane();
    }
    SetMainCaption();
    // The style now equals its file and has nothing to save, while the application counts as
    // changed, so the next confirmData asks about it. Both flags are set last, after the reset and
    // the pane have had their effect.
    shellState().gbStyleChanged = false;
    appState().gbDataChanged = true;
    ShowStyleTip(g_main);
}

// Reads the data file at `path` of `kind`; the records, the path and the flags of the open
// application stay as they were unless the whole read succeeded.
bool readDataKeepingState(int kind, const QString &path, bool resetFirst, bool changedBeforeQuestion)
{
    // The copy is taken after the save question, when gbDataChanged is already false. Callers
    // therefore pass the value from before the question separately. The copy must also precede the
    // reset, or a failed read could not bring the records back.
    const ApplicationState before = appState();
    if (resetFirst)
        ResetDocumentData();
    bool read = false;
    {
        // The inner block ends the wait object together with the read, before the state is put
        // back.
        const Hourglass wait;
        read = ReadDataFileOfKind(kind, path);
    }
    if (read)
        return true;
    appState() = before;
    // The user may have declined to save because this file was to replace the data; as it
    // did not, the changes are still unsaved.
    if (changedBeforeQuestion)
        appState().gbDataChanged = true;
    return false;
}

// Called only after a successful read, so the path and the recent list do not take up a file that
// failed.
void finishDataOpen(int kind, const QString &path, const QString &styleFile)
{
    ApplicationState &state = appState();
    state.gstrDataFilePath = path;
    PushRecentFile(path);
    // The staff's readings are full-width, whatever program wrote the file. Every entry of this
    // program makes them full-width as they come in, so a file it wrote is read unchanged and
    // saved to the same bytes.
    for (StaffMember &member : state.gtStaff) {
        member.Names[2] = sjis::toWide(member.Names[2]);
        member.Names[3] = sjis::toWide(member.Names[3]);
    }
    if (gtOptions.SubSystemUseDefStyle) {
        LoadStyleForData(styleFile);
    } else if (!QFileInfo(styleFile).isFile()) {
        // The search may give a path where no file exists. Clearing it makes LoadStyleForData try
        // the default style of the options; the dead path would skip that and go straight to the
        // program's own default.
        QString found = FindStyleFile();
        if (!QFileInfo(found).isFile())
            found.clear();
        LoadStyleForData(found);
    }
    if (frmMenu *pane = frmMenu::instance())
        pane->UpdateList();
    else
        showPane();
    SetMainCaption();
}

// The answer is taken from the flag, not from the call. If gbDataChanged is still set afterwards,
// the question was not settled, and the callers stop before they replace anything.
bool confirmData()
{
    CloseWindowsAndConfirmSave(true, AskData);
    return !appState().gbDataChanged;
}

// Works like confirmData, but the flag for the style lies in the shell state, not in the
// application state.
bool confirmStyle()
{
    CloseWindowsAndConfirmSave(true, AskStyle);
    return !shellState().gbStyleChanged;
}

} // namespace

// An empty runner brings back the plain exec of each dialog.
void setDialogRunner(DialogRunner runner)
{
    g_runner = std::move(runner);
}

int runDialog(QDialog &dialog)
{
    return g_runner ? g_runner(dialog) : dialog.exec();
}

// Builds the title from the current data path and style path, so it has to be called after either
// of them changes.
void SetMainCaption()
{
    if (g_main)
        g_main->setWindowTitle(mainCaption(gstrTitle, appState().gstrDataFilePath, design::GetCurrentStyleFile()));
}

// Data files ---------------------------------------------------------------------------

void NewDataFile()
{
    if (!confirmData())
        return;
    // The old records go before the new file name is set. The empty path given to LoadStyleForData
    // selects the default style of the options.
    ResetDocumentData();
    appState().gstrDataFilePath = GetNewFileName(gtOptions.DataPath);
    LoadStyleForData(QString());
    if (frmMenu *pane = frmMenu::instance())
        pane->InitlstSheet();
    else
        showPane();
    SetMainCaption();
}

// A given data file name skips every dialog. An empty one leads to the program's open dialog if
// the option is on, otherwise to the file chooser.
void mnuFileOpen_Click(const QString &strDtFileName, const QString &strStFileName)
{
    QString path = strDtFileName;
    if (path.isEmpty() && gtOptions.OpenDlg) {
        frmFileOpen dialog(g_main);
        runDialog(dialog);
        if (dialog.Canceled())
            return;
        // Type 0 takes the chosen file, 1 starts a new application instead, 2 goes on to the file
        // chooser, and anything else ends the command.
        if (dialog.SelectType() == 0) {
            path = dialog.SelectFile();
        } else if (dialog.SelectType() == 1) {
            NewDataFile();
            return;
        } else if (dialog.SelectType() != 2) {
            return;
        }
    }
    if (path.isEmpty()) {
        path = chooseOpenFileName(g_main, QStringLiteral("ファイルを開く"), DataDialogFolder(),
                                  gstrTitle + QStringLiteral(" (*.tns);;全てのファイル (*)"));
        if (path.isEmpty())
            return;
        // A name from the chooser may belong to no file, so it is tested here. Names from the
        // caller or the program's dialog go straight to the version check.
        if (!QFileInfo(path).isFile()) {
            reportFileNotFound();
            return;
        }
    }
    // Checked before the save question, so a file that cannot be opened ends the command without
    // closing windows or asking about changes.
    const int kind = GetDataFileVersion(path, false);
    if (kind == 0)
        return;
    // Must be read before confirmData, since that returns true only once the flag is cleared.
    const bool changed = appState().gbDataChanged;
    if (!confirmData())
        return;
    if (!readDataKeepingState(kind, path, false, changed))
        return;
    finishDataOpen(kind, path, strStFileName);
}

void mnuFileOverWrite_Click()
{
    ApplicationState &state = appState();
    const QString path = state.gstrDataFilePath;
    // An application that has no file on disk, because it is new or its file is gone, is saved
    // under a name the user picks.
    if (!QFileInfo(path).isFile()) {
        SaveDataFileAs();
        return;
    }
    // The question comes only for data from an old format. The flag is cleared after a successful
    // write, so the next save does not ask again.
    if (state.gbDataFromOldFormat) {
        const msgbox::Answer answer = msgbox::MsgBox(
            QStringLiteral("最新のファイル形式で上書きします。") + kCr + kCr
                + QStringLiteral("上書きすると、旧バージョンのシステムで開くことができなくなります。") + kCr
                + QStringLiteral("このまま続けますか？"),
            msgbox::vbYesNo + msgbox::vbExclamation, gstrTitle, g_main);
        if (answer != msgbox::vbYes)
            return;
    }
    bool written = false;
    {
        const Hourglass wait;
        written = WriteDataFile(path);
    }
    // After a failed write both flags stay as they were, so the changes still count as unsaved.
    if (!written)
        return;
    state.gbDataChanged = false;
    state.gbDataFromOldFormat = false;
    showSaveCompleted(QStringLiteral("データファイルの保存が完了しました"));
}

void SaveDataFileAs()
{
    QString name;
    if (gtOptions.SaveDlg) {
        frmFileSave dialog(g_main);
        runDialog(dialog);
        if (dialog.Canceled())
            return;
        name = dialog.SelectFile();
    }
    // Reached with an empty name when the option is off or the dialog gave no file; the file
    // chooser then asks for it.
    if (name.isEmpty()) {
        name = chooseSaveFileName(g_main, QStringLiteral("名前を付けてファイルの保存"), appState().gstrDataFilePath,
                                  QStringLiteral("入札書類作成ファイル(2008形式)(*.tns)"));
        if (name.isEmpty())
            return;
    }
    // The ending is compared without regard to case: A.TNS stays as it is, while bid.txt becomes
    // bid.txt.tns.
    if (name.right(4).toLower() != QLatin1String(".tns"))
        name += QStringLiteral(".tns");
    bool written = false;
    {
        const Hourglass wait;
        written = WriteDataFile(name);
    }
    if (!written)
        return;
    ApplicationState &state = appState();
    // The new path is taken over only after the write, and before SetMainCaption, which reads it.
    state.gstrDataFilePath = name;
    PushRecentFile(name);
    SetMainCaption();
    state.gbDataFromOldFormat = false;
    state.gbDataChanged = false;
    showSaveCompleted(QStringLiteral("データファイルの保存が完了しました"));
}

// An empty position in the list does nothing; a listed file that no longer exists is reported.
void OpenRecentFile(int n)
{
    const QString path = recentFiles().path(n);
    if (path.isEmpty())
        return;
    if (!QFileInfo(path).isFile()) {
        reportFileNotFound();
        return;
    }
    const int kind = GetDataFileVersion(path, false);
    if (kind == 0)
        return;
    const bool changed = appState().gbDataChanged;
    if (!confirmData())
        return;
    // Unlike mnuFileOpen_Click, this asks for a reset before the read. The state is copied before
    // that reset, so a failed read still brings the open application back.
    if (!readDataKeepingState(kind, path, true, changed))
        return;
    finishDataOpen(kind, path, QString());
}

void PushRecentFile(const QString &path)
{
    recentFiles().push(path);
}

// Gives true in every case, so the result says nothing about whether entries were found.
bool LoadRecentFiles()
{
    recentFiles().load();
    return true;
}

// Style files --------------------------------------------------------------------------

bool &gbStyleFileOpen()
{
    // Starts as false and lives until the program ends. The reference lets callers assign to it;
    // while it is false, mnuStyleOverWrite_Click does nothing.
    static bool open = false;
    return open;
}

void OpenStyleFile()
{
    QString path;
    if (gtOptions.OpenDlgStyle) {
        frmStyleOpen dialog(g_main);
        runDialog(dialog);
        if (dialog.Canceled())
            return;
        // Type 0 takes the chosen file, 1 and 2 both lead to the file chooser, and any other value
        // ends the command.
        if (dialog.SelectType() == 0)
            path = dialog.SelectFile();
        else if (dialog.SelectType() != 1 && dialog.SelectType() != 2)
            return;
    }
    if (path.isEmpty()) {
        // The shipped styles lie in the program's folder: the dialog starts in the user's one.
        const QString current = design::GetCurrentStyleFile();
        path = chooseOpenFileName(g_main, QStringLiteral("書式ファイルを開く"),
                                  current.isEmpty() || IsProgramFolderPath(current) ? StyleDialogFolder() : current,
                                  QStringLiteral("入札書類印刷書式(*.stn);;全てのファイル(*)"));
        if (path.isEmpty())
            return;
    }
    // As with data files, an unreadable style is refused before the question about unsaved
    // changes. The code is kept because the read needs it.
    const qint16 code = design::CheckStyleFileVersion(path);
    if (code == design::StyleUnreadable) {
        msgbox::MsgBox(invalidStyleMessage(path), msgbox::vbExclamation, gstrTitle, g_main);
        return;
    }
    if (!confirmStyle())
        return;
    bool read = false;
    {
        const Hourglass wait;
        read = readStyleOfCode(path, code);
    }
    // After a failed read the current style path, the recent list and the flags stay untouched.
    if (read)
        finishStyleLoad(path);
}

void OpenDefaultStyle()
{
    // The question comes before the version check here, because even an unreadable file leads to a
    // replacement of the current style by the fallback.
    if (!confirmStyle())
        return;
    const QString path = gtOptions.DefStyleFile;
    const qint16 code = design::CheckStyleFileVersion(path);
    if (code == design::StyleUnreadable) {
        // The user asked for this style: falling back without a word would look like nothing
        // happened.
        msgbox::MsgBox(QStringLiteral("既定の書式ファイルを読み込めませんでしたのでDefault書式を開きます。")
                           + QStringLiteral("\r\n") + path,
                       msgbox::vbExclamation, gstrTitle, g_main);
        // With an empty path the same unreadable file is tried again, which leads without a second
        // message to the program's default style and, failing that, to a built one.
        LoadStyleForData(QString());
        SetMainCaption();
        return;
    }
    if (readStyleOfCode(path, code))
        finishStyleLoad(path);
}

// Follows the order of OpenStyleFile, with the path taken from the recent list and its existence
// checked first.
void OpenRecentStyle(int n)
{
    const QString path = recentStyles().path(n);
    if (path.isEmpty())
        return;
    if (!QFileInfo(path).isFile()) {
        reportFileNotFound();
        return;
    }
    const qint16 code = design::CheckStyleFileVersion(path);
    if (code == design::StyleUnreadable) {
        msgbox::MsgBox(invalidStyleMessage(path), msgbox::vbExclamation, gstrTitle, g_main);
        return;
    }
    if (!confirmStyle())
        return;
    bool read = false;
    {
        const Hourglass wait;
        read = readStyleOfCode(path, code);
    }
    if (read)
        finishStyleLoad(path);
}

void mnuStyleOverWrite_Click()
{
    if (!gbStyleFileOpen())
        return;
    const QString path = design::GetCurrentStyleFile();
    // Without an existing file there is nothing to write over, so the command turns into saving
    // under a name.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        mnuStyleSave_Click();
        return;
    }
    // A protected style is not written; after the message the user goes straight on to choose
    // another name.
    if (isProtectedStyle(path)) {
        msgbox::MsgBox(systemStyleMessage(path), msgbox::vbExclamation, gstrTitle, g_main);
        mnuStyleSave_Click();
        return;
    }
    if (design::gbStyleFromOldFormat()) {
        const msgbox::Answer answer = msgbox::MsgBox(
            QStringLiteral("最新のファイル形式で上書きします。") + kCr + kCr
                + QStringLiteral("上書きすると、旧バージョンのシステムで開くことができなくなります。") + kCr
                + QStringLiteral("このまま続けますか？"),
            msgbox::vbYesNo + msgbox::vbExclamation, gstrTitle, g_main);
        if (answer != msgbox::vbYes)
            return;
    }
    Result<> written;
    {
        const Hourglass wait;
        written = design::WriteStyleFile(path);
    }
    // An error without text ends the command silently. In both cases the style stays marked as
    // changed.
    if (!written) {
        if (!written.error().isEmpty())
            msgbox::MsgBox(written.error(), msgbox::vbExclamation, gstrTitle, g_main);
        return;
    }
    // Only a written file is in the new format: after a failed write the next try warns again.
    design::gbStyleFromOldFormat() = false;
    shellState().gbStyleChanged = false;
    showSaveCompleted(QStringLiteral("書式ファイルの保存が完了しました"));
}

void mnuStyleSave_Click()
{
    QString name;
    if (gtOptions.SaveDlgStyle) {
        frmStyleSave dialog(g_main);
        runDialog(dialog);
        if (dialog.Canceled())
            return;
        name = dialog.SelectFile();
    }
    if (name.isEmpty()) {
        // A style opened from the program's folder is saved under its name in the user's folder.
        QString proposal = design::GetCurrentStyleFile();
        // A style X.stn in the program's folder is proposed as X.stn in the user's folder. The
        // parts are joined as plain text, so UserStartFolder has to end with a separator.
        if (IsProgramFolderPath(proposal))
            proposal = UserStartFolder(gtOptions.StylePath) + QFileInfo(proposal).fileName();
        name = chooseSaveFileName(g_main, QStringLiteral("名前を付けて書式ファイルの保存"), proposal,
                                  QStringLiteral("入札印刷書式(*.stn)"));
        if (name.isEmpty())
            return;
    }
    // The warning concerns only an existing file that would be replaced. Under a new name the old
    // file stays as it was, so no question is needed.
    if (QFileInfo::exists(name) && design::gbStyleFromOldFormat()) {
        const msgbox::Answer answer = msgbox::MsgBox(
            QStringLiteral("最新の形式で保存します。") + kCr + kCr
                + QStringLiteral("保存を行うと、旧バージョンのシステムで開くことができなくなります。") + kCr
                + QStringLiteral("このまま続けますか？"),
            msgbox::vbYesNo + msgbox::vbExclamation, gstrTitle, g_main);
        if (answer != msgbox::vbYes)
            return;
    }
    // The default style is never written over, whether or not a file of it exists yet.
    if (isProtectedStyle(name)) {
        msgbox::MsgBox(systemStyleMessage(name), msgbox::vbExclamation, gstrTitle, g_main);
        return;
    }
    Result<> written;
    {
        const Hourglass wait;
        written = design::WriteStyleFile(name);
    }
    if (!written) {
        if (!written.error().isEmpty())
            msgbox::MsgBox(written.error(), msgbox::vbExclamation, gstrTitle, g_main);
        return;
    }
    // Everything from here on depends on the successful write. The current style path is set
    // before the caption, which shows it.
    design::gbStyleFromOldFormat() = false;
    design::SetCurrentStyleFile(name);
    gbStyleFileOpen() = true;
    SetMainCaption();
    PushRecentStyle(name);
    shellState().gbStyleChanged = false;
    showSaveCompleted(QStringLiteral("書式ファイルの保存が完了しました"));
}

// Tries the given file or the default of the options, then the program's default file, and finally
// builds a style in memory, so callers need no failure path. It does not ask about unsaved changes
// or update the caption; that is left to the callers.
void LoadStyleForData(const QString &path)
{
    const QString file = path.isEmpty() ? gtOptions.DefStyleFile : path;
    const qint16 code = design::CheckStyleFileVersion(file);
    if (code != design::StyleUnreadable) {
        const Result<> read = design::ReadStyleFileOfVersion(file, code);
        if (read) {
            design::SetCurrentStyleFile(file);
            PushRecentStyle(file);
            gbStyleFileOpen() = true;
            return;
        }
        // This case is a file whose version was recognised but whose content could not be read. A
        // file with an unreadable version takes the lower path, without a message.
        msgbox::MsgBox(QStringLiteral("既定の書式ファイルを読み込めませんでしたのでDefault書式を開きます。"),
                       msgbox::vbExclamation, gstrTitle, g_main);
        // Cleared before the fallback: LoadDefaultStyleFile sets both again if it succeeds. If a
        // style has to be built instead, no path is current and overwriting stays off.
        design::SetCurrentStyleFile(QString());
        gbStyleFileOpen() = false;
        if (!LoadDefaultStyleFile())
            design::CreateDefaultStyle();
        return;
    }
    if (!LoadDefaultStyleFile()) {
        design::SetCurrentStyleFile(QString());
        gbStyleFileOpen() = false;
        design::CreateDefaultStyle();
    }
}

bool LoadDefaultStyleFile()
{
    const QString path = programDefaultStyle();
    if (!QFileInfo(path).isFile())
        return false;
    // The option is changed along with the style, so later calls of LoadStyleForData without a
    // path use this file.
    gtOptions.DefStyleFile = path;
    if (!design::ReadStyleFile(path, true))
        return false;
    design::SetCurrentStyleFile(path);
    PushRecentStyle(path);
    gbStyleFileOpen() = true;
    return true;
}

// Only gathers the inputs for the search. The result may name no existing file, which is why
// finishDataOpen tests it.
QString FindStyleFile()
{
    return findStyleFile(appState().gtCompanyInfo.Others[10], gtOptions.DefStyleFile, gtOptions.StylePath,
                         recentStyles().paths());
}

void PushRecentStyle(const QString &path)
{
    recentStyles().push(path);
}

bool LoadRecentStyles()
{
    recentStyles().load();
    return true;
}

// Installation -------------------------------------------------------------------------

void InstallFileCommands(MDIMain *mainWindow)
{
    // Set first, because updateRecentCaptions does nothing without a main window.
    g_main = mainWindow;
    // The callbacks serve later changes of the lists; the two direct calls show at once what the
    // lists already hold.
    recentFiles().changed = [] { updateRecentCaptions(recentFiles(), "IDM_MNUFILERECENT%1"); };
    recentStyles().changed = [] { updateRecentCaptions(recentStyles(), "IDM_MNUSTYRECENT%1"); };
    updateRecentCaptions(recentFiles(), "IDM_MNUFILERECENT%1");
    updateRecentCaptions(recentStyles(), "IDM_MNUSTYRECENT%1");

    // The copy dialogs ask for names with the program's own name window; its close box is a
    // Cancel like its button.
    dataDialogHooks().inputName = [](QWidget *owner, const QString &caption, const QString &prompt,
                                     const QString &proposal) -> std::optional<QString> {
        frmInputName dialog(owner);
        dialog.setFormCaption(caption);
        dialog.setLabelCaption(prompt);
        dialog.setFileName(proposal);
        // A cancelled dialog gives no value at all, which the caller can tell apart from an empty
        // name.
        if (runDialog(dialog) != QDialog::Accepted || dialog.Canceled())
            return std::nullopt;
        return dialog.FileName();
    };

    ShellServices &services = shellServices();
    // These entries are assigned without a test, so they replace whatever was installed before.
    services.NewDataFile = NewDataFile;
    services.mnuFileOpen_Click = mnuFileOpen_Click;
    services.mnuFileOverWrite_Click = mnuFileOverWrite_Click;
    services.SaveDataFileAs = SaveDataFileAs;
    services.OpenRecentFile = OpenRecentFile;
    // The wrapper drops the bool result of LoadRecentFiles.
    services.LoadRecentFiles = [] { LoadRecentFiles(); };
    services.LoadRecentStyles = [] { LoadRecentStyles(); };
    services.showCopyOldDataFile = [](int mode) {
        frmCopyOldDataFile dialog(g_main);
        // The mode is set before the dialog runs, so it already applies when the window appears.
        dialog.setShowMode(mode);
        runDialog(dialog);
    };
    services.OpenStyleFile = OpenStyleFile;
    services.mnuStyleOverWrite_Click = mnuStyleOverWrite_Click;
    services.mnuStyleSave_Click = mnuStyleSave_Click;
    services.OpenDefaultStyle = OpenDefaultStyle;
    services.OpenRecentStyle = OpenRecentStyle;
    // The name typed marks the style changed as it is taken; a rename left by Esc, or with the
    // name as it was, changes nothing.
    services.RenameSheet = [] {
        if (frmMenu *pane = frmMenu::instance())
            pane->StartRename();
    };
    services.showOptions = [](QWidget *owner) {
        frmOption dialog(owner);
        runDialog(dialog);
    };
    services.isMenuPaneLoaded = [] { return frmMenu::instance() != nullptr; };
    services.closeMenuPane = [] {
        frmMenu *pane = frmMenu::instance();
        // Without a pane there is nothing to hold up the closing, so the answer is true; otherwise
        // the pane decides.
        return !pane || pane->closePane();
    };
    services.resizeMenuPane = [](int height) {
        if (frmMenu *pane = frmMenu::instance()) {
            // The surrounding frame is resized, not the pane itself. The width stays, and the
            // height does not fall below the pane's minimum: 300 asked with a minimum of 400 gives
            // 400.
            if (QWidget *frame = pane->parentWidget())
                frame->resize(frame->width(), std::max(height, pane->minimumHeight()));
            pane->fitToArea(true);
        }
    };
    services.placeMenuPaneLeft = [](int height) {
        if (frmMenu *pane = frmMenu::instance())
            pane->placeLeft(height);
    };
    services.menuPaneRoomLeft = []() -> std::optional<int> {
        frmMenu *pane = frmMenu::instance();
        const QWidget *frame = pane ? pane->parentWidget() : nullptr;
        // The pane takes room on the left only as a visible window of normal size. When hidden,
        // minimised or maximised it gives no value, which differs from a position of 0.
        if (!frame || !frame->isVisible() || frame->isMinimized() || frame->isMaximized())
            return std::nullopt;
        return pane->roomLeft();
    };
}

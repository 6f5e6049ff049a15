/*
 * Starts other programs and opens documents, either detached with a result code (ShellOpen) or
 * waiting for the end (RunAndWait). ShellOpen's failures are numbers that ShellErrorText turns
 * into messages; RunAndWait reports a failed start through ReportError instead.
 */
#include "basShell.h"

#include <MdlErrTrap.h>
#include <msgbox.h>
#include <pathutil.h>

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QUrl>
#include <QWidget>

QString ShellErrorText(qint32 code)
{
    switch (code) {
    case 2: return QStringLiteral("指定されたファイルが見つかりませんでした。");
    case 3: return QStringLiteral("指定されたパスが見つかりませんでした。");
    case 5: return QStringLiteral("オペレーティングシステムによりアクセスが拒否されました。");
    case 8: return QStringLiteral("操作を行うためのメモリまたはリソースが不足しています。");
    case 11: return QStringLiteral("EXE ファイルが無効です。Win32 の EXE ではないか、EXE イメージ内にエラーがあります。");
    case 26: return QStringLiteral("共有違反が発生しました。");
    case 27: return QStringLiteral("ファイル名の関連付けが不完全または無効です。");
    case 28: return QStringLiteral("要求がタイムアウトしたので、DDE トランザクションを完了できませんでした。");
    case 29: return QStringLiteral("DDE トランザクションが失敗しました。");
    case 30: return QStringLiteral("ほかの DDE トランザクションが現在処理中なので、DDE トランザクションを完了できませんでした。");
    case 31:
        return QStringLiteral("指定されたファイル拡張子に関連付けられたアプリケーションがありません。"
                              "または印刷可能ではないファイルを印刷しようとしました。");
    case 32: return QStringLiteral("指定されたダイナミックリンクライブラリ (DLL) が見つかりませんでした。");
    default: return QString();
    }
}

// Codes without a text show nothing, so ShellOpen can pass its result on untested.
void ShowShellError(qint32 code)
{
    const QString text = ShellErrorText(code);
    if (!text.isEmpty())
        msgbox::MsgBox(text, msgbox::vbExclamation, QStringLiteral("システム"));
}

QWidget *ValidWindowOrDesktop(QWidget *window)
{
    if (!window)
        return nullptr;
    // Compares addresses only and never dereferences the argument, so a pointer to a destroyed
    // widget may be passed.
    for (QWidget *live : QApplication::allWidgets())
        if (live == window)
            return window;
    return nullptr;
}

qint32 ShellOpen(const QString &filePath, QWidget *owner, const QString &parameters, const QString &workingFolder,
                 bool showMessage)
{
    // A missing file returns 0 without a message, even when showMessage is set.
    if (!util::FileExists(filePath))
        return 0;
    (void)ValidWindowOrDesktop(owner);
    qint32 code = 0;
    const QFileInfo file(filePath);
    if (file.isExecutable() && !file.isDir()) {
        const QString folder = workingFolder.isEmpty() ? file.absolutePath() : workingFolder;
        // Quotes keep words together: a "b c" becomes the two arguments a and b c.
        const QStringList arguments = QProcess::splitCommand(parameters);
        code = QProcess::startDetached(file.absoluteFilePath(), arguments, folder) ? kShellOpenOk : 5;
    } else {
        // A document goes to the program the desktop associates with its type.
        code = QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath())) ? kShellOpenOk : 31;
    }
    if (showMessage)
        ShowShellError(code);
    return code;
}

bool RunAndWait(const QString &programPath, QWidget *owner, const QStringList &arguments)
{
    if (!util::PathExists(programPath))
        return false;
    // Events run during the wait and may destroy the owner; the QPointer then turns null and the
    // re-enabling below is skipped.
    QPointer<QWidget> guard = ValidWindowOrDesktop(owner);
    if (guard)
        guard->setEnabled(false);
    QProcess process;
    process.setProgram(programPath);
    process.setArguments(arguments);
    process.setWorkingDirectory(util::GetParentPath(programPath));
    process.start();
    bool ran = false;
    if (process.waitForStarted()) {
        // The program's windows keep repainting while it runs; input stays with the started program.
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        // A short program may already have ended, and its finished signal would not come again;
        // entering the loop then would wait forever.
        if (process.state() != QProcess::NotRunning)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        // Means that the program started; its exit code is not looked at.
        ran = true;
    } else {
        ReportError(53, process.errorString(), QString());
    }
    if (guard)
        guard->setEnabled(true);
    return ran;
}

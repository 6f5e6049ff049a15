/*
 * Hands documents, mail links and web addresses to one internal launcher, which turns the
 * handler's yes or no into a shell-style number; report then shows the matching message if the
 * caller asked for it. Copy and delete take NUL-separated lists, work through them in order and
 * stop at the first item that fails, leaving the items already handled as they are. The only
 * shared state is the replaceable opener behind urlOpener, which the launcher consults on each
 * call.
 */
#include "basShell.h"

#include "MdlErrTrap.h"
#include "mdlFileExist.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace fintrans {

namespace {

// Built on first use, so it is ready whatever order static objects are initialised in. An empty
// function means that the desktop's own opener is used.
std::function<bool(const QUrl &)> &urlOpener()
{
    static std::function<bool(const QUrl &)> opener;
    return opener;
}

const QString kShellTitle = QStringLiteral("システム");
// The one flag bit ShellDeleteFiles looks at; ShellCopyFiles takes no notice of its flags.
constexpr qint16 kAllowUndo = 0x40;

qint32 openUrl(const QUrl &url)
{
    try {
        // An opener that was set replaces the desktop completely. A plain refusal becomes 31,
        // which has a message in ShowShellError.
        const bool opened = urlOpener() ? urlOpener()(url) : QDesktopServices::openUrl(url);
        return opened ? kShellOpened : kShellNoAssociation;
    } catch (...) {
        // 0 marks a launch that threw. It has no message in ShowShellError, which is why OpenUrl
        // brings its own text for it.
        return 0;
    }
}

qint32 report(qint32 result, bool showError)
{
    // Success needs no test here: 42 has no case in ShowShellError and so shows nothing.
    if (showError)
        ShowShellError(result);
    return result;
}

QStringList splitList(const QString &list)
{
    // Skipping empty parts absorbs the double NUL that ends a shell list: "a", NUL, "b", NUL, NUL
    // gives just "a" and "b".
    QStringList items = list.split(QChar(u'\0'), Qt::SkipEmptyParts);
    for (QString &item : items)
        item = item.trimmed();
    // Trimming can leave an item of blanks empty, and an empty path must not reach the copy or
    // delete loop.
    items.removeAll(QString());
    return items;
}

// Works depth first and gives up at the first failure; what was copied up to then stays in place.
// An existing folder is merged into, since mkpath succeeds on it, while an existing file makes
// QFile::copy fail.
bool copyTree(const QString &from, const QString &to)
{
    const QFileInfo info(from);
    if (info.isDir()) {
        if (!QDir().mkpath(to))
            return false;
        const QDir folder(from);
        // Hidden entries have to be asked for or they would be left out of the copy; "." and ".."
        // have to be excluded or the recursion would not end.
        for (const QString &name : folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            if (!copyTree(folder.filePath(name), QDir(to).filePath(name)))
                return false;
        }
        return true;
    }
    // A source that is neither folder nor file, such as a missing path, counts as a failure.
    return info.isFile() && QFile::copy(from, to);
}

} // namespace

void ShowShellError(qint32 resultCode)
{
    QString message;
    switch (resultCode) {
    case 2: message = QStringLiteral("指定されたファイルが見つかりませんでした。"); break;
    case 3: message = QStringLiteral("指定されたパスが見つかりませんでした。"); break;
    case 5: message = QStringLiteral("オペレーティングシステムによりアクセスが拒否されました。"); break;
    case 8: message = QStringLiteral("操作を行うためのメモリまたはリソースが不足しています。"); break;
    case 11: message = QStringLiteral("EXE ファイルが無効です。Win32 の EXE ではないか、EXE イメージ内にエラーがあります。"); break;
    case 26: message = QStringLiteral("共有違反が発生しました。"); break;
    case 27: message = QStringLiteral("ファイル名の関連付けが不完全または無効です。"); break;
    case 28: message = QStringLiteral("要求がタイムアウトしたので、DDE トランザクションを完了できませんでした。"); break;
    case 29: message = QStringLiteral("DDE トランザクションが失敗しました。"); break;
    case 30: message = QStringLiteral("ほかの DDE トランザクションが現在処理中なので、DDE トランザクションを完了できませんでした。"); break;
    case 31: message = QStringLiteral("指定されたファイル拡張子に関連付けられたアプリケーションがありません。または印刷可能ではないファイルを印刷しようとしました。"); break;
    case 32: message = QStringLiteral("指定されたダイナミックリンクライブラリ (DLL) が見つかりませんでした。"); break;
    default: return;
    }
    libraryMessage(message, msgbox::vbExclamation, kShellTitle);
}

qint32 ShellOpen(const QString &file, QWidget *, const QString &, const QString &, bool showError)
{
    if (!PathExists(file))
        return 0;
    // The path is made absolute first, so that the handler does not depend on this process's
    // current folder.
    return report(openUrl(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath())), showError);
}

qint32 OpenMailTo(const QString &address, QWidget *, bool showError)
{
    return report(openUrl(QUrl(QStringLiteral("mailto:") + address, QUrl::TolerantMode)), showError);
}

QString EncodeMailText(const QString &text)
{
    // Works on a copy. For example "a", CR, LF, "b c" becomes "a%0d%0ab%20c".
    QString encoded = text;
    encoded.replace(QStringLiteral("\r\n"), QStringLiteral("%0d%0a"));
    encoded.replace(QChar(u'\r'), QStringLiteral("%0d"));
    encoded.replace(QChar(u'\n'), QStringLiteral("%0a"));
    encoded.replace(QChar(u' '), QStringLiteral("%20"));
    return encoded;
}

qint32 ComposeMail(const QString &address, const QString &subject, const QString &body, QWidget *owner, bool showError)
{
    QString link = QStringLiteral("mailto:") + EncodeMailText(address);
    // Collecting the fields first puts "?" before the first and "&" between them, whichever are
    // present. With both empty the link is just the address.
    QStringList fields;
    if (!subject.isEmpty())
        fields.append(QStringLiteral("subject=") + EncodeMailText(subject));
    if (!body.isEmpty())
        fields.append(QStringLiteral("body=") + EncodeMailText(body));
    if (!fields.isEmpty())
        link += QLatin1Char('?') + fields.join(QLatin1Char('&'));
    return report(openUrl(QUrl(link, QUrl::TolerantMode)), showError);
}

qint32 OpenUrl(const QString &address, QWidget *, bool showError)
{
    // fromUserInput also accepts an address typed without a scheme.
    const qint32 result = openUrl(QUrl::fromUserInput(address));
    // 0 comes only from a launch that threw; the message then names the address so that the user
    // can enter it by hand. A refusal (31) goes through report like the others.
    if (result == 0 && showError) {
        libraryMessage(QStringLiteral("オペレーティングシステムによりアクセスが拒否されたため表示できませんでした。") + QStringLiteral("\r\n")
                           + QStringLiteral("Web ブラウザを起動し、アドレスに ") + address + QStringLiteral(" を指定して下さい。"),
                       msgbox::vbExclamation, kShellTitle);
        return result;
    }
    return report(result, showError);
}

void OpenExplorer(QWidget *, bool showError)
{
    report(openUrl(QUrl::fromLocalFile(QDir::homePath())), showError);
}

qint32 ShowFileProperties(const QString &file, QWidget *)
{
    return 0;
}

qint32 ShellCopyFiles(const QString &source, const QString &destination, qint16, QWidget *, const QString &)
{
    try {
        const QStringList sources = splitList(source);
        if (sources.isEmpty())
            return 1;
        // Decided once for the whole list. Several sources always go into a folder under their own
        // names; a single one does so only if the destination is already a folder, otherwise the
        // destination is its new name.
        const bool intoFolder = sources.size() > 1 || QFileInfo(destination).isDir();
        for (const QString &from : sources) {
            const QString to = intoFolder ? QDir(destination).filePath(QFileInfo(from).fileName()) : destination;
            // An existing target ends the run before anything is written to it, but the sources
            // before it have already been copied.
            if (QFileInfo::exists(to) || !copyTree(from, to))
                return 1;
        }
        return 0;
    } catch (...) {
        return 1;
    }
}

qint32 ShellDeleteFiles(const QString &files, qint16 flags, QWidget *, const QString &)
{
    const QStringList list = splitList(files);
    if (list.isEmpty())
        return 1;
    try {
        for (const QString &path : list) {
            const QFileInfo info(path);
            // A link whose target is gone does not "exist" for QFileInfo, so links are tested
            // separately and can still be deleted.
            if (!info.exists() && !info.isSymLink())
                return 1;
            bool removed = false;
            if (flags & kAllowUndo)
                removed = QFile::moveToTrash(path);
            else if (info.isDir() && !info.isSymLink())
                removed = QDir(path).removeRecursively();
            else
                removed = QFile::remove(path);
            if (!removed)
                return 1;
        }
        return 0;
    } catch (...) {
        return 1;
    }
}

void setUrlOpenerForTesting(std::function<bool(const QUrl &)> opener)
{
    // A null opener arrives as an empty function, which switches openUrl back to the desktop.
    urlOpener() = std::move(opener);
}

} // namespace fintrans

#include "systemerror.h"

#include "readerreply.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDevice>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace util {

namespace {

// What a clerk can act on: the rights, the room, the name, the medium. Errors that never come
// from a file operation of this program fall through to the C library's text.
const char *japaneseReason(int errnum)
{
    switch (errnum) {
    case EACCES:
    case EPERM:
        return "書き込みが禁止されています。";
    case EROFS:
        return "読み取り専用の場所のため書き込めません。";
    case ENOSPC:
    case EDQUOT:
        return "ディスクの空き領域が不足しています。";
    case EFBIG:
        return "ファイルが大きすぎます。";
    case ENOENT:
        return "ファイルまたはフォルダーが見つかりません。";
    case ENOTDIR:
        // A name on the way to the file is a file: there is a name, but no folder.
        return "パスの途中にフォルダーではなくファイルがあります。";
    case EISDIR:
        return "同じ名前のフォルダーがあります。";
    case ENAMETOOLONG:
        return "ファイル名が長すぎます。";
    case EEXIST:
        return "同じ名前のファイルがあります。";
    case EBUSY:
    case ETXTBSY:
        return "ファイルが使用中です。";
    case EIO:
        return "ディスクの読み書きでエラーが発生しました。";
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
        return "デバイスが準備されていません。";
    case EMFILE:
    case ENFILE:
        return "開いているファイルが多すぎます。";
    case ENOMEM:
        return "メモリが不足しています。";
    case ENOEXEC:
        return "実行できる形式のプログラムではありません。";
    case E2BIG:
        return "引数が長すぎます。";
    case EINVAL:
        return "引数が正しくありません。";
    case EPIPE:
        return "通信の相手が終了しています。";
    case EXDEV:
        return "別のドライブには移動できません。";
    case ENOTEMPTY:
        return "フォルダーが空ではありません。";
    case ENOSYS:
    case EOPNOTSUPP:
        return "この操作はシステムで使用できません。";
    case EINTR:
        return "操作が中断されました。";
    case EAGAIN:
        return "システムの資源が一時的に不足しています。";
    case ELOOP:
        return "リンクが多すぎるか循環しています。";
    case ESTALE:
    case ENOTCONN:
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
        return "ネットワーク上の場所に接続できません。";
    default:
        return nullptr;
    }
}

// Qt's text for error number `errnum`, as its file classes word it.
QString qtText(int errnum)
{
    const char *own = nullptr;
    switch (errnum) {
    case EACCES:
        own = "Permission denied";
        break;
    case EMFILE:
        own = "Too many open files";
        break;
    case ENOENT:
        own = "No such file or directory";
        break;
    case ENOSPC:
        own = "No space left on device";
        break;
    default:
        return QString::fromLocal8Bit(std::strerror(errnum)).trimmed();
    }
    return QCoreApplication::translate("QIODevice", own).trimmed();
}

// Qt's reasons of its own, which come from no error number, as its file classes word them, and
// the same reasons in Japanese.
struct QtOwnReason final
{
    const char *context;
    const char *text;
    const char *japanese;
};

constexpr QtOwnReason kQtOwnReasons[] = {
    {"QIODevice", "file to open is a directory", "ファイルではなくフォルダーです。"},
    {"QSaveFile", "Filename refers to a directory", "ファイルではなくフォルダーです。"},
    {"QIODevice", "Unknown error", "原因不明のエラーです。"},
};

} // namespace

QString SystemErrorText(int errnum)
{
    if (errnum == 0)
        return QString();
    if (const char *reason = japaneseReason(errnum))
        return QString::fromUtf8(reason);
    return QStringLiteral("システムのエラーです（%1: %2）。")
        .arg(errnum)
        .arg(QString::fromLocal8Bit(std::strerror(errnum)));
}

QString SystemReadErrorText(int errnum)
{
    if (errnum == EACCES || errnum == EPERM)
        return QStringLiteral("読み取りが許可されていません。");
    // A folder given where a file is to be read; the write's reason for EISDIR is a folder in the way.
    if (errnum == EISDIR)
        return QStringLiteral("ファイルではなくフォルダーです。");
    return SystemErrorText(errnum);
}

int fileReadError(const QString &path)
{
    if (path.isEmpty())
        return ENOENT;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno;
    struct stat status {};
    const int error = ::fstat(fd, &status) != 0 ? errno : S_ISDIR(status.st_mode) ? EISDIR : S_ISREG(status.st_mode) ? 0 : EINVAL;
    ::close(fd);
    return error;
}

QString UnreadableFileMessage(const QString &path, const QString &reason)
{
    return MessageWithFileReason(QStringLiteral("ファイルを読み込めません。"), path, reason);
}

QString UnreadableFileMessage(const QString &path, int errnum)
{
    return UnreadableFileMessage(path, SystemReadErrorText(errnum));
}

namespace {

QString fileErrorText(const QFileDevice &file, QString (*reasonOf)(int))
{
    const QString text = file.errorString().trimmed();
    if (file.error() == QFileDevice::NoError || text.isEmpty())
        return QString();
    // The error numbers of file operations lie well below 200 on every system we build on.
    for (int errnum = 1; errnum < 200; ++errnum) {
        if (qtText(errnum) == text)
            return reasonOf(errnum);
    }
    for (const QtOwnReason &own : kQtOwnReasons) {
        if (QCoreApplication::translate(own.context, own.text).trimmed() == text
            || QString::fromLatin1(own.text) == text)
            return QString::fromUtf8(own.japanese);
    }
    return text;
}

} // namespace

QString FileErrorText(const QFileDevice &file)
{
    return fileErrorText(file, &SystemErrorText);
}

QString FileReadErrorText(const QFileDevice &file)
{
    return fileErrorText(file, &SystemReadErrorText);
}

QString MessageWithReason(const QString &text, const QString &reason)
{
    if (reason.trimmed().isEmpty())
        return text;
    return text + QStringLiteral("\r\n\r\n") + reason;
}

QString MessageWithFileReason(const QString &text, const QString &path, const QString &reason)
{
    QString detail = QStringLiteral("ファイル：") + QDir::toNativeSeparators(path);
    if (!reason.trimmed().isEmpty())
        detail += QStringLiteral("\r\n理由：") + reason;
    return text + QStringLiteral("\r\n\r\n") + detail;
}

QString MemoryShortMessage(const QString &path, FileWork work)
{
    const QString text = QStringLiteral("ファイルを処理できないため、中止しました。");
    const QString reason = work == FileWork::Writing ? memoryShortWritingReason() : memoryShortReason();
    if (path.isEmpty())
        return MessageWithReason(text, QStringLiteral("理由：") + reason);
    return MessageWithFileReason(text, path, reason);
}

QString FileNotSavedMessage(const QString &path, const QString &reason)
{
    return MessageWithFileReason(QStringLiteral("ファイルを保存できませんでした。元のファイルはそのまま残っています。"), path,
                                 reason);
}

QString DamagedFileMessage(const QString &path)
{
    const QString reason = QStringLiteral("壊れているか途中で切れているため、読み込めません。");
    if (path.isEmpty())
        return QStringLiteral("ファイルが") + reason;
    return QStringLiteral("'") + QDir::toNativeSeparators(path) + QStringLiteral("' は") + reason;
}

} // namespace util

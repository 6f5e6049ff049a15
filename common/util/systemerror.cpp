#include "systemerror.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

namespace util {

QString SystemErrorText(int errnum)
{
    // The same source texts as Qt's file classes use, so one translation serves both.
    switch (errnum) {
    case 0:
        return QString();
    case EACCES:
        return QCoreApplication::translate("QIODevice", "Permission denied");
    case EMFILE:
        return QCoreApplication::translate("QIODevice", "Too many open files");
    case ENOENT:
        return QCoreApplication::translate("QIODevice", "No such file or directory");
    case ENOSPC:
        return QCoreApplication::translate("QIODevice", "No space left on device");
    default:
        return QString::fromLocal8Bit(std::strerror(errnum));
    }
}

QString MessageWithReason(const QString &text, const QString &reason)
{
    if (reason.trimmed().isEmpty())
        return text;
    return text + QStringLiteral("\r\n\r\n") + reason;
}

} // namespace util

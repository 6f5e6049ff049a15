/*
 * Registers the data file type by writing two files below the user's data folder: one declares the
 * type, the other names the program that opens it. The type name in both must stay the same, or
 * the desktop no longer connects them. Each text is escaped for its own format before it is
 * inserted.
 */
#include "mdlmainutil.h"

#include <safesave.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace MdlMain {

namespace {

void writeQuietly(const QString &path, const QString &content)
{
    // The target folder may not exist yet in a new user account. Neither this result nor that of
    // the write is passed on, so one failed file does not stop the other.
    QDir().mkpath(QFileInfo(path).absolutePath());
    (void)util::saveVerified(path, content.toUtf8());
}

QString xmlEscaped(const QString &text)
{
    // Covers the ampersand, angle brackets and double quote, any of which could otherwise break
    // the markup.
    return text.toHtmlEscaped();
}

// Desktop entry values escape backslashes; the program path is quoted for blanks in it.
QString desktopQuoted(const QString &path)
{
    QString escaped = path;
    // Two levels of escaping apply, string value and quoted argument, so a backslash becomes four
    // and a quote gets two backslashes before it. Backslashes go first; otherwise those added for
    // the quotes would be multiplied again.
    escaped.replace(u'\\', QStringLiteral("\\\\\\\\")).replace(u'"', QStringLiteral("\\\\\""));
    return u'"' + escaped + u'"';
}

} // namespace

QString GetAppPath()
{
    return GetAppFolder();
}

void RegisterFileType(const QString &programTitle)
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty())
        return;
    const QString icon = GetAppFolder() + QStringLiteral("Graphics/Icons/TnsIcon.ico");
    writeQuietly(dataHome + QStringLiteral("/mime/packages/tnsFile.xml"),
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                                "  <mime-type type=\"application/x-tendra-tns\">\n"
                                "    <comment>%1</comment>\n"
                                "    <icon name=\"%2\"/>\n"
                                "    <glob pattern=\"*.tns\"/>\n"
                                "  </mime-type>\n"
                                "</mime-info>\n")
                     .arg(xmlEscaped(programTitle + QStringLiteral("ファイル")), xmlEscaped(icon)));
    // Only numbered markers are filled in, so %f stays in the text, where the desktop puts the
    // opened file.
    writeQuietly(dataHome + QStringLiteral("/applications/tnsFile.desktop"),
                 QStringLiteral("[Desktop Entry]\n"
                                "Type=Application\n"
                                "Name=%1\n"
                                "Exec=%2 %f\n"
                                "Icon=%3\n"
                                "MimeType=application/x-tendra-tns;\n")
                     .arg(programTitle, desktopQuoted(QCoreApplication::applicationFilePath()), icon));
}

} // namespace MdlMain

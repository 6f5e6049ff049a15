#include "stylefolder.h"

#include "stylefile.h"

#include <apptitle.h>
#include <msgbox.h>

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace design {

QString styleKindText(qint16 readerCode)
{
    switch (readerCode) {
    case Style40: return QStringLiteral("2000書式ファイル");
    case Style50: return QStringLiteral("2002書式ファイル");
    // Both 2007 formats get one text, so the text cannot tell which reader to use; take the reader
    // code for that.
    case Style80:
    case Style81: return QStringLiteral("2007書式ファイル");
    default: return QString();
    }
}

QString styleDateText(const QDateTime &modified)
{
    return modified.toString(QStringLiteral("yyyy/MM/dd hh:mm"));
}

QList<StyleFileEntry> listStyleFiles(const QString &folder, QStringList *damaged)
{
    QList<StyleFileEntry> entries;
    const QDir dir(folder);
    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &file : files) {
        if (!file.fileName().endsWith(QStringLiteral(".stn"), Qt::CaseInsensitive))
            continue;
        const StyleVersionCheck check = checkStyleFile(file.absoluteFilePath());
        // Damage, an unknown version and a file that has vanished since the listing share this
        // code, and only the message tells them apart. The path given to damagedStyleFileMessage
        // must therefore be the one checked above.
        if (check.code == StyleUnreadable) {
            // A damaged file is told once by the dialog, by name; a message per file and per
            // listing would come up every time the dialog opens without saying which file.
            if (check.message == damagedStyleFileMessage(file.absoluteFilePath())) {
                if (damaged)
                    damaged->append(file.fileName());
            } else if (!check.message.isEmpty()) {
                msgbox::MsgBox(check.message, msgbox::vbExclamation, gstrTitle);
            }
            continue;
        }
        if (styleKindText(check.code).isEmpty())
            continue;
        entries.append({file.fileName(), check.code, file.lastModified()});
    }
    // Names are appended to what the caller's list already holds, and the sort covers them all.
    if (damaged)
        damaged->sort();
    std::sort(entries.begin(), entries.end(),
              [](const StyleFileEntry &a, const StyleFileEntry &b) { return a.fileName < b.fileName; });
    return entries;
}

QStringList unreportedDamagedStyles(const QString &folder, const QStringList &damaged)
{
    // Lives as long as the process and is shared by all folders, which is why the key below starts
    // with the absolute path.
    static QSet<QString> reported;
    QStringList fresh;
    for (const QString &name : damaged) {
        const QFileInfo file(QDir(folder).filePath(name));
        const QString identity = file.absoluteFilePath() + QLatin1Char('\n') + QString::number(file.size())
                                 + QLatin1Char('\n') + QString::number(file.lastModified().toMSecsSinceEpoch());
        if (reported.contains(identity))
            continue;
        reported.insert(identity);
        fresh.append(name);
    }
    return fresh;
}

QString damagedStyleFilesMessage(const QStringList &fileNames)
{
    return QStringLiteral("次の書式ファイルは空か壊れているため、一覧に表示しません。\r\n\r\n")
           + fileNames.join(QStringLiteral("\r\n"));
}

QString existingStyleFolder(const QString &stylePath, const QString &userFolder)
{
    if (!stylePath.isEmpty() && QFileInfo(stylePath).isDir())
        return stylePath;
    return QDir::cleanPath(userFolder);
}

QString emptyFileNameMessage()
{
    return QStringLiteral("ファイル名を入力してください。");
}

QString reservedCharacterMessage(QChar character)
{
    return QStringLiteral("' ") + character + QStringLiteral(" 'はファイル名で使用することはできません。");
}

namespace {
// The characters no style file name may hold; a path separator would reach outside the folder.
Result<> checkCharacters(const QString &name)
{
    if (name.isEmpty())
        return fail(emptyFileNameMessage());
    static const QString reserved = QStringLiteral("*?;:/\\|<>");
    for (const QChar character : name) {
        if (reserved.contains(character) || character.unicode() < 0x20)
            return fail(reservedCharacterMessage(character));
    }
    // These two pass the loop above but name a folder. Only the whole name counts, so "..a" is
    // accepted.
    if (name == QStringLiteral(".") || name == QStringLiteral(".."))
        return fail(reservedCharacterMessage(QLatin1Char('.')));
    return {};
}
} // namespace

Result<QString> checkStyleFileName(const QString &typed)
{
    QString name = typed.trimmed();
    if (const Result<> checked = checkCharacters(name); !checked)
        return fail(checked.error());
    if (!name.right(4).endsWith(QStringLiteral(".stn"), Qt::CaseInsensitive))
        name += QStringLiteral(".stn");
    return name;
}

Result<QString> checkStyleCopyName(const QString &typed)
{
    QString name = typed;
    if (const Result<> checked = checkCharacters(name.trimmed()); !checked)
        return fail(checked.error());
    if (name.size() < 5 || !name.toLower().endsWith(QStringLiteral(".stn")))
        name += QStringLiteral(".stn");
    return name;
}

QString styleFolderFile(const QString &folder, const QString &fileName)
{
    QString base = folder;
    // The length test keeps the root "/" from being cut to nothing: "/" and "a.stn" give "/a.stn",
    // while "x//" and "a.stn" give "x/a.stn".
    while (base.endsWith(QLatin1Char('/')) && base.size() > 1)
        base.chop(1);
    return base + (base.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + fileName;
}

} // namespace design

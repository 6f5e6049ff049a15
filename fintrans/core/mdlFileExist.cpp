/*
 * Answers questions about paths, drives and volumes, and builds unique file names and size texts.
 * IsRootPath and GetPathRoot sort out Windows forms by their prefix and leave the rest to the
 * mount helpers of util. The drive queries start from GetPathRoot, while the volume queries take a
 * root from the caller and share the checks in volumeOf. MeasureClusterSize combines both sides
 * and is the one function here that writes a file and removes it again.
 */
#include "mdlFileExist.h"

#include <drives.h>

#include <conversion.h>
#include <format.h>

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace fintrans {

namespace {

// Both size formatters use this gate, so a Double or a numeric String is returned as plain text
// and not scaled.
bool isWholeOrDecimal(const vb::Variant &value)
{
    using Type = vb::Variant::Type;
    return value.type() == Type::Integer || value.type() == Type::Long || value.type() == Type::Decimal;
}

// Plain ASCII ranges, so an accented or full-width letter before a colon does not make a drive.
bool isDriveLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The length is tested first because at() needs a valid index. "C:" passes and so does "C:abc";
// callers decide what may follow the colon.
bool hasDrivePrefix(QStringView text)
{
    return text.size() >= 2 && isDriveLetter(text.at(0)) && text.at(1) == u':';
}

// A root of this system, as opposed to a Windows root text that names nothing here.
bool isLocalRoot(const QString &root)
{
    return root.startsWith(u'/');
}

// The shared gate of the volume queries: "C:\", an empty text, a path that does not exist and a
// volume that is not ready all give nothing, and each caller turns that into its own neutral
// value.
std::optional<QStorageInfo> volumeOf(const QString &rootPath)
{
    if (!rootPath.startsWith(u'/') || !QFileInfo::exists(rootPath))
        return std::nullopt;
    QStorageInfo volume(rootPath);
    if (!volume.isValid() || !volume.isReady())
        return std::nullopt;
    return volume;
}

} // namespace

QString ExtensionOf(const QString &path, bool withDot)
{
    // Only the file name is searched, so that "C:\a.b\file" has no extension.
    const QString name = FileNameOf(path);
    // The last dot decides: "a.tar.gz" gives ".gz" or "gz", and "a." gives "." or the empty text.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return path;
    return name.mid(withDot ? dot : dot + 1);
}

bool IsRootPath(const QString &path)
{
    const QString text = path.trimmed();
    if (text.startsWith(QLatin1String("\\\\")))
        return true;
    // A drive prefix settles the answer here, so "C:\data" and "C:/" return false without reaching
    // the mount test.
    if (hasDrivePrefix(text))
        return text.size() == 2 || (text.size() == 3 && text.at(2) == u'\\');
    return util::isMountRoot(text);
}

QString GetPathRoot(const QString &path)
{
    const QString text = path.trimmed();
    if (text.startsWith(QLatin1String("\\\\")))
        return text;
    if (hasDrivePrefix(text)) {
        if (text.size() == 2)
            return text;
        // Only the three-character form has its last character checked: "C:\data" gives "C:\" and
        // "C:ab" gives "C:a", but "C:x" falls through to the empty text.
        if (text.size() > 3 || text.at(2) == u'\\')
            return text.left(3);
        return QString();
    }
    return util::mountRootOf(text);
}

bool IsDriveReady(const QString &path)
{
    const QString root = GetPathRoot(path);
    return isLocalRoot(root) && util::isDriveReady(root);
}

qint32 GetDriveKind(const QString &path)
{
    const QString root = GetPathRoot(path);
    if (!isLocalRoot(root))
        return 0;
    // There is no default label, so a compiler that checks enum switches can point out a kind
    // added later.
    switch (util::driveKindOf(root)) {
    case util::DriveKind::Removable:
        return 1;
    case util::DriveKind::Fixed:
        return 2;
    case util::DriveKind::Remote:
        return 3;
    case util::DriveKind::CdRom:
        return 4;
    case util::DriveKind::RamDisk:
        return 5;
    case util::DriveKind::Unknown:
    case util::DriveKind::NoRoot:
        break;
    }
    return 0;
}

qint32 GetSectorSize(const QString &rootPath)
{
    const std::optional<QStorageInfo> volume = volumeOf(rootPath);
    return volume && volume->blockSize() > 0 ? volume->blockSize() : 512;
}

std::optional<double> GetUserFreeBytes(const QString &rootPath)
{
    const std::optional<QStorageInfo> volume = volumeOf(rootPath);
    if (!volume)
        return std::nullopt;
    // bytesAvailable is what the current user may still fill; GetDiskFreeBytes uses bytesFree,
    // which can be larger where the system holds space back.
    return double(volume->bytesAvailable());
}

std::optional<double> GetDiskCapacity(const QString &rootPath)
{
    const std::optional<QStorageInfo> volume = volumeOf(rootPath);
    if (!volume)
        return std::nullopt;
    return double(volume->bytesTotal());
}

std::optional<qint64> GetDiskFreeBytes(const QString &rootPath)
{
    const std::optional<QStorageInfo> volume = volumeOf(rootPath);
    if (!volume)
        return std::nullopt;
    return volume->bytesFree();
}

// The result is the drop in free bytes while the probe file exists: 1000000 before and 995904
// after give 4096. Other programs writing to or deleting from the same volume in between shift the
// figure.
qint32 MeasureClusterSize(const QString &folder)
{
    const QString base = util::AddBackslash(folder);
    QString probe;
    for (int n = 1; n < 1000000; ++n) {
        const QString candidate = base + QStringLiteral("tmp%1.tmp").arg(n);
        if (!PathExists(candidate)) {
            probe = candidate;
            break;
        }
    }
    if (probe.isEmpty())
        return 0;
    const QString root = GetPathRoot(folder);
    const std::optional<qint64> before = GetDiskFreeBytes(root);
    QFile file(probe);
    // NewOnly makes the open fail when the file already exists, so a file created since the
    // PathExists test is not overwritten.
    if (!before || !file.open(QIODevice::NewOnly | QIODevice::WriteOnly))
        return 0;
    const char zero[2] = {0, 0}; // one Integer 0
    const bool written = file.write(zero, 2) == 2 && file.flush();
    // The file is flushed and closed before the second reading, so that Qt's buffer no longer
    // holds back the two bytes.
    file.close();
    const std::optional<qint64> after = GetDiskFreeBytes(root);
    // Removed before the results are checked, so a failed write or reading does not leave the
    // probe behind.
    file.remove();
    if (!written || !after)
        return 0;
    const qint64 used = *before - *after;
    // The range check also makes the narrowing to qint32 lossless.
    return used >= 1 && used <= 131072 ? qint32(used) : 0;
}

bool CreateFolderPath(const QString &path)
{
    return util::CreateFolderPath(path);
}

bool CreateDrivePath(const QString &path)
{
    return util::CreateFolderPath(path);
}

QString MakeUniqueFileName(const QString &folder, const QString &fileName, bool withFolder)
{
    QString name = fileName;
    // One leading separator is dropped, since AddBackslash already ends the folder with one.
    if (name.startsWith(u'\\') || name.startsWith(u'/'))
        name.remove(0, 1);
    if (name.isEmpty())
        return QString();
    const QString base = util::AddBackslash(folder);
    const qsizetype dot = name.lastIndexOf(u'.');
    auto numbered = [&](int n) -> QString {
        // The number goes before the last dot: "a.b.txt" becomes "a.b1.txt", and "readme" becomes
        // "1readme".
        if (dot < 0)
            return QString::number(n) + name;
        return name.left(dot) + QString::number(n) + name.mid(dot);
    };
    // Every name is tested, the last one too: a name that exists is never handed out as
    // free, since the caller would write over that file.
    for (int n = 0; n <= 999; ++n) {
        const QString candidate = n == 0 ? name : numbered(n);
        if (!PathExists(base + candidate))
            return withFolder ? base + candidate : candidate;
    }
    return QString();
}

QString ToValidFileName(const QString &text)
{
    static const struct { const char16_t *from, *to; } replacements[] = {
        {u"\\", u"￥"}, {u"/", u"／"}, {u";", u"；"}, {u",", u"，"}, {u":", u"："}, {u"*", u"＊"},
        {u"?", u"？"}, {u"\"", u"''"}, {u"<", u"＜"}, {u">", u"＞"}, {u"|", u"｜"},
    };
    QString out = text;
    // No replacement contains a character that is itself in the table, so the order of the entries
    // does not affect the result.
    for (const auto &r : replacements)
        out.replace(QString::fromUtf16(r.from), QString::fromUtf16(r.to));
    return out;
}

QString FormatSizeKB(const vb::Variant &byteCount)
{
    if (!isWholeOrDecimal(byteCount))
        return vb::CStr(byteCount);
    const vb::Decimal kilobytes = byteCount.toDecimal() / vb::Decimal(1024);
    const QString text = vb::Format(vb::Variant(kilobytes), u"#,##0") + QStringLiteral("KB");
    // 2048 gives "2KB" behind six blanks. A text longer than 9 characters is kept whole, not cut.
    return text.rightJustified(9, u' ');
}

QString FormatByteSize(const vb::Variant &byteCount)
{
    static const char16_t *const units[] = {u" バイト", u" KB", u" MB", u" GB", u" TB",
                                            u" PB", u" EB", u" ZB", u" YB"};
    if (!isWholeOrDecimal(byteCount))
        return vb::CStr(byteCount);
    vb::Decimal value = byteCount.toDecimal();
    int unit = 0;
    // Counts from 1000 to 1023 stay in bytes because the loop is entered only from 1024 on. Inside
    // it the limit is 1000, so 1024000 passes 1000 KB and ends as "0.98 MB".
    if (value >= vb::Decimal(1024)) {
        while (value.round(0) >= vb::Decimal(1000)) {
            value = value / vb::Decimal(1024);
            ++unit;
        }
    }
    QString text;
    if (value.isZero())
        text = QStringLiteral("0");
    else if (value.round(0) < vb::Decimal(100))
        text = vb::Format(vb::Variant(value), unit >= 2 ? u"0.00" : u"0");
    else
        text = vb::Format(vb::Variant(value), u"000");
    // The loop sets no upper limit for the unit, so this test keeps the read inside the table.
    if (unit < int(std::size(units)))
        text += QString::fromUtf16(units[unit]);
    return text;
}

} // namespace fintrans

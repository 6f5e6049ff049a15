#include "filecommandsupport.h"

#include <pathutil.h>

#include <QDir>
#include <QFileInfo>

QString mainCaption(const QString &title, const QString &dataFilePath, const QString &styleFilePath)
{
    return title + QStringLiteral("　　データ：") + util::FileNameOf(dataFilePath) + QStringLiteral("　　書式：")
           + util::FileNameOf(styleFilePath);
}

QString findFileInFolder(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || name.isEmpty())
        return QString();
    QString nativeFolder = folder;
    nativeFolder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QDir dir(nativeFolder);
    if (!dir.exists())
        return QString();
    if (QFileInfo(dir.filePath(name)).isFile())
        return dir.filePath(name);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &candidate : names) {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(candidate);
    }
    return QString();
}

QString findStyleFile(const QString &stored, const QString &defStyleFile, const QString &stylePath,
                      const QStringList &recentStylePaths)
{
    if (stored.isEmpty())
        return QString();
    if (QFileInfo(stored).isFile())
        return stored;
    const QString name = util::FileNameOf(stored);
    if (name.isEmpty())
        return QString();
    QStringList folders{util::GetParentPath(defStyleFile), stylePath};
    for (const QString &recent : recentStylePaths) {
        if (!recent.isEmpty())
            folders.append(util::GetParentPath(recent));
    }
    for (const QString &folder : std::as_const(folders)) {
        const QString found = findFileInFolder(folder, name);
        if (!found.isEmpty())
            return found;
    }
    return stored;
}

namespace {

// Full-width katakana of the half-width ones U+FF66 to U+FF9D, in code order.
const char16_t kWideKana[] = u"ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン";

QChar wideKana(QChar half)
{
    const char16_t code = half.unicode();
    if (code >= 0xFF66 && code <= 0xFF9D)
        return QChar(kWideKana[code - 0xFF66]);
    switch (code) {
    case 0xFF61: return QChar(0x3002);  // 。
    case 0xFF62: return QChar(0x300C);  // 「
    case 0xFF63: return QChar(0x300D);  // 」
    case 0xFF64: return QChar(0x3001);  // 、
    case 0xFF65: return QChar(0x30FB);  // ・
    case 0xFF9E: return QChar(0x309B);  // ゛
    case 0xFF9F: return QChar(0x309C);  // ゜
    default: return half;
    }
}

bool takesVoicedMark(QChar wide)
{
    return QStringView(u"カキクケコサシスセソタチツテトハヒフヘホウ").contains(wide);
}

bool takesSemiVoicedMark(QChar wide)
{
    return QStringView(u"ハヒフヘホ").contains(wide);
}

} // namespace

QString toWideText(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t code = c.unicode();
        if (code == u' ') {
            result.append(QChar(0x3000));
        } else if (code >= 0x21 && code <= 0x7E) {
            result.append(QChar(char16_t(code - 0x21 + 0xFF01)));
        } else if (code >= 0xFF61 && code <= 0xFF9F) {
            QChar wide = wideKana(c);
            const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
            if (next.unicode() == 0xFF9E && takesVoicedMark(wide)) {
                wide = wide.unicode() == u'ウ' ? QChar(u'ヴ') : QChar(char16_t(wide.unicode() + 1));
                ++i;
            } else if (next.unicode() == 0xFF9F && takesSemiVoicedMark(wide)) {
                wide = QChar(char16_t(wide.unicode() + 2));
                ++i;
            }
            result.append(wide);
        } else {
            result.append(c);
        }
    }
    return result;
}

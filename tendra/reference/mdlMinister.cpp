/*
 * Maps a licensing authority's index to its title, code and officeholder, and a title back to its
 * index. Titles are composed from the index, and the reverse search and the default names table
 * both build on them. Asking for a name creates the table file when it is missing, then passes the
 * query to the shared names reader.
 */
#include "mdlMinister.h"

#include "prefectures.h"

#include <ministernames.h>
#include <safesave.h>

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace mdlMinister {

namespace {

const QStringList &bureauChiefs()
{
    static const QStringList list = {
        QStringLiteral("北海道開発局長"),   QStringLiteral("東北地方整備局長"), QStringLiteral("関東地方整備局長"),
        QStringLiteral("北陸地方整備局長"), QStringLiteral("中部地方整備局長"), QStringLiteral("近畿地方整備局長"),
        QStringLiteral("中国地方整備局長"), QStringLiteral("四国地方整備局長"), QStringLiteral("九州地方整備局長"),
        QStringLiteral("沖縄総合事務局長"),
    };
    return list;
}

constexpr int kNaganoIndex = 30;
const QDate kNaganoSwitch(2006, 9, 1);

// The table is created for the user to fill in; a failure leaves the names empty and is
// tried again on the next call.
void createDefaultTable(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    (void)util::saveVerified(path, defaultMinisterNamesTable());
}

} // namespace

QString GetMinisterTitle(int index)
{
    if (index >= 1 && index <= 10)
        return bureauChiefs().at(index - 1);
    if (index >= 11 && index <= kMinisterCount)
        return prefectures::nameOf(index - 10) + QStringLiteral("知事");
    return QString();
}

int GetMinisterIndex(const QString &title)
{
    // Every index in the range has a non-empty title, so an empty text matches nothing and falls
    // through to 0.
    for (int index = 1; index <= kMinisterCount; ++index) {
        if (GetMinisterTitle(index) == title)
            return index;
    }
    return 0;
}

QString GetMinisterCode(int index)
{
    if (index >= 1 && index <= 10)
        return QStringLiteral("00");
    if (index >= 11 && index <= kMinisterCount)
        return QStringLiteral("%1").arg(index - 10, 2, 10, QLatin1Char('0'));
    return QString();
}

QString GetMinisterName(int index, const QDate &today)
{
    // Checked before the path is touched, so an index out of range never creates the file.
    if (index < 1 || index > kMinisterCount)
        return QString();
    const QString path = ministerNamesPath();
    // The existence test protects names the user has entered: the default table is written just
    // when no file is there.
    if (!QFileInfo::exists(path))
        createDefaultTable(path);
    return ministernames::ministerName(index, today);
}

QString ministerNamesPath()
{
    return ministernames::ministerNamesPath();
}

QByteArray defaultMinisterNamesTable()
{
    QString text = QStringLiteral(
        "# 許可行政庁の長の氏名。番号、適用開始日、名称、氏名をタブで区切って書きます。\n"
        "# 適用開始日 (yyyy-mm-dd) のある行は、その日から同じ番号の前の行に代わります。\n");
    for (int index = 1; index <= kMinisterCount; ++index) {
        text += QStringLiteral("%1\t\t%2\t\n").arg(index).arg(GetMinisterTitle(index));
        // The dated line must come after the undated one for index 30, because a dated line
        // replaces the earlier line of the same number from its date on.
        if (index == kNaganoIndex)
            text += QStringLiteral("%1\t%2\t%3\t\n").arg(index).arg(kNaganoSwitch.toString(Qt::ISODate), GetMinisterTitle(index));
    }
    return text.toUtf8();
}

} // namespace mdlMinister

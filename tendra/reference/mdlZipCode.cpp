/*
 * Finds the look-up data folder and turns a postal code into prefecture, city and street. The
 * typed code is normalized to a key, the first matching row is fetched, and its street is shaped
 * before it is handed out. The municipality look-up takes its folder from here too, so an override
 * redirects both.
 */
#include "mdlZipCode.h"

#include "lookupdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace mdlZipCode {

namespace {

QString &folderOverride()
{
    static QString folder;
    return folder;
}

QString defaultFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("TENDRA_LOOKUP_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString program = QCoreApplication::applicationDirPath();
    const QString beside = program + QStringLiteral("/data");
    const QString installed = QDir::cleanPath(program + QStringLiteral("/../share/tendra/data"));
    // The installed folder is taken when it exists and "data" beside the program does not. With
    // neither present the path beside the program is still returned, and the look-up then reports
    // the missing file.
    if (!QFileInfo(beside).isDir() && QFileInfo(installed).isDir())
        return installed;
    return beside;
}

} // namespace

QString lookupDataFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    // The default is worked out once, so later changes to the environment variable have no effect.
    // The override is tested on each call before this, so setting or clearing it works at once.
    static const QString folder = defaultFolder();
    return folder;
}

void setLookupDataFolder(const QString &folder)
{
    folderOverride() = folder;
}

QString NormalizeZipCode(const QString &text)
{
    QString key = lookup::collectDigits(text, 7);
    if (key.size() == 3)
        key += QStringLiteral("0000");
    else if (key.size() == 5)
        key += QStringLiteral("00");
    return key;
}

QString shapeStreet(const QString &street)
{
    if (street == QStringLiteral("以下に掲載がない場合"))
        return QString();
    const qsizetype remark = street.indexOf(u'（');
    // A street that begins with the parenthesis becomes empty, since the cut is then at position
    // 0.
    return remark >= 0 ? street.left(remark) : street;
}

QString GetZipCodeDbPath()
{
    return lookupDataFolder() + QStringLiteral("/ZipCode.dat");
}

const database::Workspace *GetDefaultWorkspace()
{
    return database::defaultWorkspace();
}

bool GetZipCodeToAddress(const QString &zipCode, QString &prefecture, QString &city, QString &street)
{
    const lookup::Query query{
        QStringLiteral("GetZipCodeToAddress"),
        QStringLiteral("郵便番号データファイルが見つかりません。"),
        GetZipCodeDbPath(),
        NormalizeZipCode(zipCode),
        QStringLiteral("SELECT [Prefecture], [City], [Street] FROM [tZipCode] WHERE [ZipCode] = ? ORDER BY [ID] LIMIT 1"),
    };
    // When several rows share a postal code, the one with the lowest ID is used.
    const std::optional<database::Recordset> row = lookup::findOne(query);
    if (!row)
        return false;
    prefecture = row->text(QStringLiteral("Prefecture"));
    city = row->text(QStringLiteral("City"));
    street = shapeStreet(row->text(QStringLiteral("Street")));
    return true;
}

} // namespace mdlZipCode

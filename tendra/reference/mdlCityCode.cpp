/*
 * Looks up a municipality code and splits the stored address into prefecture and remainder. The
 * typed text is first normalized to a key, which serves both the query and the choice of split
 * length, as the address has no separator.
 */
#include "mdlCityCode.h"

#include "lookupdb.h"
#include "mdlZipCode.h"

#include <database.h>

namespace mdlCityCode {

QString NormalizeCityCode(const QString &text)
{
    const QString digits = lookup::collectDigits(text, 5);
    // Without this exit, padding would turn a text with no digits into the key "00000".
    if (digits.isEmpty())
        return digits;
    return digits.rightJustified(5, u'0');
}

int prefectureNameLength(const QString &code)
{
    return code.startsWith(QStringLiteral("14")) || code.startsWith(QStringLiteral("30"))
                   || code.startsWith(QStringLiteral("46"))
               ? 4
               : 3;
}

QString GetCityCodeDbPath()
{
    return mdlZipCode::lookupDataFolder() + QStringLiteral("/Citycode.dat");
}

bool ConvertCityCodeToAddress(const QString &cityCode, QString &address, QString &prefecture, QString &rest)
{
    const lookup::Query query{
        QStringLiteral("ConvertCityCodeToAddress"),
        QStringLiteral("市区町村コードデータファイルが見つかりません。"),
        GetCityCodeDbPath(),
        NormalizeCityCode(cityCode),
        QStringLiteral("SELECT [Code], [Address], [Other1] FROM [tCitycode] WHERE [Code] = ? ORDER BY [Code] LIMIT 1"),
    };
    const std::optional<database::Recordset> row = lookup::findOne(query);
    if (!row)
        return false;
    const QString found = row->text(QStringLiteral("Address"));
    // Uses the padded key, not the typed text: "1400" becomes "01400" and gives 3, while the raw
    // text would match "14" and give 4.
    const int length = prefectureNameLength(query.key);
    address = found;
    prefecture = found.left(length);
    rest = found.mid(length);
    return true;
}

} // namespace mdlCityCode

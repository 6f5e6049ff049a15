#pragma once

// The municipality-code look-up in "Citycode.dat" (table tCitycode: [Code] five digits,
// [Address] prefecture name directly followed by the municipality name, [Other1] an addition
// shown after the name in the municipality picker). See mdlZipCode.h for the data folder.

#include <QString>

namespace mdlCityCode {

// The search key for [Code]: the digits of the text up to the fifth (so a six-digit code with
// its check digit loses the check digit), padded with leading zeros to five; empty stays empty.
QString NormalizeCityCode(const QString &text);

// How many characters of an address are the prefecture's name: 4 for the codes of
// 神奈川県 (14), 和歌山県 (30) and 鹿児島県 (46), else 3.
int prefectureNameLength(const QString &code);

QString GetCityCodeDbPath();

bool ConvertCityCodeToAddress(const QString &cityCode, QString &address, QString &prefecture, QString &rest);

} // namespace mdlCityCode

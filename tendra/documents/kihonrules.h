#pragma once

// Rules of the company information dialogs without widgets: the normalisation of addresses
// and trade names, the reading without the legal form, the city-code and licence-number
// formats, the licensing authority's label and the look-up question.

#include <QString>

namespace kihon {

// Full-width digits to half-width, "－" to "-", brackets to full-width, ㈱ and ㈲ written as
// （株） and （有）.
QString normalizeAddress(const QString &text);
// The registered-address form of the same: digits, brackets and ㈱ only.
QString normalizeRegisteredAddress(const QString &text);
// The address normalisation, then full width, then every legal form written out in full.
QString normalizeTradeName(const QString &text);
// The reading without the reading of a legal form (full- or half-width), trimmed at both ends.
QString CutKanaCorpStatus(const QString &text);
// Five digits for a number ("131" → "00131"), empty for 0 and for a text that is no number.
QString cityCodeText(const QString &text);
// A text of digits only (empty included), as the number boxes keep it.
bool isDigits(const QString &text);
// Zero-padded to `width` digits when the text is a number, else empty.
QString paddedNumber(const QString &text, int width);
// The licence label of an authority code: "東京都許可", "国土交通大臣許可", "許可" ….
QString authorityLabel(const QString &code);
// The licence kind of a grid cell: "1 一般", "2 特定" or empty, from the first character; and
// the kind stored for such a text (0 for anything but 1 and 2).
QString kindText(const QString &typed);
int kindOf(const QString &cellText);
QString kindCell(int kind);

// The question before the postal-code look-up overwrites an address.
QString overwriteQuestion(const QString &current, const QString &found);

} // namespace kihon

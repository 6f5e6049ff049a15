#pragma once

// The rules for values typed into the command bar's input boxes (font size, zoom and the
// selected item's position in centimetres). Refusals carry the message the user sees; the
// program's texts 15024 (not a number) and 15019 (an item would leave the sheet) hold the two
// that come from its string table.

#include <result.h>

#include <QString>

inline const QString kZoomRangeMessage = QStringLiteral("75 ～ 500%の間で入力してください");
inline const QString kPositiveMessage = QStringLiteral("0以上の数値を入力してください。");
inline const QString kBadValueMessage = QStringLiteral("入力した値が不正です。適切な値を入力してください");

struct FontSizeInput final
{
    float size = 0;    // two decimals, within 1 ... 400
    QString cutText;   // the typed text cut to 6 characters
    QString boxText;   // what the box shows afterwards
};

// "7.456" gives 7.46, "0.5" gives 1, a seven-digit number is cut to six digits and clamped.
Result<FontSizeInput> parseFontSizeInput(const QString &text);

struct ZoomInput final
{
    float percent = 0;
    QString boxText;  // the number followed by "%"
};

// "150" and "150%" give 150; outside 75 ... 500 and non-numbers are refused.
Result<ZoomInput> parseZoomInput(const QString &text);

// A position or size box: the typed centimetres; refused when not numeric.
Result<double> parseCentimetres(const QString &text);

// The text the font-size box shows after one step up or down: at most "72", at least "2".
QString stepFontSizeText(const QString &current, bool up);

// Twips in centimetres as the position boxes show them ("0.000").
QString centimetreText(double twips);

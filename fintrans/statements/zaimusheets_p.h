#pragma once

// Shorthands of the sheet definition tables (zaimusheets.cpp, zaimuplsheets.cpp).

#include "zaimusheets.h"

namespace fintrans::sheetdefs {

using K = SheetRowKind;

// The section number that stands for the work-in-progress lines of the cost-report details.
inline constexpr int kWipSection = -3;

inline AmountMap D(int first, int last, int section)
{
    return {first, last, section, -1};
}

inline AmountMap L(int row, int line)
{
    return {row, row, -1, line};
}

inline SheetRowDef H(int row, const char *caption)
{
    return {K::Heading, row, caption};
}

inline SheetRowDef Det(int row, const char *defaults, int section, int flags = 0, int firstEntry = 0)
{
    return {K::Detail, row, defaults, section, firstEntry, flags};
}

inline SheetRowDef T(int row, int flags = 0)
{
    return {K::Total, row, "計", -1, 0, flags};
}

inline SheetRowDef S(int row, const char *caption)
{
    return {K::Summary, row, caption};
}

// A total with a caption of its own (string id or text); `nameEntry` >= 0 takes the caption
// from the saved name of that entry, the caption being its default.
inline SheetRowDef TN(int row, const char *caption, int nameEntry = -1)
{
    return {K::Total, row, caption, nameEntry >= 0 ? 0 : -1, nameEntry < 0 ? 0 : nameEntry, 0};
}

inline SheetRowDef Wide(int row, const char *caption)
{
    return {K::Wide, row, caption};
}

inline SheetRowDef AmountOnly(int row)
{
    return {K::AmountOnly, row, ""};
}

inline SheetRowDef Note(int row, const char *text, int flags = 0)
{
    return {K::Note, row, text, -1, 0, flags};
}

inline SheetRowDef Transfer(int row, const char *caption, int flags)
{
    return {K::Transfer, row, caption, -1, 0, flags};
}

inline SheetRowDef Title(int row, const char *caption)
{
    return {K::Title, row, caption};
}

} // namespace fintrans::sheetdefs

#pragma once

// The conversions and limits of the options dialog, without a widget: millimetres entered,
// twips stored (56.7 twips to the millimetre), the two-up preset, and the user-given names of
// the free items in the order the dialog lists them.

#include <QString>
#include <QStringList>

#include <array>

struct ApplicationState;

inline constexpr double kTwipsPerMillimetre = 56.7;

// The number at the start of a margin or offset text, limited to -90 ... 90 mm.
double marginMillimetres(const QString &text);
// The number at the start of a move-step text, limited to 0.1 ... 99.9 mm (0.1 for no number).
double moveStepMillimetres(const QString &text);

// A twips value shown in millimetres with the pattern ("0.00" margins, "0.0" move steps).
QString millimetreText(double twips, const char *pattern);

// The second page's offsets when the user switches a sheet to two pages on one: a landscape
// sheet moves the second page down by the paper height, a portrait one right by its width.
struct TwoUpOffsets final
{
    double x = 0;
    double y = 0;
    bool operator==(const TwoUpOffsets &) const = default;
};
TwoUpOffsets twoUpPreset(qint32 orientation, qint32 paperWidth, qint32 paperHeight);

// The four lists of the "編集" page: 0 application form (names 0-9), 1 office list (3),
// 2 change notice (2), 3 roster (class name 3, class names 0-2, free column 9, free columns 0-8).
using ItemNameLists = std::array<QStringList, 4>;
ItemNameLists itemNamesOf(const ApplicationState &state);
void applyItemNames(ApplicationState &state, const ItemNameLists &names);

// A rename text box keeps its first kItemNameCharacters characters.
inline constexpr int kItemNameCharacters = 10;
QString cutItemName(const QString &text);

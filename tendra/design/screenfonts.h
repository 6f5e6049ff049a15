#pragma once

#include <QStringList>

namespace design {

// The screen's font names, sorted without regard to letter case, as the designer lists them.
// The snapshot is taken once, when the object is made.
class ScreenFonts final
{
public:
    ScreenFonts();                                  // from the font database
    explicit ScreenFonts(const QStringList &names); // a given list (tests, callers with their own list)

    qint32 Count() const { return qint32(m_names.size()); }
    QString Item(qint32 index) const;  // empty outside 0 .. Count()-1

private:
    QStringList m_names;
};

// Quicksort of names[first .. last] in ascending case-insensitive order. Both scans stop on
// names equal to the pivot, so a list of many equal names still divides.
void SortFontNames(QStringList &names, qsizetype first, qsizetype last);

} // namespace design

/*
 * Sorts a list of font names in place when the object is made and then serves them by 0-based
 * index. Both constructors end in the same sort; the default one asks QFontDatabase, which needs a
 * QGuiApplication.
 */
#include "screenfonts.h"

#include <QFontDatabase>

namespace design {

namespace {
int compareNames(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive);
}
} // namespace

// Bounds are inclusive, so an empty list arrives as 0 and -1 and returns at once.
void SortFontNames(QStringList &names, qsizetype first, qsizetype last)
{
    if (first >= last)
        return;
    // A copy, because names[first] is overwritten before the pivot is put back.
    const QString pivot = names[first];
    qsizetype up = first;
    qsizetype down = last + 1;
    for (;;) {
        while (up < last) {
            ++up;
            if (compareNames(names[up], pivot) >= 0)
                break;
        }
        while (down > first) {
            --down;
            if (compareNames(names[down], pivot) <= 0)
                break;
        }
        if (up >= down)
            break;
        names.swapItemsAt(up, down);
    }
    // The scans have met and `down` is the pivot's final place: Beta, alpha, Gamma becomes alpha,
    // Beta, Gamma with `down` at 1.
    names[first] = names[down];
    names[down] = pivot;
    SortFontNames(names, first, down - 1);
    SortFontNames(names, down + 1, last);
}

ScreenFonts::ScreenFonts()
    : ScreenFonts(QFontDatabase::families())
{
}

ScreenFonts::ScreenFonts(const QStringList &names)
    : m_names(names)
{
    SortFontNames(m_names, 0, m_names.size() - 1);
}

QString ScreenFonts::Item(qint32 index) const
{
    return (index >= 0 && index < m_names.size()) ? m_names[index] : QString();
}

} // namespace design

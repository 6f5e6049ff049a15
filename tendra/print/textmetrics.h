#pragma once

// Measuring text in a font on a device, the dearest part of laying a page out. While a print
// run lasts the measures are kept: its fit check lays every page out before the print lays the
// same pages out again at the same resolution, and a list repeats its texts row by row. A kept
// measure is what Qt gave for the same font description, resolution and text, so a layout made
// from kept measures is the layout made from fresh ones. A tab measures as a half-width blank,
// as a printed form shows it.

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

class QFont;
class QPaintDevice;

namespace print {

class TextMetrics final
{
public:
    // `font` as laid out on `device` (only its logical resolution counts, as for Qt's own
    // metrics), or at `dotsPerInch`.
    TextMetrics(const QFont &font, const QPaintDevice *device);
    TextMetrics(const QFont &font, int dotsPerInch);

    double advance(const QString &text) const;
    double height() const;
    double ascent() const;
    QSizeF size(const QString &text) const { return {advance(text), height()}; }
    // The ink of one character (a surrogate pair is one) drawn at the origin on the baseline.
    QRectF bounds(const QString &character) const;

    struct Store;
    struct Measures;

private:
    std::shared_ptr<Measures> m_measures;
};

// Keeps the measures while it lives (the outermost of nested scopes ends them).
class TextMetricsScope final
{
public:
    TextMetricsScope();
    ~TextMetricsScope();
    TextMetricsScope(const TextMetricsScope &) = delete;
    TextMetricsScope &operator=(const TextMetricsScope &) = delete;

private:
    bool m_outermost = false;
};

namespace detail {
int newKeptTable();
std::shared_ptr<void> *keptTable(int table);
}

// A table of the caller's own that lives as long as the measures are kept, for layouts made
// from them: while a TextMetricsScope lasts, the same layout asked again (the print after its
// check) is taken from it. nullptr outside a scope, where nothing is kept. `Table` is a type
// of the caller's own (a struct in its unnamed namespace): each type is one table.
template<typename Table>
Table *keptForRun()
{
    static const int table = detail::newKeptTable();
    std::shared_ptr<void> *kept = detail::keptTable(table);
    if (!kept)
        return nullptr;
    if (!*kept)
        *kept = std::make_shared<Table>();
    return static_cast<Table *>(kept->get());
}

} // namespace print

#pragma once

// A review data set in which every stored field holds a value of its own, and helpers to
// build review files by hand.

#include <QByteArray>
#include <QString>

#include <memory>

namespace fintrans {
struct ReviewDataSet;
}

namespace reviewfixture {

// Staff 3 (display order 2, 0, 1), two technical-staff pages in year 1, review results up to
// index 2, three kept strings; every other stored field filled with distinct values, texts
// with characters only CP932 (not plain Shift-JIS) has.
std::unique_ptr<fintrans::ReviewDataSet> richDataSet();

// The header of a review file: the magic text, major and minor.
QByteArray header(const QString &magic, int major, int minor);

QString u(const char *utf8);

} // namespace reviewfixture

#pragma once

#include <QString>

#include <ostream>

// Readable failure output: gtest would print a QString as its UTF-16 units.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

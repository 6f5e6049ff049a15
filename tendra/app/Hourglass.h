#pragma once

#include <QApplication>

// Shows the wait pointer for the life of the object, so that every exit path of a long
// operation brings the previous pointer back.
class Hourglass final
{
public:
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;
};

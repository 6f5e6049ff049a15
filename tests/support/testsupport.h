#pragma once

#include <QByteArray>
#include <QString>

namespace testsupport {

// Points HOME and the XDG folders at a fresh temporary folder for the whole test process.
void isolateHome();

// Removes the temporary home with all it holds (at the end of the test process).
void removeHome();

// The temporary home of this test process.
QString homeFolder();

// A fresh empty folder below the temporary home, for one test.
QString freshFolder(const QString &name);

// The shipped data folder of the source tree.
QString resourceFolder();

// Writes bytes to a file, creating its folder; returns false on failure.
bool writeFile(const QString &path, const QByteArray &bytes);

// Reads a whole file; an empty array when it cannot be read.
QByteArray readFile(const QString &path);

// Hex text of bytes ("0a ff 00"), for readable failure output.
QString hex(const QByteArray &bytes);

} // namespace testsupport

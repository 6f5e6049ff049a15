#pragma once

// The reader program's side of a reader process (readerprocess.h): the library starts the
// program with exec, names the reader and the file, and the program reads the file with a
// library that trusts what the file says, within the limits it was given, and hands the bytes
// of its result back. This is its main.

#include <QByteArray>
#include <QString>

#include <initializer_list>

namespace util {

struct NamedReader final
{
    const char *name;
    QByteArray (*read)(const QString &file);
};

// Sets the process up (it dies with the program that started it, carries its processor-time
// limit and the cap of its address space, leaves no core file), runs the reader named in the
// arguments on the file and writes what it returned to the result descriptor. Every allocation
// that fails ends it with the status of an allocation failure, whether the code's own `new`
// threw, glib's allocator ended the process or a library aborted once no memory was left.
// Returns only on a wrong call; otherwise the process ends here.
int readerMain(int argc, char **argv, std::initializer_list<NamedReader> readers);

} // namespace util

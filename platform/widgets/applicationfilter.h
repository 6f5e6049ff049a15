#pragma once

// An event filter over the whole application that one rule of the program installs once in the
// process, whether the program's start or a library whose windows a host shows installs it.

#include <functional>

class QObject;

namespace widgets {

// Installs the filter `make` gives (a child of the application) under `name`, unless one of
// that name is installed already. Only in the application's thread: windows are shown there
// alone, and a library's object made in a thread of the host's own shows none. The filter goes
// when this copy of the code is unloaded (a library's, as the host lets it go): the application
// must never call into code that is gone.
void installApplicationFilter(const char *name, const std::function<QObject *(QObject *application)> &make);

} // namespace widgets

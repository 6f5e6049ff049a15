#pragma once

namespace fintrans {

// Installs the SS import's services into the converter hooks of the core: the conversion log
// path and the emptying of the catalogue cache when a FileControl object ends.
void installSsImportHooks();

} // namespace fintrans

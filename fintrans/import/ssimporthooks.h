#pragma once

namespace fintrans {

// Installs the SS import's services into the converter hooks of the core: the conversion log
// path, the emptying of the catalogue cache when a FileControl object ends and the ledgers of
// the last conversion that ended inside a record.
void installSsImportHooks();

} // namespace fintrans

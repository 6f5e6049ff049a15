/*
 * Points four slots of the library's converter hooks at mdlConvertSSCommon, so that code holding
 * only ConverterHooks can reach its log, index cache and ledger results.
 */
#include "ssimporthooks.h"

#include "mdlConvertSSCommon.h"

#include <libraryhooks.h>

namespace fintrans {

void installSsImportHooks()
{
    ConverterHooks &hooks = converterHooks();
    hooks.SetLogFileName = [](const QString &path) { mdlConvertSSCommon::SetLogFileName(path); };
    hooks.ClearIndexFileCache = [] { mdlConvertSSCommon::ClearIndexFileCache(); };
    hooks.CutSSLedgers = [] { return mdlConvertSSCommon::CutLedgers(); };
    hooks.SSCompanyFound = [] { return mdlConvertSSCommon::CompanyFound(); };
}

} // namespace fintrans

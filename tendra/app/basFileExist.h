#pragma once

// The program's file and path tests under their module name; they are the shared helpers of
// common/util, which the converter libraries use as well.

#include <pathutil.h>

namespace basFileExist {

using util::AddBackslash;
using util::BaseNameOf;
using util::FileExists;
using util::FileNameOf;
using util::GetShortPath;
using util::IsFile;
using util::IsFolder;
using util::IsHiddenFile;
using util::IsReadOnlyFile;
using util::IsSystemFile;
using util::MakeTempFileName;
using util::PathExists;

} // namespace basFileExist

namespace basGetSpecialFolder {

using util::GetSpecialFolder;

} // namespace basGetSpecialFolder

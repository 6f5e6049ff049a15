#pragma once

// The small shared helpers of the main module: the program folder, path forms, text
// clean-up, number texts, select-all and Enter-to-next-field for entry fields, and the
// file-type registration.

#include <fieldhelpers.h>
#include <numbertext.h>
#include <pathutil.h>

#include <QString>

namespace MdlMain {

using util::GetAppFolder;
using util::GetLongPath;
using util::GetParentPath;
using util::LongToText;
using util::ParseLong;
using util::StripQuotes;
using util::TrimAtNul;
using widgets::MoveFocusByKey;
using widgets::SelectAllText;
using widgets::SelectWholeText;

// The same folder as GetAppFolder; the address picker opens its database with it.
QString GetAppPath();

// Associates data files (".tns") with the program for the desktop: a shared-mime-info type
// "application/x-tendra-tns" named title + "ファイル" with the icon
// program folder + "Graphics/Icons/TnsIcon.ico", and a desktop entry that opens a file with
// the program. Both go to the user's data folder; a failed write is passed over.
void RegisterFileType(const QString &programTitle);

} // namespace MdlMain

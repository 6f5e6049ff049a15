#pragma once

// The program's user data folder: where a user puts the score tables, and where the program
// keeps what it writes for the user (styles, position titles, working files).

#include <QString>

namespace util {

// The program's name in the user's folders.
inline constexpr char kUserDataFolderName[] = "Tendra";

// ~/.local/share/Tendra (under $XDG_DATA_HOME when set): the same folder whatever process runs
// this code, the program or a host of another name that loaded a converter library. No
// separator at the end; the folder may not exist yet.
QString UserDataFolder();

} // namespace util

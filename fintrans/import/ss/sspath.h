#pragma once

// Paths of the SS ledger tree. The tree is a Windows folder tree copied to this system: the
// ledger code names its files with backslashes and in whatever letter case it likes
// ("Zuvovaz\KENSHOU\TL000012.DAT"), while the copy may hold "zuvovaz/kenshou/tl000012.dat".
// Every path into the tree goes through resolveSsPath.

#include <QString>
#include <QStringList>

namespace fintrans {

// A root of the root list as a folder: "\" becomes "/" and a missing trailing separator is
// added, so that "/data/SS" and "/data/SS/" name the same folder. An empty root stays empty.
QString normaliseSsRoot(const QString &root);

// The path of `relative` (separated by "\" or "/") below `root`. Each name is looked up in its
// folder, first exactly, then ignoring letter case; a name that is not there is kept as
// given, so the result of a missing file names where it would be. A trailing separator of
// `relative` is kept ("Zuvovaz\KENSHOU\" gives ".../Zuvovaz/KENSHOU/"). An empty root gives
// the empty text: the tree has no root, and nothing is looked up in the working folder.
QString resolveSsPath(const QString &root, const QString &relative);

} // namespace fintrans

#pragma once

// Qt's own file dialog sizes its detail columns for short texts ("128.88 GB", "mp3Folder"), so a
// size such as "351.59 KiB" or a type name such as 「入札書類作成ファイル」 is shown cut. Once
// installed, every file dialog the program shows fits its size, type and date columns to what
// they list whenever a folder has been read, and gives the name column what it needs of the
// rest. Dialogs of the desktop's own kind are left to the desktop.

namespace widgets {

void installFileDialogColumnFit();

} // namespace widgets

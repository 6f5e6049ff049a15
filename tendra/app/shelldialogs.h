#pragma once

// The main window's file dialogs: their filters and the folders they start in. The data, style,
// picture and special-input sheet commands open their dialogs with these.

#include <QString>

// "入札書類作成ファイル(*.tns)" and all files.
QString DataFileFilter();
// Bitmap, icon, metafile and JPEG pictures, and all of them together.
QString PictureFileFilter();
// The background picture of a design page: bitmap, icon, metafile, GIF, JPEG, or any file.
QString BackPictureFileFilter();
// The data dialog and the special-input sheet dialog start in the data folder option.
QString DataDialogFolder();
// The style dialog starts in the folder of the default style file.
QString StyleDialogFolder();

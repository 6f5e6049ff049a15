#pragma once

// The rules of the data-file and style commands that need no window: the main window's
// caption, where the style of opened data is looked for, and the full-width form of the
// staff readings.

#include <QString>
#include <QStringList>

// Title + "　　データ：" + data file name + "　　書式：" + style file name (names without
// folder; the style part empty for the built-in style).
QString mainCaption(const QString &title, const QString &dataFilePath, const QString &styleFilePath);

// The file named `name` in `folder`: the exact name first, then a name that differs only in
// letter case (styles moved over from Windows keep their names in any case). Empty when none.
QString findFileInFolder(const QString &folder, const QString &name);

// The style file that belongs to data whose stored style path is `stored`: the stored path
// when it is a file, else a file of the same name in the folder of `defStyleFile`, in
// `stylePath`, or in the folder of one of the recent styles, in that order. The stored text
// itself when it is found nowhere (the callers test the result), empty when it is empty.
// Windows paths ("C:\書式\my.stn") are kept as they are and searched by their file name.
QString findStyleFile(const QString &stored, const QString &defStyleFile, const QString &stylePath,
                      const QStringList &recentStylePaths);


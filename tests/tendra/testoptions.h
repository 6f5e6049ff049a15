#pragma once

// Options a test of the program's windows starts from: data and styles in the test's own
// folder, no open or save dialog of its own asking, no default style and no start-up tips.

#include <MdlRegistory.h>
#include <apptitle.h>
#include <mdlRegControl.h>

#include <QString>

namespace testoptions {

// `folder` ends with a slash.
inline void pointOptionsAt(const QString &folder)
{
    gtOptions.DataPath = folder;
    gtOptions.OpenDlg = false;
    gtOptions.SaveDlg = true;
    gtOptions.OpenDlgStyle = false;
    gtOptions.SaveDlgStyle = false;
    gtOptions.SaveMessage = false;
    gtOptions.SubSystemUseDefStyle = false;
    gtOptions.DefStyleFile = folder + QStringLiteral("none.stn");
    gtOptions.StylePath = folder;
    WriteRegString(gstrTitle, QStringLiteral("Options"), QStringLiteral("TipsStyleFile"), QStringLiteral("1"));
}

} // namespace testoptions

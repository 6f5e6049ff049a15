/*
 * Keeps the pointer to the installed host, falls back to a default DesignerHost while there is
 * none, and supplies the base versions that create and show a window.
 */
#include "designerhost.h"
#include "frmDesign.h"

#include <apptitle.h>
#include <conversion.h>
#include <mdlRegControl.h>

namespace {
DesignerHost g_noHost;
DesignerHost *g_host = nullptr;
} // namespace

DesignerHost &designerHost()
{
    return g_host ? *g_host : g_noHost;
}

void setDesignerHost(DesignerHost *host)
{
    g_host = host;
}

frmDesign *DesignerHost::createDesignWindow()
{
    return new frmDesign;
}

void DesignerHost::showDesignWindow(frmDesign *window, bool)
{
    window->show();
    window->raise();
}

bool DesignerHost::besidePaneSetting() const
{
    // With "1" as the fallback value, a missing setting counts as on.
    return vb::Val(ReadRegString(gstrTitle, QStringLiteral("Others"), QStringLiteral("ShowMenuSideSheet"),
                                 QStringLiteral("1")))
           == 1;
}

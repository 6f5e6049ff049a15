/*
 * Holds the program-wide services, state and designer link; while no designer is set,
 * designerLink() returns g_noDesigner, so callers need no null check.
 */
#include "designerlink.h"
#include "shellservices.h"
#include "shellstate.h"

namespace {

DesignerLink g_noDesigner;
DesignerLink *g_designer = nullptr;

} // namespace

ShellServices &shellServices()
{
    static ShellServices services;
    return services;
}

ShellState &shellState()
{
    static ShellState state;
    return state;
}

DesignerLink &designerLink()
{
    return g_designer ? *g_designer : g_noDesigner;
}

void setDesignerLink(DesignerLink *link)
{
    g_designer = link;
}

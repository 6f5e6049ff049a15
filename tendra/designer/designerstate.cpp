/*
 * Hands out the one shared DesignerState, built on first use.
 */
#include "designerstate.h"

namespace designer {

DesignerState &designerState()
{
    static DesignerState state;
    return state;
}

} // namespace designer


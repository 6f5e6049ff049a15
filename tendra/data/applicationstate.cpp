/*
 * Keeps the current application state and applies the roster's display order to it. appState
 * follows g_current, which ScopedApplicationState points at its own member and later restores, so
 * nested scopes must end in reverse order.
 */
#include "applicationstate.h"

namespace {

ApplicationState &programState()
{
    static ApplicationState state;
    return state;
}

ApplicationState *g_current = nullptr;

} // namespace

ApplicationState &appState()
{
    return g_current ? *g_current : programState();
}

ScopedApplicationState::ScopedApplicationState()
    : m_previous(g_current)
{
    g_current = &m_state;
}

ScopedApplicationState::~ScopedApplicationState()
{
    g_current = m_previous;
}

void ResetStaffOrder(ApplicationState &state)
{
    state.gcolStaffOrder.clear();
    state.gcolStaffOrder.reserve(state.gtStaff.size());
    for (int i = 0; i < state.gtStaff.size(); ++i)
        state.gcolStaffOrder.append(i);
}

void ApplyStaffOrder(ApplicationState &state)
{
    bool identity = state.gcolStaffOrder.size() == state.gtStaff.size();
    for (qsizetype row = 0; identity && row < state.gcolStaffOrder.size(); ++row)
        identity = state.gcolStaffOrder.at(row) == row;
    if (identity)
        return;

    // Rows are read from a copy, since assigning in place would overwrite members still needed:
    // order {1, 0} on A, B would give B, B.
    const QList<StaffMember> previous = state.gtStaff;
    for (qsizetype row = 0; row < previous.size(); ++row) {
        // A row without a valid order item keeps what it held, as the roster did before.
        if (row >= state.gcolStaffOrder.size())
            continue;
        const int index = state.gcolStaffOrder.at(row);
        if (index < 0 || index >= previous.size())
            continue;
        state.gtStaff[row] = previous.at(index);
    }
    // The list itself now has the order; keeping the old indexes would permute it again at the
    // next call.
    ResetStaffOrder(state);
}

void ResetStaffOrder()
{
    ResetStaffOrder(appState());
}

void ApplyStaffOrder()
{
    ApplyStaffOrder(appState());
}

#include "printedstate.h"

#include <applicationstate.h>
#include <openingfills.h>

namespace {

int g_depth = 0;
const ApplicationState *g_view = nullptr;

} // namespace

const ApplicationState &printedState()
{
    return g_view ? *g_view : appState();
}

PrintReadingScope::PrintReadingScope()
    : m_outer(g_depth == 0)
{
    ++g_depth;
    if (!m_outer)
        return;
    const ApplicationState &records = appState();
    auto view = std::make_unique<ApplicationState>(records);
    if (!FillUnopenedDocuments(*view))
        return;
    // The copy is no edit of the clerk's: its flags are those of the records.
    view->gbDataChanged = records.gbDataChanged;
    m_view = std::move(view);
    g_view = m_view.get();
}

PrintReadingScope::~PrintReadingScope()
{
    --g_depth;
    if (m_outer)
        g_view = nullptr;
}

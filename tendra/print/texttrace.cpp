/*
 * Holds the current trace in one unowned pointer, which nested scopes replace and restore.
 */
#include "texttrace.h"

namespace print {

namespace {

TextTrace *g_trace = nullptr;

} // namespace

TextTrace *textTrace()
{
    return g_trace;
}

TextTraceScope::TextTraceScope(TextTrace &trace)
    : m_previous(g_trace)
{
    g_trace = &trace;
}

TextTraceScope::~TextTraceScope()
{
    // Scopes must end in reverse order of creation, or an ended scope's trace comes back.
    g_trace = m_previous;
}

} // namespace print

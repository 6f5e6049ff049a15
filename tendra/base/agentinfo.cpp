/*
 * Defines the single agent record that loading, saving and printing share.
 */
#include "agentinfo.h"

AgentInfo gtAgentInfo;

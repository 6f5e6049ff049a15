#pragma once

// Loading and saving the agent record (agentinfo.h): kept once per user under the product
// family's key, section "DocuMaker", not in the data file.

#include <agentinfo.h>

#include <QString>

// The family word that names the key in place of the program title.
inline const QString kAgentFamily = QStringLiteral("Korvan");
inline const QString kAgentSection = QStringLiteral("DocuMaker");

namespace basRegDocuMaker {

// Reads every value into gtAgentInfo; missing captions are "その他1" to "その他3".
void LoadAgentInfo();
// Writes every field of gtAgentInfo, the captions included.
void SaveAgentInfo();

} // namespace basRegDocuMaker

#pragma once

// The agent (proxy filer) who may file the application on the company's behalf. The record is
// kept once per user under the product family's key, section "DocuMaker", not in the data file.

#include <companyrecords.h>

#include <QString>

#include <array>

struct AgentInfo final
{
    ::PostalCode PostalCode;
    QString Address;
    QString OfficeName;
    QString Affiliation;
    QString AgentName;
    PhoneNumber Phone;
    PhoneNumber Fax;
    QString Mail;
    std::array<QString, 3> ExtraLineCaptions;  // captions of the extra lines
    std::array<QString, 3> ExtraLines;         // 0 URL, 1 other, 2 administrative scrivener's number

    bool operator==(const AgentInfo &) const = default;
};

extern AgentInfo gtAgentInfo;

// The family word that names the key in place of the program title.
inline const QString kAgentFamily = QStringLiteral("Korvan");
inline const QString kAgentSection = QStringLiteral("DocuMaker");

namespace basRegDocuMaker {

// Reads every value into gtAgentInfo; missing captions are "その他1" to "その他3".
void LoadAgentInfo();
// Writes every field of gtAgentInfo, the captions included.
void SaveAgentInfo();

} // namespace basRegDocuMaker

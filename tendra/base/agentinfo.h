#pragma once

// The agent (proxy filer) who may file the application on the company's behalf. The shell
// loads and saves it with the user's settings; printing reads it, which is why it lives here
// and not with the shell.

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

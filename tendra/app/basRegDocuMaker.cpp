/*
 * Copies the agent record between gtAgentInfo and the per-user settings. agentLayout hands each
 * value name, field and default text to a callable; loading assigns to the field, saving writes it
 * out. The value names are the storage format, so renaming one cuts off what users have already
 * saved.
 */
#include "basRegDocuMaker.h"

#include <MdlRegistory.h>
#include <mdlRegControl.h>

namespace {

// One list drives both directions, so that reading and writing cannot drift apart.
template<typename Io>
void agentLayout(Io &&io, AgentInfo &agent)
{
    io(QStringLiteral("YubinTNo"), agent.PostalCode.Upper, QString());
    io(QStringLiteral("YubinDNo"), agent.PostalCode.Lower, QString());
    io(QStringLiteral("Address"), agent.Address, QString());
    io(QStringLiteral("KaisyaName"), agent.OfficeName, QString());
    io(QStringLiteral("SyokuName"), agent.Affiliation, QString());
    io(QStringLiteral("Namae"), agent.AgentName, QString());
    io(QStringLiteral("TelFNo"), agent.Phone.Area, QString());
    io(QStringLiteral("TelMNo"), agent.Phone.Exchange, QString());
    io(QStringLiteral("TelLNo"), agent.Phone.Number, QString());
    io(QStringLiteral("FaxFNo"), agent.Fax.Area, QString());
    io(QStringLiteral("FaxMNo"), agent.Fax.Exchange, QString());
    io(QStringLiteral("FaxLNo"), agent.Fax.Number, QString());
    io(QStringLiteral("Mail"), agent.Mail, QString());
    // Value names count from 0 but default captions from 1: i = 0 uses Other0 and OtherName0 with
    // the caption "その他1".
    for (int i = 0; i < 3; ++i) {
        io(QStringLiteral("Other%1").arg(i), agent.ExtraLines[i], QString());
        io(QStringLiteral("OtherName%1").arg(i), agent.ExtraLineCaptions[i], QStringLiteral("その他%1").arg(i + 1));
    }
}

} // namespace

namespace basRegDocuMaker {

void LoadAgentInfo()
{
    agentLayout(
        [](const QString &name, QString &field, const QString &defaultText) {
            // The field is a reference into gtAgentInfo, so this replaces its former content, even
            // where only the default is found.
            field = ReadRegString(kAgentFamily, kAgentSection, name, defaultText);
        },
        gtAgentInfo);
}

void SaveAgentInfo()
{
    // The default text goes unused here; fields are written as they stand, empty ones included.
    agentLayout(
        [](const QString &name, QString &field, const QString &) {
            WriteRegString(kAgentFamily, kAgentSection, name, field);
        },
        gtAgentInfo);
}

} // namespace basRegDocuMaker

#pragma once

// Conversions of the application form, the qualified staff counts, the company information and
// the format-1 records between their generations, and the fixes the older readers apply.
//
// An up-conversion into a current record writes only the members that the older generation
// carries; the others keep what they held. A down-conversion clears its target first. A value
// that does not fit its target (a number out of range) leaves that target member as it was.

#include "oldrecords.h"

#include <QList>
#include <QString>

#include <array>

namespace vb {
class Date;
}
struct ApplicationState;

// Application form.
void ConvertApplication98To2000(const ApplicationForm98 &from, ApplicationForm2000 &to);
void ConvertApplication2000To2002(const ApplicationForm2000 &from, ApplicationForm2002 &to);
void ConvertApplication2002ToCurrent(const ApplicationForm2002 &from, ApplicationForm &to);
void ConvertApplicationCurrentTo2002(const ApplicationForm &from, ApplicationForm2002 &to);
void ConvertApplication2002To2000(const ApplicationForm2002 &from, ApplicationForm2000 &to);

// A telephone text in the form area "-" exchange "-" number: split at hyphens, or around a
// parenthesised exchange, or a run of digits cut 4, 2 and the rest; three empty parts for
// anything else.
QString NormalizePhoneText(const QString &text);

// Qualified staff counts.
void ConvertStaffCounts98To2002(const QualifiedStaffCounts98 &from, QualifiedStaffCounts2002 &to);
void ConvertStaffCounts2002ToCurrent(const QualifiedStaffCounts2002 &from, QualifiedStaffCounts &to);
void ConvertStaffCountsCurrentTo2002(const QualifiedStaffCounts &from, QualifiedStaffCounts2002 &to);
void ConvertStaffCounts2002To98(const QualifiedStaffCounts2002 &from, QualifiedStaffCounts98 &to);

// Company information.
void ConvertKihon2000To2002(const CompanyInfo2000 &from, CompanyInfo2002 &to);
void ConvertKihon2002To2000(const CompanyInfo2002 &from, CompanyInfo2000 &to);
void ConvertKihon2002To2004(const CompanyInfo2002 &from, CompanyInfo &to);
void ConvertKihon2004To2002(const CompanyInfo &from, CompanyInfo2002 &to);
// Period 0 from the company's current period; periods 1 and 2 emptied, 3-14 untouched.
void PeriodsFromKihon(const CompanyInfo &from, FiscalPeriods &to);

// Joint venture: the report of the formats before the current one, to and from the current.
void CopyJointVenture98(const JointVenture98 &from, JointVenture98 &to);
void ConvertJointVenture98(const JointVenture98 &from, JointVenture &to);
// The reverse of ConvertJointVenture98, for the older writers: what the older report can carry.
void ConvertJointVentureTo98(const JointVenture &from, JointVenture98 &to);

// Format-1 records.
void ConvertOffices98(const OfficeList98 &fromList, const QList<Office> &fromOffices, OfficeList &toList,
                      QList<Office> &toOffices);
void ConvertDesiredWorks98(const std::array<DesiredWork, 10> &from, std::array<DesiredWork, 10> &to);
void ConvertTradeResults98(const TradeResults98 &from, TradeResults &to);
// `today` gives the era and year of a change date that lacks them.
void ConvertChangeNotice98(const ChangeNotice98 &from, ChangeNotice &to, const vb::Date &today);
void ConvertStaff98To2000(const QList<StaffMember98> &from, QList<StaffMember2000> &to);

// Rewrites the ten change-row date texts into the short era form "gee/mm/dd" where they can
// be read as a date, and empties the broken ones the older versions left.
void NormalizeChangeRowDates(ChangeNotice &notice, const vb::Date &today);

// The default roster titles of the older versions become those of the current one.
void FixRosterNames(ApplicationState &state);

// Older versions kept an office's address on two lines; the current one keeps it in one.
void JoinOfficeAddresses(QList<Office> &offices);

// The DateTexts of format 1 as an EraDate: the era text, the leading numbers of year, month
// and day.
EraDate eraDateFromTexts(const DateTexts &texts);

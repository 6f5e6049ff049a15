/*
 * Copies staff roster entries between their stored generations member by member, upwards and
 * downwards. convertList sizes the target and walks the list, while the lambda handed to it
 * decides what is copied per entry: copyCommon for the members all generations share, copySennin
 * only where both sides have those arrays. A roster gets from the 2002 form to the current one, or
 * back, through a 2007 list, one call per step.
 */
#include "staffrecordconversion.h"

#include "staffrecords.h"

#include <checkedlist.h>

#include <algorithm>

namespace {

// One template serves both directions because the members bear the same names. A member added to
// every generation must be added here too, or it stays cleared in converted entries without any
// error.
template<typename From, typename To>
void copyCommon(const From &f, To &t)
{
    t.No = f.No;
    t.Names = f.Names;
    t.BirthDate = f.BirthDate;
    t.HireDate = f.HireDate;
    t.QualCodes = f.QualCodes;
    t.CertNo = f.CertNo;
    t.Sex = f.Sex;
    t.TradeCodes = f.TradeCodes;
    t.Title = f.Title;
    t.School = f.School;
    t.Subject = f.Subject;
    t.Licences = f.Licences;
    t.LicenceDates = f.LicenceDates;
    t.Career = f.Career;
    t.Experience = f.Experience;
    t.JobType = f.JobType;
    t.Note = f.Note;
    // The older generations have 8 marks, the current one 16.
    std::copy_n(f.Marks.begin(), std::min(f.Marks.size(), t.Marks.size()), t.Marks.begin());
    t.Employment = f.Employment;
    t.Office = f.Office;
    t.Address = f.Address;
    t.OtherCols = f.OtherCols;
}

template<typename From, typename To>
void copySennin(const From &f, To &t)
{
    t.SenninKinds = f.SenninKinds;
    t.SenninTrades = f.SenninTrades;
    t.SenninQuals = f.SenninQuals;
}

// Fills a separate list and moves it in at the end, so whatever the target held is replaced and
// not appended to.
template<typename From, typename To, typename Copy>
void convertList(const QList<From> &from, QList<To> &to, Copy copy)
{
    QList<To> converted = util::sizedList<To>(from.size());
    for (qsizetype i = 0; i < from.size(); ++i)
        copy(from.at(i), converted[i]);
    to = std::move(converted);
}

} // namespace

StaffMember2007 staffMember2007(const StaffMember2002 &from)
{
    StaffMember2007 to;
    copyCommon(from, to);
    return to;
}

StaffMember staffMember(const StaffMember2007 &from)
{
    StaffMember to;
    copyCommon(from, to);
    copySennin(from, to);
    return to;
}

void ConvertStaff2002To2007(const QList<StaffMember2002> &from, QList<StaffMember2007> &to)
{
    convertList(from, to, [](const StaffMember2002 &f, StaffMember2007 &t) { t = staffMember2007(f); });
}

void ConvertStaff2007ToCurrent(const QList<StaffMember2007> &from, QList<StaffMember> &to)
{
    convertList(from, to, [](const StaffMember2007 &f, StaffMember &t) { t = staffMember(f); });
}

void ConvertStaffToStaff2007(const QList<StaffMember> &from, QList<StaffMember2007> &to)
{
    convertList(from, to, [](const StaffMember &f, StaffMember2007 &t) {
        copyCommon(f, t);
        copySennin(f, t);
    });
}

void ConvertStaff2007To2002(const QList<StaffMember2007> &from, QList<StaffMember2002> &to)
{
    convertList(from, to, [](const StaffMember2007 &f, StaffMember2002 &t) { copyCommon(f, t); });
}

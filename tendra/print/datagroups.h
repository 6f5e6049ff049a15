#pragma once

// The getters of the data groups and check groups behind mdlGetData's dispatchers. Each takes
// a data number and gives the empty text (or false) for a number it does not know; any error
// inside one is caught by the dispatcher.

#include <QString>

struct StaffMember;
struct SubmissionTarget;

// Group 0, the application form; with a sheet of MainShNo 12 the page number picks the receiver.
QString GetApplicationText(int DtNo, int page, bool ZeroMode);
// Group 1, completed works by work category and bureau.
QString GetCompletedWorksText(int DtNo, int callerKind, bool ZeroMode);
// Group 2, the divided-works breakdown, one works page per printed page.
QString GetWorksPageText(int DtNo, bool ZeroMode, int page);
// Group 3, parent and subsidiary companies; the list columns take row StartRow.
QString GetParentSubsidiaryText(int DtNo, bool ZeroMode, int StartRow);
bool HasSubsidiaries();
bool HasOfficers();
// Group 4, qualified technical staff counts.
QString GetQualifiedStaffText(int DtNo, bool ZeroMode);
// Group 5, desired work.
QString GetDesiredWorkText(int DtNo);
// Group 6, the office list, paged.
QString GetOfficeText(int DtNo, int StartRow, int PageRows, int page);
// Groups 7 and 8, the two sheets of the joint-venture survey.
QString GetJointVentureText(int DtNo, int sheet, int callerKind, bool ZeroMode);
// Group 9, the change notice; group 10 its attached table.
QString GetChangeNoticeText(int DtNo, bool ZeroMode);
QString GetAttachedTableText(int DtNo, int StartRow);
// Groups 11-19, the staff roster lists 0-8.
QString GetStaffListText(int DtNo, int list, int StartRow, int PageRows, int page);
// Group 20, the tax certificate request; group 21 the company information.
QString GetTaxCertificateText(int DtNo);
QString GetCompanyText(int DtNo, bool dataBox, int StartRow, int page, int MainShNo);
QString GetLicensedTradeInitials();
// Group 22, the agent.
QString GetAgentText(int DtNo, bool dataBox);
// Group 23, a cell of the special-input sheet ("A1", "AB12", "C5P20": row 5 + 20 per page).
QString GetSpreadCellText(int page, const QString &reference);

// The member of the staff roster on list row StartRow + PageRows x (page - 1), counted in the
// roster's display order among the staff of the list (0 all, 1-8 one classification mark);
// nullptr when there is none.
const StaffMember *StaffOfListRow(int list, int StartRow, int PageRows, int page);

// The receivers of a per-receiver print: the submission targets marked for printing, without
// those naming the application's own submitting office, which the form prints anyway. The
// page count of such a print and the receiver printed on page n both come from here.
qint32 CountReceiverTargets();
const SubmissionTarget *GetReceiverTarget(int n);  // n from 1; nullptr beyond the last

// Check groups.
bool GetApplicationCheck(int DtNo);
bool GetCompletedWorksCheck(int DtNo);
bool GetParentSubsidiaryCheck(int DtNo);
bool GetOfficeCheck(int DtNo, int StartRow, int PageRows, int page);
bool GetStaffCheck(int DtNo, int list, int StartRow, int PageRows, int page);
bool GetLicenceCheck(int DtNo, int StartRow, int page, int MainShNo);
bool GetTransitionalCheck(int DtNo);

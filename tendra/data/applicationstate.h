#pragma once

// The program-wide application: every record of one bid-qualification application together
// with the data flags, under the names the rest of the program uses for them.
//
// There is one current state (appState()); windows, printing and the data-file code work on it.
// Tests install a state of their own with ScopedApplicationState.

#include "applicationrecords.h"
#include "formrecords.h"
#include "officerecords.h"

#include <companyrecords.h>
#include <extrarecords.h>

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

// Size of one opaque block of gbytWorksPageTails.
inline constexpr int kWorksPageTailSize = 120;

struct ApplicationState final
{
    FileHeader gtFileHeader;
    CompanyInfo gtCompanyInfo;
    FiscalPeriods gtFiscalPeriods;
    RegisteredAddress gtRegisteredAddress;
    LicensedTrades gtLicensedTrades;
    CompanyExtra gtCompanyExtra;

    std::array<QString, 11> gstrRosterOtherNames;  // 0-9 title StaffMember::OtherCols
    std::array<QString, 6> gstrRosterClassNames;   // 0-3 title StaffMember::Marks 4-7
    RosterCategoryNames gtRosterCategoryNames;     // transfer record while a file is read or written

    QList<StaffMember> gtStaff;
    QList<int> gcolStaffOrder;  // n-th entry: the index in gtStaff shown in row n + 1

    ApplicationForm gtApplicationForm;
    ApplicationExtra gtApplicationExtra;
    QualifiedStaffCounts gtQualifiedStaffCounts;
    std::array<DesiredWork, 10> gtDesiredWorks;
    QList<WorksBreakdownPage> gtWorksPages;
    QList<QByteArray> gbytWorksPageTails;  // one kWorksPageTailSize block per page
    QList<SubmissionTarget> gtSubmissionTargets;
    TransitionalMeasures gtTransitionalMeasures;
    std::array<qint32, 11> glngSurveyApplicable{};

    OfficeList gtOfficeList;
    QList<Office> gtOffices;
    ParentSubsidiaryReport gtParentSubsidiary;
    JointVenture gtJointVenture;
    TradeResults gtTradeResults;
    ChangeNotice gtChangeNotice;
    AttachedTable gtAttachedTable;
    DocumentInfo gtDocumentInfo;

    bool gbDataChanged = false;
    QString gstrDataFilePath;
    bool gbDataFromOldFormat = false;
    bool gbFieldEntered = false;

    // The counts of the lists are their sizes, so that a count can never disagree with its
    // list; re-dimension the list to change one.
    qint32 glngStaffCount() const { return qint32(gtStaff.size()); }
    qint32 glngWorksPageCount() const { return qint32(gtWorksPages.size()); }
    qint32 glngSubmissionTargetCount() const { return qint32(gtSubmissionTargets.size()); }

    bool operator==(const ApplicationState &) const = default;
};

// The current application of the program.
ApplicationState &appState();

// Installs a fresh state as the current one for its lifetime (tests), then puts the previous
// one back.
class ScopedApplicationState final
{
public:
    ScopedApplicationState();
    ~ScopedApplicationState();
    ScopedApplicationState(const ScopedApplicationState &) = delete;
    ScopedApplicationState &operator=(const ScopedApplicationState &) = delete;

    ApplicationState &state() { return m_state; }

private:
    ApplicationState m_state;
    ApplicationState *m_previous = nullptr;
};

// The display order of the roster.
void ResetStaffOrder(ApplicationState &state);
void ApplyStaffOrder(ApplicationState &state);
void ResetStaffOrder();
void ApplyStaffOrder();

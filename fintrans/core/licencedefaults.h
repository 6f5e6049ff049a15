#pragma once

// The starting state of the licence data set before every read: empty records, the default
// tax marks of the P&L breakdowns and the cost report, the default item names of the
// breakdown tables, the tax setting of the licence product's registry and the templates of
// the separate items, the changes in net assets and the notes table. Each operation comes on
// a given set and on the library-wide one; none reports anything.

namespace fintrans {

struct LicenceDataSet;

void ResetLicenceBreakdowns(LicenceDataSet &d);
void ResetLicenceDetailRecords(LicenceDataSet &d);
void ResetLicenceMarkDefaults(LicenceDataSet &d);
void SetLicenceDefaultNames(LicenceDataSet &d);
void SetLicenceTaxSetting(LicenceDataSet &d);
void ResetLicenceSeparateItems(LicenceDataSet &d);
void ResetLicenceOptions(LicenceDataSet &d);
void ResetLicenceTrades(LicenceDataSet &d);
void ResetLicenceEquityTables(LicenceDataSet &d);
// Empties the cost-report lines and gives the cost report its default marks with no names.
void SetLicenceCostReportMarks(LicenceDataSet &d);

void ResetLicenceBreakdowns();
void ResetLicenceDetailRecords();
void ResetLicenceMarkDefaults();
void SetLicenceDefaultNames();
void SetLicenceTaxSetting();
void ResetLicenceSeparateItems();
void ResetLicenceOptions();
void ResetLicenceTrades();
void ResetLicenceEquityTables();
void SetLicenceCostReportMarks();

// The nine resets in the order a read runs them.
void ResetLicenceDataSet(LicenceDataSet &d);
void ResetLicenceDataSet();

} // namespace fintrans

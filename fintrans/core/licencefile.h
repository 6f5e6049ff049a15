#pragma once

// Reading the licence data file ("tkd") of the licence product into the licence data set:
// its version, the reader of each version and what the readers complete for older versions.
//
// A read never creates a file and changes the licence data set only when the whole file was
// read: a short or damaged file gets the error box and leaves the set as the resets left it.

#include <QString>

namespace fintrans {

struct LicenceDataSet;

// The version code of a licence data file: 1-4 for versions 1.x, 2.0, 5.0 and 6.0 (through the
// outside converter), 5 for 7.0, 6-10 for 8.0-8.4, 11-13 for 8.5-8.7, 14-16 for 9.0-9.2, and 0
// for anything else. With `quiet` 0 the reason is shown (none for majors 3 and 4).
qint16 GetLicenceFileVersion(const QString &path, qint16 quiet);

// Checks the file, resets the licence data set and reads the file with the reader of its
// version. False when it could not be read.
bool ReadLicenceFile(const QString &path);

bool ReadLicenceFile70(const QString &path);
bool ReadLicenceFile80(const QString &path, qint16 minor);
bool ReadLicenceFile85(const QString &path);
bool ReadLicenceFile90(const QString &path, qint16 minor);

// Completions of older versions (on the library-wide set).
void WidenLicenceFixedAssets();
void SizeLicenceFreeItemTables();
void SetLicencePeriodFromCompany();
void FillLicenceSeparateItems();

// The decimal text of a value above 0, the empty text otherwise.
QString PositiveNumberText(qint32 value);

// The outside converter of versions 1-4.
inline constexpr char kVermovb4ProgId[] = "vermovb4.FileControl";

} // namespace fintrans

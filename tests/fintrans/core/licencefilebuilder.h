#pragma once

// Licence data files for the reader tests, written by hand from the file's record table and
// never through the library's reader. A minimal file has every list count 0; a rich one has
// every count and dimension 1 and sentinels in the fields that the transfer takes over.

#include <QByteArray>
#include <QString>

namespace licencefixture {

struct Options
{
    int major = 9;
    int minor = 2;
    bool rich = false;
    int companyKind = 1;     // Kinds(2) of the application: 2 individual
    bool amounts = true;     // rich files: statements with amounts above 0
    QString magic = QStringLiteral("Korvan");
};

QByteArray build(const Options &options);

// The sentinels of a rich file.
QString tradeName();        // application and company trade name
QString companyPeriod();    // company information's period number
QString staffReading();     // half-width reading of the one staff member
QString list5First();       // "A"
QString list5Second();      // "B"

} // namespace licencefixture

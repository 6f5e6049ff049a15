#pragma once

// The Clicks import: one company of the host's Clicks company database into the review data
// set. It reads the company database the host hands in (the review application, the other
// review items, completed works and technical staff), and for the statements either the
// statements database the host set with FileControl::SetZaimuDB_N (years of the net-assets
// layout, mdlConvertClicksToZaimu.h) or one report file per older year (clicksreportfile.h).
//
// It starts at FileControl::ConverClicksToKorvan (three report files) or ConverClicksToKorvanEx
// (five), which read the customer file, store the database in `converterSettings()` and call
// ConvertClicksToKs below through the converter hook that installClicksImportHooks sets; the
// customer periods come from `customerData()`. Every step runs to its end; a column that cannot
// be read leaves its target as it was.

#include <database.h>

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace fintrans {

// The driver: False when the company has no `T_会社情報` row (or it cannot be read).
bool ConvertClicksToKs(qint32 ClicksCorpCode, const QString &file1, const QString &file2, const QString &file3,
                       const QString &file4, const QString &file5);

// Installs the driver into the converter hooks of the core.
void installClicksImportHooks();

// The review steps, in the driver's order.
bool ReadBunsekiShinsei(qint32 corpCode, const database::Recordset &company, const database::Recordset &application);
bool ReadKeisinShinsei(qint32 corpCode, const database::Recordset &company, const database::Recordset &application);
bool ReadSonotaShinsaKomoku(qint32 corpCode);
bool ReadKankodaka(qint32 corpCode);
bool ReadKeisinShinseiHeader(const database::Recordset &application, const database::Recordset &company);
bool ReadEbitda(const database::Recordset &application, const database::Recordset &company);
bool ReadGijutsuShokuin(qint32 corpCode);

// The name with the legal-form mark of `corpType` before it (position 1) or after it.
QString AddCorpTypeMark(const QString &name, qint32 corpType, qint32 position);
// "agency name#title#representative" of a registered analysis agency.
QString GetBunsekiKikanText(qint32 agencyId);
// The half-width katakana of a reading as full-width katakana, voiced marks joined.
QString ToFullWidthReading(const QString &reading);

// The other-works amounts of business years 0-4 that ReadKankodaka collects for
// CalcKankodakaYears (empty text: none), and the real period dates it knows.
struct ClicksCompletedWorksState final
{
    std::array<QString, 5> gstrOtherKankodaka;
    std::array<QString, 5> gstrOtherMotoukeKankodaka;
    // The real first and last days of business years 0-4 from the customer periods; the era
    // years stored in the completed-works table do not say in which era they count.
    std::array<std::optional<QDate>, 5> periodFrom;
    std::array<std::optional<QDate>, 5> periodTo;
};
ClicksCompletedWorksState &clicksCompletedWorks();

// Twelve-month completed-work amounts of the three review years from the per-period amounts.
void CalcKankodakaYears();

// The last day of a month of the Heisei era; 1 when that is no date.
qint32 DaysInMonth(qint32 eraYear, qint32 month);

} // namespace fintrans

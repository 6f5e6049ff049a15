#pragma once

// The customer-management (Mirel) import: one office of the host's Mirel data into the review
// data set. It reads the Mirel database the host hands in, or its four databases (review,
// company, statements, licences): the analysis and review applications, completed works, other
// review items, technical staff and the statements of periods 0-4 (mirelstatements.h, and
// mirelold.h for the older layout).
//
// It starts at FileControl::ConverMirelToKorvan (one database) or ConverMirelToKorvanEx (four),
// which read the customer file, store the databases in `converterSettings()` and call
// ConvertMirelToKs below through the converter hook that installMirelImportHooks sets; the
// customer periods come from `customerData()`.

#include <QString>

#include <functional>

namespace fintrans {

// The entry: rule generation per period, the six review steps in order (the first False ends
// the conversion with False), the layout types back into the customer periods, then the
// statements of periods 4 down to 0.
bool ConvertMirelToKs(qint32 nCorpCode, qint32 nZaihyoOption, qint32 nCorpType);

// Installs the entry into the converter hooks of the core.
void installMirelImportHooks();

// The review steps, in the entry's order.
bool ConvertBunsekiApplication(qint32 officeCode, qint32 corpType);
bool ConvertKeisinApplication(qint32 officeCode);
bool ConvertCompletedWorks(qint32 officeCode);
bool ConvertOtherReviewItems(qint32 officeCode);
bool ConvertTechStaff(qint32 officeCode);
bool DetectLayoutTypes(qint32 officeCode);

// The steps the entry runs. Each slot holds the step above by default; an empty slot is
// skipped.
struct MirelSteps final
{
    std::function<bool(qint32 officeCode, qint32 corpType)> bunsekiApplication;
    std::function<bool(qint32 officeCode)> keisinApplication;
    std::function<bool(qint32 officeCode)> completedWorks;
    std::function<bool(qint32 officeCode)> otherReviewItems;
    std::function<bool(qint32 officeCode)> techStaff;
    std::function<bool(qint32 officeCode)> layoutTypes;
    // The year converters of the net-assets and the old layout (corpCode, zaihyoOption,
    // corpType, period). Empty: the period keeps its statement reset.
    std::function<bool(qint32, qint32, qint32, int)> netAssetsYear;
    std::function<bool(qint32, qint32, qint32, int)> oldLayoutYear;
};
MirelSteps &mirelSteps();
// Puts every step of this build back into its slot.
void resetMirelSteps();

// The statement rule generation (2 or 3) of periods 0-4 from the settings store.
void SetMirelCalcWays();

} // namespace fintrans

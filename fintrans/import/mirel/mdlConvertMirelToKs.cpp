/*
 * Runs the Mirel conversion as a chain of replaceable steps over the shared review data set. The
 * rule generations are read first, then the six review steps run, and the layout type found for
 * each period decides which year converter handles its statements. The step table is one mutable
 * object for the whole process, so a changed slot affects later conversions until the table is
 * reset. The core reaches the entry through the installed converter hook.
 */
#include "mdlConvertMirelToKs.h"

#include "mirelold.h"
#include "mirelstatements.h"

#include <customerfile.h>
#include <libraryhooks.h>
#include <mdlRegControl.h>
#include <reviewdata.h>
#include <reviewreset.h>

#include <conversion.h>
#include <vberror.h>

namespace fintrans {

namespace {

MirelSteps builtSteps()
{
    MirelSteps s;
    s.bunsekiApplication = &ConvertBunsekiApplication;
    s.keisinApplication = &ConvertKeisinApplication;
    s.completedWorks = &ConvertCompletedWorks;
    s.otherReviewItems = &ConvertOtherReviewItems;
    s.techStaff = &ConvertTechStaff;
    s.layoutTypes = &DetectLayoutTypes;
    s.netAssetsYear = [](qint32 corpCode, qint32 zaihyoOption, qint32 corpType, int year) {
        return ConvertMirelYear_N(corpCode, zaihyoOption, corpType, year);
    };
    s.oldLayoutYear = [](qint32 corpCode, qint32 zaihyoOption, qint32 corpType, int year) {
        return ConvertMirelYearOld(corpCode, zaihyoOption, corpType, year);
    };
    return s;
}

} // namespace

MirelSteps &mirelSteps()
{
    static MirelSteps steps = builtSteps();
    return steps;
}

void resetMirelSteps()
{
    mirelSteps() = builtSteps();
}

void SetMirelCalcWays()
{
    ReviewDataSet &data = reviewData();
    for (int i = 0; i < 5; ++i) {
        const QString text = ReadRegString(QString::fromUtf8("ロメリア"), QStringLiteral("Options"),
                                           QStringLiteral("CalcWayMirel%1").arg(i))
                                 .trimmed();
        qint32 value = 0;
        // Text that is empty, not numeric or too large for CLng counts as 0 and so gives
        // generation 2. Any nonzero number gives 3: "1" and "-1" both do, while "0.4" rounds to 0
        // and gives 2.
        if (!text.isEmpty() && vb::IsNumeric(text)) {
            try {
                value = vb::CLng(vb::Variant(text));
            } catch (const vb::Error &) {
                value = 0;
            }
        }
        data.glngZaimuCalcWay[size_t(i)] = value != 0 ? 3 : 2;
    }
}

namespace {

// A step that raises counts as one that answered False.
template<typename Step, typename... Args>
bool run(const Step &step, Args... args)
{
    // An empty slot counts as success, so the chain goes on.
    if (!step)
        return true;
    try {
        return step(args...);
    } catch (const vb::Error &) {
        return false;
    }
}

} // namespace

bool ConvertMirelToKs(qint32 nCorpCode, qint32 nZaihyoOption, qint32 nCorpType)
{
    // This must come before the steps: ConvertBunsekiApplication chooses its columns and zero
    // flags by these values.
    SetMirelCalcWays();
    const MirelSteps &steps = mirelSteps();
    if (!run(steps.bunsekiApplication, nCorpCode, nCorpType) || !run(steps.keisinApplication, nCorpCode)
        || !run(steps.completedWorks, nCorpCode) || !run(steps.otherReviewItems, nCorpCode)
        || !run(steps.techStaff, nCorpCode) || !run(steps.layoutTypes, nCorpCode))
        return false;

    ReviewDataSet &data = reviewData();
    CustomerPeriods &periods = customerData().gtCustomerPeriods;
    // The copy has to follow the layout step, which has just answered True, and precede the
    // statement loop, so the customer periods hold the types even when a year converter fails
    // later.
    for (int i = 0; i < 5; ++i)
        periods.LayoutType[size_t(i)] = data.glngZaimuLayoutType[size_t(i)];

    for (int n = 4; n >= 0; --n) {
        if (data.glngZaimuLayoutType[size_t(n)] != 0) {
            try {
                InitHojinZaimu_N(n);
            } catch (const vb::Error &) {
            }
            // A False ends the loop at once and nothing is rolled back: if period 3 fails, period
            // 4 stays converted and periods 2 to 0 are not reached. A failed reset just before
            // does not stop the conversion.
            if (!run(steps.netAssetsYear, nCorpCode, nZaihyoOption, nCorpType, n))
                return false;
        } else if (!run(steps.oldLayoutYear, nCorpCode, nZaihyoOption, nCorpType, n)) {
            return false;
        }
    }
    return true;
}

void installMirelImportHooks()
{
    converterHooks().ConvertMirelToKs = [](qint32 corpCode, qint32 zaihyoOption, qint32 corpType) {
        return ConvertMirelToKs(corpCode, zaihyoOption, corpType);
    };
}

} // namespace fintrans

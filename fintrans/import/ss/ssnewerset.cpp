// The newer statement ledger set of a corporation's previous years: the probe that tells whether
// year 1 or 2 is kept in KEN15, and the set that reads it from KEN15 and KEN19.

#include "mdlConvertSSCommon.h"
#include "mdlConvertSSToZaimu.h"
#include "ssnewerledgers.h"
#include "sspath.h"
#include "ssstatementfields.h"
#include "ssstatementledgers.h"

#include <MdlErrTrap.h>
#include <mdlFileExist.h>
#include <reviewdata.h>

#include <vberror.h>

namespace fintrans::mdlConvertSSToZaimu {

namespace {

using namespace mdlConvertSSCommon;

const QList<qint32> kNewerRowLengths = {454, 252};
constexpr int kLastCurrentAssetItem = 12;
constexpr int kLastProbedLine = 10;

// The set's keyword suffix ("2" or "3"); empty for a set number the newer set does not keep.
QString setSuffix(int setNo)
{
    return setNo == 1 || setNo == 2 ? QString::number(setNo + 1) : QString();
}

} // namespace

void readEquityAndNotesTables(int setNo, const QString &keywordSuffix, const QList<qint32> &expectedRowLengths,
                              const QString &rootList, const QString &corpCode)
{
    const struct
    {
        const char16_t *keyword;
        void (*reader)(int, const SsLedgerFile &);
    } tables[] = {{u"株主資本計算", ReadEquityChanges}, {u"注記表", ReadNotesTable}, {u"注記表B", ReadNotesTableB}};
    for (const auto &t : tables) {
        ssledger::runGuarded([&] {
            // The table lives in this scope only: its file is closed before the next one opens.
            const LedgerTable table = OpenLedgerTable(rootList, QStringLiteral("KEN19"),
                                                      QString::fromUtf16(t.keyword) + keywordSuffix, corpCode,
                                                      expectedRowLengths);
            if (table.file.isOpen())
                t.reader(setNo, table.file);
        });
    }
}

bool ProbeStatementSet_N(int setNo, const QString & /*companyKind*/, qint16 /*taxCode*/, const QString &rootList,
                         const QString &corpCode)
{
    const QString suffix = setSuffix(setNo);
    if (suffix.isEmpty())
        return false;
    // The opening sequence without its log lines: only a missing table index is logged.
    QString folder = QStringLiteral("Zuvovaz\\KEN15\\");
    QString catalogue = folder + QStringLiteral("ACEWINLS.IDX");
    const QString root = FindRootPath(rootList, catalogue, folder);
    if (root.isEmpty())
        return false;
    const QString keyword = QStringLiteral("決財務台帳") + suffix;
    const qint32 tableNo = GetTableNo(resolveSsPath(root, catalogue), keyword, corpCode);
    if (tableNo < 1)
        return false;
    const qint32 layoutNo =
        GetTableLayoutNo(resolveSsPath(root, folder + TableFileName(tableNo, QStringLiteral(".IDX"))), keyword);
    const QString data = resolveSsPath(root, folder + TableFileName(tableNo, QStringLiteral(".DAT")));
    if (!PathExists(data))
        return false;
    const SsLedgerFile file = SsLedgerFile::open(data);
    if (!file.isOpen()) {
        // Listed but unreadable: logged once, then treated as absent.
        LogFileNotFound(data);
        ReportError(libraryError(75));
        return false;
    }
    // What the probe finds decides whether the year is read at all: a cut here is said too.
    NoteIfCut(data, keyword, file.size(), layoutNo);
    readHojinBSCurrentAssetsNewer(file);
    const review::HojinBSBreakdown &breakdown = reviewData().gtHojinBSBreakdown;
    for (int item = 0; item <= kLastCurrentAssetItem; ++item) {
        for (int line = 0; line <= kLastProbedLine; ++line) {
            if (ParseDouble(breakdown.Amount(item, line)) != 0)
                return true;
        }
    }
    return false;
}

void ReadStatementSet_N(SsConversionContext &context, int setNo, const QString &companyKind, qint16 taxCode,
                        const QString &rootList, const QString &corpCode)
{
    const QString suffix = setSuffix(setNo);
    if (suffix.isEmpty())
        return;
    const LedgerTable table = OpenLedgerTable(rootList, QStringLiteral("KEN15"), QStringLiteral("決財務台帳") + suffix,
                                              corpCode, kNewerRowLengths);
    if (!table.file.isOpen() || companyKind != kHoujin)
        return;
    using ssledger::runGuarded;
    const SsLedgerFile &file = table.file;
    runGuarded([&] { ReadPeriodHeader_N(file, setNo); });
    runGuarded([&] { ReadKengyoCost_N(file); });
    runGuarded([&] { ReadSgaToCost_N(context, file); });
    runGuarded([&] { ReadCostReport_N(context, setNo, file); });
    runGuarded([&] { ReadHojinBS_N(file); });
    runGuarded([&] { ReadHojinPL_N(context, file); });
    runGuarded([&] { SettleCostReport_N(context, setNo, taxCode); });
    readEquityAndNotesTables(setNo, suffix, kNewerRowLengths, rootList, corpCode);
}

} // namespace fintrans::mdlConvertSSToZaimu

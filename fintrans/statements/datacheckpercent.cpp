// The 1% rule warnings (CDataCheck::CheckZaimuOverPercentageHojin and ...Kojin): entries of a
// balance-sheet その他 line above 1/100 of total assets, read from the yen details.

#include "CDataCheck.h"

#include "datacheck_p.h"

#include <variant.h>

namespace fintrans {

namespace {

// Warns about each entry of the yen breakdowns that exceeds one hundredth of total assets and will
// therefore appear as an account of its own. The two public methods supply the total, the
// breakdown and a table of sections; one shared template computes the limit and goes through the
// entries. A section names a breakdown line, an inclusive range of entries, the log category and
// the start of the message. The data has no period index, so the selected period plays no part.
struct Section
{
    int line;
    int firstEntry;
    int lastEntry;
    int category;
    // UTF-8 text ending in a dash, because the entry's own name is appended to it.
    const char *text;
};

// A template because corporations and individuals have different breakdown types; all it asks of
// them is Amount(line, entry) and Name(line, entry).
template<typename Breakdown>
void warnAboveThreshold(CDataCheck &c, const QString &totalAssets, const Breakdown &breakdown,
                        std::initializer_list<Section> sections, qint32 kubun, qint32 viewForm)
{
    // The total arrives as text. If it is no number there is no limit to compare with, and nothing
    // is logged.
    const std::optional<vb::Decimal> total = check::amount(vb::Variant(totalAssets));
    if (!total)
        return;
    // Whole yen, truncated: total assets of 1,050 yen give 10.
    const vb::Decimal threshold = (*total * vb::Decimal::fromScaled(1, 2)).truncate();
    for (const Section &section : sections) {
        for (int entry = section.firstEntry; entry <= section.lastEntry; ++entry) {
            const std::optional<vb::Decimal> value = check::amount(vb::Variant(breakdown.Amount(section.line, entry)));
            // The limit itself is still allowed: with total assets of 1,050 yen an entry of 10
            // passes and one of 11 is reported. Entries that are no number are skipped.
            if (!value || !(*value > threshold))
                continue;
            c.AddErrLog(QString::fromUtf8(section.text) + breakdown.Name(section.line, entry)
                            + QStringLiteral(" は資産総額の100分の1を超えているため財務諸表に科目計上されます。(標準書式以外の財務諸表では科目計上されません。）"),
                        0, kubun, viewForm, section.category);
        }
    }
}

} // namespace

void CDataCheck::CheckZaimuOverPercentageHojin()
{
    const ReviewDataSet &data = reviewData();
    // Both the total and the entries are in yen, not in the thousands of the statements, so the
    // two must be taken from the same yen details.
    warnAboveThreshold(*this, data.gtHojinBSLines.Amount[55], data.gtHojinBSBreakdown,
                       {
                           {11, 1, 10, 53, "[法人－貸借対照表] その他流動資産 - "},
                           {16, 0, 7, 54, "[法人－貸借対照表] その他無形固定資産 - "},
                           {23, 0, 7, 55, "[法人－貸借対照表] その他投資等 - "},
                           {43, 1, 7, 57, "[法人－貸借対照表] その他流動負債 - "},
                           {49, 0, 3, 58, "[法人－貸借対照表] その他固定負債 - "},
                       },
                       1, kFormHojinBS);
}

void CDataCheck::CheckZaimuOverPercentageKojin()
{
    const ReviewDataSet &data = reviewData();
    warnAboveThreshold(*this, data.gtKojinBSLines.Amount[18], data.gtKojinBSBreakdown,
                       {
                           {7, 1, 9, 65, "[個人－貸借対照表] その他流動資産 - "},
                           {15, 0, 4, 66, "[個人－貸借対照表] その他固定資産 - "},
                           {24, 1, 9, 69, "[個人－貸借対照表] その他流動負債 - "},
                           {26, 0, 4, 70, "[個人－貸借対照表] その他固定負債 - "},
                       },
                       2, kFormKojinBS);
}

} // namespace fintrans

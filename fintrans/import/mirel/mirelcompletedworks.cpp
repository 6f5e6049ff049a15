// The completed-works amounts of review years 0-2 from the customer-management (Mirel)
// review database: the base period's amount and the year before it, assembled from up to
// five earlier periods each converted by its month ratio.

#include "mdlConvertMirelToKs.h"

#include "mirelaccess.h"

#include <reviewdata.h>

#include <conversion.h>
#include <format.h>

namespace fintrans {

using clicks::assign;
using clicks::present;
using database::Recordset;

namespace {

QString col(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The position in this list is also the text column, 0 to 4, so the order must not change. The
// nearest period comes first.
const char *const kStems[] = {"前期", "前々期", "前々々期", "前々々々期", "前々々々々期"};

// One row of an amount table and its text table.
struct RowTarget final
{
    // Holds references, so both tables must outlive it. The amount table has one row more than the
    // text table: row 32, the total, has no texts.
    Grid<vb::Variant, 33, 3> &amounts;
    Grid<QString, 32, 5> &texts;
    int row;
};

// Converts the five past periods of the columns `prefix` + stem + "完成高"/"月"/"月分母" and the
// base amount `prefix` + "基準完成高" into one row.
void convertRow(const Recordset &rs, const QString &prefix, const RowTarget &target)
{
    vb::Decimal sum;
    for (int k = 0; k < 5; ++k) {
        const QString stem = prefix + col(kStems[k]);
        const std::optional<vb::Variant> amount = present(rs, stem + col("完成高"));
        // A period without an amount adds nothing and leaves its text cell as it was.
        if (!amount)
            continue;
        const std::optional<vb::Variant> months = present(rs, stem + col("月"));
        const std::optional<vb::Variant> denominator = present(rs, stem + col("月分母"));
        vb::Decimal converted;
        try {
            // Multiplying before dividing keeps the ratio from being rounded first: 900 x 4/12
            // gives exactly 300. A missing month count, or a missing or zero denominator, leaves
            // the converted amount at 0.
            if (months && denominator && vb::CDec(*denominator) != vb::Decimal())
                converted = vb::CDec(*amount) * vb::CDec(*months) / vb::CDec(*denominator);
        } catch (const vb::Error &) {
            converted = vb::Decimal();
        }
        // The text shows the whole calculation, for example "12,000,000 x 6/12 = 6,000,000".
        assign(target.texts(target.row, k), [&]() -> QString {
            const QString a = vb::Format(vb::Variant(vb::CDec(*amount)), "#,##0");
            const QString m = months ? vb::CStr(*months) : QString();
            const QString d = denominator ? vb::CStr(*denominator) : QString();
            const QString c = vb::Format(vb::Variant(converted), "#,##0");
            return a + QStringLiteral(" x ") + m + u'/' + d + QStringLiteral(" = ") + c;
        });
        sum += converted;
    }
    if (const auto base = present(rs, prefix + col("基準完成高")))
        assign(target.amounts(target.row, 0), [&] { return vb::Variant(vb::CDec(*base)); });
    // Column 1 is overwritten even when no period was present, and then holds 0. Column 0 keeps
    // its value when the base amount is absent.
    target.amounts(target.row, 1) = vb::Variant(sum);
    target.amounts(target.row, 2) = vb::Variant(vb::Decimal());
}

// Row 32 += rows 0-27 and row 31, per column; the breakdown rows 28-30 are parts of trades.
void addTotals(Grid<vb::Variant, 33, 3> &amounts)
{
    for (int c = 0; c < 3; ++c) {
        vb::Decimal total;
        try {
            // The present amount of row 32 is part of the sum, so a second call on the same table
            // would count the rows twice. An amount that does not convert counts as 0.
            total = amounts(32, c).isEmpty() ? vb::Decimal() : vb::CDec(amounts(32, c));
        } catch (const vb::Error &) {
        }
        for (int r = 0; r < 32; ++r) {
            if (r >= 28 && r <= 30)
                continue;
            try {
                if (!amounts(r, c).isEmpty())
                    total += vb::CDec(amounts(r, c));
            } catch (const vb::Error &) {
            }
        }
        amounts(32, c) = vb::Variant(total);
    }
}

// Codes are tens: 10 gives row 0 and 280 gives row 27. Codes 11, 51 and 111 need their own cases,
// since the division would put them on rows 0, 4 and 10. Code 0 gives -1, which the caller skips.
int tradeRow(qint32 code)
{
    switch (code) {
    case 11: return 28;
    case 51: return 29;
    case 111: return 30;
    default: return code == 0 ? -1 : code / 10 - 1;
    }
}

} // namespace

bool ConvertCompletedWorks(qint32 officeCode)
{
    std::optional<Recordset> heads = mirel::openByForm(col("経審完成高"), officeCode);
    if (!heads)
        return false;
    // An office without any record counts as success and changes nothing; false is kept for a
    // query that could not be opened.
    if (clicks::isEmpty(heads))
        return true;
    ReviewDataSet &d = reviewData();
    for (int y = 0; y < kReviewYears; ++y) {
        const std::optional<vb::Date> end = mirel::periodEnd(y);
        // The columns read below belong to the row found here. A year without a period end or a
        // matching row is left as it is.
        if (!end || !mirel::findPeriodRow(*heads, col("基準決算年end"), col("基準決算月end"), *end))
            continue;
        // Way 3 also fills a second pair of tables from the columns prefixed "元", in step with the
        // main pair.
        const bool prime = d.glngZaimuCalcWay[size_t(y)] == 3;
        KeisinApplication &application = d.gtKeisinApplication[size_t(y)];
        OtherReviewItems &items = d.gtOtherReviewItems[size_t(y)];
        const Recordset &head = *heads;

        application.Field7 = 1;
        if (const auto kind = present(head, col("年平均")))
            assign(application.Field7, [&] { return vb::CByte(vb::Variant(vb::CLng(*kind))); });
        application.Field8 = 0;
        if (const auto special = present(head, col("評価の特例"))) {
            try {
                // Stores VB's True (-1) for 1 and False (0) for other numbers; a value that does
                // not convert counts as True.
                application.Field8 = vb::CDbl(*special) == 1 ? -1 : 0;
            } catch (const vb::Error &) {
                application.Field8 = -1;
            }
        }

        static const char *const ranges[] = {"決算期間", "基準決算", "前期期間", "前々期期間", "前々々期期間",
                                             "前々々々期期間", "前々々々々期期間"};
        // The range's position is the first index of Dates, the side the second. Column names are
        // built from the parts, such as "決算期間年st" or "決算期間月end". A missing column value leaves
        // that part of the date unchanged.
        for (int i = 0; i < 7; ++i) {
            const QString stem = col(ranges[i]);
            for (int side = 0; side < 2; ++side) {
                const QString suffix = side == 0 ? QStringLiteral("st") : QStringLiteral("end");
                EraYMD &date = application.Dates(i, side);
                if (const auto v = present(head, stem + col("年") + suffix))
                    assign(date.Year, [&] { return vb::CInt(*v); });
                if (const auto v = present(head, stem + col("月") + suffix))
                    assign(date.Month, [&] { return vb::CByte(*v); });
            }
        }

        // Row 31 comes from the head record, through columns such as "他前期完成高". The detail rows
        // below use the same names without "他".
        convertRow(head, col("他"), {application.CompletedWorks, application.TradeTexts, 31});
        if (prime)
            convertRow(head, col("元他"), {items.Field12, items.Field13, 31});

        // The form number ties the detail rows to the head row of this year.
        const qint32 form = clicks::longOrZero(head, col("書式NO"));
        std::optional<Recordset> rows = mirel::open(
            mirel::keisinDatabase(),
            col("SELECT * FROM [経審完成高詳細] WHERE [事業所CD] = ? AND [書式NO]=? ORDER BY [工事種類no]"),
            {officeCode, form});
        if (!clicks::isEmpty(rows)) {
            for (rows->MoveFirst(); !rows->isEOF(); rows->MoveNext()) {
                const int r = tradeRow(clicks::longOrZero(*rows, col("工事種類no")));
                // Keeps detail rows off row 32, which holds the total, and inside the 32 rows of
                // the text table.
                if (r < 0 || r > 31)
                    continue;
                convertRow(*rows, QString(), {application.CompletedWorks, application.TradeTexts, r});
                if (prime)
                    convertRow(*rows, col("元"), {items.Field12, items.Field13, r});
            }
        }
        // Totals come last, because they need row 31 from the head and the trade rows from the
        // details.
        addTotals(application.CompletedWorks);
        if (prime)
            addTotals(items.Field12);
    }
    return true;
}

} // namespace fintrans

// The management-scale review application of review years 0-2 from the customer-management
// (Mirel) review database.

#include "mdlConvertMirelToKs.h"

#include "mirelaccess.h"

#include <mdlConvertSyukan_Set.h>

#include <resstrings.h>
#include <reviewdata.h>

#include <conversion.h>
#include <format.h>

namespace fintrans {

using clicks::assign;
using clicks::present;
using database::Recordset;

namespace {

// Decodes a UTF-8 literal, so that Japanese column names and the plain prefixes "kk" and "st" can
// be joined as QString.
QString col(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// A target keeps its value when the column gives none, which is why several callers below assign a
// default first and then read over it.
template<typename Target, typename Convert>
void read(const Recordset &rs, const QString &column, Target &target, Convert convert)
{
    clicks::assignColumn(target, rs, column, convert);
}

const auto asByte = [](const vb::Variant &v) { return vb::CByte(v); };
const auto asInteger = [](const vb::Variant &v) { return vb::CInt(v); };
const auto asLong = [](const vb::Variant &v) { return vb::CLng(v); };
const auto asText = [](const vb::Variant &v) { return clicks::text(v); };

// The column as a whole number; `fallback` when it is Null, missing or no number.
qint32 wholeOr(const Recordset &rs, const char *column, qint32 fallback)
{
    qint32 result = fallback;
    read(rs, col(column), result, asLong);
    return result;
}

// The position is the trade index in TradeFlag and Field2, and the name is part of two column
// names: index 0 reads "kk土木" and "st土木". Order, spelling and the count of 28 must stay in step
// with the loop below.
const char *const kTrades[] = {"土木", "建築", "大工", "左官", "とび", "石", "屋根", "電気", "管", "タイル",
                               "鋼構造物", "鉄筋", "舗装", "しゅんせつ", "板金", "ガラス", "塗装", "防水",
                               "内装仕上", "機械器具", "熱絶縁", "通信", "造園", "さく井", "建具", "水道",
                               "消防", "清掃"};

} // namespace

// Fills each review year from the row of its own period. False means the rows could not be opened;
// an office without rows gives True and changes nothing.
bool ConvertKeisinApplication(qint32 officeCode)
{
    std::optional<Recordset> found = mirel::openByForm(col("経審申請"), officeCode);
    if (!found)
        return false;
    if (clicks::isEmpty(found))
        return true;
    Recordset &rs = *found;
    ReviewDataSet &d = reviewData();
    for (int y = 0; y < kReviewYears; ++y) {
        const std::optional<vb::Date> end = mirel::periodEnd(y);
        // Looks for the row by the year and month of the period end, and the reads below use the
        // row found in rs. A year without a period end or a matching row is skipped and keeps its
        // earlier data.
        if (!end || !mirel::findPeriodRow(rs, col("審査基準年"), col("審査基準月"), *end))
            continue;
        // Selects the rules per year: 2 for the older and 3 for the newer ones. With any other
        // value the steps tied to either are skipped.
        const qint32 g = d.glngZaimuCalcWay[size_t(y)];
        KeisinHeadRecord &head = d.gtKeisinApplicationHeader[size_t(y)].Head;
        KeisinApplication &application = d.gtKeisinApplication[size_t(y)];
        KeisinTradeFlags &flags = application.TradeFlags;

        // 1. Application kind.
        const qint32 c = wholeOr(rs, "申請時区分", 0);
        switch (c) {
        case 2: head.Field1 = {1, 0, 0}; break;
        case 3: head.Field1 = {0, 0, 1}; break;
        case 4: head.Field1 = {0, 1, 1}; break;
        case 5: head.Field1 = {0, 1, 0}; break;
        // Takes code 1, the 0 of a missing column and unknown codes alike. Field4 still receives
        // the code as read, so it can tell them apart.
        default: head.Field1 = {1, 0, 1}; break;
        }
        head.Field4 = c;

        // 2. Addressee.
        head.Field2 = 0;
        head.Field3 = {};
        // A missing kind counts as 3, and a missing governor code then as 1.
        const qint32 a = wholeOr(rs, "宛先区分CD", 3);
        if (a == 1) {
            head.Field2 = 1;
            head.Field3[0] = col("東北");
        } else if (a == 2) {
            head.Field2 = 2;
        } else if (a == 3) {
            head.Field2 = 3;
            const qint32 p = wholeOr(rs, "宛先知事CD", 1);
            // Codes outside 1 to 47 fall back to 1: code 13 reads string 23213, code 48 reads
            // string 23201.
            head.Field3[1] = resString(23200 + (p >= 1 && p <= 47 ? p : 1));
        }
        read(rs, col("知事名"), head.Field3[2], asText);
        read(rs, col("会社所在地全"), head.MainOfficeAddress, asText);

        // 3. Capital, operating profit and depreciation under the newer rules.
        if (g == 3) {
            OtherReviewItems &items = d.gtOtherReviewItems[size_t(y)];
            // Last year's figures go to the next index, so year 2 writes entry 3. For entries 1
            // and 2 the next pass can replace them with that year's own figures.
            OtherReviewItems &previous = d.gtOtherReviewItems[size_t(y + 1)];
            read(rs, col("資本金"), items.Field3, asText);
            read(rs, col("当年営業利益"), items.Field5[0], asText);
            read(rs, col("当年減価償却"), items.Field5[1], asText);
            read(rs, col("前年営業利益"), previous.Field5[0], asText);
            read(rs, col("前年減価償却"), previous.Field5[1], asText);
        }

        // 4. Licence kinds and review flags of the trades.
        for (int t = 0; t < 28; ++t) {
            read(rs, col("kk") + col(kTrades[t]), flags.TradeFlag[size_t(t)],
                 [](const vb::Variant &v) { return vb::CByte(vb::Variant(vb::CLng(v))); });
            // A state that is no number counts as 9.
            if (const auto st = present(rs, col("st") + col(kTrades[t]))) {
                const std::optional<qint32> state = vb::tryCLng(*st);
                // State 9 and text such as "x" give -1, any other number 0. A Null or missing
                // state leaves the field alone.
                flags.Field2[size_t(t)] = qint16(!state || *state == 9 ? -1 : 0);
            }
        }
        // 5.
        RebuildGyosyuPages();

        // 6. Bases.
        flags.Field4 = 1;
        read(rs, col("資本識別"), flags.Field4, asByte);
        if (g == 2) {
            flags.Field5 = 1;
            read(rs, col("職員数識別"), flags.Field5, asByte);
        }

        // 7. Equity by the company kind of the analysis application's base period.
        const int kind = d.gtBunsekiApplication[0].CompanyKind == 1 ? 0 : 1;
        if (const auto v = present(rs, col("基準決算")))
            flags.Field3[size_t(kind)] = *v;
        if (const auto v = present(rs, col("前期決算")))
            flags.Field3[size_t(kind + 2)] = *v;
        // With basis 1 the equity column, if present, replaces the base-period figure just stored,
        // so this must stay after that step.
        if (flags.Field4 == 1) {
            if (const auto v = present(rs, col("自己資本額")))
                flags.Field3[size_t(kind)] = *v;
        }

        // 8. Business years, first licence and suspension under the older rules.
        if (g == 2) {
            read(rs, col("営業年数"), flags.Field7, asInteger);
            // The default makes a missing era count as "H". Just "S" gives 0; any other text gives
            // 1.
            QString era = QStringLiteral("H");
            read(rs, col("初許可年号st"), era, asText);
            flags.Field8[0] = era == QStringLiteral("S") ? 0 : 1;
            read(rs, col("初許可年st"), flags.Field8[1], asByte);
            read(rs, col("初許可月st"), flags.Field8[2], asByte);
            read(rs, col("初許可日st"), flags.Field8[3], asByte);
            read(rs, col("休業期間年"), flags.Field9.Year, asInteger);
            read(rs, col("休業期間月"), flags.Field9.Month, asByte);
            read(rs, col("備考"), flags.Field10, asText);
        }

        // 9. Technical-staff count.
        if (const auto v = present(rs, col("技術職員数"))) {
            // The same column has two homes: under the newer rules it is stored as text with the
            // review items, otherwise as a number in the trade flags.
            if (g == 3)
                assign(d.gtOtherReviewItems[size_t(y)].Field6, [&] { return QString::number(vb::CLng(*v)); });
            else
                assign(flags.Field6, [&] { return vb::CLng(*v); });
        }

        // 10. Staff counts of the analysis application under the older rules.
        if (g == 2) {
            auto &counts = d.gtBunsekiApplication[size_t(y)].Field18;
            const char *const columns[2][3] = {{"審査日建設使用人", "審査日常勤役員", "審査日兼業使用人"},
                                               {"前期建設使用人", "前期常勤役員", "前期兼業使用人"}};
            // Row 0 holds the review-day counts, row 1 those of the previous period. Counts of 5,
            // 2 and 3 give the subtotal 7 in column 2 and the total 10 in column 4. Missing counts
            // are 0, so the sums never use figures of an earlier import.
            for (int i = 0; i < 2; ++i) {
                counts(i, 0) = wholeOr(rs, columns[i][0], 0);
                counts(i, 1) = wholeOr(rs, columns[i][1], 0);
                counts(i, 2) = counts(i, 0) + counts(i, 1);
                counts(i, 3) = wholeOr(rs, columns[i][2], 0);
                counts(i, 4) = counts(i, 2) + counts(i, 3);
            }
        }

        // 11. Registered agency and re-review.
        if (g == 2)
            head.Field6 = wholeOr(rs, "前回技術職員名簿識別", 2);
        // Pads the agency number with zeros to six digits: 12 becomes "000012".
        read(rs, col("登録機関番号"), head.Field7, [](const vb::Variant &v) { return vb::Format(v, "000000"); });
        read(rs, col("登録機関名称"), head.Field8, asText);
        read(rs, col("再審査番号"), head.Field9, asText);
        read(rs, col("再審査年"), head.Field10[0], asLong);
        read(rs, col("再審査月"), head.Field10[1], asLong);
        read(rs, col("再審査日"), head.Field10[2], asLong);
        read(rs, col("再審査事項"), head.Field11, asText);
        read(rs, col("再審査理由"), head.Field12, asText);
    }
    // Also reached when no year found its row, so True does not tell that something was imported.
    return true;
}

} // namespace fintrans

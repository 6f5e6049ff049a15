// The other review items and the accounting clerks of review years 0-2 from the
// customer-management (Mirel) review database.

#include "mdlConvertMirelToKs.h"

#include "mirelaccess.h"

#include <reviewdata.h>
#include <reviewfixups.h>

#include <conversion.h>

namespace fintrans {

using clicks::assign;
using clicks::present;
using database::Recordset;

namespace {

// The column names are Japanese literals held as UTF-8 bytes, so they are decoded explicitly
// before they are used as field names or SQL.
QString col(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// target = the column converted by `convert`, unless it is Null, missing or does not convert.
template<typename Target, typename Convert>
void read(const Recordset &rs, const char *column, Target &target, Convert convert)
{
    clicks::assignColumn(target, rs, col(column), convert);
}

const auto asByte = [](const vb::Variant &v) { return vb::CByte(v); };
const auto asInteger = [](const vb::Variant &v) { return vb::CInt(v); };
const auto asLong = [](const vb::Variant &v) { return vb::CLng(v); };
const auto asSingle = [](const vb::Variant &v) { return vb::CSng(v); };
const auto asText = [](const vb::Variant &v) { return clicks::text(v); };

// Fills the switches and counts of one year from the current row. The steps build on each other:
// the sums need the accident figures and the welfare items need the switches.
void olderRules(const Recordset &rs, int y)
{
    ReviewDataSet &d = reviewData();
    KeisinKindRecord &kind = d.gtKeisinApplication[size_t(y)].Kind;
    OtherReviewItems &items = d.gtOtherReviewItems[size_t(y)];
    // The order is the index in KindSwitch, so moving a name would send its value to another
    // switch.
    static const char *const flags[] = {"雇用保険有無", "健康年金保険有無", "賃金不払有無", "共済組合加入有無",
                                        "退職金一時金有無", "企業年金有無", "法定外補償有無"};
    for (int i = 0; i < 7; ++i)
        read(rs, flags[i], kind.KindSwitch[size_t(i)], asByte);
    static const char *const accidents[] = {"死亡者数前年１", "死亡者数前年２", "死亡者数前年３",
                                            "死亡者数前々年１", "死亡者数前々年２", "死亡者数前々年３",
                                            "負傷者数前年１", "負傷者数前年２", "負傷者数前年３",
                                            "負傷者数前々年１", "負傷者数前々年２", "負傷者数前々年３"};
    // The twelve figures go to the even positions 0 to 22; the odd ones are not written here.
    for (int i = 0; i < 12; ++i)
        read(rs, accidents[i], kind.Field2[size_t(2 * i)], asSingle);
    // Each group of three figures gets a sum. Group 1 adds positions 6, 8 and 10 into position 26.
    // A column that could not be read enters the sum with the value its position held before.
    for (int group = 0; group < 4; ++group) {
        const size_t first = size_t(6 * group);
        kind.Field2[size_t(24 + 2 * group)] = kind.Field2[first] + kind.Field2[first + 2] + kind.Field2[first + 4];
    }
    read(rs, "一級経理事務士", kind.Field3[0], asInteger);
    read(rs, "二級経理事務士", kind.Field3[1], asInteger);
    read(rs, "三級経理事務士", kind.Field3[2], asInteger);

    // Called last because it takes the KindSwitch values read above. The option index is offset by
    // 3, so year 2 uses option 5.
    SetWelfareItems(items, kind.KindSwitch, d.glngReviewOptions[size_t(3 + y)]);
}

void newerRules(const Recordset &rs, int y)
{
    ReviewDataSet &d = reviewData();
    KeisinApplication &application = d.gtKeisinApplication[size_t(y)];
    KeisinKindRecord &kind = application.Kind;
    OtherReviewItems &items = d.gtOtherReviewItems[size_t(y)];
    static const char *const codes[] = {"雇用保険有無", "健康年金保険有無", "共済組合加入有無", "退職金一時金有無",
                                        "法定外補償有無"};
    for (int i = 0; i < 5; ++i)
        read(rs, codes[i], items.Field7[size_t(i)], asLong);
    // Code 1 becomes 1, code 3 becomes 2 and any other code 0. The target is written even if the
    // column was missing; it then follows the code already held in Field7.
    auto flag = [](qint32 code, quint8 &target) { target = code == 1 ? 1 : code == 3 ? 2 : 0; };
    flag(items.Field7[0], kind.KindSwitch[0]);
    flag(items.Field7[1], kind.KindSwitch[1]);
    // The positions differ between the two arrays: Field7[2] sets switch 3 and Field7[4] sets
    // switch 6. Field7[3] is stored without being passed to a switch.
    kind.KindSwitch[3] = items.Field7[2] == 1 ? 1 : 0;
    kind.KindSwitch[6] = items.Field7[4] == 1 ? 1 : 0;

    KeisinTradeFlags &flags = application.TradeFlags;
    read(rs, "営業年数", flags.Field7, asInteger);
    // "H" gives 1 and any other text 0; a Null or missing era leaves the earlier value.
    if (const auto era = present(rs, col("初許可年号st")))
        assign(flags.Field8[0], [&] { return quint8(clicks::text(*era) == QStringLiteral("H") ? 1 : 0); });
    read(rs, "初許可年st", flags.Field8[1], asByte);
    read(rs, "初許可月st", flags.Field8[2], asByte);
    read(rs, "初許可日st", flags.Field8[3], asByte);
    read(rs, "休業期間年", flags.Field9.Year, asInteger);
    read(rs, "休業期間月", flags.Field9.Month, asByte);
    read(rs, "備考", flags.Field10, asText);

    read(rs, "防災協定", items.Field8, asLong);
    read(rs, "法令遵守停止", items.Field9[0], asLong);
    read(rs, "法令遵守指示", items.Field9[1], asLong);
    read(rs, "監査の受審", items.Field10, asLong);
    read(rs, "一級経理事務士", kind.Field3[0], asInteger);
    read(rs, "二級経理事務士", kind.Field3[1], asInteger);
    read(rs, "研究開発当期", items.Field11[0], asText);
    // The previous period belongs to the next index, so year 2 writes entry 3 and the array needs
    // one entry more than the review years. When the next row is also handled by newerRules, its
    // own current figure replaces this one if present.
    read(rs, "研究開発前期", d.gtOtherReviewItems[size_t(y + 1)].Field11[0], asText);
}

// Runs two levels of queries: each form row of the office stands for one year, and its form number
// selects that year's clerks.
void readAccountants(qint32 officeCode)
{
    std::optional<Recordset> forms = mirel::openByForm(col("経理事務士"), officeCode);
    if (clicks::isEmpty(forms))
        return;
    ReviewDataSet &d = reviewData();
    int y = 0;
    // The year advances with each form row, also when the body is left by continue, so a form
    // without a usable number or clerks still uses up its year.
    for (forms->MoveFirst(); !forms->isEOF() && y < kReviewYears; forms->MoveNext(), ++y) {
        const std::optional<vb::Variant> form = present(*forms, col("書式NO"));
        if (!form)
            continue;
        qint32 formNo = 0;
        try {
            formNo = vb::CLng(*form);
        } catch (const vb::Error &) {
            continue;
        }
        std::optional<Recordset> rows = mirel::open(
            mirel::keisinDatabase(),
            col("SELECT * FROM [経理事務士sub] WHERE [事業所CD] = ? AND [書式NO]=? ORDER BY [No];"),
            {officeCode, formNo});
        if (clicks::isEmpty(rows))
            continue;
        auto &clerks = d.gtKeisinApplication[size_t(y)].Kind.Phones;
        int n = 0;
        // At most ten clerks are taken, in the order of [No]. Entries beyond the last row read are
        // not cleared.
        for (rows->MoveFirst(); !rows->isEOF() && n < 10; rows->MoveNext(), ++n) {
            PhoneNumber &clerk = clerks[size_t(n)];
            read(*rows, "社員名", clerk.Area, asText);
            // The birth date only when all four parts are there.
            const auto era = present(*rows, col("生年年号")), year = present(*rows, col("生年年")),
                       month = present(*rows, col("生年月")), day = present(*rows, col("生年日"));
            if (era && year && month && day) {
                // Era and year are joined without a separator: "S", "45", "3" and "9" give
                // "S45/3/9".
                clerk.Exchange = clicks::text(*era) + clicks::text(*year) + u'/' + clicks::text(*month) + u'/'
                                 + clicks::text(*day);
            }
            read(*rows, "クラス", clerk.Number, asText);
        }
    }
}

} // namespace

// False means that the review-item rows could not be opened, and the clerks are then not read
// either. An empty result is no failure: the clerks are still read.
bool ConvertOtherReviewItems(qint32 officeCode)
{
    std::optional<Recordset> rs = mirel::openByForm(col("経審その他審査項目"), officeCode);
    if (!rs)
        return false;
    if (!clicks::isEmpty(rs)) {
        const ReviewDataSet &d = reviewData();
        int y = 0;
        // Rows are matched to years by position, the first row being year 0; no date is compared,
        // so the result depends on the order in which openByForm delivers them.
        for (rs->MoveFirst(); !rs->isEOF() && y < kReviewYears; rs->MoveNext(), ++y) {
            // The calculation way of the year must be set before this call. The value 2 selects
            // the older rules, every other value the newer ones.
            if (d.glngZaimuCalcWay[size_t(y)] == 2)
                olderRules(*rs, y);
            else
                newerRules(*rs, y);
        }
    }
    readAccountants(officeCode);
    return true;
}

} // namespace fintrans

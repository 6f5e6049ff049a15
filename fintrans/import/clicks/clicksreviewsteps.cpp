// The Clicks review-application steps: the application body and EBITDA inputs, the other
// review items and the application head.

#include "mdlConvertClicksToKs.h"

#include <clicksaccess.h>
#include <mdlConvertSyukan_Set.h>

#include <resstrings.h>
#include <reviewdata.h>
#include <reviewfixups.h>

#include <conversion.h>
#include <date.h>
#include <format.h>
#include <ministernames.h>

namespace fintrans {

using clicks::assign;
using clicks::assignColumn;
using clicks::present;
using database::Recordset;

namespace {

QString col(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Both ends at once hold only for a recordset without rows. One that has merely been read past its
// last row is at EOF alone and does not count as empty here.
bool noRow(const Recordset &rs)
{
    return rs.isBOF() && rs.isEOF();
}

} // namespace

// Fills the trade flags of the first application from three sources: a count of technical staff,
// the company row and the first application row. Without an application row it returns before
// anything is written, the staff count included. The result is true on each path, so a caller
// cannot tell from it whether data was found.
bool ReadKeisinShinsei(qint32 corpCode, const Recordset &company, const Recordset &applicationRows)
{
    if (noRow(applicationRows))
        return true;
    // The parameter is const, so the cursor is moved on a local Recordset.
    Recordset application = applicationRows;
    application.MoveFirst();
    ReviewDataSet &d = reviewData();
    KeisinTradeFlags &flags = d.gtKeisinApplication[0].TradeFlags;

    if (const std::optional<Recordset> count = clicks::open(
            QStringLiteral("SELECT COUNT(*) as reccnt FROM [T_職員マスタ] WHERE [所属会社コード] = ? AND [技術職員フラグ]<> 0"),
            {corpCode});
        !clicks::isEmpty(count)) {
        if (const auto value = present(*count, QStringLiteral("reccnt"))) {
            // The one count is kept twice, as a number in the trade flags and as text in the other
            // review items, so a change to one has to reach the other.
            assign(flags.Field6, [&] { return clicks::longOf(*value); });
            assign(d.gtOtherReviewItems[0].Field6, [&] { return clicks::text(*value); });
        }
    }

    QString licensed;
    if (const auto value = present(company, col("許可を受けている業種")))
        assign(licensed, [&] { return clicks::text(*value); });
    if (!licensed.isEmpty()) {
        // Position i of the text is trade i. "102" gives 1, 0, 2 and then 0 for the 25 trades past
        // the end of the text. An empty text skips the loop, so the flags keep what they held
        // instead of turning to 0.
        for (int i = 0; i < 28; ++i) {
            const QChar c = licensed.size() > i ? licensed.at(i) : QChar();
            flags.TradeFlag[std::size_t(i)] = c == u'1' ? 1 : c == u'2' ? 2 : 0;
        }
    }

    QString reviewed;
    if (const auto value = present(application, col("審査対象建設業")))
        assign(reviewed, [&] { return clicks::text(*value); });
    if (!reviewed.isEmpty()) {
        // Here only the digit 9 marks a trade, and the mark is -1, not 1: "90" gives -1 for the
        // first trade and 0 for the other 27.
        for (int i = 0; i < 28; ++i)
            flags.Field2[std::size_t(i)] = reviewed.size() > i && reviewed.at(i) == u'9' ? -1 : 0;
    }
    // Takes no arguments, so it is called only after both trade arrays above are in the review
    // data.
    RebuildGyosyuPages();

    // CompanyKind must already be set when this runs, as it picks the slots: a corporation's
    // current and previous equity go to 0 and 2, those of any other kind to 1 and 3. The other
    // pair is not touched.
    const bool corporation = d.gtBunsekiApplication[0].CompanyKind == 1;
    if (const auto value = present(application, col("自己資本額_今期")))
        flags.Field3[corporation ? 0 : 1] = *value;
    if (const auto value = present(application, col("自己資本額_前期")))
        flags.Field3[corporation ? 2 : 3] = *value;

    // The stored choice is 1 or 2, never 0: a flag column of 0 becomes 1 and any other number,
    // such as the database's -1 for True, becomes 2.
    flags.Field4 = clicks::longOrZero(application, col("激変緩和措置FLAG_自己資本額")) != 0 ? 2 : 1;
    flags.Field5 = clicks::longOrZero(application, col("激変緩和措置FLAG_職員数")) != 0 ? 2 : 1;

    assignColumn(flags.Field7, application, col("営業年数"), clicks::integerOf);

    if (const auto value = present(company, col("初登録_年月日"))) {
        if (const std::optional<vb::Date> date = clicks::dateOf(*value)) {
            // The date is kept as era code, year within the era, month and day, so the year has no
            // meaning without the code beside it. 1 April 2005 is 平成17 and is stored as 1, 17, 4,
            // 1.
            const vb::Variant asDate(*date);
            const QString era = vb::Format(asDate, "ggg");
            if (era == col("平成"))
                flags.Field8[0] = 1;
            else if (era == col("昭和"))
                flags.Field8[0] = 0;
            flags.Field8[1] = quint8(vb::Format(asDate, "ee").toInt());
            flags.Field8[2] = quint8(vb::Month(*date));
            flags.Field8[3] = quint8(vb::Day(*date));
        }
    }

    if (const auto value = present(application, col("休業年数")))
        assign(flags.Field9.Year, [&] { return clicks::integerOf(*value); });
    if (const auto value = present(application, col("休業月数")))
        assign(flags.Field9.Month, [&] { return clicks::byteOf(*value); });
    if (const auto value = present(application, col("備考")))
        assign(flags.Field10, [&] { return clicks::text(*value); });
    return true;
}

// The digit in the column name picks the record and the letter the slot of Field5: Ebitda2A goes
// to items[1].Field5[0] and Ebitda1B to items[0].Field5[1]. Only the first application row is
// read.
bool ReadEbitda(const Recordset &applicationRows, const Recordset &company)
{
    Q_UNUSED(company)
    if (noRow(applicationRows))
        return true;
    Recordset application = applicationRows;
    application.MoveFirst();
    auto &items = reviewData().gtOtherReviewItems;
    assignColumn(items[0].Field5[0], application, QStringLiteral("Ebitda1A"), clicks::text);
    assignColumn(items[1].Field5[0], application, QStringLiteral("Ebitda2A"), clicks::text);
    assignColumn(items[0].Field5[1], application, QStringLiteral("Ebitda1B"), clicks::text);
    assignColumn(items[1].Field5[1], application, QStringLiteral("Ebitda2B"), clicks::text);
    return true;
}

// Reads the company's first row of the other review items. No row or a failed query leaves the
// review data as it is and still returns true. The yes/no answers and the disaster agreement have
// to be read before the welfare items are set from them.
bool ReadSonotaShinsaKomoku(qint32 corpCode)
{
    const std::optional<Recordset> found =
        clicks::open(QStringLiteral("SELECT * FROM [T_その他の審査項目] WHERE [会社コード] = ?"), {corpCode});
    if (clicks::isEmpty(found))
        return true;
    Recordset rs = *found;
    rs.MoveFirst();
    ReviewDataSet &d = reviewData();
    KeisinKindRecord &social = d.gtKeisinApplication[0].Kind;
    OtherReviewItems &items = d.gtOtherReviewItems[0];

    static const char *const answers[] = {"雇用保険加入の有無", "健康保険の有無", "賃金不払の件数", "建設業退職金の有無",
                                          "退職一時金の有無", "企業年金の有無", "法廷労災の有無"};
    // What each answer column held (0 when unreadable), for the recoding below: a Null answer
    // counts as "no", whatever the reset left in the byte.
    std::array<quint8, 7> answered{};
    // The index ties three things together: the column name, KindSwitch[i] and answered[i].
    // Reordering the names would therefore change what SetWelfareItems receives.
    for (int i = 0; i < 7; ++i) {
        assignColumn(social.KindSwitch[std::size_t(i)], rs, col(answers[i]), [&](const vb::Variant &stored) {
            const quint8 value = clicks::byteOf(stored);
            answered[std::size_t(i)] = value;
            return value;
        });
    }

    static const char *const accidents[] = {"死亡者種類１前年", "死亡者種類２前年", "死亡者種類３前年",
                                            "死亡者種類１前々年", "死亡者種類２前々年", "死亡者種類３前々年",
                                            "負傷者種類１前年", "負傷者種類２前年", "負傷者種類３前年",
                                            "負傷者種類１前々年", "負傷者種類２前々年", "負傷者種類３前々年"};
    // The counts take the even slots 0 to 22 and the odd ones are left alone: the fourth name,
    // index 3, goes to slot 6.
    for (int i = 0; i < 12; ++i)
        assignColumn(social.Field2[std::size_t(2 * i)], rs, col(accidents[i]), vb::CSng);
    // Each group of three types, one kind of casualty in one year, gets a total behind the counts.
    // Group 0 adds slots 0, 2 and 4 into 24; group 3 adds 18, 20 and 22 into 30. The sums read the
    // slots back, so the loop above must have finished.
    for (int group = 0; group < 4; ++group) {
        const std::size_t first = std::size_t(6 * group);
        social.Field2[std::size_t(24 + 2 * group)] = social.Field2[first] + social.Field2[first + 2] + social.Field2[first + 4];
    }

    assignColumn(social.Field3[0], rs, col("一級の人数"), clicks::integerOf);
    assignColumn(social.Field3[1], rs, col("二級の人数"), clicks::integerOf);
    assignColumn(social.Field3[2], rs, col("三級の人数"), clicks::integerOf);

    for (int k = 1; k <= 10; ++k) {
        // The phone record serves as a plain holder of three texts here: Area takes the name,
        // Exchange the birth date and Number the grade. Column suffixes run from 1 to 10, the
        // slots from 0 to 9.
        PhoneNumber &person = social.Phones[std::size_t(k - 1)];
        const QString number = QString::number(k);
        if (const auto value = present(rs, col("T27_氏名") + number))
            assign(person.Area, [&] { return clicks::text(*value); });
        if (const auto value = present(rs, col("T27_生年月日") + number))
            assign(person.Exchange, [&] { return clicks::text(*value); });
        if (const auto value = present(rs, col("T27_等級") + number))
            assign(person.Number, [&] { return clicks::text(*value); });
    }

    assignColumn(d.glngReviewOptions[3], rs, col("防災協定の締結の有無"), clicks::longOf);

    // Passes the recorded answers, not KindSwitch, because a switch whose column was Null may
    // still hold its reset value. The agreement option read just above is the third input.
    SetWelfareItems(items, answered, d.glngReviewOptions[3]);

    assignColumn(items.Field9[0], rs, col("営業停止処分の有無"), clicks::longOf);
    assignColumn(items.Field9[1], rs, col("指示処分の有無"), clicks::longOf);
    assignColumn(items.Field10, rs, col("監査の受審状況"), clicks::longOf);
    assignColumn(items.Field11[0], rs, col("研究開発費1"), clicks::text);
    // The second research figure belongs to record 1, while the first went to record 0 through
    // `items`.
    assignColumn(d.gtOtherReviewItems[1].Field11[0], rs, col("研究開発費2"), clicks::text);
    return true;
}

namespace {

// One regional bureau: `kind` goes to Field2 of the head and `region` to Field3[0]. The place in
// the table is the bureau ID less one.
struct Bureau final
{
    qint32 kind;
    const char *region;
};

} // namespace

// Fills the head of the first application page. CompanyKind and the company's Address[1] are taken
// from the review data, so they must have been loaded before. It returns true on each path, also
// when there is no application row.
bool ReadKeisinShinseiHeader(const Recordset &applicationRows, const Recordset &company)
{
    if (noRow(applicationRows))
        return true;
    std::optional<Recordset> prefectures = clicks::open(QStringLiteral("SELECT * FROM [T_都道府県マスタ]"));
    Recordset application = applicationRows;
    application.MoveFirst();
    ReviewDataSet &d = reviewData();
    KeisinHeadRecord &head = d.gtKeisinApplicationHeader[0].Head;

    const qint32 kind = clicks::longOrZero(application, col("申請等の区分"));
    // Each row holds the three switches for one kind of application: kind 2 gives 1, 0, 0 and kind
    // 4 gives 0, 1, 1. A kind outside 1 to 5 leaves Field1 unchanged, while Field4 below takes the
    // number as stored.
    static const std::array<std::array<qint32, 3>, 5> applicationFlags = {
        {{1, 0, 1}, {1, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}};
    if (kind >= 1 && kind <= 5)
        head.Field1 = applicationFlags[std::size_t(kind - 1)];

    // Cleared first because the prefecture and the bureau branch fill different slots; without
    // this, values of an earlier load could remain beside the new ones.
    head.Field2 = 0;
    head.Field3 = {};
    if (const auto value = present(company, col("許可行政"))) {
        // The authority decides the branch: a number other than 0 is a prefecture, 0 a regional
        // bureau. With no value in the column neither branch runs and the cleared fields stay.
        qint32 authority = 0;
        assign(authority, [&] { return clicks::longOf(*value); });
        if (authority != 0) {
            // Keeps the resource number within 23201 to 23247: code 13 reads 23213, and a code
            // such as 60 is treated as 1. The governor look-up below uses the corrected code too.
            if (authority < 1 || authority > 47)
                authority = 1;
            head.Field3[1] = resString(23200 + authority);
            if (!clicks::isEmpty(prefectures)) {
                prefectures->FindFirst({{col("県コード"), vb::Variant(authority)}});
                if (!prefectures->NoMatch()) {
                    if (const auto name = present(*prefectures, col("知事名")))
                        assign(head.Field3[2], [&] { return clicks::text(*name); });
                }
            }
        } else {
            static const Bureau bureaus[] = {{2, ""},     {1, "東北"}, {1, "関東"}, {1, "北陸"}, {1, "中部"},
                                             {1, "近畿"}, {1, "中国"}, {1, "四国"}, {1, "九州"}};
            const qint32 bureau = clicks::longOrZero(application, col("地方整備局ID"));
            // The range check protects the table index. ID 4 reads entry 3 and gives kind 1 with
            // region 北陸.
            if (bureau >= 1 && bureau <= 9) {
                head.Field2 = bureaus[bureau - 1].kind;
                head.Field3[0] = QString::fromUtf8(bureaus[bureau - 1].region);
                // The bureau heads are office holders: their names come from the officeholder
                // table, whose keys 1 to 9 are the bureaus in the order of these IDs.
                head.Field3[2] = ministernames::ministerName(bureau);
            }
        }
    }

    assignColumn(head.Field4, application, col("申請等の区分"), clicks::longOf);
    head.MainOfficeAddress = d.gtCompanyInfo.Address[1];
    // Only -1, the database's True, counts as submitted and gives 1; any other value gives 2.
    head.Field6 = clicks::longOrZero(application, col("前回の名簿提出の有無")) == -1 ? 1 : 2;

    bool agencyRead = false;
    if (const auto value = present(application, col("分析機関番号"))) {
        head.Field7 = clicks::text(*value);
        agencyRead = true;
    }
    // A number left in Field7 from before is not looked up, since the column must have been read
    // in this call. IsNumeric is needed beside Val, which would accept "12x" as 12.
    if (agencyRead && vb::IsNumeric(head.Field7) && vb::Val(head.Field7) > 0) {
        qint32 agency = 0;
        assign(agency, [&] { return vb::CLng(vb::Variant(head.Field7)); });
        // Only the part before the first # is kept; a text without # stays whole.
        head.Field8 = GetBunsekiKikanText(agency).section(u'#', 0, 0);
    }

    if (const auto value = present(application, col("審査結果の通知番号")))
        assign(head.Field9, [&] { return clicks::text(*value); });
    if (const auto value = present(application, col("審査結果の通知年月日"))) {
        if (const std::optional<vb::Date> date = clicks::dateOf(*value)) {
            // Year of the era, month and day, without an era code: 5 March 2010 becomes 22, 3, 5.
            head.Field10 = {vb::Format(vb::Variant(*date), "ee").toInt(), vb::Month(*date), vb::Day(*date)};
        }
    }
    if (const auto value = present(application, col("再審査を求める事項")))
        assign(head.Field11, [&] { return clicks::text(*value); });
    if (const auto value = present(application, col("再審査を求める理由")))
        assign(head.Field12, [&] { return clicks::text(*value); });

    if (d.gtBunsekiApplication[0].CompanyKind != 2) {
        // The capital is stored as grouped text, 10000000 as 10,000,000. The pattern has no 0
        // placeholder, so an amount of zero becomes an empty text.
        if (const auto value = present(company, col("資本金額")))
            d.gtOtherReviewItems[0].Field3 = vb::Format(*value, "#,###");
    }
    return true;
}

} // namespace fintrans

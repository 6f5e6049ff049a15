/*
 * Moves one period's statements, review application and technical-staff list between the version 1
 * and version 2.0 layouts. The 2.0 statements have one more line inside each profit-and-loss table
 * of the same array size, so going up opens a gap and loses the last slot, and going down closes
 * it. The version 1 application and staff list are single records that all periods share, so each
 * period must be converted before the next one overwrites them. The two row functions also serve
 * the file writer when rows are streamed instead of held.
 */
#include "conversions.h"

#include "dataset.h"
#include "eradates.h"

#include <algorithm>

namespace vermove4 {

namespace {

const Variant kZero{qint16(0)};

// Both ends of the target range are inclusive and nothing checks the bounds. With first 73, last
// 79 and from 72, target 73 takes source 72 and target 79 takes source 78.
template<typename T, std::size_t N, std::size_t M>
void copyLines(std::array<T, N> &target, int first, int last, const std::array<T, M> &source, int from)
{
    for (int i = first; i <= last; ++i)
        target[std::size_t(i)] = source[std::size_t(from + i - first)];
}

// Everything of a review application but the Singles, which the two versions hold in
// different numbers.
template<int To, int From>
void copyApplication(review::KeisinApplicationOf<To> &target, const review::KeisinApplicationOf<From> &source)
{
    target.TradeFlags = source.TradeFlags;
    // Kind is copied member by member because its Field2 differs in length between the versions;
    // each caller maps that array itself.
    target.Kind.Field3 = source.Kind.Field3;
    target.Kind.KindSwitch = source.Kind.KindSwitch;
    target.Pages = source.Pages;
    target.CompletedWorks = source.CompletedWorks;
    target.Dates = source.Dates;
    target.TradeTexts = source.TradeTexts;
    target.Field7 = source.Field7;
    target.Field8 = source.Field8;
}

// The technical-staff list `to` of as many pages as `from`, with its counts and totals; its rows
// are empty ones, or with `rowsInSource` none (the writer takes them from the file read).
template<typename To, typename From>
void techStaffPagesLike(To &to, const From &from, bool rowsInSource)
{
    if (rowsInSource) {
        to.Entry.clear();
        // With no rows held, the page count has to be set through the bounds. The row loops of
        // both conversions then run zero times.
        to.EntryBounds = {binio::Bounds{0, from.pageCount()}, binio::Bounds{0, To::rowsPerPage}};
    } else {
        to.resize(from.pageCount());
    }
    to.TradeCount = from.TradeCount;
    to.ClassTotal = from.ClassTotal;
}

} // namespace

void ConvertPeriodV1To20(DataSet &data, int p, bool techRowsInSource)
{
    const HojinZaimu &s = data.gtHojinZaimuV1[p];
    HojinZaimu &t = data.gtHojinZaimu20[p];
    t.BSName = s.BSName;
    t.BS = s.BS;
    copyLines(t.PLName, 0, 71, s.PLName, 0);
    // This line does not exist in version 1, so it gets a fixed label; old names 72 to 78 move up
    // by one and old name 79 is dropped.
    t.PLName[72] = QString::fromUtf8("その他１６");
    copyLines(t.PLName, 73, 79, s.PLName, 72);
    copyLines(t.PL, 0, 68, s.PL, 0);
    // The amounts shift at their own index: old 69 to 73 land on 70 to 74, and old 74 is dropped.
    t.PL[69] = kZero;
    copyLines(t.PL, 70, 74, s.PL, 69);
    t.CostName = s.CostName;
    t.ApprName = s.ApprName;
    t.Cost = s.Cost;
    t.Appr = s.Appr;
    t.Extra = s.Extra;

    const KojinZaimu &ks = data.gtKojinZaimuV1[p];
    KojinZaimu &kt = data.gtKojinZaimu[p];
    kt.BSName = ks.BSName;
    kt.BS = ks.BS;
    copyLines(kt.PLName, 0, 7, ks.PLName, 0);
    kt.PLName[8] = QString::fromUtf8("(労務外注費)");
    copyLines(kt.PLName, 9, 52, ks.PLName, 8);
    copyLines(kt.PL, 0, 4, ks.PL, 0);
    // The individual's tables open at name 8 and amount 5; old name 52 and old amount 48 have no
    // place left.
    kt.PL[5] = kZero;
    copyLines(kt.PL, 6, 48, ks.PL, 5);

    KeisinApplicationOld &application = data.gtKeisinApplicationOld[p];
    copyApplication(application, data.gtKeisinApplicationV1);
    // Single i goes to slot 2 * i, so 0 to 15 fill the even slots 0 to 30. The odd slots keep what
    // they held.
    for (int i = 0; i < 16; ++i)
        application.Kind.Field2[std::size_t(2 * i)] = data.gtKeisinApplicationV1.Kind.Field2[std::size_t(i)];

    // The list holds the pages the file gave it; a page count that disagrees cannot invent
    // or drop rows.
    const TechStaffListV1 &sourceList = data.gtTechStaffListV1;
    TechStaffListOld &list = data.gtTechStaffListOld[p];
    techStaffPagesLike(list, sourceList, techRowsInSource);
    for (qsizetype i = 0; i < std::min(sourceList.Entry.size(), list.Entry.size()); ++i)
        list.Entry[i] = techRowFromRowV1(sourceList.Entry.at(i));
}

// Runs after the period has been brought down to 2.0, and reverses the shifts of
// ConvertPeriodV1To20.
void ConvertPeriod20ToV1(DataSet &data, int p, bool techRowsInSource)
{
    const HojinZaimu &s = data.gtHojinZaimu20[p];
    HojinZaimu &t = data.gtHojinZaimuV1[p];
    t.BSName = s.BSName;
    t.BS = s.BS;
    copyLines(t.PLName, 0, 71, s.PLName, 0);
    // Name 72 of 2.0 is skipped, as is amount 69 below, so whatever they held is lost. The freed
    // last slots are emptied, or they would keep stale values.
    copyLines(t.PLName, 72, 78, s.PLName, 73);
    t.PLName[79].clear();
    copyLines(t.PL, 0, 68, s.PL, 0);
    copyLines(t.PL, 69, 73, s.PL, 70);
    t.PL[74] = kZero;
    t.CostName = s.CostName;
    t.ApprName = s.ApprName;
    t.Cost = s.Cost;
    t.Appr = s.Appr;
    t.Extra = s.Extra;

    const KojinZaimu &ks = data.gtKojinZaimu[p];
    KojinZaimu &kt = data.gtKojinZaimuV1[p];
    kt.BSName = ks.BSName;
    kt.BS = ks.BS;
    copyLines(kt.PLName, 0, 7, ks.PLName, 0);
    copyLines(kt.PLName, 8, 51, ks.PLName, 9);
    kt.PLName[52].clear();
    copyLines(kt.PL, 0, 4, ks.PL, 0);
    copyLines(kt.PL, 5, 47, ks.PL, 6);
    kt.PL[48] = kZero;

    KeisinApplicationV1 &application = data.gtKeisinApplicationV1;
    copyApplication(application, data.gtKeisinApplicationOld[p]);
    // Only the even slots survive; values in the odd ones have no version 1 counterpart.
    for (int i = 0; i < 16; ++i)
        application.Kind.Field2[std::size_t(i)] = data.gtKeisinApplicationOld[p].Kind.Field2[std::size_t(2 * i)];

    const TechStaffListOld &sourceList = data.gtTechStaffListOld[p];
    TechStaffListV1 &list = data.gtTechStaffListV1;
    techStaffPagesLike(list, sourceList, techRowsInSource);
    for (qsizetype i = 0; i < std::min(sourceList.Entry.size(), list.Entry.size()); ++i)
        list.Entry[i] = techRowV1FromRow(sourceList.Entry.at(i));
}

TechStaffEntryOld techRowFromRowV1(const TechStaffEntryV1 &from)
{
    TechStaffEntryOld to;
    to.Texts = from.Texts;
    // Parts that do not join to a date give an empty text, so the row is kept without its date.
    to.Text5 = joinEraDate(from.DateParts[0], from.DateParts[1], from.DateParts[2], from.DateParts[3]).value_or(QString());
    to.Text6 = from.Text6;
    to.QualificationCodes = from.QualificationCodes;
    to.Trades = from.Trades;
    to.LastText = from.LastText;
    return to;
}

TechStaffEntryV1 techRowV1FromRow(const TechStaffEntryOld &from)
{
    TechStaffEntryV1 to;
    to.Texts = from.Texts;
    // A text that does not split leaves all four parts empty.
    if (const auto parts = splitEraDate(from.Text5))
        to.DateParts = *parts;
    to.Text6 = from.Text6;
    to.QualificationCodes = from.QualificationCodes;
    to.Trades = from.Trades;
    to.LastText = from.LastText;
    return to;
}

} // namespace vermove4

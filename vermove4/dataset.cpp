/*
 * Fills a data set with the values a conversion starts from. InitReviewDataSet assigns whole
 * records for the three periods, taking the statements from the two default functions, then sets
 * the roster, results and review strings that the periods share. The review file header and the
 * older-layout records are not touched, so those start fresh only in a new data set, such as
 * FileControl makes for each call.
 */
#include "dataset.h"

#include "stringtable.h"

#include <checkedlist.h>

namespace vermove4 {

namespace {

const Variant kZero{qint16(0)};

template<std::size_t N>
void fillZero(Variants<N> &amounts)
{
    amounts.fill(kZero);
}

// Names line i from string-table entry first + i for i = 0 to last; the rest stay empty.
template<std::size_t N>
void fillNames(Texts<N> &names, int first, int last)
{
    // `last` is an index, not a count: first 10 and last 120 read entries 10 to 130 into elements
    // 0 to 120, so N must be greater than `last`.
    for (int i = 0; i <= last; ++i)
        names[std::size_t(i)] = loadString(first + i);
}

} // namespace

HojinZaimu defaultHojinZaimu()
{
    HojinZaimu z;
    fillZero(z.BS);
    fillZero(z.PL);
    fillZero(z.Cost);
    fillZero(z.Appr);
    fillZero(z.Extra);
    fillNames(z.BSName, 10, 120);
    fillNames(z.PLName, 200, 78);
    fillNames(z.CostName, 300, 27);
    fillNames(z.ApprName, 350, 30);
    return z;
}

KojinZaimu defaultKojinZaimu()
{
    KojinZaimu z;
    fillZero(z.BS);
    fillZero(z.PL);
    fillNames(z.BSName, 1300, 51);
    fillNames(z.PLName, 1400, 52);
    return z;
}

void InitReviewDataSet(DataSet &data)
{
    data.gbytZaimuUnitMode = 0;
    data.gbytCurrentPeriod = 0;

    data.gtCompanyInfo = CompanyInfo{};
    data.gtCompanyInfoExtra = CompanyInfoExtra{};

    for (int p = 0; p < 3; ++p) {
        ZaimuFlags flags;
        flags.Flag[6] = 1;
        flags.Flag[14] = 1;
        flags.Flag[20] = 1;
        data.gtZaimuFlags[p] = flags;
        data.gbytPeriodMarks[p] = 0;

        // The seven Bytes after the licence numbers: 0, 0, 0, 1 (a corporation), 1, 2, 0.
        BunsekiApplication application;
        application.Field5 = {0, 0, 0};
        application.CompanyKind = 1;
        application.Field7 = 1;
        application.Field8 = {2, 0};
        application.Depreciation[0] = QStringLiteral("0");
        application.DiscountedNotes[0] = QStringLiteral("0");
        data.gtBunsekiApplication[p] = application;
        data.gtBunsekiKikan[p] = BunsekiKikan{};

        data.gtHojinZaimu[p] = defaultHojinZaimu();
        data.gtKojinZaimu[p] = defaultKojinZaimu();

        KeisinApplicationOld keisin;
        keisin.TradeFlags.Field4 = 1;
        keisin.TradeFlags.Field5 = 1;
        keisin.TradeFlags.Field3.fill(kZero);
        keisin.Kind.KindSwitch = {1, 1, 0, 1, 1, 1, 1};
        keisin.Field7 = 1;
        keisin.CompletedWorks.cells.fill(kZero);
        data.gtKeisinApplicationOld[p] = keisin;

        KeisinApplicationHeader header;
        header.Head.Field1 = {1, 0, 1};
        header.Head.Field4 = 1;
        header.Head.Field6 = 1;
        data.gtKeisinApplicationHeader[p] = header;
        data.gintKeisinTradePageCount[p] = 1;

        data.gtTechStaffListOld[p] = TechStaffListOld{};
        // The list's size and gintTechStaffPageCount are kept separately, so both are set to 1
        // here.
        data.gtTechStaffListOld[p].resize(1);
        data.gintTechStaffPageCount[p] = 1;

        data.gtZaimuNotes[p] = ZaimuNotes{};
    }

    // Roster, count and order must agree: 50 members, and an order list of 0 to 49 that puts each
    // at its own index. Without the clear(), a second call would append another 50 indexes.
    data.gtReviewStaff2002 = util::sizedList<StaffMember2002>(50);
    data.glngReviewStaffCount = 50;
    data.gcolStaffOrder.clear();
    for (qint16 i = 0; i < 50; ++i)
        data.gcolStaffOrder.append(i);

    // The list holds one element although the count is 0; the count, not the list's size, says
    // that there are no results.
    data.gtKeisinResultsOld = util::sizedList<KeisinResultOld>(1);
    data.gintKeisinResultCount = 0;

    data.gtReviewStrings = util::sizedList<QString>(1);
    data.glngReviewStringCount = 1;

    data.glngFormatSwitch60 = 1;
    data.glngFormatSwitch70 = 1;
}

} // namespace vermove4

#include "dataset.h"

#include "stringtable.h"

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
    for (int i = 0; i <= last; ++i)
        names[std::size_t(i)] = loadString(first + i);
}

} // namespace

HojinZaimu defaultHojinZaimu()
{
    HojinZaimu z;
    fillZero(z.bs);
    fillZero(z.pl);
    fillZero(z.cr);
    fillZero(z.ap);
    fillZero(z.ex);
    fillNames(z.bsN, 10, 120);
    fillNames(z.plN, 200, 78);
    fillNames(z.crN, 300, 27);
    fillNames(z.apN, 350, 30);
    return z;
}

KojinZaimu defaultKojinZaimu()
{
    KojinZaimu z;
    fillZero(z.kbs);
    fillZero(z.kpl);
    fillNames(z.kbsN, 1300, 51);
    fillNames(z.kplN, 1400, 52);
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
        flags.flags[6] = 1;
        flags.flags[14] = 1;
        flags.flags[20] = 1;
        data.gtZaimuFlags[p] = flags;
        data.gbytPeriodMarks[p] = 0;

        BunsekiApplication application;
        application.f5 = {0, 0, 0, 1, 1, 2, 0};
        application.f13[0] = QStringLiteral("0");
        application.f14[0] = QStringLiteral("0");
        data.gtBunsekiApplication[p] = application;
        data.gtBunsekiKikan[p] = BunsekiKikan{};

        data.gtHojinZaimu[p] = defaultHojinZaimu();
        data.gtKojinZaimu[p] = defaultKojinZaimu();

        KeisinApplicationOld keisin;
        keisin.head.byte1 = 1;
        keisin.head.byte2 = 1;
        keisin.head.amounts.fill(kZero);
        keisin.flags.bytes = {1, 1, 0, 1, 1, 1, 1};
        keisin.f7 = 1;
        keisin.amounts.cells.fill(kZero);
        data.gtKeisinApplicationOld[p] = keisin;

        KeisinApplicationHeader header;
        header.head.longs = {1, 0, 1};
        header.head.long4 = 1;
        header.head.long5 = 1;
        data.gtKeisinApplicationHeader[p] = header;
        data.gintKeisinTradePageCount[p] = 1;

        data.gtTechStaffListOld[p] = TechStaffListOld{};
        data.gtTechStaffListOld[p].resize(1);
        data.gintTechStaffPageCount[p] = 1;

        data.gtZaimuNotes[p] = ZaimuNotes{};
    }

    data.gtReviewStaff2002 = QList<StaffMember2002>(50);
    data.glngReviewStaffCount = 50;
    data.gcolStaffOrder.clear();
    for (qint16 i = 0; i < 50; ++i)
        data.gcolStaffOrder.append(i);

    data.gtKeisinResultsOld = QList<KeisinResultOld>(1);
    data.gintKeisinResultCount = 0;

    data.gtReviewStrings = QList<QString>(1);
    data.glngReviewStringCount = 1;

    data.glngFormatSwitch60 = 1;
    data.glngFormatSwitch70 = 1;
}

} // namespace vermove4

#include "conversions.h"

#include "dataset.h"
#include "eradates.h"

namespace vermove4 {

namespace {

const Variant kZero{qint16(0)};

template<typename T, std::size_t N, std::size_t M>
void copyLines(std::array<T, N> &target, int first, int last, const std::array<T, M> &source, int from)
{
    for (int i = first; i <= last; ++i)
        target[std::size_t(i)] = source[std::size_t(from + i - first)];
}

// Everything of a review application but the Singles, which the two versions hold in
// different numbers.
template<int To, int From>
void copyApplication(KeisinApplicationOf<To> &target, const KeisinApplicationOf<From> &source)
{
    target.head = source.head;
    target.flags.integers = source.flags.integers;
    target.flags.bytes = source.flags.bytes;
    target.pages = source.pages;
    target.amounts = source.amounts;
    target.ranges = source.ranges;
    target.texts = source.texts;
    target.f7 = source.f7;
    target.f8 = source.f8;
}

} // namespace

void ConvertPeriodV1To20(DataSet &data, int p)
{
    const HojinZaimu &s = data.gtHojinZaimuV1[p];
    HojinZaimu &t = data.gtHojinZaimu20[p];
    t.bsN = s.bsN;
    t.bs = s.bs;
    copyLines(t.plN, 0, 71, s.plN, 0);
    t.plN[72] = QString::fromUtf8("その他１６");
    copyLines(t.plN, 73, 79, s.plN, 72);
    copyLines(t.pl, 0, 68, s.pl, 0);
    t.pl[69] = kZero;
    copyLines(t.pl, 70, 74, s.pl, 69);
    t.crN = s.crN;
    t.apN = s.apN;
    t.cr = s.cr;
    t.ap = s.ap;
    t.ex = s.ex;

    const KojinZaimu &ks = data.gtKojinZaimuV1[p];
    KojinZaimu &kt = data.gtKojinZaimu[p];
    kt.kbsN = ks.kbsN;
    kt.kbs = ks.kbs;
    copyLines(kt.kplN, 0, 7, ks.kplN, 0);
    kt.kplN[8] = QString::fromUtf8("(労務外注費)");
    copyLines(kt.kplN, 9, 52, ks.kplN, 8);
    copyLines(kt.kpl, 0, 4, ks.kpl, 0);
    kt.kpl[5] = kZero;
    copyLines(kt.kpl, 6, 48, ks.kpl, 5);

    KeisinApplicationOld &application = data.gtKeisinApplicationOld[p];
    copyApplication(application, data.gtKeisinApplicationV1);
    for (int i = 0; i < 16; ++i)
        application.flags.singles[std::size_t(2 * i)] = data.gtKeisinApplicationV1.flags.singles[std::size_t(i)];

    // The list holds the pages the file gave it; a page count that disagrees cannot invent
    // or drop rows.
    const TechStaffListV1 &sourceList = data.gtTechStaffListV1;
    TechStaffListOld &list = data.gtTechStaffListOld[p];
    list.resize(sourceList.pages);
    for (int page = 0; page < sourceList.pages; ++page) {
        for (int row = 0; row < TechStaffListV1::rowsPerPage; ++row) {
            const TechStaffEntryV1 &from = sourceList.at(page, row);
            TechStaffEntryOld &to = list.at(page, row);
            to.f1 = from.f1;
            to.f2 = joinEraDate(from.f2[0], from.f2[1], from.f2[2], from.f2[3]).value_or(QString());
            to.f3 = from.f3;
            to.f4 = from.f4;
            to.f5 = from.f5;
            to.f6 = from.f6;
        }
    }
    list.counts = sourceList.counts;
    list.totals = sourceList.totals;
}

void ConvertPeriod20ToV1(DataSet &data, int p)
{
    const HojinZaimu &s = data.gtHojinZaimu20[p];
    HojinZaimu &t = data.gtHojinZaimuV1[p];
    t.bsN = s.bsN;
    t.bs = s.bs;
    copyLines(t.plN, 0, 71, s.plN, 0);
    copyLines(t.plN, 72, 78, s.plN, 73);
    t.plN[79].clear();
    copyLines(t.pl, 0, 68, s.pl, 0);
    copyLines(t.pl, 69, 73, s.pl, 70);
    t.pl[74] = kZero;
    t.crN = s.crN;
    t.apN = s.apN;
    t.cr = s.cr;
    t.ap = s.ap;
    t.ex = s.ex;

    const KojinZaimu &ks = data.gtKojinZaimu[p];
    KojinZaimu &kt = data.gtKojinZaimuV1[p];
    kt.kbsN = ks.kbsN;
    kt.kbs = ks.kbs;
    copyLines(kt.kplN, 0, 7, ks.kplN, 0);
    copyLines(kt.kplN, 8, 51, ks.kplN, 9);
    kt.kplN[52].clear();
    copyLines(kt.kpl, 0, 4, ks.kpl, 0);
    copyLines(kt.kpl, 5, 47, ks.kpl, 6);
    kt.kpl[48] = kZero;

    KeisinApplicationV1 &application = data.gtKeisinApplicationV1;
    copyApplication(application, data.gtKeisinApplicationOld[p]);
    for (int i = 0; i < 16; ++i)
        application.flags.singles[std::size_t(i)] = data.gtKeisinApplicationOld[p].flags.singles[std::size_t(2 * i)];

    const TechStaffListOld &sourceList = data.gtTechStaffListOld[p];
    TechStaffListV1 &list = data.gtTechStaffListV1;
    list.resize(sourceList.pages);
    for (int page = 0; page < sourceList.pages; ++page) {
        for (int row = 0; row < TechStaffListOld::rowsPerPage; ++row) {
            const TechStaffEntryOld &from = sourceList.at(page, row);
            TechStaffEntryV1 &to = list.at(page, row);
            to.f1 = from.f1;
            if (const auto parts = splitEraDate(from.f2))
                to.f2 = *parts;
            to.f3 = from.f3;
            to.f4 = from.f4;
            to.f5 = from.f5;
            to.f6 = from.f6;
        }
    }
    list.counts = sourceList.counts;
    list.totals = sourceList.totals;
}

} // namespace vermove4

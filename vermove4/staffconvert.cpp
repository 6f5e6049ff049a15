#include "conversions.h"

#include "dataset.h"
#include "eradates.h"

#include <conversion.h>
#include <date.h>

namespace vermove4 {

namespace {

// The date parts of old rows: four texts joined to "gee/mm/dd" when they make a date.
void joinInto(QString &target, const QString *parts)
{
    if (const auto joined = joinEraDate(parts[0], parts[1], parts[2], parts[3]))
        target = *joined;
}

void splitInto(QString *parts, const QString &text)
{
    if (const auto split = splitEraDate(text))
        std::copy(split->begin(), split->end(), parts);
}

} // namespace

void RebuildStaffOrder(DataSet &data)
{
    data.gcolStaffOrder.clear();
    for (qint32 i = 0; i < data.glngReviewStaffCount; ++i)
        data.gcolStaffOrder.append(qint16(i));
}

void ConvertStaffFromPages20(DataSet &data)
{
    const int pages = data.gintStaffPageCount;
    data.glngReviewStaffCount = pages * 20;
    data.gtReviewStaff2002 = QList<StaffMember2002>(qsizetype(pages) * 20);
    for (int page = 0; page < pages; ++page) {
        for (int row = 0; row < 20; ++row) {
            const StaffRow20 &s = data.gtStaffPages20.at(page, row);
            StaffMember2002 &t = data.gtReviewStaff2002[page * 20 + row];
            t.f1 = s.f1 == 0 ? QString() : QString::number(s.f1);
            t.f2 = s.f2;
            t.f3 = s.f3;
            t.f4 = s.f4;
            std::copy(s.f5.begin(), s.f5.end(), t.f5.begin());
            t.f6 = s.f6;
            t.f7 = s.f7;
            std::copy(s.f8.begin(), s.f8.end(), t.f8.begin());
            t.f9 = s.f9;
            t.f10 = s.f10;
            t.f11 = s.f11;
            t.f12 = s.f12;
            t.f13 = s.f13;
            t.f14 = s.f14;
            t.f15 = s.f15;
            t.f16 = s.f16;
            t.f17 = s.f17;
            static constexpr int kSlots[] = {0, 2, 4, 5, 6, 7};
            for (int k = 0; k < 6; ++k)
                t.f18[kSlots[k]] = s.f18[std::size_t(k)];
            std::copy(s.f19.begin(), s.f19.end(), t.f22.begin());
        }
    }
    RebuildStaffOrder(data);
}

void ConvertStaffToPages20(DataSet &data)
{
    const qint32 count = data.glngReviewStaffCount;
    // (m - 1) \ 20 + 1, the integer division truncating toward zero: no staff is one page.
    const int pages = (count - 1) / 20 + 1;
    data.gintStaffPageCount = qint16(pages);
    data.gtStaffPages20.resize(pages);
    for (qint32 i = 0; i < count && i < data.gtReviewStaff2002.size(); ++i) {
        const StaffMember2002 &s = data.gtReviewStaff2002[i];
        StaffRow20 &t = data.gtStaffPages20.at(i / 20, i % 20);
        t.f1 = vb::IsNumeric(s.f1) ? vb::CInt(double(vb::CLng(vb::Variant(s.f1)))) : qint16(0);
        t.f2 = s.f2;
        t.f3 = s.f3;
        t.f4 = s.f4;
        for (int k = 0; k < 10; ++k)
            t.f5[std::size_t(k)] = vb::CInt(double(s.f5[std::size_t(k)]));
        t.f6 = s.f6;
        t.f7 = s.f7;
        for (int k = 0; k < 2; ++k)
            t.f8[std::size_t(k)] = vb::CByte(double(s.f8[std::size_t(k)]));
        t.f9 = s.f9;
        t.f10 = s.f10;
        t.f11 = s.f11;
        t.f12 = s.f12;
        t.f13 = s.f13;
        t.f14 = s.f14;
        t.f15 = s.f15;
        t.f16 = s.f16;
        t.f17 = s.f17;
        static constexpr int kSlots[] = {0, 2, 4, 5, 6, 7};
        for (int k = 0; k < 6; ++k)
            t.f18[std::size_t(k)] = s.f18[kSlots[k]];
        std::copy(s.f22.begin(), s.f22.begin() + 4, t.f19.begin());
    }
}

void ConvertPagesAndCompanyV1To20(DataSet &data)
{
    const int pages = data.gintStaffPageCount;
    data.gtStaffPages20.resize(pages);
    for (int page = 0; page < pages; ++page) {
        for (int row = 0; row < 20; ++row) {
            const StaffRowV1 &s = data.gtStaffPagesV1.at(page, row);
            StaffRow20 &t = data.gtStaffPages20.at(page, row);
            t.f1 = s.f1;
            t.f2 = s.f2;
            joinInto(t.f3, s.f3.data());
            joinInto(t.f4, s.f4.data());
            std::copy(s.f5.begin(), s.f5.begin() + 5, t.f5.begin());
            for (int k = 0; k < 5; ++k) {
                t.f12[std::size_t(k)] = s.f12[std::size_t(5 * k)];
                joinInto(t.f13[std::size_t(k)], s.f12.data() + 5 * k + 1);
            }
            t.f8 = s.f6;
            t.f6 = s.f7;
            t.f7 = s.f8;
            t.f9 = s.f9;
            t.f10 = s.f10;
            t.f11 = s.f11;
            t.f14 = s.f13;
            t.f15 = s.f14;
            t.f16 = s.f15;
            t.f17 = s.f16;
            t.f18 = s.f17;
            t.f19 = s.f18;
        }
    }

    const CompanyInfoV1 &v1 = data.gtCompanyInfoV1;
    CompanyInfo2000 &c = data.gtCompanyInfo2000;
    c.f8[0] = v1.f1;
    for (int i = 0; i < 3; ++i) {
        // Version 1 knew only 平成 dates.
        const QString text = QString::fromUtf8("平成") + QString::number(v1.f2[std::size_t(i)]) + QString::fromUtf8("年")
            + QString::number(v1.f2[std::size_t(i + 3)]) + QString::fromUtf8("月")
            + QString::number(v1.f2[std::size_t(i + 6)]) + QString::fromUtf8("日");
        if (const auto date = recogniseDate(text))
            c.f2[std::size_t(i)] = formatDate(*date, QStringLiteral("gggee年mm月dd日"));
    }
    c.f1 = v1.f3;
    c.f4 = v1.f4;
    c.f6 = v1.f5;
    c.f3 = v1.f6;
    c.f7[0] = v1.f7;
    c.f10 = v1.f8;
    c.f11 = v1.f9;
    c.f13 = v1.f10;
    c.f14 = v1.f11;
}

void ConvertPagesAndCompany20ToV1(DataSet &data)
{
    const int pages = data.gintStaffPageCount;
    data.gtStaffPagesV1.resize(pages);
    for (int page = 0; page < pages; ++page) {
        for (int row = 0; row < 20; ++row) {
            const StaffRow20 &s = data.gtStaffPages20.at(page, row);
            StaffRowV1 &t = data.gtStaffPagesV1.at(page, row);
            t.f1 = s.f1;
            t.f2 = s.f2;
            splitInto(t.f3.data(), s.f3);
            splitInto(t.f4.data(), s.f4);
            std::copy(s.f5.begin(), s.f5.begin() + 5, t.f5.begin());
            for (int k = 0; k < 5; ++k) {
                t.f12[std::size_t(5 * k)] = s.f12[std::size_t(k)];
                splitInto(t.f12.data() + 5 * k + 1, s.f13[std::size_t(k)]);
            }
            t.f6 = s.f8;
            t.f7 = s.f6;
            t.f8 = s.f7;
            t.f9 = s.f9;
            t.f10 = s.f10;
            t.f11 = s.f11;
            t.f13 = s.f14;
            t.f14 = s.f15;
            t.f15 = s.f16;
            t.f16 = s.f17;
            t.f17 = s.f18;
            t.f18 = s.f19;
        }
    }

    const CompanyInfo2000 &c = data.gtCompanyInfo2000;
    CompanyInfoV1 &v1 = data.gtCompanyInfoV1;
    v1.f1 = c.f8[0];
    for (int i = 0; i < 3; ++i) {
        const auto date = recogniseDate(c.f2[std::size_t(i)]);
        if (!date)
            continue;
        const int eraYear = formatDate(*date, QStringLiteral("e")).toInt();
        v1.f2[std::size_t(i)] = quint8(eraYear >= 100 ? 99 : eraYear);
        v1.f2[std::size_t(i + 3)] = quint8(vb::Month(*date));
        v1.f2[std::size_t(i + 6)] = quint8(vb::Day(*date));
    }
    v1.f3 = c.f1;
    v1.f4 = c.f4;
    v1.f5 = c.f6;
    v1.f6 = c.f3;
    v1.f7 = c.f7[0];
    v1.f8 = c.f10;
    v1.f9 = c.f11;
    v1.f10 = c.f13;
    v1.f11 = c.f14;
}

void ConvertKihon2000To2002(DataSet &data)
{
    const CompanyInfo2000 &s = data.gtCompanyInfo2000;
    CompanyInfo2002 &t = data.gtCompanyInfo2002;
    t.f1 = s.f1;
    std::copy(s.f2.begin(), s.f2.end(), t.f2.begin());
    t.f3 = s.f3;
    t.f4 = s.f4;
    t.f5 = s.f5;
    t.f8 = s.f7;
    t.f9 = s.f8;
    t.f10 = s.f9;
    t.f7[1] = s.f6[0];
    t.f7[2] = s.f6[1];
    t.f11 = s.f10;
    t.f12 = s.f11;
    t.f13 = s.f12;
    t.f14 = s.f13;
    t.f15 = s.f14;
}

void ConvertKihon2002To2000(DataSet &data)
{
    const CompanyInfo2002 &s = data.gtCompanyInfo2002;
    CompanyInfo2000 &t = data.gtCompanyInfo2000;
    t.f1 = s.f1;
    std::copy(s.f2.begin(), s.f2.begin() + 4, t.f2.begin());
    t.f3 = s.f3;
    t.f4 = s.f4;
    t.f5 = s.f5;
    t.f7 = s.f8;
    t.f8 = s.f9;
    t.f9 = s.f10;
    t.f6[0] = s.f7[0] + s.f7[1];
    t.f6[1] = s.f7[2];
    t.f10 = s.f11;
    t.f11 = s.f12;
    t.f12 = s.f13;
    t.f13 = s.f14;
    t.f14 = s.f15;
}

namespace {

// Fields 3 to 22 mean the same in the 2002 and the current company record, in either direction.
template<typename From, typename To>
void copyKihonFields3To22(const From &s, To &t)
{
    t.f3 = s.f3;
    t.f4 = s.f4;
    t.f5 = s.f5;
    t.f6 = s.f6;
    t.f7 = s.f7;
    t.f8 = s.f8;
    t.f9 = s.f9;
    t.f10 = s.f10;
    t.f11 = s.f11;
    t.f12 = s.f12;
    t.f13 = s.f13;
    t.f14 = s.f14;
    t.f15 = s.f15;
    t.f16 = s.f16;
    t.f17 = s.f17;
    t.f18 = s.f18;
    t.f19 = s.f19;
    t.f20 = s.f20;
    t.f21 = s.f21;
    t.f22 = s.f22;
}

} // namespace

void ConvertKihon2002To2004(DataSet &data)
{
    const CompanyInfo2002 &s = data.gtCompanyInfo2002;
    CompanyInfo &t = data.gtCompanyInfo;
    t.f1 = s.f1;
    std::copy(s.f2.begin(), s.f2.end(), t.f2.begin());
    t.f2[5] = s.f2[2];
    copyKihonFields3To22(s, t);
    t.f23 = s.f14;
    t.f24 = s.f15;
}

void ConvertKihon2004To2002(DataSet &data)
{
    const CompanyInfo &s = data.gtCompanyInfo;
    CompanyInfo2002 &t = data.gtCompanyInfo2002;
    t.f1 = s.f1;
    std::copy(s.f2.begin(), s.f2.begin() + 5, t.f2.begin());
    copyKihonFields3To22(s, t);
}

} // namespace vermove4

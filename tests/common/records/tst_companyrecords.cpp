#include <companyrecords.h>

#include <gtest/gtest.h>

namespace {

// Walks a layout and counts what the file holds: texts (each a 2-byte count plus its bytes)
// and the plain bytes of fixed-size fields. The data file's section table gives both figures
// per record, so a member missing, doubled or of the wrong type shows up here.
struct CountingIo
{
    static constexpr bool reading = false;
    int texts = 0;
    int plainBytes = 0;

    void text(QString &) { ++texts; }
    void byte(quint8 &) { plainBytes += 1; }
    void int16(qint16 &) { plainBytes += 2; }
    void int32(qint32 &) { plainBytes += 4; }
    template<typename T> void record(T &value) { layout(*this, value); }
    template<typename T, std::size_t N> void fixedArray(std::array<T, N> &values)
    {
        for (T &value : values)
            field(value);
    }
    void field(QString &value) { text(value); }
    void field(quint8 &value) { byte(value); }
    void field(qint16 &value) { int16(value); }
    void field(qint32 &value) { int32(value); }
    template<typename T> requires std::is_class_v<T> void field(T &value) { record(value); }
};

template<typename T>
std::pair<int, int> countOf()
{
    CountingIo io;
    T value;
    io.record(value);
    return {io.texts, io.plainBytes};
}

TEST(CompanyRecords, LayoutsHoldTheTextsAndPlainBytesOfTheFileSections)
{
    EXPECT_EQ(countOf<CompanyInfo>(), std::make_pair(55, 2));
    EXPECT_EQ(countOf<FiscalPeriods>(), std::make_pair(60, 0));
    EXPECT_EQ(countOf<RegisteredAddress>(), std::make_pair(10, 0));
    EXPECT_EQ(countOf<LicensedTrades>(), std::make_pair(31, 124));
    EXPECT_EQ(countOf<EraDate>(), std::make_pair(1, 4));
    EXPECT_EQ(countOf<PostalCode>(), std::make_pair(2, 0));
    EXPECT_EQ(countOf<PhoneNumber>(), std::make_pair(3, 0));
}

} // namespace

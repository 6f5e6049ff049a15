// Readers of review files 7.0 to 9.3. Every file is built here field by field from the old
// layouts (the readers' own layout code is not used to write them), read, and checked after
// the conversions to the current records.

#include "reviewbytes.h"
#include "reviewfilefixture.h"

#include "FileControl.h"
#include "basShokuin.h"
#include "oldlistsinsource.h"
#include "oldrecords.h"
#include "oldreviewreaders.h"
#include "reviewdata.h"
#include "reviewfile.h"
#include "reviewfixups.h"
#include "reviewreset.h"

#include <binio.h>
#include <msgbox.h>
#include <objectfactory.h>
#include <renameonopen.h>
#include <testsupport.h>
#include <vermove4filecontrol.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <functional>
#include <random>
#include <utility>

#include <gtest/gtest.h>

using namespace fintrans;
using reviewfixture::u;

namespace {

// Writers of single values; records of the current layout go through their declared layout,
// which the 10.x tests pin.
struct FileWriter
{
    binio::Writer w;

    template<typename T>
    void rec(T value) { w.record(value); }
    void text(const QString &value) { QString v = value; w.text(v); }
    void i16(qint16 value) { w.int16(value); }
    void i32(qint32 value) { w.int32(value); }
    void byte(quint8 value) { w.byte(value); }
    void bytes(const QByteArray &value) { QByteArray v = value; w.raw(v, int(v.size())); }
    void variant(const vb::Variant &value) { vb::Variant v = value; w.variant(v); }
    template<typename T, std::size_t N>
    void array(const std::array<T, N> &values) { std::array<T, N> v = values; w.fixedArray(v); }
    qsizetype at() const { return w.position(); }
};

// Staff entry n of a layout: 2002 (fields 1-22, eight marks), 2007 (the same and fields
// 23-25) or 93 (sixteen marks and fields 23-25); expectedStaff() is what it becomes.
ReviewStaffMember expectedStaff(int layout, int n)
{
    ReviewStaffMember r;
    r.No = QString::number(n + 1);
    for (int i = 0; i < 4; ++i)
        r.Names[i] = QStringLiteral("氏名%1-%2").arg(n).arg(i);
    r.BirthDate = QStringLiteral("S5%1.1.1").arg(n);
    r.HireDate = QStringLiteral("R01.05.0%1").arg(n + 1);
    for (int i = 0; i < 10; ++i)
        r.QualificationCodes[i] = 100 * n + i + 1;
    r.CertificateNo = QStringLiteral("第%1号").arg(n);
    r.Sex = QStringLiteral("女");
    r.TradeCodes = {n + 1, n + 2};
    r.Position = QStringLiteral("課長");
    r.School = QStringLiteral("大学");
    r.Major = QStringLiteral("建築～");
    for (int i = 0; i < 5; ++i) {
        r.LicenceNames[i] = QStringLiteral("資格%1").arg(i);
        r.LicenceDates[i] = QStringLiteral("H2%1.4.1").arg(i);
    }
    r.Career = QStringLiteral("経歴%1").arg(n);
    r.Experience = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    r.JobType = QStringLiteral("施工");
    r.Remarks = QStringLiteral("㈱備考");
    for (int i = 0; i < (layout == 93 ? 16 : 8); ++i)
        r.Marks[i] = QStringLiteral("印%1").arg(i);
    r.EmploymentKind = qint16(1 + n % 2);
    r.Office = QStringLiteral("支店");
    r.Address = QStringLiteral("大阪府");
    for (int i = 0; i < 10; ++i)
        r.Others[i] = QStringLiteral("欄%1").arg(i);
    if (layout != 2002) {
        for (int i = 0; i < 31; ++i) {
            r.TradeFlags1[i] = quint8(i + n);
            r.TradeFlags2[i] = quint8(i * 2 + n);
        }
        for (int i = 0; i < 8; ++i)
            r.ClassCodes[i] = qint16(i + 10 * n);
    }
    r.TradeCodeSlots[0] = qint16(r.TradeCodes[0]);
    r.TradeCodeSlots[1] = qint16(r.TradeCodes[1]);
    return r;
}

void putStaff(FileWriter &f, int layout, int n)
{
    const ReviewStaffMember r = expectedStaff(layout, n);
    f.text(r.No);
    for (const QString &name : r.Names)
        f.text(name);
    f.text(r.BirthDate);
    f.text(r.HireDate);
    for (int i = 0; i < 10; ++i)
        f.i32(r.QualificationCodes[i]);
    f.text(r.CertificateNo);
    f.text(r.Sex);
    f.i32(r.TradeCodes[0]);
    f.i32(r.TradeCodes[1]);
    f.text(r.Position);
    f.text(r.School);
    f.text(r.Major);
    for (const QString &text : r.LicenceNames)
        f.text(text);
    for (const QString &text : r.LicenceDates)
        f.text(text);
    f.text(r.Career);
    for (const QString &text : r.Experience)
        f.text(text);
    f.text(r.JobType);
    f.text(r.Remarks);
    for (int i = 0; i < (layout == 93 ? 16 : 8); ++i)
        f.text(r.Marks[i]);
    f.i16(r.EmploymentKind);
    f.text(r.Office);
    f.text(r.Address);
    for (const QString &text : r.Others)
        f.text(text);
    if (layout != 2002) {
        f.array(r.TradeFlags1);
        f.array(r.TradeFlags2);
        f.array(r.ClassCodes);
    }
}

// The technical-staff list of review year `year` in the old form: page count, descriptor,
// rows (page fastest), then counts and totals. Year 1 holds two pages with a person whose
// further codes follow on a "+" row; version 7 rows lack the ten trailing texts. With
// `longPages`, every year holds that many pages instead, in which every third row continues the
// person above, the first (on no person) included.
int techPages(int year) { return year == 1 ? 2 : 1; }

void putLongTechRow(FileWriter &f, int year, int row, bool seven)
{
    const bool person = row % 3 != 0;
    for (int i = 0; i < 4; ++i)
        f.text(person ? QStringLiteral("技%1-%2-%3").arg(year).arg(row).arg(i) : QString());
    f.text(person ? QStringLiteral("S40.1.1") : QString());
    f.text(person ? QString() : QStringLiteral("+"));
    for (int i = 0; i < 5; ++i)
        f.i16(qint16(row % 1000 + i));
    f.byte(quint8(row % 29));
    f.byte(person ? 0 : quint8(row % 7));
    f.text(QStringLiteral("末%1").arg(row));
    if (!seven) {
        for (int i = 0; i < 10; ++i)
            f.text(person ? QStringLiteral("追%1-%2").arg(row).arg(i) : QString());
    }
}

void putTechStaff(FileWriter &f, int year, bool seven, int longPages = 0)
{
    const int pages = longPages > 0 ? longPages : techPages(year);
    f.i16(qint16(pages));
    // Two dimensions, the last first: 20 rows from 0, then the pages from 0.
    f.i16(2);
    f.i32(20);
    f.i32(0);
    f.i32(pages);
    f.i32(0);
    for (int row = 0; row < 20; ++row) {
        for (int page = 0; page < pages; ++page) {
            if (longPages > 0) {
                putLongTechRow(f, year, page * 20 + row, seven);
                continue;
            }
            const bool first = page == 0 && row == 0;
            const bool further = page == 0 && row == 1;
            for (int i = 0; i < 4; ++i)
                f.text(first ? QStringLiteral("技%1-%2").arg(year).arg(i) : QString());
            f.text(first ? QStringLiteral("S40.1.1") : QString());
            f.text(further ? QStringLiteral("+") : QString());
            for (int i = 0; i < 5; ++i)
                f.i16(qint16(first ? i + 1 : further ? i + 6 : 0));
            f.byte(first ? 3 : further ? 9 : 0);
            f.byte(first ? 0 : further ? 4 : 0);
            f.text(first ? QStringLiteral("末%1").arg(year) : QString());
            if (!seven) {
                for (int i = 0; i < 10; ++i)
                    f.text(first ? QStringLiteral("追%1").arg(i) : QString());
            }
        }
    }
    for (int t = 0; t < 28; ++t) {
        for (int g = 0; g < 3; ++g)
            f.i32(1000 * year + 100 * g + t);
    }
    for (int g = 0; g < 3; ++g)
        f.i32(9000 + g);
}

KyokaBasicInfo kyoka()
{
    KyokaBasicInfo k;
    k.PeriodNumbers = {QStringLiteral("第9期"), QStringLiteral("第8期")};
    k.FirstPeriodDates = {QStringLiteral("H17.04.01"), QStringLiteral("H18.03.31"), QStringLiteral("H18.05.20")};
    k.SecondPeriodDates = {QStringLiteral("H16.04.01"), QStringLiteral("H17.03.31"), QStringLiteral("H17.05.21")};
    for (int i = 0; i < 11; ++i) {
        k.Texts[i] = QStringLiteral("基%1").arg(i);
        k.Numbers[i] = 50 + i;
        k.Values[i] = vb::Variant(qint16(60 + i));
    }
    return k;
}

void putKyoka(FileWriter &f)
{
    const KyokaBasicInfo k = kyoka();
    for (const QString &t : k.PeriodNumbers)
        f.text(t);
    for (const QString &t : k.FirstPeriodDates)
        f.text(t);
    for (const QString &t : k.SecondPeriodDates)
        f.text(t);
    for (const QString &t : k.Texts)
        f.text(t);
    for (qint32 n : k.Numbers)
        f.i32(n);
    for (const vb::Variant &v : k.Values)
        f.variant(v);
}

// The review application of version 7: the current one without the ten telephone numbers.
void putKeisinApplication7(FileWriter &f, const KeisinApplication &a)
{
    f.rec(a.TradeFlags);
    f.array(a.Kind.KindSwitch);
    f.array(a.Kind.Field2);
    f.array(a.Kind.Field3);
    f.array(a.Pages);
    f.rec(a.CompletedWorks);
    f.rec(a.Dates);
    f.rec(a.TradeTexts);
    f.byte(a.Field7);
    f.i16(a.Field8);
}

QString oldText(int entry, int k) { return QStringLiteral("旧文%1-%2").arg(entry).arg(k); }
QString oldTrade(int row, int column, int i) { return QStringLiteral("業%1-%2-%3").arg(row).arg(column).arg(i); }
QString oldWorks(int column, int i) { return QStringLiteral("工%1-%2").arg(column).arg(i); }
QString oldAsset(int column, int i) { return QStringLiteral("資%1-%2").arg(column).arg(i); }
QString lineAmount(int table, int i) { return QString::number(table * 1000 + i); }

struct Version
{
    int major;
    int minor;
    bool seven() const { return major == 7; }
    bool eightEarly() const { return major == 8 && minor <= 4; }
    bool nine() const { return major == 9; }
    bool threePeriods() const { return seven() || eightEarly(); }
    int staffLayout() const { return threePeriods() ? 2002 : nine() && minor == 3 ? 93 : 2007; }
    std::string name() const { return std::to_string(major) + "." + std::to_string(minor); }
};

constexpr int kStaff = 3;
constexpr int kStrings = 2;

struct Built
{
    QByteArray bytes;
    qsizetype staffCountAt = 0;
    qsizetype techStaffAt = 0;   // page count of review year 1
};

// A file of `v` with data in every record: current-layout records from `r`, the old ones
// spelled out above. `staffCount` and `stringCount` are what the file stores before the lists.
// With `longPages`, the technical-staff lists are that long (see putTechStaff) and the results
// take 7 for each page, each told apart by its texts.
Built build(const Version &v, const ReviewDataSet &r, qint32 staffCount = kStaff, qint32 stringCount = kStrings,
            int longPages = 0)
{
    FileWriter f;
    Built built;
    f.bytes(reviewfixture::header(QStringLiteral("KorvanKei"), v.major, v.minor));
    f.rec(r.gtCompanyInfo);
    const auto staffList = [&] {
        built.staffCountAt = f.at();
        f.i32(staffCount);
        for (int n = 0; n < std::max(staffCount, 1); ++n)
            putStaff(f, v.staffLayout(), n);
    };
    const auto stringList = [&] {
        f.i32(stringCount);
        for (int n = 0; n < std::max(stringCount, 1); ++n)
            f.text(QStringLiteral("文字列%1").arg(n));
    };
    const auto results = [&] {
        const int count = longPages > 0 ? 7 * longPages : 3;
        f.i16(qint16(count - 1));
        for (int i = 0; i < count; ++i) {
            KeisinResultOld result = r.gtKeisinResultsOld[i % 3];
            if (longPages > 0) {
                result.Field2 = QStringLiteral("結果%1").arg(i);
                result.TradeValues(i % 33, i % 3) = i;
            }
            f.rec(result);
        }
    };
    const auto techStaff = [&](int k) {
        if (k == 1)
            built.techStaffAt = f.at();
        putTechStaff(f, k, v.seven(), longPages);
    };

    if (v.threePeriods()) {
        results();
        f.byte(2);   // the stored current period, never taken
        f.byte(r.gbytZaimuUnitMode);
        for (int k = 0; k < 3; ++k) {
            f.rec(r.gtZaimuFlags[k]);
            f.rec(r.gtHojinZaimu[k]);
            f.rec(r.gtKojinZaimu[k]);
            f.rec(r.gtZaimuNotes[k]);
            f.rec(r.gtBunsekiApplication[k]);
            if (v.seven())
                putKeisinApplication7(f, r.gtKeisinApplication[k]);
            else
                f.rec(r.gtKeisinApplication[k]);
            f.i16(r.gintKeisinTradePageCount[k]);
            techStaff(k);
            f.rec(r.gtBunsekiKikan[k]);
            f.rec(r.gtKeisinApplicationHeader[k]);
        }
        staffList();
        stringList();
        if (v.seven()) {
            f.i32(5);   // glngOldFileOption
            putKyoka(f);
            built.bytes = f.w.take();
            return built;
        }
        putKyoka(f);
        f.rec(r.gtRegisteredAddress);
        if (v.minor <= 2) {
            for (int row = 0; row < 28; ++row) {
                for (int c = 0; c < 2; ++c) {
                    for (int i = 0; i < 21; ++i)
                        f.text(oldTrade(row, c, i));
                }
            }
        } else {
            f.array(r.gtTradeTextTables);
        }
        for (int e = 0; e < 15; ++e) {
            for (int k = 0; k < 3; ++k)
                f.text(oldText(e, k));
        }
        if (v.minor <= 3) {
            const CompletedWorksTable &w = r.gtCompletedWorksInput;
            for (int c = 0; c < 5; ++c) {
                for (int i = 0; i < 31; ++i)
                    f.text(oldWorks(c, i));
            }
            f.i32(w.Field2);
            f.array(w.Dates1);
            f.array(w.Dates2);
            f.array(w.Field5);
            f.rec(w.Amounts);
            f.rec(w.Texts);
        } else {
            f.rec(r.gtCompletedWorksInput);
        }
        f.array(r.gbytReviewBlock260);
        if (v.minor == 0) {
            built.bytes = f.w.take();
            return built;
        }
        const auto lines = [&](int table, int count) {
            for (int i = 0; i < count; ++i)
                f.text(lineAmount(table, i));
            for (int i = 0; i < count; ++i)
                f.text(QStringLiteral("行名%1").arg(i));
        };
        f.rec(r.gtHojinBSBreakdown);
        lines(1, 151);
        for (int c = 0; c < 3; ++c) {
            for (int i = 0; i < 31; ++i)
                f.text(oldAsset(c, i));
        }
        f.rec(r.gtHojinPLBreakdown);
        lines(2, 101);
        f.rec(r.gtKojinBSBreakdown);
        lines(3, 81);
        f.rec(r.gtKojinPLBreakdown);
        lines(4, 81);
        for (int i = 0; i < 30; ++i)
            f.text(QStringLiteral("期日%1").arg(i));
        f.array(r.gbytBunsekiZeroFlags);
        if (v.minor >= 2)
            f.rec(r.gtCostReportDetails);
        if (v.minor >= 3)
            f.rec(r.gtTaxSetting);
        if (v.minor == 4)
            f.array(r.glngReviewOptions);
        built.bytes = f.w.take();
        return built;
    }

    f.rec(r.gtFiscalPeriods);
    f.rec(r.gtRegisteredAddress);
    f.rec(r.gtLicensedTrades);
    staffList();
    for (int k = 0; k < 5; ++k) {
        f.rec(r.gtZaimuFlags[k]);
        f.rec(r.gtHojinZaimu[k]);
        f.rec(r.gtKojinZaimu[k]);
        f.rec(r.gtZaimuNotes[k]);
        f.rec(r.gtBunsekiApplication[k]);
        f.rec(r.gtBunsekiKikan[k]);
    }
    for (int k = 0; k < 3; ++k) {
        f.rec(r.gtKeisinApplication[k]);
        f.rec(r.gtKeisinApplicationHeader[k]);
        f.i16(r.gintKeisinTradePageCount[k]);
        techStaff(k);
    }
    f.rec(r.gtHojinBSBreakdown);
    f.rec(r.gtFixedAssetRegister);
    f.rec(r.gtHojinPLBreakdown);
    f.rec(r.gtKojinBSBreakdown);
    f.rec(r.gtKojinPLBreakdown);
    f.rec(r.gtCostReportDetails);
    f.rec(r.gtSgaAllocation);
    f.rec(r.gtAppropriationDetails);
    f.rec(r.gtKengyoCostDetails);
    for (int k = 0; k < 5; ++k) {
        f.rec(r.gtHojinSeparateItems[k]);
        f.rec(r.gtKojinSeparateItems[k]);
    }
    f.rec(r.gtTaxSetting);
    f.array(r.gbytBunsekiZeroFlags);
    f.array(r.glngReviewOptions);
    f.array(r.glngIssuedShares);
    f.array(r.gtTradeTextTables);
    if (v.nine() || v.minor == 6) {
        f.array(r.gtReviewTextEntries);
    } else {
        for (int e = 0; e < 15; ++e) {
            for (int k = 0; k < 3; ++k)
                f.text(oldText(e, k));
        }
    }
    f.rec(r.gtCompletedWorksInput);
    f.array(r.gbytReviewBlock260);
    f.byte(4);   // the stored current period
    f.byte(r.gbytZaimuUnitMode);
    stringList();
    results();
    f.rec(r.gtReviewBlock24);
    if (v.nine()) {
        f.array(r.glngZaimuLayoutType);
        f.array(r.gtZaimuNotesTable);
        f.array(r.gtEquityChanges);
        if (v.minor >= 1) {
            f.rec(r.gtCompanyExtra);
            f.rec(r.gtReviewExtra);
        }
        if (v.minor >= 2)
            f.rec(r.gtReviewBlock400);
    }
    built.bytes = f.w.take();
    return built;
}

// Reads the file at `path` with `reader`, through one open of it.
bool readAs(bool (*reader)(ReviewSource &, int, std::optional<StaffInSource> *), const QString &path, int minor)
{
    ReviewSource file(path);
    return reader(file, minor, nullptr);
}

const Version kVersions[] = {{7, 0}, {7, 1}, {8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 6},
                             {9, 0}, {9, 1}, {9, 2}, {9, 3}};

int readerFor(const Version &v, const QString &path)
{
    if (v.seven())
        return readAs(ReadReviewFile7, path, v.minor);
    if (v.eightEarly())
        return readAs(ReadReviewFile8, path, v.minor);
    if (v.major == 8)
        return readAs(ReadReviewFile85, path, v.minor - 5);
    return readAs(ReadReviewFile9, path, v.minor);
}

class OldReviewReaders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        msgbox::scriptAnswers({});
        folder = testsupport::freshFolder(QString::fromLatin1(
            ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        rich = reviewfixture::richDataSet();
        // A 7.0 file's statements go through arithmetic; plain amounts keep that quiet.
        for (int k = 0; k < kPeriods; ++k) {
            for (int i = 54; i <= 58; ++i)
                rich->gtHojinZaimu[k].BS[i] = vb::Variant(qint32(1000 * k + i));
            rich->gtHojinZaimu[k].PL[26] = vb::Variant(qint16(26));
            rich->gtHojinZaimu[k].PL[27] = vb::Variant(qint16(27));
        }
        InitReviewDataSet();
        reset = std::make_unique<ReviewDataSet>(fresh.data());
    }
    void TearDown() override { msgbox::resetScript(); }

    QString write(const QByteArray &bytes, const char *name = "old.tdt")
    {
        const QString path = folder + QLatin1Char('/') + QString::fromUtf8(name);
        EXPECT_TRUE(testsupport::writeFile(path, bytes));
        return path;
    }
    // The refusal of a damaged file names the file the reader was given.
    QStringList damagedMessage() const { return {damagedReviewFileMessage(folder + QStringLiteral("/old.tdt"))}; }
    QStringList shown() const
    {
        QStringList prompts;
        for (const msgbox::Shown &s : msgbox::shownMessages())
            prompts.append(s.prompt);
        return prompts;
    }

    struct Source
    {
        QString name;
        QByteArray bytes;
        bool versionConverterReads = false;
    };

    // A file of every version either converter reads, with `staff` members, named by version
    // and `size`: those of the layouts of the version converter's tests, which it reads too,
    // and those of this library's layouts up to 10.1.
    QList<Source> sourcesOfEveryVersion(int staff, const QString &size) const
    {
        QList<Source> sources;
        reviewbytes::Shape shape;
        shape.staffCount = staff;
        shape.staffPages = (staff + 19) / 20;
        const auto old = [&](const char *version, QByteArray bytes) {
            sources.append({QString::fromLatin1(version) + u'-' + size, std::move(bytes), true});
        };
        old("1", reviewbytes::buildV1(1, shape));
        old("2.0", reviewbytes::build20(1, shape));
        old("5.0", reviewbytes::build50(1, shape));
        old("6.0", reviewbytes::build60(1, shape));
        old("7.0b", reviewbytes::build7(0, 1, shape));
        old("7.1b", reviewbytes::build7(1, 1, shape));
        for (const Version &v : kVersions)
            sources.append({QString::fromStdString(v.name()) + u'-' + size, build(v, *rich, staff).bytes});
        auto current = std::make_unique<ReviewDataSet>(*rich);
        current->glngReviewStaffCount = staff;
        current->gtReviewStaff.clear();
        current->gcolStaffOrder.clear();
        for (int n = 0; n < staff; ++n) {
            current->gtReviewStaff.append(expectedStaff(93, n));
            current->gcolStaffOrder.append(n);
        }
        for (const int minor : {0, 1}) {
            current->gtReviewFileHeader = ReviewFileHeader{QStringLiteral("KorvanKei"), 10, qint16(minor)};
            sources.append({QStringLiteral("10.%1-").arg(minor) + size, *encodeReviewFile(*current, minor == 1)});
        }
        return sources;
    }

    ReviewDataOverride fresh;
    std::unique_ptr<ReviewDataSet> rich;
    std::unique_ptr<ReviewDataSet> reset;   // the data set as the caller reset it
    QString folder;
};

} // namespace

TEST_F(OldReviewReaders, EveryVersionReadsWholeAndConverts)
{
    for (const Version &v : kVersions) {
        SCOPED_TRACE(v.name());
        msgbox::scriptAnswers({});
        fresh.data() = *reset;
        ASSERT_TRUE(readerFor(v, write(build(v, *rich).bytes)));
        EXPECT_TRUE(shown().isEmpty());
        const ReviewDataSet &d = fresh.data();
        const int periods = v.threePeriods() ? 3 : 5;

        EXPECT_EQ(d.gtCompanyInfo, rich->gtCompanyInfo);
        EXPECT_EQ(d.gbytZaimuUnitMode, rich->gbytZaimuUnitMode);
        EXPECT_EQ(d.gbytCurrentPeriod, 0) << "the stored current period is never taken";
        for (int k = 0; k < kPeriods; ++k) {
            const ReviewDataSet &source = k < periods ? *rich : *reset;
            EXPECT_EQ(d.gtKojinZaimu[k], source.gtKojinZaimu[k]) << k;
            EXPECT_EQ(d.gtZaimuNotes[k], source.gtZaimuNotes[k]) << k;
            EXPECT_EQ(d.gtBunsekiApplication[k], source.gtBunsekiApplication[k]) << k;
            EXPECT_EQ(d.gtBunsekiKikan[k], source.gtBunsekiKikan[k]) << k;
            EXPECT_EQ(d.gtZaimuFlags[k], source.gtZaimuFlags[k]) << k;
            if (k >= periods || !v.seven()) {
                EXPECT_EQ(d.gtHojinZaimu[k], source.gtHojinZaimu[k]) << k;
            }
        }
        for (int k = 0; k < 3; ++k) {
            KeisinApplication application = rich->gtKeisinApplication[k];
            if (v.seven())
                application.Kind.Phones = {};
            EXPECT_EQ(d.gtKeisinApplication[k], application) << k;
            EXPECT_EQ(d.gtKeisinApplicationHeader[k], rich->gtKeisinApplicationHeader[k]) << k;
            EXPECT_EQ(d.gintKeisinTradePageCount[k], rich->gintKeisinTradePageCount[k]) << k;
        }

        // Staff: the file's layout widened to the review roster, in file order.
        ASSERT_EQ(d.glngReviewStaffCount, kStaff);
        ASSERT_EQ(d.gtReviewStaff.size(), kStaff);
        for (int n = 0; n < kStaff; ++n)
            EXPECT_EQ(d.gtReviewStaff[n], expectedStaff(v.staffLayout(), n)) << n;
        EXPECT_EQ(d.gcolStaffOrder, (QList<int>{0, 1, 2}));
        EXPECT_EQ(d.glngReviewStringCount, kStrings);
        EXPECT_EQ(d.gtReviewStrings.value(1).Text, QStringLiteral("文字列1"));

        // Review results: the old Long groups into groups 1 and 5, 3 and 6, 4 and 7.
        ASSERT_EQ(d.gtKeisinResults.size(), 3);
        const KeisinResultOld &old = rich->gtKeisinResultsOld[2];
        EXPECT_EQ(d.gtKeisinResults[2].Field2, old.Field2);
        EXPECT_EQ(d.gtKeisinResults[2].TradeValues(7, 5), old.TradeValues(7, 0));
        EXPECT_EQ(d.gtKeisinResults[2].TradeValues(7, 7), old.TradeValues(7, 2));

        // Technical staff: the person of year 1 with the codes of the "+" row, on 30-row pages.
        const TechStaffList &list = d.gtTechStaffList[1];
        ASSERT_EQ(list.pageCount(), 2);
        const TechStaffEntry &person = list.entry(0, 0);
        EXPECT_EQ(person.Field1[3], QStringLiteral("技1-3"));
        EXPECT_EQ(person.Field2, QStringLiteral("S40.1.1"));
        EXPECT_EQ(person.Field9, QStringLiteral("末1"));
        EXPECT_EQ(person.QualificationCodes[9], 10);
        EXPECT_EQ(person.Field5, (std::array<quint8, 2>{3, 4}));
        EXPECT_EQ(person.Field10[9], v.seven() ? QString() : QStringLiteral("追9"));
        EXPECT_EQ(d.gtTechStaffList[0].pageCount(), 1);
        // Version 7 counted its classes where the current list keeps classes 0-2, later old
        // files where it keeps classes 5-7.
        const int countedClass = v.seven() ? 0 : 5;
        EXPECT_EQ(list.TradeCount(countedClass + 2, 27), 1227);
        EXPECT_EQ(list.ClassTotal[countedClass + 1], 9001);

        if (v.threePeriods()) {
            EXPECT_EQ(d.gtKyokaBasicInfo, kyoka());
            EXPECT_EQ(d.gtFiscalPeriods.PeriodNo[0], rich->gtCompanyInfo.PeriodNo);
            EXPECT_EQ(d.gtFiscalPeriods.EndDate[1], QStringLiteral("H18.03.31"));
            EXPECT_EQ(d.gtFiscalPeriods.StartDate[2], QStringLiteral("H16.04.01"));
            // 8.0 gives the earlier periods only their dates.
            EXPECT_EQ(d.gtFiscalPeriods.PeriodNo[1], v.major == 8 && v.minor == 0 ? QString() : QStringLiteral("第9期"));
            EXPECT_EQ(d.glngZaimuCalcWay, (std::array<qint32, kPeriodSlots>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                                            1, 1, 1, 1, 1, 1}));
            // The catch-all lines of the statements also stand as separately shown items.
            EXPECT_EQ(d.gtHojinSeparateItems[1].Name[0][0], d.gtHojinZaimu[1].BSName[12]);
            EXPECT_EQ(d.gtHojinSeparateItems[3], reset->gtHojinSeparateItems[3]);
        } else {
            EXPECT_EQ(d.gtFiscalPeriods, rich->gtFiscalPeriods);
            EXPECT_EQ(d.gtLicensedTrades, rich->gtLicensedTrades);
            EXPECT_EQ(d.gtHojinSeparateItems, rich->gtHojinSeparateItems);
            EXPECT_EQ(d.glngIssuedShares, rich->glngIssuedShares);
            EXPECT_EQ(d.gtReviewBlock24, rich->gtReviewBlock24);
            EXPECT_EQ(d.gtSgaAllocation, rich->gtSgaAllocation);
            EXPECT_EQ(d.gtFixedAssetRegister, rich->gtFixedAssetRegister);
            EXPECT_EQ(d.gtCompletedWorksInput, rich->gtCompletedWorksInput);
        }
        if (!v.seven()) {
            EXPECT_EQ(d.gtRegisteredAddress, rich->gtRegisteredAddress);
        }

        // Review texts: old entries fill three texts and leave the rest as reset.
        const bool oldTexts = v.eightEarly() || (v.major == 8 && v.minor == 5);
        if (oldTexts) {
            EXPECT_EQ(d.gtReviewTextEntries[14].Texts[2], oldText(14, 2));
            EXPECT_EQ(d.gtReviewTextEntries[14].Texts[3], reset->gtReviewTextEntries[14].Texts[3]);
        } else if (!v.seven()) {
            EXPECT_EQ(d.gtReviewTextEntries, rich->gtReviewTextEntries);
        }

        const bool nine = v.nine();
        EXPECT_EQ(d.glngZaimuLayoutType, nine ? rich->glngZaimuLayoutType : reset->glngZaimuLayoutType);
        EXPECT_EQ(d.gtZaimuNotesTable, nine ? rich->gtZaimuNotesTable : reset->gtZaimuNotesTable);
        EXPECT_EQ(d.gtEquityChanges, nine ? rich->gtEquityChanges : reset->gtEquityChanges);
        EXPECT_EQ(d.gtCompanyExtra, nine && v.minor >= 1 ? rich->gtCompanyExtra : reset->gtCompanyExtra);
        EXPECT_EQ(d.gtReviewBlock400, nine && v.minor >= 2 ? rich->gtReviewBlock400 : reset->gtReviewBlock400);
        if (nine) {
            EXPECT_NE(d.glngZaimuCalcWay[0], 0) << "unset generations are filled from the periods";
        }
        // What no version before 10 stores keeps its reset value.
        EXPECT_EQ(d.gtTradeValueTables, reset->gtTradeValueTables);
        EXPECT_EQ(d.gtOtherReviewItems, reset->gtOtherReviewItems);
        EXPECT_EQ(d.gtCompletedWorksResult, reset->gtCompletedWorksResult);
    }
}

TEST_F(OldReviewReaders, VersionsEightZeroToEightFourFillWhatEachStores)
{
    for (int minor = 0; minor <= 4; ++minor) {
        const Version v{8, minor};
        SCOPED_TRACE(v.name());
        fresh.data() = *reset;
        ASSERT_TRUE(readAs(ReadReviewFile8, write(build(v, *rich).bytes), minor));
        const ReviewDataSet &d = fresh.data();

        // 8.0 to 8.2 fill entries 0-8 of the first two columns of review year 0 only.
        const TradeTextTable &table = d.gtTradeTextTables[0];
        if (minor <= 2) {
            EXPECT_EQ(table.Row[27].Column[1][8], oldTrade(27, 1, 8));
            EXPECT_EQ(table.Row[27].Column[1][9], reset->gtTradeTextTables[0].Row[27].Column[1][9]);
            EXPECT_EQ(table.Row[0].Column[2], reset->gtTradeTextTables[0].Row[0].Column[2]);
            EXPECT_EQ(d.gtTradeTextTables[1], reset->gtTradeTextTables[1]);
        } else {
            EXPECT_EQ(d.gtTradeTextTables, rich->gtTradeTextTables);
        }

        // The old completed-works table had 31 entries in its leading columns.
        const CompletedWorksTable &works = d.gtCompletedWorksInput;
        if (minor <= 3) {
            EXPECT_EQ(works.Columns[4][30], oldWorks(4, 30));
            EXPECT_TRUE(works.Columns[4][31].isEmpty());
            EXPECT_EQ(works.Amounts, rich->gtCompletedWorksInput.Amounts);
            EXPECT_EQ(works.Texts, rich->gtCompletedWorksInput.Texts);
        } else {
            EXPECT_EQ(works, rich->gtCompletedWorksInput);
        }

        // The breakdowns keep their amounts and the captions the defaults do not set; the
        // default captions are given afresh after they were read.
        const bool details = minor >= 1;
        const ReviewDataSet &breakdowns = details ? *rich : *reset;
        EXPECT_EQ(d.gtHojinBSBreakdown.Amount, breakdowns.gtHojinBSBreakdown.Amount);
        EXPECT_EQ(d.gtHojinBSBreakdown.Name(150, 10), breakdowns.gtHojinBSBreakdown.Name(150, 10));
        EXPECT_EQ(d.gtHojinBSBreakdown.Name(0, 0), u("現金"));
        EXPECT_EQ(d.gtKojinPLBreakdown.Amount, breakdowns.gtKojinPLBreakdown.Amount);
        EXPECT_EQ(d.gtKojinPLBreakdown.TaxMark, breakdowns.gtKojinPLBreakdown.TaxMark);
        EXPECT_EQ(d.gtHojinBSLines.Amount[150], details ? lineAmount(1, 150) : reset->gtHojinBSLines.Amount[150]);
        EXPECT_EQ(d.gtKojinPLLines.Amount[80], details ? lineAmount(4, 80) : reset->gtKojinPLLines.Amount[80]);
        EXPECT_EQ(d.gtFixedAssetRegister.Column3[30],
                  details ? oldAsset(2, 30) : reset->gtFixedAssetRegister.Column3[30]);
        EXPECT_EQ(d.gtFixedAssetRegister.Column4, reset->gtFixedAssetRegister.Column4);
        EXPECT_EQ(d.gbytBunsekiZeroFlags, details ? rich->gbytBunsekiZeroFlags : reset->gbytBunsekiZeroFlags);
        const ReviewDataSet &cost = minor >= 2 ? *rich : *reset;
        EXPECT_EQ(d.gtCostReportDetails.ExpenseAmount, cost.gtCostReportDetails.ExpenseAmount);
        EXPECT_EQ(d.gtCostReportDetails.ExpenseName[40], cost.gtCostReportDetails.ExpenseName[40]);
        EXPECT_EQ(d.gtTaxSetting, minor >= 3 ? rich->gtTaxSetting : reset->gtTaxSetting);
        EXPECT_EQ(d.glngReviewOptions, minor == 4 ? rich->glngReviewOptions : reset->glngReviewOptions);
        // 8.0 gives the earlier periods their dates only.
        EXPECT_EQ(d.gtFiscalPeriods.ProfitDate[1], minor == 0 ? QString() : QStringLiteral("H18.05.20"));
    }
}

TEST_F(OldReviewReaders, ZeroCountsFollowEachVersionsRule)
{
    // 8.0-8.4 take a stored 0 as one entry; 8.5 and later one string entry, but no staff;
    // version 7 dimensions neither.
    const struct { Version v; qint32 staff; qint32 strings; bool read; } cases[] = {
        {{8, 2}, 0, 0, true}, {{8, 5}, kStaff, 0, true}, {{9, 3}, kStaff, 0, true},
        {{8, 6}, 0, kStrings, false}, {{9, 0}, 0, kStrings, false},
        {{7, 1}, 0, kStrings, false}, {{7, 1}, kStaff, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.v.name() + " staff " + std::to_string(c.staff) + " strings " + std::to_string(c.strings));
        msgbox::scriptAnswers({});
        fresh.data() = *reset;
        EXPECT_EQ(readerFor(c.v, write(build(c.v, *rich, c.staff, c.strings).bytes)), c.read);
        if (!c.read) {
            EXPECT_EQ(shown(), damagedMessage());
            EXPECT_EQ(fresh.data(), *reset);
            continue;
        }
        EXPECT_EQ(fresh.data().glngReviewStaffCount, std::max(c.staff, 1));
        EXPECT_EQ(fresh.data().gtReviewStaff.value(0), expectedStaff(c.v.staffLayout(), 0));
        EXPECT_EQ(fresh.data().glngReviewStringCount, std::max(c.strings, 1));
        EXPECT_EQ(fresh.data().gtReviewStrings.value(0).Text, QStringLiteral("文字列0"));
    }
}

TEST_F(OldReviewReaders, DamagedFilesAreRefusedAndChangeNothing)
{
    // A file read earlier stays in place when the next one is refused.
    ASSERT_TRUE(readAs(ReadReviewFile9, write(build({9, 3}, *rich).bytes, "good.tdt"), 3));
    const ReviewDataSet before = fresh.data();
    const StaffStaging stagingBefore = staffStaging();
    msgbox::scriptAnswers({});

    for (const Version &v : kVersions) {
        SCOPED_TRACE(v.name());
        const Built built = build(v, *rich);
        QByteArray hugeCount = built.bytes;
        hugeCount.replace(built.staffCountAt, 4, QByteArray::fromHex("ffffff7f"));
        QByteArray threeDimensions = built.bytes;
        threeDimensions[built.techStaffAt + 2] = 3;
        QByteArray otherPages = built.bytes;   // the descriptor says 3 pages, the count 2
        otherPages[built.techStaffAt + 2 + 2 + 8] = 3;
        QByteArray noPages = built.bytes;
        noPages.replace(built.techStaffAt, 2, QByteArray::fromHex("0000"));

        // Bytes after the layout, and a file cut inside its last record.
        const QList<QByteArray> damaged{built.bytes + QByteArray(1, '\0'), hugeCount, threeDimensions, otherPages,
                                        noPages, built.bytes.chopped(1)};
        for (const QByteArray &bytes : std::as_const(damaged)) {
            msgbox::scriptAnswers({});
            EXPECT_FALSE(readerFor(v, write(bytes))) << damaged.indexOf(bytes);
            EXPECT_EQ(shown(), damagedMessage());
            EXPECT_TRUE(fresh.data() == before);
            EXPECT_TRUE(staffStaging() == stagingBefore);
        }
    }

    msgbox::scriptAnswers({});
    const QString missing = folder + QStringLiteral("/missing.tdt");
    EXPECT_FALSE(readAs(ReadReviewFile8, missing, 4));
    EXPECT_EQ(shown().size(), 1);
    EXPECT_TRUE(fresh.data() == before);
}

TEST_F(OldReviewReaders, VersionSevenTailAndStatementLayout)
{
    // A 7.1 file may end right after the option Long: no period record, period 0 from the
    // company record, the earlier periods empty.
    const Built built = build({7, 1}, *rich);
    QByteArray shortFile = built.bytes;
    FileWriter kyokaOnly;
    putKyoka(kyokaOnly);
    const qsizetype kyokaBytes = kyokaOnly.at();
    shortFile.chop(kyokaBytes);
    ASSERT_TRUE(readAs(ReadReviewFile7, write(shortFile), 1));
    ReviewDataSet &d = fresh.data();
    EXPECT_EQ(d.gtKyokaBasicInfo, KyokaBasicInfo{});
    EXPECT_EQ(d.gtFiscalPeriods.EndDate[0], rich->gtCompanyInfo.Dates[1]);
    EXPECT_TRUE(d.gtFiscalPeriods.EndDate[1].isEmpty());
    EXPECT_EQ(d.glngZaimuCalcWay[20], 1);
    EXPECT_EQ(d.glngOldFileOption, 5);

    // A file cut inside the period record is damaged: refused, nothing converted half-way.
    fresh.data() = *reset;
    EXPECT_FALSE(readAs(ReadReviewFile7, write(built.bytes.chopped(kyokaBytes - 3)), 1));
    EXPECT_EQ(shown(), damagedMessage());
    EXPECT_TRUE(d == *reset);

    // 7.0 statements: numbered "other" names that moved take the 7.1 names, the 7.0 names
    // stay, the deferred-asset amounts are regrouped. The appropriation names 37 and 38 are
    // set in every version 7 file.
    rich->gtHojinZaimu[0].BSName[56] = u("新株発行費");
    rich->gtHojinZaimu[0].BSName[59] = u("開発費");
    rich->gtHojinZaimu[0].BSName[60] = u("その他３");
    rich->gtHojinZaimu[0].BSName[91] = u("その他12");
    rich->gtHojinZaimu[0].PLName[34] = u("その他１");
    rich->gtHojinZaimu[0].PLName[35] = u("その他の費用");
    rich->gtHojinZaimu[0].ApprName[37] = u("任意");
    rich->gtHojinZaimu[1].BS[57] = vb::Variant(QStringLiteral("abc"));   // cannot be added
    for (int minor : {0, 1}) {
        SCOPED_TRACE(minor);
        msgbox::scriptAnswers({});
        fresh.data() = *reset;
        ASSERT_TRUE(readAs(ReadReviewFile7, write(build({7, minor}, *rich).bytes), minor));
        const HojinZaimu &z = d.gtHojinZaimu[0];
        const HojinZaimu &source = rich->gtHojinZaimu[0];
        EXPECT_EQ(z.ApprName[37], u("その他１"));
        EXPECT_EQ(z.ApprName[38], u("その他２"));
        if (minor == 1) {
            EXPECT_TRUE(shown().isEmpty());
            EXPECT_EQ(z.BS, source.BS);
            EXPECT_EQ(z.BSName, source.BSName);
            EXPECT_EQ(d.gtHojinZaimu[1].BS, rich->gtHojinZaimu[1].BS);
            continue;
        }
        EXPECT_EQ(z.BSName[56], u("新株発行費"));
        EXPECT_EQ(z.BSName[59], u("開発費"));
        EXPECT_EQ(z.BSName[60], u("その他２８"));
        EXPECT_EQ(z.BSName[91], u("その他１６"));
        EXPECT_EQ(z.BSName[57], source.BSName[57]);
        EXPECT_EQ(z.BS[54], vb::Variant(qint32(57 + 58)));
        EXPECT_EQ(z.BS[55], source.BS[54]);
        EXPECT_EQ(z.BS[57], source.BS[56]);
        EXPECT_EQ(z.BS[58], vb::Variant(qint16(0)));
        EXPECT_EQ(z.PLName[30], u("研究費及び開発費償却"));
        EXPECT_EQ(z.PLName[31], u("その他１"));
        EXPECT_EQ(z.PLName[34], u("その他２"));
        EXPECT_EQ(z.PLName[35], u("その他の費用"));
        EXPECT_EQ(z.PL[26], vb::Variant(qint16(53)));
        EXPECT_EQ(z.PL[27], vb::Variant(qint16(0)));
        // Period 1 stops at the amount it cannot add, with the error box; the read goes on.
        EXPECT_EQ(shown().size(), 1);
        EXPECT_EQ(d.gtHojinZaimu[1].BS[55], rich->gtHojinZaimu[1].BS[55]);
        EXPECT_EQ(d.gtHojinZaimu[2].BS[54], vb::Variant(qint32(2057 + 2058)));
    }
}

TEST_F(OldReviewReaders, FilesEndingEarlyReadOnlyAtARecordBoundary)
{
    const auto sizeOf = [](auto record) { return binio::write(record).size(); };
    const qsizetype block24 = sizeOf(rich->gtReviewBlock24);
    qsizetype results = 2;
    for (int i = 0; i < 3; ++i)
        results += sizeOf(rich->gtKeisinResultsOld[i]);
    // What the file lacks: its last bytes, or everything from the staff count on.
    enum Missing { Block24, ResultsAndBlock24, Block400, FromStaffCount, Cut };
    const struct { const char *name; Version v; Missing missing; qsizetype drop; } cases[] = {
        {"8.5 without its last record", {8, 5}, Block24, block24},
        {"8.6 without results and last record", {8, 6}, ResultsAndBlock24, block24 + results},
        {"9.2 without its last record", {9, 2}, Block400, sizeOf(rich->gtReviewBlock400)},
        {"8.2 ending before its staff count", {8, 2}, FromStaffCount, 0},
        {"8.5 cut inside its last record", {8, 5}, Cut, 1},
        {"8.5 cut inside the results", {8, 5}, Cut, block24 + 1},
        {"7.1 cut inside the staff list", {7, 1}, Cut, 0},
        // A staff count of 0 cannot be dimensioned, whether stored or missing.
        {"9.0 ending before its staff count", {9, 0}, FromStaffCount, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        msgbox::scriptAnswers({});
        fresh.data() = *reset;
        const Built built = build(c.v, *rich);
        QByteArray bytes = built.bytes.chopped(c.drop);
        if (c.missing == FromStaffCount)
            bytes = built.bytes.left(built.staffCountAt);
        else if (c.drop == 0)
            bytes = built.bytes.left(built.staffCountAt + 4 + 10);
        const bool read = c.missing != Cut && (!c.v.nine() || c.missing == Block400);
        EXPECT_EQ(readerFor(c.v, write(bytes)), read);
        const ReviewDataSet &d = fresh.data();
        if (!read) {
            EXPECT_EQ(shown(), damagedMessage());
            EXPECT_TRUE(d == *reset);
            continue;
        }
        // What the file holds is read and converted as usual; what it lacks reads empty.
        EXPECT_TRUE(shown().isEmpty());
        EXPECT_EQ(d.gtCompanyInfo, rich->gtCompanyInfo);
        EXPECT_EQ(d.gtTechStaffList[1].pageCount(), 2);
        switch (c.missing) {
        case FromStaffCount:
            // 8.0-8.4 take a count of 0 as one entry: one empty member and one empty text.
            EXPECT_EQ(d.glngReviewStaffCount, 1);
            EXPECT_EQ(d.gtReviewStrings, QList<ReviewString>(1));
            EXPECT_EQ(d.gtKyokaBasicInfo, KyokaBasicInfo{});
            EXPECT_EQ(d.gbytReviewBlock260, decltype(d.gbytReviewBlock260){});
            break;
        case ResultsAndBlock24:
            EXPECT_EQ(d.gintKeisinResultCount, 0);
            ASSERT_EQ(d.gtKeisinResults.size(), 1);
            EXPECT_EQ(d.gtKeisinResults[0].Field2, QString());
            EXPECT_EQ(d.gtKeisinResults[0].TradeValues, KeisinResult{}.TradeValues);
            [[fallthrough]];
        case Block24:
            EXPECT_EQ(d.gtReviewBlock24, ReviewBlock24{});
            EXPECT_EQ(d.gtReviewStaff.value(2), expectedStaff(c.v.staffLayout(), 2));
            break;
        default:
            EXPECT_EQ(d.gtReviewBlock400, ReviewBlock400{});
            EXPECT_EQ(d.gtCompanyExtra, rich->gtCompanyExtra);
            EXPECT_EQ(d.gtKeisinResults.value(1).Field2, rich->gtKeisinResultsOld[1].Field2);
            break;
        }
    }
}

TEST(OldReviewNames, NumberedOtherNames)
{
    const struct { const char *text; bool numbered; } cases[] = {
        {"その他３", true}, {"その他12", true}, {"その他２８", true}, {"その他 5", true},
        {"その他", false}, {"その他の", false}, {"その他１a", false}, {"そのほか１", false}, {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsNumberedOtherName(u(c.text)), c.numbered) << c.text;
}

TEST_F(OldReviewReaders, ShortEightOneFilesReadAgainInTheShortLayout)
{
    FileWriter f;
    f.bytes(reviewfixture::header(QStringLiteral("KorvanKei"), 8, 1));
    f.rec(rich->gtCompanyInfo);
    for (int k = 0; k < 3; ++k) {
        f.rec(rich->gtZaimuFlags[k]);
        f.rec(rich->gtHojinZaimu[k]);
        f.rec(rich->gtKojinZaimu[k]);
        f.rec(rich->gtZaimuNotes[k]);
        f.rec(rich->gtBunsekiApplication[k]);
        f.rec(rich->gtBunsekiKikan[k]);
    }
    putKyoka(f);
    f.array(rich->gbytBunsekiZeroFlags);
    const QByteArray bytes = f.w.take();

    fresh.data().glngPrefCode = 27;
    ASSERT_TRUE(readAs(ReadReviewFile8, write(bytes), 1));
    EXPECT_TRUE(shown().isEmpty());
    const ReviewDataSet &d = fresh.data();
    EXPECT_EQ(d.glngPrefCode, 0);
    EXPECT_EQ(d.gtCompanyInfo, rich->gtCompanyInfo);
    EXPECT_EQ(d.gtHojinZaimu[2], rich->gtHojinZaimu[2]);
    EXPECT_EQ(d.gtBunsekiKikan[1], rich->gtBunsekiKikan[1]);
    EXPECT_EQ(d.gtKyokaBasicInfo, kyoka());
    EXPECT_EQ(d.gbytBunsekiZeroFlags, rich->gbytBunsekiZeroFlags);
    // None of the conversions ran: no periods, no rule generations, the reset roster.
    EXPECT_EQ(d.gtFiscalPeriods, reset->gtFiscalPeriods);
    EXPECT_EQ(d.glngZaimuCalcWay, reset->glngZaimuCalcWay);
    EXPECT_EQ(d.gtReviewStaff, reset->gtReviewStaff);
    EXPECT_EQ(d.gcolStaffOrder.size(), 50);

    // Neither layout: refused, nothing changed.
    msgbox::scriptAnswers({});
    const ReviewDataSet before = fresh.data();
    EXPECT_FALSE(readAs(ReadReviewFile8, write(bytes.chopped(1)), 1));
    EXPECT_EQ(shown(), damagedMessage());
    EXPECT_TRUE(fresh.data() == before);
}

TEST_F(OldReviewReaders, HandWrittenRecordsHoldTheBytesOfTheOldLayouts)
{
    // The test's own writers against bytes counted by hand, so that a shared misreading of
    // the layouts by the readers and these tests would show.
    FileWriter staffList;
    putTechStaff(staffList, 1, true);
    const QByteArray list = staffList.w.take();
    EXPECT_EQ(list.left(20), QByteArray::fromHex("0200" "0200" "14000000" "00000000" "02000000" "00000000"));
    // 40 rows of version 7, pages varying fastest: the first person (page 0 row 0), an empty
    // row (page 1 row 0), the "+" row (page 0 row 1), then empty rows; counts and totals.
    const int firstRow = 4 * (2 + 5) + (2 + 7) + 2 + 5 * 2 + 2 + (2 + 3);
    const int emptyRow = 4 * 2 + 2 + 2 + 5 * 2 + 2 + 2;
    const int furtherRow = emptyRow + 1;
    EXPECT_EQ(list.size(), 20 + firstRow + furtherRow + 38 * emptyRow + 84 * 4 + 3 * 4);
    EXPECT_EQ(list.mid(20 + firstRow + emptyRow + 4 * 2 + 2, 3), QByteArray::fromHex("01002b"));
    EXPECT_EQ(binio::write(TechStaffEntry7{}).size(), emptyRow);
    EXPECT_EQ(binio::write(TechStaffEntryOld{}).size(), emptyRow + 20);
    EXPECT_EQ(binio::write(KyokaBasicInfo{}).size(), 2 * 2 + 3 * 2 + 3 * 2 + 11 * 2 + 11 * 4 + 11 * 2);

    FileWriter application;
    putKeisinApplication7(application, rich->gtKeisinApplication[0]);
    KeisinApplication7 seven;
    EXPECT_EQ(binio::write(seven).size(), binio::write(KeisinApplication{}).size() - 10 * binio::write(PhoneNumber{}).size());
    ASSERT_TRUE(binio::read(application.w.bytes(), seven));
    EXPECT_EQ(seven.Kind.Field2, rich->gtKeisinApplication[0].Kind.Field2);
    EXPECT_EQ(seven.Field8, rich->gtKeisinApplication[0].Field8);
}

TEST_F(OldReviewReaders, DataConvertBringsEveryOldVersionToTenOne)
{
    FileControl control;
    for (const Version &v : kVersions) {
        SCOPED_TRACE(v.name());
        msgbox::scriptAnswers({});
        const QString source = write(build(v, *rich).bytes, "source.tdt");
        const QString target = folder + QStringLiteral("/target.tdt");
        ASSERT_TRUE(control.DataConvert(source, target));
        EXPECT_TRUE(shown().isEmpty());

        const QByteArray written = testsupport::readFile(target);
        EXPECT_EQ(written.left(15), QByteArray::fromHex("0900") + "KorvanKei" + QByteArray::fromHex("0a000100"));
        auto back = std::make_unique<ReviewDataSet>();
        ASSERT_TRUE(decodeReviewFile(written, true, *back));
        EXPECT_EQ(back->gtCompanyInfo, rich->gtCompanyInfo);
        EXPECT_EQ(back->gtReviewStaff.value(2), expectedStaff(v.staffLayout(), 2));
        EXPECT_EQ(back->gtTechStaffList[1].entry(0, 0).QualificationCodes[9], 10);
        EXPECT_EQ(back->gtTechStaffList[1].pageCount(), 2);
        EXPECT_EQ(back->gtKeisinResults.value(1).Field2, rich->gtKeisinResultsOld[1].Field2);

        // The file holds the data set that the same bytes read from memory give (the header is
        // the writer's), the staff roster included, which the conversion took from its source.
        EXPECT_EQ(fresh.data().glngReviewStaffCount, 0) << "the conversion holds no roster";
        ASSERT_TRUE(readReviewBytes(testsupport::readFile(source)));
        fresh.data().gtReviewFileHeader = back->gtReviewFileHeader;
        EXPECT_EQ(*encodeReviewFile(fresh.data(), true), written);
    }

    // LoadFile reads 9.x directly.
    msgbox::scriptAnswers({});
    ASSERT_TRUE(control.LoadFile(write(build({9, 1}, *rich).bytes, "load.tdt")));
    EXPECT_EQ(fresh.data().gtCompanyExtra, rich->gtCompanyExtra);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 3) << "no temporary file stays";
}

TEST_F(OldReviewReaders, FilesOfTheVersionConverterReadLikeAnyOther)
{
    // The version converter's 7.1 writer and the 7.x reader here share one layout: a 7.1 file
    // it rewrote reads as the original does, and a 6.0 file it wrote comes up through it.
    auto plain = std::make_unique<ReviewDataSet>(*rich);
    plain->gtHojinZaimu = reset->gtHojinZaimu;
    plain->gtKojinZaimu = reset->gtKojinZaimu;
    const QString original = write(build({7, 1}, *plain).bytes, "original.tdt");
    ASSERT_TRUE(readAs(ReadReviewFile7, original, 1));
    const ReviewDataSet direct = fresh.data();

    auto converter = com::CreateObject<com::Vermove4FileControl>(QString::fromLatin1(kVermove4ProgId));
    ASSERT_TRUE(converter);
    converter->setQuiet(true);
    const QString rewritten = folder + QStringLiteral("/rewritten.tdt");
    ASSERT_TRUE(converter->DataConvert(original, rewritten)) << converter->messages().join(u'\n').toStdString();
    fresh.data() = *reset;
    ASSERT_TRUE(readAs(ReadReviewFile7, rewritten, 1));
    EXPECT_TRUE(fresh.data() == direct);

    const QString sixty = folder + QStringLiteral("/sixty.tdt");
    ASSERT_TRUE(converter->DataConvertDown(original, sixty, 4));
    FileControl control;
    const QString target = folder + QStringLiteral("/target.tdt");
    ASSERT_TRUE(control.DataConvert(sixty, target)) << control.messages().join(u'\n').toStdString();
    auto back = std::make_unique<ReviewDataSet>();
    ASSERT_TRUE(decodeReviewFile(testsupport::readFile(target), true, *back));
    EXPECT_EQ(back->glngReviewStaffCount, kStaff);
    EXPECT_EQ(back->gtReviewStaff.value(1).Names, expectedStaff(2002, 1).Names);
    EXPECT_EQ(back->gtTechStaffList[1].entry(0, 0).QualificationCodes[9], 10);
    EXPECT_EQ(back->gtTechStaffList[1].entry(0, 0).Field1, direct.gtTechStaffList[1].entry(0, 0).Field1);
    EXPECT_EQ(back->gtHojinZaimu[0].ApprName[38], u("その他２"));
}

// The bytes each conversion writes are pinned: every version either converter reads, with a
// roster of a few members and with one that spans several of the windows the readers and writers
// work in, through this library's DataConvert and the version converter's DataConvert and
// DataConvertDown. The SHA-256 of each source and of what the conversion wrote must be those under
// golden/ (TENDRA_UPDATE_GOLDEN=1 writes them afresh).
TEST_F(OldReviewReaders, EveryConversionWritesTheBytesItWroteBefore)
{
    constexpr int kLargeRoster = 4000;
    QList<Source> sources = sourcesOfEveryVersion(kStaff, QStringLiteral("small"));
    sources += sourcesOfEveryVersion(kLargeRoster, QStringLiteral("large"));

    const auto sha256 = [](const QByteArray &bytes) {
        return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    };
    FileControl control;
    control.setQuiet(true);
    auto versions = com::CreateObject<com::Vermove4FileControl>(QString::fromLatin1(kVermove4ProgId));
    ASSERT_TRUE(versions);
    versions->setQuiet(true);
    const QString target = folder + QStringLiteral("/target.tdt");
    QStringList lines;
    for (const Source &s : std::as_const(sources)) {
        const QString source = write(s.bytes, "source.tdt");
        const auto line = [&](const QString &conversion, bool converted) {
            lines.append(s.name + u' ' + conversion + u' ' + sha256(s.bytes) + u' '
                         + (converted ? sha256(testsupport::readFile(target)) : QStringLiteral("failed")));
            QFile::remove(target);
        };
        line(QStringLiteral("fintrans"), control.DataConvert(source, target));
        if (!s.versionConverterReads)
            continue;
        line(QStringLiteral("vermove4"), versions->DataConvert(source, target));
        for (const int code : {1, 2, 3, 4})
            line(QStringLiteral("vermove4-down%1").arg(code), versions->DataConvertDown(source, target, code));
    }

    QFile golden(QStringLiteral(CONVERSION_GOLDEN_FILE));
    if (qEnvironmentVariableIsSet("TENDRA_UPDATE_GOLDEN")) {
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
        golden.write((lines.join(u'\n') + u'\n').toUtf8());
        return;
    }
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QStringList expected = QString::fromUtf8(golden.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), expected.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]);
}

// A member reads its source through the one file it opened: a file renamed over the source's name
// right after that open is never read, whatever the version (those before 7.0 go through the
// version converter, which is handed the open file), and each member opens its source once.
TEST_F(OldReviewReaders, AFileRenamedOverTheSourceOnceItIsOpenIsNeverRead)
{
    FileControl control;
    control.setQuiet(true);
    const QString source = folder + QStringLiteral("/source.tdt");
    const QString other = folder + QStringLiteral("/other.tdt");
    const QString target = folder + QStringLiteral("/target.tdt");
    for (const Source &s : sourcesOfEveryVersion(kStaff, QStringLiteral("small"))) {
        SCOPED_TRACE(s.name.toStdString());
        ASSERT_TRUE(testsupport::writeFile(source, s.bytes));
        ASSERT_TRUE(control.DataConvert(source, target)) << control.messages().join(u'\n').toStdString();
        const QByteArray converted = testsupport::readFile(target);
        QFile::remove(target);
        ASSERT_TRUE(control.LoadFile(source));
        const ReviewDataSet loaded = fresh.data();

        const struct
        {
            const char *member;
            std::function<bool()> call;
            std::function<bool()> readTheFileOpened;
        } members[] = {
            {"DataConvert", [&] { return control.DataConvert(source, target); },
             [&] { return testsupport::readFile(target) == converted; }},
            {"LoadFile", [&] { return control.LoadFile(source); }, [&] { return fresh.data() == loaded; }},
        };
        for (const auto &m : members) {
            // Another review file, of a version of its own, takes the source's name as soon as the
            // member has opened it.
            ASSERT_TRUE(testsupport::writeFile(source, s.bytes));
            ASSERT_TRUE(testsupport::writeFile(other, reviewbytes::build7(1, 2)));
            bool done = false;
            {
                const testsupport::RenameOnOpen swap(source, other);
                done = m.call();
                EXPECT_EQ(swap.opens(), 1) << m.member;
                EXPECT_TRUE(swap.renamed()) << m.member;
            }
            EXPECT_TRUE(done) << m.member << ": " << control.messages().join(u'\n').toStdString();
            EXPECT_TRUE(m.readTheFileOpened()) << m.member;
            QFile::remove(target);
        }
    }
}

// DataConvert leaves the technical-staff rows and the results of a 7.x file in the file and takes
// them from there as it writes; it must write what reading them all into the data set writes. The
// rows mix persons with continuation rows (one before any person), over several pages of both
// lists, so that a row taken from the wrong place or a person cut at a page shows.
TEST_F(OldReviewReaders, DataConvertOfLongListsWritesWhatTheHeldListsWrite)
{
    reviewbytes::Shape shape;
    shape.techPages = 7;
    shape.results = 9;
    QByteArray bytes = reviewbytes::build7(1, 1, shape);
    // Every row's sixth text reads "tq", a continuation; two rows of three become persons.
    const QByteArray mark("\x02\x00tq", 4);
    int row = 0;
    for (qsizetype at = bytes.indexOf(mark); at >= 0; at = bytes.indexOf(mark, at), ++row) {
        if (row % 3 == 0) {
            at += mark.size();
            continue;
        }
        bytes.replace(at, mark.size(), QByteArray("\x00\x00", 2));
    }
    ASSERT_GT(row, 3 * 7 * 20 - 1);
    const QString source = write(bytes, "long.tdt");

    RenewReviewDataSet();
    InitReviewDataSet();
    {
        ReviewSource file(source);
        ASSERT_TRUE(ReadReviewFile7(file, 1));
    }
    ASSERT_GT(reviewData().gtTechStaffList[0].pageCount(), 1);
    ApplyReadFixups(kReviewVersion71);
    const QString held = folder + QStringLiteral("/held.tdt");
    ASSERT_TRUE(WriteReviewFile(held, 1));

    FileControl control;
    control.setQuiet(true);
    const QString streamed = folder + QStringLiteral("/streamed.tdt");
    ASSERT_TRUE(control.DataConvert(source, streamed)) << control.messages().join(u'\n').toStdString();
    EXPECT_EQ(testsupport::readFile(streamed), testsupport::readFile(held));
}

// The same for every version this library reads itself: lists of several pages in each review
// year, persons and continuation rows mixed (the first row continuing no one), and a few dozen
// results, each told apart, so that an entry taken from the wrong place or in the wrong layout
// shows.
TEST_F(OldReviewReaders, DataConvertOfLongListsOfEveryOldVersionWritesWhatTheHeldListsWrite)
{
    FileControl control;
    control.setQuiet(true);
    const QString held = folder + QStringLiteral("/held.tdt");
    const QString streamed = folder + QStringLiteral("/streamed.tdt");
    for (const Version &v : kVersions) {
        SCOPED_TRACE(v.name());
        const QString source = write(build(v, *rich, kStaff, 6, 5).bytes, "long.tdt");
        RenewReviewDataSet();
        InitReviewDataSet();
        ASSERT_TRUE(readerFor(v, source));
        ASSERT_EQ(reviewData().gtTechStaffList[2].pageCount(), 3);
        ASSERT_EQ(reviewData().gintKeisinResultCount, 34);
        ApplyReadFixups(GetReviewFileVersion(source, true));
        ASSERT_TRUE(WriteReviewFile(held, 1));

        ASSERT_TRUE(control.DataConvert(source, streamed)) << control.messages().join(u'\n').toStdString();
        EXPECT_EQ(testsupport::readFile(streamed), testsupport::readFile(held));
    }
}

// DataConvert leaves the technical-staff entries of a current file in the file as well, and takes
// them from there as it writes; it must write what holding them writes, both layouts, each review
// year of its own number of pages and every entry told apart.
TEST_F(OldReviewReaders, DataConvertOfACurrentFilesTechnicalStaffWritesWhatTheHeldListsWrite)
{
    for (std::size_t year = 0; year < rich->gtTechStaffList.size(); ++year) {
        TechStaffList &list = rich->gtTechStaffList[year];
        list.resize(int(2 + 3 * year));
        for (int page = 0; page < list.pageCount(); ++page) {
            for (int row = 0; row < TechStaffList::rowsPerPage; ++row) {
                TechStaffEntry &entry = list.entry(page, row);
                entry.Field1[0] = QStringLiteral("技術者%1-%2-%3").arg(year).arg(page).arg(row);
                entry.QualificationCodes[150] = qint16(page * 100 + row);
                entry.Field15[30] = qint16(year);
            }
        }
    }
    FileControl control;
    control.setQuiet(true);
    const QString held = folder + QStringLiteral("/held.tdt");
    const QString streamed = folder + QStringLiteral("/streamed.tdt");
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "10.1" : "10.0");
        rich->gtReviewFileHeader.Minor = full ? 1 : 0;
        const QString source = write(*encodeReviewFile(*rich, full), "current.tdt");
        RenewReviewDataSet();
        InitReviewDataSet();
        ASSERT_TRUE(ReadReviewFile(source, full ? 1 : 0));
        ASSERT_EQ(reviewData().gtTechStaffList, rich->gtTechStaffList);
        ApplyReadFixups(full ? kReviewVersion101 : kReviewVersion100);
        ASSERT_TRUE(WriteReviewFile(held, 1));

        ASSERT_TRUE(control.DataConvert(source, streamed)) << control.messages().join(u'\n').toStdString();
        EXPECT_EQ(testsupport::readFile(streamed), testsupport::readFile(held));
        for (const TechStaffList &list : reviewData().gtTechStaffList)
            EXPECT_LE(list.Entry.size(), TechStaffList::rowsPerPage) << "the conversion holds no technical-staff list";
    }
}

// The rows, strings and results left in the file are read again as they are written: a file written
// since it was read (with the very bytes it held) no longer gives them, and the conversion fails with
// the damaged-file message, the previous target kept. The roster is held here, so that the lists are
// the first to meet the file again; of a current file the technical-staff entries and the strings are
// left there.
TEST_F(OldReviewReaders, ListsOfAFileWrittenSinceItWasReadFailAsDamagedAndKeepThePreviousTarget)
{
    using Reader = bool (*)(ReviewSource &, int, std::optional<StaffInSource> *, OldListsInSource *);
    const struct
    {
        Version v;
        Reader read;
        int minor;
    } cases[] = {{{7, 1}, ReadReviewFile7, 1}, {{8, 0}, ReadReviewFile8, 0}, {{8, 6}, ReadReviewFile85, 1},
                 {{9, 3}, ReadReviewFile9, 3}, {{10, 1}, ReadReviewFile, 1}};
    const QString target = folder + QStringLiteral("/target.tdt");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.v.name());
        const bool current = c.v.major == 10;
        const QByteArray bytes = current ? *encodeReviewFile(*rich, true) : build(c.v, *rich, kStaff, kStrings, 2).bytes;
        const QString source = write(bytes);
        ASSERT_TRUE(testsupport::writeFile(target, "previous"));
        msgbox::scriptAnswers({});
        RenewReviewDataSet();
        InitReviewDataSet();
        ReviewSource file(source);
        std::optional<StaffInSource> staff;
        OldListsInSource lists;
        ASSERT_TRUE(c.read(file, c.minor, &staff, &lists));
        ASSERT_TRUE(staff && lists.strings);
        ASSERT_EQ(bool(lists.techStaff[0] && lists.results), !current);
        ASSERT_EQ(bool(lists.techEntries[0] && lists.techEntries[2]), current);
        Result<QList<ReviewStaffMember>> roster = staff->held();
        ASSERT_TRUE(roster);
        reviewData().gtReviewStaff = std::move(*roster);

        QFile rewritten(source);
        ASSERT_TRUE(rewritten.open(QIODevice::ReadWrite));
        ASSERT_EQ(rewritten.write(bytes), bytes.size());
        rewritten.close();
        EXPECT_FALSE(WriteReviewFile(target, 1, nullptr, &lists));
        EXPECT_EQ(shown(), damagedMessage());
        EXPECT_EQ(testsupport::readFile(target), QByteArray("previous"));
    }
}

// Whatever the version converter writes, this library reads: old files of every version it reads,
// mutated where their layout hangs on a count (each count and descriptor field set to each value
// of a table) and at random bytes (a fixed seed), are converted up to 7.1 or down to an older
// version; each file it writes must convert here with no message. A refusal of the version
// converter is always allowed: it says why itself.
TEST_F(OldReviewReaders, WhatTheVersionConverterWritesOfAMutatedOldFileThisLibraryReads)
{
    const reviewbytes::Shape shape{
        .staffPages = 2, .staffCount = 3, .techPages = 2, .techContinuationEvery = 3, .results = 2, .strings = 2};
    auto converter = com::CreateObject<com::Vermove4FileControl>(QString::fromLatin1(kVermove4ProgId));
    ASSERT_TRUE(converter);
    converter->setQuiet(true);
    FileControl control;
    control.setQuiet(true);
    const QString source = folder + QStringLiteral("/source.tdt");
    const QString written = folder + QStringLiteral("/written.tdt");
    const QString current = folder + QStringLiteral("/current.tdt");
    std::mt19937 random(20250611);
    int conversions = 0;
    int writtenFiles = 0;
    for (const reviewbytes::Version &version : reviewbytes::versions()) {
        QList<reviewbytes::StoredCount> counts;
        const QByteArray good = version.build(1, shape, &counts);
        QList<std::pair<QString, QByteArray>> mutants;
        for (const reviewbytes::StoredCount &count : std::as_const(counts)) {
            const qint32 stored = count.size == 2 ? qFromLittleEndian<qint16>(good.constData() + count.offset)
                                                  : qFromLittleEndian<qint32>(good.constData() + count.offset);
            const qint32 largest = count.size == 2 ? 0x7fff : 0x7fffffff;
            for (const qint32 value : {-1, 0, 1, stored - 1, stored + 1, largest, -largest - 1})
                mutants.append({count.what + u' ' + QString::number(value), reviewbytes::withCount(good, counts, count.what, value)});
        }
        // One to three bytes anywhere, each an edge value or any value.
        const quint8 edges[] = {0x00, 0x01, 0x02, 0x7f, 0x80, 0xff};
        for (int m = 0; m < 100; ++m) {
            QByteArray bytes = good;
            QString what = QStringLiteral("bytes");
            const int changed = 1 + int(random() % 3);
            for (int i = 0; i < changed; ++i) {
                const qsizetype at = qsizetype(random() % quint32(bytes.size()));
                const quint8 value = random() % 2 ? edges[random() % std::size(edges)] : quint8(random());
                bytes[at] = char(value);
                what += QStringLiteral(" %1=%2").arg(at).arg(value);
            }
            mutants.append({what, bytes});
        }
        for (const auto &[what, bytes] : std::as_const(mutants)) {
            // Up to 7.1, or down to 1, 2.0, 5.0 or 6.0, in turn.
            const int nVersion = conversions++ % 5;
            SCOPED_TRACE(std::string(version.name) + ", " + what.toStdString() + ", to " + std::to_string(nVersion));
            ASSERT_TRUE(testsupport::writeFile(source, bytes));
            QFile::remove(written);
            const bool converted = nVersion == 0 ? converter->DataConvert(source, written)
                                                 : converter->DataConvertDown(source, written, nVersion);
            if (!converted) {
                EXPECT_FALSE(converter->messages().isEmpty());
                continue;
            }
            ++writtenFiles;
            msgbox::scriptAnswers({});
            EXPECT_TRUE(control.DataConvert(written, current)) << control.messages().join(u'\n').toStdString();
            EXPECT_TRUE(shown().isEmpty());
        }
    }
    // The mutants include files the version converter writes, not refusals alone.
    EXPECT_GT(writtenFiles, conversions / 4);
}

// The SS review-data conversion on builder-made ledger trees: the driver's common ledger step
// (roots, missing files, layouts, log), the company ledger, review periods and base date, the
// analysis application ledgers, and the trade pages they rebuild.

#include "ledgerimage.h"
#include "ssreviewtree.h"

#include <customerfile.h>
#include <libraryhooks.h>
#include <mdlConvertSSCommon.h>
#include <mdlConvertSSToKs.h>
#include <mdlConvertSyukan_Set.h>
#include <reviewdata.h>
#include <reviewreset.h>

#include <msgbox.h>
#include <testsupport.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>

#include <functional>

using namespace fintrans;
using namespace fintrans::mdlConvertSSToKs;

namespace {

const QString kCode = sstest::kReviewCode;

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

using sstest::Table;
using sstest::treeAt;
using sstest::treeWith;

// 決財務台帳 of layout 453 with a term number and a review base date.
Table ketsuZaimu(const char *term, int year, int month, int day, int layoutNo = 453)
{
    sstest::FileImage image(1500);
    image.put(11, sstest::packed(QString::fromLatin1(term), 3));
    image.put(1373, sstest::packed(QString::number(year), 3));
    image.put(1384, sstest::packed(QString::number(month), 3));
    image.put(1395, sstest::packed(QString::number(day), 3));
    return {QStringLiteral("KEN07"), u8("決財務台帳"), layoutNo, image.bytes()};
}

Table zaimu(int layoutNo, const char *term, std::array<int, 3> start, std::array<int, 3> end)
{
    const bool newer = layoutNo == 314;
    sstest::FileImage image(1000);
    image.put(11, sstest::packed(QString::fromLatin1(term), 3));
    for (int part = 0; part < 3; ++part) {
        image.put((newer ? 641 : 305) + 11 * part, sstest::packed(QString::number(start[std::size_t(part)]), 3));
        image.put((newer ? 956 : 452) + 11 * part, sstest::packed(QString::number(end[std::size_t(part)]), 3));
    }
    return {QStringLiteral("KENZAIMU"), u8("財務台帳"), layoutNo, image.bytes()};
}

Table kanri(const char *depreciation, const char *notes)
{
    sstest::FileImage image(800);
    image.put(690, sstest::packed(QString::fromLatin1(depreciation), 9));
    image.put(328, sstest::packed(QString::fromLatin1(notes), 9));
    return {QStringLiteral("KEN07"), u8("決管理台帳"), 361, image.bytes()};
}

Table shogo(const char *kind, const QMap<int, std::pair<int, int>> &trades = {})
{
    sstest::FileImage image(3500);
    image.put(519, sstest::packed(QString::fromLatin1(kind), 3));
    for (auto it = trades.cbegin(); it != trades.cend(); ++it) {
        image.put(1648 + 11 * it.key(), sstest::packed(QString::number(it.value().first), 3));
        image.put(3108 + 11 * it.key(), sstest::packed(QString::number(it.value().second), 3));
    }
    return {QStringLiteral("KENSHOU"), u8("商号台帳"), 729, image.bytes()};
}

class SsReview : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitReviewDataSet();
        ClearSSTermNo();
        m_periods = customerData().gtCustomerPeriods;
        customerData().gtCustomerPeriods = {};
        m_version = converterSettings().glngSSSystemVersion;
        converterSettings().glngSSSystemVersion = 1;
        m_log = testsupport::freshFolder(QStringLiteral("ssreview-log")) + QStringLiteral("/conv.log");
        testsupport::writeFile(m_log, {});
        mdlConvertSSCommon::SetLogFileName(m_log);
    }
    void TearDown() override
    {
        mdlConvertSSCommon::SetLogFileName(QString());
        customerData().gtCustomerPeriods = m_periods;
        converterSettings().glngSSSystemVersion = m_version;
        mdlConvertSSCommon::ClearIndexFileCache();
    }
    ReviewDataSet &d() { return m_data.data(); }
    // What the two last steps derive from the company information and the reset records when
    // no ledger step changed anything.
    static ReviewDataSet derivedFromReset()
    {
        ReviewDataOverride scratch;
        InitReviewDataSet();
        SetCompanyFromCustomer();
        CompleteReviewYears();
        return scratch.data();
    }
    QByteArray log() const { return testsupport::readFile(m_log); }
    static review::EraYMD ymd(int y, int m, int day) { return {qint16(y), quint8(m), quint8(day)}; }

    ReviewDataOverride m_data;
    CustomerPeriods m_periods;
    qint32 m_version = 0;
    QString m_log;
};

// ---- driver and common ledger step

TEST_F(SsReview, TreeWithoutLedgersConvertsAndKeepsTheResetRecords)
{
    const ReviewDataSet expected = derivedFromReset();
    const auto &analysis = expected.gtBunsekiApplication;
    const auto &application = expected.gtKeisinApplication;
    const auto &kikan = expected.gtBunsekiKikan;
    const QString root = testsupport::freshFolder(QStringLiteral("ssreview-empty")) + QLatin1Char('/');
    EXPECT_TRUE(ConvertSSToKs(root, kCode));
    EXPECT_EQ(d().gtBunsekiApplication, analysis);
    EXPECT_EQ(d().gtKeisinApplication, application);
    EXPECT_EQ(d().gtBunsekiKikan, kikan);
    EXPECT_TRUE(SSTermNo().isEmpty());
    EXPECT_EQ(log().count("READFILE"), 0);
}

TEST_F(SsReview, DeletedDataFilesFailTheConversionButEveryStepRuns)
{
    const QString root = treeWith(QStringLiteral("ssreview-missing"),
                                  {ketsuZaimu("12", 20, 3, 31), kanri("5000", "0"),
                                   {QStringLiteral("KENOCR"), u8("分析申請日"), 106, QByteArray(400, '\0')},
                                   shogo("3", {{2, {1, 1}}})});
    // 決管理台帳 is table 51, 分析申請日 table 52.
    ASSERT_TRUE(QFile::remove(root + QStringLiteral("Zuvovaz/KEN07/TL000051.DAT")));
    ASSERT_TRUE(QFile::remove(root + QStringLiteral("Zuvovaz/KENOCR/TL000052.DAT")));
    EXPECT_FALSE(ConvertSSToKs(root, kCode));
    const QByteArray lines = log();
    EXPECT_EQ(lines.count("NOTFOUND"), 2) << lines.constData();
    EXPECT_TRUE(lines.contains("KEN07/TL000051.DAT"));
    EXPECT_TRUE(lines.contains("KENOCR/TL000052.DAT"));
    // The steps before and after the failing ones still ran.
    EXPECT_EQ(SSTermNo(), QStringLiteral("12"));
    EXPECT_EQ(d().gtBunsekiApplication[0].Field5, (std::array<quint8, 3>{20, 3, 31}));
    EXPECT_EQ(d().gtBunsekiApplication[4].CompanyKind, 2);
    EXPECT_EQ(d().gtKeisinApplication[0].TradeFlags.TradeFlag[2], 1);   // the last step, after both failures
    EXPECT_EQ(d().gtKeisinApplication[0].Pages[0].Code[0], 30);

    // Each failing step alone answers False and changes nothing.
    const auto before = d().gtBunsekiApplication;
    EXPECT_FALSE(ReadKetsuKanriDaicho(root, kCode));
    EXPECT_EQ(d().gtBunsekiApplication, before);
}

TEST_F(SsReview, UnreadableDataFileFailsItsStepOnce)
{
    const QString root = treeWith(QStringLiteral("ssreview-unreadable"), {kanri("5000", "0")});
    const QString data = root + QStringLiteral("Zuvovaz/KEN07/TL000050.DAT");
    ASSERT_TRUE(QFile::remove(data));
    ASSERT_TRUE(QDir().mkpath(data));
    const auto before = d().gtBunsekiApplication;
    msgbox::scriptAnswers({});
    EXPECT_FALSE(ReadKetsuKanriDaicho(root, kCode));
    EXPECT_EQ(msgbox::shownMessages().size(), 1);   // one report for the table, none per field
    EXPECT_EQ(log().count("NOTFOUND"), 1);
    EXPECT_EQ(d().gtBunsekiApplication, before);
    EXPECT_EQ(d().gbytBunsekiZeroFlags[21], 0);
}

TEST_F(SsReview, RootsAreSearchedInOrderAndAShortenedFolderWins)
{
    // Only the second root holds KEN07.
    const QString empty = testsupport::freshFolder(QStringLiteral("ssreview-root1")) + QLatin1Char('/');
    const QString second = treeWith(QStringLiteral("ssreview-root2"), {ketsuZaimu("7", 20, 3, 31)});
    EXPECT_TRUE(ReadKetsuZaimuDaicho(empty + QLatin1Char('\t') + second, kCode));
    EXPECT_EQ(SSTermNo(), QStringLiteral("7"));

    // A root holding "KEN07/ACEWINLS.IDX" directly is used with the shortened folder, and
    // wins over a later root with the full form.
    InitReviewDataSet();
    const QString shortenedParent = testsupport::freshFolder(QStringLiteral("ssreview-short"));
    treeAt(shortenedParent, {ketsuZaimu("8", 21, 4, 30)});
    const QString shortened = shortenedParent + QStringLiteral("/Zuvovaz/");
    const QString full = treeWith(QStringLiteral("ssreview-full"), {ketsuZaimu("9", 22, 5, 31)});
    EXPECT_TRUE(ConvertSSToKs(shortened + QLatin1Char('\t') + full, kCode));
    EXPECT_EQ(SSTermNo(), QStringLiteral("8"));
    EXPECT_EQ(d().gtBunsekiApplication[0].Field5, (std::array<quint8, 3>{21, 4, 30}));
    EXPECT_TRUE(log().contains("ssreview-short/Zuvovaz/KEN07/"));
}

TEST_F(SsReview, UnlistedLayoutIsLoggedUnknownAndSetsNothing)
{
    customerData().gtCustomerPeriods.StartDate[0] = u8("平成18年04月01日");
    const QString root = treeWith(QStringLiteral("ssreview-layout"), {ketsuZaimu("12", 20, 3, 31, 300)});
    EXPECT_TRUE(ReadKetsuZaimuDaicho(root, kCode));
    EXPECT_TRUE(log().contains(" (UNKNOWN)"));
    EXPECT_TRUE(SSTermNo().isEmpty());
    EXPECT_EQ(d().gtBunsekiApplication[0].Field5, (std::array<quint8, 3>{0, 0, 0}));
    EXPECT_EQ(d().gtCompletedWorksInput.Dates1[0], ymd(0, 0, 0));
}

TEST_F(SsReview, UnknownCompanyCodeChangesNothing)
{
    const QString root = treeWith(QStringLiteral("ssreview-code"),
                                  {ketsuZaimu("12", 20, 3, 31), kanri("5000", "0"), shogo("3", {{0, {1, 1}}})});
    const ReviewDataSet expected = derivedFromReset();
    const auto &analysis = expected.gtBunsekiApplication;
    const auto &application = expected.gtKeisinApplication;
    EXPECT_TRUE(ConvertSSToKs(root, QStringLiteral("999999")));
    EXPECT_EQ(d().gtBunsekiApplication, analysis);
    EXPECT_EQ(d().gtKeisinApplication, application);
    EXPECT_EQ(log().count("READFILE"), 0);
}

// ---- company and permit ledger

TEST_F(SsReview, CompanyKindInAllFivePeriods)
{
    const struct { const char *code; quint8 kind; } cases[] = {{"3", 2}, {"1", 1}, {"2", 1}, {"", 1}};
    for (const auto &c : cases) {
        InitReviewDataSet();
        const QString root = treeWith(QStringLiteral("ssreview-kind"), {shogo(c.code)});
        EXPECT_TRUE(ReadShogoCorpKind(root, kCode));
        for (const auto &period : d().gtBunsekiApplication)
            EXPECT_EQ(period.CompanyKind, c.kind) << c.code;
    }
}

TEST_F(SsReview, LicenceKindsReviewFlagsAndPages)
{
    // Trade 0: licence 1 without review; trade 3: special licence under review; trade 4:
    // reviewed without a licence.
    const QString root = treeWith(QStringLiteral("ssreview-trades"),
                                  {shogo("1", {{0, {1, 0}}, {3, {2, 5}}, {4, {0, 1}}})});
    auto &flags = d().gtKeisinApplication[0].TradeFlags;
    EXPECT_TRUE(ReadShogoDaicho(root, kCode));
    EXPECT_EQ(flags.TradeFlag[0], 1);
    EXPECT_EQ(flags.Field2[0], 0);
    EXPECT_EQ(flags.TradeFlag[3], 2);
    EXPECT_EQ(flags.Field2[3], -1);
    EXPECT_EQ(flags.TradeFlag[4], 0);
    EXPECT_EQ(flags.Field2[4], -1);
    EXPECT_EQ(d().gtKeisinApplication[0].Pages[0].Code, (std::array<qint16, 4>{40, 50, 51, 0}));

    // No reviewed trade: the pages are still rebuilt (cleared).
    InitReviewDataSet();
    d().gtKeisinApplication[0].Pages[2].Code[1] = 99;
    d().gintKeisinTradePageCount[0] = 3;
    const QString none = treeWith(QStringLiteral("ssreview-notrades"), {shogo("1", {{0, {1, 0}}})});
    EXPECT_TRUE(ReadShogoDaicho(none, kCode));
    EXPECT_EQ(d().gtKeisinApplication[0].Pages[2].Code[1], 0);
    EXPECT_EQ(d().gintKeisinTradePageCount[0], 1);
}

// ---- review periods, base date, term number

TEST_F(SsReview, CustomerYearZeroWinsOverTheFinanceLedger)
{
    CustomerPeriods &years = customerData().gtCustomerPeriods;
    years.StartDate[0] = u8("平成18年04月01日");
    years.EndDate[0] = u8("平成19年03月31日");
    years.StartDate[1] = u8("令和01年05月01日");
    years.EndDate[1] = u8("令和02年03月31日");
    SetReviewPeriods();
    const QString root = treeWith(QStringLiteral("ssreview-periods"), {zaimu(314, "5", {20, 4, 1}, {21, 3, 31})});
    EXPECT_TRUE(ReadZaimuDaicho(root, kCode));
    const auto &dates = d().gtCompletedWorksInput.Dates1;
    EXPECT_EQ(dates[0], ymd(18, 4, 1));
    EXPECT_EQ(dates[5], ymd(19, 3, 31));
    // 令和 years are held as Heisei-continued years, as the ledgers hold them.
    EXPECT_EQ(dates[1], ymd(31, 5, 1));
    EXPECT_EQ(dates[6], ymd(32, 3, 31));
    // The base date was unset: it takes the ledger's period end.
    EXPECT_EQ(d().gtBunsekiApplication[0].Field5, (std::array<quint8, 3>{21, 3, 31}));
    EXPECT_EQ(SSTermNo(), QStringLiteral("5"));
}

TEST_F(SsReview, EmptyCustomerYearsTakePeriodZeroFromTheFinanceLedger)
{
    for (const int layout : {314, 146}) {
        InitReviewDataSet();
        const QString root = treeWith(QStringLiteral("ssreview-zaimu"),
                                      {zaimu(layout, "5", {20, 4, 1}, {21, 3, 31}),
                                       {QStringLiteral("KEN14"), u8("決財務台帳2"), 453, QByteArray(1500, '\0')},
                                       {QStringLiteral("KEN14"), u8("決財務台帳3"), 251, QByteArray(800, '\0')}});
        EXPECT_TRUE(ConvertSSToKs(root, kCode)) << layout;
        const auto &dates = d().gtCompletedWorksInput.Dates1;
        EXPECT_EQ(dates[0], ymd(20, 4, 1)) << layout;
        EXPECT_EQ(dates[5], ymd(21, 3, 31)) << layout;
        for (const std::size_t i : {1, 2, 6, 7})
            EXPECT_EQ(dates[i], ymd(0, 0, 0)) << layout << " " << i;
    }
}

TEST_F(SsReview, TermNumberFromTheFirstLedgerThatHasOne)
{
    // 決財務台帳 of either layout comes before 財務台帳.
    for (const int layout : {453, 251}) {
        InitReviewDataSet();
        sstest::FileImage image(1500);
        image.put(11, sstest::packed(QStringLiteral("30"), 3));
        image.put(767, sstest::packed(QStringLiteral("25"), 3));
        const QString root = treeWith(QStringLiteral("ssreview-term"),
                                      {{QStringLiteral("KEN07"), u8("決財務台帳"), layout, image.bytes()},
                                       zaimu(314, "5", {20, 4, 1}, {21, 3, 31})});
        EXPECT_TRUE(ConvertSSToKs(root, kCode));
        EXPECT_EQ(SSTermNo(), QStringLiteral("30")) << layout;
        EXPECT_EQ(d().gtBunsekiApplication[0].Field5[0], layout == 251 ? 25 : 21) << layout;
    }
    // Without it, 財務台帳 gives the term number.
    InitReviewDataSet();
    const QString root = treeWith(QStringLiteral("ssreview-term2"), {zaimu(146, "6", {20, 4, 1}, {21, 3, 31})});
    EXPECT_TRUE(ConvertSSToKs(root, kCode));
    EXPECT_EQ(SSTermNo(), QStringLiteral("6"));
}

// ---- analysis application ledgers

TEST_F(SsReview, ManagementLedgerAmountsAndZeroFlags)
{
    const QString root = treeWith(QStringLiteral("ssreview-kanri"), {kanri("5000", "0")});
    EXPECT_TRUE(ReadKetsuKanriDaicho(root, kCode));
    EXPECT_EQ(d().gtBunsekiApplication[0].Depreciation[0], QStringLiteral("5000"));
    EXPECT_EQ(d().gbytBunsekiZeroFlags[0], 0);
    EXPECT_EQ(d().gbytBunsekiZeroFlags[21], 1);
    // A set amount is kept.
    d().gtBunsekiApplication[0].Depreciation[0] = QStringLiteral("700");
    EXPECT_TRUE(ReadKetsuKanriDaicho(root, kCode));
    EXPECT_EQ(d().gtBunsekiApplication[0].Depreciation[0], QStringLiteral("700"));
}

struct ApplicationLedger final
{
    sstest::FileImage image{5300};
    ApplicationLedger &pd(qint64 offset, const char *value, int count)
    {
        image.put(offset, sstest::packed(QString::fromLatin1(value), count));
        return *this;
    }
    ApplicationLedger &tx(qint64 offset, const QString &value, int count)
    {
        image.put(offset, sstest::text(value, count));
        return *this;
    }
    Table table() const { return {QStringLiteral("KENOCR"), QString::fromUtf8("分析申請台帳"), 212, image.bytes()}; }
};

ApplicationLedger fullApplication()
{
    ApplicationLedger l;
    l.pd(338, "13", 3).pd(764, "30", 3).pd(977, "123456", 6).pd(551, "2", 3);
    l.pd(1616, "14", 3).pd(2042, "25", 3).pd(2255, "654321", 6).pd(1829, "7", 3);
    l.pd(2894, "31", 3).pd(3107, "3", 3).pd(3320, "31", 3);
    l.tx(1158, QStringLiteral("2"), 1).tx(1584, QStringLiteral("x"), 1).tx(1797, QStringLiteral(" "), 1);
    l.pd(3746, "0", 9).pd(3959, "4200", 9).pd(4385, "0", 9).pd(4598, "900", 9);
    l.pd(5237, "3", 3).pd(4811, "42", 4);
    l.tx(152, QStringLiteral("1"), 60).tx(365, QStringLiteral("55"), 2).tx(578, QStringLiteral("6"), 2)
        .tx(791, QStringLiteral("7"), 2);
    l.tx(1217, QStringLiteral("2"), 4).tx(1430, QStringLiteral("3"), 2);
    l.tx(1643, u8("備考一"), 30).tx(2069, QString(), 30);
    l.tx(5205, QStringLiteral("000006"), 6).tx(5129, u8("分析機関"), 60);
    l.tx(3347, QStringLiteral("N-1"), 60).tx(3560, QStringLiteral("30"), 2).tx(3773, QStringLiteral("4"), 2)
        .tx(3986, QStringLiteral("1"), 2);
    l.tx(4199, u8("事項"), 60).tx(4412, u8("続き"), 60).tx(4625, QString(), 60).tx(4838, u8("理由"), 60);
    return l;
}

TEST_F(SsReview, ApplicationLedgerFields)
{
    converterSettings().glngSSSystemVersion = 2;
    d().gtBunsekiApplication[0].PreviousLicenceKind[1] = 1;
    const QString previousSingle = d().gtBunsekiApplication[1].Depreciation[0];
    const QString root = treeWith(QStringLiteral("ssreview-bunseki"), {fullApplication().table()});
    EXPECT_TRUE(ReadBunsekiShinseiDaicho(root, kCode));
    const auto &a = d().gtBunsekiApplication[0];
    EXPECT_EQ(a.PreviousApplication(0, 0), QStringLiteral("13"));
    EXPECT_EQ(a.PreviousApplication(0, 1), QStringLiteral("30"));
    EXPECT_EQ(a.PreviousLicenceNumber[0], QStringLiteral("123456"));
    EXPECT_EQ(a.PreviousLicenceKind[0], 2);
    EXPECT_EQ(a.PreviousApplication(1, 0), QStringLiteral("14"));
    EXPECT_EQ(a.PreviousLicenceNumber[1], QStringLiteral("654321"));
    EXPECT_EQ(a.PreviousLicenceKind[1], 1);   // 7 is no general/special code
    EXPECT_EQ(a.Field5, (std::array<quint8, 3>{31, 3, 31}));
    EXPECT_EQ(a.Field7, 2);
    EXPECT_EQ(a.Field8, (std::array<quint8, 2>{2, 0}));
    // Version 2: PD(3959) is the consolidated depreciation; flag 21 follows the notes.
    EXPECT_EQ(a.Depreciation[1], QStringLiteral("4200"));
    EXPECT_EQ(d().gtBunsekiApplication[1].Depreciation[0], previousSingle);
    EXPECT_EQ(a.DiscountedNotes[1], QStringLiteral("900"));
    EXPECT_EQ(d().gbytBunsekiZeroFlags[0], 1);
    EXPECT_EQ(d().gbytBunsekiZeroFlags[21], 1);
    const auto &head = d().gtKeisinApplicationHeader[0].Head;
    EXPECT_EQ(head.Field4, 3);
    EXPECT_EQ(head.Field7, QStringLiteral("000006"));
    EXPECT_EQ(head.Field8, u8("分析機関"));
    EXPECT_EQ(head.Field9, QStringLiteral("N-1"));
    EXPECT_EQ(head.Field10, (std::array<qint32, 3>{30, 4, 1}));
    EXPECT_EQ(head.Field11, u8("事項\r\n続き"));
    EXPECT_EQ(head.Field12, u8("\r\n理由"));
    const auto &k = d().gtKeisinApplication[0].TradeFlags;
    EXPECT_EQ(k.Field7, 42);
    EXPECT_EQ(k.Field8, (std::array<quint8, 4>{0, 55, 6, 7}));
    EXPECT_EQ(k.Field9.Year, 2);
    EXPECT_EQ(k.Field9.Month, 3);
    EXPECT_EQ(k.Field10, u8("備考一\r\n"));
}

TEST_F(SsReview, ApplicationLedgerSwitchesOnTheSsVersion)
{
    // Version 3: PD(3959) is the previous period's single depreciation; flag 21 follows it.
    converterSettings().glngSSSystemVersion = 3;
    d().gtBunsekiApplication[0].Depreciation[0] = QStringLiteral("5000");   // set by 決管理台帳
    d().gtKeisinApplication[0].TradeFlags.Field7 = 11;
    const QString consolidated = d().gtBunsekiApplication[0].Depreciation[1];
    const QString root = treeWith(QStringLiteral("ssreview-version"), {fullApplication().table()});
    EXPECT_TRUE(ReadBunsekiShinseiDaicho(root, kCode));
    EXPECT_EQ(d().gtBunsekiApplication[1].Depreciation[0], QStringLiteral("4200"));
    EXPECT_EQ(d().gtBunsekiApplication[0].Depreciation[1], consolidated);
    EXPECT_EQ(d().gtBunsekiApplication[0].Depreciation[0], QStringLiteral("5000"));
    EXPECT_EQ(d().gbytBunsekiZeroFlags[0], 0);
    EXPECT_EQ(d().gbytBunsekiZeroFlags[21], 0);
    EXPECT_EQ(d().gtKeisinApplication[0].TradeFlags.Field7, 42);   // overwritten below version 4

    // Version 4 keeps what is set; version 1 swaps agency number and name.
    for (const int version : {4, 1}) {
        InitReviewDataSet();
        converterSettings().glngSSSystemVersion = version;
        d().gtKeisinApplication[0].TradeFlags.Field7 = 11;
        EXPECT_TRUE(ReadBunsekiShinseiDaicho(root, kCode));
        EXPECT_EQ(d().gtKeisinApplication[0].TradeFlags.Field7, version == 4 ? 11 : 42);
        const auto &head = d().gtKeisinApplicationHeader[0].Head;
        EXPECT_EQ(head.Field7, version == 1 ? u8("分析機関") : QStringLiteral("000006"));
        EXPECT_EQ(head.Field8, version == 1 ? QStringLiteral("000006") : u8("分析機関"));
    }
}

TEST_F(SsReview, FirstLicenceEra)
{
    const struct { const char *text; quint8 era; } cases[] = {{"1", 0}, {"2", 1}, {"3", 1}, {"", 1}};
    for (const auto &c : cases) {
        InitReviewDataSet();
        ApplicationLedger l;
        l.tx(152, QString::fromLatin1(c.text), 60);
        const QString root = treeWith(QStringLiteral("ssreview-era"), {l.table()});
        EXPECT_TRUE(ReadBunsekiShinseiDaicho(root, kCode));
        EXPECT_EQ(d().gtKeisinApplication[0].TradeFlags.Field8[0], c.era) << c.text;
    }
}

TEST_F(SsReview, ApplicationDateLedger)
{
    sstest::FileImage image(500);
    const int licence[] = {30, 4, 1}, previous[] = {25, 5, 2};
    for (int part = 0; part < 3; ++part) {
        image.put(568 + 11 * part, sstest::packed(QString::number(licence[part]), 3));
        image.put(675 + 11 * part, sstest::packed(QString::number(previous[part]), 3));
        image.put(140 + 107 + 11 * part, sstest::packed(QString::number(10 + part), 3));
        image.put(175 + 107 + 11 * part, sstest::packed(QString::number(20 + part), 3));
    }
    image.put(209 + 107, sstest::text(QStringLiteral("A"), 2));
    image.put(211 + 107, sstest::text(QStringLiteral("07"), 2));
    const QString root = treeWith(QStringLiteral("ssreview-bi"), {{QStringLiteral("KENOCR"), u8("分析申請日"), 106, image.bytes()}});
    EXPECT_TRUE(ReadBunsekiShinseiBi(root, kCode));
    const auto &k = d().gtBunsekiKikan[0];
    EXPECT_EQ(k.Field2, (std::array<quint8, 6>{30, 25, 4, 5, 1, 2}));
    EXPECT_EQ(k.Field3, (std::array<quint8, 9>{0, 10, 0, 0, 11, 0, 0, 12, 0}));
    EXPECT_EQ(k.Field4, (std::array<quint8, 9>{0, 20, 0, 0, 21, 0, 0, 22, 0}));
    EXPECT_EQ(k.Field5[1], QStringLiteral("A"));
    EXPECT_EQ(k.Field6[1], QStringLiteral("07"));
}

// ---- trade pages

TEST_F(SsReview, TradePages)
{
    auto &k = d().gtKeisinApplication[0];
    // No trade: empty pages, one page, every row's amounts and texts cleared.
    for (int row = 0; row <= 30; ++row) {
        k.CompletedWorks(row, 0) = vb::Variant(qint16(5));
        k.TradeTexts(row, 0) = QStringLiteral("x");
    }
    k.Pages[0].Code[0] = 10;
    RebuildGyosyuPages();
    EXPECT_EQ(k.Pages[0], review::TradePage{});
    EXPECT_EQ(d().gintKeisinTradePageCount[0], 1);
    for (int row = 0; row <= 30; ++row) {
        EXPECT_EQ(k.CompletedWorks(row, 0).toDouble(), 0) << row;
        EXPECT_TRUE(k.TradeTexts(row, 0).isEmpty()) << row;
    }
    // Only row 0: 土木一式 and its sub-trade.
    k.TradeFlags.Field2[0] = -1;
    RebuildGyosyuPages();
    EXPECT_EQ(k.Pages[0].Code, (std::array<qint16, 4>{10, 11, 0, 0}));
    EXPECT_EQ(k.Pages[0].Name[0], u8("土木一式"));
    EXPECT_EQ(k.Pages[0].Name[1], u8("ﾌﾟﾚｽﾄﾚｽﾄｺﾝｸﾘｰﾄ"));
    // Rows 1-4: sub-trade 51 starts the next page.
    k.TradeFlags.Field2.fill(0);
    for (const int row : {1, 2, 3, 4})
        k.TradeFlags.Field2[std::size_t(row)] = -1;
    RebuildGyosyuPages();
    EXPECT_EQ(k.Pages[0].Code, (std::array<qint16, 4>{20, 30, 40, 50}));
    EXPECT_EQ(k.Pages[1].Code, (std::array<qint16, 4>{51, 0, 0, 0}));
    EXPECT_EQ(d().gintKeisinTradePageCount[0], 2);
}

} // namespace

// ---- end to end through the FileControl member

#include <FileControl.h>
#include <reviewfile.h>
#include <sjis.h>
#include <sourceconverters.h>
#include <ssimporthooks.h>

namespace {

// The CUTSHORT lines of a conversion log, each once.
QStringList cutShortLines(const QString &log)
{
    QStringList lines;
    for (const QString &line : sjis::fromCp932(testsupport::readFile(log)).split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QStringLiteral("CUTSHORT")))
            lines.append(line);
    }
    lines.removeDuplicates();
    return lines;
}

class SsReviewMember : public SsReview
{
protected:
    void SetUp() override
    {
        SsReview::SetUp();
        msgbox::scriptAnswers({});
        m_hooks = converterHooks();
        installSsImportHooks();
        installSsReviewHook();
        folder = testsupport::freshFolder(QStringLiteral("ssreview-member"));
        review = folder + QStringLiteral("/review.tdt");
        customer = folder + QStringLiteral("/customer.dat");
        CustomerData c;
        c.gtCustomer.NameAddress[0] = u8("東都建設");
        ASSERT_TRUE(testsupport::writeFile(customer, *encodeCustomerFile(c)));
        control.setQuiet(true);
    }
    void TearDown() override
    {
        msgbox::resetScript();
        converterHooks() = m_hooks;
        InitCustomerData();
        SsReview::TearDown();
    }
    ConverterHooks m_hooks;
    FileControl control;
    QString folder, review, customer;
};

TEST_F(SsReviewMember, ConvertsATreeIntoAReviewFile)
{
    const QString root = treeWith(QStringLiteral("ssreview-e2e"),
                                  {shogo("1", {{0, {1, 1}}, {4, {2, 1}}}), zaimu(314, "5", {20, 4, 1}, {21, 3, 31})});
    ASSERT_TRUE(control.ConverSSToKorvan(review, customer, QStringLiteral("  ") + root + QStringLiteral(" "), kCode,
                                         QString()));
    InitReviewDataSet();
    ASSERT_TRUE(ReadReviewFile(review, 1));
    const ReviewDataSet &data = reviewData();
    EXPECT_EQ(data.gtReviewExtra.Numbers[0], 3);
    for (const auto &period : data.gtBunsekiApplication)
        EXPECT_EQ(period.CompanyKind, 1);
    const auto &k = data.gtKeisinApplication[0];
    EXPECT_EQ(k.TradeFlags.TradeFlag[0], 1);
    EXPECT_EQ(k.TradeFlags.TradeFlag[4], 2);
    EXPECT_EQ(k.Pages[0].Code, (std::array<qint16, 4>{10, 11, 50, 51}));
    EXPECT_EQ(data.gtCompletedWorksInput.Dates1[0], ymd(20, 4, 1));
    EXPECT_EQ(data.gtCompletedWorksInput.Dates1[5], ymd(21, 3, 31));
}

// A ledger whose file ends inside a row (or the company's record of KeishinF cut short) is
// read as far as it goes; the log gets a CUTSHORT line for each such read and the clerk one
// warning at the end that names every such ledger once.
TEST_F(SsReviewMember, LedgersCutInsideARecordAreLoggedAndNamedInOneWarning)
{
    const auto wholeRows = [](Table table) {
        const int row = table.layoutNo + 1;
        table.bytes.append((row - table.bytes.size() % row) % row, '\0');
        return table;
    };
    const Table company = shogo("1", {{0, {1, 1}}});   // 3,500 bytes: rows of 730
    const Table finance = ketsuZaimu("5", 20, 4, 1);    // 1,500 bytes: rows of 454
    // A staff ledger that no log line names otherwise: one record of 134 bytes and part of one.
    const Table staff{QStringLiteral("KEN10"), u8("技術台帳"), 133, QByteArray(194, '\0')};
    ASSERT_NE(company.bytes.size() % 730, 0);
    ASSERT_NE(finance.bytes.size() % 454, 0);
    const QString log = folder + QStringLiteral("/convert.log");
    // KeishinF: a first company's whole record, then this company's, cut after 200 bytes.
    const QByteArray keishin = sstest::text(QStringLiteral("000111"), 1024) + sstest::text(kCode, 200);

    struct Run final
    {
        QList<Table> tables;
        bool withKeishin;
        bool quiet;
        QStringList cut;   // file below the root, ledger name, size/row length
    };
    const Run runs[] = {
        {{company, finance, staff}, true, false,
         {QStringLiteral("Zuvovaz/KENSHOU/TL000050.DAT|商号台帳|3500/730"),
          QStringLiteral("Zuvovaz/KEN07/TL000051.DAT|決財務台帳|1500/454"), QStringLiteral("Dispdata/KeishinF|KeishinF|1224/1024"),
          QStringLiteral("Zuvovaz/KEN10/TL000052.DAT|技術台帳|194/134")}},
        {{company, finance}, false, true,
         {QStringLiteral("Zuvovaz/KENSHOU/TL000050.DAT|商号台帳|3500/730"),
          QStringLiteral("Zuvovaz/KEN07/TL000051.DAT|決財務台帳|1500/454")}},
        {{wholeRows(company), wholeRows(finance), wholeRows(staff)}, false, false, {}},
    };
    int serial = 0;
    for (const Run &run : runs) {
        const QString label = QStringLiteral("run %1").arg(++serial);
        const QString root = treeWith(QStringLiteral("ssreview-cut%1").arg(serial), run.tables);
        if (run.withKeishin) {
            QDir().mkpath(root + QStringLiteral("Dispdata"));
            ASSERT_TRUE(testsupport::writeFile(root + QStringLiteral("Dispdata/KeishinF"), keishin));
        }
        ASSERT_TRUE(testsupport::writeFile(log, QByteArray()));
        msgbox::scriptAnswers({});
        control.setQuiet(run.quiet);
        ASSERT_TRUE(control.ConverSSToKorvan(review, customer, root, kCode, log)) << label.toStdString();

        // What lay before the cut came over.
        InitReviewDataSet();
        ASSERT_TRUE(ReadReviewFile(review, 1));
        EXPECT_EQ(reviewData().gtBunsekiApplication[0].CompanyKind, 1) << label.toStdString();
        EXPECT_EQ(reviewData().gtKeisinApplication[0].TradeFlags.TradeFlag[0], 1) << label.toStdString();

        QStringList named;
        QStringList logged;
        for (const QString &cut : run.cut) {
            const QStringList parts = cut.split(QLatin1Char('|'));
            named.append(parts[1] + QStringLiteral(" (") + root + parts[0] + QLatin1Char(')'));
            logged.append(QStringLiteral("CUTSHORT\t") + root + parts[0] + QLatin1Char('\t') + parts[1] + QLatin1Char('\t') + parts[2]);
        }
        // The company ledger is read twice, and logged each time; each once here.
        QStringList cutLines = cutShortLines(log);
        EXPECT_EQ(cutLines, logged) << label.toStdString();

        const QList<msgbox::Shown> shown = msgbox::shownMessages();
        if (named.isEmpty() || run.quiet) {
            EXPECT_TRUE(shown.isEmpty()) << label.toStdString();
        } else {
            ASSERT_EQ(shown.size(), 1) << label.toStdString();
            EXPECT_EQ(shown[0].prompt, cutLedgersMessage(named));
            EXPECT_EQ(shown[0].buttons & msgbox::vbExclamation, msgbox::vbExclamation);
        }
        // A quiet host reads the warning back from the member's messages.
        EXPECT_EQ(control.messages().contains(cutLedgersMessage(named)), !named.isEmpty()) << label.toStdString();
    }
    EXPECT_TRUE(cutLedgersMessage({QStringLiteral("商号台帳 (/ss/TL000050.DAT)")})
                    .endsWith(QStringLiteral("\r\n・商号台帳 (/ss/TL000050.DAT)")));
}

// Every ledger of a whole tree, each with the row length of its real tables and cut inside a
// row: the newer statement set of a corporation (KEN15, KEN19 and KEN20) as much as the older
// ledgers and those of the review data, the catalogues of their folders and the company records
// of KeishinF. Each cut is logged and named in the warning, whatever row lengths the readers'
// log check expects, half-way into the last row as much as 1 to 5 bytes into it, where the
// cut takes the very company code KeishinF is searched for.
TEST_F(SsReviewMember, EveryLedgerOfATreeCutInsideARowIsLoggedAndNamed)
{
    // Forty-five whole rows hold every field a reader takes; the file ends inside the next.
    const auto tablesCutAt = [](const std::function<int(int)> &into) {
        const auto cut = [&into](const char *folder, const char *keyword, int rowLength, QByteArray bytes = {}) {
            const qsizetype size = qsizetype(rowLength) * 45 + into(rowLength);
            bytes.append(size - bytes.size(), '\0');
            return Table{QString::fromUtf8(folder), QString::fromUtf8(keyword), rowLength - 1, bytes};
        };
        // A corporation, whose previous years the probe finds in the newer ledgers (a current asset).
        const QByteArray corporation = sstest::FileImage(600).put(519, sstest::packed(QStringLiteral("1"), 3)).bytes();
        const QByteArray previousYear = sstest::LedgerImage(370).amount(39, 76, "-50").bytes();
        return QList<Table>{
            cut("KENSHOU", "商号台帳", 730, corporation),
            cut("KEN07", "決財務台帳", 454),
            cut("KEN07", "決管理台帳", 362),
            cut("KEN14", "決財務台帳2", 454),
            cut("KEN14", "決財務台帳3", 454),
            cut("KENZAIMU", "財務台帳", 315),
            cut("KEN15", "決財務台帳2", 370, previousYear),
            cut("KEN15", "決財務台帳3", 370, previousYear),
            cut("KEN20", "消財務台帳", 245),
            cut("KEN19", "株主資本計算", 203),
            cut("KEN19", "注記表", 123),
            cut("KEN19", "注記表B", 123),
            cut("KEN19", "株主資本計算2", 203),
            cut("KEN19", "注記表2", 123),
            cut("KEN19", "注記表B2", 123),
            cut("KEN19", "株主資本計算3", 203),
            cut("KEN19", "注記表3", 123),
            cut("KEN19", "注記表B3", 123),
            cut("KEN17", "経審社会性", 512),   // read from the start of its file, a row length of its own
            cut("KEN17", "新経審使用人", 182),
            cut("KEN10", "新経審使用人", 94),
            cut("KEN10", "新経審完工高2", 178),
            cut("KEN10", "経審完工元請", 222),
            cut("KEN10", "審技術台帳", 112),
            cut("KEN10", "技術台帳", 134),
            cut("KENKIN", "計理士", 56),
            cut("KENKOJI", "施工台帳28", 262),
            cut("KENOCR", "分析申請台帳", 213),
            cut("KENOCR", "分析申請日", 107),
        };
    };
    const struct
    {
        const char *label;
        std::function<int(int)> into;   // bytes of the last row, by the row length
    } cases[] = {
        {"half-way", [](int row) { return row / 2; }},
        {"1 byte", [](int) { return 1; }},
        {"2 bytes", [](int) { return 2; }},
        {"3 bytes", [](int) { return 3; }},
        {"4 bytes", [](int) { return 4; }},
        {"5 bytes", [](int) { return 5; }},
    };
    const QString log = folder + QStringLiteral("/convert.log");
    int serial = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const QList<Table> tables = tablesCutAt(c.into);
        const QString root = treeWith(QStringLiteral("ssreview-cut-tree%1").arg(++serial), tables);

        QStringList named;
        QStringList logged;
        const auto expectCut = [&](const QString &path, const QString &name, qint64 size, int length) {
            named.append(name + QStringLiteral(" (") + path + QLatin1Char(')'));
            logged.append(QStringLiteral("CUTSHORT\t") + path + QLatin1Char('\t') + name + QLatin1Char('\t')
                          + QString::number(size) + QLatin1Char('/') + QString::number(length));
        };
        int number = 50;
        QStringList folders;
        for (const Table &table : tables) {
            const QString data =
                root + QStringLiteral("Zuvovaz/%1/TL%2.DAT").arg(table.folder).arg(number++, 6, 10, QLatin1Char('0'));
            expectCut(data, table.keyword, table.bytes.size(), table.layoutNo + 1);
            if (!folders.contains(table.folder))
                folders.append(table.folder);
        }
        // Each catalogue ends inside a page after it; the entries lie on whole pages before it.
        for (const QString &name : std::as_const(folders)) {
            const QString catalogue = root + QStringLiteral("Zuvovaz/%1/ACEWINLS.IDX").arg(name);
            QFile file(catalogue);
            ASSERT_TRUE(file.open(QIODevice::Append));
            ASSERT_EQ(file.write(QByteArray(c.into(1024), '\1')), c.into(1024));
            file.close();
            expectCut(catalogue, QStringLiteral("ACEWINLS.IDX"), file.size(), 1024);
        }
        // KeishinF: a first company's whole record, then this company's, cut as the rows are.
        const QByteArray keishin =
            sstest::text(QStringLiteral("000111"), 1024) + sstest::text(kCode, 1024).left(c.into(1024));
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("Dispdata")));
        ASSERT_TRUE(testsupport::writeFile(root + QStringLiteral("Dispdata/KeishinF"), keishin));
        expectCut(root + QStringLiteral("Dispdata/KeishinF"), QStringLiteral("KeishinF"), keishin.size(), 1024);

        ASSERT_TRUE(testsupport::writeFile(log, QByteArray()));
        ASSERT_TRUE(control.ConverSSToKorvan(review, customer, root, kCode, log));

        named.sort();
        logged.sort();
        // A ledger read twice is logged each time; each once here.
        QStringList cutLines = cutShortLines(log);
        cutLines.sort();
        EXPECT_EQ(cutLines, logged);

        // One warning names each ledger once.
        const QString head = cutLedgersMessage({});
        QStringList warned;
        for (const QString &message : control.messages()) {
            if (!message.startsWith(head))
                continue;
            warned = message.mid(head.size()).split(QStringLiteral("\r\n・"), Qt::SkipEmptyParts);
            warned.sort();
        }
        EXPECT_EQ(warned, named);
    }
}

// A catalogue cut at a page boundary hides every key the lost pages held: one that lost its
// last page (the file a whole number of pages, its chain naming a page past the end), and one
// that kept page 0 alone (no entry page, so no chain) or was left empty beside its tables. Each is
// logged and named as every cut ledger is, and a company whose every key went with such pages
// is refused with the cut catalogues named, never converted empty.
TEST_F(SsReviewMember, ACatalogueCutAtAPageBoundaryIsLoggedAndNamed)
{
    QList<Table> tables = {shogo("1", {{0, {1, 1}}}), ketsuZaimu("5", 20, 4, 1)};
    for (Table &table : tables) {   // whole rows: only the catalogues are cut
        const int row = table.layoutNo + 1;
        table.bytes.append((row - table.bytes.size() % row) % row, '\0');
    }
    const QString log = folder + QStringLiteral("/convert.log");
    const QString kenshou = QStringLiteral("KENSHOU");
    const QString ken07 = QStringLiteral("KEN07");
    const struct
    {
        const char *label;
        QMap<QString, int> cut;   // folder -> the bytes its catalogue keeps
        bool converts;
    } cases[] = {
        {"whole", {}, true},
        {"the company ledger's catalogue without its second page", {{kenshou, 2048}}, true},
        {"every catalogue without its second page", {{kenshou, 2048}, {ken07, 2048}}, false},
        {"the company ledger's catalogue of page 0 alone", {{kenshou, 1024}}, true},
        {"every catalogue of page 0 alone", {{kenshou, 1024}, {ken07, 1024}}, false},
        {"the company ledger's catalogue empty", {{kenshou, 0}}, true},
        {"every catalogue empty", {{kenshou, 0}, {ken07, 0}}, false},
        {"one empty, one of page 0 alone", {{kenshou, 0}, {ken07, 1024}}, false},
    };
    int serial = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const QString root = treeWith(QStringLiteral("ssreview-cut-page%1").arg(++serial), tables);
        // Each catalogue on two pages: another company's key on the first, this company's on
        // the second.
        const sstest::SsTreeBuilder tree(root.chopped(1));
        QStringList named;
        QStringList logged;
        int number = 50;
        for (const Table &table : tables) {
            sstest::CataloguePage first;
            first.next = 2;
            first.entries = {{table.keyword + QStringLiteral("000111"), 90}};
            sstest::CataloguePage second;
            second.kind = 0;
            second.number = 2;
            second.previous = 1;
            second.entries = {{table.keyword + kCode, number++}};
            QByteArray image = sstest::catalogue({first, second});
            if (c.cut.contains(table.folder)) {
                const int kept = c.cut.value(table.folder);
                image.truncate(kept);
                const QString path = tree.path(table.folder, QStringLiteral("ACEWINLS.IDX"));
                named.append(QStringLiteral("ACEWINLS.IDX (") + path + QLatin1Char(')'));
                logged.append(QStringLiteral("CUTSHORT\t") + path + QStringLiteral("\tACEWINLS.IDX\t%1/1024").arg(kept));
            }
            tree.writeCatalogue(table.folder, image);
        }
        mdlConvertSSCommon::ClearIndexFileCache();
        ASSERT_TRUE(testsupport::writeFile(log, QByteArray()));
        ASSERT_TRUE(testsupport::writeFile(review, "previous"));

        EXPECT_EQ(control.ConverSSToKorvan(review, customer, root, kCode, log), c.converts);

        // Said at every look-up; each once here.
        QStringList cutLines = cutShortLines(log);
        EXPECT_EQ(cutLines.join(u'\n').toStdString(), logged.join(u'\n').toStdString());
        if (!c.converts) {
            EXPECT_EQ(control.messages().join(u'\n').toStdString(), companyNotFoundMessage(kCode, root, named).toStdString());
            EXPECT_EQ(testsupport::readFile(review), QByteArray("previous"));
            continue;
        }
        EXPECT_EQ(control.messages().join(u'\n').toStdString(), named.isEmpty() ? std::string() : cutLedgersMessage(named).toStdString());
        InitReviewDataSet();
        ASSERT_TRUE(ReadReviewFile(review, 1));
        // The company ledger comes over only from the whole catalogue.
        EXPECT_EQ(reviewData().gtKeisinApplication[0].TradeFlags.TradeFlag[0] == 1, named.isEmpty());
        EXPECT_EQ(SSTermNo(), QStringLiteral("5"));   // the other folder came over
    }
    EXPECT_EQ(companyNotFoundMessage(QStringLiteral("000999"), QStringLiteral("/ss/"), {}),
              u8("会社コード「000999」のデータがSSのどの台帳にもないため、変換できません。\r\n\r\nフォルダー：/ss/"));
    EXPECT_EQ(companyNotFoundMessage(QStringLiteral("000999"), QStringLiteral("/ss/"), {QStringLiteral("ACEWINLS.IDX (/ss/a)")}),
              u8("会社コード「000999」のデータがSSの台帳に見つからないため、変換できません。次の台帳はデータの途中で"
                 "切れていたため、会社のデータが失われているかもしれません。\r\n\r\n・ACEWINLS.IDX (/ss/a)\r\n\r\n"
                 "フォルダー：/ss/"));
}

// A catalogue of page 0 alone holds no entry page. In a folder without tables it is the sound
// catalogue of no ledger: no CUTSHORT line, no warning, and a tree of nothing else is refused
// as a company no ledger lists. Beside a table of the folder (TL<nnnnnn>.DAT or .IDX, in any
// letter case), which only a catalogue names, it lost every key and is cut.
TEST_F(SsReviewMember, ACatalogueOfPage0AloneIsCutOnlyBesideTables)
{
    const QStringList folders = {
        QStringLiteral("KENSHOU"), QStringLiteral("KEN07"),   QStringLiteral("KEN14"),  QStringLiteral("KENZAIMU"),
        QStringLiteral("KEN15"),   QStringLiteral("KEN19"),   QStringLiteral("KEN20"),  QStringLiteral("KEN17"),
        QStringLiteral("KEN10"),   QStringLiteral("KENKIN"),  QStringLiteral("KENKOJI"), QStringLiteral("KENOCR"),
    };
    const QByteArray pageZero = sstest::catalogue({});
    ASSERT_EQ(pageZero.size(), 1024);
    Table ledger = ketsuZaimu("5", 20, 4, 1);
    ledger.bytes.append(454 - ledger.bytes.size() % 454, '\0');   // whole rows: only catalogues are in question
    const QString log = folder + QStringLiteral("/convert.log");
    const struct
    {
        const char *label;
        bool withLedger;   // KEN07 holds the company's 決財務台帳 under a whole catalogue
        QString beside;    // a file beside the catalogue of KENSHOU
    } cases[] = {
        {"in every folder, beside no table", false, {}},
        {"beside a whole ledger elsewhere, no table", true, {}},
        {"beside a file that is no table", true, QStringLiteral("TL12.DAT")},
        {"beside a table data file", true, QStringLiteral("TL000050.DAT")},
        {"beside a table index in small letters", true, QStringLiteral("tl000050.idx")},
        {"in every folder, one beside a table", false, QStringLiteral("TL000050.DAT")},
    };
    int serial = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const QString root = treeWith(QStringLiteral("ssreview-page0-%1").arg(++serial),
                                      c.withLedger ? QList<Table>{ledger} : QList<Table>{});
        const sstest::SsTreeBuilder tree(root.chopped(1));
        for (const QString &name : folders) {
            if (!(c.withLedger && name == QLatin1String("KEN07")))
                tree.writeCatalogue(name, pageZero);
        }
        QStringList named;
        QStringList logged;
        if (!c.beside.isEmpty()) {
            ASSERT_TRUE(testsupport::writeFile(tree.path(QStringLiteral("KENSHOU"), c.beside), "x"));
            if (c.beside.startsWith(QLatin1String("TL0")) || c.beside.startsWith(QLatin1String("tl0"))) {
                const QString path = tree.path(QStringLiteral("KENSHOU"), QStringLiteral("ACEWINLS.IDX"));
                named.append(QStringLiteral("ACEWINLS.IDX (") + path + QLatin1Char(')'));
                logged.append(QStringLiteral("CUTSHORT\t") + path + QStringLiteral("\tACEWINLS.IDX\t1024/1024"));
            }
        }
        mdlConvertSSCommon::ClearIndexFileCache();
        ASSERT_TRUE(testsupport::writeFile(log, QByteArray()));
        ASSERT_TRUE(testsupport::writeFile(review, "previous"));

        EXPECT_EQ(control.ConverSSToKorvan(review, customer, root, kCode, log), c.withLedger);

        // Said at every look-up; each once here.
        QStringList cutLines = cutShortLines(log);
        EXPECT_EQ(cutLines.join(u'\n').toStdString(), logged.join(u'\n').toStdString());
        if (!c.withLedger) {
            // Refused as a company no ledger lists, or with the cut catalogue named.
            EXPECT_EQ(control.messages().join(u'\n').toStdString(), companyNotFoundMessage(kCode, root, named).toStdString());
            EXPECT_EQ(control.messages().join(u'\n').contains(u8("どの台帳にもない")), named.isEmpty());
            EXPECT_EQ(testsupport::readFile(review), QByteArray("previous"));
            continue;
        }
        EXPECT_EQ(control.messages().join(u'\n').toStdString(),
                  named.isEmpty() ? std::string() : cutLedgersMessage(named).toStdString());
        InitReviewDataSet();
        ASSERT_TRUE(ReadReviewFile(review, 1));
        EXPECT_EQ(SSTermNo(), QStringLiteral("5"));   // the whole ledger came over
    }
}

// A table index that ends before its layout number is whole gives no row length to read the
// table by: the staff ledger, read only in its own layout, would come over empty unsaid.
TEST_F(SsReviewMember, ATableIndexCutBeforeItsLayoutNumberIsLoggedAndNamed)
{
    const QByteArray staff = sstest::FileImage(2 * 134).put(12, sstest::text(u8("山田　太郎"), 20)).bytes();
    for (const int size : {0, 10, 20, 21}) {
        SCOPED_TRACE(size);
        const QString root = treeWith(QStringLiteral("ssreview-cut-index%1").arg(size),
                                      {{QStringLiteral("KEN10"), u8("技術台帳"), 133, staff}});
        const QString index = root + QStringLiteral("Zuvovaz/KEN10/TL000050.IDX");
        QFile file(index);
        ASSERT_TRUE(file.resize(size));
        const QString log = folder + QStringLiteral("/convert.log");
        ASSERT_TRUE(testsupport::writeFile(log, QByteArray()));
        ASSERT_TRUE(control.ConverSSToKorvan(review, customer, root, kCode, log));

        const QString line = QStringLiteral("CUTSHORT\t%1\t技術台帳\t%2/22").arg(index).arg(size);
        EXPECT_TRUE(sjis::fromCp932(testsupport::readFile(log)).split(QStringLiteral("\r\n")).contains(line));
        EXPECT_TRUE(control.messages().contains(cutLedgersMessage({u8("技術台帳 (") + index + QLatin1Char(')')})))
            << control.messages().join(u'\n').toStdString();
    }
}

// A technical-staff ledger of a few thousand records: every one comes over in its order, 30 to
// a page, in each review year of the written file.
TEST_F(SsReviewMember, ThousandsOfTechnicalStaffAllComeBackFromTheReviewFile)
{
    constexpr int records = 3001;
    sstest::FileImage staff(records * 134);
    for (int n = 0; n < records; ++n) {
        staff.put(134 * n + 12, sstest::text(u8("職員%1").arg(n), 20));
        staff.put(134 * n + 114, sstest::text(QStringLiteral("C-%1").arg(n), 12));
    }
    const QString root = treeWith(QStringLiteral("ssreview-many-staff"),
                                  {shogo("1"), {QStringLiteral("KEN10"), u8("技術台帳"), 133, staff.bytes()}});
    ASSERT_TRUE(control.ConverSSToKorvan(review, customer, root, kCode, QString()))
        << control.messages().join(u'\n').toStdString();
    InitReviewDataSet();
    ASSERT_TRUE(ReadReviewFile(review, 1));
    for (int year = 0; year < kReviewYears; ++year) {
        SCOPED_TRACE(year);
        const TechStaffList &list = reviewData().gtTechStaffList[std::size_t(year)];
        ASSERT_EQ(list.pageCount(), 101);
        for (int n = 0; n < records; ++n) {
            const TechStaffEntry &entry = list.entry(n / 30, n % 30);
            ASSERT_EQ(entry.Field1[0], u8("職員%1").arg(n)) << n;
            ASSERT_EQ(entry.Field9, QStringLiteral("C-%1").arg(n)) << n;
        }
        for (int row = 1; row < 30; ++row)
            ASSERT_EQ(list.entry(100, row), TechStaffEntry{}) << row;
    }
}

TEST_F(SsReviewMember, FailuresWriteNoFile)
{
    const QString root = treeWith(QStringLiteral("ssreview-e2e-fail"), {kanri("5000", "0")});
    EXPECT_FALSE(control.ConverSSToKorvan(review, customer, root, QString(), QString()));
    EXPECT_FALSE(QFile::exists(review));
    // A listed ledger without its data file fails the conversion.
    ASSERT_TRUE(QFile::remove(root + QStringLiteral("Zuvovaz/KEN07/TL000050.DAT")));
    EXPECT_FALSE(control.ConverSSToKorvan(review, customer, root, kCode, QString()));
    EXPECT_FALSE(QFile::exists(review));
}

} // namespace

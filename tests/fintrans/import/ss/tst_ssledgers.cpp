// The staff, technical-staff, completed-works, social-item and insurance-flag ledgers of the SS
// review-data import on builder-made trees.

#include "ssreviewtree.h"

#include <customerfile.h>
#include <libraryhooks.h>
#include <mdlConvertSSCommon.h>
#include <mdlConvertSSToKs.h>
#include <reviewdata.h>
#include <reviewreset.h>

#include <conversion.h>
#include <msgbox.h>
#include <sjis.h>
#include <testsupport.h>

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

#include <chrono>
#include <filesystem>

using namespace fintrans;
using namespace fintrans::mdlConvertSSToKs;
using sstest::Table;

namespace {

// The one company code the tests pass to every reader. The KeishinF records below carry it as
// 000321, so changing it means changing those records as well.
const QString kCode = sstest::kReviewCode;

// Turns the UTF-8 literals of this source into QString. Japanese text must come through here,
// since QStringLiteral is used below only together with ASCII or with text already inside the
// literal.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// An empty number becomes `count` zero bytes and never reaches sstest::packed. Tests use this to
// tell a field nobody filled in from one that holds 0.
QByteArray packedField(const QString &number, int count)
{
    return number.isEmpty() ? QByteArray(count, '\0') : sstest::packed(number, count);
}

// A 0 given here is packed as the digit 0, not as an empty field. Callers that need the empty form
// pass an empty QString to the other overload or write the zero bytes themselves, as putPerson
// does.
QByteArray packedField(int number, int count)
{
    return sstest::packed(QString::number(number), count);
}

// Gives each test its own review data set, an empty log file and SS version 1, and puts the
// process-wide settings back afterwards. Most tests follow one path: build a tree, call a reader
// with its root and kCode, then check the data set through d() and the log through log(). Several
// loop over cases and call InitReviewDataSet again in each round, but the log is not emptied
// between rounds.
class SsLedgers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A message of the conversion (the score tables an earlier test found missing, say)
        // must never wait for an answer.
        msgbox::scriptAnswers({});
        InitReviewDataSet();
        // The setting is global, so the old value is kept before it is overwritten. TearDown
        // restores it even when a test switches the version itself, as the accountants test does.
        m_version = converterSettings().glngSSSystemVersion;
        converterSettings().glngSSSystemVersion = 1;
        m_log = testsupport::freshFolder(QStringLiteral("ssledgers-log")) + QStringLiteral("/conv.log");
        // The file has to exist before anything is logged, so that log() can be read and compared
        // from the start of a test.
        testsupport::writeFile(m_log, {});
        mdlConvertSSCommon::SetLogFileName(m_log);
    }
    void TearDown() override
    {
        mdlConvertSSCommon::SetLogFileName(QString());
        converterSettings().glngSSSystemVersion = m_version;
        // The cache outlives the fixture object, so index data of one test's tree would otherwise
        // still be there for the next test.
        mdlConvertSSCommon::ClearIndexFileCache();
        msgbox::resetScript();
    }
    ReviewDataSet &d() { return m_data.data(); }
    // Reads the file afresh on every call and decodes it from code page 932. Comparing a text
    // taken earlier with a new call therefore shows whether a reader logged anything in between.
    QString log() const { return sjis::fromCp932(testsupport::readFile(m_log)); }

    // As a member it exists before SetUp and until after TearDown, so the InitReviewDataSet calls
    // in between work on this override.
    ReviewDataOverride m_data;
    qint32 m_version = 0;
    QString m_log;
};

// ---- employees

Table ken17(int layoutNo)
{
    // Three records of 182 bytes. The first row of counts comes from record 0, the second from
    // record 2 at offset 364: 402 is 364 + 38, 413 is 364 + 49 and 435 is 364 + 71. Record 1 gets
    // no values. The layout number is a parameter so that it can disagree with these lengths.
    sstest::FileImage image(3 * 182);
    image.put(27, packedField(7, 7));
    image.put(38, packedField(10, 7)).put(49, packedField(2, 7)).put(71, packedField(3, 7));
    image.put(402, packedField(4, 7)).put(413, packedField(1, 7)).put(435, packedField(0, 7));
    return {QStringLiteral("KEN17"), u8("新経審使用人"), layoutNo, image.bytes()};
}

Table ken10(const char *base, const char *previous)
{
    // Records are 94 bytes, one more than layout number 93. The base amount is at offset 16 of
    // record 0 and the previous period's at offset 16 of record 2, since 2 * 94 + 16 = 204.
    sstest::FileImage image(3 * 94);
    image.put(16, sstest::packed(QString::fromLatin1(base), 11));
    image.put(204, sstest::packed(QString::fromLatin1(previous), 11));
    return {QStringLiteral("KEN10"), u8("新経審使用人"), 93, image.bytes()};
}

TEST_F(SsLedgers, NewerEmployeeLedgerGivesStaffNumbersWhateverItsLayout)
{
    // The known layout has to run first: the log keeps its lines from round to round, so an
    // UNKNOWN line from layout 300 would spoil the check for 181.
    for (const int layout : {181, 300}) {
        InitReviewDataSet();
        const QString root = sstest::treeWith(QStringLiteral("ssledgers-ken17"), {ken17(layout)});
        ASSERT_TRUE(ReadShiyounin17(root, kCode));
        const auto &counts = d().gtBunsekiApplication[0].Field18;
        // The ledger supplies 10, 2 and 3; the reader adds the sums in between, 10 + 2 = 12 and 12
        // + 3 = 15. The second row works the same way: 4 + 1 = 5 and 5 + 0 = 5.
        EXPECT_EQ((std::array<qint32, 5>{counts(0, 0), counts(0, 1), counts(0, 2), counts(0, 3), counts(0, 4)}),
                  (std::array<qint32, 5>{10, 2, 12, 3, 15}));
        EXPECT_EQ((std::array<qint32, 5>{counts(1, 0), counts(1, 1), counts(1, 2), counts(1, 3), counts(1, 4)}),
                  (std::array<qint32, 5>{4, 1, 5, 0, 5}));
        EXPECT_EQ(d().gtKeisinApplication[0].TradeFlags.Field6, 7);
        EXPECT_EQ(log().contains(QStringLiteral(" (UNKNOWN)")), layout != 181) << layout;
    }
}

TEST_F(SsLedgers, OlderEmployeeLedgerFillsOnlyUnsetEquityOfTheCompanyKind)
{
    const struct
    {
        quint8 kind;
        std::array<double, 4> expected;   // 0 for a slot left as reset
    } cases[] = {
        {1, {5000, 0, 7000, 0}},   // corporation: the earlier 5000 stays, the previous period is filled
        {2, {5000, 6000, 0, 7000}},   // individual: 1 and 3 only
    };
    // The ledger is the same for both kinds, so one tree serves both rounds and only the data set
    // is reset.
    const QString root = sstest::treeWith(QStringLiteral("ssledgers-ken10"), {ken10("6000", "7000")});
    for (const auto &c : cases) {
        InitReviewDataSet();
        d().gtBunsekiApplication[0].CompanyKind = c.kind;
        auto &equity = d().gtKeisinApplication[0].TradeFlags.Field3;
        // Slot 0 is taken before the read. For kind 1 the ledger's 6000 belongs in that slot and
        // must not replace 5000; for kind 2 the 6000 goes to slot 1 and slot 0 is not concerned.
        equity[0] = vb::Variant(5000.0);
        // Copied after slot 0 is set, so that untouched slots are compared with the exact reset
        // variant and not with a number 0, which could be a different value.
        const auto reset = equity;
        ASSERT_TRUE(ReadShiyounin10(root, kCode));
        for (std::size_t i = 0; i < 4; ++i) {
            if (c.expected[i] == 0)
                EXPECT_EQ(equity[i], reset[i]) << int(c.kind) << " " << i;
            else
                EXPECT_EQ(vb::CDbl(equity[i]), c.expected[i]) << int(c.kind) << " " << i;
        }
    }
}

// ---- technical staff

struct Person final
{
    // Both texts are borrowed pointers. Whoever builds a Person must keep them alive until
    // putPerson has copied them into the image.
    const char *name;
    const char *era;
    int year, month, day;   // 0: an empty packed field
};

// Writes the part of a record that 審技術台帳 and 技術台帳 have in common, counted from the record start
// `base`. The packed date parts stand 11 bytes apart, at 33, 44 and 55. A year, month or day of 0
// is written as zero bytes, because packedField(0, n) would store a real 0.
void putPerson(sstest::FileImage &image, qint64 base, const Person &p)
{
    image.put(base + 12, sstest::text(u8(p.name), 20));
    image.put(base + 32, sstest::text(u8(p.era), 1));
    image.put(base + 33, p.year ? packedField(p.year, 4) : QByteArray(4, '\0'));
    image.put(base + 44, p.month ? packedField(p.month, 3) : QByteArray(3, '\0'));
    image.put(base + 55, p.day ? packedField(p.day, 3) : QByteArray(3, '\0'));
}

// 審技術台帳 of layout 111 (codes and trades as texts) or 209 (packed).
Table shinGijutsu(int layoutNo, const QList<Person> &people, const std::array<int, 10> &codes = {},
                  std::pair<int, int> trades = {})
{
    // A layout number is the record length less one: 111 means 112 bytes and 209 means 210. All
    // people of a ledger get the same codes and trades; only the person and the A-n text differ.
    const int length = layoutNo + 1;
    sstest::FileImage image(int(people.size()) * length);
    for (int n = 0; n < people.size(); ++n) {
        const qint64 base = qint64(n) * length;
        putPerson(image, base, people[n]);
        // Ten codes follow the birth date. As 3-byte texts they fill 66 to 95, right up to the
        // trades at 96. In the packed layout each takes an 11-byte step, so the last starts at 165
        // and the trades at 176.
        for (int k = 0; k < 10; ++k) {
            if (layoutNo == 111)
                image.put(base + 66 + 3 * k, sstest::text(QString::number(codes[std::size_t(k)]), 3));
            else
                image.put(base + 66 + 11 * k, packedField(codes[std::size_t(k)], 4));
        }
        // The last text ends exactly with the record in both layouts: 100 + 12 = 112 and 198 + 12
        // = 210.
        if (layoutNo == 111) {
            image.put(base + 96, sstest::text(QString::number(trades.first), 2));
            image.put(base + 98, sstest::text(QString::number(trades.second), 2));
            image.put(base + 100, sstest::text(QStringLiteral("A-%1").arg(n), 12));
        } else {
            image.put(base + 176, packedField(trades.first, 3));
            image.put(base + 187, packedField(trades.second, 3));
            image.put(base + 198, sstest::text(QStringLiteral("A-%1").arg(n), 12));
        }
    }
    return {QStringLiteral("KEN10"), u8("審技術台帳"), layoutNo, image.bytes()};
}

TEST_F(SsLedgers, ShinGijutsuRecordsOfBothLayouts)
{
    // The three people cover the ways a name is split: at a full-width space, at an ASCII space,
    // and not at all, which leaves the second part empty. The second person also has no birth
    // date.
    const QList<Person> people{{"山田　太郎", "S", 45, 3, 12}, {"鈴木 一郎", "", 0, 0, 0}, {"佐藤", "H", 2, 4, 1}};
    for (const int layout : {111, 209}) {
        InitReviewDataSet();
        const QString root = sstest::treeWith(QStringLiteral("ssledgers-shin"),
                                              {shinGijutsu(layout, people, {0, 12, 0, 0, 5, 0, 0, 0, 0, 0}, {3, 7})});
        ASSERT_TRUE(ReadShinGijutsuDaicho(root, kCode));
        const TechStaffList &list = d().gtTechStaffList[0];
        ASSERT_EQ(list.pageCount(), 1) << layout;
        const TechStaffEntry &first = list.entry(0, 0);
        EXPECT_EQ(first.Field1[0].str() + u'|' + first.Field1[1].str(), u8("山田|太郎")) << layout;
        EXPECT_EQ(first.Field2, u8("S45/3/12"));
        // Zero codes are skipped and the others move up: 0, 12, 0, 0, 5 in the record gives 12, 5,
        // 0 in the list.
        EXPECT_EQ(first.QualificationCodes[0], 12);
        EXPECT_EQ(first.QualificationCodes[1], 5);
        EXPECT_EQ(first.QualificationCodes[2], 0);
        EXPECT_EQ(first.Field5, (std::array<quint8, 2>{3, 7}));
        EXPECT_EQ(first.Field9, u8("A-0"));
        // Only the trade numbers: no review trades, qualifications or course marks.
        EXPECT_EQ(first.Field6, TechStaffEntry{}.Field6);
        const TechStaffEntry &second = list.entry(0, 1);
        EXPECT_EQ(second.Field1[0].str() + u'|' + second.Field1[1].str(), u8("鈴木|一郎"));
        EXPECT_TRUE(second.Field2.isEmpty()) << "\"//\" is no date";
        EXPECT_EQ(list.entry(0, 2).Field1[0].str() + u'|' + list.entry(0, 2).Field1[1].str(), u8("佐藤|"));
        EXPECT_EQ(list.entry(0, 2).Field2, u8("H2/4/1"));
        // A page offers more entries than the ledger has people; those after the last person stay
        // empty.
        EXPECT_TRUE(list.entry(0, 3).Field1[0].isEmpty());
        EXPECT_TRUE(log().contains(u8("審技術台帳")));
    }
}

TEST_F(SsLedgers, ThirtyOneStaffTakeTwoPages)
{
    QList<Person> people;
    QList<QByteArray> names;
    names.reserve(31);   // the people point into these texts
    for (int n = 0; n < 31; ++n) {
        names.append(QStringLiteral("職員%1").arg(n + 1).toUtf8());
        people.append({names.last().constData(), "S", 50, 1, 1});
    }
    const QString root = sstest::treeWith(QStringLiteral("ssledgers-31"), {shinGijutsu(111, people)});
    ASSERT_TRUE(ReadShinGijutsuDaicho(root, kCode));
    const TechStaffList &list = d().gtTechStaffList[0];
    // A page holds 30 entries, so person 30 is entry 29 of page 0 and person 31 opens page 1 at
    // entry 0.
    ASSERT_EQ(list.pageCount(), 2);
    EXPECT_EQ(list.entry(0, 29).Field1[0], u8("職員30"));
    EXPECT_EQ(list.entry(1, 0).Field1[0], u8("職員31"));
    EXPECT_TRUE(list.entry(1, 1).Field1[0].isEmpty());
}

Table gijutsu(int layoutNo, int bytes)
{
    // Builds one full 技術台帳 record and the name of a second one. `bytes` sets the file size
    // independently of the 134-byte record, so that a test can end the file in the middle of a
    // record.
    sstest::FileImage image(bytes);
    putPerson(image, 0, {"田中 花子", "S", 40, 1, 2});
    // Two groups of review trade, qualification and course mark, 24 bytes apart. Both have
    // qualification 12, while the second has trade 0 and an empty mark, which gives the tests a
    // duplicate and an empty case in one record.
    image.put(66, packedField(5, 4)).put(77, packedField(12, 4)).put(88, sstest::text(QStringLiteral("1"), 1));
    image.put(90, packedField(0, 4)).put(101, packedField(12, 4)).put(112, sstest::text(QString(), 1));
    image.put(114, sstest::text(QStringLiteral("C-9"), 12));
    image.put(134 + 12, sstest::text(u8("次の人"), 20));
    // Cuts off what the puts above wrote beyond the requested size, the second name at offset 146
    // for instance.
    return {QStringLiteral("KEN10"), u8("技術台帳"), layoutNo, image.bytes().left(bytes)};
}

TEST_F(SsLedgers, GijutsuRecordReplacesTheListsAndCountsAQualificationOnce)
{
    // The first ledger has two people and the second only one, so a reader that wrote over the
    // list without emptying it would leave the second person behind in entry 1.
    const QString root = sstest::treeWith(
        QStringLiteral("ssledgers-gijutsu"),
        {shinGijutsu(111, {{"前の人", "S", 1, 1, 1}, {"前の人2", "S", 1, 1, 1}}), gijutsu(133, 134)});
    // Gives an old-style list of another year some content, so that the loop at the end checks a
    // list that was not empty to begin with.
    d().gtTechStaffListOld[1].entry(0, 0).Texts[0] = u8("古い");
    ASSERT_TRUE(ReadShinGijutsuDaicho(root, kCode));
    // Taken after the first ledger has logged, so that equality afterwards speaks for the second
    // reader alone.
    const QString before = log();
    ASSERT_TRUE(ReadGijutsuDaicho(root, kCode));
    EXPECT_EQ(log(), before) << "no READFILE line";
    const TechStaffList &list = d().gtTechStaffList[0];
    ASSERT_EQ(list.pageCount(), 1);
    const TechStaffEntry &e = list.entry(0, 0);
    EXPECT_EQ(e.Field1[0], u8("田中"));
    EXPECT_EQ(e.Field2, u8("S40/1/2"));
    // Trade 5 is stored as two digits, and trade 0 as an empty text rather than 00.
    EXPECT_EQ(e.Field6[0], u8("05"));
    EXPECT_EQ(e.Field6[1], QString());
    EXPECT_EQ(e.Field7[0], u8("12"));
    EXPECT_EQ(e.Field7[1], u8("12"));
    // Field7 keeps the qualification of each group, 12 and 12, while QualificationCodes takes only
    // distinct ones.
    EXPECT_EQ(e.QualificationCodes[0], 12);
    EXPECT_EQ(e.QualificationCodes[1], 0) << "equal qualifications count once";
    EXPECT_EQ(e.Field8[0], u8("1"));
    EXPECT_EQ(e.Field8[1], QString());
    EXPECT_EQ(e.Field5, (std::array<quint8, 2>{0, 0})) << "no trade numbers";
    EXPECT_EQ(e.Field9, u8("C-9"));
    EXPECT_TRUE(list.entry(0, 1).Field1[0].isEmpty()) << "the earlier list is gone";
    for (const TechStaffListOld &old : d().gtTechStaffListOld)
        EXPECT_EQ(old.pageCount(), 0);
}

TEST_F(SsLedgers, WrongLayoutsAndShortFilesLeaveEmptyLists)
{
    // 審技術台帳 of layout 133 reads nothing but still empties every list.
    const QString root = sstest::treeWith(QStringLiteral("ssledgers-133"), {shinGijutsu(133, {{"誰か", "S", 1, 1, 1}})});
    // An unknown layout still returns true. Only a missing data file makes this reader fail, as
    // MissingStaffDataFilesFail shows.
    ASSERT_TRUE(ReadShinGijutsuDaicho(root, kCode));
    EXPECT_TRUE(log().contains(QStringLiteral(" (UNKNOWN)")));
    for (int y = 0; y < kReviewYears; ++y) {
        EXPECT_EQ(d().gtTechStaffList[std::size_t(y)].pageCount(), 0);
        EXPECT_EQ(d().gtTechStaffListOld[std::size_t(y)].pageCount(), 0);
    }
    // A record is read while a whole record lies past the end of the last field read; the
    // last field of 技術台帳 ends 8 bytes before its record does.
    const struct { int bytes, pages; const char *second; } sizes[] = {
        {100, 0, ""}, {134, 1, ""}, {259, 1, ""}, {260, 1, "次の人"}};
    // Traced for the second record: the last field of record 0 ends at 114 + 12 = 126, and a
    // further record needs 134 bytes from there. 126 + 134 = 260, so 260 bytes yield the second
    // person and 259 do not, although two whole records would take 268. A file of 100 bytes has no
    // room for even the first.
    for (const auto &s : sizes) {
        InitReviewDataSet();
        const QString tree = sstest::treeWith(QStringLiteral("ssledgers-short"), {gijutsu(133, s.bytes)});
        ASSERT_TRUE(ReadGijutsuDaicho(tree, kCode));
        const TechStaffList &list = d().gtTechStaffList[0];
        EXPECT_EQ(list.pageCount(), s.pages) << s.bytes;
        if (s.pages > 0) {
            EXPECT_EQ(list.entry(0, 1).Field1[0], u8(s.second)) << s.bytes;
        }
    }
}

TEST_F(SsLedgers, MissingStaffDataFilesFail)
{
    const QString root =
        sstest::treeWith(QStringLiteral("ssledgers-gone"), {shinGijutsu(111, {{"甲", "S", 1, 1, 1}}), gijutsu(133, 134)});
    // The tree's index still names both tables; only their data files are gone. The files are
    // numbered from TL000050 in the order the tables were passed to treeWith.
    ASSERT_TRUE(QFile::remove(root + QStringLiteral("Zuvovaz/KEN10/TL000050.DAT")));
    ASSERT_TRUE(QFile::remove(root + QStringLiteral("Zuvovaz/KEN10/TL000051.DAT")));
    // The lists are emptied only once the data file has been found. This entry must survive both
    // failed reads, whereas a ledger of the wrong layout clears it.
    d().gtTechStaffList[0].entry(0, 0).Field1[0] = u8("残る");
    EXPECT_FALSE(ReadShinGijutsuDaicho(root, kCode));
    EXPECT_TRUE(log().contains(QStringLiteral("NOTFOUND")));
    const QString before = log();
    EXPECT_FALSE(ReadGijutsuDaicho(root, kCode));
    EXPECT_EQ(log(), before) << "技術台帳 writes no NOTFOUND line";
    EXPECT_EQ(d().gtTechStaffList[0].entry(0, 0).Field1[0], u8("残る"));
}

// ---- completed works

struct Span final
{
    // There are no days here, so the dates read back from these spans have day 0.
    int startYear, startMonth, endYear, endMonth;
};

// 新経審完工高2 (178) or 経審完工元請 (222): amounts `first` + record for the total columns,
// `first` + 1000 + record for the prime-contractor ones.
Table works(int length, int first, const char *averaging, const char *special)
{
    // The record length alone tells the two ledgers apart; it also decides the keyword, the amount
    // offsets and whether prime-contractor amounts are written.
    const bool prime = length == 222;
    sstest::FileImage image(33 * length);
    // The current period, the previous one and the one before that. They go into records 0, 2 and
    // 4, which is why the base below is 2 * i.
    const Span spans[] = {{30, 4, 31, 3}, {29, 4, 30, 3}, {27, 4, 29, 3}};
    for (int i = 0; i < 3; ++i) {
        const qint64 base = qint64(2 * i) * length;
        image.put(base + 25, packedField(spans[i].startYear, 3)).put(base + 36, packedField(spans[i].startMonth, 3));
        image.put(base + 60, packedField(spans[i].endYear, 3)).put(base + 71, packedField(spans[i].endMonth, 3));
    }
    // The averaging choice and the special flag are single characters at offset 58 of records 14
    // and 16.
    image.put(14 * length + 58, QByteArray(averaging));
    image.put(16 * length + 58, QByteArray(special));
    // In the prime-contractor ledger total and prime columns alternate every 11 bytes: totals at
    // 133, 155 and 177, prime amounts at 144, 166 and 188. Without prime columns the totals stand
    // next to each other.
    const std::array<int, 3> total = prime ? std::array<int, 3>{133, 155, 177} : std::array<int, 3>{133, 144, 155};
    for (int record = 0; record < 33; ++record) {
        for (int c = 0; c < 3; ++c) {
            // Each amount spells out where it came from: with `first` 10000, column 2 of record 32
            // holds 10000 + 200 + 32 = 10232. As there are only 33 records, the steps of 100 and
            // 1000 cannot overlap.
            image.put(qint64(length) * record + total[std::size_t(c)], packedField(first + 100 * c + record, 7));
            if (prime)
                image.put(qint64(length) * record + 144 + 22 * c, packedField(first + 1000 + 100 * c + record, 7));
        }
    }
    return {QStringLiteral("KEN10"), prime ? u8("経審完工元請") : u8("新経審完工高2"), length - 1, image.bytes()};
}

TEST_F(SsLedgers, AveragingChoiceSetsTheAveragedSpan)
{
    const struct
    {
        const char *averaging, *special;
        quint8 choice;
        qint16 special16;
        review::EraYMD start;
    } cases[] = {
        {"2", "2", 2, 0, {27, 4, 0}},    // three years: from the period before the previous one
        {"1", "1", 1, -1, {29, 4, 0}},   // two years: the previous period alone
        {" ", " ", 1, -1, {29, 4, 0}},
    };
    // Row 0 of Dates is the averaged span. It ends with the previous period, 30/3, whatever the
    // choice; only its start moves, to 27/4 for three years and 29/4 for two. A blank is treated
    // like 1 for both characters.
    for (const auto &c : cases) {
        InitReviewDataSet();
        const QString root = sstest::treeWith(QStringLiteral("ssledgers-span"), {works(178, 0, c.averaging, c.special)});
        ASSERT_TRUE(ReadKankoudaka2(root, kCode));
        const review::KeisinApplication &k = d().gtKeisinApplication[0];
        EXPECT_EQ(k.Field7, c.choice) << c.averaging;
        EXPECT_EQ(k.Field8, c.special16) << c.special;
        EXPECT_EQ(k.Dates(0, 0), c.start) << c.averaging;
        EXPECT_EQ(k.Dates(0, 1), (review::EraYMD{30, 3, 0}));
        EXPECT_EQ(k.Dates(1, 0), (review::EraYMD{30, 4, 0}));
        EXPECT_EQ(k.Dates(1, 1), (review::EraYMD{31, 3, 0}));
        EXPECT_EQ(k.Dates(3, 1), (review::EraYMD{29, 3, 0}));
    }
}

TEST_F(SsLedgers, PrimeContractLedgerReplacesTheAmountsAfterTheTotals)
{
    const QString root = sstest::treeWith(QStringLiteral("ssledgers-works"),
                                          {works(178, 10000, "1", "1"), works(222, 20000, "1", "1")});
    review::CompletedWorksTable &input = d().gtCompletedWorksInput;
    // Columns 3 and 4 have no source in these ledgers. Filling them beforehand shows that each
    // reader clears the whole table and not just the columns it writes.
    input.Columns[3][5] = input.Columns[4][5] = u8("9");
    ASSERT_TRUE(ReadKankoudaka2(root, kCode));
    EXPECT_EQ(input.Columns[0][0], u8("10000"));
    EXPECT_EQ(input.Columns[2][31], u8("10232")) << "row 31 from record 32";
    EXPECT_TRUE(input.Columns[3][5].isEmpty());
    input.Columns[4][5] = u8("9");
    const QString before = log();
    ASSERT_TRUE(ReadKankoMotouke(root, kCode));
    EXPECT_EQ(log(), before) << "no READFILE line";
    const review::CompletedWorksTable &prime = d().gtCompletedWorksResult;
    // Records 1, 6, 13 and 32 land in rows 28 to 31. With three of them taken out before it,
    // record 30 moves up to row 27, while record 0 stays in row 0.
    const struct { int row, record; } rows[] = {{28, 1}, {29, 6}, {30, 13}, {31, 32}, {0, 0}, {27, 30}};
    for (const auto &r : rows) {
        for (int c = 0; c < 3; ++c) {
            // Totals go to the input table and replace the 10000 series of the first ledger; the
            // prime-contractor amounts go to the result table, 1000 higher for the same column and
            // record.
            EXPECT_EQ(input.Columns[std::size_t(c)][std::size_t(r.row)], QString::number(20000 + 100 * c + r.record)) << r.row;
            EXPECT_EQ(prime.Columns[std::size_t(c)][std::size_t(r.row)], QString::number(21000 + 100 * c + r.record)) << r.row;
        }
    }
    EXPECT_TRUE(input.Columns[4][5].isEmpty());
}

// 消施工台帳28 or 施工台帳28: record 0 with period-0 amounts `a`, `b`, `c`, record 29 with 7;
// review period 0 starts 20/4/1 and ends 21/3/31.
Table sekou(const QString &keyword, const char *a, const char *b, const char *c)
{
    sstest::FileImage image(30 * 262);
    // The three amounts of period 0 are added up into one cell, Columns[0][0]. The 7 at offset 129
    // stands 33 bytes after the second of them, which makes it the second amount of the next
    // period and puts it in Columns[1].
    image.put(85, packedField(QString::fromLatin1(a), 11));
    image.put(96, packedField(QString::fromLatin1(b), 11));
    image.put(107, packedField(QString::fromLatin1(c), 11));
    image.put(29 * 262 + 129, packedField(7, 11));
    // The dates use records 1 and 2: the start at 262 + 15 = 277 and the end at 524 + 15 = 539,
    // with month and day each 11 bytes further on.
    image.put(277, packedField(20, 3)).put(288, packedField(4, 3)).put(299, packedField(1, 3));
    image.put(539, packedField(21, 3)).put(550, packedField(3, 3)).put(561, packedField(31, 3));
    return {QStringLiteral("KENKOJI"), keyword, 261, image.bytes()};
}

// QFile can set a time only on an open file, hence the open call. An ASSERT failing in here leaves
// this helper but not the test that called it.
void setModified(const QString &path, const QDateTime &time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

TEST_F(SsLedgers, ConstructionLedgerOfTheNewerFileGivesAmountsAndUnsetDates)
{
    // Being newer is not enough by itself: 施工台帳28 saved 60 minutes after the other file still
    // loses and gives 100, but 180 minutes after it wins and gives 200.
    const struct { int minutesLater; const char *amount; } cases[] = {{60, "100"}, {180, "200"}};
    for (const auto &c : cases) {
        InitReviewDataSet();
        const QString root = sstest::treeWith(
            QStringLiteral("ssledgers-sekou"), {sekou(u8("消施工台帳28"), "100", "", ""), sekou(u8("施工台帳28"), "200", "", "")});
        // A day back, so that even the file saved three hours later keeps a time in the past.
        const QDateTime saved = QDateTime::currentDateTime().addDays(-1);
        setModified(root + QStringLiteral("Zuvovaz/KENKOJI/TL000050.DAT"), saved);
        setModified(root + QStringLiteral("Zuvovaz/KENKOJI/TL000051.DAT"), saved.addSecs(60 * c.minutesLater));
        d().gtCompletedWorksInput.Dates1[0] = {30, 0, 0};   // a year alone counts as set
        ASSERT_TRUE(ReadSekouDaicho28(root, kCode));
        const review::CompletedWorksTable &input = d().gtCompletedWorksInput;
        EXPECT_EQ(input.Columns[0][0], u8(c.amount)) << c.minutesLater;
        EXPECT_EQ(input.Columns[1][31], u8("7")) << "record 29 is row 31";
        // The ledger offers 20/4/1 for this date, but the year set beforehand blocks it. The end
        // date was unset and is taken.
        EXPECT_EQ(input.Dates1[0], (review::EraYMD{30, 0, 0}));
        EXPECT_EQ(input.Dates1[5], (review::EraYMD{21, 3, 31}));
        EXPECT_TRUE(log().contains(QStringLiteral("CHOSEN\t")));
    }
}

TEST_F(SsLedgers, ConstructionLedgerLeavesAmountsAnotherLedgerGave)
{
    const QString root = sstest::treeWith(QStringLiteral("ssledgers-sekou2"), {sekou(u8("施工台帳28"), "100", "", "20.5")});
    // One amount anywhere in the first three columns is enough to keep out all of the ledger's
    // amounts. The dates are filled in regardless.
    d().gtCompletedWorksInput.Columns[2][3] = u8("5");
    ASSERT_TRUE(ReadSekouDaicho28(root, kCode));
    EXPECT_TRUE(d().gtCompletedWorksInput.Columns[0][0].isEmpty());
    EXPECT_EQ(d().gtCompletedWorksInput.Dates1[0], (review::EraYMD{20, 4, 1}));
    // Without that amount the ledger's own are summed: 100 + empty + 20.5.
    d().gtCompletedWorksInput.Columns[2][3].clear();
    // Runs on the same data set without a reset; clearing that single cell is what lets the
    // amounts in this time.
    ASSERT_TRUE(ReadSekouDaicho28(root, kCode));
    EXPECT_EQ(d().gtCompletedWorksInput.Columns[0][0], u8("120.5"));
    EXPECT_TRUE(d().gtCompletedWorksInput.Columns[0][1].isEmpty()) << "three empty amounts";
}

TEST_F(SsLedgers, ConstructionLedgerChoiceWithoutTimes)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("ssledgers-choice"));
    ASSERT_TRUE(testsupport::writeFile(folder + QStringLiteral("/a.dat"), "a"));
    // With no second file there is no time to compare, and the choice falls on the first path.
    EXPECT_EQ(ChooseConstructionLedger(folder + QStringLiteral("/a.dat"), folder + QStringLiteral("/none.dat")),
              ConstructionLedger::Consumption);
}

TEST(SsAmounts, SumsAndEmptiness)
{
    // Three empty texts, or one that is no number, give an empty text, while -5 and 5 give 0: an
    // empty sum and a zero sum are different results. 0.1 + 0.2 must print as 0.3, without a
    // binary rounding tail.
    const struct { const char *a, *b, *c, *sum; } sums[] = {
        {"100", "", "20.5", "120.5"}, {"", "", "", ""}, {"x", "", "", ""}, {"0.1", "0.2", "", "0.3"}, {"-5", "5", "", "0"},
    };
    for (const auto &s : sums)
        EXPECT_EQ(SumAmountTexts(u8(s.a), u8(s.b), u8(s.c)), u8(s.sum)) << s.a << " " << s.b << " " << s.c;

    // This test does not use the fixture, so it needs an override of its own, in place before
    // InitReviewDataSet resets the data.
    ReviewDataOverride data;
    InitReviewDataSet();
    review::CompletedWorksTable &input = data.data().gtCompletedWorksInput;
    EXPECT_TRUE(IsCompletedWorksEmpty());
    input.Columns[0][0] = u8("-5");
    // The check goes by the sum of columns 0 to 2, not by whether cells are filled: -5 + 5 = 0
    // counts as empty, and the 0.5 added later makes the table non-empty.
    input.Columns[2][31] = u8("5");
    input.Columns[3][0] = u8("100");   // columns 3 and 4 do not count
    EXPECT_TRUE(IsCompletedWorksEmpty());
    input.Columns[1][7] = u8("0.5");
    EXPECT_FALSE(IsCompletedWorksEmpty());
}

// ---- social items and accountants

Table shakaisei(const std::array<int, 5> &insurance, const char *permitEra, const char *research)
{
    // A single record of 2200 bytes. Its items repeat every 117 bytes from offset 31, so the item
    // after the five insurance ones is at 31 + 5 * 117 = 616. Dates and texts lie at 11-byte steps
    // within an item.
    sstest::FileImage image(2200);
    for (int i = 0; i < 5; ++i)
        image.put(31 + 117 * i, packedField(insurance[std::size_t(i)], 4));
    image.put(616, packedField(25, 4));
    image.put(733, packedField(QString::fromLatin1(permitEra), 4));
    image.put(744, packedField(5, 4)).put(755, packedField(6, 4)).put(766, packedField(7, 4));
    image.put(861, packedField(1, 4)).put(872, packedField(2, 4));
    image.put(1022, sstest::text(u8("備考あり"), 20));
    image.put(1084, packedField(1, 4)).put(1201, packedField(2, 4)).put(1318, packedField(1, 4)).put(1435, packedField(3, 4));
    image.put(1552, packedField(4, 4)).put(1669, packedField(6, 4));
    image.put(1947, packedField(QString::fromLatin1(research), 8));
    image.put(2064, packedField(1234, 8));
    return {QStringLiteral("KEN17"), u8("経審社会性"), 2199, image.bytes()};
}

TEST_F(SsLedgers, SocialItemsAndTheWelfareFlagsDerivedFromThem)
{
    const struct { const char *era; quint8 flag; const char *research; const char *researchText; } cases[] = {
        {"1", 0, "", "0"}, {"2", 1, "98765", "98765"}, {"", 1, "", "0"},
    };
    // Only era 1 gives flag 0; era 2 and an empty era both give 1. An empty research amount is
    // stored as the text 0, not as an empty text.
    for (const auto &c : cases) {
        InitReviewDataSet();
        auto &welfare = d().gtKeisinApplication[0].Kind.KindSwitch;
        // Marks the three slots this ledger must not touch: the expected array below still has 9
        // in each of them.
        welfare[2] = welfare[4] = welfare[5] = 9;
        const QString root = sstest::treeWith(QStringLiteral("ssledgers-social"), {shakaisei({1, 3, 1, 2, 2}, c.era, c.research)});
        ASSERT_TRUE(ReadKeishinShakaisei(root, kCode));
        EXPECT_EQ(welfare, (std::array<quint8, 7>{1, 2, 9, 1, 9, 9, 0}));
        const review::KeisinTradeFlags &flags = d().gtKeisinApplication[0].TradeFlags;
        EXPECT_EQ(flags.Field8, (std::array<quint8, 4>{c.flag, 5, 6, 7})) << c.era;
        EXPECT_EQ(flags.Field7, 25);
        // The ledger gives this date as year 1 and month 2 only, so the day stays 0.
        EXPECT_EQ(flags.Field9, (review::EraYMD{1, 2, 0}));
        EXPECT_EQ(flags.Field10, u8("備考あり"));
        const review::OtherReviewItems &items = d().gtOtherReviewItems[0];
        EXPECT_EQ((std::array<qint32, 5>{items.Field7[0], items.Field7[1], items.Field7[2], items.Field7[3], items.Field7[4]}),
                  (std::array<qint32, 5>{1, 3, 1, 2, 2}));
        EXPECT_EQ(items.Field8, 1);
        EXPECT_EQ(items.Field9[0], 2);
        EXPECT_EQ(items.Field10, 3);
        EXPECT_EQ(d().gtKeisinApplication[0].Kind.Field3[1], 6);
        EXPECT_EQ(items.Field11[0], u8(c.researchText)) << c.research;
        // The second research amount, at offset 2064, belongs to the next review year and goes to
        // element 1.
        EXPECT_EQ(d().gtOtherReviewItems[1].Field11[0], u8("1234"));
        EXPECT_FALSE(log().contains(QStringLiteral("READFILE"))) << "read without its READFILE line";
    }
}

Table keirishi(int length, int records)
{
    // The field offsets are the same for both lengths; `length` changes only the distance between
    // records and, less one, the layout number.
    sstest::FileImage image(length * records);
    for (int i = 0; i < records; ++i) {
        const qint64 base = qint64(length) * i;
        image.put(base + 1, sstest::text(QStringLiteral("計理%1").arg(i), 24));
        image.put(base + 25, sstest::text(QStringLiteral("S40/1/%1").arg(i + 1), 22));
        image.put(base + 47, sstest::text(QString::number(i + 1), 8));
    }
    return {QStringLiteral("KENKIN"), u8("計理士"), length - 1, image.bytes()};
}

TEST_F(SsLedgers, AccountantsOfTheRecordsTheTableHolds)
{
    const struct { int version, length, records; } cases[] = {{1, 56, 5}, {2, 58, 5}, {2, 58, 2}};
    for (const auto &c : cases) {
        InitReviewDataSet();
        // Has to be set before the read: version 1 is paired with 56-byte records and version 2
        // with 58-byte ones. The longer records are read in full even though the log marks their
        // layout UNKNOWN.
        converterSettings().glngSSSystemVersion = c.version;
        auto &people = d().gtKeisinApplication[0].Kind.Phones;
        // The table has ten places and the ledger at most five records. Places without a record
        // must keep this text, so the reader may not clear the rest.
        for (PhoneNumber &person : people)
            person.Area = u8("残");
        const QString root = sstest::treeWith(QStringLiteral("ssledgers-keiri"), {keirishi(c.length, c.records)});
        ASSERT_TRUE(ReadKeirishi(root, kCode));
        for (int i = 0; i < 10; ++i) {
            const PhoneNumber &person = people[std::size_t(i)];
            if (i < c.records) {
                EXPECT_EQ(person.Area, QStringLiteral("計理%1").arg(i)) << c.version << " " << i;
                EXPECT_EQ(person.Exchange, QStringLiteral("S40/1/%1").arg(i + 1));
                EXPECT_EQ(person.Number, QString::number(i + 1));
            } else {
                EXPECT_EQ(person.Area, u8("残")) << c.records << " " << i;
            }
        }
        EXPECT_EQ(log().contains(QStringLiteral(" (UNKNOWN)")), c.length == 58);
    }
}

// ---- the insurance flags file

TEST(SsSingleCount, UpperThreeBytesOfASingle)
{
    // The bytes are the upper three of a little-endian IEEE single whose lowest byte is left out:
    // 00 80 3F stands for 3F800000, which is 1.0. Whole numbers from 1 to 999 are accepted. 1.5,
    // 1000, -1, a NaN and missing bytes all give 0.
    const struct { const char *bytes; qint32 count; } cases[] = {
        {"00 80 3F", 1}, {"00 00 40", 2}, {"00 40 40", 3}, {"00 7F 43", 255}, {"80 79 44", 998}, {"C0 79 44", 999},
        {"00 00 00", 0}, {"00 C0 3F", 0}, {"00 7A 44", 0}, {"00 80 BF", 0}, {"00 C0 7F", 0}, {"", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeSingleCount(sstest::bytes(c.bytes)), c.count) << c.bytes;
}

// A KeishinF record: code field, welfare texts, the previous year's deaths 1, 2, 3, accounting
// staff 1, 2, 3 and the disaster-prevention text.
QByteArray keishinRecord(const QByteArray &code, const char *employment, const char *retirement, const char *pension,
                         const char *disaster)
{
    sstest::FileImage record(1024);
    record.put(0, code);
    record.put(13, QByteArray(employment)).put(14, QByteArray("1")).put(15, QByteArray("3"));
    record.put(17, QByteArray("1")).put(18, QByteArray(retirement)).put(19, QByteArray(pension)).put(20, QByteArray("0"));
    // The counts 1, 2 and 3 as singles, four bytes apart with only the upper three bytes of each
    // written, the form DecodeSingleCount takes.
    record.put(22, sstest::bytes("00 80 3F")).put(26, sstest::bytes("00 00 40")).put(30, sstest::bytes("00 40 40"));
    // 1.5 in the same form, placed so that the reader meets a value that is no whole count and has
    // to store 0.
    record.put(70, sstest::bytes("00 C0 3F"));
    record.put(85, QByteArray("1")).put(89, QByteArray("2")).put(93, QByteArray("3"));
    record.put(775, QByteArray(disaster));
    return record.bytes();
}

QString keishinTree(const QString &name, const QByteArray &bytes)
{
    // Readers append their relative path straight to the root, so it must end in a slash. The
    // folder holds nothing but KeishinF, which is found by its path without a table index.
    const QString root = testsupport::freshFolder(name) + QLatin1Char('/');
    // EXPECT rather than ASSERT, because an ASSERT returns without a value and so cannot be used
    // in a function that returns one.
    EXPECT_TRUE(testsupport::writeFile(root + QStringLiteral("Dispdata/KeishinF"), bytes));
    return root;
}

TEST_F(SsLedgers, KeishinFRecordGivesWelfareFlagsCountsAndInsuranceFlags)
{
    const struct
    {
        const char *employment, *retirement, *pension, *disaster;
        quint8 welfare0;
        std::array<qint32, 5> insurance;
        qint32 disasterFlag;
    } cases[] = {
        {"2", "0", "1", "1", 2, {3, 1, 1, 1, 2}, 1},
        {" ", "0", "0", "2", 0, {2, 1, 1, 2, 2}, 2},
        {"1", "1", "0", " ", 1, {1, 1, 1, 1, 2}, 2},
    };
    // The first insurance flag follows the employment text: 1 gives 1, 2 gives 3 and a blank gives
    // 2. The fourth is 1 when either retirement or pension is 1, and 2 only when both are 0. For
    // the disaster flag just the text 1 gives 1.
    for (const auto &c : cases) {
        InitReviewDataSet();
        // Another company's record comes first, so the reader has to move on by a whole 1024-byte
        // record to reach the right one.
        const QByteArray other = keishinRecord("000999", "1", "1", "1", "1");
        const QString root = keishinTree(QStringLiteral("ssledgers-keishinf"),
                                         other + keishinRecord("000321", c.employment, c.retirement, c.pension, c.disaster));
        ASSERT_TRUE(ReadKeishinF(root, kCode));
        const review::KeisinKindRecord &kind = d().gtKeisinApplication[0].Kind;
        EXPECT_EQ(kind.KindSwitch[0], c.welfare0) << c.employment;
        EXPECT_EQ(kind.KindSwitch[2], 3);
        EXPECT_EQ(kind.Field2[0], 1.0f);
        EXPECT_EQ(kind.Field2[2], 2.0f);
        EXPECT_EQ(kind.Field2[4], 3.0f);
        // Element 24 is the total of the three counts, 1 + 2 + 3 = 6.
        EXPECT_EQ(kind.Field2[24], 6.0f);
        EXPECT_EQ(kind.Field2[18], 0.0f) << "1.5 is no count";
        EXPECT_EQ(kind.Field3, (std::array<qint16, 3>{1, 2, 3}));
        const review::OtherReviewItems &items = d().gtOtherReviewItems[0];
        EXPECT_EQ((std::array<qint32, 5>{items.Field7[0], items.Field7[1], items.Field7[2], items.Field7[3], items.Field7[4]}),
                  c.insurance)
            << c.employment << c.retirement << c.pension;
        EXPECT_EQ(items.Field8, c.disasterFlag) << c.disaster;
        EXPECT_TRUE(log().contains(QStringLiteral("KeishinF\t______________000400"))) << qPrintable(log());
    }
}

TEST_F(SsLedgers, KeishinFWithoutTheCompanyChangesNothing)
{
    const QByteArray record = keishinRecord("000321", "2", "1", "1", "1");
    const struct { QByteArray bytes; QString code; bool cut; } cases[] = {
        {record.left(1023), kCode, true},                           // shorter than one record, so cut
        {keishinRecord("000999", "2", "1", "1", "1"), kCode, false}, // no record of the company
        {record, QStringLiteral("321"), false},                     // codes are compared unchanged
    };
    // A full copy, so that a change to any field of the data set shows. No round resets the data,
    // since none of them may alter it.
    const ReviewDataSet before = d();
    for (const auto &c : cases) {
        // The list of cut ledgers is not part of the fixture's reset, so each round starts it
        // afresh; otherwise the entry of the first case would turn up in the next two.
        mdlConvertSSCommon::ClearCutLedgers();
        const QString root = keishinTree(QStringLiteral("ssledgers-nokeishin"), c.bytes);
        EXPECT_TRUE(ReadKeishinF(root, c.code));
        EXPECT_EQ(d(), before) << c.code.toStdString();
        EXPECT_EQ(mdlConvertSSCommon::CutLedgers(),
                  c.cut ? QStringList{QStringLiteral("KeishinF (") + root + QStringLiteral("Dispdata/KeishinF)")} : QStringList());
    }
    mdlConvertSSCommon::ClearCutLedgers();
    // A code field right-aligned with blanks matches the padded code.
    EXPECT_TRUE(ReadKeishinF(keishinTree(QStringLiteral("ssledgers-aligned"), keishinRecord("   321", "2", "1", "1", "1")),
                             kCode));
    EXPECT_EQ(d().gtKeisinApplication[0].Kind.KindSwitch[0], 2);
}

// ---- the driver and the member that writes its result

} // namespace

#include <FileControl.h>
#include <reviewfile.h>
#include <ssimporthooks.h>

namespace {

TEST_F(SsLedgers, DriverRunsTheLedgersInTheirOrder)
{
    const QString root = sstest::treeWith(
        QStringLiteral("ssledgers-driver"),
        {shakaisei({1, 1, 1, 1, 1}, "2", ""), shinGijutsu(111, {{"前の人", "S", 1, 1, 1}}), gijutsu(133, 134),
         works(178, 10000, "2", "1"), sekou(u8("施工台帳28"), "100", "", "")});
    // KeishinF is not one of the tree's tables, so it is added by hand once treeWith has made the
    // root.
    ASSERT_TRUE(testsupport::writeFile(root + QStringLiteral("Dispdata/KeishinF"),
                                       keishinRecord("000321", "2", "0", "0", "1")));
    ASSERT_TRUE(ConvertSSToKs(root, kCode));
    // The social-items ledger comes after the insurance flags file and its flags remain.
    EXPECT_EQ(d().gtOtherReviewItems[0].Field7[0], 1);
    EXPECT_EQ(d().gtKeisinApplication[0].Kind.Field2[24], 6.0f);
    // 技術台帳 comes after 審技術台帳 and its list remains.
    EXPECT_EQ(d().gtTechStaffList[0].entry(0, 0).Field1[0], u8("田中"));
    // The construction ledger comes after the completed works and leaves their amounts.
    EXPECT_EQ(d().gtCompletedWorksInput.Columns[0][0], u8("10000"));
    // The averaging choice 2 also comes through the driver unchanged by the ledgers that follow.
    EXPECT_EQ(d().gtKeisinApplication[0].Field7, 2);
}

// Adds what a whole conversion needs on top of the ledger fixture: the installed import and review
// hooks, a customer file and a FileControl to run it. The hooks and the customer data are global,
// so TearDown puts them back before the base class does its own clean-up.
class SsLedgersMember : public SsLedgers
{
protected:
    void SetUp() override
    {
        SsLedgers::SetUp();
        msgbox::scriptAnswers({});
        // The copy must be taken before the two install calls change the hooks, because TearDown
        // assigns it back as a whole.
        m_hooks = converterHooks();
        installSsImportHooks();
        installSsReviewHook();
        folder = testsupport::freshFolder(QStringLiteral("ssledgers-member"));
        review = folder + QStringLiteral("/review.tdt");
        customer = folder + QStringLiteral("/customer.dat");
        // The conversion is given the path of an existing customer file, so an encoded default
        // record is written first.
        ASSERT_TRUE(testsupport::writeFile(customer, *encodeCustomerFile(CustomerData{})));
        control.setQuiet(true);
    }
    void TearDown() override
    {
        msgbox::resetScript();
        converterHooks() = m_hooks;
        // The customer data is not covered by the review data override and has to be reset
        // separately.
        InitCustomerData();
        SsLedgers::TearDown();
    }
    ConverterHooks m_hooks;
    FileControl control;
    QString folder, review, customer;
};

TEST_F(SsLedgersMember, StaffLedgerWithoutRecordsStillGivesAReviewFile)
{
    // The ledger empties every list and reads no record; the file keeps one empty page a list.
    const QString root = sstest::treeWith(QStringLiteral("ssledgers-e2e"), {gijutsu(133, 100)});
    ASSERT_TRUE(control.ConverSSToKorvan(review, customer, root, kCode, QString()));
    InitReviewDataSet();
    // Three pages are set up on purpose, so that finding one page afterwards proves the count came
    // from the file and not from what was in memory.
    d().gtTechStaffList[0].resize(3);
    ASSERT_TRUE(ReadReviewFile(review, 1));
    for (int y = 0; y < kReviewYears; ++y) {
        // Right after such a read a list has 0 pages; going through the review file turns that
        // into one blank page for each year.
        EXPECT_EQ(d().gtTechStaffList[std::size_t(y)].pageCount(), 1) << y;
        EXPECT_EQ(d().gtTechStaffList[std::size_t(y)].entry(0, 0), TechStaffEntry{});
    }
}

} // namespace

// The company ledger 商号台帳 and the finance ledger 消財務台帳 read from builder-made trees.
// Offsets are those of the ledger layouts: company kind at 519 and tax code at 7301; the
// finance grid from byte 60, cell r/c at 60 + row length × r + 25 × c, item names at row
// offset + 196, note texts at row offset + 230.

#include "sstreebuilder.h"

#include <customerfile.h>
#include <mdlConvertSSCommon.h>
#include <mdlConvertSSToZaimu.h>
#include <reviewdata.h>
#include <ssstatementslots.h>

#include <decimal.h>
#include <variant.h>

#include <testsupport.h>

#include <gtest/gtest.h>

using namespace fintrans;
using namespace fintrans::mdlConvertSSToZaimu;
using sstest::packed;

namespace {

// Builds small ledger trees on disk and checks what the company and finance ledger readers take
// from them. A table is first composed as bytes, then treeWith writes it together with a catalogue
// that links keyword and company code to the table number, and the reader finds it by root folder
// and code. Results arrive in reference arguments, in the shared review data and in the customer
// data, so a ReviewDataOverride, and for period data InitCustomerData(), comes before the read.
// Values planted beforehand show what a reader overwrites and what it leaves alone.
const QString kCompanyKeyword = QStringLiteral("商号台帳");
const QString kFinanceKeyword = QStringLiteral("消財務台帳");

// The two codes are 3-byte packed fields; 7400 bytes are enough to hold the second one, which ends
// at 7304.
QByteArray companyTable(const char *kind, const char *tax)
{
    sstest::FileImage image(7400);
    image.put(519, packed(QString::fromLatin1(kind), 3));
    image.put(7301, packed(QString::fromLatin1(tax), 3));
    return image.bytes();
}

// Composes one finance ledger table as a 60-byte head and 32 rows, so row 31 is the last that
// fits. The setters return the object for chaining. cell() and text() count from the start of a
// row, small() and amountAt() from the start of the file.
class FinanceTable final
{
public:
    explicit FinanceTable(int rowLength) : m_rowLength(rowLength), m_image(60 + rowLength * 32) {}
    FinanceTable &cell(int row, int column, const char *amount)
    {
        // An amount takes 11 of the 25 bytes between columns. With 315-byte rows, cell 10/0 starts
        // at 60 + 3150 = 3210.
        m_image.put(60 + m_rowLength * row + 25 * column, packed(QString::fromLatin1(amount), 11));
        return *this;
    }
    FinanceTable &text(int row, int offsetInRow, const QString &value)
    {
        m_image.put(60 + m_rowLength * row + offsetInRow, sstest::text(value, 24));
        return *this;
    }
    FinanceTable &small(qint64 offset, const char *value)
    {
        m_image.put(offset, packed(QString::fromLatin1(value), 3));
        return *this;
    }
    FinanceTable &amountAt(qint64 offset, const char *value)
    {
        m_image.put(offset, packed(QString::fromLatin1(value), 11));
        return *this;
    }
    // Returns a reference into this object, so a caller that outlives the table must copy the
    // bytes, as appending them to a QList does.
    const QByteArray &bytes() const { return m_image.bytes(); }

private:
    int m_rowLength;
    sstest::FileImage m_image;
};

QString amount(const vb::Variant &value)
{
    return value.toDecimal().toString();
}

// A tree with one ledger table per company code, codes 000001, 000002, ... in order.
QString treeWith(const QString &name, const QString &folder, const QString &keyword, const QList<QByteArray> &tables,
                 int layoutNo)
{
    const QString base = testsupport::freshFolder(name);
    const sstest::SsTreeBuilder tree(base);
    sstest::CataloguePage page;
    for (qsizetype i = 0; i < tables.size(); ++i) {
        // The number in the entry must equal the one given to writeTable: the first table is
        // listed as code 000001 with number 40 and written as number 40.
        page.entries.append({keyword + QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')), int(40 + i)});
        tree.writeTable(folder, int(40 + i), layoutNo, tables[i]);
    }
    tree.writeCatalogue(folder, sstest::catalogue({page}));
    // Done after the catalogue is written, so that no index held from an earlier tree is used for
    // this one.
    mdlConvertSSCommon::ClearIndexFileCache();
    return base;
}

} // namespace

// Kinds 1 and 2 both give Houjin but set InputMode to -1 and 0, while kind 3 gives Kojin and
// leaves InputMode alone. The tax code is taken over even when the kind code is not one of these.
TEST(SsCompanyLedger, KindAndTaxCode)
{
    const QString root =
        treeWith(QStringLiteral("company"), QStringLiteral("KENSHOU"), kCompanyKeyword,
                 {companyTable("1", "2"), companyTable("2", "3"), companyTable("3", "4"), companyTable("9", "5")}, 729);
    const struct
    {
        const char *code;
        const char *kind;
        qint16 tax;
        qint16 inputMode;
    } cases[] = {
        {"000001", "Houjin", 2, -1}, {"000002", "Houjin", 3, 0}, {"000003", "Kojin", 4, 7},
        {"000004", "unchanged", 5, 7},   // another kind code leaves the kind alone
        {"000005", "unchanged", 99, 7},  // no ledger: nothing changes
    };
    for (const auto &c : cases) {
        ReviewDataOverride data;
        // 7, "unchanged" and 99 are planted values; finding them again after the call means the
        // reader did not write there.
        data.data().gtTaxSetting.InputMode = 7;
        QString kind = QStringLiteral("unchanged");
        qint16 tax = 99;
        ReadCompanyLedger(kind, tax, root, QString::fromLatin1(c.code));
        EXPECT_EQ(kind, QString::fromLatin1(c.kind)) << c.code;
        EXPECT_EQ(tax, c.tax) << c.code;
        EXPECT_EQ(data.data().gtTaxSetting.InputMode, c.inputMode) << c.code;
    }
}

// One table exercises plain cells, sums, fallbacks and copies, then notes, item names and period
// dates. Each group of cells below is checked through the amount numbers in the list further down.
TEST(SsFinanceLedger, CorporationStatements)
{
    FinanceTable t(315);
    t.cell(10, 0, "100").cell(12, 0, "23");                       // amount 16 = 10/0 + 12/0
    // These cells are amounts 19, 20 and 21. As 19 is zero it becomes 500 and the 40 in amount 20
    // is replaced by "0", while 21 keeps its own value.
    t.cell(15, 0, "0").cell(16, 0, "40").cell(17, 0, "500");      // 19 empty: takes 21, 20 emptied
    t.cell(18, 0, "7").cell(19, 0, "8").cell(20, 0, "9");         // 22 set: no fallback
    t.cell(0, 0, "1234.5").cell(29, 1, "-12");
    // Amount 100 is cell 5/3, so amount 106 is 5 + 11 = 16.
    t.cell(4, 3, "300").cell(5, 3, "11").cell(14, 3, "5");        // 99 empty: takes 94; 106 = 14/3 + 100
    t.cell(6, 6, "66").cell(23, 5, "185").cell(31, 5, "186").cell(30, 5, "196").cell(4, 4, "208");
    // Byte 945 is position 255 of row 2, which is not a multiple of 25, so cell() cannot reach it.
    t.amountAt(945, "206");
    // Amount 289 is 100 + 200 = 300, and amount 287 adds the 12 to make 312.
    t.cell(10, 6, "100").cell(11, 6, "200").cell(13, 6, "12");
    // Amount 294 is 1 + 2 + 3 = 6, amount 296 adds 10 to make 16, and amount 298 takes off 4 to
    // leave 12.
    t.cell(16, 6, "1").cell(17, 6, "2").cell(18, 6, "3").cell(20, 6, "10").cell(21, 6, "4");
    t.cell(2, 7, "244").cell(10, 7, "266");
    // Notes 0, 1, 3 and 84 (rows 1, 2, 4 and 29); the ledger pads texts with blanks.
    t.text(1, 230, QString()).text(2, 230, QStringLiteral("重要な会計方針")).text(4, 230, QString()).text(29, 230, QString());
    t.text(16, 230, QStringLiteral("読まれない"));                              // note 15 stays "0"
    // The same position in a row feeds three different name lists: row 20 goes to the balance
    // sheet, row 5 to the profit and loss and row 18 to the appropriation names.
    t.text(20, 196, QStringLiteral("特別引当金")).text(5, 196, QStringLiteral("雑収入")).text(18, 196, QStringLiteral("別途積立金"));
    t.small(11, "15").small(641, "18").small(652, "4").small(663, "1");
    t.small(956, "31").small(967, "5").small(978, "1");   // the era year goes on past Heisei 31

    const QString root = treeWith(QStringLiteral("finance"), QStringLiteral("KENZAIMU"), kFinanceKeyword, {t.bytes()}, 314);
    ReviewDataOverride data;
    InitCustomerData();
    ReadConsumptionFinanceLedger(0, kHoujin, 4, root, QStringLiteral("000001"));

    HojinZaimu &z = data.data().gtHojinZaimu[0];
    const struct
    {
        int n;
        const char *expected;
    } amounts[] = {
        {0, "1234.5"}, {16, "123"}, {19, "500"}, {20, "0"}, {21, "500"}, {22, "7"}, {23, "8"}, {24, "9"},
        {112, "-12"}, {94, "300"}, {99, "300"}, {100, "11"}, {106, "16"}, {124, "66"},
        {185, "185"}, {186, "186"}, {187, "371"}, {196, "196"}, {243, "196"}, {206, "206"}, {208, "208"},
        {244, "244"}, {266, "266"}, {294, "6"}, {296, "16"}, {298, "12"}, {286, "12"}, {287, "312"},
        {289, "300"}, {1, "0"}, {304, "0"},
    };
    for (const auto &a : amounts)
        EXPECT_EQ(amount(hojinAmount(z, a.n)), QString::fromLatin1(a.expected)) << "amount " << a.n;

    ZaimuNotes &notes = data.data().gtZaimuNotes[0];
    // The stored text of note 0 is blank like those of notes 3 and 84, yet it receives the tax
    // wording instead of 該当なし.
    EXPECT_EQ(zaimuNote(notes, 0), QStringLiteral("消費税抜処理"));
    EXPECT_EQ(zaimuNote(notes, 1), QStringLiteral("重要な会計方針"));
    EXPECT_EQ(zaimuNote(notes, 3), QStringLiteral("該当なし"));
    for (const int n : {15, 41, 67})
        EXPECT_EQ(zaimuNote(notes, n), QStringLiteral("0")) << n;
    EXPECT_EQ(zaimuNote(notes, 84), QStringLiteral("該当なし"));
    EXPECT_EQ(z.BSName[121], QStringLiteral("特別引当金"));
    EXPECT_EQ(z.PLName[79], QStringLiteral("雑収入"));
    EXPECT_EQ(z.ApprName[36], QStringLiteral("別途積立金"));

    const CustomerPeriods &periods = customerData().gtCustomerPeriods;
    EXPECT_EQ(periods.PeriodNo[0], QStringLiteral("15"));
    EXPECT_EQ(periods.StartDate[0], QStringLiteral("平成18年04月01日"));
    // Heisei ended on 30 April of its year 31, so 1 May becomes Reiwa 31 - 30 = 1. Year, month and
    // day are padded to two digits.
    EXPECT_EQ(periods.EndDate[0], QStringLiteral("令和01年05月01日"));
}

// Covers both sides of the era change and the inputs that give no date: a day that does not exist,
// 30 February, a year of zero and a year that was not stored.
TEST(SsFinanceLedger, PeriodDates)
{
    const struct
    {
        const char *year, *month, *day, *expected;
    } cases[] = {
        {"31", "4", "30", "平成31年04月30日"}, {"32", "3", "31", "令和02年03月31日"}, {"18", "2", "30", ""},
        {"0", "4", "1", ""}, {"", "4", "1", ""},
    };
    QList<QByteArray> tables;
    for (const auto &c : cases) {
        FinanceTable t(315);
        // Skipping the write leaves zero bytes in the year field, which differs from the packed
        // zero of the case before it.
        if (*c.year)
            t.small(641, c.year);
        t.small(652, c.month).small(663, c.day);
        tables.append(t.bytes());
    }
    const QString root = treeWith(QStringLiteral("dates"), QStringLiteral("KENZAIMU"), kFinanceKeyword, tables, 314);
    for (qsizetype i = 0; i < tables.size(); ++i) {
        ReviewDataOverride data;
        InitCustomerData();
        // The planted text must disappear even when the stored date is not valid; the result is
        // then an empty text, not the old one.
        customerData().gtCustomerPeriods.StartDate[1] = QStringLiteral("old");
        ReadConsumptionFinanceLedger(1, kHoujin, 5, root, QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')));
        EXPECT_EQ(customerData().gtCustomerPeriods.StartDate[1], QString::fromUtf8(cases[i].expected)) << i;
        EXPECT_EQ(customerData().gtCustomerPeriods.PeriodNo[1], QString()) << i;   // none stored
    }
}

// Uses the 147-byte rows of the sole proprietor. Amount 10 is 600 + 8 and amount 27 is 30 + 1,
// while the single 72 is delivered to both 70 and 73.
TEST(SsFinanceLedger, SoleProprietorStatements)
{
    FinanceTable t(147);
    t.cell(6, 0, "600").cell(8, 0, "8").cell(3, 1, "30").cell(8, 1, "1").cell(7, 2, "72").cell(10, 3, "103");
    t.cell(23, 1, "47");
    const QString root = treeWith(QStringLiteral("kojin"), QStringLiteral("KENZAIMU"), kFinanceKeyword, {t.bytes()}, 146);
    ReviewDataOverride data;
    // Planted values in an amount and a note without stored data: the amount must become "0" and
    // the note an empty text.
    data.data().gtKojinZaimu[0].BS[3] = vb::Variant(QStringLiteral("stale"));
    zaimuNote(data.data().gtZaimuNotes[0], 121) = QStringLiteral("stale");
    ReadConsumptionFinanceLedger(0, kKojin, 5, root, QStringLiteral("000001"));

    KojinZaimu &z = data.data().gtKojinZaimu[0];
    const struct
    {
        int n;
        const char *expected;
    } amounts[] = {{10, "608"}, {27, "31"}, {47, "47"}, {70, "72"}, {73, "72"}, {63, "103"}, {3, "0"}, {121, "0"}};
    for (const auto &a : amounts)
        EXPECT_EQ(amount(kojinAmount(z, a.n)), QString::fromLatin1(a.expected)) << "amount " << a.n;
    ZaimuNotes &notes = data.data().gtZaimuNotes[0];
    EXPECT_EQ(zaimuNote(notes, 120), QStringLiteral("消費税抜処理"));
    EXPECT_EQ(zaimuNote(notes, 121), QString());
    EXPECT_EQ(zaimuNote(notes, 132), QStringLiteral("該当なし"));
    EXPECT_EQ(data.data().gtHojinZaimu[0], HojinZaimu{});   // the corporation readers did not run
}

TEST(SsFinanceLedger, AbsentLedgerOrUnknownKindReadsNothing)
{
    FinanceTable t(315);
    t.cell(0, 0, "1");
    const QString root = treeWith(QStringLiteral("absent"), QStringLiteral("KENZAIMU"), kFinanceKeyword, {t.bytes()}, 314);
    // The first pair has a valid kind but no table for its code; the second has a table but an
    // empty kind. Either one must stop the read before it writes.
    for (const auto &[code, kind] : {std::pair{"000002", kHoujin}, std::pair{"000001", QString()}}) {
        ReviewDataOverride data;
        // A full copy taken before the call, so the comparison covers the whole review data and
        // not just the statements.
        const ReviewDataSet before = data.data();
        ReadConsumptionFinanceLedger(0, kind, 4, root, QString::fromLatin1(code));
        EXPECT_TRUE(data.data() == before) << code;
    }
}

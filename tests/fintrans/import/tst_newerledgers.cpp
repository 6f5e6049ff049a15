// The newer SS ledger generation: the previous-year probe, the KEN15/KEN19 set of years 1 and 2,
// the equity changes and notes tables, and the KEN20 finance ledger of the current year.

#include "ledgerimage.h"

#include <customerfile.h>
#include <libraryhooks.h>
#include <mdlConvertSSCommon.h>
#include <mdlConvertSSToZaimu.h>
#include <msgbox.h>
#include <reviewdata.h>
#include <reviewreset.h>
#include <ssnewerledgers.h>
#include <ssstatementledgers.h>

#include <testsupport.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>

using namespace fintrans;
using namespace fintrans::mdlConvertSSToZaimu;
using sstest::LedgerImage;

namespace {

// Row lengths in bytes for the images built below. A field at row r, column c starts at r * length
// + c, so the finance field 13:98 begins at byte 13 * 245 + 98 = 3283. kEquity and kNotes equal
// the row lengths of layouts 202 and 122, which are one more than the layout number.
constexpr int kNewer = 370;
constexpr int kFinance = 245;
constexpr int kEquity = 203;
constexpr int kNotes = 123;
const QString kCode = QStringLiteral("000321");

// Goes through Decimal so that an amount held as a number and one held as text compare alike.
// Checks that care about the stored type compare the Variant itself instead.
QString text(const vb::Variant &value)
{
    return value.toDecimal().toString();
}

// State of the TL file once the tree is built. The catalogue lists the table in all three cases,
// so Missing and Folder test a table that is found by name but cannot be read: no file at all, or
// a directory standing under the file's name.
enum class Data { Written, Missing, Folder };

struct TableData final
{
    QString folder;
    // Table name without the company code; treeWith appends kCode before listing it. The trailing
    // digit tells the sets apart: set 1 reads the names ending in 2, the current year those
    // without a digit.
    QString keyword;
    QByteArray bytes;
    // One less than the row length the file is padded to, so the default 453 means rows of 454
    // bytes.
    int layoutNo = 453;
    Data data = Data::Written;
};

struct Tree final
{
    QString root;
    QString log;
    QMap<QString, int> tableNumbers;   // folder + keyword -> table number
};

// A tree for company kCode holding the tables, and an empty conversion log beside it.
Tree treeWith(const QString &name, const QList<TableData> &tables)
{
    Tree tree;
    tree.root = testsupport::freshFolder(name);
    const sstest::SsTreeBuilder builder(tree.root);
    QMap<QString, sstest::CataloguePage> pages;
    // Numbers follow the order of the list, starting at 70. Tests rely on this when they expect
    // TL000070.DAT for the first entry or TL000071.DAT for the second, so reordering a list
    // changes the expected log lines.
    int table = 70;
    for (const TableData &entry : tables) {
        // Entries are gathered by folder first, because a folder has one catalogue that must name
        // all its tables. A folder with no entry gets no catalogue.
        pages[entry.folder].entries.append({entry.keyword + kCode, table});
        // Whole rows, as the product writes them: a table that ends inside a row is a case of
        // its own (SsCutLedgers).
        QByteArray bytes = entry.bytes;
        // Pads with zero bytes to the next row end: 500 bytes under layout 453 leave a remainder
        // of 46 and get 408 more, making 908 = 2 * 454. The outer remainder keeps an image that
        // already ends on a row from gaining a whole empty row.
        const int rowLength = entry.layoutNo + 1;
        bytes.append((rowLength - bytes.size() % rowLength) % rowLength, '\0');
        builder.writeTable(entry.folder, table, entry.layoutNo, bytes);
        const QString data = builder.path(entry.folder, QStringLiteral("TL%1.DAT").arg(table, 6, 10, QLatin1Char('0')));
        // The table is written first in every case and then taken away, so the catalogue and the
        // table number stay the same as for a readable table. The file must go before mkpath can
        // create a directory of that name.
        if (entry.data != Data::Written)
            QFile::remove(data);
        if (entry.data == Data::Folder)
            QDir().mkpath(data);
        tree.tableNumbers[entry.folder + entry.keyword] = table;
        ++table;
    }
    for (auto it = pages.cbegin(); it != pages.cend(); ++it)
        builder.writeCatalogue(it.key(), sstest::catalogue({it.value()}));
    // Catalogues read for an earlier tree must be dropped, or a lookup could answer from the
    // previous test's tables.
    mdlConvertSSCommon::ClearIndexFileCache();
    tree.log = tree.root + QStringLiteral("/convert.log");
    // Creating the log empty lets a test that expects no lines read a real file, and removes lines
    // left over under the same name.
    testsupport::writeFile(tree.log, QByteArray());
    mdlConvertSSCommon::SetLogFileName(tree.log);
    return tree;
}

QList<QByteArray> logLines(const Tree &tree)
{
    // Splitting an empty file still yields one empty piece, as does the end of the last line.
    // Dropping them makes the list size equal the number of entries logged.
    QList<QByteArray> lines = testsupport::readFile(tree.log).split('\n');
    lines.removeAll(QByteArray());
    return lines;
}

int openFileCount()
{
    // Counts the process's open descriptors through Linux's /proc. System is needed for entries
    // such as sockets and pipes, whose links lead to no ordinary file. The listing may count its
    // own descriptor too, so the number is meaningful only compared with another call.
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size());
}

// Sets the global SS version for one scope and puts the old value back in the destructor, so that
// an early return from a failed assertion does not carry the version into later tests.
class SsVersion final
{
public:
    explicit SsVersion(qint32 version) : m_saved(converterSettings().glngSSSystemVersion)
    {
        converterSettings().glngSSSystemVersion = version;
    }
    ~SsVersion() { converterSettings().glngSSSystemVersion = m_saved; }

private:
    qint32 m_saved;
};

} // namespace

// ---- previous-year probe

TEST(SsNewerProbe, AnswersFromTheCurrentAssetsOnly)
{
    LedgerImage otherStatements(kNewer);
    // None of these amounts lies in column 76, where the other two images put theirs, so a ledger
    // full of other figures must still answer false.
    otherStatements.amount(0, 169, "500").amount(0, 210, "700").amount(0, 251, "900");   // fixed assets, liabilities, P&L
    // The probe asks for an amount other than zero, not for a positive one: -50 alone is enough
    // for true.
    LedgerImage negative(kNewer);
    negative.amount(39, 76, "-50");   // 貸倒引当金, line 1
    LedgerImage rankedOnly(kNewer);
    rankedOnly.amount(36, 76, "8");   // 仮払金 through ranked list A
    const struct
    {
        const char *name;
        QByteArray bytes;
        bool expected;
    } cases[] = {
        {"probeother", otherStatements.bytes(), false},
        {"probenegative", negative.bytes(), true},
        {"proberanked", rankedOnly.bytes(), true},
    };
    for (const auto &c : cases) {
        const Tree tree = treeWith(QString::fromLatin1(c.name), {{QStringLiteral("KEN15"), QStringLiteral("決財務台帳2"), c.bytes}});
        // While the override lives, reviewData() returns the set reached through data.data(). It
        // has to exist before the call under test so that nothing leaks into the shared data.
        ReviewDataOverride data;
        EXPECT_EQ(ProbeStatementSet_N(1, kHoujin, 3, tree.root, kCode), c.expected) << c.name;
        EXPECT_TRUE(logLines(tree).isEmpty()) << c.name << ": the probe logs no table read";
        EXPECT_EQ(ProbeStatementSet_N(2, kHoujin, 3, tree.root, kCode), false) << c.name << ": set 2 has no table";
    }
}

TEST(SsNewerProbe, AbsentTableOpensNothing)
{
    LedgerImage image(kNewer);
    image.amount(0, 76, "100");
    const Tree tree = treeWith(QStringLiteral("probeabsent"), {{QStringLiteral("KEN15"), QStringLiteral("決財務台帳3"), image.bytes()}});
    ReviewDataOverride data;
    // A marker value: had the probe cleared or filled the breakdown on its way to false, the
    // comparison below would show it.
    data.data().gtHojinBSBreakdown.Amount(0, 0) = QStringLiteral("untouched");
    EXPECT_FALSE(ProbeStatementSet_N(1, kHoujin, 3, tree.root, kCode));   // only "決財務台帳3" is listed
    EXPECT_FALSE(ProbeStatementSet_N(0, kHoujin, 3, tree.root, kCode));   // the newer set keeps years 1 and 2
    EXPECT_EQ(reviewData().gtHojinBSBreakdown.Amount(0, 0), QStringLiteral("untouched"));
    EXPECT_TRUE(logLines(tree).isEmpty());
}

TEST(SsNewerProbe, MissingOrUnreadableDataFile)
{
    // Both kinds answer false but differ in what the user sees. A missing file passes silently,
    // while a directory in its place produces one message box and one log line.
    for (const Data kind : {Data::Missing, Data::Folder}) {
        TableData table{QStringLiteral("KEN15"), QStringLiteral("決財務台帳2"), LedgerImage(kNewer).amount(0, 76, "1").bytes()};
        table.data = kind;
        const Tree tree = treeWith(QStringLiteral("probedata%1").arg(int(kind)), {table});
        ReviewDataOverride data;
        // An empty script keeps the message box from waiting for a user and records what was
        // shown. It is reset before the next pass so that the count starts from zero.
        msgbox::scriptAnswers({});
        EXPECT_FALSE(ProbeStatementSet_N(1, kHoujin, 3, tree.root, kCode));
        EXPECT_EQ(msgbox::shownMessages().size(), kind == Data::Folder ? 1 : 0);
        msgbox::resetScript();
        const QList<QByteArray> lines = logLines(tree);
        if (kind == Data::Missing) {
            EXPECT_TRUE(lines.isEmpty()) << "a missing data file is not logged by the probe";
        } else {
            // ASSERT rather than EXPECT, because the next checks index lines[0] and would run past
            // an empty list.
            ASSERT_EQ(lines.size(), 1) << "an unreadable data file is logged once";
            EXPECT_TRUE(lines[0].startsWith("NOTFOUND\t")) << lines[0].constData();
            EXPECT_TRUE(lines[0].trimmed().endsWith("TL000070.DAT")) << lines[0].constData();
        }
    }
}

// ---- equity changes and notes tables

TEST(SsEquityChanges, RowsColumnsNamesAndClosingBalance)
{
    ReviewDataOverride data;
    EquityChanges &equity = data.data().gtEquityChanges[1];
    // A default name that must survive, since the file's own name for this row is made of blanks.
    equity.RowName[8] = QStringLiteral("その他２");
    equity.Amount(1, 0) = vb::Variant(QStringLiteral("kept"));
    HojinZaimu &zaimu = data.data().gtHojinZaimu[1];
    // The closing row 50 does not come from the equity table but from these balance sheet amounts:
    // 92 goes to column 0, 110 with its sign turned to column 10, and 111 to column 20. The
    // balance sheet must therefore be filled before ReadEquityChanges runs.
    zaimu.BS[110] = vb::Variant(vb::Decimal(300));
    zaimu.BS[92] = vb::Variant(vb::Decimal(1000));
    zaimu.BS[111] = vb::Variant(QStringLiteral("1200"));

    LedgerImage image(kEquity);
    // Source rows are not target rows: 6 goes to 7, 7 to 15 and 9 to 49, while 0, 5 and 8 keep
    // their number. Bytes 22, 33, 112 and 191 lead to columns 0, 2, 10 and 20, so neither index
    // can be computed by a fixed step.
    image.amount(0, 22, "10").amount(6, 33, "60").amount(7, 22, "70").amount(8, 22, "80").amount(9, 191, "-90");
    image.amount(5, 112, "-40");   // 自己株式の処分 in the treasury-stock column
    // Full-width and ASCII blanks are removed inside the name as well as around it, giving 特別積立金
    // in target row 7.
    image.label(6, 1, QStringLiteral("特別　積立 金"), 20);
    image.label(8, 1, QStringLiteral("　 "), 20);
    ReadEquityChanges(1, image.file());

    const struct
    {
        int row;
        int column;
        const char *expected;
    } cells[] = {
        {0, 0, "10"}, {7, 2, "60"}, {15, 0, "70"}, {8, 0, "80"}, {49, 20, "-90"}, {5, 10, "-40"},
        {2, 0, "0"},      // read rows not in the file give 0
        {50, 10, "-300"}, // treasury stock with its sign reversed
        {50, 0, "1000"},
    };
    for (const auto &c : cells)
        EXPECT_EQ(text(equity.Amount(c.row, c.column)), QString::fromLatin1(c.expected)) << c.row << "," << c.column;
    EXPECT_EQ(equity.Amount(1, 0), vb::Variant(QStringLiteral("kept")));            // row 1 is not a source row
    EXPECT_EQ(equity.Amount(50, 20), vb::Variant(QStringLiteral("1200")));          // copied as it stands
    EXPECT_EQ(equity.RowName[7], QStringLiteral("特別積立金"));
    EXPECT_EQ(equity.RowName[8], QStringLiteral("その他２"));                       // blanks only: default kept
}

TEST(SsNotesTable, VersionSwitchesTheEntriesOfRowsTwentyToTwentyFive)
{
    LedgerImage image(kNotes);
    // The label carries its own row number, so the text found in an entry tells which source row
    // fed it. The blanks around it check that entries are trimmed.
    for (int row = 0; row <= 42; ++row)
        image.label(row, 32, QStringLiteral(" row%1 ").arg(row), 90);
    // Row 24 shows the shift: it feeds entry 23 at versions 0 and 1 but entry 22 at version 3.
    // There row 20 goes to entry 48 and entry 23 is left alone, while from entry 24 on (row 25)
    // both agree. Entry 9 expects "0", which no row label supplies.
    const struct
    {
        qint32 version;
        int entry;
        const char *expected;
    } cases[] = {
        {1, 0, "row0"},   {1, 1, "row2"},   {1, 8, "row10"},  {1, 9, "0"},      {1, 12, "row11"},
        {1, 19, "row19"}, {1, 20, "row21"}, {1, 23, "row24"}, {1, 24, "row25"}, {1, 48, "before"},
        {1, 26, "row29"}, {1, 41, "row32"}, {1, 47, "row42"}, {0, 23, "row24"},
        {3, 48, "row20"}, {3, 20, "row22"}, {3, 22, "row24"}, {3, 23, "before"}, {3, 24, "row25"},
        {4, 48, "row20"},
    };
    for (const auto &c : cases) {
        ReviewDataOverride data;
        // The filler separates an entry that was not written, which still says "before", from one
        // written with an empty text.
        data.data().gtZaimuNotesTable[2].Text.fill(QStringLiteral("before"));
        // Must be in place before ReadNotesTable is called and live until it returns, since the
        // reader takes the version from the global settings and not from an argument.
        const SsVersion version(c.version);
        ReadNotesTable(2, image.file());
        EXPECT_EQ(reviewData().gtZaimuNotesTable[2].Text[std::size_t(c.entry)], QString::fromLatin1(c.expected))
            << "version " << c.version << " entry " << c.entry;
    }
}

TEST(SsNotesTable, TableBGoesToOneOfTwoBlocksByItsCount)
{
    const auto image = [](const char *count) {
        // Everything is written in row 0, so the column alone gives the position and a row length
        // of 1 is enough.
        LedgerImage b(1);
        b.label(0, 1, QStringLiteral("A"), 10).label(0, 11, QStringLiteral("B"), 30).label(0, 41, QStringLiteral("C"), 30);
        b.label(0, 71, QStringLiteral("D"), 30).label(0, 101, QStringLiteral("E"), 30).label(0, 142, QStringLiteral("F"), 20);
        b.amount(0, 162, "12.5");
        // A null count leaves the field unwritten, which is a different input from a written "0";
        // both must choose the first block.
        if (count)
            b.amount(0, 131, count);
        return b.file();
    };
    const QStringList first = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                               QStringLiteral("F"), QStringLiteral("12.5")};   // entries 27-32
    // The count at column 131 picks the block: empty or 0 fills entries 27-32, anything else, even
    // -2, fills 33-40. E and the count have a place in the second block alone, the count at 33 + 5
    // = 38. Entry 38 is also cleared when the first block is chosen, so "before" must not remain
    // there.
    const struct
    {
        const char *count;
        bool secondBlock;
        const char *entry38;
    } cases[] = {{nullptr, false, ""}, {"0", false, ""}, {"5", true, "5"}, {"-2", true, "-2"}};
    for (const auto &c : cases) {
        ReviewDataOverride data;
        auto &notes = data.data().gtZaimuNotesTable[0].Text;
        notes.fill(QStringLiteral("before"));
        ReadNotesTableB(0, image(c.count));
        EXPECT_EQ(notes[38], QString::fromLatin1(c.entry38)) << (c.count ? c.count : "empty");
        const QStringList second = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                                    QStringLiteral("E"), QString::fromLatin1(c.entry38), QStringLiteral("F"),
                                    QStringLiteral("12.5")};   // entries 33-40
        const QStringList &expected = c.secondBlock ? second : first;
        const int firstEntry = c.secondBlock ? 33 : 27;
        for (int i = 0; i < int(expected.size()); ++i)
            EXPECT_EQ(notes[std::size_t(firstEntry + i)], expected[i]) << "entry " << firstEntry + i;
        // First entry of the block that was not chosen, which has to keep its filler.
        const int untouched = c.secondBlock ? 27 : 33;
        EXPECT_EQ(notes[std::size_t(untouched)], QStringLiteral("before"));
    }
}

// ---- newer statement ledger set

namespace {

// Smallest ledger whose reading can be seen in two places: the amount arrives in
// gtHojinBSLines.Amount[0], the small field in the customer's period number.
QByteArray statementLedger(const char *cash)
{
    LedgerImage image(kNewer);
    image.amount(0, 76, cash).small(0, 11, "20");
    return image.bytes();
}

QByteArray equityTable(const char *capital)
{
    return LedgerImage(kEquity).amount(0, 22, capital).bytes();
}

QByteArray notesTable(const QString &first)
{
    return LedgerImage(kNotes).label(0, 32, first, 90).bytes();
}

// Carries a count and nothing else; a count other than zero turns up in entry 38, which makes it
// easy to check that this table was read.
QByteArray notesTableB(const char *count)
{
    return LedgerImage(1).amount(0, 131, count).bytes();
}

const QString kKen15 = QStringLiteral("KEN15");
const QString kKen19 = QStringLiteral("KEN19");

} // namespace

TEST(SsNewerSet, SetOneReadsItsOwnFourTables)
{
    // The tables ending in 3 are decoys with other values. Reading the wrong year would give 9999
    // or 99 instead of 4000 and 11, and more than four log lines.
    const Tree tree = treeWith(QStringLiteral("newerset1"),
                               {{kKen15, QStringLiteral("決財務台帳2"), statementLedger("4000")},
                                {kKen15, QStringLiteral("決財務台帳3"), statementLedger("9999")},
                                {kKen19, QStringLiteral("株主資本計算2"), equityTable("11"), 202},
                                {kKen19, QStringLiteral("株主資本計算3"), equityTable("99"), 202},
                                {kKen19, QStringLiteral("注記表2"), notesTable(QStringLiteral("set one")), 122},
                                {kKen19, QStringLiteral("注記表B2"), notesTableB("3"), 453}});
    ReviewDataOverride data;
    SsConversionContext context;
    // Taken after the tree is built, so that the comparison covers the reading alone.
    const int filesBefore = openFileCount();
    ReadStatementSet_N(context, 1, kHoujin, 3, tree.root, kCode);
    EXPECT_EQ(openFileCount(), filesBefore) << "no table file stays open";

    const ReviewDataSet &d = reviewData();
    EXPECT_EQ(d.gtHojinBSLines.Amount[0], QStringLiteral("4000"));
    EXPECT_EQ(customerData().gtCustomerPeriods.PeriodNo[1], QStringLiteral("20"));
    EXPECT_EQ(text(d.gtEquityChanges[1].Amount(0, 0)), QStringLiteral("11"));
    EXPECT_EQ(d.gtZaimuNotesTable[1].Text[0], QStringLiteral("set one"));
    EXPECT_EQ(d.gtZaimuNotesTable[1].Text[38], QStringLiteral("3"));

    // One line per table read; the KEN19 tables are logged with the statement ledger's list
    // (454, 252), so their own layouts show as unknown.
    const QList<QByteArray> lines = logLines(tree);
    ASSERT_EQ(lines.size(), 4);
    for (const QByteArray &line : lines)
        EXPECT_TRUE(line.startsWith("READFILE\t")) << line.constData();
    // The lines follow the reading order: statement ledger, equity changes, notes, notes B. A
    // layout is known when its number plus 1 is in the list, so 453 passes for the first and last
    // lines (454), while 202 gives 203 and is unknown.
    EXPECT_FALSE(lines[0].contains("(UNKNOWN)"));
    EXPECT_TRUE(lines[1].contains("(UNKNOWN)")) << lines[1].constData();
    EXPECT_TRUE(lines[1].contains(QByteArray::number(tree.tableNumbers[kKen19 + QStringLiteral("株主資本計算2")])));
    EXPECT_FALSE(lines[3].contains("(UNKNOWN)")) << lines[3].constData();
}

TEST(SsNewerSet, WithoutKen19TablesTheStatementsAreReadAlone)
{
    const Tree tree = treeWith(QStringLiteral("newerno19"), {{kKen15, QStringLiteral("決財務台帳2"), statementLedger("4000")}});
    ReviewDataOverride data;
    // The reference copies are taken from the initialised state, because that is what both tables
    // must hold after a set without KEN19 tables.
    InitHojinZaimu_N(1);
    const EquityChanges equity = reviewData().gtEquityChanges[1];
    const ZaimuNotesTable notes = reviewData().gtZaimuNotesTable[1];
    SsConversionContext context;
    ReadStatementSet_N(context, 1, kHoujin, 3, tree.root, kCode);
    EXPECT_EQ(reviewData().gtHojinBSLines.Amount[0], QStringLiteral("4000"));
    EXPECT_TRUE(reviewData().gtEquityChanges[1] == equity);
    EXPECT_TRUE(reviewData().gtZaimuNotesTable[1] == notes);
    EXPECT_EQ(logLines(tree).size(), 1) << "only the statement ledger's read line";
}

TEST(SsNewerSet, MissingKen19DataFileIsLoggedAndTheOthersAreRead)
{
    TableData equity{kKen19, QStringLiteral("株主資本計算2"), equityTable("11")};
    // Still in the catalogue but without its file. Unlike the probe, which stays silent here, the
    // set reader logs this and goes on with the two notes tables.
    equity.data = Data::Missing;
    const Tree tree = treeWith(QStringLiteral("newermissing"),
                               {{kKen15, QStringLiteral("決財務台帳2"), statementLedger("4000")}, equity,
                                {kKen19, QStringLiteral("注記表2"), notesTable(QStringLiteral("read")), 122},
                                {kKen19, QStringLiteral("注記表B2"), notesTableB("3"), 453}});
    ReviewDataOverride data;
    SsConversionContext context;
    const int filesBefore = openFileCount();
    ReadStatementSet_N(context, 1, kHoujin, 3, tree.root, kCode);
    EXPECT_EQ(openFileCount(), filesBefore);
    EXPECT_EQ(reviewData().gtZaimuNotesTable[1].Text[0], QStringLiteral("read"));
    EXPECT_EQ(reviewData().gtZaimuNotesTable[1].Text[38], QStringLiteral("3"));
    const QList<QByteArray> lines = logLines(tree);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[1].startsWith("NOTFOUND\t")) << lines[1].constData();
    EXPECT_TRUE(lines[1].trimmed().endsWith("TL000071.DAT")) << lines[1].constData();
}

TEST(SsNewerSet, NoStatementLedgerMeansNoKen19Look)
{
    const Tree tree = treeWith(QStringLiteral("newernoledger"), {{kKen19, QStringLiteral("注記表2"), notesTable(QStringLiteral("x")), 122}});
    ReviewDataOverride data;
    // A full copy, because the set must leave everything alone, initial values included, when its
    // statement ledger is not listed. The unlisted ledger is not logged either.
    const ReviewDataSet before = data.data();
    SsConversionContext context;
    ReadStatementSet_N(context, 1, kHoujin, 3, tree.root, kCode);
    EXPECT_TRUE(data.data() == before);
    EXPECT_TRUE(logLines(tree).isEmpty());
}

// ---- current year from the finance ledger

TEST(SsFinanceSet, BalanceSheetFallbacksAndSeparateItems)
{
    LedgerImage image(kFinance);
    image.amount(0, 60, "100").amount(18, 60, "777");              // amounts 0 and 18 (流動資産合計)
    // Amount 19 comes from row 20 and is 0, so it takes over amount 21, the 500 of row 22. The 500
    // then stands in both, and amount 20 ends as 0 in spite of the 40 in row 21. Amount 22 has its
    // own 5 and needs no fallback.
    image.amount(20, 60, "0").amount(21, 60, "40").amount(22, 60, "500");   // 19 = 0 takes 21
    image.amount(23, 60, "5").amount(24, 60, "6").amount(25, 60, "7");      // 22 stays
    image.amount(16, 135, "300").amount(13, 135, "-20");
    image.amount(7, 60, "12").amount(14, 110, "9");                 // separately shown items
    ReviewDataOverride data;
    // Checks that an item whose amount is 0 leaves both its slots alone: the amount stays empty,
    // not 0, and the name already there is not replaced.
    data.data().gtHojinSeparateItems[0].Name[0][1] = QStringLiteral("kept");
    ReadFinanceLedgerBS(0, image.file());
    const HojinZaimu &z = reviewData().gtHojinZaimu[0];
    const struct
    {
        int amount;
        const char *expected;
    } cases[] = {{0, "100"}, {18, "777"}, {19, "500"}, {20, "0"}, {21, "500"}, {22, "5"}, {23, "6"},
                 {110, "300"}, {105, "-20"}, {120, "0"}};
    for (const auto &c : cases)
        EXPECT_EQ(text(z.BS[std::size_t(c.amount)]), QString::fromLatin1(c.expected)) << c.amount;
    const HojinSeparateItems &s = reviewData().gtHojinSeparateItems[0];
    EXPECT_EQ(text(s.Amount[0][0]), QStringLiteral("12"));
    EXPECT_EQ(s.Name[0][0], QStringLiteral("販売用資産"));
    EXPECT_TRUE(s.Amount[0][1].isEmpty()) << "仮払金 of 0 is not shown apart";
    EXPECT_EQ(s.Name[0][1], QStringLiteral("kept"));
    EXPECT_EQ(text(s.Amount[3][2]), QStringLiteral("9"));
    // The flag is raised as soon as separately shown items have been found, here the 12 and the 9.
    EXPECT_EQ(reviewData().gtZaimuFlags[0].Flag[9], 1);
}

TEST(SsFinanceSet, HasBaseStatementAmounts)
{
    ReviewDataOverride data;
    InitHojinZaimu_N(0);
    // Amounts in the profit and loss columns do not count: after both readers have run, the
    // balance sheet holds zeros and the answer stays false.
    LedgerImage plOnly(kFinance);
    plOnly.amount(0, 160, "5000").amount(0, 210, "10");
    ReadFinanceLedgerBS(0, plOnly.file());
    ReadFinanceLedgerPL(0, plOnly.file());
    EXPECT_FALSE(HasBaseStatementAmounts());
    // The test is "not empty and not zero", not "greater than zero": -1 counts. Text that is no
    // number, such as "abc", counts as well, whereas the text "0" does not.
    const struct
    {
        vb::Variant value;
        bool expected;
    } cases[] = {{vb::Variant(vb::Decimal(-1)), true}, {vb::Variant(), false}, {vb::Variant(QStringLiteral("0")), false},
                 {vb::Variant(QStringLiteral("abc")), true}, {vb::Variant(QStringLiteral("12")), true}};
    for (const auto &c : cases) {
        // One entry is overwritten on each pass while the others stay zero, so the answer depends
        // on this value alone.
        data.data().gtHojinZaimu[0].BS[120] = c.value;
        EXPECT_EQ(HasBaseStatementAmounts(), c.expected) << c.value.toString().toStdString();
    }
}

TEST(SsFinanceSet, ProfitAndLossSalesOfFixedAssets)
{
    ReviewDataOverride data;
    HojinZaimu &z = data.data().gtHojinZaimu[0];
    // Default captions at 58 and 64, five places above their amounts at 53 and 59. A caption is
    // replaced when its amount is not zero, so the gain of 0 keeps its default and the loss of 250
    // gets 固定資産売却損.
    z.PLName[58] = QStringLiteral("default gain");
    z.PLName[64] = QStringLiteral("default loss");
    LedgerImage image(kFinance);
    image.amount(4, 160, "30").amount(25, 160, "8").amount(33, 185, "1");
    // Rows 30 and 31 have no place of their own in the result; they are added up in amount 66 as
    // 40 + 2 = 42.
    image.amount(21, 185, "0").amount(25, 185, "250").amount(30, 185, "40").amount(31, 185, "2");
    ReadFinanceLedgerPL(0, image.file());
    EXPECT_EQ(text(z.PL[3]), QStringLiteral("30"));
    EXPECT_EQ(text(z.PL[23]), QStringLiteral("8"));
    EXPECT_EQ(text(z.PL[67]), QStringLiteral("1"));
    EXPECT_EQ(text(z.PL[53]), QStringLiteral("0"));
    EXPECT_EQ(z.PLName[58], QStringLiteral("default gain"));
    EXPECT_EQ(text(z.PL[59]), QStringLiteral("250"));
    EXPECT_EQ(z.PLName[64], QStringLiteral("固定資産売却損"));
    EXPECT_EQ(text(z.PL[66]), QStringLiteral("42"));
}

TEST(SsFinanceSet, NamesAreCutAtTheirWord)
{
    // The name is cut where 引当金 begins: 賞与引当金 leaves 賞与, a field holding just that word leaves
    // nothing, and 退職金, which lacks it, stays whole.
    const struct
    {
        const char *field;
        const char *name121;
    } cases[] = {{"賞与引当金", "賞与"}, {"引当金", ""}, {"退職金", "退職金"}, {"", ""}};
    for (const auto &c : cases) {
        LedgerImage image(kFinance);
        image.label(13, 98, QString::fromUtf8(c.field), 13);
        image.label(26, 98, QStringLiteral("修繕引当金"), 13);
        // The reserve names lose 準備金 or 積立金 in the same way. Row 11 serves two targets, balance
        // sheet name 123 and the first equity column heading; row 12 gives the second heading.
        image.label(11, 98, QStringLiteral("別途準備金"), 13);
        image.label(12, 98, QStringLiteral("圧縮積立金"), 13);
        ReviewDataOverride data;
        ReadFinanceLedgerNames(2, image.file());
        const HojinZaimu &z = reviewData().gtHojinZaimu[2];
        EXPECT_EQ(z.BSName[121], QString::fromUtf8(c.name121)) << c.field;
        EXPECT_EQ(z.BSName[122], QStringLiteral("修繕"));
        EXPECT_EQ(z.BSName[123], QStringLiteral("別途"));
        EXPECT_EQ(reviewData().gtEquityChanges[2].ColumnName[0], QStringLiteral("別途"));
        EXPECT_EQ(reviewData().gtEquityChanges[2].ColumnName[1], QStringLiteral("圧縮"));
        EXPECT_EQ(reviewData().gtZaimuFlags[0].Flag[9], 0) << "no separately shown liability name";
    }
    // The 13-byte field ends at its first NUL; a name at 14:98 is a separately shown liability.
    LedgerImage image(kFinance);
    // The explicit length of 7 is needed: without it QByteArray would stop at the NUL, and the DEF
    // that must not appear in the name would not reach the image.
    image.raw(13 * kFinance + 98, QByteArray("ABC\0DEF", 7));
    image.label(14, 98, QStringLiteral("預り金"), 13);
    ReviewDataOverride data;
    ReadFinanceLedgerNames(0, image.file());
    EXPECT_EQ(reviewData().gtHojinZaimu[0].BSName[121], QStringLiteral("ABC"));
    // Slot [3][2] is the one that receives the amount from 14:110 in the balance sheet test, so
    // name and amount of the item meet here. The name alone is enough to raise the flag.
    EXPECT_EQ(reviewData().gtHojinSeparateItems[0].Name[3][2], QStringLiteral("預り金"));
    EXPECT_EQ(reviewData().gtZaimuFlags[0].Flag[9], 1);
}

TEST(SsFinanceSet, CostAndSideBusiness)
{
    LedgerImage image(kFinance);
    // Rows 0 to 6 hold 10 to 70, so an expected cost names its source row: value / 10 - 1.
    for (int row = 0; row <= 6; ++row)
        image.amount(row, 210, QByteArray::number((row + 1) * 10).constData());
    image.amount(12, 210, "800").amount(21, 210, "100").amount(20, 210, "30").amount(13, 210, "50");
    image.amount(5, 160, "70");   // profit-and-loss amount 4
    ReviewDataOverride data;
    // The profit and loss reader goes first because the side business figures draw on its amount
    // 4.
    ReadFinanceLedgerPL(0, image.file());
    ReadFinanceLedgerCost(0, image.file());
    ReadFinanceLedgerKengyo(0, image.file());
    const HojinZaimu &z = reviewData().gtHojinZaimu[0];
    // Row 5 moves up to third place, pushing rows 2, 3 and 4 one place down; rows 0, 1 and 6 keep
    // theirs.
    const int cost[] = {10, 20, 60, 30, 40, 50, 70};   // 材料費, 労務費, うち労務外注費 (5:210), 外注費, ...
    for (int n = 0; n < 7; ++n)
        EXPECT_EQ(text(z.Cost[std::size_t(n)]), QString::number(cost[n])) << "cost " << n;
    // Three of these are calculated: 12 is 800 + 100 = 900, 10 is that less 30 = 870, and 3 is 50
    // + 70 = 120. The amount from 12:210 appears twice, as 2 and as 14.
    const struct
    {
        int amount;
        int expected;
    } kengyo[] = {{2, 800}, {14, 800}, {13, 100}, {12, 900}, {11, 30}, {10, 870}, {4, 50}, {5, 70}, {3, 120}};
    for (const auto &k : kengyo)
        EXPECT_EQ(text(z.Extra[std::size_t(k.amount)]), QString::number(k.expected)) << "side business " << k.amount;
}

TEST(SsFinanceSet, WholeSetFromKen20AndKen19)
{
    LedgerImage finance(kFinance);
    finance.small(0, 11, "9").amount(0, 60, "100").amount(16, 135, "300").label(11, 98, QStringLiteral("別途準備金"), 13);
    // The current year uses names without a digit. The decoy 株主資本計算2 begins with the same
    // characters, so the lookup has to match the whole name with the company code, not just its
    // beginning.
    const Tree tree = treeWith(QStringLiteral("financeset"),
                               {{QStringLiteral("KEN20"), QStringLiteral("消財務台帳"), finance.bytes(), 314},
                                {kKen19, QStringLiteral("株主資本計算"), equityTable("11"), 202},
                                {kKen19, QStringLiteral("株主資本計算2"), equityTable("99"), 202},
                                {kKen19, QStringLiteral("注記表B"), notesTableB("0"), 122}});
    ReviewDataOverride data;
    const int filesBefore = openFileCount();
    ReadFinanceStatementSet(0, kHoujin, 3, tree.root, kCode);
    EXPECT_EQ(openFileCount(), filesBefore);
    const ReviewDataSet &d = reviewData();
    EXPECT_EQ(customerData().gtCustomerPeriods.PeriodNo[0], QStringLiteral("9"));
    EXPECT_EQ(text(d.gtHojinZaimu[0].BS[0]), QStringLiteral("100"));
    EXPECT_EQ(text(d.gtEquityChanges[0].Amount(0, 0)), QStringLiteral("11"));
    // The 300 at 16:135 reaches balance sheet amount 110 and comes back here with its sign turned,
    // which works only if the finance ledger is read before the equity table.
    EXPECT_EQ(text(d.gtEquityChanges[0].Amount(50, 10)), QStringLiteral("-300"));   // after the balance sheet
    EXPECT_EQ(d.gtEquityChanges[0].ColumnName[0], QStringLiteral("別途"));
    // The notes B count is 0, so entry 38 is empty and not "0".
    EXPECT_EQ(d.gtZaimuNotesTable[0].Text[38], QString());
    const QList<QByteArray> lines = logLines(tree);
    // 注記表 is not in the catalogue and leaves no line: a table that is not listed is skipped
    // silently, unlike one that is listed but has no file.
    ASSERT_EQ(lines.size(), 3) << "the finance ledger and the two KEN19 tables found";
    // Every table of the set is logged with the finance ledger's list (315, 147).
    EXPECT_FALSE(lines[0].contains("(UNKNOWN)")) << lines[0].constData();
    EXPECT_TRUE(lines[1].contains("(UNKNOWN)")) << lines[1].constData();
}

TEST(SsFinanceSet, WithoutTheFinanceLedgerTheKen19TablesAreStillRead)
{
    const Tree tree = treeWith(QStringLiteral("financenoledger"), {{kKen19, QStringLiteral("株主資本計算"), equityTable("11"), 202}});
    ReviewDataOverride data;
    // Puts the statements into their initial state first, so the comparison shows that a missing
    // ledger changes nothing in them.
    InitHojinZaimu_N(0);
    const HojinZaimu before = reviewData().gtHojinZaimu[0];
    ReadFinanceStatementSet(0, kHoujin, 3, tree.root, kCode);
    EXPECT_TRUE(reviewData().gtHojinZaimu[0] == before);
    // This differs from ReadStatementSet_N, which does not look at KEN19 when its statement ledger
    // is absent.
    EXPECT_EQ(text(reviewData().gtEquityChanges[0].Amount(0, 0)), QStringLiteral("11"));
    EXPECT_FALSE(HasBaseStatementAmounts());

    // A second override separates this call from the amounts read above. The same tree, equity
    // table included, must leave the data untouched when the caller passes kKojin.
    ReviewDataOverride other;
    const ReviewDataSet untouched = other.data();
    ReadFinanceStatementSet(0, kKojin, 3, tree.root, kCode);   // the KEN19 tables are a corporation's
    EXPECT_TRUE(other.data() == untouched);
}

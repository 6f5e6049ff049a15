/*
 * Tests the staff roster functions on an application state created for each case. Records sit in
 * gtStaff, while gcolStaffOrder lists their indices in display order, so inserting and sorting
 * rearrange the order list and leave existing records in place; deleting is the exception and
 * moves the last record into the gap. Positions given to the functions count from 1, record
 * indices from 0. The remaining cases cover the conversion of typed cell text, the columns behind
 * the sort entries, and the text form and fitting of copied blocks.
 */
#include <applicationstate.h>
#include <staffroster.h>

#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// n entries named by their index ("p0", "p1", ...), shown in file order.
void makeRoster(ApplicationState &state, int n)
{
    state.gtStaff.resize(n);
    for (int i = 0; i < n; ++i)
        state.gtStaff[i].Names[0] = QStringLiteral("p%1").arg(i);
    // Must follow the resize, since the order list has to hold one index for each record.
    ResetStaffOrder(state);
}

// The names in display order.
QStringList shown(ApplicationState &state)
{
    QStringList names;
    // Reads through memberAt, which turns a position counted from 1 into a record by way of the
    // order list, so the result is what the user would see.
    for (int p = 1; p <= state.gcolStaffOrder.size(); ++p)
        names << roster::memberAt(state, p)->Names[0];
    return names;
}

// Every index exactly once.
bool orderConsistent(const ApplicationState &state)
{
    // Works on a sorted copy: with no gaps or repeats, the value at place i is i. For {0, 0, 1}
    // the check fails at place 1. The size comparison at the end catches a list that is consistent
    // but shorter than the records.
    QList<int> sorted = state.gcolStaffOrder;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < sorted.size(); ++i) {
        if (sorted[i] != i)
            return false;
    }
    return sorted.size() == state.gtStaff.size();
}

} // namespace

TEST(StaffRoster, WriteBackConvertsByColumn)
{
    // The column decides the rule. Column 10 pads to three digits and turns 0 or non-numbers into
    // an empty cell, 39 caps at 99, 55 accepts certain words, and 47 turns "1" into a circle.
    // Column 4 also joins half-width kana with their voicing marks, so four typed characters
    // become three.
    const struct
    {
        int column;
        const char *typed;
        const char *shown;
    } cases[] = {
        {6, "S47/8/23", "S47/08/23"},
        {6, "470823", "S47/08/23"},
        {6, "200101", "S20/01/01"},   // two-digit years 1-35 are Showa in the birth date
        {7, "200101", "H20/01/01"},   // ... and Heisei elsewhere
        {7, "R1/5/1", "R01/05/01"},
        {29, "abc", ""},
        {10, "7", "007"},
        {10, "0", ""},
        {10, "x", ""},
        {11, "12345", "123"},         // cut to three characters
        {20, "5", "05"},
        {39, "150", "99"},
        {39, "x", ""},
        {55, "常勤", "常勤"},
        {55, "非常勤", "非常勤"},
        {55, "パート", ""},
        {38, nullptr, nullptr},        // 121 characters: see below
        {2, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRST"},
        {23, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {4, "ﾔﾏﾀﾞ", "ヤマダ"},           // readings are kept full-width as they are typed
        {5, "ﾊﾟｰｸ 2", "パーク　２"},
        {5, "ハナコ", "ハナコ"},
        {47, "1", "○"},
        {47, "0", ""},
    };
    for (const auto &c : cases) {
        StaffMember member;
        // A null text marks the career case, whose 121 characters are built here; one more than
        // the limit shows that exactly the last is cut.
        if (!c.typed) {
            const QString career(121, QLatin1Char('x'));
            EXPECT_EQ(roster::writeCell(member, c.column, career), QString(120, QLatin1Char('x')));
            EXPECT_EQ(member.Career.size(), 120);
            continue;
        }
        const QString result = roster::writeCell(member, c.column, QString::fromUtf8(c.typed));
        EXPECT_EQ(result, QString::fromUtf8(c.shown)) << c.column << " " << c.typed;
        // The returned text must equal what a later read gives, so a grid can show the return
        // value without reading the cell again.
        EXPECT_EQ(roster::cellText(member, c.column), result) << c.column << " " << c.typed;
    }
}

TEST(StaffRoster, RetirementDateAndMark)
{
    StaffMember member;
    // One write has two effects: the date is stored with padded month and day, and the retirement
    // mark in Marks[9] is set as well.
    roster::writeCell(member, roster::kRetireDateColumn, QStringLiteral("H20/3/31"));
    EXPECT_EQ(member.Marks[10], QStringLiteral("H20/03/31"));
    EXPECT_EQ(member.Marks[9], QStringLiteral("○"));
    // Unchecking the box keeps the date.
    roster::writeCell(member, roster::kRetiredColumn, QStringLiteral("0"));
    EXPECT_TRUE(member.Marks[9].isEmpty());
    EXPECT_EQ(member.Marks[10], QStringLiteral("H20/03/31"));
    // Clearing the date clears both.
    roster::writeCell(member, roster::kRetiredColumn, QStringLiteral("1"));
    roster::writeCell(member, roster::kRetireDateColumn, QString());
    EXPECT_TRUE(member.Marks[9].isEmpty());
    EXPECT_TRUE(member.Marks[10].isEmpty());
    // The classification columns put the user classes after 株主 on screen.
    roster::writeCell(member, 49, QStringLiteral("1"));
    roster::writeCell(member, 51, QStringLiteral("1"));
    EXPECT_EQ(member.Marks[7], QStringLiteral("○"));
    EXPECT_EQ(member.Marks[4], QStringLiteral("○"));
    EXPECT_EQ(roster::cellText(member, roster::kSenninColumn), QStringLiteral("未入力"));
    // One non-zero trade at any single place, here index 2, is enough to change the summary text.
    member.SenninTrades[2] = 5;
    EXPECT_EQ(roster::cellText(member, roster::kSenninColumn), QStringLiteral("入力あり"));
}

TEST(StaffRoster, InsertPutsNewEntriesAtPositionAndAppendsRecords)
{
    ScopedApplicationState scoped;
    ApplicationState &state = scoped.state();
    makeRoster(state, 8);
    EXPECT_EQ(roster::insertStaff(state, 2, 4), 4);  // rows 3 to 6 of the grid
    EXPECT_EQ(shown(state), QStringList({"p0", "", "", "", "", "p1", "p2", "p3", "p4", "p5", "p6", "p7"}));
    EXPECT_EQ(state.gtStaff.size(), 12);
    EXPECT_EQ(state.gtStaff[0].Names[0], QStringLiteral("p0"));  // records stay where they were
    // The four new records were added behind the existing eight, at indices 8 to 11, and just
    // their indices were inserted from position 2 on.
    EXPECT_EQ(state.gcolStaffOrder.mid(1, 4), QList<int>({8, 9, 10, 11}));
    EXPECT_TRUE(orderConsistent(state));
    EXPECT_EQ(roster::appendStaff(state, 2), 2);
    EXPECT_EQ(state.gcolStaffOrder.mid(12), QList<int>({12, 13}));
    EXPECT_TRUE(orderConsistent(state));
}

TEST(StaffRoster, InsertAndAppendStopAtTenThousand)
{
    ScopedApplicationState scoped;
    ApplicationState &state = scoped.state();
    makeRoster(state, 9998);
    // 9998 + 3 would exceed the limit, so two entries are added and the count says so. Callers
    // must use the returned number, not the one they asked for.
    EXPECT_EQ(roster::insertStaff(state, 1, 3), 2);
    EXPECT_EQ(state.gtStaff.size(), roster::kMaxStaff);
    EXPECT_EQ(roster::insertStaff(state, 1, 1), 0);
    EXPECT_EQ(roster::appendStaff(state, 1), 0);
    EXPECT_TRUE(orderConsistent(state));
}

TEST(StaffRoster, DeleteMovesLastRecordIntoFreedIndex)
{
    ScopedApplicationState scoped;
    ApplicationState &state = scoped.state();
    makeRoster(state, 8);
    // Show the last record (p7) at position 7 and p6 at position 8.
    state.gcolStaffOrder = {0, 1, 2, 3, 4, 5, 7, 6};
    // Position 2 shows record 1. Once it is removed, record 7 is copied to index 1 and the order
    // entry 7 must become 1, giving {0, 2, 3, 4, 5, 1, 6}; otherwise it would point past the end.
    EXPECT_EQ(roster::deleteStaff(state, 2, 1), 1);
    EXPECT_EQ(shown(state), QStringList({"p0", "p2", "p3", "p4", "p5", "p7", "p6"}));
    EXPECT_EQ(state.gtStaff.size(), 7);
    EXPECT_EQ(state.gtStaff[1].Names[0], QStringLiteral("p7"));  // copied into the freed index
    EXPECT_TRUE(orderConsistent(state));
    // A block, including the entry that is the last record itself.
    EXPECT_EQ(roster::deleteStaff(state, 5, 3), 3);
    EXPECT_EQ(shown(state), QStringList({"p0", "p2", "p3", "p4"}));
    EXPECT_TRUE(orderConsistent(state));
    // Never below one entry.
    EXPECT_EQ(roster::deleteStaff(state, 1, 4), 3);
    EXPECT_EQ(shown(state), QStringList({"p4"}));
    EXPECT_EQ(roster::deleteStaff(state, 1, 1), 0);
    EXPECT_TRUE(orderConsistent(state));
}

TEST(StaffRoster, SortsByKeysWithTiesAndEmptyValues)
{
    ScopedApplicationState scoped;
    ApplicationState &state = scoped.state();
    makeRoster(state, 6);
    // Mixes numbers of different lengths, a repeated 9, an empty value and a word, to show that
    // numbers compare by value (9 before 10) and come before other text.
    const char *numbers[] = {"10", "9", "", "100", "9", "abc"};
    const char *kana[] = {"イ", "ア", "ウ", "", "イ", "ア"};
    for (int i = 0; i < 6; ++i) {
        state.gtStaff[i].No = QString::fromUtf8(numbers[i]);
        state.gtStaff[i].Names[2] = QString::fromUtf8(kana[i]);
    }
    roster::sortStaff(state, {{1, false}});
    EXPECT_EQ(shown(state), QStringList({"p1", "p4", "p0", "p3", "p5", "p2"}));  // 9 9 10 100 abc, empty last
    // Descending order reverses the values but not the rule for empty ones: p2 stays last.
    roster::sortStaff(state, {{1, true}});
    EXPECT_EQ(shown(state), QStringList({"p5", "p3", "p0", "p1", "p4", "p2"}));  // ties keep their order
    // The second key decides within equal readings: for ア, p5 (abc) comes before p1 (9), and for
    // イ, p0 (10) before p4 (9). Then come ウ and the empty reading.
    roster::sortStaff(state, {{4, false}, {1, true}});
    EXPECT_EQ(shown(state), QStringList({"p5", "p1", "p0", "p4", "p2", "p3"}));
    EXPECT_TRUE(orderConsistent(state));
    // Records never move; the data stays with its person.
    EXPECT_EQ(state.gtStaff[3].No, QStringLiteral("100"));
}

TEST(StaffRoster, SortDialogEntriesNameTheirColumns)
{
    // Entries and columns drift apart where columns have no entry: entry 7 is column 7 but entry 8
    // is column 10. Entries outside 1 to 58 give 0, meaning no column.
    const struct
    {
        int entry, column;
    } cases[] = {{1, 1}, {7, 7}, {8, 10}, {17, 19}, {18, 20}, {19, 21}, {20, 23}, {35, 38},
                 {36, 43}, {37, 44}, {38, 45}, {42, 49}, {43, 51}, {45, 53}, {46, 54}, {49, 57},
                 {58, 66}, {0, 0}, {59, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(roster::sortKeyColumn(c.entry), c.column) << c.entry;
}

TEST(StaffRoster, BlockTextKeepsLineBreaksInCells)
{
    const QList<QStringList> rows = {{QStringLiteral("a\rb"), QStringLiteral("c")}, {QString(), QStringLiteral("d")}};
    const QString text = roster::blockText(rows);
    // A CR ends a row, so a CR inside a cell is written as a backspace character and turned back
    // when parsed. The empty first cell of the second row leaves just its tab.
    EXPECT_EQ(text, QStringLiteral("a\bb\tc\r\td\r"));
    EXPECT_EQ(roster::parseBlockText(text), rows);
    // Text from elsewhere may use CR LF and lack the final break; neither may produce an extra row
    // or a stray character.
    EXPECT_EQ(roster::parseBlockText(QStringLiteral("x\ty\r\nz\tw")),
              QList<QStringList>({{"x", "y"}, {"z", "w"}}));
    EXPECT_TRUE(roster::parseBlockText(QString()).isEmpty());
}

TEST(StaffRoster, PasteFitsSingleTiledOrAsks)
{
    // The copied block is 2 x 3. A single target cell takes it as it is, 4 x 6 holds it twice in
    // each direction, and 3 x 3 fails because 3 rows are not a multiple of 2.
    EXPECT_EQ(roster::pasteFit(2, 3, 1, 1), roster::PasteFit::Single);
    EXPECT_EQ(roster::pasteFit(2, 3, 4, 6), roster::PasteFit::Tiled);
    EXPECT_EQ(roster::pasteFit(2, 3, 3, 3), roster::PasteFit::Mismatch);
}

/*
 * Checks the tables that tell how each line of the financial statements is filled: from sections
 * of a breakdown, from the fixed asset register, from cost details, by copying, or as a subtotal.
 * One group of tests walks the tables and holds every index against the array sizes of the
 * records; the other compares sections, sources and names with values written out here. Layout 1
 * is the new layout and other values mean the old one, while the prefecture switches some lines on
 * or off. The sections of a record are gathered by sectionsOf and looked up by detail line with
 * sectionFor. No amounts are calculated; only the tables and the types of the records are used.
 */
#include "amounttext.h"
#include "detaillines.h"
#include "reviewdata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

using namespace fintrans;

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// Limits for one statement record. A breakdown's Amount array is indexed by breakdown line first
// and row second, so its "rows" give breakdownLines and its "columns" give breakdownRows.
struct Bounds
{
    int breakdownLines;
    int breakdownRows;
    int detailLines;   // size of the record's amount array
    // Number of lines that the line table describes; the amount array may be longer, but not
    // shorter.
    int linesUsed;
};

// Reads the limits from the types themselves, so they follow when a record changes size. A record
// that is not one of the four statements gets all zeros.
Bounds boundsOf(DetailRecord record)
{
    // The pointer appears only inside decltype, which is not evaluated, so it is never
    // dereferenced although it is null.
    const ReviewDataSet *data = nullptr;   // only the types are needed
    switch (record) {
    case DetailRecord::HojinBS:
        return {HojinBSBreakdown{}.Amount.rows, HojinBSBreakdown{}.Amount.columns,
                int(std::tuple_size_v<decltype(data->gtHojinBSLines.Amount)>), kHojinBSLinesUsed};
    case DetailRecord::HojinPL:
        return {HojinPLBreakdown{}.Amount.rows, HojinPLBreakdown{}.Amount.columns,
                int(std::tuple_size_v<decltype(data->gtHojinPLLines.Amount)>), kHojinPLLinesUsed};
    case DetailRecord::KojinBS:
        return {KojinBSBreakdown{}.Amount.rows, KojinBSBreakdown{}.Amount.columns,
                int(std::tuple_size_v<decltype(data->gtKojinBSLines.Amount)>), kKojinBSLinesUsed};
    case DetailRecord::KojinPL:
        return {KojinPLBreakdown{}.Amount.rows, KojinPLBreakdown{}.Amount.columns,
                int(std::tuple_size_v<decltype(data->gtKojinPLLines.Amount)>), kKojinPLLinesUsed};
    default:
        break;
    }
    return {};
}

constexpr DetailRecord kStatementRecords[] = {DetailRecord::HojinBS, DetailRecord::HojinPL, DetailRecord::KojinBS,
                                              DetailRecord::KojinPL};

// Every section of a record for one layout and prefecture, in visiting order.
std::vector<DetailSection> sectionsOf(DetailRecord record, int layout, int prefecture)
{
    std::vector<DetailSection> sections;
    for (SectionGroup group : kSectionGroups) {
        // Several groups can feed the same record, so all groups are visited and those aimed at
        // another record are passed over.
        if (sectionGroupTarget(group) != record)
            continue;
        for (const DetailSection &section : detailSections(group, layout, prefecture))
            sections.push_back(section);
    }
    return sections;
}

// Returns the first section that feeds the line, or null if none does. The pointer leads into the
// given vector, so the caller must keep that vector in a variable for as long as it uses the
// result.
const DetailSection *sectionFor(const std::vector<DetailSection> &sections, int detailLine)
{
    const auto it = std::find_if(sections.begin(), sections.end(),
                                 [detailLine](const DetailSection &s) { return s.detailLine == detailLine; });
    return it == sections.end() ? nullptr : &*it;
}

} // namespace

// For every layout and prefecture: each line marked as fed by a breakdown gets exactly one
// section, no other line gets one, no breakdown cell is counted twice, and every index stays
// inside the arrays of the records.
TEST(DetailLines, SectionsFeedEachBreakdownLineOnceWithinBounds)
{
    for (int layout : {0, 1}) {
        for (int prefecture : {0, 1, 27}) {
            for (DetailRecord record : kStatementRecords) {
                SCOPED_TRACE(testing::Message() << "record " << int(record) << " layout " << layout << " pref "
                                                << prefecture);
                const Bounds bounds = boundsOf(record);
                // These two stop the test on failure, because linesUsed is the limit of the loop
                // over the lines below.
                ASSERT_EQ(int(detailLineInfos(record).size()), bounds.linesUsed);
                ASSERT_LE(bounds.linesUsed, bounds.detailLines);

                // Maps a detail line to the number of sections that feed it. The set beside it
                // holds each (breakdown line, row) cell already taken by a section.
                std::map<int, int> feeds;
                std::set<std::pair<int, int>> cells;
                for (const DetailSection &s : sectionsOf(record, layout, prefecture)) {
                    EXPECT_GE(s.breakdownLine, 0);
                    EXPECT_LT(s.breakdownLine, bounds.breakdownLines);
                    EXPECT_GE(s.firstRow, 0);
                    // Both ends of a section are included, so a section of one row has firstRow
                    // equal to lastRow, and lastRow must stay strictly below the number of rows.
                    EXPECT_LE(s.firstRow, s.lastRow);
                    EXPECT_LT(s.lastRow, bounds.breakdownRows);
                    // -1 means that no row is subtracted. Any other value must name a row inside
                    // the section, since the row is one of those being summed.
                    EXPECT_TRUE(s.subtractedRow == -1 || (s.subtractedRow >= s.firstRow && s.subtractedRow <= s.lastRow));
                    ++feeds[s.detailLine];
                    for (int row = s.firstRow; row <= s.lastRow; ++row)
                        EXPECT_TRUE(cells.insert({s.breakdownLine, row}).second)
                            << "cell (" << s.breakdownLine << ", " << row << ") is summed twice";
                }
                for (int line = 0; line < bounds.linesUsed; ++line) {
                    // The line table and the section tables are separate, so they are compared in
                    // both directions. A fed line without a section gives 0 against 1, a section
                    // for a line not marked as fed gives 1 against 0, and two sections for one
                    // line give 2 against 1.
                    const bool fed = detailLineSource(record, line, layout, prefecture) == DetailSource::Breakdown;
                    EXPECT_EQ(feeds.count(line) ? feeds.at(line) : 0, fed ? 1 : 0) << "line " << line;
                }
                // The loop above looks only at lines below linesUsed, so a section aimed past them
                // would go unnoticed without this check.
                for (const auto &[line, count] : feeds)
                    EXPECT_LT(line, bounds.linesUsed) << line;
            }
        }
    }
}

// The source column of the line tables, as the statement layouts quote it, against the sections
// the rebuild runs: {record, detail line, breakdown line, old rows, new rows} (-1: not in that
// layout).
TEST(DetailLines, SectionsMatchTheQuotedSources)
{
    const struct {
        DetailRecord record;
        int line, breakdownLine, oldFirst, oldLast, newFirst, newLast;
    } cases[] = {
        {DetailRecord::HojinBS, 0, 0, 0, 8, 0, 8},       {DetailRecord::HojinBS, 1, 1, 0, 2, 0, 2},
        {DetailRecord::HojinBS, 5, 5, 0, 0, 0, 0},       {DetailRecord::HojinBS, 7, 7, 0, 4, 0, 4},
        {DetailRecord::HojinBS, 11, 11, 0, 10, 0, 10},   {DetailRecord::HojinBS, 12, 12, 0, 1, 0, 1},
        {DetailRecord::HojinBS, 32, 13, 0, 0, 0, 0},     {DetailRecord::HojinBS, 34, 15, 0, 0, 0, 2},
        {DetailRecord::HojinBS, 35, 16, 0, 7, 0, 7},     {DetailRecord::HojinBS, 38, 18, 0, 2, 0, 7},
        {DetailRecord::HojinBS, 41, 21, 0, 0, 0, 0},     {DetailRecord::HojinBS, 42, 22, 0, 1, 0, 2},
        {DetailRecord::HojinBS, 44, 24, 0, 0, 0, 0},     {DetailRecord::HojinBS, 47, 25, 0, 0, 0, 0},
        {DetailRecord::HojinBS, 49, 27, 0, 1, 0, 1},     {DetailRecord::HojinBS, 53, 31, 0, 0, 0, 0},
        {DetailRecord::HojinBS, 56, 32, 0, 0, 0, 0},     {DetailRecord::HojinBS, 59, 34, 0, 4, 0, 4},
        {DetailRecord::HojinBS, 65, 40, 0, 4, 0, 4},     {DetailRecord::HojinBS, 68, 43, 0, 7, 0, 7},
        {DetailRecord::HojinBS, 71, 45, 0, 0, 0, 0},     {DetailRecord::HojinBS, 74, 48, 0, 3, 0, 3},
        {DetailRecord::HojinBS, 75, 49, 0, 3, 0, 3},     {DetailRecord::HojinBS, 78, 50, 0, 0, 0, 0},
        {DetailRecord::HojinBS, 79, 51, 0, 2, 0, 1},     {DetailRecord::HojinBS, 80, 52, 0, 3, 0, 3},
        {DetailRecord::HojinBS, 81, 53, 0, 0, 1, 1},     {DetailRecord::HojinBS, 82, 53, 1, 1, 2, 2},
        {DetailRecord::HojinBS, 85, 54, 0, 0, 0, 0},     {DetailRecord::HojinBS, 86, 55, 0, 0, 0, 0},
        {DetailRecord::HojinBS, 87, 55, 1, 1, 1, 1},     {DetailRecord::HojinBS, 88, 55, 2, 2, 2, 2},
        {DetailRecord::HojinBS, 90, 56, 0, 0, -1, -1},   {DetailRecord::HojinBS, 92, 57, 0, 0, 0, 0},
        {DetailRecord::HojinBS, 93, 58, 0, 0, 0, 0},     {DetailRecord::HojinBS, 94, 59, 0, 3, 0, 2},
        {DetailRecord::HojinBS, 95, 60, 0, 3, 0, 3},     {DetailRecord::HojinBS, 98, 53, 2, 2, 3, 3},
        {DetailRecord::HojinBS, 99, 55, 3, 3, 3, 3},     {DetailRecord::HojinBS, 100, 56, -1, -1, 0, 0},
        {DetailRecord::HojinBS, 101, 61, -1, -1, 0, 0},  {DetailRecord::HojinBS, 104, 53, -1, -1, 0, 0},
        {DetailRecord::HojinPL, 0, 0, 0, 2, 0, 2},       {DetailRecord::HojinPL, 3, 2, 0, 1, 0, 1},
        {DetailRecord::HojinPL, 9, 4, 0, 1, 0, 1},       {DetailRecord::HojinPL, 29, 24, 0, 14, 0, 14},
        {DetailRecord::HojinPL, 32, 25, 0, 3, 0, 3},     {DetailRecord::HojinPL, 38, 30, 0, 13, 0, 13},
        {DetailRecord::HojinPL, 42, 32, 0, 5, 0, 5},     {DetailRecord::HojinPL, 45, 34, 0, 3, 0, 3},
        {DetailRecord::HojinPL, 49, 36, 0, 1, 0, 1},     {DetailRecord::HojinPL, 57, 42, 0, 0, 0, 0},
        {DetailRecord::KojinBS, 0, 0, 0, 6, 0, 6},       {DetailRecord::KojinBS, 7, 7, 0, 9, 0, 9},
        {DetailRecord::KojinBS, 8, 8, 0, 0, 0, 0},       {DetailRecord::KojinBS, 10, 9, 0, 3, 0, 3},
        {DetailRecord::KojinBS, 16, 15, 0, 4, 0, 4},     {DetailRecord::KojinBS, 20, 17, 0, 1, 0, 1},
        {DetailRecord::KojinBS, 22, 19, 0, 0, 0, 0},     {DetailRecord::KojinBS, 27, 24, 0, 9, 0, 9},
        {DetailRecord::KojinBS, 30, 26, 0, 4, 0, 4},     {DetailRecord::KojinBS, 36, 30, 0, 0, 0, 0},
        {DetailRecord::KojinPL, 3, 2, 0, 3, 0, 3},       {DetailRecord::KojinPL, 4, 3, 0, 2, 0, 2},
        {DetailRecord::KojinPL, 7, 5, 0, 7, 0, 7},       {DetailRecord::KojinPL, 9, 6, 0, 1, 0, 1},
        {DetailRecord::KojinPL, 14, 7, 0, 2, 0, 2},      {DetailRecord::KojinPL, 29, 22, 0, 8, 0, 8},
        {DetailRecord::KojinPL, 33, 24, 0, 1, 0, 1},     {DetailRecord::KojinPL, 36, 26, 0, 5, 0, 5},
    };
    for (const auto &c : cases) {
        for (int layout : {0, 1}) {
            const int first = layout == 1 ? c.newFirst : c.oldFirst;
            const int last = layout == 1 ? c.newLast : c.oldLast;
            // Kept in a variable because sectionFor returns a pointer into it. The quoted rows are
            // those for prefecture 0.
            const std::vector<DetailSection> sections = sectionsOf(c.record, layout, 0);
            const DetailSection *s = sectionFor(sections, c.line);
            SCOPED_TRACE(testing::Message() << "record " << int(c.record) << " line " << c.line << " layout " << layout);
            // A negative first row means that the layout does not have this source, so finding no
            // section is the expected result and there is nothing more to compare.
            if (first < 0) {
                EXPECT_EQ(s, nullptr);
                continue;
            }
            // Stops the test here if the section is missing, since the checks that follow read
            // through the pointer.
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->breakdownLine, c.breakdownLine);
            EXPECT_EQ(s->firstRow, first);
            EXPECT_EQ(s->lastRow, last);
        }
    }

    // The SG&A items lie on consecutive lines: corporation breakdown b on line b + 5, the sole
    // proprietor's on b + 7.
    for (const DetailSection &s : detailSections(SectionGroup::HojinSga, 0, 0))
        EXPECT_EQ(s.detailLine, s.breakdownLine + 5);
    for (const DetailSection &s : detailSections(SectionGroup::KojinSga, 0, 0))
        EXPECT_EQ(s.detailLine, s.breakdownLine + 7);
}

// Rows beyond a section's end, the tax refund and the lines that nothing feeds.
TEST(DetailLines, QuotedSectionEdges)
{
    const std::vector<DetailSection> hojinPL = sectionsOf(DetailRecord::HojinPL, 0, 0);
    const DetailSection *tax = sectionFor(hojinPL, 48);
    ASSERT_NE(tax, nullptr);
    EXPECT_EQ(tax->breakdownLine, 35);
    EXPECT_EQ(tax->lastRow, 3);
    EXPECT_EQ(tax->subtractedRow, 2);
    // Every other section must carry -1, so that no amount elsewhere in the statement changes its
    // sign by mistake.
    for (const DetailSection &s : hojinPL)
        EXPECT_TRUE(s.detailLine == 48 || s.subtractedRow == -1) << s.detailLine;

    // Breakdown line 53: new layout row 0 to line 104, rows 1-3 to 81, 82, 98; old layout rows
    // 0-2 to 81, 82, 98 and row 3 nowhere.
    for (int layout : {0, 1}) {
        std::map<int, int> rowToLine;
        for (const DetailSection &s : sectionsOf(DetailRecord::HojinBS, layout, 0)) {
            if (s.breakdownLine == 53)
                rowToLine[s.firstRow] = s.detailLine;
        }
        // The maps are compared whole, so an extra row fails as well as a missing one. That is how
        // the old layout shows that its row 3 goes nowhere.
        const std::map<int, int> expected =
            layout == 1 ? std::map<int, int>{{0, 104}, {1, 81}, {2, 82}, {3, 98}}
                        : std::map<int, int>{{0, 81}, {1, 82}, {2, 98}};
        EXPECT_EQ(rowToLine, expected) << layout;
    }

    // Breakdown lines that feed no detail line: the receivables line of both balance sheets and
    // line 18 of the sole proprietor's; line 61 (新株予約権) exists only in the new layout.
    const auto feeds = [](DetailRecord record, int layout, int prefecture, int breakdownLine) {
        // True if at least one section uses the breakdown line, whichever rows it takes. A line of
        // which only some rows are used therefore counts as feeding.
        const std::vector<DetailSection> sections = sectionsOf(record, layout, prefecture);
        return std::any_of(sections.begin(), sections.end(),
                           [breakdownLine](const DetailSection &s) { return s.breakdownLine == breakdownLine; });
    };
    // Each expectation compares two truth values, so it fails both when a line that should feed
    // does not and when an excluded line does.
    for (int line = 0; line <= 61; ++line) {
        EXPECT_EQ(feeds(DetailRecord::HojinBS, 1, 0, line), line != 3) << line;
        EXPECT_EQ(feeds(DetailRecord::HojinBS, 0, 0, line), line != 3 && line != 61) << line;
    }
    for (int line = 0; line <= 30; ++line) {
        EXPECT_EQ(feeds(DetailRecord::KojinBS, 0, 0, line), line != 3 && line != 18) << line;
        EXPECT_EQ(feeds(DetailRecord::KojinBS, 0, 1, line), line != 3 && line != 18 && (line < 9 || line > 15)) << line;
    }
    // The corporation's profit and loss statement uses all 43 breakdown lines, 0 to 42, and the
    // sole proprietor's below uses all 27, with no exceptions.
    for (int line = 0; line <= 42; ++line)
        EXPECT_TRUE(feeds(DetailRecord::HojinPL, 0, 0, line)) << line;
    for (int line = 0; line <= 26; ++line)
        EXPECT_TRUE(feeds(DetailRecord::KojinPL, 0, 0, line)) << line;
    // These are the first numbers after the last breakdown line of each statement; a section there
    // would read beyond the lines that are meant to feed.
    EXPECT_FALSE(feeds(DetailRecord::HojinBS, 1, 0, 62));
    EXPECT_FALSE(feeds(DetailRecord::HojinPL, 0, 0, 43));
    EXPECT_FALSE(feeds(DetailRecord::KojinPL, 0, 0, 27));
}

// What fills a line and its name, by layout and prefecture.
TEST(DetailLines, SourcesAndNamesFollowLayoutAndPrefecture)
{
    const struct {
        DetailRecord record;
        int line, layout, prefecture;
        DetailSource source;
        const char *name;
    } cases[] = {
        {DetailRecord::HojinBS, 3, 0, 0, DetailSource::NotRebuilt, "売掛金"},
        {DetailRecord::HojinBS, 58, 1, 0, DetailSource::NotRebuilt, "買掛金"},
        {DetailRecord::HojinBS, 13, 0, 0, DetailSource::Subtotal, "流動資産合計"},
        {DetailRecord::HojinBS, 15, 0, 0, DetailSource::Register, "建物・構築物"},
        {DetailRecord::HojinBS, 27, 1, 1, DetailSource::Register, "建設仮勘定"},
        {DetailRecord::HojinBS, 28, 0, 0, DetailSource::Subtotal, ""},
        {DetailRecord::HojinBS, 32, 0, 0, DetailSource::Breakdown, "営業権"},
        {DetailRecord::HojinBS, 34, 1, 0, DetailSource::Breakdown, "のれん"},
        {DetailRecord::HojinBS, 38, 1, 0, DetailSource::Breakdown, "関係会社株式・関係会社出資金"},
        {DetailRecord::HojinBS, 47, 0, 1, DetailSource::None, "創立費"},
        {DetailRecord::HojinBS, 47, 1, 1, DetailSource::Breakdown, "創立費"},
        {DetailRecord::HojinBS, 53, 0, 27, DetailSource::Breakdown, "建設利息"},
        {DetailRecord::HojinBS, 49, 0, 1, DetailSource::Breakdown, "研究費及び開発費"},
        {DetailRecord::HojinBS, 79, 0, 0, DetailSource::Breakdown, "新株式払込金(又は新株式申込証拠金)"},
        {DetailRecord::HojinBS, 86, 0, 1, DetailSource::Breakdown, "____準備金"},
        {DetailRecord::HojinBS, 86, 1, 1, DetailSource::Breakdown, "任意積立金"},
        {DetailRecord::HojinBS, 87, 1, 1, DetailSource::Breakdown, "その他積立金"},
        {DetailRecord::HojinBS, 87, 1, 0, DetailSource::Breakdown, "____積立金"},
        {DetailRecord::HojinBS, 88, 1, 0, DetailSource::Breakdown, "繰越利益剰余金"},
        {DetailRecord::HojinBS, 89, 0, 0, DetailSource::Subtotal, "任意積立金計"},
        {DetailRecord::HojinBS, 89, 1, 0, DetailSource::None, ""},
        {DetailRecord::HojinBS, 90, 1, 0, DetailSource::None, ""},
        {DetailRecord::HojinBS, 96, 1, 0, DetailSource::Subtotal, "純資産合計"},
        {DetailRecord::HojinBS, 98, 0, 0, DetailSource::Breakdown, "・・・"},
        {DetailRecord::HojinBS, 98, 1, 0, DetailSource::Breakdown, "その他"},
        {DetailRecord::HojinBS, 102, 0, 0, DetailSource::None, ""},
        {DetailRecord::HojinBS, 102, 1, 0, DetailSource::Subtotal, "株主資本合計"},
        {DetailRecord::HojinBS, 104, 1, 0, DetailSource::Breakdown, "その他資本剰余金"},
        {DetailRecord::HojinBS, 105, 1, 0, DetailSource::None, ""},
        {DetailRecord::HojinBS, 2, 7, 0, DetailSource::Breakdown, "完成工事未収入金"},   // 7: old layout
        {DetailRecord::HojinPL, 31, 0, 0, DetailSource::Subtotal, "営業利益（営業損失）"},
        {DetailRecord::HojinPL, 26, 0, 0, DetailSource::Breakdown, "研究費及び開発費償却"},
        {DetailRecord::HojinPL, 50, 0, 0, DetailSource::Subtotal, ""},
        {DetailRecord::HojinPL, 58, 1, 0, DetailSource::Subtotal, "当期未処分利益(当期未処理損失)"},
        {DetailRecord::HojinPL, 59, 0, 0, DetailSource::None, ""},
        {DetailRecord::KojinBS, 21, 0, 0, DetailSource::NotRebuilt, "買掛金"},
        {DetailRecord::KojinBS, 35, 0, 0, DetailSource::Breakdown, "事業主貸勘定"},
        {DetailRecord::KojinBS, 10, 0, 1, DetailSource::None, "建物・構築物"},
        {DetailRecord::KojinBS, 16, 1, 0, DetailSource::Breakdown, "その他固定資産"},
        {DetailRecord::KojinBS, 17, 0, 0, DetailSource::Subtotal, "固定資産合計"},
        {DetailRecord::KojinBS, 17, 0, 1, DetailSource::Copy, "固定資産合計"},
        {DetailRecord::KojinPL, 5, 0, 0, DetailSource::Copy, "(うち労務外注費)"},
        {DetailRecord::KojinPL, 31, 0, 0, DetailSource::Subtotal, "営業利益（営業損益）"},
        {DetailRecord::KojinPL, 29, 0, 0, DetailSource::Breakdown, "雑費"},
        {DetailRecord::CostReport, 2, 0, 0, DetailSource::CostDetails, "うち労務外注費"},
        {DetailRecord::CostReport, 6, 0, 0, DetailSource::None, ""},
        {DetailRecord::CostReport, 30, 1, 0, DetailSource::Copy, ""},
        {DetailRecord::CostReport, 31, 1, 0, DetailSource::None, ""},
        {DetailRecord::Appropriation, 0, 0, 0, DetailSource::DetailsColumn0, "当期未処分利益(損失)"},
        {DetailRecord::Appropriation, 1, 0, 0, DetailSource::DetailsColumn0, "___準備金取崩額"},
        {DetailRecord::Appropriation, 5, 0, 0, DetailSource::Subtotal, "合計"},
        {DetailRecord::Appropriation, 21, 0, 0, DetailSource::Subtotal, "次期繰越利益(損失)"},
        {DetailRecord::Appropriation, 22, 0, 0, DetailSource::None, ""},
        {DetailRecord::KengyoCost, 2, 0, 0, DetailSource::Subtotal, "当期製品製造原価"},
        {DetailRecord::KengyoCost, 9, 0, 0, DetailSource::DetailsColumn0, "うち外注加工費"},
        {DetailRecord::KengyoCost, 13, 0, 0, DetailSource::DetailsColumn0, "期末仕掛品たな卸高"},
        {DetailRecord::KengyoCost, 15, 0, 0, DetailSource::None, ""},
        {DetailRecord::KengyoCost, -1, 0, 0, DetailSource::None, ""},
    };
    for (const auto &c : cases) {
        // The trace names the failing entry, because the source and name alone do not tell which
        // line, layout or prefecture was asked for.
        SCOPED_TRACE(testing::Message() << "record " << int(c.record) << " line " << c.line << " layout " << c.layout
                                        << " pref " << c.prefecture);
        EXPECT_EQ(detailLineSource(c.record, c.line, c.layout, c.prefecture), c.source);
        EXPECT_EQ(detailLineName(c.record, c.line, c.layout, c.prefecture), u(c.name));
    }

    // Lines entering their totals with a minus sign, and the lines never rebuilt.
    const std::pair<DetailRecord, std::vector<int>> deducted[] = {
        {DetailRecord::HojinBS, {12, 44, 95}}, {DetailRecord::KojinBS, {8, 35}}, {DetailRecord::HojinPL, {}},
        {DetailRecord::KojinPL, {}},
    };
    // The lines are collected in ascending order, so the expected lists must be ascending too. An
    // empty list is a check of its own: no line of the two profit and loss statements may be
    // marked as deducted.
    for (const auto &[record, lines] : deducted) {
        std::vector<int> found;
        const std::span<const DetailLineInfo> infos = detailLineInfos(record);
        for (std::size_t line = 0; line < infos.size(); ++line) {
            if (infos[line].deducted)
                found.push_back(int(line));
        }
        EXPECT_EQ(found, lines) << int(record);
    }
    // The list of lines left alone is kept apart from the line table, so each line in it must also
    // be marked NotRebuilt there; otherwise the two would disagree about the same line.
    for (int line : kHojinBSNotRebuilt)
        EXPECT_EQ(detailLineSource(DetailRecord::HojinBS, line, 0, 0), DetailSource::NotRebuilt);
    for (int line : kKojinBSNotRebuilt)
        EXPECT_EQ(detailLineSource(DetailRecord::KojinBS, line, 0, 0), DetailSource::NotRebuilt);
}

// Register rows 0-15 each belong to one group, and the groups fill exactly the register lines.
TEST(DetailLines, FixedAssetRegisterGroups)
{
    // Counts how many groups cover each register row. The size is taken from the type of Column1,
    // so rows that belong to no group are counted as well.
    std::vector<int> rowUse(std::tuple_size_v<decltype(FixedAssetRegister::Column1)>, 0);
    std::set<int> lines;
    for (const RegisterGroup &g : fixedAssetRegisterGroups()) {
        // These two stop the test on a bad range before its rows are used as indexes into rowUse.
        ASSERT_LE(g.firstRow, g.lastRow);
        ASSERT_LT(g.lastRow, int(rowUse.size()));
        for (int row = g.firstRow; row <= g.lastRow; ++row)
            ++rowUse[row];
        // The flag must agree with the range in both directions: a group of one row must not be
        // marked as summed, and a group of several rows must be.
        EXPECT_EQ(g.summed, g.lastRow > g.firstRow) << g.firstRow << " only groups of several rows are summed";
        for (int line : {g.costLine, g.depreciationLine, g.bookValueLine}) {
            // -1 stands for a line the group does not have. The other numbers go into one set
            // shared by cost, depreciation and book value, so no line may be filled twice, whether
            // by two groups or by one group in two roles.
            if (line >= 0) {
                EXPECT_TRUE(lines.insert(line).second) << line;
            }
        }
    }
    // Rows 0 to 15 must be covered exactly once; a row from 16 on must stay at 0.
    for (int row = 0; row < int(rowUse.size()); ++row)
        EXPECT_EQ(rowUse[row], row <= 15 ? 1 : 0) << row;
    // Checks both directions: a line marked Register that no group fills fails, and so does a line
    // that a group fills but the table gives another source.
    for (int line = 0; line < kHojinBSLinesUsed; ++line)
        EXPECT_EQ(lines.count(line) == 1, detailLineSource(DetailRecord::HojinBS, line, 0, 0) == DetailSource::Register)
            << line;

    const std::span<const RegisterGroup> groups = fixedAssetRegisterGroups();
    const auto land = std::find_if(groups.begin(), groups.end(), [](const RegisterGroup &g) { return g.firstRow == 14; });
    ASSERT_NE(land, groups.end());
    EXPECT_EQ(land->bookValueLine, 26);
    EXPECT_EQ(land->costLine, -1);
    EXPECT_FALSE(land->summed);
}

// The cost-report lines: material is opening + purchases + temporary - closing + other; the
// "of which" lines 2 and 5 are the labour-outsourcing and personnel rows.
TEST(DetailLines, CostReportTerms)
{
    // Created only to ask its arrays for their sizes; its contents are not used.
    const CostReportSections sizes;
    const auto rowsOf = [&sizes](CostSection section) {
        switch (section) {
        case CostSection::Material:
            return int(sizes.Material.size());
        case CostSection::Labour:
            return int(sizes.Labour.size());
        case CostSection::Subcontract:
            return int(sizes.Subcontract.size());
        // Expense leaves the switch and takes the return below it, which also gives the function a
        // result on every path.
        case CostSection::Expense:
            break;
        }
        return int(sizes.Expense.size());
    };
    std::map<int, std::vector<std::pair<int, int>>> signedRows;   // line -> (row, sign), material only
    // Maps a line to its first and last row for the sections other than material. These are
    // compared as ranges, while material is compared row by row because its signs differ.
    std::map<int, std::pair<int, int>> spans;
    for (const CostReportTerm &t : costReportTerms()) {
        EXPECT_EQ(detailLineSource(DetailRecord::CostReport, t.line, 0, 0), DetailSource::CostDetails) << t.line;
        EXPECT_LE(t.firstRow, t.lastRow);
        EXPECT_LT(t.lastRow, rowsOf(t.section));
        EXPECT_TRUE(t.sign == 1 || t.sign == -1);
        // Spreading a term into single rows makes the check independent of how the terms are cut:
        // rows 0 to 2 with sign 1 give the same pairs as one term or as three. Their order still
        // counts, as the pairs are compared as a list.
        for (int row = t.firstRow; row <= t.lastRow; ++row) {
            if (t.section == CostSection::Material)
                signedRows[t.line].push_back({row, t.sign});
        }
        if (t.section != CostSection::Material)
            spans[t.line] = {t.firstRow, t.lastRow};
    }
    EXPECT_EQ(signedRows[0], (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {2, 1}, {3, -1}, {4, 1}}));
    EXPECT_EQ(spans, (std::map<int, std::pair<int, int>>{{1, {0, 14}}, {2, {11, 14}}, {3, {0, 3}}, {4, {0, 36}}, {5, {12, 20}}}));
    // This line is a copy, so no term may feed it; the loop above requires CostDetails for the
    // line of every term.
    EXPECT_EQ(detailLineSource(DetailRecord::CostReport, kCostReportWipSwitchLine, 0, 0), DetailSource::Copy);
}

// The copy ranges fit the records they are copied between.
TEST(DetailLines, CopiedRangesFitTheRecords)
{
    const ReviewDataSet *data = nullptr;
    EXPECT_LE(kAppropriationCopiedLines, AppropriationDetails{}.Amount.rows);
    EXPECT_LE(kAppropriationCopiedLines, int(std::tuple_size_v<decltype(data->gtAppropriationLines.Amount)>));
    EXPECT_LE(kKengyoCostCopiedLines, KengyoCostDetails{}.Amount.rows);
    EXPECT_LE(kKengyoCostCopiedLines, int(std::tuple_size_v<decltype(data->gtKengyoCostLines.Amount)>));
    // The line table may not describe more lines than are copied, or its last lines would have a
    // name and a source but never receive an amount.
    EXPECT_LE(int(detailLineInfos(DetailRecord::Appropriation).size()), kAppropriationCopiedLines);
    EXPECT_LE(int(detailLineInfos(DetailRecord::KengyoCost).size()), kKengyoCostCopiedLines);
    // This constant and the next are indexes and not counts, so they must be strictly below the
    // size. The outsourcing row is held against the columns because a breakdown's second index is
    // the row.
    EXPECT_LT(kCostReportWipSwitchLine, int(std::tuple_size_v<decltype(HojinZaimu::Cost)>));
    EXPECT_LT(kKojinPLLabourOutsourcingRow, KojinPLBreakdown{}.Amount.columns);
    // The two constants point into different records, so they are matched through the name of the
    // line each one stands for.
    EXPECT_EQ(detailLineName(DetailRecord::KojinBS, kKojinBSFixedAssetsLine, 0, 0),
              detailLineName(DetailRecord::HojinBS, kHojinBSFixedAssetsLine, 0, 0));
}

// The SG&A allocation items are the corporation's SG&A lines without the bad-debt and
// amortisation lines, in the same order.
TEST(DetailLines, SgaItemsFollowTheProfitAndLossLines)
{
    QStringList lines;
    for (int line = 9; line <= 29; ++line)
        lines.append(detailLineName(DetailRecord::HojinPL, line, 0, 0));
    for (const char *notAllocated : {"貸倒引当金繰入額", "貸倒損失", "研究費及び開発費償却"})
        lines.removeOne(u(notAllocated));
    QStringList items;
    for (int item = 0; item < kSgaItems; ++item) {
        // An item with an empty name has no line to match and is left out of the comparison.
        if (!sgaItemName(item).isEmpty())
            items.append(sgaItemName(item));
    }
    EXPECT_EQ(items, lines);
    EXPECT_EQ(sgaItemName(11), u("交際費"));
    // 18 is the first number after the named items and -1 lies before them; both must give an
    // empty name instead of reading outside the table.
    EXPECT_EQ(sgaItemName(18), QString());
    EXPECT_EQ(sgaItemName(-1), QString());
    // Loops over items and columns run to these constants, so they must equal the array sizes: a
    // larger one would run past the end, a smaller one would leave amounts out.
    EXPECT_EQ(kSgaItems, int(std::tuple_size_v<decltype(SgaAllocation::Item)>));
    EXPECT_EQ(kSgaColumns, int(std::tuple_size_v<decltype(SgaItem::Allocated)>));
    // These are column indexes into Allocated, so each must stay below the number of columns.
    for (int column : kSgaKengyoColumns)
        EXPECT_LT(column, kSgaColumns);

    // Codes 1 to 4 have names; 0 and 5 are the neighbours on either side and must give an empty
    // text.
    const std::pair<int, const char *> destinations[] = {{0, ""}, {1, "材料費"}, {2, "労務費"}, {3, "外注費"}, {4, "経費"}, {5, ""}};
    for (const auto &[code, name] : destinations)
        EXPECT_EQ(sgaDestinationName(code), u(name)) << code;
}

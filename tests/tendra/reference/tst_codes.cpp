/*
 * Checks the fixed code tables: minister index to code, title and name, and qualification position
 * or trade code to its counterpart. Most cases are literal pairs that include both ends of a range
 * and the values just outside it, where lookups answer with an empty string or 0. Loops over whole
 * ranges then check what single pairs cannot, such as uniqueness and round trips. Only the
 * minister names involve a file, which their test removes before and after use.
 */
#include <mdlMinister.h>
#include <mdlcnvCode.h>

#include <testsupport.h>

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// The unnamed namespace keeps this helper local, so another test source linked into the same
// program may define its own u.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(Minister, CodesAndTitles)
{
    // From index 11 on the code is the index less 10, so 23 gives 13. Indexes 1 and 10 share the
    // code 00, so a code alone does not identify a minister.
    const struct { int index; const char *code, *title; } cases[] = {
        {1, "00", "北海道開発局長"}, {10, "00", "沖縄総合事務局長"}, {11, "01", "北海道知事"},
        {23, "13", "東京都知事"},     {24, "14", "神奈川県知事"},   {36, "26", "京都府知事"},
        {37, "27", "大阪府知事"},     {56, "46", "鹿児島県知事"},   {57, "47", "沖縄県知事"},
        {0, "", ""},                  {58, "", ""},                  {-1, "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(mdlMinister::GetMinisterCode(c.index), u(c.code)) << c.index;
        EXPECT_EQ(mdlMinister::GetMinisterTitle(c.index), u(c.title)) << c.index;
    }
}

TEST(Minister, IndexIsTheInverseOfTheTitle)
{
    // The round trip also proves that no two titles are the same, since a repeated one would
    // return the same index twice.
    for (int index = 1; index <= mdlMinister::kMinisterCount; ++index)
        EXPECT_EQ(mdlMinister::GetMinisterIndex(mdlMinister::GetMinisterTitle(index)), index);
    EXPECT_EQ(mdlMinister::GetMinisterIndex(u("東京都知事")), 23);
    // The title has to match exactly; a trailing space or a missing ending gives 0, which is no
    // valid index.
    EXPECT_EQ(mdlMinister::GetMinisterIndex(u("東京都知事 ")), 0);
    EXPECT_EQ(mdlMinister::GetMinisterIndex(u("東京都")), 0);
    EXPECT_EQ(mdlMinister::GetMinisterIndex(QString()), 0);
}

TEST(Minister, NamesComeFromTheUsersTable)
{
    const QString path = mdlMinister::ministerNamesPath();
    // A table left by an earlier run would hide the creation step, so it has to go first.
    QFile::remove(path);
    // First use creates the table to fill in: every title, no names.
    EXPECT_EQ(mdlMinister::GetMinisterName(23), QString());
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(testsupport::readFile(path), mdlMinister::defaultMinisterNamesTable());
    EXPECT_TRUE(mdlMinister::defaultMinisterNamesTable().contains(u("30\t2006-09-01\t長野県知事\t\n").toUtf8()));

    // Rewritten between two lookups, so the new content must be picked up within the same process.
    // Line endings are mixed on purpose, and the bad rows must not stop the good ones from being
    // read.
    ASSERT_TRUE(testsupport::writeFile(path, u("# comment\r\n"
                                                 "23\t\t東京都知事\t都知事 太郎\r\n"
                                                 "30\t\t長野県知事\t旧 知事\n"
                                                 "30\t2006-09-01\t長野県知事\t新 知事\n"
                                                 "31\t2006-13-01\t岐阜県知事\t日付が壊れた行\n"
                                                 "99\t\t?\t範囲外\n"
                                                 "x\tbroken\n")
                                                 .toUtf8()));
    EXPECT_EQ(mdlMinister::GetMinisterName(23), u("都知事 太郎"));
    // A dated row applies from its date on, that day included: 31 August still gives the undated
    // row's name, 1 September the new one.
    EXPECT_EQ(mdlMinister::GetMinisterName(30, QDate(2006, 8, 31)), u("旧 知事"));
    EXPECT_EQ(mdlMinister::GetMinisterName(30, QDate(2006, 9, 1)), u("新 知事"));
    // Month 13 makes the date invalid, and the row is then ignored rather than taken as undated.
    EXPECT_EQ(mdlMinister::GetMinisterName(31), QString());
    EXPECT_EQ(mdlMinister::GetMinisterName(0), QString());
    EXPECT_EQ(mdlMinister::GetMinisterName(58), QString());
    QFile::remove(path);
}

TEST(QualificationCodes, EveryPosition)
{
    const struct { int position; const char *code; } cases[] = {
        {1, "111"}, {2, "212"}, {16, "234"}, {17, "137"}, {19, "239"}, {20, "42"}, {21, "41"}, {32, "52"},
        {33, "142"}, {45, "152"}, {46, ""}, {47, "001"}, {50, "004"}, {51, "155"}, {53, "258"},
        {72, "178"}, {73, "278"}, {100, "167"}, {114, "298"}, {115, "061"}, {117, "063"}, {118, "099"},
        {0, ""}, {119, ""}, {-5, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mdlcnvCode::GetSikakuCode(c.position), u(c.code)) << c.position;

    // Every qualification has a name and a code of its own; 46 alone is no qualification.
    QSet<QString> codes;
    // Walks every position, so a duplicate code or a gap other than 46 shows up even where the
    // table above has no case.
    for (int position = 1; position <= mdlcnvCode::kSikakuCount; ++position) {
        const QString code = mdlcnvCode::GetSikakuCode(position);
        EXPECT_EQ(code.isEmpty(), position == 46) << position;
        EXPECT_EQ(mdlcnvCode::GetSikakuName(position).isEmpty(), position == 46) << position;
        if (!code.isEmpty()) {
            EXPECT_FALSE(codes.contains(code)) << "code " << code.toStdString() << " twice, at " << position;
        }
        codes.insert(code);
        // Positions 20 to 32 are the only ones with two-digit codes, such as 42 at 20 and 52 at
        // 32.
        const bool twoDigits = position >= 20 && position <= 32;
        EXPECT_TRUE(code.isEmpty() || code.size() == (twoDigits ? 2 : 3)) << position;
    }
    EXPECT_EQ(mdlcnvCode::GetSikakuName(7), u("一級建築施工管理技士"));
    EXPECT_EQ(mdlcnvCode::GetSikakuName(118), u("その他"));
}

TEST(QualificationCodes, CraftGradesPairUp)
{
    // First grade 1xx, its second-grade twin 2xx of the same xx.
    for (int position = 56; position <= 114; ++position) {
        const QString name = mdlcnvCode::GetSikakuName(position);
        // The grade is written with a full-width digit; an ASCII 1 would match nothing and the
        // loop would pass without checking a pair.
        if (!name.contains(u("１級")))
            continue;
        const QString first = mdlcnvCode::GetSikakuCode(position);
        const QString second = mdlcnvCode::GetSikakuCode(position + 1);
        EXPECT_TRUE(mdlcnvCode::GetSikakuName(position + 1).contains(u("２級"))) << position;
        EXPECT_TRUE(first.startsWith(u'1')) << position;
        // The twin must be the very next position: 178 at 72 keeps its 78 and becomes 278 at 73.
        // Inserting a row between two grades breaks this.
        EXPECT_EQ(second, u("2") + first.mid(1)) << position;
    }
}

TEST(QualificationCodes, TradeIndex)
{
    // Multiples of ten from 20 to 280 give a tenth of the code less 1, so 110 gives 10. The codes
    // 11, 51 and 111 follow as 28 to 30, and anything else, negative codes included, gives 0.
    const struct { int code, index; } cases[] = {
        {20, 1}, {30, 2}, {280, 27}, {11, 28}, {51, 29}, {111, 30},
        {10, 0}, {25, 0}, {290, 0}, {0, 0}, {-20, 0}, {110, 10},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mdlcnvCode::GetGyoshuIndex(c.code), c.index) << c.code;
}

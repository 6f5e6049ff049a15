// The style the program ships, as the build generates it from resources/tendra/style.

#include <bindingnames.h>
#include <sheets.h>
#include <stylefile.h>
#include <stylesource.h>
#include <testsupport.h>

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the global namespace
// beside QString. Inside the unnamed namespace below it would not be found, and a failed
// comparison would print the string as a list of code units.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// Both paths arrive as compile definitions, and QStringLiteral needs each to be a quoted string
// literal, not a bare path.
const QString kShippedFolder = QStringLiteral(TENDRA_SHIPPED_STYLE_DIR);
const QString kDescriptions = QStringLiteral(TENDRA_STYLE_SOURCE_DIR);

const design::CDesignSheets &shippedStyle()
{
    // The file is read once, on the first call, and each later caller shares the result. A read
    // error is recorded against whichever test calls first, and the others then see an empty
    // style. EXPECT is used because ASSERT cannot return from a lambda that yields a value.
    static const design::CDesignSheets sheets = [] {
        const QByteArray bytes = testsupport::readFile(kShippedFolder + QStringLiteral("/Default.stn"));
        Result<design::CDesignSheets> read = design::readStyle(bytes, design::Style81);
        EXPECT_TRUE(read) << read.error().toStdString();
        return read ? *read : design::CDesignSheets{};
    }();
    return sheets;
}

// Where an item sits, for failure messages.
QString placeOf(const design::CDesignSheet &sheet, int page, const char *kind, int index)
{
    // Pages and indexes are passed counting from 1, so a message can be matched to the order of
    // the descriptions.
    return QStringLiteral("%1 page %2 %3 %4").arg(sheet.Name).arg(page).arg(QString::fromLatin1(kind)).arg(index);
}

// The data groups whose row is StartRow (paged by PageRows where the group pages), and the
// check groups likewise; a row of 0 prints nothing.
bool isListGroup(int shNo)
{
    // Groups 11 to 19 are the lists that main numbers 2 to 10 page, and 6 is the list of main
    // number 1; ListSheetsArePagedByTheirList holds that mapping. Groups 3 and 10 are lists too,
    // though no main number there pages them.
    return shNo == 3 || shNo == 6 || shNo == 10 || (shNo >= 11 && shNo <= 19);
}
bool isListCheckGroup(int shNo)
{
    // Check groups are numbered apart from data groups: the same list is 11 as data and 5 as
    // checks, so the two predicates must not be swapped.
    return shNo == 3 || (shNo >= 5 && shNo <= 13);
}

// The sheet name as the navigation pane compares it: ASCII made full-width.
QString fullWidth(const QString &text)
{
    QString wide;
    for (QChar c : text) {
        // The blank needs its own case because the fixed offset would give U+FF00 rather than the
        // ideographic space U+3000. For the other printable characters the offset works: A, 0x41,
        // becomes 0xFF21.
        if (c == QLatin1Char(' '))
            wide += QChar(0x3000);
        else if (c.unicode() > 0x20 && c.unicode() < 0x7F)
            wide += QChar(c.unicode() + 0xFEE0);
        else
            wide += c;
    }
    return wide;
}

// The converted wildcard is anchored at both ends, so a pattern matches a part of a name only with
// a star on each side. A star does not cross a '/' by default; names that went through fullWidth
// no longer hold an ASCII slash.
bool like(const QString &text, const QString &pattern)
{
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern)).match(text).hasMatch();
}

} // namespace

TEST(ShippedStyle, IsGeneratedDeterministicallyAndReadsBack)
{
    // Folders a and b do not exist yet, so the generator must create them. The differing folder
    // and file names also show that the target path leaves no trace in the bytes.
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("a/Default.stn"));
    const QString second = folder.filePath(QStringLiteral("b/統一様式.stn"));
    for (const QString &target : {first, second}) {
        QProcess generator;
        generator.start(QStringLiteral(TENDRA_STYLEGEN), {kDescriptions, target});
        // Waiting comes first because the exit code and the error output are complete only once
        // the process has ended. A generator that could not start gives false here too.
        ASSERT_TRUE(generator.waitForFinished(60000));
        ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();
    }
    const QByteArray bytes = testsupport::readFile(first);
    // Without this, two empty results would compare equal below and the test would prove nothing.
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(testsupport::readFile(second), bytes);
    // The build's files are the same bytes, under both names the program looks for.
    EXPECT_EQ(testsupport::readFile(kShippedFolder + QStringLiteral("/Default.stn")), bytes);
    EXPECT_EQ(testsupport::readFile(kShippedFolder + u("/統一様式.stn")), bytes);

    const Result<design::CDesignSheets> read = design::readStyle(bytes, design::Style81);
    ASSERT_TRUE(read) << read.error().toStdString();
    // The same descriptions are built in this process and compared with what was read back, so a
    // field lost or altered in writing or reading shows up, which equal bytes alone would not
    // reveal.
    const Result<design::CDesignSheets> described = stylegen::buildStyle(kDescriptions);
    ASSERT_TRUE(described) << described.error().toStdString();
    EXPECT_TRUE(*read == *described);
}

TEST(ShippedStyle, TheProgramFindsItBesideItsBuild)
{
    // A program in <tree>/bin looks in <tree>/share/tendra/resources, in the build tree as in an
    // installed one; the test programs live beside the program.
    const QByteArray resourceDir = qgetenv("TENDRA_RESOURCE_DIR");
    qunsetenv("TENDRA_RESOURCE_DIR");
    const QString found = design::defaultStyleFilePath();
    const QString unified = design::shippedResourceFolder() + u("/統一様式.stn");
    qputenv("TENDRA_RESOURCE_DIR", resourceDir);
    // Canonical paths resolve links and "..", so two spellings of the same file compare equal.
    EXPECT_EQ(QFileInfo(found).canonicalFilePath(), QFileInfo(kShippedFolder + QStringLiteral("/Default.stn")).canonicalFilePath());
    EXPECT_TRUE(QFileInfo(unified).isFile()) << unified.toStdString();
}

// The label has four values where five are needed. The target already holds text, so the test
// shows that a failed run leaves it untouched and that the message names the sheet file by its
// bare name and line.
TEST(ShippedStyle, GeneratorRefusesABrokenDescriptionAndKeepsTheOldFile)
{
    QTemporaryDir folder;
    testsupport::writeFile(folder.filePath(QStringLiteral("src/a.sheet")),
                           "sheet a\npages 1\npage\nlabel 1 2 3 x\n");
    const QString target = folder.filePath(QStringLiteral("out.stn"));
    testsupport::writeFile(target, "previous");
    QProcess generator;
    generator.start(QStringLiteral(TENDRA_STYLEGEN), {folder.filePath(QStringLiteral("src")), target});
    ASSERT_TRUE(generator.waitForFinished(60000));
    EXPECT_EQ(generator.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(generator.readAllStandardError()),
              QStringLiteral("stylegen: a.sheet:4: label needs 5 values\n"));
    EXPECT_EQ(testsupport::readFile(target), QByteArray("previous"));
}

TEST(ShippedStyle, EveryReferenceIsOneTheBindingKnows)
{
    // An empty style would let the loops below pass without checking anything.
    ASSERT_GT(shippedStyle().Count(), 0);
    for (const design::CDesignSheet &sheet : shippedStyle()) {
        int pageNumber = 0;
        for (const design::CDesignPage &page : sheet.DPages) {
            ++pageNumber;
            // Data boxes and digit grids share the fields used here, so one generic lambda serves
            // both. An ASSERT inside it leaves just the lambda, and the remaining items are still
            // checked.
            auto checkData = [&](const auto &item, const char *kind, int index) {
                const QString where = placeOf(sheet, pageNumber, kind, index);
                // Group 23 is addressed by a cell text instead of a number, so it must return
                // before the number lookup.
                if (item.shNo == 23) {
                    EXPECT_FALSE(item.CellPosText.isEmpty()) << where.toStdString();
                    return;
                }
                // A negative last number is taken as an unknown group; the upper bound below has
                // meaning only after this check.
                ASSERT_GE(LastDataNumber(item.shNo), 0) << where.toStdString();
                EXPECT_LE(item.DtNo, LastDataNumber(item.shNo)) << where.toStdString();
                if (isListGroup(item.shNo)) {
                    EXPECT_GE(item.StartRow, 1) << where.toStdString();
                }
            };
            int index = 0;
            for (const design::CDataPrintStyle &data : page.Datas)
                checkData(data, "data box", ++index);
            index = 0;
            for (const design::CWakuPrintStyle &grid : page.Wakus)
                checkData(grid, "digit grid", ++index);
            index = 0;
            for (const design::CChkPrintStyle &check : page.Checks) {
                const QString where = placeOf(sheet, pageNumber, "check", ++index);
                ASSERT_GE(LastCheckNumber(check.shNo), 0) << where.toStdString();
                EXPECT_LE(check.DtNo, LastCheckNumber(check.shNo)) << where.toStdString();
                // One of the two texts may be empty, for a box that prints in one state alone;
                // both empty would never print.
                EXPECT_FALSE(check.Text1.isEmpty() && check.Text2.isEmpty()) << where.toStdString();
                if (isListCheckGroup(check.shNo)) {
                    EXPECT_GE(check.StartRow, 1) << where.toStdString();
                }
            }
        }
    }
}

TEST(ShippedStyle, EveryItemLiesOnItsPaperClearOfTheUnprintableEdge)
{
    // Five millimetres at 56.7 twips are 283.5, rounded to 284, so on A4 paper 11907 twips wide
    // the right limit is 11623.
    const qint32 edge = stylegen::twipsOf(5);
    for (const design::CDesignSheet &sheet : shippedStyle()) {
        const qint32 right = sheet.SIZE.cx - edge;
        const qint32 bottom = sheet.SIZE.cy - edge;
        int pageNumber = 0;
        for (const design::CDesignPage &page : sheet.DPages) {
            ++pageNumber;
            auto inside = [&](qint32 l, qint32 t, qint32 r, qint32 b, const char *kind, int index) {
                // The strict comparisons also refuse boxes of no width or height and boxes whose
                // edges are swapped.
                EXPECT_TRUE(l >= edge && t >= edge && r <= right && b <= bottom && l < r && t < b)
                    << placeOf(sheet, pageNumber, kind, index).toStdString() << " at " << l << "," << t << "-" << r
                    << "," << b;
            };
            auto boxes = [&](const auto &items, const char *kind) {
                int index = 0;
                for (const auto &item : items)
                    inside(item.Left, item.Top, item.Right, item.Bottom, kind, ++index);
            };
            boxes(page.Labels, "label");
            boxes(page.Datas, "data box");
            boxes(page.Squares, "rectangle");
            boxes(page.Wakus, "digit grid");
            boxes(page.Checks, "check");
            boxes(page.Cirs, "circle");
            int index = 0;
            for (const design::CLinePrintStyle &line : page.Lines) {
                ++index;
                // A line may run in either direction, so its ends are sorted first. A horizontal
                // or vertical line has no extent one way; the added twip lets it pass the strict
                // size test in the lambda.
                inside(qint32(std::min(line.Pos1.X, line.Pos2.X)), qint32(std::min(line.Pos1.Y, line.Pos2.Y)),
                       qint32(std::max(line.Pos1.X, line.Pos2.X)) + 1, qint32(std::max(line.Pos1.Y, line.Pos2.Y)) + 1,
                       "line", index);
            }
        }
    }
}

TEST(ShippedStyle, EveryDocumentNodeFindsItsSheets)
{
    // The navigation pane's document nodes and the sheet names they look for.
    const struct
    {
        int node;
        const char *pattern;
        const char *unless;
    } nodes[] = {
        {1, "*一般競争*参加*", "*変更届*"}, {2, "*工事分割内訳表*", nullptr}, {3, "*業態調書*", nullptr},
        {7, "*営業所一覧表*", nullptr},     {8, "*共同企業体*", nullptr},     {9, "*変更届*", nullptr},
        {10, "*別表*", nullptr},             {11, "*経過措置*", nullptr},
    };
    for (const auto &node : nodes) {
        QStringList found;
        for (const design::CDesignSheet &sheet : shippedStyle()) {
            const QString name = fullWidth(sheet.Name);
            // A null exclusion means none applies. Node 1 needs one, since a change notice whose
            // name also mentions the competition must not count as its sheet.
            if (like(name, u(node.pattern)) && !(node.unless && like(name, u(node.unless))))
                found.append(sheet.Name);
        }
        EXPECT_FALSE(found.isEmpty()) << "node " << node.node;
    }
    // The built-in style's names, which older data and the user's habits name, are all there.
    for (const QString &name : design::defaultSheetNames()) {
        // This lookup uses the name as it stands, without widening, so the spelling must agree
        // exactly.
        EXPECT_NE(shippedStyle().Item(name), nullptr) << name.toStdString();
    }
}

TEST(ShippedStyle, ListSheetsArePagedByTheirList)
{
    for (const design::CDesignSheet &sheet : shippedStyle()) {
        const std::string where = sheet.Name.toStdString();
        // Looking at the first page is enough for a list sheet, because the description parser
        // accepts just one design page for it.
        const design::CDesignPage &page = *sheet.DPages.Item(1);
        if (sheet.ShType == 1) {
            // A sheet of fixed pages never pages a list: page n would print rows of page n.
            for (const design::CDataPrintStyle &data : page.Datas) {
                EXPECT_EQ(data.PageRows, 0) << where;
            }
            continue;
        }
        ASSERT_EQ(sheet.ShType, 0) << where;
        const int main = sheet.MainShNo;
        // The data and check groups whose rows a list sheet pages; the page count divides the
        // list by the largest StartRow of these items, so every one of them must step by that.
        int dataGroup = -1;
        int checkGroup = -1;
        // Main number 1 maps to data group 6 and check group 3. Numbers 2 to 10 follow by offset:
        // 2 gives 11 and 5, 10 gives 19 and 13. Other numbers keep -1 and go on to the switch
        // below.
        if (main == 1) {
            dataGroup = 6;
            checkGroup = 3;
        } else if (main >= 2 && main <= 10) {
            dataGroup = main + 9;
            checkGroup = main + 3;
        }
        if (dataGroup >= 0) {
            // With boxes at rows 1 to 20 this ends at 20, and each box of the group must then have
            // PageRows 20. Only data boxes are counted; grids and checks have to agree with the
            // result.
            int rowsPerPage = 0;
            for (const design::CDataPrintStyle &data : page.Datas)
                if (data.shNo == dataGroup)
                    rowsPerPage = std::max(rowsPerPage, int(data.StartRow));
            // Zero means the sheet prints nothing of its own list, so there is no step to compare
            // with.
            ASSERT_GT(rowsPerPage, 0) << where;
            for (const design::CDataPrintStyle &data : page.Datas) {
                if (data.shNo == dataGroup) {
                    EXPECT_EQ(data.PageRows, rowsPerPage) << where;
                }
                else
                    EXPECT_FALSE(isListGroup(data.shNo)) << where << " prints list group " << data.shNo;
            }
            for (const design::CWakuPrintStyle &grid : page.Wakus)
                if (grid.shNo == dataGroup) {
                    EXPECT_EQ(grid.PageRows, rowsPerPage) << where;
                }
            for (const design::CChkPrintStyle &check : page.Checks) {
                if (check.shNo == checkGroup) {
                    EXPECT_EQ(check.PageRows, rowsPerPage) << where;
                }
                else
                    EXPECT_FALSE(isListCheckGroup(check.shNo)) << where << " checks list group " << check.shNo;
            }
            continue;
        }
        // Sheets that page no list of their own are checked more loosely: one data box from the
        // expected source is enough, and digit grids do not count.
        auto hasData = [&](auto predicate) {
            return std::any_of(page.Datas.begin(), page.Datas.end(), predicate);
        };
        switch (main) {
        case 0:
            EXPECT_TRUE(hasData([](const design::CDataPrintStyle &d) { return d.shNo == 2; })) << where;
            break;
        case 11:
            EXPECT_TRUE(hasData([](const design::CDataPrintStyle &d) {
                return d.shNo == 23 && d.CellPosText.contains(QLatin1Char('P'), Qt::CaseInsensitive);
            })) << where;
            break;
        case 12:
            EXPECT_TRUE(hasData([](const design::CDataPrintStyle &d) {
                return d.shNo == 0 && (d.DtNo == 12 || d.DtNo == 19);
            })) << where;
            break;
        case 13:
            EXPECT_TRUE(hasData([](const design::CDataPrintStyle &d) {
                return d.shNo == 21 && d.DtNo >= 70 && d.DtNo <= 75;
            })) << where;
            break;
        default:
            // A main number without a rule above fails here, so a new kind of sheet cannot go
            // through unchecked.
            ADD_FAILURE() << where << " has MainShNo " << main;
        }
    }
}

// What a box or grid column usually holds follows from its limit and rule, or is stated; a
// window widens its boxes and columns to show it whole as it is shown.

#include <entrylimit.h>
#include <fieldhelpers.h>
#include <spreadgrid.h>
#include <usualcontent.h>

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

using widgets::CellKind;
using widgets::CellType;

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

const QString kRunning = widgets::fullWidthCharacters(widgets::kRunningTextCharacters);

} // namespace

TEST(UsualContent, FollowsFromTheLimitAndRuleOfABoxOrIsStated)
{
    // A box with a limit shows the widest of the texts the limit and its rule allow, in the
    // box's own font (a full-width character or a letter may be the wider one), but no more
    // than running text: a wide limit scrolls the rest. Any other box shows what is stated,
    // what it holds, or running text.
    const struct
    {
        const char *what;
        std::function<void(QLineEdit *)> make;
        QStringList allows;  // the texts the limit and rule allow
        QString content;     // without a limit: what it shows; null: none known
    } cases[] = {
        {"three digits",
         [](QLineEdit *box) {
             widgets::allowOnly(box, QStringLiteral("[0-9]*"));
             widgets::limitEntryBytes(box, 3);
         },
         {u("000")}, {}},
        {"four characters", [](QLineEdit *box) { widgets::limitEntryCharacters(box, 4); },
         {u("国国国国"), u("WWWW"), u("MMMM")}, {}},
        {"a maximum length of letters",
         [](QLineEdit *box) {
             box->setMaxLength(5);
             widgets::allowOnly(box, QStringLiteral("[A-Za-z]*"));
         },
         {u("WWWWW"), u("MMMMM")}, {}},
        {"fifteen bytes: seven full-width characters and a narrow one, or fifteen narrow ones",
         [](QLineEdit *box) { widgets::limitEntryBytes(box, 15); },
         {u("国国国国国国国W"), u("国国国国国国国M"), u("WWWWWWWWWWWWWWW"), u("MMMMMMMMMMMMMMM")}, {}},
        {"a long limit shows running text", [](QLineEdit *box) { widgets::limitEntryBytes(box, 120); }, {}, kRunning},
        {"no limit: running text", [](QLineEdit *) {}, {}, kRunning},
        {"a rule and no limit: stated or none",
         [](QLineEdit *box) { widgets::allowOnly(box, QStringLiteral("[0-9.]*")); }, {}, QString()},
        {"stated over the limit",
         [](QLineEdit *box) {
             widgets::limitEntryBytes(box, 12);
             widgets::setUsualContent(box, u("H31/12/31"));
         },
         {}, u("H31/12/31")},
        {"a box that only shows: what it holds",
         [](QLineEdit *box) {
             box->setReadOnly(true);
             box->setText(u("S47/08/23"));
         },
         {}, u("S47/08/23")},
    };
    for (const auto &c : cases) {
        QLineEdit box;
        c.make(&box);
        const QString content = widgets::usualContent(&box);
        if (c.allows.isEmpty()) {
            EXPECT_EQ(content, c.content) << c.what;
            continue;
        }
        int widest = 0;
        for (const QString &text : c.allows)
            widest = std::max(widest, widgets::textWidth(&box, text));
        const int running = widgets::textWidth(&box, kRunning);
        EXPECT_EQ(widgets::textWidth(&box, content), std::min(widest, running))
            << c.what << ": 「" << content.toStdString() << "」 in " << box.font().family().toStdString();
        EXPECT_TRUE(c.allows.contains(content) || (content == kRunning && widest >= running))
            << c.what << ": 「" << content.toStdString() << "」";
    }

    QComboBox list;
    list.addItems({u("縦"), u("コントロールに合わせる"), u("原寸")});
    EXPECT_EQ(widgets::usualContent(&list), u("コントロールに合わせる"));
}

TEST(UsualContent, OfAGridColumnFollowsFromItsCells)
{
    widgets::SpreadGrid grid;
    grid.setRowCount(3);
    grid.setColumnCount(5);
    CellType heading;
    heading.kind = CellKind::Locked;
    grid.setCellType(0, 0, heading);
    grid.setText(0, 0, u("１０　タイル・れんが・ブロック"));
    CellType amount;
    amount.kind = CellKind::Number;
    amount.minimum = -999;
    amount.maximum = 9999999999LL;
    amount.thousands = true;
    grid.setColumnType(1, amount);
    CellType code;
    code.digitsOnly = true;
    code.byteLimit = 3;
    grid.setColumnType(2, code);
    CellType kind;
    kind.kind = CellKind::Combo;
    kind.editableCombo = false;
    kind.items = {u("新規"), u("更新"), u("未記入")};
    grid.setColumnType(3, kind);
    CellType pattern;
    pattern.pattern = QStringLiteral("[0-9,]*");
    grid.setColumnType(4, pattern);
    EXPECT_EQ(widgets::usualColumnContent(&grid, 0), u("１０　タイル・れんが・ブロック"));  // held, whole
    EXPECT_EQ(widgets::usualColumnContent(&grid, 1), u("9,999,999,999"));
    EXPECT_EQ(widgets::usualColumnContent(&grid, 2), u("000"));
    EXPECT_EQ(widgets::usualColumnContent(&grid, 3), u("未記入"));
    EXPECT_TRUE(widgets::usualColumnContent(&grid, 4).isNull());  // to be stated
    widgets::setUsualColumnContent(&grid, 4, u("9,999"));
    EXPECT_EQ(widgets::usualColumnContent(&grid, 4), u("9,999"));

    // A plain table that takes entries has its content stated; one that shows texts, those.
    QTableWidget table(1, 2);
    table.setItem(0, 0, new QTableWidgetItem(u("一級建築士")));
    table.item(0, 0)->setFlags(Qt::ItemIsEnabled);
    EXPECT_EQ(widgets::usualColumnContent(&table, 0), u("一級建築士"));
    EXPECT_TRUE(widgets::usualColumnContent(&table, 1).isNull());
}

// A box squeezed by its layout and a column narrower than its content are widened as the
// window is shown, and the window grows with them; what is wide enough stays as it is.
TEST(UsualContent, AWindowWidensItsBoxesAndColumnsToShowThem)
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *name = new QLineEdit(&window);
    name->setMaximumWidth(20);
    widgets::setUsualContent(name, u("比治山"));
    // Widths in characters of the font the window is given: wide enough whatever it is.
    const int character = window.fontMetrics().horizontalAdvance(u("国"));
    auto *wide = new QLineEdit(&window);
    wide->setMinimumWidth(10 * character);
    widgets::limitEntryBytes(wide, 4);
    auto *grid = new QTableWidget(2, 2, &window);
    grid->setColumnWidth(0, 10);
    widgets::setUsualColumnContent(grid, 0, u("0000000000"));
    grid->setColumnWidth(1, 4 * character);
    widgets::setUsualColumnContent(grid, 1, u("1"));
    layout->addWidget(name);
    layout->addWidget(wide);
    layout->addWidget(grid);
    window.resize(100, 100);
    window.show();
    QApplication::processEvents();
    ASSERT_GT(widgets::textWidth(name, u("比治山")), widgets::textRoom(name));

    widgets::showUsualContents(&window);
    QApplication::processEvents();
    EXPECT_LE(widgets::textWidth(name, u("比治山")), widgets::textRoom(name));
    EXPECT_EQ(wide->minimumWidth(), 10 * character);
    EXPECT_LE(widgets::textWidth(grid, u("0000000000")), widgets::columnTextRoom(grid, 0));
    EXPECT_EQ(grid->columnWidth(1), 4 * character);
    EXPECT_LE(widgets::leastColumnsWidth(grid), grid->viewport()->width());
}

#include <statusnotice.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include <gtest/gtest.h>

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// The refusal of a typed ¥ as it is said: the reason, what to do, what to take instead.
const char *const kYen = "円記号（U+00A5）はデータファイルに保存すると逆斜線（U+005C）に変わる文字のため、入力されませんでした。"
                         "別の文字で入力してください。円記号（U+00A5）の代わりに全角の円記号「￥」（U+FFE5）が使えます。";

} // namespace

// A message wider than the line keeps its leading whole sentences, with 「…」 after them; a
// first sentence that alone is too wide is cut short.
TEST(StatusNotice, ALongMessageShowsItsLeadingSentences)
{
    const QFontMetrics metrics(QApplication::font());
    const QString yen = u(kYen);
    const QString first = yen.left(yen.indexOf(u("。")) + 1);
    const QString two = yen.left(yen.indexOf(u("。"), first.size()) + 1);
    const int wide = metrics.horizontalAdvance(yen);
    const struct {
        int width;
        QString shown;
    } cases[] = {
        {wide, yen},
        {metrics.horizontalAdvance(two + u("…")), two + u("…")},
        {metrics.horizontalAdvance(first + u("…")) + 4, first + u("…")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(widgets::fittedStatusText(yen, metrics, c.width), c.shown) << c.width;
    const QString cut = widgets::fittedStatusText(yen, metrics, metrics.horizontalAdvance(first) / 2);
    EXPECT_TRUE(cut.endsWith(u("…")) && first.startsWith(cut.chopped(1))) << cut.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(cut), metrics.horizontalAdvance(first) / 2);
}

// At 1024 pixels the ¥ refusal stands whole on more lines than one, over the lower edge of the
// window above the status line: the line keeps its height and the window's area its size, so
// nothing in it moves for a message. The lines are gone once the message is taken back or
// another text replaces it. A message longer than three lines keeps its leading sentences, and
// the whole is the line's tool tip.
TEST(StatusNotice, ALongMessageStandsWholeOnMoreLines)
{
    QMainWindow main;
    auto *area = new QWidget;
    main.setCentralWidget(area);
    main.resize(1024, 768);
    main.show();
    QStatusBar *bar = main.statusBar();
    QApplication::processEvents();
    const QRect line = bar->geometry();
    const QRect areaPlace = area->geometry();
    const auto lines = [&main] { return main.findChild<QLabel *>(QStringLiteral("_tendra_notice_lines")); };
    const auto nothingMoved = [&] {
        QApplication::processEvents();
        EXPECT_EQ(bar->geometry(), line);
        EXPECT_EQ(area->geometry(), areaPlace);
    };
    const auto standsOnOneLine = [&] {
        nothingMoved();
        EXPECT_TRUE(!lines() || !lines()->isVisible());
        EXPECT_TRUE(bar->toolTip().isEmpty());
    };

    const QString yen = u(kYen);
    widgets::showStatusNotice(bar, yen);
    nothingMoved();
    ASSERT_NE(lines(), nullptr);
    EXPECT_EQ(bar->currentMessage(), yen);
    EXPECT_TRUE(lines()->isVisible());
    EXPECT_EQ(lines()->text(), yen);
    // Over the line and the area's lower edge, ending with the line, inside the window.
    const QRect over = lines()->geometry();
    EXPECT_EQ(over.bottom(), line.bottom());
    EXPECT_LT(over.top(), line.top());
    EXPECT_GE(over.top(), areaPlace.top());
    EXPECT_LE(over.right(), line.right());
    EXPECT_GE(lines()->height(), lines()->heightForWidth(lines()->width())) << "the last line is cut off";
    EXPECT_TRUE(bar->toolTip().isEmpty());
    // A narrower window: the lines follow the line.
    main.resize(700, 768);
    QApplication::processEvents();
    EXPECT_EQ(lines()->geometry().bottom(), bar->geometry().bottom());
    EXPECT_LE(lines()->geometry().right(), bar->geometry().right());
    EXPECT_GE(lines()->height(), lines()->heightForWidth(lines()->width())) << "the last line is cut off";
    main.resize(1024, 768);

    widgets::withdrawStatusNotice(bar, yen);
    EXPECT_TRUE(bar->currentMessage().isEmpty());
    standsOnOneLine();

    widgets::showStatusNotice(bar, yen);
    bar->showMessage(u("番号を入力してください。"));
    standsOnOneLine();
    widgets::withdrawStatusNotice(bar, yen);
    EXPECT_EQ(bar->currentMessage(), u("番号を入力してください。"));

    const QString brief = u("文字数が多すぎます。");
    widgets::showStatusNotice(bar, brief);
    EXPECT_EQ(bar->currentMessage(), brief);
    standsOnOneLine();

    const QString endless = yen.repeated(5);
    widgets::showStatusNotice(bar, endless);
    nothingMoved();
    const QString shown = bar->currentMessage();
    EXPECT_TRUE(shown.endsWith(u("…")) && endless.startsWith(shown.chopped(1))) << shown.toStdString();
    EXPECT_EQ(bar->toolTip(), endless);
    EXPECT_LE(lines()->heightForWidth(lines()->width()), 3 * bar->fontMetrics().lineSpacing() + 6);
    widgets::withdrawStatusNotice(bar, endless);
    standsOnOneLine();
}

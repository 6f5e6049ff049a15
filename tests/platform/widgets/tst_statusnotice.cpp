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

// At 1024 pixels the ¥ refusal stands whole on the status line, on more lines than one, and the
// line is one line high again once it is taken back or another text replaces it. A message
// longer than three lines keeps its leading sentences, and the whole is the line's tool tip.
TEST(StatusNotice, ALongMessageStandsWholeOnMoreLines)
{
    QMainWindow main;
    main.setCentralWidget(new QWidget);
    main.resize(1024, 768);
    main.show();
    QStatusBar *bar = main.statusBar();
    QApplication::processEvents();
    const int oneLine = bar->height();
    const auto lines = [bar] { return bar->findChild<QLabel *>(QStringLiteral("_tendra_notice_lines")); };
    const auto standsOnOneLine = [&] {
        QApplication::processEvents();
        EXPECT_EQ(bar->height(), oneLine);
        EXPECT_TRUE(!lines() || !lines()->isVisible());
        EXPECT_TRUE(bar->toolTip().isEmpty());
    };

    const QString yen = u(kYen);
    widgets::showStatusNotice(bar, yen);
    QApplication::processEvents();
    ASSERT_NE(lines(), nullptr);
    EXPECT_EQ(bar->currentMessage(), yen);
    EXPECT_TRUE(lines()->isVisible());
    EXPECT_EQ(lines()->text(), yen);
    EXPECT_GT(bar->height(), oneLine);
    EXPECT_GE(lines()->height(), lines()->heightForWidth(lines()->width())) << "the last line is cut off";
    EXPECT_LE(lines()->geometry().right(), bar->width());
    EXPECT_TRUE(bar->toolTip().isEmpty());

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
    QApplication::processEvents();
    const QString shown = bar->currentMessage();
    EXPECT_TRUE(shown.endsWith(u("…")) && endless.startsWith(shown.chopped(1))) << shown.toStdString();
    EXPECT_EQ(bar->toolTip(), endless);
    EXPECT_LE(lines()->heightForWidth(lines()->width()), 3 * bar->fontMetrics().lineSpacing() + 6);
    widgets::withdrawStatusNotice(bar, endless);
    standsOnOneLine();
}

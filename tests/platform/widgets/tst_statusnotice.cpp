#include <statusnotice.h>

#include <QApplication>
#include <QFontMetrics>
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

// On the status line at 1024 pixels the ¥ refusal is shown by its reason, whole, and the whole
// message is the line's tool tip; the line and its tip are cleared when the message is taken
// back, and another text on the line takes the tip away.
TEST(StatusNotice, TheLineShowsWhatFitsAndTipsTheWhole)
{
    QStatusBar bar;
    bar.resize(1024, 24);
    bar.show();
    const QString yen = u(kYen);
    widgets::showStatusNotice(&bar, yen);
    const QString shown = bar.currentMessage();
    EXPECT_TRUE(shown.startsWith(u("円記号（U+00A5）はデータファイルに保存すると逆斜線（U+005C）に変わる文字のため、入力されませんでした。")))
        << shown.toStdString();
    EXPECT_LE(bar.fontMetrics().horizontalAdvance(shown), bar.width());
    EXPECT_EQ(bar.toolTip(), shown == yen ? QString() : yen);

    widgets::withdrawStatusNotice(&bar, yen);
    EXPECT_TRUE(bar.currentMessage().isEmpty());
    EXPECT_TRUE(bar.toolTip().isEmpty());

    widgets::showStatusNotice(&bar, yen);
    bar.showMessage(u("番号を入力してください。"));
    EXPECT_TRUE(bar.toolTip().isEmpty());
    widgets::withdrawStatusNotice(&bar, yen);
    EXPECT_EQ(bar.currentMessage(), u("番号を入力してください。"));

    const QString brief = u("文字数が多すぎます。");
    widgets::showStatusNotice(&bar, brief);
    EXPECT_EQ(bar.currentMessage(), brief);
    EXPECT_TRUE(bar.toolTip().isEmpty());
}

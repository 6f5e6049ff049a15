// Wraps texts of 100 to 2,000 characters as a box prints them, measured with a printed font at
// the PDF's resolution: a remark of the clerks' words, an address and building, and a katakana
// word, in a column of 17 characters, in a box of four lines (a roster's remark) and without
// one. Run: QT_QPA_PLATFORM=offscreen build/bin/bench_wrap
//
// "per_char" is the time per character of the text; it does not grow with the length, and
// the complexity fit beside each family says the same (O(N)). The suite runs every case once,
// as short as it can be, to see each get to its end; it reads no figure.

#include <textmetrics.h>
#include <textwrap.h>

#include <QFont>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// `length` characters of the pieces, one after the other as often as it takes.
QString textOf(const QStringList &pieces, qsizetype length)
{
    QString text;
    for (qsizetype i = 0; text.size() < length; ++i)
        text += pieces.at(i % pieces.size());
    return text.left(length);
}

const QStringList &remark()
{
    static const QStringList pieces = {u("現場代理人として交通局前上る北町の現場担当、"),
                                       u("令和６年４月よりさいたま市の現場を担当し、"),
                                       u("育児短時間勤務（令和７年３月まで）、現場への配置は日勤の工事に限る。"),
                                       u("監理技術者資格者証　第００３２５６７８号（有効期限：令和９年３月３１日）。")};
    return pieces;
}

const QStringList &address()
{
    static const QStringList pieces = {u("京都府京都市中京区壬生坊城交通局前上る北町１２番地　"),
                                       u("北海道札幌市中央区南三条西五丁目１０番地　すすきのセンタービル８階"),
                                       u("神奈川県横浜市西区みなとみらい二丁目３番１号　ランドマークタワー")};
    return pieces;
}

const QStringList &katakana()
{
    static const QStringList pieces = {u("アーバンリゾートコーポレーションビルディング")};
    return pieces;
}

void wrap(benchmark::State &state, const QStringList &pieces, print::BoxLines box)
{
    QFont font(QStringLiteral("IPAMincho"));
    font.setPixelSize(139);  // 8.3 points at 1200 dots an inch
    const print::TextMetrics metrics(font, 1200);
    const print::TextMeasure measure = [&metrics](const QString &text) { return metrics.size(text); };
    const double width = 17 * metrics.advance(u("国"));
    const QString text = textOf(pieces, state.range(0));
    qsizetype lines = 0;
    for (auto _ : state) {
        const print::WrappedText wrapped = print::wrapText(text, width, box, measure);
        lines = wrapped.lines.size();
        benchmark::DoNotOptimize(lines);
    }
    if (lines == 0)
        state.SkipWithError("the text took no line");
    state.SetComplexityN(state.range(0));
    // Seconds a character: the length over the time, inverted.
    state.counters["per_char"] = benchmark::Counter(double(state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate
                                                        | benchmark::Counter::kInvert);
    state.counters["lines"] = double(lines);
}

void registerFamily(const char *name, const QStringList &pieces, print::BoxLines box)
{
    benchmark::RegisterBenchmark(name, [&pieces, box](benchmark::State &state) { wrap(state, pieces, box); })
        ->Arg(100)
        ->Arg(250)
        ->Arg(500)
        ->Arg(1000)
        ->Arg(2000)
        ->Complexity(benchmark::oN)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const print::BoxLines roster{4, 4};
    const print::BoxLines none;
    registerFamily("BM_WrapRemark/box:4", remark(), roster);
    registerFamily("BM_WrapRemark/box:none", remark(), none);
    registerFamily("BM_WrapAddress/box:4", address(), roster);
    registerFamily("BM_WrapKatakana/box:4", katakana(), roster);
    registerFamily("BM_WrapKatakana/box:none", katakana(), none);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

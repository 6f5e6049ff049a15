// Reads and saves styles of 1,000, 10,000 and 30,000 sheets, each with one page that holds a
// label and a data box. Run: build/bin/bench_style
//
// The save includes what the program does on every save: the bytes are written, synced, read
// back and read as a style again before they replace the old file. Both should grow in step
// with the number of sheets; the "per_sheet" counter (time per sheet) shows whether they do.

#include <stylefile.h>

#include <msgbox.h>

#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <benchsupport.h>

#include <cstdlib>
#include <map>

namespace {

using namespace design;

CDesignSheets styleOf(int sheetCount)
{
    CDesignSheets sheets;
    for (int n = 0; n < sheetCount; ++n) {
        const QString name = QStringLiteral("様式Sheet%1").arg(n);
        CDesignSheet *sheet = sheets.Add(std::nullopt, 0, name, name);
        CDesignPage *page = sheet->DPages.Item(1);   // every new sheet has its one page
        CLabelPrintStyle *label = page->Labels.Add();
        label->Text = QStringLiteral("商号又は名称");
        page->Datas.Add();
    }
    return sheets;
}

// One style file per size, written once.
const QString &styleFile(int sheetCount)
{
    static QTemporaryDir folder;
    static std::map<int, QString> paths;
    auto it = paths.find(sheetCount);
    if (it == paths.end()) {
        const QString path = folder.path() + QStringLiteral("/bench%1.stn").arg(sheetCount);
        gobjDesignSheets() = styleOf(sheetCount);
        if (!WriteStyleFile(path))
            std::abort();
        it = paths.emplace(sheetCount, path).first;
    }
    return it->second;
}

void perSheet(benchmark::State &state)
{
    state.counters["per_sheet"] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["file_bytes"] = double(QFileInfo(styleFile(int(state.range(0)))).size());
}

void BM_ReadStyleFile(benchmark::State &state)
{
    const QString &path = styleFile(int(state.range(0)));
    for (auto _ : state) {
        if (!ReadStyleFile(path, true))
            state.SkipWithError("read failed");
    }
    perSheet(state);
}

void BM_SaveStyleFile(benchmark::State &state)
{
    const QString &path = styleFile(int(state.range(0)));
    gobjDesignSheets() = styleOf(int(state.range(0)));
    for (auto _ : state) {
        if (!WriteStyleFile(path))
            state.SkipWithError("save failed");
    }
    perSheet(state);
}

BENCHMARK(BM_ReadStyleFile)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveStyleFile)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Keep the program's per-user folders away from the real home.
    const benchsupport::IsolatedHome home;
    msgbox::QuietScope quiet;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

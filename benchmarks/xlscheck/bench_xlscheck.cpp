// The check an .xls workbook gets before its reader starts, on compound files whose chains make a
// check that follows them read the same sectors over and over (the JDL tests' costlyXls): a small
// stream over all the data sectors, and a directory chain onto itself. Run:
// build/bin/bench_xlscheck [--sectors=N] (N data sectors of 512 bytes; 32,768 by default, 16 MB).
//
// Throughput counts the file's bytes. The check reads the file from disk, as the import does.

#include <jdlbookbuilder.h>
#include <jdlxlscheck.h>

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <benchsupport.h>

namespace {

qint64 g_sectors = 32768;

void check(benchmark::State &state, jdltest::CostlyXls kind)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("book.xls"));
    const QByteArray bytes = jdltest::costlyXls(kind, g_sectors);
    QFile out(path);
    if (!folder.isValid() || !out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
        state.SkipWithError("no file");
        return;
    }
    out.close();
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot open");
            return;
        }
        benchmark::DoNotOptimize(fintrans::jdl::isSafeForXlsLibrary(file));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

BENCHMARK_CAPTURE(check, small_stream_over_all_sectors, jdltest::CostlyXls::SmallStreamOverAllSectors)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(check, directory_onto_itself, jdltest::CostlyXls::DirectoryOntoItself)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (const qint64 sectors = benchsupport::takeFlag(argc, argv, "--sectors").toLongLong(); sectors > 0)
        g_sectors = sectors;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Writes and reads a data file with a roster of 10,000 people and every other list at the size
// a new application has. Run: build/bin/bench_datafile
//
// Throughput counts the file's bytes. Before the runs, one read into an empty application
// prints how much the resident set grows with it, against the size of the file.

#include <applicationstate.h>
#include <datafile.h>
#include <recordreset.h>

#include <date.h>
#include <msgbox.h>

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <benchsupport.h>
#include <processstatus.h>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <fstream>
#include <string>

namespace {

constexpr int kStaffCount = 10000;

StaffMember person(int n)
{
    StaffMember m;
    m.No = QString::number(n + 1);
    m.Names = {QStringLiteral("山田"), QStringLiteral("太郎%1").arg(n % 97), QStringLiteral("ヤマダ"),
               QStringLiteral("タロウ")};
    m.BirthDate = QStringLiteral("昭和45年04月01日");
    m.HireDate = QStringLiteral("平成05年04月01日");
    m.QualCodes = {113, 121, 0, 0, 0, 0, 0, 0, 0, 0};
    m.CertNo = QStringLiteral("第%1号").arg(100000 + n);
    m.Sex = QStringLiteral("男");
    m.TradeCodes = {1, 8};
    m.Title = QStringLiteral("工事部長");
    m.School = QStringLiteral("㈱建設技術専門学校");
    m.Subject = QStringLiteral("土木科");
    m.Licences[0] = QStringLiteral("１級土木施工管理技士");
    m.LicenceDates[0] = QStringLiteral("平成10年03月20日");
    m.Career = QStringLiteral("現場代理人①～③");
    m.Experience = {QStringLiteral("1993"), QStringLiteral("4"), QStringLiteral("2026"), QStringLiteral("11")};
    m.JobType = QStringLiteral("技術");
    m.Marks[0] = QStringLiteral("○");
    m.Marks[1] = QStringLiteral("○");
    m.Employment = 1;
    m.Office = QStringLiteral("本社");
    m.Address = QStringLiteral("東京都千代田区霞が関二丁目1番3号");
    m.OtherCols[9] = QStringLiteral("33");
    m.SenninTrades[0] = 1;
    return m;
}

ApplicationState largeApplication()
{
    ApplicationState s;
    ResetDocumentData(s, vb::DateSerial(2026, 12, 14));
    s.gtStaff.clear();
    s.gtStaff.reserve(kStaffCount);
    for (int n = 0; n < kStaffCount; ++n)
        s.gtStaff.append(person(n));
    ResetStaffOrder(s);
    return s;
}

struct Fixture
{
    QTemporaryDir folder;
    QString path;
    qint64 fileSize = 0;

    Fixture()
    {
        appState() = largeApplication();
        path = folder.path() + QStringLiteral("/bench.tns");
        if (!WriteDataFile(path))
            std::abort();
        fileSize = QFileInfo(path).size();
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_WriteDataFile(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        if (!WriteDataFile(f.path))
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * f.fileSize);
    state.counters["file_bytes"] = double(f.fileSize);
}

void BM_ReadDataFile(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        if (!ReadDataFile(f.path))
            state.SkipWithError("read failed");
    }
    state.SetBytesProcessed(state.iterations() * f.fileSize);
}

void BM_EncodeInMemory(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        Result<QByteArray> bytes = encodeDataFile(appState());
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * f.fileSize);
}

void BM_DecodeInMemory(benchmark::State &state)
{
    Fixture &f = fixture();
    QFile file(f.path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    const ApplicationState empty;
    for (auto _ : state) {
        Result<ApplicationState> read = decodeDataFile(bytes, empty, false);
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(state.iterations() * f.fileSize);
}

// One read into an empty application, memory handed back to the system first, so that the
// resident set shows what the read itself takes: its peak and what stays (the records).
void measureReadMemory()
{
    Fixture &f = fixture();
    appState() = ApplicationState{};
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = benchsupport::statusKilobytes("VmRSS");
    if (!ReadDataFile(f.path))
        std::abort();
    const long peak = benchsupport::statusKilobytes("VmHWM");
    const long after = benchsupport::statusKilobytes("VmRSS");
    const double file = double(f.fileSize) / 1024.0;
    std::printf("file %.0f KiB; resident set during one read: peak +%ld KiB (%.2f x file), after it +%ld KiB "
                "(%.2f x file)\n",
                file, peak - before, double(peak - before) / file, after - before, double(after - before) / file);
}

// Rates per CPU second (the code's own speed) and per second of wall time (with the waits for
// the disk, among them the sync of the new file before it replaces the old one).
BENCHMARK(BM_WriteDataFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDataFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadDataFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDataFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EncodeInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeInMemory)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The save makes a backup in the documents folder: keep it away from the real home.
    const benchsupport::IsolatedHome home;
    msgbox::QuietScope quiet;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    measureReadMemory();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Prints a style of 48 varied pages (labels, data boxes with every frame, lines of every style,
// hatched rectangles, digit grids, check items and arcs) to a PDF through the program's print
// path (the print run, the status window, the page renderer and the data binding) and, as the
// reference, draws the same number of texts on as many pages with a plain drawText loop. Run:
// QT_QPA_PLATFORM=offscreen build/bin/bench_print
//
// Both report pages per second; their ratio holds on a busy machine where the figures do not.
//
// BM_ShippedStyleFitCheck prints every sheet of the shipped style to one PDF through the run
// of several sheets, with typical values (longest:0) and with the longest values the windows
// take (longest:1), once without and once with the fit check that runs before the first page,
// side by side in every repetition; "ratio" is the time with the check over the time without
// it (the goal: at most 1.25), its median over the repetitions the figure to read ("cpu_ratio"
// the same of the processor times, which a busy machine sways less); a
// --benchmark_repetitions given on the command line replaces its nine repetitions.
//
// BM_ShippedStyleRosterFitCheck does the same with the shipped roster (職員名簿) of 3,000 staff,
// 200 pages each with one note too long for its box, so that the check lists a box on every
// page; five repetitions, or those asked for. --roster_staff=N prints N staff instead, for a
// quick run.
//
// Every question a run asks is answered as a clerk would answer it: the data file's own
// receiver, print anyway when values do not fit their boxes. A message box is never waited
// for: one that comes up ends its benchmark with an error, and the program then exits with 1,
// as it does when a print run wrote no PDF.

#include "shippedvalues.h"

#include <MdlRegistory.h>
#include <applicationstate.h>
#include <stylefile.h>
#include <mdlGetData.h>
#include <printdialogcontrol.h>
#include <printjobs.h>
#include <textcheck.h>
#include <sheets.h>

#include <msgbox.h>
#include <testsupport.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// Whether a benchmark ended with an error; the exit code says it.
bool g_failed = false;

void fail(benchmark::State &state, const QString &why)
{
    g_failed = true;
    state.SkipWithError(why.toStdString().c_str());
}

// The clerk's answers to the questions of a print run.
void answerAsAClerk()
{
    print::printHooks().chooseReceiverBatch = [](const QString &) { return std::optional<bool>(false); };
    print::printHooks().confirmUnfitTexts = [](const QList<print::UnfitSheetReport> &) { return true; };
    msgbox::resetScript();
    msgbox::scriptAnswers({});
}

// After the runs: a message that came up, or a PDF that was not written, is an error of the
// benchmark (the figures would measure a run that printed nothing).
void checkRuns(benchmark::State &state, const QString &pdf)
{
    const QList<msgbox::Shown> shown = msgbox::shownMessages();
    print::printHooks() = {};
    msgbox::resetScript();
    if (!shown.isEmpty())
        fail(state, QStringLiteral("the print run showed a message: ") + shown.first().prompt);
    else if (QFileInfo(pdf).size() == 0)
        fail(state, QStringLiteral("the print run wrote no PDF"));
}

constexpr int kPages = 48;
constexpr int kRows = 12;

// Texts the renderer draws per page: a title label, kRows data boxes, a check item and the
// four digits of a digit-box grid.
constexpr int kTextsPerPage = 1 + kRows + 1 + 4;

design::CFont font(float size)
{
    design::CFont f;
    f.Name = QStringLiteral("ＭＳ 明朝");
    f.SIZE = size;
    return f;
}

// `arcEvery`: a quarter arc on every n-th page. Arcs are the dearest item: a printer draws
// them as a polyline with a point every half line unit (1/16 mm) of the rim.
void buildStyle(int arcEvery)
{
    design::gobjDesignSheets().Clear();
    design::CDesignSheet *sheet =
        design::gobjDesignSheets().Add(std::nullopt, 0, QStringLiteral("bench"), QStringLiteral("bench"));
    sheet->ShType = 1;
    sheet->MaxPage = kPages;
    for (int p = 1; p <= kPages; ++p) {
        design::CDesignPage *page = p == 1 ? sheet->DPages.Item(1) : sheet->DPages.Add();
        design::CLabelPrintStyle title;
        title.Move(1440, 800, 8000, 600);
        title.Text = QStringLiteral("技術職員名簿　第%1表　㈱髙田建設①～").arg(p);
        title.Font = font(16);
        title.Reduce = p % 3;  // narrowed, shrunk or as it is
        title.Equal = p % 4 == 0;
        page->Labels.Append(title);
        for (int row = 1; row <= kRows; ++row) {
            design::CDataPrintStyle box;
            box.Move(1440, 1440 + 520 * row, 5200, 480);
            box.shNo = 11;
            box.DtNo = row % 2 ? 5 : 1;
            box.StartRow = row;
            box.PageRows = kRows;
            box.Font = font(10.5f);
            box.BorderStyle = 1 + row % 4;
            box.Reduce = row % 3;
            box.Align = row % 9;
            page->Datas.Append(box);
            design::CLinePrintStyle line;
            line.Pos1 = {7000, float(1440 + 520 * row)};
            line.Pos2 = {10000, float(1440 + 520 * row)};
            line.BorderStyle = quint8(row % 5);
            page->Lines.Append(line);
        }
        design::CSquarePrintStyle square;
        square.Move(7000, 9000, 3000, 1500);
        square.Pattern = 2 + p % 6;
        page->Squares.Append(square);
        design::CCirPrintStyle circle;
        circle.Move(7500, 11000, 2000, 2000);
        circle.rd = 1000;
        circle.EdAn = 4.0f;
        if ((p - 1) % arcEvery == 0)
            page->Cirs.Append(circle);
        design::CWakuPrintStyle grid;
        grid.Move(1440, 9000, 2000, 400);
        grid.WNum = 4;
        grid.WWidth = 400;
        grid.shNo = 11;
        grid.DtNo = 0;
        grid.StartRow = 1;
        grid.PageRows = 1;
        grid.Font = font(10);
        page->Wakus.Append(grid);
        design::CChkPrintStyle check;
        check.Move(1440, 10000, 3000, 400);
        check.Text1 = QStringLiteral("該当");
        check.Text2 = QStringLiteral("非該当");
        check.Font = font(10);
        page->Checks.Append(check);
    }
    gstrCurrentSheet() = QStringLiteral("bench");
    ApplicationState &state = appState();
    state.gtStaff.clear();
    state.gcolStaffOrder.clear();
    for (int i = 0; i < kPages * kRows; ++i) {
        StaffMember member;
        member.No = QString::number(1000 + i);
        member.Names = {QStringLiteral("髙橋"), QStringLiteral("一郎%1").arg(i), QStringLiteral("タカハシ"),
                        QStringLiteral("イチロウ")};
        state.gtStaff.append(member);
        state.gcolStaffOrder.append(i);
    }
}

void BM_PrintPathToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.pdf"));
    buildStyle(int(state.range(0)));
    print::setPrintDialogRunner([&](print::PrintDialogControl &control, qint32) {
        control.deviceMode().deviceName = print::pdfPrinterName();
        control.outputFileName = file;
        return 1;
    });
    answerAsAClerk();
    print::SetPrinterPaper();
    print::SyncPrinterWithDialog();
    for (auto _ : state)
        print::PrintCurrentSheet();
    checkRuns(state, file);

    state.counters["pages/s"] = benchmark::Counter(double(state.iterations()) * kPages, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrintPathToPdf)->ArgName("arcEvery")->Arg(4)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainDrawTextToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("plain.pdf"));
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setFullPage(true);
        printer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&printer);
        QFont font(QStringLiteral("IPAMincho"));
        font.setPixelSize(150);
        painter.setFont(font);
        for (int p = 0; p < kPages; ++p) {
            if (p > 0)
                printer.newPage();
            for (int t = 0; t < kTextsPerPage; ++t)
                painter.drawText(QRect(600, 600 + 400 * t, 6000, 380), Qt::AlignLeft | Qt::AlignVCenter,
                                 QStringLiteral("髙橋一郎%1　㈱髙田建設①～").arg(p * kTextsPerPage + t));
        }
    }
    state.counters["pages/s"] = benchmark::Counter(double(state.iterations()) * kPages, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainDrawTextToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

// Loads the shipped style into the collection; false (the benchmark failed) when it cannot.
bool loadShippedStyle(benchmark::State &state)
{
    QFile file(QStringLiteral(TENDRA_SHIPPED_STYLE_DIR "/Default.stn"));
    if (!file.open(QIODevice::ReadOnly)) {
        fail(state, QStringLiteral("the shipped style is not built"));
        return false;
    }
    Result<design::CDesignSheets> style = design::readStyle(file.readAll(), design::Style81);
    if (!style) {
        fail(state, style.error());
        return false;
    }
    design::gobjDesignSheets() = *style;
    return true;
}

// The processor time the program has taken, in seconds: on a busy machine it varies less than
// the time on the clock.
double processorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Prints `names` through the run of several sheets once without and once with the fit check in
// every iteration and reports both times and their ratio, and the ratio of the processor times
// ("cpu_ratio").
void printWithAndWithoutCheck(benchmark::State &state, const QStringList &names)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("style.pdf"));
    print::setPrintDialogRunner([&](print::PrintDialogControl &control, qint32) {
        control.deviceMode().deviceName = print::pdfPrinterName();
        control.outputFileName = pdf;
        return 1;
    });
    answerAsAClerk();

    double without = 0;
    double with = 0;
    double withoutCpu = 0;
    double withCpu = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        print::checkTextsBeforePrinting() = false;
        double cpu = processorSeconds();
        timer.start();
        print::PrintMultiSheets(names);
        const double plain = timer.nsecsElapsed() / 1e9;
        withoutCpu += processorSeconds() - cpu;
        print::checkTextsBeforePrinting() = true;
        cpu = processorSeconds();
        timer.restart();
        print::PrintMultiSheets(names);
        const double checked = timer.nsecsElapsed() / 1e9;
        withCpu += processorSeconds() - cpu;
        without += plain;
        with += checked;
        state.SetIterationTime(plain + checked);
    }
    print::checkTextsBeforePrinting() = true;
    checkRuns(state, pdf);
    state.counters["without_s"] = without / double(state.iterations());
    state.counters["with_s"] = with / double(state.iterations());
    state.counters["ratio"] = without > 0 ? with / without : 0;
    state.counters["cpu_ratio"] = withoutCpu > 0 ? withCpu / withoutCpu : 0;
}

void BM_ShippedStyleFitCheck(benchmark::State &state)
{
    if (!loadShippedStyle(state))
        return;
    QStringList names;
    for (const design::CDesignSheet &sheet : design::gobjDesignSheets())
        names.append(sheet.Name);
    gstrCurrentSheet() = names.first();
    const bool longest = state.range(0) != 0;
    appState() = longest ? shippedvalues::longestApplication() : shippedvalues::typicalApplication();
    shippedvalues::SpreadCellsScope cells;
    if (longest)
        shippedvalues::fillSpreadCells(shippedvalues::longestSpreadText());
    printWithAndWithoutCheck(state, names);
}

// Prints the shipped roster (職員名簿, fifteen staff a page) of `staff` staff once without and
// once with the fit check; the first of every page has a note longer than its box holds, so
// that every page has one box to list.
void BM_ShippedStyleRosterFitCheck(benchmark::State &state)
{
    if (!loadShippedStyle(state))
        return;
    const QString roster = QStringLiteral("職員名簿");
    if (!design::gobjDesignSheets().Item(roster)) {
        fail(state, QStringLiteral("the shipped style has no ") + roster);
        return;
    }
    gstrCurrentSheet() = roster;
    appState() = shippedvalues::typicalApplication();
    ApplicationState &s = appState();
    const int staff = int(state.range(0));
    s.gtStaff = QList<StaffMember>(staff, s.gtStaff.value(0));
    for (int i = 0; i < staff; ++i) {
        StaffMember &member = s.gtStaff[i];
        member.No = QString::number(i + 1);
        member.Names[1] = QStringLiteral("太郎%1").arg(i + 1);
        member.Note = i % 15 == 0 ? shippedvalues::wide(120) : QStringLiteral("現場代理人");
    }
    ResetStaffOrder(s);
    printWithAndWithoutCheck(state, {roster});
    state.counters["pages"] = double((staff + 14) / 15);
}

// The value of `--flag=N` among the arguments, the last one given; 0 without one. With `take`,
// every such argument is taken out of them.
int numberFlag(int &argc, char **argv, const char *flag, bool take)
{
    const std::size_t length = std::strlen(flag);
    int value = 0;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const bool ours = std::strncmp(argv[i], flag, length) == 0 && argv[i][length] == '=';
        if (ours)
            value = std::atoi(argv[i] + length + 1);
        if (!ours || !take)
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return value;
}

} // namespace

int main(int argc, char **argv)
{
    // Whatever the print path keeps for the user goes to a home of the run's own.
    testsupport::isolateHome();
    QApplication app(argc, argv);
    InstallDataBinding();
    gtOptions.PrtType = 0;
    const int repetitions = numberFlag(argc, argv, "--benchmark_repetitions", false);
    const int rosterStaff = numberFlag(argc, argv, "--roster_staff", true);
    benchmark::RegisterBenchmark("BM_ShippedStyleFitCheck", BM_ShippedStyleFitCheck)
        ->ArgName("longest")
        ->Arg(0)
        ->Arg(1)
        ->Iterations(1)
        ->Repetitions(repetitions > 0 ? repetitions : 9)
        ->ReportAggregatesOnly(true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ShippedStyleRosterFitCheck", BM_ShippedStyleRosterFitCheck)
        ->ArgName("staff")
        ->Arg(rosterStaff > 0 ? rosterStaff : 3000)
        ->Iterations(1)
        ->Repetitions(repetitions > 0 ? repetitions : 5)
        ->ReportAggregatesOnly(true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    testsupport::removeHome();
    return g_failed ? 1 : 0;
}

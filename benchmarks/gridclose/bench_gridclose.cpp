// Closing windows whose grids a screen reader has walked. With the desktop's accessibility
// bridge on, every cell the reader was told of has an accessible object, and those objects go
// when their grid does. Run: QT_QPA_PLATFORM=offscreen build/bin/bench_gridclose
//
// BM_CloseRoster opens the roster (職員名簿) of 3,000 staff in the main window, makes the
// accessible object of every cell of its grid (and of every cell its frozen columns show), and
// closes the window as its close box does; the time is from the close to the window gone.
//
// BM_Quit opens, beside the navigation pane, the special-input sheet of the default size (500 x
// 30, some cells filled, most empty) and one document window (a document opened closes the
// other one): 申請 (様式１, document:0) or the same roster (document:11); makes the accessible
// object of every cell of every grid in the main window; and quits: the main window closed
// (every question answered as a clerk with nothing left to save would) and taken down.
//
// The time is the wall-clock time of the closing; "close_cpu_ms" is the main thread's processor
// time in it, which holds on a busy machine and leaves out the waits for the disk of the
// settings and files the program writes as it ends. Making the objects is not timed; the
// "cells" counter says how many were made and "made_ms" how long that took, in milliseconds.
// --staff=N opens N staff instead of 3,000, for a quick run. Each benchmark runs once (a
// repetition needs the objects made again); --benchmark_repetitions asks for more. A message
// box is never waited for: one that comes up ends its benchmark with an error, and the program
// exits with 1.

#include "shippedvalues.h"

#include <MDIMain.h>
#include <filecommands.h>
#include <mdlControlform.h>
#include <rosterlink.h>
#include <shellservices.h>
#include <shellstate.h>
#include <spreadlink.h>

#include <MdlRegistory.h>
#include <applicationstate.h>
#include <apptitle.h>
#include <documentlink.h>
#include <frmMenu.h>
#include <frmSpread.h>
#include <mdlRegControl.h>
#include <msgbox.h>
#include <spreadgrid.h>
#include <testsupport.h>

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTableView>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <benchsupport.h>

#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

bool g_failed = false;
int g_staff = 3000;

void fail(benchmark::State &state, const QString &why)
{
    g_failed = true;
    state.SkipWithError(why.toStdString().c_str());
}

// The application of a clerk's company, with `staff` staff made from its own.
void fillApplication(int staff)
{
    appState() = shippedvalues::typicalApplication();
    ApplicationState &s = appState();
    const QList<StaffMember> typical = s.gtStaff;
    s.gtStaff.clear();
    for (int i = 0; i < staff; ++i) {
        StaffMember member = typical.at(i % typical.size());
        member.No = QString::number(i + 1);
        s.gtStaff.append(member);
    }
    ResetStaffOrder(s);
    s.gbDataChanged = false;
}

// The main window as the program's start builds it, with its options in a folder of the run.
std::unique_ptr<MDIMain> startProgram()
{
    const QString folder = testsupport::freshFolder(QStringLiteral("gridclose")) + QLatin1Char('/');
    gtOptions.DataPath = folder;
    gtOptions.OpenDlg = false;
    gtOptions.SaveDlg = true;
    gtOptions.SaveMessage = false;
    gtOptions.SubSystemUseDefStyle = false;
    gtOptions.DefStyleFile = folder + QStringLiteral("none.stn");
    gtOptions.StylePath = folder;
    WriteRegString(gstrTitle, QStringLiteral("Options"), QStringLiteral("TipsStyleFile"), QStringLiteral("1"));
    shellState() = ShellState();
    shellState().gstrSpreadWorkFile = folder + QStringLiteral("editsp.fxn");
    msgbox::resetScript();
    msgbox::scriptAnswers({});
    auto main = std::make_unique<MDIMain>();
    InitDocumentTable(main.get());
    InstallFileCommands(main.get());
    InstallRosterCommands();
    InstallSpreadCommands();
    InstallDocumentWindows();
    main->resize(1280, 960);
    main->show();
    QApplication::processEvents();
    return main;
}

void endProgram()
{
    ClearDocumentTable();
    for (int document = 0; document < kDocumentCount; ++document)
        RegisterDocumentWindow(document, {});
    shellServices() = ShellServices();
    shellState() = ShellState();
    msgbox::resetScript();
}

// The windows as the clerk gets them: the single-person editor the roster opens with is closed.
void settle()
{
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// The accessible object of every cell of every grid under `root`, as a screen reader that
// walked them all leaves them; of a grid's frozen part, the cells it shows. Returns how many.
qint64 makeAccessibleCells(QWidget *root)
{
    qint64 made = 0;
    const auto walk = [&made](QAbstractItemView *view, auto shows) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(view);
        QAccessibleTableInterface *table = accessible ? accessible->tableInterface() : nullptr;
        if (!table)
            return;
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column) {
                if (shows(row, column) && table->cellAt(row, column))
                    ++made;
            }
        }
    };
    for (QTableView *view : root->findChildren<QTableView *>()) {
        if (auto *grid = qobject_cast<widgets::SpreadGrid *>(view)) {
            walk(grid, [](int, int) { return true; });
            for (QTableView *frozen : grid->findChildren<QTableView *>(Qt::FindDirectChildrenOnly)) {
                walk(frozen, [grid](int row, int column) {
                    return row < grid->frozenRows() || column < grid->frozenColumns();
                });
            }
        } else if (!qobject_cast<widgets::SpreadGrid *>(view->parentWidget())) {
            walk(view, [](int, int) { return true; });
        }
    }
    return made;
}

// The processor time of the calling thread, in seconds: the closing's own work, which the
// durable writes of settings and files at the end of the program (each waits for the disk) and
// a busy machine leave out.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void failOnMessages(benchmark::State &state)
{
    if (const QList<msgbox::Shown> shown = msgbox::shownMessages(); !shown.isEmpty())
        fail(state, QStringLiteral("a message came up: ") + shown.first().prompt);
}

void BM_CloseRoster(benchmark::State &state)
{
    const int staff = int(state.range(0));
    for (auto _ : state) {
        fillApplication(staff);
        std::unique_ptr<MDIMain> main = startProgram();
        if (!ShowDocumentWindow(11)) {
            fail(state, QStringLiteral("the roster did not open"));
            break;
        }
        QPointer<QWidget> roster = DocumentWindow(11);
        settle();
        QElapsedTimer clock;
        clock.start();
        const qint64 cells = makeAccessibleCells(roster);
        state.counters["made_ms"] = double(clock.elapsed());
        state.counters["cells"] = double(cells);

        clock.restart();
        const double processor = threadSeconds();
        roster->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        state.counters["close_cpu_ms"] = (threadSeconds() - processor) * 1000.0;
        if (roster)
            fail(state, QStringLiteral("the roster window is still there"));
        failOnMessages(state);
        main.reset();
        endProgram();
    }
}

void BM_Quit(benchmark::State &state)
{
    const int document = int(state.range(0));
    const int staff = int(state.range(1));
    for (auto _ : state) {
        fillApplication(staff);
        std::unique_ptr<MDIMain> main = startProgram();
        NewDataFile();
        fillApplication(staff);  // the new file's staff: the roster of the run
        QApplication::processEvents();
        shellServices().mnuViewSpread_Click();
        frmSpread *sheet = SpreadWindow();
        if (!frmMenu::instance() || !sheet || !ShowDocumentWindow(document)) {
            fail(state, QStringLiteral("the pane, the special-input sheet or the document did not open"));
            break;
        }
        for (int row = 0; row < 100; ++row) {
            for (int column = 0; column < 6; ++column)
                sheet->grid()->setText(row, column, shippedvalues::wide(8, row + column));
        }
        settle();
        QElapsedTimer clock;
        clock.start();
        const qint64 cells = makeAccessibleCells(main.get());
        state.counters["made_ms"] = double(clock.elapsed());
        state.counters["cells"] = double(cells);

        shellState().gbSpreadChanged = false;
        appState().gbDataChanged = false;
        clock.restart();
        const double processor = threadSeconds();
        const bool closed = main->close();
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        state.counters["close_cpu_ms"] = (threadSeconds() - processor) * 1000.0;
        if (!closed)
            fail(state, QStringLiteral("the main window refused to close"));
        failOnMessages(state);
        endProgram();
    }
}

} // namespace

int main(int argc, char **argv)
{
    const benchsupport::IsolatedHome home;
    QApplication app(argc, argv);
    if (const int staff = benchsupport::takeFlag(argc, argv, "--staff").toInt(); staff > 0)
        g_staff = staff;
    benchmark::RegisterBenchmark("BM_CloseRoster", BM_CloseRoster)
        ->ArgName("staff")
        ->Arg(g_staff)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Quit", BM_Quit)
        ->ArgNames({"document", "staff"})
        ->Args({0, g_staff})
        ->Args({11, g_staff})
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return g_failed ? 1 : 0;
}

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
// BM_RealisticCompanyFitCheck does it with every sheet of the shipped style and a company's
// data as its clerk enters it (realisticApplication: 150 staff, 24 offices, subsidiaries,
// long names, addresses and notes), 57 pages where the check lists a couple of hundred boxes
// ("listed") on many pages; nine repetitions. --company_staff=N gives it N staff.
//
// --fit_list=FILE writes the fit list of every benchmark (its first repetition) to FILE, to
// compare what two builds list.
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
#include <pagecount.h>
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
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <benchsupport.h>

#include <cstdlib>
#include <ctime>

namespace {

// Whether a benchmark ended with an error; the exit code says it.
bool g_failed = false;

void fail(benchmark::State &state, const QString &why)
{
    g_failed = true;
    state.SkipWithError(why.toStdString().c_str());
}

// The fit list the last checked run showed, and the file every benchmark's list is written to
// (--fit_list=FILE), to compare the lists of two builds.
QList<print::UnfitSheetReport> g_fitList;
QString g_fitListFile;

// The clerk's answers to the questions of a print run.
void answerAsAClerk()
{
    print::printHooks().chooseReceiverBatch = [](const QString &) { return std::optional<bool>(false); };
    print::printHooks().confirmUnfitTexts = [](const QList<print::UnfitSheetReport> &report) {
        g_fitList = report;
        return true;
    };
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

// The boxes a fit list names: an entry each, or as many as the rows it names ("2, 5～7行目").
double listedBoxes(const QList<print::UnfitSheetReport> &report)
{
    static const QRegularExpression kRows(QStringLiteral("\u3000([0-9, ～]+)行目（[^（]*）$"));
    double boxes = 0;
    for (const print::UnfitSheetReport &sheet : report) {
        for (const print::UnfitPageReport &page : sheet.pages) {
            for (const QString &entry : page.entries) {
                const QRegularExpressionMatch rows = kRows.match(entry);
                if (!rows.hasMatch()) {
                    ++boxes;
                    continue;
                }
                for (const QString &range : rows.captured(1).split(QStringLiteral(", "))) {
                    const QStringList ends = range.split(QChar(0xFF5E));
                    boxes += ends.size() == 2 ? ends.at(1).toInt() - ends.at(0).toInt() + 1 : 1;
                }
            }
        }
    }
    return boxes;
}

// Writes the fit list of a benchmark after those before it to the --fit_list file.
void writeFitList(const QString &benchmark, const QList<print::UnfitSheetReport> &report)
{
    static QSet<QString> written;  // a benchmark's repetitions show the same list
    if (g_fitListFile.isEmpty() || written.contains(benchmark))
        return;
    written.insert(benchmark);
    QFile file(g_fitListFile);
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;
    QTextStream out(&file);
    out << "== " << benchmark << "\n";
    for (const print::UnfitSheetReport &sheet : report) {
        out << sheet.sheet << "\n";
        for (const print::UnfitPageReport &page : sheet.pages)
            for (const QString &entry : page.entries)
                out << "  " << page.page << "\t" << entry << "\n";
    }
}

// Prints `names` through the run of several sheets once without and once with the fit check in
// every iteration and reports both times and their ratio, and the ratio of the processor times
// ("cpu_ratio").
void printWithAndWithoutCheck(benchmark::State &state, const QStringList &names, const QString &label)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("style.pdf"));
    print::setPrintDialogRunner([&](print::PrintDialogControl &control, qint32) {
        control.deviceMode().deviceName = print::pdfPrinterName();
        control.outputFileName = pdf;
        return 1;
    });
    answerAsAClerk();
    g_fitList.clear();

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
    state.counters["listed"] = listedBoxes(g_fitList);
    writeFitList(label, g_fitList);
    state.counters["without_s"] = without / double(state.iterations());
    state.counters["with_s"] = with / double(state.iterations());
    state.counters["ratio"] = without > 0 ? with / without : 0;
    state.counters["cpu_ratio"] = withoutCpu > 0 ? withCpu / withoutCpu : 0;
}

// The names of every sheet of the shipped style, loaded into the collection, the first one
// current; none (the benchmark failed) when it cannot be loaded.
QStringList shippedSheets(benchmark::State &state)
{
    QStringList names;
    if (!loadShippedStyle(state))
        return names;
    for (const design::CDesignSheet &sheet : design::gobjDesignSheets())
        names.append(sheet.Name);
    if (!names.isEmpty())
        gstrCurrentSheet() = names.first();
    return names;
}

void BM_ShippedStyleFitCheck(benchmark::State &state)
{
    const QStringList names = shippedSheets(state);
    if (names.isEmpty())
        return;
    const bool longest = state.range(0) != 0;
    appState() = longest ? shippedvalues::longestApplication() : shippedvalues::typicalApplication();
    shippedvalues::SpreadCellsScope cells;
    if (longest)
        shippedvalues::fillSpreadCells(shippedvalues::longestSpreadText());
    printWithAndWithoutCheck(state, names, QStringLiteral("BM_ShippedStyleFitCheck/longest:%1").arg(longest ? 1 : 0));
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
    printWithAndWithoutCheck(state, {roster}, QStringLiteral("BM_ShippedStyleRosterFitCheck/staff:%1").arg(staff));
    state.counters["pages"] = double((staff + 14) / 15);
}

// A company as its clerk fills the application in, with what such a company's data holds:
// long but plausible names, addresses with their buildings, titles and notes, several trades,
// offices and bureaus, and `staff` staff on the rosters (a third of them in two or three of the
// filtered rosters as well). The data is made up; several hundred of its boxes do not fit.
ApplicationState realisticApplication(int staff)
{
    const auto u = [](const char *text) { return QString::fromUtf8(text); };
    const auto pick = [](const QStringList &list, int i) { return list.at(i % list.size()); };
    ApplicationState s = shippedvalues::typicalApplication();

    const QString corp = u("株式会社青嶺臨海総合建設工業");
    const QString head = u("神奈川県横浜市中区山下町二丁目１５番地の３　青嶺山下町ビルディング８階");
    ApplicationForm &form = s.gtApplicationForm;
    form.Office = u("国土交通省関東地方整備局長");
    form.Zip = {u("231"), u("0023")};
    form.Address = {u("ｶﾅｶﾞﾜｹﾝﾖｺﾊﾏｼﾅｶｸﾔﾏｼﾀﾁｮｳ"), head};
    form.CorpName = {u("ｶﾌﾞｼｷｶﾞｲｼｬｾｲﾚｲﾘﾝｶｲｿｳｺﾞｳｹﾝｾﾂｺｳｷﾞｮｳ"), corp};
    form.RepTitle = u("代表取締役社長執行役員");
    form.RepName = {u("ﾃｼｶﾞﾜﾗ ｹﾝﾀﾛｳ"), u("勅使河原　健太郎")};
    form.ClerkName = {u("ｵｵｻﾜﾗ ﾕｷｺ"), u("小笠原　由紀子")};
    form.ClerkPhone = {u("045"), u("641"), u("2871")};
    form.Extension = u("内線２１５");
    form.HeadPhone = {u("045"), u("641"), u("2870")};
    form.HeadFax = {u("045"), u("641"), u("2879")};
    form.Email = u("nyusatsu-kanri@seirei-rinkai.example.jp");
    form.TotalStaff = QString::number(staff);
    form.BusinessYears = u("67");
    const QStringList works = {u("一般土木工事"), u("アスファルト舗装工事"), u("鋼橋上部工事"), u("造園工事"),
                               u("建築工事"), u("電気設備工事"), u("暖冷房衛生設備工事"),
                               u("セメント・コンクリート舗装工事"), u("プレストレスト・コンクリート工事"),
                               u("法面処理工事"), u("塗装工事"), u("維持修繕工事"), u("河川しゅんせつ工事"),
                               u("グラウト工事"), u("杭打工事"), u("さく井工事"), u("プレハブ建築工事"),
                               u("機械設備工事"), u("通信設備工事"), u("受変電設備等工事")};
    for (int r = 0; r < works.size(); ++r) {
        form.WorkTypes[std::size_t(r)] = QStringLiteral("%1").arg(r + 1, 2, 10, QLatin1Char('0'));
        form.WorkTypes[std::size_t(30 + r)] = works.at(r);
        for (int k = 0; k < 2; ++k)
            form.Amounts[std::size_t(r + 30 * k)] = QString::number(1250000 + 731 * (r + 1) * (r + 7 * k));
    }
    const QStringList bureaus = {u("北海道開発局"), u("東北地方整備局"), u("関東地方整備局"), u("北陸地方整備局"),
                                 u("中部地方整備局"), u("近畿地方整備局"), u("中国地方整備局"), u("四国地方整備局"),
                                 u("九州地方整備局"), u("沖縄総合事務局")};
    for (int b = 0; b < bureaus.size(); ++b)
        form.Bureaus[std::size_t(b)] = bureaus.at(b);

    CompanyInfo &company = s.gtCompanyInfo;
    company.Names = {corp, u("山下町二丁目１５番地の３　青嶺山下町ビルディング８階")};
    company.Zip = {u("231"), u("0023")};
    company.Address = {u("神奈川県"), u("横浜市中区山下町二丁目１５番地の３"), u("青嶺山下町ビルディング８階")};
    company.RepTitle[0] = form.RepTitle;
    company.RepName[0] = u("勅使河原　健太郎");
    company.ClerkDept = u("管理本部総務部入札契約管理課");
    company.ClerkName = u("小笠原　由紀子");
    company.Phone = {u("045"), u("641"), u("2870")};
    company.Fax = {u("045"), u("641"), u("2879")};
    company.ClerkPhone = form.ClerkPhone;
    company.ClerkFax = form.HeadFax;
    company.Email = form.Email;
    company.LicenceNo = {u("14"), u("3")};
    company.LicenceKind = {0, 1};
    company.LicenceNumber = u("012345");
    company.LicenceDate = u("令和3年11月18日");
    for (const int trade : {0, 1, 2, 4, 7, 8, 10, 11, 16, 17, 18, 19, 21, 24, 25}) {
        s.gtLicensedTrades.Kinds[std::size_t(trade)] = trade < 3 ? 2 : 1;
        s.gtLicensedTrades.Dates[std::size_t(trade)] = u("令和3年11月18日");
    }

    // The offices (様式４), from the head office to the sales offices of the branches.
    const QStringList offices = {u("本社"), u("東京支店"), u("横浜支店港北ニュータウン営業所"),
                                 u("さいたま支店大宮駅西口営業所"), u("千葉支店京葉臨海営業所"),
                                 u("静岡営業所浜松出張所"), u("北関東支店宇都宮営業所"), u("湘南営業所"),
                                 u("東北支店仙台港臨海工事事務所"), u("名古屋支店常滑臨海工事事務所"),
                                 u("大阪支店"), u("九州支店福岡空港前営業所")};
    const QStringList addresses = {
        u("横浜市中区山下町二丁目１５番地の３　青嶺山下町ビルディング８階"),
        u("東京都千代田区神田須田町一丁目２番地３　神田須田町第二ビル５階"),
        u("横浜市都筑区中川中央一丁目３０番１号　センター北駅前ビル３階"),
        u("さいたま市大宮区桜木町四丁目２４２番地の１　大宮桜木町ビル７階"),
        u("千葉市美浜区中瀬二丁目６番地１　幕張ベイサイドオフィス西棟１２階"),
        u("浜松市中央区旭町１１番地の１　浜松駅前青嶺ビル１５階"),
        u("宇都宮市馬場通り四丁目１番１号　宇都宮馬場通りビル６階"),
        u("藤沢市藤沢４８７番地の１　藤沢駅北口第一ビル４階"),
        u("仙台市宮城野区港三丁目１番地の７　仙台港臨海ビル別館２階"),
        u("常滑市りんくう町二丁目２０番地の３　常滑臨海工事事務所棟３階"),
        u("大阪市北区梅田三丁目３番２０号　梅田青嶺ビルディング２１階"),
        u("福岡市博多区博多駅東二丁目１０番１号　博多駅東青嶺ビル南館１１階")};
    s.gtOffices = QList<Office>(24);
    s.gtOfficeList.Count = qint16(s.gtOffices.size());
    for (int i = 0; i < s.gtOffices.size(); ++i) {
        Office &office = s.gtOffices[i];
        office.No = QString::number(i + 1);
        office.Name = i < offices.size() ? pick(offices, i) : pick(offices, i) + u("第二工事事務所");
        office.CityCode = u("14104");
        office.Zip = {u("231"), u("0023")};
        office.Address = {pick(addresses, i), QString()};
        office.PhoneFax = {u("045-641-2870"), u("045-641-2879")};
        office.RepName = i == 0 ? u("勅使河原　健太郎") : u("長谷川　新之助");
        for (int t = 0; t < 28; t += 2 + i % 3) {
            office.Trades(t, 0) = u("○");
            office.Trades(t, 1) = QStringLiteral("%1").arg(1 + (t + i) % 7);
        }
    }

    // The staff: engineers, officers, managers and clerks of every office.
    const QStringList surnames = {u("勅使河原"), u("長谷川"), u("佐々木"), u("五十嵐"), u("小笠原"), u("宇佐美"),
                                  u("東海林"), u("大和田"), u("比嘉"), u("山之内"), u("久保田"), u("日比野")};
    const QStringList givenNames = {u("健太郎"), u("由紀子"), u("新之助"), u("美奈子"), u("龍之介"), u("翔"),
                                    u("恵理香"), u("惣一郎"), u("千尋"), u("康弘")};
    const QStringList readings = {u("テシガワラ"), u("ハセガワ"), u("ササキ"), u("イガラシ"), u("オガサワラ"),
                                  u("ウサミ"), u("ショウジ"), u("オオワダ"), u("ヒガ"), u("ヤマノウチ"), u("クボタ"),
                                  u("ヒビノ")};
    const QStringList givenReadings = {u("ケンタロウ"), u("ユキコ"), u("シンノスケ"), u("ミナコ"),
                                       u("リュウノスケ"), u("ショウ"), u("エリカ"), u("ソウイチロウ"), u("チヒロ"),
                                       u("ヤスヒロ")};
    const QStringList titles = {u("代表取締役社長執行役員"), u("取締役常務執行役員土木本部長兼安全品質管理室長"),
                                u("土木部工事課長"), u("建築部設計監理課主任技師"), u("工事部工事第二課係長"),
                                u("東京支店副支店長兼工事部長（土木・舗装担当）"), u("営業本部営業第一課長代理"),
                                u("総務部経理課"), u("技術研究所主任研究員"), u("現場代理人")};
    // What a clerk notes of a member: a certificate with its number and term, a transfer, a
    // secondment, working hours, the trades a dedicated engineer stands for.
    const QStringList notes = {u("監理技術者資格者証　第００３２５６７８号（有効期限：令和９年３月３１日）"),
                               u("令和６年４月１日付で東京支店工事部へ異動、現在は湾岸線高架橋改修工事に従事"),
                               u("育児短時間勤務（令和７年３月まで）、現場への配置は日勤の工事に限る"),
                               u("専任技術者（土木一式・とび・土工・舗装・しゅんせつ・水道施設）"), QString(),
                               u("関連会社（青嶺メンテナンス株式会社）へ出向中、令和８年３月末帰任予定"),
                               u("一級土木施工管理技士補、監理技術者補佐として湾岸線高架橋改修工事（第３工区）に従事"),
                               u("登録基幹技能者（橋梁）講習修了証　第Ｋ－２０２４－０１２３号")};
    s.gtStaff = QList<StaffMember>(staff);
    for (int i = 0; i < staff; ++i) {
        StaffMember &m = s.gtStaff[i];
        m.No = QString::number(1001 + i);
        m.Names = {pick(surnames, i), pick(givenNames, i / 3), pick(readings, i), pick(givenReadings, i / 3)};
        m.BirthDate = QStringLiteral("S%1/%2/%3")
                          .arg(40 + i % 23)
                          .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                          .arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        m.HireDate = QStringLiteral("H%1/04/01").arg(2 + i % 29, 2, 10, QLatin1Char('0'));
        m.Sex = i % 4 == 1 ? u("女") : u("男");
        m.Title = pick(titles, i);
        // Each member's office; some work for the head office's works department too ("兼務").
        m.Office = i % 3 == 0 ? pick(offices, i / 3 + 2) + u("（兼務：本社工事部）") : pick(offices, i / 2);
        m.Employment = i % 11 == 10 ? 2 : 1;
        m.CertNo = i % 3 == 0 ? QStringLiteral("%1").arg(100000000 + 7919 * i) : QString();
        m.QualCodes = {};
        for (int q = 0; q < 1 + i % 4; ++q)
            m.QualCodes[std::size_t(q)] = 111 + (i + 13 * q) % 60;
        m.TradeCodes = {1 + i % 9, i % 2 ? 13 : 0};
        m.Note = pick(notes, i);
        m.Marks = {};
        m.Marks[0] = i % 5 != 4 ? u("○") : QString();   // engineers
        m.Marks[1] = i % 6 == 0 ? u("○") : QString();   // dedicated
        m.Marks[2] = i < 8 ? u("○") : QString();        // officers
        m.Marks[3] = i % 17 == 0 ? u("○") : QString();  // managers
        m.Marks[7] = i % 5 == 4 ? u("○") : QString();   // clerks
        m.Marks[4] = i % 9 == 0 ? u("○") : QString();   // the company's own classes
        m.Marks[5] = i % 4 == 1 ? u("○") : QString();
        m.Marks[6] = i % 5 == 2 ? u("○") : QString();
    }
    ResetStaffOrder(s);

    const QStringList receivers = {u("国土交通省関東地方整備局"), u("神奈川県県土整備局"), u("横浜市財政局契約部"),
                                   u("東京都財務局経理部契約第一課"), u("独立行政法人都市再生機構東日本賃貸住宅本部"),
                                   u("川崎市財政局資産管理部契約課")};
    s.gtSubmissionTargets.resize(receivers.size() + 1);
    for (int i = 0; i < receivers.size(); ++i)
        s.gtSubmissionTargets[i] = {true, receivers.at(i), receivers.at(i) + u("長")};

    // 様式３-１: the subsidiaries and the officers who serve one of them too.
    ParentSubsidiaryReport &group = s.gtParentSubsidiary;
    const QStringList subsidiaries = {u("青嶺メンテナンス株式会社"), u("株式会社青嶺ロード・アスファルト工業"),
                                      u("青嶺プレストレスト・コンクリート株式会社"),
                                      u("有限会社湘南グリーンテック造園土木"), u("株式会社青嶺環境エンジニアリング")};
    for (int i = 0; i < subsidiaries.size(); ++i) {
        group.SubNames[std::size_t(i)] = u("14");
        group.SubCol2[std::size_t(i)] = QStringLiteral("%1").arg(23456 + 1111 * i, 6, 10, QLatin1Char('0'));
        group.SubCol3[std::size_t(i)] = subsidiaries.at(i);
        group.Officers1[std::size_t(i)] = pick(titles, i + 1);
        group.Officers2[std::size_t(i)] = pick(surnames, i) + u("　") + pick(givenNames, i);
        group.Officers3[std::size_t(i)] = u("14");
        group.Officers4[std::size_t(i)] = group.SubCol2[std::size_t(i)];
        group.Officers5[std::size_t(i)] = subsidiaries.at(i);
        group.Officers6[std::size_t(i)] = i % 2 ? u("取締役（非常勤）") : u("代表取締役社長");
    }
    s.glngSurveyApplicable[0] = 1;

    ChangeNotice &notice = s.gtChangeNotice;
    notice.Addressee = form.Office;
    notice.CorpName = corp;
    notice.RepTitle = form.RepTitle;
    notice.RepName = company.RepName[0];
    notice.Address = {u("横浜市中区山下町二丁目１５番地の３"), u("青嶺山下町ビルディング８階")};
    notice.Rows[1] = {u("本社所在地"), u("横浜市中区日本大通１４番地　横浜日本大通ビルディング３階"), head,
                      u("R6/04/01"), {}};
    notice.Rows[2] = {u("代表者の役職及び氏名"), u("代表取締役　勅使河原　惣一郎"),
                      u("代表取締役社長執行役員　勅使河原　健太郎"), u("R6/06/27"), {}};
    s.gtAttachedTable.Applicant = corp;
    return s;
}

// The realistic company's application (realisticApplication) over every sheet of the shipped
// style, once without and once with the check: the check lists several hundred boxes.
void BM_RealisticCompanyFitCheck(benchmark::State &state)
{
    const QStringList names = shippedSheets(state);
    if (names.isEmpty())
        return;
    appState() = realisticApplication(int(state.range(0)));
    shippedvalues::SpreadCellsScope cells;
    printWithAndWithoutCheck(state, names, QStringLiteral("BM_RealisticCompanyFitCheck/staff:%1").arg(state.range(0)));
    // The sheets of paper the run printed, counted as the run counts them.
    int pages = 0;
    for (const QString &name : std::as_const(names)) {
        gstrCurrentSheet() = name;
        const design::CDesignSheet &sheet = *design::gobjDesignSheets().Item(name);
        pages += print::printedPageCount(print::GetSheetPageCount(sheet), sheet.PrtMode);
    }
    state.counters["pages"] = pages;
}

} // namespace

int main(int argc, char **argv)
{
    // Whatever the print path keeps for the user goes to a home of the run's own.
    const benchsupport::IsolatedHome home;
    QApplication app(argc, argv);
    InstallDataBinding();
    gtOptions.PrtType = 0;
    const int repetitions = benchsupport::readFlag(argc, argv, "--benchmark_repetitions").toInt();
    const int rosterStaff = benchsupport::takeFlag(argc, argv, "--roster_staff").toInt();
    const int companyStaff = benchsupport::takeFlag(argc, argv, "--company_staff").toInt();
    g_fitListFile = benchsupport::takeFlag(argc, argv, "--fit_list");
    if (!g_fitListFile.isEmpty())
        QFile::remove(g_fitListFile);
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
    benchmark::RegisterBenchmark("BM_RealisticCompanyFitCheck", BM_RealisticCompanyFitCheck)
        ->ArgName("staff")
        ->Arg(companyStaff > 0 ? companyStaff : 150)
        ->Iterations(1)
        ->Repetitions(repetitions > 0 ? repetitions : 9)
        ->ReportAggregatesOnly(true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return g_failed ? 1 : 0;
}

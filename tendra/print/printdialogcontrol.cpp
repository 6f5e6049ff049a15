/*
 * Keeps the print settings and carries them from the sheet design through the dialog to the
 * output. SetPrinterPaper writes the sheet's paper into the dialog's device mode,
 * SyncPrinterWithDialog copies that mode to the printer object, and ShowPrintDialog lets the user
 * choose printer, range and copies without changing the paper. PrintOutput then opens the printer
 * or a temporary PDF on its first page and must be closed with finish(); otherwise its destructor
 * aborts the job. Paper lengths in the device mode are tenths of a millimetre in portrait order,
 * with the orientation held apart as 1 or 2.
 */
#include "printdialogcontrol.h"

#include "pagecount.h"
#include "papersize.h"
#include "printsheet.h"

#include <geometry.h>
#include <msgbox.h>
#include <sheets.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace print {

// Follows the dialog's collate setting each time SyncPrinterWithDialog runs.
bool pbCollateFlg = false;

namespace {

std::function<qint32(PrintDialogControl &, qint32)> &dialogRunner()
{
    static std::function<qint32(PrintDialogControl &, qint32)> runner;
    return runner;
}

// An inch is 1440 twips and 254 tenths of a millimetre, which gives about 5.67.
constexpr double kTwipsPerTenthMillimetre = 5.67;

// The table's papers that have a size.
QList<qint16> tablePapers()
{
    QList<qint16> numbers;
    // Number 42 is the custom paper and has no size of its own, so the search ends at 41; listed
    // papers without a size drop out below.
    for (qint16 n = 1; n <= 41; ++n) {
        design::CSize size;
        GetPaperSize(size, n, 0);
        if (size.cx > 0)
            numbers.append(n);
    }
    return numbers;
}

// The table's number of a paper size, 0 when the table has none that close (1 mm).
qint16 paperNumberOf(const QPageSize &size)
{
    const QSizeF mm = size.size(QPageSize::Millimeter);
    for (const qint16 n : tablePapers()) {
        design::CSize twips;
        GetPaperSize(twips, n, 0);
        // 11907 / 56.7 is 210.0 and 16840 / 56.7 is 297.0, so A4 matches. Papers 9 and 10 share
        // that size and the lower number wins. The table's shorter side is compared with the
        // width, so a size given wider than high finds no match.
        if (std::abs(twips.cx / 56.7 - mm.width()) < 1.0 && std::abs(twips.cy / 56.7 - mm.height()) < 1.0)
            return n;
    }
    return 0;
}

struct SourceName
{
    QPrinter::PaperSource source;
    qint16 bin;
    const char *name;
};
// Windows bin numbers and the names the page set-up shows for the sources Qt knows.
const SourceName kSources[] = {
    {QPrinter::Auto, 7, "自動選択"},        {QPrinter::Upper, 1, "上段トレイ"},
    {QPrinter::Lower, 2, "下段トレイ"},     {QPrinter::Middle, 3, "中段トレイ"},
    {QPrinter::Manual, 4, "手差し"},        {QPrinter::Envelope, 5, "封筒"},
    {QPrinter::EnvelopeManual, 6, "封筒手差し"}, {QPrinter::Tractor, 8, "トラクタ"},
    {QPrinter::SmallFormat, 9, "小型用紙"}, {QPrinter::LargeFormat, 10, "大型用紙"},
    {QPrinter::LargeCapacity, 11, "大容量トレイ"}, {QPrinter::Cassette, 14, "カセット"},
    {QPrinter::FormSource, 15, "フォーム"},
};

bool isPdf(const QString &deviceName)
{
    return deviceName == pdfPrinterName();
}

} // namespace

QString pdfPrinterName()
{
    return QStringLiteral("PDF ファイル");
}

QString defaultPrinterName()
{
    const QString name = QPrinterInfo::defaultPrinterName();
    // With no default printer in the system the PDF printer takes its place, so the name is not
    // empty.
    return name.isEmpty() ? pdfPrinterName() : name;
}

QStringList PrintDialogControl::printers() const
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    // Added after the installed printers, so the list has an entry even when none is installed.
    names.append(pdfPrinterName());
    return names;
}

QList<PaperEntry> PrintDialogControl::paperSizes() const
{
    QList<PaperEntry> entries;
    if (isPdf(m_mode.deviceName)) {
        for (const qint16 n : tablePapers())
            entries.append({paperName(n), n});
        // The custom paper is entry 42 in the name table but 256 in the device mode, and the rest
        // of the code here tests for 256.
        entries.append({paperName(42), 256});
        return entries;
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(m_mode.deviceName);
    for (const QPageSize &size : info.supportedPageSizes()) {
        const qint16 n = paperNumberOf(size);
        // Page sizes without a table number are left out, and sizes that map to the same number
        // appear once.
        if (n != 0 && !std::any_of(entries.begin(), entries.end(), [n](const PaperEntry &e) { return e.number == n; }))
            entries.append({paperName(n), n});
    }
    if (info.supportsCustomPageSizes())
        entries.append({paperName(42), 256});
    return entries;
}

QList<PaperEntry> PrintDialogControl::paperSources() const
{
    // Qt does not list a printer's trays on this platform; the print system picks the tray
    // by the paper unless told otherwise, so automatic is the one source offered.
    return {{QString::fromUtf8(kSources[0].name), kSources[0].bin}};
}

// Takes only a paper the current device offers; a refusal returns false and leaves the mode as it
// was. The device name must therefore be set first.
bool PrintDialogControl::setPaperSize(qint16 number)
{
    const QList<PaperEntry> offered = paperSizes();
    if (!std::any_of(offered.begin(), offered.end(), [number](const PaperEntry &e) { return e.number == number; }))
        return false;
    m_mode.paperSize = number;
    // Listed papers bring their size along: A4 becomes 2100 x 2970 tenths of a millimetre. For 256
    // the old lengths stay, and the caller has to write the custom ones afterwards.
    if (number != 256) {
        design::CSize size;
        GetPaperSize(size, number, 0);
        m_mode.paperWidth = qint16(std::lround(size.cx / kTwipsPerTenthMillimetre));
        m_mode.paperLength = qint16(std::lround(size.cy / kTwipsPerTenthMillimetre));
    }
    return true;
}

PrintDialogControl &pdlg()
{
    static PrintDialogControl control;
    return control;
}

DeviceMode &printerObject()
{
    // Starts on the default printer as it is at the first call; later changes of the system
    // default are not picked up.
    static DeviceMode mode{defaultPrinterName()};
    return mode;
}

QPageSize pageSizeFor(qint16 paperSize, qint16 paperWidth, qint16 paperLength)
{
    design::CSize size;
    GetPaperSize(size, paperSize, 0);
    if (paperSize != 256 && size.cx > 0) {
        // A standard size by its id: the system print dialog looks a page size up by id in its
        // list, and one it does not find there becomes the first entry of that list (Letter).
        const QSizeF millimetres(size.cx / 56.7, size.cy / 56.7);
        // Fuzzy matching allows for the rounding of twips to millimetres.
        const QPageSize::PageSizeId id = QPageSize::id(millimetres, QPageSize::Millimeter, QPageSize::FuzzyMatch);
        if (id != QPageSize::Custom)
            return QPageSize(id);
        // A table paper that Qt has no id for keeps its exact size and carries the table's name.
        return QPageSize(millimetres, QPageSize::Millimeter, paperName(paperSize), QPageSize::ExactMatch);
    }
    // Tenths to millimetres, so 2100 becomes 210.0. The lower limit of 1 keeps a missing length
    // from making a page size without extent.
    return QPageSize(QSizeF(std::max<qint16>(paperWidth, 1) / 10.0, std::max<qint16>(paperLength, 1) / 10.0),
                     QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

PrintTarget printerTarget(const DeviceMode &mode)
{
    PrintTarget target;
    target.isPrinter = true;
    target.orientation = mode.orientation;
    target.paperWidth = mode.paperWidth;
    target.paperLength = mode.paperLength;
    return target;
}

// Works on the dialog's device mode; the printer object follows with SyncPrinterWithDialog. The
// sheet counts its orientation from 0 and the mode from 1, hence the + 1. When a paper is refused
// the user is told and the earlier paper stays, but the orientation is still set. A size number
// outside 1 to 42 changes nothing.
void SetPrinterPaper()
{
    const design::CDesignSheet *sheet = design::gobjDesignSheets().Item(gstrCurrentSheet());
    if (!sheet)
        return;
    PrintDialogControl &control = pdlg();
    DeviceMode &mode = control.deviceMode();
    const qint32 number = sheet->SizeNo;
    const auto refused = [](const char *text) {
        msgbox::MsgBox(QString::fromUtf8(text), msgbox::vbExclamation);
    };
    if (number == 9 || number == 10 || number == 13) {
        if (sheet->PrtMode == 1) {
            // Two pages side by side on the paper of twice the size, turned.
            if (!control.setPaperSize(number == 13 ? 12 : 8))
                refused("用紙を設定できませんでした");
            // The larger paper lies across the pages: two upright A4 pages (orientation 0) fill a
            // landscape A3 (2), and two landscape pages a portrait one (1).
            mode.orientation = sheet->Orientation == 0 ? 2 : 1;
        } else {
            if (!control.setPaperSize(qint16(number)))
                refused("用紙を設定できませんでした");
            mode.orientation = qint16(sheet->Orientation + 1);
        }
    } else if (number >= 1 && number <= 41) {
        if (!control.setPaperSize(qint16(number)))
            refused("用紙を設定できませんでした");
        mode.orientation = qint16(sheet->Orientation + 1);
    } else if (number == 42) {
        // Must come before the lengths are written, as it switches the mode to the custom paper
        // without touching them. A width of 11907 twips is then stored as 2100. The clamp keeps
        // both within qint16 and above zero.
        if (!control.setPaperSize(256))
            refused("ユーザー設定にすることができませんでした");
        // The sheet holds twips; the device mode tenths of a millimetre, as the renderer reads it.
        mode.paperLength = qint16(std::clamp<long>(std::lround(sheet->SIZE.cy / kTwipsPerTenthMillimetre), 1, 32767));
        mode.paperWidth = qint16(std::clamp<long>(std::lround(sheet->SIZE.cx / kTwipsPerTenthMillimetre), 1, 32767));
        mode.orientation = qint16(sheet->Orientation + 1);
    }
}

// Copies the dialog's choices to the printer object that runs print with. Call it after
// SetPrinterPaper, or the paper of the sheet before goes along.
void SyncPrinterWithDialog()
{
    const DeviceMode &control = pdlg().deviceMode();
    DeviceMode &printer = printerObject();
    // A name that is no longer among the printers is not taken over, and the printer object keeps
    // the one it has.
    if (printer.deviceName != control.deviceName && pdlg().printers().contains(control.deviceName))
        printer.deviceName = control.deviceName;
    printer.orientation = control.orientation;
    printer.paperSize = control.paperSize;
    printer.paperWidth = control.paperWidth;
    printer.paperLength = control.paperLength;
    printer.copies = 1;  // the print-status loop makes the copies
    // Zero means the dialog holds no choice, so the printer's own setting stays; the colour below
    // works the same way.
    if (control.duplex > 0)
        printer.duplex = control.duplex;
    printer.printQuality = control.printQuality;
    if (control.color > 0)
        printer.color = control.color;
    if (printer.defaultSource > 0)
        printer.defaultSource = control.defaultSource;
    pbCollateFlg = control.collate != 0;
}

void setPrintDialogRunner(std::function<qint32(PrintDialogControl &, qint32)> runner)
{
    // An empty function brings the Qt dialog back.
    dialogRunner() = std::move(runner);
}

namespace {

// Loads a temporary QPrinter from the control, shows the dialog on it and copies the result back.
// Returns 1 when accepted and 0 when cancelled.
qint32 runQtPrintDialog(PrintDialogControl &control, qint32 flags, QWidget *owner)
{
    DeviceMode &mode = control.deviceMode();
    QPrinter printer(QPrinter::HighResolution);
    if (isPdf(mode.deviceName)) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // Without a file chosen earlier the dialog proposes one in the home directory.
        printer.setOutputFileName(control.outputFileName.isEmpty()
                                      ? QDir::home().filePath(QStringLiteral("印刷.pdf"))
                                      : control.outputFileName);
    } else {
        printer.setPrinterName(mode.deviceName);
    }
    printer.setPageSize(pageSizeFor(mode.paperSize, mode.paperWidth, mode.paperLength));
    printer.setPageOrientation(mode.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setFromTo(control.fromPage, control.toPage);
    printer.setCopyCount(std::max<qint16>(mode.copies, 1));
    printer.setCollateCopies(mode.collate != 0);
    msgbox::installJapaneseTranslations();
    QPrintDialog dialog(&printer, owner);
    dialog.setMinMax(control.minPage, control.maxPage);
    // Printing into a file stays offered: it is the PDF printer, there whether or not any
    // printer is installed.
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile
                                                      | QAbstractPrintDialog::PrintPageRange
                                                      | QAbstractPrintDialog::PrintCollateCopies
                                                      | QAbstractPrintDialog::PrintShowPageSize;
    // The flag forbids the choice, so printing a selection is offered when it is absent.
    if (!(flags & PD_NOSELECTION))
        options |= QAbstractPrintDialog::PrintSelection;
    dialog.setOptions(options);
    if (flags & PD_PAGENUMS)
        printer.setPrintRange(QPrinter::PageRange);
    // Nothing has been copied back yet, so cancelling leaves the device, the range and the copies
    // alone.
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    // The output format decides, not the device name the dialog opened with, because the user may
    // have switched to printing into a file or back.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        mode.deviceName = pdfPrinterName();
        control.outputFileName = printer.outputFileName();
    } else {
        mode.deviceName = printer.printerName();
    }
    // Unless a page range was picked, the run covers everything from the lowest to the highest
    // page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        control.fromPage = printer.fromPage();
        control.toPage = printer.toPage();
    } else {
        control.fromPage = control.minPage;
        control.toPage = control.maxPage;
    }
    mode.copies = qint16(printer.copyCount());
    mode.collate = printer.collateCopies() ? 1 : 0;
    // 2 is the long edge, 3 the short edge and 1 single-sided, the same numbers PrintOutput reads
    // back; a printer's automatic choice ends up as 1.
    mode.duplex = printer.duplex() == QPrinter::DuplexLongSide ? 2 : printer.duplex() == QPrinter::DuplexShortSide ? 3 : 1;
    mode.color = printer.colorMode() == QPrinter::GrayScale ? 1 : 2;
    return 1;
}

} // namespace

qint32 ShowPrintDialog(QWidget *owner, qint32 &flags, qint32 fromPage, qint32 toPage, qint32 maximumPage)
{
    PrintDialogControl &control = pdlg();
    control.fromPage = fromPage;
    control.toPage = toPage;
    control.minPage = 1;
    control.maxPage = maximumPage;
    // Each dialog opens with one copy, whatever the last one left.
    control.deviceMode().copies = 1;
    // The paper and its orientation are the sheet's (SetPrinterPaper, the page set-up): what the
    // dialog hands back for them, the printer's default paper as often as not, is not taken.
    const DeviceMode paper = control.deviceMode();
    qint32 result = 0;
    try {
        // A runner that has been set replaces the Qt dialog and works on the same control.
        result = dialogRunner() ? dialogRunner()(control, flags) : runQtPrintDialog(control, flags, owner);
    } catch (const std::exception &) {
        // A standard exception thrown by the dialog counts as a cancel.
        result = 0;
    }
    DeviceMode &mode = control.deviceMode();
    // Put back after a cancel or an exception as well, so the paper does not depend on how the
    // dialog ended.
    mode.paperSize = paper.paperSize;
    mode.paperWidth = paper.paperWidth;
    mode.paperLength = paper.paperLength;
    mode.orientation = paper.orientation;
    if (result != 0) {
        const qint16 copies = control.deviceMode().copies;
        // The number of copies moves to gtPrintRange and the mode goes back to 1, so that the
        // printer does not multiply them again: three copies chosen leave Copies at 3 and the mode
        // at 1.
        control.deviceMode().copies = 1;
        gtPrintRange.FromPage = qint16(control.fromPage);
        gtPrintRange.ToPage = qint16(control.toPage);
        gtPrintRange.Copies = std::max<qint16>(copies, 1);
    }
    return result;
}

namespace {

// The printer of a run before its output is chosen: a PDF writer or the named printer.
std::unique_ptr<QPrinter> outputPrinter(const QString &deviceName)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (isPdf(deviceName))
        printer->setOutputFormat(QPrinter::PdfFormat);
    else
        printer->setPrinterName(deviceName);
    return printer;
}

} // namespace

int outputResolution(const QString &deviceName)
{
    // Uses a printer made for this one question, set up as a run would set it up, so a layout can
    // be measured at the resolution it prints with.
    return outputPrinter(deviceName)->resolution();
}

// Prepares the printer without opening it; the first nextPage() does that. A constructor cannot
// return a failure, so a missing PDF path is kept in m_error, and nextPage() then refuses.
PrintOutput::PrintOutput(const QString &deviceName, const QString &pdfFile, const QString &title)
    : m_printer(outputPrinter(deviceName))
{
    QPrinter &printer = *m_printer;
    if (!title.isEmpty())
        printer.setDocName(title);
    if (isPdf(deviceName)) {
        if (pdfFile.isEmpty()) {
            m_error = QStringLiteral("PDF ファイルの保存先が指定されていません。");
            return;
        }
        m_target = pdfFile;
        const QFileInfo info(pdfFile);
        // Lies beside the target, so the final rename stays within one directory: "a.pdf" is
        // written as ".a.pdf.printing".
        m_temporary = info.dir().filePath(QStringLiteral(".%1.printing").arg(info.fileName()));
        printer.setOutputFileName(m_temporary);
        printer.setCreator(QStringLiteral("Tendra"));
    }
    // The page's origin is the paper's corner, as the design measures from it.
    printer.setFullPage(true);
    printer.setCopyCount(1);
}

PrintOutput::~PrintOutput()
{
    // A run left early, by a return or an exception, thus drops its output instead of delivering
    // half of it.
    if (!m_done)
        abort();
}

// Starts the next page with its own paper and orientation. The first call also opens the job;
// later calls only break the page. False means that no page was started.
bool PrintOutput::nextPage(const DeviceMode &mode)
{
    if (m_done || !m_error.isEmpty())
        return false;
    QPrinter &printer = *m_printer;
    const QPageLayout layout(pageSizeFor(mode.paperSize, mode.paperWidth, mode.paperLength),
                             mode.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
    if (m_painter) {
        // Set before newPage(), because the layout applies from the page that follows.
        printer.setPageLayout(layout);
        if (!printer.newPage())
            return false;
        ++m_pages;
        return true;
    }
    printer.setPageLayout(layout);
    // Colour, duplex and tray are set once, before the painter begins, so the first page's mode
    // decides them for the whole run.
    printer.setColorMode(mode.color == 1 ? QPrinter::GrayScale : QPrinter::Color);
    printer.setDuplex(mode.duplex == 2 ? QPrinter::DuplexLongSide
                      : mode.duplex == 3 ? QPrinter::DuplexShortSide : QPrinter::DuplexNone);
    // Applies to real printers only, as a PDF has no trays. A bin number missing from the table
    // leaves the printer's own source.
    if (m_target.isEmpty())
        for (const SourceName &known : kSources)
            if (known.bin == mode.defaultSource)
                printer.setPaperSource(known.source);
    // Clears away what an interrupted earlier run may have left under this name.
    if (!m_temporary.isEmpty())
        QFile::remove(m_temporary);
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(&printer)) {
        m_error = m_target.isEmpty() ? QStringLiteral("プリンタを開けませんでした。")
                                     : QStringLiteral("%1 に書き込めませんでした。").arg(QDir::toNativeSeparators(m_target));
        // Without a painter finish() has nothing to close and reports the error instead, and the
        // next call for a page is refused.
        m_painter.reset();
        if (!m_temporary.isEmpty())
            QFile::remove(m_temporary);
        return false;
    }
    ++m_pages;
    return true;
}

// Ends the job and, for a PDF, puts the file in place. It works once: a second call, or one after
// abort(), returns false.
bool PrintOutput::finish()
{
    if (m_done)
        return false;
    m_done = true;
    // No page was ever opened, so no file is made and an existing target is not touched.
    if (!m_painter)
        return m_error.isEmpty();
    if (!m_painter->end()) {
        m_error = QStringLiteral("印刷を終了できませんでした。");
        if (!m_temporary.isEmpty())
            QFile::remove(m_temporary);
        return false;
    }
    if (m_target.isEmpty())
        return true;
    // The finished file takes the target's place; the target stays until then.
    const QString previous = m_target + QStringLiteral(".previous");
    // QFile::rename does not overwrite, so the backup name has to be free before the old file
    // moves there.
    QFile::remove(previous);
    const bool hadTarget = QFile::exists(m_target);
    if (hadTarget && !QFile::rename(m_target, previous)) {
        m_error = QStringLiteral("%1 を置き換えられませんでした。").arg(QDir::toNativeSeparators(m_target));
        QFile::remove(m_temporary);
        return false;
    }
    if (!QFile::rename(m_temporary, m_target)) {
        // The new file could not take its place, so the old one goes back under its own name.
        if (hadTarget)
            QFile::rename(previous, m_target);
        m_error = QStringLiteral("%1 に書き込めませんでした。").arg(QDir::toNativeSeparators(m_target));
        QFile::remove(m_temporary);
        return false;
    }
    // The backup goes last, once the new file stands under the target's name.
    QFile::remove(previous);
    return true;
}

// Ends the job without delivering it. Marking it done first makes later calls to nextPage() and
// finish() fail. A PDF target keeps its old contents, as only the temporary file was written.
void PrintOutput::abort()
{
    m_done = true;
    if (m_painter && m_painter->isActive()) {
        // The printer must be told before the painter ends, since ending it normally would send
        // the job off.
        if (m_target.isEmpty())
            m_printer->abort();
        m_painter->end();
    }
    if (!m_temporary.isEmpty())
        QFile::remove(m_temporary);
}

} // namespace print

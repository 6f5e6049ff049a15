#pragma once

// The program's printer choice: the print-dialog control of the main window (pdlg) with its
// device mode, and the printer object the pages are drawn on. Printing to a PDF file is
// always one of the printers, also when the system has none installed.

#include "printermargins.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPageSize;
class QPainter;
class QPrinter;
class QWidget;

namespace design {
class CDesignSheet;
}

namespace print {

struct PrintTarget;

// The device name that stands for printing into a PDF file.
QString pdfPrinterName();
// The system's default printer, or the PDF file when there is none.
QString defaultPrinterName();

// The printer settings of the Windows device mode the program uses.
struct DeviceMode final
{
    QString deviceName;
    qint16 orientation = 1;    // 1 portrait, 2 landscape
    qint16 paperSize = 9;      // Windows paper number; 256 user size
    qint16 paperLength = 2970; // tenths of a millimetre, portrait
    qint16 paperWidth = 2100;
    qint16 copies = 1;
    qint16 defaultSource = 7;  // paper bin; 7 automatic
    qint16 printQuality = 0;
    qint16 color = 2;          // 1 monochrome, 2 colour
    qint16 duplex = 1;         // 1 simplex, 2 long edge, 3 short edge
    qint16 collate = 0;
    bool operator==(const DeviceMode &) const = default;
};

// A paper size or a paper source as the page set-up lists them.
struct PaperEntry final
{
    QString name;
    qint16 number = 0;
    bool operator==(const PaperEntry &) const = default;
};

class PrintDialogControl final
{
public:
    // The installed printers and, always last, the PDF file.
    QStringList printers() const;
    qint32 printerCount() const { return qint32(printers().size()); }

    DeviceMode &deviceMode() { return m_mode; }
    const DeviceMode &deviceMode() const { return m_mode; }
    // The PDF file the next run writes when the device is the PDF printer.
    QString outputFileName;
    // The margins the page set-up shows and keeps, 12.7 mm each until the clerk sets others.
    // The pages are drawn from the paper's edge without them.
    PrinterMargins margins{1270, 1270, 1270, 1270};

    qint32 fromPage = 1;
    qint32 toPage = 1;
    qint32 minPage = 1;
    qint32 maxPage = 1;

    // The sizes and sources the current printer offers.
    QList<PaperEntry> paperSizes() const;
    QList<PaperEntry> paperSources() const;
    // Takes a paper the current printer offers and sets the paper's width and length with it;
    // false (and nothing changed) for one it does not.
    bool setPaperSize(qint16 number);

private:
    DeviceMode m_mode{defaultPrinterName()};
};

PrintDialogControl &pdlg();
// The printer object: the settings the next page run draws with.
DeviceMode &printerObject();

// Qt's page size for a Windows paper number (portrait); the user size takes the width and
// length in tenths of a millimetre.
QPageSize pageSizeFor(qint16 paperSize, qint16 paperWidth, qint16 paperLength);
// What the renderer needs of the printer object.
PrintTarget printerTarget(const DeviceMode &mode);

// Set by SyncPrinterWithDialog: each copy is printed whole before the next.
extern bool pbCollateFlg;

// The current sheet's paper and orientation into the control; two-up A4 and B5 sheets print
// on A3 and B4 turned. A paper the printer refuses is reported.
void SetPrinterPaper();
// The control's printer, paper, orientation and other settings into the printer object.
void SyncPrinterWithDialog();

// Windows print-dialog flags the print commands pass.
inline constexpr qint32 PD_PAGENUMS = 0x2;
inline constexpr qint32 PD_NOSELECTION = 0x4;
inline constexpr qint32 PD_USEDEVMODECOPIESANDCOLLATE = 0x40000;
inline constexpr qint32 PD_HIDEPRINTTOFILE = 0x100000;

// Shows the print dialog for pages from-to of maximum; a non-zero result when confirmed
// (1: print), with the range and copies kept in gtPrintRange.
qint32 ShowPrintDialog(QWidget *owner, qint32 &flags, qint32 fromPage, qint32 toPage, qint32 maximumPage);

// Test hook: stands in for the modal print dialog; it reads and changes the control and gives
// the dialog's result. An empty function brings the real dialog back.
void setPrintDialogRunner(std::function<qint32(PrintDialogControl &control, qint32 flags)> runner);

// The resolution (dots per inch) the run's output on the device lays its pages out at.
int outputResolution(const QString &deviceName);

// The printer object opened for a run: a PDF file is written beside its target and takes the
// target's place only when the run finishes; a cancelled or failed run leaves the target as
// it was. Several sheets may share one run, each page with its own paper.
class PrintOutput final
{
public:
    // `title` names the document: the PDF's title, the printer's job name.
    PrintOutput(const QString &deviceName, const QString &pdfFile, const QString &title = QString());
    ~PrintOutput();  // aborts an unfinished run
    PrintOutput(const PrintOutput &) = delete;
    PrintOutput &operator=(const PrintOutput &) = delete;

    QString errorString() const { return m_error; }
    // Starts the next sheet of paper with the mode's paper and orientation; the first call
    // opens the device. False when it cannot be opened.
    bool nextPage(const DeviceMode &mode);
    QPainter &painter() { return *m_painter; }
    qint32 pagesStarted() const { return m_pages; }
    // Ends the document: the PDF takes its target's place. A run without a page writes nothing.
    bool finish();
    // Drops the run: a printer job is aborted, a partial PDF removed.
    void abort();

private:
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    QString m_target;
    QString m_temporary;
    QString m_error;
    qint32 m_pages = 0;
    bool m_done = false;
};

} // namespace print

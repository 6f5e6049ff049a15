/*
 * Prepares a print run that needs no user and offers helpers to inspect its result. The
 * constructor sets fixed options, the PDF printer and a confirming dialog answer; a test may call
 * answerPrintDialog again to replace that answer before it prints. The path m_pdf links the two
 * halves: the dialog answer hands it to the run, and the pdf helpers read the file there
 * afterwards. The destructor resets the print state, and the base class then restores gtOptions.
 */
#pragma once

// Print runs into a PDF in a temporary folder: the print dialog is answered by the test, and
// the PDF is read back with the poppler tools.

#include "bindingfixture.h"

#include <msgbox.h>
#include <printdialogcontrol.h>
#include <printjobs.h>
#include <printsheet.h>

#include <QProcess>
#include <QTemporaryDir>

class PrintRunTest : public BindingTest
{
protected:
    PrintRunTest()
    {
        InstallDataBinding();
        gtOptions.PrtType = 0;
        gtOptions.PrtAutoZoom = false;
        gtOptions.PrtBack = false;
        m_pdf = m_dir.filePath(QStringLiteral("out.pdf"));
        print::pdlg().deviceMode().deviceName = print::pdfPrinterName();
        print::printerObject().deviceName = print::pdfPrinterName();
        answerPrintDialog(1);
        msgbox::scriptAnswers({});
    }
    ~PrintRunTest() override
    {
        // The runner captures this, so it must be gone before the fixture is.
        print::setPrintDialogRunner({});
        print::printHooks() = print::PrintHooks{};
        print::pdlg() = print::PrintDialogControl{};
        print::printerObject() = print::DeviceMode{print::pdfPrinterName()};
        print::pbCollateFlg = false;
        msgbox::resetScript();
    }

    // The print dialog confirms into the PDF with the given result, copies and collation;
    // from-to 0 keeps the range the run offered.
    void answerPrintDialog(qint32 result, qint16 copies = 1, bool collate = false, qint32 from = 0, qint32 to = 0)
    {
        print::setPrintDialogRunner([=, this](print::PrintDialogControl &control, qint32) {
            ++m_dialogs;
            control.deviceMode().deviceName = print::pdfPrinterName();
            control.outputFileName = m_pdf;
            control.deviceMode().copies = copies;
            control.deviceMode().collate = collate ? 1 : 0;
            // Both ends are replaced together, so a caller that gives from must give to as well.
            if (from > 0) {
                control.fromPage = from;
                control.toPage = to;
            }
            return result;
        });
    }

    static QString run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        // A tool that can't start or overruns 30 seconds raises no error here; the output is then
        // empty or partial, and pdfPages() gives 0 if no page count arrived.
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    int pdfPages() const
    {
        const QString info = run(QStringLiteral("pdfinfo"), {m_pdf});
        for (const QString &line : info.split(u'\n'))
            if (line.startsWith(QStringLiteral("Pages:")))
                return line.mid(6).trimmed().toInt();
        return 0;
    }
    QString pdfPageSize() const
    {
        const QString info = run(QStringLiteral("pdfinfo"), {m_pdf});
        for (const QString &line : info.split(u'\n'))
            if (line.startsWith(QStringLiteral("Page size:")))
                return line.mid(10).trimmed();
        return QString();
    }
    QString pdfText(int page) const
    {
        // The final dash sends the text to standard output, where run() collects it.
        return run(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                    QStringLiteral("-layout"), m_pdf, QStringLiteral("-")});
    }

    QTemporaryDir m_dir;
    QString m_pdf;
    int m_dialogs = 0;
};

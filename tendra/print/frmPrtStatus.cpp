/*
 * Prints the requested page range onto an output while a modal window shows the progress. The
 * first show event queues the run, which works out the page order, opens and draws one page after
 * another, and lets the window handle its events in between. The cancel button, closing the window
 * and reject all just set a flag during the run, and the loop tests it before each page. The
 * window is accepted however the run ended, so the outcome has to be read from cancelled() and
 * failed().
 */
#include "frmPrtStatus.h"

#include "pagecount.h"
#include "printdialogcontrol.h"
#include "printsheet.h"

#include <sheets.h>

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace print {

// The output is held by reference and must outlive the window.
frmPrtStatus::frmPrtStatus(PrintOutput &output, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_output(output)
{
    setWindowTitle(QStringLiteral("印刷しています..."));
    setModal(true);
    lblSheetName = new QLabel(this);
    lblMsg = new QLabel(this);
    cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cmdCancel->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblSheetName);
    layout->addWidget(lblMsg);
    layout->addWidget(cmdCancel, 0, Qt::AlignHCenter);
    setFixedSize(340, 130);
    if (const design::CDesignSheet *sheet = design::gobjDesignSheets().Item(gstrCurrentSheet()))
        lblSheetName->setText(sheet->Name);
    // Only leaves a request; the click itself is handled when run() processes events between
    // pages.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { m_cancel = true; });
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 3);
    }
}

// One hook shared by all windows, returned by reference so that it can be assigned. It is empty
// until then.
std::function<void(frmPrtStatus &, qint32)> &frmPrtStatus::afterPageHook()
{
    static std::function<void(frmPrtStatus &, qint32)> hook;
    return hook;
}

void frmPrtStatus::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window can get further show events, for example after being minimised; the flag keeps the
    // pages from printing twice.
    if (!m_started) {
        m_started = true;
        // The zero timer lets this show event return before the printing occupies the thread.
        QTimer::singleShot(0, this, [this] {
            run();
            accept();
        });
    }
}

void frmPrtStatus::closeEvent(QCloseEvent *event)
{
    // The window goes when its run ends; closing it asks for a cancel instead.
    if (m_running) {
        m_cancel = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape arrives here without a close event, so the same guard is needed: the window must stay
// until the run has ended.
void frmPrtStatus::reject()
{
    if (m_running) {
        m_cancel = true;
        return;
    }
    QDialog::reject();
}

// Without a current sheet it returns before touching the flags or the cursor, and failed() stays
// false.
void frmPrtStatus::run()
{
    const design::CDesignSheet *sheet = design::gobjDesignSheets().Item(gstrCurrentSheet());
    if (!sheet)
        return;
    m_running = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool twoUp = sheet->PrtMode == 1;
    const QString sheetName = sheet->Name;
    const QList<qint32> order =
        printPageOrder(gtPrintRange.FromPage, gtPrintRange.ToPage, gtPrintRange.Copies, pbCollateFlg);
    // At least 1, because it is the divisor in the event check below.
    const qint32 copies = std::max<qint32>(gtPrintRange.Copies, 1);
    for (qsizetype i = 0; i < order.size() && !m_cancel; ++i) {
        const qint32 page = order[i];
        // In the two-up mode printed pages 1, 2, 3 start at design pages 1, 3, 5; otherwise the
        // numbers are equal.
        const qint32 designPage = twoUp ? 2 * page - 1 : page;
        lblMsg->clear();
        lblMsg->setText(QStringLiteral("%1ページ目を印刷中...").arg(page));
        // Asked before every page, the first included. On failure nothing is drawn for that page
        // and the run stops.
        if (!m_output.nextPage(printerObject())) {
            m_failed = true;
            break;
        }
        PrintSheetPage(m_output.painter(), printerTarget(printerObject()), sheetName, designPage, 0, 1);
        if (afterPageHook())
            afterPageHook()(*this, designPage);
        // Not collated, the copies of one page go out before the window looks at its events.
        if (pbCollateFlg || (i + 1) % copies == 0)
            QCoreApplication::processEvents();
    }
    // Failure leaves the loop by break and not by return, so the cursor and the running flag are
    // reset in that case too.
    QApplication::restoreOverrideCursor();
    m_running = false;
}

} // namespace print

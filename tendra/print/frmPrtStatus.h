#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace print {

class PrintOutput;

// The print-status window: prints the pages of gtPrintRange of the current sheet, copy by copy
// or page by page, onto the output, and lets the user cancel between pages. Shown modally;
// the run starts once the window has appeared.
class frmPrtStatus final : public QDialog
{
    Q_OBJECT

public:
    frmPrtStatus(PrintOutput &output, QWidget *owner = nullptr);

    QLabel *lblSheetName;
    QLabel *lblMsg;
    QPushButton *cmdCancel;

    bool cancelled() const { return m_cancel; }
    bool failed() const { return m_failed; }

    // Tests: runs after every drawn page with the design page number.
    static std::function<void(frmPrtStatus &, qint32 page)> &afterPageHook();

    // The loop itself; the window's first showing runs it.
    void run();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    PrintOutput &m_output;
    bool m_cancel = false;
    bool m_failed = false;
    bool m_started = false;
    bool m_running = false;
};

} // namespace print

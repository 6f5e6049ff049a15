#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;

namespace print {

// "印刷する提出先の選択": one copy per receiver checked in the submission list, or the
// receiver entered in the application. キャンセル, Escape and the close box give up the print.
class frmSelectReceiver final : public QDialog
{
    Q_OBJECT

public:
    explicit frmSelectReceiver(QWidget *owner = nullptr);

    void setSheetName(const QString &name);
    bool MultiPrt() const;
    // True unless the dialog was closed with OK.
    bool Cancel() const { return m_cancel; }

    // Opens the submission list window (frmTeiList); set by the program's shell.
    static std::function<void(QWidget *owner)> &showSubmissionList();

    QLabel *lblSheetName;
    QRadioButton *optMulti;
    QRadioButton *optSingle;
    QPushButton *cmdTeiList;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QLabel *lblNotice;

    void showNotice();

    void accept() override;

private:
    void placeOnScreen();

    bool m_cancel = true;
};

} // namespace print

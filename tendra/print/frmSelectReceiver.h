#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;

namespace print {

// "印刷する提出先の選択": one copy per receiver checked in the submission list, or the
// receiver entered in the application. There is no cancel: closing the window is OK.
class frmSelectReceiver final : public QDialog
{
    Q_OBJECT

public:
    explicit frmSelectReceiver(QWidget *owner = nullptr);

    void setSheetName(const QString &name);
    bool MultiPrt() const;

    // Opens the submission list window (frmTeiList); set by the program's shell.
    static std::function<void(QWidget *owner)> &showSubmissionList();

    QLabel *lblSheetName;
    QRadioButton *optMulti;
    QRadioButton *optSingle;
    QPushButton *cmdTeiList;
    QPushButton *cmdOK;
    QLabel *lblNotice;

    void showNotice();

protected:
    void reject() override;  // the window's close box does what OK does
};

} // namespace print

#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The start-up window: title picture, version and legal notice; a click anywhere closes it.
class frmSplash final : public QDialog
{
    Q_OBJECT

public:
    explicit frmSplash(QWidget *parent = nullptr);

    // Shows the window and paints it before returning: start-up goes on without an event loop
    // for a while, and a window left to the next loop would stay a black rectangle until then.
    void showPainted();

    bool VersionInfoMode() const { return m_versionInfoMode; }
    void setVersionInfoMode(bool on);
    QString versionText() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *lblVersion;
    QLabel *lblDisclaimer;
    QPushButton *scmdOK;
    bool m_versionInfoMode = false;
};

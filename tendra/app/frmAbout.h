#pragma once

#include <QDialog>

class QLabel;

// The version window: title, version, icon and legal notice; it can start the system
// information program.
class frmAbout final : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget *parent = nullptr);

    QString versionText() const;
    void StartSysInfo();
    // Reads the text value `subKeyRef` of the key `keyName` under the root `keyRoot`; true when
    // it was there (keyValue is emptied otherwise).
    static bool GetKeyValue(qint32 keyRoot, const QString &keyName, const QString &subKeyRef, QString &keyValue);

private:
    QLabel *lblTitle;
    QLabel *lblVersion;
    QLabel *lblDisclaimer;
};

// "バージョン　" + major + "." + minor of the program's version.
QString AboutVersionText(const QString &applicationVersion);

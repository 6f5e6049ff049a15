#pragma once

// The import wizard of special-input sheet files: from a removable disk or any folder into the
// default sheet folder. A file whose name is taken there goes through the name-clash dialog
// (overwrite keeping a backup, copy under another name, or skip). Every copy that fails is
// reported when the import ends.

#include <result.h>

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace spreadimport {

// Overwrites `folder` + the source's name keeping the old file under the free backup name
// (x.bak, x.bak1 ... x.bak100); the message of the clash dialog when that cannot be done.
Result<> overwriteKeepingBackup(const QString &source, const QString &folder);
// Copies without replacing anything; the failure's message.
Result<> copyNew(const QString &source, const QString &target);

} // namespace spreadimport

class frmSpreadImport : public QDialog
{
    Q_OBJECT

public:
    explicit frmSpreadImport(QWidget *parent = nullptr);

    void setSavePath(const QString &folder);
    static QString DefaultSourceFolder();
    // The files of the source folder, by name.
    static QStringList ListSheetFiles(const QString &folder);

    // Takes a chosen source folder; refuses the destination itself.
    bool setSourceFolder(const QString &folder);
    void cmdNext_Click();
    void cmdBack_Click();
    int page() const { return m_page; }
    // Names that could not be copied in the last import.
    QStringList failedFiles() const { return m_failed; }

    QLabel *lblComment1 = nullptr;
    QLineEdit *txtFolder = nullptr;
    QPushButton *cmdSelect = nullptr;
    QListWidget *lstFile = nullptr;
    QPushButton *cmdAll = nullptr;
    QPushButton *cmdNone = nullptr;
    QPushButton *cmdBack = nullptr;
    QPushButton *cmdNext = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void showPage(int page);
    void importChecked();
    void updateNext();

    QStackedWidget *m_pages = nullptr;
    QString m_savePath;
    int m_page = 1;
    QStringList m_failed;
};

class frmSpreadImportMsg : public QDialog
{
    Q_OBJECT

public:
    frmSpreadImportMsg(const QString &source, const QString &folder, QWidget *parent = nullptr);
    // Whether the file was copied (overwritten or under another name).
    bool copied() const { return m_copied; }
    // A copy that failed after a choice; empty when none did.
    QString failure() const { return m_failure; }

    QLabel *Label1 = nullptr;
    QPushButton *cmdOverwrite = nullptr;
    QPushButton *cmdOtherName = nullptr;
    QPushButton *cmdSkip = nullptr;

private:
    QString m_source;
    QString m_folder;
    QString m_fileName;
    bool m_copied = false;
    QString m_failure;
};

class frmSpreadFileInput : public QDialog
{
    Q_OBJECT

public:
    frmSpreadFileInput(const QString &fileName, const QString &folder, QWidget *parent = nullptr);
    QString FileName() const { return m_fileName; }
    void cmdOK_Click();

    QLineEdit *txtFileName = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    QString m_proposal;
    QString m_folder;
    QString m_fileName;
};

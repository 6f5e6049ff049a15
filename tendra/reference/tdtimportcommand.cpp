#include "tdtimportcommand.h"

#include "frmTdtDtSel.h"
#include "mdlTdtFileIO.h"

#include <dialogfolders.h>
#include <msgbox.h>
#include <pathutil.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>

namespace {

// Removes the temporary review data file when the command ends, however it ends: the file
// holds the company's figures and must not pile up in the temporary folder.
class TemporaryFileGuard final
{
public:
    explicit TemporaryFileGuard(QString path)
        : m_path(std::move(path))
    {
    }
    ~TemporaryFileGuard()
    {
        if (util::IsFile(m_path))
            QFile::remove(m_path);
    }
    TemporaryFileGuard(const TemporaryFileGuard &) = delete;
    TemporaryFileGuard &operator=(const TemporaryFileGuard &) = delete;

private:
    QString m_path;
};

// The wait pointer for as long as the command reads; it comes back on every path.
class WaitCursor final
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

QString chooseReviewDataFile(QWidget *owner)
{
    // The folder a review file was last taken from, else the user's documents.
    const QString folder = DialogStartFolder(QStringLiteral("ReviewImport"));
    QFileDialog dialog(owner, QStringLiteral("Pellixデータファイルを開く"), folder,
                       QStringLiteral("Pellixデータファイル(*.tdt)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(QStringLiteral("tdt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    RememberDialogFolder(QStringLiteral("ReviewImport"), dialog.selectedFiles().constFirst());
    return dialog.selectedFiles().constFirst();
}

void mnuFileLoadTdt_Click(bool bRedraw, const TdtImportHooks &hooks, QWidget *owner)
{
    const QString source = hooks.chooseFile ? hooks.chooseFile(owner) : chooseReviewDataFile(owner);
    if (source.isEmpty() || !hooks.convert)
        return;

    const QString temporaryPath = util::MakeTempFileName(QStringLiteral(".tdt"));
    const TemporaryFileGuard temporary(temporaryPath);
    if (!hooks.convert(source, temporaryPath))
        return;

    {
        const WaitCursor wait;
        if (!ReadReviewFile(temporaryPath, 1)) {
            msgbox::MsgBox(QStringLiteral("Pellixデータの読込みに失敗しました。 "), msgbox::vbOKOnly,
                           QStringLiteral("ファイル読み込みエラー"), owner);
            return;
        }
    }

    if (bRedraw && hooks.prepareWindows)
        hooks.prepareWindows();
    if (hooks.showSelection) {
        hooks.showSelection(owner);
    } else {
        frmTdtDtSel window(owner);
        window.exec();
    }
}

#include "kyokatransfer.h"

#include "MdlErrTrap.h"
#include "frmTkdDataSel.h"
#include "licencefile.h"
#include "licencetransfer.h"
#include "mdlFileExist.h"
#include "reviewdata.h"
#include "reviewfile.h"
#include "reviewfixups.h"

#include <msgbox.h>
#include <sjis.h>

namespace fintrans {

namespace {

const QString kCaption = QStringLiteral("許可情報を転記");

// The user cancelled the transfer: the review file stays as it was.
QString cancelledText(const QString &keisinFile)
{
    return util::MessageWithFileReason(QStringLiteral("転記を取り消したため、経審データは変更していません。"), keisinFile,
                                       QString());
}

// The dialog's choice; a host that asked for quiet, or calls from a thread of its own where no
// window can be made, gets no dialog, which counts as Cancel.
bool chooseGroups(LicenceTransferOptions &options, const QString &keisinFile)
{
    // A False says why in messages(), as the member always returned: without a box.
    if (!msgbox::mayShowWindow()) {
        noteMessage(util::MessageWithFileReason(
            QStringLiteral("転記する内容を選ぶ画面を表示できないため、転記できません。"), keisinFile,
            QStringLiteral("画面を表示しない呼び出しでは、転記する内容を選べません。")));
        return false;
    }
    frmTkdDataSel dialog;
    dialog.exec();
    if (dialog.Cancel()) {
        noteMessage(cancelledText(keisinFile));
        return false;
    }
    for (int k = 0; k < 4; ++k)
        options[std::size_t(k)] = dialog.ConvertOption(k) ? -1 : 0;
    return true;
}

void completeNotes(ReviewDataSet &data)
{
    // The licence product keeps its statements without tax: the notes say so in its words.
    const QString taxExcluded = QStringLiteral("税抜方式によっている。");
    for (ZaimuNotes &notes : data.gtZaimuNotes) {
        if (notes.Notes1(0, 0).isEmpty())
            notes.Notes1(0, 0) = taxExcluded;
        if (notes.Notes4(0, 0).isEmpty())
            notes.Notes4(0, 0) = taxExcluded;
    }
    FillEmptyNoteTexts(data);
}

} // namespace

bool ConvertLicenceToReview(const QString &kyokaFile, const QString &keisinFile,
                            const std::function<bool(const QString &)> &loadReviewFile)
{
    if (kyokaFile.isEmpty() || keisinFile.isEmpty()) {
        noteMessage(kyokaFile.isEmpty() ? noFileGivenMessage(QStringLiteral("KyokaFile"), keisinFile)
                                        : noFileGivenMessage(QStringLiteral("KeisinFile"), kyokaFile));
        return false;
    }
    // Both files are read before the user is asked anything: what is wrong with either is said
    // with the file, and only a transfer that can be made comes to the choice (or, where no window
    // can be shown, to being told that none can).
    if (!loadReviewFile(keisinFile))
        return false;
    if (!ReadLicenceFile(kyokaFile))
        return false;

    LicenceTransferOptions options{};
    if (!chooseGroups(options, keisinFile))
        return false;

    const QString confirmation = QStringLiteral("許可データ：") + FileNameOf(kyokaFile) + QStringLiteral("の選択した内容を、")
                                 + QStringLiteral("\r\n") + QStringLiteral("経審データ：") + FileNameOf(keisinFile)
                                 + QStringLiteral("に転記します。宜しいですか？");
    if (libraryMessage(confirmation, msgbox::vbOKCancel + msgbox::vbQuestion, kCaption) != msgbox::vbOK) {
        noteMessage(cancelledText(keisinFile));
        return false;
    }

    TransferLicenceData(options);

    ReviewDataSet &data = reviewData();
    completeNotes(data);
    for (int i = 0; i < data.glngReviewStaffCount && i < data.gtReviewStaff.size(); ++i) {
        auto &names = data.gtReviewStaff[i].Names;
        names[2] = sjis::toWide(names[2]);
        names[3] = sjis::toWide(names[3]);
    }

    const bool written = WriteReviewFile(keisinFile, 1);
    // The write reported its own failure; success alone is announced.
    if (written)
        libraryMessage(QStringLiteral("完了しました。"), msgbox::vbOKOnly + msgbox::vbInformation, kCaption);
    return written;
}

} // namespace fintrans

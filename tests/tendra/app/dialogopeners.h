#pragma once

// How the tables over every dialog of the program open a dialog the build found
// (dialogclasses.h): as its caller makes and loads it, for a class that cannot be made without
// help. A new dialog that needs help gets its Opener here.

#include <dialogclasses.h>

#include <applicationstate.h>
#include <discardprobe.h>
#include <frmMeibomaster.h>
#include <msgbox.h>
#include <printdialogcontrol.h>
#include <sheets.h>
#include <testsupport.h>
#include <textcheck.h>

#include <QApplication>
#include <QImage>
#include <QPointer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

QString folder()
{
    static const QString made = testsupport::freshFolder(QStringLiteral("dialogopeners"));
    return made;
}

// The roster some windows need as their owner, alive while the table runs.
QPointer<frmMeibomaster> &rosterOwner()
{
    static QPointer<frmMeibomaster> owner;
    return owner;
}

QImage picture()
{
    return QImage(40, 30, QImage::Format_RGB32);
}

} // namespace

namespace discardprobe {

// Each as its caller makes it.
template<>
struct Opener<frmRotateBase>
{
    static constexpr bool kOwnWindow = false;  // the part frmRotate and frmRotate2 share
    static QDialog *open() { return nullptr; }
};

OPENED_AS(frmSpreadOption, { return new frmSpreadOption(true); })
OPENED_AS(frmSpreadImportMsg, { return new frmSpreadImportMsg(folder() + QStringLiteral("/x.spr"), folder()); })
OPENED_AS(frmSpreadFileInput, { return new frmSpreadFileInput(QStringLiteral("x.spr"), folder()); })
OPENED_AS(frmMeiboSennin, {
    return new frmMeiboSennin(1, QStringLiteral("1"), QStringLiteral("佐藤一郎"), QString(), {212}, nullptr);
})
OPENED_AS(frmMeiboMasterSingle, {
    if (!rosterOwner())
        rosterOwner() = new frmMeibomaster;
    return new frmMeiboMasterSingle(rosterOwner(), 3, 1);
})
OPENED_AS(frmNewSheet, { return new frmNewSheet(0); })
OPENED_AS(frmRotate, { return new frmRotate(picture()); })
OPENED_AS(frmRotate2, { return new frmRotate2(picture()); })
OPENED_AS(frmPictureProperty, {
    static design::CDesignPage page;
    return new frmPictureProperty(&page);
})
OPENED_AS(print::UnfitTextsDialog, {
    print::UnfitSheetReport sheet;
    sheet.sheet = QStringLiteral("様式１");
    sheet.pages = {{1, {QStringLiteral("商号又は名称")}}};
    return new print::UnfitTextsDialog({sheet});
})
OPENED_AS(print::frmPrtStatus, {
    static print::PrintOutput output(print::pdfPrinterName(), folder() + QStringLiteral("/status.pdf"));
    return new print::frmPrtStatus(output);
})
OPENED_AS(frmCustomerRegisteredAddress, {
    static RegisteredAddress address;
    static CompanyInfo company;
    auto *dialog = new frmCustomerRegisteredAddress(address, company);
    dialog->EditLock(false);
    return dialog;
})
OPENED_AS(frmKihonKyokaInfo, {
    auto *licence = new frmKihonKyokaInfo;
    licence->EditAccess(true);
    licence->ShowData();
    return licence;
})
OPENED_AS(frmNaiyouCode, { return new frmNaiyouCode(nullptr); })
OPENED_AS(MinisterNamesDialog, { return new MinisterNamesDialog(nullptr, folder() + QStringLiteral("/minister.txt")); })

} // namespace discardprobe

// Every dialog class of the program the build found, each with its opener.
inline std::vector<discardprobe::FoundDialog> everyDialog()
{
    return {
#define DIALOG_CLASS(Dialog) discardprobe::found<Dialog>(#Dialog),
        DIALOG_CLASSES(DIALOG_CLASS)
#undef DIALOG_CLASS
    };
}

// Closes the roster some openers make as the owner of their dialog.
inline void closeRosterOwner()
{
    delete rosterOwner().data();
}

// Every dialog of the program the build found that is a window of its own, each opened as its
// caller opens it, shown at 1000 x 700 as the active window, given to `check` with its class
// name, and taken down again.
inline void forEveryDialogShown(const std::function<void(QDialog &dialog, const QString &name)> &check)
{
    for (const discardprobe::FoundDialog &found : everyDialog()) {
        if (!found.ownWindow)
            continue;
        msgbox::scriptAnswers({});
        std::unique_ptr<QDialog> dialog(found.open());
        ASSERT_NE(dialog, nullptr) << found.name;
        dialog->resize(1000, 700);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        QApplication::processEvents();
        check(*dialog, QString::fromStdString(found.name));
        dialog.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

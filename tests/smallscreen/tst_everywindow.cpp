// Every window of the program on the smallest screen it supports (800 x 600): it fits what the
// screen offers, with room for its title bar, or scrolls within it, every button, box and
// drop-down can be reached with the mouse, and every label that names an access key hands it
// to the control it labels. The windows are the ones the program's sources declare: a window
// class the table does not open fails the walk.

#include <MDIMain.h>
#include <frmAbout.h>
#include <frmDocuMaker.h>
#include <frmInputName.h>
#include <frmOption.h>
#include <frmSaveMessage.h>
#include <frmSplash.h>
#include <frmStartDlg.h>
#include <frmTip.h>
#include <frmTipsStyle.h>
#include <frmUpdateInterval.h>

#include <frmCopyOldDataFile.h>
#include <frmFileOpen.h>
#include <frmFileSave.h>
#include <frmSaveDlg.h>

#include <frmStyleOpen.h>
#include <frmStyleSave.h>

#include <frmKihon.h>
#include <frmKihonKyokaInfo.h>
#include <frmKibou.h>
#include <frmNaiyouCode.h>
#include <frmTeiList.h>
#include <kihonsubdialogs.h>

#include <frmAreaCode.h>
#include <frmCompareKihon.h>
#include <frmInputDate.h>
#include <frmKihonReferSelect.h>
#include <frmOldDate.h>
#include <frmSelectAddress.h>
#include <frmTdtDtSel.h>

#include <frmPageSet.h>
#include <frmPrtStatus.h>
#include <printdialogcontrol.h>
#include <textcheck.h>
#include <unfittextsdialog.h>
#include <frmPreviewSheet.h>
#include <frmPrintMultiSel.h>
#include <frmSelEachPrintSheet.h>
#include <frmSelectReceiver.h>

#include <frmSinsei.h>

#include <frmDesign.h>
#include <frmEasySpr.h>
#include <frmNewSheet.h>
#include <frmPictureProperty.h>
#include <frmProperty.h>
#include <frmRotate.h>
#include <sheets.h>
#include <frmFukusha.h>
#include <frmMoveBar.h>

#include <frmMeiboMasterSingle.h>
#include <frmSpread.h>
#include <frmSpreadImport.h>
#include <frmSpreadOpenDlg.h>
#include <frmSpreadOption.h>
#include <frmSpreadSaveDlg.h>
#include <ministernamesdialog.h>
#include <frmStartSet.h>
#include <frmMeiboSennin.h>
#include <frmMeibomaster.h>
#include <frmSaveTypeMst.h>
#include <frmSelCode.h>
#include <frmSikakuSel.h>
#include <frmSort.h>
#include <frmYakushoku.h>

#include <applicationstate.h>
#include <companyrecords.h>
#include <msgbox.h>
#include <testsupport.h>

#include <screenprobe.h>

#include "entrywalk.h"
#include "shellfixture.h"

#include <documentlink.h>
#include <rosterlink.h>

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QRegularExpression>
#include <QSet>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

struct WindowCase
{
    const char *name;
    std::function<std::unique_ptr<QWidget>()> make;
};

template<typename W>
WindowCase plain(const char *name)
{
    return {name, [] { return std::unique_ptr<QWidget>(new W); }};
}

} // namespace

TEST(EveryWindow, FitsTheSmallestScreenWithEveryButtonReachable)
{
    ASSERT_TRUE(screenprobe::onTheSmallestScreen());
    // As the program shows every window.
    const widgets::WindowsOnScreen onScreen;
    ScopedApplicationState data;
    msgbox::scriptAnswers({});  // what a window says while it loads is not the matter here
    data.state().gtStaff.resize(3);
    ResetStaffOrder(data.state());
    auto roster = std::make_unique<frmMeibomaster>();
    auto kibou = std::make_unique<frmKibou>();
    RegisteredAddress registered;
    CompanyInfo company;
    design::CDesignPage page;
    print::PrintOutput output(QString(), testsupport::homeFolder() + QStringLiteral("/everywindow.pdf"));
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::white);

    const std::vector<WindowCase> windows = {
        // The main window takes the screen it opens on: here the smallest one.
        {"MDIMain",
         [] {
             auto window = std::make_unique<MDIMain>();
             window->showMaximized();
             return std::unique_ptr<QWidget>(std::move(window));
         }},
        plain<frmAbout>("frmAbout"),
        plain<frmDocuMaker>("frmDocuMaker"),
        plain<frmInputName>("frmInputName"),
        plain<frmOption>("frmOption"),
        plain<frmSaveMessage>("frmSaveMessage"),
        plain<frmSplash>("frmSplash"),
        plain<frmStartDlg>("frmStartDlg"),
        plain<frmStartSet>("frmStartSet"),
        plain<frmTip>("frmTip"),
        plain<frmTipsStyle>("frmTipsStyle"),
        plain<frmUpdateInterval>("frmUpdateInterval"),
        plain<frmCopyOldDataFile>("frmCopyOldDataFile"),
        plain<frmFileOpen>("frmFileOpen"),
        plain<frmFileSave>("frmFileSave"),
        plain<frmSaveDlg>("frmSaveDlg"),
        plain<frmStyleOpen>("frmStyleOpen"),
        plain<frmStyleSave>("frmStyleSave"),
        plain<frmKihon>("frmKihon"),
        plain<frmKihonKyokaInfo>("frmKihonKyokaInfo"),
        plain<frmCustomerCompanyOther>("frmCustomerCompanyOther"),
        plain<frmAddrFurigana>("frmAddrFurigana"),
        {"frmCustomerRegisteredAddress",
         [&] { return std::unique_ptr<QWidget>(new frmCustomerRegisteredAddress(registered, company)); }},
        plain<frmTeiList>("frmTeiList"),
        {"frmNaiyouCode", [&] { return std::unique_ptr<QWidget>(new frmNaiyouCode(kibou.get())); }},
        plain<frmAreaCode>("frmAreaCode"),
        plain<frmCompareKihon>("frmCompareKihon"),
        plain<frmInputDate>("frmInputDate"),
        plain<frmKihonReferSelect>("frmKihonReferSelect"),
        plain<frmOldDate>("frmOldDate"),
        plain<frmSelectAddress>("frmSelectAddress"),
        plain<frmTdtDtSel>("frmTdtDtSel"),
        plain<MinisterNamesDialog>("MinisterNamesDialog"),
        plain<frmSaveTypeMst>("frmSaveTypeMst"),
        plain<frmSelCode>("frmSelCode"),
        plain<frmSikakuSel>("frmSikakuSel"),
        plain<frmSort>("frmSort"),
        plain<frmYakushoku>("frmYakushoku"),
        {"frmMeiboSennin",
         [] {
             return std::unique_ptr<QWidget>(
                 new frmMeiboSennin(1, QStringLiteral("1"), QStringLiteral("佐藤一郎"), QString(), {212}, nullptr));
         }},
        {"frmMeiboMasterSingle",
         [&roster] { return std::unique_ptr<QWidget>(new frmMeiboMasterSingle(roster.get(), 3, 1)); }},
        {"frmSpread",
         [] {
             return std::unique_ptr<QWidget>(
                 new frmSpread(SpreadHost(), testsupport::homeFolder() + QStringLiteral("/editsp.fxn")));
         }},
        plain<frmSpreadOpenDlg>("frmSpreadOpenDlg"),
        plain<frmSpreadSaveDlg>("frmSpreadSaveDlg"),
        {"frmSpreadOption", [] { return std::unique_ptr<QWidget>(new frmSpreadOption(false)); }},
        plain<frmSpreadImport>("frmSpreadImport"),
        {"frmSpreadFileInput",
         [] {
             return std::unique_ptr<QWidget>(
                 new frmSpreadFileInput(QStringLiteral("名簿.xls"), testsupport::homeFolder()));
         }},
        {"frmSpreadImportMsg",
         [] {
             return std::unique_ptr<QWidget>(
                 new frmSpreadImportMsg(QStringLiteral("名簿.xls"), testsupport::homeFolder()));
         }},
        plain<print::frmPageSet>("frmPageSet"),
        plain<print::frmPreviewSheet>("frmPreviewSheet"),
        plain<print::frmPrintMultiSel>("frmPrintMultiSel"),
        plain<print::frmSelEachPrintSheet>("frmSelEachPrintSheet"),
        plain<print::frmSelectReceiver>("frmSelectReceiver"),
        {"frmPrtStatus", [&] { return std::unique_ptr<QWidget>(new print::frmPrtStatus(output)); }},
        {"UnfitTextsDialog", [] { return std::unique_ptr<QWidget>(new print::UnfitTextsDialog({})); }},
        plain<frmDesign>("frmDesign"),
        plain<frmProperty>("frmProperty"),
        plain<frmEasySpr>("frmEasySpr"),
        {"frmNewSheet", [] { return std::unique_ptr<QWidget>(new frmNewSheet(1)); }},
        {"frmPictureProperty", [&] { return std::unique_ptr<QWidget>(new frmPictureProperty(&page)); }},
        plain<frmSelLoadWay>("frmSelLoadWay"),
        {"frmRotate", [&] { return std::unique_ptr<QWidget>(new frmRotate(picture)); }},
        {"frmRotate2", [&] { return std::unique_ptr<QWidget>(new frmRotate2(picture)); }},
        plain<frmFukusha>("frmFukusha"),
        {"frmMoveBar", [] { return std::unique_ptr<QWidget>(new frmMoveBar(nullptr)); }},
    };
    QSet<QString> walked;
    for (const WindowCase &c : windows) {
        std::unique_ptr<QWidget> window = c.make();
        screenprobe::checkWindow(*window, c.name);
        walked.insert(QString::fromLatin1(c.name));
    }
    msgbox::resetScript();

    // Every window the sources declare is walked: here, or in the main window's area (the
    // document windows, the roster, the navigation pane) by the walks that follow.
    const QHash<QString, QString> declared = screenprobe::windowClassesInSources(QStringLiteral(TENDRA_SOURCE_DIR "/tendra"));
    ASSERT_GT(declared.size(), 60);
    for (auto it = declared.cbegin(); it != declared.cend(); ++it) {
        const bool inArea = it.value() == QStringLiteral("DocumentWindow") || it.key() == QStringLiteral("frmMeibomaster")
                            || it.key() == QStringLiteral("frmMenu");
        EXPECT_TRUE(walked.contains(it.key()) || inArea) << it.key().toStdString() << " is not walked";
    }
    for (const QString &name : std::as_const(walked))
        EXPECT_TRUE(declared.contains(name)) << name.toStdString() << " is no window of the sources";
}

// The windows of the main window's area at 800 x 600: every document the document table opens
// (its window's class found as the sources declare it), the roster among them, stands in the
// area beside the navigation pane with every button, box and drop-down in view or in its
// scrolling part.
class EveryDocumentWindow : public ShellFixture
{
protected:
    void start() override
    {
        ShellFixture::start();
        InstallDocumentWindows();
        InstallRosterCommands();
    }
    void end() override
    {
        ShellFixture::end();
        documentShell() = DocumentShell();
        widgets::setEntryNoticeReceiver({});
    }
};

TEST_F(EveryDocumentWindow, FitsTheAreaOfTheSmallestScreen)
{
    ASSERT_TRUE(screenprobe::onTheSmallestScreen());
    const widgets::WindowsOnScreen onScreen;
    m_state.state().gtStaff.resize(3);
    ResetStaffOrder(m_state.state());
    m_main->showMaximized();
    QApplication::processEvents();
    NewDataFile();
    QApplication::processEvents();
    ASSERT_NE(frmMenu::instance(), nullptr);
    QWidget *viewport = m_main->mdiArea()->viewport();

    QSet<QString> opened;
    for (int document = 0; document <= 11; ++document) {
        closingModals([document] { ASSERT_TRUE(ShowDocumentWindow(document)); });
        QWidget *window = DocumentWindow(document);
        ASSERT_NE(window, nullptr) << document;
        const std::string name = window->metaObject()->className();
        opened.insert(QString::fromStdString(name));
        QWidget *frame = window->parentWidget();
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_TRUE(viewport->rect().contains(frame->geometry()))
            << name << " at " << frame->x() << "," << frame->y() << " " << frame->width() << "x" << frame->height();
        // The part of the window the area shows.
        const QRect shown = QRect(window->mapFrom(viewport, QPoint(0, 0)), viewport->size()).intersected(window->rect());
        screenprobe::checkControls(*window, shown, name);
    }
    const QHash<QString, QString> declared = screenprobe::windowClassesInSources(QStringLiteral(TENDRA_SOURCE_DIR "/tendra"));
    for (auto it = declared.cbegin(); it != declared.cend(); ++it) {
        if (it.value() == QStringLiteral("DocumentWindow") || it.key() == QStringLiteral("frmMeibomaster")) {
            EXPECT_TRUE(opened.contains(it.key())) << it.key().toStdString() << " is opened by no document";
        }
    }
}

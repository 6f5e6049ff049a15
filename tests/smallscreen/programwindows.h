/*
 * Supplies the windows that the walks visit, in two ways. ProgramWindows holds a table of
 * WindowCase entries, each a name and a function that makes a new window when the walk calls it,
 * along with the staff data, owner windows and print and design objects that some of those
 * functions lend out. DocumentWindows is a test fixture that starts the main window, opens the
 * documents by number and hands each window to a visitor. A walk keeps its ProgramWindows alive
 * for as long as a window made from it exists, because several windows are built on pointers or
 * references to its members.
 */
#pragma once

// The windows of the program that stand on their own (the main window, the dialogs, the
// designer and its tool windows), each made as its caller makes it, for the walks over every
// window on the smallest screen. The document windows of the main window's area are opened by
// the walks through the document table.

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

#include "entrywalk.h"
#include "shellfixture.h"

#include <documentlink.h>
#include <rosterlink.h>

#include <QImage>
#include <QMdiArea>

#include <functional>
#include <memory>
#include <vector>

// One entry of the table: nothing is built until `make` is called, and each call gives a new
// window that the caller owns.
struct WindowCase
{
    // The class name without its namespace, so print::frmPageSet stands as "frmPageSet". The walks
    // compare it with the window classes found in the sources, so a misspelt name fails them.
    const char *name;
    std::function<std::unique_ptr<QWidget>()> make;
};

// The case of a window whose constructor needs no argument. The object is held as a QWidget, whose
// virtual destructor lets the walk delete it without knowing W.
template<typename W>
WindowCase plain(const char *name)
{
    return {name, [] { return std::unique_ptr<QWidget>(new W); }};
}

// The data and the owners the windows need, alive while the walk runs; the cases in `windows`.
class ProgramWindows final
{
public:
    // The order matters: the message script and the three staff entries are in place before the
    // roster and frmKibou are built, so that these two load against them. The cases come last and
    // only store functions.
    ProgramWindows()
    {
        msgbox::scriptAnswers({});  // what a window says while it loads is not the matter here
        m_data.state().gtStaff.resize(3);
        ResetStaffOrder(m_data.state());
        m_roster = std::make_unique<frmMeibomaster>();
        m_kibou = std::make_unique<frmKibou>();
        // A QImage made from a size alone has undefined pixels, so it is filled before the rotate
        // windows receive it.
        m_picture.fill(Qt::white);
        windows = makeCases();
    }
    // The script is global to msgbox, so it is reset here for the tests that follow. This body
    // runs before the members are destroyed, so the roster and frmKibou go down with the script
    // already reset.
    ~ProgramWindows() { msgbox::resetScript(); }
    // Not copyable: the stored functions capture `this`, and in a copy they would still reach into
    // the first object.
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    std::vector<WindowCase> windows;

private:
    // Functions that need a member capture `this` and read the member when called, not when the
    // table is built. A new window class of the program needs an entry here, or
    // tst_everywindow.cpp reports it as not walked.
    std::vector<WindowCase> makeCases()
    {
        return {
            // The main window takes the screen it opens on: here the smallest one.
            {"MDIMain",
             [] {
                 auto window = std::make_unique<MDIMain>();
                 // This window is already shown when the walk receives it; the other cases leave
                 // showing to the walk.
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
             [this] { return std::unique_ptr<QWidget>(new frmCustomerRegisteredAddress(m_registered, m_company)); }},
            plain<frmTeiList>("frmTeiList"),
            {"frmNaiyouCode", [this] { return std::unique_ptr<QWidget>(new frmNaiyouCode(m_kibou.get())); }},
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
             [this] { return std::unique_ptr<QWidget>(new frmMeiboMasterSingle(m_roster.get(), 3, 1)); }},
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
            {"frmPrtStatus", [this] { return std::unique_ptr<QWidget>(new print::frmPrtStatus(m_output)); }},
            {"UnfitTextsDialog", [] { return std::unique_ptr<QWidget>(new print::UnfitTextsDialog({})); }},
            plain<frmDesign>("frmDesign"),
            plain<frmProperty>("frmProperty"),
            plain<frmEasySpr>("frmEasySpr"),
            {"frmNewSheet", [] { return std::unique_ptr<QWidget>(new frmNewSheet(1)); }},
            {"frmPictureProperty", [this] { return std::unique_ptr<QWidget>(new frmPictureProperty(&m_page)); }},
            plain<frmSelLoadWay>("frmSelLoadWay"),
            {"frmRotate", [this] { return std::unique_ptr<QWidget>(new frmRotate(m_picture)); }},
            {"frmRotate2", [this] { return std::unique_ptr<QWidget>(new frmRotate2(m_picture)); }},
            plain<frmFukusha>("frmFukusha"),
            {"frmMoveBar", [] { return std::unique_ptr<QWidget>(new frmMoveBar(nullptr)); }},
        };
    }

    // Declared ahead of the roster and frmKibou because members are destroyed in reverse order:
    // the state has to outlast the windows built on it.
    ScopedApplicationState m_data;
    std::unique_ptr<frmMeibomaster> m_roster;
    std::unique_ptr<frmKibou> m_kibou;
    // Lent by reference or address to the windows made above, like m_company, m_page, m_output and
    // m_picture below.
    RegisteredAddress m_registered;
    CompanyInfo m_company;
    design::CDesignPage m_page;
    print::PrintOutput m_output{QString(), testsupport::homeFolder() + QStringLiteral("/everywindow.pdf")};
    QImage m_picture{120, 80, QImage::Format_RGB32};
};

// The windows of the main window's area: every document the document table opens, the roster
// among them, beside the navigation pane of a main window that takes the whole screen.
class DocumentWindows : public ShellFixture
{
protected:
    void start() override
    {
        // The base fixture starts first; the document windows and roster commands are installed on
        // top of what it sets up.
        ShellFixture::start();
        InstallDocumentWindows();
        InstallRosterCommands();
    }
    void end() override
    {
        // The base fixture ends while the installed shell is still in place; only then are the
        // shell and the notice receiver put back to empty, so that neither carries over into the
        // next test.
        ShellFixture::end();
        documentShell() = DocumentShell();
        widgets::setEntryNoticeReceiver({});
    }

    // Opens each document as the clerk opens it (a modal window it opens with is closed) and
    // hands its window, shown, with the name of its class.
    void forEachDocumentWindow(const std::function<void(QWidget &window, const std::string &name)> &visit)
    {
        // Three staff entries, as in ProgramWindows, set before any document opens.
        m_state.state().gtStaff.resize(3);
        ResetStaffOrder(m_state.state());
        m_main->showMaximized();
        // Lets the maximized size take effect before documents are laid out in the area.
        QApplication::processEvents();
        NewDataFile();
        QApplication::processEvents();
        ASSERT_NE(frmMenu::instance(), nullptr);
        // Twelve documents, 0 to 11, and the loop itself closes none of them. A document class
        // that none of these numbers opens is reported by the check against the sources in
        // tst_everywindow.cpp.
        for (int document = 0; document <= 11; ++document) {
            // A failed ASSERT_TRUE leaves only the lambda, not this method, so the window is
            // checked again below before it is used.
            closingModals([document] { ASSERT_TRUE(ShowDocumentWindow(document)); });
            QWidget *window = DocumentWindow(document);
            ASSERT_NE(window, nullptr) << document;
            // className() gives the class the meta-object knows, so a window class needs its own
            // Q_OBJECT to be reported under its own name.
            visit(*window, window->metaObject()->className());
        }
    }
};

// Enter in every box and every grid of every dialog and document window presses no button but
// the window's default, and a grid's Enter on a cell that is not being edited moves on (it
// pressed 職名リスト編集... in the single-person roster editor, and the date typed next went
// into 職名マスタ). Offscreen, at 1024 x 768, with Enter guarded as the program guards it.

#include "entrywalk.h"

#include <frmAbout.h>
#include <frmDocuMaker.h>
#include <frmInputName.h>
#include <frmOption.h>
#include <frmSaveMessage.h>
#include <frmSplash.h>
#include <frmStartDlg.h>
#include <frmStartSet.h>
#include <frmTip.h>
#include <frmTipsStyle.h>
#include <frmUpdateInterval.h>

#include <frmCopyOldDataFile.h>
#include <frmFileOpen.h>
#include <frmFileSave.h>
#include <frmSaveDlg.h>

#include <frmStyleOpen.h>
#include <frmStyleSave.h>

#include <frmAreaCode.h>
#include <frmCompareKihon.h>
#include <frmInputDate.h>
#include <frmKihonReferSelect.h>
#include <frmOldDate.h>
#include <frmSelectAddress.h>
#include <frmTdtDtSel.h>
#include <ministernamesdialog.h>

#include <frmPageSet.h>
#include <frmPreviewSheet.h>
#include <frmPrintMultiSel.h>
#include <frmSelEachPrintSheet.h>
#include <frmSelectReceiver.h>
#include <textcheck.h>
#include <unfittextsdialog.h>

#include <frm3_5Taisyoku.h>
#include <frmBetu.h>
#include <frmEigyo.h>
#include <frmGyotaiCompany.h>
#include <frmHenkou.h>
#include <frmJVTyousyo.h>
#include <frmKeikasoti.h>
#include <frmKibou.h>
#include <frmKihon.h>
#include <furiganaedit.h>
#include <frmKihonKyokaInfo.h>
#include <frmKojiUti.h>
#include <frmNaiyouCode.h>
#include <frmSikakuSyokuin.h>
#include <frmSinsei.h>
#include <frmTeiList.h>
#include <kihonsubdialogs.h>
#include <modalrun.h>

#include <frmDesign.h>
#include <frmEasySpr.h>
#include <frmFukusha.h>
#include <frmMoveBar.h>
#include <frmNewSheet.h>
#include <frmPictureProperty.h>
#include <frmProperty.h>
#include <frmRotate.h>
#include <sheets.h>

#include <frmMeiboMasterSingle.h>
#include <frmMeiboSennin.h>
#include <frmSaveTypeMst.h>
#include <frmSelCode.h>
#include <frmSikakuSel.h>
#include <frmSort.h>
#include <frmSpread.h>
#include <frmSpreadImport.h>
#include <frmSpreadOpenDlg.h>
#include <frmSpreadOption.h>
#include <frmSpreadSaveDlg.h>
#include <frmYakushoku.h>

#include <MdlRegistory.h>
#include <applicationstate.h>
#include <basSpread.h>
#include <datafile.h>
#include <enterkey.h>
#include <enterprobe.h>
#include <recordreset.h>
#include <stylefile.h>
#include <testsupport.h>

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using enterprobe::WindowCase;

namespace {

// Every window is made as its callers make it and shown at 1024 x 768; the walk owns it.
template<typename W>
WindowCase plain(const char *name, const char *defaultButton = "")
{
    return {name, [] {
                auto *window = new W;
                showAt1024(window);
                return static_cast<QWidget *>(window);
            },
            u(defaultButton)};
}

WindowCase made(const char *name, std::function<QWidget *()> make, const char *defaultButton = "")
{
    return {name, [make] {
                QWidget *window = make();
                showAt1024(window);
                return window;
            },
            u(defaultButton)};
}

// The owner some windows need, alive while a case runs.
QPointer<frmMeibomaster> &rosterOwner()
{
    static QPointer<frmMeibomaster> owner;
    return owner;
}

frmMeibomaster *roster()
{
    if (!rosterOwner())
        rosterOwner() = new frmMeibomaster;
    return rosterOwner();
}

class EnterWalk : public EntryWalk, public ::testing::WithParamInterface<WindowCase>
{
protected:
    void SetUp() override
    {
        EntryWalk::SetUp();
        widgets::guardEnterKeys();
        m_state = std::make_unique<ScopedApplicationState>();
        ApplicationState &s = m_state->state();
        s.gtStaff.resize(3);
        ResetStaffOrder(s);
        Office office;
        office.No = QStringLiteral("1");
        s.gtOffices = {office};
        s.gtOfficeList.Count = 1;
        // The dialogs a document window opens run through the walk's eyes, not exec().
        documents::setModalRunner([](QDialog &dialog) {
            dialog.show();
            QApplication::processEvents();
            dialog.reject();
            return int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        delete rosterOwner().data();
        documents::setModalRunner({});
        m_state.reset();
        EntryWalk::TearDown();
    }

    std::unique_ptr<ScopedApplicationState> m_state;
};

QString folder()
{
    static const QString made = testsupport::freshFolder(QStringLiteral("enterwalk"));
    return made;
}

std::vector<WindowCase> dialogs()
{
    return {
        // The program's dialogs, with the button their window description makes the default.
        plain<frmAbout>("frmAbout", "OK"),
        movingOn(plain<frmDocuMaker>("frmDocuMaker")),
        plain<frmInputName>("frmInputName", "OK"),
        plain<frmOption>("frmOption"),
        plain<frmSaveMessage>("frmSaveMessage", "OK"),
        plain<frmSplash>("frmSplash"),
        plain<frmStartDlg>("frmStartDlg"),
        plain<frmStartSet>("frmStartSet"),
        plain<frmTip>("frmTip", "OK"),
        plain<frmTipsStyle>("frmTipsStyle", "OK"),
        plain<frmUpdateInterval>("frmUpdateInterval"),
        plain<frmCopyOldDataFile>("frmCopyOldDataFile"),
        plain<frmFileOpen>("frmFileOpen", "開く(&O)"),
        plain<frmFileSave>("frmFileSave", "保存(&S)"),
        plain<frmSaveDlg>("frmSaveDlg"),
        plain<frmStyleOpen>("frmStyleOpen", "開く(&O)"),
        plain<frmStyleSave>("frmStyleSave", "保存(&S)"),
        plain<frmAreaCode>("frmAreaCode", "OK"),
        plain<frmCompareKihon>("frmCompareKihon"),
        // OK follows the last digit: the date typed, Enter presses OK.
        reaching(movingOn(plain<frmInputDate>("frmInputDate")), "OK"),
        plain<frmKihonReferSelect>("frmKihonReferSelect"),
        movingOn(plain<frmOldDate>("frmOldDate")),
        plain<frmSelectAddress>("frmSelectAddress", "選択(&S)"),
        plain<frmTdtDtSel>("frmTdtDtSel", "OK"),
        made("MinisterNamesDialog",
             [] { return new MinisterNamesDialog(nullptr, folder() + QStringLiteral("/minister.txt")); }, "OK"),
        plain<print::frmPageSet>("frmPageSet"),
        plain<print::frmPrintMultiSel>("frmPrintMultiSel"),
        plain<print::frmSelEachPrintSheet>("frmSelEachPrintSheet"),
        plain<print::frmSelectReceiver>("frmSelectReceiver"),
        made("UnfitTextsDialog",
             [] {
                 print::UnfitSheetReport sheet;
                 sheet.sheet = u("様式１");
                 sheet.pages = {{1, {u("商号又は名称")}}};
                 return new print::UnfitTextsDialog({sheet});
             },
             "OK"),
        movingOn(plain<frmKihon>("frmKihon")),
        // Enter on the last cell of the second licence grid goes on to OK.
        reaching(movingOn(made("frmKihonKyokaInfo",
                               [] {
                                   auto *licence = new frmKihonKyokaInfo;
                                   licence->EditAccess(true);
                                   licence->ShowData();
                                   return licence;
                               })),
                 "OK"),
        movingOn(made("frmCustomerRegisteredAddress",
                      [] {
                          static RegisteredAddress address;
                          static CompanyInfo company;
                          return new frmCustomerRegisteredAddress(address, company);
                      })),
        movingOn(plain<frmCustomerCompanyOther>("frmCustomerCompanyOther")),
        movingOn(plain<frmAddrFurigana>("frmAddrFurigana")),
        plain<frmTeiList>("frmTeiList"),
        plain<frmFukusha>("frmFukusha"),
        made("frmNewSheet", [] { return new frmNewSheet(0); }, "追加(&A)"),
        plain<frmEasySpr>("frmEasySpr"),
        made("frmRotate", [] { return new frmRotate(QImage(40, 30, QImage::Format_RGB32)); }),
        made("frmRotate2", [] { return new frmRotate2(QImage(40, 30, QImage::Format_RGB32)); }, "OK"),
        made("frmPictureProperty",
             [] {
                 static design::CDesignPage page;
                 return new frmPictureProperty(&page);
             },
             "OK"),
        plain<frmSelLoadWay>("frmSelLoadWay", "OK"),
        plain<frmSaveTypeMst>("frmSaveTypeMst", "OK"),
        made("frmSpreadOption", [] { return new frmSpreadOption(true); }, "OK"),
        plain<frmSpreadOpenDlg>("frmSpreadOpenDlg", "開く(&O)"),
        plain<frmSpreadSaveDlg>("frmSpreadSaveDlg", "保存(&A)"),
        plain<frmSpreadImport>("frmSpreadImport"),
        made("frmSpreadImportMsg",
             [] { return new frmSpreadImportMsg(folder() + QStringLiteral("/x.spr"), folder()); }),
        made("frmSpreadFileInput", [] { return new frmSpreadFileInput(u("x.spr"), folder()); }, "OK"),
        movingOn(made("frmMeiboSennin", [] {
            return new frmMeiboSennin(1, QStringLiteral("1"), u("佐藤一郎"), QString(), {212}, nullptr);
        })),
        plain<frmSikakuSel>("frmSikakuSel", "次を検索(&N)"),
        plain<frmSelCode>("frmSelCode", "OK"),
        plain<frmSort>("frmSort", "OK"),
        plain<frmYakushoku>("frmYakushoku", "OK"),
        movingOn(made("frmMeiboMasterSingle", [] { return new frmMeiboMasterSingle(roster(), 3, 1); })),
    };
}

std::vector<WindowCase> documentWindows()
{
    return {
        plain<frmSinsei>("frmSinsei"),
        plain<frmEigyo>("frmEigyo"),
        plain<frmGyotaiCompany>("frmGyotaiCompany"),
        plain<frmHenkou>("frmHenkou"),
        plain<frmJVTyousyo>("frmJVTyousyo"),
        plain<frmKibou>("frmKibou"),
        made("frmNaiyouCode",
             [] {
                 static QPointer<frmKibou> kibou;
                 if (!kibou)
                     kibou = new frmKibou;
                 return new frmNaiyouCode(kibou);
             }),
        plain<frmKojiUti>("frmKojiUti"),
        plain<frmSikakuSyokuin>("frmSikakuSyokuin"),
        plain<frmBetu>("frmBetu"),
        plain<frmKeikasoti>("frmKeikasoti"),
        plain<frm3_5Taisyoku>("frm3_5Taisyoku"),
        made("frmMeibomaster",
             [] {
                 auto *window = new frmMeibomaster;
                 showRoster(window);
                 return window;
             }),
        made("frmSpread", [] {
            auto *sheet = new frmSpread(SpreadHost{}, folder() + QStringLiteral("/editsp.fxn"));
            sheet->openWindow();
            return sheet;
        }),
        plain<frmDesign>("frmDesign"),
        plain<frmProperty>("frmProperty"),
        plain<print::frmPreviewSheet>("frmPreviewSheet"),
        made("frmMoveBar", [] { return new frmMoveBar(nullptr); }),
    };
}

std::string caseName(const ::testing::TestParamInfo<WindowCase> &info)
{
    return info.param.name;
}

} // namespace

TEST_P(EnterWalk, EnterPressesOnlyTheDefaultAndMovesOnInGrids)
{
    enterprobe::walk(GetParam());
}

TEST_P(EnterWalk, OpensWithTheFocusInAnEntryField)
{
    enterprobe::checkOpeningFocus(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, EnterWalk, ::testing::ValuesIn(dialogs()), caseName);
INSTANTIATE_TEST_SUITE_P(DocumentWindows, EnterWalk, ::testing::ValuesIn(documentWindows()), caseName);

// The clerk's pass through the licence grid of the single-person editor: each acquisition date
// typed, Enter to end it, Enter on to the next row's name and on to its date. Every date lands
// in its row, nothing opens over the editor, and after the last cell the focus goes on to the
// next field.
TEST_F(EnterWalk, LicenceDatesTypedWithEnterAllLandInTheirRows)
{
    frmMeibomaster owner;
    frmMeiboMasterSingle single(&owner, 3, 1);
    showAt1024(&single);
    QTableWidget *grid = single.vfaLicence;
    grid->setFocus();
    grid->setCurrentCell(1, 2);
    const QStringList typed = {u("H10/4/1"), u("H12/5/2"), u("R1/6/3"), u("R2/7/4"), u("R3/8/5")};
    enterprobe::WindowWatch watch(&single);
    const auto key = [](const std::function<void(QWidget *)> &press) {
        QWidget *focus = QApplication::focusWidget();
        if (focus && focus->window() == QApplication::activeWindow())
            press(focus);
        enterprobe::settle();
        return focus != nullptr;
    };
    for (const QString &date : typed) {
        for (const QChar c : date)
            ASSERT_TRUE(key([c](QWidget *focus) { QTest::keyClicks(focus, QString(c)); }))
                << "the focus left the editor for " << watch.opened.join(QLatin1Char(',')).toStdString();
        // The entry ends and moves on to the next row's name, the next Enter to its date; past
        // the last cell, on to the next field.
        for (int enter = 0; enter < (date == typed.last() ? 1 : 2); ++enter)
            ASSERT_TRUE(key([](QWidget *focus) { QTest::keyClick(focus, Qt::Key_Return); }))
                << "the focus left the editor for " << watch.opened.join(QLatin1Char(',')).toStdString();
    }
    EXPECT_TRUE(watch.opened.isEmpty()) << watch.opened.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(QApplication::focusWidget(), single.txtMeibo[19]);
    const QStringList shown = {u("H10/04/01"), u("H12/05/02"), u("R01/06/03"), u("R02/07/04"), u("R03/08/05")};
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(grid->item(row, 2)->text(), shown[row - 1]) << row;
    single.cmdOK_Click();
    EXPECT_EQ(appState().gtStaff[0].LicenceDates[4], u("R03/08/05"));
}

// A name and its date typed with one Enter each land side by side; what is typed after an
// Enter never starts over the cell just filled. A refused date stays in its cell.
TEST_F(EnterWalk, ALicenceAndItsDateTypedWithOneEnterEachLandInTheirCells)
{
    frmMeibomaster owner;
    frmMeiboMasterSingle single(&owner, 3, 1);
    showAt1024(&single);
    QTableWidget *grid = single.vfaLicence;
    grid->setFocus();
    grid->setCurrentCell(1, 1);
    const auto typeAndEnter = [](const QString &text) {
        // The first key opens the cell's editor, which takes the rest.
        for (const QChar c : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        enterprobe::settle();
    };
    typeAndEnter(u("ARCHITECT"));
    typeAndEnter(u("H10/4/1"));
    typeAndEnter(u("ENGINEER"));
    EXPECT_EQ(grid->item(1, 1)->text(), u("ARCHITECT"));
    EXPECT_EQ(grid->item(1, 2)->text(), u("H10/04/01"));
    EXPECT_EQ(grid->item(2, 1)->text(), u("ENGINEER"));
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_EQ(grid->currentColumn(), 2);

    msgbox::scriptAnswers({msgbox::vbOK});
    typeAndEnter(u("H99/99/99"));
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_EQ(grid->currentColumn(), 2);
}

// The two dialogs that opened with no box focused: the company information opens in 会社名 and
// the single-person editor in the surname, and what the clerk types at once goes there.
TEST_F(EnterWalk, CompanyAndSingleEditorOpenInTheirFirstBox)
{
    frmKihon company;
    showAt1024(&company);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Naha"));
    EXPECT_EQ(company.txtCorpName->text(), QStringLiteral("Naha"));
    company.close();

    frmMeibomaster owner;
    frmMeiboMasterSingle single(&owner, 3, 1);
    showAt1024(&single);
    EXPECT_EQ(QApplication::focusWidget(), single.txtName[0]);
}

namespace {

struct FileDialogCase
{
    const char *name;
    std::function<QDialog *()> make;
    std::function<QWidget *(QDialog *)> field;  // where the dialog opens
    std::function<QString(QDialog *)> chosen;   // the file Enter chose
    const char *proposed;                       // the name shown selected; "" in a list
    const char *typed;                          // typed at once; "" in a list
    const char *expected;                       // what the chosen file ends in; "" leaves Enter out
};

template<typename D, typename Field, typename Chosen>
FileDialogCase fileDialog(const char *name, Field field, Chosen chosen, const char *proposed, const char *typed,
                          const char *expected)
{
    return {name, [] { return static_cast<QDialog *>(new D); },
            [field](QDialog *d) { return static_cast<QWidget *>(field(static_cast<D &>(*d))); },
            [chosen](QDialog *d) { return chosen(static_cast<D &>(*d)); }, proposed, typed, expected};
}

} // namespace

// The file dialogs opened with the focus in their read-only folder box: the first Enter saved
// as 「書類1.tns」 before the clerk had seen the name. Each opens in its first field that takes
// input: an open dialog in its file list (Enter opens the file chosen there), a save dialog in
// the file name with the proposed name selected (typing replaces it, Enter saves under it).
TEST_F(EnterWalk, EachFileDialogOpensInItsFirstFieldThatTakesInput)
{
    const AppOptions options = gtOptions;
    const QString spreadFolder = gstrSpreadFolder;
    const QString spreadFile = basSpread::gstrSpreadFileName();
    const QString styleFile = design::GetCurrentStyleFile();
    const auto restore = qScopeGuard([&] {
        gtOptions = options;
        gstrSpreadFolder = spreadFolder;
        basSpread::gstrSpreadFileName() = spreadFile;
        design::SetCurrentStyleFile(styleFile);
    });
    const QString dir = testsupport::freshFolder(QStringLiteral("filedialogs")) + QLatin1Char('/');
    gtOptions.DataPath = gtOptions.StylePath = gstrSpreadFolder = dir;
    appState().gstrDataFilePath = dir + u("書類1.tns");
    design::SetCurrentStyleFile(dir + u("書式1.stn"));
    basSpread::gstrSpreadFileName() = dir + u("特殊1.spr");
    {
        ScopedApplicationState company;
        ResetDocumentData();
        ASSERT_TRUE(WriteDataFile(dir + u("kanazawa.tns")));
    }
    QFile sheet(dir + u("sheet.spr"));
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    sheet.write("x");
    sheet.close();

    const FileDialogCase cases[] = {
        fileDialog<frmFileOpen>(
            "frmFileOpen", [](frmFileOpen &d) { return d.lvFile; }, [](frmFileOpen &d) { return d.SelectFile(); },
            "", "", "/kanazawa.tns"),
        fileDialog<frmFileSave>(
            "frmFileSave", [](frmFileSave &d) { return d.txtFileTitle; }, [](frmFileSave &d) { return d.SelectFile(); },
            "書類1.tns", "nagano", "/nagano.tns"),
        // The older save dialog names no default: Enter is left out.
        fileDialog<frmSaveDlg>(
            "frmSaveDlg", [](frmSaveDlg &d) { return d.txtName; }, [](frmSaveDlg &d) { return d.SelectFile(); },
            "書類1.tns", "toyama", ""),
        // No style file in the folder: Enter is left out.
        fileDialog<frmStyleOpen>(
            "frmStyleOpen", [](frmStyleOpen &d) { return d.lvwFile; }, [](frmStyleOpen &d) { return d.SelectFile(); },
            "", "", ""),
        fileDialog<frmStyleSave>(
            "frmStyleSave", [](frmStyleSave &d) { return d.txtFileName; }, [](frmStyleSave &d) { return d.SelectFile(); },
            "書式1.stn", "fukui", "/fukui.stn"),
        fileDialog<frmSpreadOpenDlg>(
            "frmSpreadOpenDlg", [](frmSpreadOpenDlg &d) { return d.lvFile; },
            [](frmSpreadOpenDlg &d) { return d.SelFileName(); }, "", "", "sheet.spr"),
        fileDialog<frmSpreadSaveDlg>(
            "frmSpreadSaveDlg", [](frmSpreadSaveDlg &d) { return d.txtName; },
            [](frmSpreadSaveDlg &d) { return d.SaveFileName(); }, "特殊1.spr", "gifu", "gifu.spr"),
    };
    for (const FileDialogCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> dialog(c.make());
        showAt1024(dialog.get());
        enterprobe::settle();
        QWidget *field = c.field(dialog.get());
        QWidget *focus = QApplication::focusWidget();
        ASSERT_EQ(focus, field) << (focus ? enterprobe::describe(focus).toStdString() : "no focus");
        if (auto *box = qobject_cast<QLineEdit *>(field)) {
            EXPECT_EQ(box->text(), u(c.proposed));
            EXPECT_EQ(box->selectedText(), u(c.proposed));
            QTest::keyClicks(box, u(c.typed));
            EXPECT_EQ(box->text(), u(c.typed));
        } else {
            auto *list = qobject_cast<QTreeWidget *>(field);
            ASSERT_NE(list, nullptr);
            if (list->topLevelItemCount() > 0) {
                EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
            }
        }
        if (!*c.expected)
            continue;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        enterprobe::settle();
        EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_TRUE(c.chosen(dialog.get()).endsWith(u(c.expected))) << c.chosen(dialog.get()).toStdString();
    }
}

// The import wizard's first page takes no entry (its folder box is read-only): it opens on
// 次へ, as its text asks, and Enter goes on to the list of the files found.
TEST_F(EnterWalk, TheImportWizardOpensOnNextAndEnterGoesOn)
{
    const QString source = testsupport::freshFolder(QStringLiteral("importsource")) + QLatin1Char('/');
    QFile sheet(source + u("sheet.spr"));
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    sheet.write("x");
    sheet.close();
    frmSpreadImport wizard;
    wizard.setSavePath(testsupport::freshFolder(QStringLiteral("importtarget")) + QLatin1Char('/'));
    ASSERT_TRUE(wizard.setSourceFolder(source));
    showAt1024(&wizard);
    enterprobe::settle();
    ASSERT_EQ(QApplication::focusWidget(), wizard.cmdNext);
    QTest::keyClick(wizard.cmdNext, Qt::Key_Return);
    enterprobe::settle();
    EXPECT_EQ(wizard.page(), 2);
    EXPECT_EQ(wizard.lstFile->count(), 1);
}

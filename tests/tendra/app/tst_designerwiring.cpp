/*
 * Drives the sheet designer through the main window and checks that the two stay in step. Each
 * test puts one sheet under the key A, makes it the current sheet, builds an MDIMain, fills the
 * document table, installs the designer and only then opens the design window through
 * shellServices. From there, control goes through toolbar commands, shell services or
 * designerLink, and results are read back from the page model, the command bar, the flags in
 * shellState and the recorded messages. All of these are process-wide, so every test begins with a
 * DesignerReset that puts them back when it ends.
 */
#include <MDIMain.h>
#include <commandbar.h>
#include <designerlink.h>
#include <designerwiring.h>
#include <mdlControlform.h>
#include <msgbox.h>
#include <shellservices.h>
#include <shellstate.h>

#include <designerhost.h>
#include <designerstate.h>
#include <frmDesign.h>
#include <frmMoveBar.h>
#include <frmProperty.h>
#include <mdlDesign.h>
#include <sheets.h>
#include <datadialogs.h>
#include <documentlink.h>
#include <filecommands.h>
#include <frmTeiList.h>
#include <applicationstate.h>
#include <spreadgrid.h>
#include <testsupport.h>

#include <QFile>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QImage>
#include <QCursor>

#include <gtest/gtest.h>

namespace {

// Declared first in each test, so it is destroyed last: the local MDIMain and any local host are
// already gone when it runs. It does its work in the destructor because a failing ASSERT returns
// early from the test, and the next test must still start from cleared globals.
struct DesignerReset
{
    ~DesignerReset()
    {
        // The design windows go before the link, the host, the sheets and the designer state below
        // are cleared, so no window outlives what it was opened on.
        for (frmDesign *window : frmDesign::openWindows())
            delete window;
        msgbox::resetScript();
        shellServices() = ShellServices();
        setDesignerLink(nullptr);
        setDesignerHost(nullptr);
        ClearDocumentTable();
        design::gobjDesignSheets().Clear();
        designer::designerState() = {};
    }
};

} // namespace

TEST(DesignerWiring, TheDesignCommandOpensOneWindowPerSheetAndTheShellsCommandsReachIt)
{
    DesignerReset reset;
    msgbox::scriptAnswers({});
    design::gobjDesignSheets().Clear();
    design::gobjDesignSheets().Add(std::nullopt, 0, QStringLiteral("A"), QStringLiteral("A"));
    gstrCurrentSheet() = QStringLiteral("A");
    MDIMain window;
    InitDocumentTable(&window);
    InstallDesigner();
    window.show();
    CommandBar &bar = window.commandBar();
    bar.setText(QStringLiteral("IDM_MNUFMTZOOM"), QStringLiteral("100%"));
    // The service is called on the next line, so the test has to stop here if installing the
    // designer left it unset.
    ASSERT_TRUE(bool(shellServices().ViewDesignWindow));
    shellServices().ViewDesignWindow();
    QApplication::processEvents();
    frmDesign *form = designer::designerState().gobjDesignForm;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("デザイン - A"));
    EXPECT_TRUE(designerLink().hasDesignForm());
    EXPECT_TRUE(bar.isEnabled(QStringLiteral("IDM_MNUINSCTRL1")));
    EXPECT_FALSE(bar.isEnabled(QStringLiteral("IDM_MNUALIGNL"))) << "nothing is selected";
    EXPECT_TRUE(shellState().gbLockControls);

    mdlDesign::OpenSheetDesigner(QStringLiteral("a"));  // the same sheet, letter case aside
    EXPECT_EQ(frmDesign::openWindows().size(), 1);

    design::CDesignPage &page = *design::gobjDesignSheets().Item(QStringLiteral("A"))->DPages.Item(1);
    // Both labels get their left value as their top as well, so they start at 1000/1000 and
    // 1500/1500 and differ in both directions. Aligning left must therefore move the second from
    // 1500 to 1000, and setting the top must move both.
    for (const qint32 left : {1000, 1500}) {
        design::CLabelPrintStyle *label = page.Labels.Add();
        label->Move(left, left, 800, 300);
    }
    // The labels were added straight to the page model, not drawn in the window, so the handles
    // are rebuilt from the page before everything is selected.
    form->ClearHandles();
    form->BuildHandles();
    form->SelectAll();
    EXPECT_TRUE(bar.isEnabled(QStringLiteral("IDM_MNUALIGNL")));
    window.DispatchCommand(QStringLiteral("IDM_MNUALIGNL"));
    EXPECT_EQ(page.Labels.Item(2)->Left, 1000);
    EXPECT_TRUE(shellState().gbStyleChanged);

    // The position box of the main window moves every selected box through the designer.
    shellState().gbStyleChanged = false;
    EXPECT_TRUE(designerLink().ChangeTop(2000));
    EXPECT_EQ(page.Labels.Item(1)->Top, 2000);
    EXPECT_EQ(page.Labels.Item(2)->Top, 2000);
    EXPECT_TRUE(shellState().gbStyleChanged);
    // A refused value returns false and moves nothing: the selection still reports the 2000 set
    // before.
    EXPECT_FALSE(designerLink().ChangeTop(16840));
    EXPECT_EQ(designerLink().selectedGeometry().top, 2000);

    // A line's place shows as its two ends, under captions that say so.
    design::CLinePrintStyle *line = page.Lines.Add();
    line->Pos1 = {567, 1134};
    line->Pos2 = {1701, 1134};
    // The selection is written straight into the designer state: the item as kind and 1-based
    // index, and the kind once more on its own. SetTlbXYWidthHeight then has a line to show.
    designer::designerState().gobjSelectedItem = {design::KindLine, 1};
    designer::designerState().gbytSelectedKind = design::KindLine;
    form->SetTlbXYWidthHeight();
    EXPECT_EQ(bar.text(QStringLiteral("IDM_MNUCTRLX")), QStringLiteral("1.000"));
    // For a line this box holds the second end, not a width: 567 shows as 1.000, so 1701 shows as
    // 3.000, where the width of 1134 would show as 2.000.
    EXPECT_EQ(bar.text(QStringLiteral("IDM_MNUCTRLW")), QStringLiteral("3.000"));
    QStringList captions;
    for (const QLabel *label : window.findChildren<QLabel *>())
        captions.append(label->text());
    EXPECT_TRUE(captions.contains(QStringLiteral("X1(cm)")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Y2(cm)")));

    window.DispatchCommand(QStringLiteral("IDM_MNUINSCTRL4"));
    EXPECT_EQ(designer::designerState().gintToolKind, 4);
}

TEST(DesignerWiring, ThePreviewAndTheSpecialInputSheetHideTheToolWindowsAndTheyComeBack)
{
    DesignerReset reset;
    msgbox::scriptAnswers({});
    design::gobjDesignSheets().Clear();
    design::gobjDesignSheets().Add(std::nullopt, 0, QStringLiteral("A"), QStringLiteral("A"));
    gstrCurrentSheet() = QStringLiteral("A");
    MDIMain window;
    InitDocumentTable(&window);
    InstallDesigner();
    window.show();
    shellServices().ViewDesignWindow();
    QApplication::processEvents();
    ASSERT_NE(designer::designerState().gobjDesignForm, nullptr);

    ShowPropertyWindow();
    ASSERT_NE(frmProperty::instance(), nullptr);
    ASSERT_TRUE(frmProperty::instance()->isVisible());
    // The move bar may never have been created, so the instance is tested before its visibility.
    EXPECT_FALSE(frmMoveBar::instance() && frmMoveBar::instance()->isVisible());

    // The preview hides what is open and shows again only that.
    designerLink().setToolWindowsVisible(false);
    EXPECT_FALSE(frmProperty::instance()->isVisible());
    // The flag records that the user has the window open, not that it is on screen now; it has to
    // survive the hiding for the window to come back.
    EXPECT_TRUE(shellState().gbPropertyShown);
    designerLink().setToolWindowsVisible(true);
    EXPECT_TRUE(frmProperty::instance()->isVisible());
    EXPECT_FALSE(frmMoveBar::instance() && frmMoveBar::instance()->isVisible());

    // The special-input sheet hides it; it still counts as shown, and the next showing brings
    // it back.
    designerLink().hidePropertyWindow();
    EXPECT_FALSE(frmProperty::instance()->isVisible());
    EXPECT_TRUE(shellState().gbPropertyShown);
    ShowPropertyWindow();
    EXPECT_TRUE(frmProperty::instance()->isVisible());
    // DesignerReset does not close the property window, so the test does it itself.
    frmProperty::closeInstance();
}

namespace {

// Notes the mouse pointer at the moment the designer reports the style changed.
class PointerAtChange final : public DesignerHost
{
public:
    void markStyleChanged() override
    {
        // Qt returns null when no override pointer is set; that is noted as the plain arrow.
        const QCursor *cursor = QApplication::overrideCursor();
        shapes.append(cursor ? cursor->shape() : Qt::ArrowCursor);
    }
    // One entry per report, so the length also tells how often the style was marked as changed.
    QList<Qt::CursorShape> shapes;
};

} // namespace

TEST(DesignerWiring, TheBackgroundPictureIsChosenInItsOwnDialogAndLoadedUnderTheWaitPointer)
{
    DesignerReset reset;
    msgbox::scriptAnswers({});
    design::gobjDesignSheets().Clear();
    design::gobjDesignSheets().Add(std::nullopt, 0, QStringLiteral("A"), QStringLiteral("A"));
    gstrCurrentSheet() = QStringLiteral("A");
    MDIMain window;
    InitDocumentTable(&window);
    InstallDesigner();
    window.show();
    shellServices().ViewDesignWindow();
    QApplication::processEvents();
    ASSERT_NE(designer::designerState().gobjDesignForm, nullptr);
    const QString folder = testsupport::freshFolder(QStringLiteral("backpicture"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(folder + QStringLiteral("/scan.bmp"), "BMP"));

    QString title;
    QString filter;
    QString answer;
    // Stands in for the file dialog. It captures by reference, so each step below picks its file
    // by assigning answer first; while answer is still empty, the call counts as cancelled.
    dataDialogHooks().openFileName = [&](QWidget *, const QString &t, const QString &, const QString &f) -> QString {
        title = t;
        filter = f;
        return answer;
    };
    PointerAtChange host;
    setDesignerHost(&host);
    const design::CDesignPage &page = *design::gobjDesignSheets().Item(QStringLiteral("A"))->DPages.Item(1);

    // Cancelled: nothing changes.
    shellServices().InsertBackPicture();
    EXPECT_EQ(title, QStringLiteral("挿入する図の選択"));
    EXPECT_EQ(filter.split(QStringLiteral(";;")),
              (QStringList{QStringLiteral("ビットマップ(*.bmp)"), QStringLiteral("アイコンファイル (*.ico)"),
                           QStringLiteral("メタファイル (*.wmf *.emf)"), QStringLiteral("GIF ファイル (*.gif)"),
                           QStringLiteral("JPEG ファイル (*.jpg)"), QStringLiteral("全てのファイル (*.*)")}));
    EXPECT_TRUE(page.PicFilePath.isEmpty());
    EXPECT_TRUE(host.shapes.isEmpty());

    // A name typed without extension is the bitmap of that name, loaded under the wait pointer.
    answer = folder + QStringLiteral("/scan");
    shellServices().InsertBackPicture();
    EXPECT_EQ(page.PicFilePath, folder + QStringLiteral("/scan.bmp"));
    // A single entry proves two things: the change was reported once, and the wait pointer was
    // still set at that moment. The next line checks that it was taken off afterwards.
    EXPECT_EQ(host.shapes, QList<Qt::CursorShape>{Qt::WaitCursor});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());

    // A GIF (offered by the filter, not taken as a background) is refused with a word and the
    // page keeps its picture; a file of a taken type that is no picture is said as well.
    ASSERT_TRUE(picture.save(folder + QStringLiteral("/logo.gif"), "GIF")
                || QFile(folder + QStringLiteral("/logo.gif")).open(QIODevice::WriteOnly));
    // The file may be empty if Qt has no GIF writer; that is enough, since the refusal expected
    // here is about the type and not the content.
    answer = folder + QStringLiteral("/logo.gif");
    shellServices().InsertBackPicture();
    EXPECT_EQ(page.PicFilePath, folder + QStringLiteral("/scan.bmp"));
    QFile broken(folder + QStringLiteral("/broken.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    answer = broken.fileName();
    shellServices().InsertBackPicture();
    const QList<msgbox::Shown> shown = msgbox::shownMessages();
    // One message for each refused file, in the order they were tried; the cancelled and the
    // successful choice added none.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].prompt.startsWith(QStringLiteral("logo.gif は背景の図に使えません。")));
    EXPECT_EQ(shown[1].prompt, QStringLiteral("broken.jpg を図として読み込めませんでした。"));
    // The host is a local that dies before DesignerReset runs, so it is unhooked here. The dialog
    // hook goes too, as it refers to locals of this test.
    setDesignerHost(nullptr);
    dataDialogHooks() = DataDialogHooks{};
}

TEST(DesignerWiring, OkInTheSubmissionListRecountsThePagesOfAPerReceiverSheet)
{
    DesignerReset reset;
    ScopedApplicationState scoped;
    msgbox::scriptAnswers({});
    design::gobjDesignSheets().Clear();
    design::CDesignSheet *sheet = design::gobjDesignSheets().Add(std::nullopt, 0, QStringLiteral("A"), QStringLiteral("A"));
    sheet->ShType = 0;
    sheet->MainShNo = 12;  // one page per receiver
    gstrCurrentSheet() = QStringLiteral("A");
    MDIMain window;
    InitDocumentTable(&window);
    InstallDesigner();
    InstallDocumentWindows();
    window.show();
    shellServices().ViewDesignWindow();
    QApplication::processEvents();
    frmDesign *form = designer::designerState().gobjDesignForm;
    ASSERT_NE(form, nullptr);
    // Finds the page counter by its text among the labels of the form. Without a match it returns
    // an empty string, so the comparison fails with a readable message.
    const auto status = [form] {
        for (const QLabel *label : form->findChildren<QLabel *>())
            if (label->text().contains(QStringLiteral("ページ/")))
                return label->text();
        return QString();
    };
    EXPECT_EQ(status(), QStringLiteral("1ページ/1ページ"));

    // Three receivers ticked for printing, then OK.
    setDialogRunner([](QDialog &dialog) {
        // The runner is handed whichever dialog is to be shown; one that is not the submission
        // list is answered with 0, which is QDialog::Rejected.
        auto *list = qobject_cast<frmTeiList *>(&dialog);
        if (!list)
            return 0;
        for (int row = 0; row < 3; ++row) {
            list->ssList->item(row, 0)->setCheckState(Qt::Checked);
            list->ssList->item(row, 1)->setText(QStringLiteral("提出先%1").arg(row + 1));
        }
        list->cmdOK->click();
        // The click runs the OK handler before it returns, so the result is already set when it is
        // read.
        return int(list->result());
    });
    ASSERT_TRUE(bool(shellServices().showTeiList));
    shellServices().showTeiList(&window);
    setDialogRunner({});
    // One page per receiver and three ticked rows make three pages; the view stays on page 1, so
    // the command for the next page has somewhere to go.
    EXPECT_EQ(status(), QStringLiteral("1ページ/3ページ"));
    EXPECT_TRUE(window.commandBar().isEnabled(QStringLiteral("IDM_MNUVIEWNEXT")));
}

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

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

struct DesignerReset
{
    ~DesignerReset()
    {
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
    for (const qint32 left : {1000, 1500}) {
        design::CLabelPrintStyle *label = page.Labels.Add();
        label->Move(left, left, 800, 300);
    }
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
    EXPECT_FALSE(designerLink().ChangeTop(16840));
    EXPECT_EQ(designerLink().selectedGeometry().top, 2000);

    // A line's place shows as its two ends, under captions that say so.
    design::CLinePrintStyle *line = page.Lines.Add();
    line->Pos1 = {567, 1134};
    line->Pos2 = {1701, 1134};
    designer::designerState().gobjSelectedItem = {design::KindLine, 1};
    designer::designerState().gbytSelectedKind = design::KindLine;
    form->SetTlbXYWidthHeight();
    EXPECT_EQ(bar.text(QStringLiteral("IDM_MNUCTRLX")), QStringLiteral("1.000"));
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
    EXPECT_FALSE(frmMoveBar::instance() && frmMoveBar::instance()->isVisible());

    // The preview hides what is open and shows again only that.
    designerLink().setToolWindowsVisible(false);
    EXPECT_FALSE(frmProperty::instance()->isVisible());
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
    frmProperty::closeInstance();
}

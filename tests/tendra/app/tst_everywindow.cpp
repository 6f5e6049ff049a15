// Every window of the program on the smallest screen it supports (1024 x 768): it fits with
// room for its title bar, every control can be reached, and every label that names an access
// key hands it to the control it labels.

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

#include <frmAreaCode.h>
#include <frmCompareKihon.h>
#include <frmInputDate.h>
#include <frmKihonReferSelect.h>
#include <frmOldDate.h>
#include <frmSelectAddress.h>
#include <frmTdtDtSel.h>

#include <frmPageSet.h>
#include <frmPreviewSheet.h>
#include <frmPrintMultiSel.h>
#include <frmSelEachPrintSheet.h>
#include <frmSelectReceiver.h>

#include <frmSinsei.h>

#include <frmDesign.h>
#include <frmFukusha.h>
#include <frmMoveBar.h>

#include <frmMeiboMasterSingle.h>
#include <frmMeiboSennin.h>
#include <frmMeibomaster.h>
#include <frmSaveTypeMst.h>
#include <frmSelCode.h>
#include <frmSikakuSel.h>
#include <frmSort.h>
#include <frmYakushoku.h>

#include <applicationstate.h>
#include <msgbox.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// The screen less a title bar.
constexpr int kScreenWidth = 1024;
// This leaves 738 pixels. QWidget's width() and height() leave out the window frame, so a window
// 750 high fails although 750 is less than 768.
constexpr int kUsableHeight = 768 - 30;

struct WindowCase
{
    // Goes into every failure message and becomes the file name of the picture, so two entries of
    // one name would overwrite each other's picture.
    const char *name;
    // Makes the window only when called and hands its ownership to the caller. A std::function
    // holds plain lambdas and the one that captures the roster alike.
    std::function<std::unique_ptr<QWidget>()> make;
};

// Serves the windows whose constructor can be called without arguments; the others bring their own
// lambda in the table.
template<typename W>
WindowCase plain(const char *name)
{
    return {name, [] { return std::unique_ptr<QWidget>(new W); }};
}

// Whether a control lies in a scrolling area (reachable by scrolling) rather than on the window.
bool scrolls(const QWidget *control, const QWidget *window)
{
    // The walk begins at the parent and stops short of the window, so neither the control itself
    // nor the window counts as its scrolling area. A box on a scroll area's page is found by way
    // of the page and the viewport.
    for (const QWidget *up = control->parentWidget(); up && up != window; up = up->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(up))
            return true;
    return false;
}

// The checks are EXPECTs, so one window reports everything wrong with it and the windows after it
// are still checked.
void checkWindow(QWidget &window, const char *name)
{
    window.show();
    // Lets pending layout and resize events arrive first; before them, sizes and positions need
    // not be the ones the clerk sees.
    QApplication::processEvents();
    // For a look at every window: TENDRA_SHOT_DIR=folder keeps a picture of each.
    if (const QString shots = qEnvironmentVariable("TENDRA_SHOT_DIR"); !shots.isEmpty())
        window.grab().save(shots + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png"));
    EXPECT_LE(window.width(), kScreenWidth) << name;
    EXPECT_LE(window.height(), kUsableHeight) << name;
    // The layout's demand and the minimum set by hand, whichever is larger on each axis: 900 x 400
    // and 600 x 500 give 900 x 500. Without a layout the hint is invalid (-1) and the set minimum
    // stands.
    const QSize smallest = window.minimumSizeHint().expandedTo(window.minimumSize());
    EXPECT_LE(smallest.width(), kScreenWidth) << name;
    EXPECT_LE(smallest.height(), kUsableHeight) << name;

    const QRect inside = window.rect();
    for (QWidget *control : window.findChildren<QWidget *>()) {
        // isVisibleTo leaves out what is hidden within the window, such as controls on a tab page
        // not in front; those are not measured.
        if (!control->isVisibleTo(&window) || scrolls(control, &window))
            continue;
        // Check boxes and option buttons are QAbstractButtons too. Labels and frames may reach
        // over the edge without failing.
        if (!qobject_cast<QAbstractButton *>(control) && !qobject_cast<QLineEdit *>(control)
            && !qobject_cast<QComboBox *>(control))
            continue;
        // A control's own position counts from its parent, hence mapTo: a button at 10,20 in a
        // frame at 500,700 lies at 510,720. If it is 30 high, it ends at 750 and fails in a window
        // 738 high, since the whole rectangle must lie inside.
        const QRect place(control->mapTo(&window, QPoint(0, 0)), control->size());
        EXPECT_TRUE(inside.contains(place)) << name << ": " << control->metaObject()->className() << " \""
                                            << control->property("text").toString().toStdString() << "\" at "
                                            << place.x() << "," << place.y();
    }

    // Finds "&Name", but not "A & B" or "A && B", where no ampersand stands right before a letter.
    static const QRegularExpression mnemonic(QStringLiteral("&[^&\\s]"));
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (label->textFormat() == Qt::RichText || !label->text().contains(mnemonic))
            continue;
        // QLabel passes its access key to its buddy only. Hidden labels are checked as well, since
        // nothing above filters them out.
        EXPECT_NE(label->buddy(), nullptr) << name << ": label \"" << label->text().toStdString() << "\"";
    }
}

} // namespace

TEST(EveryWindow, FitsTheSmallestScreenWithEveryControlReachable)
{
    ScopedApplicationState data;
    msgbox::scriptAnswers({});  // what a window says while it loads is not the matter here
    data.state().gtStaff.resize(3);
    ResetStaffOrder(data.state());
    // Made before the table and destroyed after it, because the lambda for frmMeiboMasterSingle
    // holds a reference to this pointer.
    auto roster = std::make_unique<frmMeibomaster>();

    // Filling the table makes no window; each lambda runs in the loop below.
    const std::vector<WindowCase> windows = {
        // The main window takes the screen it opens on: here the smallest one.
        {"MDIMain",
         [] {
             auto window = std::make_unique<MDIMain>();
             // At exactly the limits the size checks pass, unless the window's own minimum forces
             // it larger.
             window->resize(kScreenWidth, kUsableHeight);
             return std::unique_ptr<QWidget>(std::move(window));
         }},
        plain<frmAbout>("frmAbout"),
        plain<frmDocuMaker>("frmDocuMaker"),
        plain<frmInputName>("frmInputName"),
        plain<frmOption>("frmOption"),
        plain<frmSaveMessage>("frmSaveMessage"),
        plain<frmSplash>("frmSplash"),
        plain<frmStartDlg>("frmStartDlg"),
        plain<frmTip>("frmTip"),
        plain<frmTipsStyle>("frmTipsStyle"),
        plain<frmUpdateInterval>("frmUpdateInterval"),
        plain<frmCopyOldDataFile>("frmCopyOldDataFile"),
        plain<frmFileOpen>("frmFileOpen"),
        plain<frmFileSave>("frmFileSave"),
        plain<frmSaveDlg>("frmSaveDlg"),
        plain<frmStyleOpen>("frmStyleOpen"),
        plain<frmStyleSave>("frmStyleSave"),
        plain<frmAreaCode>("frmAreaCode"),
        plain<frmCompareKihon>("frmCompareKihon"),
        plain<frmInputDate>("frmInputDate"),
        plain<frmKihonReferSelect>("frmKihonReferSelect"),
        plain<frmOldDate>("frmOldDate"),
        plain<frmSelectAddress>("frmSelectAddress"),
        plain<frmTdtDtSel>("frmTdtDtSel"),
        plain<frmSaveTypeMst>("frmSaveTypeMst"),
        plain<frmSelCode>("frmSelCode"),
        plain<frmSikakuSel>("frmSikakuSel"),
        plain<frmSort>("frmSort"),
        plain<frmYakushoku>("frmYakushoku"),
        plain<print::frmPageSet>("frmPageSet"),
        plain<print::frmPreviewSheet>("frmPreviewSheet"),
        plain<print::frmPrintMultiSel>("frmPrintMultiSel"),
        plain<print::frmSelEachPrintSheet>("frmSelEachPrintSheet"),
        plain<print::frmSelectReceiver>("frmSelectReceiver"),
        plain<frmSinsei>("frmSinsei"),
        plain<frmDesign>("frmDesign"),
        plain<frmFukusha>("frmFukusha"),
        {"frmMoveBar", [] { return std::unique_ptr<QWidget>(new frmMoveBar(nullptr)); }},
        {"frmMeiboSennin",
         [] {
             return std::unique_ptr<QWidget>(
                 new frmMeiboSennin(1, QStringLiteral("1"), QStringLiteral("佐藤一郎"), QString(), {212}, nullptr));
         }},
        {"frmMeiboMasterSingle",
         [&roster] { return std::unique_ptr<QWidget>(new frmMeiboMasterSingle(roster.get(), 3, 1)); }},
    };
    for (const WindowCase &c : windows) {
        // Destroyed at the end of each round, so no window of the table is still there when the
        // next is made.
        std::unique_ptr<QWidget> window = c.make();
        checkWindow(*window, c.name);
    }
    // The roster is a document window: its labels count, its size is the main window's area.
    static const QRegularExpression mnemonic(QStringLiteral("&[^&\\s]"));
    for (const QLabel *label : roster->findChildren<QLabel *>()) {
        if (label->text().contains(mnemonic)) {
            EXPECT_NE(label->buddy(), nullptr) << "frmMeibomaster: label \"" << label->text().toStdString() << "\"";
        }
    }
    // Reached after failed EXPECTs too. An ASSERT added above could return early and leave the
    // empty script set for later tests in the same process.
    msgbox::resetScript();
}

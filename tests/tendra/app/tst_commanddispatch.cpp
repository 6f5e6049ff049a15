#include "shelltestwindows.h"

#include <MDIMain.h>
#include <commandbar.h>
#include <shellservices.h>
#include <shellstate.h>
#include <toolinput.h>

#include <MdlErrTrap.h>
#include <applicationstate.h>
#include <entryguard.h>
#include <entrylimit.h>
#include <msgbox.h>
#include <vberror.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QThread>
#include <QToolBar>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <new>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

struct ScriptReset
{
    ~ScriptReset()
    {
        msgbox::resetScript();
        setDesignerLink(nullptr);
        shellState() = ShellState();
    }
};

// Lets queued events and timers run for a while.
void runEvents(int milliseconds = 30)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

// Runs events until the window's deferred edit command has run. The minute only bounds how
// long a command that never runs is waited for: no load on the machine delays one that long.
void runPendingEdit(const MDIMain &window)
{
    QElapsedTimer clock;
    clock.start();
    while (window.isEditCommandPending() && clock.elapsed() < 60000) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

// A main window with one active child.
struct Shell
{
    MDIMain window;
    RecordingChild *child = new RecordingChild;
    Shell()
    {
        window.show();
        QMdiSubWindow *sub = window.mdiArea()->addSubWindow(child);
        sub->show();
        window.mdiArea()->setActiveSubWindow(sub);
    }
    ~Shell() { widgets::setEntryNoticeReceiver({}); }
    CommandBar &bar() { return window.commandBar(); }
    // What was said at a box of the bar (its refusals).
    QStringList notices;
    void hearNotices()
    {
        widgets::setEntryNoticeReceiver([this](const QString &message) { notices << message; });
    }
    // Types a text into a box as the user would: focus, change, end of editing.
    void type(const QString &id, const QString &text)
    {
        window.RememberToolText(id);
        bar().setText(id, text);
        Q_EMIT bar().boxEdited(id);
        window.ApplyToolText(id);
    }
};

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// A shell whose designer has an item of `kind` selected, its messages answered by script and
// what is said at its boxes heard.
struct DesignerShell
{
    explicit DesignerShell(int kind)
    {
        designer.kind = kind;
        setDesignerLink(&designer);
        shell.hearNotices();
    }
    ScriptReset reset;
    bool scripted = (msgbox::scriptAnswers({}), true);  // before the shell, which may say something
    RecordingDesigner designer;
    Shell shell;
};

} // namespace

TEST(DeferredEdit, CutRunsOnceOnTheActiveWindowAfterTheClick)
{
    Shell shell;
    ASSERT_EQ(shell.window.activeChild(), shell.child);
    shell.window.DispatchCommand(QStringLiteral("IDM_MNUEDITCUT"));
    EXPECT_TRUE(shell.child->calls.isEmpty());  // not during the click
    EXPECT_TRUE(shell.window.isEditCommandPending());
    runPendingEdit(shell.window);
    EXPECT_EQ(shell.child->calls, QStringList{QStringLiteral("fncCut")});

    // Two clicks before a tick: only the last one runs, once.
    shell.child->calls.clear();
    shell.window.DispatchCommand(QStringLiteral("IDM_MNUPOPCUT"));
    shell.window.DispatchCommand(QStringLiteral("IDM_MNUEDITCOPY"));
    runPendingEdit(shell.window);
    EXPECT_EQ(shell.child->calls, QStringList{QStringLiteral("fncCopy")});
}

TEST(DeferredEdit, EachCodeCallsItsMember)
{
    Shell shell;
    const struct { const char *id, *member; } cases[] = {
        {"IDM_MNUEDITPASTE", "fncPaste"}, {"IDM_MNUPOPPASTE", "fncPaste"}, {"IDM_MNUEDITDELROW", "DeleteRow"},
        {"IDM_MNUEDITDELCOL", "DeleteCol"}, {"IDM_MNUEDITALL", "SelectAll"}, {"IDM_MNUPOPCOPY", "fncCopy"},
    };
    for (const auto &c : cases) {
        shell.child->calls.clear();
        shell.window.DispatchCommand(QString::fromLatin1(c.id));
        runPendingEdit(shell.window);
        EXPECT_EQ(shell.child->calls, QStringList{QString::fromLatin1(c.member)}) << c.id;
    }
}

TEST(Dispatch, ChildMembersAndServicesAreReached)
{
    ScriptReset reset;
    Shell shell;
    const struct { const char *id, *call; } cases[] = {
        {"IDM_MNUVIEWTOP", "ChangePage 0"}, {"IDM_MNUVIEWNEXT", "ChangePage 2"},
        {"IDM_MNUVIEWLAST", "ChangePage 3"}, {"IDM_MNUSORTDSC", "SortAZ 1"},
        {"IDM_MNUORDERFRONT", "ChangeZOrder 0"}, {"IDM_MNUORDERBACK", "ChangeZOrder 1"},
    };
    for (const auto &c : cases) {
        shell.child->calls.clear();
        shell.window.DispatchCommand(QString::fromLatin1(c.id));
        EXPECT_EQ(shell.child->calls, QStringList{QString::fromLatin1(c.call)}) << c.id;
    }
    // A member the window lacks is ignored.
    shell.child->calls.clear();
    shell.window.DispatchCommand(QStringLiteral("IDM_MNUINSPAGE"));
    EXPECT_TRUE(shell.child->calls.isEmpty());

    QList<int> recent;
    QStringList opened;
    shellServices().OpenRecentFile = [&](int n) { recent << n; };
    shellServices().mnuFileOpen_Click = [&](const QString &data, const QString &style) { opened << data << style; };
    shell.window.DispatchCommand(QStringLiteral("IDM_MNUFILERECENT3"));
    shell.window.DispatchCommand(QStringLiteral("IDM_MNUFILEOPEN"));
    EXPECT_EQ(recent, QList<int>{3});
    EXPECT_EQ(opened, (QStringList{QString(), QString()}));
    // The tools menu opens the officeholder names window, owned by the main window.
    QWidget *namesOwner = nullptr;
    shellServices().showMinisterNames = [&](QWidget *owner) { namesOwner = owner; };
    shell.window.DispatchCommand(QStringLiteral("IDM_MNUTOOLMINISTER"));
    EXPECT_EQ(namesOwner, &shell.window);
    shellServices() = ShellServices();
}

TEST(Dispatch, AFailingCommandIsReportedAndChangesNothing)
{
    ScriptReset reset;
    msgbox::scriptAnswers({});
    Shell shell;
    const struct { std::function<void()> raise; qint32 number; } cases[] = {
        {[] { throw vb::makeError(vb::Overflow); }, 6},
        {[] { throw std::bad_alloc(); }, 7},
        {[] { throw std::runtime_error("vector::_M_range_check"); }, 51},
        {[] { throw 42; }, 51},
    };
    for (const auto &c : cases) {
        msgbox::resetScript();
        msgbox::scriptAnswers({});
        appState().gbDataChanged = true;
        // The save breaks off before it is done.
        shellServices().mnuFileOverWrite_Click = [&] {
            c.raise();
            appState().gbDataChanged = false;
        };
        shell.window.DispatchCommand(QStringLiteral("IDM_MNUFILEOVWRITE"));
        const QList<msgbox::Shown> shown = msgbox::shownMessages();
        ASSERT_EQ(shown.size(), 1) << c.number;
        EXPECT_EQ(shown.first().prompt, ErrorMessageText(c.number, vb::errorDescription(c.number))) << c.number;
        EXPECT_FALSE(shown.first().prompt.isEmpty());
        EXPECT_TRUE(appState().gbDataChanged) << c.number;
    }
    // The window goes on working after the failure.
    shell.window.DispatchCommand(QStringLiteral("IDM_MNUVIEWTOP"));
    EXPECT_EQ(shell.child->calls, QStringList{QStringLiteral("ChangePage 0")});
    shellServices() = ShellServices();
    appState().gbDataChanged = false;
}

TEST(Dispatch, ClosingWithDocumentsOpenTakesThemAlong)
{
    // Two windows of one caption, both listed: the list's clean-up and the area's activation
    // signals must not reach a main window that is being destroyed (the sanitized run checks).
    auto *window = new MDIMain;
    window->show();
    QPointer<RecordingChild> first = new RecordingChild(QString::fromUtf8("様式１"));
    QPointer<RecordingChild> second = new RecordingChild(QString::fromUtf8("様式１"));
    for (RecordingChild *child : {first.data(), second.data()}) {
        QMdiSubWindow *sub = window->mdiArea()->addSubWindow(child);
        sub->show();
        window->mdiArea()->setActiveSubWindow(sub);
    }
    ASSERT_TRUE(window->commandBar().exists(QString::fromUtf8("様式１")));
    delete window;
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
}

TEST(Dispatch, NoActiveWindowMakesChildCommandsDoNothing)
{
    MDIMain window;
    window.DispatchCommand(QStringLiteral("IDM_MNUEDITCUT"));
    runEvents(10);
    window.DispatchCommand(QStringLiteral("IDM_MNUVIEWNEXT"));
    EXPECT_EQ(window.activeChild(), nullptr);
}

TEST(Dispatch, ToolbarTogglesShowAndHideTheirToolbars)
{
    MDIMain window;
    window.show();
    CommandBar &bar = window.commandBar();
    bar.setState(QStringLiteral("IDM_MNUTLB1"), 0);
    window.DispatchCommand(QStringLiteral("IDM_MNUTLB1"));
    EXPECT_FALSE(bar.toolbar(u("整列"))->isVisible());
    window.DispatchCommand(QStringLiteral("IDM_MNUVIEWTLB"));
    EXPECT_EQ(bar.state(QStringLiteral("IDM_MNUTLB1")), 0);
    EXPECT_EQ(bar.state(QStringLiteral("IDM_MNUTLB0")), 1);
}

TEST(Dispatch, HiddenToolsLeaveThePopupAndKeepTheirEnabledFlag)
{
    MDIMain window;
    CommandBar &bar = window.commandBar();
    const QString code = QStringLiteral("IDM_MNUPOPSELCODE");
    QAction *action = bar.action(code);
    ASSERT_TRUE(action);
    ASSERT_TRUE(bar.menu(QStringLiteral("IDM_MNUPOPUP2"))->actions().contains(action));
    bar.setEnabled(code, true);
    bar.setVisible(code, false);
    EXPECT_FALSE(bar.isVisible(code));
    EXPECT_FALSE(action->isVisible());
    EXPECT_TRUE(bar.isEnabled(code));
    bar.setVisible(code, true);
    EXPECT_TRUE(action->isVisible());
    EXPECT_TRUE(action->isEnabled());
    // Disabled while hidden: it comes back disabled.
    bar.setVisible(code, false);
    bar.setEnabled(code, false);
    bar.setVisible(code, true);
    EXPECT_TRUE(bar.isVisible(code));
    EXPECT_FALSE(action->isEnabled());
}

TEST(ToolInput, ZoomBox)
{
    const struct { const char *text; float percent; const char *shown; const char *error; } cases[] = {
        {"150", 150, "150%", ""},
        {"150%", 150, "150%", ""},
        {"75", 75, "75%", ""},
        {"500%", 500, "500%", ""},
        {"74", 0, "", "75 ～ 500%の間で入力してください"},
        {"501%", 0, "", "75 ～ 500%の間で入力してください"},
        {"abc", 0, "", "数値を入力してください。"},
        {"%", 0, "", "数値を入力してください。"},
        {"", 0, "", "数値を入力してください。"},
    };
    for (const auto &c : cases) {
        const Result<ZoomInput> input = parseZoomInput(u(c.text));
        if (*c.error) {
            ASSERT_FALSE(input) << c.text;
            EXPECT_EQ(input.error(), u(c.error)) << c.text;
        } else {
            ASSERT_TRUE(input) << c.text;
            EXPECT_EQ(input->percent, c.percent);
            EXPECT_EQ(input->boxText, u(c.shown));
        }
    }
}

TEST(ToolInput, FontSizeBoxAndSteps)
{
    const struct { const char *text; float size; const char *shown; const char *cut; } cases[] = {
        {"7.456", 7.46f, "7.46", "7.456"},
        {"0.5", 1.0f, "1", "0.5"},
        {"1234567", 400.0f, "400", "123456"},
        {"12", 12.0f, "12", "12"},
    };
    for (const auto &c : cases) {
        const Result<FontSizeInput> input = parseFontSizeInput(u(c.text));
        ASSERT_TRUE(input) << c.text;
        EXPECT_FLOAT_EQ(input->size, c.size) << c.text;
        EXPECT_EQ(input->boxText, u(c.shown)) << c.text;
        EXPECT_EQ(input->cutText, u(c.cut)) << c.text;
    }
    EXPECT_EQ(parseFontSizeInput(u("x")).error(), u("数値を入力してください。"));

    const struct { const char *from; bool up; const char *to; } steps[] = {
        {"14", true, "15"}, {"72", true, "72"}, {"80", true, "72"}, {"2", false, "2"}, {"10", false, "9"},
        {"abc", true, "1"}, {"abc", false, "2"},
    };
    for (const auto &s : steps)
        EXPECT_EQ(stepFontSizeText(u(s.from), s.up), u(s.to)) << s.from << s.up;
}

TEST(ToolInput, RefusedValuesBringBackTheTextAtFocus)
{
    ScriptReset reset;
    msgbox::scriptAnswers({});
    Shell shell;
    shell.hearNotices();
    shell.bar().setText(QStringLiteral("IDM_MNUFMTZOOM"), QStringLiteral("100%"));
    shell.type(QStringLiteral("IDM_MNUFMTZOOM"), QStringLiteral("74"));
    EXPECT_EQ(shell.bar().text(QStringLiteral("IDM_MNUFMTZOOM")), QStringLiteral("100%"));
    // Said at the box, as every refused entry is.
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    EXPECT_EQ(shell.notices, QStringList{u("75 ～ 500%の間で入力してください")});
    EXPECT_TRUE(shell.child->calls.isEmpty());

    shell.type(QStringLiteral("IDM_MNUFMTZOOM"), QStringLiteral("150"));
    EXPECT_EQ(shell.bar().text(QStringLiteral("IDM_MNUFMTZOOM")), QStringLiteral("150%"));
    EXPECT_EQ(shell.child->calls, QStringList{QStringLiteral("ViewZoom 150")});

    // Choosing from the list passes the value without a check.
    shell.child->calls.clear();
    shell.bar().setText(QStringLiteral("IDM_MNUFMTZOOM"), QStringLiteral("75%"));
    shell.window.ApplyComboSelection(QStringLiteral("IDM_MNUFMTZOOM"));
    EXPECT_EQ(shell.child->calls, QStringList{QStringLiteral("ViewZoom 75")});

    // Nothing typed since the focus: nothing applied.
    shell.child->calls.clear();
    shell.window.RememberToolText(QStringLiteral("IDM_MNUFMTZOOM"));
    shell.window.ApplyToolText(QStringLiteral("IDM_MNUFMTZOOM"));
    EXPECT_TRUE(shell.child->calls.isEmpty());
}

// A number typed into the drop-downs of the command bar is taken as typed, never completed from
// the list: 「50」 into the zoom box is refused (not 500%), 「1」 into the font size is 1 (not 10),
// 「150」 is 150%. A refusal brings back the value in force (150%, not the 100% the box held when
// the clerk came to it), and leaving the box then applies nothing. After Enter the box's text is
// selected: the next number typed replaces it.
TEST(ToolInput, ANumberTypedIntoADropDownIsTakenAsTyped)
{
    widgets::guardTextEntries();
    DesignerShell designerShell(1);
    Shell &shell = designerShell.shell;
    QApplication::setActiveWindow(&shell.window);
    const struct
    {
        const char *id;
        const char *typed;
        const char *shown;  // after Enter
        const char *said;
    } cases[] = {
        {"IDM_MNUFMTZOOM", "50", "100%", "75 ～ 500%の間で入力してください"},
        {"IDM_MNUFMTZOOM", "150", "150%", ""},
        {"IDM_MNUFMTZOOM", "20", "150%", "75 ～ 500%の間で入力してください"},
        {"IDM_FONTSIZE", "1", "1", ""},
        {"IDM_FONTSIZE", "3", "3", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.typed);
        const QString id = QString::fromLatin1(c.id);
        shell.bar().setEnabled(id, true);
        QComboBox *combo = shell.bar().combo(id);
        ASSERT_TRUE(combo && combo->isVisible());
        // Coming to the box the clerk selects what it shows; after Enter it is selected.
        if (!combo->hasFocus()) {
            combo->setFocus(Qt::MouseFocusReason);
            combo->lineEdit()->selectAll();
        }
        shell.notices.clear();
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        EXPECT_EQ(combo->currentText(), QString::fromLatin1(c.typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        EXPECT_EQ(combo->currentText(), u(c.shown));
        EXPECT_EQ(shell.notices, *c.said ? QStringList{u(c.said)} : QStringList());
    }
    EXPECT_EQ(shell.child->calls, QStringList{QStringLiteral("ViewZoom 150")});
    EXPECT_EQ(designerShell.designer.calls, (QStringList{QStringLiteral("FontSize 1"), QStringLiteral("FontSize 3")}));
}

// A value of the command bar's boxes refused as a click on a button of the window ends its
// entry: said at the box (no message box), the box shows again what it held and has the focus
// back for the next key, and the click goes no further. Put right, the next click acts.
TEST(ToolInput, ARefusedBoxValueHoldsTheClickAndKeepsTheFocus)
{
    DesignerShell designerShell(4);
    Shell &shell = designerShell.shell;
    widgets::guardEntries();
    auto *button = new QPushButton(QStringLiteral("button"), shell.child);
    button->setGeometry(10, 10, 80, 24);
    button->show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, button, [&clicks] { ++clicks; });
    QApplication::setActiveWindow(&shell.window);
    const struct
    {
        const char *id;
        const char *held;
        const char *typed;
        const char *said;
    } cases[] = {
        {"IDM_MNUFMTZOOM", "100%", "74", "75 ～ 500%の間で入力してください"},
        {"IDM_FONTSIZE", "14", "1-2", "数値を入力してください。"},
        {"IDM_MNUCTRLX", "1.000", "1-2", "数値を入力してください。"},
        {"IDM_MNUCTRLW", "2.000", "0", "0以上の数値を入力してください。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        const QString id = QString::fromLatin1(c.id);
        shell.bar().setEnabled(id, true);
        shell.bar().setText(id, QString::fromLatin1(c.held));
        QWidget *focus = shell.bar().combo(id) ? static_cast<QWidget *>(shell.bar().combo(id)) : shell.bar().textBox(id);
        QLineEdit *box = shell.bar().combo(id) ? shell.bar().combo(id)->lineEdit() : shell.bar().textBox(id);
        ASSERT_TRUE(focus && box && focus->isVisible());
        focus->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(c.typed));
        shell.notices.clear();
        clicks = 0;
        QTest::mouseClick(button, Qt::LeftButton);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        EXPECT_EQ(clicks, 0) << "the click acted";
        EXPECT_TRUE(msgbox::shownMessages().isEmpty());
        EXPECT_EQ(shell.notices, QStringList{u(c.said)});
        EXPECT_EQ(box->text(), QString::fromLatin1(c.held));
        EXPECT_EQ(QApplication::focusWidget(), focus) << "the box has not the focus back";
        // The next click acts.
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(clicks, 1);
    }
}

TEST(ToolInput, PositionBoxesInCentimetres)
{
    ScriptReset reset;
    msgbox::scriptAnswers({});
    RecordingDesigner designer;
    setDesignerLink(&designer);
    Shell shell;
    shell.hearNotices();

    // Rectangle: 0 in the width box is refused before any change.
    designer.kind = 4;
    shell.bar().setText(QStringLiteral("IDM_MNUCTRLW"), QStringLiteral("2.000"));
    shell.type(QStringLiteral("IDM_MNUCTRLW"), QStringLiteral("0"));
    EXPECT_TRUE(designer.calls.isEmpty());
    ASSERT_FALSE(shell.notices.isEmpty());
    EXPECT_EQ(shell.notices.last(), u("0以上の数値を入力してください。"));
    EXPECT_EQ(shell.bar().text(QStringLiteral("IDM_MNUCTRLW")), QStringLiteral("2.000"));

    // Left 1.5 cm: 850.5 twips rounded to whole twips; the box shows the item's new left.
    designer.place.left = 851;
    shell.type(QStringLiteral("IDM_MNUCTRLX"), QStringLiteral("1.5"));
    EXPECT_EQ(designer.calls.last(), QStringLiteral("Left 851"));
    EXPECT_EQ(shell.bar().text(QStringLiteral("IDM_MNUCTRLX")), QStringLiteral("1.501"));

    // Line: 0 in the width box moves the end point; the line routine refuses it.
    designer.kind = 3;
    designer.accept = false;
    designer.calls.clear();
    shell.type(QStringLiteral("IDM_MNUCTRLW"), QStringLiteral("0"));
    EXPECT_EQ(designer.calls, QStringList{QStringLiteral("LineX2 0")});
    EXPECT_EQ(shell.notices.last(), u("シートをはみ出すコントロールが在るので変更できません"));

    designer.kind = 4;
    shell.type(QStringLiteral("IDM_MNUCTRLX"), QStringLiteral("99"));
    EXPECT_EQ(shell.notices.last(), u("入力した値が不正です。適切な値を入力してください"));
    shell.type(QStringLiteral("IDM_MNUCTRLX"), QStringLiteral("a"));
    EXPECT_EQ(shell.notices.last(), u("数値を入力してください。"));
    EXPECT_EQ(shell.notices.size(), 4);
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
}

TEST(DesignerCommands, FontAndAlignmentForwarding)
{
    ScriptReset reset;
    RecordingDesigner designer;
    setDesignerLink(&designer);
    Shell shell;

    // Align with a document window active: nothing aligned there, so the style is unchanged.
    shellState().gbStyleChanged = false;
    shell.window.DispatchCommand(QStringLiteral("IDM_MNUALIGNR"));
    EXPECT_FALSE(shellState().gbStyleChanged);

    // Bold while the designer fills the font tools: no change written back.
    shell.child->displaying = true;
    shell.window.DispatchCommand(QStringLiteral("IDM_BOLD"));
    EXPECT_TRUE(designer.calls.isEmpty());

    // A window without the flag ignores font names and bold as well.
    shell.child->displaying = std::nullopt;
    shell.window.DispatchCommand(QStringLiteral("IDM_BOLD"));
    EXPECT_TRUE(designer.calls.isEmpty());

    shell.child->displaying = false;
    shell.bar().setState(QStringLiteral("IDM_BOLD"), 1);
    shell.window.DispatchCommand(QStringLiteral("IDM_BOLD"));
    EXPECT_EQ(designer.calls, QStringList{QStringLiteral("Bold 1")});
    EXPECT_TRUE(shell.child->calls.isEmpty());  // property window never opened

    // Size from the list with the property window shown.
    shellState().gbPropertyShown = true;
    designer.calls.clear();
    shell.bar().setText(QStringLiteral("IDM_FONTSIZE"), QStringLiteral("12"));
    shell.window.ApplyComboSelection(QStringLiteral("IDM_FONTSIZE"));
    EXPECT_EQ(designer.calls, QStringList{QStringLiteral("FontSize 12")});
    EXPECT_EQ(shell.child->calls, QStringList{QStringLiteral("ChangePropertyDt ID0113 12")});

    // Stepping up from 72 stays at 72 and sets 72 again.
    designer.calls.clear();
    shell.bar().setText(QStringLiteral("IDM_FONTSIZE"), QStringLiteral("72"));
    shell.window.DispatchCommand(QStringLiteral("IDM_MNUFONTZOOM0"));
    EXPECT_EQ(shell.bar().text(QStringLiteral("IDM_FONTSIZE")), QStringLiteral("72"));
    EXPECT_EQ(designer.calls, QStringList{QStringLiteral("FontSize 72")});

    // The lock switch follows its toggle.
    shell.bar().setState(QStringLiteral("IDM_MNUFMTROCK"), 0);
    shell.window.DispatchCommand(QStringLiteral("IDM_MNUFMTROCK"));
    EXPECT_FALSE(shellState().gbLockControls);
}

TEST(WindowList, EntriesFollowTheWindowsAndBringThemToTheFront)
{
    MDIMain window;
    window.show();
    auto *first = new RecordingChild(QString::fromUtf8("様式１"));
    auto *second = new RecordingChild(QString::fromUtf8("職員名簿"));
    QMdiSubWindow *firstSub = window.mdiArea()->addSubWindow(first);
    QMdiSubWindow *secondSub = window.mdiArea()->addSubWindow(second);
    firstSub->show();
    secondSub->show();
    window.mdiArea()->setActiveSubWindow(firstSub);
    window.mdiArea()->setActiveSubWindow(secondSub);
    CommandBar &bar = window.commandBar();
    EXPECT_TRUE(bar.exists(QString::fromUtf8("様式１")));
    EXPECT_TRUE(bar.exists(QString::fromUtf8("職員名簿")));

    window.DispatchCommand(QString::fromUtf8("様式１"));
    EXPECT_EQ(window.activeChild(), first);

    delete firstSub;
    delete secondSub;
    EXPECT_FALSE(bar.exists(QString::fromUtf8("様式１")));
    EXPECT_EQ(bar.menuEntryCount(QStringLiteral("IDM_MNUWINDOW")), 3);  // the separator went too
}

TEST(ToolInput, TypedLettersAreDiscardedAndEnterEndsTheEditing)
{
    ScriptReset reset;
    msgbox::scriptAnswers({});
    Shell shell;
    shell.window.setCommandState(16);  // the zoom box belongs to the designer
    QLineEdit *zoom = shell.bar().combo(QStringLiteral("IDM_MNUFMTZOOM"))->lineEdit();
    ASSERT_NE(zoom, nullptr);
    zoom->clear();
    const struct { int key; const char *text; } keys[] = {
        {Qt::Key_1, "1"}, {Qt::Key_A, "a"}, {Qt::Key_2, "2"}, {Qt::Key_0, "0"}, {Qt::Key_Percent, "%"}};
    for (const auto &k : keys) {
        QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier, QString::fromLatin1(k.text));
        QApplication::sendEvent(zoom, &press);
    }
    EXPECT_EQ(zoom->text(), QStringLiteral("120%"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(zoom, &enter);
    EXPECT_EQ(shell.child->calls, QStringList{QStringLiteral("ViewZoom 120")});
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
}

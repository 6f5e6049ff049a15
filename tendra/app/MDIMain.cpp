#include "MDIMain.h"

#include "basMenuStatus.h"
#include "commandbar.h"
#include "commandtable.h"
#include "designerlink.h"
#include "frmAbout.h"
#include "frmDocuMaker.h"
#include "mdlChangeSize.h"
#include "mdlControlform.h"
#include "mdlHelp.h"
#include "mdlUpdate.h"
#include "servicecommands.h"
#include "shellchild.h"
#include "shellservices.h"
#include "shellstate.h"
#include "toolinput.h"
#include "windowroles.h"

#include <MdlErrTrap.h>
#include <MdlRegistory.h>
#include <apptitle.h>
#include <applicationstate.h>
#include <entryguard.h>
#include <msgbox.h>
#include <pathutil.h>
#include <recordreset.h>
#include <resstrings.h>
#include <screenfonts.h>
#include <settingsstore.h>
#include <stylefile.h>

#include <userdata.h>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <conversion.h>
#include <vberror.h>

#include <cmath>
#include <new>

namespace {

// The six boxes whose typed values are checked when their editing ends.
const QStringList &checkedBoxes()
{
    static const QStringList boxes = {QStringLiteral("IDM_FONTSIZE"), QStringLiteral("IDM_MNUCTRLX"),
                                      QStringLiteral("IDM_MNUCTRLY"), QStringLiteral("IDM_MNUCTRLW"),
                                      QStringLiteral("IDM_MNUCTRLH"), QStringLiteral("IDM_MNUFMTZOOM")};
    return boxes;
}

// Commands that call one member of the active child window.
using ChildCall = void (*)(ShellChild &);
const QHash<QString, ChildCall> &childCommands()
{
    static const QHash<QString, ChildCall> table = {
        {QStringLiteral("IDM_MNUFILESELSCAN"), [](ShellChild &c) { c.mnuFileSelectSource_Click(); }},
        {QStringLiteral("IDM_MNUFILELOADSCAN"), [](ShellChild &c) { c.mnuFileAquire_Click(); }},
        {QStringLiteral("IDM_MNUEDITUNDO"), [](ShellChild &c) { c.fncUndo(); }},
        {QStringLiteral("IDM_MNUEDITPAGEDEL"), [](ShellChild &c) { c.DeletePage(); }},
        {QStringLiteral("IDM_MNUVIEWTOP"), [](ShellChild &c) { c.ChangePage(0); }},
        {QStringLiteral("IDM_MNUVIEWBACK"), [](ShellChild &c) { c.ChangePage(1); }},
        {QStringLiteral("IDM_MNUVIEWNEXT"), [](ShellChild &c) { c.ChangePage(2); }},
        {QStringLiteral("IDM_MNUVIEWLAST"), [](ShellChild &c) { c.ChangePage(3); }},
        {QStringLiteral("IDM_MNUINSPAGE"), [](ShellChild &c) { c.InsertPage(); }},
        {QStringLiteral("IDM_MNUINSADDPAGE"), [](ShellChild &c) { c.AddPage(); }},
        {QStringLiteral("IDM_MNUINSROW"), [](ShellChild &c) { c.InsertRow(); }},
        {QStringLiteral("IDM_MNUPOPROW"), [](ShellChild &c) { c.InsertRow(); }},
        {QStringLiteral("IDM_MNUINSADDROW"), [](ShellChild &c) { c.AddRow(); }},
        {QStringLiteral("IDM_MNUINSCOL"), [](ShellChild &c) { c.InsertCol(); }},
        {QStringLiteral("IDM_MNUPOPCOL"), [](ShellChild &c) { c.InsertCol(); }},
        {QStringLiteral("IDM_MNUINSADDCOL"), [](ShellChild &c) { c.AddCol(); }},
        {QStringLiteral("IDM_MNUTOOLSELSIKAKU"), [](ShellChild &c) { c.SikakuShow(); }},
        {QStringLiteral("IDM_MNUPOPSELSIKAKU"), [](ShellChild &c) { c.SikakuShow(); }},
        {QStringLiteral("IDM_MNUTOOLSELCODE"), [](ShellChild &c) { c.CodeShow(); }},
        {QStringLiteral("IDM_MNUPOPSELCODE"), [](ShellChild &c) { c.CodeShow(); }},
        {QStringLiteral("IDM_MNUTOOLSORT"), [](ShellChild &c) { c.ShowSortForm(); }},
        {QStringLiteral("IDM_MNUSORTASC"), [](ShellChild &c) { c.SortAZ(0); }},
        {QStringLiteral("IDM_MNUSORTDSC"), [](ShellChild &c) { c.SortAZ(1); }},
    };
    return table;
}

// Deferred edit codes 0 to 5 and the commands that queue them.
const QHash<QString, int> &editCommands()
{
    static const QHash<QString, int> table = {
        {QStringLiteral("IDM_MNUEDITCUT"), 0},   {QStringLiteral("IDM_MNUPOPCUT"), 0},
        {QStringLiteral("IDM_MNUEDITCOPY"), 1},  {QStringLiteral("IDM_MNUPOPCOPY"), 1},
        {QStringLiteral("IDM_MNUEDITPASTE"), 2}, {QStringLiteral("IDM_MNUPOPPASTE"), 2},
        {QStringLiteral("IDM_MNUEDITDELROW"), 3}, {QStringLiteral("IDM_MNUEDITDELCOL"), 4},
        {QStringLiteral("IDM_MNUEDITALL"), 5},
    };
    return table;
}

} // namespace

MDIMain::MDIMain(QWidget *parent)
    : QMainWindow(parent)
    , m_mdiArea(new QMdiArea(this))
{
    setWindowTitle(gstrTitle);
    setObjectName(QStringLiteral("MDIMain"));
    setCentralWidget(m_mdiArea);
    // The help line is there from the start: the area keeps one height, and the pane and the
    // docked windows do not shift when the first help text comes.
    statusBar();
    // The settings keep no size of the main window: it takes the screen it opens on (shown
    // maximised by the load steps; this is the size it comes back to).
    if (const QScreen *screen = this->screen())
        setGeometry(screen->availableGeometry());
    else
        resize(1024, 768 - 30);
    m_commandBar = new CommandBar(this);
    m_timerEdit = new QTimer(this);
    m_timerEdit->setInterval(1);
    m_timerEdit->setSingleShot(true);
    connect(m_timerEdit, &QTimer::timeout, this, &MDIMain::RunEditCommand);
    connect(m_commandBar, &CommandBar::toolClicked, this, &MDIMain::DispatchCommand);
    connect(m_commandBar, &CommandBar::comboSelected, this, &MDIMain::ApplyComboSelection);
    connect(m_commandBar, &CommandBar::boxFocused, this, &MDIMain::RememberToolText);
    connect(m_commandBar, &CommandBar::boxEdited, this, [this] { mbToolEdited = true; });
    connect(m_commandBar, &CommandBar::boxEditEnded, this, &MDIMain::ApplyToolText);
    connect(m_commandBar, &CommandBar::dropDownPressed, this, &MDIMain::ShowColorToolbar);
    InitCommandStates(*m_commandBar);
    ApplyCommandState(*m_commandBar, commands::StateMain);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &MDIMain::listWindow);
}

void MDIMain::listWindow(QMdiSubWindow *sub)
{
    // Commands that need a window (arranging them) follow the windows that come and go.
    RefreshCommandState(*m_commandBar);
    if (!sub)
        return;
    const QWidget *content = sub->widget() ? sub->widget() : sub;
    const QString caption = content->windowTitle();
    if (caption.isEmpty())
        return;
    AddWindowListEntry(*m_commandBar, caption);
    if (sub->property("windowListed").toBool())
        return;
    sub->setProperty("windowListed", true);
    // The entry goes with the last window of its caption.
    connect(sub, &QObject::destroyed, this, [this, caption](QObject *gone) {
        const QList<QMdiSubWindow *> windows = m_mdiArea->subWindowList();
        for (QMdiSubWindow *other : windows) {
            // The area may still list a window that is being destroyed.
            if (static_cast<QObject *>(other) == gone || !other->property("windowListed").isValid())
                continue;
            if ((other->widget() ? other->widget() : other)->windowTitle() == caption)
                return;
        }
        RemoveWindowListEntry(*m_commandBar, caption);
        RefreshCommandState(*m_commandBar);
    });
}

MDIMain::~MDIMain()
{
    // The area, its windows and the command bar signal this window's slots while they are
    // torn down (activation, the window list, a box losing the focus). They go first, while
    // this window is still whole, and with those connections cut.
    disconnect(m_commandBar, nullptr, this, nullptr);
    disconnect(m_timerEdit, nullptr, this, nullptr);
    disconnect(m_mdiArea, nullptr, this, nullptr);
    // Every sub-window among the area's children: the area's own list can leave some out.
    const QList<QMdiSubWindow *> windows = m_mdiArea->findChildren<QMdiSubWindow *>();
    for (QMdiSubWindow *sub : windows)
        disconnect(sub, nullptr, this, nullptr);
    // The windows go before their area: what they do as they go (the focus leaving a grid for
    // another) meets an area that is still whole.
    for (const QPointer<QMdiSubWindow> &sub : QList<QPointer<QMdiSubWindow>>(windows.cbegin(), windows.cend()))
        delete sub.data();
    delete m_mdiArea;
    m_mdiArea = nullptr;
    ClearDocumentTable();
}

QString MDIMain::layoutFilePath()
{
    return util::UserDataFolder() + QStringLiteral("/tnd80_12.atb");
}

void MDIMain::loadWindow()
{
    ShellServices &services = shellServices();
    ShellState &shell = shellState();
    setWindowTitle(gstrTitle);
    if (QFile::exists(layoutFilePath()))
        (void)m_commandBar->loadLayout(layoutFilePath());  // a damaged layout leaves the built-in one
    // The access key goes on the letter the caption shows in brackets: X quits from the open menu.
    m_commandBar->setCaption(QStringLiteral("IDM_MNUFILEEXIT"), QStringLiteral("終了(&X)"));
    // The masks come after the layout, so that no saved file can change them.
    InitCommandStates(*m_commandBar);
    ApplyCommandState(*m_commandBar, commands::StateMain);
    setProperty("Tag", QStringLiteral("MAIN"));
    showMaximized();
    InitDocumentTable(this);
    shell.gbLockControls = true;
    runService(services.LoadRecentFiles);
    runService(services.LoadRecentStyles);
    ResetDocumentData();
    runService(services.InitSpreadData);
    fillFontList();
    appState().gbDataChanged = false;
    shell.gbStyleChanged = false;
    shell.gbSpreadChanged = false;
    shell.gbSpreadHasName = false;
    shell.gbSpreadShown = false;
    if (!services.LoadSyokuMaster || !services.LoadSyokuMaster())
        runService(services.SetDefaultSyokuMaster);
    shell.gstrSpreadWorkFile = util::UserDataFolder() + QStringLiteral("/editsp.fxn");
    if (QFile::exists(shell.gstrSpreadWorkFile))
        QFile::remove(shell.gstrSpreadWorkFile);
    design::SetCurrentStyleFile(gtOptions.DefStyleFile);
    m_commandBar->removeFromToolbar(QStringLiteral("IDM_MNUFILEEXIT"), commands::kStandardToolbar);
    if (appState().gstrDataFilePath.isEmpty() && gtOptions.StartUpDlg)
        runService(services.showCopyOldDataFile, 0);
    runService(services.mnuFileOpen_Click, appState().gstrDataFilePath, QString());
}

void MDIMain::fillFontList()
{
    QComboBox *box = m_commandBar->combo(QStringLiteral("IDM_FONT"));
    if (!box)
        return;
    const design::ScreenFonts fonts;
    QStringList names;
    for (qint32 i = 0; i < fonts.Count(); ++i)
        names.append(fonts.Item(i));
    // Style files name the Windows fonts; the IPA fonts stand in for them when drawn.
    for (const char *alias : {"ＭＳ 明朝", "ＭＳ ゴシック", "ＭＳ Ｐゴシック"})
        if (!names.contains(QString::fromUtf8(alias)))
            names.append(QString::fromUtf8(alias));
    if (!names.isEmpty())
        design::SortFontNames(names, 0, names.size() - 1);
    m_commandBar->setRedraw(false);
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(names);
    const int index = box->findText(QStringLiteral("ＭＳ 明朝"));
    box->setCurrentIndex(index >= 0 ? index : 0);
    m_commandBar->setRedraw(true);
}

ShellChild *MDIMain::activeChild() const
{
    QMdiSubWindow *sub = m_mdiArea->activeSubWindow();
    if (!sub)
        return nullptr;
    return dynamic_cast<ShellChild *>(sub->widget() ? sub->widget() : sub);
}

void MDIMain::setCommandState(qint32 state)
{
    ApplyCommandState(*m_commandBar, state);
}

void MDIMain::DispatchCommand(const QString &id)
{
    // A command that fails tells the user why; the handlers replace the program's data only
    // once their work is complete, so what failed half-way left the data as it was.
    try {
        dispatch(id);
    } catch (const vb::Error &error) {
        ReportError(error);
    } catch (const std::bad_alloc &) {
        ReportError(vb::makeError(7));
    } catch (...) {
        ReportError(vb::makeError(51));
    }
    bringWindowListEntryToFront(id);
}

void MDIMain::dispatch(const QString &id)
{
    ShellServices &services = shellServices();
    DesignerLink &designer = designerLink();
    CommandBar &bar = *m_commandBar;

    if (const auto it = editCommands().constFind(id); it != editCommands().cend()) {
        queueEditCommand(*it);
    } else if (const auto call = childCommands().constFind(id); call != childCommands().cend()) {
        if (ShellChild *child = activeChild())
            (*call)(*child);
    } else if (const ServiceCommand *service = findServiceCommand(id)) {
        service->run(services, this);
    } else if (id == QStringLiteral("IDM_MNUFILEEXIT")) {
        close();
    } else if (id == QStringLiteral("IDM_MNUEDITDEL") || id == QStringLiteral("IDM_MNUPOPDEL")) {
        if (QWidget *focus = QApplication::focusWidget()) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
            QApplication::sendEvent(focus, &press);
            QApplication::sendEvent(focus, &release);
        }
    } else if (id == QStringLiteral("IDM_MNUEDITFUKUSHA")) {
        designer.showDuplicateDialog(this);
    } else if (id == QStringLiteral("IDM_MNUVIEWPRO")) {
        ShowPropertyWindow();
    } else if (id == QStringLiteral("IDM_MNUVIEWMOVETOOL")) {
        designer.showMoveBar(this);
    } else if (id == QStringLiteral("IDM_MNUVIEWFSIZE")) {
        ToggleLargeFonts();
    } else if (id == QStringLiteral("IDM_MNUVIEWTLB")) {
        bar.setRedraw(false);
        for (int n = 0; n < commands::switchableToolbars().size(); ++n)
            if (QToolBar *toolbar = bar.toolbar(commands::switchableToolbars()[n]))
                bar.setState(QStringLiteral("IDM_MNUTLB%1").arg(n), toolbar->isVisible() ? 1 : 0);
        bar.setRedraw(true);
    } else if (id.startsWith(QStringLiteral("IDM_MNUTLB")) && id.size() == 11) {
        const int n = id.right(1).toInt();
        if (n >= 0 && n < commands::switchableToolbars().size())
            if (QToolBar *toolbar = bar.toolbar(commands::switchableToolbars()[n]))
                toolbar->setVisible(bar.state(id) != 0);
    } else if (id == QStringLiteral("IDM_MNUVIEWTLBC")) {
        bar.setRedraw(false);
        bar.setCaptionsShown(bar.state(id) == 1);
        bar.setRedraw(true);
    } else if (id == QStringLiteral("IDM_MNUWINTILEH")) {
        ArrangeWindows(m_mdiArea, 1);
    } else if (id == QStringLiteral("IDM_MNUWINTILEV")) {
        ArrangeWindows(m_mdiArea, 0);
    } else if (id == QStringLiteral("IDM_MNUWINCASCADE")) {
        ArrangeWindows(m_mdiArea, 2);
    } else if (id.startsWith(QStringLiteral("IDM_MNUINSCTRL")) && id.size() == 15) {
        designer.setToolKind(id.right(1).toInt());
    } else if (id == QStringLiteral("IDM_MNUALIGNL")) {
        mnuAlignLeft_Click();
    } else if (id == QStringLiteral("IDM_MNUALIGNR")) {
        mnuAlignRight_Click();
    } else if (id == QStringLiteral("IDM_MNUALIGNT")) {
        mnuAlignTop_Click();
    } else if (id == QStringLiteral("IDM_MNUALIGNB")) {
        mnuAlignBottom_Click();
    } else if (id == QStringLiteral("IDM_MNUHEIGHT")) {
        mnuAlignHeight_Click();
    } else if (id == QStringLiteral("IDM_MNUWIDTH")) {
        mnuAlignWidth_Click();
    } else if (id == QStringLiteral("IDM_MNUORDERFRONT")) {
        mnuOrderBringToFront_Click();
    } else if (id == QStringLiteral("IDM_MNUORDERBACK")) {
        mnuOrderSendToBack_Click();
    } else if (id == QStringLiteral("IDM_MNUFMTVIEWPIC")) {
        if (designer.hasDesignForm()) {
            designer.setPictureView(bar.state(id) != 0);
            designer.repaintDesignForm();
        }
    } else if (id == QStringLiteral("IDM_MNUFMTLABEL")) {
        if (designer.hasDesignForm())
            designer.setLabelEdit(bar.state(id) != 0);
    } else if (id == QStringLiteral("IDM_MNUFMTROCK")) {
        mnuFormatLockControl_Click();
    } else if (id == QStringLiteral("IDM_MNUFMTEASYSPR")) {
        if (gtOptions.EasySprflg)
            ShowQuickTableTip(this);
        designer.armTableTool();
    } else if (id == QStringLiteral("IDM_BOLD")) {
        ToggleSelectionBold();
    } else if (id == QStringLiteral("IDM_ITALIC")) {
        ToggleSelectionItalic();
    } else if (id == QStringLiteral("IDM_UNDERLINE")) {
        ToggleSelectionUnderline();
    } else if (id == QStringLiteral("IDM_MNUFONTZOOM0") || id == QStringLiteral("IDM_MNUFONTZOOM1")) {
        const QString text = stepFontSizeText(bar.text(QStringLiteral("IDM_FONTSIZE")),
                                              id == QStringLiteral("IDM_MNUFONTZOOM0"));
        bar.setText(QStringLiteral("IDM_FONTSIZE"), text);
        SetSelectionFontSize(text);
    } else if (id == QStringLiteral("IDM_MNUTOOLDOCUMAKER")) {
        frmDocuMaker dialog(this);
        dialog.exec();
    } else if (id == QStringLiteral("IDM_MNUTOOLOPT")) {
        ShowOptions(this);
    } else if (id == QStringLiteral("IDM_MNUHELPMOVIE")) {
        PlayDemoMovie();
    } else if (id == QStringLiteral("IDM_MNUHELPTOPIC")) {
        ShowHelpContents();
    } else if (id == QStringLiteral("IDM_MNUHELPVERSION")) {
        frmAbout about(this);
        about.exec();
    } else if (id == QStringLiteral("IDM_MNUUPDATE")) {
        CheckForUpdateNow();
    } else if (id == QStringLiteral("IDM_MNUUPDATESETTING")) {
        ShowUpdateInterval(this);
    }
}

void MDIMain::bringWindowListEntryToFront(const QString &id)
{
    if (m_commandBar->category(id) != commands::kWindowListCategory)
        return;
    const QList<QMdiSubWindow *> windows = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *sub : windows) {
        const QString caption = sub->widget() ? sub->widget()->windowTitle() : sub->windowTitle();
        if (caption == id) {
            m_mdiArea->setActiveSubWindow(sub);
            sub->raise();
            return;
        }
    }
}

void MDIMain::queueEditCommand(int code)
{
    mintEditCommand = code;
    m_timerEdit->start();
}

bool MDIMain::isEditCommandPending() const
{
    return m_timerEdit->isActive();
}

void MDIMain::RunEditCommand()
{
    m_timerEdit->stop();
    ShellChild *child = activeChild();
    if (!child)
        return;
    switch (mintEditCommand) {
    case 0: child->fncCut(); break;
    case 1: child->fncCopy(); break;
    case 2: child->fncPaste(); break;
    case 3: child->DeleteRow(); break;
    case 4: child->DeleteCol(); break;
    case 5: child->SelectAll(); break;
    default: break;
    }
}

void MDIMain::ApplyComboSelection(const QString &id)
{
    const QString text = m_commandBar->text(id);
    if (id == QStringLiteral("IDM_FONT")) {
        SetSelectionFontName(text);
    } else if (id == QStringLiteral("IDM_FONTSIZE")) {
        SetSelectionFontSize(text);
    } else if (id == QStringLiteral("IDM_MNUFMTZOOM")) {
        // The list holds only valid values: no range check.
        if (ShellChild *child = activeChild())
            child->ViewZoom(float(text.left(text.size() - 1).toInt()));
    }
    mbToolEdited = false;
}

void MDIMain::RememberToolText(const QString &id)
{
    if (checkedBoxes().contains(id))
        m_rememberedTexts.insert(id, m_commandBar->text(id));
    mbToolEdited = false;
}

void MDIMain::refuseBox(const QString &id, const QString &message)
{
    // The box shows again the value in force, selected; that text is no new entry.
    showAppliedText(id, m_rememberedTexts.value(id));
    mbToolEdited = false;
    widgets::refuseBoxEntry(toolLine(id), message);
}

QLineEdit *MDIMain::toolLine(const QString &id) const
{
    if (QLineEdit *box = m_commandBar->textBox(id))
        return box;
    const QComboBox *combo = m_commandBar->combo(id);
    return combo ? combo->lineEdit() : nullptr;
}

void MDIMain::showAppliedText(const QString &id, const QString &text)
{
    m_commandBar->setText(id, text);
    // Selected, as after a refusal: a value typed next replaces it.
    if (QLineEdit *box = toolLine(id))
        box->selectAll();
    // A value refused later, before the clerk leaves the box, brings back this one: it is the
    // one in force, not the text the box held as the clerk came to it.
    m_rememberedTexts.insert(id, text);
}

void MDIMain::repaintActive()
{
    if (QMdiSubWindow *sub = m_mdiArea->activeSubWindow())
        sub->update();
    designerLink().repaintDesignForm();
}

void MDIMain::ApplyToolText(const QString &id)
{
    if (!mbToolEdited)
        return;
    // One edit is applied once, whether Enter or the focus leaving ended it.
    mbToolEdited = false;
    const QString text = m_commandBar->text(id);
    if (id == QStringLiteral("IDM_FONTSIZE")) {
        const Result<FontSizeInput> input = parseFontSizeInput(text);
        if (!input) {
            refuseBox(id, input.error());
            return;
        }
        showAppliedText(id, input->boxText);
        designerLink().ChangeFontSize(input->size);
        repaintActive();
        if (shellState().gbPropertyShown)
            if (ShellChild *child = activeChild())
                child->ChangePropertyDt(QStringLiteral("ID0113"), input->cutText);
    } else if (id == QStringLiteral("IDM_MNUFMTZOOM")) {
        const Result<ZoomInput> input = parseZoomInput(text);
        if (!input) {
            refuseBox(id, input.error());
            return;
        }
        showAppliedText(id, input->boxText);
        if (ShellChild *child = activeChild())
            child->ViewZoom(input->percent);
    } else if (id.startsWith(QStringLiteral("IDM_MNUCTRL"))) {
        applyPositionBox(id);
    }
    // The text the box shows now is the program's, not a new entry to apply again.
    mbToolEdited = false;
}

void MDIMain::applyPositionBox(const QString &id)
{
    const Result<double> centimetres = parseCentimetres(m_commandBar->text(id));
    if (!centimetres) {
        refuseBox(id, centimetres.error());
        return;
    }
    DesignerLink &designer = designerLink();
    const double twips = *centimetres * 567.0;
    const bool line = designer.selectedKind() == 3;
    const QChar box = id.back();
    bool changed = false;
    QString rowId;
    if (line) {
        switch (box.unicode()) {
        case u'X': changed = designer.ChangeLineX1(twips); rowId = QStringLiteral("ID0301"); break;
        case u'Y': changed = designer.ChangeLineY1(twips); rowId = QStringLiteral("ID0302"); break;
        case u'W': changed = designer.ChangeLineX2(twips); rowId = QStringLiteral("ID0303"); break;
        default: changed = designer.ChangeLineY2(twips); rowId = QStringLiteral("ID0304"); break;
        }
    } else {
        if ((box == u'W' || box == u'H') && *centimetres == 0) {
            refuseBox(id, kPositiveMessage);
            return;
        }
        const qint32 whole = qint32(std::lround(twips));
        switch (box.unicode()) {
        case u'X': changed = designer.ChangeLeft(whole); rowId = QStringLiteral("ID0103"); break;
        case u'Y': changed = designer.ChangeTop(whole); rowId = QStringLiteral("ID0104"); break;
        case u'W': changed = designer.ChangeWidth(whole); rowId = QStringLiteral("ID0105"); break;
        default: changed = designer.ChangeHeight(whole); rowId = QStringLiteral("ID0106"); break;
        }
    }
    if (!changed) {
        refuseBox(id, line && box == u'W' ? LoadResString(15019) : kBadValueMessage);
        return;
    }
    repaintActive();
    const ItemGeometry place = designer.selectedGeometry();
    double value = 0;
    switch (box.unicode()) {
    case u'X': value = line ? place.x1 : place.left; break;
    case u'Y': value = line ? place.y1 : place.top; break;
    case u'W': value = line ? place.x2 : place.width; break;
    default: value = line ? place.y2 : place.height; break;
    }
    const QString shown = centimetreText(value);
    showAppliedText(id, shown);
    if (shellState().gbPropertyShown)
        if (ShellChild *child = activeChild())
            child->ChangePropertyDt(rowId, shown);
}

void MDIMain::ShowColorToolbar(const QString &id)
{
    if (id == QStringLiteral("IDM_COLOR"))
        if (QToolBar *palette = m_commandBar->toolbar(commands::kColorToolbar))
            palette->setVisible(true);
}

// The designer marks the style changed as an alignment moves its items: one that finds them
// aligned already changes nothing and marks nothing.
void MDIMain::mnuAlignLeft_Click()
{
    if (ShellChild *child = activeChild())
        child->fncAlignLeft();
}

void MDIMain::mnuAlignRight_Click()
{
    if (ShellChild *child = activeChild())
        child->fncAlignRight();
}

void MDIMain::mnuAlignTop_Click()
{
    if (ShellChild *child = activeChild())
        child->fncAlignTop();
}

void MDIMain::mnuAlignBottom_Click()
{
    if (ShellChild *child = activeChild())
        child->fncAlignBottom();
}

void MDIMain::mnuAlignHeight_Click()
{
    if (ShellChild *child = activeChild())
        child->fncAlignHeight();
}

void MDIMain::mnuAlignWidth_Click()
{
    if (ShellChild *child = activeChild())
        child->fncAlignWidth();
}

void MDIMain::mnuOrderBringToFront_Click()
{
    if (ShellChild *child = activeChild())
        child->ChangeZOrder(0);
}

void MDIMain::mnuOrderSendToBack_Click()
{
    if (ShellChild *child = activeChild())
        child->ChangeZOrder(1);
}

void MDIMain::mnuFormatLockControl_Click()
{
    shellState().gbLockControls = m_commandBar->state(QStringLiteral("IDM_MNUFMTROCK")) != 0;
    if (designerLink().hasDesignForm())
        designerLink().repaintDesignForm();
}

void MDIMain::SetSelectionFontName(const QString &name)
{
    if (!designerLink().hasDesignForm())
        return;
    ShellChild *child = activeChild();
    const std::optional<bool> displaying = child ? child->mboolDisp() : std::nullopt;
    if (!displaying || *displaying)
        return;
    designerLink().ChangeFontName(name);
    repaintActive();
    if (shellState().gbPropertyShown)
        child->ChangePropertyDt(QStringLiteral("ID0112"), name);
}

void MDIMain::SetSelectionFontSize(const QString &sizeText)
{
    designerLink().ChangeFontSize(float(vb::Val(sizeText)));
    repaintActive();
    if (shellState().gbPropertyShown)
        if (ShellChild *child = activeChild())
            child->ChangePropertyDt(QStringLiteral("ID0113"), sizeText);
}

void MDIMain::toggleSelectionFont(const QString &toolId, const QString &rowId, void (DesignerLink::*change)(bool))
{
    ShellChild *child = activeChild();
    const std::optional<bool> displaying = child ? child->mboolDisp() : std::nullopt;
    if (!displaying || *displaying)
        return;
    const int state = m_commandBar->state(toolId);
    (designerLink().*change)(state != 0);
    repaintActive();
    if (shellState().gbPropertyShown)
        child->ChangePropertyDt(rowId, QString::number(state));
}

void MDIMain::ToggleSelectionBold()
{
    toggleSelectionFont(QStringLiteral("IDM_BOLD"), QStringLiteral("ID0114"), &DesignerLink::ChangeFontBold);
}

void MDIMain::ToggleSelectionItalic()
{
    toggleSelectionFont(QStringLiteral("IDM_ITALIC"), QStringLiteral("ID0115"), &DesignerLink::ChangeFontItalic);
}

void MDIMain::ToggleSelectionUnderline()
{
    toggleSelectionFont(QStringLiteral("IDM_UNDERLINE"), QStringLiteral("ID0116"),
                        &DesignerLink::ChangeFontUnderline);
}

void MDIMain::setLargeFontLook(bool large)
{
    const QString id = QStringLiteral("IDM_MNUVIEWFSIZE");
    m_commandBar->setCaption(id, large ? QStringLiteral("文字縮小(&F)") : QStringLiteral("文字拡大(&F)"));
    m_commandBar->setToolTip(id, large ? QStringLiteral("文字を縮小します") : QStringLiteral("文字を拡大します"));
    if (QAction *tool = m_commandBar->action(id))
        tool->setIconText(large ? QStringLiteral("文字縮小") : QStringLiteral("文字拡大"));
}

void MDIMain::ToggleLargeFonts()
{
    if (glngFontMode == 1) {
        glngFontMode = 2;
        setLargeFontLook(false);
    } else {
        glngFontMode = 1;
        setLargeFontLook(true);
    }
    ScaleAllWindows();
}

void MDIMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    ShellServices &services = shellServices();
    if (services.isMenuPaneLoaded && services.isMenuPaneLoaded())
        runService(services.resizeMenuPane, m_mdiArea->viewport()->height());
}

bool MDIMain::queryClose()
{
    ShellServices &services = shellServices();
    ShellState &shell = shellState();
    runService(services.unloadSpreadWindow);
    if (shell.gbSpreadChanged) {
        const msgbox::Answer answer =
            msgbox::MsgBox(QStringLiteral("現在の都道府県特殊入力データは変更されています。保存しますか?"),
                           msgbox::vbYesNoCancel + msgbox::vbExclamation, gstrTitle, this);
        if (answer == msgbox::vbCancel)
            return false;
        if (answer == msgbox::vbYes) {
            runService(shell.gbSpreadHasName ? services.SaveSpreadFile : services.SaveSpreadFileAs);
            if (shell.gbSpreadChanged)
                return false;
        }
        shell.gbSpreadChanged = false;
    }
    if (!shell.gstrSpreadWorkFile.isEmpty() && QFile::exists(shell.gstrSpreadWorkFile))
        QFile::remove(shell.gstrSpreadWorkFile);
    // The pane's own close asks both questions; without a pane the shell asks them itself.
    if (services.closeMenuPane)
        services.closeMenuPane();
    else
        CloseWindowsAndConfirmSave(false, AskBoth);
    if (appState().gbDataChanged || shell.gbStyleChanged)
        return false;
    runService(services.SaveSyokuMaster);
    // The recent lists are written back only when they were read into the menus this run.
    if (services.LoadRecentFiles) {
        QStringList files;
        for (int n = 1; n <= kRecentCount; ++n)
            files.append(m_commandBar->caption(QStringLiteral("IDM_MNUFILERECENT%1").arg(n)).mid(3));
        SaveRecentList(QStringLiteral("RecentFile"), files);
    }
    if (services.LoadRecentStyles) {
        QStringList styles;
        for (int n = 1; n <= kRecentCount; ++n)
            styles.append(m_commandBar->caption(QStringLiteral("IDM_MNUSTYRECENT%1").arg(n)).mid(3));
        SaveRecentList(QStringLiteral("RecentStyle"), styles);
    }
    SaveSettings();
    return true;
}

void MDIMain::unloadWindow()
{
    if (glngFontMode == 1) {
        glngFontMode = 2;
        setLargeFontLook(false);
    }
    const QString folder = QFileInfo(layoutFilePath()).absolutePath();
    QDir().mkpath(folder);
    // The layout is the clerk's arrangement of the bars: a refused save is said as every
    // refused save is, and the program ends all the same with the previous layout kept.
    if (const Result<> saved = m_commandBar->saveLayout(layoutFilePath()); !saved)
        msgbox::MsgBox(saved.error(), msgbox::vbExclamation, gstrTitle, this);
}

void MDIMain::closeEvent(QCloseEvent *event)
{
    // The windows that close and the program's own settings store a hundred values or more:
    // the settings file is written once, as the close ends, not once for each of them.
    const settings::WriteBatch batch;
    if (!queryClose()) {
        event->ignore();
        return;
    }
    unloadWindow();
    event->accept();
}

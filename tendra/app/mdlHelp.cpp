/*
 * Finds the program's HTML help pages and hands them to a replaceable opener, and carries out the
 * options, window arrangement, demonstration and tip commands. The help commands end in openPage,
 * which takes an empty path from HelpPagePath as the sign of a missing page. Arranging first works
 * out the room beside the navigation pane, then has panelayout compute one frame for each window.
 * The style tip and the save message look at the stored options before they show a modal dialog.
 */
#include "mdlHelp.h"

#include "frmSaveMessage.h"
#include "frmTip.h"
#include "frmTipsStyle.h"
#include "panelayout.h"
#include "shellchild.h"
#include "shellservices.h"
#include "windowroles.h"

#include <MdlRegistory.h>
#include <mdlRegControl.h>
#include <apptitle.h>
#include <msgbox.h>
#include <pathutil.h>
#include <stylefile.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The opener is built on first use, and the reference lets setUrlOpener replace it in place.
UrlOpener &urlOpener()
{
    static UrlOpener opener = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    return opener;
}

// A help command never ends in silence: a missing page or a desktop without a browser is said.
void openPage(qint32 contextId)
{
    const QString path = HelpPagePath(contextId);
    if (path.isEmpty()) {
        // HelpPagePath returns nothing for a missing page, so the name is formed again for the
        // message. Both places must keep the same rule: 12 gives "12.htm", 0 and -1 give
        // "mokuji.htm".
        const QString name = contextId > 0 ? QString::number(contextId) + QStringLiteral(".htm") : QStringLiteral("mokuji.htm");
        msgbox::MsgBox(QStringLiteral("ヘルプファイルが見つかりません。") + QStringLiteral("\r\n")
                           + QDir::toNativeSeparators(HelpFolder() + QLatin1Char('/') + name),
                       msgbox::vbExclamation, gstrTitle);
        return;
    }
    if (!urlOpener()(QUrl::fromLocalFile(path)))
        msgbox::MsgBox(QStringLiteral("ヘルプを表示できませんでした。ブラウザが設定されているか確認してください。")
                           + QStringLiteral("\r\n") + QDir::toNativeSeparators(path),
                       msgbox::vbExclamation, gstrTitle);
}

} // namespace

QString HelpFolder()
{
    return QDir::cleanPath(design::shippedResourceFolder() + QStringLiteral("/help"));
}

QString HelpPagePath(qint32 contextId)
{
    const QString name = contextId > 0 ? QString::number(contextId) + QStringLiteral(".htm") : QStringLiteral("mokuji.htm");
    const QString path = HelpFolder() + QLatin1Char('/') + name;
    return QFileInfo(path).isFile() ? path : QString();
}

void setUrlOpener(UrlOpener opener)
{
    // An empty function puts the desktop opener back, so openPage can call the opener without
    // testing it.
    urlOpener() = opener ? std::move(opener) : [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

void ShowHelpToc()
{
    openPage(0);
}

void ShowHelpTopic(qint32 contextId)
{
    openPage(contextId);
}

void ShowHelpContents()
{
    ShowHelpToc();
}

void PlayDemoMovie()
{
    // The path is joined without a slash, so the code relies on GetAppFolder() ending in one. The
    // movie program runs detached, with its own folder as working directory, and may outlive this
    // application.
    const QString program = util::GetAppFolder() + QStringLiteral("movie/robodemo");
    if (!QFileInfo(program).isExecutable() || !QProcess::startDetached(program, {}, QFileInfo(program).absolutePath()))
        msgbox::MsgBox(QStringLiteral("デモムービーがインストールされていません!!"), msgbox::vbCritical, gstrTitle);
}

void ShowOptions(QWidget *mainWindow)
{
    // The service runs before the active window is looked up, so the child re-captions its columns
    // with the names as they stand after the options command.
    runService(shellServices().showOptions, mainWindow);
    auto *area = mainWindow ? mainWindow->findChild<QMdiArea *>() : nullptr;
    QMdiSubWindow *sub = area ? area->activeSubWindow() : nullptr;
    if (!sub || !sub->widget())
        return;
    // className() includes a namespace if there is one, so these comparisons hold only while both
    // classes stay in the global namespace under exactly these names.
    const QString name = QString::fromLatin1(sub->widget()->metaObject()->className());
    if (name == QStringLiteral("frmMenu") || name == QStringLiteral("frmDesign"))
        return;
    if (auto *child = dynamic_cast<ShellChild *>(sub->widget()))
        child->Change_OtherName();
}

namespace {

// Where the windows are arranged: the area right of the navigation pane while it stands beside
// them, else the whole area.
QRect arrangingRoom(const QMdiArea *area)
{
    QRect room = area->viewport()->rect();
    // Both an unset service and an empty result mean that no pane takes up room, and the whole
    // viewport is used.
    if (shellServices().menuPaneRoomLeft)
        if (const std::optional<int> left = shellServices().menuPaneRoomLeft())
            room.setLeft(std::min(*left, room.right()));
    return room;
}

} // namespace

void ArrangeWindows(QMdiArea *area, int mode)
{
    if (!area)
        return;
    const QRect room = arrangingRoom(area);
    if (mode == 3) {
        // Minimised windows line up along the bottom of the room.
        int left = room.left();
        for (QMdiSubWindow *sub : area->subWindowList())
            if (sub->isMinimized()) {
                // QRect::bottom() is the last row inside the rectangle, hence the 1: in a room
                // from 0 to 599 an icon 30 high is placed at 570.
                sub->move(left, room.bottom() + 1 - sub->height());
                left += sub->width();
            }
        return;
    }
    if (mode != 0 && mode != 1 && mode != 2)
        return;
    // The pane stays where it stands; the other windows are arranged beside it, back to front.
    QList<QMdiSubWindow *> windows;
    // Hidden and minimised windows are left out here, so they take up no place in the layout.
    for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::StackingOrder))
        if (sub->isVisible() && !sub->isMinimized() && windowTag(sub->widget()) != QLatin1String("MENU"))
            windows.append(sub);
    if (windows.isEmpty())
        return;
    std::vector<QSize> minimumSizes;
    for (QMdiSubWindow *sub : windows) {
        // A maximised or otherwise enlarged window must return to its normal state first, since
        // the frame set at the end is meant for that state.
        sub->showNormal();
        // expandedTo takes the larger value in each direction: 200 x 50 and 120 x 90 give 200 x
        // 90. The list runs parallel to the windows, and the last loop relies on the places coming
        // back in the same order and number.
        minimumSizes.push_back(sub->minimumSize().expandedTo(sub->minimumSizeHint()));
    }
    // A cascade's step shows the title of the window behind: the height of the frame above a
    // window's content.
    const QWidget *content = windows.first()->widget();
    const int step = content ? content->geometry().top() : 0;
    const auto how = mode == 0   ? panelayout::Arrangement::SideBySide
                     : mode == 1 ? panelayout::Arrangement::OneAboveTheOther
                                 : panelayout::Arrangement::Cascade;
    // A window without content gives a step of 0, which the lower limit raises to 8 so that
    // cascaded windows do not cover each other exactly; a step of 30 stays 30.
    const std::vector<QRect> places = panelayout::arrangeWindows(how, room, minimumSizes, std::max(step, 8));
    for (int i = 0; i < windows.size(); ++i)
        windows[i]->setGeometry(places[std::size_t(i)]);
}

void ShowQuickTableTip(QWidget *owner)
{
    frmTip tip(owner);
    tip.exec();
}

void ShowStyleTip(QWidget *owner)
{
    if (gtOptions.SubSystemUseDefStyle)
        return;
    const QString stored = ReadRegString(gstrTitle, QStringLiteral("Options"), QStringLiteral("TipsStyleFile"),
                                         QStringLiteral("0"));
    // A missing value reads as "0", and text that is no number converts to 0 as well, so in both
    // cases the tip is shown. Any other number suppresses it.
    if (stored.trimmed().toInt() != 0)
        return;
    frmTipsStyle tip(owner);
    // Override cursors form a stack. The arrow covers a wait cursor the caller may have set, and
    // the restore after the dialog takes off only this one, so the two calls must stay paired.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    tip.exec();
    QApplication::restoreOverrideCursor();
    WriteRegString(gstrTitle, QStringLiteral("Options"), QStringLiteral("TipsStyleFile"),
                   QString::number(tip.InvisibleMessage()));
}

void ShowSaveMessage(QWidget *owner, const QString &message)
{
    if (!gtOptions.SaveMessage)
        return;
    frmSaveMessage dialog(owner);
    dialog.setLabelCaption(message);
    dialog.exec();
}

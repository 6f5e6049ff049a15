#include "mdlHelp.h"

#include "frmSaveMessage.h"
#include "frmTip.h"
#include "frmTipsStyle.h"
#include "shellchild.h"
#include "shellservices.h"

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

namespace {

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
    const QString program = util::GetAppFolder() + QStringLiteral("movie/robodemo");
    if (!QFileInfo(program).isExecutable() || !QProcess::startDetached(program, {}, QFileInfo(program).absolutePath()))
        msgbox::MsgBox(QStringLiteral("デモムービーがインストールされていません!!"), msgbox::vbCritical, gstrTitle);
}

void ShowOptions(QWidget *mainWindow)
{
    runService(shellServices().showOptions, mainWindow);
    auto *area = mainWindow ? mainWindow->findChild<QMdiArea *>() : nullptr;
    QMdiSubWindow *sub = area ? area->activeSubWindow() : nullptr;
    if (!sub || !sub->widget())
        return;
    const QString name = QString::fromLatin1(sub->widget()->metaObject()->className());
    if (name == QStringLiteral("frmMenu") || name == QStringLiteral("frmDesign"))
        return;
    if (auto *child = dynamic_cast<ShellChild *>(sub->widget()))
        child->Change_OtherName();
}

void ArrangeWindows(QMdiArea *area, int mode)
{
    if (!area)
        return;
    if (mode == 2) {
        area->cascadeSubWindows();
        return;
    }
    if (mode == 3) {
        // Minimised windows line up along the bottom of the area.
        int left = 0;
        for (QMdiSubWindow *sub : area->subWindowList())
            if (sub->isMinimized()) {
                sub->move(left, area->viewport()->height() - sub->height());
                left += sub->width();
            }
        return;
    }
    if (mode != 0 && mode != 1)
        return;
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::StackingOrder))
        if (sub->isVisible() && !sub->isMinimized())
            windows.append(sub);
    if (windows.isEmpty())
        return;
    const QSize size = area->viewport()->size();
    const int count = int(windows.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow *sub = windows[i];
        sub->showNormal();
        if (mode == 0) {
            const int width = size.width() / count;
            sub->setGeometry(i * width, 0, width, size.height());
        } else {
            const int height = size.height() / count;
            sub->setGeometry(0, i * height, size.width(), height);
        }
    }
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
    if (stored.trimmed().toInt() != 0)
        return;
    frmTipsStyle tip(owner);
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

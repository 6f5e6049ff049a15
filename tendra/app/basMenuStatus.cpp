/*
 * Decides which tools of the command bar are enabled and keeps the window menu's list of open
 * windows. InitCommandStates has to run first, since the state functions read the masks it stores
 * in the bar. ApplyCommandState records the state as a property of the bar, and
 * RefreshCommandState reads it back to repeat the test for part of the tools.
 */
#include "basMenuStatus.h"

#include "commandbar.h"
#include "commandtable.h"
#include "designerlink.h"
#include "servicecommands.h"

#include <pathutil.h>

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QGuiApplication>

void InitCommandStates(CommandBar &bar)
{
    for (const QString &id : commands::maskedCommands())
        if (bar.exists(id))
            bar.setMask(id, commands::commandMask(id));
    if (ToolExists(&bar, QStringLiteral("IDM_MNUHELPTOPIC")))
        bar.removeTool(QStringLiteral("IDM_MNUHELPTOPIC"));
}

namespace {

const char *const kStateProperty = "commandState";

} // namespace

void ApplyCommandState(CommandBar &bar, qint32 state)
{
    bar.setProperty(kStateProperty, state);
    bar.setRedraw(false);
    // With mask 6 a tool passes in states 2 and 4 (6 & 4 = 4) but not in state 8 (6 & 8 = 0). A
    // mask of 0 never passes.
    for (const QString &id : bar.toolIds())
        bar.setEnabled(id, (state & bar.mask(id)) != 0 && IsCommandAvailable(id));
    bar.setRedraw(true);
    if ((state == commands::StateMain || state == commands::StatePaneData || state == commands::StateSpread)
        && designerLink().isMoveBarShown())
        designerLink().closeMoveBar();
}

void RefreshCommandState(CommandBar &bar)
{
    const QVariant state = bar.property(kStateProperty);
    // Before the first ApplyCommandState there is no state to repeat.
    if (!state.isValid())
        return;
    // Only the tools whose availability can change: the edit commands a grid enabled and the
    // tools a window enabled itself keep their flags.
    bar.setRedraw(false);
    for (const QString &id : bar.toolIds())
        if (HasAvailabilityRule(id))
            bar.setEnabled(id, (state.toInt() & bar.mask(id)) != 0 && IsCommandAvailable(id));
    bar.setRedraw(true);
}

void EnableEditCommands(CommandBar &bar, bool enabled)
{
    for (const char *id : {"IDM_MNUEDIT", "IDM_MNUEDITCUT", "IDM_MNUEDITCOPY", "IDM_MNUEDITDEL"})
        bar.setEnabled(QString::fromLatin1(id), enabled);
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const bool hasText = clipboard && !clipboard->text().isEmpty();
    bar.setEnabled(QStringLiteral("IDM_MNUEDITPASTE"), enabled && hasText);
}

// The caption doubles as the tool id, so windows with equal captions share one entry.
void AddWindowListEntry(CommandBar &bar, const QString &caption)
{
    if (caption.isEmpty())
        return;
    if (bar.exists(caption)) {
        bar.setState(caption, 1);
        return;
    }
    const QString menuId = QStringLiteral("IDM_MNUWINDOW");
    bar.addMenuToggle(menuId, caption, caption, commands::kWindowListCategory,
                      util::GetAppFolder() + QStringLiteral("Graphics/Bitmaps/Check.BMP"));
    bar.setState(caption, 1);
    // 63 is 1+2+4+8+16+32, so the entry passes the mask test in all six states.
    bar.setMask(caption, 63);
    bar.setEnabled(caption, true);
    // The first window after the three arrange commands brings the separator between them.
    if (bar.menuEntryCount(menuId) == 4)
        bar.insertMenuSeparator(menuId, 4);
}

void RemoveWindowListEntry(CommandBar &bar, const QString &caption)
{
    // Keeps a caption that happens to equal another command's id from removing that command.
    if (bar.category(caption) != commands::kWindowListCategory)
        return;
    bar.removeTool(caption);
    // The separator belongs to the window list; the last window takes it along.
    if (QMenu *menu = bar.menu(QStringLiteral("IDM_MNUWINDOW"))) {
        // While windows remain, the last entry is one of theirs; a separator at the end means that
        // the list is empty.
        const QList<QAction *> entries = menu->actions();
        if (!entries.isEmpty() && entries.last()->isSeparator())
            menu->removeAction(entries.last());
    }
}

bool ToolExists(const CommandBar *bar, const QString &id)
{
    return bar && bar->exists(id);
}

// Numbers start at 1: with 10 tools, 1 to 10 pass, 0 and 11 fail.
bool ToolExists(const CommandBar *bar, int number)
{
    return bar && number >= 1 && number <= bar->toolIds().size();
}

#pragma once

// What the main window's command bar holds, as plain data: every tool with its command id,
// caption, kind and state mask, the menus and toolbars that place the tools, and the state
// bits that the active window sets. The command bar widget and the tests both read it.

#include <QList>
#include <QString>
#include <QStringList>

namespace commands {

// Command states: one bit at a time, set by the kind of window that is active.
enum State : qint32 {
    StateMain = 1,        // the main window alone
    StatePaneData = 2,    // the navigation pane, data tab in front
    StatePaneDesign = 4,  // the navigation pane, design tab in front
    StateDocument = 8,    // a document entry window
    StateDesigner = 16,   // the sheet designer
    StateSpread = 32,     // the prefecture special-input sheet
};
inline constexpr qint32 kAllStates[] = {StateMain, StatePaneData, StatePaneDesign,
                                        StateDocument, StateDesigner, StateSpread};

enum class ToolKind { Button, Toggle, Option, Menu, Combo, TextBox };

struct ToolDef final
{
    QString id;
    QString caption;
    ToolKind kind = ToolKind::Button;
    QString category;
    QString toolTip;
};

// A placement list of a menu or toolbar: command ids in order, "-" for a separator. A menu
// tool in the list places its own submenu.
struct Placement final
{
    QString id;       // the menu tool's id; for toolbars the toolbar's name
    QStringList items;
};

// Every tool the program defines, in a stable order.
const QList<ToolDef> &tools();
// The tool with that id, or nullptr.
const ToolDef *findTool(const QString &id);

// The menus (top-level, submenus and pop-ups) with their entries.
const QList<Placement> &menus();
// The ids of the top-level menus of the menu bar, in order.
const QStringList &menuBarOrder();
// The toolbars: "標準", "整列", "デザイン", "コントロール", "位置", "フォント", "編集", and the
// colour toolbar "色設定ツールバー".
const QList<Placement> &toolbars();
// The names of the seven toolbars that "IDM_MNUTLB0" to "IDM_MNUTLB6" show and hide.
const QStringList &switchableToolbars();
inline const QString kColorToolbar = QStringLiteral("色設定ツールバー");
inline const QString kStandardToolbar = QStringLiteral("標準");

// The state mask of a command as the command-state rule gives it (0: enabled by no state;
// the windows that use such a tool enable it themselves).
qint32 commandMask(const QString &id);
// The commands that carry a mask, in the order the masks are given.
QStringList maskedCommands();

inline const QString kWindowListCategory = QStringLiteral("ウィンドウリスト");

} // namespace commands

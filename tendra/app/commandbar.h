#pragma once

// The main window's single command bar: every menu, pop-up menu, toolbar, toggle and input box
// of the program as tools keyed by their command ids. A tool placed in several menus and
// toolbars is one QAction, so a change of its caption, state or enabled flag shows everywhere.

#include <result.h>

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class QAction;
class QActionGroup;
class QComboBox;
class QLineEdit;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;

class CommandBar final : public QObject
{
    Q_OBJECT

public:
    // Builds every tool of the command table into the window's menu bar and toolbars.
    explicit CommandBar(QMainWindow *window);
    ~CommandBar() override;

    bool exists(const QString &id) const;
    QStringList toolIds() const;  // in creation order, window-list entries last
    QAction *action(const QString &id) const;
    QMenu *menu(const QString &id) const;
    QToolBar *toolbar(const QString &name) const;
    QComboBox *combo(const QString &id) const;
    QLineEdit *textBox(const QString &id) const;

    // The tool's tag: its state mask.
    qint32 mask(const QString &id) const;
    void setMask(const QString &id, qint32 mask);

    bool isEnabled(const QString &id) const;
    void setEnabled(const QString &id, bool enabled);

    // Hidden tools leave their menus and toolbars; their own enabled flag is kept.
    bool isVisible(const QString &id) const;
    void setVisible(const QString &id, bool visible);

    // Toggles and option buttons: 1 pressed, 0 not.
    int state(const QString &id) const;
    void setState(const QString &id, int state);

    QString caption(const QString &id) const;
    void setCaption(const QString &id, const QString &caption);
    void setToolTip(const QString &id, const QString &toolTip);
    QString category(const QString &id) const;

    // The text of an input box (combo box or text box); empty for other tools.
    QString text(const QString &id) const;
    void setText(const QString &id, const QString &text);

    // Takes the tool out of every menu and toolbar and forgets it.
    void removeTool(const QString &id);
    // Takes the tool out of one toolbar only.
    void removeFromToolbar(const QString &id, const QString &toolbarName);

    // Adds a toggle tool at the end of a menu; a separator goes in first when `separatorAt`
    // equals the count of entries the menu then holds (0: never).
    void addMenuToggle(const QString &menuId, const QString &id, const QString &caption,
                       const QString &category, const QString &iconPath);
    void insertMenuSeparator(const QString &menuId, int position);
    int menuEntryCount(const QString &menuId) const;

    // Redraw off and on while many tools change.
    void setRedraw(bool on);

    // Toolbar buttons with captions (display style 3) or pictures alone (display style 0).
    void setCaptionsShown(bool shown);
    bool captionsShown() const { return m_captionsShown; }

    // The layout: captions, states, toolbar visibility and placement. A file that cannot be read
    // leaves the bar as it is.
    Result<> saveLayout(const QString &path) const;
    Result<> loadLayout(const QString &path);

Q_SIGNALS:
    void toolClicked(const QString &id);
    void comboSelected(const QString &id);
    void boxFocused(const QString &id);
    void boxEdited(const QString &id);
    void boxEditEnded(const QString &id);
    void dropDownPressed(const QString &id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Tool
    {
        QAction *action = nullptr;
        QString category;
        qint32 mask = 0;
        bool enabled = true;  // the tool's own flag; a hidden action reports itself disabled
        QMenu *menu = nullptr;
        QComboBox *combo = nullptr;
        QLineEdit *edit = nullptr;
    };

    void buildTools();
    void buildMenus();
    void buildToolbars();
    void addBox(QToolBar *bar, const QString &id);
    Tool *find(const QString &id);
    const Tool *find(const QString &id) const;

    QMainWindow *m_window;
    QHash<QString, Tool> m_tools;
    QStringList m_order;
    QHash<QString, QToolBar *> m_toolbars;
    QActionGroup *m_insertGroup = nullptr;
    QHash<QObject *, QString> m_boxOf;  // input-box widgets (and their line edits) -> command id
    bool m_captionsShown = false;
};

// Whether a character typed into an input box passes: Backspace, "%", "-", "." and the digits.
bool FilterToolKey(QChar character);

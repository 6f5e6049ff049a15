#include "commandbar.h"

#include "appicons.h"

#include "commandtable.h"

#include <safesave.h>
#include <systemerror.h>

#include <usualcontent.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

using commands::ToolKind;

namespace {

// Layout files are small; anything larger is not ours.
constexpr qint64 kMaxLayoutBytes = 1 << 20;
constexpr int kLayoutVersion = 1;

// The palette tools show their colour: 48 entries of a 6 x 8 grid of hues and greys.
QIcon paletteIcon(int index)
{
    QPixmap pixmap(16, 16);
    const int row = index / 8;
    const int column = index % 8;
    QColor color = row == 5 ? QColor::fromHsv(0, 0, 255 - column * 36)
                            : QColor::fromHsv(column * 45, 255 - row * 40, 255 - row * 20);
    pixmap.fill(color);
    return QIcon(pixmap);
}

} // namespace

bool FilterToolKey(QChar character)
{
    const char16_t c = character.unicode();
    return c == 8 || c == u'%' || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9');
}

CommandBar::CommandBar(QMainWindow *window)
    : QObject(window)
    , m_window(window)
{
    m_insertGroup = new QActionGroup(this);
    m_insertGroup->setExclusive(true);
    buildTools();
    buildMenus();
    buildToolbars();
    setCaptionsShown(false);
}

CommandBar::~CommandBar() = default;

void CommandBar::buildTools()
{
    for (const commands::ToolDef &def : commands::tools()) {
        Tool tool;
        tool.category = def.category;
        tool.action = new QAction(def.caption, this);
        tool.action->setObjectName(def.id);
        tool.action->setIconVisibleInMenu(false);
        switch (def.kind) {
        case ToolKind::Toggle:
            tool.action->setCheckable(true);
            break;
        case ToolKind::Option:
            tool.action->setCheckable(true);
            m_insertGroup->addAction(tool.action);
            break;
        case ToolKind::Menu:
            tool.menu = new QMenu(def.caption, m_window);
            tool.menu->setObjectName(def.id);
            tool.action = tool.menu->menuAction();
            connect(tool.menu, &QMenu::aboutToShow, this, [this, id = def.id] { Q_EMIT toolClicked(id); });
            break;
        default:
            break;
        }
        QIcon icon = commandIcon(def.id);
        if (def.category == QStringLiteral("色") && def.id.size() == 11)
            icon = paletteIcon(def.id.right(2).toInt());
        if (!icon.isNull())
            tool.action->setIcon(icon);
        // Recent-file entries without a file stay out of sight until a caption names one.
        if (def.id.contains(QStringLiteral("RECENT")) && def.kind == ToolKind::Button)
            tool.action->setVisible(!def.caption.isEmpty());
        if (def.kind != ToolKind::Menu && def.kind != ToolKind::Combo && def.kind != ToolKind::TextBox)
            connect(tool.action, &QAction::triggered, this, [this, id = def.id] { Q_EMIT toolClicked(id); });
        m_tools.insert(def.id, tool);
        m_order.append(def.id);
    }
}

void CommandBar::buildMenus()
{
    for (const commands::Placement &placement : commands::menus()) {
        QMenu *target = menu(placement.id);
        if (!target)
            continue;
        for (const QString &item : placement.items) {
            if (item == QStringLiteral("-")) {
                target->addSeparator();
                continue;
            }
            const Tool *tool = find(item);
            if (!tool)
                continue;
            if (tool->menu)
                target->addMenu(tool->menu);
            else
                target->addAction(tool->action);
        }
    }
    for (const QString &id : commands::menuBarOrder())
        if (QMenu *top = menu(id))
            m_window->menuBar()->addMenu(top);
}

void CommandBar::addBox(QToolBar *bar, const QString &id)
{
    Tool *tool = find(id);
    const commands::ToolDef *def = commands::findTool(id);
    QWidget *box = nullptr;
    QLineEdit *edit = nullptr;
    if (def->kind == ToolKind::Combo) {
        auto *combo = new QComboBox(bar);
        // The font names are chosen from the list; size and zoom can be typed as well.
        const bool editable = id != QStringLiteral("IDM_FONT");
        combo->setEditable(editable);
        combo->setInsertPolicy(QComboBox::NoInsert);
        if (id == QStringLiteral("IDM_FONTSIZE")) {
            QStringList sizes;
            for (int n = 2; n <= 12; ++n)
                sizes.append(QString::number(n));
            for (int n = 14; n <= 28; n += 2)
                sizes.append(QString::number(n));
            sizes << QStringLiteral("36") << QStringLiteral("48") << QStringLiteral("72");
            combo->addItems(sizes);
            combo->setEditText(QStringLiteral("14"));
            combo->setMinimumContentsLength(4);
            // A size typed is cut to six characters (parseFontSizeInput).
            widgets::setUsualContent(combo, QStringLiteral("400.00"));
        } else if (id == QStringLiteral("IDM_MNUFMTZOOM")) {
            combo->addItems({QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"),
                             QStringLiteral("200%"), QStringLiteral("500%")});
            combo->setEditText(QStringLiteral("100%"));
            combo->setMinimumContentsLength(5);
            widgets::setUsualContent(combo, QStringLiteral("500%"));
        } else {
            combo->setMinimumContentsLength(14);
            // The fonts the program's styles name, whatever else the machine has.
            widgets::setUsualContent(combo, QStringLiteral("ＭＳ Ｐゴシック"));
        }
        connect(combo, &QComboBox::activated, this, [this, id] { Q_EMIT comboSelected(id); });
        if (editable) {
            edit = combo->lineEdit();
            connect(combo, &QComboBox::editTextChanged, this, [this, id] { Q_EMIT boxEdited(id); });
        }
        tool->combo = combo;
        box = combo;
    } else {
        edit = new QLineEdit(bar);
        // A position or size in centimetres with three decimals, on a sheet of up to 99 cm: the
        // box as wide as that, wherever the bar has room to spare.
        const QString centimetres = QStringLiteral("99.999");
        widgets::setUsualContent(edit, centimetres);
        edit->setMaximumWidth(widgets::widthToShow(edit, centimetres));
        connect(edit, &QLineEdit::textEdited, this, [this, id] { Q_EMIT boxEdited(id); });
        tool->edit = edit;
        auto *label = new QLabel(def->caption, bar);
        QAction *labelPlace = bar->addWidget(label);
        // The designer renames the position boxes for lines (X1, Y1, X2, Y2) and back.
        connect(tool->action, &QAction::changed, labelPlace, [label, labelPlace, action = tool->action] {
            labelPlace->setEnabled(action->isEnabled());
            label->setText(action->text());
        });
        box = edit;
    }
    box->setToolTip(QString(def->caption).remove(QLatin1Char('&')));
    // A tool clicked while the box holds a typed value ends its entry first (the program's
    // entry guard), as leaving the box does: a value the window refuses holds the tool back.
    if (edit)
        connect(edit, &QLineEdit::editingFinished, this, [this, id] { Q_EMIT boxEditEnded(id); });
    m_boxOf.insert(box, id);
    box->installEventFilter(this);
    if (edit && edit != box) {
        m_boxOf.insert(edit, id);
        edit->installEventFilter(this);
    }
    QAction *placed = bar->addWidget(box);
    // The enabled flag of the tool drives the box wherever the bar shows it.
    connect(tool->action, &QAction::changed, placed, [placed, action = tool->action] {
        placed->setEnabled(action->isEnabled());
    });
}

void CommandBar::buildToolbars()
{
    for (const commands::Placement &placement : commands::toolbars()) {
        // Three rows: the standard bar; the font, position and alignment bars; the design,
        // control and editing bars.
        if (placement.id == QStringLiteral("フォント") || placement.id == QStringLiteral("デザイン"))
            m_window->addToolBarBreak();
        auto *bar = new QToolBar(placement.id, m_window);
        bar->setObjectName(placement.id);
        m_window->addToolBar(Qt::TopToolBarArea, bar);
        m_toolbars.insert(placement.id, bar);
        for (const QString &item : placement.items) {
            if (item == QStringLiteral("-")) {
                bar->addSeparator();
                continue;
            }
            const commands::ToolDef *def = commands::findTool(item);
            if (!def)
                continue;
            if (def->kind == ToolKind::Combo || def->kind == ToolKind::TextBox) {
                addBox(bar, item);
                continue;
            }
            QAction *action = find(item)->action;
            bar->addAction(action);
            if (item == QStringLiteral("IDM_COLOR")) {
                if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action))) {
                    // The drop-down arrow opens the palette; a click on the button itself is the command.
                    auto *arrowMenu = new QMenu(button);
                    connect(arrowMenu, &QMenu::aboutToShow, this, [this, arrowMenu] {
                        Q_EMIT dropDownPressed(QStringLiteral("IDM_COLOR"));
                        arrowMenu->close();
                    });
                    button->setMenu(arrowMenu);
                    button->setPopupMode(QToolButton::MenuButtonPopup);
                }
            }
        }
        if (placement.id == commands::kColorToolbar) {
            bar->setVisible(false);
            m_window->addToolBarBreak();
        }
    }
}

CommandBar::Tool *CommandBar::find(const QString &id)
{
    const auto it = m_tools.find(id);
    return it == m_tools.end() ? nullptr : &*it;
}

const CommandBar::Tool *CommandBar::find(const QString &id) const
{
    const auto it = m_tools.constFind(id);
    return it == m_tools.cend() ? nullptr : &*it;
}

bool CommandBar::exists(const QString &id) const
{
    return m_tools.contains(id);
}

QStringList CommandBar::toolIds() const
{
    return m_order;
}

QAction *CommandBar::action(const QString &id) const
{
    const Tool *tool = find(id);
    return tool ? tool->action : nullptr;
}

QMenu *CommandBar::menu(const QString &id) const
{
    const Tool *tool = find(id);
    return tool ? tool->menu : nullptr;
}

QToolBar *CommandBar::toolbar(const QString &name) const
{
    return m_toolbars.value(name);
}

QComboBox *CommandBar::combo(const QString &id) const
{
    const Tool *tool = find(id);
    return tool ? tool->combo : nullptr;
}

QLineEdit *CommandBar::textBox(const QString &id) const
{
    const Tool *tool = find(id);
    return tool ? tool->edit : nullptr;
}

qint32 CommandBar::mask(const QString &id) const
{
    const Tool *tool = find(id);
    return tool ? tool->mask : 0;
}

void CommandBar::setMask(const QString &id, qint32 mask)
{
    if (Tool *tool = find(id))
        tool->mask = mask;
}

bool CommandBar::isEnabled(const QString &id) const
{
    const Tool *tool = find(id);
    return tool && tool->enabled;
}

void CommandBar::setEnabled(const QString &id, bool enabled)
{
    if (Tool *tool = find(id)) {
        tool->enabled = enabled;
        tool->action->setEnabled(enabled);
    }
}

bool CommandBar::isVisible(const QString &id) const
{
    const Tool *tool = find(id);
    return tool && tool->action->isVisible();
}

void CommandBar::setVisible(const QString &id, bool visible)
{
    Tool *tool = find(id);
    if (!tool)
        return;
    tool->action->setVisible(visible);
    // Qt disables a hidden action and gives it back its own flag only when it was never set
    // explicitly; the tool's flag is what counts when it shows again.
    tool->action->setEnabled(tool->enabled);
}

int CommandBar::state(const QString &id) const
{
    const Tool *tool = find(id);
    return tool && tool->action->isChecked() ? 1 : 0;
}

void CommandBar::setState(const QString &id, int state)
{
    if (Tool *tool = find(id))
        if (tool->action->isCheckable())
            tool->action->setChecked(state != 0);
}

QString CommandBar::caption(const QString &id) const
{
    const Tool *tool = find(id);
    if (!tool)
        return QString();
    return tool->menu ? tool->menu->title() : tool->action->text();
}

void CommandBar::setCaption(const QString &id, const QString &caption)
{
    Tool *tool = find(id);
    if (!tool)
        return;
    if (tool->menu)
        tool->menu->setTitle(caption);
    tool->action->setText(caption);
    // A recent entry ("&n path") shows only while it names a file: blank entries stay hidden.
    if (id.contains(QStringLiteral("RECENT")) && !tool->menu)
        tool->action->setVisible(!caption.mid(3).trimmed().isEmpty());
    if (tool->action->toolTip().isEmpty())
        tool->action->setToolTip(QString(caption).remove(QLatin1Char('&')));
}

void CommandBar::setToolTip(const QString &id, const QString &toolTip)
{
    if (Tool *tool = find(id))
        tool->action->setToolTip(toolTip);
}

QString CommandBar::category(const QString &id) const
{
    const Tool *tool = find(id);
    return tool ? tool->category : QString();
}

QString CommandBar::text(const QString &id) const
{
    const Tool *tool = find(id);
    if (!tool)
        return QString();
    if (tool->combo)
        return tool->combo->currentText();
    if (tool->edit)
        return tool->edit->text();
    return QString();
}

void CommandBar::setText(const QString &id, const QString &text)
{
    Tool *tool = find(id);
    if (!tool)
        return;
    const QSignalBlocker blockCombo(tool->combo);
    const QSignalBlocker blockEdit(tool->edit);
    if (tool->combo) {
        if (tool->combo->isEditable()) {
            // The list's entry the text is, or none: leaving the box then takes no choice from
            // the list that the clerk never made (the box would apply the entry again).
            tool->combo->setCurrentIndex(tool->combo->findText(text));
            tool->combo->setEditText(text);
        } else {
            const int index = tool->combo->findText(text);
            tool->combo->setCurrentIndex(index);
        }
    } else if (tool->edit) {
        tool->edit->setText(text);
    }
}

void CommandBar::removeTool(const QString &id)
{
    Tool *tool = find(id);
    if (!tool)
        return;
    QAction *action = tool->action;
    const QList<QObject *> places = action->associatedObjects();
    for (QObject *place : places)
        if (auto *widget = qobject_cast<QWidget *>(place))
            widget->removeAction(action);
    m_tools.remove(id);
    m_order.removeAll(id);
    if (tool->menu)
        tool->menu->deleteLater();
    else
        action->deleteLater();
}

void CommandBar::removeFromToolbar(const QString &id, const QString &toolbarName)
{
    QToolBar *bar = toolbar(toolbarName);
    QAction *tool = action(id);
    if (!bar || !tool)
        return;
    const QList<QAction *> actions = bar->actions();
    const int index = actions.indexOf(tool);
    bar->removeAction(tool);
    // A separator left at the end of the bar would stand alone.
    if (index > 0 && index == actions.size() - 1 && actions[index - 1]->isSeparator())
        bar->removeAction(actions[index - 1]);
}

void CommandBar::addMenuToggle(const QString &menuId, const QString &id, const QString &caption,
                               const QString &category, const QString &iconPath)
{
    QMenu *target = menu(menuId);
    if (!target || exists(id))
        return;
    Tool tool;
    tool.category = category;
    tool.action = new QAction(caption, this);
    tool.action->setObjectName(id);
    tool.action->setCheckable(true);
    if (!iconPath.isEmpty() && QFileInfo::exists(iconPath))
        tool.action->setIcon(QIcon(iconPath));
    connect(tool.action, &QAction::triggered, this, [this, id] { Q_EMIT toolClicked(id); });
    m_tools.insert(id, tool);
    m_order.append(id);
    target->addAction(tool.action);
}

void CommandBar::insertMenuSeparator(const QString &menuId, int position)
{
    QMenu *target = menu(menuId);
    if (!target)
        return;
    const QList<QAction *> actions = target->actions();
    // Position counts from 1, as the command bar numbers its entries.
    if (position < 1 || position > actions.size()) {
        target->addSeparator();
        return;
    }
    target->insertSeparator(actions[position - 1]);
}

int CommandBar::menuEntryCount(const QString &menuId) const
{
    const QMenu *target = menu(menuId);
    return target ? int(target->actions().size()) : 0;
}

void CommandBar::setRedraw(bool on)
{
    m_window->setUpdatesEnabled(on);
}

void CommandBar::setCaptionsShown(bool shown)
{
    m_captionsShown = shown;
    for (QToolBar *bar : std::as_const(m_toolbars))
        bar->setToolButtonStyle(shown ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
}

bool CommandBar::eventFilter(QObject *watched, QEvent *event)
{
    const auto it = m_boxOf.constFind(watched);
    if (it == m_boxOf.cend())
        return QObject::eventFilter(watched, event);
    const QString id = *it;
    switch (event->type()) {
    case QEvent::FocusIn:
        Q_EMIT boxFocused(id);
        break;
    case QEvent::FocusOut:
        Q_EMIT boxEditEnded(id);
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Q_EMIT boxEdited(id);
            Q_EMIT boxEditEnded(id);
            return true;
        }
        // Typed text goes through the key filter; the font list keeps its search by letters.
        const QString typed = key->text();
        if (qobject_cast<QLineEdit *>(watched) && typed.size() == 1 && typed[0].isPrint() && !FilterToolKey(typed[0]))
            return true;
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

Result<> CommandBar::saveLayout(const QString &path) const
{
    QJsonObject tools;
    for (const QString &id : m_order) {
        const Tool *tool = find(id);
        if (!tool || tool->category == commands::kWindowListCategory)
            continue;
        QJsonObject entry;
        entry.insert(QStringLiteral("caption"), caption(id));
        if (tool->action->isCheckable())
            entry.insert(QStringLiteral("state"), state(id));
        if (tool->combo || tool->edit)
            entry.insert(QStringLiteral("text"), text(id));
        tools.insert(id, entry);
    }
    QJsonObject root;
    root.insert(QStringLiteral("version"), kLayoutVersion);
    root.insert(QStringLiteral("tools"), tools);
    root.insert(QStringLiteral("captionsShown"), m_captionsShown);
    root.insert(QStringLiteral("windowState"), QString::fromLatin1(m_window->saveState(kLayoutVersion).toBase64()));
    QJsonObject visible;
    for (auto it = m_toolbars.cbegin(); it != m_toolbars.cend(); ++it)
        visible.insert(it.key(), !it.value()->isHidden());
    root.insert(QStringLiteral("toolbars"), visible);

    const QByteArray bytes = QJsonDocument(root).toJson();
    if (const Result<void> saved = util::saveVerified(path, bytes); !saved)
        return fail(util::FileNotSavedMessage(path, saved.error()));
    return {};
}

Result<> CommandBar::loadLayout(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    if (file.size() > kMaxLayoutBytes)
        return fail(QStringLiteral("layout file too large"));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return fail(error.errorString());
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("version")).toInt() != kLayoutVersion)
        return fail(QStringLiteral("unknown layout version"));

    // Everything is checked before anything is applied.
    const QJsonObject tools = root.value(QStringLiteral("tools")).toObject();
    const QJsonObject visible = root.value(QStringLiteral("toolbars")).toObject();
    const QByteArray windowState = QByteArray::fromBase64(root.value(QStringLiteral("windowState")).toString().toLatin1());

    setRedraw(false);
    for (auto it = tools.constBegin(); it != tools.constEnd(); ++it) {
        if (!exists(it.key()) || !it.value().isObject())
            continue;
        const QJsonObject entry = it.value().toObject();
        if (entry.contains(QStringLiteral("caption")))
            setCaption(it.key(), entry.value(QStringLiteral("caption")).toString());
        if (entry.contains(QStringLiteral("state")))
            setState(it.key(), entry.value(QStringLiteral("state")).toInt());
        if (entry.contains(QStringLiteral("text")))
            setText(it.key(), entry.value(QStringLiteral("text")).toString());
    }
    setCaptionsShown(root.value(QStringLiteral("captionsShown")).toBool());
    if (!windowState.isEmpty())
        m_window->restoreState(windowState, kLayoutVersion);
    for (auto it = visible.constBegin(); it != visible.constEnd(); ++it)
        if (QToolBar *bar = toolbar(it.key()))
            bar->setVisible(it.value().toBool());
    setRedraw(true);
    return {};
}

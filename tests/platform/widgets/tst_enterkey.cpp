#include <enterkey.h>
#include <spreadgrid.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <array>
#include <functional>

using widgets::CellKind;
using widgets::CellType;
using widgets::EnterMove;
using widgets::SpreadGrid;

namespace {

// A dialog as the entry dialogs are made: a box, a grid of some kind, a box after it, a
// button that opens something ("職名リスト編集..."), OK and キャンセル. Which buttons Enter
// pressed is counted.
struct EntryDialog
{
    explicit EntryDialog(QTableWidget *table)
        : grid(table)
    {
        auto *layout = new QVBoxLayout(&dialog);
        before = new QLineEdit(&dialog);
        layout->addWidget(before);
        grid->setParent(&dialog);
        layout->addWidget(grid);
        after = new QLineEdit(&dialog);
        layout->addWidget(after);
        for (const char *text : {"職名リスト編集...", "OK", "キャンセル"}) {
            auto *button = new QPushButton(QString::fromUtf8(text), &dialog);
            layout->addWidget(button);
            QObject::connect(button, &QPushButton::clicked, &dialog,
                             [this, button] { pressed.append(button->text()); });
            buttons.append(button);
        }
    }
    void show()
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QApplication::processEvents();
    }
    void enter(QWidget *where)
    {
        QTest::keyClick(where, Qt::Key_Return);
        QApplication::processEvents();
    }
    std::pair<int, int> cell() const { return {grid->currentRow(), grid->currentColumn()}; }

    QDialog dialog;
    QTableWidget *grid;
    QLineEdit *before;
    QLineEdit *after;
    QList<QPushButton *> buttons;
    QStringList pressed;
};

// The single-person editor's licence grid: a header row and a row-number column that take no
// input, five rows of name and date.
QTableWidget *licenceGrid()
{
    auto *grid = new QTableWidget(6, 3);
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 3; ++column) {
            auto *item = new QTableWidgetItem;
            if (row == 0 || column == 0)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grid->setItem(row, column, item);
        }
    }
    return grid;
}

// Three option buttons laid out in `box`, in `group` when one is given, each moving the focus
// by Enter, Down and Up where `movesOn`.
std::array<QRadioButton *, 3> optionsIn(QWidget *box, QButtonGroup *group, bool movesOn)
{
    std::array<QRadioButton *, 3> options{};
    for (QRadioButton *&option : options) {
        option = new QRadioButton(QStringLiteral("option"), box);
        box->layout()->addWidget(option);
        if (group)
            group->addButton(option);
        if (movesOn)
            widgets::moveFocusByKeys(option);
    }
    return options;
}

} // namespace

// The entry grid takes Enter on a cell that is not being edited by itself, in any window: it
// moves to the next cell that takes input and never reaches the dialog's buttons.
TEST(EnterKey, TheEntryGridMovesOnByItselfAndPassesOverCellsItCannotEnter)
{
    auto *grid = new SpreadGrid;
    grid->setRowCount(3);
    grid->setColumnCount(4);
    CellType locked;
    locked.kind = CellKind::Locked;
    CellType check;
    check.kind = CellKind::Check;
    grid->setColumnType(0, locked);
    grid->setColumnType(1, CellType());
    grid->setColumnType(2, check);
    grid->setColumnType(3, CellType());
    // The window refuses the third column of row 1, as windows keep the clerk off cells.
    QObject::connect(grid, &SpreadGrid::leaveCell, grid, [](int, int, int row, int column, bool *cancel) {
        *cancel = row == 1 && column == 3;
    });
    EntryDialog d(grid);
    d.show();
    grid->setFocus();
    grid->setCurrentCell(0, 1);
    const QList<std::pair<int, int>> expected = {{0, 2}, {0, 3}, {1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 3}};
    for (const auto &next : expected) {
        d.enter(grid);
        EXPECT_EQ(d.cell(), next);
    }
    // Past the last cell the focus goes on to the next field.
    d.enter(grid);
    EXPECT_EQ(QApplication::focusWidget(), d.after);
    EXPECT_TRUE(d.pressed.isEmpty()) << d.pressed.join(QLatin1Char(',')).toStdString();

    // Down in the same column, over the refused cell; the Enter that ends an entry in a cell's
    // editor ends the entry alone.
    widgets::setEnterMove(grid, EnterMove::Down);
    grid->setFocus();
    grid->setCurrentCell(0, 3);
    d.enter(grid);
    EXPECT_EQ(d.cell(), std::make_pair(2, 3));
    grid->editItem(grid->item(2, 3));
    d.enter(QApplication::focusWidget());
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(d.cell(), std::make_pair(2, 3));
    EXPECT_TRUE(d.pressed.isEmpty()) << d.pressed.join(QLatin1Char(',')).toStdString();
}

// Plain grids move on through the program's guard; their direction and the field after their
// last cell are theirs to set.
TEST(EnterKey, PlainGridsMoveOnInTheirDirectionAndLeaveForTheFieldAfter)
{
    widgets::guardEnterKeys();
    const struct {
        EnterMove move;
        std::pair<int, int> from;
        QList<std::pair<int, int>> path;
    } cases[] = {
        {EnterMove::Next, {1, 1}, {{1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}, {4, 1}, {4, 2}, {5, 1}, {5, 2}}},
        {EnterMove::Down, {1, 2}, {{2, 2}, {3, 2}, {4, 2}, {5, 2}}},
        // From a cell that takes no input (the header row) to the first that does.
        {EnterMove::Next, {0, 0}, {{1, 1}}},
    };
    for (const auto &c : cases) {
        EntryDialog d(licenceGrid());
        widgets::setEnterMove(d.grid, c.move, d.before);
        d.show();
        d.grid->setFocus();
        d.grid->setCurrentCell(c.from.first, c.from.second);
        for (const auto &next : c.path) {
            d.enter(d.grid);
            EXPECT_EQ(d.cell(), next) << int(c.move);
        }
        if (c.path.size() > 1) {
            d.enter(d.grid);
            EXPECT_EQ(QApplication::focusWidget(), d.before) << int(c.move);
        }
        EXPECT_TRUE(d.pressed.isEmpty()) << d.pressed.join(QLatin1Char(',')).toStdString();
    }
}

// A dialog presses with Enter only the default its code names, never a button Qt would make
// the default itself (the first "auto default" button, a button box's first accept button);
// a button with the focus takes Enter itself; a list that takes no input leaves Enter to the
// dialog.
TEST(EnterKey, ADialogPressesOnlyItsOwnDefaultOrTheFocusedButton)
{
    widgets::guardEnterKeys();
    {
        EntryDialog d(licenceGrid());
        d.show();
        for (QPushButton *button : d.buttons)
            EXPECT_FALSE(button->isDefault() || button->autoDefault()) << button->text().toStdString();
        d.before->setFocus();
        d.enter(d.before);
        d.buttons[2]->setFocus();
        d.enter(d.buttons[2]);
        EXPECT_EQ(d.pressed, QStringList{QStringLiteral("キャンセル")});
    }
    {
        EntryDialog d(licenceGrid());
        d.buttons[1]->setDefault(true);
        d.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);  // a list to choose from
        d.show();
        d.before->setFocus();
        d.enter(d.before);
        d.grid->setFocus();
        d.grid->setCurrentCell(2, 1);
        d.enter(d.grid);
        EXPECT_EQ(d.pressed, (QStringList{QStringLiteral("OK"), QStringLiteral("OK")}));
        EXPECT_FALSE(d.buttons[0]->autoDefault());
    }
    for (const bool asked : {false, true}) {
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *box = new QLineEdit(&dialog);
        layout->addWidget(box);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        if (asked)
            buttons->button(QDialogButtonBox::Ok)->setDefault(true);
        layout->addWidget(buttons);
        int accepted = 0;
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&accepted] { ++accepted; });
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QApplication::processEvents();
        EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->isDefault(), asked);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(accepted, asked ? 1 : 0);
    }
}

// An Enter that confirms an input-method conversion belongs to the input method: it presses
// no button and moves nowhere.
TEST(EnterKey, TheEnterThatConfirmsAConversionPressesNothing)
{
    widgets::guardEnterKeys();
    EntryDialog d(licenceGrid());
    d.buttons[1]->setDefault(true);
    d.show();
    d.before->setFocus();
    QInputMethodEvent preedit(QString::fromUtf8("しょくいん"), {});
    QApplication::sendEvent(d.before, &preedit);
    d.enter(d.before);
    EXPECT_TRUE(d.pressed.isEmpty());
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("職員"));
    QApplication::sendEvent(d.before, &commit);
    d.enter(d.before);
    EXPECT_EQ(d.pressed, QStringList{QStringLiteral("OK")});
}

// The key navigation of entry fields: Enter or Down to the next field, Up to the previous one.
TEST(EnterKey, FieldsMoveOnWithEnterAndDownAndBackWithUp)
{
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    QLineEdit *fields[3];
    for (QLineEdit *&field : fields) {
        field = new QLineEdit(&dialog);
        layout->addWidget(field);
        widgets::moveFocusByKeys(field);
    }
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    layout->addWidget(ok);
    int pressed = 0;
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&pressed] { ++pressed; });
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    fields[0]->setFocus();
    const struct {
        Qt::Key key;
        int to;
    } steps[] = {{Qt::Key_Return, 1}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1}, {Qt::Key_Enter, 2}};
    for (const auto &step : steps) {
        QTest::keyClick(QApplication::focusWidget(), step.key);
        EXPECT_EQ(QApplication::focusWidget(), fields[step.to]) << step.key;
    }
    EXPECT_EQ(pressed, 0);
}

// In a form that scrolls (the single-person roster editor on a small screen) Enter and Down went
// on into fields below the part in sight, and the clerk typed into a field not seen: the field
// Enter, Down or Up comes to is scrolled into sight, as with Tab.
TEST(EnterKey, AFieldReachedByEnterInAScrollingFormComesIntoSight)
{
    QDialog dialog;
    auto *form = new QWidget;
    auto *fields = new QVBoxLayout(form);
    QList<QLineEdit *> boxes;
    for (int i = 0; i < 30; ++i) {
        boxes.append(new QLineEdit(form));
        fields->addWidget(boxes.last());
        widgets::moveFocusByKeys(boxes.last());
    }
    auto *scroller = new QScrollArea(&dialog);
    scroller->setWidget(form);
    scroller->setWidgetResizable(true);
    (new QVBoxLayout(&dialog))->addWidget(scroller);
    dialog.resize(200, 160);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
    const auto inSight = [scroller](QWidget *field) {
        return scroller->viewport()->rect().contains(QRect(field->mapTo(scroller->viewport(), QPoint(0, 0)), field->size()));
    };
    boxes[0]->setFocus();
    for (int i = 1; i < 20; ++i)
        QTest::keyClick(QApplication::focusWidget(), i % 2 ? Qt::Key_Return : Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), boxes[19]);
    EXPECT_TRUE(inSight(boxes[19]));
    for (int i = 0; i < 15; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    ASSERT_EQ(QApplication::focusWidget(), boxes[4]);
    EXPECT_TRUE(inSight(boxes[4]));
}

// A dialog or document window opens with the focus in its first entry field, not on the first
// button of its Tab order (Qt's choice) nor in a read-only box above the fields (a folder
// shown): what the clerk types at once goes into the field, and Enter presses nothing. A field
// the window's code chose stays chosen; a window of buttons alone is left as Qt made it.
TEST(EnterKey, AWindowOpensWithTheFocusInItsFirstEntryField)
{
    widgets::guardEnterKeys();
    struct Window
    {
        QWidget *window;
        QPushButton *ok;
        QLineEdit *folder;
        QLineEdit *name;
        QLineEdit *address;
    };
    const auto fill = [](QWidget *window) {
        auto *layout = new QVBoxLayout(window);
        Window w{window, new QPushButton(QStringLiteral("OK"), window), new QLineEdit(window), nullptr, nullptr};
        layout->addWidget(w.ok);
        layout->addWidget(new QPushButton(QStringLiteral("キャンセル"), window));
        w.folder->setReadOnly(true);
        layout->addWidget(w.folder);
        w.name = new QLineEdit(window);
        w.address = new QLineEdit(window);
        layout->addWidget(w.name);
        layout->addWidget(w.address);
        return w;
    };
    const struct {
        const char *what;
        int focusedByCode;  // 0 none, 1 the address box, 2 the OK button, 3 the read-only box
        int expected;       // 1 the name box, 2 the address box
    } cases[] = {{"no focus", 0, 1}, {"the code's field", 1, 2}, {"a button", 2, 1}, {"a read-only box", 3, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QDialog dialog;
        Window w = fill(&dialog);
        if (c.focusedByCode == 1)
            w.address->setFocus();
        else if (c.focusedByCode == 2)
            w.ok->setFocus();
        else if (c.focusedByCode == 3)
            w.folder->setFocus();
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), c.expected == 1 ? w.name : w.address);
    }

    QMainWindow main;
    auto *area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.show();
    QApplication::setActiveWindow(&main);
    auto *document = new QWidget;
    Window w = fill(document);
    QMdiSubWindow *child = area->addSubWindow(document);
    child->show();
    area->setActiveSubWindow(child);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.name) << "document window";

    QDialog notice;
    auto *close = new QPushButton(QStringLiteral("閉じる"), &notice);
    (new QVBoxLayout(&notice))->addWidget(close);
    notice.show();
    QApplication::setActiveWindow(&notice);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), close);
}

// Qt gives a group of option buttons the focus on the button that had it last. After the window
// showed other values (the next person of a roster) Tab and Enter came to the last person's
// choice, not to this one's, and the next key chose it. Every key that moves the focus (Tab,
// Shift+Tab, Enter, Down, Up) comes to the group's choice, or to its first button when none is
// chosen, and chooses nothing; auto-exclusive buttons and an exclusive button group alike.
TEST(EnterKey, AKeyComesToAnOptionGroupOnItsChoiceAndChoosesNothing)
{
    widgets::guardEnterKeys();
    const struct {
        int chosen;  // -1 none
        Qt::Key key;
        bool intoGroupBox;
    } cases[] = {
        {-1, Qt::Key_Return, false}, {0, Qt::Key_Return, false}, {1, Qt::Key_Return, false},
        {-1, Qt::Key_Tab, false},    {0, Qt::Key_Tab, true},     {-1, Qt::Key_Down, true},
        {0, Qt::Key_Backtab, false}, {-1, Qt::Key_Up, true},     {2, Qt::Key_Backtab, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.chosen << " " << c.key << " " << c.intoGroupBox);
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *before = new QLineEdit(&dialog);
        layout->addWidget(before);
        QWidget *box = c.intoGroupBox ? new QWidget(&dialog) : &dialog;
        if (c.intoGroupBox) {
            new QHBoxLayout(box);
            layout->addWidget(box);
        }
        QButtonGroup group;
        const auto options = optionsIn(box, c.intoGroupBox ? nullptr : &group, true);
        auto *after = new QLineEdit(&dialog);
        layout->addWidget(after);
        for (QLineEdit *field : {before, after})
            widgets::moveFocusByKeys(field);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // The last person's choice was the last button; this person's is `chosen`.
        options[2]->setFocus(Qt::MouseFocusReason);
        group.setExclusive(false);
        for (QRadioButton *option : options)
            option->setAutoExclusive(false);
        for (int i = 0; i < 3; ++i)
            options[i]->setChecked(i == c.chosen);
        group.setExclusive(!c.intoGroupBox);
        for (QRadioButton *option : options)
            option->setAutoExclusive(c.intoGroupBox);
        const bool back = c.key == Qt::Key_Backtab || c.key == Qt::Key_Up;
        QLineEdit *from = back ? after : before;
        from->setFocus();
        QTest::keyClick(from, c.key, c.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(QApplication::focusWidget(), options[std::max(c.chosen, 0)]);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(options[i]->isChecked(), i == c.chosen) << i;
        // The next key of the same kind leaves the group, choosing nothing either.
        QTest::keyClick(QApplication::focusWidget(), c.key, c.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(QApplication::focusWidget(), back ? before : after);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(options[i]->isChecked(), i == c.chosen) << i;
    }
}

// An arrow in a group of option buttons went to the next button and chose nothing when no
// button was chosen (a person was left without 性別): it chooses the button it goes to, round
// from the last to the first, past a button that is disabled; Up and Down stay the window's
// where they move from field to field. Auto-exclusive buttons and an exclusive group alike.
TEST(EnterKey, AnArrowInAnOptionGroupChoosesTheButtonItGoesTo)
{
    widgets::guardEnterKeys();
    const struct {
        int from;      // the button with the focus
        int chosen;    // -1 none
        int disabled;  // -1 none
        Qt::Key key;
        bool movesOn;  // the window moves from field to field with Enter, Down and Up
        int lands;     // -1: the next field
    } cases[] = {
        {0, -1, -1, Qt::Key_Right, false, 1}, {0, -1, -1, Qt::Key_Right, true, 1}, {0, 0, -1, Qt::Key_Right, true, 1},
        {0, -1, -1, Qt::Key_Down, false, 1},  {2, 2, -1, Qt::Key_Right, false, 0}, {0, -1, -1, Qt::Key_Left, true, 2},
        {1, -1, -1, Qt::Key_Up, false, 0},    {0, -1, 1, Qt::Key_Right, false, 2}, {0, -1, -1, Qt::Key_Down, true, -1},
    };
    for (const bool buttonGroup : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << buttonGroup << " " << c.from << " " << c.chosen << " " << c.disabled
                                            << " " << c.key << " " << c.movesOn);
            QDialog dialog;
            auto *layout = new QVBoxLayout(&dialog);
            auto *box = new QWidget(&dialog);
            new QHBoxLayout(box);
            layout->addWidget(box);
            QButtonGroup group;
            const auto options = optionsIn(box, buttonGroup ? &group : nullptr, c.movesOn);
            auto *after = new QLineEdit(&dialog);
            layout->addWidget(after);
            if (c.chosen >= 0)
                options[c.chosen]->setChecked(true);
            if (c.disabled >= 0)
                options[c.disabled]->setEnabled(false);
            int clicks = 0;
            for (QRadioButton *option : options)
                QObject::connect(option, &QRadioButton::clicked, &dialog, [&clicks] { ++clicks; });
            dialog.show();
            QApplication::setActiveWindow(&dialog);
            options[c.from]->setFocus(Qt::TabFocusReason);
            QTest::keyClick(options[c.from], c.key);
            if (c.lands < 0) {
                EXPECT_EQ(QApplication::focusWidget(), after);
                for (int i = 0; i < 3; ++i)
                    EXPECT_EQ(options[i]->isChecked(), i == c.chosen) << i;
                continue;
            }
            EXPECT_EQ(QApplication::focusWidget(), options[c.lands]);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(options[i]->isChecked(), i == c.lands) << i;
            // The window hears of the choice as of a click.
            EXPECT_EQ(clicks, c.lands == c.chosen ? 0 : 1);
        }
    }
}

// A group whose choice is disabled (a format the window does not offer here) was passed over
// whole by Tab: Tab comes to its first button a key can reach, and chooses nothing.
TEST(EnterKey, TabComesToAGroupWhoseChoiceIsDisabled)
{
    widgets::guardEnterKeys();
    for (const int chosen : {0, 1}) {
        SCOPED_TRACE(chosen);
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *before = new QLineEdit(&dialog);
        layout->addWidget(before);
        const auto options = optionsIn(&dialog, nullptr, false);
        auto *after = new QLineEdit(&dialog);
        layout->addWidget(after);
        options[chosen]->setChecked(true);
        options[chosen]->setEnabled(false);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        const int first = chosen == 0 ? 1 : 0;
        EXPECT_EQ(QApplication::focusWidget(), options[first]);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(options[i]->isChecked(), i == chosen) << i;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), after);
        QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), options[first]);
    }
}

// A form that scrolls sideways (a sheet wider than its window) opened scrolled to its first
// field at the top right, its labels cut at the left. It opens at its left edge; what the clerk
// types into that field brings it into sight.
TEST(EnterKey, AFormOpensAtItsLeftEdgeAndTypingBringsTheFieldIntoSight)
{
    widgets::guardEnterKeys();
    QDialog dialog;
    auto *sheet = new QWidget;
    sheet->setFixedSize(800, 400);
    auto *label = new QLabel(QStringLiteral("資格認定通知書の認定年月日"), sheet);
    label->move(10, 60);
    auto *date = new QLineEdit(sheet);
    date->setGeometry(700, 20, 40, 22);
    auto *name = new QLineEdit(sheet);
    name->setGeometry(200, 60, 100, 22);
    auto *scroller = new QScrollArea(&dialog);
    scroller->setWidget(sheet);
    (new QVBoxLayout(&dialog))->addWidget(scroller);
    dialog.resize(400, 300);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), date);
    EXPECT_EQ(scroller->horizontalScrollBar()->value(), 0);
    QTest::keyClicks(date, QStringLiteral("7"));
    EXPECT_EQ(date->text(), QStringLiteral("7"));
    EXPECT_TRUE(scroller->viewport()->rect().contains(QRect(date->mapTo(scroller->viewport(), QPoint(0, 0)), date->size())));
}

namespace {

// An event filter that runs `call`; what it returns is whether the event was taken.
class EventCall final : public QObject
{
public:
    EventCall(QObject *parent, std::function<bool(QEvent *)> call)
        : QObject(parent)
        , m_call(std::move(call))
    {}
    bool eventFilter(QObject *, QEvent *event) override { return m_call(event); }

private:
    std::function<bool(QEvent *)> m_call;
};

// Whether the style draws the field with its focus mark, as after Tab.
bool showsFocus(QWidget *field)
{
    QStyleOptionButton option;
    option.initFrom(field);
    return field->hasFocus() && (option.state & QStyle::State_HasFocus)
           && (option.state & QStyle::State_KeyboardFocusChange);
}

} // namespace

// A check box reached by Enter looked like every other one: a style draws the focus mark only
// after Tab, and the clerk could not see where the next key would act. Wherever a key puts the
// focus (the field walk's Enter or Down, a key rule of the window's own) and wherever a window's
// opening puts it, the field shows it; in a document window the main window around it does.
TEST(EnterKey, TheFocusThatAKeyOrTheOpeningGivesShowsAsAfterTab)
{
    widgets::guardEnterKeys();
    const struct {
        const char *how;
        Qt::Key key;
    } cases[] = {{"Enter", Qt::Key_Return}, {"Down", Qt::Key_Down}, {"the window's own key", Qt::Key_F5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *box = new QLineEdit(&dialog);
        auto *check = new QCheckBox(QString::fromUtf8("更正会社"), &dialog);
        layout->addWidget(box);
        layout->addWidget(check);
        widgets::moveFocusByKeys(box);
        auto *ownKeys = new EventCall(&dialog, [check](QEvent *event) {
            if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_F5)
                return false;
            check->setFocus();
            return true;
        });
        box->installEventFilter(ownKeys);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QApplication::processEvents();
        // As a window whose mark is not shown yet: the clerk clicks into the box.
        dialog.setAttribute(Qt::WA_KeyboardFocusChange, false);
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), box);
        EXPECT_FALSE(dialog.testAttribute(Qt::WA_KeyboardFocusChange)) << "a click shows no mark";
        QTest::keyClick(box, c.key);
        ASSERT_EQ(QApplication::focusWidget(), check);
        EXPECT_TRUE(showsFocus(check));
    }

    QMainWindow main;
    auto *area = new QMdiArea(&main);
    main.setCentralWidget(area);
    auto *document = new QWidget;
    auto *layout = new QVBoxLayout(document);
    auto *box = new QLineEdit(document);
    auto *check = new QCheckBox(QString::fromUtf8("更正会社"), document);
    layout->addWidget(box);
    layout->addWidget(check);
    // A document window walks its own field order with Enter.
    box->installEventFilter(new EventCall(document, [check](QEvent *event) {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Return)
            return false;
        check->setFocus();
        return true;
    }));
    area->addSubWindow(document)->show();
    main.show();
    QApplication::setActiveWindow(&main);
    QApplication::processEvents();
    main.setAttribute(Qt::WA_KeyboardFocusChange, false);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), check);
    EXPECT_TRUE(showsFocus(check)) << "document window";

    // A window that opens in its check box shows it there, also when a click opened it.
    QTest::mouseClick(box, Qt::LeftButton);
    QDialog opening;
    auto *first = new QCheckBox(QString::fromUtf8("該当あり"), &opening);
    (new QVBoxLayout(&opening))->addWidget(first);
    opening.layout()->addWidget(new QLineEdit(&opening));
    opening.show();
    QApplication::setActiveWindow(&opening);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), first);
    EXPECT_TRUE(showsFocus(first)) << "opening";
}

// With a cell's editor open in a dialog, Alt+F typed 「f」 into it: a key with Alt is an access
// key, and no box or cell editor types its letter, whether a command of the window took it (and
// acted) or none did. Without Alt the letter is typed.
TEST(EnterKey, AKeyWithAltTypesNothingInABoxOrACell)
{
    widgets::guardEnterKeys();
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *line = new QLineEdit(&dialog);
    auto *plainText = new QPlainTextEdit(&dialog);
    auto *combo = new QComboBox(&dialog);
    combo->setEditable(true);
    auto *spin = new QSpinBox(&dialog);
    spin->setRange(0, 99);
    auto *grid = new SpreadGrid(&dialog);
    grid->setRowCount(1);
    grid->setColumnCount(1);
    grid->setColumnType(0, CellType());
    QTableWidget *table = licenceGrid();
    table->setParent(&dialog);
    for (QWidget *field : std::initializer_list<QWidget *>{line, plainText, combo, spin, grid, table})
        layout->addWidget(field);
    int listed = 0;
    QAction list(&dialog);
    list.setShortcut(QKeySequence(Qt::ALT | Qt::Key_M));  // 局長・知事名の一覧(&M)
    QObject::connect(&list, &QAction::triggered, &dialog, [&listed] { ++listed; });
    dialog.addAction(&list);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();

    const auto openCell = [](QTableWidget *cells, int row, int column) -> QWidget * {
        cells->setFocus();
        cells->setCurrentCell(row, column);
        cells->editItem(cells->item(row, column));
        return QApplication::focusWidget();
    };
    const auto textOf = [](QWidget *field) {
        if (auto *edit = qobject_cast<QPlainTextEdit *>(field))
            return edit->toPlainText();
        if (auto *box = qobject_cast<QComboBox *>(field))
            return box->currentText();
        if (auto *number = qobject_cast<QSpinBox *>(field))
            return number->cleanText();
        return field->property("text").toString();
    };
    const struct {
        const char *what;
        std::function<QWidget *()> focus;
        Qt::Key key;
        const char *typed;
    } cases[] = {
        {"box", [line] { line->setFocus(); return line; }, Qt::Key_F, "f"},
        {"multi-line box", [plainText] { plainText->setFocus(); return plainText; }, Qt::Key_F, "f"},
        {"drop-down with text", [combo] { combo->setFocus(); return combo; }, Qt::Key_F, "f"},
        {"number box", [spin] { spin->clear(); spin->setFocus(); return spin; }, Qt::Key_7, "7"},
        {"entry grid's editor", [grid, openCell] { return openCell(grid, 0, 0); }, Qt::Key_F, "f"},
        {"plain grid's editor", [table, openCell] { return openCell(table, 1, 2); }, Qt::Key_F, "f"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget *field = c.focus();
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->hasFocus());
        const QString before = textOf(field);
        QTest::keyClick(field, c.key, Qt::AltModifier);
        EXPECT_EQ(textOf(field), before);
        const int listedBefore = listed;
        QTest::keyClick(field, Qt::Key_M, Qt::AltModifier);
        EXPECT_EQ(listed, listedBefore + 1) << "the access key acts";
        EXPECT_EQ(textOf(field), before);
        QTest::keyClick(field, c.key);
        EXPECT_EQ(textOf(field), before + QString::fromUtf8(c.typed));
    }
}

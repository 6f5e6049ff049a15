/*
 * Checks the widgets helpers for entry fields: moving the focus by key code, input method hints,
 * combo box sizes and limits, text selection, and narrowing of typed characters. The tests act on
 * real Qt widgets and read the outcome back from widget state or return values. In the focus tests
 * the key code goes in by reference and comes back as 0 once it has moved the focus, so it is set
 * again before another press. Those tests show and activate a window first, and each press starts
 * where the one before left the focus.
 */
#include <fieldhelpers.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A window of entry fields in Tab order, shown and active so that focus moves as it would.
struct Form final
{
    // Must stay the first member: the fields below take its address as their parent while they are
    // being constructed. It also owns and deletes them, and their order of creation gives the Tab
    // order.
    QDialog window;
    QLineEdit *first = new QLineEdit(&window);
    QTableWidget *grid = new QTableWidget(2, 2, &window);
    QLineEdit *last = new QLineEdit(&window);

    Form()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(grid);
        layout->addWidget(last);
        window.show();
        window.activateWindow();
        QApplication::processEvents();
    }
};

} // namespace

TEST(FieldHelpers, EnterAndArrowsMoveAlongTheTabOrder)
{
    Form form;
    form.first->setFocus();
    QApplication::processEvents();
    // An assertion, not an expectation, since every later step counts from this starting field.
    ASSERT_TRUE(form.first->hasFocus());

    int key = 13;
    widgets::MoveFocusByKey(key, 0, form.first);
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(form.grid->hasFocus());

    key = 40; // from the grid's leave-at-the-end event: on to the next field, not the next cell
    widgets::MoveFocusByKey(key, 0, form.grid);
    EXPECT_TRUE(form.last->hasFocus());

    key = 38;
    widgets::MoveFocusByKey(key, 0, form.last);
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(form.grid->hasFocus());

    // With a non-zero shift state even Enter and Up are left alone, as are other codes without
    // one: {13, 1} must come back as 13 with the focus still on the grid.
    const struct { int key, shift; } untouched[] = {{13, 1}, {38, 2}, {65, 0}, {9, 0}};
    for (const auto &c : untouched) {
        int code = c.key;
        widgets::MoveFocusByKey(code, c.shift, form.grid);
        EXPECT_EQ(code, c.key);
        EXPECT_TRUE(form.grid->hasFocus()) << c.key << "/" << c.shift;
    }
}

// Enter, Down and Up go from field to field over the buttons between them (a button would
// swallow what is typed next, and the next Enter would press it); Tab still stops on them. A
// field with nothing but buttons around it keeps the focus.
TEST(FieldHelpers, EnterAndArrowsPassOverButtons)
{
    QDialog window;
    auto *layout = new QVBoxLayout(&window);
    auto *phone = new QLineEdit(&window);
    auto *copy = new QPushButton(QStringLiteral("代表番号から コピー"), &window);
    auto *pick = new QToolButton(&window);
    // StrongFocus lets the tool button take the focus by Tab and by click, so its focus policy
    // cannot be why the keys pass over it.
    pick->setFocusPolicy(Qt::StrongFocus);
    auto *fax = new QLineEdit(&window);
    // A check box is a QAbstractButton too, yet it counts as a field here, so skipping by that
    // base class would break the steps below.
    auto *retired = new QCheckBox(QStringLiteral("退職"), &window);
    auto *ok = new QPushButton(QStringLiteral("OK"), &window);
    for (QWidget *w : {static_cast<QWidget *>(phone), static_cast<QWidget *>(copy), static_cast<QWidget *>(pick),
                       static_cast<QWidget *>(fax), static_cast<QWidget *>(retired), static_cast<QWidget *>(ok)})
        layout->addWidget(w);
    window.show();
    QApplication::setActiveWindow(&window);
    phone->setFocus();
    QApplication::processEvents();
    // Traced from phone: Enter skips copy and pick to reach fax, Down reaches retired, Enter skips
    // ok and wraps to phone. Up then wraps back to retired and returns through fax to phone.
    const struct {
        int key;
        QWidget *to;
    } steps[] = {{13, fax}, {40, retired}, {13, phone}, {38, retired}, {38, fax}, {38, phone}};
    for (const auto &step : steps) {
        int key = step.key;
        widgets::MoveFocusByKey(key, 0, QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget(), step.to) << step.key << " to " << step.to->metaObject()->className();
    }
    // Sent as a real key event, not through the helper, so Qt's own Tab handling stops on the
    // button.
    QTest::keyClick(phone, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), copy);

    // Hidden fields are no targets, so only buttons remain around phone and the search has to end
    // where it began.
    for (QWidget *w : {static_cast<QWidget *>(fax), static_cast<QWidget *>(retired)})
        w->hide();
    phone->setFocus();
    int key = 13;
    widgets::MoveFocusByKey(key, 0, phone);
    EXPECT_EQ(QApplication::focusWidget(), phone);
}

TEST(FieldHelpers, FocusStaysInsideTheDocumentWindow)
{
    // Document windows are MDI children: Enter on their last field wraps within the child
    // and never jumps into a field of the main window.
    QMainWindow main;
    auto *mainField = new QLineEdit;
    auto *area = new QMdiArea;
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(mainField);
    layout->addWidget(area);
    main.setCentralWidget(central);
    auto *document = new QWidget;
    auto *first = new QLineEdit(document);
    auto *second = new QLineEdit(document);
    auto *documentLayout = new QVBoxLayout(document);
    documentLayout->addWidget(first);
    documentLayout->addWidget(second);
    // The area wraps the document in a subwindow, yet both stay inside the main window's widget
    // tree, so mainField shares a top-level window with the document's fields.
    QMdiSubWindow *child = area->addSubWindow(document);
    main.show();
    child->show();
    main.activateWindow();
    area->setActiveSubWindow(child);
    first->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(first->hasFocus());

    int key = 13;
    widgets::MoveFocusByKey(key, 0, first);
    EXPECT_TRUE(second->hasFocus());
    key = 13;
    widgets::MoveFocusByKey(key, 0, second);
    EXPECT_FALSE(mainField->hasFocus());
    EXPECT_TRUE(first->hasFocus());
}

TEST(FieldHelpers, ImeModesBecomeInputMethodHints)
{
    // A hint that no mode concerns; it has to survive every call.
    const Qt::InputMethodHints other = Qt::ImhNoAutoUppercase;
    const struct { int mode; bool known; Qt::InputMethodHints hints; } cases[] = {
        {1, true, other | Qt::ImhLatinOnly},
        {2, true, other | Qt::ImhPreferLatin},
        {3, true, other | Qt::ImhPreferLatin},
        {4, true, other},
        {5, true, other},
        {6, true, other},
        {7, true, other | Qt::ImhPreferLatin},
        {8, true, other | Qt::ImhPreferLatin | Qt::ImhLatinOnly},
        {0, false, {}},
        {9, false, {}},
    };
    for (const auto &c : cases) {
        QLineEdit field;
        // Starting with ImhLatinOnly shows that a known mode replaces the old hints: mode 2 swaps
        // it for ImhPreferLatin and mode 4 just drops it. Modes 0 and 9 leave it in place.
        field.setInputMethodHints(other | Qt::ImhLatinOnly);
        EXPECT_EQ(widgets::SetImeMode(&field, c.mode), 0);
        EXPECT_EQ(field.inputMethodHints(), c.known ? c.hints : other | Qt::ImhLatinOnly) << c.mode;
        EXPECT_TRUE(field.testAttribute(Qt::WA_InputMethodEnabled)) << c.mode;
    }
    EXPECT_EQ(widgets::SetImeMode(nullptr, 4), 0);
}

TEST(FieldHelpers, ComboBoxSizingAndSelection)
{
    QWidget owner;
    owner.resize(600, 400);
    auto *combo = new QComboBox(&owner);
    combo->resize(300, 24);
    combo->addItems({QStringLiteral("短い"), QStringLiteral("一級建築施工管理技士")});

    widgets::SetComboDropHeight(combo, 20);
    EXPECT_EQ(combo->maxVisibleItems(), 20);

    widgets::FitComboDropWidth(combo, &owner); // wider than every entry: stays at its width
    EXPECT_EQ(combo->view()->minimumWidth(), 300);
    // Two hundred wide characters need far more than 600 pixels, so the owner's width becomes the
    // limit.
    combo->addItem(QString(200, QChar(u'漢')));
    widgets::FitComboDropWidth(combo, &owner); // never wider than the owner
    EXPECT_EQ(combo->view()->minimumWidth(), 600);

    EXPECT_FALSE(widgets::SetComboTextLimit(combo, 10)); // not editable
    combo->setEditable(true);
    EXPECT_TRUE(widgets::SetComboTextLimit(combo, 10));
    EXPECT_EQ(combo->lineEdit()->maxLength(), 10);
    EXPECT_FALSE(widgets::SetComboTextLimit(nullptr, 10));

    QLineEdit edit(QStringLiteral("株式会社"));
    widgets::SelectAllText(&edit);
    EXPECT_EQ(edit.selectedText(), QStringLiteral("株式会社"));
    combo->setEditText(QStringLiteral("abc"));
    widgets::SelectWholeText(combo);
    EXPECT_EQ(combo->lineEdit()->selectedText(), QStringLiteral("abc"));
    // Passes simply by returning: a null widget must be tolerated.
    widgets::SelectAllText(nullptr);

    // The exact figure depends on the screen, so only its sign is checked.
    EXPECT_GT(widgets::GetTwipsPerPixel(), 0);
}

TEST(FieldHelpers, FullWidthAsciiIsTakenAsHalfWidth)
{
    // Full-width digits, letters and signs narrow, and so does the minus sign U+2212. Kanji,
    // half-width katakana and the ideographic space stay as typed.
    const struct { const char *typed, *narrow; } cases[] = {
        {"０１２３４５６７８９", "0123456789"}, {"Ｒ１．５．１", "R1.5.1"}, {"ａｂｃ", "abc"},
        {"－１２", "-12"}, {"\u2212" "5", "-5"}, {"（０３）", "(03)"}, {"東京都２丁目", "東京都2丁目"},
        {"ｶﾅ　", "ｶﾅ　"}};
    for (const auto &c : cases)
        EXPECT_EQ(widgets::narrowAscii(QString::fromUtf8(c.typed)), QString::fromUtf8(c.narrow)) << c.typed;

    QLineEdit line;
    widgets::allowOnly(&line, QStringLiteral("[0-9]*"));
    // The pattern admits only ASCII digits, so the text has to be narrowed before it is checked,
    // or this insert would be refused.
    line.insert(QString::fromUtf8("２０"));  // as an input method or a paste inserts
    EXPECT_EQ(line.text(), QStringLiteral("20"));
    line.insert(QStringLiteral("x"));
    EXPECT_EQ(line.text(), QStringLiteral("20"));
    widgets::allowOnly(&line, QStringLiteral("[0-9.]*"));  // a second call replaces the rule
    // Narrowed to ".5" and added after "20"; the first rule would have refused the dot.
    line.insert(QString::fromUtf8("．５"));
    EXPECT_EQ(line.text(), QStringLiteral("20.5"));
}

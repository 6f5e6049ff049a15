#include <dateentry.h>

#include <companyrecords.h>
#include <entrylimit.h>
#include <frmInputDate.h>
#include <msgbox.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

class DateRefusal : public ::testing::Test
{
protected:
    void SetUp() override { msgbox::scriptAnswers({}); }
    void TearDown() override { msgbox::resetScript(); }
};

} // namespace

TEST(DateEntry, ImpossibleDatesSayWhy)
{
    const struct { const char *typed; bool showaFirst; const char *message; } cases[] = {
        {"H31/2/30", false, "「H31/2/30」は日付として正しくありません。\r\n平成31年2月は28日までです。"},
        {"R2.2.30", false, "「R2.2.30」は日付として正しくありません。\r\n令和2年2月は29日までです。"},
        {"H310230", false, "「H310230」は日付として正しくありません。\r\n平成31年2月は28日までです。"},
        {"2019/4/31", false, "「2019/4/31」は日付として正しくありません。\r\n2019年4月は30日までです。"},
        {"H31/13/1", false, "「H31/13/1」は日付として正しくありません。\r\n月は1から12までで入力してください。"},
        {" いつか ", false, "「いつか」は日付として正しくありません。\r\n年月日を「R1/5/1」「令和元年5月1日」「R010501」のように入力してください。"},
        // A year typed without era is read as the field reads it, and said in its era: 19 is
        // 昭和19 (1944, a leap year) in a birth date, 平成19 elsewhere.
        {"19/2/30", true, "「19/2/30」は日付として正しくありません。\r\n昭和19年2月は29日までです。"},
        {"19/2/30", false, "「19/2/30」は日付として正しくありません。\r\n平成19年2月は28日までです。"},
        {"470230", true, "「470230」は日付として正しくありません。\r\n昭和47年2月は29日までです。"},
        {"H31/2/28", false, ""}, {"180401", false, ""}, {"", false, ""}, {" ", false, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(dateEntryMessage(u(c.typed), c.showaFirst), u(c.message)) << c.typed;
}

TEST(DateEntry, DatePartsInSeparateBoxes)
{
    const struct { const char *era, *year, *month, *day, *message; } cases[] = {
        {"令和", "7", "2", "29", "「令和7年2月29日」は日付として正しくありません。\r\n令和7年2月は28日までです。"},
        {"令和", "6", "2", "29", ""},  // 2024, a leap year
        {"平成", "20", "4", "31", "「平成20年4月31日」は日付として正しくありません。\r\n平成20年4月は30日までです。"},
        {"令和", "", "4", "31", "「4月31日」は日付として正しくありません。\r\n4月は30日までです。"},
        {"令和", "", "2", "29", ""},  // may still be a leap year
        {"令和", "8", "13", "", "「令和8年13月」は日付として正しくありません。\r\n月は1から12までで入力してください。"},
        {"令和", "8", "", "32", "「令和8年32日」は日付として正しくありません。\r\n日は1から31までで入力してください。"},
        {"令和", "0", "", "", "「令和0年」は日付として正しくありません。\r\n年は1から99までで入力してください。"},
        {"令和", "8", "12", "", ""},
        {"令和", "", "", "", ""},
        {"令和", "８", "２", "３０", "「令和8年2月30日」は日付として正しくありません。\r\n令和8年2月は28日までです。"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(eraDatePartsMessage(u(c.era), u(c.year), u(c.month), u(c.day)), u(c.message))
            << c.year << "/" << c.month << "/" << c.day;
}

TEST_F(DateRefusal, ABoxKeepsItsTextAndGetsTheFocusBackAfterTheMessage)
{
    QWidget window;
    auto *box = new QLineEdit(&window);
    auto *other = new QLineEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    box->setText(QStringLiteral("H31/2/30"));
    other->setFocus();
    const QString message = dateEntryMessage(box->text());
    refuseDateBox(box, message);
    refuseDateBox(box, message);  // the same refusal while the first waits: one message
    EXPECT_TRUE(msgbox::shownMessages().isEmpty()) << "shown before the event that brought the text ended";
    QApplication::processEvents();
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, message);
    EXPECT_EQ(box->text(), QStringLiteral("H31/2/30"));
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->selectedText(), QStringLiteral("H31/2/30"));
    // Refused again later (the clerk pressed Enter on the same text), it is said again.
    refuseDateBox(box, message);
    QApplication::processEvents();
    EXPECT_EQ(msgbox::shownMessages().size(), 2);
    // Left with the text said, untouched (a click or Tab took the focus elsewhere), it is not
    // said again; a check before the window goes on (OK) says it again.
    other->setFocus();
    refuseDateBox(box, message);
    QApplication::processEvents();
    EXPECT_EQ(msgbox::shownMessages().size(), 2);
    EXPECT_EQ(QApplication::focusWidget(), other);
    other->setFocus();
    refuseDateBoxOnCheck(box, message);
    QApplication::processEvents();
    EXPECT_EQ(msgbox::shownMessages().size(), 3);
    EXPECT_EQ(QApplication::focusWidget(), box);
    // Edited since, it is another entry, said as the box is left.
    QTest::keyClicks(box, QStringLiteral("H31/2/31"));
    other->setFocus();
    refuseDateBox(box, dateEntryMessage(box->text()));
    QApplication::processEvents();
    ASSERT_EQ(msgbox::shownMessages().size(), 4);
    EXPECT_TRUE(msgbox::shownMessages()[3].prompt.startsWith(u("「H31/2/31」")));
}

// A box that shows a date of the record, refused and then left again with the text said: it
// shows the date the record holds, said on the status line; the click or Tab acts.
TEST_F(DateRefusal, ABoxLeftAgainWithTheTextSaidShowsWhatTheRecordHolds)
{
    QWidget window;
    auto *box = new QLineEdit(&window);
    auto *other = new QLineEdit(&window);
    keepDateBox(box, DateForm::EraName, [] { return u("令和08年12月15日"); });
    window.show();
    QApplication::setActiveWindow(&window);
    QStringList heard;
    widgets::setEntryNoticeReceiver([&heard](const QString &message) { heard << message; });
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("H31/2/30"));
    other->setFocus();  // left: refused
    refuseDateBox(box, dateEntryMessage(box->text()));
    QApplication::processEvents();
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    ASSERT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->text(), QStringLiteral("H31/2/30"));
    EXPECT_TRUE(heard.isEmpty());
    other->setFocus();  // left again, untouched: the box reports no end of an entry
    QApplication::processEvents();
    EXPECT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), other);
    EXPECT_EQ(box->text(), u("令和08年12月15日"));
    ASSERT_EQ(heard.size(), 1);
    EXPECT_EQ(heard[0], u("「H31/2/30」は日付として正しくありません。平成31年2月は28日までです。日付は元のままです。"));
    // Taken up again and refused again, it is said again by message.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("H31/2/30"));
    other->setFocus();
    refuseDateBox(box, dateEntryMessage(box->text()));
    QApplication::processEvents();
    EXPECT_EQ(msgbox::shownMessages().size(), 2);
    widgets::setEntryNoticeReceiver({});
}

// The year, month and day boxes of one date are stored whole or not at all: a date missing a
// part waits while the clerk goes on within its boxes, and is refused as they are left (at once
// by a check of the window, at the box to put right); a part out of its range is refused at
// once; three empty boxes store no date.
TEST_F(DateRefusal, EraDateBoxesAreTakenWholeOrNotAtAll)
{
    const struct
    {
        const char *name;
        EraDate held;
        const char *year, *month, *day;
        int focus;  // the box (0-2) the focus goes to as the month box is left; 3: elsewhere
        bool onCheck;
        DateBoxesTaken taken;
        EraDate date;        // stored when taken
        const char *said;    // part of the message; nullptr: nothing said
        int refusedAt;       // the box that has the focus after the message
    } cases[] = {
        {"whole", {}, "7", "4", "1", 3, false, DateBoxesTaken::Taken, {u("令和"), 7, 4, 1}, nullptr, 3},
        {"full-width", {u("平成"), 30, 1, 1}, "３１", "４", "３０", 3, false, DateBoxesTaken::Taken, {u("平成"), 31, 4, 30}, nullptr, 3},
        {"emptied", {u("令和"), 3, 4, 1}, "", "", "", 3, false, DateBoxesTaken::Taken, {}, nullptr, 3},
        {"as held", {u("令和"), 3, 4, 1}, "3", "4", "1", 3, true, DateBoxesTaken::Kept, {}, nullptr, 3},
        {"half as held", {u("令和"), 7, 0, 0}, "7", "", "", 3, true, DateBoxesTaken::Kept, {}, nullptr, 3},
        {"on to the day", {}, "7", "4", "", 2, false, DateBoxesTaken::Kept, {}, nullptr, 2},
        {"year alone, left", {}, "7", "", "", 3, false, DateBoxesTaken::Refused, {},
         "「令和7年」は日付として正しくありません。\r\n年、月、日をすべて入力してください", 1},
        {"year alone, checked", {}, "7", "", "", 1, true, DateBoxesTaken::Refused, {},
         "年、月、日をすべて入力してください", 1},
        {"no year, checked", {u("令和"), 3, 4, 1}, "", "4", "1", 1, true, DateBoxesTaken::Refused, {},
         "「4月1日」は", 0},
        {"month 13", {u("令和"), 3, 4, 1}, "3", "13", "1", 2, false, DateBoxesTaken::Refused, {},
         "月は1から12までで入力してください。", 1},
        {"day past the month, checked", {}, "7", "2", "29", 3, true, DateBoxesTaken::Refused, {},
         "令和7年2月は28日までです。", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        msgbox::scriptAnswers({});
        QWidget window;
        std::array<QLineEdit *, 3> boxes{};
        for (QLineEdit *&box : boxes)
            box = new QLineEdit(&window);
        auto *other = new QLineEdit(&window);
        window.show();
        QApplication::setActiveWindow(&window);
        boxes[0]->setText(u(c.year));
        boxes[2]->setText(u(c.day));
        boxes[1]->setFocus();
        boxes[1]->setText(u(c.month));
        (c.focus < 3 ? boxes[c.focus] : other)->setFocus();
        // Made a date's boxes once the focus is where the clerk took it, as the window hears of
        // the month box left.
        EraDate held = c.held;
        keepEraDateBoxes(boxes, [&held] { return held; });
        EraDate date;
        EXPECT_EQ(takeEraDateBoxes(boxes[1], date, c.onCheck), c.taken);
        if (c.taken == DateBoxesTaken::Taken) {
            EXPECT_EQ(date, c.date);
        }
        QApplication::processEvents();
        if (!c.said) {
            EXPECT_TRUE(msgbox::shownMessages().isEmpty());
            continue;
        }
        ASSERT_EQ(msgbox::shownMessages().size(), 1);
        EXPECT_TRUE(msgbox::shownMessages()[0].prompt.contains(u(c.said))) << msgbox::shownMessages()[0].prompt.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), boxes[c.refusedAt]);
        EXPECT_EQ(held, c.held);
    }
}

// Boxes of a date left with a part missing, by Tab through boxes the clerk did not type in (which
// report no end of an entry): refused as the focus leaves the date's boxes; left again, they
// show the date the record holds.
TEST_F(DateRefusal, EraDateBoxesLeftWithAPartMissingShowTheRecordWhenLeftAgain)
{
    QWidget window;
    std::array<QLineEdit *, 3> boxes{};
    for (QLineEdit *&box : boxes)
        box = new QLineEdit(&window);
    auto *other = new QLineEdit(&window);
    const EraDate held{u("令和"), 3, 4, 1};
    keepEraDateBoxes(boxes, [&held] { return held; });
    for (int part = 0; part < 3; ++part)
        boxes[part]->setText(QString::number(part == 0 ? held.Year : part == 1 ? held.Month : held.Day));
    window.show();
    QApplication::setActiveWindow(&window);
    QStringList heard;
    widgets::setEntryNoticeReceiver([&heard](const QString &message) { heard << message; });
    boxes[0]->setFocus();
    boxes[0]->selectAll();
    QTest::keyClick(boxes[0], Qt::Key_Delete);
    boxes[1]->setFocus();  // the window hears the year box left and stores nothing yet
    boxes[2]->setFocus();
    other->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_TRUE(msgbox::shownMessages()[0].prompt.startsWith(u("「4月1日」は日付として正しくありません。")));
    ASSERT_EQ(QApplication::focusWidget(), boxes[2]);
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(boxes[0]->text() + u"/" + boxes[1]->text() + u"/" + boxes[2]->text(), u("3/4/1"));
    ASSERT_EQ(heard.size(), 1);
    EXPECT_TRUE(heard[0].endsWith(u("日付は元のままです。")));
    widgets::setEntryNoticeReceiver({});
}

TEST_F(DateRefusal, ACellIsToldOncePerTextAndOpensForCorrection)
{
    QTableWidget grid(3, 3);
    grid.show();
    QApplication::setActiveWindow(&grid);
    grid.setItem(1, 2, new QTableWidgetItem(QStringLiteral("R8/2/30")));
    const QString message = dateEntryMessage(QStringLiteral("R8/2/30"));
    refuseDateCell(&grid, 1, 2, message);
    QApplication::processEvents();
    refuseDateCell(&grid, 1, 2, message);  // left again with the same text
    QApplication::processEvents();
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(grid.currentColumn(), 2);
    // The cell's editor is open, holding the text.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("R8/2/30"));
    EXPECT_EQ(grid.item(1, 2)->text(), QStringLiteral("R8/2/30"));
    forgetRefusedDate(&grid);  // OK asks again
    refuseDateCell(&grid, 1, 2, message);
    QApplication::processEvents();
    EXPECT_EQ(msgbox::shownMessages().size(), 2);
}

// Esc in the cell opened for correction gives the correction up: the cell shows again what it
// held just before the refused entry (a date typed earlier in the same window, not the one the
// window opened with), and the window hears nothing of it. The window may hear of the refused
// text before the grid's memory does (an entry) or after it (a paste, whose cells change first
// and are reported once the whole block is in).
TEST_F(DateRefusal, EscAfterARefusedDateShowsWhatTheCellHeldJustBefore)
{
    const struct { const char *name; bool windowHearsFirst; } cases[] = {{"entry", true}, {"paste", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        msgbox::scriptAnswers({});
        QTableWidget grid(3, 3);
        grid.setItem(1, 2, new QTableWidgetItem(QStringLiteral("R8/02/01")));  // as the window opened
        keepDateCells(&grid, {2}, DateForm::ShortEra);
        grid.show();
        QApplication::setActiveWindow(&grid);
        int heard = 0;
        // The window: a date is taken, anything else refused.
        const auto take = [&grid, &heard](int row, int column) {
            ++heard;
            const QString text = grid.item(row, column)->text();
            if (const QString problem = dateEntryMessage(text); !problem.isEmpty())
                refuseDateCell(&grid, row, column, problem);
            else
                forgetRefusedDate(&grid);
        };
        const auto enter = [&](const QString &text) {
            if (c.windowHearsFirst) {
                grid.item(1, 2)->setText(text);
            } else {
                {
                    const QSignalBlocker quiet(&grid);
                    grid.item(1, 2)->setText(text);
                }
                take(1, 2);
            }
        };
        QObject::connect(&grid, &QTableWidget::itemChanged, &grid,
                         [&take](QTableWidgetItem *item) { take(item->row(), item->column()); });
        enter(QStringLiteral("R8/02/10"));  // taken
        enter(QStringLiteral("R8/2/30"));   // refused
        QApplication::processEvents();
        ASSERT_EQ(msgbox::shownMessages().size(), 1);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("R8/2/31"));  // typed on, then given up
        const int heardBefore = heard;
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(editor, &escape);
        QApplication::processEvents();
        EXPECT_FALSE(grid.isPersistentEditorOpen(grid.item(1, 2)));
        EXPECT_EQ(grid.item(1, 2)->text(), QStringLiteral("R8/02/10"));
        EXPECT_EQ(heard, heardBefore);
        // Refused twice in a row, Esc still goes back past both refusals.
        enter(QStringLiteral("R8/2/30"));
        QApplication::processEvents();
        enter(QStringLiteral("R8/4/31"));
        QApplication::processEvents();
        EXPECT_EQ(msgbox::shownMessages().size(), 3);
        if (auto *again = qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
            QKeyEvent escapeAgain(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(again, &escapeAgain);
        }
        EXPECT_EQ(grid.item(1, 2)->text(), QStringLiteral("R8/02/10"));
        // A later Esc in the same cell, now holding a date, changes nothing.
        grid.editItem(grid.item(1, 2));
        if (auto *again = qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
            again->setText(QStringLiteral("y"));
            QKeyEvent escapeAgain(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(again, &escapeAgain);
        }
        EXPECT_EQ(grid.item(1, 2)->text(), QStringLiteral("R8/02/10"));
    }
}

namespace {

// Runs `act` and answers the date dialog it opens: OK at the date it opened with, one day on
// (the day units typed as 2), or キャンセル; the digits it opened with, or empty when none opened.
QString answeringDateDialog(const std::function<void()> &act, bool ok)
{
    QString opened;
    QTimer::singleShot(0, [&opened, ok] {
        auto *picker = qobject_cast<frmInputDate *>(QApplication::activeModalWidget());
        if (!picker)
            return;
        for (const QLineEdit *digit : picker->txtDate)
            opened += digit->text();
        if (!ok) {
            picker->cmdCancel->click();
            return;
        }
        picker->txtDate[5]->setText(QStringLiteral("2"));
        picker->cmdOK->click();
    });
    act();
    QApplication::processEvents();
    return opened;
}

} // namespace

// The date dialog of a box and of a cell, whatever the window: only where the field takes an
// entry, at the date typed (digits too), and キャンセル gives back what was typed in a cell's
// editor.
TEST_F(DateRefusal, TheDateDialogOfABoxAndOfACellOpensOnlyWhereItTakesADate)
{
    QWidget window;
    auto *box = new QLineEdit(&window);
    keepDateBox(box, DateForm::EraName, [] { return QString(); });
    auto *birth = new QLineEdit(&window);
    birth->move(0, 40);
    keepDateBox(birth, DateForm::ShortEra, [] { return QString(); }, true);
    auto *grid = new QTableWidget(2, 2, &window);
    grid->move(0, 80);
    grid->setItem(0, 1, new QTableWidgetItem(QStringLiteral("H18/04/01")));
    auto *locked = new QTableWidgetItem(QStringLiteral("H20/01/01"));
    locked->setFlags(locked->flags() & ~Qt::ItemIsEditable);
    grid->setItem(1, 1, locked);
    keepDateCells(grid, {1}, DateForm::ShortEra);
    window.show();
    QApplication::setActiveWindow(&window);
    const auto doubleClick = [](QWidget *at, const QPoint &point) {
        return [at, point] { QTest::mouseDClick(at, Qt::LeftButton, {}, point); };
    };

    // Digits typed and not yet left: the dialog opens at their date; OK ends the box's entry.
    box->setText(QStringLiteral("180401"));
    QString ended;
    QObject::connect(box, &QLineEdit::editingFinished, box, [&ended, box] { ended = box->text(); });
    EXPECT_EQ(answeringDateDialog(doubleClick(box, box->rect().center()), true), QStringLiteral("180401"));
    EXPECT_EQ(box->text(), u("平成18年04月02日"));
    EXPECT_EQ(ended, u("平成18年04月02日"));
    EXPECT_TRUE(box->isModified());
    // A date of birth reads 32 as 昭和32.
    birth->setText(QStringLiteral("320101"));
    EXPECT_EQ(answeringDateDialog(doubleClick(birth, birth->rect().center()), false), QStringLiteral("320101"));
    EXPECT_EQ(birth->text(), QStringLiteral("320101"));
    // A read-only box keeps its double-click (a word chosen), and a cell that takes no entry.
    box->setReadOnly(true);
    EXPECT_EQ(answeringDateDialog(doubleClick(box, box->rect().center()), true), QString());
    EXPECT_EQ(box->text(), u("平成18年04月02日"));
    const QPoint lockedCell = grid->visualItemRect(locked).center();
    EXPECT_EQ(answeringDateDialog(doubleClick(grid->viewport(), lockedCell), true), QString());
    EXPECT_EQ(locked->text(), QStringLiteral("H20/01/01"));

    // In a cell's open editor: what is typed there is where the dialog opens, and comes back
    // after キャンセル; OK puts the date into the cell.
    QApplication::setActiveWindow(&window);
    grid->setFocus();
    grid->setCurrentCell(0, 1);
    grid->editItem(grid->item(0, 1));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("R020229"));
    editor->setCursorPosition(3);
    EXPECT_EQ(answeringDateDialog(doubleClick(editor, editor->rect().center()), false), QStringLiteral("020229"));
    QApplication::setActiveWindow(&window);
    editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(editor && grid->isAncestorOf(editor)) << "the editor did not open again";
    EXPECT_EQ(editor->text(), QStringLiteral("R020229"));
    EXPECT_EQ(editor->cursorPosition(), 3);
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("H18/04/01"));
    EXPECT_EQ(answeringDateDialog(doubleClick(editor, editor->rect().center()), true), QStringLiteral("020229"));
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("R02/02/22"));
    EXPECT_FALSE(grid->isAncestorOf(QApplication::focusWidget()) && QApplication::focusWidget() != grid)
        << "an editor stayed open";
}

/*
 * Checks the entry of a Japanese-era date in three layers. Plain functions step, filter and
 * evaluate six digits (two each for year, month and day); the frmInputDate window is driven by
 * synthetic key events and button clicks; and the picker calls open that window modally and hand
 * back its result. The helpers turn strings such as "180401" or "18_401" into box digits and back,
 * so that the tables stay readable. A modal call blocks until its dialog closes, so the picker
 * tests queue the answer before they make the call.
 */
#include <datepicker.h>
#include <eradate.h>
#include <frmInputDate.h>
#include <inputdate.h>
#include <msgbox.h>

#include <fieldhelpers.h>
#include <screenfit.h>

#include <variant.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace inputdate;

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// "yymmdd" as box digits; "_" is an empty box.
DateDigits digits(const char *text)
{
    // The loop takes as many characters as there are boxes without checking the length, so the
    // literal must have six. "18_401" gives 1, 8, kEmpty, 4, 0, 1.
    DateDigits out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = text[i] == '_' ? kEmpty : text[i] - '0';
    return out;
}

// Reverses digits(), so a result can be compared with a table string and a failure prints in the
// same notation.
QString text(const DateDigits &d)
{
    QString out;
    for (int v : d)
        out += v == kEmpty ? QChar(u'_') : QChar(u'0' + v);
    return out;
}

void typeInto(QWidget *field, const QString &keys)
{
    // Key code 0 leaves the text as the sole content of the event. All characters go to the given
    // field, even if the dialog has moved the focus on after the first one.
    for (QChar c : keys) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
}

void pressKey(QWidget *field, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The counterpart of typeInto(): a key code without text, for arrows and Return.
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(field, &press);
}

// Answers the next modal dialog once it is shown.
void whenDialogShows(const std::function<void(frmInputDate &)> &act)
{
    // The zero timer fires once an event loop runs, which here is the loop of the modal dialog.
    // This must therefore be called before the blocking call. The lambda holds its own copy of act
    // because this function has returned by then. A failed ASSERT leaves just the lambda, so act
    // is not run without a dialog.
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<frmInputDate *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

} // namespace

// Stepping wraps inside one box and does not carry to its left neighbour, but a tens step may
// reset the units: month 04 up gives 10, because 14 would be no month, while 02 down gives 12 and
// keeps its 2. The units wrap at a limit set by the tens: 0 to 9 after month tens 0, 0 to 2 after
// 1, and 0 to 1 after day tens 3. Month 00 can be reached (09 up), so a stepped value need not be
// a date.
TEST(InputDate, StepsEveryDigit)
{
    const struct { const char *before; int box; Step step; const char *after; } cases[] = {
        {"190401", YearTens, Step::Up, "290401"},    {"990401", YearTens, Step::Up, "090401"},
        {"090401", YearUnits, Step::Up, "000401"},   {"000401", YearUnits, Step::Down, "090401"},
        {"000401", YearTens, Step::Down, "900401"},
        // month tens toggles 0 and 1 both ways; a units digit above 2 goes to 0 on the way to 1x
        {"180401", MonthTens, Step::Up, "181001"},   {"180201", MonthTens, Step::Down, "181201"},
        {"181201", MonthTens, Step::Up, "180201"},   {"181101", MonthTens, Step::Down, "180101"},
        {"181201", MonthUnits, Step::Up, "181001"},  {"181001", MonthUnits, Step::Down, "181201"},
        {"180901", MonthUnits, Step::Up, "180001"},  {"180001", MonthUnits, Step::Down, "180901"},
        {"180501", MonthUnits, Step::Up, "180601"},
        // day tens wraps 0..3 and keeps day 3x at most 31
        {"180429", DayTens, Step::Up, "180430"},     {"180431", DayTens, Step::Up, "180401"},
        {"180415", DayTens, Step::Down, "180405"},   {"180405", DayTens, Step::Down, "180430"},
        {"180421", DayTens, Step::Up, "180431"},
        {"180431", DayUnits, Step::Up, "180430"},    {"180430", DayUnits, Step::Down, "180431"},
        {"180419", DayUnits, Step::Up, "180410"},    {"180410", DayUnits, Step::Down, "180419"},
        // an empty box counts as 0
        {"18_401", MonthTens, Step::Up, "181001"},   {"1804__", DayUnits, Step::Up, "1804_1"},
    };
    for (const auto &c : cases) {
        DateDigits d = digits(c.before);
        // Changes the array in place. Stepping the units of "1804__" fills that box alone and
        // leaves the empty tens box empty.
        stepDigit(d, c.box, c.step);
        EXPECT_EQ(text(d), QString::fromLatin1(c.after)) << c.before << " box " << c.box;
    }
}

// A digit is judged by its box alone, without the neighbouring digits. That is why 1 and then 5
// can be typed as a month, and the whole date has to be checked later.
TEST(InputDate, AcceptsDigitsWithinRange)
{
    EXPECT_TRUE(acceptsDigit(MonthTens, u'1'));
    EXPECT_FALSE(acceptsDigit(MonthTens, u'2'));
    EXPECT_TRUE(acceptsDigit(DayTens, u'3'));
    EXPECT_FALSE(acceptsDigit(DayTens, u'4'));
    for (int box : {YearTens, YearUnits, MonthUnits, DayUnits})
        EXPECT_TRUE(acceptsDigit(box, u'9'));
    EXPECT_FALSE(acceptsDigit(YearTens, u'a'));
    // The boxes are numbered 0 to 5, so index 6 is refused even with a valid digit.
    EXPECT_FALSE(acceptsDigit(6, u'1'));
}

// The date is built with carry-over, then the numbers are read back from it, while the era name
// comes from the list or mode. For "181301" in 平成, year 18 is 2006 and month 13 becomes January
// 2007, hence year 19. For "000101", year 0 is 1988, which counts as 63 in 昭和 though the name
// stays 平成. In month-day mode the given year 2026 is used and no name is returned; month 0 with
// day 30 falls back to 30 December 2025.
TEST(InputDate, TakesTheDateWithCarryOver)
{
    // Era list index: 0 令和, 1 平成, 2 昭和, 3 大正, 4 明治.
    const struct { const char *boxes; int mode, era; const char *date, *clnd, *yearJP; } cases[] = {
        {"180401", ShowEraList, 1, "2006-04-01", "平成", "18"},
        {"010501", ShowEraList, 0, "2019-05-01", "令和", "1"},
        {"070315", ShowEraList, 0, "2025-03-15", "令和", "7"},
        {"310430", ShowEraList, 1, "2019-04-30", "平成", "31"},
        {"310501", ShowEraList, 1, "2019-05-01", "平成", "1"},  // a 令和 day, named by the list
        {"000101", ShowEraList, 1, "1988-01-01", "平成", "63"}, // 昭和63年
        {"181301", ShowEraList, 1, "2007-01-01", "平成", "19"}, // month 13
        {"181501", ShowEraList, 1, "2007-03-01", "平成", "19"}, // month 15
        {"180230", ShowEraList, 1, "2006-03-02", "平成", "18"}, // 30 February
        {"200230", ShowEraList, 1, "2008-03-01", "平成", "20"}, // ... of a leap year
        {"180431", ShowEraList, 1, "2006-05-01", "平成", "18"}, // 31 April
        {"180400", ShowEraList, 1, "2006-03-31", "平成", "18"}, // day 0
        {"550312", ShowEraList, 2, "1980-03-12", "昭和", "55"},
        {"180401", ShowHeiseiOnly, 0, "2006-04-01", "平成", "18"},
        {"__0401", ShowMonthDay, 0, "2026-04-01", nullptr, "8"},
        {"____30", ShowMonthDay, 0, "2025-12-30", nullptr, "7"}, // month 0 counts back
    };
    for (const auto &c : cases) {
        // The current year is passed in as a fixed 2026, so the month-day rows do not depend on
        // the clock.
        const std::optional<TakenDate> taken = takeDate(digits(c.boxes), c.mode, c.era, 2026);
        ASSERT_TRUE(taken) << c.boxes;
        EXPECT_EQ(taken->date, QDate::fromString(QString::fromLatin1(c.date), Qt::ISODate)) << c.boxes;
        EXPECT_EQ(taken->eraName.has_value(), c.clnd != nullptr) << c.boxes;
        if (c.clnd) {
            EXPECT_EQ(*taken->eraName, u(c.clnd)) << c.boxes;
        }
        EXPECT_EQ(taken->eraYear, QString::fromLatin1(c.yearJP)) << c.boxes;
        // Month and western year follow the carried date, not the boxes: "181301" yields month 1
        // of 2007.
        EXPECT_EQ(taken->month, QString::number(taken->date.month()));
        EXPECT_EQ(taken->westernYear, QString::number(taken->date.year()));
    }
}

TEST(InputDate, EraListAndKeys)
{
    EXPECT_EQ(eraListEntries(), QStringList({u("令和(R)"), u("平成(H)"), u("昭和(S)"), u("大正(T)"), u("明治(M)")}));
    EXPECT_EQ(eraListIndex(QDate(2019, 5, 1)), 0);
    EXPECT_EQ(eraListIndex(QDate(2019, 4, 30)), 1);
    // A day before the oldest listed era has no entry and gives -1.
    EXPECT_EQ(eraListIndex(QDate(1800, 1, 1)), -1);
    EXPECT_EQ(eraListIndexOfKey(QStringLiteral("h")), 1);
    EXPECT_EQ(eraListIndexOfKey(QStringLiteral("r")), 0);
    EXPECT_EQ(eraListIndexOfKey(QStringLiteral("m")), 4);
    // The lookup takes lower-case letters; the capital of a listed era is not found.
    EXPECT_EQ(eraListIndexOfKey(QStringLiteral("H")), -1);
    EXPECT_EQ(eraListIndexOfKey(QStringLiteral("x")), -1);
}

TEST(InputDateWindow, TypingRefusesOutOfRangeDigitsAndOkRefusesWhatIsNoDate)
{
    // Set before the first click, because the refusals below are read from the recorded messages.
    msgbox::scriptAnswers({});
    frmInputDate dialog;
    dialog.SetDate(u("平成18年04月01日"));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), u("日付の入力"));
    EXPECT_EQ(dialog.lstNengo->currentText(), u("平成(H)"));
    EXPECT_EQ(dialog.txtDate[0]->text() + dialog.txtDate[1]->text(), QStringLiteral("18"));

    // Emptied first, so that a refused key shows as a box that is still empty.
    dialog.txtDate[2]->setText(QString());
    typeInto(dialog.txtDate[2], QStringLiteral("4")); // refused
    EXPECT_EQ(dialog.txtDate[2]->text(), QString());
    typeInto(dialog.txtDate[2], QStringLiteral("1"));
    typeInto(dialog.txtDate[3], QStringLiteral("5"));
    EXPECT_EQ(dialog.txtDate[2]->text() + dialog.txtDate[3]->text(), QStringLiteral("15"));
    typeInto(dialog.txtDate[4], QStringLiteral("x")); // swallowed
    EXPECT_EQ(dialog.txtDate[4]->text(), QStringLiteral("0"));

    // Month 15 is no month: said, and nothing carried into another year.
    dialog.cmdOK->click();
    EXPECT_FALSE(dialog.Edit());
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt,
              u("「平成18年15月1日」は日付として正しくありません。\r\n月は1から12までで入力してください。"));
    // A refusal leaves the typed digits in place for correction.
    EXPECT_EQ(dialog.txtDate[2]->text() + dialog.txtDate[3]->text(), QStringLiteral("15"));
    // Nor is 30 February.
    typeInto(dialog.txtDate[2], QStringLiteral("0"));
    // Typing into a filled box replaces its digit, so the month goes from 15 to 02. The year stays
    // 18, that is 2006, which is no leap year and gives the limit of 28 in the message.
    typeInto(dialog.txtDate[3], QStringLiteral("2"));
    typeInto(dialog.txtDate[4], QStringLiteral("3"));
    typeInto(dialog.txtDate[5], QStringLiteral("0"));
    dialog.cmdOK->click();
    EXPECT_FALSE(dialog.Edit());
    ASSERT_EQ(msgbox::shownMessages().size(), 2);
    EXPECT_EQ(msgbox::shownMessages()[1].prompt,
              u("「平成18年2月30日」は日付として正しくありません。\r\n平成18年2月は28日までです。"));

    // Retyping the day is enough, since year and month survived the refusal.
    typeInto(dialog.txtDate[4], QStringLiteral("2"));
    typeInto(dialog.txtDate[5], QStringLiteral("8"));
    dialog.cmdOK->click();
    EXPECT_TRUE(dialog.Edit());
    EXPECT_EQ(dialog.GetDate(), QDate(2006, 2, 28));
    EXPECT_EQ(dialog.EditClnd(), u("平成"));
    EXPECT_EQ(dialog.EditYearJP(), QStringLiteral("18"));
    // The parts come back without padding: boxes 0 and 2 give "2".
    EXPECT_EQ(dialog.EditMonth(), QStringLiteral("2"));
    EXPECT_EQ(dialog.EditDay(), QStringLiteral("28"));
    EXPECT_EQ(dialog.EditYearW(), QStringLiteral("2006"));
    msgbox::resetScript();
}

TEST(InputDateWindow, ButtonsKeysAndEraLetters)
{
    frmInputDate dialog;
    dialog.SetDate(u("R07/12/31"));
    dialog.show();
    EXPECT_EQ(dialog.lstNengo->currentIndex(), 0);
    dialog.cmdUp[5]->click();  // day 31 -> 30
    EXPECT_EQ(dialog.txtDate[5]->text(), QStringLiteral("0"));
    pressKey(dialog.txtDate[3], Qt::Key_Up); // month 12 -> 10
    EXPECT_EQ(dialog.txtDate[3]->text(), QStringLiteral("0"));
    // Year tens 0 wraps down to 9, which turns year 07 into 97.
    pressKey(dialog.txtDate[0], Qt::Key_Down);
    EXPECT_EQ(dialog.txtDate[0]->text(), QStringLiteral("9"));
    typeInto(dialog.txtDate[4], QStringLiteral("s"));
    EXPECT_EQ(dialog.lstNengo->currentText(), u("昭和(S)"));
    EXPECT_EQ(dialog.txtDate[4]->text(), QStringLiteral("3")); // the letter is no digit
    dialog.cmdOK->click();
    // The boxes now read 97/10/30 under 昭和. Year 1 of that era is 1926, so year 97 is 2022; the
    // date is accepted although the era had ended, and the name chosen in the list is kept.
    EXPECT_EQ(dialog.GetDate(), QDate(1925 + 97, 10, 30));
    EXPECT_EQ(dialog.EditClnd(), u("昭和"));
}

TEST(InputDateWindow, MonthDayModeKeepsTheEarlierEraName)
{
    frmInputDate dialog;
    dialog.SetDate(u("2006/4/1"));
    dialog.ShowType(ShowMonthDay);
    dialog.show();
    EXPECT_FALSE(dialog.lstNengo->isVisible());
    EXPECT_FALSE(dialog.txtDate[0]->isVisible());
    EXPECT_FALSE(dialog.cmdUp[1]->isVisible());
    dialog.cmdOK->click();
    // Month and day come from the date that was set, but its year 2006 gives way to the current
    // one.
    EXPECT_EQ(dialog.GetDate(), QDate(QDate::currentDate().year(), 4, 1));
    // This mode supplies no era name, and no earlier OK in this dialog has set one.
    EXPECT_EQ(dialog.EditClnd(), QString());
}

TEST(InputDateWindow, CancelLeavesEditOff)
{
    frmInputDate dialog;
    dialog.SetDate(u("no date"));
    dialog.show();
    // Text that cannot be read as a date starts the dialog at today. GetDate() therefore holds a
    // date even after Cancel, and Edit() tells whether it was accepted.
    EXPECT_EQ(dialog.GetDate(), QDate::currentDate());
    dialog.cmdCancel->click();
    EXPECT_FALSE(dialog.Edit());
}

TEST(DatePicker, PickAndCancel)
{
    whenDialogShows([](frmInputDate &dialog) {
        dialog.cmdUp[5]->click(); // 01 -> 02
        dialog.cmdOK->click();
    });
    EXPECT_EQ(PickDateText(u("平成18年04月01日"), 0), u("平成18年04月02日"));

    whenDialogShows([](frmInputDate &dialog) { dialog.cmdCancel->click(); });
    // Cancel still rewrites a readable date in the long era form; text that is no date, as in the
    // next case, comes back unchanged.
    EXPECT_EQ(PickDateText(u("2006/4/1"), 0), u("平成18年04月01日"));
    whenDialogShows([](frmInputDate &dialog) { dialog.cmdCancel->click(); });
    EXPECT_EQ(PickDateText(u("未定"), 0), u("未定"));

    vb::Variant date(vb::DateSerial(2019, 5, 1));
    whenDialogShows([](frmInputDate &dialog) {
        EXPECT_EQ(dialog.lstNengo->currentText(), u("令和(R)"));
        dialog.cmdDown[3]->click(); // month 05 -> 04
        dialog.cmdOK->click();
    });
    // The Variant is both the starting date and the place for the result. The positions are in
    // twips, 1440 to the inch.
    EXPECT_TRUE(ShowDatePicker(date, 0, 1440, 1440, 2880, 1700));
    EXPECT_EQ(vb::toQDate(date.toDate()), QDate(2019, 4, 1));

    whenDialogShows([](frmInputDate &dialog) { dialog.cmdCancel->click(); });
    // Cancel returns false and leaves the Variant at the April date picked just before.
    // kNoPlacement stands for all four edges when there is no field to open beside.
    EXPECT_FALSE(ShowDatePicker(date, 0, kNoPlacement, kNoPlacement, kNoPlacement, kNoPlacement));
    EXPECT_EQ(vb::toQDate(date.toDate()), QDate(2019, 4, 1));
}

// The dialog opened beside a box lies wholly within what the screen offers for windows, its
// frame (title bar and borders) included, and leaves the box in sight: below a box with room
// under it, above one near the screen's foot (申請日 of 会社情報 at the foot of 1024 x 768), to
// the left of one near its right edge.
TEST(DatePicker, BesideABoxWhollyOnTheScreenWithItsFrame)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    const double twips = widgets::GetTwipsPerPixel();
    ASSERT_GT(twips, 0);
    const QSize box(140, 20);
    const QPoint places[] = {
        {area.left() + 40, area.top() + 100},                       // room below
        {area.right() - 330, area.bottom() - 150},                  // the dialog's own height below
        {area.right() - 330, area.bottom() - box.height() - 120},  // its client would fit, its frame not
        {area.right() - box.width() - 10, area.bottom() - 40},      // the corner
    };
    for (const QPoint &at : places) {
        const QRect field(at, box);
        QRect frame;
        // Measured while the dialog is on screen. pos() includes the window frame but size() does
        // not, so the margins are added. Capturing frame by reference works because ShowDatePicker
        // returns after the callback has run.
        whenDialogShows([&frame](frmInputDate &dialog) {
            frame = QRect(dialog.pos(), dialog.size().grownBy(widgets::windowFrameMargins(&dialog)));
            dialog.cmdCancel->click();
        });
        vb::Variant date;
        // QRect::right() and bottom() name the last pixel inside, so one is added for the outer
        // edge: left 40 and width 140 give right() 179 and an edge at 180.
        ShowDatePicker(date, 0, field.left() * twips, field.top() * twips, (field.right() + 1) * twips,
                       (field.bottom() + 1) * twips);
        // An empty frame means the callback did not measure a dialog; the intersection check below
        // would then pass without proving anything.
        ASSERT_FALSE(frame.isEmpty());
        EXPECT_TRUE(area.contains(frame)) << field.y() << ": " << frame.top() << ".." << frame.bottom();
        EXPECT_FALSE(frame.intersects(field)) << field.y() << ": " << frame.top() << ".." << frame.bottom();
    }
}

TEST(InputDateWindow, SixDigitsThenEnterTakesTheDate)
{
    frmInputDate dialog;
    dialog.SetDate(u("平成18年04月01日"));
    dialog.show();
    // The dialog is made the active window so that the focus changes below take effect in it.
    QApplication::setActiveWindow(&dialog);
    dialog.txtDate[0]->setFocus();
    // Each digit moves the focus on to the next box, the last one to OK.
    for (int box = 0; box < 6; ++box) {
        // Stops at the first missed focus move, since the remaining digits would land in the wrong
        // box.
        ASSERT_EQ(dialog.focusWidget(), dialog.txtDate[std::size_t(box)]) << box;
        typeInto(dialog.focusWidget(), QStringLiteral("210315").mid(box, 1));
    }
    EXPECT_EQ(dialog.focusWidget(), dialog.cmdOK);
    pressKey(dialog.cmdOK, Qt::Key_Return);
    EXPECT_TRUE(dialog.Edit());
    // The era stays 平成 from SetDate(), so year 21 is 1988 + 21 = 2009.
    EXPECT_EQ(dialog.GetDate(), QDate(2009, 3, 15));
}

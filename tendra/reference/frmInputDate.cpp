/*
 * Lets the user enter a date as an era and six single digits, by typing, with the arrow keys or
 * with buttons that step a digit. The starting date is set before the dialog is shown, and
 * showEvent() copies it into the boxes. Key presses pass through eventFilter(), which tries the
 * era letters first and then the box's own handling. OK checks the digits and fills the result
 * members, and only then is m_edit set. m_filling marks text set by the code, so that it does not
 * move the focus as typing does.
 */
#include "frmInputDate.h"

#include "eradate.h"
#include "inputdate.h"

#include <apptitle.h>
#include <fieldhelpers.h>
#include <usualcontent.h>
#include <msgbox.h>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace inputdate;

namespace {

// Milliseconds between two steps while an arrow button is held down.
constexpr int kRepeatInterval = 200;
constexpr int kImeOff = 3;

// A box that does not hold exactly one digit is reported as kEmpty, so the checks can tell a blank
// from a zero.
DateDigits readDigits(const std::array<QLineEdit *, 6> &boxes)
{
    DateDigits digits{};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const QString text = boxes[i]->text();
        digits[i] = text.size() == 1 && text.at(0).isDigit() ? text.at(0).digitValue() : kEmpty;
    }
    return digits;
}

} // namespace

frmInputDate::frmInputDate(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("日付の入力"));
    setModal(true);

    lstNengo = new QComboBox(this);
    lstNengo->addItems(eraListEntries());
    lstNengo->setCurrentIndex(0);
    lblNengo = new QLabel(QStringLiteral("平成"), this);
    lblNengo->setVisible(false);
    lblYear = new QLabel(QStringLiteral("年"), this);
    lblMonth = new QLabel(QStringLiteral("月"), this);
    lblDay = new QLabel(QStringLiteral("日"), this);
    tmr = new QTimer(this);
    tmr->setInterval(kRepeatInterval);
    connect(tmr, &QTimer::timeout, this, &frmInputDate::tmr_Timer);

    auto *grid = new QGridLayout;
    // The list and the fixed label share one cell; ShowType() decides which of them is visible.
    grid->addWidget(lstNengo, 1, 0);
    grid->addWidget(lblNengo, 1, 0);
    // The gaps at columns 3, 6 and 9 are filled by the year, month and day labels.
    const int columns[6] = {1, 2, 4, 5, 7, 8};
    for (int box = 0; box < 6; ++box) {
        QLineEdit *field = new QLineEdit(this);
        field->setMaxLength(1);
        widgets::setUsualContent(field, QStringLiteral("0"));  // one digit of the year, month or day
        field->setAlignment(Qt::AlignRight);
        field->setFixedWidth(field->fontMetrics().horizontalAdvance(u'0') * 2 + 12);
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, [this, box] { txtDate_Change(box); });
        txtDate[std::size_t(box)] = field;

        for (bool up : {true, false}) {
            auto *button = new QPushButton(up ? QStringLiteral("▲") : QStringLiteral("▼"), this);
            // The buttons step a digit; the focus stays with the digit boxes.
            button->setFocusPolicy(Qt::NoFocus);
            button->setFixedWidth(field->width());
            connect(button, &QPushButton::pressed, this, [this, box, up] { cmdButton_MouseDown(box, up); });
            connect(button, &QPushButton::released, this, [this, box, up] { cmdButton_MouseUp(box, up); });
            // Qt sends released before clicked, so the timer has stopped by the time this step is
            // made. A short press gives one step; a long one gives a step at each tick and one
            // more on release.
            connect(button, &QPushButton::clicked, this, [this, box, up] {
                step(box, up);
                txtDate[std::size_t(box)]->setFocus();
            });
            (up ? cmdUp : cmdDown)[std::size_t(box)] = button;
            grid->addWidget(button, up ? 0 : 2, columns[box]);
        }
        grid->addWidget(field, 1, columns[box]);
    }
    grid->addWidget(lblYear, 1, 3);
    grid->addWidget(lblMonth, 1, 6);
    grid->addWidget(lblDay, 1, 9);

    cmdToday = new QPushButton(QStringLiteral("今日の日付(&T)"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    connect(cmdToday, &QPushButton::clicked, this, &frmInputDate::cmdToday_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmInputDate::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject); // Escape also rejects

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdToday);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // The dialog follows its contents, so it shrinks when ShowType() hides the year boxes.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The order runs from the era through the digits to OK; the button for today's date comes last
    // although it stands first in its row.
    setTabOrder(lstNengo, txtDate[0]);
    for (std::size_t i = 1; i < txtDate.size(); ++i)
        setTabOrder(txtDate[i - 1], txtDate[i]);
    setTabOrder(txtDate[5], cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, cmdToday);

    // Key preview: the era letters work wherever the focus is.
    lstNengo->installEventFilter(this);
    // A key press goes to the widget with the focus, so each one that can hold it needs the
    // filter. The arrow buttons take no focus and need none.
    for (QPushButton *button : {cmdToday, cmdOK, cmdCancel})
        button->installEventFilter(this);

    m_date = QDate::currentDate();
}

// Text that recogniseDate() does not accept, bare digits included, gives today. Only m_date
// changes here; the boxes are filled by showDate().
void frmInputDate::SetDate(const QString &text)
{
    const std::optional<QDate> date = recogniseDate(text);
    m_date = date ? *date : QDate::currentDate();
}

void frmInputDate::setDateValue(const QDate &date)
{
    m_date = date.isValid() ? date : QDate::currentDate();
}

// To be called before the dialog is shown, as showDate() sets the era list only in the mode that
// displays it.
void frmInputDate::ShowType(int mode)
{
    m_showType = mode;
    switch (mode) {
    case ShowEraList:
        lstNengo->setVisible(true);
        lblNengo->setVisible(false);
        break;
    case ShowHeiseiOnly:
        lstNengo->setVisible(false);
        lblNengo->setVisible(true);
        break;
    case ShowMonthDay:
        lstNengo->setVisible(false);
        lblNengo->setVisible(false);
        // The hidden year boxes are still filled from m_date, so readDigits() returns their digits
        // too.
        for (int box : {YearTens, YearUnits}) {
            txtDate[std::size_t(box)]->setVisible(false);
            cmdUp[std::size_t(box)]->setVisible(false);
            cmdDown[std::size_t(box)]->setVisible(false);
        }
        break;
    default:
        break;
    }
}

void frmInputDate::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    showDate();
}

void frmInputDate::showDate()
{
    // Without this flag each setText() would go through txtDate_Change() and pull the focus from
    // box to box.
    m_filling = true;
    if (m_showType == ShowEraList) {
        const int index = eraListIndex(m_date);
        // A date with no entry in the list leaves the selection as it is.
        if (index >= 0)
            lstNengo->setCurrentIndex(index);
    }
    const DateDigits digits = digitsOf(m_date);
    for (std::size_t i = 0; i < txtDate.size(); ++i)
        txtDate[i]->setText(QString::number(digits[i]));
    m_filling = false;
}

void frmInputDate::step(int box, bool up)
{
    // All six digits are read and compared, as stepDigit() works on the whole date. Only changed
    // boxes are rewritten, so a box left blank by the step stays blank instead of showing the
    // number behind kEmpty.
    DateDigits digits = readDigits(txtDate);
    const DateDigits before = digits;
    stepDigit(digits, box, up ? Step::Up : Step::Down);
    m_filling = true;
    for (std::size_t i = 0; i < txtDate.size(); ++i) {
        if (digits[i] != before[i])
            txtDate[i]->setText(QString::number(digits[i]));
    }
    m_filling = false;
}

void frmInputDate::txtDate_Change(int box)
{
    // Deleting the digit also arrives here, but an empty box keeps the focus.
    if (m_filling || txtDate[std::size_t(box)]->text().size() != 1)
        return;
    if (box < DayUnits)
        txtDate[std::size_t(box + 1)]->setFocus();
    else
        cmdOK->setFocus();
}

// Only marks the button and starts the timer. The first repeat comes after one full interval, so a
// quick click is not counted twice.
void frmInputDate::cmdButton_MouseDown(int box, bool up)
{
    m_repeatBox = box;
    m_repeatUp = up;
    QPushButton *button = (up ? cmdUp : cmdDown)[std::size_t(box)];
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, Qt::blue);
    button->setPalette(palette);
    tmr->start();
}

void frmInputDate::cmdButton_MouseUp(int box, bool up)
{
    tmr->stop();
    m_repeatBox = -1;
    QPushButton *button = (up ? cmdUp : cmdDown)[std::size_t(box)];
    // An empty palette removes the blue, and the button takes its colours from its surroundings
    // again.
    button->setPalette(QPalette());
    txtDate[std::size_t(box)]->setFocus();
}

void frmInputDate::tmr_Timer()
{
    if (m_repeatBox >= 0)
        step(m_repeatBox, m_repeatUp);
}

void frmInputDate::cmdToday_Click()
{
    m_date = QDate::currentDate();
    showDate();
    // With the focus on OK, Enter accepts the date at once.
    cmdOK->setFocus();
}

void frmInputDate::cmdOK_Click()
{
    // The check comes before takeDate() so that an impossible date is explained to the user and
    // the dialog stays open.
    const QString problem =
        impossibleDateMessage(readDigits(txtDate), m_showType, lstNengo->currentIndex(), QDate::currentDate());
    if (!problem.isEmpty()) {
        // The digits stay for correction; nothing is carried into another month.
        msgbox::MsgBox(problem, msgbox::vbExclamation, gstrTitle, this);
        txtDate[DayTens]->setFocus();
        return;
    }
    const std::optional<TakenDate> taken =
        takeDate(readDigits(txtDate), m_showType, lstNengo->currentIndex(), QDate::currentDate().year());
    if (!taken)
        return;
    m_date = taken->date;
    // takeDate() may give no era name; m_editClnd then keeps its earlier value.
    if (taken->eraName)
        m_editClnd = *taken->eraName;
    m_editYearJP = taken->eraYear;
    m_editMonth = taken->month;
    m_editDay = taken->day;
    m_editYearW = taken->westernYear;
    // Set only on this path, just before closing, so it tells an accepted date from a cancelled
    // dialog.
    m_edit = true;
    accept();
}

// Returns true when the key was used up. Enter then moves the focus like the right arrow and does
// not reach the dialog's default button. With Shift held the key is left to the caller.
bool frmInputDate::handleNavigationKey(QWidget *field, QKeyEvent *key)
{
    const bool shift = key->modifiers() & Qt::ShiftModifier;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Right:
        if (shift)
            return false;
        focusNextChild();
        return true;
    case Qt::Key_Left:
        if (shift)
            return false;
        focusPreviousChild();
        return true;
    default:
        Q_UNUSED(field);
        return false;
    }
}

bool frmInputDate::handleDigitKey(int box, QKeyEvent *key)
{
    QLineEdit *field = txtDate[std::size_t(box)];
    bool isNumber = false;
    field->text().toInt(&isNumber);
    // Stepping and moving by key work only while the box holds a digit. In an empty box the arrow
    // keys and Enter do nothing, but Tab still leaves it.
    if (isNumber) {
        if (key->key() == Qt::Key_Up) {
            step(box, true);
            return true;
        }
        if (key->key() == Qt::Key_Down) {
            step(box, false);
            return true;
        }
        if (handleNavigationKey(field, key))
            return true;
    }
    // These keys keep their usual effect in the field or the dialog, so they are passed on.
    switch (key->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Home:
    case Qt::Key_End:
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true; // the box's validation does nothing
    default:
        break;
    }
    // Lets Alt+T, for one, reach the button for today's date.
    if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return false; // mnemonics and shortcuts of the window
    const QString text = key->text();
    if (text.size() == 1 && acceptsDigit(box, text.at(0))) {
        // Typing over the same digit changes no text but still moves on, as every accepted key does.
        m_filling = true;
        field->setText(text);
        m_filling = false;
        // Called directly because the signal was held back; m_filling must be false again by now,
        // or the call would return without moving the focus.
        txtDate_Change(box);
    }
    // Any other key ends here, so a letter or a digit that acceptsDigit() refuses never reaches
    // the field.
    return true;
}

bool frmInputDate::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        for (QLineEdit *field : txtDate) {
            if (watched == field) {
                widgets::SetImeMode(field, kImeOff);
                // Put off until the event loop runs again, because the mouse press that brought
                // the focus would otherwise undo the selection.
                QTimer::singleShot(0, field, &QLineEdit::selectAll);
            }
        }
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);

    auto *key = static_cast<QKeyEvent *>(event);
    // Must come before the digit boxes, whose handler swallows letters. A key pressed with Shift,
    // Ctrl or Alt is not taken as an era.
    if (m_showType == ShowEraList && key->modifiers() == Qt::NoModifier) {
        const int era = eraListIndexOfKey(key->text());
        if (era >= 0) {
            lstNengo->setCurrentIndex(era);
            // With the era chosen, typing goes on at the first digit of the year.
            txtDate[YearTens]->setFocus();
            return true;
        }
    }
    for (std::size_t i = 0; i < txtDate.size(); ++i) {
        if (watched == txtDate[i])
            return handleDigitKey(int(i), key);
    }
    // The list uses only the moving keys; up and down stay with it for changing the era.
    if (watched == lstNengo && handleNavigationKey(lstNengo, key))
        return true;
    return QDialog::eventFilter(watched, event);
}

/*
 * Lets the user enter or derive the number, start, end and profit date of four earlier fiscal
 * periods. The boxes are filled from gtFiscalPeriods in the application state, by LoadPeriods on
 * opening or by cmdCalc_Click on request, and both go through showRows. Edits stay in the boxes
 * until cmdOK_Click has checked the dates and stores all rows at once. m_taken holds the last
 * accepted text of each date box, so code that sets a date box must bring m_taken into step too.
 */
#include "frmOldDate.h"

#include "dateentry.h"
#include "olddates.h"

#include <typedentry.h>
#include <apptitle.h>
#include <applicationstate.h>
#include <entrylimit.h>
#include <fieldhelpers.h>
#include <msgbox.h>

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmOldDate::frmOldDate(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("前期以前の決算期の入力"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("前期～前々々々期の決算期について入力してください。"), this));
    const QString captions[4] = {QStringLiteral("前期"), QStringLiteral("前々期"), QStringLiteral("前々々期"),
                                 QStringLiteral("前々々々期")};
    for (int i = 0; i < 4; ++i) {
        auto *frame = new QGroupBox(captions[i], this);
        auto *grid = new QGridLayout(frame);
        txtAcPeriod[i] = new QLineEdit(frame);
        widgets::limitEntryCharacters(txtAcPeriod[i], 3);
        txtAcPeriod[i]->setAlignment(Qt::AlignRight);
        widgets::allowOnly(txtAcPeriod[i], QStringLiteral("[0-9]*"));
        txtAcDateS[i] = new QLineEdit(frame);
        txtAcDateE[i] = new QLineEdit(frame);
        txtProfDate[i] = new QLineEdit(frame);
        txtAcPeriod[i]->setObjectName(QStringLiteral("txtAcPeriod%1").arg(i));
        txtAcDateS[i]->setObjectName(QStringLiteral("txtAcDateS%1").arg(i));
        txtAcDateE[i]->setObjectName(QStringLiteral("txtAcDateE%1").arg(i));
        txtProfDate[i]->setObjectName(QStringLiteral("txtProfDate%1").arg(i));
        for (QLineEdit *box : {txtAcDateS[i], txtAcDateE[i], txtProfDate[i]}) {
            widgets::limitEntryCharacters(box, 12);
            box->setAlignment(Qt::AlignCenter);
            widgets::takeTypedEntry(box, this, [this, box] {
                // A text that is no date stays for correction, with the reason.
                if (const QString problem = dateEntryMessage(box->text()); !problem.isEmpty()) {
                    refuseDateBox(box, problem);
                } else {
                    // Normalise before recording: m_taken reads the text back from the box, so it
                    // holds the normalised form rather than what was typed.
                    box->setText(NormalisedDateText(box->text()));
                    m_taken[box] = box->text();
                }
            });
            // What the dialog holds of the date: the text the box last took. A date taken from the
            // date dialog moves on to the next field, as Enter does.
            keepDateBox(box, DateForm::EraName, [this, box] { return m_taken.value(box); }, false, [box] {
                int enter = 13;
                widgets::MoveFocusByKey(enter, 0, box);
            });
        }
        widgets::takeTypedEntry(txtAcPeriod[i], this, [box = txtAcPeriod[i]] {
            // Unlike a date, a period number that does not convert is emptied without a message.
            bool numeric = false;
            box->text().toLongLong(&numeric);
            if (!numeric)
                box->clear();
        });
        // textChanged fires for typing and for setText alike, so the end date follows the start
        // date however it was changed. A start for which PeriodEndFor gives an empty text leaves
        // the end box as it is.
        connect(txtAcDateS[i], &QLineEdit::textChanged, this, [this, i](const QString &text) {
            const QString end = PeriodEndFor(text);
            if (!end.isEmpty()) {
                txtAcDateE[i]->setText(end);
                // The end box was not typed in, so its held text is brought into step here.
                m_taken[txtAcDateE[i]] = end;
            }
        });
        for (QLineEdit *box : {txtAcPeriod[i], txtAcDateS[i], txtAcDateE[i], txtProfDate[i]})
            box->installEventFilter(this);
        grid->addWidget(new QLabel(QStringLiteral("決算期：") + QStringLiteral("第"), frame), 0, 0);
        grid->addWidget(txtAcPeriod[i], 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("期"), frame), 0, 2);
        grid->addWidget(new QLabel(QStringLiteral("（自）"), frame), 0, 3);
        grid->addWidget(txtAcDateS[i], 0, 4);
        grid->addWidget(new QLabel(QStringLiteral("（至）"), frame), 0, 5);
        grid->addWidget(txtAcDateE[i], 0, 6);
        grid->addWidget(new QLabel(QStringLiteral("利益処分日："), frame), 1, 3);
        grid->addWidget(txtProfDate[i], 1, 4);
        layout->addWidget(frame);
    }
    for (const QString &hint : {QStringLiteral("日付入力例   '160401'  '20040401' など"),
                                QStringLiteral("日付欄はダブルクリックで日付選択画面を表示して入力することもできます。")}) {
        auto *label = new QLabel(hint, this);
        label->setAutoFillBackground(true);
        label->setBackgroundRole(QPalette::ToolTipBase);
        layout->addWidget(label);
    }
    cmdCalc = new QPushButton(QStringLiteral("当期を基準に計算(&C)"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdCalc);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdCalc, &QPushButton::clicked, this, &frmOldDate::cmdCalc_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmOldDate::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because showRows needs all sixteen boxes; the connection from start to end date
    // is then already live.
    LoadPeriods();
}

void frmOldDate::setEditAccess(bool access)
{
    for (int i = 0; i < 4; ++i)
        for (QLineEdit *box : {txtAcPeriod[i], txtAcDateS[i], txtAcDateE[i], txtProfDate[i]}) {
            // Read-only rather than disabled keeps the text selectable, while the button colour
            // marks the box as locked.
            box->setReadOnly(!access);
            box->setBackgroundRole(access ? QPalette::Base : QPalette::Button);
        }
    cmdCalc->setEnabled(access);
    cmdOK->setEnabled(access);
}

void frmOldDate::LoadPeriods()
{
    // The leading :: picks the free function; inside the class the plain name finds this member,
    // which takes no argument.
    showRows(::LoadPeriods(appState().gtFiscalPeriods));
}

void frmOldDate::showRows(const OldPeriodRows &rows)
{
    for (int i = 0; i < 4; ++i) {
        txtAcPeriod[i]->setText(rows.PeriodNo[i]);
        txtAcDateS[i]->setText(rows.StartDate[i]);
        // After the start date: its change fills the end box, which then takes its own value.
        txtAcDateE[i]->setText(rows.EndDate[i]);
        txtProfDate[i]->setText(rows.ProfitDate[i]);
        // Runs after all three setText calls, since a changed start date may have put a derived
        // end into m_taken; the end date from the rows replaces it.
        for (QLineEdit *box : {txtAcDateS[i], txtAcDateE[i], txtProfDate[i]})
            m_taken[box] = box->text();
    }
}

OldPeriodRows frmOldDate::rows() const
{
    OldPeriodRows rows;
    for (int i = 0; i < 4; ++i) {
        rows.PeriodNo[i] = txtAcPeriod[i]->text();
        rows.StartDate[i] = txtAcDateS[i]->text();
        rows.EndDate[i] = txtAcDateE[i]->text();
        rows.ProfitDate[i] = txtProfDate[i]->text();
    }
    return rows;
}

void frmOldDate::cmdCalc_Click()
{
    if (dateRefusalWaits(this))
        return;
    // Derives from the stored periods, not from what the boxes hold, so edits made here are
    // overwritten. An invalid period number only brings the message; the derived rows are shown in
    // either case, and nothing is stored until OK.
    const DerivedPeriods derived = DerivePeriods(appState().gtFiscalPeriods);
    if (!derived.periodNumberValid)
        msgbox::MsgBox(QStringLiteral("当期の決算期が正しく入力されていません。"), msgbox::vbExclamation, gstrTitle, this);
    showRows(derived.rows);
}

void frmOldDate::cmdOK_Click()
{
    // The periods keep the dates they had while a box holds what is no date.
    for (int i = 0; i < 4; ++i) {
        // The dates are checked again because a box may still hold refused text. The first bad one
        // ends the check, going through start, end and profit date from the latest period back.
        for (QLineEdit *box : {txtAcDateS[i], txtAcDateE[i], txtProfDate[i]}) {
            if (const QString problem = dateEntryMessage(box->text()); !problem.isEmpty()) {
                refuseDateBoxOnCheck(box, problem);
                return;
            }
        }
    }
    // Reached only when all twelve dates pass, so a bad date in the last row cannot leave the
    // first three rows stored.
    StorePeriods(rows(), appState().gtFiscalPeriods);
    accept();
}

bool frmOldDate::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Selecting at once could be undone by the mouse press that gave the focus; the zero timer
        // waits until that event is handled. With the box as context, the call is dropped if the
        // box is destroyed first.
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // F4 in a date box opens the date dialog, as a double-click does.
        if (key->key() == Qt::Key_F4 && !(key->modifiers() & Qt::ShiftModifier) && datePickerForm(box)) {
            pickDate(box);
            return true;
        }
        int code = 0;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            code = 13;
        else if (key->key() == Qt::Key_Down)
            code = 40;
        else if (key->key() == Qt::Key_Up)
            code = 38;
        // Returning true keeps Return from QDialog, which would click the default button in the
        // middle of the entry. A combination such as Ctrl+Down falls through to the normal
        // handling.
        if (code != 0 && key->modifiers() == Qt::NoModifier) {
            widgets::MoveFocusByKey(code, 0, box);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

/*
 * Builds the dialog that splits imported balances between construction work and side business, and
 * other retained earnings between two reserves. The KengyoFuriwakeInput passed in holds the
 * amounts and works them out; the widgets show its state. An edited amount, a double-click or the
 * leaving of an amount field goes to the logic first, and refresh() then copies the results back
 * to the labels and fields. The event filter catches the double-clicks and focus losses. The logic
 * is held by reference and must outlive the dialog.
 */
#include "frmKengyoFuriwake.h"

#include "dialogsupport.h"
#include "furiwakeinputs.h"

#include <enterkey.h>
#include <entryguard.h>
#include <entrylimit.h>
#include <windowhelpers.h>

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace fintrans {

namespace {

// Marks a field that is switched off; refresh() sets an empty style sheet to give an enabled field
// its normal look back.
const QString kGrey = QStringLiteral("background: palette(button);");

QLabel *blue(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: blue;"));
    return label;
}

} // namespace

// The handlers capture their row number by value, since they run long after the loops have ended.
// The closing refresh() fills the widgets from the logic, and showEvent() does so again for
// amounts set in between.
frmKengyoFuriwake::frmKengyoFuriwake(KengyoFuriwakeInput &logic, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_logic(logic)
{
    setWindowTitle(QStringLiteral("振分け設定"));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 11));
    // What the amounts refuse as they are typed is said at the field typed in.
    m_logic.sayRefusal = [](const QString &message) { widgets::reportEntryRefused(QApplication::focusWidget(), message); };
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("１．工事に係る金額を入力して下さい。"), this));
    top->addStretch();
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    top->addWidget(cmdOK);
    layout->addLayout(top);
    layout->addWidget(blue(QStringLiteral("※入力欄をダブルクリックすると入力可能な全額が入力されます。"), this));

    auto *grid = new QGridLayout;
    const QStringList headings = {QStringLiteral("取込み科目"), QStringLiteral("金額"), QStringLiteral("工事に係る金額"),
                                  QString(), QStringLiteral("兼業に係る金額")};
    for (int c = 0; c < headings.size(); ++c)
        grid->addWidget(new QLabel(headings[c], this), 0, c);
    // The position in this list is the index n the logic uses for the same account: with two names
    // exchanged, their amounts would stand beside the wrong account.
    const QStringList names = {QStringLiteral("売掛金"), QStringLiteral("仕掛品"), QStringLiteral("買掛金"),
                               QStringLiteral("未払金"), QStringLiteral("前受金"), QStringLiteral("前渡金")};
    for (int n = 0; n < 6; ++n) {
        // Row 0 holds the headings and row 6 the second question, so n = 0 to 4 go to rows 1 to 5
        // and n = 5 goes to row 7.
        const int row = n < 5 ? n + 1 : n + 2;
        if (n == 5) {
            grid->addWidget(new QLabel(QStringLiteral("２．前渡金のうち、外注費分の金額を入力して下さい。（未成工事支出金に振分けられます）"), this),
                            6, 0, 1, 5);
        }
        grid->addWidget(new QLabel(names[n], this), row, 0);
        lblKin[std::size_t(n)] = new QLabel(this);
        lblKin[std::size_t(n)]->setAlignment(Qt::AlignRight);
        grid->addWidget(lblKin[std::size_t(n)], row, 1);
        auto *field = new QLineEdit(this);
        field->setAlignment(Qt::AlignRight);
        installEntryKeys(field, true);
        // Without the filter a double-click would just select text, and leaving the field would
        // not reach txtKin_Validate().
        field->installEventFilter(this);
        txtKin[std::size_t(n)] = field;
        grid->addWidget(field, row, 2);
        grid->addWidget(new QLabel(QStringLiteral("円"), this), row, 3);
        lblKengyo[std::size_t(n)] = new QLabel(this);
        lblKengyo[std::size_t(n)]->setAlignment(Qt::AlignRight);
        grid->addWidget(lblKengyo[std::size_t(n)], row, 4);
        // textEdited comes from typing and not from setText(), so a text written back by refresh()
        // does not start this handler again.
        connect(field, &QLineEdit::textEdited, this, [this, n](const QString &text) {
            m_logic.txtKin_Change(n, text);
            refresh();
        });
        // An amount the row refuses is refused as the field is left: the field keeps what it
        // held, and what ended the entry goes no further.
        widgets::guardBoxEntry(field, [this, n](const QString &text) { return m_logic.txtKin_Refusal(n, text); });
    }
    layout->addLayout(grid);

    layout->addWidget(new QLabel(QStringLiteral("３．（法人）純資産の部 利益剰余金のその他に入力されている金額の振分け先を指定して下さい。"), this));
    lblJyoyo = new QLabel(this);
    layout->addWidget(lblJyoyo);
    layout->addWidget(new QLabel(QStringLiteral("↓振り分け↓"), this));
    auto *reserves = new QGridLayout;
    for (int k = 0; k < 2; ++k) {
        auto *name = new QLineEdit(this);
        name->setAlignment(Qt::AlignCenter);
        installEntryKeys(name, true);
        txtKName[std::size_t(k)] = name;
        auto *amount = new QLineEdit(this);
        amount->setAlignment(Qt::AlignRight);
        installEntryKeys(amount, true);
        amount->installEventFilter(this);
        txtJyoyoKin[std::size_t(k)] = amount;
        reserves->addWidget(name, k, 0);
        reserves->addWidget(new QLabel(k == 0 ? QStringLiteral("準備金 へ") : QStringLiteral("積立金 へ"), this), k, 1);
        reserves->addWidget(amount, k, 2);
        reserves->addWidget(new QLabel(QStringLiteral("円"), this), k, 3);
        // refresh() enables or greys the name but leaves its text alone, so a typed name needs no
        // redraw.
        connect(name, &QLineEdit::textEdited, this, [this, k](const QString &text) { m_logic.txtKName[std::size_t(k)] = text; });
        connect(amount, &QLineEdit::textEdited, this, [this, k](const QString &text) {
            m_logic.txtJyoyoKin_Change(k, text);
            refresh();
        });
    }
    reserves->addWidget(new QLabel(QStringLiteral("※科目名を入力"), this), 2, 0);
    reserves->addWidget(blue(QStringLiteral("↑ダブルクリックで残り全額が入力されます。"), this), 2, 2);
    reserves->addWidget(new QLabel(QStringLiteral("※ これ以外の科目に振分ける場合は一旦振分けを完了した後に修正して下さい。"), this), 3, 0, 1, 4);
    layout->addLayout(reserves);

    // When cmdOK_Click() gives false the dialog stays open with its entries; accept() sets the
    // result that closeEvent() looks at.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (m_logic.cmdOK_Click())
            accept();
    });
    refresh();
    // No button is this dialog's default: Enter presses none, in any program that shows it.
    widgets::settleDefaultButton(this);
}

// Copies in one direction, from the logic to the widgets. It redraws all rows, because one amount
// can change the remainder or the enabled state of other fields.
void frmKengyoFuriwake::refresh()
{
    for (int n = 0; n < 6; ++n) {
        lblKin[std::size_t(n)]->setText(m_logic.lblKin[std::size_t(n)]);
        lblKengyo[std::size_t(n)]->setText(m_logic.lblKengyo[std::size_t(n)]);
        QLineEdit *field = txtKin[std::size_t(n)];
        // setText() puts the cursor at the end, so a text that already agrees is not set again;
        // otherwise a clerk typing in the middle of an amount would lose the place at each key.
        if (field->text() != m_logic.txtKin[std::size_t(n)])
            field->setText(m_logic.txtKin[std::size_t(n)]);
        field->setEnabled(m_logic.txtKinEnabled[std::size_t(n)]);
        field->setStyleSheet(m_logic.txtKinEnabled[std::size_t(n)] ? QString() : kGrey);
    }
    lblJyoyo->setText(m_logic.lblJyoyo);
    for (int k = 0; k < 2; ++k) {
        if (txtJyoyoKin[std::size_t(k)]->text() != m_logic.txtJyoyoKin[std::size_t(k)])
            txtJyoyoKin[std::size_t(k)]->setText(m_logic.txtJyoyoKin[std::size_t(k)]);
        // One switch governs both reserves, so their names and amounts are enabled or greyed
        // together.
        for (QLineEdit *w : {txtKName[std::size_t(k)], txtJyoyoKin[std::size_t(k)]}) {
            w->setEnabled(m_logic.reservesEnabled);
            w->setStyleSheet(m_logic.reservesEnabled ? QString() : kGrey);
        }
    }
}

// Finds the watched field in the arrays, so the position found is the index the logic needs. A
// loss of focus is passed on to the base class after it is handled, as the field must still deal
// with it.
bool frmKengyoFuriwake::eventFilter(QObject *watched, QEvent *event)
{
    for (int n = 0; n < 6; ++n) {
        if (watched != txtKin[std::size_t(n)])
            continue;
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_logic.txtKin_DblClick(n);
            refresh();
            // Consumed, so the field does not go on to select a word in the amount just filled in.
            return true;
        }
        if (event->type() == QEvent::FocusOut) {
            // What the field holds as it is left: an entry refused was given back already.
            m_logic.txtKin[std::size_t(n)] = txtKin[std::size_t(n)]->text();
            // Comes after the copy above, because the logic checks its own text and not the
            // widget's.
            m_logic.txtKin_Validate(n);
            refresh();
        }
    }
    for (int k = 0; k < 2; ++k) {
        if (watched != txtJyoyoKin[std::size_t(k)])
            continue;
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_logic.txtJyoyoKin_DblClick(k);
            refresh();
            return true;
        }
        if (event->type() == QEvent::FocusOut) {
            // No copy is made first: textEdited has already handed over what was typed.
            m_logic.txtJyoyoKin_LostFocus(k);
            refresh();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmKengyoFuriwake::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    refresh();
    widgets::CenterForm(this);
}

// The result is read before the base class runs, since QDialog::closeEvent() rejects a visible
// dialog and so replaces it.
void frmKengyoFuriwake::closeEvent(QCloseEvent *event)
{
    // The close box throws the amounts away (the guard asked first when the clerk changed any).
    if (result() != QDialog::Accepted)
        m_logic.closeBox();
    QDialog::closeEvent(event);
}

void frmKengyoFuriwake::keyPressEvent(QKeyEvent *event)
{
    // There is no cancel button: Esc does not close the dialog.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

} // namespace fintrans

/*
 * Puts a split of the tax difference on screen: a logic object holds the texts, the lock and the
 * visibility flags, and this dialog passes input to it and copies its state back. Each edit,
 * finished entry or tick of the check box first goes to the logic and is then followed by
 * refresh(), which redraws all the controls from it. The dialog calculates no amounts of its own.
 * The outcome also stays in the logic: OK runs its confirm step before closing, and a completed
 * reject runs its cancel step. prompt() wraps all this in a callback for callers that hold only
 * the logic.
 */
#include "frmZeiFuriwake.h"

#include "dialogsupport.h"
#include "zeifuriwake.h"

#include <enterkey.h>
#include <entrylimit.h>
#include <fieldhelpers.h>
#include <windowhelpers.h>

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace fintrans {

namespace {

// Builds a box for a figure that is only displayed. Without a focus policy it is skipped by Tab
// and by clicks, so the cursor moves among the entry fields alone. The length limit applies to
// setText too, so a text beyond 18 characters is cut.
QLineEdit *lockedBox(QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setMaxLength(18);
    box->setAlignment(Qt::AlignRight);
    box->setFocusPolicy(Qt::NoFocus);
    box->setStyleSheet(QStringLiteral("background: palette(button);"));
    return box;
}

} // namespace

// Keeps a reference to the logic, not a copy, so the logic must outlive the dialog. Every control
// has to exist before the refresh() near the end, which writes to all of them without null checks.
frmZeiFuriwake::frmZeiFuriwake(ZeiFuriwake &logic, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_logic(logic)
{
    setWindowTitle(QStringLiteral("差額振分"));
    // An amount that splits more than the difference is said at the field typed in.
    m_logic.sayRefusal = [self = QPointer<frmZeiFuriwake>(this)](int index, const QString &message) {
        // The callback stays stored in the logic after the dialog is destroyed; the guarded
        // pointer is null by then and a late refusal does nothing.
        if (self)
            widgets::reportEntryRefused(self->txtN[std::size_t(index)], message);
    };
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("[損益計算書]"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    lblTitleSub = new QLabel(this);
    layout->addWidget(lblTitleSub);

    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setStyleSheet(QStringLiteral("QFrame { background: #ffffe0; }"));
    auto *panelLayout = new QVBoxLayout(panel);
    lblTaisyaku = new QLabel(panel);
    lblTaisyaku->setStyleSheet(QStringLiteral("color: blue;"));
    lblSoneki = new QLabel(panel);
    lblSoneki->setStyleSheet(QStringLiteral("color: green;"));
    panelLayout->addWidget(lblTaisyaku);
    panelLayout->addWidget(lblSoneki);
    layout->addWidget(panel);

    auto *grid = new QGridLayout;
    const auto yen = [this] { return new QLabel(QStringLiteral("円"), this); };
    grid->addWidget(new QLabel(QStringLiteral("発生する差額"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("発生する差額"), this), 0, 3);
    // Index 0 is the left half of the grid and index 1 the right half, for the difference and for
    // the remainder alike.
    for (int side = 0; side < 2; ++side) {
        txtSagaku[std::size_t(side)] = lockedBox(this);
        txtNokori[std::size_t(side)] = lockedBox(this);
    }
    grid->addWidget(txtSagaku[0], 0, 1);
    grid->addWidget(yen(), 0, 2);
    grid->addWidget(txtSagaku[1], 0, 4);
    grid->addWidget(yen(), 0, 5);

    // The order is the index k shared with the logic's txtN, so moving a caption without its
    // amount would mislabel it. The ampersand letters become shortcuts to the fields through
    // setBuddy below.
    static const char *const kCaptions[6] = {"その他営業外収益(&B):", "その他営業外費用(&P):", "その他特別利益(&S):",
                                             "その他特別損失(&L):",   "△ 租税公課(&T):",        "租税公課(&Z):"};
    for (int k = 0; k < 6; ++k) {
        auto *field = new QLineEdit(this);
        field->setAlignment(Qt::AlignRight);
        field->setMaxLength(16);
        // A key the amount does not take is said at the box, not dropped unseen.
        widgets::allowOnly(field, QStringLiteral("[0-9.\\-,]*"), QStringLiteral("数字と「.」「-」「,」"));
        installEntryKeys(field);
        txtN[std::size_t(k)] = field;
        auto *label = new QLabel(QString::fromUtf8(kCaptions[k]), this);
        label->setBuddy(field);
        // Two fields share a row, even k on the right and odd k on the left: k = 2 gives row 2,
        // column 3, and k = 5 gives row 3, column 0.
        const int row = 1 + k / 2;
        const int column = k % 2 == 0 ? 3 : 0;   // the right column raises the profit
        grid->addWidget(label, row, column);
        grid->addWidget(field, row, column + 1);
        grid->addWidget(yen(), row, column + 2);
        // The two extraordinary items are kept as label and field pairs so refresh() can hide
        // them: k = 2 fills slots 0 and 1, k = 3 fills slots 2 and 3.
        if (k == 2 || k == 3) {
            m_extraordinary[std::size_t((k - 2) * 2)] = label;
            m_extraordinary[std::size_t((k - 2) * 2 + 1)] = field;
        }
        // textEdited fires for typing but not for setText, so the refresh() here cannot call this
        // handler again.
        connect(field, &QLineEdit::textEdited, this, [this, k](const QString &text) {
            m_logic.setAmountText(k, text);
            refresh();
        });
        connect(field, &QLineEdit::editingFinished, this, [this, k] {
            m_logic.txtN_LostFocus(k);
            refresh();
        });
    }
    grid->addWidget(new QLabel(QStringLiteral("振分け金額の残り"), this), 4, 0);
    grid->addWidget(txtNokori[0], 4, 1);
    grid->addWidget(yen(), 4, 2);
    grid->addWidget(new QLabel(QStringLiteral("振分け金額の残り"), this), 4, 3);
    grid->addWidget(txtNokori[1], 4, 4);
    grid->addWidget(yen(), 4, 5);
    grid->addWidget(new QLabel(QStringLiteral("（現在の租税公課）"), this), 5, 3);
    lblSozei = new QLabel(this);
    lblSozei->setAlignment(Qt::AlignRight);
    grid->addWidget(lblSozei, 5, 4);
    layout->addLayout(grid);

    chkAuto = new QCheckBox(QStringLiteral("差額を自動で振分ける(&A)"), this);
    chkAuto->setFont(bold);
    layout->addWidget(chkAuto);
    // clicked is used because setChecked in refresh() does not emit it; the handler runs for the
    // user's action alone.
    connect(chkAuto, &QCheckBox::clicked, this, [this](bool ticked) {
        m_logic.setAuto(ticked);
        refresh();
    });
    auto *notes = new QLabel(QStringLiteral("・ 『差額を自動で振分ける』チェックを外すと金額を編集できます。\n"
                                            "・ 収益側（右側）の租税公課に入力された金額は現在の租税公課の金額からマイナスされます。\n"
                                            "消費税分の金額が含まれている場合に入力して下さい。"),
                             this);
    notes->setFrameShape(QFrame::Box);
    layout->addWidget(notes);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    // The logic takes the confirmation before accept() ends exec(), so it is settled when the
    // caller continues.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        m_logic.cmdOK_Click();
        accept();
    });
    // reject is virtual, so this connection reaches the override below and its cancel step.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    refresh();
    // No button is this dialog's default: Enter presses none, in any program that shows it.
    widgets::settleDefaultButton(this);
}

frmZeiFuriwake::~frmZeiFuriwake()
{
    // The box that has the focus ends its entry as it is taken down: this dialog is gone by then.
    widgets::letGoOfControls(this);
}

// The result code of exec() is dropped because the logic already carries the outcome. The callback
// holds the bare parent pointer, so it must not be run after that widget is gone.
ZeiFuriwakePrompt frmZeiFuriwake::prompt(QWidget *parent)
{
    return [parent](ZeiFuriwake &logic) {
        frmZeiFuriwake dialog(logic, parent);
        dialog.exec();
    };
}

// Copies in one direction, from the logic to the controls. It runs after every change because one
// amount can alter the remainders, the lock or the OK button.
void frmZeiFuriwake::refresh()
{
    lblTitleSub->setText(m_logic.lblTitleSub);
    lblTaisyaku->setText(m_logic.lblTaisyaku);
    lblSoneki->setText(m_logic.lblSoneki);
    lblSozei->setText(m_logic.lblSozei);
    for (int side = 0; side < 2; ++side) {
        txtSagaku[std::size_t(side)]->setText(m_logic.txtSagaku[std::size_t(side)]);
        txtNokori[std::size_t(side)]->setText(m_logic.txtNokori[std::size_t(side)]);
    }
    for (int k = 0; k < 6; ++k) {
        QLineEdit *field = txtN[std::size_t(k)];
        // setText moves the cursor to the end, so it is skipped when the text already matches.
        // Someone inserting a digit in the middle of 1200 keeps their place unless the logic holds
        // a different text.
        if (field->text() != m_logic.txtN[std::size_t(k)])
            field->setText(m_logic.txtN[std::size_t(k)]);
        field->setReadOnly(m_logic.amountsLocked);
        field->setStyleSheet(m_logic.amountsLocked ? QStringLiteral("background: palette(button);") : QString());
    }
    for (QWidget *w : m_extraordinary) {
        w->setVisible(m_logic.extraordinaryVisible);
        w->setEnabled(m_logic.extraordinaryVisible);
    }
    chkAuto->setChecked(m_logic.chkAuto);
    cmdOK->setEnabled(m_logic.cmdOKEnabled);
}

// Refreshes again because the logic may have changed between construction and showing. With
// unlocked amounts the focus goes to the first field if it has text, otherwise to the second if
// that has; with both empty the default focus stays.
void frmZeiFuriwake::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    refresh();
    widgets::CenterForm(this);
    // Locked amounts take no entry: the window then stays in the first field that does (the
    // check box that unlocks them).
    if (m_logic.amountsLocked)
        return;
    if (!m_logic.txtN[0].isEmpty())
        txtN[0]->setFocus();
    else if (!m_logic.txtN[1].isEmpty())
        txtN[1]->setFocus();
}

void frmZeiFuriwake::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmZeiFuriwake::reject()
{
    // The close box comes here too, so that the caller never books a split nobody confirmed; a
    // close the clerk called off at the guard's question leaves the window open and the split
    // as it stands.
    QDialog::reject();
    // QDialog::reject hides the window when it goes through, so a window still visible means the
    // close was called off and the cancel step must not run.
    if (!isVisible())
        m_logic.cmdCancel_Click();
}

} // namespace fintrans

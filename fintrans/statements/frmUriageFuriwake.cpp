/*
 * Asks how much of the sales belongs to construction work and shows the side business part.
 * Typing, leaving the field and the button for the full amount each call the UriageFuriwakeInput
 * and then refresh(), which brings its results to the screen. OK closes the dialog when the logic
 * lets the amount pass, and the close box cancels. The logic is held by reference and must outlive
 * the dialog.
 */
#include "frmUriageFuriwake.h"

#include "dialogsupport.h"
#include "furiwakeinputs.h"

#include <enterkey.h>
#include <entrylimit.h>
#include <windowhelpers.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace fintrans {

frmUriageFuriwake::frmUriageFuriwake(UriageFuriwakeInput &logic, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_logic(logic)
{
    setWindowTitle(QStringLiteral("工事に係る売上の入力"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("売上高の内、工事に係る金額を入力して下さい。"), this), 0, 0, 1, 3);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    grid->addWidget(cmdOK, 0, 4);
    lblUriage = new QLabel(this);
    grid->addWidget(lblUriage, 1, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("工事に係る金額 ："), this), 2, 0);
    txtKoji = new QLineEdit(this);
    txtKoji->setAlignment(Qt::AlignRight);
    installEntryKeys(txtKoji);
    grid->addWidget(txtKoji, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("円"), this), 2, 2);
    cmdAll = new QPushButton(QStringLiteral("全額(&A)"), this);
    grid->addWidget(cmdAll, 2, 3);
    lblKengyo = new QLabel(this);
    grid->addWidget(lblKengyo, 3, 0, 1, 4);
    auto *note = new QLabel(QStringLiteral("兼業がある場合の原価については取込み終了後に決算書入力画面\n"
                                           "を表示して工事原価から兼業原価への振分けを必ず行ってください。"),
                            this);
    note->setFrameShape(QFrame::Box);
    grid->addWidget(note, 4, 0, 1, 5);

    // What the amount refuses, as it is typed or at OK, is said at its field.
    m_logic.sayRefusal = [field = QPointer<QLineEdit>(txtKoji)](const QString &message) {
        // The guarded pointer becomes null when the field is destroyed, so a logic that lives on
        // holds no dangling pointer.
        widgets::reportEntryRefused(field, message);
    };
    // setText() does not raise textEdited, so refresh() cannot start this handler again.
    connect(txtKoji, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_logic.txtKoji_Change(text);
        refresh();
    });
    connect(txtKoji, &QLineEdit::editingFinished, this, [this] {
        m_logic.txtKoji_LostFocus();
        refresh();
    });
    connect(cmdAll, &QPushButton::clicked, this, [this] {
        m_logic.cmdAll_Click();
        refresh();
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (m_logic.cmdOK_Click())
            accept();
    });
    refresh();
    // No button is this dialog's default: Enter presses none, in any program that shows it.
    widgets::settleDefaultButton(this);
}

void frmUriageFuriwake::refresh()
{
    lblUriage->setText(m_logic.lblUriage);
    lblKengyo->setText(m_logic.lblKengyo);
    // Setting an equal text again would throw the cursor to the end while the clerk is typing.
    if (txtKoji->text() != m_logic.txtKoji)
        txtKoji->setText(m_logic.txtKoji);
}

// Override cursors are stacked, so the loop takes them off until none is left; a single restore
// could uncover another hourglass.
void frmUriageFuriwake::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The import may have set the hourglass.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    refresh();
    widgets::CenterForm(this);
}

void frmUriageFuriwake::closeEvent(QCloseEvent *event)
{
    // The close box throws the amounts away (the guard asked first when the clerk changed any).
    if (result() != QDialog::Accepted)
        m_logic.closeBox();
    // Comes after the test, since the base class rejects a visible dialog and so changes result().
    QDialog::closeEvent(event);
}

void frmUriageFuriwake::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        return;   // no cancel button
    QDialog::keyPressEvent(event);
}

} // namespace fintrans

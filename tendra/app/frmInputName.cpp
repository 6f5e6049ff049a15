/*
 * Asks for a file name in a small modal-style dialog whose title, label and initial text the
 * caller sets beforehand. OK checks the text with IsEmptyFileName and closes only when a real name
 * is there, recording the trimmed name; both buttons record whether the entry was cancelled.
 */
#include "frmInputName.h"

#include "mdlControlform.h"

#include <msgbox.h>

#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

bool IsEmptyFileName(const QString &text)
{
    const QString name = text.trimmed();
    if (name.isEmpty())
        return true;
    // A bare extension counts as no name: ".tdt" is refused, while "a.tdt" passes.
    for (const char *extension : {".tdt", ".tkd", ".tdk", ".tns"})
        if (name == QLatin1String(extension))
            return true;
    return false;
}

frmInputName::frmInputName(QWidget *parent)
    : QDialog(parent)
    , m_label(new QLabel(this))
    , m_text(new QLineEdit(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_text);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    // Lets Enter in the text box act as OK.
    ok->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &frmInputName::cmdOK_Click);
    connect(buttons, &QDialogButtonBox::rejected, this, &frmInputName::cmdCancel_Click);
    m_text->installEventFilter(this);
    resize(360, sizeHint().height());
    CenterForm(this);
}

void frmInputName::setFormCaption(const QString &caption)
{
    setWindowTitle(caption);
}

void frmInputName::setLabelCaption(const QString &text)
{
    m_label->setText(text);
}

void frmInputName::setFileName(const QString &name)
{
    m_text->setText(name);
    // With everything selected, the first typed character replaces the suggested name.
    m_text->selectAll();
}

void frmInputName::cmdOK_Click()
{
    if (IsEmptyFileName(m_text->text())) {
        msgbox::MsgBox(QStringLiteral("ファイル名を入力して下さい　"), msgbox::vbOKOnly, QStringLiteral("エラー"), this);
        // The dialog stays open with the text as typed, and the stored name and cancel flag are
        // left alone.
        return;
    }
    // The results are stored before accept, so they are in place when the dialog reports that it
    // is finished.
    m_fileName = m_text->text().trimmed();
    m_canceled = false;
    accept();
}

void frmInputName::cmdCancel_Click()
{
    m_canceled = true;
    reject();
}

bool frmInputName::eventFilter(QObject *watched, QEvent *event)
{
    // The whole name is selected whenever the box gets the focus, after the click placed the cursor.
    if (watched == m_text && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_text, &QLineEdit::selectAll);
    // The event is passed on, not consumed, so the box still does its own focus handling.
    return QDialog::eventFilter(watched, event);
}

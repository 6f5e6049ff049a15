/*
 * Three small entry dialogs and the keyboard handling they share. Each dialog builds its widgets
 * in its constructor, installs itself as event filter on its entry fields and passes their events
 * to moveFocusByKey, apart from those of the prefecture box. The address dialog works on
 * references: it fills its boxes from the target and writes back only on OK. The other two hold no
 * record, so the caller sets the texts beforehand and reads them from the boxes afterwards.
 */
#include "kihonsubdialogs.h"

#include "dialogscale.h"
#include "kihonrules.h"

#include <typedentry.h>
#include <companyrecords.h>
#include <enterkey.h>
#include <entrylimit.h>
#include <fieldhelpers.h>
#include <mdlZipCode.h>
#include <msgbox.h>
#include <resstrings.h>
#include <spreadgrid.h>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kihon {

namespace {
// A box given the focus by focusAtEnd: the focus it gets keeps the caret at the end.
constexpr const char *kCaretAtEnd = "_kihon_caret_at_end";
} // namespace

// Works together with moveFocusByKey, which must filter the box's events: it finds the mark left
// here and skips its usual selection. A null box is ignored.
void focusAtEnd(QLineEdit *box)
{
    if (!box)
        return;
    // A box that already has the focus gets no focus event, so a mark would stay behind and
    // suppress the selection at its next visit.
    if (!box->hasFocus())
        box->setProperty(kCaretAtEnd, true);
    box->setFocus();
    box->end(false);
}

// Called from a dialog's eventFilter for the watched fields. True means the key was used up, so
// the filter must return true as well, and Enter does not go on to the dialog's default button.
// Focus events give false, as the box still has to process them.
bool moveFocusByKey(QWidget *dialog, QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto *line = qobject_cast<QLineEdit *>(watched)) {
            // Runs from the event loop, after the box has handled its own focus event, which may
            // move the caret or the selection. With the box as context object the call is dropped
            // if the box is destroyed first.
            QTimer::singleShot(0, line, [line] {
                if (line->property(kCaretAtEnd).toBool()) {
                    // The mark counts for one focus change only; an invalid QVariant removes a
                    // dynamic property.
                    line->setProperty(kCaretAtEnd, QVariant());
                    line->end(false);
                } else if (line->hasFocus()) {
                    // Skipped when the focus has moved on before the timer fired, else a box left
                    // behind would show a selection.
                    line->selectAll();
                }
            });
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & Qt::ShiftModifier)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    // To the next (previous) field in Tab order, over the buttons: they take no entry.
    const auto takes = [dialog](const QWidget *w) {
        return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible() && dialog->isAncestorOf(w)
               && !widgets::passedOverByKeys(w);
    };
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Down) {
        // The focus chain is a ring through the whole window, so the search ends at the latest on
        // the starting widget, which then keeps the focus.
        QWidget *next = widget->nextInFocusChain();
        while (next != widget && !takes(next))
            next = next->nextInFocusChain();
        next->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (key->key() == Qt::Key_Up) {
        QWidget *previous = widget->previousInFocusChain();
        while (previous != widget && !takes(previous))
            previous = previous->previousInFocusChain();
        previous->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

QStringList prefectureNames()
{
    QStringList names;
    // List index plus 1 is the prefecture code, the numbering authorityLabel uses for the same
    // strings: index 12 is string 2213, code 13.
    for (int id = 2201; id <= 2247; ++id)
        names << LoadResString(id);
    return names;
}

} // namespace kihon

namespace {

QLineEdit *lineLimited(QWidget *parent, int bytes)
{
    auto *line = new QLineEdit(parent);
    widgets::limitEntryBytes(line, bytes);
    return line;
}

void digitsOnly(QLineEdit *line, int length)
{
    widgets::limitEntryCharacters(line, length);
    widgets::allowOnly(line, QStringLiteral("[0-9]*"));
    widgets::SetImeMode(line, 3);
}

} // namespace

// Holds references to both records, so they must outlive the dialog. The boxes are filled from the
// target and the dialog then starts locked: the caller has to call EditLock(false) before anything
// can be entered or confirmed.
frmCustomerRegisteredAddress::frmCustomerRegisteredAddress(RegisteredAddress &target, const CompanyInfo &company,
                                                           QWidget *parent)
    : QDialog(parent)
    , m_target(target)
    , m_company(company)
{
    setObjectName(QStringLiteral("frmCustomerRegisteredAddress"));
    setWindowTitle(QStringLiteral("登記上の所在地"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *layout = new QGridLayout(this);
    auto *note = new QLabel(QStringLiteral("登記上の所在地が、事実上の所在地と異なる場合には、以下に登記上の所在地を入力して「OK」をクリックしてください。"), this);
    note->setWordWrap(true);
    layout->addWidget(note, 0, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("郵便番号："), this), 1, 0);
    auto *zip = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        txtZipCode[i] = lineLimited(this, 0);
        digitsOnly(txtZipCode[i], i == 0 ? 3 : 4);
        txtZipCode[i]->setFixedWidth(i == 0 ? 40 : 50);
        zip->addWidget(txtZipCode[i]);
        if (i == 0)
            zip->addWidget(new QLabel(QStringLiteral("－"), this));
    }
    cmdSearchAddress = new QPushButton(QStringLiteral("郵便番号から所在地を記入(&S)"), this);
    cmdSearchAddress->setEnabled(false);
    zip->addWidget(cmdSearchAddress);
    zip->addStretch();
    layout->addLayout(zip, 1, 1, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("所在地１："), this), 2, 0);
    cboPrefecture = new QComboBox(this);
    cboPrefecture->setEditable(true);
    cboPrefecture->addItems(kihon::prefectureNames());
    layout->addWidget(cboPrefecture, 2, 1);
    txtAddress[0] = lineLimited(this, 60);
    layout->addWidget(txtAddress[0], 2, 2, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("所在地２："), this), 3, 0);
    txtAddress[1] = lineLimited(this, 78);
    layout->addWidget(txtAddress[1], 3, 1, 1, 3);
    for (QLineEdit *line : txtAddress) {
        line->setMinimumWidth(300);
        // cmdOK_Click applies the same rule once more, so the record gets normalised text even if
        // this handler has not run for the last entry.
        widgets::takeTypedEntry(line, line, [line] { line->setText(kihon::normalizeRegisteredAddress(line->text())); });
    }
    auto *buttons = new QHBoxLayout;
    cmdCopy = new QPushButton(QStringLiteral("所在地をコピーしてくる(&C)"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    buttons->addWidget(cmdCopy);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons, 4, 0, 1, 4);
    connect(cmdCopy, &QPushButton::clicked, this, &frmCustomerRegisteredAddress::cmdCopy_Click);
    connect(cmdSearchAddress, &QPushButton::clicked, this, &frmCustomerRegisteredAddress::cmdSearchAddress_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmCustomerRegisteredAddress::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QWidget *field : {static_cast<QWidget *>(txtZipCode[0]), static_cast<QWidget *>(txtZipCode[1]),
                           static_cast<QWidget *>(cboPrefecture), static_cast<QWidget *>(txtAddress[0]),
                           static_cast<QWidget *>(txtAddress[1])})
        field->installEventFilter(this);

    txtZipCode[0]->setText(target.Zip.Upper);
    txtZipCode[1]->setText(target.Zip.Lower);
    cboPrefecture->setEditText(target.Address[0]);
    txtAddress[0]->setText(target.Address[1]);
    txtAddress[1]->setText(target.Address[2]);
    EditLock(true);
    documents::scaleDialog(this, documents::dialogFontFactor());
}

// Read-only boxes still take the focus and let text be copied, while the combo box and buttons are
// disabled outright. cmdCancel is left out, so a locked dialog can still be closed by its button.
void frmCustomerRegisteredAddress::EditLock(bool locked)
{
    for (QLineEdit *line : {txtZipCode[0], txtZipCode[1], txtAddress[0], txtAddress[1]})
        line->setReadOnly(locked);
    cboPrefecture->setEnabled(!locked);
    for (QPushButton *button : {cmdCopy, cmdSearchAddress, cmdOK})
        button->setEnabled(!locked);
}

// Replaces all five entries without asking, but only on screen: the target changes in cmdOK_Click,
// so Cancel still drops the copy.
void frmCustomerRegisteredAddress::cmdCopy_Click()
{
    txtZipCode[0]->setText(m_company.Zip.Upper);
    txtZipCode[1]->setText(m_company.Zip.Lower);
    cboPrefecture->setEditText(m_company.Address[0]);
    txtAddress[0]->setText(m_company.Address[1]);
    txtAddress[1]->setText(m_company.Address[2]);
}

void frmCustomerRegisteredAddress::cmdSearchAddress_Click()
{
    // The method is public and can be called without a click, so the lock is tested here too.
    if (!cmdSearchAddress->isEnabled())
        return;
    QString prefecture, city, street;
    const QString title = QStringLiteral("郵便番号から所在地を記入");
    if (!mdlZipCode::GetZipCodeToAddress(txtZipCode[0]->text() + txtZipCode[1]->text(), prefecture, city, street)) {
        msgbox::MsgBox(QStringLiteral("郵便番号に該当する所在地は見つかりませんでした。"), msgbox::vbInformation, title, this);
        cboPrefecture->setFocus();
        return;
    }
    // Both sides are joined to one line just for the question. A wholly empty address is filled
    // without asking; any answer but Yes leaves the boxes unchanged.
    const QString found = prefecture.trimmed() + city.trimmed() + street.trimmed();
    const QString current = cboPrefecture->currentText() + txtAddress[0]->text() + txtAddress[1]->text();
    if (!current.isEmpty()
        && msgbox::MsgBox(kihon::overwriteQuestion(current, found), msgbox::vbQuestion + msgbox::vbYesNo, title, this)
               != msgbox::vbYes)
        return;
    cboPrefecture->setEditText(prefecture.trimmed());
    // City and street go together in the first line, and the second is cleared so that no part of
    // the old address remains behind the new one.
    txtAddress[0]->setText(city.trimmed() + street.trimmed());
    txtAddress[1]->clear();
    // The clerk goes on typing the rest of the address after what was found.
    kihon::focusAtEnd(txtAddress[0]);
}

void frmCustomerRegisteredAddress::cmdOK_Click()
{
    // Only the two address lines are normalised; the prefecture is stored as it stands. This is
    // the one place in the dialog that writes to the target, so closing it in another way leaves
    // the record untouched.
    for (QLineEdit *line : txtAddress)
        line->setText(kihon::normalizeRegisteredAddress(line->text()));
    m_target.Zip.Upper = txtZipCode[0]->text();
    m_target.Zip.Lower = txtZipCode[1]->text();
    m_target.Address[0] = cboPrefecture->currentText();
    m_target.Address[1] = txtAddress[0]->text();
    m_target.Address[2] = txtAddress[1]->text();
    accept();
}

bool frmCustomerRegisteredAddress::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cboPrefecture) {
        // Enter in the prefecture goes on to the rest of the address (Up and Down keep to the
        // list); an Enter that confirms the input method's conversion is the input method's.
        widgets::NotePreedit(cboPrefecture, event);
        // False passes the event on to the combo box. The prefecture does not go through
        // moveFocusByKey, so it gets no deferred selection on focus either.
        if (event->type() != QEvent::KeyPress || !widgets::isPlainEnter(static_cast<QKeyEvent *>(event)))
            return false;
        if (!widgets::IsComposing(cboPrefecture))
            txtAddress[0]->setFocus(Qt::TabFocusReason);
        // Enter is swallowed during a conversion too, so it cannot trigger the dialog's default
        // button.
        return true;
    }
    if (kihon::moveFocusByKey(this, watched, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

// The single button accepts. Closing by Escape rejects but leaves the typed texts in the boxes, so
// taking or dropping them is up to the caller.
frmCustomerCompanyOther::frmCustomerCompanyOther(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCustomerCompanyOther"));
    setWindowTitle(QStringLiteral("その他項目"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("その他の項目"), this), 0, 0, 1, 2);
    const QString digits = QStringLiteral("１２３４５６７８９");
    for (int i = 0; i < 10; ++i) {
        // The string has one character per item up to nine; ten needs two and is given apart. With
        // i = 3 the label is "４" in layout row 4.
        const QString number = i < 9 ? digits.mid(i, 1) : QStringLiteral("１０");
        layout->addWidget(new QLabel(QStringLiteral("その他") + number + QStringLiteral("："), this), i + 1, 0);
        txtOther[i] = lineLimited(this, 100);
        txtOther[i]->setMinimumWidth(360);
        txtOther[i]->installEventFilter(this);
        layout->addWidget(txtOther[i], i + 1, 1);
    }
    cmdOK = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(cmdOK, 11, 1, Qt::AlignRight);
    documents::scaleDialog(this, documents::dialogFontFactor());
}

// Items are 1-based and the array 0-based, so item 10 is txtOther[9]. Numbers outside 1 to 10 are
// ignored here, and Other answers them with an empty text.
void frmCustomerCompanyOther::setOther(int item, const QString &text)
{
    if (item >= 1 && item <= 10)
        txtOther[item - 1]->setText(text);
}

QString frmCustomerCompanyOther::Other(int item) const
{
    return item >= 1 && item <= 10 ? txtOther[item - 1]->text().trimmed() : QString();
}

bool frmCustomerCompanyOther::eventFilter(QObject *watched, QEvent *event)
{
    if (kihon::moveFocusByKey(this, watched, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

frmAddrFurigana::frmAddrFurigana(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAddrFurigana"));
    setWindowTitle(QStringLiteral("フリガナ入力"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *layout = new QGridLayout(this);
    auto *warning = new QLabel(QStringLiteral("申請書の表紙等で所在地のフリガナを記入する必要がある場合のみ入力して下さい。"), this);
    warning->setStyleSheet(QStringLiteral("color: red;"));
    layout->addWidget(warning, 0, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("所在地："), this), 1, 0);
    // Shows the address for reference only. With no focus policy it is passed over by Tab and by
    // the test in moveFocusByKey.
    txtSyozaiti = new QLineEdit(this);
    txtSyozaiti->setReadOnly(true);
    txtSyozaiti->setFocusPolicy(Qt::NoFocus);
    txtSyozaiti->setStyleSheet(QStringLiteral("background: palette(button);"));
    layout->addWidget(txtSyozaiti, 1, 1);
    for (int i = 0; i < 2; ++i) {
        layout->addWidget(new QLabel(i == 0 ? QStringLiteral("フリガナ１：") : QStringLiteral("フリガナ２："), this), 2 + i, 0);
        txtKana[i] = new QLineEdit(this);
        txtKana[i]->setMinimumWidth(360);
        widgets::SetImeMode(txtKana[i], 5);
        txtKana[i]->installEventFilter(this);
        layout->addWidget(txtKana[i], 2 + i, 1);
    }
    layout->addWidget(new QLabel(QStringLiteral("※所在地のフリガナをフリガナ１に入力します。（通常はフリガナ１のみ使用）"), this), 4, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("フリガナ１とは別のフリガナも使用したい場合はフリガナ２に入力します。"), this), 5, 0, 1, 2);
    cmdOK = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(cmdOK, 6, 1, Qt::AlignRight);
    documents::scaleDialog(this, documents::dialogFontFactor());
}

void frmAddrFurigana::setSyozai(const QString &address)
{
    txtSyozaiti->setText(address);
}

void frmAddrFurigana::setKana1(const QString &text)
{
    txtKana[0]->setText(text);
}

void frmAddrFurigana::setKana2(const QString &text)
{
    txtKana[1]->setText(text);
}

QString frmAddrFurigana::Kana1() const
{
    return txtKana[0]->text().trimmed();
}

QString frmAddrFurigana::Kana2() const
{
    return txtKana[1]->text().trimmed();
}

bool frmAddrFurigana::eventFilter(QObject *watched, QEvent *event)
{
    if (kihon::moveFocusByKey(this, watched, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

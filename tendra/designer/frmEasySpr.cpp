/*
 * Asks for the row and column counts of a new table and, behind two check boxes, for the cell its
 * data comes from and for a fixed row height and column width. Each check box enables its own
 * group through switchPart, and OK reads a group only while its box is checked. The four number
 * boxes share one event filter, which limits the keys and calls leaveBox when the focus goes.
 * cmdOK_Click works on local values and fills the public result fields only after its checks have
 * passed, so a refused OK leaves them as they were.
 */
#include "frmEasySpr.h"
#include "tabletool.h"

#include <conversion.h>
#include <format.h>
#include <msgbox.h>
#include <usualcontent.h>
#include <variant.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The length limit also bounds the value: a box of two characters cannot hold a count above 99.
QLineEdit *numberBox(QWidget *parent, int maxLength, const QString &text)
{
    auto *box = new QLineEdit(text, parent);
    box->setAlignment(Qt::AlignRight);
    box->setMaxLength(maxLength);
    widgets::setUsualContent(box, QString(maxLength, u'9'));  // a number as long as the box takes
    return box;
}

void warn(const QString &text)
{
    msgbox::MsgBox(text, msgbox::vbExclamation);
}

// Gives 0 for text that vb::IsNumeric refuses, so cmdOK_Click can find a missing size by comparing
// with 0.
double numberOf(const QLineEdit *box)
{
    return vb::IsNumeric(box->text()) ? vb::Val(box->text()) : 0;
}

} // namespace

frmEasySpr::frmEasySpr(QWidget *owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("表簡易作成ダイアログ"));
    auto *layout = new QVBoxLayout(this);

    auto *counts = new QGroupBox(QStringLiteral("作成する表の行数と列数を入力してください"), this);
    auto *countGrid = new QGridLayout(counts);
    const QString countCaptions[] = {QStringLiteral("行(&R):"), QStringLiteral("列(&C):")};
    for (int i = 0; i < 2; ++i) {
        txt[i] = numberBox(counts, 2, QStringLiteral("1"));
        auto *label = new QLabel(countCaptions[i], counts);
        label->setBuddy(txt[i]);
        countGrid->addWidget(label, 0, 2 * i);
        countGrid->addWidget(txt[i], 0, 2 * i + 1);
    }
    layout->addWidget(counts);

    chk[0] = new QCheckBox(QStringLiteral("都道府県特殊入力データを参照する(&S)"), this);
    layout->addWidget(chk[0]);
    m_referencePart = new QGroupBox(this);
    auto *referenceGrid = new QGridLayout(m_referencePart);
    txtSansho = new QLineEdit(QStringLiteral("A1"), m_referencePart);
    txtSansho->setMaxLength(10);
    // A cell, with its page where it has one (A1P20), as long as the box takes.
    widgets::setUsualContent(txtSansho, QStringLiteral("AA9999P999"));
    auto *referenceLabel = new QLabel(QStringLiteral("左上のデータ参照元(&L):"), m_referencePart);
    referenceLabel->setBuddy(txtSansho);
    referenceGrid->addWidget(referenceLabel, 0, 0);
    referenceGrid->addWidget(txtSansho, 0, 1);
    referenceGrid->addWidget(new QLabel(QStringLiteral("（記入例:'A1'又は'A1P20'）"), m_referencePart), 1, 0, 1, 2);
    layout->addWidget(m_referencePart);

    chk[1] = new QCheckBox(QStringLiteral("行高さと列幅を設定する(&T)"), this);
    layout->addWidget(chk[1]);
    m_sizePart = new QGroupBox(this);
    auto *sizeGrid = new QGridLayout(m_sizePart);
    txtRow = numberBox(m_sizePart, 5, QStringLiteral("0.00"));
    txtCol = numberBox(m_sizePart, 5, QStringLiteral("0.00"));
    const std::pair<QString, QLineEdit *> sizes[] = {{QStringLiteral("行高さ(&H):"), txtRow}, {QStringLiteral("列幅(&W):"), txtCol}};
    int row = 0;
    for (const auto &[caption, box] : sizes) {
        auto *label = new QLabel(caption, m_sizePart);
        label->setBuddy(box);
        sizeGrid->addWidget(label, row, 0);
        sizeGrid->addWidget(box, row, 1);
        sizeGrid->addWidget(new QLabel(QStringLiteral("cm"), m_sizePart), row, 2);
        ++row;
    }
    layout->addWidget(m_sizePart);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &frmEasySpr::cmdOK_Click);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // A check box that merely starts unchecked sends no toggled signal, so both groups are
    // switched off here by hand.
    for (int i = 0; i < 2; ++i) {
        connect(chk[i], &QCheckBox::toggled, this, [this, i](bool on) { switchPart(i, on); });
        switchPart(i, false);
    }
    // txtSansho is left out because a cell name such as A1P20 needs letters, which the filter
    // would swallow.
    for (QLineEdit *box : {txt[0], txt[1], txtRow, txtCol})
        box->installEventFilter(this);
}

bool frmEasySpr::refersToSheet() const
{
    return chk[0]->isChecked();
}

bool frmEasySpr::setsSizes() const
{
    return chk[1]->isChecked();
}

void frmEasySpr::switchPart(int index, bool on)
{
    // A part that is off is disabled; Qt's disabled look stands for the hidden text.
    (index == 0 ? m_referencePart : m_sizePart)->setEnabled(on);
}

// Returning true swallows the event. In a number box a printable key gets through only when it is
// a digit or a point, so a typed minus sign is dropped. Ctrl+V passes this rule, and leaveBox
// corrects pasted text afterwards.
bool frmEasySpr::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return false;  // the default button takes it
        if (text.isEmpty() || !text.at(0).isPrint() || key->modifiers() & Qt::ControlModifier)
            return false;  // Tab, moves, Backspace and editing shortcuts
        const QChar c = text.at(0);
        return !(c.isDigit() || c == u'.');
    }
    // Queued so that it runs after the mouse press that gave the focus; that press would otherwise
    // place the cursor and drop the selection.
    if (event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    if (event->type() == QEvent::FocusOut)
        leaveBox(box);
    return false;
}

// Replaces an unusable entry: a count that is not a number or is below 1 becomes 1, and a size
// that is not a number or is negative becomes 0.00. A valid row height is also rewritten with two
// decimals, so 1.5 becomes 1.50, while the box's limit of five characters cuts 123.40 back to
// 123.4. A valid column width stays as typed.
void frmEasySpr::leaveBox(QLineEdit *box)
{
    const QString text = box->text();
    const bool numeric = vb::IsNumeric(text);
    if (box == txt[0] || box == txt[1]) {
        if (!numeric || vb::Val(text) < 1)
            box->setText(QStringLiteral("1"));
    } else if (box == txtRow) {
        box->setText(vb::Format(vb::Variant(numeric && vb::Val(text) >= 0 ? vb::Val(text) : 0.0), "0.00"));
    } else if (!numeric || vb::Val(text) < 0) {
        box->setText(QStringLiteral("0.00"));
    }
}

void frmEasySpr::cmdOK_Click()
{
    // Enter or a shortcut can press OK while a box still has the focus, and then its FocusOut rule
    // has not run yet.
    for (QLineEdit *box : {txt[0], txt[1], txtRow, txtCol})
        leaveBox(box);
    const qint32 rows = vb::CLng(numberOf(txt[0]));
    const qint32 columns = vb::CLng(numberOf(txt[1]));
    QString alpha, pitch;
    qint32 sourceRow = 0;
    // An unchecked reference leaves the letters and the page empty and the row 0, whatever
    // txtSansho holds.
    if (refersToSheet()) {
        // An empty reference would give boxes without a column; it is refused like any other.
        const std::optional<tabletool::CellReference> reference = tabletool::parseReference(txtSansho->text());
        if (!reference) {
            warn(QStringLiteral("参照するセルの名前を正しく入力して下さい。 例 'A1'又は'A1P20'"));
            txtSansho->setFocus();
            return;
        }
        alpha = reference->alpha;
        sourceRow = reference->row;
        pitch = reference->pitch;
    }
    float height = 0, width = 0;
    if (setsSizes()) {
        height = float(numberOf(txtRow));
        width = float(numberOf(txtCol));
        // leaveBox has already rounded the height, so a typed 0.004 has become 0.00 and counts as
        // missing. The case of both sizes missing is tested first, or the two single checks below
        // would hide its message.
        if (height == 0 && width == 0) {
            warn(QStringLiteral("行の高さと列幅を入力してください!!"));
            return;
        }
        if (height == 0) {
            warn(QStringLiteral("行の高さを入力してください!!"));
            return;
        }
        if (width == 0) {
            warn(QStringLiteral("列幅を入力してください!!"));
            return;
        }
    }
    // Nothing can be refused from here on. The results have to be stored before accept() ends
    // exec(), because the caller reads them right after it.
    plngSprRow = rows;
    plngSprCol = columns;
    psngSprRowH = height;
    psngSprColW = width;
    pstrDtAlpha = alpha;
    plngDtRow = sourceRow;
    pstrDtPitch = pitch;
    pbCancel = false;
    accept();
}

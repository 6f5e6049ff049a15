/*
 * Edits the shared gtAgentInfo through sixteen line edits that are addressed by index everywhere.
 * The constructor builds the boxes, loads the stored data and calls ShowAgentInfo to fill them;
 * only cmdOk_Click writes the texts back and saves. The dialog filters the events of its own boxes
 * to select text on focus, to check digit fields when they are left, and to turn Enter and the up
 * and down arrows into focus moves.
 */
#include "frmDocuMaker.h"

#include "basRegDocuMaker.h"
#include "mdlControlform.h"

#include <applicationstate.h>
#include <conversion.h>
#include <entrylimit.h>
#include <fieldhelpers.h>

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

struct FieldSpec
{
    int maxLength;
    bool digits;
};

// The position in this table is the field index, shared with fieldOf and with the captions and
// rows laid out in the constructor. Reordering one of them means reordering all. The digits flag
// is set for 0, 1 and 7 to 12, the postal code, phone and fax parts.
constexpr FieldSpec kFields[frmDocuMaker::kFieldCount] = {
    {3, true},   {4, true},   {36, false}, {36, false}, {14, false}, {14, false}, {36, false}, {6, true},
    {6, true},   {6, true},   {6, true},   {6, true},   {6, true},   {36, false}, {36, false}, {36, false},
};

// Returns a pointer into the given agent, so the same mapping serves reading and writing. Screen
// order differs from storage order: fields 14, 15 and 6 are ExtraLines 0, 1 and 2. The default
// branch takes 15 and also any index out of range, so callers must stay within 0 to 15.
QString *fieldOf(AgentInfo &agent, int index)
{
    switch (index) {
    case 0: return &agent.PostalCode.Upper;
    case 1: return &agent.PostalCode.Lower;
    case 2: return &agent.Address;
    case 3: return &agent.OfficeName;
    case 4: return &agent.Affiliation;
    case 5: return &agent.AgentName;
    case 6: return &agent.ExtraLines[2];
    case 7: return &agent.Phone.Area;
    case 8: return &agent.Phone.Exchange;
    case 9: return &agent.Phone.Number;
    case 10: return &agent.Fax.Area;
    case 11: return &agent.Fax.Exchange;
    case 12: return &agent.Fax.Number;
    case 13: return &agent.Mail;
    case 14: return &agent.ExtraLines[0];
    default: return &agent.ExtraLines[1];
    }
}

} // namespace

QString CheckedDigitsText(const QString &text)
{
    // The text itself is returned, not a converted number, so "03" keeps its leading zero. "12a"
    // is no number and becomes empty.
    return text.isEmpty() || vb::IsNumeric(text) ? text : QString();
}

frmDocuMaker::frmDocuMaker(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("代理・代行申請者情報"));
    for (int i = 0; i < kFieldCount; ++i) {
        m_fields[i] = new QLineEdit(this);
        m_fields[i]->setObjectName(QStringLiteral("txtDocu%1").arg(i));
        widgets::limitEntryCharacters(m_fields[i], kFields[i].maxLength);
        m_fields[i]->installEventFilter(this);
    }
    auto *grid = new QGridLayout;
    int row = 0;
    auto label = [this](const char *text, QLineEdit *buddy) {
        auto *l = new QLabel(QString::fromUtf8(text), this);
        l->setBuddy(buddy);
        return l;
    };
    // Puts the parts in one row with the separator before each part but the first, so three phone
    // boxes get two dashes. The closing stretch keeps the row to the left.
    auto joined = [this](std::initializer_list<QWidget *> parts, const char *between, const char *before = nullptr,
                         const char *after = nullptr) {
        auto *box = new QHBoxLayout;
        if (before)
            box->addWidget(new QLabel(QString::fromUtf8(before), this));
        bool first = true;
        for (QWidget *part : parts) {
            if (!first)
                box->addWidget(new QLabel(QString::fromUtf8(between), this));
            box->addWidget(part);
            first = false;
        }
        if (after)
            box->addWidget(new QLabel(QString::fromUtf8(after), this));
        box->addStretch();
        return box;
    };
    m_fields[0]->setFixedWidth(50);
    m_fields[1]->setFixedWidth(60);
    grid->addWidget(label("郵便番号(&P)", m_fields[0]), row, 0);
    grid->addLayout(joined({m_fields[0], m_fields[1]}, "－"), row++, 1);
    const struct { const char *caption; int field; } plain[] = {
        {"住　　　所(&A)", 2}, {"事務所名(&O)", 3}, {"所　　　属(&B)", 4}, {"氏　　　名(&N)", 5}};
    for (const auto &p : plain) {
        grid->addWidget(label(p.caption, m_fields[p.field]), row, 0);
        grid->addWidget(m_fields[p.field], row++, 1);
    }
    grid->addWidget(label("行政書士登録番号(&G)", m_fields[6]), row, 0);
    grid->addLayout(joined({m_fields[6]}, "", "第", "号"), row++, 1);
    for (int i = 7; i <= 12; ++i)
        m_fields[i]->setFixedWidth(60);
    grid->addWidget(label("電話番号(&T)", m_fields[7]), row, 0);
    grid->addLayout(joined({m_fields[7], m_fields[8], m_fields[9]}, "－"), row++, 1);
    grid->addWidget(label("FAX番号(&F)", m_fields[10]), row, 0);
    grid->addLayout(joined({m_fields[10], m_fields[11], m_fields[12]}, "－"), row++, 1);
    const struct { const char *caption; int field; } tail[] = {{"E - &Mail", 13}, {"&URL", 14}, {"その他(&X)", 15}};
    for (const auto &p : tail) {
        grid->addWidget(label(p.caption, m_fields[p.field]), row, 0);
        grid->addWidget(m_fields[p.field], row++, 1);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *cmdOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    // Kept so that FocusNextField has somewhere to go after the last box.
    m_ok = cmdOk;
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &frmDocuMaker::cmdOk_Click);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    for (int i = 0; i + 1 < kFieldCount; ++i)
        setTabOrder(m_fields[i], m_fields[i + 1]);

    // Loading must come first, because ShowAgentInfo reads nothing but gtAgentInfo.
    basRegDocuMaker::LoadAgentInfo();
    ShowAgentInfo();
    resize(520, sizeHint().height());
    CenterForm(this);
}

void frmDocuMaker::ShowAgentInfo()
{
    for (int i = 0; i < kFieldCount; ++i) {
        // A longer stored value is shown whole; the limit holds for typing only.
        const QString text = *fieldOf(gtAgentInfo, i);
        // The limit is set before the text so that the text is not held to the old one. In field
        // 4, a stored value of 20 characters gives a limit of 20, and one of 5 characters gives
        // 14.
        widgets::limitEntryCharacters(m_fields[i], std::max<int>(kFields[i].maxLength, int(text.size())));
        m_fields[i]->setText(text);
    }
}

void frmDocuMaker::cmdOk_Click()
{
    // Until this loop runs the edits live only in the boxes, so cancelling leaves gtAgentInfo as
    // it was loaded.
    for (int i = 0; i < kFieldCount; ++i)
        *fieldOf(gtAgentInfo, i) = m_fields[i]->text();
    basRegDocuMaker::SaveAgentInfo();
    accept();
}

void frmDocuMaker::FocusPreviousField(int index)
{
    // Nothing happens at field 0; the focus does not wrap round to the end.
    if (index > 0 && index < kFieldCount)
        m_fields[index - 1]->setFocus();
}

void frmDocuMaker::FocusNextField(int index)
{
    if (index < 0 || index >= kFieldCount)
        return;
    if (index == kFieldCount - 1)
        m_ok->setFocus();
    else
        m_fields[index + 1]->setFocus();
}

bool frmDocuMaker::eventFilter(QObject *watched, QEvent *event)
{
    const auto it = std::find(m_fields.begin(), m_fields.end(), watched);
    if (it == m_fields.end())
        return QDialog::eventFilter(watched, event);
    QLineEdit *field = *it;
    const int index = int(it - m_fields.begin());
    switch (event->type()) {
    case QEvent::FocusIn:
        // Selecting is put off until the event loop runs again, since a mouse click that gives the
        // focus places the cursor afterwards and would drop the selection. With the field as
        // context, the call lapses if the field is deleted first.
        QTimer::singleShot(0, field, &QLineEdit::selectAll);
        break;
    case QEvent::FocusOut:
        if (kFields[index].digits)
            field->setText(CheckedDigitsText(field->text()));
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        int code = 0;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            code = 13;
        else if (key->key() == Qt::Key_Down)
            code = 40;
        else if (key->key() == Qt::Key_Up)
            code = 38;
        // The keypad modifier is left out of the mask, so Enter on the number pad still counts as
        // a plain key. Enter or an arrow with Shift, Ctrl or Alt goes on to the normal handling.
        const int shift = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier) ? 1 : 0;
        if (code != 0 && shift == 0) {
            widgets::MoveFocusByKey(code, shift, field);
            // Consuming the key keeps Enter from reaching QDialog, which would press the default
            // button and close the form in the middle of the entry.
            return true;
        }
        break;
    }
    case QEvent::KeyRelease: {
        // Enter that only confirmed the input method's conversion is not the end of the entry;
        // the conversion has been committed before the release arrives, so only other keys count.
        auto *key = static_cast<QKeyEvent *>(event);
        if (appState().gbFieldEntered && key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            appState().gbFieldEntered = false;
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

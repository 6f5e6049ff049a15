/*
 * Builds a dialog that edits one member's trade grounds and class codes in its own widgets and
 * copies them into the member's record on OK. loadMember fills the widgets under m_loading, so
 * that the change handlers, which are connected before it runs, set m_edit for later changes and
 * not for the filling. cmdOK_Click reads the widgets back if m_edit is set; the other ways out
 * leave the record alone. Keys in the trade grid arrive by two roads, the delegate while a cell is
 * being typed into and the dialog's event filter otherwise, and both ask tradeKeyAction. The hint
 * follows the focus through an application-wide connection and can also be switched by its two
 * buttons.
 */
#include "frmMeiboSennin.h"

#include "qualificationtable.h"
#include "senninlogic.h"

#include <typedentry.h>
#include <fieldhelpers.h>
#include <applicationstate.h>
#include <enterkey.h>
#include <resstrings.h>
#include <usualcontent.h>

#include <fieldhelpers.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

// Ground numbers are one digit 1-9; nothing else can be typed. The moving keys of the grid
// end the entry first and then move.
class GroundDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The pattern also lets an empty entry through, so a ground once given can be taken out again.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *editor = new QLineEdit(parent);
        widgets::allowOnly(editor, QStringLiteral("[1-9]?"), QStringLiteral("1から9までの数字1文字"));
        editor->setAlignment(Qt::AlignCenter);
        return editor;
    }
    // The view installs its delegate as event filter on the cell editor, so keys typed into an
    // open entry come here before the editor sees them.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *editor = qobject_cast<QWidget *>(object);
        if (!editor || event->type() != QEvent::KeyPress || !keyAction)
            return QStyledItemDelegate::eventFilter(object, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        // The move is worked out before the entry is closed, because tradeKeyAction goes by the
        // current column.
        if (const std::function<void()> action = keyAction(key->key(), key->modifiers())) {
            // Commit, close, move, in this order: the digit has to be in the model before the
            // editor goes, and NoHint keeps the view from making a move of its own on top of
            // action().
            Q_EMIT commitData(editor);
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
            action();
            return true;
        }
        // Keys without a move of ours, such as Esc, Tab between trades or Enter before the last
        // trade, get the base class's usual ending of the entry.
        const bool handled = QStyledItemDelegate::eventFilter(object, event);
        // Enter ends the entry in the cell and goes no further (not to the dialog's buttons).
        return handled || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    }
    // Asked at each key press in an open entry. It returns the move to make, or an empty function
    // to leave the key to the base class; left unset, it leaves every key there.
    std::function<std::function<void()>(int key, Qt::KeyboardModifiers modifiers)> keyAction;
};

// The ground numbers of the hint, as two columns: 一般 and 特定.
const char *const kGeneralGrounds[] = {"1 ：所定学科卒業と実務経験", "4 ：実務経験10年以上",
                                       "7 ：国家資格者および大臣特認"};
// Shown from top to bottom in this order. The line with ※ has no number of its own and belongs to
// ground 6 above it, so the two must stay together.
const char *const kSpecificGrounds[] = {"2 ：所定学科卒業と実務経験・指導監督的実務経験",
                                        "3 ：大臣特認・法第15条第2号イと同等以上",
                                        "5 ：実務経験10年以上・指導監督的実務経験",
                                        "8 ：国家資格者および大臣特認・指導監督的実務経験",
                                        "6 ：大臣特認・法第15条第2号ロと同等以上",
                                        "　　※上記の 2、5、8 と同等以上と認められた場合",
                                        "9 ：国家資格者"};

// Read-only and not disabled, so that the text can still be selected and copied.
QLineEdit *readOnlyField(QWidget *parent, const QString &text)
{
    auto *field = new QLineEdit(text, parent);
    field->setReadOnly(true);
    return field;
}

} // namespace

// The order matters: buildHint connects rbnHint, so the button must exist by then, and loadMember
// comes last because it writes into the grid, the eight boxes and the list. An index outside
// gtStaff is allowed and shows a default-constructed member.
frmMeiboSennin::frmMeiboSennin(int selectSyoku, const QString &syokuNo, const QString &syokuName,
                               const QString &syokuAdd, const std::array<qint32, 10> &sikakuCode, QWidget *parent)
    : QDialog(parent), m_index(selectSyoku), m_codes(sikakuCode)
{
    setWindowTitle(QStringLiteral("専任技術者情報の登録"));
    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("職員No.:"), this), 0, 0);
    txtMeiboNo = readOnlyField(this, syokuNo);
    layout->addWidget(txtMeiboNo, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("氏名:"), this), 0, 2);
    txtMeiboName = readOnlyField(this, syokuName);
    layout->addWidget(txtMeiboName, 0, 3);
    layout->addWidget(new QLabel(QStringLiteral("住所:"), this), 1, 0);
    txtAddress = readOnlyField(this, syokuAdd);
    layout->addWidget(txtAddress, 1, 1, 1, 3);

    auto *tradeCaption = new QLabel(QStringLiteral("担当する建設工事の種類(&T)"), this);
    layout->addWidget(tradeCaption, 2, 0, 1, 3);
    // The hint button leaves the focus where it is, so that it opens and closes the hint of
    // the grid being typed into.
    rbnHint = new QPushButton(QStringLiteral("ヒントの表示..."), this);
    rbnHint->setObjectName(QStringLiteral("rbnHint"));
    rbnHint->setCheckable(true);
    rbnHint->setFocusPolicy(Qt::NoFocus);
    // A push button in a dialog is auto-default unless told otherwise, and Enter could then press
    // it.
    rbnHint->setAutoDefault(false);
    layout->addWidget(rbnHint, 2, 3, Qt::AlignRight);
    // Column 0 is a locked filler, so trade n stands in column n, while the record's arrays count
    // from 0: SenninTrades[i] belongs to column i + 1.
    sprSin = new QTableWidget(2, qualifications::kTradeCount + 1, this);
    tradeCaption->setBuddy(sprSin);
    sprSin->horizontalHeader()->hide();
    sprSin->verticalHeader()->hide();
    auto *ground = new GroundDelegate(sprSin);
    // The delegate holds no rules of its own; sharing tradeKeyAction with the event filter keeps
    // the keys alike whether or not a cell is open.
    ground->keyAction = [this](int key, Qt::KeyboardModifiers modifiers) { return tradeKeyAction(key, modifiers); };
    sprSin->setItemDelegate(ground);
    sprSin->installEventFilter(this);
    sprSin->setColumnWidth(0, 8);
    // One character for each trade, in trade order: trade 1 takes character 0, trade 5 character
    // 4. Trade 14 uses up its place too, though its head is written out below.
    const QString heads = LoadResString(290);
    // しゅんせつ shares its first character with nothing else but needs two to be read: they
    // stand in a smaller font. Every column is as wide as its head needs, so that no head is cut
    // to 「…」; the trade's whole name is the head's tip.
    QFont smaller = sprSin->font();
    smaller.setPointSizeF(8.5);
    // The item delegate leaves the style's focus margin plus one pixel on either side of the text;
    // two more are spare. A margin of 2 gives 2 * 3 + 2 = 8.
    const int cellMargins = 2 * (sprSin->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, sprSin) + 1) + 2;
    for (int trade = 1; trade <= qualifications::kTradeCount; ++trade) {
        const bool twoCharacters = trade == 14;
        auto *head = new QTableWidgetItem(twoCharacters ? QStringLiteral("しゅ") : heads.mid(trade - 1, 1));
        // Enabled keeps the head from being greyed; without the editable flag nothing can be typed
        // over it.
        head->setFlags(Qt::ItemIsEnabled);
        head->setTextAlignment(Qt::AlignCenter);
        head->setToolTip(qualifications::tradeName(trade));
        if (twoCharacters)
            head->setFont(smaller);
        sprSin->setItem(0, trade, head);
        const QFontMetrics metrics(twoCharacters ? smaller : sprSin->font());
        // With margins of 8, a head 13 pixels wide needs 21 and gets the least width of 24, while
        // one of 20 gets 28.
        sprSin->setColumnWidth(trade, std::max(24, metrics.horizontalAdvance(head->text()) + cellMargins));
        // Under each head one digit, the ground of the engineer's qualification for the trade.
        widgets::setUsualColumnContent(sprSin, trade, QStringLiteral("9"));
    }
    widgets::setUsualColumnContent(sprSin, 0, QStringLiteral(""));
    // A cell without an item counts as editable in a QTableWidget, so the filler column needs real
    // items with the flag left off.
    for (int row = 0; row < 2; ++row) {
        auto *locked = new QTableWidgetItem;
        locked->setFlags(Qt::ItemIsEnabled);
        sprSin->setItem(row, 0, locked);
    }
    // Every trade column in sight: the window is as wide as the grid.
    int tradesWidth = 2 * sprSin->frameWidth();
    // Runs after the widths are set above; earlier it would add up the default widths.
    for (int column = 0; column < sprSin->columnCount(); ++column)
        tradesWidth += sprSin->columnWidth(column);
    sprSin->setMinimumWidth(tradesWidth);
    layout->addWidget(sprSin, 3, 0, 1, 4);

    auto *codeCaption = new QLabel(QStringLiteral("有資格区分コード(&C)"), this);
    layout->addWidget(codeCaption, 4, 0, 1, 4);
    const QStringList items = sennin::codeListItems(m_codes);
    auto *codes = new QGridLayout;
    for (int j = 0; j < 8; ++j) {
        QComboBox *combo = new QComboBox(this);
        cboShikaku[j] = combo;
        combo->setEditable(true);
        // Filling an empty editable box also puts the first item into its edit line. This happens
        // before editTextChanged is connected, and loadMember overwrites the text.
        combo->addItems(items);
        // The box holds a two-digit code; the long item texts show in the list only, so that
        // four boxes in a row still fit a 1024-pixel screen.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(8);
        // The list has to be widened by hand, since the box itself is sized for eight characters
        // and not for its items.
        combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0) + 24);
        widgets::allowOnly(combo->lineEdit(), QStringLiteral("[0-9]{0,2}"), QStringLiteral("2桁までの数字"));
        widgets::setUsualContent(combo, QStringLiteral("00"));
        // A picked item leaves only its two-digit code.
        connect(combo, &QComboBox::activated, this, [combo](int index) {
            // Takes the characters at positions 1 and 2, so an item must have exactly one
            // character before its code: of a text beginning "[12]" the 12 would stay.
            combo->setEditText(combo->itemText(index).mid(1, 2));
        });
        widgets::takeTypedEntry(combo->lineEdit(), this, [combo] {
            combo->setEditText(sennin::normalisedClassCode(combo->currentText()));
        });
        // editTextChanged also fires for setEditText, so a picked item or a code added by
        // double-click counts as a change like typing does.
        connect(combo, &QComboBox::editTextChanged, this, [this] {
            if (!m_loading)
                m_edit = true;
        });
        // Both are watched, as the edit line inside the box is a widget of its own and may be the
        // one that receives the key.
        combo->installEventFilter(this);
        combo->lineEdit()->installEventFilter(this);
        codes->addWidget(combo, j / 4, j % 4);
    }
    codeCaption->setBuddy(cboShikaku[0]);
    layout->addLayout(codes, 5, 0, 1, 4);

    layout->addWidget(new QLabel(QStringLiteral("（職員の保有している資格）"), this), 6, 0, 1, 4);
    vfaShikakuCode = new QTableWidget(10, 3, this);
    vfaShikakuCode->horizontalHeader()->hide();
    vfaShikakuCode->verticalHeader()->hide();
    // The row number and the code as narrow as they are (400 and 720 twips); the names take the rest.
    vfaShikakuCode->setColumnWidth(0, 400 / 15);
    // Integer division at 15 twips to the pixel: 26 pixels for the row number, 48 for the code.
    vfaShikakuCode->setColumnWidth(1, 720 / 15);
    vfaShikakuCode->horizontalHeader()->setStretchLastSection(true);
    // Keeps the list read-only and leaves the double-click free for adding a code.
    vfaShikakuCode->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The hint stands beside the list, never over a field: the list gives it room while it is
    // open and takes the whole width again when it closes; the dialog keeps its size.
    buildHint();
    auto *lower = new QHBoxLayout;
    lower->addWidget(vfaShikakuCode, 1);
    lower->addWidget(picSetumei);
    // The list is as tall as the hint even while the hint is hidden, so opening it does not push
    // the dialog's height.
    vfaShikakuCode->setMinimumHeight(picSetumei->sizeHint().height());
    layout->addLayout(lower, 7, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("※保有している資格をダブルクリックするとコードを追加できます"), this), 8, 0, 1, 4);
    connect(vfaShikakuCode, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { vfaShikakuCode_DblClick(row); });

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &frmMeiboSennin::cmdOK_Click);
    connect(buttons, &QDialogButtonBox::rejected, this, &frmMeiboSennin::cmdCancel_Click);
    layout->addWidget(buttons, 9, 0, 1, 4);

    // The heads and locked cells were set before this connection; the entries set by loadMember
    // come after it and are kept out by m_loading.
    connect(sprSin, &QTableWidget::itemChanged, this, [this] {
        if (!m_loading)
            m_edit = true;
    });
    // The hint is open while the focus is in the trade grid, its cell editors included.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        // A cell editor is a descendant of the grid. A null widget, as when the application loses
        // the focus, counts as outside, so the hint closes then and opens again on return.
        const auto inGrid = [this](QWidget *widget) {
            return widget && (widget == sprSin || sprSin->isAncestorOf(widget));
        };
        // Only crossing the grid's border acts. Moves between the grid and its cell editors leave
        // the hint as the clerk last set it.
        if (inGrid(now) && !inGrid(old)) {
            widgets::SetImeMode(sprSin, 2);
            showHint(true);
        } else if (inGrid(old) && !inGrid(now)) {
            showHint(false);
        }
    });
    loadMember();
}

// Qt itself would drop the connection in ~QObject, after ~QWidget has deleted the children, while
// the slot still uses sprSin, rbnHint and picSetumei.
frmMeiboSennin::~frmMeiboSennin()
{
    // Taking the dialog's widgets down moves the focus; the watch must not see that.
    disconnect(m_focusWatch);
}

// Makes the frame hidden and leaves placing it to the constructor, which puts it beside the list
// and reads its size hint.
void frmMeiboSennin::buildHint()
{
    picSetumei = new QFrame(this);
    picSetumei->setObjectName(QStringLiteral("picSetumei"));
    picSetumei->setFrameShape(QFrame::Box);
    picSetumei->setAutoFillBackground(true);
    QPalette colours = picSetumei->palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
    picSetumei->setPalette(colours);
    auto *grid = new QGridLayout(picSetumei);
    // Closely set, as a note beside the list is.
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    auto *general = new QVBoxLayout;
    general->setSpacing(0);
    general->addWidget(new QLabel(QStringLiteral("[ 一般の場合 ]"), picSetumei));
    for (const char *line : kGeneralGrounds)
        general->addWidget(new QLabel(QString::fromUtf8(line), picSetumei));
    general->addSpacing(8);
    general->addWidget(new QLabel(QStringLiteral("該当する番号（1～9）を記入します"), picSetumei));
    // The two columns differ in length; the stretch keeps the shorter one at the top.
    general->addStretch();
    auto *specific = new QVBoxLayout;
    specific->setSpacing(0);
    specific->addWidget(new QLabel(QStringLiteral("[ 特定の場合 ]"), picSetumei));
    for (const char *line : kSpecificGrounds)
        specific->addWidget(new QLabel(QString::fromUtf8(line), picSetumei));
    specific->addStretch();
    grid->addLayout(general, 0, 0);
    grid->addLayout(specific, 0, 1);
    cmdCloseHint = new QPushButton(QStringLiteral("ヒントを閉じる"), picSetumei);
    cmdCloseHint->setObjectName(QStringLiteral("cmdCloseHint"));
    // Taking the focus would pull it out of the grid and end the entry being typed.
    cmdCloseHint->setFocusPolicy(Qt::NoFocus);
    cmdCloseHint->setAutoDefault(false);
    grid->addWidget(cmdCloseHint, 1, 1, Qt::AlignRight);
    picSetumei->hide();
    connect(cmdCloseHint, &QPushButton::clicked, this, [this] { showHint(false); });
    // Connected to clicked and not toggled: showHint sets the checked state itself, and setChecked
    // does not emit clicked, so the call does not come back here.
    connect(rbnHint, &QPushButton::clicked, this, [this](bool checked) { showHint(checked); });
}

// The focus watch and both buttons come through here, so that the button's checked state and the
// frame cannot drift apart.
void frmMeiboSennin::showHint(bool shown)
{
    rbnHint->setChecked(shown);
    picSetumei->setVisible(shown);
}

// Hands the move back instead of making it, so that the delegate can commit the entry first. An
// empty function means that the caller deals with the key.
std::function<void()> frmMeiboSennin::tradeKeyAction(int key, Qt::KeyboardModifiers modifiers)
{
    // With no current cell the column is -1, and the filler is 0; both are treated as trade 1.
    const int column = std::max(1, sprSin->currentColumn());
    const bool last = column >= qualifications::kTradeCount;
    const auto toColumn = [this](int target) -> std::function<void()> {
        // The target is fixed now and the move made later. Row 1 is the entry row, so a move also
        // leads back from a click on a head.
        return [this, target] { sprSin->setCurrentCell(1, target); };
    };
    const auto toCodes = [this]() -> std::function<void()> {
        return [this] { cboShikaku[0]->setFocus(Qt::TabFocusReason); };
    };
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        // Up and Down walk sideways too, there being one row of entries. From column 5 this goes
        // to 4; from column 1 it stays.
        return toColumn(std::max(1, column - 1));
    case Qt::Key_Right:
    case Qt::Key_Down:
        return last ? toCodes() : toColumn(column + 1);
    case Qt::Key_Tab:
        // In the last trade Tab leaves the grid for the first code box; Shift+Tab there goes back
        // by the grid's own handling.
        return last && !(modifiers & Qt::ShiftModifier) ? toCodes() : std::function<void()>();
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Before the last trade the two callers differ: the delegate ends the entry in its cell,
        // the event filter passes the key to moveByEnter.
        return last ? toCodes() : std::function<void()>();
    default:
        return {};
    }
}

// Turns Enter, Down and Up into the key numbers that MoveFocusByKey takes. Up and Down are thereby
// kept from the combo box, which would otherwise change its item. True means the key is used up,
// whether or not the focus moved.
bool frmMeiboSennin::codeBoxKey(QComboBox *box, int key, Qt::KeyboardModifiers modifiers)
{
    int code = 0;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: code = 13; break;
    case Qt::Key_Down: code = 40; break;
    case Qt::Key_Up: code = 38; break;
    default: return false;
    }
    if (modifiers & Qt::ShiftModifier)
        return false;
    widgets::MoveFocusByKey(code, 0, box);
    return true;
}

bool frmMeiboSennin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == sprSin) {
        // indexWidget returns the open editor of the current cell. While there is one the delegate
        // rules, and a key the editor passes up to the grid must not be acted on a second time.
        if (event->type() == QEvent::KeyPress && !sprSin->indexWidget(sprSin->currentIndex())) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (const std::function<void()> action = tradeKeyAction(key->key(), key->modifiers())) {
                action();
                return true;
            }
            // Elsewhere Enter moves on as in any grid; it is no OK of the dialog.
            if (widgets::moveByEnter(sprSin, key))
                return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        for (QComboBox *box : cboShikaku) {
            if (watched == box || watched == box->lineEdit()) {
                const auto *key = static_cast<QKeyEvent *>(event);
                if (codeBoxKey(box, key->key(), key->modifiers()))
                    return true;
                // The box is found but has no use for the key, which goes on to the base class.
                break;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmMeiboSennin::loadMember()
{
    m_loading = true;
    const ApplicationState &state = appState();
    // A copy, and for an index out of range a default-constructed member, so the code below needs
    // no further check.
    const StaffMember member = m_index >= 0 && m_index < state.gtStaff.size() ? state.gtStaff.at(m_index) : StaffMember();
    for (int i = 0; i < qualifications::kTradeCount; ++i) {
        const quint8 ground = member.SenninTrades[i];
        // Ground 0 stands for none and is shown as an empty cell.
        auto *item = new QTableWidgetItem(ground ? QString::number(ground) : QString());
        item->setTextAlignment(Qt::AlignCenter);
        sprSin->setItem(1, i + 1, item);
    }
    for (int j = 0; j < 8; ++j) {
        const qint16 code = member.SenninQuals[j];
        // Code 7 is shown as 07; zero or less leaves the box empty.
        cboShikaku[j]->setEditText(code > 0 ? QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0')) : QString());
    }
    bool any = false;
    for (int j = 0; j < 10; ++j) {
        const qint32 code = m_codes[j];
        vfaShikakuCode->setItem(j, 0, new QTableWidgetItem(QString::number(j + 1)));
        // Three digits here against two in the boxes: code 7 is shown as 007. A code above 999 is
        // shown without a name, as names are looked up for 1 to 999.
        vfaShikakuCode->setItem(j, 1, new QTableWidgetItem(code >= 1 ? QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0')) : QString()));
        vfaShikakuCode->setItem(j, 2, new QTableWidgetItem(code >= 1 && code <= 999 ? qualifications::nameOfCode(code) : QString()));
        any = any || code >= 1;
    }
    if (!any)
        vfaShikakuCode->item(0, 2)->setText(QStringLiteral("（［職員名簿］の｢有資格区分コード｣に登録した資格が表示されます）"));
    // Typing starts at the first trade. m_loading is cleared after this, when all the widgets are
    // filled.
    sprSin->setCurrentCell(1, 1);
    m_loading = false;
}

void frmMeiboSennin::vfaShikakuCode_DblClick(int row)
{
    if (row < 0 || row >= 10)
        return;
    // The class code is the last two digits of the qualification code: 113 gives 13.
    const QString code = vfaShikakuCode->item(row, 1)->text().right(2);
    std::array<QString, 8> fields;
    // The boxes as they stand on screen and not the stored record, so codes entered since the
    // dialog opened are counted. A negative slot adds nothing.
    for (int j = 0; j < 8; ++j)
        fields[j] = cboShikaku[j]->currentText();
    const int slot = sennin::slotForClassCode(fields, code);
    if (slot >= 0)
        cboShikaku[slot]->setEditText(code);  // a change: sets Edit
}

// The record is looked up again by its index and written if something was edited. m_edit stays set
// afterwards, so the opener can still ask Edit(). The dialog closes as accepted in either case.
void frmMeiboSennin::cmdOK_Click()
{
    ApplicationState &state = appState();
    if (m_edit && m_index >= 0 && m_index < state.gtStaff.size()) {
        StaffMember &member = state.gtStaff[m_index];
        for (int i = 0; i < qualifications::kTradeCount; ++i) {
            const QTableWidgetItem *item = sprSin->item(1, i + 1);
            // Bounded before the cast to quint8, which would wrap otherwise: 256 would turn into
            // 0, and is stored as 255.
            member.SenninTrades[i] = quint8(qBound(0, sennin::fieldValue(item ? item->text() : QString()), 255));
        }
        for (int j = 0; j < 8; ++j)
            member.SenninQuals[j] = qint16(sennin::fieldValue(cboShikaku[j]->currentText()));
        // Set together with the write, so an OK without an edit does not mark the data as changed.
        state.gbDataChanged = true;
    }
    accept();
}

void frmMeiboSennin::cmdCancel_Click()
{
    reject();
}

// reject() returns nothing, so whether the dialog really closed is read from its visibility.
void frmMeiboSennin::reject()
{
    QDialog::reject();
    // Still open when the clerk called it off at the question: the changes stay, and Edit.
    if (!isVisible())
        m_edit = false;
}

// QDialog::closeEvent calls the virtual reject(), which clears m_edit once the dialog is hidden.
// The value is therefore kept across the call and put back, so that Edit() still tells of the
// changes.
void frmMeiboSennin::closeEvent(QCloseEvent *event)
{
    const bool edit = m_edit;
    QDialog::closeEvent(event);
    m_edit = edit;
}

#include "frmKihonKyokaInfo.h"

#include "dialogscale.h"
#include "kihonrules.h"
#include "kihonsubdialogs.h"

#include <typedentry.h>
#include <applicationstate.h>
#include <apptitle.h>
#include <dateentry.h>
#include <entryguard.h>
#include <entrylimit.h>
#include <eradate.h>
#include <fieldhelpers.h>
#include <mdlMinister.h>
#include <ministernamesdialog.h>
#include <msgbox.h>
#include <spreadgrid.h>
#include <windowhelpers.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

using widgets::CellKind;
using widgets::CellType;
using widgets::SpreadGrid;

constexpr int kGridRows = 14;
const QString kShortNames = QStringLiteral("土建大左と石屋電管タ鋼筋舗Ｘ板ガ塗防内機絶通園井具水消清");

QString shortName(int trade)
{
    return trade == 13 ? QStringLiteral("しゅ") : kShortNames.mid(trade, 1);
}

} // namespace

frmKihonKyokaInfo::frmKihonKyokaInfo(QWidget *parent)
    : frmKihonKyokaInfo(appState().gtCompanyInfo, appState().gtLicensedTrades, parent)
{
}

frmKihonKyokaInfo::~frmKihonKyokaInfo()
{
    widgets::letGoOfControls(this);
}

frmKihonKyokaInfo::frmKihonKyokaInfo(CompanyInfo &company, LicensedTrades &trades, QWidget *parent)
    : QDialog(parent)
    , m_company(&company)
    , m_trades(&trades)
{
    setObjectName(QStringLiteral("frmKihonKyokaInfo"));
    setWindowTitle(QStringLiteral("申請先・許可業種"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    build();
    EditAccess(false);
    documents::scaleDialog(this, documents::dialogFontFactor());
}

void frmKihonKyokaInfo::build()
{
    auto *layout = new QVBoxLayout(this);
    auto *header = new QLabel(QStringLiteral("申請先・許可業種"), this);
    QFont bold = header->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    header->setFont(bold);
    layout->addWidget(header);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("申請先宛名："), this), 0, 0);
    cboApfPlace = new QComboBox(this);
    cboApfPlace->setEditable(true);
    cboApfPlace->setToolTip(QStringLiteral("申請先宛名：関東地方整備局長、東京都知事など"));
    for (int index = 1; index <= mdlMinister::kMinisterCount; ++index)
        cboApfPlace->addItem(mdlMinister::GetMinisterTitle(index));
    widgets::SetComboDropHeight(cboApfPlace, 20);
    cboApfPlace->setMinimumWidth(220);
    connect(cboApfPlace, &QComboBox::activated, this,
            [this](int index) { cboApfPlace_Click(cboApfPlace->itemText(index)); });
    fields->addWidget(cboApfPlace, 0, 1, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("局長、知事名："), this), 1, 0);
    const auto box = [this](int index, int bytes, Qt::Alignment alignment) {
        auto *line = txtKihon[index] = new QLineEdit(this);
        line->setObjectName(QStringLiteral("txtKihon%1").arg(index));
        line->setAlignment(alignment);
        widgets::limitEntryBytes(line, bytes);
        widgets::takeTypedEntry(line, this, [this, index] { leaveBox(index); });
        line->installEventFilter(this);
        return line;
    };
    fields->addWidget(box(7, 30, Qt::AlignLeft), 1, 1, 1, 2);
    cmdMinisterNames = new QPushButton(QStringLiteral("局長・知事名の一覧(&M)..."), this);
    cmdMinisterNames->setToolTip(QStringLiteral("申請先宛名を選んだときに入る局長、知事名を登録します"));
    connect(cmdMinisterNames, &QPushButton::clicked, this, &frmKihonKyokaInfo::cmdMinisterNames_Click);
    fields->addWidget(cmdMinisterNames, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("許可番号："), this), 2, 0);
    auto *number = new QHBoxLayout;
    number->addWidget(box(22, 2, Qt::AlignCenter));
    txtKihon[22]->setFixedWidth(36);
    widgets::SetImeMode(txtKihon[22], 3);
    // The code is a number: another text typed is refused as the box is left, which keeps the
    // code it held (one an addressee chosen put there too).
    widgets::guardBoxEntry(txtKihon[22], [](const QString &text) {
        const QString code = widgets::narrowAscii(text).trimmed();
        return code.isEmpty() || kihon::isDigits(code) ? QString()
                                                       : widgets::refusedInputMessage(text.trimmed(), QStringLiteral("数字"), false);
    });
    lblKyoka = new QLabel(QStringLiteral("許可"), this);
    lblKyoka->setMinimumWidth(130);
    number->addWidget(lblKyoka);
    number->addWidget(new QLabel(QStringLiteral("("), this));
    auto *kinds = new QVBoxLayout;
    for (int i = 0; i < 2; ++i) {
        chkSin[i] = new QCheckBox(i == 0 ? QStringLiteral("般") : QStringLiteral("特"), this);
        chkSin[i]->installEventFilter(this);
        kinds->addWidget(chkSin[i]);
    }
    number->addLayout(kinds);
    number->addWidget(new QLabel(QStringLiteral("-"), this));
    number->addWidget(box(23, 2, Qt::AlignCenter));
    txtKihon[23]->setFixedWidth(36);
    number->addWidget(new QLabel(QStringLiteral(")　第"), this));
    number->addWidget(box(24, 6, Qt::AlignRight));
    txtKihon[24]->setFixedWidth(80);
    // Pasted text may bring tabs and line ends.
    connect(txtKihon[24], &QLineEdit::textChanged, this, [this](const QString &text) {
        QString clean = text;
        clean.remove(QLatin1Char('\t')).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
        if (clean != text)
            txtKihon[24]->setText(clean);
    });
    number->addWidget(new QLabel(QStringLiteral("号"), this));
    number->addStretch();
    // Typing stays unfiltered (the boxes are put right when left), but digits typed with the
    // input method on count as the digits they are.
    for (const int index : {22, 23, 24})
        widgets::allowOnly(txtKihon[index], QStringLiteral("[\\s\\S]*"));
    fields->addLayout(number, 2, 1, 1, 3);
    txtKihonHokkaido = new QLineEdit(this);
    txtKihonHokkaido->hide();
    layout->addLayout(fields);

    auto *toolbar = new QToolBar(this);
    const auto tool = [this, toolbar](const QString &caption, auto action) {
        connect(toolbar->addAction(caption), &QAction::triggered, this, [this, action] {
            if (SpreadGrid *grid = activeGrid())
                (grid->*action)();
        });
    };
    tool(QStringLiteral("切り取り"), &SpreadGrid::cutBlock);
    tool(QStringLiteral("コピー"), &SpreadGrid::copyBlock);
    tool(QStringLiteral("貼り付け"), &SpreadGrid::pasteBlock);
    layout->addWidget(toolbar);

    auto *grids = new QHBoxLayout;
    grids->addStretch();
    for (int g = 0; g < 2; ++g) {
        auto *grid = ssGyoshu[g] = new SpreadGrid(this);
        grid->setObjectName(QStringLiteral("ssGyoshu%1").arg(g));
        QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
        font.setPointSizeF(grid->font().pointSizeF());
        grid->setFont(font);
        grid->setRowCount(kGridRows);
        grid->setColumnCount(3);
        keepDateCells(grid, {1}, DateForm::EraName);
        grid->setHorizontalHeaderLabels({QStringLiteral("般特"), QStringLiteral("許可を受けた年月日"), QString()});
        QStringList names;
        for (int row = 0; row < kGridRows; ++row)
            names << shortName(g * kGridRows + row);
        grid->setVerticalHeaderLabels(names);
        grid->verticalHeader()->setFixedWidth(40);
        grid->setColumnWidthTwips(0, 1000);
        grid->setColumnWidthTwips(1, 2000);
        grid->setColumnWidthTwips(2, 950);
        for (int row = 0; row < kGridRows; ++row)
            grid->setRowHeightTwips(row, 300);
        CellType kind;
        kind.kind = CellKind::Combo;
        kind.items = {QString(), QStringLiteral("1 一般"), QStringLiteral("2 特定")};
        kind.editableCombo = true;
        // One digit may be typed (0 for none); another key is refused and said, not dropped
        // unseen, and an item of the list goes in whole.
        kind.pattern = QStringLiteral("[0-2]|1 一般|2 特定");
        kind.takes = QStringLiteral("「1」（一般）、「2」（特定）、「0」（なし）のどれか1文字");
        grid->setColumnType(0, kind);
        CellType date;
        date.byteLimit = 40;
        grid->setColumnType(1, date);
        CellType button;
        button.kind = CellKind::Static;
        button.alignment = Qt::AlignCenter;
        grid->setColumnType(2, button);
        for (int row = 0; row < kGridRows; ++row) {
            grid->setText(row, 2, QStringLiteral("日付..."));
            grid->item(row, 2)->setBackground(palette().button());
        }
        int width = grid->verticalHeader()->width() + 4;
        for (int column = 0; column < 3; ++column)
            width += grid->columnWidth(column);
        int height = grid->horizontalHeader()->sizeHint().height() + 4;
        for (int row = 0; row < kGridRows; ++row)
            height += grid->rowHeight(row);
        grid->setFixedSize(width, height);
        grid->installEventFilter(this);
        // The dialog hears of the cell editors as they are made.
        grid->viewport()->installEventFilter(this);
        connect(grid, &SpreadGrid::cellEdited, this, [this, g](int row, int column) { cellChanged(g, row, column); });
        // The 日付... button beside a date opens the date dialog for it, as a double-click on the date does.
        connect(grid, &SpreadGrid::cellClicked, this, [grid](int row, int column) {
            if (column == 2)
                pickDate(grid, row, 1);
        });
        // The Enter that ends an entry goes on as Enter on the cell does (gridKey, then the
        // grid's Enter direction), once the entry was taken.
        grid->setEnterAfterEntry(true);
        grids->addWidget(grid);
    }
    grids->addStretch();
    layout->addLayout(grids);
    layout->addWidget(new QLabel(QStringLiteral("般特は数字入力可能です。「1」・・一般、「2」・・特定、「0」・・なし"), this));
    layout->addWidget(new QLabel(QStringLiteral("キーボードを使ってのコピー(Ctrlキー + Ｃ)、貼り付け(Ctrlキー + Ｖ)が可能です。"), this));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &frmKihonKyokaInfo::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    cboApfPlace->installEventFilter(this);
}

void frmKihonKyokaInfo::EditAccess(bool editable)
{
    m_editAccess = editable;
    if (editable) {
        setWindowTitle(QStringLiteral("申請先・許可業種"));
    } else {
        setWindowTitle(QStringLiteral("申請先・許可業種(編集不可)"));
    }
    for (QLineEdit *line : txtKihon) {
        if (line)
            line->setReadOnly(!editable);
    }
    cboApfPlace->setEnabled(editable);
    for (QCheckBox *check : chkSin)
        check->setEnabled(editable);
    // A cell opens for entry on a key, F2 or a double click, as in the other entry grids; a cell
    // that only became current stays closed, so that cells can be selected, cleared and copied.
    for (SpreadGrid *grid : ssGyoshu)
        grid->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                             | QAbstractItemView::AnyKeyPressed
                                       : QAbstractItemView::NoEditTriggers);
    cmdOK->setEnabled(editable);
}

void frmKihonKyokaInfo::ShowData()
{
    m_filling = true;
    const CompanyInfo &c = *m_company;
    cboApfPlace->setEditText(c.Addressee);
    txtKihon[7]->setText(c.HeadName);
    txtKihon[22]->setText(c.LicenceNo[0]);
    txtKihon[23]->setText(c.LicenceNo[1]);
    chkSin[0]->setChecked(c.LicenceKind[0] == 1);
    chkSin[1]->setChecked(c.LicenceKind[1] == 1);
    txtKihon[24]->setText(c.LicenceNumber);
    txtKihonHokkaido->setText(c.Others[6]);
    lblKyoka->setText(kihon::authorityLabel(c.LicenceNo[0]));
    for (int trade = 0; trade < 28; ++trade) {
        SpreadGrid *grid = ssGyoshu[trade / kGridRows];
        const int row = trade % kGridRows;
        grid->setText(row, 0, kihon::kindCell(m_trades->Kinds[trade]));
        grid->setText(row, 1, ParseDateInput(m_trades->Dates[trade]));
    }
    m_filling = false;
}

void frmKihonKyokaInfo::cboApfPlace_Click(const QString &title)
{
    const int index = mdlMinister::GetMinisterIndex(title);
    const QString name = mdlMinister::GetMinisterName(index);
    const QString code = mdlMinister::GetMinisterCode(index);
    // The code comes from the addressee itself; the name only when the table holds one, so a
    // name the table lacks leaves the name box as it is.
    // Only replacing what a box already holds is asked first.
    if (!code.isEmpty()) {
        const QString heldCode = txtKihon[22]->text(), heldName = txtKihon[7]->text();
        const bool newCode = heldCode != code;
        const bool newName = !name.isEmpty() && heldName != name;
        const bool replaces = (newCode && !heldCode.isEmpty()) || (newName && !heldName.isEmpty());
        if ((newCode || newName)
            && (!replaces
                || msgbox::MsgBox(QStringLiteral("局長、知事名、大臣・知事コードを上書きしてもよろしいですか?"),
                                  msgbox::vbInformation + msgbox::vbOKCancel, gstrTitle, this)
                       == msgbox::vbOK)) {
            if (newName)
                txtKihon[7]->setText(name);
            txtKihon[22]->setText(code);
        }
    }
    // The label names the authority of the code the box holds.
    lblKyoka->setText(kihon::authorityLabel(txtKihon[22]->text()));
}

void frmKihonKyokaInfo::cmdMinisterNames_Click()
{
    MinisterNamesDialog dialog(this);
    if (!dialog.loaded()) {
        msgbox::MsgBox(dialog.errorText(), msgbox::vbExclamation, gstrTitle, this);
        return;
    }
    const int index = mdlMinister::GetMinisterIndex(cboApfPlace->currentText());
    dialog.showKey(index);
    if (dialog.exec() != QDialog::Accepted || !m_editAccess || index == 0)
        return;
    cboApfPlace_Click(cboApfPlace->currentText());
}

void frmKihonKyokaInfo::leaveBox(int index)
{
    QLineEdit *line = txtKihon[index];
    const QString text = line->text();
    switch (index) {
    case 22:
        if (text.isEmpty()) {
            lblKyoka->setText(kihon::authorityLabel(QString()));
        } else if (!kihon::isDigits(widgets::narrowAscii(text).trimmed())) {
            line->clear();
        } else {
            line->setText(kihon::paddedNumber(widgets::narrowAscii(text), 2));
            lblKyoka->setText(kihon::authorityLabel(line->text()));
        }
        break;
    case 23:
        line->setText(kihon::paddedNumber(text, 2));
        break;
    case 24:
        line->setText(kihon::paddedNumber(text, 6));
        break;
    default:
        break;
    }
}

void frmKihonKyokaInfo::cellChanged(int grid, int row, int column)
{
    if (m_filling)
        return;
    SpreadGrid *g = ssGyoshu[grid];
    const QString text = g->text(row, column);
    if (text.isEmpty())
        return;
    if (column == 0) {
        g->setText(row, 0, kihon::kindText(text));
    } else if (column == 1) {
        // A text that is no date is said at once at the cell, which keeps the date it had.
        if (const QString problem = dateEntryMessage(text); !problem.isEmpty()) {
            refuseDateEntry(g, row, 1, problem);
            return;
        }
        forgetRefusedDate(g);
        g->setText(row, 1, ParseDateInput(text));
    }
}

void frmKihonKyokaInfo::cmdOK_Click()
{
    if (!m_editAccess) {
        msgbox::MsgBox(QStringLiteral("保存できませんでした。"), msgbox::vbExclamation, gstrTitle, this);
        return;
    }
    for (SpreadGrid *grid : ssGyoshu) {
        if (grid->isEditing())
            grid->commitEdit();
    }
    // A date refused as the clerk came to OK was said at its cell, which kept its date: the
    // dialog stays, so that it is not taken for stored.
    const bool refused = takeRefusedDateEntry(ssGyoshu[0]);
    if (takeRefusedDateEntry(ssGyoshu[1]) || refused)
        return;
    for (const int index : {22, 23, 24})
        Q_EMIT txtKihon[index]->editingFinished();
    // A licence date that is no date keeps the dialog open: the trades keep the dates they had.
    for (int trade = 0; trade < 28; ++trade) {
        SpreadGrid *grid = ssGyoshu[trade / kGridRows];
        const int row = trade % kGridRows;
        if (const QString problem = dateEntryMessage(grid->text(row, 1)); !problem.isEmpty()) {
            forgetRefusedDate(grid);
            refuseDateCell(grid, row, 1, problem);
            return;
        }
    }
    CompanyInfo c = *m_company;
    c.Addressee = cboApfPlace->currentText();
    c.HeadName = txtKihon[7]->text();
    c.LicenceNo[0] = txtKihon[22]->text();
    c.LicenceNo[1] = txtKihon[23]->text();
    c.LicenceKind[0] = chkSin[0]->isChecked() ? 1 : 0;
    c.LicenceKind[1] = chkSin[1]->isChecked() ? 1 : 0;
    c.LicenceNumber = txtKihon[24]->text();
    c.Others[6] = txtKihonHokkaido->text();
    LicensedTrades t = *m_trades;
    for (int trade = 0; trade < 28; ++trade) {
        SpreadGrid *grid = ssGyoshu[trade / kGridRows];
        const int row = trade % kGridRows;
        t.Kinds[trade] = kihon::kindOf(grid->text(row, 0));
        t.Dates[trade] = ParseDateInput(grid->text(row, 1));
    }
    // Only a real change marks the data changed.
    if (c != *m_company || t != *m_trades) {
        *m_company = c;
        *m_trades = t;
        if (m_company == &appState().gtCompanyInfo)
            appState().gbDataChanged = true;
    }
    m_cancel = false;
    accept();
}

SpreadGrid *frmKihonKyokaInfo::activeGrid() const
{
    QWidget *focus = QApplication::focusWidget();
    for (SpreadGrid *grid : ssGyoshu) {
        if (focus && (focus == grid || grid->isAncestorOf(focus)))
            return grid;
    }
    return nullptr;
}

bool frmKihonKyokaInfo::gridKey(int g, int key, Qt::KeyboardModifiers modifiers)
{
    SpreadGrid *grid = ssGyoshu[g];
    if (grid->isEditing())
        return false;
    const int row = grid->currentRow();
    const int column = grid->currentColumn();
    const bool shift = modifiers & Qt::ShiftModifier;
    if (key == Qt::Key_Delete) {
        if (m_editAccess)
            grid->clearBlock();
        return true;
    }
    const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) && !shift;
    // Enter passes over the 日付... buttons: the last date is the end of the grid for it.
    const bool last = row == kGridRows - 1 && (column == 2 || (enter && column == 1));
    if (last && ((key == Qt::Key_Tab && !shift) || enter || key == Qt::Key_Down)) {
        if (g == 0) {
            ssGyoshu[1]->setFocus();
            ssGyoshu[1]->setCurrentCell(0, 0);
        } else {
            cmdOK->setFocus();
        }
        return true;
    }
    const bool first = row == 0 && column == 0;
    if (first && (key == Qt::Key_Backtab || (key == Qt::Key_Tab && shift) || key == Qt::Key_Up)) {
        if (g == 1) {
            ssGyoshu[0]->setFocus();
            ssGyoshu[0]->setCurrentCell(kGridRows - 1, 2);
        } else {
            txtKihon[24]->setFocus();
        }
        return true;
    }
    return false;
}

void frmKihonKyokaInfo::kindEditorInput(QObject *watched, QEvent *event)
{
    // The editor of a 般特 cell holds one character: the character typed replaces what it shows
    // (「2 特定」 or the item the list completed), and is then checked alone.
    auto *combo = qobject_cast<QComboBox *>(watched);
    if (!combo || !combo->lineEdit() || combo->lineEdit()->text().isEmpty())
        return;
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        if (text.size() != 1 || !text.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return;
    } else if (event->type() == QEvent::InputMethod) {
        const auto *input = static_cast<QInputMethodEvent *>(event);
        if (input->commitString().isEmpty() && input->preeditString().isEmpty())
            return;
    } else {
        return;
    }
    combo->lineEdit()->selectAll();
}

bool frmKihonKyokaInfo::stepField(QWidget *field, bool forward)
{
    // The next (or previous) entry field in the Tab order. Push buttons are passed over: Enter
    // goes on from entry to entry, and a button is reached by Tab or the mouse. So are the parts
    // of the field itself (the line of the addressee box, which hands the focus back to it).
    const auto takes = [this, field](QWidget *w) {
        QWidget *owner = w;
        while (owner->focusProxy())
            owner = owner->focusProxy();
        return w != field && owner != field && !field->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)
               && w->isEnabled() && w->isVisible() && isAncestorOf(w) && !widgets::passedOverByKeys(w);
    };
    QWidget *next = forward ? field->nextInFocusChain() : field->previousInFocusChain();
    while (next && next != field && !takes(next))
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
    if (!next || next == field)
        return false;
    auto *grid = qobject_cast<SpreadGrid *>(next);
    if (grid && grid->currentRow() < 0)
        grid->setCurrentCell(forward ? 0 : kGridRows - 1, forward ? 0 : 1);
    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool frmKihonKyokaInfo::eventFilter(QObject *watched, QEvent *event)
{
    for (SpreadGrid *grid : ssGyoshu) {
        if (!grid)
            continue;  // still being built
        if (watched == grid->viewport()) {
            if (event->type() == QEvent::ChildAdded) {
                // A cell editor is made (not yet of its own class): the dialog follows the keys
                // typed into a 般特 editor.
                static_cast<QChildEvent *>(event)->child()->installEventFilter(this);
            }
            return QDialog::eventFilter(watched, event);
        }
        if (watched->parent() == grid->viewport()) {
            kindEditorInput(watched, event);
            return false;
        }
    }
    for (int g = 0; g < 2; ++g) {
        if (watched == ssGyoshu[g]) {
            if (event->type() == QEvent::KeyPress) {
                auto *key = static_cast<QKeyEvent *>(event);
                if (gridKey(g, key->key(), key->modifiers()))
                    return true;
            }
            return QDialog::eventFilter(watched, event);
        }
    }
    if (event->type() == QEvent::FocusIn && qobject_cast<QCheckBox *>(watched))
        widgets::SetImeMode(static_cast<QWidget *>(watched), 3);
    widgets::NotePreedit(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool next = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Down;
        if (!(key->modifiers() & Qt::ShiftModifier) && (next || key->key() == Qt::Key_Up)) {
            // An Enter that confirms the input method's conversion is the input method's.
            if (next && key->key() != Qt::Key_Down && widgets::IsComposing(watched))
                return true;
            if (stepField(static_cast<QWidget *>(watched), next))
                return true;
        }
    }
    if (kihon::moveFocusByKey(this, watched, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

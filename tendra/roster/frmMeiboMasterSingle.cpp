#include "frmMeiboMasterSingle.h"

#include "frmMeiboSennin.h"
#include "frmMeibomaster.h"
#include "frmSelCode.h"
#include "frmSikakuSel.h"
#include "frmYakushoku.h"
#include "mdlMaster.h"
#include "qualificationtable.h"
#include "staffroster.h"

#include <typedentry.h>
#include <applicationstate.h>
#include <dateentry.h>
#include <discardguard.h>
#include <enterkey.h>
#include <entryguard.h>
#include <entrylimit.h>
#include <fieldhelpers.h>
#include <gridfocus.h>
#include <usualcontent.h>
#include <msgbox.h>
#include <sjis.h>
#include <staffconversion.h>
#include <tablepaste.h>
#include <windowhelpers.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>
#include <array>

namespace {

const QString kNoQualification = QStringLiteral("(資格名が表示されます)");
const QString kNoTrade = QStringLiteral("(業種名が表示されます)");

struct FieldSpec
{
    int index;
    const char *label;
    int byteLimit;  // 0 = none
};

// The text boxes of the form: index, label and the Shift-JIS byte limit of what is typed.
const FieldSpec kFields[] = {
    {0, "職員No ：", 8},       {3, "（フリガナ）：", 12}, {4, "", 12},           {5, "住所：", 0},
    {6, "生年月日：", 12},     {7, "出身学校名：", 50},   {8, "専攻学部学科：", 15}, {9, "採用年月日：", 12},
    {29, "退職年月日：", 12},  {10, "職種：", 16},        {11, "所属営業所：", 32},  {16, "経歴：", 32},
    {18, "備考：", 0},         {17, "資格者証交付番号：", 20}, {12, "", 2}, {13, "", 2}, {14, "", 2}, {15, "", 2},
};

QTableWidget *makeGrid(int rows, QWidget *parent)
{
    auto *grid = new QTableWidget(rows, 3, parent);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setColumnWidth(0, 26);
    grid->horizontalHeader()->setStretchLastSection(true);
    // Tall enough for every row, so the grid itself never scrolls inside the scrolling form.
    grid->setFixedHeight(rows * grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth());
    widgets::pasteIntoCellsOnCtrlV(grid);
    widgets::clearCellsOnDelete(grid);
    widgets::copyCellsOnCtrlC(grid);
    return grid;
}

// The whole form when the screen allows, never more than the smallest screen the program
// supports (1024 x 768 with room for the title bar) or the screen it is on.
void fitToScreen(QDialog *dialog, QWidget *form)
{
    QSize limit(1024, 768 - 40);
    if (const QScreen *screen = dialog->screen())
        limit = limit.boundedTo(screen->availableGeometry().size() - QSize(0, 40));
    const QSize wanted = dialog->sizeHint().expandedTo(form->sizeHint() + QSize(40, 80));
    dialog->resize(wanted.boundedTo(limit));
}

QString padded(qint32 code, int digits)
{
    return code > 0 ? QStringLiteral("%1").arg(code, digits, 10, QLatin1Char('0')) : QString();
}

QString gridText(QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

// The codes of a code grid as the record keeps them: in the order of the rows, the rows left
// empty between them dropped, so that no code comes after a gap.
template<std::size_t N>
std::array<qint32, N> storedCodes(QTableWidget *grid)
{
    std::array<qint32, N> codes{};
    std::size_t next = 0;
    for (int row = 0; row < grid->rowCount() && next < N; ++row) {
        const int code = gridText(grid, row, 1).toInt();
        if (code > 0)
            codes[next++] = code;
    }
    return codes;
}

// The text the window last wrote into a cell (not one the clerk typed since): what a refused
// entry gives back.
constexpr int kWrittenRole = Qt::UserRole + 1;

// What a cell of the grids is: one the clerk types into, a heading (the row numbers, the licence
// grid's column titles), or what a code names. Headings and names are shown only: the active
// cell never stands on them, and the moving keys and Enter pass over them.
enum class Cell { Entry, Heading, Named };

void setGridText(QTableWidget *grid, int row, int column, const QString &text, Cell kind = Cell::Entry)
{
    QTableWidgetItem *item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
        if (kind != Cell::Entry) {
            item->setFlags(Qt::NoItemFlags);
            const QPalette &palette = grid->palette();
            const bool heading = kind == Cell::Heading;
            item->setForeground(heading ? palette.buttonText() : palette.toolTipText());
            item->setBackground(heading ? palette.button() : palette.toolTipBase());
            if (column == 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    item->setText(text);
    item->setData(kWrittenRole, text);
}

const QString kCodeTakes = QStringLiteral("数字");

// A code cell's editor takes digits (full-width ones as half-width), as many as a code has; a
// longer code the record held stays whole but cannot grow. What it refuses it says.
class CodeDelegate final : public QStyledItemDelegate
{
public:
    CodeDelegate(int digits, QObject *parent) : QStyledItemDelegate(parent), m_digits(digits) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            widgets::allowOnly(line, QStringLiteral("[0-9]*"), kCodeTakes);
        return editor;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            widgets::limitEntryCharacters(line, std::max(m_digits, int(index.data(Qt::EditRole).toString().size())));
        QStyledItemDelegate::setEditorData(editor, index);
    }

private:
    int m_digits;
};

} // namespace

frmMeiboMasterSingle::frmMeiboMasterSingle(frmMeibomaster *ownerForm, int maxSyokus, int selectSyoku, QWidget *parent)
    : QDialog(parent ? parent : ownerForm), m_owner(ownerForm), m_max(maxSyokus), m_position(selectSyoku)
{
    setWindowTitle(QStringLiteral("職員名簿(単票入力)"));
    const ApplicationState &state = appState();
    // Two columns in a scrolling area above a fixed button band: the form fits a 1024 x 768
    // screen, and OK, キャンセル and the navigation buttons are always in sight.
    auto *form = new QWidget;
    auto *columns = new QHBoxLayout(form);
    auto *layout = new QGridLayout;
    auto *right = new QGridLayout;
    layout->setVerticalSpacing(3);
    right->setVerticalSpacing(3);
    columns->addLayout(layout, 1);
    columns->addLayout(right, 1);
    int row = 0;
    txtName[0] = new QLineEdit(this);
    txtName[1] = new QLineEdit(this);
    // A family or given name of up to four kanji (比治山, 勅使河原) shows whole.
    for (QLineEdit *name : txtName)
        widgets::setUsualContent(name, widgets::fullWidthCharacters(4));
    layout->addWidget(new QLabel(QStringLiteral("氏名："), this), row, 0);
    auto *names = new QHBoxLayout;
    names->addWidget(new QLabel(QStringLiteral("( 姓 )"), this));
    names->addWidget(txtName[0]);
    names->addWidget(new QLabel(QStringLiteral("( 名 )"), this));
    names->addWidget(txtName[1]);
    layout->addLayout(names, row++, 1, 1, 3);
    QHBoxLayout *readings = nullptr;
    for (const FieldSpec &fieldSpec : kFields) {
        auto *field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("txtMeibo%1").arg(fieldSpec.index));
        txtMeibo[fieldSpec.index] = field;
        if (fieldSpec.index >= 12 && fieldSpec.index <= 15) {
            field->hide();  // practical-experience years: kept, not shown
            field->setValidator(nullptr);
            continue;
        }
        // The two readings share their row half and half, as wide as the names they read: a
        // reading of six full-width characters shows whole on the smallest screen.
        if (fieldSpec.index == 4) {
            readings->addWidget(field, 1);
            continue;
        }
        layout->addWidget(new QLabel(QString::fromUtf8(fieldSpec.label), this), row, 0);
        if (fieldSpec.index == 3) {
            readings = new QHBoxLayout;
            readings->addWidget(field, 1);
            layout->addLayout(readings, row++, 1, 1, 3);
            continue;
        }
        layout->addWidget(field, row++, 1, 1, 3);
        if (fieldSpec.index == 6 || fieldSpec.index == 9 || fieldSpec.index == 29)
            field->setAlignment(Qt::AlignCenter);
    }
    for (int i = 19; i <= 28; ++i) {
        txtMeibo[i] = new QLineEdit(this);
        const QString caption = (i == 28 ? state.gstrRosterOtherNames[9] : state.gstrRosterOtherNames[i - 19]);
        layout->addWidget(new QLabel(caption + QStringLiteral("："), this), row, 0);
        layout->addWidget(txtMeibo[i], row++, 1, 1, 3);
    }
    auto *sex = new QGroupBox(QStringLiteral("性別"), this);
    auto *sexLayout = new QHBoxLayout(sex);
    optSex[0] = new QRadioButton(QStringLiteral("男"), sex);
    optSex[1] = new QRadioButton(QStringLiteral("女"), sex);
    sexLayout->addWidget(optSex[0]);
    sexLayout->addWidget(optSex[1]);
    row = 0;
    right->addWidget(sex, row, 0, 1, 2);
    auto *jokin = new QGroupBox(this);
    auto *jokinLayout = new QHBoxLayout(jokin);
    optJokin[0] = new QRadioButton(QStringLiteral("常勤"), jokin);
    optJokin[1] = new QRadioButton(QStringLiteral("非常勤"), jokin);
    jokinLayout->addWidget(optJokin[0]);
    jokinLayout->addWidget(optJokin[1]);
    right->addWidget(jokin, row++, 2, 1, 2);
    chkResign = new QCheckBox(QStringLiteral("退職"), this);
    right->addWidget(chkResign, row, 0);
    right->addWidget(new QLabel(QStringLiteral("役職："), this), row, 1);
    cboInp = new QComboBox(this);
    cboInp->setEditable(true);
    // A position title as the list holds them (代表取締役社長).
    widgets::setUsualContent(cboInp, widgets::fullWidthCharacters(8));
    cboInp->addItems(positionTitles().gstrPositionTitles);
    right->addWidget(cboInp, row, 2);
    auto *cmdShoMst = new QPushButton(QStringLiteral("職名リスト編集..."), this);
    right->addWidget(cmdShoMst, row++, 3);
    auto *bunrui = new QGroupBox(QStringLiteral("分類"), this);
    auto *bunruiLayout = new QGridLayout(bunrui);
    const QString captions[9] = {QStringLiteral("技術者"), QStringLiteral("専任"), QStringLiteral("役員"),
                                 QStringLiteral("経営"), state.gstrRosterClassNames[0], state.gstrRosterClassNames[1],
                                 state.gstrRosterClassNames[2], state.gstrRosterClassNames[3], QStringLiteral("株主")};
    for (int i = 0; i < 9; ++i) {
        chkBunrui[i] = new QCheckBox(captions[i], bunrui);
        // Four to a row: five left the names and boxes beside them no room on the smallest screen.
        bunruiLayout->addWidget(chkBunrui[i], i / 4, i % 4);
    }
    right->addWidget(bunrui, row++, 0, 1, 4);

    // The two code grids one above the other, each under its caption: side by side they left no
    // room for the names of their codes on the smallest screen.
    right->addWidget(new QLabel(QStringLiteral("有資格区分コード"), this), row, 0, 1, 3);
    auto *cmdSelShikaku = new QPushButton(QStringLiteral("選択..."), this);
    right->addWidget(cmdSelShikaku, row++, 3);
    const int shikakuRow = row++;
    right->addWidget(new QLabel(QStringLiteral("実務経験者担当業種コード"), this), row, 0, 1, 3);
    auto *cmdSelGyosyu = new QPushButton(QStringLiteral("選択..."), this);
    right->addWidget(cmdSelGyosyu, row++, 3);
    const int gyosyuRow = row++;
    vfaShikakuCode = makeGrid(10, this);
    vfaGyosyuCode = makeGrid(2, this);
    // The codes as narrow as they are (780 twips); the names take the rest.
    vfaShikakuCode->setColumnWidth(1, 780 / 15);
    vfaGyosyuCode->setColumnWidth(1, 780 / 15);
    // A code that another row of its grid holds is refused as its entry ends; a tool or command
    // key past it is held back as a click is.
    for (QTableWidget *grid : {vfaShikakuCode, vfaGyosyuCode}) {
        widgets::guardCellEntries(grid, [this, grid](const QModelIndex &cell, const QString &text) {
            return cell.column() == 1 && !codeRefusal(grid, cell.row(), text).isEmpty();
        });
    }
    right->addWidget(vfaShikakuCode, shikakuRow, 0, 1, 4);
    right->addWidget(vfaGyosyuCode, gyosyuRow, 0, 1, 4);
    right->addWidget(new QLabel(QStringLiteral("法令による免許"), this), row++, 0);
    vfaLicence = makeGrid(6, this);
    vfaShikakuCode->setObjectName(QStringLiteral("vfaShikakuCode"));
    vfaGyosyuCode->setObjectName(QStringLiteral("vfaGyosyuCode"));
    vfaLicence->setObjectName(QStringLiteral("vfaLicence"));
    keepDateCells(vfaLicence, {2}, DateForm::ShortEra);
    // A code of three or two digits; the name of a licence (一級建築施工管理技士) and its date.
    widgets::setUsualColumnContent(vfaShikakuCode, 1, QStringLiteral("000"));
    widgets::setUsualColumnContent(vfaGyosyuCode, 1, QStringLiteral("00"));
    // The name of the code, as long as what the column shows while there is none.
    widgets::setUsualColumnContent(vfaShikakuCode, 2, QStringLiteral("(資格名が表示されます)"));
    widgets::setUsualColumnContent(vfaGyosyuCode, 2, QStringLiteral("(業種名が表示されます)"));
    widgets::setUsualColumnContent(vfaLicence, 1, widgets::fullWidthCharacters(10));
    widgets::setUsualColumnContent(vfaLicence, 2, kWidestShownDate);
    setGridText(vfaLicence, 0, 0, QString(), Cell::Heading);
    setGridText(vfaLicence, 0, 1, QStringLiteral("名称"), Cell::Heading);
    setGridText(vfaLicence, 0, 2, QStringLiteral("取得年月日"), Cell::Heading);
    right->addWidget(vfaLicence, row++, 0, 1, 4);
    for (int r = 0; r < 10; ++r)
        setGridText(vfaShikakuCode, r, 0, QString::number(r + 1) + QLatin1Char(' '), Cell::Heading);
    for (int r = 0; r < 2; ++r)
        setGridText(vfaGyosyuCode, r, 0, QString::number(r + 1) + QLatin1Char(' '), Cell::Heading);
    for (int r = 1; r < 6; ++r)
        setGridText(vfaLicence, r, 0, QString::number(r) + QLatin1Char(' '), Cell::Heading);
    right->addWidget(new QLabel(QStringLiteral("専任技術者情報："), this), row, 0);
    lblSennin = new QLabel(this);
    right->addWidget(lblSennin, row, 1, 1, 2);
    auto *cmdSelSennin = new QPushButton(QStringLiteral("登録..."), this);
    right->addWidget(cmdSelSennin, row++, 3);
    auto *note = new QLabel(QStringLiteral("※日付の入力欄に「320101」と入力すると「S32/01/01」と自動変換されます。また、日付の入力欄でダブルクリックすると、日付入力画面が表示されます。"), this);
    note->setWordWrap(true);
    right->addWidget(note, row++, 0, 1, 4);
    // While the licences have the focus, the note on their dates.
    auto *licenceNote = new QLabel(QStringLiteral("※取得年月日の入力欄をダブルクリックすると、日付の入力画面が表示されます。 "), this);
    licenceNote->setObjectName(QStringLiteral("lblLicenceNote"));
    licenceNote->setWordWrap(true);
    licenceNote->hide();
    right->addWidget(licenceNote, row++, 0, 1, 4);
    widgets::followGridFocus(vfaLicence, [licenceNote](bool focused) { licenceNote->setVisible(focused); });
    right->setRowStretch(row, 1);
    layout->setRowStretch(layout->rowCount(), 1);

    auto *band = new QHBoxLayout;
    const char *moves[] = {"先頭", "前へ", "次へ", "最後", "行追加"};
    for (int i = 0; i < 5; ++i) {
        cmdMoveNo[i] = new QPushButton(QString::fromUtf8(moves[i]), this);
        cmdMoveNo[i]->setAutoDefault(false);
        band->addWidget(cmdMoveNo[i]);
        connect(cmdMoveNo[i], &QPushButton::clicked, this, [this, i] { cmdMoveNo_Click(i); });
    }
    txtRecNo = new QLineEdit(this);
    txtRecNo->setMaxLength(4);
    widgets::setUsualContent(txtRecNo, QStringLiteral("0000"));  // the position of a member
    txtRecNo->setMaximumWidth(txtRecNo->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    txtRecNo->setAlignment(Qt::AlignRight);
    band->addWidget(txtRecNo);
    band->addWidget(new QLabel(QStringLiteral("/"), this));
    lblRows = new QLabel(this);
    band->addWidget(lblRows);
    auto *cmdOK = new QPushButton(QStringLiteral("OK"), this);
    auto *cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    band->addWidget(cmdOK);
    band->addWidget(cmdCancel);
    auto *scroller = new QScrollArea(this);
    scroller->setWidget(form);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(scroller, 1);
    outer->addLayout(band);
    fitToScreen(this, form);

    // Every user edit marks the member shown as changed.
    for (QLineEdit *field : txtMeibo) {
        if (field)
            connect(field, &QLineEdit::textEdited, this, &frmMeiboMasterSingle::markChanged);
    }
    for (const FieldSpec &fieldSpec : kFields) {
        if (fieldSpec.byteLimit <= 0)
            continue;
        widgets::limitEntryBytes(txtMeibo[fieldSpec.index], fieldSpec.byteLimit);
    }
    for (QLineEdit *field : txtName)
        connect(field, &QLineEdit::textEdited, this, &frmMeiboMasterSingle::markChanged);
    for (QRadioButton *button : {optSex[0], optSex[1], optJokin[0], optJokin[1]})
        connect(button, &QRadioButton::clicked, this, &frmMeiboMasterSingle::markChanged);
    for (QCheckBox *box : chkBunrui)
        connect(box, &QCheckBox::clicked, this, &frmMeiboMasterSingle::markChanged);
    connect(chkResign, &QCheckBox::clicked, this, &frmMeiboMasterSingle::markChanged);
    connect(cboInp, &QComboBox::editTextChanged, this, [this] {
        if (!m_loading)
            markChanged();
    });
    for (QTableWidget *grid : {vfaShikakuCode, vfaGyosyuCode, vfaLicence}) {
        connect(grid, &QTableWidget::itemChanged, this, [this, grid](QTableWidgetItem *item) {
            if (m_loading)
                return;
            markChanged();
            if (grid != vfaLicence && item->column() == 1)
                codeCellEdited(grid, item->row());
            if (grid == vfaLicence && item->column() == 2 && !item->text().isEmpty()) {
                if (const QString problem = dateEntryMessage(item->text()); !problem.isEmpty()) {
                    refuseDateEntry(vfaLicence, item->row(), 2, problem);
                    return;
                }
                forgetRefusedDate(vfaLicence);
                m_loading = true;
                item->setText(roster::shortEraDate(item->text(), false));
                m_loading = false;
            }
        });
    }
    // Enter or Down goes on to the next field, Up back, in every box of the form; the grids
    // move on with Enter as their own rules say, and from their last cell to the field after.
    for (QWidget *field : std::initializer_list<QWidget *>{txtName[0], txtName[1], chkResign, cboInp, txtRecNo, optSex[0],
                                                           optSex[1], optJokin[0], optJokin[1]})
        widgets::moveFocusByKeys(field);
    for (QLineEdit *field : txtMeibo)
        widgets::moveFocusByKeys(field);
    for (QCheckBox *box : chkBunrui)
        widgets::moveFocusByKeys(box);
    widgets::setEnterMove(vfaShikakuCode, widgets::EnterMove::Down, vfaGyosyuCode);
    widgets::setEnterMove(vfaGyosyuCode, widgets::EnterMove::Down, txtMeibo[17]);
    widgets::setEnterMove(vfaLicence, widgets::EnterMove::Next, txtMeibo[19]);
    for (QTableWidget *grid : {vfaShikakuCode, vfaGyosyuCode, vfaLicence}) {
        widgets::moveOnAfterEntry(grid);
        // Before the grid's own key rules (paste, Delete): the window's come first.
        grid->installEventFilter(this);
        grid->viewport()->installEventFilter(this);
    }
    vfaShikakuCode->setItemDelegateForColumn(1, new CodeDelegate(3, vfaShikakuCode));
    vfaGyosyuCode->setItemDelegateForColumn(1, new CodeDelegate(2, vfaGyosyuCode));
    // A code pasted takes the rule a typed one does.
    widgets::setPasteRule(vfaShikakuCode, 1, QStringLiteral("[0-9]{0,3}"), kCodeTakes);
    widgets::setPasteRule(vfaGyosyuCode, 1, QStringLiteral("[0-9]{0,2}"), kCodeTakes);
    for (const int index : {6, 9, 29}) {
        widgets::takeTypedEntry(txtMeibo[index], this, [this, index] { validateDateField(index); });
        keepDateBox(
            txtMeibo[index], DateForm::ShortEra,
            [this, index] {
                const StaffMember *member = roster::memberAt(appState(), m_position);
                if (!member)
                    return QString();
                return roster::shortEraDate(index == 6 ? member->BirthDate : index == 9 ? member->HireDate : member->Marks[10],
                                            index == 6);
            },
            index == 6, [this] { markChanged(); });
    }
    connect(txtRecNo, &QLineEdit::editingFinished, this, &frmMeiboMasterSingle::txtRecNo_Validate);
    connect(cmdOK, &QPushButton::clicked, this, &frmMeiboMasterSingle::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMeiboMasterSingle::cmdCancel_Click);
    connect(cmdSelShikaku, &QPushButton::clicked, this, &frmMeiboMasterSingle::openSikakuPicker);
    connect(cmdSelGyosyu, &QPushButton::clicked, this, &frmMeiboMasterSingle::openGyosyuPicker);
    connect(cmdSelSennin, &QPushButton::clicked, this, &frmMeiboMasterSingle::openSennin);
    connect(cmdShoMst, &QPushButton::clicked, this, [this] {
        if (dateRefusalWaits(this))
            return;
        frmYakushoku dialog(this);
        dialog.exec();
        if (dialog.Edit()) {
            const QString shown = cboInp->currentText();
            const bool loading = m_loading;
            m_loading = true;
            cboInp->clear();
            cboInp->addItems(positionTitles().gstrPositionTitles);
            cboInp->setCurrentText(shown);
            m_loading = loading;
        }
    });
    showMember();
}

void frmMeiboMasterSingle::markChanged()
{
    if (!m_loading)
        m_changed = true;
}

void frmMeiboMasterSingle::showMember()
{
    m_loading = true;
    m_position = std::clamp(m_position, 1, std::max(1, m_max));
    txtRecNo->setText(QString::number(m_position));
    lblRows->setText(QString::number(m_max));
    ApplicationState &state = appState();
    const int index = roster::indexAt(state, m_position);
    const StaffMember member = index >= 0 ? state.gtStaff.at(index) : StaffMember();
    txtMeibo[0]->setText(member.No);
    txtName[0]->setText(member.Names[0]);
    txtName[1]->setText(member.Names[1]);
    txtMeibo[3]->setText(member.Names[2]);
    txtMeibo[4]->setText(member.Names[3]);
    txtMeibo[5]->setText(member.Address);
    txtMeibo[6]->setText(roster::shortEraDate(member.BirthDate, true));
    txtMeibo[7]->setText(member.School);
    txtMeibo[8]->setText(member.Subject);
    txtMeibo[9]->setText(roster::shortEraDate(member.HireDate, false));
    txtMeibo[29]->setText(roster::shortEraDate(member.Marks[10], false));
    chkResign->setChecked(!member.Marks[9].isEmpty());
    cboInp->setCurrentText(member.Title);
    txtMeibo[10]->setText(member.JobType);
    txtMeibo[11]->setText(member.Office);
    txtMeibo[16]->setText(member.Career);
    txtMeibo[18]->setText(member.Note);
    for (int i = 0; i < 4; ++i)
        txtMeibo[12 + i]->setText(member.Experience[i]);
    for (int i = 0; i < 9; ++i)
        txtMeibo[19 + i]->setText(member.OtherCols[i]);
    txtMeibo[28]->setText(member.OtherCols[9]);
    txtMeibo[17]->setText(member.CertNo);
    // Radio buttons of one group can only be cleared together with exclusivity off.
    for (QRadioButton *const *pair : {optSex, optJokin}) {
        pair[0]->setAutoExclusive(false);
        pair[1]->setAutoExclusive(false);
    }
    optSex[0]->setChecked(member.Sex == QStringLiteral("男"));
    optSex[1]->setChecked(member.Sex == QStringLiteral("女"));
    optJokin[0]->setChecked(member.Employment == 1);
    optJokin[1]->setChecked(member.Employment == 2);
    for (QRadioButton *const *pair : {optSex, optJokin}) {
        pair[0]->setAutoExclusive(true);
        pair[1]->setAutoExclusive(true);
    }
    for (int i = 0; i < 9; ++i)
        chkBunrui[i]->setChecked(!member.Marks[i].isEmpty());
    bool anyName = false;
    for (int j = 0; j < 10; ++j) {
        setGridText(vfaShikakuCode, j, 1, padded(member.QualCodes[j], 3));
        const QString name = qualifications::nameOfCode(member.QualCodes[j]);
        setGridText(vfaShikakuCode, j, 2, name, Cell::Named);
        anyName = anyName || !name.isEmpty();
    }
    if (!anyName)
        setGridText(vfaShikakuCode, 0, 2, kNoQualification, Cell::Named);
    anyName = false;
    for (int j = 0; j < 2; ++j) {
        setGridText(vfaGyosyuCode, j, 1, padded(member.TradeCodes[j], 2));
        const QString name = qualifications::tradeName(member.TradeCodes[j]);
        setGridText(vfaGyosyuCode, j, 2, name, Cell::Named);
        anyName = anyName || !name.isEmpty();
    }
    if (!anyName)
        setGridText(vfaGyosyuCode, 0, 2, kNoTrade, Cell::Named);
    lblSennin->setText(HasSenninInfo(member) ? QStringLiteral("入力あり") : QStringLiteral("入力されていません"));
    for (int j = 0; j < 5; ++j) {
        setGridText(vfaLicence, j + 1, 1, member.Licences[j]);
        setGridText(vfaLicence, j + 1, 2, member.LicenceDates[j]);
    }
    // Every person's grids start at their first row: without an active cell, entered they start
    // on their first entry cell (eventFilter), and the codes typed for the next person begin in
    // row 1, not in the row where the last person's ended.
    for (QTableWidget *grid : {vfaShikakuCode, vfaGyosyuCode, vfaLicence}) {
        grid->selectionModel()->clear();
        grid->scrollToTop();
    }
    selectRosterRow();
    m_loading = false;
    m_changed = false;
    widgets::noteShownValues(this);
}

void frmMeiboMasterSingle::storeMember()
{
    ApplicationState &state = appState();
    StaffMember *member = roster::memberAt(state, m_position);
    if (!member)
        return;
    StaffMember &m = *member;
    m.No = txtMeibo[0]->text();
    m.Names = {txtName[0]->text(), txtName[1]->text(), roster::storedReading(txtMeibo[3]->text()),
               roster::storedReading(txtMeibo[4]->text())};
    m.Address = txtMeibo[5]->text();
    m.BirthDate = roster::shortEraDate(txtMeibo[6]->text(), true);
    m.School = txtMeibo[7]->text();
    m.Subject = txtMeibo[8]->text();
    m.HireDate = roster::shortEraDate(txtMeibo[9]->text(), false);
    m.Marks[10] = roster::shortEraDate(txtMeibo[29]->text(), false);
    m.Marks[9] = chkResign->isChecked() ? QStringLiteral("○") : QString();
    m.Title = cboInp->currentText();
    m.JobType = txtMeibo[10]->text();
    m.Office = txtMeibo[11]->text();
    m.Career = txtMeibo[16]->text();
    m.Note = txtMeibo[18]->text();
    for (int i = 0; i < 4; ++i)
        m.Experience[i] = txtMeibo[12 + i]->text();
    for (int i = 0; i < 9; ++i)
        m.OtherCols[i] = txtMeibo[19 + i]->text();
    m.OtherCols[9] = txtMeibo[28]->text();
    m.CertNo = txtMeibo[17]->text();
    m.Sex = optSex[0]->isChecked() ? QStringLiteral("男") : optSex[1]->isChecked() ? QStringLiteral("女") : QString();
    m.Employment = optJokin[0]->isChecked() ? 1 : optJokin[1]->isChecked() ? 2 : 0;
    for (int i = 0; i < 9; ++i)
        m.Marks[i] = chkBunrui[i]->isChecked() ? QStringLiteral("○") : QString();
    m.QualCodes = storedCodes<10>(vfaShikakuCode);
    m.TradeCodes = storedCodes<2>(vfaGyosyuCode);
    for (int j = 0; j < 5; ++j) {
        m.Licences[j] = gridText(vfaLicence, j + 1, 1);
        m.LicenceDates[j] = gridText(vfaLicence, j + 1, 2);
    }
    if (m_owner)
        m_owner->DisPlayData();
    // The refilled roster stays on the person shown: the clerk who closes the editor goes on at
    // that row.
    selectRosterRow();
    state.gbDataChanged = true;
    m_changed = false;
}

void frmMeiboMasterSingle::selectRosterRow()
{
    if (!m_owner || m_owner->grid()->rowCount() < m_position)
        return;
    m_owner->grid()->clearSelection();
    m_owner->grid()->setCurrentCell(m_position - 1, 0);
    m_owner->grid()->selectRow(m_position - 1);
}

bool frmMeiboMasterSingle::storeIfChanged()
{
    if (!m_changed)
        return true;
    if (!datesAreDates())
        return false;
    storeMember();
    return true;
}

bool frmMeiboMasterSingle::datesAreDates()
{
    // A licence date refused as the clerk came to OK or to another person was said at its cell.
    if (takeRefusedDateEntry(vfaLicence))
        return false;
    for (const int index : {6, 9, 29}) {
        if (const QString problem = dateEntryMessage(txtMeibo[index]->text(), index == 6); !problem.isEmpty()) {
            refuseDateBoxOnCheck(txtMeibo[index], problem);
            return false;
        }
    }
    for (int row = 1; row <= 5; ++row) {
        if (const QString problem = dateEntryMessage(gridText(vfaLicence, row, 2)); !problem.isEmpty()) {
            forgetRefusedDate(vfaLicence);
            refuseDateCell(vfaLicence, row, 2, problem);
            return false;
        }
    }
    return true;
}

bool frmMeiboMasterSingle::moveTo(int position)
{
    if (!storeIfChanged())
        return false;
    takeBackUntouchedAddition();
    m_position = position;  // within the roster as it is now (showMember)
    showMember();
    return true;
}

bool frmMeiboMasterSingle::isUntouchedAddition() const
{
    if (m_added == 0 || m_added != m_position)
        return false;
    const int index = roster::indexAt(appState(), m_position);
    return index >= 0 && appState().gtStaff.at(index) == StaffMember();
}

void frmMeiboMasterSingle::takeBackUntouchedAddition()
{
    if (!isUntouchedAddition())
        return;
    m_added = 0;
    const bool taken = m_owner ? m_owner->takeBackRow(m_position) : roster::deleteStaff(appState(), m_position, 1) == 1;
    if (!taken)
        return;
    // The roster goes on at the person before the one taken out.
    m_max -= 1;
    m_position = std::clamp(m_position - 1, 1, std::max(1, m_max));
    selectRosterRow();
}

void frmMeiboMasterSingle::cmdMoveNo_Click(int index)
{
    // The focus leaves the button, whether another person was shown or there was none to show:
    // what the clerk types next lands in the person's first field (氏名), and Enter moves on
    // from there instead of paging on. A date that is no date keeps the focus for its refusal.
    if (page(index))
        widgets::focusFirstEntryField(this);
}

bool frmMeiboMasterSingle::page(int index)
{
    switch (index) {
    case 0:
        return moveTo(1);
    case 1:
        return m_position <= 1 || moveTo(m_position - 1);
    case 2:
        if (m_position < m_max)
            return moveTo(m_position + 1);
        if (msgbox::MsgBox(QStringLiteral("職員一覧の最終行に職員を追加します。よろしいですか？　"),
                           msgbox::vbYesNo + msgbox::vbQuestion, windowTitle(), this)
            == msgbox::vbYes)
            return page(4);
        return true;
    case 3:
        return moveTo(m_max);
    case 4: {
        if (!storeIfChanged())
            return false;
        // The person just added, still empty, is the new person asked for.
        if (isUntouchedAddition())
            return true;
        const qsizetype before = appState().gtStaff.size();
        if (m_owner) {
            m_owner->grid()->clearSelection();
            m_owner->grid()->setCurrentCell(std::max(0, m_position - 1), 0);
            m_owner->AddRow();
        }
        // The roster refuses at its limit with its own message; the editor stays put then.
        if (appState().gtStaff.size() == before + 1) {
            m_max += 1;
            m_position = m_max;
            m_added = m_position;
            showMember();
        }
        return true;
    }
    default:
        return true;
    }
}

void frmMeiboMasterSingle::txtRecNo_Validate()
{
    bool ok = false;
    const int wanted = txtRecNo->text().trimmed().toInt(&ok);
    if (!ok || wanted < 1 || wanted > m_max) {
        txtRecNo->setText(QString::number(m_position));
        return;
    }
    if (wanted != m_position)
        moveTo(wanted);
}

void frmMeiboMasterSingle::validateDateField(int index)
{
    QLineEdit *field = txtMeibo[index];
    // A text that is no date stays for correction, with the reason.
    if (const QString problem = dateEntryMessage(field->text(), index == 6); !problem.isEmpty()) {
        refuseDateBox(field, problem);
        return;
    }
    if (!field->text().isEmpty())
        field->setText(roster::shortEraDate(field->text(), index == 6));
    if (index == 29) {
        if (!field->text().isEmpty())
            chkResign->setChecked(true);
        else
            chkResign->setChecked(false);
    }
}

frmMeiboMasterSingle::~frmMeiboMasterSingle()
{
    widgets::letGoOfControls(this);
}

QString frmMeiboMasterSingle::codeRefusal(QTableWidget *grid, int row, const QString &typed) const
{
    const QString code = codeText(grid, typed);
    for (int other = 0; other < grid->rowCount() && !code.isEmpty(); ++other) {
        if (other != row && gridText(grid, other, 1) == code) {
            return grid == vfaShikakuCode ? QStringLiteral("入力した有資格区分コードはすでに登録されています。　")
                                          : QStringLiteral("入力した業種コードはすでに登録されています。　");
        }
    }
    return QString();
}

QString frmMeiboMasterSingle::codeText(QTableWidget *grid, const QString &typed) const
{
    QString text = widgets::narrowAscii(typed).trimmed();
    bool numeric = false;
    const int value = text.toInt(&numeric);
    if (numeric && !text.isEmpty())
        text = QStringLiteral("%1").arg(value, grid == vfaShikakuCode ? 3 : 2, 10, QLatin1Char('0'));
    return text;
}

void frmMeiboMasterSingle::codeCellEdited(QTableWidget *grid, int row)
{
    const bool qualification = grid == vfaShikakuCode;
    const QString text = codeText(grid, gridText(grid, row, 1));
    m_loading = true;
    if (const QString refusal = codeRefusal(grid, row, gridText(grid, row, 1)); !refusal.isEmpty()) {
        // A refused code leaves the row as it was: the code it had, and that code's name.
        const QTableWidgetItem *item = grid->item(row, 1);
        setGridText(grid, row, 1, item ? item->data(kWrittenRole).toString() : QString());
        widgets::refuseCellEntry(grid, row, 1, refusal);
        m_loading = false;
        return;
    }
    setGridText(grid, row, 1, text);
    bool numeric = false;
    const int value = text.toInt(&numeric);
    const QString name = !numeric ? QString()
                         : qualification ? qualifications::nameOfCode(value)
                                         : qualifications::tradeName(value);
    setGridText(grid, row, 2, name, Cell::Named);
    m_loading = false;
}

bool frmMeiboMasterSingle::eventFilter(QObject *watched, QEvent *event)
{
    for (QTableWidget *grid : {vfaShikakuCode, vfaGyosyuCode, vfaLicence}) {
        // A key comes to the grid itself while no cell is being edited (an editor's own keys
        // that it leaves alone come up to it too, and stay the editor's).
        if (watched == grid && event->type() == QEvent::KeyPress && QApplication::focusWidget() == grid)
            return gridKey(grid, static_cast<QKeyEvent *>(event));
        // The grid entered without an active cell starts on its first entry cell (the headings
        // before it take none).
        if (watched == grid && event->type() == QEvent::FocusIn && !grid->currentIndex().isValid())
            grid->setCurrentCell(grid == vfaLicence ? 1 : 0, 1);
        if (watched == grid->viewport()
            && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick))
            return headingClicked(grid, static_cast<QMouseEvent *>(event));
    }
    return QDialog::eventFilter(watched, event);
}

bool frmMeiboMasterSingle::gridKey(QTableWidget *grid, const QKeyEvent *key)
{
    // Shortcuts (Ctrl+V, Shift+Delete and the like), Alt with a key and the Shift, Ctrl and Alt
    // keys themselves keep their meaning.
    if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        || key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut))
        return false;
    const bool shift = key->modifiers() & Qt::ShiftModifier;
    const bool licence = grid == vfaLicence;
    const int row = grid->currentRow();
    switch (key->key()) {
    case Qt::Key_Up:
        // From the first row back to the field before the grid.
        if (shift || row > (licence ? 1 : 0))
            return false;
        if (licence)
            txtMeibo[17]->setFocus(Qt::BacktabFocusReason);
        else if (grid == vfaGyosyuCode)
            vfaShikakuCode->setFocus(Qt::BacktabFocusReason);
        else
            chkBunrui[7]->setFocus(Qt::BacktabFocusReason);
        return true;
    case Qt::Key_Space:
    case Qt::Key_F2:
        startEntry(grid, row, licence ? grid->currentColumn() : 1);
        return true;
    default:
        break;
    }
    // In the licence grid any other key that types starts the entry of the active cell and goes
    // into it, as in any grid.
    if (licence)
        return false;
    switch (key->key()) {
    case Qt::Key_Backspace:
        if (shift)
            return false;
        widgets::clearCells(grid);
        return true;
    case Qt::Key_Minus:
        if (!(key->modifiers() & Qt::KeypadModifier))
            break;
        startEntry(grid, row, 1);
        return true;
    case Qt::Key_0:
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
    case Qt::Key_5:
    case Qt::Key_6:
    case Qt::Key_7:
    case Qt::Key_8:
    case Qt::Key_9:
        // The digit starts the entry of the row's code and goes into it.
        if (row < 0 || grid->currentColumn() != 1)
            grid->setCurrentCell(std::max(row, 0), 1);
        return false;
    default:
        break;
    }
    // A key that types anything else is refused, and said: codes are digits. Keys that type
    // nothing (the moving keys, Tab, Esc, the function keys) keep their meaning.
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    widgets::reportCellRefused(grid, std::max(row, 0), 1, widgets::refusedInputMessage(text, kCodeTakes, false));
    return true;
}

bool frmMeiboMasterSingle::headingClicked(QTableWidget *grid, const QMouseEvent *mouse)
{
    // A click on a row's number, or on the name its code gives, makes the row's first entry cell
    // active; a double-click opens it. The headings and names take no entry themselves.
    const QModelIndex index = grid->indexAt(mouse->position().toPoint());
    if (mouse->button() != Qt::LeftButton || !index.isValid() || (index.flags() & Qt::ItemIsEnabled)
        || (grid == vfaLicence && index.row() == 0))
        return false;
    if (mouse->type() == QEvent::MouseButtonDblClick)
        startEntry(grid, index.row(), 1);
    else
        grid->setCurrentCell(index.row(), 1);
    return true;
}

void frmMeiboMasterSingle::startEntry(QTableWidget *grid, int row, int column)
{
    const int first = grid == vfaLicence ? 1 : 0;
    row = std::max(row, first);
    column = std::max(column, 1);
    grid->setCurrentCell(row, column);
    if (QTableWidgetItem *item = grid->item(row, column); item && (item->flags() & Qt::ItemIsEditable))
        grid->editItem(item);
}

void frmMeiboMasterSingle::openSikakuPicker()
{
    if (dateRefusalWaits(this))
        return;
    frmSikakuSel picker(this);
    picker.setSingleForm(true);
    for (int j = 0; j < 10; ++j) {
        const int index = qualifications::indexOfCode(gridText(vfaShikakuCode, j, 1).toInt());
        if (index >= 0)
            picker.SikakuCodeChk(index);
    }
    picker.exec();
    if (!picker.pbCancel()) {
        m_loading = true;
        int written = 0;
        for (int j = 0; j < 10; ++j) {
            setGridText(vfaShikakuCode, j, 1, QString());
            setGridText(vfaShikakuCode, j, 2, QString(), Cell::Named);
        }
        for (int i = 0; i <= qualifications::kSikakuCodeMax && written < 10; ++i) {
            if (!picker.SikakuCode(i))
                continue;
            setGridText(vfaShikakuCode, written, 1, qualifications::code(i));
            setGridText(vfaShikakuCode, written, 2, qualifications::name(i), Cell::Named);
            ++written;
        }
        if (written == 0)
            setGridText(vfaShikakuCode, 0, 2, kNoQualification, Cell::Named);
        m_loading = false;
    }
    m_changed = true;
}

void frmMeiboMasterSingle::openGyosyuPicker()
{
    if (dateRefusalWaits(this))
        return;
    frmSelCode picker(this);
    picker.setSingleForm(true);
    for (int j = 0; j < 2; ++j) {
        const int code = gridText(vfaGyosyuCode, j, 1).toInt();
        if (code >= 1 && code <= qualifications::kTradeCount)
            picker.CodeChk(code - 1);
    }
    picker.exec();
    if (!picker.pbCancel()) {
        m_loading = true;
        int written = 0;
        for (int j = 0; j < 2; ++j) {
            setGridText(vfaGyosyuCode, j, 1, QString());
            setGridText(vfaGyosyuCode, j, 2, QString(), Cell::Named);
        }
        for (int i = 0; i < qualifications::kTradeCount && written < 2; ++i) {
            if (!picker.GyosyuCode(i))
                continue;
            setGridText(vfaGyosyuCode, written, 1, qualifications::tradeCode(i));
            setGridText(vfaGyosyuCode, written, 2, qualifications::tradeName(i + 1), Cell::Named);
            ++written;
        }
        if (written == 0)
            setGridText(vfaGyosyuCode, 0, 2, kNoTrade, Cell::Named);
        m_loading = false;
    }
    m_changed = true;
}

void frmMeiboMasterSingle::openSennin()
{
    if (dateRefusalWaits(this))
        return;
    const int index = roster::indexAt(appState(), m_position);
    std::array<qint32, 10> codes{};
    for (int j = 0; j < 10; ++j)
        codes[j] = gridText(vfaShikakuCode, j, 1).toInt();
    frmMeiboSennin dialog(index, txtMeibo[0]->text(), txtName[0]->text() + txtName[1]->text(), txtMeibo[5]->text(),
                          codes, this);
    dialog.exec();
    if (dialog.Edit() && index >= 0) {
        lblSennin->setText(HasSenninInfo(appState().gtStaff.at(index)) ? QStringLiteral("入力あり")
                                                                         : QStringLiteral("入力されていません"));
        m_changed = true;
    }
}

void frmMeiboMasterSingle::cmdOK_Click()
{
    if (storeIfChanged())
        accept();
}

void frmMeiboMasterSingle::closeEvent(QCloseEvent *event)
{
    // The close box is an OK: what was typed is kept, also what is still open in a box or in a
    // cell of the licences, as a click on OK takes it.
    widgets::endOpenEntry(this);
    if (!storeIfChanged()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmMeiboMasterSingle::cmdCancel_Click()
{
    reject();
}

void frmMeiboMasterSingle::reject()
{
    // The flag alone would ask after a picker left with キャンセル, or a text typed back as it was.
    if (widgets::mayDiscard(this, m_changed && widgets::shownValuesChanged(this)))
        QDialog::reject();
}

void frmMeiboMasterSingle::done(int result)
{
    takeBackUntouchedAddition();
    QDialog::done(result);
}

/*
 * Builds the one-page entry window for the change notice and keeps it in step with the record that
 * changeNotice() returns. showRecord fills the controls under a Filling guard, during which
 * storeField, storeTitle and cellChanged return at once, so loading is not taken for typing. Edits
 * run through those three and end in store() or storeDate(), which set gbDataChanged only on a
 * real difference. A date is spread over three boxes and enters the record as a whole; mayClose
 * checks both dates. The helpers count grid columns from 1, the Qt grid from 0.
 */
#include "frmHenkou.h"

#include "gridcommands.h"
#include "noticerules.h"

#include <typedentry.h>
#include <applicationstate.h>
#include <apptitle.h>
#include <basKihonReferring.h>
#include <dateentry.h>
#include <entrylimit.h>
#include <eradates.h>
#include <fieldhelpers.h>
#include <mdlMaster.h>
#include <msgbox.h>
#include <resstrings.h>
#include <spreadgrid.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

namespace {

using widgets::CellKind;
using widgets::CellType;
using widgets::SpreadGrid;

constexpr int kPageWidth = 11500;
// The designed height, 604 pixels at 15 twips to the pixel; buildPage uses it as a minimum.
constexpr int kPageHeight = 9060;
constexpr int kGridRows = 10;
constexpr int kGridColumns = 6;
constexpr int kCellBytes = 120;  // 60 full-width characters

// Serves as both the window title and the heading on the page.
const QString kTitle = QStringLiteral("一般競争（指名競争）参加資格審査申請書変更届");

// Byte limits of the text boxes (input and record alike).
constexpr std::array<int, 17> kFieldBytes = {2, 2, 2, 44, 28, 28, 2, 2, 2, 15, 3, 4, 54, 54, 40, 20, 200};

// Boxes 0 to 2 hold the notice date and 6 to 8 the certification date, each in the order year,
// month, day. storedPart and storeDate rely on that order.
bool isDateBox(int index)
{
    return (index >= 0 && index <= 2) || (index >= 6 && index <= 8);
}

// Besides the dates these are the contractor code in box 9 and the two postal code parts in 10 and
// 11.
bool isDigitBox(int index)
{
    return isDateBox(index) || (index >= 9 && index <= 11);
}

QString helpOf(int index)
{
    switch (index) {
    case 0: case 1: case 2: return QStringLiteral("日付を入力してください");
    case 3: return QStringLiteral("申請先宛名を入力してください");
    case 4: return QStringLiteral("登録部局名を入力してください");
    case 5: return QStringLiteral("登録工事種別名を入力してください");
    case 6: case 7: case 8: return QStringLiteral("資格認定書の認定年月日を入力してください");
    case 9: return QStringLiteral("資格認定書の業者コードを入力してください");
    case 10: case 11: return QStringLiteral("郵便番号を入力してください");
    case 12: case 13: return QStringLiteral("住所を入力してください");
    case 14: return QStringLiteral("商号又は名称を入力してください");
    case 15: return QStringLiteral("代表者氏名を入力してください");
    default: return QStringLiteral("変更事項に係る添付書類名を入力してください");
    }
}

// Takes the column counted from 1. Column 4 gets no line-break hint because its date cells are
// single-line; columns 5 and 6 share the default text.
QString gridHelp(int column)
{
    const QString newLine = QStringLiteral(" 　Ctrl+Enterで改行します");
    switch (column) {
    case 1: return QStringLiteral("変更事項を入力してください") + newLine;
    case 2: return QStringLiteral("変更前の内容を入力してください") + newLine;
    case 3: return QStringLiteral("変更後の内容を入力してください") + newLine;
    case 4: return QStringLiteral("変更年月日を入力してください");
    default: return QStringLiteral("予備です") + newLine;
    }
}

ChangeNotice &changeNotice()
{
    return appState().gtChangeNotice;
}

// Passing through a field must not mark the data as changed, so equal text returns before the flag
// is set.
void store(QString &field, const QString &value)
{
    if (field == value)
        return;
    field = value;
    appState().gbDataChanged = true;
}

// Gives null for the six date boxes, whose parts are numbers in an EraDate rather than text, so
// callers test the result. Box 3 lies outside ChangeNotice, and comparing two notices says nothing
// about it.
QString *textField(int index)
{
    ChangeNotice &n = changeNotice();
    switch (index) {
    case 3: return &appState().gtApplicationForm.OfficeTitle;  // the addressee both documents share
    case 4: return &n.Bureau;
    case 5: return &n.WorkKind;
    case 9: return &n.ContractorCode;
    case 10: return &n.Zip.Upper;
    case 11: return &n.Zip.Lower;
    case 12: return &n.Address[0];
    case 13: return &n.Address[1];
    case 14: return &n.CorpName;
    case 15: return &n.RepName;
    case 16: return &n.Attachment;
    default: return nullptr;
    }
}

// Meant for date boxes alone: any index above 2 gives CertDate.
EraDate &dateOf(int index)
{
    return index <= 2 ? changeNotice().NoticeDate : changeNotice().CertDate;
}

// Box 7 becomes part 7 - 6 = 1, the month of CertDate. A part of 0 means nothing was entered, and
// callers show it as an empty box.
int storedPart(int index)
{
    const EraDate &date = dateOf(index);
    const int part = index <= 2 ? index : index - 6;
    return part == 0 ? date.Year : part == 1 ? date.Month : date.Day;
}

// Columns count from 1, so the last two of the six are the spare ones, Others[0] and Others[1]. A
// column outside 1 to 6 gives null.
QString *rowField(ChangeRow &row, int column)
{
    switch (column) {
    case 1: return &row.Item;
    case 2: return &row.Before;
    case 3: return &row.After;
    case 4: return &row.Date;
    case 5: return &row.Others[0];
    case 6: return &row.Others[1];
    default: return nullptr;
    }
}

QLabel *label(QWidget *parent, const QString &text, int x, int y)
{
    auto *l = new QLabel(text, parent);
    l->move(x, y + 3);
    l->adjustSize();
    return l;
}

} // namespace

// The calls after buildPage need the boxes, the combo box and the grid to exist. keepEraDateBoxes
// is given functions instead of dates, so that it can read the date as the record holds it at that
// moment. ChangeSize comes last and acts on the finished page.
frmHenkou::frmHenkou(QWidget *parent)
    : DocumentWindow(8, QStringLiteral("HENKOU"), kTitle, parent)
{
    setObjectName(QStringLiteral("frmHenkou"));
    buildPage();
    keepEraDateBoxes({txtInp[0], txtInp[1], txtInp[2]}, [] { return changeNotice().NoticeDate; });
    keepEraDateBoxes({txtInp[6], txtInp[7], txtInp[8]}, [] { return changeNotice().CertDate; });
    Change_OtherName();
    InitComboList();
    showRecord();
    showPage(0);
    if (documentShell().largeFonts && documentShell().largeFonts())
        ChangeSize(1.3);
}

frmHenkou::~frmHenkou() = default;

// Lays out the page in pixels. The number given to box() ties a control to its byte limit, its
// help text and its record field, so a new box needs an entry in kFieldBytes, helpOf and
// textField, and a place in m_order.
void frmHenkou::buildPage()
{
    auto *page = new QWidget;
    auto *title = new QLabel(kTitle, page);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(15.75);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: blue; background: #ffffe0; padding: 2px;"));
    title->adjustSize();
    // Centred on a page 766 pixels wide. The width of the title is right only after adjustSize has
    // run with the large font.
    title->move((kPageWidth / 15 - title->width()) / 2, 10);

    const auto box = [this, page](int index, int x, int y, int width) {
        auto *line = new QLineEdit(page);
        line->setObjectName(QStringLiteral("txtInp%1").arg(index));
        line->setGeometry(x, y, width, 22);
        if (isDigitBox(index)) {
            widgets::allowOnly(line, QStringLiteral("[0-9]*"));
            widgets::SetImeMode(line, 3);
        }
        if (isDateBox(index) || index == 9)
            line->setAlignment(Qt::AlignRight);
        if (index == 10 || index == 11)
            line->setAlignment(Qt::AlignCenter);
        // A digit takes one byte, so the limits of 3 and 4 for boxes 10 and 11 are the digit
        // counts of the two postal code parts.
        widgets::limitEntryBytes(line, kFieldBytes[index]);
        // A date's boxes make one entry: the date is taken as the focus leaves them, whichever
        // box was typed into; it goes into the record as a date, which passing through keeps.
        if (isDateBox(index))
            connect(line, &QLineEdit::editingFinished, this, [this, index] { storeField(index); });
        else
            widgets::takeTypedEntry(line, this, [this, index] { storeField(index); });
        watchField(line, helpOf(index));
        txtInp[index] = line;
    };

    // Notice date and addressee.
    lblEra[0] = label(page, QString(), 500, 50);
    box(0, 540, 50, 30);
    label(page, QStringLiteral("年"), 572, 50);
    box(1, 590, 50, 30);
    label(page, QStringLiteral("月"), 622, 50);
    box(2, 640, 50, 30);
    label(page, QStringLiteral("日"), 672, 50);
    box(3, 30, 80, 300);
    label(page, QStringLiteral("殿"), 336, 80);

    label(page, QStringLiteral("登録部局名"), 30, 112);
    box(4, 190, 112, 200);
    label(page, QStringLiteral("登録工事種別名"), 400, 112);
    box(5, 520, 112, 200);
    label(page, QStringLiteral("資格認定通知書の認定年月日"), 30, 138);
    // Empty for now; showRecord puts in the era name and fits the label to it.
    lblEra[1] = label(page, QString(), 190, 138);
    box(6, 226, 138, 30);
    label(page, QStringLiteral("年"), 258, 138);
    box(7, 276, 138, 30);
    label(page, QStringLiteral("月"), 308, 138);
    box(8, 326, 138, 30);
    label(page, QStringLiteral("日"), 358, 138);
    label(page, QStringLiteral("業者コード　第"), 400, 138);
    box(9, 500, 138, 150);
    label(page, QStringLiteral("号"), 656, 138);

    label(page, QStringLiteral("郵便番号"), 30, 170);
    box(10, 130, 170, 40);
    label(page, QStringLiteral("－"), 174, 170);
    box(11, 192, 170, 50);
    label(page, QStringLiteral("住所"), 30, 196);
    box(12, 130, 196, 390);
    box(13, 130, 222, 390);
    label(page, QStringLiteral("商号又は名称"), 30, 250);
    box(14, 130, 250, 300);
    label(page, QStringLiteral("代表者氏名"), 30, 276);
    cboInp = new QComboBox(page);
    cboInp->setObjectName(QStringLiteral("cboInp"));
    cboInp->setEditable(true);
    cboInp->setGeometry(130, 276, 150, 22);
    // A typed title is stored here and one picked from the list by the next connection. Both store
    // the current text, and store() ignores a repeat.
    widgets::takeTypedEntry(cboInp->lineEdit(), this, [this] { storeTitle(); });
    connect(cboInp, &QComboBox::activated, this, [this] { storeTitle(); });
    watchField(cboInp, QStringLiteral("代表者役職を入力してください"));
    label(page, QStringLiteral("氏名"), 290, 276);
    box(15, 330, 276, 190);

    cmdSansho = new QPushButton(QStringLiteral("基本情報参照(&K)..."), page);
    cmdSansho->setObjectName(QStringLiteral("cmdSansho"));
    cmdSansho->setGeometry(560, 170, 170, 26);
    connect(cmdSansho, &QPushButton::clicked, this, &frmHenkou::cmdSansho_Click);

    auto *frame = new QGroupBox(QStringLiteral("変更事項"), page);
    frame->setGeometry(30, 306, 710, 70);
    // The position of a caption is its index in Changed, so reordering the captions would give
    // marks already stored another meaning.
    const char *captions[8] = {"商号又は名称", "営業所の名称", "住所(郵便番号)", "代表者(受任者)",
                               "電話番号",     "代理人の氏名", "建設業の許可の区分", "その他"};
    for (int i = 0; i < 8; ++i) {
        auto *check = chkHenko[i] = new QCheckBox(QString::fromUtf8(captions[i]), frame);
        check->setObjectName(QStringLiteral("chkHenko%1").arg(i));
        // Four to a row: check box 5 has remainder 1 and quotient 1, which puts it at x 12 + 172 =
        // 184 and y 20 + 24 = 44.
        check->move(12 + (i % 4) * 172, 20 + (i / 4) * 24);
        // clicked comes from the user and, unlike toggled, not from setChecked, so showRecord can
        // set the boxes without running this.
        connect(check, &QCheckBox::clicked, this, [i](bool checked) {
            if (changeNotice().Changed[i] != checked) {
                changeNotice().Changed[i] = checked;
                appState().gbDataChanged = true;
            }
        });
        watchField(check, QStringLiteral("該当する変更事項にチェックをつけてください"));
    }

    label(page, QStringLiteral("変更内容"), 30, 382);
    SpreadGrid *g = ssHenkou = new SpreadGrid(page);
    g->setObjectName(QStringLiteral("ssHenkou"));
    QFont gridFont(QStringLiteral("ＭＳ Ｐゴシック"));
    // A font made from a family name brings its own default size, so the size of the grid's font
    // is carried over.
    gridFont.setPointSizeF(g->font().pointSizeF());
    g->setFont(gridFont);
    g->setRowCount(kGridRows);
    g->setColumnCount(kGridColumns);
    // Counted from 0 here: this is the date column that rowField and cellChanged call 4.
    keepDateCells(g, {3}, DateForm::ShortEra);
    const int widths[kGridColumns] = {1500, 3000, 3000, 1400, 1500, 1500};
    for (int column = 0; column < kGridColumns; ++column) {
        g->setColumnWidthTwips(column, widths[column]);
        CellType type;
        type.kind = CellKind::Text;
        // Date cells are single-line with 20 bytes. The others take 120 bytes, the same limit that
        // cellChanged applies again before storing.
        type.byteLimit = column == 3 ? 20 : kCellBytes;
        type.multiLine = column != 3;  // Ctrl+Enter starts a new line
        type.alignment = (column == 3 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
        g->setColumnType(column, type);
    }
    for (int row = 0; row < kGridRows; ++row)
        g->setRowHeightTwips(row, 420);
    g->horizontalHeader()->setFixedHeight(28);
    // The last two captions are placeholders until Change_OtherName puts in the names from the
    // record.
    g->setHorizontalHeaderLabels({QStringLiteral("変更事項"), QStringLiteral("変更前"), QStringLiteral("変更後"),
                                  QStringLiteral("変更年月日\n（例:S47/8/23)"), QStringLiteral("その他１"),
                                  QStringLiteral("その他２")});
    g->horizontalHeader()->setFixedHeight(36);
    // Ten rows of 420 twips are 280 pixels and the header takes 36, so a height of 320 shows every
    // row without scrolling.
    g->setGeometry(30, 400, 710, 28 * kGridRows + 40);
    g->setFixedSize(710, 28 * kGridRows + 40);
    watchGrid(g, true);
    // The grid counts from 0 and cellChanged from 1, hence the added ones.
    connect(g, &SpreadGrid::cellEdited, this, [this](int row, int column) { cellChanged(row + 1, column + 1); });
    // The input mode and the help text follow the cell being entered, not the one being left.
    connect(g, &SpreadGrid::leaveCell, this, [this](int, int, int, int newColumn, bool *) {
        widgets::SetImeMode(ssHenkou, notice::changeColumnImeMode(newColumn + 1));
        showHelp(gridHelp(newColumn + 1));
    });
    connect(g, &QTableWidget::currentCellChanged, this, [this](int, int column) {
        // The current cell can also change while another field is in use, for instance when code
        // moves it; that field's help must then stay.
        if (ssHenkou->hasFocus())
            showHelp(gridHelp(column + 1));
    });

    label(page, QStringLiteral("変更事項に係る添付書類名"), 30, 730);
    box(16, 200, 730, 540);
    auto *note = new QLabel(QStringLiteral("複数の部局に登録している場合には変更届別表も必ず作成してください。"), page);
    note->setStyleSheet(QStringLiteral("background: #ffffe0; border: 1px solid gray; border-radius: 6px; padding: 4px;"));
    note->adjustSize();
    note->move(30, 764);

    for (int i = 0; i <= 14; ++i)
        m_order << txtInp[i];
    // The title box goes between boxes 14 and 15, as on the page, and the attachments box follows
    // the grid. One list serves Tab, through setTabOrder, as well as Enter, Down and Up, through
    // nextOf and previousOf.
    m_order << cboInp << txtInp[15];
    for (QCheckBox *check : chkHenko)
        m_order << check;
    m_order << ssHenkou << txtInp[16];
    for (int i = 1; i < m_order.size(); ++i)
        setTabOrder(m_order.at(i - 1), m_order.at(i));
    // The sheet holds every field: the grid's last rows, the attachments box and the note lie
    // below the designed height, where nobody could see or click them.
    const int bottom = (note->geometry().bottom() + 12) * 15;
    // Both heights are in twips. The note starts at pixel 764, so bottom is at least (764 + 12) *
    // 15 = 11640, more than the designed 9060.
    addPicturePage(page, kPageWidth, std::max(kPageHeight, bottom));
}

// Rebuilds the list of titles. Clearing the box and adding items both change its edit text, so the
// title from the record is put back last. The guard keeps storeTitle from saving what the box
// shows in between.
void frmHenkou::InitComboList()
{
    const Filling filling(this);
    cboInp->hide();
    cboInp->clear();
    cboInp->addItems(positionTitles().gstrPositionTitles);
    cboInp->setEditText(changeNotice().RepTitle);
    cboInp->show();
}

// Grid columns 4 and 5 are the two spare columns. The table takes ownership of a new header item
// and deletes the one it replaces, so calling this again leaks nothing.
void frmHenkou::Change_OtherName()
{
    for (int i = 0; i < 2; ++i)
        ssHenkou->setHorizontalHeaderItem(4 + i, new QTableWidgetItem(changeNotice().OtherNames[i]));
}

// Overwrites the controls from the record, so typed text that has not been stored by then is lost.
void frmHenkou::showRecord()
{
    const Filling filling(this);
    const ChangeNotice &n = changeNotice();
    for (int index = 0; index < 17; ++index) {
        if (isDateBox(index)) {
            const int value = storedPart(index);
            txtInp[index]->setText(value == 0 ? QString() : QString::number(value));
        } else if (const QString *field = textField(index)) {
            txtInp[index]->setText(*field);
        }
    }
    lblEra[0]->setText(eraNameOf(n.NoticeDate));
    lblEra[1]->setText(eraNameOf(n.CertDate));
    for (QLabel *era : lblEra)
        era->adjustSize();
    cboInp->setEditText(n.RepTitle);
    for (int i = 0; i < 8; ++i)
        chkHenko[i]->setChecked(n.Changed[i]);
    for (int row = 0; row < kGridRows; ++row) {
        // rowField needs a writable row and n is const, so each row is read through a copy.
        ChangeRow r = n.Rows[row];
        for (int column = 1; column <= kGridColumns; ++column)
            ssHenkou->setText(row, column - 1, *rowField(r, column));
    }
}

// Takes one box into the record. It can run twice for the same entry, since fieldKey emits
// editingFinished and the box emits it again when the focus leaves; the second time the text
// equals the record and store() does nothing.
void frmHenkou::storeField(int index)
{
    if (isFilling())
        return;
    QLineEdit *line = txtInp[index];
    if (isDateBox(index)) {
        // A date is stored whole once its boxes make one: a part that makes no date, or a date
        // left with a part missing, is refused and the record keeps its date.
        EraDate date;
        if (takeEraDateBoxes(line, date) == DateBoxesTaken::Taken)
            storeDate(index, date);
        return;
    }
    QString text = line->text().trimmed();
    if (index >= 9 && index <= 11) {
        // Digits only; anything else that got in (a paste) empties the box.
        static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
        if (!digits.match(text).hasMatch())
            text.clear();
    }
    // The box is rewritten only if trimming or emptying changed its text, since setText moves the
    // cursor.
    if (text != line->text()) {
        const Filling filling(this);
        line->setText(text);
    }
    if (QString *field = textField(index))
        store(*field, text);
}

void frmHenkou::storeTitle()
{
    if (isFilling())
        return;
    store(changeNotice().RepTitle, cboInp->currentText().trimmed());
}

// Stores an edited cell; row and column count from 1. The row check keeps the index into Rows
// within its 10 entries, and a refused date returns before anything is written.
void frmHenkou::cellChanged(int row, int column)
{
    if (isFilling() || row < 1 || row > kGridRows)
        return;
    const QString text = ssHenkou->text(row - 1, column - 1);
    QString value;
    if (column == 4) {
        // A text that is no date is said at once at the cell; the cell and the record keep
        // the date they had.
        const QString problem = dateEntryMessage(text);
        if (!problem.isEmpty()) {
            refuseDateEntry(ssHenkou, row - 1, column - 1, problem);
            return;
        }
        // The text has passed the check, so an earlier refusal noted for this grid no longer
        // applies.
        forgetRefusedDate(ssHenkou);
        value = notice::shortDateOf(text);
    } else {
        // The limit is applied here as well, so the record does not depend on the cell editor
        // alone for it.
        value = widgets::limitBytes(text, kCellBytes);
    }
    // The cell shows what is stored, for example a date in the short form that shortDateOf
    // returned.
    if (value != text)
        ssHenkou->setText(row - 1, column - 1, value);
    if (QString *field = rowField(changeNotice().Rows[row - 1], column))
        store(*field, value);
}

// Fills the notice from the company information. A date refusal that is still waiting ends it
// before the question, and without OK the record is left alone.
void frmHenkou::cmdSansho_Click()
{
    if (dateRefusalWaits(this))
        return;
    if (msgbox::MsgBox(QStringLiteral("基本情報のデータを読み込みます。よろしいですか？"),
                       msgbox::vbOKCancel + msgbox::vbExclamation, gstrTitle, this)
        != msgbox::vbOK)
        return;
    // This has to be a copy. A reference would see the values written by the next call and always
    // compare equal.
    const ChangeNotice before = changeNotice();
    ApplyKihonToHenkou(appState(), true);
    // A flag that is already set stays set; otherwise a difference in the notice sets it.
    appState().gbDataChanged = before != changeNotice() || appState().gbDataChanged;
    showRecord();
}

// Every activation refreshes the title list and the controls, because the addressee is shared with
// another document and may have changed there. Only the first one brings in the company
// information and places the focus.
void frmHenkou::activated(bool first)
{
    InitComboList();
    showRecord();
    if (first) {
        const ChangeNotice before = changeNotice();
        // Noted before the copy. If the notice comes out equal, the flag returns to this value, so
        // edits made earlier remain marked as changed.
        const bool changedBefore = appState().gbDataChanged;
        if (ReferKihonOnFirstActivation(kKihonHenkouDocument, this))
            showRecord();
        // The copy marks the data changed; an untouched company information copies nothing.
        if (changeNotice() == before)
            appState().gbDataChanged = changedBefore;
        // Waits for the event loop, so that the focus is set after the activation has been
        // handled. Because the window is the timer's context, nothing runs if it is destroyed
        // first.
        QTimer::singleShot(1, this, [this] { txtInp[0]->setFocus(); });
    }
}

// Takes the notice date first, then the certification date. A refusal ends the loop, so the second
// date is not looked at until the first is in order. If only the second is refused, the first has
// already been stored.
bool frmHenkou::mayClose()
{
    // A date part that makes no date, or a date with a part missing, keeps the window open with
    // the typed text.
    for (const int first : {0, 6}) {
        EraDate date;
        const DateBoxesTaken taken = takeEraDateBoxes(txtInp[first], date, true);
        if (taken == DateBoxesTaken::Refused)
            return false;
        if (taken == DateBoxesTaken::Taken)
            storeDate(first, date);
    }
    return true;
}

// Any box of a date will do as index: 8 selects CertDate and rewrites boxes 6 to 8. The boxes are
// rewritten even if the date is unchanged, because the typed text can differ from the number, as
// when 05 becomes 5.
void frmHenkou::storeDate(int index, const EraDate &date)
{
    EraDate &stored = dateOf(index);
    if (stored != date) {
        stored = date;
        appState().gbDataChanged = true;
    }
    // The boxes show the numbers as the record holds them.
    const Filling filling(this);
    const int first = index <= 2 ? 0 : 6;
    for (int i = first; i < first + 3; ++i) {
        const int value = storedPart(i);
        txtInp[i]->setText(value == 0 ? QString() : QString::number(value));
    }
}

// Stores an entry the user has not left yet: an open cell editor first, then the box or combo box
// with the focus, through the signal that leaving it would send.
void frmHenkou::commitPendingEdit()
{
    if (ssHenkou->isEditing())
        ssHenkou->commitEdit();
    // Read after the cell editor has been committed, since closing an editor can move the focus.
    QWidget *focus = QApplication::focusWidget();
    for (int i = 0; i < 17; ++i) {
        if (txtInp[i] == focus)
            Q_EMIT txtInp[i]->editingFinished();
    }
    // In an editable combo box the focus may be reported for the box or for the line edit inside
    // it, so both are checked.
    if (focus == cboInp || focus == cboInp->lineEdit())
        Q_EMIT cboInp->lineEdit()->editingFinished();
}

// Gives null for the last field and for one that is not in m_order; focusField takes null as a
// sign to stay.
QWidget *frmHenkou::nextOf(QWidget *field) const
{
    const int at = m_order.indexOf(field);
    return at >= 0 && at + 1 < m_order.size() ? m_order.at(at + 1) : nullptr;
}

QWidget *frmHenkou::previousOf(QWidget *field) const
{
    // An index of 0 has no predecessor and -1 means not found; the single test for above 0 covers
    // both.
    const int at = m_order.indexOf(field);
    return at > 0 ? m_order.at(at - 1) : nullptr;
}

void frmHenkou::focusGrid()
{
    // The focus comes before the move, because the handler for a changed current cell shows its
    // help only if the grid has the focus.
    ssHenkou->setFocus();
    ssHenkou->moveToCell(0, 0);
    scrollIntoView(ssHenkou);
}

void frmHenkou::focusField(QWidget *field)
{
    if (!field)
        return;
    if (field == ssHenkou) {
        focusGrid();
        return;
    }
    // With the Tab reason a line edit selects its whole text, so typing replaces the old entry.
    field->setFocus(Qt::TabFocusReason);
    scrollIntoView(field);
}

// Handles Enter, Down and Up outside the grid. Leaving with Down or Enter first emits
// editingFinished, so the entry is stored before the focus moves. False leaves the key to the
// caller.
bool frmHenkou::fieldKey(QWidget *field, int key, Qt::KeyboardModifiers modifiers)
{
    if (field == ssHenkou)
        return gridKey(key, modifiers);
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Keypad Enter carries KeypadModifier, which is not in this mask, so it works like the main
    // Enter key.
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (enter || key == Qt::Key_Down) {
        if (auto *line = qobject_cast<QLineEdit *>(field)) {
            // std::find returns the end if the line edit is not one of the boxes, which gives 17;
            // that is why the index is tested before use.
            const int index = int(std::find(txtInp.begin(), txtInp.end(), line) - txtInp.begin());
            if (index < 17)
                Q_EMIT line->editingFinished();
            // The attachments box is the last field. Enter goes on to document 9 if the shell
            // offers showDocument, while Down stays; both keys count as used.
            if (index == 16) {
                if (enter && documentShell().showDocument)
                    documentShell().showDocument(9);
                return true;
            }
        }
        if (field == cboInp)
            Q_EMIT cboInp->lineEdit()->editingFinished();
        focusField(nextOf(field));
        return true;
    }
    if (key == Qt::Key_Up) {
        if (field == cboInp)
            Q_EMIT cboInp->lineEdit()->editingFinished();
        if (field == txtInp[16]) {
            focusGrid();
            return true;
        }
        focusField(previousOf(field));
        return true;
    }
    return false;
}

// Deals with Delete and with the edges of the grid; for other moves it returns false and the grid
// acts on its own. Row and column count from 1 here, while moveToCell counts from 0.
bool frmHenkou::gridKey(int key, Qt::KeyboardModifiers modifiers)
{
    const int row = ssHenkou->currentRow() + 1;
    const int column = ssHenkou->currentColumn() + 1;
    const bool last = row == kGridRows && column == kGridColumns;
    switch (key) {
    case Qt::Key_Delete:
        fncDelete();
        return true;
    case Qt::Key_Tab:
        if (last) {
            focusField(txtInp[16]);
            return true;
        }
        return false;
    case Qt::Key_Backtab:
        if (row == 1 && column == 1) {
            focusField(chkHenko[7]);
            return true;
        }
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Only plain Enter leaves the last cell, so Ctrl+Enter can still start a new line in it.
        if (last && modifiers == Qt::NoModifier) {
            focusField(txtInp[16]);
            return true;
        }
        return false;
    case Qt::Key_Left:
    case Qt::Key_Up:
        // In the first column Up acts like Left and goes to the end of the row above. From row 3
        // the target is index 3 - 2 = 1, which is row 2, in the last column.
        if (column != 1)
            return false;
        if (row == 1)
            focusField(chkHenko[7]);
        else
            ssHenkou->moveToCell(row - 2, kGridColumns - 1);
        return true;
    case Qt::Key_Right:
        // Row counts from 1, so used as an index from 0 it already names the next row: from row 3
        // it moves to index 3, the start of row 4. After the last row the attachments box follows.
        if (column != kGridColumns)
            return false;
        if (row == kGridRows)
            focusField(txtInp[16]);
        else
            ssHenkou->moveToCell(row, 0);
        return true;
    default:
        return false;
    }
}

long frmHenkou::fncCut()
{
    return documents::gridCut(documents::focusedGrid({ssHenkou}));
}

long frmHenkou::fncCopy()
{
    return documents::gridCopy(documents::focusedGrid({ssHenkou}));
}

long frmHenkou::fncPaste()
{
    return documents::gridPaste(documents::focusedGrid({ssHenkou}));
}

long frmHenkou::fncDelete()
{
    return documents::gridDelete(documents::focusedGrid({ssHenkou}));
}

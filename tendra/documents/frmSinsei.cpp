/*
 * Builds the three pages of the application form and keeps them in step with the application
 * record in the application state. Each entry passes through a handler that checks it, compares it
 * with the record, raises gbDataChanged on a difference and stores it; the way back is
 * ShowApplicationData, which fills the widgets under a Filling guard that makes the handlers
 * return early. The constructor adds the tool buttons, builds the pages, fills the lists and then
 * the data, since each step uses what the one before made. The key handlers move the focus through
 * fields, grids and pages.
 */
#include "frmSinsei.h"

#include "furiganaedit.h"
#include "sinseirules.h"

#include <typedentry.h>
#include <agentinfo.h>
#include <applicationstate.h>
#include <apptitle.h>
#include <basKihonReferring.h>
#include <dateentry.h>
#include <entrylimit.h>
#include <fieldhelpers.h>
#include <mdlMaster.h>
#include <msgbox.h>
#include <resstrings.h>
#include <spreadgrid.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

#include <algorithm>

namespace {

using widgets::CellKind;
using widgets::CellType;
using widgets::SpreadGrid;

// Page sizes in twips, whereas the widgets are placed in pixels at 15 twips each: 10695 / 15 =
// 713, the width given to the first page's title.
constexpr int kFirstPageWidth = 10695;
constexpr int kFirstPageHeight = 10365;
constexpr int kSecondPageWidth = 9915;
constexpr int kSecondPageHeight = 5520;
constexpr int kTradeInitialsRow = 0;  // grid rows of the trade grid, 0-based
constexpr int kLicensedRow = 1;
constexpr int kBidRow = 3;
const QString kTradeInitials = QStringLiteral("土建大左と石屋電管夕鋼筋ほし板ガ塗防内機絶通園井具水消清");

// The completed-amounts grid in the form's own numbering: rows 1-33, columns 1-29.
constexpr int kAmountRows = 33;
// Code that works with this grid counts rows and columns from 1 and subtracts 1 on each grid call.
// Rows 4-32 are the 29 work types and row 33 holds the totals.
constexpr int kAmountColumns = 29;
constexpr int kTotalRow = 33;

// The caption is set 2 pixels lower than the given y, so that a caption and a field given the same
// y look level.
QLabel *label(QWidget *parent, const QString &text, int x, int y)
{
    auto *l = new QLabel(text, parent);
    l->move(x, y + 2);
    l->adjustSize();
    return l;
}

// The size is fixed as well as set, so it holds against later resizing by a layout.
void place(QWidget *widget, int x, int y, int width, int height = 20)
{
    widget->setGeometry(x, y, width, height);
    widget->setFixedSize(width, height);
}

// Returns the record itself and not a copy: an assignment through it takes effect at once, so a
// caller has to compare before it writes.
ApplicationForm &form()
{
    return appState().gtApplicationForm;
}

// Raises the flag but never clears it: false leaves a change noted earlier in force. Handlers can
// therefore report each field by itself.
void markChanged(bool changed)
{
    if (changed)
        appState().gbDataChanged = true;
}

CellType cellOf(CellKind kind, Qt::Alignment alignment = Qt::AlignCenter)
{
    CellType type;
    type.kind = kind;
    type.alignment = alignment;
    return type;
}

} // namespace

frmSinsei::frmSinsei(QWidget *parent)
    : DocumentWindow(0, QStringLiteral("SINSEI"), LoadResString(10), parent)
{
    setObjectName(QStringLiteral("frmSinsei"));
    QAction *page1 = addToolButton(QStringLiteral("sinsei"), QStringLiteral("申請(1)"),
                                   QStringLiteral("申請書入力画面を表示します"));
    QAction *page2 = addToolButton(QStringLiteral("sinsei2"), QStringLiteral("申請(2)"),
                                   QStringLiteral("申請書入力画面を表示します"));
    QAction *amounts = addToolButton(QStringLiteral("kanko"), QStringLiteral("完工高"),
                                     QStringLiteral("完成工事高入力画面を表示します"));
    addToolSeparator();
    QAction *reset = addToolButton(QStringLiteral("init1"), QStringLiteral("国交省"),
                                   QStringLiteral("国交省様式の項目に初期化します"));
    connect(page1, &QAction::triggered, this, [this] { ChangeApplicationPage(0); });
    connect(page2, &QAction::triggered, this, [this] { ChangeApplicationPage(1); });
    connect(amounts, &QAction::triggered, this, [this] { ChangeApplicationPage(2); });
    // Number 3 is no page: ChangeApplicationPage takes it as the command to reset the names, and
    // the page shown stays.
    connect(reset, &QAction::triggered, this, [this] { ChangeApplicationPage(3); });

    buildFirstPage();
    // The boxes must exist already, so this follows buildFirstPage. Each triple is year, month and
    // day of one date, and the function passed along gives the date the record holds.
    keepEraDateBoxes({field(2), field(3), field(4)}, [] { return form().CoopDate; });
    keepEraDateBoxes({field(8), field(9), field(10)}, [] { return form().ApplyDate; });
    buildSecondPage();
    buildAmountsPage();
    InitComboList();
    InitComboList2();
    ShowApplicationData(0);
    ShowApplicationData(1);
    Change_OtherName();
    ChangeApplicationPage(0);
    if (documentShell().largeFonts && documentShell().largeFonts())
        ChangeSize(1.3);
}

frmSinsei::~frmSinsei() = default;

// Looks in two arrays, because the name fields 15, 17, 19 and 21 have their own class and stand in
// txtName. An index outside 0-42 gives null, and so does a field that is not built yet.
QLineEdit *frmSinsei::field(int index) const
{
    if (index < 0 || index > 42)
        return nullptr;
    return txtInp[index] ? txtInp[index] : static_cast<QLineEdit *>(txtName[index]);
}

// Fields are made through the text helper, whose index selects the definition, the record entry
// and the handler alike. The order in which they are created does not matter for the keyboard, as
// the order is set at the end.
void frmSinsei::buildFirstPage()
{
    auto *page = new QWidget;
    const auto &defs = sinsei::fieldDefs();
    const auto text = [&](int index, int x, int y, int width) {
        const sinsei::FieldDef &def = defs[index];
        QLineEdit *line = nullptr;
        if (index == 15 || index == 17 || index == 19 || index == 21) {
            auto *name = new FuriganaLineEdit(page);
            txtName[index] = name;
            // What is typed into a name field yields its reading, which is appended to the
            // furigana field one index lower, for instance from 15 to 14. Setting text by program
            // does not finish an edit there, so the field is stored explicitly.
            connect(name, &FuriganaLineEdit::readingCaptured, this, [this, index](const QString &reading) {
                QLineEdit *furigana = field(index - 1);
                furigana->setText(furigana->text() + sinsei::readingForFurigana(reading));
                StoreApplicationField(index - 1);
            });
            line = name;
        } else {
            line = new QLineEdit(page);
            txtInp[index] = line;
        }
        line->setObjectName(QStringLiteral("txtInp%1").arg(index));
        place(line, x, y, width);
        widgets::limitEntryBytes(line, def.byteLimit);
        // Ratios take digits and a point, and the remaining rules except Text take digits alone.
        // This filters characters only; the value is checked in leaveField.
        if (def.rule == sinsei::FieldRule::Ratio)
            widgets::allowOnly(line, QStringLiteral("[0-9.]*"));
        else if (def.rule != sinsei::FieldRule::Text)
            widgets::allowOnly(line, QStringLiteral("[0-9]*"));
        if (index == 0 || index == 1 || (index >= 2 && index <= 4) || (index >= 8 && index <= 10))
            line->setAlignment(Qt::AlignCenter);
        if (index == 5 || (index >= 33 && index <= 35))
            line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        widgets::SetImeMode(line, def.imeMode);
        watchField(line, QString::fromUtf8(def.help));
        // A date's boxes make one entry: the date is taken as the focus leaves them, whichever
        // box was typed into; it goes into the record as a date, which passing through keeps.
        if (sinsei::dateOfField(form(), index))
            connect(line, &QLineEdit::editingFinished, this, [this, index] { leaveField(index); });
        else
            widgets::takeTypedEntry(line, this, [this, index] { leaveField(index); });
    };

    auto *title = new QLabel(QStringLiteral("一般競争（指名競争）参加資格審査申請書"), page);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(0, 6, 713, 26);

    label(page, QStringLiteral("申請区分"), 20, 40);
    const char *const kinds[] = {"新規", "更新", "無記入"};
    for (int i = 0; i < 3; ++i) {
        optInp[i] = new QRadioButton(QString::fromUtf8(kinds[i]), page);
        place(optInp[i], 100 + 70 * i, 40, 68);
        watchField(optInp[i], QStringLiteral("申請区分を選択してください。"));
        // Switching one button on switches another off, and both signal. Acting on the one that
        // goes on suffices, since storeOptions reads all three and the old one is already off by
        // then.
        connect(optInp[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                storeOptions();
        });
    }
    cmdSansho = new QPushButton(QStringLiteral("基本情報参照(&A)..."), page);
    place(cmdSansho, 470, 36, 230, 24);
    connect(cmdSansho, &QPushButton::clicked, this, &frmSinsei::cmdSansho_Click);
    cmdSakuseisya = new QPushButton(QStringLiteral("代理・代行申請者情報参照(&R)..."), page);
    place(cmdSakuseisya, 470, 64, 230, 24);
    connect(cmdSakuseisya, &QPushButton::clicked, this, &frmSinsei::cmdSakuseisya_Click);

    label(page, QStringLiteral("許可番号　大臣・知事コード"), 20, 64);
    text(0, 190, 64, 30);
    label(page, QStringLiteral("第"), 226, 64);
    text(1, 244, 64, 70);
    label(page, QStringLiteral("号"), 320, 64);

    label(page, QStringLiteral("官公需適格組合証明　取得年月日"), 20, 88);
    text(2, 220, 88, 30);
    label(page, QStringLiteral("年"), 252, 88);
    text(3, 270, 88, 30);
    label(page, QStringLiteral("月"), 302, 88);
    text(4, 320, 88, 30);
    label(page, QStringLiteral("日　　証明書の番号"), 352, 88);
    text(5, 470, 88, 100);

    text(6, 20, 112, 30);
    label(page, QStringLiteral("・"), 54, 112);
    text(7, 70, 112, 30);
    label(page, QStringLiteral("年度において、"), 104, 112);
    // The slots used are 0, the office applied to, and 2, the representative's title. Both are
    // made here, while the second is placed further down.
    for (const int i : {0, 2}) {
        cboInp[i] = new QComboBox(page);
        cboInp[i]->setEditable(true);
        // Typed text is used as it is but does not join the list.
        cboInp[i]->setInsertPolicy(QComboBox::NoInsert);
        widgets::SetImeMode(cboInp[i], 4);
        widgets::takeTypedEntry(cboInp[i]->lineEdit(), this, [this, i] {
            if (isFilling())
                return;
            const QString value = cboInp[i]->currentText().trimmed();
            // The comparison must come before the assignment below, or no change would ever be
            // seen.
            markChanged(i == 0 ? value != form().Office : value != form().RepTitle);
            (i == 0 ? form().Office : form().RepTitle) = value;
        });
    }
    place(cboInp[0], 200, 112, 300);
    watchField(cboInp[0], QStringLiteral("申請先を入力してください。"));
    connect(cboInp[0], &QComboBox::activated, this, &frmSinsei::targetChosen);
    label(page, QStringLiteral("で行われる建設工事に係る競争に参加する資格の審査を申請します。"), 20, 136);
    label(page, QStringLiteral("なお、この申請書及び添付書類の内容については、事実と相違しないことを誓約します。"), 20, 160);

    label(page, QStringLiteral("申請年月日"), 20, 184);
    text(8, 110, 184, 30);
    label(page, QStringLiteral("年"), 142, 184);
    text(9, 160, 184, 30);
    label(page, QStringLiteral("月"), 192, 184);
    text(10, 210, 184, 30);
    label(page, QStringLiteral("日"), 242, 184);

    label(page, QStringLiteral("提出先"), 20, 208);
    text(11, 110, 208, 400);
    label(page, QStringLiteral("殿"), 516, 208);

    label(page, QStringLiteral("郵便番号"), 20, 232);
    text(12, 110, 232, 40);
    label(page, QStringLiteral("－"), 153, 232);
    text(13, 170, 232, 50);

    label(page, QStringLiteral("住所"), 20, 268);
    label(page, QStringLiteral("ﾌﾘｶﾞﾅ"), 70, 256);
    text(15, 110, 280, 560);
    text(14, 110, 256, 560);

    label(page, QStringLiteral("商号又は名称"), 20, 316);
    label(page, QStringLiteral("ﾌﾘｶﾞﾅ"), 70, 304);
    text(17, 110, 328, 560);
    text(16, 110, 304, 560);

    label(page, QStringLiteral("役職"), 20, 364);
    place(cboInp[2], 60, 364, 150);
    watchField(cboInp[2], QStringLiteral("役職を選択又は入力してください。"));
    // A choice from the list is stored at once by the same compare-and-store as typed text.
    connect(cboInp[2], &QComboBox::activated, this, [this] {
        if (isFilling())
            return;
        const QString value = cboInp[2]->currentText().trimmed();
        markChanged(value != form().RepTitle);
        form().RepTitle = value;
    });
    label(page, QStringLiteral("代表者氏名"), 220, 364);
    label(page, QStringLiteral("ﾌﾘｶﾞﾅ"), 300, 352);
    text(19, 340, 376, 330);
    text(18, 340, 352, 330);

    label(page, QStringLiteral("担当者氏名"), 20, 412);
    label(page, QStringLiteral("ﾌﾘｶﾞﾅ"), 70, 400);
    text(21, 110, 424, 330);
    text(20, 110, 400, 330);

    // Lays out three fields with consecutive indexes, joined by dashes: phone(22, ...) makes
    // fields 22, 23 and 24. The field definitions must keep such triples together.
    const auto phone = [&](int first, int x, int y) {
        text(first, x, y, 55);
        label(page, QStringLiteral("－"), x + 57, y);
        text(first + 1, x + 72, y, 45);
        label(page, QStringLiteral("－"), x + 119, y);
        text(first + 2, x + 134, y, 45);
    };
    label(page, QStringLiteral("担当者電話番号"), 20, 452);
    phone(22, 130, 452);
    label(page, QStringLiteral("内線"), 320, 452);
    text(25, 356, 452, 50);
    label(page, QStringLiteral("本社（店）電話番号"), 20, 476);
    phone(26, 130, 476);
    label(page, QStringLiteral("FAX番号"), 340, 476);
    phone(29, 400, 476);
    label(page, QStringLiteral("メールアドレス"), 20, 500);
    text(32, 130, 500, 300);
    label(page, QStringLiteral("電子入札用ＩＣカードの登録番号"), 20, 524);
    text(33, 220, 524, 140);
    label(page, QStringLiteral("営業年数"), 380, 524);
    text(34, 440, 524, 40);
    label(page, QStringLiteral("年　総職員数"), 484, 524);
    text(35, 570, 524, 60);
    label(page, QStringLiteral("人"), 634, 524);

    auto *agent = new QGroupBox(QStringLiteral("申請代理人（代理申請時使用欄）"), page);
    agent->setGeometry(10, 550, 690, 66);
    // The fields inside the frame are children of the page and not of the box, so the box goes to
    // the bottom of the stack, where it cannot cover them.
    agent->lower();
    label(page, QStringLiteral("郵便番号"), 20, 568);
    text(36, 80, 568, 40);
    label(page, QStringLiteral("－"), 122, 568);
    text(37, 138, 568, 50);
    label(page, QStringLiteral("電話番号"), 210, 568);
    phone(38, 270, 568);
    label(page, QStringLiteral("住所"), 20, 592);
    text(41, 60, 592, 330);
    label(page, QStringLiteral("氏名"), 400, 592);
    text(42, 440, 592, 200);

    label(page, QStringLiteral("外資状況"), 20, 624);
    const char *const boxes[] = {"1 外国籍会社", "2 日本国籍会社", "3 日本国籍会社"};
    const auto &foreign = sinsei::foreignDefs();
    // Index k selects the definition, the widget and the record entry. The fields start disabled;
    // enableForeignTexts opens them once their box is ticked.
    const auto foreignText = [&](int k, int x, int y, int width) {
        txtGaisi[k] = new QLineEdit(page);
        txtGaisi[k]->setObjectName(QStringLiteral("txtGaisi%1").arg(k));
        place(txtGaisi[k], x, y, width);
        widgets::limitEntryBytes(txtGaisi[k], foreign[k].byteLimit);
        if (foreign[k].rule == sinsei::FieldRule::Ratio) {
            widgets::allowOnly(txtGaisi[k], QStringLiteral("[0-9.]*"));
            txtGaisi[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        widgets::SetImeMode(txtGaisi[k], foreign[k].imeMode);
        txtGaisi[k]->setEnabled(false);
        watchField(txtGaisi[k], QString::fromUtf8(foreign[k].help));
        widgets::takeTypedEntry(txtGaisi[k], this, [this, k] { leaveForeignText(k); });
    };
    for (int k = 0; k < 3; ++k) {
        chkGaisi[k] = new QCheckBox(QString::fromUtf8(boxes[k]), page);
        place(chkGaisi[k], 90, 624 + 22 * k, 130);
        watchField(chkGaisi[k], QStringLiteral("外資系企業の場合のみ該当する会社区分を選択してください。"));
        // The clicked signal comes from the user's action and not from setChecked, so filling the
        // page from the record does not run checkClicked.
        connect(chkGaisi[k], &QCheckBox::clicked, this, [this, k] { checkClicked(k); });
        label(page, QStringLiteral("国名"), 224, 624 + 22 * k);
    }
    // Boxes 0 and 1 have one text each, the country. Box 2 has texts 2 to 5: country, ratio,
    // country, ratio.
    foreignText(0, 260, 624, 150);
    foreignText(1, 260, 646, 150);
    label(page, QStringLiteral("外資比率：100％"), 420, 646);
    foreignText(2, 260, 668, 110);
    label(page, QStringLiteral("比率"), 374, 668);
    foreignText(3, 404, 668, 40);
    label(page, QStringLiteral("％　国名"), 446, 668);
    foreignText(4, 500, 668, 110);
    label(page, QStringLiteral("比率"), 614, 668);
    foreignText(5, 644, 668, 40);
    label(page, QStringLiteral("％"), 686, 668);

    // Tab order as on the paper form.
    m_order = {optInp[0], optInp[1], optInp[2]};
    // Adds fields 0-7, the office list, then fields 8-13; at 14 the loop ends. Fields 14-21 follow
    // in pairs with the name before its furigana, though the furigana stands above it on the page.
    for (int i = 0; i <= 14; ++i) {
        if (i == 8)
            m_order << cboInp[0];
        if (i == 14)
            break;
        m_order << field(i);
    }
    for (const int i : {15, 14, 17, 16})
        m_order << field(i);
    m_order << cboInp[2];
    for (const int i : {19, 18, 21, 20})
        m_order << field(i);
    for (int i = 22; i <= 42; ++i)
        m_order << field(i);
    m_order << chkGaisi[0] << txtGaisi[0] << chkGaisi[1] << txtGaisi[1] << chkGaisi[2];
    for (int k = 2; k < 6; ++k)
        m_order << txtGaisi[k];
    // Qt's Tab chain is made from the same list that nextOf and previousOf search, so Tab, Enter
    // and the arrow keys agree. A new field has to be entered in m_order to be reached by all of
    // them.
    for (int i = 1; i < m_order.size(); ++i)
        setTabOrder(m_order.at(i - 1), m_order.at(i));
    addPicturePage(page, kFirstPageWidth, kFirstPageHeight);
}

void frmSinsei::buildSecondPage()
{
    auto *page = new QWidget;
    auto *title = new QLabel(QStringLiteral("申請書（２）"), page);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->move(20, 8);
    sprSin = new SpreadGrid(page);
    // This also places the grid, and the row captions below take their position and height from
    // it, so it has to come first.
    SetupTradeGrid();
    // The captions stand beside the rows they name, right-aligned up to the grid.
    const auto rowCaption = [&](int row, const QString &text) {
        auto *caption = new QLabel(text, page);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Starts at 10 and is 16 narrower than the grid's x, so it ends 6 pixels short of the
        // grid: with x at 170 it runs from 10 to 164.
        caption->setGeometry(10, sprSin->y() + sprSin->frameWidth() + sprSin->rowViewportPosition(row),
                             sprSin->x() - 16, sprSin->rowHeight(row));
    };
    rowCaption(kLicensedRow, QStringLiteral("許可を受けている建設業"));
    rowCaption(kBidRow, QStringLiteral("入札を希望する建設業"));
    watchGrid(sprSin, false);  // the trade marks take no clipboard commands
    connect(sprSin, &SpreadGrid::cellEdited, this, &frmSinsei::tradeChanged);
    // The text depends on the row entered; the old cell and the column play no part, and the move
    // is not refused here.
    connect(sprSin, &SpreadGrid::leaveCell, this, [this](int, int, int newRow, int, bool *) {
        showHelp(newRow == kLicensedRow ? QStringLiteral("許可を受けている建設業を入力してください。")
                                        : QStringLiteral("入札申請する建設業を入力してください。"));
    });
    auto *note = new QLabel(QStringLiteral("その他欄は特殊な入力項目があった場合のみ使用します"), page);
    note->move(20, 112);
    for (int k = 0; k < 10; ++k) {
        // Two columns of five: field 7 has x = 340 and y = 140 + 26 * 2 = 192.
        const int x = k < 5 ? 20 : 340;
        const int y = 140 + 26 * (k % 5);
        lblOther[k] = new QLabel(page);
        lblOther[k]->setGeometry(x, y + 2, 90, 18);
        txtOther[k] = new QLineEdit(page);
        txtOther[k]->setObjectName(QStringLiteral("txtOther%1").arg(k));
        place(txtOther[k], x + 92, y, 210);
        widgets::limitEntryBytes(txtOther[k], 50);
        widgets::SetImeMode(txtOther[k], 4);
        watchField(txtOther[k], QStringLiteral("予備です。"));
        widgets::takeTypedEntry(txtOther[k], this, [this, k] { leaveOtherField(k); });
        if (k > 0)
            setTabOrder(txtOther[k - 1], txtOther[k]);
    }
    addPicturePage(page, kSecondPageWidth, kSecondPageHeight);
}

// Four rows: the initials, the licensed marks, a thin spacer and the bids. Column 0 is a locked
// strip of 15 twips, so that trade n of 28 stands in grid column n.
void frmSinsei::SetupTradeGrid()
{
    sprSin->setRowCount(4);
    sprSin->setColumnCount(29);
    sprSin->horizontalHeader()->hide();
    sprSin->verticalHeader()->hide();
    sprSin->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sprSin->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The marks are one character in cells of 250 twips and the spacer row is 100 twips: the
    // headers' minimum, made for captions, would widen the grid past its page.
    sprSin->horizontalHeader()->setMinimumSectionSize(1);
    sprSin->verticalHeader()->setMinimumSectionSize(1);
    sprSin->setColumnType(0, cellOf(CellKind::Locked));
    sprSin->setColumnWidthTwips(0, 15);
    CellType mark = cellOf(CellKind::Text);
    for (int column = 1; column < 29; ++column) {
        sprSin->setColumnWidthTwips(column, 250);
        // The whole column gets the mark type; rows 0 and 2 are then locked cell by cell, which
        // leaves rows 1 and 3 open for entry.
        sprSin->setColumnType(column, mark);
        sprSin->setCellType(kTradeInitialsRow, column, cellOf(CellKind::Locked));
        sprSin->setCellType(2, column, cellOf(CellKind::Locked));
        // Column 15 (しゅんせつ) takes two characters where the others take one.
        sprSin->setText(kTradeInitialsRow, column, column == 14 ? QStringLiteral("しゅ") : kTradeInitials.mid(column - 1, 1));
    }
    // "しゅ" in 8.5-point type is wider than its column: narrowed to fit rather than cut
    // to an ellipsis, so that the heading still reads.
    QFont small = sprSin->font();
    small.setPointSizeF(8.5);
    const int room = sprSin->columnWidth(14) - 2;
    const int needed = QFontMetrics(small).horizontalAdvance(QStringLiteral("しゅ"));
    // The stretch is the percentage that fits: 15 pixels of room for a needed 20 give 75. It does
    // not go below 50, and a column without room keeps the normal width.
    if (needed > room && room > 0)
        small.setStretch(std::max(50, 100 * room / needed));
    sprSin->item(kTradeInitialsRow, 14)->setFont(small);
    sprSin->setTextElideMode(Qt::ElideNone);
    sprSin->setRowHeightTwips(0, 240);
    sprSin->setRowHeightTwips(1, 300);
    sprSin->setRowHeightTwips(2, 100);
    sprSin->setRowHeightTwips(3, 300);
    widgets::SetImeMode(sprSin, 2);
    // The grid is sized to the sum of its cells, as its scroll bars are switched off and a cell
    // beyond the edge would be out of view.
    int width = 0;
    for (int column = 0; column < 29; ++column)
        width += sprSin->columnWidth(column);
    int height = 0;
    for (int row = 0; row < 4; ++row)
        height += sprSin->rowHeight(row);
    // One pixel more than the cells, so the last border shows.
    place(sprSin, 170, 40, width + 2, height + 2);
}

void frmSinsei::buildAmountsPage()
{
    ssKojidaka = new SpreadGrid(this);
    SetupKojidakaGrid();
    watchGrid(ssKojidaka, true);
    // The grid signals positions counted from 0; the handlers take them counted from 1, and the
    // conversion is made here and in the next link.
    connect(ssKojidaka, &SpreadGrid::cellEdited, this,
            [this](int row, int column) { kojidakaChanged(row + 1, column + 1); });
    connect(ssKojidaka, &SpreadGrid::leaveCell, this, [this](int, int, int newRow, int newColumn, bool *cancel) {
        kojidakaLeaveCell(newRow + 1, newColumn + 1, cancel);
    });
    addGridPage(ssKojidaka);
}

void frmSinsei::SetupKojidakaGrid()
{
    SpreadGrid *g = ssKojidaka;
    g->setRowCount(kAmountRows);
    g->setColumnCount(kAmountColumns);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    // These two helpers take rows and columns counted from 1; direct calls on g in this method
    // count from 0.
    const auto cell = [g](int row, int column, const CellType &type) { g->setCellType(row - 1, column - 1, type); };
    const auto caption = [g](int row, int column, const QString &text) { g->setText(row - 1, column - 1, text); };
    const int widths[] = {310, 300, 2000, 1500, 1500, 1500};
    for (int column = 1; column <= kAmountColumns; ++column) {
        // The first six columns have their own widths, the last takes 500 for the row count, and
        // the 22 bureau columns between them take 310 each.
        g->setColumnWidthTwips(column - 1, column <= 6 ? widths[column - 1] : column == 29 ? 500 : 310);
        for (int row = 1; row <= 2; ++row)
            cell(row, column, cellOf(CellKind::Locked));
    }
    g->setRowHeightTwips(0, 240);
    g->setRowHeightTwips(1, 270);
    g->setRowHeightTwips(2, 770);
    for (int row = 4; row <= kTotalRow; ++row)
        g->setRowHeightTwips(row - 1, 270);

    CellType number = cellOf(CellKind::Text);
    number.digitsOnly = true;
    number.byteLimit = 2;
    CellType name = cellOf(CellKind::Combo, Qt::AlignLeft | Qt::AlignVCenter);
    name.items = sinsei::categoryNameChoices();
    name.byteLimit = 60;
    name.charLimit = 30;  // what the record keeps of a work type's name
    CellType amount = cellOf(CellKind::Number, Qt::AlignRight | Qt::AlignVCenter);
    amount.maximum = 9999999999LL;
    amount.thousands = true;
    CellType total = amount;
    // The total must hold the sum of 29 rows at their maximum: 29 * 9,999,999,999 =
    // 289,999,999,971, just under this limit.
    total.maximum = 290000000000LL;
    CellType bureauName = cellOf(CellKind::Text);
    // Five characters is also where kojidakaChanged cuts a bureau name, so the two limits have to
    // change together.
    bureauName.byteLimit = 10;
    bureauName.charLimit = 5;
    const CellType check = cellOf(CellKind::Check);
    const CellType fixed = cellOf(CellKind::Static);

    for (const int column : {1, 2, 3, 4, 5, 6, 29})
        cell(3, column, cellOf(CellKind::Locked));
    for (int column = 7; column <= 28; ++column)
        cell(3, column, bureauName);
    // The work-type rows 4-32: a tick, a number, a name, three amounts, 22 bureau ticks and a
    // locked count.
    for (int row = 4; row < kTotalRow; ++row) {
        cell(row, 1, check);
        cell(row, 2, number);
        cell(row, 3, name);
        for (int column = 4; column <= 6; ++column)
            cell(row, column, amount);
        for (int column = 7; column <= 28; ++column)
            cell(row, column, check);
        cell(row, 29, cellOf(CellKind::Locked));
    }
    cell(kTotalRow, 1, cellOf(CellKind::Locked));
    cell(kTotalRow, 2, number);
    cell(kTotalRow, 3, cellOf(CellKind::Static, Qt::AlignCenter));
    // The totals stay open to entry even though they are computed; kojidakaChanged keeps a typed
    // one until the column is added up again.
    for (int column = 4; column <= 6; ++column)
        cell(kTotalRow, column, total);
    for (int column = 7; column <= 29; ++column)
        cell(kTotalRow, column, fixed);

    // Long captions are split over rows 2 and 3, and the cuts must add up to the whole: 6 + 6
    // characters here, 4 + 5 for each of the two below.
    const QString category = QStringLiteral("競争参加資格希望工種区分");
    caption(2, 3, category.left(6));
    caption(3, 3, category.right(6));
    const QString before = QStringLiteral("基準決算以前の決算");
    const QString average = QStringLiteral("年間平均完成工事高");
    const QString thousand = QStringLiteral("   (千円)");
    caption(2, 4, before.left(4));
    caption(3, 4, before.right(5) + QLatin1Char('\n') + thousand);
    caption(2, 5, QStringLiteral("基準決算"));
    caption(3, 5, thousand);
    caption(2, 6, average.left(4));
    caption(3, 6, average.right(5) + QLatin1Char('\n') + thousand);
    const QString bureaus = QStringLiteral("申請を希望する部局");
    // Columns 7-28 are numbered 01 to 22.
    for (int column = 7; column <= 28; ++column)
        caption(2, column, QStringLiteral("%1").arg(column - 6, 2, 10, QLatin1Char('0')));
    // One character to a column: the nine characters of the caption fill columns 14-22, in the
    // middle of the bureau columns.
    for (int column = 14; column <= 22; ++column)
        caption(1, column, bureaus.mid(column - 14, 1));
    caption(2, 29, QStringLiteral("合計"));
    g->setFrozen(3, 3);
    g->setCurrentCell(3, 2);
}

// Refilling a combo box replaces its edit text, so the text is saved and put back; a typed title
// that is not in the list survives. The Filling guard keeps the handlers quiet meanwhile.
void frmSinsei::InitComboList()
{
    QComboBox *combo = cboInp[2];
    const Filling filling(this);
    const QString text = combo->currentText();
    combo->hide();
    combo->clear();
    combo->addItems(positionTitles().gstrPositionTitles);
    combo->setEditText(text);
    combo->show();
}

void frmSinsei::InitComboList2()
{
    QComboBox *combo = cboInp[0];
    const Filling filling(this);
    const QString text = combo->currentText();
    combo->clear();
    // The entries must stay in the order of gtSubmissionTargets, because targetChosen takes the
    // list index as the index of the target.
    for (const SubmissionTarget &target : std::as_const(appState().gtSubmissionTargets))
        combo->addItem(target.Organisation);
    combo->setEditText(text);
}

void frmSinsei::Change_OtherName()
{
    for (int k = 0; k < 10; ++k)
        lblOther[k]->setText(form().OtherNames[k]);
}

// Part 0 covers both the first and the second page, part 1 the amounts grid; any other value
// changes nothing.
void frmSinsei::ShowApplicationData(int part)
{
    const Filling filling(this);
    const ApplicationForm &f = form();
    if (part == 0) {
        for (int i = 0; i <= 42; ++i)
            field(i)->setText(sinsei::recordText(f, i));
        cboInp[0]->setEditText(f.Office);
        cboInp[2]->setEditText(f.RepTitle);
        for (int i = 0; i < 3; ++i)
            optInp[i]->setChecked(f.Kind[i]);
        for (int k = 0; k < 3; ++k)
            chkGaisi[k]->setChecked(f.Foreign[k]);
        for (int k = 0; k < 6; ++k)
            txtGaisi[k]->setText(f.ForeignTexts[k]);
        // Setting the boxes by program does not signal a click, so the texts have to be enabled or
        // disabled here.
        enableForeignTexts();
        const ApplicationExtra &extra = appState().gtApplicationExtra;
        // Each row is one stored string, Texts[0] for the licences and Texts[1] for the bids. It
        // is split into 28 fields, and field k goes to column k + 1.
        for (const int row : {kLicensedRow, kBidRow}) {
            const QStringList fields = sinsei::tradeListFields(extra.Texts[row == kLicensedRow ? 0 : 1]);
            for (int k = 0; k < 28; ++k)
                sprSin->setText(row, k + 1, fields.at(k));
        }
        for (int k = 0; k < 10; ++k)
            txtOther[k]->setText(f.OtherValues[k]);
    } else if (part == 1) {
        fillAmountsGrid();
    }
}

// Shows the flat arrays of the record. Amounts holds three blocks of 30, one for each amount
// column, with the total last in its block: row 33 gives r = 29, so its third amount is at 29 + 60
// = 89. WorkTypes holds 30 numbers and then 30 names.
void frmSinsei::fillAmountsGrid()
{
    const Filling filling(this);
    const ApplicationForm &f = form();
    SpreadGrid *g = ssKojidaka;
    const auto set = [g](int row, int column, const QString &text) { g->setText(row - 1, column - 1, text); };
    // A count of 0 is shown as a blank cell.
    const auto count = [](qint16 n) { return n > 0 ? QString::number(n) : QString(); };
    for (int column = 7; column <= 28; ++column)
        set(3, column, f.Bureaus[column - 7]);
    for (int row = 4; row <= kTotalRow; ++row) {
        const int r = row - 4;
        for (int k = 0; k < 3; ++k)
            set(row, 4 + k, f.Amounts[r + 30 * k]);
        set(row, 2, f.WorkTypes[r]);
        set(row, 3, f.WorkTypes[30 + r]);
        // The total row shares amounts, number and name with the others but has no ticks of its
        // own.
        if (row == kTotalRow)
            break;
        // In Wishes, index 0 is the tick in column 1, and indexes 1-22 are the bureaus in columns
        // 7-28.
        for (int column = 7; column <= 28; ++column)
            set(row, column, f.Wishes(r, column - 6) != 0 ? QStringLiteral("1") : QStringLiteral("0"));
        set(row, 1, f.Wishes(r, 0) != 0 ? QStringLiteral("1") : QStringLiteral("0"));
        set(row, 29, count(f.RowCounts[r]));
    }
    // Entry 0 of BureauCounts is the grand count, and entries 1-22 belong to the bureaus.
    for (int column = 7; column <= 28; ++column)
        set(kTotalRow, column, count(f.BureauCounts[column - 6]));
    set(kTotalRow, 29, count(f.BureauCounts[0]));
}

// Runs when an entry is finished. The text is first put into the form its rule gives and shown
// that way under a Filling guard; then a date box goes through the date as a whole, and other
// fields are stored singly.
void frmSinsei::leaveField(int index)
{
    if (isFilling())
        return;
    QLineEdit *line = field(index);
    const QString checked = sinsei::checkOnLeave(sinsei::fieldDefs()[index].rule, line->text());
    if (checked != line->text()) {
        const Filling filling(this);
        line->setText(checked);
    }
    // A date is stored whole once its boxes make one: a part that makes no date, or a date
    // left with a part missing, is refused and the record keeps its date.
    if (sinsei::dateOfField(form(), index)) {
        EraDate date;
        // Only a result of Taken reaches the record; otherwise the stored date stays as it was.
        if (takeEraDateBoxes(line, date) == DateBoxesTaken::Taken)
            storeDate(index, date);
        return;
    }
    StoreApplicationField(index);
}

// Any box of a date may be passed: indexes below 8 mean boxes 2-4, the others 8-10. All three are
// refilled, because storing can change how a part is written.
void frmSinsei::storeDate(int index, const EraDate &date)
{
    markChanged(sinsei::storeDate(form(), index, date));
    // The boxes show the numbers as the record holds them.
    const Filling filling(this);
    const int first = index < 8 ? 2 : 8;
    for (int i = first; i < first + 3; ++i)
        field(i)->setText(sinsei::recordText(form(), i));
}

// Stores the text as it stands without the check made in leaveField; an index with no field does
// nothing.
void frmSinsei::StoreApplicationField(int index)
{
    if (QLineEdit *line = field(index))
        markChanged(sinsei::storeField(form(), index, line->text()));
}

// Here the checked text is what goes into the record, so the field and the record agree even when
// the rule changed the input.
void frmSinsei::leaveForeignText(int index)
{
    if (isFilling())
        return;
    QLineEdit *line = txtGaisi[index];
    const QString checked = sinsei::checkOnLeave(sinsei::foreignDefs()[index].rule, line->text());
    if (checked != line->text()) {
        const Filling filling(this);
        line->setText(checked);
    }
    markChanged(sinsei::storeForeignText(form(), index, checked));
}

void frmSinsei::leaveOtherField(int index)
{
    if (isFilling())
        return;
    // Surrounding blanks are removed for the record, so blanks alone count as empty; the field
    // itself is not rewritten.
    const QString value = txtOther[index]->text().trimmed();
    markChanged(value != form().OtherValues[index]);
    form().OtherValues[index] = value;
    showHelp(QString());
}

// Compares and stores all three flags, as a change of choice alters two of them.
void frmSinsei::storeOptions()
{
    if (isFilling())
        return;
    for (int i = 0; i < 3; ++i) {
        markChanged(form().Kind[i] != optInp[i]->isChecked());
        form().Kind[i] = optInp[i]->isChecked();
    }
}

void frmSinsei::checkClicked(int box)
{
    if (isFilling())
        return;
    markChanged(form().Foreign[box] != chkGaisi[box]->isChecked());
    form().Foreign[box] = chkGaisi[box]->isChecked();
    enableForeignTexts();
}

void frmSinsei::enableForeignTexts()
{
    // A cleared box disables its texts; they keep their values.
    for (int k = 0; k < 6; ++k) {
        // Texts 0 and 1 belong to the box of the same number, texts 2-5 to box 2.
        const int box = k < 2 ? k : 2;
        txtGaisi[k]->setEnabled(chkGaisi[box]->isChecked());
    }
}

// The addressee is worked out from the application state and not from the widget, which is why the
// field is stored before the call. The new text is set under a guard and so needs the second
// store. An entry outside the target list is ignored.
void frmSinsei::targetChosen(int entry)
{
    if (isFilling() || entry < 0 || entry >= appState().gtSubmissionTargets.size())
        return;
    QLineEdit *addressee = field(11);
    // The field's own text first: what the clerk typed there counts, stored or not.
    StoreApplicationField(11);
    {
        const Filling filling(this);
        addressee->setText(sinsei::addresseeAfterTargetChoice(appState(), entry));
    }
    StoreApplicationField(11);
    const QString value = cboInp[0]->currentText().trimmed();
    markChanged(value != form().Office);
    form().Office = value;
}

void frmSinsei::tradeChanged(int row, int column)
{
    if (isFilling() || column < 1 || (row != kLicensedRow && row != kBidRow))
        return;
    // A reference into the record: the assignment at the end of the method is what stores the row.
    QString &list = appState().gtApplicationExtra.Texts[row == kLicensedRow ? 0 : 1];
    // The cells take single-byte marks: a "１" typed with the input method on is the 1 that
    // the licence dialog's trades give; a blank is no mark.
    const QString mark = widgets::narrowAscii(sprSin->text(row, column)).trimmed();
    if (mark != sprSin->text(row, column)) {
        const Filling filling(this);
        sprSin->setText(row, column, mark);
    }
    // Only the field of the edited column is replaced in the list; column 1 is field 0.
    const QString updated = sinsei::setTradeListField(list, column - 1, mark);
    markChanged(updated != list);
    list = updated;
}

// Stores one cell counted from 1 and refreshes the cells that depend on it. The branches tell the
// areas of the grid apart by row and column, and cells written back go through a Filling guard,
// since they would otherwise call this method again.
void frmSinsei::kojidakaChanged(int row, int column)
{
    if (isFilling())
        return;
    SpreadGrid *g = ssKojidaka;
    ApplicationForm &f = form();
    const QString text = g->text(row - 1, column - 1);
    const auto rewrite = [&](const QString &value) {
        if (value != text) {
            const Filling filling(this);
            g->setText(row - 1, column - 1, value);
        }
    };
    const auto count = [](qint16 n) { return n > 0 ? QString::number(n) : QString(); };
    // Negative in the three heading rows, so each branch that indexes with it first requires row 4
    // or later.
    const int r = row - 4;
    bool changed = false;
    if (column == 1 && row >= 4 && row < kTotalRow) {
        // A tick is stored as -1 and read back as anything but 0.
        const qint16 mark = g->isChecked(row - 1, 0) ? -1 : 0;
        changed = f.Wishes(r, 0) != mark;
        f.Wishes(r, 0) = mark;
    } else if (column >= 7 && column <= 28 && row >= 4 && row < kTotalRow) {
        const bool wished = g->isChecked(row - 1, column - 1);
        changed = (f.Wishes(r, column - 6) != 0) != wished;
        // The counts shown next are read from the record after this call: one for the row, one for
        // the bureau and the grand count.
        sinsei::setBureauWish(f, r, column - 6, wished);
        const Filling filling(this);
        g->setText(row - 1, 28, count(f.RowCounts[r]));
        g->setText(kTotalRow - 1, column - 1, count(f.BureauCounts[column - 6]));
        g->setText(kTotalRow - 1, 28, QString::number(f.BureauCounts[0]));
    } else if (column == 2 && row >= 4) {
        // The number column takes entry in row 33 too, which is stored at index 29.
        const QString value = sinsei::categoryNumberText(text);
        rewrite(value);
        changed = f.WorkTypes[r] != value;
        f.WorkTypes[r] = value;
    } else if (column == 3 && row >= 4 && row < kTotalRow) {
        const QString value = text.left(30);
        rewrite(value);
        changed = f.WorkTypes[30 + r] != value;
        f.WorkTypes[30 + r] = value;
    } else if (column >= 4 && column <= 6 && row >= 4) {
        const int k = column - 4;
        // Must be compared before the store. Typing into column 4 of row 5 gives r = 1 and k = 0:
        // the amount goes to Amounts[1], the average to Amounts[61], and the totals to Amounts[29]
        // and Amounts[89].
        changed = f.Amounts[r + 30 * k] != text;
        f.Amounts[r + 30 * k] = text;
        if (row != kTotalRow) {
            // A total typed into row 33 stands until the next amount of its column changes;
            // so does an average typed into column 6 until one of the two years changes.
            QList<int> columns{k};
            if (k < 2) {
                const QString average = sinsei::averageAmountText(f, r);
                f.Amounts[r + 60] = average;
                const Filling filling(this);
                g->setText(row - 1, 5, average);
                columns << 2;
            }
            // The average was stored above, so its column can be added up in the same loop. An
            // average typed into column 6 updates just the total of that column.
            for (const int c : std::as_const(columns)) {
                const QString sum = sinsei::amountColumnTotal(f, c);
                f.Amounts[29 + 30 * c] = sum;
                const Filling filling(this);
                g->setText(kTotalRow - 1, 3 + c, sum);
            }
        }
    } else if (row == 3 && column >= 7 && column <= 28) {
        const QString value = text.left(5);
        rewrite(value);
        changed = f.Bureaus[column - 7] != value;
        f.Bureaus[column - 7] = value;
    }
    markChanged(changed);
}

// Keeps the cursor out of headings, captions and computed counts: row 3 is open in columns 7-28,
// row 33 in columns 2 and 4-6, and column 29 nowhere. A refused move changes neither input mode
// nor help.
void frmSinsei::kojidakaLeaveCell(int row, int column, bool *cancel)
{
    const bool refused = row == 1 || row == 2 || (row == 3 && (column < 7 || column == 29))
                         || (row == kTotalRow && (column == 1 || column == 3 || column >= 7)) || column == 29;
    if (refused) {
        *cancel = true;
        return;
    }
    widgets::SetImeMode(ssKojidaka, column == 3 || (row == 3 && column >= 7) ? 4 : 2);
    showKojidakaHelp(row, column);
}

void frmSinsei::showKojidakaHelp(int row, int column)
{
    // Columns 1-6 use the string resources 110-115 in order; column 29 leaves the help as it is.
    if (column >= 1 && column <= 6)
        showHelp(LoadResString(109 + column));
    else if (column >= 7 && column <= 28)
        showHelp(row <= 3 ? QStringLiteral("申請を希望する部局名を入力してください。")
                          : QStringLiteral("申請を希望する場合はチェックを付けてください。"));
}

// An answer other than Yes leaves everything untouched. The names are reset in the record, and the
// grid is then filled from it.
void frmSinsei::ResetKojiKubunNames()
{
    if (msgbox::MsgBox(QStringLiteral("工種区分、部局名を国交省様式の項目に初期化します。よろしいですか？　"),
                       msgbox::vbYesNo + msgbox::vbExclamation, QStringLiteral("項目の初期化"), this)
        != msgbox::vbYes)
        return;
    sinsei::resetKojiKubunNames(form());
    fillAmountsGrid();
}

// Switches page, tool buttons and focus together. The three page buttons are all enabled first, so
// that just the one of the page shown ends up disabled.
void frmSinsei::ChangeApplicationPage(int page)
{
    if (page == 3) {
        ResetKojiKubunNames();
        return;
    }
    if (page < 0 || page > 2)
        return;
    for (const char *key : {"sinsei", "sinsei2", "kanko"})
        toolButton(QString::fromLatin1(key))->setEnabled(true);
    if (documentShell().enableEditCommands)
        documentShell().enableEditCommands(false);
    showPage(page);
    QAction *reset = toolButton(QStringLiteral("init1"));
    if (page == 0) {
        toolButton(QStringLiteral("sinsei"))->setEnabled(false);
        reset->setEnabled(false);
    } else if (page == 1) {
        toolButton(QStringLiteral("sinsei2"))->setEnabled(false);
        reset->setEnabled(false);
        // Sets a default focus; a caller that wants another field must set it after this call, as
        // kojidakaKey does.
        focusField(txtOther[0]);
    } else {
        toolButton(QStringLiteral("kanko"))->setEnabled(false);
        reset->setEnabled(true);
        ssKojidaka->setCurrentCell(3, 2);
        ssKojidaka->setFocus();
    }
}

void frmSinsei::activated(bool first)
{
    InitComboList();
    // Both parts come back from the records, whichever page is shown: a page left stale
    // would store its old values over newer ones at the next edit.
    ShowApplicationData(0);
    ShowApplicationData(1);
    if (first)
        CompareWithCompanyInfo();
}

bool frmSinsei::HasApplicationData() const
{
    return PaperHasKihonValues(appState(), kKihonSinseiDocument);
}

// The pages were filled before this call, so they are filled again if it returns true.
void frmSinsei::CompareWithCompanyInfo()
{
    if (ReferKihonOnFirstActivation(kKihonSinseiDocument, this)) {
        ShowApplicationData(0);
        ShowApplicationData(1);
    }
}

void frmSinsei::cmdSansho_Click()
{
    if (msgbox::MsgBox(QStringLiteral("基本情報のデータを参照します。よろしいですか？"),
                       msgbox::vbOKCancel + msgbox::vbExclamation, gstrTitle, this)
        != msgbox::vbOK)
        return;
    sinsei::referCompanyInfo(appState());
    // The amounts grid is not refilled here; part 0 covers the fields of the first two pages.
    ShowApplicationData(0);
}

void frmSinsei::cmdSakuseisya_Click()
{
    if (msgbox::MsgBox(QStringLiteral("代理・代行申請者情報のデータを参照します。よろしいですか？"),
                       msgbox::vbOKCancel + msgbox::vbExclamation, gstrTitle, this)
        != msgbox::vbOK)
        return;
    // The old record is copied so that the comparison of the whole can tell whether the agent's
    // data changed anything; without a difference the flag is left alone.
    const ApplicationForm before = form();
    sinsei::referAgentInfo(form(), gtAgentInfo);
    markChanged(!(before == form()));
    ShowApplicationData(0);
}

// Finds the grid an edit command is meant for. An open cell editor is a child of its grid, so
// ancestors count as well as the grid itself. Null means that no grid is addressed.
SpreadGrid *frmSinsei::activeGrid() const
{
    QWidget *focus = QApplication::focusWidget();
    for (SpreadGrid *grid : {ssKojidaka, sprSin}) {
        if (focus && (focus == grid || grid->isAncestorOf(focus)))
            return grid;
    }
    // The edit commands come from the menu, which may hold the focus: the grid of the page.
    if (currentPage() == 2)
        return ssKojidaka;
    return nullptr;
}

// Gives -1 when no grid is addressed and 0 when the command was taken. With a cell editor open the
// command works on the text selected in it, otherwise on the selected block of cells; cutting and
// pasting follow the same pattern.
long frmSinsei::fncCopy()
{
    SpreadGrid *grid = activeGrid();
    if (!grid)
        return -1;
    if (grid->isEditing()) {
        if (auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            line->copy();
        return 0;
    }
    grid->copyBlock();
    return 0;
}

long frmSinsei::fncCut()
{
    SpreadGrid *grid = activeGrid();
    if (!grid)
        return -1;
    if (grid->isEditing()) {
        if (auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            line->cut();
        return 0;
    }
    grid->cutBlock();
    return 0;
}

long frmSinsei::fncPaste()
{
    SpreadGrid *grid = activeGrid();
    if (!grid)
        return -1;
    if (grid->isEditing()) {
        // The target is the widget with the focus, which during an edit is the cell's editor.
        widgets::pasteInto(QApplication::focusWidget());
        return 0;
    }
    grid->pasteBlock();
    return 0;
}

// Clears the selected block without a separate path for an open editor, unlike the three commands
// above. The key handlers of both grids call it for the Delete key.
long frmSinsei::fncDelete()
{
    SpreadGrid *grid = activeGrid();
    if (!grid)
        return -1;
    grid->clearBlock();
    return 0;
}

// Tries both dates, starting at their first boxes 2 and 8. A refusal ends the check at once; a
// complete date is stored on the way, so that closing does not lose one still being typed.
bool frmSinsei::mayClose()
{
    // A date part that makes no date, or a date with a part missing, keeps the window open with
    // the typed text.
    for (const int first : {2, 8}) {
        EraDate date;
        const DateBoxesTaken taken = takeEraDateBoxes(field(first), date, true);
        if (taken == DateBoxesTaken::Refused)
            return false;
        if (taken == DateBoxesTaken::Taken)
            storeDate(first, date);
    }
    return true;
}

// Stores what is still being typed, without moving the focus. Grid editors are committed first;
// then editingFinished is raised by hand on the field that has the focus, so that its usual
// handler does the storing.
void frmSinsei::commitPendingEdit()
{
    for (SpreadGrid *grid : {ssKojidaka, sprSin}) {
        if (grid->isEditing())
            grid->commitEdit();
    }
    // A text field that still has the focus stores what the clerk typed there, as leaving it
    // would.
    QWidget *focus = QApplication::focusWidget();
    for (int i = 0; i <= 42; ++i) {
        if (field(i) == focus)
            Q_EMIT field(i)->editingFinished();
    }
    for (int k = 0; k < 6; ++k) {
        if (txtGaisi[k] == focus)
            Q_EMIT txtGaisi[k]->editingFinished();
    }
    for (int k = 0; k < 10; ++k) {
        if (txtOther[k] == focus)
            Q_EMIT txtOther[k]->editingFinished();
    }
    // The focus may be on the combo box or on the line edit inside it, so both are tested.
    for (const int i : {0, 2}) {
        if (cboInp[i] == focus || cboInp[i]->lineEdit() == focus)
            Q_EMIT cboInp[i]->lineEdit()->editingFinished();
    }
}

// Null is accepted, as nextOf and previousOf return it at the ends of the order. The Tab reason
// makes a line edit select its text, so typing replaces it.
void frmSinsei::focusField(QWidget *target)
{
    if (!target)
        return;
    target->setFocus(Qt::TabFocusReason);
    scrollIntoView(target);
}

// Skips disabled fields, such as the foreign texts of an unticked box. A widget that is not in the
// order has index -1, which starts the loop at 0 and fails its condition, so the result is null.
QWidget *frmSinsei::nextOf(QWidget *current) const
{
    for (int i = int(m_order.indexOf(current)) + 1; i > 0 && i < m_order.size(); ++i) {
        if (m_order.at(i)->isEnabled())
            return m_order.at(i);
    }
    return nullptr;
}

// A widget that is not in the order starts at -2 and the first one at -1, so both give null.
QWidget *frmSinsei::previousOf(QWidget *current) const
{
    for (int i = int(m_order.indexOf(current)) - 1; i >= 0; --i) {
        if (m_order.at(i)->isEnabled())
            return m_order.at(i);
    }
    return nullptr;
}

// Returns true when the key is dealt with. The grids have their own handlers; then come the spare
// fields of the second page, the foreign-company boxes and last the general rule along m_order,
// each tested before the next because they treat the same keys differently.
bool frmSinsei::fieldKey(QWidget *current, int key, Qt::KeyboardModifiers modifiers)
{
    if (current == ssKojidaka)
        return kojidakaKey(key, modifiers);
    if (current == sprSin)
        return tradeKey(key, modifiers);
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // A widget that is not found yields the array's length, here 10, which the next test rules
    // out.
    const int other = int(std::find(txtOther.begin(), txtOther.end(), current) - txtOther.begin());
    if (other < 10) {
        if (enter || key == Qt::Key_Down) {
            Q_EMIT txtOther[other]->editingFinished();
            // Enter or Down on the last spare field leads to the amounts page.
            if (other == 9)
                ChangeApplicationPage(2);
            else
                focusField(txtOther[other + 1]);
            return true;
        }
        if (key == Qt::Key_Up) {
            if (other > 0) {
                focusField(txtOther[other - 1]);
            } else {
                // Up from the first spare field goes back to the last bid mark and opens its
                // editor, ready for typing.
                sprSin->setCurrentCell(kBidRow, 28);
                sprSin->setFocus();
                sprSin->editItem(sprSin->item(kBidRow, 28));
            }
            return true;
        }
        return false;
    }
    const int box = int(std::find(chkGaisi.begin(), chkGaisi.end(), current) - chkGaisi.begin());
    if (box < 3 && (enter || key == Qt::Key_Down)) {
        // The first text of a box has the box's own number, so a ticked box leads to its text and
        // an unticked one to the next box. On an unticked third box Enter goes on to the second
        // page, while Down stays.
        if (chkGaisi[box]->isChecked())
            focusField(txtGaisi[box]);
        else if (box < 2)
            focusField(chkGaisi[box + 1]);
        else if (enter)
            ChangeApplicationPage(1);
        return true;
    }
    if (box < 3 && key == Qt::Key_Up) {
        QWidget *target = field(42);
        // Goes to the previous box's first text if that box is ticked, otherwise to the box
        // itself; from box 0 the target is field 42.
        if (box > 0)
            target = chkGaisi[box - 1]->isChecked() ? static_cast<QWidget *>(txtGaisi[box - 1]) : chkGaisi[box - 1];
        focusField(target);
        return true;
    }
    if (qobject_cast<QComboBox *>(current) && (key == Qt::Key_Up || key == Qt::Key_Down))
        return false;  // the list's own choice
    if (enter || (key == Qt::Key_Down && modifiers == Qt::NoModifier)) {
        // Finishes the entry by hand so that it is checked and stored before the focus moves.
        // Radio buttons match neither type and are simply left.
        if (auto *line = qobject_cast<QLineEdit *>(current))
            Q_EMIT line->editingFinished();
        else if (auto *combo = qobject_cast<QComboBox *>(current))
            Q_EMIT combo->lineEdit()->editingFinished();
        // The last field of the page: its entry is stored, but the focus stays.
        if (current == txtGaisi[5])
            return true;
        focusField(nextOf(current));
        return true;
    }
    if (key == Qt::Key_Up && modifiers == Qt::NoModifier) {
        focusField(previousOf(current));
        return true;
    }
    return false;
}

// Handles the keys that have to jump over refused cells or leave the grid. Row and column count
// from 1 here, whereas the calls on g count from 0; that is why row as an argument means the next
// row.
bool frmSinsei::kojidakaKey(int key, Qt::KeyboardModifiers modifiers)
{
    SpreadGrid *g = ssKojidaka;
    const int row = g->currentRow() + 1;
    const int column = g->currentColumn() + 1;
    const bool forward = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Right
                         || (key == Qt::Key_Tab && modifiers == Qt::NoModifier);
    bool handled = false;
    if (key == Qt::Key_Delete) {
        fncDelete();
        handled = true;
    } else if (forward && column == 28 && row >= 4 && row < kTotalRow) {
        // From the last bureau to the first cell of the next row. From row 32 it goes to column 4
        // of the total row, the first amount there.
        g->setCurrentCell(row == kTotalRow - 1 ? kTotalRow - 1 : row, row == kTotalRow - 1 ? 3 : 0);
        handled = true;
    } else if (forward && column == 6 && row == kTotalRow) {
        showNextDocument();
        return true;
    } else if (key == Qt::Key_Left && column == 1 && row >= 4) {
        // Back to column 28 of the row above: from row 4, index 2 is row 3, the bureau names.
        g->setCurrentCell(row - 2, 27);
        handled = true;
    } else if (key == Qt::Key_Left && column == 4 && row == kTotalRow) {
        g->setCurrentCell(kTotalRow - 2, 27);
        handled = true;
    } else if (key == Qt::Key_Left && column == 7 && row == 3) {
        // Changing the page focuses the first spare field; the next line then moves the focus to
        // the last one, which lies just before this grid.
        ChangeApplicationPage(1);
        focusField(txtOther[9]);
        return true;
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The grid moves on by itself, as Tab does.
        const QModelIndex next = g->model()->index(row - 1, std::min(column, kAmountColumns - 1));
        // The column counted from 1 is already the index of the next column: 5 stands for column
        // 6. It is capped at index 28, the last column.
        if (next.isValid())
            g->moveToCell(next.row(), next.column());
        handled = true;
    }
    // Read from the grid again, so the help fits the cell reached by a move above.
    showKojidakaHelp(g->currentRow() + 1, g->currentColumn() + 1);
    return handled;
}

// Positions count from 0 here, unlike in the amounts grid. Down and Up step through the marks as
// through a chain of fields: along the licences, then the bids, and from the last bid to the first
// spare field.
bool frmSinsei::tradeKey(int key, Qt::KeyboardModifiers modifiers)
{
    SpreadGrid *g = sprSin;
    const int row = g->currentRow();
    const int column = g->currentColumn();
    const auto moveTo = [&](int r, int c) {
        g->setCurrentCell(r, c);
        showHelp(r == kLicensedRow ? QStringLiteral("許可を受けている建設業を入力してください。")
                                   : QStringLiteral("入札申請する建設業を入力してください。"));
    };
    switch (key) {
    case Qt::Key_Delete:
        fncDelete();
        return true;
    case Qt::Key_Down:
        if (column < 28)
            moveTo(row, column + 1);
        else if (row == kLicensedRow)
            moveTo(kBidRow, 1);
        else {
            appState().gbFieldEntered = true;
            focusField(txtOther[0]);
        }
        return true;
    case Qt::Key_Up:
        if (column > 1)
            moveTo(row, column - 1);
        else if (row == kBidRow)
            moveTo(kLicensedRow, 28);
        else
            appState().gbFieldEntered = true;
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on the last bid mark leaves the grid; on other cells the key is left to the grid.
        if (row == kBidRow && column == 28) {
            appState().gbFieldEntered = true;
            focusField(txtOther[0]);
            return true;
        }
        return false;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (key == Qt::Key_Tab && modifiers == Qt::NoModifier && row == kBidRow && column == 28)
            focusField(txtOther[0]);
        return true;
    default:
        return false;
    }
}

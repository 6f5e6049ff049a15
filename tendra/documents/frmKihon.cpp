/*
 * Runs a dialog that edits copies of the company records and puts them back into application state
 * when OK is pressed. The constructor copies the records into Working, builds and fills the
 * controls, and takes a snapshot for holdsChanges. While the dialog is open the boxes are ahead of
 * the working copy; shownCompany lays their texts over it and storeControls keeps the result. The
 * sub-dialogs work on Working or on the boxes. OK runs the rules of boxes still being edited,
 * checks the date and stores the four records together. Three name boxes also feed the reading
 * captured from the input method into their kana boxes, steered by flags that eventFilter sets.
 */
#include "frmKihon.h"

#include "dialogscale.h"
#include "frmKihonKyokaInfo.h"
#include "furiganaedit.h"
#include "kihonrules.h"
#include "kihonsubdialogs.h"
#include "modalrun.h"
#include "sinseirules.h"

#include <typedentry.h>
#include <applicationstate.h>
#include <apptitle.h>
#include <dateentry.h>
#include <entrylimit.h>
#include <eradate.h>
#include <fieldhelpers.h>
#include <frmSelectAddress.h>
#include <frmYakushoku.h>
#include <mdlCityCode.h>
#include <mdlMaster.h>
#include <mdlRegControl.h>
#include <mdlZipCode.h>
#include <msgbox.h>
#include <sjis.h>
#include <spreadgrid.h>
#include <windowhelpers.h>

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// What the dialog can change, held apart from application state until OK; leaving by Cancel simply
// drops it.
struct frmKihon::Working final
{
    // Also carries the fields that have no box here. Text typed into the boxes is missing from it
    // until storeControls has run.
    CompanyInfo company;
    LicensedTrades trades;
    RegisteredAddress registered;   // the registered address and the two address readings
    std::array<QString, 7> extraOthers;  // その他４ to その他１０
    CompanyInfo loaded;  // what OK would have stored as the dialog opened
    // Per name field: whether the composition under way replaces the whole name.
    QHash<QObject *, bool> replacesName;
    // Per name field: true from the first event of a composition to its end, so that just the
    // first one decides replacesName.
    QHash<QObject *, bool> composing;
};

namespace {

// The boxes that take digits only.
bool isDigitBox(int index)
{
    // Postal code 8 and 9, municipality code 14, the company's phone and fax 16 to 21 and the
    // clerk's 31 to 36.
    return index == 8 || index == 9 || index == 14 || (index >= 16 && index <= 21) || (index >= 31 && index <= 36);
}

// Limits in bytes, not characters. The phone and fax boxes have no case of their own and get 6
// from the default; the digit boxes 8, 9 and 14 are met by their cases first. Boxes made in build
// do not reach the 0, but a new index without a case would.
int byteLimit(int index)
{
    switch (index) {
    case 4: return 12;
    case 8: return 3;
    case 9: return 4;
    case 10:
    case 11:
    case 15: return 40;
    case 12: return 100;
    case 14: return 5;
    case 28: return 30;
    case 29:
    case 41: return 50;
    case 37: return 39;
    case 38:
    case 39:
    case 40: return 100;
    default: return isDigitBox(index) ? 6 : 0;
    }
}

QLabel *label(QWidget *parent, const char *text)
{
    return new QLabel(QString::fromUtf8(text), parent);
}

} // namespace

frmKihon::frmKihon(QWidget *parent)
    : QDialog(parent)
    , m_working(std::make_unique<Working>())
{
    setObjectName(QStringLiteral("frmKihon"));
    setWindowTitle(QStringLiteral("会社情報"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    const ApplicationState &state = appState();
    m_working->company = state.gtCompanyInfo;
    m_working->trades = state.gtLicensedTrades;
    m_working->registered = state.gtRegisteredAddress;
    for (int i = 0; i < 7; ++i)
        m_working->extraOthers[i] = state.gtCompanyExtra.Texts[i];
    // The order matters: showRecords writes into the boxes that build makes, and the combo texts
    // it sets come after the lists have been filled.
    build();
    InitComboList();
    showRecords();
    // The snapshot is read back from the controls and not taken from the record, because showing
    // can alter a text, as with the date that goes through ParseDateInput. Compared with the
    // record itself, an untouched dialog could seem to hold changes.
    m_working->loaded = shownCompany();
    ChangeSize(documents::dialogFontFactor());
    // The trade name first: what the clerk types at once goes there.
    txtCorpName->setFocus();
}

frmKihon::~frmKihon()
{
    // The box that has the focus ends its entry as it is taken down: this dialog is gone by then.
    widgets::letGoOfControls(this);
}

void frmKihon::ChangeSize(double factor)
{
    documents::scaleDialog(this, factor);
    // The combo texts come out of the resize unselected.
    for (QComboBox *combo : cboInp) {
        if (combo->lineEdit())
            combo->lineEdit()->deselect();
    }
}

// Makes the controls and connects them. A box is known by its number, which also picks its limit,
// its digit filter and its rule on leaving, so showRecords, shownCompany and leaveBox have to
// agree on the numbers used here.
void frmKihon::build()
{
    auto *layout = new QVBoxLayout(this);
    auto *band = new QHBoxLayout;
    auto *header = label(this, "会社情報（基準決算）");
    QFont bold = header->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    header->setFont(bold);
    band->addWidget(header);
    band->addStretch();
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    band->addWidget(cmdOK);
    band->addWidget(cmdCancel);
    layout->addLayout(band);
    connect(cmdOK, &QPushButton::clicked, this, &frmKihon::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Makes box number index and enters it in txtKihon. It has to be called before txtKihon[index]
    // is used in a row, and once per number, as a second call would replace the pointer.
    const auto box = [this](int index) {
        auto *line = txtKihon[index] = new QLineEdit(this);
        line->setObjectName(QStringLiteral("txtKihon%1").arg(index));
        widgets::limitEntryBytes(line, byteLimit(index));
        if (isDigitBox(index)) {
            widgets::allowOnly(line, QStringLiteral("[0-9]*"));
            widgets::SetImeMode(line, 3);
        }
        widgets::takeTypedEntry(line, this, [this, index] { leaveBox(index); });
        line->installEventFilter(this);
        return line;
    };
    // The three name boxes report the reading of what is typed. They get no rule on leaving here;
    // the trade name box receives its own below.
    const auto nameBox = [this](const QString &objectName, int bytes) {
        auto *line = new FuriganaLineEdit(this);
        line->setObjectName(objectName);
        widgets::limitEntryBytes(line, bytes);
        line->installEventFilter(this);
        return line;
    };
    // The stretch at the end keeps the widgets together on the left instead of spreading them over
    // the row.
    const auto row = [](std::initializer_list<QWidget *> widgets, bool stretch = true) {
        auto *h = new QHBoxLayout;
        for (QWidget *w : widgets)
            h->addWidget(w);
        if (stretch)
            h->addStretch();
        return h;
    };

    auto *grid = new QGridLayout;
    int r = 0;
    txtCorpName = nameBox(QStringLiteral("txtCorpName"), 50);
    txtCorpName->setMinimumWidth(340);
    widgets::takeTypedEntry(txtCorpName, this, [this] { leaveCorpName(); });
    grid->addWidget(label(this, "会　社　名："), r, 0);
    grid->addLayout(row({txtCorpName}), r++, 1);
    grid->addWidget(label(this, "（フリガナ）"), r, 0);
    box(12)->setMinimumWidth(340);
    txtKihon[12]->setToolTip(QStringLiteral("フリガナにカブシキガイシャ、ユウゲンガイシャなど法人格は不要です"));
    widgets::SetImeMode(txtKihon[12], 5);
    grid->addLayout(row({txtKihon[12], label(this, "フリガナに法人格は不要です。")}), r++, 1);
    connect(txtCorpName, &FuriganaLineEdit::readingCaptured, this,
            [this](const QString &kana) { captureReading(txtCorpName, txtKihon[12], kana); });

    cboInp[1] = new QComboBox(this);
    cboInp[1]->setEditable(true);
    cboInp[1]->setMinimumWidth(160);
    cboInp[1]->installEventFilter(this);
    grid->addWidget(label(this, "代表者役職："), r, 0);
    grid->addLayout(row({cboInp[1]}), r++, 1);
    txtApfName = nameBox(QStringLiteral("txtApfName"), 30);
    txtApfName->setMinimumWidth(200);
    grid->addWidget(label(this, "代表者氏名："), r, 0);
    grid->addLayout(row({txtApfName, label(this, "姓名の間にスペースを入れてください。")}), r++, 1);
    grid->addWidget(label(this, "（フリガナ）"), r, 0);
    box(41)->setMinimumWidth(200);
    txtKihon[41]->setToolTip(QStringLiteral("姓名の間にスペースを入れてください。"));
    widgets::SetImeMode(txtKihon[41], 5);
    grid->addLayout(row({txtKihon[41]}), r++, 1);
    connect(txtApfName, &FuriganaLineEdit::readingCaptured, this,
            [this](const QString &kana) { captureReading(txtApfName, txtKihon[41], kana); });

    grid->addWidget(label(this, "郵便番号："), r, 0);
    box(8)->setFixedWidth(40);
    box(9)->setFixedWidth(50);
    cmdSearchAddress = new QPushButton(QStringLiteral("郵便番号から所在地を記入(&S)"), this);
    connect(cmdSearchAddress, &QPushButton::clicked, this, &frmKihon::cmdSearchAddress_Click);
    grid->addLayout(row({txtKihon[8], label(this, "－"), txtKihon[9], cmdSearchAddress}), r++, 1);
    cboInp[0] = new QComboBox(this);
    cboInp[0]->setEditable(true);
    cboInp[0]->setMinimumWidth(100);
    cboInp[0]->installEventFilter(this);
    grid->addWidget(label(this, "所在地１："), r, 0);
    box(10)->setMinimumWidth(260);
    txtKihon[10]->setToolTip(QStringLiteral("番地は「1-2-3」のようにハイフンで区切って入力してください。"));
    grid->addLayout(row({cboInp[0], txtKihon[10]}), r++, 1);
    grid->addWidget(label(this, "所在地２："), r, 0);
    box(11)->setMinimumWidth(340);
    grid->addLayout(row({txtKihon[11]}), r++, 1);
    cmdInputRegisteredAddress = new QPushButton(QStringLiteral("登記上の所在地の入力(&T)..."), this);
    cmdInputRegisteredAddress->setToolTip(QStringLiteral("登記上の所在地は、事実上の所在地と異なる場合に入力してください。"));
    cmdFurigana = new QPushButton(QStringLiteral("所在地のフリガナ入力(&K)..."), this);
    connect(cmdInputRegisteredAddress, &QPushButton::clicked, this, &frmKihon::cmdInputRegisteredAddress_Click);
    connect(cmdFurigana, &QPushButton::clicked, this, &frmKihon::cmdFurigana_Click);
    grid->addLayout(row({cmdInputRegisteredAddress, cmdFurigana}), r++, 1);

    grid->addWidget(label(this, "主たる営業所の所在地市区町村コード："), r, 0);
    box(14)->setFixedWidth(60);
    lblCityName = new QLabel(this);
    cmdSelectAddress = new QPushButton(QStringLiteral("コード選択(&S)..."), this);
    connect(cmdSelectAddress, &QPushButton::clicked, this, &frmKihon::cmdSelectAddress_Click);
    grid->addLayout(row({txtKihon[14], cmdSelectAddress, lblCityName}), r++, 1);
    grid->addWidget(label(this, "主たる営業所の所在地："), r, 0);
    box(15)->setMinimumWidth(340);
    txtKihon[15]->setToolTip(QStringLiteral("市区町村より後の住所を入力してください。一部の申請書類を除く"));
    grid->addLayout(row({txtKihon[15]}), r++, 1);

    // Lays out three boxes with consecutive numbers for area, exchange and number: first = 16
    // gives 16, 17 and 18. showRecords and shownCompany count on the same order.
    const auto phone = [&](int first, const char *caption) {
        grid->addWidget(label(this, caption), r, 0);
        auto *h = new QHBoxLayout;
        for (int i = 0; i < 3; ++i) {
            box(first + i)->setFixedWidth(56);
            h->addWidget(txtKihon[first + i]);
            if (i < 2)
                h->addWidget(label(this, "-"));
        }
        h->addStretch();
        grid->addLayout(h, r++, 1);
    };
    phone(16, "電話番号：");
    phone(19, "FAX番号：");
    layout->addLayout(grid);

    auto *contact = new QGroupBox(QStringLiteral("申請事務担当者"), this);
    auto *contactGrid = new QGridLayout(contact);
    int c = 0;
    contactGrid->addWidget(label(contact, "部課名："), c, 0);
    box(28)->setMinimumWidth(200);
    contactGrid->addWidget(txtKihon[28], c++, 1);
    txtChName = nameBox(QStringLiteral("txtChName"), 30);
    contactGrid->addWidget(label(contact, "担当者名："), c, 0);
    contactGrid->addWidget(txtChName, c++, 1);
    contactGrid->addWidget(label(contact, "（フリガナ）"), c, 0);
    box(29);
    widgets::SetImeMode(txtKihon[29], 5);
    contactGrid->addWidget(txtKihon[29], c++, 1);
    connect(txtChName, &FuriganaLineEdit::readingCaptured, this,
            [this](const QString &kana) { captureReading(txtChName, txtKihon[29], kana); });
    // The clerk's numbers follow the same pattern, 31 to 33 for the phone and 34 to 36 for the
    // fax. The copy button stands in the phone row but copies both.
    for (const int first : {31, 34}) {
        contactGrid->addWidget(label(contact, first == 31 ? "電話番号：" : "FAX番号："), c, 0);
        auto *h = new QHBoxLayout;
        for (int i = 0; i < 3; ++i) {
            box(first + i)->setFixedWidth(56);
            h->addWidget(txtKihon[first + i]);
            if (i < 2)
                h->addWidget(label(contact, "-"));
        }
        if (first == 31) {
            cmdCopyTELNo = new QPushButton(QStringLiteral(" 代表番号から コピー(&C)"), contact);
            connect(cmdCopyTELNo, &QPushButton::clicked, this, &frmKihon::cmdCopyTELNo_Click);
            h->addWidget(cmdCopyTELNo);
        }
        h->addStretch();
        contactGrid->addLayout(h, c++, 1);
    }
    contactGrid->addWidget(label(contact, "E-Mail："), c, 0);
    box(37)->setMinimumWidth(260);
    widgets::SetImeMode(txtKihon[37], 3);
    contactGrid->addWidget(txtKihon[37], c++, 1);

    auto *others = new QGroupBox(QStringLiteral("その他の項目"), this);
    auto *othersGrid = new QGridLayout(others);
    const char *otherCaptions[3] = {"その他１：", "その他２：", "その他３："};
    for (int i = 0; i < 3; ++i) {
        othersGrid->addWidget(label(others, otherCaptions[i]), i, 0);
        othersGrid->addWidget(box(38 + i), i, 1);
    }
    cmdOther = new QPushButton(QStringLiteral("その他４以降の入力(&E)..."), others);
    connect(cmdOther, &QPushButton::clicked, this, &frmKihon::cmdOther_Click);
    othersGrid->addWidget(cmdOther, 3, 1, Qt::AlignRight);
    othersGrid->addWidget(label(others, "申請日："), 4, 0);
    box(4)->setFixedWidth(140);
    widgets::SetImeMode(txtKihon[4], 3);
    // The callback reads the working copy when it is called, so it gives the date held at that
    // moment and not the one from the time of building.
    keepDateBox(txtKihon[4], DateForm::EraName, [this] { return ParseDateInput(m_working->company.Dates[5]); });
    othersGrid->addWidget(txtKihon[4], 4, 1, Qt::AlignLeft);

    auto *lower = new QHBoxLayout;
    lower->addWidget(contact);
    lower->addWidget(others);
    layout->addLayout(lower);

    auto *buttons = new QHBoxLayout;
    cmdShowKyokaInfoDlg = new QPushButton(QStringLiteral("申請先・許可業種(&K)..."), this);
    cmdShoMst = new QPushButton(QStringLiteral("職名リスト編集(&P)..."), this);
    cmdShoMst->setToolTip(QStringLiteral("職名マスタ（入力候補）を編集します"));
    connect(cmdShowKyokaInfoDlg, &QPushButton::clicked, this, &frmKihon::cmdShowKyokaInfoDlg_Click);
    connect(cmdShoMst, &QPushButton::clicked, this, &frmKihon::cmdShoMst_Click);
    buttons->addWidget(cmdShowKyokaInfoDlg);
    buttons->addWidget(cmdShoMst);
    buttons->addStretch();
    layout->addLayout(buttons);
}

// Clearing a combo box loses its text, and adding entries to an empty one selects the first, so
// the text is saved before and put back after. That lets the function run again on a dialog
// already filled, as cmdShoMst_Click does.
void frmKihon::InitComboList()
{
    QComboBox *prefecture = cboInp[0];
    const QString prefectureText = prefecture->currentText();
    prefecture->clear();
    prefecture->addItems(kihon::prefectureNames());
    prefecture->setEditText(prefectureText);
    QComboBox *title = cboInp[1];
    const QString titleText = title->currentText();
    title->clear();
    title->addItems(positionTitles().gstrPositionTitles);
    title->setEditText(titleText);
}

QString frmKihon::CutKanaCorpStatus(const QString &text)
{
    return kihon::CutKanaCorpStatus(text);
}

// The mirror of shownCompany: a field added to one has to be added to the other under the same box
// number. Some pairs do not follow from the field names, such as Kana[1] in box 14 and Names[1] in
// box 15.
void frmKihon::showRecords()
{
    const CompanyInfo &c = m_working->company;
    txtKihon[4]->setText(ParseDateInput(c.Dates[5]));
    txtKihon[8]->setText(c.Zip.Upper);
    txtKihon[9]->setText(c.Zip.Lower);
    cboInp[0]->setEditText(c.Address[0]);
    txtKihon[10]->setText(c.Address[1]);
    txtKihon[11]->setText(c.Address[2]);
    txtKihon[12]->setText(c.Kana[0]);
    txtKihon[14]->setText(c.Kana[1]);
    cboInp[1]->setEditText(c.RepTitle[0]);
    txtKihon[41]->setText(c.RepKana[0]);
    txtCorpName->setText(c.Names[0]);
    txtKihon[15]->setText(c.Names[1]);
    txtApfName->setText(c.RepName[0]);
    // Setting the text of box 14 does not bring up the city name, so it is looked up here once the
    // code is in place.
    refreshCityName();
    const auto phone = [this](int first, const PhoneNumber &number) {
        txtKihon[first]->setText(number.Area);
        txtKihon[first + 1]->setText(number.Exchange);
        txtKihon[first + 2]->setText(number.Number);
    };
    phone(16, c.Phone);
    phone(19, c.Fax);
    txtKihon[28]->setText(c.ClerkDept);
    txtKihon[29]->setText(c.ClerkKana);
    txtChName->setText(c.ClerkName);
    phone(31, c.ClerkPhone);
    phone(34, c.ClerkFax);
    txtKihon[37]->setText(c.Email);
    for (int i = 0; i < 3; ++i)
        txtKihon[38 + i]->setText(c.Others[i]);
}

// Brings the working copy up to the boxes. Application state is not touched, so Cancel still drops
// everything.
void frmKihon::storeControls()
{
    m_working->company = shownCompany();
}

// The company is compared with the snapshot taken at opening, since both then came through the
// controls. Trades, registered address and the further texts have no boxes in this dialog and are
// compared with application state directly.
bool frmKihon::holdsChanges() const
{
    const ApplicationState &state = appState();
    for (int i = 0; i < 7; ++i) {
        if (m_working->extraOthers[i] != state.gtCompanyExtra.Texts[i])
            return true;
    }
    return shownCompany() != m_working->loaded || m_working->trades != state.gtLicensedTrades
           || m_working->registered != state.gtRegisteredAddress;
}

// Starts from the working copy, so that fields without a box come through unchanged, and lays the
// texts of the boxes over it. Nothing is stored; holdsChanges can call it at will.
CompanyInfo frmKihon::shownCompany() const
{
    CompanyInfo c = m_working->company;
    c.Dates[5] = ParseDateInput(txtKihon[4]->text());
    c.Zip.Upper = txtKihon[8]->text();
    c.Zip.Lower = txtKihon[9]->text();
    c.Address[0] = cboInp[0]->currentText();
    c.Address[1] = txtKihon[10]->text();
    c.Address[2] = txtKihon[11]->text();
    c.Kana[0] = txtKihon[12]->text();
    c.Kana[1] = txtKihon[14]->text();
    c.RepTitle[0] = cboInp[1]->currentText();
    c.RepKana[0] = txtKihon[41]->text();
    c.Names[0] = txtCorpName->text();
    c.Names[1] = txtKihon[15]->text();
    c.RepName[0] = txtApfName->text();
    const auto phone = [this](int first, PhoneNumber &number) {
        number.Area = txtKihon[first]->text();
        number.Exchange = txtKihon[first + 1]->text();
        number.Number = txtKihon[first + 2]->text();
    };
    phone(16, c.Phone);
    phone(19, c.Fax);
    c.ClerkDept = txtKihon[28]->text();
    c.ClerkKana = txtKihon[29]->text();
    c.ClerkName = txtChName->text();
    phone(31, c.ClerkPhone);
    phone(34, c.ClerkFax);
    c.Email = txtKihon[37]->text();
    for (int i = 0; i < 3; ++i)
        c.Others[i] = txtKihon[38 + i]->text();
    // This date has no box here but is brought into the same form as the other. As the snapshot
    // went through the same step, holdsChanges sees no difference from it.
    c.LicenceDate = ParseDateInput(c.LicenceDate);
    return c;
}

// Runs in a fixed order: rules of the boxes, check of the date, storing into the working copy,
// comparison, writing back. The single way out before the end is the refused date, and at that
// point neither the working copy nor application state has been written.
void frmKihon::cmdOK_Click()
{
    // Boxes still being edited get their rules first, as leaving them would: those the clerk
    // typed into.
    if (widgets::entryTyped(txtCorpName))
        leaveCorpName();
    // Box 4 is missing because its date is checked separately below, and 28, 29 and 37 to 41
    // because leaveBox has no rule for them. The false leaves out the look-up of the city name.
    for (const int index : {8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 31, 32, 33, 34, 35, 36}) {
        if (widgets::entryTyped(txtKihon[index]))
            leaveBox(index, false);
    }
    // A 申請日 that is no date is said again and kept for correction; the dialog stays open
    // and the company keeps the date it had.
    if (const QString problem = dateEntryMessage(txtKihon[4]->text()); !problem.isEmpty()) {
        refuseDateBoxOnCheck(txtKihon[4], problem);
        return;
    }
    // The text has passed the check above, so this call just brings the date into its standard
    // form.
    if (widgets::entryTyped(txtKihon[4]))
        leaveBox(4, false);
    storeControls();
    ApplicationState &state = appState();
    // Begins with the stored record, so that whatever it holds besides the seven texts is kept.
    CompanyExtra extra = state.gtCompanyExtra;
    for (int i = 0; i < 7; ++i)
        extra.Texts[i] = m_working->extraOthers[i];
    // Here the comparison is with the stored records, not with the snapshot, and it is made before
    // the writing, since afterwards nothing would differ. If one record differs all four are
    // written; if none does, gbDataChanged stays as it was.
    const bool changed = state.gtCompanyInfo != m_working->company || state.gtLicensedTrades != m_working->trades
                         || state.gtRegisteredAddress != m_working->registered || state.gtCompanyExtra != extra;
    if (changed) {
        state.gtCompanyInfo = m_working->company;
        state.gtLicensedTrades = m_working->trades;
        state.gtRegisteredAddress = m_working->registered;
        state.gtCompanyExtra = extra;
        state.gbDataChanged = true;
    }
    accept();
}

// Runs when the entry ends, when the box loses the focus and from OK, so it may meet a text
// already normalised; then the box is left alone.
void frmKihon::leaveCorpName()
{
    const QString normalised = kihon::normalizeTradeName(txtCorpName->text());
    // The full-width form can be longer than the box takes: what is left out is said.
    if (normalised != txtCorpName->text())
        widgets::setEntryText(txtCorpName, normalised);
}

// Applies the rule of one box to its text. The answer is false just for a refused date; a number
// without a box counts as true. lookUp matters for the municipality code alone.
bool frmKihon::leaveBox(int index, bool lookUp)
{
    QLineEdit *line = txtKihon[index];
    if (!line)
        return true;
    const QString text = line->text();
    QString value = text;
    switch (index) {
    case 4:
        // A refused date leaves the function before the text is set, so what was typed stays in
        // the box for correction.
        if (const QString problem = dateEntryMessage(text); !problem.isEmpty()) {
            refuseDateBox(line, problem);
            return false;
        }
        value = ParseDateInput(text);
        break;
    case 10:
    case 11:
    case 15:
        value = kihon::normalizeAddress(text);
        break;
    case 12:
        value = kihon::CutKanaCorpStatus(text);
        break;
    case 14:
        value = kihon::cityCodeText(text);
        break;
    default:
        // A digit box holding something other than digits is emptied, not stripped: 12a4 becomes
        // empty and not 124. Box 14 is a digit box too, but its own case above comes first.
        if (isDigitBox(index) && !kihon::isDigits(text))
            value.clear();
        break;
    }
    // setText moves the cursor to the end and clears the undo history, so it is left out when the
    // rule changed nothing.
    if (value != text)
        line->setText(value);
    if (index == 14 && lookUp)
        refreshCityName();
    return true;
}

// Shows the place name for the code in box 14 in brackets. An empty code or one not found clears
// the label, so that the name of an earlier code does not stay beside a new one. Code that sets
// box 14 itself has to call this afterwards.
void frmKihon::refreshCityName()
{
    const QString code = txtKihon[14]->text();
    QString address, prefecture, rest;
    if (!code.isEmpty() && mdlCityCode::ConvertCityCodeToAddress(code, address, prefecture, rest))
        lblCityName->setText(QStringLiteral("(") + address + QStringLiteral(")"));
    else
        lblCityName->clear();
}

void frmKihon::captureReading(FuriganaLineEdit *name, QLineEdit *reading, const QString &kana)
{
    const QString converted = sjis::toWide(sinsei::readingForFurigana(kana));
    // A name typed anew over the whole box (or into an empty one) gets its reading anew; typing
    // added to a name adds its reading.
    if (m_working->replacesName.value(name, false)) {
        reading->setText(converted);
        m_working->replacesName[name] = false;
    } else {
        reading->setText(reading->text() + converted);
    }
}

void frmKihon::cmdSearchAddress_Click()
{
    // Asked first by the handlers that open a sub-dialog or a message; while it holds, the button
    // does nothing.
    if (dateRefusalWaits(this))
        return;
    QString prefecture, city, street;
    const QString title = QStringLiteral("郵便番号から所在地を記入");
    // The code is looked up as one string from both boxes: 100 and 0001 give 1000001.
    if (!mdlZipCode::GetZipCodeToAddress(txtKihon[8]->text() + txtKihon[9]->text(), prefecture, city, street)) {
        msgbox::MsgBox(QStringLiteral("郵便番号に該当する所在地は見つかりませんでした。"), msgbox::vbInformation, title, this);
        cboInp[0]->setFocus();
        return;
    }
    const QString found = prefecture.trimmed() + city.trimmed() + street.trimmed();
    const QString current = cboInp[0]->currentText() + txtKihon[10]->text() + txtKihon[11]->text();
    // The question appears when at least one of the three address fields holds text; empty ones
    // are filled without asking. An answer other than Yes leaves them as they were.
    if (!current.isEmpty()
        && msgbox::MsgBox(kihon::overwriteQuestion(current, found), msgbox::vbQuestion + msgbox::vbYesNo, title, this)
               != msgbox::vbYes)
        return;
    cboInp[0]->setEditText(prefecture.trimmed());
    txtKihon[10]->setText(city.trimmed() + street.trimmed());
    // City and street have gone together into box 10, so what box 11 still held would belong to
    // the address just replaced.
    txtKihon[11]->clear();
    // The clerk goes on typing the rest of the address after what was found.
    kihon::focusAtEnd(txtKihon[10]);
}

// Opens the list of municipalities at a starting point taken from box 14 or, failing that, from
// the last choice remembered in the settings.
void frmKihon::cmdSelectAddress_Click()
{
    if (dateRefusalWaits(this))
        return;
    const QString text = txtKihon[14]->text();
    QString code;
    QString name;
    // Five digits are used as they are. Two digits from 01 to 47 are taken for a prefecture and
    // filled up, so 13 becomes 13000. Other texts, such as 48 or 131, leave the code empty.
    if (!text.isEmpty() && kihon::isDigits(text)) {
        if (text.size() == 5)
            code = text;
        else if (text.size() == 2 && text.toInt() >= 1 && text.toInt() <= 47)
            code = text + QStringLiteral("000");
    }
    // The remembered name is read together with the remembered code; when the code comes from the
    // box, the name stays empty, as it might belong to a different place.
    if (code.isEmpty()) {
        code = ReadRegString(gstrTitle, QStringLiteral("Options"), QStringLiteral("CityCode"));
        name = ReadRegString(gstrTitle, QStringLiteral("Options"), QStringLiteral("CityName"));
    }
    frmSelectAddress picker(this);
    if (!picker.OpenDatabase(false)) {
        msgbox::MsgBox(QStringLiteral("ファイルが開けませんでした。ファイルが見つからないかまたは壊れています。"),
                       msgbox::vbExclamation, windowTitle(), this);
        return;
    }
    picker.setSelectCode(code);
    picker.setSelectName(name);
    documents::runModal(picker);
    // Without a choice neither box 14 nor the remembered place changes.
    if (!picker.Selected())
        return;
    // The choice is remembered at once, for the next opening of the picker, and stays remembered
    // even if this dialog is cancelled later.
    WriteRegString(gstrTitle, QStringLiteral("Options"), QStringLiteral("CityCode"), picker.SelectCode());
    WriteRegString(gstrTitle, QStringLiteral("Options"), QStringLiteral("CityName"), picker.SelectName());
    txtKihon[14]->setText(picker.SelectCode());
    refreshCityName();
    txtKihon[15]->setFocus();
}

// Copies phone boxes 16 to 18 to 31 to 33 and fax boxes 19 to 21 to 34 to 36. The clerk's numbers
// are overwritten without a question, also by empty boxes.
void frmKihon::cmdCopyTELNo_Click()
{
    for (int i = 0; i < 3; ++i) {
        txtKihon[31 + i]->setText(txtKihon[16 + i]->text());
        txtKihon[34 + i]->setText(txtKihon[19 + i]->text());
    }
    txtKihon[37]->setFocus();
}

void frmKihon::cmdShoMst_Click()
{
    if (dateRefusalWaits(this))
        return;
    frmYakushoku dialog(this);
    documents::runModal(dialog);
    // The list is refilled when the dialog reports an edit; InitComboList keeps the title and the
    // prefecture already entered.
    if (dialog.Edit())
        InitComboList();
}

void frmKihon::cmdShowKyokaInfoDlg_Click()
{
    if (dateRefusalWaits(this))
        return;
    // The sub-dialog is handed the working copies, not the records in application state. Owner and
    // access are set before ShowData fills it.
    frmKihonKyokaInfo dialog(m_working->company, m_working->trades, this);
    dialog.setOwner(this);
    dialog.EditAccess(true);
    dialog.ShowData();
    documents::runModal(dialog);
}

void frmKihon::cmdInputRegisteredAddress_Click()
{
    if (dateRefusalWaits(this))
        return;
    // The copy button of the sub-dialog takes the address shown here.
    storeControls();
    frmCustomerRegisteredAddress dialog(m_working->registered, m_working->company, this);
    dialog.EditLock(false);
    // The clerk who entered the registered address goes on at the municipality code; one who
    // left the dialog without it goes on where the keys were as it opened (the box the access
    // key was pressed in, or the button).
    if (documents::runModal(dialog) == QDialog::Accepted)
        txtKihon[14]->setFocus();
}

// The sub-dialog numbers its texts from 1 to 10. Boxes 38 to 40 supply 1 to 3 and extraOthers the
// rest, so extraOthers[0] is text 4 and extraOthers[6] text 10.
void frmKihon::cmdOther_Click()
{
    if (dateRefusalWaits(this))
        return;
    frmCustomerCompanyOther dialog(this);
    for (int i = 0; i < 3; ++i)
        dialog.setOther(i + 1, txtKihon[38 + i]->text().trimmed());
    for (int i = 0; i < 7; ++i)
        dialog.setOther(i + 4, m_working->extraOthers[i]);
    documents::runModal(dialog);
    // The texts are read back however the dialog was closed, as the result of runModal is not
    // looked at.
    for (int i = 0; i < 3; ++i)
        txtKihon[38 + i]->setText(dialog.Other(i + 1));
    for (int i = 0; i < 7; ++i)
        m_working->extraOthers[i] = dialog.Other(i + 4);
}

// The readings of the address are kept with the registered address in the working copy. The dialog
// gets prefecture and first address line as its text, and both readings are taken back whichever
// way it closes.
void frmKihon::cmdFurigana_Click()
{
    if (dateRefusalWaits(this))
        return;
    frmAddrFurigana dialog(this);
    dialog.setSyozai(cboInp[0]->currentText() + txtKihon[10]->text());
    dialog.setKana1(m_working->registered.Kana1);
    dialog.setKana2(m_working->registered.Kana2);
    documents::runModal(dialog);
    m_working->registered.Kana1 = dialog.Kana1();
    m_working->registered.Kana2 = dialog.Kana2();
}

// Does four things in turn: follows compositions in the name boxes, applies the trade name's rule
// on loss of focus, handles Enter in the combo boxes, and leaves the remaining keys to
// moveFocusByKey. Returning true ends the event here; false passes it on to the control.
bool frmKihon::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::InputMethod
        && (watched == txtCorpName || watched == txtApfName || watched == txtChName)) {
        auto *line = static_cast<QLineEdit *>(watched);
        auto *im = static_cast<QInputMethodEvent *>(event);
        const bool composing = m_working->composing.value(watched, false);
        // The first event with text while none is under way starts a composition. The filter runs
        // before the box takes the event, so text and selection are still those the user had; once
        // the box has handled it, a selected name would already be gone.
        if (!composing && (!im->preeditString().isEmpty() || !im->commitString().isEmpty())) {
            // A composition begins: does it replace the whole name?
            m_working->replacesName[watched] = line->text().isEmpty() || line->selectedText() == line->text();
            m_working->composing[watched] = true;
        }
        // Committed text or an emptied preedit ends the composition, the latter being a cancelled
        // one. Text committed without a preedit starts and ends it within the same event.
        if (!im->commitString().isEmpty() || im->preeditString().isEmpty())
            m_working->composing[watched] = false;
        return false;
    }
    // The event is not consumed: it runs on to the handling below and to the box, which needs it
    // to end its own entry.
    if (event->type() == QEvent::FocusOut && watched == txtCorpName && widgets::entryTyped(txtCorpName))
        leaveCorpName();
    if (auto *combo = qobject_cast<QComboBox *>(watched)) {
        // An Enter that confirms the input method's conversion is the input method's: only
        // the next Enter moves on.
        widgets::NotePreedit(combo, event);
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter goes from the prefecture to the first address line and from the title to the
        // representative's name. It is consumed even when it just confirms a conversion, because
        // an Enter passed on could press the dialog's default button.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (!widgets::IsComposing(combo))
                (combo == cboInp[0] ? static_cast<QWidget *>(txtKihon[10]) : static_cast<QWidget *>(txtApfName))->setFocus();
            return true;
        }
        return false;
    }
    if (kihon::moveFocusByKey(this, watched, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

/*
 * Builds the six-page options dialog, fills it from the global options, the registry, the design
 * sheets and the item names, and writes the result back on OK or Apply. Changes to sheets and item
 * names are collected in m_sheets and m_names, while plain settings stay in the controls until
 * apply() reads them through chosenOptions(). The snapshot m_stored, taken after loading and after
 * each apply, is what holdsChanges() compares the current state with. The pages must exist before
 * loadValues() runs, because it writes straight into their controls.
 */
#include "frmOption.h"

#include "applicationstate.h"
#include "mdlHelp.h"

#include <typedentry.h>
#include <entrylimit.h>
#include <fieldhelpers.h>
#include <usualcontent.h>
#include <dialogfolders.h>
#include <MdlRegistory.h>
#include <apptitle.h>
#include <conversion.h>
#include <format.h>
#include <variant.h>
#include <datadialogs.h>
#include <datafilelist.h>
#include <mdlRegControl.h>
#include <msgbox.h>
#include <pathutil.h>
#include <sheets.h>
#include <stylefile.h>

#include <userdata.h>
#include <windowhelpers.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

// The sheet's paper with a grey square at its centre and a blue one moved by the margins.
class MarginPicture final : public QWidget
{
public:
    explicit MarginPicture(QWidget *parent)
        : QWidget(parent)
    {
        setMinimumSize(160, 200);
    }

    // Takes the sheet size and the margin offsets in one common unit, since the painting scales
    // them all by the same factor. A size of zero blanks the picture.
    void setSheet(qint32 width, qint32 height, double x, double y)
    {
        m_width = width;
        m_height = height;
        m_x = x;
        m_y = y;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Button));
        // Without a sheet only the background is painted; going on would divide zero by a zero
        // scale.
        if (m_width <= 0 || m_height <= 0)
            return;
        const double usable = 0.9 * height();
        // Units per pixel, chosen so that the longer side fills 90 % of the widget's height in
        // either orientation. A 12000 by 18000 sheet in a widget 200 pixels high gives usable 180,
        // scale 100 and a paper of 120 by 180 pixels.
        const double scale = std::max(m_width, m_height) / usable;
        const QSizeF paper(m_width / scale, m_height / scale);
        const QPointF centre(width() / 2.0, height() / 2.0);
        painter.setPen(Qt::black);
        painter.setBrush(palette().color(QPalette::Base));
        painter.drawRect(QRectF(centre - QPointF(paper.width() / 2, paper.height() / 2), paper));
        // The squares are a sixth of the paper's width, 20 pixels for a paper of 120, and stay at
        // 4 pixels once the paper is narrower than 24.
        const double side = std::max(4.0, paper.width() / 6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::gray);
        painter.drawRect(QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side));
        painter.setBrush(Qt::blue);
        // Painted after the grey square, so with zero margins it covers that one completely.
        // Positive margins move it right and down; at scale 100 an offset of 500 is 5 pixels.
        painter.drawRect(QRectF(centre.x() + m_x / scale - side / 2, centre.y() + m_y / scale - side / 2, side, side));
    }

private:
    qint32 m_width = 0;
    qint32 m_height = 0;
    double m_x = 0;
    double m_y = 0;
};

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The box gets its parent here and not from the layout, because buildFolderPage passes a layout
// that is not yet part of any page.
QCheckBox *check(QWidget *parent, const char *caption, QVBoxLayout *layout)
{
    auto *box = new QCheckBox(QString::fromUtf8(caption), parent);
    layout->addWidget(box);
    return box;
}

// Narrower than QChar::isDigit, which also accepts full-width and other Unicode digits; the key
// filter lets only 0 to 9 through.
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// "C:/data" becomes "C:/data/", while a folder already ending in either kind of slash is returned
// as it is. An empty string becomes "/", which cmdChange_Click rules out by its length.
QString withSeparator(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')) ? folder : folder + QLatin1Char('/');
}

// Where styles the user installs go: the program's own folder is read-only here.
QString installedStyleFolder()
{
    // Ends in a separator so that a file name can be appended directly, as chooseDefaultStyle does
    // for its copy target.
    return util::UserDataFolder() + QLatin1Char('/');
}

} // namespace

frmOption::frmOption(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOption"));
    setWindowTitle(QStringLiteral("オプション"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    tabOpt = new QTabWidget(this);
    // The index in fraTabPage is the tab's position, and the captions below and the help topics
    // rely on the same order.
    fraTabPage[0] = buildGeneralPage();
    fraTabPage[1] = buildPrintTypePage();
    fraTabPage[2] = buildPositionPage();
    fraTabPage[3] = buildDesignPage();
    fraTabPage[4] = buildFolderPage();
    fraTabPage[5] = buildEditPage();
    const char *captions[] = {"全般", "印刷種類", "印刷位置", "デザイン", "データの場所", "編集"};
    for (int i = 0; i < 6; ++i)
        tabOpt->addTab(fraTabPage[i], QString::fromUtf8(captions[i]));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdApply = new QPushButton(QStringLiteral("適用(&A)"), this);
    // Stays off until something is changed. The clicked handlers on the print type page, the key
    // filter, a renamed item and a newly chosen default style switch it on.
    cmdApply->setEnabled(false);
    cmdHelp = new QPushButton(QStringLiteral("ヘルプ(&H)"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {cmdOK, cmdCancel, cmdApply, cmdHelp})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabOpt, 1);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &frmOption::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOption::cmdCancel_Click);
    connect(cmdApply, &QPushButton::clicked, this, &frmOption::cmdApply_Click);
    // Help topics are numbered by tab: the first page opens topic 1000, the sixth topic 1005.
    // Reordering the tabs shifts them.
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(1000 + tabOpt->currentIndex()); });

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Runs before the event filter is installed and before the snapshot below is taken, so what is
    // loaded here counts as the unchanged state.
    loadValues();
    QApplication::restoreOverrideCursor();

    // Every key press in the dialog offers "適用"; the boxes with a key filter are watched too.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    // The key filter judges typed keys; digits the input method writes full-width (or a
    // paste) arrive past it and count as the digits they are.
    for (QLineEdit *box : {txtMargin[0], txtMargin[1], txtPrtPosi[0], txtPrtPosi[1], txtCtrlMove[0], txtCtrlMove[1],
                           txtCtrlMove[2]})
        widgets::allowOnly(box, QStringLiteral("[\\s\\S]*"));
    // Millimetres as the boxes show them, which may be longer than what is typed.
    for (QLineEdit *box : {txtMargin[0], txtMargin[1], txtPrtPosi[0], txtPrtPosi[1]})
        widgets::setUsualContent(box, QStringLiteral("-90.00"));
    for (QLineEdit *box : txtCtrlMove)
        widgets::setUsualContent(box, QStringLiteral("99.99"));
    tabOpt->setCurrentIndex(0);
    // Taken from the controls and not from gtOptions: the arrow key steps are shown with one
    // decimal, so reading them back may differ slightly from the stored values. Comparing two
    // readings of the same boxes keeps that rounding from looking like a change.
    m_stored = chosen();
}

frmOption::~frmOption()
{
    widgets::letGoOfControls(this);
}

// Like the other pages, this one is created without a parent; addTab in the constructor hands it
// to the tab widget, which then owns it with its controls.
QWidget *frmOption::buildGeneralPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    chkEasySpr = check(page, "表簡易作成時にメッセージを表示する(&M)", layout);
    chkShowDataDblClick = check(page, "メニュー画面のデータ入力でダブルクリックしたときに入力画面を表示する(&D)", layout);
    chkStartUpDlg = check(page, "起動時に旧ファイルコピーとスタイルファイルの設定画面を表示する(&V)", layout);
    chkPrtNashi = check(page, "空欄の部分で「なし」の記載が必要な部分に「なし」を印刷する(&N)", layout);
    chkSaveMessage = check(page, "ファイル保存完了メッセージを表示する(&F)", layout);
    chkShowEachPrintSheet = check(page,
                                  "「書類入力・印刷」メニューから印刷プレビューを表示する際に、書類の候補が１種類の時は、"
                                  "書類の選択画面を表示せずに直接プレビューを表示する(&P)",
                                  layout);
    // (&P) belongs to the preview option above; two boxes with one access key could not be ticked by it.
    chkCompareKihon = check(page, "基本情報の内容と書類データの内容との整合をチェックする(&K)", layout);
    layout->addStretch(1);
    return page;
}

QWidget *frmOption::buildPrintTypePage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *frame = new QGroupBox(QStringLiteral("印刷の種類"), page);
    auto *frameLayout = new QVBoxLayout(frame);
    const char *captions[] = {"全て(&E)", "データのみ(&D)", "データ以外(&I)", "ユーザー設定(&U)"};
    for (int i = 0; i < 4; ++i) {
        // The index is the value kept in PrtType, so the order of the captions must not change.
        // The shared parent makes the four buttons exclude each other.
        optPrtType[i] = new QRadioButton(QString::fromUtf8(captions[i]), frame);
        frameLayout->addWidget(optPrtType[i]);
        // clicked is emitted for the user's choice but not for setChecked, so loading the values
        // leaves Apply disabled.
        connect(optPrtType[i], &QRadioButton::clicked, this, [this] { cmdApply->setEnabled(true); });
    }
    layout->addWidget(frame);
    chkPrtAutoZoom = check(page, "用紙に合わせて倍率を変更する(&Z)", layout);
    chkPrtBack = check(page, "背景の画像も印刷する(&B)", layout);
    connect(chkPrtAutoZoom, &QCheckBox::clicked, this, [this] { cmdApply->setEnabled(true); });
    connect(chkPrtBack, &QCheckBox::clicked, this, [this] { cmdApply->setEnabled(true); });
    layout->addStretch(1);
    return page;
}

QWidget *frmOption::buildPositionPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    auto *sheetCaption = new QLabel(QStringLiteral("印刷シート(&S)："), page);
    cboSheetName = new QComboBox(page);
    // The name of a sheet of the style (様式３－１, 営業所一覧表).
    widgets::setUsualContent(cboSheetName, widgets::fullWidthCharacters(8));
    sheetCaption->setBuddy(cboSheetName);
    grid->addWidget(sheetCaption, 0, 0);
    grid->addWidget(cboSheetName, 0, 1);

    auto *marginFrame = new QGroupBox(QStringLiteral("印刷位置"), page);
    auto *marginLayout = new QGridLayout(marginFrame);
    // Index 0 is the vertical margin (Y) and index 1 the horizontal one (X). The offset boxes
    // further down use the opposite order, which every access to the two arrays has to respect.
    const char *marginCaptions[] = {"縦(&V):", "横(&C):"};
    for (int i = 0; i < 2; ++i) {
        txtMargin[i] = new QLineEdit(marginFrame);
        // Read by eventFilter, which refuses a typed character once the text without its selected
        // part has this length. A box holding "-9.50" takes no sixth character, but when all of it
        // is selected the count is 5 - 5 = 0 and the key replaces the text.
        txtMargin[i]->setProperty("typedLimit", 5);
        auto *caption = new QLabel(QString::fromUtf8(marginCaptions[i]), marginFrame);
        caption->setBuddy(txtMargin[i]);
        marginLayout->addWidget(caption, i, 0);
        marginLayout->addWidget(txtMargin[i], i, 1);
        marginLayout->addWidget(new QLabel(QStringLiteral("mm"), marginFrame), i, 2);
        widgets::takeTypedEntry(txtMargin[i], this, [this, i] { txtMargin_Entered(i); });
    }
    grid->addWidget(marginFrame, 1, 0, 1, 2);

    chkPrtMode = new QCheckBox(QStringLiteral("1ページに2ページ分印刷する(&P)"), page);
    // Bound to clicked so that only the user's tick brings in the preset offsets; showing another
    // sheet must not replace the offsets stored for it.
    connect(chkPrtMode, &QCheckBox::clicked, this, &frmOption::chkPrtMode_Click);
    grid->addWidget(chkPrtMode, 2, 0, 1, 2);

    auto *posiFrame = new QGroupBox(QStringLiteral("2ページ目の書出(ずらし)位置"), page);
    auto *posiLayout = new QGridLayout(posiFrame);
    // Index 0 is the shift to the right (X) and index 1 the shift down (Y), the reverse of the
    // margin boxes.
    const char *posiCaptions[] = {"右(&R):", "下(&B):"};
    for (int i = 0; i < 2; ++i) {
        txtPrtPosi[i] = new QLineEdit(posiFrame);
        txtPrtPosi[i]->setProperty("typedLimit", 5);
        auto *caption = new QLabel(QString::fromUtf8(posiCaptions[i]), posiFrame);
        caption->setBuddy(txtPrtPosi[i]);
        posiLayout->addWidget(caption, i, 0);
        posiLayout->addWidget(txtPrtPosi[i], i, 1);
        posiLayout->addWidget(new QLabel(QStringLiteral("mm"), posiFrame), i, 2);
        widgets::takeTypedEntry(txtPrtPosi[i], this, [this, i] { txtPrtPosi_Entered(i); });
    }
    grid->addWidget(posiFrame, 3, 0, 1, 2);

    picMargin = new MarginPicture(page);
    // Spans all five rows beside the boxes; the empty row 4 takes the spare height, so the boxes
    // stay together at the top.
    grid->addWidget(picMargin, 0, 2, 5, 1);
    grid->setRowStretch(4, 1);
    // activated comes only from a choice by the user, so loadValues has to call the handler itself
    // for the first sheet.
    connect(cboSheetName, &QComboBox::activated, this, &frmOption::cboSheetName_Click);
    return page;
}

QWidget *frmOption::buildDesignPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *frame = new QGroupBox(QStringLiteral("コントロール移動(&A)"), page);
    auto *grid = new QGridLayout(frame);
    // The index fixes which step a box holds: 0 for the arrow key alone, 1 with Shift, 2 with
    // Ctrl. loadValues and chosenOptions map them to KeyMvNoShift, KeyMvShift and KeyMvCtrl in
    // that order.
    const char *captions[] = {"矢印キーのみ(&V)：", "矢印キー＋Shift(&S)：", "矢印キー＋Ctrl(&C)："};
    for (int i = 0; i < 3; ++i) {
        txtCtrlMove[i] = new QLineEdit(frame);
        txtCtrlMove[i]->setProperty("typedLimit", 4);
        auto *caption = new QLabel(QString::fromUtf8(captions[i]), frame);
        caption->setBuddy(txtCtrlMove[i]);
        grid->addWidget(caption, i, 0);
        grid->addWidget(txtCtrlMove[i], i, 1);
        grid->addWidget(new QLabel(QStringLiteral("mm"), frame), i, 2);
        widgets::takeTypedEntry(txtCtrlMove[i], this, [this, i] { txtCtrlMove_Entered(i); });
    }
    layout->addWidget(frame);
    layout->addStretch(1);
    return page;
}

QWidget *frmOption::buildFolderPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    // The index is the slot in lblPath and cmdChange: 0 the data folder, 1 the style folder, 2 the
    // default style file. The rows are shown in the order 0, 2, 1, so slot and screen position
    // differ.
    const struct { int index; const char *caption; } rows[] = {
        {0, "よく使うデータファイルの保存場所(&D)："}, {2, "既定の書式ファイル(&S)："}, {1, "よく使う書式ファイルの保存場所(&D)："}};
    int row = 0;
    for (const auto &entry : rows) {
        lblPath[entry.index] = new QLabel(page);
        lblPath[entry.index]->setFrameShape(QFrame::StyledPanel);
        cmdChange[entry.index] = new QPushButton(QStringLiteral("参照..."), page);
        auto *caption = new QLabel(QString::fromUtf8(entry.caption), page);
        caption->setBuddy(cmdChange[entry.index]);  // the access key chooses the folder or file
        // Each entry takes two grid rows, the caption first and then the path with its button.
        // Three entries fill rows 0 to 5, which leaves row 6 for the check boxes and row 7 for the
        // stretch.
        grid->addWidget(caption, row++, 0, 1, 2);
        grid->addWidget(lblPath[entry.index], row, 0);
        grid->addWidget(cmdChange[entry.index], row++, 1);
        // The handler needs its own copy, as entry refers to a local array that is gone when the
        // button is clicked.
        const int index = entry.index;
        connect(cmdChange[index], &QPushButton::clicked, this, [this, index] { cmdChange_Click(index); });
    }
    grid->setColumnStretch(0, 1);
    auto *checks = new QVBoxLayout;
    chkOpenDlg = check(page, "データファイルを開く時にファイル選択ダイアログを表示する(&O)", checks);
    chkSaveDlg = check(page, "データを保存する時にファイル選択ダイアログを表示する(&S)", checks);
    chkOpenDlgStyle = check(page, "書式ファイルを開く時に書式ファイル選択ダイアログを表示する(&O)", checks);
    chkSaveDlgStyle = check(page, "書式ファイルを保存する時に書式ファイル選択ダイアログを表示する(&S)", checks);
    chkSubSystemUseDefStyle = check(page, "システム起動時は必ず既定の書式ファイルを参照する(&D)", checks);
    grid->addLayout(checks, row++, 0, 1, 2);
    grid->setRowStretch(row, 1);
    return page;
}

QWidget *frmOption::buildEditPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    auto *hint = new QLabel(QStringLiteral("リストから名前を変更する項目を選択し、新しい項目名を入力して下さい。"
                                           "［変更］をクリックすると名前が変更されます。"),
                            page);
    hint->setWordWrap(true);
    grid->addWidget(hint, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("変更する項目"), page), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("新しい項目名"), page), 1, 2);
    const char *captions[] = {"入札参加資格申請書(&S):", "営業所一覧表(&E):", "参加申請書変更届(&K):", "名簿(&M):"};
    for (int n = 0; n < 4; ++n) {
        cboKoumoku[n] = new QComboBox(page);
        txtKoumoku[n] = new QLineEdit(page);
        // An item's name takes ten characters: what is typed past them is refused and said, not
        // cut unseen as the box is left.
        widgets::limitEntryCharacters(txtKoumoku[n], kItemNameCharacters);
        widgets::setUsualContent(cboKoumoku[n], widgets::fullWidthCharacters(kItemNameCharacters));
        auto *caption = new QLabel(QString::fromUtf8(captions[n]), page);
        caption->setBuddy(cboKoumoku[n]);
        grid->addWidget(caption, n + 2, 0);
        grid->addWidget(cboKoumoku[n], n + 2, 1);
        grid->addWidget(txtKoumoku[n], n + 2, 2);
        // Offers the present name for editing. Combo index 0 is the empty entry, so index 3 shows
        // m_names[n][2], and choosing the empty entry clears the box.
        connect(cboKoumoku[n], &QComboBox::activated, this, [this, n](int index) {
            txtKoumoku[n]->setText(index > 0 && index - 1 < m_names[n].size() ? m_names[n][index - 1] : QString());
        });
        widgets::takeTypedEntry(txtKoumoku[n], this, [this, n] { txtKoumoku[n]->setText(cutItemName(txtKoumoku[n]->text())); });
    }
    cmdChangeName = new QPushButton(QStringLiteral("変更(&C)"), page);
    connect(cmdChangeName, &QPushButton::clicked, this, &frmOption::cmdChangeName_Click);
    grid->addWidget(cmdChangeName, 6, 2, Qt::AlignRight);
    grid->setRowStretch(7, 1);
    return page;
}

// Fills the controls from the current settings and makes the working copies m_sheets and m_names.
// It may show a message box and replace folders in gtOptions, so it does more than read.
void frmOption::loadValues()
{
    const AppOptions &o = gtOptions;
    for (int i = 0; i < 3; ++i) {
        // The steps are stored in twips and shown in millimetres with one decimal; chosenOptions
        // converts the shown text back.
        const float twips = i == 0 ? o.KeyMvNoShift : i == 1 ? o.KeyMvShift : o.KeyMvCtrl;
        txtCtrlMove[i]->setText(millimetreText(twips, "0.0"));
    }
    // A stored value of 4 or more leaves all four buttons unchecked, and chosenOptions then keeps
    // that value until the user picks one.
    if (o.PrtType < 4)
        optPrtType[o.PrtType]->setChecked(true);
    chkEasySpr->setChecked(o.EasySprflg);
    // This option is a number and not a flag: only 1 ticks the box, and applying writes back 1 or
    // 0.
    chkShowDataDblClick->setChecked(o.ShowDataDblClick == 1);
    chkStartUpDlg->setChecked(o.StartUpDlg);
    chkPrtNashi->setChecked(o.PrtNashiMode);
    chkSaveMessage->setChecked(o.SaveMessage);
    chkShowEachPrintSheet->setChecked(o.ShowEachPrintSheet);
    // Kept in the registry and not in AppOptions, so Chosen and apply() treat it separately. A
    // missing entry counts as on; anything other than "1" is off.
    chkCompareKihon->setChecked(ReadRegString(gstrTitle, QStringLiteral("Options"), QStringLiteral("CompareKihon"),
                                              QStringLiteral("1")) == QStringLiteral("1"));
    chkPrtAutoZoom->setChecked(o.PrtAutoZoom);
    chkPrtBack->setChecked(o.PrtBack);
    chkOpenDlg->setChecked(o.OpenDlg);
    chkSaveDlg->setChecked(o.SaveDlg);
    chkOpenDlgStyle->setChecked(o.OpenDlgStyle);
    chkSaveDlgStyle->setChecked(o.SaveDlgStyle);
    chkSubSystemUseDefStyle->setChecked(o.SubSystemUseDefStyle);

    lblPath[2]->setText(o.DefStyleFile);
    // The folder replacements stay in the options even when the dialog is cancelled.
    if (!QFileInfo(o.DataPath).isDir()) {
        msgbox::MsgBox(QStringLiteral("指定された既定のパスが存在しないため、初期のパスに戻します。"), msgbox::vbExclamation,
                       gstrTitle, this);
        // o refers to gtOptions itself, so this changes the live options at once. As m_stored is
        // taken later, the replacement does not count as a change by the user.
        gtOptions.DataPath = DataPathDefault();
    }
    // A missing style folder is replaced as well, but without a message.
    if (!QFileInfo(o.StylePath).isDir())
        gtOptions.StylePath = UserDocumentsFolder();
    lblPath[0]->setText(gtOptions.DataPath);
    lblPath[1]->setText(gtOptions.StylePath);

    m_sheets.clear();
    for (const design::CDesignSheet &sheet : std::as_const(design::gobjDesignSheets())) {
        SheetWork work;
        work.name = sheet.Name;
        work.marginX = sheet.Margin.X;
        work.marginY = sheet.Margin.Y;
        work.prtMode = sheet.PrtMode;
        work.posX = sheet.PrtPosiX();
        work.posY = sheet.PrtPosiY();
        work.orientation = sheet.Orientation;
        work.width = sheet.SIZE.cx;
        work.height = sheet.SIZE.cy;
        m_sheets.append(work);
        // Added in step with m_sheets, so the combo box index is also the index into that list;
        // currentSheet depends on this. Sorting the combo box would break it.
        cboSheetName->addItem(sheet.Name);
    }
    const bool anySheet = !m_sheets.isEmpty();
    for (QWidget *control : {static_cast<QWidget *>(cboSheetName), static_cast<QWidget *>(txtMargin[0]),
                             static_cast<QWidget *>(txtMargin[1]), static_cast<QWidget *>(txtPrtPosi[0]),
                             static_cast<QWidget *>(txtPrtPosi[1]), static_cast<QWidget *>(chkPrtMode)})
        control->setEnabled(anySheet);
    if (anySheet) {
        cboSheetName->setCurrentIndex(0);
        // Setting the index in code does not emit activated, so the boxes and the picture are
        // filled by calling the handler directly.
        cboSheetName_Click();
    }

    m_names = itemNamesOf(appState());
    for (int n = 0; n < 4; ++n) {
        cboKoumoku[n]->clear();
        // The empty first entry stands for no item chosen and shifts the names by one: with three
        // names the box has four entries, and index 2 is m_names[n][1].
        cboKoumoku[n]->addItem(QString());
        cboKoumoku[n]->addItems(m_names[n]);
        txtKoumoku[n]->clear();
    }
}

// Returns the working copy of the chosen sheet, or nullptr when none is chosen. The pointer leads
// into m_sheets, so fetch it anew after the list has been changed.
frmOption::SheetWork *frmOption::currentSheet()
{
    const int index = cboSheetName->currentIndex();
    return index >= 0 && index < m_sheets.size() ? &m_sheets[index] : nullptr;
}

void frmOption::redrawPicture()
{
    const SheetWork *sheet = currentSheet();
    // Without a sheet the zero size makes the picture show only its background.
    if (sheet)
        picMargin->setSheet(sheet->width, sheet->height, sheet->marginX, sheet->marginY);
    else
        picMargin->setSheet(0, 0, 0, 0);
}

void frmOption::cboSheetName_Click()
{
    const SheetWork *sheet = currentSheet();
    if (!sheet)
        return;
    txtMargin[0]->setText(millimetreText(sheet->marginY, "0.00"));
    txtMargin[1]->setText(millimetreText(sheet->marginX, "0.00"));
    txtPrtPosi[0]->setText(millimetreText(sheet->posX, "0.00"));
    txtPrtPosi[1]->setText(millimetreText(sheet->posY, "0.00"));
    // Keeps the check box silent while it follows the sheet. If chkPrtMode_Click ran here, it
    // would replace the sheet's own offsets with the preset.
    const QSignalBlocker block(chkPrtMode);
    chkPrtMode->setChecked(sheet->prtMode != 0);
    redrawPicture();
}

// Ends an entry in a margin box: the text is turned into twips, kept in the working copy and
// written back in the uniform two-decimal form. The design sheet itself changes only in apply().
void frmOption::txtMargin_Entered(int index)
{
    SheetWork *sheet = currentSheet();
    if (!sheet)
        return;
    const double twips = marginMillimetres(txtMargin[index]->text()) * kTwipsPerMillimetre;
    (index == 1 ? sheet->marginX : sheet->marginY) = twips;
    txtMargin[index]->setText(millimetreText(twips, "0.00"));
    redrawPicture();
}

// Same path as the margins, but index 0 means X here, and the picture needs no redraw because it
// shows the margins only.
void frmOption::txtPrtPosi_Entered(int index)
{
    SheetWork *sheet = currentSheet();
    if (!sheet)
        return;
    const double twips = marginMillimetres(txtPrtPosi[index]->text()) * kTwipsPerMillimetre;
    (index == 0 ? sheet->posX : sheet->posY) = twips;
    txtPrtPosi[index]->setText(millimetreText(twips, "0.00"));
}

// Only tidies the text to one decimal. Nothing is stored here; chosenOptions reads the box again
// when the options are applied.
void frmOption::txtCtrlMove_Entered(int index)
{
    txtCtrlMove[index]->setText(vb::Format(vb::Variant(moveStepMillimetres(txtCtrlMove[index]->text())), "0.0"));
}

void frmOption::chkPrtMode_Click()
{
    SheetWork *sheet = currentSheet();
    if (!sheet)
        return;
    sheet->prtMode = chkPrtMode->isChecked() ? 1 : 0;
    // Unticking changes the mode alone and leaves the offsets as they are. Ticking again replaces
    // them with the preset for the sheet's orientation and size, including offsets typed by hand.
    if (!chkPrtMode->isChecked())
        return;
    const TwoUpOffsets preset = twoUpPreset(sheet->orientation, sheet->width, sheet->height);
    sheet->posX = preset.x;
    sheet->posY = preset.y;
    txtPrtPosi[0]->setText(millimetreText(sheet->posX, "0.00"));
    txtPrtPosi[1]->setText(millimetreText(sheet->posY, "0.00"));
}

// Renames in all four groups at once, in each one where an item is chosen. The names change in
// m_names and reach the application state only through applyItemNames in apply(), which also calls
// this method for names still waiting in the boxes.
void frmOption::cmdChangeName_Click()
{
    for (int n = 0; n < 4; ++n) {
        const int index = cboKoumoku[n]->currentIndex();
        if (index <= 0 || index - 1 >= m_names[n].size())
            continue;
        const QString name = cutItemName(txtKoumoku[n]->text());
        m_names[n][index - 1] = name;
        cboKoumoku[n]->setItemText(index, name);
        // Back to the empty entry, so another click does not rename the item again. The edit box
        // is cleared explicitly because changing the index in code does not run the activated
        // handler.
        cboKoumoku[n]->setCurrentIndex(0);
        txtKoumoku[n]->clear();
    }
    cmdApply->setEnabled(true);
}

void frmOption::cmdChange_Click(int index)
{
    if (index == 2) {
        chooseDefaultStyle();
        return;
    }
    const QString title = index == 0 ? QStringLiteral("よく使うデータファイルの保存場所を選択してください")
                                     : QStringLiteral("よく使う書式ファイルの保存場所を選択してください");
    QString start = lblPath[index]->text();
    // Takes off the trailing separator that withSeparator puts on a chosen folder, so the
    // selection starts at "C:/data" for "C:/data/".
    start.chop(1);
    const QString chosen = chooseDataFolder(this, title, start);
    if (chosen.isEmpty())
        return;
    const QString folder = withSeparator(chosen);
    // withSeparator never returns an empty string, so a result of one character is a bare
    // separator and is ignored.
    if (folder.size() > 1)
        lblPath[index]->setText(folder);
}

// Chooses the default style file. A file already in the program's folder or the installed style
// folder is used where it lies; for any other the user decides between copying it, using it in
// place and changing nothing. The result goes only into the label, which chosenOptions reads as
// DefStyleFile.
void frmOption::chooseDefaultStyle()
{
    const QString current = lblPath[2]->text();
    const QString path = chooseOpenFileName(this, QStringLiteral("既定の印刷書式ファイルの選択"),
                                            IsProgramFolderPath(current) ? UserStartFolder(lblPath[1]->text()) : current,
                                            QStringLiteral("Korvan入札印刷書式(*.stn);;全てのファイル(*)"));
    if (path.isEmpty())
        return;
    // Only an unreadable file is refused, with the present default left as it was; every other
    // result of the version check lets the choice go on.
    if (design::CheckStyleFileVersion(path) == design::StyleUnreadable) {
        msgbox::MsgBox(path + QStringLiteral("は存在しないか有効な書式ファイルではありません。") + kCrLf + kCrLf
                           + QStringLiteral("詳しくは弊社サポートセンターまでお問合せ下さい。"),
                       msgbox::vbExclamation, gstrTitle, this);
        return;
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (sameFolder(folder, util::GetAppFolder()) || sameFolder(folder, installedStyleFolder())) {
        lblPath[2]->setText(path);
        cmdApply->setEnabled(true);
        return;
    }
    const QString target = installedStyleFolder() + QFileInfo(path).fileName();
    // Decides only the wording of the question. Yes, No and Cancel are handled alike in both
    // cases, and Yes overwrites an existing file.
    const bool exists = QFileInfo::exists(target);
    const QString prompt =
        exists ? QStringLiteral("既に同じ名前のファイルが存在します。上書きしますか？") + kCrLf
                     + QStringLiteral("上書きして変更[はい]/上書きしないで変更[いいえ]/変更しない[キャンセル]")
               : QStringLiteral("選択されている書式ファイルをインストールします。よろしいですか？") + kCrLf
                     + QStringLiteral("インストールして変更[はい]/インストールしないで変更[いいえ]/変更しない[キャンセル]");
    const msgbox::Answer answer = msgbox::MsgBox(prompt, msgbox::vbYesNoCancel + msgbox::vbExclamation, gstrTitle, this);
    if (answer == msgbox::vbCancel)
        return;
    if (answer == msgbox::vbYes) {
        QDir().mkpath(installedStyleFolder());
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The installed copy replaces the old one only once it is complete.
        const Result<> copied = copyDataFile(path, target, true);
        // Restored before the error message, which would otherwise appear under the wait cursor.
        QApplication::restoreOverrideCursor();
        if (!copied) {
            msgbox::MsgBox(copied.error(), msgbox::vbExclamation, gstrTitle, this);
            // After a failed copy no default style is shown, and the next apply stores the empty
            // path.
            lblPath[2]->clear();
            return;
        }
        lblPath[2]->setText(target);
    } else {
        lblPath[2]->setText(path);
    }
    cmdApply->setEnabled(true);
}

AppOptions frmOption::chosenOptions() const
{
    // Starts from a copy of the live options, so fields without a control in this dialog, and a
    // print type with no button checked, keep their values.
    AppOptions o = gtOptions;
    o.KeyMvNoShift = float(moveStepMillimetres(txtCtrlMove[0]->text()) * kTwipsPerMillimetre);
    o.KeyMvShift = float(moveStepMillimetres(txtCtrlMove[1]->text()) * kTwipsPerMillimetre);
    o.KeyMvCtrl = float(moveStepMillimetres(txtCtrlMove[2]->text()) * kTwipsPerMillimetre);
    for (int i = 0; i < 4; ++i) {
        if (optPrtType[i]->isChecked())
            o.PrtType = quint8(i);
    }
    o.EasySprflg = chkEasySpr->isChecked();
    o.ShowDataDblClick = chkShowDataDblClick->isChecked() ? 1 : 0;
    o.StartUpDlg = chkStartUpDlg->isChecked();
    o.PrtNashiMode = chkPrtNashi->isChecked();
    o.SaveMessage = chkSaveMessage->isChecked();
    o.ShowEachPrintSheet = chkShowEachPrintSheet->isChecked();
    o.PrtAutoZoom = chkPrtAutoZoom->isChecked();
    o.PrtBack = chkPrtBack->isChecked();
    o.OpenDlg = chkOpenDlg->isChecked();
    o.SaveDlg = chkSaveDlg->isChecked();
    o.OpenDlgStyle = chkOpenDlgStyle->isChecked();
    o.SaveDlgStyle = chkSaveDlgStyle->isChecked();
    o.SubSystemUseDefStyle = chkSubSystemUseDefStyle->isChecked();
    o.DefStyleFile = lblPath[2]->text();
    o.DataPath = lblPath[0]->text();
    o.StylePath = lblPath[1]->text();
    return o;
}

// Builds the state that applying would leave, without touching the members or the controls.
// Entries and renames not yet ended are worked into the copies, so holdsChanges notices them too.
frmOption::Chosen frmOption::chosen() const
{
    Chosen chosen{chosenOptions(), chkCompareKihon->isChecked(), m_sheets, m_names};
    // The shown sheet's boxes count with what they hold, also in an entry not yet ended.
    if (const int index = cboSheetName->currentIndex(); index >= 0 && index < chosen.sheets.size()) {
        SheetWork &sheet = chosen.sheets[index];
        // The text is parsed only when it differs from what the stored value would show. A margin
        // of 10.004 mm is displayed as "10.00"; reading that back would give 10 mm and report a
        // change the user never made.
        const auto entered = [](const QLineEdit *box, double &twips) {
            if (box->text() != millimetreText(twips, "0.00"))
                twips = marginMillimetres(box->text()) * kTwipsPerMillimetre;
        };
        entered(txtMargin[0], sheet.marginY);
        entered(txtMargin[1], sheet.marginX);
        entered(txtPrtPosi[0], sheet.posX);
        entered(txtPrtPosi[1], sheet.posY);
    }
    // Applying renames what a rename box holds, as 変更 does.
    if (std::any_of(txtKoumoku.cbegin(), txtKoumoku.cend(), [](const QLineEdit *box) { return !box->text().isEmpty(); })) {
        // Once any rename box holds text, every group with a chosen item is renamed, which matches
        // what cmdChangeName_Click does from apply().
        for (int n = 0; n < 4; ++n) {
            const int index = cboKoumoku[n]->currentIndex();
            if (index > 0 && index - 1 < chosen.names[n].size())
                chosen.names[n][index - 1] = cutItemName(txtKoumoku[n]->text());
        }
    }
    return chosen;
}

bool frmOption::holdsChanges() const
{
    return chosen() != m_stored;
}

// Writes everything back: options, registry value, sheets, then item names. The order at the end
// matters, as waiting renames must reach m_names before applyItemNames, and the snapshot must
// follow both.
void frmOption::apply()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    gtOptions = chosenOptions();
    WriteRegString(gstrTitle, QStringLiteral("Options"), QStringLiteral("CompareKihon"),
                   chkCompareKihon->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));

    for (const SheetWork &work : std::as_const(m_sheets)) {
        // The sheet is looked up by name and not by position; one that is no longer in the list is
        // skipped.
        design::CDesignSheet *sheet = design::gobjDesignSheets().Item(work.name);
        if (!sheet)
            continue;
        sheet->Margin.X = float(work.marginX);
        sheet->Margin.Y = float(work.marginY);
        sheet->PrtMode = work.prtMode;
        // The offsets are stored as whole numbers, whereas the margins above keep their fraction
        // as float.
        sheet->setPrtPosiX(vb::CLng(work.posX));
        sheet->setPrtPosiY(vb::CLng(work.posY));
    }

    bool pendingRename = false;
    // Text in a rename box means that a new name was typed but 変更 was not clicked.
    for (const QLineEdit *box : txtKoumoku)
        pendingRename = pendingRename || !box->text().isEmpty();
    if (pendingRename)
        cmdChangeName_Click();
    applyItemNames(appState(), m_names);
    // The applied state becomes the new reference, so holdsChanges is false until the next edit.
    m_stored = chosen();
    QApplication::restoreOverrideCursor();
}

void frmOption::cmdApply_Click()
{
    apply();
    // Must follow apply(), because a waiting rename runs cmdChangeName_Click, which enables the
    // button again.
    cmdApply->setEnabled(false);
}

void frmOption::cmdOK_Click()
{
    apply();
    accept();
}

void frmOption::cmdCancel_Click()
{
    // Needs no undoing, as the edits live in the controls, m_sheets and m_names. A style file
    // already copied by chooseDefaultStyle stays where it is.
    reject();
}

// Watches all child widgets of the dialog. Returning true swallows a key before the box sees it,
// false lets it through.
bool frmOption::eventFilter(QObject *watched, QEvent *event)
{
    // The selection is queued to run after the current event: with a mouse click the press that
    // follows the focus change would otherwise clear it again.
    if (event->type() == QEvent::FocusIn) {
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    cmdApply->setEnabled(true);
    const auto *key = static_cast<QKeyEvent *>(event);
    const QString text = key->text();
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool backspace = key->key() == Qt::Key_Backspace;
    // Navigation and editing keys other than typing pass; the filters judge typed characters.
    const bool typed = !text.isEmpty() && text[0].isPrint();
    // The limits hold for typing only, as the shown values ("-90.00") may be longer.
    if (auto *box = qobject_cast<QLineEdit *>(watched); box && typed && box->property("typedLimit").isValid()
        && box->text().size() - box->selectedText().size() >= box->property("typedLimit").toInt())
        return true;
    for (int i = 0; i < 2; ++i) {
        if (watched != txtMargin[i])
            continue;
        if (enter) {
            txtMargin_Entered(i);
            // Enter ends the entry and is swallowed, so it does not also trigger the dialog's
            // default button.
            return true;
        }
        // Cursor keys, Delete, Tab and the like carry no printable text and go on to the box.
        if (backspace || !typed)
            return false;
        // Judges each character alone: "5" or "-" passes and "a" is swallowed. Where a sign or
        // point stands in the text is not checked here; the text is converted by marginMillimetres
        // when the entry ends.
        return !(text.size() == 1 && (isAsciiDigit(text[0]) || text[0] == QLatin1Char('.') || text[0] == QLatin1Char('-')));
    }
    for (int i = 0; i < 3; ++i) {
        if (watched != txtCtrlMove[i])
            continue;
        if (enter) {
            txtCtrlMove_Entered(i);
            return true;
        }
        if (backspace || !typed)
            return false;
        // As for the margins, but without the minus sign, so a negative step cannot be typed.
        return !(text.size() == 1 && (isAsciiDigit(text[0]) || text[0] == QLatin1Char('.')));
    }
    return QDialog::eventFilter(watched, event);
}

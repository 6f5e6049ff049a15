/*
 * Lists findings in a resizable window, each with a number and a coloured mark, and records
 * whether the user goes on or back. The caller works in a fixed order: setErrCount, the texts and
 * levels, ShowListData, exec, then Canceled. Each way out ends in hide(), which lets exec return,
 * and m_canceled carries the answer. Positions are worked out in twips and become pixels only when
 * handed to Qt, and the window's place is loaded on construction and stored on closing and
 * destruction.
 */
#include "frmCheckResult.h"

#include "checkresultplace.h"

#include <MdlErrTrap.h>
#include <windowhelpers.h>

#include <QCloseEvent>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace fintrans {

namespace {

// Positions are kept in twips, as the stored place is.
double twipsPerPixel(const QWidget *widget)
{
    // A widget without a screen falls back to the primary one, and a missing screen or a dpi of 0
    // counts as 96, so the division holds. An inch has 1440 twips: 96 dpi gives 15 twips per
    // pixel, 144 dpi gives 10.
    const QScreen *screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int toPixels(const QWidget *widget, int twips)
{
    // At 96 dpi, 600 twips become 40 pixels. Rounding can lose part of a pixel, so sums are done
    // in twips first and converted once.
    return qRound(twips / twipsPerPixel(widget));
}

int toTwips(const QWidget *widget, int pixels)
{
    return qRound(pixels * twipsPerPixel(widget));
}

QSize screenSize(const QWidget *widget)
{
    const QScreen *screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    // The fixed size serves only when there is no screen at all.
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

// The image list's two pictures: a red mark for must-fix findings, a yellow one for warnings.
QPixmap levelIcon(const QColor &colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(150));
    painter.setBrush(colour);
    // The circle stays one pixel inside the pixmap so that its outline is not cut off.
    painter.drawEllipse(1, 1, 14, 14);
    return pixmap;
}

QFont boldFont(int pointSize)
{
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"), pointSize);
    font.setBold(true);
    return font;
}

QLabel *label(QWidget *parent, const QString &text, int x, int y, int w, int h)
{
    // x, y, w and h are twips; the parent owns the label and also supplies the dpi for the
    // conversion.
    auto *l = new QLabel(text, parent);
    l->setGeometry(toPixels(parent, x), toPixels(parent, y), toPixels(parent, w), toPixels(parent, h));
    return l;
}

} // namespace

frmCheckResult::frmCheckResult(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("データチェック結果"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // No child exists yet at this point. Qt holds back the resize event of a hidden window until
    // it is shown, so resizeEvent finds all the controls it moves already created.
    resize(toPixels(this, 8235), toPixels(this, 7170));

    lblMainMessage1 = label(this, QString(), 150, 60, 7900, 240);
    lblMainMessage2 = label(this, QString(), 150, 330, 7900, 240);
    lblMainMessage1->setFont(boldFont(9));
    lblMainMessage2->setFont(boldFont(9));
    imgRed = label(this, QString(), 300, 720, 240, 240);
    Label2 = label(this, QStringLiteral("必ず修正して下さい"), 600, 750, 2400, 240);
    imgYellow = label(this, QString(), 3300, 720, 240, 240);
    Label3 = label(this, QStringLiteral("修正が必要な場合のみ修正"), 3600, 750, 3000, 240);

    vfaResult = new QTableWidget(this);
    vfaResult->setGeometry(toPixels(this, 150), toPixels(this, 1140), toPixels(this, 7935), toPixels(this, 4095));
    vfaResult->horizontalHeader()->hide();
    vfaResult->verticalHeader()->hide();
    vfaResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vfaResult->setWordWrap(true);
    // The message column takes the rest of the grid and wraps long texts.
    vfaResult->horizontalHeader()->setStretchLastSection(true);

    fraBase = new QFrame(this);
    fraBase->setFrameShape(QFrame::NoFrame);
    // These figures are what resizeEvent works out for the design size of 8235 by 7170 twips; a
    // change to one needs the same change in the other.
    fraBase->setGeometry(0, toPixels(this, 5265), toPixels(this, 8215), toPixels(this, 1905));
    shpMessage = new QFrame(fraBase);
    shpMessage->setGeometry(toPixels(this, 685), toPixels(this, 60), toPixels(this, 7380), toPixels(this, 840));
    shpMessage->setStyleSheet(QStringLiteral("QFrame { background: palette(tooltip-base); border: 1px solid palette(mid); border-radius: 8px; }"));
    // This label, the count and the buttons get no position here; resizeEvent places them before
    // the window first appears.
    lblMessage = new QLabel(QStringLiteral("エラーが検出されています。データが正しく入力されていない可能性があります。[戻って確認]を選択し、入力データを確認して下さい。"),
                            fraBase);
    lblMessage->setWordWrap(true);
    lblCount = new QLabel(fraBase);
    cmdOK = new QPushButton(QStringLiteral("強制実行(&E)"), fraBase);
    cmdOK->setFont(boldFont(12));
    // Enter goes on with the export unless another push button has the focus.
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("戻って確認(&R)"), fraBase);
    cmdCancel->setFont(boldFont(12));
    cmdHint = new QPushButton(QStringLiteral("ヒント(&H)"), fraBase);

    connect(cmdOK, &QPushButton::clicked, this, &frmCheckResult::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCheckResult::cmdCancel_Click);
    connect(cmdHint, &QPushButton::clicked, this, &frmCheckResult::cmdHint_Click);

    // Form_Load.
    imgRed->setPixmap(levelIcon(Qt::red));
    imgYellow->setPixmap(levelIcon(Qt::yellow));
    m_mustFix = 0;
    // The stored place replaces the design size set above. The screen size is passed in twips
    // because the place is kept in twips too.
    const QSize screen = screenSize(this);
    const CheckResultPlace place = loadCheckResultPlace(toTwips(this, screen.width()), toTwips(this, screen.height()));
    setGeometry(toPixels(this, place.left), toPixels(this, place.top), toPixels(this, place.width),
                toPixels(this, place.height));
}

frmCheckResult::~frmCheckResult()
{
    // Unloading stores the place as well as closing does.
    storePlace();
}

void frmCheckResult::setErrCount(qint32 count)
{
    // Starts a new, empty set: earlier findings are dropped and a negative count acts as 0. Levels
    // begin at 0, so a finding whose level is not set shows as a warning.
    const int size = std::max(0, int(count));
    m_messages = QList<QString>(size);
    m_levels = QList<qint32>(size, 0);
}

void frmCheckResult::setErrString(qint32 n, const QString &text)
{
    // An index outside the size given to setErrCount is ignored, so texts set before that call are
    // lost.
    if (n >= 0 && n < m_messages.size())
        m_messages[n] = text;
}

void frmCheckResult::setErrLevel(qint32 n, qint32 level)
{
    if (n >= 0 && n < m_levels.size())
        m_levels[n] = level;
}

void frmCheckResult::setCategory(qint32 category)
{
    // The number is kept for cmdOK_Click, which asks for confirmation in category 2. Any other
    // category leaves the two head lines and the button text as they are.
    m_category = category;
    if (category == 2) {
        lblMainMessage1->setText(QStringLiteral("・申請データ作成前のデータチェックで以下の項目が検出されました。"));
        lblMainMessage2->setText(QStringLiteral("・このまま申請データ作成を実行するとデータファイルが正しく作成されない可能性があります。"));
        cmdOK->setText(QStringLiteral("申請データを作成する(&E)"));
    }
}

void frmCheckResult::ShowListData()
{
    FillResultList();
}

void frmCheckResult::FillResultList()
{
    // Rebuilds the whole grid, reading text and level by the same index. It also sets m_mustFix,
    // so it has to run before the user can press cmdOK, or the confirmation would not appear.
    const int count = m_messages.size();
    vfaResult->clear();
    vfaResult->setColumnCount(2);
    vfaResult->setRowCount(count);
    vfaResult->setColumnWidth(0, toPixels(this, 600));
    const QPixmap red = levelIcon(Qt::red);
    const QPixmap yellow = levelIcon(Qt::yellow);
    for (int i = 0; i < count; ++i) {
        auto *number = new QTableWidgetItem(QString::number(i + 1));
        number->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Every level of 1 or more is a must-fix finding.
        const bool mustFix = m_levels.at(i) >= 1;
        if (mustFix)
            m_mustFix = 1;
        number->setData(Qt::DecorationRole, mustFix ? red : yellow);
        // The colour is kept as a word as well, so the marks can be told apart without comparing
        // pixmaps.
        number->setData(Qt::UserRole, mustFix ? QStringLiteral("red") : QStringLiteral("yellow"));
        vfaResult->setItem(i, 0, number);
        vfaResult->setItem(i, 1, new QTableWidgetItem(m_messages.at(i)));
    }
    if (count > 0)
        vfaResult->setRowHeight(0, toPixels(this, 400));
    // Comes after the loop because the row heights depend on the wrapped texts.
    vfaResult->resizeRowsToContents();
    lblCount->setText(QStringLiteral("計　") + QString::number(count) + QStringLiteral(" 項目"));
}

void frmCheckResult::cmdOK_Click()
{
    // One must-fix finding is enough for the question; with warnings alone the window closes at
    // once. Answering No leaves it open with m_canceled untouched.
    if (m_category == 2 && m_mustFix == 1) {
        const msgbox::Answer answer = libraryMessage(
            QStringLiteral("申請データに不備があると確認のために通常より分析に時間が掛かってしまう場合があります。 ") + QStringLiteral("\r\n\r\n")
                + QStringLiteral("申請データ作成を行ってよろしいですか？"),
            msgbox::vbExclamation + msgbox::vbYesNo, QStringLiteral("申請データ作成"));
        if (answer == msgbox::vbNo)
            return;
    }
    m_canceled = false;
    hide();
}

void frmCheckResult::cmdCancel_Click()
{
    m_canceled = true;
    // Hiding a dialog ends its exec loop without deleting it, so the caller can still read
    // Canceled() afterwards.
    hide();
}

void frmCheckResult::reject()
{
    // Esc goes back like the cancel button.
    cmdCancel_Click();
}

void frmCheckResult::cmdHint_Click()
{
    // The notes run in their own modal loop over this window. Their result is not used, so the
    // findings and the user's choice stay as they were.
    frmCheckResultHint hint(this);
    hint.exec();
}

void frmCheckResult::closeEvent(QCloseEvent *event)
{
    // The caller ends the window by deleting it, so a close request is the user's close box:
    // it goes back like the cancel button.
    event->ignore();
    m_canceled = true;
    hide();
    storePlace();
}

void frmCheckResult::storePlace()
{
    // geometry() leaves out the title bar and borders, and the constructor restores with
    // setGeometry, which does the same, so the window does not creep down with each use.
    const QRect frame = geometry();
    saveCheckResultPlace({toTwips(this, frame.x()), toTwips(this, frame.y()), toTwips(this, frame.width()),
                          toTwips(this, frame.height())});
}

void frmCheckResult::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    const int w = toTwips(this, width());
    const int h = toTwips(this, height());
    const int gridTop = 1140;
    // 3075 is the grid's top (1140), the gap below it (30) and the bottom frame (1905). At a
    // height of 7170 the grid gets 4095, the frame starts at 5265 and ends exactly at the window's
    // lower edge. Below 3075 the grid height stops at 0.
    const int gridHeight = std::max(0, h - 3075);
    vfaResult->setGeometry(toPixels(this, 150), toPixels(this, gridTop), toPixels(this, std::max(0, w - 300)),
                           toPixels(this, gridHeight));
    const int frameWidth = std::max(0, w - 20);
    fraBase->setGeometry(0, toPixels(this, gridTop + gridHeight + 30), toPixels(this, frameWidth), toPixels(this, 1905));
    // Everything in the frame is measured from its right edge, so it keeps its size and moves as
    // the window widens. At a width of 8235 the frame is 8215 and the message box starts at 8215 -
    // 7530 = 685.
    const int f = frameWidth;
    shpMessage->move(toPixels(this, f - 7530), toPixels(this, 60));
    lblMessage->setGeometry(toPixels(this, f - 7530 + 135), toPixels(this, 60 + 135), toPixels(this, 7110),
                            toPixels(this, 600));
    lblCount->setGeometry(toPixels(this, f - 1485), toPixels(this, 990), toPixels(this, 1350), toPixels(this, 240));
    cmdOK->setGeometry(toPixels(this, f - 7530), toPixels(this, 1320), toPixels(this, 3255), toPixels(this, 495));
    cmdCancel->setGeometry(toPixels(this, f - 4155), toPixels(this, 1320), toPixels(this, 1680), toPixels(this, 495));
    cmdHint->setGeometry(toPixels(this, f - 2355), toPixels(this, 1320), toPixels(this, 1215), toPixels(this, 495));
}

frmCheckResultHint::frmCheckResultHint(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("結果確認の注意点"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(toPixels(this, 8265), toPixels(this, 5310));
    // The layout sizes the text and button within the fixed window, so no twips are needed for
    // them.
    auto *layout = new QVBoxLayout(this);
    auto *text = new QPlainTextEdit(hintText(), this);
    text->setObjectName(QStringLiteral("txtHint"));
    text->setReadOnly(true);
    text->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 10));
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(text);
    auto *close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setDefault(true);
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    widgets::CenterForm(this);
}

QString frmCheckResultHint::hintText()
{
    // Two line ends in a row leave one blank line between paragraphs, three leave two blank lines
    // before a new section.
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("◆ 注意点 ◆") + crlf + crlf + QStringLiteral("[経営状況分析申請書]") + crlf + crlf
        + QStringLiteral("経営状況分析申請書は各分析機関から発行されている手引きに沿って必要事項を全て入力して下さい。")
        + QStringLiteral("また、申請書の印刷時には基本情報と代理・代行申請者情報のデータも必要となりますのでそちらも必ず入力して下さい。")
        + crlf + crlf + crlf + QStringLiteral("[財務諸表]") + crlf + crlf
        + QStringLiteral("Quen TZR(株)への初回申請時（申請書の前回の申請の有無で「2.無」を選択した場合）は３期分の財務諸表が必要となりますので、前期・前々期の財務諸表も必ず入力して下さい。")
        + QStringLiteral("２回目以降の申請では当期分のみの提出となります。ただし、本システムで審査結果のシミュレーションを行うには前期の財務諸表の入力が必要になる場合があります。")
        + crlf + crlf
        + QStringLiteral("財務諸表の入力は、それぞれの勘定科目の合計金額と各小計・合計欄に入力されている金額が合うように入力して下さい。")
        + QStringLiteral("ただし、本システムでは千円未満の端数処理に伴う誤差については許容範囲を設けてチェックしています。")
        + crlf + crlf + QStringLiteral("その他１～その他○○に金額を入力した場合は、必ず該当する科目名に変更して下さい。");
}

} // namespace fintrans

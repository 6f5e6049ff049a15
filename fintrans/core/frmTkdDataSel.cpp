/*
 * Builds a fixed-size modal dialog with four check boxes, all checked at first, and records
 * whether the user made a usable choice. Showing it sets m_cancel and only cmdOK_Click can clear
 * it, so leaving by Cancel or the title bar reads as a cancel. After exec() the caller asks
 * Cancel() first and then ConvertOption for each box, while the dialog that owns the boxes still
 * exists.
 */
#include "frmTkdDataSel.h"

#include <fieldhelpers.h>
#include <windowhelpers.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace fintrans {

namespace {

int pixels(int twips)
{
    const double twipsPerPixel = widgets::GetTwipsPerPixel();
    // A scale that is not positive is replaced by 15 twips per pixel, which turns the dialog width
    // of 5925 twips into 395 pixels.
    return qRound(twips / (twipsPerPixel > 0 ? twipsPerPixel : 15.0));
}

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

} // namespace

frmTkdDataSel::frmTkdDataSel(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmTkdDataSel"));
    setWindowTitle(QStringLiteral("転記する許可情報の内容を選択"));
    setModal(true);
    setFixedSize(pixels(5925), pixels(2280));

    Label1 = new QLabel(QStringLiteral("転記する許可情報の内容をチェックして、「OK」をクリックしてください。"), this);
    Label1->setWordWrap(true);
    Label1->setGeometry(twipsRect(120, 120, 4200, 700));

    // Runs parallel to tips and tops: entry i of each describes box i, the index that
    // ConvertOption takes.
    const char *captions[] = {"建設業許可申請書(&S)", "財務諸表(&Z)", "職員名簿(&M)", "基本情報(&K)"};
    const char *tips[] = {"経営状況分析申請書、経営事項審査申請書に許可データを読み込みます",
                          "財務諸表に許可データを読み込みます", "職員名簿に許可データを読み込みます",
                          "基本情報に許可データを読み込みます"};
    const int tops[] = {1035, 1320, 1605, 1875};
    for (int i = 0; i < 4; ++i) {
        QCheckBox *box = new QCheckBox(QString::fromUtf8(captions[i]), this);
        box->setObjectName(QStringLiteral("chkConvertOption%1").arg(i));
        box->setToolTip(QString::fromUtf8(tips[i]));
        box->setChecked(true);
        box->setGeometry(twipsRect(495, tops[i], 3300, 270));
        chkConvertOption[std::size_t(i)] = box;
    }

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setGeometry(twipsRect(4440, 120, 1335, 375));
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twipsRect(4440, 600, 1335, 375));

    connect(cmdOK, &QPushButton::clicked, this, &frmTkdDataSel::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmTkdDataSel::cmdCancel_Click);
}

bool frmTkdDataSel::ConvertOption(int index) const
{
    // The range test comes first, so an index outside 0 to 3 gives false without reaching the
    // array.
    return index >= 0 && index < 4 && chkConvertOption[std::size_t(index)]->isChecked();
}

void frmTkdDataSel::cmdOK_Click()
{
    m_cancel = true;
    for (const QCheckBox *box : chkConvertOption)
        if (box->isChecked())
            m_cancel = false;
    // OK with every group cleared counts as Cancel for the caller (Cancel()); it is still OK,
    // and throws away nothing the clerk chose.
    accept();
}

void frmTkdDataSel::cmdCancel_Click()
{
    reject();
}

void frmTkdDataSel::showEvent(QShowEvent *event)
{
    // Set again at each showing, so that an earlier OK does not linger; cmdCancel_Click can
    // therefore leave the flag alone.
    m_cancel = true;
    widgets::CenterForm(this);
    QDialog::showEvent(event);
}

} // namespace fintrans

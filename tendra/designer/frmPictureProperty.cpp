/*
 * Holds two small dialogs. The first edits the zoom and offsets of a page's background picture or
 * removes the picture; it writes straight into the page, but only on OK or a confirmed removal,
 * and changed() then tells the caller. The page keeps its offsets in twips while the boxes show
 * millimetres, so values are converted on the way in and out. The second only reports a choice
 * between file and scanner through its public fields.
 */
#include "frmPictureProperty.h"
#include "numberbox.h"

#include <apptitle.h>
#include <conversion.h>
#include <format.h>
#include <msgbox.h>
#include <sheets.h>
#include <variant.h>

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString oneDecimal(double value)
{
    return vb::Format(vb::Variant(value), "0.0");
}

} // namespace

// The page is borrowed and has to stay alive while the dialog is in use.
frmPictureProperty::frmPictureProperty(design::CDesignPage *page, QWidget *owner) : QDialog(owner), m_page(page)
{
    setWindowTitle(QStringLiteral("背景図の書式設定"));
    auto *layout = new QGridLayout(this);
    txtZoom = numberbox::make(this, QStringLiteral("100"), QStringLiteral("1% ～ 200%"), false, 1, 200);
    auto *zoomLabel = new QLabel(QStringLiteral("拡大率(&Z) :"), this);
    zoomLabel->setBuddy(txtZoom);
    layout->addWidget(zoomLabel, 0, 0);
    layout->addWidget(txtZoom, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("%  [ 1 ～ 200 %]"), this), 0, 2);

    auto *frame = new QGroupBox(QStringLiteral("余白(ミリ) [ -99.9 ～ 99.9 mm ]"), this);
    auto *grid = new QGridLayout(frame);
    const QString captions[] = {QStringLiteral("左(&L) :"), QStringLiteral("上(&T) :")};
    for (int i = 0; i < 2; ++i) {
        txtMargin[i] = numberbox::make(frame, QStringLiteral("0.0"), QStringLiteral("-99.9mm～99.9mm"), true, -99.9, 99.9);
        auto *label = new QLabel(captions[i], frame);
        label->setBuddy(txtMargin[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(txtMargin[i], i, 1);
        grid->addWidget(new QLabel(QStringLiteral("mm"), frame), i, 2);
    }
    layout->addWidget(frame, 1, 0, 1, 3);

    auto *buttons = new QDialogButtonBox(Qt::Vertical, this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    // The action role sends neither accepted nor rejected, so this button closes the dialog only
    // through its own handler, after the confirmation.
    QPushButton *remove = buttons->addButton(QStringLiteral("図を削除(&D)..."), QDialogButtonBox::ActionRole);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &frmPictureProperty::cmdOK_Click);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(remove, &QPushButton::clicked, this, &frmPictureProperty::cmdDeletePicture_Click);
    layout->addWidget(buttons, 0, 3, 2, 1);

    // A stored offset of 567 twips shows as 10.0. One decimal is coarser than a twip: 100 twips
    // show as 1.8, and OK then stores 102.
    if (m_page) {
        txtZoom->setText(oneDecimal(m_page->PicFileZoom));
        txtMargin[0]->setText(oneDecimal(m_page->PicFileOffX / 56.7));
        txtMargin[1]->setText(oneDecimal(m_page->PicFileOffY / 56.7));
    }
}

void frmPictureProperty::cmdOK_Click()
{
    // Held within their limits on OK too, so a value typed and confirmed with Enter is never
    // stored out of range.
    numberbox::settle(txtZoom);
    for (QLineEdit *box : txtMargin)
        numberbox::settle(box);
    if (m_page) {
        m_page->PicFileZoom = float(numberbox::value(txtZoom));
        // Rounded to whole twips: 1.8 mm gives 102.06 and is stored as 102, which shows as 1.8
        // again the next time.
        m_page->PicFileOffX = vb::CLng(numberbox::value(txtMargin[0]) * 56.7);
        m_page->PicFileOffY = vb::CLng(numberbox::value(txtMargin[1]) * 56.7);
    }
    // Set on every OK, without comparing the new values with the old ones.
    m_changed = true;
    accept();
}

// Any answer but OK leaves the page alone and the dialog open. A confirmed removal ignores what
// the boxes hold and resets zoom and offsets along with the path, so that the page keeps no
// settings of the removed picture.
void frmPictureProperty::cmdDeletePicture_Click()
{
    if (msgbox::MsgBox(QStringLiteral("現在の図を、背景から削除します。よろしいですか？"),
                       msgbox::vbOKCancel | msgbox::vbExclamation, gstrTitle)
        != msgbox::vbOK)
        return;
    if (m_page) {
        m_page->PicFilePath.clear();
        m_page->PicFileZoom = 100;
        m_page->PicFileOffX = 0;
        m_page->PicFileOffY = 0;
    }
    m_changed = true;
    accept();
}

// The caller should look at pbCancel first: pbSelLoad is true by default and carries a choice only
// when pbCancel is false. It is then true for the file and false for the scanner.
frmSelLoadWay::frmSelLoadWay(QWidget *owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("読込方法の選択"));
    auto *layout = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("以下の方法のうち、どちらかを選択してください"), this);
    auto *inner = new QVBoxLayout(frame);
    optLoad[0] = new QRadioButton(QStringLiteral("ファイルから読み込む(&F)"), frame);
    optLoad[1] = new QRadioButton(QStringLiteral("スキャナーを起動して読み込む(&S)"), frame);
    // Radio buttons with the same parent exclude each other, so one of the two stays chosen and
    // the OK handler needs to read only the first.
    optLoad[0]->setChecked(true);
    inner->addWidget(optLoad[0]);
    inner->addWidget(optLoad[1]);
    layout->addWidget(frame);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        pbCancel = false;
        pbSelLoad = optLoad[0]->isChecked();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

/*
 * Builds two modal-style dialogs on a shared base that holds its own copy of the scanned picture,
 * turns it on request and repaints a preview of it. The derived constructors lay out the pieces
 * the base makes and add their own inputs. Closing by either button runs through the virtual
 * done(), where the derived class moves its inputs into public fields before the base ends the
 * dialog. Turns change the held picture at once, even if the dialog is then cancelled, so a caller
 * has to check pbCancel before using picture() or the fields.
 */
#include "frmRotate.h"
#include "numberbox.h"

#include <conversion.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

// The grey box with the picture drawn over a rectangle of its proportions.
class RotatePreview final : public QWidget
{
public:
    explicit RotatePreview(const QImage *picture, QWidget *parent) : QWidget(parent), m_picture(picture)
    {
        setMinimumSize(220, 220);
    }

protected:
    // Fits the picture into 90% of the widget, keeping its proportions, and centres it. In a 220 x
    // 220 widget a 400 x 200 picture is drawn 198 x 99 at left 11, top 60.5.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        // A null picture has no size to scale, so only the grey ground is shown.
        if (m_picture->isNull())
            return;
        QSizeF size = m_picture->size();
        size.scale(QSizeF(width() * 0.9, height() * 0.9), Qt::KeepAspectRatio);
        const QRectF target((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(), size.height());
        painter.drawImage(target, *m_picture);
    }

private:
    // Points at the dialog's own member, not at a copy, so a turned picture shows on the next
    // repaint without being handed over again.
    const QImage *m_picture;
};

frmRotateBase::frmRotateBase(const QImage &picture, QWidget *owner) : QDialog(owner), m_picture(picture)
{
    setWindowTitle(QStringLiteral("スキャナーから取り込んだ画像の設定"));
}

QWidget *frmRotateBase::rotationFrame()
{
    auto *frame = new QGroupBox(QStringLiteral("回転"), this);
    auto *layout = new QVBoxLayout(frame);
    const QString captions[] = {QStringLiteral("90度(&9)"), QStringLiteral("180度(&1)"), QStringLiteral("270度(&2)")};
    for (int i = 0; i < 3; ++i) {
        optAn[i] = new QRadioButton(captions[i], frame);
        layout->addWidget(optAn[i]);
        // Changing the choice fires toggled for the button going off as well; only the one going
        // on may turn the picture. Clicking a button that is already on fires nothing.
        connect(optAn[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                turn(i);
        });
    }
    return frame;
}

QWidget *frmRotateBase::previewArea()
{
    auto *area = new QWidget(this);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("プレビュー"), area));
    m_preview = new RotatePreview(&m_picture, area);
    layout->addWidget(m_preview, 1);
    return area;
}

QWidget *frmRotateBase::buttons(bool okIsDefault)
{
    auto *box = new QDialogButtonBox(this);
    QPushButton *ok = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    box->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    ok->setDefault(okIsDefault);
    connect(box, &QDialogButtonBox::accepted, this, [this] {
        // Cleared before accept(), which runs done() and ends the dialog. Every other way out
        // leaves it true.
        pbCancel = false;
        accept();
    });
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return box;
}

// Turns the current picture, not the one first passed in: choosing 90 and then 180 leaves it at
// 270 degrees.
void frmRotateBase::turn(int index)
{
    // The caption's leading number: 90, 180 or 270 degrees, clockwise on the page.
    const int degrees = optAn[index]->text().chopped(5).toInt();
    m_picture = m_picture.transformed(QTransform().rotate(degrees));
    // The preview exists only once previewArea() has run.
    if (m_preview)
        m_preview->update();
}

frmRotate::frmRotate(const QImage &picture, QWidget *owner) : frmRotateBase(picture, owner)
{
    auto *layout = new QGridLayout(this);
    auto *text = new QLabel(QStringLiteral("スキャナーから画像が取り込まれました。回転・倍率・余白を設定し、[OK]をクリックしてください。"
                                           "設定する必要がなければそのまま[OK]をクリックしてください。"),
                            this);
    text->setWordWrap(true);
    layout->addWidget(text, 0, 0, 1, 2);
    layout->addWidget(previewArea(), 1, 0, 3, 1);
    layout->addWidget(rotationFrame(), 1, 1);

    auto *zoomFrame = new QGroupBox(QStringLiteral("倍率"), this);
    auto *zoomGrid = new QGridLayout(zoomFrame);
    opt[0] = new QRadioButton(QStringLiteral("自動(&U)"), zoomFrame);
    opt[1] = new QRadioButton(QStringLiteral("手動(&M)"), zoomFrame);
    txtZoom = numberbox::make(zoomFrame, QStringLiteral("100"), QStringLiteral("1% ～ 200%"), false, 1, 200);
    auto *zoomLabel = new QLabel(QStringLiteral("拡大率(&Z) :"), zoomFrame);
    zoomLabel->setBuddy(txtZoom);
    zoomGrid->addWidget(opt[0], 0, 0);
    zoomGrid->addWidget(opt[1], 0, 1);
    zoomGrid->addWidget(zoomLabel, 1, 0);
    zoomGrid->addWidget(txtZoom, 1, 1);
    zoomGrid->addWidget(new QLabel(QStringLiteral("%"), zoomFrame), 1, 2);
    layout->addWidget(zoomFrame, 2, 1);
    // Keeps the public flag and the enabled state of the percentage box in step with the manual
    // button.
    auto manual = [this, zoomLabel](bool on) {
        pbAutoZoom = !on;
        zoomLabel->setEnabled(on);
        txtZoom->setEnabled(on);
    };
    connect(opt[1], &QRadioButton::toggled, this, manual);
    opt[0]->setChecked(true);
    // opt[1] was already off, so checking opt[0] does not fire its signal; this call sets the
    // matching start state by hand.
    manual(false);

    auto *marginFrame = new QGroupBox(QStringLiteral("余白(ミリ)"), this);
    auto *marginGrid = new QGridLayout(marginFrame);
    const QString captions[] = {QStringLiteral("左(&L) :"), QStringLiteral("上(&T) :")};
    for (int i = 0; i < 2; ++i) {
        txtMargin[i] = numberbox::make(marginFrame, QStringLiteral("0.0"), QStringLiteral("-99.9mm～99.9mm"), true,
                                       -99.9, 99.9);
        auto *label = new QLabel(captions[i], marginFrame);
        label->setBuddy(txtMargin[i]);
        marginGrid->addWidget(label, i, 0);
        marginGrid->addWidget(txtMargin[i], i, 1);
        marginGrid->addWidget(new QLabel(QStringLiteral("mm"), marginFrame), i, 2);
    }
    layout->addWidget(marginFrame, 3, 1);
    layout->addWidget(buttons(false), 4, 0, 1, 2);
}

void frmRotate::done(int result)
{
    // The boxes are held within their limits on OK too, not only when left. A cancel leaves them
    // as typed: the clerk may call it off at the question and go on with them.
    if (result == QDialog::Accepted) {
        numberbox::settle(txtZoom);
        for (QLineEdit *box : txtMargin)
            numberbox::settle(box);
        // Read in automatic mode too, so the percentage counts only when pbAutoZoom is false.
        psngZoom = float(numberbox::value(txtZoom));
        // Margins leave the dialog scaled from millimetres to whole units: 10.0 becomes 567, and a
        // negative entry stays negative.
        plngMarginX = vb::CLng(numberbox::value(txtMargin[0]) * 56.7);
        plngMarginY = vb::CLng(numberbox::value(txtMargin[1]) * 56.7);
    }
    frmRotateBase::done(result);
}

frmRotate2::frmRotate2(const QImage &picture, QWidget *owner) : frmRotateBase(picture, owner)
{
    auto *layout = new QGridLayout(this);
    auto *text = new QLabel(QStringLiteral("スキャナーから画像が取り込まれました。回転・縮尺を設定し、[OK]をクリックしてください。"
                                           "設定する必要がなければそのまま[OK]をクリックしてください。"),
                            this);
    text->setWordWrap(true);
    layout->addWidget(text, 0, 0, 1, 2);
    layout->addWidget(previewArea(), 1, 0, 2, 1);
    layout->addWidget(rotationFrame(), 1, 1);
    auto *row = new QWidget(this);
    auto *rowLayout = new QHBoxLayout(row);
    cboZoom = new QComboBox(row);
    // The position in this list is the value handed out in plngPicZoom, so the order must not
    // change.
    cboZoom->addItems({QStringLiteral("原寸"), QStringLiteral("コントロールに合わせる"), QStringLiteral("縦横比一定")});
    auto *label = new QLabel(QStringLiteral("縮尺設定(&Z):"), row);
    label->setBuddy(cboZoom);
    rowLayout->addWidget(label);
    rowLayout->addWidget(cboZoom);
    layout->addWidget(row, 2, 1);
    layout->addWidget(buttons(true), 3, 0, 1, 2);
}

void frmRotate2::done(int result)
{
    // Taken on a cancel as well, unlike the fields of frmRotate; pbCancel tells whether it counts.
    plngPicZoom = cboZoom->currentIndex();
    frmRotateBase::done(result);
}

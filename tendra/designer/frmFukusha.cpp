/*
 * Duplicates the selection of one designer window at an offset typed in millimetres, as often as
 * the user asks. A box's text becomes an offset in twips in applyBox, which runs on Enter, on
 * leaving the box and again before each copy. The stored offsets feed both the preview, which
 * reads them back through offsetX and offsetY while painting, and the call that makes the
 * duplicate. The window to work on is taken once, when the dialog is built.
 */
#include "frmFukusha.h"
#include "designerstate.h"
#include "frmDesign.h"

#include <conversion.h>
#include <discardguard.h>
#include <format.h>
#include <variant.h>

#include <fieldhelpers.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

QString millimetres(double value)
{
    return vb::Format(vb::Variant(value), "0.00");
}

// The desk with the sheet, the grey square at its centre and the blue one moved by the offsets.
class OffsetPreview final : public QWidget
{
public:
    // The dialog is borrowed, not owned: the preview is a widget inside it and so does not outlive
    // it.
    OffsetPreview(const frmFukusha *dialog, QWidget *parent) : QWidget(parent), m_dialog(dialog)
    {
        setFixedSize(160, 160);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        // A4 stands in when there is no current sheet to take the size from.
        design::CSize size{design::kA4WidthTwips, design::kA4HeightTwips};
        if (const design::CDesignSheet *sheet = designer::findSheet(gstrCurrentSheet()))
            size = sheet->SIZE;
        // Without this the scale could be 0, and the divisions by it below would fail.
        if (size.cx <= 0 || size.cy <= 0)
            return;
        // The longer side of the sheet takes 90% of the height, 144 of 160 pixels. A sheet 14400
        // twips long gives 100 twips per pixel, so an offset of 567 twips (10 mm) moves the blue
        // square by 5.67 pixels.
        const double s = std::max(size.cx, size.cy) / (0.9 * height());  // sheet twips per pixel
        const QRectF sheetRect((width() - size.cx / s) / 2, (height() - size.cy / s) / 2, size.cx / s, size.cy / s);
        painter.fillRect(sheetRect, Qt::white);
        // This is 20 pixels for any sheet size; only the offset follows the sheet's scale.
        const double square = 300.0 / 15;  // 300 twips of the form
        const QRectF centre(sheetRect.center().x() - square / 2, sheetRect.center().y() - square / 2, square, square);
        painter.fillRect(centre, QColor(0xC0, 0xC0, 0xC0));
        painter.setPen(Qt::blue);
        painter.drawRect(centre.translated(m_dialog->offsetX() / s, m_dialog->offsetY() / s));
    }

private:
    const frmFukusha *m_dialog;
};

} // namespace

frmFukusha::frmFukusha(QWidget *owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("複写"));
    // Held in a QPointer, which turns null when that window is destroyed while the dialog is still
    // open.
    m_target = designer::designerState().gobjDesignForm;
    auto *layout = new QHBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("複写先"), this);
    auto *grid = new QGridLayout(frame);
    const char *captions[] = {"X方向(&X):", "Y方向(&Y):"};
    for (int i = 0; i < 2; ++i) {
        auto *label = new QLabel(QString::fromUtf8(captions[i]), frame);
        txt[i] = new QLineEdit(QStringLiteral("0.00"), frame);
        txt[i]->setAlignment(Qt::AlignRight);
        // Five characters hold -12.5 but not -12.50, so the two-decimal text applyBox writes back
        // is cut to -12.5, which is the same value.
        txt[i]->setMaxLength(5);
        // Only digits, the sign and the point: anything else typed or pasted is refused and said.
        widgets::allowOnly(txt[i], QStringLiteral("[-0-9.]*"), QStringLiteral("数字と小数点（.）、マイナス（-）"));
        txt[i]->installEventFilter(this);
        label->setBuddy(txt[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(txt[i], i, 1);
        grid->addWidget(new QLabel(QStringLiteral("mm"), frame), i, 2);
    }
    m_preview = new OffsetPreview(this, frame);
    grid->addWidget(m_preview, 0, 3, 3, 1);
    layout->addWidget(frame);
    auto *buttons = new QVBoxLayout;
    auto *execute = new QPushButton(QStringLiteral("実行(&A)"), this);
    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    // With neither button able to become the default, Enter starts no copy and closes nothing; in
    // the boxes it applies the value instead.
    execute->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addWidget(execute);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(execute, &QPushButton::clicked, this, &frmFukusha::cmdExecute_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Limits the value, stores it at 56.7 twips to the millimetre and shows the value in force: 95
// becomes 90.00 and is stored as 5103 twips. The offset must be set before the update, since the
// preview paints from it.
void frmFukusha::applyBox(int index)
{
    double v = vb::Val(txt[index]->text());
    v = std::clamp(v, -90.0, 90.0);
    m_offset[index] = v * 56.7;
    txt[index]->setText(millimetres(m_offset[index] / 56.7));
    m_preview->update();
}

bool frmFukusha::eventFilter(QObject *watched, QEvent *event)
{
    for (int i = 0; i < 2; ++i) {
        if (watched != txt[i])
            continue;
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Swallowed after use, so that the key does not travel on to the dialog.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                applyBox(i);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // The focus is still changing here, so it is fetched back from the event loop once
            // that is over. The box is the timer's context, which drops the call if the box is
            // destroyed first.
            if (txt[i]->text().trimmed().isEmpty()) {
                // An empty box cannot be left.
                QTimer::singleShot(0, txt[i], [box = txt[i]] { box->setFocus(); });
            } else {
                applyBox(i);
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The shortcut can start this while a box still has the focus, so both texts are applied first. An
// empty box is skipped and its axis keeps the last offset applied.
void frmFukusha::cmdExecute_Click()
{
    for (int i = 0; i < 2; ++i)
        if (!txt[i]->text().trimmed().isEmpty())
            applyBox(i);
    frmDesign *target = m_target;
    if (!target)
        return;
    target->fncCopy();
    target->fncFukusha(float(m_offset[0]), float(m_offset[1]));
    target->Refresh();
    // The offsets did their work: leaving now throws nothing away.
    widgets::noteShownValues(this);
}

void frmFukusha::showEvent(QShowEvent *event)
{
    // Centred across the screen and at a third of its free height, as the program's dialogs are.
    if (const QScreen *shown = screen()) {
        // The position is measured with the window frame. With 1040 free pixels and a window 240
        // high, the top lands 266 pixels down.
        const QRect area = shown->availableGeometry();
        const QSize size = frameGeometry().size();
        move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 3);
    }
    QDialog::showEvent(event);
}

/*
 * Builds the page setup dialog, loads it from the print-dialog control that pdlg() gives, and
 * writes the choices back when OK is pressed. The constructor reads paper, source, orientation and
 * margins once; until cmdOK_Click runs, edits live in the widgets alone, so Cancel has nothing to
 * undo. Margins are hundredths of a millimetre in the control and millimetre text in the boxes,
 * with marginText and marginValue converting between them. The event filter ties the margin boxes
 * to the small page picture: focus sets m_guide, and the picture's paint event draws the matching
 * line. A caller runs the dialog and then asks Edit() whether OK was taken.
 */
#include "frmPageSet.h"

#include "printdialogcontrol.h"

#include <entryguard.h>
#include <fieldhelpers.h>
#include <usualcontent.h>
#include <msgbox.h>

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace print {

namespace {

// Box text in millimetres, not a stored value: marginValue turns it into 1270. The reset button
// and checkMargin share it.
const QString kDefaultMargin = QStringLiteral("12.7");

// Each item carries its number as item data, so the choice is found by number and not by position.
// When `current` is not among the entries, findData gives -1 and nothing is selected; cmdOK_Click
// then leaves that setting as it was.
void fillList(QComboBox *list, const QList<PaperEntry> &entries, qint16 current)
{
    list->clear();
    list->setEnabled(!entries.isEmpty());
    for (const PaperEntry &entry : entries)
        list->addItem(entry.name, entry.number);
    list->setCurrentIndex(list->findData(current));
}

} // namespace

frmPageSet::frmPageSet(QWidget *owner)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("ページ設定"));
    tabPage = new QTabWidget(this);

    auto *pageTab = new QWidget;
    auto *paperGroup = new QGroupBox(QStringLiteral("用紙 "), pageTab);
    cboPaper = new QComboBox(paperGroup);
    cboSource = new QComboBox(paperGroup);
    auto *paperGrid = new QGridLayout(paperGroup);
    auto *sizeLabel = new QLabel(QStringLiteral("サイズ(&Z):"), paperGroup);
    sizeLabel->setBuddy(cboPaper);
    auto *sourceLabel = new QLabel(QStringLiteral("給紙方法(&S):"), paperGroup);
    sourceLabel->setBuddy(cboSource);
    paperGrid->addWidget(sizeLabel, 0, 0);
    paperGrid->addWidget(cboPaper, 0, 1);
    paperGrid->addWidget(sourceLabel, 1, 0);
    paperGrid->addWidget(cboSource, 1, 1);
    paperGrid->setColumnStretch(1, 1);
    auto *orientationGroup = new QGroupBox(QStringLiteral("用紙の向き "), pageTab);
    optPortrait = new QRadioButton(QStringLiteral("縦(&O)"), orientationGroup);
    optLandscape = new QRadioButton(QStringLiteral("横(&A)"), orientationGroup);
    auto *orientationRow = new QHBoxLayout(orientationGroup);
    orientationRow->addWidget(optPortrait);
    orientationRow->addWidget(optLandscape);
    orientationRow->addStretch();
    auto *pageLayout = new QVBoxLayout(pageTab);
    pageLayout->addWidget(paperGroup);
    pageLayout->addWidget(orientationGroup);
    pageLayout->addStretch();
    tabPage->addTab(pageTab, QStringLiteral("ページ"));

    auto *marginTab = new QWidget;
    auto *marginGroup = new QGroupBox(QStringLiteral("余白 (mm) "), marginTab);
    auto *marginGrid = new QGridLayout(marginGroup);
    // The order here sets the meaning of the index throughout the class: txtMargin, m_guide,
    // kPlaces and the paint switch all count top, bottom, left, right.
    static const char *const kCaptions[] = {"上(&T):", "下(&B):", "左(&L):", "右(&R):"};
    // Grid row and column of each caption; its box goes one row below in the same column.
    static const int kPlaces[][2] = {{0, 2}, {4, 2}, {2, 0}, {2, 4}};
    for (int i = 0; i < 4; ++i) {
        txtMargin[i] = new QLineEdit(marginGroup);
        // Five characters hold "99.99" as well as the upper limit "100".
        txtMargin[i]->setMaxLength(5);
        widgets::allowOnly(txtMargin[i], QStringLiteral("[\\s\\S]*"));  // full-width digits as digits
        txtMargin[i]->setFixedWidth(60);
        widgets::setUsualContent(txtMargin[i], QStringLiteral("99.99"));  // millimetres
        // The filter needs the focus events of the boxes, to select the text, move the guide line
        // and run checkMargin.
        txtMargin[i]->installEventFilter(this);
        // A margin out of range is refused as the box is left: the box keeps what it held.
        widgets::guardBoxEntry(txtMargin[i], &frmPageSet::marginRefusal);
        auto *label = new QLabel(QString::fromUtf8(kCaptions[i]), marginGroup);
        label->setBuddy(txtMargin[i]);
        marginGrid->addWidget(label, kPlaces[i][0], kPlaces[i][1]);
        marginGrid->addWidget(txtMargin[i], kPlaces[i][0] + 1, kPlaces[i][1]);
    }
    auto *picture = new QFrame(marginGroup);
    // No member holds the picture, so eventFilter finds it by this name. Renaming it here alone
    // would stop the guide lines.
    picture->setObjectName(QStringLiteral("picMargin"));
    picture->setFixedSize(80, 110);
    picture->setFrameShape(QFrame::Box);
    picture->installEventFilter(this);
    marginGrid->addWidget(picture, 1, 1, 3, 3, Qt::AlignCenter);
    cmdReset = new QPushButton(QStringLiteral("リセット(&E)..."), marginTab);
    auto *marginLayout = new QVBoxLayout(marginTab);
    marginLayout->addWidget(marginGroup);
    marginLayout->addWidget(cmdReset, 0, Qt::AlignRight);
    tabPage->addTab(marginTab, QStringLiteral("余白"));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabPage);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    resize(480, 330);

    connect(cmdOK, &QPushButton::clicked, this, &frmPageSet::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPageSet::reject);
    connect(cmdReset, &QPushButton::clicked, this, &frmPageSet::cmdReset_Click);

    const PrintDialogControl &control = pdlg();
    const DeviceMode &mode = control.deviceMode();
    fillList(cboPaper, control.paperSizes(), mode.paperSize);
    fillList(cboSource, control.paperSources(), mode.defaultSource);
    // Orientation is 1 for portrait and 2 for landscape. With another value neither button is
    // checked, and cmdOK_Click stores 2 unless portrait gets chosen.
    optPortrait->setChecked(mode.orientation == 1);
    optLandscape->setChecked(mode.orientation == 2);
    const PrinterMargins &kept = control.margins;
    for (const auto &[box, value] : {std::pair{txtMargin[0], kept.top}, std::pair{txtMargin[1], kept.bottom},
                                     std::pair{txtMargin[2], kept.left}, std::pair{txtMargin[3], kept.right}})
        box->setText(marginText(value));
    // Centred across the screen, but with a third of the spare height above: on an area 1040 high,
    // a dialog of height 330 starts (1040 - 330) / 3 = 236 pixels down.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 3);
    }
}

// Copies the widgets into the control and closes the dialog. The margin boxes pass through
// checkMargin before they are read, because marginValue would turn an empty box into 0 and not
// into the default.
void frmPageSet::cmdOK_Click()
{
    PrintDialogControl &control = pdlg();
    // Index -1 means no entry is selected, as with an empty list or a number the printer's list
    // lacks; the control then keeps its paper size.
    if (cboPaper->currentIndex() >= 0)
        control.setPaperSize(qint16(cboPaper->currentData().toInt()));
    if (cboSource->currentIndex() >= 0)
        control.deviceMode().defaultSource = qint16(cboSource->currentData().toInt());
    control.deviceMode().orientation = optPortrait->isChecked() ? 1 : 2;
    // A box still in its entry (OK by Enter) takes the rule of a box left.
    for (int i = 0; i < 4; ++i)
        checkMargin(i);
    // The values go in as left, top, right, bottom, which is why the box indices run 2, 0, 3, 1.
    control.margins = {marginValue(txtMargin[2]->text()), marginValue(txtMargin[0]->text()),
                       marginValue(txtMargin[3]->text()), marginValue(txtMargin[1]->text())};
    // Set before accept(), since the caller reads Edit() as soon as the dialog has ended.
    m_edit = true;
    accept();
}

// The Cancel button and the Escape key both end here, so Edit() is false whichever way the dialog
// is dismissed.
void frmPageSet::reject()
{
    m_edit = false;
    QDialog::reject();
}

// Changes the text of the four boxes after a Yes. The control keeps its old margins until OK, so
// Cancel still discards a reset.
void frmPageSet::cmdReset_Click()
{
    if (msgbox::MsgBox(QStringLiteral("余白の設定を初期値に戻します。\r\nよろしいですか？"),
                       msgbox::vbYesNo + msgbox::vbInformation, QStringLiteral("ページ設定"), this)
        != msgbox::vbYes)
        return;
    for (QLineEdit *box : txtMargin)
        box->setText(kDefaultMargin);
}

// Judges the range alone. "100" is taken and "100.5" or "-1" refused, while text that is no
// number, an empty box included, gives no message here because checkMargin replaces it.
QString frmPageSet::marginRefusal(const QString &text)
{
    bool number = false;
    const double value = text.trimmed().toDouble(&number);
    if (number && (value < 0 || value > 100))
        return QStringLiteral("余白の位置は 0 ～ 100 mm の範囲にしてください。");
    return QString();
}

// Trailing zeros drop out: 1270 shows as "12.7", 1000 as "10".
QString frmPageSet::marginText(qint32 hundredths)
{
    return QString::number(hundredths / 100.0);
}

// Rounds rather than truncates, so that a product just under a whole number does not lose a
// hundredth. A third decimal is rounded away: "1.234" gives 123. Text that is no number gives 0.
qint32 frmPageSet::marginValue(const QString &text)
{
    return qRound(text.trimmed().toDouble() * 100);
}

// Looks only at whether the text is a number and does not test the range, which is marginRefusal's
// part.
void frmPageSet::checkMargin(int index)
{
    QLineEdit *box = txtMargin[index];
    bool number = false;
    box->text().trimmed().toDouble(&number);
    if (!number)
        box->setText(kDefaultMargin);
}

// Serves two kinds of watched object: the margin boxes, for focus changes, and the page picture,
// for painting. Box events go on to the base class after their handling here.
bool frmPageSet::eventFilter(QObject *watched, QEvent *event)
{
    for (int i = 0; i < 4; ++i) {
        if (watched != txtMargin[i])
            continue;
        if (event->type() == QEvent::FocusIn) {
            // Selecting waits for the event loop, because the mouse press that gave the focus
            // would otherwise place the cursor afterwards and clear the selection. The box is the
            // timer's context, so nothing runs once it is destroyed.
            QTimer::singleShot(0, txtMargin[i], [box = txtMargin[i]] { box->selectAll(); });
            m_guide = i;
            if (QWidget *picture = findChild<QWidget *>(QStringLiteral("picMargin")))
                picture->update();
        } else if (event->type() == QEvent::FocusOut) {
            // -1 takes the guide line away. When focus passes to another margin box, that box's
            // FocusIn sets the new index.
            m_guide = -1;
            if (QWidget *picture = findChild<QWidget *>(QStringLiteral("picMargin")))
                picture->update();
            checkMargin(i);
        }
    }
    // With no guide chosen the picture paints as a plain frame.
    if (event->type() == QEvent::Paint && watched->objectName() == QStringLiteral("picMargin") && m_guide >= 0) {
        auto *picture = static_cast<QWidget *>(watched);
        QPainter painter(picture);
        painter.setPen(Qt::red);
        const int w = picture->width(), h = picture->height();
        // Each line runs 12 pixels inside its edge. In the 80 by 110 picture the bottom guide lies
        // at y = 98 and the right one at x = 68.
        switch (m_guide) {
        case 0: painter.drawLine(0, 12, w, 12); break;
        case 1: painter.drawLine(0, h - 12, w, h - 12); break;
        case 2: painter.drawLine(12, 0, 12, h); break;
        default: painter.drawLine(w - 12, 0, w - 12, h); break;
        }
        // False lets the frame go on to paint its own border; true would swallow the paint event.
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace print

/*
 * Edits the sheet's size and the direction of the Enter key, starting from the shared settings
 * returned by gtSpreadOptions(). The two number boxes are handled by index, 0 for rows and 1 for
 * columns, and clampBox() brings each into range when it loses focus, on Enter and again before
 * applying. OK and Apply both go through ApplyOptions(), which can be declined by the user and
 * then leaves the settings alone. The outcome is kept in m_result, so an Apply followed by Cancel
 * still reports 1.
 */
#include "frmSpreadOption.h"

#include "basSpread.h"

#include <discardguard.h>
#include <fieldhelpers.h>
#include <msgbox.h>
#include <conversion.h>

#include <algorithm>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Indexed like txtRowCol: rows first, then columns.
const qint32 kLimits[2] = {kSpreadMaxRows, kSpreadMaxCols};

} // namespace

frmSpreadOption::frmSpreadOption(bool sheetKept, QWidget *parent) : QDialog(parent), m_sheetKept(sheetKept)
{
    setWindowTitle(QStringLiteral("都道府県特殊入力の書式設定"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    auto *tabOpt = new QTabWidget(this);
    auto *page = new QWidget(tabOpt);
    auto *pageLayout = new QVBoxLayout(page);
    auto *frame = new QGroupBox(QStringLiteral("列数の設定"), page);
    auto *form = new QFormLayout(frame);
    const char *labels[2] = {"行数(&R)：", "列数(&C)："};
    const int lengths[2] = {5, 3};
    const SpreadOptions &options = gtSpreadOptions();
    const qint32 values[2] = {options.Rows, options.Cols};
    for (int i = 0; i < 2; ++i) {
        txtRowCol[i] = new QLineEdit(QString::number(values[i]), frame);
        txtRowCol[i]->setMaxLength(lengths[i]);
        txtRowCol[i]->setToolTip(QStringLiteral("1～%1").arg(kLimits[i]));
        // The pattern lets a decimal point through, so text such as "1.2.3" can be typed;
        // clampBox() deals with it.
        widgets::allowOnly(txtRowCol[i], QStringLiteral("[0-9.]*"));
        txtRowCol[i]->installEventFilter(this);
        auto *label = new QLabel(QString::fromUtf8(labels[i]), frame);
        label->setBuddy(txtRowCol[i]);
        form->addRow(label, txtRowCol[i]);
        // textEdited fires for the user's typing but not for setText(), so the numbers clampBox()
        // writes back do not enable Apply by themselves.
        connect(txtRowCol[i], &QLineEdit::textEdited, this, [this] { cmdApply->setEnabled(true); });
    }
    pageLayout->addWidget(frame);
    auto *enterLabel = new QLabel(QStringLiteral("Enterを押した場合の移動方向(&M):"), page);
    pageLayout->addWidget(enterLabel);
    auto *enterRow = new QHBoxLayout;
    // Both buttons share the parent page, which makes them exclude each other without a button
    // group.
    optEnter[0] = new QRadioButton(QStringLiteral("右"), page);
    optEnter[1] = new QRadioButton(QStringLiteral("下"), page);
    enterLabel->setBuddy(optEnter[0]);
    for (QRadioButton *option : optEnter) {
        enterRow->addWidget(option);
        connect(option, &QRadioButton::clicked, this, [this] { cmdApply->setEnabled(true); });
    }
    enterRow->addStretch();
    pageLayout->addLayout(enterRow);
    // A stored value other than 1 shows as "right". setChecked() does not emit clicked, which
    // matters because the handlers above use cmdApply and it is not created yet.
    optEnter[options.EnterMove == 1 ? 1 : 0]->setChecked(true);
    tabOpt->addTab(page, QStringLiteral("書式"));
    layout->addWidget(tabOpt);

    auto *buttons = new QDialogButtonBox(this);
    cmdOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cmdCancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cmdApply = buttons->addButton(QStringLiteral("適用(&A)"), QDialogButtonBox::ApplyRole);
    cmdOK->setDefault(true);
    cmdApply->setEnabled(false);
    layout->addWidget(buttons);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // When the user declines to shrink the sheet, the dialog stays open with the numbers still
        // in the boxes.
        if (ApplyOptions()) {
            m_result = 2;
            accept();
        }
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdApply, &QPushButton::clicked, this, [this] {
        if (ApplyOptions()) {
            m_result = 1;
            cmdApply->setEnabled(false);
            // What was applied stays whichever way the dialog is left.
            widgets::noteShownValues(this);
        }
    });
}

void frmSpreadOption::clampBox(int index)
{
    bool ok = false;
    const double value = txtRowCol[index]->text().toDouble(&ok);
    // Text that is not a number, including an empty box, becomes 0 and is then raised to 1. A
    // number above the limit is lowered to kLimits[index].
    qint64 whole = ok ? qint64(vb::CLng(value)) : 0;
    whole = std::clamp<qint64>(whole, 1, kLimits[index]);
    txtRowCol[index]->setText(QString::number(whole));
}

bool frmSpreadOption::ApplyOptions()
{
    // Clamping first ensures that toInt() below reads a whole number of at least 1, even from a
    // box that still has the focus.
    clampBox(0);
    clampBox(1);
    const qint32 rows = txtRowCol[0]->text().toInt();
    const qint32 cols = txtRowCol[1]->text().toInt();
    SpreadOptions &options = gtSpreadOptions();
    // One smaller dimension is enough to ask: going from 100 x 10 to 120 x 8 does, while equal or
    // larger values do not.
    if ((rows < options.Rows || cols < options.Cols) && m_sheetKept
        && msgbox::MsgBox(QStringLiteral("表の行数または列数が小さな値に変更されました。一部のデータが失われる可能性があります。\n"
                                         "このまま続けますか？"),
                          msgbox::vbYesNo + msgbox::vbExclamation, QString(), this)
               != msgbox::vbYes)
        return false;
    // The new size is passed only to this call, so it has to come before the settings are saved.
    basSpread::applyFormat(options, gstrSpreadCells(), rows, cols, optEnter[0]->isChecked() ? 0 : 1);
    basSpread::SaveSpreadFormat(options);
    return true;
}

bool frmSpreadOption::eventFilter(QObject *watched, QEvent *event)
{
    for (int i = 0; i < 2; ++i) {
        if (watched != txtRowCol[i])
            continue;
        if (event->type() == QEvent::FocusIn) {
            // Selecting is put off until the event loop runs again, because a mouse click that
            // gives the focus would otherwise place the cursor and drop the selection.
            QTimer::singleShot(0, txtRowCol[i], &QLineEdit::selectAll);
        } else if (event->type() == QEvent::FocusOut) {
            clampBox(i);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            cmdApply->setEnabled(true);
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                clampBox(i);
                // Swallowing Enter keeps it from pressing the default OK button, so it only tidies
                // the number.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

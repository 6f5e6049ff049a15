/*
 * Shows a TaxSettingInput for editing: one of four tax modes, the tax rate and the rounding of
 * amounts without tax. Choices are written to the logic as they are made, but cmdOK_Click() is
 * called from the OK button alone, so Cancel leaves without it. The rate goes through the logic
 * when its field is left, and the text the logic made of it is shown.
 */
#include "frmTaxSetting.h"

#include "dialogsupport.h"
#include "taxsettinginput.h"

#include <fieldhelpers.h>
#include <windowhelpers.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace fintrans {

frmTaxSetting::frmTaxSetting(TaxSettingInput &logic, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_logic(logic)
{
    setWindowTitle(QStringLiteral("税処理設定"));
    auto *layout = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("税処理設定選択"), this);
    auto *options = new QVBoxLayout(frame);
    // The position in this table is the mode number kept in optInputTax, 0 to 3, so the order must
    // stay as it is.
    static const char *const kModes[4] = {"税込み決算書⇒税抜き財務諸表を作成", "税抜き決算書⇒税抜き財務諸表を作成",
                                          "税込み決算書⇒税込み財務諸表を作成", "消費税免税事業者"};
    QFont font(QStringLiteral("ＭＳ ゴシック"), 9);
    font.setBold(true);
    for (int i = 0; i < 4; ++i) {
        auto *option = new QRadioButton(QString::fromUtf8(kModes[i]), frame);
        option->setFont(font);
        option->setChecked(m_logic.optInputTax == i);
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            // A change of mode raises toggled twice, once for the button going off; just the one
            // going on stores its number.
            if (on)
                m_logic.optInputTax = i;
        });
        optInputTax[std::size_t(i)] = option;
        options->addWidget(option);
    }
    layout->addWidget(frame);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("税率"), this), 0, 0);
    txtTax = new QLineEdit(m_logic.txtTax, this);
    txtTax->setAlignment(Qt::AlignRight);
    // Five characters hold a rate such as 10.25. The filter below limits the characters, not their
    // order, so a text like 1.2.3 still gets through to the logic.
    txtTax->setMaxLength(5);
    widgets::allowOnly(txtTax, QStringLiteral("[0-9.]*"));  // a key it does not take is said at the box
    installEntryKeys(txtTax);
    grid->addWidget(txtTax, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("％"), this), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("税抜き計算の端数処理方法"), this), 1, 0);
    cboUnderPoint = new QComboBox(this);
    cboUnderPoint->addItems(TaxSettingInput::roundingNames());
    cboUnderPoint->setCurrentIndex(m_logic.cboUnderPoint);
    grid->addWidget(cboUnderPoint, 1, 1, 1, 2);
    layout->addLayout(grid);
    connect(txtTax, &QLineEdit::textEdited, this, [this](const QString &text) { m_logic.txtTax = text; });
    // editingFinished comes on Enter as well as on leaving the field.
    connect(txtTax, &QLineEdit::editingFinished, this, [this] {
        m_logic.txtTax_LostFocus();
        txtTax->setText(m_logic.txtTax);
    });
    connect(cboUnderPoint, &QComboBox::currentIndexChanged, this, [this](int index) { m_logic.cboUnderPoint = index; });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // Read from the field once more, so that OK works on the text on the screen.
        m_logic.txtTax = txtTax->text();
        m_logic.cmdOK_Click();
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmTaxSetting::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    widgets::CenterForm(this);
}

} // namespace fintrans

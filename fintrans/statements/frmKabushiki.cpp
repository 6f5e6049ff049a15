/*
 * Puts a window on a KabushikiInput, which holds the texts and does the work. Typing passes the
 * text to setKabusuu, and refresh then copies all the results back into the labels. Closing goes
 * through done, which has the logic store the count. The logic object is held by reference, so it
 * must outlive the window.
 */
#include "frmKabushiki.h"

#include "dialogsupport.h"
#include "kabushikiinput.h"

#include <windowhelpers.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace fintrans {

frmKabushiki::frmKabushiki(KabushikiInput &logic, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_logic(logic)
{
    setWindowTitle(QStringLiteral("発行株式数の入力"));
    auto *grid = new QGridLayout(this);
    auto *label1 = new QLabel(QStringLiteral("発行済株式数(&K)"), this);
    txtKabusuu = new QLineEdit(this);
    txtKabusuu->setAlignment(Qt::AlignRight);
    label1->setBuddy(txtKabusuu);
    installEntryKeys(txtKabusuu);
    grid->addWidget(label1, 0, 0);
    grid->addWidget(txtKabusuu, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("株"), this), 0, 2);
    cmdClose = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    cmdClose->setDefault(true);
    grid->addWidget(cmdClose, 0, 4);

    // The star is only a placeholder; the refresh at the end of the constructor replaces it.
    const auto result = [this]() {
        auto *label = new QLabel(QStringLiteral("*"), this);
        label->setAlignment(Qt::AlignRight);
        label->setMinimumWidth(90);
        return label;
    };
    lblShihon = {result(), result()};
    lblHaitou = {result(), result(), result()};
    grid->addWidget(new QLabel(QStringLiteral("資本金"), this), 1, 0);
    grid->addWidget(lblShihon[0], 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("円"), this), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("一株の額面"), this), 2, 0);
    grid->addWidget(lblShihon[1], 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("円"), this), 2, 2);
    auto *label7 = new QLabel(QStringLiteral("株主配当金"), this);
    auto *label9 = new QLabel(QStringLiteral("円"), this);
    grid->addWidget(label7, 1, 3);
    grid->addWidget(lblHaitou[0], 1, 4);
    grid->addWidget(label9, 1, 5);
    auto *label8 = new QLabel(QStringLiteral("一株につき"), this);
    auto *label10 = new QLabel(QStringLiteral("円"), this);
    auto *label11 = new QLabel(QStringLiteral("銭"), this);
    grid->addWidget(label8, 2, 3);
    grid->addWidget(lblHaitou[1], 2, 4);
    grid->addWidget(label10, 2, 5);
    grid->addWidget(lblHaitou[2], 2, 6);
    grid->addWidget(label11, 2, 7);
    // Captions and units are listed with the values, so that refresh shows or hides the dividend
    // part as a whole.
    m_dividendWidgets = {label7, label8, label9, label10, label11, lblHaitou[0], lblHaitou[1], lblHaitou[2]};

    // textEdited reports the user's edits but not setText, so the refresh called here cannot set
    // it off again.
    connect(txtKabusuu, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_logic.setKabusuu(text);
        refresh();
    });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    refresh();
}

void frmKabushiki::refresh()
{
    // Writing the text only when it differs keeps the cursor in place while typing, since setText
    // moves it to the end.
    if (txtKabusuu->text() != m_logic.txtKabusuu)
        txtKabusuu->setText(m_logic.txtKabusuu);
    // The loops run to the size of the label arrays, so the logic must supply at least two capital
    // texts and three dividend texts.
    for (std::size_t i = 0; i < lblShihon.size(); ++i)
        lblShihon[i]->setText(m_logic.lblShihon[i]);
    for (std::size_t i = 0; i < lblHaitou.size(); ++i)
        lblHaitou[i]->setText(m_logic.lblHaitou[i]);
    for (QWidget *w : std::as_const(m_dividendWidgets))
        w->setVisible(m_logic.dividendsVisible);
}

void frmKabushiki::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The logic may have changed since construction, so the texts are read again before centring.
    refresh();
    widgets::CenterForm(this);
}

void frmKabushiki::done(int result)
{
    // 閉じる, Enter, Esc and the close box all end here, and all of them store the count.
    m_logic.cmdClose_Click();
    QDialog::done(result);
}

} // namespace fintrans

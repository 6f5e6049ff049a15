/*
 * Asks whether a sheet is to be printed for the recipients of the submission list or without that
 * list. The caller names the sheet, which resizes and recentres the dialog, and afterwards reads
 * the choice from MultiPrt(). The submission list's own window is reached through a replaceable
 * function, so this dialog does not depend on it. Accepting passes through an override that clears
 * the cancel flag.
 */
#include "frmSelectReceiver.h"

#include <msgbox.h>

#include <QButtonGroup>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace print {

frmSelectReceiver::frmSelectReceiver(QWidget *owner)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("印刷する提出先の選択"));
    auto *intro = new QLabel(QStringLiteral("この用紙は提出先リストを使用しての一括印刷が可能です ⇒"), this);
    lblSheetName = new QLabel(this);
    QFont bold = lblSheetName->font();
    bold.setBold(true);
    lblSheetName->setFont(bold);
    // A long sheet name wraps instead of pushing the dialog past the screen's edge.
    lblSheetName->setWordWrap(true);
    // Room for sixteen full-width characters, measured after the bold font is set because bold
    // changes the widths. At 14 pixels each that is 224 pixels.
    lblSheetName->setMinimumWidth(lblSheetName->fontMetrics().horizontalAdvance(QString(16, QChar(0x3042))));
    auto *question = new QLabel(QStringLiteral("印刷方法を選択して下さい。"), this);
    optMulti = new QRadioButton(QStringLiteral("提出先リストを使用して一括印刷を行う(&Y)"), this);
    auto *multiNote = new QLabel(QStringLiteral("→ 提出先リストで設定した複数の提出先への一括印刷を行う場合はこちら"), this);
    optSingle = new QRadioButton(QStringLiteral("提出先リストを使用しない(&N)"), this);
    auto *singleNote = new QLabel(QStringLiteral("→ 個別に書類を印刷する場合などはこちら"), this);
    auto *group = new QButtonGroup(this);
    group->addButton(optMulti);
    group->addButton(optSingle);
    optMulti->setChecked(true);
    // The link target is a dummy: it only makes the text clickable, and linkActivated opens the
    // message.
    lblNotice = new QLabel(QStringLiteral("<a href=\"#\">※ご確認下さい</a>"), this);
    cmdTeiList = new QPushButton(QStringLiteral("提出先リストの設定"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(intro);
    top->addWidget(lblSheetName, 1);
    layout->addLayout(top);
    layout->addWidget(question);
    layout->addWidget(optMulti);
    layout->addWidget(multiNote);
    layout->addWidget(optSingle);
    layout->addWidget(singleNote);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblNotice);
    buttons->addStretch();
    buttons->addWidget(cmdTeiList);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    // accept is virtual, so this connection reaches the override below that clears the cancel
    // flag.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdTeiList, &QPushButton::clicked, this, [this] {
        // With no function installed, the button does nothing.
        if (showSubmissionList())
            showSubmissionList()(this);
    });
    connect(lblNotice, &QLabel::linkActivated, this, [this] { showNotice(); });
    placeOnScreen();
}

// Runs again for each new name. The old minimum height is dropped first, or a short name following
// a long one would keep the taller space.
void frmSelectReceiver::placeOnScreen()
{
    // A sheet name wrapped into lines needs their height at the width the dialog gives it,
    // which the dialog's first size does not know: sized once, the name measured at its width,
    // sized again with room for every line.
    lblSheetName->setMinimumHeight(0);
    adjustSize();
    // Applies the layout at once, so that the label's width read next is the one it really gets.
    layout()->activate();
    // A name that wraps into three lines of 20 pixels needs 60 here; the second sizing then makes
    // the dialog tall enough for it.
    lblSheetName->setMinimumHeight(lblSheetName->heightForWidth(lblSheetName->width()));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Must come before the move, which centres by the final width and height.
        adjustSize();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 3);
    }
}

// One function for all dialogs, empty until assigned through the returned reference. It receives
// the dialog, which can serve as the owner of the window it opens.
std::function<void(QWidget *)> &frmSelectReceiver::showSubmissionList()
{
    static std::function<void(QWidget *)> show;
    return show;
}

void frmSelectReceiver::setSheetName(const QString &name)
{
    lblSheetName->setText(name);
    placeOnScreen();  // sized and centred for the name it now shows
}

// The group is exclusive, so the state of one button settles the choice.
bool frmSelectReceiver::MultiPrt() const
{
    return optMulti->isChecked();
}

void frmSelectReceiver::showNotice()
{
    msgbox::MsgBox(QStringLiteral("この機能をご使用いただく場合は、印刷する用紙の書式デザインでシートのプロパティのページデザインを  \r\n"
                                  "「0 - １ページ」に設定して頂く必要がございます。（最新の書式ファイルはこの設定に対応しております）　\r\n"
                                  "詳しくは弊社サポートセンターまでお問合せ下さい。"),
                   msgbox::vbExclamation, QStringLiteral("ご確認下さい"), this);
}

void frmSelectReceiver::accept()
{
    // Cleared before the base call, because that call closes the dialog and emits the signals
    // whose receivers may ask for the result.
    m_cancel = false;
    QDialog::accept();
}

} // namespace print

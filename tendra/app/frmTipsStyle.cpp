/*
 * Tells the user that saving the data also ties the newly chosen style to that file, and offers to
 * hide the message in future. The dialog stores nothing itself: the tick stays in the check box
 * and is read through InvisibleMessage().
 */
#include "frmTipsStyle.h"

#include "mdlControlform.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

frmTipsStyle::frmTipsStyle(QWidget *parent)
    : QDialog(parent)
    , m_invisible(new QCheckBox(QStringLiteral("今後、このメッセージを表示しない(&I)"), this))
{
    setWindowTitle(QStringLiteral("書式の変更"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    auto *icon = new QLabel(this);
    // primaryScreen() can be null; that case gets the 16-pixel icon, as does a depth of 8, while a
    // depth of 24 gets 32.
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The large picture where the screen has the colours for it.
    const int size = screen && screen->depth() > 8 ? 32 : 16;
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(size, size));
    row->addWidget(icon, 0, Qt::AlignTop);
    const QString crlf = QStringLiteral("\r\n");
    // The label does not wrap, so the breaks in the text decide its width.
    auto *text = new QLabel(QStringLiteral("データを上書き保存すると、次回同じデータファイルを開いた時にも") + crlf + crlf
                                + QStringLiteral("今回選択した書式ファイルが自動で開くようになります。") + crlf,
                            this);
    row->addWidget(text, 1);
    layout->addLayout(row);
    layout->addWidget(m_invisible);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // A notice with OK alone: Enter closes it.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Must come before CenterForm(), which needs the final size to centre the window.
    adjustSize();
    CenterForm(this);
}

int frmTipsStyle::InvisibleMessage() const
{
    return m_invisible->isChecked() ? 1 : 0;
}

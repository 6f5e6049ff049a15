/*
 * Lays out the version dialog once in the constructor, on a three-column grid, and afterwards only
 * reacts to its two buttons. OK closes the dialog, while the system information button runs
 * StartSysInfo, which launches the first desktop tool it can and shows a message if none starts.
 * GetKeyValue is static and uses none of the dialog's state.
 */
#include "frmAbout.h"

#include "mdlControlform.h"

#include <apptitle.h>
#include <mdlRegControl.h>
#include <msgbox.h>
#include <resstrings.h>

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QVersionNumber>

QString AboutVersionText(const QString &applicationVersion)
{
    // Only the first two numbers are shown: "2.5.1" ends in "2.5". Text without a leading number
    // parses to a null version, whose parts are 0, and gives "0.0".
    const QVersionNumber version = QVersionNumber::fromString(applicationVersion);
    return QStringLiteral("バージョン　") + QString::number(version.majorVersion()) + QLatin1Char('.')
           + QString::number(version.minorVersion());
}

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent)
    , lblTitle(new QLabel(gstrTitle, this))
    , lblVersion(new QLabel(this))
    , lblDisclaimer(new QLabel(this))
{
    // Override cursors form a stack, so this call is paired with the restore at the end. A return
    // added in between would leave the wait cursor on for the whole application.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setWindowTitle(gstrTitle + QStringLiteral("のバージョン情報"));
    auto *layout = new QGridLayout(this);
    auto *picIcon = new QLabel(this);
    const QIcon icon = parent && !parent->windowIcon().isNull() ? parent->windowIcon()
                                                                : style()->standardIcon(QStyle::SP_ComputerIcon);
    picIcon->setPixmap(icon.pixmap(34, 34));
    layout->addWidget(picIcon, 0, 0, 3, 1, Qt::AlignTop);
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    lblTitle->setFont(titleFont);
    layout->addWidget(lblTitle, 0, 1);
    lblVersion->setText(AboutVersionText(QApplication::applicationVersion()));
    layout->addWidget(lblVersion, 1, 1);
    auto *notice = new QLabel(QStringLiteral("Copyright (C) Quen Corporation"), this);
    layout->addWidget(notice, 2, 1);
    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    layout->addWidget(rule, 3, 0, 1, 3);
    lblDisclaimer->setText(LoadResString(2000));
    lblDisclaimer->setWordWrap(true);
    // With wrapping on, the fixed width settles the line breaks, and adjustSize can work out the
    // height from them.
    lblDisclaimer->setFixedWidth(300);
    // The text spans rows 4 and 5, which lets the two buttons stack beside it in column 2.
    layout->addWidget(lblDisclaimer, 4, 0, 2, 2);
    auto *cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    auto *cmdSysInfo = new QPushButton(QStringLiteral("システム情報(&S)..."), this);
    layout->addWidget(cmdOK, 4, 2, Qt::AlignTop);
    layout->addWidget(cmdSysInfo, 5, 2, Qt::AlignTop);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
    adjustSize();
    CenterForm(this);
    QApplication::restoreOverrideCursor();
}

QString frmAbout::versionText() const
{
    return lblVersion->text();
}

bool frmAbout::GetKeyValue(qint32 keyRoot, const QString &keyName, const QString &subKeyRef, QString &keyValue)
{
    keyValue = RegQueryString(keyRoot, keyName, subKeyRef);
    // Presence is judged by the text alone, so a value that exists but is empty also gives false.
    return !keyValue.isEmpty();
}

void frmAbout::StartSysInfo()
{
    // The desktop's own system information programs, in the order they are commonly found.
    for (const char *name : {"gnome-system-monitor", "hardinfo", "ksysguard", "plasma-systemmonitor"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        // A program that is found but fails to start does not end the search; the next name is
        // tried. It runs detached and therefore outlives this application.
        if (!program.isEmpty() && QProcess::startDetached(program, {}))
            return;
    }
    msgbox::MsgBox(QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません"), msgbox::vbOKOnly, gstrTitle, this);
}

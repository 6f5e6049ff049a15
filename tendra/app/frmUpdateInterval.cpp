/*
 * Lets the user choose how often to look for updates and stores the answer in the settings. One
 * table fills the list and maps stored days back to an entry, so list index and table index must
 * stay equal. OK writes the settings and the next due date; other ways out write nothing and leave
 * CancelFlag() true.
 */
#include "frmUpdateInterval.h"

#include "mdlControlform.h"
#include "mdlUpdate.h"

#include <MdlRegistory.h>
#include <mdlRegControl.h>
#include <apptitle.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Must rise by days with 0 first, since IntervalEntryFor() takes the last entry that fits.
const struct { const char *caption; int days; } kIntervals[] = {
    {"確認しない", 0}, {"毎日", 1}, {"3日毎", 3}, {"7日毎", 7}, {"15日毎", 15}, {"30日毎", 30},
};

} // namespace

// With check 1 and interval 10, the entries for 0, 1, 3 and 7 days fit and 15 does not, so the
// result is 3. A negative interval fits none and gives 0.
int IntervalEntryFor(qint32 check, qint32 interval)
{
    if (check == 0 || interval == 0)
        return 0;
    int entry = 0;
    for (int i = 0; i < int(std::size(kIntervals)); ++i)
        if (kIntervals[i].days <= interval)
            entry = i;
    return entry;
}

frmUpdateInterval::frmUpdateInterval(QWidget *parent, const QDate &today)
    : QDialog(parent)
    , m_interval(new QComboBox(this))
    , lblTitle(new QLabel(QStringLiteral("今後も最新のアップデートファイルが公開されているか定期的に確認しますか？"), this))
    , m_today(today)
{
    setWindowTitle(gstrTitle);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    row->addWidget(icon, 0, Qt::AlignTop);
    lblTitle->setWordWrap(true);
    row->addWidget(lblTitle, 1);
    layout->addLayout(row);
    for (const auto &entry : kIntervals)
        m_interval->addItem(QString::fromUtf8(entry.caption), entry.days);
    layout->addWidget(m_interval);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &frmUpdateInterval::cmdOK_Click);
    connect(buttons, &QDialogButtonBox::rejected, this, &frmUpdateInterval::cmdCancel_Click);

    const UpdateSchedule schedule = ReadUpdateSchedule();
    m_interval->setCurrentIndex(IntervalEntryFor(schedule.check, schedule.interval));
    resize(420, sizeHint().height());
    CenterForm(this);
}

void frmUpdateInterval::setDiscliption(const QString &text)
{
    lblTitle->setText(text);
}

void frmUpdateInterval::cmdOK_Click()
{
    m_cancel = false;
    const int index = m_interval->currentIndex();
    if (index >= 0) {
        // The days come from the item's data, so captions can change freely.
        const int days = m_interval->itemData(index).toInt();
        const QString section = QStringLiteral("Update");
        // Switching the check off leaves the stored interval and due date as they are. With 7 days
        // chosen on the 1st, the due date becomes the 8th.
        if (days == 0) {
            WriteRegString(gstrTitle, section, QStringLiteral("UpdateCheck"), QStringLiteral("0"));
        } else {
            WriteRegString(gstrTitle, section, QStringLiteral("UpdateCheck"), QStringLiteral("1"));
            WriteRegString(gstrTitle, section, QStringLiteral("UpdateInterval"), QString::number(days));
            WriteUpdateDueDate(m_today.addDays(days));
        }
    }
    accept();
}

void frmUpdateInterval::cmdCancel_Click()
{
    reject();
}

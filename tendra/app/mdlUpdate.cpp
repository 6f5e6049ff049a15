/*
 * Decides when the user is asked about updates and runs the installed updater. At start-up
 * IsUpdateCheckDue reads the stored schedule, compares the due date with today and asks the user;
 * its true result is the go-ahead for RunUpdater. The menu command goes through CheckForUpdateNow
 * instead, which ignores the schedule but settles unsaved data first. The paths share the settings
 * section "Update" and the convention that an empty updater path means none is installed.
 */
#include "mdlUpdate.h"

#include "basShell.h"
#include "frmUpdateInterval.h"
#include "shellservices.h"

#include <MdlRegistory.h>
#include <mdlRegControl.h>
#include <applicationstate.h>
#include <apptitle.h>
#include <conversion.h>
#include <msgbox.h>
#include <pathutil.h>

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace {

const QString kSection = QStringLiteral("Update");

// A stored number: whole numbers rounded, anything else gives `fallback`.
qint32 storedNumber(const QString &text, qint32 fallback)
{
    // Val reads text without a number as 0, and 0 means switched off here, so such text has to be
    // caught before the conversion.
    if (!vb::IsNumeric(text))
        return fallback;
    // Halves round away from zero: "2.5" gives 3.
    return qint32(std::lround(vb::Val(text)));
}

} // namespace

UpdateSchedule ReadUpdateSchedule()
{
    UpdateSchedule schedule;
    // Unreadable text counts as 0, which IsUpdateCheckDue takes as switched off.
    schedule.check = storedNumber(ReadRegString(gstrTitle, kSection, QStringLiteral("UpdateCheck"), QStringLiteral("1")), 0);
    // The check value is the fallback for an unreadable interval, so it must be read first: with
    // check 1 the interval becomes one day, with check 0 it stays off.
    schedule.interval = storedNumber(
        ReadRegString(gstrTitle, kSection, QStringLiteral("UpdateInterval"), QStringLiteral("7")), schedule.check);
    schedule.dueDate = ParseUpdateDate(ReadRegString(gstrTitle, kSection, QStringLiteral("UpdateCheckDate")));
    return schedule;
}

// Writes the first pattern that ParseUpdateDate tries, so the two must change together. An invalid
// date gives an empty text, which reads back as invalid.
QString UpdateDateText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

QDate ParseUpdateDate(const QString &text)
{
    // The first pattern that yields a real date wins; the second takes unpadded texts such as
    // "2024/3/5".
    for (const char *pattern : {"yyyy/MM/dd", "yyyy/M/d", "yyyy-MM-dd"}) {
        const QDate date = QDate::fromString(text.trimmed(), QString::fromLatin1(pattern));
        if (date.isValid())
            return date;
    }
    return QDate();
}

void WriteUpdateDueDate(const QDate &date)
{
    WriteRegString(gstrTitle, kSection, QStringLiteral("UpdateCheckDate"), UpdateDateText(date));
}

QString UpdaterProgram()
{
    // The name is appended without a separator, so the program folder has to end with one.
    const QString program = util::GetAppFolder() + QStringLiteral("updater");
    const QFileInfo file(program);
    return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
}

QString UpdateFolder()
{
    return util::GetAppFolder() + QStringLiteral("update/");
}

bool IsUpdateCheckDue(const QDate &today, const QString &updater)
{
    // Tested before the settings are read, so without an updater no question appears and no due
    // date is written.
    if (updater.isEmpty())
        return false;
    UpdateSchedule schedule = ReadUpdateSchedule();
    if (schedule.check == 0 || schedule.interval == 0)
        return false;
    // With no usable date the check falls due today: the date is stored and the user is asked in
    // this same call.
    if (!schedule.dueDate.isValid()) {
        schedule.dueDate = today;
        WriteUpdateDueDate(today);
    }
    // daysTo is positive only while the due date lies ahead. With today the 10th, a due date of
    // the 12th gives 2 and ends here; the 10th or an earlier day goes on to the question.
    if (today.daysTo(schedule.dueDate) > 0)
        return false;
    const msgbox::Answer answer = msgbox::MsgBox(
        QStringLiteral("システムの最新のアップデートファイルが公開されているか確認しますか？"
                       "確認にはお使いのパソコンがインターネットに接続されている必要があります。"),
        msgbox::vbOKCancel + msgbox::vbInformation, gstrTitle);
    if (answer == msgbox::vbOK) {
        // The next date counts from today, not from the old due date, and is stored before the
        // updater runs: agreeing on the 10th with an interval of 7 stores the 17th, however the
        // run ends.
        WriteUpdateDueDate(today.addDays(schedule.interval));
        return true;
    }
    frmUpdateInterval dialog(nullptr, today);
    dialog.exec();
    return false;
}

bool RunUpdater(QWidget *owner, const QString &updater, const QString &folder)
{
    if (updater.isEmpty())
        return false;
    // The folder is passed to the updater as its argument, so it is created before the start.
    util::CreateFolderPath(folder);
    if (!RunAndWait(updater, owner, {folder}))
        return false;
    // What the updater left is judged by the files in the folder alone; subfolders do not count,
    // and an empty folder ends without a message.
    const QStringList left = QDir(folder).entryList(QDir::Files, QDir::Name);
    if (!left.isEmpty())
        msgbox::MsgBox(QStringLiteral("新しいバージョンのファイルが次のフォルダにダウンロードされました。") + QStringLiteral("\r\n")
                           + QDir::toNativeSeparators(folder) + QStringLiteral("\r\n\r\n")
                           + QStringLiteral("インストールはシステムの管理者に依頼してください。"),
                       msgbox::vbInformation, gstrTitle, owner);
    return false;
}

void CheckForUpdateNow()
{
    // Without an updater there is nothing to check; the user is told so rather than left waiting.
    if (UpdaterProgram().isEmpty()) {
        msgbox::MsgBox(QStringLiteral("アップデートを確認するプログラムがインストールされていないため、アップデートの確認はできません。"),
                       msgbox::vbInformation, gstrTitle);
        return;
    }
    ApplicationState &data = appState();
    if (data.gbDataChanged) {
        const QString crlf = QStringLiteral("\r\n");
        const msgbox::Answer answer = msgbox::MsgBox(
            QStringLiteral("現在編集中のデータが保存されていません。") + crlf + crlf
                + QStringLiteral("アップデートの確認･インストールを行うには、現在のデータの編集を終了する必要があります。　") + crlf
                + QStringLiteral("変更中のデータを保存してアップデートの確認をしますか？") + crlf + crlf
                + QStringLiteral("変更を保存してからアップデート［はい］ /  変更を保存しないでアップデート［いいえ］ /  キャンセル［キャンセル］　"),
            msgbox::vbYesNoCancel + msgbox::vbExclamation, gstrTitle);
        if (answer == msgbox::vbCancel)
            return;
        if (answer == msgbox::vbYes) {
            // The flag is read again after the save command: if it is still set, the data was not
            // saved and the updater is not started.
            runService(shellServices().mnuFileOverWrite_Click);
            if (data.gbDataChanged)
                return;
        }
        // No: the data stays open and unsaved; the updater no longer ends the program, so
        // nothing has to be given up.
    }
    (void)RunUpdater(nullptr);
}

void ShowUpdateInterval(QWidget *owner)
{
    frmUpdateInterval dialog(owner);
    dialog.setDiscliption(QStringLiteral("最新のアップデートファイルが公開されているかどうかを確認する間隔を下のリストから選択して「OK」をクリックしてください。"));
    dialog.exec();
}

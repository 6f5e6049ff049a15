#pragma once

// The periodic update check and the updater. The updater is a program installed next to
// Tendra ("updater"); the program runs only that one. Installers the updater downloads into
// the folder "update" are never started from here: they are unverified code, and installing
// them is left to the person who administers the machine.

#include <QDate>
#include <QString>

class QWidget;

// The stored schedule of section "Update".
struct UpdateSchedule final
{
    qint32 check = 1;     // "UpdateCheck": 0 switches the check off
    qint32 interval = 7;  // "UpdateInterval": days; 0 switches it off too
    QDate dueDate;        // "UpdateCheckDate": invalid when the stored text is no date
};

UpdateSchedule ReadUpdateSchedule();
// The due date as it is stored ("yyyy/MM/dd").
QString UpdateDateText(const QDate &date);
QDate ParseUpdateDate(const QString &text);
void WriteUpdateDueDate(const QDate &date);

// The installed updater, or empty when none is installed.
QString UpdaterProgram();
// The folder the updater downloads into.
QString UpdateFolder();

// Start-up: whether the check is due and the user agreed to run the updater. Silent (false)
// where no updater is installed.
bool IsUpdateCheckDue(const QDate &today = QDate::currentDate(), const QString &updater = UpdaterProgram());

// Runs the updater and waits for it. Tells the user where a downloaded installer was left.
// Always false: the program keeps running.
bool RunUpdater(QWidget *owner, const QString &updater = UpdaterProgram(), const QString &folder = UpdateFolder());

// The command "IDM_MNUUPDATE": asks about unsaved data first, then runs the updater.
void CheckForUpdateNow();

// The command "IDM_MNUUPDATESETTING".
void ShowUpdateInterval(QWidget *owner);

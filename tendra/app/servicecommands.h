#pragma once

// The commands of the main window that other parts of the program carry out through the
// shell's services, and the rule that offers a command only while something in this run can
// carry it out. A part that registers its service (shellServices()) or its document window
// (RegisterDocumentWindow) lights its commands up at the next command-state change; the shell
// needs no change for it.

#include <QString>

class QWidget;
struct ShellServices;

struct ServiceCommand final
{
    bool (*available)(const ShellServices &services);
    void (*run)(ShellServices &services, QWidget *owner);
};

// The service behind a command id, or nullptr for commands the shell carries out itself.
const ServiceCommand *findServiceCommand(const QString &id);

// Whether the command has something to do in this run: its service is registered, its recent
// entry names a file, its submenu holds an offered command, or (window arrangement) there is a
// window. Commands the shell carries out itself are always available.
bool IsCommandAvailable(const QString &id);
// Whether the command's availability can change during a run (it has one of the rules above).
bool HasAvailabilityRule(const QString &id);

#pragma once

// Connects the staff roster to the shell: document 11, the position-title commands and file,
// and the roster's CSV export.

class QWidget;

void InstallRosterCommands();

// The roster's CSV export command (職員名簿データ): layout question, save dialog, writing,
// and the offer to open the written file.
void ExportRosterCsv(QWidget *owner);

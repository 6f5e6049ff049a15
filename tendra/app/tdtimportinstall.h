#pragma once

// Hooks the review-data import into the shell: the command id "IDM_MNUFILELOADTDT" and the
// joint-venture survey's reference button reach it through shellServices().

class MDIMain;

void InstallTdtImportCommand(MDIMain *mainWindow);

// The start-up step of the review calculation: the indicator limits and the score tables of
// the review method set in the review product (shellServices().loadScoreTables).
void InstallScoreTableLoading();

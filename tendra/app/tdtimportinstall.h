#pragma once

// Hooks the review-data import into the shell: the command id "IDM_MNUFILELOADTDT" and the
// joint-venture survey's reference button reach it through shellServices().

class MDIMain;

void InstallTdtImportCommand(MDIMain *mainWindow);

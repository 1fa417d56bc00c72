// daskor: the two opening windows of the multi-file window. The Import
// Wizard (OPEN) picks a project and a dataset of das_direc, or imports a file
// (IMPORT DATA); the Load Multiple Files window goes to the ten-file dialog.
// They call each other: more files (wizard -> ten-file dialog) and another
// folder (ten-file dialog -> wizard). Every way out of either refreshes the
// panel as far as the data allow and saves the list choices to
// ./bin/initfilewizard.txt.
#pragma once

namespace daskor {

// OPEN: the Import Wizard, then the four-file dialog of the chosen dataset
// and the load. While a wizard or its dialog is open, only a message box.
void maingui3_1(int idd);

// Load Multiple Files: with a more-files request pending (i_sendmorefile)
// straight to the ten-file dialog of jname(4); otherwise first its own
// project and dataset window.
void maingui3_2(int idd);

}  // namespace daskor

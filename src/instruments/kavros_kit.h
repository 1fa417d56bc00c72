// kavros: the LIBS calibration kit (MISC menu item 6 of the console
// program). For each chosen sample folder under the calibration data root:
// the settings and spectra, per kept shot the five peak windows and the
// Al/Zn, Fe/Zn and Zn2/Zn area ratios, per site and per sample the averages
// under six methods, and the calibration laws with the pot samples'
// predicted contents. Tables and figures go into the folder's result tree.
#pragma once

namespace kavros {

// The kit run; idd (the menu's argument) is not used. Returns to the menu at
// its end, or when no folder is chosen; a folder whose inputs are refused
// is named and passed over. Too few shots or sites kept end the program with
// a non-zero status (kavros_averaging.h).
void libs_kit(int idd);

// One folder pass of folder sv::num, the configuration having been read.
// False when an input was refused (named on the console).
bool libs_folder_pass();

}  // namespace kavros

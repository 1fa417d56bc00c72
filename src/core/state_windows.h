// State shared by both window programs (ultrasonic and multi-file analysis):
// the material and status message, enlarged-view flags of graphs 1 to 4, the
// kit's error file, the file-selection choices remembered between runs and
// the flag that the placeholder arrays exist. Every variable starts zero or
// empty; texts are held without trailing blanks, declared length noted.
#pragma once

#include <string>

#include "core/array.h"

namespace state_variables {

inline int m = 0;         // shared integer of the ultrasonic window and the console program
inline int mat = 0;       // material number: index into listmat_a (1 = "Steel", 11 = user defined)
inline std::string cmes;  // text 255: status message
inline int multi_y = 0;   // choice of the multi-file window's multiple-Y option list

// Enlarged-view flags of graphs 1 to 4 (0 = not enlarged), both windows.
inline int i_blo1 = 0, i_blo2 = 0, i_blo3 = 0, i_blo4 = 0;

inline std::string cfile;      // text 10: the widget kit's error file ("./bin/disl")
inline std::string dum_wget1;  // text 9: what the update check looks for in the download log

// 1 once the per-dataset placeholder arrays have been allocated in this run.
inline int io_reset = 0;

// Choices of the file-selection lists, remembered in ./bin/initfilewizard.txt:
// six of the ultrasonic window, fifteen of the multi-file window (1-based items).
inline rt::Fixed1<int, 6> id_lisfi;
inline rt::Fixed1<int, 15> id_lisfi2;

}  // namespace state_variables

// The procedures the console menus call that are not built yet. Each stand-in
// has the name and argument list of the procedure it holds the place of,
// prints " >> <item label> is not available yet." and returns to its menu.
// Building a procedure removes its stand-in here and in console_pending.cpp.
#pragma once

#include <string>

#include "core/array.h"

namespace calcbox {

// MODELING items 1 to 6.
void calcul25c();
void velti553();
void modify_odf();
void halvorn_normalized();

// FE ANALYSIS item 6 (kolva_direc, das_direc: directory texts).
void calcul25(const std::string& kolva_direc, const std::string& das_direc);

// MISCELLANEOUS FUNCTIONS items 1 and 2.
void dyn_rex_file();
void reconstruct_ascan();

}  // namespace calcbox

namespace kavros {

// MISCELLANEOUS FUNCTIONS items 3 to 10 (idd is not used).
void convert_scn_to_ascan();
void combine_scn();
void bravimetron_process();
void libs_log(int idd);
void cscan_construction();
void averaging_cscan();
void convert_bdf_ascii();

}  // namespace kavros

namespace module_select {

// Main-menu item 8, the phase-fraction study.
void ostrel_fraction();

}  // namespace module_select

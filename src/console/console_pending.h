// The procedures the console menus call that are not built yet. Each stand-in
// has the name and argument list of the procedure it holds the place of,
// prints " >> <item label> is not available yet." and returns to its menu.
// Building a procedure removes its stand-in here and in console_pending.cpp.
#pragma once

#include <string>

#include "core/array.h"

namespace calcbox {

// FE ANALYSIS item 6 (kolva_direc, das_direc: directory texts).
void calcul25(const std::string& kolva_direc, const std::string& das_direc);

}  // namespace calcbox

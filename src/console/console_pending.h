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

}  // namespace calcbox

namespace module_select {

// Main-menu item 8, the phase-fraction study.
void ostrel_fraction();

}  // namespace module_select

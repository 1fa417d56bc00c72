// The entry module of a KOLVA program: each program links exactly one
// module_select (console menu, ultrasonic window or multi-file window).
#pragma once

namespace module_select {

// Runs the program's start-up and its main loop; returns when the user ends
// the program.
void runcalc1();

}  // namespace module_select

// Figures of grain maps and finite-element meshes: every line of a map table
// (a pixel of a grain map or an element of a mesh) drawn as a small filled
// square at its X and Y, coloured through a palette by one column, in a png of
// 6500 by 3000 pixels. The table name is also the stem of every image name
// ("<fname>.png" of map.txt is map.txt.png).
//
// Tables: grain file (X, Y in columns 4, 5; first Euler angle 1; phase 11),
// mesh table (X, Y in 5, 6; velocity 8; phase 10), velocity table (X, Y in 4,
// 5; velocities along X, Y, Z in 8, 9, 10). Every procedure but gnuconfig96b
// runs its script with rungplot3 and returns the runner's status.
#pragma once

#include <string_view>

namespace gnuplot {

// ./bin/gnu_scr/plotcalcul97.sh: first Euler angle of a grain file, "<fname>.png".
int gnuconfig97(std::string_view fname);
// ./bin/gnu_scr/plotcalcul97b.sh: phase of a grain file, "<fname>.png".
int gnuconfig97b(std::string_view fname);
// ./bin/gnu_scr/plotcalcul95.sh: column 8 of a mesh table, "<fname>.png".
int gnuconfig95(std::string_view fname);
// ./bin/gnu_scr/plotcalcul96.sh: velocity of a mesh table, "<fname>_velo.png",
// and, when ma2 (material of the second phase) is not 0, its phase,
// "<fname>_phase.png".
int gnuconfig96(std::string_view fname, int ma2);
// The same script path: velocity of a mesh table, "<fname>.png"; the script
// is written and not run (run_ok, run_not_written when it cannot be written).
int gnuconfig96b(std::string_view fname);
// ./bin/gnu_scr/plotcalcul98.sh: the three velocities of a velocity table,
// "<fname>_X.png", "<fname>_Y.png", "<fname>_Z.png".
int gnuconfig98(std::string_view fname);

}  // namespace gnuplot

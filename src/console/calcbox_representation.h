// calcbox: the combined elasticity and texture representation menu, an entry
// point of its own that no menu reaches. For one material and temperature
// held for the whole menu it offers the material report, the pole-figure
// menu, the single-crystal section maps, the constants of a textured
// aggregate, the ODF section maps, an animated map of the longitudinal
// velocity along [1 0 0] over Euler space, and the velocities in the XY
// plane of one orientation.
#pragma once

#include <string>

namespace calcbox {

// Menu file of item 6: the 90 phi2 sections 0..89 of the velocity along
// [1 0 0], one data block each.
inline constexpr const char* kVelocityMapFile = "./user/Vel_sing/tmp/Elasticity_ODF.txt";
// Table of item 7: the velocities (m/s) in the XY plane.
inline constexpr const char* kPlaneVelocityFile = "user/Vel_sing/V_Ori.txt";

// The menu. mat (1..10) and t (K) are changed by item 1 alone; geo is passed
// on to the material report. Items 1 to 6 come back to the menu; item 7,
// 0, any other answer and the end of input leave it, and so does an answer
// outside 0 to 3 in the pole-figure menu of item 2.
void calcul14(int& mat, double& t, int geo);

}  // namespace calcbox

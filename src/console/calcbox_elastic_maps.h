// calcbox: elastic quantities of one single crystal over orientation space
// on the console (ELASTICITY items 1 and 5, reused by the combined
// representation menu). Item 1 maps Young's modulus, the shear modulus, the
// Poisson ratio or one of the three wave velocities over the phi2 sections
// 0, 5, ..., 85 degrees of Euler space; item 5 draws the slowness curves of
// one orientation in the three planes of the sample frame.
//
// Files: the section files ./user/Vel_sing/tmp/Elasticity_ODF_Phi2_<I2>.txt
// (19 angle files, the first 18 then rewritten as result files), the
// slowness tables and image in ./user/Vel_sing/. Every orientation goes
// through texture::OrientedCrystal. Numeric questions are asked again when
// unreadable; the end of input stops the program (rt::stop_on_answer).
#pragma once

#include <string>
#include <string_view>

#include "console/calcbox_velocity_maps.h"
#include "materials/texture_types.h"

namespace calcbox {

// Name of the section file of phi2 (degrees): "./user/Vel_sing/tmp/
// Elasticity_ODF_Phi2_" + phi2 as a two-column integer + ".txt".
std::string section_file_name(int phi2);

// ELASTICITY item 1: asks the material and the temperature, then runs
// single_crystal_maps.
void calcul13d();
// Item 1 from the angle files on, for material mat at t kelvin: writes the
// 19 angle files, asks the quantity (0 returns, leaving the angle files) and
// its directions, evaluates the 18 sections and draws them. Directions are
// used as unit vectors (the zero vector is asked again); the shear and
// Poisson columns hold 0 when the quantity asks no plane, and the colour
// range of each quantity spans all 18 sections.
void single_crystal_maps(int mat, double t, const SingleCrystal& crystal);

// An orientation asked as Euler angles (degrees, typed) or Miller indices.
struct AskedOrientation {
  bool euler = true;
  double deg[3] = {0, 0, 0};  // as typed (Euler input)
  texture::Vec3 ndo, rdo;     // as typed (Miller input)
  double phi1 = 0, phi = 0, phi2 = 0;  // Bunge angles, radians
};
// Shows the "1 - Euler angles  2 - Miller indices" question under the given
// heading (its format list) until 1 or 2, then asks the orientation.
AskedOrientation ask_orientation(std::string_view heading_format);

// The velocities along (cos t, sin t, 0)-like directions of one sample plane:
// plane 0 XZ (cos t, 0, sin t), 1 XY (cos t, sin t, 0), 2 YZ (0, cos t, sin t).
texture::Vec3 plane_direction(int plane, double theta_deg);

// ELASTICITY item 5: the slowness tables (XZ, XY, YZ) of one orientation and
// their image user/Vel_sing/Slowness_<orientation>.png.
void calcul13f();

}  // namespace calcbox

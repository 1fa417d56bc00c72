// calcbox: orientation data turned into elastic quantities of a single
// crystal on the console (ELASTICITY items 6, 7, 8). An ODF exported by the
// MTEX toolbox or an EBSD grain map becomes a table of the quasi-longitudinal
// velocity along the sample axes X, Y and Z at every grid point or map point;
// the random texture of the installation becomes the volume-weighted
// distribution of the longitudinal modulus along Y.
//
// Every orientation goes through texture::OrientedCrystal. A data line that
// cannot be read gives a "?? <file> line <n>" message and no table line;
// result tables are written whole or not at all.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/calcbox_number_lines.h"
#include "materials/matprop_types.h"

namespace calcbox {

// The single-crystal stiffness (Pa) and density (kg/m^3) of material mat at
// t kelvin.
struct SingleCrystal {
  matprop::Mat6 stif;
  double dens = 0.0;
};
SingleCrystal single_crystal(int mat, double t);

// The velocity table beside an input: the path cut before its first ".txt"
// (kept whole without one), then "_velocity.txt". "a.txt.bak" gives
// "a_velocity.txt".
std::string velocity_table_name(std::string_view input);

// The volume-weighted distribution of the moduli c (GPa) with weights w in
// 100 bins of equal width from the smallest modulus to the largest: edges
// (lower edge of each bin) and the summed weights. A bin holds the moduli
// from its lower edge up to (not including) the next; the largest modulus
// counts in bin 100, and when every modulus is the same (width 0) they all
// count in bin 1. No modulus: edges and fractions are all 0.
struct Distribution {
  std::array<double, 100> edge{};
  std::array<double, 100> frac{};
};
Distribution modulus_distribution(std::span<const double> c, std::span<const double> w);

// ELASTICITY item 8: an MTEX ODF export of ./user/Vel_sing (five "%" header
// lines, then phi1 Phi phi2 in degrees and the ODF value) to the table
// <input>_velocity.txt of single-precision numbers: the four values as read
// and VpX, VpY, VpZ in mm/us. Choosing no file returns.
void odf_velo();
// ELASTICITY item 7: an EBSD grain file of ./user/FEM (ten header lines, then
// eleven columns phi1 Phi phi2 (radians) X Y IQ CI fit GrainID edge phase) to
// the table <input>_velocity.txt (phi1 Phi phi2 X Y GrainID phase VpX VpY VpZ,
// mm/us) and its three maps <table>_X.png, _Y.png, _Z.png. Choosing no file
// returns.
void calcul25b();
// ELASTICITY item 6: the distribution of the longitudinal modulus along Y of
// the random texture ./bin/misc/random_texture_volFrac.txt, written to
// ./user/Miscellaneous/ElasticityDist/random_texture_volFrac_DistElast.txt.
// A missing or unreadable texture file stops the program naming it; one
// without a readable orientation is named and no table is written.
void elasticity_distribution();

}  // namespace calcbox

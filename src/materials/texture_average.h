// Elastic constants of single crystals and of quasi-isotropic polycrystals
// (randomly oriented grains small relative to the aggregate): the 6x6 Voigt
// stiffness of a cubic or hexagonal crystal, the Voigt (iso-strain), Reuss
// (iso-stress) and Hill (mean) averages with anisotropy and inhomogeneity
// factors, a material's averaged moduli and density at a temperature, and
// the console command that prints the material report. Pa, 1/Pa, kelvin.
// Material 7 (HCP titanium) is the only hexagonal one; every other code is
// handled as cubic.
#pragma once

#include <string>

#include "materials/matprop_types.h"

namespace texture {

using matprop::Avg3;
using matprop::Mat6;

// 6x6 stiffness of (c11, c12, c44, c13, c33) in Pa (note the order): rows
// 1-3 (c11 c12 c13 / c12 c11 c13 / c13 c13 c33), stif(4,4) = stif(5,5) =
// c44, stif(6,6) = (c11 - c12)/2 for mat 7 and c44 otherwise; all else 0
// (the same matrix as matprop::stiffness1).
void stiffness(double c11, double c12, double c44, double c13, double c33, Mat6& stif, int mat);

// Voigt (1), Reuss (2) and Hill (3) averages of the single-crystal constants
// cs11, cs44, cs12, cs13, cs33 (Pa; note the order):
//   lame   longitudinal modulus lambda + 2mu     lambda  Lame constant
//   mulame shear modulus                         e, nu, b Young's modulus,
//   ca     anisotropy coefficient of the                  Poisson ratio,
//          scattering models (cubic only)                 bulk modulus
//   r      anisotropy ratio (cubic only)         eps_l, eps_s relative
//                                                 inhomogeneities (0 for
//                                                 the hexagonal crystal)
// csa and rs: cubic c = C11 - C12 - 2C44 and (C11 - C12)/(2C44); hexagonal
// S11/S33 and (S44 + 2S11 - 2S12)/(2S44). ca and r are 0 for mat
// 7 (defined for cubic crystals). Singular inputs give infinities or not-a-number values.
void elastavera(int mat, double cs11, double cs44, double cs12, double cs13, double cs33, double& csa,
                Avg3& lame, Avg3& lambda, Avg3& mulame, Avg3& ca, double& rs, Avg3& r, Avg3& e, Avg3& nu,
                Avg3& b, Avg3& eps_l, Avg3& eps_s);

// The scattering models (their anisotropy coefficient ca) are defined for
// cubic crystals; for the hexagonal material 7, ca is 0 and every
// attenuation and master curve they give is 0. The "?? " line that says so
// for mat, or "" for a cubic material.
std::string no_scattering_values(int mat);

// The single-crystal constants of a material's law are fits over its usual
// temperatures; far beyond them (5000 C) they turn negative and the
// velocities derived from them are not numbers. The "?? " warning that
// names the first constant that is not finite, or not above 0 (C11, C44,
// C33), with the temperature t (K); "" when all are sound. The values are
// still shown: nothing is refused.
std::string unsound_constants(double t, double cs11, double cs44, double cs12, double cs13, double cs33);

// Temperature law of FCC cobalt at t (K): mulame = G(t), lame = K(t) +
// (4/3)G(t), the same value in all three places.
void elast_cobalt(double t, Avg3& lame, Avg3& mulame);

// Averaged moduli lame, mulame, ca and density dens (kg/m^3) of material mat
// (1 to 10) at t (K); material 9 takes the cobalt temperature law for lame
// and mulame. Nothing is printed. For a mat outside 1 to 10 nothing is
// written.
void dirmatprop(int mat, double t, Avg3& lame, Avg3& mulame, Avg3& ca, double& dens);
// The same, with the three Young's moduli e.
void dirmatprop1(int mat, double t, Avg3& lame, Avg3& mulame, Avg3& ca, double& dens, Avg3& e);

// Console command: the dated banner on unit fileref, then asks the material,
// the temperature (degrees C) and the grain geometry, averages the
// single-crystal constants and prints the material report on unit fileref
// and on the console. Returns the averages lame, mulame, ca, the density,
// the temperature t (K) and the geometry geo chosen. The report's lattice
// constant c is c/a times a for the hexagonal crystal and left blank for the
// cubic ones.
void materselect(int fileref, Avg3& lame, Avg3& mulame, Avg3& ca, double& dens, double& t, int& geo);
// The same, handing back the material index chosen as well.
void materselect(int fileref, Avg3& lame, Avg3& mulame, Avg3& ca, double& dens, double& t, int& geo, int& mat);

}  // namespace texture

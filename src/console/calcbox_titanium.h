// calcbox: the alpha-to-beta transformation of titanium on the console
// (MODELING items 1 and 2). For textured commercially pure titanium the
// velocity of the two-phase mixture is followed along a heating or cooling
// ramp: at every step the beta fraction of a logistic law is taken away from
// the alpha texture (from its fastest orientations, its slowest, or from
// none), the remaining alpha is averaged (Voigt, Reuss or Hill) and mixed
// with beta by three rules. For Ti-5553 an Avrami law of alpha precipitation
// at 700 C gives the velocity against time. Pa, kg/m^3, K, radians.
#pragma once

#include <string>

#include "core/array.h"

namespace calcbox {

// The caller's table of file names; entry 19 names the ODF file.
using NameTable = rt::Fixed1<std::string, 20>;

// For every orientation i of the alpha texture (Bunge angles phi1, phi, phi2
// in radians, weights vf) the quasi-longitudinal velocity of a crystal of
// material mat at t (K) along direction 1 X, 2 Y or 3 Z: vel_ori(i), m/s
// (another direction leaves vel_ori as it is). When t equals tref exactly,
// the velocity distribution of the texture goes to
// user/Vel_sing/distribvel_<X|Y|Z>_T=<tref - 273>C_<fil1(19)> (blanks
// removed): "Velocity fraction", then 41 bins of width (max - min)/40 from
// the slowest velocity, each the lower edge (m/s) and the summed weight vf of
// the orientations with edge <= v < edge + width; the last bin holds the
// fastest, so every orientation counts once (all in the first bin when every
// velocity is the same).
// Then the remaining-alpha texture phi1n, phin, phi2n, vf_norm (all nl
// entries, allocated by the caller):
// - selec 1 and 2: the orientations ranked from the fastest to the slowest
//   (equal velocities in index order); the beta fraction fbeta of weight is
//   taken away from the fastest end (1) or the slowest end (2): a point goes
//   while the running weight including it stays below fbeta, and the mmm - 1
//   points at the other end (mmm = nl/10 rounded, halves away from zero)
//   always stay. The remaining weights are scaled to a sum of 1; should
//   nothing remain (mmm of 0 or 1), the last point taken away stays.
// - selec 3: copies of the texture, unchanged.
// Another selec leaves them as they are.
void odf_velo1(int mat, double t, int nl, const rt::Array1<double>& phi1, const rt::Array1<double>& phi,
               const rt::Array1<double>& phi2, rt::Array1<double>& vel_ori, const rt::Array1<double>& vf,
               rt::Array1<double>& vf_norm, double fbeta, rt::Array1<double>& phi1n, rt::Array1<double>& phin,
               rt::Array1<double>& phi2n, int selec, double tref, const NameTable& fil1, int direction);

// The longitudinal modulus (Pa) along direction 1 X, 2 Y or 3 Z of the
// aggregate of crystals of material mat at t (K) in the orientations a1, a2,
// a3 (radians) with weights vf (used as given, not divided by their sum):
// modave 1 Voigt, 2 Reuss, 3 Hill stiffness. Another modave leaves v_p.
void velo_odf_hcp_alpha(double t, int mat, const rt::Array1<double>& a1, const rt::Array1<double>& a2,
                        const rt::Array1<double>& a3, const rt::Array1<double>& vf, int nl, double& v_p,
                        int direction, int modave);

// MODELING item 1: CP titanium through the alpha-to-beta transformation on
// an ODF export of ./user/Vel_sing, table ./user/Vel_sing/<name>_<X|Y|Z>_
// <isostrain|isostress|Hill>.txt of 151 steps (700 to 1000 C by 2 C).
void calcul25c();

// MODELING item 2: Ti-5553 held at 700 C, table
// ./user/Vel_sing/Model_ti553.txt (time in s, velocity in m/s, alpha
// fraction) of 1000 steps of 14 s. Asks the beta velocity at 700 C (mm/us)
// and the final alpha fraction (%); "/" keeps 5.84 and 39.4.
void velti553();

}  // namespace calcbox

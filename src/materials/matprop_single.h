// Single-crystal elastic constants of the ten materials at a temperature,
// with the lattice quantities of each material passed through from the
// molar-volume calculation, and the two services that turn the constants
// into a 6x6 Voigt stiffness and into cubic compliances. Pa, kelvin, SI.
#pragma once

#include "materials/matprop_types.h"

namespace matprop {

// Constants cs11, cs44, cs12, cs13, cs33 (Pa, note the order) of material
// mat (1 to 10) at t (K), and its lattice results: density dens (kg/m^3),
// Burgers vector bv (m), molar volume vm (m^3/mol), linear expansion cle
// (1/K), lattice parameter lp (m), atoms per volume n (1/m^3), their
// uncertainties err and c/a (1 for the cubic materials, 1.5876 for HCP
// titanium). Cubic materials return cs13 = cs12 and cs33 = cs11. For a mat
// outside 1 to 10 nothing is written.
void singel(int mat, double t, double& cs11, double& cs44, double& cs12, double& cs13, double& cs33,
            double& dens, double& bv, double& vm, double& cle, double& lp, double& n, Err6& err,
            double& covera);

// The per-material laws: each sets its constants and then its lattice
// results (through the molar volume of its material number).
void singfer(double t, double& cs11, double& cs44, double& cs12, double& dens, double& bv, double& vm,
             double& cle, double& lp, double& n, Err6& err, double& covera);  // 1 BCC iron
void singaus(double t, double& cs11, double& cs44, double& cs12, double& dens, double& bv, double& vm,
             double& cle, double& lp, double& n, Err6& err, double& covera);  // 2 FCC iron
void singlal(double t, double& cs11, double& cs44, double& cs12, double& dens, double& bv, double& vm,
             double& cle, double& lp, double& n, Err6& err, double& covera);  // 3 FCC aluminium
void singlcu(double t, double& cs11, double& cs44, double& cs12, double& dens, double& bv, double& vm,
             double& cle, double& lp, double& n, Err6& err, double& covera);  // 4 FCC copper
void singsst(double t, double& cs11, double& cs44, double& cs12, double& dens, double& bv, double& vm,
             double& cle, double& lp, double& n, Err6& err, double& covera);  // 5 austenitic stainless
void niobium(double t, double& cs11, double& cs44, double& cs12, double& dens, double& bv, double& vm,
             double& cle, double& lp, double& n, Err6& err, double& covera);  // 6 BCC niobium
void singlco(double t, double& cs11, double& cs44, double& cs12, double& dens, double& bv, double& vm,
             double& cle, double& lp, double& n, Err6& err, double& covera);  // 9 FCC cobalt
void singinco(double t, double& cs11, double& cs44, double& cs12, double& dens, double& bv, double& vm,
              double& cle, double& lp, double& n, Err6& err, double& covera);  // 10 FCC nickel alloy
// Nickel-iron crystal (no material number; lattice of BCC iron).
void singnife(double t, double& cs11, double& cs44, double& cs12, double& dens, double& bv, double& vm,
              double& cle, double& lp, double& n, Err6& err, double& covera);
// 7 HCP titanium and 8 BCC titanium, with all five constants.
void singalphati(double t, double& cs11, double& cs44, double& cs12, double& cs13, double& cs33, double& dens,
                 double& bv, double& vm, double& cle, double& lp, double& n, Err6& err, double& covera);
void singbetati(double t, double& cs11, double& cs44, double& cs12, double& cs13, double& cs33, double& dens,
                double& bv, double& vm, double& cle, double& lp, double& n, Err6& err, double& covera);

// 6x6 Voigt stiffness: rows 1-3 (c11 c12 c13 / c12 c11 c13 / c13 c13 c33),
// stif(4,4) = stif(5,5) = c44, stif(6,6) = (c11 - c12)/2 for mat 7 and c44
// otherwise; every other element 0. stif is made 6x6.
void stiffness1(double c11, double c12, double c44, double c13, double c33, Mat6& stif, int mat);

// Cubic compliances of (c11, c12, c44): s11, s12, s44 and the anisotropy
// term sa = s11 - s12 - s44/2 (zero for an isotropic crystal); 1/Pa for Pa.
void stif2compl(double c11, double c12, double c44, double& s11, double& s12, double& s44, double& sa);

}  // namespace matprop

// Console prompts and property tables of the material and texture tools:
// material, temperature, grain geometry, grain diameter and frequency are
// asked on the console and converted to SI; crystal, tensor, angle and
// material data are printed. Report tables take two unit numbers (see
// core/units.h) and write each block to the first and then, identical, to
// the second. Three-column tables print the averages in the order Reuss,
// Hill, Voigt (elements 2, 3, 1 of the three-value arrays).
#pragma once

#include <optional>

#include "core/array.h"
#include "materials/matprop_types.h"

namespace editbox {

// Prompts: each prints its menu or question on the console and reads one
// free-format answer from standard input. An answer that cannot be read (or
// the end of input) stops the program with a message.

// Material menu; repeats until the answer is 1 to 10.
void callmat(int& mat);
// Temperature typed in degrees Celsius; t = answer + 273 (K).
void calltemp(double& t);
// Grain geometry menu; repeats until the answer is 0 (spherical) or 1
// (Poisson-distributed chord lengths).
void callgeo(int& geo);
// Mean equivalent volume diameter typed in micrometres; diagra in m.
void calldia(double& diagra);
// Ultrasonic frequency typed in MHz; f in Hz.
void callfre(double& f);

// Console tables.

// Christoffel matrix cris (3x3, Pa) in GPa, three rows, no heading.
void dispcris(const rt::Array2<double>& cris);
// Euler angles as given (degrees): i = 0 Bunge (phi1, Phi, phi2), i = 1 Roe
// (psi, theta, phi); any other i prints nothing.
void dispangle(int i, double a1, double a2, double a3);
// 6x6 compliance (1/Pa) in 1/GPa.
void dispcomp(const matprop::Mat6& comp);
// 6x6 stiffness (Pa) in GPa.
void dispstif(const matprop::Mat6& stif);
// Stiffnesses in GPa: k = 0 stifr only, k = 1 stifr, stifh and stifv side
// by side; any other k prints nothing.
void disp3stif(const matprop::Mat6& stifr, const matprop::Mat6& stifh, const matprop::Mat6& stifv, int k);
// Rayleigh inhomogeneity factors of stifr (Reuss) and stifv (Voigt) with the
// anisotropy coefficient ca(1), and their mean (Hill). stifh and k are not used.
void disp3inhomogeneity(const matprop::Avg3& ca, const matprop::Mat6& stifr, const matprop::Mat6& stifh,
                        const matprop::Mat6& stifv, int k);

// Report tables, written to unit file1 and then to unit file2.

// Material heading and name (mat 1 to 10; another number: heading only).
void dispmat(int mat, int file1, int file2);
// Temperature (t in K, printed in degrees C as t - 273), expansion, density,
// lattice constants a and c, Burgers vector, molar volume and atoms per
// volume with their uncertainties err. Without a value for the lattice
// constant c (llp empty) its line keeps its label with blank fields. geo is
// not used.
void dispcond(double t, double dens, int geo, double bv, double vm, double cle, double lp,
              std::optional<double> llp, double n, const matprop::Err6& err, int file1, int file2);
// Single-crystal constants (Pa) in GPa with the anisotropy factors: the
// hexagonal block when cs12 differs from cs13, the cubic block otherwise.
void dispsing(double cs11, double cs12, double cs44, double cs13, double cs33, double rs, double csa,
              int file1, int file2);
// Polycrystal table: shear, Young's and bulk moduli (GPa), Poisson ratio,
// anisotropy ratio and the two relative inhomogeneities. lame, lambda and
// ca are not printed.
void disppoly(const matprop::Avg3& lame, const matprop::Avg3& mulame, const matprop::Avg3& lambda,
              const matprop::Avg3& ca, const matprop::Avg3& r, const matprop::Avg3& e,
              const matprop::Avg3& nu, const matprop::Avg3& b, const matprop::Avg3& eps_l,
              const matprop::Avg3& eps_s, int file1, int file2);
// Velocities (mm/us) and wavelengths (um) at 5, 15 and 60 MHz: each 3x3
// table is indexed (average j = 1 Voigt, 2 Reuss, 3 Hill; frequency i); the
// velocity rows print column 1.
void dispprop(const rt::Array2<double>& vl, const rt::Array2<double>& vs, const rt::Array2<double>& wll,
              const rt::Array2<double>& wls, int file1, int file2);

}  // namespace editbox

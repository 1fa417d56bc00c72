// Elastic wave quantities of a polycrystal from its averaged moduli: bulk
// velocities, wave numbers and wavelengths at a frequency, the grain length
// and normalised frequencies of the scattering models, the velocity and
// wavelength table of the material report, the full report itself, and the
// temperature law of the moduli of austenite. SI units (Pa, kg/m^3, m/s,
// 1/m, m, Hz, K) unless a contract says otherwise.
#pragma once

#include <optional>

#include "materials/matprop_types.h"

namespace matprop {

// Characteristic grain length dbar (m) from the mean equivalent volume
// diameter diagra (m): geo 0 (spherical grains) 3*diagra/4, geo 1
// (Poisson-distributed chords) 2*diagra; another geo leaves dbar alone.
void freepath(double diagra, double& dbar, int geo);

// Normalised frequencies x0l = dbar*k0l and x0s = dbar*k0s with dbar of
// freepath; for a geo other than 0 or 1 there is no grain length and x0l
// and x0s are left as they are.
void normfreq(int geo, double k0l, double k0s, double& x0l, double& x0s, double diagra);

// Velocities v0l = sqrt(lame/dens) and v0s = sqrt(mulame/dens), wave numbers
// k0l, k0s = 2*pi*f/v, and prop = (k0l, k0s, wavelength long., wavelength
// shear), the wavelengths in micrometres.
void propa1(double lame, double mulame, double dens, double f, double& v0l, double& v0s, double& k0l,
            double& k0s, rt::Fixed1<double, 4>& prop);
// The same with the average i (1 Voigt, 2 Reuss, 3 Hill) of lame and mulame.
void propa(int i, const Avg3& lame, const Avg3& mulame, double dens, double f, double& v0l, double& v0s,
           double& k0l, double& k0s, rt::Fixed1<double, 4>& prop);

// Velocity (mm/us) and wavelength (um) table at 5, 15 and 60 MHz on units
// file1 and file2.
void propillu(double dens, const Avg3& lame, const Avg3& mulame, int file1, int file2);

// The full material report: a heading on unit file1 only, then the material
// name, the lattice conditions, the single-crystal constants, the
// polycrystal table and the wave table, each on file1 and on the console
// (unit 6). t in K. llp is the lattice constant c (m); without a value its
// line is left blank.
void display(int file1, int mat, double cs11, double cs12, double cs44, double cs13, double cs33, double rs,
             double csa, const Avg3& r, const Avg3& lambda, const Avg3& mulame, const Avg3& ca,
             const Avg3& lame, double t, double dens, int geo, double bv, double vm, const Avg3& e,
             const Avg3& nu, const Avg3& b, double cle, double lp, std::optional<double> llp, double n,
             const Err6& err, const Avg3& eps_l, const Avg3& eps_s);

// Austenite at t (K): longitudinal velocity vel (m/s) from its linear law,
// shear velocity vel/2.1736, density of FCC iron (material 2), and the Hill
// moduli lame(3), mulame(3) and anisotropy coefficient ca(3). Elements 1
// and 2 of the three arrays are not written; v10 is not used.
void eldtaust(double t, Avg3& lame, Avg3& mulame, Avg3& ca, double& dens, double v10, double& vel);

}  // namespace matprop

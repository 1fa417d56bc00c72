// calcbox: the Scattering Models menu of the console and its calculations.
// A configuration (material, temperature in K, grain geometry) and the
// single-crystal and aggregate quantities derived from it feed the
// normalised attenuation spectrum of the unified scattering theory, the
// expected attenuation in dB/mm over frequency, grain size or both, and the
// comparison of seven scattering models. Pa, kg/m^3, K, m, Hz.
#pragma once

#include <string>

#include "core/array.h"
#include "materials/matprop_types.h"

namespace calcbox {

using matprop::Avg3;

// The menu's configuration and what matprop::singel and texture::elastavera
// derive from it (Voigt, Reuss, Hill in elements 1, 2, 3).
struct ScatterConfig {
  int mat = 1;       // material index 1..10
  double t = 873.0;  // K
  int geo = 0;       // 0 spherical grains, 1 Poisson-distributed chords
  double cs11 = 0, cs44 = 0, cs12 = 0, cs13 = 0, cs33 = 0, dens = 0, bv = 0, vm = 0, cle = 0, lp = 0, n = 0,
         covera = 0;
  matprop::Err6 err;
  double csa = 0, rs = 0;
  Avg3 lame, lambda, mulame, ca, r, e, nu, b, eps_l, eps_s;
  double llp = 0;  // covera * lp
  rt::Fixed1<double, 4> prop;

  // Recomputes every derived quantity from mat and t.
  void derive();
  // The material summary (matprop::display with selector 1) on the console.
  void summary() const;
};

// MODELING item 3: the Scattering Models menu. Starts from BCC iron at 873 K
// with spherical grains; the end of input leaves it (and its sub-menu).
void calcul0a();

// Normalised attenuation and velocity of longitudinal and shear waves over
// 1000 normalised frequencies for 100 um grains, with the averaging index
// asked (1 Voigt, 2 Reuss, 3 Hill; asked again until one of them). Tables
// in ./user/Miscellaneous/Scaterring/.
void calcul1(const Avg3& lame, const Avg3& mulame, const Avg3& ca, double dens, double t, int geo);
// Attenuation (dB/mm) from 1 MHz to below 30 MHz at an asked grain size.
void calcul2(const Avg3& lame, const Avg3& mulame, const Avg3& ca, double dens, double t, int geo,
             const Avg3& eps_l, const Avg3& eps_s);
// Attenuation over grain sizes 0.1 um to 1 mm at an asked frequency (MHz).
void calcul3(const Avg3& lame, const Avg3& mulame, const Avg3& ca, double dens, double t, int geo);
// Attenuation over 100 grain sizes x 100 frequencies (./output_data/3D_atlthe.txt).
void calcul4(const Avg3& lame, const Avg3& mulame, const Avg3& ca, double dens, double t, int geo);
// Seven scattering models over 1 MHz to 1 GHz for an asked diameter, after
// the material report of a material chosen anew; lame, mulame, ca, dens, t
// and geo receive that material's values (prop is work space).
void calcul12(Avg3& lame, Avg3& mulame, Avg3& ca, rt::Fixed1<double, 4>& prop, double& dens, double& t, int& geo);
// The same on a whole configuration: the chosen material's index, too, so
// that every derived quantity follows it.
void compare_models(ScatterConfig& cfg);

// Relative change (v - v0l)/v0l of the longitudinal phase velocity
// v = 2 pi f dbar / beta for the normalised real wavenumber beta.
double relative_velocity(double f, double dbar, double beta, double v0l);

}  // namespace calcbox

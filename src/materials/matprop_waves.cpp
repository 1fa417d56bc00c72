/*
 * Turns averaged moduli and density into wave speeds, wave numbers and wavelengths, and writes the
 * material report. propa1 holds the velocity formulas; propa feeds it one chosen average, and
 * propillu runs it over three averages and three frequencies. display checks for non-finite
 * results before writing the report sections, ending with propillu's table. normfreq scales wave
 * numbers by the length from freepath. eldtaust works the other way, from a velocity law to
 * moduli.
 */
#include "materials/matprop_waves.h"

#include <cmath>
#include <numbers>

#include "core/console.h"
#include "core/units.h"
#include "materials/editbox_props.h"
#include "materials/matprop_expansion.h"

namespace matprop {

void freepath(double diagra, double& dbar, int geo) {
  if (geo == 0) {
    // A diagra of 40 um gives 30 um here, and 80 um in the geo 1 branch.
    dbar = 3.0 * diagra / 4.0;
  } else if (geo == 1) {
    dbar = 2.0 * diagra;
  }
}

void normfreq(int geo, double k0l, double k0s, double& x0l, double& x0s, double diagra) {
  // Returning before freepath matters: with another geo dbar would stay 0 and overwrite both
  // outputs with 0.
  if (geo != 0 && geo != 1) return;
  double dbar = 0.0;
  freepath(diagra, dbar, geo);
  x0l = dbar * k0l;
  x0s = dbar * k0s;
}

void propa1(double lame, double mulame, double dens, double f, double& v0l, double& v0s, double& k0l,
            double& k0s, rt::Fixed1<double, 4>& prop) {
  // lame is the longitudinal modulus lambda + 2mu, not the Lame constant lambda; a negative
  // modulus makes the root not a number.
  v0l = std::sqrt(lame / dens);
  v0s = std::sqrt(mulame / dens);
  k0l = 2.0 * std::numbers::pi * f / v0l;
  k0s = 2.0 * std::numbers::pi * f / v0s;
  prop(1) = k0l;
  prop(2) = k0s;
  // Wavelength v/f in metres, scaled to micrometres: 6000 m/s at 5 MHz gives 1200.
  prop(3) = v0l / f * 1e6;
  prop(4) = v0s / f * 1e6;
}

void propa(int i, const Avg3& lame, const Avg3& mulame, double dens, double f, double& v0l, double& v0s,
           double& k0l, double& k0s, rt::Fixed1<double, 4>& prop) {
  propa1(lame(i), mulame(i), dens, f, v0l, v0s, k0l, k0s, prop);
}

void propillu(double dens, const Avg3& lame, const Avg3& mulame, int file1, int file2) {
  static constexpr double kFrequencies[3] = {5e6, 15e6, 60e6};
  rt::Array2<double> vl, vs, wll, wls;
  vl.allocate(3, 3);
  vs.allocate(3, 3);
  wll.allocate(3, 3);
  wls.allocate(3, 3);
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      double v0l = 0.0, v0s = 0.0, k0l = 0.0, k0s = 0.0;
      rt::Fixed1<double, 4> prop;
      propa1(lame(j), mulame(j), dens, kFrequencies[i - 1], v0l, v0s, k0l, k0s, prop);
      // Rows are averages, columns frequencies. Velocity does not depend on frequency, so each row
      // repeats one value; 5900 m/s is stored as 5.9.
      vl(j, i) = v0l / 1000.0;
      vs(j, i) = v0s / 1000.0;
      wll(j, i) = prop(3);
      wls(j, i) = prop(4);
    }
  }
  editbox::dispprop(vl, vs, wll, wls, file1, file2);
}

void display(int file1, int mat, double cs11, double cs12, double cs44, double cs13, double cs33, double rs,
             double csa, const Avg3& r, const Avg3& lambda, const Avg3& mulame, const Avg3& ca,
             const Avg3& lame, double t, double dens, int geo, double bv, double vm, const Avg3& e,
             const Avg3& nu, const Avg3& b, double cle, double lp, std::optional<double> llp, double n,
             const Err6& err, const Avg3& eps_l, const Avg3& eps_s) {
  constexpr int kConsole = 6;
  // A state the laws do not hold for (0 K, say) gives results that are no
  // numbers: said once, with the input, before they are shown.
  (void)rt::say_not_finite(
      {{"CLE", cle},           {"CLE uncertainty", err(1)}, {"Density", dens}, {"Density uncertainty", err(5)},
       {"Lattice constant", lp}, {"Lattice constant uncertainty", err(3)}, {"Burgers Vector", bv}, {"Burgers Vector uncertainty", err(4)},
       {"Molar Volume", vm},    {"Molar Volume uncertainty", err(2)}, {"Number atom", n},   {"Number atom uncertainty", err(6)},
       {"Cs11", cs11},          {"Cs12", cs12},              {"Cs44", cs44},       {"Shear Modulus G", mulame(3)},
       {"Young's Modulus E", e(3)}, {"Bulk Modulus K", b(3)}, {"Poisson ratio", nu(3)}},
      "material " + std::to_string(mat) + " at" + rt::fmt("(F7.1)", t - 273.0).substr(0, 7) + " C");
  rt::write_unit(file1, "\n>> MATERIAL AND WAVE PROPERTIES\n  ------------------------------\n");
  editbox::dispmat(mat, file1, kConsole);
  editbox::dispcond(t, dens, geo, bv, vm, cle, lp, llp, n, err, file1, kConsole);
  editbox::dispsing(cs11, cs12, cs44, cs13, cs33, rs, csa, file1, kConsole);
  editbox::disppoly(lame, mulame, lambda, ca, r, e, nu, b, eps_l, eps_s, file1, kConsole);
  propillu(dens, lame, mulame, file1, kConsole);
}

void eldtaust(double t, Avg3& lame, Avg3& mulame, Avg3& ca, double& dens, double v10, double& vel) {
  // At 300 K this gives about 5612.6 m/s, and a shear velocity near 2582 m/s.
  vel = sgl(5807.0f) - 0.64794 * t;
  const double ves = vel / 2.1736;
  double cle = 0.0, vm = 0.0, lp = 0.0, bv = 0.0, n = 0.0, covera = 0.0;
  Err6 err;
  molarvol(2, cle, t, vm, lp, bv, dens, n, err, covera);
  // Inverts the square roots of propa1, so passing these moduli and dens back to it returns vel
  // and ves.
  lame(3) = dens * vel * vel;
  mulame(3) = dens * ves * ves;
  ca(3) = sgl(-2.5783f) * mulame(3);
}

}  // namespace matprop

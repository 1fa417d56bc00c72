#include "materials/texture_average.h"

#include <cmath>
#include <optional>

#include "core/console.h"
#include "core/format.h"
#include "materials/editbox_props.h"
#include "materials/matprop_single.h"
#include "materials/matprop_waves.h"
#include "numerics/matrix.h"
#include "services/editbox_services.h"

namespace texture {

namespace {

// Rayleigh-scattering constant of the relative inhomogeneity (about
// 1/(375*pi)), as the scattering models use it.
constexpr double kRayleigh = 0.0008488270481375931;

// E, nu, K, R and the inhomogeneities of average i from its lame, lambda,
// mulame and ca (the isotropic triple (L, lambda, mu) taken as a cubic
// crystal for the compliances of R).
void derived(int i, const Avg3& lame, const Avg3& lambda, const Avg3& mulame, const Avg3& ca, Avg3& r,
             Avg3& e, Avg3& nu, Avg3& b, Avg3& eps_l, Avg3& eps_s) {
  const double l = lame(i), la = lambda(i), mu = mulame(i);
  double s11 = 0.0, s12 = 0.0, s44 = 0.0, sa = 0.0;
  matprop::stif2compl(l, la, mu, s11, s12, s44, sa);
  r(i) = (2.0 * s11 - s12) / s44;
  e(i) = mu * (3.0 * la + 2.0 * mu) / (la + mu);
  nu(i) = la / (2.0 * (la + mu));
  b(i) = la + 2.0 * mu / 3.0;
  const double q = std::sqrt(l / mu);  // longitudinal over transverse velocity
  const double h = (ca(i) / l) * (ca(i) / l);
  eps_l(i) = std::sqrt(h * kRayleigh * (1.0 + 1.5 * std::pow(q, 5)));
  eps_s(i) = std::sqrt(4.0 * h / 525.0);
}

void average_cubic(double c11, double c44, double c12, double& csa, Avg3& lame, Avg3& lambda, Avg3& mulame,
                   Avg3& ca, double& rs, Avg3& r, Avg3& e, Avg3& nu, Avg3& b, Avg3& eps_l, Avg3& eps_s) {
  double s11 = 0.0, s12 = 0.0, s44 = 0.0, sa = 0.0;
  matprop::stif2compl(c11, c12, c44, s11, s12, s44, sa);
  rs = (c11 - c12) / (2.0 * c44);
  const double c = (c11 - c12) - 2.0 * c44;
  csa = c;

  lame(1) = c11 - 2.0 * c / 5.0;
  mulame(1) = c44 + c / 5.0;
  ca(1) = c;
  lambda(1) = lame(1) - 2.0 * mulame(1);
  derived(1, lame, lambda, mulame, ca, r, e, nu, b, eps_l, eps_s);

  const double s44r = s44 + 4.0 * sa / 5.0;
  lame(2) = 2.0 * (s11 + s12 - sa / 5.0) / ((s11 + 2.0 * s12) * s44r);
  mulame(2) = 1.0 / s44r;
  ca(2) = -4.0 * sa * mulame(2) * mulame(2);
  lambda(2) = lame(2) - 2.0 * mulame(2);
  derived(2, lame, lambda, mulame, ca, r, e, nu, b, eps_l, eps_s);

  // Hill: the moduli are averaged; E, nu, K, R and the inhomogeneities
  // follow from the averaged moduli.
  lame(3) = (lame(1) + lame(2)) / 2.0;
  mulame(3) = (mulame(1) + mulame(2)) / 2.0;
  ca(3) = (ca(1) + ca(2)) / 2.0;
  lambda(3) = lame(3) - 2.0 * mulame(3);
  derived(3, lame, lambda, mulame, ca, r, e, nu, b, eps_l, eps_s);
}

void average_hexagonal(double c11, double c44, double c12, double c13, double c33, double& csa, Avg3& lame,
                       Avg3& lambda, Avg3& mulame, double& rs, Avg3& e, Avg3& nu, Avg3& b, Avg3& eps_l,
                       Avg3& eps_s) {
  Mat6 stif;
  stiffness(c11, c12, c44, c13, c33, stif, 7);
  Mat6 comp = matprop::zero66();
  matrix::inversion_lu(stif, comp, 6);
  const double s11 = comp(1, 1), s12 = comp(1, 2), s13 = comp(1, 3), s33 = comp(3, 3), s44 = comp(4, 4);

  rs = (s44 + 2.0 * s11 - 2.0 * s12) / (2.0 * s44);
  csa = s11 / s33;

  const double kv = (2.0 * c11 + c33 + 2.0 * c12 + 4.0 * c13) / 9.0;
  const double gv = (3.5 * c11 - 2.5 * c12 + c33 - 2.0 * c13 + 6.0 * c44) / 15.0;
  b(1) = kv;
  mulame(1) = gv;
  lame(1) = kv + (4.0 / 3.0) * gv;
  lambda(1) = lame(1) - 2.0 * gv;
  // 9KG/(3K + G) with 3K + G written out in the constants.
  e(1) = (9.0 * kv) * (15.0 * gv) / (3.0 * (4.5 * c11 + 2.5 * c12 + 6.0 * c13 + 2.0 * c33 + 2.0 * c44));
  nu(1) = e(1) / (2.0 * gv) - 1.0;

  const double kr = 1.0 / (2.0 * s11 + s33 + 2.0 * s12 + 4.0 * s13);
  const double gr = 15.0 / (14.0 * s11 + 4.0 * s33 - 10.0 * s12 - 8.0 * s13 + 6.0 * s44);
  b(2) = kr;
  e(2) = 15.0 / (8.0 * s11 + 3.0 * s33 + 4.0 * s13 + 2.0 * s44);
  mulame(2) = gr;
  lame(2) = kr + (4.0 / 3.0) * gr;
  lambda(2) = lame(2) - 2.0 * gr;
  nu(2) = e(2) / (2.0 * gr) - 1.0;

  // Hill: every quantity is the mean of Voigt and Reuss.
  for (Avg3* v : {&b, &mulame, &lame, &e, &nu, &lambda}) (*v)(3) = ((*v)(1) + (*v)(2)) / 2.0;

  for (int i = 1; i <= 3; ++i) {
    eps_l(i) = 0.0;
    eps_s(i) = 0.0;
  }
}

// Averages of material mat at t; false (nothing written) for an unknown mat.
bool material_averages(int mat, double t, Avg3& lame, Avg3& mulame, Avg3& ca, double& dens, Avg3& e) {
  if (mat < 1 || mat > matprop::kMaterialCount) return false;
  double cs11 = 0.0, cs44 = 0.0, cs12 = 0.0, cs13 = 0.0, cs33 = 0.0;
  double bv = 0.0, vm = 0.0, cle = 0.0, lp = 0.0, n = 0.0, covera = 0.0;
  matprop::Err6 err;
  matprop::singel(mat, t, cs11, cs44, cs12, cs13, cs33, dens, bv, vm, cle, lp, n, err, covera);
  double csa = 0.0, rs = 0.0;
  Avg3 lambda, r, nu, b, eps_l, eps_s;
  elastavera(mat, cs11, cs44, cs12, cs13, cs33, csa, lame, lambda, mulame, ca, rs, r, e, nu, b, eps_l, eps_s);
  if (mat == 9) elast_cobalt(t, lame, mulame);
  return true;
}

}  // namespace

// Same matrix as the single-crystal module's: one construction for both.
void stiffness(double c11, double c12, double c44, double c13, double c33, Mat6& stif, int mat) {
  matprop::stiffness1(c11, c12, c44, c13, c33, stif, mat);
}

void elastavera(int mat, double cs11, double cs44, double cs12, double cs13, double cs33, double& csa,
                Avg3& lame, Avg3& lambda, Avg3& mulame, Avg3& ca, double& rs, Avg3& r, Avg3& e, Avg3& nu,
                Avg3& b, Avg3& eps_l, Avg3& eps_s) {
  if (mat == 7) {
    average_hexagonal(cs11, cs44, cs12, cs13, cs33, csa, lame, lambda, mulame, rs, e, nu, b, eps_l, eps_s);
    // The anisotropy factor and ratio are defined for cubic crystals: none
    // for a hexagonal one, and nothing kept from a material before.
    for (int i = 1; i <= 3; ++i) {
      ca(i) = 0.0;
      r(i) = 0.0;
    }
  } else {
    average_cubic(cs11, cs44, cs12, csa, lame, lambda, mulame, ca, rs, r, e, nu, b, eps_l, eps_s);
  }
}

void elast_cobalt(double t, Avg3& lame, Avg3& mulame) {
  // The temperature slope of the shear modulus is a single-precision constant.
  const double g = (100.0 - matprop::sgl(0.0338f) * t) * 1e9;
  const double k = (196.0 - 0.002 * t) * 1e9;
  for (int i = 1; i <= 3; ++i) {
    mulame(i) = g;
    lame(i) = k + (4.0 / 3.0) * g;
  }
}

void dirmatprop(int mat, double t, Avg3& lame, Avg3& mulame, Avg3& ca, double& dens) {
  Avg3 e;
  material_averages(mat, t, lame, mulame, ca, dens, e);
}

void dirmatprop1(int mat, double t, Avg3& lame, Avg3& mulame, Avg3& ca, double& dens, Avg3& e) {
  material_averages(mat, t, lame, mulame, ca, dens, e);
}

void materselect(int fileref, Avg3& lame, Avg3& mulame, Avg3& ca, double& dens, double& t, int& geo) {
  int mat = 0;
  materselect(fileref, lame, mulame, ca, dens, t, geo, mat);
}

void materselect(int fileref, Avg3& lame, Avg3& mulame, Avg3& ca, double& dens, double& t, int& geo, int& mat) {
  editbox::time_and_date(fileref, 1);
  mat = 0;
  editbox::callmat(mat);
  editbox::calltemp(t);

  double cs11 = 0.0, cs44 = 0.0, cs12 = 0.0, cs13 = 0.0, cs33 = 0.0;
  double bv = 0.0, vm = 0.0, cle = 0.0, lp = 0.0, n = 0.0, covera = 0.0;
  matprop::Err6 err;
  matprop::singel(mat, t, cs11, cs44, cs12, cs13, cs33, dens, bv, vm, cle, lp, n, err, covera);
  if (const std::string warn = unsound_constants(t, cs11, cs44, cs12, cs13, cs33); !warn.empty())
    rt::outln(warn);

  editbox::callgeo(geo);

  // r is not computed for the hexagonal crystal; its row then shows zeros.
  double csa = 0.0, rs = 0.0;
  Avg3 lambda, r, e, nu, b, eps_l, eps_s;
  elastavera(mat, cs11, cs44, cs12, cs13, cs33, csa, lame, lambda, mulame, ca, rs, r, e, nu, b, eps_l, eps_s);

  // Only the hexagonal crystal has a lattice constant c of its own.
  std::optional<double> llp;
  if (mat == 7) llp = covera * lp;

  matprop::display(fileref, mat, cs11, cs12, cs44, cs13, cs33, rs, csa, r, lambda, mulame, ca, lame, t, dens,
                   geo, bv, vm, e, nu, b, cle, lp, llp, n, err, eps_l, eps_s);
}

std::string no_scattering_values(int mat) {
  if (mat != 7) return {};
  return "?? HCP titanium (material 7) is hexagonal: the scattering models have no values for it (their "
         "anisotropy factor is defined for cubic crystals), so their attenuations are 0";
}

std::string unsound_constants(double t, double cs11, double cs44, double cs12, double cs13, double cs33) {
  struct Named {
    const char* name;
    double v;
    bool positive;
  };
  const Named all[] = {{"C11", cs11, true},
                       {"C12", cs12, false},
                       {"C44", cs44, true},
                       {"C13", cs13, false},
                       {"C33", cs33, true}};
  for (const Named& c : all)
    if (!std::isfinite(c.v) || (c.positive && !(c.v > 0)))
      return "?? At" + rt::fmt("(F9.1)", t - 273).substr(0, 9) + " C the single-crystal constant " + c.name +
             " is" + rt::list(c.v * 1e-9) +
             " GPa: the temperature lies outside the range of the material's law; the " +
             "values below are not physical";
  return {};
}

}  // namespace texture

#include "materials/matprop_expansion.h"

#include <cmath>
#include <limits>

#include "numerics/mathcomp.h"

namespace matprop {

namespace {

// One expansion law: cle = (a + b*T + c*T^2 + d/T^2)/3, with the molar mass
// M (kg/mol) and the molar volume V0 at 0 K (m^3/mol) of its material.
struct Law {
  double a, b, c, d, molar, v0;
};

double cle_of(const Law& l, double t) { return (l.a + l.b * t + l.c * t * t + l.d / (t * t)) / 3.0; }

// Coefficients as fitted; the ones published in single precision are held
// as that single-precision value so that the laws give the published numbers.
constexpr Law kFerrite{3.42756e-5, 1.62801e-8, 0.0, -0.291672, 0.055847, 7.0079e-6};
constexpr Law kStainless{6.97895e-5, 0.0, 0.0, 0.0, 0.05584, sgl(6.72092e-6f)};
constexpr Law kAluminium{6.91213e-5, 0.0, 4.86802e-11, sgl(-0.413484f), 0.02698, sgl(9.7743e-6f)};
constexpr Law kCopper{4.31706e-5, 2.40094e-8, 0.0, sgl(-0.109757f), 0.06355, sgl(7.0107e-6f)};
constexpr Law kNiobium{2.12484e-5, 4.4456e-9, 0.0, sgl(-0.106961f), 0.09291, sgl(1.07515e-5f)};
constexpr Law kHcpTitanium{2.47929e-5, 1.03566e-8, 0.0, -0.1443791, 0.047876, sgl(1.05463e-5f)};
constexpr Law kBccTitanium{1.53848e-5, 1.86567e-8, 0.0, 0.0, 0.047876, sgl(1.05919e-5f)};
constexpr Law kFccCobalt{3.06e-5, 1.911e-8, 0.0, 0.0, 0.058933195, sgl(6.74979e-6f)};
constexpr Law kNickelAlloy{sgl(3.23156e-5f), sgl(2.164192e-8f), 0.0, -0.139773, 0.05869, sgl(6.52857e-6f)};
constexpr Law kNickelIron{3.23156e-5, 2.16419e-8, 0.0, sgl(-0.139773f), 0.05869, sgl(6.52857e-6f)};

// Coefficient sets of the ten material numbers. Material 2 (FCC iron) takes
// the stainless law with the molar mass of iron; material 9 (FCC cobalt)
// reports a rounder law than the one its molar volume integrates.
constexpr Law kSetFccIron{kStainless.a, kStainless.b, kStainless.c, kStainless.d, 0.055847, kStainless.v0};
constexpr Law kSetFccCobalt{sgl(3.0e-5f), 1.8e-8, 0.0, 0.0, 0.058933195, sgl(6.74979e-6f)};

const Law* coefficient_set(int mat) {
  static constexpr const Law* sets[kMaterialCount] = {
      &kFerrite, &kSetFccIron,  &kAluminium,   &kCopper,       &kStainless,
      &kNiobium, &kHcpTitanium, &kBccTitanium, &kSetFccCobalt, &kNickelAlloy};
  if (mat < 1 || mat > kMaterialCount) return nullptr;
  return sets[mat - 1];
}

// Lattice constants: (2/NA)^(1/3) and (4/NA)^(1/3), as the uncertainty
// propagation of the cubic lattice parameters uses them.
constexpr double kBccFactor = 1.4919685654294775e-8;
constexpr double kFccFactor = 1.879762601366055e-8;

// exp(0.024) and exp(0.008): the volume and length factors taken when the
// integral of a law is negative (the laws with a d/T^2 term diverge at 0 K).
constexpr double kFixedVolumeFactor = 1.0242903190582497;
constexpr double kFixedLengthFactor = 1.008032085887305;

// The law whose integral gives the molar volume of material mat.
const Law* integrand_law(int mat) {
  static constexpr const Law* laws[kMaterialCount] = {&kFerrite,   &kStainless,  &kAluminium,   &kCopper,
                                                      &kStainless, &kNiobium,    &kHcpTitanium, &kBccTitanium,
                                                      &kFccCobalt, &kNickelAlloy};
  if (mat < 1 || mat > kMaterialCount) return nullptr;
  return laws[mat - 1];
}

enum class Structure { Bcc, Fcc, Hcp };

Structure structure_of(int mat) {
  switch (mat) {
    case 1:
    case 6:
    case 8: return Structure::Bcc;
    case 7: return Structure::Hcp;
    default: return Structure::Fcc;
  }
}

}  // namespace

double integrate_expansion(int mat, double t) {
  const Law* law = integrand_law(mat);
  if (law == nullptr) return 0.0;
  // A law with a d/T^2 term diverges towards minus infinity at 0 K. The
  // integrator's extrapolation would return the finite part of such an
  // integral (a positive number); the molar volume relies on its sign.
  if (law->d != 0.0 && t > 0.0) return -std::numeric_limits<double>::infinity();
  double result = 0.0, abserr = 0.0;
  mathcomp::dqags([law](double x) { return cle_of(*law, x); }, 0.0, t, 1e-8, 1e-8, result, abserr, 10000,
                  50000);
  return result;
}

double fclea(double t) { return cle_of(kFerrite, t); }
double fcless(double t) { return cle_of(kStainless, t); }
double fcleg(double t) { return fcless(t); }
double fcleti(double t) { return cle_of(kAluminium, t); }
double fcleal(double t) { return fcleti(t); }
double fcleco(double t) { return cle_of(kCopper, t); }
double fclenb(double t) { return cle_of(kNiobium, t); }
double fclehcpti(double t) { return cle_of(kHcpTitanium, t); }
double fclebccti(double t) { return cle_of(kBccTitanium, t); }
double fclefccco(double t) { return cle_of(kFccCobalt, t); }
double fclefccinco(double t) { return cle_of(kNickelAlloy, t); }
double fclenife(double t) { return cle_of(kNickelIron, t); }

ExpansionLaw expansion_law(int mat) {
  static constexpr ExpansionLaw laws[kMaterialCount] = {fclea,  fcleg,     fcleal,    fcleco,    fcless,
                                                        fclenb, fclehcpti, fclebccti, fclefccco, fclefccinco};
  if (mat < 1 || mat > kMaterialCount) return nullptr;
  return laws[mat - 1];
}

void coeflinexp(int mat, double& cle, double t, double& v0, double& a, double& b, double& c, double& d,
                double& molar, double& dcle) {
  if (const Law* set = coefficient_set(mat)) {
    a = set->a;
    b = set->b;
    c = set->c;
    d = set->d;
    v0 = set->v0;
    molar = set->molar;
  }
  cle = (a + b * t + c * t * t + d / (t * t)) / 3.0;
  dcle = std::fabs((b + 2.0 * c * t - 2.0 * d / (t * t * t)) / 3.0);
}

bool molarvol(int mat, double& cle, double t, double& vm, double& lp, double& bv, double& dens, double& n,
              Err6& err, double& covera) {
  if (expansion_law(mat) == nullptr) return false;

  const double integral = integrate_expansion(mat, t);

  double v0 = 0.0, a = 0.0, b = 0.0, c = 0.0, d = 0.0, molar = 0.0, dcle = 0.0;
  coeflinexp(mat, cle, t, v0, a, b, c, d, molar, dcle);

  double e3 = kFixedVolumeFactor;
  double e1 = kFixedLengthFactor;
  if (!(integral < 0.0)) {
    e3 = std::exp(3.0 * integral);
    e1 = std::exp(integral);
  }
  vm = v0 * e3;
  const double dvm = std::fabs(3.0 * v0 * cle * e1);

  const double third = 1.0 / 3.0;
  double dlp = 0.0;
  double dbv = 0.0;
  switch (structure_of(mat)) {
    case Structure::Bcc:
      lp = std::pow(2.0 * vm / kAvogadro, third);
      covera = 1.0;
      bv = lp * std::sqrt(3.0) / 2.0;
      dlp = dvm * std::fabs(kBccFactor * std::pow(vm, -2.0 / 3.0) / 3.0);
      dbv = dlp * std::sqrt(3.0) / 2.0;
      break;
    case Structure::Fcc:
      lp = std::pow(4.0 * vm / kAvogadro, third);
      covera = 1.0;
      bv = lp * std::sqrt(2.0) / 2.0;
      dlp = dvm * std::fabs(kFccFactor * std::pow(vm, -2.0 / 3.0) / 3.0);
      dbv = dlp * std::sqrt(2.0) / 2.0;
      break;
    case Structure::Hcp:
      // Six atoms in a hexagonal cell of volume (3*sqrt(3)/2)*a^3*(c/a).
      lp = std::pow(2.0 * 6.0 * vm / (kAvogadro * covera * 3.0 * std::sqrt(3.0)), third);
      bv = lp * std::sqrt(2.0) / 2.0;
      break;
  }

  dens = molar / vm;
  n = dens * kAvogadro / molar;
  // The molar mass is taken as known to 1e-5 kg/mol.
  const double ddens = (molar * dvm + 1e-5 * vm) / (vm * vm);
  const double dn = kAvogadro * (1e-5 * dens + molar * ddens) / (molar * molar);

  err(1) = dcle;
  err(2) = dvm;
  err(3) = dlp;
  err(4) = dbv;
  err(5) = ddens;
  err(6) = dn;
  return true;
}

}  // namespace matprop

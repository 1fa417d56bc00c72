/*
 * Computes eighteen elastic quantities of one material at one temperature and stacks them into a
 * text table for 1 to 1500 K. velocity_iron asks for the material and passes it to
 * temperature_table, which calls temperature_row once per kelvin and formats the result. Headings
 * and values are matched by position alone, so kColumns, the row indices and the format must
 * change together.
 */
#include "console/calcbox_velocity_iron.h"

#include <cmath>
#include <numbers>

#include "console/calcbox_unit_factors.h"
#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "materials/editbox_props.h"
#include "materials/matprop_single.h"
#include "materials/matprop_waves.h"
#include "materials/texture_average.h"

namespace calcbox {

namespace {

constexpr const char* kColumns[18] = {
    "Temperature(K)",           "Density(g/cm3)",          "CS11(GPa)",
    "CS44(GPa)",                "CS12(GPa)",               "CS13(GPa)",
    "CS33(GPa)",                "SingleAnisotropyFactor",  "ShearMod_Hill(GPa)",
    "YoungMod_Hill(GPa)",       "BulkMod_Hill(GPa)",       "PoissonRatio_Hill",
    "ShearVelocity_Hill(mm/us)", "LongVelocity_Hill(mm/us)", "inhomogeneity_Hill_Rayleigh",
    "inhomogeneity_Hill_Stochastic", "NormalizingParameterR", "NormalizingParameterS"};

}  // namespace

rt::Fixed1<double, 18> temperature_row(int mat, double t) {
  double cs11 = 0, cs44 = 0, cs12 = 0, cs13 = 0, cs33 = 0, dens = 0, bv = 0, vm = 0, cle = 0, lp = 0, n = 0,
         covera = 0;
  matprop::Err6 err;
  matprop::singel(mat, t, cs11, cs44, cs12, cs13, cs33, dens, bv, vm, cle, lp, n, err, covera);
  double csa = 0, rs = 0;
  matprop::Avg3 lame, lambda, mulame, ca, r, e, nu, b, eps_l, eps_s;
  texture::elastavera(mat, cs11, cs44, cs12, cs13, cs33, csa, lame, lambda, mulame, ca, rs, r, e, nu, b, eps_l,
                      eps_s);
  // The third entry of each average is the Hill value; lame(3) enters here as the longitudinal
  // modulus, giving sqrt(modulus / density).
  double vl = std::sqrt(lame(3) / dens) * kMilli;
  // For material 2 the austenite law also replaces density and shear modulus, so this call must
  // come before the row is filled.
  if (mat == 2) {
    double vel = 0.0;
    matprop::eldtaust(t, lame, mulame, ca, dens, 0.0, vel);
    vl = vel * kMilli;
  }
  rt::Fixed1<double, 18> row;
  row(1) = t;
  row(2) = dens * kMilli;
  row(3) = cs11 * kGiga;
  row(4) = cs44 * kGiga;
  row(5) = cs12 * kGiga;
  row(6) = cs13 * kGiga;
  row(7) = cs33 * kGiga;
  // The ratio is 1 for an isotropic crystal; 230, 135 and 117 GPa for cs11, cs12 and cs44 give 234
  // / 95 = 2.46.
  row(8) = mat == 7 ? 2.0 * cs44 / (cs11 - cs12) : rs;
  row(9) = mulame(3) * kGiga;
  row(10) = e(3) * kGiga;
  row(11) = b(3) * kGiga;
  row(12) = nu(3);
  row(13) = std::sqrt(mulame(3) / dens) * kMilli;
  row(14) = vl;
  row(15) = eps_l(3);
  row(16) = eps_s(3);
  // vl is already in mm/us here: 6 mm/us gives (pi / 6)^4 = 0.0752 as the factor.
  row(17) = eps_l(3) * eps_l(3) * std::pow(std::numbers::pi / vl, 4);
  row(18) = eps_s(3) * eps_s(3) * std::pow(std::numbers::pi / vl, 2);
  return row;
}

std::string temperature_table(int mat) {
  std::string text = " ";
  for (const char* c : kColumns) text += std::string(c) + " ";
  text += "\n";
  for (int k = 1; k <= 1500; ++k) {
    const rt::Fixed1<double, 18> v = temperature_row(mat, static_cast<double>(k));
    text += rt::fmt("(18E15.8)", v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8), v(9), v(10), v(11), v(12), v(13),
                    v(14), v(15), v(16), v(17), v(18));
  }
  return text;
}

void velocity_iron() {
  int mat = 0;
  editbox::callmat(mat);
  // The table is written whole once computed: a run stopped in the question
  // or a failed write leaves the previous table as it was.
  if (!rt::write_file_atomic(kTemperatureTable, temperature_table(mat))) {
    rt::outln(std::string("?? The table ") + kTemperatureTable + " cannot be written; the old one is kept.");
    return;
  }
  rt::outl("The output file is located ", "into ./user/TemperatureDependanceProperties.txt");
}

}  // namespace calcbox

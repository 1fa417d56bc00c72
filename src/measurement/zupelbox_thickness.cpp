// Specimen thickness per shot.
#include "measurement/zupelbox_thickness.h"

#include "materials/matprop_expansion.h"
#include "measurement/zupelbox_simulator.h"

namespace zupelbox {

namespace {

double molar_volume(int mat, double tk) {
  double cle = 0.0, vm = 0.0, lp = 0.0, bv = 0.0, dens = 0.0, n = 0.0, covera = 1.0;
  matprop::Err6 err;
  (void)matprop::molarvol(mat, cle, tk, vm, lp, bv, dens, n, err, covera);
  return vm;
}

// Fills thick(1..nwf) for mode 0 and for the fallback of mode 1. Material 11 never reaches
// molar_volume: with pmat4 = 1e-5 a shot at 27 C gives the factor 1 + 1e-5 * 300 = 1.003.
void expansion_thickness(const rt::Array1<double>& t, rt::Array1<double>& thick, double ei, int nwf, int mat,
                         double pmat4) {
  if (mat == 11) {
    for (int i = 1; i <= nwf; ++i) thick(i) = ei * (1.0 + pmat4 * (t(i) + 273.0));
    return;
  }
  // The reference volume at 273 K does not depend on the shot.
  const double v0 = molar_volume(mat, 273.0);
  for (int i = 1; i <= nwf; ++i) {
    const double v = molar_volume(mat, t(i) + 273.0);
    // A small linear strain is one third of the volume strain: a volume 0.3 % above v0 makes ei =
    // 0.001 m into 0.001001 m.
    thick(i) = ei * (1.0 + (v - v0) / (3.0 * v0));
  }
}

}  // namespace

void thickness(const NameTable& fname, const rt::Array1<double>& t, const rt::Array1<double>& ti,
               rt::Array1<double>& thick, double ei, int nwf, int& s, int mat, double eid, int nwfg_m2,
               const rt::Array1<double>& timeg_m2, const rt::Array1<double>& /*temp_m2*/,
               const rt::Array1<double>& dill_m2, int& err_dil, double pmat4) {
  if (s == 0) {
    expansion_thickness(t, thick, ei, nwf, mat, pmat4);
    return;
  }
  if (s != 1) return;
  int nc = 0, coldil = 0, coltim = 0, unitdil = 0;
  column2(fname(7), nc, coldil, coltim, unitdil);
  if (coldil == 0) {
    // s is the caller's variable, so a later call with it goes straight to the expansion branch.
    s = 0;
    err_dil = 1;
    expansion_thickness(t, thick, ei, nwf, mat, pmat4);
    return;
  }
  // The search restarts at sample 1 for each shot, so shots need no time order. A not-a-number
  // shot time exceeds nothing and leaves its thickness unchanged.
  for (int i = 1; i <= nwf; ++i) {
    int k = 1;
    while (k <= nwfg_m2 && !(timeg_m2(k) > ti(i))) ++k;
    if (k <= nwfg_m2) thick(i) = ei * (1.0 + dill_m2(k) / eid);
  }
}

}  // namespace zupelbox

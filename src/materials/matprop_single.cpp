/*
 * Supplies the single-crystal elastic constants (Pa) of each material at a temperature in kelvin,
 * together with the lattice quantities from molarvol. singel picks the routine by material number;
 * that routine sets the stiffnesses from a constant or a fit and passes its own material number on
 * to molarvol. For cubic materials singel then completes cs13 and cs33. stiffness1 and stif2compl
 * turn such constants into a 6x6 matrix and into cubic compliances; singinco also uses stiffness1
 * to build the matrix it inverts.
 */
#include "materials/matprop_single.h"

#include "materials/matprop_expansion.h"
#include "numerics/matrix.h"

namespace matprop {

void singfer(double t, double& cs11, double& cs44, double& cs12, double& dens, double& bv, double& vm,
             double& cle, double& lp, double& n, Err6& err, double& covera) {
  // Quartic fits below the Curie temperature of iron (1043 K), linear above;
  // C' = (C11 - C12)/2 is the fitted shear constant.
  double c11 = 0.0, cp = 0.0, c44 = 0.0;
  // The two branches are separate fits and do not join exactly: at 1043 K the quartic gives C11 of
  // about 160.8 GPa, the line about 160.3 GPa.
  if (t < 1043.0) {
    const double t2 = t * t, t3 = t2 * t, t4 = t2 * t2;
    c11 = 2.395e11 + 6.0756e6 * t - 1.787e5 * t2 + 227.55 * t3 - 0.12575 * t4;
    cp = 5.1806e10 + 3.19e6 * t - 75946.0 * t2 + 97.902 * t3 - 0.054374 * t4;
    c44 = 1.2101e11 - 8.999e6 * t - 44546.0 * t2 + 69.769 * t3 - 0.034773 * t4;
  } else {
    c11 = 2.5284e11 - 8.8707e7 * t;
    cp = 6.1446e10 - 4.1291e7 * t;
    c44 = 1.1892e11 - 1.7046e7 * t;
  }
  cs11 = c11;
  // Follows from C' = (C11 - C12)/2. At 0 K: 239.5 - 2 * 51.806 = 135.9 GPa.
  cs12 = c11 - 2.0 * cp;
  cs44 = c44;
  molarvol(1, cle, t, vm, lp, bv, dens, n, err, covera);
}

void singaus(double t, double& cs11, double& cs44, double& cs12, double& dens, double& bv, double& vm,
             double& cle, double& lp, double& n, Err6& err, double& covera) {
  // The stiffnesses do not vary with t; only the quantities from molarvol do.
  cs11 = 1.54e11;
  cs12 = 1.22e11;
  cs44 = 7.7e10;
  molarvol(2, cle, t, vm, lp, bv, dens, n, err, covera);
}

void singlal(double t, double& cs11, double& cs44, double& cs12, double& dens, double& bv, double& vm,
             double& cle, double& lp, double& n, Err6& err, double& covera) {
  const double t2 = t * t;
  // Quadratic fits in units of 1e10 Pa with t in kelvin, not offset by 273 as in singalphati and
  // singlco. At 300 K cs11 is 11.608 - 0.881 - 0.018 = 10.71, or 107.1 GPa.
  cs11 = (sgl(11.6078f) - sgl(0.0029371f) * t - sgl(2.0398e-7f) * t2) * 1e10;
  cs12 = (sgl(6.02177f) + sgl(1.71843e-5f) * t + sgl(2.9911e-7f) * t2) * 1e10;
  cs44 = (sgl(3.25163f) - sgl(0.0014183f) * t - sgl(1.9753e-7f) * t2) * 1e10;
  molarvol(3, cle, t, vm, lp, bv, dens, n, err, covera);
}

void singlcu(double t, double& cs11, double& cs44, double& cs12, double& dens, double& bv, double& vm,
             double& cle, double& lp, double& n, Err6& err, double& covera) {
  cs11 = 1.7e11;
  cs12 = 1.23e11;
  cs44 = 7.5e10;
  molarvol(4, cle, t, vm, lp, bv, dens, n, err, covera);
}

void singsst(double t, double& cs11, double& cs44, double& cs12, double& dens, double& bv, double& vm,
             double& cle, double& lp, double& n, Err6& err, double& covera) {
  molarvol(5, cle, t, vm, lp, bv, dens, n, err, covera);
  cs11 = 2.05e11;
  cs12 = 1.33e11;
  cs44 = 1.25e11;
}

void niobium(double t, double& cs11, double& cs44, double& cs12, double& dens, double& bv, double& vm,
             double& cle, double& lp, double& n, Err6& err, double& covera) {
  cs11 = 2.465e11;
  cs12 = 1.345e11;
  cs44 = 2.873e10;
  molarvol(6, cle, t, vm, lp, bv, dens, n, err, covera);
}

void singalphati(double t, double& cs11, double& cs44, double& cs12, double& cs13, double& cs33, double& dens,
                 double& bv, double& vm, double& cle, double& lp, double& n, Err6& err, double& covera) {
  // Linear in the temperature above 273 K (273, not 273.15).
  const double tc = t - 273.0;
  // Fits in GPa; at 873 K tc is 600 and cs11 is 163.34 - 30.78 = 132.56 GPa.
  cs11 = (163.34 - 0.0513 * tc) * 1e9;
  cs12 = (91.313 + 0.0118 * tc) * 1e9;
  cs13 = (68.736 + 0.0006 * tc) * 1e9;
  cs33 = (181.29 - 0.0363 * tc) * 1e9;
  cs44 = (46.856 - 0.0199 * tc) * 1e9;
  // The hexagonal lattice parameter follows from the molar volume and c/a.
  covera = 1.5876;
  // For material 7 molarvol reads covera to size the hexagonal cell, so the assignment must come
  // before this call. For the cubic materials it overwrites covera with 1.
  molarvol(7, cle, t, vm, lp, bv, dens, n, err, covera);
}

void singbetati(double t, double& cs11, double& cs44, double& cs12, double& cs13, double& cs33, double& dens,
                double& bv, double& vm, double& cle, double& lp, double& n, Err6& err, double& covera) {
  cs11 = 9.9e10;
  cs12 = 8.5e10;
  cs44 = 3.36e10;
  // A cubic crystal in the five-constant form: cs13 repeats cs12 and cs33 repeats cs11, so the
  // completion at the end of singel changes nothing.
  cs13 = 8.5e10;
  cs33 = 9.9e10;
  molarvol(8, cle, t, vm, lp, bv, dens, n, err, covera);
}

void singlco(double t, double& cs11, double& cs44, double& cs12, double& dens, double& bv, double& vm,
             double& cle, double& lp, double& n, Err6& err, double& covera) {
  // Same offset as for material 7; the fits below are in GPa.
  const double tc = t - 273.0;
  cs11 = (sgl(219.357f) - sgl(0.0835487f) * tc) * 1e9;
  cs12 = (sgl(145.856f) - sgl(0.0721205f) * tc) * 1e9;
  cs44 = (sgl(124.453f) - sgl(0.0289607f) * tc) * 1e9;
  molarvol(9, cle, t, vm, lp, bv, dens, n, err, covera);
}

void singinco(double t, double& cs11, double& cs44, double& cs12, double& dens, double& bv, double& vm,
              double& cle, double& lp, double& n, Err6& err, double& covera) {
  // The law is fitted on the compliances (1/TPa); the stiffnesses are the
  // inverse of the cubic compliance matrix, scaled from TPa to Pa.
  const double t2 = t * t, t3 = t2 * t, t4 = t2 * t2;
  const double s11 = sgl(8.017703f) - sgl(4.174389e-4f) * t + sgl(1.6082233e-5f) * t2 -
                     sgl(2.7106662e-8f) * t3 + sgl(1.5359965e-11f) * t4;
  const double s12 = sgl(-2.8866544f) - sgl(4.152751e-4f) * t - sgl(4.286694e-6f) * t2 +
                     sgl(8.048099e-9f) * t3 - sgl(5.08549e-12f) * t4;
  const double s44 = sgl(7.546885f) + sgl(2.3940857e-3f) * t - sgl(1.14894576e-7f) * t2 -
                     sgl(1.0647392e-9f) * t3 + sgl(1.6273984e-12f) * t4;
  Mat6 comp;
  // stiffness1 only arranges numbers, so it serves for compliances too. Passing s12 and s11 again
  // as the third pair gives cubic symmetry, and material 0 keeps s44 in element (6,6) instead of
  // the hexagonal relation.
  stiffness1(s11, s12, s44, s12, s11, comp, 0);
  Mat6 stif = zero66();
  matrix::inversion_lu(comp, stif, 6);
  // Inverting 1/TPa gives TPa. At t = 0, cs44 is 1 / 7.546885 = 0.1325 TPa, or 132.5 GPa.
  const double scale = sgl(1e12f);
  cs11 = stif(1, 1) * scale;
  cs12 = stif(1, 2) * scale;
  cs44 = stif(4, 4) * scale;
  molarvol(10, cle, t, vm, lp, bv, dens, n, err, covera);
}

void singnife(double t, double& cs11, double& cs44, double& cs12, double& dens, double& bv, double& vm,
              double& cle, double& lp, double& n, Err6& err, double& covera) {
  cs11 = 1.421e11;
  cs12 = 1.215e11;
  cs44 = 1.161e11;
  molarvol(1, cle, t, vm, lp, bv, dens, n, err, covera);
}

// Calls the routine of one material and fills in the constants that cubic symmetry fixes. Cases
// that break go on to that completion; cases that return have set cs13 and cs33 themselves. An
// unknown mat returns with every output as the caller left it.
void singel(int mat, double t, double& cs11, double& cs44, double& cs12, double& cs13, double& cs33,
            double& dens, double& bv, double& vm, double& cle, double& lp, double& n, Err6& err,
            double& covera) {
  switch (mat) {
    case 1: singfer(t, cs11, cs44, cs12, dens, bv, vm, cle, lp, n, err, covera); break;
    case 2: singaus(t, cs11, cs44, cs12, dens, bv, vm, cle, lp, n, err, covera); break;
    case 3: singlal(t, cs11, cs44, cs12, dens, bv, vm, cle, lp, n, err, covera); break;
    case 4: singlcu(t, cs11, cs44, cs12, dens, bv, vm, cle, lp, n, err, covera); break;
    case 5:
      singsst(t, cs11, cs44, cs12, dens, bv, vm, cle, lp, n, err, covera);
      cs13 = 1.33e11;
      cs33 = 2.05e11;
      return;
    case 6: niobium(t, cs11, cs44, cs12, dens, bv, vm, cle, lp, n, err, covera); break;
    // Must return here: the cubic completion below would overwrite the independent cs13 and cs33
    // of the hexagonal crystal.
    case 7: singalphati(t, cs11, cs44, cs12, cs13, cs33, dens, bv, vm, cle, lp, n, err, covera); return;
    case 8: singbetati(t, cs11, cs44, cs12, cs13, cs33, dens, bv, vm, cle, lp, n, err, covera); break;
    case 9: singlco(t, cs11, cs44, cs12, dens, bv, vm, cle, lp, n, err, covera); break;
    case 10: singinco(t, cs11, cs44, cs12, dens, bv, vm, cle, lp, n, err, covera); break;
    default: return;
  }
  // In a cubic crystal the three axes are equivalent, so these two follow from cs12 and cs11.
  cs13 = cs12;
  cs33 = cs11;
}

void stiffness1(double c11, double c12, double c44, double c13, double c33, Mat6& stif, int mat) {
  ensure66(stif);
  // Clears what a reused matrix held; the couplings not assigned below have to be zero.
  stif.fill(0.0);
  stif(1, 1) = c11;
  stif(2, 2) = c11;
  stif(1, 2) = c12;
  stif(2, 1) = c12;
  stif(1, 3) = c13;
  stif(3, 1) = c13;
  stif(2, 3) = c13;
  stif(3, 2) = c13;
  stif(3, 3) = c33;
  stif(4, 4) = c44;
  stif(5, 5) = c44;
  // In a hexagonal crystal the basal shear constant is not independent. Material 7 at 273 K gives
  // (163.34 - 91.313) / 2 = 36.0 GPa, against 46.9 GPa for c44. For other materials the caller
  // passes c13 = c12 and c33 = c11 to get a cubic matrix.
  stif(6, 6) = mat == 7 ? (c11 - c12) / 2.0 : c44;
}

void stif2compl(double c11, double c12, double c44, double& s11, double& s12, double& s44, double& sa) {
  // Equals (c11 - c12) * (c11 + 2 * c12), so c11 must differ from c12, and c44 must not be zero
  // either.
  const double d = c11 * c11 + c11 * c12 - 2.0 * c12 * c12;
  s11 = (c11 + c12) / d;
  s12 = -c12 / d;
  s44 = 1.0 / c44;
  // Zero for an isotropic crystal, where c11 - c12 = 2 * c44. With 154, 122 and 77 GPa it is 1/32
  // - 1/154 = 0.0248 per GPa.
  sa = s11 - s12 - s44 / 2.0;
}

}  // namespace matprop

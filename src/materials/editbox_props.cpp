/*
 * Asks the user for the inputs of a material calculation and prints results, as console tables or
 * as report blocks sent to two output units. The prompts repeat until an answer is acceptable and
 * return it through their reference argument, with diameter, frequency and temperature already
 * converted to m, Hz and K. The tables mostly take values in base units and scale them only in the
 * printed text; angles, velocities and wavelengths are printed as passed. Tensors and averages are
 * indexed from 1. Each report block is built as one string first, so both units receive the same
 * text.
 */
#include "materials/editbox_props.h"

#include <cmath>
#include <string>
#include <string_view>

#include "core/console.h"
#include "core/format.h"
#include "core/units.h"

namespace editbox {

namespace {

// A block of a report table goes to both units, identical.
void to_units(const std::string& block, int file1, int file2) {
  rt::write_unit(file1, block);
  rt::write_unit(file2, block);
}

// "#" and 40 blanks: one empty block of the wide console tables.
const std::string kBlankBlock = "#" + std::string(40, ' ');
// Each block is 41 characters, "#" included, the width of one tensor row in disp3stif; three of
// them and a closing "#" make a line of 124.
const std::string kUnderBlock = "#" + std::string(40, '_');
const std::string kDashBlock = "#" + std::string(40, '-');

// The three columns of the tables: Reuss, Hill, Voigt.
constexpr int kColumns[3] = {2, 3, 1};

}  // namespace

// --- prompts ---------------------------------------------------------------

void callmat(int& mat) {
  // The entry numbers are the material codes, and kNames in dispmat follows the same order. A
  // further material needs an entry in both as well as a higher matprop::kMaterialCount.
  static constexpr std::string_view kMenu =
      "\n>> Materials available\n\n"
      " 1 - BCC Iron\n\n"
      " 2 - FCC Iron\n\n"
      " 3 - FCC Aluminum\n\n"
      " 4 - FCC Copper (300 K)\n\n"
      " 5 - FCC Austenitic Stainless Steel 19Cr-10Ni, 19Cr-14Ni\n\n"
      " 6 - BCC Niobium \n\n"
      " 7 - HCP Titanium  \n\n"
      " 8 - BCC Titanium (1273 K) \n\n"
      " 9 - FCC Cobalt \n\n"
      " 10 - FCC Nickel (Inconel738) \n\n"
      " Selection :";
  for (;;) {
    int answer = 0;
    rt::ask_again_or_stop(kMenu, answer);
    if (answer >= 1 && answer <= matprop::kMaterialCount) {
      mat = answer;
      return;
    }
    rt::outl("Material not available");
  }
}

void calltemp(double& t) {
  double celsius = 0.0;
  rt::ask_again_or_stop("\n>> TEMPERATURE (degC) = ", celsius);
  // The tools reckon 0 degC as 273 K.
  t = celsius + 273.0;
}

void callgeo(int& geo) {
  static constexpr std::string_view kMenu =
      "\n>> Grain geometry \n\n"
      " 0 - Spherical grains \n\n"
      " 1 - Poisson distributed cord lengths\n\n"
      " Selection : ";
  for (;;) {
    int answer = 0;
    rt::ask_again_or_stop(kMenu, answer);
    if (answer == 0 || answer == 1) {
      geo = answer;
      return;
    }
    rt::outl(">> Error : not available");
  }
}

namespace {

// A size or a frequency of a scattering calculation: the answer times scale,
// asked until it is above 0 and finite (an answer so small or so large that
// the scaled value is 0 or infinite is asked again).
double positive_answer(std::string_view prompt, std::string_view what, double scale) {
  for (;;) {
    double v = 0.0;
    rt::ask_again_or_stop(prompt, v);
    // The product is tested as well as v: 1e-320 with scale 1e-6 is above 0 but scales to 0, and
    // 1e305 with scale 1e6 overflows, so both are reported as out of range. A NaN fails v > 0 and
    // gets the other message.
    if (v > 0 && v * scale > 0 && std::isfinite(v * scale)) return v * scale;
    rt::outln("?? " + std::string(what) + " of" + rt::list(v) +
              (v > 0 ? " is out of range: type another." : " is not above 0: type another."));
  }
}

}  // namespace

// Gives metres: 50 typed becomes 5e-5.
void calldia(double& diagra) {
  diagra = positive_answer("\n>> Mean equivalent Volume Diameter (um) : ", "A grain diameter (um)", 1e-6);
}

// Gives hertz: 5 typed becomes 5e6.
void callfre(double& f) {
  f = positive_answer("\n>> Ultrasonic wave frequency (MHz) : ", "A frequency (MHz)", 1e6);
}

// --- console tables --------------------------------------------------------

void dispcris(const rt::Array2<double>& cris) {
  for (int i = 1; i <= 3; ++i)
    rt::outf("(T10,'|',3F8.3,' |')", cris(i, 1) * 1e-9, cris(i, 2) * 1e-9, cris(i, 3) * 1e-9);
}

// i chooses the angle convention, 0 Bunge and 1 Roe; other values print nothing. It changes the
// labels only: the angles are not converted from one convention to the other.
void dispangle(int i, double a1, double a2, double a3) {
  if (i == 0) {
    rt::out("\n>> Bunge Angle (Unit : degree)\n");
    rt::outf("('     Phi1 = ',F6.1)", a1);
    rt::outf("('     Phi  = ',F6.1)", a2);
    rt::outf("('     Phi2 = ',F6.1)", a3);
  } else if (i == 1) {
    rt::out("\n>> Roe Angle (Unit : degree)\n");
    rt::outf("('     Psi = ',F6.1)", a1);
    rt::outf("('     Theta  = ',F6.1)", a2);
    rt::outf("('     Phi = ',F6.1)", a3);
  }
}

// A compliance is the inverse of a stiffness, so the factor is 1e9 where dispstif uses 1e-9: 5e-12
// per Pa prints as 0.0050.
void dispcomp(const matprop::Mat6& comp) {
  rt::out("\n>> Elastic compliance tensor (Unit : GPa-1)\n");
  for (int i = 1; i <= 6; ++i)
    rt::outf("('|',6F9.4,'|')", comp(i, 1) * 1e9, comp(i, 2) * 1e9, comp(i, 3) * 1e9, comp(i, 4) * 1e9,
             comp(i, 5) * 1e9, comp(i, 6) * 1e9);
}

void dispstif(const matprop::Mat6& stif) {
  rt::out("\n>> Elastic Stiffness tensor (Unit : GPa)\n");
  for (int i = 1; i <= 6; ++i)
    rt::outf("('|',6F6.1,'|')", stif(i, 1) * 1e-9, stif(i, 2) * 1e-9, stif(i, 3) * 1e-9, stif(i, 4) * 1e-9,
             stif(i, 5) * 1e-9, stif(i, 6) * 1e-9);
}

// k = 0 prints the first tensor alone and k = 1 all three side by side, as Reuss, Hill, Voigt;
// other values print nothing.
void disp3stif(const matprop::Mat6& stifr, const matprop::Mat6& stifh, const matprop::Mat6& stifv, int k) {
  auto row = [](const matprop::Mat6& s, int i) {
    // The $ keeps the line open so that rows can be joined; the loops add the closing "#" and the
    // line end. A row is 3 + 6 * 6 + 2 = 41 characters, matching the blocks.
    return rt::fmt("('# |',6F6.1,'| ',$)", s(i, 1) * 1e-9, s(i, 2) * 1e-9, s(i, 3) * 1e-9, s(i, 4) * 1e-9,
                   s(i, 5) * 1e-9, s(i, 6) * 1e-9);
  };
  if (k == 0) {
    std::string out = "\n#______Stiffness tensor (Unit : GPa)_____#\n" + kBlankBlock + "#\n";
    for (int i = 1; i <= 6; ++i) out += row(stifr, i) + "#\n";
    rt::out(out);
  } else if (k == 1) {
    std::string out = "#______Stiffness tensor (Unit : GPa)_____" + kUnderBlock + kUnderBlock + "#\n";
    out += kBlankBlock + kBlankBlock + kBlankBlock + "#\n";
    for (int i = 1; i <= 6; ++i) out += row(stifr, i) + row(stifh, i) + row(stifv, i) + "#\n";
    rt::out(out);
  }
}

void disp3inhomogeneity(const matprop::Avg3& ca, const matprop::Mat6& stifr, const matprop::Mat6& stifh,
                        const matprop::Mat6& stifv, int k) {
  // Relative inhomogeneity of Rayleigh scattering for a longitudinal modulus
  // S(1,1) and a shear modulus S(4,4).
  auto eps = [&ca](const matprop::Mat6& s) {
    // Has no unit as long as ca and the tensor share one. A ratio S11/S44 of 4 gives 4^2.5 = 32,
    // then 1 + 48 = 49, and so 7 * 0.02913 = 0.204 times ca(1)/S11. Both moduli must be non-zero
    // and of the same sign, or the result is not a finite number.
    return std::sqrt((1.0 + 1.5 * std::pow(s(1, 1) / s(4, 4), 2.5)) * 0.0008488270481375931 * ca(1) * ca(1) /
                     (s(1, 1) * s(1, 1)));
  };
  const double er = eps(stifr);
  const double ev = eps(stifv);
  // The Hill value is the mean of the two factors, not eps of a Hill tensor: 0.2 and 0.3 give
  // 0.25. The printed order er, eh, ev must follow the headings below.
  const double eh = (er + ev) / 2.0;
  std::string out = kBlankBlock + kBlankBlock + kBlankBlock + "#\n";
  out += "#______Inhomogeneity factor (Rayleigh)___" + kUnderBlock + kUnderBlock + "#\n";
  out += kBlankBlock + kBlankBlock + kBlankBlock + "#\n";
  out +=
      "#           REUSS / ISOSTRESS            "
      "#           HILL                         "
      "#           VOIGHT / ISOSTRAIN           #\n";
  out += kDashBlock + kDashBlock + kDashBlock + "#\n";
  out += rt::fmt("(3('#                 ',F8.4,'               '),'#')", er, eh, ev);
  rt::out(out);
}

// --- report tables ---------------------------------------------------------

void dispmat(int mat, int file1, int file2) {
  static constexpr std::string_view kNames[matprop::kMaterialCount] = {" BCC Iron",
                                                                       " FCC Iron (1428 K)",
                                                                       " FCC Aluminum (300 K) ",
                                                                       " FCC Copper (300 K) ",
                                                                       " FCC Austenitic Stainless Steel",
                                                                       " BCC Niobium",
                                                                       " HCP Titanium",
                                                                       "BCC  Titanium (1273 K)",
                                                                       "FCC  Cobalt",
                                                                       "FCC  Nickel (Inconel738)"};
  std::string out = "\n>> Materials Properties: \n";
  // Codes start at 1, the array at 0. A code outside the range leaves the heading without a name,
  // and the block is still written.
  if (mat >= 1 && mat <= matprop::kMaterialCount) {
    out += "\n";
    out += kNames[mat - 1];
    out += "\n";
  }
  to_units(out, file1, file2);
}

// err holds the uncertainties in a fixed order: 1 cle, 2 vm, 3 lp and llp, 4 bv, 5 dens, 6 n. Each
// is scaled by the same factor as its value, so a change of printed unit must touch both.
void dispcond(double t, double dens, int geo, double bv, double vm, double cle, double lp,
              std::optional<double> llp, double n, const matprop::Err6& err, int file1, int file2) {
  constexpr std::string_view kLine = "(A,F8.5,' +/-',F8.5,A)";
  std::string out = "\n";
  // Takes off the same 273 that calltemp adds, so 20 typed arrives as 293 and prints as 20.0
  // again.
  out += rt::fmt("(' Temperature         = ',F6.1,' C')", t - 273.0);
  out += rt::fmt(kLine, " CLE (*1e-6)         =   ", cle * 1e6, err(1) * 1e6, " K-1");
  out += rt::fmt(kLine, " Density             =   ", dens * 0.001, err(5) * 0.001, " g/cm^3");
  out += rt::fmt(kLine, " Lattice constant, a =   ", lp * 1e10, err(3) * 1e10, " A");
  if (llp) {
    out += rt::fmt(kLine, " Lattice constant, c =   ", *llp * 1e10, err(3) * 1e10, " A");
  } else {
    // Without a second lattice constant the line stays, with 8 blanks in place of each F8.5 number
    // so that the layout does not shift.
    out += " Lattice constant, c =   " + std::string(8, ' ') + " +/-" + std::string(8, ' ') + " A\n";
  }
  out += rt::fmt(kLine, " Burgers Vector      =   ", bv * 1e10, err(4) * 1e10, " A");
  out += rt::fmt(kLine, " Molar Volume        =   ", vm * 1e6, err(2) * 1e6, " cm^3");
  out += rt::fmt(kLine, " Number atom         =   ", n * 1e-27, err(6) * 1e-27, " nm^-3");
  to_units(out, file1, file2);
}

void dispsing(double cs11, double cs12, double cs44, double cs13, double cs33, double rs, double csa,
              int file1, int file2) {
  constexpr std::string_view kConst = "(A,F7.1,' GPa')";
  constexpr std::string_view kFactor = "(A,F7.3)";
  std::string out = "\n>> SINGLE CRYSTAL: Independant stiffness constants \n\n";
  out += rt::fmt(kConst, " Cs11 = ", cs11 * 1e-9);
  out += rt::fmt(kConst, " Cs12 = ", cs12 * 1e-9);
  // An exact comparison picks the layout: equal values mean a cubic crystal with three constants,
  // so its caller must pass cs13 as the very same number as cs12. A rounding difference would
  // bring up the five-constant layout.
  if (cs12 != cs13) {
    out += rt::fmt(kConst, " Cs13 = ", cs13 * 1e-9);
    out += rt::fmt(kConst, " Cs33 = ", cs33 * 1e-9);
    out += rt::fmt(kConst, " Cs44 = ", cs44 * 1e-9);
    out += rt::fmt(kFactor, " Anisotropy factor f_E =S11/S33 = ", csa);
    out += rt::fmt(kFactor, " Anisotropy factor f_G =(S44+2S11-2S12)/2S44 = ", rs);
    // The divisor is C66 = (C11 - C12) / 2: with C11 = 160, C12 = 90 and C44 = 46.5 GPa the factor
    // is 46.5 / 35 = 1.329.
    out += rt::fmt(kFactor, " Anisotropy factor A = C44/C66 = ", cs44 / ((cs11 - cs12) / 2.0));
  } else {
    out += rt::fmt(kConst, " Cs44 = ", cs44 * 1e-9);
    // rs is inverted here but printed as it is in the other layout: for a cubic crystal it must
    // hold c'/c44, so 0.5 prints as 2.000, and it must not be 0.
    out += rt::fmt(kFactor, " Zener Anisotropy factor c44/c' = ", 1.0 / rs);
  }
  to_units(out, file1, file2);
}

void disppoly(const matprop::Avg3& lame, const matprop::Avg3& mulame, const matprop::Avg3& lambda,
              const matprop::Avg3& ca, const matprop::Avg3& r, const matprop::Avg3& e,
              const matprop::Avg3& nu, const matprop::Avg3& b, const matprop::Avg3& eps_l,
              const matprop::Avg3& eps_s, int file1, int file2) {
  constexpr std::string_view kModulus =
      "(A,'     ',F7.1,'       |    ',F7.1,'     |','      ',F7.1,'       |')";
  constexpr std::string_view kRatio = "(A,'     ',F9.5,'     |    ',F9.5,'   |','      ',F9.5,'     |')";
  // kColumns turns the index order 1 Voigt, 2 Reuss, 3 Hill into the order of the headings. With
  // scale 1e-9, 8.2e10 Pa prints as 82.0.
  auto modulus = [&](std::string_view label, const matprop::Avg3& v, double scale) {
    return rt::fmt(kModulus, label, v(kColumns[0]) * scale, v(kColumns[1]) * scale, v(kColumns[2]) * scale);
  };
  auto ratio = [&](std::string_view label, const matprop::Avg3& v) {
    return rt::fmt(kRatio, label, v(kColumns[0]), v(kColumns[1]), v(kColumns[2]));
  };
  std::string out =
      "\n>> POLYCRYSTAL BEHAVIOUR \n\n"
      " QUASI-ISOTROPIC POLYCRYSTAL AGGREGATE: Randomly oriented grains whose size \n"
      " is small relative to the size of the polycrystal\n\n"
      "   Parameter              | Reuss (isoStress) | Hill (Average) | Voight (isoStrain) |\n"
      " _________________________|___________________|________________|____________________|\n";
  out += modulus("  Shear Modulus G (GPa)   |", mulame, 1e-9);
  out += modulus("  Young's Modulus E (GPa) |", e, 1e-9);
  out += modulus("  Bulk Modulus K (GPa)    |", b, 1e-9);
  out += "                          |                   |                |                    |\n";
  out += ratio("  Poisson ratio  v        |", nu);
  out += ratio("  Anis. Ratio  R          |", r);
  out += ratio("  Rel. Inhomo (Raileigh)  |", eps_l);
  out += ratio("  Rel. Inhomo (Stochastic)|", eps_s);
  out += "\n";
  to_units(out, file1, file2);
}

// The first index of each array is the average, the second the frequency. Nothing is scaled here,
// so the caller passes velocities in mm/us and wavelengths in um.
void dispprop(const rt::Array2<double>& vl, const rt::Array2<double>& vs, const rt::Array2<double>& wll,
              const rt::Array2<double>& wls, int file1, int file2) {
  constexpr std::string_view kVelocity =
      "(A,'      ',F6.3,'       |     ',F6.3,'     |      ',F6.3,'        |')";
  constexpr std::string_view kLength =
      "(A,'      ',F6.1,'       |     ',F6.1,'     |      ',F6.1,'        |')";
  auto row = [](std::string_view f, std::string_view label, const rt::Array2<double>& v, int i) {
    return rt::fmt(f, label, v(kColumns[0], i), v(kColumns[1], i), v(kColumns[2], i));
  };
  // The frequencies are fixed text: columns 1, 2 and 3 of wll and wls must hold the results for 5,
  // 15 and 60 MHz in that order.
  static constexpr std::string_view kFrequencies[3] = {
      "  F = 5 MHz  ---------------------------------------------",
      "  F = 15 MHz ---------------------------------------------",
      "  F = 60 MHz ---------------------------------------------"};
  std::string out =
      "\n"
      "   Parameter              | Reuss (isoStress) | Hill (Average) | Voight (isoStrain) |\n"
      " _________________________|___________________|________________|____________________|\n";
  // Velocities are shown once, from the first frequency column, while the loop below repeats the
  // wavelengths for each frequency.
  out += row(kVelocity, "  Velocity Long. (mm/us)  |", vl, 1);
  out += row(kVelocity, "  Velocity Shear (mm/us)  |", vs, 1);
  for (int i = 1; i <= 3; ++i) {
    out += kFrequencies[i - 1];
    out += "--------------------------|\n";
    out += row(kLength, "  Wavelength Long.(um)    |", wll, i);
    out += row(kLength, "  Wavelength Shear (um)   |", wls, i);
  }
  to_units(out, file1, file2);
}

}  // namespace editbox

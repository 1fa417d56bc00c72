// map: the steel routines the process models share: the size of a numeric
// table before it is read, composition conversions (weight to atom
// percent), the temperature laws of microalloyed austenite (diffusivities,
// grain-boundary mobility, solubility products) and the dissolution of TiN
// and of two Nb(C,N) populations along a thermal cycle.
//
// Routines keep no state. Temperatures in K, radii in m, concentrations in
// weight fractions unless said. Constants that the laws carry in single
// precision are written as float literals widened to double (matprop::sgl).
#pragma once

#include <string>
#include <string_view>

#include "core/array.h"

namespace map {

// Gas constant of the steel routines, J/(mol K).
inline constexpr double R = 8.314462835793352;

// Data lines of a table with one header line: the file's first two lines are
// skipped, then one number is read per line; nwf = the index of the first
// read that fails (so a header and N number lines give N), at most 900000.
// nc: a column guess no caller uses. A file that cannot be opened or does not
// exist: a "?? " line naming it, nwf = nc = 0; nothing is created.
void fildim2(std::string_view filname, int& nwf, int& nc);
// Lines after nl header lines that begin with a number (at most 100000), and
// nc = the fields on the file's second line. Missing file: "?? " line, 0, 0.
void fildim(std::string_view fil, int nl, int& nwf, int& nc);

// Atomic weight (kg/mol) of a two-character upper-case symbol ("C " with its
// blank; the first two characters of a longer text); the last table entry
// that matches wins. An unknown symbol gives NaN.
double atwe(std::string_view in);
// Weight to atom percent of the eight-element vector C, Si, Mn, Ni, Mo, Cr,
// V, Fe (1-based, 8 elements; cat allocated here when it is not).
void wt_to_at(const rt::Array1<double>& cwt, rt::Array1<double>& cat);
// The same for the three-element vector C, Nb, Fe.
void wt_to_at_tern(const rt::Array1<double>& cwt, rt::Array1<double>& cat);

// Carbon diffusivity in austenite, m^2/s (R = 8.31 and 1.5e-5 in single precision).
double difcarbon(double t);
double diffti(double t);
double diffnb(double t);
// Austenite grain-boundary mobility.
double mobaust(double t);
// Solubility products of Nb(C,N) and TiN.
double knbc(double t);
double ktin(double t);
// Niobium in equilibrium with a particle of radius rp (m) at carbon xc.
double xnb(double t, double rp, double xc);
double arrhenius(double a, double q, double t);
double cnbfunc(double t900);

// Molar-volume ratios of Nb(C,N) and TiN against FCC iron at 1100 K (the
// argument is not used).
double alphanbc(double t);
double alphatin(double t);

// Two Nb(C,N) populations (coarse, fine) along the cycle ti (s), t (K) of
// ndim points. s = 1: the built-in start state (all the niobium in the
// particles); s = 2: fractions fnbc1_f, fnbc2_f and radii rnbc1_f, rnbc2_f.
// Radii only shrink; a population whose radius reaches 1e-10 m is gone for
// good. Outputs are allocated here to ndim (released first when held).
// Returns 0, or 1 for an s other than 1 or 2 or ndim < 1 (nothing computed).
int fracnbc(const rt::Array1<double>& ti, const rt::Array1<double>& t, int ndim, rt::Array1<double>& fnbc1,
            rt::Array1<double>& fnbc2, rt::Array1<double>& rnbc1, rt::Array1<double>& rnbc2,
            rt::Array1<double>& wmnb, rt::Array1<double>& wmc, rt::Array1<double>& wrnb1,
            rt::Array1<double>& wrnb2, int s, double rnbc1_f, double rnbc2_f, double fnbc1_f, double fnbc2_f);
// One TiN population, the same way. With s = 1 the built-in start needs more
// nitrogen than the steel holds: the matrix nitrogen starts negative and the
// particles keep their radius (the law as it stands).
int fractin(const rt::Array1<double>& ti, const rt::Array1<double>& t, int ndim, rt::Array1<double>& ftin,
            rt::Array1<double>& rtin, rt::Array1<double>& wmti, rt::Array1<double>& wmn, rt::Array1<double>& wrti,
            int s, double ftin_f, double rtin_f);

}  // namespace map

/*
 * Turns steel compositions read from text files into physical quantities, along two separate
 * paths. In the first, curietemp reads eight weight percentages, converts them to atomic per cent
 * and shifts the Curie temperature of iron; magnetmoment feeds the result into a mean-field
 * search, and magnetela sweeps that over temperature. In the second, denstemp reads twenty weight
 * percentages, writing a template first when the file is missing, and derives lattice parameter,
 * atomic volume and density. Both paths look up alloying masses with atwe1, and the parsers work
 * on text in memory and hand values back only after all of them have been checked.
 */
#include "materials/matprop_composition.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/text.h"
#include "materials/matprop_expansion.h"

namespace matprop {

namespace {

struct Element {
  std::string_view symbol;  // two characters, upper case, blank-padded
  double mass;              // kg/mol
};

// One-letter symbols carry a trailing blank because atwe1 compares both characters: "C " must not
// match "CO". An element added to kCompoElements needs a row here, or its mass becomes
// not-a-number and spreads through the sums of denstemp.
constexpr Element kMasses[21] = {{"C ", 0.012011},  {"RU", 0.10107},  {"CO", 0.0589332}, {"MN", 0.054938},
                                 {"RH", 0.1029055}, {"CU", 0.063546}, {"SI", 0.0280855}, {"RE", 0.186207},
                                 {"MO", 0.09594},   {"NI", 0.05869},  {"IR", 0.19222},   {"V ", 0.0509415},
                                 {"CR", 0.0519961}, {"PT", 0.19508},  {"W ", 0.18385},   {"P ", 0.03097376},
                                 {"NB", 0.0929064}, {"FE", 0.055847}, {"TI", 0.04788},   {"N ", 0.0140067},
                                 {"AL", 0.02698154}};

// Same value as the FE row of kMasses: denstemp takes iron from this constant, wt_to_at_curie
// takes it from the table, so the two have to change together.
constexpr double kIronMass = 0.055847;  // kg/mol
constexpr double kIronCurie = 1043.0;   // K
// Shift of the Curie temperature (K per atomic per cent) of V, Cr, Mn, Co,
// Ni, Mo, Si, Fe.
constexpr double kCurieShift[8] = {7.5, -1.5, -15.0, 12.0, -3.6, 0.0, -3.5, 0.0};

// Upper-case symbol of a composition-file element ("Mn" -> "MN").
std::string upper2(std::string_view s) {
  // The table lookup is exact, so "Mn" would find no mass without this conversion. Padding turns
  // "C" into "C ".
  std::string u = rt::pad(s, 2);
  for (char& ch : u)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return u;
}

// Puts the line ends back, because the parsers take one text and split it into records themselves.
std::string join_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) {
    text += l;
    text += '\n';
  }
  return text;
}

// Index (0-based) of an element in the composition file's order.
constexpr int idx(std::string_view sym) {
  // Compares with the mixed-case, unpadded spelling of kCompoElements ("Mn", "C"), unlike atwe1.
  // The -1 for an unknown symbol is not a usable index, so callers must pass listed symbols.
  for (int i = 0; i < 20; ++i)
    if (kCompoElements[i] == sym) return i;
  return -1;
}

// Negative status means the text ended, positive that a value could not be read; callers ask only
// after a non-zero status.
std::string read_failure(int status) { return status < 0 ? "end of file" : "unreadable value"; }

}  // namespace

double atwe1(std::string_view in) {
  const std::string key = rt::pad(in, 2);
  double mass = std::numeric_limits<double>::quiet_NaN();
  for (const Element& e : kMasses)
    if (key == e.symbol) mass = e.mass;
  return mass;
}

void wt_to_at_curie(const Comp8& cwt, Comp8& cat) {
  static constexpr std::string_view kSymbols[8] = {"V ", "CR", "MN", "CO", "NI", "MO", "SI", "FE"};
  double nmol[8];
  double total = 0.0;
  for (int i = 0; i < 8; ++i) {
    // Moles in 100 kg of alloy. All eight are finished before cat is written, so cwt and cat may
    // be the same array. If every weight is zero the total is zero and the results are
    // not-a-number, which curietemp handles.
    nmol[i] = cwt(i + 1) / atwe1(kSymbols[i]);
    total += nmol[i];
  }
  for (int i = 0; i < 8; ++i) cat(i + 1) = 100.0 * nmol[i] / total;
}

int parse_curie(std::string_view text, Comp8& cwt, std::string& message) {
  rt::LinesSource src(text);
  std::string title;
  int st = rt::readl(src, rt::txt(title, 255));
  if (st != 0) {
    message = "?? " + std::string(kCurieFile) + ": no title record (" + read_failure(st) + ")";
    return st;
  }
  // A value the record leaves unread (a "/" ends a list record early) or
  // one out of range stays not-a-number and refuses the file: no older
  // value stands in for it.
  Comp8 w;
  for (int i = 1; i <= 8; ++i) w(i) = std::numeric_limits<double>::quiet_NaN();
  st = rt::readl(src, w(1), w(2), w(3), w(4), w(5), w(6), w(7), w(8));
  if (st != 0) {
    message = "?? " + std::string(kCurieFile) +
              ": the weight per cent of V, Cr, Mn, Co, Ni, Mo, Si and Fe cannot be read (" +
              read_failure(st) + ")";
    return st;
  }
  for (int i = 1; i <= 8; ++i) {
    if (!std::isfinite(w(i))) {
      static constexpr std::string_view kNames[8] = {"V", "Cr", "Mn", "Co", "Ni", "Mo", "Si", "Fe"};
      message = "?? " + std::string(kCurieFile) + ": line " + std::to_string(src.line()) +
                ": the weight per cent of " + std::string(kNames[i - 1]) + " is not a finite number";
      return 1;
    }
  }
  cwt = w;
  return 0;
}

bool curietemp(Comp8& cwt, double& tc) {
  const std::string name(kCurieFile);
  auto lines = rt::read_lines(name);
  if (!lines) {
    rt::outln("?? " + name + ": the file cannot be opened");
    return false;
  }
  std::string message;
  if (parse_curie(join_lines(*lines), cwt, message) != 0) {
    rt::outln(message);
    return false;
  }
  Comp8 cat;
  wt_to_at_curie(cwt, cat);
  // The dominant substitutional element: the largest atomic per cent among
  // V, Cr, Mn, Co, Ni, Mo, Si (the last of equals; not-a-number ignored).
  int m = 0;
  // Starting below every finite number lets a zero content be chosen. For pure iron all seven
  // contents are 0, the last (Si) wins, and its shift times 0 leaves 1043 K.
  double best = -std::numeric_limits<double>::infinity();
  for (int i = 1; i <= 7; ++i) {
    if (cat(i) >= best) {
      best = cat(i);
      m = i;
    }
  }
  // No content was a number, so there is no shift to apply. The file itself was readable, hence
  // the result is still true with tc not-a-number.
  if (m == 0) {
    tc = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  // The shift is made relative to 1043 K and multiplied back below, so tc equals 1043 plus shift
  // times content: 2 atomic per cent Mn gives 1043 - 15 * 2 = 1013 K.
  const double k = kCurieShift[m - 1] * 100.0 / kIronCurie;
  tc = (k * cat(m) / 100.0 + 1.0) * kIronCurie;
  return true;
}

bool magnetmoment(double t, double& tc, double& mnorm) {
  double tcurie = 0.0;
  Comp8 cwt;
  if (!curietemp(cwt, tcurie)) return false;
  tc = tcurie;

  double cle = 0.0, vm = 0.0, lp = 0.0, bv = 0.0, dens = 0.0, n = 0.0, covera = 0.0;
  Err6 err;
  // Material 1 is BCC iron. Of all these outputs only n, the atoms per volume, is used below.
  molarvol(1, cle, t, vm, lp, bv, dens, n, err, covera);

  // Mean field of spin-1/2 moments: 1.5*kB, muB^2 and muB; w equals kB*tc.
  constexpr double kBoltzmann = 1.3806488e-23;
  constexpr double kOneHalfBoltzmann = 2.0709732e-23;
  constexpr double kBohrSquared = 8.600724571428372e-47;
  constexpr double kBohr = 9.27400915e-24;
  const double kt = kBoltzmann * t;
  const double lambda = tc * kOneHalfBoltzmann / (n * 1.5 * kBohrSquared);
  // n cancels between lambda and w, so the ratio kt / w is simply t / tc up to rounding.
  const double w = lambda * kBohr * (n * 0.5 * 2.0 * kBohr);

  const double step = sgl(0.01f);
  // The sweep starts at one step, not at 0, where both quotients of the Brillouin expression would
  // be infinite and their difference not-a-number.
  for (int i = 1; i <= 1000; ++i) {
    const double x = step * i;
    // Brillouin function of spin 1/2 (equal to tanh x).
    const double brillouin = 2.0 / std::tanh(2.0 * x) - 1.0 / std::tanh(x);
    // True at the first x where tanh x falls below x * t / tc, the crossing of the two mean-field
    // curves. For t = tc / 2 that is x = 1.92, giving mnorm of about 0.958. Below roughly tc / 10
    // the line stays under the curve up to x = 10, so no step qualifies; a not-a-number tc never
    // qualifies either.
    if (1.0 - (x * kt / w) / brillouin < 0.0) {
      mnorm = brillouin;
      break;
    }
  }
  return true;
}

void magnetela() {
  // Each pass reads and parses the Curie file again through curietemp.
  for (int it = 1; it <= 1100; ++it) {
    double tc = 0.0, mnorm = 0.0;
    if (!magnetmoment(static_cast<double>(it), tc, mnorm)) return;
  }
}

std::string compo_template() {
  std::string text =
      "Alloy composition in (wt%)\n"
      "--------------------------\n"
      "This program take in account only the element listed below.\n"
      "For ferrite, the following alloying elements are available :\n"
      "C, Mn, Si, Ni, Cr, P, Ti, Ru, Rh, Re, Ir, Pt, Nb\n"
      "For austenite, the following alloying elements are available :\n"
      "C, Mn, Ni, Cr, N, Al, Co, Cu, Mo, Nb, Ti, V\n"
      "\n";
  // "W", two symbol characters and " = " fill columns 1 to 6, so the value starts in column 7 as
  // parse_compo expects. The text above must stay at eight lines for the same reason.
  for (std::string_view sym : kCompoElements) text += "W" + rt::pad(sym, 2) + " = 00.00000\n";
  return text;
}

int parse_compo(std::string_view text, std::array<double, 20>& wt, std::string& message) {
  rt::LinesSource src(text);
  std::string line;
  for (int i = 1; i <= 8; ++i) {
    if (!src.next(line)) {
      message = "?? " + std::string(kCompoFile) + ": line " + std::to_string(i) + ": end of file";
      return -1;
    }
  }
  std::array<double, 20> w = wt;
  for (int i = 0; i < 20; ++i) {
    // Clears the value copied from wt, so a record that sets nothing is refused instead of keeping
    // the caller's number.
    w[i] = std::numeric_limits<double>::quiet_NaN();
    const int st = rt::readf(src, "(6X,F8.5)", w[i]);
    if (st == 0 && !std::isfinite(w[i])) {
      message = "?? " + std::string(kCompoFile) + ": line " + std::to_string(9 + i) +
                " (weight per cent of " + std::string(kCompoElements[i]) +
                ", columns 7 to 14): not a finite number";
      return 1;
    }
    if (st != 0) {
      message = "?? " + std::string(kCompoFile) + ": line " + std::to_string(9 + i) +
                " (weight per cent of " + std::string(kCompoElements[i]) +
                ", columns 7 to 14): " + read_failure(st);
      return st;
    }
  }
  wt = w;
  return 0;
}

bool denstemp(double t, int ph, double& dens, double& bv, double& vm) {
  // Checked before any file access, so a wrong phase number does not create a template.
  if (ph != 0 && ph != 1) {
    rt::outl("?? Phase", ph, "not available (1: BCC, 0: FCC)");
    return false;
  }
  const std::string name(kCompoFile);
  std::error_code ec;
  if (!std::filesystem::exists(name, ec)) {
    rt::outl("The steel composition has to be enter in a ", "preformatted file (if pure iron, press enter)");
    // With the untouched template all weights are 0 and the calculation below runs for pure iron.
    if (!rt::write_file(name, compo_template())) {
      rt::outln("?? " + name + ": the template cannot be written");
      return false;
    }
    rt::outln();
    rt::outl("Please adjust composition");
  }
  auto lines = rt::read_lines(name);
  if (!lines) {
    rt::outln("?? " + name + ": the file cannot be opened");
    return false;
  }
  std::array<double, 20> w{};
  std::string message;
  if (parse_compo(join_lines(*lines), w, message) != 0) {
    rt::outln(message);
    return false;
  }

  // Atomic per cent, iron the balance.
  std::array<double, 20> mass{}, nmol{}, x{};
  double wsum = 0.0, nsum = 0.0;
  for (int i = 0; i < 20; ++i) {
    mass[i] = atwe1(upper2(kCompoElements[i]));
    nmol[i] = w[i] / mass[i];
    wsum += w[i];
    nsum += nmol[i];
  }
  // Iron has no record in the file; its weight is whatever the twenty elements leave of 100.
  const double wfe = 100.0 - wsum;
  const double total = nsum + wfe / kIronMass;
  double xsum = 0.0;
  for (int i = 0; i < 20; ++i) {
    // Example: 1 per cent C by weight is 1 / 0.012011 = 83.3 mol per 100 kg, beside 99 / 0.055847
    // = 1772.7 mol of iron, so x is 4.49 atomic per cent.
    x[i] = 100.0 * nmol[i] / total;
    xsum += x[i];
  }
  const double xfe = 100.0 - xsum;
  double molmas = xfe * kIronMass;
  for (int i = 0; i < 20; ++i) molmas += x[i] * mass[i];
  // The contents are in per cent, so the weighted sum is 100 times the molar mass.
  molmas *= 0.01;

  // Contents are looked up by name, so the fits below do not depend on the order of the file.
  auto X = [&x](std::string_view sym) { return x[idx(sym)]; };
  double a = 0.0, v = 0.0;
  if (ph == 1) {
    // Lattice parameter in angstrom at 800 degrees C, linear in the atomic per cent of each
    // element.
    const double a0 = 2.8865 + 0.0006 * X("Mn") - 0.0003 * X("Si") - 0.007 * X("Ni") + 0.0005 * X("Cr") -
                      0.001 * X("P") - 0.0031 * X("Ti") + 0.0027 * X("Ru") + 0.0035 * X("Rh") +
                      0.0029 * X("Re") + 0.0037 * X("Ir") + 0.0049 * X("Pt") + 0.00625 * X("Nb");
    a = a0 * (1.0 + 1.75e-5 * (t - 800.0)) * 1e-10;
    // A BCC cell holds two atoms, so half the cube is the volume per atom. Pure iron at 800
    // degrees C: a = 2.8865e-10 m, v = 1.2025e-29 m^3, density about 7712 kg/m^3.
    v = a * a * a * 0.5;
    // Half the body diagonal. The output arguments are first written here and in the other branch,
    // after the last failure return.
    bv = a * std::sqrt(3.0) * 0.5;
  } else {
    const double a0 = 3.577 + 0.001 * X("Mn") - 0.0002 * X("Ni") + 0.0006 * X("Cr") + 0.0056 * X("N") +
                      0.0028 * X("Al") - 0.0004 * X("Co") + 0.0014 * X("Cu") + 0.0053 * X("Mo") +
                      0.0079 * X("Nb") + 0.0032 * X("Ti") + 0.0017 * X("V") + 0.0057 * X("W") +
                      0.0078 * X("C");
    // The reference temperature is 1000 degrees C here, and dissolved carbon lowers the expansion
    // coefficient by 0.5e-6 per atomic per cent.
    a = a0 * (1.0 + (24.9 - 0.5 * X("C")) * 1e-6 * (t - 1000.0)) * 1e-10;
    // Four atoms share an FCC cell; the Burgers vector below is half its face diagonal.
    v = a * a * a * 0.25;
    bv = a / std::sqrt(2.0);
  }
  vm = v * kAvogadro;
  dens = molmas / kAvogadro / v;

  // The unit labels are the report's own (molmas is in kg/mol, v is the
  // volume per atom, vm in m^3/mol).
  std::string out = ">> Properties of lattice structure for steel\n\n";
  out += rt::fmt("(' Temperature :  ',E15.8,' C ')", t);
  out += rt::fmt("(' Phase :  ',I1,' (1:BCC, 0:FCC) ')", ph);
  out += rt::fmt("(' Molar mass : ',E15.8,' g/m3 ')", molmas);
  out += rt::fmt("(' Lattice parameter : ',E15.8,' m ')", a);
  out += rt::fmt("(' Volume of unit cell : ',E15.8,' m3 ')", v);
  out += rt::fmt("(' Molar Volume : ',E15.8,' m ')", vm);
  out += "\n";
  rt::out(out);
  return true;
}

}  // namespace matprop

/*
 * Prints fixed-width console tables of elastic quantities for one stiffness or for three side by
 * side. The table functions pick their matrices with selected, and a value row is a list of text
 * blocks, one per matrix, that line joins and closes. dispyoung and disppois share axis_table and
 * pass it different value functions. crisillu first computes the modes of each matrix along each
 * axis and then prints four tables from them. dispshear stands apart and prints one value without
 * blocks.
 */
#include "materials/texture_elastic_report.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/format.h"
#include "materials/texture_elastic.h"
#include "materials/texture_matvec.h"
#include "materials/texture_miller.h"

namespace texture {

namespace {

const std::string kBlank = "#                                        ";  // "#" and 40 blanks
const std::string kUnderscores = "#" + std::string(40, '_');
const std::string kHyphens = "#" + std::string(40, '-');

// One record of a format list without its line end: a 41-character block.
template <class... A>
std::string block(std::string_view f, const A&... a) {
  std::string s = rt::fmt(f, a...);
  // The line end has to go, or blocks meant for one row would print below each other.
  if (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

// Prints one table line made of the blocks and the closing "#".
void line(const std::vector<std::string>& blocks) {
  std::string s;
  // With 41-character blocks a row is 42 characters for one matrix and 3 * 41 + 1 = 124 for three.
  for (const auto& b : blocks) s += b;
  s += '#';
  rt::outln(s);
}

// The same block n times.
void repeated(const std::string& b, int n) { line(std::vector<std::string>(static_cast<std::size_t>(n), b)); }

// A title in the first block, underscores in the others.
void title(const std::string& t, int n) {
  // t counts as the first of the n blocks, hence the loop from 1; with n = 1 no filler is added.
  std::vector<std::string> blocks{t};
  for (int k = 1; k < n; ++k) blocks.push_back(kUnderscores);
  line(blocks);
}

// A heading line of hyphens in the first block form, hyphens in the others.
void heading(const std::string& first, int n) {
  std::vector<std::string> blocks{first};
  for (int k = 1; k < n; ++k) blocks.push_back(kHyphens);
  line(blocks);
}

const Vec3 kAxes[3] = {Vec3{1.0, 0.0, 0.0}, Vec3{0.0, 1.0, 0.0}, Vec3{0.0, 0.0, 1.0}};

// The stiffnesses a selector prints: stifr alone, or stifr, stifh, stifv.
std::vector<const Mat6*> selected(const Mat6& stifr, const Mat6& stifh, const Mat6& stifv, int i) {
  // The pointers refer to the caller's matrices and are valid as long as those are. An empty list
  // makes the table functions return before they print.
  if (i == 0) return {&stifr};
  if (i == 1) return {&stifr, &stifh, &stifv};
  return {};
}

// The three-value tables of Young's moduli and Poisson ratios.
void axis_table(const std::vector<const Mat6*>& stifs, const std::string& title_text,
                const std::string& header, std::string_view value_format, double (*value)(const Mat6&, int)) {
  const int n = static_cast<int>(stifs.size());
  repeated(kBlank, n);
  title(title_text, n);
  repeated(kBlank, n);
  repeated(header, n);
  repeated("#------------|-------------|-------------", n);
  std::vector<std::string> blocks;
  // value takes an entry from 1 to 3, which young_gpa reads as an axis and poisson_pair as a pair
  // of axes.
  for (const Mat6* s : stifs) blocks.push_back(block(value_format, value(*s, 1), value(*s, 2), value(*s, 3)));
  line(blocks);
}

double young_gpa(const Mat6& stif, int axis) {
  double e = 0.0;
  youngmod(stif, kAxes[axis - 1], e);
  return e * 1e-9;
}

// nu(X,Y), nu(X,Z), nu(Y,Z) for entries 1, 2, 3.
double poisson_pair(const Mat6& stif, int entry) {
  // The order within a pair matters in an anisotropic material: the first axis is loaded, the
  // second contracts, and nu(X,Y) need not equal nu(Y,X).
  static const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  double nu = 0.0;
  poissonra(stif, kAxes[pairs[entry - 1][0]], kAxes[pairs[entry - 1][1]], nu);
  return nu;
}

// The modes of one stiffness along one sample axis.
struct Modes {
  Mat3 cris;
  // velcris leaves values it cannot assign as they were, so the zero start matters: an unassigned
  // s1 prints as 0 and also gives vs1 = 0.
  double vp = 0, vs1 = 0, vs2 = 0, p = 0, s1 = 0, s2 = 0;
  Vec3 pol[3];   // P, S1, S2 polarisations
  Vec3 ipol[3];  // their integer forms
};

Modes modes_along(const Mat6& stif, const Vec3& axis, double dens) {
  Modes m;
  christoffeltensor(stif, axis, m.cris);
  velcris(m.cris, dens, m.vp, m.vs1, m.vs2, m.pol[0], m.pol[1], m.pol[2], m.p, m.s1, m.s2);
  // The integer forms derive from the polarisations, so this must follow velcris.
  for (int q = 0; q < 3; ++q) intvector(m.pol[q], m.ipol[q]);
  return m;
}

const char* const kAxisLine[3] = {"#------- X (RD)--------------------------",
                                  "#------- Y (TD)--------------------------",
                                  "#------- Z (ND)--------------------------"};
const char* const kAxisLineWide[3] = {"#------- X (RD) -------------------------",
                                      "#------- Y (TD) -------------------------",
                                      "#------- Z (ND) -------------------------"};
const char* const kModeLine[3] = {"#------- X (RD) P-Wave S1-Wave, S2-Wave -",
                                  "#------- Y (TD) P-Wave S1-Wave, S2-Wave -",
                                  "#------- Z (ND) P-Wave S1-Wave, S2-Wave -"};

}  // namespace

void dispyoung(const Mat6& stifr, const Mat6& stifh, const Mat6& stifv, int i) {
  const auto stifs = selected(stifr, stifh, stifv, i);
  if (stifs.empty()) return;
  // The fields add up to 3 + 8 + 5 + 8 + 5 + 8 + 4 = 41 characters. Another width would shift the
  // separators and the blocks to the right.
  axis_table(stifs, "#______Young modulus (GPA)_______________", "#     X(TD)  |     Y(RD)   |    Z(ND)    ",
             "('#  ',F8.3,'  |  ',F8.3,'   | ',F8.3,'    ')", young_gpa);
}

void disppois(const Mat6& stifr, const Mat6& stifh, const Mat6& stifv, int i) {
  const auto stifs = selected(stifr, stifh, stifv, i);
  if (stifs.empty()) return;
  axis_table(stifs, "#______Anisotropic Poisson Ratio_________", "#    nu(X,Y) |    nu(X,Z)  |   nu(Y,Z)   ",
             "('#  ',F8.4,'  |  ',F8.4,'   | ',F8.4,'    ')", poisson_pair);
}

void dispshear(const Mat6& stif) {
  // The two are perpendicular, 1 - 1 + 0 = 0, as a plane normal and a direction in that plane must
  // be. shearmod does not scale its vectors: with squared lengths 2 and 3 the sum would be 6 times
  // too large and G 6 times too small, hence normvect.
  Vec3 h{1.0, 1.0, 0.0}, u{1.0, -1.0, 1.0};
  double nor = 0.0;
  normvect(h, h, nor);
  normvect(u, u, nor);
  double g = 0.0;
  shearmod(stif, h, u, g);
  rt::outln();
  rt::outln(">> Shear Modulus -------------------------------------");
  rt::outln();
  rt::outf("(A,'G = ',F7.2,'GPa')", " Shear plan (1,1,0), Shear direction [1,-1,1]  ", g * 1e-9);
}

void crisillu(const Mat6& stifr, const Mat6& stifh, const Mat6& stifv, double dens, int k) {
  const auto stifs = selected(stifr, stifh, stifv, k);
  if (stifs.empty()) return;
  const int n = static_cast<int>(stifs.size());
  const bool wide = n > 1;

  // modes[s][a]: stiffness s along axis a.
  std::vector<std::vector<Modes>> modes(stifs.size());
  // The modes are worked out before printing because the tables run over the axes first and over
  // the matrices within a row. Selector 1 makes 9 calls, selector 0 makes 3.
  for (std::size_t s = 0; s < stifs.size(); ++s)
    for (int a = 0; a < 3; ++a) modes[s].push_back(modes_along(*stifs[s], kAxes[a], dens));

  auto axis_line = [&](int a) { heading(wide ? kAxisLineWide[a] : kAxisLine[a], n); };

  // Christoffel tensors.
  repeated(kBlank, n);
  title("#______Christoffel tensor_(*1e-9)________", n);
  repeated(kBlank, n);
  for (int a = 0; a < 3; ++a) {
    axis_line(a);
    for (int row = 1; row <= 3; ++row) {
      std::vector<std::string> blocks;
      // One pass over the matrices builds one printed row, so the same row of each tensor stands
      // on the same line.
      for (const auto& ms : modes) {
        const Mat3& c = ms[a].cris;
        blocks.push_back(
            block("('#       |',3F8.3,' |      ')", c(row, 1) * 1e-9, c(row, 2) * 1e-9, c(row, 3) * 1e-9));
      }
      line(blocks);
    }
  }

  // Polarisations, exact and as small integers.
  repeated(kBlank, n);
  title("#_____ EigenVectors - Polarization ______", n);
  repeated(kBlank, n);
  for (int a = 0; a < 3; ++a) {
    heading(kModeLine[a], n);
    for (int q = 0; q < 3; ++q) {
      std::vector<std::string> exact, integer;
      for (std::size_t s = 0; s < modes.size(); ++s) {
        const Vec3& v = modes[s][a].pol[q];
        const Vec3& iv = modes[s][a].ipol[q];
        // Only the first block carries the row label; the others have blanks of the same length,
        // which keeps the width at 11 + 24 + 6 = 41.
        exact.push_back(block(s == 0 ? "('# exact:  |',3F8.3,' |    ')" : "('#         |',3F8.3,' |    ')",
                              v(1), v(2), v(3)));
        // ipol holds floating-point values. Rounding instead of truncating makes 1.9999999 print
        // as 2.
        integer.push_back(block(s == 0 ? "('# int.    |',3I8,' |    ')" : "('#         |',3I8,' |    ')",
                                static_cast<long>(std::lround(iv(1))), static_cast<long>(std::lround(iv(2))),
                                static_cast<long>(std::lround(iv(3)))));
      }
      line(exact);
      line(integer);
    }
  }

  // Eigenvalues and velocities.
  auto value_block = [&](const std::string& title_text, auto value) {
    repeated(kBlank, n);
    title(title_text, n);
    repeated(kBlank, n);
    repeated("#    P-Wave  |    S1-Wave  |   S2-Wave   ", n);
    repeated("#------------|-------------|-------------", n);
    for (int a = 0; a < 3; ++a) {
      axis_line(a);
      std::vector<std::string> blocks;
      for (const auto& ms : modes) {
        double v1 = 0, v2 = 0, v3 = 0;
        value(ms[a], v1, v2, v3);
        blocks.push_back(block("('#  ',F8.4,'  |  ',F8.4,'   | ',F8.4,'    ')", v1, v2, v3));
      }
      line(blocks);
    }
  };
  value_block("#_____ Eigenvalues (*1e-9) ______________",
              [](const Modes& m, double& a, double& b, double& c) {
                a = m.p * 1e-9;
                b = m.s1 * 1e-9;
                c = m.s2 * 1e-9;
              });
  value_block("#_____Wave Velocity (mm/us)______________",
              [](const Modes& m, double& a, double& b, double& c) {
                // 1 mm/us is 1000 m/s, so 5900 m/s prints as 5.9000.
                a = m.vp * 1e-3;
                b = m.vs1 * 1e-3;
                c = m.vs2 * 1e-3;
              });
}

}  // namespace texture

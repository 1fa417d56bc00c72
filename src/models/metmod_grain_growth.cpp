/*
 * Integrates austenite grain size over a temperature cycle in explicit time steps, then reads size
 * and dissolved niobium off one point near the end of the hot stretch. grain_history integrates
 * over precipitate fractions and radii that map::fractin and map::fracnbc must fill first;
 * limaustegg runs it, writes the table and picks the point. The precipitate state goes in and out
 * through the same reference arguments, so a caller can feed the end of one cycle into the next.
 * The two drivers get their cycles from a parsed file (austegg) or from computed ramps (contheat).
 */
#include "models/metmod_grain_growth.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "models/map_steel.h"
#include "models/metmod_record.h"
#include "plots/gnuplot_weld_figs.h"

namespace metmod {

namespace {

constexpr double kStartSize = 5e-6;
constexpr double kUpper = 1173.0;
constexpr double kLower = 1073.0;
constexpr int kOffset = 10;
constexpr double kNbFloor = 8e-6;

std::string table_text(const rt::Array1<double>& ti, const rt::Array1<double>& t, int n, const GrainHistory& h) {
  std::string out = rt::list(
      "TI  T-273D0  FTIN  RTIN  FNBC1  RNBC1  FNBC2  RNBC2  DDDT  D*1E6  WMTI  WMN  WMNB  WMC  WRTI  WRNB1   WRNB2");
  out += '\n';
  // A row is 17 fields of 15 characters and 16 blanks, 271 in all, so 273 a point leaves room for
  // the line end and the string need not regrow in the loop.
  out.reserve(out.size() + static_cast<std::size_t>(n) * 273);
  for (int i = 1; i <= n; ++i) {
    out += name_record("(E15.8,16(1X,E15.8))", ti(i), t(i) - 273.0, h.ftin(i), h.rtin(i), h.fnbc1(i), h.rnbc1(i),
                   h.fnbc2(i), h.rnbc2(i), h.dddt(i), h.d(i) * 1e6, h.wmti(i), h.wmn(i), h.wmnb(i), h.wmc(i),
                   h.wrti(i), h.wrnb1(i), h.wrnb2(i));
    out += '\n';
  }
  return out;
}

}  // namespace

int grain_history(const rt::Array1<double>& ti, const rt::Array1<double>& t, int n, int s, double ftin_f,
                  double rtin_f, double fnbc1_f, double fnbc2_f, double rnbc1_f, double rnbc2_f, GrainHistory& h) {
  if (map::fractin(ti, t, n, h.ftin, h.rtin, h.wmti, h.wmn, h.wrti, s, ftin_f, rtin_f) != 0) return 1;
  if (map::fracnbc(ti, t, n, h.fnbc1, h.fnbc2, h.rnbc1, h.rnbc2, h.wmnb, h.wmc, h.wrnb1, h.wrnb2, s, rnbc1_f,
                   rnbc2_f, fnbc1_f, fnbc2_f) != 0)
    return 1;
  h.d.release();
  h.d.allocate(n);
  h.dddt.release();
  h.dddt.allocate(n);
  // Size and rate depend on each other: d(i) uses the rate of the point before and dddt(i) uses
  // d(i), so one pass in rising order fills both.
  for (int i = 1; i <= n; ++i) {
    if (i == 1)
      h.d(1) = kStartSize;
    else if (h.dddt(i - 1) >= 0)
      h.d(i) = h.d(i - 1) + h.dddt(i - 1) * (ti(i) - ti(i - 1));
    else
      h.d(i) = h.d(i - 1);
    // Growth stops where 4/d falls to 12 times this sum of fraction over radius. A sum of 1e4 per
    // metre gives d = 33.3 um; at the 5 um start the sum must exceed about 66700 per metre to hold
    // the grain.
    const double pin = h.ftin(i) / h.rtin(i) + h.fnbc1(i) / h.rnbc1(i) + h.fnbc2(i) / h.rnbc2(i);
    h.dddt(i) = 0.5 * map::mobaust(t(i)) * (4.0 / h.d(i) - 12.0 * pin);
  }
  return 0;
}

int limaustegg(const rt::Array1<double>& ti, const rt::Array1<double>& t, int ndim, double& daust, double& wnbmat,
               double& fnbc1_f, double& fnbc2_f, double& rnbc1_f, double& rnbc2_f, double& ftin_f, double& rtin_f,
               std::string& gname, int& m, int s, bool write_table) {
  gname = kGrainTable;
  const int n = ndim;
  GrainHistory h;
  if (n < 1 || grain_history(ti, t, n, s, ftin_f, rtin_f, fnbc1_f, fnbc2_f, rnbc1_f, rnbc2_f, h) != 0) {
    rt::outl("?? grain growth: start mode " + std::to_string(s) + " with " + std::to_string(n) +
             " points refused (mode 1 or 2, one point or more)");
    return 1;
  }
  int status = 0;
  if (write_table && !rt::write_file_atomic(gname, table_text(ti, t, n, h))) {
    rt::outl("?? cannot write the table " + gname);
    status = 2;
  }
  for (int j = 2; j <= n; ++j)
    if (t(j) > kUpper) {
      m = j;
      break;
    }
  // With n = 100 and the first hot point at 20, the search starts at 30; if 60 is the first point
  // under kLower, the results come from 59. With the first hot point at 95 the offset does not
  // fit, so m stays and they come from 94.
  if (m + kOffset <= n) {
    int k = m + kOffset;
    while (k <= n && !(t(k) < kLower)) ++k;
    m = std::min(k, n);
  }
  // An index passed in that lies off the cycle takes the nearest end.
  const int p = std::clamp(m - 1, 1, n);
  daust = h.d(p);
  ftin_f = h.ftin(p);
  rtin_f = h.rtin(p);
  fnbc1_f = h.fnbc1(p);
  fnbc2_f = h.fnbc2(p);
  rnbc1_f = h.rnbc1(p);
  rnbc2_f = h.rnbc2(p);
  rt::Array1<double> cwt, cat;
  cwt.allocate(3);
  cwt(1) = h.wmc(p);
  cwt(2) = h.wmnb(p);
  // The balance closes the three weight fractions to 1. The atomic values are taken as percent,
  // hence the division by 100 below.
  cwt(3) = 1.0 - h.wmc(p) - h.wmnb(p);
  map::wt_to_at_tern(cwt, cat);
  wnbmat = std::max(cat(2) / 100.0, kNbFloor);
  return status;
}

std::string grain_cycle_text(std::string_view text, std::string_view name, std::vector<double>& tv,
                             std::vector<double>& temp) {
  const std::string file(name);
  rt::LinesSource in(text);
  std::vector<double> a_s, b_s;
  std::string rec;
  while (in.next(rec)) {
    const long line = in.line();
    double a = 0, b = 0;
    if (rt::readl_str(rec, a, b) != 0 || !std::isfinite(a) || !std::isfinite(b))
      return "?? " + file + " line " + std::to_string(line) + ": two numbers expected (time s, temperature C)";
    // Equal times are refused too, so the step ti(i) - ti(i - 1) in grain_history is above zero
    // for a cycle read here.
    if (!a_s.empty() && !(a > a_s.back()))
      return "?? " + file + " line " + std::to_string(line) + ": the time does not rise";
    a_s.push_back(a);
    b_s.push_back(b);
  }
  if (a_s.size() < 2) return "?? " + file + ": a thermal cycle needs two points or more";
  tv.insert(tv.end(), a_s.begin(), a_s.end());
  temp.insert(temp.end(), b_s.begin(), b_s.end());
  return {};
}

namespace {

// The cycle file as points; false with the console line naming the fault.
bool read_cycle(const std::string& name, std::vector<double>& tv, std::vector<double>& temp) {
  std::error_code ec;
  const auto text = std::filesystem::is_regular_file(name, ec) ? rt::read_file(name) : std::nullopt;
  if (!text) {
    rt::outl("?? cannot read the thermal cycle " + name);
    return false;
  }
  const std::string problem = grain_cycle_text(*text, name, tv, temp);
  if (problem.empty()) return true;
  rt::outl(problem);
  return false;
}

}  // namespace

void austegg(rt::Array1<double>& ti, rt::Array1<double>& t, rt::Array1<double>& d, int& ndim) {
  ti.release();
  t.release();
  d.release();
  ndim = 0;
  std::vector<double> tv, temp;
  if (!read_cycle(kGrainCycle, tv, temp)) return;
  const int n = static_cast<int>(tv.size());
  ti.allocate(n);
  t.allocate(n);
  for (int i = 1; i <= n; ++i) {
    ti(i) = tv[static_cast<std::size_t>(i - 1)];
    t(i) = temp[static_cast<std::size_t>(i - 1)] + 273.0;
  }
  GrainHistory h;
  // limaustegg does not hand out its own history, so this run on the same cycle and start supplies
  // the sizes returned in d.
  grain_history(ti, t, n, 1, 0, 0, 0, 0, 0, 0, h);
  double daust = 0, wnbmat = 0, f1 = 0, f2 = 0, r1 = 0, r2 = 0, ft = 0, rtn = 0;
  std::string gname;
  int m = n;
  // A table that could not be written (status 2) also ends the run here, as the figure is given
  // that file's name. d and ndim are still empty at this point.
  if (limaustegg(ti, t, n, daust, wnbmat, f1, f2, r1, r2, ft, rtn, gname, m, 1) != 0) {
    ti.release();
    t.release();
    return;
  }
  d = std::move(h.d);
  ndim = n;
  rt::outln();
  rt::outln(name_record("('>> Limiting Austenite grain size = ',F10.2,' um')", daust * 1e6));
  rt::outln(name_record("('>> Nb concentration in solution  = ',F10.2,' at.ppm')", wnbmat * 1e6));
  rt::outln();
  (void)gnuplot::gnuconfig40(gname, n, 0);
}

void contheat() {
  static constexpr double hr[5] = {0.5, 1, 10, 100, 1000};
  // The five ramps heat the same steel from the same state.
  double fnbc1_f = 0, fnbc2_f = 0, rnbc1_f = 0, rnbc2_f = 0, ftin_f = 0, rtin_f = 0;
  for (double rate : hr) {
    std::vector<double> tv, temp;
    // Points lie 0.01 s apart: 0.5 K/s gives 30001 of them, 100 K/s gives 151. The ramp does not
    // cool, so at 100 K/s limaustegg searches to the end and reads point 150.
    for (long i = 1; i <= 10000000; ++i) {
      tv.push_back(static_cast<double>(i) / 100.0);
      temp.push_back(1073.0 + rate * tv.back());
      if (temp.back() > 1223.0) break;
    }
    const int n = static_cast<int>(tv.size());
    rt::Array1<double> ti2, t2;
    ti2.allocate(n);
    t2.allocate(n);
    std::copy(tv.begin(), tv.end(), ti2.data());
    std::copy(temp.begin(), temp.end(), t2.data());
    double d = 0, wnb = 0;
    std::string gname;
    int m = n;
    (void)limaustegg(ti2, t2, n, d, wnb, fnbc1_f, fnbc2_f, rnbc1_f, rnbc2_f, ftin_f, rtin_f, gname, m, 1);
    rt::outl(rate, d * 1e6, wnb * 1e6);
  }
}

}  // namespace metmod

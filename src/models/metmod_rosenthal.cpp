/*
 * Computes the temperature history around a moving weld torch with a closed formula and writes it
 * as tables and plots. A single-torch run goes from the dialogue or the caller's values through
 * rosenthal_core, which fills the grids, finds the fusion, HAZ and intercritical boundaries and
 * spreads positions across the HAZ, to the output step, and then turns tt into Celsius. The
 * dual-torch run finds its zones without stored grids and starts each position's second cycle from
 * the temperature the first pass left there. Temperatures are kelvin and lengths metres until
 * output.
 */
#include "models/metmod_rosenthal.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "core/text.h"
#include "materials/matprop_types.h"
#include "models/metmod_record.h"
#include "numerics/mathbox_sampled.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_weld_figs.h"
#include "services/editbox_progress.h"

namespace metmod {

namespace {

constexpr double kE = 2.718281828459045;
constexpr double kTwoPiLambdaV = 3.0159289474462017;
constexpr double kRhoCV = 37440;
// This is 2/(pi e), the factor also folded into kPeak3; the two must change together.
constexpr double kPeakFactor = 0.23419932609727667;
constexpr double kFusion = 1793;
// This and kIcDepth are drops in peak temperature, not temperatures: the HAZ ends where the peak
// lies more than 670 K below that of the fusion line, the intercritical zone more than 150 K below
// that of the HAZ boundary.
constexpr double kHazDepth = 670;
constexpr double kIcDepth = 150;
constexpr int kHeaderWidth = 20000;
const std::string kDir = "./MAP_VAPH/vaph/Rosenthal/";

// The heat-input divisor 1e-6 as the single-precision value the presets carry.
double heat_input_divisor() { return matprop::sgl(1e-6f); }

// A free-format record of doubles (leading blank, full precision).
void append_row(std::string& out, std::vector<rt::Item>& items) {
  out += rt::list_record(items);
  out += '\n';
}

// A number as free format writes it, without the blanks before it.
std::string number(double x) {
  std::string s = rt::list(x);
  const std::size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// resize fills a short header with blanks and would cut one longer than kHeaderWidth, so the
// header line has the same length for any number of positions.
std::string padded(std::string h) {
  h.resize(kHeaderWidth, ' ');
  return h;
}

}  // namespace

// Heat input in kJ/mm becomes power in W at 8 mm/s: 1.35 gives 0.008 * 1.35 / 1e-6 = 10800. With
// t0 = 293 K, teta_1 = 1 / (1/480 - 1/780) = 1248 and ti8_5 = 10800 / (1248 * 3.016) = 2.87 s. t0
// must stay below 773 K: there the first fraction divides by zero, and just above it the time
// comes out negative.
WeldHeat WeldHeat::from(double heat_input, double t0_k) {
  WeldHeat w;
  w.hi = heat_input;
  w.t0 = t0_k;
  w.p = 0.008 * heat_input / heat_input_divisor();
  w.teta_1 = 1.0 / (1.0 / (773.0 - t0_k) - 1.0 / (1073.0 - t0_k));
  w.ti8_5 = w.p / (w.teta_1 * kTwoPiLambdaV);
  return w;
}

// The curve tops out at exactly tp: at t = q / (e (tp - t0)) the factor q / t is e (tp - t0) and
// the exponential is 1/e. Needs t > 0 and tp > t0.
double rosenthal_cycle(const WeldHeat& w, double tp, double t) {
  const double q = w.q();
  return w.t0 + (q / t) * std::exp(-q / (kE * t * (tp - w.t0)));
}

// The rise above t0 falls with the square of the distance, so doubling r quarters it; r must not
// be 0. The result has no upper limit here; rosenthal_core caps it.
double rosenthal_peak(const WeldHeat& w, double r) { return w.t0 + 0.9 * w.p * kPeakFactor / (kRhoCV * r * r); }

// Returns an empty string on success, else the message to print. It walks outward along the grid
// to three boundaries, each measured from the one before, then computes a cycle and its rate for
// each position. radius, ti, tt and rate must already be large enough for the grid. After a fault
// y and tpr are still allocated, and one_torch releases them.
std::string rosenthal_core(const WeldHeat& w, const RosenthalGrid& g, int ndim2, rt::Array1<double>& radius,
                           rt::Array1<double>& ti, rt::Array2<double>& tt, rt::Array2<double>& rate,
                           rt::Array1<double>& y, rt::Array1<double>& tpr, RosenthalRun& run) {
  const int n = g.n;
  run.tp.release();
  run.tp.allocate(n);
  run.temp.release();
  run.temp.allocate(n);
  y.release();
  tpr.release();
  y.allocate(ndim2);
  tpr.allocate(ndim2);
  ti(1) = 0.01;
  radius(1) = g.dr;
  for (int l = 2; l <= n; ++l) {
    // Times are evenly spaced in their logarithm: 1 s falls at l = n/2 and 100 s at l = n. Half of
    // the points thus describe the first second.
    ti(l) = std::pow(10.0, static_cast<double>(l) * 4.0 / static_cast<double>(n) - 2.0);
    radius(l) = radius(l - 1) + radius(1);
    // The cap at 1793 K makes the melt zone a flat stretch, and the fusion search below looks for
    // its end.
    run.tp(l) = std::min(rosenthal_peak(w, radius(l)), kFusion);
    run.temp(l) = rosenthal_cycle(w, kFusion, ti(l));
  }
  const double last_mm = radius(n) * 1000;
  auto beyond = [&](const char* what) {
    return name_record("(A,A,A,F6.2,A)", "?? the ", what, " lies beyond the distance grid (", last_mm,
                   " mm): heat input too large for the model's grid; no tables");
  };
  int fusion = 0, k = 0, m = 0;
  // Finds the first point more than 1 K under the cap, that is below 1792 K. The scan starts at 2
  // because the loop above fills tp from there.
  for (int l = 2; l <= n && fusion == 0; ++l)
    if (run.tp(l) - kFusion < -1) fusion = l;
  if (fusion == 0) return beyond("fusion line");
  // The drop counts from the peak at the fusion index, not from 1793 K: a peak of 1791.5 K there
  // puts the boundary at the first point below 1121.5 K.
  for (int l = fusion + 1; l <= n && k == 0; ++l)
    if (run.tp(fusion) - run.tp(l) > kHazDepth) k = l;
  if (k == 0) return beyond("HAZ boundary");
  for (int l = k + 1; l <= n && m == 0; ++l)
    if (run.tp(k) - run.tp(l) > kIcDepth) m = l;
  if (m == 0) return beyond("intercritical boundary");
  run.fusion = fusion;
  run.haz_end = k;
  run.ic_end = m;
  run.mz = radius(fusion);
  run.haz = radius(k) - radius(fusion);
  run.intreg = radius(m) - radius(k);
  for (int j = 1; j <= ndim2; ++j) {
    // Equal steps start one step beyond the fusion line and end on the HAZ boundary: a HAZ of 2.4
    // mm with 80 positions gives steps of 0.03 mm.
    y(j) = j * run.haz / ndim2 + radius(fusion);
    // The position takes the peak of the first grid point strictly beyond it, without
    // interpolation, so the value is never above the peak at y(j) itself.
    int l = 2;
    while (l <= n && !(radius(l) > y(j))) ++l;
    if (l > n) return beyond("last position");
    tpr(j) = run.tp(l);
  }
  // Column-major tables: a position's column is contiguous. The cycle goes
  // straight into the work column that symdiv differentiates.
  rt::Array1<double> col, der;
  col.allocate(n);
  der.allocate(n);
  const double q = w.q();
  const double* tip = ti.data();
  for (int j = 1; j <= ndim2; ++j) {
    double* c = col.data();
    double* dv = der.data();
    const double lift = tpr(j) - w.t0;
    c[0] = tt(1, j);
    // The formula of rosenthal_cycle written out for the inner loop; a change to one must be made
    // in both. Index l here is row l + 1 of the table.
    for (int l = 1; l < n; ++l) c[l] = w.t0 + (q / tip[l]) * std::exp(-q / (kE * tip[l] * lift));
    std::fill(dv, dv + n, 0.0);
    mathbox::symdiv(ti, col, der, n, 2);
    // The copy stays inside one column, so it also works when tt has more rows than n, which
    // ensure allows.
    std::copy(c + 1, c + n, &tt(2, j));
    std::copy(dv, dv + n, &rate(1, j));
  }
  return {};
}

void rosenthal_cycle_tables(const rt::Array1<double>& ti, const rt::Array2<double>& tt,
                            const rt::Array2<double>& rate, const rt::Array1<double>& y, int n, int ndim2,
                            bool progress, std::string& tab, std::string& rtab) {
  std::string th = "TI(s)", rh = "TI(s)";
  for (int j = 1; j <= ndim2; ++j) {
    // Column names carry the distance in hundredths of a millimetre, cut to a whole number: y =
    // 0.008517 m gives 851.
    const int code = static_cast<int>(y(j) * 1e5);
    th += name_record("(A,I4,A)", " T(", code, ")");
    rh += name_record("(A,I4,A)", " dTdt(", code, ")");
  }
  tab = padded(th) + '\n';
  rtab = padded(rh) + '\n';
  // 25 bytes per number is an estimate that saves regrowth; longer rows still fit because the
  // strings grow.
  const std::size_t rows = static_cast<std::size_t>(n) * (static_cast<std::size_t>(ndim2) + 1) * 25;
  tab.reserve(tab.size() + rows);
  rtab.reserve(rtab.size() + rows);
  std::vector<rt::Item> items;
  items.reserve(static_cast<std::size_t>(ndim2) + 1);
  for (int l = 4; l <= n; ++l) {
    if (progress) editbox::advbar(l, n);
    items.clear();
    items.emplace_back(ti(l));
    // The offset is taken off here, so tt must still be in kelvin when this runs. Rates are
    // differences and need none.
    for (int j = 1; j <= ndim2; ++j) items.emplace_back(tt(l, j) - 273);
    append_row(tab, items);
    items.clear();
    items.emplace_back(ti(l));
    for (int j = 1; j <= ndim2; ++j) items.emplace_back(rate(l, j));
    append_row(rtab, items);
  }
}

namespace {

void print_parameters(const WeldHeat& w) {
  rt::outln(name_record("(' Power             = ',F6.2,' kJ.s-1')", w.p / 1000));
  // The speed is a literal, not read from w; it has to agree with the 0.008 m/s in WeldHeat::from.
  rt::outln(name_record("(' Velocity          = ',F6.2,' mm/s')", 8.0));
  rt::outln(name_record("(' Heat Input        = ',F6.3,' kJ.mm-1')", w.hi));
  rt::outln(name_record("(' Pre-heat temp.    = ',F6.2,' C')", w.t0 - 273));
  rt::outln(name_record("(' Time 800->500     = ',F6.2,' s')", w.ti8_5));
}

void print_block(const WeldHeat& w) {
  rt::out("\n\n  --- ROSENTHAL SIMULATION ---\n\n>>    Input parameters  :\n\n");
  print_parameters(w);
  rt::out("\n\n 0- Exit \n\n 1- Conserve above input and run simulation\n\n 2- Modify above input \n\n Selection : ");
}

// One typed value; false at the end of input. Words and values outside
// [lo, hi) are named and asked again.
bool ask_value(const char* prompt, double& v, double lo, double hi, const char* range) {
  for (;;) {
    rt::out("\n");
    rt::out(prompt);
    double x = 0;
    const int st = rt::ask(x);
    if (st < 0) return false;
    // isfinite is needed because the heat input has HUGE_VAL as its upper limit. v is written only
    // for an accepted value.
    if (st == 0 && std::isfinite(x) && x > lo && x < hi) {
      v = x;
      return true;
    }
    if (st == 0)
      rt::outl("?? " + number(x) + ": " + range);
    else
      rt::outl(std::string("?? not a number: ") + range);
  }
}

// The dialogue: false when the user leaves (0 or the end of input).
bool rosenthal_dialogue(WeldHeat& w) {
  for (;;) {
    print_block(w);
    int answer = 0;
    const int st = rt::ask(answer);
    if (st < 0) return false;
    if (st > 0) continue;
    if (answer == 0) return false;
    if (answer == 1) return true;
    // Any number other than 0 and 1 leads here. w changes only after both values are accepted, so
    // end of input half way leaves it as it was. The run then starts with the new values without
    // another choice.
    double hi = 0, pre = 0;
    if (!ask_value(">> Heat Input (kJ.mm-1)  = ", hi, 0.0, HUGE_VAL, "heat input must be above 0 kJ/mm")) return false;
    if (!ask_value(">> Pre-heat temp. (C)  = ", pre, -273.0 - 1e-300, 500.0,
                   "preheat must lie from -273 C to below 500 C"))
      return false;
    w = WeldHeat::from(hi, pre + 273);
    print_block(w);
    return true;
  }
}

struct Names {
  std::string peak, temp, rate, three_d;
};

// With s = 0 the names are fixed and a new run replaces the tables of the last one. Otherwise heat
// input, t8/5 and the preheat in whole degrees are part of the name. three_d then stays empty,
// which works because only a menu run, which implies s = 0, writes that table.
Names table_names(const WeldHeat& w, int s) {
  Names nm;
  if (s == 0) {
    nm.peak = kDir + "Peak_Temp_fct_R_rosenthal.txt";
    nm.temp = kDir + "Time-Temp_tables_rosenthal.txt";
    nm.rate = kDir + "Time-dTdt_tables_rosenthal.txt";
    nm.three_d = kDir + "3D_Time-dTdt_tables_rosenthal.txt";
  } else {
    const int pre = static_cast<int>(w.t0 - 273);
    auto tail = [&](const char* what) {
      return name_record("(A,A,F6.3,A,F5.2,A,I3,A)", what, "_micro2_HI=", w.hi, "kJmm-1_T85=", w.ti8_5, "s_T0=", pre,
                     "C.txt");
    };
    nm.peak = kDir + "Peak_Temp" + tail("_fct_R");
    nm.temp = kDir + "Time-Temp" + tail("_tables");
    nm.rate = kDir + "Time-dTdt" + tail("_tables");
  }
  return nm;
}

bool write_or_name(const std::string& name, std::string_view text) {
  if (rt::write_file_atomic(name, text)) return true;
  rt::outl("?? cannot write the table " + name);
  return false;
}

// Steps 2 to 8 of a one-torch run after the core: tables, console tables
// and plots. progress: the bar before each cycle row (rosenthal2).
void one_torch_output(const WeldHeat& w, const RosenthalGrid& g, int ndim2, int s, bool menu_run, bool progress,
                      bool wait_plot, const rt::Array1<double>& radius, const rt::Array1<double>& ti,
                      const rt::Array2<double>& tt, const rt::Array2<double>& rate, const rt::Array1<double>& y,
                      const rt::Array1<double>& tpr, const RosenthalRun& run, std::string& gname,
                      std::string& fname) {
  const int n = g.n;
  const Names nm = table_names(w, s);
  fname = nm.peak;
  gname = nm.temp;
  std::string peak = name_record("(A,F6.2,A,F6.2)", "TI(s), TP(C), RAD(mm), T(C), Heat Input = ", w.hi,
                             "kJ/mm, PreHeatTemp = ", w.t0 - 273);
  peak += '\n';
  for (int l = 2; l <= n; ++l) {
    peak += name_record("(E15.8,', ',E15.8,', ',E15.8,', ',E15.8)", ti(l), run.tp(l) - 273, radius(l) * 1000,
                    run.temp(l) - 273);
    peak += '\n';
  }
  rt::outln();
  rt::outln(">>    PARAMETERS :");
  rt::outln();
  print_parameters(w);
  rt::outln(name_record("(' Melt zone thick.  = ',F8.3,' mm')", run.mz * 1000));
  rt::outln(name_record("(' HAZ  zone thick.  = ',F8.3,' mm')", run.haz * 1000));
  rt::outln();
  rt::outln();
  if (s == 0) {
    rt::outln(">> Temperature profile along the line perpandicular to the center line .");
    rt::outln(" ");
    rt::outln("   Dist. from the    |       Peak");
    rt::outln("  center line, mm    |   Temperatures (C)");
    rt::outln("  -------------------|-------------------");
    for (int j = 1; j <= ndim2; ++j)
      rt::outln(name_record("('        ',F8.2,'      |     ',F8.2,'  ')", y(j) * 1000, tpr(j) - 273));
  }
  rt::outln(" ");
  rt::outln(" ");
  rt::outln(">> Write Time-Temperature Tables...");
  rt::outln(" ");
  std::string tab, rtab;
  rosenthal_cycle_tables(ti, tt, rate, y, n, ndim2, progress, tab, rtab);
  std::vector<rt::Item> items;
  std::string three;
  if (menu_run) {
    three = "DistFusionLine Timesec TempC\n";
    for (int j = 1; j <= ndim2; ++j) {
      // lp becomes the time index of the position's peak. Rows run on past it to the first
      // temperature below 450 C, which is still written. Without the l > lp test, the cold start
      // of the cycle would end the table at its first row.
      int lp = 2;
      for (int l = 2; l <= n; ++l)
        if (tt(l, j) > tt(lp, j)) lp = l;
      for (int l = 4; l <= n; ++l) {
        const double c = tt(l, j) - 273;
        items.clear();
        items.emplace_back(y(j) * 1000);
        items.emplace_back(ti(l));
        items.emplace_back(c);
        append_row(three, items);
        if (l > lp && c < 450) break;
      }
    }
  }
  rt::outln(" ");
  // The chain stops at the first table that cannot be written, and the plots below are then
  // skipped.
  bool ok = write_or_name(nm.peak, peak) && write_or_name(nm.temp, tab) && write_or_name(nm.rate, rtab);
  if (ok && menu_run) ok = write_or_name(nm.three_d, three);
  rt::outln();
  rt::outln(">> Output data : ");
  rt::outln();
  rt::outln("- Peak temperature from the center line  : " + nm.peak);
  rt::outln("- Time-Temperature tables  : " + nm.temp);
  rt::outln("- Time-dT/dt tables  : " + nm.rate);
  rt::outln();
  if (s == 0 && ok) {
    if (gnuplot::gnuconfig41(nm.peak, nm.temp, nm.rate) == gnuplot::run_ok) {
      (void)(wait_plot ? gnuplot::rungplot(rt::scratch("gnu_scr/plotcalcul41.sh"))
                       : gnuplot::rungplot2(rt::scratch("gnu_scr/plotcalcul41.sh")));
      gnuplot::closegplot();
    }
    if (menu_run && gnuplot::gnuconfig67(nm.three_d) == gnuplot::run_ok) {
      (void)gnuplot::rungplot2(rt::scratch("gnu_scr/plotcalcul67.sh"));
      gnuplot::closegplot();
    }
  }
}

// A larger array is kept as it is, so grids lent by a caller are reused between runs. Growing
// discards the old contents.
void ensure(rt::Array1<double>& a, long n) {
  if (!a.allocated() || a.extent(1) < n) {
    a.release();
    a.allocate(n);
  }
}

void ensure(rt::Array2<double>& a, long n, long m) {
  if (!a.allocated() || a.extent(1) < n || a.extent(2) < m) {
    a.release();
    a.allocate(n, m);
  }
}

void one_torch(const WeldHeat& w, const RosenthalGrid& g, bool menu_run, bool progress, bool wait_plot,
               rt::Array1<double>& radius, rt::Array2<double>& tt, rt::Array1<double>& ti, int ndim2,
               rt::Array1<double>& y, rt::Array1<double>& tpr, int s, double& mz, double& haz, double& intreg,
               std::string& gname, std::string& fname) {
  ensure(radius, g.n);
  ensure(ti, g.n);
  ensure(tt, g.n, ndim2);
  rt::Array2<double> rate;
  rate.allocate(g.n, ndim2);
  RosenthalRun run;
  // On a fault mz, haz, intreg and both names keep the caller's values, and y and tpr come back
  // unallocated.
  const std::string fault = rosenthal_core(w, g, ndim2, radius, ti, tt, rate, y, tpr, run);
  if (!fault.empty()) {
    rt::outln(fault);
    y.release();
    tpr.release();
    return;
  }
  mz = run.mz;
  haz = run.haz;
  intreg = run.intreg;
  one_torch_output(w, g, ndim2, s, menu_run, progress, wait_plot, radius, ti, tt, rate, y, tpr, run, gname, fname);
  // This must come after the output, which subtracts 273 itself; the caller receives tt in
  // Celsius.
  for (long j = 1; j <= tt.extent(2); ++j)
    for (long l = 1; l <= tt.extent(1); ++l) tt(l, j) -= 273;
  // For other values of s the caller keeps the positions and their peaks.
  if (s == 0) {
    y.release();
    tpr.release();
  }
}

}  // namespace

void rosenthal(rt::Array1<double>& radius, rt::Array2<double>& tt, rt::Array1<double>& ti, int ndim2,
               rt::Array1<double>& y, rt::Array1<double>& tpr, int s, double& heat_inp, double& ti8_5, double& t0,
               double& mz, double& haz, double& intreg, std::string& gname, std::string& fname) {
  WeldHeat w;
  // The presets go back to the caller even if the user leaves the dialogue; accepted input
  // replaces them below.
  heat_inp = w.hi;
  ti8_5 = w.ti8_5;
  t0 = w.t0;
  y.release();
  tpr.release();
  if (!rosenthal_dialogue(w)) return;
  heat_inp = w.hi;
  ti8_5 = w.ti8_5;
  t0 = w.t0;
  one_torch(w, RosenthalGrid{}, s == 0, false, false, radius, tt, ti, ndim2, y, tpr, s, mz, haz, intreg, gname,
            fname);
}

void rosenthal2(rt::Array1<double>& radius, rt::Array2<double>& tt, rt::Array1<double>& ti, int ndim2,
                rt::Array1<double>& y, rt::Array1<double>& tpr, int s, double& heat_inp, double& ti8_5, double& t0,
                double& mz, double& haz, double& intreg, std::string& gname, std::string& fname) {
  y.release();
  tpr.release();
  // The negated comparisons also reject NaN. The upper limit keeps 773 - t0 in WeldHeat::from
  // above zero.
  if (!(heat_inp > 0) || !(t0 > 0) || !(t0 < 773)) {
    rt::outl("?? heat input " + number(heat_inp) + " kJ/mm or preheat " +
             number(t0) + " K out of range (above 0; 0 to 773 K)");
    return;
  }
  const WeldHeat w = WeldHeat::from(heat_inp, t0);
  ti8_5 = w.ti8_5;
  // 5000 steps of 0.01 mm reach 50 mm from the centre line.
  one_torch(w, RosenthalGrid{5000, 1e-5}, false, true, true, radius, tt, ti, ndim2, y, tpr, s, mz, haz, intreg,
            gname, fname);
}

namespace {

constexpr double kPeak3 = 2276.417449665529;  // 0.9 * 10800 * 2/(pi e)
// At 2 um per step this is 20 m; the limit ends the search when t0 is too high for the peaks to
// fall far enough.
constexpr long kMaxSteps = 10000000;

// Fusion and HAZ grid indices of a pass whose peaks are t0 + kPeak3/(rho c v r^2)
// on radius(i) = i * 2 um; false when they lie beyond kMaxSteps.
bool pass_zones(double t0, int& n, int& k) {
  auto tp = [&](long i) {
    const double r = static_cast<double>(i) * 2e-6;
    return t0 + kPeak3 / (kRhoCV * r * r);
  };
  n = 0;
  k = 0;
  // With t0 = 293 K the peak first drops below 1793 K at i = 3184 (6.368 mm), and lies more than
  // 670 K lower at i = 4282 (8.564 mm). Unlike in rosenthal_core, there is no 1 K margin and no
  // stored grid.
  for (long i = 1; i <= kMaxSteps && n == 0; ++i)
    if (tp(i) < kFusion) n = static_cast<int>(i);
  if (n == 0) return false;
  for (long i = n; i <= kMaxSteps && k == 0; ++i)
    if (tp(n) - tp(i) > kHazDepth) k = static_cast<int>(i);
  return k != 0;
}

// Peak of the first grid point beyond y.
double peak_beyond(double t0, double y) {
  // A y that falls exactly on a grid point takes the next one. y must be finite, or the search
  // does not end.
  long i = 1;
  while (!(static_cast<double>(i) * 2e-6 > y)) ++i;
  const double r = static_cast<double>(i) * 2e-6;
  return t0 + kPeak3 / (kRhoCV * r * r);
}

}  // namespace

void rosenthal3(rt::Array1<double>& y3, rt::Array2<double>& t3, rt::Array1<double>& ti3, int ndim, int ndim2,
                int& sel, rt::Array1<double>& tpr, rt::Array1<double>& tpr2) {
  // The outputs are emptied first, and the later failure exits release tpr once it is allocated,
  // so a run that stops before its tables are computed hands back no arrays.
  for (auto* a : {&y3, &ti3, &tpr, &tpr2}) a->release();
  t3.release();
  if (ndim < 2 || ndim2 < 2) {
    rt::outl("?? dual torch: " + std::to_string(ndim) + " times and " + std::to_string(ndim2) +
             " positions (2 or more each)");
    return;
  }
  constexpr double kPause = 22.5;
  const WeldHeat first;  // the presets
  // Cycles are computed for positions 1 to ndim2 - 1, so 80 gives 79; this is why at least 2 are
  // required above.
  const int last = ndim2 - 1;
  int n = 0, k = 0;
  if (!pass_zones(first.t0, n, k)) {
    rt::outln("?? dual torch: the HAZ of the first pass lies beyond the distance grid; no tables");
    return;
  }
  const double inc = (static_cast<double>(k) * 2e-6 - static_cast<double>(n) * 2e-6) / ndim2;
  const double fusion_r = static_cast<double>(n) * 2e-6;
  rt::Array1<double> y, t0d2;
  y.allocate(ndim2);
  t0d2.allocate(ndim2);
  tpr.allocate(ndim2);
  for (int j = 1; j <= ndim2; ++j) {
    y(j) = j * inc + fusion_r;
    tpr(j) = peak_beyond(first.t0, y(j));
  }
  // First pass up to the first time beyond the pause.
  sel = 0;
  // sel becomes 2251: 2250 / 100 equals the pause of 22.5 s and does not pass it, 2251 / 100 =
  // 22.51 does.
  for (int i = 1;; ++i)
    if (static_cast<double>(i) / 100.0 > kPause) {
      sel = i;
      break;
    }
  if (sel > ndim) {
    rt::outl("?? dual torch: " + std::to_string(ndim) + " times do not reach the second pass");
    tpr.release();
    return;
  }
  rt::Array2<double> t;
  t.allocate(sel, ndim2);
  for (int j = 1; j <= last; ++j) {
    for (int i = 1; i <= sel; ++i) t(i, j) = rosenthal_cycle(first, tpr(j), static_cast<double>(i) / 100.0);
    t0d2(j) = t(sel, j);
  }
  // Second pass: each position's own preheat, cooling parameter and t8/5.
  std::vector<WeldHeat> second(static_cast<std::size_t>(ndim2) + 1);
  std::vector<double> inc2(static_cast<std::size_t>(ndim2) + 1, 0.0);
  int n2_last = 0;
  for (int j = 1; j <= last; ++j) {
    WeldHeat w;
    w.t0 = t0d2(j);
    // The formulas of WeldHeat::from with the power fixed at 10800, the value also folded into
    // kPeak3. A result from a t0 of 773 K or more is dropped by the check below.
    w.teta_1 = 1.0 / (1.0 / (773.0 - w.t0) - 1.0 / (1073.0 - w.t0));
    w.ti8_5 = 10800.0 / (w.teta_1 * kTwoPiLambdaV);
    int n2 = 0, k2 = 0;
    // A point still at 773 K or hotter when the second torch arrives cannot cool from 1073 to 773
    // K, so it has no t8/5 and the whole run stops.
    if (!(w.t0 < 773.0) || !pass_zones(w.t0, n2, k2)) {
      rt::outln("?? dual torch: the second pass has no HAZ on the distance grid; no tables");
      tpr.release();
      return;
    }
    second[static_cast<std::size_t>(j)] = w;
    inc2[static_cast<std::size_t>(j)] = (static_cast<double>(k2) * 2e-6 - static_cast<double>(n2) * 2e-6) / ndim2;
    if (j == last) n2_last = n2;
  }
  // These are allocated only after each computed position has passed its checks.
  y3.allocate(ndim2);
  tpr2.allocate(ndim2);
  ti3.allocate(ndim);
  t3.allocate(ndim, ndim2);
  for (int j = 1; j <= last; ++j) {
    const WeldHeat& w = second[static_cast<std::size_t>(j)];
    y3(j) = j * inc2[static_cast<std::size_t>(j)] + static_cast<double>(n2_last) * 2e-6;
    tpr2(j) = peak_beyond(w.t0, y3(j));
  }
  for (int i = 1; i < sel; ++i) ti3(i) = static_cast<double>(i) / 100.0;
  // The second part counts on from the last time of the first: with sel = 2251, ti3(2250) and
  // ti3(2251) are both 22.50 s and ti3(2252) is 22.51 s.
  for (int i = sel; i <= ndim; ++i) ti3(i) = ti3(sel - 1) + static_cast<double>(i - sel) / 100.0;
  for (int j = 1; j <= last; ++j) {
    const WeldHeat& w = second[static_cast<std::size_t>(j)];
    for (int i = 1; i < sel; ++i) t3(i, j) = t(i, j);
    // The second pass starts from the temperature the point then has.
    t3(sel, j) = t0d2(j);
    // The clock of the second cycle restarts at 0.01 s. Sample sel is set directly above because
    // its time would be 0, by which rosenthal_cycle would divide.
    for (int i = sel + 1; i <= ndim; ++i)
      t3(i, j) = rosenthal_cycle(w, tpr2(j), static_cast<double>(i - sel) / 100.0);
  }
  rt::outl("first torch ", sel);
  rt::outl("second torch ", ndim - sel);
  // The single-torch menu run writes its 3D table under the same name, so each run replaces the
  // other's file.
  const std::string name = kDir + "3D_Time-dTdt_tables_rosenthal.txt";
  std::string tab;
  tab.reserve(static_cast<std::size_t>(ndim) * static_cast<std::size_t>(last) * 44);
  for (int j = 1; j <= last; ++j) {
    const float yj = static_cast<float>(y3(j) * 1000);
    // An exact comparison in single precision: only a position whose rounded distance is this very
    // number has its rows echoed to the console.
    const bool shown = yj == 8.5102f;
    for (int i = 1; i <= ndim; ++i) {
      // Marks where the row starts, so the echo can show it without its line end. The view is used
      // before tab grows again, since growth could move the text.
      const std::size_t from = tab.size();
      for (float v : {yj, static_cast<float>(ti3(i)), static_cast<float>(t3(i, j) - 273)})
        if (!rt::append_list_single(tab, v)) tab += rt::list(v);
      if (shown) rt::outln(std::string_view(tab).substr(from));
      tab += '\n';
    }
  }
  if (!write_or_name(name, tab)) return;
  if (gnuplot::gnuconfig67(name) == gnuplot::run_ok) {
    (void)gnuplot::rungplot2(rt::scratch("gnu_scr/plotcalcul67.sh"));
    gnuplot::closegplot();
  }
}

}  // namespace metmod

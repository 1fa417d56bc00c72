/*
 * Predicts the phase fractions of a steel after a weld thermal cycle and tabulates them over
 * distance from the weld. haz_chain is the core: it takes a cycle in kelvin through grain growth,
 * transformation start and growth kinetics into a HazResult. micro runs it once on a cycle from
 * the input file, while micro2 and micro3 run it per distance on computed temperature fields, for
 * one or two passes. Between passes the precipitate state of each distance is kept, so the second
 * pass starts from what the first one left.
 */
#include "models/metmod_haz.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "core/console.h"
#include "core/files.h"
#include "core/scratch.h"
#include "models/mapex_haz.h"
#include "models/metmod_grain_growth.h"
#include "models/metmod_record.h"
#include "models/metmod_rosenthal.h"
#include "models/metmod_text_readers.h"
#include "numerics/mathbox_sampled.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_weld_figs.h"
#include "services/editbox_progress.h"

namespace metmod {

namespace {

bool micro_folder_ok() {
  if (std::filesystem::is_directory(kMicroDir)) return true;
  rt::outl("?? the result folder " + std::string(kMicroDir) + " is missing");
  return false;
}

// Needs all eight elements, as read_micro_input allocates them, with iron last.
void show_composition(const rt::Array1<double>& cwt) {
  rt::outln();
  rt::outl("   Alloy compositions ");
  rt::outln();
  rt::outl("     C      Si      Mn      Ni      Mo     Cr      V     Fe     (wt%)");
  rt::outf("(8F8.4)", cwt(1), cwt(2), cwt(3), cwt(4), cwt(5), cwt(6), cwt(7), cwt(8));
}

}  // namespace

// With points false, only cwt is filled, and ti, t and n stay as passed. On failure the reason
// goes to the console, and cwt, ti, t and n are left alone.
bool read_micro_input(rt::Array1<double>& cwt, bool points, rt::Array1<double>& ti, rt::Array1<double>& t,
                      int& n, bool show) {
  std::optional<std::string> text;
  if (std::filesystem::is_regular_file(kMicroInput)) text = rt::read_file(kMicroInput);
  if (!text) {
    rt::outl("?? cannot read " + std::string(kMicroInput));
    return false;
  }
  const auto composition = [](const MicroInput& in, rt::Array1<double>& c) {
    c.release();
    c.allocate(8);
    for (int i = 1; i <= 8; ++i) c(i) = in.cwt[static_cast<std::size_t>(i - 1)];
  };
  MicroInput in;
  std::string message;
  bool profile = false;
  if (!parse_micro_input(*text, points, in, message, profile)) {
    // A refused profile follows the composition block, as the file is read.
    MicroInput head;
    std::string unused;
    bool unused_profile = false;
    // This second parse, without points, recovers the composition when the profile was the part
    // refused. Its message is dropped, so the first one is what gets reported.
    if (profile && show && parse_micro_input(*text, false, head, unused, unused_profile)) {
      rt::Array1<double> c;
      composition(head, c);
      show_composition(c);
    }
    rt::outl(message);
    return false;
  }
  composition(in, cwt);
  if (!points) return true;
  if (show) show_composition(cwt);
  n = static_cast<int>(in.points.size());
  ti.release();
  t.release();
  ti.allocate(n);
  t.allocate(n);
  for (int i = 1; i <= n; ++i) {
    ti(i) = in.points[static_cast<std::size_t>(i - 1)].first;
    t(i) = in.points[static_cast<std::size_t>(i - 1)].second;
  }
  if (show) {
    rt::outln();
    rt::outl(">> Read temperature profile");
  }
  return true;
}

// Takes tk in kelvin and fills r; st holds the precipitate state at the start and is overwritten
// with the state at the limiting point. Grain growth runs on the first n_grain points, the
// transformation on all n, so n_grain must not exceed n. False means a refused start mode or no
// start temperature; r is then partly filled.
bool haz_chain(const rt::Array1<double>& ti, const rt::Array1<double>& tk, int n, int n_grain,
               const rt::Array1<double>& cwt, PrecipitateState& st, int& m, int s, bool messages,
               HazResult& r, bool grain_table) {
  double daust = 0, wnbmat = 0;
  // Status 2, a table that could not be written, still comes with results, so the chain goes on.
  if (limaustegg(ti, tk, n_grain, daust, wnbmat, st.fnbc1, st.fnbc2, st.rnbc1, st.rnbc2, st.ftin, st.rtin,
                 r.gname, m, s, grain_table) == 1)
    return false;
  r.t.release();
  r.t.allocate(n);
  // Grain growth works in kelvin, while the mapex calls and the temperatures in r are in Celsius.
  for (int i = 1; i <= n; ++i) r.t(i) = tk(i) - 273.0;
  const rt::Array1<double>& t = r.t;
  if (messages) {
    rt::outln();
    rt::outln(name_record("('>> Limiting Austenite grain size = ',F10.2,' um')", daust * 1e6));
    rt::outln(name_record("('>> Nb concentration in solution  = ',F10.2,' at.ppm')", wnbmat * 1e6));
  }
  r.gs = daust;
  r.cnb = wnbmat;
  if (messages) {
    rt::outln();
    rt::outl(">> Calculate start transformation temperatures");
  }
  if (!mapex::fer_start(ti, t, r.gs, r.cnb, n, cwt, r.tsf) || !mapex::bai_start(ti, t, n, r.cnb, r.tsb))
    return false;
  if (messages) {
    rt::outln();
    rt::outln(name_record("('>> Expected Ferrite start temperature : ',F6.1,' C')", r.tsf));
    rt::outln(name_record("('>> Expected Bainite start temperature : ',F6.1,' C')", r.tsb));
    rt::outln();
  }
  // Cooling meets the higher start temperature first. Equal values count as bainite first.
  r.ferrite_first = r.tsf > r.tsb;
  r.ts = r.ferrite_first ? r.tsf : r.tsb;
  r.ma = mapex::ma_frac(r.ts);
  if (messages) {
    rt::outln();
    rt::outln(name_record("('>> START TRANSFORMATION TEMPERATURE = ',F8.1,'C')", r.ts));
    rt::outln();
  }
  const double g = std::exp(-(r.ts - 586) * (r.ts - 586) / 648);
  if (messages) rt::outl(">> Calculate growth kinetics and phase fraction");
  for (auto* a : {&r.fa, &r.fb, &r.ft}) {
    a->release();
    a->allocate(n);
  }
  const double top = 1.0 - r.ma;
  double bainite = 0;
  int k = n;
  if (r.ferrite_first) {
    // The order matters: fer_grw fills fa, fer_trans derives the transition temperature tfb from
    // it, and bai_grw starts bainite at tfb.
    mapex::fer_grw(ti, t, r.tsf, r.gs, r.cnb, n, r.ma, r.fa);
    r.tfb = 0;
    mapex::fer_trans(ti, t, r.fa, r.ma, n, r.tsf, r.tfb);
    mapex::bai_grw(ti, t, r.tfb, r.gs, r.cnb, n, 1, r.fb);
    if (messages) {
      rt::outln();
      rt::outln(name_record("('>> Ferrite -> Bainite Transition Temperature TFB = ',F6.1)", r.tfb));
    }
    // A tfb of 0 stands for no transition: ferrite takes all but the M/A share, and k is the first
    // point above top, or n if there is none.
    if (r.tfb == 0) {
      for (int i = 1; i <= n; ++i) {
        r.ft(i) = r.fa(i);
        if (r.fa(i) > top) {
          k = i;
          break;
        }
      }
      r.ferrite = top;
    } else {
      for (int i = 2; i <= n; ++i) {
        // Points that do not cool are skipped, since heating passes the same temperatures. k
        // becomes the first cooling point at or below tfb, where the ferrite fraction is frozen.
        if (t(i) >= t(i - 1)) continue;
        if (t(i) > r.tfb) {
          r.ft(i) = r.fa(i);
        } else {
          k = i;
          break;
        }
      }
      const double fk = r.fa(k);
      r.ferrite = fk;
      bainite = 1.0 - fk - r.ma;
      for (int j = k; j <= n; ++j) {
        // Bainite fills what ferrite left: fk = 0.3 and fb = 0.5 give 0.3 + 0.5 * 0.7 = 0.65.
        r.ft(j) = fk + r.fb(j) * (1.0 - fk);
        if (r.ft(j) > top) break;
      }
    }
  } else {
    r.tfb = 0;
    mapex::bai_grw(ti, t, r.tsb, r.gs, r.cnb, n, 2, r.fb);
    for (int i = 1; i <= n; ++i) r.ft(i) = r.fb(i);
    // In this branch k marks the first point more than 5 % transformed, and stays n when there is
    // none.
    for (int i = 1; i <= n; ++i)
      if (r.ft(i) > 0.05) {
        k = i;
        break;
      }
    r.ferrite = 0;
    bainite = top;
  }
  r.k = k;
  r.tef = t(k);
  r.fef = r.ft(k);
  // Above 586 C all bainite counts as degenerate. Below, the upper share a grows as g decays: at
  // 586 g is 1 and a about 0.013, at 550 g is exp(-2) = 0.135 and a about 0.87. The two parts add
  // up to bainite in either case.
  if (r.ts > 586) {
    r.dub = bainite;
    r.ub = 0;
  } else {
    const double a = (12.8 - (10.660628572149689 * g + 2)) / 10.8;
    r.ub = a * bainite;
    r.dub = (1 - a) * bainite;
  }
  if (messages) {
    rt::outln();
    rt::outl(">> Ferrite Fraction = ");
    rt::outf("(F6.1)", r.ferrite * 100);
    rt::outl(">> Degenerative upper Bainite Fraction = ");
    rt::outf("(F6.1)", r.dub * 100);
    rt::outl(">> Upper Bainite Fraction = ");
    rt::outf("(F6.1)", r.ub * 100);
    rt::outl(">> M/A Fraction = ");
    rt::outf("(F6.1)", r.ma * 100);
    rt::outln();
  }
  return true;
}

// Needs r from a completed haz_chain over the same ti and n. The second file is tried even when
// the first fails, and both failures are named.
bool write_chain_files(const rt::Array1<double>& ti, int n, const HazResult& r) {
  const std::string coord = std::string(kMicroDir) + "coord_transition.txt";
  const std::string frac = std::string(kMicroDir) + "fraction_transformed.txt";
  std::string a = rt::list("Temp(C) Frac") + "\n" + rt::list(r.tef, r.fef) + "\n";
  rt::Array1<double> icr;
  icr.allocate(n);
  mathbox::symdiv(ti, r.t, icr, n, 2);
  std::string b = rt::list("TIME(s) TEMP(C) FRACTION CR(C/s)") + "\n";
  const double top = 1.0 - r.ma;
  // Two points at each end are left out, and rows are kept between 5 % transformed and the M/A
  // limit. The sign of icr is turned so that cooling rates print as positive.
  for (int i = 3; i <= n - 2; ++i)
    if (r.ft(i) > 0.05 && r.ft(i) < top)
      b += rt::fmt("(F9.2,', ',F8.2,', ',F5.3,', ',F8.2)", ti(i), r.t(i), r.ft(i), -icr(i));
  bool ok = true;
  for (const auto& [name, text] : {std::pair{coord, a}, std::pair{frac, b}})
    if (!rt::write_file_atomic(name, text)) {
      rt::outl("?? cannot write " + name);
      ok = false;
    }
  return ok;
}

void micro() {
  if (!micro_folder_ok()) return;
  rt::Array1<double> cwt, ti, t;
  int n = 0;
  if (!read_micro_input(cwt, true, ti, t, n, true)) return;
  double top = -HUGE_VAL;
  for (int i = 1; i <= n; ++i) top = std::max(top, t(i));
  rt::outl(static_cast<long>(std::trunc(top)) + 273);
  // The profile is checked before haz_chain, so one that does not cool leaves no result files
  // behind.
  if (!map::CycleRates(ti, t, n).cools()) {
    rt::outl("?? " + std::string(kMicroInput) +
             ": the temperature profile has no cooling branch after its peak");
    return;
  }
  rt::Array1<double> tk;
  tk.allocate(n);
  for (int i = 1; i <= n; ++i) tk(i) = t(i) + 273.0;
  PrecipitateState st;
  // A cycle that never passes 900 C keeps this limiting index: its end.
  int m = n;
  HazResult r;
  if (!haz_chain(ti, tk, n, n, cwt, st, m, 1, true, r)) return;
  if (!write_chain_files(ti, n, r)) return;
  (void)gnuplot::gnuconfig40(r.gname, m, 1);
}

namespace {

constexpr int kDistances = 100;

std::string table_header() {
  std::string s =
      "\n   Dist(mm)  | PeakTemp(C) | AustGS(um)  | CNB(at.ppm) |  TStart(C)  |  Ferrite(%) | "
      "GranBain(%) |  UppBain(%) | MartAust(%) | FNBC1_F(e-3)| FNBC2_F(e-3)|  FTIN_F(e-3)| "
      "RNBC1_F(e-9)| RNBC2_F(e-9)|  RTIN_F(e-9)\n";
  for (int i = 0; i < 15; ++i) {
    if (i) s += '|';
    s += std::string(13, '-');
  }
  return s;
}

constexpr const char* kFileHeader =
    "  Dist.(mm) Peak Temp.(C) Aust.GS(um) CNB(at.ppm) Trans.Start.(C) Ferrite (%) Gran. Bain.(%) "
    "Upp.Bain.(%) "
    "Mart/Aust(%) FNBC1_F  FNBC2_F  RNBC1_F  RNBC2_F";

// The fifteen values of a distance: console line and result-file line.
void table_line(double y_mm, double peak_c, const HazResult& r, const PrecipitateState& st,
                std::string& file) {
  // v and f run in parallel, so a new value needs its format at the same place, and the column
  // headers must follow. Factors bring sizes to um, fractions to percent and niobium to at.ppm:
  // 8e-6 prints as 8.0.
  const double v[15] = {y_mm,           peak_c,          r.gs * 1e6,      r.cnb * 1e6,
                        r.ts,           r.ferrite * 100, r.dub * 100,     r.ub * 100,
                        r.ma * 100,     st.fnbc1 * 1000, st.fnbc2 * 1000, st.ftin * 1000,
                        st.rnbc1 * 1e9, st.rnbc2 * 1e9,  st.rtin * 1e9};
  static const char* const f[15] = {"(F8.2)", "(F8.1)", "(F8.1)", "(F8.1)", "(F8.1)",
                                    "(F8.2)", "(F8.2)", "(F8.2)", "(F8.2)", "(F8.5)",
                                    "(F8.5)", "(F8.5)", "(F8.2)", "(F8.2)", "(F8.2)"};
  std::string line = "  ";
  for (int i = 0; i < 15; ++i) {
    if (i) line += "   |  ";
    line += name_record(f[i], v[i]);
  }
  rt::outln(line);
  file +=
      rt::list(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13], v[14]);
  file += '\n';
}

}  // namespace

bool write_named(const std::string& name, const std::string& text) {
  if (rt::write_file_atomic(name, text)) return true;
  rt::outl("?? cannot write " + name);
  return false;
}

// Asks for one or two torches and, for each pass, computes a temperature field, runs haz_chain at
// 100 distances and writes a table and a figure. An end of input or a number below 1 leaves
// silently; a number above 2 is refused by name.
void micro2() {
  rt::outln();
  rt::outln();
  rt::outln("                   --- MICRO ---");
  rt::outln();
  rt::outln("   Microstructure prediction in HAZ of linepipe steel");
  rt::outln();
  rt::outln();
  rt::outln(">> Select welding scenario : ");
  rt::outln();
  rt::outln(" 1 - Single torch ");
  rt::outln();
  rt::outln(" 2 - Dual torch ");
  rt::outln();
  rt::out(" Selection : ");
  int passes = 0;
  if (rt::ask(passes) != 0 || passes <= 0) return;
  if (passes > 2) {
    rt::outl("?? scenario " + std::to_string(passes) + " refused: 1 (single torch) or 2 (dual torch)");
    return;
  }
  if (!micro_folder_ok()) return;
  // Positions count from 1, so element 0 stays unused. The vector outlives the pass loop:
  // haz_chain stores each distance's end state here, and pass 2, in start mode 2, picks it up.
  std::vector<PrecipitateState> state(kDistances + 1);
  rt::Array1<double> radius, ti_r, y, tpr;
  rt::Array2<double> tt;
  for (int s = 1; s <= passes; ++s) {
    rt::Array1<double> cwt, none_ti, none_t;
    int none_n = 0;
    if (!read_micro_input(cwt, false, none_ti, none_t, none_n, false)) return;
    show_composition(cwt);
    double heat_inp = 0, ti8_5 = 0, t0 = 0, mz = 0, haz = 0, intreg = 0;
    std::string gname, hname;
    rosenthal(radius, tt, ti_r, kDistances, y, tpr, 1, heat_inp, ti8_5, t0, mz, haz, intreg, gname, hname);
    // An unallocated y is taken as the sign that there is no temperature field to work on.
    if (!y.allocated()) return;
    const int n = 9997;
    // A second pass keeps the first pass's table: it writes a file of its own.
    std::string lname = name_record("(A,F6.3,A,F5.2,A,I3,A)", std::string(kMicroDir) + "micro2_HI=", heat_inp,
                                    "kJmm-1_T85=", ti8_5, "s_T0=", static_cast<int>(t0 - 273), "C");
    lname += s == 1 ? ".txt" : "_pass" + std::to_string(s) + ".txt";
    std::string file = std::string(kFileHeader) + "\n";
    rt::outln(table_header());
    rt::Array1<double> ti, tk;
    ti.allocate(n);
    tk.allocate(n);
    int m = n;  // the first distance that never passes 900 C: the cycle's end
    std::string grain_table;
    for (int p = 1; p <= kDistances; ++p) {
      editbox::advbar1(p, kDistances);
      for (int k = 1; k <= n; ++k) {
        ti(k) = ti_r(k);
        // Rows 2 to 9998 of tt supply the 9997 points, so tt needs at least 9998 rows.
        tk(k) = tt(k + 1, p) + 273.0;
      }
      HazResult r;
      PrecipitateState& st = state[static_cast<std::size_t>(p)];
      // The grain-growth table and the chain files keep the last distance's:
      // they are written once, there.
      const bool last = p == kDistances;
      if (!haz_chain(ti, tk, n, n, cwt, st, m, s, false, r, last)) return;
      grain_table = r.gname;
      if (last) write_chain_files(ti, n, r);
      table_line(y(p) * 1000, tpr(p) - 273, r, st, file);
    }
    if (!write_named(lname, file)) return;
    if (gnuplot::gnuconfig42(lname, grain_table, hname, heat_inp, ti8_5, t0, mz, haz, intreg) ==
        gnuplot::run_ok) {
      (void)gnuplot::rungplot(rt::scratch("gnu_scr/plotcalcul42.sh"));
      gnuplot::closegplot();
    }
  }
}

// Like micro2, but both passes come from one field computed by rosenthal3, and sel is the row
// where the first pass ends.
void micro3() {
  if (!micro_folder_ok()) return;
  rt::Array1<double> y3, ti3, tpr, tpr2;
  rt::Array2<double> t3;
  int sel = 0;
  constexpr int kTimes = 10000;
  rosenthal3(y3, t3, ti3, kTimes, kDistances, sel, tpr, tpr2);
  if (!y3.allocated()) return;
  std::vector<PrecipitateState> state(kDistances + 1);
  const std::string name = std::string(kMicroDir) + "micro3output.txt";
  for (int q = 1; q <= 2; ++q) {
    rt::Array1<double> cwt, none_ti, none_t;
    int none_n = 0;
    if (!read_micro_input(cwt, false, none_ti, none_t, none_n, false)) return;
    std::string file = std::string(kFileHeader) + "\n";
    rt::outln(table_header());
    // With sel = 4000 the first pass takes rows 1 to 4000 and the second rows 4002 to 10000, which
    // is 5999 points.
    const int first = q == 1 ? 1 : sel + 2;
    const int last = q == 1 ? sel : kTimes;
    const int n = last - first + 1;
    rt::Array1<double> ti, tk;
    ti.allocate(n);
    tk.allocate(n);
    const rt::Array1<double>& peaks = q == 1 ? tpr : tpr2;
    // Grain growth gets n - 1 points below, so the default limiting index is the end of that
    // shorter cycle.
    int m = n - 1;
    // The two-pass tables hold cycles for all positions but the last.
    // The grain-growth table and the chain files keep the last position's.
    for (int p = 1; p < kDistances; ++p) {
      editbox::advbar1(p, kDistances);
      for (int k = 1; k <= n; ++k) {
        const int row = first + k - 1;
        // The second pass gets its own clock: with sel = 4000 its times are moved back by 40 s. t3
        // is used as kelvin without conversion.
        ti(k) = q == 1 ? ti3(row) : ti3(row) - sel / 100.0;
        tk(k) = t3(row, p);
      }
      HazResult r;
      PrecipitateState& st = state[static_cast<std::size_t>(p)];
      const bool final_pos = p == kDistances - 1;
      if (!haz_chain(ti, tk, n, n - 1, cwt, st, m, q, false, r, final_pos)) return;
      if (final_pos) write_chain_files(ti, n, r);
      table_line(y3(p) * 1000, peaks(p) - 273, r, st, file);
    }
    if (!write_named(name, file)) return;
  }
}

}  // namespace metmod

// Start maps: bainite and ferrite start temperatures of linear cooling
// cycles against cooling rate, niobium in solution and grain size.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "models/map_steel.h"
#include "models/mapex_haz.h"
#include "models/metmod_haz.h"
#include "models/metmod_record.h"

namespace metmod {

// Samples a steady cooling from 800 C, pts times per second. The first sample lies one step below
// 800 C and the last is the first one under stop. With cr 100, pts 100 and stop 400 a step is 1 C,
// so n is 401 and t(401) is 399.
void linear_cycle(double cr, double pts, double stop, rt::Array1<double>& ti, rt::Array1<double>& t, int& n) {
  constexpr int kMax = 100000;
  std::vector<double> a, b;
  // The cap ends a cycle too slow to reach stop: at 100 samples per second it covers 1000 s, so a
  // stop of 450 needs more than 0.35 C/s.
  for (int i = 1; i <= kMax; ++i) {
    a.push_back(i / pts);
    b.push_back(800.0 - cr * i / pts);
    if (b.back() < stop) break;
  }
  n = static_cast<int>(a.size());
  // Callers reuse the same arrays for cycle after cycle, so the old storage goes before the new
  // length is allocated.
  ti.release();
  t.release();
  ti.allocate(n);
  t.allocate(n);
  for (int i = 1; i <= n; ++i) {
    ti(i) = a[static_cast<std::size_t>(i - 1)];
    t(i) = b[static_cast<std::size_t>(i - 1)];
  }
}

namespace {

const std::string kBainDir = "./MAP_VAPH/vaph/micro_bainstart/";
const std::string kFerDir = "./MAP_VAPH/vaph/micro_ferstart/";

// Niobium (at.ppm) and grain sizes (um) in names and labels: the nearest
// integer, so that 1e-5 m shows as 10 however it was rounded on its way.
int shown(double v) { return static_cast<int>(std::lround(v * 1e6)); }

bool folder_ok(const std::string& dir) {
  if (std::filesystem::is_directory(dir)) return true;
  rt::outl("?? the result folder " + dir + " is missing");
  return false;
}

// The menu of a start-map tool; -1 for a word or the end of input.
int start_menu(const std::vector<std::string>& items) {
  rt::outln();
  rt::outln("    calculate : ");
  for (const std::string& it : items) {
    rt::outln();
    rt::outln("    " + it);
  }
  rt::outln();
  rt::outln("     Selection : ");
  int sel = 0;
  if (rt::ask(sel) != 0) return -1;
  return sel;
}


}  // namespace

void micro_bainstart() {
  const int sel = start_menu({" 0 - Exit", " 1 - TSF vs CR"});
  if (sel <= 0 || !folder_ok(kBainDir)) return;
  static constexpr double kSizes[3] = {5e-6, 2.6e-5, 8e-5};
  static constexpr double kNiobium[3] = {8.34e-6, 7.31e-5, 2.03e-4};
  rt::Array1<double> ti, t;
  for (double gs : kSizes)
    for (double cnb : kNiobium) {
      const std::string name =
          kBainDir + name_record("(A,I3,A,I3,A)", "TSBvsCR_CNB_", shown(cnb), "ppm_", shown(gs), "um.txt");
      std::string text = rt::list("CR(C/s), TSF(C), Undercooling(C) ") + "\n";
      rt::outln();
      rt::outln(name_record("(A,I3,A,I3,A)", "CNB_", shown(cnb), "ppm_", shown(gs), "um"));
      for (int cr = 1; cr <= 100; ++cr) {
        int n = 0;
        linear_cycle(cr, 100, 400, ti, t, n);
        double tsb = 0;
        mapex::bai_start(ti, t, n, cnb, tsb);
        // tsb restarts from 0 for each rate, and only a start above 400 C, where the cycle stops,
        // gets a row. A tsb of 600 gives an undercooling of 243.
        if (tsb > 400) text += rt::fmt("(E15.8,', ',E15.8,', ',E15.8)", static_cast<double>(cr), tsb, 843 - tsb);
      }
      if (!write_named(name, text)) return;
    }
}

void micro_ferstart() {
  rt::Array1<double> cwt, none_ti, none_t;
  int none_n = 0;
  // The composition is read before the menu appears, so a failed read ends the tool without a
  // question. The none_ variables only fill the argument places of a profile.
  if (!read_micro_input(cwt, false, none_ti, none_t, none_n, false)) return;
  const int sel = start_menu({" 0 - Exit", " 1 - TSF vs CNB", " 2 - Undercooling vs Phi*d2", " 3 - TSF vs CR"});
  if (sel <= 0 || !folder_ok(kFerDir)) return;
  rt::Array1<double> ti, t;
  int n = 0;
  if (sel == 2) {
    // One niobium level, the ferrite start of each cycle at gs = d.
    const double d = 1e-5, cnb = 2.04e-4;
    const std::string name = kFerDir + "output.txt";
    std::string text = rt::list("CNB GS PHID TSF CR ") + "\n";
    rt::outln();
    rt::outln(name_record("(A,I3,A,I3,A)", "CNB_", shown(cnb), "ppm_", shown(d), "um"));
    for (int k = 1; k <= 120; ++k) {
      // Forty points per decade: k = 40 gives phid 100 and k = 120 gives 10000. The divisor 100 is
      // d squared in square micrometres, so the rates run from 1 to 100 C/s.
      const double phid = std::pow(10.0, 1.0 + 3.0 * k / 120.0);
      const double cr = phid / 100.0;
      // The bound sits just under 1 so that rounding cannot drop the 1 C/s cycle; k = 39, about
      // 0.94 C/s, is skipped.
      if (!(cr >= 0.99 && phid <= 10000)) continue;
      linear_cycle(cr, 100, 450, ti, t, n);
      double tsf = 0;
      mapex::fer_start(ti, t, d, cnb, n, cwt, tsf);
      if (n > 199 && tsf > 400) text += rt::list(cnb * 1e6, d * 1e6, phid, tsf, cr) + "\n";
    }
    write_named(name, text);
    return;
  }
  if (sel == 3) {
    const double cr = 37.2, cnb = 2.04e-4, gs = 3.72e-5;
    const std::string name =
        kFerDir + name_record("(A,I3,A,I3,A)", "TSFvsCR_CNB_", shown(cnb), "ppm_", shown(gs), "um.txt");
    std::string text = rt::list("CR(C/s), TSF(C), Undercooling(C) ") + "\n";
    rt::outln();
    rt::outl(">> Writing in file :");
    rt::outln(name);
    linear_cycle(cr, 120, 450, ti, t, n);
    double tsf = 0;
    mapex::fer_start(ti, t, gs, cnb, n, cwt, tsf);
    const std::string line = rt::fmt("(E15.8,', ',E15.8,', ',E15.8,', ',E15.8)", cnb * 1e6, cr, tsf, 843 - tsf);
    rt::out(line);
    // The console shows the row in any case, but the file keeps only its header when the start is
    // not above 400 C.
    if (tsf > 400) text += line;
    write_named(name, text);
    return;
  }
  // Study 1: the 5 um series.
  const double gs = 5e-6;
  for (int cr : {1, 3, 10, 60}) {
    const std::string name = kFerDir + name_record("(A,I3,A,I3,A)", "CR_", cr, "Cs_", shown(gs), "um.txt");
    std::string text = rt::list(" CR(Cs), GS(um), CNB(ppm), TSF") + "\n";
    rt::outln();
    rt::outln(name_record("(A,I3,A,I3,A)", "CR_", cr, "Cs_", shown(gs), "um"));
    // The cycle depends on the rate alone, so all 30 niobium levels share it.
    linear_cycle(cr, 100, 450, ti, t, n);
    for (int j = 1; j <= 30; ++j) {
      const double cnb = 5e-6 + 2.05e-4 * j / 30;
      double tsf = 0;
      mapex::fer_start(ti, t, gs, cnb, n, cwt, tsf);
      text += rt::fmt("(E15.8,', ',E15.8,', ',E15.8,', ',E15.8)", static_cast<double>(cr), gs * 1e6, cnb * 1e6, tsf);
    }
    if (!write_named(name, text)) return;
  }
}

// Bisects between 450 and 780 C for the temperature at which the diffusion length of a cooling
// from 780 C matches len. After each round the answer lies between lower and lower + h. The first
// trial is 615 C, and h falls below 0.001 at the 19th halving. cr must be above 0 because the sum
// divides by it.
double ferstart_withoutnb_search(double cr, int& halvings) {
  auto c1 = [](double x) {
    // The float literals fix the coefficients at their single-precision values while the
    // arithmetic runs in double; plain double literals would shift the results slightly.
    return double(0.066287f) + double(9.3776e-4f) * x - double(2.29425e-6f) * x * x + double(1.2958e-9f) * x * x * x;
  };
  auto c2 = [](double x) {
    return double(-5.0114e-3f) + double(2.3236e-5f) * x - double(2.6833e-8f) * x * x +
           double(7.5899e-12f) * x * x * x;
  };
  auto omega = [&](double x) { return (c1(x) - 0.0028) / (c1(x) - c2(x)); };
  double lower = 450, h = 330, temp = lower;
  halvings = 0;
  for (int k = 1; k <= 250; ++k) {
    h = h / 2;
    ++halvings;
    temp = lower + h;
    const double len = (1e-5 / std::sqrt(2.0)) * 0.0042 / (c1(temp) - 0.0028);
    const double step = (780 - temp) / 500;
    double s = 0;
    for (int i = 1; i <= 500; ++i) {
      const double ti = 780 - i * (780 - temp) / 500;
      // step / cr is the time spent in one of the 500 temperature slices, each valued at its
      // colder end; difcarbon is given kelvin, omega Celsius.
      s += map::difcarbon(ti + 273) * omega(ti) * step / cr;
    }
    // A length already exceeded at temp means the start is hotter, so lower moves up. The search
    // returns only from a trial that falls short; the 250 rounds bound a run of trials that keep
    // exceeding len.
    if (std::sqrt(2 * s) > len)
      lower = temp;
    else if (h < 0.001)
      return temp;
  }
  return temp;
}

void ferstart_withoutnb() {
  for (int cr = 1; cr <= 100; ++cr) {
    int halvings = 0;
    rt::outl(cr, ferstart_withoutnb_search(cr, halvings));
  }
}

}  // namespace metmod

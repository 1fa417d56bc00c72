/*
 * Computes a recrystallized fraction from the velocity during a hold and, in cleaningvel, takes
 * jumps out of a delay curve. recfrac is a chain in which the steps build on each other: typed
 * times become waveform numbers, the velocity is smoothed and a line fitted to its end, the
 * velocity is normalised and integrated, and a second fit gives the divisor of the fraction. The
 * plotting calls leave the fit results in files, which are read back here. rfrac is filled last,
 * so a refused run leaves it as it was.
 */
#include "measurement/zupelbox_recfrac.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/process.h"
#include "core/scratch.h"
#include "core/text.h"
#include "measurement/zupelbox_files.h"
#include "measurement/zupelbox_fractions.h"
#include "numerics/mathbox_sampled.h"
#include "plots/gnuplot_linear_fits.h"
#include "plots/gnuplot_readback.h"
#include "plots/gnuplot_velocity_figs.h"

namespace zupelbox {

namespace fs = std::filesystem;

namespace {

void recfrac_prompt() {
  rt::outln();
  rt::outln();
  rt::outln(" Evaluation of the recrystallized fraction");
  rt::outln(" during isothermal annealing from velocity measurement");
  rt::outln(" The routine considers a two steps behaviour of the ");
  rt::outln(" velocity change during recrystallisation");
  rt::outln();
  rt::outln(" Indicate following parameters : ");
  rt::outln();
  rt::outln(" T0        = Time at the beginning of the holding time");
  rt::outln(" TMIN      = Time at the end of the first step");
  rt::outln(" T1 and T2 = Times used for the linear regression of the ");
  rt::outln("end of the holding time");
  rt::outln();
  rt::outln(" T0   TMIN    T1   T2 ");
  rt::outln();
}

}  // namespace

bool recfrac(const FileTable& fil, const rt::Array1<double>& ti, const rt::Array1<double>& t,
             rt::Array1<double>& rfrac, const rt::Array1<double>& hve, int nwf,
             const rt::Array1<double>& /*wf*/) {
  const std::string name(rt::trim(fil(16))), file(rt::trim(fil(2)));
  // Notes for the user, opened in an editor before the times are asked; without the editor the
  // path is printed instead.
  const std::string notes = "Zupel/analysis/ascan/" + name + "/Recfracinput.txt";
  if (rt::run({"kate", notes}) == 127)
    rt::outln(">> The text editor kate cannot be started: read " + notes + " yourself");
  (void)gnuplot::gnuconfig62(gnuplot::Names(fil.data(), FileTable::size()));

  recfrac_prompt();
  double t0 = 0, tmin = 0, t1 = 0, t2 = 0;
  // Asked once: an answer that cannot be read ends the calculation and is not asked again.
  if (const int st = rt::ask(t0, tmin, t1, t2); st != 0) {
    rt::outln(st < 0 ? " End of input: no recrystallized fraction"
                     : " ?? T0 TMIN T1 T2 must be four times (s): no recrystallized fraction");
    return false;
  }
  // Each search goes on from the previous result and takes the first
  // waveform strictly later than the time.
  bool found = true;
  // After the first miss found is false, so the later searches skip their loop and print nothing:
  // one message appears, and the 0 returned is not used as an index.
  auto later = [&](int from, double time, const char* what) {
    for (int i = from; found && i <= nwf; ++i)
      if (ti(i) > time) return i;
    if (found)
      rt::out(rt::fmt("(' ?? No waveform later than ',A,' =',F12.3,' s: no recrystallized fraction')", what,
                      time));
    found = false;
    return 0;
  };
  // Since each search starts at the result before it, a <= b <= c <= d holds even when the times
  // were typed out of order.
  const int a = later(1, t0, "T0");
  const int b = later(a, tmin, "TMIN");
  const int c = later(b, t1, "T1");
  const int d = later(c, t2, "T2");
  if (!found) return false;
  // Waveform d is left out: a = 11 and d = 61 give the 50 waveforms 11 to 60.
  const int nwf2 = d - a;
  if (nwf2 < 3) {
    rt::outl(" ?? Fewer than three waveforms from T0 to T2: no recrystallized fraction");
    return false;
  }
  const std::string folder = "./Zupel/analysis/Zupel_init/" + name;
  if (name.empty() || !fs::is_directory(folder)) {
    rt::outln(" ?? The result folder " + folder + " does not exist: no recrystallized fraction");
    return false;
  }
  // The time of the waveform found replaces the typed one, so that the elapsed time of the first
  // row is exactly 0: with 10.0 typed and a waveform at 10.2, the count starts at 10.2.
  t0 = ti(a);
  tmin = ti(b);
  const double v0 = hve(a), vmin = hve(b), v1 = hve(c);

  // The smoothed velocity of every waveform (mm/us), so that row i of the
  // smoothed table stands for waveform i.
  std::vector<std::array<double, 3>> rows;
  for (int i = 1; i <= nwf; ++i) rows.push_back({ti(i), t(i), hve(i) / 1000.0});
  SmoothedVelocity sm;
  if (!smooth_velocity(rows, sm)) {
    if (!sm.message.empty()) rt::outln(sm.message);
    rt::outln(" ?? The velocity could not be smoothed into " + rt::scratch("tmp/temp_velocity_smooth.txt") +
              ": no recrystallized fraction");
    return false;
  }

  // Element 0 stays empty so that the files count from 1: the first fit, the result table and the
  // second fit.
  const std::array<std::string, 4> fname{"", folder + "/fit_" + file, folder + "/REC_FRAC_" + file,
                                         folder + "/fit2_" + file};
  const gnuplot::Names fn(fname.data(), fname.size());
  // The smoothed table has no header: gnuplot's point k is its row k + 1.
  remove_quietly(fname[1]);
  (void)gnuplot::gnuconfig63(fn, gnuplot::Names(fil.data(), FileTable::size()), c - 1, d - 1);
  std::array<double, 2> line{};
  // The status of the plotting call is dropped, so this read is the check of the fit. The file was
  // removed beforehand, or the line of an earlier run could be taken for this one.
  if (gnuplot::read_print_values(fname[1], line) != 0) {
    rt::outln(" ?? No straight line fitted to the end of the hold (" + fname[1] +
              "): no recrystallized fraction");
    return false;
  }
  const double intercept = line[0], slope = line[1];

  rt::Array1<double> vnorm;
  vnorm.allocate(nwf);
  // Outside the hold the value is 1. From a to b the velocity is scaled to run from 1 to 0, from b
  // to c back from 0 towards 1, and from c on it is divided by the fitted line. With v0 = 5900,
  // vmin = 5850 and v1 = 5950, a velocity of 5875 before b gives 0.5, and so does 5900 after b.
  // The line is in mm/us, hence the factor 1000.
  for (int i = 1; i <= nwf; ++i) {
    if (i < a || i >= d) vnorm(i) = 1.0;
    else if (i < b) vnorm(i) = (hve(i) - vmin) / (v0 - vmin);
    else if (i < c) vnorm(i) = (hve(i) - vmin) / (v1 - vmin);
    else vnorm(i) = hve(i) / (1000.0 * (intercept + slope * ti(i)));
  }
  rt::Array1<double> tn, tin, hvec, hven, intv, frac;
  for (auto* x : {&tn, &tin, &hvec, &hven, &intv, &frac}) x->allocate(nwf2);
  // Row k holds waveform a + k - 1, so the rows cover a to d - 1.
  for (int k = 1; k <= nwf2; ++k) {
    const int i = a + k - 1;
    tn(k) = ti(i) - t0;
    tin(k) = t(i);
    hvec(k) = hve(i);
    hven(k) = vnorm(i);
  }
  mathbox::num_int_matarea(tn, hven, intv, nwf2);
  // Together with tn(1) = 0 this makes the first fraction 0.
  intv(1) = 0.0;

  // Written twice: first without the fraction, as input of the second fit, then again with the
  // column that this fit makes possible.
  auto table = [&](bool with_fraction) {
    std::string s = rt::list("WAVEFORM  TIME  TEMPERATURE  VEL VNORM INT FRACTION") + "\n";
    for (int k = 1; k <= nwf2; ++k)
      s += (with_fraction ? rt::list(a + k, tn(k), tin(k) - 273.0, hvec(k), hven(k), intv(k), frac(k))
                          : rt::list(a + k, tn(k), tin(k) - 273.0, hvec(k), hven(k), intv(k))) +
           "\n";
    return s;
  };
  remove_quietly(fname[3]);
  if (!rt::write_file_atomic(fname[2], table(false))) {
    rt::outln(" ?? " + fname[2] + " cannot be written: no recrystallized fraction");
    return false;
  }
  // REC_FRAC has a header line (gnuplot's point 0): its last 50 rows are
  // the points from nwf2 - 49 on.
  (void)gnuplot::gnuconfig64(fn, nwf2 + 1);
  std::array<double, 2> end{};
  // end[0] is the divisor of the fraction, so zero and values that are not finite are refused
  // along with a failed read.
  if (gnuplot::read_print_values(fname[3], end) != 0 || end[0] == 0.0 || !std::isfinite(end[0])) {
    rt::outln(" ?? No usable line fitted to the end of the integral (" + fname[3] +
              "): no recrystallized fraction");
    return false;
  }
  // A row whose integral less elapsed time equals the fitted value gets 1: an integral of 80 at
  // 100 s with end[0] = -20 gives (80 - 100) / -20 = 1.
  for (int k = 1; k <= nwf2; ++k) frac(k) = (intv(k) - tn(k)) / end[0];
  if (!rt::write_file_atomic(fname[2], table(true))) {
    rt::outln(" ?? " + fname[2] + " cannot be written: no recrystallized fraction");
    return false;
  }
  (void)gnuplot::gnuconfig65(fn);

  // Waveforms up to a count as not recrystallized (0), those from d on as fully recrystallized
  // (1).
  for (int i = 1; i <= nwf; ++i) {
    if (i <= a) rfrac(i) = 0.0;
    else if (i < d) rfrac(i) = frac(i - a);
    else rfrac(i) = 1.0;
  }
  return true;
}

// Writes and plots the size of the slope at each inner waveform so that the user can choose a
// limit, then flattens the delays whose slope exceeds it. The delays stay as they are when no
// limit is read.
void cleaningvel(const rt::Array1<double>& ti, const rt::Array1<double>& t, rt::Array1<double>& de, int nwf) {
  // The centred quotient of waveform i - 1 needs waveforms i - 2 and i.
  auto quotient = [&](int i) { return (de(i) - de(i - 2)) / (ti(i) - ti(i - 2)); };
  std::string table;
  // Starts at 3 because the quotient reaches back two waveforms; the rows describe waveforms 2 to
  // nwf - 1.
  for (int i = 3; i <= nwf; ++i)
    table += rt::list(i - 1, ti(i - 1), t(i - 1), de(i - 1), std::abs(quotient(i))) + "\n";
  if (!rt::write_file_atomic(std::string(clean_delay_table), table))
    rt::outln(" ?? " + std::string(clean_delay_table) + " cannot be written");
  else (void)gnuplot::gnuconfig61(clean_delay_table);
  rt::outl(">> Indicate limiting differential value on delay ");
  rt::outl(" about 1e-3 < F < 1e-2");
  double f = 0.0;
  if (const int st = rt::ask(f); st != 0) {
    rt::outln(st < 0 ? " End of input: the delays are left as they are"
                     : " ?? The limit must be a number: the delays are left as they are");
    return;
  }
  // Works in place and in rising order, so later quotients use delays already replaced and can
  // differ from the plotted ones. With times 1, 2, 3, delays 0.010, 0.010, 0.050 and f = 0.005,
  // the quotient is 0.040 / 2 = 0.02 and the third delay becomes 0.010. The first two delays are
  // not changed.
  for (int i = 3; i <= nwf; ++i)
    if (std::abs(quotient(i)) > f) de(i) = de(i - 1);
}

}  // namespace zupelbox

/*
 * Calculates how attenuation develops with time, frequency or grain size, and merges measured
 * spectra with grain data. calcul7 and calcul8 follow a microstructure step by step:
 * texture::dirmatprop loads the constants of a phase, then the attenuation helper evaluates the
 * unified model with them, so the load must come first. calcul9 compares that model's wavenumber
 * with a root found by secant search. These three build their tables as text, save them and then
 * run gnuplot. build_attenuation_grain_stanke reads two tables whole and leaves the joining to
 * merge_grain_spectrum, which touches no file.
 */
#include "console/calcbox_evolution.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "console/calcbox_answers.h"
#include "console/calcbox_unit_factors.h"
#include "console/tosolve.h"
#include "core/array.h"
#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/process.h"
#include "core/scratch.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "materials/editbox_props.h"
#include "materials/texture_average.h"
#include "measurement/scatter_models.h"
#include "models/metmod_grain_growth.h"
#include "numerics/mathbox_stats.h"
#include "plots/gnuplot_images.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_scatter_figs.h"
#include "plots/gnuplot_script.h"
#include "services/editbox_progress.h"
#include "services/editbox_services.h"
#include "ultrasonic/dialogs/brenok_attenuation_curves.h"

namespace calcbox {

namespace {

// Runs a script that ends waiting for a key. gnuplot reads the key from the
// console's standard input: when that is not a terminal (answers piped in)
// it gets no input at all, so that it never takes the next answer.
void run_waiting_script(const std::string& script) {
  if (isatty(0)) {
    (void)gnuplot::rungplot2(script);
  } else {
    // An empty setting means that gnuplot is looked up by its plain name.
    std::string_view g = rt::trim(state_variables::gnu_direc);
    rt::RunOptions opt;
    opt.stdin_file = "/dev/null";
    opt.stdout_file = std::string(gnuplot::gnu_out_term);
    // Appending keeps what earlier gnuplot runs have already written to this file.
    opt.append_stdout = true;
    // The script actually run is the one images.script() names, so finish has to be called after
    // the run to complete the image output.
    gnuplot::ImageRun images(script);
    if (!images.ok()) {
      rt::outln("?? " + images.error() + ": nothing run");
      return;
    }
    const int st = rt::run(
        {g.empty() ? std::string("gnuplot") : std::string(g), "-p", gnuplot::local_path(images.script())},
        opt);
    (void)images.finish(st);  // an image not written whole is named there
    if (st != 0) rt::outln(gnuplot::failed_run_line(images));
  }
  gnuplot::closegplot();
}

// Unified-model attenuation (dB/mm) of one diameter at one frequency.
double attenuation(const Avg3& lame, const Avg3& mulame, const Avg3& ca, double dens, double t, int geo,
                   double diagra, double f) {
  // directscat fills all of these, but only the total atl is returned.
  double atl = 0, atlr = 0, atls = 0, x0l = 0, x0s = 0;
  scatter::cfloat xl;
  scatter::directscat(lame, mulame, ca, dens, t, geo, diagra, f, atl, atlr, atls, x0l, x0s, xl);
  return atl;
}

}  // namespace

// The arguments are references: the chosen temperature and geometry go back to the caller, and
// after a full run the constants left in them are those of material 1, loaded last in the loop.
void calcul7(Avg3& lame, Avg3& mulame, Avg3& ca, double& dens, double& t, int& geo) {
  const std::string dir = "./Data/SIMUL/transg2a/";
  std::string frac = rt::list("TIME, FRACAUST, FRACFER ") + "\n";
  std::string diam = rt::list("TIME, DAUST, DFER ") + "\n";
  std::string att = rt::list("TIME, ATLAUST, Erraust, ATLFER, Errfer ") + "\n";
  std::string atot = rt::list("TIME, ATOT") + "\n";
  editbox::calltemp(t);
  editbox::callgeo(geo);
  double da = 0, df = 0;
  if (!ask_number("\nInitial Austenite grain size (um) ? ", da)) return;
  if (!ask_number("\nFinal ferrite grain size (um) ? ", df)) return;
  rt::Array1<double> atlaust, atlfer;
  atlaust.allocate(100);
  atlfer.allocate(100);
  for (int i = 1; i <= 300; ++i) {
    editbox::advbar(i, 300);
    const double time = i / 100.0;
    // The austenite fraction falls from 0.9999 at time 0.01 to about 0.0001 at time 3; ferrite
    // takes the rest.
    const double fa = std::exp(-time * time), ff = 1 - fa;
    // Each diameter scales with its phase's fraction and is converted to metres. At time 1, with
    // 50 and 20 um typed, fa = 0.368 gives 18.4 um of austenite and 12.6 um of ferrite.
    const double daust = fa * da * 1e-6, dfer = ff * df * 1e-6;
    frac += rt::fmt("(E15.8,',',E15.8,',',E15.8)", time, fa, ff);
    diam += rt::fmt("(E15.8,',',E15.8,',',E15.8)", time, daust * 1e6, dfer * 1e6);
    // The constants of both phases share the same variables, so each frequency loop has to follow
    // its own dirmatprop call; swapping the order would evaluate one phase with the other's
    // constants.
    texture::dirmatprop(2, t, lame, mulame, ca, dens);
    for (int k = 1; k <= 100; ++k)
      atlaust(k) = fa * attenuation(lame, mulame, ca, dens, t, geo, daust, 15e6 + k * 1e4);
    texture::dirmatprop(1, t, lame, mulame, ca, dens);
    for (int k = 1; k <= 100; ++k)
      atlfer(k) = ff * attenuation(lame, mulame, ca, dens, t, geo, dfer, 15e6 + k * 1e4);
    // Mean and standard deviation are taken over 100 frequencies from 15.01 to 16 MHz. The
    // remaining moments are required outputs that the second call overwrites.
    double avef = 0, adev = 0, sdevf = 0, var = 0, skew = 0, curt = 0, avea = 0, sdeva = 0;
    mathbox::moment(atlfer, 100, avef, adev, sdevf, var, skew, curt);
    mathbox::moment(atlaust, 100, avea, adev, sdeva, var, skew, curt);
    att += rt::fmt("(E15.8,',',E15.8,',',E15.8,',',E15.8,',',E15.8)", time, avea, sdeva, avef, sdevf);
    // The total is the sum of both phase means, as they already carry their fractions; its error
    // column is the average of the two deviations.
    atot += rt::fmt("(E15.8,',',E15.8,',',E15.8)", time, avea + avef, (sdevf + sdeva) / 2);
  }
  if (!save(dir + "frac_time.txt", frac) || !save(dir + "Diam_time.txt", diam) || !save(dir + "Att_time.txt", att) ||
      !save(dir + "Atot_time.txt", atot))
    return;
  if (gnuplot::gnuconfig7() == gnuplot::run_ok) run_waiting_script(rt::scratch("gnu_scr/plotcalcul7.sh"));
}

void calcul8() {
  int geo = 0;
  editbox::callgeo(geo);
  rt::outl("Step 1: Grain growth CALCBOX ");
  rt::Array1<double> ti, t, dg;
  int n = 0;
  metmod::austegg(ti, t, dg, n);
  // The series may come back empty or unallocated, and every later loop indexes from 1 to n, so
  // all three arrays must hold at least n values.
  if (n <= 0 || !ti.allocated() || !t.allocated() || !dg.allocated() || static_cast<long>(ti.size()) < n ||
      static_cast<long>(t.size()) < n || static_cast<long>(dg.size()) < n) {
    rt::outln(" >> No austenite grain-growth series: no attenuation calculated.");
    return;
  }
  std::string rg = rt::list("TIME, Grainsize") + "\n";
  std::string at = rt::list("TIME, 10MHz, 15MHz, 20MHz, ", "25MHz, 30MHz ") + "\n";
  for (int i = 1; i <= n; ++i) rg += rt::fmt("(E15.8,', ',E15.8)", ti(i), dg(i) * 1e6);
  rt::outf("(/,'Step 2: Attenuation CALCBOX ')");
  Avg3 lame, mulame, ca;
  double dens = 0;
  // Index k is the frequency in MHz, which is why atl(10) to atl(30) can be copied straight into
  // the summary columns.
  rt::Fixed1<double, 80> atl;
  for (int m = 1; m <= n; ++m) {
    editbox::advbar(m, n);
    rt::outl(ti(m), t(m));
    // Reloaded at every step because the constants depend on that step's temperature.
    texture::dirmatprop(2, t(m), lame, mulame, ca, dens);
    const std::string name = gnuplot::grngro_spectrum_name(m);
    std::string spectrum = rt::list(ti(m)) + "\n" + rt::list("Frequency(MHz), Attenuation, Time ") + "\n";
    for (int k = 1; k <= 80; ++k) {
      const double f = k * 1e6;
      atl(k) = attenuation(lame, mulame, ca, dens, t(m), geo, dg(m), f);
      spectrum += rt::fmt("(E15.8,', ',E15.8, ',', E15.8)", f * kMega, atl(k), ti(m));
    }
    // A failed save ends the run here: spectra of earlier steps are already on disk, while the two
    // summary tables are not yet written.
    if (!save(name, spectrum)) return;
    at += rt::fmt("(E15.8,', ',E15.8,', ',E15.8,', ',E15.8,', ',E15.8,', ',E15.8)", ti(m), atl(10), atl(15), atl(20),
                  atl(25), atl(30));
  }
  if (!save("./Data/SIMUL/grngro/RG_vs_Time.txt", rg) || !save("./Data/SIMUL/grngro/Attaust_time.txt", at)) return;
  if (gnuplot::gnuconfig8bis() == gnuplot::run_ok)
    run_waiting_script(rt::scratch("gnu_scr/plotcalcul8bis.sh"));
  if (gnuplot::gnuconfig8(n) == gnuplot::run_ok)
    (void)gnuplot::rungplot2(rt::scratch("gnu_scr/plotcalcul8.sh"));
  gnuplot::closegplot();
}

void calcul9() {
  const std::string name = "./Data/SIMUL/Numeric_sol/Long_waves_Attenuation.txt";
  std::string text = rt::list("X0L, BORN, NEWTON") + "\n";
  Avg3 lame, mulame, ca;
  double dens = 0;
  for (int i = 1; i <= 1000; ++i) {
    // Logarithmic grid from about 10 kHz to 10 GHz; i = 500 gives 10^7 Hz.
    const double f = std::pow(10.0, 4.0 + 0.006 * i);
    texture::dirmatprop(3, 1000.0, lame, mulame, ca, dens);
    double atl = 0, atlr = 0, atls = 0, x0l = 0, x0s = 0;
    scatter::cfloat xl;
    scatter::directscat(lame, mulame, ca, dens, 1000.0, 0, 1e-5, f, atl, atlr, atls, x0l, x0s, xl);
    tosolve::cfloat fval, fder;
    tosolve::funcd(xl, fval, fder, ca, lame, x0l, x0s);
    // The root of the dispersion function next to the unified model's
    // wavenumber; the search's own message tells when it found none.
    tosolve::cfloat root;
    // The tolerance is relative to the size of the wavenumber, which changes by orders of
    // magnitude over the grid. The search starts from two points 1 % below and above the model's
    // value.
    const double xacc = 1e-6 * std::abs(xl);
    (void)tosolve::rtsecmeth(root, 0.99F * xl, 1.01F * xl, xacc, ca, lame, x0l, x0s);
    // Only imaginary parts are tabulated, as they carry the attenuation; the real parts are
    // dropped.
    text += rt::fmt("(E15.8,', ',E15.8,', ',E15.8)", x0l, static_cast<double>(xl.imag()),
                    static_cast<double>(root.imag()));
  }
  if (!save(name, text)) return;
  if (gnuplot::gnuconfig9() == gnuplot::run_ok)
    (void)gnuplot::rungplot2(rt::scratch("gnu_scr/plotcalcul9.sh"));
  gnuplot::closegplot();
}

std::string merge_grain_spectrum(std::string_view grain_text, std::string_view spectrum_text, std::string_view grain,
                                 std::string_view spectrum, int mat, std::string& text) {
  const std::string gname(grain), sname(spectrum);
  bool capped = false;
  rt::LinesSource gcount(grain_text), scount(spectrum_text);
  // One is taken off for the heading line of the grain table. The spectrum table is counted in
  // full, as it is read from its first line.
  const long v = editbox::detail::count_items(gcount, 100000000, capped) - 1;
  const long n = editbox::detail::count_items(scount, 100000000, capped);
  if (capped) return "?? " + gname + " or " + sname + " has too many lines; nothing was merged.";
  rt::LinesSource gin(grain_text), sin(spectrum_text);
  std::string header;
  (void)gin.next(header);
  std::vector<std::array<double, 5>> g(static_cast<std::size_t>(std::max(v, 0L)));
  for (auto& r : g)
    if (rt::readl(gin, r[0], r[1], r[2], r[3], r[4]) != 0)
      return "?? " + gname + " has a row with fewer than five numbers; nothing was merged.";
  std::vector<std::array<double, 3>> s(static_cast<std::size_t>(std::max(n, 0L)));
  for (auto& r : s)
    if (rt::readl(sin, r[0], r[1], r[2]) != 0)
      return "?? " + sname + " has a row with fewer than three numbers; nothing was merged.";
  // Rows start as zeros, so a spectrum row that no grain row matches is recognised and dropped by
  // the filter at the end.
  std::vector<std::array<double, 6>> merged(s.size(), std::array<double, 6>{});
  for (const auto& row : g) {
    // The second grain column is raised by 273, from degrees C to kelvin, for the velocity.
    const double vel = brenok::longitudinal_velocity(mat, row[1] + 273);
    long first = -1;
    for (std::size_t j = 0; j < s.size(); ++j) {
      // The keys must be exactly equal, without tolerance: column 3 of the grain table against
      // column 1 of the spectrum. When two grain rows share a key, the later one overwrites the
      // merged rows.
      if (s[j][0] != row[2]) continue;
      if (first < 0) first = static_cast<long>(j);
      // The first matching row is the baseline of its group: attenuations of 0.5, 0.7 and 0.9
      // under one key become 0, 0.2 and 0.4.
      merged[j] = {s[j][0], s[j][1], s[j][2] - s[first][2], vel, row[3], row[4]};
    }
  }
  // Cleared only after both tables were parsed, so a refused table leaves the caller's text
  // unchanged.
  text.clear();
  for (const auto& r : merged) {
    // Truncation drops more than exact zeros: a key or a fourth grain column of 0.9 also removes
    // the row, while 1.2 keeps it.
    if (std::trunc(r[0]) == 0.0 || std::trunc(r[4]) == 0.0) continue;
    // A row with a value that is not a number (or infinite) has no point to
    // lay over the master curve.
    if (!std::all_of(r.begin(), r.end(), [](double x) { return std::isfinite(x); })) continue;
    text += rt::list(r[0], r[1], r[2], r[3], r[4], r[5]) + "\n";
  }
  return {};
}

void build_attenuation_grain_stanke() {
  const int mat = state_variables::mat;
  // Checked before any file is read, since the velocity of every merged row depends on this
  // material number.
  if (mat < 1 || mat > 10) {
    rt::outln("?? No material is set for the analysis (choose one in the settings first); nothing was merged.");
    return;
  }
  const std::string grain(rt::trim(merge_grain_table)), output(rt::trim(merge_output_table));
  const std::string spectrum = rt::scratch("tmp/Attenuation_Spectrum.txt");
  const auto gtext = rt::read_file(grain), stext = rt::read_file(spectrum);
  if (!gtext || !stext) {
    rt::outln("?? " + grain + " or " + spectrum + " cannot be read; nothing was merged.");
    return;
  }
  std::string text;
  // An empty answer means success; otherwise the message is printed and the former output table
  // stays in place.
  const std::string problem = merge_grain_spectrum(*gtext, *stext, grain, spectrum, mat, text);
  if (!problem.empty()) {
    rt::outln(problem);
    return;
  }
  (void)save(output, text);
}

}  // namespace calcbox

/*
 * Fits one catalogue model to each loaded file through gnuplot and gathers curves, parameters and
 * errors. The work has two routes: with several processes, all runs finish first and their logs
 * wait in memory; otherwise each file is fitted inside the result loop. Both routes meet in that
 * loop, which goes in file order, clears a file's old results, fills in the new ones and adds its
 * line to the parameter text. fit_curve later packs the results with the model and columns they
 * belong to, and fit_model_value evaluates such a curve at any x without gnuplot.
 */
#include "multifile/kernels/zupelbox_daskor_fits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/scratch.h"
#include "core/text.h"
#include "multifile/kernels/zupelbox_daskor_matrix.h"
#include "plots/gnuplot_catalogue.h"
#include "plots/gnuplot_fitlog.h"
#include "plots/gnuplot_readback.h"
#include "plots/gnuplot_stage.h"

namespace zupelbox {

namespace {

using Results = std::array<rt::Fixed1<double, 10>*, 4>;

// The sampled curve of file i into hfmatrix; false when the table does not
// hold intfac points.
bool read_curve(rt::Array3<double>& h, int intfac, int xaxis, int yaxis, int i,
                const std::string& table = std::string(daskor_fit_table)) {
  // The default table name serves the one-process route; parallel runs pass the name of their own
  // process's table.
  const gnuplot::Table t = gnuplot::read_table(table);
  if (t.status != 0 || t.blocks.empty() || t.blocks.front().size() < static_cast<std::size_t>(intfac))
    return false;
  const auto& pts = t.blocks.front();
  // All points are checked before the first is stored, so a table with a short line leaves
  // hfmatrix as it was instead of half overwritten.
  for (int j = 1; j <= intfac; ++j)
    if (pts[static_cast<std::size_t>(j - 1)].values.size() < 2) return false;
  for (int j = 1; j <= intfac; ++j) {
    const auto& p = pts[static_cast<std::size_t>(j - 1)];
    h(j, xaxis, i) = p.x();
    h(j, yaxis, i) = p.y();
  }
  return true;
}

}  // namespace

// File i uses entry i of the result arrays, which have ten entries, so multi_n must not exceed 10.
// With no files, the parameter text is just its header line.
void gnuplot_fitting(const DaskorTables& t, const FitOptions& o, rt::Array3<double>& hfmatrix,
                     FitResults& r) {
  const rt::Array3<double>& fmatrix = t.fmatrix;
  const int xaxis = o.xaxis, yaxis = o.yaxis, reglin = o.reglin, intfac = o.intfac;
  const Results v = {&r.d_a_v1, &r.d_a_v2, &r.d_a_v3, &r.d_a_v4};
  const Results ase = {&r.d_a_ase1, &r.d_a_ase2, &r.d_a_ase3, &r.d_a_ase4};
  const Results pc = {&r.d_a_pc1, &r.d_a_pc2, &r.d_a_pc3, &r.d_a_pc4};
  const auto models = gnuplot::fit_models();
  // A model number outside the catalogue gives 0 parameters. Both routes then skip gnuplot, and
  // each file is reported as failed.
  const int npar = reglin >= 1 && reglin <= static_cast<int>(models.size())
                       ? models[static_cast<std::size_t>(reglin - 1)].parameters
                       : 0;
  static constexpr std::string_view letters[] = {"a", "b", "c", "d"};
  const std::vector<std::string> names = {std::string(daskor_fit_log), std::string(daskor_fit_table)};

  // The files' fits run as several gnuplot processes at once, each with
  // scratch table, fit log and curve table of its own; what each run gave
  // is read at once, and the results are then taken in file order as one
  // run after another gives them. Whether the run and its curve succeeded,
  // and the fit log it left, by file.
  const int files = std::max(t.multi_n, 0);
  std::vector<char> fitted(static_cast<std::size_t>(files), 0);
  std::vector<gnuplot::FitLog> logs(static_cast<std::size_t>(files));
  gnuplot::Stage stage(files);
  if (stage.processes() > 1) {
    // For each process, the number of the file it is working on, counted from 1. It is not
    // advanced when a script is handed out, so on the next call it still names the file whose run
    // has just ended.
    std::vector<int> next(static_cast<std::size_t>(stage.processes()));
    (void)stage.run([&](int p, std::optional<int> previous) -> std::optional<gnuplot::Script> {
      const auto u = static_cast<std::size_t>(p);
      const std::string data = stage.file(daskor_scratch, p), log = stage.file(daskor_fit_log, p),
                        table = stage.file(daskor_fit_table, p);
      if (!previous) {
        // The stage counts files from 0 and the matrices from 1. A process with first 3 and end 6
        // therefore handles files 4, 5 and 6, which is why the loop below includes end itself.
        next[u] = stage.first(p) + 1;
      } else {
        const int i = next[u]++;
        const auto f = static_cast<std::size_t>(i - 1);
        // The curve is read only after an exit status of 0. Table and log must be read now, before
        // the script for the process's next file is returned, because that run uses the same file
        // names.
        fitted[f] = *previous == 0 && read_curve(hfmatrix, intfac, xaxis, yaxis, i, table);
        if (fitted[f]) logs[f] = gnuplot::read_fitlog(log);
      }
      for (; next[u] <= stage.end(p); ++next[u]) {
        const int i = next[u], n = daskor_lines(t.nlinef, i);
        // A file that cannot be prepared is passed over without a run. Its fitted entry keeps the
        // initial 0, and the result loop reports it as failed.
        if (npar <= 0 || !daskor_write_scratch(fmatrix, n, i, {}, data)) continue;
        const Extremes xr = daskor_extremes(daskor_column(fmatrix, n, xaxis, i));
        gnuplot::Script s(stage.file(rt::scratch("gnu_scr/plotcalcul94.sh"), p));
        if (gnuplot::fit_script94(s, data, log, table, xaxis, yaxis, o.wf1, o.wf, o.d_c1, o.d_c2, o.d_c3,
                                  o.d_c4, reglin, intfac, xr.min, xr.max))
          return s;
      }
      // No file is left for this process, so there is no further script to run.
      return std::nullopt;
    });
    // The working files hold what the last file's run left, as after one
    // run after another.
    for (const std::string_view f : {daskor_scratch, daskor_fit_log, daskor_fit_table})
      (void)stage.keep_last(f, stage.processes() - 1);
  }

  std::string params = rt::list("File# a  b  c  d  Err(a)  Err(b)  Err(c)  Err(d)") + "\n";
  for (int i = 1; i <= t.multi_n; ++i) {
    bool ok = false;
    if (stage.processes() > 1) {
      ok = fitted[static_cast<std::size_t>(i - 1)] != 0;
    } else {
      const int n = daskor_lines(t.nlinef, i);
      ok = npar > 0 && daskor_write_scratch(fmatrix, n, i);
      if (ok) {
        const Extremes xr = daskor_extremes(daskor_column(fmatrix, n, xaxis, i));
        // gnuconfig94 removes the log and the table before the run, so a
        // failed run leaves nothing of the previous file to be read.
        ok = gnuplot::gnuconfig94(names, xaxis, yaxis, o.wf1, o.wf, o.d_c1, o.d_c2, o.d_c3, o.d_c4, reglin,
                                  intfac, xr.min, xr.max) == 0 &&
             read_curve(hfmatrix, intfac, xaxis, yaxis, i);
      }
    }
    // Nothing of an earlier fit of this file stays: a failed fit leaves its
    // results cleared (0), and a model with fewer parameters leaves the
    // others 0.
    for (std::size_t k = 0; k < 4; ++k) (*v[k])(i) = (*ase[k])(i) = (*pc[k])(i) = 0.0;
    // Cleared before ok is tested, so that a failed file ends with zeros and not with the figures
    // of an earlier fit.
    r.i_ndf(i) = 0;
    r.d_rms(i) = r.d_rcs(i) = 0.0;
    if (ok) {
      const gnuplot::FitLog log = stage.processes() > 1 ? std::move(logs[static_cast<std::size_t>(i - 1)])
                                                        : gnuplot::read_fitlog(std::string(daskor_fit_log));
      // The last report in the log is the one used. A log that could not be read, or that holds no
      // report, leaves the pointer null and turns the file into a failure.
      const gnuplot::FitReport* fit = log.status == 0 && !log.fits.empty() ? &log.fits.back() : nullptr;
      std::array<const gnuplot::FitParameter*, 4> p{};
      // Each parameter of the model must be in the report: a model with two parameters needs a and
      // b. If one is missing, fit becomes null, which ends the loop and fails the file before any
      // value is stored.
      for (int k = 0; fit && k < npar; ++k)
        if (!(p[static_cast<std::size_t>(k)] = fit->find(letters[k]))) fit = nullptr;
      ok = fit != nullptr;
      if (ok) {
        r.i_ndf(i) = fit->ndf;
        r.d_rms(i) = fit->rms_residuals;
        r.d_rcs(i) = fit->variance_residuals;
        // The percentage is taken without its sign: a value of -10 with an error of 0.5 gives 5. A
        // value of 0 makes it infinite, or NaN when the error is 0 too.
        for (int k = 0; k < npar; ++k) {
          const auto kk = static_cast<std::size_t>(k);
          (*v[kk])(i) = p[kk]->value;
          (*ase[kk])(i) = p[kk]->error;
          (*pc[kk])(i) = std::fabs(p[kk]->error / p[kk]->value * 100.0);
        }
      }
    }
    r.error2(i) = ok ? 0 : i;
    if (!ok) rt::outln("?? Fitting: the fit of file " + std::to_string(i) + " failed; its parameters are 0");
    params += rt::list(i, static_cast<float>(r.d_a_v1(i)), static_cast<float>(r.d_a_v2(i)),
                       static_cast<float>(r.d_a_v3(i)), static_cast<float>(r.d_a_v4(i)),
                       static_cast<float>(r.d_a_ase1(i)), static_cast<float>(r.d_a_ase2(i)),
                       static_cast<float>(r.d_a_ase3(i)), static_cast<float>(r.d_a_ase4(i))) +
              "\n";
    // With several processes the calls come only after all the runs are over, one straight after
    // another; with one process each call follows its own file's fit.
    if (o.progress) o.progress(i, t.multi_n);
  }

  r.parameters_written = false;
  const std::string_view folder = rt::trim(o.jname);
  if (folder.empty()) {
    rt::outln(">> Fitting: no dataset folder; fitting_parameters.txt is not written");
    return;
  }
  const std::string path = std::string(folder) + "/fitting_parameters.txt";
  // The text of all files is collected first and written in one go, so a failure here costs the
  // parameter file but not the results already in r.
  r.parameters_written = rt::write_file_atomic(path, params);
  if (!r.parameters_written) rt::outln("?? Fitting: " + path + " cannot be written");
}

double fit_model_value(int reglin, double a, double b, double c, double d, double x) {
  // The cosine of pi is -1, so this yields pi to double precision.
  const double pi = std::acos(-1.0);
  // One case per line of the catalogue, in its order (gnuplot::fit_models).
  switch (reglin) {
    case 1: return a;
    case 2: return a + b * x;
    case 3: return a + b * x + c * x * x;
    case 4: return a * x;
    case 5: return 1 / (b * std::sqrt(pi * 2)) * std::exp(-((x - a) * (x - a)) / (2 * b * b));
    case 6: return c / (b * std::sqrt(pi * 2)) * std::exp(-((x - a) * (x - a)) / (2 * b * b));
    // For x = 0 the first factor is infinite and the exponential is 0, and their product is NaN.
    // An x whose sign differs from that of a gives NaN through the logarithm. Callers therefore
    // have to test the result with isfinite.
    case 7:
      return 1 / (std::sqrt(2 * pi * b * b) * x) * std::exp(-std::pow(std::log(x / a), 2) / (2 * b * b));
    case 8:
      return c / (std::sqrt(2 * pi * b * b) * x) * std::exp(-std::pow(std::log(x / a), 2) / (2 * b * b));
    case 9: return 1 / (1 + std::exp(-a * (x - b)));
    case 10: return 1 - 1 / (1 + std::exp(-a * (x - b)));
    case 11: return a * std::exp(-x / b) + c;
    case 12: return a + b * std::exp(-(x - c) / d);
    case 13: return a * std::exp(x / b) + c;
    case 14: return a + b * std::exp((x - c) / d);
    case 15: return a * std::pow(x, b);
    case 16: return a * (1 - c * std::exp(-b * x));
    // A negative x has a real power only for a whole-number b: x = -2 gives 4 for b = 2 but NaN
    // for b = 0.5.
    case 17: return 1 - std::exp(-a * std::pow(x, b));
    default: return std::numeric_limits<double>::quiet_NaN();
  }
}

FitCurve fit_curve(const FitOptions& o, const FitResults& r, int files) {
  FitCurve f;
  f.reglin = o.reglin;
  f.xaxis = o.xaxis;
  f.yaxis = o.yaxis;
  // Held to the ten entries of the arrays, so that a count outside 0 to 10 cannot lead a reader of
  // files past them.
  f.files = std::clamp(files, 0, 10);
  f.a = r.d_a_v1;
  f.b = r.d_a_v2;
  f.c = r.d_a_v3;
  f.d = r.d_a_v4;
  // Entries above files are set to 0 whatever error2 holds there, since gnuplot_fitting does not
  // touch them. With files = 3, a leftover 0 in error2(4) would otherwise pass for a successful
  // fit.
  for (int i = 1; i <= 10; ++i) f.fitted(i) = i <= f.files && r.error2(i) == 0 ? 1 : 0;
  return f;
}

}  // namespace zupelbox

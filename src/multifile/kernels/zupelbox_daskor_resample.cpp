#include "multifile/kernels/zupelbox_daskor_resample.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "core/text.h"
#include "multifile/kernels/zupelbox_daskor_gethead.h"
#include "multifile/kernels/zupelbox_daskor_names.h"
#include "multifile/kernels/zupelbox_daskor_output.h"
#include "numerics/mathbox_sampled.h"
#include "plots/gnuplot_readback.h"
#include "plots/gnuplot_stage.h"
#include "plots/gnuplot_tables.h"
#include "services/editbox_progress.h"

namespace zupelbox {

namespace {

constexpr std::array<int, 15> interpolation_points = {10,   20,   50,   100,  200,  400,   600,  800,
                                                      1000, 1500, 2000, 4000, 8000, 16000, 32000};
constexpr std::array<int, 19> smoothing_windows = {2,  4,   6,   8,   10,  15,  20,  25,  35,  50,
                                                   75, 100, 150, 200, 300, 400, 500, 750, 1000};

const std::string scratch_points = rt::scratch("gnu_scr/interpolation.txt");
const std::string scratch_samples = rt::scratch("gnu_scr/interpolation1.txt");

// The progress bar at every hundredth line and at the last.
void progress(long k, long total) {
  if (k % 100 == 0 || k == total) editbox::advbar(static_cast<int>(k), static_cast<int>(total));
}

// The points (k, v(k)) of one column as gnuplot reads them.
std::string points_text(std::span<const double> v) {
  std::string text;
  text.reserve(v.size() * 40);
  for (std::size_t k = 0; k < v.size(); ++k) {
    text += rt::list(static_cast<long>(k + 1), v[k]);
    text += '\n';
  }
  return text;
}

// Reads the N samples gnuplot wrote into `samples` back into out. False
// when the table does not hold them.
bool read_samples(const std::string& samples, int points, std::span<double> out) {
  const gnuplot::Table table = gnuplot::read_table(samples);
  if (table.status != 0 || table.points() < static_cast<std::size_t>(points)) return false;
  std::size_t s = 0;
  for (const auto& block : table.blocks)
    for (const auto& p : block) {
      if (s == out.size()) return true;
      if (p.values.size() < 2) return false;
      out[s++] = p.y();
    }
  return s == out.size();
}

// Samples of one column: writes the points (k, v(k)), has gnuplot sample the
// curve and reads the N samples back into out. False when any step failed.
bool sample_column(std::span<const double> v, int points, int a_fitm, std::span<double> out) {
  if (!rt::write_file(scratch_points, points_text(v))) return false;
  if (gnuplot::gnu_interpolation(points, a_fitm) != 0) return false;
  return read_samples(scratch_samples, points, out);
}

// Samples of the columns 1 .. nc of one file into samples (column j at
// (j - 1) * points), the columns shared out over the processes of a stage,
// each with scratch files of its own. Returns the first column that gave
// no samples (0: none); as with one run after another, the columns after it
// count for nothing, and the scratch files are left as that column's run
// left them.
int sample_columns(const std::function<void(int, std::vector<double>&)>& column_of, int nc, int points,
                   int a_fitm, std::vector<double>& samples) {
  gnuplot::Stage stage(nc);
  if (stage.processes() == 1) {
    std::vector<double> column;
    for (int j = 1; j <= nc; ++j) {
      column_of(j, column);
      std::span<double> out(
          samples.data() + static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(points),
          static_cast<std::size_t>(points));
      if (!sample_column(column, points, a_fitm, out)) return j;
    }
    return 0;
  }
  const int k = stage.processes();
  std::vector<int> next(static_cast<std::size_t>(k)), failed(static_cast<std::size_t>(k), 0);
  std::vector<double> column;
  const bool ran = stage.run([&](int p, std::optional<int> previous) -> std::optional<gnuplot::Script> {
    const auto u = static_cast<std::size_t>(p);
    const std::string pts = stage.file(scratch_points, p), smp = stage.file(scratch_samples, p);
    if (!previous) {
      next[u] = stage.first(p) + 1;
    } else {
      const int j = next[u]++;
      std::span<double> out(
          samples.data() + static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(points),
          static_cast<std::size_t>(points));
      if (*previous != 0 || !read_samples(smp, points, out)) {
        failed[u] = j;
        return std::nullopt;  // the columns after it count for nothing
      }
    }
    // A column whose points cannot be written fails as its run would.
    while (next[u] <= stage.end(p)) {
      column_of(next[u], column);
      gnuplot::Script s(stage.file(rt::scratch("gnu_scr/plotcalcul_int.sh"), p));
      if (rt::write_file(pts, points_text(column)) &&
          gnuplot::interpolation_script(s, points, a_fitm, pts, smp))
        return s;
      failed[u] = next[u];
      return std::nullopt;
    }
    return std::nullopt;
  });
  (void)ran;  // no STOP here
  int first_failed = 0, last = k - 1;
  for (int p = 0; p < k; ++p)
    if (failed[static_cast<std::size_t>(p)] != 0) {
      first_failed = failed[static_cast<std::size_t>(p)];
      last = p;
      break;
    }
  (void)stage.keep_last(scratch_points, last);
  (void)stage.keep_last(scratch_samples, last);
  stage.join_logs(last);
  return first_failed;
}

}  // namespace

int daskor_interpolation_points(int sf) {
  return sf >= 1 && sf <= 15 ? interpolation_points[static_cast<std::size_t>(sf - 1)] : 0;
}

int daskor_smoothing_window(int mafac) {
  return mafac >= 1 && mafac <= 19 ? smoothing_windows[static_cast<std::size_t>(mafac - 1)] : mafac;
}

DaskorWritten interfile_daskor(const DaskorTables& t, const DaskorFiles& files,
                               const rt::Array4<double>& tflow_fmatrix, const InterfileOptions& o) {
  DaskorWritten status;
  const std::string_view jname = files.jname;
  const rt::Fixed1<std::string, 10>& fname2 = files.fname2;
  const rt::Array1<std::string>& fil = files.multfil;
  const int n = t.multi_n, nc = t.nc_m3;
  const rt::Array1<int>& nwf = t.nlinef;
  const rt::Array3<double>& fmatrix = t.fmatrix;
  const int sf = o.sf, a_fitm = o.a_fitm, inde = o.inde, method = o.method;
  const int points = daskor_interpolation_points(sf);
  if (points == 0) {
    rt::outf("('?? Interpolation: point list position',I6,' is not one of 1 to 15, nothing written')", sf);
    return status;
  }
  if (a_fitm < 1 || a_fitm > 4) {
    rt::outf("('?? Interpolation: method list position',I6,' is not one of 1 to 4, nothing written')",
             a_fitm);
    return status;
  }
  // Fitting and Interpolate show a curve of their own: the file's loaded data
  // are resampled then; any other calculation's data are the graph's.
  const bool loaded = method == 5 || method == 6;
  if (!daskor_tables_ok("Interpolation", jname, n, fil, nwf, nc, inde, loaded ? nullptr : &tflow_fmatrix))
    return status;
  if (loaded && n > 0 &&
      (!fmatrix.allocated() || fmatrix.lbound(1) != 1 || fmatrix.lbound(2) != 1 || fmatrix.ubound(2) < nc ||
       fmatrix.lbound(3) != 1 || fmatrix.ubound(3) < n)) {
    rt::outf("('?? Interpolation: the loaded data do not cover the loaded files')");
    return status;
  }

  rt::Array1<std::string> titles;
  titles.allocate(nc);
  std::vector<double> samples(static_cast<std::size_t>(points) * static_cast<std::size_t>(nc));
  std::vector<double> row(static_cast<std::size_t>(nc));
  for (int i = 1; i <= n; ++i) {
    rt::outf("('>> Interpolation of ',A)", rt::trim(fil(i)));
    const long extent = loaded ? fmatrix.extent(1) : tflow_fmatrix.extent(1);
    const long lines = std::clamp<long>(nwf(i), 0, extent);
    std::string header;
    gethead(fil(i), titles, nc, header);

    const auto column_of = [&](int j, std::vector<double>& column) {
      column.resize(static_cast<std::size_t>(lines));
      for (long k = 1; k <= lines; ++k)
        column[static_cast<std::size_t>(k - 1)] = loaded ? fmatrix(k, j, i) : tflow_fmatrix(k, j, i, inde);
    };
    const int failed = sample_columns(column_of, nc, points, a_fitm, samples);
    const bool ok = failed == 0;
    if (!ok)
      rt::outf(
          "('?? Interpolation of ',A,', column',I4,': gnuplot gave no samples; its table is not written')",
          rt::trim(fil(i)), failed);
    const auto path =
        daskor_output_path(jname, daskor_base_name(fname2, i), "_inter" + std::to_string(points) + ".txt");
    if (!ok) {
      status.failed.push_back(path);  // its samples are missing: the table is not written
      continue;
    }
    DaskorTable out(rt::Within(std::string(rt::trim(jname))), path);
    if (!out.ok()) {
      daskor_close(out, status);
      continue;
    }
    out.line(rt::list(header, "\r"));
    for (long k = 1; k <= points; ++k) {
      progress(k, points);
      for (int j = 1; j <= nc; ++j)
        row[static_cast<std::size_t>(j - 1)] =
            samples[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(points) +
                    static_cast<std::size_t>(k - 1)];
      out.values(row);
    }
    daskor_close(out, status);
  }
  return status;
}

DaskorWritten smoothfile_daskor(const DaskorTables& t, const DaskorFiles& files,
                                const rt::Array4<double>& tflow_fmatrix, const SmoothfileOptions& o) {
  DaskorWritten status;
  const std::string_view jname = files.jname;
  const rt::Fixed1<std::string, 10>& fname2 = files.fname2;
  const rt::Array1<std::string>& fil = files.multfil;
  const int n = t.multi_n, nc = t.nc_m3;
  const rt::Array1<int>& nwf = t.nlinef;
  const int mafac = o.mafac, inde = o.inde;
  const int w = daskor_smoothing_window(mafac);
  if (w < 1) {
    rt::outf("('?? Adjacent average: window',I6,' is below 1, nothing written')", w);
    return status;
  }
  if (!daskor_tables_ok("Adjacent average", jname, n, fil, nwf, nc, inde, &tflow_fmatrix)) return status;

  rt::Array1<std::string> titles;
  titles.allocate(nc);
  std::vector<rt::Array1<double>> means(static_cast<std::size_t>(nc));
  std::vector<double> row(static_cast<std::size_t>(nc));
  for (int i = 1; i <= n; ++i) {
    rt::outf("('>> Smoothing of ',A)", rt::trim(fil(i)));
    const long lines = daskor_graph_lines(nwf, i, tflow_fmatrix);
    std::string header;
    gethead(fil(i), titles, nc, header);

    int m = 0;
    rt::Array1<double> v;
    v.allocate(lines);
    for (int j = 1; j <= nc; ++j) {
      // Column j of file i is contiguous in the graph matrix (lines first).
      if (lines > 0) {
        const double* src = &tflow_fmatrix(1, j, i, inde);
        std::copy(src, src + lines, v.data());
      }
      means[static_cast<std::size_t>(j - 1)].release();
      mathbox::smooth(w, v, means[static_cast<std::size_t>(j - 1)], static_cast<int>(lines), m);
    }

    const auto path =
        daskor_output_path(jname, daskor_base_name(fname2, i), "_smooth" + std::to_string(w) + ".txt");
    DaskorTable out(rt::Within(std::string(rt::trim(jname))), path);
    if (!out.ok()) {
      daskor_close(out, status);
      continue;
    }
    out.line(rt::list(header, "\r"));
    for (long k = 1; k <= m; ++k) {
      progress(k, m);
      for (int j = 1; j <= nc; ++j)
        row[static_cast<std::size_t>(j - 1)] = means[static_cast<std::size_t>(j - 1)](k);
      out.values(row);
    }
    daskor_close(out, status);
  }
  return status;
}

}  // namespace zupelbox

#include "multifile/kernels/zupelbox_daskor_resample.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/text.h"
#include "multifile/kernels/zupelbox_daskor_gethead.h"
#include "multifile/kernels/zupelbox_daskor_names.h"
#include "multifile/kernels/zupelbox_daskor_output.h"
#include "numerics/mathbox_sampled.h"
#include "plots/gnuplot_readback.h"
#include "plots/gnuplot_tables.h"
#include "services/editbox_progress.h"

namespace zupelbox {

namespace {

constexpr std::array<int, 15> interpolation_points = {10,   20,   50,   100,  200,  400,   600,  800,
                                                      1000, 1500, 2000, 4000, 8000, 16000, 32000};
constexpr std::array<int, 19> smoothing_windows = {2,  4,   6,   8,   10,  15,  20,  25,  35,  50,
                                                   75, 100, 150, 200, 300, 400, 500, 750, 1000};

constexpr const char* scratch_points = "./bin/gnu_scr/interpolation.txt";
constexpr const char* scratch_samples = "./bin/gnu_scr/interpolation1.txt";

// The progress bar at every hundredth line and at the last.
void progress(long k, long total) {
  if (k % 100 == 0 || k == total) editbox::advbar(static_cast<int>(k), static_cast<int>(total));
}

// Samples of one column: writes the points (k, v(k)), has gnuplot sample the
// curve and reads the N samples back into out. False when any step failed.
bool sample_column(std::span<const double> v, int points, int a_fitm, std::span<double> out) {
  std::string text;
  text.reserve(v.size() * 40);
  for (std::size_t k = 0; k < v.size(); ++k) {
    text += rt::list(static_cast<long>(k + 1), v[k]);
    text += '\n';
  }
  if (!rt::write_file(scratch_points, text)) return false;
  if (gnuplot::gnu_interpolation(points, a_fitm) != 0) return false;
  const gnuplot::Table table = gnuplot::read_table(scratch_samples);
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
  std::vector<double> column;
  std::vector<double> samples(static_cast<std::size_t>(points) * static_cast<std::size_t>(nc));
  std::vector<double> row(static_cast<std::size_t>(nc));
  for (int i = 1; i <= n; ++i) {
    rt::outf("('>> Interpolation of ',A)", rt::trim(fil(i)));
    const long extent = loaded ? fmatrix.extent(1) : tflow_fmatrix.extent(1);
    const long lines = std::clamp<long>(nwf(i), 0, extent);
    std::string header;
    gethead(fil(i), titles, nc, header);

    column.resize(static_cast<std::size_t>(lines));
    bool ok = true;
    for (int j = 1; j <= nc && ok; ++j) {
      for (long k = 1; k <= lines; ++k)
        column[static_cast<std::size_t>(k - 1)] = loaded ? fmatrix(k, j, i) : tflow_fmatrix(k, j, i, inde);
      std::span<double> out(
          samples.data() + static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(points),
          static_cast<std::size_t>(points));
      ok = sample_column(column, points, a_fitm, out);
      if (!ok)
        rt::outf(
            "('?? Interpolation of ',A,', column',I4,': gnuplot gave no samples; its table is not written')",
            rt::trim(fil(i)), j);
    }
    const auto path =
        daskor_output_path(jname, daskor_base_name(fname2, i), "_inter" + std::to_string(points) + ".txt");
    if (!ok) {
      status.failed.push_back(path);  // its samples are missing: the table is not written
      continue;
    }
    DaskorTable out(path);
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
    DaskorTable out(path);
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

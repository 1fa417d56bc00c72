/*
 * Gathers the statistics of one graph's columns for every loaded file and writes them as a single
 * text table. stats_daskor first fills a work table file by file, passing each column's window of
 * lines to daskor_column_stats, and opens the output only afterwards. The two stages are separate
 * because the data is visited by file and then column, while the text is laid out by column and
 * then file. Results and failures travel back in the returned status.
 */
#include "multifile/kernels/zupelbox_daskor_stats.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "core/console.h"
#include "core/format.h"
#include "core/text.h"
#include "multifile/kernels/zupelbox_daskor_gethead.h"
#include "multifile/kernels/zupelbox_daskor_names.h"
#include "multifile/kernels/zupelbox_daskor_output.h"
#include "numerics/mathbox_stats.h"

namespace zupelbox {

DaskorColumnStats daskor_column_stats(const double* v, int size) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  DaskorColumnStats s;
  s.size = std::max(size, 0);
  // Handled before v is touched, so v may be null when size is 0 or negative.
  if (s.size == 0) {
    s.min = s.max = s.sum = s.mean = s.adev = s.sdev = s.var = s.skew = s.curt = nan;
    return s;
  }
  rt::Array1<double> data;
  data.allocate(s.size);
  std::copy(v, v + s.size, data.data());
  mathbox::moment(data, s.size, s.mean, s.adev, s.sdev, s.var, s.skew, s.curt);
  // NaN marks "no value seen yet". Every comparison with NaN is false, so the isnan tests below
  // are what let the first number in.
  s.min = s.max = nan;
  s.sum = 0;
  for (int k = 0; k < s.size; ++k) {
    const double x = v[k];
    // Added before the NaN test on purpose of the totals: for NaN, 3, 1 the minimum is 1 and the
    // maximum 3, but the sum is NaN.
    s.sum += x;
    if (std::isnan(x)) continue;
    if (std::isnan(s.min) || x < s.min) s.min = x;
    if (std::isnan(s.max) || x > s.max) s.max = x;
  }
  return s;
}

DaskorWritten stats_daskor(const DaskorTables& t, const DaskorFiles& files,
                           const rt::Array4<double>& tflow_fmatrix, const StatsOptions& o) {
  DaskorWritten status;
  const std::string_view jname = files.jname;
  const rt::Fixed1<std::string, 10>& fname2 = files.fname2;
  const rt::Array1<std::string>& fil = files.multfil;
  const int n = t.multi_n, nc = t.nc_m3;
  const rt::Array1<int>& nwf = t.nlinef;
  const int wf1 = o.wf1, wf = o.wf, inde = o.inde;
  if (!daskor_tables_ok("Statistics", jname, n, fil, nwf, nc, inde, &tflow_fmatrix)) return status;
  if (n < 1) return status;

  const std::filesystem::path folder = std::filesystem::path(std::string(rt::trim(jname))) / "stat";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // A folder that already exists is not an error here; ec is set only when it cannot be made.
  if (ec) {
    rt::outf("('?? The folder ',A,' cannot be made: ',A)", folder.string(), ec.message());
    status.failed.push_back(folder);
    return status;
  }

  // Work table: the statistics of every file and column, the titles of the
  // last file read.
  rt::Array1<std::string> titles;
  titles.allocate(nc);
  // One row of nc entries per file: with nc = 3, file 2 column 1 is entry 3. The reading loop
  // below must use the same index formula.
  std::vector<DaskorColumnStats> table(static_cast<std::size_t>(n) * static_cast<std::size_t>(nc));
  std::vector<double> column;
  const long first = std::max(wf1, 1);
  for (int i = 1; i <= n; ++i) {
    const long last = std::min<long>(wf, daskor_graph_lines(nwf, i, tflow_fmatrix));
    const int m = static_cast<int>(std::max<long>(last - first + 1, 0));
    std::string header;
    gethead(fil(i), titles, nc, header);
    column.resize(static_cast<std::size_t>(m));
    for (int j = 1; j <= nc; ++j) {
      for (int k = 0; k < m; ++k) column[static_cast<std::size_t>(k)] = tflow_fmatrix(first + k, j, i, inde);
      table[static_cast<std::size_t>((i - 1) * nc + (j - 1))] = daskor_column_stats(column.data(), m);
    }
  }

  const auto path = daskor_output_path(folder.string(), daskor_base_name(fname2(1)), "_Stats.txt");
  DaskorTable out(rt::Within(std::string(rt::trim(jname))), path);
  // daskor_close is called on this path too, since it is what passes the outcome of out to status.
  if (!out.ok()) {
    daskor_close(out, status);
    return status;
  }
  // The limits are printed as asked, not as cut to each file; the Size column tells how many lines
  // were really used. The closing slash of the format produces the empty line after this one.
  std::string text = rt::fmt("( ' Statistics from line ', 1I8, ' to ' ,1I8,/)", wf1, wf);
  text.pop_back();  // the records come with their line feeds; line() adds the last
  out.line(text);
  for (int i = 1; i <= n; ++i) {
    std::string rec = rt::fmt("('File',1I3,' ',A)", i, rt::trim(fil(i)));
    rec.pop_back();
    out.line(rec);
  }
  out.line(rt::list(" "));
  for (int j = 1; j <= nc; ++j) {
    out.line("Column : " + std::string(rt::trim(titles(j))) + "\r");
    out.line(
        "File#     Size     Min  Max  Sum    Mean  "
        "  Standard_Deviation   Variance     Skewness     "
        "Kurtosis\r");
    for (int i = 1; i <= n; ++i) {
      const DaskorColumnStats& s = table[static_cast<std::size_t>((i - 1) * nc + (j - 1))];
      std::string rec = rt::fmt("(I3,4X,I6,8(2X,E15.8),A)", i, s.size, s.min, s.max, s.sum, s.mean, s.sdev,
                                s.var, s.skew, s.curt, "\r");
      // Only the line feed is taken off. The carriage return was the last item of the record and
      // stays, so with the feed added by line() the row ends in both.
      rec.pop_back();
      out.line(rec);
    }
    out.line(rt::list(" ", "\r"));
  }
  daskor_close(out, status);
  return status;
}

}  // namespace zupelbox

/*
 * Copies, for each loaded file, the graph lines whose x and y lie inside the axis ranges. The four
 * range texts become numbers first, then the tables and the columns are checked, and only after
 * that is an output file opened, so a refusal begins no table. The files are then handled one by
 * one, and a single status gathers their outcomes through daskor_close.
 */
#include "multifile/kernels/zupelbox_daskor_exclude.h"

#include <vector>

#include "core/console.h"
#include "core/format.h"
#include "core/text.h"
#include "multifile/kernels/zupelbox_daskor_gethead.h"
#include "multifile/kernels/zupelbox_daskor_names.h"
#include "multifile/kernels/zupelbox_daskor_output.h"

namespace zupelbox {

DaskorWritten exclu_daskor(const DaskorTables& t, const DaskorFiles& files,
                           const rt::Array4<double>& tflow_fmatrix, const ExcluOptions& o) {
  DaskorWritten status;
  const std::string_view jname = files.jname;
  const rt::Fixed1<std::string, 10>& fname2 = files.fname2;
  const rt::Array1<std::string>& fil = files.multfil;
  const int n = t.multi_n, nc = t.nc_m3;
  const rt::Array1<int>& nwf = t.nlinef;
  const int xaxis = o.xaxis, yaxis = o.yaxis, inde = o.inde;
  const std::string_view c_xmin = o.c_xmin, c_xmax = o.c_xmax, c_ymin = o.c_ymin, c_ymax = o.c_ymax;
  // The range texts first: without all four bounds nothing is written.
  const std::string_view texts[4] = {c_xmin, c_xmax, c_ymin, c_ymax};
  constexpr const char* names[4] = {"x min", "x max", "y min", "y max"};
  double bound[4] = {0, 0, 0, 0};
  for (int b = 0; b < 4; ++b) {
    // The loop stops at the first text that is not a number, so the refusal names one bound even
    // when several are bad: with x max "1,5" and y min "nan" it names x max.
    if (!rt::read_one_number(texts[b], bound[b])) {
      status.refusal = std::string("the ") + names[b] + " \"" + std::string(rt::strip(texts[b])) +
                       "\" is not one finite number, nothing written";
      rt::outf("('?? Exclusion of graph ',I1,': ',A)", inde, status.refusal);
      return status;
    }
  }
  const double xmin = bound[0], xmax = bound[1], ymin = bound[2], ymax = bound[3];
  if (!daskor_tables_ok("Exclusion", jname, n, fil, nwf, nc, inde, &tflow_fmatrix)) return status;
  // With no files loaded the columns are not checked: the file loop does not run and the empty
  // status is returned.
  if (n > 0 && (xaxis < 1 || xaxis > nc || yaxis < 1 || yaxis > nc)) {
    rt::outf("('?? Exclusion of graph ',I1,': the x or y column is not one of 1 to',I4)", inde, nc);
    return status;
  }

  rt::Array1<std::string> titles;  // read with the header, not used here
  titles.allocate(nc);
  std::vector<double> row(static_cast<std::size_t>(nc));
  for (int i = 1; i <= n; ++i) {
    rt::outf("('>> Exclude of file ',A)", rt::trim(fil(i)));
    std::string header;
    gethead(fil(i), titles, nc, header);
    const auto path = daskor_output_path(jname, daskor_base_name(fname2, i), "_exclu.txt");
    rt::outf("('>> Output created in ',A)", path.string());
    DaskorTable out(rt::Within(std::string(rt::trim(jname))), path);
    if (!out.ok()) {
      // A table that did not open is closed as well, since this call is what enters its failure in
      // the status.
      daskor_close(out, status);
      continue;
    }
    out.line(rt::list(header, "\r"));
    const long lines = daskor_graph_lines(nwf, i, tflow_fmatrix);
    for (long k = 1; k <= lines; ++k) {
      const double x = tflow_fmatrix(k, xaxis, i, inde);
      const double y = tflow_fmatrix(k, yaxis, i, inde);
      // Written as comparisons that a value that is not a number fails.
      if (!(x >= xmin && x <= xmax && y >= ymin && y <= ymax)) continue;
      // The matrix counts columns from 1 and row from 0, so column 1 goes to row[0]. Each kept
      // line overwrites all nc elements, which lets one buffer serve every file.
      for (int j = 1; j <= nc; ++j) row[static_cast<std::size_t>(j - 1)] = tflow_fmatrix(k, j, i, inde);
      out.values(row);
    }
    daskor_close(out, status);  // a failure is named; the other files are still written
  }
  return status;
}

}  // namespace zupelbox

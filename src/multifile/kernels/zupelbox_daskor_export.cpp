/*
 * Writes one text table per loaded file, the loaded columns first and the graph's computed x and y
 * after them. A small table of calculations decides whether a method exports and supplies the
 * suffix and the title tag. The export goes through all its checks before the first file is
 * opened, then takes each x and y from the graph matrix or, for a fit, works them out from the
 * fit's stored parameters with fit_model_value. The suffix in the result stays at its default
 * until the file loop begins, so a refusal can be told from an export.
 */
#include "multifile/kernels/zupelbox_daskor_export.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/console.h"
#include "core/format.h"
#include "core/text.h"
#include "multifile/kernels/zupelbox_daskor_gethead.h"
#include "multifile/kernels/zupelbox_daskor_names.h"
#include "multifile/kernels/zupelbox_daskor_output.h"

namespace zupelbox {

namespace {

struct ExportKind {
  int method;
  std::string_view tag;  // file suffix "_<tag>.txt", titles "x_<tag>(...)", "y_<tag>(...)"
};

// A row here is what makes a method exportable. The tag becomes part of the file name as well as
// of both column titles, so it must suit all three.
constexpr ExportKind export_kinds[] = {
    {daskor_adj_aver, "adav"},  {daskor_fitting, "fit"},     {daskor_interpolate, "inter"},
    {daskor_derivate, "deriv"}, {daskor_integrate, "integ"}, {daskor_functions, "func"},
    {daskor_operations, "ope"},
};

// A null result means that the method has no export. Both public functions ask here, so the yes or
// no given by daskor_method_exports agrees with what export_daskor accepts.
const ExportKind* find_kind(int method) {
  for (const ExportKind& k : export_kinds)
    if (k.method == method) return &k;
  return nullptr;
}

// Why graph o.inde's fit cannot be exported for files 1..files ("": it can).
std::string fit_refusal(const ExportOptions& o, int files) {
  const std::string plot = "Plot " + std::to_string(o.inde);
  const FitCurve* f = o.fit;
  // The null test has to come first, as the second test reads through the pointer. A fit made for
  // 3 files is refused once 4 are loaded, because file 4 would have no parameters.
  if (f == nullptr || f->files != files)
    return plot + " has no fit of the data loaded now: press UPDATE to fit it; no file written";
  if (f->reglin != o.reglin || f->xaxis != o.xaxis || f->yaxis != o.yaxis)
    return "the model or the X or Y column of " + plot +
           " changed since its fit: press UPDATE to fit it again; no file written";
  std::string failed;
  // The loop goes through all files so that the message lists every failure: if files 2 and 5
  // failed, the text is "2, 5". One failed file refuses the whole export.
  for (int i = 1; i <= files; ++i)
    if (f->fitted(i) == 0) failed += (failed.empty() ? "" : ", ") + std::to_string(i);
  if (!failed.empty())
    return "the fit of file(s) " + failed + " of " + plot +
           " failed, so there is no fitted curve to write; no file written";
  return {};
}

}  // namespace

bool daskor_method_exports(int method) { return find_kind(method) != nullptr; }

ExportResult export_daskor(const DaskorTables& t, const DaskorFiles& files,
                           const rt::Array4<double>& tflow_fmatrix, const ExportOptions& o) {
  ExportResult result;
  DaskorWritten& status = result.status;
  const std::string_view jname = files.jname;
  const rt::Fixed1<std::string, 10>& fname2 = files.fname2;
  const rt::Array1<std::string>& multfil = files.multfil;
  const rt::Array3<double>& fmatrix = t.fmatrix;
  const rt::Array1<int>& nlinef = t.nlinef;
  const int multi_n = t.multi_n, nc_m3 = t.nc_m3;
  const int xaxis = o.xaxis, yaxis = o.yaxis, method = o.method, inde = o.inde, intfac = o.intfac;
  std::string& extension = result.extension;
  const ExportKind* kind = find_kind(method);
  // Neither case is a refusal with a reason: the default result goes back without a console line.
  if (kind == nullptr || multi_n == 0) return result;
  if (!daskor_tables_ok("Export", jname, multi_n, multfil, nlinef, nc_m3, inde, &tflow_fmatrix))
    return result;
  if (xaxis < 1 || xaxis > nc_m3 || yaxis < 1 || yaxis > nc_m3) {
    rt::outf("('?? Export of graph ',I1,': the x or y column is not one of 1 to',I4)", inde, nc_m3);
    return result;
  }
  // The copy loops index columns 1 to nc_m3 and files 1 to multi_n without further tests, so both
  // ranges are settled here. The number of lines is not tested, because the line count is cut to
  // the matrix extent for each file.
  if (!fmatrix.allocated() || fmatrix.lbound(1) != 1 || fmatrix.lbound(2) != 1 || fmatrix.ubound(2) < nc_m3 ||
      fmatrix.lbound(3) != 1 || fmatrix.ubound(3) < multi_n) {
    rt::outf("('?? Export of graph ',I1,': the loaded data do not cover the loaded files')", inde);
    return result;
  }
  const bool fitting = method == daskor_fitting;
  if (fitting) {
    status.refusal = fit_refusal(o, multi_n);
    if (!status.refusal.empty()) {
      rt::outln("?? Export of graph " + std::to_string(inde) + ": " + status.refusal);
      return result;
    }
  }
  const std::string ext = "_" + std::string(kind->tag) + ".txt";
  const bool repeat_tail = method == daskor_interpolate && o.nflow == daskor_individual;

  rt::Array1<std::string> titles;
  titles.allocate(nc_m3);
  // The two extra places take the computed pair: with nc_m3 = 5, row[5] is x and row[6] is y.
  std::vector<double> row(static_cast<std::size_t>(nc_m3) + 2);
  for (int i = 1; i <= multi_n; ++i) {
    std::string header;
    gethead(multfil(i), titles, nc_m3, header);
    const auto path = daskor_output_path(jname, daskor_base_name(fname2, i), ext);
    const std::string xtitle =
        "x_" + std::string(kind->tag) + "(" + std::string(rt::trim(titles(xaxis))) + ")";
    const std::string ytitle =
        "y_" + std::string(kind->tag) + "(" + std::string(rt::trim(titles(yaxis))) + ")";
    // Set before the table is opened, so the suffix is returned even when no file could be
    // written.
    extension = ext;
    rt::outl("export file in ", path.string());

    DaskorTable out(rt::Within(std::string(rt::trim(jname))), path);
    if (!out.ok()) {
      daskor_close(out, status);
      continue;
    }
    out.line(rt::list(header, "  ", xtitle, "  ", ytitle, "\r"));
    // Every line the file has, as far as both matrices hold it; a line
    // whose derived x or y has no value (the first and last lines of a
    // derivative, the first of an integral) is left out.
    // A fit's line holds the fitted curve at the line's X, from the file's
    // own parameters.
    const long graph_lines = tflow_fmatrix.extent(1);
    const long loaded = std::min(static_cast<long>(std::max(nlinef(i), 0)), fmatrix.extent(1));
    // A fit does not read the graph matrix, so that matrix must not shorten it. With 500 loaded
    // lines and a graph matrix of 300, a fit covers 500 lines and any other calculation 300.
    const long lines = fitting ? loaded : std::min(loaded, graph_lines);
    long left_out = 0;
    for (long k = 1; k <= lines; ++k) {
      double x = 0.0, y = 0.0;
      if (fitting) {
        const FitCurve& f = *o.fit;
        x = fmatrix(k, xaxis, i);
        y = fit_model_value(f.reglin, f.a(i), f.b(i), f.c(i), f.d(i), x);
      } else {
        x = tflow_fmatrix(k, xaxis, i, inde);
        y = tflow_fmatrix(k, yaxis, i, inde);
      }
      if (!std::isfinite(x) || !std::isfinite(y)) {
        // Only a fit's gaps are counted for the console message; for the other calculations, lines
        // without a value are an ordinary result.
        left_out += fitting ? 1 : 0;
        continue;
      }
      for (int j = 1; j <= nc_m3; ++j) row[static_cast<std::size_t>(j - 1)] = fmatrix(k, j, i);
      row[static_cast<std::size_t>(nc_m3)] = x;
      row[static_cast<std::size_t>(nc_m3) + 1] = y;
      out.values(row);
    }
    // Interpolated samples past the file's last line: the loaded values of
    // that line repeated beside the graph's x and y.
    if (repeat_tail && lines >= 1 && lines == nlinef(i)) {
      // This point is reached only when no matrix extent cut the file short, so line number lines
      // is really its last. With 50 lines and intfac = 200, samples 51 to 200 follow; with intfac
      // at 50 or less the loop does nothing.
      const long last = std::min<long>(intfac, graph_lines);
      for (int j = 1; j <= nc_m3; ++j) row[static_cast<std::size_t>(j - 1)] = fmatrix(lines, j, i);
      for (long k = lines + 1; k <= last; ++k) {
        row[static_cast<std::size_t>(nc_m3)] = tflow_fmatrix(k, xaxis, i, inde);
        row[static_cast<std::size_t>(nc_m3) + 1] = tflow_fmatrix(k, yaxis, i, inde);
        out.values(row);
      }
    }
    if (left_out > 0)
      rt::outln(" " + path.string() + ": " + std::to_string(left_out) +
                " line(s) left out, the fitted model has no value at their X");
    daskor_close(out, status);
  }
  return result;
}

}  // namespace zupelbox

// The derived results of the multi-file window: the Adj. Aver., Derivate,
// Integrate, Functions and Operations cases of the calculation run (each the
// result block's scheme around its kernel) and their five drawing routines,
// rows of the drawing frame.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/constants.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "multifile/daskor_graph_rows.h"
#include "multifile/daskor_graphs.h"
#include "multifile/daskor_panel.h"
#include "multifile/files/daskor_load.h"
#include "multifile/kernels/zupelbox_daskor_calculus.h"
#include "multifile/kernels/zupelbox_daskor_functions.h"
#include "multifile/kernels/zupelbox_daskor_ops.h"
#include "multifile/kernels/zupelbox_daskor_smoothing.h"
#include "shell/guibox_windows.h"

namespace daskor {

namespace sv = state_variables;

namespace {

using rt::kNaN;

// Notes of the last run, per graph; each graph case replaces its own.
std::array<std::vector<std::string>, 4> run_notes;

// Indexes without a range check of its own: graph must be 1 to 4, which derived_case makes sure of
// before any case runs.
void note(int graph, std::string text) { run_notes[static_cast<size_t>(graph - 1)].push_back(std::move(text)); }

std::string graph_text(int graph) { return "graph " + std::to_string(graph); }

std::string number_text(double v) {
  std::string t;
  zupelbox::append_number(t, v);
  return std::string(rt::strip(t));
}

// A number outside 1 to 10 gives the bare "file 12", since the name is looked up for 1 to 10 only;
// a blank name leaves out the brackets as well.
std::string file_text(int i) {
  std::string s = "file " + std::to_string(i);
  if (i >= 1 && i <= 10) {
    const std::string name(rt::trim(sv::fname2(i)));
    if (!name.empty()) s += " [" + name + "]";
  }
  return s;
}

// A result matrix with the input's lines and the loaded columns and files.
rt::Array3<double>& result_for(rt::Array3<double>& m, const rt::Array3<double>& in) {
  // An input that is not allocated still gives a matrix of nline lines, so the callers have
  // something to return when input_fits then refuses the input.
  const long lines = in.allocated() ? in.extent(1) : sv::nline;
  // Only a change of shape renews the matrix and fills it with NaN. With the same shape the
  // numbers of the run before stay in place, so a case whose kernel does not write every line has
  // to blank the rest itself, as average_case does.
  if (!m.allocated() || m.extent(1) != lines || m.extent(2) != sv::nc_m3 || m.extent(3) != sv::multi_n) {
    rt::renew(m, lines, sv::nc_m3, sv::multi_n);
    m.fill(kNaN);
  }
  return m;
}

// The kernels may read lines 1..nlinef(i) of every column of every file.
bool input_fits(const rt::Array3<double>& in) {
  if (!in.allocated() || in.extent(2) < sv::nc_m3 || in.extent(3) < sv::multi_n) return false;
  // One file with more lines than the matrix holds rejects the whole input, because the kernels
  // work on all files in one call. The cases then return their result matrix without running the
  // kernel.
  for (int i = 1; i <= sv::multi_n; ++i)
    if (sv::nlinef(i) > in.extent(1)) return false;
  return true;
}

}  // namespace

zupelbox::DaskorTables tables(const rt::Array3<double>& in) {
  return zupelbox::DaskorTables{in, sv::nlinef, sv::multi_n, sv::nc_m3};
}

namespace {

const std::string kFlowStressInfo =
    "INFORMATION: ||"
    " Flow Stress files have been calculated and "
    "exported in the current directory with "
    "the extension *_FS.txt. | "
    " The Diametric True Stress/Strain curve will be shown"
    " as illustration when the OK button will be pressed. ||"
    "The options are : |"
    " 1) load the Flow Stress files [_FS] directly "
    "from the File selection wizard by pressing LOAD FILE. |"
    " 2) Re-evaluate the flow stress by adjusting the "
    "calculation parameters. This will overwrite the previous"
    " calculation. ";

// The work is done inside the function handed to result_block, which supplies the input and takes
// the returned matrix. The matrix is returned by reference, so it has to be one that outlives the
// call, here sfmatrix.
void average_case(const GraphRow& g) {
  result_block(g.number, [&](const rt::Array3<double>& in) -> const rt::Array3<double>& {
    rt::Array3<double>& out = result_for(sv::sfmatrix, in);
    // The lines after each file's averaged ones hold no average: not the
    // numbers of an earlier run.
    const int factor = *g.mafac;
    for (int i = 1; i <= sv::multi_n && i <= out.extent(3); ++i) {
      const long kept = factor >= 1 ? std::max<long>(sv::nlinef(i) - factor + 1, 0) : 0;
      for (int c = 1; c <= out.extent(2); ++c)
        for (long j = kept + 1; j <= out.extent(1); ++j) out(j, c, i) = kNaN;
    }
    // The kernel is handed this array along with the result, so it needs one entry per loaded file
    // before the call; it is renewed only when the number of files has changed.
    if (!sv::snlinef.allocated() || sv::snlinef.extent(1) != sv::multi_n) rt::renew(sv::snlinef, sv::multi_n);
    if (input_fits(in))
      zupelbox::smoothnfiles2(tables(in), {*g.mafac, sv::id_progress}, out, sv::snlinef);
    return out;
  });
}

// The flag picks the kernel and its matrix together, so derivative and integral each keep a matrix
// of their own and a graph showing one is not overwritten by a run of the other.
void calculus_case(const GraphRow& g, bool derivative) {
  result_block(g.number, [&](const rt::Array3<double>& in) -> const rt::Array3<double>& {
    rt::Array3<double>& out = result_for(derivative ? sv::dfmatrix : sv::ifmatrix, in);
    if (!input_fits(in)) return out;
    const zupelbox::CalculusOptions o{*g.difac, *g.xaxis, *g.yaxis, sv::id_progress};
    if (derivative) zupelbox::derivative(tables(in), o, out);
    else zupelbox::integrate(tables(in), o, out);
    return out;
  });
}

void function_case(const GraphRow& g) {
  // Report and status are declared outside the function given to result_block because the notes
  // and boxes below are made from them after it has returned. If the input does not fit, the
  // report stays empty and the status stays lever_done.
  zupelbox::FunctionReport report;
  int status = zupelbox::lever_done;
  result_block(g.number, [&](const rt::Array3<double>& in) -> const rt::Array3<double>& {
    rt::Array3<double>& out = result_for(sv::nfmatrix, in);
    if (!input_fits(in)) return out;
    const zupelbox::FunctionOptions o{*g.xaxis,   *g.yaxis,   *g.zaxis,   sv::wf1_m3, sv::wf_m3, *g.d_mc[0],
                                      *g.d_mc[1], *g.d_mc[2], *g.d_mc[3], *g.norma};
    const zupelbox::DaskorFiles files{sv::jname(4), sv::fname2, sv::multfil};
    status = zupelbox::gnuplot_normalize(tables(in), files, o, out, &report);
    return out;
  });
  for (int i : report.flat_files)
    note(g.number, " Functions on " + graph_text(g.number) + ": the Y of " + file_text(i) +
                       " does not vary over the window lines; it is not shown");
  for (const auto& path : report.unwritten)
    note(g.number, " Functions on " + graph_text(g.number) + ": the flow stress table [" + path.string() +
                       "] could not be written");
  // A status without a text of its own shows no box.
  if (const std::string_view box = zupelbox::lever_message(status); !box.empty()) guibox::message(box);
  if (*g.norma == zupelbox::flow_cylinder || *g.norma == zupelbox::flow_plate) {
    sv::cmes5_m3 = kFlowStressInfo;
    guibox::message(sv::cmes5_m3);
  }
}

void operation_case(const GraphRow& g) {
  // A local copy, so that the fallback to 0 below changes this run only and leaves the operation
  // chosen for the graph as it is.
  int code = *g.opera;
  const double v1 = *g.d_bc[0], v2 = *g.d_bc[1];
  if (code == zupelbox::sync_y) {
    const int ref = zupelbox::daskor_file_number(v1);
    // Sync Y takes the number of its reference file from the first value field, so it is checked
    // before the kernel sees it. With 3 files loaded, 0 or 4 is refused, a note is kept and the
    // run goes on as a plain copy.
    if (ref < 1 || ref > sv::multi_n) {
      note(g.number, " Sync Y on " + graph_text(g.number) + ": the reference file " + number_text(v1) +
                         " is not loaded (files 1 to " + std::to_string(sv::multi_n) +
                         "); the files are shown unchanged");
      code = 0;  // the copy
    }
  }
  zupelbox::OperationReport report;
  result_block(g.number, [&](const rt::Array3<double>& in) -> const rt::Array3<double>& {
    rt::Array3<double>& out = result_for(sv::ofmatrix, in);
    if (!input_fits(in)) return out;
    const zupelbox::OperationOptions o{*g.xaxis, *g.yaxis, sv::wf1_m3, sv::wf_m3, v1, v2, 0.0, 0.0, code};
    zupelbox::gnuplot_operation(tables(in), o, out, &report);
    return out;
  });
  if (report.reference_unreached)
    note(g.number, " Sync X on " + graph_text(g.number) + ": file 1 never reaches the level " + number_text(v2) +
                       "; no file is moved");
  // All files that were not moved share one note, for example "file 2, file 3 never reach the
  // level"; a single file gets "reaches".
  if (!report.unmoved.empty()) {
    std::string files;
    for (int i : report.unmoved) files += (files.empty() ? "" : ", ") + file_text(i);
    note(g.number, " Sync X on " + graph_text(g.number) + ": " + files + " never reach" +
                       (report.unmoved.size() == 1 ? "es" : "") + " the level " + number_text(v2) +
                       "; not moved");
  }
}

// ---------------------------------------------------------------- drawing

// The graph's own result (its slice, handed over in flow_fmatrix) into x1,
// y1: one curve per loaded file, shown files only, with the zero-point
// repair. The Multiple Y mode has no curves of these results: an empty axis
// system.
int derived_curves(const FrameArgs& a) {
  // Returning 0 curves is what leaves the axis system empty.
  if (sv::nflow != 1 && sv::nflow != 2) return 0;
  const auto& m = sv::flow_fmatrix;
  const int rows = std::max(sv::twf_m3, 0);
  const int xc = (*a.xaxis_y)(1), yc = (*a.yaxis_y)(1);
  // Limited by the columns of x1 as well, so that more loaded files than curve columns cannot
  // write past its end.
  const int n = std::min(sv::multi_n, static_cast<int>(sv::x1.extent(2)));
  for (int jj = 1; jj <= n; ++jj) {
    // A hidden file keeps its column number and its column is left unwritten; the returned count
    // still includes it.
    if (sv::i_wfil0(jj) != 1) continue;
    for (int ii = 1; ii <= rows; ++ii) {
      const long line = sv::wf1_m3 - 1 + ii;
      const bool in = m.allocated() && line >= 1 && line <= m.extent(1) && jj <= m.extent(3);
      // Whatever the matrix does not hold becomes NaN, not 0. NaN never equals 0.0, so the repair
      // below leaves such points alone and does not fill them from the row before.
      sv::x1(ii, jj) = in && xc >= 1 && xc <= m.extent(2) ? m(line, xc, jj) : kNaN;
      sv::y1(ii, jj) = in && yc >= 1 && yc <= m.extent(2) ? m(line, yc, jj) : kNaN;
      // The row before has already been repaired, so a run of zero points takes the last real one:
      // (2, 5), (0, 0), (0, 0) becomes three times (2, 5). Row 1 has nothing before it and stays
      // as it is.
      if (ii > 1 && sv::x1(ii, jj) == 0.0 && sv::y1(ii, jj) == 0.0) {
        sv::x1(ii, jj) = sv::x1(ii - 1, jj);
        sv::y1(ii, jj) = sv::y1(ii - 1, jj);
      }
    }
  }
  return n;
}

void draw_derived(const KindRow& kind, int xaxis, int yaxis, int imug, int plotm, int psize, int lwidth,
                  int axtype) {
  // The frame expects one column per curve slot, while these results have a single pair, so all
  // four entries are the same; derived_curves reads the first. The frame arguments point to these
  // locals, which are valid only until draw_frame returns.
  rt::Fixed1<int, 4> xs, ys;
  xs.fill(xaxis);
  ys.fill(yaxis);
  draw_frame(kind, FrameArgs{&xs, &ys, imug, plotm, psize, lwidth, axtype}, derived_curves);
}

}  // namespace

void derived_case(int code, int graph) {
  if (graph < 1 || graph > 4) return;
  const GraphRow& g = graph_rows()[static_cast<size_t>(graph - 1)];
  // Cleared before the code is looked at, so a rerun replaces the graph's notes and a code without
  // a case here leaves it with none. The notes of the other graphs are kept.
  run_notes[static_cast<size_t>(graph - 1)].clear();
  switch (code) {
    case 4: average_case(g); break;
    case 7: calculus_case(g, true); break;
    case 8: calculus_case(g, false); break;
    case 10: function_case(g); break;
    case 11: operation_case(g); break;
    default: break;
  }
}

// Shows the notes of graphs 1 to 4 in that order and empties them, so each is shown once; a second
// call shows nothing until another run has left notes.
void show_run_notes(int idd) {
  for (auto& lines : run_notes) {
    for (const std::string& line : lines) show_message(line, true, idd);
    lines.clear();
  }
}

const KindRow& ma_kind() {
  // The row holds the addresses of the axis limits, not their values, so it can be built once and
  // still follow later changes of the limits. The other kinds below do the same.
  static const KindRow row{"Adj. Average", &sv::xmin_ma, &sv::xmax_ma, &sv::ymin_ma, &sv::ymax_ma, false,
                           "",             "",           "",           "",           true};
  return row;
}
const KindRow& de_kind() {
  static const KindRow row{"Derivative", &sv::xmin_de, &sv::xmax_de, &sv::ymin_de, &sv::ymax_de, false,
                           "",           "",           "d/dx[",      "]",          true};
  return row;
}
const KindRow& in_kind() {
  static const KindRow row{"Integrate", &sv::xmin_in, &sv::xmax_in, &sv::ymin_in, &sv::ymax_in, false,
                           "",          "",           "Int[",       "]",          true};
  return row;
}
const KindRow& no_kind() {
  static const KindRow row{"Function ", &sv::xmin_no, &sv::xmax_no, &sv::ymin_no, &sv::ymax_no, false,
                           "Func[",     "]",          "Func[",      "]",          true};
  return row;
}
const KindRow& op_kind() {
  static const KindRow row{"Operation", &sv::xmin_op, &sv::xmax_op, &sv::ymin_op, &sv::ymax_op, false,
                           "Opera ( ",  " )",         "Opera ( ",   " )",         true};
  return row;
}

// The kind supplies title, limits and label texts but not the data: all five routines draw what is
// in flow_fmatrix at the time, so the graph's slice has to be there before the call.
void plot_mov_ave(int xaxis, int yaxis, int imug, int plotm, int psize, int lwidth, int axtype) {
  draw_derived(ma_kind(), xaxis, yaxis, imug, plotm, psize, lwidth, axtype);
}
void plot_deriv(int xaxis, int yaxis, int imug, int plotm, int psize, int lwidth, int axtype) {
  draw_derived(de_kind(), xaxis, yaxis, imug, plotm, psize, lwidth, axtype);
}
void plot_integ(int xaxis, int yaxis, int imug, int plotm, int psize, int lwidth, int axtype) {
  draw_derived(in_kind(), xaxis, yaxis, imug, plotm, psize, lwidth, axtype);
}
void plot_norma(int xaxis, int yaxis, int imug, int plotm, int psize, int lwidth, int axtype) {
  draw_derived(no_kind(), xaxis, yaxis, imug, plotm, psize, lwidth, axtype);
}
void plot_opera(int xaxis, int yaxis, int imug, int plotm, int psize, int lwidth, int axtype) {
  draw_derived(op_kind(), xaxis, yaxis, imug, plotm, psize, lwidth, axtype);
}

}  // namespace daskor

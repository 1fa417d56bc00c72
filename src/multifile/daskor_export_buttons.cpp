// The export buttons of the graph rows: one procedure per button family over
// a table of the four rows; the twenty callbacks only pick their row.
#include "multifile/daskor_export_buttons.h"

#include <array>
#include <string>
#include <string_view>

#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "multifile/daskor_graph_rows.h"
#include "multifile/daskor_graphs.h"
#include "multifile/daskor_panel.h"
#include "multifile/daskor_run.h"
#include "multifile/files/daskor_load.h"
#include "multifile/graphs/daskor_fit_rows.h"
#include "multifile/kernels/zupelbox_daskor_exclude.h"
#include "multifile/kernels/zupelbox_daskor_export.h"
#include "multifile/kernels/zupelbox_daskor_resample.h"
#include "multifile/kernels/zupelbox_daskor_stats.h"
#include "shell/guibox_windows.h"

namespace daskor {

namespace sv = state_variables;

namespace {

// What the buttons of one graph row read and store. The lists are those of
// the row's averaging factor, number of points and smoothing mode.
struct ExportRow {
  int graph;
  int *method, *xaxis, *yaxis, *mafac, *intfac, *fitm;
  int *l_mafac, *l_intfac, *l_fitm;
  std::string *xmin, *xmax, *ymin, *ymax;
};

const std::array<ExportRow, 4>& export_rows() {
  // clang-format off
  static const std::array<ExportRow, 4> rows{{
      {1, &sv::a_method, &sv::a_xaxis, &sv::a_yaxis, &sv::a_mafac, &sv::a_intfac, &sv::a_fitm,
       &sv::tip8_m3, &sv::tip10_m3, &sv::tip13_m3,
       &sv::c_auto_xmin1, &sv::c_auto_xmax1, &sv::c_auto_ymin1, &sv::c_auto_ymax1},
      {2, &sv::b_method, &sv::b_xaxis, &sv::b_yaxis, &sv::b_mafac, &sv::b_intfac, &sv::b_fitm,
       &sv::tip16_m3, &sv::tip18_m3, &sv::tip14_m3,
       &sv::c_auto_xmin2, &sv::c_auto_xmax2, &sv::c_auto_ymin2, &sv::c_auto_ymax2},
      {3, &sv::c_method, &sv::c_xaxis, &sv::c_yaxis, &sv::c_mafac, &sv::c_intfac, &sv::c_fitm,
       &sv::tip23_m3, &sv::tip25_m3, &sv::tip21_m3,
       &sv::c_auto_xmin3, &sv::c_auto_xmax3, &sv::c_auto_ymin3, &sv::c_auto_ymax3},
      {4, &sv::d_method, &sv::d_xaxis, &sv::d_yaxis, &sv::d_mafac, &sv::d_intfac, &sv::d_fitm,
       &sv::tip30_m3, &sv::tip32_m3, &sv::tip28_m3,
       &sv::c_auto_xmin4, &sv::c_auto_xmax4, &sv::c_auto_ymin4, &sv::c_auto_ymax4},
  }};
  // clang-format on
  return rows;
}

const ExportRow& row(int graph) { return export_rows()[static_cast<std::size_t>(graph - 1)]; }

zupelbox::DaskorFiles files() { return {sv::jname(4), sv::fname2, sv::multfil}; }

// A text in the message line and the log; free-format texts come with their
// leading blank.
void report(std::string_view text, int idd) { show_message(text, true, idd); }
// Reported, then shown in a message box.
void announce(std::string_view text, int idd) {
  report(text, idd);
  guibox::message(rt::trim(sv::cmes_m3));
}

std::string free_format(std::string_view text) { return rt::list(text); }
std::string number(int graph) { return std::to_string(graph); }

// The text naming what an export failed to write, empty when it wrote
// everything: why the request was refused, the first table or folder that
// could not be written (and how many more), or that nothing was written
// although files are loaded.
std::string failure(const zupelbox::DaskorWritten& w) {
  if (!w.refusal.empty()) return w.refusal;
  if (!w.failed.empty()) {
    std::string text = w.failed.front().string() + " cannot be written";
    if (w.failed.size() > 1) text += " (and " + std::to_string(w.failed.size() - 1) + " more)";
    return text;
  }
  if (w.written.empty() && sv::multi_n > 0) return "nothing written (see the console)";
  return {};
}

// Name of a calculation that has no export table.
std::string_view method_name(int method) {
  switch (method) {
    case zupelbox::daskor_plot_xy: return "Plot XY";
    case zupelbox::daskor_plot_xyz: return "Plot XYZ";
    case zupelbox::daskor_fft_filter: return "FFT/Filter";
    default: return "this calculation";
  }
}

bool not_used(const ExportRow& r, int idd) {
  if (*r.method != zupelbox::daskor_not_used) return false;
  report(free_format("Error: Plot " + number(r.graph) + " is not used. "), idd);
  return true;
}

// A writer's call, with the run state held while it works.
template <class F>
auto under_run(F writer) {
  RunGuard run;
  return writer();
}

// The completion text of a family in the line, the log and a box: `done`
// when every table was written, else `what`: and what could not be written.
void announce_outcome(const zupelbox::DaskorWritten& w, const std::string& done, const std::string& what,
                      int idd) {
  const std::string failed = failure(w);
  announce(free_format(failed.empty() ? done : what + ": " + failed), idd);
}

// ---------------------------------------------------------------- families

void adjacent_average(int graph, int idd) {
  const ExportRow& r = row(graph);
  *r.mafac = kit::gwglis(*r.l_mafac);
  const std::string what = "Adjacent Average on " + number(graph);
  report(free_format(what + ", please wait ..."), idd);
  const zupelbox::DaskorWritten w = under_run([&] {
    return zupelbox::smoothfile_daskor(tables(sv::fmatrix), files(), sv::tflow_fmatrix,
                                       {.mafac = *r.mafac, .inde = graph});
  });
  announce_outcome(w, what + " done. Data saved as *_smooth[FACTOR].txt", what, idd);
}

void interpolation(int graph, int idd) {
  const ExportRow& r = row(graph);
  const std::string what = "Interpolation on " + number(graph);
  report(free_format(what + ", please wait ..."), idd);
  *r.intfac = kit::gwglis(*r.l_intfac);
  *r.fitm = kit::gwglis(*r.l_fitm);
  const zupelbox::DaskorWritten w = under_run([&] {
    return zupelbox::interfile_daskor(
        tables(sv::fmatrix), files(), sv::tflow_fmatrix,
        {.sf = *r.intfac, .a_fitm = *r.fitm, .inde = graph, .nflow = sv::nflow, .method = *r.method});
  });
  announce_outcome(w, what + " done. Data saved as *_inter[FACTOR].txt", what, idd);
}

void export_graph(int graph, int idd) {
  const ExportRow& r = row(graph);
  if (not_used(r, idd)) return;
  const zupelbox::ExportResult e = under_run([&] {
    return zupelbox::export_daskor(tables(sv::fmatrix), files(), sv::tflow_fmatrix,
                                   {.xaxis = *r.xaxis,
                                    .yaxis = *r.yaxis,
                                    .method = *r.method,
                                    .inde = graph,
                                    .intfac = *r.intfac,
                                    .nflow = sv::nflow,
                                    .reglin = *graph_rows()[static_cast<std::size_t>(graph - 1)].reglin,
                                    .fit = graph_fit(graph)});
  });
  sv::extension = rt::cut(e.extension, 50);
  // A calculation without an export table writes nothing; a request text
  // naming "*.txt" would read as a success.
  if (!zupelbox::daskor_method_exports(*r.method)) {
    report(fmtl("('Request # ',1I3,' : Plot ',I1,' is ',A,', which exports nothing; no file written')",
                sv::count_dirplot, graph, method_name(*r.method)),
           idd);
    return;
  }
  const std::string failed = failure(e.status);
  if (!failed.empty()) {
    announce(fmtl("('Request # ',1I3,' : ',A)", sv::count_dirplot, failed), idd);
    return;
  }
  announce(fmtl("('Request # ',1I3,' : SAVED as [',A,']. Use [LOAD FILE] ',        'to load the new data ')",
                sv::count_dirplot, rt::trim(sv::extension)),
           idd);
}

void statistics(int graph, int idd) {
  const ExportRow& r = row(graph);
  if (not_used(r, idd)) return;
  const zupelbox::DaskorWritten w = under_run([&] {
    return zupelbox::stats_daskor(tables(sv::fmatrix), files(), sv::tflow_fmatrix,
                                  {.wf1 = sv::wf1_m3, .wf = sv::wf_m3, .inde = graph});
  });
  announce_outcome(w, "Stats exported in the current folder", "Stats on " + number(graph), idd);
}

void exclusion(int graph, int idd) {
  const ExportRow& r = row(graph);
  const zupelbox::DaskorWritten w = under_run([&] {
    return zupelbox::exclu_daskor(tables(sv::fmatrix), files(), sv::tflow_fmatrix,
                                  {.c_xmin = *r.xmin,
                                   .c_xmax = *r.xmax,
                                   .c_ymin = *r.ymin,
                                   .c_ymax = *r.ymax,
                                   .xaxis = *r.xaxis,
                                   .yaxis = *r.yaxis,
                                   .inde = graph});
  });
  const std::string failed = failure(w);
  if (!failed.empty()) {
    announce(free_format("EXCLUDE " + number(graph) + ": " + failed), idd);
    return;
  }
  report(free_format("EXCLUDE " + number(graph) + " OK: Saved in the current folder [*._exclu.txt]"), idd);
  // The box has a text of its own, not logged.
  sv::cmes_m3 =
      free_format("EXCLUDE " + number(graph) + " OK: Data saved in the current " + "folder [*._exclu.txt]");
  guibox::message(rt::trim(sv::cmes_m3));
}

}  // namespace

void smooth_m3(int idd) { adjacent_average(1, idd); }
void smooth2_m3(int idd) { adjacent_average(2, idd); }
void smooth3_m3(int idd) { adjacent_average(3, idd); }
void smooth4_m3(int idd) { adjacent_average(4, idd); }
void inter_m3(int idd) { interpolation(1, idd); }
void inter2_m3(int idd) { interpolation(2, idd); }
void inter3_m3(int idd) { interpolation(3, idd); }
void inter4_m3(int idd) { interpolation(4, idd); }
void exp_ope_m3(int idd) { export_graph(1, idd); }
void exp2_ope_m3(int idd) { export_graph(2, idd); }
void exp3_ope_m3(int idd) { export_graph(3, idd); }
void exp4_ope_m3(int idd) { export_graph(4, idd); }
void stats_m3(int idd) { statistics(1, idd); }
void stats2_m3(int idd) { statistics(2, idd); }
void stats3_m3(int idd) { statistics(3, idd); }
void stats4_m3(int idd) { statistics(4, idd); }
void exclu_m3(int idd) { exclusion(1, idd); }
void exclu2_m3(int idd) { exclusion(2, idd); }
void exclu3_m3(int idd) { exclusion(3, idd); }
void exclu4_m3(int idd) { exclusion(4, idd); }

}  // namespace daskor

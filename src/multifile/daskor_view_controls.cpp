// The view controls of the multi-file window: the windowing step buttons,
// RND, ZOOM / UNZOOM, BLOW / UBLOW and the Files window.
#include <vector>

#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "multifile/daskor_graph_rows.h"
#include "multifile/daskor_graphs.h"
#include "multifile/daskor_panel.h"
#include "multifile/daskor_run.h"
#include "shell/guibox_windows.h"

namespace daskor {

namespace sv = state_variables;

namespace {

void set_widget_status(int id, std::string_view status) { kit::swgatt(id, status, "STATUS"); }

// ---------------------------------------------------------------- steps
enum class Step { first, minus1, minus10, minus100, last, plus1, plus10, plus100 };

// A step of the onset (end = false) or end scale: the new line, its
// percentage into the scale, then the redraw once files are loaded.
void step(bool end, Step s, int idd) {
  int& line = end ? sv::wf_m3 : sv::wf1_m3;
  double& percent = end ? sv::dwf_m3 : sv::dwf1_m3;
  auto minus = [&](int n) {
    if (line > 2 * n) line -= n;
  };
  auto plus = [&](int n) {
    if (line + n <= sv::nline) line += n;
  };
  switch (s) {
    case Step::first: line = end ? 2 : 1; break;
    case Step::minus1: minus(1); break;
    case Step::minus10: minus(10); break;
    case Step::minus100: minus(100); break;
    case Step::last: line = sv::nline; break;
    case Step::plus1: plus(1); break;
    case Step::plus10: plus(10); break;
    case Step::plus100: plus(100); break;
  }
  percent = sv::nline > 0 ? static_cast<double>(line) * 100.0 / sv::nline : 0.0;
  kit::swgscl(end ? sv::id3_wf : sv::id3_wf1, percent);
  if (sv::count_m3 > 0) doplot3(idd);
}

// ---------------------------------------------------------------- zoom
void zoom(int graph, int idd) {
  const GraphRow& g = graph_rows()[graph - 1];
  if (*g.type != 1) {
    sv::cmes_m3 = "Enter range manually when logscale is active";
    guibox::message(sv::cmes_m3);
    return;
  }
  sv::i_cursor1 = graph;
  if (*g.method != 1) {
    verif_function(idd);
    sub_doplot3(graph, idd);
  }
  // A request the graph did not serve (it draws nothing) is dropped.
  sv::i_cursor1 = 0;
}

int axis_list(int graph) {
  const int lists[4] = {sv::i_auto_axis1, sv::i_auto_axis2, sv::i_auto_axis3, sv::i_auto_axis4};
  return lists[graph - 1];
}

void unzoom(int graph, int idd) {
  if (*graph_rows()[graph - 1].method == 1) return;
  verif_function(idd);
  kit::swglis(axis_list(graph), 1);
  sub_doplot3(graph, idd);
}

// ---------------------------------------------------------------- blow-up
int& blow_flag(int graph) {
  int* flags[4] = {&sv::i_blo1, &sv::i_blo2, &sv::i_blo3, &sv::i_blo4};
  return *flags[graph - 1];
}

// The widgets BLOW of graph N makes inactive and UBLOW makes active again.
std::vector<int> blow_widgets(int graph) {
  std::vector<int> w = {sv::i_smo_m3,     sv::i_smo2_m3,     sv::i_smo3_m3,     sv::i_smo4_m3,     sv::i_int_m3,
                        sv::i_int2_m3,    sv::i_int3_m3,     sv::i_int4_m3,     sv::i_exp_ope_m3,  sv::i_exp2_ope_m3,
                        sv::i_exp3_ope_m3, sv::i_exp4_ope_m3, sv::i_stats_m3,   sv::i_stats2_m3,   sv::i_stats3_m3,
                        sv::i_stats4_m3,  sv::i_exclu_m3,    sv::i_exclu2_m3,   sv::i_exclu3_m3,   sv::i_exclu4_m3};
  const int get[4] = {sv::igetvalue1, sv::igetvalue2, sv::igetvalue3, sv::igetvalue4};
  const int zin[4] = {sv::izoom1, sv::izoom2, sv::izoom3, sv::izoom4};
  const int zout[4] = {sv::izoom1_u, sv::izoom2_u, sv::izoom3_u, sv::izoom4_u};
  std::vector<int> graphs;
  switch (graph) {
    case 1: graphs = {2, 3, 4}; break;
    case 2: graphs = {1, 3, 4}; break;
    default: graphs = {3, 4}; break;
  }
  for (int k : graphs) w.insert(w.end(), {get[k - 1], zin[k - 1], zout[k - 1]});
  w.insert(w.end(), {sv::i_xval3, sv::i_yval3, sv::i_xval4, sv::i_yval4, sv::i_blow1, sv::i_blow2, sv::i_blow3,
                     sv::i_blow4, sv::imug1, sv::imug2, sv::imug3, sv::imug4});
  return w;
}

void blow(int graph, int idd) {
  if (sv::i_data_open == 1) {
    sv::cmes_m3 = "Close DATA Display Table window to access this function";
    guibox::message(sv::cmes_m3);
    return;
  }
  for (int id : blow_widgets(graph)) set_widget_status(id, "INACTIVE");
  blow_flag(graph) = 1;
  const int g1 = xlen({6.0, 5.5, 3.0, 3.0, 3.0, 10.0, 5.0}, 9);
  sv::ixpos = g1;
  sv::iypos = sv::iylen(4.0);
  sv::spac = sv::iylen(0.2);
  if (graph == 2) set_widget_status(sv::imug2, "INVISIBLE");
  if (graph == 3) set_widget_status(sv::imug3, "INVISIBLE");
  // One enlarged area serves every BLOW: made once, shown again later.
  if (sv::imug_temp == 0) {
    kit::swgclr(sv::rr4, sv::gg4, sv::bb4, "LTEXT");
    kit::swgclr(0, 0, 0, "BACK");
    kit::swgpos(g1, sv::iylen(4.0));
    kit::swgsiz(xlen({58.8}), ylen({71.9}));
    sv::imug_temp = kit::wgdraw(sv::imain_daskor);
  } else {
    set_widget_status(sv::imug_temp, "ACTIVE");
  }
  dirplot(idd);
}

// ---------------------------------------------------------------- Files window
void files_window() {
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
  kit::swgfnt(rt::trim(sv::charfont1), sv::iylen(1.75));
  kit::swgtit("Files Window");
  kit::swgwin(xlen({5.0}), ylen({5.0}), xlen({40.0}), ylen({55.0}));
  kit::swgopt("OK", "CLOSE");
  kit::errmod("ALL", "OFF");
  sv::id_file_window = kit::wgini("FORM");
  sv::i_fil_wind1 = 1;
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
  kit::swgsiz(xlen({35.0}), ylen({2.0}));
  for (int k = 1; k <= 10; ++k) {
    kit::swgpos(xlen({3.0}), ylen({3.0 + (k - 1) * 4.0}));
    // The file name is a label, shown as it is.
    sv::id_wfil(k) = kit::wgbut(sv::id_file_window, rt::trim(sv::fname2(k)), sv::i_wfil0(k) == 1 ? 1 : 0);
    kit::swgcbk(sv::id_wfil(k), [](int w) {
      if (!busy()) tune_showfile(w);
    });
  }
  kit::swgclr(sv::rr, sv::gg, sv::bb, "BACK");
  kit::swgpos(xlen({5.0}), ylen({42.0}));
  kit::swgsiz(xlen({30.0}), ylen({5.0}));
  kit::swgfnt(rt::trim(sv::charfont1), sv::iylen(2.5));
  sv::id_ok = kit::wgok(sv::id_file_window);
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
  kit::wgfin();
  sv::i_fil_wind1 = 0;
}

}  // namespace

void adscal0(int idd) { step(false, Step::first, idd); }
void adscal1(int idd) { step(false, Step::minus1, idd); }
void adscal2(int idd) { step(false, Step::minus10, idd); }
void adscal3(int idd) { step(false, Step::minus100, idd); }
void adscal00(int idd) { step(false, Step::last, idd); }
void adscal11(int idd) { step(false, Step::plus1, idd); }
void adscal22(int idd) { step(false, Step::plus10, idd); }
void adscal33(int idd) { step(false, Step::plus100, idd); }
void adscal0_2(int idd) { step(true, Step::first, idd); }
void adscal1_2(int idd) { step(true, Step::minus1, idd); }
void adscal2_2(int idd) { step(true, Step::minus10, idd); }
void adscal3_2(int idd) { step(true, Step::minus100, idd); }
void adscal00_2(int idd) { step(true, Step::last, idd); }
void adscal11_2(int idd) { step(true, Step::plus1, idd); }
void adscal22_2(int idd) { step(true, Step::plus10, idd); }
void adscal33_2(int idd) { step(true, Step::plus100, idd); }

void tune_round(int idd) {
  sv::i_round = sv::i_round == 0 ? 1 : 0;
  if (sv::count_m3 > 0) doplot3(idd);
}

void zoom_1(int idd) { zoom(1, idd); }
void zoom_2(int idd) { zoom(2, idd); }
void zoom_3(int idd) { zoom(3, idd); }
void zoom_4(int idd) { zoom(4, idd); }
void zoom_1_u(int idd) { unzoom(1, idd); }
void zoom_2_u(int idd) { unzoom(2, idd); }
void zoom_3_u(int idd) { unzoom(3, idd); }
void zoom_4_u(int idd) { unzoom(4, idd); }

void blow1(int idd) { blow(1, idd); }
void blow2(int idd) { blow(2, idd); }
void blow3(int idd) { blow(3, idd); }
void blow4(int idd) { blow(4, idd); }

void unblow(int idd) {
  int graph = 0;
  for (int k = 4; k >= 1; --k)
    if (blow_flag(k) == 1) graph = k;
  if (graph == 0) return;
  for (int id : blow_widgets(graph)) set_widget_status(id, "ACTIVE");
  set_widget_status(sv::imug_temp, "INVISIBLE");
  blow_flag(graph) = 0;
  dirplot(idd);
}

// A menu callback: the shell registers it without the panel's run test.
void maskshowfile(int) {
  if (busy()) return;
  if (sv::i_blo1 == 1 || sv::i_blo2 == 1 || sv::i_blo3 == 1 || sv::i_blo4 == 1) {
    sv::cmes_m3 = "Unblow current Graph with UBLOW to access this function";
    guibox::message(sv::cmes_m3);
    return;
  }
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
  if (sv::i_fil_wind1 == 1) {
    sv::cmes_m3 = "Mask/Show File windows already opened, locate windows in your Desktop";
    guibox::message(sv::cmes_m3);
    return;
  }
  files_window();
}

void tune_showfile(int idd) {
  for (int k = 1; k <= 10; ++k) sv::i_wfil0(k) = kit::gwgbut(sv::id_wfil(k));
  if (sv::count_m3 > 0) doplot3(idd);
}

}  // namespace daskor

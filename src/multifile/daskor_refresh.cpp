// The refresh of the multi-file window's four graphs: the window lines from
// the two scales, the graph's slice handed to its drawing routine, the
// summary line of graph 4, the redraw of all graphs and the GET VALUE
// callbacks.
#include <cmath>

#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "multifile/daskor_graph_rows.h"
#include "multifile/daskor_graphs.h"
#include "multifile/daskor_panel.h"
#include "multifile/graphs/daskor_fit_rows.h"

namespace daskor {

namespace sv = state_variables;

namespace {

// A scale's percentage of the lines as a line: nearest integer, halves away
// from zero, 0 taken as 1.
int line_of(double percent) {
  const long line = std::lround(static_cast<double>(sv::nline) * percent / 100.0);
  return line == 0 ? 1 : static_cast<int>(line);
}

void get_value(int graph, int idd) {
  sv::i_cursor = graph;
  for (int id : {sv::id3_wf1, sv::id3_wf, sv::iload_m3}) set_status(id, false);
  set_status(sv::igetvalue1, false);
  set_status(sv::igetvalue2, false);
  if (graph >= 3) {
    set_status(sv::igetvalue3, false);
    set_status(sv::igetvalue4, false);
  }
  if (graph == 1) unblow(idd);
  if (*graph_rows()[graph - 1].method != 1) {
    verif_function(idd);
    sub_doplot3(graph, idd);
  }
  // A request the graph did not serve (it draws nothing) is dropped.
  sv::i_cursor = 0;
  for (int id : {sv::id3_wf1, sv::id3_wf, sv::iload_m3, sv::iparam3, sv::igetvalue1, sv::igetvalue2,
                 sv::igetvalue3, sv::igetvalue4})
    set_status(id, true);
}

}  // namespace

std::string summary_line(int first, int last, const int (&codes)[4]) {
  auto name = [](int code) {
    return code >= 1 && code <= 12 ? std::string(rt::trim(sv::c_dismethod(code))) : std::string();
  };
  std::string s = rt::fmt("('LINE ',1I8, ' TO ', 1I8,'  |  1[',A,']',' 2[',A,']',' 3[',A,']',' 4[',A,']')",
                          first, last, name(codes[0]), name(codes[1]), name(codes[2]), name(codes[3]));
  if (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

void sub_doplot3(int graph, int idd) {
  const GraphRow& g = graph_rows()[graph - 1];
  sv::dwf_m3 = kit::gwgscl(sv::id3_wf);
  sv::dwf1_m3 = kit::gwgscl(sv::id3_wf1);
  sv::graph_num = graph;
  sv::wf_m3 = line_of(sv::dwf_m3);
  sv::wf1_m3 = line_of(sv::dwf1_m3);
  sv::twf_m3 = sv::wf_m3 - sv::wf1_m3 + 1;
  if (*g.xaxis == 0 || *g.yaxis == 0) return;
  const int code = *g.method;
  switch (code) {
    case 2:
      // Plot XY reads slice g where it lies (or the data in the Individual mode).
      plotxy_gui(*g.xaxis_y, *g.yaxis_y, *g.draw, *g.plotm, *g.size, *g.width, *g.type);
      break;
    case 6:
      // Interpolate draws its input points too: the data for graph 1, the
      // slice before it otherwise.
      if (graph == 1) sv::flow_fmatrix1 = sv::fmatrix;
      else copy_slice(graph - 1, sv::flow_fmatrix1);
      copy_slice(graph, sv::flow_fmatrix);
      plot_smooth(*g.xaxis, *g.yaxis, *g.draw, *g.plotm, *g.size, *g.width, *g.intfac, *g.type);
      break;
    case 5:
      copy_slice(graph, sv::flow_fmatrix);
      plot_gnu_fit(*g.xaxis, *g.yaxis, *g.draw, *g.plotm, *g.size, *g.width, *g.intfac, *g.type);
      break;
    case 3:
      copy_slice(graph, sv::flow_fmatrix);
      plotxyz_gui(*g.xaxis, *g.yaxis, *g.zaxis, *g.draw, *g.plotm, *g.size, *g.width, *g.type);
      break;
    case 4:
    case 7:
    case 8:
    case 10:
    case 11: {
      // Each graph draws its own result: its slice.
      copy_slice(graph, sv::flow_fmatrix);
      using Routine = void (*)(int, int, int, int, int, int, int);
      const Routine routine = code == 4 ? plot_mov_ave : code == 7 ? plot_deriv : code == 8 ? plot_integ
                              : code == 10                       ? plot_norma
                                                                 : plot_opera;
      routine(*g.xaxis, *g.yaxis, *g.draw, *g.plotm, *g.size, *g.width, *g.type);
      break;
    }
    default: break;  // Not Used and FFT/Filter draw nothing
  }
  if (graph != 4) return;
  const int codes[4] = {sv::a_method, sv::b_method, sv::c_method, sv::d_method};
  show_message(summary_line(sv::wf1_m3, sv::wf_m3, codes), true, idd);
}

void sub_doplot3a(int idd) { sub_doplot3(1, idd); }
void sub_doplot3b(int idd) { sub_doplot3(2, idd); }
void sub_doplot3c(int idd) { sub_doplot3(3, idd); }
void sub_doplot3d(int idd) { sub_doplot3(4, idd); }

void doplot3(int idd) {
  if (sv::count_m3 <= 0) return;
  sv::i_cursor = 0;
  sv::i_cursor1 = 0;
  loadparam3_2(idd);
  for (int g = 1; g <= 4; ++g) sub_doplot3(g, idd);
}

void doplot3_1(int idd) { get_value(1, idd); }
void doplot3_2(int idd) { get_value(2, idd); }
void doplot3_3(int idd) { get_value(3, idd); }
void doplot3_4(int idd) { get_value(4, idd); }

}  // namespace daskor

// The panel read-outs (with and without calculation), the check of the
// function parameters, the display modes, UPDATE and the two entry points no
// control is bound to.
#include <charconv>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include "core/format.h"
#include "core/format_number.h"
#include "core/process.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "materials/matprop_command.h"
#include "multifile/daskor_graph_rows.h"
#include "multifile/daskor_graphs.h"
#include "multifile/daskor_panel.h"
#include "multifile/daskor_run.h"
#include "multifile/graphs/daskor_fit_panel.h"
#include "services/editbox_log.h"
#include "shell/guibox_windows.h"

namespace daskor {

namespace sv = state_variables;

namespace {

constexpr std::string_view kContinuousRefusal = " Continous mode: First graph must be Plot XY or Plot XYZ";

// A value field's text (20 characters) and its number: a text that is one
// finite number is taken; a blank one gives no number (the number stays,
// io 1: a parameter left blank is missing); any other text is refused with
// a message naming the field, and the field shows the number kept.
bool read_value(int widget, std::string& text, double& number, const std::string& name) {
  text = rt::cut(rt::trim(kit::gwgtxt(widget)), 20);
  sv::io = 0;
  if (rt::read_one_number(text, number)) return true;
  sv::io = 1;
  if (rt::strip(text).empty()) return false;
  const std::string kept = rt::shortest_text(number);
  show_refusal("?? " + name + ": \"" + std::string(rt::strip(text)) + "\" is not a number; " + kept +
               " is kept.");
  text = rt::cut(kept, 20);
  kit::swgtxt(widget, text);
  return false;
}

// The name of value field j (from 1) of a graph's filter, fit, function or
// operation row.
std::string value_name(const GraphRow& g, const char* row, int j) {
  return "Graph " + std::to_string(g.number) + " " + row + " value " + std::to_string(j);
}

// Steps shared by both read-outs: calculation codes and columns, styles,
// smoothing method and factor entries, the two windowing scales.
void read_lists() {
  for (const GraphRow& g : graph_rows()) {
    *g.method = kit::gwglis(*g.w_method);
    *g.xaxis = kit::gwglis(*g.w_x);
    *g.yaxis = kit::gwglis(*g.w_y);
    *g.zaxis = kit::gwglis(*g.w_z);
  }
  for (const GraphRow& g : graph_rows()) {
    *g.plotm = kit::gwglis(*g.w_plotm);
    *g.width = kit::gwglis(*g.w_width);
    *g.type = kit::gwglis(*g.w_type);
    *g.size = kit::gwglis(*g.w_size);
  }
  for (const GraphRow& g : graph_rows()) {
    *g.fitm = kit::gwglis(*g.w_fitm);
    *g.mafac = kit::gwglis(*g.w_mafac);
    *g.intfac = kit::gwglis(*g.w_intfac);
    *g.difac = kit::gwglis(*g.w_difac);
  }
  sv::dwf_m3 = kit::gwgscl(sv::id3_wf);
  sv::dwf1_m3 = kit::gwgscl(sv::id3_wf1);
}

// Fitting cannot run in Continuous mode: each graph on it is told so and
// put back on Plot XY, in its setting and its list.
void continuous_fit_rule() {
  for (const GraphRow& g : graph_rows()) {
    if (*g.method != 5) continue;
    guibox::message(
        "Fitting is not available in Continuous Mode.|Instead, follow the following steps : |"
        "1) Export the processed data with EXPORT|2) Load the new files with LOAD FILE|"
        "3) Fit to the new data in individual mode");
    *g.method = 2;
    kit::swglis(*g.w_method, 2);
  }
}

// Line of the window for a percentage: nearest integer, halves away from
// zero; 0 becomes 1.
int window_line(double percent) {
  const long v = std::lround(static_cast<double>(sv::nline) * percent / 100.0);
  return v == 0 ? 1 : static_cast<int>(v);
}

// Window lines, factors, the value rows and the column pairs.
void read_values() {
  sv::wf_m3 = window_line(sv::dwf_m3);
  sv::wf1_m3 = window_line(sv::dwf1_m3);
  for (const GraphRow& g : graph_rows()) listattribute(*g.mafac, *g.intfac, *g.difac);
  for (const GraphRow& g : graph_rows()) {
    *g.reglin = kit::gwglis(*g.w_reglin);
    for (int j = 0; j < 4; ++j) read_value(*g.w_c[j], *g.c[j], *g.d_c[j], value_name(g, "fit", j + 1));
  }
  for (const GraphRow& g : graph_rows()) {
    *g.filtmet = kit::gwglis(*g.w_filtmet);
    *g.window = kit::gwglis(*g.w_window);
    for (int j = 0; j < 3; ++j) read_value(*g.w_fc[j], *g.fc[j], *g.d_fc[j], value_name(g, "filter", j + 1));
  }
  for (const GraphRow& g : graph_rows()) {
    *g.norma = kit::gwglis(*g.w_norma);
    for (int j = 0; j < 4; ++j)
      read_value(*g.w_mc[j], *g.mc[j], *g.d_mc[j], value_name(g, "function", j + 1));
  }
  for (const GraphRow& g : graph_rows()) {
    *g.opera = kit::gwglis(*g.w_opera);
    for (int j = 0; j < 2; ++j)
      read_value(*g.w_bc[j], *g.bc[j], *g.d_bc[j], value_name(g, "operation", j + 1));
  }
  const auto& rows = graph_rows();
  for (const GraphRow& g : rows) {
    for (int k = 1; k <= 4; ++k) {
      const GraphRow& from = sv::nflow == 3 ? rows[k - 1] : g;
      (*g.xaxis_y)(k) = *from.xaxis;
      (*g.yaxis_y)(k) = *from.yaxis;
    }
  }
}

// Ten entries joined by "|", entry k made by `entry`.
std::string ten(const std::function<std::string(int)>& entry) {
  std::string s;
  for (int k = 1; k <= 10; ++k) s += (k > 1 ? "|" : "") + entry(k);
  return rt::cut(s, 2000);
}

void fit_panel() {
  // The captions name the model of the graph fitted last, whose results the
  // lists show.
  const GraphRow* last = nullptr;
  for (const GraphRow& g : graph_rows())
    if (*g.method == 5) last = &g;
  if (last == nullptr) return;
  attribut_fit(*last->reglin);
  kit::swgtxt(sv::i_fit1, rt::trim(sv::c_fit1));
  kit::swgtxt(sv::i_fit1p, rt::trim(sv::c_fit1p));
  auto n = [](int k) { return std::to_string(k); };
  sv::fc_fit3 = ten([&](int k) { return n(k) + ". # deg. freedom: " + fmtl("(I5)", sv::i_ndf(k)); });
  sv::fc_fit2 = ten([&](int k) { return n(k) + ". rms resid: " + fmtl("(E8.2)", sv::d_rms(k)); });
  sv::fc_fit4 = ten([&](int k) { return n(k) + ". Red. X^2: " + fmtl("(E8.2)", sv::d_rcs(k)); });
  auto parameter = [&](std::string_view name, const rt::Fixed1<double, 10>& v,
                       const rt::Fixed1<double, 10>& e) {
    return ten([&](int k) {
      return n(k) + "." + std::string(name) + ": " + fmtl("(E14.4,' +/- ',E14.4)", v(k), e(k));
    });
  };
  sv::fc_fit5 = parameter("a", sv::d_a_v1, sv::d_a_ase1);
  sv::fc_fit6 = parameter("b", sv::d_a_v2, sv::d_a_ase2);
  sv::fc_fit7 = parameter("c", sv::d_a_v3, sv::d_a_ase3);
  sv::fc_fit8 = parameter("d", sv::d_a_v4, sv::d_a_ase4);
  kit::swgatt(sv::i_fit2, sv::fc_fit3, "LIST");
  kit::swgatt(sv::i_fit3, sv::fc_fit2, "LIST");
  kit::swgatt(sv::i_fit4, sv::fc_fit4, "LIST");
  kit::swgatt(sv::i_fit5, sv::fc_fit5, "LIST");
  kit::swgatt(sv::i_fit6, sv::fc_fit6, "LIST");
  kit::swgatt(sv::i_fit7, sv::fc_fit7, "LIST");
  kit::swgatt(sv::i_fit8, sv::fc_fit8, "LIST");
}

// Entry code of a graph's calculation in the Continuous chain: the digits of
// graph - 1 followed by those of the code (graph 1: the code itself).
int continuous_code(int graph, int code) {
  if (graph == 1) return code;
  return std::stoi(std::to_string(graph - 1) + std::to_string(code));
}

// The read-out with calculation. False when the Continuous chain was
// refused (graph 1 not on Not Used, Plot XY or Plot XYZ).
bool read_out(int idd) {
  if (sv::count_m3 <= 0) {
    set_status(sv::i_save_m3, true);
    return true;
  }
  sv::flow_step = 0;
  sv::nflow = kit::gwglis(sv::id_flow);
  read_lists();
  if (sv::nflow == 2) continuous_fit_rule();
  read_values();
  RunGuard run;
  if (sv::nflow == 1) {
    sv::igoto = 0;
    apply_method(idd);
  } else if (sv::nflow == 2) {
    if (sv::a_method < 1 || sv::a_method > 3) {
      show_message(kContinuousRefusal, true, idd);
      set_status(sv::i_save_m3, true);
      return false;
    }
    for (const GraphRow& g : graph_rows()) {
      sv::igoto = continuous_code(g.number, *g.method);
      apply_method(idd);
    }
  }
  for (int id : {sv::igetvalue1, sv::igetvalue2, sv::igetvalue3, sv::igetvalue4}) set_status(id, true);
  fit_panel();
  doplot3(idd);
  set_status(sv::i_save_m3, true);
  return true;
}

}  // namespace

void listattribute(int& mafac, int& intfac, int& difac) {
  static constexpr int kSmooth[19] = {2,  4,   6,   8,   10,  15,  20,  25,  35,  50,
                                      75, 100, 150, 200, 300, 400, 500, 750, 1000};
  static constexpr int kInter[15] = {10,   20,   50,   100,  200,  400,   600,  800,
                                     1000, 1500, 2000, 4000, 8000, 16000, 32000};
  if (mafac >= 1 && mafac <= 19) mafac = kSmooth[mafac - 1];
  if (intfac >= 1 && intfac <= 15) intfac = kInter[intfac - 1];
  if (difac >= 1 && difac <= 19) difac = kSmooth[difac - 1];
}

void loadparam3(int idd) {
  read_out(idd);
  show_run_notes(idd);
}

void loadparam3_2(int idd) {
  read_lists();
  read_values();
  if (sv::nflow == 2 && sv::a_method > 3) show_message(kContinuousRefusal, true, idd);
  set_status(sv::i_save_m3, true);
}

void verif_function(int idd) {
  for (const GraphRow& g : graph_rows()) {
    *g.method = kit::gwglis(*g.w_method);
    *g.norma = kit::gwglis(*g.w_norma);
    bool readable[4];
    for (int j = 0; j < 4; ++j)
      readable[j] = read_value(*g.w_mc[j], *g.mc[j], *g.d_mc[j], value_name(g, "function", j + 1));
    if (*g.method == 1) {
      clear_draw_area(*g.draw);
      continue;
    }
    if (*g.method != 10) continue;
    const int count = *g.norma == 2 ? 2 : (*g.norma >= 3 && *g.norma <= 6 ? 3 : 0);
    // A parameter left blank or not a number is as missing as a zero: the
    // number kept from an earlier read would otherwise pass unseen.
    bool missing = false;
    for (int j = 0; j < count; ++j) missing = missing || !readable[j] || *g.d_mc[j] == 0;
    if (!missing) continue;
    show_message("Parameters missing in plot " + std::to_string(g.number) + ", Autoset back to Plot XY",
                 g.number > 1, idd);
    kit::swglis(*g.w_method, 2);
    const std::string box =
        "ERROR: Some parameters are missing for the selected function. || The mode is switched back to"
        "  Plot XY in order to avoid conflict. | Complete the list of parameters and restart calculation";
    if (g.number == 1 && *g.norma >= 3 && *g.norma <= 5) {
      guibox::message(box);
      doplot3(idd);
    } else {
      doplot3(idd);
      guibox::message(box);
    }
  }
}

void attrib_flow(int idd) {
  sv::nflow = kit::gwglis(sv::id_flow);
  sv::a_xaxis = kit::gwglis(sv::ip8_m3);
  sv::a_yaxis = kit::gwglis(sv::ip10_m3);
  sv::a_zaxis = kit::gwglis(sv::ip12_m3);
  const auto& rows = graph_rows();
  kit::swglis(*rows[0].w_method, 2);
  for (int k = 1; k < 4; ++k) {
    kit::swglis(*rows[k].w_method, 1);
    kit::swglis(*rows[k].w_x, sv::a_xaxis);
    kit::swglis(*rows[k].w_y, sv::a_yaxis);
    kit::swglis(*rows[k].w_z, sv::a_zaxis);
  }
  auto thirteen = [&](bool active) {
    set_status(*rows[0].w_method, active);
    for (const GraphRow& g : rows)
      for (int* id : {g.w_x, g.w_y, g.w_z}) set_status(*id, active);
  };
  auto clear_lower = [&] {
    for (int k = 1; k < 4; ++k) clear_draw_area(*rows[k].draw);
  };
  switch (sv::nflow) {
    case 2:
      thirteen(false);
      show_message(" Continuous Mode :Select first calculation in Blue box", true, idd);
      clear_lower();
      break;
    case 1:
      thirteen(true);
      show_message(" Individual Mode :Select Calculation in any of the box", true, idd);
      loadparam3(idd);
      break;
    case 3:
      thirteen(true);
      show_message(" Multiple Y Mode :Select number of different Y and adjust columns", true, idd);
      loadparam3(idd);
      clear_lower();
      break;
    default: break;
  }
}

void dirplot(int idd) {
  bool done = true;
  request_refusals().clear();
  if (sv::count_m3 > 0) {
    show_message(" Processing request, please wait ...", false, idd);
    ++sv::count_dirplot;
    verif_function(idd);
    done = read_out(idd);
  }
  const std::string line =
      fmtl("('Request # ',I5,' : DONE. Use [EXPORT] ','to save the data in the current folder')",
           sv::count_dirplot);
  if (done) {
    show_message(line, true, idd);
    show_run_notes(idd);
    // A field refused on the way stays in sight (it is logged already).
    for (const std::string& refused : request_refusals()) show_message(refused, false, idd);
  } else {
    // A refused Continuous request keeps its refusal in the message line
    // (the request line would read as success); the log gets both.
    sv::log_message = " " + line;
    editbox::writelog(idd);
  }
}

void run_command(int) {
  kit::swgsiz(sv::ixlen(35.0), sv::iylen(10.0));
  const std::string typed = kit::dwgtxt("Command >> ", matprop::command);
  // A cancelled prompt runs nothing (the dialog hands back the old command).
  if (kit::dialog_cancelled()) return;
  matprop::command = rt::cut(rt::trim(typed), 255);
  if (rt::strip(matprop::command).empty()) return;
  RunGuard run;
  (void)rt::run({"/bin/sh", "-c", matprop::command});
}

void iback_m3_close(int) {}

}  // namespace daskor

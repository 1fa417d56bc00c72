// The calculation selectors, the function-type selectors and the Y-count
// list of the panel. They only switch controls and show help: nothing is
// calculated until the next read-out.
#include <array>
#include <string>

#include "core/state_variables.h"
#include "kit/kit.h"
#include "multifile/daskor_graph_rows.h"
#include "multifile/daskor_panel.h"

namespace daskor {

namespace sv = state_variables;

namespace {

// Help of a calculation code for a graph (its texts joined, no leading blank).
std::string calculation_help(int code, int graph) {
  const std::string on = " on Graph " + std::to_string(graph) + ", ";
  switch (code) {
    case 1: return "Select desired Calculation";
    case 2: return "PlotXY" + on + "Select X and Y column";
    case 3: return "PlotXYZ" + on + "Select X,Y and Z column";
    case 4: return "Adj. Average" + on + "Select Averaging factor [Aver]";
    case 5: return "Fitting" + on + "Select fitting function and adjust Initial values";
    case 6: return "Interpolate" + on + "Select smoothing method and adjust value [Inter]";
    case 7:
    case 8: return "Derivate/Integrate" + on + "Adjust delta value [Step]";
    case 9: return "FFT" + on + "Not currently available ";
    case 10: return "Functions" + on + "Select type of function and adjust parameters ";
    default: return "Operations" + on + "Select type of operation and adjust parameters ";
  }
}

// Which of the 22 parameter controls (order of parameter_controls) a code
// needs: [0] smoothing method, [1] averaging, [2] interpolation, [3] step,
// [4..8] filter, [9..13] fit, [14..18] function, [19..21] operation.
bool needed(int code, int control) {
  switch (code) {
    case 4: return control == 1;
    case 5: return control >= 9 && control <= 13;
    case 6: return control == 0 || control == 2;
    case 7:
    case 8: return control == 3;
    case 9: return control >= 4 && control <= 8;
    case 10: return control >= 14 && control <= 18;
    case 11: return control >= 19;
    default: return false;
  }
}

void select_calculation(const GraphRow& g, int idd) {
  *g.method = kit::gwglis(*g.w_method);
  const int code = *g.method;
  if (code < 1 || code > 11) return;
  const std::array<int, 22> controls = parameter_controls(g);
  for (int k = 0; k < 22; ++k) kit::swgatt(controls[k], needed(code, k) ? "ACTIVE" : "INACTIVE", "STATUS");
  show_message(" " + calculation_help(code, g.number), true, idd);
}

void select_function(const GraphRow& g, int idd) {
  static const char* const kHelp[6] = {
      "Normalise the datasetbetween 0 and 1",
      "Scale the datasetbetween two input values (Input: Val1, Val2)",
      "Apply the lever rule to transition while X increases (Inputs are the limits for the 2 linear fitting)",
      "Apply the lever rule to transition while X decreases (Inputs are the limits for the 2 linear fitting)",
      "Calculate the Stress-Strain curvefrom test on cylinder (Input:Length(mm) Diam(mm) Expans.Len(um) "
      "Expans.Dia(um) )",
      "Calculate the Stress-Strain curvefrom test on plate (Input:Length(mm) width(mm) "
      "InitValueExtensiometer(mm))",
  };
  *g.norma = kit::gwglis(*g.w_norma);
  if (*g.norma < 1 || *g.norma > 6) return;
  show_message(std::string(" ") + kHelp[*g.norma - 1], false, idd);
}

}  // namespace

void select_1(int idd) { select_calculation(graph_rows()[0], idd); }
void select_2(int idd) { select_calculation(graph_rows()[1], idd); }
void select_3(int idd) { select_calculation(graph_rows()[2], idd); }
void select_4(int idd) { select_calculation(graph_rows()[3], idd); }
void select_5(int idd) { select_function(graph_rows()[0], idd); }
void select_6(int idd) { select_function(graph_rows()[1], idd); }
void select_7(int idd) { select_function(graph_rows()[2], idd); }
void select_8(int idd) { select_function(graph_rows()[3], idd); }

void attrib_multiy(int idd) {
  static const char* const kColumns[4] = {
      "Only 1 Y column selected, adjust in Green",
      "2 Y's column selected, adjust in Green/Blue",
      "3 Y's column selected, adjust in Green/Blue/Yellow",
      "4 Y's column selected, adjust in Green/Blue/Yellow/Purple",
  };
  sv::multi_y = kit::gwglis(sv::i_multi_y);
  const GraphRow& g1 = graph_rows()[0];
  sv::a_method = kit::gwglis(sv::ip13_m3);
  sv::a_xaxis = kit::gwglis(sv::ip8_m3);
  sv::a_yaxis = kit::gwglis(sv::ip10_m3);
  sv::a_zaxis = kit::gwglis(sv::ip12_m3);
  if (sv::nflow != 3 || sv::multi_y < 1 || sv::multi_y > 4) return;
  kit::swglis(*g1.w_method, sv::a_method);
  kit::swglis(*g1.w_x, sv::a_xaxis);
  kit::swglis(*g1.w_y, sv::a_yaxis);
  kit::swglis(*g1.w_z, sv::a_zaxis);
  for (int k = 1; k < 4; ++k) kit::swglis(*graph_rows()[k].w_method, 1);
  for (const GraphRow& g : graph_rows()) {
    const char* status = g.number <= sv::multi_y ? "ACTIVE" : "INACTIVE";
    for (int* id : {g.w_x, g.w_y, g.w_z}) kit::swgatt(*id, status, "STATUS");
  }
  show_message(std::string(" Multiple Y Mode :") + kColumns[sv::multi_y - 1], true, idd);
}

}  // namespace daskor

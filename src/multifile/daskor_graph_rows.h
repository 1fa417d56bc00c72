// daskor: the four graph rows of the panel as one description, so that the
// build, the selectors and the read-outs walk the same table: for each graph
// its per-graph settings, the widgets of its row and its value texts with
// the numbers read from them.
#pragma once

#include <array>
#include <string>

#include "core/array.h"

namespace daskor {

struct GraphRow {
  int number;  // 1 to 4
  // Settings (state variables a_..., b_..., c_..., d_...).
  int *method, *xaxis, *yaxis, *zaxis, *plotm, *width, *type, *size, *fitm, *mafac, *intfac, *difac,
      *reglin, *filtmet, *window, *norma, *opera;
  rt::Fixed1<int, 4>*xaxis_y, *yaxis_y;
  // Widgets of the row: lists (w_), labels (l_) and parameter fields.
  int *w_method, *l_x, *w_x, *l_y, *w_y, *l_z, *w_z;
  int *w_plotm, *w_type, *l_width, *w_width, *l_size, *w_size;
  int *w_fitm, *l_aver, *w_mafac, *l_inter, *w_intfac, *l_step, *w_difac;
  int *w_filtmet, *w_window;
  std::array<int*, 3> w_fc;
  int* w_reglin;
  std::array<int*, 4> w_c;
  int* w_norma;
  std::array<int*, 4> w_mc;
  int* w_opera;
  std::array<int*, 2> w_bc;
  // Value texts and their numbers.
  std::array<std::string*, 3> fc;
  std::array<std::string*, 4> c, mc;
  std::array<std::string*, 2> bc;
  std::array<double*, 3> d_fc;
  std::array<double*, 4> d_c, d_mc;
  std::array<double*, 2> d_bc;
  int* draw;  // imug1 .. imug4
};

// Graphs 1 to 4, in that order.
const std::array<GraphRow, 4>& graph_rows();

// The 22 parameter controls of a row: the four factor lists, then the filter,
// fit, function and operation controls, in the order the build deactivates them.
std::array<int, 22> parameter_controls(const GraphRow& g);

}  // namespace daskor

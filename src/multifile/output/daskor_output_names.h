// daskor: what the Output Wizard proposes when a graph is chosen in its box:
// the export set (the graph's columns and plot settings), a time-stamped
// output name and script name built from the graph's column names, the
// panel's line range, and the axis ranges, tic steps and labels of the
// graph's method family as last drawn.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/array.h"

namespace daskor {

// One method family of the graphs: the calculation code, the range tables
// the drawing routines leave per graph (1..4), the six proposed texts ([20]:
// X from, X to, X tic, Y from, Y to, Y tic) and the format lists that make
// the X and Y axis labels from the column names (one A item each).
struct AxisFamily {
  int method;
  rt::Fixed1<double, 4>*xmin, *xmax, *ymin, *ymax;
  std::string *c_xmin, *c_xmax, *c_xtic, *c_ymin, *c_ymax, *c_ytic;
  std::string_view xlabel, ylabel;
};
// The nine families (Plot XY, Plot XYZ, Adj. Aver., Fitting, Interpolate,
// Derivate, Integrate, Functions, Operations), in that order.
const std::array<AxisFamily, 9>& axis_families();
// The family of a calculation code; nullptr for Not Used (1), FFT/Filter (9)
// and codes outside 1..11.
const AxisFamily* axis_family(int method);

// A number as the proposals write it: "(E12.5)", 123.456 gives " 0.12346E+03".
std::string proposal_text(double v);

// Proposes ranges, tic steps (a quarter of each span) and labels for graph
// graph_num drawn with the method `method_axis`: fills the family's texts
// and shows them in the wizard's range, tic and label fields. Not Used,
// FFT/Filter and unknown codes change nothing.
void axis_value(int method_axis);

// out_date := the local time (rt::now) as "2024-3-5-9h7mn3s": no blanks, no
// leading zeros.
void time_and_date2();

// Callback of the wizard's graph box: for GRAPH 1..4 the export set, the
// proposed names (outputname, c_dum, gnuscript), the line range and
// axis_value; EXIT changes nothing but i_expgraph.
void set_output(int idd);
// The export set from the graph box's choice (run by Create Image).
void set_output1(int idd);

// The name of column `column` of file 1 trimmed; "" for a column the name
// table does not hold.
std::string column_name(int column);

}  // namespace daskor

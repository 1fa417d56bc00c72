// zupelbox: the lever rule between two straight parts of a measured curve
// y(x) (a length change against temperature, say): the curve follows one
// line before a transformation and another after it, and the fraction of the
// first state at a point is its distance from the second line over the
// distance between the lines at the same x. The lines are fitted by gnuplot
// (gnuconfig83b) over windows of lines found from four x limits.
#pragma once

#include <string_view>

#include "core/array.h"

namespace zupelbox {

// Outcome of a lever rule. The rule shows nothing on screen: its caller
// shows lever_message(status) in a message box when that is not empty.
enum LeverStatus : int {
  lever_done = 0,       // fra(1..nwf) set
  lever_no_data = 1,    // x or y empty: fra(1..nwf) = 0; the caller shows the message
  lever_no_window = 2,  // a limit is never crossed: fra untouched (console line names it)
  lever_no_fit = 3,     // gnuplot failed or its log cannot be read: fra untouched (console line)
};

// The text of the message box the caller shows for a status: "Problem in
// allocation, check values" for lever_no_data, empty for every other status
// (they are told on the console).
std::string_view lever_message(int status);

// The limits of the two straight parts: acl < ach bound that of the low-x
// state, gcl < gch that of the high-x state.
struct LeverLimits {
  double acl = 0.0, ach = 0.0, gcl = 0.0, gch = 0.0;
};

// Transformation on heating. x and y are the file's whole X and Y columns
// (they may run past nwf, the file's line count).
// Windows (crossings strict; a value that is not a number never crosses):
// s1 = first line with x > acl, e1 the first after s1 with x > ach, s2 the
// first after e1 with x > gcl, e2 the first after s2 with x > gch, all
// within lines 1..nwf. The caller has written ./bin/tmp/temp.txt with x and
// y of lines 1..nwf; gnuconfig83b(e1, s1, e2, s2) fits L1 = a2 + b2 x over
// points s1..e1 and L2 = c2 + d2 x over points s2..e2 (points counted from 0,
// so data lines s1+1..e1+1 and s2+1..e2+1). Then fra(j) = 1 for j <= s1,
// (L2 - y)/(L2 - L1) for s1 < j <= e2, 0 for j > e2: 1 on L1, 0 on L2.
// fra holds at least nwf entries.
[[nodiscard]] int linearleverrule2(const rt::Array1<double>& x, const rt::Array1<double>& y, int nwf,
                                   const LeverLimits& lim, rt::Array1<double>& fra);

// Transformation on cooling: as linearleverrule2, with the windows searched
// from m, the line of the largest x of the whole array x (the first of equal
// ones; m beyond nwf finds none), up to nwf: s1 = first line with x < gch,
// e1 with x < gcl, s2 with x < ach, e2 with x < acl, each search starting at
// m. Lines up to s1, the heating part before m included, get fraction 1.
[[nodiscard]] int linearleverrule3(const rt::Array1<double>& x, const rt::Array1<double>& y, int nwf,
                                   const LeverLimits& lim, rt::Array1<double>& fra);

}  // namespace zupelbox

// brenok: the result area of the ultrasonic window: one series over the test,
// chosen in the right graph list (i_choose_graph2: 1 Thickness, 2 Noise,
// 3 Xcorrelation, 4 Velocity, 5 Signal/Noise, 6 Bandwidth, 7 Standard Error,
// 8 Attenuation, 9 Grain size Var., 10 Grain size, 11 Fract. Transform.,
// 12 Fraction Recrist., 13 Temperature Time), drawn into iatt or, while its
// blow flag is set, into the enlarged area. Series cover the waveforms
// wf1 .. wf (Temperature Time all nwf) against time (s, var = 1) or
// temperature (C, var = 2); values that are not numbers are left out of
// every series and range.
#pragma once

#include <string>
#include <vector>

namespace brenok {

// Step 13 of the redraw: the graph of i_choose_graph2 (a value outside
// 1 .. 13 leaves the area as it is). With i_cursor = 6 every graph but
// Temperature Time hands the cursor to the user before it closes.
void result_graph(int idd);

// Trimmed range of n values with fraction r and margin mu: the values sorted,
// c = int(0.5 n r) of them dropped at each end (c at most (n - 1)/2, so
// that one value stays), lower = s(c+1) - mu |s(c+1)|, upper = s(n-c) +
// mu |s(n-c)| (with `abs_margin` false: mu s instead of mu |s|). Values
// that are not numbers are dropped first; false when none is left.
bool trimmed_range(std::vector<double> v, double r, double mu, bool abs_margin, double& lo, double& hi);

// Criterion legend of the grain graphs for the current waveform's flags
// (0 met, 1 failed, 2 not judged): the words "S/N", "FIT", "CALI" at
// x = 2100, 2450, 2700, each red or green (palette 4); a flag of 2 leaves
// its word and the words after it out.
struct LegendWord {
  std::string text;
  int x = 0;
  bool red = false;
};
std::vector<LegendWord> criterion_legend(double lnoi, double fit, double cal);

// What the last result graph drew, for checks: the axis system (abscissa
// xa .. xe, ordinate ya .. ye), the points of its accepted and rejected
// series and the legend words in page order.
struct GraphRecord {
  int graph = 0;
  double xa = 0, xe = 0, ya = 0, ye = 0;
  int accepted = 0, rejected = 0;
  std::vector<LegendWord> legend;
  std::vector<std::string> texts;  // annotation texts drawn (titles and legends)
};
inline GraphRecord last_graph;

}  // namespace brenok

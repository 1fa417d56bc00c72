// brenok: GET VALUE of the ultrasonic window (reading one point off the
// result graph with the pointer) and the ordinate names of the result graphs
// that depend on the graph chosen and on the grain-size method.
#pragma once

#include <string>

namespace brenok {

inline int i_cursor = 0;          // 6 while GET VALUE redraws, 0 otherwise
inline int i_dum = 0;             // pointer polls of the last read-out
inline std::string title_graph2;  // [2000] ordinate name of Xcorrelation, Signal/Noise, fractions
inline std::string title_calib;   // [255] ordinate name of the grain graphs
// Wall-clock bound of one read-out without a pick, seconds.
inline double cursor_time_limit = 4.0;

// GET VALUE button: without a dataset or during a SUBMIT scan nothing; else
// one redraw with the read-out (i_cursor = 6, the button inactive meanwhile).
void doplot_1(int idd);

// Read-out on the open result graph: logs "??  Pick coordinates on graph",
// follows the pointer (events processed, a short sleep between polls) and
// shows its axis values in the two read-out fields until a button or key is
// pressed or cursor_time_limit seconds have passed, then logs
// ">>  X = ...  Y = ..." with the last position.
void cursor_value1();

// The read-out texts of a point: "X = " with F10.3 when 0.1 < |x| < 10000,
// else E8.2; "Y = " with F10.3 under the same bounds, else E10.3.
std::string cursor_x_text(double x);
std::string cursor_y_text(double y);

// Ordinate name of graphs 3, 5, 11 and 12 of the right list (others keep it).
void title_graph2_get();
// Ordinate name of the grain graphs by gsmet and the graph chosen (the same
// rule order as the series they show); switches the Greek alphabet on.
void give_title_calib();

}  // namespace brenok

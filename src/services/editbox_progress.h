// editbox: progress of long console calculations shown on one console line
// that is redrawn in place (carriage return, no line end until 100 %).
#pragma once

#include <string>

namespace editbox {

// The 60-character bar for a whole percent: the percent in 4 columns, "% |",
// one "|" per whole 2 % (at most 50, columns 8 to 57), blanks, and the closing
// "|" in column 58 when closing is true; columns 59 and 60 blank.
std::string progress_bar(int percent, bool closing);

// Draws the bar for step ii of ndim (percent = whole part of ii / ndim * 100,
// in double precision): a carriage return and the 60 characters; the line is
// ended at exactly 100 %, otherwise left open. ndim > 0.
void advbar(int ii, int ndim);
// The same bar without its closing mark (percent from the single-precision
// step and count), drawn only at about every hundredth step (when the
// remainder of i by ndim / 100 is below 1) and at i = ndim.
void advbar2(int i, int ndim);
// The bare percent in 3 columns and "%", followed by four backspaces so that
// the next call overwrites it; never ends the line.
void advbar1(int i, int ndim);

// The three bars above redraw in place when standard output is a terminal.
// Otherwise (a file or a pipe) a bar is written as a line when it starts and
// once more when it reaches 100 %, nothing in between. mode 1 or 0 forces
// one way, -1 goes by standard output (the default).
void set_progress_in_place(int mode);

}  // namespace editbox

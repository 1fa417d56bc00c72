// Small pieces shared by the measurement figure scripts: composed titles as
// gnuplot literals, bounds-checked per-waveform arrays, checks of integer
// fields, the console question of the report figures and the line that
// names an image once it exists. File names go through qfile.
#pragma once

#include <initializer_list>
#include <source_location>
#include <span>
#include <string>
#include <string_view>

#include "core/format.h"
#include "plots/gnuplot_script.h"

namespace gnuplot {

// Per-waveform values (times, temperatures, law parameters, gates). Element
// i of the array is values[i - 1].
using Values = std::span<const double>;

// Element i (1-based) of a per-waveform array; an index outside the array
// stops the program naming the caller's line.
double value_at(Values v, long i, std::source_location where = std::source_location::current());

// The text a format list produces with its items, without the line end of
// its last record (a composed title or key entry, or lines to extend).
template <class... A>
std::string record(std::string_view f, const A&... a) {
  std::string s = rt::fmt(f, a...);
  if (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

// A composed text (title, key entry, label) as one gnuplot string literal,
// kept as it stands (trailing blanks included), shown as typed (shown_as_is:
// "noenhanced" follows it).
std::string tq(std::string_view text);

// The title text "<name> " (the name trimmed, then one blank) as a literal.
std::string title_blank(std::string_view name);

// True when v can be written in an integer field of the given width (a minus
// sign takes a column). Otherwise writes
// ">> Error : <what> = <v> does not fit its field of <width> columns".
bool fits_field(long v, int width, std::string_view what);

// A console question of the report figures: writes the question (a format
// list ending in "$"), reads one integer and asks again while the answer is
// not one of the allowed ones (an unreadable answer counts as a wrong one).
// Returns the answer, or 0 at the end of standard input, after the line
// ">> No answer : no plot".
int ask_choice(std::string_view question, std::initializer_list<int> allowed);

// After a run: writes lead followed by the path in double quotes (for
// example ">> Create file "./x.jpeg"") when the file exists; otherwise
// "?? No image : <path> was not written". Returns whether it exists.
bool report_image(std::string_view lead, std::string_view path);

}  // namespace gnuplot

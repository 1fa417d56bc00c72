// editbox: small services the whole library calls: the line counters that
// size arrays before a text file is read, a blank remover for names and
// numbers, the numbered-name writer, the attenuation unit conversion, a
// not-a-number test, the 16-bit sample conversion, a tick timer, and the dated
// console banner of the material tool with its plain date-and-time text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/format.h"

namespace editbox {

// Line count as the readers of data files see it: a line that is empty or
// holds only blanks and tabs is not counted, every other line is (one that
// opens a quote it does not close as well). fil is used
// trimmed; a missing file counts 0 (and is not created). A file of 100000000
// counted lines or more stops the program with a message and status 1.
void lenf(std::string_view fil, int& m);
// Drops the first n items (lines as lenf counts them), then counts the rest
// as lenf does, to the same limit.
void lenf2(std::string_view fil, int& m, int n);
// Number of line feeds in the file, as `wc -l` prints it: a last line without
// a line end is not counted, empty lines are. 0 for a missing file (which is
// not created).
int lenfile(std::string_view fil);

// nom1 = p in the smallest width of 1 to 4 columns and ").txt" ("7).txt",
// "123).txt"); p of 9 or less uses one column, so a negative p gives
// "*).txt"; p of 10000 or more leaves nom1 unchanged.
void numfile(int p, std::string& nom1);

// Attenuation in nepers per metre to decibels per millimetre: anp times the
// single-precision constant 0.008686 (exactly 0.008685999549925327).
void convatt(double anp, double& adb);

// True exactly when r is not a number.
bool isnan(double r);

// Removes every blank (tabs and other characters stay) from the first lens
// characters of my_string; the result is cut at 10000 characters.
void remove_spaces(std::string& my_string, int lens);

// The unsigned value 0 .. 65535 of a 16-bit sample.
int indx(std::int16_t i);

// Current count of the tick clock (milliseconds, a 32-bit counter that wraps).
void tick(int& t);
// Seconds elapsed since the count t of tick (difference taken in 32-bit
// arithmetic, so one wrap of the counter is handled).
float tock(int t);

// The dated banner of the material tool: on the console for i = 0, on the
// unit fileref (core/units.h) for i = 1; any other i writes nothing.
void time_and_date(int fileref, int i);
// out_date = "yyyy-mm-dd-hhhmmmnsss" with blank-led fields, for example
// "2026- 1- 5- 9h 3mn 7s".
void time_and_date3(std::string& out_date);

namespace detail {
// Moves src to its next line holding a character other than a blank or a tab
// (into line); false at the end.
bool next_counted_line(rt::RecordSource& src, std::string& line);
// Counts the records of src as lenf does, at most cap; capped tells whether
// the cap was reached.
long count_items(rt::RecordSource& src, long cap, bool& capped);
// lenf with another cap (lenf uses 100000000).
void lenf_capped(std::string_view fil, int& m, long cap);
}  // namespace detail

}  // namespace editbox

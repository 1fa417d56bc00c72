// Number fields of formatted output with the Fortran rules: right-aligned,
// all asterisks when the field is too narrow, rounding half-even on the exact
// binary value, a negative zero keeps its minus. Each function appends one
// field to a record.
#pragma once

#include <cstdint>
#include <string>

namespace rt::fmtdetail {

// Iw.m (m < 0: no minimum digits; w = 0: as narrow as the value allows).
void put_int(std::string& out, std::int64_t v, int w, int m);
// Fw.d (w = 0: as narrow as the value allows, without the optional leading 0).
void put_fixed(std::string& out, double v, int w, int d);
// Ew.dEe / Dw.d: 0.ddddE+xx (letter 'E' or 'D'); e = 0 is the default exponent
// (two digits, three without the letter past 99).
void put_exp(std::string& out, double v, int w, int d, int e, char letter);
// ESw.dEe: d.ddddE+xx.
void put_sci(std::string& out, double v, int w, int d, int e);
// Lw: T or F right-aligned.
void put_logical(std::string& out, bool v, int w);

// Free-format items (no separator, no leading record blank).
// Integer right-aligned in 11 columns (20 when it does not fit 32 bits).
void put_list_int(std::string& out, std::int64_t v);
// Real: 17 significant digits in 25 columns (single: 9 digits in 16 columns),
// fixed form for 0.1 <= |v| < 10**digits and 0, exponent form otherwise.
void put_list_real(std::string& out, double v, bool single);

}  // namespace rt::fmtdetail

namespace rt {

// The shortest text that reads back as v ("31", "0.21", "1e+30"), as a
// message shows a value it read.
std::string shortest_text(double v);

}  // namespace rt

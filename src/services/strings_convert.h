// strings: numbers read from and written to texts, for the four numeric kinds
// of the system (double dr, single sr, 64-bit integer di, 32-bit integer si),
// and "name = value" lines with the non-significant trailing zeros removed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace strings {

// Status codes of the readers: 0 success; ios_exponent_end when the text holds
// an exponent letter E/e but does not end in a digit ("1.5E"); ios_range when
// the value is outside the target kind; any other non-zero value is the status
// of the failed free-format read (-1 for a blank text). On failure the target
// keeps its value.
inline constexpr int ios_exponent_end = 3;
inline constexpr int ios_range = 15;

// Reads the first free-format value of str (" 42  7" gives 42).
void value_dr(std::string_view str, double& rnum, int& ios);
// The double rounded to single precision; magnitude above the largest float
// gives ios_range.
void value_sr(std::string_view str, float& rnum, int& ios);
// The double rounded to the nearest integer, halves away from zero; magnitude
// above 2^63 gives ios_range (2^63 itself, which no 64-bit integer holds,
// gives ios_range too; -2^63 is read).
void value_di(std::string_view str, std::int64_t& inum, int& ios);
// As value_di; magnitude above 2147483647 gives ios_range.
void value_si(std::string_view str, std::int32_t& inum, int& ios);

// Writes the value with one format-list item fmt ("F12.4", "ES12.4E2", "I5";
// parentheses added, the list cut at 80 characters) as one record, and
// left-adjusts it: 100 with "I5" gives "100"; a value too wide gives asterisks.
void write_dr(double rnum, std::string& str, std::string_view fmt);
void write_sr(float rnum, std::string& str, std::string_view fmt);
void write_di(std::int64_t inum, std::string& str, std::string_view fmt);
void write_si(std::int32_t inum, std::string& str, std::string_view fmt);

// Writes one free-format record " <name> = <value>" to the unit (see
// core/units.h; 6 is the console), the value formatted with fmt into a
// 32-character text and passed through trimzero.
void writeq_dr(int unit, std::string_view namestr, double value, std::string_view fmt);
void writeq_sr(int unit, std::string_view namestr, float value, std::string_view fmt);
void writeq_di(int unit, std::string_view namestr, std::int64_t ivalue, std::string_view fmt);
void writeq_si(int unit, std::string_view namestr, std::int32_t ivalue, std::string_view fmt);

// Removes the non-significant trailing zeros of a number text in place, the
// exponent part kept: "1500.0000" gives "1500.0", "1.5000E+03" gives
// "1.5E+03", "100" stays.
void trimzero(std::string& str);

}  // namespace strings

// strings: editing of fixed-length texts as the file-name and data-line code
// uses them: replacing and removing characters and substrings, compacting
// blanks, splitting a line into fields at delimiter characters, shifting and
// inserting, case mapping, bracket matching and reading the next meaningful
// line of a file.
//
// Texts are std::string held without trailing blanks; a text compares equal
// to one padded with blanks. The in-place editors hand their text back
// left-adjusted (leading blanks removed). Only shiftstr and insertstr work on
// a declared length: for them the length of the text as passed is that
// length (pad it with rt::pad first), and it is kept.
#pragma once

#include <string>
#include <string_view>

#include "core/array.h"
#include "core/format.h"

namespace strings {

// Character comparison used by the editors: c equals the text t when t's
// first character is c and the rest of t is blank; an empty t equals a blank.
bool char_is(char c, std::string_view t);

// Left-adjusts str, then every character of its trimmed part equal to rem
// (see char_is) becomes the first character of rem1 (a blank when rem1 is
// empty); the result is left-adjusted again, so a replaced leading character
// that became a blank disappears.
void replacestring(std::string& str, std::string_view rem, std::string_view rem1);

// Removes every occurrence of the character rem except one that directly
// follows a removed occurrence (a doubled character leaves one): "f(x)" less
// "(" gives "fx)", "((a" gives "(a".
void removestring(std::string& str, std::string_view rem);
// The same rule for the slash "/": "a/b//c/" gives "ab/c".
void removebksl(std::string& str);

// Cuts str (left-adjusted) before the first occurrence of the n characters of
// rem (rem padded with blanks to n): "data.txt.txt" less ".txt" gives "data".
// No occurrence: str comes back left-adjusted and otherwise unchanged.
void removestring5(std::string& str, std::string_view rem, int n);
// removestring5 with n = 4.
void removestring4(std::string& str, std::string_view rem);

// Deletes every occurrence of substr (its trailing blanks are part of what is
// sought, its trimmed length is what is deleted), searching again from the
// start after each deletion: "aabb" less "ab" gives a blank text. A blank or
// empty substr changes nothing.
void delall(std::string& str, std::string_view substr);
// Deletes the first occurrence only.
void delsubstr(std::string& str, std::string_view substr);

// Left-adjusts, turns each run of blanks and tabs into one blank and drops the
// control characters (codes 0-8, 10-31) without ending a run; codes from 33
// up (127-255 included) are kept.
void compact(std::string& str);
// Left-adjusts and keeps only the characters with codes from 33 up.
void removesp(std::string& str);

// Shifts the characters right by n (left for negative n) within the length of
// str as passed: "abcd" by 2 gives "  ab", by -1 gives "bcd ", by 4 blanks.
void shiftstr(std::string& str, int n);
// Inserts trimmed strins at the 1-based position loc within the length of str
// as passed; characters pushed past the end are lost ("abcdef", "XY", 3 gives
// "abXYcd"). Needs 1 <= loc <= length of str.
void insertstr(std::string& str, std::string_view strins, int loc);

// Takes the first field of str (after left adjustment and compact) into
// before and leaves the rest in str, left-adjusted. Every character of delims
// (trailing blanks included) is a delimiter; a blank followed by another
// delimiter counts as that one delimiter; a backslash makes the next character
// part of the field and itself stays in the field. The delimiter found goes to
// sep. A blank str leaves before and sep untouched.
void split(std::string& str, std::string_view delims, std::string& before);
void split(std::string& str, std::string_view delims, std::string& before, char& sep);

// Cuts the whole of str into fields args(1) .. args(nargs) with split, then
// removes the slashes of each field (removebksl). args must be allocated: all
// its elements are set blank first, at most extent(1) fields are stored (the
// rest of the line is dropped) and each field keeps its first field_len
// characters. str is unchanged, except that a line with no field (blanks, tabs
// and control characters only) comes back blank.
void parse(std::string& str, std::string_view delims, rt::Array1<std::string>& args, int& nargs,
           std::size_t field_len = 255);

// The trimmed str with letters A-Z mapped to a-z (uppercase: a-z to A-Z)
// outside quoted sections; a quoted section runs from a ' or " to the next
// occurrence of the same quote and is copied unchanged.
std::string lowercase(std::string_view str);
std::string uppercase(std::string_view str);

// "0" to "9".
bool is_digit(char ch);
// "A" to "Z" and "a" to "z" (ASCII letters only).
bool is_letter(char ch);

// Finds the partner of the bracket at the 1-based position ipos of str: ( ),
// [ ], { }, < >; an opening bracket searches forward, a closing one backward,
// counting nesting. imatch is written only on success; otherwise a console
// line " <c> is not a valid delimiter" or " <c> has no matching delimiter".
void match(std::string_view str, int ipos, int& imatch);

// Reads the next meaningful line of a file: records whose first non-blank
// character is "!" and records left blank are passed over, a trailing comment
// from "!" on is removed, and the line comes back left-adjusted. ios = 0, or
// -1 at the end of the file (line then holds what the last read left).
void readline(rt::RecordSource& nunitr, std::string& line, int& ios);

}  // namespace strings

// zupelbox: column counts and column names of plain text tables (a few header
// lines, then one row per line, values separated by blanks). Words are found
// as strings::parse finds them with the blank as the only delimiter: runs of
// blanks and tabs separate, leading blanks are ignored, control characters
// are dropped, and a comma belongs to its word. Lines are read up to 10000
// characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/array.h"

namespace zupelbox {

// Number of words of a line as the column readers split it.
int count_words(std::string_view line);

// Words on line 2 of a table text; 0 when the text has no line 2.
int count_columns(std::string_view text);
// Words on line nign + 2 (nign below 1 taken as 1); when the text ends
// before that line, the words of line nign; 0 without line nign. Every line
// counts, blank or not.
int count_columns1(std::string_view text, int nign);

// The column names defxy2 writes, taken from the text of a table: the header
// line (the line after nign - 1 lines holding a word), the characters "/",
// ";" and "," removed (a doubled one leaves one), split into words, nc lines
// of one name each (empty past the last name).
std::string column_names(std::string_view text, int nign, int nc);

// nc = count_columns of the file fil (0 for a file that cannot be read). nl
// is not used.
void column(std::string_view fil, int& nc, int nl);
// nc = count_columns1 of the file fil. An empty name is a fault of the
// calling tool: the console message naming the installation's support
// contact, a wait for a line of input, and the program stops.
void column1(std::string_view fil, int& nc, int nl, int nign);

// The column names of a selection of tables for the multi-file window:
// error = 1 when a file's column count (column1 with nign) differs from the
// first file's count nc, else 0; the names of the header line nign of the
// file with the fewest columns (the first on a tie) are written, the
// characters "/", ";" and "," removed (a doubled one leaves one), trimmed, one
// per line, nc lines (empty past the last name), to
// <kolva_direc>/bin/temp.txt. nsep is not used.
void defxy2(const rt::Array1<std::string>& fil2, int nign, int nsep, std::string_view kolva_direc,
            int& error);

}  // namespace zupelbox

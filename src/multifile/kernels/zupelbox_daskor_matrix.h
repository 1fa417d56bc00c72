// zupelbox: the pieces every calculation of the multi-file window shares: a
// file's column of a data matrix as a contiguous run of lines, the copy of the
// loaded lines into a result matrix, and the scratch table that the gnuplot
// calculations read.
//
// Conventions of the data matrices: double precision (line, column, file),
// 1-based, column-major, so lines 1..n of one column of one file lie next to
// each other; file i holds data in lines 1 to nlinef(i). The matrices are
// owned and allocated by the caller; a line, column or file outside them
// stops the program naming the caller's line (a broken invariant, not bad
// input).
#pragma once

#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "core/array.h"
#include "core/scratch.h"

namespace zupelbox {

// The loaded tables as every calculation reads them: the data
// fmatrix(line, column, file) of files 1..multi_n with nc_m3 columns, file i
// holding nlinef(i) lines. A read-only view: the caller owns the tables and
// keeps them for the call.
struct DaskorTables {
  const rt::Array3<double>& fmatrix;
  const rt::Array1<int>& nlinef;
  int multi_n = 0;
  int nc_m3 = 0;
};

// The files behind the loaded tables, for the calculations that write tables
// beside the data: the dataset folder jname, the names fname2(i) the derived
// tables are named after (daskor_base_name) and the paths multfil(i) whose
// first line is file i's header.
struct DaskorFiles {
  std::string_view jname;
  const rt::Fixed1<std::string, 10>& fname2;
  const rt::Array1<std::string>& multfil;
};

// The scratch table of the gnuplot calculations: one file's lines, no header.
inline const std::string daskor_scratch = rt::scratch("tmp/temp.txt");

// nlinef(i) as a line count (a negative count is taken as 0).
int daskor_lines(const rt::Array1<int>& nlinef, int i);

// Lines 1..n of column k of file i (n = 0 gives an empty run). The whole run
// is checked against the matrix's bounds once.
std::span<double> daskor_column(rt::Array3<double>& m, int n, int k, int i);
std::span<const double> daskor_column(const rt::Array3<double>& m, int n, int k, int i);

// Copies lines 1..n of every column of file i from in to out except the
// columns skip1 and skip2 (0: none).
void daskor_copy_file(const rt::Array3<double>& in, rt::Array3<double>& out, int n, int i, int skip1 = 0,
                      int skip2 = 0);

// Copies lines 1..nlinef(i) of every column of files 1..multi_n from in to
// out, except the column skip (0: none), which the caller writes itself.
// Lines above nlinef(i) of out are not written.
void daskor_copy_lines(const rt::Array3<double>& in, rt::Array3<double>& out, const rt::Array1<int>& nlinef,
                       int multi_n, int skip = 0);

// Appends one free-format item: a blank and the shortest text that reads
// back as the same double ("NaN", "Infinity", "-Infinity" for the values
// that are not finite).
void append_number(std::string& out, double v);

// Writes the scratch table: lines 1..n of file i, the given columns (all
// columns of the matrix when columns is empty) in free format, one line per
// matrix line. False, with a console line naming the file, when it cannot be
// written.
[[nodiscard]] bool daskor_write_scratch(const rt::Array3<double>& m, int n, int i,
                                        std::initializer_list<int> columns = {},
                                        const std::filesystem::path& path = std::string(daskor_scratch));

// Smallest and largest value of v (values that are not numbers passed over).
// found is false when v holds no number.
struct Extremes {
  double min = 0.0;
  double max = 0.0;
  bool found = false;
};
Extremes daskor_extremes(std::span<const double> v);

}  // namespace zupelbox

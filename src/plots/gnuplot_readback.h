// Readers of the other two ways gnuplot hands numbers back to the system:
// print files ("set print": one line of blank-separated values per print
// command) and tables ("set table": the sampled or smoothed curves, each data
// set headed by gnuplot's comment lines). Both readers find the data by
// content: comment and blank lines are passed over whatever their number.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gnuplot {

// The lines of a print file, each the values of one print command.
struct PrintFile {
  int status = -1;  // 0 read; -1 missing or empty file; k > 0 line k cannot be read
  std::string message;
  std::vector<std::vector<double>> lines;
};

// Reads the text of a print file; label names the file in messages. Blank
// lines are passed over; every other line must hold numbers only.
PrintFile parse_print_file(std::string_view text, std::string_view label);
// Reads a print file (a missing file gives status -1; it is not created).
PrintFile read_print_file(const std::filesystem::path& path);

// Free-format read of the values of one print line (line: 1-based among the
// non-blank lines) into values, in the printed order. Returns 0 when the line
// holds at least values.size() numbers, each finite, -1 when the file or the
// line is missing, > 0 (the line) when it cannot be read or one of them is
// NaN or infinite; values are then left unchanged.
[[nodiscard]] int read_print_values(const std::filesystem::path& path, std::span<double> values,
                                    int line = 1);
// The same over a print file already read.
[[nodiscard]] int print_values(const PrintFile& pf, std::span<double> values, int line = 1);

// One point of a table: its numbers (x, y, ...) and gnuplot's type letter
// ("i" inside the range, "o" outside, "u" undefined; empty when absent).
struct TablePoint {
  std::vector<double> values;
  std::string type;
  double x() const { return values.size() > 0 ? values[0] : 0.0; }
  double y() const { return values.size() > 1 ? values[1] : 0.0; }
};

// A table: its data sets (curves) in order; a new data set begins after every
// run of blank or comment lines.
struct Table {
  int status = -1;  // 0 read; -1 missing file or no point; k > 0 line k cannot be read
  std::string message;
  std::vector<std::vector<TablePoint>> blocks;
  // Number of points of all blocks.
  std::size_t points() const;
};

Table parse_table(std::string_view text, std::string_view label);
// Reads a table file (a missing file gives status -1; it is not created).
Table read_table(const std::filesystem::path& path);

}  // namespace gnuplot

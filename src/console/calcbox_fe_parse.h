// calcbox: the line readers of the finite-element deck tools, kept apart from
// the tools so that they depend on the runtime only. Template files and mesh
// files run to tens of millions of lines (2 GB for the largest templates), so
// every reader here takes one line at a time from a buffered stream and never
// holds a file whole.
//
// Free-format lines: numbers separated by blanks, tabs, commas or carriage
// returns; a Fortran "D" exponent is taken.
#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace calcbox::fe {

// Lines of a stream, read in large blocks. A line is returned without its
// line feed (a carriage return before it is dropped too); a last line without
// a line feed counts.
class LineReader {
 public:
  // Takes the stream (not closed here).
  explicit LineReader(std::FILE* f) : f_(f) {}
  // Opens the file; ok() tells whether it could be opened. Closed at the end.
  explicit LineReader(const std::filesystem::path& path);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  bool ok() const { return f_ != nullptr; }
  // The next line; false at the end of the stream.
  bool next(std::string_view& line);
  // Lines returned so far.
  long line_number() const { return line_no_; }

 private:
  bool fill();
  std::FILE* f_ = nullptr;
  bool own_ = false;
  bool eof_ = false;
  std::vector<char> buf_;
  std::size_t begin_ = 0, end_ = 0;
  std::string carry_;
  long line_no_ = 0;
};

// One free-format number token (no NaN, no infinity).
bool parse_number(std::string_view tok, double& v);
// Appends the numbers of a line to out, at most `max` of them; false (out
// keeping the numbers before it) at the first field that is not a number.
bool parse_numbers(std::string_view line, std::vector<double>& out, std::size_t max = 1u << 20);
// A whole number (a free-format integer field: digits with an optional sign).
bool parse_integer(std::string_view tok, long& v);

// Point-list line: a number (not used), X and Y in mm. False when the line
// does not begin with three numbers.
bool read_point_line(std::string_view line, double& x, double& y);
// Point-to-element line: the element number and the node number (integers).
bool read_element_line(std::string_view line, long& element, long& node);

// One line of a mesh file (after its header): node and element as integers,
// the other eight fields as reals.
struct MeshLine {
  long node = 0;
  double e1 = 0, e2 = 0, e3 = 0;  // Bunge angles, radians
  double x = 0, y = 0;            // micrometres
  double grain = 0;
  double velocity = 0;  // km/s
  long element = 0;
  double phase = 1;
};
bool read_mesh_line(std::string_view line, MeshLine& m);

// The anisotropic stiffness blocks of a deck: every line whose first eight
// characters are "*Elastic" (any case) starts one, and its 21 constants are
// read from the following lines as three free-format reads of 8, 8 and 5
// values (each read starts on a new line and takes what it lacks from the
// lines after it; the values a line holds beyond the read's count are
// ignored).
struct ElasticScan {
  std::vector<std::array<double, 21>> blocks;  // deck order, MPa
  long lines = 0;                              // lines of the deck
  std::vector<std::string> problems;           // one per block left out
};
// Scans the stream to its end. A block whose lines hold a field that is not
// a number, or that the end of the deck cuts short, is left out and named in
// problems (deck `name`, line).
void scan_elastic(LineReader& in, std::string_view name, ElasticScan& scan);

}  // namespace calcbox::fe

// calcbox: grain maps, the point tables of an orientation map that the
// finite-element tools write and read, and their TSL OIM ".ang" twins.
//
// A grain map is one header line (skipped whole by the readers) and one line
// per point: phi1, Phi, phi2 (Bunge, radians), X, Y, IQ, CI, fit, GrainID and,
// in the full layout, edge and phase. The grain number of a point is the
// integer part (toward zero) of GrainID. Each writer has its own header and
// format list; the records are formatted here field by field (the same text
// the format engine gives for the writer's list) because maps run to tens of
// millions of lines.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class AtomicWriter;
}

namespace calcbox::grainmap {

// Points in file order, `width` values each (9 or 11; 6 for the per-grain
// table), 1-based: at(i, c) is column c of point i.
struct Map {
  int width = 11;
  long n = 0;
  std::vector<double> v;
  double& at(long i, int c) { return v[static_cast<std::size_t>((i - 1) * width + (c - 1))]; }
  double at(long i, int c) const { return v[static_cast<std::size_t>((i - 1) * width + (c - 1))]; }
  int grain(long i) const { return static_cast<int>(at(i, 9)); }
};

// Reads n points of `width` values from text: the first line is skipped
// whole, blank lines are passed over, values are separated by blanks or
// commas (a Fortran "D" exponent is taken), a point whose line holds fewer
// values takes the rest from the following lines, and what a line holds
// after the values of its point is ignored. False, with a message naming
// `name` and the line, when a value is not a number, the file ends before
// the n-th point, or there is no header line.
bool read_points(std::string_view text, long n, int width, Map& map, std::string& message,
                 std::string_view name);
// The same with or without a header line (a table without one starts with
// its first point).
bool read_table(std::string_view text, long n, int width, bool has_header, Map& map, std::string& message,
                std::string_view name);
// The same over a file: n is the line count (non-blank lines) less one.
// False with a message when the file cannot be read, is empty or is damaged.
bool read_file(const std::filesystem::path& path, int width, Map& map, std::string& message);

enum class Layout { Bicrystal, NoTwin, Misorientation, SecondPhase, AspectRatio };

// The writer's format list (as the format engine takes it).
std::string_view format_list(Layout layout);
// The header line (with its leading blank), without its line end.
std::string header(Layout layout);
// Appends one record and its line end: the values in the writer's order
// (9 for Bicrystal and NoTwin, 11 otherwise); integer fields take the integer
// part toward zero, a value too wide for its field fills it with asterisks.
void append_record(std::string& out, Layout layout, const double* values);

// The fixed header blocks of the ".ang" files: 34 lines for the one-phase
// file (phase 1 "Copper"), 48 for the two-phase file ("PHASE2", then
// "PHASE1"). Each line ends with a line feed.
std::string ang_header_one_phase();
std::string ang_header_two_phase();

// A text file written by appending buffers, complete or not at all: through
// the safe writer (an exclusive temporary file in the same folder, renamed
// over the name by commit(); a name that is a symbolic link is refused), so a
// failed or abandoned write leaves the old file as it was and no partial one.
class StreamFile {
 public:
  explicit StreamFile(std::filesystem::path path);
  ~StreamFile();
  StreamFile(const StreamFile&) = delete;
  StreamFile& operator=(const StreamFile&) = delete;
  bool ok() const;
  // Writes buf and clears it.
  void flush(std::string& buf);
  [[nodiscard]] bool commit();
  // Why the file is not written, naming it; empty while all is well.
  const std::string& error() const;

 private:
  std::unique_ptr<rt::AtomicWriter> out_;
};

}  // namespace calcbox::grainmap

// Shared test helpers: every test that touches files runs in a fresh
// temporary installation tree; console tests capture standard output and feed
// standard input.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kolva_test {

// A fresh copy of the installation template (install/) in a new temporary
// folder, made the current directory for the lifetime of the object.
class TempTree {
 public:
  TempTree();
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;
  const std::filesystem::path& path() const { return root_; }
  // Writes a file below the tree (folders created); returns its path.
  std::filesystem::path write(const std::string& relative, std::string_view content) const;
  // Reads a file below the tree ("" when missing).
  std::string read(const std::string& relative) const;

 private:
  std::filesystem::path root_;
  std::filesystem::path previous_;
};

// Writes the tree's option.txt as a Linux installation whose work directory
// is the tree's work/ (made).
void write_work_options(const TempTree& tree);

// Captures what is written to standard output (file descriptor 1) while alive.
class CaptureStdout {
 public:
  CaptureStdout();
  ~CaptureStdout();
  // Stops capturing and returns everything written.
  std::string finish();

 private:
  int saved_ = -1;
  std::filesystem::path file_;
  bool done_ = false;
  std::string text_;
};

// Makes standard input read the given text (the console's end-of-input state
// is reset).
void feed_stdin(std::string_view text);

// A text written with the old fixed scratch names ("./bin/tmp/x",
// "./bin/gnu_scr/y.sh") as the running test program writes them: each
// "./bin/tmp/" and "./bin/gnu_scr/" is the test program's own scratch folder
// (rt::scratch("tmp/"), rt::scratch("gnu_scr/")). Expected script lines
// keep the names a reader knows.
std::string in_scratch(std::string_view text);

// Folder of the fixtures next to the current test program's sources
// (KOLVA_TEST_FIXTURES when set, as ctest does).
inline std::filesystem::path fixtures() {
  if (const char* f = std::getenv("KOLVA_TEST_FIXTURES")) return f;
#ifdef KOLVA_TEST_FOLDER
  return std::filesystem::path(KOLVA_SOURCE_DIR) / "tests" / KOLVA_TEST_FOLDER / "fixtures";
#else
  return std::filesystem::current_path() / "fixtures";
#endif
}

// The whole content of a fixture file. A fixture that cannot be read fails
// the running test and gives "".
std::string read_fixture(const std::filesystem::path& path);
// The same for the fixture `name` of the current test program (see fixtures()).
inline std::string fixture_text(const std::string& name) { return read_fixture(fixtures() / name); }

// The lines of a text, without their line feeds; a last line without one
// counts, an empty text has none ("a\n\nb" gives "a", "", "b").
std::vector<std::string> split_lines(std::string_view text);
// The lines of a text file as split_lines gives them (a carriage return stays
// at the end of its line); none when the file cannot be read.
std::vector<std::string> lines_of(const std::filesystem::path& path);

// The numbers of a free-format line: its fields, separated by blanks, tabs,
// commas or carriage returns, each read whole as a double (a Fortran "D"
// exponent as "E", "NaN" and "Infinity" as themselves). A field that is not a
// number gives NaN, so that a word in a numeric row shows in the values
// instead of cutting the row short.
std::vector<double> numbers(std::string_view line);

}  // namespace kolva_test

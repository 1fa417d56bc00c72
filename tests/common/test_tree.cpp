/*
 * Gives tests a private place on disk and control of the standard streams, plus small parsers for
 * checking the text that comes out. A tree object copies the install template into a new folder
 * and makes that the current directory, so relative paths resolve inside the copy until the
 * destructor steps back out and deletes it. Capturing swaps descriptor 1 for a file, and feeding
 * reopens the C stdin stream on one. The current directory and the streams belong to the whole
 * process, so nested objects must end in the reverse order of their creation.
 */
#include "common/test_tree.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <system_error>

#include "core/console.h"
#include "core/scratch.h"

namespace kolva_test {

namespace fs = std::filesystem;

namespace {
fs::path unique_dir(const std::string& stem) {
  static std::atomic<int> counter{0};
  std::random_device rd;
  fs::path base = fs::temp_directory_path();
  for (;;) {
    fs::path p = base / (stem + std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" +
                         std::to_string(rd() % 100000));
    std::error_code ec;
    // True comes back only when this call made the folder; a name already taken gives false, and
    // the loop goes on with the next counter value.
    if (fs::create_directory(p, ec)) return p;
  }
}
}  // namespace

TempTree::TempTree() {
  root_ = unique_dir("kolva_tree_");
  fs::copy(fs::path(KOLVA_SOURCE_DIR) / "install", root_, fs::copy_options::recursive);
  // Must be read before the directory changes, since the destructor returns to it.
  previous_ = fs::current_path();
  fs::current_path(root_);
  // The test program's own scratch folder, as a program makes it at its start.
  if (const std::string problem = rt::make_scratch(); !problem.empty()) ADD_FAILURE() << problem;
}

TempTree::~TempTree() {
  std::error_code ec;
  // Leaves the folder before deleting it; the error_code forms keep the destructor from throwing.
  fs::current_path(previous_, ec);
  fs::remove_all(root_, ec);
}

void write_work_options(const TempTree& tree) {
  std::filesystem::create_directories(tree.path() / "work");
  tree.write("option.txt", ">> Work directory: \r\n" + (tree.path() / "work").string() +
                               "\r\n>> Platform Windows 1 and Linux 2\r\n2\r\n");
}

std::string in_scratch(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    bool done = false;
    for (const std::string_view sub : {std::string_view("tmp/"), std::string_view("gnu_scr/")}) {
      const std::string old = "./bin/" + std::string(sub);
      if (text.substr(i, old.size()) == old) {
        // For "cd ./bin/tmp/a", "cd " is copied character by character, the ten characters of
        // "./bin/tmp/" are replaced, then "a" is copied. Matching looks only at the input, so
        // replaced text is not searched again.
        out += rt::scratch(sub);
        i += old.size();
        done = true;
        break;
      }
    }
    if (!done) out += text[i++];
  }
  return out;
}

fs::path TempTree::write(const std::string& relative, std::string_view content) const {
  fs::path p = root_ / relative;
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  return p;
}

std::string TempTree::read(const std::string& relative) const {
  std::ifstream in(root_ / relative, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

CaptureStdout::CaptureStdout() {
  // Text buffered before the capture must reach the real output, not the file.
  std::fflush(stdout);
  file_ = unique_dir("kolva_out_") / "stdout.txt";
  saved_ = dup(1);
  FILE* f = std::fopen(file_.c_str(), "wb");
  // Descriptor 1 keeps the file open after f is closed.
  dup2(fileno(f), 1);
  std::fclose(f);
}

std::string CaptureStdout::finish() {
  if (done_) return text_;
  // Flushed while descriptor 1 is still the file; later, the buffered rest would miss the capture.
  std::fflush(stdout);
  dup2(saved_, 1);
  close(saved_);
  done_ = true;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  text_ = ss.str();
  std::error_code ec;
  fs::remove_all(file_.parent_path(), ec);
  return text_;
}

CaptureStdout::~CaptureStdout() { finish(); }

void feed_stdin(std::string_view text) {
  static int n = 0;
  fs::path p =
      fs::temp_directory_path() / ("kolva_in_" + std::to_string(getpid()) + "_" + std::to_string(n++));
  {
    std::ofstream out(p, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  if (!std::freopen(p.c_str(), "rb", stdin)) std::abort();
  // The open stream keeps the data readable after the name is gone.
  fs::remove(p);
  rt::reset_console_input();
}

std::string read_fixture(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "fixture cannot be read: " << p;
    return {};
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> out;
  while (!text.empty()) {
    const auto nl = text.find('\n');
    out.emplace_back(text.substr(0, nl));
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return out;
}

std::vector<std::string> lines_of(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return split_lines(text.str());
}

std::vector<double> numbers(std::string_view line) {
  std::vector<double> v;
  constexpr std::string_view kSeparators = " \t\r,";
  std::size_t p = 0;
  while ((p = line.find_first_not_of(kSeparators, p)) != std::string_view::npos) {
    const std::size_t e = std::min(line.find_first_of(kSeparators, p), line.size());
    std::string field(line.substr(p, e - p));
    p = e;
    // "+-5" keeps its plus and so gives NaN instead of passing as -5.
    if (field.size() > 1 && field[0] == '+' && field[1] != '-') field.erase(0, 1);  // from_chars takes no '+'
    if (!field.empty() && (std::isdigit(static_cast<unsigned char>(field[0])) || field[0] == '.' || field[0] == '-'))
      for (char& c : field)
        if (c == 'D' || c == 'd') c = 'E';
    double x = 0;
    const auto r = std::from_chars(field.data(), field.data() + field.size(), x);
    // The whole field must be used up: "1.5D+03" has become "1.5E+03" and gives 1500, while
    // "12abc" stops at the "a" and gives NaN.
    v.push_back(r.ec == std::errc() && r.ptr == field.data() + field.size()
                    ? x
                    : std::numeric_limits<double>::quiet_NaN());
  }
  return v;
}

}  // namespace kolva_test

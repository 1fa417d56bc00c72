// Helpers of the figure tests: run a written script as its caller would,
// with gnuplot's own messages captured; read image headers (type, size,
// frames, frame delay) with ImageMagick; capture the error stream of
// procedures that run their own script.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/files.h"
#include "core/process.h"
#include "core/scratch.h"
#include "plot_test_support.h"

namespace figs_test {

namespace fs = std::filesystem;

// What a gnuplot run printed (standard output and error) and its status.
struct Run {
  int status = -1;
  std::string output;
  // True when gnuplot ended with 0 and wrote no warning or error of the
  // script (its diagnostics name the script and a line).
  bool clean(const std::string& script) const {
    return status == 0 && output.find("\"" + script + "\" line ") == std::string::npos &&
           output.find("warning") == std::string::npos;
  }
};

// Runs gnuplot on the script as a caller does after the procedure returned;
// standard input at its end (a "pause -1" returns at once). gnuterm, when
// given, is the terminal a script without terminal line draws to.
inline Run run_gnuplot(const std::string& script, const std::string& gnuterm = "") {
  std::optional<plot_test::ScopedEnv> term;
  if (!gnuterm.empty()) term.emplace("GNUTERM", gnuterm);
  rt::RunOptions o;
  o.stdout_file = rt::scratch("tmp/gnuplot_run.txt");
  o.stderr_to_stdout = true;
  o.stdin_file = "/dev/null";
  Run r;
  r.status = rt::run({"gnuplot", script}, o);
  auto t = rt::read_file(o.stdout_file);
  r.output = t ? *t : "";
  return r;
}

// One frame of an image file.
struct Frame {
  std::string type;  // "PNG", "JPEG", "GIF", "PS"
  int width = 0, height = 0;
  int delay = 0;  // hundredths of a second (animations)
};

// The frames of an image as ImageMagick reads their headers (none when the
// file is missing or empty).
inline std::vector<Frame> frames(const fs::path& image) {
  std::vector<Frame> out;
  std::error_code ec;
  if (!fs::is_regular_file(image, ec) || fs::file_size(image, ec) == 0) return out;
  // ImageMagick reads brackets in a name as a frame selection: it reads a
  // plain-named copy in the test's tree (the current directory).
  const fs::path copy = fs::current_path(ec) / "bin" / "tmp" / "identify_copy";
  fs::copy_file(image, copy, fs::copy_options::overwrite_existing, ec);
  int st = 0;
  std::string text = rt::run_capture({"identify", "-ping", "-format", "%m %w %h %T\n", copy.string()}, &st);
  fs::remove(copy, ec);
  std::istringstream in(text);
  Frame f;
  while (in >> f.type >> f.width >> f.height >> f.delay) out.push_back(f);
  return out;
}

// Type and size of the first frame, "" when there is none ("PNG 1500x1500").
inline std::string image(const fs::path& p) {
  auto f = frames(p);
  if (f.empty()) return "";
  return f[0].type + " " + std::to_string(f[0].width) + "x" + std::to_string(f[0].height);
}

// Captures the error stream (file descriptor 2) while alive: gnuplot's
// messages during a procedure that runs its own script.
class CaptureStderr {
 public:
  explicit CaptureStderr(const fs::path& file) : file_(file) {
    std::fflush(stderr);
    saved_ = dup(2);
    FILE* f = std::fopen(file_.c_str(), "wb");
    dup2(fileno(f), 2);
    std::fclose(f);
  }
  ~CaptureStderr() { finish(); }
  std::string finish() {
    if (saved_ >= 0) {
      std::fflush(stderr);
      dup2(saved_, 2);
      close(saved_);
      saved_ = -1;
      auto t = rt::read_file(file_);
      text_ = t ? *t : "";
    }
    return text_;
  }

 private:
  fs::path file_;
  int saved_ = -1;
  std::string text_;
};

// Ends, when it goes, the gnuplot processes that a persistent run
// (rungplot2) of this test left behind to hold its windows: those whose
// current directory is the test's tree. Left alone they would live until the
// X server ends and keep the test runner waiting on inherited pipes.
class PersistentWindows {
 public:
  explicit PersistentWindows(const fs::path& tree) : tree_(fs::canonical(tree)) {}
  ~PersistentWindows() {
    for (int round = 0; round < 50; ++round) {
      bool any = false;
      std::error_code ec;
      for (const auto& e : fs::directory_iterator("/proc", ec)) {
        const std::string name = e.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code ec2;
        const fs::path cwd = fs::read_symlink(e.path() / "cwd", ec2);
        if (ec2 || cwd != tree_) continue;
        std::string comm;  // /proc files report no size: read them as streams
        std::ifstream(e.path() / "comm") >> comm;
        if (comm != "gnuplot") continue;
        any = true;
        kill(std::stoi(name), SIGTERM);
      }
      if (!any) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));  // poll until they are gone
    }
  }

 private:
  fs::path tree_;
};

// Names table of n empty names with the given (1-based) elements set.
inline std::vector<std::string> names(std::size_t n, std::initializer_list<std::pair<int, std::string>> set) {
  std::vector<std::string> v(n);
  for (const auto& [k, s] : set) v[static_cast<std::size_t>(k - 1)] = s;
  return v;
}

// Index of the first line equal to s (or -1).
inline int find_line(const std::vector<std::string>& lines, const std::string& s) {
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (lines[k] == s) return static_cast<int>(k);
  return -1;
}

}  // namespace figs_test

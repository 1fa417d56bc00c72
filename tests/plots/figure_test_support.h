// Helpers of the figure tests: frames, delays and sizes of an image read
// with ImageMagick's identify, and gnuplot's error stream of a script run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/process.h"

namespace figure_test {

namespace fs = std::filesystem;

// One frame of an image file.
struct Frame {
  int delay = 0;  // hundredths of a second (gif)
  int width = 0;
  int height = 0;
};

// The frames of an image (none when the file is missing or unreadable).
inline std::vector<Frame> frames(const fs::path& image, const fs::path& scratch) {
  std::vector<Frame> out;
  if (!fs::exists(image) || fs::file_size(image) == 0) return out;
  rt::RunOptions o;
  o.stdout_file = scratch;
  if (rt::run({"identify", "-format", "%T %w %h\n", image.string()}, o) != 0) return out;
  auto lines = rt::read_lines(scratch);
  if (!lines) return out;
  for (const std::string& l : *lines) {
    Frame f;
    if (std::sscanf(l.c_str(), "%d %d %d", &f.delay, &f.width, &f.height) == 3) out.push_back(f);
  }
  return out;
}

// Runs gnuplot on the script with its error stream into a file; returns that
// text (gnuplot's warnings and errors).
inline std::string gnuplot_errors(const fs::path& script, const fs::path& scratch) {
  rt::RunOptions o;
  o.stdout_file = scratch;
  o.stderr_to_stdout = true;
  o.stdin_file = "/dev/null";
  rt::run({"gnuplot", script.string()}, o);
  auto text = rt::read_file(scratch);
  return text ? *text : std::string();
}

}  // namespace figure_test

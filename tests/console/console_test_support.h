// Helpers several console tests share: the built console program and its
// tree, the menu separator line, counting a text's occurrences, reading a
// line of numbers, a png's size, and the TEXTURE menu fed on its own with a
// small Euler-angle grid to read.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "common/console_run.h"
#include "console/calcbox_number_lines.h"
#include "console/calcbox_texture.h"
#include "core/files.h"
#include "core/format.h"

namespace console_test {

#ifdef KOLVA_TREE_DIR
inline const std::filesystem::path kTree = KOLVA_TREE_DIR;
inline const std::filesystem::path kConsole = std::filesystem::path(KOLVA_TREE_DIR) / "kolva_console";
#endif

// The separator line under a menu's title.
inline const std::string kSep = " " + std::string(53, '-') + "\n";

// How often `what` occurs in `text` (overlapping occurrences counted).
inline std::size_t count(const std::string& text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// The n numbers of a line as the console reads them (the test fails when
// they do not read).
inline std::vector<double> numbers(const std::string& line, std::size_t n) {
  std::vector<double> v(n);
  EXPECT_TRUE(calcbox::read_numbers(line, v)) << line;
  return v;
}

// Width and height of a png from its header.
inline std::array<int, 2> png_size(const std::filesystem::path& file) {
  const auto bytes = rt::read_file(file);
  if (!bytes || bytes->size() < 24) return {0, 0};
  auto be = [&](std::size_t o) {
    int v = 0;
    for (std::size_t k = 0; k < 4; ++k) v = v * 256 + static_cast<unsigned char>((*bytes)[o + k]);
    return v;
  };
  return {be(16), be(20)};
}

// The TEXTURE menu on its own, fed input that ends with "0".
inline std::string texture(const std::string& input) {
  int mat = 1;
  double t = 300.0;
  return kolva_test::run_fed(input + "0\n", [&] { calcbox::calcul14b(mat, t, 0); });
}

// A small Euler-angle grid over the 18 phi2 sections.
inline std::string euler_fixture() {
  std::string t = "header 1\nheader 2\nheader 3\nheader 4\n";
  for (int p2 = 0; p2 <= 85; p2 += 5)
    for (int p = 5; p <= 85; p += 20)
      for (int p1 = 0; p1 <= 80; p1 += 20) t += rt::list(double(p1), double(p), double(p2), 1.0 + p1 / 10.0) + "\n";
  return t;
}

}  // namespace console_test

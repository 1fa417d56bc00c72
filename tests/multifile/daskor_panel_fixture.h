// Shared set-up of the multi-file window's panel tests: a fresh installation
// tree as current directory, the state at its start values, the DASKOR main
// form built as kolva_daskor builds it (without its event loop), and a stand-in
// and a load of tables through the loader.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/state_reset.h"
#include "common/test_tree.h"
#include "core/clock.h"
#include "core/files.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "example_data/example_data.h"
#include "kit/kit.h"
#include "kit/kit_test_control.h"
#include "multifile/daskor_main_window.h"
#include "multifile/daskor_menus.h"
#include "multifile/daskor_panel.h"
#include "multifile/files/daskor_load.h"
#include "shell/guibox_config.h"
#include "shell/guibox_intipara.h"
#include "shell/guibox_windows.h"

namespace daskor_test {

namespace sv = state_variables;
namespace fs = std::filesystem;

// Pixels of the draw widget's picture within `tolerance` of (r, g, b) in
// every channel.
inline int pixels_of(int draw, int r, int g, int b, int tolerance = 12) {
  namespace kt = kit::test;
  int n = 0;
  for (int y = 0; y < kt::image_height(draw); ++y)
    for (int x = 0; x < kt::image_width(draw); ++x) {
      const auto p = kt::pixel(draw, x, y);
      n += std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
    }
  return n;
}

// Pixels of the draw widget's picture that are not white (every second
// pixel of every second row).
inline int inked(int draw) {
  namespace kt = kit::test;
  int n = 0;
  for (int y = 0; y < kt::image_height(draw); y += 2)
    for (int x = 0; x < kt::image_width(draw); x += 2) {
      const auto p = kt::pixel(draw, x, y);
      n += p.r < 200 || p.g < 200 || p.b < 200 ? 1 : 0;
    }
  return n;
}

// Entry k (1-based) of a result list read as the number after its ":".
inline double list_value(int widget, int k) {
  const auto items = kit::test::items(widget);
  if (k < 1 || k > static_cast<int>(items.size())) return NAN;
  const std::string& s = items[static_cast<size_t>(k - 1)];
  return std::strtod(s.c_str() + s.find(':') + 1, nullptr);
}

// The start state of kolva_daskor on a 1920 x 1080 screen: the configuration
// read from the tree's option.txt, fonts and palette as switchmodule1 sets them.
inline void prepare_start(const kolva_test::TempTree& tree) {
  kolva_test::reset_state();
  start_state(tree.path());
}

// Loads `files` tables of `lines` lines and `columns` columns (header
// c1 .. cN, value j*c + f in line j, column c of file f), written into
// ./tables/ of the installation tree as <name>1.txt, <name>2.txt ..., through
// the slot loader and the panel refresh, as OPEN leaves them.
inline void load_tables(int files = 2, int lines = 5, int columns = 3,
                        const std::string& name_stem = "table_") {
  const fs::path folder = fs::current_path() / "tables";
  fs::create_directories(folder);
  sv::fname2.fill("Blank");
  for (int f = 1; f <= files; ++f) {
    std::string text;
    for (int c = 1; c <= columns; ++c) text += (c > 1 ? " c" : "c") + std::to_string(c);
    text += "\n";
    for (int j = 1; j <= lines; ++j) {
      for (int c = 1; c <= columns; ++c) text += (c > 1 ? " " : "") + std::to_string(j * c + f);
      text += "\n";
    }
    const std::string name = name_stem + std::to_string(f) + ".txt";
    ASSERT_TRUE(rt::write_file(folder / name, text));
    sv::fname2(f) = name;
  }
  sv::jname(4) = folder.string();
  sv::multi_n = files;
  ++sv::count_m3;
  ASSERT_TRUE(daskor::load_slots(0));
  daskor::refresh_panel(0);
}

// Copies the first `files` shipped cooling runs into `folder` (made) and
// loads them through the slot loader and the panel refresh, as OPEN leaves
// them.
inline void load_cooling_runs(const fs::path& folder, int files) {
  namespace ex = example_data;
  const fs::path source = fs::path(KOLVA_TREE_DIR) / "examples" / ex::kDilProject / ex::kDilDataset;
  fs::create_directories(folder);
  sv::fname2.fill("Blank");
  for (int k = 1; k <= files; ++k) {
    const std::string name = ex::dil_name(ex::kDilFiles[k - 1].rate);
    fs::copy_file(source / name, folder / name);
    sv::fname2(k) = name;
  }
  sv::jname(4) = folder.string();
  sv::multi_n = files;
  ++sv::count_m3;
  ASSERT_TRUE(daskor::load_slots(0));
  daskor::refresh_panel(0);
}

// Lines of the status log (the time stamp and ":" kept).
inline std::vector<std::string> status_log() {
  std::vector<std::string> lines;
  std::string text;
  if (FILE* f = std::fopen(sv::c_logfile.c_str(), "rb")) {
    char buf[4096];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
  }
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The text of a log line after the time stamp's ":".
inline std::string after_stamp(const std::string& line) {
  const size_t colon = line.find(':');
  return colon == std::string::npos ? line : line.substr(colon + 1);
}

class DaskorPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::use_headless(true);
    kit::test::reset();
    prepare_start(tree);
    build_main_window();
  }
  void TearDown() override {
    kit::test::reset();
    rt::set_screen_size({0, 0});
  }
  // Texts of the message line and of the newest status-log line.
  static std::string message() { return kit::test::text(sv::imes_m3); }
  static std::string last_log() {
    const auto lines = status_log();
    return lines.empty() ? "" : after_stamp(lines.back());
  }
  // Whether a status-log line from line `from` (0-based) on has this text.
  static bool logged(const std::string& text, size_t from = 0) {
    const auto lines = status_log();
    for (size_t k = from; k < lines.size(); ++k)
      if (after_stamp(lines[k]) == text) return true;
    return false;
  }
  kolva_test::TempTree tree;
};

}  // namespace daskor_test

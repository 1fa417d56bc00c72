// Shared set-up of the Output Wizard tests: the panel of daskor_panel_fixture
// with tables loaded into the dataset P1/S1 of the work directory, a fixed
// clock (5 March 2024, 09:07:03), and helpers to run the wizard's loop and
// read its fields.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/fixed_clock.h"
#include "core/format.h"
#include "daskor_panel_fixture.h"
#include "multifile/output/daskor_figure_export.h"
#include "multifile/output/daskor_output_names.h"
#include "multifile/output/daskor_output_wizard.h"

namespace daskor_test {

namespace kt = kit::test;

// Loads `files` tables of `lines` x `columns` (header c1 .. cN, value j*c + f)
// from <das_direc>/P1/S1 as the opening windows leave them.
inline void load_dataset(int files, int lines, int columns) {
  const fs::path folder = fs::path(sv::das_direc) / "P1" / "S1";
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
    const std::string name = "table_" + std::to_string(f) + ".txt";
    ASSERT_TRUE(rt::write_file(folder / name, text));
    sv::fname2(f) = name;
  }
  sv::jname(1) = "P1";
  sv::jname(2) = (fs::path(sv::das_direc) / "P1").string();
  sv::jname(3) = "S1";
  sv::jname(4) = folder.string();
  sv::multi_n = files;
  ++sv::count_m3;
  ASSERT_TRUE(daskor::load_slots(0));
  daskor::refresh_panel(0);
}

// The text a drop-down list shows.
inline std::string shown_item(int id) {
  const auto items = kt::items(id);
  const int k = kt::selected(id);
  return k >= 1 && k <= static_cast<int>(items.size()) ? items[static_cast<size_t>(k - 1)] : "";
}

// The bytes of a figure data file made by the format engine: header, then
// one free-format record of the values and "\r" per line.
inline std::string engine_data_file(const std::vector<std::vector<double>>& rows, int n) {
  if (n == 0) return "";
  std::string s = " ";
  for (int k = 1; k <= n; ++k) s += (k > 1 ? "  X_" : "X_") + std::to_string(k) + "  Y_" + std::to_string(k);
  s += "\r\n";
  for (const auto& r : rows) {
    std::vector<rt::Item> items(r.begin(), r.end());
    items.emplace_back("\r");
    s += rt::list_record(items) + "\n";
  }
  return s;
}

class DaskorOutputTest : public DaskorPanelTest {
 protected:
  void SetUp() override {
    DaskorPanelTest::SetUp();
    clock_.set({2024, 3, 5, 9, 7, 3, 0.0});
  }
  // Runs `steps` inside the panel's event loop, as the program runs the
  // wizard's loop inside it (closing the outermost form would close all).
  static void in_panel(const std::function<void()>& steps) {
    kt::on_loop("", [&](int) { steps(); });
    kit::wgfin();
  }
  // Opens the wizard with SAVE and runs `body` inside its loop; the wizard
  // is closed by its close box afterwards when still open. Call in_panel first.
  static void with_wizard(const std::function<void(int form)>& body) {
    ASSERT_GE(kt::loop_depth(), 1) << "run the test in in_panel";
    kt::on_loop("Output Wizard", body);
    EXPECT_TRUE(kt::press(sv::i_save_m3));
    EXPECT_EQ(kt::pending_scripts(), 0);
  }
  static fs::path figures() { return fs::path(sv::das_direc) / "P1" / "S1" / "FIGURES"; }

  kolva_test::FixedClock clock_{rt::LocalTime{}};
};

}  // namespace daskor_test

// Shared set-up of the opening-window tests: the panel fixture with a work
// directory, the dialogs' state at its start, tables written into a dataset
// folder, and the example Dilatometry project copied into the work directory.
#pragma once

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/scratch.h"
#include "daskor_panel_fixture.h"
#include "multifile/files/daskor_dialogs.h"
#include "multifile/files/daskor_listings.h"

namespace daskor_test {

// The dialogs' own state back to its start.
inline void reset_dialogs() {
  daskor::filnum.fill(0);
  daskor::iid.fill(0);
  sv::i_sendmorefile = sv::i_perm = 0;
  sv::nc_tmp = sv::i_table = sv::i_name_table = 0;
  sv::c_temp_file.clear();
  sv::lis3_m3.release();
  sv::name1c_tmp.release();
  sv::fmatrix_tmp.release();
  sv::fname_tmp.release();
  sv::cl3_m3.clear();
  sv::dum1.clear();
  sv::lis1_m3.release();
  sv::lis2_m3.release();
  sv::jname.fill("");
  sv::nlinef1.fill("");
}

// A table of `lines` data lines under the header "a b c" (3 columns).
inline std::string table_text(int lines, int first = 1) {
  std::string t = "a b c\n";
  for (int j = 0; j < lines; ++j) {
    const int v = first + j;
    t += std::to_string(v) + " " + std::to_string(10 * v) + " " + std::to_string(100 * v) + "\n";
  }
  return t;
}

// The ten slots of the dialogs' choices file.
inline std::vector<double> dialog_choices() {
  const auto lines = kolva_test::lines_of(rt::scratch("gnu_scr/temp.txt"));
  return lines.empty() ? std::vector<double>{} : kolva_test::numbers(lines.front());
}

inline bool is_nan_text(const std::string& s) { return std::isnan(std::strtod(s.c_str(), nullptr)); }

class DaskorOpeningTest : public DaskorPanelTest {
 protected:
  void SetUp() override {
    DaskorPanelTest::SetUp();
    reset_dialogs();
    sv::das_direc = (tree.path() / "w").string();
    fs::create_directories(tree.path() / "bin" / "gnu_scr");
  }
  // A dataset folder <w>/<project>/<dataset> holding `n` tables f1.txt ...
  fs::path dataset(const std::string& project, const std::string& data, int n, int lines = 5) {
    const fs::path d = tree.path() / "w" / project / data;
    fs::create_directories(d);
    for (int k = 1; k <= n; ++k)
      EXPECT_TRUE(rt::write_file(d / ("f" + std::to_string(k) + ".txt"), table_text(lines, k)));
    return d;
  }
  // The example Dilatometry project copied into the work directory.
  void copy_example() {
    fs::copy(fs::path(KOLVA_TREE_DIR) / "examples" / "Dilatometry", tree.path() / "w" / "Dilatometry",
             fs::copy_options::recursive);
  }
};

}  // namespace daskor_test

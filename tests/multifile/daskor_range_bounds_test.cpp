// IMPORT DATA of a three-row table whose column is constant up to rounding
// (values written with 17 digits) or spans more than the largest double: the
// load draws the four graphs in their start style (a grid over the points)
// and ends, under a time bound.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "common/time_bound.h"
#include "multifile/daskor_panel_fixture.h"
#include "multifile/files/daskor_import.h"

namespace {

using namespace daskor_test;

class DaskorRangeBounds : public DaskorPanelTest {
 protected:
  void SetUp() override {
    DaskorPanelTest::SetUp();
    sv::das_direc = (tree.path() / "w").string();
    sv::import_data_ind = 0;
    sv::i_wiz_open = 1;
  }
};

TEST_F(DaskorRangeBounds, ConstantUpToRoundingOrOverflowingColumnsLoadAndDraw) {
  struct Case {
    const char* what;
    const char* rows;
  } cases[] = {
      {"0.3 to 17 digits", "t v\n0.3 1\n0.30000000000000004 1.0000000000000002\n0.3 1\n"},
      {"1 to 17 digits", "t v\n1 0.3\n1.0000000000000002 0.30000000000000004\n1 0.3\n"},
      {"1e16 to 17 digits", "t v\n1e16 2\n10000000000000004 3\n1e16 4\n"},
      {"1e308 and -1e308", "t v\n1e308 1\n-1e308 2\n1e308 -1e308\n"},
  };
  int k = 0;
  for (const Case& c : cases) {
    const fs::path table = tree.path() / "outside" / ("run" + std::to_string(++k) + ".txt");
    tree.write("outside/" + table.filename().string(), c.rows);
    const kolva_test::Bounded run = kolva_test::within_seconds(20, [&] {
      kit::test::answer_file(table.string());
      daskor::import_data(0);
      if (sv::multi_n != 1 || sv::nlinef(1) != 3) return 2;
      // Graph 1 was drawn, its range finite.
      if (kit::test::redraw_count(sv::imug1) < 1) return 3;
      if (!std::isfinite(sv::xmin_xy(1)) || !std::isfinite(sv::xmax_xy(1)) ||
          !(sv::xmin_xy(1) < sv::xmax_xy(1)))
        return 4;
      return 0;
    });
    EXPECT_TRUE(run.in_time) << c.what << ": the load does not end";
    EXPECT_EQ(run.status, 0) << c.what;
  }
}

}  // namespace

// The loader's fast path for lines of plain numbers against the runtime's
// free-format reader: every row, plain or not, holds what the reader gives
// for its line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/format.h"
#include "daskor_panel_fixture.h"

namespace {

using namespace daskor_test;

TEST_F(DaskorPanelTest, PlainNumberRowsReadAsTheFreeFormatReaderReadsThem) {
  const std::vector<std::string> rows = {
      "1. .5 -0",        "1e5 1E-3 1.5e+03",    "007 -.5e-2 12345678901234567890",
      "1-5 2 3",         "+1 2 3",              "1 2 3 4 abc",
      "1\t2\t3",         "1,2,3",               "1.5d2 2 3",
      "1e400 2 3",       "-1.7976931348623157e308 4.9e-324 0.1", "nan inf -Infinity",
      "2 3 4\r",         "1.0e 2 3",           "-- 2 3"};
  std::string text = "a b c\n";
  for (const auto& r : rows) text += r + "\n";
  ASSERT_TRUE(rt::write_file("rows.txt", text));
  sv::multi_n = 1;
  sv::multfil.release();
  sv::multfil.allocate(1);
  sv::multfil(1) = (fs::current_path() / "rows.txt").string();
  sv::nlinef.release();
  sv::nlinef.allocate(1);
  sv::nc_m3 = 3;
  sv::i_d_line_ignore = 1;
  daskor::multifiledim();
  ASSERT_EQ(sv::nline, static_cast<int>(rows.size()));
  for (size_t j = 0; j < rows.size(); ++j) {
    SCOPED_TRACE(rows[j]);
    double v[3] = {std::sqrt(-1.0), std::sqrt(-1.0), std::sqrt(-1.0)};
    std::string line = rows[j];
    if (!line.empty() && line.back() == '\r') line.pop_back();
    (void)rt::readl_str(line, v[0], v[1], v[2]);
    for (int c = 0; c < 3; ++c) {
      const double got = sv::fmatrix(static_cast<long>(j + 1), c + 1, 1);
      if (std::isnan(v[c]))
        EXPECT_TRUE(std::isnan(got)) << "column " << c + 1;
      else
        EXPECT_EQ(got, v[c]) << "column " << c + 1;
    }
  }
}

}  // namespace

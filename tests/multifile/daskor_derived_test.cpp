// The derived results of the multi-file window, headless, through UPDATE:
// Adj. Aver., Derivate, Integrate, Functions and Operations in their graph
// rows (slices, what each graph draws, the messages of what could not be
// done), and Plot XYZ with its colour scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "daskor_panel_fixture.h"
#include "example_data/example_data.h"
#include "multifile/daskor_graph_rows.h"
#include "multifile/daskor_graphs.h"
#include "multifile/kernels/zupelbox_daskor_calculus.h"

namespace {

using namespace daskor_test;
namespace kt = kit::test;

const daskor::GraphRow& row(int g) { return daskor::graph_rows()[static_cast<size_t>(g - 1)]; }

// List entries: averaging factor and step (2, 4, 6, 8, 10, 15, 20, 25, 35, 50, ...).
int factor_entry(int factor) {
  const int list[] = {2, 4, 6, 8, 10, 15, 20, 25, 35, 50};
  for (int k = 0; k < 10; ++k)
    if (list[k] == factor) return k + 1;
  return 0;
}

class DaskorDerivedTest : public DaskorPanelTest {
 protected:
  // `files` tables of `lines` lines, 3 columns; column c of file f in line j
  // is value(j, c, f) (the loader reads what the tables hold).
  void load(int files, int lines, const std::function<double(int, int, int)>& value,
            const std::string& folder_name = "tables", const std::vector<std::string>& names = {}) {
    const fs::path folder = fs::current_path() / folder_name;
    fs::create_directories(folder);
    sv::fname2.fill("Blank");
    for (int f = 1; f <= files; ++f) {
      std::string text = "Time Stress Temp\n";
      for (int j = 1; j <= lines; ++j)
        for (int c = 1; c <= 3; ++c) {
          std::string t;
          zupelbox::append_number(t, value(j, c, f));
          text += t + (c == 3 ? "\n" : "");
        }
      const std::string name =
          names.empty() ? "t" + std::to_string(f) + ".txt" : names[static_cast<size_t>(f - 1)];
      ASSERT_TRUE(rt::write_file(folder / name, text));
      sv::fname2(f) = name;
    }
    sv::jname(4) = folder.string();
    sv::multi_n = files;
    ++sv::count_m3;
    ASSERT_TRUE(daskor::load_slots(0));
    daskor::refresh_panel(0);
    for (int g = 1; g <= 4; ++g) {
      kit::swglis(*row(g).w_x, 1);
      kit::swglis(*row(g).w_y, 2);
      kit::swglis(*row(g).w_z, 3);
    }
  }
  static void method(int g, int code) { kit::swglis(*row(g).w_method, code); }
  static void update() { ASSERT_TRUE(kt::press(sv::iparam3)); }
  static double slice(int g, int line, int column, int file) {
    return sv::tflow_fmatrix(line, column, file, g);
  }
  // Draws graph g alone and returns what it drew of file f at window row r.
  static double drawn_y(int g, int r, int f = 1) {
    daskor::sub_doplot3(g, 0);
    return sv::y1(r, f);
  }
};

// ---------------------------------------------------------------- Adj. Aver.

TEST_F(DaskorDerivedTest, AdjacentAverageFillsItsLinesAndLeavesNoStaleOnes) {
  load(1, 10, [](int j, int c, int) { return c == 1 ? j : j * j; });
  method(1, 4);
  kit::swglis(*row(1).w_mafac, factor_entry(2));
  update();
  EXPECT_EQ(sv::snlinef(1), 9);
  kit::swglis(*row(1).w_mafac, factor_entry(4));
  update();
  EXPECT_EQ(sv::snlinef(1), 7);
  EXPECT_DOUBLE_EQ(slice(1, 1, 2, 1), (1 + 4 + 9 + 16) / 4.0);
  EXPECT_DOUBLE_EQ(slice(1, 7, 2, 1), (49 + 64 + 81 + 100) / 4.0);
  EXPECT_DOUBLE_EQ(slice(1, 7, 1, 1), 8.5);  // X averaged too
  // Lines 8 to 10 held the factor-2 averages before: now nothing.
  for (int j = 8; j <= 10; ++j) {
    EXPECT_TRUE(std::isnan(slice(1, j, 2, 1))) << j;
    EXPECT_TRUE(std::isnan(sv::sfmatrix(j, 1, 1))) << j;
  }
  // The drawing stops at line 7: its range is that of the averages.
  EXPECT_DOUBLE_EQ(sv::txw2_m3, 8.5);
  EXPECT_DOUBLE_EQ(sv::tyw2_m3, 73.5);
}

// ---------------------------------------------------------------- Derivate and Integrate

TEST_F(DaskorDerivedTest, DerivativeAndIntegralOfAStraightLine) {
  load(1, 5, [](int j, int c, int) { return c == 1 ? j - 1 : 2.0 * (j - 1); });
  method(1, 7);
  method(2, 8);
  kit::swglis(*row(1).w_difac, factor_entry(2));
  kit::swglis(*row(2).w_difac, factor_entry(2));
  update();
  const double nan = std::nan("");
  // The derivative's lines without a central difference hold no value.
  const double deriv[5] = {nan, nan, 2, nan, nan}, integ[5] = {nan, nan, 2, 6, 12};
  for (int j = 1; j <= 5; ++j) {
    SCOPED_TRACE(j);
    if (std::isnan(deriv[j - 1])) EXPECT_TRUE(std::isnan(slice(1, j, 2, 1)));
    else EXPECT_DOUBLE_EQ(slice(1, j, 2, 1), deriv[j - 1]);
    if (std::isnan(integ[j - 1])) EXPECT_TRUE(std::isnan(slice(2, j, 2, 1)));
    else EXPECT_DOUBLE_EQ(slice(2, j, 2, 1), integ[j - 1]);
    EXPECT_EQ(slice(1, j, 1, 1), j - 1);  // X and the other columns stay
    EXPECT_EQ(slice(2, j, 3, 1), sv::fmatrix(j, 3, 1));
  }
  // The one derivative value sets the range; the lines without one widen nothing.
  daskor::sub_doplot3(1, 0);
  EXPECT_EQ(sv::tyw1_m3, 2);
  EXPECT_EQ(sv::tyw2_m3, 2);
}

TEST_F(DaskorDerivedTest, EachDerivateGraphDrawsItsOwnStep) {
  load(1, 100, [](int j, int c, int) { return c == 1 ? j - 1 : std::pow(j - 1, 3); });
  method(1, 7);
  method(3, 7);
  kit::swglis(*row(1).w_difac, factor_entry(2));
  kit::swglis(*row(3).w_difac, factor_entry(10));
  update();
  EXPECT_DOUBLE_EQ(drawn_y(1, 20), 1087);
  EXPECT_DOUBLE_EQ(drawn_y(3, 20), 1183);
  // The shared result matrix holds the later graph's result.
  EXPECT_DOUBLE_EQ(sv::dfmatrix(20, 2, 1), 1183);
}

TEST_F(DaskorDerivedTest, EqualAbscissaeGiveAValueThatIsNotDrawn) {
  // Step 2: line 3 spans lines 1 and 5, both at X = 0; lines 4 to 6 have slope 3.
  load(1, 8, [](int j, int c, int) {
    const double x[8] = {0, 1, 2, 3, 0, 5, 6, 7};
    return c == 1 ? x[j - 1] : 3.0 * j;
  });
  method(2, 7);
  kit::swglis(*row(2).w_difac, factor_entry(2));
  update();
  EXPECT_TRUE(std::isinf(slice(2, 3, 2, 1)));
  EXPECT_EQ(slice(2, 4, 2, 1), 3);
  // The range: the slopes 3 alone (the infinite one and lines 1, 2, 7 and 8
  // without a value are passed by).
  daskor::sub_doplot3(2, 0);
  EXPECT_EQ(sv::tyw1_m3, 3);
  EXPECT_EQ(sv::tyw2_m3, 3);
}

// Continuous: Plot XY, Derivate, Integrate; graph 3 integrates graph 2's
// derivative, with the loaded files' line counts.
TEST_F(DaskorDerivedTest, ContinuousChainPlotDerivateIntegrate) {
  load(2, 12, [](int j, int c, int f) { return c == 1 ? 0.5 * j : f * j * j; });
  kit::swglis(sv::id_flow, 2);
  method(1, 2);
  method(2, 7);
  method(3, 8);
  kit::swglis(*row(2).w_difac, factor_entry(2));
  kit::swglis(*row(3).w_difac, factor_entry(2));
  update();
  EXPECT_EQ(sv::flow_step, 3);
  // Slice 2: central differences of f j^2 over X = j / 2: 4 f j.
  EXPECT_DOUBLE_EQ(slice(2, 5, 2, 2), 4 * 2 * 5);
  // Slice 3: the kernel's integral of slice 2.
  rt::Array3<double> in, out;
  daskor::copy_slice(2, in);
  out = in;
  zupelbox::integrate({in, sv::nlinef, sv::multi_n, sv::nc_m3}, {2, 1, 2, 0}, out);
  for (int f = 1; f <= 2; ++f)
    for (int j = 1; j <= 12; ++j) {
      const double want = out(j, 2, f), got = slice(3, j, 2, f);
      EXPECT_TRUE((std::isnan(want) && std::isnan(got)) || want == got) << f << " " << j;
    }
  // In the Continuous mode the graph draws its slice.
  EXPECT_DOUBLE_EQ(drawn_y(2, 5, 2), 40);
  // Worked by hand for file 1: the derivative is 4 j on lines 3 to 10 and
  // has no value on lines 1, 2, 11 and 12; its integral (step 2, X spacing 1
  // over two lines) has a value on every line where both are computed, 3 to
  // 10: 0 until the first trapezoid with two values (lines 3 and 5), then
  // (D(j) + D(j-2)) / 2 / 2 more per line; lines 11 and 12 have none.
  const double d1[12] = {0, 0, 12, 16, 20, 24, 28, 32, 36, 40, 0, 0};
  double sum = 0;
  for (int j = 3; j <= 10; ++j) {
    if (j >= 5) sum += 0.5 * (d1[j - 1] + d1[j - 3]) / 2;
    EXPECT_DOUBLE_EQ(slice(3, j, 2, 1), sum) << j;
  }
  EXPECT_DOUBLE_EQ(slice(3, 5, 2, 1), 8);
  for (int j : {1, 2, 11, 12}) EXPECT_TRUE(std::isnan(slice(3, j, 2, 1))) << j;
  EXPECT_DOUBLE_EQ(drawn_y(3, 10, 1), sum);
  EXPECT_TRUE(std::isfinite(drawn_y(3, 10, 2)));
  // Graph 3's range is that of the integral's values.
  EXPECT_EQ(sv::tyw1_m3, 0);
  EXPECT_DOUBLE_EQ(sv::tyw2_m3, 2 * sum);
}

// The shipped cooling runs, graph 2 on Derivate of Dil over Temp: the lines
// without a central difference hold no value, so the automatic range is that
// of the derivatives (a few tenths of a um/K), not of the raw dilatations.
TEST_F(DaskorDerivedTest, ShippedCoolingDerivativeRangeIsThatOfTheDerivatives) {
  namespace ex = example_data;
  const int files = static_cast<int>(std::size(ex::kDilFiles));
  ASSERT_NO_FATAL_FAILURE(load_cooling_runs(fs::current_path() / "Cooling", files));
  method(2, 7);
  kit::swglis(*row(2).w_x, 2);
  kit::swglis(*row(2).w_y, 3);
  kit::swglis(*row(2).w_difac, factor_entry(2));
  update();
  const int s = 2;
  double lo = 1e300, hi = -1e300;
  for (int f = 1; f <= files; ++f) {
    const int n = ex::kDilFiles[f - 1].lines;
    ASSERT_EQ(sv::nlinef(f), n);
    for (int j = 1; j <= n; ++j) {
      if (j <= s || j > n - s) {
        EXPECT_TRUE(std::isnan(slice(2, j, 3, f))) << f << " " << j;
        continue;
      }
      const double d = (sv::fmatrix(j + s, 3, f) - sv::fmatrix(j - s, 3, f)) /
                       (sv::fmatrix(j + s, 2, f) - sv::fmatrix(j - s, 2, f));
      EXPECT_DOUBLE_EQ(slice(2, j, 3, f), d) << f << " " << j;
      lo = std::min(lo, d), hi = std::max(hi, d);
    }
  }
  ASSERT_GT(lo, -1.0);  // slopes of a few tenths of a um per K
  ASSERT_LT(hi, 1.0);
  daskor::sub_doplot3(2, 0);
  EXPECT_DOUBLE_EQ(sv::tyw1_m3, lo);
  EXPECT_DOUBLE_EQ(sv::tyw2_m3, hi);
  EXPECT_GE(sv::ymin_de(2), -1.0);  // the rounded axis stays near the derivatives
  EXPECT_LE(sv::ymax_de(2), 1.0);
}

// ---------------------------------------------------------------- Functions

TEST_F(DaskorDerivedTest, NormaliseAndScaleOverTheWindowLines) {
  load(1, 5, [](int j, int c, int) { return c == 1 ? j : j + 1.0; });  // Y 2 .. 6
  method(1, 10);
  kit::swglis(*row(1).w_norma, 1);
  method(2, 10);
  kit::swglis(*row(2).w_norma, 2);
  kit::swgtxt(*row(2).w_mc[0], "10");
  kit::swgtxt(*row(2).w_mc[1], "20");
  update();
  EXPECT_DOUBLE_EQ(slice(1, 3, 2, 1), 0.5);  // Y = 4
  EXPECT_DOUBLE_EQ(slice(2, 1, 2, 1), 10);
  EXPECT_DOUBLE_EQ(slice(2, 5, 2, 1), 20);
  EXPECT_TRUE(kt::dialogs().empty());
}

TEST_F(DaskorDerivedTest, AConstantYIsNamedAndNotDrawn) {
  load(2, 5, [](int j, int c, int f) { return c == 1 ? j : (f == 2 ? 7.0 : j); });
  method(1, 10);
  kit::swglis(*row(1).w_norma, 1);
  update();
  EXPECT_EQ(message(),
            " Functions on graph 1: the Y of file 2 [t2.txt] does not vary over the window lines; "
            "it is not shown");
  EXPECT_EQ(last_log(), " " + message());
  for (int j = 1; j <= 5; ++j) EXPECT_TRUE(std::isnan(slice(1, j, 2, 2)));
  EXPECT_DOUBLE_EQ(slice(1, 5, 2, 1), 1.0);
  EXPECT_EQ(sv::ymax_no(1) - sv::ymin_no(1) <= 1.1, true);
}

TEST_F(DaskorDerivedTest, LeverRuleOnHeatingAndCooling) {
  // The low state up to 600 C, the high one from 800 C, mixed in between.
  auto low = [](double x) { return 0.01 + 1.2e-5 * x; };
  auto high = [](double x) { return -0.002 + 2.0e-5 * x; };
  auto dil = [&](double x) {
    const double f = std::clamp((800.0 - x) / 200.0, 0.0, 1.0);
    return f * low(x) + (1 - f) * high(x);
  };
  // File 1 heats 100 -> 1000 C, file 2 cools 1000 -> 100 C, by 5 C.
  load(2, 181, [&](int j, int c, int f) {
    const double x = f == 1 ? 100.0 + 5 * (j - 1) : 1000.0 - 5 * (j - 1);
    return c == 1 ? x : c == 2 ? dil(x) : 0.0;
  });
  for (int g : {1, 2}) {
    method(g, 10);
    kit::swglis(*row(g).w_norma, g == 1 ? 3 : 4);
    const char* limits[4] = {"200", "500", "850", "950"};
    for (int k = 0; k < 4; ++k) kit::swgtxt(*row(g).w_mc[k], limits[k]);
  }
  update();
  auto line_of = [](int f, double x) {
    return f == 1 ? static_cast<int>((x - 100) / 5) + 1 : static_cast<int>((1000 - x) / 5) + 1;
  };
  const struct { double x, heat, cool; } marks[] = {{400, 0, 1}, {700, 0.5, 0.5}, {900, 1, 0}};
  for (const auto& m : marks) {
    EXPECT_NEAR(slice(1, line_of(1, m.x), 2, 1), m.heat, 1e-6) << m.x;
    EXPECT_NEAR(slice(2, line_of(2, m.x), 2, 2), m.cool, 1e-6) << m.x;
  }
}

TEST_F(DaskorDerivedTest, FlowStressTablesBesideTheDataAndOneBox) {
  // A dataset folder whose name would break a shell line.
  load(2, 6, [](int j, int c, int) { return c == 1   ? 2.0 * j
                                            : c == 2 ? -1000.0 * j
                                                     : -0.01 * j; },
       "F it's; $(x)", {"a.txt", "b.1.txt"});
  method(3, 10);
  kit::swglis(*row(3).w_norma, 5);
  const char* p[4] = {"10", "8", "5", "3"};
  for (int k = 0; k < 4; ++k) kit::swgtxt(*row(3).w_mc[k], p[k]);
  update();
  const fs::path folder = fs::current_path() / "F it's; $(x)";
  EXPECT_TRUE(fs::exists(folder / "a_FS.txt"));
  EXPECT_TRUE(fs::exists(folder / "b_1_FS.txt"));
  EXPECT_FALSE(fs::exists(fs::current_path() / "x"));
  const auto lines = kolva_test::lines_of(folder / "a_FS.txt");
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "Time Stress Temp LTStrain LTStress DTStrain DTStress ELStrain EDStrain EStress");
  int boxes = 0;
  for (const auto& d : kt::dialogs()) boxes += d.text.rfind("INFORMATION: ||", 0) == 0 ? 1 : 0;
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(sv::cmes5_m3.substr(0, 60), "INFORMATION: || Flow Stress files have been calculated and e");
  // Graph 3 shows the diametric stress from its slice.
  EXPECT_EQ(slice(3, 2, 2, 1), sv::nfmatrix(2, 2, 1));

  // A table that cannot be written is named; the slice is filled all the same.
  fs::remove(folder / "b_1_FS.txt");
  fs::create_directories(folder / "b_1_FS.txt" / "in the way");
  kt::clear_dialogs();
  update();
  EXPECT_EQ(message(), " Functions on graph 3: the flow stress table [" + (folder / "b_1_FS.txt").string() +
                           "] could not be written");
  EXPECT_EQ(last_log(), " " + message());
  EXPECT_TRUE(std::isfinite(slice(3, 2, 2, 2)));
}

// ---------------------------------------------------------------- Operations

TEST_F(DaskorDerivedTest, OffsetsAndFactorsOnTheFilesNamed) {
  load(3, 4, [](int j, int c, int f) { return c == 1 ? j : 10.0 * f + j; });
  method(2, 11);
  kit::swglis(*row(2).w_opera, 4);  // Factor X
  kit::swgtxt(*row(2).w_bc[0], "2");
  const struct {
    const char* v2;
    bool doubled[3];
  } cases[] = {{"0", {true, true, true}},
               {"2", {false, true, false}},
               {"2.9", {false, true, false}},
               {"0.5", {true, true, true}},
               {"7", {false, false, false}}};
  for (const auto& c : cases) {
    kit::swgtxt(*row(2).w_bc[1], c.v2);
    update();
    for (int f = 1; f <= 3; ++f) {
      EXPECT_EQ(slice(2, 3, 1, f), c.doubled[f - 1] ? 6 : 3) << c.v2 << " file " << f;
      EXPECT_EQ(slice(2, 3, 2, f), 10.0 * f + 3) << c.v2;
    }
  }
  // Offset Y then, on repeated UPDATEs, nothing accumulates.
  kit::swglis(*row(2).w_opera, 2);
  kit::swgtxt(*row(2).w_bc[0], "5");
  kit::swgtxt(*row(2).w_bc[1], "0");
  update();
  update();
  EXPECT_EQ(slice(2, 3, 2, 3), 38);
}

TEST_F(DaskorDerivedTest, SyncXSlopesAndAFileThatNeverReachesTheLevel) {
  // Rising files cross 0.5 at X = 3 (file 1), 5 (file 2); file 3 never does.
  load(3, 10, [](int j, int c, int f) {
    if (c == 1) return 1.0 * j;
    if (f == 3) return 0.1;
    return j < (f == 1 ? 3 : 5) ? 0.0 + 0.01 * j : 1.0;
  });
  method(1, 11);
  kit::swglis(*row(1).w_opera, 7);
  kit::swgtxt(*row(1).w_bc[1], "0.5");
  const struct {
    const char* slope;
    double x2;  // file 2's X at line 5
  } cases[] = {{"1", 3}, {"0", 5}};
  for (const auto& c : cases) {
    kit::swgtxt(*row(1).w_bc[0], c.slope);
    update();
    EXPECT_EQ(slice(1, 5, 1, 1), 5) << c.slope;
    EXPECT_EQ(slice(1, 5, 1, 2), c.x2) << c.slope;
    EXPECT_EQ(slice(1, 5, 1, 3), 5) << c.slope;
  }
  kit::swgtxt(*row(1).w_bc[0], "1");
  update();
  EXPECT_EQ(message(), " Sync X on graph 1: file 3 [t3.txt] never reaches the level 0.5; not moved");
  // Falling at 0.05: the reference abscissa is file 1's first X with
  // Y >= 0.05 (line 3, X 3); files 1 and 2 are at or below the level from
  // line 1, which moves there, file 1's too; file 3 never is and stays.
  kit::swgtxt(*row(1).w_bc[0], "-1");
  kit::swgtxt(*row(1).w_bc[1], "0.05");
  update();
  for (int f = 1; f <= 2; ++f) EXPECT_EQ(slice(1, 1, 1, f), 3) << f;
  EXPECT_EQ(slice(1, 1, 1, 3), 1);
  EXPECT_EQ(message(), " Sync X on graph 1: file 3 [t3.txt] never reaches the level 0.05; not moved");
}

TEST_F(DaskorDerivedTest, SyncYOnAReferenceFileAndARefusedOne) {
  load(3, 12, [](int j, int c, int f) { return c == 1 ? j : 100.0 * f + j; });
  kit::swgscl(sv::id3_wf1, 10.0 / 12 * 100);  // onset line 10
  method(4, 11);
  kit::swglis(*row(4).w_opera, 8);
  kit::swgtxt(*row(4).w_bc[0], "1");
  update();
  EXPECT_EQ(sv::wf1_m3, 10);
  for (int f = 1; f <= 3; ++f) EXPECT_EQ(slice(4, 10, 2, f), 110) << f;
  EXPECT_EQ(slice(4, 3, 2, 3), 103);
  kit::swgtxt(*row(4).w_bc[0], "5");
  update();
  EXPECT_EQ(message(),
            " Sync Y on graph 4: the reference file 5 is not loaded (files 1 to 3); the files are "
            "shown unchanged");
  EXPECT_EQ(last_log(), " " + message());
  for (int f = 1; f <= 3; ++f) EXPECT_EQ(slice(4, 10, 2, f), 100.0 * f + 10) << f;
}

// ---------------------------------------------------------------- titles and modes

TEST_F(DaskorDerivedTest, TitlesAndCaptionsOfTheFiveAndXyz) {
  load(1, 4, [](int j, int, int) { return j; });
  sv::name1c(1, 1) = "Time      ";
  sv::name1c(2, 1) = "Stress  ";
  sv::name1c(3, 1) = "Temp ";
  const struct {
    const daskor::KindRow& kind;
    const char *x, *y, *caption;
  } cases[] = {{daskor::ma_kind(), "Time", "Stress", "Adj. Average"},
               {daskor::de_kind(), "Time", "d/dx[Stress]", "Derivative"},
               {daskor::in_kind(), "Time", "Int[Stress]", "Integrate"},
               {daskor::no_kind(), "Func[Time]", "Func[Stress]", "Function "},
               {daskor::op_kind(), "Opera ( Time )", "Opera ( Stress )", "Operation"},
               {daskor::xyz_kind(), "Time", "Stress", "Plot XYZ"}};
  for (const auto& c : cases) {
    EXPECT_EQ(daskor::kind_title(c.kind, 'X', 1), c.x);
    EXPECT_EQ(daskor::kind_title(c.kind, 'Y', 2), c.y);
    EXPECT_STREQ(c.kind.caption, c.caption);
  }
  EXPECT_EQ(daskor::kind_title(daskor::xyz_kind(), 'Z', 3), "Temp");
  // A drawing writes its caption; Functions keeps its blank.
  method(1, 10);
  kit::swglis(*row(1).w_norma, 1);
  update();
  EXPECT_EQ(sv::title2, "Function ");
  EXPECT_EQ(sv::title1, "Individual");
}

TEST_F(DaskorDerivedTest, MultipleYShowsAnEmptyAxisSystem) {
  load(2, 20, [](int j, int c, int f) { return c == 1 ? j : 5.0 * f + j * j; });
  method(2, 7);
  update();
  EXPECT_GT(pixels_of(sv::imug2, 255, 85, 85), 20);
  sv::nflow = 3;
  daskor::sub_doplot3(2, 0);
  EXPECT_EQ(sv::title1, "Multiple Y");
  EXPECT_EQ(pixels_of(sv::imug2, 255, 85, 85), 0);
}

// ---------------------------------------------------------------- Plot XYZ

TEST(DaskorXyzDigits, ZLabelsFollowTheYRule) {
  const struct {
    double dz;
    bool exponent_form;
    int digits;
  } cases[] = {{10, false, 1}, {1, false, 2}, {0.5, true, 2}, {250, false, -1}, {10.5, false, -1}};
  for (const auto& c : cases) {
    const daskor::LabelDigits d = daskor::label_digits_of(c.dz, 2);
    EXPECT_EQ(d.exponent_form, c.exponent_form) << c.dz;
    EXPECT_EQ(d.digits, c.digits) << c.dz;
  }
}

TEST_F(DaskorDerivedTest, XyzColourScaleFollowsShownFilesAndFreezesOnManualAndZoom) {
  // Z of file f from 100 f + 10 j; file 3 hidden; file 1 shorter (zero lines).
  load(3, 10, [](int j, int c, int f) { return c == 1 ? j : c == 2 ? 2.0 * j : 100.0 * f + 10 * j; });
  sv::nlinef(1) = 6;
  for (int j = 7; j <= 10; ++j)
    for (int c = 1; c <= 3; ++c) sv::fmatrix(j, c, 1) = 0;
  sv::i_wfil0(3) = 0;
  method(4, 3);
  update();
  // Files 1 and 2 only; file 1's zero lines repeat its last point.
  EXPECT_EQ(sv::tzw1_m3, 110);
  EXPECT_EQ(sv::tzw2_m3, 300);
  EXPECT_EQ(sv::z1(10, 1), 160);
  EXPECT_EQ(sv::x1(10, 1), 6);
  EXPECT_EQ(sv::zmin_xyz(4), 110);  // rounded outward (a lower bound on the step stays)
  EXPECT_EQ(sv::zmax_xyz(4), 310);
  EXPECT_GT(pixels_of(sv::imug4, 255, 0, 0), 0);  // the colour bar's red end
  // MANU: X and Y from the fields, Z stays though the data change.
  for (int j = 1; j <= 10; ++j) sv::fmatrix(j, 3, 2) = 1000;
  kit::swgtxt(sv::i_auto_xmin4, "0");
  kit::swgtxt(sv::i_auto_xmax4, "20");
  kit::swgtxt(sv::i_auto_ymin4, "0");
  kit::swgtxt(sv::i_auto_ymax4, "40");
  kit::swglis(sv::i_auto_axis4, 2);
  daskor::doplot3(0);
  EXPECT_EQ(sv::xmax_xyz(4), 20);
  EXPECT_EQ(sv::zmax_xyz(4), 310);
  // A zoom on AUTO keeps the colour scale.
  kit::swglis(sv::i_auto_axis4, 1);
  daskor::doplot3(0);
  const double z0 = sv::zmin_xyz(4), z1 = sv::zmax_xyz(4);
  EXPECT_GT(z1, 310);
  kt::queue_rect_at(2.2, 4.1, 7.9, 15.3);
  ASSERT_TRUE(kt::press(sv::izoom4));
  EXPECT_EQ(kt::selected(sv::i_auto_axis4), 2);
  EXPECT_LT(sv::xmax_xyz(4), 10);
  EXPECT_EQ(sv::zmin_xyz(4), z0);
  EXPECT_EQ(sv::zmax_xyz(4), z1);
}

// The colour bar's title stands whole inside the draw area: its ink lies
// beyond the bar's labels, and the columns at the area's right edge stay
// white.
TEST_F(DaskorDerivedTest, XyzColourBarTitleStaysInsideTheDrawArea) {
  load(1, 10, [](int j, int c, int) { return c == 1 ? j : c == 2 ? 2.0 * j : 100.0 + 10 * j; });
  sv::name1c(3, 1) = "Dil(um)";
  method(1, 3);
  update();
  const int w = kt::image_width(sv::imug1), h = kt::image_height(sv::imug1);
  ASSERT_GT(w, 100);
  int rightmost = -1, title = 0;
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      const auto p = kt::pixel(sv::imug1, x, y);
      if (p.r >= 128 || p.g >= 128 || p.b >= 128) continue;
      rightmost = x;
      title += x > w * 94 / 100 ? 1 : 0;
    }
  EXPECT_GT(title, 20);
  EXPECT_LT(rightmost, w - 3);
}

}  // namespace

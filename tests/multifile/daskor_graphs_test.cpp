// The graphs of the multi-file window, headless: the calculation run and its
// slices, the refresh and summary line, the Plot XY drawing with its ranges,
// the zoom and value cursor, the windowing steps, BLOW / UBLOW and the Files
// window.
#include <gtest/gtest.h>

#include <cmath>

#include "multifile/daskor_graph_rows.h"
#include "multifile/daskor_graphs.h"
#include "multifile/daskor_run.h"
#include "daskor_panel_fixture.h"

namespace {

using namespace daskor_test;

class DaskorGraphsTest : public DaskorPanelTest {
 protected:
  // Three tables of 50, 80 and 80 lines whose curves lie apart: X = line,
  // Y = 2 line + 50 file; the short one padded with zero lines.
  void load_three() {
    load_tables(3, 80, 4);
    for (int f = 1; f <= 3; ++f)
      for (int j = 1; j <= 80; ++j) {
        const bool pad = f == 1 && j > 50;
        sv::fmatrix(j, 1, f) = pad ? 0 : j;
        sv::fmatrix(j, 2, f) = pad ? 0 : 2 * j + 50 * f;
      }
    sv::nlinef(1) = 50;
    update();
  }
  static void update() { ASSERT_TRUE(kit::test::press(sv::iparam3)); }
  static void set_x_column(int graph, const std::vector<double>& values) {
    for (size_t j = 0; j < values.size(); ++j)
      for (int f = 1; f <= sv::multi_n; ++f) sv::fmatrix(static_cast<int>(j) + 1, 1, f) = values[j];
    (void)graph;
  }
};

// ---------------------------------------------------------------- calculation run

TEST(DaskorResumeCodes, FollowTheTableOfCodesAndGraphs) {
  struct C {
    int code, graph, resume;
  } cases[] = {{1, 1, 1},   {2, 1, 2},   {3, 4, 33},  {4, 2, 14},  {8, 3, 28},  {10, 1, 10}, {10, 2, 110},
               {11, 1, -1}, {11, 2, 111}, {11, 4, 311}, {9, 2, -1},  {1, 2, 11},  {7, 4, 37}};
  for (const C& c : cases) EXPECT_EQ(daskor::resume_code(c.code, c.graph), c.resume) << c.code << " " << c.graph;
}

TEST_F(DaskorGraphsTest, IndividualRunFillsEachGraphsSliceWithTheData) {
  load_tables(2, 6, 3);
  kit::swglis(*daskor::graph_rows()[1].w_method, 2);  // graph 2 Plot XY; graph 3 stays Not Used
  update();
  for (int g : {1, 2, 3})
    for (int f = 1; f <= 2; ++f)
      for (int j = 1; j <= 6; ++j) EXPECT_EQ(sv::tflow_fmatrix(j, 2, f, g), sv::fmatrix(j, 2, f)) << g;
}

// Continuous chain with a back end standing for a result-producing block:
// graph g writes slice g from the slice last written (the data when none),
// and an idle graph does not shift the chain.
TEST_F(DaskorGraphsTest, ContinuousChainWritesEachGraphsOwnSlice) {
  load_tables(1, 4, 2);
  sv::nflow = 2;
  rt::Array3<double> result;
  const daskor::BackEnd twice = [&](const rt::Array3<double>& in) -> const rt::Array3<double>& {
    result = in;
    for (double& v : result.flat()) v *= 2;
    return result;
  };
  sv::a_method = 2, sv::b_method = 1;
  sv::flow_step = 0;
  sv::igoto = daskor::resume_code(2, 1);
  daskor::apply_method(0);
  sv::igoto = daskor::resume_code(1, 2);
  daskor::apply_method(0);  // graph 2 idle
  daskor::result_block(3, twice);
  EXPECT_EQ(sv::flow_step, 3);
  EXPECT_EQ(sv::tflow_fmatrix(4, 2, 1, 1), sv::fmatrix(4, 2, 1));
  EXPECT_EQ(sv::tflow_fmatrix(4, 2, 1, 3), 2 * sv::fmatrix(4, 2, 1));
  sv::d_method = 2;
  sv::igoto = daskor::resume_code(2, 4);
  daskor::apply_method(0);
  EXPECT_EQ(sv::tflow_fmatrix(4, 2, 1, 4), 2 * sv::fmatrix(4, 2, 1));
  // Graph 1 idle: graph 2 starts from the data, no slice 0 is read.
  sv::a_method = 1, sv::b_method = 2;
  sv::flow_step = 0;
  sv::igoto = daskor::resume_code(2, 2);
  daskor::apply_method(0);
  EXPECT_EQ(sv::flow_step, 2);
  EXPECT_EQ(sv::tflow_fmatrix(3, 1, 1, 2), sv::fmatrix(3, 1, 1));
}

TEST_F(DaskorGraphsTest, StoreRecreationKeepsTheSlicesThatFit) {
  load_tables(1, 4, 2);
  update();
  sv::tflow_fmatrix(2, 1, 1, 3) = 7.5;
  daskor::recreate_store(10);
  EXPECT_EQ(sv::tflow_fmatrix.extent(1), 10);
  EXPECT_EQ(sv::tflow_fmatrix(2, 1, 1, 3), 7.5);
  daskor::recreate_store(1);
  EXPECT_EQ(sv::tflow_fmatrix(1, 2, 1, 1), sv::fmatrix(1, 2, 1));
  // The interpolation's larger store is made normal again by the next block.
  daskor::recreate_store(10);
  sv::interalloc = 1;
  update();
  EXPECT_EQ(sv::interalloc, 0);
  EXPECT_EQ(sv::tflow_fmatrix.extent(1), 4);
}

// ---------------------------------------------------------------- refresh

TEST_F(DaskorGraphsTest, UpdateDrawsGraphOneInFileColoursAndLogsTheSummary) {
  load_three();
  const std::string summary = "LINE        1 TO       80  |  1[Plot XY] 2[Not Used] 3[Not Used] 4[Not Used]";
  // The request line of UPDATE follows the summary.
  const auto log = status_log();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(after_stamp(log[log.size() - 2]), " " + summary);
  EXPECT_GT(pixels_of(sv::imug1, 40, 40, 40), 50);
  EXPECT_GT(pixels_of(sv::imug1, 255, 85, 85), 50);
  EXPECT_GT(pixels_of(sv::imug1, 85, 85, 255), 50);
  // The short file stays on its last point: the range is that of the data.
  EXPECT_EQ(sv::txmin(1), 1);
  EXPECT_EQ(sv::txmax(1), 50);
  EXPECT_EQ(sv::tymin(1), 52);
  EXPECT_EQ(sv::x1(80, 1), 50);
}

TEST_F(DaskorGraphsTest, WindowLinesFromTheScales) {
  load_tables(1, 5, 2);
  struct C {
    double onset, end;
    int first, last;
  } cases[] = {{10, 50, 1, 3}, {0, 0, 1, 1}, {0, 100, 1, 5}, {80, 20, 4, 1}};
  for (const C& c : cases) {
    kit::swgscl(sv::id3_wf1, c.onset);
    kit::swgscl(sv::id3_wf, c.end);
    daskor::doplot3(0);
    EXPECT_EQ(sv::wf1_m3, c.first) << c.onset;
    EXPECT_EQ(sv::wf_m3, c.last) << c.end;
    EXPECT_EQ(sv::twf_m3, c.last - c.first + 1);
  }
  // Onset after end: nothing is sized by the count; an axis system is drawn.
  EXPECT_EQ(sv::x1.extent(1), 0);
  EXPECT_GT(kit::test::image_width(sv::imug1), 0);
}

// ---------------------------------------------------------------- ranges

TEST(DaskorAxisTexts, LabelDigitsBySpan) {
  struct C {
    double span;
    int fexp_digits, digits;
    bool exponent_form;
  } cases[] = {{0.5, 3, 3, true}, {0.5, 2, 2, true}, {1, 3, 2, false},   {1.0001, 2, 1, false},
               {10, 3, 1, false}, {10.5, 2, -1, false}, {0, 3, 3, true}};
  for (const C& c : cases) {
    const daskor::LabelDigits d = daskor::label_digits_of(c.span, c.fexp_digits);
    EXPECT_EQ(d.digits, c.digits) << c.span;
    EXPECT_EQ(d.exponent_form, c.exponent_form) << c.span;
  }
}

TEST(DaskorAxisTexts, BarTypeByWidthEntry) {
  struct C {
    int lwidth;
    const char* type;
  } cases[] = {{8, "VERT"}, {9, "HORI"}, {10, "3DVERT"}, {11, "3DHORI"}, {3, nullptr}, {7, nullptr}, {12, nullptr}};
  for (const C& c : cases) {
    const char* t = daskor::bar_type_of(c.lwidth);
    EXPECT_STREQ(t == nullptr ? "none" : t, c.type == nullptr ? "none" : c.type) << c.lwidth;
  }
}

TEST_F(DaskorGraphsTest, RoundedAndUnroundedAutomaticRange) {
  load_tables(1, 2, 2);
  set_x_column(1, {0.123, 9.87});
  update();
  EXPECT_EQ(sv::txw1_m3, 0.123);
  EXPECT_EQ(sv::txw2_m3, 9.87);
  EXPECT_LT(sv::xmin_xy(1), 0.123);
  EXPECT_GT(sv::xmax_xy(1), 9.87);
  ASSERT_TRUE(kit::test::toggle(sv::id_round));
  EXPECT_EQ(sv::i_round, 0);
  EXPECT_EQ(sv::xmin_xy(1), 0.123);
  EXPECT_EQ(sv::xmax_xy(1), 9.87);
}

TEST_F(DaskorGraphsTest, ManualRangeIsReadFromTheFields) {
  load_tables(1, 5, 2);
  kit::swgtxt(sv::i_auto_xmin1, "2");
  kit::swgtxt(sv::i_auto_xmax1, "4");
  kit::swgtxt(sv::i_auto_ymin1, "-1");
  kit::swgtxt(sv::i_auto_ymax1, "letters");
  sv::d_auto_ymax(1) = 30;
  kit::swglis(sv::i_auto_axis1, 2);
  daskor::doplot3(0);
  EXPECT_EQ(sv::i_cursor2, 2);
  EXPECT_EQ(sv::xmin_xy(1), 2);
  EXPECT_EQ(sv::xmax_xy(1), 4);
  EXPECT_EQ(sv::ymin_xy(1), -1);
  // A text that is not one number is refused by name; the number kept is
  // said and shown in the field.
  EXPECT_EQ(sv::ymax_xy(1), 30);
  EXPECT_EQ(kit::test::text(sv::i_auto_ymax1), "30");
  EXPECT_EQ(sv::c_auto_ymax1, "30          ");
  EXPECT_TRUE(logged(" ?? Graph 1 Y to: \"letters\" is not a number; 30 is kept."));
  // The range texts hold the fields' texts in their 12 characters.
  EXPECT_EQ(sv::c_auto_xmin1, "2           ");
  // Nothing is read in part: "1,5", "2*3", "5/", "1 2", "nan", "1e400", "".
  sv::d_auto_xmin(1) = 0.25;
  for (const char* text : {"1,5", "2*3", "5/", "1 2", "nan", "1e400", ""}) {
    kit::swgtxt(sv::i_auto_xmin1, text);
    daskor::doplot3(0);
    EXPECT_EQ(sv::xmin_xy(1), 0.25) << text;
    EXPECT_EQ(kit::test::text(sv::i_auto_xmin1), "0.25") << text;
    EXPECT_TRUE(logged(" ?? Graph 1 X from: \"" + std::string(text) + "\" is not a number; 0.25 is kept."))
        << text;
  }
}

// UPDATE ends with its request line on the message line; a field refused on
// the way is said after it, so that the line the user reads names it.
TEST_F(DaskorGraphsTest, RefusedFieldStaysOnTheMessageLineAfterUpdate) {
  load_tables(1, 5, 2);
  kit::swglis(sv::i_auto_axis1, 2);
  kit::swgtxt(sv::i_auto_xmin1, "0");
  kit::swgtxt(sv::i_auto_ymin1, "0");
  kit::swgtxt(sv::i_auto_ymax1, "9");
  struct Case {
    int* field;
    const char* said;
  } cases[] = {{&sv::i_auto_xmax1, "?? Graph 1 X to: \"1,5\" is not a number; 4 is kept."},
               {&sv::fip7_m3, "?? Graph 1 fit value 1: \"1,5\" is not a number; "}};
  for (const Case& c : cases) {
    kit::swgtxt(sv::i_auto_xmax1, "4");
    update();
    kit::swgtxt(*c.field, "1,5");
    update();
    EXPECT_EQ(kit::test::text(sv::imes_m3).rfind(c.said, 0), 0u) << kit::test::text(sv::imes_m3);
    // The next request, with nothing refused, ends on its own line again.
    update();
    EXPECT_NE(kit::test::text(sv::imes_m3).find("DONE"), std::string::npos) << c.said;
  }
}

TEST_F(DaskorGraphsTest, AxisManualOnLogAxesGivesExponentsForItsGraphOnly) {
  load_tables(1, 5, 2);
  kit::swgtxt(sv::i_auto_xmin3, "10");
  kit::swgtxt(sv::i_auto_xmax3, "1000");
  kit::swgtxt(sv::i_auto_ymin3, "100");
  kit::swgtxt(sv::i_auto_ymax3, "10000");
  kit::swglis(sv::i_auto_axis3, 2);
  sv::graph_num = 3;
  sv::d_auto_xmin(1) = 5;
  double a = 0, b = 0, c = 0, d = 0;
  daskor::axis_manual(a, b, c, d, 4);
  EXPECT_DOUBLE_EQ(a, 1);
  EXPECT_DOUBLE_EQ(b, 3);
  EXPECT_DOUBLE_EQ(c, 2);
  EXPECT_DOUBLE_EQ(d, 4);
  EXPECT_EQ(sv::d_auto_xmin(1), 5);
  // Read again with a text that does not convert: never an exponent of an exponent.
  kit::swgtxt(sv::i_auto_xmin3, "x");
  daskor::axis_manual(a, b, c, d, 4);
  EXPECT_DOUBLE_EQ(a, 1);
}

TEST_F(DaskorGraphsTest, LogGuardTestsTheDataMinimum) {
  load_tables(1, 3, 2);
  set_x_column(1, {0.5, 10, 100});
  kit::swglis(*daskor::graph_rows()[0].w_type, 2);  // X-Logscale
  kit::test::clear_dialogs();
  update();
  EXPECT_TRUE(kit::test::dialogs().empty());
  EXPECT_NEAR(sv::txw1_m3, std::log10(0.5), 1e-12);
  // A minimum of 0 on both log axes: two dialogs, X first.
  set_x_column(1, {0, 10, 100});
  for (int j = 1; j <= 3; ++j) sv::fmatrix(j, 2, 1) = j == 1 ? -1 : j * 500;
  kit::swglis(*daskor::graph_rows()[0].w_type, 4);
  update();
  const auto d = kit::test::dialogs();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].title, "Message");
  EXPECT_EQ(d[0].text, "Xmin must be larger than zero in logscale");
  EXPECT_EQ(d[1].text, "Ymin must be larger than zero in logscale");
  EXPECT_EQ(kit::test::text(sv::i_auto_xmin1), "     1.000");  // 100 / 100, in data units
  EXPECT_EQ(kit::test::text(sv::i_auto_ymin1), "    15.000");
  EXPECT_EQ(sv::c_auto_xmin1, "     1.000  ");
  EXPECT_TRUE(std::isfinite(sv::xmin_xy(1)));
  EXPECT_TRUE(std::isfinite(sv::ymin_xy(1)));
}

// ---------------------------------------------------------------- texts

TEST(DaskorTexts, RangeTextsByteForByte) {
  struct C {
    double v;
    const char* text;
  } cases[] = {{1234.5678, "  1234.568  "}, {12, "    12.000  "},  {-0.25, "    -0.250  "},
               {0.1000001, "     0.100  "}, {9999.9996, " 10000.000  "}, {0.1, "0.10000E+00 "},
               {0.05, "0.50000E-01 "},     {0, "0.00000E+00 "},   {10000, "0.10000E+05 "},
               {-123456, "-.12346E+06 "},  {1e-120, "0.10000-119 "}};
  for (const C& c : cases) EXPECT_EQ(daskor::range_text(c.v), c.text) << c.v;
}

TEST(DaskorTexts, CursorTexts) {
  EXPECT_EQ(daskor::cursor_text('X', 0.1), " X=  0.100E+00");
  EXPECT_EQ(daskor::cursor_text('X', 10000), " X=  0.100E+05");
  EXPECT_EQ(daskor::cursor_text('Y', 0), " Y=  0.000E+00");
  EXPECT_EQ(daskor::cursor_text('X', 123.4567), " X=    123.457");
}

TEST(DaskorTexts, RangeTextsOnlyForTheZoomedGraph) {
  namespace sv = state_variables;
  sv::c_auto_xmin1 = "keep";
  sv::graph_num = 2;
  sv::xmin_xy(2) = 0.25;
  sv::i_cursor1 = 0;
  daskor::format_axis_label_xy(0);
  EXPECT_EQ(sv::c_auto_xmin1, "keep");
  sv::i_cursor1 = 3;
  daskor::format_axis_label_xy(0);
  EXPECT_EQ(sv::c_auto_xmin3, "     0.250  ");
  EXPECT_EQ(sv::c_auto_xmin1, "keep");
  sv::i_cursor1 = 0;
}

// ---------------------------------------------------------------- zoom and value cursor

TEST_F(DaskorGraphsTest, ZoomRoundsTheCornersAndDrawsWhatTheFieldsShow) {
  load_three();
  kit::test::queue_rect_at(21.37, 160.2, 5.81, 120.6);
  ASSERT_TRUE(kit::test::press(sv::izoom1));
  EXPECT_EQ(sv::i_cursor1, 0);
  EXPECT_EQ(kit::test::selected(sv::i_auto_axis1), 2);
  // Spans 15.56 and 39.6 round on a step of 1, the upper bounds strictly above.
  EXPECT_EQ(kit::test::text(sv::i_auto_xmin1), "     5.000");
  EXPECT_EQ(kit::test::text(sv::i_auto_xmax1), "    22.000");
  EXPECT_EQ(kit::test::text(sv::i_auto_ymin1), "   120.000");
  EXPECT_EQ(kit::test::text(sv::i_auto_ymax1), "   161.000");
  EXPECT_EQ(sv::xmin_xy(1), 5.0);
  EXPECT_EQ(sv::ymax_xy(1), 161.0);
  const auto log = status_log();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(after_stamp(log[log.size() - 2]), " ZOOM : applied with success");
  EXPECT_EQ(after_stamp(log.back()).substr(0, 17), "  New Range   X[ ");
  // Later drawings read the range back from the fields.
  daskor::doplot3(0);
  EXPECT_EQ(sv::xmax_xy(1), 22.0);
  // UNZOOM: automatic again.
  ASSERT_TRUE(kit::test::press(sv::izoom1_u));
  EXPECT_EQ(kit::test::selected(sv::i_auto_axis1), 1);
  EXPECT_LE(sv::xmin_xy(1), 1);
}

TEST_F(DaskorGraphsTest, ZoomRefusalsAndADegenerateRectangle) {
  load_three();
  kit::test::queue_rect_at(10, 100, 10, 150);
  ASSERT_TRUE(kit::test::press(sv::izoom1));
  EXPECT_EQ(message(), "ZOOM : ERROR, Rectangle not recognized, Press [UNZOOM]");
  EXPECT_EQ(kit::test::selected(sv::i_auto_axis1), 2);
  // Logarithmic axis: refused with a dialog, no request.
  kit::swglis(*daskor::graph_rows()[0].w_type, 2);
  update();
  kit::test::clear_dialogs();
  ASSERT_TRUE(kit::test::press(sv::izoom1));
  ASSERT_EQ(kit::test::dialogs().size(), 1u);
  EXPECT_EQ(kit::test::dialogs()[0].text, "Enter range manually when logscale is active");
  EXPECT_EQ(sv::i_cursor1, 0);
  // A graph that draws nothing drops the request.
  ASSERT_TRUE(kit::test::press(sv::izoom3));
  EXPECT_EQ(sv::i_cursor1, 0);
}

TEST_F(DaskorGraphsTest, GetValueShowsThePickedPoint) {
  load_three();
  kit::test::queue_cursor_at(12.5, 0.05, 1);
  ASSERT_TRUE(kit::test::press(sv::igetvalue1));
  EXPECT_NEAR(std::stod(kit::test::text(sv::i_xval1).substr(4)), 12.5, 0.5);
  EXPECT_EQ(kit::test::text(sv::i_xval1).substr(0, 4), " X= ");
  EXPECT_EQ(sv::i_cursor, 0);
  EXPECT_FALSE(daskor::busy());
  for (int id : {sv::id3_wf, sv::id3_wf1, sv::iload_m3, sv::igetvalue1, sv::igetvalue4})
    EXPECT_TRUE(kit::test::active(id));
  const auto log = status_log();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(after_stamp(log[log.size() - 2]), " GET VALUE : Click in graph to get coordinates");
  EXPECT_EQ(after_stamp(log.back()), " GET VALUE : Coordinates found with success");
  // No click within the time: no point picked, said so.
  const double limit = daskor::cursor_time_limit;
  daskor::cursor_time_limit = 0;
  kit::test::queue_cursor_at(12.5, 150, 0);
  ASSERT_TRUE(kit::test::press(sv::igetvalue1));
  daskor::cursor_time_limit = limit;
  EXPECT_EQ(last_log(), " GET VALUE : No point picked");
}

// ---------------------------------------------------------------- steps and RND

TEST_F(DaskorGraphsTest, StepButtonsMoveTheirScale) {
  load_tables(1, 150, 2);
  struct C {
    int* button;
    bool end;
    int from, to;
  } cases[] = {
      {&sv::i_adscal2, false, 21, 11},   {&sv::i_adscal2, false, 20, 20},    {&sv::i_adscal1, false, 3, 2},
      {&sv::i_adscal1, false, 2, 2},     {&sv::i_adscal0, false, 90, 1},     {&sv::i_adscal0_2, true, 90, 2},
      {&sv::i_adscal33_2, true, 50, 150}, {&sv::i_adscal33_2, true, 60, 60}, {&sv::i_adscal11_2, true, 150, 150},
      {&sv::i_adscal00, false, 5, 150},  {&sv::i_adscal3_2, true, 150, 150}, {&sv::i_adscal22, false, 140, 150},
  };
  for (const C& c : cases) {
    (c.end ? sv::wf_m3 : sv::wf1_m3) = c.from;
    ASSERT_TRUE(kit::test::press(*c.button));
    const double percent = kit::gwgscl(c.end ? sv::id3_wf : sv::id3_wf1);
    EXPECT_NEAR(percent, std::min(100.0, c.to * 100.0 / 150), 1e-12) << c.from;
    // The redraw gives the line back from the scale.
    EXPECT_EQ(c.end ? sv::wf_m3 : sv::wf1_m3, std::min(c.to, 150)) << c.from;
  }
}

// ---------------------------------------------------------------- blow-up and Files window

TEST_F(DaskorGraphsTest, BlowAndUnblowShowOneEnlargedArea) {
  load_three();
  kit::swglis(*daskor::graph_rows()[1].w_method, 2);
  update();
  ASSERT_TRUE(kit::test::press(sv::i_blow2));
  EXPECT_EQ(sv::i_blo2, 1);
  const int big = sv::imug_temp;
  ASSERT_GT(big, 0);
  EXPECT_FALSE(kit::test::visible(sv::imug2));
  EXPECT_FALSE(kit::test::active(sv::i_blow1));
  EXPECT_FALSE(kit::test::active(sv::izoom1));
  EXPECT_TRUE(kit::test::active(sv::izoom2));
  EXPECT_GT(pixels_of(big, 255, 85, 85), 50);
  EXPECT_GT(kit::test::geometry(big).width, kit::test::geometry(sv::imug1).width * 2);
  // The Files window waits for UBLOW.
  kit::test::clear_dialogs();
  daskor::maskshowfile(0);
  ASSERT_EQ(kit::test::dialogs().size(), 1u);
  EXPECT_EQ(kit::test::dialogs()[0].text, "Unblow current Graph with UBLOW to access this function");
  ASSERT_TRUE(kit::test::press(sv::i_unblow1));
  EXPECT_EQ(sv::i_blo2, 0);
  EXPECT_TRUE(kit::test::visible(sv::imug2));
  EXPECT_FALSE(kit::test::visible(big));
  EXPECT_TRUE(kit::test::active(sv::i_blow1));
  ASSERT_TRUE(kit::test::press(sv::i_blow4));
  EXPECT_EQ(sv::imug_temp, big);  // the same area again
  EXPECT_TRUE(kit::test::visible(big));
  ASSERT_TRUE(kit::test::press(sv::i_unblow1));
  // With the DATA window open BLOW refuses.
  sv::i_data_open = 1;
  kit::test::clear_dialogs();
  ASSERT_TRUE(kit::test::press(sv::i_blow1));
  EXPECT_EQ(sv::i_blo1, 0);
  ASSERT_EQ(kit::test::dialogs().size(), 1u);
  EXPECT_EQ(kit::test::dialogs()[0].text, "Close DATA Display Table window to access this function");
}

TEST_F(DaskorGraphsTest, FilesWindowHidesAFileFromTheGraphs) {
  load_three();
  int toggles = 0;
  kit::test::on_loop("Files Window", [&](int form) {
    for (int id : kit::test::widgets(form)) toggles += kit::test::kind(id) == "TOGGLE" ? 1 : 0;
    EXPECT_EQ(kit::test::label(sv::id_wfil(2)), "table_2.txt");
    EXPECT_EQ(kit::test::label(sv::id_wfil(9)), "Blank");
    kit::test::clear_dialogs();
    daskor::maskshowfile(0);  // already open
    EXPECT_EQ(kit::test::dialogs().at(0).text,
              "Mask/Show File windows already opened, locate windows in your Desktop");
    EXPECT_TRUE(kit::test::toggle(sv::id_wfil(2)));
  });
  ASSERT_TRUE(kit::test::press_label("Mask / Show Files"));
  EXPECT_EQ(toggles, 10);
  EXPECT_EQ(sv::i_fil_wind1, 0);
  EXPECT_EQ(sv::i_wfil0(2), 0);
  EXPECT_EQ(pixels_of(sv::imug1, 255, 85, 85), 0);
  EXPECT_GT(pixels_of(sv::imug1, 85, 85, 255), 50);
}

}  // namespace

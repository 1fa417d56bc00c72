// The body of the ultrasonic main window, its message log and status line,
// driven headless.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "brenok_fixture.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_window.h"

namespace {

using namespace brenok_test;
namespace kt = kit::test;

class WindowBody : public BrenokTest {};

TEST_F(WindowBody, WidgetsStayOnTheFormWithTheirCallbacks) {
  in_window([&] {
    const auto form = kt::geometry(sv::imain_brenok);
    int widgets = 0;
    for (int id : kt::widgets(sv::imain_brenok)) {
      const std::string kind = kt::kind(id);
      if (kind == "MENU" || kind == "ENTRY") continue;
      ++widgets;
      const auto g = kt::geometry(id);
      EXPECT_GE(g.x, 0) << kt::label(id);
      EXPECT_GE(g.y, 0) << kt::label(id);
      EXPECT_LE(g.x + g.width, form.width) << kind << " " << kt::label(id);
      EXPECT_LE(g.y + g.height, form.height) << kind << " " << kt::label(id);
    }
    EXPECT_EQ(widgets, 1 + 2 + 3 + 3 + 2 + 16 + 1 + 3 + 2 + 8);
    // Geometry by the screen percentages: X(p) of 1920, Y(p) of 1079 pixels.
    const auto open = kt::geometry(sv::i_open);
    EXPECT_EQ(open.x, 9);
    EXPECT_EQ(open.y, 21);
    EXPECT_EQ(open.width, 518);
    EXPECT_EQ(open.height, 32);
    EXPECT_EQ(kt::geometry(sv::i_table1_log).y, 21 + 37);
    EXPECT_EQ(kt::geometry(sv::ilogo).width, kt::geometry(sv::ilogo).height);
    // Labels of the step buttons keep their leading blank.
    EXPECT_EQ(kt::label(sv::i_adscal1_m1), " -1");
    EXPECT_EQ(kt::label(sv::i_adscal33_2_m1), "+100");
    EXPECT_GT(kt::geometry(sv::i_adscal0_2_m1).x, kt::geometry(sv::i_adscal3_m1).x);
    for (int id :
         {sv::i_open, sv::imes, sv::id_choose_graph, sv::id_choose_graph2, sv::igetvalue1, sv::i_lb_of,
          sv::i_rb_of, sv::i_rb_of2, sv::i_zospecl, sv::i_zospec, sv::i_zospecy, sv::i_zospeca, sv::i_rescale,
          sv::i_adscal0_m1, sv::i_adscal33_m1, sv::i_adscal0_2_m1, sv::i_adscal33_2_m1})
      EXPECT_TRUE(kt::has_callback(id)) << kt::label(id);
    EXPECT_FALSE(kt::has_callback(sv::i_table1_log));
  });
}

TEST_F(WindowBody, ScalesListsAndTablesStartAsTheWindowStateSays) {
  in_window([&] {
    struct S {
      int id;
      double min, max, value;
      int decimals;
      const char* label;
    };
    const S scales[] = {
        {sv::i_lb_of, -5, 40, 0, 1, "Waveform X min"},      {sv::i_rb_of, -5, 40, 6, 1, "Waveform X max"},
        {sv::i_rb_of2, 1, 600, 20, 0, "Waveform  Y scale"}, {sv::i_zospecl, 0, 50, 0, 0, "Spectrum X min"},
        {sv::i_zospec, 1, 50, 40, 0, "Spectrum X max"},     {sv::i_zospecy, -10, 10, -2, 0, "Spectrum Y min"},
        {sv::i_zospeca, -10, 10, 8, 0, "Spectrum Y max"},   {sv::i_rescale, 0, 100, 0, 0, "ZOOM GRAPH (%)"}};
    for (const S& s : scales) {
      SCOPED_TRACE(s.label);
      EXPECT_EQ(kt::kind(s.id), "SCALE");
      EXPECT_EQ(kt::label(s.id), s.label);
      EXPECT_DOUBLE_EQ(kt::minimum(s.id), s.min);
      EXPECT_DOUBLE_EQ(kt::maximum(s.id), s.max);
      EXPECT_DOUBLE_EQ(kt::value(s.id), s.value);
      EXPECT_EQ(kt::decimals(s.id), s.decimals);
    }
    EXPECT_EQ(kt::items(sv::imes), (std::vector<std::string>{"List of ascan", "", "", "", ""}));
    EXPECT_EQ(kt::selected(sv::id_choose_graph2), 13);
    EXPECT_EQ(kt::items(sv::id_choose_graph2).back(), "Temperature Time");
    EXPECT_EQ(kt::rows(sv::i_table1_log), 50);
    EXPECT_EQ(kt::rows(sv::i_table_flag), 2);
    EXPECT_EQ(kt::columns(sv::i_table_flag), 6);
    EXPECT_EQ(kt::cell(sv::i_table_flag, 1, 6), "Fit(%)");
    EXPECT_EQ(kt::cell(sv::i_table_flag, 2, 1), "2");
    EXPECT_EQ(kt::cell(sv::i_table_flag1, 1, 4), "GrainSize");
    const auto grey = kt::cell_back(sv::i_table_flag, 1, 1);
    EXPECT_NEAR(grey.r * 255, 110, 0.5);
    EXPECT_NEAR(grey.b * 255, 207, 0.5);
    EXPECT_NEAR(kt::cell_back(sv::i_table1_log, 5, 1).r * 255, 63, 0.5);
    EXPECT_EQ(kt::cell(sv::i_table1_log1, 1, 1), "Load File by pressing open");
    EXPECT_EQ(kt::cell_align(sv::i_table1_log1, 1, 1), "CENTER");
  });
}

TEST_F(WindowBody, ViewCallbacksWaitForAUsableDatasetAndRuns) {
  in_window([&] {
    // No dataset: the step and view callbacks return at once (nothing to see
    // here but that nothing breaks); the A-scan list answers with a message.
    EXPECT_TRUE(kt::press(sv::i_adscal11_m1));
    EXPECT_TRUE(kt::move_scale(sv::i_zospec, 30));
    EXPECT_TRUE(kt::choose(sv::imes, 1));
    EXPECT_EQ(log_lines().back(), ">> No file is currently loaded, go to File->Open. ");
    // STOP acts in any state.
    sv::stop_status = 0;
    brenok::stop_process(0);
    EXPECT_EQ(sv::stop_status, 1);
    // While a run is in progress File > Open returns at once.
    {
      brenok::RunGuard run;
      EXPECT_TRUE(brenok::busy());
      kt::clear_dialogs();
      brenok::maingui_1(0);
      EXPECT_EQ(kt::pending_scripts(), 0);
      EXPECT_TRUE(kt::dialogs().empty());
    }
    EXPECT_FALSE(brenok::busy());
  });
}

TEST_F(WindowBody, LogTableShowsTheNewestLinesFirst) {
  in_window([&] {
    // Start message, then two more lines: 3 lines.
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"Welcome to K O L V A 2.31.03 "}));
    brenok::log_message(">> two");
    brenok::log_message("?? three");
    EXPECT_EQ(kt::cell(sv::i_table1_log, 1, 1), "?? three");
    EXPECT_EQ(kt::cell(sv::i_table1_log, 2, 1), ">> two");
    EXPECT_EQ(kt::cell(sv::i_table1_log, 3, 1), "Welcome to K O L V A 2.31.03");
    EXPECT_EQ(kt::cell(sv::i_table1_log, 4, 1), "  ");
    EXPECT_EQ(kt::cell(sv::i_table1_log, 50, 1), "  ");
    EXPECT_EQ(kt::cell_align(sv::i_table1_log, 2, 1), "LEFT");
    // 51 lines: the oldest drops out of the table, the file keeps it; a line
    // longer than 255 characters is shown cut.
    for (int k = 4; k <= 50; ++k) brenok::log_message("line " + std::to_string(k));
    brenok::log_message(std::string(300, 'x'));
    EXPECT_EQ(log_lines().size(), 51u);
    EXPECT_EQ(kt::cell(sv::i_table1_log, 1, 1), std::string(255, 'x'));
    EXPECT_EQ(kt::cell(sv::i_table1_log, 2, 1), "line 50");
    EXPECT_EQ(kt::cell(sv::i_table1_log, 50, 1), ">> two");
    // A message with a line break is two lines.
    brenok::log_message("a\nb");
    EXPECT_EQ(kt::cell(sv::i_table1_log, 1, 1), "b");
    EXPECT_EQ(kt::cell(sv::i_table1_log, 2, 1), "a");
  });
}

TEST_F(WindowBody, AMissingLogLeavesTheTableAsItIs) {
  in_window([&] {
    fs::remove(std::string(rt::trim(sv::c_logfile3)));
    brenok::feed_live3(0);
    EXPECT_EQ(kt::cell(sv::i_table1_log, 1, 1), "Welcome to K O L V A 2.31.03");
  });
}

TEST_F(WindowBody, FontAndLogoByPlatform) {
  in_window([&] {
    sv::charfont4 = "kept";
    sv::ope_system = 0;
    brenok::font_set(0);
    EXPECT_EQ(sv::charfont4, "kept");
    sv::ope_system = 1;
    brenok::font_set(0);
    EXPECT_EQ(sv::charfont4, "-bitstream-bitstream charter-bold-r-normal--10-0-0-0-p-0-adobe-standard");
    // Linux: 15 pixels on the full area, in proportion on a smaller one.
    sv::ope_system = 2;
    for (const auto& [ny, px] : {std::pair{1079, 15}, std::pair{767, 10}}) {
      sv::i_ny = ny;
      brenok::font_set(0);
      EXPECT_EQ(sv::charfont4,
                "-bitstream-bitstream charter-bold-r-normal--" + std::to_string(px) + "-0-0-0-p-0-adobe-standard");
    }
    sv::i_ny = 1079;
    // Each shipped logo is a square PNG of its size; the window draws the one
    // its width chooses (X(8) = 153 pixels: the 150 image).
    for (int size : {25, 50, 75, 100, 125, 150}) {
      const std::string file = "./lib/logo2_" + std::to_string(size) + ".png";
      cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
      ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << file;
      EXPECT_EQ(cairo_image_surface_get_width(s), size);
      EXPECT_EQ(cairo_image_surface_get_height(s), size);
      cairo_surface_destroy(s);
    }
    sv::ope_system = 2;
    brenok::display_logo_linux(0);
    const int w = kt::image_width(sv::ilogo), h = kt::image_height(sv::ilogo);
    ASSERT_GT(w, 0);
    const auto mid = kt::pixel(sv::ilogo, w / 10, h / 2);  // the mark's blue frame
    EXPECT_NEAR(mid.r, 110, 3);
    EXPECT_NEAR(mid.g, 159, 3);
    EXPECT_NEAR(mid.b, 207, 3);
  });
}

}  // namespace

// The DATA Display Table Window without a display: the table's shape by file
// length, the headers of the data and derived columns, the cells at the
// scale's line, a file entry beyond the loaded files, and the refusals
// between DATA, a second DATA and BLOW.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "daskor_panel_fixture.h"
#include "multifile/daskor_run.h"
#include "multifile/output/daskor_data_table.h"

namespace {

using namespace daskor_test;
namespace kt = kit::test;

// The window is recognised by this title alone: with_data ties its script to it and data_form_made
// searches the form labels for it.
constexpr const char* kTitle = "DATA Display Table Window";

class DaskorDataTableTest : public DaskorPanelTest {
 protected:
  // Runs `steps` inside the panel's event loop, as the program runs the
  // window's loop inside it.
  static void in_panel(const std::function<void()>& steps) {
    // The script has to be queued before wgfin, which enters the loop and returns once it has
    // ended; checks placed after in_panel therefore see the state left behind by the closed panel.
    kt::on_loop("", [&](int) { steps(); });
    kit::wgfin();
  }
  // Presses DATA and runs `body` inside the window's loop.
  static void with_data(const std::function<void(int form)>& body) {
    // A fatal assertion returns from this helper alone, so the calling test goes on after it.
    ASSERT_GE(kt::loop_depth(), 1) << "run the test in in_panel";
    // The body is queued before the press because the window's loop runs inside the press, which
    // returns after that loop has ended.
    kt::on_loop(kTitle, body);
    EXPECT_TRUE(kt::press(sv::i_data_d));
    // A body still pending means the window's loop did not run; without this check the
    // expectations inside the body would be skipped silently.
    EXPECT_EQ(kt::pending_scripts(), 0);
  }
  // Every cell of the table, headers included, row by row.
  static std::vector<std::string> cells() {
    std::vector<std::string> all;
    // Row 0 holds the column headers and column 0 the row labels, so both loops start at 0 and
    // include the last index.
    for (int r = 0; r <= kt::rows(sv::i_table); ++r)
      for (int c = 0; c <= kt::columns(sv::i_table); ++c) all.push_back(kt::cell(sv::i_table, r, c));
    return all;
  }
  static std::vector<std::string> messages() {
    std::vector<std::string> texts;
    for (const auto& d : kt::dialogs()) {
      EXPECT_EQ(d.title, "Message");
      texts.push_back(d.text);
    }
    return texts;
  }
  // Looks through the forms by label, so a refused DATA can be told from one that built its
  // window.
  static bool data_form_made() {
    for (int f : kt::forms())
      if (kt::label(f) == kTitle) return true;
    return false;
  }
};

TEST_F(DaskorDataTableTest, ShapeFollowsTheFileLengthAndTheLastPositionShowsTheLastLine) {
  // In these cases the table has t + 2 rows from t = 23 on and 22 rows below that. An active scale
  // ends at nline - rows + 1: for 2300 lines, t = 23 gives 25 rows and a maximum of 2300 - 25 + 1
  // = 2276.
  struct Case {
    int nline, t, rows;
    double max;
    bool active;
  };
  const Case cases[] = {
      {22, 0, 22, 2, false},     {23, 22, 22, 2, true},       {2299, 22, 22, 2278, true},
      {2300, 23, 25, 2276, true}, {50000, 200, 202, 49799, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nline);
    const daskor::TableShape s = daskor::table_shape(c.nline, c.max + 0.9);
    EXPECT_EQ(s.t, c.t);
    EXPECT_EQ(s.rows, c.rows);
    EXPECT_EQ(s.scale_max, c.max);
    EXPECT_EQ(s.scale_active, c.active);
    EXPECT_EQ(s.first + s.rows - 1, c.active ? c.nline : c.rows);

    load_tables(1, c.nline, 2);
    in_panel([&] {
      with_data([&](int) {
        EXPECT_EQ(sv::i_data_open, 1);
        EXPECT_EQ(sv::i_table_size, c.t);
        EXPECT_EQ(kt::rows(sv::i_table), c.rows);
        // Two loaded data columns plus the derived X and Y, which puts Y in column 4.
        EXPECT_EQ(kt::columns(sv::i_table), 4);
        EXPECT_EQ(kt::minimum(sv::id_datac), 1.0);
        EXPECT_EQ(kt::maximum(sv::id_datac), c.max);
        EXPECT_EQ(kt::active(sv::id_datac), c.active);
        EXPECT_EQ(kt::cell(sv::i_table, 1, 0), "R1");
        EXPECT_EQ(kt::cell(sv::i_table, c.rows, 0), "R" + std::to_string(c.rows));
        // The expected texts follow column * line + file for the loaded tables, here column 2 of
        // file 1.
        EXPECT_EQ(kt::cell(sv::i_table, c.rows, 2), std::to_string(2 * c.rows + 1));
        // Leaves this body, not the loop over the cases, so the reset below still runs for the
        // inactive scale.
        if (!c.active) return;
        EXPECT_TRUE(kt::move_scale(sv::id_datac, c.max));
        const int first = static_cast<int>(c.max);
        EXPECT_EQ(kt::cell(sv::i_table, 1, 0), "R" + std::to_string(first));
        EXPECT_EQ(kt::cell(sv::i_table, c.rows, 0), "R" + std::to_string(c.nline));
        EXPECT_EQ(kt::cell(sv::i_table, c.rows, 1), std::to_string(c.nline + 1));
        EXPECT_EQ(kit::gwgtbf(sv::i_table, c.rows, 4), sv::tflow_fmatrix(c.nline, sv::a_yaxis, 1, 1));
      });
    });
    EXPECT_EQ(sv::i_data_open, 0);
    // The fixture prepares one panel per test, while each case ends its panel's loop; the next
    // case needs a fresh start and main window.
    kt::reset();
    prepare_start(tree);
    build_main_window();
  }
}

TEST_F(DaskorDataTableTest, HeadersOfDataColumnsAndOfTheDerivedColumnsForEveryMethod) {
  load_tables(2, 30, 3);
  sv::name1c(3, 1) = "Temp (C)";
  for (long j = 1; j <= 30; ++j)
    for (long c = 1; c <= 3; ++c) sv::tflow_fmatrix(j, c, 1, 2) = 1000.0 * c + j;
  struct Case {
    int method;
    const char *x, *y;  // nullptr: the headers of the refill before
  };
  // The order matters: methods 9 and 12 expect the headers left by the row before them, x_adav
  // after method 4 and x_func after method 10.
  const Case cases[] = {
      {1, "Empty", "Empty"},         {5, "x_fit(c3)", "y_fit(c1)"},     {2, "Empty", "Empty"},
      {4, "x_adav(c3)", "y_adav(c1)"}, {9, nullptr, nullptr},             {3, "Empty", "Empty"},
      {6, "x_inter(c3)", "y_inter(c1)"}, {7, "x_deriv(c3)", "y_deriv(c1)"}, {8, "x_integ(c3)", "y_integ(c1)"},
      {10, "x_func(c3)", "y_func(c1)"}, {12, nullptr, nullptr},           {11, "x_ope(c3)", "y_ope(c1)"},
  };
  in_panel([&] {
    with_data([&](int) {
      EXPECT_EQ(kt::cell(sv::i_table, 0, 1), "C1:c1");
      // The blank inside the loaded name "Temp (C)" is dropped in the header.
      EXPECT_EQ(kt::cell(sv::i_table, 0, 3), "C3:Temp(C)");
      EXPECT_TRUE(kt::choose(sv::i_ind_select_data_view, 2));
      sv::b_xaxis = 3, sv::b_yaxis = 1;
      std::string x = kt::cell(sv::i_table, 0, 4), y = kt::cell(sv::i_table, 0, 5);
      for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        sv::b_method = c.method;
        // Assigning b_method redraws nothing by itself; moving the scale triggers the refill, even
        // when it already stands at 3.
        EXPECT_TRUE(kt::move_scale(sv::id_datac, 3));
        if (c.x != nullptr) x = c.x, y = c.y;
        EXPECT_EQ(kt::cell(sv::i_table, 0, 4), x);
        EXPECT_EQ(kt::cell(sv::i_table, 0, 5), y);
        // Whatever the method, the cells are the graph's result columns.
        EXPECT_EQ(kt::cell(sv::i_table, 1, 4), "3003");
        EXPECT_EQ(kt::cell(sv::i_table, 1, 5), "1003");
      }
    });
  });
}

TEST_F(DaskorDataTableTest, CellsAreTheChosenFileAndGraphAtTheScaleLineAndChoicesOutliveTheWindow) {
  load_tables(3, 3000, 3);  // T = 30: 32 rows
  // Graph 3's result, distinct from the data, with X and Y in columns 3 and 1.
  for (long f = 1; f <= 3; ++f)
    for (long j = 1; j <= sv::nline; ++j)
      for (long c = 1; c <= 3; ++c) sv::tflow_fmatrix(j, c, f, 3) = -(j * 100.0 + c + f * 0.25);
  sv::c_xaxis = 3, sv::c_yaxis = 1;
  in_panel([&] {
    with_data([&](int) {
      EXPECT_TRUE(kt::choose(sv::i_list_file, 2));
      EXPECT_TRUE(kt::choose(sv::i_ind_select_data_view, 3));
      EXPECT_TRUE(kt::move_scale(sv::id_datac, 1234.7));
      ASSERT_EQ(kt::rows(sv::i_table), 32);
      for (int i = 1; i <= 32; ++i) {
        const int line = 1234 + i - 1;
        EXPECT_EQ(kt::cell(sv::i_table, i, 0), "R" + std::to_string(line));
        // Compares the numbers stored in the cells, so the formatting of their text plays no part.
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(kit::gwgtbf(sv::i_table, i, c), sv::fmatrix(line, c, 2)) << i;
        EXPECT_EQ(kit::gwgtbf(sv::i_table, i, 4), sv::tflow_fmatrix(line, 3, 2, 3)) << i;
        EXPECT_EQ(kit::gwgtbf(sv::i_table, i, 5), sv::tflow_fmatrix(line, 1, 2, 3)) << i;
      }
    });
    // The next opening keeps file and graph and starts at line 1 again.
    with_data([&](int) {
      EXPECT_EQ(kt::selected(sv::i_list_file), 2);
      EXPECT_EQ(kt::selected(sv::i_ind_select_data_view), 3);
      EXPECT_EQ(kt::value(sv::id_datac), 1.0);
      EXPECT_EQ(kt::cell(sv::i_table, 1, 0), "R1");
      EXPECT_EQ(kit::gwgtbf(sv::i_table, 1, 4), sv::tflow_fmatrix(1, 3, 2, 3));
    });
  });
}

TEST_F(DaskorDataTableTest, AFileEntryBeyondTheLoadedFilesRedrawsNothingUntilALoadedOneIsChosen) {
  load_tables(3, 500, 3);
  in_panel([&] {
    with_data([&](int) {
      EXPECT_TRUE(kt::move_scale(sv::id_datac, 10));
      const std::vector<std::string> shown = cells();
      EXPECT_TRUE(kt::choose(sv::i_list_file, 5));
      // The list shows entry 5 while i_lisnumb keeps the last loaded file, and the two stay apart
      // until a loaded entry is chosen.
      EXPECT_EQ(sv::i_lisnumb, 1);
      EXPECT_EQ(cells(), shown);
      EXPECT_TRUE(kt::move_scale(sv::id_datac, 200));
      EXPECT_TRUE(kt::choose(sv::i_ind_select_data_view, 2));
      EXPECT_EQ(cells(), shown);
      EXPECT_EQ(sv::i_lisnumb, 1);
      EXPECT_EQ(kt::selected(sv::i_list_file), 5);
      EXPECT_TRUE(kt::choose(sv::i_list_file, 3));
      EXPECT_EQ(sv::i_lisnumb, 3);
      EXPECT_EQ(kt::cell(sv::i_table, 1, 0), "R200");
      EXPECT_EQ(kt::cell(sv::i_table, 1, 1), std::to_string(200 + 3));
    });
  });
}

TEST_F(DaskorDataTableTest, NewTablesLoadedWhileTheWindowIsOpenAreShownWithinTheirLines) {
  load_tables(1, 3000, 3);
  in_panel([&] {
    with_data([&](int) {
      EXPECT_TRUE(kt::move_scale(sv::id_datac, 2500));
      // A run (a load in progress) holds the window's refills back.
      {
        // The guard's scope ends with this block, so the scale move after it refills the table
        // again.
        daskor::RunGuard run;
        const std::vector<std::string> shown = cells();
        EXPECT_TRUE(kt::move_scale(sv::id_datac, 10));
        EXPECT_EQ(cells(), shown);
      }
      // OPEN stays usable: a shorter file, the scale still on its old range.
      load_tables(1, 100, 2);
      EXPECT_TRUE(kt::move_scale(sv::id_datac, 2900));
      EXPECT_EQ(kt::cell(sv::i_table, 1, 0), "R79");
      EXPECT_EQ(kt::cell(sv::i_table, 22, 0), "R100");
      EXPECT_EQ(kt::cell(sv::i_table, 22, 2), std::to_string(2 * 100 + 1));
    });
  });
}

TEST_F(DaskorDataTableTest, DataBeforeAnyLoadShowsAnEmptyTable) {
  in_panel([&] {
    with_data([&](int) {
      EXPECT_EQ(sv::i_data_open, 1);
      EXPECT_EQ(kt::columns(sv::i_table), sv::nc_m3 + 2);
      kt::move_scale(sv::id_datac, kt::maximum(sv::id_datac));
      // Row labels in column 0 must be blank as well; the header row is left out of the check.
      for (int r = 1; r <= kt::rows(sv::i_table); ++r)
        for (int c = 0; c <= kt::columns(sv::i_table); ++c) EXPECT_EQ(kt::cell(sv::i_table, r, c), "") << r;
    });
  });
  EXPECT_EQ(sv::i_data_open, 0);
}

TEST_F(DaskorDataTableTest, DataWhileAGraphIsEnlargedOnlyAsksForUnblow) {
  load_tables(2, 30, 3);
  sv::did_datac = 7.0;
  in_panel([&] {
    EXPECT_TRUE(kt::press(sv::i_blow3));
    ASSERT_EQ(sv::i_blo3, 1);
    kt::clear_dialogs();
    // Pressed without with_data, because no window loop is expected to start and a queued body
    // would stay pending.
    EXPECT_TRUE(kt::press(sv::i_data_d));
  });
  EXPECT_EQ(messages(), std::vector<std::string>{"Unblow current Graph with UBLOW to access this function"});
  EXPECT_FALSE(data_form_made());
  EXPECT_EQ(sv::i_data_open, 0);
  EXPECT_EQ(sv::did_datac, 7.0);
}

TEST_F(DaskorDataTableTest, DataTwiceOnlySaysTheWindowIsOpenAndBlowRefusesWhileItIs) {
  load_tables(2, 500, 3);  // T = 5, raised to 22 for the table
  in_panel([&] {
    with_data([&](int form) {
      EXPECT_TRUE(kt::move_scale(sv::id_datac, 40));
      const std::vector<std::string> shown = cells();
      const int forms = static_cast<int>(kt::forms().size());
      kt::clear_dialogs();
      // This press happens inside the window's own loop and must come back with a message, leaving
      // form count, cells and scale as they were.
      EXPECT_TRUE(kt::press(sv::i_data_d));
      EXPECT_EQ(messages(),
                std::vector<std::string>{"DATA Display Table Window already opened, locate windows in your Desktop"});
      EXPECT_EQ(static_cast<int>(kt::forms().size()), forms);
      EXPECT_TRUE(kt::is_open(form));
      EXPECT_EQ(cells(), shown);
      EXPECT_EQ(kt::value(sv::id_datac), 40.0);
      EXPECT_EQ(sv::did_datac, 1.0);
      // The stored size stays the unraised 5, although the table has 22 rows.
      EXPECT_EQ(sv::i_table_size, 5);

      kt::clear_dialogs();
      EXPECT_TRUE(kt::press(sv::i_blow2));
      EXPECT_EQ(messages(), std::vector<std::string>{"Close DATA Display Table window to access this function"});
      // A refused BLOW must change nothing: graph 2 stays visible at its normal size and the other
      // BLOW buttons stay usable.
      EXPECT_EQ(sv::i_blo2, 0);
      EXPECT_TRUE(kt::visible(sv::imug2));
      EXPECT_TRUE(kt::active(sv::i_blow1));
    });
    EXPECT_EQ(sv::i_data_open, 0);
    // The same button works once the window has closed, so the refusal depends on i_data_open and
    // leaves no lasting block.
    EXPECT_TRUE(kt::press(sv::i_blow2));
    EXPECT_EQ(sv::i_blo2, 1);
  });
}

}  // namespace

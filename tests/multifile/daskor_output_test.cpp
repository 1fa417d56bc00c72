// The Output Wizard without a display: the first opening, the resolution
// label, SAVE while open, the proposals per method family, the names and
// time stamp, the figure data file of each display mode, the list mappings
// and range flags, the double-precision free-format writer, and the names
// Create Image refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "common/test_tree.h"
#include "daskor_output_fixture.h"
#include "example_data/example_data.h"
#include "multifile/daskor_graph_rows.h"

namespace {

using namespace daskor_test;

// Runs the wizard from SAVE to its closing with no graph chosen. It first checks the values a
// fresh state puts in the fields, then the layout against the row table, then the flags, messages
// and log lines on both sides of the closing.
TEST_F(DaskorOutputTest, FirstOpeningShowsTheStartChoicesAndExitCloses) {
  in_panel([&] {
    load_dataset(2, 5, 3);
    with_wizard([&](int form) {
      EXPECT_EQ(kt::label(form), "Output Wizard");
      // Entry 5 is EXIT, so the wizard starts with no graph chosen. Pressing Create Image in this
      // state closes the form instead of drawing, which the end of the body relies on.
      EXPECT_EQ(kt::selected(sv::ido_2), 5);
      EXPECT_EQ(kt::items(sv::ido_2),
                (std::vector<std::string>{"GRAPH 1", "GRAPH 2", "GRAPH 3", "GRAPH 4", "EXIT"}));
      EXPECT_EQ(shown_item(sv::ido_6), "*.png");
      EXPECT_EQ(shown_item(sv::ido_8), "Times");
      EXPECT_EQ(shown_item(sv::ido_10), "20");
      EXPECT_EQ(shown_item(sv::ido_12), "  1.00");
      EXPECT_EQ(shown_item(sv::ido_27), "in top right");
      EXPECT_EQ(shown_item(sv::ido_272), "RGB Colours");
      EXPECT_EQ(shown_item(sv::i_fig_size1), " 900 x  900");
      // The label gives the dots per inch when the figure is printed 10 cm wide. 900 pixels over
      // 10 cm is 900 x 2.54 / 10 = 228.6, shown as 229.
      EXPECT_EQ(kt::text(sv::i_fig_size3), "10 cm =>    229 dpi");
      EXPECT_EQ(kt::text(sv::ido_4), "output_selkora_default_name.txt");
      // The script path is kept relative to das_direc and starts with a slash; other tests join
      // the two strings directly. For the start name ".sh" is appended after ".txt", while a
      // proposed name gets ".sh" in place of ".txt".
      EXPECT_EQ(sv::gnuscript, "/P1/S1/FIGURES/output_selkora_default_name.txt.sh");
      for (int id : {sv::ido_13, sv::ido_14, sv::ido_15, sv::ido_17, sv::ido_18, sv::ido_20, sv::ido_22,
                     sv::ido_23, sv::ido_25, sv::ido_117, sv::ido_118, sv::ido_28, sv::ido_37})
        EXPECT_EQ(kt::text(id), "") << kt::label(id);
      EXPECT_EQ(kt::text(sv::ido_42), "degreeC {/Symbol \\260}C ; greek letter Mu {/Symbol m}");
      // Every row of the table made where it says, in order of creation.
      const auto rows = daskor::wizard_rows();
      // The number of rows is fixed here on purpose: adding or removing a field in the wizard's
      // table must be followed by a change of this count.
      EXPECT_EQ(rows.size(), 49u);
      const auto made = kt::widgets(form);
      for (size_t i = 0; i < rows.size(); ++i) {
        const int id = *rows[i].id;
        ASSERT_NE(id, 0) << i;
        EXPECT_EQ(kt::geometry(id).x, sv::ixlen(rows[i].x)) << rows[i].label;
        // The table's widgets are compared with the tail of the form's list. With 49 rows, row i
        // is matched with entry size - 49 + i, so widgets created before the table do not shift
        // the comparison, but one created after it would.
        EXPECT_EQ(made[made.size() - rows.size() + i], id) << rows[i].label;
      }
      EXPECT_EQ(kt::label(sv::ido_9), "Font size");
      EXPECT_EQ(kt::kind(sv::ido_4), "LTEXT");
      EXPECT_EQ(kt::kind(sv::i_fig_size1), "DLIST");
      EXPECT_TRUE(kt::scrolls(sv::i_image));
      EXPECT_EQ(kt::geometry(sv::i_image).width, sv::iylen(70.0));
      EXPECT_EQ(kt::geometry(sv::ido_4).y, sv::iylen(0.5) + 4 * sv::iylen(3.3) + 5 * sv::iylen(0.2));
      EXPECT_EQ(kt::geometry(sv::ido_262).y, sv::iylen(0.5) + 3 * sv::iylen(3.53));
      // While the wizard is open i_save_temp is 1 and the panel's igetvalue1 is inactive. Both
      // must be put back on closing, which is checked after with_wizard returns.
      EXPECT_EQ(sv::i_save_temp, 1);
      EXPECT_FALSE(kt::active(sv::igetvalue1));
      EXPECT_EQ(message(), " Output Wizard is now open for export...");
      EXPECT_EQ(last_log(), "  Output Wizard is now open for export...");
      // EXIT and Create Image close the wizard.
      EXPECT_TRUE(kt::press(sv::id_update_image));
      EXPECT_FALSE(kt::is_open(form));
      EXPECT_EQ(message(), " Output Wizard has been closed...");
      EXPECT_EQ(last_log(), "  Output Wizard has been closed...");
    });
    EXPECT_EQ(sv::i_save_temp, 0);
    EXPECT_TRUE(kt::active(sv::igetvalue1));
    EXPECT_EQ(message(), " Output Wizard has been closed...");
    // This line replaces the closing message as the last log entry, so it is written after the
    // wizard has closed. It names the output path even though no figure was made, as the absent
    // FIGURES folder shows.
    EXPECT_EQ(last_log(), " OUTPUT: " + sv::das_direc + "/P1/S1/FIGURES/output_selkora_default_name.txt");
    EXPECT_FALSE(fs::exists(figures()));
  });
}

TEST_F(DaskorOutputTest, ResolutionLabelOfEveryEntry) {
  in_panel([&] {
    load_dataset(1, 5, 2);
    // Expected values for entries 1 to 14, from the smallest image to the largest. They agree with
    // the pixel side divided by 3.93 and cut to a whole number: 900 / 3.93 = 229.0 gives 229, and
    // 3000 / 3.93 = 763.4 gives 763. Rounding the exact inch conversion would give 762 for the
    // last one.
    const int dpi[14] = {127, 152, 178, 203, 229, 254, 318, 381, 445, 508, 572, 636, 699, 763};
    with_wizard([&](int) {
      for (int k = 1; k <= 14; ++k) {
        EXPECT_TRUE(kt::choose(sv::i_fig_size1, k));
        EXPECT_EQ(sv::i_dpi, daskor::resolution_pixels(k));
        EXPECT_EQ(sv::i_dpi2, dpi[k - 1]) << k;
        // The I6 edit right-aligns the number in six places, so the label is 9 + 6 + 4 = 19
        // characters long. The cut at 19 drops whatever the formatter puts behind them.
        EXPECT_EQ(kt::text(sv::i_fig_size3), rt::fmt("('10 cm => ',1I6,' dpi')", dpi[k - 1]).substr(0, 19));
      }
    });
    // The last choice is the wizard's next start.
    with_wizard([&](int) { EXPECT_EQ(shown_item(sv::i_fig_size1), "3000 x 3000"); });
  });
}

TEST_F(DaskorOutputTest, SaveWhileOpenOnlySaysSoAndNothingBeforeALoad) {
  in_panel([&] {
    // The button is made active by hand before a dataset is loaded, so the press tests how the
    // SAVE action itself answers when there is no data, not whether the button is greyed.
    kit::swgatt(sv::i_save_m3, "ACTIVE", "STATUS");
    EXPECT_TRUE(kt::press(sv::i_save_m3));  // no data: ignored
    EXPECT_EQ(sv::i_save_temp, 0);
    EXPECT_TRUE(kt::forms().size() == 1u);
    load_dataset(1, 5, 2);
    with_wizard([&](int form) {
      // Dialogs are collected across the test, so the list is emptied first; the count of one
      // below then belongs to this second SAVE.
      kt::clear_dialogs();
      EXPECT_TRUE(kt::press(sv::i_save_m3));
      ASSERT_EQ(kt::dialogs().size(), 1u);
      EXPECT_EQ(kt::dialogs()[0].text, "The graphic output wizard is already open");
      EXPECT_TRUE(kt::is_open(form));
    });
    // Opening again after the first wizard has closed shows that the refused second SAVE did not
    // leave the wizard marked as open.
    with_wizard([&](int form) { EXPECT_TRUE(kt::is_open(form)); });
  });
}

// Proposals of each method family for the graph chosen, and what the other
// codes leave alone.
TEST_F(DaskorOutputTest, RangesTicsAndLabelsPerMethodFamily) {
  in_panel([&] {
    load_dataset(1, 5, 3);
    // Column names live in name1c(column, 1), and the axis settings are column numbers into it:
    // axis 1 gives "Strain" and axis 2 "Stress".
    rt::renew(sv::name1c, 3, 2);
    sv::name1c(1, 1) = "Strain";
    sv::name1c(2, 1) = "Stress";
    sv::a_xaxis = sv::b_xaxis = 1;
    sv::a_yaxis = sv::b_yaxis = 2;
    struct Case {
      int method;
      const char* xlabel;
      const char* ylabel;
    };
    // Methods 2 to 6 propose the bare column names. 7 and 8 wrap the Y name alone, because X is
    // unchanged by a derivative or an integral, while 10 and 11 wrap both names.
    const Case cases[] = {{2, "Strain", "Stress"},
                          {3, "Strain", "Stress"},
                          {4, "Strain", "Stress"},
                          {5, "Strain", "Stress"},
                          {6, "Strain", "Stress"},
                          {7, "Strain", "d/dx ( Stress )"},
                          {8, "Strain", "Integ ( Stress )"},
                          {10, "Norma ( Strain )", "Norma ( Stress )"},
                          {11, "Opera ( Strain )", "Opera ( Stress )"}};
    with_wizard([&](int) {
      int g = 1;
      for (const Case& c : cases) {
        // g starts at 1, so the first case uses graph 2, the next graph 1, and so on. Alternating
        // makes each choice a real change of the list and exercises the a_ and b_ settings with
        // the same code.
        g = 3 - g;  // graphs 2 and 1 in turn
        const daskor::AxisFamily* f = daskor::axis_family(c.method);
        ASSERT_NE(f, nullptr);
        (*f->xmin)(g) = 0.0;
        (*f->xmax)(g) = 100.0;
        (*f->ymin)(g) = -2.5;
        (*f->ymax)(g) = 2.5;
        (g == 1 ? sv::a_method : sv::b_method) = c.method;
        EXPECT_TRUE(kt::choose(sv::ido_2, g));
        EXPECT_EQ(kt::text(sv::ido_17), " 0.00000E+00") << c.method;
        EXPECT_EQ(kt::text(sv::ido_18), " 0.10000E+03");
        // The proposed tic step is a quarter of the range: (100 - 0) / 4 = 25 for X and (2.5 +
        // 2.5) / 4 = 1.25 for Y. Numbers are shown in 12 characters with five digits after the
        // point.
        EXPECT_EQ(kt::text(sv::ido_20), " 0.25000E+02");
        EXPECT_EQ(kt::text(sv::ido_22), "-0.25000E+01");
        EXPECT_EQ(kt::text(sv::ido_23), " 0.25000E+01");
        EXPECT_EQ(kt::text(sv::ido_25), " 0.12500E+01");
        EXPECT_EQ(*f->c_xtic, " 0.25000E+02");
        EXPECT_EQ(kt::text(sv::ido_14), c.xlabel);
        EXPECT_EQ(kt::text(sv::ido_15), c.ylabel);
      }
      // Not Used and FFT/Filter: names and line range, the fields keep their texts.
      for (int code : {1, 9}) {
        // These codes have no axis family, so there is no range to propose. The marker texts prove
        // that the fields are left alone and not refilled with equal values.
        kt::type_text(sv::ido_17, "kept");
        kt::type_text(sv::ido_14, "kept label");
        sv::wf1_m3 = 2;
        g = 3 - g;
        (g == 1 ? sv::a_method : sv::b_method) = code;
        EXPECT_TRUE(kt::choose(sv::ido_2, g));
        EXPECT_EQ(kt::text(sv::ido_17), "kept");
        EXPECT_EQ(kt::text(sv::ido_14), "kept label");
        // The line range is refreshed even for these codes. It comes from wf1_m3, set to 2 above,
        // and is right-aligned in 12 characters.
        EXPECT_EQ(kt::text(sv::ido_117), "           2");
        EXPECT_EQ(kt::text(sv::ido_4), "Fig_Stress_vs_Strain_2024-3-5-9h7mn3s.txt");
      }
    });
    EXPECT_EQ(daskor::axis_family(1), nullptr);
    EXPECT_EQ(daskor::axis_family(9), nullptr);
    // Five digits are kept with rounding: 123.456 is 0.123456E+03, which becomes 0.12346E+03.
    EXPECT_EQ(daskor::proposal_text(123.456), " 0.12346E+03");
    sv::graph_num = 3;  // a graph not drawn since start
    // Called directly with graph_num set, without going through the list. A graph whose limits are
    // still unset must give zeros for the range and the tic step, not an error.
    daskor::axis_value(4);
    EXPECT_EQ(sv::c_xmin_ma, " 0.00000E+00");
    EXPECT_EQ(sv::c_ytic_ma, " 0.00000E+00");
  });
}

TEST_F(DaskorOutputTest, ProposedNamesScriptAndStamp) {
  in_panel([&] {
    load_dataset(1, 5, 3);
    rt::renew(sv::name1c, 3, 2);
    // Brackets are dropped from the column names, and single blanks as well in the file name:
    // "Time (s)" becomes "Time s" in c_dum and "Times" in the file name.
    sv::name1c(1, 1) = "Time (s)";
    sv::name1c(2, 1) = "Temp (C)";
    sv::name1c(3, 1) = "A  B";
    sv::a_xaxis = 1;
    sv::a_yaxis = 2;
    sv::a_plotm = 4;
    sv::a_size = 3;
    sv::a_width = 2;
    sv::a_type = 1;
    sv::wf1_m3 = 1;
    sv::wf_m3 = 5;
    with_wizard([&](int) {
      EXPECT_TRUE(kt::choose(sv::ido_2, 1));
      EXPECT_EQ(kt::text(sv::ido_4), "Fig_TempC_vs_Times_2024-3-5-9h7mn3s.txt");
      EXPECT_EQ(sv::c_dum, "Temp C_vs_Time s");  // blanks go from the names only
      // For a proposed name the ending ".txt" is replaced by ".sh", so data file and script share
      // one stem.
      EXPECT_EQ(sv::gnuscript, "/P1/S1/FIGURES/Fig_TempC_vs_Times_2024-3-5-9h7mn3s.sh");
      EXPECT_EQ(kt::text(sv::ido_117), "           1");
      EXPECT_EQ(kt::text(sv::ido_118), "           5");
      EXPECT_EQ(sv::graph_num, 1);
      // Choosing graph 1 copies its a_ drawing settings into the g_ settings used for the figure;
      // the three distinct values 4, 3 and 2 would show a mix-up.
      EXPECT_EQ(sv::g_plotm, 4);
      EXPECT_EQ(sv::g_psize, 3);
      EXPECT_EQ(sv::g_lwidth, 2);
      EXPECT_EQ(sv::io, 0);
      // A second later the name differs; two blanks in a name leave one.
      clock_.set({2025, 1, 10, 10, 0, 0, 0.0});
      sv::a_yaxis = 3;
      // Graph 1 is already selected, so going through EXIT makes the next choice a change again;
      // that choice reads the clock and builds a new name.
      EXPECT_TRUE(kt::choose(sv::ido_2, 5));
      EXPECT_TRUE(kt::choose(sv::ido_2, 1));
      // The parts of the stamp are not padded with zeros: 10:00:00 is written 10h0mn0s. Names
      // therefore do not sort by time.
      EXPECT_EQ(sv::out_date, "2025-1-10-10h0mn0s");
      EXPECT_EQ(kt::text(sv::ido_4), "Fig_A B_vs_Times_2025-1-10-10h0mn0s.txt");
      // A short name over 40 characters is cut with a status, and no stop.
      sv::name1c(3, 1) = std::string(45, 'y');
      EXPECT_TRUE(kt::choose(sv::ido_2, 5));
      EXPECT_TRUE(kt::choose(sv::ido_2, 1));
      // c_dum holds 40 characters with the Y name first. 45 letters fill it completely, so "_vs_"
      // and the X name are lost; the cut is reported through io.
      EXPECT_EQ(sv::c_dum, std::string(40, 'y'));
      EXPECT_NE(sv::io, 0);
    });
  });
}

// ---------------------------------------------------------------- the data file

// Fills graph g's slice with value 1000 g + 100 f + 10 c + j / 8 (f file, c column, j line).
void fill_slice(int g) {
  auto& s = sv::tflow_fmatrix;
  for (long f = 1; f <= s.extent(3); ++f)
    for (long c = 1; c <= s.extent(2); ++c)
      for (long j = 1; j <= s.extent(1); ++j) s(j, c, f, g) = 1000.0 * g + 100.0 * f + 10.0 * c + j / 8.0;
}
// The same formula for the expected rows. Mind the order of arguments: graph, file, column, line
// here, but line, column, file, graph in the matrix.
double slice(int g, int f, int c, int j) { return 1000.0 * g + 100.0 * f + 10.0 * c + j / 8.0; }

TEST_F(DaskorOutputTest, DataFileOfEachDisplayMode) {
  in_panel([&] {
    load_dataset(3, 5, 4);
    ASSERT_EQ(sv::tflow_fmatrix.extent(1), 5);
    sv::b_xaxis = 1;
    sv::b_yaxis = 3;
    sv::b_plotm = 1;
    sv::b_size = 1;
    sv::b_width = 1;
    for (int g = 1; g <= 4; ++g) fill_slice(g);
    sv::c_linrang1.clear();
    // One figure to export: nflow is the display mode, multi_y the number of axis pairs, shown the
    // flags of the three files, n the number of X/Y pairs per line, and row builds the expected
    // values of line j.
    struct Case {
      const char* name;
      int nflow, multi_y;
      std::vector<int> shown;
      int n;
      std::function<std::vector<double>(int j)> row;
    };
    const std::vector<Case> cases = {
        {"ind.txt",
         1,
         1,
         {1, 0, 1},
         2,
         [](int j) {
           return std::vector<double>{slice(2, 1, 1, j), slice(2, 1, 3, j), slice(2, 3, 1, j),
                                      slice(2, 3, 3, j)};
         }},
        {"cont.txt",
         2,
         1,
         {0, 1, 0},
         1,
         [](int j) {
           return std::vector<double>{slice(2, 2, 1, j), slice(2, 2, 3, j)};
         }},
        // Multiple Y, three axes, files 2 and 3 shown: all pairs from file 2.
        {"multy.txt",
         3,
         3,
         {0, 1, 1},
         3,
         [](int j) {
           // The pairs come from the axis lists set in the loop: (1,2), (1,3) and (2,4). The
           // fourth entry of those lists is not used because multi_y is 3.
           return std::vector<double>{slice(2, 2, 1, j), slice(2, 2, 2, j), slice(2, 2, 1, j),
                                      slice(2, 2, 3, j), slice(2, 2, 2, j), slice(2, 2, 4, j)};
         }},
    };
    with_wizard([&](int) {
      EXPECT_TRUE(kt::choose(sv::ido_2, 2));
      kt::type_text(sv::ido_117, "2");  // the line range does not cut the file
      kt::type_text(sv::ido_118, "3");
      EXPECT_TRUE(kt::choose(sv::i_fig_size1, 1));
      for (const Case& c : cases) {
        sv::nflow = c.nflow;
        sv::multi_y = c.multi_y;
        // Slots 4 to 10 are switched on though only three files are loaded, to give the export
        // something to clear.
        for (int k = 1; k <= 10; ++k) sv::i_wfil0(k) = k <= 3 ? c.shown[static_cast<size_t>(k - 1)] : 1;
        sv::a_xaxis_y = rt::Fixed1<int, 4>{1, 1, 2, 1};
        sv::a_yaxis_y = rt::Fixed1<int, 4>{2, 3, 4, 1};
        kt::type_text(sv::ido_4, c.name);
        EXPECT_TRUE(kt::press(sv::id_update_image));
        std::vector<std::vector<double>> rows;
        for (int j = 1; j <= 5 && c.n > 0; ++j) rows.push_back(c.row(j));
        // A file that was not written reads as "<missing>", so it cannot be mistaken for an empty
        // one.
        EXPECT_EQ(rt::read_file(figures() / c.name).value_or("<missing>"), engine_data_file(rows, c.n))
            << c.name;
        // Show flags of slots without a file are cleared for good.
        for (int k = 4; k <= 10; ++k) EXPECT_EQ(sv::i_wfil0(k), 0);
        // multi_exp counts the loaded files that are shown, not the pairs written: the third case
        // has 2 files but 3 pairs.
        EXPECT_EQ(sv::multi_exp, c.shown[0] + c.shown[1] + c.shown[2]);
      }
      // Every file hidden: no figure of nothing, nothing written, said in
      // the wizard itself.
      for (int nflow : {1, 3}) {
        sv::nflow = nflow;
        for (int k = 1; k <= 10; ++k) sv::i_wfil0(k) = 0;
        kt::type_text(sv::ido_4, "hidden.txt");
        EXPECT_TRUE(kt::press(sv::id_update_image));
        const std::string said = "?? No loaded file is shown (see the Files window). No figure was made.";
        EXPECT_EQ(message(), said);
        EXPECT_EQ(kt::text(daskor::wizard_message_line()), said);
        EXPECT_FALSE(fs::exists(figures() / "hidden.txt")) << nflow;
        EXPECT_FALSE(fs::exists(figures() / "hidden.txt.png")) << nflow;
      }
    });
  });
}

// The six shipped cooling runs (120, 98, 100, 150, 60 and 80 lines) in one
// figure of Temp against Dil: each curve holds its own file's lines and
// nothing past them, so no false point at (0, 0) stretches the axes.
TEST_F(DaskorOutputTest, CoolingRunsFigureHoldsEachFilesOwnLinesOnly) {
  namespace ex = example_data;
  in_panel([&] {
    const int files = static_cast<int>(std::size(ex::kDilFiles));
    sv::jname(1) = ex::kDilProject;
    sv::jname(3) = ex::kDilDataset;
    const fs::path dataset = fs::path(sv::das_direc) / ex::kDilProject / ex::kDilDataset;
    ASSERT_NO_FATAL_FAILURE(load_cooling_runs(dataset, files));
    // The matrix is sized by the longest of the six files, so the shorter ones have unused lines
    // behind their data.
    ASSERT_EQ(sv::nline, 150);
    const daskor::GraphRow& g1 = daskor::graph_rows()[0];
    kit::swglis(*g1.w_x, 2);  // graph 1: Plot XY of Dil over Temp
    kit::swglis(*g1.w_y, 3);
    ASSERT_TRUE(kt::choose(*g1.w_method, 2));
    // UPDATE must come before SAVE: the figure is made from what the panel last took over for
    // graph 1, not from the lists alone.
    ASSERT_TRUE(kt::press(sv::iparam3));
    with_wizard([&](int) {
      EXPECT_TRUE(kt::choose(sv::ido_2, 1));
      kt::type_text(sv::ido_4, "cool.txt");
      EXPECT_TRUE(kt::press(sv::id_update_image));
      const auto lines = kolva_test::lines_of(dataset / "FIGURES" / "cool.txt");
      // One header line and 150 data lines; since the header is entry 0, data line j is entry j.
      ASSERT_EQ(lines.size(), 151u);
      for (int j = 1; j <= 150; ++j) {
        const auto v = kolva_test::numbers(lines[static_cast<size_t>(j)]);
        ASSERT_EQ(v.size(), static_cast<size_t>(2 * files)) << j;
        for (int k = 1; k <= files; ++k) {
          const double x = v[static_cast<size_t>(2 * k - 2)], y = v[static_cast<size_t>(2 * k - 1)];
          if (j <= ex::kDilFiles[k - 1].lines) {
            EXPECT_EQ(x, sv::fmatrix(j, 2, k)) << j << " " << k;
            EXPECT_EQ(y, sv::fmatrix(j, 3, k)) << j << " " << k;
          } else {
            EXPECT_TRUE(std::isnan(x) && std::isnan(y))
                << "line " << j << " of curve " << k << ": " << x << " " << y;
          }
        }
      }
    });
  });
}

// ---------------------------------------------------------------- mappings and ranges

TEST(DaskorFigureSettings, ListChoicesBecomeSettingsAndOthersKeepThem) {
  // No fixture is used here, and the settings are global, so they are reset first; otherwise
  // values left by an earlier test would pass as kept ones.
  kolva_test::reset_state();
  struct Case {
    int entry;
    const char* font;
    int fsize;
    double ratio;
    const char* key;
    const char* size;
  };
  // The rows build on each other, because an entry outside a list keeps the setting before it.
  // Entry 8 leaves the ratio at 1.5 from entry 6, entry 14 changes the image size alone, and entry
  // 0 changes nothing. Reordering the rows changes what is expected.
  const Case cases[] = {{1, "Times", 10, 0.25, "inside top left", "500,500"},
                        {3, "Helvetica", 20, 0.75, "inside bottom left", "700,700"},
                        {4, "Tahoma", 25, 1.0, "inside bottom right", "800,800"},
                        {6, "Tahoma", 35, 1.5, "outside top right", "1000,1000"},
                        {8, "Tahoma", 45, 1.5, "outside bottom right", "1500,1500"},
                        {14, "Tahoma", 45, 1.5, "outside bottom right", "3000,3000"},
                        {0, "Tahoma", 45, 1.5, "outside bottom right", "3000,3000"}};
  for (const Case& c : cases) {
    daskor::map_font(c.entry);
    daskor::map_font_size(c.entry);
    daskor::map_ratio(c.entry);
    daskor::map_key(c.entry);
    daskor::map_image_size(c.entry);
    EXPECT_EQ(sv::c_font, c.font) << c.entry;
    EXPECT_EQ(sv::i_fsize4, c.fsize) << c.entry;
    EXPECT_EQ(sv::d_ratio, c.ratio) << c.entry;
    EXPECT_EQ(sv::c_key, c.key) << c.entry;
    EXPECT_EQ(sv::c_fig_size2, c.size) << c.entry;
  }
  daskor::map_font_size(12);
  // Font sizes go in steps of five from 10, so entry 12 gives 5 + 5 x 12 = 65.
  EXPECT_EQ(sv::i_fsize4, 65);
  // The order matters, since a kept word depends on the style before it. 3 follows 1 and 6 follows
  // 5, so a kept word there equals the one just set.
  const std::pair<int, const char*> styles[] = {{1, "lines"},  {3, "lines"}, {5, "points"},
                                                {6, "points"}, {4, "lines"}, {2, "points"}};
  for (const auto& [plotm, word] : styles) {
    daskor::map_curve_style(plotm);
    EXPECT_EQ(sv::cg_plotm, word) << plotm;  // bars keep the word before
  }
}

// Each row starts from the numbers the row before left; X and Y read alike,
// X first. A refused row changes no flag and no number.
TEST(DaskorFigureSettings, RangesAreOneFiniteNumberOrRefused) {
  kolva_test::reset_state();
  sv::c_test = "1234567890.";
  struct Case {
    const char *from, *to, *tics;
    const char* refusal;  // "" when read
    int autoscale, autotics;
    double min, max, tic;
  };
  // In these rows a text without a digit counts as blank: "-", "*" and "x" ask for the automatic
  // setting, but "abc1" is refused. "1d1" is read as 10 with a Fortran exponent, and "1e999"
  // overflows and is refused. With a blank "from" the range is automatic, yet a "to" that is given
  // is still read and checked.
  const Case cases[] = {
      {"", "100", "", "", 1, 1, 0.0, 100.0, 0.0},
      {"-", "*", "*", "", 1, 1, 0.0, 100.0, 0.0},
      {" -0.25E+01", "1d1", "x", "", 0, 1, -2.5, 10.0, 0.0},
      {"1", "30", "5", "", 0, 0, 1.0, 30.0, 5.0},
      {"3x", "40", "", "X range from: \"3x\" is not one finite number", 0, 0, 1.0, 30.0, 5.0},
      {"2", "1..9", "", "X range to: \"1..9\" is not one finite number", 0, 0, 1.0, 30.0, 5.0},
      {"1,5", "40", "", "X range from: \"1,5\" is not one finite number", 0, 0, 1.0, 30.0, 5.0},
      {"1e999", "40", "", "X range from: \"1e999\" is not one finite number", 0, 0, 1.0, 30.0, 5.0},
      {"2", "", "1", "X range to: \"\" is not one finite number", 0, 0, 1.0, 30.0, 5.0},
      {"abc1", "7e1", ".5", "X range from: \"abc1\" is not one finite number", 0, 0, 1.0, 30.0, 5.0},
      {"1", "40", "2x", "X tics: \"2x\" is not one finite number", 0, 0, 1.0, 30.0, 5.0},
      // Tics on an automatic range (a blank "from"): the step alone is used.
      {"", "", "5", "", 1, 0, 1.0, 30.0, 5.0},
      {"", "7", "2.5", "", 1, 0, 1.0, 7.0, 2.5},
      {"", "", "", "", 1, 1, 1.0, 7.0, 2.5},
      {"1", "30", "5", "", 0, 0, 1.0, 30.0, 5.0},
      {"30", "1", "", "The X range from 30 to 1 is reversed", 0, 0, 1.0, 30.0, 5.0},
      {"5", "5.0", "", "The X range from 5 to 5.0 is empty", 0, 0, 1.0, 30.0, 5.0},
      {"1", "30", "0", "The X tics step 0 is not above zero", 0, 0, 1.0, 30.0, 5.0},
      {"", "1,5", "", "X range to: \"1,5\" is not one finite number", 0, 0, 1.0, 30.0, 5.0},
      {"", "", "", "", 1, 1, 1.0, 30.0, 5.0}};
  for (const Case& c : cases) {
    sv::c_xrangemin = sv::c_yrangemin = c.from;
    sv::c_xrangemax = sv::c_yrangemax = c.to;
    sv::c_xrangetics = sv::c_yrangetics = c.tics;
    EXPECT_EQ(daskor::read_ranges(), c.refusal) << c.from << "|" << c.to << "|" << c.tics;
    EXPECT_EQ(sv::i_autoscalex, c.autoscale) << c.from;
    EXPECT_EQ(sv::i_autoscaley, c.autoscale) << c.from;
    EXPECT_EQ(sv::i_autoticsx, c.autotics) << c.tics;
    EXPECT_EQ(sv::i_autoticsy, c.autotics) << c.tics;
    EXPECT_EQ(sv::d_xrangemin, c.min) << c.from;
    EXPECT_EQ(sv::d_yrangemin, c.min) << c.from;
    EXPECT_EQ(sv::d_xrangemax, c.max) << c.to;
    EXPECT_EQ(sv::d_xrangetics, c.tic) << c.tics;
  }
  // The Y fields are named for Y.
  sv::c_xrangemin = sv::c_xrangemax = sv::c_xrangetics = "";
  // The X fields are blank and therefore accepted, so reading goes on to Y and its message is the
  // one returned.
  sv::c_yrangemin = "0";
  sv::c_yrangemax = "1x";
  EXPECT_EQ(daskor::read_ranges(), "Y range to: \"1x\" is not one finite number");
}

// ---------------------------------------------------------------- free-format doubles

std::string item(double v) {
  std::string s;
  daskor::append_list_double(s, v);
  return s;
}

// An item is 26 characters wide with 17 significant digits. Values from 0.1 up to below 1e17, and
// zero, are written plainly with five blanks behind; others put an exponent such as E-002 in those
// five places. Thus 12.5 has 15 decimals and 0.05 shows its binary error as
// 5.0000000000000003E-002.
TEST(DaskorFigureData, DoublesAsTheFreeFormatWriterWritesThem) {
  EXPECT_EQ(item(0.0), "   0.0000000000000000     ");
  EXPECT_EQ(item(12.5), "   12.500000000000000     ");
  EXPECT_EQ(item(0.05), "   5.0000000000000003E-002");
  EXPECT_EQ(item(1e17), "   1.0000000000000000E+017");
  EXPECT_EQ(item(-3.5), "  -3.5000000000000000     ");
  EXPECT_EQ(item(0.00001), "   1.0000000000000001E-005");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(item(nan), rt::list(nan));
  // Values on both sides of 0.1 and 1e17, where the layout changes, along with signed zero, the
  // extremes of the type and the infinities. The general list writer serves as the reference.
  const double edges[] = {0.1,
                          std::nextafter(0.1, 0.0),
                          1e17,
                          std::nextafter(1e17, 0.0),
                          1e16,
                          -0.1,
                          -0.0,
                          1.0 + std::ldexp(1.0, -17),  // a tie at the 18th digit
                          std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::denorm_min(),
                          -std::numeric_limits<double>::min(),
                          9.9999999999999995e-2,
                          123456789.0,
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
  for (double v : edges) EXPECT_EQ(item(v), rt::list(v)) << v;
  // The seed is fixed, so a failure can be repeated with the same standard library.
  std::mt19937_64 gen(47);
  std::uniform_real_distribution<double> mant(-10.0, 10.0);
  std::uniform_int_distribution<int> expo(-30, 30);
  std::uniform_int_distribution<std::uint64_t> bits;
  for (int i = 0; i < 20000; ++i) {
    const double v = mant(gen) * std::pow(10.0, expo(gen));
    ASSERT_EQ(item(v), rt::list(v)) << v;
    double any = 0;
    const std::uint64_t b = bits(gen);
    // Random bits copied into a double reach what the scaled values do not: subnormals, NaNs and
    // very large or small exponents.
    std::memcpy(&any, &b, sizeof any);
    ASSERT_EQ(item(any), rt::list(any)) << any;
  }
  // A whole line: the values, the carriage-return item and the line feed.
  const double line[] = {1.0, -2.5, 1e-7};
  std::string s;
  daskor::append_figure_line(s, line);
  // The carriage return is a list item of its own, so it follows the writer's item rules; the line
  // feed is added afterwards as a plain character.
  EXPECT_EQ(s, rt::list(1.0, -2.5, 1e-7, "\r") + "\n");
  EXPECT_EQ(daskor::figure_data_header(2), " X_1  Y_1  X_2  Y_2\r\n");
}

// ---------------------------------------------------------------- refusals

TEST_F(DaskorOutputTest, NamesOutsideFiguresAndAFolderThatCannotBeMadeAreRefused) {
  in_panel([&] {
    load_dataset(1, 5, 2);
    with_wizard([&](int form) {
      // A graph must be chosen first; on EXIT the press would close the wizard before the name was
      // looked at.
      EXPECT_TRUE(kt::choose(sv::ido_2, 1));
      // Blank names, an absolute path, paths that climb out of FIGURES, and a name ending in a
      // slash. "a/../../b.txt" begins inside the folder but ends above it, so looking at the first
      // part is not enough.
      for (const char* name : {"", "   ", "/tmp/abs.txt", "../up.txt", "a/../../b.txt", "sub/"}) {
        kt::clear_dialogs();
        kt::type_text(sv::ido_4, name);
        EXPECT_TRUE(kt::press(sv::id_update_image));
        EXPECT_EQ(message().rfind("?? The name \"", 0), 0u) << name << ": " << message();
        EXPECT_EQ(last_log().substr(0, 4), " ?? ") << name;
        ASSERT_EQ(kt::dialogs().size(), 1u) << name;
        EXPECT_EQ(kt::dialogs()[0].title, "Message");
        // The refused text must not reach c_fititle, which still holds the start name after each
        // attempt.
        EXPECT_EQ(sv::c_fititle, "output_selkora_default_name.txt") << name;
        EXPECT_TRUE(kt::is_open(form));
      }
      EXPECT_FALSE(fs::exists(figures()));
      EXPECT_FALSE(fs::exists(fs::path(sv::das_direc) / "P1" / "up.txt"));
      // FIGURES is a file: the folder cannot be made.
      ASSERT_TRUE(rt::write_file(figures(), "not a folder"));
      // A name that passes the check, so the attempt gets as far as making the folder, where the
      // plain file called FIGURES stands in the way.
      kt::type_text(sv::ido_4, "fig.txt");
      EXPECT_TRUE(kt::press(sv::id_update_image));
      EXPECT_NE(message().find("?? The folder " + figures().string() + " cannot be made"), std::string::npos)
          << message();
      EXPECT_NE(last_log().find(figures().string()), std::string::npos);
    });
  });
}

// A range text that is not one finite number, or a reversed range, is
// refused at Create Image naming the field: no data file, script or image.
TEST_F(DaskorOutputTest, RangesThatAreNotNumbersDrawNothing) {
  in_panel([&] {
    load_dataset(1, 5, 2);
    with_wizard([&](int form) {
      EXPECT_TRUE(kt::choose(sv::ido_2, 1));
      const struct {
        int field;
        const char *text, *said;
      } cases[] = {
          {sv::ido_17, "3x", "?? X range from: \"3x\" is not one finite number. No figure was made."},
          {sv::ido_18, "1e999", "?? X range to: \"1e999\" is not one finite number. No figure was made."},
          {sv::ido_23, "-1e3", "?? The Y range from 1 to -1e3 is reversed. No figure was made."}};
      for (const auto& c : cases) {
        // All fields are set to good values before the one under test is overwritten, so a case
        // cannot inherit the bad text of the case before. In the third case the good Y "from" of 1
        // makes -1e3 a reversed range.
        kt::type_text(sv::ido_4, "fig.txt");
        kt::type_text(sv::ido_17, "1");
        kt::type_text(sv::ido_18, "30");
        kt::type_text(sv::ido_22, "1");
        kt::type_text(sv::ido_23, "20");
        kt::type_text(c.field, c.text);
        kt::clear_dialogs();
        EXPECT_TRUE(kt::press(sv::id_update_image));
        EXPECT_EQ(message(), c.said) << c.text;
        EXPECT_EQ(kt::text(daskor::wizard_message_line()), c.said) << c.text;  // where the user looks
        EXPECT_EQ(last_log(), " " + std::string(c.said)) << c.text;
        // Unlike a refused name, a refused range opens no dialog; the wizard's own line, the panel
        // message and the log carry it.
        EXPECT_TRUE(kt::dialogs().empty()) << c.text;
        EXPECT_FALSE(fs::exists(figures() / "fig.txt")) << c.text;
        EXPECT_FALSE(fs::exists(fs::path(sv::das_direc + sv::gnuscript))) << c.text;
        EXPECT_TRUE(kt::is_open(form));
      }
      // A blank Y "from" is the automatic range, Y tics given or not: the
      // figure is made, its tics a step alone; the earlier refusal is gone.
      kt::type_text(sv::ido_23, "20");
      // Clearing the Y "from" makes the Y range automatic although "to" still holds 20. The name
      // and the X range 1 to 30 remain from the last case.
      kt::type_text(sv::ido_22, "");
      kt::type_text(sv::ido_25, "5");
      EXPECT_TRUE(kt::press(sv::id_update_image));
      EXPECT_EQ(kt::text(daskor::wizard_message_line()), "");
      EXPECT_EQ(sv::i_autoscaley, 1);
      EXPECT_EQ(sv::i_autoticsy, 0);
      EXPECT_TRUE(fs::exists(figures() / "fig.txt"));
      const std::string script = rt::read_file(fs::path(sv::das_direc + sv::gnuscript)).value_or("");
      EXPECT_EQ(script.find("set yrange"), std::string::npos);
      // The script must hold the step alone, 5 written as 0.50000000E+01, with no start or end
      // value, and no yrange line at all.
      EXPECT_NE(script.find("set ytics  0.50000000E+01\n"), std::string::npos) << script;
    });
  });
}

}  // namespace

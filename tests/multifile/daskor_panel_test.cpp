// The main panel of the multi-file window: its build, bindings, calculation
// selectors, display modes, UPDATE and the panel read-outs, driven headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "daskor_panel_fixture.h"
#include "multifile/daskor_graph_rows.h"
#include "multifile/daskor_run.h"

namespace {

using namespace daskor_test;

// ---------------------------------------------------------------- start of the program

TEST(DaskorPanelStart, BuiltOnTheUsableScreen) {
  // This test does not use the fixture, so it repeats the fixture's set-up by hand and leaves out
  // build_main_window: the form has to come from switchmodule1, the way the program starts.
  kit::use_headless(true);
  kit::test::reset();
  kolva_test::TempTree tree;
  prepare_start(tree);
  // The window's parts must be registered before switchmodule1 runs. The empty registration near
  // the end takes them out again, so that tests run later in the same process do not find them.
  guibox::register_daskor(daskor::window_parts());
  // The expectations stand inside the loop callback. If the loop were not entered, none of them
  // would run and the test would pass without checking anything; the flag, tested after
  // switchmodule1, rules that out.
  bool ran = false;
  kit::test::on_loop("", [&](int form) {
    ran = true;
    // prepare_start sets up a screen of 1920 x 1080; the state is expected to hold one pixel row
    // less in height and the full width.
    EXPECT_EQ(sv::i_nx, 1920);
    EXPECT_EQ(sv::i_ny, 1079);
    int widgets = 0, with_callback = 0, inactive = 0;
    for (int id : kit::test::widgets(form)) {
      const std::string k = kit::test::kind(id);
      // Menus and their entries are left out, so the three totals below count panel widgets only.
      if (k == "MENU" || k == "ENTRY") continue;
      ++widgets;
      with_callback += kit::test::has_callback(id) ? 1 : 0;
      inactive += kit::test::active(id) ? 0 : 1;
    }
    // These are exact totals, so a control added to or taken from the panel changes them. The 75
    // with a callback must agree with the 75 controls fired in
    // EveryBindingFiresAndNoneRunsACommand.
    EXPECT_EQ(widgets, 260);
    EXPECT_EQ(with_callback, 75);
    EXPECT_EQ(inactive, 135);

    struct Place {
      const char* name;
      int id, x, y, w, h;
    };
    // Position and size in pixels, valid for the screen set up above. Graph 1's picture is the
    // upper left one and graph 4's the lower right one, which ends at x = 1303 + 518 = 1821 and y
    // = 452 + 366 = 818.
    const Place places[] = {
        {"UPDATE", sv::iparam3, 112, 10, 268, 37},   {"id_flow", sv::id_flow, 499, 14, 115, 37},
        {"ip13_m3", sv::ip13_m3, 7, 186, 126, 38},   {"imug1", sv::imug1, 697, 43, 518, 366},
        {"imug4", sv::imug4, 1303, 452, 518, 366},
    };
    for (const Place& p : places) {
      SCOPED_TRACE(p.name);
      const kit::test::Geometry g = kit::test::geometry(p.id);
      EXPECT_EQ(g.x, p.x);
      EXPECT_EQ(g.y, p.y);
      EXPECT_EQ(g.width, p.w);
      EXPECT_EQ(g.height, p.h);
    }
    // Graph 4's "Z" label alone is 4.0 % high; parameter fields stand level
    // with their line on Linux.
    EXPECT_EQ(kit::test::geometry(sv::ip33_m3).height, sv::iylen(4.0));
    EXPECT_EQ(kit::test::geometry(sv::ip26_m3).height, sv::iylen(3.6));
    EXPECT_EQ(kit::test::geometry(sv::mip7_m3).y, kit::test::geometry(sv::mip6_m3).y);

    EXPECT_EQ(kit::test::text(sv::imes_m3), " Choose [LOAD FILE] to import data");
    const auto log = status_log();
    // ASSERT because log[0] is read next. Inside a lambda it leaves just the lambda, and the
    // clean-up after switchmodule1 still runs.
    ASSERT_EQ(log.size(), 1u);
    // after_stamp cuts behind the first ":", and what is left has one blank more than the message
    // line: two here against one above. The same shift shows wherever the tests below compare
    // both.
    EXPECT_EQ(after_stamp(log[0]), "  Choose [LOAD FILE] to import data");
  });
  guibox::switchmodule1(0);
  EXPECT_TRUE(ran);
  guibox::register_daskor({});
  kit::test::reset();
  rt::set_screen_size({0, 0});
}

// Entries are 1-based: calculation 2 is Plot XY and 1 is Not Used. The panel therefore starts with
// graph 1 plotting column 1 against column 2 and the other three graphs idle, with their parameter
// controls greyed.
TEST_F(DaskorPanelTest, StartSelectionsAndTexts) {
  EXPECT_EQ(kit::test::selected(sv::ip13_m3), 2);
  for (int id : {sv::ip14_m3, sv::ip21_m3, sv::ip28_m3}) EXPECT_EQ(kit::test::selected(id), 1);
  for (const daskor::GraphRow& g : daskor::graph_rows()) {
    EXPECT_EQ(kit::test::selected(*g.w_x), 1);
    EXPECT_EQ(kit::test::selected(*g.w_y), 2);
    EXPECT_EQ(kit::test::selected(*g.w_z), 2);
    EXPECT_EQ(kit::test::text(*g.w_c[0]), "1");
    EXPECT_EQ(kit::test::text(*g.w_mc[0]), "");
    for (int id : daskor::parameter_controls(g)) EXPECT_FALSE(kit::test::active(id));
  }
  // selected() counts from 1 and the item vector from 0, hence the - 1.
  EXPECT_EQ(kit::test::items(sv::i_multi_y)[kit::test::selected(sv::i_multi_y) - 1], "2Y");
  EXPECT_EQ(kit::test::items(sv::id_flow), (std::vector<std::string>{"Individual", "Continuous", "Multiple Y"}));
  // The last item being number 10 shows that the file list, like the column list below, has its
  // ten places filled with "Blank" before anything is loaded.
  EXPECT_EQ(kit::test::items(sv::ip2_m3).back(), "File 10- Blank");
  EXPECT_EQ(kit::test::items(sv::ip5_m3).back(), "Col_10:Blank");
  EXPECT_EQ(kit::test::label(sv::i_fit1), " Nonlinear Least square fitting");
  EXPECT_EQ(kit::test::label(sv::i_fit1p), " y(x) =f(a,b,c,d,x)");
  EXPECT_EQ(kit::test::items(sv::i_fit2)[9], "10. # deg. freedom:  0");
  EXPECT_EQ(kit::test::items(sv::i_fit3)[0], "1. rms resid:  0");
  EXPECT_EQ(kit::test::selected(sv::id_round), 1);
  for (int id : {sv::id3_wf1, sv::id3_wf}) {
    EXPECT_EQ(kit::test::minimum(id), 0);
    EXPECT_EQ(kit::test::maximum(id), 100);
    EXPECT_EQ(kit::test::decimals(id), 0);
  }
  EXPECT_EQ(kit::test::value(sv::id3_wf1), 0);
  EXPECT_EQ(kit::test::value(sv::id3_wf), 100);
  EXPECT_EQ(kit::test::label(sv::i_adscal1), " -1");
  EXPECT_EQ(kit::test::label(sv::i_adscal33_2), "+100");
  for (int id : {sv::izoom1, sv::izoom4_u, sv::i_unblow1, sv::i_data_d, sv::id_round, sv::i_auto_axis3,
                 sv::i_auto_ymax4})
    EXPECT_TRUE(kit::test::active(id));
  // These stay greyed at the start. i_save_m3 is switched on by loadparam3, even with nothing
  // loaded, as NothingLoadedOnlySaveChanges shows.
  for (int id : {sv::igetvalue2, sv::i_blow3, sv::i_exclu4_m3, sv::i_adscal0, sv::i_save_m3})
    EXPECT_FALSE(kit::test::active(id));
  EXPECT_EQ(sv::onset, 100.0);
  EXPECT_EQ(sv::spac, sv::iylen(0.2));
}

// ---------------------------------------------------------------- bindings

// Every bound control fired once as a user would: none answers "not
// available" any more, and no control reaches the command prompt.
TEST_F(DaskorPanelTest, EveryBindingFiresAndNoneRunsACommand) {
  // The answer is armed as a trap: if a control did reach the command prompt, this command would
  // run and leave command_ran.txt in the installation tree, which is the current directory. The
  // last line of the test looks for that file.
  kit::test::answer_text("echo reached > command_ran.txt");
  kit::test::clear_dialogs();
  int fired = 0;
  // Inside the main form's loop, as the program runs: OPEN's wizard is a
  // window of its own that closes at once.
  kit::test::on_loop("", [&](int) {
    for (int id : kit::test::widgets(sv::imain_daskor)) {
      if (!kit::test::has_callback(id)) continue;
      const std::string k = kit::test::kind(id);
      if (k == "ENTRY") continue;
      // Many controls are greyed at the start, so each one is made active before it is fired;
      // otherwise the test would depend on the order in which the controls enable one another.
      kit::swgatt(id, "ACTIVE", "STATUS");
      bool ok = false;
      // The action follows the widget's kind. A bound widget of some other kind leaves ok false
      // and fails the expectation below, so a new kind needs its own branch here.
      if (k == "PBUT") ok = kit::test::press(id);
      else if (k == "TOGGLE") ok = kit::test::toggle(id);
      else if (k == "SCALE") ok = kit::test::move_scale(id, 50);
      else if (k == "DLIST") ok = kit::test::choose(id, 1);
      EXPECT_TRUE(ok) << k << " " << kit::test::label(id);
      fired += ok ? 1 : 0;
    }
  });
  // on_loop just stores the callback; wgfin enters the loop that runs it, so the checks on fired
  // and on the dialogs have to come after this call.
  kit::wgfin();
  EXPECT_EQ(fired, 75);
  int not_available = 0;
  for (const auto& d : kit::test::dialogs()) {
    // A dialog of kind "TEXT" is one that asks for typed input, as the command prompt does; this
    // is the second check that no control opened it.
    EXPECT_NE(d.kind, "TEXT");
    not_available += d.text == "This function is not available yet." ? 1 : 0;
  }
  EXPECT_EQ(not_available, 0);
  EXPECT_FALSE(fs::exists("command_ran.txt"));
}

TEST_F(DaskorPanelTest, CommandPromptRunsWhatIsTypedAndNothingWhenCancelled) {
  kit::test::answer_text("echo reached > command_ran.txt");
  daskor::run_command(0);
  EXPECT_EQ(tree.read("command_ran.txt"), "reached\n");
  ASSERT_EQ(kit::test::dialogs().size(), 1u);
  EXPECT_EQ(kit::test::dialogs()[0].text, "Command >> ");
  // The file of the first run has to go, or the check after the cancelled prompt would find it and
  // fail although nothing had run.
  fs::remove("command_ran.txt");
  kit::test::answer_cancel();
  daskor::run_command(0);
  EXPECT_FALSE(fs::exists("command_ran.txt"));
  EXPECT_FALSE(daskor::busy());
}

// While the window waits for a program it runs, input is held: UPDATE
// pressed meanwhile does nothing, and the message line and the status log
// say so once.
TEST_F(DaskorPanelTest, PressDroppedWhileAProgramRunsIsSaid) {
  const int requests = sv::count_dirplot;
  int waits = 0;
  // The hook runs while run_command waits for its program. Serving redraws there gives the press
  // queued by press_during_wait the chance to arrive in the middle of the wait.
  rt::set_waiting_hook([&] {
    ++waits;
    kit::serve_redraws();
  });
  kit::test::press_during_wait(sv::iparam3);
  // The sleep keeps the program alive long enough for the hook to be called; the ASSERT on waits
  // confirms that it was.
  kit::test::answer_text("sleep 0.3");
  daskor::run_command(0);
  // The hook holds a reference to the local waits, so it must be taken out before this test
  // returns.
  rt::set_waiting_hook({});
  ASSERT_GT(waits, 0);
  const std::string said = "busy with the work under way: the press was not taken";
  EXPECT_EQ(sv::count_dirplot, requests);
  // An UPDATE that had been carried out would have written its "Request #" line here, even with
  // nothing loaded, so this text shows that the press was dropped.
  EXPECT_EQ(message(), said);
  EXPECT_EQ(last_log(), " " + said);
}

// A load polls the kit (its progress bar does): what the user does with the
// panel meanwhile must not run on half-loaded tables.
TEST_F(DaskorPanelTest, ControlsDoNothingWhileALoadRuns) {
  load_tables();
  const int requests = sv::count_dirplot;
  const std::string shown = message();
  // The callback runs from within kit::poll and plays the user: UPDATE, a new calculation for
  // graph 2, a moved scale and a button, as could happen while a load shows its progress.
  kit::test::on_poll([] {
    kit::test::press(sv::iparam3);
    kit::test::choose(sv::ip14_m3, 4);
    kit::test::move_scale(sv::id3_wf, 40);
    kit::test::press(sv::i_maskf2);
  });
  kit::test::clear_dialogs();
  {
    // RunGuard marks work as under way for as long as it lives. The braces end it before the
    // checks, which expect busy() to be false again; the single poll inside is where the four
    // actions arrive.
    daskor::RunGuard load;
    kit::poll();
  }
  // Taken out before the final press, so that a poll during that UPDATE cannot repeat the four
  // actions and disturb the count.
  kit::test::on_poll({});
  EXPECT_EQ(sv::count_dirplot, requests);
  EXPECT_EQ(message(), shown);
  // Choosing entry 4 would have stored it here at once, as the selector test below shows; the
  // guard must stop that callback as well as UPDATE.
  EXPECT_NE(sv::b_method, 4);
  EXPECT_TRUE(kit::test::dialogs().empty());
  EXPECT_FALSE(daskor::busy());
  // After the load the same controls act again.
  EXPECT_TRUE(kit::test::press(sv::iparam3));
  // load_tables has already counted as request 1 through the panel refresh, so this press makes it
  // 2.
  EXPECT_EQ(sv::count_dirplot, requests + 1);
}

// ---------------------------------------------------------------- selectors

TEST_F(DaskorPanelTest, CalculationSelectorsSwitchTheRowAndShowHelp) {
  // code is the 1-based entry of the calculation list, while active holds 0-based places among the
  // 22 parameter controls of one graph.
  struct Case {
    int code;
    std::vector<int> active;  // indexes into parameter_controls
    std::string help;         // graph 1's text
  };
  const std::vector<int> none;
  // Together the rows name the places 0 to 21, and only place 3 occurs twice, for the two
  // Derivate/Integrate codes. The cases run in this order on each graph, so a choice must also
  // switch off what the one before switched on: going from code 5 to 6 greys 9 to 13 and enables 0
  // and 2.
  const Case cases[] = {
      {1, none, "Select desired Calculation"},
      {2, none, "PlotXY on Graph 1, Select X and Y column"},
      {3, none, "PlotXYZ on Graph 1, Select X,Y and Z column"},
      {4, {1}, "Adj. Average on Graph 1, Select Averaging factor [Aver]"},
      {5, {9, 10, 11, 12, 13}, "Fitting on Graph 1, Select fitting function and adjust Initial values"},
      {6, {0, 2}, "Interpolate on Graph 1, Select smoothing method and adjust value [Inter]"},
      {7, {3}, "Derivate/Integrate on Graph 1, Adjust delta value [Step]"},
      {8, {3}, "Derivate/Integrate on Graph 1, Adjust delta value [Step]"},
      {9, {4, 5, 6, 7, 8}, "FFT on Graph 1, Not currently available"},
      {10, {14, 15, 16, 17, 18}, "Functions on Graph 1, Select type of function and adjust parameters"},
      {11, {19, 20, 21}, "Operations on Graph 1, Select type of operation and adjust parameters"},
  };
  // Graph 1 keeps its calculation in a_method, graph 2 in b_method and so on, hence the index
  // number - 1.
  int* methods[] = {&sv::a_method, &sv::b_method, &sv::c_method, &sv::d_method};
  for (const daskor::GraphRow& g : daskor::graph_rows()) {
    for (const Case& c : cases) {
      SCOPED_TRACE("graph " + std::to_string(g.number) + " code " + std::to_string(c.code));
      const size_t lines = status_log().size();
      ASSERT_TRUE(kit::test::choose(*g.w_method, c.code));
      EXPECT_EQ(*methods[g.number - 1], c.code);
      const auto controls = daskor::parameter_controls(g);
      for (int k = 0; k < 22; ++k) {
        const bool want = std::find(c.active.begin(), c.active.end(), k) != c.active.end();
        EXPECT_EQ(kit::test::active(controls[k]), want) << "control " << k;
      }
      // The table holds graph 1's wording, and the seven characters "Graph 1" are exchanged for
      // the graph under test: code 4 on graph 3 gives "Adj. Average on Graph 3, ...". Code 1's
      // text names no graph and stays as it is.
      std::string help = c.help;
      if (const size_t at = help.find("Graph 1"); at != std::string::npos)
        help.replace(at, 7, "Graph " + std::to_string(g.number));
      EXPECT_EQ(message(), " " + help);
      EXPECT_EQ(status_log().size(), lines + 1);
      EXPECT_EQ(last_log(), "  " + help);
    }
  }
  // Labels, column and style lists are not parameter controls.
  for (int id : {sv::tip7_m3, sv::ip16_m3, sv::sip14_m3}) EXPECT_TRUE(kit::test::active(id));
}

TEST_F(DaskorPanelTest, FunctionTypeShowsItsHelpWithoutLogging) {
  const std::string help[] = {
      "Normalise the datasetbetween 0 and 1",
      "Scale the datasetbetween two input values (Input: Val1, Val2)",
      "Apply the lever rule to transition while X increases (Inputs are the limits for the 2 linear fitting)",
      "Apply the lever rule to transition while X decreases (Inputs are the limits for the 2 linear fitting)",
      "Calculate the Stress-Strain curvefrom test on cylinder (Input:Length(mm) Diam(mm) Expans.Len(um) "
      "Expans.Dia(um) )",
      "Calculate the Stress-Strain curvefrom test on plate (Input:Length(mm) width(mm) "
      "InitValueExtensiometer(mm))",
  };
  // Choosing a calculation writes a log line of its own, so the line count is taken after it; from
  // there on the function types must add nothing.
  ASSERT_TRUE(kit::test::choose(sv::ip14_m3, 10));
  const size_t lines = status_log().size();
  for (int type = 1; type <= 6; ++type) {
    SCOPED_TRACE(type);
    ASSERT_TRUE(kit::test::choose(sv::mip11_m3, type));
    EXPECT_EQ(message(), " " + help[type - 1]);
    EXPECT_EQ(sv::b_norma, type);
  }
  EXPECT_EQ(status_log().size(), lines);
  // mip11_m3 belongs to graph 2, so its choices go to b_norma while the function types of graphs 1
  // and 3 keep their start value.
  EXPECT_EQ(sv::a_norma, 0);
  EXPECT_EQ(sv::c_norma, 0);
}

TEST_F(DaskorPanelTest, YCountSetsTheColumnListsInMultipleYMode) {
  load_tables();
  // Outside Multiple Y the choice is stored and nothing shows.
  const std::string before = message();
  ASSERT_TRUE(kit::test::choose(sv::i_multi_y, 3));
  EXPECT_EQ(sv::multi_y, 3);
  EXPECT_EQ(message(), before);

  // Entry 3 of id_flow is Multiple Y. From here on the same list that was silent above answers
  // with help and sets the column lists.
  ASSERT_TRUE(kit::test::choose(sv::id_flow, 3));
  const std::string columns[] = {"Only 1 Y column selected, adjust in Green",
                               "2 Y's column selected, adjust in Green/Blue",
                               "3 Y's column selected, adjust in Green/Blue/Yellow",
                               "4 Y's column selected, adjust in Green/Blue/Yellow/Purple"};
  // A marker: the Y count must put graphs 2 to 4 back to Not Used but leave this list's entry 3
  // and graph 1's Plot XY alone.
  kit::swglis(sv::ip10_m3, 3);
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    // Set to Plot XY again in each round, so that the return to entry 1 is seen anew for every
    // count. swglis changes the selection without running the callback, unlike choose.
    for (int id : {sv::ip14_m3, sv::ip21_m3, sv::ip28_m3}) kit::swglis(id, 2);
    ASSERT_TRUE(kit::test::choose(sv::i_multi_y, n));
    // The count n opens the column lists of the first n graphs: with n = 2 those of graphs 1 and 2
    // are active and those of 3 and 4 greyed.
    for (const daskor::GraphRow& g : daskor::graph_rows())
      for (int* id : {g.w_x, g.w_y, g.w_z}) EXPECT_EQ(kit::test::active(*id), g.number <= n);
    for (int id : {sv::ip14_m3, sv::ip21_m3, sv::ip28_m3}) EXPECT_EQ(kit::test::selected(id), 1);
    EXPECT_EQ(kit::test::selected(sv::ip13_m3), 2);
    EXPECT_EQ(kit::test::selected(sv::ip10_m3), 3);
    EXPECT_EQ(message(), " Multiple Y Mode :" + columns[n - 1]);
    EXPECT_EQ(last_log(), "  Multiple Y Mode :" + columns[n - 1]);
  }
}

// ---------------------------------------------------------------- read-out

TEST(DaskorListAttribute, EntriesBecomeFactors) {
  struct Case {
    int mafac, intfac, difac, want_ma, want_int, want_di;
  };
  // Entries are 1-based: the last averaging entry, 19, stands for 1000 and the last interpolation
  // entry, 15, for 32000. Numbers outside the lists come back unchanged, such as 20 and 16, one
  // past the end, or 0 and -1.
  const Case cases[] = {
      {19, 15, 4, 1000, 32000, 8}, {2, 1, 1, 4, 10, 2}, {20, 16, 20, 20, 16, 20}, {0, 0, -1, 0, 0, -1},
  };
  for (const Case& c : cases) {
    // listattribute replaces its arguments in place, so it works on copies and leaves the table of
    // cases as it is.
    int ma = c.mafac, in = c.intfac, di = c.difac;
    daskor::listattribute(ma, in, di);
    EXPECT_EQ(ma, c.want_ma);
    EXPECT_EQ(in, c.want_int);
    EXPECT_EQ(di, c.want_di);
  }
}

TEST_F(DaskorPanelTest, WindowLinesRoundHalvesAwayAndNeverZero) {
  struct Case {
    int lines;
    double end, onset;
    int want_end, want_onset;
  };
  const Case cases[] = {{3, 50, 0, 2, 1}, {5, 30, 10, 2, 1}, {100, 0, 100, 1, 100}, {7, 100, 50, 7, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    // load_tables raises this counter by one, so with the reset each case runs as a first load.
    sv::count_m3 = 0;
    load_tables(1, c.lines, 2);
    kit::swgscl(sv::id3_wf, c.end);
    kit::swgscl(sv::id3_wf1, c.onset);
    ASSERT_TRUE(kit::test::press(sv::iparam3));
    EXPECT_EQ(sv::wf_m3, c.want_end);
    EXPECT_EQ(sv::wf1_m3, c.want_onset);
  }
}

TEST_F(DaskorPanelTest, NothingLoadedOnlySaveChanges) {
  // Both fields are changed without their callbacks. Only a read-out of the panel could carry them
  // into the state, so the zeros expected below show that none took place.
  kit::swglis(sv::ip14_m3, 4);
  kit::swgtxt(sv::mip7_m3, "7");
  const std::string shown = message();
  const size_t lines = status_log().size();
  daskor::loadparam3(0);
  EXPECT_TRUE(kit::test::active(sv::i_save_m3));
  EXPECT_EQ(sv::b_method, 0);
  EXPECT_EQ(sv::d_mc1_m3, 0);
  EXPECT_EQ(sv::wf_m3, 0);
  EXPECT_EQ(sv::a_xaxis_y(1), 1);
  EXPECT_FALSE(kit::test::active(sv::igetvalue1));
  EXPECT_EQ(message(), shown);
  EXPECT_EQ(status_log().size(), lines);
}

TEST_F(DaskorPanelTest, ReadOutCopiesThePanelAndKeepsUnreadableValues) {
  load_tables();
  ASSERT_TRUE(kit::test::choose(sv::ip21_m3, 10));
  // Function type 2 needs its first two values to be non-zero, which 2.5 and 4 satisfy, so the
  // graph passes verif_function's rule and stays on Functions.
  kit::swglis(sv::mip16_m3, 2);
  kit::swgtxt(sv::mip17_m3, "2.5");
  kit::swgtxt(sv::mip18_m3, "4");
  ASSERT_TRUE(kit::test::press(sv::iparam3));
  EXPECT_EQ(sv::c_method, 10);
  EXPECT_EQ(sv::c_norma, 2);
  EXPECT_EQ(sv::d_mc9_m3, 2.5);
  EXPECT_EQ(sv::a_mafac, 8);      // entry 4
  EXPECT_EQ(sv::a_intfac, 1000);  // entry 9
  EXPECT_EQ(sv::a_difac, 2);      // entry 1
  EXPECT_EQ(sv::d_c1_m3, 1.0);
  EXPECT_EQ(sv::d_bc14_m3, 1.0);
  EXPECT_EQ(sv::c_plotm, 5);
  // An operation value that is not one number is refused by name: the
  // number kept is said and shown in the field, and io is set. A blank fit
  // value gives no number (its number stays, nothing is said).
  ASSERT_TRUE(kit::test::choose(sv::ip21_m3, 11));
  // Three of the four texts begin with a valid number. They are refused all the same, so the whole
  // text has to be a number; reading up to the first odd character would take 1, 2 and 5.
  for (const char* bad : {"abc", "1,5", "2*3", "5/"}) {
    kit::swgtxt(sv::bip17_m3, bad);
    // A good value beside the bad one: the refusal must not stop the read-out of the remaining
    // fields, and 3.0 is expected below.
    kit::swgtxt(sv::bip18_m3, "3");
    kit::swgtxt(sv::fip17_m3, "");
    // The refusals of earlier rounds stay in the log, so the search starts at the lines written in
    // this round.
    const std::size_t before = status_log().size();
    daskor::loadparam3(0);
    EXPECT_EQ(sv::bc9_m3, "1") << bad;
    EXPECT_EQ(kit::test::text(sv::bip17_m3), "1") << bad;
    EXPECT_EQ(sv::d_bc9_m3, 1.0) << bad;
    EXPECT_EQ(sv::d_bc10_m3, 3.0);
    EXPECT_EQ(sv::d_c9_m3, 1.0);
    EXPECT_TRUE(logged(
        " ?? Graph 3 operation value 1: \"" + std::string(bad) + "\" is not a number; 1 is kept.", before))
        << bad;
  }
  EXPECT_TRUE(kit::test::active(sv::igetvalue3));
  // A redraw read-out takes a changed column without calculating.
  kit::swglis(sv::ip18_m3, 3);
  // Outside Multiple Y a graph holds its own column in all four places, so the new entry 3 must
  // turn up in place 4 as well as in b_yaxis.
  daskor::loadparam3_2(0);
  EXPECT_EQ(sv::b_yaxis, 3);
  EXPECT_EQ(sv::b_yaxis_y(4), 3);
}

TEST_F(DaskorPanelTest, MultipleYGivesEveryGraphTheFourRowsPairs) {
  // Four columns are loaded because row 4 selects column 4 as its Y.
  load_tables(2, 5, 4);
  ASSERT_TRUE(kit::test::choose(sv::id_flow, 3));
  const int x[4] = {1, 2, 3, 1}, y[4] = {2, 3, 1, 4};
  const auto& rows = daskor::graph_rows();
  for (int k = 0; k < 4; ++k) {
    kit::swglis(*rows[k].w_x, x[k]);
    kit::swglis(*rows[k].w_y, y[k]);
  }
  ASSERT_TRUE(kit::test::press(sv::iparam3));
  // In Multiple Y each graph receives the pairs of all four rows: (1,2), (2,3), (3,1) and (1,4).
  for (const daskor::GraphRow& g : rows)
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ((*g.xaxis_y)(k), x[k - 1]);
      EXPECT_EQ((*g.yaxis_y)(k), y[k - 1]);
    }
  ASSERT_TRUE(kit::test::choose(sv::id_flow, 1));
  // The selections are made again because a change of display mode can rewrite the column lists,
  // as DisplayModesSetTheListsAndMessages shows.
  for (int k = 0; k < 4; ++k) {
    kit::swglis(*rows[k].w_x, x[k]);
    kit::swglis(*rows[k].w_y, y[k]);
  }
  ASSERT_TRUE(kit::test::press(sv::iparam3));
  // In Individual mode a graph has its own pair in all four places; graph 3, for example, holds
  // (3,1) four times.
  for (const daskor::GraphRow& g : rows)
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ((*g.xaxis_y)(k), x[g.number - 1]);
      EXPECT_EQ((*g.yaxis_y)(k), y[g.number - 1]);
    }
}

TEST_F(DaskorPanelTest, FitListsTakeTheResultsEntryByEntry) {
  // Two files are fitted (entries 1 and 2); the entries of the files not
  // loaded keep their numbers.
  load_tables();
  // The numbers are planted in entries 3 to 10, beyond the two loaded files. The fit overwrites
  // entries 1 and 2 only, so these reach the lists unchanged and with known values.
  sv::i_ndf(4) = 12;
  sv::i_ndf(10) = -3;
  sv::d_rms(4) = 0.5;
  sv::d_rcs(6) = 12345.0;
  sv::d_a_v1(3) = 1234.6;
  sv::d_a_ase1(3) = -0.01;
  sv::d_a_v4(10) = 2.0;
  sv::d_a_v3(5) = -12.5;
  sv::d_a_ase3(5) = 0.25;
  ASSERT_TRUE(kit::test::choose(sv::ip13_m3, 5));
  ASSERT_TRUE(kit::test::press(sv::iparam3));
  const auto items = [](int id) { return kit::test::items(id); };
  ASSERT_EQ(items(sv::i_fit2).size(), 10u);
  // The whole number is set right-aligned in six places, so 12 has four blanks in front of it and
  // -3 likewise.
  EXPECT_EQ(items(sv::i_fit2)[3], "4. # deg. freedom:    12");
  EXPECT_EQ(items(sv::i_fit2)[9], "10. # deg. freedom:    -3");
  // Residuals show two digits behind "0." and parameters four: 12345 becomes 0.12E+05, while
  // 1234.6 becomes 0.1235E+04.
  EXPECT_EQ(items(sv::i_fit3)[3], "4. rms resid: 0.50E+00");
  EXPECT_EQ(items(sv::i_fit4)[5], "6. Red. X^2: 0.12E+05");
  EXPECT_EQ(items(sv::i_fit5)[2], "3.a:     0.1235E+04 +/-    -0.1000E-01");
  EXPECT_EQ(items(sv::i_fit8)[9], "10.d:     0.2000E+01 +/-     0.0000E+00");
  EXPECT_EQ(items(sv::i_fit6)[6], "7.b:     0.0000E+00 +/-     0.0000E+00");
  EXPECT_EQ(items(sv::i_fit7)[4], "5.c:    -0.1250E+02 +/-     0.2500E+00");
  EXPECT_EQ(kit::test::label(sv::i_fit1), "Fit: y(x) = a+b*x");
}

// ---------------------------------------------------------------- display modes and UPDATE

TEST_F(DaskorPanelTest, UpdateBeforeAnyLoadReportsRequestZero) {
  const std::string line = "Request #     0 : DONE. Use [EXPORT] to save the data in the current folder";
  ASSERT_TRUE(kit::test::press(sv::iparam3));
  EXPECT_EQ(message(), line);
  EXPECT_EQ(last_log(), " " + line);
  EXPECT_EQ(sv::count_dirplot, 0);
  EXPECT_EQ(sv::a_method, 0);  // nothing read
  // The load refreshes the panel, which counts as a request of its own. That is why the counter
  // stands at 1 afterwards without UPDATE being pressed.
  load_tables();
  EXPECT_EQ(sv::count_dirplot, 1);
  EXPECT_EQ(message(), "Request #     1 : DONE. Use [EXPORT] to save the data in the current folder");
  EXPECT_EQ(sv::a_method, 2);
  EXPECT_TRUE(kit::test::active(sv::i_save_m3));
}

TEST_F(DaskorPanelTest, DisplayModesSetTheListsAndMessages) {
  load_tables();
  struct Mode {
    int entry;
    bool lists_active;
    std::string text;
  };
  // Continuous comes first because it greys the column lists and graph 1's selector; Individual,
  // next in turn, then has to bring them back.
  const Mode modes[] = {
      {2, false, "Continuous Mode :Select first calculation in Blue box"},
      {1, true, "Individual Mode :Select Calculation in any of the box"},
      {3, true, "Multiple Y Mode :Select number of different Y and adjust columns"},
  };
  for (const Mode& m : modes) {
    SCOPED_TRACE(m.entry);
    // The three lists are put out of place without callbacks, so that the mode change has
    // something to correct: graph 1 returns to Plot XY and graph 3 to Not Used. Entry 3 of ip8_m3
    // must turn up in the X lists of graphs 2 to 4.
    kit::swglis(sv::ip13_m3, 7);
    kit::swglis(sv::ip8_m3, 3);
    kit::swglis(sv::ip21_m3, 4);
    ASSERT_TRUE(kit::test::choose(sv::id_flow, m.entry));
    EXPECT_EQ(sv::nflow, m.entry);
    EXPECT_EQ(kit::test::selected(sv::ip13_m3), 2);
    for (const daskor::GraphRow& g : daskor::graph_rows()) {
      if (g.number > 1) {
        EXPECT_EQ(kit::test::selected(*g.w_method), 1);
        EXPECT_TRUE(kit::test::active(*g.w_method));
        EXPECT_EQ(kit::test::selected(*g.w_x), 3);
      }
      for (int* id : {g.w_x, g.w_y, g.w_z}) EXPECT_EQ(kit::test::active(*id), m.lists_active);
    }
    EXPECT_EQ(kit::test::active(sv::ip13_m3), m.lists_active);
    // Entering Continuous runs no read-out; the other modes read the panel.
    if (m.entry != 2) {
      EXPECT_EQ(sv::a_method, 2);
      EXPECT_EQ(sv::c_method, 1);
    }
    if (m.entry == 2) {
      EXPECT_EQ(last_log(), "  " + m.text);
      EXPECT_EQ(message(), " " + m.text);
    } else {
      // The read-out redraws the graphs: graph 4's summary follows the mode's message.
      const auto log = status_log();
      // Guards the index below: size() is unsigned, so size() - 2 on a shorter log would wrap
      // round to a huge number.
      ASSERT_GE(log.size(), 2u);
      EXPECT_EQ(after_stamp(log[log.size() - 2]), "  " + m.text);
      EXPECT_EQ(message(), "LINE        1 TO        5  |  1[Plot XY] 2[Not Used] 3[Not Used] 4[Not Used]");
    }
  }
}

TEST_F(DaskorPanelTest, ContinuousTurnsFittingGraphsBackToPlotXY) {
  load_tables();
  ASSERT_TRUE(kit::test::choose(sv::id_flow, 2));
  ASSERT_TRUE(kit::test::choose(sv::ip14_m3, 5));
  // Graph 3 does no fitting and stands between two graphs that do, so two message boxes are
  // expected and not three.
  ASSERT_TRUE(kit::test::choose(sv::ip21_m3, 2));
  ASSERT_TRUE(kit::test::choose(sv::ip28_m3, 5));
  kit::test::clear_dialogs();
  ASSERT_TRUE(kit::test::press(sv::iparam3));
  const auto dialogs = kit::test::dialogs();
  ASSERT_EQ(dialogs.size(), 2u);
  for (const auto& d : dialogs) {
    EXPECT_EQ(d.title, "Message");
    EXPECT_EQ(d.text,
              "Fitting is not available in Continuous Mode.|Instead, follow the following steps : |"
              "1) Export the processed data with EXPORT|2) Load the new files with LOAD FILE|"
              "3) Fit to the new data in individual mode");
  }
  EXPECT_EQ(sv::b_method, 2);
  EXPECT_EQ(sv::d_method, 2);
  EXPECT_EQ(kit::test::selected(sv::ip14_m3), 2);
  EXPECT_EQ(kit::test::selected(sv::ip28_m3), 2);
  EXPECT_EQ(sv::igoto, 32);  // graphs 1..4 ran as 2, 12, 22, 32
  // Number 2, since the load was request 1; the two switched graphs do not stop the request.
  EXPECT_EQ(message(), "Request #     2 : DONE. Use [EXPORT] to save the data in the current folder");
}

// A refused Continuous request keeps its refusal on screen; the request line
// goes to the log only.
TEST_F(DaskorPanelTest, RefusedContinuousRequestKeepsTheRefusalShown) {
  load_tables();
  ASSERT_TRUE(kit::test::choose(sv::id_flow, 2));
  // Interpolate cannot open a chain in Continuous mode. It is set without the callback, so the
  // refusal can only come from UPDATE's own read-out.
  kit::swglis(sv::ip13_m3, 6);
  // A marker that no calculation code equals: those seen for the four graphs are 2, 12, 22 and 32.
  // If it is still there after UPDATE, no calculation was started.
  sv::igoto = -7;
  ASSERT_TRUE(kit::test::press(sv::iparam3));
  const std::string refusal = " Continous mode: First graph must be Plot XY or Plot XYZ";
  EXPECT_EQ(message(), refusal);
  const auto log = status_log();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(after_stamp(log[log.size() - 2]), " " + refusal);
  EXPECT_EQ(after_stamp(log.back()),
            " Request #     2 : DONE. Use [EXPORT] to save the data in the current folder");
  EXPECT_EQ(sv::igoto, -7);  // no calculation
  EXPECT_TRUE(kit::test::active(sv::i_save_m3));
  // The redraw read-out repeats the refusal and goes on.
  daskor::loadparam3_2(0);
  EXPECT_EQ(after_stamp(status_log().back()), " " + refusal);
}

// ---------------------------------------------------------------- parameter check

TEST_F(DaskorPanelTest, FunctionParametersAreCheckedPerType) {
  struct Case {
    int type;
    std::array<const char*, 4> texts;
    bool missing;
  };
  // A zero counts as missing just like a blank, but only in a value the type needs: type 1 needs
  // none and type 2 the first two, so "5", "7", "0" passes. The order of the cases matters: the 2
  // stored by the type 6 case is the number reported as kept when "x" is refused in the second
  // field.
  const Case cases[] = {
      {1, {"", "", "", ""}, false},       {2, {"5", "0", "", ""}, true},   {2, {"5", "7", "0", ""}, false},
      {3, {"1", "2", "3", "0"}, false},   {3, {"1", "0", "3", "4"}, true}, {6, {"1", "2", "0", ""}, true},
      {2, {"5", "", "", ""}, true},       {2, {"5", "x", "", ""}, true},   {5, {"1", "2", "3", ""}, false},
  };
  const std::string box =
      "ERROR: Some parameters are missing for the selected function. || The mode is switched back to  Plot XY "
      "in order to avoid conflict. | Complete the list of parameters and restart calculation";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + c.texts[0] + "," + c.texts[1] + "," + c.texts[2]);
    // Earlier cases leave non-zero numbers behind: a blank field must not pass on them.
    ASSERT_TRUE(kit::test::choose(sv::ip14_m3, 10));
    ASSERT_TRUE(kit::test::choose(sv::mip11_m3, c.type));
    for (int j = 0; j < 4; ++j) kit::swgtxt(*daskor::graph_rows()[1].w_mc[j], c.texts[j]);
    kit::test::clear_dialogs();
    // Taken after the choices above, since choosing a calculation logs a line and would upset the
    // count.
    const size_t lines = status_log().size();
    daskor::verif_function(0);
    // Entry 2 is Plot XY, the fallback; entry 10, Functions, has to stay when nothing is missing.
    EXPECT_EQ(kit::test::selected(sv::ip14_m3), c.missing ? 2 : 10);
    EXPECT_EQ(kit::test::dialogs().size(), c.missing ? 1u : 0u);
    if (c.missing) {
      EXPECT_EQ(kit::test::dialogs()[0].text, box);
      EXPECT_EQ(message(), "Parameters missing in plot 2, Autoset back to Plot XY");
      EXPECT_EQ(last_log(), " Parameters missing in plot 2, Autoset back to Plot XY");
    }
    // A text that is not a number is refused by name as well (and missing).
    const bool word = std::string(c.texts[1]) == "x";
    if (word) {
      EXPECT_TRUE(logged(" ?? Graph 2 function value 2: \"x\" is not a number; 2 is kept.", lines));
    }
    // One line for the switch back and one for the refused text; the case with "x" gives both, so
    // it adds two.
    EXPECT_EQ(status_log().size(), lines + (c.missing ? 1 : 0) + (word ? 1 : 0));
  }
  // Graph 1's message is shown, not logged; graphs on Not Used are cleared.
  ASSERT_TRUE(kit::test::choose(sv::ip13_m3, 10));
  // Graph 1's value fields are still blank from the start, so type 2 lacks its values.
  ASSERT_TRUE(kit::test::choose(sv::mip6_m3, 2));
  const size_t lines = status_log().size();
  // Graph 3 is on Not Used; clearing its picture shows as a higher redraw count after the check.
  const int cleared = kit::test::redraw_count(sv::imug3);
  daskor::verif_function(0);
  EXPECT_EQ(message(), "Parameters missing in plot 1, Autoset back to Plot XY");
  EXPECT_EQ(status_log().size(), lines);
  EXPECT_EQ(kit::test::selected(sv::ip13_m3), 2);
  EXPECT_GT(kit::test::redraw_count(sv::imug3), cleared);
}

TEST_F(DaskorPanelTest, AllFourGraphsMissingParametersAreEachSwitchedBack) {
  for (const daskor::GraphRow& g : daskor::graph_rows()) {
    ASSERT_TRUE(kit::test::choose(*g.w_method, 10));
    // Type 4 with blank fields, so that a switch back on one graph must not end the check for the
    // graphs after it.
    ASSERT_TRUE(kit::test::choose(*g.w_norma, 4));
  }
  kit::test::clear_dialogs();
  const size_t lines = status_log().size();
  daskor::verif_function(0);
  EXPECT_EQ(kit::test::dialogs().size(), 4u);
  const auto log = status_log();
  // Four boxes but three log lines, because graph 1's message is not logged; log[lines] is
  // therefore graph 2's. The message line keeps the last text written, that of graph 4.
  ASSERT_EQ(log.size(), lines + 3);  // graphs 2 to 4
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(after_stamp(log[lines + k]),
              " Parameters missing in plot " + std::to_string(k + 2) + ", Autoset back to Plot XY");
  EXPECT_EQ(message(), "Parameters missing in plot 4, Autoset back to Plot XY");
  for (const daskor::GraphRow& g : daskor::graph_rows()) EXPECT_EQ(kit::test::selected(*g.w_method), 2);
}

}  // namespace

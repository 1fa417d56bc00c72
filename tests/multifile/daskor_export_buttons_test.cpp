// The five export buttons of the four graph rows on the built panel: the
// lists each reads into its graph's settings, the table it writes beside the
// data from its graph's result, and what it says in the message line, the
// status log and the message box; the refusals, the calculations that export
// nothing and the tables that cannot be written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "daskor_panel_fixture.h"
#include "multifile/daskor_graph_rows.h"
#include "multifile/files/daskor_load.h"

namespace {

using namespace daskor_test;
namespace kt = kit::test;

enum Family { kAverage, kInterp, kExport, kStats, kExclude };

std::vector<std::string> file_lines(const fs::path& p) {
  std::vector<std::string> lines;
  const auto text = rt::read_file(p);
  if (!text) return lines;
  std::istringstream in(*text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string first_line(const fs::path& p) {
  const auto lines = file_lines(p);
  return lines.empty() ? "<none>" : lines.front();
}

std::vector<double> doubles_of(const std::string& line) {
  std::vector<double> v;
  std::istringstream in(line);
  for (double x; in >> x;) v.push_back(x);
  return v;
}

std::string exact(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// "Request # " and the request number in three columns, then the rest.
std::string request_text(const std::string& rest) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "Request # %3d", sv::count_dirplot);
  return buf + rest;
}

class DaskorExportButtonsTest : public DaskorPanelTest {
 protected:
  // Two tables run1.txt, run2.txt of 30 lines and 3 columns; the graphs on
  // the given calculations after one UPDATE.
  void load(std::array<int, 4> methods) {
    load_tables(2, 30, 3, "run");
    for (const daskor::GraphRow& g : daskor::graph_rows()) {
      ASSERT_TRUE(kt::choose(*g.w_method, methods[static_cast<std::size_t>(g.number - 1)]));
    }
    ASSERT_TRUE(kt::press(sv::iparam3));
    // Axis ranges as a zoom leaves them in the range fields: every line.
    for (std::string* t : {&sv::c_auto_xmin1, &sv::c_auto_ymin1}) *t = "-1e30";
    for (std::string* t : {&sv::c_auto_xmax1, &sv::c_auto_ymax1}) *t = "1e30";
    kt::clear_dialogs();
  }
  static fs::path folder() { return fs::path(std::string(rt::trim(sv::jname(4)))); }
  // The newest n log texts, oldest first.
  static std::vector<std::string> last_logs(std::size_t n) {
    const auto all = status_log();
    std::vector<std::string> out;
    for (std::size_t k = all.size() >= n ? all.size() - n : 0; k < all.size(); ++k)
      out.push_back(after_stamp(all[k]));
    return out;
  }
  static std::string box() {
    const auto d = kt::dialogs();
    if (d.empty()) return "<no box>";
    EXPECT_EQ(d.back().kind, "MESSAGE");
    EXPECT_EQ(d.back().title, "Message");
    return d.back().text;
  }
};

// Each of the twenty buttons: its lists read into its graph's settings, its
// graph's result written beside the data, its texts.
TEST_F(DaskorExportButtonsTest, EachMemberReadsItsListsAndWritesItsGraph) {
  // Graph results that differ: moving average (window 4 at UPDATE),
  // derivative, integral, moving average over 8.
  load_tables(2, 30, 3, "run");
  const std::array<int, 4> methods = {4, 7, 8, 4};
  for (const daskor::GraphRow& g : daskor::graph_rows()) {
    ASSERT_TRUE(kt::choose(*g.w_method, methods[static_cast<std::size_t>(g.number - 1)]));
  }
  ASSERT_TRUE(kt::choose(sv::tip8_m3, 2));
  ASSERT_TRUE(kt::press(sv::iparam3));
  const int request = sv::count_dirplot;

  struct Member {
    int* button;
    Family family;
    int graph;
    int *list1, *list2;  // ADJ.AVE: averaging factor; INTERP: points, smoothing mode
    int *setting1, *setting2;
    const char* suffix;  // EXPORT's table
  };
  const Member members[] = {
      {&sv::i_smo_m3, kAverage, 1, &sv::tip8_m3, nullptr, &sv::a_mafac, nullptr, ""},
      {&sv::i_smo2_m3, kAverage, 2, &sv::tip16_m3, nullptr, &sv::b_mafac, nullptr, ""},
      {&sv::i_smo3_m3, kAverage, 3, &sv::tip23_m3, nullptr, &sv::c_mafac, nullptr, ""},
      {&sv::i_smo4_m3, kAverage, 4, &sv::tip30_m3, nullptr, &sv::d_mafac, nullptr, ""},
      {&sv::i_int_m3, kInterp, 1, &sv::tip10_m3, &sv::tip13_m3, &sv::a_intfac, &sv::a_fitm, ""},
      {&sv::i_int2_m3, kInterp, 2, &sv::tip18_m3, &sv::tip14_m3, &sv::b_intfac, &sv::b_fitm, ""},
      {&sv::i_int3_m3, kInterp, 3, &sv::tip25_m3, &sv::tip21_m3, &sv::c_intfac, &sv::c_fitm, ""},
      {&sv::i_int4_m3, kInterp, 4, &sv::tip32_m3, &sv::tip28_m3, &sv::d_intfac, &sv::d_fitm, ""},
      {&sv::i_exp_ope_m3, kExport, 1, nullptr, nullptr, nullptr, nullptr, "_adav.txt"},
      {&sv::i_exp2_ope_m3, kExport, 2, nullptr, nullptr, nullptr, nullptr, "_deriv.txt"},
      {&sv::i_exp3_ope_m3, kExport, 3, nullptr, nullptr, nullptr, nullptr, "_integ.txt"},
      {&sv::i_exp4_ope_m3, kExport, 4, nullptr, nullptr, nullptr, nullptr, "_adav.txt"},
      {&sv::i_stats_m3, kStats, 1, nullptr, nullptr, nullptr, nullptr, ""},
      {&sv::i_stats2_m3, kStats, 2, nullptr, nullptr, nullptr, nullptr, ""},
      {&sv::i_stats3_m3, kStats, 3, nullptr, nullptr, nullptr, nullptr, ""},
      {&sv::i_stats4_m3, kStats, 4, nullptr, nullptr, nullptr, nullptr, ""},
      {&sv::i_exclu_m3, kExclude, 1, nullptr, nullptr, nullptr, nullptr, ""},
      {&sv::i_exclu2_m3, kExclude, 2, nullptr, nullptr, nullptr, nullptr, ""},
      {&sv::i_exclu3_m3, kExclude, 3, nullptr, nullptr, nullptr, nullptr, ""},
      {&sv::i_exclu4_m3, kExclude, 4, nullptr, nullptr, nullptr, nullptr, ""},
  };
  const int windows[] = {2, 4, 6, 8, 10}, points[] = {10, 20, 50, 100, 200};
  std::string* ranges[4][4] = {{&sv::c_auto_xmin1, &sv::c_auto_xmax1, &sv::c_auto_ymin1, &sv::c_auto_ymax1},
                               {&sv::c_auto_xmin2, &sv::c_auto_xmax2, &sv::c_auto_ymin2, &sv::c_auto_ymax2},
                               {&sv::c_auto_xmin3, &sv::c_auto_xmax3, &sv::c_auto_ymin3, &sv::c_auto_ymax3},
                               {&sv::c_auto_xmin4, &sv::c_auto_xmax4, &sv::c_auto_ymin4, &sv::c_auto_ymax4}};
  auto graph_value = [](int k, int j, int g) { return sv::tflow_fmatrix(k, j, 1, g); };

  for (const Member& m : members) {
    const int g = m.graph;
    const std::string n = std::to_string(g);
    SCOPED_TRACE("family " + std::to_string(m.family) + " graph " + n);
    // A list choice of its own for each graph (set, as the list may be
    // inactive for the graph's calculation).
    if (m.list1 != nullptr) kit::swglis(*m.list1, g + 1);
    if (m.list2 != nullptr) kit::swglis(*m.list2, g);
    if (m.family == kExclude) {
      // x range: exactly line 3's x of this graph; any y.
      *ranges[g - 1][0] = *ranges[g - 1][1] = exact(graph_value(3, sv::a_xaxis, g));
      *ranges[g - 1][2] = "-1e30";
      *ranges[g - 1][3] = "1e30";
    }
    kt::clear_dialogs();
    const std::size_t logged = status_log().size();
    ASSERT_TRUE(kt::press(*m.button));
    if (m.setting1 != nullptr) {
      EXPECT_EQ(*m.setting1, g + 1);
    }
    if (m.setting2 != nullptr) {
      EXPECT_EQ(*m.setting2, g);
    }

    switch (m.family) {
      case kAverage: {
        const int w = windows[g];
        const auto lines = file_lines(folder() / ("run1_smooth" + std::to_string(w) + ".txt"));
        ASSERT_EQ(lines.size(), 1u + 30 - w + 1);
        // Output line 10: the mean of the graph's lines 10 to 10 + w - 1.
        double mean = 0;
        for (int k = 10; k < 10 + w; ++k) mean += graph_value(k, 2, g) / w;
        ASSERT_EQ(doubles_of(lines[10]).size(), 3u);
        EXPECT_NEAR(doubles_of(lines[10])[1], mean, 1e-5 * (1 + std::fabs(mean)));
        const std::string done = " Adjacent Average on " + n + " done. Data saved as *_smooth[FACTOR].txt";
        EXPECT_EQ(message(), done);
        EXPECT_EQ(box(), done);
        EXPECT_EQ(last_logs(2),
                  (std::vector<std::string>{"  Adjacent Average on " + n + ", please wait ...", " " + done}));
        break;
      }
      case kInterp: {
        const auto lines = file_lines(folder() / ("run2_inter" + std::to_string(points[g]) + ".txt"));
        EXPECT_EQ(lines.size(), 1u + points[g]);
        const std::string done = " Interpolation on " + n + " done. Data saved as *_inter[FACTOR].txt";
        EXPECT_EQ(message(), done);
        EXPECT_EQ(box(), done);
        EXPECT_EQ(status_log().size(), logged + 2);
        EXPECT_EQ(last_logs(2),
                  (std::vector<std::string>{"  Interpolation on " + n + ", please wait ...", " " + done}));
        break;
      }
      case kExport: {
        // The lines whose graph x and y have a value (a derivative has none
        // on its first and last two lines, an integral on its first two).
        const auto lines = file_lines(folder() / (std::string("run1") + m.suffix));
        std::size_t at = 0, rows = 0;
        for (int k = 1; k <= 30; ++k) {
          if (!std::isfinite(graph_value(k, sv::a_xaxis, g)) ||
              !std::isfinite(graph_value(k, sv::a_yaxis, g)))
            continue;
          ++rows;
          if (k == 5) at = rows;
        }
        ASSERT_EQ(lines.size(), 1 + rows);
        ASSERT_GT(at, 0u);
        const auto v = doubles_of(lines[at]);  // line 5: 3 loaded columns, then the graph's x and y
        ASSERT_EQ(v.size(), 5u);
        EXPECT_FLOAT_EQ(v[3], graph_value(5, sv::a_xaxis, g));
        EXPECT_FLOAT_EQ(v[4], graph_value(5, sv::a_yaxis, g));
        char want[200];
        std::snprintf(want, sizeof want,
                      "Request # %3d : SAVED as [%s]. Use [LOAD FILE] to load the new data", request,
                      m.suffix);
        EXPECT_EQ(message(), want);
        EXPECT_EQ(box(), want);
        EXPECT_EQ(sv::extension, m.suffix);
        EXPECT_EQ(status_log().size(), logged + 1);
        EXPECT_EQ(last_log(), std::string(" ") + want);
        break;
      }
      case kStats: {
        // Column c2, file 1: its Max over the plotting window of this graph.
        const auto lines = file_lines(folder() / "stat" / "run1_Stats.txt");
        std::size_t at = 0;
        while (at < lines.size() && lines[at] != "Column : c2") ++at;
        ASSERT_LT(at + 2, lines.size());
        double max = -1e300;
        for (int k = std::max(sv::wf1_m3, 1); k <= std::min(sv::wf_m3, 30); ++k)
          if (!std::isnan(graph_value(k, 2, g))) max = std::max(max, graph_value(k, 2, g));
        EXPECT_NEAR(doubles_of(lines[at + 2])[3], max, 1e-6 * (1 + std::fabs(max)));
        EXPECT_EQ(message(), " Stats exported in the current folder");
        EXPECT_EQ(box(), " Stats exported in the current folder");
        EXPECT_EQ(status_log().size(), logged + 1);
        break;
      }
      case kExclude: {
        const auto lines = file_lines(folder() / "run1_exclu.txt");
        ASSERT_EQ(lines.size(), 2u);  // the header and line 3
        EXPECT_FLOAT_EQ(doubles_of(lines[1])[0], graph_value(3, 1, g));
        const std::string saved = " EXCLUDE " + n + " OK: Saved in the current folder [*._exclu.txt]";
        EXPECT_EQ(message(), saved);
        EXPECT_EQ(status_log().size(), logged + 1);
        EXPECT_EQ(last_log(), " " + saved);
        EXPECT_EQ(box(), " EXCLUDE " + n + " OK: Data saved in the current folder [*._exclu.txt]");
        break;
      }
    }
  }
}

// The defaults of a freshly loaded panel write each family's table beside the
// data: graph 1 on Adj. Aver. (8 points), 1000 interpolation points.
TEST_F(DaskorExportButtonsTest, EveryFamilysTableBesideTheData) {
  load({4, 1, 1, 1});
  for (int* button : {&sv::i_smo_m3, &sv::i_int_m3, &sv::i_exp_ope_m3, &sv::i_stats_m3, &sv::i_exclu_m3}) {
    ASSERT_TRUE(kt::press(*button));
    EXPECT_EQ(message().find("cannot"), std::string::npos) << message();
  }
  const fs::path d = folder();
  EXPECT_EQ(file_lines(d / "run1_smooth8.txt").size(), 1u + 23);
  EXPECT_EQ(file_lines(d / "run1_inter1000.txt").size(), 1u + 1000);
  EXPECT_EQ(first_line(d / "run1_adav.txt"), " c1 c2 c3  x_adav(c1)  y_adav(c2)");
  EXPECT_EQ(first_line(d / "stat" / "run1_Stats.txt").rfind(" Statistics from line ", 0), 0u);
  EXPECT_EQ(file_lines(d / "run1_exclu.txt").size(),
            1u + 23);  // the 23 averaged lines; the rest are no numbers
  for (const char* name : {"run2_smooth8.txt", "run2_inter1000.txt", "run2_adav.txt", "run2_exclu.txt"})
    EXPECT_TRUE(fs::exists(d / name)) << name;
}

// EXPORT and STATS on a graph that is not used: the error in the message
// line and one log line, no box, nothing written.
TEST_F(DaskorExportButtonsTest, NotUsedGraphRefusesExportAndStats) {
  load({4, 1, 1, 1});
  for (int* button : {&sv::i_stats2_m3, &sv::i_exp2_ope_m3}) {
    const std::size_t logged = status_log().size();
    ASSERT_TRUE(kt::press(*button));
    EXPECT_EQ(message(), " Error: Plot 2 is not used.");
    EXPECT_EQ(status_log().size(), logged + 1);
    EXPECT_EQ(last_log(), "  Error: Plot 2 is not used.");
  }
  EXPECT_TRUE(kt::dialogs().empty());
  EXPECT_FALSE(fs::exists(folder() / "stat"));
}

// Calculations without an export table say so instead of "SAVED as [*.txt]".
TEST_F(DaskorExportButtonsTest, CalculationsWithoutTableExportNothing) {
  load({2, 1, 1, 1});
  const struct {
    int method;
    const char* name;
  } cases[] = {{2, "Plot XY"}, {3, "Plot XYZ"}, {9, "FFT/Filter"}};
  const auto before = std::distance(fs::directory_iterator(folder()), fs::directory_iterator{});
  for (const auto& c : cases) {
    sv::a_method = c.method;
    const std::size_t logged = status_log().size();
    ASSERT_TRUE(kt::press(sv::i_exp_ope_m3));
    char want[200];
    std::snprintf(want, sizeof want, "Request # %3d : Plot 1 is %s, which exports nothing; no file written",
                  sv::count_dirplot, c.name);
    EXPECT_EQ(message(), want);
    EXPECT_EQ(status_log().size(), logged + 1);
    EXPECT_EQ(last_log(), std::string(" ") + want);
  }
  EXPECT_TRUE(kt::dialogs().empty());
  EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator{}), before);
}

// The request number has three columns; from 1000 on it shows as "***". The
// exporter gets the interpolation factor of the last UPDATE, not a list
// choice made since.
TEST_F(DaskorExportButtonsTest, RequestNumberAndTheFactorOfTheLastUpdate) {
  load_tables(2, 30, 3, "run");
  ASSERT_TRUE(kt::choose(sv::ip13_m3, 6));   // Interpolate
  ASSERT_TRUE(kt::choose(sv::tip10_m3, 2));  // 20 points
  ASSERT_TRUE(kt::press(sv::iparam3));
  EXPECT_EQ(sv::a_intfac, 20);
  ASSERT_TRUE(kt::choose(sv::tip10_m3, 5));  // 200, not read
  sv::count_dirplot = 999;
  ASSERT_TRUE(kt::press(sv::i_exp_ope_m3));
  EXPECT_EQ(message(), "Request # 999 : SAVED as [_inter.txt]. Use [LOAD FILE] to load the new data");
  EXPECT_EQ(sv::a_intfac, 20);
  sv::count_dirplot = 1000;
  ASSERT_TRUE(kt::press(sv::i_exp_ope_m3));
  EXPECT_EQ(message(), "Request # *** : SAVED as [_inter.txt]. Use [LOAD FILE] to load the new data");
  EXPECT_EQ(box(), "Request # *** : SAVED as [_inter.txt]. Use [LOAD FILE] to load the new data");
}

// A table or folder that cannot be written is named where "done" or "SAVED"
// would stand. (Tests run as root here, so a folder or file stands in the
// way instead of a read-only dataset folder.)
TEST_F(DaskorExportButtonsTest, ATableThatCannotBeWrittenIsNamed) {
  load({4, 1, 1, 1});
  const fs::path d = folder();
  for (const char* name : {"run1_smooth8.txt", "run2_inter1000.txt", "run1_adav.txt", "run1_exclu.txt"})
    fs::create_directories(d / name);
  ASSERT_TRUE(rt::write_file(d / "stat", "a file where the folder goes\n"));
  const struct {
    int* button;
    std::string text;
    bool logged_once;
  } cases[] = {
      {&sv::i_smo_m3, " Adjacent Average on 1: " + (d / "run1_smooth8.txt").string() + " cannot be written",
       false},
      {&sv::i_int_m3, " Interpolation on 1: " + (d / "run2_inter1000.txt").string() + " cannot be written",
       false},
      {&sv::i_exp_ope_m3, request_text(" : " + (d / "run1_adav.txt").string() + " cannot be written"), true},
      {&sv::i_stats_m3, " Stats on 1: " + (d / "stat").string() + " cannot be written", true},
      {&sv::i_exclu_m3, " EXCLUDE 1: " + (d / "run1_exclu.txt").string() + " cannot be written", true},
  };
  for (const auto& c : cases) {
    kt::clear_dialogs();
    const std::size_t logged = status_log().size();
    ASSERT_TRUE(kt::press(*c.button));
    EXPECT_EQ(message(), c.text);
    EXPECT_EQ(box(), c.text);
    EXPECT_EQ(last_log(), " " + c.text);
    EXPECT_EQ(status_log().size(), logged + (c.logged_once ? 1 : 2));
  }
  // Range texts that are not one finite number (blank before a zoom, or a
  // part of a number): nothing written, not "OK", and the bound named.
  for (const char* bad : {"", "1,5", "1e400"}) {
    sv::c_auto_xmin1 = bad;
    ASSERT_TRUE(kt::press(sv::i_exclu_m3));
    EXPECT_EQ(message(),
              " EXCLUDE 1: the x min \"" + std::string(bad) + "\" is not one finite number, nothing written");
  }
  // The other file of each family is written.
  for (const char* name : {"run2_smooth8.txt", "run1_inter1000.txt", "run2_adav.txt", "run2_exclu.txt"})
    EXPECT_TRUE(fs::is_regular_file(d / name)) << name;
}

// A "stat" folder that is a link leading out of the dataset is not written
// through: the table behind the link is not made or changed, the refusal
// says so on the console, and the message line names the table instead of
// "Stats exported in the current folder".
TEST_F(DaskorExportButtonsTest, StatsThroughALinkLeadingOutOfTheDatasetAreRefused) {
  load({4, 1, 1, 1});
  const fs::path d = folder();
  const fs::path elsewhere = d.parent_path() / "elsewhere";
  fs::create_directories(elsewhere);
  ASSERT_TRUE(rt::write_file(elsewhere / "run1_Stats.txt", "kept\n"));
  fs::create_directory_symlink(elsewhere, d / "stat");
  kolva_test::CaptureStdout out;
  ASSERT_TRUE(kt::press(sv::i_stats_m3));
  const std::string said = out.finish();
  const fs::path table = d / "stat" / "run1_Stats.txt";
  EXPECT_EQ(message(), " Stats on 1: " + table.string() + " cannot be written");
  EXPECT_NE(said.find("?? " + table.string() + " cannot be written: leads outside the folder " + d.string() +
                      " through the symbolic link " + (d / "stat").string()),
            std::string::npos)
      << said;
  EXPECT_EQ(rt::read_file(elsewhere / "run1_Stats.txt").value_or(""), "kept\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 1);
}

}  // namespace

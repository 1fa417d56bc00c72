// Stages of gnuplot processes: the files of four processes are those of one,
// byte for byte; the number of processes follows the machine, the blocks and
// the setting; STOP leaves no gnuplot (nor what it started) running.
#include "plots/gnuplot_stage.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "common/running.h"
#include "common/test_tree.h"
#include "core/files.h"
#include "core/scratch.h"
#include "plots/gnuplot_runners.h"

namespace {

namespace fs = std::filesystem;
using kolva_test::TempTree;

using kolva_test::running_with;

// Eight blocks: each fits a line to its own data, prints its values and
// its index, and writes the shared table; block 5 prints nothing (its data
// are missing) and so ends its run, as a failed fit does.
struct Files {
  std::string print, table, log;
};
Files run_blocks(const TempTree& tree, int processes) {
  for (int b = 0; b < 8; ++b)
    tree.write(rt::scratch("tmp/data") + std::to_string(b) + ".txt", "1 " + std::to_string(b + 1) + "\n2 " +
                                                                         std::to_string(2 * b + 3) + "\n3 " +
                                                                         std::to_string(3 * b + 4.5) + "\n");
  fs::remove(rt::scratch("tmp/data5.txt"));
  gnuplot::clear_results({rt::scratch("tmp/out.txt"), rt::scratch("tmp/table.txt"), "fit.log",
                          rt::scratch("gnu_scr/gnu_out_term.txt")});
  gnuplot::Stage stage(8, processes);
  EXPECT_EQ(stage.processes(), processes);
  std::vector<int> status(static_cast<std::size_t>(processes), -99);
  EXPECT_TRUE(stage.run([&](int p, std::optional<int> previous) -> std::optional<gnuplot::Script> {
    if (previous) {
      status[static_cast<std::size_t>(p)] = *previous;
      return std::nullopt;
    }
    gnuplot::Script s(stage.file(rt::scratch("gnu_scr/stage_test.sh"), p));
    s.line("set print " + gnuplot::qfile(stage.file(rt::scratch("tmp/out.txt"), p)));
    for (int b = stage.first(p); b < stage.end(p); ++b) {
      const std::string data = gnuplot::qfile(rt::scratch("tmp/data") + std::to_string(b) + ".txt");
      s.line("set fit quiet").line("a = 1").line("c = 0.5").line("f(x) = a*x + c");
      s.line("fit f(x) " + data + " us 1:2 via a,c");
      s.line("print a, c, " + std::to_string(b));
      s.line("set table " + gnuplot::qfile(stage.file(rt::scratch("tmp/table.txt"), p)));
      s.line("plot " + data + " us 1:($2*" + std::to_string(b) + ") w l").line("unset table");
    }
    return s;
  }));
  // Every process after the first that failed is dropped, as one run
  // would never have got there.
  int last = processes - 1;
  for (int p = 0; p < processes; ++p)
    if (status[static_cast<std::size_t>(p)] != 0) {
      last = p;
      break;
    }
  EXPECT_TRUE(stage.join(rt::scratch("tmp/out.txt"), 0, last));
  EXPECT_TRUE(stage.keep_last(rt::scratch("tmp/table.txt"), last));
  stage.join_logs(last);
  return {tree.read(rt::scratch("tmp/out.txt")), tree.read(rt::scratch("tmp/table.txt")),
          tree.read("fit.log")};
}

TEST(GnuplotStage, FourProcessesLeaveTheFilesOfOne) {
  TempTree tree;
  const Files one = run_blocks(tree, 1);
  const Files four = run_blocks(tree, 4);
  EXPECT_EQ(kolva_test::split_lines(one.print).size(), 5u) << one.print;
  EXPECT_EQ(four.print, one.print);
  ASSERT_FALSE(one.table.empty());
  EXPECT_EQ(four.table, one.table);
  // The fit logs hold the fits in block order (their time stamps differ).
  const auto fits = [](const std::string& log) {
    std::vector<std::string> files;
    for (const std::string& l : kolva_test::split_lines(log))
      if (l.find("data read from") != std::string::npos) files.push_back(l);
    return files;
  };
  EXPECT_EQ(fits(four.log).size(), 5u) << four.log;
  EXPECT_EQ(fits(four.log), fits(one.log));
  // No piece is left behind.
  EXPECT_EQ(kolva_test::piece_files(tree.path()), std::vector<std::string>{});
}

TEST(GnuplotStage, ProcessesFollowCoresBlocksAndSetting) {
  TempTree tree;
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  struct Case {
    std::string setting;
    int blocks, expected;
  };
  const Case cases[] = {
      {"", 1000, cores},
      {"gnuplot_processes = 3\n", 1000, std::min(cores, 3)},
      {"gnuplot_processes = 1\n", 1000, 1},
      {"gnuplot_processes = 0\n", 1000, cores},
      {"gnuplot_processes = many\n", 1000, cores},
      {"gnuplot_processes = 64\n", 2, std::min(cores, 2)},
      {"", 0, 1},
  };
  for (const Case& c : cases) {
    tree.write("lib/kolva_settings.txt", c.setting);
    EXPECT_EQ(gnuplot::stage_processes(c.blocks), c.expected) << c.setting << " blocks " << c.blocks;
  }
  // Fit blocks: one process per 16 of them, rounded up.
  tree.write("lib/kolva_settings.txt", "");
  EXPECT_EQ(gnuplot::stage_processes(15, gnuplot::fit_blocks_per_process), 1);
  EXPECT_EQ(gnuplot::stage_processes(40, gnuplot::fit_blocks_per_process), std::min(cores, 3));
  // The ranges are contiguous and cover the blocks.
  gnuplot::Stage stage(10, 4);
  EXPECT_EQ(stage.first(0), 0);
  for (int p = 1; p < 4; ++p) EXPECT_EQ(stage.first(p), stage.end(p - 1));
  EXPECT_EQ(stage.end(3), 10);
  EXPECT_EQ(gnuplot::Stage(3, 8).processes(), 3);
}

// Blocks whose cost rises along the share are cut into ranges of equal cost:
// contiguous, covering the blocks, none empty, the later ones shorter.
TEST(GnuplotStage, RisingCostsGiveShorterLaterRanges) {
  struct Case {
    int blocks, processes;
    double rise;
  };
  const Case cases[] = {{260, 5, 0.5}, {2000, 15, 0.5}, {7, 7, 1.0}, {9, 4, 3.0}, {1, 1, 0.5}, {0, 3, 0.5}};
  for (const Case& c : cases) {
    gnuplot::Stage stage({{c.blocks, c.processes, c.rise}});
    const int k = stage.processes();
    EXPECT_EQ(k, std::clamp(c.processes, 1, std::max(c.blocks, 1))) << c.blocks;
    EXPECT_EQ(stage.first(0), 0);
    EXPECT_EQ(stage.end(k - 1), c.blocks);
    const auto cost = [&](int p) {
      double s = 0;
      for (int b = stage.first(p); b < stage.end(p); ++b) s += 1 + c.rise * b / c.blocks;
      return s;
    };
    for (int p = 0; p < k; ++p) {
      if (p > 0) {
        EXPECT_EQ(stage.first(p), stage.end(p - 1)) << c.blocks << " p" << p;
      }
      if (c.blocks > 0) {
        EXPECT_LT(stage.first(p), stage.end(p)) << c.blocks << " p" << p;
      }
      if (p > 0 && c.blocks >= 20 * k) {
        EXPECT_LE(stage.end(p) - stage.first(p), stage.end(p - 1) - stage.first(p - 1)) << c.blocks;
        EXPECT_NEAR(cost(p), cost(0), 1.0 + c.rise) << c.blocks << " p" << p;
      }
    }
  }
  // Without a rise the ranges are those of equal counts.
  gnuplot::Stage flat({{10, 4}});
  EXPECT_EQ(flat.end(0), 2);
  EXPECT_EQ(flat.end(1), 5);
  EXPECT_EQ(flat.end(2), 7);
}

TEST(GnuplotStage, StopEndsEveryProcessAndWhatItStarted) {
  TempTree tree;
  // In the script's name and in the sleep's duration, so that both the
  // gnuplots and the sleeps they started are found.
  const std::string marker = "45.0" + std::to_string(::getpid());
  bool ran = true;
  const auto start = std::chrono::steady_clock::now();
  {
    gnuplot::Stage stage(4, 4);
    int asked = 0;
    ran = stage.run(
        [&](int p, std::optional<int> previous) -> std::optional<gnuplot::Script> {
          if (previous) return std::nullopt;
          gnuplot::Script s(stage.file(rt::scratch("gnu_scr/stop_") + marker + ".sh", p));
          s.line("set print " + gnuplot::qfile(stage.file(rt::scratch("tmp/out.txt"), p)));
          s.line("print 1");
          // A program of its own, in its group, that would outlive a plain kill.
          s.line("system('sleep " + marker + "')");
          s.line("print 2");
          return s;
        },
        [&] {
          // Once all four are there (and their sleeps), STOP.
          ++asked;
          return running_with(marker).size() >= 8 || asked > 5000;
        });
    EXPECT_EQ(kolva_test::still_running(marker), std::vector<std::string>{});
  }
  EXPECT_FALSE(ran);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_FALSE(fs::exists(rt::scratch("tmp/out.txt")));
  EXPECT_FALSE(fs::exists(rt::scratch("tmp/out.txt.p1")));
  EXPECT_FALSE(fs::exists(rt::scratch("gnu_scr/stop_") + marker + ".sh.p1"));
}

// Two kinds of work side by side, each on its share: the processes are
// numbered share after share, each share's blocks are its own, and what
// each work joins (its print file, its logs) comes out as if the two had run
// one after the other.
TEST(GnuplotStage, SharesRunSideBySideAsIfOneAfterTheOther) {
  TempTree tree;
  struct Print final : gnuplot::StageWork {
    gnuplot::StagePart part;
    std::string name, tag;
    Print(gnuplot::StagePart s, std::string n, std::string t)
        : part(s), name(std::move(n)), tag(std::move(t)) {}
    std::optional<gnuplot::Script> next(int p, std::optional<int> previous) override {
      if (previous) return std::nullopt;
      gnuplot::Script s(part.file(rt::scratch("gnu_scr/share_") + tag + ".sh", p));
      s.line("set print " + gnuplot::qfile(part.file(name, p)));
      // To the print file, then the same to the terminal.
      for (const char* to : {"", "set print '-'"}) {
        if (*to) s.line(to);
        for (int b = part.first(p); b < part.end(p); ++b)
          s.line("print '" + tag + " " + std::to_string(b) + "'");
      }
      return s;
    }
  };
  const auto run = [&](bool together, bool limited = false) {
    gnuplot::clear_results(
        {rt::scratch("tmp/a.txt"), rt::scratch("tmp/b.txt"), rt::scratch("gnu_scr/gnu_out_term.txt")});
    if (together) {
      gnuplot::Stage stage({{5, 3}, {2, 1}, {0, 4}});
      EXPECT_EQ(stage.processes(), 5);  // an empty share has one process
      EXPECT_EQ(stage.start(1), 3);
      EXPECT_EQ(stage.first(3), 0);
      EXPECT_EQ(stage.end(3), 2);
      EXPECT_EQ(stage.end(2), 5);
      Print a(gnuplot::StagePart(stage, 0), rt::scratch("tmp/a.txt"), "a"),
          b(gnuplot::StagePart(stage, 1), rt::scratch("tmp/b.txt"), "b");
      EXPECT_EQ(b.part.file("x", 0), "x.p4");
      // Two at a time, the second share first: the files still come in
      // block order.
      if (limited) stage.limit(2, {3, 2});
      EXPECT_TRUE(gnuplot::run_works(stage, {&a, &b}));
      EXPECT_TRUE(a.part.finished() && b.part.finished());
      EXPECT_TRUE(a.part.join(a.name, 0, 2));
      a.part.join_logs(2);
      EXPECT_TRUE(b.part.join(b.name, 0, 0));
      b.part.join_logs(0);
    } else {
      for (auto [blocks, name, tag] :
           {std::tuple{5, rt::scratch("tmp/a.txt"), "a"}, std::tuple{2, rt::scratch("tmp/b.txt"), "b"}}) {
        gnuplot::Stage stage(blocks, 1);
        Print w(gnuplot::StagePart(stage, 0), name, tag);
        EXPECT_TRUE(gnuplot::run_works(stage, {&w}));
      }
    }
    return tree.read(rt::scratch("tmp/a.txt")) + "|" + tree.read(rt::scratch("tmp/b.txt")) + "|" +
           tree.read(rt::scratch("gnu_scr/gnu_out_term.txt"));
  };
  const std::string one = run(false);
  EXPECT_EQ(one, "a 0\na 1\na 2\na 3\na 4\n|b 0\nb 1\n|a 0\na 1\na 2\na 3\na 4\nb 0\nb 1\n");
  EXPECT_EQ(run(true), one);
  EXPECT_EQ(run(true, true), one);
  EXPECT_EQ(kolva_test::piece_files(tree.path() / "bin"), std::vector<std::string>{});
}

// Scripts handed to run3 while a SideBySide is there run at the same time
// when they may, and leave what they would one after the other: their own
// script files, the terminal output in the order they came; a script whose
// file comes again waits for the ones before it.
TEST(GnuplotStage, SideBySideFiguresRunTogetherAndKeepTheirOrder) {
  TempTree tree;
  // Each script notes its start and end in a shared file (appends of a few
  // bytes, whole lines) and prints its name to the terminal.
  const auto figures = [&](const std::string& setting, const char* pause) {
    tree.write("lib/kolva_settings.txt", setting);
    gnuplot::clear_results({rt::scratch("gnu_scr/gnu_out_term.txt"), "bin/tmp/events.txt"});
    {
      gnuplot::SideBySide side;
      for (const char* name : {"one", "two", "one"}) {
        const std::string n = name;
        gnuplot::Script s(rt::scratch("gnu_scr/side_") + n + ".sh");
        s.line("system('echo start " + n + " >> bin/tmp/events.txt; sleep " + pause + "')");
        s.line("system('echo end " + n + " >> bin/tmp/events.txt')");
        s.line("set print '-'").line("print '" + n + "'");
        EXPECT_EQ(gnuplot::run3(s), gnuplot::run_ok);
      }
    }
    EXPECT_TRUE(fs::exists(rt::scratch("gnu_scr/side_one.sh")) &&
                fs::exists(rt::scratch("gnu_scr/side_two.sh")));
    return std::pair{tree.read(rt::scratch("gnu_scr/gnu_out_term.txt")), tree.read("bin/tmp/events.txt")};
  };
  const auto [alone, sequence] = figures("gnuplot_processes = 1\n", "0");
  EXPECT_EQ(alone, "one\ntwo\none\n");
  EXPECT_EQ(sequence, "start one\nend one\nstart two\nend two\nstart one\nend one\n");
  if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one core";
  const auto [together, events] = figures("", "1");
  EXPECT_EQ(together, alone);
  // The first two at once (both started before either ended), the third
  // after both.
  const auto lines = kolva_test::split_lines(events);
  ASSERT_EQ(lines.size(), 6u) << events;
  EXPECT_TRUE(lines[0].starts_with("start") && lines[1].starts_with("start")) << events;
  EXPECT_EQ(lines[4], "start one") << events;
}

}  // namespace

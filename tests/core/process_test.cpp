#include "core/process.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/eventually.h"
#include "common/test_tree.h"

namespace {

TEST(Process, RunsWithArgumentVectorAndReportsStatus) {
  kolva_test::TempTree tree;
  EXPECT_EQ(rt::run({"sh", "-c", "exit 3"}), 3);
  EXPECT_EQ(rt::run({"no-such-program-kolva"}), 127);
  // Arguments reach the program unchanged: no shell sees them.
  const std::string odd = "a b;$(touch pwned)`touch pwned2`'\"";
  rt::RunOptions o;
  o.stdout_file = "out.txt";
  EXPECT_EQ(rt::run({"printf", "%s", odd}, o), 0);
  EXPECT_EQ(tree.read("out.txt"), odd);
  o.append_stdout = true;
  EXPECT_EQ(rt::run({"printf", "%s", "+"}, o), 0);
  EXPECT_EQ(tree.read("out.txt"), odd + "+");
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned2"));
}

TEST(Process, ShellQuotedNamesStayOneWord) {
  kolva_test::TempTree tree;
  const std::string names[] = {"plain", "with blank", "it's", "$(touch pwned)", "`x`", "a\nb", ""};
  for (const auto& n : names) {
    int st = 0;
    std::string out = rt::run_capture({"sh", "-c", "printf '%s|' " + rt::shell_quote(n)}, &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(out, n + "|");
  }
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

// A file that another program makes, asked for up to 10 s.
bool appears(const std::filesystem::path& p) {
  return kolva_test::eventually([&] { return std::filesystem::exists(p); });
}

// Ids of the processes whose parent is this process (running or zombie).
std::vector<int> children() {
  std::vector<int> ids;
  const std::string me = std::to_string(getpid());
  for (const auto& e : std::filesystem::directory_iterator("/proc")) {
    const std::string name = e.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(e.path() / "stat");
    std::string stat;
    std::getline(in, stat);
    // pid (comm) state ppid ...: comm may hold blanks, so read after its ')'.
    auto close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 1));
    std::string state, ppid;
    rest >> state >> ppid;
    if (ppid == me) ids.push_back(std::stoi(name));
  }
  return ids;
}

TEST(Process, FailedStartsReportFailure) {
  kolva_test::TempTree tree;
  rt::RunOptions bad_dir;
  bad_dir.cwd = "no-such-folder";
  EXPECT_EQ(rt::run({"true"}, bad_dir), 127);
  rt::RunOptions bad_out;
  bad_out.stdout_file = "no-such-folder/out.txt";
  EXPECT_EQ(rt::run({"true"}, bad_out), 127);
  rt::RunOptions detached;
  detached.wait = false;
  EXPECT_EQ(rt::run({"no-such-program-kolva"}, detached), 127);
  detached.cwd = "no-such-folder";
  EXPECT_EQ(rt::run({"true"}, detached), 127);
  int st = 0;
  EXPECT_EQ(rt::run_capture({"no-such-program-kolva"}, &st), "");
  EXPECT_EQ(st, 127);
  // An output file that is a symbolic link is never written through,
  // replaced or appended to: the program is not started.
  std::ofstream("victim.txt") << "keep";
  std::filesystem::create_symlink(std::filesystem::absolute("victim.txt"), "out.txt");
  for (bool append : {false, true}) {
    rt::RunOptions to_link;
    to_link.stdout_file = "out.txt";
    to_link.append_stdout = append;
    EXPECT_EQ(rt::run({"echo", "written"}, to_link), 127) << append;
    EXPECT_EQ(tree.read("victim.txt"), "keep") << append;
  }
}

TEST(Process, DetachedProgramsRunAndNeverBecomeOurZombies) {
  kolva_test::TempTree tree;
  rt::RunOptions o;
  o.wait = false;
  for (int k = 0; k < 3; ++k) {
    const std::string mark = "started" + std::to_string(k);
    ASSERT_EQ(rt::run({"sh", "-c", "echo x > \"$0\"", mark}, o), 0);
    EXPECT_TRUE(appears(mark));
  }
  // The programs ran and ended; none of them is (or was) a child of this
  // process, so none is left behind as a zombie.
  EXPECT_EQ(children(), std::vector<int>{});
}

// The pipes a started program holds beyond its standard streams.
std::vector<std::string> inherited_pipes() {
  rt::RunOptions o;
  o.stdout_file = "fds.txt";
  EXPECT_EQ(rt::run({"ls", "-l", "/proc/self/fd"}, o), 0);
  std::vector<std::string> pipes;
  std::ifstream in("fds.txt");
  for (std::string line; std::getline(in, line);) {
    auto arrow = line.find(" -> ");
    if (arrow == std::string::npos) continue;
    auto blank = line.rfind(' ', arrow - 1);
    int fd = std::stoi(line.substr(blank + 1, arrow - blank - 1));
    std::string target = line.substr(arrow + 4);
    if (fd > 2 && target.rfind("pipe:", 0) == 0) pipes.push_back(target);
  }
  return pipes;
}

TEST(Process, CapturePipeIsNotInheritedByOtherPrograms) {
  kolva_test::TempTree tree;
  // Pipes this test program itself was started with are passed on anyway.
  const std::vector<std::string> before = inherited_pipes();
  // One thread captures a program that waits for go.txt; while its pipe is
  // open, another program is started and lists its own open files.
  auto capture = std::async(std::launch::async, [] {
    int st = -1;
    std::string out = rt::run_capture(
        {"sh", "-c", "echo > ready.txt; while [ ! -e go.txt ]; do sleep 0.01; done; echo out"}, &st);
    return out + std::to_string(st);
  });
  ASSERT_TRUE(appears("ready.txt"));
  const std::vector<std::string> during = inherited_pipes();
  std::ofstream("go.txt") << "go\n";
  EXPECT_EQ(capture.get(), "out\n0");
  EXPECT_EQ(during, before);
}

TEST(Process, QuotingHelpersForScripts) {
  EXPECT_EQ(rt::gnuplot_quote("a'b"), "'a'.\"'\".'b'");
  EXPECT_EQ(rt::gnuplot_quote("x\ny\r"), "'x'.\"\\n\".'y'.\"\\r\".''");
  EXPECT_EQ(rt::python_quote("a'b\\c\n"), "'a\\'b\\\\c\\x0a'");
}

TEST(Process, OctaveQuoteEscapesWhatOctaveWouldInterpret) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"Zupel/analysis/US_Plate_01.ascan.txt", "\"Zupel/analysis/US_Plate_01.ascan.txt\""},
      {"it's", "\"it's\""},
      {"a\"b", "\"a\\\"b\""},
      {"a\\b", "\"a\\\\b\""},
      {"x\ny\tz\r", "\"x\\ny\\tz\\r\""},
      {std::string("a\x01\x7f", 3), "\"a\\001\\177\""},
      {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::octave_quote(c.in), c.out) << c.in;
}

// A started program runs while the caller goes on, with the environment
// entries given; ending it ends its whole group, what it started included.
TEST(Process, StartedProgramsAreWaitedForOrEndedWithTheirGroup) {
  kolva_test::TempTree tree;
  rt::RunOptions opt;
  opt.environment = {"KOLVA_START_TEST=given", "HOME=elsewhere"};
  rt::Child c = rt::start({"sh", "-c", "echo \"$KOLVA_START_TEST $HOME\" > env.txt; exit 3"}, opt);
  ASSERT_GT(c.pid, 0);
  EXPECT_TRUE(rt::finish(c, true));
  EXPECT_EQ(c.status, 3);
  EXPECT_EQ(tree.read("env.txt"), "given elsewhere\n");
  EXPECT_TRUE(rt::finish(c));  // reaped once, finished from then on

  // Members of the group that still run (not zombies waiting for init).
  const auto running_in_group = [](int pgid) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc")) {
      std::ifstream in(e.path() / "stat");
      std::string stat;
      if (!std::getline(in, stat)) continue;
      std::istringstream rest(stat.substr(stat.rfind(')') + 1));
      char state = 0;
      int ppid = 0, pgrp = 0;
      if (rest >> state >> ppid >> pgrp && pgrp == pgid && state != 'Z') ++n;
    }
    return n;
  };
  rt::Child group = rt::start({"sh", "-c", "sleep 37 & sleep 38; wait"});
  ASSERT_GT(group.pid, 0);
  // The shell and both sleeps running before the group is ended.
  ASSERT_TRUE(kolva_test::eventually([&] { return running_in_group(group.pid) == 3; }))
      << running_in_group(group.pid);
  EXPECT_FALSE(rt::finish(group));
  EXPECT_EQ(getpgid(group.pid), group.pid);
  const auto t0 = std::chrono::steady_clock::now();
  rt::end(group);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
  EXPECT_TRUE(group.done);
  // The killed sleeps are gone a moment after their shell was reaped.
  EXPECT_TRUE(kolva_test::eventually([&] { return running_in_group(group.pid) == 0; }))
      << running_in_group(group.pid) << " still running";

  const rt::Child missing = rt::start({"kolva-no-such-program"});
  EXPECT_EQ(missing.pid, -1);
  EXPECT_EQ(missing.status, 127);
}

// The waiting hook: called while the runner waits for a program, on the
// thread that set it only, never after it is removed; what the programs
// give back is unchanged.
TEST(Process, WaitsCallTheWaitingHookOnTheThreadThatSetIt) {
  int calls = 0;
  rt::set_waiting_hook([&] { ++calls; });
  EXPECT_EQ(rt::run({"sh", "-c", "sleep 0.4; exit 4"}), 4);
  EXPECT_GE(calls, 3);  // every few tens of milliseconds
  int before = calls;
  int st = -1;
  EXPECT_EQ(rt::run_capture({"sh", "-c", "echo a; sleep 0.3; echo b"}, &st), "a\nb\n");
  EXPECT_EQ(st, 0);
  EXPECT_GT(calls, before);
  before = calls;
  std::thread other([] { EXPECT_EQ(rt::run({"sleep", "0.2"}), 0); });
  other.join();
  EXPECT_EQ(calls, before);
  rt::set_waiting_hook({});
  EXPECT_EQ(rt::run({"sleep", "0.2"}), 0);
  rt::while_waiting();
  EXPECT_EQ(calls, before);
}

}  // namespace

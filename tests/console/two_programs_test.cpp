// Two kolva_console programs started together in one installation tree:
// each has its own scratch, a result folder is written by one of them at a
// time, and neither leaves its scratch behind.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/console_run.h"
#include "common/test_tree.h"
#include "core/files.h"
#include "core/process.h"
#include "console_test_support.h"

namespace {

using console_test::kConsole;

namespace fs = std::filesystem;

// A 5 x 4 single-scan table of 27 columns (column 3: the waveform number).
std::string scan_table() {
  std::string t;
  for (int c = 1; c <= 27; ++c) t += "col" + std::to_string(c) + " ";
  t += "\n";
  for (int w = 1; w <= 20; ++w) {
    for (int c = 1; c <= 27; ++c) t += " " + (c == 3 ? std::to_string(w) : std::to_string(w + c / 100.0));
    t += "\n";
  }
  return t;
}

std::vector<rt::Child> start_consoles(const kolva_test::TempTree& tree, int n, const fs::path& input) {
  std::vector<rt::Child> children;
  for (int k = 0; k < n; ++k) {
    rt::RunOptions o;
    o.stdout_file = tree.path() / ("console_out" + std::to_string(k) + ".txt");
    o.stderr_to_stdout = true;
    o.stdin_file = input;
    o.cwd = tree.path();
    children.push_back(rt::start({kConsole.string()}, o));
  }
  return children;
}

// Waits for every child, at most `seconds` in all; a child still running
// then is ended and fails the test.
void wait_all(std::vector<rt::Child>& children, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (auto& c : children) {
    while (!rt::finish(c) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!c.done) {
      ADD_FAILURE() << "console " << c.pid << " still runs after " << seconds << " s";
      rt::end(c);
    }
  }
}

// A png that was written to its end: the signature first, the IEND chunk last.
bool png_signed_to_iend(const fs::path& p) {
  const auto bytes = rt::read_file(p);
  static const std::string head = "\x89PNG\r\n\x1a\n", tail = std::string("IEND\xae\x42\x60\x82", 8);
  return bytes && bytes->starts_with(head) && bytes->ends_with(tail);
}

// The scratch folders the consoles left in the tree.
std::vector<std::string> console_scratch(const kolva_test::TempTree& tree) {
  std::vector<std::string> left;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(tree.path() / "bin/scratch", ec))
    if (e.path().filename().string().starts_with("kolva_console-")) left.push_back(e.path().string());
  return left;
}

// Two C-scans of one table (MISC 8) started together: one builds the maps,
// the other builds them after it or is refused while it runs, naming the
// folder; every raw map is whole, and no scratch is left.
TEST(TwoPrograms, CscansOfOneTableDoNotSpoilEachOther) {
  kolva_test::TempTree tree;
  fs::create_directories(tree.path() / "work");
  tree.write("option.txt", ">> Work directory: \r\n" + (tree.path() / "work").string() +
                               "\r\n>> Platform Windows 1 and Linux 2\r\n2\r\n");
  tree.write("scans/plate.txt", scan_table());
  const fs::path dir = tree.path() / "scans";
  const fs::path answers = tree.write("answers.txt", "6\n8\n" + dir.string() + "\n1\n5 4 0.5 0 PLATE\n");
  const kolva_test::NoDisplay nd;
  auto children = start_consoles(tree, 2, answers);
  wait_all(children, 240);

  int done = 0;
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(children[k].status, 0) << k;
    const std::string out = tree.read("console_out" + std::to_string(k) + ".txt");
    const bool built = out.find(" Done. ") != std::string::npos;
    const bool refused =
        out.find("?? The folder " + (dir / "cscan_plate").string() +
                 " is in use by another running program (kolva_console, pid ") != std::string::npos;
    EXPECT_TRUE(built != refused) << out;
    done += built;
  }
  EXPECT_GE(done, 1);
  int raw = 0;
  for (const auto& e : fs::directory_iterator(dir / "cscan_plate/raw")) {
    if (e.path().extension() != ".png") continue;
    ++raw;
    EXPECT_TRUE(png_signed_to_iend(e.path())) << e.path();
  }
  EXPECT_EQ(raw, 17);
  EXPECT_EQ(kolva_test::split_lines(tree.read("scans/cscan_plate/plate.cscan")).size(), 21u);
  EXPECT_TRUE(console_scratch(tree).empty());
  EXPECT_FALSE(fs::exists(tree.path() / "bin/scratch/locks") &&
               !fs::is_empty(tree.path() / "bin/scratch/locks"));
}

}  // namespace

// Every menu item of kolva_console, every question along a sound run of it,
// answered with what a user can mistype: an empty line, a word, nan, 1e400, a
// file that is not there, a folder and a name reaching into a sub-folder. A
// typed answer never ends the run: each run goes on until its input ends and
// then ends as the end of input ends it, in time.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/test_tree.h"
#include "core/process.h"
#include "example_data/example_euler.h"
#include "console_test_support.h"

namespace {

using console_test::kConsole;

namespace fs = std::filesystem;

// A menu item: the answers that reach it and those of a sound run of it (a
// run of the item answered k of them and then the bad answer, for every k).
struct Item {
  std::vector<std::string> path;
  std::vector<std::string> good;
};

std::vector<Item> items() {
  const std::vector<std::string> ones(6, "1");
  std::vector<Item> all;
  all.push_back({{"1"}, {"1", "20"}});
  for (int k = 1; k <= 10; ++k) all.push_back({{"2", std::to_string(k)}, ones});
  all.push_back({{"2", "11"}, {example_data::kEulerFile, "1", "1", "1"}});
  all.push_back({{"2", "12"}, {example_data::kEulerFile, "1", "1"}});
  for (int k : {1, 2, 5, 6, 7, 9}) all.push_back({{"3", std::to_string(k)}, ones});
  all.push_back({{"3", "3"}, {"1", "20", example_data::kEulerFile}});
  all.push_back({{"3", "4"}, {"1", "20", example_data::kEulerFile, "2", example_data::kEulerFile, "0.5"}});
  all.push_back({{"3", "8"}, {"1", "20", "ODF_mtex_example.txt", "1", "1"}});
  // Item 1 stops before the boundary's inclination: a sound answer there
  // writes a map of 20 million points.
  all.push_back({{"4", "1"}, {"1", "10 20 30", "40 50 60"}});
  for (int k = 2; k <= 8; ++k) all.push_back({{"4", std::to_string(k)}, ones});
  for (const char* k : {"1", "2"}) all.push_back({{"5", k}, {"grain_areas_example.txt", "2", "0", "10"}});
  for (int k : {1, 2, 3, 4, 5, 6, 7, 10}) all.push_back({{"6", std::to_string(k)}, ones});
  // The C-scans of the scan table of the tree: the grid and section answers.
  for (const char* k : {"8", "9"}) all.push_back({{"6", k}, {"scans", "1"}});
  for (int k : {1, 2, 4, 5, 6}) all.push_back({{"7", std::to_string(k)}, ones});
  for (int k : {1, 2, 3, 4, 5, 7}) all.push_back({{"7", "3", std::to_string(k)}, {"1", "20", "1"}});
  for (int k = 1; k <= 3; ++k) all.push_back({{"7", "3", "6", std::to_string(k)}, {"10", "5"}});
  // Main-menu item 8, the fraction study, ends the program itself.
  return all;
}

const char* const kBadAnswers[] = {"", "word", "nan", "1e400", "missing.txt", "tmp", "sub/x.txt"};

void write_text(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

std::string read_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct WalkRun {
  std::string what;
  fs::path folder;
  rt::Child child;
};

// The installation tree with its examples, a work folder, and a file one
// folder down (user/Vel_sing/sub/x.txt) that a name with "/" reaches.
void make_tree(const fs::path& root) {
  fs::create_directories(root);
  for (const auto& e : fs::directory_iterator(KOLVA_TREE_DIR))
    if (e.path().filename() != "kolva_console")
      fs::copy(e.path(), root / e.path().filename(), fs::copy_options::recursive);
  fs::create_directories(root / "work");
  fs::create_directories(root / "user/Vel_sing/sub");
  fs::copy_file(root / "user/Vel_sing" / example_data::kEulerFile, root / "user/Vel_sing/sub/x.txt");
  // A scan table of 27 columns, waveform numbers in the third.
  fs::create_directories(root / "scans");
  std::string scan;
  for (int c = 1; c <= 27; ++c) scan += "col" + std::to_string(c) + " ";
  scan += "\n";
  for (int w = 1; w <= 6; ++w) {
    for (int c = 1; c <= 27; ++c) scan += " " + std::to_string(c == 3 ? w : w + c);
    scan += "\n";
  }
  write_text(root / "scans/plate.txt", scan);
  write_text(root / "option.txt", ">> Work directory: \r\n" + (root / "work").string() +
                                                             "\r\n>> Platform Windows 1 and Linux 2\r\n2\r\n");
}

std::string last_line(const std::string& text) {
  const auto lines = kolva_test::split_lines(text);
  for (auto it = lines.rbegin(); it != lines.rend(); ++it)
    if (it->find_first_not_of(" \t\r") != std::string::npos) return *it;
  return {};
}

TEST(AnswerWalk, NoTypedAnswerEndsTheRun) {
  kolva_test::TempTree tree;
  constexpr int kWorkers = 4;
  for (int w = 0; w < kWorkers; ++w) make_tree(tree.path() / ("w" + std::to_string(w)));

  struct Job {
    std::string what;
    std::string input;
  };
  std::vector<Job> jobs;
  for (const Item& it : items())
    for (std::size_t k = 0; k <= it.good.size(); ++k)
      for (const char* bad : kBadAnswers) {
        std::string in, what = "menu";
        for (const std::string& a : it.path) {
          in += a + "\n";
          what += " " + a;
        }
        what += " |";
        for (std::size_t i = 0; i < k; ++i) {
          in += it.good[i] + "\n";
          what += " " + it.good[i];
        }
        what += std::string(" | then \"") + bad + "\"";
        // Enough of the bad answer for every question after it.
        for (int r = 0; r < 30; ++r) in += std::string(bad) + "\n";
        jobs.push_back({what, in});
      }

  std::vector<std::string> faults;
  std::vector<WalkRun> running(kWorkers);
  std::vector<bool> busy(kWorkers, false);
  std::size_t next = 0;
  int active = 0;
  const auto finish_run = [&](WalkRun& r) {
    const std::string out = read_text(r.folder / "console_out.txt");
    const int st = r.child.status;
    const std::string last = last_line(out);
    // The end of input ends a run at a menu (status 0) or inside an item,
    // with the line that says so.
    const bool at_end = st == 0 || (st == 2 && last.find("End of input: no answer to read") != std::string::npos);
    if (!at_end)
      faults.push_back(r.what + ": status " + std::to_string(st) + (st == 124 ? " (out of time)" : "") +
                       ", last line \"" + last + "\"");
  };
  while (next < jobs.size() || active > 0) {
    for (int w = 0; w < kWorkers; ++w) {
      if (busy[w] && rt::finish(running[w].child)) {
        finish_run(running[w]);
        busy[w] = false;
        --active;
      }
      if (!busy[w] && next < jobs.size()) {
        WalkRun& r = running[w];
        r.what = jobs[next].what;
        r.folder = tree.path() / ("w" + std::to_string(w));
        write_text(r.folder / "answers.txt", jobs[next].input);
        rt::RunOptions o;
        o.stdout_file = r.folder / "console_out.txt";
        o.stderr_to_stdout = true;
        o.stdin_file = r.folder / "answers.txt";
        o.cwd = r.folder;
        o.environment = {"DISPLAY="};
        // Every run within a bound: a question asked again and again at the
        // end of input would never end.
        r.child = rt::start({"timeout", "-k", "5", "60", kConsole.string()}, o);
        busy[w] = true;
        ++active;
        ++next;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " of " << jobs.size() << " runs ended early:\n" << all;
}

}  // namespace

// A broad probe of the names a user or a dataset can bring in: about two
// thousand values built from the characters that mean something to a shell,
// Python, gnuplot, TeX or a free-format read, at the start, middle and end of
// a name and before the extensions the programs derive names from. Each
// value must come out of every interpreter exactly as it went in, give a
// report image name of plain characters that no other value shares, and be
// listed as the file system gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/files.h"
#include "core/process.h"
#include "core/state_variables.h"
#include "plots/gnuplot_script.h"
#include "ultrasonic/brenok_listing.h"
#include "ultrasonic/report/brenok_report_figures.h"

namespace {

namespace fs = std::filesystem;
namespace sv = state_variables;

const std::vector<std::string>& fragments() {
  static const std::vector<std::string> f = {
      "'",  "''",   "'''", "''''", "\"",    "`touch pwned`", "$(touch pwned)", "${HOME}", ";touch pwned",
      "|",  "&",    "<",   ">",    "\\",    "^^5c",          "\\input{/etc/passwd}", "%", "#",  "*",
      "?",  "[",    "]",   "{",    "}",     "~",             "!",              "\n",      "\t", "\r",
      " ",  "-",    "--",  ".",    "..",    "2*",            ",",              "=",       "(",  ")",
      "@",  ":",    "\x7f", "\xce\xb3 \xce\xb1", "\xe6\xbc\xa2\xe5\xad\x97"};
  return f;
}

// Every fragment in five positions, each before ten endings.
std::vector<std::string> corpus() {
  const std::vector<std::string> endings = {"",     ".ascan", ".txt", ".png", ".dt01",
                                            ".d01", "_01.ascan", ".tex", " ",  ".."};
  std::set<std::string> seen;
  std::vector<std::string> names;
  for (const std::string& f : fragments())
    for (const std::string& shape : {f, "a" + f + "b", f + f, "Plate" + f, f + "_01"})
      for (const std::string& e : endings)
        if (seen.insert(shape + e).second) names.push_back(shape + e);
  return names;
}

std::vector<std::string> split_at(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::string::size_type from = 0;
  for (auto at = text.find(sep); at != std::string::npos; at = text.find(sep, from)) {
    parts.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  return parts;
}

TEST(HostileNamesProbe, CorpusIsBroad) { EXPECT_GT(corpus().size(), 2000u); }

// One script per interpreter prints every quoted value: what comes back is
// the value itself (a line break too: the gnuplot literal joins it as an
// escape), and no command hidden in a value ran.
TEST(HostileNamesProbe, EveryInterpreterGetsTheValueBack) {
  kolva_test::TempTree tree;
  const std::vector<std::string> names = corpus();
  std::string sh, py = "import sys\n", gp = "set print '-'\n";
  for (const std::string& n : names) {
    sh += "printf '%s\\0' " + rt::shell_quote(n) + "\n";
    py += "sys.stdout.buffer.write(" + rt::python_quote(n) + ".encode('utf-8', 'surrogateescape') + b'\\0')\n";
    gp += "print " + rt::gnuplot_quote(n) + ".\"\\001\"\n";
  }
  ASSERT_TRUE(rt::write_file("probe.sh", sh));
  ASSERT_TRUE(rt::write_file("probe.py", py));
  ASSERT_TRUE(rt::write_file("probe.gp", gp));

  struct Run {
    std::vector<std::string> argv;
    char sep;
    bool blank_for_line_break;
  };
  const std::vector<Run> runs = {{{"sh", "probe.sh"}, '\0', false},
                                 {{"python3", "probe.py"}, '\0', false},
                                 {{"gnuplot", "probe.gp"}, '\x01', false}};
  for (const Run& r : runs) {
    SCOPED_TRACE(r.argv.front());
    int status = -1;
    std::string out = rt::run_capture(r.argv, &status);
    EXPECT_EQ(status, 0);
    // gnuplot ends each print with a line feed after the marker.
    if (r.sep == '\x01') std::erase(out, '\n');
    const std::vector<std::string> back = split_at(out, r.sep);
    ASSERT_EQ(back.size(), names.size());
    for (std::size_t k = 0; k < names.size(); ++k) {
      std::string expected = names[k];
      if (r.blank_for_line_break)
        std::replace_if(expected.begin(), expected.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
      if (r.sep == '\x01') std::erase(expected, '\n');
      EXPECT_EQ(back[k], expected) << k;
    }
  }
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_FALSE(fs::exists(tree.path() / "pwned"));
}

// Report pages name images only by plain characters, and two values never
// share one image.
TEST(HostileNamesProbe, ReportImageNamesArePlainAndDistinct) {
  std::set<std::string> images;
  for (const std::string& n : corpus()) {
    if (n.find('/') != std::string::npos) continue;  // a folder, not part of a file name
    const std::string image = brenok::report_image_name(n + ".png");
    ASSERT_TRUE(image.ends_with(".png")) << image;
    const std::string stem = image.substr(0, image.size() - 4);
    EXPECT_FALSE(stem.empty());
    EXPECT_TRUE(std::all_of(stem.begin(), stem.end(), [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    })) << image;
    EXPECT_TRUE(images.insert(image).second) << "shared: " << image;
  }
}

// File > Open lists every A-scan name a folder can hold as it is, but for
// those with a line break, which it leaves out (naming them).
TEST(HostileNamesProbe, ListingShowsTheFileSystemsNames) {
  kolva_test::TempTree tree;
  sv::kolva_direc = tree.path().string();
  fs::create_directories(tree.path() / "data");
  std::vector<std::string> files;
  for (const std::string& n : corpus()) {
    if (n.find('/') != std::string::npos || !n.ends_with("_01.ascan") || n.size() > 200) continue;
    ASSERT_TRUE(rt::write_file(tree.path() / "data" / n, "")) << n;
    // Hidden files stay out of the listing, as ls leaves them out; so do
    // names with a line break, which no figure or report can be given.
    if (!n.starts_with('.') && n.find_first_of("\n\r") == std::string::npos) files.push_back(n);
  }
  ASSERT_GT(files.size(), 150u);
  std::string cl1;
  int flag2 = 0, nofile = 0, n = 0;
  brenok::feed_filname(tree.path() / "data", brenok::ListingKind::AscanFiles, cl1, sv::lis1, sv::lis2, flag2,
                       sv::kolva_direc, nofile, n);
  std::vector<std::string> listed;
  for (int k = 2; k <= n + 1; ++k) listed.push_back(sv::lis1(k));
  std::sort(files.begin(), files.end());
  std::sort(listed.begin(), listed.end());
  std::vector<std::string> missing, extra;
  std::set_difference(files.begin(), files.end(), listed.begin(), listed.end(), std::back_inserter(missing));
  std::set_difference(listed.begin(), listed.end(), files.begin(), files.end(), std::back_inserter(extra));
  EXPECT_EQ(missing, std::vector<std::string>{});
  EXPECT_EQ(extra, std::vector<std::string>{});
}

}  // namespace

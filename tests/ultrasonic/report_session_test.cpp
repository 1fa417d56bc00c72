// The project-name dialog and the preparation of the report project.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "common/fixed_clock.h"
#include "core/process.h"
#include "report_test_support.h"
#include "ultrasonic/report/brenok_report_session.h"

namespace {

namespace fs = std::filesystem;
namespace sv = state_variables;
using report_test::ReportTree;

TEST(ReportSession, CleaningOfTypedNames) {
  struct Case {
    std::string typed, cleaned;
  };
  const Case cases[] = {
      {"my_test.rev:a|b", "my-test-rev-a-b"},
      {"a%b/c\\d<e>f\"g?h*i", "a-b-c-d-e-f-g-h-i"},
      {" Project Name", "Project Name"},  // the blank of the stored name goes, inner blanks stay
      {"O'Neil & Co #7", "O'Neil & Co #7"},
      {"ab\xff\xc3(",
       "ab?"
       "?("},                          // bytes that are not UTF-8
      {"caf\xc3\xa9", "caf\xc3\xa9"},  // UTF-8 kept
      {"Fe \xce\xb3\r\n\r\nto \xce\xb1", "Fe \xce\xb3 to \xce\xb1"},  // a double line break: one blank
      {"a\n\nb\tc", "a b c"},
      {"", ""},
      {std::string(250, 'x'), std::string(200, 'x')},  // the field holds 200 characters
  };
  for (const auto& c : cases) EXPECT_EQ(brenok::clean_project_name(c.typed), c.cleaned) << c.typed;
}

TEST(ReportSession, ConfigurationLinesAreInertPython) {
  EXPECT_EQ(brenok::config_lines("alloy 7", "2.31.03 "),
            "project_name = 'PROJECT: alloy 7'\nrelease_version = 'KOLVA V2.31.03 '\n");
  // A name written to break out of the string literal stays a string.
  ReportTree tree;
  // The quote would end the Python literal early and the final backslash would swallow its closing
  // quote, so both must be escaped. Running the result in Python and getting the same text back
  // proves more than comparing the escaped form.
  const std::string evil = "x'; open('pwned','w'); y='\\";
  tree.write("c.py", brenok::config_lines(evil, "2.31.03 ") + "print(project_name, end='')\n");
  int status = -1;
  const std::string out = rt::run_capture({"python3", "c.py"}, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out, "PROJECT: " + evil);
  EXPECT_FALSE(fs::exists("pwned"));
}

TEST(ReportSession, OkPreparesTheProject) {
  ReportTree tree;
  kolva_test::FixedClock clock(rt::LocalTime{2019, 3, 5, 14, 32, 10});
  tree.write("reporting/source/file1.rst", "old page\n");
  tree.write("reporting/source/content/images/old.png", "png");
  tree.write("reporting/source/content/images/keep.txt", "table");
  tree.write("reporting/source/content/temp.txt", "table");

  // The answer is queued first because gen_session_file opens the dialog and runs its loop before
  // it returns.
  report_test::answer_project_dialog("my_test.rev:a|b");
  brenok::gen_session_file(0);

  EXPECT_EQ(sv::i_select_other_folder5, 0);
  EXPECT_EQ(sv::project_name, "my-test-rev-a-b");
  // The stored record begins with a blank that the project name in memory does not have.
  EXPECT_EQ(tree.read("bin/project-name.txt"), " my-test-rev-a-b\n");
  const std::string lines =
      "project_name = 'PROJECT: my-test-rev-a-b'\nrelease_version = 'KOLVA V2.31.03 '\n";
  EXPECT_EQ(tree.read("bin/project-name1.txt"), lines);
  // The configuration is the two generated lines followed by the whole template, so settings
  // common to all reports belong in conf_temp.py.
  EXPECT_EQ(tree.read("reporting/source/conf.py"), lines + tree.read("reporting/source/conf_temp.py"));
  // Day, month and two-digit year come first, then the time: 5 March 2019, 14:32:10.
  EXPECT_EQ(sv::c_date_log, "05_03_19_14_32_10");
  // Old section pages and images go, while text tables stay, even inside the images folder. The
  // picture in misc must be there as well, since the parameter page shows it as a figure.
  EXPECT_FALSE(fs::exists("reporting/source/file1.rst"));
  EXPECT_FALSE(fs::exists("reporting/source/content/images/old.png"));
  EXPECT_TRUE(fs::exists("reporting/source/content/images/keep.txt"));
  EXPECT_TRUE(fs::exists("reporting/source/content/temp.txt"));
  EXPECT_TRUE(fs::exists("reporting/source/content/misc/Crit_noise.png"));
  EXPECT_EQ(tree.read("reporting/source/index.rst"),
            ".. toctree::\n   :numbered:\n   :maxdepth: 15\n\n   intro.rst\n   filenames.rst\n   "
            "program-param.rst\n");
}

TEST(ReportSession, DefaultTextIsThePreviousName) {
  ReportTree tree;
  std::string shown;
  kit::test::on_loop("Project name", [&shown](int) {
    shown = kit::test::text(sv::id_i_get_ses_fname);
    kit::test::press(sv::id_i_get_ses_ok);
  });
  brenok::gen_session_file(0);
  EXPECT_EQ(shown, "Project Name");  // first scan of the installation
  EXPECT_EQ(tree.read("bin/project-name.txt"), " Project Name\n");

  // A script answers one loop, so the second dialog needs its own. The field is read inside the
  // loop, while the dialog still exists.
  kit::test::on_loop("Project name", [&shown](int) {
    shown = kit::test::text(sv::id_i_get_ses_fname);
    kit::test::press(sv::id_i_get_ses_ok);
  });
  brenok::gen_session_file(0);
  EXPECT_EQ(shown, " Project Name");  // shown with the blank of the stored record
  // Cleaning removes the blank that came with the stored record, so accepting the default again
  // and again does not add one more blank each time.
  EXPECT_EQ(sv::project_name, "Project Name");
}

// Maps each regular file to its bytes. Comparing two maps therefore finds files that were added,
// removed or changed; directories are not recorded.
std::map<std::string, std::string> snapshot(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    files[e.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

TEST(ReportSession, CancelChangesNoFile) {
  ReportTree tree;
  tree.write("bin/project-name.txt", " old name\n");
  tree.write("reporting/source/index.rst", "old index\n");
  tree.write("reporting/source/file1.rst", "old page\n");
  tree.write("reporting/source/content/images/fig.png", "png");
  sv::c_logfile3 = "";  // nothing may be logged either
  const auto before = snapshot(tree.path());

  report_test::answer_project_dialog("new_name", true);
  brenok::gen_session_file(0);

  // A value of 1 tells the caller that the report was given up; OK leaves it at 0.
  EXPECT_EQ(sv::i_select_other_folder5, 1);
  EXPECT_EQ(snapshot(tree.path()), before);

  // Also on the first scan of an installation, without a stored name.
  fs::remove("bin/project-name.txt");
  const auto first = snapshot(tree.path());
  report_test::answer_project_dialog("new_name", true);
  brenok::gen_session_file(0);
  EXPECT_EQ(snapshot(tree.path()), first);
}

TEST(ReportSession, MissingProjectIsReportedAndAbandoned) {
  ReportTree tree;
  fs::remove_all("reporting/source");
  report_test::answer_project_dialog("name");
  brenok::gen_session_file(0);
  EXPECT_EQ(sv::i_select_other_folder5, 1);
  // The queued answer was never used, which shows that the project is checked before the dialog
  // opens.
  EXPECT_EQ(kit::test::pending_scripts(), 1);  // no dialog was opened
  const auto dialogs = kit::test::dialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].kind, "MESSAGE");
  EXPECT_EQ(dialogs[0].title, "Message");
  EXPECT_EQ(tree.log().rfind("?? ", 0), 0u) << tree.log();
  EXPECT_FALSE(fs::exists("bin/project-name1.txt"));
}

}  // namespace

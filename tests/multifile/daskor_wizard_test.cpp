// The Import Wizard and the Load Multiple Files window on the example
// Dilatometry project: the OPEN road to a load, the guard, the way out
// without a dataset, the two recursions (more files, another folder), the
// window's own folder choice, remembered choices, IMPORT DATA and the check
// of the preselected project.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "common/awkward_names.h"
#include "daskor_opening_fixture.h"
#include "multifile/files/daskor_wizard.h"
#include "shell/guibox_config.h"

namespace {

using namespace daskor_test;
namespace kt = kit::test;

class DaskorWizardTest : public DaskorOpeningTest {
 protected:
  void SetUp() override {
    DaskorOpeningTest::SetUp();
    copy_example();
    sv::id_lisfi.fill(0);
    sv::id_lisfi2.fill(0);
    cooling = sv::das_direc + "/Dilatometry/Cooling";
  }
  // The wizard's choice: project `project`, dataset `data` (0: none).
  void wizard(int project, int data) {
    kt::on_loop("Import Wizard", [=](int) {
      if (project > 0) {
        EXPECT_TRUE(kt::choose(sv::id_m3(2), project));
      }
      if (data > 0) {
        EXPECT_TRUE(kt::choose(sv::id_m3(4), data));
      }
    });
  }
  // A file dialog on the Cooling dataset running `script`.
  void dialog(std::function<void()> script) {
    kt::on_loop(cooling, [script](int) { script(); });
  }
  static std::vector<std::string> choices_file() { return kolva_test::lines_of("bin/initfilewizard.txt"); }
  // True when a status-log line ends with `text`.
  static bool logged(const std::string& text) {
    for (const auto& l : status_log())
      if (l.size() >= text.size() && l.compare(l.size() - text.size(), text.size(), text) == 0) return true;
    return false;
  }
  int count_dialogs(const std::string& kind) {
    int n = 0;
    for (const auto& d : kt::dialogs()) n += d.kind == kind;
    return n;
  }
  std::string cooling;
};

TEST_F(DaskorWizardTest, OpenChoosesThreeFilesAutomaticallyAndRefreshesThePanel) {
  wizard(2, 2);
  dialog([] {
    EXPECT_TRUE(kt::choose(daskor::iid(1), 2));
    EXPECT_EQ(kt::cell(sv::i_table, 1, 1), "C1:Time(s)");
    EXPECT_NE(kit::gwgtbf(sv::i_table, 2, 2), 0.0);
    EXPECT_TRUE(kt::choose(sv::i_fil_num, 4));
  });
  daskor::maingui3_1(0);
  EXPECT_EQ(kt::pending_scripts(), 0);
  EXPECT_EQ(sv::namefileloaded.rfind(
                "1-BLACK  - cool_005Ks.txt (l:120)|2-RED    - cool_010Ks.txt (l:98)|3-H_BLUE - cool_020Ks.txt (l:100)|"
                "4-H_GREEN- Blank (l:0)",
                0),
            0u)
      << sv::namefileloaded;
  EXPECT_EQ(kt::items(sv::ip2_m3).size(), 10u);
  EXPECT_EQ(sv::multi_n, 3);
  EXPECT_EQ(sv::nc_m3, 3);
  EXPECT_EQ(sv::multfil(2), cooling + "/cool_010Ks.txt");
  EXPECT_EQ(sv::count_m3, 1);
  EXPECT_EQ(sv::i_wiz_open, 0);
  EXPECT_EQ(kt::value(sv::id3_wf), 100.0);
  EXPECT_EQ(kt::value(sv::id3_wf1), 0.0);
  EXPECT_EQ(kt::selected(sv::id_flow), 1);
  EXPECT_TRUE(kt::active(sv::i_blow4));
  EXPECT_NE(message().find("Request #"), std::string::npos);
  // The choices file: six and fifteen integers, the project, dataset and
  // first file remembered, the rest ones (the all-zero sets became ones).
  const auto lines = choices_file();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(kolva_test::numbers(lines[0]), std::vector<double>(6, 1.0));
  EXPECT_EQ(kolva_test::numbers(lines[1]),
            (std::vector<double>{2, 2, 0, 0, 2, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
  const auto log = status_log();
  int slot_lines = 0;
  for (const auto& l : log) slot_lines += l.find("File   1: cool_005Ks.txt") != std::string::npos;
  EXPECT_EQ(slot_lines, 1);
}

// A fit of the dataset before does not stay in the fit panel once another
// dataset is opened: its captions and its lists are those of no fit.
TEST_F(DaskorWizardTest, OpenClearsTheFitPanelOfTheDatasetBefore) {
  sv::countfit = 1;
  sv::d_a_v1(1) = 12.5;
  sv::fc_fit5 = "1.a:     1.2500E+01 +/-     3.0000E-01";
  sv::fc_fit3 = "1. # deg. freedom:    38";
  kit::swgatt(sv::i_fit5, sv::fc_fit5, "LIST");
  kit::swgatt(sv::i_fit2, sv::fc_fit3, "LIST");
  kit::swgtxt(sv::i_fit1, "Linear fit");
  wizard(2, 2);
  dialog([] { EXPECT_TRUE(kt::choose(daskor::iid(1), 2)); });
  daskor::maingui3_1(0);
  EXPECT_EQ(sv::countfit, 0);
  EXPECT_EQ(sv::d_a_v1(1), 0.0);
  ASSERT_EQ(kt::items(sv::i_fit5).size(), 10u);
  EXPECT_EQ(kt::items(sv::i_fit5)[0], "1.a:     0.0000E+00 +/-     0.0000E-00");
  EXPECT_EQ(kt::items(sv::i_fit2)[0], "1. # deg. freedom:  0");
  EXPECT_EQ(std::string(rt::strip(kt::text(sv::i_fit1))), "Nonlinear Least square fitting");
}

TEST_F(DaskorWizardTest, SecondOpeningOnlyShowsItsMessage) {
  struct Case {
    void (*open)(int);
    const char* text;
  };
  for (const Case& c : {Case{daskor::maingui3_1, "File wizard already opened, locate the window in your Desktop"},
                        Case{daskor::maingui3_2, "File wizard already opened, locate windows in the Desktop"}}) {
    kt::clear_dialogs();
    sv::i_wiz_open = 1;
    const size_t forms = kt::forms().size();
    fs::remove("bin/initfilewizard.txt");
    c.open(0);
    ASSERT_EQ(kt::dialogs().size(), 1u);
    EXPECT_EQ(kt::dialogs()[0].text, c.text);
    EXPECT_EQ(kt::dialogs()[0].title, "Message");
    EXPECT_EQ(kt::forms().size(), forms);
    EXPECT_EQ(choices_file().size(), 2u);
  }
}

TEST_F(DaskorWizardTest, NoDatasetEndsWithItsMessageAndTheWizardOpensAgain) {
  load_tables(2, 5, 3);
  const std::string loaded = sv::namefileloaded;
  wizard(2, 0);
  daskor::maingui3_1(0);
  // Shown and logged; the refresh of the data loaded before then shows its
  // request line.
  EXPECT_TRUE(logged("  No file found, press load file"));
  EXPECT_EQ(message().rfind("Request #", 0), 0u);
  EXPECT_EQ(sv::count_m3, 0);
  EXPECT_EQ(sv::i_wiz_open, 0);
  EXPECT_EQ(sv::namefileloaded, loaded);
  wizard(0, 0);
  daskor::maingui3_1(0);
  EXPECT_EQ(kt::pending_scripts(), 0);
}

TEST_F(DaskorWizardTest, NoFileChosenLeavesTheLoadedDataAndOnlyActivatesUpdate) {
  load_tables(2, 5, 3);
  const std::string loaded = sv::namefileloaded;
  wizard(2, 2);
  dialog([] {});
  daskor::maingui3_1(0);
  EXPECT_EQ(sv::multi_n, 0);
  EXPECT_EQ(sv::count_m3, 0);
  EXPECT_EQ(message(), " No file found, press load file");
  EXPECT_EQ(sv::namefileloaded, loaded);
  EXPECT_TRUE(kt::active(sv::iparam3));
}

TEST_F(DaskorWizardTest, AnotherFolderOpensTheWizardAgainCountingFromOne) {
  wizard(2, 2);
  dialog([] { EXPECT_TRUE(kt::press_label("Choose from another folder")); });
  wizard(0, 2);
  dialog([] { EXPECT_TRUE(kt::choose(sv::i_fil_num, 2)); });
  daskor::maingui3_1(0);
  EXPECT_EQ(kt::pending_scripts(), 0);
  EXPECT_EQ(sv::count_m3, 1);
  EXPECT_EQ(sv::multi_n, 1);
  EXPECT_EQ(sv::i_select_other_folder, 0);
}

TEST_F(DaskorWizardTest, MoreFilesGoesToTheTenFileDialogAndLoadsSix) {
  wizard(2, 2);
  dialog([] { EXPECT_TRUE(kt::press_label("Load more than 4 files")); });
  dialog([] {
    EXPECT_EQ(kt::find("Load more than 4 files"), 0);
    EXPECT_TRUE(kt::choose(sv::i_fil_num, 7));
  });
  daskor::maingui3_1(0);
  EXPECT_EQ(kt::pending_scripts(), 0);
  EXPECT_EQ(sv::multi_n, 6);
  EXPECT_EQ(sv::i_sendmorefile, 0);
  EXPECT_EQ(sv::count_m3, 1);
  EXPECT_NE(sv::namefileloaded.find("|6-CYAN   - cool_100Ks.txt (l:80)|7-BROWN  - Blank (l:0)"), std::string::npos);
  EXPECT_EQ(sv::nlinef(4), 150);
}

TEST_F(DaskorWizardTest, TenFileDialogBackToTheWizard) {
  sv::i_sendmorefile = 1;
  sv::jname(4) = cooling;
  sv::dum1 = cooling;
  dialog([] { EXPECT_TRUE(kt::press_label("Choose from another folder")); });
  wizard(2, 2);
  dialog([] { EXPECT_TRUE(kt::choose(sv::i_fil_num, 3)); });
  daskor::maingui3_2(0);
  EXPECT_EQ(kt::pending_scripts(), 0);
  EXPECT_EQ(sv::multi_n, 2);
  EXPECT_EQ(sv::i_wiz_open, 0);
  EXPECT_EQ(sv::fname2(2), "cool_010Ks.txt");
}

TEST_F(DaskorWizardTest, LoadMultipleFilesWindowChoosesItsOwnFolder) {
  kt::on_loop("Load Multiple Files", [](int) {
    EXPECT_EQ(kt::items(sv::id_m3(4)), (std::vector<std::string>{"Blank"}));
    EXPECT_TRUE(kt::choose(sv::id_m3(2), 2));
    EXPECT_TRUE(kt::choose(sv::id_m3(4), 2));
  });
  dialog([] { EXPECT_TRUE(kt::choose(sv::i_fil_num, 5)); });
  daskor::maingui3_2(0);
  EXPECT_EQ(kt::pending_scripts(), 0);
  EXPECT_EQ(sv::multi_n, 4);
  EXPECT_EQ(sv::id_lisfi2(3), 2);
  EXPECT_EQ(sv::dum1, cooling);
  // Left on the blank dataset: the message, nothing loaded anew.
  kt::on_loop("Load Multiple Files", [](int) { EXPECT_TRUE(kt::choose(sv::id_m3(4), 1)); });
  daskor::maingui3_2(0);
  EXPECT_TRUE(logged("  No file found, press load file"));
  EXPECT_EQ(sv::multi_n, 4);
  EXPECT_EQ(sv::count_m3, 0);
}

TEST_F(DaskorWizardTest, RememberedProjectOpensWithItsDatasetsListed) {
  sv::id_lisfi2.fill(1);
  sv::id_lisfi2(1) = 2;
  sv::id_lisfi2(2) = 2;
  kt::on_loop("Import Wizard", [](int) {
    EXPECT_EQ(kt::items(sv::id_m3(4)).size(), 2u);
    EXPECT_EQ(kt::selected(sv::id_m3(4)), 2);
  });
  dialog([] { EXPECT_TRUE(kt::choose(sv::i_fil_num, 2)); });
  daskor::maingui3_1(0);
  EXPECT_EQ(kt::pending_scripts(), 0);
  EXPECT_EQ(sv::multi_n, 1);
}

TEST_F(DaskorWizardTest, ImportDataEndsTheWizardWithoutAFileDialog) {
  tree.write("outside/proj/ds/run1.txt", "t v\n1 2\n3 4\n");
  sv::id_lisfi2.fill(1);
  sv::id_lisfi2(1) = 2;
  sv::id_lisfi2(2) = 2;  // a dataset is preselected: still no dialog follows
  kt::on_loop("Import Wizard", [&](int) {
    kt::answer_file((tree.path() / "outside/proj/ds/run1.txt").string());
    EXPECT_TRUE(kt::press(sv::i_importdata));
  });
  daskor::maingui3_1(0);
  EXPECT_EQ(kt::pending_scripts(), 0);
  EXPECT_EQ(sv::multi_n, 1);
  EXPECT_EQ(sv::import_data_ind, 0);
  EXPECT_EQ(sv::i_wiz_open, 0);
  EXPECT_EQ(sv::namefileloaded.substr(0, 24), "1-BLACK  - run1.txt (l:2");
  for (int f : kt::forms()) EXPECT_NE(kt::label(f), cooling);
}

TEST_F(DaskorWizardTest, PreselectedProjectIsCheckedForASingleBlankName) {
  // One dataset with a blank: asked by the check of the preselected project
  // and again by the dataset listing (answered no); two such datasets: once.
  struct Case {
    std::vector<std::string> datasets;
    int questions;
  };
  for (const Case& c : {Case{{"my data"}, 2}, Case{{"my data", "more data"}, 1}, Case{{"x Blank(CANCEL)"}, 1}}) {
    SCOPED_TRACE(c.datasets.front());
    fs::remove_all(tree.path() / "w");
    for (const auto& d : c.datasets) fs::create_directories(tree.path() / "w" / "P" / d);
    sv::id_lisfi2.fill(1);
    sv::id_lisfi2(1) = 2;
    kt::clear_dialogs();
    for (int k = 0; k < c.questions; ++k) kt::answer_yes_no(0);
    kt::on_loop("Import Wizard", [](int) {});
    sv::i_wiz_open = 0;
    daskor::maingui3_1(0);
    EXPECT_EQ(count_dialogs("YESNO"), c.questions);
    for (const auto& d : c.datasets) EXPECT_TRUE(fs::exists(tree.path() / "w" / "P" / d));
  }
}

// Projects, datasets and files under names that a free-format read would cut
// or count ("2*", ",", a blank, a quote), that hold the list separator "|" or
// a tab, or are Greek or CJK: each one chosen in the wizard and its file
// dialog is the one loaded, the lists keep one item per entry, and nothing
// is created or renamed in the work directory.
TEST_F(DaskorWizardTest, EachAwkwardNameChosenLoadsItsOwnFile) {
  std::vector<std::string> names = kolva_test::awkward_names(".txt");
  names.pop_back();  // paths are texts of 255 characters: no room for a 255-byte name
  const fs::path w = tree.path() / "w";
  fs::remove_all(w);  // only these projects
  const auto value = [](size_t i, size_t j) { return static_cast<double>(100 * i + j + 1); };
  for (size_t i = 0; i < names.size(); ++i) {
    fs::create_directories(w / names[i] / names[i]);
    for (size_t j = 0; j < names.size(); ++j)
      ASSERT_TRUE(rt::write_file(w / names[i] / names[i] / names[j],
                                 "t v\n1 " + std::to_string(static_cast<int>(value(i, j))) + "\n2 3\n"));
  }
  const auto entries = [&w] {
    std::set<std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(w)) all.insert(e.path().string());
    return all;
  };
  const std::set<std::string> before = entries();
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  const auto position = [&sorted](const std::string& name) {
    return static_cast<int>(std::find(sorted.begin(), sorted.end(), name) - sorted.begin()) + 2;
  };
  const auto shown = [](std::string s) {
    std::replace(s.begin(), s.end(), '|', '?');
    std::replace(s.begin(), s.end(), '\t', '?');
    return s;
  };
  const size_t n = names.size();
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 3) % n;  // the file differs from the folders' name
    SCOPED_TRACE(names[i] + " / " + names[j]);
    const int p = position(names[i]), f = position(names[j]);
    kt::on_loop("Import Wizard", [&](int) {
      EXPECT_EQ(kt::items(sv::id_m3(2)).size(), n + 1);
      EXPECT_TRUE(kt::choose(sv::id_m3(2), p));
      const auto datasets = kt::items(sv::id_m3(4));
      ASSERT_EQ(datasets.size(), 2u);
      EXPECT_TRUE(datasets[1].ends_with("-->" + shown(names[i]))) << datasets[1];
      EXPECT_TRUE(kt::choose(sv::id_m3(4), 2));
    });
    const fs::path folder = w / names[i] / names[i];
    kt::on_loop(folder.string(), [&](int) {
      EXPECT_EQ(kt::items(daskor::iid(1)).size(), n + 1);
      EXPECT_TRUE(kt::choose(daskor::iid(1), f));
    });
    daskor::maingui3_1(0);
    EXPECT_EQ(kt::pending_scripts(), 0);
    ASSERT_EQ(sv::multi_n, 1);
    EXPECT_EQ(sv::multfil(1), (folder / names[j]).string());
    EXPECT_EQ(sv::fmatrix(1, 2, 1), value(i, j));
    EXPECT_EQ(sv::namefileloaded.rfind("1-BLACK  - " + shown(names[j]) + " (l:2)", 0), 0u)
        << sv::namefileloaded;
  }
  EXPECT_EQ(entries(), before);
}

}  // namespace

namespace {

// Width of a PNG or GIF picture from its header (0: neither).
int picture_width(const fs::path& file) {
  const std::string b = rt::read_file(file).value_or("");
  auto byte = [&](size_t i) { return static_cast<unsigned char>(b[i]); };
  if (b.size() > 24 && b.compare(1, 3, "PNG") == 0) return (byte(16) << 24) | (byte(17) << 16) | (byte(18) << 8) | byte(19);
  if (b.size() > 10 && b.compare(0, 3, "GIF") == 0) return byte(6) | (byte(7) << 8);
  return 0;
}

// The logo of the wizard (table 1) and of the Load Multiple Files window
// (table 2, none below 25 pixels): each step names a shipped picture of at
// least the step's size.
// A work directory without a project folder (as a first start leaves it):
// OPEN and the Load Multiple Files window say where they looked and where the
// examples are, in a box and the message line, and still open (IMPORT DATA).
TEST_F(DaskorOpeningTest, AWorkDirectoryWithoutProjectsSaysWhereTheExamplesAre) {
  fs::create_directories(sv::das_direc);
  fs::create_directories(tree.path() / "examples" / "Dilatometry" / "Cooling");
  sv::kolva_direc = tree.path().string();
  const std::string hint =
      guibox::no_dataset_hint("OPEN lists the project folders", sv::das_direc, sv::kolva_direc);
  EXPECT_NE(hint.find("|The examples: the DASKOR tables in " + tree.path().string() +
                      "/examples/Dilatometry/Cooling (project Dilatometry, dataset Cooling)"),
            std::string::npos)
      << hint;
  for (const char* title : {"Import Wizard", "Load Multiple Files"}) {
    SCOPED_TRACE(title);
    bool opened = false;
    kt::on_loop(title, [&](int) { opened = true; });
    kt::clear_dialogs();
    sv::i_wiz_open = 0;
    if (std::string(title) == "Import Wizard") daskor::maingui3_1(0);
    else daskor::maingui3_2(0);
    EXPECT_TRUE(opened);
    const auto d = kt::dialogs();
    EXPECT_EQ(std::count_if(d.begin(), d.end(), [&](const kt::DialogRecord& r) { return r.text == hint; }),
              1);
    const auto log = status_log();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [&](const std::string& l) {
                              return after_stamp(l).find(
                                         "OPEN lists the project folders of " + sv::das_direc +
                                         ", and it holds none. The examples: ") != std::string::npos;
                            }),
              title == std::string("Import Wizard") ? 1 : 2);
  }
}

TEST(DaskorOpeningLogos, EachStepNamesAShippedPictureOfItsSize) {
  struct Case {
    int table, length;
    std::string file;
    int width;
  };
  for (const Case& c : {Case{1, 160, "logo3_150.png", 150}, Case{1, 99, "logo3_100.png", 100},
                        Case{1, 50, "logo3_75.png", 75}, Case{1, 3, "logo3_25.png", 25},
                        Case{2, 100, "11.gif", 120}, Case{2, 75, "logo3_100.png", 100},
                        Case{2, 74, "logo3_75.png", 75}, Case{2, 25, "logo3_25.png", 25}, Case{2, 24, "", 0}}) {
    SCOPED_TRACE(::testing::Message() << c.table << " " << c.length);
    const std::string file = guibox::logo_file(c.length, c.table);
    EXPECT_EQ(file, c.file.empty() ? "" : "./lib/" + c.file);
    if (!c.file.empty()) {
      const fs::path shipped = fs::path(KOLVA_TREE_DIR) / "lib" / c.file;
      EXPECT_EQ(picture_width(shipped), c.width);
    }
  }
}

}  // namespace

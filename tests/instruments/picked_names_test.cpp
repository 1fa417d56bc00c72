// The instrument tools' pickers and typed names over names a free-format
// read would cut or take for another ("2*x", "a,b", "a b", a leading dash or
// quote, a tab, "|", 255 bytes, Greek and CJK): the file chosen or typed is
// the file read, and nothing is written under another name.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/awkward_names.h"
#include "common/console_run.h"
#include "common/test_tree.h"
#include "instruments/calcbox_stress_strain.h"
#include "instruments/instruments_test_support.h"
#include "instruments/kavros_scan_merge.h"
#include "instruments/kavros_table_text.h"
#include "instruments/kavros_weld.h"
#include "services/editbox_listing.h"

namespace {

namespace fs = std::filesystem;

// Any name over 40 bytes gets the one fixed label, which keeps a failure message readable; a
// second long name in the list would share that label.
std::string trace(const std::string& n) {
  return n.size() > 40 ? "the 255-byte name" : editbox::shown_name(n);
}

// Files listed oldest first come in the order of `names`.
void age_in_order(const fs::path& folder, const std::vector<std::string>& names) {
  // The times start an hour back and rise by one second per name, so no two files share a stamp
  // and the order does not hang on how fast they were written.
  const auto t0 = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (std::size_t k = 0; k < names.size(); ++k)
    fs::last_write_time(folder / names[k], t0 + std::chrono::seconds(k));
}

// The files of a folder (not its sub-folders or dot files), in name order.
std::vector<std::string> files_in(const fs::path& folder) {
  std::vector<std::string> v;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_regular_file() && !e.path().filename().string().starts_with('.'))
      v.push_back(e.path().filename().string());
  // A directory iterator gives its entries in no set order, so the sort is what makes the result
  // repeatable.
  std::sort(v.begin(), v.end());
  return v;
}

TEST(PickedNames, WeldScanReadsTheChosenTable) {
  kolva_test::NoDisplay no_display;
  kolva_test::TempTree tree;
  const fs::path data = tree.path() / "weld, data";
  tree.write("lib/kolva_settings.txt", "weld_scan_folder = " + data.string() + "\n");
  const std::vector<std::string> names = kolva_test::awkward_names(".txt");
  // Table k names its second column Xk, so both the printed column name and the result's file name
  // tell which table was really read.
  for (std::size_t k = 0; k < names.size(); ++k)
    tree.write("weld, data/" + names[k], "Index X" + std::to_string(k) + "\n1 5\n2 7\n");
  // Writing a file renews its time, so the ages are set only after the last table is written. From
  // then on the answer k + 1 picks names[k].
  age_in_order(data, names);
  for (std::size_t k = 0; k < names.size(); ++k) {
    const std::string& n = names[k];
    SCOPED_TRACE(trace(n));
    // The fed lines answer, in order, the file number, column 2 and the threshold maximum 1e4.
    const std::string out =
        kolva_test::run_fed(std::to_string(k + 1) + "\n2\n1e4\n", kavros::bravimetron_process);
    // The column names come from the chosen table's own header.
    EXPECT_NE(out.find(" : \x1b[1;36mX" + std::to_string(k) + "\x1b[0m"), std::string::npos) << out;
    // The four bytes of ".txt" are cut before the column is added: "a b.txt" at k = 3 would give
    // "RESULTS/a b_WS-X3.txt".
    const std::string result = "RESULTS/" + n.substr(0, n.size() - 4) + "_WS-X" + std::to_string(k) + ".txt";
    if (n.size() == 255) {
      // The 251 bytes left of this name and the ten of an ending such as "_WS-X0.txt" make 261,
      // over the 255 a file name may have, so a message is expected in place of a file.
      EXPECT_NE(out.find(" cannot be written."), std::string::npos) << out;
    } else {
      EXPECT_TRUE(fs::exists(data / result)) << out;
    }
  }
  const auto results = files_in(data / "RESULTS");
  // One result per table but the 255-byte one. Only names ending in ".txt" count, because the tool
  // also puts a ".txt.png" figure beside each table.
  EXPECT_EQ(
      std::count_if(results.begin(), results.end(), [](const std::string& f) { return f.ends_with(".txt"); }),
      static_cast<long>(names.size() - 1));
}

TEST(PickedNames, StressStrainTypedFolderAndChosenTable) {
  kolva_test::TempTree tree;
  std::vector<std::string> names = kolva_test::awkward_names("_FS.txt");
  std::sort(names.begin(), names.end());  // listed by name
  const std::string fmax = "time(s) amp\n0.5 6\n";
  // The scan time 0.5 lies between the two rows, so the match is the row at 1.0, whose stress 100
  // + k differs from table to table.
  for (std::size_t k = 0; k < names.size(); ++k)
    tree.write("Data/TRASKEL/a, b test/" + names[k],
               "Time Strain Stress\n0 0 0\n1.0 0.1 " + std::to_string(100 + k) + "\n");
  for (std::size_t k = 0; k < names.size(); ++k) {
    SCOPED_TRACE(trace(names[k]));
    // The tool rewrites this file with two more columns, so each round starts from a fresh copy;
    // otherwise the second round would find six numbers on the line, not four.
    tree.write("Data/TRASKEL/a, b test/s_Fmax.txt", fmax);
    // The folder is typed with a blank at each end, which must be dropped while its comma and
    // inner blanks stay.
    const std::string out = kolva_test::run_fed(" a, b test \n" + std::to_string(k + 1) + "\n1\n1 2 3\n1\n",
                                                calcbox::dyn_rex_file);
    const auto lines = kolva_test::split_lines(tree.read("Data/TRASKEL/a, b test/s_Fmax.txt"));
    ASSERT_EQ(lines.size(), 2u) << out;
    const auto v = kavros::line_numbers(lines[1], 5);
    ASSERT_EQ(v.size(), 4u) << out;
    EXPECT_EQ(v[3], 100.0 + static_cast<double>(k));  // the stress of the chosen table
  }
  // The one extra file is s_Fmax.txt; a higher count would mean something was written under
  // another name.
  EXPECT_EQ(files_in(tree.path() / "Data/TRASKEL/a, b test").size(), names.size() + 1);
}

using instruments_test::put;

// An SCN file of nbx x 1 waveforms of 32 samples, each sample holding seed.
std::string scn(int nbx, int seed) {
  // A 16-byte header comes first, then two bytes per sample: nbx = 2 gives 16 + 128 = 144 bytes.
  std::string s(16 + static_cast<std::size_t>(2 * 32 * nbx), '\0');
  put<std::int16_t>(s, 0, 12);
  // Conversion refuses waveforms of fewer than 30 samples, so 32 keeps these files usable for both
  // the merge and the conversion.
  put<std::int16_t>(s, 2, 32);
  put<float>(s, 4, 0.01f);
  put<std::int16_t>(s, 8, static_cast<std::int16_t>(nbx));
  put<std::int16_t>(s, 10, 1);
  put<std::int16_t>(s, 12, 50);
  put<std::int16_t>(s, 14, 20);
  for (int k = 0; k < 32 * nbx; ++k)
    put<std::int16_t>(s, 16 + 2 * static_cast<std::size_t>(k), static_cast<std::int16_t>(seed));
  return s;
}

TEST(PickedNames, ScnMergeJoinsEveryPartUnderTheTypedName) {
  kolva_test::TempTree tree;
  std::vector<std::string> names = kolva_test::awkward_names(".scn");
  // The merge takes its parts in name order, so the expected bytes must be gathered in that order
  // too.
  std::sort(names.begin(), names.end());
  std::string joined;
  for (std::size_t k = 0; k < names.size(); ++k) {
    // Seeds start at 1, so each part's samples differ from the zero fill and from the other
    // parts', and a lost or swapped part shows.
    const std::string part = scn(2, static_cast<int>(k + 1));
    tree.write("user/scn/combine/" + names[k], part);
    joined += part.substr(16);
  }
  // The outer blanks and the quotes are not part of the name; the blank inside it is.
  const std::string out = kolva_test::run_fed("  'all parts'  \n", kavros::combine_scn);
  for (const auto& n : names)
    EXPECT_NE(out.find("File  user/scn/combine/" + n + "  #Waveform:        2"), std::string::npos)
        << trace(n) << out;
  const std::string m = tree.read("user/scn/combine/all parts.scn");
  ASSERT_EQ(m.size(), 16 + joined.size()) << out;
  EXPECT_EQ(m.substr(16), joined);
  EXPECT_EQ(files_in(tree.path() / "user/scn/combine").size(), names.size() + 1)
      << testing::PrintToString(files_in(tree.path() / "user/scn/combine"));
}

TEST(PickedNames, ScnConversionConvertsTheChosenFile) {
  kolva_test::TempTree tree;
  const std::vector<std::string> names = kolva_test::awkward_names(".scn");
  // File k holds k + 1 waveforms, so the length of the trigger file written from it tells which
  // file was converted.
  for (std::size_t k = 0; k < names.size(); ++k)
    tree.write("user/scn/" + names[k], scn(static_cast<int>(k + 1), 3));
  age_in_order(tree.path() / "user/scn", names);
  for (std::size_t k = 0; k < names.size(); ++k) {
    const std::string& n = names[k];
    SCOPED_TRACE(trace(n));
    const std::string out = kolva_test::run_fed(std::to_string(k + 1) + "\n", kavros::convert_scn_to_ascan);
    // The stem also names ".dt01". For the longest name that is 251 + 5 = 256 bytes, so the round
    // ends before that file is read.
    const std::string stem = n.substr(0, n.size() - 4);
    if (n.size() == 255) {
      EXPECT_NE(out.find("?? "), std::string::npos) << out;  // no room for "_01.ascan"
      continue;
    }
    // One trigger line per waveform of the chosen file.
    EXPECT_EQ(kolva_test::split_lines(tree.read("user/scn/" + stem + ".dt01")).size(), k + 2) << out;
  }
  // Each converted file adds three: "_01.ascan", ".dt01" and ".d01". The 255-byte name adds none,
  // not even a partial set.
  EXPECT_EQ(files_in(tree.path() / "user/scn").size(), names.size() + 3 * (names.size() - 1))
      << testing::PrintToString(files_in(tree.path() / "user/scn"));
}

}  // namespace

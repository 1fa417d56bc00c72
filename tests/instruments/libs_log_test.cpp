// LIBS datalogging: the record splitter, the joined table and its figures.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/console_run.h"
#include "common/test_tree.h"
#include "core/state_common.h"
#include "instruments/instruments_test_support.h"
#include "instruments/kavros_libs_log.h"

namespace {

namespace fs = std::filesystem;

using instruments_test::words;

// A log line: date, days, recipe, then the values v, v + 1, ... of n fields,
// ended by a comma or not.
std::string log_line(const std::string& date, const std::string& recipe, int n, double v, bool last_comma = true) {
  // The time moves on by v hours, so v = 1 gives 43221.541667; to_string keeps six decimals, which
  // is why the readers of this field compare with a tolerance.
  std::string s = date + "," + std::to_string(43221.5 + v / 24) + "," + recipe;
  for (int k = 0; k < n; ++k) s += "," + std::to_string(v + k);
  return s + (last_comma ? "," : "");
}

// A record has the date, the days and the recipe as fields 1 to 3 and the 39 quantities as fields
// 4 to 42. Since q counts from 0, q[k] is field k + 4, whereas unreadable lists 1-based field
// numbers.
TEST(LibsLog, RecordsSplitAtTheirCommas) {
  const auto full = kavros::split_log_record(log_line("01/05/2018 12:00", "RECIPEZinc bath", 39, 1));
  EXPECT_EQ(full.date, "01/05/2018 12:00");
  EXPECT_NEAR(full.days, 43221.5 + 1.0 / 24, 1e-6);
  // The word RECIPE in front is taken off and the blank inside the name is kept.
  EXPECT_EQ(full.recipe, "Zinc bath");
  EXPECT_EQ(full.q[0], 1);
  EXPECT_EQ(full.q[38], 39);
  EXPECT_TRUE(full.unreadable.empty());

  // Text after the last comma is no field: the 39th value is missing.
  const auto short_line = kavros::split_log_record(log_line("d", "RECIPEZ", 39, 1, false));
  // Value 38 is still closed by the comma before the last number, so only the final quantity is
  // lost.
  EXPECT_EQ(short_line.q[37], 38);
  EXPECT_TRUE(std::isnan(short_line.q[38]));

  // Fields beyond the 42nd are ignored; an empty field is NaN without a
  // complaint, a word is NaN and named.
  std::string fields = "d,1.5,RECIPE,2,,abc";
  for (int k = 7; k <= 42; ++k) fields += "," + std::to_string(k);
  // The loop ends with field 42, so "oops" is field 43 and must not appear among the unreadable
  // ones.
  const auto extra = kavros::split_log_record(fields + ",oops,");
  EXPECT_TRUE(std::isnan(extra.q[1]));
  EXPECT_TRUE(std::isnan(extra.q[2]));
  // Field 5 is empty and field 6 is "abc". Both give NaN, but only the word is reported.
  EXPECT_EQ(extra.unreadable, std::vector<int>{6});
  EXPECT_EQ(extra.q[38], 42);

  // What does not read as a record: numbers that are not finite, text fields
  // of raw bytes.
  const struct {
    // Each row pairs a line with the fields it must report. 1e999 is too large for a double and so
    // counts as not finite; accented letters in valid UTF-8 pass as text, while control and stray
    // bytes do not.
    std::string line;
    std::vector<int> unreadable;
  } faults[] = {
      {"d,nan,RECIPE,1,", {2}},
      {"d,1,RECIPE,inf,2,-inf,", {4, 6}},
      {"d,1,RECIPE,1e999,", {4}},
      {"d,1,RECIPE,NaN,", {4}},
      {std::string("\x01\xff\x7f,1,RECIPE,1,"), {1}},
      {std::string("d,1,RECIPE\x00\x9c,1,", 15), {3}},  // the NUL kept: 15 bytes
      {"Zone \xc3\xa9t\xc3\xa9,1,RECIPE caf\xc3\xa9,1,", {}},
  };
  for (const auto& f : faults) EXPECT_EQ(kavros::split_log_record(f.line).unreadable, f.unreadable) << f.line;
  // Without a comma no field is closed, so the count is 0.
  EXPECT_EQ(kavros::split_log_record("\x12\x80junk without a comma").fields, 0);

  // A line longer than 600 characters is cut there.
  std::string long_line = "d,1,RECIPE," + std::string(587, ' ') + "5,6,7,";
  const auto cut = kavros::split_log_record(long_line);
  // The first 11 characters and 587 blanks make 598, so "5" is character 599 and its comma is
  // number 600, the last one kept.
  EXPECT_EQ(cut.q[0], 5);
  EXPECT_TRUE(std::isnan(cut.q[1]));  // "6," passes character 600
}

// The output is a table split at blanks, so each record must give the same 42 words: blanks inside
// a text become underscores, an empty recipe becomes "-", and a long one is cut to 15 characters.
TEST(LibsLog, RecordLinesKeepOneWordPerColumn) {
  const struct {
    const char* recipe;
    const char* word;
  } cases[] = {{"RECIPEZinc bath", "Zinc_bath"},
               {"RECIPE", "-"},
               {"SHORT", "-"},
               {"RECIPEA very long recipe name here", "A_very_long_rec"}};
  for (const auto& c : cases) {
    // The date starts with a blank, which must be dropped instead of turning into an underscore.
    const auto r = kavros::split_log_record(log_line(" 01/05/2018 12:00", c.recipe, 39, 1));
    const std::string line = kavros::log_record_line(r);
    const auto w = words(line);
    ASSERT_EQ(w.size(), 42u) << c.recipe;
    EXPECT_EQ(w[0], "01/05/2018_12:00");
    // The days are written as seconds. Six decimals of a day can be off by about 0.04 s, which the
    // tolerance of 0.1 covers.
    EXPECT_NEAR(std::stod(w[1]), (43221.5 + 1.0 / 24) * 86400, 0.1);
    EXPECT_EQ(w[2], c.word);
    for (int k = 1; k <= 39; ++k) EXPECT_EQ(std::stod(w[static_cast<std::size_t>(k + 2)]), k) << k;  // column k + 3
  }
  const auto h = words(kavros::log_combine_header());
  ASSERT_EQ(h.size(), 42u);
  EXPECT_EQ(h[3], "Total-Al");
  EXPECT_EQ(h[14], "Zn-II-/-Zn-I");
  // The figure name stands for column 14 of the header, three places on because of the date, time
  // and recipe. Its slash is replaced, since the name becomes part of a file name.
  EXPECT_EQ(kavros::libs_log_figure_names()[11], "Zn-II-o-Zn-I");
}

// Covers a whole run: choosing a folder, renaming it, joining its files by age, leaving out bad
// rows and drawing the figures. Each bad row has one fault, so every message can be tied to one
// line and field.
TEST(LibsLog, JoinsAFolderOldestFirstAndDrawsEveryQuantity) {
  kolva_test::TempTree tree;
  const fs::path root = tree.path() / "logs";
  tree.write("lib/kolva_settings.txt", "libs_log_root = " + root.string() + "\n");
  state_variables::kolva_direc = tree.path().string();
  const std::string head = "h1\nh2\n\nh3\nh4\nh5\n";
  // Sets the file time explicitly, because the join follows the modification time and files
  // written in quick succession would not have a dependable order.
  auto aged = [&](const std::string& rel, const std::string& text, int age) {
    const fs::path p = tree.write(rel, text);
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::seconds(age));
  };
  aged("logs/Bath 1/a.csv", head + log_line("d3", "RECIPEA", 39, 3) + "\n", 100);
  aged("logs/Bath 1/b file.csv",
       head + log_line("d1", "RECIPEB", 39, 1) + "\n\n" + log_line("d2", "RECIPEB", 39, 2) + "\n" +
           log_line("d4", "RECIPEB", 39, 4).replace(3, 0, "x") + "\n" +
           log_line("d5", "RECIPEB", 39, 5).replace(log_line("d5", "RECIPEB", 0, 5).size(), 8, "1e999") +
           "\n" + "\x02\xfe\xff\x10" + log_line("d6", "RECIPEB", 39, 6) + "\n" + "\x8b\x08\x00junk\n",
       300);
  aged("logs/Bath 1/c.csv", "h1\nh2\n", 200);
  // This empty folder sorts before "Bath 1" and makes that one number 2 in the menu.
  fs::create_directories(root / "Bath 0");
  // The answer 0 is out of range and is asked again; 2 then takes "Bath 1".
  const std::string out = kolva_test::run_fed("0\n2\n", [] { kavros::libs_log(0); });
  // Blanks in folder and file names are replaced on disk, so later paths use the new names.
  EXPECT_TRUE(fs::is_directory(root / "Bath_1"));
  EXPECT_TRUE(fs::exists(root / "Bath_1/b_file.csv"));
  EXPECT_NE(out.find("Analysing in : \x1b[1;52;36mBath_1\x1b[0m"), std::string::npos);
  EXPECT_NE(out.find("c.csv holds fewer than five header lines"), std::string::npos);
  EXPECT_NE(out.find("b_file.csv: line 10, field 2: not a finite number: the row is left out"),
            std::string::npos);
  EXPECT_NE(out.find("b_file.csv: line 11, field 4: not a finite number: the row is left out"),
            std::string::npos);
  EXPECT_NE(out.find("b_file.csv: line 12, field 1: not text: the row is left out"), std::string::npos);
  EXPECT_NE(out.find("b_file.csv: line 13: no field closed by \",\": the row is left out"),
            std::string::npos);
  const auto lines = kolva_test::split_lines(tree.read("logs/Bath_1/RESULTS/log_combine.txt"));
  // The header and the three good rows d1, d2 and d3; the four faulty rows and the file with too
  // few header lines add nothing.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], kavros::log_combine_header());
  EXPECT_EQ(words(lines[1])[0], "d1");  // b_file.csv is the older
  EXPECT_EQ(words(lines[2])[0], "d2");
  EXPECT_EQ(words(lines[3])[0], "d3");
  for (const std::string& n : kavros::libs_log_figure_names())
    EXPECT_EQ(instruments_test::png_size(root / ("Bath_1/RESULTS/log_combine.txt_" + n + ".png")), "PNG 1400x1000") << n;
}

// Three situations in order: an empty root setting, a root without folders, and a folder without
// files. Each must return with a message.
TEST(LibsLog, RootAndFolderProblemsReturnToTheMenu) {
  kolva_test::TempTree tree;
  tree.write("lib/kolva_settings.txt", "libs_log_root =\n");
  EXPECT_NE(kolva_test::run_fed("", [] { kavros::libs_log(0); }).find("set libs_log_root"), std::string::npos);
  tree.write("lib/kolva_settings.txt", "libs_log_root = " + (tree.path() / "logs").string() + "\n");
  fs::create_directories(tree.path() / "logs");
  EXPECT_NE(kolva_test::run_fed("", [] { kavros::libs_log(0); }).find("No folder founds\""), std::string::npos);
  fs::create_directories(tree.path() / "logs/empty");
  // "x" is no number and 7 is out of range, so both are asked again before 1 takes the only
  // folder.
  const std::string out = kolva_test::run_fed("x\n7\n1\n", [] { kavros::libs_log(0); });
  EXPECT_NE(out.find("No file founds\""), std::string::npos);
  // The results folder is made even though there was nothing to join.
  EXPECT_TRUE(fs::is_directory(tree.path() / "logs/empty/RESULTS"));
}

// A RESULTS folder that is a link leading out of the log folder is not
// written through: the joined table is refused, naming the link, and nothing
// appears behind it.
TEST(LibsLog, AResultsFolderLeadingOutIsNotWrittenThrough) {
  kolva_test::TempTree tree;
  const fs::path root = tree.path() / "logs";
  tree.write("lib/kolva_settings.txt", "libs_log_root = " + root.string() + "\n");
  state_variables::kolva_direc = tree.path().string();
  // A sound file with five header lines and one good row, so there is a table to write and the
  // link is the only reason for the refusal.
  tree.write("logs/Bath/a.csv", "h1\nh2\nh3\nh4\nh5\n" + log_line("d1", "RECIPEA", 39, 1) + "\n");
  fs::create_directories(tree.path() / "elsewhere");
  // The link has to exist before the run, which then finds RESULTS already in place.
  fs::create_directory_symlink(tree.path() / "elsewhere", root / "Bath/RESULTS");
  const std::string out = kolva_test::run_fed("1\n", [] { kavros::libs_log(0); });
  EXPECT_NE(out.find("log_combine.txt leads outside the folder " + (root / "Bath").string() +
                     " through the symbolic link " + (root / "Bath/RESULTS").string() + "; it is not written"),
            std::string::npos)
      << out;
  // Checking the target for being empty covers the figures and leftover temporaries as well as the
  // table.
  EXPECT_TRUE(fs::is_empty(tree.path() / "elsewhere"));
}

}  // namespace

// Names of the echo-analysis output files: the slot table for a single echo
// and an echo pair, the base-name rule, and overflowing numbers.
#include <gtest/gtest.h>

#include <string>

#include "services/editbox_names.h"

namespace {

// Fills all 30 slots with their own names, so that a slot loadfile2 leaves alone can be told from
// one it writes. Slots 1 and 19 are its input: the A-scan name and the output folder.
editbox::NameList names(const std::string& ascan, const std::string& folder) {
  editbox::NameList f;
  for (int k = 1; k <= 30; ++k) f(k) = "slot" + std::to_string(k);
  f(1) = ascan;
  f(19) = folder;
  return f;
}

// The base name in slot 18 already ends in "_", so the names that add "_SE1" get two underscores.
// Slot 20 has a fixed folder and does not follow slot 19.
TEST(EditboxNames, SingleEcho) {
  auto f = names("probe_03.ascan", "out");
  editbox::loadfile2(f, 2, 1, 10.0, 2.0, 7);
  EXPECT_EQ(f(18), "probe_03_");
  EXPECT_EQ(f(13), "probe_03_SE1_BW2.0_10.0.txt");
  EXPECT_EQ(f(5), "out/probe_03_SE1_BW2.0_10.0.txt");
  EXPECT_EQ(f(12), "out/probe_03__SE1.eps");
  EXPECT_EQ(f(20), "Zupel/analysis/OutputFile/probe_03_");
  EXPECT_EQ(f(16), "out/probe_03__SE1.dat");
  EXPECT_EQ(f(17), "out/probe_03__SE1.wav");
  EXPECT_EQ(f(15), "out/probe_03__SE1.mp3");
  EXPECT_EQ(f(21), "out/probe_03__SE1.png");
  for (int k : {2, 3, 4, 6, 7, 8, 9, 10, 11, 14, 22, 30}) EXPECT_EQ(f(k), "slot" + std::to_string(k));
}

// Only slots 13 and 5 name both echoes, as "1-2"; the other outputs carry the first number alone.
TEST(EditboxNames, EchoPair) {
  auto f = names("probe_03.ascan", "out");
  editbox::loadfile2(f, 1, 1, 10.0, 2.0, 2);
  EXPECT_EQ(f(13), "probe_03_TE1-2_BW2.0_10.0.txt");
  EXPECT_EQ(f(5), "out/probe_03_TE1-2_BW2.0_10.0.txt");
  EXPECT_EQ(f(12), "out/probe_03__TE1.eps");
  EXPECT_EQ(f(16), "out/probe_03__TE1.dat");
  EXPECT_EQ(f(17), "out/probe_03__TE1.wav");
  EXPECT_EQ(f(15), "out/probe_03__TE1.mp3");
  EXPECT_EQ(f(21), "out/probe_03__TE1.png");
}

// The base name stops at ".ascan", and what follows is dropped. A name without ".ascan" has its
// dots turned into underscores and gets none at the end.
TEST(EditboxNames, BaseNamesAndOtherMethods) {
  auto f = names("x.ascan.old", "o");
  editbox::loadfile2(f, 3, 1, 10.0, 2.0, 2);
  EXPECT_EQ(f(18), "x_");
  EXPECT_EQ(f(13), "slot13");  // any other imet writes slot 18 only
  EXPECT_EQ(f(5), "slot5");

  f = names("run.1.dat", "o");
  editbox::loadfile2(f, 0, 1, 10.0, 2.0, 2);
  EXPECT_EQ(f(18), "run_1_dat");
}

// A value too wide for its field becomes asterisks: 1000.0 needs six columns and has five. Echo 10
// fits in slot 13 but not in the single column of slot 12. 0.05 is rounded to 0.1.
TEST(EditboxNames, OverflowingNumbersGiveAsterisks) {
  auto f = names("b.ascan", "o");
  editbox::loadfile2(f, 1, 10, 0.05, 1000.0, 2);
  EXPECT_EQ(f(13), "b_TE10-2_BW*****_0.1.txt");
  EXPECT_EQ(f(12), "o/b__TE*.eps");
}

}  // namespace

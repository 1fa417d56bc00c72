// The SCN and A-scan merges and the SCN conversion, run as the menu runs
// them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/console_run.h"
#include "common/test_tree.h"
#include "instruments/calcbox_ascan_merge.h"
#include "instruments/instruments_test_support.h"
#include "instruments/kavros_scan_merge.h"
#include "instruments/kavros_table_text.h"
#include "measurement/zupelbox_ascan.h"

namespace {

namespace fs = std::filesystem;

using instruments_test::put;
// Copies the bytes out rather than casting the pointer, since an offset in a string need not be
// aligned for T. The string must hold at + sizeof(T) bytes, so the tests assert its size before
// they read from it.
template <class T>
T get(const std::string& s, std::size_t at) {
  T v;
  std::memcpy(&v, s.data() + at, sizeof v);
  return v;
}

// An SCN file of nbx x nby waveforms of n samples; sample k of waveform w
// holds seed + w + k.
std::string scn(int n, int nbx, int nby, int xlen, int seed) {
  // The size is the 16-byte header plus two bytes per sample: 40 samples in 10 x 10 waveforms give
  // 8016 bytes.
  std::string s(16 + static_cast<std::size_t>(2 * n * nbx * nby), '\0');
  put<std::int16_t>(s, 0, 12);
  put<std::int16_t>(s, 2, static_cast<std::int16_t>(n));
  put<float>(s, 4, 0.01f);
  put<std::int16_t>(s, 8, static_cast<std::int16_t>(nbx));
  put<std::int16_t>(s, 10, static_cast<std::int16_t>(nby));
  put<std::int16_t>(s, 12, static_cast<std::int16_t>(xlen));
  put<std::int16_t>(s, 14, 20);
  // Waveforms lie one after another. With n = 40, sample 5 of waveform 2 is number 85, at byte 16
  // + 170 = 186, and holds seed + 7.
  for (int w = 0; w < nbx * nby; ++w)
    for (int k = 0; k < n; ++k)
      put<std::int16_t>(s, 16 + 2 * static_cast<std::size_t>(w * n + k), static_cast<std::int16_t>(seed + w + k));
  return s;
}

TEST(ScanMerge, ScnPartsJoinInNameOrderUnderANewName) {
  kolva_test::TempTree tree;
  // The parts hold 100 and 150 waveforms. Samples of a end at 138 and those of b start at 1000, so
  // no stretch of one can pass for the other.
  const std::string a = scn(40, 10, 10, 50, 0), b = scn(40, 15, 10, 50, 1000);
  // Part b is written before a, so a merge that went by age would fail the comparison of the
  // joined samples.
  tree.write("user/scn/combine/b.scn", b);
  tree.write("user/scn/combine/a.scn", a);
  // Three names are typed: "a" would overwrite a part, the quoted one holds a "/", and both are
  // refused with a new question; the third is taken.
  const std::string out = kolva_test::run_fed("a\n'bad/name'\nmerged extra\n", kavros::combine_scn);
  EXPECT_NE(out.find("RECONBINATION OF MULTIPLE SCN"), std::string::npos);
  EXPECT_NE(out.find("File  user/scn/combine/a.scn  #Waveform:      100"), std::string::npos);
  EXPECT_NE(out.find("Total # Waveform :      250"), std::string::npos);
  EXPECT_NE(out.find("user/scn/combine/a.scn is one of the parts being merged"), std::string::npos);
  EXPECT_NE(out.find("?? A name without \"/\" is needed"), std::string::npos);
  // The refused name must leave the part of that name byte for byte as it was.
  EXPECT_EQ(tree.read("user/scn/combine/a.scn"), a);
  const std::string m = tree.read("user/scn/combine/merged extra.scn");  // the whole typed line
  // 16 + 2 * 40 * 250 = 20016 bytes: one header for the whole file, none left between the parts.
  // The assertion also guards the reads below.
  ASSERT_EQ(m.size(), 16u + 2u * 40u * 250u);
  // Both parts had 10 lines in Y, yet the merged header gives 250 x 1 and not a grid.
  EXPECT_EQ(get<std::int16_t>(m, 8), 250);  // NbX: every waveform on one line
  EXPECT_EQ(get<std::int16_t>(m, 10), 1);
  // The joined samples must equal those of a and then b, with both 16-byte headers taken off.
  EXPECT_EQ(m.substr(16), a.substr(16) + b.substr(16));
}

// The merge copies samples as they are: short waveforms are merged; only the
// conversion, whose baseline takes 30 samples, refuses them.
TEST(ScanMerge, ShortWaveformsAreMergedButNotConverted) {
  kolva_test::TempTree tree;
  // Twelve samples per waveform is below the 30 the conversion needs. The grids 2 x 2 and 3 x 1
  // give 4 + 3 = 7 waveforms.
  const std::string a = scn(12, 2, 2, 50, 0), b = scn(12, 3, 1, 50, 100);
  tree.write("user/scn/combine/a.scn", a);
  tree.write("user/scn/combine/b.scn", b);
  const std::string out = kolva_test::run_fed("short\n", kavros::combine_scn);
  EXPECT_NE(out.find("Total # Waveform :        7"), std::string::npos) << out;
  EXPECT_EQ(out.find("?? "), std::string::npos) << out;
  const std::string m = tree.read("user/scn/combine/short.scn");
  ASSERT_EQ(m.size(), 16u + 2u * 12u * 7u);
  EXPECT_EQ(m.substr(16), a.substr(16) + b.substr(16));

  // The same bytes the merge accepted now go to the conversion, so the refusal can only come from
  // the conversion's own check.
  tree.write("user/scn/s.scn", a);
  const std::string conv = kolva_test::run_fed("1\n", kavros::convert_scn_to_ascan);
  EXPECT_NE(conv.find("field WaveformLength: fewer than 30 samples per waveform"), std::string::npos) << conv;
  // The refusal must come before output is left behind, or a later tool could pick up an empty
  // set.
  EXPECT_FALSE(fs::exists(tree.path() / "user/scn/s_01.ascan"));
}

TEST(ScanMerge, PartsOfOtherLengthsAreRefused) {
  kolva_test::TempTree tree;
  tree.write("user/scn/combine/a.scn", scn(40, 2, 2, 50, 0));
  // One header carries one sample count for the whole file, so waveforms of 40 and 50 samples
  // could not both be read back from a merged one.
  tree.write("user/scn/combine/b.scn", scn(50, 2, 2, 50, 0));
  const std::string out = kolva_test::run_fed("merged\n", kavros::combine_scn);
  EXPECT_NE(out.find("does not fit the other parts: no merged file written"), std::string::npos);
  EXPECT_FALSE(fs::exists(tree.path() / "user/scn/combine/merged.scn"));
  // No A-scan exists in this tree and no answer is fed: the tool must report that and return
  // instead of asking for a name.
  const std::string none = kolva_test::run_fed("", calcbox::reconstruct_ascan);
  EXPECT_NE(none.find("No scan file present"), std::string::npos);
}

TEST(ScanMerge, AscanPartsJoinOldestFirst) {
  kolva_test::TempTree tree;
  zupelbox::AscanWrite h;
  h.n = 64;
  h.sr = 100000000;
  h.vc = 0.005;
  // Each part holds one repeated value, 7 or -9, so a single sample read at a record's start tells
  // which part it came from.
  std::vector<std::int16_t> c1(64 * 3, 7), c2(64 * 2, -9);
  ASSERT_TRUE(zupelbox::write_ascan((tree.path() / "user/ascan/z_01.ascan").string(), h, c1, 3));
  ASSERT_TRUE(zupelbox::write_ascan((tree.path() / "user/ascan/a_02.ascan").string(), h, c2, 2));
  // By name a_02 would come first, by age z_01 does. The time is set after both writes, since
  // writing would renew it.
  fs::last_write_time(tree.path() / "user/ascan/z_01.ascan", fs::file_time_type::clock::now() - std::chrono::hours(1));
  tree.write("user/ascan/run.dt01", "Time Temp\n0 20\n");
  const std::string out = kolva_test::run_fed("whole\n", calcbox::reconstruct_ascan);
  EXPECT_NE(out.find("Total # Waveform :        5"), std::string::npos);
  const std::string m = tree.read("user/ascan/whole.ascan");
  // A 172-byte header and five records of 64 two-byte samples: 172 + 640 = 812 bytes.
  ASSERT_EQ(m.size(), 172u + 2u * 64u * 5u);
  EXPECT_EQ(get<std::int16_t>(m, 172), 7);                 // z_01, the older, first
  // The second part starts behind three records of 128 bytes, at byte 172 + 384 = 556.
  EXPECT_EQ(get<std::int16_t>(m, 172 + 2 * 64 * 3), -9);  // then a_02
}

// A part cut inside its last record: MISC 2 merges its whole records and
// says, once, which record was cut and how many of its bytes the file holds.
TEST(ScanMerge, AscanPartCutInsideARecordIsSaidOnce) {
  kolva_test::TempTree tree;
  const zupelbox::AscanWrite h{5, 0, 0, 0, 64, 100000000, 0.005, 0};
  std::vector<std::int16_t> c(64 * 3, 7);
  const std::string whole = zupelbox::ascan_bytes(h, c, 3);
  // The whole file has 172 + 3 * 128 = 556 bytes and the cut one 546. Record 3 starts at 428, so
  // 118 of its bytes are left.
  tree.write("user/ascan/a_01.ascan", whole.substr(0, whole.size() - 10));
  tree.write("user/ascan/run.dt01", "Time Temp\n0 20\n");
  const std::string out = kolva_test::run_fed("whole\n", calcbox::reconstruct_ascan);
  const std::string said = "?? user/ascan/a_01.ascan: offset " + std::to_string(172 + 2 * 128) +
                           ", record 3: the file ends 118 of its 128 bytes into it; the 2 whole records are merged\n";
  const std::size_t at = out.find(said);
  EXPECT_NE(at, std::string::npos) << out;
  // The search starts again one byte past the first hit, so a second copy of the message would be
  // found.
  EXPECT_EQ(out.find(said, at + 1), std::string::npos) << out;
  EXPECT_NE(out.find("Total # Waveform :        2"), std::string::npos);
  // Only the two whole records are copied, 172 + 256 = 428 bytes; the 118 bytes of the cut one are
  // dropped, not padded.
  EXPECT_EQ(tree.read("user/ascan/whole.ascan").size(), 172u + 2u * 64u * 2u);
}

// Parts whose headers give half the samples each record holds: the merged
// records are twice the lines of the folder's trigger file, and MISC 2 says
// so with the count that would make one record per line; agreeing counts say
// nothing.
TEST(ScanMerge, AscanRecordsAgainstTheTriggerLines) {
  // The same six records meet six trigger lines, which agree, and then three, which do not.
  for (const int lines : {6, 3}) {
    SCOPED_TRACE(lines);
    kolva_test::TempTree tree;
    const zupelbox::AscanWrite h{5, 0, 0, 0, 32, 100000000, 0.005, 0};  // records of 64 samples
    std::vector<std::int16_t> c(32 * 4, 7);
    ASSERT_TRUE(zupelbox::write_ascan((tree.path() / "user/ascan/a_01.ascan").string(), h, c, 4));
    // The vector holds four records, but the count passed is 2, so the folder holds 4 + 2 = 6
    // records.
    ASSERT_TRUE(zupelbox::write_ascan((tree.path() / "user/ascan/b_02.ascan").string(), h, c, 2));
    fs::last_write_time(tree.path() / "user/ascan/a_01.ascan", fs::file_time_type::clock::now() - std::chrono::hours(1));
    std::string trigger = "Time Temp\n";
    for (int i = 1; i <= lines; ++i) trigger += std::to_string(i) + " 20\n";
    tree.write("user/ascan/run.dt01", trigger);
    const std::string out = kolva_test::run_fed("whole\n", calcbox::reconstruct_ascan);
    // Six records of 32 samples are 192 samples; shared among 3 lines they make 64 each, the count
    // the message proposes.
    const std::string said = "?? The 6 records to merge, of 32 samples, against the 3 lines of the trigger file "
                             "user/ascan/run.dt01; the data make 3 records of 64 samples, one per line\n";
    if (lines == 3) EXPECT_NE(out.find(said), std::string::npos) << out;
    else EXPECT_EQ(out.find("?? "), std::string::npos) << out;
    // The message only informs: in both rounds the merged file keeps all six records as the
    // headers describe them, 172 + 384 = 556 bytes.
    EXPECT_EQ(tree.read("user/ascan/whole.ascan").size(), 172u + 6u * 64u);
  }
}

TEST(ScanConversion, AScnBecomesAMeasurementSet) {
  kolva_test::TempTree tree;
  // The doubled ending must go entirely: the set is named a_01.ascan, a.dt01 and a.d01, with no
  // ".scn" left in the stem.
  tree.write("user/scn/a.scn.scn", scn(64, 3, 2, 30, 0));
  const std::string out = kolva_test::run_fed("1\n", kavros::convert_scn_to_ascan);
  EXPECT_NE(out.find("Conversion of SCN into ASCAN"), std::string::npos);
  EXPECT_TRUE(fs::exists(tree.path() / "user/scn/a_01.ascan"));
  const auto dt = kolva_test::split_lines(tree.read("user/scn/a.dt01"));
  // A header line and one line for each of the 3 x 2 waveforms.
  ASSERT_EQ(dt.size(), 7u);
  EXPECT_EQ(dt[0], " Time(sec)      TC1(C)");
  EXPECT_EQ(dt[1], "     0.01     20.000");
  EXPECT_EQ(dt[6], "     0.06     20.000");
  const auto d = kolva_test::split_lines(tree.read("user/scn/a.d01"));
  ASSERT_EQ(d.size(), 7u);
  EXPECT_EQ(d[0], " Time(sec) TC1(C) waveform CoordX(ind) CoordY(ind) step");
  // X runs fastest: waveform 4 is the first of the second line, so its coordinates are 1 and 2.
  const double want[6][6] = {{0.01, 20, 1, 1, 1, 10}, {0.02, 20, 2, 2, 1, 10}, {0.03, 20, 3, 3, 1, 10},
                             {0.04, 20, 4, 1, 2, 10}, {0.05, 20, 5, 2, 2, 10}, {0.06, 20, 6, 3, 2, 10}};
  for (int m = 0; m < 6; ++m) {
    const auto v = kavros::line_numbers(d[static_cast<std::size_t>(m + 1)], 7);
    ASSERT_EQ(v.size(), 6u);
    for (int c = 0; c < 6; ++c) EXPECT_FLOAT_EQ(static_cast<float>(v[static_cast<std::size_t>(c)]), static_cast<float>(want[m][c]));
  }
}

}  // namespace

// The measurement's summary table and the smoothed or thinned copies of its
// series: the grain-size table by a moving mean, column tables smoothed
// (SF_, CR LF lines) or decimated (INTER_), their factor checks, and the
// gnuplot smoothing of one column against another.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "common/closing_windows.h"
#include "common/console_run.h"
#include "common/test_tree.h"
#include "core/files.h"
#include "core/format.h"
#include "core/state_variables.h"
#include "measurement/zupelbox_series.h"

namespace {

namespace fs = std::filesystem;
using kolva_test::split_lines;
using zupelbox::FileTable;
using zupelbox::Four;

TEST(SummaryTable, HeaderAndRowsFromTheSecondWaveform) {
  kolva_test::TempTree tree;
  const int nwf = 4;
  rt::Array1<double> v[17];
  for (auto& a : v) a.allocate(nwf);
  // The value 100 k + i names its own source: 602 can come only from array 6, waveform 2. A
  // swapped argument or a wrong row therefore shows up in the number itself.
  for (int i = 1; i <= nwf; ++i)
    for (int k = 0; k < 17; ++k) v[k](i) = 100 * k + i;
  // These two waveform numbers tell truncation from rounding: 12.9 must print as 12, and -0.5 as
  // 0, where rounding down would give -1.
  v[0](2) = 12.9;
  v[0](3) = -0.5;
  FileTable fil;
  fil(17) = "Zupel/analysis/ALL_test.txt";
  zupelbox::mainoutputfile(fil, nwf, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11],
                           v[12], Four{}, v[13], v[14], v[15], v[16]);
  const auto lines = split_lines(tree.read("Zupel/analysis/ALL_test.txt"));
  // Four waveforms give the header and three rows, because waveform 1 gets no row.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0],
            "    WF Time(s) Temp(C)  RelChangLength(%)     DilFracTrans      Vel(mm_us)  Velcorr(mm_us)  AustFracVel  "
            " AustFracVelCorr   IsoRexFrac  GrainSize(um)    a(dB/mm)   b       AttF1(dB/mm)  AttF2(dB/mm)   "
            "AttF3(dB/mm)   AttF4(dB/mm)    ");
  // Row of waveform 2: wf truncated, T - 273, 100 dil1, velocities in mm/us,
  // the argument order mapped onto the column order.
  int w = 0;
  double c[16];
  ASSERT_EQ(rt::readl_str(lines[1], w, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11],
                          c[12], c[13], c[14], c[15]),
            0);
  EXPECT_EQ(w, 12);
  // Written in column order, so the hundreds show which array feeds each column. Temperature is
  // 202 - 273 = -71, the relative length change is 100 * 602 = 60200, and the velocity 302 becomes
  // 0.302. Grain size, 502, comes from array 5 although it stands tenth among these values.
  const double want[16] = {102, 202 - 273, 100 * 602, 702, 302 / 1000.0, 402 / 1000.0, 1002, 1102,
                           1202, 502, 802, 902, 1302, 1402, 1502, 1602};
  for (int k = 0; k < 16; ++k) EXPECT_DOUBLE_EQ(c[k], want[k]) << "column " << k + 2;
  ASSERT_EQ(rt::readl_str(lines[2], w), 0);
  EXPECT_EQ(w, 0);

  // A single waveform leaves the header alone. The four lines of the earlier call must be gone
  // too, so the file is replaced and not appended to.
  zupelbox::mainoutputfile(fil, 1, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12],
                           Four{}, v[13], v[14], v[15], v[16]);
  EXPECT_EQ(split_lines(tree.read("Zupel/analysis/ALL_test.txt")).size(), 1u);
  // The folder does not exist, so the table cannot be opened. The call must return with a message
  // that begins the console output.
  fil(17) = "Zupel/analysis/nowhere/ALL_x.txt";
  const std::string out = kolva_test::run_fed("", [&] {
    zupelbox::mainoutputfile(fil, 1, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11],
                             v[12], Four{}, v[13], v[14], v[15], v[16]);
  });
  EXPECT_EQ(out.rfind("?? ", 0), 0u);
}

TEST(SeriesSmoothing, GrainSizeTable) {
  kolva_test::TempTree tree;
  FileTable fil;
  fil(5) = "Zupel/analysis/Grain_size/GS_t.txt";
  fil(6) = "Zupel/analysis/Grain_size/GS_SF_t.txt";
  std::string table = " Waveform#, Time, Temperature, Grain_size, GS-av_dev, GS+av_dev, GS-2av_dev, GS+2av_dev\n";
  // Time, temperature and grain size rise evenly, so the mean of a window equals its middle row.
  // The four deviation columns are constant and must come through unchanged.
  for (int i = 1; i <= 5; ++i)
    table += rt::fmt("(1I5,',',F15.8,',',F15.8,',',F15.8,',',F15.8,',',F15.8,',',F15.8,',',F15.8)", 10 + i, 1.0 * i,
                     100.0 * i, 30.0 + i, 29.0, 31.0, 28.0, 32.0);
  tree.write(fil(5), table);
  int sf = 0;
  // The factor is read from the console, here 3, and comes back through sf.
  std::string out = kolva_test::run_fed("3\n", [&] { zupelbox::smoothgs(fil, 5, sf); });
  EXPECT_EQ(out, "\n>> Smoothing factor :\n>> Create output file Zupel/analysis/Grain_size/GS_SF_t.txt\n");
  const auto lines = split_lines(tree.read(fil(6)));
  ASSERT_EQ(lines.size(), 4u);  // 5 - 3 + 1 rows
  // The first window covers table rows 1 to 3: times 1, 2, 3 give 2, temperatures give 200, and
  // grain sizes 31, 32, 33 give 32. The first column is a new count from 1, not the waveform
  // numbers 11 to 13.
  EXPECT_EQ(lines[1], "    1,     2.00000000,   200.00000000,    32.00000000,    29.00000000,    31.00000000,"
                      "    28.00000000,    32.00000000");
  EXPECT_EQ(lines[3].substr(0, 5), "    3");
  // Factors outside 1..rows, a short table: nothing written.
  for (const char* bad : {"0\n", "6\n"}) {
    // The file of the earlier run has to go first; otherwise its presence would hide whether this
    // call wrote anything.
    fs::remove(tree.path() / fil(6));
    out = kolva_test::run_fed(bad, [&] { zupelbox::smoothgs(fil, 5, sf); });
    EXPECT_NE(out.find("?? "), std::string::npos) << bad;
    EXPECT_FALSE(fs::exists(tree.path() / fil(6)));
  }
  // The factor 2 is valid, but the caller claims 7 rows and the table has 5, so reading stops at
  // row 6.
  out = kolva_test::run_fed("2\n", [&] { zupelbox::smoothgs(fil, 7, sf); });
  EXPECT_NE(out.find("?? The grain-size table Zupel/analysis/Grain_size/GS_t.txt: row 6 of 7"), std::string::npos)
      << out;
  EXPECT_FALSE(fs::exists(tree.path() / fil(6)));
}

TEST(SeriesSmoothing, ColumnTablesSmoothedAndDecimated) {
  kolva_test::TempTree tree;
  FileTable fil;
  fil(1) = "Zupel/analysis/series";
  rt::Array1<std::string> fil1, fil2;
  fil1.allocate(2);
  fil2.allocate(2);
  // The files differ in length, 10 and 20 rows, so that one factor can be too large for the first
  // and still fit the second.
  for (int k = 1; k <= 2; ++k) {
    fil1(k) = "s" + std::to_string(k) + ".txt";
    fil2(k) = "Zupel/analysis/series/" + fil1(k);
    std::string t = "time value\n";
    for (int i = 1; i <= 10 * k; ++i) t += rt::list(i, 2.0 * i) + "\n";
    tree.write(fil2(k), t);
  }
  rt::Array1<std::string> fil3;
  // fil3 is passed unallocated; the call sizes it and fills in the output names, which carry the
  // factor.
  std::string out = kolva_test::run_fed("7\n", [&] { zupelbox::smoothnfiles(fil, fil1, fil2, fil3, 2, 2); });
  ASSERT_EQ(fil3.size(), 2u);
  EXPECT_EQ(fil3(1), "./Zupel/analysis/series/SF_7_s1.txt");
  EXPECT_NE(out.find("\n>> Create output file ./Zupel/analysis/series/SF_7_s2.txt\n"), std::string::npos);
  const std::string sf = tree.read("Zupel/analysis/series/SF_7_s1.txt");
  const auto rows = split_lines(sf);
  ASSERT_EQ(rows.size(), 5u);  // 10 - 7 + 1 rows and the header
  // Names are padded to a width of 20. The carriage return is still there because the lines are
  // split at the line feed.
  EXPECT_EQ(rows[0], " time                value               \r");
  float a = 0, b = 0;
  ASSERT_EQ(rt::readl_str(rows[1], a, b), 0);
  EXPECT_FLOAT_EQ(a, 4.0f);  // mean of rows 1..7
  // The second column is twice the row number, so its mean over rows 1 to 7 is 2 * 4 = 8.
  EXPECT_FLOAT_EQ(b, 8.0f);
  EXPECT_EQ(split_lines(tree.read("Zupel/analysis/series/SF_7_s2.txt")).size(), 15u);

  rt::Array1<std::string> fil4;
  // Factor 11 exceeds the 10 rows of s1 but not the 20 of s2. The refusal of one file must not
  // stop the next, which gets 20 - 11 + 1 = 10 rows and its header.
  out = kolva_test::run_fed("11\n", [&] { zupelbox::smoothnfiles(fil, fil1, fil2, fil4, 2, 2); });
  EXPECT_NE(out.find("?? Zupel/analysis/series/s1.txt has 10 rows"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(tree.path() / "Zupel/analysis/series/SF_11_s1.txt"));
  EXPECT_EQ(fil4(2), "./Zupel/analysis/series/SF_11_s2.txt");
  EXPECT_EQ(split_lines(tree.read("Zupel/analysis/series/SF_11_s2.txt")).size(), 11u);

  rt::Array1<std::string> fil5;
  out = kolva_test::run_fed("3\n", [&] { zupelbox::interpolatefiles(fil, fil1, fil2, fil5, 2, 2); });
  const std::string inter = tree.read("Zupel/analysis/series/INTER_3_s1.txt");
  EXPECT_EQ(inter.find('\r'), std::string::npos);
  const auto irows = split_lines(inter);
  ASSERT_EQ(irows.size(), 4u);  // rows 3, 6, 9
  for (int m = 1; m <= 3; ++m) {
    ASSERT_EQ(rt::readl_str(irows[static_cast<std::size_t>(m)], a, b), 0);
    EXPECT_FLOAT_EQ(a, 3.0f * m);
  }
  // Of 20 rows, numbers 3, 6, 9, 12, 15 and 18 are kept; the incomplete last group gives none.
  // With the header that makes 7 lines.
  EXPECT_EQ(split_lines(tree.read("Zupel/analysis/series/INTER_3_s2.txt")).size(), 7u);

  rt::Array1<std::string> f10;
  // A factor equal to the row count of s1 is still accepted. From s2 it keeps rows 10 and 20,
  // hence 3 lines with the header.
  out = kolva_test::run_fed("10\n", [&] { zupelbox::interpolatefiles(fil, fil1, fil2, f10, 2, 2); });
  EXPECT_EQ(f10(1), "./Zupel/analysis/series/INTER_10_s1.txt");
  EXPECT_EQ(split_lines(tree.read("Zupel/analysis/series/INTER_10_s2.txt")).size(), 3u);

  // Zero, a factor far too large and an answer that is no number end in the same message.
  for (const char* bad : {"0\n", "100000\n", "x\n"}) {
    rt::Array1<std::string> f6;
    out = kolva_test::run_fed(bad, [&] { zupelbox::interpolatefiles(fil, fil1, fil2, f6, 2, 2); });
    EXPECT_NE(out.find("?? The factor must be"), std::string::npos) << bad;
  }
}

TEST(SeriesSmoothing, GnuplotSmoothingOfEachFile) {
  kolva_test::TempTree tree;
  figure_test::ClosingWindowsWithoutInput figures(tree.path() / "figs");
  FileTable fil;
  rt::Array1<std::string> fil1, fil2, fil3;
  fil1.allocate(2);
  fil2.allocate(2);
  for (int k = 1; k <= 2; ++k) {
    fil2(k) = "Zupel/analysis/c" + std::to_string(k) + ".txt";
    // No header line here, and the value ranges do not overlap: 101 to 120 in the first file, 201
    // to 220 in the second. The curve thus reveals which file it came from.
    std::string t;
    for (int i = 1; i <= 20; ++i) t += rt::list(i, k * 100.0 + i) + "\n";
    tree.write(fil2(k), t);
  }
  // The menu ends at 5, so 9 is no valid choice and the 3 after it is the usable answer.
  const std::string out = kolva_test::run_fed("9\n3\n", [&] { zupelbox::advsmooth(fil, fil1, fil2, fil3, 2, 2, 1, 2); });
  EXPECT_EQ(out.find("Gnuplot has encountered a problem"), std::string::npos) << out;
  EXPECT_EQ(kolva_test::split_lines(out).size() > 0, true);
  EXPECT_NE(out.find("     5 - sbezier     -  first renders the data  and then applies the `bezier` algorithm\n\n"
                     " Selection : \n\n>> Select smooth option : "),
            std::string::npos);
  // Only the last file's curve remains.
  const std::string curve = tree.read("Zupel/analysis/tempsmooth.txt");
  EXPECT_NE(curve.find("220"), std::string::npos) << curve;
  // The blank before 120 ties the match to the start of a number, so the same digits inside a
  // longer one do not count.
  EXPECT_EQ(curve.find(" 120"), std::string::npos) << curve;
  ASSERT_EQ(fil3.size(), 2u);

  rt::Array1<std::string> fil4;
  // With no input left, the question must end with a message instead of being repeated forever.
  const std::string end = kolva_test::run_fed("", [&] { zupelbox::advsmooth(fil, fil1, fil2, fil4, 2, 2, 1, 2); });
  EXPECT_NE(end.find("?? End of input"), std::string::npos);
}

}  // namespace

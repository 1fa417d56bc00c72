// Waveform averaging of the spectrum blocks: the rewrite with hfac 1, the
// forward average with the windows cut at the end of the range, refused
// window sizes, over-long and empty blocks, STOP and an empty range.
#include <cstdio>
#include <string>
#include <vector>

#include "brenok_fixture.h"
#include "core/scratch.h"
#include "ultrasonic/brenok_averaging.h"

namespace {

using brenok_test::BrenokTest;
namespace sv = state_variables;

const std::string kFile = rt::scratch("tmp/b_Interpol5.txt");

// One row as the batch writes it: five F10.3 fields.
std::string row(double a, double b, double c, double d, double e) {
  char s[64];
  std::snprintf(s, sizeof s, "%10.3f%10.3f%10.3f%10.3f%10.3f\n", a, b, c, d, e);
  return s;
}
const std::string kBlockEnd = "  \n  \n";

// Block of waveform w with `rows` rows: row r holds the abscissa r, the
// spectra 10*w + r and 100*w + r, the lag -r and the value w.
std::string block(int w, int rows) {
  std::string s;
  for (int r = 1; r <= rows; ++r) s += row(r, 10.0 * w + r, 100.0 * w + r, -r, w);
  return s + kBlockEnd;
}

double field(const std::string& line, int k) { return std::stod(line.substr(10 * (k - 1), 10)); }

class Averaging : public BrenokTest {
 protected:
  // Waveforms 1..n in the file with the given row counts; range wstart..wend.
  void setup(const std::vector<int>& rows, int wstart, int wend, int hfac) {
    sv::nwf = static_cast<int>(rows.size());
    rt::renew(sv::k_6, sv::nwf);
    std::string text;
    for (int w = wstart; w <= wend; ++w) {
      sv::k_6(w) = rows[w - 1];
      text += block(w, rows[w - 1]);
    }
    tree.write(kFile, text);
    original = text;
    sv::fit_file(6) = kFile;
    sv::wstart = wstart, sv::wend = wend, sv::hfac = hfac;
    sv::stop_status = 0;
    sv::wf = 0;
  }
  std::string file() const { return tree.read(kFile); }
  std::string original;
};

TEST_F(Averaging, OneWaveformWindowRewritesTheSameFile) {
  setup({3, 2, 4}, 1, 3, 1);
  brenok::waveform_averaging();
  EXPECT_EQ(file(), original);
  EXPECT_EQ(sv::wf, 3);
  EXPECT_EQ(sv::const1, 500);
  EXPECT_EQ(sv::out111.extent(2), 3);
  EXPECT_DOUBLE_EQ(kit::test::value(sv::id_progress), 100.0);
  EXPECT_EQ(sv::status_soft, "Waveform averaging completed");
}

TEST_F(Averaging, ForwardMeanOverTheWaveformsThatExist) {
  // Waveforms 2..4, 2 rows each, window of 2: column 1 = mean(2, 3), column
  // 2 = mean(3, 4), column 3 = waveform 4 alone.
  setup({2, 2, 2, 2}, 2, 4, 2);
  brenok::waveform_averaging();
  const std::vector<std::string> l = kolva_test::split_lines(file());
  ASSERT_EQ(l.size(), 12u);
  struct Expect {
    std::size_t line;
    double col2, col3, lag, value;
  };
  // Waveform w row r: 10w + r and 100w + r before averaging.
  for (const Expect& e :
       {Expect{0, 26.0, 251.0, -1, 2}, Expect{1, 27.0, 252.0, -2, 2}, Expect{4, 36.0, 351.0, -1, 3},
        Expect{8, 41.0, 401.0, -1, 4}, Expect{9, 42.0, 402.0, -2, 4}}) {
    EXPECT_DOUBLE_EQ(field(l[e.line], 2), e.col2) << e.line;
    EXPECT_DOUBLE_EQ(field(l[e.line], 3), e.col3) << e.line;
    EXPECT_DOUBLE_EQ(field(l[e.line], 4), e.lag) << e.line;
    EXPECT_DOUBLE_EQ(field(l[e.line], 5), e.value) << e.line;
  }
  EXPECT_EQ(l[2] + "\n" + l[3] + "\n", kBlockEnd);

  // A window longer than the range: every column is the mean of the rest.
  setup({1, 1, 1}, 1, 3, 10);
  brenok::waveform_averaging();
  const std::vector<std::string> m = kolva_test::split_lines(file());
  ASSERT_EQ(m.size(), 9u);
  EXPECT_DOUBLE_EQ(field(m[0], 2), 21.0);  // (11 + 21 + 31) / 3
  EXPECT_DOUBLE_EQ(field(m[3], 2), 26.0);  // (21 + 31) / 2
  EXPECT_DOUBLE_EQ(field(m[6], 3), 301.0);
}

TEST_F(Averaging, NothingChangesWithoutAWindowARangeOrAfterStop) {
  for (int hfac : {0, -2}) {
    setup({2, 2}, 1, 2, hfac);
    brenok::waveform_averaging();
    EXPECT_EQ(file(), original) << hfac;
  }
  setup({2, 2}, 2, 1, 1);
  tree.write(kFile, "keep\n");
  brenok::waveform_averaging();
  EXPECT_EQ(file(), "keep\n");

  setup({2, 2}, 1, 2, 2);
  sv::stop_status = 1;
  brenok::waveform_averaging();
  EXPECT_EQ(file(), original);
  EXPECT_EQ(sv::stop_status, 1);  // tested, not cleared

  // A missing file is not made up from zeros.
  setup({2, 2}, 1, 2, 1);
  std::filesystem::remove(kFile);
  brenok::waveform_averaging();
  EXPECT_FALSE(std::filesystem::exists(kFile));
  EXPECT_NE(log_lines().back().find("?? "), std::string::npos);

  // A block cut short or a row that does not read: the file as it was, never
  // rewritten with the rows that were not there (they were averaged as 0).
  const std::string one_row = block(2, 1).substr(0, block(2, 1).size() - kBlockEnd.size());
  // A number its F10.3 field cannot hold would be written back as asterisks.
  std::string big = block(2, 2);
  big.replace(0, 10, "  1.000e20");
  for (const std::string& cut : {block(1, 2) + one_row, block(1, 2) + "   x.5\n" + block(2, 1), block(1, 2) + big}) {
    setup({2, 2}, 1, 2, 2);
    tree.write(kFile, cut);
    brenok::waveform_averaging();
    EXPECT_EQ(file(), cut);
    EXPECT_NE(log_lines().back().find("?? Waveform averaging: ./"), std::string::npos) << log_lines().back();
    EXPECT_NE(log_lines().back().find("of block 2"), std::string::npos) << log_lines().back();
  }
}

TEST_F(Averaging, LongAndEmptyBlocksKeepTheNextBlocksInStep) {
  // Waveform 1: 750 rows (500 kept); waveform 2: none; waveform 3: 2 rows.
  setup({750, 0, 2}, 1, 3, 1);
  brenok::waveform_averaging();
  EXPECT_DOUBLE_EQ(sv::k_6(1), 500.0);
  const std::vector<std::string> l = kolva_test::split_lines(file());
  ASSERT_EQ(l.size(), 500u + 2 + 2 + 2 + 2);
  EXPECT_DOUBLE_EQ(field(l[499], 1), 500.0);
  EXPECT_EQ(l[502] + "\n" + l[503] + "\n", kBlockEnd);  // waveform 2: separators only
  EXPECT_DOUBLE_EQ(field(l[504], 2), 31.0);             // waveform 3 read from its own rows
  EXPECT_DOUBLE_EQ(field(l[505], 3), 302.0);
  EXPECT_DOUBLE_EQ(field(l[505], 5), 3.0);
}

}  // namespace

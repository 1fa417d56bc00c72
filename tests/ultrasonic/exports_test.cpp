// Save-menu exports: names (number fields without blanks, folder and A-scan
// names kept), row counts and line ends, band limits of the frequency
// b-scan, the maps drawn by gnuplot, and the guards.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "brenok_fixture.h"
#include "common/file_limit.h"
#include "core/files.h"
#include "core/process.h"
#include "ultrasonic/brenok_exports.h"

namespace {

namespace sv = state_variables;
namespace fs = std::filesystem;
using brenok_test::BrenokTest;

// The whole-number field is cut toward zero, so 1050.7 gives 1050 and -3.7 gives -3. A number too
// long for its field turns into five asterisks, as in Fortran: 100000 and 100.00 both need six
// characters. The blanks in "day 1" and "run 1.ascan" stay.
TEST(ExportNames, NumberFieldsLoseTheirBlanksOnly) {
  struct Case {
    int wf;
    double mm, whole;
    const char* tail;
    std::string want;
  } cases[] = {
      {12, 2.8, 1050.7, "C_raw.txt", "/w/day 1/run 1.ascan_wf12_2.80mm_1050C_raw.txt"},
      {1, 4.1, -3.7, "C_filt.txt", "/w/day 1/run 1.ascan_wf1_4.10mm_-3C_filt.txt"},
      {3, 4.1, 99.99, "C_raw.txt", "/w/day 1/run 1.ascan_wf3_4.10mm_99C_raw.txt"},
      {3, 4.1, 12.9, "s_spectrum.txt", "/w/day 1/run 1.ascan_wf3_4.10mm_12s_spectrum.txt"},
      {100000, 100.0, 1e12, "C_raw.txt", "/w/day 1/run 1.ascan_wf*****_*****mm_*****C_raw.txt"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(brenok::waveform_table_path("/w/day 1", "run 1.ascan", c.wf, c.mm, c.whole, c.tail), c.want);
}

// The quick line writer of the time b-scan gives the free-format bytes for
// every magnitude (its own range and the fallback around its edges).
TEST(ExportBscanLine, SameBytesAsTheFreeFormatWriter) {
  // The fixed values crowd around 0.1 and 1e8 on both sides, and add signed zeros, a subnormal and
  // values that round up to the next power of ten.
  std::vector<float> values = {0.1f,        0.099999994f, 0.10000001f, 0.5f,        1.0f,  2.1f,
                               -0.25f,      -0.1f,        9.9999999f,  99999992.0f, 1e8f,  99999999.0f,
                               1.5e9f,      3e-5f,        -3e-5f,      0.0f,        -0.0f, 123.456789f,
                               -7654321.5f, 0.12345679f,  9.99999905f, 1e-40f};
  std::uint32_t s = 7;
  // A fixed linear congruential sequence, wrapping modulo 2^32, so a failure comes back with the
  // same values. The upper 24 bits fit a float exactly and give a mantissa in [0, 1); the power of
  // ten runs from -4 to 9, which crosses both edges.
  for (int k = 0; k < 20000; ++k) {
    s = s * 1664525u + 1013904223u;
    const float mant = static_cast<float>(s >> 8) / 16777216.0f;
    s = s * 1664525u + 1013904223u;
    values.push_back((s & 1 ? -1.0f : 1.0f) * mant *
                     std::pow(10.0f, static_cast<float>(static_cast<int>(s % 14) - 4)));
  }
  for (std::size_t k = 0; k < values.size(); ++k) {
    // The waveform number takes turns between the index, 1 and a nine-digit number, to try the
    // integer column at different widths.
    const int j = static_cast<int>(k % 3 == 0 ? k : k % 3 == 1 ? 1 : 123456789);
    std::string quick;
    // The step of 7 has no common factor with the 20,022 values, so each value also appears once
    // in the amplitude column, next to a different neighbour.
    brenok::append_bscan_line(quick, j, values[k], values[(k * 7) % values.size()]);
    const std::string want =
        rt::list(j, rt::Single{values[k]}, rt::Single{values[(k * 7) % values.size()]}) + "\n";
    ASSERT_EQ(quick, want) << values[k] << " " << values[(k * 7) % values.size()];
  }
}

// Fixture with a small loaded dataset set straight into the sv:: state, without reading files: 3
// waveforms of 1000 samples, the second one selected. The sample values are simple formulas of
// waveform and index, so the expected table lines can be worked out by hand.
class Exports : public BrenokTest {
 protected:
  void SetUp() override {
    // This override hides the base set-up from gtest, so it has to be called here, before the
    // state is changed.
    BrenokTest::SetUp();
    folder = fs::path(sv::bre_direc) / "my day";
    fs::create_directories(folder);
    sv::fname(19) = folder.string();
    sv::ascanfile = "run 1.ascan";
    // The state in which exports run: a complete dataset, no load error and no scan under way. The
    // last test changes flag and submit_clicked to close the guard.
    sv::flag = 1, sv::dataset_complete = 1, sv::err_dtfile = 0, sv::submit_clicked = 0;
    // ei is in metres: 0.0028 becomes the 2.80mm of the file names.
    sv::nwf = 3, sv::sc = 1000, sv::wf = 2, sv::ei = 0.0028;
    for (auto* a : {&sv::wave, &sv::wave1, &sv::twi}) rt::renew(*a, sv::nwf, sv::sc);
    // 1000 samples give 1000 / 2 + 1 = 501 frequency bins.
    rt::renew(sv::fftwav2, sv::nwf, 501);
    rt::renew(sv::f, 501);
    rt::renew(sv::t, sv::nwf);
    rt::renew(sv::ti, sv::nwf);
    for (int j = 1; j <= 3; ++j) {
      for (int i = 1; i <= 1000; ++i)
        sv::twi(j, i) = 0.5 * i, sv::wave(j, i) = -0.25 * j, sv::wave1(j, i) = i % 7;
      for (int i = 1; i <= 501; ++i) sv::fftwav2(j, i) = j + i;
    }
    for (int i = 1; i <= 501; ++i) sv::f(i) = (i - 1) / 10.0;  // 2.0 and 10.0 exactly at bins 21, 101
    sv::lcut = 2.0, sv::hcut = 10.0;
    // Both are cut toward zero in the names: -3C for the waveform tables and 12s for the spectrum.
    sv::t(2) = -3.7, sv::ti(2) = 12.7;
  }
  fs::path folder;
};

TEST_F(Exports, WaveformAndSpectrumTables) {
  {
    brenok::expwaveform(0);
    brenok::expwaveform1(0);
    brenok::expspectrum(0);
  }
  const fs::path raw = folder / "run 1.ascan_wf2_2.80mm_-3C_raw.txt";
  auto lines = kolva_test::lines_of(raw);
  ASSERT_EQ(lines.size(), 1001u);
  EXPECT_EQ(lines[0], " Time(us) Amplitude(V)");
  EXPECT_EQ(lines[1], " 0.50000000E+00  -0.50000000E+00\r");  // gfortran (E15.8,'  ', E15.8)
  // Data lines end in a carriage return before the line feed; the heading does not, nor do the
  // lines of the spectrum table.
  for (std::size_t k = 1; k < lines.size(); ++k) ASSERT_EQ(lines[k].back(), '\r') << k;
  lines = kolva_test::lines_of(folder / "run 1.ascan_wf2_2.80mm_-3C_filt.txt");
  ASSERT_EQ(lines.size(), 1001u);
  EXPECT_EQ(lines[2], " 0.10000000E+01   0.20000000E+01\r");
  lines = kolva_test::lines_of(folder / "run 1.ascan_wf2_2.80mm_12s_spectrum.txt");
  ASSERT_EQ(lines.size(), 502u);
  EXPECT_EQ(lines[0], " Frequency Amplitude(a.u)");
  EXPECT_EQ(lines[1], "   0.0000000000000000        3.0000000000000000     ");  // gfortran write(*,*)
  EXPECT_EQ(lines[1].find('\r'), std::string::npos);
  EXPECT_EQ(sv::vname1, (folder / "run 1.ascan_wf2_2.80mm_12s_spectrum.txt").string());
  // cmes still names the filtered waveform, so the spectrum export that ran after it sets vname1
  // but leaves this message alone.
  EXPECT_EQ(sv::cmes, "WFM saved in " + (folder / "run 1.ascan_wf2_2.80mm_-3C_filt.txt").string());
  const auto log = log_lines();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[log.size() - 3], ">> Raw WFM saved in " + raw.string());
  EXPECT_EQ(log.back(), ">> Spectrum saved in " + sv::vname1);

  // A second export of the same waveform replaces the table.
  sv::sc = 999;
  // 999 samples give 999 / 2 + 1 = 500 bins, so the table shrinks to 501 lines. Lines left from
  // the longer table, or an appended one, would change the count.
  brenok::expspectrum(0);
  EXPECT_EQ(kolva_test::lines_of(folder / "run 1.ascan_wf2_2.80mm_12s_spectrum.txt").size(), 501u);
}

TEST_F(Exports, BscansAndTheirMaps) {
  {
    brenok::exptime_array(0);
    brenok::expspectrum_array(0);
  }
  const fs::path time = folder / "run 1.ascan_bscan_time.txt";
  auto lines = kolva_test::lines_of(time);
  // The heading, then for each waveform 1000 samples and two blank lines that separate it from the
  // next.
  ASSERT_EQ(lines.size(), 1u + 3 * 1002);
  EXPECT_EQ(lines[0], " Waveform time Amplitude(a.u)");
  EXPECT_EQ(lines[1], "           1  0.500000000       1.00000000    ");  // gfortran, REAL(4) items
  EXPECT_EQ(lines[1001].find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(lines[1002].find_first_not_of(' '), std::string::npos);
  const fs::path freq = folder / "run 1.ascan_bscan_frequency.txt";
  lines = kolva_test::lines_of(freq);
  ASSERT_EQ(lines.size(), 1u + 3 * (79 + 2));  // bins 2.1 .. 9.9 MHz; 2.0 and 10.0 left out
  // Bin 22 of waveform 1, the first above the lower limit: 2.1 MHz as a single-precision number,
  // and amplitude 1 + 22 = 23.
  EXPECT_EQ(lines[1], "           1   2.09999990       23.0000000    ");
  for (const fs::path& table : {time, freq}) {
    const fs::path png = table.string() + ".png";
    ASSERT_TRUE(fs::exists(png)) << png;
    // Asks ImageMagick's identify for the size, which shows that the map is a readable image and
    // not just an existing file.
    EXPECT_EQ(rt::run_capture({"identify", "-format", "%w %h", png.string()}), "1000 1000");
  }
  EXPECT_EQ(log_lines().back(), ">> B-scan in frequency saved in " + freq.string());
}

// The dataset folder has gone (a removed or unplugged disk): every export
// says so in a box and in the log, names its table, and writes nothing.
TEST_F(Exports, TableThatCannotBeCreatedIsReported) {
  const fs::path gone = folder / "gone";
  sv::fname(19) = gone.string();
  struct Case {
    void (*run)(int);
    std::string table;
  };
  const Case cases[] = {
      {brenok::expwaveform, "run 1.ascan_wf2_2.80mm_-3C_raw.txt"},
      {brenok::expwaveform1, "run 1.ascan_wf2_2.80mm_-3C_filt.txt"},
      {brenok::expspectrum, "run 1.ascan_wf2_2.80mm_12s_spectrum.txt"},
      {brenok::exptime_array, "run 1.ascan_bscan_time.txt"},
      {brenok::expspectrum_array, "run 1.ascan_bscan_frequency.txt"},
  };
  for (const Case& c : cases) {
    // Cleared before each export, so that exactly one box can be demanded of each.
    kit::test::clear_dialogs();
    const std::size_t logged = log_lines().size();
    c.run(0);
    const std::string path = (gone / c.table).string();
    const auto shown = kit::test::dialogs();
    ASSERT_EQ(shown.size(), 1u) << c.table;
    EXPECT_EQ(shown[0].kind, "MESSAGE");
    EXPECT_EQ(shown[0].title, "Message");
    EXPECT_NE(shown[0].text.find(path), std::string::npos) << shown[0].text;
    const auto log = log_lines();
    ASSERT_EQ(log.size(), logged + 1) << c.table;
    EXPECT_TRUE(log.back().starts_with("?? ")) << log.back();
    EXPECT_NE(log.back().find(path), std::string::npos) << log.back();
  }
  // The export must not create the missing folder itself.
  EXPECT_FALSE(fs::exists(gone));
  EXPECT_TRUE(fs::is_empty(folder));  // no map drawn beside a table that is not there
}

// A disk that fills up part-way through the table: the earlier table stays
// whole, the log names the file with "?? " and says nothing was saved.
TEST_F(Exports, WriteFailingPartWayKeepsTheOldTable) {
  const fs::path raw = folder / "run 1.ascan_wf2_2.80mm_-3C_raw.txt";
  ASSERT_TRUE(rt::write_file(raw, "old table\n"));
  const std::size_t logged = log_lines().size();
  // The table runs to about 33 kB, the log stays far below the limit.
  EXPECT_EQ(kolva_test::with_file_size_limit(8192, [] {
              brenok::expwaveform(0);
              return 0;
            }),
            0);
  EXPECT_EQ(rt::read_file(raw).value_or(""), "old table\n");
  const auto log = log_lines();
  ASSERT_EQ(log.size(), logged + 1);
  EXPECT_TRUE(log.back().starts_with("?? ")) << log.back();
  EXPECT_NE(log.back().find(raw.string()), std::string::npos) << log.back();
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  // Only the old table is in the folder, so the failed write left no partial or temporary file
  // beside it.
  EXPECT_EQ(names, std::vector<std::string>{raw.filename().string()});
}

// A link in the dataset folder where a table goes is refused, and the file
// it points at is left alone.
TEST_F(Exports, LinkInTheWayIsRefused) {
  const fs::path outside = tree.path() / "elsewhere.txt";
  ASSERT_TRUE(rt::write_file(outside, "keep"));
  const fs::path spectrum = folder / "run 1.ascan_wf2_2.80mm_12s_spectrum.txt";
  const fs::path bscan = folder / "run 1.ascan_bscan_time.txt";
  fs::create_symlink(outside, spectrum);
  fs::create_symlink(outside, bscan);
  using Export = std::pair<void (*)(int), fs::path>;
  // One export that writes only a table and one that also draws a map, since the map must not be
  // drawn after the refusal.
  for (const auto& [run, link] : {Export{brenok::expspectrum, spectrum}, Export{brenok::exptime_array, bscan}}) {
    run(0);
    EXPECT_TRUE(log_lines().back().starts_with("?? ")) << log_lines().back();
    EXPECT_NE(log_lines().back().find(link.string()), std::string::npos) << log_lines().back();
    // The link itself must survive too: replacing it with a regular file would leave the target
    // intact but still fail here.
    EXPECT_TRUE(fs::is_symlink(link));
  }
  EXPECT_EQ(rt::read_file(outside).value_or(""), "keep");
  EXPECT_FALSE(fs::exists(bscan.string() + ".png"));
}

TEST_F(Exports, NothingWithoutDatasetOrDuringScan) {
  // Mode 0 has no dataset and no scan, mode 1 a dataset with a scan running. The rest of the state
  // stays as SetUp left it, so each guard is tried alone.
  for (int mode = 0; mode < 2; ++mode) {
    sv::flag = mode == 0 ? 0 : 1;
    sv::submit_clicked = mode;
    {
      brenok::expwaveform(0);
      brenok::expwaveform1(0);
      brenok::expspectrum(0);
      brenok::exptime_array(0);
      brenok::expspectrum_array(0);
    }
    EXPECT_TRUE(fs::is_empty(folder)) << mode;
  }
}

}  // namespace

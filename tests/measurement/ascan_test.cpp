// A-scan readers and writer: the example dataset read back against the
// model that made it, and small synthetic files for the header versions and
// the damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <vector>

#include "common/test_tree.h"
#include "core/files.h"
#include "example_data/example_data.h"
#include "measurement/zupelbox_ascan.h"
#include "example_folders.h"

namespace {

namespace fs = std::filesystem;
namespace ex = example_data;
using zupelbox::AscanWrite;
using zupelbox::NameTable;

using example_folders::kPlate;
using example_folders::kHeatCool;

// What one reader call hands back, both readers in the caller's order.
struct Read {
  // Both arrays are indexed (waveform, sample) from 1, and twi holds the time of each sample in
  // microseconds.
  rt::RowArray2<double> wave, twi;
  rt::Array1<float> sat;
  // The -7 values are markers: a field that still shows -7 after a call was left alone by the
  // readers. The version test relies on this for vo.
  int nwf = -7, sc = 0, sr = -7, exi = -7, zupel_ver = 1;
  double vc = -7, vo = -7, ts = -7;
};

// Tries readbinary2 first and calls readbinary3 only when exi comes back 0. Versions 4 and 5 are
// taken by the first reader, 1 and 7 by the second. A nonzero sc_in asks for a sample count, and 0
// leaves the count to max_twi. Both sc and zupel_ver are set again on each call, so a Read can be
// used twice without carrying over the last result.
void read_like_caller(const std::string& path, double max_twi, Read& r, int sc_in = 0) {
  NameTable fname;
  fname(3) = path;
  r.sc = sc_in;
  r.zupel_ver = 1;
  zupelbox::readbinary2(fname, r.wave, r.twi, r.nwf, r.sc, r.sr, r.vc, r.exi, 0, r.ts, max_twi, r.sat,
                        r.zupel_ver);
  if (r.exi == 0)
    zupelbox::readbinary3(fname, r.wave, r.twi, r.nwf, r.sc, r.sr, r.vc, r.vo, 0, r.zupel_ver, r.ts, max_twi,
                          r.sat);
}

// The tail is put after the last record, for files with stray bytes at the end. Tests write the
// same name again and again, each time with new content.
std::string write_file(const kolva_test::TempTree& tree, const std::string& name, const AscanWrite& h,
                       const std::vector<std::int16_t>& counts, long nwf, std::string_view tail = {}) {
  std::string b = zupelbox::ascan_bytes(h, counts, nwf);
  b += tail;
  return tree.write(name, b).string();
}

// Counts from -1000 to 999 in steps of 37, for example -1000, -963, -926. As 37 and 2000 share no
// factor, a value comes back only after 2000 samples, so data read from a shifted position does
// not match. The subtraction runs in unsigned arithmetic and wraps for the lower half; the cast to
// 16 bits brings the negative value back.
std::vector<std::int16_t> ramp(long nwf, int n) {
  std::vector<std::int16_t> c(static_cast<std::size_t>(nwf * n));
  for (std::size_t k = 0; k < c.size(); ++k) c[k] = static_cast<std::int16_t>((k * 37) % 2000 - 1000);
  return c;
}

TEST(ExampleDataset, FileSizesAndLineCounts) {
  for (const auto& f : ex::kPlateFiles) {
    const long n = ex::kSamples, N = f.shots;
    // Versions 1 and 7 store 8 extra bytes with each record, versions 4 and 5 none. The header
    // takes 156 bytes in version 1 and 172 in the others.
    const long expected = f.version == 1   ? 156 + (2 * n + 8) * N
                          : f.version == 7 ? 172 + (2 * n + 8) * N
                                           : 172 + 2 * n * N;
    EXPECT_EQ(static_cast<long>(fs::file_size(kPlate / f.ascan)), expected) << f.ascan;
    EXPECT_EQ(rt::count_line_feeds(kPlate / ex::trigger_name(f.ascan)), N + 1) << f.ascan;
    EXPECT_TRUE(fs::exists(kPlate / ex::simulator_name(f.ascan))) << f.ascan;
  }
  // 260 waveforms of 4096 two-byte samples after the 172-byte header; the trigger file again has
  // one line feed more than there are waveforms.
  EXPECT_EQ(static_cast<long>(fs::file_size(kHeatCool / ex::kHeatCoolAscan)), 172 + 2L * 4096 * 260);
  EXPECT_EQ(rt::count_line_feeds(kHeatCool / "HeatCool.dt01"), 261);
  EXPECT_EQ(rt::count_line_feeds(kHeatCool / "HeatCool.d01"), 1353);
}

TEST(ExampleDataset, PlateReadsWithEchoWhereTheModelPutsIt) {
  Read r;
  // 40 us at 100 MHz is 4000 samples, the count expected in sc below.
  read_like_caller((kPlate / "Plate_01.ascan").string(), 40.0, r);
  EXPECT_EQ(r.exi, 1);
  EXPECT_EQ(r.nwf, 60);
  EXPECT_EQ(r.sc, 4000);
  EXPECT_EQ(r.sr, 100000000);
  EXPECT_EQ(r.zupel_ver, 1);
  EXPECT_DOUBLE_EQ(r.vc, 1.0 / 32768);
  EXPECT_DOUBLE_EQ(r.ts, ex::kTimeStamp);
  // For versions 4 and 5 the reader gives waveform 1 as zeros, so checks on real signal start at
  // waveform 2.
  for (int j = 1; j <= r.sc; ++j) ASSERT_EQ(r.wave(1, j), 0.0);
  EXPECT_EQ(r.sat(1), 0.0f);
  // Echo 1 of a 3.00 mm ferrite plate at 20 C: 2e/v after the bang edge.
  const double v = ex::ferrite_velocity(20.0) / 1000.0;  // mm/us
  ASSERT_NEAR(v, 5.9, 0.3);                              // a steel velocity, whatever the law gives exactly
  // The bang edge is at 3.00 us and the echo crosses the plate twice: at 5.9 mm/us that is 3.00 +
  // 6.00 / 5.9, about 4.02 us.
  const double t1 = 3.00 + 2 * 3.00 / v;
  for (int i : {2, 30, 60}) {
    int best = 0;
    double peak = 0.0;
    for (int j = 1; j <= r.sc; ++j) {
      const double t = r.twi(i, j);
      // The lower limit keeps the bang out of the search. The upper one, near 4.5 us, ends it
      // before the second echo at about 5.03 us, so the peak found can only belong to echo 1.
      if (t > 3.5 && t < t1 + 0.5 && std::fabs(r.wave(i, j)) > peak) {
        peak = std::fabs(r.wave(i, j));
        best = j;
      }
    }
    // The tolerance of 0.01 us is one sample period at 100 MHz.
    EXPECT_NEAR(r.twi(i, best), t1, 0.01) << "waveform " << i;
    EXPECT_GT(peak, 0.2);
    // The bang edge crosses 0.05 V between the samples at 2.99 and 3.00 us.
    EXPECT_LT(r.wave(i, 299), 0.05);
    // Sample j lies at j * 0.01 us, so 299 is 2.99 us and 301 is 3.01 us.
    EXPECT_GT(r.wave(i, 301), 0.05);
    // sat is the largest absolute voltage of the whole waveform, bang included, and so is tested
    // apart from the echo peak.
    EXPECT_GT(r.sat(i), 0.75f);
  }
}

// zupel_ver is a code and not the version number in the header: version 5 gives 1, version 4 gives
// -1, version 7 gives 2 and version 1 gives 3.
TEST(ExampleDataset, OtherHeaderVersionsGiveTheirCodes) {
  struct Case {
    const char* file;
    int zupel_ver, exi;
    double vo;
  } cases[] = {
      {"PlateV4_01.ascan", -1, 1, -7}, {"PlateV7_01.ascan", 2, 0, -7}, {"PlateV1_01.ascan", 3, 0, -1.0}};
  Read plate;
  // The version 5 file serves as reference, through its waveform 2 because waveform 1 is zeroed.
  // Sample 305 is 3.05 us, just after the bang edge.
  read_like_caller((kPlate / "Plate_01.ascan").string(), 40.0, plate);
  for (const auto& c : cases) {
    Read r;
    read_like_caller((kPlate / c.file).string(), 40.0, r);
    EXPECT_EQ(r.zupel_ver, c.zupel_ver) << c.file;
    EXPECT_EQ(r.exi, c.exi) << c.file;
    // Only version 1 delivers a volt offset, here -1.0. For the others vo keeps its -7, even for
    // version 7, which goes through the reader that takes vo.
    EXPECT_EQ(r.vo, c.vo) << c.file;
    EXPECT_EQ(r.nwf, 12) << c.file;
    EXPECT_EQ(r.sc, 4000) << c.file;
    // Every record is converted, the last one too; all shots show the same
    // bang and echo as the version 5 file (the noise differs).
    for (int i = 2; i <= 12; ++i) EXPECT_NEAR(r.wave(i, 305), plate.wave(2, 305), 0.03) << c.file << " " << i;
  }
}

TEST(AscanReaders, SampleCountsAndAxes) {
  kolva_test::TempTree tree;
  // The window max_twi times the sampling rate gives the wanted count, which is raised to at least
  // 500 and then cut to the n of the file. Versions 1, 4 and 5 also make a count shorter than n
  // even: 25.01 us at 100 MHz is 2501 samples, read as 2500, while version 7 keeps 2501. With n =
  // 301 and a 1.0 us window, 100 is raised to 500 and cut to 301.
  struct Case {
    int version;
    int n;
    double max_twi;
    int sc;
  } cases[] = {
      {5, 4096, 50.0, 4096},  // 5000 cut to n
      {5, 4096, 25.01, 2500},
      {4, 4096, 25.01, 2500},
      {1, 4096, 25.01, 2500},
      {7, 4096, 25.01, 2501},
      {5, 1000, 1.2, 500},
      {7, 1000, 1.2, 500},  // 120 raised to 500
      {5, 100, 40.0, 100},
      {7, 301, 1.0, 301},
      {1, 301, 1.0, 301},     // short waveforms keep their
                              // length
      {5, 4097, 80.0, 4097},  // an odd n is kept when the window is longer
  };
  for (const auto& c : cases) {
    AscanWrite h{c.version, 12.5, 3, 0, c.n, 100000000, 0.001, 0.0};
    const long nwf = 4;
    const std::string path = write_file(tree, "a.ascan", h, ramp(nwf, c.n), nwf);
    Read r;
    read_like_caller(path, c.max_twi, r);
    EXPECT_EQ(r.sc, c.sc) << c.version << " " << c.n << " " << c.max_twi;
    EXPECT_EQ(r.nwf, nwf);
    EXPECT_EQ(r.wave.extent(2), r.sc);
    // The time axis starts one period after zero: sample 1 is at 0.01 us, and the last at sc *
    // 0.01 us.
    EXPECT_DOUBLE_EQ(r.twi(3, 1), 0.01);
    EXPECT_DOUBLE_EQ(r.twi(4, r.sc), r.sc * 0.01);
  }
  // A count asked for by the caller (readbinary2 only) is kept, made even.
  AscanWrite h{5, 0, 0, 0, 4096, 100000000, 0.001, 0};
  const std::string path = write_file(tree, "b.ascan", h, ramp(3, 4096), 3);
  Read r;
  // The 40 us window alone would give 4000 samples, so a result of 3000 shows that the caller's
  // 3001 took precedence.
  read_like_caller(path, 40.0, r, 3001);
  EXPECT_EQ(r.sc, 3000);
}

TEST(AscanReaders, SampleValuesByVersion) {
  kolva_test::TempTree tree;
  const int n = 600;
  std::vector<std::int16_t> counts(3 * n, 0);
  // Puts 0xFFFF at the first sample of waveform 1, sample 6 of waveform 2 and the last sample of
  // waveform 3. It reads as -1 when signed and 65535 when unsigned, which tells the two ways of
  // decoding apart.
  counts[0] = counts[n + 5] = counts[2 * n + 599] = static_cast<std::int16_t>(0xFFFF);
  counts[n + 6] = 1234;
  // A power of two, so the products are exact in binary and can be compared with EXPECT_EQ.
  const double vc = 0.25;
  for (int version : {1, 4, 5, 7}) {
    AscanWrite h{version, 0, 0, 0, n, 1000000, vc, 2.0};
    Read r;
    read_like_caller(write_file(tree, "v.ascan", h, counts, 3), 600.0, r);
    ASSERT_EQ(r.nwf, 3) << version;
    const bool v45 = version == 4 || version == 5;
    // Version 1 counts are unsigned and get the volt offset: 65535 * 0.25 + 2.0 = 16385.75. The
    // other versions are signed and ignore the 2.0 given to the writer, so the same bytes give
    // -0.25.
    const double ffff = version == 1 ? 65535 * vc + 2.0 : -vc;
    const double zero = version == 1 ? 2.0 : 0.0;
    EXPECT_EQ(r.wave(1, 1), v45 ? 0.0 : ffff) << version;  // waveform 1 of v4/v5 is zero
    EXPECT_EQ(r.wave(2, 6), ffff) << version;
    EXPECT_EQ(r.wave(2, 7), 1234 * vc + (version == 1 ? 2.0 : 0.0)) << version;
    EXPECT_EQ(r.wave(3, 600), ffff) << version;
    EXPECT_EQ(r.wave(3, 599), zero) << version;
    // The peak goes by absolute value. In version 1 the 0xFFFF sample wins with 16385.75;
    // elsewhere 1234 * 0.25 = 308.5 beats 0.25.
    EXPECT_FLOAT_EQ(r.sat(2), static_cast<float>(std::fabs(version == 1 ? 65535 * vc + 2.0 : 1234 * vc)));
  }
}

TEST(AscanReaders, RecordCountsOfVersions1And7CoverEveryWholeRecord) {
  kolva_test::TempTree tree;
  // 300 records of 500 samples: counting 2n bytes per record would give 302.
  for (int version : {1, 7}) {
    for (long nrec : {1L, 300L}) {
      const int n = 500;
      auto counts = ramp(nrec, n);
      AscanWrite h{version, 0, 0, 0, n, 10000000, 1.0, 0.0};
      Read r;
      // The three extra bytes are less than a record and must not add to the count. A 50 us window
      // at 10 MHz covers all 500 samples.
      read_like_caller(write_file(tree, "r.ascan", h, counts, nrec, "xyz"), 50.0, r);
      ASSERT_EQ(r.nwf, nrec) << version;
      for (int j = 1; j <= n; ++j) {
        // Looks at the last record because a wrong record length adds up: leaving out the 8 extra
        // bytes would put record 300 off by 299 * 8 bytes.
        const std::int16_t c = counts[static_cast<std::size_t>((nrec - 1) * n + j - 1)];
        // With a volt factor of 1 and offset 0 the voltage equals the count. A stored -1000
        // therefore reads as 64536 in version 1.
        const double expect = version == 1 ? static_cast<std::uint16_t>(c) : c;
        ASSERT_EQ(r.wave(nrec, j), expect) << version << " sample " << j;
      }
    }
  }
}

TEST(AscanReaders, UnusableFilesAreNotRecognisedAndChangeNothing) {
  kolva_test::TempTree tree;
  const int n = 600;
  auto good = zupelbox::ascan_bytes(AscanWrite{5, 0, 0, 0, n, 1000000, 1.0, 0}, ramp(2, n), 2);
  // Both helpers take the bytes by value, so each case changes one copy and the good file stays as
  // it was. Offsets 0, 146 and 150 hold the version, n and the sampling rate.
  auto with_int = [&](std::string b, std::size_t off, std::int32_t v) {
    zupelbox::put_le<std::int32_t>(b, off, v);
    return b;
  };
  auto with_real = [&](std::string b, std::size_t off, double v) {
    zupelbox::put_le<double>(b, off, v);
    return b;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // Version 1 needs a base of its own because its real fields lie elsewhere: time stamp at 124,
  // volt factor at 140, volt offset at 148.
  const std::string v1 = zupelbox::ascan_bytes(AscanWrite{1, 0, 0, 0, n, 1000000, 1.0, 0}, ramp(2, n), 2);
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"unknown version 3", with_int(good, 0, 3)},
      {"ends inside the header", good.substr(0, 150)},
      {"no whole waveform", good.substr(0, 172 + 2 * n - 1)},
      {"n of 0", with_int(good, 146, 0)},
      {"n negative", with_int(good, 146, -5)},
      {"sampling rate 0", with_int(good, 150, 0)},
      {"empty", ""},
      {"version 7 with n 0", with_int(with_int(good, 0, 7), 146, 0)},
      {"version 1 header cut", with_int(good, 0, 1).substr(0, 100)},
      // Numbers that are not numbers where the header needs finite ones.
      {"volt factor NaN", with_real(good, 164, nan)},
      {"volt factor +Inf", with_real(good, 164, inf)},
      {"time stamp NaN", with_real(good, 132, nan)},
      {"version 7 time stamp -Inf", with_real(with_int(good, 0, 7), 132, -inf)},
      {"version 1 volt factor NaN", with_real(v1, 140, nan)},
      {"version 1 time stamp NaN", with_real(v1, 124, nan)},
      {"version 1 volt offset +Inf", with_real(v1, 148, inf)},
  };
  for (const auto& c : cases) {
    Read r;
    // Loads a good file first, so that the arrays and counts hold real data and a change made by
    // the refused read would show.
    read_like_caller((kPlate / "Ref_01.ascan").string(), 40.0, r);
    const std::string path = tree.write("bad.ascan", c.bytes).string();
    const int nwf = r.nwf, sc = r.sc;
    const double w = r.wave(2, 100);
    // Passes sc back in, since the helper would otherwise reset it to 0 before the call.
    read_like_caller(path, 40.0, r, sc);
    EXPECT_EQ(r.exi, 0) << c.what;
    // The helper sets zupel_ver to 1 before reading, so the 0 comes from the readers and is their
    // sign for a file not recognised.
    EXPECT_EQ(r.zupel_ver, 0) << c.what;
    EXPECT_EQ(r.nwf, nwf) << c.what;
    EXPECT_EQ(r.wave.extent(2), sc) << c.what;
    EXPECT_EQ(r.wave(2, 100), w) << c.what;
  }
  Read r;
  read_like_caller((tree.path() / "missing.ascan").string(), 40.0, r);
  EXPECT_EQ(r.zupel_ver, 0);
  // A failed read must not leave an empty file behind under the missing name.
  EXPECT_FALSE(fs::exists(tree.path() / "missing.ascan"));
}

TEST(AscanReaders, StatusNamesFileOffsetAndField) {
  // A bare 172-byte header of zeros with only version and n filled in, so the sampling rate of 0
  // is the first field refused.
  std::string b(172, '\0');
  zupelbox::put_le<std::int32_t>(b, 0, 5);
  zupelbox::put_le<std::int32_t>(b, 146, 1000);
  zupelbox::AscanHeader h;
  auto st = zupelbox::parse_ascan_header(zupelbox::as_bytes(b), "x.ascan", h);
  EXPECT_FALSE(st.ok);
  EXPECT_EQ(st.message(), "x.ascan: offset 150, field sampling rate: not positive");
  zupelbox::put_le<std::int32_t>(b, 150, 1000000);
  zupelbox::put_le<double>(b, 164, std::numeric_limits<double>::quiet_NaN());
  st = zupelbox::parse_ascan_header(zupelbox::as_bytes(b), "x.ascan", h);
  // These bytes hold no waveform either, yet the message names the volt factor: the header fields
  // are reported ahead of the missing data.
  EXPECT_EQ(st.message(), "x.ascan: offset 164, field volt conversion factor: NaN is not a finite number");
}

// A file that ends inside a waveform: the whole ones are loaded, and the
// console says that the last one was cut, where and by how much.
TEST(AscanReaders, WaveformCutShortIsLeftOutAndNamed) {
  kolva_test::TempTree tree;
  const int n = 600;
  for (int version : {1, 5, 7}) {
    SCOPED_TRACE(version);
    const AscanWrite h{version, 0, 0, 0, n, 1000000, 1.0, 0};
    const std::string whole = zupelbox::ascan_bytes(h, ramp(4, n), 4);
    // 1200 bytes for version 5, and 1208 for versions 1 and 7 with their 8 extra bytes.
    const long record = 2L * n + (version == 5 ? 0 : 8);
    const std::string path = tree.write("cut.ascan", whole.substr(0, whole.size() - record / 2)).string();
    Read r;
    // The capture spans both reader calls and the output is compared whole, so the notice must
    // come exactly once, also when readbinary2 has passed the file on to readbinary3.
    testing::internal::CaptureStdout();
    read_like_caller(path, 600.0, r);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(r.nwf, 3);
    // Where the fourth record begins. For version 5 the whole file has 172 + 4 * 1200 = 4972
    // bytes, which gives 3772.
    const long at = static_cast<long>(whole.size()) - record;
    EXPECT_EQ(out, "?? " + path + ": offset " + std::to_string(at) + ", record 4: the file ends " +
                       std::to_string(record - record / 2) + " of its " + std::to_string(record) +
                       " bytes into it; the 3 whole records are loaded\n");
    // A file ending on a whole waveform says nothing.
    tree.write("cut.ascan", whole);
    testing::internal::CaptureStdout();
    read_like_caller(path, 600.0, r);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(r.nwf, 4);
  }
}

// Records against the lines of the trigger file: said when they differ,
// with the waveforms loaded and, when the bytes make one record per line of
// another length, that length (a header giving half the samples a record holds).
TEST(AscanReaders, RecordsAgainstTriggerLines) {
  // The number of waveforms loaded is the smaller of records and lines. A length is suggested only
  // if the data bytes divide evenly among the lines: 120 records of 4096 bytes over 60 lines give
  // 8192 bytes, or 4096 samples. For version 7, 60 * 4104 / 30 = 8208 bytes, less 8, give 4100
  // samples. With 4 * 1202 bytes over 5 lines nothing fits and that part is dropped.
  struct Case {
    const char* what;
    int version, header_n;
    long records;  // of header_n samples
    long lines;
    std::string said;  // after "?? t.ascan: "
  };
  const Case cases[] = {
      {"agree", 5, 4096, 60, 60, ""},
      {"half the samples in the header", 5, 2048, 120, 60,
       "120 records of 2048 samples where its trigger file t.dt01 has 60 lines; 60 waveforms are loaded; the data "
       "make 60 records of 4096 samples, one per line, where the header says 2048"},
      {"twice the samples in the header", 4, 8192, 30, 60,
       "30 records of 8192 samples where its trigger file t.dt01 has 60 lines; 30 waveforms are loaded; the data "
       "make 60 records of 4096 samples, one per line, where the header says 8192"},
      {"record times counted too", 7, 2048, 60, 30,
       "60 records of 2048 samples where its trigger file t.dt01 has 30 lines; 30 waveforms are loaded; the data "
       "make 30 records of 4100 samples, one per line, where the header says 2048"},
      {"no length fits", 5, 601, 4, 5,
       "4 records of 601 samples where its trigger file t.dt01 has 5 lines; 4 waveforms are loaded"},
      {"one trigger line", 5, 2048, 2, 1,
       "2 records of 2048 samples where its trigger file t.dt01 has 1 line; 1 waveform is loaded; the data make "
       "1 record of 4096 samples, one per line, where the header says 2048"},
      {"one record", 5, 601, 1, 3,
       "1 record of 601 samples where its trigger file t.dt01 has 3 lines; 1 waveform is loaded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string b = zupelbox::ascan_bytes(AscanWrite{c.version, 0, 0, 0, c.header_n, 1000000, 1.0, 0},
                                                ramp(c.records, c.header_n), c.records);
    zupelbox::AscanHeader h;
    ASSERT_TRUE(zupelbox::parse_ascan_header(zupelbox::as_bytes(b), "t.ascan", h).ok);
    // The record count follows from the file size and the n in the header, so a wrong n gives a
    // wrong count and not a refusal.
    ASSERT_EQ(h.nwf, c.records);
    EXPECT_EQ(zupelbox::ascan_trigger_note("t.ascan", h, "t.dt01", c.lines),
              c.said.empty() ? "" : "?? t.ascan: " + c.said);
  }
}

TEST(AscanReaders, PeakSkipsNotANumber) {
  // Files with a volt factor that is not a number are refused; the decoder
  // still gives a waveform of such values a not-a-number peak.
  const std::string b = zupelbox::ascan_bytes(AscanWrite{7, 0, 0, 0, 500, 1000000, 1.0, 0}, ramp(2, 500), 2);
  zupelbox::AscanHeader h;
  ASSERT_TRUE(zupelbox::parse_ascan_header(zupelbox::as_bytes(b), "n.ascan", h).ok);
  // Set after parsing, because the parser would refuse the value in the file. Each sample then
  // decodes to NaN, whatever its count.
  h.vc = std::numeric_limits<double>::quiet_NaN();
  rt::RowArray2<double> wave, twi;
  rt::Array1<float> sat;
  zupelbox::decode_ascan(zupelbox::as_bytes(b), h, 500, false, wave, twi, sat);
  ASSERT_EQ(sat.extent(1), 2);
  // Comparisons with NaN are false, so a plain running maximum that starts at 0 would end at 0 and
  // look like a silent waveform.
  EXPECT_TRUE(std::isnan(sat(1)));
}

}  // namespace

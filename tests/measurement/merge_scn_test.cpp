// The A-scan merge and the weld-scan (SCN) files: conversion, merge, and the
// refusals of unequal or malformed inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "measurement/zupelbox_ascan.h"
#include "measurement/zupelbox_merge.h"
#include "measurement/zupelbox_scn.h"
#include "common/test_tree.h"
#include "example_folders.h"

namespace {

namespace fs = std::filesystem;
using kolva_test::CaptureStdout;

using example_folders::kPlate;

// Holds what one read of an ascan file hands back. In wave the waveform number comes first and the
// sample second, both counted from 1. The reader takes every member by reference, so a second read
// needs its own Binary2Read if the first result is to be compared with it.
struct Binary2Read {
  rt::RowArray2<double> wave, twi;
  rt::Array1<float> sat;
  int nwf = 0, sc = 0, sr = 0, exi = 0, zupel_ver = 1;
  double vc = 0, ts = 0;
};
// Reads one ascan file into r, with the path in slot 3 of the name table. sc and zupel_ver are put
// back to their starting values first, so that a reused r does not carry the last file's values
// into the call. With the default max_twi of 1e9 the tests set no practical limit on it.
void read2(const std::string& path, Binary2Read& r, double max_twi = 1e9) {
  zupelbox::NameTable fname;
  fname(3) = path;
  r.sc = 0;
  r.zupel_ver = 1;
  zupelbox::readbinary2(fname, r.wave, r.twi, r.nwf, r.sc, r.sr, r.vc, r.exi, 0, r.ts, max_twi, r.sat,
                        r.zupel_ver);
}

// Merges the files in list order as the console tool does; false when refused.
bool merge(const std::vector<std::string>& files, const std::string& out, int& total) {
  // Waveforms per part, filled by the first pass. The second pass needs the complete list, since
  // the rows of part k begin after those of all the parts before it.
  rt::Array1<int> nwf;
  nwf.allocate(static_cast<long>(files.size()));
  int sc = 0;
  total = 0;
  for (std::size_t k = 0; k < files.size(); ++k) {
    zupelbox::readbinary2_recon1(files[k], nwf(static_cast<long>(k + 1)), sc);
    total += nwf(static_cast<long>(k + 1));
  }
  // The array can be sized only after the counting pass: total rows for all the parts together,
  // and sc samples per row as left by the last file counted.
  rt::Array2<std::int16_t> waveg;
  waveg.allocate(total, sc);
  for (std::size_t k = 0; k < files.size(); ++k)
    if (!zupelbox::readbinary2_recon2(files[k], waveg, static_cast<int>(k + 1), nwf)) return false;
  // The first file is handed over beside the output name, and the tests expect its ts, sr and vc
  // in the result. A part refused above returns before this call, so no output is created.
  return zupelbox::readbinary2_recon3(files[0], out, total, waveg);
}

TEST(AscanMerge, PlateAndReference) {
  kolva_test::TempTree tree;
  tree.write("user/ascan/merged.ascan", std::string(3000000, 'z'));  // longer than the result
  int total = 0;
  CaptureStdout cap;
  ASSERT_TRUE(merge({(kPlate / "Plate_01.ascan").string(), (kPlate / "Ref_01.ascan").string()},
                    "user/ascan/merged.ascan", total));
  cap.finish();
  EXPECT_EQ(total, 70);
  // 172 + 70 * 2 * 4096 = 573612 bytes. The exact size shows that nothing remains of the 3000000
  // bytes written there before.
  EXPECT_EQ(fs::file_size("user/ascan/merged.ascan"), 172u + 70u * 2u * 4096u);
  Binary2Read m, a, b;
  read2("user/ascan/merged.ascan", m);
  read2((kPlate / "Plate_01.ascan").string(), a);
  read2((kPlate / "Ref_01.ascan").string(), b);
  ASSERT_EQ(m.nwf, 70);
  EXPECT_EQ(m.ts, a.ts);
  EXPECT_EQ(m.sr, a.sr);
  EXPECT_EQ(m.vc, a.vc);
  // Every 97th sample is enough to notice a shifted row. The plate fills rows 1 to 60 and the
  // reference follows, so merged row 62 is reference row 2 and row 70 its row 10.
  for (int j = 1; j <= 4096; j += 97) {
    EXPECT_EQ(m.wave(60, j), a.wave(60, j));
    EXPECT_EQ(m.wave(62, j), b.wave(2, j));
    EXPECT_EQ(m.wave(70, j), b.wave(10, j));
  }
}

TEST(AscanMerge, UnequalSampleCountsAreRefused) {
  kolva_test::TempTree tree;
  std::vector<std::int16_t> c1(2 * 600, 7), c2(3 * 800, 9);
  tree.write("a.ascan", zupelbox::ascan_bytes({5, 0, 0, 0, 600, 1000000, 1.0, 0}, c1, 2));
  tree.write("b.ascan", zupelbox::ascan_bytes({5, 0, 0, 0, 800, 1000000, 1.0, 0}, c2, 3));
  // Both orders are tried, because the array takes its width from one of the files: the part that
  // does not fit is once the shorter and once the longer.
  for (const auto& order : {std::vector<std::string>{"a.ascan", "b.ascan"}, {"b.ascan", "a.ascan"}}) {
    int total = 0;
    CaptureStdout cap;
    EXPECT_FALSE(merge(order, "m.ascan", total));
    EXPECT_NE(cap.finish().find("unequal sample counts"), std::string::npos);
    EXPECT_FALSE(fs::exists("m.ascan"));
  }
}

// A part cut inside a record: its whole records are merged, and the record
// cut with the bytes of it left out is said once, for that part only.
TEST(AscanMerge, PartCutInsideARecordIsSaidOnce) {
  kolva_test::TempTree tree;
  const int n = 600;
  std::vector<std::int16_t> c(3 * n, 5);
  const std::string whole = zupelbox::ascan_bytes({5, 0, 0, 0, n, 1000000, 1.0, 0}, c, 3);
  tree.write("a.ascan", whole);
  // Record 3 starts at 172 + 2 * 1200 = 2572 and the file now ends at 3754, which leaves 1182
  // bytes of it.
  tree.write("b.ascan", whole.substr(0, whole.size() - 18));  // 1182 of the 1200 bytes of record 3
  int total = 0;
  CaptureStdout cap;
  ASSERT_TRUE(merge({"a.ascan", "b.ascan"}, "m.ascan", total));
  const std::string out = cap.finish();
  EXPECT_EQ(total, 5);
  // The whole output is compared, not searched: merge reads each file in two passes, and a message
  // from both, or one for a.ascan, would fail here.
  EXPECT_EQ(out, "?? b.ascan: offset " + std::to_string(172 + 2 * 1200) +
                     ", record 3: the file ends 1182 of its 1200 bytes into it; the 2 whole records are merged\n");
  EXPECT_EQ(fs::file_size("m.ascan"), 172u + 5u * 1200u);
}

// An SCN file: header little-endian, samples big-endian.
std::string scn(std::int16_t n, float dt, std::int16_t nbx, std::int16_t nby, std::int16_t xlen,
                const std::vector<std::int16_t>& samples) {
  // The length follows the samples given, not n * nbx * nby, so a test can build a file whose
  // header promises more than it holds.
  std::string b(16 + 2 * samples.size(), '\0');
  zupelbox::put_le<std::int16_t>(b, 0, 12);
  zupelbox::put_le<std::int16_t>(b, 2, n);
  zupelbox::put_le<float>(b, 4, dt);
  zupelbox::put_le<std::int16_t>(b, 8, nbx);
  zupelbox::put_le<std::int16_t>(b, 10, nby);
  zupelbox::put_le<std::int16_t>(b, 12, xlen);
  zupelbox::put_le<std::int16_t>(b, 14, 7);
  for (std::size_t k = 0; k < samples.size(); ++k) {
    // The unsigned copy makes the shift and mask plain byte operations for negative samples too:
    // -2 is 0xfffe and is stored as ff fe.
    const auto u = static_cast<std::uint16_t>(samples[k]);
    b[16 + 2 * k] = static_cast<char>(u >> 8);
    b[17 + 2 * k] = static_cast<char>(u & 0xff);
  }
  return b;
}

// The step is in microseconds and the rate comes out in whole MHz, given in Hz: 1 / 0.03 is 33.3,
// hence 33000000. A rate of 0 means that there is no usable one, and the converter refuses such a
// file.
TEST(ScnFiles, SamplingRate) {
  EXPECT_EQ(zupelbox::scn_sampling_rate(0.01f), 100000000);
  EXPECT_EQ(zupelbox::scn_sampling_rate(0.03f), 33000000);
  EXPECT_EQ(zupelbox::scn_sampling_rate(0.0f), 0);
  EXPECT_EQ(zupelbox::scn_sampling_rate(-0.01f), 0);
  EXPECT_EQ(zupelbox::scn_sampling_rate(5.0f), 0);  // below 1 MHz
}

TEST(ScnFiles, BaselineIsTheMeanOfTheFirst30Samples) {
  const int n = 40;
  // The expected count is later minus the mean of first30, held within 16 bits: 500 - 100 = 400,
  // while 32000 + 1000 = 33000 stops at 32767.
  struct Case {
    const char* what;
    std::vector<std::int16_t> first30;
    std::int16_t later;
    std::int16_t expect_later;
  } cases[] = {
      {"rest at 100 lowered", std::vector<std::int16_t>(30, 100), 500, 400},
      {"rest at -100 raised", std::vector<std::int16_t>(30, -100), -500, -400},
      {"zero baseline keeps the bytes 0x01 0x00 as 256", std::vector<std::int16_t>(30, 0), 256, 256},
      {"clamped at the top", std::vector<std::int16_t>(30, -1000), 32000, 32767},
      {"clamped at the bottom", std::vector<std::int16_t>(30, 1000), -32000, -32768},
  };
  for (const auto& c : cases) {
    std::vector<std::int16_t> s(c.first30);
    // Samples 0 to 29 stay the rest level and 30 to 39 take the later value, so out[35] lies
    // outside the baseline window.
    s.resize(n, c.later);
    std::string b = scn(n, 0.01f, 1, 1, 10, s);
    zupelbox::ScnHeader h;
    ASSERT_TRUE(zupelbox::parse_scn_header(zupelbox::as_bytes(b), "x.scn", h).ok);
    auto out = zupelbox::scn_counts(zupelbox::as_bytes(b), h);
    EXPECT_EQ(out[35], c.expect_later) << c.what;
  }
  // Noise around a near-zero rest: an echo of 100 stays within the mean's
  // reach of 100 whichever sign the mean takes (6/-8 has mean -1, 8/-6 mean
  // +1; both have the root mean square 7.07, which moved the echo to 107 or
  // 93). Halves round away from zero: 3/-4 (mean -0.5) gives 3.5 -> 4 and
  // -3.5 -> -4.
  struct Noise {
    // even and odd alternate over the 30 baseline samples; first, second and echo are the counts
    // expected at 0, 1 and 35.
    std::int16_t even, odd, first, second, echo;
  };
  for (const Noise& c : {Noise{6, -8, 7, -7, 101}, Noise{8, -6, 7, -7, 99}, Noise{3, -4, 4, -4, 11}}) {
    std::vector<std::int16_t> s;
    for (int k = 0; k < 30; ++k) s.push_back(k % 2 ? c.odd : c.even);
    // The 3/-4 case uses an echo of 10, which becomes 10.5 and then 11, so the rounding of halves
    // is seen on the echo as well.
    s.resize(n, c.even == 3 ? 10 : 100);
    std::string b = scn(n, 0.01f, 1, 1, 10, s);
    zupelbox::ScnHeader h;
    ASSERT_TRUE(zupelbox::parse_scn_header(zupelbox::as_bytes(b), "x.scn", h).ok);
    auto out = zupelbox::scn_counts(zupelbox::as_bytes(b), h);
    EXPECT_EQ(out[0], c.first) << c.even << "/" << c.odd;
    EXPECT_EQ(out[1], c.second) << c.even << "/" << c.odd;
    EXPECT_EQ(out[35], c.echo) << c.even << "/" << c.odd;
  }
}

TEST(ScnFiles, ConvertsToAVersion4AscanThatReadsBack) {
  kolva_test::TempTree tree;
  const int n = 600;
  std::vector<std::int16_t> s(6 * n);
  // Each waveform opens with 30 zeros, so its baseline is 0 and the conversion leaves the counts
  // as they are. The read-back can then be compared with s directly.
  for (std::size_t k = 0; k < s.size(); ++k)
    s[k] = static_cast<std::int16_t>(k % n < 30 ? 0 : (k % 50) * 10 - 200);
  tree.write("user/scn/weld.scn", scn(n, 0.01f, 3, 2, 30, s));
  int nwf = 0, sc = 0, ix = 0, iy = 0;
  float step = 0;
  CaptureStdout cap;
  ASSERT_TRUE(zupelbox::readbinary_scn("user/scn/weld.scn", "user/scn/weld_01.ascan", nwf, sc, ix, iy, step));
  const std::string out = cap.finish();
  EXPECT_NE(out.find("NbX = "), std::string::npos);
  EXPECT_NE(out.find("Number of waveform = "), std::string::npos);
  EXPECT_EQ(nwf, 6);
  EXPECT_EQ(sc, n);
  EXPECT_EQ(ix, 3);
  EXPECT_EQ(iy, 2);
  EXPECT_EQ(step, 10.0f);  // 30 mm over 3 points per row
  Binary2Read r;
  read2("user/scn/weld_01.ascan", r);
  EXPECT_EQ(r.exi, 1);
  EXPECT_EQ(r.zupel_ver, -1);
  ASSERT_EQ(r.nwf, 6);
  EXPECT_EQ(r.sc, n);
  EXPECT_EQ(r.sr, 100000000);
  // The scale is stored as a float. Widened to double it differs from the literal 0.005, so the
  // expected value goes through float too.
  EXPECT_EQ(r.vc, static_cast<double>(0.005f));
  // The index turns the one-based waveform and sample into a place in s: waveform 2, sample 1 is
  // s[600]. The counts come back multiplied by the scale.
  for (int i = 2; i <= 6; ++i)
    for (int j = 1; j <= n; j += 37)
      ASSERT_EQ(r.wave(i, j), s[static_cast<std::size_t>((i - 1) * n + j - 1)] * static_cast<double>(0.005f));
}

TEST(ScnFiles, Refusals) {
  kolva_test::TempTree tree;
  std::vector<std::int16_t> s(2 * 40, 1);
  // s holds 80 samples. The cases with 20 samples and with no rate have headers that also ask for
  // 80, so their length is not what refuses them; the short case asks for 2 * 2 * 40 = 160.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"NbY of 0", scn(40, 0.01f, 2, 0, 10, s)},
      {"fewer than 30 samples", scn(20, 0.01f, 2, 2, 10, s)},
      {"short of samples", scn(40, 0.01f, 2, 2, 10, s)},
      {"no sampling rate", scn(40, 0.0f, 2, 1, 10, s)},
      {"header cut", scn(40, 0.01f, 2, 1, 10, s).substr(0, 10)},
  };
  for (const auto& c : cases) {
    tree.write("x.scn", c.bytes);
    // No count can be -1, so finding it in nwf afterwards shows that a refusal leaves the caller's
    // value untouched.
    int nwf = -1, sc = -1, ix = -1, iy = -1;
    float step = -1;
    CaptureStdout cap;
    EXPECT_FALSE(zupelbox::readbinary_scn("x.scn", "x_01.ascan", nwf, sc, ix, iy, step)) << c.what;
    EXPECT_NE(cap.finish().find("?? "), std::string::npos) << c.what;
    EXPECT_FALSE(fs::exists("x_01.ascan")) << c.what;
    EXPECT_EQ(nwf, -1) << c.what;
  }
}

TEST(ScnFiles, MergeOfLineScans) {
  kolva_test::TempTree tree;
  const int n = 40;
  std::vector<std::int16_t> a(10 * n), b(15 * n);
  // a runs from 0 to 399 and b from -1 to -600. No value occurs twice, so a sample put in the
  // wrong place cannot pass unnoticed.
  for (std::size_t k = 0; k < a.size(); ++k) a[k] = static_cast<std::int16_t>(k);
  for (std::size_t k = 0; k < b.size(); ++k) b[k] = static_cast<std::int16_t>(-static_cast<int>(k) - 1);
  tree.write("a.scn", scn(n, 0.01f, 10, 1, 50, a));
  tree.write("b.scn", scn(n, 0.01f, 15, 1, 70, b));
  rt::Array1<int> nwf;
  nwf.allocate(2);
  int sc = 0;
  zupelbox::readbinary_scn1("a.scn", nwf(1), sc);
  zupelbox::readbinary_scn1("b.scn", nwf(2), sc);
  ASSERT_EQ(nwf(1) + nwf(2), 25);
  rt::Array2<std::int16_t> waveg;
  waveg.allocate(25, sc);
  ASSERT_TRUE(zupelbox::readbinary_scn2("a.scn", waveg, 1, nwf));
  ASSERT_TRUE(zupelbox::readbinary_scn2("b.scn", waveg, 2, nwf));
  ASSERT_TRUE(zupelbox::readbinary_scn3("a.scn", "ab.scn", 25, waveg));
  const std::string m = tree.read("ab.scn");
  ASSERT_EQ(m.size(), 16u + 25u * n * 2u);
  auto mb = zupelbox::as_bytes(m);
  EXPECT_EQ(zupelbox::get_le<std::int16_t>(mb, 8), 25);
  EXPECT_EQ(zupelbox::get_le<std::int16_t>(mb, 10), 1);
  // The length stays the 50 of the first file, while the position count becomes the total of 25.
  EXPECT_EQ(zupelbox::get_le<std::int16_t>(mb, 12), 50);
  // Samples follow in input order, still big-endian.
  const std::string sa = tree.read("a.scn"), sb = tree.read("b.scn");
  EXPECT_EQ(m.substr(16, 2u * 10u * n), sa.substr(16));
  EXPECT_EQ(m.substr(16 + 2u * 10u * n), sb.substr(16));

  // Unequal sample counts and totals past the 16-bit position count are refused.
  tree.write("c.scn", scn(50, 0.01f, 2, 1, 10, std::vector<std::int16_t>(100, 1)));
  CaptureStdout cap;
  // c.scn has 50 samples per waveform, but the rows of waveg were made for 40.
  EXPECT_FALSE(zupelbox::readbinary_scn2("c.scn", waveg, 1, nwf));
  rt::Array2<std::int16_t> big;
  // 32768 is one more than a signed 16-bit count can hold. Rows of a single sample keep the array
  // small.
  big.allocate(32768, 1);
  EXPECT_FALSE(zupelbox::readbinary_scn3("a.scn", "big.scn", 32768, big));
  cap.finish();
  EXPECT_FALSE(fs::exists("big.scn"));
}

}  // namespace

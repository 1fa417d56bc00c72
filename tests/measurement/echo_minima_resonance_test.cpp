// Echo minima and trigger times of the conversion tool, the resonance peaks
// and velocities of its spectra, and the octave runner.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "common/console_run.h"
#include "common/test_tree.h"
#include "core/files.h"
#include "core/format.h"
#include "materials/texture_average.h"
#include "measurement/zupelbox_ascan_fft.h"
#include "measurement/zupelbox_binascii.h"
#include "measurement/zupelbox_echo_minima.h"
#include "measurement/zupelbox_octave.h"
#include "core/constants.h"

namespace {

namespace fs = std::filesystem;
using kolva_test::run_fed;
using rt::kNaN;

// A sample counts when lo <= time < hi. Without such a sample the function returns false and
// leaves both results untouched, which the start values of -1 make visible.
TEST(EchoMinima, WindowMinimumIsTheDeepestSampleInsideTheHalfOpenWindow) {
  const int sc = 10;
  rt::Array1<double> tti;
  tti.allocate(sc);
  for (int i = 1; i <= sc; ++i) tti(i) = i * 0.5;  // 0.5 .. 5.0
  rt::RowArray2<double> a;
  a.allocate(1, sc);
  // The -9 at both ends lies outside the windows that find a minimum; a limit that slipped by one
  // sample would let it win. The two -0.7 stand at 2.0 and 3.0.
  const double row[sc] = {-9, 0.3, -0.2, -0.7, 0.4, -0.7, 0.2, 0.1, 0.5, -9};
  for (int i = 1; i <= sc; ++i) a(1, i) = row[i - 1];
  struct Case {
    const char* what;
    double lo, hi;
    bool found;
    double time, value;
  } cases[] = {
      {"two equal minima: the earlier", 1.0, 3.5, true, 2.0, -0.7},
      {"the upper limit is outside", 1.0, 2.0, true, 1.5, -0.2},
      {"the lower limit is inside", 2.0, 2.4, true, 2.0, -0.7},
      {"only positive values: the least of them, inside", 3.5, 4.6, true, 4.0, 0.1},
      {"no sample in the window", 5.1, 6.0, false, -1, -1},
  };
  for (const auto& c : cases) {
    double t = -1, v = -1;
    EXPECT_EQ(zupelbox::window_minimum(tti, a, 1, sc, c.lo, c.hi, t, v), c.found) << c.what;
    EXPECT_EQ(t, c.time) << c.what;
    EXPECT_EQ(v, c.value) << c.what;
  }
}

// Reference velocity in m/s, the root of modulus over density. Takes degrees Celsius and adds 273
// for the property routine.
double iron_velocity(double tc) {
  matprop::Avg3 lame, mulame, ca;
  double dens = 0;
  texture::dirmatprop(1, tc + 273.0, lame, mulame, ca, dens);
  return std::sqrt(lame(3) / dens);
}

// Builds echoes at known times and compares the fitted trigger times with a line fit done by hand.
// The table has one row less than there are waveforms. Waveform 3 has no temperature, so its fit
// must fail alone without disturbing 2 and 4.
TEST(EchoMinima, TriggersPairWithTheirWaveformsAndFailuresAreNotANumber) {
  kolva_test::TempTree tree;
  zupelbox::AsciiNames n;
  zupelbox::ascii_names("S.ascan", "S.dt01", n);
  const int nwf = 5, sc = 2000;
  const double ei = 0.003, ws = 0.4, up = 2.0;
  rt::Array1<double> tti, t, trig;
  zupelbox::time_axis(sc, 100000000, tti);
  t.allocate(nwf);
  for (int j = 1; j <= nwf; ++j) t(j) = 20.0;
  t(3) = kNaN;  // no velocity: the later windows hold no sample
  // Round trip time through the thickness ei, in microseconds, as the time axis is.
  const double d = 2.0 * ei / iron_velocity(20.0) * 1e6;
  rt::RowArray2<double> tab;
  tab.allocate(nwf - 1, sc);
  std::vector<double> times;
  for (int j = 1; j <= nwf - 1; ++j)
    for (int i = 1; i <= sc; ++i) tab(j, i) = 0.01;
  // Five dips one round trip apart, on a small positive background. Each is deeper than the one
  // before, so a search window reaching into the next echo would return the wrong dip. The times
  // are read back from tti, so the expected line includes the rounding to 0.01 us samples.
  for (int k = 0; k < 5; ++k) {
    const int i = static_cast<int>(std::lround((2.5 + k * d) / 0.01));
    times.push_back(tti(i));
    for (int j = 1; j <= nwf - 1; ++j) tab(j, i) = -0.1 * (k + 1);
  }
  // Least squares line through (k, time): its intercept at k = 0.
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (int k = 1; k <= 5; ++k) {
    sx += k;
    sy += times[k - 1];
    sxx += k * k;
    sxy += k * times[k - 1];
  }
  // For k = 1 to 5 the sums are sx = 15 and sxx = 55, so the divisor is 5 * 55 - 15 * 15 = 50. The
  // slope is the round trip time, and b lies one round trip before the first echo, near 2.5 - d.
  const double slope = (5 * sxy - sx * sy) / (5 * sxx - sx * sx), b = (sy - slope * sx) / 5;
  int fitted = -1;
  const std::string out =
      run_fed("", [&] { fitted = zupelbox::max_waveform(n.fil, t, tti, tab, trig, nwf, sc, ei, ws, up); });
  // Only waveforms 2 and 4 count as fitted. The first takes over the trigger of the second, and
  // the last stays not a number.
  EXPECT_EQ(fitted, 2);
  ASSERT_EQ(trig.extent(1), nwf);
  EXPECT_NEAR(trig(2), b, 1e-6);
  EXPECT_TRUE(std::isnan(trig(3)));
  EXPECT_NEAR(trig(4), b, 1e-6);
  EXPECT_EQ(trig(1), trig(2));
  EXPECT_TRUE(std::isnan(trig(5)));
  EXPECT_NE(out.find("?? waveform 3"), std::string::npos) << out;
  const auto mins = kolva_test::lines_of(n.fil(10));
  ASSERT_EQ(mins.size(), 14u);
  EXPECT_EQ(mins[0], rt::fmt("(F15.8,F15.8)", times[0], -0.1).substr(0, 30));
  const auto rel = kolva_test::lines_of(n.fil(13));
  ASSERT_EQ(rel.size(), 14u);
  // This file holds the echo times counted from the fitted trigger.
  EXPECT_NEAR(kolva_test::numbers(rel[0])[0], times[0] - b, 1e-6);
  const auto vel = kolva_test::lines_of(n.fil(17));
  ASSERT_EQ(vel.size(), 2u);
  // One line for each fitted waveform, its third number the velocity in mm/us. The tolerance
  // leaves room for echo times rounded to whole samples.
  EXPECT_NEAR(kolva_test::numbers(vel[0])[2], iron_velocity(20.0) * 0.001, 0.05);
}

// Each peak gets the order n = 2 ei f / vr, rounded, and the velocity 2 ei f / n; the result is
// the mean. For 6 MHz the order is 36000 / 5900 = 6.1, so 6, and the velocity 6000.
TEST(ResonanceVelocity, BlocksAreReadToTheirEndAndAtMostThirtyLinesUsed) {
  const double ei = 0.003, vr = 5900.0;
  // Peaks of the n-th resonance of v = 6000 m/s: f = n * 1 MHz.
  auto line = [](double f, double a) { return rt::fmt("(F15.8,F15.8)", f, a); };
  std::string thirty_five, mixed;
  for (int i = 1; i <= 35; ++i) thirty_five += line(6.0, -1.0);
  // 0.01 MHz rounds to order 0, which would divide by zero. The 50 MHz line after the blank one
  // would get order 51 and 5882 m/s, so reading on would show in the mean.
  mixed = line(6.0, -1) + line(0.01, -2) + line(8.0, -3) + "\n" + line(50.0, -4);
  struct Case {
    const char* what;
    std::string block;
    double mean;
    int used;
  } cases[] = {
      {"35 lines: 30 used", thirty_five, 6000.0, 30},
      {"order 0 passed over, a blank line ends", mixed, 6000.0, 2},
      {"no peak", "", kNaN, 0},
      // An order too large for rounding gave a negative velocity.
      {"order beyond rounding passed over", "1.0e300        -3.00000000\n" + line(6.0, -1), 6000.0, 1},
  };
  for (const auto& c : cases) {
    std::string mintemp;
    const double v = zupelbox::resonance_velocity(c.block, ei, vr, mintemp);
    if (std::isnan(c.mean))
      EXPECT_TRUE(std::isnan(v)) << c.what;
    else
      EXPECT_NEAR(v, c.mean, 1e-6) << c.what;
    // mintemp receives one line for each peak that entered the mean, which tells how many were
    // used.
    EXPECT_EQ(kolva_test::split_lines(mintemp).size(), static_cast<std::size_t>(c.used)) << c.what;
  }
  // Rounding halves away from zero: 2 e f / vr = 2.5 gives order 3.
  std::string mintemp;
  // 2 * 0.003 * 2.5e6 = 15000; divided by 6000 this is exactly 2.5. Rounding to even would give
  // order 2 and 7500 m/s instead of 5000.
  EXPECT_NEAR(zupelbox::resonance_velocity(line(2.5, -1), ei, 6000.0, mintemp), 15000.0 / 3, 1e-9);
}

// Frequencies go in as Hz and come out as MHz. The bump at 12 MHz is as high as the one at 7 MHz
// but lies outside the band searched, so only the two samples of the flat top are written.
TEST(ResonanceVelocity, PeaksInTheBandWithFlatTopsWritten) {
  const int m = 400;
  rt::Array1<double> fs, d;
  fs.allocate(m);
  d.allocate(m);
  // 50 kHz bins; bumps at 7 MHz (flat top of two samples) and 12 MHz.
  for (int k = 1; k <= m; ++k) {
    fs(k) = k * 50000.0;
    d(k) = -10.0 + 5.0 * std::exp(-std::pow((fs(k) - 7.025e6) / 3e5, 2)) +
           5.0 * std::exp(-std::pow((fs(k) - 12e6) / 3e5, 2));
  }
  // The bump is centred between bins 140 and 141; making both exactly equal removes any rounding
  // difference that would leave a single top.
  d(140) = d(141) = std::max(d(140), d(141));
  const auto lines = kolva_test::split_lines(zupelbox::resonance_peaks(fs, d, m));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], rt::fmt("(F15.8,F15.8)", 7.0, d(140)).substr(0, 30));
  EXPECT_EQ(lines[1], rt::fmt("(F15.8,F15.8)", 7.05, d(141)).substr(0, 30));
  // Equal neighbours alone are no peak: a level spectrum must give an empty text.
  for (int k = 1; k <= m; ++k) d(k) = -10.0;
  EXPECT_EQ(zupelbox::resonance_peaks(fs, d, m), "");
}

// The script is compared as text, blanks included: the numbers are padded to a fixed width, and
// lines[1] is a line of two blanks, not an empty one.
TEST(ResonanceVelocity, OctaveScriptTextAndQuotedNames) {
  const auto lines = kolva_test::split_lines(zupelbox::oct_fft_script("A/ASCII_x.txt", "A/FFT_x.txt", 60, 4096));
  ASSERT_EQ(lines.size(), 33u);
  EXPECT_EQ(lines[0], "data = load (\"A/ASCII_x.txt\");");
  EXPECT_EQ(lines[1], "  ");
  EXPECT_EQ(lines[9], "NWF =     60;");
  EXPECT_EQ(lines[10], "Fs = 1/((data(2,1)*1e-6)-(data(1,1)*1e-6));");
  EXPECT_EQ(lines[11], "L =   4096;");
  EXPECT_EQ(lines[25], "   Ynorm2(:,k) = 2*abs(Y2(1:NFFT/2+1,k))/(max   (2*abs(Y2(1:NFFT/2+1,k))));");
  EXPECT_EQ(lines[32], "save(\"-ascii\",\"A/FFT_x.txt\",\"data3\");");
  // A quote or backslash in a file name gets a backslash before it, or it would end or change the
  // quoted Octave string.
  const std::string q = zupelbox::oct_fft_script("a\"b.txt", "c\\d.txt", 4, 8);
  EXPECT_NE(q.find("load (\"a\\\"b.txt\")"), std::string::npos);
  EXPECT_NE(q.find("\"c\\\\d.txt\""), std::string::npos);
}

// Needs an Octave with the signal package, since the script is really run. The folder name has a
// blank and both kinds of quote, so it has to survive every level of quoting on the way to
// source().
TEST(OctaveRunner, LoadsTheSignalPackageAndRunsAScriptOfAnyName) {
  kolva_test::TempTree tree;
  const std::string dir = "it's \"odd\"";
  fs::create_directories(dir);
  const std::string script = dir + "/fir.m";
  // With rem behind it, fmod(-7, 5) is -2 and the factor 1 - 2 + 2 = 1. A modulo with the sign of
  // the divisor would give 3 and a factor of 6, lifting the centre tap above the limit of 1.
  ASSERT_TRUE(rt::write_file(script, "b = fir1(8, [0.1 0.4]) * (1 + fmod(-7, 5) + 2);\nsave(\"-ascii\", \"fir_out.txt\", \"b\");\n"));
  EXPECT_EQ(zupelbox::octave_eval_text("x.m"), "pkg load signal; fmod = @(x, y) rem(x, y); source(\"x.m\")");
  ASSERT_EQ(zupelbox::run_octave(script), 0);
  const auto lines = kolva_test::lines_of("fir_out.txt");
  ASSERT_EQ(lines.size(), 1u);
  const auto v = kolva_test::numbers(lines[0]);
  // A filter of order 8 has 9 taps, so v[4] is the centre, and v[0] and v[8] mirror each other.
  ASSERT_EQ(v.size(), 9u);
  EXPECT_GT(v[4], 0.3);  // the centre tap of a band pass
  EXPECT_LT(v[4], 1.0);  // fmod(-7, 5) is -2, as in C: the factor is 1
  EXPECT_NEAR(v[0], v[8], 1e-12);  // a linear-phase filter
}

}  // namespace

// The entries no menu opens: the finite-element script lines and the
// normalised attenuation of a complete scan's waveforms.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/scratch.h"
#include "core/state_variables.h"
#include "kit/kit.h"
#include "kit/kit_test_control.h"
#include "materials/texture_average.h"
#include "ultrasonic/dialogs/brenok_attenuation_curves.h"
#include "ultrasonic/dialogs/brenok_fem_script.h"

namespace {

namespace fs = std::filesystem;
namespace sv = state_variables;

TEST(FemScript, FifteenHundredLinesBoundToTheNodes) {
  kolva_test::TempTree tree;
  tree.write("file1.txt", std::string(100000, 'x'));  // an earlier, longer file is replaced
  brenok::fem_script(0);
  const auto lines = kolva_test::lines_of("file1.txt");
  ASSERT_EQ(lines.size(), 1500u);
  EXPECT_EQ(lines[0], "xy1 = session.xyDataObjects[\"U:U2 PI: PART-1-1 N: 10391\"   ]");
  EXPECT_EQ(lines[998], "xy999 = session.xyDataObjects[\"U:U2 PI: PART-1-1 N: 11389\"   ]");
  EXPECT_EQ(lines[1499], "xy1500 = session.xyDataObjects[\"U:U2 PI: PART-1-1 N: 11890\"   ]");
  EXPECT_EQ(fs::file_size("file1.txt"), 1500u * 60u + 9u * 1u + 90u * 2u + 900u * 3u + 501u * 4u);
}

// The austenite law for FCC iron; the other materials their own Hill
// modulus over their own density.
TEST(AttenuationCurves, VelocityOfEachMaterial) {
  EXPECT_NEAR(brenok::longitudinal_velocity(2, 1273.0), 5807.0 - 0.64794 * 1273.0, 1e-9);
  matprop::Avg3 lame, mulame, ca;
  double dens = 0.0;
  texture::dirmatprop(1, 1000.0, lame, mulame, ca, dens);
  EXPECT_NEAR(brenok::longitudinal_velocity(1, 1000.0), std::sqrt(lame(3) / dens), 1e-6);
  EXPECT_GT(std::abs(brenok::longitudinal_velocity(1, 1000.0) - (5807.0 - 0.64794 * 1000.0)), 50.0);
}

// Summary: waveform 1 at 1000 C measured 40 um; waveform 2 below 1 um; a
// later line of waveform 4 wins over its first. Spectra of waveforms 1, 2,
// 3 (no summary line) and 4.
TEST(AttenuationCurves, PointsKeptAndTheirNormalisedValues) {
  const std::string summary =
      "Time(s) Temperature(C) Waveform GS(um) Std(um)\n"
      " 0.0 1000.0 1 40.0 2.0\n"
      " 1.0 1000.0 2 0.9 0.1\n"
      " 2.0 727.0 4 80.0 1.0\n"
      "\n"
      " 3.0 1000.0 4 20.0 1.0 7 8\n";
  const std::string spectra =
      " 1 5.0 0.1\n 1 10.0 0.3\n 1 30.0 0.9\n 1 29.5 0.05\n"
      " 2 5.0 0.1\n 2 10.0 0.3\n"
      " 3 5.0 0.1\n 3 10.0 0.3\n"
      " 4 2.0 0.2\n 4 4.0 0.6\n";
  const double v = 5807.0 - 0.64794 * 1273.0;
  struct Case {
    double b;
    std::vector<std::vector<double>> rows;  // f, corrected attenuation, d
  };
  const Case cases[] = {
      {0.0, {{10.0, 0.2, 40.0}, {4.0, 0.4, 20.0}}},
      // b f^3 added to each point and to the waveform's first point:
      // 10 MHz 0.3 + 1 - (0.1 + 0.125); 29.5 MHz 0.05 + 25.672375 - 0.225;
      // 4 MHz 0.6 + 0.064 - (0.2 + 0.008).
      {0.001, {{10.0, 1.075, 40.0}, {29.5, 25.497375, 40.0}, {4.0, 0.456, 20.0}}},
  };
  for (const Case& c : cases) {
    brenok::AttenuationPoints p;
    std::string msg;
    ASSERT_TRUE(brenok::attenuation_grain_points(summary, spectra, 2, c.b, p, msg)) << msg;
    std::vector<std::string> lines;
    std::istringstream s(p.text);
    for (std::string l; std::getline(s, l);) lines.push_back(l);
    ASSERT_EQ(p.m, static_cast<int>(c.rows.size()));
    ASSERT_EQ(lines.size(), c.rows.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const auto got = kolva_test::numbers(lines[k]);
      const auto& r = c.rows[k];
      ASSERT_EQ(got.size(), 3u);
      EXPECT_EQ(got[0], static_cast<double>(k + 1));
      EXPECT_NEAR(got[1], std::log10(6.28318 * r[0] * 1e6 * r[2] * 1e-6 / v), 1e-12);
      EXPECT_NEAR(got[2], std::log10(r[1] * 1e3 * r[2] * 1e-6 / 8.68), 1e-12);
    }
  }
  // A table shorter than its numbers promise is named.
  brenok::AttenuationPoints p;
  std::string msg;
  EXPECT_FALSE(brenok::attenuation_grain_points("h\n 0 1000 1 40\n", spectra, 2, 0.0, p, msg));
  EXPECT_EQ(msg, "grain-size summary: line 3 missing");
  EXPECT_FALSE(brenok::attenuation_grain_points(summary, " 1 5.0 x\n", 2, 0.0, p, msg));
  EXPECT_EQ(msg, "attenuation spectrum table: line 1 does not hold 3 numbers");
  // A point of frequency 0 after its waveform's first, or a grain size that
  // is not a number, has no logarithm: it is left out, never written as
  // -Infinity or NaN.
  ASSERT_TRUE(brenok::attenuation_grain_points("h\n 0 1000 1 40 1\n 0 1000 2 NaN 1\n",
                                               " 1 5.0 0.1\n 1 0.0 0.3\n 1 10.0 0.3\n 2 5.0 0.1\n 2 10.0 0.3\n", 2,
                                               0.0, p, msg))
      << msg;
  EXPECT_EQ(p.m, 1);
  EXPECT_EQ(p.text.find("Inf"), std::string::npos) << p.text;
  EXPECT_EQ(p.text.find("NaN"), std::string::npos) << p.text;
}

TEST(AttenuationCurves, EntryWritesTheScanFile) {
  kolva_test::TempTree tree;
  kit::use_headless(true);
  kit::test::reset();
  tree.write(rt::scratch("tmp/Attenuation_Spectrum.txt"), " 1 5.0 0.1\n 1 10.0 0.3\n");
  sv::outputfname_deep = tree.write("session/runGS.txt", "header only\n").string();
  sv::outputfname_deep_att = (tree.path() / "session" / "run_att.txt").string();
  sv::fname(19) = tree.path().string();  // the dataset folder the table must stay in
  tree.write("session/run_att.txt", "old\nlines\n");
  sv::ref_null = 0;
  sv::ave_gain_b = 0.5;
  sv::mat = 2;
  sv::m = 7;
  brenok::build_attenuation_grain_stanke(0);
  EXPECT_EQ(sv::ave_gain_b, 0.0);
  EXPECT_EQ(sv::m, 0);
  EXPECT_EQ(tree.read("session/run_att.txt"), "");

  tree.write("session/runGS.txt", "header\n 0.0 1000.0 1 40.0 2.0\n");
  brenok::build_attenuation_grain_stanke(0);
  EXPECT_EQ(sv::m, 1);
  EXPECT_EQ(kolva_test::lines_of(sv::outputfname_deep_att).size(), 1u);

  // A missing summary: a box, the earlier file kept.
  sv::outputfname_deep = (tree.path() / "session" / "none.txt").string();
  kit::test::clear_dialogs();
  brenok::build_attenuation_grain_stanke(0);
  ASSERT_EQ(kit::test::dialogs().size(), 1u);
  EXPECT_EQ(kit::test::dialogs()[0].text, "Cannot read the grain-size summary " + sv::outputfname_deep);
  EXPECT_EQ(sv::m, 1);
  kit::test::reset();
}

}  // namespace

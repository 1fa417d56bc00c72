// Wave quantities of the averaged moduli, the grain length of the
// scattering models and the austenite law, against closed forms and numpy.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/test_tree.h"
#include "materials/matprop_waves.h"

namespace {

using matprop::Avg3;

TEST(WaveQuantities, GrainLengthAndNormalisedFrequencies) {
  double dbar = -1.0;
  matprop::freepath(40e-6, dbar, 0);
  EXPECT_DOUBLE_EQ(dbar, 30e-6);
  matprop::freepath(40e-6, dbar, 1);
  EXPECT_DOUBLE_EQ(dbar, 80e-6);
  dbar = -1.0;
  matprop::freepath(40e-6, dbar, 2);
  EXPECT_EQ(dbar, -1.0);

  double x0l = -1.0, x0s = -1.0;
  matprop::normfreq(0, 1e5, 2e5, x0l, x0s, 40e-6);
  EXPECT_DOUBLE_EQ(x0l, 3.0);
  EXPECT_DOUBLE_EQ(x0s, 6.0);
  matprop::normfreq(1, 1e5, 2e5, x0l, x0s, 40e-6);
  EXPECT_DOUBLE_EQ(x0l, 8.0);
  // No grain length for another geometry: nothing is written.
  x0l = x0s = -1.0;
  matprop::normfreq(5, 1e5, 2e5, x0l, x0s, 40e-6);
  EXPECT_EQ(x0l, -1.0);
  EXPECT_EQ(x0s, -1.0);
}

TEST(WaveQuantities, VelocitiesWaveNumbersAndWavelengths) {
  double v0l = 0, v0s = 0, k0l = 0, k0s = 0;
  rt::Fixed1<double, 4> prop;
  matprop::propa1(2.7e11, 8.1e10, 7800.0, 10e6, v0l, v0s, k0l, k0s, prop);
  EXPECT_NEAR(v0l, 5883.484054145521, 1e-9);
  EXPECT_NEAR(v0s, 3222.5169331774478, 1e-9);
  EXPECT_NEAR(k0l, 10679.361496276062, 1e-8);
  EXPECT_NEAR(k0s, 19497.75730420841, 1e-8);
  EXPECT_EQ(prop(1), k0l);
  EXPECT_EQ(prop(2), k0s);
  EXPECT_NEAR(prop(3), 588.3484054145521, 1e-10);
  EXPECT_NEAR(prop(4), 322.25169331774475, 1e-10);

  // propa takes average i of the three-value arrays.
  Avg3 lame{1.0, 2.7e11, 3.0}, mulame{1.0, 8.1e10, 3.0};
  double w0l = 0, w0s = 0, q0l = 0, q0s = 0;
  rt::Fixed1<double, 4> prop2;
  matprop::propa(2, lame, mulame, 7800.0, 10e6, w0l, w0s, q0l, q0s, prop2);
  EXPECT_EQ(w0l, v0l);
  EXPECT_EQ(q0s, k0s);
  EXPECT_EQ(prop2(4), prop(4));
}

TEST(WaveQuantities, TableAtThreeFrequencies) {
  Avg3 lame{2.9e11, 2.7e11, 2.8e11}, mulame{8.9e10, 7.4e10, 8.15e10};
  kolva_test::CaptureStdout cap;
  matprop::propillu(7800.0, lame, mulame, 6, 6);
  const std::string out = cap.finish();
  // Two identical blocks (both units are the console); Reuss, Hill, Voigt columns.
  ASSERT_EQ(out.size() % 2, 0u);
  EXPECT_EQ(out.substr(0, out.size() / 2), out.substr(out.size() / 2));
  EXPECT_NE(
      out.find("  Velocity Long. (mm/us)  |       5.883       |      5.991     |       6.097        |\n"),
      std::string::npos)
      << out;
  // At 60 MHz the wavelength is a quarter of that at 15 MHz: 5883.48/15 = 392.2, /60 = 98.1 um.
  EXPECT_NE(out.find("  F = 15 MHz -----"), std::string::npos);
  EXPECT_NE(
      out.find("  Wavelength Long.(um)    |       392.2       |      399.4     |       406.5        |\n"),
      std::string::npos)
      << out;
  EXPECT_NE(
      out.find("  Wavelength Long.(um)    |        98.1       |       99.9     |       101.6        |\n"),
      std::string::npos)
      << out;
}

TEST(WaveQuantities, AusteniteLawWritesOnlyTheHillElements) {
  Avg3 lame{1.0, 2.0, 0.0}, mulame{3.0, 4.0, 0.0}, ca{5.0, 6.0, 0.0};
  double dens = 0, vel = 0;
  matprop::eldtaust(1000.0, lame, mulame, ca, dens, 123.0, vel);
  EXPECT_NEAR(vel, 5159.06, 1e-9);
  EXPECT_NEAR(dens / 7749.290450975083, 1.0, 1e-12);
  EXPECT_NEAR(lame(3) / 206254340361.94843, 1.0, 1e-12);
  EXPECT_NEAR(mulame(3) / 43655990440.58456, 1.0, 1e-12);
  EXPECT_NEAR(ca(3) / -112558240119.65228, 1.0, 1e-12);
  EXPECT_EQ(lame(1) + lame(2) + mulame(1) + mulame(2) + ca(1) + ca(2), 21.0);
}

}  // namespace

// Material and calibration values at the temperature of the waveform on view.
#include <gtest/gtest.h>

#include <cmath>

#include "core/state_variables.h"
#include "materials/matprop_expansion.h"
#include "ultrasonic/brenok_analysis_material.h"

namespace {

namespace sv = state_variables;

void one_waveform_at(double tc) {
  sv::t.release();
  sv::t.allocate(1);
  sv::t(1) = tc;
  sv::wf = 1;
}

TEST(AnalysisMaterial, UserDefinedMaterialFromItsTexts) {
  one_waveform_at(20.0);
  sv::mat = 11;
  sv::cmat1 = "7.8", sv::cmat5 = "200", sv::cmat4 = "12", sv::c_temp_dep_vel = "-1.5";
  brenok::get_material_properties(0);
  EXPECT_DOUBLE_EQ(sv::dens, 7800.0);
  EXPECT_NEAR(sv::pmat4, 1.2e-5, 1e-12);
  // 200 GPa * 0.67 / 0.4522 * (1 - 1.5e-4 * 1e-4 * 20)^2, constants in single precision.
  const double expected = 200.0 * 0.67f / 0.4522f * 1e9f * std::pow(1.0 - 1.5e-4f * 1e-4f * 20.0 * 1.0, 2);
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(sv::lame(i), expected, 1e-6 * expected);
  EXPECT_NEAR(sv::lame(1), 2.963e11, 0.001e11);

  // A text that is not a number is refused and the row's last text that
  // read comes back: the density is converted from that text once, never
  // from the density already converted.
  for (const char* bad : {"abc", "7,8"}) {
    sv::cmat1 = bad;
    brenok::get_material_properties(0);
    EXPECT_DOUBLE_EQ(sv::dens, 7800.0) << bad;
    EXPECT_EQ(sv::cmat1, "7.8") << bad;
  }
}

TEST(AnalysisMaterial, LibraryMaterialValuesAndTexts) {
  one_waveform_at(20.0);
  sv::mat = 1;
  brenok::get_material_properties(0);
  // BCC iron at 293 K: near 7.8 g/cm3, 5.9 mm/us, 210 GPa.
  EXPECT_NEAR(sv::pmat1, 7.8, 0.15);
  EXPECT_DOUBLE_EQ(sv::pmat1, sv::dens * 0.001);
  EXPECT_NEAR(sv::pmat2(3), 5.9, 0.2);
  EXPECT_NEAR(sv::young(3), 210e9, 15e9);
  EXPECT_DOUBLE_EQ(sv::pmat4, 1e6 * matprop::fclea(293.0));
  EXPECT_EQ(sv::cmat1.size(), 7u);
  EXPECT_EQ(sv::cmat1[sv::cmat1.size() - 4], '.');
  EXPECT_EQ(sv::cmat5[sv::cmat5.size() - 2], '.');
  EXPECT_EQ(sv::cmat4.size(), 8u);
  EXPECT_EQ(sv::cmat4[sv::cmat4.size() - 5], '.');

  brenok::getcalibparameters(0);
  EXPECT_NEAR(sv::dens, 7800.0, 150.0);
  EXPECT_GT(sv::lp, 2.8e-10);
  EXPECT_LT(sv::lp, 2.9e-10);
  EXPECT_EQ(sv::ceps_l.size(), 6u);
  double eps = 0;
  EXPECT_EQ(std::sscanf(sv::ceps_l.c_str(), "%lf", &eps), 1);
  EXPECT_GT(eps, 0.0);

  sv::mat = 11;
  sv::ceps_l = "kept";
  brenok::getcalibparameters(0);
  EXPECT_EQ(sv::ceps_l, "kept");
}

}  // namespace

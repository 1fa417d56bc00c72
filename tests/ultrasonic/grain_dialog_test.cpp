// The "Grain size estimation" dialog: its form and defaults, Calculate on
// the example heat-and-cool cycle with spectra built from the shipped
// long-wavelength table (the grain size they were built for comes back),
// the six result files and the figure, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "brenok_fixture.h"
#include "core/scratch.h"
#include "ultrasonic/dialogs/brenok_grain_dialog.h"
#include "ultrasonic/dialogs/brenok_grain_estimation.h"

namespace {

namespace sv = state_variables;
namespace fs = std::filesystem;
namespace kt = kit::test;
namespace ex = example_data;
using brenok_test::BrenokTest;

std::vector<std::vector<double>> table(const fs::path& p) {
  std::ifstream in(p);
  std::vector<std::vector<double>> rows;
  for (std::string l; std::getline(in, l);) {
    std::istringstream s(l);
    std::vector<double> v;
    for (double d; s >> d;) v.push_back(d);
    if (!v.empty()) rows.push_back(v);
  }
  return rows;
}

int line_count(const fs::path& p) {
  std::ifstream in(p);
  int n = 0;
  for (std::string l; std::getline(in, l);) ++n;
  return n;
}

// Attenuation (dB/mm) at 0.25 .. 22 MHz of a grain of d (m) at v (m/s)
// read off the long-wavelength table by the fit's own rule (the value of the
// first row with a greater x), so the fit against the calibration table,
// whose first rows are the same, finds a residual of 0 at that size.
struct LongWaveSpectrum {
  std::vector<double> f, alpha;
};
LongWaveSpectrum long_wave_spectrum(double d, double v) {
  const auto rows = table("lib/calib/Long_waves_Attenuation_FCC_iron_1000C_FEM.txt");
  LongWaveSpectrum s;
  for (int i = 1; i <= 88; ++i) {
    const double f = 0.25 * i;
    const double x = 6.28318 * f * 1e6 * d / v;
    double a = NAN;
    for (const auto& r : rows)
      if (r[0] > x) {
        a = r[1];
        break;
      }
    EXPECT_FALSE(std::isnan(a)) << f;
    s.f.push_back(f);
    s.alpha.push_back(a * 8.68 / (1e3 * d));
  }
  return s;
}

class GrainDialog : public BrenokTest {
 protected:
  void SetUp() override {
    BrenokTest::SetUp();
    // The calibration tables of the installation.
    const fs::path calib = fs::path(KOLVA_TREE_DIR) / "lib" / "calib";
    fs::create_directories("lib/calib");
    for (const char* f :
         {"fem_attenuation_FCC_iron_1000C_fit.txt", "Long_waves_Attenuation_FCC_iron_1000C_FEM.txt"})
      fs::copy_file(calib / f, fs::path("lib/calib") / f, fs::copy_options::overwrite_existing);
  }
  void open_heat_cool() {
    brenok_test::copy_example(
        ex::kHeatCoolFolder, "steel_heat_cool",
        {ex::kHeatCoolAscan, ex::trigger_name(ex::kHeatCoolAscan), ex::simulator_name(ex::kHeatCoolAscan)});
    ASSERT_TRUE(brenok_test::open_through_menu({"steel_heat_cool", {ex::kHeatCoolAscan}, ""}));
  }
};

// The spectrum built from the shipped long-wavelength table for 40 um gives
// 40 um against the shipped calibration table, with a residual of 0.
TEST_F(GrainDialog, LongWaveSpectrumGivesItsGrainSize) {
  const LongWaveSpectrum s = long_wave_spectrum(40e-6, 5750.9);
  fs::create_directories("data/day1");
  brenok::AttenuationFitInput in;
  in.f = s.f;
  in.att = {s.alpha, s.alpha};
  in.fields = {2, 6.0, 20.0, 5750.9, 0.0};
  in.vel_last = 5.75;
  in.temp_last = 1000.0;
  in.mat = 2;
  in.folder = "data/day1";
  in.spectrum_name = brenok::attenuation_spectrum_name("day1", 2, 40, 1000.0, 5750.9);
  in.fem_table = "./lib/calib/fem_attenuation_FCC_iron_1000C_fit.txt";
  in.rejected_file = rt::scratch("tmp/Att_exp_temp.txt");
  fs::create_directories(rt::scratch("tmp"));
  brenok::AttenuationFitResult r;
  std::string msg;
  ASSERT_TRUE(brenok::attenuation_fit(in, r, msg)) << msg;
  EXPECT_EQ(r.d2, 40);
  EXPECT_NEAR(r.r2, 0.0, 1e-20);
  EXPECT_GT(r.r_fem[38], 1e-4);
  EXPECT_GT(r.r_fem[40], 1e-4);
  // Its normalised points lie on the table: y = alpha 1e3 d / 8.68.
  const auto norm = table(r.norm_vemrod);
  ASSERT_EQ(norm.size(), 57u);  // 6, 6.25 .. 20 MHz
  EXPECT_NEAR(norm[0][0], 6.28318 * 6e6 * 40e-6 / 5750.9, 1e-12);
  EXPECT_NEAR(norm[0][1], s.alpha[23] * 1e3 * 40e-6 / 8.68, 1e-12 * norm[0][1]);
}

TEST_F(GrainDialog, FormDefaultsAndRefusals) {
  kt::clear_dialogs();
  brenok::exp_attenuation(0);
  ASSERT_EQ(kt::dialogs().size(), 1u);
  EXPECT_EQ(kt::dialogs()[0].title, "Message");
  EXPECT_EQ(kt::dialogs()[0].text, "Open dataset in order to access this function.");

  in_window([&] {
    open_heat_cool();
    sv::wf = 40;
    sv::vel(40) = 5.7819;  // the measured velocity shown as the default
    kt::on_loop("Grain size estimation", [&](int form) {
      const kt::Geometry g = kt::geometry(form);
      EXPECT_EQ(g.width, 1030);
      EXPECT_EQ(g.height, 650);
      EXPECT_EQ(g.x, 96);
      const std::string name =
          brenok::attenuation_spectrum_name(sv::fname(18), sv::echo, 40, sv::t(40), 1000.0 * sv::vel(40));
      char velocity[16];
      std::snprintf(velocity, sizeof velocity, "%5d", static_cast<int>(std::trunc(1000.0 * sv::vel(40))));
      struct W {
        int id;
        const char* kind;
        const char* label;
        std::string text;
        kt::Geometry g;
      };
      const W ws[] = {
          {sv::i_expat2, "LABEL", "Estimation of mean grain size", "", {10, 10, 980, 40}},
          {sv::i_expat5, "LTEXT", "Spectrum save as ", name, {10, 60, 980, 40}},
          {sv::i_expat7, "LTEXT", "Min. Freq. (MHz)", "   6", {10, 110, 195, 40}},
          {sv::i_expat8, "LTEXT", "Max. Freq. (MHz)", "  30", {205, 110, 195, 40}},
          {sv::i_expat3, "LTEXT", "   Average #", "   10", {400, 110, 195, 40}},
          {sv::i_expat16, "LTEXT", " Velocity (m/s)", velocity, {595, 110, 195, 40}},
          {sv::i_expat17, "LTEXT", "  Att.Offset (dB/mm)", "    0", {790, 110, 195, 40}},
          {sv::i_expat6, "PBUT", "Calculate", "", {10, 160, 480, 40}},
          {kt::find("OK", form), "OK", "OK", "", {510, 160, 480, 40}},
          {sv::i_image1, "DRAW", "", "", {10, 210, 980, 370}},
      };
      for (const W& w : ws) {
        SCOPED_TRACE(w.label);
        EXPECT_EQ(kt::form_of(w.id), form);
        EXPECT_EQ(kt::kind(w.id), w.kind);
        if (*w.label) {
          EXPECT_EQ(kt::label(w.id), std::string(w.label));
        }
        if (w.kind == std::string("LTEXT")) {
          EXPECT_EQ(kt::text(w.id), w.text);
        }
        const kt::Geometry wg = kt::geometry(w.id);
        EXPECT_EQ(wg.x, w.g.x);
        EXPECT_EQ(wg.y, w.g.y);
        EXPECT_EQ(wg.width, w.g.width);
        EXPECT_EQ(wg.height, w.g.height);
      }
      EXPECT_EQ(sv::c_expat9, (fs::path(sv::fname(19)) / ("Model_" + name)).string());
      EXPECT_EQ(sv::c_expat13, "./lib/calib/Long_waves_Attenuation_FCC_iron_1000C_FEM.txt");

      // Bad entries: a box naming the entry, nothing written, wf kept.
      struct Bad {
        int field;
        const char* text;
        const char* message;
      };
      const Bad bads[] = {
          {sv::i_expat3, "ten", "Average #: \"ten\" is not a whole number"},
          {sv::i_expat3, "0", "Average #: 0 waveforms; at least 1 is needed"},
          {sv::i_expat3, "222", "Average #: 222 waveforms from waveform 40 run past the last waveform (260)"},
          {sv::i_expat7, "six", "Min. Freq. (MHz): \"six\" is not a number"},
          {sv::i_expat16, "", "Velocity (m/s): \"\" is not a number"},
      };
      for (const Bad& b : bads) {
        SCOPED_TRACE(b.text);
        const std::string keep = kt::text(b.field);
        kt::type_text(b.field, b.text);
        kt::clear_dialogs();
        EXPECT_TRUE(kt::press(sv::i_expat6));
        ASSERT_EQ(kt::dialogs().size(), 1u);
        EXPECT_EQ(kt::dialogs()[0].text, b.message);
        kt::type_text(b.field, keep);
      }
      EXPECT_EQ(sv::wf, 40);
      EXPECT_FALSE(fs::exists(sv::c_expat5));

      // A second opening points at this one.
      kt::clear_dialogs();
      brenok::exp_attenuation(0);
      ASSERT_EQ(kt::dialogs().size(), 1u);
      EXPECT_EQ(kt::dialogs()[0].text, "Already opened, locate window on your desktop");
    });
    brenok::exp_attenuation(0);
  });
  EXPECT_EQ(sv::i_fil_wind5, 0);
}

TEST_F(GrainDialog, CalculateFindsTheSizeWritesTheFilesAndShowsTheFigure) {
  in_window([&] {
    open_heat_cool();
    // Waveform 40: the redraw's analysis gives it a finite attenuation
    // spectrum (at waveform 1 every point is not a number), which Calculate
    // reads after redrawing it.
    sv::wf = 40;
    kt::on_loop("Grain size estimation", [&](int) {
      kt::type_text(sv::i_expat3, "1");
      kt::type_text(sv::i_expat8, "20");
      kt::type_text(sv::i_expat16, "5750.9");
      kt::type_text(sv::i_expat5, "edited.txt");  // display only
      kt::clear_dialogs();
      EXPECT_TRUE(kt::press(sv::i_expat6));
      EXPECT_TRUE(kt::dialogs().empty()) << kt::dialogs()[0].text;
      EXPECT_EQ(sv::wf, 40);
      const std::string name =
          brenok::attenuation_spectrum_name(sv::fname(18), sv::echo, 40, sv::t(40), 5750.0);
      EXPECT_NE(name.find("-V5750mps.txt"), std::string::npos);
      EXPECT_EQ(kt::text(sv::i_expat5), name);
      const fs::path dir(sv::fname(19));
      EXPECT_EQ(sv::c_expat5, (dir / name).string());
      for (const char* p :
           {"", "Model_", "Residual_", "Residualfem_", "NormAttExpStanke_", "NormAttExpVemrod_"})
        EXPECT_TRUE(fs::exists(dir / (p + name))) << p;
      EXPECT_EQ(line_count(dir / ("Residual_" + name)), 200);
      EXPECT_EQ(line_count(dir / ("Model_" + name)), 1001);
      EXPECT_EQ(line_count(dir / ("Residualfem_" + name)), 200);
      // Spectrum: f, mean, deviation (not a number for one waveform) and
      // the averaged column.
      const auto spec_lines =
          kolva_test::split_lines(tree.read(fs::relative(dir / name, tree.path()).string()));
      ASSERT_GT(spec_lines.size(), 1u);
      EXPECT_EQ(spec_lines[0], " Freq(MHz) Att_ave(dB_mm) Att_std(dB_mm)  Att(dB_mm)");
      EXPECT_NE(spec_lines[1].find("NaN"), std::string::npos) << spec_lines[1];
      // The figure: 980 x 370, shown in the draw area.
      EXPECT_EQ(sv::figure_pre1, sv::c_expat5 + ".png");
      std::ifstream png(sv::figure_pre1, std::ios::binary);
      unsigned char h[24] = {};
      ASSERT_TRUE(png.read(reinterpret_cast<char*>(h), sizeof h));
      EXPECT_EQ((h[16] << 24) | (h[17] << 16) | (h[18] << 8) | h[19], 980);
      EXPECT_EQ((h[20] << 24) | (h[21] << 16) | (h[22] << 8) | h[23], 370);
      std::set<int> colours;
      for (int y = 0; y < kt::image_height(sv::i_image1); y += 3)
        for (int x = 0; x < kt::image_width(sv::i_image1); x += 3) {
          const kt::Pixel p = kt::pixel(sv::i_image1, x, y);
          colours.insert((p.r << 16) | (p.g << 8) | p.b);
        }
      EXPECT_GT(colours.size(), 10u);
    });
    brenok::exp_attenuation(0);
  });
}

}  // namespace

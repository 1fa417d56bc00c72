// The grain-size fit of the averaged attenuation spectrum: spectra that
// follow a known master curve give back their grain size against both curves,
// the result files have their layout, and bad input writes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/scratch.h"
#include "measurement/zupelbox_grain.h"
#include "ultrasonic/dialogs/brenok_grain_estimation.h"

namespace {

namespace fs = std::filesystem;

struct Curve {
  std::vector<double> x, a;
};

// The Stanke-Kino curve as the fit reads it back: the file scat_kino writes,
// parsed here with strtod (header line, then "x, a, ..." rows).
Curve kino_as_written(const fs::path& path) {
  EXPECT_TRUE(zupelbox::scat_kino(1273.0, 2, path.string()));
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  Curve c;
  while (std::getline(in, line)) {
    char* end = nullptr;
    const double x = std::strtod(line.c_str(), &end);
    while (*end == ',' || *end == ' ') ++end;
    c.x.push_back(x);
    c.a.push_back(std::strtod(end, nullptr));
  }
  return c;
}

// Model value of the rule "first row with x greater than the point's".
double model(const Curve& c, double x) {
  for (std::size_t k = 0; k < c.x.size(); ++k)
    if (c.x[k] > x) return c.a[k];
  return NAN;
}

// Frequencies 0.25 .. 40 MHz (exact binary values, so 6 and 30 are points).
// Attenuation of a 40 um grain on the curve at 5750 m/s, three waveforms at
// 1.05, 1 and 0.95 times it (mean on the curve, deviation 5 %).
struct Fixture {
  kolva_test::TempTree tree;
  Curve kino;
  brenok::AttenuationFitInput in;
  Fixture() {
    fs::create_directories(rt::scratch("tmp"));
    fs::create_directories("data/day1");
    kino = kino_as_written(tree.path() / "kino_reference.txt");
    // The finite-element table: each curve row split into four rows over
    // its x step, all four with the row's value, so the lookup gives the
    // curve's own value; 3984 rows, the band's points fall past row 1000.
    std::string fem;
    char buf[80];
    for (int k = 0; k < 3984; ++k) {
      const std::size_t g = k / 4;
      const double x0 = g == 0 ? 0.0 : kino.x[g - 1];
      const double x = x0 + (kino.x[g] - x0) * ((k % 4) + 1) / 4.0;
      std::snprintf(buf, sizeof buf, "%.17g %.17g\n", k % 4 == 3 ? kino.x[g] : x, kino.a[g]);
      fem += buf;
    }
    tree.write("lib/calib/fem.txt", fem);
    const double d = 40e-6;
    in.att.assign(3, {});
    for (int i = 1; i <= 160; ++i) {
      const double f = 0.25 * i;
      const double x = 6.28318 * f * 1e6 * d / 5750.0;
      const double alpha = model(kino, x) * 8.68 / (1e3 * d);
      in.f.push_back(f);
      in.att[0].push_back(alpha * 1.05);
      in.att[1].push_back(alpha);
      in.att[2].push_back(alpha * 0.95);
    }
    in.fields = {3, 6.0, 30.0, 5750.0, 0.0};
    in.vel_last = 5.75;
    in.temp_last = 1000.0;
    in.mat = 2;
    in.folder = "data/day1";
    in.spectrum_name = brenok::attenuation_spectrum_name("day1", 2, 40, 1000.0, 5750.0);
    in.fem_table = "lib/calib/fem.txt";
    in.rejected_file = rt::scratch("tmp/Att_exp_temp.txt");
  }
};

TEST(GrainEstimation, SpectrumName) {
  EXPECT_EQ(brenok::attenuation_spectrum_name("day1", 2, 40, 1012.6, 5741.9),
            "day1SE2_att-WF40-T1012C-V5741mps.txt");
  EXPECT_EQ(brenok::attenuation_spectrum_name("plate 7  ", 12, 123456, -5.7, 999.99),
            "plate7SE12_att-WF123456-T-5C-V999mps.txt");
}

TEST(GrainEstimation, SpectraOnTheCurveGiveTheirSizeAndTheFiles) {
  Fixture fx;
  brenok::AttenuationFitResult r;
  std::string msg;
  ASSERT_TRUE(brenok::attenuation_fit(fx.in, r, msg)) << msg;
  EXPECT_NEAR(r.d1, 40, 1);
  EXPECT_NEAR(r.d2, 40, 1);  // needs the table rows past 1000
  EXPECT_LT(r.r1, 1e-20);
  EXPECT_LT(r.r2, 1e-20);
  EXPECT_GT(r.r_kino[38], 1e-6);
  EXPECT_GT(r.r_fem[40], 1e-6);

  EXPECT_EQ(r.spectrum, fs::path("data/day1/day1SE2_att-WF40-T1000C-V5750mps.txt"));
  const auto spectrum_lines = kolva_test::lines_of(r.spectrum);
  ASSERT_EQ(spectrum_lines.size(), 161u);
  EXPECT_EQ(spectrum_lines[0], " Freq(MHz) Att_ave(dB_mm) Att_std(dB_mm)  Att(dB_mm)");
  const auto row = kolva_test::numbers(spectrum_lines[24]);  // 6 MHz
  ASSERT_EQ(row.size(), 6u);
  EXPECT_DOUBLE_EQ(row[0], 6.0);
  EXPECT_NEAR(row[2], 0.05 * row[4], 1e-12 * row[4]);  // deviation with divisor m - 1

  // Outside the band only: 23 points below 6 MHz, 40 above 30 MHz.
  EXPECT_EQ(kolva_test::lines_of(rt::scratch("tmp/Att_exp_temp.txt")).size(), 64u);
  for (const auto* p : {&r.residual, &r.residual_fem}) {
    const auto res = kolva_test::lines_of(*p);
    ASSERT_EQ(res.size(), 200u) << *p;
    EXPECT_EQ(kolva_test::numbers(res[39])[0], 40.0);
  }
  const auto norm = kolva_test::lines_of(r.norm_vemrod);
  ASSERT_EQ(norm.size(), 97u);  // 6 .. 30 MHz, bounds included
  const auto p0 = kolva_test::numbers(norm[0]);
  EXPECT_NEAR(p0[0], 6.28318 * 6e6 * 40e-6 / 5750.0, 1e-15);
  EXPECT_EQ(kolva_test::lines_of(r.model).size(), 1001u);
}

TEST(GrainEstimation, OffsetEntersTheMeanOnlyAndOneWaveformHasNoDeviation) {
  Fixture fx;
  fx.in.fields.off_att = 0.5;
  brenok::AttenuationFitResult r;
  std::string msg;
  ASSERT_TRUE(brenok::attenuation_fit(fx.in, r, msg)) << msg;
  EXPECT_NEAR(r.mean[30], fx.in.att[1][30] + 0.5, 1e-12);
  EXPECT_NEAR(r.sd[30], 0.05 * fx.in.att[1][30], 1e-12);
  fx.in.att.resize(1);
  fx.in.fields.m = 1;
  fx.in.fields.off_att = 0.0;
  ASSERT_TRUE(brenok::attenuation_fit(fx.in, r, msg)) << msg;
  EXPECT_TRUE(std::isnan(r.sd[30]));
}

TEST(GrainEstimation, BadInputNamesTheFieldOrFileAndWritesNothing) {
  struct Case {
    const char *average, *fmin, *fmax, *velocity, *offset;
    int w0, nwf;
    const char* expect;
  };
  const Case fields[] = {
      {"ten", "6", "30", "5750", "0", 1, 100, "Average #"},
      {"0", "6", "30", "5750", "0", 1, 100, "Average #: 0"},
      {"10", "6", "30", "5750", "0", 92, 100, "run past the last waveform (100)"},
      {"10", "6", "30", "5750", "0", 91, 100, ""},
      {"10", "6", "x", "5750", "0", 1, 100, "Max. Freq. (MHz)"},
      {"10", "6", "30", "", "0", 1, 100, "Velocity (m/s)"},
      {"10", "6", "30", "5750", "?", 1, 100, "Att.Offset (dB/mm)"},
      // An entry holding more than one number, which a free-format read
      // would take in part.
      {"2*5", "6", "30", "5750", "0", 1, 100, "Average #"},
      {"10", "6,5", "30", "5750", "0", 1, 100, "Min. Freq. (MHz)"},
      {"10", "6", "30", "5750 6000", "0", 1, 100, "Velocity (m/s)"},
      {"10", "6", "30", "5750", "0.5/", 1, 100, "Att.Offset (dB/mm)"},
  };
  for (const Case& c : fields) {
    brenok::AttenuationFields out;
    out.m = -7;
    std::string msg;
    const bool ok = brenok::read_attenuation_fields(c.average, c.fmin, c.fmax, c.velocity, c.offset, c.w0,
                                                    c.nwf, out, msg);
    EXPECT_EQ(ok, *c.expect == 0) << c.expect;
    if (!ok) {
      EXPECT_NE(msg.find(c.expect), std::string::npos) << msg;
      EXPECT_EQ(out.m, -7);
    } else {
      EXPECT_EQ(out.m, 10);
    }
  }

  Fixture fx;
  std::string short_table;
  for (int k = 1; k <= 1000; ++k) short_table += std::to_string(k * 0.01) + " 1\n";
  fx.tree.write("lib/calib/short.txt", short_table);
  fx.tree.write("lib/calib/bad.txt", "0.1 1\n0.2 one\n");
  struct Bad {
    const char* what;
    void (*apply)(brenok::AttenuationFitInput&);
    const char* expect;
  };
  const Bad bad[] = {
      {"empty band",
       [](auto& in) {
         in.fields.fmin = 40.5;
         in.fields.fmax = 41.0;
       },
       "no spectrum point"},
      {"band on the first point only",
       [](auto& in) {
         in.fields.fmin = 0.1;
         in.fields.fmax = 0.3;
       },
       "no spectrum point"},
      {"short table", [](auto& in) { in.fem_table = "lib/calib/short.txt"; }, "short.txt: line 1001 missing"},
      {"bad row", [](auto& in) { in.fem_table = "lib/calib/bad.txt"; }, "bad.txt: line 2 is not two numbers"},
      {"missing table", [](auto& in) { in.fem_table = "lib/calib/none.txt"; }, "none.txt"},
      {"count and spectra differ", [](auto& in) { in.fields.m = 4; }, "Average #: 4"},
      {"ragged spectra", [](auto& in) { in.att[2].pop_back(); }, "Spectrum 3"},
  };
  for (const Bad& b : bad) {
    brenok::AttenuationFitInput in = fx.in;
    b.apply(in);
    brenok::AttenuationFitResult r;
    std::string msg;
    EXPECT_FALSE(brenok::attenuation_fit(in, r, msg)) << b.what;
    EXPECT_NE(msg.find(b.expect), std::string::npos) << b.what << ": " << msg;
    EXPECT_TRUE(fs::is_empty("data/day1")) << b.what;
    EXPECT_FALSE(fs::exists(rt::scratch("tmp/Att_exp_temp.txt"))) << b.what;
  }
}

// The shipped tables: the spectrum on the 40 um curve gives 40 um against
// the calibration table of the installation; the long-wavelength table has
// its four columns, the band around the curve and the curve's own values.
TEST(GrainEstimation, ShippedTablesAreUsable) {
  Fixture fx;
  const fs::path calib = fs::path(KOLVA_TREE_DIR) / "lib/calib";
  fx.in.fem_table = calib / "fem_attenuation_FCC_iron_1000C_fit.txt";
  brenok::AttenuationFitResult r;
  std::string msg;
  ASSERT_TRUE(brenok::attenuation_fit(fx.in, r, msg)) << msg;
  EXPECT_NEAR(r.d2, 40, 1);

  const auto rows = kolva_test::lines_of(calib / "Long_waves_Attenuation_FCC_iron_1000C_FEM.txt");
  ASSERT_GT(rows.size(), 100u);
  double last_x = 0.0;
  for (const auto& row : rows) {
    const auto v = kolva_test::numbers(row);
    ASSERT_EQ(v.size(), 4u) << row;
    EXPECT_GT(v[0], last_x) << row;
    EXPECT_LE(v[0], 1.0) << row;
    EXPECT_LT(v[2], v[1]) << row;
    EXPECT_GT(v[3], v[1]) << row;
    last_x = v[0];
  }
  // Its first rows are the curve's first rows.
  EXPECT_NEAR(kolva_test::numbers(rows[0])[0], fx.kino.x[0], 1e-9 * fx.kino.x[0]);
  EXPECT_NEAR(kolva_test::numbers(rows[0])[1], fx.kino.a[0], 1e-7 * fx.kino.a[0]);
}

// The schematics of the calculation dialogs are PNG pictures of 480 x 240.
TEST(GrainEstimation, SchematicsArePngOfTheirSize) {
  for (const char* name : {"FractTransDilato.png", "FractTransVelocity.png", "FractTransRex1.png",
                           "FractTransRex2.png", "FractTransRex3.png", "GrainSize_coblat.png"}) {
    std::ifstream in(fs::path(KOLVA_SOURCE_DIR) / "install/lib" / name, std::ios::binary);
    unsigned char h[24] = {};
    ASSERT_TRUE(in.read(reinterpret_cast<char*>(h), sizeof h)) << name;
    const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(sig, sig + 8, h)) << name;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(h + 12), 4), "IHDR") << name;
    const auto be = [&](int o) { return (h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]; };
    EXPECT_EQ(be(16), 480) << name;
    EXPECT_EQ(be(20), 240) << name;
  }
}

TEST(GrainEstimation, LookupAndBestSizeRules) {
  const std::vector<double> rising{1, 2, 2, 3}, falling{1, 3, 2, 4};
  struct Case {
    const std::vector<double>* col;
    double v;
    int row;
  };
  const Case cases[] = {{&rising, 0.5, 0},  {&rising, 1, 1},    {&rising, 2, 3}, {&rising, 3, -1},
                        {&rising, NAN, -1}, {&falling, 2.5, 1}, {&falling, 3, 3}};
  for (const Case& c : cases) {
    const bool nf = brenok::column_never_falls(*c.col);
    EXPECT_EQ(brenok::first_row_above(*c.col, nf, c.v), c.row) << c.v;
    EXPECT_EQ(brenok::first_row_above(*c.col, false, c.v), c.row) << c.v;
  }
  EXPECT_TRUE(brenok::column_never_falls(rising));
  EXPECT_FALSE(brenok::column_never_falls(falling));
  EXPECT_FALSE(brenok::column_never_falls({1, NAN, 3}));
  EXPECT_EQ(brenok::best_grain_size({NAN, 2, INFINITY, 1, 1, NAN}), 4);
  EXPECT_EQ(brenok::best_grain_size({INFINITY, 3}), 2);
  EXPECT_EQ(brenok::best_grain_size({NAN, NAN}), 0);
}

}  // namespace

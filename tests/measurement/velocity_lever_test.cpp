// Fractions transformed on cooling from the velocity of the example
// measurement (a ferrite/austenite mix of known fraction): the three lever
// rule dialogues against the generator's fraction and thickness, their table
// layouts byte for byte, the heating splice, and their refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/awkward_names.h"
#include "common/console_run.h"
#include "common/test_tree.h"
#include "core/format.h"
#include "core/scratch.h"
#include "heat_cool_measurement.h"
#include "measurement/zupelbox_fractions.h"
#include "measurement/zupelbox_velocity_lever.h"
#include "small_helpers.h"

namespace {

namespace fs = std::filesystem;
namespace ex = example_data;
using zupelbox::FileTable;

const std::string kTable = rt::scratch("tmp/velocity_fractions.txt");

FileTable names() {
  FileTable fil;
  fil(2) = "HeatCool_01_analysis.txt";
  fil(14) = rt::scratch("tmp/velocity_fit.txt");
  fil(15) = rt::scratch("tmp/dilatation_fractions.txt");
  fil(16) = "heatcool";
  fil(19) = std::string("./") + kTable;
  return fil;
}

int peak_row(const heat_cool::Measurement& m) {
  double tmax = 0;
  for (int i = 1; i <= m.nwf; ++i) tmax = std::max(tmax, m.t(i));
  for (int i = 1; i <= m.nwf; ++i)
    if (m.t(i) == tmax) return i;
  return 0;
}

using measurement_test::array_of;

TEST(VelocityLeverRule, IndexRowsAndSplice) {
  // 1I4 and " " E15.8 in the 0.ddd form; an index from 10000 on is asterisks.
  EXPECT_EQ(zupelbox::index_row(7, std::vector<double>{1.5, -0.00025}),
            "   7  0.15000000E+01 -0.25000000E-03\n");
  EXPECT_EQ(zupelbox::index_row(10000, std::vector<double>{0.0}), "****  0.00000000E+00\n");

  // A heating file of six rows hottest at the 4th, a measurement of ten rows
  // hottest at the 5th: file rows 1 and 2, then measurement rows 5 to 9.
  const std::vector<double> ft{300, 500, 700, 900, 800, 600}, fv{1, 2, 3, 4, 5, 6},
      fh{11, 12, 13, 14, 15, 16};
  const auto t = array_of({310, 410, 510, 610, 1010, 910, 810, 710, 610, 510});
  const auto ve = array_of({21, 22, 23, 24, 25, 26, 27, 28, 29, 30});
  const auto hve = array_of({31, 32, 33, 34, 35, 36, 37, 38, 39, 40});
  auto s = zupelbox::splice_heating(ft, fv, fh, false, t, ve, hve, 10);
  EXPECT_EQ(s.k, 3);
  EXPECT_EQ(s.m, 4);
  ASSERT_EQ(s.n, 7);
  const std::vector<double> nt{0, 300, 500, 1010, 910, 810, 710, 610};
  const std::vector<double> nv{0, 1, 2, 25, 26, 27, 28, 29}, nh{0, 11, 12, 35, 36, 37, 38, 39};
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(s.nt[static_cast<std::size_t>(i)], nt[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(s.nve[static_cast<std::size_t>(i)], nv[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(s.nhve[static_cast<std::size_t>(i)], nh[static_cast<std::size_t>(i)]) << i;
  }
  // The 1273 K limit: a row at exactly 1273 K is passed over, a file that
  // stays below it to its end is taken whole.
  s = zupelbox::splice_heating({300, 1273, 500, 1300, 400}, fv, fh, true, t, ve, hve, 10);
  EXPECT_EQ(s.k, 2);
  EXPECT_EQ(s.nt[2], 1010.0) << "the last heating row (500 K) replaced";
  EXPECT_EQ(s.nve[1], 1.0);
  s = zupelbox::splice_heating({300, 500, 700}, fv, fh, true, t, ve, hve, 10);
  EXPECT_EQ(s.k, 3);
  EXPECT_EQ(s.n, 7);
  // No row below the limit: nothing to splice.
  EXPECT_EQ(zupelbox::splice_heating({1300, 1200}, fv, fh, true, t, ve, hve, 10).n, 0);
}

TEST(VelocityLeverRule, SimplestRuleOnTheExample) {
  const auto& m = heat_cool::measurement();
  ASSERT_TRUE(m.ok) << m.console;
  kolva_test::TempTree tree;
  heat_cool::Figures fig(tree.path() / "gp");
  FileTable fil = names();
  const std::string out = kolva_test::run_fed(
      "300\n1\n300\n", [&] { zupelbox::fracvel(fil, m.ti, m.t, m.hve, m.ve, m.de, m.nwf); });
  const auto lines = kolva_test::split_lines(tree.read(kTable));
  ASSERT_GT(lines.size(), 40u) << out;
  EXPECT_EQ(lines[0], " nwf time temperature Va Vaexp Vaexp1 Vg Hve Hvec fracvel1 fracvel2 fracvel3 ");
  const int ip = peak_row(m);
  int checked = 0, prev = ip;
  for (std::size_t r = 1; r < lines.size(); ++r) {
    const std::string& line = lines[r];
    ASSERT_EQ(line.size(), 4u + 11 * 16) << r;
    const int i = std::stoi(line.substr(0, 4));
    ASSERT_GT(i, prev) << "cooling rows in order";
    prev = i;
    const auto v = kolva_test::numbers(line);
    ASSERT_LT(m.t(i), 1200.0) << i;
    EXPECT_EQ(line.substr(4, 16), rt::fmt("(1X,E15.8,$)", m.ti(i)));
    // fracvel1 and fracvel2 come from the dilatation-corrected velocity.
    // fracvel3 from the measured one, whose thickness the loader takes from
    // ferrite alone: in austenite it is off by the austenite's own
    // dilatation (about 45 m/s), which the small contrast of the two phases
    // near 700 C turns into up to 0.25, so it is held to the generator only
    // once most of the austenite has gone.
    const double want = heat_cool::transformed_at(i * ex::kShotPeriod);
    if (v[2] < 730.0) {
      EXPECT_NEAR(v[9], want, 0.05) << i << " at " << v[2] << " C";
      EXPECT_NEAR(v[10], want, 0.05) << i << " at " << v[2] << " C";
      ++checked;
    }
    if (v[2] < 660.0) {
      EXPECT_NEAR(v[11], want, 0.05) << i << " at " << v[2] << " C";
    }
  }
  EXPECT_GT(checked, 50);
  // Thicknesses at the first row hotter than 300 C.
  int i1 = 1;
  while (m.t(i1) <= 300.0 + 273.0) ++i1;
  const double time = i1 * ex::kShotPeriod;
  const double e = ex::shot_state(ex::cycle_temperature(time), ex::cycle_phase(time)).thickness_mm;
  const std::string a = ">> Expected Specimen Thickness,  Dilation corrected value (mm) = ";
  const std::string b = ">> Expected Specimen Thickness,  Modeled value (mm) = ";
  ASSERT_NE(out.find(a), std::string::npos) << out;
  ASSERT_NE(out.find(b), std::string::npos) << out;
  EXPECT_NEAR(std::stod(out.substr(out.find(a) + a.size(), 7)), e, 0.01);
  EXPECT_NEAR(std::stod(out.substr(out.find(b) + b.size(), 7)), e, 0.01);
}

TEST(VelocityLeverRule, SimplestRuleRefusals) {
  const auto& m = heat_cool::measurement();
  ASSERT_TRUE(m.ok) << m.console;
  struct Case {
    const char* what;
    const char* input;
    const char* line;
    bool header_only;
  } cases[] = {
      {"Tsync above every row", "1100\n1\n300\n", " ?? No row hotter than Tsync =  1100.0 C", false},
      {"a selection outside the menu, then end of input", "300\n3\n", " End of input", false},
      {"Tsync_heating below every cooling row", "300\n1\n-50\n", " Tsync_heating(C) out of measurement range",
       true},
  };
  for (const auto& c : cases) {
    kolva_test::TempTree tree;
    heat_cool::Figures fig(tree.path() / "gp");
    FileTable fil = names();
    const std::string out =
        kolva_test::run_fed(c.input, [&] { zupelbox::fracvel(fil, m.ti, m.t, m.hve, m.ve, m.de, m.nwf); });
    EXPECT_NE(out.find(c.line), std::string::npos) << c.what << "\n" << out;
    EXPECT_EQ(out.find("Expected Specimen Thickness"), std::string::npos) << c.what;
    if (c.header_only)
      EXPECT_EQ(tree.read(kTable),
                " nwf time temperature Va Vaexp Vaexp1 Vg Hve Hvec fracvel1 fracvel2 fracvel3 \n")
          << c.what;
    else EXPECT_FALSE(fs::exists(tree.path() / kTable)) << c.what;
  }
}

TEST(VelocityLeverRule, ReturnedSeriesOnTheExample) {
  const auto& m = heat_cool::measurement();
  ASSERT_TRUE(m.ok) << m.console;
  kolva_test::TempTree tree;
  heat_cool::Figures fig(tree.path() / "gp", (tree.path() / kTable).string(), "plotcalcul54");
  FileTable fil = names();
  rt::Array1<double> fve = array_of(std::vector<double>(static_cast<std::size_t>(m.nwf), -5.0)), fhve = fve;
  const std::string out = kolva_test::run_fed("1\n750 950 300\n", [&] {
    zupelbox::fracvel2(fil, m.ti, m.t, m.hve, m.ve, m.de, m.nwf, fve, fhve, 900.0 + 273.0);
  });
  EXPECT_NE(out.find("   GCL   GCH   TSL ?"), std::string::npos) << out;
  const int ip = peak_row(m), n = m.nwf;
  // The first table starts ten rows after the peak row, the third at it.
  const auto first = kolva_test::split_lines(fig.snap(0));
  const auto third = kolva_test::split_lines(fig.snap(1));
  ASSERT_EQ(first.size(), static_cast<std::size_t>(n - 3 - (ip + 10) + 2)) << out;
  EXPECT_EQ(first[0], " nwf Temp(K) temperature Va Vaexp Vamod Vg HVEC VEC HVG VG");
  EXPECT_EQ(std::stoi(first[1].substr(0, 4)), ip + 10);
  ASSERT_EQ(third.size(), static_cast<std::size_t>(n - 3 - ip + 2));
  EXPECT_EQ(third[0], " nwf temp(K) temperature Va Vaexp Vamod Vg HVEC VEC HVG VG");
  EXPECT_EQ(std::stoi(third[1].substr(0, 4)), ip);
  EXPECT_EQ(std::stoi(third.back().substr(0, 4)), n - 3);
  // Returned at the measurement rows ip .. n - 4, the caller's values
  // elsewhere. Checked once the transformation has begun: above 700 C the
  // heating reference is itself partly austenite (formed from 730 C on
  // heating) and the lever rule has almost no contrast.
  // frac_VE comes from the measured velocity (see SimplestRuleOnTheExample)
  // and its heating reference from the heating row of nearest temperature,
  // up to 5 K away (heating rows every 10 K): single rows stray by up to
  // 0.065, the rows on average by less than 0.02.
  int checked = 0;
  double sum = 0;
  for (int i = 1; i <= n; ++i) {
    if (i < ip || i > n - 4) {
      ASSERT_EQ(fve(i), -5.0) << i;
      ASSERT_EQ(fhve(i), -5.0) << i;
      continue;
    }
    if (m.t(i) < 700.0 + 273.0) {
      const double dev = std::abs(fve(i) - heat_cool::transformed_at(i * ex::kShotPeriod));
      EXPECT_LT(dev, 0.065) << i << " at " << m.t(i) - 273;
      sum += dev;
      ++checked;
    }
  }
  EXPECT_GT(checked, 50);
  EXPECT_LT(sum / checked, 0.02);
  // Layout C at the end: the header of layout B and d - 5 rows.
  const auto last = kolva_test::split_lines(tree.read(kTable));
  EXPECT_EQ(
      last[0],
      " nwf time temperature Va Vaexp Vamod Vg HVEC VEC HVG VG frac_Iron_HVE frac_Iron_VE frac_HVE frac_VE");
  EXPECT_EQ(last.size(), static_cast<std::size_t>((n - 3 - ip + 1) - 5 + 1));

  // Answer 0: nothing written, nothing returned.
  kolva_test::TempTree other;
  fve(ip) = -5.0;
  (void)kolva_test::run_fed(
      "0\n", [&] { zupelbox::fracvel2(fil, m.ti, m.t, m.hve, m.ve, m.de, m.nwf, fve, fhve, 900.0 + 273.0); });
  EXPECT_FALSE(fs::exists(other.path() / kTable));
  EXPECT_EQ(fve(ip), -5.0);
}

TEST(VelocityLeverRule, FullRuleLayouts) {
  const auto& m = heat_cool::measurement();
  ASSERT_TRUE(m.ok) << m.console;
  kolva_test::TempTree tree;
  heat_cool::Figures fig(tree.path() / "gp", (tree.path() / kTable).string(), "plotcalcul54");
  FileTable fil = names();
  // A selection outside the menu is asked again; no attenuation folder: the
  // view is left out and the dialogue goes on.
  const std::string out = kolva_test::run_fed("7\n1\n300\n690\n750 950\n640\n", [&] {
    zupelbox::fracvel3(fil, m.ti, m.t, m.hve, m.ve, m.de, m.nwf);
  });
  EXPECT_NE(out.find(" ?? Choose one of the numbers shown"), std::string::npos) << out;
  EXPECT_NE(out.find(" ?? The folder Zupel/analysis/3D_spectrum/heatcool does not exist"), std::string::npos)
      << out;
  const int ip = peak_row(m), n = m.nwf, d = n - 3 - ip + 1;
  const auto a1 = kolva_test::split_lines(fig.snap(0));
  const auto a3 = kolva_test::split_lines(fig.snap(2));
  ASSERT_EQ(a1.size(), static_cast<std::size_t>(d + 1)) << out;
  EXPECT_EQ(a1[0], " nwf Temp(K) temperature Va Vaexp Vamod Vg HVEC VEC HVG VG");
  EXPECT_EQ(kolva_test::split_lines(fig.snap(1))[0],
            " nwf temp(K) temperature Va Vaexp Vamod Vg HVEC VEC HVG VG");
  ASSERT_EQ(a3.size(), static_cast<std::size_t>(d + 1));
  // Layout A rows: the peak row first, 1I4 and ten E15.8; Va is the
  // ferrite model, Vg the austenite model.
  EXPECT_EQ(a1[1].substr(0, 4), rt::fmt("(1I4,$)", ip));
  ASSERT_EQ(a1[1].size(), 4u + 10 * 16);
  const double tk = m.t(ip);
  EXPECT_EQ(a1[1].substr(4, 32), rt::fmt("(1X,E15.8,1X,E15.8,$)", tk, tk - 273.0));
  EXPECT_EQ(a1[1].substr(36, 16), rt::fmt("(1X,E15.8,$)", zupelbox::model_velocity(1, tk) * 0.001));
  EXPECT_EQ(a1[1].substr(84, 16), rt::fmt("(1X,E15.8,$)", zupelbox::austenite_model_velocity(tk) * 0.001));
  // Layout C: the header of B, d - 5 rows, each column (the index too) the
  // mean of five rows of layout B, whose first eleven columns are those of
  // the last layout A table.
  const auto c = kolva_test::split_lines(tree.read(kTable));
  EXPECT_EQ(
      c[0],
      " nwf time temperature Va Vaexp Vamod Vg HVEC VEC HVG VG frac_Iron_HVE frac_Iron_VE frac_HVE frac_VE");
  ASSERT_EQ(c.size(), static_cast<std::size_t>(d - 5 + 1));
  for (std::size_t k = 1; k < c.size(); ++k) {
    const auto v = kolva_test::numbers(c[k]);
    ASSERT_EQ(v.size(), 15u) << k;
    if (k == 1) {
      EXPECT_EQ(v[0], ip + 2.0) << "the smoothed index";
    }
    for (std::size_t j = 0; j < 11; ++j) {
      double mean = 0;
      for (std::size_t r = k; r < k + 5; ++r) mean += kolva_test::numbers(a3[r])[j];
      ASSERT_NEAR(v[j], mean / 5, 1e-9 * std::max(1.0, std::abs(mean))) << k << " col " << j + 1;
    }
  }
  EXPECT_FALSE(fs::exists(tree.path() / rt::scratch("tmp/velocity_fit.txt")));
}

// The heating rows of the example (up to its peak row) as a table of seven
// columns with the temperature (C) in column tcol and the two velocities
// (mm/us) in columns 6 and 7, then one row at 1000 C and one cooling row.
std::string heating_table(const heat_cool::Measurement& m, int ip, int tcol) {
  std::string s = "c1 c2 c3 c4 c5 Vel(mm_us) Velcorr(mm_us)\n";
  for (int i = 1; i <= ip + 1; ++i) {
    double v[7] = {m.ti(i), 0, 0, 0, 0, m.ve(i) / 1000, m.hve(i) / 1000};
    v[tcol - 1] = m.t(i) - 273.0;
    if (tcol == 3) v[1] = 9;
    s += rt::list(v[0], v[1], v[2], v[3], v[4], v[5], v[6]) + "\n";
  }
  return s;
}

TEST(VelocityLeverRule, HeatingPartFromAnotherFile) {
  const auto& m = heat_cool::measurement();
  ASSERT_TRUE(m.ok) << m.console;
  const int ip = peak_row(m), mrows = ip - 1, n = m.nwf;
  {
    // fracvel3: a heating file and an attenuation file of the measurement.
    kolva_test::TempTree tree;
    heat_cool::Figures fig(tree.path() / "gp");
    tree.write("Zupel/analysis/Zupel_init/heatcool/heat.txt", heating_table(m, ip, 2));
    tree.write("Zupel/analysis/3D_spectrum/heatcool/att.txt", "T C x y a10\n1 700 0 0 0.1\n2 710 0 0 0.2\n");
    FileTable fil = names();
    const std::string out = kolva_test::run_fed("2\nheat.txt\n300\natt.txt\n690\n750 950\n640\n", [&] {
      zupelbox::fracvel3(fil, m.ti, m.t, m.hve, m.ve, m.de, m.nwf);
    });
    EXPECT_EQ(fil(17), "Zupel/analysis/Zupel_init/heatcool");
    EXPECT_NE(
        tree.read(rt::scratch("gnu_scr/plotcalcul66.sh")).find("Zupel/analysis/3D_spectrum/heatcool/att.txt"),
        std::string::npos)
        << out;
    // The file's rows below its peak (k = ip - 1), then the measurement
    // from its peak row on without its last row: n = nwf - 2, peak at k.
    const int sn = mrows - 1 + (n - 1 - mrows), d = sn - 3 - mrows + 1;
    const auto c = kolva_test::split_lines(tree.read(kTable));
    ASSERT_EQ(c.size(), static_cast<std::size_t>(d - 5 + 1)) << out;
    EXPECT_EQ(kolva_test::numbers(c[1])[0], mrows + 2.0);
  }
  {
    // fracvel2: a summary table picked from the numbered list.
    kolva_test::TempTree tree;
    heat_cool::Figures fig(tree.path() / "gp");
    tree.write("Zupel/analysis/OutputFile/heatcool/ALL_heatcool.txt", heating_table(m, ip, 3));
    FileTable fil = names();
    rt::Array1<double> fve = array_of(std::vector<double>(static_cast<std::size_t>(n), -5.0)), fhve = fve;
    const std::string out = kolva_test::run_fed("2\n1\n750 950 300\n", [&] {
      zupelbox::fracvel2(fil, m.ti, m.t, m.hve, m.ve, m.de, n, fve, fhve, 900.0 + 273.0);
    });
    EXPECT_EQ(fil(18), "Zupel/analysis/OutputFile/heatcool");
    EXPECT_NE(out.find("ALL_heatcool.txt"), std::string::npos) << out;
    // Rows below 1273 K of the file: those of the measurement below 1000 C.
    int k = 0;
    while (m.t(k + 1) < 1273.0) ++k;
    const int sn = k - 1 + (n - 1 - mrows), sip = k, q = sn - 4 - sip + 1;
    for (int i = 1; i <= n; ++i) {
      if (i <= mrows || i > mrows + q) ASSERT_EQ(fve(i), -5.0) << i;
      else ASSERT_NE(fve(i), -5.0) << i;
    }
    EXPECT_NEAR(fve(mrows + q), 1.0, 0.065) << "the last returned row is ferrite";
  }
}

// Heating files whose names a free-format read or a first-word cut would
// take for another: only the file chosen from the list (fracvel2) or typed
// (fracvel3) holds a heating table, every other one holds none, so reading
// any other is refused.
TEST(VelocityLeverRule, TheHeatingFileChosenOrTypedIsTheOneRead) {
  const auto& m = heat_cool::measurement();
  ASSERT_TRUE(m.ok) << m.console;
  const int ip = peak_row(m), n = m.nwf;
  std::vector<std::string> files = kolva_test::awkward_names(".txt");
  std::sort(files.begin(), files.end());  // listed by name
  kolva_test::TempTree tree;
  heat_cool::Figures fig(tree.path() / "gp");
  tree.write("Zupel/analysis/3D_spectrum/heatcool/att.txt", "T C x y a10\n1 700 0 0 0.1\n2 710 0 0 0.2\n");
  for (std::size_t k = 0; k < files.size(); ++k) {
    SCOPED_TRACE(files[k].size() > 40 ? "the 255-byte name" : files[k]);
    for (const auto& other : files) {
      tree.write("Zupel/analysis/OutputFile/heatcool/" + other, "x\n");
      tree.write("Zupel/analysis/Zupel_init/heatcool/" + other, "x\n");
    }
    tree.write("Zupel/analysis/OutputFile/heatcool/" + files[k], heating_table(m, ip, 3));
    tree.write("Zupel/analysis/Zupel_init/heatcool/" + files[k], heating_table(m, ip, 2));
    FileTable fil = names();
    rt::Array1<double> fve = array_of(std::vector<double>(static_cast<std::size_t>(n), -5.0)), fhve = fve;
    std::string out = kolva_test::run_fed("2\n" + std::to_string(k + 1) + "\n750 950 300\n", [&] {
      zupelbox::fracvel2(fil, m.ti, m.t, m.hve, m.ve, m.de, n, fve, fhve, 900.0 + 273.0);
    });
    EXPECT_NE(std::count_if(&fve(1), &fve(1) + n, [](double v) { return v != -5.0; }), 0) << out;
    fs::remove(tree.path() / kTable);
    fil = names();
    out = kolva_test::run_fed("2\n " + files[k] + " \n300\natt.txt\n690\n750 950\n640\n",
                              [&] { zupelbox::fracvel3(fil, m.ti, m.t, m.hve, m.ve, m.de, m.nwf); });
    EXPECT_FALSE(kolva_test::split_lines(tree.read(kTable)).empty()) << out;
  }
}

TEST(VelocityLeverRule, FullRuleRefusals) {
  const auto& m = heat_cool::measurement();
  ASSERT_TRUE(m.ok) << m.console;
  struct Case {
    const char* what;
    const char* input;
    bool no_fit;
    std::string line;
    int tables;  // layout A versions drawn
  } cases[] = {
      {"no fit result", "1\n300\n690\n750 950\n640\n", true,
       kolva_test::in_scratch(
           " ?? ./bin/tmp/velocity_fit.txt does not hold the four parameters of the austenite lines"),
       1},
      {"GCH below every row of the table", "1\n300\n690\n750 -100\n", false,
       " ?? No row colder than GCH =  -100.0 C", 1},
      {"no heating row above Tsync", "1\n1100\n690\n", false, " ?? No row hotter than Tsync =  1100.0 C", 0},
      {"end of input", "1\n300\n", false, " End of input", 0},
      // A temperature that is not finite is no temperature: refused with its
      // own line, and the rule stops there.
      {"Tsync not a number", "1\nnan\n", false, "?? The answer holds NaN, not a finite number", 0},
      {"GCH infinite", "1\n300\n690\n750 1e400\n", false, "?? The answer holds Infinity, not a finite number",
       1},
  };
  for (const auto& c : cases) {
    kolva_test::TempTree tree;
    heat_cool::Figures fig(tree.path() / "gp", (tree.path() / kTable).string(), "plotcalcul54");
    const std::string saved = state_variables::gnu_direc;
    if (c.no_fit) state_variables::gnu_direc = "true";
    FileTable fil = names();
    const std::string out =
        kolva_test::run_fed(c.input, [&] { zupelbox::fracvel3(fil, m.ti, m.t, m.hve, m.ve, m.de, m.nwf); });
    state_variables::gnu_direc = saved;
    EXPECT_NE(out.find(c.line), std::string::npos) << c.what << "\n" << out;
    if (c.tables == 0) {
      EXPECT_FALSE(fs::exists(tree.path() / kTable)) << c.what;
    } else {
      // Only the first table: no fraction table.
      EXPECT_EQ(kolva_test::split_lines(tree.read(kTable))[0],
                " nwf Temp(K) temperature Va Vaexp Vamod Vg HVEC VEC HVG VG")
          << c.what;
    }
  }
}

}  // namespace

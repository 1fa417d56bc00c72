// The MAP menu item by item, driven with typed answers in a fresh
// installation tree: the console results of the help examples and worked
// inputs, the tables under MAP_VAPH/, and what a word, the end of input or a
// missing result folder do. Figures run through a stand-in that ends at once;
// the window of item 6 is in MapFigureWindows.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/console_run.h"
#include "common/test_tree.h"
#include "core/scratch.h"
#include "core/state_variables.h"
#include "models/map_carbon.h"
#include "models/metmod_menus.h"

namespace {

namespace fs = std::filesystem;
using kolva_test::lines_of;
using kolva_test::numbers;

// Seven concentrations with a trailing space, so that more numbers can follow on the same line.
// Item 13 reads an eighth value after them; the item 1 case goes straight on to 600 900 30.
// BadAnswersAndAMissingFolder also uses the trailing space to recognise its end-of-input case.
const std::string kX80Answer = "0.06 0.11 1.65 0.40 0.24 0.07 0.004 ";

// A fresh tree whose figures run through /bin/true.
class MapMenu {
 public:
  MapMenu() : saved_(state_variables::gnu_direc) { state_variables::gnu_direc = "/bin/true"; }
  ~MapMenu() { state_variables::gnu_direc = saved_; }
  // The menu run on the answers, item number first, "0" to leave added.
  std::string item(const std::string& answers) { return kolva_test::run_fed(answers + "\n0\n", metmod::map); }
  // Element 0 is the header line, so row n of the data is element n and a table of n rows has size
  // n + 1. Running an item again in the same tree replaces its table, so read the lines before the
  // next run if both are needed.
  std::vector<std::string> table(const std::string& name) const {
    return lines_of(tree.path() / "MAP_VAPH" / name);
  }
  bool has(const std::string& name) const { return fs::exists(tree.path() / "MAP_VAPH" / name); }
  // Declared public because tests also remove the result folder and look for scratch files in it.
  kolva_test::TempTree tree;

 private:
  std::string saved_;
};

bool contains(const std::string& out, const std::string& piece) { return out.find(piece) != std::string::npos; }

// The number after a label on its line.
double value_after(const std::string& out, const std::string& label) {
  const std::size_t p = out.find(label);
  // NaN makes any later EXPECT_NEAR, EXPECT_GT or EXPECT_LT fail, so a missing label shows up as a
  // failed check and not as an exception. A label followed by something other than a number does
  // throw, from stod.
  if (p == std::string::npos) return NAN;
  // The label may itself start with a line break, as the one for the thickening constant does.
  // Then e equals p, the unsigned count below wraps to a huge value and substr takes everything up
  // to the end of the output; stod still stops after the first number. The same happens when no
  // line break follows.
  const std::size_t e = out.find('\n', p);
  std::string v = out.substr(p + label.size(), e - p - label.size());
  // Fortran prints double exponents with a D, as in 0.22616D-12, which stod would cut off at
  // 0.22616.
  for (char& c : v)
    if (c == 'D') c = 'E';
  return std::stod(v);
}

TEST(MapItems, CoolingTimeOfTheFusionZone) {
  MapMenu m;
  const std::string out = m.item("9\n1400 622 1324.8 1.6 180 34 0.775 0.004 200");
  EXPECT_TRUE(contains(out, "\nTime taken to cool from 1400.0 to  622.0 deg. C =    18.481 seconds.\n")) << out;
  const auto t = m.table("cool_fusion_zone.txt");
  // The header and 1000 finish temperatures, from 1399 down to 400 C.
  ASSERT_EQ(t.size(), 1001u);
  EXPECT_EQ(t[0], " Temperature ALPHA  IFAIL");
  // Heat input per length: 0.775 * 180 * 34 = 4743 W over 0.004 m/s gives 1185750 J/m. The other
  // constants repeat the typed answers.
  const double q = 0.775 * 180 * 34 / 0.004, c1 = 1324.8, c2 = 1.6, ti = 200;
  for (std::size_t i = 1; i < t.size(); ++i) {
    const auto v = numbers(t[i]);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0], 1400);
    EXPECT_EQ(v[1], 1400.0 - static_cast<double>(i));
    // The cooling rate goes with (T - ti)^c2, and integrating it gives this difference of powers.
    // At the typed 622 C it is 1491.7 * (422^-0.6 - 1200^-0.6), the 18.481 s of the console.
    const double want =
        q / ((c2 - 1) * c1) * (std::pow(v[1] - ti, 1 - c2) - std::pow(1400 - ti, 1 - c2));
    EXPECT_NEAR(v[2], want, 1e-7 * want) << t[i];
  }
  // Finish temperatures at or below the interpass one have no time: left out.
  const std::string hot = m.item("9\n1400 622 1324.8 1.6 180 34 0.775 0.004 500");
  // With 500 C between passes the rows run from 1399 to 501, which is 899 and the header. The 101
  // temperatures from 500 to 400 drop out, since a negative power of zero or of a negative
  // difference has no finite real value.
  EXPECT_EQ(m.table("cool_fusion_zone.txt").size(), 900u);
  EXPECT_TRUE(contains(hot, "?? 101 finish temperatures")) << hot;
}

TEST(MapItems, CarbonDiffusivitySweep) {
  MapMenu m;
  // Eight values then T in one read, over three lines; the Fe typed is replaced.
  const std::string out = m.item("13\n" + kX80Answer + "\n1.0\n727");
  // 97.4660 is what the seven concentrations leave of 100, their sum being 2.534. The run above
  // typed 1.0 there, and equal diffusivities show that the typed iron value has no effect.
  const std::string ref = m.item("13\n" + kX80Answer + "97.4660 727");
  EXPECT_TRUE(contains(out, "Temperature (C)\n")) << out;
  EXPECT_TRUE(contains(out, "(at%)\n  0.2783  0.2182  1.6733  0.3797  0.1394  0.0750  0.0044 97.2318\n")) << out;
  const double d = value_after(out, ">> Diffusivity of carbon in austenite (m2.s-1): ");
  EXPECT_GT(d, 1e-13);
  EXPECT_LT(d, 1e-11);
  EXPECT_EQ(value_after(ref, ">> Diffusivity of carbon in austenite (m2.s-1): "), d);
  const auto t = m.table("carbon_diff_austenite.txt");
  ASSERT_EQ(t.size(), 1101u);
  EXPECT_EQ(t[0], " Temperature(C) DIF(m2.s-1) DIFmilit(m2.s-1)");
  for (std::size_t i = 1; i < t.size(); ++i) {
    const auto v = numbers(t[i]);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0], 300.0 + static_cast<double>(i));
    const double tk = v[0] + 273;
    // The constants must pass through single precision here too. Rounding 8.31 to a float shifts
    // it by about 5e-8 of its value, and at 574 K the exponent near 30 enlarges that to about
    // 1.5e-6, far beyond the 5e-8 allowed.
    const double want = static_cast<double>(1.5e-5f) *
                        std::exp(-static_cast<double>(142100.0f) / (static_cast<double>(8.31f) * tk));
    EXPECT_NEAR(v[2], want, 5e-8 * want) << t[i];
    if (v[0] == 727) {
      EXPECT_NEAR(v[1], d, 5e-8 * d);  // the typed temperature's point
    }
  }
}

// No carbon, or a temperature below 0 K: the law gives no number, which is
// named with its inputs instead of shown; no table is written.
TEST(MapItems, CarbonDiffusivityThatIsNoNumberIsRefused) {
  MapMenu m;
  struct Case {
    std::string answers, said;
  };
  // The inputs are echoed with all digits of a double, so 0.06 appears as 5.9999999999999998E-002.
  // The second temperature, -300 C, is -27 K.
  const Case cases[] = {
      {"13\n0 0.11 1.65 0.40 0.24 0.07 0.004 97 727", "comes out NaN for C =   0.0000000000000000      wt%"},
      {"13\n" + kX80Answer + "97 -300",
       "comes out infinite for C =   5.9999999999999998E-002 wt% at T =  -300.00000000000000      C"}};
  for (const Case& c : cases) {
    const std::string out = m.item(c.answers);
    EXPECT_TRUE(contains(out, "?? the diffusivity of carbon " + c.said)) << out;
    EXPECT_FALSE(contains(out, ">> Diffusivity of carbon in austenite")) << out;
    // The tree is shared by both cases, so neither may leave a table behind.
    EXPECT_FALSE(m.has("carbon_diff_austenite.txt"));
  }
}

TEST(MapItems, NucleationRatesAndTheirSweep) {
  MapMenu m;
  const std::string out = m.item("4\n1 900 -2e8 0.02 50");
  EXPECT_TRUE(contains(out, "\n\n Output parameters \n\n"
                            ">> overall grain boundary nucleation rate per unit area (m-2s-1).: 0.3517E+19\n"
                            ">> grain boundary nucleation rate per unit area on grain faces (m-2s-1).: 0.3517E+19\n"
                            ">> grain boundary nucleation rate per unit area on grain edges (m-2s-1). 0.1761E+14\n"
                            ">> grain boundary nucleation rate per unit area on grain corners (m-2s-1). 0.8820E+08\n"))
      << out;
  const auto t = m.table("steel_nuc_fct_T.txt");
  ASSERT_EQ(t.size(), 401u);
  EXPECT_EQ(t[0], " Temperature overall faces edges corners ");
  EXPECT_EQ(numbers(t[1])[0], 501);
  EXPECT_EQ(numbers(t[400])[0], 900);
  // The item is answered in kelvin but tabulates in Celsius from 501 C on, so row n is 500 + n.
  // Row 127 is 627 C, or 900 K, the typed temperature, and must repeat the console rates.
  const auto p = numbers(t[127]);  // 900 K
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(p[0], 627);
  EXPECT_NEAR(p[1], 3.51666e18, 1e13);
  // The sum is compared loosely because each column has been rounded to the digits printed in the
  // table.
  EXPECT_NEAR(p[1], p[2] + p[3] + p[4], 1e-7 * p[1]);
}

TEST(MapItems, ConsoleResultsOfTheWorkedInputs) {
  MapMenu m;
  struct Case {
    const char* what;
    std::string answers;
    // Every piece must occur somewhere in the output; their order is not checked.
    std::vector<std::string> lines;
  };
  // The item 15 inputs are those of PlateKinetics.TimeToAFraction, whose times 1.075, 3.775 and
  // 16.2 s appear here rounded to one decimal. The number after iuse is left open. In item 10 the
  // three ferrite fractions, 0.338, 0.080 and 0.582, add up to 1.
  const std::vector<Case> cases = {
      {"15, v 0.1", "15\n1e10 0.1 1e-6 1e-7 0.8 1e5 1", {"\nTime =    1.1 seconds\n", "\nifail =     0\n"}},
      {"15, v 0.3", "15\n1e10 0.3 1e-6 1e-7 0.8 1e5 1", {"\nTime =    3.8 seconds\n", "\nifail =     0\n"}},
      {"15, v 0.7", "15\n1e10 0.7 1e-6 1e-7 0.8 1e5 1",
       {"\n\n RESULTS\n\nTime =   16.2 seconds\nimax =    40\niuse = ", "\nifail =     0\n"}},
      {"14", "14\n-2e8 -1e8 0.6 0.2 0.75",
       {"\nGBAEB = -0.371E-17  J\nAEBHOMOG =  0.362E-15  J\nGBFRACHOMAEB = -0.103E-01\n"}},
      {"1", "1\n" + kX80Answer + "\n600 900 30", {"\n\n>> Paraequilibrium Ae3 temperature :   775.4C\n\n"}},
      {"11", "11\n1e6 2 0.5 0.3 2e-6 0.02 0.005 0.03",
       {"\n\n Value of the integral =  0.22616D-12\n\n Zeta =  0.23988D-06\n\n"
        " Fraction of austenite grain boundary covered by ferrite =  0.28277D-12\n\n"
        " Volume fraction of allotriomorphic ferrite formed =  0.95952D-07\n\n"}},
      {"10",
       "10\n640 680 720 760 800 840\n3.02e-4 3.32e-4 3.32e-4 3.06e-4 2.22e-4 5.54e-5\n722 621 168 1.98e-4\n"
       "1325 1.6 200\n180 34 0.775 0.004\n1 1 5",
       {"\n\n RESULTS\n\nVolume fraction allotriomorphic ferrite   =   0.338\n"
        "Volume fraction Widmanstatten ferrite     =   0.080\n"
        "Volume fraction acicular ferrite          =   0.582\n"
        "Half thickness of allotriomorphic ferrite =  13.538 microns\n"
        "Duration of Widmanstatten ferrite growth  =   0.211 seconds\n"}},
      {"12", "12\n0.07 0.3 1.2 0.5 0.2 0.1 0.01 50\n200 1324.8 1.6 0.775\n180 34 0.004\n0.3 0.1",
       {"Input initial volume fraction of allotriomorphic ferrite and Widmanstatten ferrite:\n",
        "\nVolume fraction of bainite             =  0.50", "\n\nBhadeshia and Svensson:\nVolume fraction of martensite ",
        "\n\nKoistinen and Marburger:\nVolume fraction of martensite "}},
  };
  for (const Case& c : cases) {
    const std::string out = m.item(c.answers);
    for (const std::string& l : c.lines) EXPECT_TRUE(contains(out, l)) << c.what << ": " << l << "\n" << out;
  }
  // The bainite and martensite fractions of both methods (Part values).
  const std::string out = m.item(cases.back().answers);
  EXPECT_NEAR(value_after(out, "Volume fraction of bainite             = "), 0.5039, 1e-4);
  // Both methods print the same labels, and value_after takes the first match. Cutting the output
  // at each heading is what selects the method.
  const std::size_t first = out.find("Bhadeshia and Svensson:");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NEAR(value_after(out.substr(first), "Volume fraction of martensite          = "), 0.06208, 2e-5);
  EXPECT_NEAR(value_after(out.substr(first), "Volume fraction of retained austenite  = "), 0.03406, 2e-5);
  const std::string km = out.substr(out.find("Koistinen and Marburger:"));
  // Martensite and austenite share what the other phases leave. Both methods add up to 0.09614,
  // which matches 1 - 0.3 - 0.1 - 0.5039 to the digits given.
  EXPECT_NEAR(value_after(km, "Volume fraction of martensite          = "), 0.08639, 2e-5);
  EXPECT_NEAR(value_after(km, "Volume fraction of retained austenite  = "), 0.00975, 2e-5);
}

TEST(MapItems, WeldStrengthOnTheFixedComposition) {
  MapMenu m;
  const std::string out = m.item("7\n50    0.273     0.668");
  // No composition is typed. The last figure is the balance: 0.15 + 0.5 + 1 + 0.05 = 1.7 leaves
  // 98.3.
  EXPECT_TRUE(contains(out, "(wt%)\n  0.1500  0.5000  1.0000  0.0000  0.0500  0.0000  0.0000 98.3000\n")) << out;
  EXPECT_TRUE(contains(out, "\n                Primary         Secondary\nMicrostructure  0.")) << out;
  const double sigy = value_after(out, "Overall yield strength (MPa)       ");
  const double uts = value_after(out, "Overall tensile strength(MPa)      ");
  EXPECT_GT(sigy, 300);
  EXPECT_GT(uts, sigy);
  // The ratio is recomputed from two printed strengths, hence the tolerance.
  EXPECT_NEAR(value_after(out, "Ratio of yield to tensile strength "), sigy / uts, 1e-4);
  // The first answer, 50, enters as 0.5, so the term is 42.8 * 0.5 = 21.4. The factor is single
  // precision, like the one used for the expected value.
  EXPECT_NEAR(value_after(out, "Nitrogen            "), static_cast<double>(42.8f) * 0.5, 1e-4);
  // No nitrogen: no nitrogen term, and a weaker weld.
  const std::string none = m.item("7\n0 0.273 0.668");
  EXPECT_EQ(value_after(none, "Nitrogen            "), 0);
  EXPECT_LT(value_after(none, "Overall yield strength (MPa)       "), sigy);
}

TEST(MapItems, StartTemperaturesOfTheReferenceSteel) {
  MapMenu m;
  const std::string out = m.item("17\n473 873 40");
  // The composition is printed though only three numbers were typed. It is that of kX80Answer with
  // the iron balance of 97.466.
  EXPECT_TRUE(contains(out, "\n  0.0600  0.1100  1.6500  0.4000  0.2400  0.0700  0.0040 97.4660\n\n")) << out;
  EXPECT_TRUE(contains(out, "\n\n Alloy compositions \n\n")) << out;
  const double bs = value_after(out, "Bainite-start temperature    = ");
  const double ms = value_after(out, "Martensite-start temperature = ");
  // Only the order of the two temperatures and a plausible range are held, not their values.
  EXPECT_GT(bs, ms);
  EXPECT_GT(ms, 300);
  EXPECT_LT(bs, 700);
  EXPECT_TRUE(contains(out, "\n To line:       slope = ")) << out;
  EXPECT_TRUE(contains(out, "\n To-prime line: slope = ")) << out;
}

// The master-solution polynomial as the routine takes it.
double fitted_alpha(double xmax, double xg, double d, double tk, int& outside) {
  // om is the supersaturation, 0 when the alloy carbon equals xmax and 1 when it equals the
  // ferrite carbon xa. The ferrite carbon comes from the temperature, so the 0.00067211 typed in
  // the test has no part in the expected value.
  const double xa = map::map_steel_xalph(tk), om = (xmax - xg) / (xmax - xa);
  const double c[6] = {7.297, -7.808, -35.81, 126.2, -143.4, 56.24};
  // The constant term is single precision and the six coefficients are double, and the tight
  // tolerance of the table check depends on keeping that mix. Coefficient i belongs to power i +
  // 1, and the sum is a base-10 logarithm.
  double s = static_cast<double>(-1.8893f);
  for (int i = 0; i < 6; ++i) s += c[i] * std::pow(om, i + 1);
  // Beyond 0.985 the polynomial is outside its fit, but a value is still returned; only the mark
  // changes.
  outside = om > 0.985 ? 1 : 0;
  return 2 * std::sqrt(d) * std::pow(10.0, s);
}

TEST(MapItems, ParabolicThickeningConstantAndItsFitMarks) {
  MapMenu m;
  const std::string out = m.item("5\n0.027278 0.010200 0.00067211 3.7760E-9 971.15");
  // With 0.0102 the supersaturation is about 0.017078 / 0.026606 = 0.64, well inside the fit. The
  // second alloy, 0.00105, gives about 0.9858 and just passes the 0.985 limit.
  int outside = 0;
  const double want = fitted_alpha(0.027278, 0.0102, 3.776e-9, 971.15, outside);
  EXPECT_FALSE(contains(out, "Warning - outside fitting range"));
  EXPECT_NEAR(value_after(out, "\n\n\nParabolic thickening constant [cms-0.5] = "), want, 1e-5 * want) << out;
  // An alloy carbon close to the ferrite's: outside the fit at the typed
  // temperature and at part of the sweep only; each row marks itself.
  const std::string warn = m.item("5\n0.027278 0.00105 0.00067211 3.7760E-9 971.15");
  EXPECT_TRUE(contains(warn, "\nWarning - outside fitting range\n\n\nParabolic thickening constant")) << warn;
  const auto t = m.table("parabolic_thickening.txt");
  ASSERT_EQ(t.size(), 401u);
  EXPECT_EQ(t[0], " Temperature ALPHA  IFAIL");
  // Collects the marks seen over the sweep. Two different ones at the end show that the ferrite
  // carbon, which changes with temperature, carries the sweep across the limit; a mark copied from
  // the typed point would give only one.
  std::set<int> marks;
  for (std::size_t i = 1; i < t.size(); ++i) {
    const auto v = numbers(t[i]);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0], 500.0 + static_cast<double>(i));
    int mark = 0;
    const double a = fitted_alpha(0.027278, 0.00105, 3.776e-9, v[0] + 273, mark);
    EXPECT_NEAR(v[1], a, 5e-8 * a) << t[i];
    EXPECT_EQ(v[2], mark) << t[i];
    marks.insert(mark);
  }
  EXPECT_EQ(marks.size(), 2u);
}

TEST(MapItems, DrivingForceSweepSkipsItsGaps) {
  MapMenu m;
  const std::string out = m.item("8");
  EXPECT_TRUE(contains(out, "100% |")) << out.substr(0, 2000);
  const auto t = m.table("Critical_DF_bainite.txt");
  // From 401 to 647 C there are 247 whole degrees. The seven listed as gaps below are missing,
  // which leaves 240 rows and the header.
  ASSERT_EQ(t.size(), 241u);
  EXPECT_EQ(t[0], " Temperature GMAX XTO400");
  std::set<double> temps;
  for (std::size_t i = 1; i < t.size(); ++i) temps.insert(numbers(t[i])[0]);
  // The set is ordered, so its first and last elements are the limits of the sweep.
  EXPECT_EQ(*temps.begin(), 401);
  EXPECT_EQ(*temps.rbegin(), 647);
  for (double gap : {486.0, 487.0, 560.0, 561.0, 562.0, 563.0, 564.0}) EXPECT_EQ(temps.count(gap), 0u) << gap;
  const auto v = numbers(t[1]);
  EXPECT_LT(v[1], 0);  // a driving force
  EXPECT_GT(v[2], 0);
}

TEST(MapItems, CCurveBothWaysAndTheCctCurve) {
  MapMenu m;
  const std::string first = m.item("18");
  // Both tables are read now because item 6 writes its own CCurve_Bainite.txt over this one.
  const auto cc18 = m.table("CCurve_Bainite.txt");
  const auto cct = m.table("TTT_CCT.txt");
  EXPECT_EQ(m.item("18"), first);  // reads nothing: the same every time
  EXPECT_TRUE(contains(first, "\nNo. of temperature-time calculations made =  22\n")) << first;
  EXPECT_TRUE(contains(first, "\n\n Temperature (°C)    Time (seconds)\n     620.0")) << first;
  EXPECT_TRUE(contains(first, "\n\nMs =    350.0\n\n\n Additional parameters\nTHEQU = PAE3 = 813.9 °C\n")) << first;
  // From 620 down to 200 C in steps of 20 there are 22 temperatures, the number of calculations
  // the console reports.
  ASSERT_EQ(cc18.size(), 23u);
  EXPECT_EQ(numbers(cc18[1])[0], 620);
  EXPECT_EQ(numbers(cc18[22])[0], 200);
  ASSERT_GT(cct.size(), 2u);
  EXPECT_EQ(cct[0], " Temperature(C) Time(s)");
  // Each table row must also appear on the console as a whole line, character for character.
  for (std::size_t i = 1; i < cct.size(); ++i) EXPECT_TRUE(contains(first, "\n" + cct[i] + "\n")) << cct[i];

  // Item 6 takes kelvin: 473 to 900 in steps of 20 ends at 893, which is again 22 points, 200 to
  // 620 C.
  const std::string six = m.item("6\n20 473 900 48570");
  EXPECT_TRUE(contains(six, "\n\n Temperature (C)    Time (seconds)\n     200.0")) << six;
  const auto cc6 = m.table("CCurve_Bainite.txt");
  ASSERT_EQ(cc6.size(), cc18.size());
  // The two items run through the temperatures in opposite directions, so row 1 here is row 22
  // there. The lines are compared as text, so even the last printed digit must agree.
  for (std::size_t i = 1; i < cc6.size(); ++i) EXPECT_EQ(cc6[i], cc18[cc18.size() - i]);
}

TEST(MapItems, EnrichedAusteniteWithoutTheLastFraction) {
  MapMenu m;
  const std::string out = m.item("16\n0.7 0.06 0.01 600.0");
  EXPECT_TRUE(contains(out, "\n>> Austenite lattice parameter (A): 3.")) << out;
  EXPECT_TRUE(contains(out, " Angstroms\n\nCarbon concentration in the austenite          = ")) << out;
  const auto t = m.table("Lat_C_enr_aust.txt");
  // The rows are the ferrite fractions 0.01 to 0.99. A fraction of 1 would leave no austenite to
  // hold the carbon.
  ASSERT_EQ(t.size(), 100u);
  EXPECT_EQ(t[0], " Fer_Vol_frac, Lattice, C(wt%) ");
  EXPECT_NEAR(numbers(t[99])[0], 0.99, 1e-12);
  // Row 70 is the fraction 0.70 typed above, so its carbon must match the console.
  EXPECT_NEAR(numbers(t[70])[2], value_after(out, "Carbon concentration in the austenite          = "), 5e-5);
  // More ferrite must always mean richer austenite, with no two rows equal.
  for (std::size_t i = 2; i < t.size(); ++i) EXPECT_GT(numbers(t[i])[2], numbers(t[i - 1])[2]);
}

TEST(MapItems, ThickeningConstantsAndBainiteOnCooling) {
  MapMenu m;
  const std::string out = m.item("3\n0.008 0.001 700");
  const auto t = m.table("thickening_rate.txt");
  ASSERT_EQ(t.size(), 401u);
  EXPECT_EQ(t[0], " Temperature 1D err1d 3D err3d");
  // Rows start at 501 C, so the typed temperature is row 200.
  const auto p = numbers(t[200]);  // 700 C: the typed point, from the reset composition
  EXPECT_EQ(p[0], 700);
  EXPECT_NEAR(value_after(out, ">> 1D parabolic thickening rate constant : "), p[1], 6e-3 * p[1]) << out;
  EXPECT_NEAR(value_after(out, ">> 3D parabolic thickening rate constant : "), p[3], 6e-3 * p[3]) << out;

  // Fifty rows cover the span from 570 to 490 C, giving a step of 80 / 50 = 1.6 C. The first row
  // is 570 itself and the last is 491.6, so 490 is not listed. The fraction already has one
  // increment of 0.00009 in the first row and reaches 0.0045 in the last.
  m.item("2\n30 0.1 570. 490. 10.");
  const auto b = m.table("Bainite_fraction_CCT.txt");
  ASSERT_EQ(b.size(), 51u);
  EXPECT_EQ(b[0], " Temperature Volume_fraction");
  for (std::size_t j = 1; j < b.size(); ++j) {
    const auto v = numbers(b[j]);
    EXPECT_NEAR(v[0], 570 - 1.6 * static_cast<double>(j - 1), 1e-4) << b[j];
    EXPECT_NEAR(v[1], 0.00009 * static_cast<double>(j), 1e-7) << b[j];
  }
}

TEST(MapItems, BadAnswersAndAMissingFolder) {
  struct Case {
    const char* what;
    std::string answers;
    std::string said;
    const char* table;
  };
  const std::vector<Case> cases = {
      {"word", "9\n1400 622 abc 1.6 180 34 0.775 0.004 200", "?? HIGHT LOWT C1 C2 CURR VOLT EFF VELOC TINT expected",
       "cool_fusion_zone.txt"},
      {"real for an integer", "6\n20.5 473 900 48570", "?? JT JTLOW JTHIGH (integers) and W1 expected",
       "CCurve_Bainite.txt"},
      {"end of input", "13\n" + kX80Answer, "?? end of input where 8 concentrations", "carbon_diff_austenite.txt"},
      {"refused by the routine", "4\n1 -5 -2e8 0.02 50", "?? ", "steel_nuc_fct_T.txt"},
  };
  for (const Case& c : cases) {
    // A new tree for each case, so that a table found afterwards can only come from that case.
    MapMenu m;
    // End of input leaves the menu too; otherwise the menu comes back.
    const std::string out = kolva_test::run_fed(c.answers + "\n", metmod::map);
    EXPECT_TRUE(contains(out, c.said)) << c.what << "\n" << out;
    EXPECT_FALSE(m.has(c.table)) << c.what;
    // The end-of-input case is the one whose answers end in a space. For it no further menu is
    // expected; for the others the menu heading must appear again after the message, hence the
    // search from that position.
    if (c.answers.back() != ' ') {
      const std::size_t at = out.find(c.said);
      EXPECT_NE(out.find("--+-- MAP", at), std::string::npos) << c.what;
    }
  }
  MapMenu m;
  // The item must still show its result, then name the missing folder, without creating it and
  // without leaving a plot script in the scratch directory.
  fs::remove_all(m.tree.path() / "MAP_VAPH");
  const std::string out = m.item("9\n1400 622 1324.8 1.6 180 34 0.775 0.004 200");
  EXPECT_TRUE(contains(out, "deg. C =    18.481 seconds.\n ?? the result folder ./MAP_VAPH/ is missing")) << out;
  EXPECT_FALSE(fs::exists(m.tree.path() / "MAP_VAPH"));
  EXPECT_FALSE(fs::exists(m.tree.path() / rt::scratch("gnu_scr/plotcalcul24.sh")));
  // Item 19 is answered after the failure, which shows that the menu can still be used in the same
  // tree.
  EXPECT_TRUE(contains(m.item("19"), " >> Not available\n"));
}

}  // namespace

// TTT-to-CCT conversion, plate kinetics and its inverse, grain-boundary
// nucleation potency and rates of the steel routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "common/test_tree.h"
#include "core/array.h"
#include "models/mapex_kinetics.h"
#include "numpy_reference.h"
#include "models_test_support.h"

namespace {

using models_test::mentions;

// The arguments of one conversion, kept between runs: the curve as entered (tittt, tmttt), the
// working curve made from it (ttime, ttemp, counted by itttpt) and the CCT list (ticct, tmcct,
// counted by icctpt). The tests index the arrays from 1, and a test that needs untouched state
// makes a new object.
struct Curves {
  rt::Array1<double> tittt, tmttt, ttime, ttemp, ticct, tmcct;
  int itttpt = 0, icctpt = 0;
  Curves() {
    // These sizes go with the limits the tests rely on: 1000 is the longest curve that can be
    // given, since 1001 points are refused, and 300 is the count at which the CCT list is full.
    for (auto* a : {&tittt, &tmttt, &ttime, &ttemp}) a->allocate(1000);
    ticct.allocate(300);
    tmcct.allocate(300);
  }
  // Returns the status of the routine, 0 for a finished conversion and 1 for a refused one. The
  // default iswitch keeps the entered curve, and 1 clears it before use.
  int run(int inform, int pairs, double thequ, double pae3, double ms, int iswitch = 0) {
    return mapex::map_steel_ttt_to_cct(inform, pairs, thequ, pae3, ms, iswitch, tittt, tmttt, itttpt, ttime, ttemp,
                                       icctpt, ticct, tmcct);
  }
};

// A C-curve with its nose at 550 C: 26 points from 800 to 300 C.
double nose_time(double t) { return 1 + 100 * ((t - 550) / 250) * ((t - 550) / 250); }
// The step must be 20 C, as format 1 demands. The nose itself is no grid point: the nearest
// entries, 560 and 540 C, both give 1 + 100 * (10/250)^2 = 1.16 s, while the ends at 800 and 300 C
// give 101 s.
void c_curve(Curves& c) {
  for (int k = 1; k <= 26; ++k) {
    c.tmttt(k) = 800 - 20 * (k - 1);
    c.tittt(k) = nose_time(c.tmttt(k));
  }
}

// Format 1 fills in the working curve at every whole degree: 25 gaps of 20 C give 25 * 20 + 1 =
// 501 points.
TEST(TttToCct, CCurveEvery20Degrees) {
  Curves c;
  c_curve(c);
  ASSERT_EQ(c.run(1, 26, 813.9, 813.9, 350), 0);
  EXPECT_EQ(c.itttpt, 501);
  // Times between two entered points are linear. The entries at 800 and 780 C are 101 and 85.64 s,
  // so each degree takes off 15.36 / 20 = 0.768 s, giving 100.232 at 799 C and 99.464 at 798 C.
  const double head[][2] = {{800, 101}, {799, 100.232}, {798, 99.464}};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(c.ttemp(i), head[i - 1][0]);
    EXPECT_NEAR(c.ttime(i), head[i - 1][1], 1e-9);
  }
  // Point 501 falls on the last entered pair, so no interpolation error is allowed and the
  // comparison is exact.
  EXPECT_EQ(c.ttemp(501), 300);
  EXPECT_EQ(c.ttime(501), nose_time(300));
  EXPECT_EQ(c.icctpt, 102);
  const struct {
    int i;
    // ttol follows the digits given for each time: 0.006 for two decimals, 6e-4 for three.
    double time, temp, ttol;
  } points[] = {{1, 97.66, 794.72, 0.006}, {41, 36.287, 644.14, 6e-4}, {81, 4.225, 452.87, 6e-4}, {101, 7.17, 361.59, 0.006}};
  for (const auto& p : points) {
    EXPECT_NEAR(c.ticct(p.i), p.time, p.ttol) << p.i;
    EXPECT_NEAR(c.tmcct(p.i), p.temp, 0.006) << p.i;
  }
  // Every point lies between Ms and 5 C below the top of the curve.
  for (int i = 1; i <= c.icctpt; ++i) {
    EXPECT_GE(c.tmcct(i), 350);
    EXPECT_LE(c.tmcct(i), 795);
    EXPECT_GT(c.ticct(i), 0);
  }
}

// With Ms below the whole curve no start ends the conversion: the hundred
// further sweeps fill the CCT list, and what does not fit is reported.
TEST(TttToCct, FullCctList) {
  Curves c;
  c_curve(c);
  kolva_test::CaptureStdout cap;
  // An Ms of 25 C lies below the last curve temperature of 300 C, so no start temperature reaches
  // it. The status is still 0: a full list is reported but does not fail the conversion.
  ASSERT_EQ(c.run(1, 26, 813.9, 813.9, 25), 0);
  const std::string out = cap.finish();
  EXPECT_EQ(c.icctpt, 300);
  EXPECT_TRUE(mentions(out, "ERROR - CCT ARRAY TOO SMALL !")) << out.substr(0, 200);
  // The lower bound is the end of the curve, 300 C, and not Ms as in the test above.
  for (int i = 1; i <= 300; ++i) EXPECT_TRUE(std::isfinite(c.ticct(i)) && c.tmcct(i) >= 300 && c.tmcct(i) <= 795) << i;
}

// The same curve given point by point (format 2) converts to the same CCT
// curve; iswitch = 1 clears the curve given, leaving nothing to convert.
TEST(TttToCct, PointByPointInputAndClearing) {
  Curves a, b;
  c_curve(a);
  ASSERT_EQ(a.run(1, 26, 813.9, 813.9, 350), 0);
  // The 501 working points of the first run become the entered points of the second. Both
  // conversions then start from identical numbers, which is why the CCT points below are compared
  // without a tolerance.
  for (int i = 1; i <= a.itttpt; ++i) {
    b.tittt(i) = a.ttime(i);
    b.tmttt(i) = a.ttemp(i);
  }
  ASSERT_EQ(b.run(2, a.itttpt, 813.9, 813.9, 350), 0);
  ASSERT_EQ(b.icctpt, a.icctpt);
  for (int i = 1; i <= a.icctpt; ++i) {
    EXPECT_EQ(b.ticct(i), a.ticct(i));
    EXPECT_EQ(b.tmcct(i), a.tmcct(i));
  }
  Curves z;
  kolva_test::CaptureStdout cap;
  ASSERT_EQ(z.run(1, 26, 813.9, 813.9, 350, 1), 1);  // the cleared points are not 20 C apart
  c_curve(z);
  // Format 7 is neither of the two input formats, and z has had no accepted run whose working
  // curve could be used instead.
  ASSERT_EQ(z.run(7, 26, 813.9, 813.9, 350), 1);  // no working curve yet
  const std::string out = cap.finish();
  EXPECT_TRUE(mentions(out, "ERROR - INPUT TTT FORMAT NOT SPECIFIED !")) << out;
}

TEST(TttToCct, RefusedInput) {
  const struct {
    int inform, pairs;
    bool gap, cold;
    const char* says;
  } cases[] = {{1, 51, false, false, "51 points refused"},
               {1, 1, false, false, "1 points refused"},
               {2, 1001, false, false, "1001 points refused"},
               {2, 0, false, false, "0 points refused"},
               {1, 26, true, false, "not 20 C apart"},
               {2, 26, false, true, "above 20 C"}};
  for (const auto& k : cases) {
    Curves c;
    c_curve(c);
    // Point 5 moves from 720 to 721 C, which makes the gaps beside it 19 and 21 C.
    if (k.gap) c.tmttt(5) += 1;
    if (k.cold) c.tmttt(26) = 15;
    // The value -7 cannot come from a conversion, so finding it afterwards shows that a refused
    // call left the count alone.
    c.itttpt = -7;
    c.icctpt = -7;
    kolva_test::CaptureStdout cap;
    EXPECT_EQ(c.run(k.inform, k.pairs, 813.9, 813.9, 350), 1);
    const std::string out = cap.finish();
    EXPECT_TRUE(mentions(out, "?? TTT to CCT")) << out;
    EXPECT_TRUE(mentions(out, k.says)) << out;
    EXPECT_EQ(c.icctpt, -7);
    // For the curve with a point at 15 C only the CCT count is held to that; nothing is asserted
    // about itttpt.
    if (!k.cold) {
      EXPECT_EQ(c.itttpt, -7);
    }
  }
}

// The same sweeps in numpy (steel_numpy_reference.py): the working curve,
// the start of every cooling curve and the sweep control give the same CCT
// points, for a curve entered every 20 C, one point by point, a thequ inside
// the curve and above it, and a list that fills up.
TEST(TttToCct, SweepsAgreeWithNumpy) {
  // A curve of two noses, 600 points from 849.5 C every 1 C.
  auto two_noses = [](Curves& c) {
    // The smaller of two parabolas gives noses of 3 s at 650 C and 10 s at 420 C. Every
    // temperature ends in .5, so a reference that assumed whole degrees would not agree.
    for (int k = 1; k <= 600; ++k) {
      const double t = 849.5 - (k - 1);
      c.tmttt(k) = t;
      c.tittt(k) = std::min(3 + 80 * std::pow((t - 650) / 200, 2), 10 + 60 * std::pow((t - 420) / 100, 2));
    }
  };
  const struct {
    const char* what;
    int inform, pairs;
    double thequ, pae3, ms;
  } cases[] = {{"every 20 C", 1, 26, 813.9, 813.9, 350},
               {"thequ inside the curve", 1, 26, 700, 813.9, 300},
               {"full list", 1, 26, 813.9, 813.9, 25},
               {"point by point, thequ above", 2, 600, 900, 880, 260}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Curves c;
    if (k.inform == 1)
      c_curve(c);
    else
      two_noses(c);
    kolva_test::TempTree tree;
    // The input of the reference script: one line with format, count, thequ, pae3 and Ms, then one
    // line for each point with the time before the temperature.
    std::string text = std::to_string(k.inform) + " " + std::to_string(k.pairs) + " " +
                       steel_reference::exact(k.thequ) + " " + steel_reference::exact(k.pae3) + " " +
                       steel_reference::exact(k.ms) + "\n";
    for (int i = 1; i <= k.pairs; ++i)
      text += steel_reference::exact(c.tittt(i)) + " " + steel_reference::exact(c.tmttt(i)) + "\n";
    const auto ref = steel_reference::run({"ttt", tree.write("curve.txt", text).string()});
    kolva_test::CaptureStdout cap;
    ASSERT_EQ(c.run(k.inform, k.pairs, k.thequ, k.pae3, k.ms), 0);
    cap.finish();
    ASSERT_FALSE(ref.empty());
    // Row 0 of the answer carries the count of working points. The CCT points follow from row 1,
    // so row i matches the one-based index i of the lists.
    EXPECT_EQ(c.itttpt, ref[0][0]);
    ASSERT_EQ(static_cast<std::size_t>(c.icctpt), ref.size() - 1);
    // Keeps two nearly empty lists from passing as agreement.
    EXPECT_GT(c.icctpt, 50);
    for (int i = 1; i <= c.icctpt; ++i) {
      // Times span orders of magnitude and get a relative tolerance; temperatures get an absolute
      // one.
      EXPECT_NEAR(c.ticct(i), ref[i][0], 1e-9 * ref[i][0]) << i;
      EXPECT_NEAR(c.tmcct(i), ref[i][1], 1e-9) << i;
    }
  }
}

TEST(PlateKinetics, FractionAfterATime) {
  const struct {
    double nuc, t, g, rho, vm, sv, frac;
  } cases[] = {{1e10, 1, 1e-6, 1e-7, 0.8, 1e5, 0.0931368},
               {1e12, 5, 2e-6, 5e-8, 0.6, 2e4, 0.168674},
               {1e8, 20, 1e-5, 1e-7, 0.9, 1e4, 0.800321}};
  for (const auto& k : cases)
    EXPECT_NEAR(map::map_steel_wkinetic(k.nuc, k.t, k.g, k.rho, k.vm, k.sv), k.frac, 6e-7) << k.t;
  // A small largest fraction drives the exponent past its cap: vm exactly.
  EXPECT_EQ(map::map_steel_wkinetic(1e12, 1e4, 1e-5, 1e-7, 0.01, 1e4), 0.01);
  // With 1e6 in front, the exponential is too small to move a double away from 1, so equality is
  // exact.
  EXPECT_EQ(map::map_steel_yb(1e6, 2, 1, 0.5), 1.0);
  EXPECT_EQ(map::map_steel_ybb(1e6, 2, 1, 0.5), 1.0);
  EXPECT_NEAR(map::map_steel_ybb(0.3, 2, 1, 0.5), 1 - std::exp(-0.2), 1e-15);
  // The exponent is 0.3 * (1 + 2/3) = 0.5, giving about 0.393469; the line above has 0.2 and gives
  // about 0.181269.
  EXPECT_NEAR(map::map_steel_yb(0.3, 3, 2, 0.5), 1 - std::exp(-0.3 * (1 + 2.0 / 3)), 1e-15);
}

TEST(PlateKinetics, TimeToAFraction) {
  const struct {
    double v, t;
  } cases[] = {{0.1, 1.075}, {0.3, 3.775}, {0.7, 16.2}};
  for (const auto& k : cases) {
    double tnew = -1;
    int imax = 0, iuse = 0, ifail = -1;
    // The arguments are those of the first row of FractionAfterATime, with the sought fraction
    // second and a first guess of 1 s. At 1 s the fraction is 0.0931, about 6.9 per cent short of
    // 0.1 and so outside the 5 per cent band: even the smallest case has to move off its guess.
    EXPECT_EQ(mapex::map_steel_cctsolve(1e10, k.v, 1e-6, 1e-7, 0.8, 1e5, 1, tnew, imax, iuse, ifail), 0);
    EXPECT_EQ(ifail, 0);
    EXPECT_EQ(imax, 40);
    EXPECT_GT(iuse, 0);
    EXPECT_LE(iuse, 40);
    EXPECT_NEAR(tnew, k.t, 6e-4 * k.t) << k.v;
    // The accepted error is halved near the ends of the range. Of the three cases only 0.7 falls
    // under the tighter 2.5 per cent.
    const double tol = (k.v > 0.65 || k.v < 0.05) ? 0.025 : 0.05;
    EXPECT_LE(std::fabs(map::map_steel_wkinetic(1e10, tnew, 1e-6, 1e-7, 0.8, 1e5) / k.v - 1), tol);
  }
  double tnew = -1;
  int imax = 0, iuse = 0, ifail = -1;
  // A tiny fraction is answered with time 0 and counts as success.
  EXPECT_EQ(mapex::map_steel_cctsolve(1e10, 1e-4, 1e-6, 1e-7, 0.8, 1e5, 1, tnew, imax, iuse, ifail), 0);
  EXPECT_EQ(tnew, 0);
  EXPECT_EQ(ifail, 0);
}

TEST(PlateKinetics, TimeSearchCapAndRefusal) {
  double tnew = -1;
  int imax = 0, iuse = 0, ifail = -1;
  kolva_test::CaptureStdout cap;
  // The sought 0.85 exceeds the largest fraction, 0.8, so no time can reach it. The search gives
  // up on pass 41, one beyond its cap of 40, and hands back the last time tried, 2^42 or about
  // 4.4e12 s, together with status 2.
  EXPECT_EQ(mapex::map_steel_cctsolve(1e10, 0.85, 1e-6, 1e-7, 0.8, 1e5, 1, tnew, imax, iuse, ifail), 2);
  std::string out = cap.finish();
  EXPECT_EQ(ifail, 2);
  EXPECT_EQ(iuse, 41);
  EXPECT_EQ(tnew, 4 * std::pow(2.0, 40));
  EXPECT_TRUE(mentions(out, "?? time to a fraction")) << out;
  // NaN stands beside zero and a negative guess because it compares false with everything, so a
  // plain test for "not above 0" has to be written to catch it. A refused guess leaves tnew and
  // ifail as they were.
  for (double guess : {0.0, -3.0, std::nan("")}) {
    tnew = -1;
    ifail = -1;
    kolva_test::CaptureStdout c2;
    EXPECT_EQ(mapex::map_steel_cctsolve(1e10, 0.3, 1e-6, 1e-7, 0.8, 1e5, guess, tnew, imax, iuse, ifail), 3);
    out = c2.finish();
    EXPECT_TRUE(mentions(out, "refused (above 0)")) << out;
    EXPECT_EQ(tnew, -1);
    EXPECT_EQ(ifail, -1);
  }
}

TEST(Nucleation, GrainBoundaryPotency) {
  // Raising sf from 0.2 to 0.5 turns the barrier from negative to positive. The homogeneous
  // barrier does not depend on sf: 16 pi / 3 * 0.6^3 / (1e8)^2 = 3.619e-16. The ratio is the first
  // over the second.
  const struct {
    double sf, gbaeb, ratio;
  } cases[] = {{0.2, -3.71101e-18, -0.0102539}, {0.5, 1.49193e-17, 0.0412236}};
  for (const auto& k : cases) {
    double gbaeb = 0, homog = 0, ratio = 0;
    EXPECT_EQ(mapex::map_steel_gb_potency(-2e8, -1e8, 0.6, k.sf, 0.75, gbaeb, homog, ratio), 0);
    EXPECT_NEAR(gbaeb, k.gbaeb, 6e-6 * std::fabs(k.gbaeb));
    EXPECT_NEAR(homog, 3.61911e-16, 6e-21);
    EXPECT_NEAR(ratio, k.ratio, 6e-6 * std::fabs(k.ratio));
  }
  // The (1) row has sf at 0.7, above the 0.6 passed in every call; the (2) rows try sb on both
  // sides, 1.3 and -0.1. The status 1 rows have a driving force that is zero or positive.
  const struct {
    double gb, gh, sf, sb;
    int status;
    const char* says;
  } bad[] = {{-2e8, -1e8, 0.7, 0.75, 2, "ERROR - INTERFACIAL ENERGY (1) !"},
             {-2e8, -1e8, 0.5, 1.3, 2, "ERROR - INTERFACIAL ENERGY (2) !"},
             {-2e8, -1e8, 0.5, -0.1, 2, "ERROR - INTERFACIAL ENERGY (2) !"},
             {0, -1e8, 0.5, 0.75, 1, "?? grain-boundary nucleation"},
             {-2e8, 0, 0.5, 0.75, 1, "?? grain-boundary nucleation"},
             {3e8, -1e8, 0.5, 0.75, 1, "?? grain-boundary nucleation"}};
  for (const auto& k : bad) {
    double gbaeb = -1, homog = -1, ratio = -1;
    kolva_test::CaptureStdout cap;
    EXPECT_EQ(mapex::map_steel_gb_potency(k.gb, k.gh, 0.6, k.sf, k.sb, gbaeb, homog, ratio), k.status);
    const std::string out = cap.finish();
    EXPECT_TRUE(mentions(out, k.says)) << out;
    EXPECT_EQ(gbaeb, -1);
    EXPECT_EQ(ratio, -1);
    // The homogeneous barrier is set before the interfacial energies are judged, so status 2 still
    // delivers it while the other two outputs keep their -1.
    if (k.status == 2) {
      EXPECT_NEAR(homog, 3.61911e-16, 6e-21);
    }
  }
}

TEST(Nucleation, FaceEdgeAndCornerRates) {
  double gstar = 0, bi = 0, face = 0, edge = 0, corner = 0;
  ASSERT_EQ(mapex::map_steel_nuc(1, gstar, 900, -2e8, bi, face, edge, corner, 0.02, 50), 0);
  EXPECT_DOUBLE_EQ(gstar, 2e-22);
  // Each step from face to edge to corner lowers the rate by the same factor, about 2.0e5, so the
  // overall rate differs from the face rate only in the fifth decimal. The exact sum further down
  // is what shows that all three are counted.
  EXPECT_NEAR(face, 3.51664e18, 6e13);
  EXPECT_NEAR(edge, 1.76115e13, 6e8);
  EXPECT_NEAR(corner, 8.81994e7, 6e2);
  EXPECT_NEAR(bi, 3.51666e18, 6e13);
  EXPECT_DOUBLE_EQ(bi, face + edge + corner);
  for (auto [t, l] : {std::pair{0.0, 50.0}, {900.0, 0.0}, {-5.0, 50.0}, {900.0, -1.0}}) {
    double g = -1, b = -1;
    kolva_test::CaptureStdout cap;
    EXPECT_EQ(mapex::map_steel_nuc(1, g, t, -2e8, b, face, edge, corner, 0.02, l), 1);
    EXPECT_TRUE(mentions(cap.finish(), "?? nucleation rates"));
    // Both outputs started at -1, so a sum of -2 shows in one check that neither was written.
    EXPECT_EQ(g + b, -2);
  }
}

}  // namespace

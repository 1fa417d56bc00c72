// Material values of one waveform: velocity, attenuation per mm, the four
// frequencies, the decay curve and the grain-size methods. Expected numbers
// are worked out by hand in the cases.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "measurement/zupelbox_velocity.h"

namespace {

// Holds the inputs and outputs of one velocity() call. A test changes members, calls run() and
// reads the results from the same members, because the output arguments refer back to them. With
// wf = 2 the results belong in row 2.
struct Wave {
  int n3 = 64, nwf = 2, wf = 2;
  int imet = 1, echo = 1, echo1 = 2, gsmet = 0, i_ref_select = 0;
  double thick = 0.01, t = 1000, vel = -1, tref = 10, fcut = 2.5, dead = 1, hcut1 = 15;
  // nexp is the reciprocal of the exponent in aus() and kp is 100 times its divisor 0.0461, so
  // these defaults and that helper have to change together.
  double kp = 4.61, nexp = 1 / 1.4465499783017504, dspec0 = 0, dspec1 = 0, dspec2 = 1, dspec3 = 0,
         dspec5 = 900, dspec6 = 5, deps_l = 0, dgamma_exp = 0, dgamma_fac = 0;
  zupelbox::Vec3 y, w{1.0, 10.0, 0}, x{0.5, 10.0, 0};
  rt::Fixed1<double, 4> f_at;
  rt::Array1<double> delay, amprat, att, f, bp, de4, hcut, gs, lcut_2, fl, bp_c, gs_c;
  rt::Array2<double> out6, att1, a_w, a_x;
  rt::Array1<std::string> fit_file;
  Wave() {
    for (auto* a : {&delay, &bp, &hcut, &gs, &lcut_2, &fl, &bp_c, &gs_c}) a->allocate(nwf);
    for (auto* a : {&amprat, &att, &f}) a->allocate(n3);
    de4.allocate(1);
    fit_file.allocate(20);
    out6.allocate(nwf, 40);
    att1.allocate(nwf, 4);
    a_w.allocate(nwf, 3);
    a_x.allocate(nwf, 3);
    for (int i = 1; i <= n3; ++i) {
      f(i) = 0.5 * (i - 1);  // 33 lines: 0 .. 16 MHz
      amprat(i) = 2.0 * i;
      att(i) = -7;  // lines past the spectrum must stay untouched
    }
    delay(wf) = 8.0;
    hcut(wf) = 12.0;
    lcut_2(wf) = 5.0;
    // The negative fill values tell an entry that was cleared to 0 from one that was never
    // written.
    for (int n = 1; n <= 40; ++n) out6(wf, n) = -5;
    for (int c = 1; c <= 4; ++c) att1(wf, c) = -3;
  }
  void run() {
    zupelbox::velocity({.mat = 2,
                        .wf = wf,
                        .nwf = nwf,
                        .imet = imet,
                        .echo = echo,
                        .echo1 = echo1,
                        .n3 = n3,
                        .delay = delay,
                        .amprat = amprat,
                        .f = f,
                        .thick = thick,
                        .t = t,
                        .w = w,
                        .x = x,
                        .tref = tref,
                        .dead = dead,
                        .fcut = fcut,
                        .hcut = hcut,
                        .lcut_2 = lcut_2,
                        .hcut1 = hcut1,
                        .gsmet = gsmet,
                        .bp = bp,
                        .bp_c = bp_c,
                        .kp = kp,
                        .nexp = nexp,
                        .dspec0 = dspec0,
                        .dspec1 = dspec1,
                        .dspec2 = dspec2,
                        .dspec3 = dspec3,
                        .dspec5 = dspec5,
                        .dspec6 = dspec6,
                        .deps_l = deps_l,
                        .dgamma_exp = dgamma_exp,
                        .dgamma_fac = dgamma_fac,
                        .i_ref_select = i_ref_select},
                       {.vel = vel,
                        .att = att,
                        .out6 = out6,
                        .f_at = f_at,
                        .att1 = att1,
                        .a_w = a_w,
                        .a_x = a_x,
                        .gs = gs,
                        .gs_c = gs_c,
                        .fl_cri_cal = fl});
  }
};

TEST(Velocity, TwoEchoAndReferenceMethods) {
  Wave a;
  a.echo = 1;
  a.echo1 = 3;  // two round trips between the echoes
  a.run();
  // The thickness of 0.01 m counts as 10 mm, so 40 mm in 8 us gives 5 mm/us.
  EXPECT_DOUBLE_EQ(a.vel, 4 * 10.0 / 8.0);  // four thicknesses over the delay
  EXPECT_DOUBLE_EQ(a.att(5), 10.0 / 20.0);  // one round trip for attenuation
  EXPECT_DOUBLE_EQ(a.att(33), 66.0 / 20.0);
  EXPECT_EQ(a.att(34), -7);  // only the n3/2 + 1 lines of the spectrum
  // Decay curve: -20 log10(X/W) / path, X/W = 0.5 at every n (same decay).
  EXPECT_EQ(a.out6(2, 2), 0.0);  // fcut 2.5 rounds to 3
  // 6.02 / 40, about 0.1505 per mm; the 40 mm are the two round trips.
  EXPECT_NEAR(a.out6(2, 3), 20 * std::log10(2.0) / 40.0, 1e-12);
  // The curve ends at hcut(2) = 12 inclusive, not at hcut1 = 15; entries outside the range are
  // cleared to 0.
  EXPECT_NEAR(a.out6(2, 12), 20 * std::log10(2.0) / 40.0, 1e-12);
  EXPECT_EQ(a.out6(2, 13), 0.0);
  EXPECT_EQ(a.a_w(2, 2), 10.0);
  EXPECT_EQ(a.a_x(2, 1), 0.5);

  Wave r;
  r.imet = 2;
  r.echo = 2;
  r.run();
  // The reference method adds tref, delay and dead to the travel time: 40 mm / 19 us, about 2.105
  // mm/us. Echo 2 makes the path two round trips, for the attenuation as well.
  EXPECT_DOUBLE_EQ(r.vel, 40.0 / (10 + 8 + 1));
  EXPECT_DOUBLE_EQ(r.att(3), 6.0 / 40.0);
  EXPECT_NEAR(r.out6(2, 5), 20 * std::log10(2.0) / 40.0, 1e-12);

  Wave o;  // another method leaves vel, att and out6 in range alone
  o.imet = 3;
  o.run();
  EXPECT_EQ(o.vel, -1);
  EXPECT_EQ(o.att(3), -7);
  EXPECT_EQ(o.out6(2, 5), -5);
  // Entry 1 lies below the range and is cleared whatever the method.
  EXPECT_EQ(o.out6(2, 1), 0.0);
}

TEST(Velocity, CleanUpAndFourFrequencies) {
  Wave a;
  // A tiny ratio and an infinite one both end as 0, while not-a-number passes through, so a reader
  // of att still has to expect it.
  a.amprat(2) = 1e-9;
  a.amprat(3) = std::numeric_limits<double>::infinity();
  a.amprat(4) = std::numeric_limits<double>::quiet_NaN();
  a.run();
  EXPECT_EQ(a.att(2), 0.0);
  EXPECT_EQ(a.att(3), 0.0);
  EXPECT_TRUE(std::isnan(a.att(4)));
  // L = 5, H = 15, integer steps: 5, 8, 11, 15 MHz -> lines 11, 17, 23, 31.
  EXPECT_EQ(a.f_at(1), 5);
  // The step is (15 - 5) / 3 cut to 3. The last frequency is H itself, not 5 + 3 * 3 = 14, and H
  // is hcut1, not hcut(2) = 12.
  EXPECT_EQ(a.f_at(2), 8);
  EXPECT_EQ(a.f_at(3), 11);
  EXPECT_EQ(a.f_at(4), 15);
  EXPECT_DOUBLE_EQ(a.att1(2, 2), 34.0 / 20);
  EXPECT_DOUBLE_EQ(a.att1(2, 4), 62.0 / 20);
  Wave b;  // no line reaches 17 MHz: att1 keeps its value
  b.hcut1 = 20;
  b.lcut_2(2) = 17;
  b.run();
  EXPECT_EQ(b.att1(2, 1), -3);
}

// Expected austenite grain size in um for fit coefficient b at t degrees C. For b = 1.5e-4 and t =
// 1000: sqrt(0.15) - 0.05 = 0.337, divided by 0.0461 is 7.32, and the power gives about 17.8. b =
// 5e-3 gives about 266, the case above 200 um.
double aus(double b, double t) {
  return std::pow((std::sqrt(1000 * b) - 0.0005 * (t - 900)) / 0.0461, 1.4465499783017504);
}

TEST(Velocity, GrainSizeMethods) {
  // One call per row: method, temperature, b and b_c go in; gs, gs_c and the flag are expected
  // back. An expected -9 means the method leaves that output alone. In the method 2 rows the flag
  // follows gs_c: b_c = 0 sets it although gs is still computed.
  struct Case {
    const char* what;
    int gsmet;
    double t, b, bc, gs, gs_c, flag;
    int i_ref = 0;
  } cases[] = {
      {"2 austenite", 2, 1000, 1.5e-4, 1.5e-4, aus(1.5e-4, 1000), aus(1.5e-4, 1000), 0},
      {"2 at 890 C", 2, 890, 1.5e-4, 1.5e-4, 0, 0, 1},
      {"2 b_c <= 0", 2, 1000, 1.5e-4, 0, aus(1.5e-4, 1000), 0, 1},
      {"2 above 200 um", 2, 1000, 5e-3, 5e-3, aus(5e-3, 1000), aus(5e-3, 1000), 1},
      {"4 equals 2", 4, 1000, 1.5e-4, 0, aus(1.5e-4, 1000), -9, -9},
      {"4 NaN -> 0", 4, 1000, -1e-4, 0, 0, -9, -9},
      {"5 b itself", 5, 1000, 2e-4, 0, 2e-4, -9, -9},
      {"6 NaN -> 0", 6, 1000, std::numeric_limits<double>::quiet_NaN(), 0, 0, -9, -9},
      {"3 b < 0", 3, 1000, -1e-4, 4e-4, 30,
       std::pow(std::sqrt(0.4) / (2 * (1 + 1e-6 * std::pow(1000, 1.5))), 2), 1},
      {"3 manual ref", 3, 1000, 4e-4, 4e-4,
       std::hypot(std::pow(std::sqrt(0.4) / (2 * (1 + 1e-6 * std::pow(1000, 1.5))), 2), 30),
       std::hypot(std::pow(std::sqrt(0.4) / (2 * (1 + 1e-6 * std::pow(1000, 1.5))), 2), 30), -9, 3},
      {"7 nothing", 7, 1000, 1e-4, 1e-4, -9, -9, -9},
  };
  for (const auto& c : cases) {
    Wave a;
    a.gsmet = c.gsmet;
    a.t = c.t;
    a.bp(2) = c.b;
    a.bp_c(2) = c.bc;
    a.gs(2) = a.gs_c(2) = a.fl(2) = -9;
    // Method 3 gives about 0.094 from b = 4e-4. With i_ref_select = 3 it is combined with dspec0 =
    // 30 as a root of squares, 30.00015; the excess is above the tolerance of 3e-5, so dropping
    // either term fails.
    a.dspec0 = 30;
    a.dspec1 = 1e-6;
    a.dspec2 = 2;
    a.dspec3 = 0.5;
    a.i_ref_select = c.i_ref;
    a.run();
    // The added 1e-12 keeps a usable tolerance where 0 is expected. A not-a-number result fails
    // any such comparison, which the "NaN -> 0" rows rely on.
    EXPECT_NEAR(a.gs(2), c.gs, 1e-6 * std::fabs(c.gs) + 1e-12) << c.what;
    EXPECT_NEAR(a.gs_c(2), c.gs_c, 1e-6 * std::fabs(c.gs_c) + 1e-12) << c.what;
    EXPECT_EQ(a.fl(2), c.flag) << c.what;
  }
}

TEST(Velocity, PowerLawAt15MHzAndStrainLaw) {
  Wave a;
  a.gsmet = 1;
  a.gs(2) = -9;
  a.run();  // line 31 (15 MHz), att = 62/20
  // About 89.2 for att = 3.1.
  EXPECT_NEAR(a.gs(2), 13.9 * std::pow(3.1, 1.64288), 1e-9);
  Wave low;  // axis below 15 MHz: gs keeps its value
  for (int i = 1; i <= low.n3; ++i) low.f(i) = 0.1 * i;
  low.gsmet = 1;
  low.gs(2) = -9;
  low.run();
  EXPECT_EQ(low.gs(2), -9);

  Wave s;  // method 11: Q = 1 with deps_l = 1, dgamma_fac = 0
  s.gsmet = 11;
  s.deps_l = 1;
  s.dspec0 = 0;
  s.bp(2) = 1e-4;
  s.bp_c(2) = 1.0;
  s.run();
  // The constant is single precision. Written as a double it would differ by a few parts in 1e8,
  // more than the 1e-9 tolerance allows. The two results are about 1 and 100.
  const double c2 = static_cast<double>(0.0002F);
  EXPECT_NEAR(s.gs(2), std::sqrt(0.0004 * 1e-4) / c2, 1e-9);
  EXPECT_NEAR(s.gs_c(2), std::sqrt(0.0004) / c2, 1e-9);
  EXPECT_EQ(s.fl(2), 0);  // describes gs_c (100 um), not gs
}

}  // namespace

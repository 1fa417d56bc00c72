// Sampled curves: trapezoidal integrals and stencils against hand-worked
// values and closed forms, the four moving averages, the decimation and the
// small numeric helpers.
#include "numerics/mathbox_sampled.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/test_tree.h"
#include "array_values.h"

namespace {

using rt::Array1;

using numerics_test::array_of;

TEST(Trapezoid, TotalAndRunningIntegrals) {
  Array1<double> x = array_of({0, 1, 3}), y = array_of({0, 2, 2}), z = array_of({-9, -9, -9});
  double ans = -1;
  // The trapezoids are 0.5*1*(0+2) = 1 and 0.5*2*(2+2) = 4, so the unequal spacing matters to the
  // total of 5.
  mathbox::num_int(x, y, ans, 3);
  EXPECT_EQ(ans, 5.0);
  // A single point spans no interval, and the 5 left in ans must be replaced by 0.
  mathbox::num_int(x, y, ans, 1);
  EXPECT_EQ(ans, 0.0);
  mathbox::num_int_matarea(x, y, z, 3);
  // The running integral is written from the second point on, so the sentinel in z(1) survives;
  // z(3) equals the total from num_int.
  EXPECT_EQ(z(1), -9.0);
  EXPECT_EQ(z(2), 1.0);
  EXPECT_EQ(z(3), 5.0);
  // Uneven abscissae: the integral of sin over [0, pi] to O(h^2).
  Array1<double> xs, ys;
  xs.allocate(2001);
  ys.allocate(2001);
  for (int i = 1; i <= 2001; ++i) {
    const double t = (i - 1) / 2000.0;
    // Squaring t makes the spacing grow to about pi/1000 at the right end. The error bound h^2/12
    // times 2 is then about 1.6e-6, just inside the tolerance of 2e-6.
    xs(i) = M_PI * t * t;
    ys(i) = std::sin(xs(i));
  }
  mathbox::num_int(xs, ys, ans, 2001);
  EXPECT_NEAR(ans, 2.0, 2e-6);
}

TEST(Trapezoid, OverlappingStepWideTrapezoids) {
  Array1<double> x = array_of({0, 1, 2, 3}), y = array_of({1, 1, 1, 1}), z = array_of({7, 7, 7, 7});
  double ans = -1;
  // With step 2 the trapezoids span points 1 to 3 and 2 to 4, so the interval from 1 to 2 counts
  // twice.
  mathbox::num_int2(x, y, ans, 4, 2);
  EXPECT_EQ(ans, 4.0);  // 0.5*2*2 + 0.5*2*2, while the integral is 3
  mathbox::num_int2(x, y, ans, 4, 1);
  EXPECT_EQ(ans, 3.0);
  // Two points hold no pair that lies two apart, hence 0.
  mathbox::num_int2(x, y, ans, 2, 2);
  EXPECT_EQ(ans, 0.0);
  mathbox::num_int_matarea2(x, y, z, 4, 2);
  // The first step entries have no partner behind them and keep their sentinel 7.
  EXPECT_EQ(z(1), 7.0);
  EXPECT_EQ(z(2), 7.0);
  EXPECT_EQ(z(3), 2.0);
  EXPECT_EQ(z(4), 4.0);
}

TEST(Symdiv, CentralDifferences) {
  Array1<double> x = array_of({0, 1, 2, 3}), y = array_of({0, 1, 4, 9}), yp = array_of({-1, -1, -1, -1});
  mathbox::symdiv(x, y, yp, 4, 1);
  // Points without a neighbour on both sides keep what the caller stored; yp(2) is (4 - 0)/(2 - 0)
  // = 2.
  EXPECT_EQ(yp(1), -1.0);
  EXPECT_EQ(yp(2), 2.0);
  EXPECT_EQ(yp(3), 4.0);
  EXPECT_EQ(yp(4), -1.0);
  // step 2 on a cubic: (f(x+2h) - f(x-2h))/(4h) = 3x^2 + 4h^2 for f = x^3.
  Array1<double> xc, yc, d;
  xc.allocate(9);
  yc.allocate(9);
  d.allocate(9);
  for (int i = 1; i <= 9; ++i) {
    xc(i) = 0.5 * i;
    yc(i) = xc(i) * xc(i) * xc(i);
  }
  mathbox::symdiv(xc, yc, d, 9, 2);
  // Here h = 0.5, so the extra term 4h^2 is 1. Only indices 3 to 7 have neighbours two away on
  // both sides in nine points.
  for (int i = 3; i <= 7; ++i) EXPECT_NEAR(d(i), 3 * xc(i) * xc(i) + 4 * 0.25, 1e-13) << i;
  EXPECT_EQ(d(8), 0.0);
}

TEST(Smoothing, MovingAverages) {
  const Array1<double> v = array_of({1, 2, 3, 4, 5});
  Array1<double> f;
  int fdim = -1;
  mathbox::smooth(3, v, f, 5, fdim);
  // A window of 3 fits 5 - 3 + 1 = 3 times, and smooth allocates f to that length itself.
  ASSERT_EQ(fdim, 3);
  ASSERT_EQ(f.size(), 3u);
  EXPECT_DOUBLE_EQ(f(1), 2.0);
  EXPECT_DOUBLE_EQ(f(2), 3.0);
  EXPECT_DOUBLE_EQ(f(3), 4.0);
  Array1<double> g;
  // A window longer than the data yields no averages, and the output stays unallocated.
  mathbox::smooth(6, v, g, 5, fdim);
  EXPECT_EQ(fdim, 0);
  EXPECT_FALSE(g.allocated());
  Array1<double> h = array_of({0, 0, 0, 9});
  // Unlike smooth, this variant is handed an output that already has its 4 elements.
  mathbox::smooth2(2, v, h, 5, fdim);
  EXPECT_EQ(fdim, 4);
  EXPECT_DOUBLE_EQ(h(1), 1.5);
  EXPECT_DOUBLE_EQ(h(4), 4.5);
  Array1<double> w = v;
  // The averages replace their own input, and the last two places, where no full window starts,
  // become 0.
  mathbox::smooth5(3, w, 5);
  const double expect5[5] = {2, 3, 4, 0, 0};
  for (int i = 1; i <= 5; ++i) EXPECT_DOUBLE_EQ(w(i), expect5[i - 1]);
  // The window starts at i and 1/sf is formed once: the average of three
  // values is their sum times (1/3).
  Array1<double> t = array_of({0.1, 0.2, 0.7}), tf;
  mathbox::smooth(3, t, tf, 3, fdim);
  EXPECT_EQ(tf(1), (0.1 + 0.2 + 0.7) * (1.0 / 3.0));
}

TEST(Smoothing, Smooth4ReportsRunningOutOfData) {
  const Array1<double> v = array_of({4, 5, 6});
  Array1<double> f = array_of({-1, -1, -1, -1});
  kolva_test::CaptureStdout cap;
  // Four outputs are requested from three values. The window of 1 copies the three available, then
  // the message reports the input length, the requested length and the window, leaving f(4) alone.
  mathbox::smooth4(1, v, f, 3, 4);
  EXPECT_EQ(cap.finish(), " error smoothing data           3           4           1\n");
  EXPECT_EQ(f(1), 4.0);
  EXPECT_EQ(f(3), 6.0);
  EXPECT_EQ(f(4), -1.0);
  kolva_test::CaptureStdout quiet;
  mathbox::smooth4(2, array_of({1, 2}), f, 2, 1);  // vdim <= 2: nothing
  mathbox::smooth4(2, v, f, 3, 2);
  EXPECT_EQ(quiet.finish(), "");
  EXPECT_EQ(f(1), 4.5);
  EXPECT_EQ(f(2), 5.5);
}

TEST(Smoothing, InterpolateKeepsTheLastSampleOfEachBlock) {
  Array1<double> v, f;
  v.allocate(10);
  for (int i = 1; i <= 10; ++i) v(i) = i * 1.5;
  int snwf = -1;
  // Ten samples make 10/3 = 3 whole blocks, so the tenth sample is dropped.
  mathbox::interpolate(3, v, f, 10, snwf);
  ASSERT_EQ(snwf, 3);
  EXPECT_EQ(f(1), v(3));
  EXPECT_EQ(f(2), v(6));
  EXPECT_EQ(f(3), v(9));
  Array1<double> g;
  mathbox::interpolate(1, v, g, 10, snwf);
  EXPECT_EQ(snwf, 10);
  EXPECT_EQ(g(10), v(10));
  Array1<double> h;
  mathbox::interpolate(0, v, h, 10, snwf);  // no division by zero
  EXPECT_EQ(snwf, 0);
}

TEST(SmallHelpers, OddPowersAndLogarithm) {
  struct {
    float a;
    int jodd;
  } odd[] = {{5.0f, 1}, {4.0f, 0}, {3.5f, 1}, {-1.0f, 0}, {0.0f, 0}, {1.0f, 1}, {4097.0f, 1}};
  for (const auto& c : odd) {
    int j = -1;
    mathbox::map_util_odd(c.a, j);
    EXPECT_EQ(j, c.jodd) << c.a;
  }
  EXPECT_EQ(mathbox::xpower_10(3), 1000.0);
  EXPECT_EQ(mathbox::xpower_10(0), 1.0);
  EXPECT_DOUBLE_EQ(mathbox::xpower_10(-2), 0.01);
  // The logarithm is taken of the magnitude, and either zero gives the lowest finite double
  // instead of minus infinity.
  EXPECT_EQ(mathbox::d_log_10(-100), 2.0);
  EXPECT_EQ(mathbox::d_log_10(0.0), -1.7976931348623157e308);
  EXPECT_EQ(mathbox::d_log_10(-0.0), -std::numeric_limits<double>::max());
}

}  // namespace

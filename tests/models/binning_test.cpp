// Histogram binning of the grain statistics: bin counts and edges against
// worked cases, the single-precision edge comparisons, the console dialogue
// of a zero logarithmic minimum, degenerate input, and the direct bin search
// against the naive every-value-every-bin count on values lying on edges.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "models/metmod_binning.h"

namespace {

using rt::Array1;

// Checks two histogram routines, binsize1 with linear or logarithmic bins and binsize with its
// scan of trial widths. Plain vectors are copied into the one-based arrays the routines take, and
// the Hist helper keeps the outputs of one binsize1 run together. Worked cases fix bin counts,
// edges and messages; after them, slow counts of every value against every bin serve as the
// reference for values placed on or beside edges. Edges are compared in single precision for
// binsize1 and in double precision for binsize.
Array1<double> values(const std::vector<double>& v) {
  Array1<double> a;
  a.allocate(static_cast<long>(v.size()));
  for (std::size_t i = 0; i < v.size(); ++i) a(static_cast<long>(i) + 1) = v[i];
  return a;
}

std::vector<double> seq(double from, double to, double step) {
  std::vector<double> v;
  // The small slack keeps the end value when repeated addition overshoots it slightly. Rounding to
  // six decimals removes the accumulated error from the stored values.
  for (double x = from; x <= to + 1e-12; x += step) v.push_back(std::round(x * 1e6) / 1e6);
  return v;
}

struct Hist {
  // No run can produce -7 bins, so this value still standing afterwards means that the routine
  // never set the count.
  int n = -7;
  Array1<double> mbin, indf, lbin, hbin;
  void run(const Array1<double>& l, double bin1, int binning, int nbin, double lo, double hi, int crit) {
    metmod::binsize1(l, n, mbin, indf, bin1, binning, nbin, lbin, hbin, lo, hi, crit);
  }
  std::vector<double> counts() const { return {indf.flat().begin(), indf.flat().end()}; }
};

TEST(Binsize1, LinearCasesFromTheirRangeAndWidth) {
  struct Case {
    const char* what;
    std::vector<double> v;
    double bin1, lo, hi;
    int crit, n;
    double first_lo, last_hi;
    double counted;
  };
  const std::vector<double> ten = seq(0, 10, 1);
  // The bin count is the range over the width, rounded to the nearest whole number with halves
  // going up, plus one. For width 4 over 0 to 10, 2.5 becomes 3, which gives 4 bins ending at 16.
  // In the last case only 2, 3, 4 and 5 fall within the four bins from 2 to 6.
  const Case cases[] = {
      {"0..10 by 1 from the data: the largest value opens bin 11", ten, 1, 0, 0, 1, 11, 0, 11, 11},
      {"quotient 3.33 gives q = 3", ten, 3, 0, 10, 0, 4, 0, 12, 11},
      {"quotient 2.5 goes up to q = 3", ten, 4, 0, 10, 0, 4, 0, 16, 11},
      {"a narrow typed range leaves values out", ten, 1, 2, 5, 0, 4, 2, 6, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hist h;
    // The 999 is a decoy: linear binning takes its number of bins from range and width, and must
    // ignore the number passed in.
    h.run(values(c.v), c.bin1, 0, 999, c.lo, c.hi, c.crit);
    ASSERT_EQ(h.n, c.n);
    EXPECT_DOUBLE_EQ(h.lbin(1), c.first_lo);
    EXPECT_DOUBLE_EQ(h.hbin(h.n), c.last_hi);
    double sum = 0;
    for (double x : h.counts()) sum += x;
    EXPECT_EQ(sum, c.counted);
    for (int j = 1; j <= h.n; ++j) EXPECT_DOUBLE_EQ(h.mbin(j), (h.lbin(j) + h.hbin(j)) / 2);
  }
  Hist h;
  h.run(values(ten), 1, 0, 0, 0, 0, 1);
  // The largest value, 10, is alone in the extra bin from 10 to 11, whose centre is 10.5.
  EXPECT_EQ(h.indf(11), 1);
  EXPECT_DOUBLE_EQ(h.mbin(11), 10.5);
}

TEST(Binsize1, ValueOnAnInnerEdgeInSinglePrecisionOpensTheNextBin) {
  // 0.3 lies below the double edge 3 * 0.1 = 0.30000000000000004, but both
  // are the same float: the value belongs to bin 4, which begins there.
  Hist h;
  h.run(values({0.0, 0.3, 1.0}), 0.1, 0, 0, 0, 0, 1);
  ASSERT_EQ(h.n, 11);
  EXPECT_EQ(h.indf(3), 0);
  EXPECT_EQ(h.indf(4), 1);
}

TEST(Binsize1, LogarithmicDecadesAndTheClosedLastBin) {
  Hist h;
  h.run(values({1, 5, 10, 50, 100, 500, 1000}), 0, 1, 3, 0, 0, 0);
  ASSERT_EQ(h.n, 3);
  // The edges are compared exactly, so no rounding error from computing powers may be left in
  // them.
  EXPECT_EQ(h.lbin(1), 1);
  EXPECT_EQ(h.lbin(2), static_cast<double>(10.0f));
  EXPECT_EQ(h.lbin(3), static_cast<double>(100.0f));
  EXPECT_EQ(h.hbin(3), static_cast<double>(1000.0f));
  // Bins are closed below and open above, so 10 and 100 each open a new bin. Only the last bin
  // also takes its upper edge, otherwise 1000 would be lost.
  EXPECT_EQ(h.counts(), (std::vector<double>{2, 2, 3}));  // 100 and 1000 in bin 3

  Hist one;  // a single bin is open above: the largest value is left out
  one.run(values({1, 5, 10, 50}), 0, 1, 1, 0, 0, 0);
  ASSERT_EQ(one.n, 1);
  EXPECT_EQ(one.indf(1), 3);
}

TEST(Binsize1, ZeroLogMinimumIsAskedUntilPositiveAndZerosAreReported) {
  kolva_test::TempTree tree;
  // The first three answers, a word, a negative number and zero, must all be turned down before
  // 0.5 is taken as the minimum.
  kolva_test::feed_stdin("none\n-1\n0\n0.5\n");
  kolva_test::CaptureStdout cap;
  Hist h;
  h.run(values({0, 1, 0, 10}), 0, 1, 2, 0, 0, 0);
  const std::string out = cap.finish();
  ASSERT_EQ(h.n, 2);
  EXPECT_NE(out.find("\n Minimum cannot be zero when logscale binning is chosen.Indicate Min value for the "
                     "distribution : "),
            std::string::npos);
  // The reported line is the one-based position in the list, and both zeros are named in list
  // order.
  EXPECT_NE(out.find("Value  0.00000000E+00  ignored at line         1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Value  0.00000000E+00  ignored at line         3\n"), std::string::npos);
  EXPECT_LT(out.find("line         1\n"), out.find("line         3\n"));
  EXPECT_EQ(h.counts(), (std::vector<double>{1, 1}));  // edges 0.5, sqrt(5), 10
}

TEST(Binsize1, DegenerateInputGivesNoBinsAndSaysWhy) {
  struct Case {
    const char* what;
    std::vector<double> v;
    double bin1;
    int binning, nbin;
    std::string says;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"all equal: width 0", {2, 2, 2}, 0, 0, 0, "bin width"},
      {"width not a number", {1, 2}, nan, 0, 0, "bin width"},
      {"empty list, linear", {}, 1, 0, 0, "no value"},
      {"only not-a-numbers", {nan}, 1, 0, 0, "no value"},
      {"width so small the bins have no end", {0, 1}, 1e-12, 0, 0, "too many bins"},
      {"empty list, logarithmic", {}, 0, 1, 5, "no value"},
      {"no logarithmic bins", {1, 2}, 0, 1, 0, "number of bins"},
      {"negative logarithmic minimum", {-1, 2}, 0, 1, 4, "not positive"},
      {"zero minimum and no answer", {0, 2}, 0, 1, 4, "no positive minimum"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With empty input the question for a minimum meets the end of input at once, so the
    // zero-minimum case ends with a message instead of waiting.
    kolva_test::feed_stdin("");
    kolva_test::CaptureStdout cap;
    Hist h;
    h.run(values(c.v), c.bin1, c.binning, c.nbin, 0, 0, 1);
    const std::string out = cap.finish();
    EXPECT_EQ(h.n, 0);
    // Degenerate input still leaves all four arrays allocated with no elements, so a caller may
    // loop from 1 to n without a special case.
    EXPECT_TRUE(h.indf.allocated() && h.mbin.allocated() && h.lbin.allocated() && h.hbin.allocated());
    EXPECT_EQ(h.indf.size(), 0u);
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
  }
}

TEST(Binsize1, OtherScaleAllocatesNothing) {
  Hist h;
  // A scale code of 2 is neither linear (0) nor logarithmic (1). Unlike degenerate input, it
  // leaves the count untouched and the arrays unallocated.
  h.run(values({1, 2}), 1, 2, 5, 0, 0, 1);
  EXPECT_EQ(h.n, -7);
  EXPECT_FALSE(h.indf.allocated() || h.mbin.allocated() || h.lbin.allocated() || h.hbin.allocated());
}

// The bins as the definition states them: every value against every bin.
std::vector<double> naive_linear(const std::vector<double>& v, double lmin, double bin1, int n) {
  std::vector<double> c(static_cast<std::size_t>(n));
  for (int j = 1; j <= n; ++j)
    for (double x : v) {
      // Each edge is computed afresh from the minimum and only then rounded to float. Adding up
      // widths would drift and could move a value lying on an edge into the neighbouring bin.
      const float lo = static_cast<float>(lmin + (j - 1) * bin1), hi = static_cast<float>(lmin + j * bin1);
      if (lo <= static_cast<float>(x) && static_cast<float>(x) < hi) c[static_cast<std::size_t>(j - 1)] += 1;
    }
  return c;
}

std::vector<double> naive_log(const std::vector<double>& v, const Hist& h) {
  std::vector<double> c(static_cast<std::size_t>(h.n));
  for (int j = 1; j <= h.n; ++j)
    for (double x : v) {
      // The edges come from the histogram under test, so this reference checks how values are
      // counted and not where the edges lie.
      const float lo = static_cast<float>(h.lbin(j)), hi = static_cast<float>(h.hbin(j)), f = static_cast<float>(x);
      // The last bin is closed above only when there are two or more; a single bin stays open.
      const bool in = j == h.n && h.n >= 2 ? (lo <= f && f <= hi) : (lo <= f && f < hi);
      if (in) c[static_cast<std::size_t>(j - 1)] += 1;
    }
  return c;
}

// Values on, just below and just above every edge (as doubles and as the
// floats they round to), and random ones.
std::vector<double> edge_values(const std::vector<double>& edges, std::mt19937& rng, double lo, double hi) {
  std::vector<double> v;
  for (double e : edges)
    for (double x : {e, static_cast<double>(static_cast<float>(e))}) {
      v.push_back(x);
      v.push_back(std::nextafter(x, -1e300));
      v.push_back(std::nextafter(x, 1e300));
      v.push_back(static_cast<double>(std::nextafter(static_cast<float>(x), -1e30f)));
      v.push_back(static_cast<double>(std::nextafter(static_cast<float>(x), 1e30f)));
    }
  std::uniform_real_distribution<double> u(lo, hi);
  for (int i = 0; i < 2000; ++i) v.push_back(u(rng));
  return v;
}

TEST(Binsize1, DirectSearchCountsAsEveryValueAgainstEveryBin) {
  // The fixed seed gives the same random values on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  for (double bin1 : {0.1, 0.37, 1.0, 3.0}) {
    SCOPED_TRACE(bin1);
    const double lmin = 0.3, lmax = 20.0;
    std::vector<double> edges;
    // For the wider bins these edges run well past the maximum of 20, which also tests that values
    // beyond the last bin are left out.
    for (int k = 0; k <= 200; ++k) edges.push_back(lmin + k * bin1);
    std::vector<double> v = edge_values(edges, rng, lmin - 1, lmax + 1);
    Hist h;
    h.run(values(v), bin1, 0, 0, lmin, lmax, 0);
    ASSERT_GT(h.n, 0);
    EXPECT_EQ(h.counts(), naive_linear(v, lmin, bin1, h.n));
  }
  for (int nbin : {1, 2, 7, 50}) {
    SCOPED_TRACE(nbin);
    std::vector<double> seed = {0.02, 900.0};
    Hist probe;
    // A first run on the two end values alone yields the edges around which the test values are
    // then built. Those values reach slightly past the two ends, so the second run has its own
    // edges, and the reference count reads them from h.
    probe.run(values(seed), 0, 1, nbin, 0, 0, 0);
    std::vector<double> edges;
    for (int j = 1; j <= probe.n; ++j) edges.push_back(probe.lbin(j));
    edges.push_back(probe.hbin(probe.n));
    std::vector<double> v = edge_values(edges, rng, 0.02, 900.0);
    v.push_back(0.02);
    v.push_back(900.0);
    Hist h;
    kolva_test::CaptureStdout cap;  // values below the first edge are reported
    h.run(values(v), 0, 1, nbin, 0, 0, 0);
    (void)cap.finish();
    ASSERT_EQ(h.n, nbin);
    EXPECT_EQ(h.counts(), naive_log(v, h));
  }
}

TEST(Binsize, DiametersFromZeroEveryGrainInABin) {
  struct Case {
    std::vector<double> d;
    int n;
    std::vector<double> counts;
  };
  // The upper limit is the largest diameter plus 0.0001, and the bins start from 0. For 1.2, 3.7
  // and 3.9 that is 3.9001, giving four bins of width 1 with two grains in the last.
  const Case cases[] = {
      {{1.2, 3.7, 3.9}, 4, {0, 1, 0, 2}},
      {{1.0, 3.4}, 4, {0, 1, 0, 1}},  // 3.4 + 0.0001 needs a fourth bin
      {{1.0, 2.9999}, 4, {0, 1, 1, 0}},  // lmax = 3.0 exactly: n bin1 must exceed it
  };
  for (const Case& c : cases) {
    double bin = 0;
    int binmax = 0, n = 0;
    Array1<double> cs, b, mbin, indf;
    metmod::binsize(values(c.d), bin, cs, binmax, b, n, mbin, indf, 1.0);
    EXPECT_EQ(bin, 1.0);
    EXPECT_EQ(binmax, 500);
    ASSERT_EQ(n, c.n);
    EXPECT_EQ(std::vector<double>(indf.flat().begin(), indf.flat().end()), c.counts);
    for (int j = 1; j <= n; ++j) EXPECT_DOUBLE_EQ(mbin(j), j - 0.5);
    // The scan starts at two bins, so entry 1 has no width or cost. A smoothed cost averages six
    // entries from k to k + 5; from 496 that would need entry 501, past the last trial.
    EXPECT_TRUE(std::isnan(b(1)) && std::isnan(cs(1)) && std::isnan(cs(496)));
    for (int k = 2; k <= 494; ++k) EXPECT_TRUE(std::isfinite(cs(k))) << k;
  }
}

TEST(Binsize, CostScanCountsAsEveryValueAgainstEveryBin) {
  // Values on the trial edges j * lmax / k of many k.
  std::vector<double> d = {7.0 - 0.0001};
  const double lmax = 7.0;
  for (int k : {2, 3, 7, 10, 49, 100, 333, 499, 500})
    for (int j = 0; j <= k; ++j) d.push_back(j * (lmax / k));
  double bin = 0;
  int binmax = 0, n = 0;
  Array1<double> cs, b, mbin, indf;
  // The width of 0.5 given here plays no part in the expected costs, which depend only on the
  // trial widths.
  metmod::binsize(values(d), bin, cs, binmax, b, n, mbin, indf, 0.5);
  // The cost of each trial width from the naive count, smoothed over six.
  std::vector<double> c(501, 0.0);
  const double top = *std::max_element(d.begin(), d.end()) + 0.0001;
  for (int k = 2; k <= 500; ++k) {
    const double delta = top / k;
    EXPECT_EQ(b(k), delta);
    // Dividing back may land just below k, and truncation then leaves one bin fewer. The mean and
    // the variance must use this nk and not k.
    const long nk = static_cast<long>(top / delta);
    std::vector<double> t(static_cast<std::size_t>(nk));
    for (long j = 1; j <= nk; ++j)
      for (double v : d)
        if ((j - 1) * delta <= v && v < j * delta) t[static_cast<std::size_t>(j - 1)] += 1;
    double s = 0, m = 0;
    for (double x : t) m += x;
    m /= nk;
    for (double x : t) s += (x - m) * (x - m);
    s /= nk;
    // The cost is twice the mean count less the variance, over the squared width; the variance
    // divides by nk, not nk - 1. Counts of 1 and 3 give mean 2 and variance 1, hence 3 / delta^2.
    c[static_cast<std::size_t>(k)] = (2 * m - s) / (delta * delta);
  }
  for (int k = 2; k <= 494; ++k) {
    double mean = 0;
    for (int i = k; i < k + 6; ++i) mean += c[static_cast<std::size_t>(i)];
    mean /= 6;
    // The absolute part of the tolerance matters when the averaged costs nearly cancel and a
    // purely relative bound would shrink to almost nothing.
    EXPECT_NEAR(cs(k), mean, 1e-9 * std::abs(mean) + 1e-12) << k;
  }
}

}  // namespace

// The scan pass of the signal chain (synchronisation, bang removal, filter,
// noise, gates and the correlation into an open unit, waveform by waveform)
// over 2,000 shots tiled from the example plate: every value it leaves in
// its arrays and every number of its spectra table must stay what they were
// when the sums below were recorded (KOLVA_PRINT_SCAN_PASS=1 prints them). A
// change of the storage, of the order of the work or of a work array that
// misplaces or loses a value fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/array.h"
#include "core/files.h"
#include "core/units.h"
#include "example_data/example_tiled.h"
#include "example_data/plate_scan_pass.h"
#include "measurement/zupelbox_ascan.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWaveforms = 2000, kSamples = 4096, kUnit = 8052;

// Sum, sum of magnitudes and first moment (each value weighed by its place
// in the array, counted in column-major order whatever the storage) of an
// array's finite elements, and the count of the others: a value moved to the
// wrong row or column, or a lost write, changes them far beyond the last-bit
// differences that another processor's transform kernels may give (hence a
// tolerance, not a digest).
struct Summary {
  double sum = 0, sumabs = 0, moment = 0;
  long other = 0;
};
struct Accumulator {
  long double s = 0, sa = 0, m = 0;
  Summary r;
  void add(double v, double place) {
    if (!std::isfinite(v)) {
      ++r.other;
      return;
    }
    s += v;
    sa += std::fabs(v);
    m += place * v;
  }
  Summary done() {
    r.sum = static_cast<double>(s);
    r.sumabs = static_cast<double>(sa);
    r.moment = static_cast<double>(m);
    return r;
  }
};
template <class A>
Summary summarize(const A& a) {
  Accumulator acc;
  const double n = static_cast<double>(a.size());
  double k = 0;
  if constexpr (A::rank == 2) {
    for (long j = a.lbound(2); j <= a.ubound(2); ++j)
      for (long i = a.lbound(1); i <= a.ubound(1); ++i) acc.add(a(i, j), k++ / n);
  } else {
    for (std::size_t i = 0; i < a.size(); ++i) acc.add(a.data()[i], k++ / n);
  }
  return acc.done();
}
// The same over the numbers of the spectra table, with the count of its fields.
Summary summarize_table(const std::string& text) {
  Accumulator acc;
  const char* p = text.data();
  const char* const e = p + text.size();
  const auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\r'; };
  while (p < e) {
    while (p < e && blank(*p)) ++p;
    const char* q = p;
    while (q < e && !blank(*q)) ++q;
    if (q == p) break;
    double v = 0;
    const auto [end, ec] = std::from_chars(p, q, v);
    acc.add(ec == std::errc() && end == q ? v : NAN, static_cast<double>(p - text.data()) / text.size());
    p = q;
  }
  return acc.done();
}

// Recorded sums, in the order the test lists the results.
constexpr Summary kRecorded[] = {
    {143237413.98534262, 145031371.08166036, 99580723.250279486, 0},
    {1683.4791800334788, 56191.793014803101, 123.71385162752911, 0},
    {1.4603335901641756e-14, 54709.507671334657, 1.3116470007378838, 0},
    {455.44905460045374, 455.44905460045374, 81.888515494044896, 0},
    {933215.11287632748, 933215.11287632748, 167789.56824729801, 0},
    {28349.209207648932, 28349.209207648932, 15506.333987930704, 0},
    {0.10385370217358643, 0.1048305427323655, 0.052027022824277278, 0},
    {6112.6535995344666, 6112.6535995344666, 3055.8805687583167, 0},
    {0.99393231367427626, 0.99393231367427626, 0.49668454766398235, 0},
    {2643.4398478339658, 2643.4398478339658, 1321.0731494138904, 0},
    {8.5796494330516353, 8.5796494330516353, 4.2876066481365669, 0},
    {271.62216547476112, 271.62216547476112, 135.74319193484936, 0},
    {2020.0717737652815, 2020.0717737652815, 1009.5309950743624, 0},
    {51225, 51225, 34141.666666666664, 0},
    {1025, 1025, 675, 0},
    {-44.595708874868436, 175.72682473378359, -63.393510556739209, 0},
    {5.5479271901962512, 5.5479271901962512, 1.0128266930842829, 0},
    {4.8743729806272418, 4.8743729806272418, 0.86459176602227417, 0},
    {32353.192983145495, 32353.192983145495, 16168.50273233953, 0},
    {15631.875025240912, 15631.875025240912, 7812.0112065402454, 0},
    {59.552811359157332, 59.552811359157332, 29.761438555033127, 0},
    {10.15, 10.15, 4.6500000000000004, 0},
    {5.3466651008786421, 5.3466651008786421, 2.0857865615144733, 0},
    {2.2300318042813454, 2.2300318042813454, 0.81000795107033663, 0},
    {3.8300318042813455, 3.8300318042813455, 1.2100079510703365, 0},
    {30000, 30000, 14992.5, 0},
    {119092.24821542605, 119092.24821542605, 59516.240285111984, 0},
    {1.0088344894854275, 1.0088344894854275, 0, 0},
    {0, 0, 0, 0},
    {16.178619905367839, 16.178619905367839, 0, 0},
    {1.01, 1.01, 0, 0},
    {1, 1, 0, 0},
    {231442.55600000001, 231442.55600000001, 115718.8463752219, 0},
};
constexpr int kN8 = 9, kN6 = 10;

TEST(ScanPass, EveryValueAndTheSpectraTableAsRecorded) {
  kolva_test::TempTree tree;
  // Rows 2..60 of the plate repeated to 2,000 shots.
  example_data::TiledShots plate = example_data::tiled_shots(
      (fs::path(KOLVA_TREE_DIR) / "examples/TRASKEL/steel_plate/Plate_01.ascan").string(), kWaveforms, 2);
  ASSERT_TRUE(plate.ok);
  ASSERT_EQ(plate.samples, kSamples);
  ASSERT_TRUE(rt::open_unit(kUnit, "pass.txt"));
  example_data::PlateScanPass p(plate.wave, std::move(plate.twi), kUnit);
  for (int wf = 1; wf <= kWaveforms; ++wf) p.waveform(wf);
  rt::close_unit(kUnit);
  const std::string table = tree.read("pass.txt");

  std::vector<Summary> got;
  for (const auto* a : p.shot_arrays()) got.push_back(summarize(*a));
  for (const auto* v : p.vectors()) got.push_back(summarize(*v));
  for (double v : p.values()) got.push_back({v, std::fabs(v), 0, 0});
  got.push_back(summarize_table(table));
  EXPECT_EQ(table.size(), 1032000u);
  EXPECT_EQ(p.n8, kN8);
  EXPECT_EQ(p.n6, kN6);
  if (std::getenv("KOLVA_PRINT_SCAN_PASS") != nullptr) {
    for (const Summary& g : got)
      std::printf("    {%.17g, %.17g, %.17g, %ld},\n", g.sum, g.sumabs, g.moment, g.other);
    std::printf("n8 %d n6 %d\n", p.n8, p.n6);
  }
  ASSERT_EQ(got.size(), std::size(kRecorded));
  for (std::size_t i = 0; i < got.size(); ++i) {
    const Summary& want = kRecorded[i];
    const double tol = 1e-9 * std::max(want.sumabs, 1e-300) + 1e-12;
    EXPECT_NEAR(got[i].sum, want.sum, tol) << "result " << i;
    EXPECT_NEAR(got[i].sumabs, want.sumabs, tol) << "result " << i;
    EXPECT_NEAR(got[i].moment, want.moment, tol) << "result " << i;
    EXPECT_EQ(got[i].other, want.other) << "result " << i;
  }
}

}  // namespace

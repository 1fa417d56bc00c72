// The per-dataset arrays, the reading of a dataset with its failure lines,
// and the replacement of trigger temperatures by simulator temperatures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "brenok_fixture.h"
#include "core/scratch.h"
#include "example_data/example_data.h"
#include "measurement/zupelbox_ascan.h"
#include "ultrasonic/brenok_dataset.h"

namespace {

using namespace brenok_test;

// Fixture that puts a small measurement on disk and points the sv:: state at it. A test first
// calls measurement() for each stem, then names() to choose the current and the reference pair,
// then brenok::readallfile(0), which takes its file names from that state and reports through
// sv::err_dtfile and the log. Damage to a file has to come between measurement() and
// readallfile(), since a second measurement() with the same stem writes the files afresh.
class Dataset : public BrenokTest {
 protected:
  // A measurement folder with an A-scan of the given version, shots and
  // rate (counts 0, or pseudo-random ones from seed), its trigger file and a
  // simulator file of sim_rows rows.
  void measurement(const std::string& stem, int version, int shots, int rate, int sim_rows = 50,
                   const std::string& tc = "TC1", unsigned seed = 0) {
    fs::create_directories(dir);
    zupelbox::AscanWrite h;
    h.version = version;
    h.n = 1000;
    h.sr = rate;
    h.vc = 0.001;
    std::vector<std::int16_t> counts(static_cast<std::size_t>(shots) * 1000, 0);
    if (seed != 0) {
      std::mt19937 gen(seed);
      // The remainder gives counts from -2000 to 2000. The output sequence of mt19937 is fixed by
      // the standard, so one seed gives the same samples on each run.
      for (auto& c : counts) c = static_cast<std::int16_t>(static_cast<int>(gen() % 4001) - 2000);
    }
    // A failed ASSERT in a helper leaves only the helper: the calling test goes on, with no
    // trigger or simulator file written by this call.
    ASSERT_TRUE(zupelbox::write_ascan((dir / (stem + "_01.ascan")).string(), h, counts, shots));
    std::string trig = "Time(sec)      TC1(C)\n";
    // Shot i is at i seconds and 100 + i degrees, so the trigger temperatures stay far from the
    // simulator's 1000 and a log line shows which of the two was used.
    for (int i = 1; i <= shots; ++i) trig += std::to_string(i) + " " + std::to_string(100 + i) + "\n";
    tree.write("m/" + stem + ".dt01", trig);
    // Two heading lines come before the rows. The column takes its name from tc, so "TC3" gives a
    // file without the TC1 column that the trigger file names, and sim_rows 0 leaves only the
    // headings.
    std::string sim = "Time(sec) " + tc + "(C) Dil(mm)\n(s) (C) (mm)\n";
    // Rows are half a second apart: the default 50 run from 0 to 24.5 s, past the last shot of the
    // short measurements.
    for (int k = 0; k < sim_rows; ++k) sim += std::to_string(k * 0.5) + " 1000 0.001\n";
    tree.write("m/" + stem + ".d01", sim);
  }
  // Names as the second pass of File > Open sets them.
  void names(const std::string& cur, const std::string& ref) {
    const std::string F = dir.string();
    sv::ascanfile = cur + "_01.ascan";
    sv::ascanfiler = ref + "_01.ascan";
    sv::fname(3) = F + "/" + sv::ascanfile;
    sv::fname(4) = F + "/" + cur + ".dt01";
    sv::gname(3) = F + "/" + sv::ascanfiler;
    sv::gname(4) = F + "/" + ref + ".dt01";
    sv::dilfile1 = F + "/" + cur + ".d01";
    sv::dtfile1 = sv::fname(4);
    sv::max_twi = 40.0;
    sv::ws = 0.4;
  }
  // The last n log lines in log order. The min keeps the start iterator inside the vector when the
  // log is shorter than n; the whole log is returned then.
  std::vector<std::string> tail(std::size_t n) {
    const auto l = log_lines();
    return std::vector<std::string>(l.end() - static_cast<long>(std::min(n, l.size())), l.end());
  }
  // Member of the derived class, so it is initialised after the base fixture that owns the tree.
  fs::path dir = tree.path() / "m";
};

TEST_F(Dataset, AllocationFollowsTheCountsAndKeepsARunningCompleteScan) {
  // The counts differ from one another, so an extent taken from the wrong count shows up in the
  // checks below.
  sv::nwf = 7;
  sv::sc = 10;
  sv::n2 = 6;
  sv::n3 = 9;
  sv::nwfr = 4;
  sv::total_scan = 2;
  sv::deep_option = 0;
  brenok::allocation_of_variable(0);
  EXPECT_EQ(sv::vel.extent(1), 7);
  EXPECT_EQ(sv::death2.extent(1), 7);
  EXPECT_EQ(sv::wave1.extent(2), 10);
  EXPECT_EQ(sv::wave_rec.extent(2), 10);
  EXPECT_EQ(sv::fftwav.extent(2), 6);
  EXPECT_EQ(sv::f.extent(1), 6);
  EXPECT_EQ(sv::fa.extent(1), 9);
  EXPECT_EQ(sv::out1.extent(1), 5);  // n3/2 + 1
  EXPECT_EQ(sv::att2.extent(2), 5);
  EXPECT_EQ(sv::out6.extent(2), 40);
  EXPECT_EQ(sv::co_xcor.extent(3), 7);
  EXPECT_EQ(sv::sat_amplitude_r.extent(1), 4);
  EXPECT_EQ(sv::max_amplitude_echo_ref.extent(1), 1);
  // Both extents in one number: 2 scans and 7 waveforms give 2 * 10 + 7 = 27.
  EXPECT_EQ(sv::d_gs_scan.extent(1) * 10 + sv::d_gs_scan.extent(2), 27);
  EXPECT_EQ(sv::dc_fl_cri_sync(2, 7), 0.0);
  // A complete scan drives the next load: its arrays stay as they are.
  sv::dc_fl_cri_sync(2, 7) = 0.5;
  // With deep_option at 1 only part of the arrays follows the new count: vel shrinks to 3
  // waveforms, while the scan arrays keep their 7 columns and the 0.5 written as a marker.
  sv::deep_option = 1;
  sv::nwf = 3;
  brenok::allocation_of_variable(0);
  EXPECT_EQ(sv::vel.extent(1), 3);
  EXPECT_EQ(sv::d_gs_scan.extent(2), 7);
  EXPECT_EQ(sv::dc_fl_cri_sync(2, 7), 0.5);
  sv::deep_option = 0;
}

// The naive search: every simulator line from the first, per shot.
long naive_line(const std::vector<double>& timeg, double ti1, double tii) {
  // Strictly later than both times, so a line at exactly the shot's time is passed over. A NaN
  // time compares false and is passed over too. The result is a 1-based line, 0 when no line
  // qualifies.
  for (std::size_t j = 0; j < timeg.size(); ++j)
    if (timeg[j] > ti1 && timeg[j] > tii) return static_cast<long>(j) + 1;
  return 0;
}

TEST(CorrectDtfile, PrefixMaximumSearchFindsTheNaiveLine) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0.0, 100.0);
  for (int trial = 0; trial < 20; ++trial) {
    std::vector<double> times(200);
    for (double& t : times) t = u(rng);  // not sorted: a table that jumps back
    if (trial % 2 == 0) std::sort(times.begin(), times.end());
    // The NaN goes in after the sort, because std::sort needs a strict ordering that NaN breaks.
    // Trials 0 and 10 put it in a sorted table, 5 and 15 in an unsorted one.
    if (trial % 5 == 0) times[3] = std::numeric_limits<double>::quiet_NaN();
    rt::Array1<double> a;
    a.allocate(200);
    for (long j = 1; j <= 200; ++j) a(j) = times[static_cast<std::size_t>(j - 1)];
    const rt::Array1<double> pm = brenok::prefix_maxima(a);
    for (int k = 0; k < 50; ++k) {
      const double ti1 = u(rng), tii = u(rng);
      // Being later than both times is the same as being later than the larger one, so the quick
      // search needs a single threshold.
      EXPECT_EQ(brenok::first_later_line(pm, std::max(ti1, tii)), naive_line(times, ti1, tii));
    }
  }
  // An empty table has to give 0, the value for no later line, without reading an element.
  rt::Array1<double> none;
  none.allocate(0);
  EXPECT_EQ(brenok::first_later_line(brenok::prefix_maxima(none), 1.0), 0);
}

TEST_F(Dataset, SimulatorTemperaturesReplaceTheTriggerOnes) {
  sv::nwf = 3;
  sv::ti.release();
  sv::ti.allocate(3);
  sv::t.release();
  sv::t.allocate(3);
  const double ti[] = {1.0, 2.0, 0.5}, t[] = {20, 21, 22};
  for (long i = 1; i <= 3; ++i) sv::ti(i) = ti[i - 1], sv::t(i) = t[i - 1];
  const double tg[] = {0.5, 1.5, 1.0, 2.5}, tk[] = {300, 1273, 500, 600};
  sv::nwfg_m2 = 4;
  sv::timeg_m2.release();
  sv::timeg_m2.allocate(4);
  sv::temp_m2.release();
  sv::temp_m2.allocate(4);
  for (long j = 1; j <= 4; ++j) sv::timeg_m2(j) = tg[j - 1], sv::temp_m2(j) = tk[j - 1];
  brenok::correct_dtfile();
  // Shot 1 (1.0 s): line 2 (1.5 s, 1273 K); shot 2 (2.0 s): line 4; shot 3
  // (0.5 s) compares with the first shot's 1.0 s too: line 2.
  EXPECT_DOUBLE_EQ(sv::t(1), 1000.0);
  EXPECT_DOUBLE_EQ(sv::t(2), 327.0);
  EXPECT_DOUBLE_EQ(sv::t(3), 1000.0);
  const auto lines = kolva_test::split_lines(tree.read(rt::scratch("tmp/dtfile.txt")));
  // A heading and one line per replaced shot.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], " Time(sec)   TC1(C)");
  EXPECT_EQ(lines[2], rt::list(2.0, 327.0));
  // Simulator times all before the first shot: nothing replaced.
  for (long j = 1; j <= 4; ++j) sv::timeg_m2(j) = 0.1 * static_cast<double>(j);
  // The lines now run from 0.1 to 0.4 s, before even the earliest shot at 0.5 s. The temperatures
  // of the first pass stay, 327 for shot 2, and the file is written again with its heading alone.
  brenok::correct_dtfile();
  EXPECT_DOUBLE_EQ(sv::t(2), 327.0);
  EXPECT_EQ(kolva_test::split_lines(tree.read(rt::scratch("tmp/dtfile.txt"))).size(), 1u);
}

TEST_F(Dataset, RatesAndReferenceNumbersAtTheirBounds) {
  // One hertz below 100 MHz: the log cuts the rate to 99 instead of rounding it up. Three shots
  // are the fewest that load here; the two-waveform case of the next test is refused.
  measurement("cur", 5, 3, 99999999);
  measurement("ref", 5, 300, 100000000, 5);
  names("cur", "ref");
  // More than the 300 shots of the reference, so the load has to bring the number down; it ends at
  // 298, two below the shot count, and crwn shows it right-aligned in five places.
  sv::wfr = 500;
  brenok::readallfile(0);
  ASSERT_EQ(sv::err_dtfile, 0) << tree.read(sv::c_logfile3);
  const auto l = log_lines();
  EXPECT_NE(std::find(l.begin(), l.end(), "   Samplig rate (MS):     99"), l.end());
  EXPECT_NE(std::find(l.begin(), l.end(), "   Number of waveforms:      2"), l.end());  // 3 shots load
  // Both ends are the simulator's 1000, not the trigger's 101 to 103, so the load has already
  // replaced the temperatures when it logs the range.
  EXPECT_NE(
      std::find(l.begin(), l.end(), "   Temperature range [Min : Max] (C)       1000.0000 :       1000.0000"),
      l.end());
  EXPECT_EQ(sv::sr, 100);
  EXPECT_EQ(sv::wfr, 298);
  EXPECT_EQ(sv::crwn, "  298");
  EXPECT_TRUE(brenok::dataset_usable() || sv::flag == 0);
}

TEST_F(Dataset, EachStopLogsItsLinesAndKeepsTheDatasetUnusable) {
  // setup spoils one file of a good pair, and last holds the log lines that must end the log
  // afterwards. A block's heading comes after its lines, so the heading is often the final entry.
  struct Case {
    const char* name;
    std::function<void()> setup;
    std::vector<std::string> last;
  };
  const std::string trig_fail = "   The trigger file is empty or format not recognized";
  const Case cases[] = {
      {"current not an A-scan",
       [&] { tree.write("m/cur_01.ascan", "not an a-scan"); },
       {">> Unfortunatly the current ascan file was not recognized."}},
      {"two waveforms",
       [&] { measurement("cur", 5, 2, 100000000); },
       {"   Number of waveforms:      1", "   File name: cur_01.ascan",
        "-------CURRENT ASCAN FILE INFO ---------------", trig_fail,
        "-------CURRENT TRIGGER FILE INFO ---------------"}},
      // A trigger file refused whole: the block shows the A-scan's own count,
      // and the reason comes before the refusal's lines.
      {"missing trigger file",
       [&] { fs::remove(dir / "cur.dt01"); },
       {"   Number of waveforms:      4", "   File name: cur_01.ascan",
        "-------CURRENT ASCAN FILE INFO ---------------",
        "?? " + (dir / "cur.dt01").string() + ": the trigger file cannot be read", trig_fail,
        "-------CURRENT TRIGGER FILE INFO ---------------"}},
      {"empty trigger file",
       [&] { tree.write("m/cur.dt01", ""); },
       {"   Number of waveforms:      4", "   File name: cur_01.ascan",
        "-------CURRENT ASCAN FILE INFO ---------------",
        "?? " + (dir / "cur.dt01").string() + ": line 1: the trigger file is empty", trig_fail,
        "-------CURRENT TRIGGER FILE INFO ---------------"}},
      {"trigger file with a not-a-number row",
       [&] {
         // Four good rows follow the bad one, and the file is still refused whole, with the line
         // and field named.
         tree.write("m/cur.dt01", "Time(sec)      TC1(C)\nnan nan nan nan\n1 101\n2 102\n3 103\n4 104\n");
       },
       {"?? " + (dir / "cur.dt01").string() + ": line 2, field shot time: NaN is not a finite number", trig_fail,
        "-------CURRENT TRIGGER FILE INFO ---------------"}},
      {"volt factor not a number",
       [&] {
         std::string b = tree.read("m/cur_01.ascan");
         // Overwrites the volt factor in the header with a NaN and leaves the rest of the file as
         // written. The A-scan is then refused as not recognized, like a file that is no A-scan at
         // all.
         zupelbox::put_le<double>(b, 164, std::numeric_limits<double>::quiet_NaN());
         tree.write("m/cur_01.ascan", b);
       },
       {">> Unfortunatly the current ascan file was not recognized."}},
      {"simulator of two lines",
       [&] { measurement("cur", 5, 5, 100000000, 0); },
       {"   The gleeble file is empty or format not recognized",
        "-------CURRENT GLEEBLE FILE INFO ---------------"}},
      {"no column of the thermocouple",
       [&] { measurement("cur", 5, 5, 100000000, 50, "TC3"); },
       {"   The gleeble file is empty or format not recognized",
        "-------CURRENT GLEEBLE FILE INFO ---------------"}},
      {"reference not an A-scan",
       [&] { tree.write("m/ref_01.ascan", "xx"); },
       {">> Unfortunatly the reference ascan file was not recognized."}},
      {"reference of two waveforms",
       [&] { measurement("ref", 7, 2, 100000000); },
       {trig_fail, "-------REFERENCE TRIGGER FILE INFO ---------------"}},
      {"empty reference trigger file",
       [&] { tree.write("m/ref.dt01", ""); },
       {trig_fail, "-------REFERENCE TRIGGER FILE INFO ---------------"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both measurements are written anew for each case, which undoes the damage of the case
    // before, such as a removed trigger file. setup has to follow, or its damage would be
    // overwritten.
    measurement("cur", 5, 5, 100000000);
    measurement("ref", 5, 5, 100000000);
    c.setup();
    names("cur", "ref");
    // Set beforehand, so that the dataset being unusable below comes from the failed load and not
    // from a flag still at 0.
    sv::flag = 1;
    brenok::readallfile(0);
    EXPECT_EQ(sv::err_dtfile, 1);
    EXPECT_EQ(tail(c.last.size()), c.last);
    EXPECT_FALSE(brenok::dataset_usable());
    // The top cell of the log table shows the newest line without its outer blanks.
    EXPECT_EQ(kit::test::cell(sv::i_table1_log, 1, 1), std::string(rt::trim(c.last.back())));
  }
  // A good load makes it usable again.
  measurement("cur", 4, 5, 100000000);
  // Versions 4 and 1 instead of 5 for this pair. The load must also clear the err_dtfile that the
  // last refused case left at 1.
  measurement("ref", 1, 5, 100000000);
  names("cur", "ref");
  brenok::readallfile(0);
  EXPECT_EQ(sv::err_dtfile, 0);
  EXPECT_TRUE(brenok::dataset_usable());
  EXPECT_EQ(sv::zupel_ver, -1);
  EXPECT_EQ(sv::zupel_verr, 3);
  const auto l = log_lines();
  EXPECT_NE(std::find(l.begin(), l.end(), "   Volt conversion offset (V):      0.00000000"), l.end());
}

// An A-scan whose records disagree with its trigger file's lines is said
// once per file (the reference that is the same pair says nothing more), with
// what the bytes would make of one record per line.
TEST_F(Dataset, RecordsAgainstTriggerLinesAreSaidOncePerFile) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    std::string said;  // after "?? <dir>/cur_01.ascan: "
  };
  const std::string trigger = (dir / "cur.dt01").string();
  const Case cases[] = {
      {"header with half the samples of a record",
       [&] {
         std::string b = tree.read("m/cur_01.ascan");
         // The header now says 500 samples while the data still hold 5 * 1000, which reads as 10
         // records. Five trigger lines share the 5000 samples evenly, 1000 each, and the message
         // offers that layout.
         zupelbox::put_le<std::int32_t>(b, 146, 500);
         tree.write("m/cur_01.ascan", b);
       },
       "10 records of 500 samples where its trigger file " + trigger +
           " has 5 lines; 5 waveforms are loaded; the data make 5 records of 1000 samples, one per line, where "
           "the header says 500"},
      {"trigger file of more lines",
       [&] {
         // Seven lines for five records: the smaller count is loaded. 5000 samples do not divide
         // into seven equal records, and the message makes no suggestion.
         tree.write("m/cur.dt01", "Time(sec)      TC1(C)\n1 101\n2 102\n3 103\n4 104\n5 105\n6 106\n7 107\n");
       },
       "5 records of 1000 samples where its trigger file " + trigger + " has 7 lines; 5 waveforms are loaded"},
      {"records and lines agree", [] {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    measurement("cur", 5, 5, 100000000);
    c.setup();
    // Current and reference are the same pair, so the load meets the same files twice and must
    // still log the mismatch once.
    names("cur", "cur");
    // The log grows from case to case; only lines added after this point are examined.
    const std::size_t before = log_lines().size();
    brenok::readallfile(0);
    EXPECT_EQ(sv::err_dtfile, 0);
    EXPECT_EQ(sv::nwf, 5);
    const auto l = log_lines();
    const std::vector<std::string> added(l.begin() + static_cast<long>(std::min(before, l.size())), l.end());
    std::vector<std::string> said;
    for (const std::string& line : added)
      if (line.starts_with("?? ")) said.push_back(line);
    // The streamed front() is evaluated only when the expectation fails, that is when said has an
    // element.
    if (c.said.empty()) EXPECT_TRUE(said.empty()) << said.front();
    else EXPECT_EQ(said, std::vector<std::string>{"?? " + (dir / "cur_01.ascan").string() + ": " + c.said});
  }
}

// Every per-dataset array, flattened: what a load leaves behind.
std::vector<double> loaded_state() {
  std::vector<double> v;
  auto add = [&v](const auto& a) {
    // The size goes in before the values, so arrays of different extents cannot flatten to the
    // same sequence.
    v.push_back(static_cast<double>(a.size()));
    for (const auto& x : a.flat()) v.push_back(static_cast<double>(x));
  };
  // The arrays are grouped by type, because the pointers in one braced list must all have the same
  // type.
  for (const auto* a :
       {&sv::wave, &sv::twi, &sv::waver, &sv::twir, &sv::wave1, &sv::wave2, &sv::wave1r, &sv::wave2r,
        &sv::fftwav, &sv::fftwav2, &sv::fftwavnoise, &sv::fftwavr, &sv::fftwav2r, &sv::wave_rec, &sv::xc2_wf})
    add(*a);
  for (const auto* a : {&sv::t, &sv::ti, &sv::tr, &sv::tir, &sv::vel, &sv::death2, &sv::fl_cri_sync, &sv::f,
                        &sv::fa, &sv::out1, &sv::fact_hpfilr, &sv::rms_bs_ampl})
    add(*a);
  for (const auto* a : {&sv::att2, &sv::out6, &sv::d_gs_scan}) add(*a);
  add(sv::co_xcor);
  add(sv::sat_amplitude_c);
  return v;
}

TEST_F(Dataset, AReloadLeavesTheStateOfAFreshLoad) {
  // Non-zero seeds give samples that differ between the three files, so data left over from
  // another dataset would be noticed.
  measurement("cur", 5, 6, 100000000, 50, "TC1", 11);
  measurement("ref", 5, 4, 100000000, 50, "TC1", 12);
  measurement("big", 5, 9, 100000000, 50, "TC1", 13);
  names("cur", "ref");
  brenok::readallfile(0);  // every array new
  ASSERT_EQ(sv::err_dtfile, 0);
  const std::vector<double> fresh = loaded_state();
  const int shots = sv::nwf;
  // Shows that real samples were loaded; with zeros throughout, the comparisons below could pass
  // without the samples being read again.
  ASSERT_NE(sv::wave(2, 7), 0.0);
  // An analysis writes into the derived arrays; the reload of the same
  // extents clears them in place and reads the samples anew.
  for (auto* a : {&sv::wave1, &sv::wave2, &sv::wave1r, &sv::fftwav, &sv::fftwavnoise, &sv::fftwavr,
                  &sv::wave_rec, &sv::xc2_wf, &sv::wave, &sv::twi})
    a->fill(3.5);
  for (auto* a : {&sv::vel, &sv::death2, &sv::fa}) a->fill(-1.0);
  sv::att2.fill(2.0);
  sv::co_xcor.fill(4.0);
  brenok::readallfile(0);
  // Exact equality, bit patterns aside: the same files must give the same doubles, and a single
  // NaN in the state would make this fail.
  EXPECT_TRUE(loaded_state() == fresh);
  // After a dataset of another size every array is allocated anew.
  names("big", "ref");
  brenok::readallfile(0);
  // The larger dataset must really change the extents, otherwise the next load would only repeat
  // the reload in place.
  ASSERT_GT(sv::nwf, shots);
  sv::wave1.fill(3.5);
  names("cur", "ref");
  brenok::readallfile(0);
  EXPECT_TRUE(loaded_state() == fresh);
}

TEST(MinMax, NotANumberIsSkipped) {
  rt::Array1<double> a;
  a.allocate(3);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The NaN comes first, where a search that starts from the first element would keep it, since
  // comparisons with NaN are false.
  a(1) = nan, a(2) = 4, a(3) = -1;
  double lo, hi;
  brenok::min_max(a, lo, hi);
  EXPECT_EQ(lo, -1);
  EXPECT_EQ(hi, 4);
  // With no number left there is no range, and both ends come back as NaN.
  a(2) = a(3) = nan;
  brenok::min_max(a, lo, hi);
  EXPECT_TRUE(std::isnan(lo) && std::isnan(hi));
}

}  // namespace

// The single scan: the fit scripts' bytes, real gnuplot on spectra of known
// laws (with one waveform whose fit fails), STOP, the passes' rules and a
// whole single scan of the example heat-and-cool cycle.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/constants.h"
#include "analysis_fixture.h"
#include "brenok_fixture.h"
#include "common/test_tree.h"
#include "core/files.h"
#include "core/scratch.h"
#include "measurement/zupelbox_velocity.h"
#include "measurement/zupelbox_xcorr.h"
#include "shell/guibox_intipara.h"
#include "ultrasonic/brenok_analysis_waveform.h"
#include "ultrasonic/brenok_analysis_windowing.h"
#include "ultrasonic/brenok_fit_scripts.h"
#include "ultrasonic/brenok_single_scan.h"

namespace {

namespace sv = state_variables;
namespace fs = std::filesystem;
using rt::kNaN;

// A line that holds blanks only (a block separator of the spectra file).
bool blank_line(const std::string& l) { return !l.empty() && l.find_first_not_of(' ') == std::string::npos; }

// A dataset of n waveforms with room for the fit results (n3 = 70 gate
// lines), the working-file names of the single scan and the fit settings.
void fit_state(int n) {
  guibox::release_placeholders();
  sv::nwf = sv::nwfr = n;
  sv::sc = sv::scr = 512;
  sv::n2 = 257;
  sv::n3 = 70;
  sv::total_scan = 1;
  guibox::allocate_placeholders();
  const std::string names[] = {rt::scratch("tmp/b_fitlog.txt"),    rt::scratch("tmp/b_Interpol.txt"),
                               rt::scratch("tmp/b_Interpol1.txt"), rt::scratch("tmp/b_Interpol4.txt"),
                               rt::scratch("tmp/b_fitlog2.txt"),   rt::scratch("tmp/b_Interpol5.txt")};
  for (int k = 1; k <= 6; ++k) sv::fit_file(k) = names[k - 1];
  for (int i = 1; i <= n; ++i) {
    sv::t(i) = 1000.0, sv::ti(i) = i, sv::thick(i) = 0.003;
    sv::k_1(i) = 2.0, sv::k_4(i) = 1.03, sv::k_5(i) = 20, sv::k_6(i) = 10, sv::hcut_2(i) = 15.0,
    sv::lcut_2(i) = 5.0;
  }
  sv::wstart = 1, sv::wend = n, sv::wfr = 0, sv::harm = 1, sv::dfit = 10.0, sv::gfunc = 1.0,
  sv::max_amp_rat = 1.0;
  sv::imet = 1, sv::echo = 1, sv::echo1 = 2, sv::i_fit9 = 1, sv::deep_option = 0, sv::cri_fit = 1;
  sv::d_th_err = 50.0, sv::gsmet = 5, sv::gain_b = 0.0, sv::gain_correct_on = 0, sv::hcut = 15.0;
  sv::tref = 0.0, sv::stop_status = 0, sv::id_progress = 0;
  sv::c_logfile3 = "statuslog/single_scan_log.txt";
}

// The second script's lines as the fit blocks give them (expected texts
// written out from the block tables, names as single-quoted literals).
const std::string kHead = kolva_test::in_scratch(" reset\nset print './bin/tmp/b_fitlog2.txt'\n\n");
const std::string kOpen =
    "\n\n##########################################\n"
    "#         WAVEFORM     1               #\n"
    "##########################################\n\n \n err2 = 0\nset fit quiet\nset fit errorvariables\n"
    "FIT_MAXITER = 10\nFIT_LIMIT = 1e-5\ny4(x)=a4*exp(-x/w4)\n";
const std::string kCorrStart =
    "set xrange [*:*] \naa = 0.03\nww = 0.03\nxxc =  0.10300000E+01\n"
    "z(x)=aa*sqrt(2/pi)/ww*exp(-2*((x-xxc)/ww)**2)\n";
const std::string kCorrFit = kolva_test::in_scratch(
    "fit z(x) './bin/tmp/b_Interpol5.txt' every::0::    9 us 4:5 index     0 via aa,ww,xxc\n"
    "print aa,ww,xxc,xxc_err\n\n\n");
const std::string kBlockA = kOpen +
                            kolva_test::in_scratch(
                                "a4 =  0.10000000E+02\nw4 = 0.3\nxc4 = 1\nw4 = 10\n"
                                "fit y4(x) './bin/tmp/b_Interpol5.txt' every::0::   19 us 1:2 index     0 "
                                "via a4,w4\nprint a4,w4,xc4\n"
                                "y5(x)=a5*exp(-x/w5)\na5 =  0.10000000E+02\nw5 = 0.3\nxc5 = 1\nw5 = 10\n"
                                "fit y5(x) './bin/tmp/b_Interpol5.txt' every::0::   19  us 1:( "
                                "0.10000000E+01*$3) index     0 via a5,w5\n"
                                "print a5,w5,xc5\n") +
                            kCorrStart + kCorrFit;
const std::string kBHead =
    kOpen +
    "a4 = 10\nxc4 = 1\nw4 = 10\nprint a4,w4,xc4\ny5(x)=a5*exp(-x/w5)\na5 = 10\nxc5 = 1\n"
    "w5 = 10\nprint a5,w5,xc5\n" +
    kCorrStart;
const std::string kBlockB = kBHead + kCorrFit;
const std::string kBlockC = kBHead + "print aa,ww,xxc,0\n\n\n";
const std::string kErr = "err = 0\n\n";
const std::string kLawHead = "if (err == 0) {\nif (err2 == 0) {\necho =     1\nthick =  0.30000000E-02\n";
const std::string kLawTail = "print a,b,a_err,b_err\n}}  else {\na = 0\nb =0\nprint a,b,0,0 }\n\n\n";
const std::string kLawStart = "y(x)=a+b*x**3\nset fit errorvariables\nset xrange [*:*] \na= 0.1\nb= 1E-004\n";
const std::string kRatio = kolva_test::in_scratch(
    "fit y(x) './bin/tmp/b_Interpol5.txt'  every::1::   19 us ($1):(-20*log10( 0.10000000E+01*$3/$2/"
    " 0.10000000E+01)");
const std::string kBlockD = kLawHead + "FIT_MAXITER = 10\nFIT_LIMIT = 1e-5\n" + kLawStart + kRatio +
                            "/(2*echo*thick*1e3)) index     0 via a,b\n" + kLawTail;
const std::string kBlockE =
    kLawHead + kLawStart + kRatio + "/(2*thick*1e3)) index     0  via a,b\n" + kLawTail;

TEST(SingleScanScripts, SecondScriptBlocksByChoice) {
  kolva_test::TempTree tree;
  fit_state(1);
  struct Case {
    int i_fit9, k_6, deep_option, imet;
    std::string fit, law;
  };
  const Case cases[] = {
      {1, 10, 0, 1, kBlockA, kBlockE}, {1, 10, 1, 2, kBlockA, kBlockD}, {0, 10, 0, 2, kBlockB, kBlockD},
      {0, 10, 1, 1, kBlockC, kBlockE}, {1, 5, 0, 1, kBlockC, kBlockE},  {0, 5, 0, 3, kBlockC, ""},
  };
  for (const Case& c : cases) {
    sv::i_fit9 = c.i_fit9, sv::k_6(1) = c.k_6, sv::deep_option = c.deep_option, sv::imet = c.imet;
    EXPECT_EQ(brenok::fit_script2_text(1), kHead + c.fit + kErr + c.law)
        << "i_fit9 " << c.i_fit9 << " k_6 " << c.k_6 << " deep_option " << c.deep_option << " imet "
        << c.imet;
  }
  // The reference waveform prints no law; a start position near 0 becomes 0.001.
  sv::wfr = 1, sv::k_4(1) = -0.0004, sv::i_fit9 = 1, sv::k_6(1) = 10, sv::imet = 1;
  const std::string text = brenok::fit_script2_text(1);
  EXPECT_NE(text.find("err = 1\n\n"), std::string::npos);
  EXPECT_NE(text.find("xxc =  0.10000000E-02\n"), std::string::npos);
  EXPECT_EQ(sv::k_4(1), static_cast<double>(0.001f));
}

TEST(SingleScanScripts, FirstScriptHoldsBlocksOnlyForHarmTwo) {
  kolva_test::TempTree tree;
  fit_state(2);
  EXPECT_EQ(brenok::fit_script1_text(),
            kolva_test::in_scratch(" reset\nset print './bin/tmp/b_fitlog.txt'\n\n"));
  sv::harm = 2;
  const std::vector<std::string> l = kolva_test::split_lines(brenok::fit_script1_text());
  ASSERT_EQ(l.size(), 3u + 2 * (24 + 22));
  EXPECT_EQ(l[3 + 16],
            kolva_test::in_scratch("'./bin/tmp/b_Interpol.txt'  us 2:3 index     0 w l smooth csplines"));
  EXPECT_EQ(l[3 + 17], "a =  0.10000000E+02*  0.20000000E+01");
  EXPECT_EQ(l[3 + 20],
            kolva_test::in_scratch("fit y(x) './bin/tmp/b_Interpol4.txt'  every::4 us 1:2  via a,w,xc"));
  EXPECT_EQ(l[3 + 24 + 5], "xmax =  0.15000000E+02");
  EXPECT_EQ(l[3 + 24 + 14], kolva_test::in_scratch("fit y(x) './bin/tmp/b_Interpol1.txt'  us 1:2  via k,y0"));
  EXPECT_EQ(l[3 + 46 + 16],
            kolva_test::in_scratch("'./bin/tmp/b_Interpol.txt'  us 2:3 index     1 w l smooth csplines"));
}

// Spectra of known laws: first echo a4 exp(-f/w4), attenuation a + b f^3 over
// the path 2 thick (two-echo method), a Gaussian correlation peak at xxc.
// bad: the second echo's spectrum is negative, so no attenuation point is
// defined and gnuplot stops at that waveform's law fit.
std::string known_block(double w4, double b, double xxc, bool bad) {
  const double a4 = 100.0, a0 = 0.1, ww = 0.03, aa = ww / std::sqrt(2 / M_PI), path_mm = 2 * 3.0;
  std::string out;
  for (int j = 0; j < 20; ++j) {
    const double f = 1.4286 * j, a1 = a4 * std::exp(-f / w4);
    const double a2 = a1 * std::pow(10.0, -(a0 + b * f * f * f) * path_mm / 20) * (bad ? -1 : 1);
    const double lag = j < 10 ? xxc + 0.01 * (j - 5) : 0.0;
    const double z =
        j < 10 ? aa * std::sqrt(2 / M_PI) / ww * std::exp(-2 * std::pow((lag - xxc) / ww, 2)) : 0.0;
    out += zupelbox::interpol5_line(f, a1, a2, lag, z);
  }
  return out + zupelbox::interpol5_block_end();
}

struct Known {
  double w4, b, xxc;
};
const Known kKnown[] = {{8.0, 2e-4, 1.035}, {6.0, 3e-4, 1.045}, {10.0, 1e-4, 1.025}, {7.0, 1.5e-4, 1.055}};

TEST(SingleScanFits, RealGnuplotRecoversKnownLawsAndSkipsAFailedWaveform) {
  kolva_test::TempTree tree;
  fit_state(4);
  std::string blocks;
  for (int k = 0; k < 4; ++k) blocks += known_block(kKnown[k].w4, kKnown[k].b, kKnown[k].xxc, k == 1);
  ASSERT_TRUE(rt::write_file(rt::scratch("tmp/b_Interpol5.txt"), blocks));
  ASSERT_TRUE(rt::write_file(rt::scratch("tmp/b_Interpol.txt"), ""));
  ASSERT_TRUE(rt::write_file(rt::scratch("tmp/b_fitlog2.txt"), "1 2 3\n"));  // left by an earlier scan
  sv::p3.fill(5.0);
  sv::dfit = 100.0;

  brenok::gnuconfig92z2();

  for (int wf : {1, 3, 4}) {
    const Known& k = kKnown[wf - 1];
    EXPECT_NEAR(sv::a_w(wf, 2), k.w4, 0.01 * k.w4) << wf;
    EXPECT_NEAR(sv::bp(wf), k.b, 0.01 * k.b) << wf;
    EXPECT_NEAR(sv::delay(wf), k.xxc, 0.01 * k.xxc) << wf;
    // Two-echo velocity over the fitted delay: 2 (echo1 - echo) thick / delay.
    EXPECT_NEAR(sv::vel(wf), 2 * 3.0 / sv::delay(wf), 1e-12) << wf;
    EXPECT_EQ(sv::fl_cri_fit(wf), 2.0) << "two-echo method: criterion not evaluated";
  }
  EXPECT_TRUE(std::isnan(sv::bp(2)));
  EXPECT_TRUE(std::isnan(sv::delay(2)));
  EXPECT_TRUE(std::isnan(sv::a_w(2, 2)));
  // harm = 1: the first script fits nothing.
  for (int wf = 1; wf <= 4; ++wf) {
    EXPECT_TRUE(std::isnan(sv::p3(wf, 2)));
    EXPECT_TRUE(std::isnan(sv::de1(wf)) && std::isnan(sv::de2(wf)) && std::isnan(sv::dec(wf)));
  }
  EXPECT_EQ(kolva_test::split_lines(tree.read(rt::scratch("gnu_scr/plotcalcul92z1.sh"))).size(), 3u);
  EXPECT_EQ(kolva_test::split_lines(tree.read(rt::scratch("tmp/status_file_batch.txt"))).size(), 4u * 102);
  EXPECT_EQ(tree.read("statuslog/single_scan_log.txt"),
            "?? Spectral fits: 1 of 4 waveforms gave no fit results; their values are NaN.\n");
  // The run again started after waveform 2 with the blocks unchanged.
  const std::string again = tree.read(rt::scratch("gnu_scr/plotcalcul92z2.sh"));
  EXPECT_EQ(again.find("WAVEFORM     2"), std::string::npos);
  EXPECT_NE(again.find("us 1:2 index     2 via a4,w4"), std::string::npos);
  // Evaluation frequencies 5, 8, 11, 15 MHz and the loop counters left past the range.
  EXPECT_EQ(sv::f_at(1), 5.0);
  EXPECT_EQ(sv::f_at(4), 15.0);
  EXPECT_EQ(sv::ii, 5);
  EXPECT_EQ(sv::wf, 4);
}

TEST(SingleScanFits, StopBeforeTheFirstScriptRunsNothing) {
  kolva_test::TempTree tree;
  fit_state(2);
  sv::bp.fill(7.0);
  sv::stop_status = 1;
  brenok::gnuconfig92z2();
  EXPECT_FALSE(fs::exists(rt::scratch("gnu_scr/plotcalcul92z1.sh")));
  EXPECT_FALSE(fs::exists(rt::scratch("gnu_scr/plotcalcul92z2.sh")));
  EXPECT_FALSE(fs::exists(rt::scratch("tmp/b_fitlog2.txt")));
  EXPECT_FALSE(fs::exists(rt::scratch("tmp/status_file_batch.txt")));
  EXPECT_EQ(sv::bp(1), 7.0);
  EXPECT_EQ(sv::bp(2), 7.0);
}

TEST(SingleScanRules, EvaluationFrequenciesAndPassCriteria) {
  // Integer arithmetic on the rounded limits.
  const double expect[][6] = {
      {5, 15, 5, 8, 11, 15}, {4.6, 15.4, 5, 8, 11, 15}, {2, 10, 2, 4, 7, 10}, {5.5, 12.49, 6, 8, 10, 12}};
  for (const auto& e : expect)
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(zupelbox::evaluation_frequency(e[0], e[1], i), e[1 + i]) << e[0];

  // Synchronisation rating: 0 at the threshold, 1/3 at twice, 1 from four times.
  EXPECT_EQ(brenok::sync_rating(0.0, 2.0, 0), 0.0);
  EXPECT_DOUBLE_EQ(brenok::sync_rating(4.0, 2.0, 0), 1.0 / 3.0);
  EXPECT_EQ(brenok::sync_rating(20.0, 2.0, 0), 1.0);
  EXPECT_EQ(brenok::sync_rating(20.0, 2.0, 1), 0.0);
  // Backscatter: R equal to the threshold passes; an undefined R keeps the flag.
  EXPECT_EQ(brenok::criterion_bs(3.0, 1.0, 3.0, 2.0), 0.0);
  EXPECT_EQ(brenok::criterion_bs(2.9, 1.0, 3.0, 2.0), 1.0);
  EXPECT_EQ(brenok::criterion_bs(0.0, 0.0, 3.0, 2.0), 2.0);

  rt::Array1<double> v;
  v.allocate(50);
  v.fill(kNaN);
  EXPECT_TRUE(std::isnan(brenok::largest_number(v)));
  v(7) = -1.0, v(30) = -0.5;
  EXPECT_EQ(brenok::largest_number(v), -0.5);
}

TEST(SingleScanRules, BandRatioExcludesItsLimits) {
  kolva_test::TempTree tree;
  fit_state(2);
  sv::f.release(), sv::f.allocate(sv::sc / 2 + 1);
  sv::fftwav2.release(), sv::fftwav2.allocate(2, sv::sc / 2 + 1);
  for (int i = 1; i <= sv::sc / 2 + 1; ++i)
    sv::f(i) = i - 1.0, sv::fftwav2(1, i) = 1.0, sv::fftwav2(2, i) = 0.0;
  sv::f_low_pitch = 5.0, sv::f_high_pitch = 10.0;
  brenok::bravimetron(0);
  EXPECT_EQ(sv::ratio_freq_spec(1), 257.0);
  EXPECT_DOUBLE_EQ(sv::ratio_freq_spec1(1), 4.0 / 257.0);  // 6, 7, 8, 9 MHz
  EXPECT_TRUE(std::isnan(sv::ratio_freq_spec1(2)));        // an empty spectrum
  EXPECT_EQ(sv::ii, 3);
}

// The passes on the example plate: the measuring pass writes one block per
// waveform and the start values of the fits; the synchronisation pass rates
// every waveform; STOP ends the measuring pass before the next waveform.
TEST(SingleScanPasses, PlateMeasuringAndSynchronisationPasses) {
  kolva_test::TempTree tree;
  analysis_test::load_plate();
  sv::dataset_complete = 1;
  brenok::readfiles(0);
  sv::wstart = 3, sv::wend = 8, sv::show_decay = 0, sv::cri_bs = 1, sv::d_th_bs = 0.0, sv::stop_status = 0;
  sv::att2.fill(kNaN);
  brenok::ana_waveform2();
  EXPECT_EQ(sv::ii, 9);
  EXPECT_EQ(sv::fit_file(6), rt::scratch("tmp/b_Interpol5.txt"));
  EXPECT_EQ(tree.read(rt::scratch("tmp/b_Interpol.txt")), "");
  const std::vector<std::string> rows =
      kolva_test::split_lines(tree.read(rt::scratch("tmp/b_Interpol5.txt")));
  int blocks = 0;
  for (std::size_t k = 0; k + 1 < rows.size(); ++k)
    if (blank_line(rows[k]) && blank_line(rows[k + 1]) && (k + 2 == rows.size() || !blank_line(rows[k + 2])))
      ++blocks;
  EXPECT_EQ(blocks, 6);
  for (int wf = 3; wf <= 8; ++wf) {
    EXPECT_GE(sv::k_6(wf), 6.0) << wf;
    EXPECT_GT(sv::k_5(wf), 6.0) << wf;
    EXPECT_TRUE(std::isfinite(sv::att2(wf, 5))) << wf;
    EXPECT_EQ(sv::fl_cri_bs(wf), 0.0) << wf;
  }
  EXPECT_TRUE(std::isnan(sv::att2(2, 5)));
  EXPECT_TRUE(std::isnan(sv::de2(3)));
  EXPECT_FALSE(sv::gaux.allocated());

  sv::stop_status = 1;
  sv::k_6.fill(-1.0);
  brenok::ana_waveform2();
  EXPECT_EQ(sv::k_6(3), -1.0);
  EXPECT_EQ(sv::ii, 3);

  sv::mm_scan = 1, sv::d_th_n = 3.0, sv::i_flag_batch = 0;
  sv::dc_fl_cri_sync.fill(-1.0);
  brenok::batch_calc2_m2(0);
  EXPECT_EQ(sv::i_flag_batch, 0);
  EXPECT_EQ(sv::stop_status, 0);
  for (int wf = 1; wf <= sv::nwf; ++wf) {
    EXPECT_GE(sv::dc_fl_cri_sync(1, wf), 0.0) << wf;
    EXPECT_LE(sv::dc_fl_cri_sync(1, wf), 1.0) << wf;
  }
  // A batch that is running refuses the entries.
  sv::i_flag_batch = 1;
  sv::dc_fl_cri_sync.fill(-1.0);
  brenok::batch_calc2_m2(0);
  brenok::batch_calc2_m3(0);
  EXPECT_EQ(sv::dc_fl_cri_sync(1, 1), -1.0);
  sv::i_flag_batch = 0;

  // Zero crossings: with wf_ref beyond the file the pass aligns on nwf - 2.
  sv::wf_ref = sv::nwf + 5;
  brenok::batch_calc2_m3(0);
  EXPECT_EQ(sv::wf_ref_temp, sv::nwf - 2);
  EXPECT_EQ(sv::wf, sv::nwf);
  EXPECT_EQ(tree.read("statuslog/analysis_log.txt"), ">> Synchronizing zeroes for current file...\n");
}

// The measuring pass with two averaged reference waveforms (two-echo
// method): each reference row whose gates are not placed yet gets them,
// whatever the other row holds; a row already placed keeps its gates. The
// peak-refinement arrays a single analysis leaves allocated do not stop the
// pass, nor change what it measures.
TEST(SingleScanPasses, ReferenceRowsPlacedEachOnItsOwn) {
  kolva_test::TempTree tree;
  analysis_test::load_plate();
  sv::dataset_complete = 1;
  sv::imet = 2, sv::i_mode_calc = 2, sv::rave = 2, sv::wfr = 2;
  brenok::readfiles(0);
  sv::wstart = 3, sv::wend = 4, sv::show_decay = 0, sv::stop_status = 0;

  struct Pass {
    double lbr[2], rbr[2];
    double k_4[2], k_5[2], k_6[2], att2[2];
  };
  // placed: the row whose gates stand (shifted by 0.02 us from those of
  // `fresh`, so that a recomputation would show) when the pass starts; 0: none.
  Pass fresh{};
  const auto pass = [&fresh](bool arrays_left, int placed) {
    if (arrays_left) {
      sv::wf = 5;
      brenok::ana_waveform(0);
      EXPECT_TRUE(sv::gaux.allocated() && sv::gauy.allocated());
    } else {
      sv::gaux.release();
      sv::gauy.release();
    }
    sv::lbr.fill(0.0), sv::rbr.fill(0.0);
    if (placed > 0) {
      sv::lbr(placed, 1) = fresh.lbr[placed - 1] + 0.02;
      sv::rbr(placed, 1) = fresh.rbr[placed - 1] + 0.02;
    }
    brenok::ana_waveform2();
    EXPECT_EQ(sv::ii, 5);
    EXPECT_FALSE(sv::gaux.allocated());
    Pass p{};
    for (int k = 1; k <= 2; ++k) p.lbr[k - 1] = sv::lbr(k, 1), p.rbr[k - 1] = sv::rbr(k, 1);
    for (int wf = 3; wf <= 4; ++wf)
      p.k_4[wf - 3] = sv::k_4(wf), p.k_5[wf - 3] = sv::k_5(wf), p.k_6[wf - 3] = sv::k_6(wf),
                 p.att2[wf - 3] = sv::att2(wf, 5);
    return p;
  };

  // Both rows unplaced: both are placed, each on its own reference waveform.
  fresh = pass(false, 0);
  for (int k = 0; k < 2; ++k) {
    EXPECT_GE(static_cast<float>(fresh.lbr[k]), 0.01f) << "row " << k + 1;
    EXPECT_GT(fresh.rbr[k], fresh.lbr[k]) << "row " << k + 1;
    EXPECT_GE(fresh.k_6[k], 6.0) << "waveform " << k + 3;
    EXPECT_TRUE(std::isfinite(fresh.att2[k])) << "waveform " << k + 3;
  }

  // Arrays left allocated by a single analysis: the same measurement.
  const Pass left = pass(true, 0);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(left.lbr[k], fresh.lbr[k]);
    EXPECT_EQ(left.rbr[k], fresh.rbr[k]);
    EXPECT_EQ(left.k_4[k], fresh.k_4[k]);
    EXPECT_EQ(left.k_5[k], fresh.k_5[k]);
    EXPECT_EQ(left.k_6[k], fresh.k_6[k]);
    EXPECT_EQ(left.att2[k], fresh.att2[k]);
  }

  // One row placed, the other not.
  for (int placed : {1, 2}) {
    const int open = 3 - placed;
    const Pass p = pass(false, placed);
    EXPECT_EQ(p.lbr[placed - 1], fresh.lbr[placed - 1] + 0.02) << "row " << placed << " kept";
    EXPECT_EQ(p.rbr[placed - 1], fresh.rbr[placed - 1] + 0.02) << "row " << placed << " kept";
    EXPECT_EQ(p.lbr[open - 1], fresh.lbr[open - 1]) << "row " << open << " placed";
    EXPECT_EQ(p.rbr[open - 1], fresh.rbr[open - 1]) << "row " << open << " placed";
  }
}

// A whole single scan of the heat-and-cool cycle, opened through the window,
// in the grain-size mode: it completes, and the shots held at 1000 C get a
// grain size.
class SingleScanWindow : public brenok_test::BrenokTest {};

TEST_F(SingleScanWindow, HeatCoolCycleRunsToCompletionWithGrainSizes) {
  brenok_test::copy_example(example_data::kHeatCoolFolder, "steel_heat_cool",
                            {example_data::kHeatCoolAscan, "HeatCool.dt01", "HeatCool.d01"});
  in_window([&] {
    ASSERT_TRUE(brenok_test::open_through_menu({"steel_heat_cool", {example_data::kHeatCoolAscan}, ""}));
    sv::imet = 2, sv::i_mode_calc = 2, sv::gsmet = 2;
    sv::wstart = 1, sv::wend = sv::nwf;
    brenok::batch_calc2_m1(0);
    EXPECT_EQ(sv::status_soft, "Calculation completed");
    EXPECT_EQ(sv::i_flag_batch, 0);
    EXPECT_EQ(sv::run_in_progress, 0);
    EXPECT_EQ(kolva_test::split_lines(tree.read(rt::scratch("tmp/status_file_batch.txt"))).size(),
              102u * sv::nwf);
    int sized = 0;
    for (int wf = 1; wf <= sv::nwf; ++wf)
      if (sv::t(wf) > 990.0 && sv::gs_m1(wf) > 0.0 && std::isfinite(sv::gs_m1(wf))) ++sized;
    EXPECT_GT(sized, 5);
  });
}

}  // namespace

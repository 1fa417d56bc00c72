// The waveform signal chain on the example dataset, in the order of the
// analysis window (thickness, synchronisation, bang removal, filter, noise,
// gates, decay table, cross-correlation), checked against the generator's
// model; and the correlation kernel on hand-made echo pairs.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/array.h"
#include "core/files.h"
#include "core/scratch.h"
#include "core/units.h"
#include "example_data/example_data.h"
#include "materials/matprop_expansion.h"
#include "measurement/zupelbox_ascan.h"
#include "measurement/zupelbox_bang.h"
#include "measurement/zupelbox_gates.h"
#include "measurement/zupelbox_noise.h"
#include "measurement/zupelbox_simulator.h"
#include "measurement/zupelbox_sync.h"
#include "measurement/zupelbox_thickness.h"
#include "measurement/zupelbox_trigger.h"
#include "measurement/zupelbox_xcorr.h"
#include "example_folders.h"

namespace {

namespace fs = std::filesystem;
namespace ex = example_data;

using example_folders::kData;

// Counts newline characters, so a last line without its newline is not counted. The record counts
// below therefore also require the files to end with a finished line.
int count_lines(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

// Every argument of the correlation entry, sized for sc samples and n3.
struct Corr {
  // The constructor sizes the arrays from these three values. The settings read them again at the
  // time of the call, so a test can change sc afterwards without resizing anything.
  int nwf, sc, n3;
  rt::Array1<double> gaux, gauy, fa, amprat, out1, out2, hcut, fmax_t, ampcor, lcut, mean_noise_f, rms_signal,
      fl_cri_bs, thick, lb{}, rb{};
  rt::RowArray2<double> xc2_wf;
  rt::Array2<double> lbr, rbr;
  rt::Array3<double> co_xcor;
  zupelbox::FileTable fit_file;
  // tref starts at -1, a value that the completed runs below do not leave behind (they give 0 or
  // 3). A refused call can thus be recognised by tref still being -1.
  double tref = -1, fmax = 0, gxc = 0, mean_noise = 0, max_amp_rat = 0;
  int n8 = 0, n6 = 0;
  // The per-waveform arrays are zeroed because a test sets just the entries it needs. The gate
  // bounds lb and rb are sized but not filled, so a test must set the ones its method reads before
  // it calls run.
  Corr(int nwf_, int sc_, int n3_) : nwf(nwf_), sc(sc_), n3(n3_) {
    for (auto* v : {&hcut, &fmax_t, &ampcor, &lcut, &mean_noise_f, &rms_signal, &fl_cri_bs, &thick})
      v->allocate(nwf), v->fill(0.0);
    for (auto* v : {&fa, &amprat, &out1, &out2}) v->allocate(n3 / 2 + 1);
    lb.allocate(2);
    rb.allocate(2);
    xc2_wf.allocate(nwf, sc);
    lbr.allocate(2, 1);
    rbr.allocate(2, 1);
    lbr.fill(0.0);
    rbr.fill(0.0);
    co_xcor.allocate(3, 2, nwf);
  }
  // The values that vary between tests are arguments; the rest are fixed here. The cut-offs, noise
  // and gates come from the members, so they must be filled in before this is called.
  zupelbox::XcorrSettings settings(int wf, int sr, int imet, int rave, double gfunc, int func_ref) const {
    return {.wf = wf,
            .nwf = nwf,
            .sc = sc,
            .sr = sr,
            .n3 = n3,
            .imet = imet,
            .cri = 0,
            .cent = 2,
            .lb = lb,
            .rb = rb,
            .lbr = lbr,
            .rbr = rbr,
            .rave = rave,
            .lcut = lcut,
            .gfunc = gfunc,
            .gainrem = 1,
            .mean_noise_f = mean_noise_f,
            .d_th_sn = 3.0,
            .ref_null = 0,
            .func_ref = func_ref};
  }
  // The entry writes through this bundle into the members of this object, scalars included, which
  // is why the tests can read c.gxc or c.n8 after the call. The Corr object must outlive the call.
  zupelbox::XcorrResults results() {
    return {.gaux = gaux,
            .gauy = gauy,
            .amprat = amprat,
            .fa = fa,
            .out1 = out1,
            .out2 = out2,
            .hcut = hcut,
            .tref = tref,
            .fmax = fmax,
            .n8 = n8,
            .n6 = n6,
            .gxc = gxc,
            .fmax_t = fmax_t,
            .ampcor = ampcor,
            .max_amp_rat = max_amp_rat,
            .rms_signal = rms_signal};
  }
  // Sets up one call of the single-waveform entry and checks its return value against expect_ran.
  // The entry takes both signals first and then both time axes, whereas the parameters here pair
  // each signal with its own axis. The mean noise level is read and then overwritten by the entry,
  // so a caller that runs again must set it anew.
  void run(const rt::RowArray2<double>& wave, const rt::RowArray2<double>& twi, const rt::RowArray2<double>& waver,
           const rt::RowArray2<double>& twir, int wf, int sr, int imet, int rave, double gfunc,
           int func_ref = 0) {
    EXPECT_EQ(zupelbox::delay_meas({wave, waver, twi, twir, thick, 1},
                                   settings(wf, sr, imet, rave, gfunc, func_ref), results(), mean_noise,
                                   {fit_file, xc2_wf, co_xcor, fl_cri_bs}),
              expect_ran);
  }
  bool expect_ran = true;  // what the entry is expected to return
};

// Two copies of a 10 MHz pulse 1 us apart (the second at half amplitude),
// sc samples at 100 MHz.
void echo_pair(rt::RowArray2<double>& wave, rt::RowArray2<double>& twi, int sc) {
  // Sample j lies at j / 100 us, so the pulses peak exactly on samples 300 and 400 and the second
  // is a copy of the first shifted by 100 whole samples. The envelope has fallen to exp(-25),
  // about 1e-11, at 0.5 us from a peak, so gates 1 us wide cut off nothing that matters and the
  // amplitude ratio is 2 at each frequency.
  wave.allocate(1, sc);
  twi.allocate(1, sc);
  for (int j = 1; j <= sc; ++j) {
    const double t = j / 100.0;
    twi(1, j) = t;
    auto pulse = [](double u) { return std::exp(-u * u / 0.01) * std::cos(2 * M_PI * 10.0 * u); };
    wave(1, j) = pulse(t - 3.0) + 0.5 * pulse(t - 4.0);
  }
}

TEST(CrossCorrelation, DelayOfAnExactEchoPairLandsOnItsSample) {
  kolva_test::TempTree tree;
  rt::RowArray2<double> wave, twi;
  echo_pair(wave, twi, 1024);
  Corr c(1, 1024, 100);
  // The gates are 1 us wide and centred on the pulses at 3 and 4 us. At 100 MHz that is 100
  // samples, the n3 given to the constructor; the two lengths have to agree.
  c.lb(1) = 2.5, c.rb(1) = 3.5, c.lb(2) = 3.5, c.rb(2) = 4.5;
  c.hcut(1) = 15.0, c.lcut(1) = 5.0, c.mean_noise_f(1) = 1e-3, c.mean_noise = 0.25;
  c.run(wave, twi, wave, twi, 1, 100, 1, 0, 1.0);
  // 100 samples at 100 MHz: lag 0 lies at time 0, so the peak is at 1 us.
  EXPECT_NEAR(c.gxc, 1.0, 1e-12);
  ASSERT_GE(c.n6, 3);
  EXPECT_EQ(c.n8, 11);  // 5, 6, ..., 15 MHz: lines 1 MHz apart
  // The loop stops before line n3 / 2 + 1, which lies at 50 MHz, far outside the band. Inside the
  // band the half-amplitude copy must give 20 log10(2), about 6.02 dB, at every line.
  for (int i = 1; i <= c.n3 / 2; ++i) {
    if (c.fa(i) < 5.0 || c.fa(i) > 15.0) continue;
    EXPECT_NEAR(c.amprat(i), 20.0 * std::log10(2.0), 1e-9) << c.fa(i);
  }
  // Both gates are taken from the same waveform here, so there is no separate reference time. The
  // test with a reference gate expects the centre of that gate instead.
  EXPECT_EQ(c.tref, 0.0);
  EXPECT_NEAR(c.mean_noise, 0.5 / 0.25, 1e-3);  // echo peak over the noise level passed in
  EXPECT_EQ(c.fit_file(6), rt::scratch("tmp/Interpol5.txt"));
  // One header line and one line for each of the 1024 samples.
  EXPECT_EQ(count_lines(tree.read(rt::scratch("tmp/XCorrelation.txt"))), 1025);
  // The file holds two sets of columns of different length side by side, so its line count is that
  // of the longer one.
  EXPECT_EQ(count_lines(tree.read(rt::scratch("tmp/Interpol5.txt"))), std::max(c.n8, c.n6));
  // The peak marker and the display row.
  EXPECT_NEAR(c.xc2_wf(1, static_cast<int>(c.co_xcor(2, 1, 1))), 0.8, 1e-12);
}

// No samples to read (the counts of a dataset a refused file left behind),
// or a waveform or reference row that is not there: refused, nothing read,
// nothing written.
TEST(CrossCorrelation, NoSamplesOrAMissingRowIsRefused) {
  kolva_test::TempTree tree;
  rt::RowArray2<double> wave, twi;
  echo_pair(wave, twi, 1024);
  struct Case {
    const char* what;
    int sc, wf, imet, rave;
  };
  // The arrays hold one waveform of 1024 samples. The second case asks for row 2 and the third for
  // two reference rows, so reading either would run past the storage.
  for (const Case& k : {Case{"no samples", 0, 1, 1, 0}, Case{"waveform 2 of 1", 1024, 2, 1, 0},
                        Case{"reference rows 1 to 2 of 1", 1024, 1, 2, 2}}) {
    Corr c(1, 1024, 100);
    // Changed after construction, so the arrays keep their full size and it is the count alone
    // that says there is nothing to read.
    c.sc = k.sc;
    c.expect_ran = false;
    c.run(wave, twi, wave, twi, k.wf, 100, k.imet, k.rave, 1.0);
    // tref and n8 keep the values the constructor gave them, which shows that the refusal comes
    // before the first result is stored.
    EXPECT_EQ(c.tref, -1.0) << k.what;
    EXPECT_EQ(c.n8, 0) << k.what;
    EXPECT_FALSE(fs::exists(rt::scratch("tmp/XCorrelation.txt"))) << k.what;
  }
}

TEST(CrossCorrelation, ScanModeAppendsBlocksToTheOpenUnit) {
  kolva_test::TempTree tree;
  rt::RowArray2<double> wave, twi;
  echo_pair(wave, twi, 1024);
  Corr c(1, 1024, 100);
  c.lb(1) = 2.5, c.rb(1) = 3.5, c.lb(2) = 3.5, c.rb(2) = 4.5;
  c.hcut(1) = 15.0, c.lcut(1) = 5.0, c.mean_noise_f(1) = 1e-3;
  rt::Array1<double> mean_noise;
  mean_noise.allocate(1);
  mean_noise(1) = 0.25;
  // The caller owns the unit: it is opened before the first waveform and closed after the last, so
  // that successive calls add their blocks to one file.
  ASSERT_TRUE(rt::open_unit(8051, rt::scratch("tmp/b_Interpol5.txt")));
  for (int k = 0; k < 2; ++k) {
    // Each call replaces the noise level by the ratio of echo peak to noise, here 0.5 / 0.25 = 2.
    // Without this reset the second call would take 2 as its noise level and the check after the
    // loop would fail.
    mean_noise(1) = 0.25;
    EXPECT_TRUE(zupelbox::delay_meas2({wave, wave, twi, twi, c.thick, 1}, c.settings(1, 100, 1, 0, 1.0, 0),
                                      c.results(), mean_noise, 8051));
  }
  rt::close_unit(8051);
  EXPECT_NEAR(c.gxc, 1.0, 1e-12);
  EXPECT_NEAR(mean_noise(1), 2.0, 1e-3);
  // Taken before the last echo line is cleared: the last line stays finite.
  EXPECT_NEAR(c.amprat(11), 20.0 * std::log10(2.0), 1e-9);
  EXPECT_TRUE(std::isfinite(c.amprat(51)));
  // Two calls leave two blocks, and each block ends with the two blank records of
  // interpol5_block_end, hence the + 2.
  EXPECT_EQ(count_lines(tree.read(rt::scratch("tmp/b_Interpol5.txt"))), 2 * (std::max(c.n8, c.n6) + 2));
  EXPECT_FALSE(fs::exists(tree.path() / rt::scratch("tmp/XCorrelation.txt")));
}

TEST(CrossCorrelation, ModelledReferenceSpectrumAndItsMissingFile) {
  kolva_test::TempTree tree;
  rt::RowArray2<double> wave, twi;
  echo_pair(wave, twi, 1024);
  Corr c(1, 1024, 100);
  // Only the second gate is set on the waveform itself. With method 2 the first echo comes from
  // the reference gate in lbr and rbr, so lb(1) and rb(1) stay unset.
  c.lb(2) = 3.5, c.rb(2) = 4.5;
  c.lbr(1, 1) = 2.5, c.rbr(1, 1) = 3.5;
  c.hcut(1) = 15.0, c.lcut(1) = 5.0, c.mean_noise_f(1) = 1e-3;
  // Missing parameter file: one "?? " line, the measured spectrum is used.
  kolva_test::CaptureStdout cap;
  c.run(wave, twi, wave, twi, 1, 100, 2, 1, 1.0, 1);
  const std::string said = cap.finish();
  EXPECT_EQ(count_lines(said), 1);
  EXPECT_EQ(said.rfind(kolva_test::in_scratch("?? ./bin/tmp/amp_ref_parameter.txt"), 0), 0u) << said;
  // Falling back to the measured reference must give the same 6.02 dB and 1 us as the test with
  // two gates on one waveform, since the reference gate covers the same pulse.
  EXPECT_NEAR(c.amprat(11), 20.0 * std::log10(2.0), 1e-9);
  // The reference time is the centre of the reference gate, (2.5 + 3.5) / 2 = 3 us.
  EXPECT_NEAR(c.tref, 3.0, 1e-15);
  EXPECT_NEAR(c.gxc, 1.0, 1e-12);
  // With the model: out1 follows A exp(-(f - fc)^2 / (2 w^2)).
  tree.write(rt::scratch("tmp/amp_ref_parameter.txt"), "2.0 10.0 3.0\n");
  c.run(wave, twi, wave, twi, 1, 100, 2, 1, 1.0, 1);
  EXPECT_NEAR(c.out1(11), 2.0 * std::exp(-0.0), 1e-12);
  EXPECT_NEAR(c.out1(14), 2.0 * std::exp(-9.0 / 18.0), 1e-12);
  EXPECT_NEAR(zupelbox::reference_amplitude(13.0), 2.0 * std::exp(-0.5), 1e-12);
}

TEST(CrossCorrelation, RecordsOfTheFiles) {
  // Strings from gfortran: list-directed output of two default reals, and
  // the five-column F10.3 row of single-precision values (1.0025 gives
  // 1.003 in single precision, 1.002 in double).
  EXPECT_EQ(zupelbox::xcorrelation_header(), " Time(us) Xcorr\n");
  EXPECT_EQ(zupelbox::xcorrelation_line(-0.01, 0.5), "  -9.99999978E-03  0.500000000    \n");
  // 1234567.000 needs eleven characters and the field has ten, so Fortran fills the field with
  // asterisks. 0.0005 is slightly above one half of the last digit in single precision and rounds
  // up to 0.001.
  EXPECT_EQ(zupelbox::interpol5_line(1.0025, 2.25, -0.125, 1234567.0, 0.0005),
            "     1.003     2.250    -0.125**********     0.001\n");
  EXPECT_EQ(zupelbox::interpol5_block_end(), "  \n  \n");
}

// ---- The chain on the example dataset -----------------------------------

struct ExampleFile {
  rt::RowArray2<double> wave, twi;
  rt::Array1<float> sat;
  int nwf = 0, sc = 0, sr = 0, exi = 0, zupel_ver = 1;
  double vc = 0, ts = 0;
  explicit ExampleFile(const fs::path& p) {
    zupelbox::NameTable fname;
    fname(3) = p.string();
    zupelbox::readbinary2(fname, wave, twi, nwf, sc, sr, vc, exi, 0, ts, 40.96, sat, zupel_ver);
    // The integer division turns Hz into MHz, 100 for this plate. Times are in microseconds
    // throughout, so sr is also the number of samples per microsecond.
    sr /= 1000000;  // MHz for the analysis
  }
};

TEST(SignalChain, PlateTwoEchoAnalysisMatchesTheModel) {
  kolva_test::TempTree tree;
  ExampleFile d(kData / "steel_plate/Plate_01.ascan");
  ASSERT_EQ(d.exi, 1);
  ASSERT_EQ(d.sc, 4096);
  ASSERT_EQ(d.sr, 100);
  const int nwf = d.nwf, sc = d.sc, sr = d.sr;
  const ex::ShotState s = ex::shot_state(ex::kRoomC, ex::Phase::Heating);
  // The round trip through the plate. Echo k is expected at k times this value, and the gap
  // between two neighbouring echoes is the delay the correlation has to find.
  const double two_e_v = 2.0 * s.thickness_mm / s.velocity;  // us

  // Thickness (expansion mode) and synchronisation of every waveform.
  zupelbox::NameTable fname;
  rt::Array1<double> t, ti, thick, empty;
  t.allocate(nwf), ti.allocate(nwf), thick.allocate(nwf);
  t.fill(ex::kRoomC);
  int mode = 0, err_dil = 0;
  // Expansion mode works from the shot temperatures, so the simulator table is passed as empty
  // arrays with a row count of 0.
  zupelbox::thickness(fname, t, ti, thick, 0.003, nwf, mode, 1, 0.01, 0, empty, empty, empty, err_dil, 0.0);
  rt::Array1<double> death2, n_sync, rms_laser;
  death2.allocate(nwf), n_sync.allocate(nwf), rms_laser.allocate(nwf);
  // Synchronisation shifts the time axis in d.twi so that 0 falls on the bang. It has to run
  // before the loop below, where the bang removal, the noise level and the gates are all given
  // these times.
  for (int wf = 1; wf <= nwf; ++wf)
    zupelbox::syncwav3(d.wave, d.twi, wf, 2, sc, sr, death2, 0.05, n_sync, rms_laser, nwf);

  // wave2 takes the signal after bang removal and wave1 the filtered one. d.wave keeps the raw
  // samples, which the noise measurement still needs.
  rt::RowArray2<double> wave2, wave1, fftwav, fftwav2, noise_spec;
  wave2.allocate(nwf, sc), wave1.allocate(nwf, sc);
  fftwav.allocate(nwf, sc / 2 + 1), fftwav2.allocate(nwf, sc / 2 + 1), noise_spec.allocate(nwf, sc / 2 + 1);
  rt::Array1<double> f, fact, mean_noise_f, amp, amp_t, x_decay, y_decay;
  f.allocate(sc / 2 + 1), fact.allocate(nwf), mean_noise_f.allocate(nwf);
  amp.allocate(nwf), amp_t.allocate(nwf), x_decay.allocate(10), y_decay.allocate(10);
  rt::Array1<int> n_decay;
  n_decay.allocate(nwf);
  // Gate width 0.7 us (n3 = 70). With 0.8 us a line falls on 5 MHz, the
  // high-pass edge, where the filter's ringing from the neighbouring echoes
  // leaks into the gates and biases the line by about 0.17 dB.
  const double ws = 0.7;
  // 100 * 0.7 gives 70 samples, so the lines are 100 / 70 = 1.43 MHz apart. Rounding keeps a
  // product that lands just below a whole number from losing a sample.
  const int n3 = static_cast<int>(std::lround(sr * ws));
  Corr c(nwf, sc, n3);
  matprop::Avg3 lame;
  double dens = 0.0, del = 0.0;
  // The attenuation spectrum is averaged over the shots: a single shot's
  // lines at the band edges carry about 0.5 dB of noise.
  const int last = 41;
  std::vector<double> mean_att(static_cast<std::size_t>(n3 / 2 + 1), 0.0);
  // Waveforms 2 to 41 make 40 shots, which is the last - 1 used as the divisor of the mean below.
  // The two must be changed together.
  for (int wf = 2; wf <= last; ++wf) {
    // Time 0 on the generator's bang crossing (sample 300 at 3.00 us).
    EXPECT_NEAR(d.twi(wf, 300), 0.0, 0.2 / sr) << wf;
    EXPECT_NEAR(rms_laser(wf), ex::kNoiseRms, 0.1 * ex::kNoiseRms) << wf;

    // The order matters: the bang is removed before filtering so that its ringing does not spread
    // into the echoes. The noise level is measured on d.wave, not on the filtered signal.
    zupelbox::rem_bang_sing(d.wave, wave2, d.twi, wf, nwf, sc, 0.25, sr);
    zupelbox::hpfilt_sing(wave2, wave1, f, fftwav, fftwav2, 5.0, 15.0, wf, nwf, sc, sr, 0, 0.25, fact);
    zupelbox::noise_level2(d.twi, d.wave, noise_spec, sc, nwf, wf, 0, 5.0, sr, mean_noise_f);
    int cent = 0;
    rt::Array1<double> lb, rb;
    lb.allocate(2), rb.allocate(2);
    EXPECT_TRUE(zupelbox::window_center_checkcent({.wave = wave1,
                                                   .t = t,
                                                   .twi = d.twi,
                                                   .thick = thick,
                                                   .sc = sc,
                                                   .wf = wf,
                                                   .ws = ws,
                                                   .echo = 1,
                                                   .mat = 1},
                                                  2, 0, {lame, dens, del}, cent, {lb, rb}));
    EXPECT_TRUE(cent == 1 || cent == 2);
    // Removed for each waveform, so that the decay step never finds a file left by the one before.
    fs::remove(rt::scratch("tmp/exp_decay_single.txt"));
    EXPECT_TRUE(zupelbox::window_center_decay({.wave = wave1,
                                               .t = t,
                                               .twi = d.twi,
                                               .thick = thick,
                                               .sc = sc,
                                               .wf = wf,
                                               .ws = ws,
                                               .echo = 1,
                                               .mat = 1},
                                              1, {lame, dens, del}, n_decay, x_decay, y_decay));
    // A fatal check, because the next line reads the first three entries of the decay table. Each
    // echo time must then fall within one sample, 0.01 us, of its multiple of the round trip.
    ASSERT_GE(n_decay(wf), 3) << wf;
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(x_decay(k), k * two_e_v, 1.0 / sr) << wf << " echo " << k;
    // Uses the cent found by window_center_checkcent above and writes the gate bounds straight
    // into c, where the correlation reads them. It must therefore come before c.run.
    EXPECT_TRUE(zupelbox::window_center({.wave = wave1,
                                         .t = t,
                                         .twi = d.twi,
                                         .thick = thick,
                                         .sc = sc,
                                         .wf = wf,
                                         .ws = ws,
                                         .echo = 1,
                                         .mat = 1},
                                        cent, 2, 0.0, {lame, dens, del}, {c.lb, c.rb}, {amp, amp_t}));
    EXPECT_NEAR(del, two_e_v, 1e-3);
    // The first gate must be centred on the first echo and the second on the second, within 5
    // samples.
    EXPECT_NEAR(0.5 * (c.lb(1) + c.rb(1)), two_e_v, 0.05) << wf;
    EXPECT_NEAR(0.5 * (c.lb(2) + c.rb(2)), 2.0 * two_e_v, 0.05) << wf;

    // mean_noise is set again for every waveform because the previous run left a ratio in it.
    c.hcut(wf) = 15.0, c.lcut(wf) = 5.0, c.mean_noise = 0.002;
    c.mean_noise_f = mean_noise_f;
    c.run(wave1, d.twi, wave1, d.twi, wf, sr, 1, 0, 1.0);
    // The correlation peak falls on a sample, so even an exact result can be half a sample, 0.005
    // us, away from the true delay.
    EXPECT_NEAR(c.gxc, two_e_v, 0.5 / sr) << wf;
    // Dividing while adding leaves the finished mean after the last waveform.
    for (int i = 1; i <= n3 / 2 + 1; ++i)
      mean_att[static_cast<std::size_t>(i - 1)] += c.amprat(i) / (last - 1);
    EXPECT_EQ(c.n8, 7);  // 5.71, 7.14, ..., 14.29 MHz (70-point gate spectra)
    EXPECT_EQ(count_lines(tree.read(rt::scratch("tmp/XCorrelation.txt"))), sc + 1);
    EXPECT_EQ(count_lines(tree.read(rt::scratch("tmp/Interpol5.txt"))), std::max(c.n8, c.n6));
  }
  for (int i = 1; i <= n3 / 2 + 1; ++i) {
    const double fi = c.fa(i);
    if (fi < 5.0 || fi > 15.0) continue;
    // The second echo has travelled one round trip further than the first, so the expected loss is
    // the attenuation per millimetre at this frequency times twice the thickness.
    EXPECT_NEAR(mean_att[static_cast<std::size_t>(i - 1)],
                (ex::kAttA + ex::kAttBFerrite * fi * fi * fi) * 2.0 * s.thickness_mm, 0.15)
        << fi;
  }
}

TEST(SignalChain, HeatCoolThicknessFromDilatationAndExpansion) {
  const fs::path folder = kData / "steel_heat_cool";
  zupelbox::NameTable fname;
  fname(4) = (folder / "HeatCool.dt01").string();
  fname(7) = (folder / "HeatCool.d01").string();
  rt::Array1<double> t, ti, timeg, temp, dill, ftrans, thick;
  int nwf = ex::kHeatCoolShots;
  ASSERT_TRUE(zupelbox::read_dt_file(fname, t, ti, nwf, 0));
  ASSERT_EQ(nwf, ex::kHeatCoolShots);
  int nwfg = 0, coldil = 0, coltim = 0, tgle = 0, err = 0, tc = 0;
  zupelbox::FileTable fil;
  zupelbox::defgleeblecol2(fname, fname(7), fname(4), nwfg, timeg, temp, dill, ftrans, fil, coldil, coltim,
                           tgle, 0, err, tc);
  ASSERT_EQ(err, 0);
  thick.allocate(nwf);
  // No real thickness is negative, so a shot that the call skips keeps -1 and fails the comparison
  // below.
  thick.fill(-1.0);
  // Both lengths are in metres: the thickness at the start and the width over which the dilatation
  // was measured. Their units must match, since the strain is the dilatation divided by eid and is
  // then applied to ei.
  const double ei = 0.003, eid = ex::kWidthMm / 1000.0;
  int mode = 1, err_dil = 0;
  zupelbox::thickness(fname, t, ti, thick, ei, nwf, mode, 1, eid, nwfg, timeg, temp, dill, err_dil, 0.0);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(err_dil, 0);
  for (int i = 1; i <= nwf; ++i) {
    // The simulator row strictly after the shot: 0.1 s later.
    const double tr = i * ex::kShotPeriod + ex::kSimPeriod;
    const double tcr = ex::cycle_temperature(tr);
    const double r = ex::strain(tcr, ex::austenite_fraction(tcr, ex::cycle_phase(tr)));
    ASSERT_NEAR(thick(i), ei * (1.0 + r), 1e-9) << i;
  }
  // Expansion mode: one third of the molar-volume strain against 273 K.
  mode = 0;
  zupelbox::thickness(fname, t, ti, thick, ei, nwf, mode, 1, eid, nwfg, timeg, temp, dill, err_dil, 0.0);
  for (int i : {1, 100, 200}) {
    double cle, v0, v, lp, bv, dens, n, covera = 1.0;
    matprop::Err6 e6;
    ASSERT_TRUE(matprop::molarvol(1, cle, 273.0, v0, lp, bv, dens, n, e6, covera));
    ASSERT_TRUE(matprop::molarvol(1, cle, t(i) + 273.0, v, lp, bv, dens, n, e6, covera));
    // For a small strain that is equal in all directions, the length changes by a third of the
    // relative volume change.
    EXPECT_NEAR(thick(i), ei * (1.0 + (v / v0 - 1.0) / 3.0), 1e-12 * ei) << i;
  }
}

TEST(SignalChain, ThicknessModesTable) {
  kolva_test::TempTree tree;
  // These files differ in whether the header names a dilatation column. The times and dilatations
  // themselves come from the arrays filled below.
  const auto nodil = tree.write("sim.d01", "Time(sec) TC1(C)\n(s) (C)\n0 20\n1 20\n2 20\n");
  const auto withdil =
      tree.write("sim2.d01", "Time(sec) TC1(C) Dil(mm)\n(s) (C) (mm)\n0 20 0\n1 20 0\n2 20 0\n");
  zupelbox::NameTable fname;
  rt::Array1<double> t, ti, thick, timeg, dill, temp;
  t.allocate(3), ti.allocate(3), thick.allocate(3), timeg.allocate(3), dill.allocate(3);
  t.fill(1000.0);
  ti(1) = -1.0, ti(2) = 1.0, ti(3) = 5.0;  // before the first, exactly on one, after the last
  timeg(1) = 0.0, timeg(2) = 1.0, timeg(3) = 2.0;
  dill(1) = 1e-5, dill(2) = 2e-5, dill(3) = 2.5e-5;
  // Material 11: 1.2e-5 per K at 1000 C gives 1.015276 ei.
  int mode = 0, err_dil = 0;
  zupelbox::thickness(fname, t, ti, thick, 0.002, 3, mode, 11, 0.010, 3, timeg, temp, dill, err_dil, 1.2e-5);
  // The factor is 1 + 1.2e-5 * 1273, with the shot temperature of 1000 C taken in kelvin.
  EXPECT_NEAR(thick(1), 0.002 * 1.015276, 1e-15);
  // Dilatation mode: the first sample strictly later; a shot after the last
  // simulator time is left alone.
  fname(7) = withdil.string();
  thick.fill(-1.0);
  mode = 1;
  zupelbox::thickness(fname, t, ti, thick, 0.002, 3, mode, 11, 0.010, 3, timeg, temp, dill, err_dil, 1.2e-5);
  // A shot before the first simulator time takes the first row: 1e-5 / 0.01 is a strain of 0.001.
  EXPECT_NEAR(thick(1), 0.002 * (1 + 1e-5 / 0.01), 1e-15);
  // The shot at 1.0 s coincides with the second row but must take the third: 2.5e-5 / 0.01 =
  // 0.0025 gives 0.002005. Accepting an equal time would give 0.002004.
  EXPECT_NEAR(thick(2), 0.002005, 1e-15);
  EXPECT_EQ(thick(3), -1.0);
  // No dilatation column: falls back to expansion.
  fname(7) = nodil.string();
  zupelbox::thickness(fname, t, ti, thick, 0.002, 3, mode, 11, 0.010, 3, timeg, temp, dill, err_dil, 1.2e-5);
  // mode is both input and output: it went in as 1 and comes back as 0, so the caller can see
  // which method was used. The third shot, skipped in dilatation mode, now gets a thickness.
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(err_dil, 1);
  EXPECT_NEAR(thick(3), 0.002 * 1.015276, 1e-15);
}

}  // namespace

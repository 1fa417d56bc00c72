// From a shot of the example dataset to the values the metallurgist reads:
// the signal chain of the analysis window (synchronisation, bang removal,
// filter, noise, gates, cross-correlation), the per-waveform fit script run
// by gnuplot (time of flight, attenuation law) and the velocity step (velocity,
// grain size), checked against the generator's model.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/array.h"
#include "example_data/example_data.h"
#include "measurement/zupelbox_ascan.h"
#include "measurement/zupelbox_bang.h"
#include "measurement/zupelbox_gates.h"
#include "measurement/zupelbox_noise.h"
#include "measurement/zupelbox_simulator.h"
#include "measurement/zupelbox_sync.h"
#include "measurement/zupelbox_thickness.h"
#include "measurement/zupelbox_trigger.h"
#include "measurement/zupelbox_velocity.h"
#include "measurement/zupelbox_xcorr.h"
#include "plots/gnuplot_waveform_fit.h"
#include "example_folders.h"

namespace {

namespace fs = std::filesystem;
namespace ex = example_data;

using example_folders::kData;

// A loaded dataset with its temperatures and thicknesses.
struct Dataset {
  // One row per waveform, numbered from 1; twi holds each row's own time axis in us.
  rt::RowArray2<double> wave, twi;
  // t is in degrees C and thick in metres, each with one entry per waveform.
  rt::Array1<double> t, ti, thick;
  // sr is in MHz once a loader below has returned.
  int nwf = 0, sc = 0, sr = 0;
};

// The plate at room temperature, thickness by expansion.
Dataset plate() {
  Dataset d;
  zupelbox::NameTable fname;
  // Slot 3 names the waveform file; heat_cool() also fills slot 4 with the trigger file and slot 7
  // with the simulator file.
  fname(3) = (kData / ex::kPlateFolder / "Plate_01.ascan").string();
  rt::Array1<float> sat;
  int exi = 0, ver = 0;
  double vc = 0, ts = 0;
  zupelbox::readbinary2(fname, d.wave, d.twi, d.nwf, d.sc, d.sr, vc, exi, 0, ts, 40.96, sat, ver);
  // From Hz to MHz, so that a time in us times sr is a number of samples; analyse() depends on
  // this.
  d.sr /= 1000000;
  // Has to follow readbinary2, which supplies nwf.
  d.t.allocate(d.nwf), d.ti.allocate(d.nwf), d.thick.allocate(d.nwf);
  d.t.fill(ex::kRoomC);
  int mode = 0, err = 0;
  rt::Array1<double> none;
  // Mode 0 with a count of 0 and empty arrays: there is no dilatation record, so the thickness
  // comes from the temperatures set above.
  zupelbox::thickness(fname, d.t, d.ti, d.thick, ex::kThicknessMm / 1000, d.nwf, mode, 1, 0.01, 0, none, none,
                      none, err, 0.0);
  return d;
}

// The heat-and-cool cycle: temperatures from the trigger file, thickness from
// the simulator's dilatation.
Dataset heat_cool() {
  Dataset d;
  const fs::path folder = kData / ex::kHeatCoolFolder;
  zupelbox::NameTable fname;
  fname(3) = (folder / ex::kHeatCoolAscan).string();
  fname(4) = (folder / ex::trigger_name(ex::kHeatCoolAscan)).string();
  fname(7) = (folder / ex::simulator_name(ex::kHeatCoolAscan)).string();
  rt::Array1<float> sat;
  int exi = 0, ver = 0;
  double vc = 0, ts = 0;
  zupelbox::readbinary2(fname, d.wave, d.twi, d.nwf, d.sc, d.sr, vc, exi, 0, ts, 40.96, sat, ver);
  d.sr /= 1000000;
  // The temperature reader gets a copy, so the waveform count in d stays the one from the waveform
  // file.
  int nwf = d.nwf;
  // The ASSERT macros cannot be used in a function that returns a value. After a failure here the
  // loader carries on, and the caller's own checks have to stop the test.
  EXPECT_TRUE(zupelbox::read_dt_file(fname, d.t, d.ti, nwf, 0));
  int nwfg = 0, coldil = 0, coltim = 0, tgle = 0, err = 0, tc = 0;
  rt::Array1<double> timeg, temp, dill, ftrans;
  zupelbox::FileTable fil;
  // Delivers the simulator's time, temperature and dilatation columns and their length nwfg, which
  // the thickness step below takes in mode 1.
  zupelbox::defgleeblecol2(fname, fname(7), fname(4), nwfg, timeg, temp, dill, ftrans, fil, coldil, coltim,
                           tgle, 0, err, tc);
  d.thick.allocate(d.nwf);
  int mode = 1, err_dil = 0;
  zupelbox::thickness(fname, d.t, d.ti, d.thick, ex::kThicknessMm / 1000, d.nwf, mode, 1, ex::kWidthMm / 1000,
                      nwfg, timeg, temp, dill, err_dil, 0.0);
  return d;
}

// What the analysis of one waveform gives back.
struct Result {
  // Delay in us, velocity in mm/us, a and b of the fitted attenuation law, and the grain size as
  // the chosen method returns it.
  double delay, vel, a, b, gs;
};

// The two-echo analysis (echoes 1 and 2) of waveform wf, band 5-15 MHz, gate
// 0.7 us, grain size by method gsmet.
Result analyse(Dataset& d, int wf, int mat, int gsmet) {
  // n3 is the gate length in samples and m the number of lines in its spectrum: at 100 MHz, 70
  // samples and 36 lines. Rounding keeps a product just below a whole number from losing a sample.
  const int nwf = d.nwf, sc = d.sc, sr = d.sr, n3 = static_cast<int>(std::lround(0.7 * sr)), m = n3 / 2 + 1;
  // ws has to stay equal to the 0.7 us that n3 is computed from, or the gates and the spectra no
  // longer describe the same stretch of signal.
  const double ws = 0.7, fcut = 5.0, hcut = 15.0;
  rt::Array1<double> death2, n_sync, rms_laser, f, fact, mean_noise_f, amp, amp_t, hcut_2, lcut_2, fmax_t,
      ampcor, rms_signal, fl_bs, rms_bs, fftwav1, delay, gaux, gauy, fa, amprat, out1, out2, lb, rb, att, bp,
      bp_c, gs, gs_c, fl_cal, de1, de2, de4, dec, bp_err, delay_err, out5, velw;
  // These are indexed by waveform number, so they need the full length nwf although a call uses
  // only entry wf. They start at 0 on every call, so nothing carries over from one shot to the
  // next.
  for (auto* v : {&death2, &n_sync, &rms_laser,  &fact,  &mean_noise_f, &amp,   &amp_t,  &hcut_2,    &lcut_2,
                  &fmax_t, &ampcor, &rms_signal, &fl_bs, &rms_bs,       &delay, &bp,     &bp_c,      &gs,
                  &gs_c,   &fl_cal, &de1,        &de2,   &de4,          &dec,   &bp_err, &delay_err, &velw})
    v->allocate(nwf), v->fill(0.0);
  // Sized by the gate's spectrum, unlike the whole-record spectra below with their sc / 2 + 1
  // lines.
  for (auto* v : {&fa, &amprat, &out1, &out2, &att}) v->allocate(m);
  f.allocate(sc / 2 + 1), fftwav1.allocate(1), lb.allocate(2), rb.allocate(2), out5.allocate(50);
  rt::RowArray2<double> wave2, wave1, fftwav, fftwav2, noise_spec, xc2_wf;
  rt::Array2<double> lbr, rbr, p3, sout1, sout2, out6, att1, a_w, a_x;
  wave2.allocate(nwf, sc), wave1.allocate(nwf, sc), xc2_wf.allocate(nwf, sc);
  fftwav.allocate(nwf, sc / 2 + 1), fftwav2.allocate(nwf, sc / 2 + 1), noise_spec.allocate(nwf, sc / 2 + 1);
  lbr.allocate(2, 1), rbr.allocate(2, 1), p3.allocate(nwf, 3), sout1.allocate(100, 2), sout2.allocate(100, 2);
  out6.allocate(nwf, 40), att1.allocate(nwf, 4), a_w.allocate(nwf, 3), a_x.allocate(nwf, 3);
  rt::Array3<double> co_xcor;
  co_xcor.allocate(3, 2, nwf);
  matprop::Avg3 lame;
  double dens = 0, del = 0;

  // The steps build on one another: synchronisation works on the recorded waveform, bang removal
  // writes wave2, and the filter turns wave2 into wave1, which the gates and the delay use. death2
  // is kept for the velocity step.
  zupelbox::syncwav3(d.wave, d.twi, wf, 2, sc, sr, death2, 0.05, n_sync, rms_laser, nwf);
  zupelbox::rem_bang_sing(d.wave, wave2, d.twi, wf, nwf, sc, 0.25, sr);
  zupelbox::hpfilt_sing(wave2, wave1, f, fftwav, fftwav2, fcut, hcut, wf, nwf, sc, sr, 0, 0.25, fact);
  // Takes the recorded waveform, not the filtered one.
  zupelbox::noise_level2(d.twi, d.wave, noise_spec, sc, nwf, wf, 0, fcut, sr, mean_noise_f);
  // Filled by the first gate search and handed to the second one, so the two calls cannot change
  // places.
  int cent = 0;
  EXPECT_TRUE(zupelbox::window_center_checkcent({.wave = wave1,
                                                 .t = d.t,
                                                 .twi = d.twi,
                                                 .thick = d.thick,
                                                 .sc = sc,
                                                 .wf = wf,
                                                 .ws = ws,
                                                 .echo = 1,
                                                 .mat = mat},
                                                2, 0, {lame, dens, del}, cent, {lb, rb}));
  EXPECT_TRUE(zupelbox::window_center({.wave = wave1,
                                       .t = d.t,
                                       .twi = d.twi,
                                       .thick = d.thick,
                                       .sc = sc,
                                       .wf = wf,
                                       .ws = ws,
                                       .echo = 1,
                                       .mat = mat},
                                      cent, 2, 0.0, {lame, dens, del}, {lb, rb}, {amp, amp_t}));
  // The band limits have to be set before the delay step, which takes both arrays; until here they
  // hold 0. The fit and the velocity step read them again.
  hcut_2(wf) = hcut, lcut_2(wf) = fcut;
  zupelbox::FileTable fit_file;
  zupelbox::Real3 a, w, x, y;
  double tref = 0, fmax = 0, gxc = 0, mean_noise = 0.002, max_amp_rat = 0;
  int n8 = 0, n6 = 0;
  // Waveform and reference are the same arrays here, since method 1 compares two echoes of one
  // waveform. The gates lb and rb come from the searches above; fit_file, the spectra and the
  // amplitude ratios go on to the fit.
  EXPECT_TRUE(zupelbox::delay_meas(
      {.wave = wave1, .waver = wave1, .twi = d.twi, .twir = d.twi, .thick = d.thick, .wfr = 1},
      {.wf = wf,
       .nwf = nwf,
       .sc = sc,
       .sr = sr,
       .n3 = n3,
       .imet = 1,
       .cri = 0,
       .cent = 2,
       .lb = lb,
       .rb = rb,
       .lbr = lbr,
       .rbr = rbr,
       .rave = 0,
       .lcut = lcut_2,
       .gfunc = 1.0,
       .gainrem = 1,
       .mean_noise_f = mean_noise_f,
       .d_th_sn = 3.0,
       .ref_null = 0,
       .func_ref = 0},
      {.gaux = gaux,
       .gauy = gauy,
       .amprat = amprat,
       .fa = fa,
       .out1 = out1,
       .out2 = out2,
       .hcut = hcut_2,
       .tref = tref,
       .fmax = fmax,
       .n8 = n8,
       .n6 = n6,
       .gxc = gxc,
       .fmax_t = fmax_t,
       .ampcor = ampcor,
       .max_amp_rat = max_amp_rat,
       .rms_signal = rms_signal},
      mean_noise, {fit_file, xc2_wf, co_xcor, fl_bs}));
  // Runs the fit in gnuplot and brings back what the velocity step needs: the delay, the decay
  // parameters w and x, and bp. y holds the attenuation law. Calling velocity() earlier would give
  // it the zeros from the setup.
  gnuplot::gnuconfig92z(fit_file, out5, fcut, hcut_2, 1, wf, nwf, de1, de2, de4, p3, d.thick, dec, n3, out1,
                        out2, n8, n6, delay, w, x, gaux, a, fa, amprat, y, 1, 1, velw, gxc, bp, bp_c, "", 1.0,
                        sout1, sout2, bp_err, delay_err, lcut_2, 0, max_amp_rat, 1.0, 0.0, 0.0);
  rt::Fixed1<double, 4> f_at;
  double vel = 0;
  // The inputs not named here, such as kp, nexp and the dspec values, keep their defaults. The
  // frequency axis is that of the gate's spectrum, fa, not the whole-record axis f.
  zupelbox::velocity({.mat = mat,
                      .wf = wf,
                      .nwf = nwf,
                      .imet = 1,
                      .echo = 1,
                      .echo1 = 2,
                      .n3 = n3,
                      .delay = delay,
                      .amprat = amprat,
                      .f = fa,
                      .thick = d.thick(wf),
                      .t = d.t(wf),
                      .w = w,
                      .x = x,
                      .tref = tref,
                      .dead = death2(wf),
                      .fcut = fcut,
                      .hcut = hcut_2,
                      .lcut_2 = lcut_2,
                      .hcut1 = hcut,
                      .gsmet = gsmet,
                      .bp = bp,
                      .bp_c = bp_c},
                     {.vel = vel,
                      .att = att,
                      .out6 = out6,
                      .f_at = f_at,
                      .att1 = att1,
                      .a_w = a_w,
                      .a_x = a_x,
                      .gs = gs,
                      .gs_c = gs_c,
                      .fl_cri_cal = fl_cal});
  return {delay(wf), vel, y(1), y(2), gs(wf)};
}

TEST(WaveformResults, PlateWaveformTenGivesDelayLawAndVelocity) {
  kolva_test::TempTree tree;
  Dataset d = plate();
  // Waveform 10 is analysed below, so a shorter dataset has to end the test here.
  ASSERT_GE(d.nwf, 10);
  const ex::ShotState s = ex::shot_state(ex::kRoomC, ex::Phase::Heating);
  // One round trip, the distance between echoes 1 and 2; mm over mm/us gives us.
  const double two_e_v = 2.0 * s.thickness_mm / s.velocity;
  const Result r = analyse(d, 10, 1, 5);
  // Absolute tolerance in us. The velocity check below is relative, 0.2 %, while b is allowed 10 %
  // because it comes from a fit to noisy spectra.
  EXPECT_NEAR(r.delay, two_e_v, 0.002);
  EXPECT_NEAR(r.b, ex::kAttBFerrite, 0.1 * ex::kAttBFerrite);
  EXPECT_NEAR(r.a, ex::kAttA, 0.02);
  EXPECT_NEAR(r.vel, s.velocity, 0.002 * s.velocity);
  EXPECT_EQ(r.gs, r.b);  // method 5 hands b on
}

TEST(WaveformResults, HeatCoolHoldGivesFiftyMicronsByTheAusteniteLaw) {
  kolva_test::TempTree tree;
  Dataset d = heat_cool();
  ASSERT_EQ(d.nwf, ex::kHeatCoolShots);
  int shots = 0;
  double sum = 0;
  for (int wf = 1; wf <= d.nwf; ++wf) {
    // Shot 1 is taken one period after the start, not at time 0.
    const double time = wf * ex::kShotPeriod;
    if (ex::cycle_phase(time) != ex::Phase::Hold) continue;
    // Checks that the trigger file and the generator's clock agree on this shot; an offset between
    // them would put shots from the ramps into the mean.
    ASSERT_NEAR(d.t(wf), ex::kPeakC, 1.0) << wf;
    // Material 2 with method 2 selects the austenite law.
    const Result r = analyse(d, wf, 2, 2);
    // Method 2 reports 0 when it has no valid grain size, and such a shot would pull the mean down
    // unnoticed.
    EXPECT_GT(r.gs, 0.0) << "shot " << wf;
    sum += r.gs;
    ++shots;
  }
  // One shot's b scatters by about 11 % (1 sigma): the second echo's lines
  // near 15 MHz come back weak against the generator's noise after 12 mm of
  // austenite, and a and b trade off in the fit. Single shots give 41 to
  // 59 um; the hold's shots together give the specimen's 50 um.
  EXPECT_GE(shots, 15);
  // The mean has to lie between 42.5 and 57.5 um. With 15 shots the 11 % scatter shrinks to about
  // 11 / sqrt(15) = 2.8 %, so the limit leaves room for a systematic offset too.
  EXPECT_NEAR(sum / shots, 50.0, 0.15 * 50.0);
}

}  // namespace

// The scan pass of the waveform signal chain on shots of the example plate,
// waveform by waveform: synchronisation, bang removal, filter, noise level,
// gates and the correlation into an open unit, with the settings of the
// plate (100 MHz, gate 0.8 us, 80-point spectra, 3 mm at 20 C). Its work
// arrays are what the pass leaves (tests that check every value, benchmarks
// that time each kernel).
#pragma once

#include <vector>

#include "core/array.h"
#include "materials/matprop_expansion.h"
#include "measurement/zupelbox_bang.h"
#include "measurement/zupelbox_gates.h"
#include "measurement/zupelbox_noise.h"
#include "measurement/zupelbox_sync.h"
#include "measurement/zupelbox_xcorr.h"

namespace example_data {

struct PlateScanPass {
  static constexpr int kSr = 100, kN3 = 80;
  static constexpr double kWs = 0.8;

  // Over the shots `wave` (shots x samples, kept by the caller) with their
  // times `twi`; the correlation writes to the open unit `unit`.
  PlateScanPass(const rt::RowArray2<double>& shots, rt::RowArray2<double> times, int out_unit)
      : wave(shots),
        twi(std::move(times)),
        n(static_cast<int>(shots.ubound(1))),
        sc(static_cast<int>(shots.ubound(2))),
        unit(out_unit) {
    const int m = sc / 2 + 1;
    for (auto* a2 : {&wave2, &wave1}) a2->allocate(n, sc);
    for (auto* a2 : {&fftwav, &fftwav2, &noise_spec}) a2->allocate(n, m);
    for (auto* v : {&t, &thick, &death2, &n_sync, &rms_laser, &fact, &mean_noise_f, &amp, &amp_t, &hcut,
                    &fmax_t, &ampcor, &lcut, &rms_signal, &mean_noise})
      v->allocate(n), v->fill(0.0);
    f.allocate(m);
    for (auto* v : {&fa, &amprat, &out1, &out2}) v->allocate(kN3 / 2 + 1);
    lb.allocate(2), rb.allocate(2);
    lbr.allocate(1, 1), rbr.allocate(1, 1);
    // Touched once here, so that a timed pass does not map them page by page.
    for (auto* a2 : {&wave2, &wave1, &fftwav, &fftwav2, &noise_spec}) a2->fill(0.0);
    t.fill(20.0), thick.fill(0.003), hcut.fill(15.0), lcut.fill(5.0), mean_noise.fill(0.002);
  }

  void sync(int wf) { zupelbox::syncwav3(wave, twi, wf, 2, sc, kSr, death2, 0.05, n_sync, rms_laser, n); }
  void bang(int wf) { zupelbox::rem_bang_sing(wave, wave2, twi, wf, n, sc, 0.25, kSr); }
  void filter(int wf) {
    zupelbox::hpfilt_sing(wave2, wave1, f, fftwav, fftwav2, 5.0, 15.0, wf, n, sc, kSr, 0, 0.25, fact);
  }
  void noise(int wf) { zupelbox::noise_level2(twi, wave, noise_spec, sc, n, wf, 0, 5.0, kSr, mean_noise_f); }
  void gates(int wf) {
    (void)zupelbox::window_center({.wave = wave1,
                                   .t = t,
                                   .twi = twi,
                                   .thick = thick,
                                   .sc = sc,
                                   .wf = wf,
                                   .ws = kWs,
                                   .echo = 1,
                                   .mat = 1},
                                  2, 2, 0.0, {lame, dens, del}, {lb, rb}, {amp, amp_t});
  }
  void delay(int wf) {
    (void)zupelbox::delay_meas2({wave1, wave1, twi, twi, thick, 1},
                                {.wf = wf,
                                 .nwf = n,
                                 .sc = sc,
                                 .sr = kSr,
                                 .n3 = kN3,
                                 .imet = 1,
                                 .cri = 0,
                                 .cent = 2,
                                 .lb = lb,
                                 .rb = rb,
                                 .lbr = lbr,
                                 .rbr = rbr,
                                 .rave = 0,
                                 .lcut = lcut,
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
                                 .hcut = hcut,
                                 .tref = tref,
                                 .fmax = fmax,
                                 .n8 = n8,
                                 .n6 = n6,
                                 .gxc = gxc,
                                 .fmax_t = fmax_t,
                                 .ampcor = ampcor,
                                 .max_amp_rat = max_amp_rat,
                                 .rms_signal = rms_signal},
                                mean_noise, unit);
  }
  // Every kernel on waveform wf, in the pass's order.
  void waveform(int wf) { sync(wf), bang(wf), filter(wf), noise(wf), gates(wf), delay(wf); }

  // What the pass leaves, in a fixed order: the per-shot arrays, the
  // vectors, and the values of the last waveform.
  std::vector<const rt::RowArray2<double>*> shot_arrays() const {
    return {&twi, &wave2, &wave1, &fftwav, &fftwav2, &noise_spec};
  }
  std::vector<const rt::Array1<double>*> vectors() const {
    return {&death2,     &n_sync, &rms_laser, &fact, &mean_noise_f, &amp,    &amp_t,
            &f,          &fa,     &amprat,    &out1, &out2,         &fmax_t, &ampcor,
            &rms_signal, &gaux,   &gauy,      &lb,   &rb,           &hcut,   &mean_noise};
  }
  std::vector<double> values() const { return {del, tref, fmax, gxc, max_amp_rat}; }

  const rt::RowArray2<double>& wave;
  rt::RowArray2<double> twi, wave2, wave1, fftwav, fftwav2, noise_spec;
  rt::Array1<double> t, thick, death2, n_sync, rms_laser, f, fact, mean_noise_f, amp, amp_t, lb, rb, gaux,
      gauy, fa, amprat, out1, out2, hcut, fmax_t, ampcor, lcut, rms_signal, mean_noise;
  rt::Array2<double> lbr, rbr;
  matprop::Avg3 lame;
  double dens = 0, del = 0, tref = 0, fmax = 0, gxc = 0, max_amp_rat = 0;
  int n8 = 0, n6 = 0;
  int n = 0, sc = 0, unit = 0;
};

}  // namespace example_data

// The scan pass of the signal chain (synchronisation, bang removal, filter,
// noise, gates and the correlation into an open unit, waveform by waveform)
// over 2,000 shots tiled from the example plate: every value it leaves in
// its arrays and every byte of its spectra table must stay what they were
// when the digest below was recorded. A change of the storage, of the order
// of the work or of a work array that alters one bit fails here.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/test_tree.h"
#include "core/array.h"
#include "core/files.h"
#include "core/units.h"
#include "materials/matprop_expansion.h"
#include "measurement/zupelbox_ascan.h"
#include "measurement/zupelbox_bang.h"
#include "measurement/zupelbox_gates.h"
#include "measurement/zupelbox_noise.h"
#include "measurement/zupelbox_sync.h"
#include "measurement/zupelbox_xcorr.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWaveforms = 2000, kSamples = 4096, kSr = 100, kN3 = 80, kUnit = 8052;
constexpr double kWs = 0.8;

// FNV-1a over the elements in column-major order whatever the layout.
struct Digest {
  std::uint64_t h = 1469598103934665603ull;
  void add(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class A>
  void array(const A& a) {
    if constexpr (A::rank == 2) {
      for (long j = a.lbound(2); j <= a.ubound(2); ++j)
        for (long i = a.lbound(1); i <= a.ubound(1); ++i) add(&a(i, j), sizeof a(i, j));
    } else {
      add(a.data(), a.size() * sizeof(*a.data()));
    }
  }
};

TEST(ScanPass, EveryValueAndTheSpectraTableAsRecorded) {
  kolva_test::TempTree tree;
  zupelbox::NameTable fname;
  fname(3) = (fs::path(KOLVA_TREE_DIR) / "examples/TRASKEL/steel_plate/Plate_01.ascan").string();
  rt::RowArray2<double> w, t;
  rt::Array1<float> sat;
  int nwf = 0, sc = 0, sr = 0, exi = 0, ver = 1;
  double vc = 0, ts = 0;
  zupelbox::readbinary2(fname, w, t, nwf, sc, sr, vc, exi, 0, ts, 40.96, sat, ver);
  ASSERT_EQ(exi, 1);
  ASSERT_EQ(sc, kSamples);

  // Rows 2..60 of the plate repeated to 2,000 shots.
  const int n = kWaveforms, m = kSamples / 2 + 1;
  rt::RowArray2<double> wave, twi, wave2, wave1, fftwav, fftwav2, noise_spec;
  for (auto* a : {&wave, &twi, &wave2, &wave1}) a->allocate(n, kSamples);
  for (auto* a : {&fftwav, &fftwav2, &noise_spec}) a->allocate(n, m);
  for (int i = 1; i <= n; ++i) {
    const int src = 2 + (i - 1) % (nwf - 1);
    for (int j = 1; j <= kSamples; ++j) wave(i, j) = w(src, j), twi(i, j) = t(src, j);
  }
  rt::Array1<double> tt, thick, death2, n_sync, rms_laser, f, fact, mean_noise_f, amp, amp_t, lb, rb, gaux,
      gauy, fa, amprat, out1, out2, hcut, fmax_t, ampcor, lcut, rms_signal, mean_noise;
  for (auto* v : {&tt, &thick, &death2, &n_sync, &rms_laser, &fact, &mean_noise_f, &amp, &amp_t, &hcut, &fmax_t,
                  &ampcor, &lcut, &rms_signal, &mean_noise})
    v->allocate(n);
  f.allocate(m);
  for (auto* v : {&fa, &amprat, &out1, &out2}) v->allocate(kN3 / 2 + 1);
  lb.allocate(2), rb.allocate(2);
  rt::Array2<double> lbr, rbr;
  lbr.allocate(1, 1), rbr.allocate(1, 1);
  tt.fill(20.0), thick.fill(0.003), hcut.fill(15.0), lcut.fill(5.0), mean_noise.fill(0.002);
  matprop::Avg3 lame;
  double dens = 0, del = 0, tref = 0, fmax = 0, gxc = 0, max_amp_rat = 0;
  int n8 = 0, n6 = 0;

  ASSERT_TRUE(rt::open_unit(kUnit, "pass.txt"));
  for (int wf = 1; wf <= n; ++wf) {
    zupelbox::syncwav3(wave, twi, wf, 2, kSamples, kSr, death2, 0.05, n_sync, rms_laser, n);
    zupelbox::rem_bang_sing(wave, wave2, twi, wf, n, kSamples, 0.25, kSr);
    zupelbox::hpfilt_sing(wave2, wave1, f, fftwav, fftwav2, 5.0, 15.0, wf, n, kSamples, kSr, 0, 0.25, fact);
    zupelbox::noise_level2(twi, wave, noise_spec, kSamples, n, wf, 0, 5.0, kSr, mean_noise_f);
    (void)zupelbox::window_center(
        {.wave = wave1, .t = tt, .twi = twi, .thick = thick, .sc = kSamples, .wf = wf, .ws = kWs, .echo = 1,
         .mat = 1},
        2, 2, 0.0, {lame, dens, del}, {lb, rb}, {amp, amp_t});
    (void)zupelbox::delay_meas2(
        {wave1, wave1, twi, twi, thick, 1},
        {.wf = wf, .nwf = n, .sc = kSamples, .sr = kSr, .n3 = kN3, .imet = 1, .cri = 0, .cent = 2, .lb = lb,
         .rb = rb, .lbr = lbr, .rbr = rbr, .rave = 0, .lcut = lcut, .gfunc = 1.0, .gainrem = 1,
         .mean_noise_f = mean_noise_f, .d_th_sn = 3.0, .ref_null = 0, .func_ref = 0},
        {.gaux = gaux, .gauy = gauy, .amprat = amprat, .fa = fa, .out1 = out1, .out2 = out2, .hcut = hcut,
         .tref = tref, .fmax = fmax, .n8 = n8, .n6 = n6, .gxc = gxc, .fmax_t = fmax_t, .ampcor = ampcor,
         .max_amp_rat = max_amp_rat, .rms_signal = rms_signal},
        mean_noise, kUnit);
  }
  rt::close_unit(kUnit);
  const std::string table = tree.read("pass.txt");

  Digest d;
  for (const auto* a : {&twi, &wave2, &wave1, &fftwav, &fftwav2, &noise_spec}) d.array(*a);
  for (const auto* v : {&death2, &n_sync, &rms_laser, &fact, &mean_noise_f, &amp, &amp_t, &f, &fa, &amprat,
                        &out1, &out2, &fmax_t, &ampcor, &rms_signal, &gaux, &gauy, &lb, &rb, &hcut, &mean_noise})
    d.array(*v);
  for (double v : {del, tref, fmax, gxc, max_amp_rat}) d.add(&v, sizeof v);
  for (int v : {n8, n6}) d.add(&v, sizeof v);
  d.add(table.data(), table.size());
  EXPECT_EQ(table.size(), 1032000u);
  EXPECT_EQ(d.h, 0x2c54c7fb83264a7dull);
}

}  // namespace

// zupelbox: echo gates of one waveform. Echo k arrives near k times the
// two-way transit time del = 2*thick(wf)/v*1e6 us, v = sqrt(lame(3)/dens)
// m/s; each routine refreshes lame (Pa) and dens (kg/m^3) with
// texture::dirmatprop at t(wf) + 273 K unless mat = 11 (the caller's own
// values) and writes del back. A gate is tc - ws/2 .. tc + ws/2 (us) around
// the time tc of the sample on which it is centred; echoes are sought in a
// search window of half-width ws/1.8 (ws/1.3 for the decay table) around the
// expected arrival. lb, rb: slot 1 the first echo, slot 2 the echo under
// analysis. cent: 1 minima, 2 maxima, 3 max/min, 4 min/max (first/second
// echo); another value places no gate.
//
// The extreme of a search window is taken over the window's own samples and
// its sample is the first one inside the window holding that value; a window
// without samples places no gate (the gate keeps its bounds).
// Waveform conventions as in zupelbox_bang.h; t in C, thick in m.
#pragma once

#include <string>

#include "core/array.h"
#include "materials/matprop_types.h"

namespace zupelbox {

// The waveform a routine gates: row wf of wave (V) and twi (us) with sc
// samples, its shot temperature t(wf) (C) and thickness thick(wf) (m); the
// gate width ws (us), the first echo and the material mat.
struct GateWaveform {
  const rt::RowArray2<double>& wave;
  const rt::Array1<double>& t;
  const rt::RowArray2<double>& twi;
  const rt::Array1<double>& thick;
  int sc, wf;
  double ws;
  int echo, mat;
};

// The material each routine refreshes (lame, dens: read as they are with
// mat = 11) and the transit time del it writes.
struct GateMaterial {
  matprop::Avg3& lame;
  double& dens;
  double& del;
};

// The two gates of the current waveform: slot 1 the first echo, slot 2 the
// echo under analysis.
struct Gates {
  rt::Array1<double>& lb;
  rt::Array1<double>& rb;
};

// Peak |wave| in a gate and its time, into element wf.
struct EchoPeak {
  rt::Array1<double>& max_amplitude_echo;
  rt::Array1<double>& max_amplitude_echo_time;
};

// Each routine below refuses, changing nothing and returning false, when
// there are no samples to read (sc < 1) or waveform wf lies outside wave,
// twi, t or thick (a dataset that is not loaded whole); true when it ran.
//
// Two-echo gates: gate 1 on echo `echo`, gate 2 on echo `echo1` searched
// (echo1 - echo)*del after gate 1's centre. del is recomputed unless
// trunc(d_fix_velocity) != 0 (then it is read). The peak is gate 1's.
[[nodiscard]] bool window_center(const GateWaveform& in, int cent, int echo1, double d_fix_velocity,
                                 const GateMaterial& m, const Gates& gates, const EchoPeak& peak);

// Gate (mm, 1) of reference waveform wf on the first-echo extreme of the
// mode; max_amplitude_echo_ref(1) = peak |wave| in it (element 1 whatever mm).
[[nodiscard]] bool window_center_ref(const GateWaveform& in, int cent, int mm, const GateMaterial& m,
                                     rt::Array2<double>& lb, rt::Array2<double>& rb,
                                     rt::Array1<double>& max_amplitude_echo_ref);

// Gate 2 of the current waveform on the second-echo extreme of the mode
// (i_pitch = 0), or both gates pitch_windleft .. pitch_windleft + ws
// (i_pitch = 1); then the peak in gate 2.
[[nodiscard]] bool window_center_cur(const GateWaveform& in, int cent, int i_pitch, double pitch_windleft,
                                     const GateMaterial& m, const Gates& gates, const EchoPeak& peak);

// Echo-decay table: echoes echo .. echo + 9 (search half-width ws/1.3), each
// kept when its peak |wave| exceeds a tenth of the first examined echo's and
// its time is more than 0.25 us after the last kept one. n_decay(wf) kept
// echoes, x_decay(1..n) their times (us), y_decay(1..n) their signed peak
// samples (V). One block is appended to "./bin/tmp/exp_decay_single.txt"
// (cas = 1) or "./bin/tmp/exp_decay_batch.txt" (cas = 2): see decay_record;
// given `table`, the block is appended to it instead and no file is written.
[[nodiscard]] bool window_center_decay(const GateWaveform& in, int cas, const GateMaterial& m,
                                       rt::Array1<int>& n_decay, rt::Array1<double>& x_decay,
                                       rt::Array1<double>& y_decay, std::string* table = nullptr);

// Chooses cent = 1 (minima) or 2 (maxima) by a vote of four windows unless
// set_win_auto = 1 (then nothing changes); leaves the maxima-pass gates in
// the gates and refreshes del, lame, dens.
[[nodiscard]] bool window_center_checkcent(const GateWaveform& in, int echo1, int set_win_auto,
                                           const GateMaterial& m, int& cent, const Gates& gates);

// One record of the echo-decay table, free format: " wf k tk ratio" (a
// leading blank, integers in 12 columns, reals with 17 significant digits
// in 25 columns) and its line end. tk in us; ratio = |A / y1|.
std::string decay_record(int wf, int k, double tk, double ratio);
// The end of a block: two lines holding only blanks.
std::string decay_block_end();

}  // namespace zupelbox

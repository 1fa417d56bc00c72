// Echo gates of one waveform and the echo-decay table.
#include "measurement/zupelbox_gates.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "materials/texture_average.h"
#include "measurement/zupelbox_rows.h"

namespace zupelbox {

namespace {

// Refreshes the material at the shot temperature and returns the two-way
// transit time (us).
double transit_time(const rt::Array1<double>& t, const rt::Array1<double>& thick, int wf, int mat,
                    matprop::Avg3& lame, double& dens) {
  // With material 11 the caller's lame and dens are used as they stand; otherwise they are
  // overwritten here, while mulame and ca are scratch outputs that are dropped.
  if (mat != 11) {
    matprop::Avg3 mulame, ca;
    texture::dirmatprop(mat, t(wf) + 273.0, lame, mulame, ca, dens);
  }
  const double v = std::sqrt(lame(3) / dens);
  // Metres over m/s give seconds, and 1e6 turns them into microseconds: 0.003 m at 6000 m/s gives
  // 2 * 0.003 / 6000 * 1e6 = 1.0 us.
  return 2.0 * thick(wf) / v * 1.0e6;
}

// Waveform wf of sc samples, its temperature and its thickness exist.
bool waveform_present(const rt::RowArray2<double>& wave, const rt::RowArray2<double>& twi,
                      const rt::Array1<double>& t, const rt::Array1<double>& thick, int wf, int sc) {
  // The allocation test comes first so that the bounds are looked at only for an array that
  // exists. wave and twi are tested separately because the searches read columns 1..sc of both at
  // the same index.
  const auto row = [wf, sc](const rt::RowArray2<double>& a) {
    return a.allocated() && wf >= a.lbound(1) && wf <= a.ubound(1) && a.lbound(2) <= 1 && a.ubound(2) >= sc;
  };
  const auto value = [wf](const rt::Array1<double>& a) {
    return a.allocated() && wf >= a.lbound(1) && wf <= a.ubound(1);
  };
  return sc >= 1 && row(wave) && row(twi) && value(t) && value(thick);
}

enum class Extreme { Min, Max };

// How a search compares: window bounds and sample times, and the equality
// that finds the extreme's sample, in single or double precision.
struct Precision {
  bool bounds;
  bool times;
  bool equality;
};
constexpr Precision kSingle{true, true, true};
constexpr Precision kDouble{false, false, false};

// Rounds to float and widens back, so that two doubles differing only beyond single precision
// compare as equal. This can decide whether a sample lying on a window edge is counted.
double as_single(double v) { return static_cast<double>(static_cast<float>(v)); }

// Sample j (1-based) in the window [lo, hi) and the window's extreme: over
// the window's samples only, its first sample in the window holding it. No
// value when the window holds no sample (or only values that are not
// numbers).
struct Found {
  int j;
  double value;
};
std::optional<Found> window_extreme(const rt::RowArray2<double>& wave, const rt::RowArray2<double>& twi, int wf,
                                    int sc, double centre, double half, Extreme which, Precision p) {
  double lo = centre - half, hi = centre + half;
  if (p.bounds) {
    // Both bounds are rounded after centre and half are combined in double, so the rounding
    // happens once per bound.
    lo = as_single(lo);
    hi = as_single(hi);
  }
  // The window's samples, in a work list of the calling thread.
  thread_local std::vector<int> in;
  // The list keeps its capacity between calls on a thread, so its old indices have to be dropped
  // before each search.
  in.clear();
  std::optional<double> best;
  const auto t = rows::row(twi, wf, sc);
  const auto w = rows::row(wave, wf, sc);
  for (int j = 1; j <= sc; ++j) {
    const double tj = p.times ? as_single(t(j)) : t(j);
    // Leaving the loop here relies on sample times that rise along the row. A sample exactly at hi
    // neither ends the scan nor enters the window, since the upper bound is exclusive.
    if (tj > hi) break;
    if (tj >= lo && tj < hi) {
      in.push_back(j);
      const double v = w(j);
      // A NaN taken as the first best would make each later comparison false and hide the real
      // extreme.
      if (std::isnan(v)) continue;
      if (!best || (which == Extreme::Min ? v < *best : v > *best)) best = v;
    }
  }
  if (!best) return std::nullopt;
  for (int j : in) {
    const double v = w(j);
    // In single precision an earlier sample that differs from the extreme only beyond float
    // resolution is accepted, so the gate may be centred on it. In double precision the sample
    // must hold the extreme exactly.
    const bool eq = p.equality ? static_cast<float>(v) == static_cast<float>(*best) : v == *best;
    if (eq) return Found{j, *best};
  }
  return std::nullopt;
}

// Centres gate `slot` on the extreme of the window; returns the centre time.
std::optional<double> centre_gate(const rt::RowArray2<double>& wave, const rt::RowArray2<double>& twi, int wf,
                                  int sc, double centre, double half, Extreme which, Precision p, double ws,
                                  double& lb, double& rb) {
  const auto f = window_extreme(wave, twi, wf, sc, centre, half, which, p);
  if (!f) return std::nullopt;
  // The centre is the stored double time, even when the search compared rounded times. With ws =
  // 0.2 and tc = 1.03 the gate runs from 0.93 to 1.13 us.
  const double tc = twi(wf, f->j);
  lb = tc - ws / 2.0;
  rb = tc + ws / 2.0;
  return tc;
}

// Peak |wave| strictly inside (lb, rb) (0 when the gate holds no sample)
// and the time of the first sample of the gate with that magnitude (time
// unchanged when the gate holds none).
void gate_peak(const rt::RowArray2<double>& wave, const rt::RowArray2<double>& twi, int wf, int sc, double lb,
               double rb, double& peak, double& time) {
  double best = 0.0;
  int at = 0;
  const auto t = rows::row(twi, wf, sc);
  const auto w = rows::row(wave, wf, sc);
  for (int j = 1; j <= sc; ++j) {
    const double tj = t(j);
    if (tj > rb) break;
    // Both edges are exclusive here, unlike the search window, which includes its lower bound.
    if (tj > lb && tj < rb) {
      const double a = std::fabs(w(j));
      if (std::isnan(a)) continue;
      // The test on at accepts the first sample even when its magnitude is 0, so a flat gate still
      // yields a time. The strict comparison keeps the earliest of equal peaks.
      if (at == 0 || a > best) {
        best = a;
        at = j;
      }
    }
  }
  peak = best;
  if (at != 0) time = twi(wf, at);
}

// A cent outside 1..4 would fall through to Min in both functions, so callers test the range
// before they place a gate.
Extreme first_of(int cent) { return cent == 2 || cent == 3 ? Extreme::Max : Extreme::Min; }
Extreme second_of(int cent) { return cent == 2 || cent == 4 ? Extreme::Max : Extreme::Min; }

// Minimum and maximum of a window's samples (0 and 0 for an empty window).
struct MinMax {
  double mn = 0.0, mx = 0.0;
};
MinMax window_minmax(const rt::RowArray2<double>& wave, const rt::RowArray2<double>& twi, int wf, int sc,
                     double centre, double half) {
  const double lo = as_single(centre - half), hi = as_single(centre + half);
  MinMax r;
  bool any = false;
  for (int j = 1; j <= sc; ++j) {
    const double tj = as_single(twi(wf, j));
    if (tj > hi) break;
    if (tj >= lo && tj < hi) {
      const double v = wave(wf, j);
      if (std::isnan(v)) continue;
      // The first sample replaces the initial zeros; otherwise samples of 0.2 and 0.5 would report
      // a minimum of 0 instead of 0.2.
      if (!any) r.mn = r.mx = v;
      r.mn = std::min(r.mn, v);
      r.mx = std::max(r.mx, v);
      any = true;
    }
  }
  return r;
}

}  // namespace

bool window_center(const GateWaveform& in, int cent, int echo1, double d_fix_velocity, const GateMaterial& m,
                   const Gates& gates, const EchoPeak& peak) {
  const auto& wave = in.wave;
  const auto& t = in.t;
  const auto& twi = in.twi;
  const auto& thick = in.thick;
  const int sc = in.sc, wf = in.wf, echo = in.echo, mat = in.mat;
  const double ws = in.ws;
  auto& lame = m.lame;
  double& dens = m.dens;
  double& del = m.del;
  auto& lb = gates.lb;
  auto& rb = gates.rb;
  auto& max_amplitude_echo = peak.max_amplitude_echo;
  auto& max_amplitude_echo_time = peak.max_amplitude_echo_time;
  if (!waveform_present(wave, twi, t, thick, wf, sc)) return false;
  // Computed even when del is to be kept, because the call also refreshes lame and dens.
  const double d = transit_time(t, thick, wf, mat, lame, dens);
  // The cast truncates toward zero, so 0.9 still counts as 0 and del is replaced, while 1.0 keeps
  // the caller's del.
  if (static_cast<long>(d_fix_velocity) == 0) del = d;
  if (cent >= 1 && cent <= 4) {
    const auto tc1 =
        centre_gate(wave, twi, wf, sc, echo * del, ws / 1.8, first_of(cent), kSingle, ws, lb(1), rb(1));
    // The second search starts from the measured first centre, not from a multiple of del. With
    // echo 1, echo1 2, del = 1.0 and a first centre at 1.03 us, it is centred at 2.03 us. Without
    // a first centre, gate 2 keeps its bounds as well.
    if (tc1) {
      // Second window: bounds in double precision.
      const Precision p2{false, true, true};
      (void)centre_gate(wave, twi, wf, sc, *tc1 + (echo1 - echo) * del, ws / 1.8, second_of(cent), p2, ws,
                        lb(2), rb(2));
    }
  }
  // Runs whether or not a gate was placed; the peak then comes from the bounds the caller passed
  // in.
  gate_peak(wave, twi, wf, sc, lb(1), rb(1), max_amplitude_echo(wf), max_amplitude_echo_time(wf));
  return true;
}

bool window_center_ref(const GateWaveform& in, int cent, int mm, const GateMaterial& m,
                       rt::Array2<double>& lb, rt::Array2<double>& rb,
                       rt::Array1<double>& max_amplitude_echo_ref) {
  const auto& wave = in.wave;
  const auto& t = in.t;
  const auto& twi = in.twi;
  const auto& thick = in.thick;
  const int sc = in.sc, wf = in.wf, echo = in.echo, mat = in.mat;
  const double ws = in.ws;
  auto& lame = m.lame;
  double& dens = m.dens;
  double& del = m.del;
  if (!waveform_present(wave, twi, t, thick, wf, sc)) return false;
  del = transit_time(t, thick, wf, mat, lame, dens);
  if (cent >= 1 && cent <= 4)
    (void)centre_gate(wave, twi, wf, sc, echo * del, ws / 1.8, first_of(cent), kSingle, ws, lb(mm, 1),
                      rb(mm, 1));
  // gate_peak needs somewhere to put the peak's time; the reference routine reports the amplitude
  // alone.
  double time = 0.0;
  gate_peak(wave, twi, wf, sc, lb(mm, 1), rb(mm, 1), max_amplitude_echo_ref(1), time);
  return true;
}

bool window_center_cur(const GateWaveform& in, int cent, int i_pitch, double pitch_windleft,
                       const GateMaterial& m, const Gates& gates, const EchoPeak& peak) {
  const auto& wave = in.wave;
  const auto& t = in.t;
  const auto& twi = in.twi;
  const auto& thick = in.thick;
  const int sc = in.sc, wf = in.wf, echo = in.echo, mat = in.mat;
  const double ws = in.ws;
  auto& lame = m.lame;
  double& dens = m.dens;
  double& del = m.del;
  auto& lb = gates.lb;
  auto& rb = gates.rb;
  auto& max_amplitude_echo = peak.max_amplitude_echo;
  auto& max_amplitude_echo_time = peak.max_amplitude_echo_time;
  if (!waveform_present(wave, twi, t, thick, wf, sc)) return false;
  del = transit_time(t, thick, wf, mat, lame, dens);
  // A fixed pitch window bypasses the search and ignores cent. Values other than 0 and 1 leave
  // both gates as they were, and the peak below is read from those bounds.
  if (i_pitch == 1) {
    lb(1) = lb(2) = pitch_windleft;
    rb(1) = rb(2) = pitch_windleft + ws;
  } else if (i_pitch == 0 && cent >= 1 && cent <= 4) {
    (void)centre_gate(wave, twi, wf, sc, echo * del, ws / 1.8, second_of(cent), kDouble, ws, lb(2), rb(2));
  }
  gate_peak(wave, twi, wf, sc, lb(2), rb(2), max_amplitude_echo(wf), max_amplitude_echo_time(wf));
  return true;
}

std::string decay_record(int wf, int k, double tk, double ratio) { return rt::list(wf, k, tk, ratio) + "\n"; }

std::string decay_block_end() {
  const std::string blank = rt::list(" ") + "\n";
  return blank + blank;
}

bool window_center_decay(const GateWaveform& in, int cas, const GateMaterial& m, rt::Array1<int>& n_decay,
                         rt::Array1<double>& x_decay, rt::Array1<double>& y_decay, std::string* table) {
  const auto& wave = in.wave;
  const auto& t = in.t;
  const auto& twi = in.twi;
  const auto& thick = in.thick;
  const int sc = in.sc, wf = in.wf, echo = in.echo, mat = in.mat;
  const double ws = in.ws;
  auto& lame = m.lame;
  double& dens = m.dens;
  double& del = m.del;
  if (!waveform_present(wave, twi, t, thick, wf, sc)) return false;
  // Up to ten echoes can be kept, so x_decay and y_decay must hold elements 1..10. Clearing them
  // removes echoes left from an earlier waveform that kept more.
  for (int i = 1; i <= 10; ++i) x_decay(i) = y_decay(i) = 0.0;
  n_decay(wf) = 0;
  std::string block;
  float threshold = 0.0f;
  double previous = 0.0;  // time of the last kept echo, us
  // Row wf, columns 1 .. sc (there, as checked above), read in place:
  // column j is element j - 1.
  const double* const wave_row = &wave(wf, 1);
  const double* const twi_row = &twi(wf, 1);
  std::vector<int> inside;
  for (int i = 1; i <= 10; ++i) {
    const int k = echo + i - 1;
    del = transit_time(t, thick, wf, mat, lame, dens);
    const double lo = as_single(k * del - ws / 1.3), hi = as_single(k * del + ws / 1.3);
    // Peak magnitude (single precision) over the window's samples, and the
    // first sample of the window that matches it to the millivolt.
    float a = 0.0f;
    inside.clear();
    for (int j = 1; j <= sc; ++j) {
      const double tj = as_single(twi_row[j - 1]);
      if (tj > hi) break;
      if (tj >= lo && tj < hi) {
        inside.push_back(j);
        // A NaN sample leaves a unchanged, because std::max returns its first argument when the
        // comparison is false.
        a = std::max(a, static_cast<float>(std::fabs(wave_row[j - 1])));
      }
    }
    // Matching in whole millivolts can select a sample just before the true peak: with a peak of
    // 0.1234 V the target is 123, and an earlier 0.1229 V also rounds to 123.
    const long target = std::lround(static_cast<double>(a) * 1000.0);
    int jk = 0;
    for (int j : inside) {
      if (std::lround(static_cast<double>(static_cast<float>(std::fabs(wave_row[j - 1]))) * 1000.0) == target) {
        jk = j;
        break;
      }
    }
    // Set before the empty-window test, so if the first window holds no sample the threshold is 0
    // and a later echo needs just a nonzero peak.
    if (i == 1) threshold = a / 10.0f;
    if (jk == 0) continue;
    const double tk = twi(wf, jk);
    // previous starts at 0, so the first kept echo must also lie later than 0.25 us. The spacing
    // rule stops overlapping search windows from recording the same peak twice.
    if (a > threshold && tk > previous + 0.25) {
      const int n = n_decay(wf) + 1;
      n_decay(wf) = n;
      x_decay(n) = tk;
      // Stored before the record is built, because the ratio divides by y_decay(1), which for the
      // first kept echo is this very value. Peaks of 0.8 V and then 0.4 V give ratios of 1 and
      // 0.5.
      y_decay(n) = wave(wf, jk);
      block += decay_record(wf, k, tk, std::fabs(static_cast<double>(a) / y_decay(1)));
      previous = tk;
    }
  }
  // The end mark is added even when no echo was kept, so each waveform processed contributes one
  // block.
  block += decay_block_end();
  if (table) {
    *table += block;
    return true;
  }
  const std::string name =
      cas == 2 ? rt::scratch("tmp/exp_decay_batch.txt") : rt::scratch("tmp/exp_decay_single.txt");
  (void)rt::write_file(name, block, true);
  return true;
}

bool window_center_checkcent(const GateWaveform& in, int echo1, int set_win_auto, const GateMaterial& m,
                             int& cent, const Gates& gates) {
  const auto& wave = in.wave;
  const auto& t = in.t;
  const auto& twi = in.twi;
  const auto& thick = in.thick;
  const int sc = in.sc, wf = in.wf, echo = in.echo, mat = in.mat;
  const double ws = in.ws;
  auto& lame = m.lame;
  double& dens = m.dens;
  double& del = m.del;
  auto& lb = gates.lb;
  auto& rb = gates.rb;
  if (!waveform_present(wave, twi, t, thick, wf, sc)) return false;
  // Returns before del, the material, cent or the gates are touched.
  if (set_win_auto == 1) return true;
  del = transit_time(t, thick, wf, mat, lame, dens);
  cent = 1;
  const double shift = (echo1 - echo) * del;
  const double half = ws / 1.8;
  int a = 0, b = 0;  // votes for the maximum and for the minimum

  // Pass on minima. A window without a centre (no sample found) is empty.
  const MinMax w1 = window_minmax(wave, twi, wf, sc, echo * del, half);
  // A tie, including the 0 and 0 of an empty window, counts for minima in this pass.
  if (std::fabs(w1.mx) > std::fabs(w1.mn)) a = 1;
  else b = 1;
  const auto tc1 = centre_gate(wave, twi, wf, sc, echo * del, half, Extreme::Min, kSingle, ws, lb(1), rb(1));
  // An empty MinMax stands in when there is no first centre, so the vote is still cast, as a tie.
  const MinMax w2 = tc1 ? window_minmax(wave, twi, wf, sc, *tc1 + shift, half) : MinMax{};
  if (std::fabs(w2.mx) > std::fabs(w2.mn)) ++a;
  else ++b;
  if (tc1) (void)centre_gate(wave, twi, wf, sc, *tc1 + shift, half, Extreme::Min, kSingle, ws, lb(2), rb(2));

  // Pass on maxima.
  cent = 2;
  // The same window votes a second time, now with ties going to maxima. A clear polarity therefore
  // counts double, while a tie gives one vote to each side.
  if (std::fabs(w2.mn) > std::fabs(w2.mx)) ++b;
  else ++a;
  std::optional<double> tc1m;
  if (tc1) {
    const Precision p{true, true, false};
    // This search starts one shift after the minimum found for the first echo, and it overwrites
    // slot 1 set by the minima pass.
    tc1m = centre_gate(wave, twi, wf, sc, *tc1 + shift, half, Extreme::Max, p, ws, lb(1), rb(1));
  }
  // Lies a further shift on: with echo 1, echo1 2 and del = 1.0, the voting windows sit near 1, 2,
  // 2 and 3 us.
  const MinMax w3 = tc1m ? window_minmax(wave, twi, wf, sc, *tc1m + shift, half) : MinMax{};
  if (std::fabs(w3.mn) > std::fabs(w3.mx)) ++b;
  else ++a;
  if (tc1m)
    (void)centre_gate(wave, twi, wf, sc, *tc1m + shift, half, Extreme::Max, kSingle, ws, lb(2), rb(2));
  // Four votes are cast in all, and a 2 to 2 tie keeps maxima. If no window holds a sample, the
  // first two ties go to b and the last two to a, so cent ends as 2. The gates are not placed
  // again when cent goes back to 1.
  if (a < b) cent = 1;
  return true;
}

}  // namespace zupelbox

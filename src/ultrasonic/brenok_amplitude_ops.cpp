// Amplitude operations of the Process menu (see the header).
#include "ultrasonic/brenok_amplitude_ops.h"

#include <algorithm>
#include <cmath>

#include "core/state_variables.h"
#include "ultrasonic/brenok_bounds.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_redraw.h"
#include "ultrasonic/scan/brenok_sync_search.h"

namespace brenok {

namespace sv = state_variables;

namespace {

bool can_act() { return sv::flag > 0 && !busy() && sv::submit_clicked == 0 && dataset_usable(); }

bool has_row(const rt::RowArray2<double>& a, long row) {
  return a.allocated() && row >= a.lbound(1) && row <= a.ubound(1);
}

// Every sample of row `row`: x / d (divide) or x * d.
void scale_row(rt::RowArray2<double>& a, long row, double d, bool divide) {
  // An array that is missing or does not reach the row is passed over, so callers need not test
  // the copies and reference arrays first.
  if (!has_row(a, row)) return;
  for (long j = a.lbound(2); j <= a.ubound(2); ++j) a(row, j) = divide ? a(row, j) / d : a(row, j) * d;
}

// Waveforms of the range that the dataset arrays hold.
long first_waveform() { return std::max<long>(sv::wstart, sv::wave.allocated() ? sv::wave.lbound(1) : 1); }
// Gives the last index that wend, wave and the four arrays below all reach: with wend 50 and
// wave_norm ending at 30 it is 30. A missing array counts as 0, which leaves the loops empty when
// they start at 1. wave_rec is not counted; its rows are tested where they are used.
long last_waveform() {
  if (!sv::wave.allocated()) return first_waveform() - 1;
  long hi = std::min<long>(sv::wend, sv::wave.ubound(1));
  for (const rt::Array1<double>* a :
       {&sv::max_amplitude_echo, &sv::max_amplitude_echo_temp, &sv::wave_norm, &sv::wave_rec_held})
    hi = std::min(hi, a->allocated() ? a->ubound(1) : 0L);
  return hi;
}

// Waveform i and the copy Rectify holds of it, scaled together.
void scale_waveform(long i, double d, bool divide) {
  scale_row(sv::wave, i, d, divide);
  if (sv::wave_rec_held(i) == 1.0) scale_row(sv::wave_rec, i, d, divide);
}

void scale_reference(double d, bool divide) {
  for (rt::RowArray2<double>* a : {&sv::waver, &sv::wave1r, &sv::wave2r}) scale_row(*a, sv::wfr, d, divide);
}

}  // namespace

void normalize_waveform(int idd) {
  if (!can_act()) return;
  // Reference rows: divided by their echo maximum; repeated presses multiply
  // the divisor in force so that De-Normalize undoes them all.
  if (has(sv::max_amplitude_echo_ref, 1) && has(sv::max_amplitude_echo_ref_temp, 1)) {
    const double r = sv::max_amplitude_echo_ref(1);
    if (r > kSmallestAmplitude) {
      scale_reference(r, true);
      const double before = sv::max_amplitude_echo_ref_temp(1);
      sv::max_amplitude_echo_ref_temp(1) = before != 0.0 ? before * r : r;
    }
  }
  for (long i = first_waveform(); i <= last_waveform(); ++i) {
    const double m = sv::max_amplitude_echo(i);
    // Written as a negation so that a NaN maximum is skipped too. A skipped waveform keeps its
    // samples, divisor and mark.
    if (!(m > kSmallestAmplitude)) continue;
    scale_waveform(i, m, true);
    // Must run before the mark is set. A first press with maximum 0.5 stores 0.5; a second with
    // 0.8 stores 0.4, the product De-Normalize needs. Without the mark, an old divisor is
    // replaced, not multiplied.
    sv::max_amplitude_echo_temp(i) = sv::wave_norm(i) == 1.0 ? sv::max_amplitude_echo_temp(i) * m : m;
    sv::wave_norm(i) = 1.0;
  }
  optim_sync_level(idd);
  doplot(idd);
  show_status("Wavefrom normalization completed", idd);
}

void denormalize_waveform(int idd) {
  if (!can_act()) return;
  // Only what Normalize divided is multiplied back.
  if (has(sv::max_amplitude_echo_ref_temp, 1) && sv::max_amplitude_echo_ref_temp(1) != 0.0) {
    scale_reference(sv::max_amplitude_echo_ref_temp(1), false);
    // Zero marks the rows as undivided, so a second press does not multiply them again.
    sv::max_amplitude_echo_ref_temp(1) = 0.0;
  }
  for (long i = first_waveform(); i <= last_waveform(); ++i) {
    // Waveforms outside the present range keep mark and divisor, so a later press with a wider
    // range can still restore them.
    if (sv::wave_norm(i) != 1.0) continue;
    scale_waveform(i, sv::max_amplitude_echo_temp(i), false);
    sv::wave_norm(i) = 0.0;
  }
  optim_sync_level(idd);
  doplot(idd);
  show_status("Wavefrom denormalization completed", idd);
}

void rectify_waveform(int idd) {
  if (!can_act()) return;
  for (long i = first_waveform(); i <= last_waveform(); ++i) {
    // Without a row to hold the copy the signs could not be brought back, so such a waveform is
    // left as it is.
    if (!has_row(sv::wave_rec, i)) continue;
    const long lo = std::max(sv::wave.lbound(2), sv::wave_rec.lbound(2));
    const long hi = std::min(sv::wave.ubound(2), sv::wave_rec.ubound(2));
    for (long j = lo; j <= hi; ++j) {
      // The copy must come first, as the next line loses the sign.
      sv::wave_rec(i, j) = sv::wave(i, j);
      sv::wave(i, j) = std::fabs(sv::wave(i, j));
    }
    sv::wave_rec_held(i) = 1.0;
  }
  i_rectify = 1;
  doplot(idd);
  show_status("Wavefrom rectification completed", idd);
}

void derectify_waveform(int idd) {
  if (!can_act()) return;
  // Only waveforms whose copy Rectify took for this dataset are restored.
  for (long i = first_waveform(); i <= last_waveform(); ++i) {
    // The held mark stays at 1 after the restore, so the copy goes on following Normalize and
    // De-Normalize and another press writes samples at the current scale.
    if (sv::wave_rec_held(i) != 1.0 || !has_row(sv::wave_rec, i)) continue;
    const long lo = std::max(sv::wave.lbound(2), sv::wave_rec.lbound(2));
    const long hi = std::min(sv::wave.ubound(2), sv::wave_rec.ubound(2));
    for (long j = lo; j <= hi; ++j) sv::wave(i, j) = sv::wave_rec(i, j);
  }
  i_rectify = 0;
  doplot(idd);
  show_status("Wavefrom derectification completed", idd);
}

}  // namespace brenok

// zupelbox: synchronisation of a waveform on the generating laser pulse.
// Time 0 is put where the signal first reaches the threshold nlevel (volts)
// in magnitude, interpolated between the two samples around the crossing;
// only the time row twi(wf, .) (us) moves, never the samples. sr in MHz.
// The crossing index c is the sample before the first sample that reaches
// the threshold.
#pragma once

#include "core/array.h"

namespace zupelbox {

// Synchronises row wf: crossing searched over samples 1..min(600, sc) with
// |w| (double) >= nlevel taken in single precision; c = 450 when none (or at
// sample 1). wfr and nwf have no effect. A flat pair of samples at the
// crossing gives no sub-sample shift.
void syncwav3r(const rt::RowArray2<double>& wave1, rt::RowArray2<double>& twi, int wf, int wfr, int nwf, int sc,
               int sr, double nlevel);

// Synchronises row wf like syncwav3r, with the search over 1..sc and both
// |w| and nlevel in single precision, and returns per waveform (element wf):
// death2 (us) the time at which waveform wf_ref of the same array crosses the
// threshold on this row's new time axis (kept when the sample after the
// crossing lies within the threshold), rms_laser_noise (V) the RMS of the
// leading samples earlier than -5/sr us and n_sync their peak over that RMS
// (both 0 when there are none or they are silent). nwf is not used.
void syncwav3(const rt::RowArray2<double>& wave1, rt::RowArray2<double>& twi, int wf, int wf_ref, int sc, int sr,
              rt::Array1<double>& death2, double nlevel, rt::Array1<double>& n_sync,
              rt::Array1<double>& rms_laser_noise, int nwf);

// Screening of row wf: sample 1 of every row of wave1 is set to 0; the
// crossing is the first sample j > 20 (up to min(1000, sc)) with |w(j)| >=
// nlevel. Without one: error = 1, n_sync(wf) = 0, rms_laser_noise(wf) kept.
// Otherwise error = 0, rms_laser_noise(wf) = sqrt(sum of w^2 over 1..j-5 /
// (j - 10)) and n_sync(wf) = RMS of samples j-4..j+1 (those that exist) over
// it. twi is not used.
void syncwav4(rt::RowArray2<double>& wave1, const rt::RowArray2<double>& twi, int wf, int sc, double nlevel,
              rt::Array1<double>& rms_laser_noise, rt::Array1<double>& n_sync, int& error);

}  // namespace zupelbox

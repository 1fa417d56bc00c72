// brenok: the two passes that run over many waveforms of the loaded dataset
// without redrawing between them. The measuring pass of the single scan gates
// every waveform of the range wstart .. wend, measures its delay and noise,
// evaluates the signal-to-noise and backscatter criteria, stores its
// attenuation spectrum (att2, dB/mm) and the start values of the spectral
// fits (k_1, k_4, k_5, k_6), writes its spectra block into
// ./bin/tmp/b_Interpol5.txt and, after the last waveform, fits the echo decays
// of the whole range with one gnuplot run. The synchronisation pass rates the
// synchronisation of every waveform at the trigger level nlevel.
#pragma once

#include "core/array.h"
#include "core/scratch.h"

namespace brenok {

// Unit on which the measuring pass holds ./bin/tmp/b_Interpol5.txt open.
inline constexpr int kBlockFileUnit = 8051;

// The measuring pass over ii = wstart .. wend (waveform min(ii, entries of
// t)). Sets fit_file(1..11) to the single scan's working files under
// ./bin/tmp/, creates b_Interpol.txt (empty) and b_Interpol5.txt anew, and
// fills the first half of the progress bar. STOP (stop_status = 1, tested
// before each waveform) ends the pass at once, without the decay fits; the
// waveforms done keep their results. Otherwise the bar ends at 60 and the
// decay results (time_decay_1, time_decay_2, their errors, delay_dec) of the
// range are fitted (fit_decay false: left to the caller, on decay_table()).
// Leaves ii = wend + 1 and wf at the last waveform.
void ana_waveform2(int idd = 0, bool fit_decay = true);
// The batch echo table the measuring pass writes for the decay fits.
inline std::string decay_table() { return rt::scratch("tmp/exp_decay_batch.txt"); }

// The synchronisation pass over every waveform: n_sync, rms_laser_noise and
// the rating dc_fl_cri_sync(mm_scan, wf) (see sync_rating). Row mm_scan must
// lie inside dc_fl_cri_sync for a rating to be stored.
void ana_waveform3(int idd = 0);

// Body of the guarded synchronisation entry (batch_calc2_m2): i_flag_batch =
// 1 and stop_status = 0 while it runs, flag_pos = 0, then ana_waveform3. The
// synchronisation optimum runs it directly for each trial level after setting
// nlevel and mm_scan.
void batch_calc2_m2_body(int idd = 0);

// Rating of one waveform's synchronisation in [0, 1]: 0 when the screening
// failed (error = 1), else n_sync / (3 d_th_n) - 1/3 limited to [0, 1]
// (0 at the threshold, 1 at four times it).
double sync_rating(double n_sync, double d_th_n, int error);

// The largest of the values of a (the 50 fit results out5), not-a-number
// values passed over; not-a-number when all are.
double largest_number(const rt::Array1<double>& a);

// Backscatter criterion of one waveform: R = rms_signal / rms_bs_ampl; 1 when
// R < threshold, 0 when R >= threshold, previous when R is not a number.
double criterion_bs(double rms_signal, double rms_bs_ampl, double threshold, double previous);

}  // namespace brenok

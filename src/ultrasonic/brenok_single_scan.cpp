// Batch drivers of the ultrasonic window (see the header).
#include "ultrasonic/brenok_single_scan.h"

#include <algorithm>
#include <filesystem>

#include "core/format.h"
#include "core/scratch.h"
#include "core/state_variables.h"
#include "kit/kit.h"
#include "measurement/zupelbox_sync.h"
#include "ultrasonic/brenok_analysis_waveform.h"
#include "ultrasonic/brenok_analysis_windowing.h"
#include "ultrasonic/brenok_batch_passes.h"
#include "ultrasonic/brenok_fit_scripts.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_redraw.h"

namespace brenok {

namespace sv = state_variables;

namespace {

// i_flag_batch is 1 while a pass below is at work, so a second batch asked for in the meantime is
// turned away.
bool may_start() { return dataset_usable() && sv::i_flag_batch == 0; }

}  // namespace

void batch_calc(int idd) {
  if (!may_start()) return;
  RunGuard run;
  (void)rt::readl_str(sv::cswn, sv::wstart);
  (void)rt::readl_str(sv::cewn, sv::wend);
  for (int wf = sv::wstart; wf <= sv::wend - 1; ++wf) {
    sv::wf = wf;
    ana_waveform(idd);
    // Raised only around the plot, so code outside doplot sees 0 again.
    sv::co2 = 1;
    doplot(idd);
    sv::co2 = 0;
    sv::gaux.release();
    sv::gauy.release();
  }
}

void batch_calc2_m1(int idd) {
  std::error_code ec;
  // Done before the start test, so even a refused start leaves no status file from an earlier
  // batch. With the error_code overload a missing file does not throw.
  std::filesystem::remove(rt::scratch("tmp/status_file_batch.txt"), ec);
  if (!may_start()) return;
  RunGuard run;
  sv::i_flag_batch = 1;
  sv::stop_status = 0;
  if (sv::i_deep_scan_running == 0) readfiles(idd);
  sv::fl_cri_sync.fill(2.0);
  sv::flag_pos.fill(0.0);
  // The decay fits run with the fitting stage, after the band ratio.
  ana_waveform2(idd, false);
  // stop_status was zeroed above, so 1 here means the measuring was stopped. The band ratio and
  // the plot still run after a stop; only the fits are left out.
  const bool measured = sv::stop_status != 1;
  bravimetron(idd);
  if (measured) decay_and_spectral_fits(decay_table(), idd);
  doplot(idd);
  // Without this reset may_start would refuse each later batch.
  sv::i_flag_batch = 0;
}

void batch_calc2_m2(int idd) {
  if (!may_start()) return;
  batch_calc2_m2_body(idd);
}

void batch_calc2_m3(int idd) {
  if (!may_start()) return;
  batch_calc2_m3_body(idd);
}

// Makes no start test of its own; batch_calc2_m3 does that before calling it.
void batch_calc2_m3_body(int idd) {
  RunGuard run;
  sv::i_flag_batch = 1;
  sv::stop_status = 0;
  sv::flag_pos.fill(0.0);
  // With fewer than three waveforms nwf - 2 names none: the first stands in.
  sv::wf_ref_temp = std::max(sv::wf_ref <= sv::nwf ? sv::wf_ref : sv::nwf - 2, 1);
  log_message(">> Synchronizing zeroes for current file...", idd);
  for (sv::ii = 1; sv::ii <= sv::nwf; ++sv::ii) {
    sv::wf = sv::ii;
    show_progress(std::min(200.0f * static_cast<float>(sv::ii) / static_cast<float>(sv::nwf), 100.0f));
    zupelbox::syncwav3(sv::wave, sv::twi, sv::wf, sv::wf_ref_temp, sv::sc, sv::sr, sv::death2, sv::nlevel,
                       sv::n_sync, sv::rms_laser_noise, sv::nwf);
  }
  sv::i_flag_batch = 0;
}

void bravimetron(int) {
  const int entries = static_cast<int>(sv::t.size());
  // The smallest of three limits, so no index passes the end of the spectrum or the frequency
  // array. With sc = 1024 the first limit is 513.
  const long lines = std::min<long>({sv::sc / 2 + 1, sv::fftwav2.ubound(2), static_cast<long>(sv::f.size())});
  for (sv::ii = sv::wstart; sv::ii <= sv::wend; ++sv::ii) {
    // Waveforms past the last entry of t fall on that entry: with 5 entries, ii = 7 works on entry
    // 5 again.
    const int wf = std::min(sv::ii, entries);
    double total = 0.0, band = 0.0;
    for (long i = 1; i <= lines; ++i) {
      total += sv::fftwav2(wf, i);
      // Both bounds are exclusive: a line exactly at f_low_pitch or f_high_pitch counts in the
      // total but not in the band.
      if (sv::f(i) > sv::f_low_pitch && sv::f(i) < sv::f_high_pitch) band += sv::fftwav2(wf, i);
    }
    sv::ratio_freq_spec1(wf) = band / total;
    sv::ratio_freq_spec(wf) = total;
  }
}

}  // namespace brenok

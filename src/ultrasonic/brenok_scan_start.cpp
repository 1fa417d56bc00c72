// SUBMIT of the Setting window (see the header).
#include "ultrasonic/brenok_scan_start.h"

#include <algorithm>
#include <cstdint>

#include "core/clock.h"
#include "core/state_variables.h"
#include "ultrasonic/brenok_analysis_gain.h"
#include "ultrasonic/brenok_grading.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_menus.h"
#include "ultrasonic/brenok_readback.h"
#include "ultrasonic/brenok_single_scan.h"
#include "ultrasonic/scan/brenok_complete_scan.h"

namespace brenok {

namespace sv = state_variables;

ScanSteps& scan_steps() {
  static ScanSteps steps{readwindowing, attenuation_gain, batch_calc2_m1,
                         gives_grades2, savefile,         complete_scan_launch};
  return steps;
}

void reset_scan_steps() {
  scan_steps() = ScanSteps{readwindowing, attenuation_gain, batch_calc2_m1,
                           gives_grades2, savefile,         complete_scan_launch};
}

namespace {

// Result arrays of the single scan: one scan row, nwf waveforms (a negative
// nwf counts as 0), every element 0, in the order the scan allocates them.
void renew_single_scan_arrays() {
  const long n = std::max(sv::nwf, 0);
  for (rt::Array2<double>* a :
       {&sv::dc_fl_cri_ligh, &sv::dc_fl_cri_sync, &sv::dc_fl_cri_bs, &sv::dc_fl_cri_fit, &sv::dc_fl_cri_lnoi,
        &sv::dc_fl_cri_cal, &sv::d_confidence}) {
    a->release();
    a->allocate(1, n);
    a->fill(0.0);
  }
  sv::frac_freq.release();
  sv::frac_freq.allocate(1);
  sv::frac_freq.fill(0.0);
  for (rt::Array2<double>* a : {&sv::d_bp_scan, &sv::d_gs_scan, &sv::d_conf_scan}) {
    a->release();
    a->allocate(1, n);
    a->fill(0.0);
  }
  sv::deep_d_confidence.release();
  sv::deep_d_confidence.allocate(n);
  sv::deep_d_confidence.fill(0.0);
  sv::ind_d_conf.release();
  sv::ind_d_conf.allocate(n);
  sv::ind_d_conf.fill(0);
  for (rt::Array1<double>* a : {&sv::deep_bp, &sv::deep_gs}) {
    a->release();
    a->allocate(n);
    a->fill(0.0);
  }
}

void single_scan(int idd) {
  show_status("Single scan starting ... ", idd);
  log_message(fmtl("(A,I2,A,F4.1,A,F4.1)", "Start single scan on Echo ", sv::echo, " Fmin ", sv::lcut,
                   " Fmax ", sv::hcut),
              idd);
  const std::int64_t t1 = rt::tick_count();
  sv::submit_clicked = 1;
  scan_steps().reference_gain(idd);
  if (stop_pressed()) {
    // STOP during the read-back or the gain: no pass is started.
    show_status("Single scan stopped", idd);
    log_message(">> Single scan stopped", idd);
    sv::submit_clicked = 0;
    return;
  }
  scan_steps().single_batch(idd);

  {
    FlagGuard scan_mode(sv::i_deep_scan_running2);
    renew_single_scan_arrays();
    sv::mm_scan = 1;
    reset_rejections();
    scan_steps().grading(idd);
    sv::good_waveform = 0;  // counted by the export; none when it does not run
    if (sv::flag > 0) scan_steps().export_results(idd);
  }
  const std::int64_t t2 = rt::tick_count();

  // The waveforms graded are wf1 .. wf (the grading leaves wf at the end of
  // the range); those not accepted by the export are the rejected ones.
  const int rejected = std::max(0, sv::wf - sv::wf1 + 1 - sv::good_waveform);
  const double seconds = static_cast<double>(t2 - t1) / static_cast<double>(rt::tick_rate());
  log_message(scan_summary_line(rejected, sv::good_waveform, seconds), idd);
  for (const std::string& l : rejection_lines(rejections())) log_message(l, idd);
  sv::submit_clicked = 0;
}

}  // namespace

std::string scan_summary_line(int rejected, int accepted, double seconds) {
  return fmtl("(A,A,I5,A,I5,A,F8.3,A)", ">> Scan summary ", " Rej. ", rejected, " Acc. ", accepted, "(",
              seconds, "s)\r");
}

void scan_start(int idd) {
  if (sv::submit_clicked != 0) return;
  if (busy()) {
    // A read-back (or a load or search) is running: the press cannot be
    // taken now, and a press that does nothing must not look taken.
    show_status("SUBMIT not taken: a run is in progress. Press SUBMIT again when it ends.", idd);
    log_message("$$ SUBMIT was pressed while a run was in progress and is not taken: press it again.", idd);
    return;
  }
  if (sv::flag < 1 || !dataset_usable()) return;
  forget_stop();
  scan_steps().readback(idd);
  if (sv::i_scan_calc == 1) single_scan(idd);
  else if (sv::i_scan_calc == 2) scan_steps().complete(idd);
  else
    log_message("?? SUBMIT does nothing: the scan type is " + std::to_string(sv::i_scan_calc) +
                    ", neither 1 (single) nor 2 (complete). Choose one in the SETTINGS window.",
                idd);
}

}  // namespace brenok

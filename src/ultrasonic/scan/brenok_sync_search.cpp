// Synchronisation threshold search (see the header).
#include "ultrasonic/scan/brenok_sync_search.h"

#include <cmath>
#include <filesystem>
#include <optional>

#include "core/files.h"
#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "plots/gnuplot_scan_setup_figs.h"
#include "ultrasonic/brenok_analysis_windowing.h"
#include "ultrasonic/brenok_bounds.h"
#include "ultrasonic/brenok_grading.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_redraw.h"
#include "ultrasonic/brenok_single_scan.h"
#include "ultrasonic/report/brenok_report_figures.h"

namespace brenok {

namespace sv = state_variables;
namespace fs = std::filesystem;

double sync_trial_level(int k) {
  // Single-precision constants: 0.0199999996 and 0.0099999998.
  return static_cast<double>(0.02f + 0.01f * static_cast<float>(k - 1));
}

int sync_rating(double mean) { return static_cast<int>(std::lround(100.0 * mean)); }

SyncChoice choose_sync_level(const std::array<double, 20>& ratings, int nwf) {
  const double limit = nwf != 0 ? 100.0 * (nwf - 2) / nwf : 0.0;
  if (ratings[19] > limit) return {static_cast<double>(0.17f), 16};
  int best = 1;
  for (int k = 2; k <= 20; ++k)
    if (ratings[k - 1] > ratings[best - 1]) best = k;
  return {sync_trial_level(best), best};
}

namespace {

// The grading record covers scan row 1 and waveforms 1 .. nwf.
bool record_covers() {
  const auto& a = sv::dc_fl_cri_sync;
  return sv::nwf >= 1 && a.allocated() && a.lbound(1) <= 1 && a.ubound(1) >= 1 && a.lbound(2) <= 1 &&
         a.ubound(2) >= sv::nwf;
}

// Sum of the synchronisation criterion of row 1 over all waveforms.
double sync_sum() {
  double sum = 0.0;
  if (!record_covers()) return 0.0;
  for (int w = 1; w <= sv::nwf; ++w) sum += sv::dc_fl_cri_sync(1, w);
  return sum;
}

void analyse(bool loaded, int idd) {
  sv::mm_scan = 1;
  if (loaded) {
    readfiles(idd);
    batch_calc2_m2(idd);
  }
}

// The scan grading can run over wstart .. wend in row 1.
bool grading_fits() {
  if (!record_covers() || sv::wstart < 1 || sv::wend > sv::nwf || !has(sv::frac_freq, 1)) return false;
  for (const auto* a :
       {&sv::d_confidence, &sv::dc_fl_cri_lnoi, &sv::dc_fl_cri_bs, &sv::dc_fl_cri_fit, &sv::dc_fl_cri_cal})
    if (!a->allocated() || a->ubound(1) < 1 || a->ubound(2) < sv::wend) return false;
  for (const auto* a : {&sv::mean_noise, &sv::bp, &sv::bp_err, &sv::ti, &sv::t, &sv::n_sync, &sv::gs_m1})
    if (!has(*a, sv::wend)) return false;
  return true;
}

}  // namespace

void optim_sync_level(int idd) {
  // Every trial analyses the dataset: nothing to search in one that a
  // stopped load left half replaced.
  if (!dataset_usable()) return;
  sv::optim_test = 1;
  const std::string stem = report_stem(figure_name(sv::fname(1)));
  show_status("Search optimum synchronization threshold", idd);
  sv::sync_frac.release();
  sv::sync_frac.allocate(20);
  const bool loaded = sv::flag > 0;
  const double n = static_cast<double>(sv::nwf);
  int shown = 1;
  if (sv::sync_auto == 1) {
    std::array<double, 20> ratings{};
    rt::TextWriter trials("reporting/source/content/temp_nlevel.txt");
    for (int k = 1; k <= 20; ++k) {
      sv::nlevel = sync_trial_level(k);
      analyse(loaded, idd);
      const double sum = sync_sum(), mean = sv::nwf > 0 ? sum / n : 0.0;
      if (trials.ok()) trials.list(sv::nlevel, mean, sum, n);
      sv::sync_frac(k) = ratings[k - 1] = sync_rating(mean);
      show_status(fmtl("('>> Sync Threshold: 'F5.3,' V ','Rating: ',1I5)", sv::nlevel,
                       static_cast<int>(sv::sync_frac(k))),
                  idd);
      kit::poll();
    }
    trials.close();
    const SyncChoice c = choose_sync_level(ratings, sv::nwf);
    sv::nlevel = c.nlevel;
    shown = c.trial;
    (void)gnuplot::gnuconfig107(stem, sv::nlevel, sv::ope_system);
  } else {
    sv::nlevel = sv::d_sync_auto_val;
    analyse(loaded, idd);
    const double mean = sv::nwf > 0 ? sync_sum() / n : 0.0;
    sv::sync_frac(1) = sync_rating(mean);
  }
  log_message(fmtl("('>> Sync Threshold: ',F5.3 , '   Rating: ',1I5, ' %')", sv::nlevel,
                   static_cast<int>(sv::sync_frac(shown))),
              idd);
  sv::mm_scan = 1;
  if (loaded) {
    readfiles(idd);
    batch_calc2_m3(idd);
  }
  if (grading_fits()) gives_grades2(idd);
  // Noise file: opened only when its first line comes, so that a single
  // waveform leaves the grading's version in place.
  {
    std::optional<rt::TextWriter> noise;
    for (int w = 1; w <= sv::nwf - 1; ++w) {
      if (!has(sv::ti, w) || !has(sv::rms_laser_noise, w) || !has(sv::n_sync, w)) break;
      if (!noise) noise.emplace(fs::path("reporting/source/content/temp1.txt"));
      noise->list(sv::ti(w), sv::rms_laser_noise(w), sv::n_sync(w) * sv::rms_laser_noise(w), sv::n_sync(w));
    }
    if (noise) noise->close();
  }
  plot_dist_sync(idd);
  (void)gnuplot::gnuconfig108(stem, sv::ope_system);
  doplot(idd);
  show_status(fmtl("('>> SYNC THRESHOLD SET TO  ',F5.3)", sv::nlevel), idd);
}

}  // namespace brenok

// Waveform grading: one criteria function shared by the grading of the
// displayed waveform and the scan grading.
#include "ultrasonic/brenok_grading.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "core/files.h"
#include "core/format.h"
#include "core/state_variables.h"

namespace brenok {

namespace sv = state_variables;
namespace fs = std::filesystem;

double grade_ramp(double x, double th, double severity) {
  const double v = x / (th * (severity - 1.0)) + 1.0 / (1.0 - severity);
  if (v > 1.0) return 1.0;
  if (v <= 0.0) return 0.0;
  return v;  // includes NaN: both tests fail
}

namespace {

// Criteria of waveform w at row m. In the scan grading a signal-to-noise
// grade that is not a number is stored as 0 and the bandwidth test applies.
void grade_criteria(long m, long w, bool scan) {
  double sn = grade_ramp(sv::mean_noise(w), sv::d_th_sn, sv::severity);
  if (scan && std::isnan(sn)) sn = 0.0;
  sv::dc_fl_cri_lnoi(m, w) = sn;
  sv::dc_fl_cri_bs(m, w) = grade_ramp(sv::rms_signal(w) / sv::rms_bs_ampl(w), sv::d_th_bs, sv::severity);
  double fit = 1.0 - 100.0 * std::fabs(sv::bp_err(w) / sv::bp(w)) / sv::d_th_err;
  if (!(fit > 0.0)) fit = 0.0;  // 0 or less, or not a number
  sv::dc_fl_cri_fit(m, w) = fit;
  if (scan && sv::hcut_2(w) > sv::fmax_t2(w)) {
    ++sv::ind_frac_freq;
    sv::dc_fl_cri_fit(m, w) = 0.0;
  }
  if (sv::fl_cri_cal(w) == 1.0) sv::dc_fl_cri_cal(m, w) = 0.0;
  else if (sv::fl_cri_cal(w) == 0.0) sv::dc_fl_cri_cal(m, w) = 1.0;  // idle (2): left as it stands
}

// A table of the report figures, begun only when its first line comes, so a
// scan that writes none keeps the former content; it replaces the file,
// complete, when the grading ends.
class LazyTable {
 public:
  explicit LazyTable(fs::path p) : path_(std::move(p)) {}
  void line(const std::string& s) {
    if (!out_) out_.emplace(path_);
    out_->line(s);
  }

 private:
  fs::path path_;
  std::optional<rt::TextWriter> out_;
};

std::string grade_line(long m, long w, double col9) {
  const double err = 100.0 * std::fabs(sv::bp_err(w) / sv::bp(w));
  return rt::list(static_cast<int>(w), sv::ti(w), sv::t(w), sv::dc_fl_cri_sync(m, w),
                  sv::dc_fl_cri_lnoi(m, w), sv::dc_fl_cri_bs(m, w), sv::dc_fl_cri_fit(m, w),
                  sv::dc_fl_cri_cal(m, w), col9, sv::mean_noise(w), sv::rms_signal(w) / sv::rms_bs_ampl(w),
                  err, sv::d_confidence(m, w), 10000.0 * sv::bp(w), sv::gs_m1(w), sv::fmax_t2(w),
                  10000.0 * sv::bp_c(w), sv::gs_m1_c(w));
}

}  // namespace

void gives_grades() {
  if (sv::i_deep_scan_running != 0) return;
  for (auto* a : {&sv::dc_fl_cri_ligh, &sv::dc_fl_cri_sync, &sv::dc_fl_cri_bs, &sv::dc_fl_cri_fit,
                  &sv::dc_fl_cri_lnoi, &sv::dc_fl_cri_cal}) {
    a->release();
    a->allocate(1, sv::nwf);
  }
  sv::mm_scan = 1;
  grade_criteria(1, sv::wf, false);
}

void gives_grades2(int) {
  const fs::path dir = "reporting/source/content";
  rt::TextWriter append(dir / "temp_append.txt", rt::TextWriter::Mode::Append);
  if (!fs::exists(dir / "temp_sync.txt")) (void)rt::write_file_atomic(dir / "temp_sync.txt", "");
  LazyTable all(dir / "temp.txt"), accepted(dir / "temp1.txt");

  sv::ind_frac_freq = 0;
  const long m = sv::mm_scan;
  for (int w = sv::wstart; w <= sv::wend; ++w) {
    sv::wf = w;
    grade_criteria(m, w, true);
    const double sn = sv::dc_fl_cri_lnoi(m, w), fit = sv::dc_fl_cri_fit(m, w);
    const double conf = (sn == 0.0 || fit == 0.0) ? 0.0 : (sn + fit) / 2.0;
    sv::d_confidence(m, w) = conf;
    if (sv::dc_fl_cri_cal(m, w) == 0.0) {
      sv::gs_m1(w) = 0.0;
      sv::gs_m1_c(w) = 0.0;
    }
    if (conf != 0.0 && append.ok())
      append.list(w, sv::ti(w), sv::t(w), 10000.0 * sv::bp(w), 10000.0 * sv::bp_c(w),
                  100.0 * std::fabs(sv::bp_err(w) / sv::bp(w)), sv::gs_m1(w), sv::gs_m1_c(w), conf);
    all.line(grade_line(m, w, sv::n_sync(w)));
    if (conf != 0.0) accepted.line(grade_line(m, w, std::fabs(sv::n_sync(w))));
  }
  if (append.ok()) append.list(" ");
  sv::wf = sv::wend;
  sv::frac_freq(m) =
      static_cast<double>(sv::ind_frac_freq) / static_cast<double>(sv::wend - sv::hfac - sv::wf1);
}

}  // namespace brenok

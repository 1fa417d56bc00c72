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
#include "core/text.h"
#include "ultrasonic/brenok_log.h"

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

Rejections g_rejections;

// Criteria of waveform w at row m. In the scan grading a signal-to-noise
// grade that is not a number is stored as 0 and the bandwidth test applies.
// True when the bandwidth test set the fit grade to 0.
bool grade_criteria(long m, long w, bool scan) {
  double sn = grade_ramp(sv::mean_noise(w), sv::d_th_sn, sv::severity);
  if (scan && std::isnan(sn)) sn = 0.0;
  sv::dc_fl_cri_lnoi(m, w) = sn;
  sv::dc_fl_cri_bs(m, w) = grade_ramp(sv::rms_signal(w) / sv::rms_bs_ampl(w), sv::d_th_bs, sv::severity);
  double fit = 1.0 - 100.0 * std::fabs(sv::bp_err(w) / sv::bp(w)) / sv::d_th_err;
  if (!(fit > 0.0)) fit = 0.0;  // 0 or less, or not a number
  sv::dc_fl_cri_fit(m, w) = fit;
  bool band = false;
  if (scan && sv::hcut_2(w) > sv::fmax_t2(w)) {
    ++sv::ind_frac_freq;
    sv::dc_fl_cri_fit(m, w) = 0.0;
    band = true;
  }
  if (sv::fl_cri_cal(w) == 1.0) sv::dc_fl_cri_cal(m, w) = 0.0;
  else if (sv::fl_cri_cal(w) == 0.0) sv::dc_fl_cri_cal(m, w) = 1.0;  // idle (2): left as it stands
  return band;
}

// The range the calibration law of gsmet applies to, as its rejection line
// names it.
std::string calibration_range() {
  switch (sv::gsmet) {
    case 2: return " T > 890 \u00b0C";
    case 3:
    case 11: return " (grain size up to 200 um)";
    default: return "";
  }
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
  // Puts the table in place (when a line came).
  void close() {
    if (out_) out_->close();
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
  (void)grade_criteria(1, sv::wf, false);
}

Rejections& rejections() { return g_rejections; }
void reset_rejections() { g_rejections = Rejections{}; }

std::vector<std::string> rejection_lines(const Rejections& r) {
  std::vector<std::string> lines;
  const std::string of = " of " + std::to_string(r.graded);
  auto add = [&](long n, const std::string& why) {
    if (n > 0) lines.push_back(">> Rejected: " + std::to_string(n) + of + " " + why);
  };
  add(r.low_signal,
      "below the signal-to-noise threshold " + std::string(rt::strip(fmtl("(F6.1)", sv::d_th_sn))));
  add(r.fit_error, "with a fit error above " + std::string(rt::strip(fmtl("(F6.1)", sv::d_th_err))) + " %");
  add(r.band, "whose fit band passes the measured band");
  if (r.calibration > 0)
    lines.push_back(">> No grain size: " + std::to_string(r.calibration) + of +
                    " outside the calibration's range" + calibration_range());
  return lines;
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
    const bool band = grade_criteria(m, w, true);
    const double sn = sv::dc_fl_cri_lnoi(m, w), fit = sv::dc_fl_cri_fit(m, w);
    const double conf = (sn == 0.0 || fit == 0.0) ? 0.0 : (sn + fit) / 2.0;
    Rejections& why = g_rejections;
    ++why.graded;
    if (sn == 0.0) ++why.low_signal;
    if (band) ++why.band;
    else if (fit == 0.0) ++why.fit_error;
    if (sv::fl_cri_cal(w) == 1.0) ++why.calibration;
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
  all.close();
  accepted.close();
  sv::wf = sv::wend;
  sv::frac_freq(m) =
      static_cast<double>(sv::ind_frac_freq) / static_cast<double>(sv::wend - sv::hfac - sv::wf1);
}

}  // namespace brenok

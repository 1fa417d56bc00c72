#include "ultrasonic/dialogs/brenok_grain_estimation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/files.h"
#include "core/format.h"
#include "core/text.h"
#include "measurement/zupelbox_grain.h"
#include "services/editbox_services.h"
#include "ultrasonic/dialogs/brenok_grain_fit_constants.h"

namespace brenok {
namespace fs = std::filesystem;

namespace {

constexpr int kTrials = 200;     // grain sizes 1..200 um
constexpr int kKinoRows = 1000;  // rows of the Stanke-Kino curve (after one header line)
constexpr int kFemRows = 3984;   // rows of the finite-element table (no header)

bool in_band(double f, double lo, double hi) { return f >= lo && f <= hi; }

// One free-format line per call, joined with line ends.
void add_line(std::string& text, const std::vector<rt::Item>& items) {
  text += rt::list_record(items);
  text += '\n';
}

// First row above v when every row before `start` is known to be <= v (the
// column never falls, v is a number): doubling steps from start, then a
// binary search in the last step. Same row as first_row_above.
int first_row_above_from(const std::vector<double>& col, std::size_t start, double v) {
  const std::size_t n = col.size();
  std::size_t lo = start, hi = start, step = 1;
  while (hi < n && col[hi] <= v) {
    lo = hi + 1;
    hi += step;
    step *= 2;
  }
  hi = std::min(hi, n);
  const auto it =
      std::upper_bound(col.begin() + static_cast<long>(lo), col.begin() + static_cast<long>(hi), v);
  const std::size_t k = static_cast<std::size_t>(it - col.begin());
  return k == n ? -1 : static_cast<int>(k);
}

}  // namespace

std::string attenuation_spectrum_name(std::string_view folder_name, int echo, int wf, double temp_c,
                                      double vel_mps) {
  const long t = static_cast<long>(std::trunc(temp_c));
  const long v = static_cast<long>(std::trunc(vel_mps));
  std::string name = rt::fmt("(A,'SE',1I2,'_att-WF',1I6,'-T',1I6,'C-V',1I6,'mps.txt')", rt::trim(folder_name),
                             echo, wf, t, v);
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
  editbox::remove_spaces(name, static_cast<int>(name.size()));
  return name;
}

bool column_never_falls(const std::vector<double>& col) {
  for (std::size_t k = 0; k < col.size(); ++k) {
    if (std::isnan(col[k])) return false;
    if (k > 0 && col[k] < col[k - 1]) return false;
  }
  return true;
}

int first_row_above(const std::vector<double>& col, bool never_falls, double v) {
  if (never_falls) {
    // Binary search for the first element greater than v, without branches
    // in the loop (the halving step is a conditional move). A NaN v is
    // greater than nothing and finds no row, as the scan does; the column
    // holds no NaN.
    if (col.empty() || std::isnan(v)) return -1;
    const double* b = col.data();
    std::size_t len = col.size();
    while (len > 1) {
      const std::size_t half = len / 2;
      b += (b[half - 1] <= v) ? half : 0;
      len -= half;
    }
    const std::size_t k = static_cast<std::size_t>(b - col.data()) + (*b <= v ? 1 : 0);
    return k == col.size() ? -1 : static_cast<int>(k);
  }
  for (std::size_t k = 0; k < col.size(); ++k)
    if (col[k] > v) return static_cast<int>(k);
  return -1;
}

bool parse_master_curve(std::string_view text, std::string_view label, int skip, int rows, MasterCurve& curve,
                        std::string& message) {
  const std::string name(label);
  rt::LinesSource src(text);
  std::string line;
  for (int k = 0; k < skip; ++k)
    if (!src.next(line)) {
      message = "Master curve " + name + ": line " + std::to_string(k + 1) + " missing (header)";
      return false;
    }
  MasterCurve c;
  c.x.reserve(rows);
  c.a.reserve(rows);
  for (int k = 1; k <= rows; ++k) {
    double x = 0.0, a = 0.0;
    const int st = rt::readl(src, x, a);
    if (st != 0) {
      const long at = st < 0 ? src.line() + 1 : src.line();
      message = "Master curve " + name + ": line " + std::to_string(at) +
                (st < 0 ? " missing: " + std::to_string(rows) + " rows are needed, " + std::to_string(k - 1) +
                              " found"
                        : " is not two numbers");
      return false;
    }
    c.x.push_back(x);
    c.a.push_back(a);
  }
  c.never_falls = column_never_falls(c.x);
  curve = std::move(c);
  return true;
}

bool read_master_curve(const fs::path& path, int skip, int rows, MasterCurve& curve, std::string& message) {
  std::error_code ec;
  const auto text = fs::is_regular_file(path, ec) ? rt::read_file(path) : std::nullopt;
  if (!text) {
    message = "Cannot read the master curve " + path.string();
    return false;
  }
  return parse_master_curve(*text, path.string(), skip, rows, curve, message);
}

std::vector<double> grain_residuals(const std::vector<double>& f, const std::vector<double>& mean, double lo,
                                    double hi, double v_mps, const MasterCurve& curve, bool allow_binary) {
  const bool binary = allow_binary && curve.never_falls;
  // log10 of the model, once per row rather than once per point and size.
  std::vector<double> log_a(curve.a.size());
  for (std::size_t k = 0; k < curve.a.size(); ++k) log_a[k] = std::log10(curve.a[k]);
  // The points that enter (band, not the first), with the parts of x and
  // log10 y that do not depend on the size: x = kx d / v, log10 y = ly + log10(1e3 d / 8.68).
  std::vector<double> kx, ly;
  const std::size_t n = std::min(f.size(), mean.size());
  for (std::size_t i = 1; i < n; ++i) {  // the first point never enters
    if (!in_band(f[i], lo, hi)) continue;
    kx.push_back(kTwoPi * f[i] * 1e6);
    ly.push_back(std::log10(mean[i]));
  }
  std::vector<double> r(kTrials, 0.0);
  for (int j = 1; j <= kTrials; ++j) {
    const double d = j * 1e-6;
    const double ld = std::log10(1e3 * d / kDbPerNeper);
    double sum = 0.0;
    double prev_x = 0.0;
    int prev_k = -2;  // no earlier lookup of this size
    for (std::size_t p = 0; p < kx.size(); ++p) {
      const double x = kx[p] * d / v_mps;
      int k;
      if (binary && prev_k >= 0 && x >= prev_x)  // rising points: search on from the last row
        k = first_row_above_from(curve.x, static_cast<std::size_t>(prev_k), x);
      else if (binary && prev_k == -1 && x >= prev_x)  // beyond the last row already
        k = -1;
      else k = first_row_above(curve.x, binary, x);
      if (binary && !std::isnan(x)) {
        prev_x = x;
        prev_k = k;
      }
      if (k < 0) continue;
      const double e = (ly[p] + ld) - log_a[k];
      sum += e * e;
    }
    r[j - 1] = sum;
  }
  return r;
}

int best_grain_size(const std::vector<double>& r) {
  int best = 0;
  for (std::size_t j = 0; j < r.size(); ++j) {
    if (std::isnan(r[j])) continue;
    if (best == 0 || r[j] < r[best - 1]) best = static_cast<int>(j) + 1;
  }
  return best;
}

bool read_attenuation_fields(std::string_view average, std::string_view fmin, std::string_view fmax,
                             std::string_view velocity, std::string_view offset, int w0, int nwf,
                             AttenuationFields& out, std::string& message) {
  AttenuationFields v;
  struct Entry {
    const char* label;
    std::string_view text;
    double* d;
  };
  if (!rt::read_one_number(average, v.m)) {
    message = "Average #: \"" + std::string(rt::strip(average)) + "\" is not a whole number";
    return false;
  }
  const Entry reals[] = {{"Min. Freq. (MHz)", fmin, &v.fmin},
                         {"Max. Freq. (MHz)", fmax, &v.fmax},
                         {"Velocity (m/s)", velocity, &v.v_temp},
                         {"Att.Offset (dB/mm)", offset, &v.off_att}};
  for (const Entry& e : reals)
    if (!rt::read_one_number(e.text, *e.d)) {
      message = std::string(e.label) + ": \"" + std::string(rt::strip(e.text)) + "\" is not a number";
      return false;
    }
  if (v.m < 1) {
    message = "Average #: " + std::to_string(v.m) + " waveforms; at least 1 is needed";
    return false;
  }
  if (static_cast<long>(w0) + v.m - 1 > nwf) {
    message = "Average #: " + std::to_string(v.m) + " waveforms from waveform " + std::to_string(w0) +
              " run past the last waveform (" + std::to_string(nwf) + ")";
    return false;
  }
  if (!(v.v_temp > 0.0)) {
    message = "Velocity (m/s): must be greater than 0";
    return false;
  }
  out = v;
  return true;
}

bool attenuation_fit(const AttenuationFitInput& in, AttenuationFitResult& out, std::string& message) {
  const std::size_t n = in.f.size();
  const int m = in.fields.m;
  const double lo = in.fields.fmin, hi = in.fields.fmax;
  if (m < 1 || static_cast<std::size_t>(m) != in.att.size()) {
    message =
        "Average #: " + std::to_string(m) + " waveforms, " + std::to_string(in.att.size()) + " spectra read";
    return false;
  }
  if (n == 0) {
    message = "The attenuation spectrum has no point";
    return false;
  }
  for (int k = 0; k < m; ++k)
    if (in.att[k].size() != n) {
      message = "Spectrum " + std::to_string(k + 1) + " of the average has " +
                std::to_string(in.att[k].size()) + " points, the first has " + std::to_string(n);
      return false;
    }
  bool any = false;
  for (std::size_t i = 1; i < n && !any; ++i) any = in_band(in.f[i], lo, hi);
  if (!any) {
    message = "Min. Freq. (MHz) / Max. Freq. (MHz): no spectrum point between " + rt::list(lo).substr(1) +
              " and " + rt::list(hi).substr(1) + " MHz";
    return false;
  }
  if (!(in.vel_last > 0.0)) {
    message = "The measured velocity of the last averaged waveform is not positive";
    return false;
  }
  // The finite-element table first: a short table stops before anything is written.
  MasterCurve fem;
  if (!read_master_curve(in.fem_table, 0, kFemRows, fem, message)) return false;

  AttenuationFitResult r;
  const fs::path& dir = in.folder;
  r.spectrum = dir / in.spectrum_name;
  r.model = dir / ("Model_" + in.spectrum_name);
  r.residual = dir / ("Residual_" + in.spectrum_name);
  r.residual_fem = dir / ("Residualfem_" + in.spectrum_name);
  r.norm_stanke = dir / ("NormAttExpStanke_" + in.spectrum_name);
  r.norm_vemrod = dir / ("NormAttExpVemrod_" + in.spectrum_name);

  // Stanke-Kino curve at the last averaged waveform's temperature.
  if (!zupelbox::scat_kino(in.temp_last + 273.0, in.mat, r.model.string())) {
    message = "Cannot write the master curve " + r.model.string();
    return false;
  }
  MasterCurve kino;
  if (!read_master_curve(r.model, 1, kKinoRows, kino, message)) {
    std::error_code ec;
    fs::remove(r.model, ec);
    return false;
  }

  // Mean and deviation (divisor m - 1); the offset enters the mean only.
  r.mean.assign(n, 0.0);
  r.sd.assign(n, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    double s = 0.0;
    for (int k = 0; k < m; ++k) s += in.att[k][i];
    const double mean = s / m;
    double q = 0.0;
    for (int k = 0; k < m; ++k) q += (in.att[k][i] - mean) * (in.att[k][i] - mean);
    r.sd[i] = std::sqrt(q / (m - 1));
    r.mean[i] = mean + in.fields.off_att;
  }

  std::string spectrum, rejected;
  add_line(spectrum, {rt::Item("Freq(MHz) Att_ave(dB_mm) Att_std(dB_mm)  Att(dB_mm)")});
  add_line(rejected, {rt::Item("Freq(MHz) Att_ave(dB_mm) Att_std(dB_mm)")});
  for (std::size_t i = 0; i < n; ++i) {
    std::vector<rt::Item> row{in.f[i], r.mean[i], r.sd[i]};
    for (int k = 0; k < m; ++k) row.emplace_back(in.att[k][i]);
    add_line(spectrum, row);
    if (in.f[i] < lo || in.f[i] > hi) add_line(rejected, {in.f[i], r.mean[i], r.sd[i]});
  }

  r.r_kino = grain_residuals(in.f, r.mean, lo, hi, 1000.0 * in.vel_last, kino);
  r.r_fem = grain_residuals(in.f, r.mean, lo, hi, in.fields.v_temp, fem);
  std::string res_kino, res_fem;
  for (int j = 1; j <= kTrials; ++j) {
    add_line(res_kino, {static_cast<double>(j), r.r_kino[j - 1]});
    add_line(res_fem, {static_cast<double>(j), r.r_fem[j - 1]});
  }
  r.d1 = best_grain_size(r.r_kino);
  r.d2 = best_grain_size(r.r_fem);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  r.r1 = r.d1 > 0 ? r.r_kino[r.d1 - 1] : nan;
  r.r2 = r.d2 > 0 ? r.r_fem[r.d2 - 1] : nan;

  // Normalised experimental points of the band with each best size, both
  // with the dialog's velocity.
  auto normalised = [&](int size_um) {
    std::string text;
    const double d = size_um * 1e-6;
    for (std::size_t i = 0; i < n; ++i) {
      if (!in_band(in.f[i], lo, hi)) continue;
      add_line(text, {kTwoPi * in.f[i] * 1e6 * d / in.fields.v_temp, r.mean[i] * 1e3 * d / kDbPerNeper,
                      r.sd[i] * 1e3 * d / kDbPerNeper});
    }
    return text;
  };
  const std::pair<const fs::path*, std::string> files[] = {
      {&r.spectrum, spectrum},    {&in.rejected_file, rejected},      {&r.residual, res_kino},
      {&r.residual_fem, res_fem}, {&r.norm_stanke, normalised(r.d1)}, {&r.norm_vemrod, normalised(r.d2)}};
  // The tables beside the data never go through a link out of that folder.
  for (const auto& [path, text] : files)
    if (path->parent_path() == dir)
      if (const std::string problem = rt::outside_folder_problem(dir, *path); !problem.empty()) {
        message = "Cannot write: " + problem;
        return false;
      }
  for (const auto& [path, text] : files)
    if (!rt::write_file_atomic(*path, text)) {
      message = "Cannot write " + path->string();
      return false;
    }
  out = std::move(r);
  return true;
}

}  // namespace brenok

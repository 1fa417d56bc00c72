#include "measurement/zupelbox_grain.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>
#include <vector>

#include <sys/stat.h>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "materials/matprop_single.h"
#include "materials/matprop_waves.h"
#include "materials/texture_average.h"
#include "measurement/scatter_models.h"
#include "measurement/zupelbox_files.h"

namespace zupelbox {

namespace fs = std::filesystem;

namespace {

constexpr const char* kVemrodTable = "./lib/calib/fem_attenuation_FCC_iron_1000C_fit.txt";
const std::string kKinoFile = rt::scratch("tmp/attenuation_stankeKino.txt");
const std::string kNormFile = rt::scratch("tmp/attenuation_Norm_exp.txt");
constexpr int kTableRows = 3984;
constexpr int kSearchRows = 1000;
constexpr int kCandidates = 2000;

struct Curve {
  std::vector<double> x, logy;  // searchable rows: x rising, log10(y)
};

// See parse_calibration_table; the file reader hands its stream here.
bool parse_rows(std::istream& in, int skip, int rows, std::vector<double>& x, std::vector<double>& y,
                std::string& why) {
  std::string line;
  for (int k = 0; k < skip; ++k)
    if (!std::getline(in, line)) {
      why = "is empty";
      return false;
    }
  x.clear();
  y.clear();
  while (static_cast<int>(x.size()) < rows && std::getline(in, line)) {
    std::replace(line.begin(), line.end(), ',', ' ');
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    const char* p = line.c_str();
    char* end = nullptr;
    errno = 0;
    const double a = std::strtod(p, &end);
    const bool ok1 = end != p;
    p = end;
    const double b = std::strtod(p, &end);
    if (!ok1 || end == p) {
      why = "has a row that is not two numbers (row " + std::to_string(x.size() + 1) + ")";
      return false;
    }
    if (!std::isfinite(a) || !std::isfinite(b)) {
      why = "has a row with a number that is not finite (row " + std::to_string(x.size() + 1) + ")";
      return false;
    }
    x.push_back(a);
    y.push_back(b);
  }
  if (static_cast<int>(x.size()) < rows) {
    why = "holds " + std::to_string(x.size()) + " rows, " + std::to_string(rows) + " needed";
    return false;
  }
  for (std::size_t k = 1; k < x.size(); ++k)
    if (!(x[k] > x[k - 1])) {
      why = "is not in order of rising x (row " + std::to_string(k + 1) + ")";
      return false;
    }
  return true;
}

bool read_xy_rows(const fs::path& path, int skip, int rows, std::vector<double>& x, std::vector<double>& y,
                  std::string& why) {
  std::ifstream in(path);
  if (!in) {
    why = "cannot be read";
    return false;
  }
  return parse_rows(in, skip, rows, x, y, why);
}

Curve make_curve(const std::vector<double>& x, const std::vector<double>& y, int searchable) {
  Curve c;
  c.x.assign(x.begin(), x.begin() + searchable);
  c.logy.resize(searchable);
  for (int j = 0; j < searchable; ++j) c.logy[j] = std::log10(y[j]);
  return c;
}

// The shipped table, kept while the file is the same: one stat per call
// compares device, inode, size and modification time with the kept copy's.
struct TableCache {
  bool valid = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{};
  Curve curve;
  bool same(const struct stat& st) const {
    return valid && st.st_dev == dev && st.st_ino == ino && st.st_size == size &&
           st.st_mtim.tv_sec == mtime.tv_sec && st.st_mtim.tv_nsec == mtime.tv_nsec;
  }
};

const Curve* vemrod_curve() {
  static TableCache cache;
  struct stat st {};
  if (::stat(kVemrodTable, &st) == 0 && cache.same(st)) return &cache.curve;
  cache.valid = false;
  std::vector<double> x, y;
  std::string why = "cannot be read";
  if (!S_ISREG(st.st_mode) || !read_xy_rows(kVemrodTable, 0, kTableRows, x, y, why)) {
    rt::outln(std::string("?? The calibration table ") + kVemrodTable + " " + why + ": no grain size");
    return nullptr;
  }
  cache.curve = make_curve(x, y, kSearchRows);
  cache.dev = st.st_dev;
  cache.ino = st.st_ino;
  cache.size = st.st_size;
  cache.mtime = st.st_mtim;
  cache.valid = true;
  return &cache.curve;
}

// Inversion shared by both calibrations. Usable lines: k = 2..m with
// lcut_2 + 0.5 <= f(k) <= hcut and att(k) > 0. For each candidate d_i the
// misfit sums (log10 Y - log10 y_j)^2 over the usable lines, y_j the first
// row with x_j > X (no interpolation). Only candidates for which every
// usable line finds a row compete; the first smallest misfit wins. Returns
// the grain size in um, 0 when no line is usable or no candidate competes.
//
// The same choice, found faster: a coarse pass over every 50th candidate
// gives a bound; in the full pass a candidate stops being summed once its
// partial misfit exceeds the best so far (the sum only grows), and each
// line's row is found by walking on from the previous candidate's row, since
// X grows with the candidate (a binary search where it does not, for a
// velocity that is not positive). Every misfit that is completed is summed
// in the same order with the same rows, so it is the same number.
class Inversion {
 public:
  Inversion(const Curve& c, double vel) : c_(c), vel_(vel) {}

  double run(int m, const rt::Array1<double>& f, const rt::Array1<double>& att, double lo, double hi) {
    fl_.clear();
    al_.clear();
    for (int k = 2; k <= m; ++k)
      if (f(k) >= lo && att(k) > 0 && f(k) <= hi) {
        fl_.push_back(f(k));
        al_.push_back(att(k));
      }
    if (fl_.empty()) return 0.0;
    best_ = std::numeric_limits<double>::infinity();
    best_i_ = 0;
    for (int i = kCoarse; i <= kCandidates; i += kCoarse) consider(i, false);
    row_.assign(fl_.size(), 0);
    for (int i = 1; i <= kCandidates; ++i) consider(i, true);
    return best_i_ == 0 ? 0.0 : 1e6 * ((best_i_ / 10.0) * 1e-6);
  }

 private:
  static constexpr int kCoarse = 50;

  std::size_t row_of(std::size_t k, double xx, bool walk) {
    const auto& x = c_.x;
    if (!walk) return static_cast<std::size_t>(std::upper_bound(x.begin(), x.end(), xx) - x.begin());
    std::size_t j = row_[k];
    if (j > 0 && x[j - 1] > xx)
      j = static_cast<std::size_t>(std::upper_bound(x.begin(), x.end(), xx) - x.begin());
    else
      while (j < x.size() && !(x[j] > xx)) ++j;
    row_[k] = j;
    return j;
  }

  void consider(int i, bool walk) {
    const double d = (i / 10.0) * 1e-6;
    double s = 0.0;
    for (std::size_t k = 0; k < fl_.size(); ++k) {
      const double xx = 6.28318 * fl_[k] * 1e6 * d / (vel_ * 1000);
      const std::size_t j = row_of(k, xx, walk);
      if (j == c_.x.size()) return;  // a line without a row: does not compete
      const double yy = 1000 * al_[k] * d / 8.68;
      const double r = std::log10(yy) - c_.logy[j];
      s += r * r;
      if (s > best_) return;
    }
    if (s < best_ || (s == best_ && i < best_i_)) {
      best_ = s;
      best_i_ = i;
    }
  }

  const Curve& c_;
  double vel_;
  double best_ = 0;
  int best_i_ = 0;
  // Kept between calls, so that a call allocates nothing once they have
  // grown to the spectrum's size.
  static inline std::vector<double> fl_, al_;
  static inline std::vector<std::size_t> row_;
};

double invert_curve(const Curve& c, int m, const rt::Array1<double>& f, const rt::Array1<double>& att,
                    double lo, double hi, double vel) {
  return Inversion(c, vel).run(m, f, att, lo, hi);
}

void write_norm(int m, const rt::Array1<double>& f, const rt::Array1<double>& att, double lo, double hi,
                double vel, double gs) {
  std::string out;
  if (gs > 0) {
    const double d = gs * static_cast<double>(1e-6F);
    for (int k = 1; k <= m; ++k)
      if (f(k) >= lo && att(k) > 0 && f(k) <= hi) {
        const double xx = 6.28318 * f(k) * 1e6 * d / (vel * 1000);
        const double yy = 1000 * att(k) * d / 8.68;
        out += rt::list(xx, yy) + "\n";
      }
  }
  if (!rt::write_file_atomic(kNormFile, out))
    rt::outln(std::string("?? ") + kNormFile + " cannot be written");
}

void finish(const Curve* c, int n3, const rt::Array1<double>& f, const rt::Array1<double>& att, int wf,
            const rt::Array1<double>& lcut_2, const rt::Array1<double>& hcut, rt::Array1<double>& gs,
            double vel) {
  const double lo = lcut_2(wf) + 0.5, hi = hcut(wf);
  const int m = n3 / 2 + 1;
  gs(wf) = c ? invert_curve(*c, m, f, att, lo, hi, vel) : 0.0;
  write_norm(m, f, att, lo, hi, vel, gs(wf));
}

}  // namespace

bool parse_calibration_table(std::string_view text, int skip, int rows, std::vector<double>& x,
                             std::vector<double>& y, std::string& why) {
  std::istringstream in{std::string(text)};
  return parse_rows(in, skip, rows, x, y, why);
}

KinoMedium kino_medium(double t, int mat) {
  KinoMedium m;
  double cs11 = 0, cs44 = 0, cs12 = 0, cs13 = 0, cs33 = 0, bv = 0, vm = 0, cle = 0, lp = 0, n = 0, covera = 0;
  matprop::Err6 err;
  // Convention: BCC iron (material 1) has a constant molar volume, hence a density independent of t.
  matprop::singel(mat, t, cs11, cs44, cs12, cs13, cs33, m.dens, bv, vm, cle, lp, n, err, covera);
  double csa = 0, rs = 0;
  matprop::Avg3 lambda, r, e, nu, b, eps_l, eps_s;
  texture::elastavera(mat, cs11, cs44, cs12, cs13, cs33, csa, m.lame, lambda, m.mulame, m.ca, rs, r, e, nu, b,
                      eps_l, eps_s);
  return m;
}

void kino_point(const KinoMedium& m, int i, double prev, double& x0l, double& value) {
  const double freq = std::pow(10.0, 4 + 0.006 * i);
  double v0l = 0, v0s = 0, k0l = 0, k0s = 0, x0s = 0;
  rt::Fixed1<double, 4> prop;
  matprop::propa(1, m.lame, m.mulame, m.dens, freq, v0l, v0s, k0l, k0s, prop);
  matprop::normfreq(1, k0l, k0s, x0l, x0s, 1e-4);
  double bo = 0, betal = 0;
  scatter::cfloat kb;
  scatter::anisbornlong(m.ca(1), m.lame(1), x0l, x0s, bo, betal, kb);
  double r = 0, rs = 0, s = 0, ss = 0, g = 0, gs = 0, br = 0, bs = 0, bg = 0;
  scatter::cfloat xrl, xgl;
  scatter::anislim(x0l, x0s, m.ca(1), m.lame(1), m.mulame(1), v0l, v0s, r, rs, s, ss, g, gs, br, bs, bg, xrl,
                   xgl);
  const double lim = static_cast<double>(-0.1F);
  const double again = std::isnan(prev) ? g : prev;
  if (std::isnan(r - s)) value = (s - g >= lim) ? g : again;
  else if (r <= s) value = r;
  else if (s - g <= lim) value = bo;
  else if (std::isnan(s - g)) value = again;
  else value = g;
}

namespace {

// The master curve's text: the header line and 1000 rows.
std::string kino_text(double t, int mat) {
  const KinoMedium m = kino_medium(t, mat);
  std::string out = " X0L NormAttenuation\n";
  double prev = std::numeric_limits<double>::quiet_NaN();
  for (int i = 1; i <= kSearchRows; ++i) {
    double x0l = 0, v = 0;
    kino_point(m, i, prev, x0l, v);
    prev = v;
    out += rt::fmt("(E15.8,',',E15.8,',',E15.8,',',E15.8,',',E15.8)", x0l, v);
  }
  return out;
}

// The master curve of the last material and temperature, its text and its
// rows as read back from that text (the values a reader of the written file
// gets). The curve depends on nothing else, so the 1000 evaluations of the
// scattering models are made once per material and temperature.
struct KinoCache {
  bool valid = false;
  double t = 0;
  int mat = 0;
  std::string text;
  bool usable = false;
  std::string why;
  Curve curve;
};

const KinoCache& kino_curve(double t, int mat) {
  static KinoCache cache;
  if (cache.valid && cache.t == t && cache.mat == mat) return cache;
  cache.valid = false;
  cache.text = kino_text(t, mat);
  std::vector<double> x, y;
  cache.usable = parse_calibration_table(cache.text, 1, kSearchRows, x, y, cache.why);
  cache.curve = cache.usable ? make_curve(x, y, kSearchRows) : Curve{};
  cache.t = t;
  cache.mat = mat;
  cache.valid = true;
  return cache;
}

}  // namespace

bool scat_kino(double t, int mat, std::string_view sname) {
  const std::string hexagonal = texture::no_scattering_values(mat);
  if (!hexagonal.empty()) rt::outln(hexagonal + ": the master curve " + std::string(sname) + " is 0");
  return write_or_say(sname, kino_text(t, mat));
}

void grain_calib_vemrod(int n3, const rt::Array1<double>& f, const rt::Array1<double>& att, int wf,
                        const rt::Array1<double>& lcut_2, const rt::Array1<double>& hcut,
                        rt::Array1<double>& gs, int nwf, int /*mat*/, double /*t*/, double vel) {
  if (wf < 1 || wf > nwf)
    rt::fatal("grain_calib_vemrod: waveform " + std::to_string(wf) + " outside 1 to " + std::to_string(nwf));
  finish(vemrod_curve(), n3, f, att, wf, lcut_2, hcut, gs, vel);
}

void grain_calib_stanke(int n3, const rt::Array1<double>& f, const rt::Array1<double>& att, int wf,
                        const rt::Array1<double>& lcut_2, const rt::Array1<double>& hcut,
                        rt::Array1<double>& gs, int nwf, int mat, double t, double vel) {
  if (wf < 1 || wf > nwf)
    rt::fatal("grain_calib_stanke: waveform " + std::to_string(wf) + " outside 1 to " + std::to_string(nwf));
  // The file is written at every call: the window draws it beside the
  // measured spectrum.
  const KinoCache& kc = kino_curve(t + 273, mat);
  const Curve* c = nullptr;
  const std::string hexagonal = texture::no_scattering_values(mat);
  if (!hexagonal.empty()) rt::outln(hexagonal + ": no grain size");
  if (write_or_say(kKinoFile, kc.text) && hexagonal.empty()) {
    if (kc.usable) c = &kc.curve;
    else rt::outln(std::string("?? The master curve ") + kKinoFile + " " + kc.why + ": no grain size");
  }
  finish(c, n3, f, att, wf, lcut_2, hcut, gs, vel);
}

}  // namespace zupelbox

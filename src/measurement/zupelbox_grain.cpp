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

#include "core/console.h"
#include "core/format.h"
#include "materials/matprop_single.h"
#include "materials/matprop_waves.h"
#include "materials/texture_average.h"
#include "measurement/scatter_models.h"

namespace zupelbox {

namespace fs = std::filesystem;

namespace {

constexpr const char* kVemrodTable = "./lib/calib/fem_attenuation_FCC_iron_1000C_fit.txt";
constexpr const char* kKinoFile = "./bin/tmp/attenuation_stankeKino.txt";
constexpr const char* kNormFile = "./bin/tmp/attenuation_Norm_exp.txt";
constexpr int kTableRows = 3984;
constexpr int kSearchRows = 1000;
constexpr int kCandidates = 2000;

struct Curve {
  std::vector<double> x, logy;  // searchable rows: x rising, log10(y)
};

// Reads up to `rows` rows of two numbers (blanks or commas between them)
// after `skip` header lines. Returns false with a reason when the file
// cannot be read, holds fewer rows or a row that is not two numbers.
bool read_rows(const fs::path& path, int skip, int rows, std::vector<double>& x, std::vector<double>& y,
               std::string& why) {
  std::ifstream in(path);
  if (!in) {
    why = "cannot be read";
    return false;
  }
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

Curve make_curve(const std::vector<double>& x, const std::vector<double>& y, int searchable) {
  Curve c;
  c.x.assign(x.begin(), x.begin() + searchable);
  c.logy.resize(searchable);
  for (int j = 0; j < searchable; ++j) c.logy[j] = std::log10(y[j]);
  return c;
}

// The shipped table, kept while the file is unchanged (same size and time).
struct TableCache {
  bool valid = false;
  fs::file_time_type time;
  std::uintmax_t size = 0;
  fs::path path;
  Curve curve;
};

const Curve* vemrod_curve() {
  static TableCache cache;
  const fs::path path = fs::absolute(kVemrodTable);
  std::error_code ec;
  const auto time = fs::last_write_time(path, ec);
  const auto size = ec ? 0 : fs::file_size(path, ec);
  if (!ec && cache.valid && cache.path == path && cache.time == time && cache.size == size)
    return &cache.curve;
  cache.valid = false;
  std::vector<double> x, y;
  std::string why = "cannot be read";
  if (ec || !read_rows(path, 0, kTableRows, x, y, why)) {
    rt::outln(std::string("?? The calibration table ") + kVemrodTable + " " + why + ": no grain size");
    return nullptr;
  }
  cache.curve = make_curve(x, y, kSearchRows);
  cache.path = path;
  cache.time = time;
  cache.size = size;
  cache.valid = true;
  return &cache.curve;
}

// Inversion shared by both calibrations. Usable lines: k = 2..m with
// lcut_2 + 0.5 <= f(k) <= hcut and att(k) > 0. For each candidate d_i the
// misfit sums (log10 Y - log10 y_j)^2 over the usable lines, y_j the first
// row with x_j > X (no interpolation). Only candidates for which every
// usable line finds a row compete; the first smallest misfit wins. Returns
// the grain size in um, 0 when no line is usable or no candidate competes.
double invert(const Curve& c, int m, const rt::Array1<double>& f, const rt::Array1<double>& att, double lo,
              double hi, double vel) {
  std::vector<double> fl, al;
  for (int k = 2; k <= m; ++k)
    if (f(k) >= lo && att(k) > 0 && f(k) <= hi) {
      fl.push_back(f(k));
      al.push_back(att(k));
    }
  if (fl.empty()) return 0.0;
  const double xmax = c.x.empty() ? -std::numeric_limits<double>::infinity() : c.x.back();
  double best = std::numeric_limits<double>::infinity();
  int best_i = 0;
  for (int i = 1; i <= kCandidates; ++i) {
    const double d = (i / 10.0) * 1e-6;
    double s = 0.0;
    bool all = true;
    for (std::size_t k = 0; k < fl.size(); ++k) {
      const double xx = 6.28318 * fl[k] * 1e6 * d / (vel * 1000);
      if (!(xx < xmax)) {
        all = false;
        break;
      }
      const auto j = std::upper_bound(c.x.begin(), c.x.end(), xx) - c.x.begin();
      const double yy = 1000 * al[k] * d / 8.68;
      const double r = std::log10(yy) - c.logy[j];
      s += r * r;
    }
    if (all && s < best) {
      best = s;
      best_i = i;
    }
  }
  return best_i == 0 ? 0.0 : 1e6 * ((best_i / 10.0) * 1e-6);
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
  std::ofstream o(kNormFile, std::ios::trunc);
  if (!o || !(o << out)) rt::outln(std::string("?? ") + kNormFile + " cannot be written");
}

void finish(const Curve* c, int n3, const rt::Array1<double>& f, const rt::Array1<double>& att, int wf,
            const rt::Array1<double>& lcut_2, const rt::Array1<double>& hcut, rt::Array1<double>& gs,
            double vel) {
  const double lo = lcut_2(wf) + 0.5, hi = hcut(wf);
  const int m = n3 / 2 + 1;
  gs(wf) = c ? invert(*c, m, f, att, lo, hi, vel) : 0.0;
  write_norm(m, f, att, lo, hi, vel, gs(wf));
}

}  // namespace

KinoMedium kino_medium(double t, int mat) {
  KinoMedium m;
  double cs11 = 0, cs44 = 0, cs12 = 0, cs13 = 0, cs33 = 0, bv = 0, vm = 0, cle = 0, lp = 0, n = 0, covera = 0;
  matprop::Err6 err;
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

bool scat_kino(double t, int mat, std::string_view sname) {
  const KinoMedium m = kino_medium(t, mat);
  std::string out = " X0L NormAttenuation\n";
  double prev = std::numeric_limits<double>::quiet_NaN();
  for (int i = 1; i <= kSearchRows; ++i) {
    double x0l = 0, v = 0;
    kino_point(m, i, prev, x0l, v);
    prev = v;
    out += rt::fmt("(E15.8,',',E15.8,',',E15.8,',',E15.8,',',E15.8)", x0l, v);
  }
  std::ofstream o{fs::path(std::string(sname))};
  if (!o || !(o << out) || !o.flush()) {
    rt::outln("?? " + std::string(sname) + " cannot be written");
    return false;
  }
  return true;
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
  const Curve* c = nullptr;
  Curve curve;
  if (scat_kino(t + 273, mat, kKinoFile)) {
    std::vector<double> x, y;
    std::string why;
    if (read_rows(kKinoFile, 1, kSearchRows, x, y, why)) {
      curve = make_curve(x, y, kSearchRows);
      c = &curve;
    } else {
      rt::outln(std::string("?? The master curve ") + kKinoFile + " " + why + ": no grain size");
    }
  }
  finish(c, n3, f, att, wf, lcut_2, hcut, gs, vel);
}

}  // namespace zupelbox

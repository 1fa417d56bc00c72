// Normalised attenuation against normalised frequency over all waveforms of
// a complete scan.
#include "ultrasonic/dialogs/brenok_attenuation_curves.h"

#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "materials/matprop_single.h"
#include "materials/matprop_waves.h"
#include "materials/texture_average.h"
#include "services/editbox_services.h"
#include "ultrasonic/dialogs/brenok_grain_fit_constants.h"

namespace brenok {

namespace sv = state_variables;

namespace {

constexpr double kMaxFrequency = 30.0;  // MHz, points at or above are left out

// Non-blank lines, as the line counts of the tables are taken.
int count_lines(std::string_view text) {
  int n = 0;
  rt::LinesSource src(text);
  std::string line;
  while (src.next(line))
    if (line.find_first_not_of(" \t\r") != std::string::npos) ++n;
  return n;
}

// rows free-format records of `cols` numbers into v (row-major).
bool read_rows(rt::LinesSource& src, int rows, double* buf, int cols, const char* what,
               std::string& message) {
  for (int i = 0; i < rows; ++i) {
    double* r = buf + static_cast<std::ptrdiff_t>(i) * cols;
    const int st =
        cols == 5 ? rt::readl(src, r[0], r[1], r[2], r[3], r[4]) : rt::readl(src, r[0], r[1], r[2]);
    if (st != 0) {
      message = std::string(what) + ": line " + std::to_string(st < 0 ? src.line() + 1 : src.line()) +
                (st < 0 ? " missing" : " does not hold " + std::to_string(cols) + " numbers");
      return false;
    }
  }
  return true;
}

}  // namespace

double longitudinal_velocity(int mat, double t) {
  double cs11 = 0, cs44 = 0, cs12 = 0, cs13 = 0, cs33 = 0, dens = 0, bv = 0, vm = 0, cle = 0, lp = 0, n = 0,
         covera = 0;
  matprop::Err6 err;
  matprop::singel(mat, t, cs11, cs44, cs12, cs13, cs33, dens, bv, vm, cle, lp, n, err, covera);
  double csa = 0, rs = 0;
  matprop::Avg3 lame, lambda, mulame, ca, r, e, nu, b, eps_l, eps_s;
  texture::elastavera(mat, cs11, cs44, cs12, cs13, cs33, csa, lame, lambda, mulame, ca, rs, r, e, nu, b,
                      eps_l, eps_s);
  if (mat == 2) {
    // The austenite law; its moduli and density are its own, kept apart so
    // that the other materials keep theirs.
    matprop::Avg3 lame_a, mulame_a, ca_a;
    double dens_a = 0.0, v0l = 0.0;
    matprop::eldtaust(t, lame_a, mulame_a, ca_a, dens_a, 0.0, v0l);
    return v0l;
  }
  return std::sqrt(lame(3) / dens);
}

bool attenuation_grain_points(std::string_view summary, std::string_view spectra, int mat, double gain_b,
                              AttenuationPoints& out, std::string& message) {
  const int n1 = count_lines(summary) - 1;
  const int n2 = count_lines(spectra);
  std::vector<double> s(static_cast<std::size_t>(std::max(n1, 0)) * 5), e(static_cast<std::size_t>(n2) * 3);
  {
    rt::LinesSource src(summary);
    std::string header;
    if (n1 >= 0) (void)src.next(header);
    if (n1 > 0 && !read_rows(src, n1, s.data(), 5, "grain-size summary", message)) return false;
  }
  {
    rt::LinesSource src(spectra);
    if (!read_rows(src, n2, e.data(), 3, "attenuation spectrum table", message)) return false;
  }
  const auto S = [&](int i, int c) { return s[static_cast<std::size_t>(i) * 5 + c]; };
  const auto E = [&](int j, int c) { return e[static_cast<std::size_t>(j) * 3 + c]; };

  // The later summary line of a waveform wins.
  std::unordered_map<double, int> line_of;
  std::vector<double> v(std::max(n1, 0));
  for (int i = 0; i < n1; ++i) {
    v[i] = longitudinal_velocity(mat, S(i, 1) + 273.0);
    if (!std::isnan(S(i, 2))) line_of[S(i, 2)] = i;
  }
  // First line of each waveform in the spectrum table: the reference point.
  std::unordered_map<double, int> first_of;
  for (int j = 0; j < n2; ++j)
    if (!std::isnan(E(j, 0))) first_of.try_emplace(E(j, 0), j);

  const auto corrected = [&](int j) { return E(j, 2) + gain_b * E(j, 1) * E(j, 1) * E(j, 1); };
  AttenuationPoints res;
  for (int j = 0; j < n2; ++j) {
    const auto it = line_of.find(E(j, 0));
    if (it == line_of.end()) continue;  // no summary line: the point stays at zero
    const int i = it->second;
    const double wn = E(j, 0), f = E(j, 1);
    const double alpha = corrected(j) - corrected(first_of.at(wn));
    const double d = S(i, 3);
    if (std::trunc(wn) == 0.0 || std::trunc(d) == 0.0 || !(alpha > 0.0) || !(f < kMaxFrequency)) continue;
    const double x = std::log10(kTwoPi * f * 1e6 * d * 1e-6 / v[i]);
    const double y = std::log10(alpha * 1e3 * d * 1e-6 / kDbPerNeper);
    // A frequency of 0 or below, a negative grain size or a value that is not
    // a number has no place on the logarithmic axes.
    if (!std::isfinite(x) || !std::isfinite(y)) continue;
    ++res.m;
    res.text += rt::list(res.m, x, y);
    res.text += '\n';
  }
  out = std::move(res);
  return true;
}

void build_attenuation_grain_stanke(int) {
  const std::string summary_path(rt::trim(sv::outputfname_deep));
  const std::string spectra_path = rt::scratch("tmp/Attenuation_Spectrum.txt");
  const auto summary = rt::read_file(summary_path);
  const auto spectra = rt::read_file(spectra_path);
  std::string message;
  if (!summary) message = "Cannot read the grain-size summary " + summary_path;
  else if (!spectra) message = std::string("Cannot read ") + spectra_path;
  if (sv::ref_null == 0) sv::ave_gain_b = 0.0;
  AttenuationPoints p;
  if (message.empty() && attenuation_grain_points(*summary, *spectra, sv::mat, sv::ave_gain_b, p, message)) {
    const std::string att_path(rt::trim(sv::outputfname_deep_att));
    const std::string problem = rt::outside_folder_problem(std::string(rt::trim(sv::fname(19))), att_path);
    if (problem.empty() &&
        rt::write_file_atomic(rt::Within(std::string(rt::trim(sv::fname(19)))), att_path, p.text)) {
      sv::m = p.m;
      return;
    }
    message = problem.empty() ? "Cannot write " + att_path : "Cannot write the table: " + problem;
  }
  kit::swgtit("Message");
  kit::dwgmsg(message);
}

}  // namespace brenok

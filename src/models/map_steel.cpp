/*
 * Counts the rows of numeric tables by trial reading, converts compositions to atom percent, and
 * marches particle populations through a thermal cycle. fracnbc and fractin share one explicit
 * scheme: radius_step moves the radius by the rate stored at the point before, the new fraction
 * gives what is left in the matrix, and that gives the next rate. Times must therefore not
 * decrease along the cycle. The atomic weights of atwe feed the conversions, the volume ratios and
 * the mass balances alike.
 */
#include "models/map_steel.h"

#include <array>
#include <cmath>
#include <string>

#include "core/console.h"
#include "core/files.h"
#include "core/text.h"
#include "materials/matprop_types.h"
#include "materials/texture_average.h"
#include "measurement/zupelbox_columns.h"

namespace map {

namespace {

// Names a table that cannot be read; the counts become 0.
bool open_or_report(rt::LineReader& in, std::string_view name, bool& missing) {
  // The path must also name a regular file, so a directory is reported as missing too.
  missing = !in.ok() || !std::filesystem::is_regular_file(std::filesystem::path(std::string(name)));
  if (missing) rt::outl("?? cannot read the table " + std::string(name));
  return !missing;
}

// One free-format number from the next record; false at the end or for a
// record that does not begin with a number.
bool read_number(rt::LineReader& in) {
  double x = 0;
  return rt::readl(in, x) == 0;
}

void fresh(rt::Array1<double>& a, int n) {
  a.release();
  a.allocate(n);
}

}  // namespace

void fildim2(std::string_view filname, int& nwf, int& nc) {
  const std::string name(rt::trim(filname));
  rt::LineReader in{std::filesystem::path(name)};
  bool missing = false;
  if (!open_or_report(in, name, missing)) {
    nwf = 0;
    nc = 0;
    return;
  }
  nwf = 900000;
  std::string skip;
  in.next(skip);
  in.next(skip);
  for (int i = 1; i <= 900000; ++i)
    if (!read_number(in)) {
      // The first data line was skipped with the header, so the index of the failed read is
      // already the count: with three data lines, reads 1 and 2 succeed, read 3 fails and nwf is
      // 3.
      nwf = i;
      break;
    }
  // Column guess: numbers after the header, read a thousand at a time; the
  // index of the first incomplete thousand.
  rt::LineReader again{std::filesystem::path(name)};
  again.next(skip);
  long count = 0;
  std::string rec;
  while (again.next(rec)) {
    std::size_t p = 0;
    for (;;) {
      while (p < rec.size() && (rec[p] == ' ' || rec[p] == '\t' || rec[p] == ',')) ++p;
      if (p >= rec.size()) break;
      std::size_t e = p;
      while (e < rec.size() && rec[e] != ' ' && rec[e] != '\t' && rec[e] != ',') ++e;
      double x = 0;
      if (!rt::readl_keep(std::string_view(rec).substr(p, e - p), x)) goto done;
      ++count;
      p = e;
    }
  }
done:
  // Integer division: 2500 numbers give 3. From a million numbers on, nc keeps the value the
  // caller passed.
  if (count / 1000 < 1000) nc = static_cast<int>(count / 1000) + 1;
}

void fildim(std::string_view fil, int nl, int& nwf, int& nc) {
  const std::string name(rt::trim(fil));
  rt::LineReader in{std::filesystem::path(name)};
  bool missing = false;
  if (!open_or_report(in, name, missing)) {
    nwf = 0;
    nc = 0;
    return;
  }
  nwf = 100000;
  nc = 1000;
  std::string skip;
  for (int i = 0; i < nl; ++i) in.next(skip);
  for (int i = 1; i <= 100000; ++i)
    if (!read_number(in)) {
      nwf = i - 1;
      break;
    }
  zupelbox::column(name, nc, nl);
}

double atwe(std::string_view in) {
  struct Entry {
    const char* sym;
    double w;
  };
  static constexpr std::array<Entry, 21> table{{{"C ", 0.012011},     {"MN", 0.054938},    {"SI", 0.0280855},
                                                {"NI", 0.05869},      {"CR", 0.0519961},   {"P ", 0.03097376},
                                                {"TI", 0.04788},      {"RU", 0.10107},     {"RH", 0.1029055},
                                                {"RE", 0.186207},     {"IR", 0.19222},     {"PT", 0.19508},
                                                {"NB", 0.0929064},    {"N ", 0.0140067},   {"CO", 0.0589332},
                                                {"CU", 0.063546},     {"MO", 0.09594},     {"V ", 0.0509415},
                                                {"W ", 0.18385},      {"FE", 0.055847},    {"AL", 0.02698154}}};
  std::string key(in.substr(0, 2));
  key.resize(2, ' ');
  double w = std::nan("");
  for (const Entry& e : table)
    if (key == e.sym) w = e.w;
  return w;
}

namespace {
template <std::size_t N>
void convert(const rt::Array1<double>& cwt, rt::Array1<double>& cat, const std::array<const char*, N>& sym) {
  if (!cat.allocated()) cat.allocate(static_cast<long>(N));
  std::array<double, N> n{};
  double sum = 0;
  for (std::size_t i = 0; i < N; ++i) {
    // All of cwt is read into n before cat is written, so both may be the same array. For 1 % C
    // and 99 % Fe by weight the quotients are 83.3 and 1772.7, which makes 4.49 atom percent
    // carbon.
    n[i] = cwt(static_cast<long>(i + 1)) / atwe(sym[i]);
    sum += n[i];
  }
  for (std::size_t i = 0; i < N; ++i) cat(static_cast<long>(i + 1)) = 100.0 * n[i] / sum;
}
}  // namespace

void wt_to_at(const rt::Array1<double>& cwt, rt::Array1<double>& cat) {
  convert<8>(cwt, cat, {"C ", "SI", "MN", "NI", "MO", "CR", "V ", "FE"});
}

void wt_to_at_tern(const rt::Array1<double>& cwt, rt::Array1<double>& cat) {
  convert<3>(cwt, cat, {"C ", "NB", "FE"});
}

double difcarbon(double t) { return matprop::sgl(1.5e-5f) * std::exp(-142100.0 / (matprop::sgl(8.31f) * t)); }
double diffti(double t) { return 2.8e-4 * std::exp(-286000.0 / (R * t)); }
double diffnb(double t) { return 4.2e-4 * std::exp(-286000.0 / (R * t)); }
double mobaust(double t) { return 120.0 * std::exp(-350000.0 / (R * t)); }
double knbc(double t) { return std::pow(10.0, 4.55 - 10345.6 / t); }
double ktin(double t) { return std::pow(10.0, 4.65 - 15326.6 / t); }
// The exponential raises the value knbc(t) / xc for small particles and tends to 1 as rp grows;
// neither rp nor xc may be 0.
double xnb(double t, double rp, double xc) {
  return std::pow(10.0, 4.55 - 10345.6 / t) * std::exp(2.9283934712470276e-29 / (rp * 1.3806488e-23 * t)) / xc;
}
double arrhenius(double a, double q, double t) { return a * std::exp(-q / (R * t)); }
// Falls from 203 at t900 = 0 towards 31 for large t900; a negative t900 gives NaN through the
// power.
double cnbfunc(double t900) { return 203.0 - 172.0 * (1.0 - std::exp(-0.01678 * std::pow(t900, 1.4))); }

namespace {
double fcc_iron_density() {
  texture::Avg3 lame{}, mulame{}, ca{};
  double dens = 0;
  texture::dirmatprop(2, 1100.0, lame, mulame, ca, dens);
  return dens;
}
}  // namespace

double alphanbc(double) {
  return (atwe("FE") / fcc_iron_density()) / ((atwe("NB") + atwe("C ")) / 15700.0);
}
double alphatin(double) { return (atwe("FE") / fcc_iron_density()) / ((atwe("TI") + atwe("N ")) / 10860.0); }

namespace {

// Kept above 0 because the radius divides both the interface exponent and the rate, even after a
// population has dissolved.
constexpr double kFloor = 1e-10;
double volume(double r) { return 4.1887902047863905 * r * r * r; }

// One population's radius and number at point i from point i-1: the radius
// moves by the previous rate; reaching the floor dissolves the population;
// a rate that is not negative keeps the previous state (no growth).
void radius_step(const rt::Array1<double>& ti, int i, rt::Array1<double>& r, rt::Array1<double>& n, double n_start,
                 const rt::Array1<double>& drdt) {
  // From 3.39e-9 m, a rate of -1e-9 m/s over 2 s leaves 1.39e-9 m; over 4 s it ends at the floor
  // with number 0. Setting n_start cannot revive a dissolved population: from the floor a negative
  // rate leads back to the floor, and a rate of 0 or more copies the number 0.
  const double rs = r(i - 1) + (ti(i) - ti(i - 1)) * drdt(i - 1);
  if (rs > kFloor) {
    r(i) = rs;
    n(i) = n_start;
  } else {
    r(i) = kFloor;
    n(i) = 0;
  }
  if (drdt(i - 1) >= 0) {
    r(i) = r(i - 1);
    n(i) = n(i - 1);
  }
}

}  // namespace

int fracnbc(const rt::Array1<double>& ti, const rt::Array1<double>& t, int ndim, rt::Array1<double>& fnbc1,
            rt::Array1<double>& fnbc2, rt::Array1<double>& rnbc1, rt::Array1<double>& rnbc2,
            rt::Array1<double>& wmnb, rt::Array1<double>& wmc, rt::Array1<double>& wrnb1,
            rt::Array1<double>& wrnb2, int s, double rnbc1_f, double rnbc2_f, double fnbc1_f, double fnbc2_f) {
  if ((s != 1 && s != 2) || ndim < 1) return 1;
  // The start fractions and radii come by value, so the end state of an earlier call may be passed
  // on from the very arrays released here; ti and t must be other arrays.
  for (auto* a : {&fnbc1, &fnbc2, &rnbc1, &rnbc2, &wmnb, &wmc, &wrnb1, &wrnb2}) fresh(*a, ndim);
  rt::Array1<double> n1, n2, dr1, dr2;
  for (auto* a : {&n1, &n2, &dr1, &dr2}) a->allocate(ndim);
  const double mfe = atwe("FE"), mnb = atwe("NB"), mc = atwe("C "), mn = atwe("N ");
  const double alpha = alphanbc(0);
  const double wp = mnb / (mnb + mc + mn);
  double f1 = 0, f2 = 0, r1 = 0, r2 = 0, c1 = 0, c2 = 0;
  if (s == 1) {
    // This f0 puts 0.5 * 0.0012 = 0.0006 of niobium into the particles, the whole content in the
    // wmnb balance, so the matrix starts at 0. The divisors of f1 and f2 equal volume(r1) and
    // volume(r2); a changed radius needs its divisor changed too.
    const double f0 = 0.0012 * mfe / (mnb * alpha);
    f1 = 0.743 * f0;
    r1 = 9.8e-8;
    c1 = f1 / 3.9424558304233134e-21;
    f2 = f0 - 0.743 * f0;
    r2 = 3.39e-9;
    c2 = f2 / 1.6318780614312307e-25;
  } else {
    f1 = fnbc1_f;
    f2 = fnbc2_f;
    r1 = rnbc1_f;
    r2 = rnbc2_f;
    // Both radii must be above 0. A population that dissolved in an earlier cycle comes back as
    // fraction 0 at 1e-10 m, gets number 0 and stays gone.
    c1 = f1 / volume(r1);
    c2 = f2 / volume(r2);
  }
  for (int i = 1; i <= ndim; ++i) {
    fnbc1(1) = f1;
    fnbc2(1) = f2;
    rnbc1(1) = r1;
    rnbc2(1) = r2;
    n1(1) = c1;
    n2(1) = c2;
    const double temp = t(i);
    if (i >= 2) {
      radius_step(ti, i, rnbc1, n1, n1(1), dr1);
      radius_step(ti, i, rnbc2, n2, n2(1), dr2);
      fnbc1(i) = volume(rnbc1(i)) * n1(i);
      fnbc2(i) = volume(rnbc2(i)) * n2(i);
    }
    const double fsum = fnbc1(i) + fnbc2(i);
    wmc(i) = 0.0006 - alpha * 0.5 * fsum * (mn + mc) / mfe;
    wmnb(i) = 0.0006 - alpha * 0.5 * fsum * mnb / mfe;
    const double ks = knbc(temp);
    // The interface concentration rises as the radius falls: at 1500 K the exponential is about
    // 1.02 at 9.8e-8 m and 1.60 at 3.39e-9 m, so the fine population tends to dissolve first.
    wrnb1(i) = std::exp(1.32 * (mnb + mc + mn) / (temp * 65268.53326097781 * rnbc1(i))) * (ks / wmc(i)) * 0.0001;
    wrnb2(i) = std::exp(1.32 * (mnb + mc + mn) / (temp * 65268.53326097781 * rnbc2(i))) * (ks / wmc(i)) * 0.0001;
    // Matrix niobium may not fall along the cycle, in keeping with radii that never grow; the held
    // value is the one that drives the rates below.
    if (i >= 2 && wmnb(i) < wmnb(i - 1)) wmnb(i) = wmnb(i - 1);
    const double d = diffnb(temp);
    // Negative while the matrix holds less than the interface, which shrinks the particle at the
    // next point; fabs leaves the sign to the numerator.
    dr1(i) = (d / rnbc1(i)) * (wmnb(i) - wrnb1(i)) / std::fabs(alpha * wp - wrnb1(i));
    dr2(i) = (d / rnbc2(i)) * (wmnb(i) - wrnb2(i)) / std::fabs(alpha * wp - wrnb2(i));
  }
  return 0;
}

int fractin(const rt::Array1<double>& ti, const rt::Array1<double>& t, int ndim, rt::Array1<double>& ftin,
            rt::Array1<double>& rtin, rt::Array1<double>& wmti, rt::Array1<double>& wmn, rt::Array1<double>& wrti,
            int s, double ftin_f, double rtin_f) {
  if ((s != 1 && s != 2) || ndim < 1) return 1;
  for (auto* a : {&ftin, &rtin, &wmti, &wmn, &wrti}) fresh(*a, ndim);
  rt::Array1<double> num, dr;
  num.allocate(ndim);
  dr.allocate(ndim);
  const double mfe = atwe("FE"), mti = atwe("TI"), mn = atwe("N ");
  const double alpha = alphatin(0);
  const double wp = mti / (mti + mn);
  double f0 = 0, r0 = 0, c0 = 0;
  if (s == 1) {
    f0 = 0.002 * mfe / (mti * alpha);
    r0 = 3.84e-8;
    c0 = f0 / 2.371823033998011e-22;
  } else {
    f0 = ftin_f;
    r0 = rtin_f;
    c0 = f0 / volume(r0);
  }
  for (int i = 1; i <= ndim; ++i) {
    ftin(1) = f0;
    rtin(1) = r0;
    num(1) = c0;
    const double temp = t(i);
    if (i >= 2) {
      radius_step(ti, i, rtin, num, num(1), dr);
      ftin(i) = volume(rtin(i)) * num(i);
    }
    wmn(i) = 5.6e-5 - alpha * 0.5 * ftin(i) * mn / mfe;
    wmti(i) = 0.001 - alpha * 0.5 * ftin(i) * mti / mfe;
    // With s = 1 the first wmn is 5.6e-5 - 2.9e-4, about -2.4e-4, so wrti is negative, the rate
    // comes out positive and radius_step copies the old state.
    wrti(i) = std::exp(1.32 * (mti + mn) / (temp * 45147.5331983579 * rtin(i))) * (ktin(temp) / wmn(i)) * 0.0001;
    if (i >= 2 && wmti(i) < wmti(i - 1)) wmti(i) = wmti(i - 1);
    dr(i) = (diffti(temp) / rtin(i)) * (wmti(i) - wrti(i)) / std::fabs(alpha * wp - wrti(i));
  }
  return 0;
}

}  // namespace map

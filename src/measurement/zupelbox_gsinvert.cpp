/*
 * Turns each attenuation point into a grain diameter by searching for the size at which a
 * scattering model reaches the measured value, then reduces the diameters of a waveform to a mean
 * and an error that decide whether it gets a result line. Both public inversions run through
 * invert and differ only in the offset taken off the attenuation and in the source of the moduli.
 * For each waveform the elastic constants are settled first, then the points are searched one by
 * one. The result file is written once, after the last waveform.
 */
#include "measurement/zupelbox_gsinvert.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/text.h"
#include "materials/matprop_single.h"
#include "materials/matprop_waves.h"
#include "materials/texture_average.h"
#include "numerics/mathbox_stats.h"
#include "numerics/mathcomp.h"
#include "services/editbox_progress.h"

namespace zupelbox {

namespace fs = std::filesystem;

namespace {

// The diameter grid of the distribution model: 10^(p + i (q - p)/200), p and
// q the logarithms of 1e-8 m and 1e-2 m taken in single precision.
constexpr int kBins = 200;
struct Grid {
  // Bin i runs from element i - 1 to element i, so the sums start at 2; element 0 stays zero and
  // is no diameter. Neighbouring diameters differ by a factor of 10^0.03, about 1.07.
  std::array<double, kBins + 1> d{}, lnd{};
  Grid() {
    for (int i = 1; i <= kBins; ++i) {
      d[i] = std::pow(10.0, -8.000000002639412 + i * 5.999999992932175 / kBins);
      lnd[i] = std::log(d[i]);
    }
  }
};
// Built on the first call and shared from then on, so the powers and logarithms are computed once.
const Grid& grid() {
  static const Grid g;
  return g;
}

// A bin whose upper diameter lies too close to 2 dg, or far beyond it, has
// no weight.
bool bin_weighted(double d, double dg) {
  // Below dg this is simply d/dg, so bins under a hundredth of the median drop out as well: d =
  // 5e-8 m with dg = 1e-5 m gives 0.005.
  const float dlim = static_cast<float>(1.0 - std::abs((d - dg) / dg));
  return !(std::abs(dlim) < 0.01f || std::abs(dlim) > 100.0f);
}

// The scattering model at the constants of one waveform.
struct Material {
  scatter::Avg3 lame, mulame, ca;
  double dens = 0.0;
  double t = 0.0;
  int geo = 0;
  double single_size(double d, double f) const {
    double atl = 0.0, atlr = 0.0, atls = 0.0, x0l = 0.0, x0s = 0.0;
    scatter::cfloat xl;
    scatter::directscat(lame, mulame, ca, dens, t, geo, d, f, atl, atlr, atls, x0l, x0s, xl);
    return atl;
  }
};

// lognorm at one frequency for many medians: the single-size attenuation of
// every grid diameter is computed once (it does not depend on the median),
// and a bin's probability is the difference of the normal distribution
// function at its two ends in ln d (the closed form of the integral of the
// density), taken from the tail nearer to the bin so that no digits cancel.
class DistributionModel {
 public:
  // Keeps a reference to m, which must outlive this object. The cached attenuations hold for this
  // f alone, so each frequency needs a new object.
  DistributionModel(const Material& m, double f, double sd) : m_(m), f_(f), sd_(sd) { have_.fill(false); }
  double operator()(double dg) {
    const Grid& g = grid();
    const double mu = std::log(dg), k = 1.0 / (sd_ * std::sqrt(2.0));
    double sum = 0.0;
    for (int i = 2; i <= kBins; ++i) {
      if (!bin_weighted(g.d[i], dg)) continue;
      const double z0 = (g.lnd[i - 1] - mu) * k, z1 = (g.lnd[i] - mu) * k;
      // A bin above the median uses the upper tail, any other the lower one. At z0 = 6 erfc is
      // about 2e-17 and keeps its digits, where erf would already round to 1 and the difference
      // would vanish.
      const double vi = z0 >= 0.0 ? 0.5 * (std::erfc(z0) - std::erfc(z1)) : 0.5 * (std::erfc(-z1) - std::erfc(-z0));
      if (vi < 1e-20) continue;
      if (!have_[i]) {
        atl_[i] = m_.single_size(g.d[i], f_);
        have_[i] = true;
      }
      sum += vi * atl_[i];
    }
    return sum;
  }

 private:
  const Material& m_;
  double f_, sd_;
  std::array<double, kBins + 1> atl_{};
  std::array<bool, kBins + 1> have_{};
};

// The phase is chosen by the time ti(i), not by the temperature t(i) in K: with a window of 100 to
// 500, ti = 100 gives material 2 and ti = 99 gives material 1.
Material material_at(int i, const Four& tig, double v10, const rt::Array1<double>& t, const rt::Array1<double>& ti,
                     int geo) {
  Material m;
  m.t = t(i);
  m.geo = geo;
  const int mat = ti(i) < tig(2) || ti(i) > tig(3) ? 1 : 2;
  double cs11 = 0, cs44 = 0, cs12 = 0, cs13 = 0, cs33 = 0, bv = 0, vm = 0, cle = 0, lp = 0, n = 0, covera = 1.0;
  matprop::Err6 err;
  matprop::singel(mat, t(i), cs11, cs44, cs12, cs13, cs33, m.dens, bv, vm, cle, lp, n, err, covera);
  double csa = 0, rs = 0;
  matprop::Avg3 lambda, r, e, nu, b, eps_l, eps_s;
  texture::elastavera(mat, cs11, cs44, cs12, cs13, cs33, csa, m.lame, lambda, m.mulame, m.ca, rs, r, e, nu, b, eps_l,
                      eps_s);
  double v0l = 0.0;
  matprop::eldtaust(t(i), m.lame, m.mulame, m.ca, m.dens, v10, v0l);
  return m;
}

// Measured constants indexed by waveform. invert tests hve alone, so the three pointers must be
// set together or all left null.
struct Moduli {
  const rt::Array1<double>* hve = nullptr;
  const rt::Array1<double>* mu = nullptr;
  const rt::Array1<double>* dens1 = nullptr;
};

void invert(FileTable& fil, const rt::Array2<double>& f, const rt::Array2<double>& att, const Four& tig, double v10,
            int nwf, int ndim, const rt::Array1<double>& t, const rt::Array1<double>& ti, int& num1, const Four& ph,
            int geo, rt::Array2<double>& di, double& sd, int ln, double offset, const Moduli& given) {
  // Done before any check, so di has its new shape even when the run stops early; the lower limit
  // of 1 keeps the extents positive for empty input.
  di.release();
  di.allocate(std::max(nwf, 1), std::max(ndim, 1));
  if (ln != 0 && ln != 1) {
    rt::outln("?? Model " + std::to_string(ln) + " is neither the single size (0) nor the distribution (1).");
    return;
  }
  std::string out;
  fs::path result;
  if (ln == 0) {
    result = std::string(rt::trim(fil(5)));
    out = rt::list("Waveform#, Time, Temperature, Grain_size, ", "GS-av_dev, GS+av_dev, GS-2av_dev, GS+2av_dev") + "\n";
  } else {
    rt::outf("(/,'>> Standard deviation of the log normal',' distribution :',$)");
    if (rt::ask(sd) != 0) {
      rt::outln();
      rt::outln("?? No spread read: nothing computed.");
      return;
    }
    // The file beside fil(9) whose name carries the spread.
    const fs::path base(std::string(rt::trim(fil(9))));
    // The cast cuts off further digits, so spreads of 0.32 and 0.35 both give the prefix "3_" and
    // the same file.
    result = base.parent_path() / (std::to_string(static_cast<long>(10.0 * sd)) + "_" + base.filename().string());
    fil(10) = result.string();
    out = rt::list("Waveform#, Time, Temperature, Ave_Grain_size, Sder") + "\n";
  }
  const fs::path folder = result.parent_path().empty() ? fs::path(".") : result.parent_path();
  // Tested before the loop, so that a long computation is not lost for want of a place to write.
  if (!fs::is_directory(folder)) {
    rt::outln("?? The folder " + folder.string() + " does not exist: nothing computed.");
    return;
  }
  rt::outf("(/,'>> Analysing of indidual waveform',/)");
  num1 = 0;
  rt::Array1<double> dd;
  dd.allocate(std::max(ndim, 1));
  for (int i = 1; i <= nwf; ++i) {
    int num2 = 0, num3 = 0, num4 = 0, filled = 0;
    Material m = material_at(i, tig, v10, t, ti, geo);
    // Only element 3 of the two moduli and the density are replaced; ca and the other elements
    // stay as material_at left them.
    if (given.hve != nullptr) {
      m.lame(3) = (*given.dens1)(i) * (*given.hve)(i) * (*given.hve)(i);
      m.mulame(3) = (*given.mu)(i);
      m.dens = (*given.dens1)(i);
    }
    for (int j = 1; j <= ndim; ++j) {
      const double a = att(i, j) - offset;
      di(i, j) = 0.0;
      if (a == 0.0) {
        ++num4;
        continue;
      }
      if (a < 0.0 || f(i, j) < ph(1) || f(i, j) > ph(2)) {
        ++num3;
        continue;
      }
      ++num2;
      editbox::advbar1(j, ndim);
      // Made for either model, but its sum, and with it sd, is used only when ln is 1.
      DistributionModel dist(m, f(i, j), sd);
      // The search runs from 1 um up to 1 + 299 = 300 um and takes the model to rise with
      // diameter.
      double x = 1e-6, s = static_cast<double>(0.000299f);
      bool found = false;
      for (int k = 1; k <= 500 && !found; ++k) {
        s *= 0.5;
        const double d = x + s;
        const double atl = ln == 0 ? m.single_size(d, f(i, j)) : dist(d);
        // Too little attenuation means the grain is larger, so x moves up; otherwise x stays and
        // the next half step is tried. From the 15th halving s is about 9.1e-9, below the limit,
        // and the first d that reaches the target is taken. A target already met at 1 um therefore
        // ends near 1.009 um, while one not reached by 300 um uses up all 500 steps and leaves di
        // at 0.
        if (atl < a) {
          x = d;
        } else if (std::abs(s) < 1e-8 || atl == 0.0) {
          di(i, j) = d;
          dd(++filled) = d;
          found = true;
        }
      }
      if (!found) rt::outl("Error : Max. Iteration");
    }
    double ave = 0, adev = 0, sdev = 0, var = 0, skew = 0, curt = 0;
    mathbox::moment(dd, filled, ave, adev, sdev, var, skew, curt);
    rt::outf("('>> | Waveform ',1I4,' | Filtered ',1I3,' | S/N < 10 ',1I3,' | Used_pts ',1I3,' | GS = ',F6.1,' +-',"
             "F6.1, ' um')",
             i, num3, num4, num2, ave * 1000000, adev * 1000000);
    // Standard error in um. With a mean of 50 and a deviation of 20, 25 points give 4, below the
    // limit of 5, but 9 points give 6.7 and the waveform is rejected. With no diameter found the
    // division by zero makes the test below fail.
    const double e = sdev * 1000000 / std::sqrt(static_cast<double>(filled));
    if (e < 0.1 * ave * 1000000 && ti(i) < 100000) {
      ++num1;
      const double gs = ave * 1000000, ad = adev * 1000000;
      out += rt::fmt("(1I5,',',F15.8,',',F15.8,',',F15.8,',',F15.8,',',F15.8,',',F15.8,',',F15.8)", i, ti(i),
                     t(i) - 273, gs, gs - ad, gs + ad, gs - 2 * ad, gs + 2 * ad);
    }
  }
  rt::outf("(/,'>> Summary of analysis',/,' - Total Number of waveform     : ',1I4,/,' - Rejected (Stderr > 0.1*Ave)  : ',"
           "1I4)",
           nwf, nwf - num1);
  if (!rt::write_file_atomic(result, out)) {
    rt::outln("?? " + result.string() + " cannot be written.");
    return;
  }
  rt::outf("(/,'>> Create output file ',A)", result.string());
}

}  // namespace

// Integrates the density numerically, where DistributionModel uses the closed form; the 1e-20 cut
// stands in both and must stay equal for them to agree. x0l, x0s and xl return the values of the
// last bin that was summed.
void lognorm(double dg, double sd, double& atl1, double f, int geo, const scatter::Avg3& lame,
             const scatter::Avg3& mulame, const scatter::Avg3& ca, double dens, double t, double& x0l, double& x0s,
             scatter::cfloat& xl) {
  // The density takes the mean of ln d; dg is the median diameter.
  double s = sd, mean_ln = std::log(dg);
  mathbox::paramlndist(s, mean_ln, 0);
  const Grid& g = grid();
  atl1 = 0.0;
  for (int i = 2; i <= kBins; ++i) {
    if (!bin_weighted(g.d[i], dg)) continue;
    double vi = 0.0, err = 0.0;
    mathcomp::dqags(mathbox::lndist, g.d[i - 1], g.d[i], 1e-8, 1e-8, vi, err, 1000, 5000);
    if (vi < 1e-20) continue;
    double atl = 0.0, atlr = 0.0, atls = 0.0;
    scatter::directscat(lame, mulame, ca, dens, t, geo, g.d[i], f, atl, atlr, atls, x0l, x0s, xl);
    atl1 += vi * atl;
  }
}

// The empty Moduli keeps the constants of material_at.
void gszupel(FileTable& fil, const rt::Array2<double>& f, const rt::Array2<double>& att, const Four&, const Four& tig,
             double v10, int nwf, int ndim, const rt::Array1<double>& t, const rt::Array1<double>& ti, int& num1,
             const Four& ph, int geo, rt::Array2<double>& di, double& sd, int ln) {
  invert(fil, f, att, tig, v10, nwf, ndim, t, ti, num1, ph, geo, di, sd, ln, 0.5, Moduli{});
}

// The addresses passed on are used only during the call.
void gszupel2(FileTable& fil, const rt::Array2<double>& f, const rt::Array2<double>& att, const Four&,
              const Four& tig, double v10, int nwf, int ndim, const rt::Array1<double>& t,
              const rt::Array1<double>& ti, int& num1, const Four& ph, int geo, rt::Array2<double>& di, double& sd,
              int ln, const rt::Array1<double>& hve, const rt::Array1<double>&, const rt::Array1<double>& mu,
              const rt::Array1<double>& dens1) {
  invert(fil, f, att, tig, v10, nwf, ndim, t, ti, num1, ph, geo, di, sd, ln, 0.0, Moduli{&hve, &mu, &dens1});
}

}  // namespace zupelbox

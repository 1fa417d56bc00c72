#include "measurement/zupelbox_resonance_peaks.h"

#include <cmath>
#include <vector>

#include "core/console.h"
#include "core/constants.h"
#include "core/files.h"
#include "core/format.h"
#include "core/units.h"
#include "materials/texture_average.h"
#include "numerics/mathbox_sampled.h"
#include "services/editbox_progress.h"

namespace zupelbox {

namespace {

using rt::kNaN;

// Row wf of fftwav (points 1..nf) and its centred slope over +-step points,
// which exists for step < j <= nf - step only.
struct Slope {
  rt::Array1<double> fft, dfft;
  int lo = 0, hi = -1;  // defined range of dfft
  Slope(const rt::Array1<double>& f, const rt::RowArray2<double>& fftwav, int wf, int nf, int step) {
    fft.allocate(std::max(nf, 1));
    dfft.allocate(std::max(nf, 1));
    dfft.fill(kNaN);
    for (int j = 1; j <= nf; ++j) fft(j) = fftwav(wf, j);
    if (nf > 2 * step) mathbox::symdiv(f, fft, dfft, nf, step);
    lo = step + 1;
    hi = nf - step;
  }
  bool defined(int j) const { return j >= lo && j <= hi; }
  // The slope turns from rising to falling between j-1 and j (IEEE division:
  // 0/0 is not a number and fails).
  bool turns_down(int j) const {
    return defined(j - 1) && defined(j) && dfft(j - 1) / dfft(j) < 0.0 && dfft(j - 1) > 0.0;
  }
  // fft(j) rises above both neighbours d places away; a neighbour beyond the
  // spectrum makes no maximum.
  bool above(int j, int d, int nf) const {
    if (j - d < 1 || j + d > nf) return false;
    return fft(j) > fft(j + d) && fft(j) > fft(j - d);
  }
};

}  // namespace

bool delay_spec(const rt::Array1<double>& f, const rt::RowArray2<double>& fftwav, rt::Array2<double>& fh,
                rt::Array2<double>& ffth, int sc, int wstart, int wend, int nwf, rt::Array1<double>& de1,
                rt::Array1<double>& de2, rt::Array1<double>& de4, const rt::Array1<double>&,
                const rt::Array1<double>&, const rt::Array2<double>&) {
  const int nf = sc / 2 + 1;
  fh.fill(0.0);
  ffth.fill(0.0);
  for (int i = 1; i <= nwf; ++i) {
    de2(i) = 0.0;
    de4(i) = 0.0;
  }
  rt::outln();
  rt::outln("Local maxima ...");
  rt::outln();
  const char* scratch = "./Data/SIMUL/FEM/tmp/Interpol.txt";
  for (int i = wstart; i <= wend; ++i) {
    editbox::advbar(i - wstart + 1, wend - wstart + 1);
    Slope s(f, fftwav, i, nf, 2);
    if (!rt::append_file(scratch, "")) {
      rt::outln(std::string("?? ") + scratch + " cannot be opened (is ./Data/SIMUL/FEM/tmp/ there?)");
      return false;
    }
    int k = 0;
    for (int j = 2; j <= sc / 2 - 1; ++j) {
      if (!s.turns_down(j) || k > 49) continue;
      if (s.above(j, 10, nf)) {
        ++k;
        fh(i, k) = f(j);
        ffth(i, k) = s.fft(j);
      }
    }
    if (fh(i, 1) == 0.0 || fh(i, 1) > 20.0) {
      const double nz = -0.0;
      de1(i) = nz;
      de2(i) = nz;
      de4(i) = nz;
    }
  }
  return true;
}

void delay_spec1(const rt::Array1<double>& f, const rt::RowArray2<double>& fftwav, int sc, int, int, int,
                 rt::Array1<double>&, rt::Array1<double>&, rt::Array1<double>&, rt::Array1<double>&,
                 const rt::Array1<double>&, const rt::Array1<double>&, const rt::Array2<double>&, int wf, int,
                 int, double, double, std::span<const std::string>, rt::Array1<double>&, const std::string&,
                 rt::Array1<double>& fondl, rt::Array1<double>& famp, double minf, double maxf) {
  const int nf = sc / 2 + 1;
  std::vector<double> fdum(static_cast<std::size_t>(std::max(nf, 1)), 0.0), h(fdum.size(), 0.0);
  std::size_t m = 0;
  for (int j = 2; j <= sc / 2 - 1; ++j)
    if (minf <= f(j) && f(j) <= maxf) {
      fdum[m] = f(j);
      h[m] = fftwav(wf, j);
      ++m;
    }
  std::size_t best = 0;
  bool any = false;
  for (std::size_t j = 0; j < h.size(); ++j) {
    if (std::isnan(h[j])) continue;
    if (!any || h[j] > h[best]) best = j;
    any = true;
  }
  fondl(wf) = fdum[best];
  famp(wf) = h[best];
}

void delay_spec2(const rt::Array1<double>& f, const rt::RowArray2<double>& fftwav, rt::Array2<double>& fh,
                 rt::Array2<double>& ffth, int sc, int, int, int, rt::Array1<double>&, rt::Array1<double>&,
                 rt::Array1<double>&, rt::Array1<double>&, const rt::Array1<double>& thick,
                 const rt::Array1<double>& t, const rt::Array2<double>&, int wf, int, int mat, double fcut,
                 double hcut, std::span<const std::string>, rt::Array1<double>& out5, int ind_file) {
  matprop::Avg3 lame, mulame, ca;
  double dens = 0.0;
  texture::dirmatprop(mat, t(wf) + 273.0, lame, mulame, ca, dens);
  const double v = std::sqrt(lame(3) / dens);
  const double f0 = 1.0 / (2.0 * thick(wf) / v * 1000000.0);  // MHz

  const int nf = sc / 2 + 1;
  Slope s(f, fftwav, wf, nf, 2);
  int k = 0;
  for (int j = 2; j <= sc / 2 - 1; ++j) {
    if (f(j) > hcut) break;
    if (!s.turns_down(j) || k > 49 || !(fcut < f(j) && f(j) < hcut)) continue;
    if (s.above(j, 2, nf)) {
      ++k;
      fh(wf, k) = f(j);
      ffth(wf, k) = s.fft(j);
    }
  }

  std::vector<double> xout(51, 0.0);
  for (int c = 1; c <= 50; ++c) out5(c) = 0.0;
  k = 0;
  int m = 0;
  const double half_f0 = static_cast<double>(0.5f) * f0;
  for (int c = 2; c <= 50; ++c) {
    const double fc = fh(wf, c);
    if (fcut <= fc && fc <= hcut && fc - fh(wf, c - 1) >= half_f0 && ffth(wf, c) > 0.0001) {
      ++k;
      xout[static_cast<std::size_t>(k)] = fc;
      out5(k) = ffth(wf, c);
      if (k > 1 && xout[static_cast<std::size_t>(k)] > xout[static_cast<std::size_t>(k - 1)]) {
        ++m;
        rt::unitl(ind_file, k, static_cast<float>(fc), static_cast<float>(out5(k)));
      }
    }
  }
  if (k >= 1) {
    const float p = static_cast<float>(xout[static_cast<std::size_t>(k)]) * 0.0001f;
    const float a = static_cast<float>(out5(k));
    if (m == 1) {
      rt::unitl(ind_file, k + 1, static_cast<float>(k + 1) * p, a);
      rt::unitl(ind_file, k + 2, static_cast<float>(k + 2) * p, a);
    } else if (m == 2) {
      rt::unitl(ind_file, k + 1, static_cast<float>(k + 1) * p, static_cast<float>(k + 1) * 0.0001f * a);
    }
  }
  rt::unitl(ind_file);
  rt::unitl(ind_file);
}

}  // namespace zupelbox

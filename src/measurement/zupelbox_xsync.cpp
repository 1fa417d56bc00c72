/*
 * Brings the time axes of waveforms onto a common origin by rewriting rows of twi in place; the
 * amplitudes in wave1 are only read. Two of the three entries correlate a waveform with a
 * reference row, find the highest correlation sample, pass the lobe around it through files to an
 * external gnuplot fit, and add the fitted lag to the row's times. The third uses no correlation
 * and moves time zero to the first threshold crossing. A failed step leaves the times of that
 * waveform unchanged.
 */
#include "measurement/zupelbox_xsync.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "measurement/zupelbox_rows.h"
#include "numerics/mathbox_filter.h"
#include "plots/gnuplot_readback.h"
#include "plots/gnuplot_tables.h"

namespace zupelbox {

namespace fs = std::filesystem;

namespace {

// Both paths are relative to the working directory and shared by every fit, so fits have to run
// one after another.
const std::string kStretch = "./Data/SIMUL/FEM/tmp/Interpol1.txt";
const std::string kFitLog = "./Data/SIMUL/FEM/tmp/fitlog.txt";

// The correlation of rows r and c reordered with lag 0 in the middle:
// tmp(k) at lag td(k) (us), k = 1..sc.
struct Correlation {
  std::vector<double> tmp, td;
};

// The transform returns lag 0 first and the negative lags in the upper half, so the halves are
// swapped. With sc = 8, h = 4: tmp(5) = x(1) at td = 0, and tmp(1) = x(5) at td = -4/sr.
Correlation correlate(const rt::RowArray2<double>& wave1, int r, int c, int sc, int sr) {
  std::vector<double> a, b;
  rows::gather(wave1, r, sc, a);
  rows::gather(wave1, c, sc, b);
  rt::Array1<double> in1, in2, x, mag, pha;
  in1.allocate(sc);
  in2.allocate(sc);
  x.allocate(sc);
  mag.allocate(sc / 2 + 1);
  pha.allocate(sc / 2 + 1);
  for (int k = 1; k <= sc; ++k) {
    in1(k) = a[static_cast<std::size_t>(k - 1)];
    in2(k) = b[static_cast<std::size_t>(k - 1)];
  }
  mathbox::xcros_real1d(in1, in2, x, sc, mag, pha, sr);
  Correlation out;
  out.tmp.resize(static_cast<std::size_t>(sc));
  out.td.resize(static_cast<std::size_t>(sc));
  const int h = sc / 2;
  for (int k = 1; k <= sc; ++k) {
    out.tmp[static_cast<std::size_t>(k - 1)] = k <= h ? x(h + k) : x(k - h);
    out.td[static_cast<std::size_t>(k - 1)] = static_cast<double>(k - h - 1) / sr;
  }
  return out;
}

// 1-based position of the largest value (the first on ties).
int peak_of(const std::vector<double>& v) {
  int p = 1;
  for (int k = 2; k <= static_cast<int>(v.size()); ++k)
    if (v[static_cast<std::size_t>(k - 1)] > v[static_cast<std::size_t>(p - 1)]) p = k;
  return p;
}

// The centre (us) of the Gaussian fitted to the peak p of cr with half-width
// w, or nothing (a message printed) when the stretch or the fit fails.
std::optional<double> fit_peak(const Correlation& cr, int p, int w) {
  const int n = static_cast<int>(cr.tmp.size());
  auto at = [&](int k) { return cr.tmp[static_cast<std::size_t>(k - 1)]; };
  // Both search windows must fit inside the array: with w = 15 and n = 1000, p may run from 16 to
  // 985.
  if (p - w < 1 || p + w > n) {
    rt::outln(" Synchronization: the correlation peak lies within " + std::to_string(w) +
              " lags of an end; no shift");
    return std::nullopt;
  }
  // s and f become the lowest samples on the left and right of the peak; they bound the stretch
  // given to the fit.
  int s = p - w, f = p;
  for (int k = p - w; k <= p; ++k)
    if (at(k) < at(s)) s = k;
  for (int k = p; k <= p + w; ++k)
    if (at(k) < at(f)) f = k;
  if (at(s) > 0.0 || at(f) > 0.0) {
    rt::outln(" Synchronization: no trough beside the correlation peak; no shift");
    return std::nullopt;
  }
  // Scales the stretch to 0..1 using the deeper trough. Troughs of -0.4 and -0.2 with a peak of
  // 0.8 give 0, 0.167 and 1.
  double lo = at(s), hi = at(s);
  for (int k = s; k <= f; ++k) {
    lo = std::min(lo, at(k));
    hi = std::max(hi, at(k));
  }
  // Equal limits would make the scaling below divide by zero.
  if (!(hi > lo)) {
    rt::outln(" Synchronization: flat correlation; no shift");
    return std::nullopt;
  }
  // The fit starts from a centre of 0.01 us and stops after ten
  // iterations: a peak far from lag 0 would be left half-way. The stretch is
  // therefore written about the peak's own lag, which is added back to the
  // fitted centre.
  const double origin = cr.td[static_cast<std::size_t>(p - 1)];
  std::string text;
  for (int k = s; k <= f; ++k)
    text += rt::fmt("(F7.3,F7.3)", static_cast<float>(cr.td[static_cast<std::size_t>(k - 1)] - origin),
                    static_cast<float>((at(k) - lo) / (hi - lo)));
  if (!rt::write_file_atomic(kStretch, text)) {
    rt::outln("?? " + kStretch + " cannot be written");
    return std::nullopt;
  }
  std::error_code ec;
  // Removes the previous log so that numbers from an earlier fit cannot be taken for this one's.
  fs::remove(kFitLog, ec);
  const std::string names[] = {kFitLog, "", "", kStretch};
  (void)gnuplot::gnuconfig92i(names);
  // The third value read is the centre relative to origin; a non-finite one is rejected before it
  // can spread through a whole row of times.
  double v[3] = {0.0, 0.0, 0.0};
  if (gnuplot::read_print_values(kFitLog, v) != 0 || !std::isfinite(v[2])) {
    rt::outln("?? " + kFitLog + ": the gaussian fit of the correlation peak gave no result; no shift");
    return std::nullopt;
  }
  return origin + v[2];
}

void shift_times(rt::RowArray2<double>& twi, int c, int sc, double d) {
  auto row = rows::row(twi, c, sc);
  for (int k = 1; k <= sc; ++k) row(k) += d;
}

}  // namespace

void syncwav(const rt::RowArray2<double>& wave1, rt::RowArray2<double>& twi, int wstart, int wend, int, int sc,
             int sr, int) {
  rt::outln();
  rt::outln(" Synchronizing ...");
  rt::outln();
  if (sc < 2 || sr <= 0) return;
  // Row wstart is the reference, and row wstart + 1 keeps its times.
  for (int c = wstart + 2; c <= wend; ++c) {
    const Correlation cr = correlate(wave1, wstart, c, sc, sr);
    const auto xxc = fit_peak(cr, peak_of(cr.tmp), 15);
    if (!xxc) {
      rt::outln(" Waveform " + std::to_string(c) + " left unshifted");
      continue;
    }
    // A fitted lag above 0.2 us counts as no shift: 0.25 leaves the row as it was.
    shift_times(twi, c, sc, *xxc > 0.2 ? 0.0 : *xxc);
  }
}

// sy reports the outcome: 0 when the row was shifted, 1 when it was not. death2(wf) is written
// only on success.
void syncwav5(const rt::RowArray2<double>& wave1, rt::RowArray2<double>& twi, int, int wf, int wfr, int, int sc,
              int sr, int& sy, rt::Array1<double>& death2) {
  sy = 0;
  if (sc < 2 || sr <= 0) {
    sy = 1;
    return;
  }
  const Correlation cr = correlate(wave1, wfr, wf, sc, sr);
  std::string text;
  for (std::size_t k = 0; k < cr.tmp.size(); ++k) text += rt::list(cr.td[k], cr.tmp[k]) + "\n";
  if (!rt::write_file_atomic("test.txt", text)) rt::outln("?? test.txt cannot be written");
  const int p = peak_of(cr.tmp);
  // Guarantees the 40 samples fit_peak needs to the left of the peak; the right end is checked
  // there.
  if (p <= 40) {
    rt::outln(" Problem during synchronization, Modify value for Wfm. Ave. ");
    sy = 1;
    return;
  }
  const auto xxc = fit_peak(cr, p, 40);
  if (!xxc) {
    sy = 1;
    return;
  }
  death2(wf) = *xxc;
  shift_times(twi, wf, sc, *xxc);
}

void syncwavref(const rt::RowArray2<double>& wave1, rt::RowArray2<double>& twi, int& wf, int, int, int sc, int sr,
                int& sy, double nlevel) {
  sy = 0;
  // wf is a reference parameter, so the caller sees the replacement too.
  if (wf < 0) wf = 3;
  const auto w = rows::row(wave1, wf, sc);
  // m is the sample before the first one reaching the level. The search starts at 10, so a hit
  // gives m >= 9 and 0 can stand for no hit.
  int m = 0;
  for (int i = 10; i <= sc; ++i)
    if (std::abs(w(i)) >= nlevel) {
      m = i - 1;
      break;
    }
  if (m == 0 || sr <= 0) {
    rt::outln(" Synchronization: no sample of waveform " + std::to_string(wf) + " reaches the level " +
              rt::fmt("(ES12.4)", nlevel).substr(0, 12) + "; no shift");
    sy = 1;
    return;
  }
  auto t = rows::row(twi, wf, sc);
  // Saved first, because the loop below overwrites t(m) on its way through the row.
  const double t0 = t(m);
  // Fraction of a sample from m to the crossing, by linear interpolation. With nlevel = 0.1, y0 =
  // 0.06 and y1 = 0.14, q = 0.5, which at sr = 100 is 0.005 us.
  double q = 0.0;
  const double y0 = w(m), y1 = w(m + 1);
  if (y1 < -nlevel)
    q = (-nlevel - y0) / (y1 - y0);
  else if (y1 > nlevel)
    q = (nlevel - y0) / (y1 - y0);
  for (int k = 1; k <= sc; ++k) t(k) = t(k) - t0 - q / sr;
}

}  // namespace zupelbox

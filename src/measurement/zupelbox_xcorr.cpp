// Delay by cross-correlation: gating, spectra, attenuation spectrum, main
// lobe of the correlation and the files of the per-waveform fit.
#include "measurement/zupelbox_xcorr.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "core/text.h"
#include "core/units.h"
#include "measurement/zupelbox_blackman.h"
#include "measurement/zupelbox_rows.h"
#include "measurement/zupelbox_single.h"
#include "numerics/mathbox_fft.h"
#include "numerics/mathbox_filter.h"

namespace zupelbox {

std::optional<std::array<double, 3>> gauss_model_text(std::string_view text) {
  rt::LinesSource src(text);
  double a = 0.0, fc = 0.0, w = 0.0;
  if (rt::readl(src, a, fc, w) != 0) return std::nullopt;
  // A width of 0 or a value that is not finite gives no spectrum.
  if (!std::isfinite(a) || !std::isfinite(fc) || !std::isfinite(w) || w == 0.0) return std::nullopt;
  return std::array<double, 3>{a, fc, w};
}

namespace {

const std::string kAmpRefFile = rt::scratch("tmp/amp_ref_parameter.txt");

// The reference spectrum model (A, fc, w) of the parameter file.
struct GaussModel {
  double a = 0.0, fc = 0.0, w = 0.0;
  double at(double f) const { return a * std::exp(-(f - fc) * (f - fc) / (2.0 * w * w)); }
};
std::optional<GaussModel> read_gauss_model() {
  const auto text = rt::read_file(kAmpRefFile);
  if (text) {
    if (const auto m = gauss_model_text(*text)) return GaussModel{(*m)[0], (*m)[1], (*m)[2]};
  }
  rt::outln(std::string("?? ") + kAmpRefFile +
            ": three numbers (amplitude, centre frequency, width) are needed; the measured spectrum is used");
  return std::nullopt;
}

// Taper of y (times tt, sc samples) over the gate [L, R]: a 10-sample
// Blackman rise from the first sample at or after L, weight 1 up to R - hw,
// a 9-sample fall, 0 from R on. The counter runs across the gate, so a gate
// shorter than the rise completes the rise first. Times and bounds single.
void taper(const double* y, const double* tt, int sc, double lo, double hi, int sr,
           const rt::Array1<double>& black, double* out) {
  const double hw = 20.0 * 0.5 / sr;
  const float l = single(lo), r = single(hi), rhw = single(hi - hw);
  int c = 0;
  double wgt = 0.0;
  for (int i = 0; i < sc; ++i) {
    const float ti = single(tt[i]);
    if (ti < l) wgt = 0.0;
    else if (c < 10) wgt = black(++c);
    else if (ti <= rhw) wgt = 1.0;
    else if (c < 19) wgt = black(++c);
    else if (ti >= r) wgt = 0.0;
    out[i] = y[i] * wgt;
  }
}

// WaveRows arrays of a correlation, kept by the calling thread from call to
// call: a scan pass correlates every waveform in turn, and allocating them
// afresh each time cost about as much as the transforms. Every run sets
// the values it reads (zero where a fresh array was zero).
struct RunWork {
  std::vector<double> tap, p1, p2, ratio, s, bx, br1, br2;
  rt::Array1<double> in1, in2, c, spectrum_bins, y, fx, a;
};
RunWork& run_work() {
  thread_local RunWork w;
  return w;
}

// Amplitude spectrum of a packed signal (n3 values) into amp(1..m), axis f.
void spectrum(int sr, const std::vector<double>& p, int n3, rt::Array1<double>& f, rt::Array1<double>& amp) {
  const int m = n3 / 2 + 1;
  if (n3 < 2) {
    for (int i = 1; i <= m; ++i) f(i) = amp(i) = 0.0;
    return;
  }
  RunWork& w = run_work();
  rt::Array1<double>&y = w.y, &fx = w.fx, &a = w.a;
  rows::fit(y, n3);
  rows::fit(fx, m);
  rows::fit(a, m);
  for (int i = 1; i <= n3; ++i) y(i) = p[static_cast<std::size_t>(i - 1)];
  mathbox::rapidfft(sr, y, fx, a, n3);
  for (int i = 1; i <= m; ++i) {
    f(i) = fx(i);
    amp(i) = a(i);
  }
}

// First position (1-based) of the largest value of v, starting at the
// first value that is a number; 1 when none is.
int first_max(const std::vector<double>& v) {
  int best = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (std::isnan(v[i])) continue;
    if (best == 0 || v[i] > v[static_cast<std::size_t>(best - 1)]) best = static_cast<int>(i) + 1;
  }
  return best == 0 ? 1 : best;
}
// First position (1-based) of the best (smallest or largest) value of the
// list that holds v(lo..hi) at positions lo..hi and 0 at the others (as
// many positions as v; 1 <= lo <= hi), NaN skipped, without making it: the
// zeros before lo count as their first one, those after hi as their first.
template <class Better>
int first_best_in(const std::vector<double>& v, int lo, int hi, Better better) {
  const int n = static_cast<int>(v.size());
  int best = 0;
  double at = 0.0;
  if (lo > 1) best = 1;
  for (int i = lo; i <= hi; ++i) {
    const double x = v[static_cast<std::size_t>(i - 1)];
    if (std::isnan(x)) continue;
    if (best == 0 || better(x, at)) {
      best = i;
      at = x;
    }
  }
  if (hi < n && (best == 0 || better(0.0, at))) best = hi + 1;
  return best == 0 ? 1 : best;
}
int first_min(const std::vector<double>& v, int lo, int hi) {
  return first_best_in(v, lo, hi, [](double x, double y) { return x < y; });
}
int first_max(const std::vector<double>& v, int lo, int hi) {
  return first_best_in(v, lo, hi, [](double x, double y) { return x > y; });
}

enum class Mode { First, Second };

// Everything the two kernels share; the mode-specific outputs are pointers
// (null in the mode that does not write them).
struct Args : XcorrSignals, XcorrSettings, XcorrResults {
  double& mean_noise;  // in the noise level, out the signal-to-noise ratio
  // First mode only.
  rt::RowArray2<double>* xc2_wf = nullptr;
  rt::Array3<double>* co_xcor = nullptr;
  rt::Array1<double>* fl_cri_bs = nullptr;
  // Second mode only: the unit the spectra table goes to, or the text it is
  // appended to.
  int ind_file = 0;
  std::string* table = nullptr;
};

void run(Args& g, Mode mode) {
  const int sc = g.sc, sr = g.sr, n3 = std::max(g.n3, 0), wf = g.wf;
  const int m = n3 / 2 + 1;
  const int h = sc / 2;
  const auto& black = blackman_taper<20>();
  const auto usc = static_cast<std::size_t>(sc);
  RunWork& work = run_work();
  std::vector<double>&tap = work.tap, &p1 = work.p1, &p2 = work.p2, &ratio = work.ratio;
  // The gated echo g2 and comparison signal g1 are made in place in the
  // correlation's inputs in1 and in2. The taper writes every sample of its
  // output: they start at zero only where no taper, or a partial copy,
  // fills them.
  rt::Array1<double>&in1 = work.in1, &in2 = work.in2, &c = work.c;
  rows::fit(in1, sc);
  rows::fit(in2, sc);
  rows::fit(c, sc);
  const std::span<double> g1(in2.data(), usc), g2(in1.data(), usc);
  if (g.imet != 1) std::fill(g1.begin(), g1.end(), 0.0);
  if (g.imet != 1 && g.imet != 2) std::fill(g2.begin(), g2.end(), 0.0);
  tap.resize(usc);
  p1.assign(static_cast<std::size_t>(n3), 0.0);
  p2.assign(static_cast<std::size_t>(n3), 0.0);
  ratio.assign(static_cast<std::size_t>(m), 0.0);
  // The current signal g.twi(1..sc), g.amp(1..sc) (sc >= 1), bounds checked
  // once and read through its storage.
  (void)g.twi(1), (void)g.twi(sc), (void)g.amp(1), (void)g.amp(sc);
  const double* tw = &g.twi(1);
  const double* am = &g.amp(1);

  // Gating and packing.
  std::vector<std::vector<double>> packed_refs;
  if (g.imet == 2) {
    std::vector<double> yr(usc), tr(usc);
    for (int k = 1; k <= g.rave; ++k) {
      // Reference row k, columns 1 .. sc, bounds checked at its ends.
      (void)g.ampr(k, sc), (void)g.twir(k, sc);
      std::copy_n(&g.ampr(k, 1), usc, yr.begin());
      std::copy_n(&g.twir(k, 1), usc, tr.begin());
      const double lo = g.lbr(k, 1);
      taper(yr.data(), tr.data(), sc, lo, g.rbr(k, 1), sr, black, tap.data());
      std::vector<double> pk(static_cast<std::size_t>(n3), 0.0);
      int np = 0;
      for (int i = 0; i < sc && np < n3; ++i) {
        if (tr[static_cast<std::size_t>(i)] > lo)
          pk[static_cast<std::size_t>(np++)] = tap[static_cast<std::size_t>(i)];
        if (k == 1) g1[static_cast<std::size_t>(i)] = tap[static_cast<std::size_t>(i)];
      }
      packed_refs.push_back(std::move(pk));
    }
  } else if (g.imet == 1) {
    taper(am, tw, sc, g.lb(1), g.rb(1), sr, black, g1.data());
    int np = 0;
    const double lo = g.lb(1), hi = g.rb(1);
    for (int i = 0; i < sc && np < n3; ++i) {
      const double ti = tw[i];
      if (lo < ti && ti < hi) p1[static_cast<std::size_t>(np++)] = g1[static_cast<std::size_t>(i)];
    }
  }
  float energy = 0.0f;  // the echo energy is accumulated in single precision
  int np2 = 0;
  if (g.imet == 1 || g.imet == 2) {
    taper(am, tw, sc, g.lb(2), g.rb(2), sr, black, g2.data());
    const double lo = g.lb(2), hi = g.rb(2);
    for (int i = 0; i < sc && np2 < n3; ++i) {
      const double ti = tw[i];
      if (lo < ti && ti < hi) {
        const double v = g2[static_cast<std::size_t>(i)];
        p2[static_cast<std::size_t>(np2++)] = v;
        energy += single(v * v);
      }
    }
  }
  if (g.imet == 2) g.tref = 0.5 * (g.lbr(1, 1) + g.rbr(1, 1));
  else if (g.imet == 1) g.tref = 0.0;
  if (g.cent == 3 || g.cent == 4)
    for (double& v : g2) v = -v;

  // Echo level and signal-to-noise ratio.
  g.rms_signal(wf) = std::sqrt(static_cast<double>(energy) / np2);
  double peak = 0.0;
  for (double v : g2)
    if (!std::isnan(v)) peak = std::max(peak, std::fabs(v));
  g.mean_noise = peak / g.mean_noise;
  if (g.fl_cri_bs)
    for (int i = 1; i <= g.nwf; ++i) (*g.fl_cri_bs)(i) = 0.0;

  // Correlation of the echo with the comparison signal.
  mathbox::xcros_real1d(in1, in2, c, sc, sr);

  // Spectra.
  rt::Array1<double>& spectrum_bins = work.spectrum_bins;
  rows::fit(spectrum_bins, m);
  if (g.imet == 2) {
    for (int i = 1; i <= m; ++i) g.out1(i) = 0.0;
    for (const auto& pk : packed_refs) {
      spectrum(sr, pk, n3, g.fa, spectrum_bins);
      for (int i = 1; i <= m; ++i) g.out1(i) += spectrum_bins(i);
    }
    for (int i = 1; i <= m; ++i) g.out1(i) /= g.rave;
    if (g.ref_null == 1)
      for (int i = 1; i <= m; ++i) g.out1(i) = 1.0;
  } else if (g.imet == 1) {
    spectrum(sr, p1, n3, g.fa, spectrum_bins);
    for (int i = 1; i <= m; ++i) g.out1(i) = spectrum_bins(i);
  }
  spectrum(sr, p2, n3, g.fa, spectrum_bins);
  for (int i = 1; i <= m; ++i) g.out2(i) = spectrum_bins(i);
  if (g.imet == 2 && g.func_ref == 1) {
    // The model is read once per call; without it the measured spectrum stays.
    if (const auto model = read_gauss_model())
      for (int i = 1; i <= m; ++i) g.out1(i) = model->at(g.fa(i));
  }
  if (mode == Mode::Second)
    for (int i = 1; i <= m; ++i) g.amprat(i) = 20.0 * std::log10(g.out1(i) / (g.gfunc * g.out2(i)));
  g.out2(m) = 0.0;

  // Usable upper frequency: where the echo spectrum falls below the noise
  // threshold, else the first line above 35 MHz.
  {
    int p = 1;
    bool any = false;
    for (int i = 1; i <= m; ++i) {
      if (std::isnan(g.out2(i))) continue;
      if (!any || g.out2(i) > g.out2(p)) p = i;
      any = true;
    }
    const double thr = g.d_th_sn * g.mean_noise_f(wf);
    for (int pass = 1; pass <= 2; ++pass) {
      if (pass == 2 && !(g.fmax_t(wf) >= 35.0)) break;
      for (int i = p + 1; i <= m; ++i) {
        const float fi = single(g.fa(i));
        if (g.out2(i) / thr < 1.0 && fi <= 35.0f) {
          const double f0 = g.fa(i - 1), a0 = g.out2(i - 1), f1 = g.fa(i), a1 = g.out2(i);
          g.fmax = f0 + (thr - a0) * (f1 - f0) / (a1 - a0);
          g.fmax_t(wf) = g.fmax;
          break;
        }
        if (fi > 35.0f) {
          g.fmax = pass == 1 ? 35.0 : g.fa(i);
          g.fmax_t(wf) = g.fmax;
          break;
        }
      }
    }
  }
  if (g.cri == 1) g.hcut(wf) = g.fmax;

  // Analysis band.
  std::vector<double>&bx = work.bx, &br1 = work.br1, &br2 = work.br2;
  bx.clear();
  br1.clear();
  br2.clear();
  {
    const float lo = single(g.lcut(wf)), hi = single(g.hcut(wf));
    for (int i = 1; i <= m; ++i) {
      const float fi = single(g.fa(i));
      if (fi < lo) continue;
      if (fi > hi) break;
      bx.push_back(g.fa(i));
      br1.push_back(g.out1(i));
      br2.push_back(g.out2(i));
      ratio[bx.size() - 1] = g.gfunc * g.out2(i) / g.out1(i);
    }
    g.n8 = static_cast<int>(bx.size());
  }
  if (g.gainrem == 1) {
    g.max_amp_rat = 1.0;
  } else if (g.gainrem == 2) {
    bool any = false;
    for (double r : ratio) {
      if (std::isnan(r)) continue;
      if (!any || r > g.max_amp_rat) g.max_amp_rat = r;
      any = true;
    }
  } else if (g.gainrem == 3) {
    g.max_amp_rat = ratio[0];
  }
  if (mode == Mode::First)
    for (int i = 1; i <= m; ++i)
      g.amprat(i) = -20.0 * std::log10(g.gfunc * g.out2(i) / g.out1(i) / g.max_amp_rat);

  // Correlation amplitude; c(1..sc) is read through its storage (fitted to sc above).
  const double* cp = c.data();
  {
    double best = 0.0;
    bool any = false;
    for (int i = 0; i < sc; ++i) {
      if (std::isnan(cp[i])) continue;
      if (!any || cp[i] > best) best = cp[i];
      any = true;
    }
    g.ampcor(wf) = 100.0 * best;
  }

  // Shifted correlation: s(i) holds lag i - h - 1, at time td(i).
  // The times are computed where they are read (a few main-lobe samples).
  std::vector<double>& s = work.s;
  s.resize(usc);
  for (int i = 1; i <= sc; ++i) s[static_cast<std::size_t>(i - 1)] = i <= h ? cp[h + i - 1] : cp[i - h - 1];
  auto S = [&](int i) { return s[static_cast<std::size_t>(i - 1)]; };
  auto TD = [&](int i) { return static_cast<double>(i - h - 1) / sr; };

  if (mode == Mode::First) {
    std::string text = xcorrelation_header();
    for (int i = 1; i <= sc; ++i) text += xcorrelation_line(-TD(i), S(i));
    (void)rt::write_file(rt::scratch("tmp/XCorrelation.txt"), text);
  }

  // Main lobe: the peak and the deepest troughs on either side.
  const int mp = first_max(s);
  int i1, i2;
  {
    // Left of the peak: S(1..mp) and zeros; right: zeros and S(mp..sc).
    if (single(S(mp)) > 0.0f) {
      i1 = first_min(s, 1, mp);
      i2 = first_min(s, mp, sc);
    } else {
      i1 = first_max(s, 1, mp);
      i2 = first_max(s, mp, sc);
    }
  }
  g.n6 = i2 - i1;
  if (g.n6 < 0 || i1 > sc || i2 > sc || mp == sc) {
    g.n6 = 1;
    i1 = 2;
  }
  double pm = 0.0;
  {
    int cnt = 0;
    for (int i = mp - 1; i <= mp + 1; ++i) {
      if (i < 1 || i > sc) continue;
      pm += S(i);
      ++cnt;
    }
    pm /= cnt;
  }
  if (mode == Mode::First) {
    double cmin = 0.0, cmax = 0.0;
    bool any = false;
    for (double v : s) {
      if (std::isnan(v)) continue;
      if (!any) cmin = cmax = v;
      cmin = std::min(cmin, v);
      cmax = std::max(cmax, v);
      any = true;
    }
    auto norm = [&](double v) { return 0.7 * (v - cmin) / (cmax - cmin) + 0.1; };
    for (int i = 1; i <= sc; ++i) (*g.xc2_wf)(wf, i) = norm(S(i));
    const int pos[3] = {i1, mp, std::min(i2, sc)};
    for (int q = 1; q <= 3; ++q) {
      (*g.co_xcor)(q, 1, wf) = pos[q - 1];
      (*g.co_xcor)(q, 2, wf) = norm(S(std::max(1, pos[q - 1])));
    }
  }

  // Main-lobe samples for the peak fit, each time paired with its own sample.
  g.gaux.release();
  g.gauy.release();
  const int n6 = g.n6;
  if (n6 > 0) {
    g.gaux.allocate(n6);
    g.gauy.allocate(n6);
    const int hh = n6 - (i2 - mp);
    for (int k = 1; k <= n6; ++k) {
      const int e = std::min(i1 + k, sc);
      g.gaux(k) = TD(e);
      if (mp == 1 || e == 2) g.gauy(k) = 1.0;
      else if (k <= hh) g.gauy(k) = (S(e) - S(i1)) / (pm - S(i1));
      else g.gauy(k) = (S(e) - S(i2)) / (pm - S(i2));
    }
    int best = 1;
    for (int k = 1; k <= n6; ++k)
      if (!std::isnan(g.gauy(k)) && (std::isnan(g.gauy(best)) || g.gauy(k) > g.gauy(best))) best = k;
    g.gxc = g.gaux(best);
  } else {
    g.gxc = 0.1;
  }

  // Spectra table.
  const int rows = std::max(g.n8, n6);
  std::string table;
  for (int j = 1; j <= rows; ++j) {
    const auto uj = static_cast<std::size_t>(j - 1);
    const bool inb = j <= g.n8, inl = j <= n6;
    table += interpol5_line(inb ? bx[uj] : 0.0, inb ? br1[uj] : 0.0, inb ? br2[uj] : 0.0,
                            inl ? g.gaux(j) : 0.0, inl ? g.gauy(j) : 0.0);
  }
  if (mode == Mode::First) {
    (void)rt::write_file(rt::scratch("tmp/Interpol5.txt"), table);
  } else {
    table += interpol5_block_end();
    if (g.table) *g.table += table;
    else rt::write_unit(g.ind_file, table);
  }
}

// Copies the current row and the reference block out of the waveform arrays.
struct WaveRows {
  rt::Array1<double> tw, amp;
  rt::RowArray2<double> twr, ampr;
};
// The rows gather and the kernels read exist: sc samples of waveform wf
// (and its thickness), and of reference rows wfr .. wfr + rave - 1.
bool rows_present(const rt::RowArray2<double>& wave, const rt::RowArray2<double>& waver,
                  const rt::RowArray2<double>& twi, const rt::RowArray2<double>& twir,
                  const rt::Array1<double>& thick, int wf, int sc, int wfr, int rave) {
  const auto holds = [sc](const rt::RowArray2<double>& a, int first, int last) {
    return a.allocated() && first >= a.lbound(1) && last <= a.ubound(1) && a.lbound(2) <= 1 &&
           a.ubound(2) >= sc;
  };
  if (sc < 1 || !holds(wave, wf, wf) || !holds(twi, wf, wf)) return false;
  if (!thick.allocated() || wf < thick.lbound(1) || wf > thick.ubound(1)) return false;
  return rave < 1 || (holds(waver, wfr, wfr + rave - 1) && holds(twir, wfr, wfr + rave - 1));
}

// The copies, in work arrays of the calling thread kept from call to call.
WaveRows& gather(const rt::RowArray2<double>& wave, const rt::RowArray2<double>& waver,
                 const rt::RowArray2<double>& twi, const rt::RowArray2<double>& twir, int wf, int sc, int wfr,
                 int rave) {
  thread_local WaveRows w;
  rows::fit(w.tw, sc);
  rows::fit(w.amp, sc);
  {
    const auto a = rows::row(wave, wf, sc);
    const auto t = rows::row(twi, wf, sc);
    std::copy_n(a.data(), sc, w.amp.data());
    std::copy_n(t.data(), sc, w.tw.data());
  }
  const int nr = std::max(rave, 1);
  rt::renew(w.twr, nr, sc);
  rt::renew(w.ampr, nr, sc);
  for (int k = 1; k <= rave; ++k) {
    const int r = wfr + k - 1;
    const auto a = rows::row(waver, r, sc);
    const auto t = rows::row(twir, r, sc);
    std::copy_n(a.data(), sc, &w.ampr(k, 1));
    std::copy_n(t.data(), sc, &w.twr(k, 1));
  }
  return w;
}

}  // namespace

std::string xcorrelation_header() { return rt::list("Time(us) Xcorr") + "\n"; }

std::string xcorrelation_line(double time, double value) {
  return rt::list(static_cast<float>(time), static_cast<float>(value)) + "\n";
}

std::string interpol5_line(double x, double r1, double r2, double gx, double gy) {
  return rt::fmt("(F10.3,F10.3,F10.3,F10.3,F10.3)", single(x), single(r1), single(r2), single(gx),
                 single(gy));
}

std::string interpol5_block_end() {
  const std::string blank = rt::list(" ") + "\n";
  return blank + blank;
}

double reference_amplitude(double f) {
  const auto model = read_gauss_model();
  return model ? model->at(f) : std::nan("");
}

bool xcorr(const XcorrSignals& sig, const XcorrSettings& in, const XcorrResults& out, double& mean_noise,
           const XcorrFirstResults& first) {
  if (in.sc < 1) return false;
  first.fit_file(5) = rt::scratch("tmp/fitlog2.txt");
  first.fit_file(6) = rt::scratch("tmp/Interpol5.txt");
  first.fit_file(7) = rt::scratch("tmp/fitlog6.txt");
  first.fit_file(8) = rt::scratch("tmp/fitlog7.txt");
  first.fit_file(9) = rt::scratch("tmp/Interpol7.txt");
  Args g{sig, in, out, mean_noise};
  g.xc2_wf = &first.xc2_wf;
  g.co_xcor = &first.co_xcor;
  g.fl_cri_bs = &first.fl_cri_bs;
  run(g, Mode::First);
  return true;
}

namespace {

// The second mode, its table into unit ind_file or appended to *table.
bool second_mode(const XcorrSignals& sig, const XcorrSettings& in, const XcorrResults& out,
                 double& mean_noise, int ind_file, std::string* table) {
  if (in.sc < 1) return false;
  Args g{sig, in, out, mean_noise};
  g.ind_file = ind_file;
  g.table = table;
  run(g, Mode::Second);
  return true;
}

bool delay_meas2_into(const DelayRows& rows, const XcorrSettings& in, const XcorrResults& out,
                      rt::Array1<double>& mean_noise, int ind_file, std::string* table) {
  const int rave = in.imet == 2 ? in.rave : 0;
  if (!rows_present(rows.wave, rows.waver, rows.twi, rows.twir, rows.thick, in.wf, in.sc, rows.wfr, rave))
    return false;
  const WaveRows& k = gather(rows.wave, rows.waver, rows.twi, rows.twir, in.wf, in.sc, rows.wfr, rave);
  return second_mode({k.tw, k.twr, k.amp, k.ampr}, in, out, mean_noise(in.wf), ind_file, table);
}

}  // namespace

bool xcorr2(const XcorrSignals& sig, const XcorrSettings& in, const XcorrResults& out, double& mean_noise,
            int ind_file) {
  return second_mode(sig, in, out, mean_noise, ind_file, nullptr);
}

bool delay_meas(const DelayRows& rows, const XcorrSettings& in, const XcorrResults& out, double& mean_noise,
                const XcorrFirstResults& first) {
  const int rave = in.imet == 2 ? in.rave : 0;
  if (!rows_present(rows.wave, rows.waver, rows.twi, rows.twir, rows.thick, in.wf, in.sc, rows.wfr, rave))
    return false;
  const WaveRows& k = gather(rows.wave, rows.waver, rows.twi, rows.twir, in.wf, in.sc, rows.wfr, rave);
  return xcorr({k.tw, k.twr, k.amp, k.ampr}, in, out, mean_noise, first);
}

bool delay_meas2(const DelayRows& rows, const XcorrSettings& in, const XcorrResults& out,
                 rt::Array1<double>& mean_noise, int ind_file) {
  return delay_meas2_into(rows, in, out, mean_noise, ind_file, nullptr);
}

bool delay_meas2(const DelayRows& rows, const XcorrSettings& in, const XcorrResults& out,
                 rt::Array1<double>& mean_noise, std::string& table) {
  return delay_meas2_into(rows, in, out, mean_noise, 0, &table);
}

}  // namespace zupelbox

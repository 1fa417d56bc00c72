/*
 * Blanks, filters and measures stored waveforms. The kernels that rewrite a range copy each row
 * into work vectors before they write the output row, so input and output waveforms may share an
 * array. bandpassfilt goes a different way: it writes the pairs and a script to fixed paths, runs
 * octave and reads the answer through filtered_pairs_text, so one call has to finish before the
 * next begins.
 */
#include "measurement/zupelbox_wave_filters.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/process.h"
#include "kit/kit.h"
#include "measurement/zupelbox_blackman.h"
#include "measurement/zupelbox_bytes.h"
#include "measurement/zupelbox_octave.h"
#include "measurement/zupelbox_rows.h"
#include "measurement/zupelbox_single.h"
#include "numerics/mathbox_fft.h"
#include "numerics/mathbox_filter.h"
#include "plots/gnuplot_wave_anim.h"

namespace zupelbox {

namespace {

// Relative paths, also written into the script, so octave must start in the same working directory
// as the program.
const char* const kFilterIn = "./Zupel/analysis/Waveform_fft/tempin.txt";
const char* const kFilterOut = "./Zupel/analysis/Waveform_fft/tempout.txt";
const char* const kFilterScript = "./Zupel/analysis/Waveform_fft/oct_filtering.m";
const char* const kDisplay = "./Zupel/analysis/Waveform_fft/example/tmp.txt";

// The weight is 0.5 at tw = up, about 0.04 at 0.9 up and 0.95 at 1.1 up. The even power treats
// negative times like positive ones, which is why hpfilt zeroes them itself.
double gate(double tw, double up) { return 1.0 - 1.0 / (1.0 + std::pow(tw / up, 30)); }

void smooth_gate(const rt::RowArray2<double>& wave, rt::RowArray2<double>& waveout, const rt::RowArray2<double>& twi,
                 int wstart, int wend, int sc, double up) {
  std::vector<double> w, tw;
  for (int i = wstart; i <= wend; ++i) {
    rows::gather(wave, i, sc, w);
    rows::gather(twi, i, sc, tw);
    const auto out = rows::row(waveout, i, sc);
    for (int j = 1; j <= sc; ++j)
      out(j) = static_cast<double>(static_cast<float>(w[j - 1])) * gate(tw[j - 1], up);
  }
}

}  // namespace

void rem_bang(const rt::RowArray2<double>& wave, rt::RowArray2<double>& waveout, const rt::RowArray2<double>& twi, int wstart,
              int wend, int nwf, int sc, double up, int sr) {
  const auto& b = blackman_taper<64>();
  wend = std::min(wend, nwf);
  if (wend < wstart) return;
  // The single-precision factor lies just under 1e-6 and the cast truncates, so up = 1.2 with sr =
  // 100 gives 119 samples, not 120.
  const int p = static_cast<int>(up * kMicro * sr * 1000000.0);
  std::vector<double> w, tw;
  for (int i = wstart; i <= wend; ++i) {
    rows::gather(wave, i, sc, w);
    rows::gather(twi, i, sc, tw);
    int m = 4096;
    for (int j = 1; j <= sc; ++j)
      if (tw[j - 1] > 0.0) {
        m = j - 1;
        break;
      }
    const auto out = rows::row(waveout, i, sc);
    int k = 0;
    for (int j = 1; j <= sc; ++j) {
      double v = w[j - 1];
      // In a long row with m = 10 and p = 100, samples 1 to 78 become 0, 79 to 110 take window
      // points 1 to 32, and the last 32 samples take points 33 to 64.
      if (j <= m + p - 32) {
        v = 0.0;
      } else if (j <= m + p || j > sc - 32) {
        // One count runs through the rising half and on into the falling
        // half; the two ranges hold at most 32 samples each.
        k = std::min(k + 1, 64);
        v *= b(k);
      }
      out(j) = v;
    }
  }
}

void rem_bang1(const rt::RowArray2<double>& wave, rt::RowArray2<double>& waveout, const rt::RowArray2<double>& twi,
               int wstart, int wend, int /*nwf*/, int sc, double up, double /*death*/) {
  smooth_gate(wave, waveout, twi, wstart, wend, sc, up);
}

void rem_bang3(const rt::RowArray2<double>& wave, rt::RowArray2<double>& waveout, const rt::RowArray2<double>& twi,
               int wstart, int wend, int /*nwf*/, int sc, double up) {
  smooth_gate(wave, waveout, twi, wstart, wend, sc, up);
}

void hpfilt(const rt::RowArray2<double>& wavein, rt::RowArray2<double>& waveout1, rt::Array1<double>& f,
            rt::RowArray2<double>& fftwav1, rt::RowArray2<double>& fftwav2, double fcut, double /*hcut*/, int wstart,
            int wend, int nwf, int sc, int sr, int /*h*/, double up, const rt::RowArray2<double>& twi,
            int /*id_progress*/, rt::Array1<double>& fact_hpfil) {
  if (wend >= nwf) wend = nwf;
  if (wend < wstart || sc < 2) return;
  const int n = sc - sc % 2;  // the transforms take an even length
  const int half = sc / 2;
  rt::Array1<double> x, spectrum, s;
  x.allocate(n);
  spectrum.allocate(n / 2 + 1);
  s.allocate(n / 2 + 1);
  std::vector<double> w, tw;
  for (int i = wstart; i <= wend; ++i) {
    rows::gather(wavein, i, sc, w);
    rows::gather(twi, i, sc, tw);
    for (int j = 1; j <= n; ++j) x(j) = static_cast<double>(static_cast<float>(w[j - 1]));
    // x carries the signal through both filters, low pass first; the spectrum of the first is
    // discarded and s from the second is kept.
    mathbox::lp_filter(sr, x, f, spectrum, 40.0, n);
    mathbox::hp_filter(sr, x, f, s, fcut, n);
    const auto out = rows::row(waveout1, i, sc);
    double sr2 = 0.0, so2 = 0.0;
    for (int j = 1; j <= sc; ++j) {
      const double r = static_cast<double>(static_cast<float>(w[j - 1]));
      const double g = tw[j - 1] >= 0.0 ? gate(tw[j - 1], up) : 0.0;
      // An odd row has one sample more than was filtered; with sc = 1001, sample 1001 is written
      // as 0.
      const double v = g * (j <= n ? x(j) : 0.0);
      out(j) = v;
      sr2 += r * r;
      so2 += v * v;
    }
    for (int j = 1; j <= half; ++j) {
      fftwav1(i, j) = s(j);
      fftwav2(i, j) = (half + 1) * s(j);
    }
    // The sample count cancels in the ratio of the root mean squares: sums of 400 before and 100
    // after give 2. An output of all zeros gives infinity or NaN.
    fact_hpfil(i) = std::sqrt(sr2) / std::sqrt(so2);
  }
}

void noise_level(const rt::RowArray2<double>& wave, rt::Array1<double>& noise, int sc, int nwf) {
  for (int i = 1; i <= nwf; ++i) noise(i) = 0.0;
  rt::Array1<double> in;
  rt::Array1<std::complex<double>> out;
  in.allocate(30);
  out.allocate(16);
  for (int i = 1; i <= nwf - 1; ++i) {
    for (int j = 1; j <= 30; ++j) in(j) = j <= sc ? wave(i, j) : 0.0;
    // 30 real samples have 30 / 2 + 1 = 16 independent bins, hence the size of out and the divisor
    // below.
    mathbox::dft_real1d_forward(in, out, 30, 16);
    double sum = 0.0;
    for (int k = 1; k <= 16; ++k) sum += std::abs(out(k));
    noise(i) = sum / 16.0;
  }
}

bool bandpassfilt(const rt::Array1<double>& x, const rt::Array1<double>& y, rt::Array1<double>& xf,
                  rt::Array1<double>& yf, int l, double fs, double lb, double hb) {
  std::string in;
  for (int i = 1; i <= l; ++i) in += rt::list(x(i), y(i)) + "\n";
  if (!rt::write_file_atomic(kFilterIn, in)) {
    rt::outln(std::string("?? ") + kFilterIn + " cannot be written");
    return false;
  }
  std::string s;
  s += "setenv(\"GNUTERM\",\"wxt\");\n";
  s += "data = load(" + rt::octave_quote(kFilterIn) + ");\n";
  s += rt::fmt("('Fs = ',E15.8,';')", fs);
  s += rt::fmt("('L = ',I6,';')", l);
  s += rt::fmt("('LB = ',E15.8,';')", lb);
  s += rt::fmt("('HB = ',E15.8,';')", hb);
  // For L = 1000 this is 1024, which fir1 takes as the filter order.
  s += "NFFT = 2^nextpow2(L);\n";
  s += "f = Fs/2*linspace(0,1,NFFT/2+1);\n";
  s += "a = 1;\n";
  // fir1 wants rising edges between 0 and 1, as fractions of half the sampling rate: Fs = 100 with
  // a band of 2 to 20 gives 0.04 and 0.4.
  s += "b =  fir1(NFFT,[LB/(Fs/2),HB/(Fs/2)]);\n";
  s += "test(:,2) = filter (b,a,data(:,2));\n";
  s += "data2(:,1) = data(:,1);\n";
  s += "data2(:,2) = test(:,2);\n";
  s += "save(\"-ascii\"," + rt::octave_quote(kFilterOut) + ",\"data2\");\n";
  if (!rt::write_file_atomic(kFilterScript, s)) {
    rt::outln(std::string("?? ") + kFilterScript + " cannot be written");
    return false;
  }
  std::error_code ec;
  // Without this, output left by an earlier run would pass for the result when octave fails.
  std::filesystem::remove(kFilterOut, ec);
  // 127 is the shell's status for a command not found. Other statuses go on, and the output file
  // decides.
  if (run_octave(kFilterScript) == 127) return false;
  const auto text = file_bytes(kFilterOut);
  if (!text) {
    rt::outln(std::string("?? ") + kFilterOut + ": octave wrote no filtered pairs (" + kFilterScript + " failed)");
    return false;
  }
  const std::string problem = filtered_pairs_text(*text, kFilterOut, l, xf, yf);
  if (problem.empty()) return true;
  rt::outln(problem);
  return false;
}

std::string filtered_pairs_text(std::string_view text, std::string_view name, int l, rt::Array1<double>& xf,
                                rt::Array1<double>& yf) {
  rt::LinesSource src(text);
  xf.release();
  yf.release();
  xf.allocate(l);
  yf.allocate(l);
  // Records past l are not looked at. If the third record fails, the message reports 2 pairs and
  // the previous array contents are already gone.
  for (int i = 1; i <= l; ++i)
    if (rt::readl(src, xf(i), yf(i)) != 0)
      return "?? " + std::string(name) + ": " + std::to_string(i - 1) + " pairs, " + std::to_string(l) + " expected";
  return {};
}

void disp_wave1(const rt::RowArray2<double>& wave, const rt::Array1<double>& /*t*/, const rt::Array1<double>& /*ti*/,
                const rt::RowArray2<double>& twi, const rt::Array1<double>& /*f*/, int /*nwf*/, int sc, int sr,
                int wf) {
  std::vector<double> w, tw;
  rows::gather(wave, wf, sc, w);
  rows::gather(twi, wf, sc, tw);
  std::string s;
  for (int j = 1; j <= sc; ++j)
    s += rt::list(rt::Single{static_cast<float>(tw[j - 1])}, rt::Single{static_cast<float>(w[j - 1])},
                  rt::Single{static_cast<float>(tw[j - 1] / 1000000.0)}, rt::Single{static_cast<float>(w[j - 1])}) +
         "\n";
  // Two blank lines separate data sets for gnuplot, so the spectrum below can be addressed by an
  // index of its own.
  s += "\n\n";
  const int n = sc - sc % 2;
  if (n >= 2) {
    rt::Array1<double> y, fx, amp;
    y.allocate(n);
    fx.allocate(n / 2 + 1);
    amp.allocate(n / 2 + 1);
    for (int j = 1; j <= n; ++j) y(j) = w[j - 1];
    mathbox::rapidfft(sr, y, fx, amp, n);
    for (int k = 1; k <= n / 2 + 1; ++k)
      s += rt::list(rt::Single{static_cast<float>(fx(k))}, rt::Single{static_cast<float>(amp(k))}) + "\n";
  }
  if (!rt::write_file_atomic(kDisplay, s)) {
    rt::outln(std::string("?? ") + kDisplay + " cannot be written");
    return;
  }
  (void)gnuplot::gnuconfig79(kDisplay);
}

void get_fmax(rt::Array1<double>& hcut_2, int wf, int sc, int /*nwf*/, const rt::Array1<double>& f,
              const rt::RowArray2<double>& fftwav2, double /*mean_noise*/) {
  const int nb = sc / 2 + 1;
  int m = 0;
  for (int k = 1; k <= nb; ++k) {
    const double v = fftwav2(wf, k);
    if (std::isnan(v)) continue;
    if (m == 0 || v > fftwav2(wf, m)) m = k;
  }
  if (m == 0) return;
  // The limit is absolute, not relative to the peak: amplitudes 0.05, 0.8, 0.3, 0.08 give m = 2
  // and stop at bin 4, about -21.9 dB. An amplitude of 0 gives minus infinity and also stops the
  // search.
  for (int k = m; k <= nb; ++k)
    if (20.0 * std::log10(fftwav2(wf, k)) < -20.0) {
      hcut_2(wf) = f(k);
      return;
    }
}

bool sub_progress(int id, int k, int n, double of) {
  // The cast keeps k / n from being an integer division: of = 20, k = 1, n = 4 gives 40. n must
  // not be 0.
  const double a = of + (static_cast<double>(k) / n) * (100.0 - of);
  const float whole = static_cast<float>(static_cast<long>(a));
  // Only the whole part is tested, so 40.2 and 40.7 both update the bar, while 41 does not.
  if (std::fmod(whole, 10.0f) != 0.0f) return false;
  kit::swgval(id, a);
  return true;
}

}  // namespace zupelbox

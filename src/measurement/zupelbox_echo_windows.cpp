/*
 * Measures one pulse-echo waveform: its spectrum, its first three echoes, and from the delay
 * between echoes 2 and 3 the sound velocity and the modulus c33. Numbers travel through files: a
 * table is written, a generated Octave script reads it and saves its results, and the C++ side
 * checks and reads those back, often rewriting the same file in its final form. fft_ascan1 runs
 * the whole chain (waveform spectrum, spectral peaks, echo_scan, echo windows, echo spectra,
 * correlation, gaussian fit, plot), while win_ascan stops after locating the echoes and plots
 * them. The steps depend on this order, because file names and the script name kFftScript are
 * reused from one step to the next.
 */
#include "measurement/zupelbox_echo_windows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/console.h"
#include "core/constants.h"
#include "core/files.h"
#include "core/format.h"
#include "core/process.h"
#include "core/text.h"
#include "materials/matprop_expansion.h"
#include "measurement/zupelbox_ascan_fft.h"
#include "measurement/zupelbox_bytes.h"
#include "measurement/zupelbox_files.h"
#include "measurement/zupelbox_octave.h"
#include "measurement/zupelbox_rows.h"
#include "measurement/zupelbox_text.h"
#include "numerics/mathbox_sampled.h"
#include "plots/gnuplot_echo_sheets.h"
#include "plots/gnuplot_fitlog.h"
#include "plots/gnuplot_velocity_figs.h"

namespace zupelbox {

namespace fs = std::filesystem;

// A line that yields no numbers adds no row, so row indices count the kept rows and not the lines
// of the text. Rows may differ in length; callers that index columns check the width first, as
// rows_of does.
std::vector<std::vector<double>> numeric_table_text(std::string_view text) {
  std::vector<std::vector<double>> rows;
  rt::LinesSource src(text);
  std::string line;
  while (src.next(line)) {
    std::vector<double> v;
    octave_row_numbers(line, v);
    if (!v.empty()) rows.push_back(std::move(v));
  }
  return rows;
}

namespace {

using rt::kNaN;
// Widening the float gives about 0.300000012, not the double 0.3, so replacing it can flip
// borderline cases. echo_scan uses it twice: as a fraction of the amplitude extremes and as the
// smallest echo distance in microseconds.
const double k03 = static_cast<double>(0.3f);

// Drops a single trailing newline, so that a formatted number can stand in the middle of a script
// line.
std::string no_end(std::string s) {
  if (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}
std::string q(std::string_view name) { return rt::octave_quote(rt::trim(name)); }

// The rows of a plain numeric table (octave's -ascii form or free format):
// blank lines passed over; nothing when the file is missing.
std::optional<std::vector<std::vector<double>>> table_of(const std::string& path) {
  const auto text = file_bytes(path);
  if (!text) return std::nullopt;
  return numeric_table_text(*text);
}

// n rows of at least cols values from path, or nothing with a "?? " line.
std::optional<std::vector<std::vector<double>>> rows_of(const std::string& path, std::size_t n,
                                                        std::size_t cols) {
  auto t = table_of(path);
  if (!t) {
    rt::outln("?? " + path + " is missing (octave wrote nothing)");
    return std::nullopt;
  }
  // Extra rows are accepted and only the first n are checked for width, so a caller may index rows
  // 0..n-1 and columns 0..cols-1 and nothing beyond.
  if (t->size() < n) {
    rt::outln("?? " + path + " holds " + std::to_string(t->size()) + " rows, " + std::to_string(n) +
              " expected");
    return std::nullopt;
  }
  for (std::size_t i = 0; i < n; ++i)
    if ((*t)[i].size() < cols) {
      rt::outln("?? " + path + ": row " + std::to_string(i + 1) + " is short");
      return std::nullopt;
    }
  return t;
}

// Writes and runs an octave script; false (with a "?? " line) when it
// cannot be written or octave fails.
bool octave(const std::string& script, const std::string& text) {
  if (!write_or_say(script, text)) return false;
  const int st = run_octave(script);
  if (st == 0) return true;
  if (st != 127) rt::outln("?? " + script + ": octave failed (status " + std::to_string(st) + ")");
  return false;
}

// The row wave_numb of tti2 into tiu (reallocated to the row's length) and
// the waveform table fil2(3).
bool write_waveform(const NameList& fil2, rt::Array1<double>& tiu, const rt::RowArray2<double>& wave,
                    int wave_numb, int sc, const rt::RowArray2<double>& tti2) {
  // tiu takes the full row length of tti2, but the table gets sc rows. The row must therefore hold
  // at least sc times, as t is indexed up to sc.
  const int len = static_cast<int>(tti2.extent(2));
  rows::fit(tiu, len);
  std::vector<double> t, w;
  rows::gather(tti2, wave_numb, len, t);
  rows::gather(wave, wave_numb, sc, w);
  for (int i = 1; i <= len; ++i) tiu(i) = t[static_cast<std::size_t>(i - 1)];
  std::string text;
  for (int i = 1; i <= sc; ++i)
    text += rt::list(t[static_cast<std::size_t>(i - 1)], w[static_cast<std::size_t>(i - 1)]) + "\n";
  return write_or_say(trimmed(fil2(3)), text);
}

}  // namespace

// The script overwrites the wave file with time, filtered amplitude and raw amplitude, and saves
// frequency (Hz), filtered and raw spectrum, both in dB below their own peak. ph1 and ph2 are the
// band edges in Hz, divided by Fs/2 as fir1 expects. The sample count sc has to be a power of two:
// test is read up to index NFFT and stored back into a column of sc rows, and dft_timeamp expects
// sc/2+1 spectrum rows.
std::string waveform_fft_script(std::string_view wave, std::string_view spectrum, int sc, double ph1, double ph2) {
  const std::string p1 = no_end(rt::fmt("(E15.8)", ph1)), p2 = no_end(rt::fmt("(E15.8)", ph2));
  std::string s;
  auto line = [&](const std::string& l) { s += l + "\n"; };
  line("data = load (" + q(wave) + ");");
  line("L = " + i6(sc) + ";");
  line("NFFT = 2^nextpow2(L);");
  line("Fs = 1/((data(2,1)*1e-6)-(data(1,1)*1e-6));");
  line("f = Fs/2*linspace(0,1,NFFT/2+1);");
  line("Y = fft(data(:,2),NFFT)/L;");
  line("Ynorm1 = 2*abs(Y(1:NFFT/2+1))/(max(2*abs(Y(1:NFFT/2+1))));");
  line("Ynorm1= 20*log10(Ynorm1);");
  line("a = 1;");
  line("b = fir1(NFFT,[" + p1 + "/(Fs/2)," + p2 + "/(Fs/2)]);");
  line("test = filter (b,a,data(:,2));");
  line("j = 0;");
  line("do");
  line("     j++;");
  // A linear-phase filter of order NFFT delays the signal by NFFT/2 samples. Moving the second
  // half to the front puts the echoes back at their own times; for sc = 1024 sample 513 becomes
  // sample 1. The vacated second half is then zeroed, so no echo can be found there.
  line("test(j) = test(j+NFFT/2);");
  line("until (j == NFFT/2)");
  line("j = NFFT/2;");
  line("do");
  line("     j++;");
  line("test(j) = 0;");
  line("until (j == NFFT)");
  line("Y2 = fft(test,NFFT)/L;");
  line("Ynorm2 = 2*abs(Y2(1:NFFT/2+1))/(max(2*abs(Y2(1:NFFT/2+1))));");
  line("Ynorm2= 20*log10(Ynorm2);");
  line("Ynorm2 = 2*abs(Y2(1:NFFT/2+1))/(max(2*abs(Y2(1:NFFT/2+1))));");
  line("Ynorm2 = 20*log10(Ynorm2);");
  line("data2(:,1) = f;");
  line("data2(:,3) = Ynorm1;");
  line("data2(:,2) = Ynorm2;");
  line("data(:,1) = data(:,1);");
  line("data(:,3) = data(:,2);");
  line("data(:,2) = test;");
  line("save(\"-ascii\"," + q(wave) + ",\"data\");");
  line("save(\"-ascii\"," + q(spectrum) + ",\"data2\");");
  return s;
}

// Amplitudes stay linear here, since the attenuation is formed from their ratios. The window is
// zero-padded to a power of two: n = 100 gives NFFT = 128 and 65 rows, of which dft_timeamp_echo
// reads the lowest n/2+1 = 51.
std::string echo_fft_script(std::string_view window, std::string_view spectrum, int n) {
  std::string s;
  auto line = [&](const std::string& l) { s += l + "\n"; };
  line("data = load (" + q(window) + ");");
  line("Fs = 1/((data(2,1)*1e-6)-(data(1,1)*1e-6));");
  line("L = " + i6(n) + ";");
  line("NFFT = 2^nextpow2(L);");
  line("f = Fs/2*linspace(0,1,NFFT/2+1);");
  line("Y = fft(data (:,2),NFFT)/L;");
  line("Y = Y/NFFT;");
  line("Ynorm = 2*abs(Y(1:NFFT/2+1));");
  line("data2(:,1) = f;");
  line("data2(:,2) = Ynorm;");
  line("save(\"-ascii\"," + q(spectrum) + ",\"data2\");");
  return s;
}

// Correlates the two windows circularly through their Fourier transforms, so both must have the
// same number of rows or the product X.*conj(Y) fails. The first column of the xcor table is the
// correlation magnitude by 0-based shift, the only column the C++ side uses.
std::string echo_delay_script(std::string_view echo2, std::string_view echo3, std::string_view delay,
                              std::string_view xcor) {
  std::string s;
  auto line = [&](const std::string& l) { s += l + "\n"; };
  line("echo2 = load (" + q(echo2) + ");");
  line("echo3 = load (" + q(echo3) + ");");
  line("x = echo2 (:,2);");
  line("y = echo3 (:,2);");
  line("x = x/max(x);");
  line("y = y/max(y);");
  line("X = fft(x);");
  line("Y = fft(y);");
  line("XY = X.*conj(Y);");
  line("xy = ifft(XY);");
  line("N_p=numel(y);");
  line("N_2=N_p/2-1;");
  line("[xy_max idx] = max(xy);");
  line("d_int = idx-1;");
  line("phi_shift_int=-d_int*pi*2/N_p*(1:(N_2));");
  line("W=abs(XY(2:(N_p/2)));");
  line("phi=mod(angle(XY(2:(N_p/2)))-phi_shift_int+pi,2*pi)-pi;");
  line("d_frac=-(sum((1:(N_2)).*phi.*W.^2)/sum(((1:(N_2)).*W).^2))*(N_p/2)/pi;");
  line("delay=N_p-d_int+d_frac;");
  line("data2(:,1) = abs(xy);");
  line("data2(:,2) = real(XY);");
  line("data2(:,3) = imag(XY);");
  line("save(\"-ascii\"," + q(delay) + ",\"delay\");");
  line("save(\"-ascii\"," + q(xcor) + ",\"data2\");");
  return s;
}

// On success ti and amp hold the waveform as the script rewrote it, so amp is the filtered signal.
// fft_amp, in contrast, is the smoothed raw spectrum; the filtered spectrum goes only into the
// file. The arrays must already be allocated, with sc entries for ti and amp and sc/2+1 for f and
// fft_amp.
bool dft_timeamp(const NameList& fil2, int, int sc, int, rt::Array1<double>& ti, rt::Array1<double>& amp,
                 rt::Array1<double>& f, rt::Array1<double>& fft_amp, const double ph[2]) {
  const int nf = sc / 2 + 1;
  rt::outl(">> Octave: FFT on Waveform ");
  const std::string wave = trimmed(fil2(3)), spectrum = trimmed(fil2(4));
  remove_quietly(spectrum);  // a table of an earlier run must not pass for this one's
  if (!octave(kFftScript, waveform_fft_script(wave, spectrum, sc, ph[0], ph[1]))) return false;
  const auto w = rows_of(wave, static_cast<std::size_t>(sc), 2);
  if (!w) return false;
  const auto sp = rows_of(spectrum, static_cast<std::size_t>(nf), 3);
  if (!sp) return false;
  rt::Array1<double> ampr;
  ampr.allocate(nf);
  for (int i = 1; i <= sc; ++i) {
    ti(i) = (*w)[static_cast<std::size_t>(i - 1)][0];
    amp(i) = (*w)[static_cast<std::size_t>(i - 1)][1];
  }
  for (int i = 1; i <= nf; ++i) {
    const auto& r = (*sp)[static_cast<std::size_t>(i - 1)];
    f(i) = r[0];
    ampr(i) = r[1];
    fft_amp(i) = r[2];
  }
  // One shared count: each smoothing shortens it by nine, so the axis, the
  // raw and the filtered spectrum are averaged over nf - 9, nf - 18, nf - 27.
  int n = nf;
  // smooth2 reads from a copy because its result goes into v itself. The axis f passes through the
  // same averaging as the amplitudes, which keeps frequency and amplitude in step. With fewer than
  // ten points left the array stays as it is.
  auto smooth = [&](rt::Array1<double>& v) {
    if (n < 10) return;
    rt::Array1<double> copy;
    copy.allocate(nf);
    for (int i = 1; i <= nf; ++i) copy(i) = v(i);
    int out = 0;
    mathbox::smooth2(10, copy, v, n, out);
    n = out;
  };
  smooth(f);
  smooth(fft_amp);
  smooth(ampr);
  std::string text;
  // Replaces Octave's table under the same name. The row count stays inside the shortest smoothed
  // array: sc = 1024 gives nf = 513, smoothed counts of 504, 495 and 486, and 485 rows written.
  // With nf of 28 or less the file is empty.
  for (int i = 1; i <= nf - 28; ++i) text += rt::list(f(i), ampr(i), fft_amp(i)) + "\n";
  return write_or_say(spectrum, text);
}

// Finds the first three echoes as negative extrema of the waveform and sets a window of width ws
// around each. lb, rb, fm and am are complete only when the result is true; after a failure they
// may be partly filled.
bool echo_scan(const NameList& fil3, double ws, const rt::Array1<double>& ti, const rt::Array1<double>& amp,
               int sc, double lb[3], double rb[3], double fm[3], double am[3]) {
  rt::outln();
  rt::outl(">> Compute Maxima on waveform amplitude ... ");
  rt::outln();
  std::string extrema = rt::list("Time(us) amplitude(a.u.) Derivative Max only") + "\n";
  std::string echoes = rt::list("Time(us) amplitude(a.u.) Derivative FILTERED Max only") + "\n";
  std::string windows;
  const std::string f8 = trimmed(fil3(8)), f9 = trimmed(fil3(9)), f11 = trimmed(fil3(11));
  auto flush = [&] {
    // All three writes run before the results are combined, so one failure does not keep the other
    // tables from being written.
    const bool a = write_or_say(f8, extrema), b = write_or_say(f9, echoes), c = write_or_say(f11, windows);
    return a && b && c;
  };
  double mn = kNaN, mx = kNaN;
  for (int i = 1; i <= sc; ++i) {
    if (std::isnan(amp(i))) continue;
    if (std::isnan(mn) || amp(i) < mn) mn = amp(i);
    if (std::isnan(mx) || amp(i) > mx) mx = amp(i);
  }
  // The limits are relative to the extremes of the waveform. With a minimum of -0.8 lo is about
  // -0.24, so a dip of -0.3 counts as an echo and one of -0.2 does not. If no sample is a number,
  // both limits are NaN and nothing qualifies.
  const double lo = k03 * mn, hi = k03 * mx;
  rt::Array1<double> damp;
  damp.allocate(std::max(sc, 1));
  damp.fill(kNaN);
  if (sc >= 5) mathbox::symdiv(ti, amp, damp, sc, 2);
  // The derivative spans two samples to each side, so it exists only from 3 to sc - 2. The other
  // entries stay NaN and must not enter the sign test.
  auto defined = [&](int i) { return i >= 3 && i <= sc - 2; };
  int r = 0;
  for (int i = 2; i <= sc - 2 && r < 3; ++i) {
    // A negative quotient means the slope changes sign between i - 1 and i; the extremum is taken
    // at i - 1. Maxima pass this test too and are listed in the extrema table, and the condition
    // a1 < 0 below keeps them from becoming echoes.
    if (defined(i - 1) && defined(i) && ti(i) > 0.0 && damp(i - 1) / damp(i) < 0.0) {
      const double t1 = ti(i - 1), a1 = amp(i - 1);
      extrema += rt::list(t1, a1, i - 1) + "\n";
      rt::outl(t1, a1, i - 1, r);
      if ((a1 > hi || a1 < lo) && a1 < 0.0) {
        ++r;
        lb[r - 1] = t1 - 0.5 * ws;
        rb[r - 1] = t1 + 0.5 * ws;
        fm[r - 1] = t1;
        am[r - 1] = a1;
        // Two dips closer than about 0.3 us count as one echo, and the rule depends on the
        // position. Dips at 1.00 and 1.20 move echo 1 to 1.20, whereas after an echo 2 at 3.00 a
        // dip at 3.10 is dropped and 3.00 stays. The rejected third slot is overwritten by the
        // next candidate.
        if (r > 1 && t1 - fm[r - 2] < k03) {
          rt::outf("( 'Error identification' ' echo ', 1I1)", r);
          if (r == 2) {
            lb[0] = lb[1];
            rb[0] = rb[1];
            fm[0] = t1;
            am[0] = a1;
            r = 1;
          } else {
            r = r - 1;
          }
        }
      }
    }
    if (i == sc - 3 && r <= 2) break;
  }
  if (r < 3) {
    rt::outln("Error : Number of echoes found lower than 3");
    (void)flush();
    return false;
  }
  for (int k = 0; k < 3; ++k) {
    windows += rt::list(fm[k], fm[k] - 0.5 * ws, fm[k] + 0.5 * ws) + "\n";
    echoes += rt::list(fm[k], am[k]) + "\n";
    rt::outf("( 'Minimum echo ', 1I3, ' at ', F9.5, ' us')", k + 1, fm[k]);
  }
  return flush();
}

// Returns in delay only the lag (s) of echo 3 inside its window against echo 2 inside its own;
// fft_echo2 adds the distance of the window centres. delay and widthdel are set only on success.
bool dft_timeamp_echo(const NameList& fil1, const NameList& fil4, const int*, const int dimec[3], double ei,
                      double& delay, double& widthdel, int ss) {
  std::vector<std::vector<double>> ef(3), eamp(3);
  int nd2[3] = {0, 0, 0};
  for (int i = 1; i <= 3; ++i) {
    rt::outf("(' >> Octave: FFT on Echo ', 1I2)", i);
    const std::string spectrum = trimmed(fil4(i));
    remove_quietly(spectrum);
    if (!octave(kFftScript, echo_fft_script(trimmed(fil1(i)), spectrum, dimec[i - 1]))) return false;
    nd2[i - 1] = dimec[i - 1] / 2 + 1;
  }
  for (int i = 1; i <= 3; ++i) {
    const auto t = rows_of(trimmed(fil4(i)), static_cast<std::size_t>(nd2[i - 1]), 2);
    if (!t) return false;
    for (int j = 0; j < nd2[i - 1]; ++j) {
      ef[static_cast<std::size_t>(i - 1)].push_back((*t)[static_cast<std::size_t>(j)][0]);
      eamp[static_cast<std::size_t>(i - 1)].push_back((*t)[static_cast<std::size_t>(j)][1]);
    }
  }
  const int nmin = std::min({nd2[0], nd2[1], nd2[2]});
  rt::outln();
  rt::outl(">> Compute attenuation spectrum ... ");
  rt::outln();
  // Turns an amplitude ratio into dB per mm over the path 2*ei, with ei in metres. For ei = 0.005
  // k is 2, so an echo half as high as the one before gives -2*log10(0.5), about 0.60 dB/mm.
  const double k = 20.0 / (2.0 * ei * 1000.0);
  std::string att;
  for (int j = 0; j < nmin; ++j) {
    const auto J = static_cast<std::size_t>(j);
    att += rt::list(ef[0][J], -k * std::log10(eamp[1][J] / eamp[0][J]), -k * std::log10(eamp[2][J] / eamp[1][J])) +
           "\n";
  }
  if (!write_or_say(trimmed(fil4(10)), att)) return false;

  // Both names serve twice: first for Octave's delay and correlation, later for the normalised
  // correlation curve and its maxima. Octave's tables must be read before they are rewritten
  // below.
  const std::string curve = trimmed(fil1(9)), maxima = trimmed(fil1(8));
  remove_quietly(curve);
  remove_quietly(maxima);
  if (!octave(kDelayScript, echo_delay_script(trimmed(fil1(2)), trimmed(fil1(3)), curve, maxima)))
    return false;
  // Only the presence of Octave's own delay value is checked. The delay handed back comes from the
  // gaussian fit further down.
  if (!rows_of(curve, 1, 1)) return false;
  const auto xc = table_of(maxima);
  if (!xc || xc->empty()) {
    rt::outln("?? " + maxima + " is missing or empty (octave wrote no correlation)");
    return false;
  }
  // The lag axis at the windows' own sample spacing, signed: octave's
  // circular correlation holds at index d (0-based) the lag of echo 3 behind
  // echo 2 of -d samples, modulo the window length; the lags are taken in
  // (-n/2, n/2] and put in ascending order, so that lag 0 (windows centred
  // on their echoes) lies in the middle of the axis, not at its two ends.
  const auto win = rows_of(trimmed(fil1(3)), 2, 1);
  if (!win) return false;
  const double dt = (*win)[1][0] - (*win)[0][0];
  const int n = static_cast<int>(xc->size());
  double top = kNaN;
  for (const auto& r : *xc)
    if (!std::isnan(r[0]) && (std::isnan(top) || r[0] > top)) top = r[0];
  std::vector<std::pair<int, double>> lagged;  // lag in samples, magnitude
  for (int d = 0; d < n; ++d) {
    // With n = 8 the indices 0, 1, 4, 5 and 7 become the lags 0, -1, 4, 3 and 1. The sort that
    // follows is needed because symdiv and the range check on the fitted centre rely on a rising
    // axis.
    int lag = d == 0 ? 0 : n - d;
    if (2 * lag > n) lag -= n;
    lagged.emplace_back(lag, (*xc)[static_cast<std::size_t>(d)][0]);
  }
  std::sort(lagged.begin(), lagged.end());
  rt::Array1<double> xdel, ydel, dydel;
  xdel.allocate(n);
  ydel.allocate(n);
  dydel.allocate(n);
  dydel.fill(kNaN);
  int j = 0;
  for (const auto& [lag, a] : lagged) {
    // Drops points that are practically zero and also NaN, for which both comparisons are false.
    // From here on j, not n, is the number of valid points in xdel and ydel.
    if (a > 0.0000001 || a < -0.0000001) {
      ++j;
      xdel(j) = lag * dt;
      ydel(j) = a / top;
    }
  }
  if (j >= 3) mathbox::symdiv(xdel, ydel, dydel, j, 1);
  rt::outln();
  rt::outl(">> Compute Maxima on crosscorrelation ... ");
  rt::outln();
  std::string ctext, mtext;
  for (int i = 1; i <= j; ++i) ctext += rt::list(xdel(i), ydel(i)) + "\n";
  // A maximum: the slope turns from rising to falling between points i - 1
  // and i.
  for (int i = 3; i <= j - 1; ++i)
    if (dydel(i - 1) / dydel(i) < 0.0 && dydel(i - 1) > 0.0)
      mtext += rt::list(xdel(i - 1), ydel(i - 1)) + "\n";
  if (!write_or_say(curve, ctext) || !write_or_say(maxima, mtext)) return false;

  const std::string log = gnuplot::gnuconfig53_log(maxima);
  // Removing the log before the fit ensures that a result read afterwards belongs to this run and
  // not to an earlier one.
  remove_quietly(log);
  (void)gnuplot::gnuconfig53(fil1.names(), ss);
  const auto fit = gnuplot::read_fitlog(log);
  remove_quietly(log);
  const gnuplot::FitParameter* m = fit.status == 0 && !fit.fits.empty() ? fit.fits.back().find("m") : nullptr;
  const gnuplot::FitParameter* s = fit.status == 0 && !fit.fits.empty() ? fit.fits.back().find("s") : nullptr;
  if (!m || !s || !std::isfinite(m->value)) {
    rt::outln("?? " + log + ": the gaussian fit of the correlation maxima " + maxima + " gave no result");
    return false;
  }
  // A centre outside the lags the correlation has is no lag of it.
  if (j < 1 || !(m->value >= xdel(1) && m->value <= xdel(j))) {
    rt::outln("?? " + log + ": the gaussian fit of the correlation maxima " + maxima + " has its centre at" +
              rt::list(m->value) + " us, outside the lag range" + rt::list(j < 1 ? kNaN : xdel(1)) + " to" +
              rt::list(j < 1 ? kNaN : xdel(j)) + " us; a failed fit, no delay");
    return false;
  }
  delay = m->value * 0.000001;
  widthdel = s->value * 0.000001;
  return true;
}

// s becomes 0 only when the echo search fails; later failures leave it at 1 and are shown by the
// return value alone, so a caller has to test both. vel and c33 are written only on success.
bool fft_echo2(const NameList& fil1, const NameList& fil3, const NameList& fil4, double ws,
               const rt::Array1<double>& ti, const rt::Array1<double>& amp, int sc, double lb[3], double rb[3],
               int& s, double ei, double& vel, double& cle, double t, int ss, double& c33) {
  s = 1;
  double fm[3] = {0, 0, 0}, am[3] = {0, 0, 0};
  if (!echo_scan(fil3, ws, ti, amp, sc, lb, rb, fm, am)) {
    s = 0;
    return false;
  }
  rt::outln();
  rt::outl(">> Apply windowing ... ");
  rt::outln();
  int dimec[3] = {0, 0, 0};
  const int nd[3] = {0, 0, 0};
  // A sample on a window bound is outside. The bounds are the echo's time
  // +- ws/2 and the echoes lie on the sample grid, so a bound falls on a
  // sample up to the rounding of the times: counted as on it, so that all
  // three windows hold the same samples around their echo (the correlation
  // of echoes 2 and 3 needs windows of one length).
  constexpr double kOnBound = 1e-9;  // us
  bool ok = true;
  for (int j = 0; j < 3; ++j) {
    std::string text;
    for (int i = 1; i <= sc; ++i)
      if (ti(i) > lb[j] + kOnBound && ti(i) < rb[j] - kOnBound) {
        text += rt::list(ti(i), amp(i)) + "\n";
        ++dimec[j];
      }
    const std::string name = trimmed(fil1(j + 1));
    if (!write_or_say(name, text)) ok = false;
    // The spectrum script takes the sampling rate from the first two rows, so a window needs at
    // least two samples. The loop goes on after a failure, so that each window gets its file and
    // its own message.
    if (dimec[j] < 2) {
      rt::outln("?? " + name + ": echo window " + std::to_string(j + 1) + " holds " + std::to_string(dimec[j]) +
                " samples; no echo spectra");
      ok = false;
    }
  }
  if (!ok) return false;
  rt::outln();
  rt::outl(">> FFT on individual echoes ... ");
  rt::outln();
  double lag = 0.0, widthdel = 0.0;
  if (!dft_timeamp_echo(fil1, fil4, nd, dimec, ei, lag, widthdel, ss)) return false;
  // Echo to echo: the windows' centre offset plus the lag of echo 3 in its
  // window behind echo 2 in its own.
  const double delay = (fm[2] - fm[1]) * 0.000001 + lag;

  double vmt = 0, vmrt = 0, lp = 0, bv = 0, dens = 0, densrt = 0, nn = 0, covera = 1.0;
  matprop::Err6 err{};
  (void)matprop::molarvol(1, cle, t, vmt, lp, bv, dens, nn, err, covera);
  (void)matprop::molarvol(1, cle, 300.0, vmrt, lp, bv, densrt, nn, err, covera);
  // One third of the relative volume change is the linear expansion, referred here to the volume
  // at t. Molar volumes of 1.03 at t and 1.00 at 300 give 0.03/3.09, about 0.0097, by which the
  // wall thickness ei is enlarged.
  const double eps = (vmt - vmrt) / (3.0 * vmt);
  const double thick = (1.0 + eps) * ei;
  // The sound crosses the wall twice between echoes. A thickness of 0.005 m and a delay of 1.7 us
  // give about 5882 m/s; with a density of 7800 kg/m3 c33 is about 2.70e11 Pa, printed as 270 GPa.
  vel = 2.0 * thick / delay;
  c33 = vel * vel * dens;
  rt::outf("(/, ' Temperature (C) : ', F8.2, /, ' Delay (us) : ', F15.8, /, ' Velocity (mm/us) : ', F15.8, /, "
           "' P-Wave Modulus (GPa) : ', F15.8, /)",
           t, delay * 1000000.0, vel * static_cast<double>(0.001f), c33 * static_cast<double>(0.000000001f));
  return true;
}

namespace {

// ti and amp hold sc samples of the filtered waveform, f and fft_amp the sc/2+1 points of the raw
// spectrum, whose ends lie beyond the smoothed range.
struct Spectrum {
  rt::Array1<double> ti, amp, f, fft_amp;
};

bool spectrum_of(const NameList& fil2, rt::Array1<double>& tiu, const rt::RowArray2<double>& wave, int nwf,
                 int wave_numb, int sc, const rt::RowArray2<double>& tti2, const double ph[2], Spectrum& sp) {
  const int nf = sc / 2 + 1;
  if (!write_waveform(fil2, tiu, wave, wave_numb, sc, tti2)) return false;
  sp.ti.allocate(sc);
  sp.amp.allocate(sc);
  sp.amp.fill(0.0);
  sp.f.allocate(nf);
  sp.fft_amp.allocate(nf);
  if (!dft_timeamp(fil2, nwf, sc, wave_numb, sp.ti, sp.amp, sp.f, sp.fft_amp, ph)) return false;
  // The times are taken back from the file, so tiu agrees with the table the later steps use. Its
  // length comes from tti2 and may differ from sc, hence the smaller bound.
  for (int i = 1; i <= std::min(sc, static_cast<int>(tiu.extent(1))); ++i) tiu(i) = sp.ti(i);
  return true;
}

}  // namespace

// Reports failures only by messages, and an early return leaves vel unchanged. c33 may first be
// set from a spectral peak and is replaced when the echo measurement succeeds.
void fft_ascan1(double ti, double t, const NameList& fil1, const NameList& fil2, const NameList& fil3,
                const NameList& fil4, rt::Array1<double>& tiu, const rt::RowArray2<double>& wave, int nwf,
                int wave_numb, double ws, int ss, int& gap, int sc, int& gap1, double ei, double& vel,
                double& c33, int harm, const rt::RowArray2<double>& tti2, const double ph[2]) {
  const int nf = sc / 2 + 1;
  rt::outln();
  rt::outl(">> FFT on complete waveform ... ");
  rt::outln();
  double cle = 0, vm = 0, lp = 0, bv = 0, dens = 0, nn = 0, covera = 1.0;
  matprop::Err6 err{};
  (void)matprop::molarvol(1, cle, t, vm, lp, bv, dens, nn, err, covera);
  Spectrum sp;
  if (!spectrum_of(fil2, tiu, wave, nwf, wave_numb, sc, tti2, ph, sp)) return;
  const auto& f = sp.f;
  const auto& a = sp.fft_amp;

  const std::string header = rt::list("Frequency(MHz) FFT_amplitude(a.u.) NumList") + "\n";
  std::string all = header, above = header;
  rt::Array1<double> d;
  d.allocate(nf);
  d.fill(kNaN);
  if (nf > 20) mathbox::symdiv(f, a, d, nf, 10);
  auto defined = [&](int i) { return i >= 11 && i <= nf - 10; };
  rt::outln();
  rt::outl(">> Compute Maxima on waveform spectrum ... ");
  rt::outln();
  std::vector<double> fm;
  int m = 0;
  for (int i = 5; i <= nf - 20; ++i) {
    // Both conditions together require a rising slope at i - 1 and a falling one at i, that is, a
    // maximum. The range test skips the ends, where the ten-point derivative is NaN.
    if (!(defined(i - 1) && defined(i)) || !(d(i - 1) / d(i) < 0.0) || !(d(i) < 0.0)) continue;
    // The wide derivative places a peak only roughly, so the highest sample from i - 5 to i + 6 is
    // taken as its position. The loop limits keep this window inside the array.
    double locmax = kNaN;
    for (int j = i - 5; j <= i + 6; ++j)
      if (!std::isnan(a(j)) && (std::isnan(locmax) || a(j) > locmax)) locmax = a(j);
    for (int j = i - 5; j <= i + 6; ++j)
      if (a(j) == locmax) all += rt::list(f(j), a(j), i) + "\n";
    if (!(f(i) > 50000.0)) continue;
    for (int j = i - 5; j <= i + 6; ++j) {
      if (a(j) != locmax) continue;
      fm.push_back(f(j));
      const int nic = static_cast<int>(fm.size());
      // A peak less than 0.5 MHz above the last kept one is discarded and does not become the new
      // reference. Of peaks at 2.0, 2.3 and 2.6 MHz the second is dropped and the third, compared
      // with 2.0, is kept.
      if (nic != 1 && fm[fm.size() - 1] - fm[fm.size() - 2] < 500000.0) {
        rt::outf("( ' Error identification', ' frequency peak ', 1I3)", nic);
        fm.pop_back();
        break;
      }
      above += rt::list(f(j), a(j), i) + "\n";
      rt::outf("(' Frequency Maxima n°', I3, ' at ', F9.5, ' MHz,', ' Amplitude = ', F7.3, ' dB')", nic,
               f(j) * 0.000001, a(j));
      ++m;
      // m counts only the kept peaks, so harm selects among those and not among the entries of the
      // full list.
      if (m == harm) {
        const double x = f(j) * ei * (1.0 + cle * t);
        c33 = 0.25 * dens * x * x;
      }
    }
  }
  if (!write_or_say(trimmed(fil2(6)), all) || !write_or_say(trimmed(fil2(7)), above)) return;

  double lb[3] = {0, 0, 0}, rb[3] = {0, 0, 0};
  int s = 0;
  const bool measured = fft_echo2(fil1, fil3, fil4, ws, sp.ti, sp.amp, sc, lb, rb, s, ei, vel, cle, t, ss, c33);
  if (s != 0 && measured) {
    const std::string e1 = trimmed(fil4(1));
    const auto tab = table_of(e1);
    const std::size_t nline = tab ? tab->size() : 0;
    double mx = kNaN;
    // The last two rows of the echo spectrum take no part in the search, and the second loop must
    // use the same bound. Samples that tie for the maximum each advance gap1, and the last of them
    // gives fl in MHz.
    for (std::size_t i = 0; i + 2 < nline; ++i) {
      const double v = (*tab)[i].size() > 1 ? (*tab)[i][1] : kNaN;
      if (!std::isnan(v) && (std::isnan(mx) || v > mx)) mx = v;
    }
    double fl = 0.0;
    for (std::size_t i = 0; i + 2 < nline; ++i)
      if ((*tab)[i].size() > 1 && (*tab)[i][1] == mx) {
        if (gap1 + 1 > nwf) {
          rt::outln("?? main frequency of " + e1 + " not stored: all " + std::to_string(nwf) + " places are used");
          break;
        }
        ++gap1;
        fl = (*tab)[i][0] * 0.000001;
      }
    const double lbv[3] = {lb[0], lb[1], lb[2]}, rbv[3] = {rb[0], rb[1], rb[2]};
    (void)gnuplot::gnuconfig44bis(ti, t, fil2.names(), fil4.names(), fil3.names(), lbv, rbv, fl, wave_numb, ss,
                                  gap, vel, c33, ei);
  }
  rt::outln();
}

// Takes the same parameters as fft_ascan1 but measures no velocity: vel and c33 go to the plot
// with the values the caller supplied, and the main frequency is passed as 0.
void win_ascan(double ti, double t, const NameList&, const NameList& fil2, const NameList& fil3,
               const NameList& fil4, rt::Array1<double>& tiu, const rt::RowArray2<double>& wave, int nwf,
               int wave_numb, double ws, int ss, int& gap, int sc, int&, double ei, double& vel, double& c33,
               int, const rt::RowArray2<double>& tti2, const double ph[2]) {
  Spectrum sp;
  if (!spectrum_of(fil2, tiu, wave, nwf, wave_numb, sc, tti2, ph, sp)) return;
  double lb[3] = {0, 0, 0}, rb[3] = {0, 0, 0}, fm[3], am[3];
  if (!echo_scan(fil3, ws, sp.ti, sp.amp, sc, lb, rb, fm, am)) return;
  const double lbv[3] = {lb[0], lb[1], lb[2]}, rbv[3] = {rb[0], rb[1], rb[2]};
  (void)gnuplot::gnuconfig75(ti, t, fil2.names(), fil4.names(), fil3.names(), lbv, rbv, 0.0, wave_numb, ss, gap,
                             vel, c33, ei);
}

}  // namespace zupelbox

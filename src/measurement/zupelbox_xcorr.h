// zupelbox: delay by cross-correlation. A gated echo (gate 2 of the current
// waveform) is compared with a gated comparison signal (gate 1 of the same
// waveform, or the echo gates of reference waveforms): their band-limited
// cross-correlation, the amplitude spectra of both, the attenuation spectrum,
// the usable upper frequency, the echo's RMS and signal-to-noise ratio, the
// lines of the analysis band and the samples of the correlation's main lobe
// to which the per-waveform fit adds a Gaussian (the time of flight).
//
// Units and layouts: times in us, frequencies in MHz, sr in MHz, amplitudes
// in V; arrays 1-based. Gates: lb/rb (hb) slot 1 the comparison gate, slot 2
// the echo; lbr(k, 1), rbr(k, 1) the gate of reference k. Spectra of the
// packed gates have m = n3/2 + 1 lines (fa, out1, out2, amprat: m values
// written; the caller allocates at least m). The correlation lag axis is
// td(i) = (i - sc/2 - 1)/sr us for i = 1..sc: lag 0 at i = sc/2 + 1, a
// positive td meaning the echo comes later than the comparison signal.
// gaux/gauy are reallocated to n6 values: gaux(k) = td(i1 + k), gauy(k) the
// correlation at that same sample, normalised to 0 at the troughs i1, i2
// and 1 at the peak level. imet: 1 two echoes, 2 references, other: nothing
// gated.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/array.h"
#include "measurement/zupelbox_simulator.h"

namespace zupelbox {

using Real3 = rt::Fixed1<double, 3>;

// The reference spectrum model of the analysis's amp_ref_parameter.txt: the
// amplitude, centre frequency and width of its first free-format items, each
// finite and the width not 0; nothing otherwise (the measured spectrum is used
// then).
std::optional<std::array<double, 3>> gauss_model_text(std::string_view text);

// The waveform rows a delay measurement reads: row wf of wave and twi (the
// current waveform) and, with imet 2, reference rows wfr .. wfr + rave - 1
// of waver and twir; thick(wf) must exist (m, not used otherwise).
struct DelayRows {
  const rt::RowArray2<double>& wave;
  const rt::RowArray2<double>& waver;
  const rt::RowArray2<double>& twi;
  const rt::RowArray2<double>& twir;
  const rt::Array1<double>& thick;
  int wfr;
};

// The signals of one correlation: the current signal amp/twi (sc values)
// and the references ampr/twir (reference, sample).
struct XcorrSignals {
  const rt::Array1<double>& twi;
  const rt::RowArray2<double>& twir;
  const rt::Array1<double>& amp;
  const rt::RowArray2<double>& ampr;
};

// What a correlation reads besides the signals. cri 1: hcut(wf) becomes fmax.
// lcut(wf) the lower end of the analysis band; gfunc, gainrem the gain
// correction; mean_noise_f(wf) the noise spectrum level; d_th_sn the
// signal-to-noise threshold; ref_null, func_ref the reference spectrum model.
struct XcorrSettings {
  int wf, nwf, sc, sr, n3, imet, cri, cent;
  const rt::Array1<double>& lb;  // gates: slot 1 the comparison, slot 2 the echo
  const rt::Array1<double>& rb;
  const rt::Array2<double>& lbr;  // gate of reference k: lbr(k, 1) .. rbr(k, 1)
  const rt::Array2<double>& rbr;
  int rave;
  const rt::Array1<double>& lcut;
  double gfunc;
  int gainrem;
  const rt::Array1<double>& mean_noise_f;
  double d_th_sn;
  int ref_null, func_ref;
};

// Where a correlation writes: the spectra (fa the frequency axis, out1 and
// out2 the comparison and echo amplitudes, amprat the attenuation spectrum),
// the main lobe gaux/gauy with n6 samples and n8 spectrum lines, tref, fmax,
// gxc, hcut(wf), fmax_t(wf), ampcor(wf), rms_signal(wf) and max_amp_rat.
struct XcorrResults {
  rt::Array1<double>& gaux;
  rt::Array1<double>& gauy;
  rt::Array1<double>& amprat;
  rt::Array1<double>& fa;
  rt::Array1<double>& out1;
  rt::Array1<double>& out2;
  rt::Array1<double>& hcut;
  double& tref;
  double& fmax;
  int& n8;
  int& n6;
  double& gxc;
  rt::Array1<double>& fmax_t;
  rt::Array1<double>& ampcor;
  double& max_amp_rat;
  rt::Array1<double>& rms_signal;
};

// What only the first mode writes: fit_file(5..9), the normalised
// correlation xc2_wf(wf, .), co_xcor(1..3, 1..2, wf) the trough, peak and
// trough positions and normalised values, and fl_cri_bs(1..nwf) = 0.
struct XcorrFirstResults {
  FileTable& fit_file;
  rt::RowArray2<double>& xc2_wf;
  rt::Array3<double>& co_xcor;
  rt::Array1<double>& fl_cri_bs;
};

// Every entry below refuses, reading and writing nothing and returning
// false, when there are no samples to read (sc < 1) or, for the delay_meas
// entries, when waveform wf or the reference rows wfr .. wfr + rave - 1 lie
// outside their arrays; true when it ran. A refusal means the caller holds
// no usable dataset.
//
// First analysis mode for waveform wf: copies row wf of wave/twi and
// references wfr .. wfr + rave - 1 of waver/twir, and calls xcorr. Writes
// "./bin/tmp/XCorrelation.txt" (sc + 1 lines, see xcorrelation_header and
// xcorrelation_line) and "./bin/tmp/Interpol5.txt" (max(n8, n6) lines, see
// interpol5_line); sets fit_file(5..9). mean_noise: in the noise level, out
// the signal-to-noise ratio.
[[nodiscard]] bool delay_meas(const DelayRows& rows, const XcorrSettings& in, const XcorrResults& out,
                              double& mean_noise, const XcorrFirstResults& first);

// Kernel of the first mode on one current signal and its references.
[[nodiscard]] bool xcorr(const XcorrSignals& sig, const XcorrSettings& in, const XcorrResults& out,
                         double& mean_noise, const XcorrFirstResults& first);

// Second mode (scans): as delay_meas, but the spectra table of the waveform
// is appended to the open unit ind_file (rows as Interpol5, then two blank
// lines; flushed, not closed), no correlation file is written, fit_file,
// xc2_wf, co_xcor and fl_cri_bs are not touched, mean_noise(wf) receives the
// signal-to-noise ratio, and amprat(i) = 20 log10(out1/(gfunc out2)) without
// gain normalisation (max_amp_rat is still set).
[[nodiscard]] bool delay_meas2(const DelayRows& rows, const XcorrSettings& in, const XcorrResults& out,
                               rt::Array1<double>& mean_noise, int ind_file);
// The same, the spectra table (and its two blank lines) appended to `table`
// instead of a unit.
[[nodiscard]] bool delay_meas2(const DelayRows& rows, const XcorrSettings& in, const XcorrResults& out,
                               rt::Array1<double>& mean_noise, std::string& table);

// Kernel of the second mode (see delay_meas2); mean_noise as in xcorr.
[[nodiscard]] bool xcorr2(const XcorrSignals& sig, const XcorrSettings& in, const XcorrResults& out,
                          double& mean_noise, int ind_file);

// Gaussian model of the reference amplitude spectrum at f (MHz):
// A*exp(-(f - fc)^2/(2 w^2)) with A, fc, w the three numbers of
// "./bin/tmp/amp_ref_parameter.txt" (read at every call). Not-a-number,
// with one "?? " line naming the file, when it is missing or short.
double reference_amplitude(double f);

// Records of the files written here (each with its line end):
// XCorrelation header, free format: " Time(us) Xcorr".
std::string xcorrelation_header();
// One correlation line, free format of two single-precision reals: time, value.
std::string xcorrelation_line(double time, double value);
// One spectra-table row, format (F10.3,F10.3,F10.3,F10.3,F10.3) of the five
// values taken in single precision: x, r1, r2, gaux, gauy.
std::string interpol5_line(double x, double r1, double r2, double gx, double gy);
// The separator after a waveform's rows in the scan table: two lines holding only blanks.
std::string interpol5_block_end();

}  // namespace zupelbox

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
// packed gates have m = n3/2 + 1 lines (f, out1, out2, amprat: m values
// written; the caller allocates at least m). The correlation lag axis is
// td(i) = (i - sc/2 - 1)/sr us for i = 1..sc: lag 0 at i = sc/2 + 1, a
// positive td meaning the echo comes later than the comparison signal.
// gaux/gauy are reallocated to n6 values: gaux(k) = td(i1 + k), gauy(k) the
// correlation at that same sample, normalised to 0 at the troughs i1, i2
// and 1 at the peak level. imet: 1 two echoes, 2 references, other: nothing
// gated.
#pragma once

#include <string>
#include <string_view>

#include "core/array.h"
#include "measurement/zupelbox_simulator.h"

namespace zupelbox {

using Real3 = rt::Fixed1<double, 3>;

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
// interpol5_line); sets fit_file(5..9). peak, delay, erp, erd are not
// written; fftwav, n2, a, noise, ws, w, x, echo, fcut, kolva_direc, cri_bs,
// rms_bs_ampl, d_th_bs are not used. mean_noise: in the noise level, out the
// signal-to-noise ratio. hcut(wf) becomes fmax when cri = 1.
[[nodiscard]] bool delay_meas(
    double t, const rt::Array2<double>& wave, const rt::Array2<double>& waver,
    const rt::Array1<double>& fftwav, const rt::Array2<double>& twi, const rt::Array2<double>& twir, int nwf,
    int nwfr, int wf, int sc, int n2, int n3, const rt::Array1<double>& lb, const rt::Array1<double>& rb,
    int sr, double& peak, rt::Array1<double>& delay, double& erp, double& erd, rt::Array1<double>& gaux,
    rt::Array1<double>& gauy, const Real3& a, rt::Array1<double>& fa, rt::Array1<double>& amprat,
    const rt::Array1<double>& thick, double noise, double ws, rt::Array1<double>& out1,
    rt::Array1<double>& out2, const Real3& w, const Real3& x, int wfr, int imet, int echo, double fcut,
    rt::Array1<double>& hcut, double& tref, double& fmax, FileTable& fit_file, int& n8, int& n6, double& gxc,
    rt::Array2<double>& xc2_wf, std::string_view kolva_direc, double& mean_noise, int cri,
    rt::Array1<double>& fmax_t, int cent, rt::Array1<double>& ampcor, rt::Array3<double>& co_xcor,
    const rt::Array1<double>& lcut, double gfunc, int gainrem, double& max_amp_rat,
    const rt::Array2<double>& lbr, const rt::Array2<double>& rbr, const rt::Array1<double>& mean_noise_f,
    int rave, rt::Array1<double>& rms_signal, double d_th_sn, int cri_bs, rt::Array1<double>& fl_cri_bs,
    const rt::Array1<double>& rms_bs_ampl, double d_th_bs, int ref_null, int func_ref);

// Kernel of the first mode on one current signal amp/twi (sc values) and the
// references ampr/twir (reference, sample). Arguments as in delay_meas (e is
// the thickness, not used); fl_cri_bs(1..nwf) = 0, xc2_wf(wf, .) the
// normalised correlation and co_xcor(1..3, 1..2, wf) the trough, peak and
// trough positions and normalised values.
[[nodiscard]] bool xcorr(
    double t, const rt::Array1<double>& twi, const rt::Array2<double>& twir, const rt::Array1<double>& amp,
    const rt::Array2<double>& ampr, const rt::Array1<double>& lb, const rt::Array1<double>& hb, int sc,
    rt::Array1<double>& delay, int sr, double& erd, rt::Array1<double>& gaux, rt::Array1<double>& gauy,
    const Real3& a, rt::Array1<double>& amprat, double noise, double ws, int n3, rt::Array1<double>& f,
    rt::Array1<double>& out1, rt::Array1<double>& out2, const Real3& w, const Real3& x, int imet, double e,
    int echo, int wf, int nwf, double fcut, rt::Array1<double>& hcut, double& tref, double& fmax,
    FileTable& fit_file, int& n8, int& n6, double& gxc, rt::Array2<double>& xc2_wf,
    std::string_view kolva_direc, double& mean_noise, int cri, rt::Array1<double>& fmax_t, int cent,
    rt::Array1<double>& ampcor, rt::Array3<double>& co_xcor, const rt::Array1<double>& lcut, double gfunc,
    int gainrem, double& max_amp_rat, const rt::Array2<double>& lbr, const rt::Array2<double>& rbr,
    const rt::Array1<double>& mean_noise_f, int rave, rt::Array1<double>& rms_signal, double d_th_sn,
    int cri_bs, rt::Array1<double>& fl_cri_bs, const rt::Array1<double>& rms_bs_ampl, double d_th_bs,
    int ref_null, int func_ref);

// Second mode (scans): as delay_meas, but the spectra table of the waveform
// is appended to the open unit ind_file (rows as Interpol5, then two blank
// lines; flushed, not closed), no correlation file is written, fit_file,
// xc2_wf, co_xcor and fl_cri_bs are not touched, mean_noise(wf) receives the
// signal-to-noise ratio, and amprat(i) = 20 log10(out1/(gfunc out2)) without
// gain normalisation (max_amp_rat is still set). hfac is not used.
[[nodiscard]] bool delay_meas2(
    double t, const rt::Array2<double>& wave, const rt::Array2<double>& waver, const rt::Array2<double>& twi,
    const rt::Array2<double>& twir, int nwf, int nwfr, int wf, int sc, int n2, int n3,
    const rt::Array1<double>& lb, const rt::Array1<double>& rb, int sr, double& erd, rt::Array1<double>& gaux,
    rt::Array1<double>& gauy, const Real3& a, rt::Array1<double>& fa, rt::Array1<double>& amprat,
    const rt::Array1<double>& thick, double noise, double ws, rt::Array1<double>& out1,
    rt::Array1<double>& out2, const Real3& w, const Real3& x, int wfr, int imet, int echo, double fcut,
    rt::Array1<double>& hcut, double& tref, double& fmax, FileTable& fit_file, int& n8, int& n6, double& gxc,
    int ind_file, rt::Array1<double>& mean_noise, int cri, rt::Array1<double>& fmax_t, int cent,
    rt::Array1<double>& ampcor, const rt::Array1<double>& lcut, double gfunc, int gainrem,
    double& max_amp_rat, const rt::Array2<double>& lbr, const rt::Array2<double>& rbr, int rave,
    const rt::Array1<double>& mean_noise_f, int hfac, rt::Array1<double>& rms_signal, double d_th_sn,
    int cri_bs, rt::Array1<double>& fl_cri_bs, const rt::Array1<double>& rms_bs_ampl, double d_th_bs,
    int ref_null, int func_ref);

// Kernel of the second mode (see delay_meas2); co_xcor is not used.
[[nodiscard]] bool xcorr2(double t, const rt::Array1<double>& twi, const rt::Array2<double>& twir,
                          const rt::Array1<double>& amp, const rt::Array2<double>& ampr,
                          const rt::Array1<double>& lb, const rt::Array1<double>& hb, int sc, int sr,
                          double& erd, rt::Array1<double>& gaux, rt::Array1<double>& gauy, const Real3& a,
                          rt::Array1<double>& amprat, double noise, double ws, int n3, rt::Array1<double>& f,
                          rt::Array1<double>& out1, rt::Array1<double>& out2, const Real3& w, const Real3& x,
                          int imet, double e, int echo, int wf, int nwf, double fcut,
                          rt::Array1<double>& hcut, double& tref, double& fmax, FileTable& fit_file, int& n8,
                          int& n6, double& gxc, int ind_file, rt::Array1<double>& mean_noise, int cri,
                          rt::Array1<double>& fmax_t, int cent, rt::Array1<double>& ampcor,
                          rt::Array3<double>& co_xcor, const rt::Array1<double>& lcut, double gfunc,
                          int gainrem, double& max_amp_rat, const rt::Array2<double>& lbr,
                          const rt::Array2<double>& rbr, int rave, const rt::Array1<double>& mean_noise_f,
                          int hfac, rt::Array1<double>& rms_signal, double d_th_sn, int cri_bs,
                          rt::Array1<double>& fl_cri_bs, const rt::Array1<double>& rms_bs_ampl,
                          double d_th_bs, int ref_null, int func_ref);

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

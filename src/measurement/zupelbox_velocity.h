// zupelbox: material values of one analysed waveform - velocity, attenuation
// spectrum per millimetre, attenuation at four frequencies, the attenuation
// curve of two fitted spectral decays and the grain size by the method gsmet.
// Times in us, temperature t in C, frequencies in MHz, thick in m (thick*1000
// in mm), velocity in mm/us, attenuation in dB/mm, grain size in um.
#pragma once

#include <string>

#include "core/array.h"

namespace zupelbox {

using Vec3 = rt::Fixed1<double, 3>;

// Evaluation frequency i (1..4, MHz) of the attenuation at four frequencies
// between lcut and hcut, both taken to the nearest integer (halves away from
// zero): L + (i - 1)(H - L)/3 in integer arithmetic, so 5, 8, 11, 15 for 5
// and 15 MHz.
double evaluation_frequency(double lcut, double hcut, int i);

// Arguments in the order of the analysis window's call; the unused ones (e,
// s, y, wstart, wend, de4, fit_file, cri_cal) are kept for that order.
// imet 1: two-echo method (echoes echo and echo1), 2: reference method.
// w and x: fitted decays W(f) = w(1) exp(-f/w(2)) and X(f) likewise. The
// attenuation spectrum att is computed on the n3/2 + 1 lines of the
// spectrum. gsmet: 1 power law at 15 MHz, 2 austenite calibration, 3 power
// law with temperature term, 4 general austenite law, 5 and 6 b itself, 9
// Stanke-Kino master curve, 10 shipped calibration table, 11 strain law.
void velocity(int mat, const rt::Array1<double>& delay, const rt::Array1<double>& amprat, double thick,
              double t, double& vel, double e, rt::Array1<double>& att, int n3, int s,
              const rt::Array1<double>& f, const Vec3& y, const rt::Array1<double>& bp, int wf, int nwf,
              int wstart, int wend, int imet, int echo, const rt::Array1<double>& de4, const Vec3& w,
              const Vec3& x, rt::Array2<double>& out6, rt::Fixed1<double, 4>& f_at, rt::Array2<double>& att1,
              double tref, double fcut, const rt::Array1<double>& hcut, double dead,
              const rt::Array1<std::string>& fit_file, int gsmet, double kp, double nexp,
              rt::Array1<double>& gs, double hcut1, double dspec1, double dspec2, double dspec3,
              double dspec0, double dspec5, double dspec6, const rt::Array1<double>& lcut_2,
              rt::Array2<double>& a_w, rt::Array2<double>& a_x, int echo1, int cri_cal,
              rt::Array1<double>& fl_cri_cal, const rt::Array1<double>& bp_c, rt::Array1<double>& gs_c,
              double deps_l, double dgamma_exp, double dgamma_fac, int i_ref_select);

}  // namespace zupelbox

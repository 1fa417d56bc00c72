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

// What the velocity step reads for waveform wf (1..nwf). imet 1: two-echo
// method (echoes echo and echo1), 2: reference method. w and x: fitted
// decays W(f) = w(1) exp(-f/w(2)) and X(f) likewise. delay(wf) the time of
// flight, amprat and f the attenuation spectrum and its axis (n3/2 + 1
// lines), thick (m) and t (C) of the waveform, tref and dead the reference
// times (us), fcut .. hcut(wf) the band of the attenuation curve, lcut_2(wf)
// .. hcut1 that of the four evaluation frequencies. gsmet: 1 power law at 15
// MHz, 2 austenite calibration, 3 power law with temperature term, 4 general
// austenite law, 5 and 6 b itself, 9 Stanke-Kino master curve, 10 shipped
// calibration table, 11 strain law; bp(wf) and bp_c(wf) the fitted and the
// corrected scattering coefficient b, kp, nexp, dspec*, deps_l, dgamma_* the
// laws' constants, i_ref_select the reference choice of law 3.
struct VelocityInputs {
  int mat;
  int wf, nwf;
  int imet, echo, echo1;
  int n3;
  const rt::Array1<double>& delay;
  const rt::Array1<double>& amprat;
  const rt::Array1<double>& f;
  double thick, t;
  const Vec3& w;
  const Vec3& x;
  double tref, dead, fcut;
  const rt::Array1<double>& hcut;
  const rt::Array1<double>& lcut_2;
  double hcut1;
  int gsmet;
  const rt::Array1<double>& bp;
  const rt::Array1<double>& bp_c;
  // The constants of the laws (0 where the law chosen does not use them).
  double kp = 0, nexp = 0;
  double dspec0 = 0, dspec1 = 0, dspec2 = 0, dspec3 = 0, dspec5 = 0, dspec6 = 0;
  double deps_l = 0, dgamma_exp = 0, dgamma_fac = 0;
  int i_ref_select = 0;
};

// Where it writes: the velocity vel (mm/us), the attenuation spectrum att
// (dB/mm, n3/2 + 1 lines), the attenuation curve out6(wf, 1..40) at 1..40
// MHz, the four evaluation frequencies f_at and the attenuation there
// att1(wf, 1..4), the decays' coefficients a_w(wf, .), a_x(wf, .), and the
// grain sizes gs(wf), gs_c(wf) with their flag fl_cri_cal(wf).
struct VelocityResults {
  double& vel;
  rt::Array1<double>& att;
  rt::Array2<double>& out6;
  rt::Fixed1<double, 4>& f_at;
  rt::Array2<double>& att1;
  rt::Array2<double>& a_w;
  rt::Array2<double>& a_x;
  rt::Array1<double>& gs;
  rt::Array1<double>& gs_c;
  rt::Array1<double>& fl_cri_cal;
};

void velocity(const VelocityInputs& in, const VelocityResults& out);

}  // namespace zupelbox

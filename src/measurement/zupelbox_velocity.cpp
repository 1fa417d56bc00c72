/*
 * Turns the echo timing, amplitude spectrum and fitted decays of one waveform into velocity,
 * attenuation and grain size. The steps run in a fixed order: the velocity and the attenuation
 * spectrum come first, small and huge attenuation values are then zeroed, and the four-frequency
 * readout and the grain laws work on that result. Results go through the references in the output
 * struct, mostly into row or element wf of arrays the caller has already sized.
 */
#include "measurement/zupelbox_velocity.h"

#include <cmath>

#include "core/fatal.h"
#include "measurement/zupelbox_grain.h"

namespace zupelbox {

namespace {
// Nearest integer, halves away from zero.
long lround_away(double v) { return std::lround(v); }
}  // namespace

double evaluation_frequency(double lcut, double hcut, int i) {
  const long lo = lround_away(lcut), hi = lround_away(hcut);
  // Multiplying before dividing makes the last point land on hi: for 5 and 15, i = 4 gives 5 + 30
  // / 3 = 15, while dividing first would give 5 + 3 * 3 = 14.
  return static_cast<double>(lo + (i - 1) * (hi - lo) / 3);
}

void velocity(const VelocityInputs& in, const VelocityResults& out) {
  const int mat = in.mat, wf = in.wf, nwf = in.nwf, imet = in.imet, echo = in.echo, echo1 = in.echo1;
  const int n3 = in.n3, gsmet = in.gsmet, i_ref_select = in.i_ref_select;
  const auto& delay = in.delay;
  const auto& amprat = in.amprat;
  const auto& f = in.f;
  const auto& w = in.w;
  const auto& x = in.x;
  const auto& hcut = in.hcut;
  const auto& lcut_2 = in.lcut_2;
  const auto& bp = in.bp;
  const auto& bp_c = in.bp_c;
  const double thick = in.thick, t = in.t, tref = in.tref, dead = in.dead, fcut = in.fcut, hcut1 = in.hcut1;
  const double kp = in.kp, nexp = in.nexp;
  const double dspec0 = in.dspec0, dspec1 = in.dspec1, dspec2 = in.dspec2, dspec3 = in.dspec3,
               dspec5 = in.dspec5, dspec6 = in.dspec6;
  const double deps_l = in.deps_l, dgamma_exp = in.dgamma_exp, dgamma_fac = in.dgamma_fac;
  double& vel = out.vel;
  auto& att = out.att;
  auto& out6 = out.out6;
  auto& f_at = out.f_at;
  auto& att1 = out.att1;
  auto& a_w = out.a_w;
  auto& a_x = out.a_x;
  auto& gs = out.gs;
  auto& gs_c = out.gs_c;
  auto& fl_cri_cal = out.fl_cri_cal;
  // Checked before anything is written, since wf indexes nearly every array below.
  if (wf < 1 || wf > nwf)
    rt::fatal("velocity: waveform " + std::to_string(wf) + " outside 1 to " + std::to_string(nwf));
  // The spectrum has n3/2 + 1 lines; the loops over it stop there.
  const int m = n3 / 2 + 1;

  for (int c = 1; c <= 3; ++c) {
    a_w(wf, c) = w(c);
    a_x(wf, c) = x(c);
  }

  // Attenuation curve of the two fitted decays at 1..40 MHz.
  const long nlo = lround_away(fcut), nhi = lround_away(hcut(wf));
  for (int n = 1; n <= 40; ++n) {
    if (n >= nlo && n <= nhi) {
      const double ratio = (x(1) * std::exp(-n / x(2))) / (w(1) * std::exp(-n / w(2)));
      // The loss in dB over the path in mm: a ratio of 0.5 is 6.02 dB, and with echo 1 and thick
      // 0.001 m the path is 2 mm, giving 3.01 dB/mm.
      if (imet == 2) out6(wf, n) = -20 * std::log10(ratio) / (2 * echo * thick * 1000);
      else if (imet == 1) out6(wf, n) = -20 * std::log10(ratio) / (2 * (echo1 - echo) * thick * 1000);
    } else {
      out6(wf, n) = 0.0;
    }
  }

  // Velocity and attenuation spectrum per mm.
  if (imet == 1) {
    // Here the delay is the time between the two echoes, so only the extra round trips count:
    // echoes 1 and 2 in 0.001 m with 0.34 us give 2 / 0.34 = 5.88 mm/us.
    vel = 2 * (echo1 - echo) * thick * 1000 / delay(wf);
    for (int i = 1; i <= m; ++i) att(i) = amprat(i) / (2 * thick * 1000);
  } else if (imet == 2) {
    const double path = 2 * echo * thick * 1000;
    // The delay is relative to the reference, so the reference time and dead are added to get the
    // full time of flight.
    vel = path / (tref + delay(wf) + dead);
    for (int i = 1; i <= m; ++i) att(i) = amprat(i) / path;
  }

  // Tiny and huge (infinite) values are no attenuation; NaN stays.
  const double tiny = static_cast<double>(1e-8F), huge = static_cast<double>(1e8F);
  for (int i = 1; i <= m; ++i)
    if (std::fabs(att(i)) < tiny || std::fabs(att(i)) > huge) att(i) = 0.0;

  // Attenuation at four frequencies (integer MHz) from lcut_2 to hcut1.
  for (int c = 1; c <= 4; ++c) {
    f_at(c) = evaluation_frequency(lcut_2(wf), hcut1, c);
    // Takes the first spectrum line at or above the frequency, without interpolating; if no line
    // reaches it, att1 keeps its old value.
    for (int j = 1; j <= m; ++j)
      if (f(j) >= f_at(c)) {
        att1(wf, c) = att(j);
        break;
      }
  }

  const double b = bp(wf), bc = bp_c(wf);
  switch (gsmet) {
    case 1: {
      for (int j = 1; j <= n3 / 2 - 1; ++j)
        if (f(j) >= 15) {
          gs(wf) = 13.9 * std::pow(att(j), 1.64288);
          break;
        }
      // A negative attenuation raised to this fractional power is not a number, and is stored as
      // 0.
      if (std::isnan(gs(wf))) gs(wf) = 0.0;
      break;
    }
    case 2: {
      // At t = 900 the temperature term vanishes: beta = 0.001 gives (1 / 0.0461)^1.4465, about 86
      // um.
      auto law = [&](double beta) {
        return std::pow((std::sqrt(1000 * beta) - 0.0005 * (t - 900)) / 0.0461, 1.4465499783017504);
      };
      if (b > 0 && t > 890) {
        gs(wf) = law(b);
        fl_cri_cal(wf) = gs(wf) > 200 ? 1 : 0;
      } else {
        gs(wf) = 0.0;
        fl_cri_cal(wf) = 1;
      }
      // The corrected size can raise the flag set above but never clears it. A not-a-number
      // coefficient fails the comparison and ends here as 0.
      if (bc > 0 && t > 890) {
        gs_c(wf) = law(bc);
      } else {
        gs_c(wf) = 0.0;
        fl_cri_cal(wf) = 1;
      }
      break;
    }
    case 3: {
      const double p = 1 + dspec1 * std::pow(t, 1.5);
      auto dd = [&](double beta) {
        return std::pow(std::sqrt(1000 * beta) / (dspec2 * p), 1 / (1 - dspec3));
      };
      // The two sizes add as squares: 30 from the scattering and dspec0 = 40 give 50. A negative b
      // makes the root not a number, and gs falls back to dspec0.
      gs(wf) = std::sqrt(dd(b) * dd(b) + dspec0 * dspec0);
      if (std::isnan(gs(wf))) {
        gs(wf) = dspec0;
        fl_cri_cal(wf) = 1;
      }
      const double dc = dd(bc);
      gs_c(wf) = i_ref_select == 3 ? std::sqrt(dc * dc + dspec0 * dspec0) : std::sqrt(dc * dc);
      if (std::isnan(gs_c(wf))) {
        gs_c(wf) = 0.0;
        fl_cri_cal(wf) = 1;
      }
      break;
    }
    case 4: {
      // Single-precision constants widened to double; plain double literals would change the last
      // digits of the result.
      const double c1 = static_cast<double>(0.0001F), c2 = static_cast<double>(0.01F);
      gs(wf) = std::pow((std::sqrt(1000 * b) - c1 * dspec6 * (t - dspec5)) / (c2 * kp), 1 / nexp);
      if (std::isnan(gs(wf))) gs(wf) = 0.0;
      break;
    }
    case 5:
    case 6: gs(wf) = std::isnan(b) ? 0.0 : b; break;
    // This method and the next are handed the velocity and the attenuation spectrum, so both must
    // be final by now.
    case 9: grain_calib_stanke(n3, f, att, wf, lcut_2, hcut, gs, nwf, mat, t, vel); break;
    case 10: grain_calib_vemrod(n3, f, att, wf, lcut_2, hcut, gs, nwf, 1, t, vel); break;
    case 11: {
      const double q = std::pow(deps_l * (1 + dgamma_fac * std::pow(t, dgamma_exp)), 3);
      const double c2 = static_cast<double>(0.0002F);
      // Apart from rounding this is sqrt(10000 * beta / q + dspec0^2): q = 1, beta = 0.09 and
      // dspec0 = 40 give sqrt(900 + 1600) = 50, and beta = 0 gives dspec0.
      auto g = [&](double beta) {
        return std::sqrt(0.0004 * q * (beta + 0.0001 * q * dspec0 * dspec0)) / (c2 * q);
      };
      gs(wf) = g(b);
      fl_cri_cal(wf) = gs(wf) > 200 ? 1 : 0;
      gs_c(wf) = g(bc);
      fl_cri_cal(wf) = gs_c(wf) > 200 ? 1 : 0;
      break;
    }
    // Other methods leave the grain sizes and the flag as the caller had them.
    default: break;
  }
}

}  // namespace zupelbox

// scatter: grain-scattering models of ultrasonic attenuation in polycrystals.
// Pure functions of their arguments (no file, no state, no message).
//
// Units are SI unless stated: diameters D (diagra) in m, moduli in Pa,
// density in kg/m^3, frequency in Hz, velocities in m/s, wavenumbers in 1/m.
// Arrays lame, mulame and ca hold the three elastic averages of the
// polycrystal (Voigt, Reuss, Hill); the array forms use element 3.
// x0l, x0s are the normalised frequencies k*dbar (dbar the mean free path of
// matprop::freepath). Results named *dbar are dimensionless alpha*dbar.
// The limit and Born forms return complex normalised wavenumbers
// K = beta - i*alpha*dbar held in single precision (the stored results are
// single-precision values); the attenuation is -Im K.
#pragma once

#include <complex>

#include "materials/matprop_types.h"

namespace scatter {

using Avg3 = matprop::Avg3;
using cfloat = std::complex<float>;

// Rokhlin law, dB/mm. geo is not used.
void rokhlin(double k0l, double k0s, int geo, double diagra, const Avg3& lame, const Avg3& ca, double& atr);
// Bhatia law, Np/m.
void bathia(double diagra, const Avg3& ca, const Avg3& lame, double k0l, double v0l, double v0s, double& atb);
// Papadakis stochastic law, dB/mm. Its mean free path uses grain shape 1
// (2*diagra, Poisson-distributed chords), the shape of the master curve.
void papadakis(const Avg3& ca, double dens, double f, double diagra, double v0l, double& atp);
// Lifshits-Parkhomovskii stochastic law, Np/m. A geo other than 0 or 1 has
// no mean free path: atli is left as passed.
void lifshits(const Avg3& ca, const Avg3& lame, double k0l, double diagra, int geo, double& atli);
// Merkulov Rayleigh law, dB/mm: 8 pi^3 f^4 c^2 V/(375 rho^2 vl^3) (2/vl^5 + 3/vs^5),
// V = pi D^3/6; the same value as hirsekorn's asl.
void merkulov(const Avg3& ca, double dens, double f, double diagra, double v0l, double v0s, double& atm);
// Hirsekorn: phase and group velocities vlp, vlg (m/s) and attenuation asl
// (dB/mm); prop = (kl, ks, wavelength long., wavelength shear) of propa.
void hirsekorn(const Avg3& ca, double dens, const rt::Fixed1<double, 4>& prop, double diagra, double v0l,
               double& vlp, double& vlg, double& asl);

// Scalar model at x = x0l: atbsca = (eps^2/2) x^4/(1+x^2), atgsca the
// geometric value, both rounded to single precision.
void scalar(double x0l, double lame, double ca, double& atbsca, double& atgsca);

// Rayleigh (r), stochastic (s) and geometric (g) limits of the unified
// theory for longitudinal (l) and shear (s) waves; ca, lame, mulame the
// chosen average, v0l, v0s in m/s.
void anislim(double x0l, double x0s, double ca, double lame, double mulame, double v0l, double v0s,
             double& atrldbar, double& atrsdbar, double& atsldbar, double& atssdbar, double& atgldbar,
             double& atgsdbar, double& betarl, double& betasl, double& betagl, cfloat& xrl, cfloat& xgl);

// Born forms of the unified theory (exponential grain correlation
// exp(-2r/dbar)), evaluated in double precision and returned through the
// single-precision K. anisbornlong: the closed form, replaced below x0l = 0.1
// (where it cancels) by its expansion. anisbornshear: unifs from the angular
// integrals (closed form and Gauss rule), betas from the seven-term closed
// form (its phase is not checked against the angular integrals).
void anisbornlong(double ca, double lame, double x0l, double x0s, double& unifl, double& betal, cfloat& xl);
void anisbornshear(double ca, double mulame, double x0l, double x0s, double& unifs, double& betas);

// One material at one frequency f: the longitudinal attenuation of the
// regime that applies (atl), the Bhatia (atlr) and Lifshits (atls) values,
// all dB/mm; x0l, x0s and the complex K of the chosen regime (xl). t is not
// used. A geo other than 0 or 1 has no grain length: nothing is written.
void directscat(const Avg3& lame, const Avg3& mulame, const Avg3& ca, double dens, double t, int geo,
                double diagra, double f, double& atl, double& atlr, double& atls, double& x0l, double& x0s,
                cfloat& xl);

}  // namespace scatter

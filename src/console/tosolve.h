// tosolve: the dispersion function of longitudinal waves in a one-phase
// polycrystal, in normalised form, as a function of the normalised complex
// longitudinal wavenumber xl (wavenumber times the mean chord length), its
// companion G that the searches use as derivative, and three complex root
// searches. Complex values are single precision; real parameters double.
// ca and lame are the aggregate's anisotropy factor and longitudinal modulus
// (Pa); the array forms use the Hill value (element 3). x0l, x0s: the
// normalised longitudinal and shear frequencies. F and G divide by xl, xl^2,
// xl^3 and by xl^2 + 4 - x0^2, xl + 4 - x0^2 (x0 = x0l or x0s): callers keep
// away from these poles, and lame and x0l must not be 0.
#pragma once

#include <complex>

#include "materials/matprop_types.h"

namespace tosolve {

using cfloat = std::complex<float>;
using matprop::Avg3;

// F(xl) = x0l^2 - xl^2 + K S, K = -ca^2 / (525 lame^2 x0l^2).
cfloat anislong(cfloat xl, double ca, double lame, double x0l, double x0s);
// G(xl), the companion of F that the searches divide by (not the exact
// derivative of F).
cfloat devanislong(cfloat xl, double ca, double lame, double x0l, double x0s);
// fval = F(x), fderiv = G(x) with ca(3), lame(3).
void funcd(cfloat x, cfloat& fval, cfloat& fderiv, const Avg3& ca, const Avg3& lame, double x0l, double x0s);

// The test polynomial 5.12 x^4 + x^3 + 1.2415 x^2 + 4.352 x + 5.589 and its
// derivative.
cfloat func(cfloat x);
cfloat funcder(cfloat x);

// How a search ended: its stop test was met, or it ran out of steps (its
// message is then on the console and the result holds the last estimate).
enum class Status { converged, max_iterations };

// Newton search from (x1 + x2)/2, at most 100 steps; stops when the
// imaginary part of the step is below xacc. A step whose estimate leaves the
// guesses' range writes "rtnewt:values jumped out of brackets" and goes on.
[[nodiscard]] Status rtnewton(cfloat x1, cfloat x2, double xacc, cfloat& rtnewt, const Avg3& ca,
                              const Avg3& lame, double x0l, double x0s);
// Safeguarded Newton search between x1 and x2, at most 100 steps: returns x1
// or x2 at once where F vanishes exactly; with both ends non-zero it writes
// "ROOT MUST BE BRACKETED IN RTSAFE" once and searches on. Stops when the
// step's modulus is below xacc or the estimate stops moving.
[[nodiscard]] Status rtsafeneuton(cfloat x1, cfloat x2, double xacc, cfloat& rtsafe, const Avg3& ca,
                                  const Avg3& lame, double x0l, double x0s);
// Secant search from the guess of smaller |F|, at most 1000 steps; stops
// when the step's modulus is below xacc or F is exactly 0.
[[nodiscard]] Status rtsecmeth(cfloat& rtsec, cfloat x1, cfloat x2, double xacc, const Avg3& ca,
                               const Avg3& lame, double x0l, double x0s);

}  // namespace tosolve

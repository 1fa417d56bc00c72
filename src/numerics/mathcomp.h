// Adaptive integration of a real function over a finite interval: the QAGS
// scheme (21-point Gauss-Kronrod rule, bisection of the subinterval with the
// largest error, epsilon-algorithm extrapolation). The integrator keeps no
// state of its own and may run re-entrantly; the integrand's parameters
// reach it through the integrand itself.
#pragma once

#include <functional>

#include "core/array.h"

namespace mathcomp {

// The integrand: f(x).
using Integrand = std::function<double(double)>;

// Integral of f from a to b (b < a gives the negative of the integral over
// [b, a]) aiming at |I - result| <= max(epsabs, epsrel*|I|). limit is the
// largest number of subintervals, lenw the real workspace size (at least
// 4*limit). Invalid sizes (limit < 1, lenw < 4*limit) or a negative tolerance
// give result = abserr = 0. No status leaves: every other abnormal end still
// returns the best estimate.
void dqags(const Integrand& f, double a, double b, double epsabs, double epsrel, double& result,
           double& abserr, int limit, int lenw);

// The integrator proper, with the subdivision lists supplied (1-based, at
// least limit elements each; limit >= 1). neval counts the evaluations of f;
// ier: 0 normal end (also an interval below resolution at the start),
// 1 limit subintervals in use, 2 roundoff prevents the accuracy,
// 3 bad integrand behaviour, 4 the extrapolation does not converge (also the
// end after a subinterval fell below resolution), 5 divergent or too slowly
// convergent, 6 a negative tolerance (result and abserr 0). At least one
// bisection is made after the first rule. last is the number of subintervals
// of the final partition.
void dqagse(const Integrand& f, double a, double b, double epsabs, double epsrel, int limit, double& result,
            double& abserr, int& neval, int& ier, rt::Array1<double>& alist, rt::Array1<double>& blist,
            rt::Array1<double>& rlist, rt::Array1<double>& elist, rt::Array1<int>& iord, int& last);

// 21-point Gauss-Kronrod rule on [a, b]: result the Kronrod estimate, abserr
// its error estimate, resabs the rule on |f|, resasc the rule on |f - mean|.
// isig = 5 when the interval is below resolution (|c| + 0.14|h| == |c| for
// centre c and half-length h; a == b included): no evaluation is made and no
// other output is written. isig = 0 otherwise (21 evaluations).
void dqk21(const Integrand& f, double a, double b, double& result, double& abserr, double& resabs,
           double& resasc, double epmach, double uflow, int& isig);

// Keeps iord(1..) in descending order of elist after a bisection and returns
// in maxerr and ermax the subinterval to bisect next.
void dqpsrt(int limit, int last, int& maxerr, double& ermax, const rt::Array1<double>& elist,
            rt::Array1<int>& iord, int& nrmax);

// One step of the epsilon algorithm on epstab(1..n) (at least n + 2
// elements, at most 52): n may be reduced; result and abserr receive the
// extrapolated value and its error estimate; res3la(1..3) holds the last
// three results, nres counts the calls.
void dqelg(int& n, rt::Array1<double>& epstab, double& result, double& abserr, rt::Array1<double>& res3la,
           int& nres, double epmach, double oflow);

}  // namespace mathcomp

// The QAGS integrator: global adaptive bisection with extrapolation by the
// epsilon algorithm, and its entry that supplies the workspace.
#include <cmath>

#include "numerics/mathcomp.h"
#include "numerics/needed.h"

namespace mathcomp {

namespace {
// Maximum in which a NaN operand counts as the smaller one, so that a NaN
// tolerance falls back to the other bound.
double dmax(double a, double b) {
  if (std::isnan(a)) return b;
  if (std::isnan(b)) return a;
  return a > b ? a : b;
}
}  // namespace

void dqagse(const Integrand& f, double a, double b, double epsabs, double epsrel, int limit, double& result,
            double& abserr, int& neval, int& ier, rt::Array1<double>& alist, rt::Array1<double>& blist,
            rt::Array1<double>& rlist, rt::Array1<double>& elist, rt::Array1<int>& iord, int& last) {
  const double epmach = needed::dpmpar(1);
  const double uflow = needed::dpmpar(2);
  const double oflow = needed::dpmpar(3);

  neval = 0;
  last = 0;
  result = 0.0;
  abserr = 0.0;
  ier = 6;
  alist(1) = a;
  blist(1) = b;
  rlist(1) = 0.0;
  elist(1) = 0.0;
  if (epsabs < 0.0 || epsrel < 0.0) return;
  ier = 0;
  // The relative tolerance in use; the caller's epsrel is left as it is.
  const double tolrel = dmax(dmax(epsrel, 50.0 * epmach), 5.0e-29);

  // First approximation to the integral.
  double defabs = 0.0, resabs = 0.0;
  int isig = 0;
  dqk21(f, a, b, result, abserr, defabs, resabs, epmach, uflow, isig);
  if (isig != 0) {
    // The whole interval is below resolution: the integral is 0.
    result = 0.0;
    abserr = 0.0;
    ier = 0;
    return;
  }
  neval = 21;
  double dres = std::fabs(result);
  double errbnd = dmax(epsabs, tolrel * dres);
  last = 1;
  rlist(1) = result;
  elist(1) = abserr;
  iord(1) = 1;
  if (abserr <= 100.0 * epmach * defabs && abserr > errbnd) ier = 2;
  if (limit == 1) ier = 1;
  if (ier != 0) return;
  // No early end on the first estimate: at least one bisection follows, so
  // that an error estimate of the single rule is never taken on trust.

  rt::Array1<double> rlist2, res3la;
  rlist2.allocate(52);
  res3la.allocate(3);
  rlist2(1) = result;
  double errmax = abserr;
  int maxerr = 1;
  double area = result;
  double errsum = abserr;
  abserr = oflow;
  int nrmax = 1;
  int nres = 0;
  int numrl2 = 2;
  int ktmin = 0;
  bool extrap = false;
  bool noext = false;
  int ierro = 0;
  int iroff1 = 0, iroff2 = 0, iroff3 = 0;
  int ksgn = -1;
  if (dres >= (1.0 - 50.0 * epmach) * defabs) ksgn = 1;
  double small = 0.0, erlarg = 0.0, ertest = 0.0, correc = 0.0;

  enum class End { Extrapolated, Sum };
  End end = End::Extrapolated;

  for (last = 2; last <= limit; ++last) {
    // Bisect the subinterval with the nrmax-th largest error estimate.
    const double a1 = alist(maxerr);
    const double b1 = 0.5 * (alist(maxerr) + blist(maxerr));
    const double a2 = b1;
    const double b2 = blist(maxerr);
    const double erlast = errmax;
    double area1 = 0, error1 = 0, resabs1 = 0, defab1 = 0;
    double area2 = 0, error2 = 0, resabs2 = 0, defab2 = 0;
    int sig1 = 0, sig2 = 0;
    dqk21(f, a1, b1, area1, error1, resabs1, defab1, epmach, uflow, sig1);
    ier = sig1;
    dqk21(f, a2, b2, area2, error2, resabs2, defab2, epmach, uflow, sig2);
    ier = sig2;
    if (sig1 != 0 || sig2 != 0) {
      // A half can no longer be resolved: keep the partition reached so far
      // (last - 1 subintervals) and form the result from it.
      ier = 5;
      --last;
      break;
    }
    neval += 42;

    // Improve the previous approximations and test for accuracy.
    const double area12 = area1 + area2;
    const double erro12 = error1 + error2;
    errsum = errsum + erro12 - errmax;
    area = area + area12 - rlist(maxerr);
    if (!(defab1 == error1 || defab2 == error2)) {
      if (!(std::fabs(rlist(maxerr) - area12) > 1.0e-5 * std::fabs(area12) || erro12 < 0.99 * errmax)) {
        if (extrap) ++iroff2;
        if (!extrap) ++iroff1;
      }
      if (last > 10 && erro12 > errmax) ++iroff3;
    }
    rlist(maxerr) = area1;
    rlist(last) = area2;
    errbnd = dmax(epsabs, tolrel * std::fabs(area));

    // Roundoff, the number of subintervals and bad behaviour at a point.
    if (iroff1 + iroff2 >= 10 || iroff3 >= 20) ier = 2;
    if (iroff2 >= 5) ierro = 3;
    if (last == limit) ier = 1;
    if (std::fmax(std::fabs(a1), std::fabs(b2)) <= (1.0 + 100.0 * epmach) * (std::fabs(a2) + 1000.0 * uflow))
      ier = 4;

    // Append the new intervals, the one with the larger error at maxerr.
    if (error2 > error1) {
      alist(maxerr) = a2;
      alist(last) = a1;
      blist(last) = b1;
      rlist(maxerr) = area2;
      rlist(last) = area1;
      elist(maxerr) = error2;
      elist(last) = error1;
    } else {
      alist(last) = a2;
      blist(maxerr) = b1;
      blist(last) = b2;
      elist(maxerr) = error1;
      elist(last) = error2;
    }
    dqpsrt(limit, last, maxerr, errmax, elist, iord, nrmax);

    if (errsum <= errbnd) {
      end = End::Sum;
      break;
    }
    if (ier != 0) break;
    if (last == 2) {
      small = std::fabs(b - a) * 0.375;
      erlarg = errsum;
      ertest = errbnd;
      rlist2(2) = area;
      continue;
    }
    if (noext) continue;
    erlarg -= erlast;
    if (std::fabs(b1 - a1) > small) erlarg += erro12;
    if (!extrap) {
      // Is the interval to be bisected next the smallest one?
      if (std::fabs(blist(maxerr) - alist(maxerr)) > small) continue;
      extrap = true;
      nrmax = 2;
    }
    bool do_extrapolation = true;
    if (ierro != 3 && erlarg > ertest) {
      // The smallest interval has the largest error: bisect the larger
      // intervals first, over the places of iord kept in order.
      const int id = nrmax;
      int jupbnd = last;
      if (last > 2 + limit / 2) jupbnd = limit + 3 - last;
      for (int k = id; k <= jupbnd; ++k) {
        maxerr = iord(nrmax);
        errmax = elist(maxerr);
        if (std::fabs(blist(maxerr) - alist(maxerr)) > small) {
          do_extrapolation = false;
          break;
        }
        ++nrmax;
      }
    }
    if (!do_extrapolation) continue;

    // Extrapolation.
    ++numrl2;
    rlist2(numrl2) = area;
    double reseps = 0.0, abseps = 0.0;
    dqelg(numrl2, rlist2, reseps, abseps, res3la, nres, epmach, oflow);
    ++ktmin;
    if (ktmin > 5 && abserr < 1.0e-3 * errsum) ier = 5;
    if (abseps < abserr) {
      ktmin = 0;
      abserr = abseps;
      result = reseps;
      correc = erlarg;
      ertest = dmax(epsabs, tolrel * std::fabs(reseps));
      if (abserr <= ertest) break;
    }
    // Prepare the bisection of the smallest interval.
    if (numrl2 == 1) noext = true;
    if (ier == 5) break;
    maxerr = iord(1);
    errmax = elist(maxerr);
    nrmax = 1;
    extrap = false;
    small *= 0.5;
    erlarg = errsum;
  }
  if (last > limit) last = limit;

  // Final result and error estimate.
  bool sum_partition = end == End::Sum || abserr == oflow;
  bool divergence_test = false;
  if (!sum_partition) {
    if (ier + ierro == 0) {
      divergence_test = true;
    } else {
      if (ierro == 3) abserr += correc;
      if (ier == 0) ier = 3;
      if (result != 0.0 && area != 0.0) {
        if (abserr / std::fabs(result) > errsum / std::fabs(area)) sum_partition = true;
        else divergence_test = true;
      } else if (abserr > errsum) {
        sum_partition = true;
      } else if (area != 0.0) {
        divergence_test = true;
      }
    }
  }
  if (sum_partition) {
    result = 0.0;
    for (int k = 1; k <= last; ++k) result += rlist(k);
    abserr = errsum;
  } else if (divergence_test) {
    if (!(ksgn == -1 && std::fmax(std::fabs(result), std::fabs(area)) <= defabs * 0.01)) {
      if (0.01 > result / area || result / area > 100.0 || errsum > std::fabs(area)) ier = 6;
    }
  }
  if (ier > 2) --ier;
}

void dqags(const Integrand& f, double a, double b, double epsabs, double epsrel, double& result,
           double& abserr, int limit, int lenw) {
  result = 0.0;
  abserr = 0.0;
  if (limit < 1 || lenw < 4 * limit) return;
  rt::Array1<double> alist, blist, rlist, elist;
  rt::Array1<int> iord;
  alist.allocate(limit);
  blist.allocate(limit);
  rlist.allocate(limit);
  elist.allocate(limit);
  iord.allocate(limit);
  int neval = 0, ier = 0, last = 0;
  dqagse(f, a, b, epsabs, epsrel, limit, result, abserr, neval, ier, alist, blist, rlist, elist, iord, last);
}

}  // namespace mathcomp

// The building blocks of the adaptive integrator: the 21-point Gauss-Kronrod
// rule, the ordering of the error list and the epsilon algorithm.
#include <cmath>

#include "numerics/mathcomp.h"

namespace mathcomp {

namespace {
// Kronrod abscissae on [-1, 1] (xgk(2), xgk(4), ... are the Gauss nodes).
constexpr double xgk[11] = {0.995657163025808080735527280689003, 0.973906528517171720077964012084452,
                            0.930157491355708226001207180059508, 0.865063366688984510732096688423493,
                            0.780817726586416897063717578345042, 0.679409568299024406234327365114874,
                            0.562757134668604683339000099272694, 0.433395394129247190799265943165784,
                            0.294392862701460198131126603103866, 0.148874338981631210884826001129720,
                            0.000000000000000000000000000000000};
// Weights of the 21-point Kronrod rule.
constexpr double wgk[11] = {0.011694638867371874278064396062192, 0.032558162307964727478818972459390,
                            0.054755896574351996031381300244580, 0.075039674810919952767043140916190,
                            0.093125454583697605535065465083366, 0.109387158802297641899210590325805,
                            0.123491976262065851077208280810380, 0.134709217311473325928054001771707,
                            0.142775938577060080797094273138717, 0.147739104901338491374841515972068,
                            0.149445554002916905664936468389821};
// Weights of the 10-point Gauss rule.
constexpr double wg[5] = {0.066671344308688137593568809893332, 0.149451349150580593145776339657697,
                          0.219086362515982043995534934228163, 0.269266719309996355091226921569469,
                          0.295524224714752870173892994651338};
}  // namespace

// The ten Gauss nodes are a subset of the Kronrod nodes, so 21 calls of f serve both sums and
// their difference gives the raw error. On the early return with isig = 5, result, abserr, resabs
// and resasc are left as the caller had them.
void dqk21(const Integrand& f, double a, double b, double& result, double& abserr, double& resabs,
           double& resasc, double epmach, double uflow, int& isig) {
  const double centr = 0.5 * (a + b);
  const double hlgth = 0.5 * (b - a);
  isig = 5;
  // An interval whose nodes cannot be told apart from its centre is below
  // resolution; evaluating there would only repeat f(centre).
  if (std::fabs(centr) + 0.14 * std::fabs(hlgth) == std::fabs(centr)) return;
  isig = 0;
  const double dhlgth = std::fabs(hlgth);
  double fv1[10], fv2[10];
  double resg = 0.0;
  const double fc = f(centr);
  double resk = wgk[10] * fc;
  double rabs = std::fabs(resk);
  for (int j = 1; j <= 5; ++j) {
    const int jtw = 2 * j - 1;  // 0-based index of xgk(2j)
    const double absc = hlgth * xgk[jtw];
    const double fval1 = f(centr - absc);
    const double fval2 = f(centr + absc);
    fv1[jtw] = fval1;
    fv2[jtw] = fval2;
    const double fsum = fval1 + fval2;
    resg += wg[j - 1] * fsum;
    resk += wgk[jtw] * fsum;
    rabs += wgk[jtw] * (std::fabs(fval1) + std::fabs(fval2));
  }
  // These nodes belong to the Kronrod rule alone, so resg is complete before this loop and must
  // not change here.
  for (int j = 1; j <= 5; ++j) {
    const int jtwm1 = 2 * j - 2;  // 0-based index of xgk(2j-1)
    const double absc = hlgth * xgk[jtwm1];
    const double fval1 = f(centr - absc);
    const double fval2 = f(centr + absc);
    fv1[jtwm1] = fval1;
    fv2[jtwm1] = fval2;
    const double fsum = fval1 + fval2;
    resk += wgk[jtwm1] * fsum;
    rabs += wgk[jtwm1] * (std::fabs(fval1) + std::fabs(fval2));
  }
  // The Kronrod weights add up to 2 over [-1, 1], so half the sum is the mean of f on the
  // interval; rasc then approximates the integral of |f - mean|.
  const double reskh = resk * 0.5;
  double rasc = wgk[10] * std::fabs(fc - reskh);
  for (int j = 0; j < 10; ++j) rasc += wgk[j] * (std::fabs(fv1[j] - reskh) + std::fabs(fv2[j] - reskh));
  // The signed half length makes the result change sign when a and b are exchanged, while dhlgth
  // keeps rabs and rasc non-negative.
  result = resk * hlgth;
  rabs *= dhlgth;
  rasc *= dhlgth;
  double err = std::fabs((resk - resg) * hlgth);
  // The raw difference is rescaled by how much f varies: with rasc = 1, err = 1e-6 becomes
  // (2e-4)^1.5, about 2.8e-6, and from err = 0.005 upwards the estimate stays at rasc. The test
  // avoids dividing by zero.
  if (rasc != 0.0 && err != 0.0) err = rasc * std::fmin(1.0, std::pow(200.0 * err / rasc, 1.5));
  // Rounding sets a floor of 50 epmach times the integral of |f|. The condition skips it where
  // that product would fall below uflow.
  if (rabs > uflow / (50.0 * epmach)) err = std::fmax(epmach * 50.0 * rabs, err);
  resabs = rabs;
  resasc = rasc;
  abserr = err;
}

// Keeps iord as a list of indices into elist by descending error; elist itself is not moved. After
// a bisection the entries maxerr and last hold the two new errors, and elist(last) must not exceed
// elist(maxerr), since last is placed behind maxerr without comparing the two.
void dqpsrt(int limit, int last, int& maxerr, double& ermax, const rt::Array1<double>& elist,
            rt::Array1<int>& iord, int& nrmax) {
  if (last <= 2) {
    iord(1) = 1;
    iord(2) = 2;
  } else {
    // Only a difficult integrand makes a bisection raise the error estimate;
    // normally the insertion starts after the nrmax-th largest error.
    const double errmax = elist(maxerr);
    // While the new error exceeds that of the entry before it, that entry moves down one place and
    // nrmax moves up.
    if (nrmax != 1) {
      const int ido = nrmax - 1;
      for (int i = 1; i <= ido; ++i) {
        const int isucc = iord(nrmax - 1);
        if (errmax <= elist(isucc)) break;
        iord(nrmax) = isucc;
        --nrmax;
      }
    }
    // Only as many places are kept in order as bisections remain allowed.
    int jupbn = last;
    // With limit = 100 and last = 60 the list keeps 43 places; at last = 100 it keeps 3.
    if (last > limit / 2 + 2) jupbn = limit + 3 - last;
    const double errmin = elist(last);
    const int jbnd = jupbn - 1;
    const int ibeg = nrmax + 1;
    int i = ibeg;
    bool inserted = false;
    // Entries with a larger error than errmax move up one place, filling the slot that maxerr
    // left.
    for (; i <= jbnd; ++i) {
      const int isucc = iord(i);
      if (errmax >= elist(isucc)) {
        inserted = true;
        break;
      }
      iord(i - 1) = isucc;
    }
    if (!inserted) {
      iord(jbnd) = maxerr;
      iord(jupbn) = last;
    } else {
      // Insert errmin by traversing the list bottom-up.
      iord(i - 1) = maxerr;
      // Smaller entries move down from jbnd into the free place jupbn until one larger than errmin
      // is met. If there is none, last goes directly behind maxerr.
      int k = jbnd;
      bool placed = false;
      for (int j = i; j <= jbnd; ++j) {
        const int isucc = iord(k);
        if (errmin < elist(isucc)) {
          iord(k + 1) = last;
          placed = true;
          break;
        }
        iord(k + 1) = isucc;
        --k;
      }
      if (!placed) iord(i) = last;
    }
  }
  maxerr = iord(nrmax);
  ermax = elist(maxerr);
}

// Each call extends the epsilon table by one diagonal, starting from the newest element in
// epstab(n). The caller must keep epstab, res3la and nres between calls, and n can come back
// smaller. With n below 3 the result is the newest element and abserr stays at oflow.
void dqelg(int& n, rt::Array1<double>& epstab, double& result, double& abserr, rt::Array1<double>& res3la,
           int& nres, double epmach, double oflow) {
  ++nres;
  abserr = oflow;
  result = epstab(n);
  if (n >= 3) {
    const int limexp = 50;
    // The newest element moves two places up and oflow takes its slot, so 1/delta1 practically
    // vanishes in the first pass. For the sequence 1, 1.5, 1.75 this gives ss = 4 - 2 = 2 and res
    // = 1.5 + 1/2 = 2, the geometric limit.
    epstab(n + 2) = epstab(n);
    const int newelm = (n - 1) / 2;
    epstab(n) = oflow;
    const int num = n;
    int k1 = n;
    bool converged = false;
    for (int i = 1; i <= newelm; ++i) {
      const int k2 = k1 - 1;
      const int k3 = k1 - 2;
      double res = epstab(k1 + 2);
      const double e0 = epstab(k3);
      const double e1 = epstab(k2);
      const double e2 = res;
      const double e1abs = std::fabs(e1);
      const double delta2 = e2 - e1;
      const double err2 = std::fabs(delta2);
      const double tol2 = std::fmax(std::fabs(e2), e1abs) * epmach;
      const double delta3 = e1 - e0;
      const double err3 = std::fabs(delta3);
      const double tol3 = std::fmax(e1abs, std::fabs(e0)) * epmach;
      if (err2 <= tol2 && err3 <= tol3) {
        // e0, e1 and e2 agree to machine accuracy: convergence.
        result = res;
        abserr = err2 + err3;
        converged = true;
        break;
      }
      const double e3 = epstab(k1);
      epstab(k1) = e1;
      const double delta1 = e1 - e3;
      const double err1 = std::fabs(delta1);
      const double tol1 = std::fmax(e1abs, std::fabs(e3)) * epmach;
      bool cut = err1 <= tol1 || err2 <= tol2 || err3 <= tol3;
      double ss = 0.0;
      if (!cut) {
        ss = 1.0 / delta1 + 1.0 / delta2 - 1.0 / delta3;
        const double epsinf = std::fabs(ss * e1);
        // Written as a negation so that a NaN in epsinf also cuts the table.
        cut = !(epsinf > 1.0e-4);
      }
      if (cut) {
        // Two elements too close, or an irregular table: omit part of it.
        n = i + i - 1;
        break;
      }
      res = e1 + 1.0 / ss;
      epstab(k1) = res;
      k1 -= 2;
      const double error = err2 + std::fabs(res - e2) + err3;
      // Of all new elements on the diagonal, the one with the smallest error estimate becomes the
      // result.
      if (!(error > abserr)) {
        abserr = error;
        result = res;
      }
    }
    // After convergence neither the table nor res3la is updated, and abserr keeps err2 + err3.
    if (!converged) {
      // Shift the table.
      if (n == limexp) n = 2 * (limexp / 2) - 1;
      // Only entries with the parity of num were replaced. For num = 5 the moves are 3 to 1, 5 to
      // 3 and 7 to 5, the last bringing the newest element back from its place at n + 2.
      int ib = (num % 2 == 0) ? 2 : 1;
      const int ie = newelm + 1;
      for (int i = 1; i <= ie; ++i) {
        const int ib2 = ib + 2;
        epstab(ib) = epstab(ib2);
        ib = ib2;
      }
      // If the table was shortened, its last n entries move to the front: num = 9 and n = 3 copy
      // 7, 8, 9 to 1, 2, 3.
      if (num != n) {
        int indx = num - n + 1;
        for (int i = 1; i <= n; ++i) {
          epstab(i) = epstab(indx);
          ++indx;
        }
      }
      // The error is the summed distance to the three previous results, so it remains oflow until
      // the fourth call.
      if (nres < 4) {
        res3la(nres) = result;
        abserr = oflow;
      } else {
        abserr =
            std::fabs(result - res3la(3)) + std::fabs(result - res3la(2)) + std::fabs(result - res3la(1));
        res3la(1) = res3la(2);
        res3la(2) = res3la(3);
        res3la(3) = result;
      }
    }
  }
  abserr = std::fmax(abserr, 5.0 * epmach * std::fabs(result));
}

}  // namespace mathcomp

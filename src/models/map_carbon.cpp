/*
 * Turns a composition into the interaction energy w and the shifts t10 and t20, then evaluates
 * closed-form laws from them without iteration. map_steel_omega comes first: its w enters the
 * activity, its slope and the diffusivity, its shifts enter map_steel_energy and its xbar the
 * lever rule. map_steel_diffus combines map_steel_cg and map_steel_dcg, and diffc runs the whole
 * chain for a wt% composition. The functions share no changing state.
 */
#include "models/map_carbon.h"

#include <cmath>

#include "models/map_steel.h"
#include "models/map_terms.h"

namespace map {

namespace {

// Polynomial a0 + a1 x + ... summed in that order.
template <std::size_t N>
double poly(const double (&a)[N], double x) {
  double s = a[0];
  double p = 1.0;
  for (std::size_t i = 1; i < N; ++i) {
    p *= x;
    s += a[i] * p;
  }
  return s;
}

// Slope of delta in x: the numerator is the derivative of 1 - 2(1 + 2 aj)x + (1 + 8 aj)x^2. d must
// be delta at the same x and aj, and not zero.
double delta_prime(double x, double aj, double d) { return (2.0 * x - 2.0 - 4.0 * aj + 16.0 * aj * x) / (2.0 * d); }

constexpr double kLnFloor = -23.025850929940457;  // ln(1e-10)
constexpr double kB = 1.3806488e-23;
constexpr double kPlanck = 6.62606957e-34;
constexpr double kJump2 = 1.4861535943901984e-14;  // cm^2

}  // namespace

void map_steel_omega(rt::Array1<double>& c, const rt::Array1<double>& /*k*/, double& w, double& xbar, double& t10,
                     double& t20, int j) {
  if (j != 1) {
    // Iron is the balance to 100 wt%, so an incoming c(8) is ignored. With 0.4 wt% C alone,
    // 0.4/12.0115 = 0.0333 and 99.6/55.84 = 1.7837 give c(1) = 0.01833 and xbar = 0.0183.
    double alloy = 0;
    for (int i = 1; i <= 7; ++i) alloy += c(i);
    static const double aw[8] = {f(12.0115f), f(28.09f), f(54.94f), f(58.71f), f(95.94f), f(52.0f), f(50.94f),
                                 f(55.84f)};
    c(8) = (100.0 - alloy) / aw[7];
    for (int i = 1; i <= 7; ++i) c(i) = c(i) / aw[i - 1];
  }
  double y[7] = {};  // y[1..6]: Si .. V per iron atom
  for (int i = 2; i <= 7; ++i) y[i - 1] = c(i) / c(8);
  double sum = 0;
  for (int i = 1; i <= 8; ++i) sum += c(i);
  for (int i = 1; i <= 8; ++i) c(i) = c(i) / sum;
  xbar = std::trunc(10000.0 * c(1)) / 10000.0;
  t10 = -3.0 * y[1] + 2.0 * y[2] + 12.0 * y[3] - 9.0 * y[4] - y[5] - 12.0 * y[6];
  t20 = -3.0 * y[1] - 37.5 * y[2] - 6.0 * y[3] - 26.0 * y[4] - 19.0 * y[5] - 44.0 * y[6];
  static const double si[7] = {f(2013.034f), f(763.8167f),  f(45802.87f), f(-280061.625f),
                               f(3864000.f), f(-24233000.f), f(69547000.f)};
  static const double mn[7] = {f(2012.067f), f(-1764.095f), f(6287.52f),  f(-21647.9609375f),
                               f(2011900.f), f(31716000.f),  f(-138850000.f)};
  static const double ni[7] = {f(2006.8018f),   f(2330.2424f),  f(-54915.3203125f), f(1621600.f),
                               f(-24968000.f), f(188380000.f), f(-555310000.f)};
  static const double mo[7] = {f(2006.834f),    f(-2997.314f), f(-37906.609375f), f(1032800.f),
                               f(-13306000.f), f(84110000.f), f(-208260000.f)};
  static const double cr[7] = {f(2012.367f), f(-9224.265625f), f(33657.8f),    f(-566827.8125f),
                               f(8567600.f), f(-67482000.f),   f(208370000.f)};
  static const double v[5] = {f(2011.9996f), f(-6247.9116f), f(5411.757f), f(250118.109375f), f(-4167600.f)};
  // The polynomials take mole fractions, so c must already be divided by its sum here.
  const double p[7] = {0, poly(si, c(2)), poly(mn, c(3)), poly(ni, c(4)), poly(mo, c(5)), poly(cr, c(6)),
                       poly(v, c(7))};
  double num = 0, den = 0;
  for (int i = 1; i <= 6; ++i) {
    num += p[i] * y[i];
    den += y[i];
  }
  // Mean of the polynomials weighted by atoms per iron atom. With Mn alone the weights cancel and
  // w = 4.187 p[2]; without alloying elements the test avoids 0/0.
  w = den == 0 ? 8054.0 : f(4.187f) * num / den;
}

double map_steel_energy(double t, double t10, double t20) {
  // t20 moves the temperature at which the law is read, t10 adds a constant. With both 0 and t =
  // 600, c = 1.65786 * 600 - 1581 = -586.3, so the result is about -2455 J/mol.
  const double b = t - 100.0 * t20;
  double c = 0;
  if (b < 300)
    c = f(1.38f) * b - 1499.0;
  else if (b < 700)
    c = f(1.65786f) * b - 1581.0;
  else if (b < 940)
    c = f(1.30089f) * b - 1331.0;
  else {
    const double d = b - 1140.0;
    c = f(-8.88909f) + f(0.26557f) * d - f(0.00104923f) * d * d + f(2.70013e-6f) * d * d * d -
        f(3.58434e-9f) * d * d * d * d;
  }
  return f(4.187f) * (c + 141.0 * t10);
}

double map_steel_cg(double x, double t, double w) {
  // The logarithm of (1 - 2x)/x has no finite value at x = 0, hence the floor. At the other end x
  // must stay below 0.5.
  if (x <= 1e-10) return kLnFloor;
  const double aj = 1.0 - std::exp(-w / (R * t));
  const double d = delta(x, aj);
  return 5.0 * std::log((1.0 - 2.0 * x) / x) + 6.0 * std::log((3.0 * x - 1.0 + d) / (1.0 + d - 3.0 * x)) +
         (38575.0 - f(13.48f) * t) / (R * t) + 6.0 * w / (R * t);
}

double map_steel_dcg(double x, double t, double w) {
  const double aj = 1.0 - std::exp(-w / (R * t));
  const double d = delta(x, aj);
  const double dp = delta_prime(x, aj, d);
  // Term by term derivative of map_steel_cg, but without its floor: x must lie above 0 and below
  // 0.5.
  return 6.0 * ((dp + 3.0) / (3.0 * x - 1.0 + d) - (dp - 3.0) / (1.0 + d - 3.0 * x)) -
         (10.0 / (1.0 - 2.0 * x) + 5.0 / x);
}

double map_steel_afeg(double xeq, double aj) {
  // Needs x below 0.5 and a nonzero aj, which stands in the divisor; w = 0 would give aj = 0.
  const double x = xeq;
  const double d = delta(x, aj);
  return 5.0 * std::log((1.0 - x) / (1.0 - 2.0 * x)) +
         6.0 * std::log((x * (4.0 * aj - 1.0) + 1.0 - 2.0 * aj - d) / (2.0 * aj * (2.0 * x - 1.0)));
}

double map_steel_dafeg(double xeq, double aj) {
  const double x = xeq;
  const double d = delta(x, aj);
  const double dp = delta_prime(x, aj, d);
  return 6.0 * ((4.0 * aj - 1.0) - dp) / (x * (4.0 * aj - 1.0) + 1.0 - 2.0 * aj - d) + 12.0 / (2.0 * x - 1.0) +
         5.0 * (1.0 / (x - 1.0) + 2.0 / (1.0 - 2.0 * x));
}

double map_steel_xalph(double t) {
  static const double a[5] = {f(0.001528f), f(-0.008816f), f(0.0245f), f(-0.02417f), f(0.006966f)};
  // The variable is the Celsius temperature over 900: at 1173 K it is 1 and the coefficients
  // simply add up to about 8e-6.
  return poly(a, (t - 273.0) / 900.0);
}

// Gives 0 when xbar equals xto and 1 when it equals the ferrite carbon; a negative result means
// xbar lies above xto.
double map_steel_mv(double t, double xto, double xbar) { return (xto - xbar) / (xto - map_steel_xalph(t)); }

void map_steel_diffus(double& dif, double x, double t, double w) {
  const double theta = x / (1.0 - x);
  const double a = std::exp(map_steel_cg(x, t, w));
  // map_steel_cg returns a logarithm, so the slope of the activity itself is the activity times
  // map_steel_dcg.
  const double ap = a * map_steel_dcg(x, t, w);
  const double e = std::exp(-w / (R * t));
  constexpr double z = 12.0;
  // The factor 1e-4 takes kJump2 from cm^2 to m^2.
  dif = (kB * t / kPlanck) * std::exp(-21230.0 / t) * kJump2 * 1e-4 *
        (a * (1.0 + z * (1.0 + theta) /
                        (1.0 - (z / 2.0 + 1.0) * theta + (z / 2.0) * (z / 2.0 + 1.0) * e * theta * theta)) +
         ap / (1.0 + theta));
}

double omega_w(const rt::Array1<double>& cwt) {
  rt::Array1<double> c, k;
  c.allocate(8);
  k.allocate(8);
  // map_steel_omega overwrites its composition with mole fractions; the copy keeps the caller's
  // wt% intact.
  for (int i = 1; i <= 8; ++i) c(i) = cwt(i);
  double w = 0, xbar = 0, t10 = 0, t20 = 0;
  map_steel_omega(c, k, w, xbar, t10, t20, 0);
  return w;
}

double diffc_w(double t, double w, double c0) {
  double dif = 0;
  map_steel_diffus(dif, c0, t + 273.0, w);
  return dif;
}

double diffc(double t, const rt::Array1<double>& cwt, double c0) { return diffc_w(t, omega_w(cwt), c0); }

}  // namespace map

#!/usr/bin/python3
"""Writes fixtures/transform_expected.txt: independent values for the steel
transformation tests. Run it with the Debian interpreter (python3-scipy):

    /usr/bin/python3 tests/models/gen_transform_expected.py

Lines "name argument value", 17 significant digits:
  erf y erf(y)                       math.erf
  funct x sum x^i/(i i!)             Ei(x) - gamma - ln x (scipy.special.expi)
  mart dT V                          root of -ln(1-V)/V - 0.0029 dT - 1 (brentq)
  alll W p                           root of p exp(p^2) erfc(p) - W / sqrt(pi)
  all3 W p                           root of (1 - s p exp(p^2) erfc(p)) 2 p^2 - W,
                                     s = 1.772453 in single precision
  param2 case agtx                   fixed point a = agt + (xg(a) - xbar) 0.033 e
                                     (cases 1 and 2 of the weld enrichment test)
"""
import math
import os

import numpy as np
from scipy.optimize import brentq
from scipy.special import erfcx, expi

lines = []
for y in (-2.5, -0.3, 1e-9, 0.2, 0.477, 0.9, 1.7, 3.9, 4.5, 5.6):
    lines.append("erf %.17g %.17g" % (y, math.erf(y)))
for x in (0.5, 1.0, 2.0, 3.0):
    lines.append("funct %.17g %.17g" % (x, expi(x) - np.euler_gamma - math.log(x)))
for dt in (20.0, 100.0, 375.0, 600.0):
    g = lambda v, dt=dt: -math.log(1.0 - v) / v - 0.0029 * dt - 1.0
    lines.append("mart %.17g %.17g" % (dt, brentq(g, 1e-9, 1 - 1e-15, xtol=1e-15)))

for w in (0.2, 0.5, 0.689655172413793, 0.9):
    g = lambda p, w=w: p * erfcx(p) - w / math.sqrt(math.pi)
    lines.append("alll %.17g %.17g" % (w, brentq(g, 1e-6, 30.0, xtol=1e-15)))
s1 = float(np.float32(1.772453))
for w in (0.2, 0.5, 0.689655172413793):
    g = lambda p, w=w: (1.0 - s1 * p * erfcx(p)) * 2.0 * p * p - w
    lines.append("all3 %.17g %.17g" % (w, brentq(g, 1e-3, 2.5, xtol=1e-15)))
n_av = 6.02214179e23 * 1e-30
for case, (agt, aat, va, xbar, xal, exg, t, rt_) in enumerate(
        [(3.578, 2.8664, 0.5, 0.1, 0.02, 2e-5, 500.0, 25.0),
         (3.6, 2.87, 0.8, 0.2, 0.01, 2.2e-5, 700.0, 20.0)], start=1):
    rho_a = 111.694 / (aat ** 3 * n_av)
    c = va * rho_a * (xbar - xal)
    e = (t - rt_) * exg + 1.0
    k033 = float(np.float32(0.033))

    def fixed(a):
        rho_g = 223.388 / (a ** 3 * n_av)
        xg = ((1 - va) * xbar * rho_g + c) / ((1 - va) * rho_g)
        return agt + (xg - xbar) * k033 * e - a
    lines.append("param2 %d %.17g" % (case, brentq(fixed, agt * 0.9, agt * 1.2, xtol=1e-15)))

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "fixtures", "transform_expected.txt"), "w") as out:
    out.write("\n".join(lines) + "\n")

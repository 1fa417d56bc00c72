#!/usr/bin/python3
"""Writes fixtures/fer_grw_linear_expected.txt: the ferrite fraction of the
Avrami rate law of exponent 1.1 on linear cooling, integrated by scipy's
solve_ivp (independent of the C++ step), for the ferrite-growth test.
Run it with the Debian interpreter (python3-scipy):

    /usr/bin/python3 tests/models/gen_fer_grw_expected.py

Cycle: T(t) = 800 - 10 t (C); growth from fraction 0.05 at 700.05 C (the
point before the start at 700 C on the test's 0.005 s grid); grain size
50 um, no niobium:
    k(T)  = exp(-0.035853 T + 24.915 / 50^0.059792)
    df/dt = 1.1 k^(10/11) ln(1/(1-f))^(1/11) (1-f)
Lines: temperature (C) and fraction, 17 significant digits.
"""
import math
import os

import numpy as np
from scipy.integrate import solve_ivp

G = 50.0


def k(temp):
    return math.exp(-0.035853 * temp + 24.915 / G ** 0.059792)


def rate(t, f):
    temp = 800.0 - 10.0 * t
    x = min(f[0], 1.0 - 1e-15)
    return [1.1 * k(temp) ** (10.0 / 11.0) * math.log(1.0 / (1.0 - x)) ** (1.0 / 11.0) * (1.0 - x)]


temps = [690.0, 680.0, 660.0, 640.0, 620.0, 600.0, 580.0]
t0 = (800.0 - 700.05) / 10.0
times = [(800.0 - T) / 10.0 for T in temps]
sol = solve_ivp(rate, (t0, times[-1]), [0.05], t_eval=times, rtol=1e-11, atol=1e-13, method="DOP853")
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures", "fer_grw_linear_expected.txt")
with open(out, "w") as f:
    for T, v in zip(temps, sol.y[0]):
        f.write(f"{T:.17g} {v:.17g}\n")
print(out)

#!/usr/bin/python3
"""Writes fixtures/nbc_coarse_radius.txt: the radius of the coarse Nb(C,N)
population along the cycle 300 K -> 1623 K at 132.3 K/s, back at 20 K/s,
from the continuous dissolution law integrated with scipy's solve_ivp (the
fine population removed when its radius reaches 3e-10 m, where its fraction no longer counts). The test runs
map::fracnbc on a fine time grid and compares.

Run: /usr/bin/python3 tests/models/gen_nbc_expected.py (numpy, scipy).
"""
import math
import os

import numpy as np
from scipy.integrate import solve_ivp

R = 8.314462835793352
MFE, MNB, MC, MN = 0.055847, 0.0929064, 0.012011, 0.0140067
ALPHA = 1.08598  # molar-volume ratio of Nb(C,N) to FCC iron (to six digits)
WP = MNB / (MNB + MC + MN)
F0 = 0.0012 * MFE / (MNB * ALPHA)


def vol(r):
    return 4.1887902047863905 * r**3


F1, R1 = 0.743 * F0, 9.8e-8
F2, R2 = F0 - 0.743 * F0, 3.39e-9
N1, N2 = F1 / vol(R1), F2 / vol(R2)


def temp(t):
    return 300 + 132.3 * t if t <= 10 else 1623 - 20 * (t - 10)


def rates(t, r, fine):
    T = temp(t)
    f = vol(r[0]) * N1 + (vol(r[1]) * N2 if fine else 0.0)
    wmc = 0.0006 - ALPHA * 0.5 * f * (MN + MC) / MFE
    wmnb = 0.0006 - ALPHA * 0.5 * f * MNB / MFE
    d = 4.2e-4 * math.exp(-286000 / (R * T))
    ks = 10 ** (4.55 - 10345.6 / T)
    out = []
    for k in range(2 if fine else 1):
        ws = math.exp(1.32 * (MNB + MC + MN) / (T * 65268.53326097781 * r[k])) * (ks / wmc) * 1e-4
        out.append(min(0.0, d / r[k] * (wmnb - ws) / abs(ALPHA * WP - ws)))
    if not fine:
        out.append(0.0)
    return out


def gone(t, r, fine):
    return r[1] - 3e-10


gone.terminal = True

times = [2.0, 5.0, 8.0, 10.0, 12.0, 15.0, 20.0, 30.0, 50.0, 76.0]
opts = dict(method="DOP853", rtol=1e-10, atol=1e-16, max_step=0.005)
first = solve_ivp(rates, (0, 76), [R1, R2], args=(True,), events=gone, dense_output=True, **opts)
t_gone = first.t[-1]
second = solve_ivp(rates, (t_gone, 76), [first.y[0, -1], 1e-10], args=(False,), dense_output=True, **opts)
here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "fixtures", "nbc_coarse_radius.txt"), "w") as f:
    f.write("# time_s coarse_radius_m (fine population gone at %.6f s)\n" % t_gone)
    for t in times:
        r = first.sol(t)[0] if t <= t_gone else second.sol(t)[0]
        f.write("%.3f %.17g\n" % (t, r))

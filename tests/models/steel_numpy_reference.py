#!/usr/bin/python3
"""numpy versions of the TTT-to-CCT sweeps, of the Bs/Ms and To lines and of
the Ae3 line of the steel routines, for the tests in this folder. The model
functions (omega, energy, fto1, axto, ttt_to_cct) are the numpy ones of
bench/steel_routines_bench.py (the sweep's single-precision power taken from
the C library); the straight lines come from numpy.polyfit.
Run with the Debian interpreter (python3-numpy):

  steel_numpy_reference.py ttt FILE
      FILE: "inform pairs thequ pae3 ms", then one "time temp" line per
      input point. Prints "points N" (working points), then one
      "time temp" line per CCT point.
  steel_numpy_reference.py bsms X1 JTLOW JTHIGH JT C SI MN NI MO CR V FE
      Prints "bs ms xtosl xtocn xtosl2 xtocn2".
  steel_numpy_reference.py aa3 I1 I2 I3 C SI MN NI MO CR V FE
      Prints "ae3t i1 i2 i3" (the second pass).
"""
import ctypes
import ctypes.util
import math
import os
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))
import steel_routines_bench as b  # noqa: E402

R = b.R
H, S, W1 = 38575.0, b.f32(13.48), 48570.0


def working_curve(inform, tt, tp):
    if inform == 2:
        return tt, tp
    # Every segment becomes 20 points at T_k, T_k - 1, ..., T_k - 19.
    j = np.arange(20.0)
    dk = (tp[:-1] - tp[1:])[:, None]
    temps = tp[:-1, None] - j[None, :]
    times = tt[1:, None] + (tt[:-1] - tt[1:])[:, None] * (dk - j[None, :]) / dk
    return np.append(times.ravel(), tt[-1]), np.append(temps.ravel(), tp[-1])


class _PowfNumpy:
    """numpy for the bench functions, but with the single-precision power of
    the C library (numpy's own float32 power differs from powf in the last
    place for some exponents, and the sweep's parameters with it)."""

    _powf = ctypes.CDLL(ctypes.util.find_library("m")).powf
    _powf.restype = ctypes.c_float
    _powf.argtypes = [ctypes.c_float, ctypes.c_float]

    def __getattr__(self, name):
        return getattr(np, name)

    def power(self, x, e):
        if np.asarray(x).dtype != np.float32:
            return np.power(x, e)
        x, e = np.broadcast_arrays(np.float32(x), np.asarray(e, dtype=np.float32))
        return np.array([self._powf(float(u), float(v)) for u, v in zip(x.ravel(), e.ravel())],
                        dtype=np.float32).reshape(x.shape)


def ttt(path):
    b.np = _PowfNumpy()

    with open(path) as f:
        head = f.readline().split()
        inform, pairs = int(head[0]), int(head[1])
        thequ, pae3, ms = (float(v) for v in head[2:5])
        pts = np.array([[float(v) for v in f.readline().split()] for _ in range(pairs)])
    tt, tp = working_curve(inform, pts[:, 0], pts[:, 1])
    print("points", len(tp))
    for time, temp in b.ttt_to_cct(tt, tp, thequ, pae3, ms):
        print("%.17g %.17g" % (time, temp))


def ferrite_hs(t):
    return (105525.0, b.f32(45.34521)) if t >= 1000 else (111918.0, b.f32(51.44))


def line(x, y):
    slope, const = np.polyfit(np.asarray(x, float), np.asarray(y, float), 1)
    return const, slope


def bsms(x1, jtlow, jthigh, jt, wt):
    w, _, t10, t20 = b.omega(wt)

    def dg(t):
        h1, s1 = ferrite_hs(t)
        fe = b.energy(float(t), t10, t20)
        aj, aj1 = 1 - math.exp(-w / (R * t)), 1 - math.exp(-W1 / (R * t))
        return float(b.fto1(H, S, x1, float(t), w, W1, h1, s1, fe, aj, aj1))

    def scan(hi):
        ts = range(jtlow, hi + 1, jt)
        const, slope = line([t - 273 for t in ts], [dg(t) for t in ts])
        if x1 > 0.0594:
            gn = -1281.9023811732477
        else:
            gn = 2941.8 * x1 - 1086.9 - 960160.0 * x1 ** 2 + 2.5382e7 * x1 ** 3 - 1.8488e8 * x1 ** 4
        return (-400.0 - const) / slope, (gn - const) / slope

    bs, ms = scan(jthigh)
    tup = math.trunc(bs / 20.0) * 20 + 20 + 273
    if math.trunc((tup - jtlow) / jt) <= 4:
        tup = jtlow + 5 * jt
    bs, ms = scan(tup)

    # To and To' carbon every 20 C from 40 C, each solve from the last root.
    xto, xto400 = np.array([0.07]), np.array([0.07])
    pts = []
    for j in range(1, 31):
        t = 313.0 + 20 * (j - 1)
        h1, s1 = ferrite_hs(t)
        fe = b.energy(t, t10, t20)
        aj, aj1 = 1 - math.exp(-w / (R * t)), 1 - math.exp(-W1 / (R * t))
        args = (np.array([t]), w, np.array([fe]), np.array([aj]), np.array([aj1]), np.array([h1]), np.array([s1]))
        x0, x400 = b.axto(xto, *args, 0.0), b.axto(xto400, *args, 400.0)

        # A search that did not settle found no To at t: the point is left
        # out, and the next search starts from the last root found.
        def settled(x, store):
            if x[0] == 0:
                return True
            r = b.fto1(H, S, x, np.array([t]), w, W1, np.array([h1]), np.array([s1]), np.array([fe]),
                       np.array([aj]), np.array([aj1])) + store
            return abs(float(r[0])) <= 10.0

        ok0, ok400 = settled(x0, 0.0), settled(x400, 400.0)
        if ok0:
            xto = x0
        if ok400:
            xto400 = x400
        if ok0 and ok400:
            pts.append((t, float(xto[0]), float(xto400[0])))
        if ok400 and xto400[0] == 0:
            break
    lo, hi = math.trunc(bs - 80 + 273), math.trunc(bs + 60 + 273)
    sel = [p for p in pts if lo <= p[0] <= hi]
    cn, sl = line([p[0] - 273 for p in sel], [p[1] for p in sel])
    cn2, sl2 = line([p[0] - 273 for p in sel], [p[2] for p in sel])
    print("%.17g %.17g %.17g %.17g %.17g %.17g" % (bs, ms, sl, cn, sl2, cn2))


def afeg(x, aj):
    d = b.delta(x, aj)
    return 5 * math.log((1 - x) / (1 - 2 * x)) + 6 * math.log((x * (4 * aj - 1) + 1 - 2 * aj - d) / (2 * aj * (2 * x - 1)))


def dafeg(x, aj):
    # The slope the routine uses (not the exact derivative of afeg).
    d = b.delta(x, aj)
    dp = (2 * x - 2 - 4 * aj + 16 * aj * x) / (2 * d)
    return (6 * ((4 * aj - 1) - dp) / (x * (4 * aj - 1) + 1 - 2 * aj - d) + 12 / (2 * x - 1)
            + 5 * (1 / (x - 1) + 2 / (1 - 2 * x)))


def aa3(i1, i2, i3, wt):
    w, xbar, t10, t20 = b.omega(wt)

    def scan(i1, i2, i3):
        x = b.f32(0.1)
        tc, xs = [], []
        for t in range(i1, i2 + 1, i3):
            fe = b.energy(float(t), t10, t20)
            aj, rt = 1 - math.exp(-w / (R * t)), R * t
            for _ in range(1000):
                g = afeg(x, aj) * rt - fe
                if abs(g) < 1:
                    break
                x -= g / (dafeg(x, aj) * rt)
            if x < 0.001:
                break
            tc.append(t - 273)
            xs.append(x)
        a, slope = line(tc, xs)
        return (xbar - a) / slope

    first = scan(i1, i2, i3)
    i1, i2 = math.trunc(first) + 264, math.trunc(first) + 282
    print("%.17g %d %d %d" % (scan(i1, i2, 3), i1, i2, 3))


def main():
    what = sys.argv[1]
    if what == "ttt":
        ttt(sys.argv[2])
    elif what == "bsms":
        x1 = float(sys.argv[2])
        jtlow, jthigh, jt = (int(v) for v in sys.argv[3:6])
        bsms(x1, jtlow, jthigh, jt, [float(v) for v in sys.argv[6:14]])
    elif what == "aa3":
        i1, i2, i3 = (int(v) for v in sys.argv[2:5])
        aa3(i1, i2, i3, [float(v) for v in sys.argv[5:13]])
    else:
        sys.exit("unknown request " + what)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Times the ferrite and bainite routines of the heat-affected-zone chain
(build/bench/haz_chain_bench) against the same equations in numpy on the 100
linear cooling cycles of the start maps (1 to 100 C/s, 100 points a second),
prints the times and the ratios (C++ time / numpy time: below 1 the
procedure is faster), and the seconds of one Micro 2 pass of 100 distances.

Usage: bench/haz_chain_bench.py [path of the program] [rounds]
(defaults build/bench/haz_chain_bench, 3 rounds). Build the program with
-DKOLVA_BUILD_BENCH=ON. Needs numpy (Debian: python3-numpy).

  bai_start  bainite start (Nb 73.1 at.ppm) on the cycles down to 400 C:
             rates, peak and the cooling rate at each 1 C step vectorised,
             the bainite index as a cumulative sum
  fer_start  ferrite start of the X80 steel (26 um, Nb 73.1 at.ppm) down to
             450 C: diffusivities, supersaturations and rates vectorised,
             the size recurrence and the bisection as Python loops
  fer_grw    ferrite growth from 650 C: the rate constants vectorised, the
             step-by-step fraction a Python loop
  bai_grw    bainite growth from 550 C (calibration 1), the same way
"""
import json
import math
import statistics
import subprocess
import sys
import time

try:
    import numpy as np
except ImportError:
    sys.exit(f"{sys.executable} has no numpy: run this script with /usr/bin/python3 (Debian package python3-numpy)")

R = 8.314462835793352
CNB, GS = 7.31e-5, 26e-6
X80 = [0.06, 0.11, 1.65, 0.4, 0.24, 0.07, 0.004, 97.466]


def f32(v):
    return float(np.float32(v))


def cycle(cr, stop):
    n = int(math.floor((800.0 - stop) * 100.0 / cr)) + 1
    i = np.arange(1, n + 2, dtype=float)
    t = 800.0 - cr * i / 100.0
    last = int(np.argmax(t < stop))
    return i[: last + 1] / 100.0, t[: last + 1]


class Rates:
    """The cooling rate of a cycle when it passes each of many temperatures."""

    def __init__(self, ti, t):
        n = len(t)
        self.icr = np.zeros(n)
        self.icr[2:n - 2] = (t[4:] - t[:-4]) / (ti[4:] - ti[:-4])
        m = n - 2  # 1-based last index searched
        self.p = 0
        i = 2
        d = np.abs(t[:-1] - t[1:])
        while i <= m and d[i - 2] <= 1e-7:
            i += 1
        while i <= m and abs(1.0 - t[i - 2] / t[i - 1]) <= 1e-7:
            i += 1
        if i > m:
            return
        if t[i - 1] < t[i - 2]:
            self.p = i
        else:
            fall = np.nonzero(t[i:m] < t[i - 1:m - 1])[0]
            if len(fall) == 0:
                return
            self.p = i + 1 + int(fall[0])
        self.t = t
        self.neg_runmin = -np.minimum.accumulate(t[self.p:m])  # 1-based p+1..m

    def fcr(self, tt):
        tt = np.asarray(tt, dtype=float)
        out = np.full(tt.shape, -np.inf)
        if self.p == 0:
            return out
        below = self.t[self.p - 1] < tt
        out[below] = -self.icr[self.p - 1]
        k = np.searchsorted(self.neg_runmin, -tt, side="right")
        ok = ~below & (k < len(self.neg_runmin))
        out[ok] = -self.icr[self.p + k[ok]]
        return out


def bai_start(ti, t, cnb):
    rates = Rates(ti, t)
    temps = 640.0 - np.arange(2, 301, dtype=float)
    terms = (87.0 - 0.132 * temps) / (rates.fcr(temps) * (2.1e6 * cnb + 1.0))
    sums = np.cumsum(np.concatenate(([1e-10], terms)))[1:]
    j = np.arange(1, 601)
    n = j // 2
    s = np.where(n >= 2, sums[np.maximum(n - 2, 0)], 0.0)
    hit = np.nonzero(s > 0.05)[0]
    return 640.0 - 0.5 * j[hit[0]] if len(hit) else 340.0


def omega_w(cwt):
    aw = [f32(v) for v in (12.0115, 28.09, 54.94, 58.71, 95.94, 52.0, 50.94, 55.84)]
    c = [cwt[i] / aw[i] for i in range(7)] + [(100.0 - sum(cwt[:7])) / aw[7]]
    y = [c[i] / c[7] for i in range(1, 7)]
    s = sum(c)
    c = [v / s for v in c]
    coef = [[2013.034, 763.8167, 45802.87, -280061.625, 3864000, -24233000, 69547000],
            [2012.067, -1764.095, 6287.52, -21647.9609375, 2011900, 31716000, -138850000],
            [2006.8018, 2330.2424, -54915.3203125, 1621600, -24968000, 188380000, -555310000],
            [2006.834, -2997.314, -37906.609375, 1032800, -13306000, 84110000, -208260000],
            [2012.367, -9224.265625, 33657.8, -566827.8125, 8567600, -67482000, 208370000],
            [2011.9996, -6247.9116, 5411.757, 250118.109375, -4167600]]
    p = [sum(f32(a) * c[i + 1] ** k for k, a in enumerate(coef[i])) for i in range(6)]
    den = sum(y)
    return 8054.0 if den == 0 else f32(4.187) * sum(pi * yi for pi, yi in zip(p, y)) / den


def diffus(x, temp, w):
    aj = 1.0 - np.exp(-w / (R * temp))
    d = np.sqrt(1.0 - 2.0 * (1.0 + 2.0 * aj) * x + (1.0 + 8.0 * aj) * x * x)
    dp = (2.0 * x - 2.0 - 4.0 * aj + 16.0 * aj * x) / (2.0 * d)
    cg = (5.0 * np.log((1.0 - 2.0 * x) / x) + 6.0 * np.log((3.0 * x - 1.0 + d) / (1.0 + d - 3.0 * x))
          + (38575.0 - f32(13.48) * temp) / (R * temp) + 6.0 * w / (R * temp))
    dcg = 6.0 * ((dp + 3.0) / (3.0 * x - 1.0 + d) - (dp - 3.0) / (1.0 + d - 3.0 * x)) - (10.0 / (1.0 - 2.0 * x) + 5.0 / x)
    a = np.exp(cg)
    e = np.exp(-w / (R * temp))
    th = x / (1.0 - x)
    return (1.3806488e-23 * temp / 6.62606957e-34 * np.exp(-21230.0 / temp) * 1.4861535943901984e-14 * 1e-4
            * (a * (1.0 + 12.0 * (1.0 + th) / (1.0 - 7.0 * th + 42.0 * e * th * th)) + a * dcg / (1.0 + th)))


def cg_c(t):
    return 0.43884 - 0.0016768 * t + 4.2095e-6 * t * t - 5.8936e-9 * t ** 3 + 2.9956e-12 * t ** 4


def ca_c(t):
    return 0.0035536 - 3.3394e-5 * t + 1.1658e-7 * t * t - 1.5453e-10 * t ** 3 + 6.7555e-14 * t ** 4


def fer_start(ti, t, gs, cnb, w):
    c0 = 0.00278
    rates = Rates(ti, t)
    steps = 698.0 - np.arange(0, 260, dtype=float)
    dd = diffus(c0, steps + 273.0, w)
    om = (cg_c(steps) - c0) / (cg_c(steps) - ca_c(steps))
    cr = rates.fcr(steps)
    inc_num = (dd * om).tolist()
    dnb = (dd * 4.3e10 * cnb).tolist()
    crl = cr.tolist()
    sizes = [1e-10]

    def size(n):
        s = max(n - 1, 0)
        while len(sizes) <= s:
            k = len(sizes) - 1
            r = sizes[-1]
            sizes.append(r + inc_num[k] / ((dnb[k] + r) * crl[k]))
        return sizes[s]

    rf = 0.00278 * (1.738095 + 6.809524 / (gs * 1e6))
    tt, da = 450.0, 250.0
    j = 2
    while True:
        da /= 2
        tx = tt + da
        dx = (rf - c0) / (cg_c(tx) - c0) * gs / 1.4142135623730951
        if rates.fcr([tx])[0] < 0:
            return 450.0
        if size(int(703.0 - tx)) > dx:
            if j == 251:
                return tx
            tt = tx
        else:
            if abs(da) < 0.001:
                return tx
            if j == 251:
                return 0.0
        j += 1


def avrami(f, k, dt):
    if not f < 1.0:
        return 1.0
    g = f + 1.1 * k ** (10.0 / 11.0) * math.log(1.0 / (1.0 - f)) ** (1.0 / 11.0) * (1.0 - f) * dt
    return min(g, 1.0)


def fer_grw(ti, t, ts, gs, cnb, ma):
    g = gs * 1e6
    cool = np.nonzero(t[1:] < t[:-1])[0] + 1
    kk = np.exp(t * (52.712 * cnb - 0.035853) + (24.915 - 46448 * cnb) / g ** (197.1 * cnb + 0.059792)).tolist()
    fpa = (24.26335 / (np.exp((t - 886.84) / 28.945) + 1.0) - 23.303).tolist()
    tl, til = t.tolist(), ti.tolist()
    fat = [0.0] * len(tl)
    top = 0.05 * (24.26335 / (math.exp((ts - 886.84) / 28.945) + 1.0) - 23.303)
    prev = 0.05
    for i in cool.tolist():
        if tl[i] > ts:
            fa = 0.05
            fat[i] = top
        else:
            fa = avrami(prev, kk[i], til[i] - til[i - 1])
            fat[i] = fpa[i] * fa
            if 1.0 - ma - fat[i] < 0:
                break
        prev = fa
    return fat


def bai_grw(ti, t, ts, gs, cnb):
    b, c, d, e, f, g, h = -0.023403, 0.11754, -239.88, 0.001, 6.8755, 17.984, -24675
    big_g = gs * 1e6
    kk = np.exp((cnb * f + b) * t + (cnb * h + g) / big_g ** (cnb * d + c)).tolist()
    fall = np.nonzero(t[2:] < t[1:-1])[0]
    i0 = int(fall[0]) + 2 if len(fall) else 2
    tl, til = t.tolist(), ti.tolist()
    fb = [0.0] * len(tl)
    prev = e
    for i in range(i0, len(tl)):
        fb[i] = e if tl[i] > ts else avrami(prev, kk[i], til[i] - til[i - 1])
        prev = fb[i]
    return fb


def timed(f):
    t0 = time.perf_counter()
    f()
    return time.perf_counter() - t0


def main():
    prog = sys.argv[1] if len(sys.argv) > 1 else "build/bench/haz_chain_bench"
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    c400 = [cycle(cr, 400.0) for cr in range(1, 101)]
    c450 = [cycle(cr, 450.0) for cr in range(1, 101)]
    w = omega_w(X80)
    work = {
        "bai_start": ("BM_BaiStart", lambda: [bai_start(a, b, CNB) for a, b in c400]),
        "fer_start": ("BM_FerStart", lambda: [fer_start(a, b, GS, CNB, w) for a, b in c450]),
        "fer_grw": ("BM_FerGrw", lambda: [fer_grw(a, b, 650.0, GS, CNB, 0.05) for a, b in c450]),
        "bai_grw": ("BM_BaiGrw", lambda: [bai_grw(a, b, 550.0, GS, CNB) for a, b in c400]),
    }
    times = {k: [] for k in work}
    micro2 = []
    for _ in range(rounds):
        out = subprocess.run([prog, "--benchmark_format=json"], capture_output=True, text=True, check=True)
        cpp = {b["name"].split("/")[0]: b["real_time"] / 1000.0 for b in json.loads(out.stdout)["benchmarks"]}
        micro2.append(cpp["BM_Micro2Pass"])
        for k, (name, f) in work.items():
            times[k].append((cpp[name], min(timed(f) for _ in range(3))))
    print(f"{'work':10} {'C++ s':>10} {'numpy s':>10} {'ratio':>8}")
    for k in work:
        c = statistics.median(t[0] for t in times[k])
        p = statistics.median(t[1] for t in times[k])
        print(f"{k:10} {c:10.4f} {p:10.4f} {statistics.median(t[0] / t[1] for t in times[k]):8.3f}")
    print(f"one Micro 2 pass of 100 distances: {statistics.median(micro2):.2f} s")


if __name__ == "__main__":
    main()

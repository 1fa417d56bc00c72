#!/usr/bin/python3
"""Times the steel transformation routines (build/bench/steel_routines_bench)
against the same work in numpy and prints the times and the ratios (C++ time /
numpy time: below 1 the procedure is faster).

Usage: bench/steel_routines_bench.py [path of the program] [rounds]
(defaults build/bench/steel_routines_bench, 3 rounds). Build the program with
-DKOLVA_BUILD_BENCH=ON. Needs numpy (Debian: python3-numpy).

  mucg       X80 at 240 temperatures (474.3 K in 2.5 K steps, a sweep where
             no To solve cycles to the procedure's 10^7 cap): the largest
             driving force and the To' and To carbon, the Newton steps
             vectorised over the temperatures with masks for the converged
  ttt_to_cct a 1000-point C-curve given point by point through the whole
             sweep control, each curve's additivity sum a cumulative sum
  wkinetic   plate kinetics at 10^4 times, np.trapz on the 52-point grid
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
X80 = [0.06, 0.11, 1.65, 0.4, 0.24, 0.07, 0.004, 97.466]


def f32(v):
    return float(np.float32(v))


def omega(wt):
    aw = [f32(v) for v in (12.0115, 28.09, 54.94, 58.71, 95.94, 52.0, 50.94, 55.84)]
    c = [wt[i] / aw[i] for i in range(7)]
    c.append((100.0 - sum(wt[:7])) / aw[7])
    y = [c[i] / c[7] for i in range(1, 7)]
    s = sum(c)
    c = [v / s for v in c]
    t10 = -3 * y[0] + 2 * y[1] + 12 * y[2] - 9 * y[3] - y[4] - 12 * y[5]
    t20 = -3 * y[0] - 37.5 * y[1] - 6 * y[2] - 26 * y[3] - 19 * y[4] - 44 * y[5]
    polys = [
        (2013.034, 763.8167, 45802.87, -280061.625, 3864000, -24233000, 69547000),
        (2012.067, -1764.095, 6287.52, -21647.9609375, 2011900, 31716000, -138850000),
        (2006.8018, 2330.2424, -54915.3203125, 1621600, -24968000, 188380000, -555310000),
        (2006.834, -2997.314, -37906.609375, 1032800, -13306000, 84110000, -208260000),
        (2012.367, -9224.265625, 33657.8, -566827.8125, 8567600, -67482000, 208370000),
        (2011.9996, -6247.9116, 5411.757, 250118.109375, -4167600),
    ]
    num = sum(sum(f32(a) * c[i + 1] ** n for n, a in enumerate(p)) * y[i] for i, p in enumerate(polys))
    return f32(4.187) * num / sum(y), c[0], t10, t20


def energy(t, t10, t20):
    b = t - 100.0 * t20
    d = b - 1140.0
    c = np.where(b < 300, f32(1.38) * b - 1499.0,
                 np.where(b < 700, f32(1.65786) * b - 1581.0,
                          np.where(b < 940, f32(1.30089) * b - 1331.0,
                                   f32(-8.88909) + f32(0.26557) * d - f32(0.00104923) * d * d
                                   + f32(2.70013e-6) * d ** 3 - f32(3.58434e-9) * d ** 4)))
    return f32(4.187) * (c + 141.0 * t10)


def delta(x, aj):
    return np.sqrt(1.0 - 2.0 * (1.0 + 2.0 * aj) * x + (1.0 + 8.0 * aj) * x * x)


P = [f32(v) for v in (-2.6702, 45.6337, -225.3965, 567.7112, -771.6466, 538.1778, -151.3818)]
Q = [f32(v) for v in (0.2307, 42.7974, -233.8631, 645.4485, -954.3995, 711.8095, -211.5136)]


def pq(coef, l):
    return sum(a * l ** n for n, a in enumerate(coef))


def fto1(h, s, x, t, w, w1, h1, s1, fe, aj, aj1):
    rt = R * t
    d = delta(x, aj)
    g = np.sqrt(9.0 - 6.0 * x * (3.0 + 2.0 * aj1) + x * x * (9.0 + 16.0 * aj1))
    v = x * (h1 - h - t * (s1 - s) + 4 * w1 - 6 * w)
    v += x * rt * np.log(x * x) - (1 - x) * rt * np.log((1 - x) ** 4) + 5 * rt * (1 - 2 * x) * np.log(1 - 2 * x)
    v += -6 * x * rt * np.log((3 * x - 1 + d) / (1 + d - 3 * x)) \
        - 6 * (1 - x) * rt * np.log((x * (4 * aj - 1) + 1 - 2 * aj - d) / (2 * aj * (2 * x - 1)))
    v += 3 * rt * x * np.log(3 - 4 * x) + 4 * x * rt * np.log((5 * x - 3 + g) / (3 + g - 5 * x)) + (1 - x) * fe
    l = t * (1 - x) / (28080.0 * x)
    p = np.where(l > 0.25, 1.0, pq(P, l))
    q = np.where(l > 0.25, f32(3.295), pq(Q, l))
    z = f32(4.187) * (-f32(50898.56) * (x * p) ** 2 / (1 - x) + f32(0.6623741) * x * t * q)
    return v + np.where(l <= 1.0, z, 0.0)


def g91(x, t, w, w1, h1, s1, fe, h, s, aj, aj1):
    rt = R * t
    d = delta(x, aj)
    g = np.sqrt(9.0 - 6.0 * x * (3.0 + 2.0 * aj1) + x * x * (9.0 + 16.0 * aj1))
    m = 3 * x + d - 1
    n = d + 1 - 3 * x
    rr = x * (4 * aj - 1) + 1 - 2 * aj - d
    sr = rr / (2 * aj * (2 * x - 1))
    a5 = 5 * x + g - 3
    dx = (x - 1 - 2 * aj + 8 * aj * x) / d
    gx = (9 * x - 9 - 6 * aj1 + 16 * aj1 * x) / g
    gp = g + 3 - 5 * x
    br = (4 * np.log(a5 / gp) + np.log(x * x) + np.log((1 - x) ** 4) - 4 - 10 * np.log(1 - 2 * x)
          - 6 * np.log(m / n) - 6 * (x / m) * (m * (3 - dx) / n + dx + 3) + 6 * np.log(sr)
          - 6 * ((1 - x) / rr) * ((1 - sr) * 4 * aj - dx) + 3 * (np.log(3 - 4 * x) - 4 * x / (3 - 4 * x))
          + 4 * (x / a5) * ((a5 / gp) * (5 - gx) + gx + 5))
    v = rt * br + h1 - h - t * (s1 - s) - 6 * w + 4 * w1 - fe
    l = t * (1 - x) / (28080.0 * x)
    p = np.where(l < 0.25, 1.0, pq(P, l))
    q = np.where(l < 0.25, f32(3.295), pq(Q, l))
    om = 1 - x
    c = f32(0.6623741)
    z = (50898.0 * x * x * p * p / (om * om)
         - (50898.0 / om) * (2 * p * x * x * t * (f32(13.6112) * l - f32(3.3948) - f32(13.4376) * l * l)
                             / (28080.0 * om * om) + 2 * x * p * p)
         + c * t * q + c * x * t * t * (f32(15.7462) * l - f32(3.3118) - f32(23.2449) * l * l) / (28080.0 * om * om))
    return v + np.where(l <= 1.0, z, 0.0)


def axto(x, t, w, fe, aj, aj1, h1, s1, store):
    h, s = 38575.0, f32(13.48)
    x = x.copy()
    live = np.ones_like(x, dtype=bool)
    # The slope is not the exact derivative: at a rare temperature the steps
    # settle into a cycle that only the 10^7 cap of the procedure ends; the
    # numpy version stops such entries after 1000 steps (the C++ sweep above
    # was chosen so that no entry reaches its cap).
    for _ in range(1000):
        if not live.any():
            break
        i = np.nonzero(live)[0]
        r = fto1(h, s, x[i], t[i], w, 48570.0, h1[i], s1[i], fe[i], aj[i], aj1[i]) + store
        done = np.abs(r) <= 10.0
        live[i[done]] = False
        k = i[~done]
        xn = x[k] - r[~done] / g91(x[k], t[k], w, 48570.0, h1[k], s1[k], fe[k], h, s, aj[k], aj1[k])
        zero = xn <= 1e-12
        xn[zero] = 0.0
        live[k[zero]] = False
        x[k] = xn
    return x


def mucg(t):
    w, x, t10, t20 = omega(X80)
    hi = t > 1000.0
    h1 = np.where(hi, 105525.0, 111918.0)
    s1 = np.where(hi, f32(45.34521), f32(51.44))
    fe = energy(t, t10, t20)
    rt = R * t
    aj = 1 - np.exp(-w / rt)
    aj1 = 1 - np.exp(-48570.0 / rt)
    d = delta(x, aj)
    a = 5 * np.log((1 - 2 * x) / x) + 6 * np.log((3 * x - 1 + d) / (1 + d - 3 * x)) \
        + (38575.0 - f32(13.48) * t) / rt + 6 * w / rt
    afe = 5 * np.log((1 - x) / (1 - 2 * x)) + 6 * np.log((x * (4 * aj - 1) + 1 - 2 * aj - d) / (2 * aj * (2 * x - 1)))
    v = np.clip(6.3998e-7 * t - 0.0003027, None, 0.00032)
    v[v <= 0] = 1e-13
    h0 = (h1 - t * s1 + 4 * 48570.0) / rt
    a1 = np.zeros_like(t)
    live = np.ones_like(t, dtype=bool)
    while live.any():
        i = np.nonzero(live)[0]
        vi, j1 = v[i], aj1[i]
        c = np.sqrt(9 - 6 * vi * (2 * j1 + 3) + vi * vi * (16 * j1 + 9))
        cp = (-6 * (2 * j1 + 3) + 2 * vi * (16 * j1 + 9)) / (2 * c)
        num, den = c - 3 + 5 * vi, c + 3 - 5 * vi
        a1[i] = 3 * np.log((3 - 4 * vi) / vi) + 4 * np.log(num / den) + h0[i]
        big = vi > 1e-8
        lam = np.where(big, np.log(1 - vi), vi)
        r = fe[i] + rt[i] * (lam - afe[i]) - rt[i] * (a1[i] - a[i])
        done = np.abs(r) <= 10.0
        live[i[done]] = False
        dl = np.where(big, -1 / (1 - vi), 1.0)
        da1 = -12 / (3 - 4 * vi) - 3 / vi + 4 * (cp + 5) / num - 4 * (cp - 5) / den
        dd = r / (rt[i] * dl - rt[i] * da1)
        vn = np.where(vi < dd, np.abs(vi - 0.3 * vi), np.abs(vi - dd))
        v[i[~done]] = vn[~done]
    gmax = (a1 - a) * rt
    x4 = axto(np.full_like(t, 0.06), t, w, fe, aj, aj1, h1, s1, 400.0)
    x0 = axto(np.full_like(t, 0.07), t, w, fe, aj, aj1, h1, s1, 0.0)
    return gmax, x4, x0


N_COOL, DEN = -2.0850000381469727, -0.12943680236816407


def ttt_to_cct(tt, tp, thequ, pae3, ms):
    n = len(tp)
    i0 = 0 if tp[0] < thequ else (int(np.argmax(tp < thequ)) if (tp < thequ).any() else n - 1)
    pw = (tp - 20.0) ** N_COOL
    seg = (pw[i0:-1] - pw[i0 + 1:]) / DEN / (0.5 * (tt[i0:-1] + tt[i0 + 1:]))
    cum = np.cumsum(seg)
    mid = 0.5 * (tp[i0:-1] + tp[i0 + 1:])
    s0 = ((thequ - 20.0) ** N_COOL - pw[0]) / DEN / tt[0] if thequ > tp[0] else 0.0
    p3 = (float(np.float32(pae3)) - 20.0) ** N_COOL
    out = []

    def start(e):
        s = s0 * e + e * cum
        k = int(np.argmax(s >= 1.0))
        if s[k] < 1.0:
            return None
        if k == 0:
            return mid[0]
        sp = s[k - 1]
        return mid[k - 1] - (mid[k - 1] - mid[k]) * (1.0 - sp) / (s[k] - sp)

    e0 = -6.4718401184082035 / ((pae3 - 20.0) ** N_COOL - (pae3 - 30.0) ** N_COOL)
    ks = np.arange(151, dtype=np.float32)
    sweep = [e0] + list(e0 / np.power(np.float32(2.0), np.float32(0.12666667) * ks).astype(float))
    for further in range(101):
        last = 0
        for k in range(1, len(sweep)):
            last = k
            ts = start(sweep[k])
            if ts is None:
                break
            if ts > tp[0] - 5.0:
                continue
            if ts < ms:
                return out
            if len(out) < 300:
                out.append((sweep[k] * (p3 - (ts - 20.0) ** N_COOL) / DEN, ts))
        if further == 100:
            return out
        ea, eb = sweep[max(last - 2, 0)], sweep[last]
        sweep = [ea] + [ea - (ea - eb) * (k + 1) / 30.0 for k in range(30)]
    return out


def wkinetic(nuc, t, g, rho, vm, sv):
    tc = 2.0 / (sv * g)
    s = 2.0 * nuc * math.sqrt(2.0 * rho) * math.sqrt(g) * sv
    x = np.arange(52) / 51.0
    tt = t[:, None]
    q = tc * (1 - x)[None, :]
    arg_after = s * (np.sqrt(q) * (tt - tc) + (2.0 / 3.0) * q ** 1.5)
    arg_before = (2.0 / 3.0) * s * ((1 - x)[None, :] * tt) ** 1.5
    arg = np.where(tt > tc, arg_after, arg_before)
    y = np.where(arg > 173.0, 1.0, -np.expm1(-arg))
    integral = np.trapz(y, x, axis=1)
    e = sv * np.minimum(t, tc) * g * integral / vm
    return np.where(e > 173.0, vm, vm * (1 - np.exp(-e)))


def best(fn, rounds):
    times = []
    for _ in range(rounds):
        t0 = time.perf_counter()
        fn()
        times.append(time.perf_counter() - t0)
    return statistics.median(times) * 1000.0


def main():
    prog = sys.argv[1] if len(sys.argv) > 1 else "build/bench/steel_routines_bench"
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    temps = 474.3 + 2.5 * np.arange(240)
    tm = 800.0 - 0.5 * np.arange(1000)
    ti = 1.0 + 100.0 * ((tm - 550.0) / 250.0) ** 2
    times = 0.001 * np.arange(1, 10001)
    gmax, x4, x0 = mucg(temps.copy())
    assert np.all(np.isfinite(gmax)) and np.all(x0 > 0)
    cct = ttt_to_cct(ti, tm, 813.9, 813.9, 350.0)
    assert len(cct) > 0
    py = {
        "BM_Mucg": best(lambda: mucg(temps.copy()), rounds),
        "BM_TttToCct": best(lambda: ttt_to_cct(ti, tm, 813.9, 813.9, 350.0), rounds),
        "BM_Wkinetic": best(lambda: wkinetic(1e10, times, 1e-6, 1e-7, 0.8, 1e5), rounds),
    }
    cpp = {}
    for _ in range(rounds):
        out = subprocess.run([prog, "--benchmark_format=json"], capture_output=True, text=True, check=True)
        for b in json.loads(out.stdout)["benchmarks"]:
            cpp.setdefault(b["name"].split("/")[0], []).append(b["real_time"])
    print(f"{'routine':<14}{'C++ ms':>12}{'numpy ms':>12}{'ratio':>9}")
    for name, p in py.items():
        c = statistics.median(cpp[name])
        print(f"{name:<14}{c:12.3f}{p:12.3f}{c / p:9.3f}")


if __name__ == "__main__":
    main()

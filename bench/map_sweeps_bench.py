#!/usr/bin/python3
"""Times the table sweeps of MAP items 13, 8 and 3 (build/bench/map_sweeps_bench)
against the same sweeps in numpy/scipy and prints the times and the ratios
(C++ time / numpy time: below 1 the procedure is faster).

Usage: bench/map_sweeps_bench.py [path of the program] [rounds]
(defaults build/bench/map_sweeps_bench, 3 rounds). Build the program with
-DKOLVA_BUILD_BENCH=ON. Needs numpy and scipy (Debian: python3-numpy,
python3-scipy).

  item 13  carbon diffusivity of the X80 steel at 1100 temperatures and the
           Arrhenius diffusivity beside it, vectorised over the temperatures
  item 8   driving force and To' carbon of the X80 steel at 240 temperatures
           (the vectorised Newton steps of bench/steel_routines_bench.py)
  item 3   1D and 3D parabolic thickening constants at 400 temperatures, the
           Newton steps vectorised over the temperatures, scipy's erf
Every sweep ends in np.savetxt of its table (a header line and one line of
E15.8 values per temperature), as the program writes its table.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

try:
    import numpy as np
    from scipy.special import erf
except ImportError:
    sys.exit(f"{sys.executable} lacks numpy or scipy: run this script with /usr/bin/python3 "
             "(Debian packages python3-numpy, python3-scipy)")

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import steel_routines_bench as srb  # noqa: E402  (omega, delta, mucg in numpy)

R = srb.R
f32 = srb.f32
X80 = srb.X80
KB, PLANCK, JUMP2 = 1.3806488e-23, 6.62606957e-34, 1.4861535943901984e-14


def cg(x, t, w):
    aj = 1.0 - np.exp(-w / (R * t))
    d = srb.delta(x, aj)
    return 5.0 * np.log((1.0 - 2.0 * x) / x) + 6.0 * np.log((3.0 * x - 1.0 + d) / (1.0 + d - 3.0 * x)) \
        + (38575.0 - f32(13.48) * t) / (R * t) + 6.0 * w / (R * t)


def dcg(x, t, w):
    aj = 1.0 - np.exp(-w / (R * t))
    d = srb.delta(x, aj)
    dp = (2.0 * x - 2.0 - 4.0 * aj + 16.0 * aj * x) / (2.0 * d)
    return 6.0 * ((dp + 3.0) / (3.0 * x - 1.0 + d) - (dp - 3.0) / (1.0 + d - 3.0 * x)) \
        - (10.0 / (1.0 - 2.0 * x) + 5.0 / x)


def diffus(x, t, w):
    theta = x / (1.0 - x)
    a = np.exp(cg(x, t, w))
    ap = a * dcg(x, t, w)
    e = np.exp(-w / (R * t))
    z = 12.0
    return (KB * t / PLANCK) * np.exp(-21230.0 / t) * JUMP2 * 1e-4 * (
        a * (1.0 + z * (1.0 + theta) / (1.0 - (z / 2 + 1) * theta + (z / 2) * (z / 2 + 1) * e * theta * theta))
        + ap / (1.0 + theta))


def save(path, header, cols):
    np.savetxt(path, np.column_stack(cols), fmt="%15.8E", delimiter=", ", header=header, comments=" ")


def item13(path):
    w, x, _, _ = srb.omega(X80)
    t = np.arange(1, 1101) + 300.0 + 273.0
    d = diffus(x, t, w)
    dm = f32(1.5e-5) * np.exp(-142100.0 / (f32(8.31) * t))
    save(path, "Temperature(C) DIF(m2.s-1) DIFmilit(m2.s-1)", (t - 273.0, d, dm))


def item8(path):
    t = np.arange(1, 401) + 673.0
    keep = (t <= 920) & ~np.isin(t, (759, 760, 833, 834, 835, 836, 837))
    t = t[keep]
    gmax, x4, _ = srb.mucg(t.copy())
    save(path, "Temperature GMAX XTO400", (t - 273.0, gmax, 100.0 * x4))


def newton_1d(om, n):
    sq = np.sqrt(np.pi)
    p = np.full(n, f32(0.51466))
    live = np.ones(n, dtype=bool)
    r = np.zeros(n)
    for _ in range(21):
        if not live.any():
            break
        q = p[live]
        e = np.exp(q * q) * (1.0 - erf(q))
        rq = q * e - om / sq
        pn = q - rq / ((2.0 * q * q + 1.0) * e - 2.0 * q / sq)
        r[live] = rq
        done = pn == q
        idx = np.nonzero(live)[0]
        p[idx[~done]] = pn[~done]
        live[idx[done]] = False
    return p, r


def newton_3d(om, n):
    sp, sp2 = f32(1.772453), 3.5449062046829956
    p = np.full(n, f32(0.51466))
    live = np.ones(n, dtype=bool)
    r = np.zeros(n)
    for _ in range(30):
        if not live.any():
            break
        q = p[live]
        e, c = np.exp(q * q), 1.0 - erf(q)
        rq = (1.0 - sp * q * e * c) * 2.0 * q * q - om
        d = 4.0 * q * (q * q + 1.0) - (2.0 * q * q + 3.0) * c * sp2 * q * q * e
        step = rq / d
        idx = np.nonzero(live)[0]
        p[idx] = q - step
        r[idx] = rq
        live[idx[np.abs(step) < 1e-6]] = False
    return p, r


def item3(path, xgag=0.008, xaga=0.001):
    t = np.arange(1, 401) + 773.0
    w, xbar, _, _ = srb.omega(X80)
    xbar = np.trunc(10000.0 * xbar) / 10000.0
    d = diffus(xbar, t, w)
    om = (xgag - xbar) / (xgag - xaga)
    p1, r1 = newton_1d(om, len(t))
    p3, r3 = newton_3d(om, len(t))
    save(path, "Temperature 1D err1d 3D err3d", (t - 273.0, 2 * p1 * np.sqrt(d), r1, 2 * p3 * np.sqrt(d), r3))


def best(fn, rounds):
    times = []
    for _ in range(rounds):
        t0 = time.perf_counter()
        fn()
        times.append(time.perf_counter() - t0)
    return statistics.median(times) * 1000.0


def main():
    prog = sys.argv[1] if len(sys.argv) > 1 else "build/bench/map_sweeps_bench"
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    with tempfile.TemporaryDirectory() as tmp:
        sweeps = {
            "BM_Item13Diffusivity": lambda: item13(os.path.join(tmp, "carbon_diff_austenite.txt")),
            "BM_Item8DrivingForce": lambda: item8(os.path.join(tmp, "Critical_DF_bainite.txt")),
            "BM_Item3Thickening": lambda: item3(os.path.join(tmp, "thickening_rate.txt")),
        }
        py = {name: best(fn, rounds) for name, fn in sweeps.items()}
    cpp = {}
    # The driving-force sweep meets temperatures where the To search stops at
    # its cap and says so on the console: the results go to a file.
    with tempfile.TemporaryDirectory() as tmp:
        result = os.path.join(tmp, "result.json")
        for _ in range(rounds):
            subprocess.run([prog, "--benchmark_out=" + result, "--benchmark_out_format=json"],
                           stdout=subprocess.DEVNULL, check=True)
            with open(result) as f:
                for b in json.load(f)["benchmarks"]:
                    cpp.setdefault(b["name"].split("/")[0], []).append(b["real_time"])
    print(f"{'sweep':<22}{'C++ ms':>12}{'numpy ms':>12}{'ratio':>9}")
    for name, p in py.items():
        c = statistics.median(cpp[name])
        print(f"{name:<22}{c:12.3f}{p:12.3f}{c / p:9.3f}")


if __name__ == "__main__":
    main()

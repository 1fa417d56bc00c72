#!/usr/bin/python3
"""Times the Rosenthal core and tables (build/bench/rosenthal_bench) against
the same work in numpy, and the grain-growth history against numpy, and
prints the times and the ratios (C++ time / numpy time: below 1 the
procedure is faster).

Usage: bench/rosenthal_bench.py [path of the program] [rounds]
(defaults build/bench/rosenthal_bench, 3 rounds). Build the program with
-DKOLVA_BUILD_BENCH=ON. Needs numpy (Debian: python3-numpy).

  core          10,000 log-spaced times x 100 positions across the HAZ:
                grids, zones, peak temperatures, cycles and the central
                differences of half-width 2 (vectorised numpy)
  core + tables the same, then the temperature and rate tables (rows 4 on,
                17 significant digits) written with np.savetxt
  grain history TiN and two Nb(C,N) populations and the grain size over
                10^6 points: a step-by-step recurrence, which numpy can
                only run as a Python loop over precomputed laws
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
except ImportError:
    sys.exit(f"{sys.executable} has no numpy: run this script with /usr/bin/python3 (Debian package python3-numpy)")

E = 2.718281828459045


def core(ndim2=100, n=10000):
    p, t0, teta, t85 = 10800.0, 503.0, 513.0, 6.9804799601708485
    q = t85 * teta
    l = np.arange(1, n + 1, dtype=float)
    ti = 10.0 ** (l * 4.0 / n - 2.0)
    ti[0] = 0.01
    radius = 2e-6 * l
    tp = np.minimum(t0 + 0.9 * p * 0.23419932609727667 / (37440 * radius**2), 1793.0)
    fusion = int(np.argmax(tp[1:] - 1793 < -1)) + 1
    k = fusion + 1 + int(np.argmax(tp[fusion] - tp[fusion + 1:] > 670))
    haz = radius[k] - radius[fusion]
    y = np.arange(1, ndim2 + 1) * haz / ndim2 + radius[fusion]
    idx = np.searchsorted(radius, y, side="right")
    tpr = tp[idx]
    tt = t0 + (q / ti[:, None]) * np.exp(-q / (E * ti[:, None] * (tpr[None, :] - t0)))
    rate = np.zeros_like(tt)
    rate[2:-2] = (tt[4:] - tt[:-4]) / (ti[4:] - ti[:-4])[:, None]
    return ti, tt, rate


def core_tables(folder):
    ti, tt, rate = core()
    np.savetxt(os.path.join(folder, "T.txt"), np.column_stack([ti[3:], tt[3:] - 273]), fmt="%.17g",
               header="TI(s)".ljust(20000), comments="")
    np.savetxt(os.path.join(folder, "R.txt"), np.column_stack([ti[3:], rate[3:]]), fmt="%.17g",
               header="TI(s)".ljust(20000), comments="")


def grain_history(n=1000000):
    R = 8.314462835793352
    ti = np.arange(n) * 1e-4
    t = 1073 + 500 * np.arange(n) / n
    dnb = 4.2e-4 * np.exp(-286000 / (R * t))
    dti = 2.8e-4 * np.exp(-286000 / (R * t))
    ks_nb = 10 ** (4.55 - 10345.6 / t)
    ks_ti = 10 ** (4.65 - 15326.6 / t)
    mob = 120 * np.exp(-350000 / (R * t))
    r = [9.8e-8, 3.39e-9, 3.84e-8]
    rate = [0.0, 0.0, 0.0]
    d = 5e-6
    dd = 0.0
    for i in range(n):
        for k in range(3):
            if i and rate[k] < 0:
                r[k] = max(r[k] + (ti[i] - ti[i - 1]) * rate[k], 1e-10)
        if i and dd >= 0:
            d += dd * (ti[i] - ti[i - 1])
        ws = ks_nb[i] * 1e-4 / 6e-4
        rate[0] = dnb[i] / r[0] * (1e-4 - ws)
        rate[1] = dnb[i] / r[1] * (1e-4 - ws)
        rate[2] = dti[i] / r[2] * (1e-4 - ks_ti[i])
        dd = 0.5 * mob[i] * (4 / d - 12 * (1e-4 / r[0] + 1e-4 / r[1] + 1e-4 / r[2]))
    return d


def timed(f, *a):
    start = time.perf_counter()
    f(*a)
    return time.perf_counter() - start


def main():
    prog = sys.argv[1] if len(sys.argv) > 1 else "build/bench/rosenthal_bench"
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    names = {"core": "BM_RosenthalCore", "core + tables": "BM_RosenthalCoreAndTables",
             "grain history": "BM_GrainHistory"}
    ratios = {k: [] for k in names}
    times = {k: [] for k in names}
    with tempfile.TemporaryDirectory() as folder:
        for _ in range(rounds):
            out = subprocess.run([prog, "--benchmark_format=json"], capture_output=True, text=True, check=True)
            cpp = {b["name"]: b["real_time"] / 1000.0 for b in json.loads(out.stdout)["benchmarks"]}
            py = {"core": min(timed(core) for _ in range(5)),
                  "core + tables": timed(core_tables, folder),
                  "grain history": timed(grain_history)}
            for k, b in names.items():
                ratios[k].append(cpp[b] / py[k])
                times[k].append((cpp[b], py[k]))
    print(f"{'work':16} {'C++ s':>10} {'numpy s':>10} {'ratio':>8}")
    for k in names:
        c = statistics.median(t[0] for t in times[k])
        p = statistics.median(t[1] for t in times[k])
        print(f"{k:16} {c:10.4f} {p:10.4f} {statistics.median(ratios[k]):8.3f}")


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Times the grain-size histograms (build/bench/grain_stats_bench) and
numpy.histogram on the same edges and the same 100,000 diameters, and prints
the times and the ratios (C++ time / numpy time: below 1 the procedure is
faster).

Usage: bench/grain_stats_bench.py [path of the program] [rounds]
(defaults build/bench/grain_stats_bench, 5 rounds). Build the program with
-DKOLVA_BUILD_BENCH=ON. Needs numpy (Debian: python3-numpy).

  binsize1 linear  200 bins of width span/199 from the smallest diameter
  binsize1 log     50 bins with edges 10^(log10 min + D k/50)
  binsize scan     the 499 trial widths lmax/k, k = 2..500, each binned from 0
                   (numpy: one histogram per width on its edges), plus the
                   histogram of 1 um bins

The procedures compare values and edges as float32 (binsize1) or double
(binsize), numpy in double: the check prints how many bins differ.

Both sides are timed as wall-clock time of a batch lasting at least MIN_TIME
seconds divided by its calls; each ratio is formed within its round and the
table shows the median over the rounds.
"""
import json
import math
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

MIN_TIME = 0.3


def load(program):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "d.bin")
        subprocess.run([program, "--data", path], check=True)
        return np.fromfile(path, dtype=np.float64)


def edges(d):
    lo, hi = float(d.min()), float(d.max())
    w = (hi - lo) / 199
    n = math.floor((hi - lo) / w + 0.5) + 1
    lin = lo + np.arange(n + 1) * w
    dd = math.log10(hi) - math.log10(lo)
    log = np.array([math.pow(10.0, math.log10(lo) + dd * k / 50) for k in range(51)])
    return lin, log


def scan(d):
    lmax = float(d.max()) + 0.0001
    for k in range(2, 501):
        delta = lmax / k
        nk = int(lmax / delta)
        t, _ = np.histogram(d, bins=np.arange(nk + 1) * delta)
        m = t.sum() / nk
        _ = (2 * m - np.sum((t - m) ** 2) / nk) / delta ** 2
    n = math.floor(lmax) + 1
    return np.histogram(d, bins=np.arange(n + 1) * 1.0)


def per_call(f):
    calls, start = 0, time.perf_counter()
    while True:
        f()
        calls += 1
        elapsed = time.perf_counter() - start
        if elapsed >= MIN_TIME:
            return elapsed / calls


def cpp_times(program):
    run = subprocess.run([program, "--benchmark_format=json", f"--benchmark_min_time={MIN_TIME}"],
                         check=True, capture_output=True, text=True)
    return {b["name"].split("/")[0]: b["real_time"] * 1e-3 for b in json.loads(run.stdout)["benchmarks"]}


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "build/bench/grain_stats_bench"
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    d = load(program)
    lin, log = edges(d)
    run = subprocess.run([program, "--counts"], check=True, capture_output=True, text=True)
    mine = {l.split()[0]: np.array([float(x) for x in l.split()[1:]]) for l in run.stdout.splitlines()}
    ref_lin, _ = np.histogram(d, bins=lin)
    ref_log, _ = np.histogram(d, bins=log)
    print(f"same work checked: bins that differ (float32 vs double edges): linear "
          f"{int(np.sum(mine['linear'] != ref_lin))} of {len(ref_lin)}, log "
          f"{int(np.sum(mine['log'] != ref_log))} of {len(ref_log)}")
    numpy_work = {
        "BM_binsize1_linear": lambda: np.histogram(d, bins=lin),
        "BM_binsize1_log": lambda: np.histogram(d, bins=log),
        "BM_binsize": lambda: scan(d),
    }
    labels = {"BM_binsize1_linear": "binsize1 lin", "BM_binsize1_log": "binsize1 log", "BM_binsize": "binsize scan"}
    results = {k: [] for k in numpy_work}
    for _ in range(rounds):
        c = cpp_times(program)
        for k, f in numpy_work.items():
            results[k].append((c[k], per_call(f)))
    print(f"numpy {np.__version__}; {len(d)} diameters; median of {rounds} rounds")
    print(f"{'procedure':<14} {'C++ ms':>9} {'numpy ms':>9} {'C++/numpy':>10}")
    for k, r in results.items():
        print(f"{labels[k]:<14} {statistics.median(v[0] for v in r) * 1e3:9.2f} "
              f"{statistics.median(v[1] for v in r) * 1e3:9.2f} {statistics.median(v[0] / v[1] for v in r):10.3f}")


if __name__ == "__main__":
    main()

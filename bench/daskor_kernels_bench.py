#!/usr/bin/python3
"""Times the multi-file calculations (build/bench/daskor_kernels_bench) and
numpy doing the same work on the same data, and prints the times and the
ratios (C++ time / numpy time: below 1 the procedure is faster).

Usage: bench/daskor_kernels_bench.py [path of the program] [rounds] [gnuplot files]
(defaults build/bench/daskor_kernels_bench, 7 rounds, 2 files for the
gnuplot-bound timing; 0 skips it). Build the program with
-DKOLVA_BUILD_BENCH=ON. Needs numpy (Debian: python3-numpy).

Data: 10 files of 100,000 lines and 4 columns, held as numpy holds such a
matrix best: one Fortran-ordered array (line, column, file), the result array
allocated once. The numpy forms are the usual fast ones:
  smooth W    cumulative-sum moving mean of every column of every file
  derivative  sliced central difference over 2*5 lines, NaN at the ends
  integrate   cumulative trapezoids over 5 lines divided by 5, NaN first
  operation5  copy, Y times 2 in every file
  operation8  copy, every Y shifted through file 3's value at line 100
The calculations copy the loaded lines into their result first; numpy does
the same with one copyto of the whole array.

Both sides are timed the same way: wall-clock time of a batch of calls that
lasts at least MIN_TIME seconds, divided by the number of calls. The kernels
are memory-bound and the machine may be busy: each round times every kernel
on both sides one right after the other, each ratio is formed within its
round, and the table shows the median over the rounds.
"""
import json
import statistics
import subprocess
import sys
import time

try:
    import numpy as np
except ImportError:
    sys.exit(f"{sys.executable} has no numpy: run this script with /usr/bin/python3 (Debian package python3-numpy)")

LINES, COLUMNS, FILES = 100000, 4, 10
MIN_TIME = 0.3  # seconds per timed batch
STEP = 5
WINDOWS = [2, 50, 1000]


def make_data():
    """The same formula as sample() in daskor_kernels_bench.cpp."""
    f = np.empty((LINES, COLUMNS, FILES), order="F")
    x = np.arange(1, LINES + 1, dtype=np.float64)
    for i in range(1, FILES + 1):
        f[:, 0, i - 1] = 1e-3 * x + 0.1 * i
        f[:, 1, i - 1] = np.sin(0.37 * x + i) + 2.0
        f[:, 2, i - 1] = np.cos(1.3e-3 * x) * i
        f[:, 3, i - 1] = 1e-4 * x * i - 3.0
    return f


def np_smooth(f, out, w, c):
    m = LINES - w + 1
    for i in range(FILES):
        for k in range(COLUMNS):
            np.cumsum(f[:, k, i], out=c[1:])
            o = out[:m, k, i]
            np.subtract(c[w:], c[:-w], out=o)
            o *= 1.0 / w
    return m


def np_derivative(f, out, s=STEP):
    np.copyto(out, f)
    for i in range(FILES):
        x, y, o = f[:, 0, i], f[:, 1, i], out[:, 1, i]
        np.divide(y[2 * s:] - y[:-2 * s], x[2 * s:] - x[:-2 * s], out=o[s:LINES - s])
        o[:s] = np.nan
        o[LINES - s:] = np.nan


def np_integrate(f, out, s=STEP):
    np.copyto(out, f)
    for i in range(FILES):
        x, y, o = f[:, 0, i], f[:, 1, i], out[:, 1, i]
        t = x[s:] - x[:-s]
        t *= 0.5
        t *= y[s:] + y[:-s]
        np.cumsum(t, out=o[s:])
        o[s:] /= s
        o[:s] = np.nan


def np_operation(f, out, code):
    np.copyto(out, f)
    if code == 5:
        np.multiply(f[:, 1, :], 2.0, out=out[:, 1, :])
    else:
        ref, w = 2, 99  # file 3, line 100
        for i in range(FILES):
            if i != ref:
                np.add(f[:, 1, i], f[w, 1, ref] - f[w, 1, i], out=out[:, 1, i])


def batch_time(fn):
    number = 1
    while True:
        t0 = time.perf_counter()
        for _ in range(number):
            fn()
        t = time.perf_counter() - t0
        if t >= MIN_TIME:
            return t / number
        number *= 2 if t < MIN_TIME / 10 else max(2, int(1.4 * MIN_TIME / t))


def cpp_times(program, name):
    run = subprocess.run([program, f"--benchmark_filter=^{name}(/real_time)?$", "--benchmark_format=json",
                          f"--benchmark_min_time={MIN_TIME}"],
                         check=True, capture_output=True, text=True)
    times = {}
    for b in json.loads(run.stdout)["benchmarks"]:
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
        times[b["name"].replace("/real_time", "")] = b["real_time"] * scale
    return times


def check_same_work(program, f, out, c):
    run = subprocess.run([program, "--checksums"], check=True, capture_output=True, text=True)
    cpp = {name: float(v) for name, v in (line.split() for line in run.stdout.splitlines())}
    ref = {}
    for w in WINDOWS:
        m = np_smooth(f, out, w, c)
        ref[f"smooth{w}"] = out[:m].sum()
    np_derivative(f, out)
    ref["derivative"] = np.nansum(out)
    np_integrate(f, out)
    ref["integrate"] = np.nansum(out)
    for code in (5, 8):
        np_operation(f, out, code)
        ref[f"operation{code}"] = out.sum()
    worst = max(abs(cpp[k] - ref[k]) / abs(ref[k]) for k in ref)
    print(f"same work checked: largest relative difference of the sums {worst:.1e}")
    if worst > 1e-9:
        sys.exit(f"numpy and the procedures do not compute the same results: {cpp} {ref}")


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "build/bench/daskor_kernels_bench"
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    gnuplot_files = int(sys.argv[3]) if len(sys.argv) > 3 else 2
    f = make_data()
    out = np.zeros_like(f, order="F")
    c = np.zeros(LINES + 1)
    check_same_work(program, f, out, c)

    kernels = [(f"BM_smoothnfiles2/{w}", f"smooth {w}", lambda w=w: np_smooth(f, out, w, c)) for w in WINDOWS]
    kernels += [
        (f"BM_derivative/{STEP}", f"derivative {STEP}", lambda: np_derivative(f, out)),
        (f"BM_integrate/{STEP}", f"integrate {STEP}", lambda: np_integrate(f, out)),
        ("BM_operation/5", "operation 5", lambda: np_operation(f, out, 5)),
        ("BM_operation/8", "operation 8", lambda: np_operation(f, out, 8)),
    ]
    rows = {name: [] for name, _, _ in kernels}
    for _ in range(rounds):
        for name, _, fn in kernels:
            rows[name].append((cpp_times(program, name)[name], batch_time(fn)))

    med = statistics.median
    print(f"numpy {np.__version__}; {FILES} files x {LINES} lines x {COLUMNS} columns; "
          f"milliseconds per call, medians of {rounds} rounds (ratios formed per round)")
    print(f"{'kernel':<14} {'C++':>9} {'numpy':>9} {'C++/numpy':>10}")
    for name, label, _ in kernels:
        r = rows[name]
        print(f"{label:<14} {med(v[0] for v in r) * 1e3:9.2f} {med(v[1] for v in r) * 1e3:9.2f}"
              f" {med(v[0] / v[1] for v in r):10.2f}")

    if gnuplot_files > 0:
        run = subprocess.run([program, "--gnuplot-seconds", str(gnuplot_files)], check=True, capture_output=True,
                             text=True)
        print(f"gnuplot-bound, {gnuplot_files} files of {LINES} lines:")
        print(run.stdout, end="")


if __name__ == "__main__":
    main()

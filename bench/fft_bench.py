#!/usr/bin/env python3
"""Runs the transform benchmark and numpy's rfft on the same signal in one go
and prints the time per call and the ratios.

Usage: python3 bench/fft_bench.py [path of the fft_bench program]
(a python3 with numpy, e.g. /usr/bin/python3 on Debian)
(default: build/bench/fft_bench). Build it with -DKOLVA_BUILD_BENCH=ON.
"""
import json
import subprocess
import sys
import timeit

import numpy as np

SIZES = [1024 * 2**k for k in range(7)]


def signal(n, shift=0):
    # The same formula as sample() in fft_bench.cpp, j = 1..n.
    x = np.arange(1 + shift, n + 1 + shift, dtype=np.float64)
    return np.sin(0.37 * x) + 0.25 * np.cos(1.3e-3 * x * x) - 1e-4 * x


def numpy_time(fn, min_seconds=0.2):
    """Seconds per call: repeat until a batch takes min_seconds, best of 5."""
    number = 1
    while True:
        t = timeit.timeit(fn, number=number)
        if t >= min_seconds:
            break
        number *= 2
    return min(timeit.repeat(fn, number=number, repeat=5)) / number


def numpy_xcros(a, b, w):
    return np.fft.irfft(np.fft.rfft(a) * np.conj(np.fft.rfft(b)) * w, len(a))


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "build/bench/fft_bench"
    run = subprocess.run(
        [program, "--benchmark_format=json", "--benchmark_min_time=0.2"],
        check=True, capture_output=True, text=True)
    cpp = {}
    for b in json.loads(run.stdout)["benchmarks"]:
        name, n = b["name"].rsplit("/", 1)
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
        cpp[(name, int(n))] = b["real_time"] * scale

    print(f"numpy {np.__version__}; times in microseconds per call")
    print(f"{'n':>6} {'forward':>9} {'fftw1plan':>9} {'np.rfft':>9} {'fwd/fftw':>8} {'fwd/np':>7}"
          f" {'xcros':>9} {'np.xcros':>9} {'xc/fftw':>8} {'xc/np':>6} {'xc/npxc':>7}")
    for n in SIZES:
        x = signal(n)
        a, b = signal(n, 17), signal(n)
        w = np.ones(n // 2 + 1)
        t_np = numpy_time(lambda: np.fft.rfft(x))
        t_npx = numpy_time(lambda: numpy_xcros(a, b, w))
        t_fwd = cpp[("BM_dft_real1d_forward", n)]
        t_bare = cpp[("BM_fftw_one_plan", n)]
        t_xc = cpp[("BM_xcros_real1d", n)]
        print(f"{n:>6} {t_fwd*1e6:9.2f} {t_bare*1e6:9.2f} {t_np*1e6:9.2f} {t_fwd/t_bare:8.2f} {t_fwd/t_np:7.2f}"
              f" {t_xc*1e6:9.2f} {t_npx*1e6:9.2f} {t_xc/t_bare:8.2f} {t_xc/t_np:6.2f} {t_xc/t_npx:7.2f}")


if __name__ == "__main__":
    main()

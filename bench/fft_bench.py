#!/usr/bin/python3
"""Times the transform procedures (build/bench/fft_bench) and numpy doing the
same work on the same signals, and prints the times and the ratios.

Usage: bench/fft_bench.py [path of the fft_bench program] [rounds]
(default build/bench/fft_bench, 5 rounds). Build the program with
-DKOLVA_BUILD_BENCH=ON. Needs numpy (Debian: python3-numpy).

Both sides are timed the same way: wall-clock time of a batch of calls that
lasts at least MIN_TIME seconds, divided by the number of calls (Google
Benchmark's real_time on the C++ side). The machine may be busy: each round
times every size on both sides one after the other, each ratio is formed
within its round, and the table shows the median over the rounds.

  fwd/fftw   dft_real1d_forward against a bare FFTW loop that keeps one plan
             (targets: <= 2 at 1024 points, <= 1.3 from 4096 up)
  np/xcros   numpy's correlation (rfft of both signals, cross-spectrum,
             magnitude, phase, band pass with weights kept per length and
             rate as the procedure keeps them, irfft) against xcros_real1d
             (target: >= 1.5)
"""
import functools
import json
import statistics
import subprocess
import sys
import time

try:
    import numpy as np
except ImportError:
    sys.exit(f"{sys.executable} has no numpy: run this script with /usr/bin/python3 (Debian package python3-numpy)")

SIZES = [1024 * 2**k for k in range(7)]
MIN_TIME = 0.1  # seconds per timed batch
SR = 100  # MHz, as in fft_bench.cpp


def signal(n, shift=0):
    # The same formula as sample() in fft_bench.cpp, j = 1..n.
    x = np.arange(1 + shift, n + 1 + shift, dtype=np.float64)
    return np.sin(0.37 * x) + 0.25 * np.cos(1.3e-3 * x * x) - 1e-4 * x


@functools.lru_cache(maxsize=16)
def band_weights(n, sr):
    """The band pass of xcros_real1d: a high pass at 4 MHz (order 20) and a
    low pass at 25 MHz (order 40) on the axis (i-1) (sr/2) / (n/2+1). Kept
    per (n, sr), as the procedure keeps them."""
    m = n // 2 + 1
    fx = np.arange(m) * (sr * 1e6 / 2.0) / m
    return 1.0 - 1.0 / (1.0 + (fx / 4e6) ** 20), 1.0 / (1.0 + (fx / 2.5e7) ** 40)


def numpy_xcros(a, b, sr=SR):
    """What xcros_real1d computes, written for speed: the cross-spectrum
    X1 conj(X2), its magnitude and phase, the band pass, the backward
    transform; in place wherever numpy allows."""
    n = len(a)
    cros = np.fft.rfft(a)
    other = np.fft.rfft(b)
    cros *= np.conjugate(other, out=other)
    mag = np.abs(cros)
    pha = np.arctan2(cros.imag, cros.real)
    high, low = band_weights(n, sr)
    cros *= high
    cros *= low
    return np.fft.irfft(cros, n), mag, pha


def batch_time(fn):
    """Seconds per call: the number of calls doubles until a batch lasts
    MIN_TIME (as Google Benchmark grows its iteration count)."""
    number = 1
    while True:
        t0 = time.perf_counter()
        for _ in range(number):
            fn()
        t = time.perf_counter() - t0
        if t >= MIN_TIME:
            return t / number
        number *= 2 if t < MIN_TIME / 10 else max(2, int(1.4 * MIN_TIME / t))


def cpp_times(program, n):
    run = subprocess.run(
        [program, f"--benchmark_filter=/{n}$", "--benchmark_format=json",
         f"--benchmark_min_time={MIN_TIME}"],
        check=True, capture_output=True, text=True)
    times = {}
    for b in json.loads(run.stdout)["benchmarks"]:
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
        times[b["name"].rsplit("/", 1)[0]] = b["real_time"] * scale
    return times


def check_same_work(program, n=4096):
    """The numpy correlation must give what the program computes."""
    run = subprocess.run([program, "--dump-xcros", str(n)], check=True, capture_output=True, text=True)
    v = np.array([float(t) for t in run.stdout.split()])
    m = n // 2 + 1
    xc, mag, pha = v[:n], v[n:n + m], v[n + m:]
    ref_xc, ref_mag, ref_pha = numpy_xcros(signal(n, 17), signal(n))
    d_xc = np.max(np.abs(xc - ref_xc)) / np.max(np.abs(ref_xc))
    d_mag = np.max(np.abs(mag - ref_mag)) / np.max(ref_mag)
    big = ref_mag > 1e-9 * np.max(ref_mag)
    d_pha = np.max(np.abs(np.angle(np.exp(1j * (pha[big] - ref_pha[big])))))
    print(f"same work checked at n = {n}: relative differences xcros {d_xc:.1e}, mag {d_mag:.1e},"
          f" pha {d_pha:.1e} rad")
    if max(d_xc, d_mag, d_pha) > 1e-9:
        sys.exit("numpy and xcros_real1d do not compute the same correlation")


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "build/bench/fft_bench"
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    check_same_work(program)
    rows = {n: [] for n in SIZES}
    for _ in range(rounds):
        for n in SIZES:
            c = cpp_times(program, n)
            x = signal(n)
            a, b = signal(n, 17), signal(n)
            t_np = batch_time(lambda: np.fft.rfft(x))
            t_npx = batch_time(lambda: numpy_xcros(a, b))
            rows[n].append((c["BM_dft_real1d_forward"], c["BM_fftw_one_plan"], t_np, c["BM_xcros_real1d"], t_npx))

    med = statistics.median
    print(f"numpy {np.__version__}; microseconds per call, medians of {rounds} rounds (ratios formed per round)")
    print(f"{'n':>6} {'forward':>9} {'fftw1plan':>9} {'np.rfft':>9} {'fwd/fftw':>8} {'fwd/np':>7}"
          f" {'xcros':>9} {'np.xcros':>9} {'np/xcros':>8}")
    for n in SIZES:
        r = rows[n]
        col = [med(v[i] for v in r) * 1e6 for i in range(5)]
        fwd_fftw = med(v[0] / v[1] for v in r)
        fwd_np = med(v[0] / v[2] for v in r)
        np_xc = med(v[4] / v[3] for v in r)
        print(f"{n:>6} {col[0]:9.2f} {col[1]:9.2f} {col[2]:9.2f} {fwd_fftw:8.2f} {fwd_np:7.2f}"
              f" {col[3]:9.2f} {col[4]:9.2f} {np_xc:8.2f}")


if __name__ == "__main__":
    main()

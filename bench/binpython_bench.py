#!/usr/bin/python3
"""Times the table steps of the binary A-scan conversion
(build/bench/binpython_bench) against numpy doing the same on the same dump,
and prints the times and the ratio (C++ time / numpy time: below 1 the
procedure is faster).

Usage: bench/binpython_bench.py [path of the program] [rounds]
(defaults build/bench/binpython_bench, 3 rounds). Build the program with
-DKOLVA_BUILD_BENCH=ON. Needs numpy (Debian: python3-numpy).

  tables  2,000 waveforms of 4,096 samples: the python dump read back, the
          bang gate (truncated counts) and volts in float32, the alignment
          on given triggers, the waveform blocks and the sample table
          written (numpy: np.savetxt, 17 digits for times, 9 for volts)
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

UP = 3.5


def tables(folder, trig):
    with open(os.path.join(folder, "US_bench.txt")) as f:
        lines = f.read().split("\n", 5)
    size, sc, sr, vc = int(lines[0]), int(lines[2]), int(lines[3]), float(lines[4])
    vals = np.fromstring(lines[5].strip()[1:-1], dtype=np.int64, sep=",")
    nwf = (size - 172) // 2 // sc
    wave = vals[: nwf * sc].reshape(nwf, sc)[: nwf - 1]
    tti = np.arange(1, sc + 1) * (1e6 / sr)
    tab = (np.trunc(wave / (1.0 + np.exp(-60.0 * (tti - UP)))) * vc).astype(np.float32)
    nh = sc // 2 + 1
    al = np.zeros((nwf - 1, nh), np.float32)
    i0 = np.searchsorted(tti[:nh], trig[: nwf - 1], side="right")
    for j in range(nwf - 1):
        al[j, : nh - i0[j]] = tab[j, i0[j]:nh]
    with open(os.path.join(folder, "Filt_ASCII_np.txt"), "w") as f:
        for j in range(nwf - 1):
            np.savetxt(f, np.column_stack([tti[:nh], al[j]]), fmt="%.17g %.9g")
            f.write("\n\n")
    np.savetxt(os.path.join(folder, "ASCII_np.txt"), np.column_stack([tti[:nh], al.T]),
               fmt=["%.17g"] + ["%.9g"] * (nwf - 1))


def main():
    prog = sys.argv[1] if len(sys.argv) > 1 else "build/bench/binpython_bench"
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    cpp_t, py_t, ratios = [], [], []
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([prog, "--data", folder], check=True)
        trig = np.loadtxt(os.path.join(folder, "trig.txt"))
        for _ in range(rounds):
            # The procedures draw their progress bars on standard output: the
            # results go to a file.
            res = os.path.join(folder, "result.json")
            subprocess.run([prog, "--benchmark_out=" + res, "--benchmark_out_format=json"], check=True,
                           stdout=subprocess.DEVNULL)
            with open(res) as f:
                cpp = {b["name"]: b["real_time"] / 1000.0 for b in json.load(f)["benchmarks"]}
            c = cpp["BM_BinpythonTables/iterations:1/real_time"]
            start = time.perf_counter()
            tables(folder, trig)
            p = time.perf_counter() - start
            cpp_t.append(c)
            py_t.append(p)
            ratios.append(c / p)
    print(f"{'work':10} {'C++ s':>10} {'numpy s':>10} {'ratio':>8}")
    print(f"{'tables':10} {statistics.median(cpp_t):10.4f} {statistics.median(py_t):10.4f} "
          f"{statistics.median(ratios):8.3f}")


if __name__ == "__main__":
    main()

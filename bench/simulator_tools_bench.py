#!/usr/bin/python3
"""Times the simulator-test tools (build/bench/simulator_tools_bench) against
the same work in numpy and prints the times and the ratios (C++ time / numpy
time: below 1 the tool is faster).

Usage: bench/simulator_tools_bench.py [path of the program] [rounds]
(defaults build/bench/simulator_tools_bench, 3 rounds). Build the program
with -DKOLVA_BUILD_BENCH=ON. Needs numpy (Debian: python3-numpy).

  stressflow   a 200,000-row six-column test: np.loadtxt, the seven
               cylindrical flow-curve columns, np.savetxt (17 digits)
  interphase   a 200,000-row record of 12 columns: np.loadtxt, the hold
               start, strains and fractions, np.savetxt ("%15.8E", ", ")
  fraction     a 200,000-sample dilatometry record: np.loadtxt, the copy
               (9 digits), the lever rule and the fraction table (17 digits)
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

ROWS = 200000


def write_inputs(folder):
    i = np.arange(1, ROWS + 1, dtype=float)
    np.savetxt(os.path.join(folder, "flow.txt"),
               np.column_stack([-20 - 1e-4 * i, 0.01 * i, -0.001 * i, np.ones(ROWS), 2 * np.ones(ROWS),
                                3 * np.ones(ROWS)]), fmt="%.17g", header="force diameter length a b c", comments="")
    ptemp = np.where(i < 1000, 1000 - 0.1 * i, 900.0)
    z = np.zeros(ROWS)
    np.savetxt(os.path.join(folder, "hold.txt"),
               np.column_stack([0.01 * i, 1e-4 * i, z + 1, z + 2, ptemp, z + 3, ptemp, ptemp, z, z, z, z]),
               fmt="%.17g", header="Time Dil Force Pow PTemp Stroke TC1 TC4 Strain TS TT Stress", comments="")
    half = ROWS // 2
    t = np.where(i <= half, 20 + 1080 * i / half, 1100 - 1080 * (i - half) / half)
    np.savetxt(os.path.join(folder, "dil.txt"), np.column_stack([0.01 * i, t, 150e-5 * t * 10]), fmt="%.17g",
               header="Time(sec) TC1(C) Dilatometer(um)", comments="")


def stressflow(folder):
    v = np.loadtxt(os.path.join(folder, "flow.txt"), skiprows=1)
    v[:, 0] *= 1000
    v[:, 2] *= 1000
    tl, td = 1e-6 * 300, 1e-6 * 90
    l, d = 1e-3 * 15 + tl, 1e-3 * 10 + td
    f = v[:, 0]
    li = l + 1e-3 * v[:, 2] - tl
    di = d + 1e-6 * v[:, 1] - td
    cols = [-np.log(li / l), -1e-6 * f * li / (0.785375 * d * d * l), -2 * np.log(d / di),
            -1e-6 * f / (0.785375 * di * di), -(1e-3 * v[:, 2] - tl) / l, (1e-6 * v[:, 1] - td) / d,
            -1e-6 * f / (0.785375 * d * d)]
    np.savetxt(os.path.join(folder, "SS_flow_py.txt"), np.column_stack([v] + cols), fmt="%.17g",
               header="title".ljust(200) + " LTSTRAIN LTSTRESS DTSTRAIN DTSTRESS ELSTRAIN EDSTRAIN ESTRESS",
               comments="")


def interphase(folder):
    v = np.loadtxt(os.path.join(folder, "hold.txt"), skiprows=1)
    hold = np.abs(1 - 900 / v[:, 4]) < 1e-4
    first = int(np.argmax(hold))
    ti0 = first + 100 + int(np.argmax(hold[first + 100:]))
    v[:, 9] = (v[:, 1] - v[ti0, 1]) / (v[ti0, 1] + 10000)
    v[:, 10] = v[:, 0] - v[ti0, 0]
    np.savetxt(os.path.join(folder, "UNI_hold_py.txt"), np.column_stack([v, 237.414 * v[:, 9]]), fmt="%15.8E",
               delimiter=", ", header="Timesec, ...", comments="")


def fraction(folder):
    v = np.loadtxt(os.path.join(folder, "dil.txt"), skiprows=1)
    dill = v[:, 2] * 1e-6
    dill -= dill[0]
    v[:, 2] = dill * 1e6
    np.savetxt(os.path.join(folder, "GI_dil_py.txt"), v.astype(np.float32), fmt="%.9g",
               header="Time(sec) TC1(C) Dilatometer(um)", comments="")
    t = v[:, 1]
    rcl = dill / 0.01
    ya, yg = 1.5e-5 * t, -3e-3 + 2.2e-5 * t
    lever = (yg - rcl) / (yg - ya)
    i = np.arange(1, ROWS + 1)
    f = np.where(i <= 20000, 1.0, np.where(i <= 95000, lever, np.where(i <= 105000, 0.0,
                                                                         np.where(i <= 180000, lever, 1.0))))
    np.savetxt(os.path.join(folder, "Ftrans_dil_py.txt"), np.column_stack([v[:, 0], t, dill * 1e6, f, rcl * 100]),
               fmt="%.17g", header="Time(s) Temperature(C) Dilation(um) FractTrans RelChangLength(%)",
               comments="")


def timed(f, *a):
    start = time.perf_counter()
    f(*a)
    return time.perf_counter() - start


def main():
    prog = sys.argv[1] if len(sys.argv) > 1 else "build/bench/simulator_tools_bench"
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    names = {"stressflow": "BM_StressFlow", "interphase": "BM_Interphase", "fraction": "BM_FractionReaderAndLever"}
    work = {"stressflow": stressflow, "interphase": interphase, "fraction": fraction}
    times = {k: [] for k in names}
    with tempfile.TemporaryDirectory() as folder:
        write_inputs(folder)
        for _ in range(rounds):
            out = subprocess.run([prog, "--benchmark_format=json"], capture_output=True, text=True, check=True)
            cpp = {b["name"]: b["real_time"] / 1000.0 for b in json.loads(out.stdout)["benchmarks"]}
            for k, b in names.items():
                times[k].append((cpp[b], timed(work[k], folder)))
    print(f"{'work':12} {'C++ s':>10} {'numpy s':>10} {'ratio':>8}")
    for k in names:
        c = statistics.median(t[0] for t in times[k])
        p = statistics.median(t[1] for t in times[k])
        print(f"{k:12} {c:10.4f} {p:10.4f} {c / p:8.3f}")


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Times the velocity loop of the ODF-to-velocity table (build/bench/odf_velo_bench)
against numpy doing the same work batched: the rotation of every grid
orientation (Roe steps skipped within 1e-6 rad of 0, as the chain does), the
sample axes X, Y, Z turned into the crystal, the Christoffel tensors of the
crystal stiffness for them and numpy.linalg.eigvalsh. Prints both times per
direction, the ratio (C++ / numpy: below 1 the procedure is faster) and the
relative difference of the velocity sums.

Usage: bench/odf_velo_bench.py [program] (default build/bench/odf_velo_bench).
Build with -DKOLVA_BUILD_BENCH=ON. Needs numpy (Debian: python3-numpy).
"""
import json
import subprocess
import sys
import time

try:
    import numpy as np
except ImportError:
    sys.exit(f"{sys.executable} has no numpy: run this script with /usr/bin/python3 (Debian package python3-numpy)")

SKIP = float(np.float32(1e-6))
PAIRS = [(0, 0), (1, 1), (2, 2), (1, 2), (0, 2), (0, 1)]


def voigt(i, j):
    return i if i == j else 6 - i - j


def stiffness_tensor(stif):
    c = np.zeros((3, 3, 3, 3))
    for i in range(3):
        for j in range(3):
            for k in range(3):
                for l in range(3):
                    c[i, j, k, l] = stif[voigt(i, j), voigt(k, l)]
    return c


def rot(theta, axis):
    n = theta.size
    c, s = np.cos(theta), np.sin(theta)
    a = np.zeros((n, 3, 3))
    if axis == "z":
        a[:, 0, 0], a[:, 0, 1], a[:, 1, 0], a[:, 1, 1], a[:, 2, 2] = c, s, -s, c, 1
    else:
        a[:, 0, 0], a[:, 0, 2], a[:, 1, 1], a[:, 2, 0], a[:, 2, 2] = c, -s, 1, s, c
    return a


def step(a, theta, axis):
    skip = np.abs(theta) <= SKIP
    r = rot(theta, axis)
    r[skip] = np.eye(3)
    return np.einsum("nij,njk->nik", r, a)


def numpy_velocities(stif, dens):
    d = np.pi / 180
    k, j, i = np.meshgrid(np.arange(90.0), np.arange(90.0), np.arange(90.0), indexing="ij")
    p1, p, p2 = (i.ravel() * d, j.ravel() * d, k.ravel() * d)
    zero = p == 0.0
    psi = np.where(zero, p1, p1 + 1.5 * np.pi)
    teta = np.where(zero, 0.0, p)
    phir = np.where(zero, p2, p2 + 0.5 * np.pi)
    a = np.broadcast_to(np.eye(3), (p1.size, 3, 3)).copy()
    a = step(a, -phir, "z")
    a = step(a, -teta, "y")
    a = step(a, -psi, "z")
    c = stiffness_tensor(stif)
    total = 0.0
    for axis in range(3):
        n = a[:, axis, :]  # a^T e_axis: the sample axis in crystal coordinates
        gamma = np.einsum("ijkl,nj,nl->nik", c, n, n)
        total += np.sqrt(np.linalg.eigvalsh(gamma)[:, -1] / dens).sum()
    return total


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "build/bench/odf_velo_bench"
    out = json.loads(subprocess.run([program], check=True, capture_output=True, text=True).stdout)
    stif = np.array(out["stif"]).reshape(6, 6)
    best = 1e300
    for _ in range(3):
        t0 = time.perf_counter()
        total = numpy_velocities(stif, out["dens"])
        best = min(best, time.perf_counter() - t0)
    per = 3 * out["n"]
    print(f"C++ kernel   : {out['seconds']:.3f} s, {out['seconds'] / per * 1e6:.3f} us per direction")
    print(f"old chain    : {out['chain_us_per_direction']:.3f} us per direction")
    print(f"numpy        : {best:.3f} s, {best / per * 1e6:.3f} us per direction")
    print(f"ratio C++/numpy: {out['seconds'] / best:.3f}")
    print(f"relative difference of the velocity sums: {abs(out['sum'] - total) / total:.2e}")


if __name__ == "__main__":
    main()

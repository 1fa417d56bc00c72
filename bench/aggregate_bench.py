#!/usr/bin/python3
"""Times the console's textured-aggregate sums (build/bench/aggregate_bench)
against numpy doing the same work batched: Bond matrices of the three Roe
rotations (each skipped within 1e-6 rad of 0), M C M^T, numpy.linalg.inv of
every rotated stiffness, the tensor-form factors and both weighted sums.
Prints both times, the ratio (C++ / numpy: below 1 the procedure is faster)
and the largest difference of the sums relative to their largest entry.

Usage: bench/aggregate_bench.py [program] [orientations] (defaults
build/bench/aggregate_bench, 500000). Build with -DKOLVA_BUILD_BENCH=ON.
Needs numpy (Debian: python3-numpy); run with /usr/bin/python3.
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


def orientations(n):
    i = np.arange(1, n + 1, dtype=np.float64)
    p1 = 2 * np.pi * np.fmod(i * 0.6180339887498949, 1.0)
    p = np.pi * np.fmod(i * 0.7548776662466927, 1.0)
    p2 = 2 * np.pi * np.fmod(i * 0.5698402909980532, 1.0)
    return p1, p, p2, np.full(n, 1.0 / n)


def bond(theta, axis):
    """Batched 6x6 Bond matrices of texture::bond_z / bond_y."""
    n = theta.size
    c, s, c2, s2 = np.cos(theta), np.sin(theta), np.cos(2 * theta), np.sin(2 * theta)
    m = np.zeros((n, 6, 6))
    if axis == "z":
        m[:, 0, 0], m[:, 0, 1], m[:, 0, 5] = c * c, s * s, s2
        m[:, 1, 0], m[:, 1, 1], m[:, 1, 5] = s * s, c * c, -s2
        m[:, 2, 2] = 1
        m[:, 3, 3], m[:, 3, 4] = c, -s
        m[:, 4, 3], m[:, 4, 4] = s, c
        m[:, 5, 0], m[:, 5, 1], m[:, 5, 5] = -s2 / 2, s2 / 2, c2
    else:
        m[:, 0, 0], m[:, 0, 2], m[:, 0, 4] = c * c, s * s, -s2
        m[:, 1, 1] = 1
        m[:, 2, 0], m[:, 2, 2], m[:, 2, 4] = s * s, c * c, s2
        m[:, 3, 3], m[:, 3, 5] = c, s
        m[:, 4, 0], m[:, 4, 2], m[:, 4, 4] = s2 / 2, -s2 / 2, c2
        m[:, 5, 3], m[:, 5, 5] = -s, c
    return m


def numpy_sums(stif, p1, p, p2, vf):
    zero = p == 0.0
    low = (~zero) & (p <= np.pi)
    psi = np.where(zero, p1, np.where(low, p1 + 1.5 * np.pi, p1 + 0.5 * np.pi))
    teta = np.where(zero, 0.0, np.where(low, p, 2 * np.pi - p))
    phi = np.where(zero, p2, np.where(low, p2 + 0.5 * np.pi, p2 + 1.5 * np.pi))
    # A skipped rotation is the identity: its angle is set to 0.
    m = bond(np.where(np.abs(psi) > SKIP, -psi, 0.0), "z") @ bond(np.where(np.abs(teta) > SKIP, -teta, 0.0), "y") \
        @ bond(np.where(np.abs(phi) > SKIP, -phi, 0.0), "z")
    rot = m @ stif @ np.transpose(m, (0, 2, 1))
    inv = np.linalg.inv(rot)
    f = np.array([1, 1, 1, 0.5, 0.5, 0.5])
    inv *= np.outer(f, f)
    return np.einsum("i,ijk->jk", vf, rot), np.einsum("i,ijk->jk", vf, inv)


def main():
    prog = sys.argv[1] if len(sys.argv) > 1 else "build/bench/aggregate_bench"
    n = int(sys.argv[2]) if len(sys.argv) > 2 else 500000
    res = json.loads(subprocess.run([prog, str(n)], check=True, capture_output=True, text=True).stdout)
    stif = np.array(res["stif"]).reshape(6, 6)
    p1, p, p2, vf = orientations(n)
    best = 1e300
    for _ in range(5):
        t0 = time.perf_counter()
        voigt, reuss = numpy_sums(stif, p1, p, p2, vf)
        best = min(best, time.perf_counter() - t0)
    dv = np.max(np.abs(voigt - np.array(res["voigt"]).reshape(6, 6))) / np.max(np.abs(voigt))
    dr = np.max(np.abs(reuss - np.array(res["reuss"]).reshape(6, 6))) / np.max(np.abs(reuss))
    print(f"orientations {n}: C++ {res['seconds']:.4f} s, numpy {best:.4f} s, ratio {res['seconds'] / best:.3f}")
    print(f"largest relative difference of the sums: Voigt {dv:.2e}, Reuss {dr:.2e}")


if __name__ == "__main__":
    main()

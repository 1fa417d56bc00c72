#!/usr/bin/python3
"""Times one step of the CP-titanium transformation model
(build/bench/titanium_step_bench) against numpy doing the same work batched:
the rotation of every orientation (Roe steps skipped within 1e-6 rad of 0),
the X axis turned into the crystal, batched eigenvalues of the Christoffel
tensors, a stable argsort from the fastest, the removal of the beta fraction
from the fastest end (the last nl/10 - 1 never), Bond rotations of the
stiffness, batched inverses for the compliances, the Hill average and its
longitudinal modulus along X. Prints both times, the ratio (C++ / numpy:
below 1 the procedure is faster) and the relative differences of the moduli
with nothing removed and with the beta fraction removed.

Usage: bench/titanium_step_bench.py [program] (default build/bench/titanium_step_bench).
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


def rotations(p1, p, p2):
    zero = p == 0.0
    psi = np.where(zero, p1, p1 + 1.5 * np.pi)
    teta = np.where(zero, 0.0, p)
    phir = np.where(zero, p2, p2 + 0.5 * np.pi)
    a = np.broadcast_to(np.eye(3), (p1.size, 3, 3)).copy()
    a = step(a, -phir, "z")
    a = step(a, -teta, "y")
    return step(a, -psi, "z")


def bond(a):
    """Bond matrices M (n, 6, 6) with C' = M C M^T for sample = a crystal."""
    n = a.shape[0]
    m = np.empty((n, 6, 6))
    nx = [1, 2, 0]
    nn = [2, 0, 1]
    for i in range(3):
        for j in range(3):
            m[:, i, j] = a[:, i, j] ** 2
            m[:, i, 3 + j] = 2 * a[:, i, nx[j]] * a[:, i, nn[j]]
            m[:, 3 + i, j] = a[:, nx[i], j] * a[:, nn[i], j]
            m[:, 3 + i, 3 + j] = a[:, nx[i], nx[j]] * a[:, nn[i], nn[j]] + a[:, nx[i], nn[j]] * a[:, nn[i], nx[j]]
    return m


FACTOR = np.ones((6, 6))
FACTOR[:3, 3:] = FACTOR[3:, :3] = 0.5
FACTOR[3:, 3:] = 0.25


def one_step(tex, stif, c4, dens, fbeta):
    p1, p, p2, vf = tex[:, 0], tex[:, 1], tex[:, 2], tex[:, 3]
    nl = p1.size
    mmm = int(np.floor(0.1 * nl + 0.5))
    a = rotations(p1, p, p2)
    n = a[:, 0, :]  # the X axis in crystal coordinates
    gamma = np.einsum("ijkl,nj,nl->nik", c4, n, n)
    vel = np.sqrt(np.linalg.eigvalsh(gamma)[:, -1] / dens)
    order = np.argsort(-vel, kind="stable")
    w = vf[order].copy()
    s = np.cumsum(w)
    reach = np.nonzero(s >= fbeta)[0]
    removed = min(reach[0] if reach.size else nl, max(nl - mmm + 1, 0))
    w[:removed] = 0.0
    w /= w.sum()
    m = bond(a[order])
    cr = np.einsum("nij,jk,nlk->nil", m, stif, m)
    v = np.einsum("n,nij->ij", w, cr)
    comp = np.einsum("n,nij->ij", w, np.linalg.inv(cr) * FACTOR)
    r = np.linalg.inv(comp / FACTOR)
    h = 0.5 * (v + r)
    chris = np.array([[h[0, 0], h[0, 5], h[0, 4]], [h[0, 5], h[5, 5], h[4, 5]], [h[0, 4], h[4, 5], h[4, 4]]])
    return np.linalg.eigvalsh(chris)[-1]


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "build/bench/titanium_step_bench"
    out = json.loads(subprocess.run([program], check=True, capture_output=True, text=True).stdout)
    stif = np.array(out["stif"]).reshape(6, 6)
    tex = np.array(out["texture"])
    c4 = stiffness_tensor(stif)
    best = 1e300
    for _ in range(20):
        t0 = time.perf_counter()
        modulus = one_step(tex, stif, c4, out["dens"], out["fbeta"])
        best = min(best, time.perf_counter() - t0)
    print(f"orientations : {out['nl']}")
    print(f"C++ step     : {out['seconds'] * 1e3:.3f} ms")
    print(f"numpy        : {best * 1e3:.3f} ms")
    print(f"ratio C++/numpy: {out['seconds'] / best:.3f}")
    everything = one_step(tex, stif, c4, out["dens"], 0.0)
    print(f"relative difference of the moduli, nothing removed: {abs(out['modulus_all'] - everything) / everything:.2e}")
    print(f"relative difference of the moduli, beta fraction {out['fbeta']}: {abs(out['modulus'] - modulus) / modulus:.2e}"
          " (orientations that differ in phi2 alone have equal velocities to rounding, and"
          " rounding decides which of them the removal takes first)")


if __name__ == "__main__":
    main()

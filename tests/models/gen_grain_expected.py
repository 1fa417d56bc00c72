#!/usr/bin/python3
"""Writes the synthetic grain table and the reference values of the grain-size
statistics tests into fixtures/ beside this script. Run it with the Debian
interpreter (numpy and scipy: python3-numpy, python3-scipy):

    /usr/bin/python3 tests/models/gen_grain_expected.py

Grains: 5,000 areas whose equivalent diameters follow ln d ~ N(ln 20 um,
0.35), aspect ratios uniform in 0.2..1, seed 20240611. The values are written
with 17 significant digits, so the tests read exactly the numbers used here.

Every reference is computed independently of the C++ code with numpy, with
the comparisons the tools make: the histogram edges and the values compared
as float32 (linear and logarithmic bins of the mean-grain-size tool), in
double precision from 0 (the filtered analysis and its bin-width scan). The
lognormal fits use scipy's curve_fit on the points gnuplot is given: the
distribution table's bin centre plus half the bin width against the full
precision density (mean-grain-size tool), the bin centre against the density
written with three decimals (filtered analysis).

Files (fixtures/):
  grains_5000.txt               the table: GrainID Area AspectRatio
  grains_linear_expected.txt    bin 1 um, automatic range: key value lines,
                                then one line per bin
  grains_log_expected.txt       logarithmic, 30 bins: one line per bin
  grains_filter_expected.txt    BIN 1, GS 18, ASP 0.6, CRI 0.9: key value
                                lines per pass, then the cost table of pass 1
"""
import math
import os

import numpy as np
from scipy.optimize import curve_fit

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")
SEED = 20240611
N = 5000
BIN = 1.0
LOG_BINS = 30
GS, ASP, CRI = 18.0, 0.6, 0.9


def make_grains():
    rng = np.random.default_rng(SEED)
    d = np.exp(rng.normal(math.log(20.0), 0.35, N))
    area = np.pi * d * d / 4
    ratio = rng.uniform(0.2, 1.0, N)
    return area, ratio


def nint(x):
    return math.floor(x + 0.5) if x >= 0 else -math.floor(-x + 0.5)


def lognormal(x, m, s, pi=math.pi):
    return 1 / (np.sqrt(2 * pi * s ** 2) * x) * np.exp(-(np.log(x) - m) ** 2 / (2 * s ** 2))


def lognormal_literal(x, m, s):
    return lognormal(x, m, s, 3.14159)


def linear_hist(d, bin1):
    lmin, lmax = float(d.min()), float(d.max())
    n = nint((lmax - lmin) / bin1) + 1
    e = (lmin + np.arange(n + 1) * bin1).astype(np.float32)
    k = np.searchsorted(e, d.astype(np.float32), side="right")
    counts = np.bincount(k[(k >= 1) & (k <= n)] - 1, minlength=n).astype(float)
    lbin = lmin + np.arange(n) * bin1
    hbin = lmin + np.arange(1, n + 1) * bin1
    return lbin, (lbin + hbin) * 0.5, hbin, counts


def log_hist(d, nbin):
    lmin, lmax = float(d.min()), float(d.max())
    dd = math.log10(lmax) - math.log10(lmin)
    e = np.array([math.pow(10.0, math.log10(lmin) + dd * k / nbin) for k in range(nbin + 1)], dtype=np.float32)
    x = d.astype(np.float32)
    k = np.searchsorted(e, x, side="right")
    k[(k == nbin + 1) & (x == e[nbin])] = nbin
    counts = np.bincount(k[(k >= 1) & (k <= nbin)] - 1, minlength=nbin).astype(float)
    lbin, hbin = e[:-1].astype(float), e[1:].astype(float)
    return lbin, (lbin + hbin) * 0.5, hbin, counts


def trapezoid(x, y):
    return float(np.sum(0.5 * (x[1:] - x[:-1]) * (y[1:] + y[:-1])))


def count_from_zero(d, delta, nbins):
    """Counts of [(j-1) delta, j delta), j = 1..nbins, compared in double."""
    v = d[d >= 0]
    j = np.floor(v / delta).astype(np.int64) + 1
    for _ in range(3):
        j = np.where((j > 1) & (v < (j - 1) * delta), j - 1, j)
        j = np.where(~(v < j * delta), j + 1, j)
    j = j[(j >= 1) & (j <= nbins)]
    return np.bincount(j - 1, minlength=nbins).astype(float)


def grain_size(area):
    """The mean-grain-size tool on the linear scale."""
    d = np.sqrt(4 * area / np.pi)
    lbin, mbin, hbin, counts = linear_hist(d, BIN)
    f = counts / N
    relfreq = f / trapezoid(lbin, f)
    a = np.pi / 4 * mbin ** 2 * f
    v = np.pi / 6 * mbin ** 3 * f
    af, vf = a / a.sum(), v / v.sum()
    cumaf = np.cumsum(af)
    dmax = float(mbin[np.argmax(cumaf >= 0.99)])
    eqad = math.sqrt(4 * area.mean() / math.pi)
    awgd = float(np.sum(d * area) / area.sum())
    (m, s), _ = curve_fit(lognormal, mbin + BIN / 2, relfreq, p0=(4.0, 1.0))
    keys = [("N", N), ("bins", len(counts)), ("eqad", eqad), ("awgd", awgd), ("dmax", dmax), ("fit_m", m),
            ("fit_s", abs(s)), ("mu_fit", math.exp(m + s * s / 2)), ("mu_model", math.exp(math.log(20) + 0.35 ** 2 / 2))]
    rows = np.column_stack([lbin, counts, relfreq, f, np.cumsum(f), af, cumaf, vf, np.cumsum(vf)])
    return keys, rows


def filtered_pass(area, ratio, keep):
    d_all = np.sqrt(4 * area / 3.14159)
    d, a = d_all[keep], area[keep]
    npass = len(d)
    eqad = math.sqrt(4 * a.mean() / 3.14159)
    eqvd = 2 * (3 * np.mean(4.188666666666666 * (d / 2) ** 3) / 12.566) ** (1 / 3)
    lmax = float(d.max()) + 0.0001
    # The bin-width scan.
    b = np.full(501, np.nan)
    c = np.full(501, np.nan)
    for k in range(2, 501):
        delta = lmax / k
        b[k] = delta
        nk = int(lmax / delta)
        t = count_from_zero(d, delta, nk)
        m = t.sum() / nk
        s = np.sum((t - m) ** 2) / nk
        c[k] = (2 * m - s) / delta ** 2
    cs = np.full(501, np.nan)
    for k in range(1, 496):
        cs[k] = np.mean(c[k:k + 6])
    # The histogram: the smallest n with n BIN > lmax.
    n = math.floor(lmax / BIN)
    while not n * BIN > lmax:
        n += 1
    counts = count_from_zero(d, BIN, n)
    mbin = np.arange(n) * BIN + BIN / 2
    f = counts / npass
    af = mbin ** 2 * f / np.sum(mbin ** 2 * f)
    vf = mbin ** 3 * f / np.sum(mbin ** 3 * f)
    weigave = float(np.sum(f * mbin))

    def largest(frac):
        sel = np.cumsum(frac) >= CRI
        return float(np.sum(frac[sel] * mbin[sel]) / np.sum(frac[sel]))

    # gnuplot fits the density as the table shows it: three decimals.
    shown = np.array([float("%10.3f" % x) for x in f / BIN])
    (fm, fs), _ = curve_fit(lognormal_literal, mbin, shown, p0=(4.0, 1.0))
    keys = [("Np", npass), ("bins", n), ("eqad", eqad), ("eqvd", eqvd), ("aved", float(d.mean())),
            ("weigave", weigave), ("maxgsn", largest(f)), ("maxgsa", largest(af)), ("maxgsv", largest(vf)),
            ("fit_m", fm), ("fit_s", abs(fs))]
    return keys, counts, b, cs


def write_keys(out, keys):
    for k, v in keys:
        out.write("%s %r\n" % (k, float(v)) if not isinstance(v, int) else "%s %d\n" % (k, v))


def main():
    os.makedirs(HERE, exist_ok=True)
    area, ratio = make_grains()
    with open(os.path.join(HERE, "grains_5000.txt"), "w") as out:
        out.write("GrainID Area AspectRatio\n")
        for i, (a, r) in enumerate(zip(area, ratio), 1):
            out.write("%d %r %r\n" % (i, float(a), float(r)))

    keys, rows = grain_size(area)
    with open(os.path.join(HERE, "grains_linear_expected.txt"), "w") as out:
        out.write("# mean-grain-size tool, bin 1 um, automatic range (gen_grain_expected.py)\n")
        write_keys(out, keys)
        out.write("# BinMin Count RelFreq NumbFrac CumuNumb AreaFrac CumAreFrac VolFrac CumVolFrac\n")
        for r in rows:
            out.write(" ".join(repr(float(x)) for x in r) + "\n")

    d = np.sqrt(4 * area / np.pi)
    lbin, _, _, counts = log_hist(d, LOG_BINS)
    with open(os.path.join(HERE, "grains_log_expected.txt"), "w") as out:
        out.write("# mean-grain-size tool, logarithmic, %d bins: BinMin Count\n" % LOG_BINS)
        for lo, c in zip(lbin, counts):
            out.write("%r %d\n" % (float(lo), int(c)))

    d3 = np.sqrt(4 * area / 3.14159)
    keep2 = ((d3 < GS) & (ratio < ASP)) | (d3 > GS)
    k1, c1, b1, cs1 = filtered_pass(area, ratio, np.ones(N, dtype=bool))
    k2, c2, _, _ = filtered_pass(area, ratio, keep2)
    k2 += [("fn", float(keep2.sum()) / N), ("fa", float(area[keep2].sum() / area.sum()))]
    with open(os.path.join(HERE, "grains_filter_expected.txt"), "w") as out:
        out.write("# filtered analysis, BIN 1, GS 18, ASP 0.6, CRI 0.9 (gen_grain_expected.py)\n")
        out.write("pass 1\n")
        write_keys(out, k1)
        out.write("counts " + " ".join("%d" % int(x) for x in c1) + "\n")
        out.write("pass 2\n")
        write_keys(out, k2)
        out.write("counts " + " ".join("%d" % int(x) for x in c2) + "\n")
        out.write("cost\n")
        for k in range(2, 495):
            out.write("%r %r\n" % (float(b1[k]), float(cs1[k])))


if __name__ == "__main__":
    main()

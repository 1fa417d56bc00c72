#!/usr/bin/python3
"""The lag between echoes 2 and 3 of the echo analysis, in numpy and scipy,
from the two echo windows the analysis wrote: the cross-correlation
magnitude of the normalised windows (as the octave script computes it), on a
signed lag axis at the windows' sample spacing (the lag of echo 3 behind
echo 2, in ascending order), the maxima of the curve and a Gaussian
a sqrt(2/pi)/s exp(-2((x - m)/s)^2) fitted through them by
scipy.optimize.curve_fit from a = m = s = 1.

  echo_delay_reference.py ECHO2 ECHO3
      Prints "m s" (us), then one "lag magnitude" line per maximum.
Run with the Debian interpreter (python3-numpy, python3-scipy).
"""
import sys

import numpy as np
from scipy.optimize import curve_fit


def main():
    e2, e3 = np.loadtxt(sys.argv[1], ndmin=2), np.loadtxt(sys.argv[2], ndmin=2)
    x, y = e2[:, 1] / e2[:, 1].max(), e3[:, 1] / e3[:, 1].max()
    absdel = np.abs(np.fft.ifft(np.fft.fft(x) * np.conj(np.fft.fft(y))))
    n = len(absdel)
    dt = e3[1, 0] - e3[0, 0]
    # Index d of the circular correlation holds the lag -d (mod n) of y
    # behind x; lags taken in (-n/2, n/2].
    lag = (-np.arange(n)) % n
    lag[2 * lag > n] -= n
    order = np.argsort(lag, kind="stable")
    lag, absdel = lag[order], absdel[order]
    keep = np.abs(absdel) > 1e-7
    xdel = lag[keep] * dt
    ydel = absdel[keep] / absdel.max()
    d = (ydel[2:] - ydel[:-2]) / (xdel[2:] - xdel[:-2])  # slopes at points 2 .. j-1
    # A maximum at point k (1-based, 2 .. j-2): the slope at k rising, the
    # one at k+1 falling.
    k = np.nonzero((d[:-1] / d[1:] < 0) & (d[:-1] > 0))[0] + 1
    mx, my = xdel[k], ydel[k]

    def gauss(v, a, m, s):
        return a * np.sqrt(2 / 3.14159) / s * np.exp(-2 * ((v - m) / s) ** 2)

    (a, m, s), _ = curve_fit(gauss, mx, my, p0=(1.0, 1.0, 1.0), maxfev=20000)
    print("%.17g %.17g" % (m, abs(s)))
    for u, v in zip(mx, my):
        print("%.17g %.17g" % (u, v))


if __name__ == "__main__":
    main()

"""The first section of the phase-fraction study for the bias -8 um, drawn
the plain way: every one of the 546 thickness values of every shot is drawn
and all but the shot's own are thrown away. Prints the 546 shot lines (14
numbers each, repr precision) for the test to compare with the study's file.

usage: fraction_literal.py <folder holding FIGURES/>
"""
import math
import sys

M = 2147483647


def rows(path, n):
    out = []
    with open(path) as f:
        lines = [l for l in f if l.strip()]
    for l in lines[1:]:
        out.append([float(x) for x in l.split()[:n]])
    return out


def uniform(state):
    state[0] = state[0] * 16807 % M
    return state[0] * 4.656612875e-10


def normal(a, b, state):
    r1 = uniform(state)
    r2 = uniform(state)
    return a + b * (math.sqrt(-2.0 * math.log(r1)) * math.cos(6.283185307179586 * r2))


def nearest(x, col):
    best, smallest = 0, abs(1.0 - x / col[0])
    for j in range(1, len(col)):
        r = abs(1.0 - x / col[j])
        if r < smallest:
            best, smallest = j, r
    return best


def main():
    folder = sys.argv[1]
    calib = rows(folder + "/FIGURES/Calib.dat", 3)
    tc = [r[0] for r in calib]
    vc = [r[1] * 1000.0 for r in calib]
    fc = [r[2] for r in calib]
    line = rows(folder + "/FIGURES/thicknessLine.txt", 2)
    pos = [r[0] for r in line]
    thick = [r[1] * 0.001 for r in line]

    state = [123456789]
    b = 0 * 2e-6 - 8e-6
    per_metre = 50.0 / (110.0 / 60.0)
    f_true = fc[nearest(vc[nearest(802.0, tc)], vc)]
    temps = [normal(802.0, 10.0, state) for _ in range(546)]
    p = 0.0
    h = thick[-1] * (1.0 + 1.5e-5 * 802.0)
    sg = st = sd = 0.0
    for i in range(1, 547):
        for j in range(len(pos)):
            if pos[j] >= p:
                h = thick[j] * (1.0 + 1.5e-5 * 802.0)
                break
        draws = [normal(h, 1e-5, state) for _ in range(546)]
        t_true = draws[i - 1]
        gauge = h + b
        sg += gauge
        gauge_ave = sg / i
        temp = temps[i - 1]
        v_true = vc[nearest(temp, tc)]
        delay = 8.0 * t_true / v_true
        sd += delay
        st += t_true
        delay_ave, true_ave = sd / i, st / i
        position = i / per_metre
        p = position
        v_calc = 8.0 * gauge_ave / delay_ave
        f_pred = fc[nearest(v_calc, vc)]
        err = abs(f_true - f_pred)
        vals = [position, i, t_true * 1000.0, true_ave * 1000.0, temp, v_true * 0.001, delay * 1e6,
                delay_ave * 1e6, v_calc * 0.001, f_pred * 100.0, abs((f_true - f_pred) / f_true) * 100.0,
                err * 100.0, gauge_ave * 1000.0, f_true]
        print(" ".join(repr(v) for v in vals))


main()

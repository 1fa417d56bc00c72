#!/usr/bin/python3
"""Expected values of the material tests, worked out independently with numpy.

Run once; the printed C++ tables are pasted into the tests. Single-precision
coefficients are numpy.float32 values widened to float64.
"""
import math
import numpy as np

f32 = lambda x: float(np.float32(x))
NA = 6.02214179e23

# Expansion laws: a, b, c, d, M, V0
LAWS = {
    'fclea': (3.42756e-5, 1.62801e-8, 0.0, -0.291672, 0.055847, 7.0079e-6),
    'fcless': (6.97895e-5, 0.0, 0.0, 0.0, 0.05584, f32(6.72092e-6)),
    'fcleti': (6.91213e-5, 0.0, 4.86802e-11, f32(-0.413484), 0.02698, f32(9.7743e-6)),
    'fcleco': (4.31706e-5, 2.40094e-8, 0.0, f32(-0.109757), 0.06355, f32(7.0107e-6)),
    'fclenb': (2.12484e-5, 4.4456e-9, 0.0, f32(-0.106961), 0.09291, f32(1.07515e-5)),
    'fclehcpti': (2.47929e-5, 1.03566e-8, 0.0, -0.1443791, 0.047876, f32(1.05463e-5)),
    'fclebccti': (1.53848e-5, 1.86567e-8, 0.0, 0.0, 0.047876, f32(1.05919e-5)),
    'fclefccco': (3.06e-5, 1.911e-8, 0.0, 0.0, 0.058933195, f32(6.74979e-6)),
    'fclefccinco': (f32(3.23156e-5), f32(2.164192e-8), 0.0, -0.139773, 0.05869, f32(6.52857e-6)),
    'fclenife': (3.23156e-5, 2.16419e-8, 0.0, f32(-0.139773), 0.05869, f32(6.52857e-6)),
}
LAWS['fcleg'] = LAWS['fcless']
LAWS['fcleal'] = LAWS['fcleti']

def cle(law, t):
    a, b, c, d, _, _ = LAWS[law]
    return (a + b * t + c * t * t + d / t ** 2) / 3

INTEGRAND = ['fclea', 'fcleg', 'fcleal', 'fcleco', 'fcless', 'fclenb', 'fclehcpti', 'fclebccti', 'fclefccco',
             'fclefccinco']
def coefset(mat):
    if mat == 2:
        a, b, c, d, _, v0 = LAWS['fcless']
        return (a, b, c, d, 0.055847, v0)
    if mat == 9:
        return (f32(3.0e-5), 1.8e-8, 0.0, 0.0, 0.058933195, f32(6.74979e-6))
    return LAWS[INTEGRAND[mat - 1]]

def integral(law, t):
    a, b, c, d, _, _ = LAWS[law]
    if d != 0.0:
        return -math.inf  # diverges at 0 K
    return (a * t + b * t * t / 2 + c * t ** 3 / 3) / 3

def molarvol(mat, t, covera=None):
    I = integral(INTEGRAND[mat - 1], t)
    a, b, c, d, M, V0 = coefset(mat)
    cl = (a + b * t + c * t * t + d / t ** 2) / 3
    dcle = abs((b + 2 * c * t - 2 * d / t ** 3) / 3)
    if I < 0:
        # the fixed factors as the law states them (close to exp(0.024), exp(0.008))
        e3, e1 = 1.0242903190582497, 1.008032085887305
    else:
        e3, e1 = math.exp(3 * I), math.exp(I)
    vm = V0 * e3
    dvm = abs(3 * V0 * cl * e1)
    if mat in (1, 6, 8):
        lp = (2 * vm / NA) ** (1 / 3); bv = lp * math.sqrt(3) / 2; cov = 1.0
        dlp = dvm * (2 / NA) ** (1 / 3) * vm ** (-2 / 3) / 3; dbv = dlp * math.sqrt(3) / 2
    elif mat == 7:
        cov = covera
        # hexagonal cell: 6 atoms in (3*sqrt(3)/2) a^3 (c/a)
        lp = (6 * vm / NA / (1.5 * math.sqrt(3) * cov)) ** (1 / 3); bv = lp / math.sqrt(2); dlp = dbv = 0.0
    else:
        lp = (4 * vm / NA) ** (1 / 3); bv = lp / math.sqrt(2); cov = 1.0
        dlp = dvm * (4 / NA) ** (1 / 3) * vm ** (-2 / 3) / 3; dbv = dlp / math.sqrt(2)
    dens = M / vm
    n = NA / vm
    ddens = (M * dvm + 1e-5 * vm) / vm ** 2
    dn = NA * (1e-5 * dens + M * ddens) / M ** 2
    return dict(cle=cl, vm=vm, lp=lp, bv=bv, dens=dens, n=n, err=[dcle, dvm, dlp, dbv, ddens, dn], covera=cov)

def singel(mat, t):
    """cs11, cs44, cs12, cs13, cs33 and the lattice results."""
    if mat == 1:
        if t < 1043:
            c11 = 2.395e11 + 6.0756e6 * t - 1.787e5 * t**2 + 227.55 * t**3 - 0.12575 * t**4
            cp = 5.1806e10 + 3.19e6 * t - 75946 * t**2 + 97.902 * t**3 - 0.054374 * t**4
            c44 = 1.2101e11 - 8.999e6 * t - 44546 * t**2 + 69.769 * t**3 - 0.034773 * t**4
        else:
            c11 = 2.5284e11 - 8.8707e7 * t; cp = 6.1446e10 - 4.1291e7 * t; c44 = 1.1892e11 - 1.7046e7 * t
        c12 = c11 - 2 * cp; c = (c11, c44, c12, c12, c11)
    elif mat == 2: c = (1.54e11, 7.7e10, 1.22e11, 1.22e11, 1.54e11)
    elif mat == 3:
        c11 = (f32(11.6078) - f32(0.0029371) * t - f32(2.0398e-7) * t * t) * 1e10
        c12 = (f32(6.02177) + f32(1.71843e-5) * t + f32(2.9911e-7) * t * t) * 1e10
        c44 = (f32(3.25163) - f32(0.0014183) * t - f32(1.9753e-7) * t * t) * 1e10
        c = (c11, c44, c12, c12, c11)
    elif mat == 4: c = (1.7e11, 7.5e10, 1.23e11, 1.23e11, 1.7e11)
    elif mat == 5: c = (2.05e11, 1.25e11, 1.33e11, 1.33e11, 2.05e11)
    elif mat == 6: c = (2.465e11, 2.873e10, 1.345e11, 1.345e11, 2.465e11)
    elif mat == 7:
        tc = t - 273
        c = ((163.34 - 0.0513 * tc) * 1e9, (46.856 - 0.0199 * tc) * 1e9, (91.313 + 0.0118 * tc) * 1e9,
             (68.736 + 0.0006 * tc) * 1e9, (181.29 - 0.0363 * tc) * 1e9)
    elif mat == 8: c = (9.9e10, 3.36e10, 8.5e10, 8.5e10, 9.9e10)
    elif mat == 9:
        tc = t - 273
        c11 = (f32(219.357) - f32(0.0835487) * tc) * 1e9
        c12 = (f32(145.856) - f32(0.0721205) * tc) * 1e9
        c44 = (f32(124.453) - f32(0.0289607) * tc) * 1e9
        c = (c11, c44, c12, c12, c11)
    elif mat == 10:
        P = lambda cs: sum(f32(k) * t ** i for i, k in enumerate(cs))
        s11 = P([8.017703, -4.174389e-4, 1.6082233e-5, -2.7106662e-8, 1.5359965e-11])
        s12 = P([-2.8866544, -4.152751e-4, -4.286694e-6, 8.048099e-9, -5.08549e-12])
        s44 = P([7.546885, 2.3940857e-3, -1.14894576e-7, -1.0647392e-9, 1.6273984e-12])
        S = np.zeros((6, 6))
        S[:3, :3] = s12; np.fill_diagonal(S[:3, :3], s11); S[3, 3] = S[4, 4] = S[5, 5] = s44
        C = np.linalg.inv(S) * f32(1e12)
        c = (C[0, 0], C[3, 3], C[0, 1], C[0, 1], C[0, 0])
    lat = molarvol(mat, t, 1.5876 if mat == 7 else None)
    return c, lat

def voigt66(c11, c12, c44, c13, c33, hexagonal):
    C = np.zeros((6, 6))
    C[0, 0] = C[1, 1] = c11; C[0, 1] = C[1, 0] = c12
    C[0, 2] = C[2, 0] = C[1, 2] = C[2, 1] = c13; C[2, 2] = c33
    C[3, 3] = C[4, 4] = c44; C[5, 5] = (c11 - c12) / 2 if hexagonal else c44
    return C

VO = [(0, 0), (1, 1), (2, 2), (1, 2), (0, 2), (0, 1)]
def tensor(C):
    """Fourth-rank stiffness tensor of a Voigt stiffness (engineering shear strains)."""
    T = np.zeros((3, 3, 3, 3))
    m = {}
    for k, (i, j) in enumerate(VO):
        m[(i, j)] = m[(j, i)] = k
    for i in range(3):
        for j in range(3):
            for k in range(3):
                for l in range(3):
                    T[i, j, k, l] = C[m[(i, j)], m[(k, l)]]
    return T

def averages_tensor(C):
    """Voigt and Reuss K and G from the isotropic projections of the tensors."""
    c = tensor(C)
    # compliance tensor from the 6x6 inverse of the 6x6 Mandel form
    w = np.array([1, 1, 1, math.sqrt(2), math.sqrt(2), math.sqrt(2)])
    Cm = C * np.outer(w, w)
    Sm = np.linalg.inv(Cm)
    s = np.zeros((3, 3, 3, 3))
    m = {}
    for k, (i, j) in enumerate(VO):
        m[(i, j)] = m[(j, i)] = k
    for i in range(3):
        for j in range(3):
            for k in range(3):
                for l in range(3):
                    s[i, j, k, l] = Sm[m[(i, j)], m[(k, l)]] / (w[m[(i, j)]] * w[m[(k, l)]])
    iijj = np.einsum('iijj', c); ijij = np.einsum('ijij', c)
    KV = iijj / 9; GV = (3 * ijij - iijj) / 30
    siijj = np.einsum('iijj', s); sijij = np.einsum('ijij', s)
    KR = 1 / siijj; GR = 5 / (2 * (sijij - siijj / 3))
    return KV, GV, KR, GR

if __name__ == '__main__':
    np.set_printoptions(precision=17)
    print('// laws at 300 and 1000 K')
    for law in ['fclea', 'fcless', 'fcleg', 'fcleti', 'fcleal', 'fcleco', 'fclenb', 'fclehcpti', 'fclebccti',
                'fclefccco', 'fclefccinco', 'fclenife']:
        print('{"%s", %r, %r},' % (law, cle(law, 300.0), cle(law, 1000.0)))
    print('// molarvol: mat, t, cle, vm, lp, bv, dens, n, err1..6, covera')
    for mat in range(1, 11):
        for t in (300.0, 1000.0):
            r = molarvol(mat, t, 1.5876 if mat == 7 else None)
            vals = [r['cle'], r['vm'], r['lp'], r['bv'], r['dens'], r['n']] + r['err'] + [r['covera']]
            print('{%d, %r, {%s}},' % (mat, t, ', '.join(repr(v) for v in vals)))
    print('// singel: mat, t, cs11, cs44, cs12, cs13, cs33, dens')
    for mat in range(1, 11):
        for t in (300.0, 1000.0):
            c, lat = singel(mat, t)
            print('{%d, %r, {%s}},' % (mat, t, ', '.join(repr(float(v)) for v in list(c) + [lat['dens']])))
    for t in (1042.999, 1043.0):
        c, lat = singel(1, t)
        print('iron', t, [repr(float(v)) for v in c])
    print('// tensor averages: mat, t, KV, GV, KR, GR')
    for mat in range(1, 11):
        t = 600.0
        c, lat = singel(mat, t)
        c11, c44, c12, c13, c33 = c
        C = voigt66(c11, c12, c44, c13, c33, mat == 7)
        KV, GV, KR, GR = averages_tensor(C)
        print('{%d, %r, %r, %r, %r, %r},' % (mat, t, KV, GV, KR, GR))
    C = voigt66(231.4e9, 134.7e9, 116.4e9, 134.7e9, 231.4e9, False)
    print('iron-like', averages_tensor(C))

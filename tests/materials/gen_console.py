#!/usr/bin/python3
"""Expected console and report texts of the material report, made once.

The numbers come from gen_expected.py (numpy: single-crystal laws, lattice,
tensor averages); the layouts are written a second time in Fortran and
printed by gfortran, whose output becomes the fixtures in fixtures/.
Run from tests/materials: /usr/bin/python3 gen_console.py
"""
import math
import os
import subprocess
import tempfile

import numpy as np

import gen_expected as g

F_TEMPLATE = r'''
program gen
  implicit none
  real(8) :: t, dens, bv, vm, cle, lp, llp, n, err(6), cs11, cs12, cs44, cs13, cs33, rs, csa
  real(8) :: lame(3), mulame(3), lambda(3), ca(3), r(3), e(3), nu(3), b(3), epsl(3), epss(3)
  real(8) :: vl(3,3), vs(3,3), wll(3,3), wls(3,3)
  integer :: mat, hasc, i, j
  integer :: o(3) = (/2, 3, 1/)
  character(len=*), parameter :: fr(3) = (/ '  F = 5 MHz  ---------------------------------------------', &
                                            '  F = 15 MHz ---------------------------------------------', &
                                            '  F = 60 MHz ---------------------------------------------' /)
%(values)s
  open(10, file='unit.txt', status='replace')
  ! banner of the fixed clock 2026-03-04 05:06
  write(10,'(a)') ''
  write(10,'(a)') repeat(' ',7)//repeat('_',36)
  write(10,'(a)') repeat(' ',10)//'KOLVA Ultrasonic Measuring System'
  write(10,'(a)') '              ZQV Analysing Program '
  write(10,'(a)') repeat(' ',7)//repeat('_',38)
  write(10,'(a)') ''
  write(10,'(a,i4,a,i2,a,i2,a,i2,a,i2,a)') ' ',2026,'/',3,'/',4,'  ',5,'h',6,'mn'
  ! prompts and their answers (answers are not echoed)
  do i = 1, %(menus)d
    write(6,'(a)') ''
    write(6,'(a)') '>> Materials available'
    write(6,'(a)') ''
    write(6,'(a)') ' 1 - BCC Iron'
    write(6,'(a)') ''
    write(6,'(a)') ' 2 - FCC Iron'
    write(6,'(a)') ''
    write(6,'(a)') ' 3 - FCC Aluminum'
    write(6,'(a)') ''
    write(6,'(a)') ' 4 - FCC Copper (300 K)'
    write(6,'(a)') ''
    write(6,'(a)') ' 5 - FCC Austenitic Stainless Steel 19Cr-10Ni, 19Cr-14Ni'
    write(6,'(a)') ''
    write(6,'(a)') ' 6 - BCC Niobium '
    write(6,'(a)') ''
    write(6,'(a)') ' 7 - HCP Titanium  '
    write(6,'(a)') ''
    write(6,'(a)') ' 8 - BCC Titanium (1273 K) '
    write(6,'(a)') ''
    write(6,'(a)') ' 9 - FCC Cobalt '
    write(6,'(a)') ''
    write(6,'(a)') ' 10 - FCC Nickel (Inconel738) '
    write(6,'(a)') ''
    write(6,'(a)', advance='no') ' Selection :'
    if (i < %(menus)d) print *, 'Material not available'
  end do
  write(6,'(a)') ''
  write(6,'(a)', advance='no') '>> TEMPERATURE (degC) = '
  write(6,'(a)') ''
  write(6,'(a)') '>> Grain geometry '
  write(6,'(a)') ''
  write(6,'(a)') ' 0 - Spherical grains '
  write(6,'(a)') ''
  write(6,'(a)') ' 1 - Poisson distributed cord lengths'
  write(6,'(a)') ''
  write(6,'(a)', advance='no') ' Selection : '
  ! the report
  write(10,'(/,a,/,a)') '>> MATERIAL AND WAVE PROPERTIES', '  ------------------------------'
  do j = 1, 2
    if (j == 1) then
      call report(10)
    else
      call report(6)
    end if
  end do
  close(10)
contains
  subroutine report(u)
    integer, intent(in) :: u
    integer :: i, j
    write(u,'(a)') ''
    write(u,'(a)') '>> Materials Properties: '
    write(u,'(a)') ''
    write(u,'(a)') %(matname)s
    write(u,'(a)') ''
    write(u,'(a,f6.1,a)') ' Temperature         = ', t - 273d0, ' C'
    write(u,'(a,f8.5,a,f8.5,a)') ' CLE (*1e-6)         =   ', cle*1d6, ' +/-', err(1)*1d6, ' K-1'
    write(u,'(a,f8.5,a,f8.5,a)') ' Density             =   ', dens*0.001d0, ' +/-', err(5)*0.001d0, ' g/cm^3'
    write(u,'(a,f8.5,a,f8.5,a)') ' Lattice constant, a =   ', lp*1d10, ' +/-', err(3)*1d10, ' A'
    if (hasc == 1) then
      write(u,'(a,f8.5,a,f8.5,a)') ' Lattice constant, c =   ', llp*1d10, ' +/-', err(3)*1d10, ' A'
    else
      write(u,'(a)') ' Lattice constant, c =   '//repeat(' ',8)//' +/-'//repeat(' ',8)//' A'
    end if
    write(u,'(a,f8.5,a,f8.5,a)') ' Burgers Vector      =   ', bv*1d10, ' +/-', err(4)*1d10, ' A'
    write(u,'(a,f8.5,a,f8.5,a)') ' Molar Volume        =   ', vm*1d6, ' +/-', err(2)*1d6, ' cm^3'
    write(u,'(a,f8.5,a,f8.5,a)') ' Number atom         =   ', n*1d-27, ' +/-', err(6)*1d-27, ' nm^-3'
    write(u,'(a)') ''
    write(u,'(a)') '>> SINGLE CRYSTAL: Independant stiffness constants '
    write(u,'(a)') ''
    write(u,'(a,f7.1,a)') ' Cs11 = ', cs11*1d-9, ' GPa'
    write(u,'(a,f7.1,a)') ' Cs12 = ', cs12*1d-9, ' GPa'
    if (cs12 /= cs13) then
      write(u,'(a,f7.1,a)') ' Cs13 = ', cs13*1d-9, ' GPa'
      write(u,'(a,f7.1,a)') ' Cs33 = ', cs33*1d-9, ' GPa'
      write(u,'(a,f7.1,a)') ' Cs44 = ', cs44*1d-9, ' GPa'
      write(u,'(a,f7.3)') ' Anisotropy factor f_E =S11/S33 = ', csa
      write(u,'(a,f7.3)') ' Anisotropy factor f_G =(S44+2S11-2S12)/2S44 = ', rs
      write(u,'(a,f7.3)') ' Anisotropy factor A = C44/C66 = ', cs44/((cs11-cs12)/2d0)
    else
      write(u,'(a,f7.1,a)') ' Cs44 = ', cs44*1d-9, ' GPa'
      write(u,'(a,f7.3)') " Zener Anisotropy factor c44/c' = ", 1d0/rs
    end if
    write(u,'(a)') ''
    write(u,'(a)') '>> POLYCRYSTAL BEHAVIOUR '
    write(u,'(a)') ''
    write(u,'(a,a)') ' QUASI-ISOTROPIC POLYCRYSTAL AGGREGATE: ', 'Randomly oriented grains whose size '
    write(u,'(a,a)') ' is small ', 'relative to the size of the polycrystal'
    write(u,'(a)') ''
    write(u,'(a,a)') '   Parameter              | Reuss (isoStress) | ', 'Hill (Average) | Voight (isoStrain) |'
    write(u,'(a,a)') ' _________________________|___________________', '|________________|____________________|'
    write(u,100) '  Shear Modulus G (GPa)   |     ', (mulame(o(i))*1d-9, i = 1, 3)
    write(u,100) "  Young's Modulus E (GPa) |     ", (e(o(i))*1d-9, i = 1, 3)
    write(u,100) '  Bulk Modulus K (GPa)    |     ', (b(o(i))*1d-9, i = 1, 3)
    write(u,'(a,a)') '                          |                   |', '                |                    |'
    write(u,101) '  Poisson ratio  v        |     ', (nu(o(i)), i = 1, 3)
    write(u,101) '  Anis. Ratio  R          |     ', (r(o(i)), i = 1, 3)
    write(u,101) '  Rel. Inhomo (Raileigh)  |     ', (epsl(o(i)), i = 1, 3)
    write(u,101) '  Rel. Inhomo (Stochastic)|     ', (epss(o(i)), i = 1, 3)
    write(u,'(a)') ''
100 format(a, f7.1, '       |    ', f7.1, '     |', '      ', f7.1, '       |')
101 format(a, f9.5, '     |    ', f9.5, '   |', '      ', f9.5, '     |')
    write(u,'(a)') ''
    write(u,'(a,a)') '   Parameter              | Reuss (isoStress) |', ' Hill (Average) | Voight (isoStrain) |'
    write(u,'(a,a)') ' _________________________|___________________|', '________________|____________________|'
    write(u,102) '  Velocity Long. (mm/us)  |      ', (vl(o(i),1), i = 1, 3)
    write(u,102) '  Velocity Shear (mm/us)  |      ', (vs(o(i),1), i = 1, 3)
    do j = 1, 3
      write(u,'(a,a)') fr(j), '--------------------------|'
      write(u,103) '  Wavelength Long.(um)    |      ', (wll(o(i),j), i = 1, 3)
      write(u,103) '  Wavelength Shear (um)   |      ', (wls(o(i),j), i = 1, 3)
    end do
102 format(a, f6.3, '       |     ', f6.3, '     |      ', f6.3, '        |')
103 format(a, f6.1, '       |     ', f6.1, '     |      ', f6.1, '        |')
  end subroutine report
end program gen
'''

NAMES = {3: "' FCC Aluminum (300 K) '", 7: "' HCP Titanium'"}


def report_values(mat, t_c):
    t = t_c + 273.0
    (c11, c44, c12, c13, c33), lat = g.singel(mat, t)
    C = g.voigt66(c11, c12, c44, c13, c33, mat == 7)
    KV, GV, KR, GR = g.averages_tensor(C)
    K = [KV, KR, (KV + KR) / 2]
    G = [GV, GR, (GV + GR) / 2]
    lame = [K[i] + 4 / 3 * G[i] for i in range(3)]
    lam = [lame[i] - 2 * G[i] for i in range(3)]
    E = [9 * K[i] * G[i] / (3 * K[i] + G[i]) for i in range(3)]
    nu = [(3 * K[i] - 2 * G[i]) / (2 * (3 * K[i] + G[i])) for i in range(3)]
    if mat == 7:
        E[2] = (E[0] + E[1]) / 2
        nu[2] = (nu[0] + nu[1]) / 2
        S = np.linalg.inv(C)
        rs = (S[3, 3] + 2 * S[0, 0] - 2 * S[0, 1]) / (2 * S[3, 3])
        csa = S[0, 0] / S[2, 2]
        ca = [0.0] * 3  # not computed for the hexagonal crystal; the caller's zeros
        r = [0.0] * 3
        epsl = [0.0] * 3
        epss = [0.0] * 3
        llp = lat['covera'] * lat['lp']
    else:
        d = (c11 - c12) * (c11 + 2 * c12)
        s11, s12, s44 = (c11 + c12) / d, -c12 / d, 1 / c44
        sa = s11 - s12 - s44 / 2
        rs = (c11 - c12) / (2 * c44)
        csa = (c11 - c12) - 2 * c44
        ca = [csa, -4 * sa * G[1] ** 2, 0.0]
        ca[2] = (ca[0] + ca[1]) / 2
        r, epsl, epss = [], [], []
        for i in range(3):
            L, la, mu = lame[i], lam[i], G[i]
            dd = (L - la) * (L + 2 * la)
            t11, t12, t44 = (L + la) / dd, -la / dd, 1 / mu
            r.append((2 * t11 - t12) / t44)
            h = (ca[i] / L) ** 2
            epsl.append(math.sqrt(h * 0.0008488270481375931 * (1 + 1.5 * (L / mu) ** 2.5)))
            epss.append(math.sqrt(4 * h / 525))
        llp = None
    dens = lat['dens']
    vl = [[math.sqrt(lame[j] / dens) / 1000 for f in (5e6, 15e6, 60e6)] for j in range(3)]
    vs = [[math.sqrt(G[j] / dens) / 1000 for f in (5e6, 15e6, 60e6)] for j in range(3)]
    wll = [[math.sqrt(lame[j] / dens) / f * 1e6 for f in (5e6, 15e6, 60e6)] for j in range(3)]
    wls = [[math.sqrt(G[j] / dens) / f * 1e6 for f in (5e6, 15e6, 60e6)] for j in range(3)]
    lines = []
    def put(name, v):
        x = repr(float(v))
        lines.append('  %s = %s' % (name, x.replace('e', 'd') if 'e' in x else x + 'd0'))
    put('t', t); put('dens', dens); put('bv', lat['bv']); put('vm', lat['vm']); put('cle', lat['cle'])
    put('lp', lat['lp']); put('n', lat['n']); put('cs11', c11); put('cs12', c12); put('cs44', c44)
    put('cs13', c13); put('cs33', c33); put('rs', rs); put('csa', csa)
    put('llp', llp if llp is not None else 0.0)
    lines.append('  hasc = %d' % (1 if llp is not None else 0))
    lines.append('  mat = %d' % mat)
    for k in range(6):
        put('err(%d)' % (k + 1), lat['err'][k])
    for name, arr in (('lame', lame), ('mulame', G), ('lambda', lam), ('ca', ca), ('r', r), ('e', E), ('nu', nu),
                      ('b', K), ('epsl', epsl), ('epss', epss)):
        for i in range(3):
            put('%s(%d)' % (name, i + 1), arr[i])
    for name, arr in (('vl', vl), ('vs', vs), ('wll', wll), ('wls', wls)):
        for j in range(3):
            for i in range(3):
                put('%s(%d,%d)' % (name, j + 1, i + 1), arr[j][i])
    return '\n'.join(lines), dict(lame=lame, mulame=G, ca=ca, dens=dens, t=t)


def run(mat, t_c, menus, name):
    values, res = report_values(mat, t_c)
    src = F_TEMPLATE % dict(values=values, menus=menus, matname=NAMES[mat])
    with tempfile.TemporaryDirectory() as d:
        with open(os.path.join(d, 'gen.f90'), 'w') as f:
            f.write(src)
        subprocess.run(['gfortran', '-ffree-line-length-none', '-o', os.path.join(d, 'gen'),
                        os.path.join(d, 'gen.f90')], check=True)
        out = subprocess.run([os.path.join(d, 'gen')], cwd=d, check=True, capture_output=True).stdout
        unit = open(os.path.join(d, 'unit.txt'), 'rb').read()
    open('fixtures/%s_console.txt' % name, 'wb').write(out)
    open('fixtures/%s_unit.txt' % name, 'wb').write(unit)
    print(name, {k: v for k, v in res.items()})


if __name__ == '__main__':
    run(3, 25.0, 3, 'materselect_al')
    run(7, 600.0, 1, 'materselect_ti')


TABLES = r'''
program tables
  implicit none
  real(8) :: s(6,6), h(6,6), v(6,6), c(3,3), ca(3), er, ev
  integer :: i, j
  do i = 1, 6
    do j = 1, 6
      s(i,j) = (10d0*i + j + 0.25d0) * 1d9
      h(i,j) = -(i + 0.5d0*j) * 1d9
      v(i,j) = (100d0 + i*j) * 1d9
    end do
  end do
  do i = 1, 3
    do j = 1, 3
      c(i,j) = (i - 2*j + 0.1234d0*i*j) * 1d9
    end do
  end do
  ca = (/ -136.1d9, 2d0, 3d0 /)
  ! dispcris
  do i = 1, 3
    write(6,'(T10,"|",3F8.3," |")') (c(i,j)*1d-9, j = 1, 3)
  end do
  ! dispangle 0 and 1
  write(6,'(a)') ''
  write(6,'(a)') '>> Bunge Angle (Unit : degree)'
  write(6,'(a,f6.1)') '     Phi1 = ', 12.25d0
  write(6,'(a,f6.1)') '     Phi  = ', 45d0
  write(6,'(a,f6.1)') '     Phi2 = ', -7.05d0
  write(6,'(a)') ''
  write(6,'(a)') '>> Roe Angle (Unit : degree)'
  write(6,'(a,f6.1)') '     Psi = ', 12.25d0
  write(6,'(a,f6.1)') '     Theta  = ', 45d0
  write(6,'(a,f6.1)') '     Phi = ', -7.05d0
  ! dispcomp of s*1e-21 (a compliance in 1/Pa)
  write(6,'(a)') ''
  write(6,'(a)') '>> Elastic compliance tensor (Unit : GPa-1)'
  do i = 1, 6
    write(6,'("|",6F9.4,"|")') (s(i,j)*1d-21*1d9, j = 1, 6)
  end do
  ! dispstif
  write(6,'(a)') ''
  write(6,'(a)') '>> Elastic Stiffness tensor (Unit : GPa)'
  do i = 1, 6
    write(6,'("|",6F6.1,"|")') (s(i,j)*1d-9, j = 1, 6)
  end do
  ! disp3stif k = 0
  write(6,'(a)') ''
  write(6,'(a)') '#______Stiffness tensor (Unit : GPa)_____#'
  write(6,'(a)') '#'//repeat(' ',40)//'#'
  do i = 1, 6
    write(6,'("# |",6F6.1,"| #")') (s(i,j)*1d-9, j = 1, 6)
  end do
  ! disp3stif k = 1
  write(6,'(a)') '#______Stiffness tensor (Unit : GPa)_____'//'#'//repeat('_',40)//'#'//repeat('_',40)//'#'
  write(6,'(a)') '#'//repeat(' ',40)//'#'//repeat(' ',40)//'#'//repeat(' ',40)//'#'
  do i = 1, 6
    write(6,'("# |",6F6.1,"| # |",6F6.1,"| # |",6F6.1,"| #")') (s(i,j)*1d-9, j = 1, 6), &
         (h(i,j)*1d-9, j = 1, 6), (v(i,j)*1d-9, j = 1, 6)
  end do
  ! disp3inhomogeneity of stifr = s, stifv = v
  er = sqrt((1d0 + 1.5d0*(s(1,1)/s(4,4))**2.5d0) * 0.0008488270481375931d0 * ca(1)**2 / s(1,1)**2)
  ev = sqrt((1d0 + 1.5d0*(v(1,1)/v(4,4))**2.5d0) * 0.0008488270481375931d0 * ca(1)**2 / v(1,1)**2)
  write(6,'(a)') '#'//repeat(' ',40)//'#'//repeat(' ',40)//'#'//repeat(' ',40)//'#'
  write(6,'(a)') '#______Inhomogeneity factor (Rayleigh)___'//'#'//repeat('_',40)//'#'//repeat('_',40)//'#'
  write(6,'(a)') '#'//repeat(' ',40)//'#'//repeat(' ',40)//'#'//repeat(' ',40)//'#'
  write(6,'(a)') '#           REUSS / ISOSTRESS            #           HILL                         '// &
                 '#           VOIGHT / ISOSTRAIN           #'
  write(6,'(a)') '#'//repeat('-',40)//'#'//repeat('-',40)//'#'//repeat('-',40)//'#'
  write(6,'(3("#                 ",F8.4,"               "),"#")') er, (er+ev)/2d0, ev
end program tables
'''


def tables():
    with tempfile.TemporaryDirectory() as d:
        with open(os.path.join(d, 't.f90'), 'w') as f:
            f.write(TABLES)
        subprocess.run(['gfortran', '-ffree-line-length-none', '-o', os.path.join(d, 't'), os.path.join(d, 't.f90')],
                       check=True)
        out = subprocess.run([os.path.join(d, 't')], cwd=d, check=True, capture_output=True).stdout
    open('fixtures/console_tables.txt', 'wb').write(out)


if __name__ == '__main__':
    tables()

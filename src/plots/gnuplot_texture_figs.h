// Figures of the texture and elasticity tools of the console: pole figures
// (stereographic projections in a polar plot, angles in radians) beside the
// unit cell turned into the orientation, and maps over Euler space (phi1
// 0..90 degrees across, Phi 0..90 downwards) of the ODF or of a single-crystal
// elastic quantity, one map per section Phi2 = 5(k-1) degrees.
//
// Procedures that run their own script return the runner's status; the
// others write the script and return run_ok (run_not_written when it cannot
// be written or an argument has no meaning), and their caller runs it with
// rungplot2 (or rungplot3) and closegplot. The unit-cell files are those of
// texture::cuberep, hcprep and lattice in ./user/cube_rep/; the ODF section
// files those of texture::filephi2opt in ./user/Vel_sing/tmp/.
#pragma once

#include <span>
#include <string_view>

#include "core/array.h"
#include "plots/gnuplot_script.h"

namespace gnuplot {

// Pole-figure file fil(1): a header line, then per pole the columns 3,4
// (radius, angle) of {100}, 5,6 of {110}, 7,8 of {111}. dir1..dir3 are not
// used. ./user/cube_rep/gnucube.sh: window 1 "Poles Figures", window 2
// "Representation" (crystal.dat, sample.dat, atomfcc.dat columns 4:6,
// diagfcc.dat, diagfccrot.dat, hkl.dat, uvw.dat); runs it with rungplot2.
int gnuconfig14i(Names fil, std::span<const double> dir1, std::span<const double> dir2,
                 std::span<const double> dir3);
// ./user/cube_rep/gnulattice.sh: the same pole figures and the lattice view
// (lattice.dat, lat_atomfcc.dat columns 1:3); not run.
int gnuconfig14j(Names fil, std::span<const double> dir1, std::span<const double> dir2,
                 std::span<const double> dir3);
// ./user/cube_rep/gnuhcp.sh: the hexagonal cell view (crystalhcprot.dat,
// atomhcp.dat columns 4:6, diaghcprot.dat); not run.
int gnuconfig14k(Names fil, std::span<const double> dir1, std::span<const double> dir2,
                 std::span<const double> dir3);
// ./bin/gnu_scr/plotcalcul14c.sh: the pole figure of the family dir (3
// components, each truncated toward zero and written in two columns) from
// columns 4:3 of fil(1); not run.
int gnuconfig14c(Names fil, std::span<const double> dir);

// ./bin/gnu_scr/plotcalcul14g.sh: 18 ODF sections of the ODF file fil1(2)
// (./user/Vel_sing/tmp/PHI2_<I2 angle>_<name>) in a 1200 by 600 window and the
// jpeg ./user/Vel_sing/Intensity_<name>.jpeg (or VolFrac_<name>.jpeg). Asks
// the quantity (1 intensity, column 3 in maxi(1,1)..maxi(2,1); 2 volume
// fraction, column 4 * 1e6 in 1e6 maxi(1,2)..1e6 maxi(2,2)) and the colours
// (1 colour, 2 grey), each until 1 or 2; end of input writes no script and
// returns run_not_written. l receives the quantity (0 without an answer);
// fil is not used. A colour range of one value is widened around it so that
// gnuplot gets a range. Not run: the caller runs it and says whether the jpeg
// (gnuconfig14g_jpeg) was saved.
int gnuconfig14g(Names fil, Names fil1, int& l, const rt::Array2<double>& maxi);
// The jpeg of that figure for the quantity l.
std::string gnuconfig14g_jpeg(Names fil1, int l);
// ./bin/gnu_scr/plotcalcul14e.sh: the quantity l (1 Young's modulus, 2 shear
// modulus, 3 Poisson ratio, 4 longitudinal, 5 S1, 6 S2 velocity; column l+2)
// of the 18 section files namefile(1..18), colour range maxi1(2,l) to
// maxi1(1,l), for material mat (1..10) at t kelvin along dir / pla; window and
// one jpeg in ./user/Vel_sing/. Asks the colours once (another answer: no
// palette line). l outside 1..6 or mat outside 1..10: an error line and
// run_not_written. Not run.
int gnuconfig14e(Names namefile, int l, const rt::Array2<double>& maxi1, double t, int mat,
                 std::span<const double> dir, std::span<const double> pla);
// ./bin/gnu_scr/plotcalcul14d.sh: the section Phi2 = 45 as a point cloud, g 1
// the ODF section ./user/Vel_sing/tmp/PHI2_45_<fil1(2)>, g 2
// ./user/Vel_sing/tmp/Elasticity_ODF_Phi2_45.txt; another g: an error line and
// run_not_written. Not run.
int gnuconfig14d(Names fil, Names fil1, int l, const rt::Array2<double>& maxi, int g);
// ./bin/gnu_scr/plotcalcul14f.sh: the ODF section file fil(5) at Phi2 = p3 in
// a window and as ./<fil(1)>/ODF_PHI2_<I2 p3>_<fil(2)>.jpg. Not run.
int gnuconfig14f(Names fil, int l, double p3);
// ./bin/gnu_scr/plotcalcul14b.sh: column 3 of namefile(1) for the quantity l
// (1..5) at Phi2 = p3 in gnuplot's default window and as
// ./user/Vel_sing/<quantity>_Phi2=<I3 p3>.jpeg; another l: an error line and
// run_not_written. Not run.
int gnuconfig14b(Names namefile, int l, double p3);
// ./bin/gnu_scr/plotcalcul76.sh: ./user/Vel_sing/vl.gif, 90 frames 8/100 s
// apart, frame i the data set i (Phi2 = i degrees, column 4 velocity in
// mm/us) of fname; runs it with rungplot2.
int gnuconfig76(std::string_view fname);

}  // namespace gnuplot

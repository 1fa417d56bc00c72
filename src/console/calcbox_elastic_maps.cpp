/*
 * Evaluates direction-dependent moduli and wave velocities of one single crystal and has gnuplot
 * draw them. The section files serve twice: single_crystal_maps writes them as angle grids, reads
 * each back, overwrites it with results, and plots only after the last rewrite. calcul13f turns
 * one asked orientation into three velocity tables and an image. In both, texture::OrientedCrystal
 * holds the current orientation, so orient has to run before any modulus or velocity is requested.
 * Angles are degrees in files and questions, but radians when given to orient.
 */
#include "console/calcbox_elastic_maps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "console/calcbox_answers.h"
#include "console/calcbox_texture_prompts.h"
#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "materials/editbox_props.h"
#include "materials/texture_files.h"
#include "materials/texture_matvec.h"
#include "materials/texture_miller.h"
#include "materials/texture_orient.h"
#include "materials/texture_oriented.h"
#include "plots/gnuplot_elastic_figs.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_texture_figs.h"
#include "services/editbox_progress.h"
#include "services/editbox_services.h"

namespace calcbox {

using texture::Vec3;

namespace {

// A formatted text without its line end.
template <class... A>
std::string record(std::string_view f, const A&... a) {
  // Drops one line end and nothing else, so blanks that a format puts into a file name stay in it.
  std::string s = rt::fmt(f, a...);
  if (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

// The angle-file form of section phi2: four empty lines, the column line,
// then phi1 = 0..90 (outer) and Phi = 0..90 (inner) in degrees, intensity 1.
std::string angle_file(int phi2) {
  // These five heading lines and the 91 * 91 = 8281 rows must agree with the 5 and 8281 that
  // single_crystal_maps passes to parse_euler_text.
  std::string s = "\n\n\n\nA1,A2,A3, inten\n";
  // 68 characters cover a row: four fields of 15, three separators of 2 and the line end make 67.
  s.reserve(8281 * 68 + s.size());
  for (int i = 0; i <= 90; ++i)
    for (int j = 0; j <= 90; ++j)
      s += rt::fmt("(D15.8,', ',D15.8,', ',D15.8,', ',D15.8)", static_cast<double>(i), static_cast<double>(j),
                   static_cast<double>(phi2), 1.0);
  return s;
}

// A direction question until a vector that is not zero (a zero vector has
// no direction and would turn every quantity into not-a-number).
void ask_direction(const char* prompt, Vec3& v) {
  for (;;) {
    ask_numbers(rt::list(prompt) + "\n", v(1), v(2), v(3));
    if (v(1) != 0.0 || v(2) != 0.0 || v(3) != 0.0) return;
    rt::outln("?? The vector [0 0 0] has no direction: type another.");
  }
}

// Callers must not pass the zero vector, which has no length to divide by; ask_direction keeps it
// out for typed directions.
Vec3 normalised(const Vec3& v) {
  Vec3 n;
  double nor = 0;
  texture::normvect(v, n, nor);
  return n;
}

// The quantity menu until an answer from 0 to 6 (an unreadable one shows it
// again; the end of input stops the program).
int ask_quantity() {
  const std::string menu = rt::fmt(
      "(/,'>> Visualise elastic quantity :',//,"
      "' 1 - Young modulus  4 - Pressure Wave velocity ',//,"
      "' 2 - Shear Modulus  5 - Shear Wave velocity (S1)',//,"
      "' 3 - poisson ratio  6 - Shear Wave velocity (S2)',//,"
      "' 0 - Exit ' ,//,"
      "' Selection : ',$)");
  for (;;) {
    // Reset on every round so that an answer from an earlier round cannot be taken for a new one.
    int l = -1;
    rt::out(menu);
    const int st = rt::ask(l);
    if (st < 0) rt::stop_on_answer(st);
    if (st == 0 && l >= 0 && l <= 6) return l;
  }
}

}  // namespace

// One-digit angles are padded: phi2 = 5 gives "Elasticity_ODF_Phi2_ 5.txt", with the blank as part
// of the name.
std::string section_file_name(int phi2) {
  return record("('./user/Vel_sing/tmp/Elasticity_ODF_Phi2_',I2,'.txt')", phi2);
}

void calcul13d() {
  int mat = 0;
  double t = 0.0;
  editbox::callmat(mat);
  editbox::calltemp(t);
  single_crystal_maps(mat, t, single_crystal(mat, t));
}

void single_crystal_maps(int mat, double t, const SingleCrystal& sc) {
  rt::outl(" ");
  rt::outl(" Create angles files...");
  // Nineteen names are filled in, for 0 to 90 degrees in steps of 5; the twentieth stays empty.
  std::vector<std::string> fil(20);
  for (int k = 1; k <= 19; ++k) {
    fil[static_cast<std::size_t>(k - 1)] = section_file_name(5 * (k - 1));
    if (!save(fil[static_cast<std::size_t>(k - 1)], angle_file(5 * (k - 1)))) return;
    editbox::advbar(k, 19);
  }

  const int l = ask_quantity();
  if (l == 0) return;
  // Directions that the quantity does not ask stay 0, and so do the columns
  // computed from them.
  Vec3 dir{0, 0, 0}, pla{0, 0, 0};
  switch (l) {
    case 1: ask_direction(">> Specimen direction - vector [i j k] :", dir); break;
    case 2:
      ask_direction(">> Shear plan - vector [i j k] :", pla);
      ask_direction(">> Shear direction - vector [i j k] :", dir);
      break;
    case 3:
      // The Y direction is kept in pla, so the Poisson ratio can share the two-vector path of the
      // shear modulus.
      rt::outl("--nu - Poisson ratio in directions x and y");
      ask_direction(">> X Direction - vector [i j k] :", dir);
      ask_direction(">> Y Direction - vector [i j k] :", pla);
      break;
    default:
      rt::outl(l == 4 ? "--Vp - Pressure Wave propagating along :"
               : l == 5 ? "--Vs - Shear Wave (S1) propagating along :"
                        : "--Vs - Shear Wave (S2) propagating along :");
      ask_direction(">> Direction - vector [i j k] :", dir);
      break;
  }
  const bool has_plane = l == 2 || l == 3;
  // pla is still zero for the quantities that ask no plane, so it is normalised only when
  // has_plane is true.
  const Vec3 dirn = normalised(dir), plan = has_plane ? normalised(pla) : Vec3{0, 0, 0};

  texture::OrientedCrystal crystal(sc.stif, sc.dens);
  rt::Array2<double> maxi1;
  maxi1.allocate(2, 6);
  // Row 1 collects the maximum and row 2 the minimum of each quantity. Starting from opposite
  // infinities lets the first value replace both.
  for (int q = 1; q <= 6; ++q) {
    maxi1(1, q) = -std::numeric_limits<double>::infinity();
    maxi1(2, q) = std::numeric_limits<double>::infinity();
  }
  // Sections 0 to 85 degrees are evaluated; the nineteenth file, at 90 degrees, keeps its angle
  // form.
  for (int k = 1; k <= 18; ++k) {
    const std::string& name = fil[static_cast<std::size_t>(k - 1)];
    const std::optional<std::string> text = rt::read_file(name);
    std::vector<texture::EulerRow> rows;
    std::string error;
    // A section that cannot be read back, or is malformed, ends the whole run, because the plot
    // needs every result file.
    if (!text || texture::parse_euler_text(*text, 5, 8281, rows, error) != 0) {
      rt::outln("?? " + name + (text ? ": " + error : std::string(" cannot be read")) + "; no map is drawn.");
      return;
    }
    std::string out =
        rt::fmt("('Phi1, Phi, Young_Modulus, Shear_Modulus', ', Poisson_ratio, Long_Velocity, Shear1_Velocity,',"
                "' Shear2_Velocity')");
    out.reserve(rows.size() * 200);
    for (const texture::EulerRow& r : rows) {
      // Must come before the calls below, which refer dirn and plan to the orientation set here.
      crystal.orient(r[0] * kDeg, r[1] * kDeg, r[2] * kDeg);
      const texture::Waves w = crystal.waves(dirn);
      // Moduli go from Pa to GPa and velocities from m/s to km/s: 2.1e11 Pa becomes 210. The order
      // of the six values is that of the columns, of the menu and of maxi1.
      const double q[6] = {crystal.young(dirn) * 1e-9,
                           has_plane ? crystal.shear(plan, dirn) * 1e-9 : 0.0,
                           has_plane ? crystal.poisson(dirn, plan) : 0.0,
                           w.vp * 0.001,
                           w.vs1 * 0.001,
                           w.vs2 * 0.001};
      // With the running extreme as first argument, std::max and std::min keep it when the new
      // value is not-a-number, so such a value does not spoil the colour range.
      for (int c = 0; c < 6; ++c) {
        maxi1(1, c + 1) = std::max(maxi1(1, c + 1), q[c]);
        maxi1(2, c + 1) = std::min(maxi1(2, c + 1), q[c]);
      }
      out += rt::list(r[0], r[1], q[0], q[1], q[2], q[3], q[4], q[5]);
      out += '\n';
    }
    // Replaces the angle grid this section was read from. The grid is no longer needed, and the
    // next run writes all the angle files anew.
    if (!save(name, out)) return;
    editbox::advbar(k, 18);
  }

  const std::string cmdfile = rt::scratch("gnu_scr/plotcalcul14e.sh");
  // The plot receives the directions as typed, not the unit vectors used in the calculation, along
  // with the range over all sections.
  if (gnuplot::gnuconfig14e(fil, l, maxi1, t, mat, std::span<const double>(dir.data(), 3),
                            std::span<const double>(pla.data(), 3)) != gnuplot::run_ok)
    return;
  (void)gnuplot::rungplot2(cmdfile);
  gnuplot::closegplot();
}

// Both branches end with Bunge angles in radians in phi1, phi and phi2. What the user typed is
// kept beside them, because calcul13f builds its file names from it.
AskedOrientation ask_orientation(std::string_view heading_format) {
  const std::string menu = rt::fmt(heading_format);
  int how = 0;
  for (;;) {
    ask_numbers(menu, how);
    if (how == 1 || how == 2) break;
  }
  AskedOrientation o;
  o.euler = how == 1;
  if (o.euler) {
    ask_euler(o.deg[0], o.deg[1], o.deg[2]);
    editbox::dispangle(0, o.deg[0], o.deg[1], o.deg[2]);
    // Copied before the conversion: deg2rad changes its arguments in place, and deg must remain in
    // degrees.
    o.phi1 = o.deg[0], o.phi = o.deg[1], o.phi2 = o.deg[2];
    texture::deg2rad(0, o.phi1, o.phi, o.phi2);
  } else {
    // nd and rd are the working vectors that mil2eul turns into angles; ndo and rdo keep the typed
    // indices.
    Vec3 nd, rd;
    ask_miller(0.0, MillerHelp::once, o.ndo, o.rdo, nd, rd);
    miller_block(nd, rd, o.ndo, o.rdo);
    texture::mil2eul(o.phi1, o.phi, o.phi2, nd, rd);
  }
  return o;
}

// The result is a unit vector for any angle. Plane 0 at 90 degrees gives (0, 0, 1) up to rounding,
// and any value other than 0 or 1 selects YZ.
Vec3 plane_direction(int plane, double theta_deg) {
  const double c = std::cos(theta_deg * kDeg), s = std::sin(theta_deg * kDeg);
  if (plane == 0) return Vec3{c, 0.0, s};
  if (plane == 1) return Vec3{c, s, 0.0};
  return Vec3{0.0, c, s};
}

void calcul13f() {
  rt::outf(
      "('Evaluate the longitudinal and shear wave velocity',"
      "' with respect to the propagation direction ',"
      "' in the RD-TD plan (XZ plan) for a single crystal with ',"
      "' a certain crystallographic orientation.', /)");
  int mat = 0;
  double t = 0.0;
  editbox::callmat(mat);
  editbox::calltemp(t);
  const SingleCrystal sc = single_crystal(mat, t);
  const AskedOrientation o = ask_orientation(
      "(/,' Define crystal orientation using :',//,"
      "' 1 - Euler angles              2 - Miller indices ',//,' Selection :',$)");

  // The names carry the orientation as typed, every blank removed.
  const char* stems[4] = {"Velocity_XZplan_", "Velocity_XYplan_", "Velocity_YZplan_", "Slowness_"};
  std::string names[4];
  for (int k = 0; k < 4; ++k) {
    const std::string ext = k == 3 ? ".png" : ".txt";
    // Euler angles 30, 45 and 0 give "Velocity_XZplan_30.0_45.0_0.0.txt"; Miller input 1 1 0 and 0
    // 0 1 gives "Velocity_XZplan_110_001.txt". Miller indices are cut to integers for the name
    // only.
    std::string s = o.euler ? record("(A,A,F6.1,'_',F6.1,'_',F6.1,A)", "user/Vel_sing/", stems[k], o.deg[0],
                                      o.deg[1], o.deg[2], ext)
                            : record("(A,A,3I5,'_',3I5,A)", "user/Vel_sing/", stems[k], truncated(o.ndo(1)),
                                      truncated(o.ndo(2)), truncated(o.ndo(3)), truncated(o.rdo(1)),
                                      truncated(o.rdo(2)), truncated(o.rdo(3)), ext);
    editbox::remove_spaces(s, static_cast<int>(s.size()));
    names[k] = s;
  }

  texture::OrientedCrystal crystal(sc.stif, sc.dens);
  // One orientation serves all three tables; only the propagation direction changes from here on.
  crystal.orient(o.phi1, o.phi, o.phi2);
  static constexpr int kPlanes[3] = {0, 1, 2};  // XZ, XY, YZ: the order of the tables
  bool written = true;
  for (int k = 0; k < 3; ++k) {
    std::string out = rt::list(" Theta  Vp  Vs1  Vs2 1/Vp  1/Vs1  1/Vs2 ") + "\n";
    // Running from 1 to 360 covers the circle once, without repeating 0 degrees as 360.
    for (int theta = 1; theta <= 360; ++theta) {
      const texture::Waves w = crystal.waves(plane_direction(kPlanes[k], theta));
      // The last three columns are slownesses in s/km: 5000 m/s is listed as a velocity of 5 and a
      // slowness of 0.2.
      out += rt::list(static_cast<double>(theta), w.vp * 0.001, w.vs1 * 0.001, w.vs2 * 0.001, 1000.0 / w.vp,
                      1000.0 / w.vs1, 1000.0 / w.vs2) +
             "\n";
    }
    // save stands first so that it runs even after an earlier table failed; in the other order the
    // remaining tables would be skipped.
    written = save(names[k], out) && written;
  }
  if (written) (void)gnuplot::gnuconfig113(names[0], names[1], names[2], names[3]);
  rt::outf("('The data are ouput in the install directory under ','the folder user/Vel_sing',/)");
}

}  // namespace calcbox

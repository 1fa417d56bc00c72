// The TEXTURE menu and its cubic items 1 to 6.
#include "console/calcbox_texture.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "console/calcbox_texture_prompts.h"
#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "materials/editbox_props.h"
#include "materials/matprop_single.h"
#include "materials/texture_average.h"
#include "materials/texture_cell.h"
#include "materials/texture_elastic_report.h"
#include "materials/texture_matvec.h"
#include "materials/texture_miller.h"
#include "materials/texture_orient.h"
#include "materials/texture_pole.h"
#include "materials/texture_rotation.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_texture_figs.h"

namespace calcbox {

using texture::Vec3;
using texture::Vec4;

// Parses into the local r and copies it to v only after all nine values have been read and found
// finite, which is how a rejected text leaves the caller's v untouched.
bool matrix_file_text(std::string_view text, std::array<double, 9>& v) {
  std::array<double, 9> r{};
  rt::LinesSource src(text);
  const std::array<rt::Target, 9> targets{r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]};
  if (rt::read_list_items(src, targets) != 0) return false;
  for (double x : r)
    if (!std::isfinite(x)) return false;
  v = r;
  return true;
}

namespace {

constexpr std::string_view kMatrixFile = "user/Vel_sing/omatrix.txt";

// Reads the nine numbers of the orientation-matrix file, column by column.
// False (a line naming the file written) when it is missing, short or holds
// something that is not a number.
bool read_matrix_file(texture::Mat3& omat) {
  const auto text = rt::read_file(std::string(kMatrixFile));
  if (!text) {
    rt::outln("?? The orientation matrix file " + std::string(kMatrixFile) +
              " cannot be read: nothing converted.");
    return false;
  }
  std::array<double, 9> v{};
  if (!matrix_file_text(*text, v)) {
    rt::outln("?? The orientation matrix file " + std::string(kMatrixFile) +
              " does not hold nine numbers (the matrix column by column): nothing converted.");
    return false;
  }
  texture::ensure_shape(omat, 3, 3);
  // The text runs down the columns and v counts from 0, so omat(1, 2) takes v[3], the fourth
  // number, and omat(3, 2) takes v[5], the sixth.
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i) omat(i, j) = v[3 * (j - 1) + (i - 1)];
  return true;
}

}  // namespace

std::string texture_menu_text() {
  static constexpr std::string_view kLines[] = {
      " 1 - EULER ANGLES CONVERSION (CUBIC)",
      " 2 - MILLER INDICES TO EULER ANGLES",
      " 3 - RODRIGUES VECTOR TO EULER ANGLES",
      " 4 - QUATERNION TO EULER ANGLES",
      " 5 - ORIENTATION MATRIX TO EULER ANGLES",
      " 6 - ROTATION OF STIFFNESS TENSOR",
      " 7 - EULER ANGLES CONVERSION (HCP)",
      " 8 - MILLER-BRAVAIS INDICES TO EULER ANGLES (HCP)",
      " 9 - MISORIENTATION BETWEEN TWO GRAIN",
      " 10 - ORIENTATION OF GRAIN 2 FROM  MISORIENTATION + GRAIN 1",
      " 11 - PLOT POLE FIGURES ",
      " 12 - PLOT ODF MAP",
      " 0 - EXIT",
  };
  std::string s = "\n--- TEXTURE --------\n";
  for (std::string_view l : kLines) {
    s += l;
    s += "\n\n";
  }
  s += " SELECTION : ";
  return s;
}

// The numbers must agree with the lines of texture_menu_text, because nothing ties the two tables
// together. Item 6 captures mat and t by reference, so both must outlive the returned vector.
std::vector<MenuItem> texture_menu_items(int& mat, double& t) {
  return {{1, "", texture_cubic_conversion},
          {2, "", texture_miller_to_euler},
          {3, "", texture_rodrigues_to_euler},
          {4, "", texture_quaternion_to_euler},
          {5, "", texture_matrix_to_euler},
          {6, "", [&mat, &t] { texture_stiffness_rotation(mat, t); }},
          {7, "", texture_hcp_conversion},
          {8, "", texture_bravais_to_euler},
          {9, "", texture_misorientation},
          {10, "", texture_grain2_from_misorientation},
          {11, "", calcul13c},
          {12, "", calcul13e}};
}

void calcul14b(int& mat, double& t, int) { walk_menu(texture_menu_text(), texture_menu_items(mat, t), true); }

// The typed Bunge angles feed the other representations directly or through one already found, as
// the matrix is through the quaternion. The point file is written before the results are printed,
// and the gnuplot windows come last.
void texture_cubic_conversion() {
  double phi1 = 0, phib = 0, phi2 = 0;
  texture_help();
  ask_euler(phi1, phib, phi2);
  editbox::dispangle(0, phi1, phib, phi2);
  // deg2rad works in place: 0 turns degrees into radians, 1 turns them back. It must stand between
  // the display in degrees and the conversions in radians; the Roe angles below go to degrees and
  // back for the same reason.
  texture::deg2rad(0, phi1, phib, phi2);

  double psi = 0, theta = 0, phir = 0;
  texture::bunge2roe(phi1, phib, phi2, psi, theta, phir);
  texture::deg2rad(1, psi, theta, phir);
  editbox::dispangle(1, psi, theta, phir);
  texture::deg2rad(0, psi, theta, phir);

  Vec3 nd, rd, ndo, rdo, rodr, unit;
  // nd and rd are the exact plane and direction, used below for the poles and the cell. ndo and
  // rdo are their integer approximation and are only printed here, whereas item 11 draws that
  // approximation when it starts from Euler angles.
  texture::eul2mil(phi1, phib, phi2, nd, rd, ndo, rdo);
  texture::eul2rod(phi1, phib, phi2, rodr);
  double angle = 0, nor = 0;
  texture::rod2ang(rodr, angle);
  // The length of a Rodrigues vector is tan(angle / 2) in the usual definition, so a printed norm
  // of 1.000 goes with an angle of 90 degrees.
  texture::normvect(rodr, unit, nor);
  Vec4 quat;
  texture::quatb(phi1, phib, phi2, quat);
  texture::Mat3 dd;
  texture::q2mat(quat, dd);

  texture::Pole24 px, py, rr1, eta1, rr2, eta2, rr3, eta3;
  texture::pfcoord(nd, rd, kDir1, px, py, rr1, eta1);
  texture::pfcoord(nd, rd, kDir2, px, py, rr2, eta2);
  texture::pfcoord(nd, rd, kDir3, px, py, rr3, eta3);
  // The file is named after the first family whatever the others are: it
  // holds the points of all three.
  const std::string fil = pole_file_name(kDir1);
  const PoleColumns families[] = {{&rr1, &eta1}, {&rr2, &eta2}, {&rr3, &eta3}};
  // The outcome is kept until the end instead of returning at once, so a point file that cannot be
  // written costs the gnuplot figures but not the printed results.
  const bool pole_file = write_pole_file(fil, px, py, families);

  Vec3 x, y, z, xr, yr, zr;
  texture::rotatebase(phi1, phib, phi2, x, y, z, xr, yr, zr);
  // The drawing turns the cell back: the angles negated, phi1 and phi2
  // exchanged.
  texture::cuberep(-phi2, -phib, -phi1, nd, rd);

  miller_block(nd, rd, ndo, rdo);
  rt::outf(
      "('# Rodrigues Vector ----------------------------',/,"
      "'    Exact form :   [',3F8.4,']',/,"
      "'    Norme of Rod. Vec. : ',F8.3,/,"
      "'    Angle (degree)= ',F6.2,/)",
      rodr(1), rodr(2), rodr(3), nor, angle);
  rt::outf(
      "('# Quaternion  ---------------------------------',/,"
      "'    Exact form :   [',4F9.5,']',/,"
      "'    Transformation Matrix : ')",
      quat(1), quat(2), quat(3), quat(4));
  // Line k prints column k of dd, so the block on the screen is the transpose of dd as it is
  // indexed.
  for (int k = 1; k <= 3; ++k) rt::outf("(T28,'|',3F7.4,' |')", dd(1, k), dd(2, k), dd(3, k));
  principal_vectors(x, y, z, xr, yr, zr);

  if (!pole_file) return;
  const std::vector<std::string> names = {fil};
  const std::string cmdfile = "./user/cube_rep/gnucube.sh";
  (void)gnuplot::gnuconfig14i(names, as_span(kDir1), as_span(kDir2), as_span(kDir3));
  (void)gnuplot::rungplot3(cmdfile);
  gnuplot::closegplot();
  (void)gnuplot::gnuconfig14j(names, as_span(kDir1), as_span(kDir2), as_span(kDir3));
}

void texture_miller_to_euler() {
  Vec3 ndo, rdo, nd, rd;
  // The tolerance applies to the scalar product of the indices as typed, so slightly rounded
  // decimals pass: (1 0 0)[0.00005 1 0] gives 0.00005 and is accepted, (1 0 0)[0.001 1 0] gives
  // 0.001 and is asked again.
  ask_miller(1e-4, MillerHelp::every_time, ndo, rdo, nd, rd);
  miller_block(nd, rd, ndo, rdo);
  double phi1 = 0, phi = 0, phi2 = 0;
  texture::mil2eul(phi1, phi, phi2, nd, rd);
  euler_result(phi1, phi, phi2);
}

// Three zeros are accepted here, unlike in the quaternion item: a zero Rodrigues vector stands for
// no rotation, which is a valid orientation.
void texture_rodrigues_to_euler() {
  Vec3 rodr;
  ask_numbers(rt::fmt("(/,'>> Rodrigues Vector :')"), rodr(1), rodr(2), rodr(3));
  double phi1 = 0, phi = 0, phi2 = 0;
  texture::rod2eul(phi1, phi, phi2, rodr);
  euler_result(phi1, phi, phi2);
}

void texture_quaternion_to_euler() {
  Vec4 quat;
  const std::string prompt = rt::fmt("(/,'>> Quaternion :')");
  for (;;) {
    ask_numbers(prompt, quat(1), quat(2), quat(3), quat(4));
    // One component other than zero is enough, and unit length is not demanded: 0 0 0 2 goes on to
    // q2eulb as typed.
    if (quat(1) != 0.0 || quat(2) != 0.0 || quat(3) != 0.0 || quat(4) != 0.0) break;
    // The zero quaternion is no rotation: normalising it gives no angle.
    rt::outln("?? The quaternion 0 0 0 0 is no rotation: type another.");
  }
  double phi1 = 0, phi = 0, phi2 = 0;
  texture::q2eulb(phi1, phi, phi2, quat);
  euler_result(phi1, phi, phi2);
}

void texture_matrix_to_euler() {
  rt::outf("(/,'>> Orientation Matrix:')");
  texture::Mat3 omat;
  if (!read_matrix_file(omat)) return;
  // Echoes the matrix in the order of the file: the first line shows its first three numbers,
  // which are column 1 of omat.
  for (int j = 1; j <= 3; ++j) rt::outl(omat(1, j), omat(2, j), omat(3, j));
  Vec3 axis;
  double angle = 0;
  Vec4 quat;
  texture::mat2axisangle(omat, axis, angle);
  texture::axisangle2quad(axis, angle, quat);
  double phi1 = 0, phi = 0, phi2 = 0;
  // These are the angles of the matrix as read. The inverse rotation has the Bunge angles (pi -
  // phi2, phi, pi - phi1), so 30, 40, 50 degrees here are reported as 130, 40, 150.
  texture::q2eulb(phi1, phi, phi2, quat);
  // The file holds the matrix of the rotation the other way round.
  euler_result(std::numbers::pi - phi2, phi, std::numbers::pi - phi1);
}

void texture_stiffness_rotation(int& mat, double& t) {
  editbox::callmat(mat);
  editbox::calltemp(t);
  double cs11 = 0, cs44 = 0, cs12 = 0, cs13 = 0, cs33 = 0, dens = 0, bv = 0, vm = 0, cle = 0, lp = 0, n = 0,
         covera = 0;
  matprop::Err6 err;
  matprop::singel(mat, t, cs11, cs44, cs12, cs13, cs33, dens, bv, vm, cle, lp, n, err, covera);
  texture::Mat6 stif = matprop::zero66(), stifp = matprop::zero66();
  // The constants go in as cs11, cs12, cs44, while singel above returns them as cs11, cs44, cs12.
  // All are plain doubles, so a swapped pair would compile and give a wrong tensor without any
  // message.
  texture::stiffness(cs11, cs12, cs44, cs13, cs33, stif, mat);

  double phi1 = 0, phib = 0, phi2 = 0;
  ask_numbers(rt::fmt("(/'Rotation using Euler Bunge angle','(phi1 phi phi2)')"), phi1, phib, phi2);
  editbox::dispangle(0, phi1, phib, phi2);
  texture::deg2rad(0, phi1, phib, phi2);

  Vec3 nd, rd, ndo, rdo;
  texture::eul2mil(phi1, phib, phi2, nd, rd, ndo, rdo);
  rt::outf(
      "(/,'>> Corresponding Component (hkl)[uvw]:',/,"
      "'  | Plane (hkl) // RD,TD',/,"
      "'  | Direction [uvw] // RD ',//,"
      "' Normalized :   (',3F8.4,' ) [',3F8.4,']',//,"
      "' Integer form : (',3I8,' ) [',3I8,']')",
      nd(1), nd(2), nd(3), rd(1), rd(2), rd(3), truncated(ndo(1)), truncated(ndo(2)), truncated(ndo(3)),
      truncated(rdo(1)), truncated(rdo(2)), truncated(rdo(3)));

  double psi = 0, theta = 0, phir = 0;
  // transroe takes Roe angles, so the typed Bunge angles are converted first. stif keeps the
  // crystal's own axes; the reports below use the rotated stifp, passed three times because there
  // is only one tensor to show.
  texture::bunge2roe(phi1, phib, phi2, psi, theta, phir);
  texture::transroe(psi, theta, phir, stif, stifp);

  rt::outf("(/,'>> Elastic parameters :')");
  editbox::disp3stif(stifp, stifp, stifp, 0);
  texture::dispyoung(stifp, stifp, stifp, 0);
  texture::disppois(stifp, stifp, stifp, 0);
  texture::crisillu(stifp, stifp, stifp, dens, 0);
}

}  // namespace calcbox

// Items 7 to 10 of the TEXTURE menu: hexagonal orientations between Euler
// angles and Miller-Bravais indices with the turned hexagonal cell, and the
// misorientation of two cubic grains both ways.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "console/calcbox_texture.h"
#include "console/calcbox_texture_prompts.h"
#include "core/console.h"
#include "core/format.h"
#include "materials/editbox_props.h"
#include "materials/texture_cell.h"
#include "materials/texture_matvec.h"
#include "materials/texture_miller.h"
#include "materials/texture_orient.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_texture_figs.h"

namespace calcbox {

using texture::IVec4;
using texture::Mat3;
using texture::Vec3;
using texture::Vec4;
using texture::Vec9;

namespace {

// Axial ratio c/a of the hexagonal conversions of item 7: the ratio printed
// is the ratio used, for the plane and direction and for the plane normal.
constexpr double kCoverA = 1.6235;

// The turned hexagonal cell of the Bunge orientation (radians) and its
// persistent window. The cell is turned back: the angles negated, phi1 and
// phi2 exchanged.
void hexagonal_drawing(double phi1, double phi, double phi2, const Vec3& nd, const Vec3& rd) {
  texture::hcprep(-phi2, -phi, -phi1, nd, rd);
  const std::string cmdfile = "./user/cube_rep/gnuhcp.sh";
  const std::vector<std::string> fil = {pole_file_name(kDir1)};
  if (gnuplot::gnuconfig14k(fil, as_span(kDir1), as_span(kDir2), as_span(kDir3)) != gnuplot::run_ok) return;
  (void)gnuplot::rungplot2(cmdfile);
  gnuplot::closegplot();
}

// The 3x3 matrix as a 9-vector read row by row (the layout of texture::prod).
Vec9 rows_of(const Mat3& m) {
  Vec9 v;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) v(3 * (i - 1) + j) = m(i, j);
  return v;
}

// Asks one grain's Bunge angles (degrees), prints them and gives its
// orientation matrix.
void ask_grain(std::string_view format, Mat3& g) {
  double phi1 = 0, phi = 0, phi2 = 0;
  ask_numbers(rt::fmt(format), phi1, phi, phi2);
  editbox::dispangle(0, phi1, phi, phi2);
  texture::deg2rad(0, phi1, phi, phi2);
  texture::eul2mat(phi1, phi, phi2, g);
}

// Bunge angles (radians) of an orientation matrix.
void matrix_to_euler(const Mat3& g, double& phi1, double& phi, double& phi2) {
  Vec3 axis;
  double angle = 0;
  Vec4 quat;
  texture::mat2axisangle(g, axis, angle);
  texture::axisangle2quad(axis, angle, quat);
  texture::q2eulb(phi1, phi, phi2, quat);
}

}  // namespace

void texture_hcp_conversion() {
  double phi1 = 0, phi = 0, phi2 = 0;
  ask_euler(phi1, phi, phi2);
  rt::outf("(/,'>> Ratio c/a = ',F6.4)", kCoverA);
  editbox::dispangle(0, phi1, phi, phi2);
  texture::deg2rad(0, phi1, phi, phi2);
  rt::outl();
  rt::outl("------------------------");
  rt::outl(" >> Using EUL2MILHCPB (Bunge convention)");

  Vec4 ndhcp, rdhcp, ndhcp1;
  texture::eul2milhcpb(phi1, phi, phi2, ndhcp, rdhcp, kCoverA);
  IVec4 ndhcpint, rdhcpint, ndhcp1int;
  texture::intquat(ndhcp, ndhcpint);
  texture::intquat(rdhcp, rdhcpint);
  Vec3 nd, rd, ndo, rdo;
  texture::bra2mil_dir(rdhcp, rd);
  texture::bra2mil_plan(ndhcp, nd);
  // The normal of the plane (h k i l) is [h k i 3/2 (a/c)^2 l]; dirnormplan
  // gives the factor 3/2 of a crystal with c = a.
  texture::dirnormplan(ndhcp, ndhcp1);
  ndhcp1(4) /= kCoverA * kCoverA;
  texture::intquat(ndhcp1, ndhcp1int);
  texture::intvector(nd, ndo);
  texture::intvector(rd, rdo);

  rt::outf(
      "(/,'#  Miller-Bravais indices 4 axes ','(h k i l) [u v t w]',/,' ',/,"
      "'    Normalized :   (',4F8.4,' ) [',4F8.4,']',/,"
      "'    Integer form : (',4I8,' ) [',4I8,']',/)",
      ndhcp(1), ndhcp(2), ndhcp(3), ndhcp(4), rdhcp(1), rdhcp(2), rdhcp(3), rdhcp(4), ndhcpint(1), ndhcpint(2),
      ndhcpint(3), ndhcpint(4), rdhcpint(1), rdhcpint(2), rdhcpint(3), rdhcpint(4));
  rt::outf(
      "(/,'# Normal to plane  (h k i l)',/,"
      "'    Exact   form : Plane < ',4F8.4,' > Normal : ','[ ',4F8.4,' ]',/,"
      "'    Integer form : Plane < ',4I8,' > Normal : ','[ ',4I8,' ]',/)",
      ndhcp(1), ndhcp(2), ndhcp(3), ndhcp(4), ndhcp1(1), ndhcp1(2), ndhcp1(3), ndhcp1(4), ndhcpint(1),
      ndhcpint(2), ndhcpint(3), ndhcpint(4), ndhcp1int(1), ndhcp1int(2), ndhcp1int(3), ndhcp1int(4));
  rt::outf(
      "(/,'# Miller indice 3 axes (hkl)[uvw] -----------',/,"
      "' Plane (hkl) // RD,TD',' Direction [uvw] // RD) ',/,"
      "'    Normalized :   (',3F8.4,' ) [',3F8.4,']',/,"
      "'    Integer form : (',3I8,' ) [',3I8,']',/)",
      nd(1), nd(2), nd(3), rd(1), rd(2), rd(3), truncated(ndo(1)), truncated(ndo(2)), truncated(ndo(3)),
      truncated(rdo(1)), truncated(rdo(2)), truncated(rdo(3)));

  // The drawing takes the plane and direction of the cubic relations.
  texture::eul2mil(phi1, phi, phi2, nd, rd, ndo, rdo);
  Vec3 x, y, z, xr, yr, zr;
  texture::rotatebase(phi1, phi, phi2, x, y, z, xr, yr, zr);
  const Vec3 nd1 = nd, rd1 = rd;
  principal_vectors(x, y, z, xr, yr, zr);
  hexagonal_drawing(phi1, phi, phi2, nd1, rd1);
}

void texture_bravais_to_euler() {
  Vec4 ndhcp, rdhcp;
  Vec3 ndo, rdo, nd, rd;
  const std::string prompt = rt::fmt("(/,'>> Miller-Bravais indice <hkil>[uvtw]')");
  for (;;) {
    ask_numbers(prompt, ndhcp(1), ndhcp(2), ndhcp(3), ndhcp(4), rdhcp(1), rdhcp(2), rdhcp(3), rdhcp(4));
    texture::bra2mil_dir(rdhcp, rdo);
    texture::bra2mil_plan(ndhcp, ndo);
    double sca = 0;
    texture::scalar(ndo, rdo, sca);
    rt::outl(sca);
    const std::string refused = miller_refusal(ndo, rdo, 1e-4);
    if (refused.empty()) break;
    rt::outln(refused);
  }
  double nor = 0;
  texture::normvect(ndo, nd, nor);
  texture::normvect(rdo, rd, nor);
  miller_block(nd, rd, ndo, rdo);

  double phi1 = 0, phi = 0, phi2 = 0;
  texture::mil2eul(phi1, phi, phi2, nd, rd);
  texture::deg2rad(1, phi1, phi, phi2);
  editbox::dispangle(0, phi1, phi, phi2);
  texture::deg2rad(0, phi1, phi, phi2);
  Vec3 x, y, z, xr, yr, zr;
  texture::rotatebase(phi1, phi, phi2, x, y, z, xr, yr, zr);
  hexagonal_drawing(phi1, phi, phi2, nd, rd);
}

void texture_misorientation() {
  rt::outl(" ");
  rt::outl(" Misorientation between grain");
  Mat3 dd1, dd2, delta;
  ask_grain("(/,'>> Euler angle for Grain 1 in degree ','(Bunge : phi1 phi phi2)')", dd1);
  ask_grain("(/,'>> Euler angle for Grain 2 in degree ','(Bunge : phi1 phi phi2)')", dd2);

  // Misorientation G2 . G1^T: reshapemat hands G1 over transposed.
  Vec9 gr1, mis;
  texture::reshapemat(dd1, gr1);
  texture::prod(mis, rows_of(dd2), gr1);
  texture::invreshapemat(delta, mis);

  Vec3 axis, rod;
  double angle = 0;
  Vec4 quat, quat2;
  texture::mat2axisangle(delta, axis, angle);
  texture::axisangle2quad(axis, angle, quat);
  texture::quatmin(quat, quat2);
  texture::quad2axisangle(quat2, axis, angle, rod);

  rt::outl(" ");
  rt::outl("angle: ", angle * 180.0 / std::numbers::pi);
  rt::outl(" ");
  rt::outl("axis: ", axis(1), axis(2), axis(3));
}

void texture_grain2_from_misorientation() {
  Vec3 dirn, axis;
  double angle = 0, nor = 0;
  const std::string prompt = rt::fmt("(/,'>>  Misorientation: Axis and angle (deg)')");
  for (;;) {
    ask_numbers(prompt, dirn(1), dirn(2), dirn(3), angle);
    if (dirn(1) != 0.0 || dirn(2) != 0.0 || dirn(3) != 0.0) break;
    rt::outln("?? The axis 0 0 0 has no direction: type the axis and angle again.");
  }
  angle *= kDeg;
  texture::normvect(dirn, axis, nor);

  Vec4 quat;
  double e1 = 0, e2 = 0, e3 = 0;
  Mat3 gdelta, dd1, dd2;
  texture::axisangle2quad(axis, angle, quat);
  texture::q2eulb(e1, e2, e3, quat);
  texture::eul2mat(e1, e2, e3, gdelta);

  rt::outf("(/,'>> Miller indices for Grain 1')");
  Vec3 ndo, rdo, nd, rd;
  ask_miller(0.0, MillerHelp::none, ndo, rdo, nd, rd);
  double phi1 = 0, phi = 0, phi2 = 0;
  texture::mil2eul(phi1, phi, phi2, nd, rd);
  texture::eul2mat(phi1, phi, phi2, dd1);

  // Grain 2 = G_delta . G1, so that the misorientation G2 . G1^T of item 9
  // on grain 1 and grain 2 gives back the misorientation typed.
  Vec9 gr2;
  texture::prod(gr2, rows_of(gdelta), rows_of(dd1));
  texture::invreshapemat(dd2, gr2);
  matrix_to_euler(dd2, phi1, phi, phi2);
  texture::eul2mil(phi1, phi, phi2, nd, rd, ndo, rdo);

  rt::outl(" ");
  rt::outl("Euler Bunge Angle (deg)");
  rt::outl(static_cast<float>(phi1 / kDeg), static_cast<float>(phi / kDeg), static_cast<float>(phi2 / kDeg));
  miller_block(nd, rd, ndo, rdo);
}

}  // namespace calcbox

/*
 * Asks for orientations, checks them and prints or stores the results for the items of the TEXTURE
 * menu. Typed Miller indices pass through miller_refusal and are asked again until it returns no
 * message; only then are they normalised. The print blocks take vectors already computed and send
 * index values through truncated, since their formats expect integers. Pole points take another
 * path: pole_file_name derives the path from the family and write_pole_file fills it, its result
 * telling the caller whether there is anything to draw.
 */
#include "console/calcbox_texture_prompts.h"

#include <climits>
#include <cmath>
#include <vector>

#include "core/files.h"
#include "core/format.h"
#include "materials/editbox_props.h"
#include "materials/texture_matvec.h"
#include "materials/texture_orient.h"

namespace calcbox {

using texture::Vec3;

std::string unreadable_line(int count) {
  return rt::unreadable_answer_line(count);
}

// Converting a double outside the range of int is undefined in C++, so the limits are handled
// before the cast: 3e9 gives INT_MAX, and -2.7 gives -2. NaN must be tested first because it fails
// both comparisons and would reach the cast.
int truncated(double x) {
  if (std::isnan(x)) return INT_MIN;
  if (x >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (x <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(std::trunc(x));
}

void texture_help() {
  rt::outf(
      "(/,'>> Remarquable Texture components',/,"
      "' - Cube          (1 0 0)[ 0  0  1] -> 1st var. 0  0   0',/,"
      "' - Goss          (0 1 1)[ 1  0  0] -> 1st var. 0  45  0 |',"
      "' 2nd var.  90 90 45 | 3rd var. 0  45 90 ',/,"
      "' - Copper        (1 1 2)[ 1  1 -1] -> 1st var. 40 65 26 |',"
      "' 2nd var.  90 35.3 45 ',/,"
      "' - Brass         (0 1 1)[ 2 -1  1] ',"
      "'-> 1st var. 35.3 45  0 |',"
      "' 2nd var.  55 90 45 | 3rd var. 35 45 90 ',/,"
      "' - Rotated Brass (1 1 0)[ 1 -1  1] ',"
      "'-> 1st var. 35.3 90 45 ')");
}

void ask_euler(double& phi1, double& phi, double& phi2) {
  ask_numbers(rt::fmt("(/,'>> Euler angle (Bunge : phi1 phi phi2)')"), phi1, phi, phi2);
}

std::string miller_refusal(const Vec3& ndo, const Vec3& rdo, double tolerance) {
  auto zero = [](const Vec3& v) { return v(1) == 0.0 && v(2) == 0.0 && v(3) == 0.0; };
  // Zeros must be caught before the scalar product: a zero vector gives 0 with any finite partner
  // and would pass as orthogonal. Otherwise (1 1 2)[1 1 -1] gives 0 and passes, while (1 1 2)[1 1
  // 1] gives 4 and is refused.
  if (zero(ndo) || zero(rdo))
    return "?? A plane or direction of three zeros has no orientation: type them again.";
  double sca = 0.0;
  texture::scalar(ndo, rdo, sca);
  // A scalar product that is not a number (an infinite index) is refused too.
  if (!(std::fabs(sca) <= tolerance)) return rt::list(" Vectors non-orthogonal ");
  return "";
}

void ask_miller(double tolerance, MillerHelp help, Vec3& ndo, Vec3& rdo, Vec3& nd, Vec3& rd) {
  const std::string prompt = rt::fmt("(/,'>> Miller indice (hkl)[uvw]')");
  for (bool first = true;; first = false) {
    if (help == MillerHelp::every_time || (help == MillerHelp::once && first)) texture_help();
    ask_numbers(prompt, ndo(1), ndo(2), ndo(3), rdo(1), rdo(2), rdo(3));
    const std::string refused = miller_refusal(ndo, rdo, tolerance);
    if (refused.empty()) break;
    rt::outln(refused);
  }
  // The loop has already refused zero vectors, so neither normalisation starts from three zeros.
  // nor only receives the lengths, which are not used.
  double nor = 0.0;
  texture::normvect(ndo, nd, nor);
  texture::normvect(rdo, rd, nor);
}

void miller_block(const Vec3& nd, const Vec3& rd, const Vec3& ndo, const Vec3& rdo) {
  rt::outf(
      "(/,'# Miller indice (hkl)[uvw] ----------------',/,"
      "' (Plane (hkl) // RD,TD',' Direction [uvw] // RD) ',/,"
      "'    Normalized :   (',3F8.4,' ) [',3F8.4,']',/,"
      "'    Integer form : (',3I8,' ) [',3I8,']',/)",
      nd(1), nd(2), nd(3), rd(1), rd(2), rd(3), truncated(ndo(1)), truncated(ndo(2)), truncated(ndo(3)),
      truncated(rdo(1)), truncated(rdo(2)), truncated(rdo(3)));
}

// The angles come in radians and by value, so the conversion in place leaves the caller's
// variables in radians.
void euler_result(double phi1, double phi, double phi2) {
  texture::deg2rad(1, phi1, phi, phi2);
  editbox::dispangle(0, phi1, phi, phi2);
}

void principal_vectors(const Vec3& x, const Vec3& y, const Vec3& z, const Vec3& xr, const Vec3& yr,
                       const Vec3& zr) {
  rt::outf(
      "('# Rotation of principal vectors----------------',/,"
      "'               Crystal Coord.                        ','      Sample Coord. ',/,"
      "'    X :   [',3F8.4,']        Xrot :  [',3F8.4,']',/,"
      "'    Y :   [',3F8.4,']        Yrot :  [',3F8.4,']',/,"
      "'    Z :   [',3F8.4,']        Zrot :  [',3F8.4,']',/)",
      x(1), x(2), x(3), xr(1), xr(2), xr(3), y(1), y(2), y(3), yr(1), yr(2), yr(3), z(1), z(2), z(3), zr(1),
      zr(2), zr(3));
}

std::string pole_file_name(const Vec3& dir) {
  // Each index is cut to an integer and written in one column, so {1 1 0} gives PF_110.txt.
  // Trailing newlines are then stripped, as they would become part of the file name.
  std::string name = rt::fmt("('./user/Vel_sing/tmp/','PF_',3I1,'.txt')", truncated(dir(1)),
                             truncated(dir(2)), truncated(dir(3)));
  while (!name.empty() && name.back() == '\n') name.pop_back();
  return name;
}

bool write_pole_file(const std::string& name, const texture::Pole24& px, const texture::Pole24& py,
                     std::span<const PoleColumns> families) {
  std::string text = rt::list("px, py, r, theta") + "\n";
  std::vector<rt::Item> items;
  for (int i = 1; i <= 24; ++i) {
    // The vector is reused for all 24 rows; without this each row would repeat the ones before it.
    // One family gives four columns, three give eight.
    items.clear();
    items.emplace_back(px(i));
    items.emplace_back(py(i));
    for (const PoleColumns& f : families) {
      items.emplace_back((*f.r)(i));
      items.emplace_back((*f.eta)(i));
    }
    text += rt::list_record(items) + "\n";
  }
  if (rt::write_file_atomic(name, text)) return true;
  rt::outln("?? The pole-figure file " + name + " cannot be written: no pole figure is drawn.");
  return false;
}

}  // namespace calcbox

// Unit-cell drawing files: template geometry of a cubic (FCC) and a
// hexagonal cell under ./user/cube_rep/ (cell edges, atom positions, cell
// diagonals) rotated into the sample frame of an orientation and written as
// plain coordinate files that the plotting scripts draw as points and as
// vectors. A segment line holds a start point and the displacement to its end
// (six numbers), a point line an atom position (three numbers; a longer line
// is read for its first three). Angles are Bunge angles in radians.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "materials/texture_types.h"

namespace texture {

// Folder of the templates and the drawing files.
inline constexpr const char* kCellFolder = "./user/cube_rep";

// The text of the template file path: count free-format records of width
// numbers (3 or 6; the other places of a row 0) into out. "" when read; else
// the message naming the file and the entries found or the line, out as it
// was. A number that is not finite (NaN, an infinity) is refused as a line
// that does not read.
std::string read_cell_template(std::string_view text, std::string_view path, int count, int width,
                               std::vector<std::array<double, 6>>& out);

// v2 = g v1, g the orientation matrix of (p1, p, p2).
void tranrot(const Vec3& v1, Vec3& v2, double p1, double p, double p2);
// x, y, z = the unit axes, xr, yr, zr their rotations.
void rotatebase(double p1, double p, double p2, Vec3& x, Vec3& y, Vec3& z, Vec3& xr, Vec3& yr, Vec3& zr);

// Cubic cell of the orientation with plane normal nd and direction rd:
// hkl.dat and uvw.dat (origin and rotated vector), crystal.dat (12 rotated
// edges of sample.dat), diagfccrot.dat (12 rotated segments of diagfcc.dat)
// and atomfcc.dat rewritten with each of its 14 template positions followed by
// its rotation, so that it serves as the template again. A missing or short
// template writes nothing and prints a message naming it.
void cuberep(double p1, double p, double p2, const Vec3& nd, const Vec3& rd);
// Hexagonal cell: hkl.dat, uvw.dat, crystalhcprot.dat (18 rotated prism edges
// of crystalhcp.dat, centred by subtracting (0.5, 0.866, 0) from each start
// point), diaghcprot.dat (9 segments of diaghcp.dat, centred the same way)
// and atomhcp.dat rewritten with its 17 template positions and their
// rotations. sample.dat must hold its 12 lines. Failures as cuberep.
void hcprep(double p1, double p, double p2, const Vec3& nd, const Vec3& rd);
// Cubic cells scaled by 1, 2 and 3: lat_atomfcc.dat (42 rotated positions of
// atomfcc.dat) and lattice.dat (36 rotated edges of sample.dat).
void lattice(double p1, double p, double p2);

}  // namespace texture

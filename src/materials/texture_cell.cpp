/*
 * Turns template coordinates of unit cells by one orientation and writes plain coordinate files.
 * cuberep, hcprep and lattice share one pattern: load their templates through read_template, build
 * a Rotation from the angles, gather the records in strings and hand these to put. Writing starts
 * after the last template has been read, so a bad template leaves the folder as it was. The atom
 * templates of cuberep and hcprep are also output files, which is why record layout and write mode
 * matter there.
 */
#include "materials/texture_cell.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "materials/texture_matvec.h"
#include "materials/texture_orient.h"

namespace texture {

namespace {

using Seg = std::array<double, 6>;  // start (3), displacement (3); points use the first 3

std::string cell_file(const char* name) { return std::string(kCellFolder) + "/" + name; }

// Reads count lines of width numbers (3 or 6) from a template. False, with a
// console message naming the file and line, when it cannot.
bool read_template(const char* name, int count, int width, std::vector<Seg>& out) {
  const std::string path = cell_file(name);
  // A missing template reads as empty (it ends before its first entry).
  std::error_code ec;
  // exists is called with an error code, so a path whose status cannot be found out counts as
  // missing instead of throwing. The open message below is therefore for a file that is there but
  // cannot be read.
  const auto text = std::filesystem::exists(path, ec) ? rt::read_file(path) : std::optional<std::string>("");
  if (!text) {
    rt::outl("Unit-cell template cannot be opened: " + path);
    return false;
  }
  const std::string problem = read_cell_template(*text, path, count, width, out);
  if (problem.empty()) return true;
  rt::outl(problem);
  return false;
}

// The rotation of the orientation, applied to points and segments.
class Rotation {
 public:
  Rotation(double p1, double p, double p2) : p1_(p1), p_(p), p2_(p2) {}
  Vec3 operator()(double x, double y, double z) const {
    const Vec3 v{x, y, z};
    Vec3 r;
    tranrot(v, r, p1_, p_, p2_);
    return r;
  }

 private:
  double p1_, p_, p2_;
};

// A rotated segment: rotated start point and rotated displacement.
std::array<double, 6> rotate_segment(const Rotation& rot, const Seg& s, double scale = 1.0) {
  // The map is linear with no shift, so a displacement turns like a point and the rotated end is
  // the sum of both results. scale must act on both halves, or a scaled edge would start in the
  // right place with the wrong length.
  const Vec3 a = rot(scale * s[0], scale * s[1], scale * s[2]);
  const Vec3 d = rot(scale * s[3], scale * s[4], scale * s[5]);
  return {a(1), a(2), a(3), d(1), d(2), d(3)};
}

// Free-format records, doubles or single precision.
std::string record_double(const std::array<double, 6>& v) {
  return rt::list(v[0], v[1], v[2], v[3], v[4], v[5]) + "\n";
}
std::string record_single(const std::array<double, 6>& v) {
  return rt::list(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                  static_cast<float>(v[3]), static_cast<float>(v[4]), static_cast<float>(v[5])) +
         "\n";
}
std::string record_single3(const Vec3& v) {
  return rt::list(static_cast<float>(v(1)), static_cast<float>(v(2)), static_cast<float>(v(3))) + "\n";
}

// Template position followed by its rotation (single precision).
std::string atom_record(const Rotation& rot, const Seg& s) {
  // The unrotated position goes first: a later read of three numbers per line picks it up again,
  // not a position already turned.
  const Vec3 r = rot(s[0], s[1], s[2]);
  return record_single({s[0], s[1], s[2], r(1), r(2), r(3)});
}

bool put(const char* name, const std::string& content, bool replace_template = false) {
  const std::string path = cell_file(name);
  // The atomic write is for files that are also inputs, so a write that fails does not cost the
  // template. The drawing functions ignore the result and go on with their next file.
  const bool ok = replace_template ? rt::write_file_atomic(path, content) : rt::write_file(path, content);
  if (!ok) rt::outl("The drawing file cannot be written: " + path);
  return ok;
}

// hkl.dat and uvw.dat: origin and the rotated plane normal / direction.
void write_indices(const Rotation& rot, const Vec3& nd, const Vec3& rd) {
  const Vec3 ndr = rot(nd(1), nd(2), nd(3));
  const Vec3 rdr = rot(rd(1), rd(2), rd(3));
  put("hkl.dat", record_double({0.0, 0.0, 0.0, ndr(1), ndr(2), ndr(3)}));
  put("uvw.dat", record_double({0.0, 0.0, 0.0, rdr(1), rdr(2), rdr(3)}));
}

}  // namespace

std::string read_cell_template(std::string_view text, std::string_view path, int count, int width,
                               std::vector<std::array<double, 6>>& out) {
  const std::string file(path);
  rt::LinesSource in(text);
  // max keeps a negative count from becoming a huge unsigned size. The zero fill supplies places 3
  // to 5 when width is 3.
  std::vector<Seg> segs(static_cast<std::size_t>(std::max(count, 0)), Seg{});
  for (int m = 0; m < count; ++m) {
    Seg& s = segs[static_cast<std::size_t>(m)];
    const int st =
        width == 3 ? rt::readl(in, s[0], s[1], s[2]) : rt::readl(in, s[0], s[1], s[2], s[3], s[4], s[5]);
    // A negative status is the end of the text, a positive one a line that does not read. m
    // entries are complete at this point: with 12 needed and 7 present, the read at m = 7 fails
    // and the message says 7.
    if (st < 0)
      return "Unit-cell template " + file + " ends after " + std::to_string(m) + " entries; " +
             std::to_string(count) + " are needed.";
    bool finite = true;
    for (int k = 0; k < width; ++k) finite = finite && std::isfinite(s[static_cast<std::size_t>(k)]);
    if (st > 0 || !finite)
      return "Unit-cell template " + file + ": line " + std::to_string(in.line()) + " cannot be read as " +
             std::to_string(width) + (st > 0 ? " numbers." : " finite numbers.");
  }
  // out is touched after the last row has passed, which keeps the caller's rows on the error
  // returns above.
  out = std::move(segs);
  return {};
}

void tranrot(const Vec3& v1, Vec3& v2, double p1, double p, double p2) {
  Vec4 q;
  quatb(p1, p, p2, q);
  Mat3 gt;
  q2mat(q, gt);
  Vec9 g;
  reshapemat(gt, g);  // read row by row, the transpose of g^T: g itself
  multmat(g, v1, v2);
}

void rotatebase(double p1, double p, double p2, Vec3& x, Vec3& y, Vec3& z, Vec3& xr, Vec3& yr, Vec3& zr) {
  // Turning the unit axes gives the columns of g, so xr, yr and zr together are the whole matrix.
  x = Vec3{1.0, 0.0, 0.0};
  y = Vec3{0.0, 1.0, 0.0};
  z = Vec3{0.0, 0.0, 1.0};
  tranrot(x, xr, p1, p, p2);
  tranrot(y, yr, p1, p, p2);
  tranrot(z, zr, p1, p, p2);
}

void cuberep(double p1, double p, double p2, const Vec3& nd, const Vec3& rd) {
  std::vector<Seg> edges, atoms, diags;
  if (!read_template("sample.dat", 12, 6, edges) || !read_template("atomfcc.dat", 14, 3, atoms) ||
      !read_template("diagfcc.dat", 12, 6, diags))
    return;
  const Rotation rot(p1, p, p2);
  write_indices(rot, nd, rd);
  std::string atom_out, crystal_out, diag_out;
  for (const Seg& a : atoms) atom_out += atom_record(rot, a);
  for (const Seg& e : edges) crystal_out += record_double(rotate_segment(rot, e));
  for (const Seg& d : diags) diag_out += record_single(rotate_segment(rot, d));
  put("atomfcc.dat", atom_out, true);
  put("crystal.dat", crystal_out);
  put("diagfccrot.dat", diag_out);
}

void hcprep(double p1, double p, double p2, const Vec3& nd, const Vec3& rd) {
  std::vector<Seg> edges, atoms, unused, diags;
  if (!read_template("crystalhcp.dat", 18, 6, edges) || !read_template("atomhcp.dat", 17, 3, atoms) ||
      !read_template("sample.dat", 12, 6, unused) || !read_template("diaghcp.dat", 9, 6, diags))
    return;
  // The prism templates have a corner at the origin; this moves the centre
  // of the basal hexagon there (0.866 as the templates write it).
  const double t[3] = {0.5, 0.866, 0.0};
  // The shift comes before the rotation, which turns about the origin. Places 3 to 5 stay, as a
  // difference of two points does not change when both move. A corner at (0, 0, 0) becomes (-0.5,
  // -0.866, 0), at a distance of about 1 from the axis.
  for (Seg& e : edges)
    for (int c = 0; c < 3; ++c) e[static_cast<std::size_t>(c)] -= t[c];
  for (Seg& d : diags)
    for (int c = 0; c < 3; ++c) d[static_cast<std::size_t>(c)] -= t[c];
  const Rotation rot(p1, p, p2);
  write_indices(rot, nd, rd);
  std::string prism_out, atom_out, diag_out;
  for (const Seg& e : edges) prism_out += record_double(rotate_segment(rot, e));
  for (const Seg& a : atoms) atom_out += atom_record(rot, a);
  for (const Seg& d : diags) diag_out += record_single(rotate_segment(rot, d));
  put("crystalhcprot.dat", prism_out);
  put("atomhcp.dat", atom_out, true);
  put("diaghcprot.dat", diag_out);
}

void lattice(double p1, double p, double p2) {
  std::vector<Seg> edges, atoms;
  if (!read_template("sample.dat", 12, 6, edges) || !read_template("atomfcc.dat", 14, 3, atoms)) return;
  const Rotation rot(p1, p, p2);
  std::string atom_out, lattice_out;
  // Scaling is about the origin, so the three cells share that point. With s = 2 a start (0, 0, 1)
  // and displacement (1, 0, 0) become (0, 0, 2) and (2, 0, 0) before the rotation.
  for (int s = 1; s <= 3; ++s) {
    for (const Seg& a : atoms) atom_out += record_single3(rot(s * a[0], s * a[1], s * a[2]));
    for (const Seg& e : edges) lattice_out += record_single(rotate_segment(rot, e, s));
  }
  put("lat_atomfcc.dat", atom_out);
  put("lattice.dat", lattice_out);
}

}  // namespace texture

/*
 * Turns a grain map and the node and element lists of a finite-element template into an Abaqus
 * deck with one elastic material per grain. tile_map repeats the map until it covers the template,
 * Attribution sorts the tiled points for lookup, and write_mesh_file gives the template points a
 * grain, an orientation and a velocity. write_deck_pieces reads that mesh file back and writes the
 * sets, materials and sections that assemble_deck joins with the fixed template parts. The stages
 * hand over through the files named by run_names, so they have to run in this order.
 * calcul13b_direct supplies the averaged reference stiffness, while degree_of_inhomogeneity and
 * elastic_table evaluate finished files.
 */
#include "console/calcbox_fe_deck.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <system_error>

#include "console/calcbox_fe_parse.h"
#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "materials/matprop_single.h"
#include "materials/texture_average.h"
#include "materials/texture_elastic.h"
#include "materials/texture_files.h"
#include "materials/texture_orient.h"
#include "materials/texture_oriented.h"
#include "materials/texture_rotation.h"
#include "numerics/mathbox.h"
#include "numerics/matrix.h"
#include "services/editbox_progress.h"

namespace calcbox {

namespace fs = std::filesystem;
using matprop::sgl;

// ---------------------------------------------------------------- reference

bool calcul13b_direct(int mat, double t, double& c11, double& c12, double& c44, std::string& message) {
  // The reference is the Hill mean of an orientation list: the crystal stiffness is rotated into
  // each listed orientation and summed with its weight (Voigt), its inverse is summed likewise
  // (Reuss), and the two results are averaged. c11, c12 and c44 are assigned only at the very end,
  // so a false return leaves the caller's values as they were.
  double cs11 = 0, cs44 = 0, cs12 = 0, cs13 = 0, cs33 = 0, dens = 0, bv = 0, vm = 0, cle = 0, lp = 0, n = 0,
         covera = 0;
  matprop::Err6 err;
  matprop::singel(mat, t, cs11, cs44, cs12, cs13, cs33, dens, bv, vm, cle, lp, n, err, covera);
  matprop::Mat6 c;
  texture::stiffness(cs11, cs12, cs44, cs13, cs33, c, mat);
  rt::Array1<double> phi1, phi, phi2, w, inten;
  int nl = 0;
  texture::readeuler(fe::kRandomTexture, phi1, phi, phi2, w, inten, nl);
  if (nl < 1) {
    message = "?? " + std::string(fe::kRandomTexture) + " holds no orientation: no reference stiffness";
    return false;
  }
  matprop::Mat6 sv = matprop::zero66(), sr = matprop::zero66(), cr = matprop::zero66(), s = matprop::zero66(),
                st = matprop::zero66(), rot = matprop::zero66(), crs = matprop::zero66();
  for (int i = 1; i <= nl; ++i) {
    double psi = 0, theta = 0, ph = 0;
    texture::bunge2roe(phi1(i), phi(i), phi2(i), psi, theta, ph);
    texture::transroe(psi, theta, ph, c, rot);
    matrix::inversion_lu(rot, s, 6);
    // The compliance from the inversion passes through corrcomp before it is summed, and corrstif
    // is applied to the sum before the second inversion. The two calls belong together: dropping
    // one would mix two conventions for the shear terms in the Reuss part.
    matrix::corrcomp(s, st);
    for (int a = 1; a <= 6; ++a)
      for (int b = 1; b <= 6; ++b) {
        // The weighted sums are not divided by the total weight afterwards, so the weights have to
        // add up to one as they come from readeuler. With a total of 2 the Voigt part would double
        // and the Reuss part would halve.
        sv(a, b) += w(i) * rot(a, b);
        sr(a, b) += w(i) * st(a, b);
      }
  }
  matrix::corrstif(sr, crs);
  matrix::inversion_lu(crs, cr, 6);
  c11 = 0.5 * (sv(1, 1) + cr(1, 1));
  c12 = 0.5 * (sv(1, 2) + cr(1, 2));
  c44 = 0.5 * (sv(4, 4) + cr(4, 4));
  return true;
}

// Prints the reason of a failure instead of returning it. The caller gets no status here, so the
// three constants should hold a recognisable value beforehand if a failure has to be noticed.
void calcul13b_direct(int mat, double t, double& c11, double& c12, double& c44) {
  std::string message;
  if (!calcul13b_direct(mat, t, c11, c12, c44, message)) rt::outln(message);
}

namespace fe {

namespace {

constexpr long kMaxTiled = 400'000'000;  // tiled points the run may hold

// Right-justifies the text in w columns. Text that is too long becomes w asterisks as in Fortran,
// so the record keeps its length and the columns after it stay in place.
void put_stars_or(std::string& out, const char* s, std::size_t len, int w) {
  if (len > static_cast<std::size_t>(w)) {
    out.append(static_cast<std::size_t>(w), '*');
    return;
  }
  out.append(static_cast<std::size_t>(w) - len, ' ');
  out.append(s, len);
}

// Iw of an integer.
void put_i(std::string& out, long v, int w) {
  char b[24];
  auto r = std::to_chars(b, b + sizeof b, v);
  if (r.ec != std::errc()) return void(out.append(static_cast<std::size_t>(w), '*'));
  put_stars_or(out, b, static_cast<std::size_t>(r.ptr - b), w);
}

// Fw.d of a finite value as a Fortran program writes it (the leading zero
// dropped first when the field is too narrow).
void put_f(std::string& out, double v, int w, int d) {
  // Infinities, NaN and magnitudes from 1e15 up go through the general formatter. What remains has
  // at most 15 digits before the point and fits the local buffer with the few decimals used in
  // this code. The formatter's line end is cut off because the caller goes on with the same
  // record.
  if (!std::isfinite(v) || std::fabs(v) >= 1e15) {
    std::string s = rt::fmt("(F" + std::to_string(w) + "." + std::to_string(d) + ")", v);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    out += s;
    return;
  }
  char b[64];
  auto r = std::to_chars(b, b + sizeof b - 1, v, std::chars_format::fixed, d);
  if (r.ec != std::errc()) return void(out.append(static_cast<std::size_t>(w), '*'));
  std::size_t len = static_cast<std::size_t>(r.ptr - b);
  // to_chars writes no decimal point when no decimals are asked, but an Fw.0 field has one: 207000
  // becomes "207000.". The point counts towards the width, so it is added before the width is
  // tested.
  if (d == 0) b[len++] = '.';
  // The zero before the point is given up only when the text is one or more characters too wide.
  // For -0.5 with three decimals in five columns, "-0.500" has six characters; the loop moves the
  // tail left by one and leaves "-.500", which fits. A text that is still too long ends as
  // asterisks.
  if (len > static_cast<std::size_t>(w)) {
    const std::size_t z = b[0] == '-' ? 1 : 0;
    if (len > z + 1 && b[z] == '0' && b[z + 1] == '.') {
      for (std::size_t k = z; k + 1 < len; ++k) b[k] = b[k + 1];
      --len;
    }
  }
  put_stars_or(out, b, len, w);
}

void log_line(std::string* log, const std::string& s) {
  if (log != nullptr) *log += s + "\n";
  else rt::outln(s);
}

std::string num(double v) { return rt::list(v); }

// A number of a message: whole values without decimals.
std::string said(double v) {
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
    return std::to_string(static_cast<long long>(v));
  return rt::list(v).substr(1);
}

}  // namespace

// ---------------------------------------------------------------- names

std::string run_title(std::string_view map_name, double translation, double scale) {
  // The title becomes part of file names, so every ".txt" is cut out, blanks from the fixed-width
  // number fields are dropped and remaining dots become underscores. "mapA.txt" with translation
  // 500 and scale 1 gives "mapA_Trans500um_Scale100pct". Both numbers are truncated, so runs that
  // differ only in the fraction of a micrometre or of a percent share one title and therefore
  // their files.
  std::string base(map_name);
  for (std::size_t p; (p = base.find(".txt")) != std::string::npos;) base.erase(p, 4);
  const double tr = std::trunc(translation), sc = std::trunc(scale * 100);
  std::string t =
      rt::fmt("(A,'_Trans',1I6,'um_Scale',1I5,'pct')", base, static_cast<long>(std::clamp(tr, -1e15, 1e15)),
              static_cast<long>(std::clamp(sc, -1e15, 1e15)));
  if (!t.empty() && t.back() == '\n') t.pop_back();
  std::string out;
  for (char c : t)
    if (c != ' ') out += c == '.' ? '_' : c;
  return out;
}

// Trailing slashes are cut first so that the last component really is the case name. "/a b/my
// case/" with the sub folder "run 1" gives "/a b/mycase/run1". Slashes inside sub_folder are
// dropped as well, which keeps the run exactly one level below the case.
fs::path run_folder(std::string_view case_path, std::string_view sub_folder) {
  auto noblank = [](std::string_view s) {
    std::string r;
    for (char c : s)
      if (c != ' ' && c != '/') r += c;
    return r;
  };
  // Blanks go from the case's own name, never from the folders above it.
  std::string_view p = case_path;
  while (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
  const std::size_t cut = p.rfind('/');
  const std::string_view above = cut == std::string_view::npos ? std::string_view() : p.substr(0, cut + 1);
  const std::string_view name = cut == std::string_view::npos ? p : p.substr(cut + 1);
  return fs::path(std::string(above) + noblank(name)) / noblank(sub_folder);
}

// Only composes paths and creates nothing. The stages find each other's output through these
// names, so the title and both folders must be the same for the whole run.
RunNames run_names(std::string_view case_path, std::string_view sub_folder, std::string_view title) {
  const fs::path base = run_folder(case_path, sub_folder);
  RunNames n;
  n.title = std::string(title);
  n.inp = base / "INP";
  n.mesh = base / "Mesh";
  n.c11 = base / "C11";
  n.elset = n.inp / ("elset_" + n.title + ".txt");
  n.mesh_file = n.mesh / ("mesh_" + n.title + ".txt");
  n.materials = n.inp / ("materials_" + n.title + ".txt");
  n.section = n.inp / ("section_" + n.title + ".txt");
  n.degree = n.c11 / ("DegAnis_" + n.title + ".txt");
  n.deck = n.inp / (n.title + ".inp");
  n.c11_file = n.c11 / ("c11_" + n.title + ".txt");
  return n;
}

// ---------------------------------------------------------------- tiling

bool tile_map(const grainmap::Map& map, bool two_phase, double scale, double translation, int periodic,
              double lx, double ly, Tiling& tiling, std::string& message, std::string_view name,
              std::string* log) {
  // The map columns used are 1 to 3 for the Euler angles, 4 and 5 for X and Y, 9 for the grain
  // number and 11 for the phase. The points must run row by row, because both grid steps and the
  // tile indices are taken from their order.
  const std::string who = "?? " + std::string(name) + ": ";
  const long n = map.n;
  if (periodic != 0 && periodic != 1) {
    message = who + "the tiling must be 0 (mirrored) or 1 (periodic)";
    return false;
  }
  if (n < 3) {
    message = who + "a grain map needs at least three points";
    return false;
  }
  for (long i = 1; i <= n; ++i) {
    const double g = std::trunc(map.at(i, 9));
    // The test is written as a negated range so that a NaN is refused too, since a comparison with
    // NaN is false. The same limits are applied again when write_deck_pieces reads the mesh file.
    if (!(g >= 0 && g <= 999999)) {
      message = who + "point " + std::to_string(i) + " has the grain number " + said(map.at(i, 9)) +
                ", outside 0 to 999999";
      return false;
    }
  }
  std::vector<double> x(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
  double mx = std::numeric_limits<double>::infinity(), my = mx;
  for (long i = 1; i <= n; ++i) {
    x[static_cast<std::size_t>(i - 1)] = map.at(i, 4);
    y[static_cast<std::size_t>(i - 1)] = map.at(i, 5);
    mx = std::min(mx, map.at(i, 4));
    my = std::min(my, map.at(i, 5));
  }
  if (scale == 0) scale = 1;
  // Built aside: a refused map leaves the caller's tiling as it was.
  Tiling tl;
  // Coordinates are moved to start at zero and then scaled, so totx and toty are the scaled
  // extents between the outermost points, not counting a margin of half a step.
  for (long i = 0; i < n; ++i) {
    x[static_cast<std::size_t>(i)] = (x[static_cast<std::size_t>(i)] - mx) * scale;
    y[static_cast<std::size_t>(i)] = (y[static_cast<std::size_t>(i)] - my) * scale;
    tl.totx = std::max(tl.totx, x[static_cast<std::size_t>(i)]);
    tl.toty = std::max(tl.toty, y[static_cast<std::size_t>(i)]);
  }
  if (!(tl.toty > 0)) {
    message = who + "all points share one Y: the map has no row step";
    return false;
  }
  if (!(tl.totx > 0)) {
    message = who + "all points share one X: the map has no column step";
    return false;
  }
  // The column step comes from the second and third points, which is why three points are the
  // minimum. The row step is taken at the first point above the lowest row, minus the point before
  // it, so the map has to begin with its lowest Y.
  tl.stepx = x[2] - x[1];
  for (long i = 1; i < n; ++i)
    if (y[static_cast<std::size_t>(i)] > 0) {
      tl.stepy = y[static_cast<std::size_t>(i)] - y[static_cast<std::size_t>(i - 1)];
      break;
    }
  if (!(tl.stepx > 0) || !(tl.stepy > 0)) {
    message = who + "the grid steps (X of points 3 and 2, Y of the first row change) are not positive";
    return false;
  }
  // Enough copies to cover the template, plus one column of tiles when the map is translated,
  // because the shift uncovers one side. With lx 1000 and an extent of 400 that is 3 copies, or 4
  // with a translation.
  const double fxd = std::ceil(lx / tl.totx) + (translation != 0 ? 1 : 0);
  const double fyd = std::ceil(ly / tl.toty);
  const double nxd = std::nearbyint(tl.totx / tl.stepx + 1);
  const double nyd = std::trunc(tl.toty / tl.stepy + 1);
  // The product is formed in floating point before any conversion to long, so a huge or NaN count
  // is refused here instead of overflowing in the casts below.
  if (!(fxd * fyd * nxd * nyd <= static_cast<double>(kMaxTiled)) || fxd < 1 || fyd < 1) {
    message = who + "the tiled map would exceed " + std::to_string(kMaxTiled) + " points";
    return false;
  }
  tl.fx = static_cast<long>(fxd);
  tl.fy = static_cast<long>(fyd);
  tl.nx = static_cast<long>(nxd);
  tl.ny = static_cast<long>(nyd);
  log_line(log, " >> Total length in X direction (um): " + num(tl.totx));
  log_line(log, " >> Total length in Y direction (um): " + num(tl.toty));
  log_line(log, " >> Step size in the X direction (um): " + num(tl.stepx));
  log_line(log, " >> Step size in the Y direction (um): " + num(tl.stepy));
  log_line(log, " >> Mirroring factor for X (um): " + rt::list(static_cast<int>(tl.fx)));
  log_line(log, " >> Mirroring factor for Y  (um): " + rt::list(static_cast<int>(tl.fy)));
  log_line(log, " >> Allocating temporary arrays for mirroring routines");
  // n x fx x fy: the map's own point count repeated, whatever the grid holds.
  log_line(log, " >> Dimension  after mirroring: " +
                    rt::list(static_cast<long>(static_cast<double>(n) * fxd * fyd)));
  // m counts map points from 1. Without a second phase column 11 is not read and each point gets
  // phase 1. The clamps keep the conversion to int within its range.
  auto point = [&](long m, double px, double py) {
    TiledPoint p;
    p.e1 = map.at(m, 1);
    p.e2 = map.at(m, 2);
    p.e3 = map.at(m, 3);
    p.x = px;
    p.y = py;
    p.grain = static_cast<int>(std::clamp(std::trunc(map.at(m, 9)), -2e9, 2e9));
    p.phase = two_phase ? static_cast<int>(std::clamp(std::trunc(map.at(m, 11)), -2e9, 2e9)) : 1;
    return p;
  };
  // With a single tile the points keep their own coordinates and no row or column index is
  // computed. A hexagonal map, whose rows are shifted against each other, can therefore pass here
  // although mirroring would refuse it.
  if (tl.fx * tl.fy == 1) {
    log_line(log, " >> Mirroring not necessary.  ");
    tl.points.reserve(static_cast<std::size_t>(n));
    for (long i = 1; i <= n; ++i)
      tl.points.push_back(point(i, x[static_cast<std::size_t>(i - 1)], y[static_cast<std::size_t>(i - 1)]));
    double top = map.at(1, 9);
    for (long i = 2; i <= n; ++i) top = std::max(top, map.at(i, 9));
    log_line(log, " >> Total number of grains " +
                      rt::list(static_cast<long>(std::clamp(std::trunc(top), -2e9, 2e9))));
    tiling = std::move(tl);
    return true;
  }
  // Mirroring reverses rows and columns of a square grid, so the two steps may differ by at most
  // one percent. Hexagonal rows lie at about 0.866 of the column step, a deviation of 0.134, and
  // are refused.
  if (periodic == 0 && std::fabs(1 - tl.stepy / tl.stepx) > 0.01) {
    message = who + "a hexagonal grid (Y step " + num(tl.stepy) + " against X step " + num(tl.stepx) +
              ") cannot be mirrored";
    return false;
  }
  // Periodic tiles use the index (j - 1) * nx + i without a limit, so the map must hold the
  // complete grid. The mirrored branch needs no such test because it clamps its index to 1..n.
  if (periodic == 1 && n < tl.nx * tl.ny) {
    message = who + "periodic tiles need the " + std::to_string(tl.nx * tl.ny) +
              " points of the grid, the map has " + std::to_string(n);
    return false;
  }
  log_line(log, " >> Apply mirroring sequence ...");
  tl.points.reserve(static_cast<std::size_t>(tl.nx * tl.ny * tl.fx * tl.fy));
  for (long ty = 1; ty <= tl.fy; ++ty)
    for (long tx = 1; tx <= tl.fx; ++tx)
      for (long j = 1; j <= tl.ny; ++j)
        for (long i = 1; i <= tl.nx; ++i) {
          long m;
          if (periodic == 1) {
            m = (j - 1) * tl.nx + i;
          } else {
            int ox = 0, oy = 0;
            mathbox::map_util_odd(static_cast<float>(tx), ox);
            mathbox::map_util_odd(static_cast<float>(ty), oy);
            // A tile whose odd flag is 1 is read forwards, any other backwards, separately for
            // columns and rows. With nx = 4 the first column of a reversed tile shows map column
            // 4, the same column that ended the tile before it, so grains continue across the
            // seam.
            const long c = ox == 1 ? i : tl.nx + 1 - i;
            const long r = oy == 1 ? j : tl.ny + 1 - j;
            m = (r - 1) * tl.nx + c;
            if (m > n) m = n;
            if (m < 1) {
              m = 1;
              log_line(log, "Corrected M value");
            }
          }
          // Tiles are offset by the extent, which is one step less than nx steps, so neighbouring
          // tiles share their border position. With four columns of step 1 the second tile starts
          // at x = 3, where the first one ends. Of two points at one place the lookup later takes
          // the one with the lower index, that is, the earlier tile.
          tl.points.push_back(
              point(m, static_cast<double>(tx - 1) * tl.totx + static_cast<double>(i - 1) * tl.stepx,
                    static_cast<double>(ty - 1) * tl.toty + static_cast<double>(j - 1) * tl.stepy));
        }
  log_line(log, " >> Mirroring completed ");
  tiling = std::move(tl);
  return true;
}

// ---------------------------------------------------------------- attribution

Attribution::Attribution(const Tiling& tl, const TemplateRow& row, double translation)
    : xmin_(row.inner_min),
      xmax_(row.inner_max),
      xmid_(row.inner_min + 0.5 * (row.inner_max - row.inner_min)),
      yhalf_(row.ly / 2) {
  // Moves the tiled points into template coordinates, sorts them into eight sections and builds a
  // bucket grid for each section. The steps come from the first two points and the first change of
  // Y, so the order produced by tile_map must be kept.
  const std::size_t n = tl.points.size();
  gx_.resize(n);
  gy_.resize(n);
  if (n == 0) return;
  double mx = std::numeric_limits<double>::infinity(), my = mx;
  for (const TiledPoint& p : tl.points) {
    mx = std::min(mx, p.x);
    my = std::min(my, p.y);
  }
  const double offset = row.number == 1 ? 3000.0 : 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    // The translation moves the map to the left, and template 1 has an additional offset of 3000.
    // A point 500 from the left edge with a translation of 200 lands at 3300 in template 1 and at
    // 300 in any other.
    gx_[i] = tl.points[i].x - mx - translation + offset;
    gy_[i] = tl.points[i].y - my;
  }
  if (n > 1) stepx_ = tl.points[1].x - tl.points[0].x;
  for (std::size_t i = 1; i < n; ++i)
    if (tl.points[i].y != tl.points[0].y) {
      stepy_ = tl.points[i].y - tl.points[0].y;
      break;
    }
  for (std::size_t i = 0; i < n; ++i)
    sec_[static_cast<std::size_t>(section_of(gx_[i], gy_[i]))].list.push_back(static_cast<std::uint32_t>(i));
  // Buckets of one step (larger when the section's extent would ask for
  // far more buckets than it has points).
  const double sx = stepx_ > 0 ? stepx_ : 1.0, sy = stepy_ > 0 ? stepy_ : 1.0;
  for (Section& s : sec_) {
    if (s.list.empty()) continue;
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
    for (std::uint32_t i : s.list) {
      x0 = std::min(x0, gx_[i]);
      x1 = std::max(x1, gx_[i]);
      y0 = std::min(y0, gy_[i]);
      y1 = std::max(y1, gy_[i]);
    }
    s.ox = x0;
    s.oy = y0;
    s.cw = sx;
    s.ch = sy;
    // The bucket count is limited to four per point plus 64, and both bucket sides double until it
    // fits. For 100 points the limit is 464: an extent of 100 by 10 steps asks for 101 * 11 = 1111
    // buckets, after one doubling 51 * 6 = 306, which is accepted. The loop ends because growing
    // buckets finally reduce the grid to one cell.
    const double limit = 4.0 * static_cast<double>(s.list.size()) + 64;
    for (;;) {
      const double cx = std::floor((x1 - x0) / s.cw) + 1, cy = std::floor((y1 - y0) / s.ch) + 1;
      if (cx * cy <= limit) {
        s.ncx = static_cast<long>(cx);
        s.ncy = static_cast<long>(cy);
        break;
      }
      s.cw *= 2;
      s.ch *= 2;
    }
    const std::size_t cells = static_cast<std::size_t>(s.ncx * s.ncy);
    s.start.assign(cells + 1, 0);
    auto cell = [&](std::uint32_t i) {
      const long cx = std::clamp(static_cast<long>(std::floor((gx_[i] - s.ox) / s.cw)), 0L, s.ncx - 1);
      const long cy = std::clamp(static_cast<long>(std::floor((gy_[i] - s.oy) / s.ch)), 0L, s.ncy - 1);
      return static_cast<std::size_t>(cy * s.ncx + cx);
    };
    // Counting sort into one flat array: count per bucket, running sum, then placement. Counts of
    // 2, 0 and 3 give start = 0, 2, 2, 5, so bucket c occupies items start[c] up to but excluding
    // start[c + 1]. The section list ascends, so the indices within a bucket ascend too, and find
    // depends on that.
    for (std::uint32_t i : s.list) ++s.start[cell(i) + 1];
    for (std::size_t c = 0; c < cells; ++c) s.start[c + 1] += s.start[c];
    s.items.resize(s.list.size());
    std::vector<std::uint32_t> fill(s.start.begin(), s.start.end() - 1);
    for (std::uint32_t i : s.list) s.items[fill[cell(i)]++] = i;
  }
}

int Attribution::section_of(double x, double y) const {
  // Sections 0 to 3 are the bands from left to right in the lower half, 4 to 7 those in the upper
  // half. Both inner limits belong to the outer bands. With limits 3000 and 9000 the middle is
  // 6000, so x = 6000 above half height is section 5 and x = 9000 is in band 3. Map points and
  // mesh points have to use the same rule, or a lookup would search the wrong list.
  const int band = x <= xmin_ ? 0 : x <= xmid_ ? 1 : x < xmax_ ? 2 : 3;
  return band + (y <= yhalf_ ? 0 : 4);
}

bool Attribution::holds(std::uint32_t i, double x, double y) const {
  // A point claims one step to each side, with the lower limit included and the upper excluded: at
  // 10 with step 2 it holds 8 up to just below 12. These windows overlap, so several points can
  // hold one position and the lowest index decides, not the distance.
  const double gx = gx_[i], gy = gy_[i];
  return gx - stepx_ <= x && x < gx + stepx_ && gy - stepy_ <= y && y < gy + stepy_;
}

long Attribution::find_scan(int section, double x, double y) const {
  // Plain search through the section. The list ascends, so the first hit is the lowest index, the
  // same choice that find makes with its buckets; a change to one has to be made in the other.
  for (std::uint32_t i : sec_[static_cast<std::size_t>(section)].list)
    if (holds(i, x, y)) return i;
  return -1;
}

long Attribution::find(int section, double x, double y) const {
  const Section& s = sec_[static_cast<std::size_t>(section)];
  if (s.list.empty() || !(stepx_ > 0) || !(stepy_ > 0)) return -1;
  // A point that holds (x, y) lies within one step of it; one more bucket on
  // each side covers the rounding of the bucket index.
  const double fx0 = std::floor((x - stepx_ - s.ox) / s.cw) - 1,
               fx1 = std::floor((x + stepx_ - s.ox) / s.cw) + 1;
  const double fy0 = std::floor((y - stepy_ - s.oy) / s.ch) - 1,
               fy1 = std::floor((y + stepy_ - s.oy) / s.ch) + 1;
  // The comparison is made on floating-point bucket numbers before they are converted to long, so
  // a position far outside the section returns -1 without an out-of-range cast.
  if (fx1 < 0 || fy1 < 0 || fx0 >= static_cast<double>(s.ncx) || fy0 >= static_cast<double>(s.ncy)) return -1;
  const long cx0 = std::max(0L, static_cast<long>(fx0)), cx1 = std::min(s.ncx - 1, static_cast<long>(fx1));
  const long cy0 = std::max(0L, static_cast<long>(fy0)), cy1 = std::min(s.ncy - 1, static_cast<long>(fy1));
  long best = -1;
  for (long cy = cy0; cy <= cy1; ++cy)
    for (long cx = cx0; cx <= cx1; ++cx) {
      const std::size_t c = static_cast<std::size_t>(cy * s.ncx + cx);
      for (std::uint32_t k = s.start[c]; k < s.start[c + 1]; ++k) {
        const std::uint32_t i = s.items[k];
        // Indices ascend within a bucket, so once they reach the best hit so far the rest of this
        // bucket cannot improve it. The other buckets still have to be visited, because a lower
        // index may lie in any of them.
        if (best >= 0 && static_cast<long>(i) >= best) break;
        if (holds(i, x, y)) {
          best = i;
          break;
        }
      }
    }
  return best;
}

PhaseMaterial phase_material(int mat, double t) {
  // Fetches density and single-crystal constants at temperature t once per phase. The stiffness is
  // left in crystal axes; the rotation into a grain's orientation happens where it is used.
  double cs11 = 0, cs44 = 0, cs12 = 0, cs13 = 0, cs33 = 0, bv = 0, vm = 0, cle = 0, lp = 0, n = 0, covera = 0;
  matprop::Err6 err;
  PhaseMaterial p;
  matprop::singel(mat, t, cs11, cs44, cs12, cs13, cs33, p.dens, bv, vm, cle, lp, n, err, covera);
  texture::stiffness(cs11, cs12, cs44, cs13, cs33, p.stif, mat);
  return p;
}

// ---------------------------------------------------------------- mesh file

namespace {

void put_mesh_line(std::string& s, long node, double e1, double e2, double e3, double x, double y, long grain,
                   double vel, long element, long phase) {
  // The fields follow each other without separators, so their widths define the record: 88
  // characters before the line end. The node comes before the element here, the reverse of the
  // links file. Angles are in radians and the velocity is in km/s.
  put_i(s, node, 10);
  put_f(s, e1, 7, 3);
  put_f(s, e2, 7, 3);
  put_f(s, e3, 7, 3);
  put_f(s, x, 10, 2);
  put_f(s, y, 10, 2);
  put_i(s, grain, 10);
  put_f(s, vel, 7, 3);
  put_i(s, element, 10);
  put_i(s, phase, 10);
  s += '\n';
}

}  // namespace

bool write_mesh_file(const fs::path& folder, const TemplateRow& row, const Attribution& att, const Tiling& tl,
                     const PhaseMaterial phases[2], bool two_phase, double c11ref_mpa,
                     const fs::path& mesh_file, MeshSummary& sum, std::string& message, bool progress) {
  // The points file is read twice: first for the count and the extremes, which the shift to the
  // origin needs, then line by line together with the links file. The n-th point belongs to the
  // n-th element and node pair, so both files must have the same order.
  const fs::path points_file = folder / "meshcas2.txt", links_file = folder / "nod2elcas2_N.txt";
  // First pass: the count and the smallest and largest coordinates.
  float xmin = std::numeric_limits<float>::infinity(), ymin = xmin, xmax = -xmin, ymax = -xmin;
  long ii = 0;
  {
    LineReader in(points_file);
    if (!in.ok()) {
      message = "?? " + points_file.string() + " cannot be read";
      return false;
    }
    std::string_view line;
    while (in.next(line)) {
      double x = 0, y = 0;
      if (!read_point_line(line, x, y)) {
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        message = "?? " + points_file.string() + ": line " + std::to_string(in.line_number()) +
                  " is not a number and X, Y";
        return false;
      }
      ++ii;
      xmin = std::min(xmin, static_cast<float>(x));
      xmax = std::max(xmax, static_cast<float>(x));
      ymin = std::min(ymin, static_cast<float>(y));
      ymax = std::max(ymax, static_cast<float>(y));
    }
  }
  if (ii == 0) {
    message = "?? " + points_file.string() + " holds no point";
    return false;
  }
  sum = MeshSummary{};
  sum.points = ii;
  sum.xmin = xmin;
  sum.xmax = xmax;
  sum.ymin = ymin;
  sum.ymax = ymax;
  LineReader pts(points_file), links(links_file);
  if (!links.ok()) {
    message = "?? " + links_file.string() + " cannot be read";
    return false;
  }
  grainmap::StreamFile out(mesh_file);
  if (!out.ok()) {
    message = "?? " + out.error();
    return false;
  }
  std::string buf = "node Euler1 Euler2 Euler3 X Y GrainID Velocity element phase\n";
  buf.reserve(kFlush + 256);
  const int nph = two_phase ? 2 : 1;
  std::vector<texture::OrientedCrystal> crystals;
  for (int k = 0; k < nph; ++k) crystals.emplace_back(phases[k].stif, phases[k].dens);
  double dens = phases[0].dens;
  // NaN compares unequal to everything, so the first matched point always computes its velocity.
  // After that the value is reused while orientation and phase stay the same, which spares the
  // rotation along runs of points inside one grain.
  double last_e[3] = {std::numeric_limits<double>::quiet_NaN(), 0, 0};
  int last_phase = 0;
  float last_vp = 0;
  constexpr double r2d = 180.0 / std::numbers::pi;
  const bool first_template = row.number == 1;
  std::string_view line;
  for (long p = 1; p <= ii; ++p) {
    double x = 0, y = 0;
    // Blank lines are passed over. The first pass has already refused other unreadable lines, so
    // reaching the end here means that the file changed in between.
    do {
      if (!pts.next(line)) {
        message = "?? " + points_file.string() + " changed while it was read";
        return false;
      }
    } while (!read_point_line(line, x, y));
    long element = 0, node = 0;
    bool got = false;
    while (links.next(line)) {
      if (read_element_line(line, element, node)) {
        got = true;
        break;
      }
      if (line.find_first_not_of(" \t\r") != std::string_view::npos) {
        message = "?? " + links_file.string() + ": line " + std::to_string(links.line_number()) +
                  " is not an element and a node number";
        return false;
      }
    }
    if (!got) {
      message = "?? " + links_file.string() + " ends before the " + std::to_string(ii) + " points of " +
                points_file.string();
      return false;
    }
    // The factor 1000 brings template coordinates to the unit of the map, and they are rounded to
    // whole numbers from the lower left corner: x = 1.25 with xmin = 1 becomes 250. The minimum is
    // subtracted in single precision, matching the type in which it was collected.
    const double X = static_cast<double>(std::lroundf(1000.0f * (static_cast<float>(x) - xmin)));
    const double Y = static_cast<double>(std::lroundf(1000.0f * (static_cast<float>(y) - ymin)));
    const int section = att.section_of(X, Y);
    long found = -1;
    // In template 1 the outer sections are not looked up at all; their points go straight to the
    // reference values below and are not counted as missing.
    if (!(first_template && att.outer(section))) found = att.find(section, X, Y);
    if (found >= 0) {
      const TiledPoint& g = tl.points[static_cast<std::size_t>(found)];
      int ph = g.phase == 2 && two_phase ? 2 : 1;
      // Degrees and back, as the section lists hold them.
      double e[3] = {g.e1 * r2d, g.e2 * r2d, g.e3 * r2d};
      texture::deg2rad(0, e[0], e[1], e[2]);
      if (!(e[0] == last_e[0] && e[1] == last_e[1] && e[2] == last_e[2] && ph == last_phase)) {
        texture::OrientedCrystal& oc = crystals[static_cast<std::size_t>(ph - 1)];
        oc.orient(e[0], e[1], e[2]);
        texture::Vec3 d;
        d(1) = 0;
        d(2) = 1;
        d(3) = 0;
        last_vp = static_cast<float>(oc.vp(d));
        std::copy(e, e + 3, last_e);
        last_phase = ph;
      }
      // The density of the last matched point is kept on purpose of the branch below: a point
      // without a match uses it for the reference velocity. Before the first match it is that of
      // the first phase, and the final value is returned in the summary.
      dens = phases[ph - 1].dens;
      put_mesh_line(buf, node, e[0], e[1], e[2], X, Y, g.grain, static_cast<double>(last_vp * 0.001f),
                    element, g.phase);
    } else {
      if (!att.outer(section) || !first_template) {
        ++sum.not_found;
        rt::outln("CAUTION: Coordinate not found.");
      }
      // A point without a map orientation is written as grain 1, phase 1, with zero angles and the
      // isotropic velocity sqrt(C11 / density). For 280000 MPa and 7800 kg/m3 this is sqrt(2.8e11
      // / 7800) = 5991 m/s, written as 5.991.
      const float v = static_cast<float>(std::sqrt(1e6 * c11ref_mpa / dens)) * 0.001f;
      put_mesh_line(buf, node, 0, 0, 0, X, Y, 1, static_cast<double>(v), element, 1);
    }
    if (buf.size() >= kFlush) out.flush(buf);
    if (progress && (p % 2000 == 0 || p == ii)) editbox::advbar(static_cast<int>(p), static_cast<int>(ii));
  }
  out.flush(buf);
  sum.last_density = dens;
  if (!out.commit()) {
    message = "?? " + out.error();
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- deck pieces

std::array<int, 2> deck_entry(int k) {
  // Abaqus lists the 21 constants column by column through the upper triangle, with the shears in
  // the order 12, 13, 23. In the index pairs used here these are 6, 5 and 4, so column 6 comes
  // before 5 and 4. k must lie in 0 to 20; for example k = 9 is (6, 6).
  static constexpr int kOrder[21][2] = {{1, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3}, {3, 3}, {1, 6},
                                        {2, 6}, {3, 6}, {6, 6}, {1, 5}, {2, 5}, {3, 5}, {6, 5},
                                        {5, 5}, {1, 4}, {2, 4}, {3, 4}, {6, 4}, {5, 4}, {4, 4}};
  return {kOrder[k][0], kOrder[k][1]};
}

// The factor sets the unit of the result: starting from Pa, 1e-6 gives the MPa of the deck and
// 1e-9 the GPa of the c11 table.
void deck_order(const matprop::Mat6& c, double factor, double out[21]) {
  for (int k = 0; k < 21; ++k) {
    const auto e = deck_entry(k);
    out[k] = c(e[0], e[1]) * factor;
  }
}

// The nine values fill positions 0 to 5, 9, 14 and 20 of the deck_entry order, which are the
// normal block and the three shear diagonals; the other twelve places are literal zeros. The
// keyword stays ANISOTROPIC, so all 21 places must be present.
std::string material_nine(std::string_view name, double density, const double w[9]) {
  return rt::fmt(
      "('**',/,'*Material, name=\"',A,'\"',/,'*Density',/,E10.3,/,'*Elastic, "
      "type=ANISOTROPIC',/,'',F8.0,',',F8.0,"
      "',',F8.0,',',F8.0,',',F8.0,',','',F8.0,',     0.,     0.',/,'     0., ',F8.0,',     0.,     0.,     "
      "0.,',"
      "'     0., ',F8.0,',     0.',/,'     0.,     0.,     0.,     0., ',F8.0,' ')",
      name, density, w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8]);
}

std::string material_21(std::string_view name, double density, const double c[21]) {
  std::string s =
      rt::fmt("('**',/,'*Material, name=\"',A,'\"',/,'*Density',/,E15.8,/,'*Elastic, type=ANISOTROPIC')",
              name, density);
  for (int k = 0; k < 21; ++k) {
    put_f(s, c[k], 9, 0);
    // Abaqus takes eight constants per data line, so the 21 values are broken after the 8th, 16th
    // and last.
    s += (k == 7 || k == 15 || k == 20) ? "\n" : ",";
  }
  return s;
}

namespace {

// What the mesh file says about one grain. Angles and phase are overwritten by each line that
// carries an element, so the last such line counts, and the points of a grain are expected to
// agree.
struct GrainAcc {
  std::vector<std::int32_t> elements;
  double e[3] = {0, 0, 0};
  int phase = 1;
};

// The names must follow the column order of c11_line and, for the 21 constants, that of
// deck_entry. degree_of_inhomogeneity finds the compressive modulus by its position as the fifth
// column, not by its name.
std::string c11_header(char axis) {
  const std::string a(1, axis);
  return " GrainID Vp_" + a + " Vs1_" + a + " Vs2_" + a + "  CompressiveMod" + (axis == 'y' ? "_y" : "") +
         " Shear1" + (axis == 'y' ? "_y" : "") + " Shear2" + (axis == 'y' ? "_y" : "") +
         " C11 C12 C22 C13 C23 C33 C16 C26 C36 C66 C15 C25 C35 C65 C55 C14 C24 C34 C64 C54 C44\n";
}

// The c11 line of one stiffness (Pa) along dir.
std::string c11_line(long id, const matprop::Mat6& c, double dens, const texture::Vec3& dir) {
  // The Christoffel tensor for dir yields the three wave speeds and their moduli. Velocities are
  // printed in m/s, while moduli and the 21 constants are converted from Pa to GPa.
  texture::Mat3 cris;
  texture::christoffeltensor(c, dir, cris);
  double vp = 0, vs1 = 0, vs2 = 0, p = 0, s1 = 0, s2 = 0;
  texture::Vec3 v1, v2, v3;
  texture::velcris(cris, dens, vp, vs1, vs2, v1, v2, v3, p, s1, s2);
  const double g = sgl(1e-9f);
  std::string s;
  put_i(s, id, 10);
  for (double v : {vp, vs1, vs2, p * g, s1 * g, s2 * g}) put_f(s, v, 8, 1);
  double d[21];
  deck_order(c, g, d);
  for (double v : d) put_f(s, v, 8, 1);
  s += '\n';
  return s;
}

}  // namespace

bool write_deck_pieces(const fs::path& mesh_file, long points, const RunNames& names, int isotropic,
                       const PhaseMaterial phases[2], bool two_phase, const double ref[3], double ref_density,
                       std::string& message, bool progress) {
  rt::outln();
  rt::outln(">> Read mesh file  ...");
  LineReader in(mesh_file);
  if (!in.ok()) {
    message = "?? " + mesh_file.string() + " cannot be read";
    return false;
  }
  std::string_view line;
  if (!in.next(line)) {
    message = "?? " + mesh_file.string() + " is empty";
    return false;
  }
  // The map keeps grains sorted by number, so the piece files list them in ascending order
  // whatever the order of the mesh lines. The outputs are opened only after all points have been
  // read and checked, so a damaged mesh file stops the run before that.
  std::map<long, GrainAcc> grains;
  long gmin = std::numeric_limits<long>::max(), gmax = std::numeric_limits<long>::min();
  for (long p = 1; p <= points; ++p) {
    MeshLine m;
    if (!in.next(line)) {
      message = "?? " + mesh_file.string() + " holds " + std::to_string(p - 1) + " points, the template " +
                std::to_string(points) + ": nothing assembled";
      return false;
    }
    if (!read_mesh_line(line, m)) {
      message = "?? " + mesh_file.string() + ": line " + std::to_string(in.line_number()) +
                " is damaged: " + std::string(line.substr(0, 120));
      return false;
    }
    const double gt = std::trunc(m.grain), pt = std::trunc(m.phase);
    if (!(gt >= 0 && gt <= 999999)) {
      message = "?? " + mesh_file.string() + ": line " + std::to_string(in.line_number()) +
                ": grain number " + said(m.grain) + " is outside 0 to 999999";
      return false;
    }
    if (!(pt == 1 || (pt == 2 && two_phase))) {
      message = "?? " + mesh_file.string() + ": line " + std::to_string(in.line_number()) + ": phase " +
                said(m.phase) + (two_phase ? " is neither 1 nor 2" : " without a second phase");
      return false;
    }
    const long g = static_cast<long>(gt);
    gmin = std::min(gmin, g);
    gmax = std::max(gmax, g);
    // A line with element 0 belongs to no element. It still counts for the smallest and largest
    // grain number but adds nothing to a set, and a grain with only such lines gets no material.
    if (m.element == 0) continue;
    if (m.element < 0 || m.element > std::numeric_limits<std::int32_t>::max()) {
      message = "?? " + mesh_file.string() + ": line " + std::to_string(in.line_number()) +
                ": element number " + std::to_string(m.element) + " is out of range";
      return false;
    }
    GrainAcc& a = grains[g];
    a.elements.push_back(static_cast<std::int32_t>(m.element));
    a.e[0] = m.e1;
    a.e[1] = m.e2;
    a.e[2] = m.e3;
    a.phase = static_cast<int>(pt);
  }
  grainmap::StreamFile elset(names.elset), materials(names.materials), section(names.section),
      c11(names.c11_file);
  for (const auto* f : {&elset, &materials, &section, &c11})
    if (!f->ok()) {
      message = "?? the piece files in " + names.inp.string() + " or " + names.c11_file.string() +
                " cannot be written: " + f->error();
      return false;
    }
  std::string eb, mb, sb, cb = c11_header('y');
  // The three reference constants C11, C12 and C44 in MPa are spread over the nine places: C11 on
  // the normal diagonal, C12 beside it, C44 for each shear. The factor 1e-12 turns kg/m3 into
  // t/mm3, the density that goes with MPa and mm: 7800 becomes 7.8e-9.
  const double w_ref[9] = {ref[0], ref[1], ref[0], ref[1], ref[1], ref[0], ref[2], ref[2], ref[2]};
  mb = material_nine("isotropic", ref_density * 1e-12, w_ref);
  rt::outln(">> Allocating materials to elements...");
  texture::Vec3 dir;
  dir(1) = 0;
  dir(2) = 1;
  dir(3) = 0;
  for (auto& [g, a] : grains) {
    // Grain 1 is also the number write_mesh_file gives to points without a map orientation. When
    // the highest number is above 4 it gets no set, material or section here; with fewer grains it
    // is treated like the others.
    if (g == 1 && gmax > 4) continue;
    if (progress && gmax > gmin) editbox::advbar(static_cast<int>(g - gmin), static_cast<int>(gmax - gmin));
    const std::string gs = std::to_string(g);
    eb += "**\n*Elset, elset=meshgrain_" + gs + "\n";
    for (std::int32_t e : a.elements) {
      eb += ' ';
      put_i(eb, e, 8);
      eb += ",\n";
      if (eb.size() >= kFlush) elset.flush(eb);
    }
    const PhaseMaterial& ph = phases[a.phase - 1];
    // isotropic has to be 1 or 0, because the section below names the material iron_ plus the
    // grain number in either case. With 1 each grain has the reference constants and its own
    // density, and the c11 file keeps only its header; with 0 the rotated crystal stiffness is
    // written.
    if (isotropic == 1) {
      mb += material_nine("iron_" + gs, ph.dens * 1e-12, w_ref);
    } else if (isotropic == 0) {
      double psi = 0, theta = 0, phi = 0;
      texture::bunge2roe(a.e[0], a.e[1], a.e[2], psi, theta, phi);
      matprop::Mat6 rot = matprop::zero66();
      texture::transroe(psi, theta, phi, ph.stif, rot);
      cb += c11_line(g, rot, ph.dens, dir);
      double d[21];
      deck_order(rot, sgl(1e-6f), d);
      mb += material_21("iron_" + gs, ph.dens * sgl(1e-12f), d);
    }
    sb += "**\n** Section: cell" + gs + "\n*Solid Section, elset=meshgrain_" + gs +
          " , orientation=Ori-1, material=\"iron_" + gs + "\"\n";
    if (mb.size() >= kFlush) materials.flush(mb);
    if (sb.size() >= kFlush) section.flush(sb);
    if (cb.size() >= kFlush) c11.flush(cb);
    a.elements = {};
  }
  if (progress && gmax > gmin) editbox::advbar(static_cast<int>(gmax - gmin), static_cast<int>(gmax - gmin));
  elset.flush(eb);
  materials.flush(mb);
  section.flush(sb);
  c11.flush(cb);
  // The four files are committed one after another and the first failure ends the loop, so after a
  // false return the earlier ones may already be in place.
  for (auto* f : {&elset, &materials, &section, &c11})
    if (!f->commit()) {
      message = "?? the piece files in " + names.inp.string() + " or " + names.c11_file.string() +
                " cannot be written: " + f->error();
      return false;
    }
  return true;
}

bool assemble_deck(const fs::path& folder, const RunNames& names, std::string& message) {
  const fs::path parts = folder / "file_abaqus";
  auto part = [&](int k) { return (parts / std::string(kDeckParts[k])).string(); };
  // The order is that of the finished deck: element sets between parts 2 and 3, sections between 3
  // and 4, materials before the last part. All eleven files are checked before joining, so a
  // missing one is named and the deck is not touched.
  const std::vector<std::string> files = {
      part(0), part(1), part(2), names.elset.string(),     part(3), names.section.string(),
      part(4), part(5), part(6), names.materials.string(), part(7)};
  for (const std::string& f : files) {
    std::error_code ec;
    if (!fs::is_regular_file(f, ec)) {
      message = "?? " + f + " is missing: nothing assembled";
      if (f.starts_with(parts.string()))
        message += " (the templates 1 and 3 are made by scripts/fe_templates.sh 1 3)";
      return false;
    }
  }
  // Joined through the safe writer: the deck appears complete or not at
  // all, never through a link at its name or at a temporary one.
  std::vector<fs::path> pieces(files.begin(), files.end());
  const std::string problem = rt::join_files_atomic(pieces, names.deck);
  if (!problem.empty()) {
    message = "?? the deck " + names.deck.string() + " is not joined: " + problem;
    return false;
  }
  return true;
}

// Half the root mean square deviation of the compressive modulus from the reference, relative to
// the reference. Moduli of 270 and 290 against 280 give sqrt(0.25 * 200 / 2) / 280 = 5 / 280,
// about 0.018. The reference must be in GPa like the table. A result of 0 can also mean that
// nothing was read, which lines = 0 shows.
double degree_of_inhomogeneity(const fs::path& c11_file, double c11ref_gpa, long& lines) {
  lines = 0;
  LineReader in(c11_file);
  if (!in.ok()) return 0;
  std::string_view line;
  if (!in.next(line)) return 0;
  double sum = 0;
  std::vector<double> v;
  while (in.next(line)) {
    v.clear();
    if (!parse_numbers(line, v, 5) || v.size() < 5) continue;
    ++lines;
    sum += (v[4] - c11ref_gpa) * (v[4] - c11ref_gpa);
  }
  if (lines == 0 || c11ref_gpa == 0) return 0;
  return std::sqrt(0.25 * sum / static_cast<double>(lines)) / c11ref_gpa;
}

bool elastic_table(const fs::path& deck, double dens, std::string& table, std::string& message,
                   std::string* log) {
  LineReader in(deck);
  if (!in.ok()) {
    message = "?? " + deck.string() + " cannot be read";
    return false;
  }
  ElasticScan scan;
  // Problems found by the scan are logged but do not stop the table. A deck without elastic blocks
  // therefore still returns true, with a table that holds only the header.
  scan_elastic(in, deck.string(), scan);
  log_line(log, ">>Total number of line in the inp file : " + rt::list(static_cast<int>(scan.lines)));
  for (const std::string& p : scan.problems) log_line(log, "?? " + p);
  log_line(log, ">>Total number of materials detected: " + rt::list(static_cast<int>(scan.blocks.size())));
  table = c11_header('z');
  texture::Vec3 dir;
  dir(1) = 0;
  dir(2) = 0;
  dir(3) = 1;
  long k = 0;
  for (const auto& b : scan.blocks) {
    matprop::Mat6 c = matprop::zero66();
    for (int i = 0; i < 21; ++i) {
      const auto e = deck_entry(i);
      // Deck values are in MPa and are turned back into Pa. The deck lists only one triangle, so
      // each constant is also written to its mirrored place.
      c(e[0], e[1]) = b[static_cast<std::size_t>(i)] * 1e6;
      c(e[1], e[0]) = b[static_cast<std::size_t>(i)] * 1e6;
    }
    // The first column is the running number of the block in the deck, not the grain number, and
    // the one density given is used for every material. Waves travel along z here, whereas the c11
    // file of write_deck_pieces uses y.
    table += c11_line(++k, c, dens, dir);
  }
  return true;
}

}  // namespace fe
}  // namespace calcbox

/*
 * Builds and edits grain maps, tables with one measured point per line: angles in columns 1 to 3,
 * X and Y in 4 and 5, the grain number in 9 and the phase in 11. The menu functions ask for their
 * values, read a whole map into memory, pass it to a calculation that does no console input, and
 * write the result through a sibling file that is committed at the end. The bicrystal map is the
 * exception: it is generated and streamed in blocks. The editors share GrainIndex, which finds the
 * points of a grain without scanning the map.
 */
#include "console/calcbox_fem_maps.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <numeric>
#include <unordered_map>

#include "console/calcbox_fem_choice.h"
#include "core/array.h"
#include "core/console.h"
#include "core/format.h"
#include "core/text.h"
#include "materials/texture_matvec.h"
#include "materials/texture_orient.h"
#include "numerics/mathbox_random.h"
#include "plots/gnuplot_grainmap_figs.h"
#include "services/editbox_progress.h"

namespace calcbox {

namespace fs = std::filesystem;
using grainmap::Layout;
using grainmap::Map;

namespace {

// The bicrystal tool takes pi as 3.14159, for the boundary and the angles.
constexpr double kPiBicrystal = 3.14159;
constexpr double kPi = 3.141592653589793;
// A relative path, so it is resolved against the directory the program runs in.
const fs::path kTwinFolder = "./Data/SIMUL/FEM/TWIN2NOTWIN";

// Grain number of a GrainID value, the integer part toward zero (values
// beyond the integer range are held at its ends).
int grain_of(double v) {
  if (!(v < 2147483647.0)) return v != v ? 0 : std::numeric_limits<int>::max();
  if (!(v > -2147483648.0)) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// The answers go into the copy x, whose elements the targets are built from, and reach v only
// after the whole list was read. At the end of input the caller's values are unchanged.
bool ask_values(std::string_view prompt, double* v, int count) {
  if (rt::console_at_end()) return false;
  std::vector<double> x(v, v + count);
  std::vector<rt::Target> t;
  for (double& d : x) t.emplace_back(d);
  if (rt::ask_list_again(prompt, t) < 0) return false;
  std::copy(x.begin(), x.end(), v);
  return true;
}

bool back_to_menu() {
  rt::outln(" >> End of input: back to the menu.");
  return false;
}

// Writes text to path through a sibling file, complete or not at all.
bool write_whole(const fs::path& path, std::string& text) {
  grainmap::StreamFile f(path);
  f.flush(text);
  return f.commit();
}

// The number written with a format list, blanks removed.
std::string number_field(std::string_view list, double v) {
  std::string s = rt::fmt(list, v);
  std::erase(s, ' ');
  std::erase(s, '\n');
  return s;
}

// The input path without ".txt" in its file name (the folders stay).
std::string base_of(const fs::path& input) {
  // Each occurrence of ".txt" is removed, not just the last: "map.txt" gives "map" and
  // "a.txt_b.txt" gives "a_b". The editors append their own suffix and extension to this base.
  std::string name = input.filename().string();
  for (std::size_t p; (p = name.find(".txt")) != std::string::npos;) name.erase(p, 4);
  return (input.parent_path() / name).string();
}

}  // namespace

// --- bicrystal ---------------------------------------------------------------

int bicrystal_grain(const Bicrystal& b, double x, double y) {
  // The boundary is a line through (20000, 4000), the centre of the 40000 by 8000 map that
  // write_bicrystal samples. The layer's half thickness e is added along Y. With alpha 0 and
  // thickness 100 the limits are Y = 4050 and 3950: grain 1 from 4050 up, grain 2 from 3950 to
  // just under 4050, grain 3 below. A point on a limit belongs to the grain above it.
  const double ar = b.alpha * kPiBicrystal / 180.0;
  const double k = std::tan(ar);
  const double c = 4000.0 - 20000.0 * k;
  const double e = b.icase == 2 ? b.thickness / 2.0 : 0.0;
  const double up = k * x + c + e;
  const double lo = k * x + c - e;
  if (b.icase == 1) return y >= up ? 1 : 2;
  if (b.icase == 2) return y >= up ? 1 : (y >= lo ? 2 : 3);
  return 0;
}

// Hands the map to sink in blocks and stops at the first block that sink refuses. A case other
// than 1 or 2 yields the header line alone. Since buf is cleared after each block, sink must have
// consumed the text when it returns.
bool write_bicrystal(const Bicrystal& b, const std::function<bool(std::string&)>& sink,
                     const std::function<void(int, int)>& progress) {
  std::string buf = grainmap::header(Layout::Bicrystal) + "\n";
  if (b.icase != 1 && b.icase != 2) return sink(buf);
  // Every field of a line comes from a few values: the pieces are formatted
  // once by the layout's writer and joined per point.
  auto piece = [](const double* v, int from, int to) {
    std::string rec;
    grainmap::append_record(rec, Layout::Bicrystal, v);
    // Field columns of the layout: 10,10,10,8,8,2,2,2,9.
    static const int starts[] = {0, 10, 20, 30, 38, 46, 48, 50, 52, 61};
    return rec.substr(static_cast<std::size_t>(starts[from]), static_cast<std::size_t>(starts[to] - starts[from]));
  };
  // Indexed by grain number, so entry 0 stays unused. Grain 3, the crystal below the layer, takes
  // the angles of grain 1; only grain 2 has its own.
  std::string angles[4], ids[4];
  for (int g = 1; g <= 3; ++g) {
    const double* e = g == 2 ? b.e2 : b.e1;
    const double v[9] = {e[0] * kPiBicrystal / 180.0, e[1] * kPiBicrystal / 180.0, e[2] * kPiBicrystal / 180.0,
                         0, 0, 1, 1, 1, static_cast<double>(g)};
    angles[g] = piece(v, 0, 3);
    ids[g] = piece(v, 5, 9) + "\n";
  }
  std::vector<std::string> xs(10001);
  for (int i = 0; i <= 10000; ++i) {
    const double v[9] = {0, 0, 0, 4.0 * i, 0, 1, 1, 1, 1};
    xs[static_cast<std::size_t>(i)] = piece(v, 3, 4);
  }
  // A line takes 61 columns and a newline, so a row of 10001 points is 620062 bytes and a block
  // goes out after two rows. A block stays under 1 MiB plus one row, which the 2 MiB reserved here
  // hold without growing.
  buf.reserve(1 << 21);
  for (int j = 0; j <= 2000; ++j) {
    const double y = 4.0 * j;
    const double vy[9] = {0, 0, 0, 0, y, 1, 1, 1, 1};
    const std::string ys = piece(vy, 4, 5);
    for (int i = 0; i <= 10000; ++i) {
      const int g = bicrystal_grain(b, 4.0 * i, y);
      buf += angles[g];
      buf += xs[static_cast<std::size_t>(i)];
      buf += ys;
      buf += ids[g];
    }
    if (buf.size() >= (1u << 20)) {
      if (!sink(buf)) return false;
      buf.clear();
    }
    if (progress) progress(j + 1, 2001);
  }
  // The 2001 rows do not divide into blocks of two, so the last row is still in buf here and goes
  // out with this call.
  return buf.empty() || sink(buf);
}

// Predicts the size without generating the map, so it must follow write_bicrystal: the same
// header, the same 10001 by 2001 grid and the same record width. At 62 bytes a line the 20012001
// points take about 1.24 GB. Other cases count the header only, with no points.
MapSize bicrystal_size(const Bicrystal& b) {
  MapSize s;
  s.bytes = static_cast<long>(grainmap::header(Layout::Bicrystal).size()) + 1;
  if (b.icase != 1 && b.icase != 2) return s;
  // Every point line has the layout's fixed width.
  const double v[9] = {0, 0, 0, 0, 0, 1, 1, 1, 1};
  std::string rec;
  grainmap::append_record(rec, Layout::Bicrystal, v);
  if (!rec.ends_with('\n')) rec += '\n';
  s.points = 10001L * 2001L;
  s.bytes += s.points * static_cast<long>(rec.size());
  return s;
}

void grain_file_bicrystal(const std::string&, const std::string&) {
  Bicrystal b;
  if (!ask_value("\n>> Select case study \n\n 1 - Single boundary line\n 2 - Two parallel boundaries lines \n"
                 " Selection :",
                 b.icase))
    return void(back_to_menu());
  if (!ask_values("\n>> Bunge Euler Angle for grain 1 (degree) \n phi1   phi   phi2\n", b.e1, 3))
    return void(back_to_menu());
  if (!ask_values("\n>> Bunge Euler Angle for grain 2 (degree) \n phi1   phi   phi2\n", b.e2, 3))
    return void(back_to_menu());
  if (!ask_value("\n>>Grain boundary inclinason (degree) ", b.alpha)) return void(back_to_menu());
  if (b.icase == 2 && !ask_value("\n>>layer thickness (um) ", b.thickness)) return void(back_to_menu());
  std::error_code ec;
  // Checked before the size is announced and the long write begins.
  if (!fs::is_directory(kTwinFolder, ec)) {
    rt::outln("?? The folder " + kTwinFolder.string() + " is missing: nothing written.");
    return;
  }
  rt::outln();
  const MapSize size = bicrystal_size(b);
  const std::string gb(rt::strip(rt::fmt("(F9.2,$)", static_cast<double>(size.bytes) / 1e9)));
  rt::outln(">> The map holds " + std::to_string(size.points) + " points, " + std::to_string(size.bytes) +
            " bytes (" + gb + " GB): writing it.");
  grainmap::StreamFile f(kTwinFolder / "bicrystal.txt");
  // The && chain reaches commit only when the file opened and each block was written; after any
  // failure the map does not appear under its final name.
  const bool ok = f.ok() && write_bicrystal(
                                b,
                                [&](std::string& s) {
                                  f.flush(s);
                                  return f.ok();
                                },
                                [](int i, int n) { editbox::advbar(i, n); }) &&
                  f.commit();
  // Success is told only once the map is in place under its name.
  if (ok) rt::outl("Data saved into ./Data/SIMUL/FEM/TWIN2NOTWIN/bicrystal.txt");
  else if (f.error().empty())
    rt::outln("?? ./Data/SIMUL/FEM/TWIN2NOTWIN/bicrystal.txt cannot be written: nothing kept.");
  else rt::outln("?? " + f.error() + ": nothing kept.");
}

// --- twin remover -------------------------------------------------------------

std::string notwin_text(const Map& map1, const Map& table2, std::vector<int>& missing) {
  std::unordered_map<int, long> first;  // grain number -> first line of table 2
  // emplace keeps the entry already present, so when table 2 lists a grain twice its first line
  // counts.
  for (long k = 1; k <= table2.n; ++k) first.emplace(grain_of(table2.at(k, 1)), k);
  std::string out = grainmap::header(Layout::NoTwin) + "\n";
  missing.clear();
  for (long i = 1; i <= map1.n; ++i) {
    const int g = grain_of(map1.at(i, 9));
    double v[9];
    for (int c = 1; c <= 8; ++c) v[c - 1] = map1.at(i, c);
    v[8] = g;
    auto it = first.find(g);
    // Only the three angles are replaced, from columns 2 to 4 of table 2; position and the other
    // columns stay those of map 1. A grain absent from table 2 keeps its own angles and is
    // recorded once per point: three points of such a grain 7 add 7 to missing three times.
    if (it != first.end()) {
      for (int c = 0; c < 3; ++c) v[c] = table2.at(it->second, 2 + c);
    } else {
      missing.push_back(g);
    }
    grainmap::append_record(out, Layout::NoTwin, v);
  }
  return out;
}

void grain_file_notwin(const std::string&, const std::string&) {
  rt::outl(
      "The routine reconstruct a EBSD file without the twin boundaries formated as grain file 1 in TSL OIM. Euler "
      "angle must be expressed in radian bunge convention.Place grain file 1 in "
      "Data/SIMUL/FEM/TWIN2NOTWIN/grainfile1.txt and grain file 2 in Data/SIMUL/FEM/TWIN2NOTWIN/grainfile2.txt. "
      "Remove header and replace it with the header below.");
  rt::outl("For grainfile1");
  rt::outl(" Phi1  Phi   Phi2  X     Y     IQ    CI    fit   GrainID  phase");
  rt::outl("For grainfile2");
  rt::outl("ID phi1  PHI  phi2  x  y phase area");
  rt::outl("It creates grain file 3 in the same directory.");
  rt::outl("ATTENTION : Remove the header created by TSL, It creates grain file 3 in the same directory.");
  rt::outl("the header should be only one single line. ");
  rt::outl(">> Read initial EBSD file");
  Map map1, table2;
  std::string msg;
  if (!grainmap::read_file(kTwinFolder / "grainfile1.txt", 9, map1, msg) ||
      !grainmap::read_file(kTwinFolder / "grainfile2.txt", 6, table2, msg)) {
    rt::outln(msg);
    rt::outln("?? Nothing written.");
    return;
  }
  // Grains without an entry are reported but do not stop the write; grainfile3.txt is written with
  // their original angles.
  std::vector<int> missing;
  std::string text = notwin_text(map1, table2, missing);
  for (int g : missing) rt::outl("Grain not found", g);
  if (!write_whole(kTwinFolder / "grainfile3.txt", text))
    rt::outln("?? " + (kTwinFolder / "grainfile3.txt").string() + " cannot be written.");
}

// --- editors -----------------------------------------------------------------

void misoriented_angles(double p1, double p, double p2, double theta_deg, double out[3]) {
  using namespace texture;
  // Rotates the orientation (p1, p, p2), in radians, by theta_deg degrees about the 111 axis and
  // returns the new angles in out. The turn goes from axis and angle through a quaternion and
  // Euler angles to the matrix M, is combined with g, and comes back by the same forms. For a
  // rotation matrix (g^T)^-1 equals g, so H is the product M.g.
  Mat3 g, m, hs, h;
  eul2mat(p1, p, p2, g);
  Vec3 axis{1.0, 1.0, 1.0}, unit;
  double nor = 0.0;
  normvect(axis, unit, nor);
  Vec4 q;
  axisangle2quad(unit, theta_deg * kPi / 180.0, q);
  double a1 = 0, a2 = 0, a3 = 0;
  q2eulb(a1, a2, a3, q);
  eul2mat(a1, a2, a3, m);
  // H = M.(g^T)^-1 on the nine-value forms: invers of g's column-wise form
  // gives g^-1 read row by row, the product g^-1.M^T is H^T.
  Vec9 gv, ginv, mv, hv;
  reshapemat(g, gv);
  invers(gv, ginv);
  reshapemat(m, mv);
  prod(hv, ginv, mv);
  invreshapemat(hs, hv);
  h.allocate(3, 3);
  // hs holds the transpose of H, so the indexes are swapped here; without this the angles would be
  // those of the inverse rotation.
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) h(i, j) = hs(j, i);
  Vec3 ax;
  double ang = 0.0;
  mat2axisangle(h, ax, ang);
  Vec4 qh;
  axisangle2quad(ax, ang, qh);
  q2eulb(out[0], out[1], out[2], qh);
}

// order lists the 1-based point numbers grain by grain, grains the distinct numbers in ascending
// order, and start the position in order where each begins. GrainIDs 2, 1, 2 give order 2, 1, 3,
// grains 1, 2 and start 0, 1, 3. The index depends on column 9 alone, so it stays valid while
// angles or phases are edited, but must be rebuilt when grain numbers change.
GrainIndex::GrainIndex(const Map& map) {
  const long n = map.n;
  order.resize(static_cast<std::size_t>(n));
  // Points ordered by grain number, file order within a grain: a counting
  // sort when the numbers are dense (the usual 1 .. N), a stable sort otherwise.
  long long gmin = 0, gmax = -1;
  for (long i = 1; i <= n; ++i) {
    const long long g = grain_of(map.at(i, 9));
    if (i == 1 || g < gmin) gmin = g;
    if (i == 1 || g > gmax) gmax = g;
  }
  // The limit keeps the counting table in proportion to the map: three points allow a spread of up
  // to 1006 before the stable sort takes over. The range is held in long long because the
  // difference of two int values can overflow an int.
  if (n > 0 && gmax - gmin <= 2LL * n + 1000) {
    std::vector<long> count(static_cast<std::size_t>(gmax - gmin + 2), 0);
    // Counts are stored one place up, so after the running sum count[v] is the first position of
    // value v. The increment in the next loop then moves that position on, which keeps file order
    // within a grain.
    for (long i = 1; i <= n; ++i) ++count[static_cast<std::size_t>(grain_of(map.at(i, 9)) - gmin + 1)];
    for (std::size_t k = 1; k < count.size(); ++k) count[k] += count[k - 1];
    for (long i = 1; i <= n; ++i)
      order[static_cast<std::size_t>(count[static_cast<std::size_t>(grain_of(map.at(i, 9)) - gmin)]++)] = i;
  } else {
    std::iota(order.begin(), order.end(), 1L);
    std::stable_sort(order.begin(), order.end(),
                     [&](long a, long b) { return grain_of(map.at(a, 9)) < grain_of(map.at(b, 9)); });
  }
  // Maps the first point of each grain to the grain's index and other points to -1, so that the
  // backward pass below can fill next_differing in a single sweep.
  std::vector<long> first_k(static_cast<std::size_t>(n) + 1, -1);
  for (long p = 0; p < n; ++p) {
    const int g = grain_of(map.at(order[static_cast<std::size_t>(p)], 9));
    if (grains.empty() || grains.back() != g) {
      grains.push_back(g);
      start.push_back(p);
      first_k[static_cast<std::size_t>(order[static_cast<std::size_t>(p)])] = static_cast<long>(grains.size()) - 1;
    }
  }
  // A closing entry, so that the points of grain k run from start[k] to start[k + 1] - 1 for the
  // last grain too.
  start.push_back(n);
  next_differing.assign(grains.size(), 0);
  long nd = 0;  // first point after point i with another GrainID value
  // Walking backward, nd carries over while neighbours have equal values. For GrainIDs 2, 1, 2 the
  // first point of grain 2 gets point 2 and that of grain 1 gets point 3; 0 means that no other
  // value follows. The values are compared as read, not by their integer part.
  for (long i = n; i >= 1; --i) {
    if (i == n)
      nd = 0;
    else if (map.at(i + 1, 9) != map.at(i, 9))
      nd = i + 1;
    const long k = first_k[static_cast<std::size_t>(i)];
    if (k >= 0) next_differing[static_cast<std::size_t>(k)] = nd;
  }
}

// Returns the position in grains, not a point number, or -1 when the map has no such grain. The
// binary search relies on grains being ascending.
long GrainIndex::find(int g) const {
  auto it = std::lower_bound(grains.begin(), grains.end(), g);
  return it != grains.end() && *it == g ? it - grains.begin() : -1;
}

// For each drawn grain, takes the angles of its first point, rotates them by theta_deg, and gives
// the result to the whole grain that comes next in file order after that point. The drawn grain is
// thus the reference and its follower changes. Draws act in sequence on the same map, so a later
// draw can start from angles set by an earlier one, and their order matters.
void apply_misorientation(Map& map, const std::vector<int>& draws, double theta_deg, bool progress) {
  const GrainIndex idx(map);
  const int k_draws = static_cast<int>(draws.size());
  for (int i = 0; i < k_draws; ++i) {
    if (progress) editbox::advbar(i + 1, k_draws);
    const long k = idx.find(draws[static_cast<std::size_t>(i)]);
    // Numbers up to the largest GrainID can be drawn even if the map skips some; such a draw has
    // no effect. The same holds below for a grain with no other value after its first point.
    if (k < 0) continue;
    const long j = idx.order[static_cast<std::size_t>(idx.start[static_cast<std::size_t>(k)])];
    const long nxt = idx.next_differing[static_cast<std::size_t>(k)];
    if (nxt == 0) continue;
    const long kc = idx.find(grain_of(map.at(nxt, 9)));
    double a[3];
    misoriented_angles(map.at(j, 1), map.at(j, 2), map.at(j, 3), theta_deg, a);
    for (long p = idx.start[static_cast<std::size_t>(kc)]; p < idx.start[static_cast<std::size_t>(kc) + 1]; ++p) {
      const long q = idx.order[static_cast<std::size_t>(p)];
      for (int c = 0; c < 3; ++c) map.at(q, c + 1) = a[c];
    }
  }
}

// Reaches the same result as apply_misorientation by plain scans, without an index. Each draw can
// pass over the whole map up to twice, so the time grows with draws times points. A change to the
// rule in one of the two must be made in the other.
void apply_misorientation_scan(Map& map, const std::vector<int>& draws, double theta_deg) {
  for (int d : draws) {
    long j = 0;
    for (long i = 1; i <= map.n && j == 0; ++i)
      if (grain_of(map.at(i, 9)) == d) j = i;
    if (j == 0) continue;
    long k = 0;
    for (long i = j + 1; i <= map.n && k == 0; ++i)
      if (map.at(i, 9) != map.at(j, 9)) k = i;
    if (k == 0) continue;
    const int c = grain_of(map.at(k, 9));
    double a[3];
    misoriented_angles(map.at(j, 1), map.at(j, 2), map.at(j, 3), theta_deg, a);
    for (long i = 1; i <= map.n; ++i)
      if (grain_of(map.at(i, 9)) == c)
        for (int q = 0; q < 3; ++q) map.at(i, q + 1) = a[q];
  }
}

// Sets phase 2 on the points of the first s grains of perm; other points keep the phase they were
// read with. perm must not repeat a number if s is to count distinct grains, and a number missing
// from the map still uses up one of the s places.
void mark_second_phase(Map& map, const std::vector<int>& perm, long s) {
  const GrainIndex idx(map);
  s = std::clamp<long>(s, 0, static_cast<long>(perm.size()));
  for (long t = 0; t < s; ++t) {
    const long k = idx.find(perm[static_cast<std::size_t>(t)]);
    if (k < 0) continue;
    for (long p = idx.start[static_cast<std::size_t>(k)]; p < idx.start[static_cast<std::size_t>(k) + 1]; ++p)
      map.at(idx.order[static_cast<std::size_t>(p)], 11) = 2.0;
  }
}

// Rounds to the nearest count: 10 grains at 0.25 give 2.5, hence 3 draws. A product that is
// negative or NaN gives 0, and the cap keeps the value within int. A fraction above 1 is accepted
// and gives more draws than grains.
int misorientation_draws(int n_grains, double f) {
  const double k = std::round(n_grains * f);  // halves away from zero
  return k > 0 ? static_cast<int>(std::min(k, 1e8)) : 0;
}

// Cuts instead of rounding: 10 grains at 0.25 give 2. The result is held at n_grains, the length
// of the permutation it is applied to.
int second_phase_grains(int n_grains, double f) {
  const double s = std::trunc(n_grains * f);
  return s > 0 ? static_cast<int>(std::min<double>(s, n_grains)) : 0;
}

// The fraction enters as a whole percentage, cut: 0.25 gives "_lowAngle25" and 0.125 gives
// "_lowAngle12". Fractions with the same cut percentage share a name, so the later result replaces
// the earlier one.
std::string lowangle_name(std::string_view base, double f, std::string_view ext) {
  return std::string(base) + "_lowAngle" + std::to_string(static_cast<long long>(std::trunc(100.0 * f))) +
         std::string(ext);
}

std::string second_phase_name(std::string_view base, double f, int r, std::string_view ext) {
  return std::string(base) + "_" + std::to_string(static_cast<long long>(std::trunc(100.0 * f))) + "pct_r" +
         std::to_string(r) + std::string(ext);
}

// Builds names such as "map_Scale_X2.00_Y0.50_3.txt" for scales 2 and 0.5 and r = 3.7. A scale too
// wide for F5.2 comes back as stars: 100 needs six characters and is rewritten as "100.00". A
// number that does not fit the buffer either makes the result an empty string, which the caller
// must treat as a refusal.
std::string elongated_name(std::string_view base, double sx, double sy, double r) {
  bool written = true;
  auto scale = [&](double v) {
    std::string s = number_field("(F5.2)", v);
    if (s.find('*') != std::string::npos) {
      char buf[64];
      auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
      if (res.ec != std::errc()) written = false;
      else s.assign(buf, res.ptr);
    }
    return s;
  };
  const double rt_ = std::trunc(r);
  const std::string rs = std::fabs(rt_) < 1e15 ? std::to_string(static_cast<long long>(rt_)) : number_field("(F0.0)", rt_);
  const std::string name = std::string(base) + "_Scale_X" + scale(sx) + "_Y" + scale(sy) + "_" + rs + ".txt";
  return written && name.find('*') == std::string::npos ? name : std::string();
}

std::string editor_points(const Map& map, Layout layout, bool ang_order) {
  std::string out;
  out.reserve(static_cast<std::size_t>(map.n) * 70);
  for (long i = 1; i <= map.n; ++i) {
    const double phase = layout == Layout::SecondPhase ? map.at(i, 11) : 1.0;
    double v[11] = {map.at(i, 1), map.at(i, 2), map.at(i, 3), map.at(i, 4), map.at(i, 5), 1, 1, 1,
                    map.at(i, 9), 1, phase};
    // The .ang order differs for the two-phase layout alone: the phase goes into the eighth and
    // ninth fields and the grain number moves to the last. For the misorientation layout the flag
    // has no effect, so both files get the same point lines.
    if (ang_order && layout == Layout::SecondPhase) {
      v[7] = phase;
      v[8] = phase;
      v[9] = 1;
      v[10] = map.at(i, 9);
    }
    grainmap::append_record(out, layout, v);
  }
  return out;
}

namespace {

// Reads the chosen map and prints its size. False (message printed) when it
// is not a grain map.
bool read_chosen(const fs::path& path, Map& map, int& n_grains) {
  std::string msg;
  if (!grainmap::read_file(path, 11, map, msg)) {
    rt::outln(msg);
    rt::outln("?? Nothing written.");
    return false;
  }
  double mx = 0.0;
  // n_grains is the largest GrainID, not the number of distinct grains: a map with grains 1, 2 and
  // 5 reports 5. The maximum starts from the first point, so a map with only negative numbers is
  // not reported as 0.
  for (long i = 1; i <= map.n; ++i) mx = i == 1 ? map.at(i, 9) : std::max(mx, map.at(i, 9));
  n_grains = map.n > 0 ? grain_of(mx) : 0;
  return true;
}

// Both texts are written out in full before either is committed, so a failed write is noticed
// while neither name has been touched. If the second commit fails, the map just put in place is
// removed, so that it is not left without its .ang partner.
bool write_pair(const fs::path& map_path, std::string& map_text, const fs::path& ang_path, std::string& ang_text) {
  grainmap::StreamFile a(map_path), b(ang_path);
  a.flush(map_text);
  b.flush(ang_text);
  if (!a.ok() || !b.ok()) return false;
  if (!a.commit()) return false;
  if (!b.commit()) {
    std::error_code ec;
    fs::remove(map_path, ec);
    return false;
  }
  return true;
}

}  // namespace

void set_twin_boundary(const std::string& kolva_direc, const std::string& das_direc) {
  fs::path input;
  if (!choose_fem_file(kolva_direc, das_direc, "RawMatlab", input)) return;
  double f = 0.0, theta = 0.0;
  if (!ask_value(">> Fraction of grain to change: ", f)) return void(back_to_menu());
  if (!ask_value(">> Misorientation angle (Plan is 111 by debault): ", theta)) return void(back_to_menu());
  Map map;
  int n_grains = 0;
  if (!read_chosen(input, map, n_grains)) return;
  rt::outl(">> EBSD File dimension : ", static_cast<int>(map.n));
  rt::outl(">> Total number of grain : ", n_grains);
  const int k_draws = misorientation_draws(n_grains, f);
  std::vector<int> draws;
  // A fraction that rounds to no draws is not an error: the draws stay empty, the angles are
  // unchanged and both files are still written.
  if (k_draws > 0 && n_grains > 0) {
    rt::Array1<int> r;
    r.allocate(k_draws);
    mathbox::rand_number_generator(k_draws, n_grains, r);
    // Grains are numbered from 1: the draws cover 1 .. N.
    for (int i = 1; i <= k_draws; ++i) draws.push_back(r(i) + 1);
  }
  apply_misorientation(map, draws, theta, !draws.empty());
  const std::string base = base_of(input);
  std::string text = grainmap::header(Layout::Misorientation) + "\n" + editor_points(map, Layout::Misorientation, false);
  std::string ang = grainmap::ang_header_one_phase() + editor_points(map, Layout::Misorientation, true);
  const fs::path out_map = lowangle_name(base, f, ".txt"), out_ang = lowangle_name(base, f, ".ang");
  if (!write_pair(out_map, text, out_ang, ang)) rt::outln("?? " + out_map.string() + " cannot be written.");
}

void set_second_phase(const std::string& kolva_direc, const std::string& das_direc) {
  fs::path input;
  if (!choose_fem_file(kolva_direc, das_direc, "RawMatlab", input)) return;
  double f = 0.0;
  int r = 0;
  rt::outln();
  if (!ask_value(">> Area fraction of second phase:", f)) return void(back_to_menu());
  if (!ask_value(">> Randomization:", r)) return void(back_to_menu());
  Map map;
  int n_grains = 0;
  if (!read_chosen(input, map, n_grains)) return;
  rt::outl(">> EBSD File dimension : ", static_cast<int>(map.n));
  rt::outl(">> Total number of grain : ", n_grains);
  // Five columns hold -9999 to 99999, the minus sign taking one of them. The whole map is checked
  // before the permutation, so a refusal leaves no file behind.
  for (long i = 1; i <= map.n; ++i) {
    const double g = std::trunc(map.at(i, 9));
    if (g > 99999.0 || g < -9999.0) {
      rt::outln("?? " + input.string() + ", point " + std::to_string(i) +
                ": grain numbers above 99999 do not fit the five columns of this layout; nothing written.");
      return;
    }
  }
  std::vector<int> perm;
  if (n_grains > 0) {
    rt::Array1<int> p;
    p.allocate(n_grains);
    mathbox::randperm(n_grains, p);
    for (int i = 1; i <= n_grains; ++i) perm.push_back(p(i));
  }
  // The first grains of a permutation are a random choice without repeats. r plays no part in the
  // choice; it goes into the file names, so runs with different r keep separate results.
  mark_second_phase(map, perm, second_phase_grains(n_grains, f));
  const std::string base = base_of(input);
  std::string text = grainmap::header(Layout::SecondPhase) + "\n" + editor_points(map, Layout::SecondPhase, false);
  std::string ang = grainmap::ang_header_two_phase() + editor_points(map, Layout::SecondPhase, true);
  const std::string out_map = second_phase_name(base, f, r, ".txt");
  if (!write_pair(out_map, text, second_phase_name(base, f, r, ".ang"), ang)) {
    rt::outln("?? " + out_map + " cannot be written.");
    return;
  }
  gnuplot::gnuconfig97b(out_map);
}

// --- stretching ---------------------------------------------------------------

bool elongate(Map& map, double sx, double sy, double r, std::string& text, std::string& message) {
  // Writes the map with X scaled by sx and Y by sy, after shifting the grains' orientations by r
  // numbers. The points must be in rows, X running first, since the steps are taken from the first
  // points. map itself is modified: coordinates are moved to start at 0 and angles replaced, and
  // the move has already happened when one of the later checks fails.
  const long n = map.n;
  if (n < 2) {
    message = "a map of " + std::to_string(n) + " point(s) has no step to measure";
    return false;
  }
  // False for each of the three comparisons happens only when a scale is NaN.
  if (!(sx == sy || sx > sy || sy > sx)) {
    message = "a scale is not a number";
    return false;
  }
  double xmin = map.at(1, 4), ymin = map.at(1, 5);
  for (long i = 1; i <= n; ++i) {
    xmin = std::min(xmin, map.at(i, 4));
    ymin = std::min(ymin, map.at(i, 5));
  }
  double xmax = 0.0, gmax = map.at(1, 9);
  for (long i = 1; i <= n; ++i) {
    map.at(i, 4) -= xmin;
    map.at(i, 5) -= ymin;
    xmax = std::max(xmax, map.at(i, 4));
    gmax = std::max(gmax, map.at(i, 9));
  }
  const double dx = map.at(2, 4) - map.at(1, 4);
  // iy is the first point of the second row. The points before it have Y = 0 after the move, so dy
  // is the row step: with rows of three at Y 0 and 5, iy is 4 and dy = 5. Point iy - 2 must exist,
  // hence the refusal for iy up to 2. A single row passes unless sy > sx, the only case that uses
  // dy.
  long iy = 0;
  for (long i = 1; i <= n && iy == 0; ++i)
    if (map.at(i, 5) > 0.0) iy = i;
  double dy = 0.0;
  if (iy == 0) {
    if (sy > sx) {
      message = "a single row has no Y step for the thinning of its columns";
      return false;
    }
  } else if (iy <= 2) {
    message = "its first point with Y above 0 is point " + std::to_string(iy) + ": no step to measure";
    return false;
  } else {
    dy = map.at(iy, 5) - map.at(iy - 2, 5);
  }
  const int n_grains = grain_of(gmax);
  // The tables below take four doubles per grain number, about 3.2 GB at this limit, however few
  // of the numbers occur in the map.
  if (n_grains > 100000000) {
    message = "grain numbers up to " + std::to_string(n_grains) + " are beyond this tool";
    return false;
  }
  // Grain table: angles of the first point of each grain and its target.
  const GrainIndex idx(map);
  const std::size_t ng = n_grains > 0 ? static_cast<std::size_t>(n_grains) : 0;
  std::vector<double> ang(3 * (ng + 1), 0.0), target(ng + 1, 0.0);
  for (int k = 1; k <= n_grains; ++k) {
    const long pos = idx.find(k);
    if (pos < 0) continue;
    const long j = idx.order[static_cast<std::size_t>(idx.start[static_cast<std::size_t>(pos)])];
    for (int c = 0; c < 3; ++c) ang[3 * static_cast<std::size_t>(k) + static_cast<std::size_t>(c)] = map.at(j, c + 1);
    const double g = map.at(j, 9);
    // A cyclic shift: with 10 grains and r = 3, the angles of grain 2 go to grain 5 and those of
    // grain 9 to grain 2. The angles are collected here before any point is rewritten, so no grain
    // receives angles that were already shifted.
    target[static_cast<std::size_t>(k)] = k <= n_grains - r ? g + r : g + r - n_grains;
  }
  std::unordered_map<double, int> entry_of;  // integer part of a target -> first entry
  // Runs downward so that, when several grains share a target, the smallest number is stored last
  // and wins.
  for (int k = n_grains; k >= 1; --k) entry_of[std::trunc(target[static_cast<std::size_t>(k)])] = k;
  for (long i = 1; i <= n; ++i) {
    // A grain number that is no entry's target keeps its angles: in the example above, grain 5
    // does so if the map has no grain 2. Column 9 is left alone, so the grains keep their shapes
    // and numbers.
    auto it = entry_of.find(std::trunc(map.at(i, 9)));
    if (it == entry_of.end()) continue;
    for (int c = 0; c < 3; ++c) map.at(i, c + 1) = ang[3 * static_cast<std::size_t>(it->second) + static_cast<std::size_t>(c)];
  }
  text = grainmap::header(Layout::AspectRatio) + "\n";
  auto put = [&](long i) {
    const double v[11] = {map.at(i, 1), map.at(i, 2), map.at(i, 3), sx * map.at(i, 4), sy * map.at(i, 5), 1, 1, 1,
                          map.at(i, 9), 1, 1};
    grainmap::append_record(text, Layout::AspectRatio, v);
  };
  if (sx == sy) {
    for (long i = 1; i <= n; ++i) put(i);
  } else if (sx > sy) {
    // Y is stretched less than X, so rows are dropped until their scaled spacing matches the
    // scaled X step sx * dx. y0 is the scaled Y of the last kept row. With unit steps, sx = 2 and
    // sy = 1, row 1 gives rho 0.5 and is dropped, row 2 gives 0 and is kept. At row 3 rho is -0.5,
    // which moves y0 to 2, the Y of the point before, and row 4 gives 0 again.
    double y0 = 0.0;
    for (long i = 1; i <= n; ++i) {
      const double y = map.at(i, 5);
      if (y < 0.01) {
        put(i);
        continue;
      }
      if (sy * y <= 0.01) continue;
      const double rho = 1.0 - (sy * y - y0) / (sx * dx);
      if (rho > -0.01 && rho < 0.01)
        put(i);
      else if (rho < -0.01)
        y0 = i > 1 ? sy * map.at(i - 1, 5) : 0.0;
    }
  } else {
    // The same thinning on columns, with the scaled row step sy * dy as the spacing to reach. The
    // scan runs along X, so x0 has to start again in each row.
    double x0 = 0.0;
    for (long i = 1; i <= n; ++i) {
      const double x = map.at(i, 4);
      if (x < 0.01) {
        put(i);
        continue;
      }
      if (sx * x <= 0.01) continue;
      const double rho = 1.0 - (sx * x - x0) / (sy * dy);
      if (rho > -0.01 && rho < 0.01) {
        put(i);
        // The last column ends the row, so the mark returns to 0. With unit steps, sx = 1, sy = 2
        // and X from 0 to 4, x0 is 2 at this point; kept for the next row, it would make column 2
        // give rho = 1 and be dropped.
        if (1.0 - x / xmax < 0.002) x0 = 0.0;
      } else if (rho < -0.01) {
        x0 = i > 1 ? sx * map.at(i - 1, 4) : 0.0;
      }
    }
  }
  return true;
}

// Unlike the other two editors it writes a single file, with no .ang partner, and plots it only
// once the write has succeeded.
void set_elongatedgrain(const std::string& kolva_direc, const std::string& das_direc) {
  fs::path input;
  if (!choose_fem_file(kolva_direc, das_direc, "RawMatlab", input)) return;
  double sx = 1.0, sy = 1.0, r = 0.0;
  if (!ask_value(">> Scaling on X axis: ", sx)) return void(back_to_menu());
  if (!ask_value(">> Scaling on Y axis: ", sy)) return void(back_to_menu());
  if (!ask_value(">> Randomization: ", r)) return void(back_to_menu());
  // The result is named after the scales: one that cannot be written there
  // is refused before any work.
  const std::string out = elongated_name(base_of(input), sx, sy, r);
  if (out.empty()) {
    rt::outln("?? The scales" + rt::list(sx, sy) + " and randomization" + rt::list(r) +
              " cannot be written in the result's name; nothing written.");
    return;
  }
  Map map;
  std::string msg;
  if (!grainmap::read_file(input, 11, map, msg)) {
    rt::outln(msg);
    rt::outln("?? Nothing written.");
    return;
  }
  rt::outl(">> EBSD File dimension : ", static_cast<int>(map.n));
  std::string text;
  if (!elongate(map, sx, sy, r, text, msg)) {
    rt::outln("?? " + input.string() + ": " + msg + "; nothing written.");
    return;
  }
  if (!write_whole(out, text)) {
    rt::outln("?? " + out + " cannot be written.");
    return;
  }
  gnuplot::gnuconfig97(out);
}

}  // namespace calcbox

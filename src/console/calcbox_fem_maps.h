// calcbox: the grain-map tools of the FE ANALYSIS menu (items 1 to 5 but the
// deck builder): the synthetic bicrystal, the twin remover, the
// misorientation and second-phase editors and the stretching of a map. The
// menu procedures hold the dialogues; the kernels below hold the calculations.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/calcbox_grainmap.h"

namespace calcbox {

// --- bicrystal ---------------------------------------------------------------

struct Bicrystal {
  int icase = 1;                    // 1 one boundary, 2 a layer between two boundaries
  double e1[3] = {0, 0, 0};         // Bunge angles of grain 1, degrees
  double e2[3] = {0, 0, 0};         // of grain 2
  double alpha = 0.0;               // inclination of the boundary, degrees
  double thickness = 0.0;           // layer thickness (case 2), um
};
// The GrainID of grid point (X, Y): 1 above the (upper) boundary, 2 below it
// (case 1) or inside the layer (case 2), 3 below the layer; a point on a line
// belongs to its upper side. 0 for another case number.
int bicrystal_grain(const Bicrystal& b, double x, double y);
// Writes the header and the 10001 by 2001 points, row by row, into sink in
// pieces of about a megabyte (the map is never held whole). Another case
// number than 1 or 2 gives the header only. False when sink refuses a piece.
// progress(row, rows) is called after each row.
bool write_bicrystal(const Bicrystal& b, const std::function<bool(std::string&)>& sink,
                     const std::function<void(int, int)>& progress = {});
// Points and bytes (header included) that write_bicrystal gives for b.
struct MapSize {
  long points = 0;
  long bytes = 0;
};
MapSize bicrystal_size(const Bicrystal& b);
void grain_file_bicrystal(const std::string& kolva_direc, const std::string& das_direc);

// --- twin remover -------------------------------------------------------------

// The twin-free map: every point of map1 (9 values) takes the angles of the
// first grain of table2 (6 values: ID, phi1, PHI, phi2, x, y) whose ID has its
// grain number; missing grains keep their angles and are listed in `missing`
// (one entry per point).
std::string notwin_text(const grainmap::Map& map1, const grainmap::Map& table2, std::vector<int>& missing);
void grain_file_notwin(const std::string& kolva_direc, const std::string& das_direc);

// --- editors -----------------------------------------------------------------

// New Bunge angles (radians) of the grain misoriented from (p1, p, p2) by
// theta degrees about [111]: the angles of H = M.g.
void misoriented_angles(double p1, double p, double p2, double theta_deg, double out[3]);
// The grain index of a map: the points of each grain number in file order.
struct GrainIndex {
  std::vector<int> grains;             // grain numbers present, ascending
  std::vector<long> start;             // points of grains[k]: order[start[k] .. start[k+1])
  std::vector<long> order;             // point numbers (1-based)
  std::vector<long> next_differing;    // per grains[k]: first point after its first point with another GrainID value, 0 if none
  explicit GrainIndex(const grainmap::Map& map);
  // Position of grain g in `grains`, or -1.
  long find(int g) const;
};
// Applies the draws (grain numbers) in order: the grain following the first
// point of each drawn grain takes the misoriented angles of that point.
void apply_misorientation(grainmap::Map& map, const std::vector<int>& draws, double theta_deg,
                          bool progress = false);
// The same, as the plain per-draw scans of the map (reference for the index).
void apply_misorientation_scan(grainmap::Map& map, const std::vector<int>& draws, double theta_deg);
// Gives phase 2 to every point of the first s grains of perm.
void mark_second_phase(grainmap::Map& map, const std::vector<int>& perm, long s);

// Number of draws of the misorientation editor, K = nint(N f), and of grains
// given the second phase, S = trunc(N f) held to N; 0 for f <= 0.
int misorientation_draws(int n_grains, double f);
int second_phase_grains(int n_grains, double f);

// Output names. base is the input path without ".txt"; only the formatted
// number fields lose their blanks, so the folder path stays as it is.
std::string lowangle_name(std::string_view base, double f, std::string_view ext);
std::string second_phase_name(std::string_view base, double f, int r, std::string_view ext);
// "" when a scale cannot be written in the name (beyond 64 characters).
std::string elongated_name(std::string_view base, double sx, double sy, double r);

// Text of the misorientation map (its ".ang" point lines are the same).
std::string editor_points(const grainmap::Map& map, grainmap::Layout layout, bool ang_order);

void set_twin_boundary(const std::string& kolva_direc, const std::string& das_direc);
void set_second_phase(const std::string& kolva_direc, const std::string& das_direc);

// --- stretching ---------------------------------------------------------------

// The stretched map's text (header included). False with a message when the
// map has no step to measure (under two points, its first point with Y > 0
// among the first two, a single row with sy > sx) or a scale is not a number.
bool elongate(grainmap::Map& map, double sx, double sy, double r, std::string& text, std::string& message);
void set_elongatedgrain(const std::string& kolva_direc, const std::string& das_direc);

}  // namespace calcbox

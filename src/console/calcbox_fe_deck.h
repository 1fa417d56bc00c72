// calcbox: the Abaqus input deck built from a grain map on a mesh template
// (FE ANALYSIS item 6) and the per-grain constants read back from a deck.
//
// The run: the reference stiffness of the untextured material, the grain map
// tiled over the template's length and height, every template node given the
// grain point whose window of one grid step around it holds the node (the
// mesh file), then per grain an element set, a section and a material (the
// piece files) joined with the template's fixed parts into the deck by `cat`,
// the c11 table of per-grain constants and the degree of inhomogeneity.
//
// The attribution searches, for each node, the grain points of one of eight
// rectangular sections of the sample and takes the first in list order whose
// window (closed below, open above) holds the node. Each section's points are
// bucketed on a grid of one step, so a node looks at the few points of the
// buckets around it and takes the lowest list index among those that hold it:
// the same point as the scan of the whole section list.
//
// Template and mesh files are read a line at a time: memory is bounded by the
// tiled map and the per-grain element lists.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console/calcbox_fe_templates.h"
#include "console/calcbox_grainmap.h"
#include "materials/matprop_types.h"

namespace calcbox {

// Hill average (mean of Voigt and Reuss) of the single-crystal stiffness of
// material mat at t (K) over the orientations of the random-texture file:
// c11, c12, c44 in Pa. False with a message when the file holds no
// orientation (the Reuss sum could not be inverted).
bool calcul13b_direct(int mat, double t, double& c11, double& c12, double& c44, std::string& message);
void calcul13b_direct(int mat, double t, double& c11, double& c12, double& c44);

namespace fe {

// Title of a run: the map's name without ".txt", "_Trans", the translation
// truncated (6 columns), "um_Scale", 100 x scale truncated (5 columns), "pct";
// blanks removed and "." made "_".
std::string run_title(std::string_view map_name, double translation, double scale);

// The folder of a run's sub-folders: the case folder and the sub-folder
// with the blanks of their own names removed (the folders above the case as
// they are). The dialogue refuses a case whose run folder is not the
// chosen one.
std::filesystem::path run_folder(std::string_view case_path, std::string_view sub_folder);

// Folders and files of a run, in run_folder.
struct RunNames {
  std::string title;
  std::filesystem::path inp, mesh, c11;
  std::filesystem::path elset, mesh_file, materials, section, degree, deck, c11_file;
};
RunNames run_names(std::string_view case_path, std::string_view sub_folder, std::string_view title);

// One point of the tiled map: Bunge angles (radians), position (micrometres),
// grain number and phase.
struct TiledPoint {
  double e1 = 0, e2 = 0, e3 = 0;
  double x = 0, y = 0;
  int grain = 0;
  int phase = 1;
};
struct Tiling {
  std::vector<TiledPoint> points;
  double totx = 0, toty = 0, stepx = 0, stepy = 0;
  long nx = 0, ny = 0, fx = 1, fy = 1;
};
// Tiles the map (columns phi1, Phi, phi2, X, Y, GrainID and, for two phases,
// phase) over lx x ly micrometres: moved to the origin, scaled, repeated fx x
// fy times (one more along X with a translation), in mirrored (periodic 0)
// or periodic (1) copies. False, with a message naming the map `name`, for a
// map of fewer than three points, of one row or one column, a hexagonal grid
// (mirrored tiles with |1 - stepy/stepx| > 0.01), a periodic tiling of fewer
// than nx x ny points, a tiling answer other than 0 and 1, or a tiled map too
// large to hold; tiling is unchanged then. Console lines as the run prints
// them go to `log`.
bool tile_map(const grainmap::Map& map, bool two_phase, double scale, double translation, int periodic,
              double lx, double ly, Tiling& tiling, std::string& message, std::string_view name,
              std::string* log = nullptr);

// The eight sections and their indexed search.
class Attribution {
 public:
  // Grain points from the tiled points: X = tiled X - smallest X - translation
  // (plus 3000 micrometres on template 1), Y = tiled Y - smallest Y; the
  // window half-widths are the tiled map's first X step and first Y step.
  Attribution(const Tiling& tiling, const TemplateRow& row, double translation);
  // The section (0 to 7) of a position: four X bands times two Y halves.
  int section_of(double x, double y) const;
  bool outer(int section) const { return section % 4 == 0 || section % 4 == 3; }
  // Index (into the tiled points) of the first grain point of the section's
  // list whose window holds (x, y), or -1: indexed, and by the plain scan.
  long find(int section, double x, double y) const;
  long find_scan(int section, double x, double y) const;
  double stepx() const { return stepx_; }
  double stepy() const { return stepy_; }
  double gx(long i) const { return gx_[static_cast<std::size_t>(i)]; }
  double gy(long i) const { return gy_[static_cast<std::size_t>(i)]; }
  long size() const { return static_cast<long>(gx_.size()); }

 private:
  bool holds(std::uint32_t i, double x, double y) const;
  struct Section {
    std::vector<std::uint32_t> list;  // tiled indices in tiled order
    double ox = 0, oy = 0, cw = 1, ch = 1;
    long ncx = 0, ncy = 0;
    std::vector<std::uint32_t> start;  // CSR over cells: positions into items
    std::vector<std::uint32_t> items;  // tiled indices, ascending within a cell
  };
  double xmin_, xmax_, xmid_, yhalf_;
  double stepx_ = 0, stepy_ = 0;
  std::vector<double> gx_, gy_;
  std::array<Section, 8> sec_;
};

// A phase's crystal stiffness (Pa) and density (kg/m^3) at t (K).
struct PhaseMaterial {
  matprop::Mat6 stif;
  double dens = 0;
};
PhaseMaterial phase_material(int mat, double t);

// What the attribution reports.
struct MeshSummary {
  long points = 0;
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;  // template, mm
  long not_found = 0;
  double last_density = 0;  // density of the phase of the last point found
};

// Reads the template's point list and point-to-element list a line at a
// time, attributes every point and writes the mesh file (complete or not at
// all). phases[1] is used only when ma2 is not 0. False with a message naming
// the file when a template file is missing, unreadable or short.
bool write_mesh_file(const std::filesystem::path& template_folder, const TemplateRow& row,
                     const Attribution& att, const Tiling& tiling, const PhaseMaterial phases[2],
                     bool two_phase, double c11ref_mpa, const std::filesystem::path& mesh_file,
                     MeshSummary& summary, std::string& message, bool progress = true);

// Deck pieces from a mesh file of `points` lines: the element-set, section
// and materials files and the c11 table. ref: reference C11, C12, C44 in MPa;
// isotropic: 1 reference constants for every grain, 0 the grain's own, other
// values no grain material. False with a message naming the file (mesh file
// short or damaged, a grain number outside 0 to 999999, a phase other than 1
// and 2), nothing written then.
bool write_deck_pieces(const std::filesystem::path& mesh_file, long points, const RunNames& names,
                       int isotropic, const PhaseMaterial phases[2], bool two_phase, const double ref[3],
                       double ref_density, std::string& message, bool progress = true);

// The deck: the template's parts and the pieces in deck order, joined by
// `cat` into <INP>/<title>.inp (complete or not at all). Every part and piece
// is checked first; a missing one is named and nothing is assembled.
bool assemble_deck(const std::filesystem::path& template_folder, const RunNames& names, std::string& message);

// Degree of inhomogeneity from the c11 table: each grain's compressive
// modulus along Y (column 5, GPa) against the reference C11 (GPa):
// sqrt(0.25 sum (m - c11ref)^2 / n) / c11ref. has_data false (and 0) when the
// table holds no grain line.
double degree_of_inhomogeneity(const std::filesystem::path& c11_file, double c11ref_gpa, long& lines);

// The text of one material in the nine-constant layout (name quoted as
// given) and in the twenty-one-constant layout; the 21 values in deck order.
std::string material_nine(std::string_view name, double density, const double w[9]);
std::string material_21(std::string_view name, double density, const double c[21]);
// The 21 entries of a 6x6 Voigt stiffness in deck order, times factor.
void deck_order(const matprop::Mat6& c, double factor, double out[21]);
// Row, column (1-based) of deck entry k (0-based).
std::array<int, 2> deck_entry(int k);

// The per-grain constants of a deck, read a line at a time: the c11 text
// along Z for every stiffness block (material density dens). Console lines
// go to `log`.
bool elastic_table(const std::filesystem::path& deck, double dens, std::string& table, std::string& message,
                   std::string* log = nullptr);

}  // namespace fe

// FE ANALYSIS item 6 and the stand-alone tools.
void calcul25(const std::string& kolva_direc, const std::string& das_direc);
void get_degree_inhomogeneity(const std::string& kolva_direc);
void test_sort();

}  // namespace calcbox

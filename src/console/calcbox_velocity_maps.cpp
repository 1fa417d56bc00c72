/*
 * Turns lists of crystal orientations into direction-dependent elastic results of one material at
 * one temperature. The three console items share one path: ask material and temperature, read the
 * input whole, split it into data lines, orient a single crystal for each readable line, and
 * collect text in memory that is saved at the end. Two of them work on a file the user picks and
 * write velocities along the sample axes; the third reads a fixed texture and bins its moduli by
 * volume weight.
 */
#include "console/calcbox_velocity_maps.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>

#include "console/calcbox_answers.h"
#include "console/calcbox_number_lines.h"
#include "console/calcbox_unit_factors.h"
#include "core/console.h"
#include "core/fatal.h"
#include "core/files.h"
#include "core/format.h"
#include "core/text.h"
#include "materials/editbox_props.h"
#include "materials/matprop_single.h"
#include "materials/texture_average.h"
#include "materials/texture_orient.h"
#include "materials/texture_oriented.h"
#include "measurement/zupelbox_choosers.h"
#include "plots/gnuplot_grainmap_figs.h"
#include "services/strings_edit.h"

namespace calcbox {

namespace {

const texture::Vec3 kX{1.0, 0.0, 0.0}, kY{0.0, 1.0, 0.0}, kZ{0.0, 0.0, 1.0};

// The callers go on with the next line after this message, so a table can have fewer rows than its
// input and the two cannot be matched by row number.
void unreadable(std::string_view file, long line) {
  rt::outln("?? " + std::string(file) + " line " + std::to_string(line) +
            " cannot be read: no table line for it.");
}

// Falls back on the general list formatter when append_list_single returns false; this relies on
// out being left unchanged in that case.
void append_single(std::string& out, float v) {
  if (!rt::append_list_single(out, v)) out += rt::list(rt::Single{v});
}

// The input chosen in folder (relative to the installation directory), or
// nothing when the user chose none.
std::optional<std::string> choose(const char* folder) {
  // Slot 1 takes the folder in and slot 3 brings the chosen path back; slot 3 is read only once
  // zupelfile1 reports a choice.
  zupelbox::FileTable fil;
  fil(1) = folder;
  if (!zupelbox::zupelfile1(fil, 0)) return std::nullopt;
  return std::string(rt::trim(fil(3)));
}

// The velocity table is written beside its input: never outside the folder
// the input was chosen in (a name with "../" or a link leading elsewhere).
bool table_allowed(const char* folder, const std::string& table) {
  // An empty problem text means the table stays inside the folder. The callers check this before
  // asking material and temperature, so a refused name costs the user no answers.
  const std::string problem = rt::outside_folder_problem(std::string("./") + folder, table);
  if (problem.empty()) return true;
  rt::outln("?? " + problem + "; no velocity table is made.");
  return false;
}

void ask_material(int& mat, double& t) {
  editbox::callmat(mat);
  editbox::calltemp(t);
}

}  // namespace

SingleCrystal single_crystal(int mat, double t) {
  double cs11 = 0, cs44 = 0, cs12 = 0, cs13 = 0, cs33 = 0, bv = 0, vm = 0, cle = 0, lp = 0, n = 0, covera = 0;
  matprop::Err6 err;
  SingleCrystal c;
  matprop::singel(mat, t, cs11, cs44, cs12, cs13, cs33, c.dens, bv, vm, cle, lp, n, err, covera);
  // The argument order differs from singel's: cs12 comes before cs44 here and after it there. All
  // are doubles, so a swap would compile unnoticed.
  texture::stiffness(cs11, cs12, cs44, cs13, cs33, c.stif, mat);
  return c;
}

std::string velocity_table_name(std::string_view input) {
  std::string s(input);
  strings::removestring4(s, ".txt");
  return std::string(rt::trim(s)) + "_velocity.txt";
}

// w is indexed by the positions of c without a check, so it must be at least as long. Weights are
// summed as given, not normalised: the fractions add up to the total of the weights used.
Distribution modulus_distribution(std::span<const double> c, std::span<const double> w) {
  Distribution d;
  if (c.empty()) return d;
  const auto [lo, hi] = std::minmax_element(c.begin(), c.end());
  const double cmin = *lo, step = (*hi - cmin) / 100.0;
  for (int j = 0; j < 100; ++j) d.edge[static_cast<std::size_t>(j)] = cmin + j * step;
  for (std::size_t i = 0; i < c.size(); ++i) {
    // Moduli from 200 to 300 give a step of 1: 250.5 falls in j = 50, while 300 gives 100 and is
    // clamped to 99. With a step of 0 the division is skipped and j stays 0.
    int j = 0;
    if (step > 0.0) {
      // Bin j holds cmin + j step <= c < cmin + (j + 1) step, tested as
      // written so that the division's rounding cannot move a modulus.
      j = std::clamp(static_cast<int>(std::floor((c[i] - cmin) / step)), 0, 99);
      while (j > 0 && c[i] < cmin + j * step) --j;
      while (j < 99 && !(c[i] < cmin + (j + 1) * step)) ++j;
    }
    d.frac[static_cast<std::size_t>(j)] += w[i];
  }
  return d;
}

void odf_velo() {
  rt::outln();
  rt::outl(" CONVERT ODF MTEX file  into Velocity Map");
  rt::outln();
  rt::outl(" Enter odf file with the following format :", " (Automatic formating from mtex odf export )");
  rt::outln();
  rt::outl("% MTEX ODF");
  rt::outl("% ");
  rt::outl("% crystal symmetry: \"62\"");
  rt::outl("% specimen symmetry: \"triclinic\"");
  rt::outl("% phi1    Phi     phi2    value");
  rt::outln();
  rt::outl(" PLACE INPUT FILE IN ~/user/Vel_sing/");
  rt::outl(" Angle are in degree");
  rt::outln();
  const std::optional<std::string> input = choose("user/Vel_sing");
  if (!input) return;
  int mat = 0;
  double t = 0.0;
  const std::string table = velocity_table_name(*input);
  if (!table_allowed("user/Vel_sing", table)) return;
  ask_material(mat, t);

  const std::optional<std::string> text = rt::read_file(*input);
  if (!text) {
    rt::outln("?? " + *input + " cannot be read: no velocity table is made.");
    return;
  }
  const std::vector<DataLine> lines = data_lines(*text, 5);
  rt::outl("    ");
  rt::outl(" >> ODF File dimension : ", static_cast<int>(lines.size()));
  rt::outl(" >> Evaluation of velocity form Euler angles.");

  const SingleCrystal sc = single_crystal(mat, t);
  texture::OrientedCrystal crystal(sc.stif, sc.dens);
  std::string out = rt::list(" E1 E2 E3  Inensity VpX VpY VpZ") + "\n";
  // The 90 characters per row are an estimate that spares repeated regrowth; longer rows still
  // fit.
  out.reserve(out.size() + lines.size() * 90);
  for (const DataLine& line : lines) {
    double v[4];
    if (!read_numbers(line.text, v)) {
      unreadable(*input, line.number);
      continue;
    }
    // deg2rad overwrites its arguments, so it works on copies: v keeps the degrees that the table
    // repeats as read.
    double p1 = v[0], p = v[1], p2 = v[2];
    texture::deg2rad(0, p1, p, p2);
    crystal.orient(p1, p, p2);
    for (int k = 0; k < 4; ++k) append_single(out, static_cast<float>(v[k]));
    // Each velocity is narrowed to float before the scaling to mm/us, so the product is rounded in
    // single precision as well; scaling in double first could change the last printed digit.
    for (const texture::Vec3* d : {&kX, &kY, &kZ})
      append_single(out, static_cast<float>(crystal.vp(*d)) * 0.001f);
    out += '\n';
  }
  // This item draws no figure: the end line names the table it wrote, and
  // only once it is there.
  if (!save(table, out)) return;
  rt::outl(" >> Done. File in /user/Vel_sing: " + table + " (no figure is drawn).");
}

void calcul25b() {
  rt::outln();
  rt::outl(" CONVERT EBSD Map into Velocity Map");
  rt::outln();
  rt::outl(" Enter ebsd file with the following format :",
           " (Automatic formating from OIM, Export Grain size 1)");
  rt::outln();
  rt::outl(" Attention: Average orientation per grain must ", "be applied during processsing in OIM");
  rt::outln();
  rt::outl(" # Header: Project1::7-3-01 cleaned-CIS::", "All data::Grain Size   11/28/2014");
  rt::outl(" # Phi1    Phi   Phi2  X     Y     IQ    ", "CI    fit   GrainID     edge  phase");
  rt::outln();
  rt::outln();
  rt::outl(" PLACE INPUT FILE IN ~/user/FEM/");
  const std::optional<std::string> input = choose("user/FEM");
  if (!input) return;
  int mat = 0;
  double t = 0.0;
  const std::string table = velocity_table_name(*input);
  if (!table_allowed("user/FEM", table)) return;
  ask_material(mat, t);

  const std::optional<std::string> text = rt::read_file(*input);
  if (!text) {
    rt::outln("?? " + *input + " cannot be read: no velocity table is made.");
    return;
  }
  const std::vector<DataLine> lines = data_lines(*text, 10);
  rt::outl("    ");
  rt::outl(" >> EBSD File dimension : ", static_cast<int>(lines.size()));
  rt::outl(" >> Evaluation of velocity form Euler angles.");

  const SingleCrystal sc = single_crystal(mat, t);
  texture::OrientedCrystal crystal(sc.stif, sc.dens);
  std::string out = rt::list(" E1 E2 E3  X Y GrainID ", " Phase VpX VpY VpZ") + "\n";
  for (const DataLine& line : lines) {
    // All eleven columns must be readable for a line to count, although IQ, CI, fit and edge
    // (v[5], v[6], v[7], v[9]) are not written out.
    double v[11];
    if (!read_numbers(line.text, v)) {
      unreadable(*input, line.number);
      continue;
    }
    // The angles of this input are already in radians and go to orient unconverted, unlike those
    // of odf_velo.
    crystal.orient(v[0], v[1], v[2]);
    out += rt::list(v[0], v[1], v[2], v[3], v[4], v[8], v[10], crystal.vp(kX) * kMilli,
                    crystal.vp(kY) * kMilli, crystal.vp(kZ) * kMilli);
    out += '\n';
  }
  // The figure routine gets the path of the table, so it runs only after the table has been saved.
  if (save(table, out)) (void)gnuplot::gnuconfig98(table);
  rt::outl(" >> Done. File and figure in /user/FEM");
}

void elasticity_distribution() {
  rt::outf(
      "('The routine uses a discretized ODF (1degree step)',/,"
      "'with all the intensities set to 1, i.e. all ',/,"
      "'orientation are equiprobable in the euler space. ',/,"
      "'It evaluate the bulk modulus in the Y (RD or [010]) ',/,"
      "'direction and evaluate the density distrubution of bulk',/,"
      "' modulus using the volume fraction of orientation ',/,"
      "'calculated from the ODF.')");
  const std::string folder = "./user/Miscellaneous/ElasticityDist";
  std::error_code ec;
  // The error code keeps a failure from throwing; a folder that could not be made shows up later,
  // when save returns false.
  std::filesystem::create_directories(folder, ec);
  int mat = 0;
  double t = 0.0;
  ask_material(mat, t);

  const std::string source = "./bin/misc/random_texture_volFrac.txt";
  const std::optional<std::string> text = rt::read_file(source);
  // rt::stop ends the program, and the dereferences of text below depend on that. The second test
  // refuses a text without any line break, which can hold a header line at most.
  if (!text) rt::stop("The random texture " + source + " cannot be read.");
  if (text->find('\n') == std::string::npos)
    rt::stop("The random texture " + source + " holds no orientation after its header line.");
  const std::vector<DataLine> lines = data_lines(*text, 1);

  const SingleCrystal sc = single_crystal(mat, t);
  texture::OrientedCrystal crystal(sc.stif, sc.dens);
  // Both vectors grow together and only for readable lines, so equal positions belong to the same
  // orientation, as modulus_distribution needs.
  std::vector<double> c11, vf;
  c11.reserve(lines.size());
  vf.reserve(lines.size());
  for (const DataLine& line : lines) {
    // Five numbers are required: three angles for orient, a fourth that is not used here, and the
    // volume weight in v[4].
    double v[5];
    if (!read_numbers(line.text, v)) {
      unreadable(source, line.number);
      continue;
    }
    crystal.orient(v[0], v[1], v[2]);
    c11.push_back(crystal.waves(kY).p * kGiga);
    vf.push_back(v[4]);
  }
  if (c11.empty()) {
    rt::outln("?? " + source + " holds no orientation that can be read; no distribution is written.");
    return;
  }
  const Distribution d = modulus_distribution(c11, vf);
  std::string out = rt::list("C11(GPa) Volfraction") + "\n";
  // All 100 bins are written, empty ones included, each with its lower edge; the upper end of the
  // last bin does not appear in the table.
  for (std::size_t j = 0; j < 100; ++j) out += rt::list(d.edge[j], d.frac[j]) + "\n";
  const std::string table = folder + "/random_texture_volFrac_DistElast.txt";
  if (!save(table, out)) return;
  rt::outf("(//, 'Density distribution of C11 extracted in: ',/,A,/)", table);
}

}  // namespace calcbox

// The deck builder's console run (FE ANALYSIS item 6), the per-grain
// constants of a deck and the sort check.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <new>
#include <system_error>

#include "console/calcbox_fe_deck.h"
#include "console/calcbox_fe_parse.h"
#include "console/calcbox_fem_choice.h"
#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/process.h"
#include "core/scratch.h"
#include "instruments/kavros_common.h"
#include "materials/editbox_props.h"
#include "materials/matprop_single.h"
#include "plots/gnuplot_grainmap_figs.h"
#include "services/editbox_services.h"

namespace calcbox {

namespace fs = std::filesystem;

namespace {

// The mesh verification script the user is told to run: a copy of the one
// the figure procedure writes in the program's scratch, which goes when the
// console ends. Kept beside the figures the console leaves in bin/gnu_scr.
const std::string kKeptVerificationScript = "./bin/gnu_scr/plotcalcul96.sh";

// Keeps the verification script and tells the user how to run it; a copy
// that cannot be made is said, and no command is given for it.
void keep_verification_script() {
  // The error code keeps a failed folder creation from throwing. It is not looked at, because the
  // copy that follows gives its own reason when it cannot be made.
  std::error_code ec;
  fs::create_directories(fs::path(kKeptVerificationScript).parent_path(), ec);
  if (const std::string why =
          rt::copy_file_atomic(rt::scratch("gnu_scr/plotcalcul96.sh"), kKeptVerificationScript);
      !why.empty()) {
    rt::outln("?? " + why + ": no verification plot command is kept.");
    return;
  }
  rt::outln(" >> Verification plot command, type : ");
  rt::outln("   gnuplot -p " + kKeptVerificationScript);
}

// The answers of the deck dialogue.
struct DeckAnswers {
  // case_path, map_folder and map_path are full paths, while sub_folder and map_name are bare
  // names as picked, joined to their parents where needed.
  std::string case_path, sub_folder, map_folder, map_name, map_path;
  // ma2 == 0 stands for no second phase; calcul25 derives its two_phase flag from it. case_number
  // is the row number 1 to 3 of the template table, not an index.
  int mat = 1, ma2 = 0, case_number = 2;
  double t = 293, scale = 1, translation = 0;
  // skip_answer keeps the number as typed; skip is the same answer reduced to 0 or 1, and it is
  // the one calcul25 tests.
  int periodic = 0, isotropic = 0, skip_answer = 0, skip = 0;
};

// One picker step (the list of the FE choosers, names as the file system
// gives them): repeated while the answer is not in the list; false (with a
// message) when the folder holds nothing to choose or input has ended.
bool pick(const fs::path& folder, std::string_view pattern, std::string_view kolva_direc, std::string& chosen,
          std::string_view empty_message) {
  // Chosen and Empty return from inside the switch; End alone leaves it and reaches the message
  // below, so the two false results print different texts.
  switch (pick_fem_entry(folder, pattern, kolva_direc, chosen)) {
    case FemPick::Chosen: return true;
    case FemPick::Empty: rt::outln(std::string(empty_message)); return false;
    case FemPick::End: break;
  }
  rt::outln(" >> End of input: back to the menu.");
  return false;
}

// Asks until the answer is one of the allowed values; an empty list accepts whatever ask_value
// could read. With {1, 2, 3}, an answer of 5 simply brings the prompt again. False means that
// input ended, never that the value was refused, so callers return at once.
template <class T>
bool ask_in(std::string_view prompt, T& v, std::initializer_list<T> allowed = {}) {
  for (;;) {
    if (!ask_value(prompt, v)) {
      rt::outln(" >> End of input: back to the menu.");
      return false;
    }
    if (allowed.size() == 0 || std::find(allowed.begin(), allowed.end(), v) != allowed.end()) return true;
  }
}

// Fills the answers step by step: each picker starts from the folder the previous one chose, so
// the order of the steps matters. On false the answers are only partly filled and must not be
// used. The folders are made after the last question, so a dialogue that is broken off creates
// none.
bool create_node2set(const std::string& kolva_direc, const std::string& das_direc, DeckAnswers& a) {
  const fs::path fem = fs::path(das_direc) / "SIMUL" / "FEM";
  std::string case_name;
  if (!pick(fem, "*/", kolva_direc, case_name,
            " >> No case folder in " + fem.string() + ": back to the menu."))
    return false;
  a.case_path = (fem / case_name).string();
  if (!pick(a.case_path, "*/", kolva_direc, a.sub_folder,
            " >> No sub-folder in " + a.case_path + ": back to the menu."))
    return false;
  // The run's folders are named without the blanks of the case's and the
  // sub-folder's names: for "a b" they would be "ab", another case's (or
  // none). Refused before any work.
  const auto plain = [](const fs::path& p) {
    // lexically_normal keeps a trailing slash, so it is stripped here: "x/y/" and "x/y" must
    // compare equal. The size test leaves the root "/" as it is.
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
  };
  if (const fs::path run = fe::run_folder(a.case_path, a.sub_folder);
      plain(run) != plain(fs::path(a.case_path) / a.sub_folder)) {
    rt::outln("?? " + plain(fs::path(a.case_path) / a.sub_folder) +
              ": a blank in the case or sub-folder name; the deck's folders are named without blanks (" +
              plain(run) + "), another folder. Rename it without blanks: back to the menu.");
    return false;
  }
  a.map_folder = (fs::path(a.case_path) / a.sub_folder / "RawMatlab").string();
  if (!pick(a.map_folder, "*.txt", kolva_direc, a.map_name,
            ">> folder is empty.\n >> No *.txt file in " + a.map_folder + ": back to the menu."))
    return false;
  a.map_path = a.map_folder + "/" + a.map_name;
  editbox::callmat(a.mat);
  editbox::calltemp(a.t);
  int second = 0;
  rt::outf("(/' >> Add second phase (1:yes, 0:no): '$)");
  // No list of allowed values here: 1 adds a phase and another number counts as no.
  if (!ask_in("", second)) return false;
  a.ma2 = 0;
  if (second == 1) editbox::callmat(a.ma2);
  const std::string menu = rt::fmt(
      "(/,'>> Dimension of the sample (um) and mesh size ',//,' 1 - 10by2 (1umMesh)',/,' 2 - 10by2 "
      "(4umMesh)',/,"
      "' 3 - 40by8 (4umMesh)',//,' Selection :', $)");
  if (!ask_in(menu, a.case_number, {1, 2, 3})) return false;
  if (!ask_in(rt::fmt("(/,' >> Scaling factor for the grain map ? ','(0:no scaling) :',$)"), a.scale))
    return false;
  // The prompt offers 0 for no scaling. It is stored as the neutral factor 1, so the run title and
  // tile_map both receive 1 and need no special case.
  if (a.scale == 0) a.scale = 1;
  if (!ask_in(rt::fmt("(' >> Translate grain map along X ? ','((0:no translation, enter value in um)',$)"),
              a.translation))
    return false;
  if (!ask_in(
          rt::fmt(
              "(' >> Boundary conditions for mirroring if requiered ? ','(1:periodic 0:non periodic)',$)"),
          a.periodic, {0, 1}))
    return false;
  // Only 0 and 1 give every grain a material; another answer would leave the
  // grain sections naming materials the deck does not define.
  if (!ask_in(rt::fmt("(' >> Isotropic condition (1:yes, 0:no): '$)"), a.isotropic, {0, 1})) return false;
  if (!ask_in(rt::fmt("(' >> Skip generation of mesh file  ? (1:yes 0:no)',$)"), a.skip_answer)) return false;
  // Only 1 skips the mesh; an answer such as 2 generates it.
  a.skip = a.skip_answer == 1 ? 1 : 0;
  const fs::path base = fe::run_folder(a.case_path, a.sub_folder);
  (void)rt::run({"mkdir", "-p", base.string()});
  // mkdir -p accepts folders that already exist, so a second run on the same sub-folder passes
  // here, as does RawMatlab, which already holds the chosen map.
  for (const char* sub :
       {"ASCAN", "Attenuation", "Voronoi", "WaveformAbaqus", "INP", "RawMatlab", "Mesh", "C11"})
    (void)rt::run({"mkdir", "-p", (base / sub).string()});
  return true;
}

void intro() {
  rt::outln();
  rt::outln("This routine is constructed to integrate a grain structure into the abaqus *.inp file. ");
  rt::outln();
  rt::outln(
      "The template.inp is initially contructed in Abaqus. It contains the header, nodes, element, sets, "
      "steps, "
      "and variable history. All elements are initialy allocatedwith the same material properties "
      "(density, modulus).");
  rt::outln();
  rt::outln(
      "The grain structure (*.txt file) is created using a matlab routine. It contains the column { Phi1, "
      "Phi, "
      "Phi2, X, Y, IQ, CI, fit, GrainID, edge, phase } for a grid covering the geometry of the fem template "
      "geometry.");
  rt::outln();
  rt::outln("  OUTPUT");
  rt::outln();
  rt::outln("     - Inp file ready for the simulations in abaqus");
  rt::outln();
  rt::outln();
}

std::string num(double v) { return rt::list(v); }

}  // namespace

// Works in stages: the dialogue, the reference stiffness, the mesh file with the deck pieces, the
// assembled deck, and the degree of inhomogeneity. A stage that fails prints its message and
// returns, so the next one never starts after a failure. With skip set, control goes from the
// stiffness straight to assemble_deck, which gets only the template folder and the run's names.
void calcul25(const std::string& kolva_direc, const std::string& das_direc) {
  intro();
  DeckAnswers a;
  if (!create_node2set(kolva_direc, das_direc, a)) return;
  const fe::TemplateRow& row = fe::template_row(a.case_number);
  const fs::path folder(row.folder);
  // The names come from the case, the sub-folder, the map name, the translation and the scale.
  // Materials, temperature and template number are not passed in.
  const fe::RunNames names =
      fe::run_names(a.case_path, a.sub_folder, fe::run_title(a.map_name, a.translation, a.scale));
  rt::outln(" >> Starting, please wait....");
  double c11 = 0, c12 = 0, c44 = 0;
  std::string message;
  if (!calcul13b_direct(a.mat, a.t, c11, c12, c44, message)) {
    rt::outln(message);
    return;
  }
  // The factor from Pa to MPa starts as the single-precision 1e-6f, so products can differ in the
  // last digits from those with a double 1e-6. A stiffness of 2.8e11 Pa becomes about 280000 MPa.
  const double to_mpa = matprop::sgl(1e-6f);
  const double ref[3] = {c11 * to_mpa, c12 * to_mpa, c44 * to_mpa};
  // The second entry keeps its default values unless a second phase was chosen; that is why
  // two_phase travels with the array in the calls below.
  fe::PhaseMaterial phases[2] = {fe::phase_material(a.mat, a.t), {}};
  const bool two_phase = a.ma2 != 0;
  if (two_phase) phases[1] = fe::phase_material(a.ma2, a.t);
  // A starting value only: once the mesh file is written, the density reported in its summary
  // replaces it.
  double ref_density = phases[0].dens;
  long points = 0;

  if (a.skip == 0) {
    int lines = 0;
    editbox::lenf(a.map_path, lines);
    rt::outln(" >> Number of lines in the EBSD file : " + rt::list(lines - 1));
    grainmap::Map map;
    // The column count follows the map layout given in intro(): GrainID is column 9 and phase is
    // column 11, so the wider read is asked for only when two phases have to be told apart.
    if (!grainmap::read_file(a.map_path, two_phase ? 11 : 9, map, message)) {
      rt::outln(message);
      return;
    }
    rt::outln(" >> Generating EBSD figure.");
    (void)gnuplot::gnuconfig97(a.map_path);
    rt::outln(" >> Read initial EBSD file");
    rt::outln(" >> Repositioning EBSD to origin of coordinate system");
    rt::outln(" >> Applying Scaling Factor");
    rt::outln(" >> Calculating EBSD map dimension and step size");
    // Declared outside the try block because the handler for lack of memory reads its dimensions.
    fe::Tiling tiling;
    try {
      if (!fe::tile_map(map, two_phase, a.scale, a.translation, a.periodic, row.lx, row.ly, tiling, message,
                        a.map_path)) {
        rt::outln(message);
        return;
      }
      // The raw map is given up as soon as the tiling exists. Everything after this works from the
      // tiling, and the mesh stage need not hold both.
      map = grainmap::Map{};
      rt::outln(" >> Total number of tiled points " + rt::list(static_cast<long>(tiling.points.size())));
      rt::outln(" >> Read dimensions of node and elements files");
      rt::outln(" >> Allocate arrays for the mesh file");
      const fe::Attribution att(tiling, row, a.translation);
      double gx0 = 0, gx1 = 0, gy0 = 0, gy1 = 0;
      // The first point seeds all four limits, so the initial zeros never take part. For X values
      // 5, 3, 8 the result is 3 and 8; comparing with the zero start would give a minimum of 0.
      for (long i = 0; i < att.size(); ++i) {
        gx0 = i == 0 ? att.gx(i) : std::min(gx0, att.gx(i));
        gx1 = i == 0 ? att.gx(i) : std::max(gx1, att.gx(i));
        gy0 = i == 0 ? att.gy(i) : std::min(gy0, att.gy(i));
        gy1 = i == 0 ? att.gy(i) : std::max(gy1, att.gy(i));
      }
      rt::outln(" >> Checking length of sample along X : " + num(gx1));
      rt::outln(" >> Checking length of sample along Y : " + num(gy1));
      rt::outln(" >> step size X  : " + num(att.stepx()));
      rt::outln(" >> Step size  Y : " + num(att.stepy()));
      (void)gnuplot::gnuconfig96b(names.mesh_file.string());
      rt::outln(" >> Attribute EBSD coordinates to Mesh elements ...");
      keep_verification_script();
      rt::outln(" >> Splitting grain file ...");
      rt::outln(" >> Define value for each sections");
      rt::outln(" >> Allocating mesh... this step may take a while ...");
      fe::MeshSummary sum;
      if (!fe::write_mesh_file(folder, row, att, tiling, phases, two_phase, ref[0], names.mesh_file, sum,
                               message)) {
        rt::outln(message);
        // The point list serves as the sign of an installed template. If it is there, the failure
        // had another cause and the install hint would mislead.
        if (!fs::exists(folder / "meshcas2.txt"))
          rt::outln(" >> Template " + folder.string() + " is not installed: scripts/fe_templates.sh " +
                    std::to_string(row.number) + " makes it.");
        return;
      }
      rt::outln(" >> Summary on mesh and grain file dimension");
      rt::outln(" >> X-Mesh Min Max:    " + num(sum.xmin) + num(sum.xmax));
      rt::outln(" >> Y-Mesh Min Max:    " + num(sum.ymin) + num(sum.ymax));
      rt::outln(" >> X-GrainMap Min Max:" + num(gx0) + num(gx1));
      rt::outln(" >> Y-GrainMap Min Max:" + num(gy0) + num(gy1));
      // Both values are results of the mesh pass, so write_deck_pieces can only run after
      // write_mesh_file has succeeded.
      points = sum.points;
      ref_density = sum.last_density;
      if (!fe::write_deck_pieces(names.mesh_file, points, names, a.isotropic, phases, two_phase, ref,
                                 ref_density, message)) {
        rt::outln(message);
        return;
      }
    } catch (const std::bad_alloc&) {
      // The number shown is the product nx * ny * fx * fy: a map of 100 by 50 points with factors
      // 3 and 2 is reported as 30000.
      rt::outln(
          "?? " + a.map_path + ": not enough memory for the tiled map (" +
          rt::list(static_cast<double>(tiling.nx) * static_cast<double>(tiling.ny * tiling.fx * tiling.fy)) +
          " points): nothing written");
      return;
    }
  }
  rt::outln(" >> Reconstruction of the .INP file for simulations.");
  // Must come before the removal of the section, element set and material files further down, and
  // a failure here returns with those files still in place.
  if (!fe::assemble_deck(folder, names, message)) {
    rt::outln(message);
    return;
  }
  rt::outln(" >> Calculation of the degree of inhomogeneity");
  long grains = 0;
  // ref[0] is in MPa, so the factor 1e-3 hands it over in GPa: 280000 becomes 280. The call also
  // sets grains, which is tested below to explain a degree of 0.
  const double d = fe::degree_of_inhomogeneity(names.c11_file, ref[0] * 1e-3, grains);
  rt::outln(" >>Total Materials : " + rt::list(static_cast<int>(grains)));
  // A failed write is only reported: the deck already exists, so the run goes on and still prints
  // the degree.
  if (!rt::write_file_atomic(names.degree, rt::list(d) + "\n"))
    rt::outln("?? " + names.degree.string() + " cannot be written");
  rt::outln(" >> Degree of anisotropy  : " + num(d));
  if (grains == 0) rt::outln(" >> The c11 table holds no grain line (isotropic grains): the degree is 0.");
  // These three are intermediate pieces, removed once the deck is assembled. The mesh file is kept
  // because the figure call below still takes its name.
  for (const fs::path& f : {names.section, names.elset, names.materials})
    (void)rt::run({"rm", "-f", f.string()});
  (void)gnuplot::gnuconfig96(names.mesh_file.string(), a.ma2);
  rt::outln(" >> Deck: " + names.deck.string());
  rt::outln("PRESS CTRL + C TO QUIT .");
  kavros::libs_pause();
}

// Writes the c11 table of an existing deck; no degree is calculated here. The material and
// temperature are asked for because elastic_table needs a density, the only part of the phase
// material used. For "plate.inp" the result is "c11_plate.inp.txt", beside the deck.
void get_degree_inhomogeneity(const std::string& kolva_direc) {
  const fs::path folder = "./user/FEM";
  std::string name;
  if (!pick(folder, "*.inp", kolva_direc, name, " >> No *.inp file in ./user/FEM: nothing to read.")) return;
  int mat = 1;
  double t = 293;
  editbox::callmat(mat);
  editbox::calltemp(t);
  const fe::PhaseMaterial ph = fe::phase_material(mat, t);
  const fs::path deck = folder / name;
  rt::outln(deck.string());
  std::string table, message;
  if (!fe::elastic_table(deck, ph.dens, table, message)) {
    rt::outln(message);
    return;
  }
  const fs::path out = folder / ("c11_" + name + ".txt");
  if (!rt::write_file_atomic(out, table)) {
    rt::outln("?? " + out.string() + " cannot be written");
    return;
  }
  rt::outln("C11 file created successfully");
}

void test_sort() {
  // Both the least number of data lines the file must hold and the most that are read; lines
  // beyond it are ignored.
  constexpr long kCount = 8392700;
  fe::LineReader in(fs::path("./temp_sort.txt"));
  if (!in.ok()) {
    rt::outln("?? ./temp_sort.txt cannot be read");
    return;
  }
  std::vector<long> a, b;
  // Reserving the full count up front avoids regrowing, and copying, two arrays of over eight
  // million entries during the read.
  a.reserve(kCount);
  b.reserve(kCount);
  long first = 0;
  std::string_view line;
  std::vector<double> v;
  while (static_cast<long>(a.size()) < kCount && in.next(line)) {
    v.clear();
    if (!fe::parse_numbers(line, v, 3) || v.size() < 3) {
      // A line of blanks only is passed over and does not count towards kCount; other text that
      // does not give three numbers ends the check.
      if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
      rt::outln("?? ./temp_sort.txt: line " + std::to_string(in.line_number()) +
                " is not three whole numbers");
      return;
    }
    first = static_cast<long>(v[0]);
    a.push_back(static_cast<long>(v[1]));
    b.push_back(static_cast<long>(v[2]));
  }
  if (static_cast<long>(a.size()) < kCount) {
    rt::outln("?? ./temp_sort.txt holds " + std::to_string(a.size()) + " lines, the check needs " +
              std::to_string(kCount));
    return;
  }
  std::stable_sort(a.begin(), a.end());
  std::string out;
  // Each output line takes 28 characters: three fields of 9 and the line end.
  out.reserve(static_cast<std::size_t>(kCount) * 28);
  // Writes a number right-aligned in nine columns, as a Fortran I9 field does: 1234 gets five
  // blanks in front, while 1234567890 has ten digits and becomes nine asterisks. A failed
  // conversion is given length 10 so that it takes the asterisk branch too.
  auto put = [&](long x) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, x);
    const std::size_t len = r.ec == std::errc() ? static_cast<std::size_t>(r.ptr - buf) : 10;
    if (len > 9) out.append(9, '*');
    else out.append(9 - len, ' ').append(buf, len);
  };
  for (std::size_t i = 0; i < a.size(); ++i) {
    put(first);
    put(a[i]);
    put(b[i]);
    out += '\n';
  }
  if (!rt::write_file_atomic("./temp_sort_ORDERED.txt", out))
    rt::outln("?? ./temp_sort_ORDERED.txt cannot be written");
}

}  // namespace calcbox

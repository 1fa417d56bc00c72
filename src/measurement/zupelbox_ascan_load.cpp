/*
 * Loads an ultrasonic shot table together with the thermal simulator's record and derives
 * thickness, velocity and elastic constants for each shot. load_ascan_glee runs the chain:
 * defgleeblecol reads temperature, dilatation and time, frac_trans2 turns the dilatation into a
 * transformed fraction, readascan reads the shots and matches them to simulator rows, and
 * bandwidth comes last. load_ascan_glee2 repeats the chain without the dialogue, with a fraction
 * supplied by its caller. The order matters, because each step uses the arrays filled by the one
 * before. In memory temperatures are in kelvin (Celsius + 273.0) and lengths in metres; rows count
 * from 1, and row 0 means that none was found.
 */
#include "measurement/zupelbox_ascan_load.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/process.h"
#include "core/text.h"
#include "materials/matprop_expansion.h"
#include "materials/matprop_waves.h"
#include "materials/texture_average.h"
#include "measurement/zupelbox_bytes.h"
#include "measurement/zupelbox_columns.h"
#include "measurement/zupelbox_files.h"
#include "measurement/zupelbox_names.h"
#include "measurement/zupelbox_numbers.h"
#include "measurement/zupelbox_result_table.h"
#include "measurement/zupelbox_text.h"
#include "numerics/mathbox_sampled.h"
#include "plots/gnuplot_dilatation.h"
#include "plots/gnuplot_fitlog.h"
#include "services/editbox_services.h"

namespace zupelbox {

namespace fs = std::filesystem;

namespace {

// Start value of the minimum searches; a minimum still equal to it means that no usable value was
// met.
constexpr double kInf = std::numeric_limits<double>::infinity();

bool same_letters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    // std::tolower is defined for unsigned char values, so a plain char with a negative value must
    // be converted first.
    const auto ca = static_cast<unsigned char>(a[k]), cb = static_cast<unsigned char>(b[k]);
    if (std::tolower(ca) != std::tolower(cb)) return false;
  }
  return true;
}

// The first blank-separated words of a line, up to n.
std::vector<std::string> words_of(std::string_view line, int n) {
  std::vector<std::string> w;
  std::size_t i = 0;
  while (static_cast<int>(w.size()) < n) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    w.emplace_back(line.substr(i, j - i));
    i = j;
  }
  return w;
}

// Shows a file in the text editor and waits for it; a missing editor is
// named and the dialogue goes on.
void show_in_editor(const std::string& path) {
  if (rt::run({"kate", path}) == 127)
    rt::outln(">> The text editor kate cannot be started: read " + path + " yourself");
}

}  // namespace

// ---------------------------------------------------------------------------
// Simulator columns and the cleaned copy.

bool defgleeblecol(FileTable& fil, std::string_view fil2, int nc, int& nwf, ParTable& par,
                   rt::Array1<std::string>& col, rt::Array1<double>& temp, rt::Array1<double>& dill,
                   rt::Array1<double>& timeg, int tc, int s, int /*jj*/, double /*ei*/, double /*eid*/,
                   int /*dsi*/, rt::Array1<double>& dt_gle) {
  const std::string name = trimmed(fil2);
  auto refuse = [&](const std::string& why) {
    rt::outln("?? " + name + why);
    return false;
  };
  // s selects the name under which the cleaned copy is saved: 1 takes fil(13), 2 takes fil(17).
  if (s != 1 && s != 2) return refuse(": the copy layout " + std::to_string(s) + " is not 1 or 2");
  if (tc < 1 || tc > 4) return refuse(": thermocouple " + std::to_string(tc) + " is not one of 1 to 4");
  const auto text = file_bytes(name);
  if (!text) return refuse(" cannot be read");
  int lines = 0;
  editbox::lenf(name, lines);
  // Two lines are set aside for the headings. At least two data rows are needed because row 2
  // supplies the zero of the dilatation.
  const int rows = lines - 2;
  if (rows < 2) return refuse(": fewer than 2 simulator rows");
  if (nc < 1) return refuse(": no columns");
  int ncol = 0, coldil = 0, coltim = 0, unitdil = 1;
  column2(name, ncol, coldil, coltim, unitdil);
  // The column numbers index the cells below, so a column beyond nc has to be refused before any
  // cell is touched.
  if (coltim < 1 || coltim > nc) return refuse(": no time column (\"Tim...\") among the first " + std::to_string(nc));
  if (coldil < 1 || coldil > nc)
    return refuse(": no dilatation column (\"Dil...\") among the first " + std::to_string(nc));
  TextLines tl(*text);
  std::string_view line1, line2;
  (void)tl.next(line1);
  (void)tl.next(line2);
  std::vector<std::string> words = words_of(line1, nc);
  words.resize(static_cast<std::size_t>(nc));
  const std::string tcname = "TC" + std::to_string(tc);
  int coltc = 0;
  // Three letters are compared, so a heading such as TC1(C) matches TC1. The loop does not stop at
  // a match: with two such columns the last one is taken.
  for (int k = 1; k <= nc; ++k)
    if (words[k - 1].size() >= 3 && same_letters(std::string_view(words[k - 1]).substr(0, 3), tcname)) coltc = k;
  if (coltc == 0) return refuse(": no column named " + tcname);
  std::vector<double> v;
  const std::string problem = read_rows(*text, name, 2, rows, nc, v);
  if (!problem.empty()) {
    rt::outln(problem);
    return false;
  }
  // Metres per unit of the dilatation column, with unitdil in micrometres; zero or less counts as
  // 1. A reading of 12.5 with unitdil 1 becomes 0.0000125 m.
  const double scale = 0.000001 * (unitdil > 0 ? unitdil : 1);
  // Row i and column k, both from 1, in the row-by-row vector: with nc = 5, row 2 column 3 is
  // v[7]. It returns a reference because the copy written below reuses these cells.
  auto cell = [&](int i, int k) -> double& {
    return v[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(nc) + static_cast<std::size_t>(k - 1)];
  };
  nwf = rows;
  for (auto* a : {&temp, &timeg, &dill, &dt_gle}) {
    a->release();
    a->allocate(nwf);
  }
  for (int i = 1; i <= nwf; ++i) {
    timeg(i) = cell(i, coltim);
    dill(i) = cell(i, coldil) * scale;
    temp(i) = cell(i, coltc) + 273.0;
  }
  // The second row is the zero of the dilatation. Its value is saved first, since the loop turns
  // dill(2) itself into 0 and the later rows would otherwise lose their shift.
  const double zero = dill(2);
  for (int i = 1; i <= nwf; ++i) dill(i) -= zero;
  // The heating rate: temperature differentiated over time. It needs timeg and temp complete.
  mathbox::symdiv(timeg, temp, dt_gle, nwf, 120);
  col.release();
  col.allocate(nc);
  // The heading of the copy gives each name a field of 20 characters, cut or filled with blanks.
  std::string copy = " ";
  for (int k = 1; k <= nc; ++k) {
    col(k) = rt::cut(words[k - 1], 20);
    std::string w = col(k);
    w.resize(20, ' ');
    copy += w;
  }
  copy += '\n';
  copy.reserve(copy.size() + static_cast<std::size_t>(nwf) * static_cast<std::size_t>(nc) * 16);
  for (int i = 1; i <= nwf; ++i) {
    // The converted series go back into the cells in table units, so the copy carries the shifted
    // dilatation in micrometres whatever unit the source used; the other columns pass unchanged.
    cell(i, coltim) = timeg(i);
    cell(i, coldil) = dill(i) * 1000000.0;
    cell(i, coltc) = temp(i) - 273.0;
    for (int k = 1; k <= nc; ++k) {
      const float x = static_cast<float>(cell(i, k));
      // The append routine reports false for a value it does not write; the general list
      // formatting then writes it.
      if (!rt::append_list_single(copy, x)) copy += rt::list(rt::Single{x});
    }
    copy += '\n';
  }
  // Records where the columns are for the plots: the thermocouple goes to slot 8 to 11 by its
  // number, so tc = 2 fills par(9).
  par(1) = coldil;
  par(7 + tc) = coltc;
  par(12) = coltim;
  const std::string out = trimmed(fil(s == 1 ? 13 : 17));
  // The copy is an output on the side: the arrays are already complete, so a failed write is
  // reported and the load still succeeds.
  if (!rt::write_file_atomic(fs::path(out), copy)) rt::outln("?? " + out + " cannot be written");
  return true;
}

// ---------------------------------------------------------------------------
// Fraction from the dilatation.

bool stored_bounds_text(std::string_view text, std::string_view name, std::array<int, 8>& v) {
  // An empty name would be a prefix of any word and match the first line.
  if (name.empty()) return false;
  std::vector<std::string> lines;
  TextLines tl(text);
  std::string_view l;
  // Blank lines are dropped here so that a name line and its bounds are neighbours in the list
  // even when the log has gaps between them.
  while (tl.next(l))
    if (l.find_first_not_of(" \t") != std::string_view::npos) lines.emplace_back(l);
  for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
    const auto w = words_of(lines[k], 1);
    if (w.empty() || w[0].size() < name.size() || !same_letters(std::string_view(w[0]).substr(0, name.size()), name))
      continue;
    // The numbers are read into a separate array, so v stays as it was when a line fails to parse.
    std::array<int, 8> r{};
    // A name without bounds does not end the search. Case 4 in frac_trans2 leaves such a line, and
    // a later entry for the same name can still be found.
    if (rt::readl_str(lines[k + 1], r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]) != 0) continue;
    v = r;
    return true;
  }
  return false;
}

namespace {

// Temperature bounds in degrees Celsius. The letters give phase (alpha, gamma), heating or
// cooling, and low or high, so ahl is alpha, heating, low. In the log the four values of an unused
// half are written as 1.
struct Bounds8 {
  double ahl = 0, ahh = 0, ghl = 0, ghh = 0, acl = 0, ach = 0, gcl = 0, gch = 0;
};

// The stored entry of the simulator file name in the lever-rule log: the
// first name line (first word starting with the name, letter case aside)
// followed by a line of eight integers.
bool stored_bounds(const std::string& log, const std::string& name, Bounds8& b) {
  const auto text = file_bytes(log);
  std::array<int, 8> v{};
  if (!text || !stored_bounds_text(*text, name, v)) return false;
  b = Bounds8{double(v[0]), double(v[1]), double(v[2]), double(v[3]),
              double(v[4]), double(v[5]), double(v[6]), double(v[7])};
  return true;
}

// Adds to the end of the file and keeps what is there; a failure is reported without stopping the
// run.
void append_line(const std::string& path, const std::string& line) {
  if (!rt::write_file(fs::path(path), line + "\n", true)) rt::outln("?? " + path + " cannot be written");
}

int ask_case() {
  for (;;) {
    rt::outf(
        "(/,A,'[1;33m',' Select case : ',A,'[0m',//,' ',A,'[1m','1',A,'[0m',' - Transformation on heating & "
        "cooling',//,' ',A,'[1m','2',A,'[0m',' - Transformation on heating ',//,' ',A,'[1m','3',A,'[0m',' - "
        "Transformation on cooling',//,' ',A,'[1m','4',A,'[0m',' - None',//,'Selection : ',$)",
        kEsc, kEsc, kEsc, kEsc, kEsc, kEsc, kEsc, kEsc, kEsc, kEsc);
    int q = 0;
    const int st = rt::ask(q);
    // A negative status ends the dialogue through stop_on_answer; an unreadable answer or a number
    // outside 1 to 4 shows the menu again.
    if (st < 0) rt::stop_on_answer(st);
    if (st == 0 && q >= 1 && q <= 4) return q;
  }
}

const char* const kHeatingHead = "(//,'Heating : ',/,A,'[1;32m','AHL   AHH   GHL   GHH    ',A,'[0m')";
const char* const kCoolingHead = "(/,'Cooling : ',/,A,'[1;32m','ACL   ACH   GCL   GCH    ',A,'[0m')";

void introduction() {
  rt::outln(std::string(">> Use the dilation plot to identify regions before and ") +
            "after transformations that will be used for linear " + "regression. ");
  rt::outln();
  const char* names[] = {"AHL", "AHH", "GHL", "GHH", "ACL", "ACH", "GCL", "GCH"};
  const char* regions[] = {"Alpha region, Heating, ", "Gamma region, Heating, ", "Alpha region, Cooling, ",
                           "Gamma region, Cooling, "};
  // k / 2 picks the region and k % 2 the bound: k = 5 is ACH, region 2 (alpha, cooling) and the
  // high bound.
  for (int k = 0; k < 8; ++k) {
    const char* bound = k % 2 == 0 ? "Low  bound for lin. reg. (°C)" : "High bound for lin. reg. (°C)";
    rt::outln(" " + kEsc + "[1m" + names[k] + kEsc + "[0m" + ": " + regions[k / 2] + bound + "\"");
    if (k == 3) rt::outln();
  }
}

}  // namespace

// Computes the transformed fraction of each simulator record by the lever rule: choose the case
// qw, get the temperature bounds, turn them into records, have gnuplot fit straight lines between
// those records, then evaluate. Case 4 means no transformation. A bound that is never reached or a
// fit that cannot be read is reported and falls back to case 4 with a true result; false is
// returned when the series are shorter than nwfg.
bool frac_trans2(FileTable& fil, const rt::Array1<double>& dill, const rt::Array1<double>& timeg,
                 const rt::Array1<double>& temp, rt::Array1<double>& ftrans, int nwfg, const ParTable& par, int tc,
                 int& qw, double eid, Four& clem, int dsi) {
  const std::string fitlog = trimmed(fil(14));
  const std::string table_name = trimmed(fil(15));
  const std::string folder = "Zupel/analysis/ascan/" + trimmed(fil(16));
  const std::string log = folder + "/Leverruleslog2.txt";
  const std::string notes = folder + "/Leverruleslog.txt";
  const std::string simname = trimmed(fil(11));
  if (nwfg < 1 || dill.size() < static_cast<std::size_t>(nwfg) || temp.size() < static_cast<std::size_t>(nwfg) ||
      timeg.size() < static_cast<std::size_t>(nwfg)) {
    rt::outln("?? The simulator series hold fewer than " + std::to_string(nwfg) + " records");
    return false;
  }
  ftrans.release();
  ftrans.allocate(nwfg);
  Bounds8 b;
  bool stored = false;
  if (dsi == 1) {
    introduction();
    // gnuplot appends to its fit log, so entries of an earlier run would be read in place of the
    // new ones.
    remove_quietly(fitlog);
    stored = stored_bounds(log, simname, b);
    // The name line goes in before the bounds, because stored_bounds_text looks for the numbers on
    // the line after the name.
    if (!stored) append_line(log, rt::list(simname));
  }
  // dsi 0 forces case 4 and dsi 1 takes the case from the log or the menu; any other dsi uses the
  // caller's qw after a range check. For stored bounds the placeholder 1 tells the case: acl = 1
  // means heating alone, ahl = 1 cooling alone, otherwise both.
  if (dsi == 0) qw = 4;
  else if (dsi == 1 && !stored) qw = ask_case();
  else if (dsi == 1) qw = b.acl == 1 ? 2 : b.ahl == 1 ? 3 : 1;
  else if (qw < 1 || qw > 4) {
    rt::outln("?? Transformation case " + std::to_string(qw) + " is not one of 1 to 4: none is taken");
    qw = 4;
  }
  const bool heating = qw == 1 || qw == 2, cooling = qw == 1 || qw == 3;
  if (qw != 4) {
    if (!stored) {
      rt::outln();
      show_in_editor(notes);
      if (heating) {
        rt::outf(kHeatingHead, kEsc, kEsc);
        rt::ask_or_stop(b.ahl, b.ahh, b.ghl, b.ghh);
      }
      if (cooling) {
        rt::outf(kCoolingHead, kEsc, kEsc);
        rt::ask_or_stop(b.acl, b.ach, b.gcl, b.gch);
      }
      // The log holds whole degrees, so an entered 450.7 is used as it is now but comes back as
      // 450 when the stored entry is read. The clamp comes before the conversion because a double
      // outside the integer's range has no defined result.
      auto tr = [](double x) { return static_cast<long long>(std::clamp(std::trunc(x), -1e15, 1e15)); };
      // All three forms write eight integers, since the reader accepts nothing shorter; the half
      // that does not apply is filled with 1.
      if (qw == 1)
        append_line(log, rt::list(tr(b.ahl), tr(b.ahh), tr(b.ghl), tr(b.ghh), tr(b.acl), tr(b.ach), tr(b.gcl),
                                  tr(b.gch)));
      else if (qw == 2)
        append_line(log, rt::list(tr(b.ahl), tr(b.ahh), tr(b.ghl), tr(b.ghh), 1, 1, 1, 1));
      else
        append_line(log, rt::list(1, 1, 1, 1, tr(b.acl), tr(b.ach), tr(b.gcl), tr(b.gch)));
    } else {
      const char* four = "(I4,2X,I4,2X,I4,2X,I4)";
      if (heating) {
        rt::outf(kHeatingHead, kEsc, kEsc);
        rt::outf(four, int(b.ahl), int(b.ahh), int(b.ghl), int(b.ghh));
      }
      if (cooling) {
        rt::outf(kCoolingHead, kEsc, kEsc);
        rt::outf(four, int(b.acl), int(b.ach), int(b.gcl), int(b.gch));
      }
    }
  }

  // Records bounding the fitted regions: each search takes the first record
  // past its bound, starting after the record the previous search found.
  int iahl = 0, iahh = 0, ighl = 0, ighh = 0, iacl = 0, iach = 0, igcl = 0, igch = 0;
  // Holds the first failure. Once it is set the remaining searches return 0 at once, so a single
  // message is shown.
  std::string failure;
  auto search = [&](int from, bool above, double bound_c, const char* what) {
    if (!failure.empty()) return 0;
    // The bounds are typed in Celsius while temp is in kelvin: a bound of 600 is compared as 873.
    const double bound = bound_c + 273.0;
    for (int i = std::max(from, 1); i <= nwfg; ++i)
      if (above ? temp(i) > bound : temp(i) < bound) return i;
    failure = rt::fmt("('?? ',A,': no record ',A,' ',A,' = ',F7.1,' C after record ',I0)", trimmed(fil(11)),
                      above ? "above" : "below", what, bound_c, from - 1);
    return 0;
  };
  // On heating the bounds are passed in rising temperature, which is also the order in time.
  // Starting one record further each time makes the four records strictly increasing.
  if (heating) {
    iahl = search(1, true, b.ahl, "AHL");
    iahh = search(iahl + 1, true, b.ahh, "AHH");
    ighl = search(iahh + 1, true, b.ghl, "GHL");
    ighh = search(ighl + 1, true, b.ghh, "GHH");
  }
  if (cooling) {
    // The cooling searches look for temperatures below a bound, which the cold start of the
    // heating would satisfy at once; in case 1 they therefore begin after the last heating record.
    // The sample passes the gamma bounds first, from high to low, then the alpha bounds.
    const int from = qw == 1 ? ighh + 1 : 1;
    igch = search(from, false, b.gch, "GCH");
    igcl = search(igch + 1, false, b.gcl, "GCL");
    iach = search(igcl + 1, false, b.ach, "ACH");
    iacl = search(iach + 1, false, b.acl, "ACL");
  }
  // The records of the unused half collapse onto the nearest end of the used half, so the plot
  // calls and the lever bounds receive valid record numbers in these cases too.
  if (qw == 2) igch = igcl = iach = iacl = ighh;
  if (qw == 3) iahl = iahh = ighl = ighh = igch;

  LeverLines lines;
  if (qw != 4 && failure.empty()) {
    const auto names = names_of(fil);
    const std::span<const int> cols(par.data(), 20);
    // Each half contributes two fitted lines, hence four fits in case 1 and two otherwise;
    // read_line_fits is given room for exactly that number.
    const int nfits = qw == 1 ? 4 : 2;
    if (qw == 1)
      (void)gnuplot::gnuconfig39a(names, cols, tc, iahl, iahh, ighl, ighh, iacl, iach, igcl, igch, eid, 1);
    else if (qw == 2)
      (void)gnuplot::gnuconfig39b(names, cols, tc, iahl, iahh, ighl, ighh, iacl, iach, igcl, igch, eid, 1);
    else
      (void)gnuplot::gnuconfig39c(names, cols, tc, iahl, iahh, ighl, ighh, iacl, iach, igcl, igch, eid, 1);
    std::vector<gnuplot::LineFit> fits(static_cast<std::size_t>(nfits));
    std::string why;
    if (gnuplot::read_line_fits(fs::path(fitlog), fits, &why) != 0) {
      failure = "?? " + fitlog + ": the lever-rule lines cannot be read" + (why.empty() ? "" : " (" + why + ")");
    } else if (qw == 1) {
      lines = LeverLines{fits[0].intercept, fits[0].slope, fits[1].intercept, fits[1].slope,
                         fits[2].intercept, fits[2].slope, fits[3].intercept, fits[3].slope};
    } else if (qw == 2) {
      lines.a1 = fits[0].intercept, lines.b1 = fits[0].slope, lines.c1 = fits[1].intercept, lines.d1 = fits[1].slope;
    } else {
      lines.a2 = fits[0].intercept, lines.b2 = fits[0].slope, lines.c2 = fits[1].intercept, lines.d2 = fits[1].slope;
    }
    // The log has served its purpose once the lines are read; leaving it would mix its entries
    // with those of the next fit.
    remove_quietly(fitlog);
  }
  // From here a failed search or fit is handled like a run without transformation, and the table
  // below is still written.
  if (!failure.empty()) {
    rt::outln(failure);
    qw = 4;
  }
  // The slopes of the fitted lines go back to the caller, heating in 1 and 2, cooling in 3 and 4,
  // with zeros for the half not used. Case 4 leaves clem as it was passed.
  if (qw != 4) {
    clem(1) = lines.b1, clem(2) = lines.d1, clem(3) = lines.b2, clem(4) = lines.d2;
    if (qw == 2) clem(3) = clem(4) = 0.0;
    if (qw == 3) clem(1) = clem(2) = 0.0;
  }

  const LeverBounds bounds{iahl, ighh, igch, iacl};
  std::string table;
  if (qw != 4) table = rt::list(std::string("Time(s) Temperature(C) Dilation(um) FractTrans ") + "RelChangLength(%)") + "\n";
  for (int i = 1; i <= nwfg; ++i) {
    // The relative length change: 0.00005 m over eid = 0.01 m is 0.005, shown in the table as 0.5
    // percent. eid must be in metres and not zero.
    const double rcl = dill(i) / eid;
    ftrans(i) = lever_fraction(qw, i, rcl, temp(i) - 273.0, lines, bounds);
    table += rt::list(timeg(i), temp(i) - 273.0, dill(i) * 1000000.0, ftrans(i), rcl * 100.0);
    table += '\n';
  }
  if (!rt::write_file_atomic(fs::path(table_name), table)) rt::outln("?? " + table_name + " cannot be written");
  return true;
}

void frac_trans3(FileTable&, const rt::Array1<double>&, const rt::Array1<double>&, const rt::Array1<double>&,
                 rt::Array1<double>&, int, const ParTable&, int, int&, double, Four&, int, double, double, double,
                 double, double, double, double, double, Four&) {}

// ---------------------------------------------------------------------------
// Shots against simulator rows.

int nearest_row_literal(double ti, const double* timeg, int n) {
  // The distance is relative to the row's own time, not a difference in seconds. The strict
  // comparison keeps the first of equal rows, and a distance that is infinite or not a number
  // never wins, so 0 comes back when no row qualifies.
  double best = kInf;
  int k = 0;
  for (int j = 1; j <= n; ++j) {
    // For ti = 10 and rows at 8 and 13 the distances are 0.25 and about 0.23, so the row at 13 is
    // chosen although 8 is closer in seconds.
    const double g = std::fabs(1.0 - ti / timeg[j - 1]);
    if (g < best) {
      best = g;
      k = j;
    }
  }
  return k;
}

// For a positive row time the test means later than ti. With ti positive, a negative row time
// passes as well: ti = 2 against -1 gives 3. SimulatorClock has to reproduce this, which is why it
// treats such rows apart.
int first_later_row_literal(double ti, const double* timeg, int n) {
  for (int j = 1; j <= n; ++j)
    if (1.0 - ti / timeg[j - 1] > 0.0) return j;
  return 0;
}

// Prepares faster searches that give the same rows as the two scans above. It keeps the pointer
// and does not copy the times, so the array must outlive the object and stay unchanged.
SimulatorClock::SimulatorClock(const double* timeg, int n) : tg_(timeg), n_(n) {
  rising_ = n >= 1 && std::isfinite(timeg[0]);
  // Bisection needs finite, strictly rising times; a single repeated, falling or non-finite value
  // switches the clock back to the plain scans.
  for (int j = 1; rising_ && j < n; ++j) rising_ = timeg[j - 1] < timeg[j] && std::isfinite(timeg[j]);
  // Counts the leading rows at time zero or before, where the quotient ti/x does not behave
  // monotonically; they are scanned one by one.
  if (rising_)
    while (prefix_ < n && tg_[prefix_] <= 0.0) ++prefix_;
}

// For a shot time ti > 0 and positive rising times, fl(ti/x) does not grow
// with x, so |1 - ti/x| does not grow up to the last row at or before ti and
// does not fall after it, and 1 - ti/x > 0 holds from one row on: the rows
// found by bisection are those of the row-by-row scan, ties included.
int SimulatorClock::nearest(double ti) const {
  // Written as a negation so that a shot time that is not a number also takes the plain scan.
  if (!rising_ || !(ti > 0.0) || !std::isfinite(ti)) return nearest_row_literal(ti, tg_, n_);
  int kp = nearest_row_literal(ti, tg_, prefix_);
  const double bp = kp > 0 ? std::fabs(ratio(kp, ti)) : kInf;
  const double* lo = tg_ + prefix_;
  const double* hi = tg_ + n_;
  const int r = static_cast<int>(std::upper_bound(lo, hi, ti) - tg_) + 1;  // first row later than ti
  const int l = r - 1;
  int kq = 0;
  double bq = kInf;
  // l is the last row at or before ti. When it lies inside the prefix there is no positive row
  // before the shot, and only r remains as a candidate.
  if (l > prefix_) {
    kq = l;
    bq = std::fabs(ratio(l, ti));
  }
  if (r <= n_) {
    const double gr = std::fabs(ratio(r, ti));
    // A strict comparison, so a tie goes to the earlier row l as it does in the scan.
    if (gr < bq) {
      kq = r;
      bq = gr;
    }
  }
  // The quotient can overflow for a very small row time; the scan never accepts an infinite
  // distance, so neither does this.
  if (!(bq < kInf)) kq = 0;
  // Rounding can give several rows before l the same distance. The scan would return the first of
  // them, so the search steps back through the equal ones.
  if (kq > 0 && kq == l)
    while (kq - 1 > prefix_ && std::fabs(ratio(kq - 1, ti)) == bq) --kq;
  // The prefix rows stand first in the table, so they also win when the distances are equal.
  if (kp > 0 && (kq == 0 || bp <= bq)) return kp;
  return kq;
}

int SimulatorClock::first_later(double ti) const {
  if (!rising_ || !(ti > 0.0) || !std::isfinite(ti)) return first_later_row_literal(ti, tg_, n_);
  // A negative row time counts as later, and the prefix comes first in the table, so a hit there
  // settles the answer.
  if (const int k = first_later_row_literal(ti, tg_, prefix_); k > 0) return k;
  int lo = prefix_ + 1, hi = n_ + 1;  // first row in [lo, hi) that is later; hi when none
  // With rows at 1, 2, 3, 4 and ti = 2.5, mid = 3 is later and hi becomes 3, mid = 2 is not and lo
  // becomes 3, so row 3 is returned.
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (ratio(mid, ti) > 0.0) hi = mid;
    else lo = mid + 1;
  }
  return lo <= n_ ? lo : 0;
}

// Uses two different rules per shot: the temperature comes from the nearest simulator row by ti,
// while dilatation, thickness and fraction come from the first row later than row_time. The
// literal flag selects the row-by-row scans, which give the same rows more slowly.
void match_simulator(int nwf, const rt::Array1<double>& ti, const rt::Array1<double>& row_time,
                     rt::Array1<double>& t, int nwfg, const rt::Array1<double>& timeg,
                     const rt::Array1<double>& temp, const rt::Array1<double>& dill,
                     const rt::Array1<double>& ftrans, double ei, double eid, rt::Array1<double>& dil1,
                     rt::Array1<double>& eii, rt::Array1<double>& ftrans1, bool literal) {
  const double* tg = nwfg > 0 ? timeg.data() : nullptr;
  const SimulatorClock clock(tg, nwfg);
  // Starts at the second shot; the first keeps the temperature already in t.
  if (nwf > 1)
    for (int i = 2; i <= nwf; ++i) {
      const int k = literal ? nearest_row_literal(ti(i), tg, nwfg) : clock.nearest(ti(i));
      if (k > 0) t(i) = temp(k);
    }
  for (int i = 1; i <= nwf; ++i) {
    const int j = literal ? first_later_row_literal(row_time(i), tg, nwfg) : clock.first_later(row_time(i));
    // A shot after the last simulator row has no later row, and its three entries are left as they
    // are.
    if (j == 0) continue;
    dil1(i) = dill(j) / eid;
    // The thickness follows the measured relative length change: with dil1 = 0.005 an ei of 0.003
    // m becomes 0.003015 m.
    eii(i) = ei * (1.0 + dil1(i));
    ftrans1(i) = ftrans(j);
  }
}

// ---------------------------------------------------------------------------
// The kernel.

namespace {

struct Molar {
  double vm = 0, dens = 0;
};
// Wraps molarvol and passes on the molar volume and density at temperature tk; its other outputs
// and its status are dropped.
Molar molar(int mat, double tk) {
  Molar m;
  double cle = 0, lp = 0, bv = 0, n = 0, covera = 1.0;
  matprop::Err6 err;
  (void)matprop::molarvol(mat, cle, tk, m.vm, lp, bv, m.dens, n, err, covera);
  return m;
}

// Longitudinal over shear velocity of ferrite (Hill average) at tk.
double ferrite_ratio(double tk) {
  matprop::Avg3 lame, mulame, ca;
  double dens = 0.0, v0l = 0, v0s = 0, k0l = 0, k0s = 0;
  // dirmatprop must run first, as it fills the constants and the density from which propa computes
  // the two velocities.
  texture::dirmatprop(1, tk, lame, mulame, ca, dens);
  rt::Fixed1<double, 4> prop;
  matprop::propa(3, lame, mulame, dens, 15000000.0, v0l, v0s, k0l, k0s, prop);
  return v0l / v0s;
}

// allocated() comes first so that the size is asked of an allocated array.
bool same_shape1(const rt::Array1<double>& a, int n) { return a.allocated() && a.size() == static_cast<std::size_t>(n); }
bool same_shape2(const rt::Array2<double>& a, int n, int m) {
  return a.allocated() && a.extent(1) == n && a.extent(2) == m;
}

}  // namespace

// Reads one row per shot, joins it to the simulator record and fills velocities, density and the
// two Lame constants. With clean = 1 it is a re-read: the arrays of the first load are kept, and
// ti, t, ph and ddf retain the values set then, while spectra, delays and the derived quantities
// are renewed. The checks on all inputs come before the first array is changed.
bool readascan(FileTable& fil, rt::Array2<double>& f, rt::Array2<double>& at, rt::Array1<double>& ve2,
               rt::Array2<double>& di, int nwf, int ndim, rt::Array1<double>& t, rt::Array1<double>& ti,
               rt::Array1<double>& wf, double ei, int mat, Four& tg, Four& tig, Four& ph, rt::Array1<double>& hve,
               rt::Array1<double>& de, rt::Array1<double>& am, const rt::Array1<double>& timeg,
               const rt::Array1<double>& dill, rt::Array1<double>& eii, const rt::Array1<double>& ftrans,
               rt::Array1<double>& ftrans1, int nwfg, int qw, const Four& clem, rt::Array1<double>& lambda,
               rt::Array1<double>& mu, rt::Array1<double>& dens1, int version, double tr, int echon, int clean,
               double eid, double& ddf, rt::Array1<double>& dil1, const rt::Array1<double>& temp, int met2) {
  const std::string name = trimmed(fil(3));
  auto refuse = [&](const std::string& why) {
    rt::outln("?? " + name + why);
    return false;
  };
  if (version != 1 && version != 2) return refuse(": table layout " + std::to_string(version) + " is not 1 or 2");
  if (nwf < 3) return refuse(": fewer than 3 shots (the frequency step is taken from row 3)");
  if (ndim < 1) return refuse(": no attenuation spectrum");
  if (nwfg < 1 || !ftrans.allocated() || ftrans.size() < static_cast<std::size_t>(nwfg) ||
      timeg.size() < static_cast<std::size_t>(nwfg) || temp.size() < static_cast<std::size_t>(nwfg) ||
      dill.size() < static_cast<std::size_t>(nwfg))
    return refuse(": the simulator series or their fractions do not hold " + std::to_string(nwfg) + " records");
  const auto text = file_bytes(name);
  if (!text) return refuse(" cannot be read");
  // Columns ahead of the spectrum. Layout 2 has two more than layout 1, the frequency limits in 8
  // and 9, which moves F0 from column 8 to 10. With ndim = 50 a layout 2 row needs 61 numbers, and
  // the attenuation starts in column 12.
  const int fixed = version == 2 ? 11 : 9;
  const int w = fixed + ndim;
  std::vector<double> v;
  const std::string problem = read_rows(*text, name, 1, nwf, w, v);
  if (!problem.empty()) {
    rt::outln(problem);
    return false;
  }
  auto cell = [&](int i, int c) {
    return v[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(w) + static_cast<std::size_t>(c - 1)];
  };
  // A re-read relies on ti and t from the first load, so a different shot count or spectrum length
  // is refused instead of reallocating and losing them.
  const bool reread = clean == 1;
  if (reread) {
    bool ok = same_shape2(f, nwf, ndim) && same_shape2(at, nwf, ndim) && same_shape2(di, nwf, ndim);
    for (auto* a : {&wf, &ti, &de, &am, &t, &hve, &mu, &lambda, &dens1, &eii, &dil1, &ve2})
      ok = ok && same_shape1(*a, nwf);
    if (!ok) return refuse(": a re-read needs the arrays of the first load (" + std::to_string(nwf) + " shots)");
  } else {
    for (auto* a : {&wf, &ti, &de, &am, &t, &hve, &mu, &lambda, &dens1, &eii, &dil1, &ve2}) {
      a->release();
      a->allocate(nwf);
    }
    for (auto* a : {&at, &f, &di}) {
      a->release();
      a->allocate(nwf, ndim);
    }
  }
  if (!same_shape1(ftrans1, nwf)) {
    ftrans1.release();
    ftrans1.allocate(nwf);
  }
  const int f0c = version == 2 ? 10 : 8;
  // The times as they stand in the table; ti(1) is altered below, and the search for the later row
  // needs the original.
  rt::Array1<double> row_time;
  row_time.allocate(nwf);
  double fmin = kInf, fmax = kInf;
  for (int i = 1; i <= nwf; ++i) {
    row_time(i) = cell(i, 1);
    wf(i) = cell(i, 3);
    de(i) = cell(i, 4);
    am(i) = cell(i, 5);
    const double f0 = cell(i, f0c), df = cell(i, f0c + 1);
    // The first column is F0 in a fresh load and in a re-read alike.
    for (int j = 1; j <= ndim; ++j) {
      at(i, j) = cell(i, fixed + j);
      // The table gives MHz, the array holds Hz: F0 = 2 and step 0.5 give 3000000 at j = 3.
      f(i, j) = (f0 + (j - 1) * df) * 1000000.0;
    }
    if (version == 2) {
      // Cells that are not a number are passed over. If a whole column is, the variable stays
      // infinite and ph keeps the value set by the caller.
      if (!std::isnan(cell(i, 8))) fmin = std::min(fmin, cell(i, 8));
      if (!std::isnan(cell(i, 9))) fmax = std::min(fmax, cell(i, 9));
    }
  }
  if (!reread) {
    if (version == 2) {
      if (fmin < kInf) ph(1) = fmin * 1000000.0;
      if (fmax < kInf) ph(2) = fmax * 1000000.0;
    }
    // The frequency step stays in the table's MHz, unlike f.
    ddf = cell(3, f0c + 1);
    for (int i = 1; i <= nwf; ++i) {
      ti(i) = row_time(i);
      t(i) = cell(i, 2) + 273.0;
    }
    // The first shot takes the time of the second in ti, while row_time keeps its own.
    ti(1) = ti(2);
    // This replaces the table temperatures from the second shot on wherever a simulator row is
    // found; shot 1 keeps the value of column 2.
    match_simulator(nwf, ti, row_time, t, nwfg, timeg, temp, dill, ftrans, ei, eid, dil1, eii, ftrans1);
  } else {
    // t keeps the first load's values; the simulator rows are found from ti.
    rt::Array1<double> keep_t = t;
    match_simulator(nwf, ti, ti, keep_t, nwfg, timeg, temp, dill, ftrans, ei, eid, dil1, eii, ftrans1);
  }

  // Takes the matched temperatures and fractions, so it has to follow match_simulator, and it
  // precedes the loop below, which reads tig.
  initzupel(tg, tig, ph, nwf, ti, t, ftrans1, qw, clem);
  // The velocity ratio of ferrite is taken at the first shot's temperature
  // until a shot in the ferrite window gives its own.
  double ratio = ferrite_ratio(t(1));
  const bool is_steel = mat == 1 || mat == 2;
  // The molar volume at the first shot is the reference of the calculated expansion, so eps is 0
  // there and h equals ei.
  const double va1 = molar(1, t(1)).vm;
  for (int i = 1; i <= nwf; ++i) {
    const double tk = t(i);
    // Outside the window from tig(2) to tig(3) and below 1033 K a steel gets a fresh ratio. Other
    // shots carry the last one on, which makes the result depend on running through the shots in
    // order.
    if (is_steel && (ti(i) < tig(2) || ti(i) > tig(3)) && tk < 1033.0) ratio = ferrite_ratio(tk);
    const Molar a = molar(1, tk);
    matprop::Avg3 lame, mulame, ca;
    double rho_g = 0.0, vel = 0.0;
    matprop::eldtaust(tk, lame, mulame, ca, rho_g, 0.0, vel);
    // Weighted by the fraction: 1 gives the density of molar(1, tk), 0 that of eldtaust, and 0.25
    // takes a quarter of the first.
    dens1(i) = ftrans1(i) * a.dens + (1.0 - ftrans1(i)) * rho_g;
    // A small linear strain is a third of the volume strain: a molar volume larger by 0.6 percent
    // gives eps = 0.002 and h = 1.002 ei.
    const double eps = (a.vm - va1) / (3.0 * va1);
    const double h = (1.0 + eps) * ei;
    if (met2 == 1) {
      // One round trip through the thickness over the delay in microseconds: 2 x 0.003 m in 1 us
      // is 6000 m/s. hve uses the thickness from the measured dilatation, ve2 the one calculated
      // from the molar volume.
      hve(i) = 2.0 * eii(i) / (de(i) * 0.000001);
      ve2(i) = 2.0 * h / (de(i) * 0.000001);
    } else if (met2 == 3) {
      // For a single echo the delay is relative to the reference, so tr is added to get the whole
      // travel time, and echon round trips are covered: echon = 2 and 0.003 m in 2 us again give
      // 6000 m/s.
      hve(i) = 2.0 * echon * eii(i) / ((de(i) + tr) * 0.000001);
      ve2(i) = 2.0 * echon * h / ((de(i) + tr) * 0.000001);
    }
    const double c = dens1(i) * hve(i) * hve(i);
    // The shear velocity is not measured but taken as hve / ratio. Density times velocity squared
    // gives mu for shear and lambda + 2 mu for the longitudinal wave; with a ratio of 2, c is 4 mu
    // and lambda is 2 mu.
    mu(i) = dens1(i) * (hve(i) / ratio) * (hve(i) / ratio);
    lambda(i) = c - 2.0 * mu(i);
  }
  return true;
}

// ---------------------------------------------------------------------------
// The loaders.

namespace {

// Shows the headings for the dimensions, and the values under them when they are known. Without
// values it ends at the heading line, under which the answer is typed. ei and eid are in
// millimetres here.
void dimension_block(int method, bool with_values, double ei, double eid, int tc, double tr, int echon) {
  rt::outln();
  rt::outln(kEsc + "[1;34m" + ">>  Specimen dimensions and Thermocouple input" + kEsc + "[0m");
  rt::outln();
  rt::outln(">> Initial Thickness in propagation direction EI (mm) ");
  rt::outln(">> Initial Length for dilation measurement EID (mm) ");
  rt::outln(">> Thermocouple input (1,2,3,4) ");
  if (method == 2) {
    rt::outln(">> Arrival time of the reference echo TR ");
    rt::outln(">> Echo number #, n");
  }
  rt::outln();
  rt::outln(kEsc + "[1;32m" + (method == 2 ? "  EI   EID   TC  TR  n" : "  EI   EID   TC") + kEsc + "[0m");
  if (!with_values) return;
  if (method == 2) rt::outf("(F5.2,2X,F5.2,2X,I1,2X,F8.4,2X,I1)", ei, eid, tc, tr, echon);
  else rt::outf("(F5.2,2X,F5.2,2X,I1)", ei, eid, tc);
}

// Number of words on line 1 of a file (0 when it cannot be read).
int header_word_count(const std::string& name) {
  const auto text = file_bytes(name);
  if (!text) return 0;
  TextLines tl(*text);
  std::string_view l;
  if (!tl.next(l)) return 0;
  return count_words(l);
}

}  // namespace

// The loader with the dialogue. With dsi = 0 it asks for the method and, if ei is 0, for the
// dimensions. Any step that fails ends the load with false, and arrays filled by earlier steps
// keep their new contents.
bool load_ascan_glee(FileTable& fil, rt::Array2<double>& f, rt::Array2<double>& att, rt::Array1<double>& ve,
                     int& nwfa, int& ndima, rt::Array1<double>& t, rt::Array1<double>& ti, rt::Array1<double>& wf,
                     rt::Array1<int>& bw, rt::Array1<double>& bandw, Four& tg, Four& tig, Four& ph, int& geo,
                     int mat, double& ei, rt::Array1<double>& hve, rt::Array1<double>& de, rt::Array2<double>& di,
                     rt::Array1<double>& ftrans, rt::Array1<double>& ftrans1, rt::Array1<double>& timeg,
                     rt::Array1<double>& dill, ParTable& par, int& tc, rt::Array1<std::string>& col, int jj,
                     int& nwfg, int& qw, rt::Array1<double>& lambda, rt::Array1<double>& mu,
                     rt::Array1<double>& dens1, int /*m*/, int& version, double& tr, int& echon, int dsi,
                     Four& clem, double& eid, double& ddf, rt::Array1<double>& dil1, rt::Array1<double>& eii) {
  tg(1) = 1073.0;
  tg(2) = 943.0;
  // Starting limits of 1 and 100 MHz in Hz. readascan overwrites them with the limits of the shot
  // table where it finds numbers.
  ph(1) = 1000000.0;
  ph(2) = 100000000.0;
  geo = 1;
  int pp = 0;
  if (!subfilname(fil, 1, pp)) return false;
  version = 2;
  int method = 0;
  if (dsi == 0) {
    rt::outln();
    rt::outln(">> Analysis method: ");
    rt::outln(" 1 - Two successive echoes of a same Waveform ");
    rt::outln(" 2 - Single echo, Different waveform ");
    rt::out("Selection : ");
    rt::ask_or_stop(method);
  }
  // Velocities: two successive echoes, or echo number and reference time.
  const int met2 = method == 2 ? 3 : 1;
  // With another dsi, or a selection other than 1 or 2, this block is skipped and ei, eid, tr and
  // echon are used as passed, so the lengths must then already be in metres.
  if (dsi == 0 && (method == 1 || method == 2)) {
    if (ei != 0.0) {
      dimension_block(method, true, ei, eid, tc, tr, echon);
    } else {
      show_in_editor(std::string(kDimensionSheet));
      for (;;) {
        dimension_block(method, false, ei, eid, tc, tr, echon);
        // The answer goes into copies, so a line that fails to parse part way does not leave half
        // of the new values behind before the question is repeated.
        double e1 = ei, e2 = eid, r = tr;
        int c = tc, n = echon;
        const int st = method == 2 ? rt::ask(e1, e2, c, r, n) : rt::ask(e1, e2, c);
        if (st < 0) rt::stop_on_answer(st);
        if (st == 0) {
          ei = e1, eid = e2, tc = c, tr = r, echon = n;
          break;
        }
      }
      // The journal line has five values for both methods; for method 1 the last two are fixed
      // text in the places of the reference time and the echo number.
      const std::string line = method == 2
                                   ? rt::fmt("(F5.2,' ',F5.2,' ',I1, ' ',F8.4,' ',I1)", ei, eid, tc, tr, echon)
                                   : rt::fmt("(F5.2, '  ',F5.2,'  ',I1, '  1.2  2')", ei, eid, tc);
      if (!rt::write_file(fs::path(std::string(kDimensionJournal)), line, true))
        rt::outln("?? " + std::string(kDimensionJournal) + " cannot be written");
    }
    // The dialogue works in millimetres and everything after it in metres: an entered 3.00 becomes
    // 0.003. This also applies to an ei that was not 0 on entry.
    ei *= 0.001;
    eid *= 0.001;
    // Between two successive echoes the delay is already one full round trip, so there is no
    // reference time to add and the echo number is 1.
    if (method == 1) {
      tr = 0.0;
      echon = 1;
    }
  }
  int ndimg = 0, ncg = 0;
  if (!zupelfilsiz(fil(12), nwfg, ndimg, ncg, 3)) return false;
  // The simulator rows hold as many values as line 1 has names.
  ncg = header_word_count(trimmed(fil(12)));
  rt::Array1<double> temp, dt_gle, am;
  // Sets nwfg to the number of data rows it read, and this count rules the steps that follow.
  if (!defgleeblecol(fil, fil(12), ncg, nwfg, par, col, temp, dill, timeg, tc, 1, jj, ei, eid, dsi, dt_gle))
    return false;
  if (!frac_trans2(fil, dill, timeg, temp, ftrans, nwfg, par, tc, qw, eid, clem, dsi)) return false;
  int nca = 0;
  if (!zupelfilsiz(fil(3), nwfa, ndima, nca, version)) return false;
  ftrans1.release();
  ftrans1.allocate(nwfa);
  // The argument 0 before eid asks for a fresh load, in which the shot arrays are allocated anew.
  if (!readascan(fil, f, att, ve, di, nwfa, ndima, t, ti, wf, ei, mat, tg, tig, ph, hve, de, am, timeg, dill, eii,
                 ftrans, ftrans1, nwfg, qw, clem, lambda, mu, dens1, version, tr, echon, 0, eid, ddf, dil1, temp,
                 met2))
    return false;
  // Comes last because it works on the attenuation spectra, the frequencies and the limits in ph
  // that readascan has set.
  bandwidth(fil, t, ti, att, f, nwfa, ndima, ph, bw, bandw);
  return true;
}

// The same load without questions: dimensions, method, case and slopes come from the caller, with
// ei and eid in metres. ftrans is not computed here but must belong to the same simulator file;
// readascan checks that it is long enough, not that it matches.
bool load_ascan_glee2(FileTable& fil, rt::Array2<double>& f, rt::Array2<double>& att, rt::Array1<double>& ve,
                      int& nwfa, int& ndima, rt::Array1<double>& t, rt::Array1<double>& ti, rt::Array1<double>& wf,
                      rt::Array1<int>& bw, rt::Array1<double>& bandw, Four& tg, Four& tig, Four& ph, int& geo,
                      int mat, double ei, rt::Array1<double>& hve, rt::Array1<double>& de,
                      rt::Array1<double>& am, rt::Array2<double>& di, const rt::Array1<double>& ftrans,
                      rt::Array1<double>& ftrans1, rt::Array1<double>& timeg, rt::Array1<double>& temp,
                      rt::Array1<double>& dt_gle, rt::Array1<double>& dill, ParTable& par, int tc,
                      rt::Array1<std::string>& col, int jj, int& nwfg, int qw, rt::Array1<double>& lambda,
                      rt::Array1<double>& mu, rt::Array1<double>& dens1, int /*m*/, double tr, int echon, int& dsi,
                      const Four& clem, double eid, double& ddf, rt::Array1<double>& dil1, rt::Array1<double>& eii,
                      int met2, int& pp, const Four& /*absi*/, double, double, double, double, double, double,
                      double, double) {
  dsi = 0;
  tg(1) = 1073.0;
  tg(2) = 943.0;
  ph(1) = 1000000.0;
  ph(2) = 100000000.0;
  geo = 1;
  if (!subfilname(fil, 1, pp)) return false;
  const int version = 2;
  int ndimg = 0, ncg = 0;
  if (!zupelfilsiz(fil(12), nwfg, ndimg, ncg, 3)) return false;
  ncg = header_word_count(trimmed(fil(12)));
  // The simulator series are read again and replace those of the caller, so temp, dill and timeg
  // fit the nwfg found in this call.
  if (!defgleeblecol(fil, fil(12), ncg, nwfg, par, col, temp, dill, timeg, tc, 1, jj, ei, eid, dsi, dt_gle))
    return false;
  int nca = 0;
  if (!zupelfilsiz(fil(3), nwfa, ndima, nca, version)) return false;
  ftrans1.release();
  ftrans1.allocate(nwfa);
  if (!readascan(fil, f, att, ve, di, nwfa, ndima, t, ti, wf, ei, mat, tg, tig, ph, hve, de, am, timeg, dill, eii,
                 ftrans, ftrans1, nwfg, qw, clem, lambda, mu, dens1, version, tr, echon, 0, eid, ddf, dil1, temp,
                 met2))
    return false;
  bandwidth(fil, t, ti, att, f, nwfa, ndima, ph, bw, bandw);
  return true;
}

}  // namespace zupelbox

/*
 * Places each measured velocity between an austenite and a ferrite reference and writes the
 * resulting transformed fractions as tables. fracvel2 and fracvel3 load a series into a Work,
 * subtract offsets that tie it to the model velocities, carry the heating velocities over to the
 * cooling rows, have gnuplot fit the austenite lines, then compute fractions and a smoothed table.
 * The table file fil(19) is shared state: plots, fit and smoothing use what was last written
 * there, so the order of writes matters. fracvel works without Work, splice or fit. Velocities are
 * m/s in memory and mm/us in files.
 */
#include "measurement/zupelbox_velocity_lever.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/process.h"
#include "core/text.h"
#include "measurement/zupelbox_files.h"
#include "measurement/zupelbox_fractions.h"
#include "measurement/zupelbox_numbers.h"
#include "measurement/zupelbox_result_table.h"
#include "numerics/mathbox_sampled.h"
#include "plots/gnuplot_linear_fits.h"
#include "plots/gnuplot_readback.h"
#include "plots/gnuplot_velocity_figs.h"
#include "services/editbox_listing.h"
#include "services/editbox_pickers.h"

namespace zupelbox {

namespace fs = std::filesystem;

namespace {

// Caps a spliced series; its buffers hold one element more because positions run from 1 to 10000.
constexpr int kSpliceRows = 10000;

// Series of one call, 1-based (element 0 unused).
struct Work {
  // ip is the row of the first highest temperature. It stays 0 until fracvel2 or fracvel3 sets it
  // from first_at_max, and the helpers that work on cooling rows depend on it.
  int n = 0, ip = 0;
  // nt is in K, the velocities in m/s. HVEC and VEC are nhve and nve after synchronisation. Vaexp
  // and Vamod are the transformed-state references taken from HVEC and VEC of the heating rows.
  // HVG and VG are the austenite side, first the model Vg and later the fitted lines. fih and fiv
  // are fractions against Va, fh against Vaexp and fv against Vamod.
  std::vector<double> nt, nve, nhve, Va, Vg, HVEC, VEC, Vaexp, Vamod, HVG, VG, fih, fiv, fh, fv;
  void size(int rows) {
    n = rows;
    // A series added to Work must join this list too, or indexing it from 1 to n would run past an
    // empty vector. Rows that a later step skips stay at 0.
    for (auto* v : {&nt, &nve, &nhve, &Va, &Vg, &HVEC, &VEC, &Vaexp, &Vamod, &HVG, &VG, &fih, &fiv, &fh, &fv})
      v->assign(static_cast<std::size_t>(rows + 1), 0.0);
  }
  double max_t() const {
    // Starting from minus infinity lets the first finite reading win, whatever its sign.
    double mx = -std::numeric_limits<double>::infinity();
    for (int i = 1; i <= n; ++i) mx = std::max(mx, nt[i]);
    return mx;
  }
  int first_at_max() const {
    // The exact comparison works because mx is a copy of one of the entries. Taking the first
    // match puts ip at the start of a plateau: 1200, 1273, 1273, 1250 gives row 2, so the rows
    // before ip are colder than the peak.
    const double mx = max_t();
    for (int i = 1; i <= n; ++i)
      if (nt[i] == mx) return i;
    return 1;
  }
  // The eleven columns of layout A for row i (velocities in mm/us).
  std::array<double, 10> columns_a(int i) const {
    // The order must follow the header words after nwf; the index itself is added by index_row.
    // The factor 0.001 turns m/s into mm/us, so 5900 becomes 5.9.
    return {nt[i],         nt[i] - 273.0,   Va[i] * 0.001,  Vaexp[i] * 0.001, Vamod[i] * 0.001,
            Vg[i] * 0.001, HVEC[i] * 0.001, VEC[i] * 0.001, HVG[i] * 0.001,   VG[i] * 0.001};
  }
};

// Writes fil(19) whole; false (with a line naming it) when it cannot.
bool write_table(const std::string& name, const std::string& text) {
  if (rt::write_file_atomic(name, text)) return true;
  rt::outln(" ?? " + name + " cannot be written: the velocity lever rule stops here");
  return false;
}

std::string table_a(const Work& w, std::string_view header, int from, int to) {
  std::string s = rt::list(header) + "\n";
  // When from is greater than to, the table is the header alone.
  for (int i = from; i <= to; ++i) s += index_row(i, w.columns_a(i));
  return s;
}

std::string table_b(const Work& w, int from, int to) {
  std::string s = rt::list(velocity_header_b) + "\n";
  for (int i = from; i <= to; ++i) {
    const auto a = w.columns_a(i);
    // Ten columns of layout A plus four fractions. With the index in front a row has 15 numbers,
    // the width smoothed_table expects when it reads the file back.
    std::array<double, 14> v{};
    std::copy(a.begin(), a.end(), v.begin());
    v[10] = w.fih[i];
    v[11] = w.fiv[i];
    v[12] = w.fh[i];
    v[13] = w.fv[i];
    s += index_row(i, v);
  }
  return s;
}

// Heating reference: the heating rows 1..ip-1 keep their own HVEC and VEC;
// every row from ip on takes those of the heating row of nearest
// temperature (the first of equals).
void heating_reference(Work& w) {
  for (int i = 1; i < w.ip; ++i) {
    w.Vaexp[i] = w.HVEC[i];
    w.Vamod[i] = w.VEC[i];
  }
  for (int k = w.ip; k <= w.n; ++k) {
    // Starting at row 1 needs at least one heating row; the callers ensure it by stopping when ip
    // < 2.
    int best = 1;
    // j stops before ip, so a cooling row is matched with a heating row and not with the peak or
    // another cooling row. With heating rows at 900, 950 and 1000 K, a cooling row at 960 K takes
    // the velocities of row 2.
    for (int j = 2; j < w.ip; ++j)
      if (std::abs(w.nt[j] - w.nt[k]) < std::abs(w.nt[best] - w.nt[k])) best = j;
    w.Vaexp[k] = w.Vaexp[best];
    w.Vamod[k] = w.Vamod[best];
  }
}

// Fits the two austenite lines over the data rows of offsets igch..igcl of
// the table (offsets from 0; the header is gnuplot's point 0, so the
// points are the offsets + 1) and sets HVG, VG on rows ip..n-3.
bool austenite_lines(FileTable& fil, Work& w, int igcl, int igch) {
  const std::string fit(rt::trim(fil(14)));
  // Removing the file first means that parameters found after the run come from this run. The
  // status of the gnuplot call is not used, so a leftover file would otherwise pass for a new fit.
  remove_quietly(fit);
  (void)gnuplot::gnuconfig55(names_of(fil), igcl + 1, igch + 1);
  std::array<double, 4> p{};
  const int st = gnuplot::read_print_values(fit, p);
  remove_quietly(fit);
  if (st != 0) {
    rt::outln(" ?? " + fit + " does not hold the four parameters of the austenite lines: no fraction table");
    return false;
  }
  // Each line is given as intercept, then slope: first the pair for HVG, then the pair for VG.
  const double habsi = p[0], hslop = p[1], absi = p[2], slop = p[3];
  for (int i = w.ip; i <= w.n - 3; ++i) {
    const double tc = w.nt[i] - 273.0;
    // The lines are in mm/us over degrees C, like the table, hence tc and the factor 1000. With
    // intercept 6.0 and slope -0.0006, a row at 900 C gets 1000 * (6.0 - 0.54) = 5460 m/s.
    w.HVG[i] = 1000.0 * (hslop * tc + habsi);
    w.VG[i] = 1000.0 * (slop * tc + absi);
  }
  return true;
}

void fractions(Work& w) {
  for (int i = w.ip; i <= w.n - 3; ++i) {
    // Each fraction is the distance from the austenite velocity to the measured one, divided by
    // the distance from austenite to the transformed reference: 0 on the austenite line, 1 on the
    // reference. With HVG 5500, HVEC 5700 and Va 5900 it is -200 / -400 = 0.5. HVG and VG must
    // already hold the fitted lines, or the model velocity would be used in their place.
    w.fih[i] = (w.HVG[i] - w.HVEC[i]) / (w.HVG[i] - w.Va[i]);
    w.fiv[i] = (w.VG[i] - w.VEC[i]) / (w.VG[i] - w.Va[i]);
    w.fh[i] = (w.HVG[i] - w.HVEC[i]) / (w.HVG[i] - w.Vaexp[i]);
    w.fv[i] = (w.VG[i] - w.VEC[i]) / (w.VG[i] - w.Vamod[i]);
  }
}

// Layout B read back, every column smoothed over five rows, layout C
// written and drawn.
bool smoothed_table(FileTable& fil, int d) {
  const std::string name(rt::trim(fil(19)));
  const auto text = rt::read_file(name);
  std::vector<double> rows;
  if (!text) {
    rt::outln(" ?? " + name + " cannot be read back: no smoothed table");
    return false;
  }
  if (const std::string problem = read_rows(*text, name, 1, d, 15, rows); !problem.empty()) {
    rt::outln(problem);
    return false;
  }
  std::vector<std::array<double, 15>> out(static_cast<std::size_t>(std::max(d, 0)));
  for (int j = 0; j < 15; ++j) {
    rt::Array1<double> col, sm;
    col.allocate(std::max(d, 1));
    sm.allocate(std::max(d, 1));
    // rows is flat, one table row after the other: column j of row k sits at (k - 1) * 15 + j, so
    // row 2 starts at index 15.
    for (int k = 1; k <= d; ++k) col(k) = rows[static_cast<std::size_t>((k - 1) * 15 + j)];
    int fdim = 0;
    // With fewer than five rows the smoothing is skipped and sm is not read either, because k <= d
    // - 4 then holds for no row.
    if (d >= 5) mathbox::smooth2(5, col, sm, d, fdim);
    for (int k = 1; k <= d; ++k)
      out[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(j)] = k <= d - 4 ? sm(k) : col(k);
  }
  std::string s = rt::list(velocity_header_b) + "\n";
  std::vector<rt::Item> items;
  // Stopping at d - 5 means that the rows written all carry smoothed values. 20 rows read give 15
  // written, and five or fewer leave only the header.
  for (int k = 1; k <= d - 5; ++k) {
    items.clear();
    for (double v : out[static_cast<std::size_t>(k - 1)]) items.emplace_back(v);
    s += rt::list_record(items) + "\n";
  }
  // This replaces layout B on disk by layout C under the same name, so the unsmoothed fractions
  // are no longer in the file afterwards.
  if (!write_table(name, s)) return false;
  (void)gnuplot::gnuconfig56(names_of(fil));
  return true;
}

// Shows the folder's files (ls -o in the folder) and asks the name of one
// (asked again while it names no file there); false at end of input, for an
// empty answer or when the folder is missing (with a line naming it).
bool pick_in_folder(const std::string& folder, std::string_view prompt, std::string& name) {
  if (!fs::is_directory(folder)) {
    rt::outln(" ?? The folder " + folder + " does not exist");
    return false;
  }
  rt::RunOptions opt;
  // Running ls inside the folder lists bare names, which is the form the answer must have: the
  // folder is put in front of it below.
  opt.cwd = folder;
  (void)rt::run({"ls", "-o"}, opt);
  for (;;) {
    rt::out(prompt);
    if (const editbox::TypedName st = editbox::read_typed_name(name); st != editbox::TypedName::Given) {
      rt::outln(st == editbox::TypedName::EndOfInput ? " End of input: the velocity lever rule stops here"
                                                     : " ?? No file name");
      return false;
    }
    std::error_code ec;
    // The overload with an error code returns false instead of throwing when the path cannot be
    // examined, so such an answer only leads to another prompt.
    if (fs::is_regular_file(folder + "/" + name, ec)) return true;
    rt::outln(" ?? " + folder + "/" + name + " does not exist: give the name of a file of the list");
  }
}

// Reads the heating file: the rows after line 1, seven numbers each;
// temperature (column tcol, C) to K, velocities (6, 7; mm/us) to m/s.
bool read_heating_file(const std::string& path, int tcol, std::vector<double>& ft, std::vector<double>& fv,
                       std::vector<double>& fh) {
  int rows = 0, ndim = 0, nc = 0;
  // Mode 3 counts the numeric rows only: the heating files are tables of
  // their own, not result tables whose second row the other modes look for.
  if (!zupelfilsiz(path, rows, ndim, nc, 3)) return false;
  const auto text = rt::read_file(path);
  if (!text) {
    rt::outln(" ?? " + path + " cannot be read");
    return false;
  }
  std::vector<double> v;
  if (const std::string problem = read_rows(*text, path, 1, rows, 7, v); !problem.empty()) {
    rt::outln(problem);
    return false;
  }
  for (int r = 0; r < rows; ++r) {
    // tcol counts from 1; fracvel3 passes 2 and fracvel2 passes 3. For the second row (r = 1) and
    // tcol 3 the index is 9. 850 C becomes 1123 K, with the same 273.0 that is subtracted again
    // when tables are written.
    ft.push_back(v[static_cast<std::size_t>(r * 7 + tcol - 1)] + 273.0);
    fv.push_back(v[static_cast<std::size_t>(r * 7 + 5)] * 1000.0);
    fh.push_back(v[static_cast<std::size_t>(r * 7 + 6)] * 1000.0);
  }
  return true;
}

// Heating choice: 1 or 2 (or 0 where allowed); asked again otherwise.
// -1 at end of input.
int heating_choice(bool with_exit) {
  for (;;) {
    if (with_exit)
      rt::out(
          rt::fmt("(' HEATING PORTION : ',//,'1 - Use same file ',//,'2 - Load IN_file ',//,'0 - exit ',//,"
                  "' Selection :',$)"));
    else
      rt::out(rt::fmt(
          "(' HEATING PORTION : ',//,'1 - Use same file ',//,'2 - Load IN_file ',//,' Selection :',$)"));
    int sel = -1;
    const int st = rt::ask(sel);
    if (st < 0) {
      rt::outln(" End of input: the velocity lever rule stops here");
      return -1;
    }
    // An answer that could not be read, or a number not on the menu, falls through to the message
    // and a new prompt. 0 counts only when the exit line was shown.
    if (st == 0 && (sel == 1 || sel == 2 || (with_exit && sel == 0))) return sel;
    rt::outln(" ?? Choose one of the numbers shown");
  }
}

// Asks once for all the values, in the order given. Unlike heating_choice it does not ask again:
// when it returns false the message is already on the console and the caller only has to return.
bool ask_numbers(std::string_view prompt, std::initializer_list<double*> values) {
  rt::out(prompt);
  std::vector<rt::Target> targets;
  for (double* v : values) targets.emplace_back(*v);
  const int st = rt::ask_list(targets);
  if (st == 0) return true;
  // A real that is not finite has had its "?? " line.
  rt::outln(st < 0                       ? " End of input: the velocity lever rule stops here"
            : st == rt::kNotFiniteAnswer ? " The velocity lever rule stops here"
                                         : " ?? The answer must be numbers: the velocity lever rule stops here");
  return false;
}

// Takes the temperature in K, as the searches hold it, and prints it in C, so callers pass their
// bound after adding 273.
void not_found(std::string_view what, double tk) {
  rt::out(rt::fmt("(' ?? No row ',A,' =',F8.1,' C: the velocity lever rule stops here')", what, tk - 273.0));
}

void copy_measurement(Work& w, const rt::Array1<double>& t, const rt::Array1<double>& ve,
                      const rt::Array1<double>& hve, int nwf) {
  // size has to come first: it allocates the series and clears the derived ones. It leaves ip
  // alone, which the callers set once the series is in place.
  w.size(nwf);
  for (int i = 1; i <= nwf; ++i) {
    w.nt[i] = t(i);
    w.nve[i] = ve(i);
    w.nhve[i] = hve(i);
  }
}

void copy_splice(Work& w, const HeatingSplice& s) {
  w.size(s.n);
  for (int i = 1; i <= s.n; ++i) {
    w.nt[i] = s.nt[i];
    w.nve[i] = s.nve[i];
    w.nhve[i] = s.nhve[i];
  }
}

// Row offsets of the fit window over rows ip..n-3: igch at the first row
// colder than gch, igcl from there at the first colder than gcl, both
// counted from row `base`. False (with a line) when a bound is not crossed.
bool fit_window(const Work& w, double gcl, double gch, int base, int& igcl, int& igch) {
  // Rows count from 1, so 0 can stand for a bound not yet found.
  int ih = 0, il = 0;
  for (int i = w.ip; i <= w.n - 3 && ih == 0; ++i)
    if (w.nt[i] < gch + 273.0) ih = i;
  if (ih == 0) {
    not_found("colder than GCH", gch + 273.0);
    return false;
  }
  // Starting at ih keeps igcl from falling before igch. With base 100, a GCH crossing at row 130
  // and a GCL crossing at row 180, the offsets are 30 and 80, and austenite_lines passes points 31
  // and 81.
  for (int i = ih; i <= w.n - 3 && il == 0; ++i)
    if (w.nt[i] < gcl + 273.0) il = i;
  if (il == 0) {
    not_found("colder than GCL", gcl + 273.0);
    return false;
  }
  // A crossing before the first row of the table counts as that row.
  igch = std::max(ih - base, 0);
  // base must be the first row of the table now in fil(19), because the fit counts its points
  // there. fracvel2 searches from ten rows before its base, so a crossing at base - 4 gives 0 and
  // not -4.
  igcl = std::max(il - base, 0);
  return true;
}

}  // namespace

HeatingSplice splice_heating(const std::vector<double>& file_t, const std::vector<double>& file_ve,
                             const std::vector<double>& file_hve, bool limit_1273,
                             const rt::Array1<double>& t, const rt::Array1<double>& ve,
                             const rt::Array1<double>& hve, int nwf) {
  HeatingSplice s;
  std::vector<double> bt(kSpliceRows + 1), bv(kSpliceRows + 1), bh(kSpliceRows + 1);
  const double fmax = file_t.empty() ? 0.0 : *std::max_element(file_t.begin(), file_t.end());
  const double limit = limit_1273 ? 1273.0 : fmax;
  // File rows beyond the buffer size are ignored, although fmax above is taken over the whole
  // file.
  const int rows = std::min<int>(static_cast<int>(file_t.size()), kSpliceRows);
  for (int r = 0; r < rows; ++r) {
    const double tk = file_t[static_cast<std::size_t>(r)];
    // With the 1273 K limit, the rows 1200, 1273, 1250, 1280, 1260 store 1200 and 1250 and stop at
    // 1280. With the file's own maximum as limit, they store 1200, 1273 and 1250 before stopping
    // at 1280.
    if (tk < limit) {
      // Stored one after the other: a row passed over leaves no hole.
      ++s.k;
      bt[s.k] = tk;
      bv[s.k] = file_ve[static_cast<std::size_t>(r)];
      bh[s.k] = file_hve[static_cast<std::size_t>(r)];
    } else if (tk > limit || !limit_1273) {
      break;
    }
  }
  if (s.k == 0) return s;
  // m ends as the number of measurement rows before the first one at the highest temperature, so
  // row m + 1 is the measurement's peak.
  double tmax = -std::numeric_limits<double>::infinity();
  for (int i = 1; i <= nwf; ++i) tmax = std::max(tmax, t(i));
  while (s.m < nwf && t(s.m + 1) != tmax) ++s.m;
  // The file's last heating row is replaced by the measurement's first
  // cooling row; the measurement's last row is not taken.
  int pos = s.k;
  // With k = 3, m = 4 and nwf = 10, rows 5 to 9 go to positions 3 to 7 and n becomes 7. The
  // measurement's peak row lands at position k, which fracvel2 builds on when it hands fractions
  // back.
  for (int i = s.m + 1; i <= nwf - 1 && pos <= kSpliceRows; ++i, ++pos) {
    bt[pos] = t(i);
    bv[pos] = ve(i);
    bh[pos] = hve(i);
  }
  s.n = std::max(pos - 1, s.k - 1);
  // The copies take elements 0 to n, keeping the unused element 0 so that the series stay 1-based.
  s.nt.assign(bt.begin(), bt.begin() + s.n + 1);
  s.nve.assign(bv.begin(), bv.begin() + s.n + 1);
  s.nhve.assign(bh.begin(), bh.begin() + s.n + 1);
  return s;
}

// ---------------------------------------------------------------------------

void fracvel3(FileTable& fil, const rt::Array1<double>& /*ti*/, const rt::Array1<double>& t,
              const rt::Array1<double>& hve, const rt::Array1<double>& ve, const rt::Array1<double>& /*de*/,
              int nwf) {
  const std::string name(rt::trim(fil(16)));
  Work w;
  const int choice = heating_choice(false);
  if (choice < 0) return;
  if (choice == 1) {
    copy_measurement(w, t, ve, hve, nwf);
  } else {
    fil(17) = "Zupel/analysis/Zupel_init/" + name;
    std::string file;
    if (!pick_in_folder(fil(17), " FILE : ", file)) return;
    const std::string path = "Zupel/analysis/Zupel_init/" + name + "/" + file;
    std::vector<double> ft, fv, fh;
    if (!read_heating_file(path, 2, ft, fv, fh)) return;
    const HeatingSplice s = splice_heating(ft, fv, fh, false, t, ve, hve, nwf);
    if (s.n < 2) {
      rt::outln(" ?? " + path + " gives no heating part to splice: the velocity lever rule stops here");
      return;
    }
    copy_splice(w, s);
  }
  // The synchronisation check below reads row 2, so a shorter series cannot go on.
  if (w.n < 2) {
    rt::outln(" ?? Fewer than two rows: the velocity lever rule stops here");
    return;
  }

  double tsync = 0.0;
  for (;;) {
    if (!ask_numbers(rt::fmt("(//,'>> Synchronisation at low temperature ',//,'>> T (C) = ',$)"), {&tsync}))
      return;
    // Each prompt stores a fresh value in C, so 273 is added once per answer. The answer is
    // accepted as soon as the second row is not hotter than it.
    tsync += 273.0;
    if (!(w.nt[2] > tsync)) break;
    rt::outl("Temperature out of the measured range,");
    rt::outl("Indicate higher temperature. ");
  }

  rt::out(rt::fmt("(//,'>> Load attenuation data at 10MHz',/)"));
  std::array<std::string, 6> att;
  att[3] = "Zupel/analysis/3D_spectrum/" + name;
  std::string attfile;
  // The attenuation curve is only shown: without it the dialogue goes on.
  if (pick_in_folder(att[3], rt::fmt("(/,' FILE : ',$)"), attfile)) {
    att[4] = "ls -o";
    att[5] = att[3] + "/" + attfile;
    (void)gnuplot::gnuconfig66(gnuplot::Names(att.data(), att.size()));
  } else if (rt::console_at_end()) {
    return;
  }
  rt::out(rt::fmt(
      "(/,'>> Use the attenuation curve to find the ',' start temperature for the ferrite growth ',/)"));
  double tsync2 = 0.0;
  if (!ask_numbers(rt::fmt("(//,' >> Start temperature for ferrite growth',//,'>> T (C) = ',$)"), {&tsync2}))
    return;
  tsync2 += 273.0;

  // Offsets: the heating series and the measurement at their first row
  // hotter than tsync.
  int ih = 0, im = 0;
  for (int i = 1; i <= w.n && ih == 0; ++i)
    if (w.nt[i] > tsync) ih = i;
  for (int i = 1; i <= std::min(nwf, w.n) && im == 0; ++i)
    if (t(i) > tsync) im = i;
  if (ih == 0 || im == 0) return not_found("hotter than Tsync", tsync);
  for (int i = 1; i <= w.n; ++i) w.Va[i] = model_velocity(1, w.nt[i]);
  // Subtracting these offsets makes the series equal the ferrite model at row ih: with nhve 5950
  // and Va 5900 there, offset_h is 50. The measurement has its own pair from row im, because with
  // choice 2 the heating rows come from another file. With choice 1, ih and im are the same row.
  const double offset_h = w.nhve[ih] - w.Va[ih], offset_v = w.nve[ih] - w.Va[ih];
  const double va_m = model_velocity(1, t(im));
  const double measured_h = hve(im) - va_m, measured_v = ve(im) - va_m;

  const double tmax = w.max_t();
  auto models = [&](int i) {
    w.Va[i] = model_velocity(1, w.nt[i]);
    // The austenite model overwrites the Hill moduli of the ferrite model:
    // each velocity is taken from its own call.
    w.Vg[i] = austenite_model_velocity(w.nt[i]);
    // The model velocity fills the austenite columns until austenite_lines replaces rows ip to n -
    // 3, so the first table and plot show the model there.
    w.HVG[i] = w.VG[i] = w.Vg[i];
  };
  int c = 0;
  for (int i = 1; i <= w.n && w.nt[i] < tmax; ++i) {
    ++c;
    w.HVEC[i] = w.nhve[i] - offset_h;
    w.VEC[i] = w.nve[i] - offset_v;
    models(i);
  }
  // Starting at c, not c + 1, gives the last row before the peak the measurement's offsets as
  // well. The lower bound of 1 matters when the peak is row 1 and c is 0, since element 0 is
  // unused.
  for (int i = std::max(c, 1); i <= w.n; ++i) {
    w.HVEC[i] = w.nhve[i] - measured_h;
    w.VEC[i] = w.nve[i] - measured_v;
    models(i);
  }
  w.ip = w.first_at_max();
  if (w.ip < 2) {
    rt::outln(" ?? No heating row before the highest temperature: the velocity lever rule stops here");
    return;
  }
  // Has to follow the synchronisation, because it copies HVEC and VEC of the heating rows as they
  // stand now.
  heating_reference(w);

  const std::string table(rt::trim(fil(19)));
  // The table starts at ip, the same value given to fit_window as base below; the two must change
  // together.
  if (!write_table(table, table_a(w, velocity_header_a1, w.ip, w.n - 3))) return;
  rt::out(rt::fmt(
      "('>> Use the velocity plot to identify lower and  ','upper bounds for linear regression in the "
      "austenite ',' region during cooling',//,'Indicate below the corresponding temperatures',//,'- GCL "
      ": Gamma region, Cooling, ','Low  bound for lin. reg. (°C)\"',/,'- GCH : Gamma region, Cooling, "
      "','High bound for lin. reg. (°C)\"',/)"));
  (void)gnuplot::gnuconfig54(names_of(fil));
  double gcl = 0.0, gch = 0.0;
  if (!ask_numbers(rt::fmt("('Temperatures  : ',/,'   GCL   GCH    ?')"), {&gcl, &gch})) return;

  int igcl = 0, igch = 0;
  if (!fit_window(w, gcl, gch, w.ip, igcl, igch)) return;
  if (!austenite_lines(fil, w, igcl, igch)) return;
  if (!write_table(table, table_a(w, velocity_header_a2, w.ip, w.n - 3))) return;
  (void)gnuplot::gnuconfig54(names_of(fil));

  double tsync3 = 0.0;
  if (!ask_numbers(
          rt::fmt("(//,' >> Temperature at the end of the linear ','portion during cooling ',//,'>> T (C) "
                  "= ',$)"),
          {&tsync3}))
    return;
  tsync3 += 273.0;
  int i2 = 0, i3 = 0;
  for (int i = w.ip; i <= w.n - 3 && i2 == 0; ++i)
    if (w.nt[i] < tsync2) i2 = i;
  for (int i = w.ip; i <= w.n - 3 && i3 == 0; ++i)
    if (w.nt[i] < tsync3) i3 = i;
  if (i2 == 0) return not_found("colder than the start of ferrite growth", tsync2);
  if (i3 == 0) return not_found("colder than the end of the linear portion", tsync3);
  // These are copies because the first loop below rewrites VEC and HVEC in place, possibly at row
  // i2 itself, while later rows still need the old values.
  const double G2 = w.Vamod[i2], V2 = w.VEC[i2], F2 = w.Vaexp[i2], H2 = w.HVEC[i2];
  const double E3 = w.VG[i3], D3 = w.HVG[i3];
  for (int i = w.ip; i <= w.n - 3; ++i)
    if (w.nt[i] <= tsync3) {
      // Stretches the curve about the austenite line value E3 so that the velocity at i2 lands on
      // its reference G2. With E3 5500, V2 5700 and G2 5800, a velocity of 5600 becomes 5500 + 100
      // * 300 / 200 = 5650, and 5700 becomes 5800.
      w.VEC[i] = E3 + (w.VEC[i] - E3) * (G2 - E3) / (V2 - E3);
      w.HVEC[i] = D3 + (w.HVEC[i] - D3) * (F2 - D3) / (H2 - D3);
    }
  const int last = w.n - 3;
  for (int i = w.ip; i <= last; ++i)
    if (w.nt[i] <= tsync2) {
      // Keeps G2 fixed and stretches the rest so that the last row meets its reference. With G2
      // 5800, VEC[last] 5900 and Vamod[last] 6000, a velocity of 5850 becomes 5800 + 50 * 200 /
      // 100 = 5900. The divisor reads VEC[last] in place, which works because that row is the last
      // one changed.
      w.VEC[i] = G2 + (w.VEC[i] - G2) * (w.Vamod[last] - G2) / (w.VEC[last] - G2);
      w.HVEC[i] = F2 + (w.HVEC[i] - F2) * (w.Vaexp[last] - F2) / (w.HVEC[last] - F2);
    }
  if (!write_table(table, table_a(w, velocity_header_a2, w.ip, w.n - 3))) return;
  (void)gnuplot::gnuconfig54(names_of(fil));

  // Runs after both corrections, since the fractions are taken from the corrected HVEC and VEC.
  fractions(w);
  if (!write_table(table, table_b(w, w.ip, w.n - 3))) return;
  (void)smoothed_table(fil, std::max(w.n - 3 - w.ip + 1, 0));
}

// ---------------------------------------------------------------------------

void fracvel2(FileTable& fil, const rt::Array1<double>& /*ti*/, const rt::Array1<double>& t,
              const rt::Array1<double>& hve, const rt::Array1<double>& ve, const rt::Array1<double>& /*de*/,
              int nwf, rt::Array1<double>& fve, rt::Array1<double>& fhve, double tsync2) {
  const std::string name(rt::trim(fil(16)));
  Work w;
  const int choice = heating_choice(true);
  // Covers the exit choice 0 as well as -1 for end of input, whose message is already out.
  if (choice <= 0) return;
  int m = 0;
  if (choice == 1) {
    copy_measurement(w, t, ve, hve, nwf);
  } else {
    fil(18) = "Zupel/analysis/OutputFile/" + name;
    if (!fs::is_directory(fil(18))) {
      rt::outln(" ?? The folder " + fil(18) + " does not exist: the velocity lever rule stops here");
      return;
    }
    editbox::Listing listing;
    if (!editbox::list_folder(fil(18), {"*.txt"}, "temp.txt", editbox::ListingOrder::ByName, listing)) {
      rt::outln(" ?? The velocity lever rule stops here");
      return;
    }
    std::string file;
    if (!editbox::readtemp(listing, file)) {
      rt::outln(" ?? No summary table chosen: the velocity lever rule stops here");
      return;
    }
    const std::string path = "Zupel/analysis/OutputFile/" + name + "/" + file;
    std::vector<double> ft, fv, fh;
    if (!read_heating_file(path, 3, ft, fv, fh)) return;
    const HeatingSplice s = splice_heating(ft, fv, fh, true, t, ve, hve, nwf);
    if (s.n < 2) {
      rt::outln(" ?? " + path +
                " gives no heating part below 1000 C to splice: the velocity lever rule stops here");
      return;
    }
    copy_splice(w, s);
    m = s.m;
  }
  if (w.n < 2) {
    rt::outln(" ?? Fewer than two rows: the velocity lever rule stops here");
    return;
  }

  // Synchronisation at the second heating row, automatically.
  int is = 0;
  for (int i = 1; i <= w.n && is == 0; ++i)
    if (w.nt[i] > w.nt[2]) is = i;
  if (is == 0) return not_found("hotter than the second row", w.nt[2]);
  const double va_s = model_velocity(1, w.nt[is]);
  // One pair of offsets serves the whole series, spliced rows included. The second loop below
  // therefore gives row c the same values again.
  const double offset_h = w.nhve[is] - va_s, offset_v = w.nve[is] - va_s;
  const double tmax = w.max_t();
  auto models = [&](int i) {
    w.Vg[i] = austenite_model_velocity(w.nt[i]);
    w.HVEC[i] = w.nhve[i] - offset_h;
    w.VEC[i] = w.nve[i] - offset_v;
    w.Va[i] = model_velocity(1, w.nt[i]);
    w.HVG[i] = w.VG[i] = w.Vg[i];
  };
  int c = 0;
  for (int i = 1; i <= w.n && w.nt[i] < tmax; ++i) {
    ++c;
    models(i);
  }
  for (int i = std::max(c, 1); i <= w.n; ++i) models(i);
  w.ip = w.first_at_max();
  if (w.ip < 2) {
    rt::outln(" ?? No heating row before the highest temperature: the velocity lever rule stops here");
    return;
  }

  // Join of the cooling part at tsync2.
  int ia = 0, ij = 0;
  // tsync2 is compared with nt as it was passed, so it must be in K. The first row hotter than it
  // cannot lie after the peak, which makes ia the heating side of the join and ij the cooling
  // side.
  for (int i = 1; i <= w.n && ia == 0; ++i)
    if (w.nt[i] > tsync2) ia = i;
  for (int i = w.ip; ia != 0 && i <= w.n && ij == 0; ++i)
    if (w.nt[i] < tsync2) ij = i;
  if (ia == 0) return not_found("hotter than tsync2", tsync2);
  if (ij == 0) return not_found("after the peak colder than tsync2", tsync2);
  // Lifts the cooling part of VEC so that it meets the heating part at the join: with 5820 at ia
  // and 5790 at ij, 30 m/s is added from ij on. HVEC is not shifted. The rows before ip stay as
  // they are, so heating_reference is not affected.
  const double shift = w.VEC[ia] - w.VEC[ij];
  for (int i = ij; i <= w.n; ++i) w.VEC[i] += shift;
  heating_reference(w);

  const std::string table(rt::trim(fil(19)));
  // The table used for choosing the bounds leaves out the first ten rows from the peak on: with ip
  // 200 it starts at 210. fit_window gets the same first as its base.
  const int first = w.ip + 10, last = w.n - 3;
  if (!write_table(table, table_a(w, velocity_header_a1, first, last))) return;
  rt::out(rt::fmt(
      "('>> Use the velocity plot to identify lower and  ','upper bounds for linear regression in the "
      "austenite ',' region during cooling. Also indicate the ','temperature for synchronisation in the "
      "low temperature',' domain',//,'Indicate below the corresponding temperatures',//,'- GCL : Gamma "
      "region, Cooling, ','Low  bound for lin. reg. (°C)\"',/,'- GCH : Gamma region, Cooling, ','High "
      "bound for lin. reg. (°C)\"',/,'- TSL : Low temperature domain synchronisation, ',/)"));
  (void)gnuplot::gnuconfig54(names_of(fil));
  double gcl = 0.0, gch = 0.0, tsl = 0.0;
  if (!ask_numbers(rt::fmt("('Temperatures (Celcius) : ',/,'   GCL   GCH   TSL ?')"), {&gcl, &gch, &tsl}))
    return;

  int il = 0;
  for (int i = first; i <= last && il == 0; ++i)
    if (w.nt[i] < tsl + 273.0) il = i;
  if (il == 0) return not_found("colder than TSL", tsl + 273.0);
  // After this shift VEC equals Vamod at row il, so frac_VE comes out as 1 there. HVEC moves by
  // the amount found for VEC. Vaexp and Vamod are not recomputed, because they are the level being
  // matched.
  const double low = w.Vamod[il] - w.VEC[il];
  for (int i = 1; i <= w.n; ++i) {
    w.VEC[i] += low;
    w.HVEC[i] += low;
  }
  // The fit works from the table file, so the shifted velocities must be written before
  // austenite_lines runs.
  if (!write_table(table, table_a(w, velocity_header_a1, first, last))) return;

  int igcl = 0, igch = 0;
  if (!fit_window(w, gcl, gch, first, igcl, igch)) return;
  if (!austenite_lines(fil, w, igcl, igch)) return;
  // The table may start at ip only now: the fit offsets were counted from first, so this write has
  // to stay after the fit.
  if (!write_table(table, table_a(w, velocity_header_a2, w.ip, last))) return;
  (void)gnuplot::gnuconfig54(names_of(fil));

  fractions(w);
  if (!write_table(table, table_b(w, w.ip, last))) return;
  int q = 0;
  for (int i = w.ip; i <= w.n - 4; ++i) {
    ++q;
    // With choice 1 series rows and measurement rows are the same. With a splice, the peak at
    // position k came from measurement row m + 1: for k = 40 and m = 25, row 40 has q = 1 and goes
    // to position 26. This rests on the series peak being the splice position.
    const int pos = choice == 1 ? i : m + q;
    if (pos >= 1 && pos <= fve.ubound(1)) fve(pos) = w.fv[i];
    if (pos >= 1 && pos <= fhve.ubound(1)) fhve(pos) = w.fh[i];
  }
  (void)smoothed_table(fil, std::max(last - w.ip + 1, 0));
}

// ---------------------------------------------------------------------------

void fracvel(FileTable& fil, const rt::Array1<double>& ti, const rt::Array1<double>& t,
             const rt::Array1<double>& hve, const rt::Array1<double>& ve, const rt::Array1<double>& de,
             int nwf) {
  const std::string table(rt::trim(fil(19)));
  double tsync = 0.0, tsync1 = 0.0;
  if (!ask_numbers(
          rt::fmt("(//,'The experimental velocity measured ','at Tsync during cooling is adjusted with ',' "
                  "of the velocity of iron in ferrite or in austenite. ',//,'>> Tsync(C) = ',$)"),
          {&tsync}))
    return;
  int sel = 0;
  for (;;) {
    rt::out(rt::fmt(
        "(//,'Precise if Tsync falls in the ferrite or ','austenite region ',//,' 1 - Ferrite',/,' 2 - "
        "Austenite',/,' Selection : ',$)"));
    const int st = rt::ask(sel);
    if (st < 0) {
      rt::outln(" End of input: the velocity lever rule stops here");
      return;
    }
    if (st == 0 && (sel == 1 || sel == 2)) break;
    rt::outln(" ?? Choose one of the numbers shown");
  }
  tsync += 273.0;
  if (!ask_numbers(
          rt::fmt(
              "(//,'The experimental velocity measured ','on heating is used for the evaluation of the ',' "
              "fraction transformed. It is synchonized with ','the Hill average of the velocity of "
              "alpha-iron ','in "
              "order to limit problems related to the presense ','of an hysteresis in the value of velocity "
              "in "
              "ferrite ','on heating and on cooling.',//,'Precise a temperature for synchronisation in the "
              "ferrite',' domain, preferably well below the Curie points of ','the alloy',//,'>> "
              "Tsync_heating(C) = ',$)"),
          {&tsync1}))
    return;
  tsync1 += 273.0;

  int i1 = 0;
  for (int i = 1; i <= nwf && i1 == 0; ++i)
    if (t(i) > tsync) i1 = i;
  if (i1 == 0) return not_found("hotter than Tsync", tsync);
  int k = 0;
  // Skipping 30 rows after the heating crossing keeps scatter around Tsync from being taken for
  // the cooling crossing. With i1 = 50 the search starts at row 80.
  for (int i = i1 + 30; i <= nwf && k == 0; ++i)
    if (t(i) < tsync) k = i;
  if (k == 0) return not_found("colder than Tsync from 30 rows after its crossing on heating", tsync);
  // The menu answer decides which model the cooling curve is tied to at row k: 1 takes ferrite, 2
  // takes austenite.
  const double ref = sel == 1 ? model_velocity(1, t(k)) : austenite_model_velocity(t(k));
  const double offset_h = hve(k) - ref, offset_v = ve(k) - ref;
  // Thickness is half the travel time times the velocity, since the echo crosses the specimen
  // twice. With de = 2 us and a corrected velocity of 5900 m/s it is 0.5 * 0.000002 * 5900 =
  // 0.0059 m, printed as 5.9 mm.
  const double th1 = 0.5 * de(i1) * 0.000001 * (hve(i1) - offset_h);
  const double th2 = 0.5 * de(i1) * 0.000001 * (ve(i1) - offset_v);

  const auto sz = static_cast<std::size_t>(nwf + 1);
  std::vector<double> Va(sz), Vg(sz), Hvec(sz), Hve(sz), Vaexp(sz), Vaexp1(sz);
  for (int i = 1; i <= nwf; ++i) {
    Va[i] = model_velocity(1, t(i));
    Vg[i] = austenite_model_velocity(t(i));
    Hvec[i] = hve(i) - offset_h;
    Hve[i] = ve(i) - offset_v;
  }
  double tmax = -std::numeric_limits<double>::infinity();
  for (int i = 1; i <= nwf; ++i) tmax = std::max(tmax, t(i));
  int ip = 1;
  while (ip < nwf && t(ip) != tmax) ++ip;
  std::string out = rt::list(velocity_header_fracvel) + "\n";
  // Writes the header alone, so that rows from an earlier call do not remain in the table file
  // when this one cannot give results.
  auto out_of_range = [&] {
    rt::outl("Tsync_heating(C) out of measurement range");
    (void)write_table(table, out);
  };
  // The lever rule needs a heating row before the peak and a cooling row after it.
  if (ip == nwf || ip == 1) return out_of_range();
  for (int i = 1; i < ip; ++i) {
    Vaexp[i] = Hvec[i];
    Vaexp1[i] = Hve[i];
  }
  // Row ip gets no reference and keeps 0, which is why the loops below also start at ip + 1.
  for (int K = ip + 1; K <= nwf; ++K) {
    int best = 1;
    for (int j = 2; j < ip; ++j)
      if (std::abs(t(j) - t(K)) < std::abs(t(best) - t(K))) best = j;
    Vaexp[K] = Vaexp[best];
    Vaexp1[K] = Vaexp1[best];
  }
  int is = 0;
  for (int i = ip + 1; i <= nwf && is == 0; ++i)
    if (t(i) < tsync1) is = i;
  if (is == 0) return out_of_range();
  // Moves the carried heating velocities onto the ferrite model at row is: with Vaexp 5950 and Va
  // 5900 there, 50 is taken off every cooling row. S1 and S2 are read before the loop because it
  // changes Vaexp[is] and Vaexp1[is] too.
  const double S1 = Vaexp[is] - Va[is], S2 = Vaexp1[is] - Va[is];
  for (int i = ip + 1; i <= nwf; ++i) {
    Vaexp[i] -= S1;
    Vaexp1[i] -= S2;
  }
  for (int i = ip + 1; i <= nwf; ++i) {
    // 1200 K is 927 C. The negated test also drops a row whose temperature is not a number.
    if (!(t(i) < 1200.0)) continue;
    // With Vg 5500, Hvec 5800 and Va 5900, f1 is 300 / 400 = 0.75. f2 puts the synchronised
    // heating velocity in place of the model, and f3 does the same with the Hve pair. At row is
    // the shift makes Vaexp equal Va, so f1 and f2 agree there.
    const double f1 = (Hvec[i] - Vg[i]) / (Va[i] - Vg[i]);
    const double f2 = (Hvec[i] - Vg[i]) / (Vaexp[i] - Vg[i]);
    const double f3 = (Hve[i] - Vg[i]) / (Vaexp1[i] - Vg[i]);
    out += index_row(
        i, std::array<double, 11>{ti(i), t(i) - 273.0, Va[i] * 0.001, Vaexp[i] * 0.001, Vaexp1[i] * 0.001,
                                  Vg[i] * 0.001, Hve[i] * 0.001, Hvec[i] * 0.001, f1, f2, f3});
  }
  if (!write_table(table, out)) return;
  rt::out(
      rt::fmt("('>> Expected Specimen Thickness, ',' Dilation corrected value (mm) = ',F7.3,/,'>> Expected "
              "Specimen Thickness, ',' Modeled value (mm) = ',F7.3,/)",
              th1 * 1000.0, th2 * 1000.0));
  (void)gnuplot::gnuconfig52(names_of(fil));
}

}  // namespace zupelbox

/*
 * Prints alloy compositions and read errors for the MAP front-ends, and drives each of them
 * through one fixed sequence. run takes an Item whose steps are callbacks and leaves at the first
 * one that returns false, so later steps can rely on what earlier ones computed. Tables are
 * written in the order of the list; one that fails ends the run, while those committed before it
 * stay on disk. The figure comes last, after the script step has reported success.
 */
#include "models/metmod_map_run.h"

#include <filesystem>
#include <string>

#include "core/format.h"
#include "core/scratch.h"
#include "plots/gnuplot_runners.h"

namespace metmod::mapitem {

namespace fs = std::filesystem;

rt::Array1<double> steel(double c, double si, double mn, double ni, double mo, double cr, double v, double fe) {
  rt::Array1<double> a;
  a.allocate(8);
  const double vals[8] = {c, si, mn, ni, mo, cr, v, fe};
  for (int i = 1; i <= 8; ++i) a(i) = vals[i - 1];
  return a;
}

rt::Array1<double> x80() { return steel(0.06, 0.11, 1.65, 0.40, 0.24, 0.07, 0.004, 97.466); }

// Whatever c(8) held is overwritten. For the X80 values the first seven add up to 2.534, which
// leaves 97.466 for iron.
void iron_by_difference(rt::Array1<double>& c) {
  double s = 0;
  for (int i = 1; i <= 7; ++i) s += c(i);
  c(8) = 100.0 - s;
}

void composition_heading(Unit unit, int empty) {
  for (int i = 0; i < empty; ++i) rt::outln();
  rt::outl("Alloy compositions ");
  rt::outln();
  rt::outl(std::string("     C      Si      Mn      Ni      Mo     ") + "Cr      V     Fe     " +
           (unit == Unit::wt ? "(wt%)" : "(at%)"));
}

void composition(const rt::Array1<double>& c, Unit unit, int empty, bool gap, int n) {
  composition_heading(unit, empty);
  std::vector<rt::Item> items;
  for (int i = 1; i <= n; ++i) items.emplace_back(c(i));
  rt::out(rt::format(gap ? "(8F8.4,/)" : "(8F8.4)", items));
}

void read_failed(int status, std::string_view expected) {
  if (status < 0)
    rt::outl("?? end of input where " + std::string(expected) + " was expected; back to the MAP menu");
  else
    rt::outl("?? " + std::string(expected) + " expected as numbers; back to the MAP menu");
}

namespace {

// Writes one table complete or not at all.
bool write_table(const Table& t) {
  rt::AtomicWriter w(fs::path(kFolder) / t.name);
  w.list(t.header);
  if (!t.rows(w)) return false;  // the writer leaves no file behind
  if (!w.commit()) {
    rt::outl("?? " + w.error());
    return false;
  }
  return true;
}

}  // namespace

void run(const Item& item) {
  rt::out(item.help);
  if (item.read && !item.read()) return;
  if (item.result && !item.result()) return;
  if (!item.tables.empty()) {
    std::error_code ec;
    // The error_code overload does not throw; a folder that is missing or cannot be examined gives
    // false.
    if (!fs::is_directory(kFolder, ec)) {
      rt::outl("?? the result folder " + std::string(kFolder) + " is missing; no table written");
      return;
    }
    for (const Table& t : item.tables)
      if (!write_table(t)) return;
  }
  if (!item.script) return;
  if (item.script() != gnuplot::run_ok) return;  // the script procedure said why
  (void)gnuplot::rungplot(rt::scratch("gnu_scr/plotcalcul") + std::to_string(item.figure) + ".sh");
  // Reached whatever status rungplot returned.
  gnuplot::closegplot();
}

}  // namespace metmod::mapitem

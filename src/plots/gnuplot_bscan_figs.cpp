/*
 * Draws a b-scan table as a colour map through gnuplot. Both public functions go through bscan and
 * differ only in script path and vertical axis label.
 */
#include "plots/gnuplot_bscan_figs.h"

#include <string>

#include "core/scratch.h"
#include "core/text.h"
#include "plots/gnuplot_report_copies.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_script.h"

namespace gnuplot {

namespace {

// Longest table path the exports hand over.
constexpr std::size_t kTablePathLimit = 200;

// Trims the path first, so padding does not count towards the limit. A refused path returns before
// the Script is constructed.
int bscan(std::string_view filename, std::string_view script, std::string_view ylabel) {
  const std::string table(rt::trim(filename));
  if (!path_fits(table, kTablePathLimit, "The b-scan table path")) return run_not_written;
  Script sc(script);
  sc.line("reset");
  sc.line("# gnuplot " + std::string(script));
  // A gnuplot string variable holding the path; splot below reads the file through it.
  sc.line("spec1 = " + qfile(table));
  sc.line("set term png font \"Times\" 24 size 1000,1000 enhanced");
  sc.line("set output " + qfile(table + ".png"));
  sc.line("set xlabel \"weld line (mm)\"");
  sc.line("set ylabel \"" + std::string(ylabel) + "\"");
  sc.line("set grid");
  sc.line("set size ratio 0.5");
  sc.line(
      "set palette defined (0 \"#2a2a2a\", 1 \"#0363e1\",2 \"#1485d4\", 3 \"#06a7c6\", 4 \"#38b99e\", "
      "5 \"#92bf73\", 6 \"#d9ba56\", 7 \"#fcce2e\", 8 \"#f9fb0e\")");
  // Views the surface from straight above, so the third column shows only as palette colour and
  // the plot looks flat.
  sc.line("set pm3d map");
  sc.line("splot \\");
  sc.line("spec1  u 1:2:3 w p pt 5 ps 1 palette notitle");
  return run3(sc);
}

}  // namespace

int gnu_bscan_time(std::string_view filename) {
  return bscan(filename, rt::scratch("gnu_scr/gnu_b-scan_time.sh"), "Time (us)");
}

int gnu_bscan_frequency(std::string_view filename) {
  return bscan(filename, rt::scratch("gnu_scr/gnu_b-scan_frequency.sh"), "Frequency (MHz)");
}

}  // namespace gnuplot

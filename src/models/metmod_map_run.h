// metmod: what the MAP front-ends share: the X80 reference steel, the
// composition printouts, the free-format reads that give up with a "?? "
// line, and the one sequence every front-end runs (help, inputs, routine and
// console result, tables under ./MAP_VAPH/, figure).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/array.h"
#include "core/console.h"
#include "core/files.h"

namespace metmod::mapitem {

// The folder of the tables (it ships with the installation; never created).
inline constexpr std::string_view kFolder = "./MAP_VAPH/";
// Carbon-carbon interaction energy in ferrite where it is not asked (J/mol).
inline constexpr double kW1 = 48570.0;

// The X80 reference steel: C, Si, Mn, Ni, Mo, Cr, V, Fe in wt%.
rt::Array1<double> x80();
// An eight-element composition of the given values.
rt::Array1<double> steel(double c, double si, double mn, double ni, double mo, double cr, double v, double fe);
// Fe = 100 - (sum of the first seven).
void iron_by_difference(rt::Array1<double>& c);

enum class Unit { wt, at };
// The heading: `empty` empty lines, "Alloy compositions ", an empty line and
// the column line ending in "(wt%)" or "(at%)".
void composition_heading(Unit unit, int empty = 2);
// The heading and the values of c (the first n) in "(8F8.4)", or in
// "(8F8.4,/)" when `gap` (an empty line after them).
void composition(const rt::Array1<double>& c, Unit unit, int empty = 2, bool gap = false, int n = 8);

// The "?? " line of a read that failed (status > 0: a word, < 0: the end of
// input), naming what was expected.
void read_failed(int status, std::string_view expected);
// One free-format read of the targets (it may span lines; a "/" keeps the
// rest); false after the "?? " line when it fails.
template <class... T>
bool read(std::string_view expected, T&... t) {
  const int st = rt::ask(t...);
  if (st == 0) return true;
  read_failed(st, expected);
  return false;
}

// One table of a front-end: its name under ./MAP_VAPH/, its header (a
// free-form line) and its rows. rows returns false to give the table up
// (nothing is kept, no figure follows).
struct Table {
  std::string name;
  std::string header;
  std::function<bool(rt::AtomicWriter&)> rows;
};

// One front-end. Every step but the help may be left empty.
struct Item {
  std::string_view help;           // one write, as it stands
  std::function<bool()> read;      // the inputs; false: back to the menu
  std::function<bool()> result;    // the routine and its console result; false: refused
  std::vector<Table> tables;       // written complete or not at all
  int figure = 0;                  // the number N of ./bin/gnu_scr/plotcalculN.sh
  std::function<int()> script;     // writes that script (a gnuplot::gnuconfigN)
};

// help -> read -> result -> tables -> figure (script, rungplot, closegplot).
// Stops at the first step that gives up; a missing ./MAP_VAPH/ is named in a
// "?? " line before any table.
void run(const Item& item);

}  // namespace metmod::mapitem

/*
 * Runs three console menus from tables that pair an item number with its text and a function. One
 * loop builds the text, reads an answer and calls the matching function; the top table holds vaph
 * and map themselves, so a submenu is a nested run of the same loop, and its return brings back
 * the menu above. vaph owns the arrays and numbers that some of its models fill, and lends them by
 * reference. The grids of the single-torch simulation are static instead and outlive the menu.
 */
#include "models/metmod_menus.h"

#include <algorithm>

#include "core/array.h"
#include "core/console.h"
#include "models/metmod_grain_growth.h"
#include "models/metmod_haz.h"
#include "models/metmod_map_items.h"
#include "models/metmod_rosenthal.h"
#include "models/metmod_simulator.h"

namespace metmod {

namespace {
constexpr std::string_view kDashes = " -----------------------------------------------------";
}  // namespace

std::string model_menu_text(std::string_view title, const std::vector<ModelItem>& items) {
  std::string s = "\n    \n";
  s += title;
  s += "\n\n";
  for (const ModelItem& it : items) {
    s += "    ";
    s += it.text;
    s += "\n\n";
  }
  s += "     Selection : ";
  return s;
}

void walk_model_menu(std::string_view title, const std::vector<ModelItem>& items) {
  const std::string text = model_menu_text(title, items);
  // The highest number, not the count of items, is the limit, so a table need not be sorted. With
  // an empty table the limit stays 0 and every positive answer is reported as not available.
  int last = 0;
  for (const ModelItem& it : items) last = std::max(last, it.number);
  for (;;) {
    rt::out(text);
    int answer = 0;
    const int st = rt::ask(answer);
    // End of input leaves as 0 does, so the menus above leave too.
    if (st < 0) return;
    if (st > 0) continue;
    rt::outln(kDashes);
    if (answer <= 0) return;
    if (answer > last) {
      rt::outl(">> Not available");
      continue;
    }
    // The first item with this number and a non-empty function runs. A number missing from the
    // table, or one without a function, runs nothing and the loop shows the menu again.
    for (const ModelItem& it : items)
      if (it.number == answer && it.call) {
        it.call();
        break;
      }
  }
}

void metmodel() {
  walk_model_menu("--+-- Physical Metallurgy Models---------------------",
                  {{0, " 0 : Exit", nullptr}, {1, " 1 : V A P H", vaph}, {2, " 2 : M A P", map}});
}

namespace {

// The single-torch grids and cycles: kept for the whole program run.
constexpr int kGrid = 10000;
// Columns of tt, one per position across the HAZ; vaph asks for 80 of them.
constexpr int kMaxPositions = 100;
struct StaticRosenthal {
  rt::Array1<double> radius, ti;
  rt::Array2<double> tt;
  StaticRosenthal() {
    radius.allocate(kGrid);
    ti.allocate(kGrid);
    tt.allocate(kGrid, kMaxPositions);
  }
};
// The static local is built on the first call, so the table of 10000 x 100 doubles (8 MB) takes no
// memory until item 9 is chosen. Callers must bind the result by reference, or they would fill a
// copy.
StaticRosenthal& single_torch() {
  static StaticRosenthal s;
  return s;
}

}  // namespace

void vaph() {
  // What the models hand back to the menu, held while it runs.
  rt::Array1<double> gg_ti, gg_t, gg_d;
  int gg_n = 0;
  rt::Array1<double> y9, tpr9;
  rt::Array1<double> y12, ti12, tpr12, tpr2_12;
  rt::Array2<double> t12;
  int sel = 0;
  double heat_inp = 0, ti8_5 = 0, t0 = 0, mz = 0, haz = 0, intreg = 0;
  std::string gname, fname;
  // The lambdas capture the locals above by reference. That holds because walk_model_menu calls
  // them before vaph returns; this table must not outlive the function.
  const std::vector<ModelItem> items = {
      {0, " 0 : Exit", nullptr},
      {1, " 1 : Frequency count on data ", [] { rt::outl(">> Not available"); }},
      {2, " 2 : Quicksim Script ", quicksim3},
      {3, " 3 : Stress Flow Curve ", stressflow},
      {4, " 4 : Micro_FerStart ", micro_ferstart},
      {5, " 5 : Micro_BainStart ", micro_bainstart},
      {6, " 6 : Fraction transformed Calculation ", frac_trans},
      {7, " 7 : Austenite Grain Growth ", [&] { austegg(gg_ti, gg_t, gg_d, gg_n); }},
      {8, " 8 : Austenite Grain Growth - Heating step", contheat},
      {9, " 9 : Rosenthal simulation",
       [&] {
         // The 0 passed as s selects the fixed file names and the extra 3D table, and rosenthal
         // then hands y9 and tpr9 back released.
         StaticRosenthal& r = single_torch();
         rosenthal(r.radius, r.tt, r.ti, 80, y9, tpr9, 0, heat_inp, ti8_5, t0, mz, haz, intreg, gname, fname);
       }},
      {10, " 10: Micro 2 (Single Rosenthal scenario)", micro2},
      {11, " 11: Dual Torch scenario Micro 3", micro3},
      {12, " 12: Rosenthal simulation Dual Torch",
       [&] { rosenthal3(y12, t12, ti12, kGrid, 80, sel, tpr12, tpr2_12); }},
      {13, " 13: Ferrite Start Without Nb", ferstart_withoutnb},
      {14, " 14: Micro 1", micro},
  };
  walk_model_menu("--+-- VAPH ---------------------------------------", items);
  // The arrays release themselves as the menu returns.
}

void map() {
  // These procedures share no data with the menu, so plain functions go into the table without
  // lambdas.
  walk_model_menu(
      "--+-- MAP ---------------------------------------",
      {{0, " 0 : Exit", nullptr},
       {1, " 1 : Paraequilibrium Ae3 temperature low alloy steel. ", steel_aa3},
       {2, " 2 : Kinetics of formation of bainitic ferrite during continuous cooling. ", steel_cool},
       {3, " 3 : Parabolic thickening rate constant", steel_all3},
       {4,
        " 4 : Heterogeneous nucleation rate for allotriomorphic ferrite nucleating at austenite grain "
        "boundaries.",
        steel_nuc},
       {5, " 5 : Parabolic thickening constant for the growth of allotriomorphic ferrite.", steel_allsol},
       {6, " 6 : C curve for the transformation from austenite to bainite.", steel_baintt},
       {7, " 7 : Strength, weld, microstructure, secondary hardening, molybdenum.", strenex},
       {8, " 8 : Critical driving force for the bainite reaction and Carbon concentration at the To", steel_mucg},
       {9, " 9 : Cooling of a fusion zone of a steel weld", steel_tim},
       {10,
        " 10 : Volume fractions of the microstructures formed in low-alloy steel weld deposits during cooling",
        steel_an2},
       {11, " 11 : Volume Fractions of allotriomorphic ferrite formedduring continuous cooling", steel_avolf},
       {12, " 12 : Volume fractions of bainitic ferrite, , martensite ,and retained austenite", steel_bainca},
       {13,
        " 13 : To calculate the diffusivity of carbon in austenite as a function of carbon concentration and "
        "temperature.",
        steel_diffus},
       {14, " 14 : Heterogeneous activation energy barrier to nucleation on a planar grain boundary", steel_gbpot},
       {15, " 15 : Time required to form a given volume fraction of Widmanstätten ferrite or bainite.",
        steel_cctsolve},
       {16,
        " 16 : Calculate the carbon concentration and the lattice parameter of carbon-enriched austenite",
        steel_param2},
       {17, " 17 : Calculate the martensite and bainite start-temperatures.", steel_bsms},
       {18, " 18 : Convert TTT into CCT diagram.", steel_ttt_cct}});
}

}  // namespace metmod

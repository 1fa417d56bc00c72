// The ten MAP front-ends that tabulate their quantity over a sweep into
// ./MAP_VAPH/ and show it as a figure.
#include <cmath>
#include <string>

#include "core/array.h"
#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "materials/matprop_single.h"
#include "models/map_carbon.h"
#include "models/map_displacive.h"
#include "models/map_paraeq.h"
#include "models/map_steel.h"
#include "models/mapex_bainite.h"
#include "models/mapex_kinetics.h"
#include "models/mapex_weld.h"
#include "models/metmod_map_items.h"
#include "models/metmod_map_run.h"
#include "models/metmod_map_sweeps.h"
#include "plots/gnuplot_steel_figs.h"
#include "services/editbox_progress.h"

namespace metmod {

using mapitem::composition;
using mapitem::Item;
using mapitem::read;
using mapitem::Table;
using mapitem::Unit;

namespace {

// E15.8 gives eight digits after the point and an exponent: 301 becomes 0.30100000E+03 after one
// leading blank. The quoted ', ' separates the columns, so the number of E15.8 fields has to match
// the number of values handed to write.
constexpr std::string_view kThreeColumns = "(E15.8,', ',E15.8,', ',E15.8)";
constexpr std::string_view kFiveColumns = "(E15.8,', ',E15.8,', ',E15.8,', ',E15.8,', ',E15.8)";

// Fills the second argument of map_steel_omega, which no caller here reads back. The vector is
// sized to eight elements but given no values, so nothing may take a number from it.
rt::Array1<double> unused_vector() {
  rt::Array1<double> k;
  k.allocate(8);
  return k;
}

// One point of the bainite C curve, on the console and in the table.
void c_curve_point(rt::AtomicWriter& w, double kelvin, double time) {
  // Callers pass kelvin and both outputs show degrees C. The console row appears at once, while
  // the table row becomes part of a file only when the writer commits; a table given up later
  // leaves its console rows on the screen.
  rt::outf("(F10.1,11X,F10.4)", kelvin - 273, time);
  w.write("(E15.8,', ',E15.8)", kelvin - 273, time);
}

// The text is printed just before the input is awaited, so its closing lines act as the prompt.
// The example line follows the order in which steel_diffus reads: seven alloying elements, iron,
// then the temperature.
constexpr std::string_view kDiffusHelp = R"(STEEL_DIFFUS 

 Purpose
   Diffusivity of carbon in austenite as a function of the carbon
   concentration and the temperature, accounting for the effect of C, Mn,
   Si, Ni, Mo, Cr and V on the activity of carbon in austenite.

 Reference
   H. K. D. H. Bhadeshia, Metal Science 15 (1981) 477-479.

 Parameters
   T    absolute temperature (typed in degrees C, 273 is added)
   CWT  concentrations of C, Si, Mn, Ni, Mo, Cr, V in wt%; the eighth
        element is iron, taken by difference
   DIF  (output) diffusivity of carbon in austenite, m2/s

 Example
 ---------  X80  ---------
   0.06  0.11  1.65  0.40  0.24  0.07  0.004  97.4660  727

 Alloy compositions 
     C      Si      Mn      Ni      Mo     Cr      V   (wt%)    Temperature (C)
)";

constexpr std::string_view kParam2Help = R"(STEEL_PARAM2 

 Purpose
   Lattice parameter and carbon concentration of the austenite that is
   enriched in carbon as ferrite forms. Two equations are solved by
   iteration: the lattice parameter of the austenite after its carbon
   enrichment (3.3 A of lattice-parameter change per unit carbon), and the
   balance of carbon between ferrite and austenite. The iteration stops
   when a step changes the result by less than 1E-10.

 References
   D. J. Dyson and B. Holmes, J. Iron Steel Inst. 208 (1970) 469-474.
   H. K. D. H. Bhadeshia, Bainite in Steels, Institute of Materials (2001).

 Input
   VA      volume fraction of ferrite
   XBAR    average carbon concentration of the steel, wt%
   XALPHA  carbon concentration of the ferrite, wt%
   T       temperature, degrees C (the lattice parameters of austenite and
           ferrite and the expansion coefficient of austenite are taken at
           this temperature)
 Output
   lattice parameter of the enriched austenite (Angstroms) and its carbon
   concentration (wt%); the table gives both for ferrite fractions
   0.01 to 0.99.

 Example
   0.7    0.06    0.01    600.0
   VA     XBAR    XALPHA  T
)";

// Nothing is typed for this front-end. The parameters listed here are constants of steel_ttt_cct
// or come from the computed C curve, and they stand in the order of the first six arguments of
// map_steel_ttt_to_cct.
constexpr std::string_view kTttCctHelp = R"(STEEL_TTT_CCT

 Purpose
   Converts a TTT curve into a CCT curve with Scheil's additive rule: the
   cooling curve is cut into small isothermal steps and transformation
   starts when the sum of dt/tau(T) over the steps reaches 1, tau(T) being
   the incubation time of the TTT curve at the temperature of the step.
   Here the TTT curve is the bainite C curve of the X80 steel.

 References
   E. Scheil, Arch. Eisenhuettenwes. 8 (1935) 565-567.
   H. K. D. H. Bhadeshia, Bainite in Steels, Institute of Materials (2001).

 Parameters of the conversion routine
   IINFORM  1: TTT points every 20 C, filled at every degree; 2: the points
            as they are
   IPAIRS   number of TTT points
   THEQU    temperature from which time is counted (C)
   PAE3     paraequilibrium Ae3 temperature (C)
   MS       martensite-start temperature (C)
   ISWITCH  1 clears the arrays first
 Errors
   - a TTT format other than 1 or 2
   - a number of points or temperatures outside the accepted range
)";

constexpr std::string_view kBainttHelp = R"(For a given steel composition, MAP_STEEL_BAINTT
 calculates the C curve of the transformation from austenite to bainite:
 the time at which bainite starts at each temperature of a range. The
 magnetic and the non-magnetic temperature shifts of the free-energy change
 of iron are taken from the composition.

 Reference
   H. K. D. H. Bhadeshia, Metal Science 16 (1982) 159-165.

 JT      temperature interval (K)
 JTHIGH  highest temperature (K)
 JTLOW   lowest temperature (K)
 W1      carbon-carbon interaction energy in ferrite (J/mol)
)";

constexpr std::string_view kMucgHelp = R"(This subroutine uses the steel composition and 
 the temperature to calculate the chemical driving force for the nucleation
 of bainite, Gmax = RT ln(acf/aca), from the carbon activities in ferrite
 (acf) and austenite (aca), and the carbon concentration at the To' line.
 It uses the interaction energy and the temperature shifts of the
 composition, the free-energy change of iron and the To' search.

 Constants of the model
   excess partial molar enthalpy and entropy of carbon
     in austenite  38575 J/mol and 13.48 J/mol/K
     in ferrite   111918 J/mol and 51.44 J/mol/K below 1000 K,
                  105525 J/mol and 45.34521 J/mol/K above
   W1 = 48570 J/mol, carbon-carbon interaction energy in ferrite
   stored energy of bainite 400 J/mol

 The X80 steel is computed from 401 to 647 C.
)";

constexpr std::string_view kTimHelp = R"(MAP_STEEL_TIM calculates the time taken for the
 fusion zone of a weld to cool from HIGHT to LOWT:

   t = (Q eta / C1 (1 - C2)) [(T1 - Ti)^(1-C2) - (T2 - Ti)^(1-C2)]

 with the heat input per length Q = CURR VOLT / VELOC and the arc
 efficiency eta. It comes from the cooling-rate law
 dT/dt = -C1 (T - Ti)^C2 / (Q eta).

 Parameters
   HIGHT  start temperature (C)        LOWT  finish temperature (C)
   C1, C2 constants of the law         CURR  current (A)
   VOLT   voltage (V)                  EFF   arc efficiency
   VELOC  welding speed (m/s)          TINT  interpass temperature (C)

 Example
   1400   622   1324.8   1.6   180   34   0.775   0.004   200
   HIGHT  LOWT  C1       C2    CURR  VOLT EFF     VELOC   TINT
)";

constexpr std::string_view kAllsolHelp = R"(The equation linking the parabolic thickening 
 constant ALPHA of allotriomorphic ferrite with the supersaturation
 OMEGA = (XMAX - XGCURR) / (XMAX - XALPHA) is solved through a polynomial
 approximation of the master solution: log10(ALPHA / 2 sqrt(DCOEFFA)) is a
 polynomial of degree six in OMEGA.

 References
   C. Zener, J. Appl. Phys. 20 (1949) 950-953.
   H. K. D. H. Bhadeshia, Progress in Materials Science 29 (1985) 321-386.

 The fit holds up to OMEGA = 0.985; above it IFAIL is set to 1.

 Parameters
   XMAX     mole fraction of carbon in austenite at the interface
   XGCURR   mole fraction of carbon in the austenite far away
   XALPHA   mole fraction of carbon in ferrite
   DCOEFFA  weighted mean diffusivity of carbon in austenite
   TCC      temperature (K)

 Example
   0.027278   0.010200   0.00067211   3.7760E-9   971.15
   XMAX       XGCURR     XALPHA       DCOEFFA     TCC
)";

constexpr std::string_view kNucHelp = R"(>> Calculate the heterogeneous nucleation 
 rate of allotriomorphic ferrite per unit area of austenite grain boundary,
 at grain faces, edges and corners, by classical nucleation theory with
 site and shape factors for each kind of site.

 References
   J. W. Cahn, Acta Metallurgica 4 (1956) 449-459.
   J. W. Christian, The Theory of Transformations in Metals and Alloys,
   Pergamon Press (1975).

 Parameters
   SITE    fraction of the sites that are active
   GSTAR   (output) activation energy of nucleation
   KTEMP   temperature (K)
   GV      free energy change per unit volume (J/m3)
   SIGMA   interfacial energy (J/m2)
   LINEAL  mean lineal intercept of the austenite grains (um)

 Example
   1.E-09   975.   -3.497E7   0.05    62.5
   SITE  KTEMP  GV  SIGMA  LINEAL
)";

constexpr std::string_view kAll3Help = R"(>> MAP_STEEL_ALL3 estimates the three-dimensional 
 parabolic rate constant for the diffusion-controlled growth of spheres
 under local equilibrium at the interface, beside the one-dimensional
 (planar) constant, for the X80 steel.
)";

// The column heading has to stay at the end of the text: steel_cool prints the seven X80 values
// directly under it as the first act of its read step.
constexpr std::string_view kCoolHelp =
    ">> Volume fraction of bainite formed during continuous"
    "cooling"
    R"(
 The cooling curve is cut into fifty isothermal steps (the Scheil method);
 in each step the bainite formed isothermally is found by integration of
 the overall kinetics, from the fraction already there.

 References
   E. Scheil, Arch. Eisenhuettenwes. 8 (1935) 565-567.
   H. K. D. H. Bhadeshia, Bainite in Steels, Institute of Materials (2001).

 INPUT:
 Alloy compositions AC
      C      Si      Mn      Ni      Mo      Cr      V   (wt%)
)";

}  // namespace

namespace {

// The 1D and 3D thickening constants of the X80 steel at t (K); xbar, w and
// d are those of the composition at t.
struct Thickening {
  // alpha and dum1 come from the planar routine, alpha3 and dum3 from the one for spheres. The
  // table header calls the two dum columns err1d and err3d. The fields are zero until at() has
  // run.
  double xbar = 0, w = 0, d = 0, alpha = 0, dum1 = 0, alpha3 = 0, dum3 = 0;
  // The order of the calls is fixed by their data: map_steel_omega delivers w and xbar,
  // map_steel_diffus turns these and t into d, and both thickening routines need d. A new x80() is
  // taken on each call because a vector kept from the last one would enter map_steel_omega already
  // converted.
  void at(double xgag, double xaga, double t) {
    // The interaction-energy routine turns its vector into mole fractions.
    rt::Array1<double> c = mapitem::x80(), k = unused_vector();
    double t10 = 0, t20 = 0;
    map::map_steel_omega(c, k, w, xbar, t10, t20, 0);
    map::map_steel_diffus(d, xbar, t, w);
    mapex::map_steel_alll(xgag, xbar, xaga, d, alpha, dum1);
    mapex::map_steel_all3(xgag, xbar, xaga, d, alpha3, dum3);
  }
};

}  // namespace

namespace mapitem {

void diffusivity_rows(rt::AtomicWriter& out, double x, double w) {
  for (int i = 1; i <= 1100; ++i) {
    // i counts whole degrees above 300 C: i = 1 gives 574 K, written as 301, and i = 1100 gives
    // 1673 K, written as 1400. The routines take kelvin, and the same 273 is taken off again for
    // the table, so the first column holds exact whole degrees.
    const double ti = i + 300 + 273;
    double d = 0;
    map::map_steel_diffus(d, x, ti, w);
    // The second column depends on the carbon and the interaction energy passed in; the third
    // comes from difcarbon, which is given the temperature alone.
    out.write(kThreeColumns, ti - 273, d, map::difcarbon(ti));
  }
}

void driving_force_rows(rt::AtomicWriter& out, const rt::Array1<double>& k, bool progress) {
  rt::Array1<double> work;
  work.allocate(8);
  // The loop covers 674 to 1073 K, but the test below lets through 674 to 920 K less seven single
  // temperatures: 247 - 7 = 240 rows. Passing over the rest with continue, instead of leaving the
  // loop at 920, lets the progress bar run to 400 of 400.
  for (int i = 1; i <= 400; ++i) {
    if (progress) editbox::advbar(i, 400);
    // An integer keeps the equality tests on single temperatures exact; it is turned into a double
    // for the E15.8 field, which needs a real value.
    const int ti = i + 673;
    // Temperatures where the To' search does not settle.
    if (ti == 759 || ti == 760 || (ti >= 833 && ti <= 837) || ti > 920) continue;
    double gmax = 0, xto400 = 0, xto = 0, xbar = 0;
    map::map_steel_mucg(work, k, ti, 0, gmax, xto400, xto, xbar);
    out.write(kThreeColumns, static_cast<double>(ti - 273), gmax, 100 * xto400);
  }
}

void thickening_rows(rt::AtomicWriter& out, double xgag, double xaga) {
  for (int i = 1; i <= 400; ++i) {
    const double ti = i + 773;
    // A new object for each row, so no result of the previous temperature can linger.
    // map_steel_omega is not given the temperature, so what changes from row to row enters through
    // d.
    Thickening p;
    p.at(xgag, xaga, ti);
    out.write(kFiveColumns, ti - 273, p.alpha, p.dum1, p.alpha3, p.dum3);
  }
}

}  // namespace mapitem

// The lambdas share the locals by reference: read fills cwt and tc, result derives x and w from
// them, and the table rows use x and w. This holds because mapitem::run calls them before the
// function returns; an Item kept for later would refer to dead variables. The other front-ends are
// built the same way.
void steel_diffus() {
  rt::Array1<double> cwt, cat;
  cwt.allocate(8);
  double tc = 0, t = 0, w = 0, x = 0;
  Item it;
  it.help = kDiffusHelp;
  it.read = [&] {
    return read("8 concentrations (wt%) and the temperature (C)", cwt(1), cwt(2), cwt(3), cwt(4), cwt(5), cwt(6),
                cwt(7), cwt(8), tc);
  };
  it.result = [&] {
    t = tc + 273;
    // Iron typed as the eighth value is replaced before the conversion, so the eight wt% add up to
    // 100 when wt_to_at uses them.
    mapitem::iron_by_difference(cwt);
    map::wt_to_at(cwt, cat);
    composition(cat, Unit::at);
    // map_steel_omega gets a copy because it converts its vector in place, and cwt must still hold
    // wt% for the message below.
    rt::Array1<double> c = cwt, k = unused_vector();
    double xbar = 0, t10 = 0, t20 = 0;
    map::map_steel_omega(c, k, w, xbar, t10, t20, 0);
    // wt_to_at gives at%, while the diffusivity routine takes a mole fraction: 0.28 at% becomes
    // 0.0028.
    x = cat(1) / 100;
    double d = 0;
    map::map_steel_diffus(d, x, t, w);
    // One point at the typed temperature is tested before the table is begun. Returning false
    // makes run stop, so neither the table nor the figure is produced from such input.
    if (!std::isfinite(d)) {
      // The law needs carbon in the austenite and a temperature above 0 K.
      rt::outl("?? the diffusivity of carbon comes out " + std::string(std::isnan(d) ? "NaN" : "infinite") +
               " for C =" + rt::list(cwt(1)) + " wt% at T =" + rt::list(tc) + " C; no table");
      return false;
    }
    rt::outln();
    rt::outf("('>> Diffusivity of carbon in austenite (m2.s-1): ',E15.8)", d);
    return true;
  };
  it.tables = {{"carbon_diff_austenite.txt", "Temperature(C) DIF(m2.s-1) DIFmilit(m2.s-1)",
                [&](rt::AtomicWriter& out) {
                  mapitem::diffusivity_rows(out, x, w);
                  return true;
                }}};
  // The number has to be the N of the gnuconfigN called in script, because run builds the file
  // name from it: 25 leads to gnu_scr/plotcalcul25.sh. A mismatch would run another script than
  // the one just written.
  it.figure = 25;
  it.script = [] { return gnuplot::gnuconfig25(); };
  mapitem::run(it);
}

void steel_param2() {
  // agt, aat and exg are found once, in result, for the typed temperature. The table reuses them,
  // since its sweep changes the ferrite fraction and nothing else.
  double va = 0, xbar = 0, xalpha = 0, t = 0, agt = 0, aat = 0, exg = 0;
  constexpr double kRoom = 25;
  Item it;
  it.help = kParam2Help;
  it.read = [&] { return read("VA XBAR XALPHA T", va, xbar, xalpha, t); };
  it.result = [&] {
    double cs11, cs44, cs12, cs13, cs33, dens, bv, vm, cle, lp, n, covera;
    matprop::Err6 err;
    // The first argument selects the phase, 2 for austenite and 1 for ferrite, and the temperature
    // goes in as kelvin. Both calls write to the same variables, so lp and cle must be saved in
    // between; taken after the second call, exg would belong to ferrite. The factor 1e10 turns
    // metres into Angstroms.
    matprop::singel(2, t + 273, cs11, cs44, cs12, cs13, cs33, dens, bv, vm, cle, lp, n, err, covera);
    agt = lp * 1e10;
    exg = cle;
    matprop::singel(1, t + 273, cs11, cs44, cs12, cs13, cs33, dens, bv, vm, cle, lp, n, err, covera);
    aat = lp * 1e10;
    rt::outln();
    rt::outf("('>> Thermal expansion coefficient of austenite (1/K).',E15.8)", exg);
    rt::outf("('>> Austenite lattice parameter (A): ',F6.4)", agt);
    rt::outf("('>> Ferrite lattice parameter (A): ',F6.4)", aat);
    double agtx = 0, xg = 0;
    // Here t goes in as typed, in degrees C, unlike the kelvin given to singel. A return of 1
    // refuses the input and ends the run before the table.
    if (mapex::map_steel_param2(agtx, agt, aat, va, xbar, xalpha, xg, exg, t, kRoom) == 1) return false;
    rt::outln();
    rt::outf("('Lattice parameter of carbon-enriched austenite = ',F8.4,' Angstroms')", agtx);
    rt::outln();
    rt::outf("('Carbon concentration in the austenite          = ',F8.4,' wt%')", xg);
    return true;
  };
  it.tables = {{"Lat_C_enr_aust.txt", "Fer_Vol_frac, Lattice, C(wt%) ", [&](rt::AtomicWriter& out) {
                  // A ferrite fraction of 1 leaves no austenite to hold the
                  // carbon: the sweep ends at 0.99.
                  for (int i = 1; i <= 99; ++i) {
                    // Divided anew for each row instead of adding 0.01 again and again, so no
                    // rounding error builds up: i = 70 gives 0.7, the fraction of the example in
                    // the help.
                    const double vai = i / 100.0;
                    double agtx = 0, xg = 0;
                    mapex::map_steel_param2(agtx, agt, aat, vai, xbar, xalpha, xg, exg, t, kRoom);
                    out.write(kThreeColumns, vai, agtx, xg);
                  }
                  return true;
                }}};
  it.figure = 27;
  it.script = [] { return gnuplot::gnuconfig27(); };
  mapitem::run(it);
}

namespace {

// The bainite C curve of the X80 steel and the lines that follow it on the
// console (both C-curve front-ends).
struct CCurve {
  // Parallel arrays of jn points counted from 1: sheart(k) is the time in seconds at ktemp(k) in
  // kelvin. They are meant to be read after compute has returned true.
  rt::Array1<double> ktemp, sheart;
  double t10 = 0, t20 = 0, w = 0;
  int jn = 0;
  bool compute(int jt, int jtlow, int jthigh, double w1) {
    rt::Array1<double> c = mapitem::x80(), ac;
    // The limits change places on the way: compute takes the lowest temperature before the
    // highest, map_steel_baintt the highest before the lowest. As plain ints they could be swapped
    // without a complaint from the compiler. ac is received and dropped.
    return mapex::map_steel_baintt(ktemp, sheart, c, ac, jt, jthigh, jtlow, t10, t20, w, w1, jn) != 1;
  }
};

}  // namespace

void steel_ttt_cct() {
  // These limits are in kelvin, while kMs and thequ are in degrees C. The step of 20 goes with the
  // format 1 passed to map_steel_ttt_to_cct, which the help describes as points every 20 C, so the
  // two have to change together.
  constexpr int kJt = 20, kLow = 473, kHigh = 900;
  constexpr double kMs = 350;
  // The float literal is widened to double, so the calculation uses about 813.900024 and not
  // 813.9. The F5.1 field on the console shows 813.9 either way.
  const double thequ = static_cast<double>(813.9f), pae3 = thequ;
  CCurve cc;
  Item it;
  it.help = kTttCctHelp;
  // With no read step set, run goes from the help straight to this one. The heading for
  // temperature and time is printed last because the rows of the first table follow it on the
  // console.
  it.result = [&] {
    const rt::Array1<double> c = mapitem::x80();
    composition(c, Unit::wt);
    rt::Array1<double> cat;
    map::wt_to_at(c, cat);
    composition(cat, Unit::at, 1, true);
    rt::outln();
    rt::outl("Input ");
    rt::outl("     JT Interval ");
    rt::outl("     JTLOW lowest temperature (K)");
    rt::outl("     JTHIGH highest temperature (K)");
    rt::outl(std::string("     W1 Input C-C interaction energy in ferrite") + " (J/mol)");
    rt::outln();
    if (!cc.compute(kJt, kLow, kHigh, mapitem::kW1)) return false;
    rt::outln();
    rt::outln();
    rt::outf("('C-C interaction energy in austenite = ',F10.4,' J/mol')", cc.w);
    rt::outf("('C-C interaction energy in ferrite = ',F10.4,' J/mol')", mapitem::kW1);
    rt::outf("('T10 = ',F10.5,/,'T20 =',F10.4)", cc.t10, cc.t20);
    rt::outf("('No. of temperature-time calculations made = ',I3)", cc.jn);
    rt::outf("(//' Temperature (°C)    Time (seconds)')");
    return true;
  };
  // The curve from its hottest point down, as the conversion takes it.
  rt::Array1<double> times, temps;
  // Filled by the rows of the first table and read by those of the second, so the two tables must
  // keep their order in the list. Their size has to cover cc.jn.
  times.allocate(1000);
  temps.allocate(1000);
  it.tables = {{"CCurve_Bainite.txt", "Temperature ALPHA  IFAIL",
                [&](rt::AtomicWriter& out) {
                  for (int i = 1; i <= cc.jn; ++i) {
                    // Turns the index round: with jn = 3, the values i = 1, 2, 3 read points 3, 2,
                    // 1. Console, file and both arrays get the same order. temps is stored in
                    // degrees C to agree with thequ, pae3 and kMs.
                    const int k = cc.jn + 1 - i;
                    c_curve_point(out, cc.ktemp(k), cc.sheart(k));
                    temps(i) = cc.ktemp(k) - 273;
                    times(i) = cc.sheart(k);
                  }
                  return true;
                }},
               {"TTT_CCT.txt", "Temperature(C) Time(s)", [&](rt::AtomicWriter& out) {
                  rt::outf("(/,'Ms = ', F8.1,/)", kMs);
                  rt::outln();
                  rt::outl("Additional parameters");
                  rt::outf("('THEQU = PAE3 = ',F5.1,' °C')", thequ);
                  rt::outln();
                  rt::Array1<double> ttime, ttemp, ticct, tmcct;
                  int itttpt = 0, icctpt = 0;
                  // The leading 1 is the point format and the 0 leaves the clearing switch off. A
                  // nonzero status gives up this table and with it the figure; CCurve_Bainite.txt
                  // has been committed by then and stays.
                  if (mapex::map_steel_ttt_to_cct(1, cc.jn, thequ, pae3, kMs, 0, times, temps, itttpt, ttime, ttemp,
                                                  icctpt, ticct, tmcct) != 0)
                    return false;
                  for (int i = 1; i <= icctpt; ++i) {
                    // Formatted once and sent to both places, so the console and the file show the
                    // same digits.
                    const std::string line = rt::fmt("(E10.4,1X,E10.4)", tmcct(i), ticct(i));
                    out.put(line);
                    rt::out(line);
                  }
                  return true;
                }}};
  it.figure = 28;
  it.script = [] { return gnuplot::gnuconfig28(); };
  mapitem::run(it);
}

void steel_baintt() {
  int jt = 0, jtlow = 0, jthigh = 0;
  double w1 = 0;
  CCurve cc;
  Item it;
  it.help = kBainttHelp;
  // The composition and the prompt are printed here and not in result, because they must be on the
  // screen before the input is awaited. The typed order, lowest temperature before highest, is
  // also the order of compute.
  it.read = [&] {
    composition(mapitem::x80(), Unit::wt);
    rt::outln();
    rt::outl("Input T interval JT, lowest T , highest T (Kelvin):");
    rt::outl("W1 Input C-C interaction energy in ferrite (J/mol):");
    rt::outln();
    rt::outl("Example values");
    rt::outl(" 10          473      860      48570.0");
    rt::outl("JT    JTLOW     JTHIGH      W1");
    return read("JT JTLOW JTHIGH (integers) and W1", jt, jtlow, jthigh, w1);
  };
  // cc is filled here for the later steps: the rows take its points and the script step takes cc.w
  // beside the typed w1. Both run only after a compute that returned true.
  it.result = [&] {
    if (!cc.compute(jt, jtlow, jthigh, w1)) return false;
    rt::outf("(//'C-C interaction energy in austenite = 'F10.4,' J/mol')", cc.w);
    rt::outf("('T10 = ',F10.5/'T20 =',F10.4)", cc.t10, cc.t20);
    rt::outf("('No. of temperature-time calculations made = ',I3)", cc.jn);
    rt::outf("(//' Temperature (C)    Time (seconds)')");
    return true;
  };
  // The file name is the same as in steel_ttt_cct, so the file holds the curve of whichever
  // front-end wrote it last. Here the points go out in the order in which map_steel_baintt stored
  // them, since no conversion needs them hottest first.
  it.tables = {{"CCurve_Bainite.txt", "Temperature ALPHA  IFAIL", [&](rt::AtomicWriter& out) {
                  for (int i = 1; i <= cc.jn; ++i) c_curve_point(out, cc.ktemp(i), cc.sheart(i));
                  return true;
                }}};
  it.figure = 22;
  it.script = [&] { return gnuplot::gnuconfig22(w1, cc.w); };
  mapitem::run(it);
}

void steel_mucg() {
  Item it;
  it.help = kMucgHelp;
  const rt::Array1<double> ref = mapitem::x80();
  // This step prints the steel and lets run go on; the calculation itself takes place in the table
  // rows, where driving_force_rows draws its progress bar by default.
  it.result = [&] {
    composition(ref, Unit::wt);
    rt::outln();
    return true;
  };
  it.tables = {{"Critical_DF_bainite.txt", "Temperature GMAX XTO400", [&](rt::AtomicWriter& out) {
                  mapitem::driving_force_rows(out, ref);
                  return true;
                }}};
  it.figure = 23;
  it.script = [] { return gnuplot::gnuconfig23(0); };
  mapitem::run(it);
}

void steel_tim() {
  double hight = 0, lowt = 0, c1 = 0, c2 = 0, curr = 0, volt = 0, eff = 0, veloc = 0, tint = 0;
  Item it;
  it.help = kTimHelp;
  it.read = [&] {
    return read("HIGHT LOWT C1 C2 CURR VOLT EFF VELOC TINT", hight, lowt, c1, c2, curr, volt, eff, veloc, tint);
  };
  it.result = [&] {
    double time = 0;
    // The typed LOWT serves this one time; the sweep below sets its own finish temperatures. A
    // nonzero status refuses the input before the table is begun.
    if (mapex::map_steel_tim(c1, c2, time, hight, lowt, curr, volt, eff, veloc, tint) != 0) return false;
    rt::outln();
    rt::outf("('Time taken to cool from ',F6.1,' to ',F6.1,' deg. C =',F10.3,' seconds.')", hight, lowt, time);
    return true;
  };
  it.tables = {{"cool_fusion_zone.txt", "Temperature ALPHA  IFAIL", [&](rt::AtomicWriter& out) {
                  int left_out = 0;
                  for (int i = 1; i <= 1000; ++i) {
                    // Goes down by one degree per row, from 1399 at i = 1 to 400 at i = 1000,
                    // whatever HIGHT was typed.
                    const double lowti = 1400 - i;
                    // The law has no time for a finish temperature at or
                    // above the start or at or below the interpass one.
                    if (!(lowti < hight && lowti > tint)) {
                      // With HIGHT 1400 and TINT 500, the 101 temperatures from 500 down to 400
                      // are counted here and the other 899 go on to the routine. Because the
                      // condition is a negated "and", a NaN in either limit also leads here.
                      ++left_out;
                      continue;
                    }
                    double time = 0;
                    if (mapex::map_steel_tim(c1, c2, time, hight, lowti, curr, volt, eff, veloc, tint) != 0) {
                      ++left_out;
                      continue;
                    }
                    out.write(kThreeColumns, hight, lowti, time);
                  }
                  if (left_out > 0)
                    rt::outl("?? " + std::to_string(left_out) +
                             " finish temperatures of 1399 to 400 C are not between TINT and HIGHT: left out of "
                             "cool_fusion_zone.txt");
                  // Points left out do not fail the table: it is committed with the rows that
                  // remain, and the figure follows.
                  return true;
                }}};
  it.figure = 24;
  it.script = [] { return gnuplot::gnuconfig24(); };
  mapitem::run(it);
}

namespace {

// The master-solution polynomial of the thickening constant.
struct ThickeningFit {
  // The six coefficients sit in cc(1) to cc(6) and the constant term apart in cc0, which together
  // make the seven that a polynomial of degree six needs. cc0 starts from a float literal, so it
  // carries single precision, while those in cc are full doubles.
  rt::Array1<double> cc;
  double cc0 = static_cast<double>(-1.8893f);
  ThickeningFit() {
    cc.allocate(6);
    const double v[6] = {7.297, -7.808, -35.81, 126.2, -143.4, 56.24};
    for (int i = 1; i <= 6; ++i) cc(i) = v[i - 1];
  }
};

}  // namespace

void steel_allsol() {
  double xmax = 0, xgcurr = 0, xalpha = 0, dcoeffa = 0, tcc = 0;
  const ThickeningFit fit;
  Item it;
  it.help = kAllsolHelp;
  it.read = [&] { return read("XMAX XGCURR XALPHA DCOEFFA TCC", xmax, xgcurr, xalpha, dcoeffa, tcc); };
  it.result = [&] {
    int ifail = 0;
    double alpha = 0;
    mapex::map_steel_allsol(xmax, xgcurr, xalpha, dcoeffa, tcc, alpha, fit.cc, fit.cc0, ifail);
    // A point outside the fit earns a warning and not a refusal, so alpha is still printed and the
    // table follows. For the example in the help, OMEGA = 0.017078 / 0.026606 = 0.642, below the
    // limit of 0.985.
    if (ifail == 1) rt::outf("('Warning - outside fitting range')");
    rt::outf("(//,'Parabolic thickening constant [cms-0.5] = ',D13.5)", alpha);
    return true;
  };
  it.tables = {{"parabolic_thickening.txt", "Temperature ALPHA  IFAIL", [&](rt::AtomicWriter& out) {
                  for (int i = 1; i <= 400; ++i) {
                    const double ti = i + 773;
                    // Each point says only whether it lies outside the fit.
                    int ifail = 0;
                    // The routine gets a copy of xalpha, so whatever it does to that argument
                    // cannot reach the next row or the script step, which uses the typed value.
                    double alpha = 0, xa = xalpha;
                    mapex::map_steel_allsol(xmax, xgcurr, xa, dcoeffa, ti, alpha, fit.cc, fit.cc0, ifail);
                    // Rows outside the fit are kept; the third column carries ifail so that a
                    // reader of the table can tell them apart.
                    out.write("(E15.8,', ',E15.8,', ',1I3)", ti - 273, alpha, ifail);
                  }
                  return true;
                }}};
  it.figure = 21;
  it.script = [&] { return gnuplot::gnuconfig21(xmax, xgcurr, xalpha, dcoeffa); };
  mapitem::run(it);
}

void steel_nuc() {
  double site = 0, ktemp = 0, gv = 0, sigma = 0, lineal = 0;
  Item it;
  it.help = kNucHelp;
  it.read = [&] { return read("SITE KTEMP GV SIGMA LINEAL", site, ktemp, gv, sigma, lineal); };
  it.result = [&] {
    double gstar = 0, bi = 0, biface = 0, biedge = 0, bicorn = 0;
    // The typed KTEMP serves this one console result. gstar is received because the routine hands
    // it back, but it is not shown.
    if (mapex::map_steel_nuc(site, gstar, ktemp, gv, bi, biface, biedge, bicorn, sigma, lineal) != 0) return false;
    rt::outln();
    rt::outln();
    rt::outl("Output parameters ");
    rt::outln();
    rt::outf("('>> overall grain boundary nucleation rate per unit area (m-2s-1).:',E11.4)", bi);
    rt::outf("('>> grain boundary nucleation rate per unit area on grain faces (m-2s-1).:',E11.4)", biface);
    rt::outf("('>> grain boundary nucleation rate per unit area on grain edges (m-2s-1).',E11.4)", biedge);
    rt::outf("('>> grain boundary nucleation rate per unit area on grain corners (m-2s-1).',E11.4)", bicorn);
    return true;
  };
  it.tables = {{"steel_nuc_fct_T.txt", "Temperature overall faces edges corners ", [&](rt::AtomicWriter& out) {
                  for (int i = 1; i <= 400; ++i) {
                    // Runs from 774 to 1173 K, written as 501 to 900 C. SITE, GV, SIGMA and LINEAL
                    // keep their typed values in each row, so the curves show the effect of
                    // temperature at a fixed driving force.
                    const double ti = i + 773;
                    double gstar = 0, bi = 0, biface = 0, biedge = 0, bicorn = 0;
                    mapex::map_steel_nuc(site, gstar, ti, gv, bi, biface, biedge, bicorn, sigma, lineal);
                    out.write(kFiveColumns, ti - 273, bi, biface, biedge, bicorn);
                  }
                  return true;
                }}};
  it.figure = 19;
  it.script = [&] { return gnuplot::gnuconfig19(site, gv, sigma, lineal); };
  mapitem::run(it);
}


void steel_all3() {
  double xgag = 0, xaga = 0, t = 0;
  Thickening th;
  Item it;
  it.help = kAll3Help;
  it.read = [&] {
    const rt::Array1<double> c = mapitem::x80();
    composition(c, Unit::wt);
    rt::Array1<double> cat;
    map::wt_to_at(c, cat);
    composition(cat, Unit::at);
    rt::outln();
    rt::outln();
    rt::outl("Additional parameter :");
    rt::outl(std::string(" - XGAG is the mole fraction of solute in gamma which") + " is in equilibrium with alpha.");
    rt::outl(std::string(" - XAGA is the mole fraction of solute in alpha ") + "which is in equilibrium with gamma.");
    rt::outl(" - T Temperature in Celcius");
    rt::outln();
    rt::outl("Example Value ");
    rt::outl("0.008 0.001 700");
    rt::outln();
    rt::outl("XGAG  XAGA   T");
    if (!read("XGAG XAGA T", xgag, xaga, t)) return false;
    // Reached only after a successful read, so 273 is added once to a typed value: 700 becomes
    // 973. The steps after this one see kelvin.
    t += 273;
    return true;
  };
  it.result = [&] {
    // Fills th for the typed temperature. The script step needs th.xbar from here, while the table
    // does without th, as thickening_rows builds its own object for each row.
    th.at(xgag, xaga, t);
    rt::outln();
    rt::outln();
    rt::outl("Intermediate Calculation ");
    rt::outf("('>> Diffusion coefficient of carbon in gamma (m2/s):',E11.4)", th.d);
    rt::outf("('>> Carbon-carbon interaction energy in austenite (J/mol) :',F8.2)", th.w);
    rt::outln();
    rt::outf("('>> 1D parabolic thickening rate constant : ',E10.3,' ( DUM1 : ',E10.3,' )')", th.alpha, th.dum1);
    rt::outf("('>> 3D parabolic thickening rate constant : ',E10.3,' ( DUM3 : ',E10.3,' )')", th.alpha3, th.dum3);
    return true;
  };
  it.tables = {{"thickening_rate.txt", "Temperature 1D err1d 3D err3d", [&](rt::AtomicWriter& out) {
                  mapitem::thickening_rows(out, xgag, xaga);
                  return true;
                }}};
  it.figure = 20;
  it.script = [&] { return gnuplot::gnuconfig20(xgag, th.xbar, xaga); };
  mapitem::run(it);
}

void steel_cool() {
  // One constant sizes v and temp, tells map_steel_cool how many steps to take and bounds the
  // table loop and the plotted span, so these cannot drift apart.
  constexpr int kSteps = 50;
  const rt::Array1<double> k = mapitem::x80();
  double nd = 0, ff = 0, st = 0, ft = 0, cr = 0;
  rt::Array1<double> v, temp;
  v.allocate(kSteps);
  temp.allocate(kSteps);
  Item it;
  it.help = kCoolHelp;
  it.read = [&] {
    rt::out(rt::fmt("(8F8.4)", k(1), k(2), k(3), k(4), k(5), k(6), k(7)));
    rt::outln();
    rt::outl("ND  prior austenite grain size (um)");
    rt::outl("FF  volume fraction of allotriomorphic ferrite");
    rt::outl("ST  start temperature of the cooling (C)");
    rt::outl("FT  finish temperature of the cooling (C)");
    rt::outl("CR  cooling rate (C/s)");
    rt::outln();
    rt::outl("Example values");
    rt::outl("30 0.1 570. 490. 10.");
    rt::outl("ND   FF     ST     FT     CR");
    return read("ND FF ST FT CR", nd, ff, st, ft, cr);
  };
  it.result = [&] {
    // From here on ff is the fraction left beside the allotriomorphic ferrite: a typed 0.1 becomes
    // 0.9, and the script step receives 0.9 as well.
    ff = 1 - ff;
    // The example values give (570 - 490) / 10 = 8 s. Afterwards st and ft become 843 and 763 K
    // and stay in kelvin for the script step. Since this step changes its inputs in place, a
    // second call without a new read would shift them again.
    const double time = (st - ft) / cr;
    st += 273;
    ft += 273;
    rt::Array1<double> cnt;
    cnt.allocate(4);
    cnt(1) = 5.7919e-07;
    cnt(2) = 147.5;
    cnt(3) = 20980.0;
    cnt(4) = 30.327;
    // The finish temperature goes in before the start temperature. Any nonzero status ends the
    // run, so the table and the figure use v and temp only after a success.
    return mapex::map_steel_cool(k, nd, cnt, ff, kSteps, ft, st, time, v, temp) == 0;
  };
  it.tables = {{"Bainite_fraction_CCT.txt", "Temperature Volume_fraction", [&](rt::AtomicWriter& out) {
                  for (int j = 1; j <= kSteps; ++j)
                    out.list(rt::Single{static_cast<float>(temp(j) - 273)}, rt::Single{static_cast<float>(v(j))});
                  // The last element is the total because, as the help says, each step starts from
                  // the fraction already there; the values of v are running totals and must not be
                  // summed.
                  rt::outf("(//,'Total Bainite fraction : ', F6.3)", v(kSteps));
                  return true;
                }}};
  it.figure = 18;
  it.script = [&] {
    // The spans view k and v without copying them, so both arrays have to exist until the call
    // returns; as locals of steel_cool they do.
    return gnuplot::gnuconfig18(std::span<const double>(k.data(), 8), nd, ff, ft, st, cr,
                                std::span<const double>(v.data(), kSteps), kSteps);
  };
  mapitem::run(it);
}

}  // namespace metmod

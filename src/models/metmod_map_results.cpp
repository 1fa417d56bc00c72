// The eight MAP front-ends that only print their routine's result.
#include <string>

#include "core/array.h"
#include "core/console.h"
#include "core/format.h"
#include "models/map_carbon.h"
#include "models/map_paraeq.h"
#include "models/map_steel.h"
#include "models/mapex_bainite.h"
#include "models/mapex_kinetics.h"
#include "models/mapex_weld.h"
#include "models/metmod_map_items.h"
#include "models/metmod_map_run.h"

namespace metmod {

using mapitem::composition;
using mapitem::Item;
using mapitem::read;
using mapitem::Unit;

namespace {

// A raw string, so the line breaks and leading blanks are part of the text. The order C Si Mn Ni
// Mo Cr V has to stay that of the read in steel_aa3, because the values are taken by position. The
// two temperature limits and the interval are not listed here; steel_aa3 explains them once the
// composition is in.
constexpr std::string_view kAa3Help = R"(>> Determination of the Paraequilibrium Ae3 
 temperature of a low-alloy steel: the temperature below which ferrite of
 the same substitutional composition as the austenite can form, carbon
 alone partitioning. The carbon in austenite and ferrite is described by
 the quasichemical thermodynamic model (the Lacher, Fowler and Guggenheim
 model).

 Reference
   H. K. D. H. Bhadeshia, Bainite in Steels, Institute of Materials (2001).

 INPUT:
 >> Alloy compositions 
 ---------  X80  ---------
   0.06  0.11  1.65  0.40  0.24  0.07  0.004
   C   Si   Mn   Ni   Mo   Cr   V (wt%)
)";

// The X80 row shows the steel that is used rather than something to type: steel_bsms takes the
// composition from x80() and asks only for JTLOW, JTHIGH and JT. The last figure is iron as the
// balance: the seven additions sum to 2.534, and 100 - 2.534 = 97.466.
constexpr std::string_view kBsmsHelp = R"(MAP_STEEL_BSMS calculates the martensite-start and 
 the bainite-start temperatures of a steel. Bainite starts where the
 driving force meets the growth condition, the transformation without
 diffusion with a stored energy of 400 J/mol; martensite starts where the
 driving force reaches the critical value of martensitic transformation.
 The To and To' lines (carbon at which austenite and ferrite of the same
 composition have equal free energy, without and with the 400 J/mol) are
 given as straight lines near Bs.

 References
   H. K. D. H. Bhadeshia, Metal Science 15 (1981) 175-177.
   H. K. D. H. Bhadeshia, Metal Science 15 (1981) 178-180.

 Parameters
   T10, T20  magnetic and non-magnetic temperature shifts (K)
   W         carbon-carbon interaction energy in austenite (J/mol)
   W1        carbon-carbon interaction energy in ferrite (J/mol)
   JTLOW, JTHIGH, JT  lowest and highest temperature and interval (K)
   X1        mole fraction of carbon
 Output
   BS, MS    bainite- and martensite-start temperatures (C)
   XTOSL, XTOCN    slope and intercept of the To line
   XTOSL2, XTOCN2  slope and intercept of the To' line

 ---------  X80  ---------
   0.06  0.11  1.65  0.40  0.24  0.07  0.004  97.4660
)";

// The accuracy is that of the bisection as it stops: |dV|/V below 0.05
// inside 0.05 < V < 0.65, below 0.025 outside.
constexpr std::string_view kCctsolveHelp = R"(STEEL_CCTSOLVE 

 Purpose
   Time needed to form a given volume fraction of Widmanstatten ferrite or
   bainite, found by bisection on the overall kinetics function of plates
   nucleated at the austenite grain boundaries. The plates are assumed to
   lengthen at a constant rate controlled by the diffusion of carbon.

 Reference
   H. K. D. H. Bhadeshia, L.-E. Svensson and B. Gretoft, Acta Metallurgica
   33 (1985) 1271-1283.

 Parameters
   GBN     nucleation rate per unit area of grain boundary (m-2s-1)
   V       volume fraction to be reached
   G       lengthening rate (m/s)
   RADIUS  plate-tip radius (m)
   VM      largest volume fraction
   SV      grain-boundary area per unit volume (m-1)
   TPREV   time of the previous call (s); 1.0 on a first call
 Output
   TNEW    time to reach V (s)
   IUSE    iterations used
   IFAIL   1 if V > VM, 2 if IUSE > IMAX, 0 otherwise
 Accuracy
   |dV|/V below 0.05 for 0.05 < V < 0.65, below 0.025 otherwise.

 Example
   0.010275   0.013810   1.1406E-5   2.9716E-9   0.27369   20000   1.0
   GBN, V, G, RADIUS, VM, SV, TPREV
)";

// The example meets both conditions listed under Errors: the faceted energy 0.0363 is below the
// unfaceted 0.05, and the boundary energy 0.0708 is below twice that, 0.1. Its two driving forces
// are equal, so the ratio of the barriers comes from the interface energies alone.
constexpr std::string_view kGbpotHelp = R"(STEEL_GBPOT 

 Purpose
   Activation energy barrier to nucleation on a planar austenite grain
   boundary, by classical nucleation theory, for a nucleus that is faceted
   against one of the parent grains and bounded by an unfaceted interface
   with the other; compared with the barrier of homogeneous nucleation.

 References
   W. C. Johnson, C. L. White, P. E. Marth, P. K. Ruf, S. M. Tuominen,
   K. D. Wade, K. C. Russell and H. I. Aaronson, Metall. Trans. A 6 (1975)
   911-919.

 Input
   GBGMAX1VOL  driving force of grain-boundary nucleation (J/m3)
   GMAX1VOL    driving force of homogeneous nucleation (J/m3)
   UFAFENERGY  energy of the unfaceted interface (J/m2)
   FAFENERGY   energy of the faceted interface (J/m2)
   AGBENERGY   energy of the austenite grain boundary (J/m2)
 Output
   GBAEB         barrier on the grain boundary (J)
   AEBHOMOG      barrier of homogeneous nucleation (J)
   GBFRACHOMAEB  their ratio, the shape factor
 Errors
   - the faceted interface has a higher energy than the unfaceted one
   - the grain boundary has more than twice the unfaceted energy

 Example
   -2.6E6   -2.6E6   0.05   0.0363   0.0708
   GBGMAX1VOL  GMAX1VOL  UFAFENERGY  FAFENERGY  AGBENERGY
)";

// The example rows follow the prompts of steel_bainca and not the parameter list above them: EFF
// stands with TINT, C1 and C2 in the second row, and SPEED follows VOLT directly in the third. A
// change to the grouping of the reads has to be made in these rows too.
constexpr std::string_view kBaincaHelp = R"(Purpose
Calculates the volume fractions of bainitic ferrite, martensite and
 retained austenite in a steel weld deposit, from the austenite left after
 allotriomorphic and Widmanstatten ferrite and the weld cooling curve.
 Martensite and retained austenite are found by two methods: the first
 after Bhadeshia and Svensson, the second the Koistinen-Marburger relation.

 Parameters
   composition  C, Si, Mn, Ni, Mo, Cr, V, Fe in wt% (Fe by difference)
   TINT         interpass temperature (C)
   C1, C2       constants of the cooling law
   CURR, VOLT, EFF, SPEED  current (A), voltage (V), arc efficiency,
                welding speed (m/s)
   VOLFRA, VOLW volume fractions of allotriomorphic and Widmanstatten
                ferrite
   W1           carbon-carbon interaction energy in ferrite, 48570 J/mol
   JRICH        1: the austenite is enriched by the carbon the ferrite
                rejected (set when VOLFRA or VOLW is above 0)
 Output
   volume fractions of bainite, martensite and retained austenite

 Example answers
   0.07 0.3 1.2 0.5 0.2 0.1 0.01 97.62
   200 1324.8 1.6 0.775
   180 34 0.004
   0.3 0.1
)";

// The carbon fractions need XAGA < XBAR < XGAG for ferrite and austenite to share the carbon of
// the steel. With the example the lever rule gives (0.06 - 0.02) / (0.06 - 0.0002) = 0.669 as the
// largest ferrite fraction, a bound to hold VF against.
constexpr std::string_view kAvolfHelp = R"(STEEL_AVOLF 

 Purpose
   Extent of the allotriomorphic ferrite reaction on continuous cooling,
   from the numerical solution of the equation for ferrite nucleated on
   the austenite grain surfaces and growing parabolically.

 Reference
   H. K. D. H. Bhadeshia, L.-E. Svensson and B. Gretoft, Acta Metallurgica
   33 (1985) 1271-1283.

 Parameters
   SV    grain-boundary area per unit volume (m-1)
   BI    nucleation rate per unit area (m-2s-1)
   TIME  time (s)
   ALP1  parabolic thickening constant (m s-0.5)
   ETA   ratio of the lengthening to the thickening rate, usually 3
   XBAR, XAGA, XGAG  carbon mole fractions of the steel, of ferrite and of
         austenite at the interface
 Output
   AREA  fraction of the grain boundary covered by ferrite
   ANS   value of the integral
   VF    volume fraction of allotriomorphic ferrite
   ZETA  extended fraction

 Example
   1E4  1E4  10  3E-6  3  0.02  0.0002  0.06
   SV   BI   TIME  ALP1  ETA  XBAR  XAGA  XGAG
)";

// The six example rows answer the six reads of steel_an2 one for one. The thickening rates are in
// cm s-0.5, while steel_avolf takes its constant in m s-0.5: 3.02E-4 here is 3.02E-6 there, so a
// value carried from one item to the other has to be scaled by 100.
constexpr std::string_view kAn2Help = R"(MAP_STEEL_AN2 

 Purpose
   Microstructure of a low-alloy steel weld deposit. The columnar austenite
   grains are hexagonal prisms; allotriomorphic ferrite grows on their
   boundaries from the parabolic thickening rate, Widmanstatten ferrite
   grows for the time the cooling leaves it, and acicular ferrite takes the
   rest. Boron at the grain boundaries holds the allotriomorphic ferrite
   back.

 Parameters
   6 temperatures (C) and 6 parabolic thickening rates (cm s-0.5)
   HIGHT, LOWT  temperatures of the ferrite reaction (C)
   L            columnar grain size (um)
   VMAX         lengthening rate of Widmanstatten ferrite (m/s)
   C1, C2, TINT constants of the cooling law, interpass temperature (C)
   CURR, VOLT, EFF, VELOC  current (A), voltage (V), arc efficiency, speed
   JBOR, PPMBSL, FBORW     boron switch (1: on), soluble boron (ppm),
                            boron factor of Widmanstatten ferrite
 Output
   volume fractions of allotriomorphic, Widmanstatten and acicular ferrite,
   half thickness of the allotriomorphic ferrite (um), growth time of
   Widmanstatten ferrite (s)

 Exmples values
   640 680 720 760 800 840
   3.02E-4 3.32E-4 3.32E-4 3.06E-4 2.22E-4 5.54E-5
   722 621 168 1.98E-4
   1325 1.6 200
   180 34 0.775 0.004
   1 1 5
)";

// No inputs are listed here, since strenex prints the meaning of its three inputs just before it
// reads them. The composition is fixed in that function and only shown.
constexpr std::string_view kStrenexHelp = R"(Given the composition, volume fraction of 
 allotriomorphic ferrite and of acicular ferrite, the overall yield and
 tensile strengths and the paraequilibrium temperature of a steel weld
 are estimated. Strength is factorised into the intrinsic strength of
 iron, solid-solution strengthening by each element and the strengths of
 the microstructure; molybdenum adds a secondary hardening.

 References
   A. A. B. Sugden and H. K. D. H. Bhadeshia, Metall. Trans. A 19 (1988)
   1597-1602.
   H. K. D. H. Bhadeshia and L.-E. Svensson, in: Mathematical Modelling of
   Weld Phenomena, Institute of Materials (1993) 109-182.
)";

}  // namespace

// The variables declared here carry the inputs from the read step to the result step, as both
// lambdas capture them by reference. Composition is in wt%, and the temperature limits change from
// C to K on the way.
void steel_aa3() {
  rt::Array1<double> ac;
  ac.allocate(8);
  int i1 = 0, i2 = 0, i3 = 0;
  Item it;
  it.help = kAa3Help;
  it.read = [&] {
    if (!read("C Si Mn Ni Mo Cr V (wt%)", ac(1), ac(2), ac(3), ac(4), ac(5), ac(6), ac(7))) return false;
    // Has to follow the read, because iron is the balance of the seven values just typed. It fills
    // ac(8), which the user is not asked for but which the routine receives with the rest of the
    // array.
    mapitem::iron_by_difference(ac);
    rt::outln();
    rt::outln();
    rt::outl(std::string("Lower(I1) and Upper(I2) limits for") + " the Ae3 temperature (in degree). " +
             "Temperature interval (I3) ");
    rt::outln();
    rt::outl("Example values");
    rt::outl("650  920 5");
    rt::outln();
    rt::outl("I1    I2    I3");
    if (!read("I1 I2 I3 (integers)", i1, i2, i3)) return false;
    // The limits are typed in C and handed on in K. They are integers, so the shift is 273 and not
    // 273.15: 650 and 920 become 923 and 1193. The interval i3 is a difference and stays as typed.
    // The shift comes after the successful read, which sets fresh values, so it is applied once
    // per input.
    i1 += 273;
    i2 += 273;
    return true;
  };
  it.result = [&] {
    double ae3 = 0;
    const int st = mapex::map_steel_aa3(ac, ae3, i1, i2, i3);
    if (st == 1 || st == 2) return false;  // refused or no estimate: the routine said so
    rt::outln();
    rt::outln();
    rt::outf("('>> Paraequilibrium Ae3 temperature :',F8.1,'C')", ae3);
    rt::outln();
    return true;
  };
  // The call comes while the variables above are alive. The lambdas hold references to them, so
  // the item must not be kept beyond this function.
  mapitem::run(it);
}

// Most inputs of the start-temperature routine are derived in the read step and not typed: the
// interaction energy w, the shifts t10 and t20 and the carbon fraction x1 come from the reference
// steel. The result step depends on them, so it gives nothing meaningful unless the read step has
// run before it.
void steel_bsms() {
  double t10 = 0, t20 = 0, w = 0, x1 = 0;
  int jtlow = 0, jthigh = 0, jt = 0;
  Item it;
  it.help = kBsmsHelp;
  it.read = [&] {
    rt::Array1<double> c = mapitem::x80();
    mapitem::iron_by_difference(c);
    rt::out(rt::fmt("(8F8.4,/)", c(1), c(2), c(3), c(4), c(5), c(6), c(7), c(8)));
    rt::Array1<double> cat;
    // Keeps both forms of the composition: cat in at% serves the display and the carbon fraction,
    // while c stays in wt% for the call to map_steel_omega below.
    map::wt_to_at(c, cat);
    composition(cat, Unit::at, 1, true);
    // cat holds atomic percent, the routine wants a mole fraction: 0.28 at% carbon becomes 0.0028.
    x1 = cat(1) / 100;
    rt::Array1<double> k;
    k.allocate(8);
    double xbar = 0;
    // Supplies w, t10 and t20, which are zero until here, so the call has to stand before the line
    // that prints them. The other two results, k and xbar, are local and go no further.
    map::map_steel_omega(c, k, w, xbar, t10, t20, 0);
    rt::outln();
    rt::outl(" T10,T20,W,W1,X1");
    rt::outl(t10, t20, w, mapitem::kW1, x1);
    rt::outln();
    rt::outl("Input lowest T, highest T, T interval (K):");
    rt::outl("Example values .");
    rt::outl("473 873 40");
    rt::outln();
    rt::outl("JTLOW, JTHIGH, JT");
    // These limits are typed in K and passed on unshifted, unlike those of steel_aa3, which are
    // typed in C. The example 473 873 40 covers 400 K in ten intervals.
    return read("JTLOW JTHIGH JT (integers)", jtlow, jthigh, jt);
  };
  it.result = [&] {
    double bs = 0, ms = 0, xtosl = 0, xtocn = 0, xtosl2 = 0, xtocn2 = 0;
    // Status 1 ends the step before anything is printed, so the zeros set above do not appear as
    // temperatures. With another status all six values are shown, the two start temperatures in C
    // although the search limits were in K.
    if (map::map_steel_bsms(t10, t20, w, mapitem::kW1, jtlow, jthigh, jt, bs, ms, x1, xtosl, xtocn, xtosl2,
                            xtocn2) == 1)
      return false;
    rt::outf("(//,'Bainite-start temperature    = ',F8.2, ' deg. C')", bs);
    rt::outf("('Martensite-start temperature = ',F8.2, ' deg. C')", ms);
    rt::outln();
    rt::outf("(' To line:       slope = ',D12.5,',  intercept = ',D12.5)", xtosl, xtocn);
    rt::outf("(' To-prime line: slope = ',D12.5,',  intercept = ',D12.5)", xtosl2, xtocn2);
    rt::outln();
    return true;
  };
  mapitem::run(it);
}

// Seven numbers are typed in one read, in the order of the example in the help. TPREV is an
// ordinary input: tnew is not fed back into it, so a follow-on calculation needs the earlier time
// typed in, and a first one takes 1.0.
void steel_cctsolve() {
  double gbn = 0, v = 0, g = 0, radius = 0, vm = 0, sv = 0, tprev = 0;
  Item it;
  it.help = kCctsolveHelp;
  it.read = [&] { return read("GBN V G RADIUS VM SV TPREV", gbn, v, g, radius, vm, sv, tprev); };
  it.result = [&] {
    double tnew = 0;
    int imax = 0, iuse = 0, ifail = 0;
    // Only status 3 suppresses the output. The conditions ifail 1 (V above VM) and 2 (iterations
    // used up) still print a time, which is why ifail is shown beside it and has to be read with
    // it. In the example V = 0.01381 lies below 0.05, so the 0.025 tolerance holds, about 0.00035
    // in V.
    if (mapex::map_steel_cctsolve(gbn, v, g, radius, vm, sv, tprev, tnew, imax, iuse, ifail) == 3) return false;
    rt::outln();
    rt::outln();
    rt::outl("RESULTS");
    rt::outln();
    rt::outf("('Time = ',F6.1,' seconds')", tnew);
    rt::outf("('imax = ',I5)", imax);
    rt::outf("('iuse = ',I5)", iuse);
    rt::outf("('ifail = ',I5)", ifail);
    rt::outln();
    return true;
  };
  mapitem::run(it);
}

void steel_gbpot() {
  double gbg = 0, g = 0, ufaf = 0, faf = 0, agb = 0;
  Item it;
  it.help = kGbpotHelp;
  it.read = [&] { return read("GBGMAX1VOL GMAX1VOL UFAFENERGY FAFENERGY AGBENERGY", gbg, g, ufaf, faf, agb); };
  it.result = [&] {
    double gbaeb = 0, aebhomog = 0, ratio = 0;
    // Three outcomes follow from the status. 1 prints nothing and reports failure; 0 prints both
    // barriers and their ratio; any other value prints the homogeneous barrier alone and still
    // counts as a result.
    const int st = mapex::map_steel_gb_potency(gbg, g, ufaf, faf, agb, gbaeb, aebhomog, ratio);
    if (st == 1) return false;
    rt::outln();
    // With an interface-energy message only the homogeneous barrier exists.
    if (st == 0) rt::outf("('GBAEB = ',E10.3,'  J')", gbaeb);
    rt::outf("('AEBHOMOG = ',E10.3,'  J')", aebhomog);
    if (st == 0) rt::outf("('GBFRACHOMAEB = ',E10.3)", ratio);
    return true;
  };
  mapitem::run(it);
}

// Input comes in four groups, and a failed read leaves at once, so the later prompts do not
// appear. The interaction energy W1 is not asked for: the shared constant kW1 is passed.
void steel_bainca() {
  rt::Array1<double> cc;
  cc.allocate(8);
  double tint = 0, c1 = 0, c2 = 0, eff = 0, curr = 0, volt = 0, speed = 0, volfra = 0, volw = 0;
  Item it;
  it.help = kBaincaHelp;
  it.read = [&] {
    mapitem::composition_heading(Unit::wt);
    if (!read("8 concentrations (wt%)", cc(1), cc(2), cc(3), cc(4), cc(5), cc(6), cc(7), cc(8))) return false;
    // Iron is taken as the balance although eight values were typed. The example agrees with it:
    // its seven additions sum to 2.38, and 100 - 2.38 = 97.62.
    mapitem::iron_by_difference(cc);
    rt::outl("Input welding parameters:");
    rt::outl("Interpass T (deg. C), C1, C2, Efficiency:");
    if (!read("TINT C1 C2 EFF", tint, c1, c2, eff)) return false;
    rt::outl("Current (A), Voltage (V), Speed (m/s):");
    if (!read("CURR VOLT SPEED", curr, volt, speed)) return false;
    rt::outl(std::string("Input initial volume fraction of allotriomorphic") + " ferrite and Widmanstatten ferrite:");
    return read("VOLFRA VOLW", volfra, volw);
  };
  it.result = [&] {
    // The enrichment switch is derived so that it cannot disagree with the fractions. One of them
    // above zero is enough: 0 and 0.1 give 1, while 0 and 0 give 0, an austenite that still has
    // the carbon of the steel.
    const int jrich = (volfra > 0 || volw > 0) ? 1 : 0;
    double avolb = 0, vmart = 0, vaustr = 0, vmart2 = 0, vaust2 = 0;
    // The routine takes curr, volt, eff, speed in that order, whereas eff was read one prompt
    // earlier with the cooling constants. All of these are doubles, so the compiler would not
    // notice a swap.
    if (mapex::map_steel_bainca(cc, tint, c1, c2, curr, volt, eff, speed, avolb, vmart, vaustr, vmart2, vaust2,
                                volfra, volw, mapitem::kW1, jrich) != 0)
      return false;
    rt::outln();
    rt::outf("('Volume fraction of bainite             = ',F8.5)", avolb);
    rt::outln();
    // Prints one martensite and austenite pair under its heading, so that both methods share one
    // layout. Bainite is printed once, before them, because there is a single value for it.
    const auto method = [](std::string_view heading, double mart, double aust) {
      // The heading goes in as data for the A format and is not itself read as a format.
      rt::outf("(A)", heading);
      rt::outf("('Volume fraction of martensite          = ',F8.5)", mart);
      rt::outf("('Volume fraction of retained austenite  = ',F8.5)", aust);
      rt::outln();
    };
    method("Bhadeshia and Svensson:", vmart, vaustr);
    method("Koistinen and Marburger:", vmart2, vaust2);
    return true;
  };
  mapitem::run(it);
}

void steel_avolf() {
  double sv = 0, bi = 0, time = 0, alp1 = 0, eta = 0, xbar = 0, xaga = 0, xgag = 0;
  Item it;
  it.help = kAvolfHelp;
  it.read = [&] { return read("SV BI TIME ALP1 ETA XBAR XAGA XGAG", sv, bi, time, alp1, eta, xbar, xaga, xgag); };
  it.result = [&] {
    double area = 0, ans = 0, vf = 0, zeta = 0;
    // The typed order is ALP1 then ETA, but the call takes eta before alp1, and the outputs zeta
    // and area are not next to each other either. No status is looked at, so this step prints its
    // four values and returns true for whatever was typed.
    mapex::map_steel_avolf(area, ans, vf, sv, bi, time, eta, alp1, zeta, xbar, xaga, xgag);
    rt::outln();
    rt::outln();
    rt::outf("(' Value of the integral = ',D12.5)", ans);
    rt::outln();
    rt::outf("(' Zeta = ',D12.5)", zeta);
    rt::outln();
    rt::outf("(' Fraction of austenite grain boundary covered by ferrite = ',D12.5)", area);
    rt::outln();
    rt::outf("(' Volume fraction of allotriomorphic ferrite formed = ',D12.5)", vf);
    rt::outln();
    return true;
  };
  mapitem::run(it);
}

// x and y are paired by index: y(i) is the thickening rate at the temperature x(i), so both tables
// have to be typed in the same temperature order. Temperatures stay in C here, with no shift to K.
void steel_an2() {
  rt::Array1<double> x, y;
  x.allocate(6);
  y.allocate(6);
  double hight = 0, lowt = 0, l = 0, vmax = 0, c1 = 0, c2 = 0, tint = 0, curr = 0, volt = 0, eff = 0, veloc = 0;
  double ppmbsl = 0, fborw = 0;
  int jbor = 0;
  Item it;
  it.help = kAn2Help;
  it.read = [&] {
    rt::outl("Input 6 temperature values:");
    if (!read("6 temperatures", x(1), x(2), x(3), x(4), x(5), x(6))) return false;
    rt::outl("Input 6 values for the parabolic thicknening rate:");
    if (!read("6 parabolic thickening rates", y(1), y(2), y(3), y(4), y(5), y(6))) return false;
    rt::outl("Input HIGHT,LOWT,L,VMAX:");
    if (!read("HIGHT LOWT L VMAX", hight, lowt, l, vmax)) return false;
    rt::outl("Input C1,C2,TINT:");
    if (!read("C1 C2 TINT", c1, c2, tint)) return false;
    rt::outl("Input CURR,VOLT,EFF,VELOC:");
    if (!read("CURR VOLT EFF VELOC", curr, volt, eff, veloc)) return false;
    rt::outl("Input JBOR,PPMBSL,FBORW:");
    return read("JBOR (an integer) PPMBSL FBORW", jbor, ppmbsl, fborw);
  };
  it.result = [&] {
    double vacic = 0, volw = 0, volfra = 0, q = 0, timc = 0;
    // Two orders differ from the rest of the function. The fractions come back as acicular,
    // Widmanstatten, allotriomorphic, the reverse of the order printed below, and the boron inputs
    // go in as ppmbsl, jbor, fborw although JBOR is typed first.
    if (mapex::map_steel_an2(x, y, hight, lowt, l, vmax, c1, c2, tint, curr, volt, eff, veloc, 0, vacic, volw,
                             volfra, q, timc, ppmbsl, jbor, fborw) != 0)
      return false;
    rt::outln();
    rt::outln();
    rt::outl("RESULTS");
    rt::outln();
    rt::outf("('Volume fraction allotriomorphic ferrite   = ',F7.3)", volfra);
    rt::outf("('Volume fraction Widmanstatten ferrite     = ',F7.3)", volw);
    rt::outf("('Volume fraction acicular ferrite          = ',F7.3)", vacic);
    rt::outf("('Half thickness of allotriomorphic ferrite = ',F7.3,' microns')", q);
    rt::outf("('Duration of Widmanstatten ferrite growth  = ',F7.3,' seconds')", timc);
    return true;
  };
  mapitem::run(it);
}

// The steel is fixed, so only nitrogen and two phase fractions are typed. Its values add up to 100
// (1.7 of additions and 98.3 iron), and a change to one of them has to be balanced in the iron by
// hand, as this function does not call iron_by_difference. Nickel, chromium and vanadium are zero.
void strenex() {
  const rt::Array1<double> comp = mapitem::steel(0.15, 0.5, 1.0, 0, 0.05, 0, 0, 98.3);
  double nitppm = 0, volfra = 0, vacic = 0;
  Item it;
  it.help = kStrenexHelp;
  it.read = [&] {
    composition(comp, Unit::wt);
    rt::outln();
    rt::outl("NITPPM  nitrogen concentration (ppm by weight); 0 means no nitrogen");
    rt::outl("        strengthening");
    rt::outl("VOLFRA  volume fraction of allotriomorphic ferrite");
    rt::outl("VACIC   volume fraction of acicular ferrite");
    rt::outln();
    rt::outl("Example values");
    // The two example fractions sum to 0.941, which leaves 0.059 of the structure for other
    // constituents.
    rt::outl("50    0.273     0.668");
    rt::outl("NITPPM    VOLFRA    VACIC");
    return read("NITPPM VOLFRA VACIC", nitppm, volfra, vacic);
  };
  it.result = [&] {
    double vp = 0, vs = 0, sigp = 0, sigs = 0, sigy = 0, uts = 0, ae3 = 0, ratio = 0, entr = 0;
    rt::Array1<double> st;
    // st goes in unallocated and is indexed up to 12 below, so the routine has to size it before
    // it returns one of the statuses that lead to printing.
    const int status = mapex::map_steel_stren(comp, nitppm, volfra, vacic, vp, vs, sigp, sigs, sigy, uts, ae3,
                                              ratio, entr, st);
    if (status != 0 && status != 3) return false;  // no Ae3, no strengths: the routine said why
    // Both row labels below are 14 characters long, so their numbers fall into the same two
    // columns under this heading.
    rt::outf("(16X, 'Primary', 9X, 'Secondary')");
    rt::outf("('Microstructure', D13.5, 3X,  D13.5)", vp, vs);
    rt::outf("('Strength (Mpa)', D13.5, 3X,  D13.5)", sigp, sigs);
    rt::outln();
    rt::outf("('Overall yield strength (MPa)', 7X, D13.5)", sigy);
    rt::outf("('Overall tensile strength(MPa) ', 5X D13.5)", uts);
    rt::outf("('Ratio of yield to tensile strength ', D13.5)", ratio);
    rt::outln();
    rt::outf("('Paraequilibrium temperature ', D13.5)", ae3);
    rt::outln();
    rt::outf("('Toughness scatter ', D13.5)", entr);
    rt::outln();
    rt::outf("('Strength components due to :-')");
    // Label and blanks make 20 characters in each of the twelve rows, which lines the numbers up
    // from column 21; a new label has to keep that sum. The rows are not in index order: st(12),
    // secondary hardening, is shown after the three ferrite terms, and st(4) to st(11) follow it.
    rt::outf("('Allo. ferrite', 7X, D13.5)", st(1));
    rt::outf("('Acicular. ferrite   ', D13.5)", st(2));
    rt::outf("('Widman. ferrite', 5X, D13.5)", st(3));
    rt::outf("('Secondary hardening', 1X, D13.5)", st(12));
    rt::outf("('Nitrogen', 12X, D13.5)", st(4));
    rt::outf("('Manganese', 11X, D13.5)", st(5));
    rt::outf("('Silicon', 13X, D13.5)", st(6));
    rt::outf("('Nickel', 14X, D13.5)", st(7));
    rt::outf("('Molybdenum', 10X, D13.5)", st(8));
    rt::outf("('Chromium', 12X, D13.5)", st(9));
    rt::outf("('Vanadium',12X, D13.5)", st(10));
    rt::outf("('Iron',16X, D13.5)", st(11));
    return true;
  };
  mapitem::run(it);
}

}  // namespace metmod

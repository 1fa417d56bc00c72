// metmod: the eighteen front-ends of the MAP menu. Each shows its help,
// reads its inputs from the console in free format (or takes the X80
// reference steel), runs one steel routine of map/mapex and prints the
// result; the ten of the first group also tabulate their quantity over a
// sweep into ./MAP_VAPH/ and show the table as a gnuplot figure.
#pragma once

namespace metmod {

// With a table under ./MAP_VAPH/ and a figure.
void steel_diffus();   // 13: carbon diffusivity in austenite
void steel_param2();   // 16: carbon-enriched austenite
void steel_ttt_cct();  // 18: bainite C curve turned into a CCT curve
void steel_baintt();   // 6: bainite C curve
void steel_mucg();     // 8: critical driving force for bainite
void steel_tim();      // 9: cooling time of a weld fusion zone
void steel_allsol();   // 5: parabolic thickening constant (fitted)
void steel_nuc();      // 4: grain-boundary nucleation rates
void steel_all3();     // 3: 1D and 3D parabolic thickening constants
void steel_cool();     // 2: bainite on continuous cooling

// Console result only.
void steel_aa3();       // 1: paraequilibrium Ae3
void steel_bsms();      // 17: bainite and martensite start
void steel_cctsolve();  // 15: time to a fraction of plates
void steel_gbpot();     // 14: nucleation barrier on a grain boundary
void steel_bainca();    // 12: bainite, martensite, retained austenite of a weld
void steel_avolf();     // 11: allotriomorphic ferrite on cooling
void steel_an2();       // 10: weld-deposit microstructure
void strenex();         // 7: weld strength

}  // namespace metmod

// Figures of the steel transformation front-ends: each draws one fixed table
// of ./MAP_VAPH/ in one or two wxt windows that wait for a key, some with an
// image copy beside the table; the arguments are only the numbers shown as
// labels. Every procedure writes ./bin/gnu_scr/plotcalcul<N>.sh and returns
// run_ok (run_not_written when it cannot be written); the front-end runs it
// with rungplot.
#pragma once

#include <span>

namespace gnuplot {

// TTT_CCT.txt: temperature (1) against time (2); image TTT_CCT.jpeg.
int gnuconfig28();
// Lat_C_enr_aust.txt: lattice parameter (2) and carbon content (3) against
// ferrite volume fraction (1), two windows.
int gnuconfig27();
// carbon_diff_austenite.txt: carbon diffusivity (2) against temperature (1);
// image carbon_diff_austenite.jpeg.
int gnuconfig25();
// cool_fusion_zone.txt: temperature (2) against time (3); image
// Cool_fusion_zone.jpeg.
int gnuconfig24();
// Critical_DF_bainite.txt from point 3 on: driving pressure (2) against
// temperature (1), temperature against carbon at the T0 line (3); images
// Critical_DF_bainite.jpeg and "Carbon T0.jpeg". nd is not used.
int gnuconfig23(double nd);
// CCurve_Bainite.txt: temperature (1) against time (2), labels W1 and W
// (J/mol); image CCurve_Bainite.jpeg.
int gnuconfig22(double w1, double w);
// parabolic_thickening.txt: rate (2) against temperature (1), labels XMAX,
// XGCURR, XALPHA (at%), DCOEFFA (cm2/s).
int gnuconfig21(double xmax, double xgcurr, double xalpha, double dcoeffa);
// thickening_rate.txt: 1-D (2) and 3-D (4) rates against temperature (1),
// labels XGAG, XBAR, XAGA (atom fractions shown in at%).
int gnuconfig20(double xgag, double xbar, double xaga);
// steel_nuc_fct_T.txt: nucleation rates (2..5) against temperature (1),
// labels SITE, GV (J), SIGMA (J/m2), LINEAL (um).
int gnuconfig19(double site, double gv, double sigma, double lineal);
// Bainite_fraction_CCT.txt: volume fraction (2) against temperature (1),
// labels FF, DG = nd (um), ST = st - 273, FT = ft - 273 (st, ft in K), CR (C/s)
// and v(icalc). k is not used; icalc outside v: an error line and
// run_not_written.
int gnuconfig18(std::span<const double> k, double nd, double ff, double ft, double st, double cr,
                std::span<const double> v, int icalc);

}  // namespace gnuplot

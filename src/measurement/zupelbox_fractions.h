// zupelbox: phase fractions over a whole heating-and-cooling test.
// - offsetvelo3 / fracvel4: the velocity series matched to a model velocity,
//   then the austenite fraction transformed on cooling by a lever rule
//   between the model velocity of the low-temperature phase and an austenite
//   line fitted on the cooling branch;
// - recfrac2: the recrystallised fraction over time by the integral method
//   (smoothed, normalised velocity integrated over time);
// - frac_trans4: the low-temperature-phase fraction of a dilatometry test by
//   the lever rule between lines fitted to both phases on each branch;
// - timetemp / initzupel1 / ttempaust: start and end of the transformations
//   (crossings of 95 % and 5 %) and their console reports.
// Temperatures in kelvin are taken as C + 273. Straight-line fits and the
// smoothing run as gnuplot scripts; their intermediate files live in ./bin/tmp.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/array.h"
#include "core/scratch.h"
#include "measurement/zupelbox_ascan.h"
#include "measurement/zupelbox_simulator.h"

namespace zupelbox {

using Four = rt::Fixed1<double, 4>;

// Files of the velocity lever rule (kept in fil(19) and fil(14)).
inline const std::string velocity_fraction_table = rt::scratch("tmp/velocity_fractTrans.txt");
inline const std::string velocity_fraction_fit = rt::scratch("tmp/velocity_fractTrans_fit.txt");
// Header-free table (temperature C, dilatation * 1e6) whose lines the
// dilatation lever rule fits, so that the lines fit exactly the relative
// length the lever rule compares with them.
inline const std::string dilatation_fraction_table = rt::scratch("tmp/dilatation_fractTrans.txt");

// Longitudinal velocity (m/s) of the Hill average of material mat (numbers of
// matprop::singel) at tk kelvin.
double model_velocity(int mat, double tk);
// Longitudinal velocity (m/s) of austenite at tk kelvin.
double austenite_model_velocity(double tk);

// Corrects ve (mm/us) over waveforms wf1..wf into hve: set equal to the model
// velocity of mat2 at C1 = ofvt1 on heating (none when ofvt1 is 0), and the
// cooling branch (from the first waveform at the largest temperature of t)
// re-aligned at C2 = ofvt2 with the heating branch (C1 != 0) or the model
// velocity at C2 (C1 = 0). error = 1 when applied; error = 0 and
// ind_fracvelo = 0, hve untouched, when refused: C2 = 0, t(wf1) > C1 != 0,
// t(wf) > C2, no waveform rising above C1 (or C2 when C1 != 0), or no
// waveform after the peak falling below C2. fil and nwf are not used.
void offsetvelo3(const FileTable& fil, const rt::Array1<double>& t, const rt::Array1<double>& ve,
                 rt::Array1<double>& hve, int wf, int wf1, double ofvt1, double ofvt2, int mat2,
                 int& ind_fracvelo, int nwf, int& error);

// Transformed fraction on cooling from the velocity (see the file comment).
// fil(19), fil(14) receive the two file names and ifv = 1 in every case;
// nothing else happens when vgcl (C3), vgch (C4) or ofvt2 (C2) is 0. The
// table velocity_fraction_table (rows of waveforms p + 10 .. n - 3, p the
// peak, n = size of t - 1) is written and valp(1..n) set; then, when the
// cooling offset and the fit window exist and the fit succeeds, the austenite
// lines give paroffvel(1..3), the lever values, ve/hve (p..n - 4) and
// fve/fhve from the peak on: 1 at or below C1, 0 at or above (C3 + C4)/2,
// the unclipped lever value between. Otherwise the console line "Lever rule
// on velocity not applied" and fve, fhve, hve, ve, paroffvel untouched.
// hve and ve may be the same array. jname, ti and de are not used.
void fracvel4(const NameTable& jname, FileTable& fil, const rt::Array1<double>& ti,
              const rt::Array1<double>& t, rt::Array1<double>& hve, rt::Array1<double>& ve,
              const rt::Array1<double>& de, int nwf, rt::Array1<double>& fve, rt::Array1<double>& fhve,
              int& ifv, double vgcl, double vgch, double ofvt2, double ofvt1, int mat2, Four& paroffvel,
              rt::Array1<double>& valp);

// Recrystallised fraction from the velocity hve (mm/us) of the waveforms
// 2..nwf with t0 <= ti <= t2 (s): smoothed (aa samples), normalised between
// the value after tmin and the value after (t1 + t2)/2 (drift line
// intercept/slope fitted after that), integrated over time (intv2), and the
// deficit of the integral normalised by the intercept i2 of the tail line.
// fil(19), fil(14) receive "./bin/tmp/temp_velocity.txt" and
// "./bin/tmp/temp.txt". On return t0 = first smoothed time and tmin = the
// first smoothed time after the tmin passed. Waveforms before t0: 0, after
// t2: 1. A failed drift fit gives intercept = slope = 0 and the console line
// " Problem during fit for recrystallized fraction" and the normalisation
// goes on without the drift; no sample after tmin or after (t1 + t2)/2, an
// empty interval, a failed smoothing or a failed tail fit give the same line
// and leave rfrac and intv2 as they were. jname and t are passed through.
void recfrac2(const NameTable& jname, FileTable& fil, const rt::Array1<double>& ti,
              const rt::Array1<double>& t, rt::Array1<double>& rfrac, const rt::Array1<double>& hve, int nwf,
              double& t0, double& tmin, double t1, double t2, double& intercept, double& slope, double& i2,
              double& i3, rt::Array1<double>& intv2);

// One row of the velocity fraction tables: the index in 1I4 (asterisks from
// 10000 on), then each value as " " and E15.8, and the line end.
std::string index_row(int i, std::span<const double> values);

// The velocity smoothing shared by the recrystallised-fraction tools: rows of
// (time s, temperature, velocity mm/us) written to ./bin/tmp/temp_velocity.txt
// under a "Time Velocity" header, temperature and velocity smoothed against
// time by gnuconfig93b into ./bin/tmp/temp_velocity_smooth.txt (as many
// samples as rows), and that file rewritten as free-format rows (time,
// temperature, velocity) of the samples, header-free. False when the input
// cannot be written, is empty, or the smoothed table is missing or short
// (message then holds the reader's text, possibly empty).
struct SmoothedVelocity {
  std::vector<double> x, ts, vs;  // 1-based: element 0 unused
  std::string message;
};
bool smooth_velocity(const std::vector<std::array<double, 3>>& rows, SmoothedVelocity& out);

// Low-temperature-phase fraction of a dilatometry test (dill relative
// dilatation in the unit of eid, temp K, timeg s) by the lever rule; settings
// in C: eahl, eahh (low-temperature-phase window on heating), eghl, eghh
// (austenite on heating), eacl, each, egcl, egch (the same on cooling).
// qw: 1 heating and cooling (eahl, eacl != 0), 2 heating only, 3 cooling
// only, 4 none (every fraction 1, nothing fitted or reported). fil(14) =
// "./bin/tmp/temp.txt" (fit result). clem/absi = slopes/intercepts of the
// four lines (0 for a branch not analysed); tg = event temperatures (K) of
// initzupel1, which prints the report. A window not found (threshold never
// crossed), eid = 0 or a failed fit gives a "?? " console line and leaves
// ftrans, clem, absi and tg untouched. coltim, coldil, tgle, dsi not used:
// the lines are fitted to the series themselves.
void frac_trans4(FileTable& fil, const rt::Array1<double>& dill, const rt::Array1<double>& timeg,
                 const rt::Array1<double>& temp, rt::Array1<double>& ftrans, int nwfg, int coldil, int coltim,
                 int tgle, int& qw, double eid, Four& clem, Four& absi, int dsi, double eahl, double eahh,
                 double eghl, double eghh, double eacl, double each, double egcl, double egch, Four& tg);

// The two straight lines of each branch of a dilatation curve (relative
// length against temperature in C): heating a1 + b1*T (low-temperature
// phase) and c1 + d1*T (high-temperature phase), cooling a2 + b2*T and
// c2 + d2*T; and the records that bound the branches.
struct LeverLines {
  double a1 = 0, b1 = 0, c1 = 0, d1 = 0, a2 = 0, b2 = 0, c2 = 0, d2 = 0;
};
struct LeverBounds {
  int iahl = 0, ighh = 0, igch = 0, iacl = 0;
};
// Fraction of the low-temperature phase at record i (relative length r,
// temperature tc in C) by the lever rule of case qw (1 heating and cooling,
// 2 heating only, 3 cooling only; another case: 1): 1 up to iahl, the lever
// value between the heating lines up to ighh, 0 up to igch, the lever value
// between the cooling lines up to iacl, 1 after.
double lever_fraction(int qw, int i, double r, double tc, const LeverLines& lines, const LeverBounds& bounds);

// One line of the phase-domain reports: " T_start = " (k odd) or
// " T_end   = ", tg(k) - 273 and tig(k) in F6.1, " sec", tail, line end.
std::string phase_event_line(const Four& tg, const Four& tig, int k, std::string_view tail = {});
// label, c * 1e6 in F8.4, " C-1", tail, line end.
std::string expansion_line(std::string_view label, double c, std::string_view tail = {});

// Events 1..4 (start and end of austenite formation on heating, start and
// end of the transformation on cooling): tg (K) and tig (s) where ftrans1
// crosses 0.95 and 0.05 (strictly), by mode qw (1 to 3; another value sets
// nothing). An event not found gives NaN.
void timetemp(int nwf, Four& tg, Four& tig, const rt::Array1<double>& ti, const rt::Array1<double>& t,
              const rt::Array1<double>& ftrans1, int qw);
// timetemp, then the phase stability report (modes 1 to 3) on the console.
void initzupel1(Four& tg, Four& tig, int nwf, const rt::Array1<double>& ti, const rt::Array1<double>& t,
                const rt::Array1<double>& ftrans1, int qw, const Four& clem);
// timetemp, then the report with the expansion coefficients clem (* 1e6).
void ttempaust(int nwf, Four& tg, Four& tig, const rt::Array1<double>& ti, const rt::Array1<double>& t,
               const rt::Array1<double>& ftrans1, int qw, const Four& clem);

}  // namespace zupelbox

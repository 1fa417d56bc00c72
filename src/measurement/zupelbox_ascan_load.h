// zupelbox: one A-scan analysis table loaded on the console together with the
// simulator (Gleeble) file of the same test: the simulator columns and their
// cleaned copy, the transformed fraction from the dilatation by the lever
// rule, and the kernel that reads the table and models thickness, velocities,
// density and moduli shot by shot. Units as in the result-table loader
// (zupelbox_result_table.h): K (C + 273), Hz, s, us, m/s, m, kg/m^3, Pa.
//
// A-scan analysis table: one header line, then one row per shot. Layout
// (version) 1: time s, temperature C, waveform number, delay us, amplitude,
// velocity, a further value, F0 MHz, step MHz, the attenuation spectrum;
// layout 2 has the lowest and highest usable frequency (MHz) before F0. A
// row's point j lies at F0 + (j - 1)*step.
//
// Simulator file: line 1 the column names ("Tim..." time s, "Dil..."
// dilatation in the unit of its "(mm)" or "(um)" flag, "TC1".."TC4" C,
// matched on three characters without regard to case), line 2 a second
// header line, then one row per sample.
//
// Refusals give a "?? " console line naming the file (and line) and return
// false; the arrays of a refused read stay as they were passed.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/array.h"
#include "measurement/zupelbox_fractions.h"
#include "measurement/zupelbox_simulator.h"

namespace zupelbox {

// Column numbers of the prepared simulator copy handed to the lever-rule
// scripts: par(1) dilatation, par(7 + tc) thermocouple tc, par(12) time.
using ParTable = rt::Fixed1<int, 20>;

// Journal of entered specimen dimensions and the reference sheet shown while
// they are asked (relative to the installation directory).
inline constexpr std::string_view kDimensionJournal = "Zupel/analysis/ascan/spec_dim2.txt";
inline constexpr std::string_view kDimensionSheet = "Zupel/analysis/ascan/specimen_dimension.txt";

// Reads the simulator file fil2 (nc columns a row; nwf = its counted lines
// less 2): timeg (s), dill (m, relative to row 2, scaled by the file's unit
// flag), temp (K, the last "TC<tc>" column), dt_gle (the heating rate over
// +-120 rows; the first and last 120 stay 0), col (the nc names cut to 20).
// par(1), par(7 + tc) and par(12) are set to the dilatation, thermocouple
// and time columns. Writes the copy fil(13) (s = 1) or fil(17) (s = 2): the
// names as 20-character texts, then every row in single precision with the
// time, the dilatation in um and the temperature in C. Refused: no file,
// tc outside 1 to 4, no "TC<tc>", time or dilatation column, fewer than 2
// rows, a short or non-numeric row, another s. jj, ei, eid, dsi not used.
bool defgleeblecol(FileTable& fil, std::string_view fil2, int nc, int& nwf, ParTable& par,
                   rt::Array1<std::string>& col, rt::Array1<double>& temp, rt::Array1<double>& dill,
                   rt::Array1<double>& timeg, int tc, int s, int jj, double ei, double eid, int dsi,
                   rt::Array1<double>& dt_gle);

// Fraction of the low-temperature phase at every simulator record by the
// lever rule on dill/eid against temperature (see lever_fraction), the four
// line slopes in clem. dsi 0: case 4 (every fraction 1, clem unchanged);
// dsi 1: the bounds come from the lever-rule log
// Zupel/analysis/ascan/<fil(16)>/Leverruleslog2.txt or are asked (case and
// bounds in C) and appended to it; another dsi: case qw as passed, bounds
// asked. The lines are fitted by gnuplot on the copy fil(13), logged to
// fil(14) (removed after); the table fil(15) gets time, C, dilatation um,
// fraction and relative length change in per cent. A bound never crossed or
// a failed fit: a "?? " line, case 4's fractions, qw = 4, clem unchanged.
// False only when the fraction table cannot be made at all.
bool frac_trans2(FileTable& fil, const rt::Array1<double>& dill, const rt::Array1<double>& timeg,
                 const rt::Array1<double>& temp, rt::Array1<double>& ftrans, int nwfg, const ParTable& par, int tc,
                 int& qw, double eid, Four& clem, int dsi);
// Kept for callers of the same family; it does nothing.
void frac_trans3(FileTable& fil, const rt::Array1<double>& dill, const rt::Array1<double>& timeg,
                 const rt::Array1<double>& temp, rt::Array1<double>& ftrans, int nwfg, const ParTable& par, int tc,
                 int& qw, double eid, Four& clem, int dsi, double eahl, double eahh, double eghl, double eghh,
                 double eacl, double each, double egcl, double egch, Four& absi);

// The simulator rows a shot at time ti is matched with: nearest, the first
// row with the smallest |1 - ti/timeg(j)|; first_later, the first row with
// 1 - ti/timeg(j) > 0. Both in IEEE arithmetic (a row whose value is not a
// number or infinite is never chosen); 0 when no row qualifies. Rising
// simulator times are searched by bisection with the same results as the
// row-by-row scan, which the *_literal forms do.
class SimulatorClock {
 public:
  SimulatorClock(const double* timeg, int n);
  int nearest(double ti) const;
  int first_later(double ti) const;

 private:
  const double* tg_;
  int n_;
  bool rising_ = false;
  int prefix_ = 0;  // rows with timeg <= 0 (rising times only)
  double ratio(int j, double ti) const { return 1.0 - ti / tg_[j - 1]; }
};
int nearest_row_literal(double ti, const double* timeg, int n);
int first_later_row_literal(double ti, const double* timeg, int n);

// Steps of the kernel that tie shots to simulator rows: for i >= 2, t(i) =
// temp of the nearest row to ti(i); for every shot, the first row later
// than row_time(i) gives dil1 = dill/eid, eii = ei*(1 + dil1) and ftrans1
// (shots later than every row keep their values). literal: the row-by-row
// scans.
void match_simulator(int nwf, const rt::Array1<double>& ti, const rt::Array1<double>& row_time,
                     rt::Array1<double>& t, int nwfg, const rt::Array1<double>& timeg,
                     const rt::Array1<double>& temp, const rt::Array1<double>& dill,
                     const rt::Array1<double>& ftrans, double ei, double eid, rt::Array1<double>& dil1,
                     rt::Array1<double>& eii, rt::Array1<double>& ftrans1, bool literal = false);

// The stored entry of a simulator file name in the text of the lever-rule
// log: the first non-blank line whose first word starts with name (letter
// case aside) followed by a non-blank line of eight whole numbers, into v.
// False (v as it was) when there is none or name is empty.
bool stored_bounds_text(std::string_view text, std::string_view name, std::array<int, 8>& v);

// The kernel: reads fil(3) (nwf rows, ndim points, layout version 1 or 2)
// and models every shot (see the file comment). clean = 1 re-reads into the
// arrays the caller holds (same shapes; ph, ddf, ti and t kept); another
// value allocates the result arrays afresh. ftrans1 (nwf values) is
// allocated zero when the caller has not. met2: 1 two successive echoes, 3
// echo number echon and reference time tr; another value leaves hve and ve2.
// Refused: under 3 rows, another version, a short or non-numeric row, no
// fraction series of nwfg values.
bool readascan(FileTable& fil, rt::Array2<double>& f, rt::Array2<double>& at, rt::Array1<double>& ve2,
               rt::Array2<double>& di, int nwf, int ndim, rt::Array1<double>& t, rt::Array1<double>& ti,
               rt::Array1<double>& wf, double ei, int mat, Four& tg, Four& tig, Four& ph, rt::Array1<double>& hve,
               rt::Array1<double>& de, rt::Array1<double>& am, const rt::Array1<double>& timeg,
               const rt::Array1<double>& dill, rt::Array1<double>& eii, const rt::Array1<double>& ftrans,
               rt::Array1<double>& ftrans1, int nwfg, int qw, const Four& clem, rt::Array1<double>& lambda,
               rt::Array1<double>& mu, rt::Array1<double>& dens1, int version, double tr, int echon, int clean,
               double eid, double& ddf, rt::Array1<double>& dil1, const rt::Array1<double>& temp, int met2);

// The interactive load of an A-scan analysis table fil(2) of the folder
// fil(1) with the simulator file fil(12): names in the temporary folder of
// fil(16), the analysis method and the specimen dimensions (dsi = 0; ei and
// eid in mm, converted to m, journal line appended), the simulator columns,
// the fraction from the dilatation, the kernel (layout 2) and the bandwidth.
// With dsi != 0 nothing is asked and ei, eid are taken in m. m not used.
bool load_ascan_glee(FileTable& fil, rt::Array2<double>& f, rt::Array2<double>& att, rt::Array1<double>& ve,
                     int& nwfa, int& ndima, rt::Array1<double>& t, rt::Array1<double>& ti, rt::Array1<double>& wf,
                     rt::Array1<int>& bw, rt::Array1<double>& bandw, Four& tg, Four& tig, Four& ph, int& geo,
                     int mat, double& ei, rt::Array1<double>& hve, rt::Array1<double>& de, rt::Array2<double>& di,
                     rt::Array1<double>& ftrans, rt::Array1<double>& ftrans1, rt::Array1<double>& timeg,
                     rt::Array1<double>& dill, ParTable& par, int& tc, rt::Array1<std::string>& col, int jj,
                     int& nwfg, int& qw, rt::Array1<double>& lambda, rt::Array1<double>& mu,
                     rt::Array1<double>& dens1, int m, int& version, double& tr, int& echon, int dsi, Four& clem,
                     double& eid, double& ddf, rt::Array1<double>& dil1, rt::Array1<double>& eii);

// The same without any dialogue and without the fraction step: ei, eid (m),
// tc, tr, echon, met2 and ftrans come from the caller; pp = 0. absi and the
// eight bounds are not used.
bool load_ascan_glee2(FileTable& fil, rt::Array2<double>& f, rt::Array2<double>& att, rt::Array1<double>& ve,
                      int& nwfa, int& ndima, rt::Array1<double>& t, rt::Array1<double>& ti, rt::Array1<double>& wf,
                      rt::Array1<int>& bw, rt::Array1<double>& bandw, Four& tg, Four& tig, Four& ph, int& geo,
                      int mat, double ei, rt::Array1<double>& hve, rt::Array1<double>& de,
                      rt::Array1<double>& am, rt::Array2<double>& di, const rt::Array1<double>& ftrans,
                      rt::Array1<double>& ftrans1, rt::Array1<double>& timeg, rt::Array1<double>& temp,
                      rt::Array1<double>& dt_gle, rt::Array1<double>& dill, ParTable& par, int tc,
                      rt::Array1<std::string>& col, int jj, int& nwfg, int qw, rt::Array1<double>& lambda,
                      rt::Array1<double>& mu, rt::Array1<double>& dens1, int m, double tr, int echon, int& dsi,
                      const Four& clem, double eid, double& ddf, rt::Array1<double>& dil1, rt::Array1<double>& eii,
                      int met2, int& pp, const Four& absi, double ahl, double ahh, double ghl, double ghh,
                      double acl, double ach, double gcl, double gch);

}  // namespace zupelbox

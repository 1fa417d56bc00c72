/*
 * Turns ultrasonic velocity or dilatation records into transformed fractions and reports when
 * transformations start and end. Velocity curves are first shifted onto model velocities, then a
 * lever rule compares them with lines gnuplot fits to the cooling part. Recrystallisation takes
 * another path: the velocity is smoothed, normalised, integrated over time and scaled by a fitted
 * value. Dilatation is handled by a lever rule between lines fitted in user-set temperature
 * windows, and its fractions go on to the search for the 5 % and 95 % crossings. The steps
 * exchange data with gnuplot through scratch tables, so a table must be written before its script
 * runs and its result read before the next run reuses the file.
 */
#include "measurement/zupelbox_fractions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/constants.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "materials/matprop_single.h"
#include "materials/matprop_waves.h"
#include "materials/texture_average.h"
#include "measurement/zupelbox_files.h"
#include "measurement/zupelbox_text.h"
#include "plots/gnuplot_dilatation.h"
#include "plots/gnuplot_fitlog.h"
#include "plots/gnuplot_linear_fits.h"
#include "plots/gnuplot_readback.h"
#include "plots/gnuplot_tables.h"

// The gnuplot runs below clear their result files before they start, so a
// run that fails shows up as a missing or unreadable result, which every
// caller reads and reports; their status adds nothing and is not examined.

namespace zupelbox {

namespace fs = std::filesystem;

namespace {

using rt::kNaN;

// Says nothing on the console; the false return leaves the wording, or ignoring the failure, to
// the caller.
bool write_text(std::string_view name, const std::string& text) {
  return rt::write_file(fs::path(std::string(name)), text);
}

// Largest value of t(1..n) and the first index holding it (1 when none).
int first_at_max(const rt::Array1<double>& t, long n) {
  double mx = -std::numeric_limits<double>::infinity();
  // The argument order matters: std::max keeps mx when t(i) is NaN, so unreadable samples are
  // passed over. If nothing but NaN is found, mx stays at minus infinity, no entry equals it and
  // the result is 1.
  for (long i = 1; i <= n; ++i) mx = std::max(mx, t(i));
  for (long i = 1; i <= n; ++i)
    if (t(i) == mx) return static_cast<int>(i);
  return 1;
}

}  // namespace

// Chains three material routines: singel fills the elastic constants and density of mat at tk,
// elastavera averages them over the texture, and propa turns the averages into velocities, of
// which only v0l is used. tk is in kelvin, so callers holding Celsius add 273. The result is 1000
// times the unit of the ve and hve arrays.
double model_velocity(int mat, double tk) {
  double cs11 = 0, cs44 = 0, cs12 = 0, cs13 = 0, cs33 = 0, dens = 0, bv = 0, vm = 0, cle = 0, lp = 0, n = 0;
  double covera = 1.0, csa = 0, rs = 0;
  matprop::Err6 err;
  matprop::singel(mat, tk, cs11, cs44, cs12, cs13, cs33, dens, bv, vm, cle, lp, n, err, covera);
  matprop::Avg3 lame, lambda, mulame, ca, r, e, nu, b, eps_l, eps_s;
  texture::elastavera(mat, cs11, cs44, cs12, cs13, cs33, csa, lame, lambda, mulame, ca, rs, r, e, nu, b,
                      eps_l, eps_s);
  double v0l = 0, v0s = 0, k0l = 0, k0s = 0;
  rt::Fixed1<double, 4> prop;
  matprop::propa(3, lame, mulame, dens, 15000000.0, v0l, v0s, k0l, k0s, prop);
  return v0l;
}

// Counterpart of model_velocity for austenite, in the same units; eldtaust delivers the velocity
// directly, so no separate averaging or propagation step is needed.
double austenite_model_velocity(double tk) {
  matprop::Avg3 lame, mulame, ca;
  double dens = 0.0, vel = 0.0;
  matprop::eldtaust(tk, lame, mulame, ca, dens, 0.0, vel);
  return vel;
}

// ---------------------------------------------------------------------------
// Velocity offset and lever rule.

void offsetvelo3(const FileTable& /*fil*/, const rt::Array1<double>& t, const rt::Array1<double>& ve,
                 rt::Array1<double>& hve, int wf, int wf1, double ofvt1, double ofvt2, int mat2,
                 int& ind_fracvelo, int /*nwf*/, int& error) {
  // Refusal clears ind_fracvelo and sets error to 0, while success sets error to 1. hve is written
  // only at the very end, so a refused correction leaves it as it was.
  auto refuse = [&] {
    ind_fracvelo = 0;
    error = 0;
  };
  // ofvt2 = 0 switches the whole correction off, ofvt1 = 0 only the alignment on heating. The
  // range must not be empty, must start no warmer than ofvt1 and must end no warmer than ofvt2,
  // since the searches below look for crossings inside it.
  if (ofvt2 == 0.0 || wf < wf1 || (ofvt1 != 0.0 && t(wf1) > ofvt1) || t(wf) > ofvt2) return refuse();
  std::vector<double> v(static_cast<std::size_t>(wf - wf1 + 1));
  auto V = [&](int i) -> double& { return v[static_cast<std::size_t>(i - wf1)]; };
  // The work is done in the unit of model_velocity, 1000 times that of ve, and divided back when
  // hve is stored.
  for (int i = wf1; i <= wf; ++i) V(i) = 1000.0 * ve(i);
  auto first_above = [&](int from, double limit) {
    for (int i = from; i <= wf; ++i)
      if (t(i) > limit) return i;
    return 0;
  };
  // Every search is made before anything is changed: a search that finds
  // nothing refuses the correction.
  const int ih = ofvt1 != 0.0 ? first_above(wf1, ofvt1) : 0;
  if (ofvt1 != 0.0 && ih == 0) return refuse();
  const int is = first_above(wf1, ofvt2);
  if (ofvt1 != 0.0 && is == 0) return refuse();
  // The peak is the maximum over the whole record, then looked up inside wf1..wf. When the range
  // does not contain it, wf1 stands in, and the cooling search starts from the beginning of the
  // range.
  const int m = [&] {
    double maxt = -std::numeric_limits<double>::infinity();
    for (long i = 1; i <= t.ubound(1); ++i) maxt = std::max(maxt, t(i));
    for (int i = wf1; i <= wf; ++i)
      if (t(i) == maxt) return i;
    return wf1;
  }();
  // First waveform from the peak on that is colder than ofvt2. The test is strict, so a record
  // ending exactly at ofvt2 finds none and is refused.
  int ic = 0;
  for (int i = m; i <= wf && ic == 0; ++i)
    if (t(i) < ofvt2) ic = i;
  if (ic == 0) return refuse();

  error = 1;
  if (ofvt1 != 0.0) {
    // The whole curve moves by one constant, so its shape is kept. With a model value of 5850 at
    // ofvt1 and V(ih) = 5800, each sample gains 50.
    const double offset = model_velocity(mat2, ofvt1 + 273.0) - V(ih);
    for (double& x : v) x += offset;
  }
  // The reference for cooling is the heating curve where it passes ofvt2, already shifted by the
  // step above, or the model of mat2 when ofvt1 is 0. V(is) must therefore be read after the first
  // shift.
  const double vs = ofvt1 != 0.0 ? V(is) : model_velocity(mat2, ofvt2 + 273.0);
  const double offset = vs - V(ic);
  // Only the part from the peak on moves, which makes V(ic) equal to vs; heating samples before m
  // keep the first shift alone.
  for (int i = m; i <= wf; ++i) V(i) += offset;
  for (int i = wf1; i <= wf; ++i) hve(i) = V(i) / 1000.0;
}

// Lever rule on velocity, from the peak on. The measured velocity is placed between a
// low-temperature velocity and a straight line fitted to the cooling curve between vgch and vgcl.
// Failures print one line and return before fve, fhve and paroffvel are touched, but ifv, the two
// file names and valp may already be set.
void fracvel4(const NameTable& /*jname*/, FileTable& fil, const rt::Array1<double>& /*ti*/,
              const rt::Array1<double>& t, rt::Array1<double>& hve, rt::Array1<double>& ve,
              const rt::Array1<double>& /*de*/, int nwf, rt::Array1<double>& fve, rt::Array1<double>& fhve,
              int& ifv, double vgcl, double vgch, double ofvt2, double ofvt1, int mat2, Four& paroffvel,
              rt::Array1<double>& valp) {
  fil(19) = std::string(velocity_fraction_table);
  fil(14) = std::string(velocity_fraction_fit);
  ifv = 1;
  // A zero setting means the rule was not asked for, so it returns without a console line; later
  // exits do print one.
  if (vgcl == 0.0 || vgch == 0.0 || ofvt2 == 0.0) return;

  // The last waveform is left out of the lever rule, so the work arrays cover 1..n only. ve and
  // hve must reach at least n.
  const int n = static_cast<int>(t.ubound(1)) - 1;
  if (n < 1) {
    rt::outl("Lever rule on velocity not applied");
    return;
  }
  const auto sz = static_cast<std::size_t>(n + 1);  // entries 1..n
  std::vector<double> TK(sz), VEC(sz), HVEC(sz), Va(sz), Vg(sz), HVG(sz), VG(sz), Vaexp(sz), Vamod(sz);
  for (int i = 1; i <= n; ++i) {
    TK[i] = t(i) + 273.0;
    VEC[i] = ve(i);
    HVEC[i] = hve(i);
  }
  double maxt = -std::numeric_limits<double>::infinity();
  for (int i = 1; i <= n; ++i) maxt = std::max(maxt, TK[i]);
  int p = 1;
  for (int i = 1; i <= n; ++i)
    if (TK[i] == maxt) {
      p = i;
      break;
    }
  auto models = [&](int i, int mat) {
    Va[i] = model_velocity(mat, TK[i]) / 1000.0;
    Vg[i] = austenite_model_velocity(TK[i]) / 1000.0;
    HVG[i] = VG[i] = Vg[i];
    // valp may be shorter than the record; values past its end are dropped.
    if (i <= valp.ubound(1)) valp(i) = Va[i];
  };
  for (int i = 1; i <= p - 1; ++i) models(i, 1);
  for (int i = std::max(p - 1, 1); i <= n; ++i) models(i, mat2);
  for (int i = 1; i <= p; ++i) {
    Vaexp[i] = HVEC[i];
    Vamod[i] = VEC[i];
  }
  // Each cooling waveform borrows the velocity of the heating waveform nearest in temperature. The
  // strict comparison gives a tie to the earlier one, and at j = p the nearest is p itself, so the
  // heating entries are not disturbed while they are being read.
  for (int j = p; j <= n; ++j) {
    int best = 1;
    for (int i = 2; i <= p; ++i)
      if (std::abs(TK[i] - TK[j]) < std::abs(TK[best] - TK[j])) best = i;
    Vaexp[j] = Vaexp[best];
    Vamod[j] = Vamod[best];
  }
  int io = 0;
  for (int i = p + 10; i <= n - 3 && io == 0; ++i)
    if (TK[i] < ofvt2 + 273.0) io = i;
  // HVEC moves by the gap between the heating and cooling values of ve at the first waveform below
  // ofvt2, at least ten past the peak.
  if (io != 0) {
    const double offset = Vamod[io] - VEC[io];
    for (int i = 1; i <= n; ++i) HVEC[i] += offset;
  }

  std::string table =
      rt::list(std::string("nwf Temp(K) temperature Va Vaexp Vamod ") + "Vg HVEC VEC HVG VG") + "\n";
  // The first row is waveform p + 10. The point numbers igch and igcl count from that row, so this
  // start and their formulas must change together.
  for (int i = p + 10; i <= n - 3; ++i)
    table += index_row(i, std::array<double, 10>{TK[i], TK[i] - 273.0, Va[i], Vaexp[i], Vamod[i], Vg[i],
                                                 HVEC[i], VEC[i], HVG[i], VG[i]});
  if (!write_text(velocity_fraction_table, table)) {
    rt::outl("Lever rule on velocity not applied");
    return;
  }
  // Tested only after the table is written, so the table exists even when the rule is given up
  // here.
  if (io == 0) {
    rt::outl("Lever rule on velocity not applied");
    return;
  }

  // Fit window: the crossings of C4 and C3 after the peak, handed to the
  // script as point numbers of the table (header = point 0, row of waveform
  // p + 10 = point 1); crossings before the first row start at that row.
  int ih = 0, il = 0;
  for (int i = p; i <= n - 3 && ih == 0; ++i)
    if (TK[i] < vgch + 273.0) ih = i;
  // Starting at ih guarantees il >= ih, as vgcl is the lower limit on cooling. A missing ih leaves
  // il at 0 as well.
  for (int i = std::max(ih, 1); ih != 0 && i <= n - 3 && il == 0; ++i)
    if (TK[i] < vgcl + 273.0) il = i;
  if (ih == 0 || il == 0) {
    rt::outl("Lever rule on velocity not applied");
    return;
  }
  // With p = 40 the first row is waveform 50: ih = 62 gives 62 - 50 + 1 = point 13, and ih = 45 is
  // raised to 50 and gives point 1.
  const int igch = std::max(ih, p + 10) - (p + 10) + 1;
  const int igcl = std::max(il, p + 10) - (p + 10) + 1;

  remove_quietly(velocity_fraction_fit);
  // A window of fewer than two points cannot give a line: not run at all.
  if (igcl > igch) (void)gnuplot::gnuconfig55(names_of(fil), igcl, igch);
  std::array<double, 4> ab{};
  // The -1 sends a fit that was not run down the same path as an unreadable result.
  const int st =
      igcl > igch ? gnuplot::read_print_values(fs::path(std::string(velocity_fraction_fit)), ab) : -1;
  remove_quietly(velocity_fraction_fit);
  if (st != 0) {
    rt::outl("Lever rule on velocity not applied");
    return;
  }
  const double a2 = ab[0], b2 = ab[1], c2 = ab[2], d2 = ab[3];
  // The fitted lines, in Celsius, replace the model austenite velocities for p..n - 3. The last
  // three entries of HVG and VG keep the model value.
  for (int i = p; i <= n - 3; ++i) {
    HVG[i] = a2 + b2 * (TK[i] - 273.0);
    VG[i] = c2 + d2 * (TK[i] - 273.0);
  }
  // paroffvel holds slope then intercept of the line in use: the VG line without heating
  // alignment, the HVG line with it. Its third entry is the VG slope in both cases.
  if (ofvt1 == 0.0) {
    paroffvel(1) = d2;
    paroffvel(2) = c2;
  } else {
    paroffvel(1) = b2;
    paroffvel(2) = a2;
  }
  paroffvel(3) = d2;
  std::vector<double> fhv(sz), fv(sz);
  for (int i = p; i <= n; ++i) {
    // The lever is 0 when the velocity lies on the austenite line and 1 when it lies on the other
    // curve. With VG = 5.5, Va = 5.9 and VEC = 5.7 it gives (-0.2) / (-0.4) = 0.5.
    fhv[i] = (VG[i] - VEC[i]) / (VG[i] - Va[i]);
    fv[i] = (VG[i] - VEC[i]) / (VG[i] - Vamod[i]);
  }
  for (int i = p; i <= n - 4; ++i) {
    ve(i) = VEC[i];
    if (ofvt1 != 0.0) hve(i) = HVEC[i];
  }
  const int j = first_at_max(t, t.ubound(1));
  const double tmid = (vgcl + vgch) / 2.0 + 273.0;
  // Bounded by the shortest of the arrays, because nwf alone may exceed what the caller allocated.
  const int last = std::min<long>({nwf, t.ubound(1), fve.ubound(1), fhve.ubound(1)});
  for (int i = j; i <= last; ++i) {
    const double tk = t(i) + 273.0;
    // Lever values count only between ofvt1 and the middle of the fit window. With vgcl = 500,
    // vgch = 700 and ofvt1 = 200, waveforms at 600 C and above get 0, those at 200 C and below get
    // 1, and the rest use the lever. Waveforms before the peak are not written.
    if (tk > ofvt1 + 273.0 && tk < tmid) {
      // Lever values exist for waveforms 1..n only; a later one keeps its value.
      if (i <= n) {
        fve(i) = fv[i];
        fhve(i) = fhv[i];
      }
    } else if (tk > ofvt1 + 273.0) {
      fve(i) = 0.0;
      fhve(i) = 0.0;
    } else {
      fve(i) = 1.0;
      fhve(i) = 1.0;
    }
  }
}

// One table row: the number four wide, then each value after a blank. The $ edit holds back the
// line end, so the pieces join on one line and the newline is added once here.
std::string index_row(int i, std::span<const double> values) {
  std::string s = rt::fmt("(1I4,$)", i);
  for (double v : values) s += rt::fmt("(1X,E15.8,$)", v);
  return s + "\n";
}

// Writes the rows to a scratch table, lets gnuplot smooth them and reads two blocks back, the
// first giving x and temperature, the second velocity. Results are stored from index 1 on. False
// leaves the vectors of out untouched; message is filled only when the read-back failed, so an
// empty input or a failed write brings no text of its own.
bool smooth_velocity(const std::vector<std::array<double, 3>>& rows, SmoothedVelocity& out) {
  static const std::string velocity_table = rt::scratch("tmp/temp_velocity.txt");
  static const std::string smooth_table = rt::scratch("tmp/temp_velocity_smooth.txt");
  std::string text = rt::list("Time Velocity") + "\n";
  for (const auto& r : rows) text += rt::fmt("(3E15.8)", r[0], r[1], r[2]);
  const int aa = static_cast<int>(rows.size());
  if (!write_text(velocity_table, text) || aa < 1) return false;

  (void)gnuplot::gnuconfig93b(aa);
  const gnuplot::Table tab = gnuplot::read_table(fs::path(std::string(smooth_table)));
  // Both blocks need at least aa points, since the loop below pairs them by position.
  if (tab.status != 0 || tab.blocks.size() < 2 || tab.blocks[0].size() < static_cast<std::size_t>(aa) ||
      tab.blocks[1].size() < static_cast<std::size_t>(aa)) {
    out.message = tab.message;
    return false;
  }
  const auto sz = static_cast<std::size_t>(aa + 1);  // entries 1..aa
  out.x.assign(sz, 0.0);
  out.ts.assign(sz, 0.0);
  out.vs.assign(sz, 0.0);
  std::string smooth;
  for (int k = 1; k <= aa; ++k) {
    out.x[k] = tab.blocks[0][k - 1].x();
    out.ts[k] = tab.blocks[0][k - 1].y();
    out.vs[k] = tab.blocks[1][k - 1].y();
    smooth += rt::list(out.x[k], out.ts[k], out.vs[k]) + "\n";
  }
  // Replaces gnuplot's two blocks by one three-column table; out is already complete, so a failed
  // write does not count.
  write_text(smooth_table, smooth);
  return true;
}

// ---------------------------------------------------------------------------
// Recrystallised fraction.

void recfrac2(const NameTable& /*jname*/, FileTable& fil, const rt::Array1<double>& ti,
              const rt::Array1<double>& t, rt::Array1<double>& rfrac, const rt::Array1<double>& hve, int nwf,
              double& t0, double& tmin, double t1, double t2, double& intercept, double& slope, double& i2,
              double& i3, rt::Array1<double>& intv2) {
  static const std::string velocity_table = rt::scratch("tmp/temp_velocity.txt");
  static const std::string result = rt::scratch("tmp/temp.txt");
  static const std::string integral_table = rt::scratch("tmp/temp2.txt");
  static constexpr std::string_view problem = " Problem during fit for recrystallized fraction";
  fil(19) = std::string(velocity_table);
  fil(14) = std::string(result);

  // t0 is both the start of the window on entry and the time of the first sample on return. The
  // entry value is kept because the same selection is repeated at the end.
  const double c1_in = t0;
  std::vector<std::array<double, 3>> rows;
  for (int i = 2; i <= nwf; ++i)
    if (ti(i) >= c1_in && ti(i) <= t2) rows.push_back({ti(i), t(i), hve(i)});
  SmoothedVelocity sm;
  if (!smooth_velocity(rows, sm)) {
    if (!sm.message.empty()) rt::outln(sm.message);
    return rt::outl(problem);
  }
  const int aa = static_cast<int>(rows.size());
  const auto sz = static_cast<std::size_t>(aa + 1);  // entries 1..aa
  std::vector<double> TIME(sz), VNORM(sz), INT(sz), FRACTION(sz);
  const std::vector<double>&X = sm.x, &TS = sm.ts, &VS = sm.vs;  // samples 1..aa

  int m = 0, c = 0;
  // m is the first sample after tmin, c the first at or after m that lies past the middle of
  // t1..t2. For t1 = 100 and t2 = 140 that is the first sample later than 120. Without m there is
  // no c either, so one test on c covers both.
  for (int k = 1; k <= aa && m == 0; ++k)
    if (X[k] > tmin) m = k;
  const double tend = (t1 + t2) / 2.0;
  for (int k = std::max(m, 1); m != 0 && k <= aa && c == 0; ++k)
    if (X[k] > tend) c = k;
  t0 = X[1];
  if (m != 0) tmin = X[m];
  if (c == 0) {
    // No level after C2 or no sample after the end of recrystallisation: the
    // normalisation has no reference.
    intercept = slope = i2 = i3 = 0.0;
    return rt::outl(problem);
  }
  // References of the normalisation: first sample, sample m and sample c.
  const double vstart = VS[1], vmin = VS[m], vrec = VS[c];

  const std::array<std::string, 4> fname{"", std::string(result), std::string(integral_table),
                                         std::string(result)};
  const gnuplot::Names fn(fname.data(), fname.size());
  remove_quietly(result);
  // Fewer than two samples after c cannot give a line: not run at all.
  if (c + 1 < aa) (void)gnuplot::gnuconfig63(fn, names_of(fil), c, aa);
  std::array<double, 2> drift{};
  if (c + 1 < aa && gnuplot::read_print_values(fs::path(std::string(result)), drift) == 0) {
    intercept = drift[0];
    slope = drift[1];
  } else {
    intercept = slope = 0.0;
    rt::outl(problem);
  }
  for (int k = 1; k <= aa; ++k) {
    if (k < m) {
      // Falls from 1 at the first sample to 0 at m. With vstart = 5.9 and vmin = 5.8, a velocity
      // of 5.85 gives 0.5; after m the scale changes to vrec, so the curve climbs back to 1 at c.
      VNORM[k] = (VS[k] - vmin) / (vstart - vmin);
    } else if (k < c) {
      // The drift line L is common to the three terms and cancels; it is
      // left out so that a failed drift fit (L = 0) changes nothing.
      VNORM[k] = (VS[k] - vmin) / (vrec - vmin);
    } else {
      VNORM[k] = 1.0;
    }
  }
  // TIME starts at 0 because t0 now holds X[1]. INT is the running trapezoid sum of VNORM, so each
  // step needs the entry before it.
  for (int k = 1; k <= aa; ++k) {
    TIME[k] = X[k] - t0;
    INT[k] = k == 1 ? 0.0 : INT[k - 1] + 0.5 * (TIME[k] - TIME[k - 1]) * (VNORM[k] + VNORM[k - 1]);
  }
  auto write_integral = [&](bool with_fraction) {
    std::string s = rt::list("WAVEFORM  TIME  TEMPERATURE  VEL VNORM INT FRACTION") + "\n";
    for (int k = 1; k <= aa; ++k)
      s += (with_fraction ? rt::list(k, TIME[k], TS[k], VS[k], VNORM[k], INT[k], FRACTION[k])
                          : rt::list(k, TIME[k], TS[k], VS[k], VNORM[k], INT[k])) +
           "\n";
    return write_text(integral_table, s);
  };
  // The drift values sit in the same file that the next run writes. Left there, they would be read
  // as the result of that run if it failed.
  remove_quietly(result);
  write_integral(false);

  (void)gnuplot::gnuconfig64(fn, aa);
  std::array<double, 2> tail{};
  // A zero is refused with the unreadable case because i2 divides the fraction below.
  if (gnuplot::read_print_values(fs::path(std::string(result)), tail) != 0 || tail[0] == 0.0) {
    i2 = i3 = 0.0;
    return rt::outl(problem);
  }
  i2 = tail[0];
  i3 = tail[1];
  // Both INT and TIME are 0 at the first sample, so the fraction starts at 0. From c on VNORM is
  // 1, INT grows as fast as TIME and the fraction stays level. With INT - TIME = -6 and i2 = -12
  // it is 0.5.
  for (int k = 1; k <= aa; ++k) FRACTION[k] = (INT[k] - TIME[k]) / i2;
  write_integral(true);

  // Back to the waveforms: the n-th waveform selected above takes the n-th
  // sample (at most aa of them).
  int cnt = 0;
  // The test must match the one that filled rows, or samples would land on the wrong waveforms.
  // Outside the window, waveforms later than t2 get 1 and the others 0; the first waveform is
  // never a sample.
  for (int i = 1; i <= nwf; ++i) {
    const bool selected = i >= 2 && ti(i) >= c1_in && ti(i) <= t2;
    if (selected && cnt < aa) {
      ++cnt;
      rfrac(i) = FRACTION[cnt];
      intv2(i) = INT[cnt];
    } else if (ti(i) > t2) {
      rfrac(i) = 1.0;
      intv2(i) = 1.0;
    } else {
      rfrac(i) = 0.0;
      intv2(i) = 0.0;
    }
  }
}

// ---------------------------------------------------------------------------
// Fraction from dilatation.

double lever_fraction(int qw, int i, double r, double tc, const LeverLines& l, const LeverBounds& b) {
  const double heat = (l.c1 + l.d1 * tc - r) / (l.c1 + l.d1 * tc - (l.a1 + l.b1 * tc));
  const double cool = (l.c2 + l.d2 * tc - r) / (l.c2 + l.d2 * tc - (l.a2 + l.b2 * tc));
  if (qw == 1)
    return i <= b.iahl ? 1.0 : i <= b.ighh ? heat : i <= b.igch ? 0.0 : i <= b.iacl ? cool : 1.0;
  if (qw == 2) return i <= b.iahl ? 1.0 : i <= b.ighh ? heat : 0.0;
  if (qw == 3) return i <= b.igch ? 0.0 : i <= b.iacl ? cool : 1.0;
  return 1.0;
}

// Finds the temperature windows, has gnuplot fit the lines, then applies lever_fraction to each
// waveform and reports the events. Temperatures in temp are in kelvin, the settings in Celsius.
// When a window, the table or the fit fails, ftrans, clem and absi keep their old contents, though
// qw and fil(14) are already set.
void frac_trans4(FileTable& fil, const rt::Array1<double>& dill, const rt::Array1<double>& timeg,
                 const rt::Array1<double>& temp, rt::Array1<double>& ftrans, int nwfg, int /*coldil*/,
                 int /*coltim*/, int /*tgle*/, int& qw, double eid, Four& clem, Four& absi, int /*dsi*/,
                 double eahl, double eahh, double eghl, double eghh, double eacl, double each, double egcl,
                 double egch, Four& tg) {
  static const std::string result = rt::scratch("tmp/temp.txt");
  // A zero eahl or eacl means that half of the cycle is not evaluated: 1 is heating and cooling, 2
  // heating only, 3 cooling only, 4 neither, where the fraction is simply 1 throughout.
  qw = eahl != 0.0 ? (eacl != 0.0 ? 1 : 2) : (eacl != 0.0 ? 3 : 4);
  fil(14) = std::string(result);
  remove_quietly(result);
  Four tig;
  if (qw == 4) {
    if (ftrans.allocated()) ftrans.deallocate();
    ftrans.allocate(nwfg);
    for (int i = 1; i <= nwfg; ++i) ftrans(i) = 1.0;
    initzupel1(tg, tig, nwfg, timeg, temp, ftrans, qw, clem);
    return;
  }
  if (eid == 0.0) {
    rt::outl("?? Fraction from dilatation: the initial specimen dimension is 0");
    return;
  }
  // Window search: the first waveform past each threshold (strict tests).
  bool found = true;
  // Each search starts at the waveform the previous one found, so the bounds come out in ascending
  // order. After the first miss, found stops the later searches, and only that one threshold is
  // reported.
  auto search = [&](int from, bool above, double setting, const char* what, const char* window) {
    for (int i = std::max(from, 1); found && i <= nwfg; ++i)
      if (above ? temp(i) > setting + 273.0 : temp(i) < setting + 273.0) return i;
    if (found)
      rt::out(rt::fmt("('?? Fraction from dilatation: no waveform ',A,' ',A,' =',F7.1,' C (window ',A,')')",
                      above ? "above" : "below", what, setting, window));
    found = false;
    return 0;
  };
  int iahl = 0, iahh = 0, ighl = 0, ighh = 0, igch = 0, igcl = 0, iach = 0, iacl = 0;
  if (qw <= 2) {
    iahl = search(1, true, eahl, "H1", "H1-H2");
    iahh = search(iahl, true, eahh, "H2", "H1-H2");
    ighl = search(iahh, true, eghl, "H3", "H3-H4");
    ighh = search(ighl, true, eghh, "H4", "H3-H4");
  }
  if (qw == 1 || qw == 3) {
    // Cooling begins after the heating windows when there are any, otherwise at the peak; without
    // this start the cold waveforms before the peak would satisfy the below tests.
    const int from = qw == 1 ? ighh : first_at_max(temp, nwfg);
    igch = search(from, false, egch, "C4", "C3-C4");
    igcl = search(igch, false, egcl, "C3", "C3-C4");
    iach = search(igcl, false, each, "C2", "C1-C2");
    iacl = search(iach, false, eacl, "C1", "C1-C2");
  }
  if (!found) return;

  // The lines are fitted to a table of what the lever rule compares with
  // them: temperature (C) and dilatation * 1e6, so that the script's
  // column * 1e-6 / eid is dill / eid whatever the unit of the measurement.
  std::string table;
  for (int i = 1; i <= nwfg; ++i) table += rt::list(temp(i) - 273.0, dill(i) * 1.0e6) + "\n";
  if (!write_text(dilatation_fraction_table, table)) {
    rt::outln("?? " + std::string(dilatation_fraction_table) + " cannot be written");
    return;
  }
  // A copy, so that the caller's entry 13 is not redirected to the scratch table.
  FileTable fit_fil = fil;
  fit_fil(13) = std::string(dilatation_fraction_table);
  const auto fn = names_of(fit_fil);
  // Point numbers of the header-free table: waveform i is point i - 1.
  const int p_ahl = iahl - 1, p_ahh = iahh - 1, p_ghl = ighl - 1, p_ghh = ighh - 1;
  const int p_gch = igch - 1, p_gcl = igcl - 1, p_ach = iach - 1, p_acl = iacl - 1;
  double a1 = 0, b1 = 0, c1 = 0, d1 = 0, a2 = 0, b2 = 0, c2 = 0, d2 = 0;
  std::string message;
  if (qw == 1) {
    (void)gnuplot::gnuconfig39ap(fn, 2, 0, 1, p_ahl, p_ahh, p_ghl, p_ghh, p_acl, p_ach, p_gcl, p_gch, eid, 1);
    std::array<double, 8> v{};
    if (gnuplot::read_print_values(fs::path(std::string(result)), v) != 0) {
      message = "?? " + std::string(result) + ": the lever-rule lines could not be read";
    } else {
      a1 = v[0], b1 = v[1], c1 = v[2], d1 = v[3], a2 = v[4], b2 = v[5], c2 = v[6], d2 = v[7];
    }
  } else {
    std::array<gnuplot::LineFit, 2> lines{};
    if (qw == 2)
      (void)gnuplot::gnuconfig39bp(fn, 2, 0, 1, p_ahl, p_ahh, p_ghl, p_ghh, p_acl, p_ach, p_gcl, p_gch, eid,
                                   1);
    else
      (void)gnuplot::gnuconfig39cp(fn, 2, 0, 1, p_ahl, p_ahh, p_ghl, p_ghh, p_acl, p_ach, p_gcl, p_gch, eid,
                                   1);
    std::string why;
    if (gnuplot::read_line_fits(fs::path(std::string(result)), lines, &why) != 0) {
      message = "?? " + why;
    } else if (qw == 2) {
      a1 = lines[0].intercept, b1 = lines[0].slope, c1 = lines[1].intercept, d1 = lines[1].slope;
    } else {
      a2 = lines[0].intercept, b2 = lines[0].slope, c2 = lines[1].intercept, d2 = lines[1].slope;
    }
  }
  remove_quietly(result);
  if (!message.empty()) {
    rt::outln(message);
    return;
  }
  // Assigned only once the fit has been read. In modes 2 and 3 the coefficients of the half not
  // evaluated are 0.
  clem(1) = b1, clem(2) = d1, clem(3) = b2, clem(4) = d2;
  absi(1) = a1, absi(2) = c1, absi(3) = a2, absi(4) = c2;

  if (ftrans.allocated()) ftrans.deallocate();
  ftrans.allocate(nwfg);
  const LeverLines lines{a1, b1, c1, d1, a2, b2, c2, d2};
  const LeverBounds bounds{iahl, ighh, igch, iacl};
  for (int i = 1; i <= nwfg; ++i) ftrans(i) = lever_fraction(qw, i, dill(i) / eid, temp(i) - 273.0, lines, bounds);
  initzupel1(tg, tig, nwfg, timeg, temp, ftrans, qw, clem);
}

// ---------------------------------------------------------------------------
// Transformation start and end.

void timetemp(int nwf, Four& tg, Four& tig, const rt::Array1<double>& ti, const rt::Array1<double>& t,
              const rt::Array1<double>& ftrans1, int qw) {
  // Mode 4 has no transformation, so tg and tig are left as the caller passed them.
  if (qw < 1 || qw > 3) return;
  const int num = first_at_max(t, t.ubound(1));
  // First i >= from (from 0 = the previous event was not found) passing test.
  auto find = [&](int from, auto test) {
    // A missing event passes 0 on, so the events that depend on it are missing too.
    if (from < 1) return 0;
    for (int i = from; i <= nwf; ++i)
      if (test(i)) return i;
    return 0;
  };
  auto set = [&](int k, int i) {
    // A missing event is marked by NaN in both temperature and time.
    tg(k) = i > 0 ? t(i) : kNaN;
    tig(k) = i > 0 ? ti(i) : kNaN;
  };
  auto below95 = [&](int i) { return ftrans1(i) < 0.95; };
  auto below05 = [&](int i) { return ftrans1(i) < 0.05; };
  auto above95 = [&](int i) { return ftrans1(i) > 0.95; };
  if (qw == 1 || qw == 2) {
    const int e1 = find(1, below95);
    // Each later search skips some waveforms past the event before it: e1 = 100 starts this one at
    // 102, and e2 = 120 starts the cooling search at 150. The cooling start must also lie after
    // the temperature peak.
    const int e2 = find(e1 > 0 ? e1 + 2 : 0, below05);
    set(1, e1);
    set(2, e2);
    if (qw == 1) {
      const int e3 = find(e2 > 0 ? e2 + 30 : 0, [&](int i) { return ftrans1(i) > 0.05 && i > num; });
      const int e4 = find(e3 > 0 ? e3 + 2 : 0, above95);
      set(3, e3);
      set(4, e4);
    } else {
      set(3, nwf - 1);
      set(4, nwf - 1);
    }
  } else {
    // Cooling only: the heating events are filled with 273 K, which is 0 C, and the time of the
    // first waveform.
    tg(1) = tg(2) = 273.0;
    tig(1) = tig(2) = ti(1);
    const int e3 = find(1, [&](int i) { return ftrans1(i) > 0.05; });
    const int e4 = find(e3 > 0 ? e3 + 2 : 0, above95);
    set(3, e3);
    set(4, e4);
  }
}

namespace {

constexpr std::string_view kHyphens = "-----------------------------------------------------";

std::string event_line(const Four& tg, const Four& tig, int k, std::string_view tail = {}) {
  return phase_event_line(tg, tig, k, tail);
}

std::string coefficient_line(std::string_view label, double c, std::string_view tail = {}) {
  return expansion_line(label, c, tail);
}

}  // namespace

std::string phase_event_line(const Four& tg, const Four& tig, int k, std::string_view tail) {
  // Odd events are starts, even ones ends; tg is turned from kelvin into Celsius here. The $ keeps
  // the line open so that tail, such as a colour reset, comes before the newline.
  const char* label = k % 2 == 1 ? " T_start = " : " T_end   = ";
  std::string s = rt::fmt("(A,F6.1,A,F6.1,A,$)", label, tg(k) - 273.0, " C at t = ", tig(k), " sec");
  return s + std::string(tail) + "\n";
}

std::string expansion_line(std::string_view label, double c, std::string_view tail) {
  // Printed in units of 1e-6: c = 1.2e-5 appears as 12.0000.
  return rt::fmt("(A,F8.4,A,$)", label, c * 1000000.0, " C-1") + std::string(tail) + "\n";
}

// Finds the events, then prints them as one block; mode 4 prints nothing. In mode 1 the colour is
// switched on at the title and reset by the tail of the last event, so that line must remain the
// last coloured one.
void initzupel1(Four& tg, Four& tig, int nwf, const rt::Array1<double>& ti, const rt::Array1<double>& t,
                const rt::Array1<double>& ftrans1, int qw, const Four& /*clem*/) {
  timetemp(nwf, tg, tig, ti, t, ftrans1, qw);
  if (qw < 1 || qw > 3) return;
  std::string s = rt::list(" ") + "\n" + rt::list(kHyphens) + "\n";
  const std::string reset = std::string(kEsc) + "[0m";
  if (qw == 1) {
    s += std::string(kEsc) + "[1;33m>> Phase stability domains :\n";
    s += " Transformation on Heating: \n";
    s += event_line(tg, tig, 1) + event_line(tg, tig, 2);
    s += "\n Transformation on Cooling\n";
    s += event_line(tg, tig, 3) + event_line(tg, tig, 4, reset);
  } else if (qw == 2) {
    s += ">> Phase stability domains :\n Austenite formation: \n";
    s += event_line(tg, tig, 1) + event_line(tg, tig, 2);
  } else {
    s += ">> Phase stability domains :\n Austenite formation: \n Austenite decomposition \n";
    s += event_line(tg, tig, 3) + event_line(tg, tig, 4);
  }
  s += rt::list(kHyphens) + "\n";
  rt::out(s);
}

// Like initzupel1, but with the expansion coefficients of clem added. Here the hyphen line is
// printed in any mode, and in mode 1 the colour runs on to the last coefficient line, which
// carries the reset.
void ttempaust(int nwf, Four& tg, Four& tig, const rt::Array1<double>& ti, const rt::Array1<double>& t,
               const rt::Array1<double>& ftrans1, int qw, const Four& clem) {
  timetemp(nwf, tg, tig, ti, t, ftrans1, qw);
  std::string s = rt::list(kHyphens) + "\n";
  const std::string reset = std::string(kEsc) + "[0m";
  const std::string_view expansion = ">> Coefficient of Linear Expansion (*1e-6):\n";
  if (qw == 1) {
    s += "\n" + std::string(kEsc) + "[1;33m>> Phase stability domains :\n Austenite formation: \n";
    s += event_line(tg, tig, 1) + event_line(tg, tig, 2);
    s += " Austenite decomposition \n";
    s += event_line(tg, tig, 3) + event_line(tg, tig, 4);
    s += "\n" + std::string(expansion);
    // clem is ordered low then high phase on heating, low then high on cooling; the report groups
    // it by phase instead, hence the order 1, 3, 2, 4.
    s += coefficient_line(" Low temperature phase on heating = ", clem(1));
    s += coefficient_line(" Low temperature phase on Cooling = ", clem(3));
    s += "\n";
    s += coefficient_line(" High temperature phase on heating = ", clem(2));
    s += coefficient_line(" High temperature phase on Cooling = ", clem(4), reset) + "\n";
  } else if (qw == 2) {
    s += "\n>> Phase stability domains :\n Austenite formation: \n";
    s += event_line(tg, tig, 1) + event_line(tg, tig, 2);
    s += "\n" + std::string(expansion);
    s += coefficient_line(" Low temperature phase on heating = ", clem(1));
    s += coefficient_line(" High temperature phase on heating = ", clem(2)) + "\n";
  } else if (qw == 3) {
    s += "\n>> Phase stability domains :\n Austenite formation: \n Austenite decomposition \n";
    s += event_line(tg, tig, 3) + event_line(tg, tig, 4);
    s += "\n" + std::string(expansion);
    s += coefficient_line(" Low temperature phase on Cooling = ", clem(3));
    s += "\n";
    s += coefficient_line(" High temperature phase on Cooling = ", clem(4)) + "\n";
  }
  rt::out(s);
}

}  // namespace zupelbox

/*
 * Offers a menu over one configuration whose derived elastic quantities feed a family of
 * attenuation calculations. Each calculation sweeps frequency, grain size or both on a logarithmic
 * scale, calls the scattering models at each point, collects the rows as text and writes them out
 * only after the sweep, before the figure is tried. The averages hold Voigt, Reuss and Hill in
 * elements 1, 2 and 3, and an index picks one of them. The derived values must be recomputed after
 * a change of material or temperature, since the calculations take them as they stand.
 */
#include "console/calcbox_scattering.h"

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "console/calcbox_answers.h"
#include "console/calcbox_menu.h"
#include "console/calcbox_unit_factors.h"
#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "core/units.h"
#include "materials/editbox_props.h"
#include "materials/matprop_single.h"
#include "materials/matprop_waves.h"
#include "materials/texture_average.h"
#include "measurement/scatter_models.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_scatter_figs.h"
#include "services/editbox_services.h"

namespace calcbox {

namespace {

// The regime thresholds are the single-precision -0.1.
constexpr double kRegime = static_cast<double>(-0.1F);

// The trailing slash is needed: file names are appended to this string directly.
const std::string kScatDir = "./user/Miscellaneous/Scaterring/";

std::string menu_text() {
  const std::string c5(4, ' ');
  std::string s = "\n--+-- Scattering Models ---------------------------- \n\n";
  s += std::string(14, ' ') + " Configuration              |        Calculations\n";
  s += c5 + "______________________________________|___________________" + "___________________\n";
  s += std::string(43, ' ') + "\n";
  s += c5 + " 1 - Materials                            5 - Normalized" + " attenuation spectrum  \n\n";
  s += c5 + " 2 - Temperature                          6 - Expected " + "attenuation spectrum\n\n";
  s += c5 + " 3 - Geometry of grains                   7 - Model " + "comparison\n\n";
  s += c5 + " 4 - Summary materials parameters         0 - Exit \n\n";
  s += c5 + " Selection : ";
  return s;
}

constexpr std::string_view kExpectedMenu =
    "\n>> Expected attenuation spectrum:\n 1 - at a specific grain size\n 2 - at a specific frequency\n"
    " 3 - for a range of grain size and frequency\n\n Selection :";

// Item 6: runs one of the three calculations and leaves; other answers show
// the sub-menu again; the end of input leaves without a calculation.
void expected_attenuation(const ScatterConfig& c) {
  for (;;) {
    rt::out(kExpectedMenu);
    int answer = 0;
    const int st = rt::ask(answer);
    if (st < 0) return;
    // A positive status asks again, as does a number outside 1 to 3, which falls through the
    // default branch to the next turn of the loop.
    if (st > 0) continue;
    rt::outln(kSeparator);
    switch (answer) {
      case 1: calcul2(c.lame, c.mulame, c.ca, c.dens, c.t, c.geo, c.eps_l, c.eps_s); return;
      case 2: calcul3(c.lame, c.mulame, c.ca, c.dens, c.t, c.geo); return;
      case 3: calcul4(c.lame, c.mulame, c.ca, c.dens, c.t, c.geo); return;
      default: break;
    }
  }
}

}  // namespace

// singel comes first because elastavera works from the constants it fills, and llp last because it
// needs covera and lp. geo plays no part here, so a change of geometry alone needs no new call.
void ScatterConfig::derive() {
  matprop::singel(mat, t, cs11, cs44, cs12, cs13, cs33, dens, bv, vm, cle, lp, n, err, covera);
  texture::elastavera(mat, cs11, cs44, cs12, cs13, cs33, csa, lame, lambda, mulame, ca, rs, r, e, nu, b, eps_l,
                      eps_s);
  llp = covera * lp;
}

// Prints the stored values without recomputing them, so derive must have run since mat or t last
// changed.
void ScatterConfig::summary() const {
  matprop::display(1, mat, cs11, cs12, cs44, cs13, cs33, rs, csa, r, lambda, mulame, ca, lame, t, dens, geo, bv,
                   vm, e, nu, b, cle, lp, llp, n, err, eps_l, eps_s);
}

void calcul0a() {
  ScatterConfig c;
  c.derive();
  rt::outln("\n>> Default conditions are :   Ferrite in iron at 600C (spherical grains)");
  const std::string text = menu_text();
  for (;;) {
    rt::out(text);
    int answer = 0;
    // The status is kept in the shared state variable, not in a local one, so other code that
    // reads io sees the outcome of this prompt.
    state_variables::io = rt::ask(answer);
    if (state_variables::io < 0) return;
    if (state_variables::io > 0) continue;
    rt::outln(kSeparator);
    // The models' values for the configured material, said where they are
    // chosen and where they would be computed; a material they have none for
    // gets no table and no figure. True when the models have its values.
    const auto say_hexagonal = [&] {
      const std::string line = texture::no_scattering_values(c.mat);
      if (!line.empty()) rt::outln(line);
      return line.empty();
    };
    switch (answer) {
      case 1:
        editbox::callmat(c.mat);
        c.derive();
        // The result is dropped on purpose of the menu flow: a material without model values may
        // still be configured and summarised, and only items 5 and 6 use the check to refuse the
        // calculation.
        say_hexagonal();
        break;
      case 2: editbox::calltemp(c.t); c.derive(); break;
      case 3: editbox::callgeo(c.geo); break;
      case 4: c.summary(); break;
      case 5:
        if (say_hexagonal()) calcul1(c.lame, c.mulame, c.ca, c.dens, c.t, c.geo);
        break;
      case 6:
        if (!say_hexagonal()) break;
        expected_attenuation(c);
        // The end of input in the sub-menu leaves this menu too.
        if (rt::console_at_end()) return;
        break;
      // No check is made here, because the comparison asks for its own material and tests that one
      // itself.
      case 7: compare_models(c); break;
      default: return;
    }
  }
}

// beta is the wavenumber times dbar, so 2 pi f dbar / beta is angular frequency over wavenumber. A
// beta equal to 2 pi f dbar / v0l gives 0; one 2 percent larger gives 1/1.02 - 1, about -0.0196.
// Neither beta nor v0l may be 0, as both are divisors.
double relative_velocity(double f, double dbar, double beta, double v0l) {
  const double v = 2.0 * std::numbers::pi * f * dbar / beta;
  return (v - v0l) / v0l;
}

void calcul1(const Avg3& lame, const Avg3& mulame, const Avg3& ca, double dens, double t, int geo) {
  // The error code keeps create_directories from throwing; it is not looked at, and the saves at
  // the end decide whether the run succeeded.
  std::error_code ec;
  std::filesystem::create_directories(kScatDir, ec);
  const std::vector<std::string> names = {kScatDir + "Propagations_parameters.txt",
                                          kScatDir + "Long_waves_Attenuation.txt",
                                          kScatDir + "Shear_waves_Attenuation.txt", kScatDir + "Long_waves_Velocity.txt"};
  std::string par = rt::list("DIAGRA,X0L,X0S,V0L,V0S,K0L,K0S,WL,WS") + "\n";
  std::string lon = rt::list("X0L, Anisotropic, Rayleigh, stochastic, Scalar", ", Anisotropic2D") + "\n";
  std::string she = rt::list("X0S, Anisotropic, Rayleigh, Stochastic, Scalar") + "\n";
  std::string vel = rt::list("X0L,VBL,VRL,VSL,VGL") + "\n";
  const double diagra = 0.0001;
  int i = 0;
  // The index selects the average; anything but 1, 2 or 3 is asked again.
  for (;;) {
    rt::outl("Choose averaging method (1:Voight 2:Reuss 3:Hill)");
    const int st = rt::ask(i);
    // The end of input leaves before anything is computed or written, so earlier tables stay as
    // they were.
    if (st < 0) return;
    if (st == 0 && i >= 1 && i <= 3) break;
  }
  double dbar = 0.0;
  // dbar depends only on the diameter and the geometry, so one call before the loop serves all
  // frequencies.
  matprop::freepath(diagra, dbar, geo);
  constexpr std::string_view kD = "(D15.8,',',D16.9,',',D16.9,',',D16.9,',',D16.9,',',D16.9,',',D16.9,',',D16.9,',',D16.9)";
  constexpr std::string_view kE = "(E15.8,',',E15.8,',',E15.8,',',E15.8,',',E15.8)";
  for (int n = 1; n <= 1000; ++n) {
    // The exponent runs from 4.006 to 10, that is from about 10.14 kHz to 10 GHz, in equal steps
    // on the logarithmic axis.
    const double f = std::pow(10.0, 4.0 + 0.006 * n);
    double v0l = 0, v0s = 0, k0l = 0, k0s = 0, x0l = 0, x0s = 0;
    rt::Fixed1<double, 4> prop;
    // The steps form a chain: propa gives velocities and wavenumbers for average i, normfreq turns
    // the wavenumbers into the normalised x0l and x0s, and the models below take those.
    matprop::propa(i, lame, mulame, dens, f, v0l, v0s, k0l, k0s, prop);
    matprop::normfreq(geo, k0l, k0s, x0l, x0s, diagra);
    double unifl = 0, betal = 0, unifs = 0, betas = 0;
    scatter::cfloat xl, xrl, xgl;
    scatter::anisbornlong(ca(i), lame(i), x0l, x0s, unifl, betal, xl);
    scatter::anisbornshear(ca(i), mulame(i), x0l, x0s, unifs, betas);
    double atrl = 0, atrs = 0, atsl = 0, atss = 0, atgl = 0, atgs = 0, betarl = 0, betasl = 0, betagl = 0;
    scatter::anislim(x0l, x0s, ca(i), lame(i), mulame(i), v0l, v0s, atrl, atrs, atsl, atss, atgl, atgs, betarl,
                     betasl, betagl, xrl, xgl);
    double atl = 0, ats = 0;
    // The smaller of the Rayleigh and stochastic values decides first. With atrl 1 and atsl 2 the
    // result is atrl. With atrl 3 and atsl 2, an atgl of 2.5 gives a difference of -0.5, below the
    // threshold, and the unified value is taken; an atgl of 2.05 gives -0.05 and atgl itself is
    // taken.
    if (atrl <= atsl)
      atl = atrl;
    else
      atl = atsl - atgl <= kRegime ? unifl : atgl;
    // The same choice for shear waves, except that a difference exactly equal to kRegime selects
    // atgs here, while the longitudinal branch selects the unified value.
    if (atrs <= atss)
      ats = atrs;
    else
      ats = atss - atgs < kRegime ? unifs : atgs;
    double atbscal = 0, atbscas = 0, atgsca = 0;
    scatter::scalar(x0l, lame(i), ca(i), atbscal, atgsca);
    // atgsca is shared by both calls to scalar, so the longitudinal limit has to be applied before
    // the shear call replaces it.
    atbscal = std::min(atbscal, atgsca);
    scatter::scalar(x0s, mulame(i), ca(i), atbscas, atgsca);
    atbscas = std::min(atbscas, atgsca);
    par += rt::fmt(kD, diagra, x0l, x0s, v0l, v0s, k0l, k0s, prop(3), prop(4));
    lon += rt::fmt(kE, x0l, atl, atrl, atsl, atbscal);
    she += rt::fmt(kE, x0s, ats, atrs, atss, atbscas);
    // All four columns use the same f, dbar and v0l and differ only in beta, so they can be
    // compared directly within a row.
    vel += rt::fmt("(D15.8,',',D16.9,',',D16.9,',',D16.9,',',D16.9)", x0l,
                   relative_velocity(f, dbar, betal, v0l), relative_velocity(f, dbar, betarl, v0l),
                   relative_velocity(f, dbar, betasl, v0l), relative_velocity(f, dbar, betagl, v0l));
  }
  // The saves run in order and stop at the first failure; tables already saved stay, but no figure
  // is drawn from an incomplete set.
  if (!save(names[0], par) || !save(names[1], lon) || !save(names[2], she) || !save(names[3], vel)) return;
  (void)gnuplot::gnuconfig1(names);
  rt::outf("('Output files located in: ',A)", names[1]);
}

void calcul2(const Avg3& lame, const Avg3& mulame, const Avg3& ca, double dens, double t, int geo,
             const Avg3& eps_l, const Avg3& eps_s) {
  double diagra = 0.0;
  editbox::calldia(diagra);
  std::string name = kScatDir + "Att_vs_frequency_at_D(m)=" + record_text(rt::fmt("(D9.2,A5)", diagra, ".txt "));
  // A fixed-width number is padded on the left: D9.2 writes 0.0001 with a blank before 0.10D-03.
  // Blanks are taken out so that the file name holds none.
  editbox::remove_spaces(name, static_cast<int>(name.size()));
  std::string text = rt::list("Frequency(MHZ) Attenuation(Unified_dB_mm) ", "Attenuation(Raileigh_dB_mm) Attenuation(Stoch_dB_mm)",
                              " eps_R_freq eps_S_freq LongVel(mm_us) ", "eps_L_freq_overV eps_S_freq_overV ") +
                     "\n";
  // Pa over kg/m^3 gives the square of a velocity in m/s; scaled to mm/us, 6000 m/s becomes 6.
  // Element 3 is the Hill average, and the value does not depend on frequency, so it is the same
  // in each row.
  const double v = std::sqrt(lame(3) / dens) * kMilli;
  const double el2 = eps_l(3) * eps_l(3), es2 = eps_s(3) * eps_s(3);
  for (int n = 0; n <= 999; ++n) {
    const double f = std::pow(10.0, 6.0 + 2.0 * n / 1000.0);
    // With steps of 0.002 in the exponent, n = 738 gives about 29.9 MHz and is the last row; n =
    // 739 gives about 30.1 MHz and ends the loop, long before its bound of 999.
    if (!(f < 3e7)) break;
    double atl = 0, atlr = 0, atls = 0, x0l = 0, x0s = 0;
    scatter::cfloat xl;
    scatter::directscat(lame, mulame, ca, dens, t, geo, diagra, f, atl, atlr, atls, x0l, x0s, xl);
    const double fm = f * kMega;
    text += rt::fmt("(E15.8,' ',E15.8,' ',E15.8,' ',E15.8,' ',E15.8,' ',E15.8,' ',E15.8,' ',E15.8,' ',E15.8)", fm,
                    atl, atlr, atls, el2 * fm, es2 * fm, v, el2 * fm * 97.40877532958984 / std::pow(v, 4),
                    es2 * fm * 97.40877532958984 / std::pow(v, 4));
  }
  if (!save(name, text)) return;
  const std::vector<std::string> names = {name};
  // The table is already saved at this point, so a failed figure changes only the closing message.
  const bool drawn = gnuplot::gnuconfig2(diagra, names) == gnuplot::run_ok;
  rt::outln(">> Table in " + name + (drawn ? ", figure in " + name + ".png" : "; no figure was drawn") + ".");
}

void calcul3(const Avg3& lame, const Avg3& mulame, const Avg3& ca, double dens, double t, int geo) {
  double fmhz = 0.0;
  for (;;) {
    if (!ask_number(" >> Frequency (MHz) ? :", fmhz)) return;
    // The test also turns away a NaN, which compares false with everything, so the sweep starts
    // only with a frequency above 0.
    if (fmhz > 0) break;
    rt::outln("?? A frequency (MHz) of" + rt::list(fmhz) + " is not above 0: type another.");
  }
  // The prompt is in MHz and the models take Hz; fmhz is kept for the heading and the figure's
  // name.
  const double f = fmhz * 1e6;
  const std::string name = "./output_data/Att_vs_grainsize_at_F(MHz)=" + record_text(rt::fmt("(E9.2,A5)", f, ".txt "));
  std::string text = rt::fmt("( 'D, ',F3.0,'MHz')", fmhz);
  for (int n = 1; n <= 1000; ++n) {
    // The exponent runs from -6.996 to -3, that is from about 0.101 um to 1 mm; the diameter stays
    // in metres for the model and is written in um.
    const double diagra = std::pow(10.0, -7.0 + 4.0 * n / 1000.0);
    double atl = 0, atlr = 0, atls = 0, x0l = 0, x0s = 0;
    scatter::cfloat xl;
    scatter::directscat(lame, mulame, ca, dens, t, geo, diagra, f, atl, atlr, atls, x0l, x0s, xl);
    text += rt::fmt("(E15.8,' ',E15.8,' ',E15.8,' ',E15.8)", diagra * 1e6, atl, atlr, atls);
  }
  if (!save(name, text)) return;
  const std::vector<std::string> names = {name};
  // The plot script is run only when gnuconfig3 has succeeded, and drawn is true only if both
  // steps did. closegplot follows in either case.
  const bool drawn = gnuplot::gnuconfig3(f, names) == gnuplot::run_ok &&
                     gnuplot::rungplot(rt::scratch("gnu_scr/plotcalcul3.sh")) == gnuplot::run_ok;
  gnuplot::closegplot();
  // The figure's name as its script writes it (F3.0 of the frequency).
  const std::string figure =
      "./bin/gnu_scr/att_vs_grainsize_" + record_text(rt::fmt("(F3.0)", fmhz)) + "MHz.jpeg";
  rt::outln(">> Table in " + name + (drawn ? ", figure in " + figure : "; no figure was drawn") + ".");
}

void calcul4(const Avg3& lame, const Avg3& mulame, const Avg3& ca, double dens, double t, int geo) {
  const std::string name = "./output_data/3D_atlthe.txt";
  rt::outl(name);
  std::string text = rt::list("DIAGRA(um), FREQ(MHz), ATT(dB/mm)") + "\n";
  rt::outf(
      "(/,'CALCUL 4 ',/,'---------',/,'Determine the attenuation spectrum expected for a range ',/,"
      "'of grain size from 1um to 1mm and in the frequency range ',/,'of 1 to 100MHz. The result is a 3D plot where : ',/,"
      "'Output data in the following files :',/,'./output_data/3D_atlthe.txt',/)");
  // Only elements 1 to 100 of each array are filled, and the loops below must not read past them.
  rt::Fixed1<double, 1000> dia, fre;
  // The sizes run from 10^-5.97 m, about 1.07 um, to 1 mm; the frequencies on the next line run
  // from 10^6.02 Hz, about 1.05 MHz, to 100 MHz.
  for (int n = 1; n <= 100; ++n) dia(n) = std::pow(10.0, -6.0 + 3.0 * n / 100.0);
  for (int m = 1; m <= 100; ++m) fre(m) = std::pow(10.0, 6.0 + 2.0 * m / 100.0);
  // Grain size is the outer loop, so the 10000 rows come in runs of 100 frequencies for one size.
  // Of the three attenuations returned, only atl is written.
  for (int n = 1; n <= 100; ++n)
    for (int m = 1; m <= 100; ++m) {
      double atl = 0, atlr = 0, atls = 0, x0l = 0, x0s = 0;
      scatter::cfloat xl;
      scatter::directscat(lame, mulame, ca, dens, t, geo, dia(n), fre(m), atl, atlr, atls, x0l, x0s, xl);
      text += rt::fmt("(E15.8,',',E15.8,',',E15.8)", dia(n) * 1e6, fre(m) * kMega, atl);
    }
  if (!save(name, text)) return;
  const std::vector<std::string> names = {name};
  const bool drawn = gnuplot::gnuconfig4(names) == gnuplot::run_ok &&
                     gnuplot::rungplot2(rt::scratch("gnu_scr/plotcalcul4.sh")) == gnuplot::run_ok;
  gnuplot::closegplot();
  rt::outln(">> Table in " + name +
            (drawn ? ", figure in ./bin/gnu_scr/att_surface.jpeg" : "; no figure was drawn") + ".");
}

namespace {

// The comparison; mat receives the index of the material chosen.
void comparison(Avg3& lame, Avg3& mulame, Avg3& ca, rt::Fixed1<double, 4>& prop, double& dens, double& t, int& geo,
                int& mat) {
  // The diameter is asked first because the name of the result file is built from it.
  double diagra = 0.0;
  editbox::calldia(diagra);
  const std::string name = "./Data/SIMUL/ScatComp/Att_vs_freq._D(um) =" +
                           record_text(rt::fmt("(E9.2 ,A5)", diagra * 1e6, ".txt "));
  // The banner and the material report go into the result file ahead of the
  // table: they are written to unit 1 while the material is chosen. The unit
  // is a scratch file, put in place under the result's name only when the
  // whole comparison is in it: a refused material or a failed write leaves
  // the earlier comparison of that name as it was.
  const std::string draft = rt::scratch("tmp/scattering_comparison.txt");
  std::error_code gone;
  std::filesystem::remove(draft, gone);  // a draft that is not put in place is never this comparison's
  if (!rt::open_unit(1, draft)) {
    rt::outln("?? " + draft + " cannot be written; the comparison is not run.");
    return;
  }
  // This call writes its report to unit 1, so the unit must be open by now and the column heading
  // must come after it. It also overwrites the caller's averages, density, temperature and
  // geometry, even when the material is refused just below.
  texture::materselect(1, lame, mulame, ca, dens, t, geo, mat);
  if (const std::string line = texture::no_scattering_values(mat); !line.empty()) {
    // Nothing of this comparison is kept: no table, no figure.
    rt::close_unit(1);
    std::error_code ec;
    std::filesystem::remove(draft, ec);
    // symlink_status does not follow links, so a link under this name is not announced as an
    // earlier result; nor is a name whose status cannot be read.
    const bool earlier = std::filesystem::is_regular_file(std::filesystem::symlink_status(name, ec));
    rt::outln(line + "; no comparison is written" + (earlier ? " (the earlier " + name + " is kept)." : "."));
    return;
  }
  rt::unitl(1, "F(MHz), Stanke, Hirsekorn, Merkulov, Lifshits", ", Papadakis, Bathia, Rokhlin");
  std::string rows;
  for (int i = 0; i <= 999; ++i) {
    // The exponent ends at 8.997, so the last row lies at about 993 MHz, just short of 1 GHz.
    const double f = std::pow(10.0, 6.0 + 3.0 * i / 1000.0);
    double v0l = 0, v0s = 0, k0l = 0, k0s = 0, x0l = 0, x0s = 0;
    // The 3 selects the Hill average. propa also fills prop, which hirsekorn reads further down,
    // so it must run first for each frequency.
    matprop::propa(3, lame, mulame, dens, f, v0l, v0s, k0l, k0s, prop);
    matprop::normfreq(geo, k0l, k0s, x0l, x0s, diagra);
    double stanke = 0, atlr = 0, atls = 0, xx0l = 0, xx0s = 0;
    scatter::cfloat xl;
    scatter::directscat(lame, mulame, ca, dens, t, geo, diagra, f, stanke, atlr, atls, xx0l, xx0s, xl);
    double vlp = 0, vlg = 0, hirsekorn = 0, merkulov = 0, lifshits = 0, papadakis = 0, bathia = 0, rokhlin = 0;
    scatter::hirsekorn(ca, dens, prop, diagra, v0l, vlp, vlg, hirsekorn);
    scatter::merkulov(ca, dens, f, diagra, v0l, v0s, merkulov);
    scatter::lifshits(ca, lame, k0l, diagra, geo, lifshits);
    scatter::papadakis(ca, dens, f, diagra, v0l, papadakis);
    scatter::bathia(diagra, ca, lame, k0l, v0l, v0s, bathia);
    scatter::rokhlin(k0l, k0s, geo, diagra, lame, ca, rokhlin);
    double lif_db = 0, bat_db = 0;
    // Only the Lifshits and Bathia results go through convatt; the other five enter the table as
    // their models return them.
    editbox::convatt(lifshits, lif_db);
    editbox::convatt(bathia, bat_db);
    rows += rt::fmt("(E15.8,',',E15.8,',',E15.8,',',E15.8,',',E15.8,',',E15.8,',',E15.8,',',E15.8)", f * kMega,
                    stanke, hirsekorn, merkulov, lif_db, papadakis, bat_db, rokhlin);
  }
  rt::write_unit(1, rows);
  // The unit is closed before the copy so that the buffered rows are in the draft when it is read.
  rt::close_unit(1);
  const std::string why = rt::copy_file_atomic(draft, name);
  std::error_code ec;
  std::filesystem::remove(draft, ec);
  // copy_file_atomic returns the reason for a failure and an empty string on success. The draft is
  // removed before this test, so it does not stay behind in either case.
  if (!why.empty()) {
    rt::outln("?? " + why + ": the comparison is not written, the earlier file stays as it was.");
    return;
  }
  if (gnuplot::gnuconfig12(diagra, name) == gnuplot::run_ok)
    (void)gnuplot::rungplot2(rt::scratch("gnu_scr/plotcalcul12.sh"));
  gnuplot::closegplot();
}

}  // namespace

// The index of the chosen material is dropped here; a caller that must keep it in step with the
// returned values needs compare_models.
void calcul12(Avg3& lame, Avg3& mulame, Avg3& ca, rt::Fixed1<double, 4>& prop, double& dens, double& t, int& geo) {
  int mat = 0;
  comparison(lame, mulame, ca, prop, dens, t, geo, mat);
}

// mat starts at 0, outside the valid range, so if the draft cannot be opened the configuration is
// left alone. A refused material does become the configured one, because its values have already
// replaced those in c.
void compare_models(ScatterConfig& c) {
  int mat = 0;
  comparison(c.lame, c.mulame, c.ca, c.prop, c.dens, c.t, c.geo, mat);
  // The whole configuration follows the compared material, not only the
  // values the comparison hands back.
  if (mat >= 1 && mat <= 10) {
    c.mat = mat;
    // t and geo were set by the comparison; derive fills in the rest, such as the stiffness
    // constants and eps_l, which the comparison does not return and which would otherwise describe
    // the previous material.
    c.derive();
  }
}

}  // namespace calcbox

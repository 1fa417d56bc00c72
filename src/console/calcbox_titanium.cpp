/*
 * Builds two velocity tables for titanium, one along a temperature ramp and one along a hold at
 * constant temperature. In the ramp path calcul25c collects its answers first, then at each
 * temperature has odf_velo1 refill the work arrays with the alpha left after the beta fraction is
 * removed, and velo_odf_hcp_alpha turn those same arrays into one modulus, so the two calls must
 * stay in that order. The phases are then mixed and the row joins a text that is written once,
 * after the last step. velti553 stands apart: it takes isotropic averages of each phase and varies
 * only the alpha fraction with time.
 */
#include "console/calcbox_titanium.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <vector>

#include "console/calcbox_aggregate.h"
#include "console/calcbox_velocity_maps.h"
#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "core/text.h"
#include "materials/matprop_single.h"
#include "materials/texture_average.h"
#include "materials/texture_elastic.h"
#include "materials/texture_files.h"
#include "materials/texture_oriented.h"
#include "services/editbox_listing.h"
#include "services/editbox_pickers.h"
#include "services/editbox_progress.h"
#include "services/editbox_services.h"

namespace calcbox {

namespace {

constexpr int kAlpha = 7;  // HCP titanium
constexpr int kBeta = 8;   // BCC titanium
// Shared by the ramp and the progress bar: 151 points 2 C apart span exactly 300 C, so changing
// this count also moves the end temperature set in calcul25c.
constexpr int kSteps = 151;
// One more than the 40 widths that export_distribution divides the range into, so that the maximum
// has a bin of its own; the two numbers must change together.
constexpr int kBins = 41;

// The index is 1-based, so direction must be 1, 2 or 3; odf_velo1 checks this before calling.
texture::Vec3 axis(int direction) {
  texture::Vec3 d{0.0, 0.0, 0.0};
  d(direction) = 1.0;
  return d;
}

// The bin of v among kBins bins of width step from lo: lo + j step <= v <
// lo + (j + 1) step, tested as written so that the division's rounding
// cannot move a velocity; the fastest lies in the last bin.
int bin_of(double v, double lo, double step) {
  // Equal velocities give a zero width, which would divide by zero below; the negated test also
  // catches a width that is not a number.
  if (!(step > 0.0)) return 0;
  // The floor is only a first guess, which the two loops then correct by at most the rounding.
  // With lo 6000 and step 10, v 6400 gives 40, the last bin, and v 6015 gives 1.
  int j = std::clamp(static_cast<int>(std::floor((v - lo) / step)), 0, kBins - 1);
  while (j > 0 && v < lo + j * step) --j;
  while (j < kBins - 1 && !(v < lo + (j + 1) * step)) ++j;
  return j;
}

// Needs nl of at least 1, since both extremes are dereferenced; odf_velo1 has returned already for
// an empty texture.
void export_distribution(double tref, int direction, const std::string& odf_name, const double* vel,
                         const double* vf, int nl) {
  rt::outl("Export Distribution at T(C) =", tref - 273.0);
  const auto [lo, hi] = std::minmax_element(vel, vel + nl);
  const double minvel = *lo, step = (*hi - minvel) / 40.0;
  static constexpr const char* kAxis[] = {"X", "Y", "Z"};
  // The temperature is cut to a whole number of degrees and set in four columns, so 850 C leaves a
  // blank after the equals sign that remove_spaces takes out, along with any blank in the ODF
  // name.
  std::string name = rt::fmt("('user/Vel_sing/distribvel_',A,'_T=',1I4,'C_',A)", kAxis[direction - 1],
                             static_cast<int>(tref - 273.0), std::string(rt::trim(odf_name)));
  // A line end left by the formatter would otherwise become part of the file name.
  if (name.ends_with('\n')) name.pop_back();
  editbox::remove_spaces(name, static_cast<int>(name.size()));
  rt::outln();
  std::vector<double> weight(kBins, 0.0);
  // The weights are the original ones, before any removal or scaling, so the column adds up to the
  // sum of vf rather than necessarily to 1.
  for (int j = 0; j < nl; ++j) weight[static_cast<std::size_t>(bin_of(vel[j], minvel, step))] += vf[j];
  std::string text = rt::list("Velocity fraction") + "\n";
  for (int k = 0; k < kBins; ++k) text += rt::list(minvel + k * step, weight[static_cast<std::size_t>(k)]) + "\n";
  // The ODF name is part of the output name, so the finished path is tested against the folder
  // before anything is written; a refusal costs only this file and the caller carries on.
  const std::string problem = rt::outside_folder_problem("user/Vel_sing", name);
  if (!problem.empty()) {
    rt::outln("?? " + problem + "; no velocity distribution is written.");
    return;
  }
  if (!rt::write_file_atomic(rt::Within("user/Vel_sing"), name, text)) rt::outln("?? " + name + " cannot be written.");
}

// Asks until an answer is read: false at the end of input.
template <class T>
bool ask_value(const std::string& prompt, T& v) {
  for (;;) {
    rt::out(prompt);
    const int st = rt::ask(v);
    // Zero means read and a negative status means the end of input; a positive one is an
    // unreadable answer and goes round the loop to the prompt again.
    if (st == 0) return true;
    if (st < 0) return false;
  }
}

// Asks until one of 1..n is given: false at the end of input.
bool ask_choice(const std::string& menu, int n, int& v) {
  for (;;) {
    // A number outside 1..n repeats the whole menu, so callers may use v - 1 as an array index
    // without a further test.
    if (!ask_value(menu, v)) return false;
    if (v >= 1 && v <= n) return true;
  }
}

}  // namespace

// Works in three stages: velocities of all orientations, their ranking, then removal of weight
// from one end. The inputs are never changed, so each call starts again from the full texture and
// removals do not add up from one temperature to the next.
void odf_velo1(int mat, double t, int nl, const rt::Array1<double>& phi1, const rt::Array1<double>& phi,
               const rt::Array1<double>& phi2, rt::Array1<double>& vel_ori, const rt::Array1<double>& vf,
               rt::Array1<double>& vf_norm, double fbeta, rt::Array1<double>& phi1n, rt::Array1<double>& phin,
               rt::Array1<double>& phi2n, int selec, double tref, const NameTable& fil1, int direction) {
  if (nl < 1) return;
  // Sets how many points are protected from removal: 1000 orientations give 100, 5 give 1 and 4
  // give 0.
  const int mmm = static_cast<int>(std::lround(0.1 * nl));
  const double* a1 = phi1.data();
  const double* a2 = phi.data();
  const double* a3 = phi2.data();
  const double* w = vf.data();
  double* vel = vel_ori.data();
  if (direction >= 1 && direction <= 3) {
    const SingleCrystal sc = single_crystal(mat, t);
    // One crystal object is built per temperature and only re-oriented in the loop, so orient must
    // come before vp for every point.
    texture::OrientedCrystal crystal(sc.stif, sc.dens);
    const texture::Vec3 d = axis(direction);
    for (int i = 0; i < nl; ++i) {
      crystal.orient(a1[i], a2[i], a3[i]);
      vel[i] = crystal.vp(d);
    }
    // The exact comparison works because calcul25c forms both values as Celsius plus 273.0;
    // converting one of them differently could make the file silently disappear.
    if (t == tref) export_distribution(tref, direction, fil1(19), vel, w, nl);
  }

  double* wn = vf_norm.data();
  double* b1 = phi1n.data();
  double* b2 = phin.data();
  double* b3 = phi2n.data();
  if (selec == 3) {
    std::copy(w, w + nl, wn);
    std::copy(a1, a1 + nl, b1);
    std::copy(a2, a2 + nl, b2);
    std::copy(a3, a3 + nl, b3);
    return;
  }
  if (selec != 1 && selec != 2) return;

  // Fastest first, equal velocities in index order.
  std::vector<int> rank(static_cast<std::size_t>(nl));
  std::iota(rank.begin(), rank.end(), 0);
  // The sort moves indices, not data, so that weight and angles can be carried over together
  // below. It has to be stable to keep equal velocities in index order, which decides which of
  // them is removed.
  std::stable_sort(rank.begin(), rank.end(), [vel](int x, int y) { return vel[x] > vel[y]; });
  for (int k = 0; k < nl; ++k) {
    const int j = rank[static_cast<std::size_t>(k)];
    wn[k] = w[j];
    b1[k] = a1[j];
    b2[k] = a2[j];
    b3[k] = a3[j];
  }

  // Stays -1 when the first weight alone already reaches fbeta, and then nothing is removed.
  int last_removed = -1;  // 0-based
  if (selec == 1) {
    // Walks down from the fastest. With weights 0.3, 0.3, 0.4 and fbeta 0.5 the first point goes
    // (0.3), the second would bring the sum to 0.6 and stays, so less than fbeta is removed. The
    // count r ends the walk once only mmm - 1 points are left.
    double s = 0.0;
    int r = 0;
    for (int j = 0; j < nl; ++j) {
      s += wn[j];
      if (s >= fbeta) break;
      if (nl - r < mmm) break;
      last_removed = j;
      ++r;
    }
  } else {
    // The mirror walk from the slowest end, where j + 1 is the number of points not yet removed.
    // The test for j of 0 must come before the decrement, or wn would be read at index -1.
    int j = nl - 1;
    double s = wn[j];
    while (s < fbeta) {
      if (j + 1 < mmm) break;
      last_removed = j;
      if (j == 0) break;
      --j;
      s += wn[j];
    }
  }
  // The removal above only found its extent: the weights go now, unless
  // nothing would remain, when the last point taken away stays.
  if (last_removed >= 0) {
    // The removed points form one block of the ranking, [first, end): the head for method 1, the
    // tail for method 2.
    const int first = selec == 1 ? 0 : last_removed;
    const int end = selec == 1 ? last_removed + 1 : nl;
    // The weight outside the block is summed before anything is cleared. It is zero when the block
    // covers every point or when the others carry no weight; keeping the last removed point then
    // leaves a texture that can still be averaged.
    double rest = 0.0;
    for (int j = 0; j < nl; ++j)
      if (j < first || j >= end) rest += wn[j];
    for (int j = first; j < end; ++j)
      if (!(rest == 0.0 && j == last_removed)) wn[j] = 0.0;
  }
  // In the example with weights 0.3, 0.3, 0.4, the remaining 0.3 and 0.4 become about 0.429 and
  // 0.571. A zero sum is left alone, since dividing by it would turn every weight into
  // not-a-number.
  const double sum = std::accumulate(wn, wn + nl, 0.0);
  if (sum != 0.0)
    for (int j = 0; j < nl; ++j) wn[j] /= sum;
}

// Both bounds are computed whatever modave says, because the Hill stiffness needs the two of them;
// crisillu2 then reads the modulus along direction from the chosen stiffness.
void velo_odf_hcp_alpha(double t, int mat, const rt::Array1<double>& a1, const rt::Array1<double>& a2,
                        const rt::Array1<double>& a3, const rt::Array1<double>& vf, int nl, double& v_p,
                        int direction, int modave) {
  if (modave < 1 || modave > 3) return;
  const SingleCrystal sc = single_crystal(mat, t);
  AggregateSum sum(sc.stif);
  sum.add(a1, a2, a3, vf, 1, nl);
  const Mat6 voigt = sum.voigt();
  const Mat6 reuss = reuss_stiffness(sum.reuss_compliance());
  if (modave == 1) texture::crisillu2(voigt, sc.dens, v_p, direction);
  else if (modave == 2) texture::crisillu2(reuss, sc.dens, v_p, direction);
  else texture::crisillu2(hill_stiffness(voigt, reuss), sc.dens, v_p, direction);
}

// All questions come before any computation, and the end of input at one of them returns with no
// table written.
void calcul25c() {
  rt::outln();
  rt::outln(" Select the Discretized ODF file generated from MTEX");
  editbox::Listing listing;
  if (!editbox::list_folder("user/Vel_sing", {"*.txt"}, rt::scratch("tmp/tempfile.txt"),
                            editbox::ListingOrder::ByName, listing)) {
    rt::outln("?? No ODF file can be chosen.");
    return;
  }
  rt::outln(" ");
  NameTable fil1;
  // Entry 19 serves twice: as the file to read here and, inside odf_velo1, as the tail of the
  // distribution file's name.
  if (!editbox::readtemp3(listing, fil1(19))) return;
  const std::string odf = "user/Vel_sing/" + fil1(19);

  double v1000 = 0.0;
  if (!ask_value("\nProvide Velocity in beta phase at 1000C in mm/us: \n", v1000)) return;
  int selec = 0;
  if (!ask_choice("\nChoose preferential selection method for alpha HCP: \n"
                  "1- Remove orientation with fastest velocities\n"
                  "2- Remove orientation with lowest velocities\n"
                  "3- Remove from all bins with no preference\n"
                  "Selection: ",
                  3, selec))
    return;
  double tref = 0.0;
  if (!ask_value("\nEnter the temperature to extract the velocity distribution for alpha (700C<T<1000C) [from ODF]: ",
                 tref))
    return;
  // Kelvin from here on, with the same 273.0 that is added to each ramp temperature; 850 C becomes
  // 1123.
  tref += 273.0;
  int direction = 0;
  if (!ask_choice("\nSelect wave propagation direction:\n1- RD (X) [1 0 0]\n2- TD (Y) [0 1 0]\n3- ND (Z) [0 0 1]\n"
                  " Selection : ",
                  3, direction))
    return;
  int modave = 0;
  if (!ask_choice("\nSelect averaging method for the alpha phase:\n1- Voigt (isostrain)\n2- Reuss (isostress)\n"
                  "3- Hill\n Selection : ",
                  3, modave))
    return;
  int ramp = 0;
  if (!ask_choice("\nSelect thermal cycle :\n1- Heating \n2- Cooling\n Selection : ", 2, ramp)) return;
  double a1 = 0.1631, a2 = 908.0;
  for (;;) {
    rt::out("\nProvide kinetic for the Fraction of beta:\n\nFBETA(I) = 1D0/(1D0+EXP(-A1*(T(I)-A2)))\n"
            "Parameter are A1 and A2\nDefault Values: A1 = 0.16 and A2 = 908\n\n  A1    A2\n");
    // The answer is read into copies, so one that fails halfway cannot alter the defaults offered
    // at the next try.
    double x1 = a1, x2 = a2;
    const int st = rt::ask(x1, x2);
    if (st < 0) return;
    if (st > 0) continue;
    a1 = x1;
    a2 = x2;
    break;
  }
  std::string name;
  for (;;) {
    rt::out("Enter output file name : ");
    const editbox::TypedName st = editbox::read_typed_name(name);
    if (st == editbox::TypedName::EndOfInput) return;
    if (st == editbox::TypedName::Given) break;
  }
  static constexpr const char* kMethod[] = {"isostrain", "isostress", "Hill"};
  static constexpr const char* kAxis[] = {"X", "Y", "Z"};
  const std::string out =
      "./user/Vel_sing/" + name + "_" + kAxis[direction - 1] + "_" + kMethod[modave - 1] + ".txt";
  // Checked before the long loop, so a name that leads out of the folder is refused at once.
  if (const std::string problem = rt::outside_folder_problem("./user/Vel_sing", out); !problem.empty()) {
    rt::outln("?? " + problem + "; no table is written.");
    return;
  }

  std::vector<double> temp(kSteps), fbeta(kSteps);
  bool tref_is_step = false;
  for (int i = 1; i <= kSteps; ++i) {
    // Heating runs from 700 (i of 1) to 1000 (i of 151), cooling the other way. These are whole
    // numbers held exactly, which the comparison with tref relies on.
    const double t = ramp == 1 ? 698.0 + 2.0 * i : 1002.0 - 2.0 * i;
    temp[static_cast<std::size_t>(i - 1)] = t;
    // The fraction is 0.5 at a2 and rises with temperature when a1 is positive: with 0.1631 and
    // 908, 900 C gives about 0.21.
    fbeta[static_cast<std::size_t>(i - 1)] = 1.0 / (1.0 + std::exp(-a1 * (t - a2)));
    if (t + 273.0 == tref) tref_is_step = true;
  }
  if (!tref_is_step)
    rt::outln(" >> " + rt::list(tref - 273.0).substr(1) +
              " C is not a temperature of the cycle (700 to 1000 C by 2 C): no velocity distribution is written.");

  const double rho_b1273 = single_crystal(kBeta, 1273.0).dens;
  // Density times velocity squared, with mm/us turned into m/s and Pa into GPa; line up any change
  // here with the 1e9 that takes m_b back to Pa.
  const double m_b1000 = rho_b1273 * std::pow(1000.0 * v1000, 2) * 1e-9;

  // The eleven headings follow the order of the values in each row of the loop below, so a column
  // has to be added in both places.
  std::string table = rt::fmt("(A,A,A)", "Temp(C)  velo(mix) CompMod(mix) Dens(mix) ",
                              " Frac(Beta) Dens(alpha) Dens(beta) ",
                              "  CompMod(alpha) CompMod(Beta) Velo(mixHill) Velo(dorsik)");
  if (table.ends_with('\n')) table.pop_back();
  rt::Array1<double> phi1, phi, phi2, vf, inten;
  int nl = 0;
  texture::readeuler1(odf, phi1, phi, phi2, vf, inten, nl);
  if (nl < 1) {
    rt::outln("?? " + odf + " holds no orientation: no table is written.");
    return;
  }
  rt::Array1<double> phi1n, phin, phi2n, vf_norm, vel_ori;
  const long n = nl;
  // odf_velo1 writes through raw pointers and allocates nothing, so all five arrays need their nl
  // entries before the loop.
  phi1n.allocate(n);
  phin.allocate(n);
  phi2n.allocate(n);
  vf_norm.allocate(n);
  vel_ori.allocate(n);
  for (int i = 1; i <= kSteps; ++i) {
    editbox::advbar(i, kSteps);
    vel_ori.fill(0.0);
    const double t = temp[static_cast<std::size_t>(i - 1)];
    const double fb = fbeta[static_cast<std::size_t>(i - 1)];
    odf_velo1(kAlpha, t + 273.0, nl, phi1, phi, phi2, vel_ori, vf, vf_norm, fb, phi1n, phin, phi2n, selec, tref,
              fil1, direction);
    const double rho_b = single_crystal(kBeta, t + 273.0).dens;
    const double rho_a = single_crystal(kAlpha, t + 273.0).dens;
    double m_a = 0.0;
    velo_odf_hcp_alpha(t + 273.0, kAlpha, phi1n, phin, phi2n, vf_norm, nl, m_a, direction, modave);
    // The beta modulus falls linearly by 0.0097 GPa per degree and is tied to the typed velocity
    // at 1000 C, where the correction is zero; at 700 C it adds 2.91 GPa.
    const double m_b = (m_b1000 + 9.7 - 0.0097 * t) * 1e9;
    const double v_b = std::sqrt(m_b / rho_b);
    const double fa = 1.0 - fb;
    const double rho = fb * rho_b + fa * rho_a;
    // Equal strain gives the weighted mean of the moduli, equal stress the harmonic one, and Hill
    // their midpoint. With fb 0.5 and moduli of 150 and 170 GPa these are 160, 159.375 and about
    // 159.69 GPa.
    const double m_v = fb * m_b + fa * m_a;
    const double m_r = 1.0 / (fb / m_b + fa / m_a);
    const double m_h = (m_v + m_r) / 2.0;
    const double v_v = std::sqrt(m_v / rho), v_h = std::sqrt(m_h / rho);
    // This third rule averages the velocities of the phases themselves instead of their moduli.
    const double v_l = fb * v_b + fa * std::sqrt(m_a / rho_a);
    // Velocities are scaled to mm/us, while the moduli stay in Pa.
    table += "\n" + rt::list(t, v_v * 0.001, m_v, rho, fb, rho_a, rho_b, m_a, m_b, v_h * 0.001, v_l * 0.001);
  }
  table += "\n";
  if (!rt::write_file_atomic(rt::Within("./user/Vel_sing"), out, table)) {
    rt::outln("?? " + out + " cannot be written.");
    return;
  }
  rt::outln();
  rt::outln("Done. Data saved into " + out);
}

// Unlike calcul25c, the end of input does not stop it: the default is put back and the table is
// still made.
void velti553() {
  double v_beta = 5.84, alpha_pct = 39.4;
  if (!ask_value("\nProvide Velocity in beta phase at 700C in mm/us: \n", v_beta)) v_beta = 5.84;
  if (!ask_value("\nProvide final fraction of alpha (%) \n", alpha_pct)) alpha_pct = 39.4;
  const double alpha_final = alpha_pct / 100.0;
  constexpr double t = 973.0;

  double cs11 = 0, cs44 = 0, cs12 = 0, cs13 = 0, cs33 = 0, dens = 0, bv = 0, vm = 0, cle = 0, lp = 0, nn = 0,
         covera = 0, csa = 0, rs = 0;
  matprop::Err6 err;
  matprop::Avg3 lame, lambda, mulame, ca, r, e, nu, b, eps_l, eps_s;
  matprop::singel(kBeta, t, cs11, cs44, cs12, cs13, cs33, dens, bv, vm, cle, lp, nn, err, covera);
  // Copied at once, because the second singel call reuses the same variables for alpha; the beta
  // value of lame(3) must likewise be used before then.
  const double rho_b = dens;
  const double m_exp = rho_b * std::pow(v_beta * 1000.0, 2);
  texture::elastavera(kBeta, cs11, cs44, cs12, cs13, cs33, csa, lame, lambda, mulame, ca, rs, r, e, nu, b, eps_l,
                      eps_s);
  // In GPa; 9.7 - 6.79 is the same 2.91 GPa that calcul25c adds to beta at 700 C.
  const double m_iso = lame(3) * 1e-9 + 9.7 - 6.79;
  const double dm = m_exp * 1e-9 - m_iso - 8.0;
  const std::string out = "./user/Vel_sing/Model_ti553.txt";
  // A velocity whose modulus is beyond the doubles gives no numbers: said,
  // and no table of them (nor the one of an earlier velocity).
  if (!rt::say_not_finite({{"vbetaEXP(700C)", std::sqrt(m_exp / rho_b) * 0.001},
                           {"Texture Contribution for beta", dm * 1e9 * 0.001},
                           {"the beta modulus", m_exp - dm * 1e9}},
                          "a velocity in beta of" + rt::list(v_beta) + " mm/us")) {
    // Deleting the old table keeps results of an earlier run from passing for this one; an error
    // in the deletion is ignored.
    std::error_code ec;
    std::filesystem::remove(out, ec);
    rt::outln("?? No table is written.");
    return;
  }
  rt::outl("vbetaEXP(700C)= ", std::sqrt(m_exp / rho_b) * 0.001, " mm/us");
  rt::outl("vbetaISO(700C)= ", std::sqrt(m_iso * 1e9 / rho_b) * 0.001, " mm/us");
  rt::outl("Texture Contribution for beta ", dm * 1e9 * 0.001, " mm/us");
  // Taking dm off again leaves m_iso plus 8 GPa, in Pa.
  const double m_b = m_exp - dm * 1e9;

  matprop::singel(kAlpha, t, cs11, cs44, cs12, cs13, cs33, dens, bv, vm, cle, lp, nn, err, covera);
  const double rho_a = dens;
  texture::elastavera(kAlpha, cs11, cs44, cs12, cs13, cs33, csa, lame, lambda, mulame, ca, rs, r, e, nu, b, eps_l,
                      eps_s);
  const double m_a = lame(3);

  std::string text = rt::list("Time VelMix FractionAlpha") + "\n";
  for (int i = 0; i <= 999; ++i) {
    const double time = 14.0 * i;
    // The transformed share, 0 at time 0 and approaching 1: at 1400 s it is about 0.25, so with
    // 39.4 % final alpha fa is about 0.10.
    const double x = 1.0 - std::exp(-9.02e-6 * std::pow(time, 1.4337));
    const double fa = alpha_final * x, fb = 1.0 - fa;
    // Averages the squared velocities of the phases by fraction, each modulus over its own
    // density, and gives m/s.
    const double v = std::sqrt(fb * m_b / rho_b + fa * m_a / rho_a);
    text += rt::list(time, v, fa) + "\n";
  }
  if (!rt::write_file_atomic(out, text)) rt::outln("?? " + out + " cannot be written.");
}

}  // namespace calcbox

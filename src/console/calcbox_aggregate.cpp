/*
 * Computes the elastic constants of a single crystal and of textured aggregates and prints them on
 * the console. An aggregate run fills a Phase with material data, then with orientations read from
 * a file, and rotates the crystal tensors into an AggregateSum, one weighted term per orientation.
 * Stiffnesses summed this way give the Voigt bound, while summed compliances give the Reuss bound
 * once corrected and inverted; Hill is the mean of both. The order is fixed: material and
 * temperature, crystal, orientations, sums, tables. A phase without usable orientations ends the
 * run before anything is summed.
 */
#include "console/calcbox_aggregate.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/console.h"
#include "core/text.h"
#include "materials/editbox_props.h"
#include "materials/matprop_single.h"
#include "materials/matprop_waves.h"
#include "materials/texture_average.h"
#include "materials/texture_elastic_report.h"
#include "materials/texture_files.h"
#include "materials/texture_orient.h"
#include "materials/texture_oriented.h"
#include "measurement/zupelbox_choosers.h"
#include "numerics/matrix.h"
#include "services/editbox_progress.h"

namespace calcbox {

namespace {

using M3 = double[3][3];
using M6 = double[6][6];

// Bond matrix (Voigt order 11, 22, 33, 23, 13, 12) of the rotation a.
void bond(const M3& a, M6& m) {
  // Tensor index pair of each Voigt row, counted from 0: row 3 is (1, 2), the shear 23.
  static constexpr int kPair[6][2] = {{0, 0}, {1, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
  for (int row = 0; row < 6; ++row) {
    const int r = kPair[row][0], q = kPair[row][1];
    for (int k = 0; k < 3; ++k) m[row][k] = a[r][k] * a[q][k];
    // For the rows 0 to 2, r equals q and the two products are the same, so the factor 2 of the
    // normal rows comes out by itself: row 0 gets 2 a[0][1] a[0][2].
    m[row][3] = a[r][1] * a[q][2] + a[r][2] * a[q][1];
    m[row][4] = a[r][0] * a[q][2] + a[r][2] * a[q][0];
    m[row][5] = a[r][0] * a[q][1] + a[r][1] * a[q][0];
  }
}

// Pairs count from 1, as Mat6 does. The test is for exact zero, so a rounding residue stays in as
// an entry: it costs time but does not alter the sums.
std::vector<std::pair<int, int>> nonzero(const Mat6& m) {
  std::vector<std::pair<int, int>> nz;
  for (int i = 1; i <= 6; ++i)
    for (int k = 1; k <= 6; ++k)
      if (m(i, k) != 0.0) nz.emplace_back(i, k);
  return nz;
}

// sum (upper triangle) += w m x m^T for the nonzero entries x of one matrix.
template <class E>
void add_rotated(const M6& m, const std::vector<E>& x, double w, M6& sum) {
  // Each nonzero entry costs six products here, so a cubic tensor with 12 entries takes 72 instead
  // of the 216 of a full product.
  double t[6][6] = {};  // x m^T
  for (const E& e : x)
    for (int j = 0; j < 6; ++j) t[e.i][j] += e.v * m[j][e.k];
  for (int i = 0; i < 6; ++i)
    for (int j = i; j < 6; ++j) {
      double s = 0.0;
      for (int k = 0; k < 6; ++k) s += m[i][k] * t[k][j];
      sum[i][j] += w * s;
    }
}

Mat6 symmetric(const double (&u)[6][6]) {
  Mat6 r = matprop::zero66();
  for (int i = 0; i < 6; ++i)
    for (int j = i; j < 6; ++j) r(i + 1, j + 1) = r(j + 1, i + 1) = u[i][j];
  return r;
}

// Material data of one phase at t (K): the stiffness, the density and the
// isotropic averages' anisotropy factors.
struct Phase {
  // Set mat before calling crystal, which fills stif, dens and ca; orientations fills the arrays,
  // n and file.
  int mat = 0;
  Mat6 stif;
  double dens = 0.0;
  matprop::Avg3 ca;
  rt::Array1<double> phi1, phi, phi2, vf, inten;
  int n = 0;
  std::string file;
};

void crystal(Phase& p, double t) {
  double cs11 = 0, cs44 = 0, cs12 = 0, cs13 = 0, cs33 = 0, bv = 0, vm = 0, cle = 0, lp = 0, n = 0, covera = 0;
  matprop::Err6 err;
  matprop::singel(p.mat, t, cs11, cs44, cs12, cs13, cs33, p.dens, bv, vm, cle, lp, n, err, covera);
  // The argument order changes here: singel takes cs44 before cs12, stiffness takes cs12 before
  // cs44. All are plain doubles, so the compiler would not notice a swap.
  texture::stiffness(cs11, cs12, cs44, cs13, cs33, p.stif, p.mat);
  double csa = 0, rs = 0;
  matprop::Avg3 lame, lambda, mulame, r, e, nu, b, eps_l, eps_s;
  texture::elastavera(p.mat, cs11, cs44, cs12, cs13, cs33, csa, lame, lambda, mulame, p.ca, rs, r, e, nu, b,
                      eps_l, eps_s);
}

// Lets the user choose the orientation file of ./user/Vel_sing and reads it.
// False when no file was chosen or its orientations have no volume (a "?? "
// line names it then).
bool orientations(Phase& p) {
  zupelbox::FileTable fil;
  fil(1) = "user/Vel_sing";
  if (!zupelbox::zupelfile1(fil, 1)) return false;
  // The chooser gets the folder in entry 1 and hands back the chosen file in entry 3.
  p.file = std::string(rt::trim(fil(3)));
  // A typed name that is no readable orientation file is named and the menu
  // comes back (the reader itself would end the run).
  if (const std::string why = texture::euler_file_problem(p.file, 4); !why.empty()) {
    rt::outln("?? " + why + ": no aggregate is computed.");
    return false;
  }
  texture::readeuler(p.file, p.phi1, p.phi, p.phi2, p.vf, p.inten, p.n);
  double total = 0.0;
  for (int i = 1; i <= p.n; ++i) total += p.vf(i);
  // Weights of zero volume (every Phi = 0) would leave a zero compliance sum
  // to invert: nothing sensible comes of it.
  if (p.n == 0 || !(total > 0.0)) {
    // The negated comparison above also refuses a total that is not a number, which a test for
    // total <= 0 would let through.
    rt::outln("?? " + p.file +
              ": its orientations have no volume (no orientation, every Phi = 0 or every intensity 0); "
              "no aggregate is computed.");
    return false;
  }
  return true;
}

// Sums of the phases over blocks of 1000 orientations up to the largest
// count, each phase to its own, with the progress bar after each block.
void sum_phases(std::vector<Phase*> phases, std::vector<AggregateSum>& sums) {
  rt::outln(">> Tensors rotation in SO(3)");
  int nmax = 0;
  for (const Phase* p : phases) nmax = std::max(nmax, p->n);
  // With counts of 2500 and 1200 the blocks end at 1000, 2000 and 2500. The second phase adds 1001
  // to 1200 in the second block; in the third its range is 2001 to 1200, which add passes over.
  for (int first = 1; first <= nmax; first += 1000) {
    const int last = std::min(nmax, first + 999);
    for (std::size_t k = 0; k < phases.size(); ++k)
      sums[k].add(phases[k]->phi1, phases[k]->phi, phases[k]->phi2, phases[k]->vf, first,
                  std::min(last, phases[k]->n));
    editbox::advbar(last, nmax);
  }
}

void aggregate_heading() {
  // The columns stand in the order Reuss, Hill, Voigt, the argument order of the disp3stif call
  // that follows.
  rt::outf(
      "(//,'   Elastic constants for aggregate :    ',//,"
      "'#           Reuss (isoStress)            ',"
      "'#              Hill (Average)            ',"
      "'#            Voight (isoStrain)          #',/,"
      "'#========================================',"
      "'#========================================',"
      "'#========================================#',/,"
      "'#                                        ',"
      "'#                                        ',"
      "'#                                        #')");
}

void closing_line() { rt::outf("(/,'---------------------------------------------')"); }

}  // namespace

AggregateSum::AggregateSum(const Mat6& stif) {
  Mat6 comp = matprop::zero66();
  matrix::inversion_lu(stif, comp, 6);
  // One Bond matrix rotates both tensors in add. For a compliance that holds only without the
  // factors 2 and 4 of the Voigt shear entries, so the correction must come before the entries are
  // stored.
  matrix::corrcomp(comp, comp);
  // Mat6 counts from 1, the stored entries from 0.
  for (auto [i, k] : nonzero(stif)) c_.push_back({i - 1, k - 1, stif(i, k)});
  for (auto [i, k] : nonzero(comp)) s_.push_back({i - 1, k - 1, comp(i, k)});
}

void AggregateSum::add(const rt::Array1<double>& phi1, const rt::Array1<double>& phi,
                       const rt::Array1<double>& phi2, const rt::Array1<double>& vf, int first, int last) {
  // Calls accumulate, so an orientation range must be added once only. Nothing divides by the
  // total weight: the sums are averages only when the weights add up to 1.
  for (int i = first; i <= last; ++i) {
    double psi = 0, theta = 0, phir = 0;
    texture::bunge2roe(phi1(i), phi(i), phi2(i), psi, theta, phir);
    M3 a;
    texture::roe_rotation(psi, theta, phir, a);
    M6 m;
    bond(a, m);
    add_rotated(m, c_, vf(i), sv_);
    add_rotated(m, s_, vf(i), sr_);
  }
}

Mat6 AggregateSum::voigt() const { return symmetric(sv_); }
Mat6 AggregateSum::reuss_compliance() const { return symmetric(sr_); }

Mat6 reuss_stiffness(const Mat6& compliance_sum) {
  Mat6 r = compliance_sum;
  // The correction must precede the inversion, since the sum is still in the form the constructor
  // gave the compliance.
  matrix::corrstif(r, r);
  matrix::inversion_lu(r, r, 6);
  return r;
}

// The mean is taken of the two stiffnesses, not of the compliances: 200 and 180 give 190.
Mat6 hill_stiffness(const Mat6& voigt, const Mat6& reuss) {
  Mat6 h = matprop::zero66();
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) h(i, j) = (voigt(i, j) + reuss(i, j)) / 2.0;
  return h;
}

void calcul13() {
  int mat = 0;
  double t = 0.0;
  editbox::callmat(mat);
  editbox::calltemp(t);
  double cs11 = 0, cs44 = 0, cs12 = 0, cs13 = 0, cs33 = 0, dens = 0, bv = 0, vm = 0, cle = 0, lp = 0, n = 0,
         covera = 0;
  matprop::Err6 err;
  matprop::singel(mat, t, cs11, cs44, cs12, cs13, cs33, dens, bv, vm, cle, lp, n, err, covera);
  const double llp = covera * lp;
  double csa = 0, rs = 0;
  matprop::Avg3 lame, lambda, mulame, ca, r, e, nu, b, eps_l, eps_s;
  texture::elastavera(mat, cs11, cs44, cs12, cs13, cs33, csa, lame, lambda, mulame, ca, rs, r, e, nu, b, eps_l,
                      eps_s);
  // A warning does not stop the report, which is printed below it in either case.
  if (const std::string warn = texture::unsound_constants(t, cs11, cs44, cs12, cs13, cs33); !warn.empty())
    rt::outln(warn);
  // Unit 1 is connected to no file: the report shows on the console only.
  matprop::display(1, mat, cs11, cs12, cs44, cs13, cs33, rs, csa, r, lambda, mulame, ca, lame, t, dens, 0, bv, vm,
                   e, nu, b, cle, lp, llp, n, err, eps_l, eps_s);
}

void calcul13b() {
  int mat = 0;
  double t = 0.0;
  editbox::callmat(mat);
  editbox::calltemp(t);
  textured_aggregate(mat, t, true);
}

void textured_aggregate(int mat, double t, bool inhomogeneity) {
  Phase p;
  p.mat = mat;
  crystal(p, t);
  if (!orientations(p)) return;
  std::vector<AggregateSum> sums{AggregateSum(p.stif)};
  sum_phases({&p}, sums);

  aggregate_heading();
  const Mat6 voigt = sums[0].voigt();
  // The Voigt sum is already a stiffness; the Reuss sum is a compliance and needs the inversion
  // first.
  const Mat6 reuss = reuss_stiffness(sums[0].reuss_compliance());
  const Mat6 hill = hill_stiffness(voigt, reuss);
  editbox::disp3stif(reuss, hill, voigt, 1);
  if (inhomogeneity) editbox::disp3inhomogeneity(p.ca, reuss, hill, voigt, 1);
  texture::dispyoung(reuss, hill, voigt, 1);
  texture::disppois(reuss, hill, voigt, 1);
  texture::crisillu(reuss, hill, voigt, p.dens, 1);
  closing_line();
}

void calcul13b_twophase() {
  Phase p1, p2;
  double t = 0.0;
  rt::outl();
  rt::outl();
  rt::outl("DEFINITION OF ODF FOR PHASE 1");
  rt::outl();
  editbox::callmat(p1.mat);
  // Asked once: both phases are evaluated at this temperature.
  editbox::calltemp(t);
  crystal(p1, t);
  if (!orientations(p1)) return;

  rt::outl();
  rt::outl("DEFINITION OF ODF FOR PHASE 2");
  rt::outl();
  editbox::callmat(p2.mat);
  crystal(p2, t);
  if (!orientations(p2)) return;

  rt::outl();
  rt::outl("Indicate fraction of phase 1");
  double f1 = 0.0;
  rt::ask_or_stop(f1);
  // Linear mixing makes f1 a volume fraction: 0.25 with densities 4 and 8 gives 7.
  const double dens = f1 * p1.dens + (1.0 - f1) * p2.dens;

  std::vector<AggregateSum> sums{AggregateSum(p1.stif), AggregateSum(p2.stif)};
  sum_phases({&p1, &p2}, sums);
  const Mat6 v1 = sums[0].voigt(), v2 = sums[1].voigt();
  const Mat6 r1 = sums[0].reuss_compliance(), r2 = sums[1].reuss_compliance();
  Mat6 voigt = matprop::zero66(), compliance = matprop::zero66();
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) {
      voigt(i, j) = f1 * v1(i, j) + (1.0 - f1) * v2(i, j);
      // The phases are mixed as compliances and inverted once afterwards, as equal stress in both
      // requires. Mixing two inverted Reuss stiffnesses would give a different result.
      compliance(i, j) = f1 * r1(i, j) + (1.0 - f1) * r2(i, j);
    }

  rt::outl("Phase 1");
  editbox::dispstif(v1);
  rt::outl("Phase 2");
  editbox::dispstif(v2);
  rt::outl("Phase 1");
  editbox::dispcomp(r1);
  rt::outl("Phase 2");
  editbox::dispcomp(r2);

  aggregate_heading();
  const Mat6 reuss = reuss_stiffness(compliance);
  const Mat6 hill = hill_stiffness(voigt, reuss);
  editbox::disp3stif(reuss, hill, voigt, 1);
  texture::dispyoung(reuss, hill, voigt, 1);
  texture::disppois(reuss, hill, voigt, 1);
  texture::crisillu(reuss, hill, voigt, dens, 1);
  closing_line();
}

}  // namespace calcbox

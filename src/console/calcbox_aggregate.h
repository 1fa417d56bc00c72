// calcbox: elastic constants of polycrystal aggregates on the console. The
// untextured aggregate of one material (Voigt, Reuss and Hill averages and
// the wave report), and textured aggregates of one or two phases whose
// orientations come from Euler-angle files of ./user/Vel_sing: the
// single-crystal stiffness is rotated to every orientation, the stiffnesses
// (Voigt) and the tensor-form compliances (Reuss) are summed with the
// orientations' volume fractions, and the Reuss, Hill and Voigt tensors are
// printed with their moduli and velocities. Pa, kg/m^3, K, radians.
#pragma once

#include <vector>

#include "core/array.h"
#include "materials/matprop_types.h"

namespace calcbox {

using matprop::Mat6;

// Volume-weighted sums of one phase over its orientations: voigt = sum of
// vf(i) C_i, reuss = sum of vf(i) s_i, with C_i the crystal stiffness
// rotated to orientation i (texture::bunge2roe, then texture::transroe: the
// same rotations, each skipped within 1e-6 rad of 0) and s_i the tensor-form
// compliance of C_i (matrix::corrcomp of its inverse). The compliance of a
// rotated crystal is its rotated compliance, and in tensor form it turns
// with the same Bond matrix as the stiffness: the sums need one inversion in
// all, not one per orientation.
class AggregateSum {
 public:
  // stif: the single-crystal stiffness (6x6, Pa).
  explicit AggregateSum(const Mat6& stif);
  // Adds orientations first..last (1-based, inclusive; an empty range adds
  // nothing) of the Bunge angles phi1, phi, phi2 (radians) with fractions vf.
  void add(const rt::Array1<double>& phi1, const rt::Array1<double>& phi, const rt::Array1<double>& phi2,
           const rt::Array1<double>& vf, int first, int last);
  // The sums so far (6x6).
  Mat6 voigt() const;
  Mat6 reuss_compliance() const;

 private:
  struct Entry {
    int i, k;
    double v;
  };
  std::vector<Entry> c_, s_;  // nonzero entries of the stiffness and the tensor-form compliance
  double sv_[6][6] = {};      // upper triangles of the sums
  double sr_[6][6] = {};
};

// Reuss stiffness of a summed tensor-form compliance: matrix::corrstif, then
// the inverse (matrix::inversion_lu).
Mat6 reuss_stiffness(const Mat6& compliance_sum);
// Hill stiffness: the entry-by-entry mean of the Voigt and Reuss stiffnesses.
Mat6 hill_stiffness(const Mat6& voigt, const Mat6& reuss);

// MATERIALS PROPERTIES and ELASTICITY item 2: asks the material and the
// temperature (degrees C) and prints the material report of the untextured
// aggregate on the console.
void calcul13();
// ELASTICITY item 3: asks the material, the temperature and an Euler-angle
// file of ./user/Vel_sing and prints the Reuss, Hill and Voigt tensors of the
// textured aggregate, their inhomogeneity factors, Young's moduli, Poisson
// ratios and wave report. Choosing no file returns to the menu; a file whose
// orientations have no volume (every Phi = 0, or no orientation) is refused
// with a "?? " line naming it; a missing or unreadable file stops the program
// with a message naming it.
void calcul13b();
// ELASTICITY item 3 from its file choice on, for material mat at t (K); the
// inhomogeneity table only when inhomogeneity is true.
void textured_aggregate(int mat, double t, bool inhomogeneity);
// ELASTICITY item 4: the same for two phases (material and file each, the
// temperature of phase 1 for both) mixed with the typed fraction f1 of phase
// 1 (used as typed, even outside 0 to 1).
void calcul13b_twophase();

}  // namespace calcbox

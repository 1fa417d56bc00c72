// Directional elastic behaviour of a crystal or aggregate with a known 6x6
// Voigt stiffness (Pa, order 11,22,33,23,13,12): fourth-rank stiffness and
// compliance tensors, the Christoffel tensor of a propagation direction, the
// velocities and polarisations of the three bulk wave modes, and the
// directional Young's modulus, shear modulus and Poisson ratio. Directions
// are used as given (callers pass unit vectors); density in kg/m^3,
// velocities in m/s. No input is checked: a singular stiffness gives
// infinities or not-a-number.
#pragma once

#include "materials/texture_types.h"

namespace texture {

// Voigt index of the tensor index pair (i,j): 11->1, 22->2, 33->3, 23->4, 13->5, 12->6.
int voigt_index(int i, int j);

// c(i,j,k,l) = stif(m(i,j), m(k,l)), no factors.
void subnot(const Mat6& stif, Tensor4& c);
// s(i,j,k,l) = comp(m(i,j), m(k,l)) f, f = 1, 1/2 or 1/4 as none, one or both
// Voigt indices exceed 3 (comp is a Voigt compliance, 1/Pa).
void subnotcom(const Mat6& comp, Tensor4& s);
// cris(i,k) = sum over j,l of c(i,j,k,l) dir(j) dir(l), in Pa.
void christoffeltensor(const Mat6& stif, const Vec3& dir, Mat3& cris);

// The three modes of a Christoffel matrix: p, s1, s2 its eigenvalues (rho v^2,
// Pa) with p the largest and s2 the smallest, vp >= vs1 >= vs2 the velocities
// (m/s) and v1, v2, v3 the unit polarisations of P, S1, S2. Among equal
// eigenvalues P takes the first index; S2 is then sought at 2, 3 (P at 1),
// 1, 3 (P at 2) or 2, 1 (P at 3); S1 takes the index that remains. Values
// that cannot be assigned (not-a-number eigenvalues) keep the caller's.
void velcris(const Mat3& cris, double dens, double& vp, double& vs1, double& vs2, Vec3& v1, Vec3& v2,
             Vec3& v3, double& p, double& s1, double& s2);

// Young's modulus along dir (Pa).
void youngmod(const Mat6& stif, const Vec3& dir, double& e);
// Shear modulus for shear plane normal h and shear direction u (Pa).
void shearmod(const Mat6& stif, const Vec3& h, const Vec3& u, double& g);
// Poisson ratio for loading along x and contraction along y.
void poissonra(const Mat6& stif, const Vec3& x, const Vec3& y, double& nu);

// P-wave modulus rho vP^2 (Pa) of stifh along sample axis direction = 1 (X),
// 2 (Y) or 3 (Z); any other direction gives not-a-number.
void crisillu2(const Mat6& stifh, double dens, double& v_p, int direction);

// Recombination of a 6x6 matrix into its diagonal blocks (a fixed table of
// sums of cin's entries; every other off-diagonal shear entry is 0).
void comptrik(const Mat6& cin, Mat6& cout);

// Placeholder of the texture composition step: does nothing.
void texcompos();

}  // namespace texture

// Console tables of the directional elastic behaviour along the sample axes
// X, Y, Z: Young's moduli, Poisson ratios, one shear modulus, and the crystal
// wave report (Christoffel tensors, polarisations, eigenvalues, velocities).
// The three-stiffness tables take the Reuss, Hill and Voigt aggregates
// (Pa) and a selector: 0 prints stifr alone in 42-character lines, 1 prints
// stifr, stifh and stifv side by side in three 41-character blocks and a
// closing "#", any other value prints nothing.
#pragma once

#include "materials/texture_types.h"

namespace texture {

// Young's moduli (GPa, F8.3) along X, Y, Z.
void dispyoung(const Mat6& stifr, const Mat6& stifh, const Mat6& stifv, int i);
// Poisson ratios (F8.4) nu(X,Y), nu(X,Z), nu(Y,Z).
void disppois(const Mat6& stifr, const Mat6& stifh, const Mat6& stifv, int i);
// The shear modulus of the system (1,1,0)[1,-1,1] (GPa).
void dispshear(const Mat6& stif);
// Crystal wave report along X, Y, Z for density dens (kg/m^3), selector k.
void crisillu(const Mat6& stifr, const Mat6& stifh, const Mat6& stifv, double dens, int k);

}  // namespace texture

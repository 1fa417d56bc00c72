// A single crystal of known stiffness and density turned to one Bunge
// orientation, seen from the sample frame: its wave velocities, Young's and
// shear moduli and Poisson ratio along sample directions. Every console map
// of elastic quantities over orientation space (section maps, slowness
// curves, ODF and EBSD velocity tables, modulus distributions, titanium
// texture models) evaluates millions of orientations through this one kernel.
//
// It gives what rotating the stiffness into the sample frame would give
// (texture::bunge2roe, texture::transroe, then texture::christoffeltensor
// and texture::velcris, or texture::youngmod / shearmod / poissonra), but
// turns the direction into the crystal instead: the Christoffel tensor of the
// crystal stiffness for the crystal direction has the same eigenvalues, and
// the crystal compliance (inverted once) gives the moduli. The rotation is the
// one transroe applies, with the same steps skipped when their Roe angle is
// within 1e-6 rad of 0, so the two agree to rounding at every orientation.
// Pa, kg/m^3, m/s, radians; directions are used as given (pass unit vectors).
#pragma once

#include <array>

#include "materials/texture_types.h"

namespace texture {

// The three bulk modes along one direction: the Christoffel eigenvalues
// (rho v^2, Pa) p >= s1 >= s2 and their velocities vp >= vs1 >= vs2 (m/s).
struct Waves {
  double p = 0, s1 = 0, s2 = 0;
  double vp = 0, vs1 = 0, vs2 = 0;
};

class OrientedCrystal {
 public:
  // stif: the crystal's 6x6 Voigt stiffness (Pa); dens in kg/m^3. Starts at
  // the orientation (0, 0, 0).
  OrientedCrystal(const Mat6& stif, double dens);

  // Turns the crystal to the Bunge angles (radians, any value).
  void orient(double phi1, double phi, double phi2);

  // The crystal coordinates of the sample direction d.
  std::array<double, 3> to_crystal(const Vec3& d) const;

  // Along the sample direction d.
  Waves waves(const Vec3& d) const;
  // The quasi-longitudinal velocity alone (m/s).
  double vp(const Vec3& d) const { return waves(d).vp; }
  // Young's modulus along d (Pa).
  double young(const Vec3& d) const;
  // Shear modulus for the shear plane normal h and shear direction u (Pa).
  double shear(const Vec3& h, const Vec3& u) const;
  // Poisson ratio for loading along x and contraction along y.
  double poisson(const Vec3& x, const Vec3& y) const;

 private:
  double s_(const std::array<double, 3>& a, const std::array<double, 3>& b, const std::array<double, 3>& c,
            const std::array<double, 3>& d) const;

  double dens_;
  double a_[3][3];          // sample = a crystal (the rotation transroe applies)
  double gamma_[6][6];      // Christoffel entry (ik) = sum over pairs (jl) gamma * n_j n_l
  double s_t_[3][3][3][3];  // crystal compliance tensor (1/Pa)
};

// Eigenvalues of the symmetric 3x3 matrix m (its upper triangle is read),
// largest first, to within rounding of the matrix's size (cyclic Jacobi).
std::array<double, 3> symmetric_eigenvalues(const double (&m)[3][3]);

// The rotation transroe(psi, teta, phi) applies (sample = a crystal): about z
// by -phi, then about y by -teta, then about z by -psi, each step skipped
// when its angle is within the texture tools' single-precision 1e-6 of 0.
void roe_rotation(double psi, double teta, double phi, double (&a)[3][3]);

}  // namespace texture

// Thermal expansion and molar volume of the ten materials: the laws of the
// linear expansion coefficient, their coefficient sets, and from them the
// molar volume, lattice parameter, Burgers vector, density and atoms per
// volume at a temperature, with an uncertainty for each. SI units; T in kelvin.
#pragma once

#include "materials/matprop_types.h"

namespace matprop {

// Avogadro's number (1/mol) used by the lattice calculations.
inline constexpr double kAvogadro = 6.02214179e23;

// Linear expansion laws cle(T) = (a + b*T + c*T^2 + d/T^2)/3 in 1/K, T in K.
// Stateless; T = 0 gives an infinity or not-a-number for the laws with d != 0.
double fclea(double t);        // ferrite, BCC iron
double fcless(double t);       // austenitic stainless steel
double fcleg(double t);        // austenite: the stainless law
double fcleti(double t);       // aluminium constants
double fcleal(double t);       // aluminium: fcleti
double fcleco(double t);       // copper
double fclenb(double t);       // niobium
double fclehcpti(double t);    // HCP titanium
double fclebccti(double t);    // BCC titanium
double fclefccco(double t);    // FCC cobalt
double fclefccinco(double t);  // FCC nickel alloy
double fclenife(double t);     // nickel-iron

// The integrand of the molar volume of material mat (1 to 10); nullptr otherwise.
using ExpansionLaw = double (*)(double);
ExpansionLaw expansion_law(int mat);

// For mat 1 to 10 writes the material's coefficients a, b, c, d, its molar
// volume at 0 K (v0, m^3/mol) and molar mass (molar, kg/mol); for another
// mat takes a, b, c, d as given and leaves v0 and molar alone. Then
// cle = (a + b*t + c*t^2 + d/t^2)/3 and dcle = |(b + 2c*t - 2d/t^3)/3|.
void coeflinexp(int mat, double& cle, double t, double& v0, double& a, double& b, double& c, double& d,
                double& molar, double& dcle);

// Lattice quantities of material mat (1 to 10) at t (K): cle (1/K), molar
// volume vm (m^3/mol), lattice parameter lp (m), Burgers vector bv (m),
// density dens (kg/m^3), atoms per volume n (1/m^3) and their uncertainties
// err. covera is an input for mat 7 (c/a of the hexagonal cell) and set to 1
// for the cubic materials. Returns false, writing nothing, for another mat.
bool molarvol(int mat, double& cle, double t, double& vm, double& lp, double& bv, double& dens, double& n,
              Err6& err, double& covera);

// The integral from 0 K to t of the expansion law of material mat (the law
// of expansion_law(mat)), as the molar volume takes it: minus infinity for
// the laws with a d/T^2 term (their integral diverges at 0 K), otherwise the
// integrator's result (QAGS, 1e-8 absolute and relative, at most 10000
// subintervals). 0 for an unknown mat.
double integrate_expansion(int mat, double t);

}  // namespace matprop

// calcbox: temperature dependence of the elastic properties of one material,
// 1 K to 1500 K in steps of 1 K, as one table
// ./user/TemperatureDependanceProperties.txt (replaced at every run).
#pragma once

#include <string>

#include "core/array.h"

namespace calcbox {

// Path of the table, relative to the installation directory.
inline constexpr const char* kTemperatureTable = "./user/TemperatureDependanceProperties.txt";

// The eighteen values of the table's line for material mat (1 to 10) at t
// (K): t; density (g/cm3); cs11, cs44, cs12, cs13, cs33 (GPa); anisotropy
// factor; Hill shear, Young's and bulk moduli (GPa); Hill Poisson ratio;
// shear and longitudinal velocities (mm/us); the Hill inhomogeneities of the
// Rayleigh and stochastic regimes and the two normalising parameters. FCC
// iron (2) takes its density, shear modulus and velocities from the
// austenite law (matprop::eldtaust).
rt::Fixed1<double, 18> temperature_row(int mat, double t);

// The header line and the 1500 data lines ("(18E15.8)") of material mat.
std::string temperature_table(int mat);

// ELASTICITY item 9: asks the material, writes the table completely (or, on
// failure, leaves the old one with a "?? " line) and says where it is.
void velocity_iron();

}  // namespace calcbox

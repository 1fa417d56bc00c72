// brenok: the material values the analysis needs at the temperature of the
// waveform on view: density, longitudinal moduli, velocities, Young moduli
// and expansion coefficient of the material chosen (or of the user-defined
// material, from its texts), and the single-crystal calibration values with
// the degree of inhomogeneity. While the Setting window is open its table 1
// rows 19 to 22 (material) and table 2 row 14 (degree of inhomogeneity) are
// read and written here too; closed, only the state record changes.
#pragma once

namespace brenok {

// mat = 11 (user defined): dens (kg/m3) from cmat1 (g/cm3), lame(1..3) (Pa)
// from cmat5 (GPa, Young modulus) and the temperature factor
// c_temp_dep_vel (1e-4/C) at t(wf), pmat4 (1/C) from cmat4 (1e-6/C) (texts
// that are not numbers refused as material_from_texts says). Otherwise the averages of
// material mat at t(wf) + 273 K: lame, mulame, ca, dens, young, pmat1
// (g/cm3), pmat2 (mm/us), pmat4 (1e6/K) and the texts cmat1 (F7.3), cmat2
// (F6.3), cmat4 (F8.4), cmat5 (GPa, F6.1).
void get_material_properties(int idd);

// The user-defined material's numbers from its texts, as the read-back, the
// light preparation and get_material_properties all take them: dens (kg/m3)
// from cmat1, lame(1..3) (Pa) from cmat5 and c_temp_dep_vel at t(wf), pmat4
// (1/C) from cmat4, d_temp_dep_vel from c_temp_dep_vel (x 1e-4). The
// constants are single precision; a text that is not one number is refused
// and its row's last good text taken (brenok::setting_number).
void material_from_texts();

// For mat other than 11: single-crystal constants of mat at t(wf) + 273 K
// and their averages: dens, lp, lame, mulame, ca; ceps_l = 10 * eps_l(3)
// written "(F6.2)". Nothing for mat = 11.
void getcalibparameters(int idd);

}  // namespace brenok

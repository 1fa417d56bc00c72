// calcbox: ultrasonic attenuation along simulated microstructure evolutions
// (austenite-to-ferrite transformation, austenite grain growth along a
// thermal cycle), the normalised attenuation of aluminium with the
// dispersion function, and the merge of an attenuation-spectrum table with
// the grain sizes of a measurement. Entry points of their own: no menu item
// reaches them.
#pragma once

#include <string>
#include <string_view>

#include "core/scratch.h"
#include "materials/matprop_types.h"

namespace calcbox {

using matprop::Avg3;

// Phase fractions exp(-time^2) of austenite and 1 - that of ferrite over
// 300 steps of 0.01, grain sizes and the mean attenuation of each phase at
// 15.01..16 MHz; tables in ./Data/SIMUL/transg2a/. The arguments are work
// storage: t and geo are asked, lame, mulame, ca and dens replaced.
void calcul7(Avg3& lame, Avg3& mulame, Avg3& ca, double& dens, double& t, int& geo);
// Austenite attenuation spectra along the grain growth of metmod::austegg;
// tables in ./Data/SIMUL/grngro/, one spectrum file per step.
void calcul8();
// Normalised longitudinal attenuation of 10 um aluminium grains at 1000 K:
// X0L, BORN (the imaginary part of the unified model's wavenumber) and
// NEWTON (the imaginary part of the secant root of the dispersion function
// between 0.99 and 1.01 times that wavenumber), 1000 lines in
// ./Data/SIMUL/Numeric_sol/Long_waves_Attenuation.txt.
void calcul9();


// Settings of the spectrum merge: the grain-size table read and the merged
// table written (full paths; defaults under ./bin/tmp/).
inline std::string merge_grain_table = rt::scratch("tmp/Grain_Size.txt");
inline std::string merge_output_table = rt::scratch("tmp/Attenuation_Grain_Stanke.txt");

// Joins ./bin/tmp/Attenuation_Spectrum.txt with the grain-size table: for
// every grain-size row, the spectrum rows of the same key receive their
// frequency, their value relative to the key's first row, the longitudinal
// velocity of the material (state mat) at the row's temperature and columns
// 4 and 5 of the row. With no material set (mat 0) nothing is written.
void build_attenuation_grain_stanke();
// The join over the texts of the grain-size table (a header line, then rows
// of five numbers: time, temperature C, key, columns 4 and 5) and of the
// spectrum table (rows of key, frequency, value) named grain and spectrum:
// text receives one free-format line of six numbers per spectrum row whose
// key and column 5 truncate to non-zero whole numbers and whose six values
// are finite. "" when merged; else the "?? " line naming the table.
std::string merge_grain_spectrum(std::string_view grain_text, std::string_view spectrum_text, std::string_view grain,
                                 std::string_view spectrum, int mat, std::string& text);

}  // namespace calcbox

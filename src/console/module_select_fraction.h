// module_select: the Monte-Carlo study of an on-line phase-fraction gauge
// (main-menu item 8). A plate held in the intercritical range moves under a
// laser-ultrasonic sensor; shot by shot along 125 sections of 20 m the study
// draws the true temperature and thickness, the echo delay the sensor would
// measure, and the velocity and fraction the measurement predicts when the
// X-ray thickness gauge carries a constant bias (-8 to +8 um). Results go to
// one table per shot and one per section for each bias, in
// Data/TORVAK_Intercritical_Zupel/Simulation.
//
// The results depend on the exact consumption of one Park-Miller stream
// (seed 123456789): per section 546 temperatures, then for every shot 546
// thickness values of which only that shot's one is used. The unused values
// are skipped by one modular multiplication instead of being drawn.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/array.h"

namespace module_select {

// The study's folder, relative to the installation directory.
inline constexpr std::string_view kFractionFolder = "Data/TORVAK_Intercritical_Zupel/Simulation";

// The rows of one of the study's tables (the text of `file`): the first line
// that holds something is the header, each further one `columns` numbers
// (blank lines passed over). False, rows unchanged, with a "?? " message
// naming the file and the line that cannot be read, or saying that no data
// line follows the header.
bool parse_fraction_table(std::string_view text, std::string_view file, int columns,
                          std::vector<std::vector<double>>& rows, std::string& message);

// Calibration table <folder>/FIGURES/Calib.dat: one header line, then
// temperature (C), velocity (mm/us, stored in m/s) and fraction (0 to 1) per
// row. The arrays must be unallocated; n = the data rows. False, with a
// console line naming the file (and the line), when the file is missing or
// unreadable or holds no data row; the arrays are then left unallocated.
bool read_calib(rt::Array1<double>& t_calib, rt::Array1<double>& v_calib, rt::Array1<double>& f_calib,
                int& n_calib, std::string_view folder = kFractionFolder);
// Thickness line <folder>/FIGURES/thicknessLine.txt: one header line, then
// position (m) and nominal thickness (mm, stored in m). As read_calib.
bool read_thicknessline(rt::Array1<double>& d_lengh_line, rt::Array1<double>& d_thick_line, int& n_line,
                        std::string_view folder = kFractionFolder);

// Velocity of the first calibration row whose temperature is nearest to temp
// in the ratio |1 - temp/t(j)|; no interpolation. Outside the temperatures
// of the table the line "outside band temp" is printed (the nearest row is
// still used).
void seach_for_velocity(double temp, double& vel, const rt::Array1<double>& t_calib,
                        const rt::Array1<double>& v_calib, const rt::Array1<double>& f_calib, int n_calib);
// The same on the velocity column, giving the fraction ("outside band").
void seach_for_fract(double vel, double& fract, const rt::Array1<double>& t_calib,
                     const rt::Array1<double>& v_calib, const rt::Array1<double>& f_calib, int n_calib);

// y1(1..n) = normal values of the mean and standard deviation (polar method
// on 100 fresh uniform pairs per value). When none of the first 99 pairs
// falls inside the unit circle the line "seed out of bound" is printed and
// the previous value is repeated (the mean for the first).
void rgauss(double sigma, double mean, int n, rt::Array1<double>& y1);

// The Park-Miller state after k more steps of seed (seed * 16807^k mod
// 2^31 - 1), k >= 0.
std::int32_t park_miller_skip(std::int32_t seed, long long k);

// The "1I3" name of a bias (um) with its blanks removed: "-8", "0", "8".
std::string bias_name(double bias_um);

// Runs the whole study below folder (results into it). literal: draw every
// thickness value of every shot (the slow form the skipping must equal).
// Returns the program status: 0, or 1 after a message naming the file that
// could not be read or written.
int fraction_study(std::string_view folder = kFractionFolder, bool literal = false);

// Main-menu item 8: the study in the installation directory, then the end
// of the program with its status.
[[noreturn]] void ostrel_fraction();

}  // namespace module_select

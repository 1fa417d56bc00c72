// brenok: the single-scan result table (27 columns, one row per waveform),
// written by Save > Single Scan Results and SAVE (dialog mode) and, during
// a complete scan, per scan step (scan mode). brenok::savefile itself is
// declared with the other menu callbacks in brenok_menus.h.
#pragma once

#include <filesystem>
#include <string>

namespace brenok {

// Sets name_att(1..4) from f_at_m5: "Att[<f>](dB_mm-1)", f with one decimal
// and no blanks (2.5 MHz gives Att[2.5](dB_mm-1)).
void make_attenuation_names();

// Header line of the table (without line end), from name_att.
std::string single_scan_header();

// Row of waveform i without its line end, with the velocity and fraction
// of the layout in force. Every value but i and the thickness goes through
// single precision. Column 21 (GradeSN) is 0 where the grading record does
// not cover (mm_scan, i).
std::string single_scan_row(int i, double velocity, double fraction);

// Where a typed table name goes inside the dataset folder, or an empty path
// when the name is refused: empty, absolute, or leaving the folder through
// "..".
std::filesystem::path table_inside(const std::filesystem::path& folder, const std::string& name);

// True for a name of the kind the dataset's measurement files bear: an A-scan
// file (".ascan"), a trigger file (".dt" and digits) or a simulator table
// (".d" and digits); the case of the extension does not matter. The table is
// never saved under such a name: it would replace the raw data.
bool measurement_file_name(const std::string& name);

}  // namespace brenok

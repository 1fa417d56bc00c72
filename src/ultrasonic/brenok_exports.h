// brenok: Save-menu tables of the current waveform and of the whole dataset
// (raw and filtered waveform, spectrum, time and frequency b-scans with
// their maps). The menu callbacks themselves are declared in brenok_menus.h.
#pragma once

#include <filesystem>
#include <string>

namespace brenok {

// Path of a per-waveform table: "<folder>/<ascan>_wf<wf>_<mm>mm_<n><tail>",
// where only the number part loses its blanks (folder and A-scan names keep
// theirs). n is the whole temperature (C) or time (s), truncated toward 0.
std::string waveform_table_path(const std::string& folder, const std::string& ascan, int wf,
                                double thickness_mm, double whole, const char* tail);

// Appends the free-format line "j a b" (a, b single precision) and its line
// end, byte for byte as rt::list writes it, by a quicker path for the usual
// magnitudes.
void append_bscan_line(std::string& out, int j, float a, float b);

// Writes the time b-scan table of every filtered waveform (free-format
// lines: waveform, time, amplitude in single precision; two blank lines
// after each waveform), complete or not at all. Empty when written, else why
// not (naming the file).
std::string write_bscan_time(const std::filesystem::path& path);

}  // namespace brenok

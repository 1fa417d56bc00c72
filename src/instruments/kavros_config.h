// kavros: the LIBS kit's configuration files under Config/ of the data root
// (PeakSearch.txt, Calib_config.ini, SimpleDatabase.txt) and the pot-sample
// file of a sample folder. Each reader has a form over text returning a
// status naming file, line and field, and a form without arguments that
// reads the file the kit state names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "instruments/kavros_common.h"

namespace kavros {

// The comma splitter (state_variables::csv_*): the fields of record up to
// its last non-blank character that are closed by a comma, in order; the
// text after the last comma is not a field. Sets csv_record, csv_len and
// value_count (the number of fields returned).
std::vector<std::string> csv_split(std::string_view record);

// One peak-search line into entry j of libs_element, c_libs_element and
// peak_position (allocated by the caller): label before the first comma,
// then up to five numbers, each closed by a comma. An empty field leaves its
// place unchanged. A label over 3 characters or more than five numbers give
// a "?? " line; the first 3 characters / 5 numbers are kept. An unreadable
// number is refused.
[[nodiscard]] Status split_peak_line(std::string_view line, int j, std::string_view file);
// The peak-search list: number_elements = its non-blank lines; the entries
// are its first number_elements lines (a blank line among them is an empty
// entry). The four arrays are made afresh. A missing file is a list of no
// entries.
[[nodiscard]] Status parse_peak_search(std::string_view text, std::string_view file);
[[nodiscard]] Status read_peak_search();

// Calib_config.ini: result label (line 2), averaging method (line 4, 1 to
// 6), one selection digit per peak-search entry from line 6, the wavelength
// offset after them. Needs number_elements and peak_selected.
[[nodiscard]] Status parse_config_ini(std::string_view text, std::string_view file);
[[nodiscard]] Status read_config_ini();

// SimpleDatabase.txt: four reference wavelengths, "(T5,F10.3)".
[[nodiscard]] Status parse_database(std::string_view text, std::string_view file);
[[nodiscard]] Status read_database();

// potSample.txt: three pairs of concentrations "(T10,F10.6)" and a line of
// three integers (read, not kept).
[[nodiscard]] Status parse_pot_sample(std::string_view text, std::string_view file);
[[nodiscard]] Status read_pot_sample();

}  // namespace kavros

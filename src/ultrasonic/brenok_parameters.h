// brenok: the parameter files of the Setting window, in the installation
// directory (the current directory):
// - last_used_parameters.txt: the settings at the last read-back or light
//   view preparation;
// - default_parameters.txt: the user's defaults ("Save current parameters
//   as default");
// - default_reset_parameters.txt: the factory settings (installed, never
//   written).
// Format: 42 lines in a fixed order (parameter_table); columns 1 to 36 the
// label, blank-padded; an integer key in columns 37 and 38 ("1I2", "**"
// outside -9 .. 99); a text key from column 37 on, trailing blanks removed.
// Readers take each value by its line number: integers "(T37,1I2)" (blank
// reads 0, "**" fails the line), texts "(T37,A10)": columns 37 to 46, of
// which the variable keeps the rightmost characters that fit its length
// (a "?? " line naming file and line when characters were dropped). A line
// that fails never costs the others their values.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace brenok {

// One key of the parameter files: its label, and either an integer or a
// text variable of the state record with its declared length.
struct ParameterKey {
  std::string_view label;
  int* integer;       // integer key, or nullptr
  std::string* text;  // text key, or nullptr
  std::size_t length;
};
std::span<const ParameterKey> parameter_table();  // the 42 keys in file order

inline constexpr std::string_view kLastUsedFile = "last_used_parameters.txt";
inline constexpr std::string_view kDefaultFile = "default_parameters.txt";
inline constexpr std::string_view kFactoryFile = "default_reset_parameters.txt";

// The 42 lines of a parameter file from the variables as they stand.
std::string parameter_file_text();
// Reads a parameter file into the 42 variables line by line: every line
// that reads sets its variable, one that fails (or is missing) leaves it
// unchanged with a "?? " line naming file and line. True when the file was
// there and all 42 lines read.
[[nodiscard]] bool read_parameter_file(std::string_view file);
// The same over the text of a parameter file; `file` is the name its
// messages give. True when all 42 lines read.
[[nodiscard]] bool read_parameter_text(std::string_view file, std::string_view text);

// Writers (the variables as they stand); create_default also logs
// ">> New default parameters are saved".
void create_lastused(int idd);
void create_default(int idd);
// Reads last_used_parameters.txt; when a line (or the file) cannot be read:
// "?? Problem reading last used parameters." (">> " line saying the factory
// parameters are used when no such file exists yet), the factory file is copied
// over default_parameters.txt and gives the values of the lines that
// failed (the others keep what they read), ">> Parameter set to default
// factory values.". Then max_twi from c_max_twi (kept when not a number),
// and the read-back of an open Setting window.
void read_lastused(int idd);
// Reads default_parameters.txt (refreshing an open Setting window); when it
// cannot be read: "?? Problem reading default parameters." and a reset.
void read_default(int idd);
// Menu entry "Reset default factory parameters": copies the factory file
// over default_parameters.txt and reads it; ">> Parameter set to default
// factory values.". A missing factory file leaves default_parameters.txt as
// it is and is reported. At most one reset runs per request (a reset inside
// a reset does nothing), so an unreadable factory file cannot loop.
void reset_default(int idd);

}  // namespace brenok

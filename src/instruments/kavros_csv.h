// kavros: the spectrum files of a LIBS sample folder (Sample*.csv, oldest
// first) and their binary cache raw_libsCaliKit.dat with the file list
// csv_file_name.dat. A first read converts the text files and writes the
// cache; later reads of the folder take the cache.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "measurement/zupelbox_bytes.h"

#include "instruments/kavros_common.h"
#include "services/editbox_listing.h"

namespace kavros {

inline constexpr int kLibsPixels = 2048;
// Bytes of a cache: the wavelength axis, then per file and shot the time
// stamp and the intensities, 8-byte little-endian reals.
inline constexpr long long cache_bytes(long long files, long long shots) {
  return 8LL * kLibsPixels + 8LL * (kLibsPixels + 1) * files * shots;
}

// Reads one spectrum text (commas and blanks separate; free-format numbers):
// line 1 a label and 2048 wavelengths into wl, then `shots` lines of a time
// stamp and 2048 intensities into rows (shot-major, 2049 values a shot).
// Numbers beyond 2049 on a line are ignored. Refuses a line short of
// numbers, an unreadable number, NaN or an infinity (a number too large for
// a double included) and a file short of shot lines. label
// receives the first 10 characters of the label.
[[nodiscard]] Status parse_spectrum_text(std::string_view text, std::string_view file, int shots, double* wl,
                                         double* rows, std::string* label = nullptr);

// Reads a cache of `files` files of `shots` shots into wl (2048) and rows
// (per file, shot: time stamp + 2048 intensities). Refuses a size other than
// cache_bytes(files, shots).
[[nodiscard]] Status parse_libs_cache(zupelbox::Bytes bytes, std::string_view file, long files, long shots,
                                      double* wl, double* rows);

// Reads the file list of a cache (csv_file_name.dat: per file a line of its
// 18-character date, a blank and its name, as the fresh read writes it):
// as many entries as the list holds free-format items, from its lines in
// order (lines of only blanks, tabs and carriage returns passed over), each the line's first 18 characters
// and the rest after column 19, trimmed. A list of no item is refused, entries then left as they were.
[[nodiscard]] Status parse_cache_file_list(std::string_view text, std::string_view file,
                                           std::vector<ListLine>& entries);

// Site count of a spectrum file name: characters 15 to 17 with "-" and "_"
// as blanks, left-justified, the first two read as an integer (all blank:
// 0). No value when they do not read as an integer.
std::optional<int> site_number_of_name(std::string_view name);

// Fills file_libs from the listing entries (oldest first), sets
// number_of_samples_sites_tmp from the newest name, number_of_samples and
// nl_libs (the newest file's lines less its header). A site count other than
// the settings' prints its line and stops the program (non-zero status);
// characters that give no site count are refused.
[[nodiscard]] Status get_sample_site_number(const std::vector<editbox::ListedEntry>& entries);

// The spectra of sample folder folder_libs(num): the cached read when
// raw_data_file exists and has the size the file list and the settings
// give, else the fresh read (which streams the cache through the safe
// writer: put in place only when complete). Sets the counts, file_libs,
// wlength, time_stamp, intensity and the result names, calling
// allocate_libs_cali once. A refusal prints its "?? " line and leaves no
// per-folder array and the earlier cache, or none, as it was; a cache that
// is a symbolic link is refused (neither read nor replaced). The shot count
// of the newest file other than the settings' prints its line and stops the
// program (non-zero status).
[[nodiscard]] Status read_csv_scu_file();

}  // namespace kavros

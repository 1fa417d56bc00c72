// The LIBS kit's configuration texts: parse_config_ini (Calib_config.ini),
// parse_database (SimpleDatabase.txt), parse_pot_sample (the pot-sample
// file), parse_cache_file_list (the spectra cache's file list) and
// site_number_of_name. Checked: a refusal names the file, a line and a field
// and leaves every value it would set as it was; accepted values are finite
// (the averaging method 1 to 6, a peak choice one digit); the file list
// gives at most one entry per non-blank line, and the list written back as
// the fresh read writes it reads back to the same entries; a site count is
// one or two digits.
//
// Input: one byte, its low 3 bits the reader (0 and 4 the configuration,
// bits 2 and 3 then its number of peak entries); then the text.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/format.h"
#include "core/state_libs.h"
#include "core/text.h"
#include "core/text_lines.h"
#include "fuzz_support.h"
#include "instruments/kavros_config.h"
#include "instruments/kavros_csv.h"

namespace {

namespace sv = state_variables;
using kolva_fuzz::property_failed;
using kolva_fuzz::shown;

constexpr std::string_view kFile = "fuzz.ini";

void check_refusal(const kavros::Status& st, std::string_view text) {
  if (st.file != kFile || st.line < 1 || st.field.empty() ||
      st.message().rfind(std::string(kFile) + ": line", 0) != 0)
    property_failed("a configuration refusal names no file, line or field",
                    st.message() + "\n" + shown(text));
}

void config_ini(std::string_view text, int entries) {
  sv::number_elements = entries;
  sv::peak_selected.release();
  sv::peak_selected.allocate(entries);
  for (int i = 1; i <= entries; ++i) sv::peak_selected(i) = 7;
  sv::result_folder_name = "kept";
  sv::method_average = 9;
  sv::offsetwavelength = 0.25;
  const kavros::Status st = kavros::parse_config_ini(text, kFile);
  if (!st.ok) {
    check_refusal(st, text);
    bool same = sv::result_folder_name == "kept" && sv::method_average == 9 && sv::offsetwavelength == 0.25;
    for (int i = 1; i <= entries; ++i) same = same && sv::peak_selected(i) == 7;
    if (!same)
      property_failed("a refused configuration changed what it sets", st.message() + "\n" + shown(text));
    return;
  }
  if (sv::method_average < 1 || sv::method_average > 6 || !std::isfinite(sv::offsetwavelength))
    property_failed("a configuration accepted with a method outside 1..6 or an offset not finite",
                    shown(text));
  for (int i = 1; i <= entries; ++i)
    if (sv::peak_selected(i) < 0 || sv::peak_selected(i) > 9)
      property_failed("a peak choice of more than one digit", shown(text));
}

void database(std::string_view text) {
  for (int i = 1; i <= 4; ++i) sv::dtb_wlength_nist(i) = -1;
  const kavros::Status st = kavros::parse_database(text, kFile);
  for (int i = 1; i <= 4; ++i) {
    if (!st.ok && sv::dtb_wlength_nist(i) != -1)
      property_failed("a refused database changed the wavelengths", st.message() + "\n" + shown(text));
    if (st.ok && !std::isfinite(sv::dtb_wlength_nist(i)))
      property_failed("a database accepted with a wavelength not finite", shown(text));
  }
  if (!st.ok) check_refusal(st, text);
}

void pot_sample(std::string_view text) {
  for (int i = 1; i <= 3; ++i) sv::conc_real_al(i) = sv::conc_real_fe(i) = -1;
  const kavros::Status st = kavros::parse_pot_sample(text, kFile);
  for (int i = 1; i <= 3; ++i) {
    if (!st.ok && (sv::conc_real_al(i) != -1 || sv::conc_real_fe(i) != -1))
      property_failed("a refused pot sample changed the contents", st.message() + "\n" + shown(text));
    if (st.ok && !(std::isfinite(sv::conc_real_al(i)) && std::isfinite(sv::conc_real_fe(i))))
      property_failed("a pot sample accepted with a content not finite", shown(text));
  }
  if (!st.ok) check_refusal(st, text);
}

void file_list(std::string_view text) {
  std::vector<kavros::ListLine> entries{{"kept", "kept"}};
  const kavros::Status st = kavros::parse_cache_file_list(text, "fuzz.dat", entries);
  if (!st.ok) {
    if (st.file != "fuzz.dat" || entries.size() != 1 || entries[0].name != "kept")
      property_failed("a refused file list names no file or changed the entries", st.message());
    return;
  }
  std::size_t nonblank = 0;
  rt::LinesSource src(text);
  for (std::string l; src.next(l);) nonblank += l.find_first_not_of(" \t\r") != std::string::npos;
  if (entries.empty() || entries.size() > nonblank)
    property_failed("a file list of more entries than non-blank lines, or none", shown(text));
  // The fresh read writes "<18-character date> <name>" per file.
  std::string out;
  for (const auto& e : entries) {
    // A name ending in a carriage return would lose it as the line's end;
    // the date stamp the fresh read writes holds no tab or control byte, nor
    // begins with a byte-order mark (dropped when it opens the text).
    if (e.date.size() != 18 || rt::strip(e.date).empty() || rt::byte_order_mark(e.date) > 0 ||
        e.name.find_first_not_of(" \t") == std::string::npos || e.name.back() == '\r' ||
        e.name.find_first_of("'\"/,") != std::string::npos ||
        e.date.find_first_of("'\"/,\r") != std::string::npos ||
        std::any_of(e.date.begin(), e.date.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
      return;  // a line the fresh read never writes
    out += e.date + " " + e.name + "\n";
  }
  std::vector<kavros::ListLine> back;
  const kavros::Status b = kavros::parse_cache_file_list(out, "fuzz.dat", back);
  bool ok = b.ok && back.size() == entries.size();
  for (std::size_t k = 0; ok && k < back.size(); ++k)
    ok = back[k].date == entries[k].date && back[k].name == entries[k].name;
  if (!ok)
    property_failed("a file list written back does not read back equal",
                    "input: " + shown(text) + "\nwritten: " + shown(out));
}

void site_number(std::string_view text) {
  const auto n = kavros::site_number_of_name(text);
  if (n && (*n < -9 || *n > 99)) property_failed("a site count of more than two digits", shown(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::silence_stdout();
  kolva_fuzz::Input in(data, size);
  const std::uint8_t pick = in.byte();
  const std::string_view text = in.rest_view();
  switch (pick & 7) {
    case 0:
    case 4: config_ini(text, (pick >> 2) & 3); break;
    case 1: database(text); break;
    case 2: pot_sample(text); break;
    case 3: file_list(text); break;
    default: site_number(text); break;
  }
  return 0;
}

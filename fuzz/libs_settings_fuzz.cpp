// LIBS instrument settings files: parse_libs_ini_file2 and the older
// parse_libs_ini_file read any text without a crash. Checked: a refusal
// names the file and a line from 1 to 84 (or the whole file), and an
// accepted file has sites and shots done of 1 or more and no more shots
// kept than done.
#include <cstdint>
#include <string>

#include "core/state_libs.h"
#include "fuzz_support.h"
#include "instruments/kavros_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace sv = state_variables;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const kavros::Status st = kavros::parse_libs_ini_file2(text, "fuzz.ini");
  if (!st.ok) {
    if (st.file != "fuzz.ini" || st.line < 0 || st.line > 84 || st.message().rfind("fuzz.ini", 0) != 0)
      kolva_fuzz::property_failed("a settings refusal names no file or a line outside 1..84", st.message());
  } else if (sv::number_of_samples_sites < 1 || sv::number_of_samples_shots_done < 1 ||
             sv::number_of_samples_shots_keep > sv::number_of_samples_shots_done) {
    kolva_fuzz::property_failed("settings accepted with counts that cannot form samples", kolva_fuzz::shown(text));
  }
  const kavros::Status old = kavros::parse_libs_ini_file(text, "fuzz.ini");
  if (!old.ok && (old.line < 0 || old.line > 53))
    kolva_fuzz::property_failed("an older-layout refusal names a line outside 1..53", old.message());
  return 0;
}

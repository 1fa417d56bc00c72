// LIBS spectrum texts: parse_spectrum_text reads any text without a crash.
// Checked: a refusal names the file and a line, and an accepted text of n
// shots holds at least n + 1 lines.
//
// Input: one byte, shots = byte % 4, then the text.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "instruments/kavros_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::Input in(data, size);
  const int shots = in.byte() % 4;
  const std::string text(in.rest_view());
  std::vector<double> wl(kavros::kLibsPixels), rows(static_cast<std::size_t>(shots) * (kavros::kLibsPixels + 1));
  const kavros::Status st = kavros::parse_spectrum_text(text, "fuzz.csv", shots, wl.data(), rows.data());
  if (!st.ok && (st.file != "fuzz.csv" || st.line < 1))
    kolva_fuzz::property_failed("a spectrum refusal names no file or line", st.message());
  if (st.ok && std::count(text.begin(), text.end(), '\n') + 1 < shots + 1)
    kolva_fuzz::property_failed("a spectrum accepted with fewer lines than shots", kolva_fuzz::shown(text));
  return 0;
}

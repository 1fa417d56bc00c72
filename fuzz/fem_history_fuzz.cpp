// Node displacement histories: read_history reads any text without a crash
// and either refuses it with a "?? " message naming the file, or gives a
// sampling rate of at least 1, 2 to 4096 lines and 4096 samples within
// +-32767, zero after the last line.
#include <cstdint>
#include <string>

#include "console/calcbox_fem_history.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  calcbox::History h;
  std::string msg;
  if (!calcbox::read_history(text, "fuzz.txt", h, msg)) {
    if (!msg.starts_with("?? fuzz.txt")) kolva_fuzz::property_failed("a refusal without the file's name", msg);
    return 0;
  }
  if (h.sr < 1 || h.lines < 2 || h.lines > 4096 || h.samples.size() != 4096u)
    kolva_fuzz::property_failed("a history outside its bounds", kolva_fuzz::shown(text));
  for (std::size_t k = 0; k < h.samples.size(); ++k) {
    if (h.samples[k] < -32767) kolva_fuzz::property_failed("a sample below -32767", kolva_fuzz::shown(text));
    if (static_cast<int>(k) >= h.lines && h.samples[k] != 0)
      kolva_fuzz::property_failed("a sample after the last line", kolva_fuzz::shown(text));
  }
  return 0;
}

// LIBS spectrum caches: parse_libs_cache refuses every size but
// 16384 + 16392 x files x shots and reads that one; the values read, written
// back as little-endian reals, give the same bytes.
//
// Input: one byte, files = byte % 3 and shots = byte / 3 % 3, then the bytes.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "instruments/kavros_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::Input in(data, size);
  const int b = in.byte();
  const long files = b % 3, shots = b / 3 % 3;
  const std::string_view rest = in.rest_view();
  // Short inputs grow to the right size sometimes, so the accepted path runs.
  std::string bytes(rest);
  if (b & 0x80) bytes.resize(static_cast<std::size_t>(kavros::cache_bytes(files, shots)), '\x3f');
  std::vector<double> wl(kavros::kLibsPixels), rows(static_cast<std::size_t>(files * shots) * (kavros::kLibsPixels + 1));
  const kavros::Status st =
      kavros::parse_libs_cache(zupelbox::as_bytes(bytes), "fuzz.dat", files, shots, wl.data(), rows.data());
  const bool right = static_cast<long long>(bytes.size()) == kavros::cache_bytes(files, shots);
  if (st.ok != right) kolva_fuzz::property_failed("a cache of the wrong size read, or one of the right size refused",
                                                  std::to_string(bytes.size()) + " bytes");
  if (st.ok) {
    std::string back(bytes.size(), '\0');
    for (std::size_t i = 0; i < wl.size(); ++i) zupelbox::put_le(back, 8 * i, wl[i]);
    for (std::size_t i = 0; i < rows.size(); ++i) zupelbox::put_le(back, 8 * (wl.size() + i), rows[i]);
    if (back != bytes) kolva_fuzz::property_failed("a cache read back does not give the same bytes", "");
  }
  return 0;
}

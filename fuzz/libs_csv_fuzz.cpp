// LIBS spectrum texts: parse_spectrum_text reads any text without a crash.
// Checked: a refusal names the file and a line; an accepted text of n shots
// holds at least n + 1 lines and only finite numbers (NaN and infinities are
// refused); the wavelengths and shot rows written back as comma lines read
// back equal.
//
// Input: one byte, shots = byte % 4, then the text.
#include <algorithm>
#include <cmath>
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
  if (!st.ok) return 0;
  if (std::count(text.begin(), text.end(), '\n') + 1 < shots + 1)
    kolva_fuzz::property_failed("a spectrum accepted with fewer lines than shots", kolva_fuzz::shown(text));
  for (double v : wl)
    if (!std::isfinite(v)) kolva_fuzz::property_failed("a wavelength kept that is not finite", kolva_fuzz::shown(text));
  for (double v : rows)
    if (!std::isfinite(v)) kolva_fuzz::property_failed("an intensity kept that is not finite", kolva_fuzz::shown(text));
  std::string back = "label";
  for (double v : wl) back += "," + kolva_fuzz::shortest(v);
  for (int s = 0; s < shots; ++s) {
    back += "\n";
    for (int p = 0; p <= kavros::kLibsPixels; ++p)
      back += (p ? "," : "") + kolva_fuzz::shortest(rows[static_cast<std::size_t>(s) * (kavros::kLibsPixels + 1) + p]);
  }
  std::vector<double> wl2(wl.size()), rows2(rows.size());
  const kavros::Status st2 = kavros::parse_spectrum_text(back, "back.csv", shots, wl2.data(), rows2.data());
  if (!st2.ok) kolva_fuzz::property_failed("the spectrum written back is refused", st2.message());
  for (std::size_t i = 0; i < wl.size(); ++i)
    if (!kolva_fuzz::same(wl[i], wl2[i])) kolva_fuzz::property_failed("a wavelength reads back different", kolva_fuzz::shown(text));
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (!kolva_fuzz::same(rows[i], rows2[i])) kolva_fuzz::property_failed("an intensity reads back different", kolva_fuzz::shown(text));
  return 0;
}

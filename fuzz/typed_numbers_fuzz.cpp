// Typed number fields: rt::read_one_number (the one reader of a field that
// must hold one number) and read_attenuation_fields (the entries of the
// attenuation dialog). Checked: a text is taken only when it holds one item
// and reads free-format as that value, a real only when finite, and the value
// written free-format reads back equal; a refusal leaves the number as it was.
// The dialog's entries are taken whole (every one a number, the averaged
// range inside the waveforms, a velocity above 0) or refused with a message
// naming an entry, the output unchanged.
//
// Input: two bytes (first waveform w0 = byte % 8, waveforms nwf = byte % 16),
// then five lines: the dialog's Average #, Min. Freq., Max. Freq., Velocity
// and Att.Offset texts.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/format.h"
#include "fuzz_support.h"
#include "ultrasonic/dialogs/brenok_grain_estimation.h"

namespace {

constexpr double kKept = -12345.25;

bool one_item(std::string_view t) {
  const auto b = t.find_first_not_of(" \t");
  if (b == std::string_view::npos) return false;
  const auto e = t.find_last_not_of(" \t");
  return t.substr(b, e - b + 1).find_first_of(" \t,;/*") == std::string_view::npos;
}

void check_real(std::string_view text) {
  double v = kKept;
  if (!rt::read_one_number(text, v)) {
    if (!kolva_fuzz::same(v, kKept))
      kolva_fuzz::property_failed("a refused real changed the number", kolva_fuzz::shown(text));
    return;
  }
  double free = 0.0;
  if (!std::isfinite(v) || !one_item(text) || rt::readl_str(text, free) != 0 || !kolva_fuzz::same(free, v))
    kolva_fuzz::property_failed("a real taken that is not one finite number", kolva_fuzz::shown(text));
  double back = kKept;
  const std::string written = rt::list(v);
  if (!rt::read_one_number(written, back) || !kolva_fuzz::same(back, v))
    kolva_fuzz::property_failed("a real written free-format does not read back", kolva_fuzz::shown(written));
}

void check_whole(std::string_view text) {
  int v = -777;
  if (!rt::read_one_number(text, v)) {
    if (v != -777)
      kolva_fuzz::property_failed("a refused whole number changed the number", kolva_fuzz::shown(text));
    return;
  }
  int back = 0;
  if (!one_item(text) || !rt::read_one_number(rt::list(v), back) || back != v)
    kolva_fuzz::property_failed("a whole number taken that does not read back", kolva_fuzz::shown(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::Input in(data, size);
  const int w0 = in.byte() % 8, nwf = in.byte() % 16;
  std::string_view f[5];
  for (auto& t : f) t = in.line();
  for (std::string_view t : f) {
    check_real(t);
    check_whole(t);
  }

  brenok::AttenuationFields out;
  out.m = -5, out.fmin = kKept, out.fmax = kKept, out.v_temp = kKept, out.off_att = kKept;
  std::string message;
  const bool ok = brenok::read_attenuation_fields(f[0], f[1], f[2], f[3], f[4], w0, nwf, out, message);
  if (!ok) {
    if (out.m != -5 || !kolva_fuzz::same(out.fmin, kKept) || !kolva_fuzz::same(out.v_temp, kKept))
      kolva_fuzz::property_failed("a refused dialog changed its output", message);
    static const char* const kLabels[] = {"Average #", "Min. Freq. (MHz)", "Max. Freq. (MHz)",
                                          "Velocity (m/s)", "Att.Offset (dB/mm)"};
    bool named = false;
    for (const char* l : kLabels) named = named || message.rfind(l, 0) == 0;
    if (!named) kolva_fuzz::property_failed("a dialog refusal names no entry", message);
    return 0;
  }
  int m = 0;
  double r[4] = {};
  bool each = rt::read_one_number(f[0], m) && m == out.m;
  const double got[4] = {out.fmin, out.fmax, out.v_temp, out.off_att};
  for (int k = 0; k < 4; ++k)
    each = each && rt::read_one_number(f[k + 1], r[k]) && kolva_fuzz::same(r[k], got[k]);
  if (!each || out.m < 1 || static_cast<long>(w0) + out.m - 1 > nwf || !(out.v_temp > 0.0))
    kolva_fuzz::property_failed(
        "dialog entries taken that are not all readable and in range",
        kolva_fuzz::shown(std::string(f[0]) + "|" + std::string(f[1]) + "|" + std::string(f[2]) + "|" +
                          std::string(f[3]) + "|" + std::string(f[4])));
  return 0;
}

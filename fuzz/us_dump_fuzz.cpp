// The conversion tool's A-scan dump: read_us_dump. Checked: a refusal names
// the file and leaves the dump as it was; an accepted dump has a size of at
// least the 172-byte header, a finite time stamp and volt factor and
// (size - 172) / 2 samples; the dump written back as the conversion script
// writes it (one value a line, the samples as a tuple) reads back equal.
//
// Input: the dump's text.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "measurement/zupelbox_us_dump.h"

namespace {

using kolva_fuzz::property_failed;
using kolva_fuzz::shown;
const auto num = kolva_fuzz::shortest;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  zupelbox::UsDump d;
  d.size = -5;
  const std::string problem = zupelbox::read_us_dump(text, "US_fuzz", d);
  if (!problem.empty()) {
    if (problem.rfind("US_fuzz: ", 0) != 0 || d.size != -5 || !d.val.empty())
      property_failed("a dump refusal names no file or changed the dump", problem);
    return 0;
  }
  if (d.size < 172 || !std::isfinite(d.ts) || !std::isfinite(d.vc) ||
      static_cast<long>(d.val.size()) != (d.size - 172) / 2)
    property_failed("a dump accepted with a short size, a value not finite or another sample count",
                    shown(text));
  std::string out = std::to_string(d.size) + "\n" + num(d.ts) + "\n" + std::to_string(d.sc) + "\n" +
                    std::to_string(d.sr) + "\n" + num(d.vc) + "\n(";
  for (std::size_t i = 0; i < d.val.size(); ++i) out += (i ? ", " : "") + std::to_string(d.val[i]);
  out += d.val.size() == 1 ? ",)\n" : ")\n";
  zupelbox::UsDump back;
  const std::string p = zupelbox::read_us_dump(out, "US_fuzz", back);
  if (!p.empty() || back.size != d.size || !kolva_fuzz::same(back.ts, d.ts) || back.sc != d.sc ||
      back.sr != d.sr || !kolva_fuzz::same(back.vc, d.vc) || back.val != d.val)
    property_failed("a dump written back does not read back equal",
                    p + "\ninput: " + shown(text) + "\nwritten: " + shown(out));
  return 0;
}

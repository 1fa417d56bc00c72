// BRENOK's tables of two numbers per line (the attenuation tables of the
// spectrum panels): parse_pair_table. Checked: every pair kept is two finite
// numbers; a table taken whole holds the pairs asked for; one that is not
// says why, naming the line and the number that stops it, or the pairs read;
// the pairs written back free-format read back whole and equal.
//
// Input: one byte (header lines = byte % 3, pairs asked = byte / 3 % 8, 0:
// every line), then the table's text.
#include <cmath>
#include <cstdint>
#include <string>

#include "core/format.h"
#include "fuzz_support.h"
#include "ultrasonic/brenok_pair_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::Input in(data, size);
  const int b = in.byte();
  const int header = b % 3, expected = b / 3 % 8;
  const std::string text(in.rest_view());
  const brenok::PairTable t = brenok::parse_pair_table(text, header, expected);
  if (t.x.size() != t.y.size())
    kolva_fuzz::property_failed("pairs of unequal columns", kolva_fuzz::shown(text));
  for (std::size_t k = 0; k < t.x.size(); ++k)
    if (!std::isfinite(t.x[k]) || !std::isfinite(t.y[k]))
      kolva_fuzz::property_failed("a pair kept that is not finite", kolva_fuzz::shown(text));
  if (t.complete) {
    if (!t.problem.empty() || (expected > 0 && static_cast<int>(t.x.size()) != expected))
      kolva_fuzz::property_failed("a table taken without the pairs asked for", kolva_fuzz::shown(text));
  } else if (!(t.problem.starts_with("line ") || t.problem.find(" pairs read of ") != std::string::npos ||
               t.problem.starts_with("fewer lines"))) {
    kolva_fuzz::property_failed("a short table that does not say why",
                                t.problem + "\n" + kolva_fuzz::shown(text));
  }
  std::string back;
  for (std::size_t k = 0; k < t.x.size(); ++k) back += rt::list(t.x[k], t.y[k]) + "\n";
  const brenok::PairTable r = brenok::parse_pair_table(back, 0, static_cast<int>(t.x.size()));
  if (!r.complete || r.x.size() != t.x.size())
    kolva_fuzz::property_failed("pairs written back do not read back",
                                r.problem + "\n" + kolva_fuzz::shown(back));
  for (std::size_t k = 0; k < t.x.size(); ++k)
    if (!kolva_fuzz::same(r.x[k], t.x[k]) || !kolva_fuzz::same(r.y[k], t.y[k]))
      kolva_fuzz::property_failed("a pair written back reads back another", kolva_fuzz::shown(back));
  return 0;
}

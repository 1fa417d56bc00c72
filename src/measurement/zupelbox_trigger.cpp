#include "measurement/zupelbox_trigger.h"

#include <bit>
#include <cstdint>
#include <limits>

#include "core/console.h"
#include "core/format.h"
#include "core/text.h"

namespace zupelbox {

TriggerTable parse_trigger(std::string_view text, std::string_view name, int nwf) {
  TriggerTable r;
  rt::LinesSource src(text);
  std::string header;
  // The header is one free-format text item: leading empty lines are passed over.
  if (rt::readl(src, rt::txt(header, 255)) != 0) return r;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // An empty value ("," or "/" where a number belongs) leaves its target as it
  // was: a not-a-number of a payload of its own tells it from a "NaN" read.
  constexpr std::uint64_t kUnset = 0x7ff800000000dea1;
  const auto unset = [](double v) { return std::bit_cast<std::uint64_t>(v) == kUnset; };
  for (int i = 0; i < nwf; ++i) {
    const long before = src.line();
    double a = std::bit_cast<double>(kUnset), b = a;
    const int st = rt::readl(src, a, b);
    if (st == 0 && !unset(a) && !unset(b)) {
      r.ti.push_back(a);
      r.t.push_back(b);
      continue;
    }
    // End of the file: a line cut short counts as a line present.
    if (st < 0 && src.line() == before) break;
    r.ti.push_back(nan);
    r.t.push_back(nan);
    r.problems.push_back("?? " + std::string(name) + ": line " + std::to_string(src.line()) +
                         ": no shot time and temperature could be read");
    if (st < 0) break;
  }
  return r;
}

void read_dt_file(const NameTable& fname, rt::Array1<double>& t, rt::Array1<double>& ti, int& nwf, int ind) {
  const std::string path(rt::trim(fname(4)));
  auto text = file_bytes(path);
  TriggerTable table;
  if (text) table = parse_trigger(*text, path, nwf);
  else rt::outln("?? " + path + ": the trigger file cannot be read");
  for (const auto& p : table.problems) rt::outln(p);
  nwf = static_cast<int>(table.ti.size());
  t.release();
  ti.release();
  t.allocate(nwf);
  ti.allocate(nwf);
  for (int i = 1; i <= nwf; ++i) {
    ti(i) = table.ti[static_cast<std::size_t>(i - 1)];
    t(i) = table.t[static_cast<std::size_t>(i - 1)];
  }
}

}  // namespace zupelbox

#include "measurement/zupelbox_us_dump.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/format.h"

namespace zupelbox {

std::string read_us_dump(std::string_view text, std::string_view label, UsDump& d) {
  rt::LinesSource src(text);
  const std::string name(label);
  std::string line;
  auto bad = [&](int k, const char* what) {
    return name + ": line " + std::to_string(k) + " (" + what + ") is missing or not a number";
  };
  long size = 0;
  double ts = 0.0, vc = 0.0;
  int sc = 0, sr = 0;
  if (!src.next(line) || rt::readl_str(line, size) != 0) return bad(1, "file size");
  if (!src.next(line) || rt::readl_str(line, ts) != 0 || !std::isfinite(ts)) return bad(2, "time stamp");
  if (!src.next(line) || rt::readl_str(line, sc) != 0) return bad(3, "sample count");
  if (!src.next(line) || rt::readl_str(line, sr) != 0) return bad(4, "sampling rate");
  if (!src.next(line) || rt::readl_str(line, vc) != 0 || !std::isfinite(vc)) return bad(5, "volt factor");
  if (size < 172) return name + ": the A-scan is shorter than its 172-byte header";
  const long half = (size - 172) / 2;
  if (!src.next(line)) return bad(6, "samples");
  const std::size_t open = line.find('(');
  if (open == std::string::npos) return name + ": line 6 does not begin the samples with \"(\"";
  std::vector<std::int16_t> val;
  // Each sample takes at least one character of the line: a size beyond
  // what the line can hold must not reserve memory for it.
  val.reserve(static_cast<std::size_t>(std::min<long>(half, static_cast<long>(line.size()))));
  const char* p = line.data() + open + 1;
  const char* end = line.data() + line.size();
  // Stops at the expected count, so whatever follows on the line is not looked at. A tuple that
  // ends early fails at its closing parenthesis, where from_chars finds no digits.
  while (static_cast<long>(val.size()) < half) {
    while (p < end && (*p == ' ' || *p == ',')) ++p;
    int v = 0;
    const auto r = std::from_chars(p, end, v);
    // Parsed as int first, so 40000 is refused here instead of wrapping in the cast to 16 bits.
    if (r.ec != std::errc() || v < -32768 || v > 32767)
      return name + ": line 6 holds " + std::to_string(val.size()) + " samples, " + std::to_string(half) +
             " expected";
    val.push_back(static_cast<std::int16_t>(v));
    p = r.ptr;
  }
  d.size = size;
  d.ts = ts;
  d.sc = sc;
  d.sr = sr;
  d.vc = vc;
  d.val = std::move(val);
  return "";
}

}  // namespace zupelbox

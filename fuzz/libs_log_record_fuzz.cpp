// LIBS log records: split_log_record takes any line; the record's line in
// log_combine.txt holds 42 blank-separated words (date, time, recipe, 39
// quantities) and quantity k, read back from word k + 3, is the single-
// precision value split from the line.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "instruments/kavros_log_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::Input in(data, size);
  const std::string line(in.line());
  const kavros::LogRecord r = kavros::split_log_record(line);
  const std::string out = kavros::log_record_line(r);
  std::vector<std::string> w;
  for (std::size_t i = 0; (i = out.find_first_not_of(' ', i)) != std::string::npos;) {
    const std::size_t e = out.find(' ', i);
    w.push_back(out.substr(i, e == std::string::npos ? std::string::npos : e - i));
    i = e;
  }
  if (w.size() != 42) kolva_fuzz::property_failed("a record line without 42 words", kolva_fuzz::shown(out));
  for (int k = 0; k < kavros::kLogQuantities; ++k) {
    const std::string& s = w[static_cast<std::size_t>(k + 3)];
    float v = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() ||
        !kolva_fuzz::same(v, static_cast<float>(r.q[static_cast<std::size_t>(k)])))
      kolva_fuzz::property_failed("a quantity does not read back", kolva_fuzz::shown(out));
  }
  return 0;
}

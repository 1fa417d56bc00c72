// kavros: writes BDF logs in the layout the decoder reads (kavros_bdf.h), for
// the tests, the fuzzer's seeds and the benchmark. The analyser itself writes
// the real files; this writer only has to produce what the decoder accepts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "instruments/kavros_bdf.h"

namespace kavros {

struct BdfWriteRecord {
  double stamp = 0;  // days
  // Labels as they stand in the record (any spelling), each followed by one
  // byte and its 64-bit value; placed one after the other from offset 28.
  std::vector<std::pair<std::string, double>> labels;
  std::array<double, kBdfFixed> fixed{};
  std::int32_t flash_count = 0;
};

// The whole file: header text (its length in the int16 at 19), then the
// records of record_len bytes (at least 129, and room for the labels before
// record_len - 129), then 28 trailing bytes so that the count formula gives
// exactly records.size().
std::string write_bdf(const std::string& header, int record_len, const std::vector<BdfWriteRecord>& records);

// A record holding every label once, in table order, with the values
// base + 1 ... base + 10, the fixed channels base + 11 ... base + 21 and the
// flash count base (truncated).
BdfWriteRecord full_bdf_record(double stamp, double base);

}  // namespace kavros

// zupelbox: the text dump the A-scan conversion script writes (the file
// size, time stamp, sample count, sampling rate and volt factor, one a line,
// then every 16-bit sample of the file as a Python tuple on line 6).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zupelbox {

// The text dump of an A-scan as the conversion script writes it.
struct UsDump {
  long size = 0;  // bytes of the A-scan file
  double ts = 0.0;
  int sc = 0;
  int sr = 0;
  double vc = 0.0;
  std::vector<std::int16_t> val;  // every sample of the file, in order
};
// Reads a dump; an empty result, else a message naming the file (label) and
// the line that is short or unreadable (a time stamp or volt factor that is
// NaN or infinite is unreadable); d is then left as it was.
[[nodiscard]] std::string read_us_dump(std::string_view text, std::string_view label, UsDump& d);

}  // namespace zupelbox

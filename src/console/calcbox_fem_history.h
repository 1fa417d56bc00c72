// calcbox: the node displacement histories of the finite-element solver, as
// the A-scan tool turns them into sensor samples.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace calcbox {

// The samples of one history waveform.
inline constexpr int kHistorySamples = 4096;

// The samples of a history: sr = integer part of 1/dt plus 1, the 4096
// samples trunc(u * 1e7 * 8192) (zero after the last line), clipped to
// +-32767 (`clipped` counts them). False with a message naming `name` when
// the history holds under two or over 4096 lines, a line that is not two
// numbers, or a time step that is not positive.
struct History {
  int sr = 0;
  int lines = 0;
  long clipped = 0;
  std::vector<std::int16_t> samples;  // 4096
};
bool read_history(std::string_view text, std::string_view name, History& h, std::string& message);

}  // namespace calcbox

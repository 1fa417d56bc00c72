// brenok: the labelled status dump of one waveform analysis: 101 lines, each a
// label padded to 41 characters followed by the value (I10, E15.8 or the
// text), the four multi-value lines padded to 29 (W, X, Y, A_W) or 23 (F_AT)
// characters, CRI_CAL to 42; then one empty line. Elements outside their
// array are written as not-a-number.
#pragma once

#include <string>
#include <string_view>

namespace brenok {

// The dump of the current state record (waveform wf), with its final empty
// line; every line ends with '\n'.
std::string status_dump_text();

// Replaces the content of path with the dump; false when it cannot be written.
[[nodiscard]] bool write_status_dump(std::string_view path);

}  // namespace brenok

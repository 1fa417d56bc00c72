// Lines of a text taken in place, without a copy of each: for readers that
// look at every line of a text that may be long.
#pragma once

#include <cstddef>
#include <string_view>

namespace rt {

// The UTF-8 byte-order mark some editors put before the first character of a
// text file. It is no part of the text: the line readers of the runtime (this
// file's next_line, LinesSource, LineReader, the console's standard input)
// drop it before the first line, so that a file saved with it reads as the
// same file without it.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length of a byte-order mark at the start of `text` (0 or 3).
inline std::size_t byte_order_mark(std::string_view text) {
  return text.substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
}

// The line of `text` starting at offset `at`, and `at` moved past its line
// end. Lines end at '\n' with one carriage return before it dropped, as
// LinesSource splits a text: a '\n' at the very end starts no further line.
// The first line (at 0) starts after a byte-order mark. False, and nothing
// changed, at the end of the text.
inline bool next_line(std::string_view text, std::size_t& at, std::string_view& line) {
  if (at == 0) at = byte_order_mark(text);
  if (at >= text.size()) return false;
  std::size_t end = text.find('\n', at);
  if (end == std::string_view::npos) end = text.size();
  line = text.substr(at, end - at);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  at = end + 1;
  return true;
}

}  // namespace rt

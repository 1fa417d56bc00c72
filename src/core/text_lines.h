// Lines of a text taken in place, without a copy of each: for readers that
// look at every line of a text that may be long.
#pragma once

#include <cstddef>
#include <string_view>

namespace rt {

// The line of `text` starting at offset `at`, and `at` moved past its line
// end. Lines end at '\n' with one carriage return before it dropped, as
// LinesSource splits a text: a '\n' at the very end starts no further line.
// False, and nothing changed, at the end of the text.
inline bool next_line(std::string_view text, std::size_t& at, std::string_view& line) {
  if (at >= text.size()) return false;
  std::size_t end = text.find('\n', at);
  if (end == std::string_view::npos) end = text.size();
  line = text.substr(at, end - at);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  at = end + 1;
  return true;
}

}  // namespace rt

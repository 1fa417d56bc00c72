// Records held in memory for internal reads and tests.
#include "core/format.h"
#include "core/text_lines.h"

namespace rt {

LinesSource::LinesSource(std::string_view text) {
  std::size_t at = 0;
  std::string_view line;
  while (next_line(text, at, line)) lines_.emplace_back(line);
}

bool LinesSource::next(std::string& record) {
  if (pos_ >= lines_.size()) return false;
  record = lines_[pos_++];
  return true;
}

}  // namespace rt

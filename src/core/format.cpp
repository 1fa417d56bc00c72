// Records held in memory for internal reads and tests.
#include "core/format.h"

namespace rt {

LinesSource::LinesSource(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.emplace_back(line);
    start = end + 1;
  }
}

bool LinesSource::next(std::string& record) {
  if (pos_ >= lines_.size()) return false;
  record = lines_[pos_++];
  return true;
}

}  // namespace rt

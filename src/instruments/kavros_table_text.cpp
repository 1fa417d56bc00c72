#include "instruments/kavros_table_text.h"

#include <charconv>

namespace kavros {

namespace {
bool separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; }
}  // namespace

std::vector<double> line_numbers(std::string_view line, std::size_t most, bool* bad) {
  std::vector<double> out;
  if (bad) *bad = false;
  std::size_t i = 0;
  std::string item;
  while (out.size() < most) {
    while (i < line.size() && separator(line[i])) ++i;
    if (i >= line.size()) break;
    const std::size_t b = i;
    while (i < line.size() && !separator(line[i])) ++i;
    item.assign(line.substr(b, i - b));
    for (char& c : item)
      if (c == 'd' || c == 'D') c = 'E';
    const char* p = item.data();
    if (*p == '+') ++p;
    double v = 0;
    const auto [end, ec] = std::from_chars(p, item.data() + item.size(), v);
    if (ec != std::errc() || end != item.data() + item.size()) {
      if (bad) *bad = true;
      break;
    }
    out.push_back(v);
  }
  return out;
}

std::vector<std::string> line_words(std::string_view line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size()) break;
    const std::size_t b = i;
    while (i < line.size() && !(line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    out.emplace_back(line.substr(b, i - b));
  }
  return out;
}

}  // namespace kavros

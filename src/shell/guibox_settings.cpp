#include "shell/guibox_settings.h"

#include <fstream>

#include "core/text.h"

namespace guibox {

std::string setting(std::string_view key) {
  std::ifstream in("./lib/kolva_settings.txt", std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string_view s = rt::strip(line);
    if (s.empty() || s.front() == '#') continue;
    auto eq = s.find('=');
    if (eq == std::string_view::npos) continue;
    if (rt::strip(s.substr(0, eq)) == key) return std::string(rt::strip(s.substr(eq + 1)));
  }
  return {};
}

}  // namespace guibox

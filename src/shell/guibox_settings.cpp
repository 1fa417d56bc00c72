#include "shell/guibox_settings.h"

#include "core/files.h"
#include "core/format.h"
#include "core/text.h"

namespace guibox {

std::string setting(std::string_view key) {
  // Read without creating: a missing settings file means no setting is set.
  auto text = rt::read_file("./lib/kolva_settings.txt");
  if (!text) return {};
  rt::LinesSource lines(*text);
  std::string line;
  while (lines.next(line)) {
    std::string_view s = rt::strip(line);
    if (s.empty() || s.front() == '#') continue;
    auto eq = s.find('=');
    if (eq == std::string_view::npos) continue;
    if (rt::strip(s.substr(0, eq)) == key) return std::string(rt::strip(s.substr(eq + 1)));
  }
  return {};
}

}  // namespace guibox

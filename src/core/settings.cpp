#include "core/settings.h"

#include "core/files.h"
#include "core/format.h"
#include "core/text.h"
#include "core/text_lines.h"

namespace rt {

std::string setting(std::string_view key) {
  // Read without creating: a missing settings file means no setting is set.
  auto text = read_file("./lib/kolva_settings.txt");
  if (!text) return {};
  return setting_in(*text, key);
}

namespace {
// Blanks and tabs around a key or a value are the layout of the line (a tab
// left on a path or an address would make it name nothing).
std::string_view unpadded(std::string_view s) {
  const std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}
}  // namespace

std::string setting_in(std::string_view text, std::string_view key) {
  std::size_t at = 0;
  std::string_view line;
  while (next_line(text, at, line)) {
    std::string_view s = unpadded(line);
    if (s.empty() || s.front() == '#') continue;
    auto eq = s.find('=');
    if (eq == std::string_view::npos) continue;
    if (unpadded(s.substr(0, eq)) == key) return std::string(unpadded(s.substr(eq + 1)));
  }
  return {};
}

std::string python_interpreter() {
  if (std::string set = setting(kPythonInterpreter); !set.empty()) return set;
  if (auto recorded = read_file("./lib/kolva_python.txt")) {
    LinesSource lines(*recorded);
    std::string first;
    // Blanks and tabs around the name are layout, as around a setting.
    if (lines.next(first) && !unpadded(first).empty()) return std::string(unpadded(first));
  }
  return "python";
}

}  // namespace rt

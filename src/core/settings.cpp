#include "core/settings.h"

#include "core/files.h"
#include "core/format.h"
#include "core/text.h"

namespace rt {

std::string setting(std::string_view key) {
  // Read without creating: a missing settings file means no setting is set.
  auto text = read_file("./lib/kolva_settings.txt");
  if (!text) return {};
  LinesSource lines(*text);
  std::string line;
  while (lines.next(line)) {
    std::string_view s = strip(line);
    if (s.empty() || s.front() == '#') continue;
    auto eq = s.find('=');
    if (eq == std::string_view::npos) continue;
    if (strip(s.substr(0, eq)) == key) return std::string(strip(s.substr(eq + 1)));
  }
  return {};
}

std::string python_interpreter() {
  if (std::string set = setting(kPythonInterpreter); !set.empty()) return set;
  if (auto recorded = read_file("./lib/kolva_python.txt")) {
    LinesSource lines(*recorded);
    std::string first;
    if (lines.next(first) && !strip(first).empty()) return std::string(strip(first));
  }
  return "python";
}

}  // namespace rt

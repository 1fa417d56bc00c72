#include "core/units.h"

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#include "core/files.h"

namespace rt {

namespace {
std::mutex& units_mutex() {
  static std::mutex m;
  return m;
}
// A replaced file is a TextWriter in Replace mode (committed when the unit
// closes), an appended one a TextWriter in Append mode (written at once).
std::map<int, std::unique_ptr<TextWriter>>& unit_table() {
  static std::map<int, std::unique_ptr<TextWriter>> t;
  return t;
}
}  // namespace

bool open_unit(int unit, const std::filesystem::path& path, bool append) {
  if (unit == 0 || unit == 5 || unit == 6) return false;
  std::lock_guard<std::mutex> lock(units_mutex());
  auto& table = unit_table();
  table.erase(unit);
  auto f = std::make_unique<TextWriter>(path, append ? TextWriter::Mode::Append : TextWriter::Mode::Replace);
  if (!f->ok()) return false;
  table[unit] = std::move(f);
  return true;
}

void close_unit(int unit) {
  std::unique_ptr<TextWriter> f;
  {
    std::lock_guard<std::mutex> lock(units_mutex());
    auto& table = unit_table();
    auto it = table.find(unit);
    if (it == table.end()) return;
    f = std::move(it->second);
    table.erase(it);
  }
  f->close();  // commits; a failure is written to the console by the writer
}

bool unit_connected(int unit) {
  if (unit == 0 || unit == 6) return true;
  std::lock_guard<std::mutex> lock(units_mutex());
  return unit_table().count(unit) != 0;
}

void write_unit(int unit, std::string_view text) {
  if (unit == 6 || unit == 0) {
    std::FILE* s = unit == 6 ? stdout : stderr;
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), s);
    std::fflush(s);
    return;
  }
  std::lock_guard<std::mutex> lock(units_mutex());
  auto& table = unit_table();
  auto it = table.find(unit);
  if (it == table.end()) return;
  it->second->put(text);
}

}  // namespace rt

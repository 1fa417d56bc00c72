#include "core/units.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>

namespace rt {

namespace {
std::mutex& units_mutex() {
  static std::mutex m;
  return m;
}
std::map<int, std::unique_ptr<std::ofstream>>& unit_table() {
  static std::map<int, std::unique_ptr<std::ofstream>> t;
  return t;
}
}  // namespace

bool open_unit(int unit, const std::filesystem::path& path, bool append) {
  if (unit == 0 || unit == 5 || unit == 6) return false;
  std::lock_guard<std::mutex> lock(units_mutex());
  auto& table = unit_table();
  table.erase(unit);
  auto mode = std::ios::binary | (append ? std::ios::app : std::ios::trunc);
  auto f = std::make_unique<std::ofstream>(path, std::ios::out | mode);
  if (!*f) return false;
  table[unit] = std::move(f);
  return true;
}

void close_unit(int unit) {
  std::lock_guard<std::mutex> lock(units_mutex());
  unit_table().erase(unit);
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
  it->second->write(text.data(), static_cast<std::streamsize>(text.size()));
  it->second->flush();
}

}  // namespace rt

/*
 * Weighs what a load would take against the kernel's figure for available memory and words the
 * refusal. load_memory_refusal reads the text, mem_available draws the figure from it, and
 * memory_refusal compares and builds the message with memory_figure. A figure that cannot be had
 * travels as an empty optional and ends as an empty text, so a load is refused only on a figure
 * that was read.
 */
#include "multifile/files/daskor_memory.h"

#include <charconv>
#include <cstdio>

#include "core/files.h"
#include "core/text.h"
#include "core/text_lines.h"

namespace daskor {

std::optional<std::uint64_t> mem_available(std::string_view meminfo) {
  constexpr std::string_view key = "MemAvailable:";
  std::size_t at = 0;
  std::string_view line;
  while (rt::next_line(meminfo, at, line)) {
    if (!line.starts_with(key)) continue;
    const std::string_view rest = rt::strip(line.substr(key.size()));
    std::uint64_t kb = 0;
    const auto r = std::from_chars(rest.data(), rest.data() + rest.size(), kb);
    // What follows the digits must be exactly kB: "MemAvailable: 2048 kB" gives 2097152 bytes,
    // while a missing number or another unit gives none.
    if (r.ec != std::errc() || rt::strip(std::string_view(r.ptr, rest.data() + rest.size() - r.ptr)) != "kB")
      return std::nullopt;
    return kb * 1024;
  }
  return std::nullopt;
}

std::uint64_t load_bytes(long lines, long columns, long files, long matrices, std::uint64_t largest_file) {
  auto u = [](long v) { return static_cast<std::uint64_t>(v > 0 ? v : 0); };
  // A negative factor counts as 0. 1000 lines x 10 columns x 2 files x 3 matrices give 480000
  // bytes, plus the file.
  return u(lines) * u(columns) * u(files) * u(matrices) * sizeof(double) + largest_file;
}

std::string memory_figure(std::uint64_t bytes) {
  const double b = static_cast<double>(bytes);
  char buf[32];
  if (b >= 1e9) std::snprintf(buf, sizeof buf, "%.1f GB", b / 1e9);
  else if (b >= 1e6) std::snprintf(buf, sizeof buf, "%.0f MB", b / 1e6);
  else std::snprintf(buf, sizeof buf, "%.0f kB", b / 1e3);
  return buf;
}

std::string memory_refusal(std::uint64_t needed, std::optional<std::uint64_t> available, std::uint64_t held) {
  // Held memory counts as free: 5 GB needed with 3 GB available and 2 GB held still fits.
  if (!available || needed <= *available + held) return {};
  std::string free =
      memory_figure(*available + held) + " is available (MemAvailable " + memory_figure(*available);
  free += held > 0 ? ", and " + memory_figure(held) + " the tables loaded now hold)" : ")";
  return "?? The tables need about " + memory_figure(needed) + " of memory to load and " + free +
         ": nothing loaded, the tables loaded before stay.";
}

std::string load_memory_refusal(std::uint64_t needed, std::uint64_t held) {
  const auto text = rt::read_file(meminfo_file);
  return memory_refusal(needed, text ? mem_available(*text) : std::nullopt, held);
}

}  // namespace daskor

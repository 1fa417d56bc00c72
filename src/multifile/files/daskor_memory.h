// daskor: whether a load of the multi-file window fits the memory the
// machine has free. The matrices of a load are made at its shape before a
// number is read; a load they cannot fit would end the window with the
// session, so it is refused first, from an estimate of what they take
// against MemAvailable of /proc/meminfo.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace daskor {

// MemAvailable of a /proc/meminfo text, in bytes; none when the text holds
// no such line or its figure does not read.
std::optional<std::uint64_t> mem_available(std::string_view meminfo);

// Bytes a load takes: `matrices` matrices of lines x columns x files
// doubles, and the text of its largest file (read whole).
std::uint64_t load_bytes(long lines, long columns, long files, long matrices, std::uint64_t largest_file);

// A figure of memory as the messages give it: "3.5 GB", "820 MB", "12 kB".
std::string memory_figure(std::uint64_t bytes);

// The refusal of a load that needs `needed` bytes when `available` bytes are
// free, of which `held` are held by the tables loaded now (freed before the
// new ones are made): "" when it fits, or when the free memory is not known.
std::string memory_refusal(std::uint64_t needed, std::optional<std::uint64_t> available, std::uint64_t held);

// The file MemAvailable is read from (a test names a text of its own).
inline std::string meminfo_file = "/proc/meminfo";

// memory_refusal with MemAvailable of meminfo_file.
std::string load_memory_refusal(std::uint64_t needed, std::uint64_t held);

}  // namespace daskor

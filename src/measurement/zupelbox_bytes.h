// zupelbox: little helpers of the binary measurement readers and writers:
// fixed-width values at byte offsets in either byte order, a status that
// names the file, offset or record and field where reading failed, and the
// file wrappers that hand a whole file to the readers over bytes.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zupelbox {

using Bytes = std::span<const std::byte>;

// Outcome of reading a file over bytes: ok, or where and why it failed. A
// record or line of 0 and an offset of -1 mean "not applicable".
struct ByteStatus {
  bool ok = true;
  std::string file;
  long offset = -1;
  long record = 0;
  std::string field;
  std::string reason;
  // "<file>: offset <o>, field <f>: <reason>" (parts left out when unset).
  std::string message() const;
  static ByteStatus fail(std::string_view file, long offset, std::string_view field, std::string_view reason);
  static ByteStatus fail_record(std::string_view file, long record, std::string_view field,
                                std::string_view reason);
};

// The bytes of a file; no value when it does not exist or cannot be read
// (nothing is created).
std::optional<std::string> file_bytes(const std::filesystem::path& path);
inline Bytes as_bytes(std::string_view s) { return std::as_bytes(std::span<const char>(s.data(), s.size())); }

// Value of type T stored at byte offset off (the caller has checked that the
// bytes are there), little-endian or big-endian.
template <class T>
T get_le(Bytes b, std::size_t off) {
  T v;
  std::memcpy(&v, b.data() + off, sizeof(T));
  if constexpr (std::endian::native == std::endian::big && sizeof(T) > 1) {
    auto* p = reinterpret_cast<unsigned char*>(&v);
    for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(p[i], p[sizeof(T) - 1 - i]);
  }
  return v;
}
template <class T>
T get_be(Bytes b, std::size_t off) {
  T v;
  std::memcpy(&v, b.data() + off, sizeof(T));
  if constexpr (std::endian::native == std::endian::little && sizeof(T) > 1) {
    auto* p = reinterpret_cast<unsigned char*>(&v);
    for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(p[i], p[sizeof(T) - 1 - i]);
  }
  return v;
}
// Stores v little-endian at byte offset off of out (which must be large enough).
template <class T>
void put_le(std::string& out, std::size_t off, T v) {
  if constexpr (std::endian::native == std::endian::big && sizeof(T) > 1) {
    auto* p = reinterpret_cast<unsigned char*>(&v);
    for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(p[i], p[sizeof(T) - 1 - i]);
  }
  std::memcpy(out.data() + off, &v, sizeof(T));
}

}  // namespace zupelbox

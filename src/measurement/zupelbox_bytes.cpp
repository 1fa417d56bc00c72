/*
 * Describes where a read failed, by byte offset or by record number, and loads whole files for the
 * readers.
 */
#include "measurement/zupelbox_bytes.h"

#include "core/files.h"

namespace zupelbox {

std::string ByteStatus::message() const {
  if (ok) return {};
  std::string m = file;
  std::string where;
  // Offset 0 is a valid position, so only negative values count as unset, whereas records start at
  // 1. Record 3 with field f gives "name: record 3, field f: reason".
  if (offset >= 0) where = "offset " + std::to_string(offset);
  if (record > 0) where += (where.empty() ? "" : ", ") + std::string("record ") + std::to_string(record);
  if (!field.empty()) where += (where.empty() ? "" : ", ") + std::string("field ") + field;
  if (!where.empty()) m += ": " + where;
  return m + ": " + reason;
}

ByteStatus ByteStatus::fail(std::string_view file, long offset, std::string_view field,
                            std::string_view reason) {
  return ByteStatus{false, std::string(file), offset, 0, std::string(field), std::string(reason)};
}

ByteStatus ByteStatus::fail_record(std::string_view file, long record, std::string_view field,
                                   std::string_view reason) {
  return ByteStatus{false, std::string(file), -1, record, std::string(field), std::string(reason)};
}

std::optional<std::string> file_bytes(const std::filesystem::path& path) {
  // Passing ec keeps a failing status query from throwing; it then counts as no regular file, as a
  // folder does.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  return rt::read_file(path);
}

}  // namespace zupelbox

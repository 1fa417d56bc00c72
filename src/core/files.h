// Text files opened, used and closed within one operation. A file opened for
// reading that does not exist reads as empty and is not created; every
// line reader drops one trailing carriage return.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/format.h"

namespace rt {

namespace fs = std::filesystem;

// Reads a file line by line. A missing file reads as empty (when its folder
// exists) and is never created; ok() is false when the file cannot be opened
// or its folder is missing.
class LineReader : public RecordSource {
 public:
  explicit LineReader(const fs::path& path);
  bool ok() const { return ok_; }
  bool next(std::string& record) override;
  // 1-based number of the last record handed out.
  long line_number() const { return line_; }

 private:
  std::ifstream in_;
  bool ok_ = false;
  bool missing_ = false;
  long line_ = 0;
};

// All lines of a file (none when it is missing); no value when it cannot be opened.
[[nodiscard]] std::optional<std::vector<std::string>> read_lines(const fs::path& path);
// Whole content as bytes; no value when it cannot be read (not created).
[[nodiscard]] std::optional<std::string> read_file(const fs::path& path);

// Writes a text file. Replace truncates, Append adds at the end (creating
// the file). With crlf every '\n' written goes out as "\r\n".
class TextWriter {
 public:
  enum class Mode { Replace, Append };
  explicit TextWriter(const fs::path& path, Mode mode = Mode::Replace, bool crlf = false);
  bool ok() const { return static_cast<bool>(out_); }
  // Writes text as it stands.
  TextWriter& put(std::string_view s);
  // One record of a format list (see rt::fmt).
  template <class... A>
  TextWriter& write(std::string_view f, const A&... a) {
    return put(rt::fmt(f, a...));
  }
  // One free-format record and its line end.
  template <class... A>
  TextWriter& list(const A&... a) {
    put(rt::list(a...));
    return put("\n");
  }
  // A line and its line end.
  TextWriter& line(std::string_view s);
  void close();

 private:
  std::ofstream out_;
  bool crlf_ = false;
};

// Replaces a file's content completely: the new content goes to a sibling
// file first, which is then renamed over the old one. False on failure (the
// old file is left as it was).
[[nodiscard]] bool write_file_atomic(const fs::path& path, std::string_view content);
// Writes (or appends) content; false on failure.
[[nodiscard]] bool write_file(const fs::path& path, std::string_view content, bool append = false);

// Number of line feeds in a file (what `wc -l` prints); -1 when unreadable.
[[nodiscard]] long count_line_feeds(const fs::path& path);

}  // namespace rt

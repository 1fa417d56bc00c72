#include "core/files.h"

#include <system_error>

namespace rt {

LineReader::LineReader(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    // Read as empty, and never created: a reader that made its missing input
    // would leave an empty file that later runs take for real (empty) data.
    const fs::path parent = path.parent_path();
    ok_ = !ec && fs::is_directory(parent.empty() ? fs::path(".") : parent, ec);
    missing_ = true;
    return;
  }
  in_.open(path, std::ios::binary);
  ok_ = static_cast<bool>(in_);
}

bool LineReader::next(std::string& record) {
  if (!ok_ || missing_ || !std::getline(in_, record)) return false;
  if (!record.empty() && record.back() == '\r') record.pop_back();
  ++line_;
  return true;
}

std::optional<std::vector<std::string>> read_lines(const fs::path& path) {
  LineReader r(path);
  if (!r.ok()) return std::nullopt;
  std::vector<std::string> lines;
  std::string s;
  while (r.next(s)) lines.push_back(s);
  return lines;
}

std::optional<std::string> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string s;
  in.seekg(0, std::ios::end);
  auto n = in.tellg();
  if (n < 0) return std::nullopt;
  s.resize(static_cast<std::size_t>(n));
  in.seekg(0);
  in.read(s.data(), n);
  return s;
}

TextWriter::TextWriter(const fs::path& path, Mode mode, bool crlf) : crlf_(crlf) {
  out_.open(path, std::ios::binary | (mode == Mode::Append ? std::ios::app : std::ios::trunc));
}

TextWriter& TextWriter::put(std::string_view s) {
  if (!crlf_) {
    out_.write(s.data(), static_cast<std::streamsize>(s.size()));
    return *this;
  }
  std::size_t start = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\n') {
      out_.write(s.data() + start, static_cast<std::streamsize>(i - start));
      out_.write("\r\n", 2);
      start = i + 1;
    }
  }
  out_.write(s.data() + start, static_cast<std::streamsize>(s.size() - start));
  return *this;
}

TextWriter& TextWriter::line(std::string_view s) {
  put(s);
  return put("\n");
}

void TextWriter::close() { out_.close(); }

bool write_file(const fs::path& path, std::string_view content, bool append) {
  std::ofstream out(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
  if (!out) return false;
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  out.close();
  return static_cast<bool>(out);
}

bool write_file_atomic(const fs::path& path, std::string_view content) {
  fs::path tmp = path;
  tmp += ".new";
  if (!write_file(tmp, content)) {
    std::error_code ec;
    fs::remove(tmp, ec);
    return false;
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) {
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

long count_line_feeds(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return -1;
  long n = 0;
  char buf[65536];
  while (in) {
    in.read(buf, sizeof buf);
    for (std::streamsize i = 0; i < in.gcount(); ++i)
      if (buf[i] == '\n') ++n;
  }
  return n;
}

}  // namespace rt

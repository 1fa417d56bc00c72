#include "core/files.h"

#include "core/console.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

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
  // A folder opens as a stream on Linux, with a size that is no size.
  std::error_code ec;
  if (fs::is_directory(path, ec)) return std::nullopt;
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

namespace {

// The open of an appended file: created when missing, never through a
// symbolic link (O_NOFOLLOW: a link there fails with ELOOP).
int open_append(const fs::path& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0666);
}

// Writes all of s to fd; false when a write fails (errno says why).
bool write_all(int fd, std::string_view s) {
  std::size_t done = 0;
  while (done < s.size()) {
    const ssize_t n = ::write(fd, s.data() + done, s.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string with_reason(const fs::path& path, const std::string& what, int err) {
  std::string e = path.string() + " " + what;
  if (err == ELOOP) return path.string() + " is a symbolic link; it is not written through";
  if (err != 0) e += std::string(" (") + std::strerror(err) + ")";
  return e;
}

}  // namespace

TextWriter::TextWriter(const fs::path& path, Mode mode, bool crlf) : path_(path), crlf_(crlf) {
  if (mode == Mode::Replace) {
    replace_ = std::make_unique<AtomicWriter>(path, crlf);
    error_ = replace_->error();
  } else {
    fd_ = open_append(path);
    if (fd_ < 0) error_ = with_reason(path, "cannot be opened", errno);
  }
  // A file that cannot be opened is the caller's to report (ok() right away).
  reported_ = !error_.empty();
}

TextWriter::~TextWriter() {
  if (!closed_) close();
}

void TextWriter::report() {
  if (reported_ || error_.empty()) return;
  reported_ = true;
  outln("?? " + error_);
}

TextWriter& TextWriter::put(std::string_view s) {
  if (!ok() || closed_) return *this;
  if (replace_) {
    replace_->put(s);
    error_ = replace_->error();
    return *this;
  }
  std::string converted;
  if (crlf_) {
    converted.reserve(s.size() + s.size() / 16);
    for (char c : s) {
      if (c == '\n') converted += '\r';
      converted += c;
    }
    s = converted;
  }
  if (!write_all(fd_, s)) error_ = with_reason(path_, "cannot be written", errno);
  return *this;
}

TextWriter& TextWriter::line(std::string_view s) {
  put(s);
  return put("\n");
}

void TextWriter::close() {
  if (closed_) return;
  closed_ = true;
  if (replace_) {
    if (!replace_->commit()) error_ = replace_->error();
  } else if (fd_ >= 0) {
    if (::close(fd_) != 0 && error_.empty()) error_ = with_reason(path_, "cannot be written", errno);
    fd_ = -1;
  }
  report();
}

bool write_file(const fs::path& path, std::string_view content, bool append) {
  if (append) return append_file(path, content);
  return write_file_atomic(path, content);
}

namespace {

std::atomic<unsigned> g_temp_counter{0};

bool is_link(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() == fs::file_type::symlink;
}

}  // namespace

AtomicWriter::AtomicWriter(const fs::path& path, bool crlf) : path_(path), crlf_(crlf) {
  if (is_link(path_)) {
    error_ = path_.string() + " is a symbolic link; it is not replaced";
    return;
  }
  const fs::path dir = path_.has_parent_path() ? path_.parent_path() : fs::path(".");
  // A short name: the target's own name may already be as long as a name can be.
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    tmp_ = dir / (".kolva-" + std::to_string(::getpid()) + "-" + std::to_string(g_temp_counter++) + ".tmp");
    fd_ = ::open(tmp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    const int err = errno;
    tmp_.clear();
    fail("cannot be created", err);
  }
  buf_.reserve(1 << 16);
}

AtomicWriter::~AtomicWriter() {
  if (!done_) discard();
}

void AtomicWriter::fail(const std::string& what, int err) {
  if (!error_.empty()) return;
  error_ = path_.string() + " " + what;
  if (err != 0) error_ += std::string(" (") + std::strerror(err) + ")";
}

void AtomicWriter::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!tmp_.empty()) ::unlink(tmp_.c_str());
  tmp_.clear();
  buf_.clear();
}

void AtomicWriter::write_out(std::string_view s) {
  std::size_t done = 0;
  while (ok() && done < s.size()) {
    const ssize_t n = ::write(fd_, s.data() + done, s.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail("cannot be written", n < 0 ? errno : 0);
    else done += static_cast<std::size_t>(n);
  }
}

void AtomicWriter::flush() {
  write_out(buf_);
  buf_.clear();
}

AtomicWriter& AtomicWriter::put(std::string_view s) {
  if (!ok() || done_) return *this;
  if (!crlf_ && s.size() >= (1u << 16)) {  // a large piece goes out as it stands
    flush();
    write_out(s);
    return *this;
  }
  if (!crlf_) {
    buf_ += s;
  } else {
    for (char c : s) {
      if (c == '\n') buf_ += '\r';
      buf_ += c;
    }
  }
  if (buf_.size() >= (1u << 16)) flush();
  return *this;
}

AtomicWriter& AtomicWriter::line(std::string_view s) {
  put(s);
  return put("\n");
}

bool AtomicWriter::commit() {
  if (done_) return false;
  done_ = true;
  if (ok()) flush();
  if (fd_ >= 0) {
    if (::close(fd_) != 0) fail("cannot be written", errno);
    fd_ = -1;
  }
  if (ok() && is_link(path_)) error_ = path_.string() + " is a symbolic link; it is not replaced";
  if (ok() && ::rename(tmp_.c_str(), path_.c_str()) != 0) fail("cannot be replaced", errno);
  if (!ok()) {
    discard();
    return false;
  }
  tmp_.clear();
  return true;
}

bool write_file_atomic(const fs::path& path, std::string_view content) {
  AtomicWriter out(path);
  out.put(content);
  return out.commit();
}

std::string copy_file_atomic(const fs::path& from, const fs::path& to) {
  return join_files_atomic({from}, to);
}

std::string join_files_atomic(const std::vector<fs::path>& from, const fs::path& to) {
  AtomicWriter out(to);
  std::string buf(1 << 16, '\0');
  for (const fs::path& f : from) {
    const int in = ::open(f.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return f.string() + " cannot be read (" + std::strerror(errno) + ")";
    while (out.ok()) {
      const ssize_t n = ::read(in, buf.data(), buf.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        const int err = errno;
        ::close(in);
        return f.string() + " cannot be read (" + std::strerror(err) + ")";
      }
      if (n == 0) break;
      out.put(std::string_view(buf.data(), static_cast<std::size_t>(n)));
    }
    ::close(in);
  }
  if (!out.commit()) return out.error();
  return {};
}

bool append_file(const fs::path& path, std::string_view content) {
  const int fd = open_append(path);
  if (fd < 0) return false;
  bool ok = write_all(fd, content);
  if (::close(fd) != 0) ok = false;
  return ok;
}

std::string outside_folder_problem(const fs::path& folder, const fs::path& path) {
  std::error_code ec;
  const fs::path root = fs::canonical(folder.empty() ? fs::path(".") : folder, ec);
  if (ec) return path.string() + " cannot be written: the folder " + folder.string() + " cannot be found";
  const fs::path parent = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const fs::path where = fs::canonical(parent, ec);
  if (ec) return path.string() + " cannot be written: its folder cannot be found";
  const fs::path rel = where.lexically_relative(root);
  if (rel.empty() || *rel.begin() == "..")
    return path.string() + " leads outside the folder " + folder.string() + " through a symbolic link";
  if (is_link(path)) return path.string() + " is a symbolic link";
  return {};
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

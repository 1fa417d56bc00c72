#include "core/files.h"

#include "core/console.h"
#include "core/scratch.h"
#include "core/text_lines.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <algorithm>
#include <csignal>
#include <mutex>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace {

std::string not_a_file_text(const fs::path& path, mode_t mode) {
  if (S_ISDIR(mode)) return path.string() + " is a folder, not a file";
  if (S_ISFIFO(mode)) return path.string() + " is a pipe (FIFO), not a file";
  if (S_ISSOCK(mode)) return path.string() + " is a socket, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return path.string() + " is a device, not a file";
  return path.string() + " is not a regular file";
}

// The same as a reason without the name.
std::string not_a_file_reason(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder, not a file";
  if (S_ISFIFO(mode)) return "it is a pipe (FIFO), not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  return "it is not a regular file";
}

// What a failed system call on a file to be written means, as a reason
// without the name.
std::string errno_reason(int err) {
  switch (err) {
    case 0: return "it was not written whole";
    case ENOSPC: return "the disk is full (" + std::string(std::strerror(err)) + ")";
    case EDQUOT: return "the disk quota is used up (" + std::string(std::strerror(err)) + ")";
    case EFBIG: return "the file-size limit is reached (" + std::string(std::strerror(err)) + ")";
    case EACCES:
    case EPERM: return "it may not be written there (" + std::string(std::strerror(err)) + ")";
    case EROFS: return "the disk is read-only";
    case ENOENT:
    case ENOTDIR: return "its folder cannot be found";
    case ELOOP: return "it is a symbolic link";
    case EISDIR: return "it is a folder, not a file";
    default: break;
  }
  std::string r = std::strerror(err);
  if (!r.empty()) r[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(r[0])));
  return r;
}

constexpr std::string_view kLinkReason = "it is a symbolic link";
constexpr std::string_view kProtectedReason = "it is write-protected (read-only for its owner)";

// Opens a file for reading: a regular file only. A FIFO is opened without
// waiting for a writer (O_NONBLOCK) and refused, as a folder or a device is.
// -1 with *why (naming the file) when it cannot be read; missing is set when
// the file does not exist.
int open_regular(const fs::path& path, std::string& why, bool& missing) {
  missing = false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    const int err = errno;
    missing = err == ENOENT;
    why = path.string() + " cannot be read (" + std::strerror(err) + ")";
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    why = path.string() + " cannot be read (" + std::strerror(errno) + ")";
    ::close(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    why = not_a_file_text(path, st.st_mode);
    ::close(fd);
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

// Reads up to n bytes; -1 on an error (EINTR retried).
ssize_t read_some(int fd, char* p, std::size_t n) {
  for (;;) {
    const ssize_t r = ::read(fd, p, n);
    if (r < 0 && errno == EINTR) continue;
    return r;
  }
}

}  // namespace

std::string not_a_file_problem(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  if (S_ISREG(st.st_mode)) return {};
  return not_a_file_text(path, st.st_mode);
}

LineReader::LineReader(const fs::path& path) : path_(path) {
  bool missing = false;
  fd_ = open_regular(path, error_, missing);
  if (fd_ >= 0) {
    ok_ = true;
    return;
  }
  if (!missing) return;
  // Read as empty, and never created: a reader that made its missing input
  // would leave an empty file that later runs take for real (empty) data.
  // Its folder must be there (a name below a missing folder is a mistake).
  error_.clear();
  eof_ = true;
  const fs::path parent = path.parent_path();
  std::error_code ec;
  ok_ = fs::is_directory(parent.empty() ? fs::path(".") : parent, ec);
  if (!ok_) error_ = path.string() + " cannot be read: its folder cannot be found";
}

LineReader::~LineReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool LineReader::fill() {
  if (eof_) return false;
  if (pos_ > 0) {
    buf_.erase(0, pos_);
    pos_ = 0;
  }
  const std::size_t had = buf_.size();
  buf_.resize(had + (1 << 16));
  const ssize_t n = read_some(fd_, buf_.data() + had, 1 << 16);
  const int err = errno;
  buf_.resize(had + static_cast<std::size_t>(n > 0 ? n : 0));
  if (n <= 0) {
    if (n < 0) error_ = path_.string() + " cannot be read further (" + std::strerror(err) + ")";
    eof_ = true;
    return false;
  }
  return true;
}

bool LineReader::next(std::string& record) {
  if (!ok_) return false;
  for (;;) {
    const std::size_t nl = buf_.find('\n', pos_);
    if (nl != std::string::npos) {
      record.assign(buf_, pos_, nl - pos_);
      pos_ = nl + 1;
      break;
    }
    if (!fill()) {
      if (pos_ >= buf_.size()) return false;
      record.assign(buf_, pos_, std::string::npos);  // a last line without its line feed
      pos_ = buf_.size();
      break;
    }
  }
  if (!record.empty() && record.back() == '\r') record.pop_back();
  if (line_ == 0) record.erase(0, byte_order_mark(record));
  ++line_;
  return true;
}

std::optional<std::vector<std::string>> read_lines(const fs::path& path, std::string* why) {
  LineReader r(path);
  if (!r.ok()) {
    if (why) *why = r.error();
    return std::nullopt;
  }
  std::vector<std::string> lines;
  std::string s;
  while (r.next(s)) lines.push_back(s);
  return lines;
}

std::optional<std::string> read_file(const fs::path& path, std::string* why) {
  std::string error;
  bool missing = false;
  const int fd = open_regular(path, error, missing);
  if (fd < 0) {
    if (why) *why = error;
    return std::nullopt;
  }
  // The size is a first guess only: the file may grow or shrink while it is
  // read, so the bytes are read to their end.
  struct stat st {};
  std::string s;
  std::size_t want = ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 4096;
  std::size_t have = 0;
  for (;;) {
    if (s.size() <= have) s.resize(have < want ? want : have + std::max<std::size_t>(have, 1 << 16));
    const ssize_t n = read_some(fd, s.data() + have, s.size() - have);
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      if (why) *why = path.string() + " cannot be read (" + std::strerror(err) + ")";
      return std::nullopt;
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  ::close(fd);
  s.resize(have);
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
  open(nullptr, mode);
}

TextWriter::TextWriter(const Within& folder, const fs::path& path, Mode mode, bool crlf)
    : path_(path), crlf_(crlf) {
  open(&folder, mode);
}

void TextWriter::open(const Within* folder, Mode mode) {
  if (mode == Mode::Replace) {
    replace_ = folder ? std::make_unique<AtomicWriter>(*folder, path_, crlf_)
                      : std::make_unique<AtomicWriter>(path_, crlf_);
    take_from_replace();
  } else {
    if (folder) {
      error_ = outside_folder_problem(folder->folder(), path_);
      if (!error_.empty()) reason_ = outside_folder_reason(folder->folder(), path_);
    }
    if (error_.empty()) {
      fd_ = open_append(path_);
      if (fd_ < 0) fail("cannot be opened", errno);
    }
  }
  // A file that cannot be opened is the caller's to report (ok() right away).
  reported_ = !error_.empty();
}

TextWriter::~TextWriter() {
  // A replaced file is committed by close() alone: leaving the scope without
  // it (an exception, an early return) means the text may be incomplete, and
  // the AtomicWriter's end discards it. An appended file has its pieces
  // written already.
  if (fd_ >= 0) ::close(fd_);
}

void TextWriter::take_from_replace() {
  error_ = replace_->error();
  reason_ = replace_->reason();
}

void TextWriter::fail(const std::string& what, int err) {
  if (!error_.empty()) return;
  error_ = with_reason(path_, what, err);
  reason_ = errno_reason(err);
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
    take_from_replace();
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
  if (!write_all(fd_, s)) fail("cannot be written", errno);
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
    if (!replace_->commit() && error_.empty()) take_from_replace();
  } else if (fd_ >= 0) {
    if (::close(fd_) != 0) fail("cannot be written", errno);
    fd_ = -1;
  }
  report();
}

std::string cannot_be_written(std::string_view what, std::string_view reason) {
  std::string line(what);
  line += " cannot be written";
  if (!reason.empty()) {
    line += ": ";
    line += reason;
  }
  return line;
}

std::string Written::message() const { return ok() ? std::string() : cannot_be_written(path_.string(), reason_); }

Written write_file(const fs::path& path, std::string_view content, bool append) {
  if (append) return append_file(path, content);
  return write_file_atomic(path, content);
}

Written write_file(const Within& folder, const fs::path& path, std::string_view content, bool append) {
  if (append) return append_file(folder, path, content);
  return write_file_atomic(folder, path, content);
}

namespace {

std::atomic<unsigned> g_temp_counter{0};

bool is_link(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() == fs::file_type::symlink;
}

// A write past the file-size limit (ulimit -f) raises SIGXFSZ, which ends
// the program; ignored, the write fails with EFBIG and the writer says so,
// keeping the old file. Set when the program starts.
const bool g_xfsz_ignored = [] {
  std::signal(SIGXFSZ, SIG_IGN);
  return true;
}();

// Whether a program of that process id still runs (a process of another
// user counts as running: its files are left alone).
bool process_runs(long pid) {
  if (pid <= 0 || pid > 0x3fffffff) return false;
  if (pid == static_cast<long>(::getpid())) return true;
  return !(::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
}

fs::path folder_key(const fs::path& dir) {
  std::error_code ec;
  fs::path key = fs::weakly_canonical(fs::absolute(dir.empty() ? fs::path(".") : dir, ec), ec);
  return key.empty() ? fs::absolute(dir, ec).lexically_normal() : key;
}

// Sweeps a folder of ended programs' temporaries once per run.
void sweep_once(const fs::path& dir, const fs::path& key) {
  static std::mutex m;
  static std::set<fs::path> seen;
  {
    std::lock_guard<std::mutex> lock(m);
    if (!seen.insert(key).second) return;
  }
  (void)sweep_temporaries(dir);
}

// Notes a folder outside the scratch in this program's scratch
// (temporaries.txt, the folders in order of their names, written whole), so
// that the start after this program is killed sweeps it as well. Written
// again whenever it is not there (a scratch made anew).
void note_folder(const fs::path& key) {
  if (in_scratch_folders(key)) return;  // removed with the scratch
  static std::mutex m;
  static std::set<std::string> noted;
  std::lock_guard<std::mutex> lock(m);
  std::error_code ec;
  const fs::path notes = fs::path(scratch_folder()) / std::string(kTemporaryFolders);
  const bool added = noted.insert(key.string()).second;
  if (!added && fs::exists(fs::symlink_status(notes, ec))) return;
  if (!fs::is_directory(notes.parent_path(), ec)) return;
  std::string text;
  for (const std::string& f : noted) text += f + "\n";
  (void)write_file_atomic(notes, text);
}

}  // namespace

bool is_temporary_name(std::string_view name, long* pid_out) {
  constexpr std::string_view head = ".kolva-";
  if (!name.starts_with(head)) return false;
  std::size_t i = head.size();
  long pid = 0;
  const std::size_t pid_start = i;
  while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])) && i - pid_start < 10)
    pid = pid * 10 + (name[i++] - '0');
  if (i == pid_start || i >= name.size() || name[i] != '-') return false;
  const std::size_t n_start = ++i;
  while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) ++i;
  if (i == n_start || i >= name.size() || name[i] != '.') return false;
  const std::string_view kind = name.substr(i + 1);
  if (std::find(kTemporaryKinds.begin(), kTemporaryKinds.end(), kind) == kTemporaryKinds.end()) return false;
  if (pid_out) *pid_out = pid;
  return true;
}

int sweep_temporaries(const fs::path& dir) {
  std::error_code ec;
  int removed = 0;
  for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end; !ec && it != end; it.increment(ec)) {
    long pid = 0;
    if (!is_temporary_name(it->path().filename().string(), &pid) || process_runs(pid)) continue;
    std::error_code e2;
    if (it->symlink_status(e2).type() == fs::file_type::regular && fs::remove(it->path(), e2)) ++removed;
  }
  return removed;
}

fs::path temporary_path(const fs::path& dir, std::string_view kind) {
  const fs::path key = folder_key(dir);
  sweep_once(dir, key);
  note_folder(key);
  const std::string name = ".kolva-" + std::to_string(::getpid()) + "-" + std::to_string(g_temp_counter++) + "." +
                           std::string(kind);
  return dir.empty() ? fs::path(name) : dir / name;
}

namespace {

// The mode a replaced file keeps, and whether its owner protected it.
struct Existing {
  bool exists = false;
  mode_t mode = 0;
};

Existing existing_file(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return {true, static_cast<mode_t>(st.st_mode & 07777)};
}

std::string protected_text(const fs::path& path) {
  return path.string() + " is write-protected (read-only for its owner); it is not replaced";
}

}  // namespace

AtomicWriter::AtomicWriter(const fs::path& path, bool crlf) : path_(path), crlf_(crlf) { start(); }

AtomicWriter::AtomicWriter(const Within& folder, const fs::path& path, bool crlf)
    : path_(path), folder_(folder.folder()), crlf_(crlf) {
  start();
}

// What stands in the way of replacing the target now: a path that left its
// folder, a link, a file its owner protected. Sets the error.
bool AtomicWriter::target_refused() {
  if (!ok()) return true;
  if (is_link(path_)) {
    refuse(path_.string() + " is a symbolic link; it is not replaced", std::string(kLinkReason));
    return true;
  }
  if (folder_) {
    if (std::string problem = outside_folder_problem(*folder_, path_); !problem.empty()) {
      refuse(std::move(problem), outside_folder_reason(*folder_, path_));
      return true;
    }
  }
  struct stat st {};
  if (::lstat(path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    // A folder, a device (/dev/null), a FIFO: renaming over it would take
    // it away for every program that uses it.
    refuse(not_a_file_text(path_, st.st_mode) + "; it is not replaced", not_a_file_reason(st.st_mode));
    return true;
  }
  const Existing old = existing_file(path_);
  if (old.exists && (old.mode & S_IWUSR) == 0) {
    refuse(protected_text(path_), std::string(kProtectedReason));
    return true;
  }
  return false;
}

void AtomicWriter::start() {
  if (target_refused()) return;
  const fs::path dir = path_.has_parent_path() ? path_.parent_path() : fs::path(".");
  sync_ = !rt::in_scratch_folders(path_);
  const Existing old = existing_file(path_);
  // A short name: the target's own name may already be as long as a name can be.
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    tmp_ = temporary_path(dir, "tmp");
    // A private file's text is never readable by others, not even while it
    // is written: the temporary starts with no more than the old file's mode.
    fd_ = ::open(tmp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                 old.exists ? (old.mode & 0777) : 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    const int err = errno;
    tmp_.clear();
    fail("cannot be created", err);
    return;
  }
  if (old.exists) (void)::fchmod(fd_, old.mode);
  buf_.reserve(1 << 16);
}

AtomicWriter::~AtomicWriter() {
  if (!done_) discard();
}

void AtomicWriter::fail(const std::string& what, int err) {
  if (!error_.empty()) return;
  error_ = path_.string() + " " + what;
  if (err != 0) error_ += std::string(" (") + std::strerror(err) + ")";
  reason_ = errno_reason(err);
}

void AtomicWriter::refuse(std::string error, std::string reason) {
  error_ = std::move(error);
  reason_ = std::move(reason);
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
    // The mode of the file as it is now (it may have changed since the start).
    if (ok()) {
      const Existing old = existing_file(path_);
      if (old.exists) (void)::fchmod(fd_, old.mode);
    }
    // A result reaches the disk before its name does: after a crash the old
    // file or the whole new one is found, never an empty one.
    if (ok() && sync_ && ::fsync(fd_) != 0 && errno != EINVAL) fail("cannot be written", errno);
    if (::close(fd_) != 0) fail("cannot be written", errno);
    fd_ = -1;
  }
  if (!target_refused() && ::rename(tmp_.c_str(), path_.c_str()) != 0) fail("cannot be replaced", errno);
  if (!ok()) {
    discard();
    return false;
  }
  tmp_.clear();
  return true;
}

Written write_file_atomic(const fs::path& path, std::string_view content) {
  AtomicWriter out(path);
  out.put(content);
  (void)out.commit();
  return out.status();
}

Written write_file_atomic(const Within& folder, const fs::path& path, std::string_view content) {
  AtomicWriter out(folder, path);
  out.put(content);
  (void)out.commit();
  return out.status();
}

namespace {

std::string join_into(AtomicWriter& out, const std::vector<fs::path>& from) {
  std::string buf(1 << 16, '\0');
  for (const fs::path& f : from) {
    std::string why;
    bool missing = false;
    const int in = open_regular(f, why, missing);
    if (in < 0) return why;
    while (out.ok()) {
      const ssize_t n = read_some(in, buf.data(), buf.size());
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

}  // namespace

std::string copy_file_atomic(const fs::path& from, const fs::path& to) { return join_files_atomic({from}, to); }

std::string copy_file_atomic(const Within& folder, const fs::path& from, const fs::path& to) {
  return join_files_atomic(folder, {from}, to);
}

std::string join_files_atomic(const std::vector<fs::path>& from, const fs::path& to) {
  AtomicWriter out(to);
  return join_into(out, from);
}

std::string join_files_atomic(const Within& folder, const std::vector<fs::path>& from, const fs::path& to) {
  AtomicWriter out(folder, to);
  return join_into(out, from);
}

Written append_file(const fs::path& path, std::string_view content) {
  const int fd = open_append(path);
  if (fd < 0) return Written(path, errno_reason(errno));
  int err = write_all(fd, content) ? 0 : errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  return err == 0 ? Written() : Written(path, errno_reason(err));
}

Written append_file(const Within& folder, const fs::path& path, std::string_view content) {
  if (std::string why = outside_folder_reason(folder.folder(), path); !why.empty()) return Written(path, why);
  return append_file(path, content);
}

namespace {

// Whether inner is root or lies below it (both resolved paths).
bool lies_in(const fs::path& inner, const fs::path& root) {
  const fs::path rel = inner.lexically_relative(root);
  return !rel.empty() && *rel.begin() != "..";
}

// The first symbolic link on the way to dir (each folder of it in turn, as
// the path gives them) whose target lies outside root; empty when none does.
fs::path link_leading_out(const fs::path& dir, const fs::path& root) {
  std::error_code ec;
  fs::path walked;
  for (const fs::path& part : fs::absolute(dir, ec).lexically_normal()) {
    walked /= part;
    if (!is_link(walked)) continue;
    const fs::path target = fs::canonical(walked, ec);
    if (ec || !lies_in(target, root)) return walked;
  }
  return {};
}

// Why path may not be written as a file of folder, both as the sentence
// naming it and as the reason alone; both empty when it may.
struct Outside {
  std::string text, reason;
};

Outside outside_folder(const fs::path& folder, const fs::path& path) {
  std::error_code ec;
  const fs::path root = fs::canonical(folder.empty() ? fs::path(".") : folder, ec);
  if (ec) {
    std::string r = "the folder " + folder.string() + " cannot be found";
    return {cannot_be_written(path.string(), r), r};
  }
  const fs::path parent = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const fs::path where = fs::canonical(parent, ec);
  if (ec) return {cannot_be_written(path.string(), "its folder cannot be found"), "its folder cannot be found"};
  if (!lies_in(where, root)) {
    const fs::path link = link_leading_out(parent, root);
    if (!link.empty())
      return {path.string() + " leads outside the folder " + folder.string() + " through the symbolic link " +
                  link.string() + "; it is not written",
              "it leads out of the folder " + folder.string() + " through the symbolic link " + link.string()};
    return {path.string() + " lies outside the folder " + folder.string() + "; it is not written",
            "it lies outside the folder " + folder.string()};
  }
  if (is_link(path)) return {path.string() + " is a symbolic link; it is not written through", std::string(kLinkReason)};
  return {};
}

// Without a folder: the first symbolic link on the way to path's folder, as
// path names it, that leads out of the folder holding the link.
std::string link_out_as_named(const fs::path& path) {
  std::error_code ec;
  fs::path walked;
  for (const fs::path& part : path.parent_path()) {
    walked /= part;
    if (!is_link(walked)) continue;
    const fs::path holder = walked.has_parent_path() ? walked.parent_path() : fs::path(".");
    const fs::path root = fs::canonical(holder, ec);
    const fs::path target = ec ? fs::path() : fs::canonical(walked, ec);
    if (ec || !lies_in(target, root))
      return "it leads out of the folder " + holder.string() + " through the symbolic link " + walked.string();
  }
  return {};
}

}  // namespace

std::string outside_folder_problem(const fs::path& folder, const fs::path& path) {
  return outside_folder(folder, path).text;
}

std::string outside_folder_reason(const fs::path& folder, const fs::path& path) {
  return outside_folder(folder, path).reason;
}

Written placing_refused(const Within* folder, const fs::path& target) {
  if (is_link(target)) return Written(target, std::string(kLinkReason));
  std::string why = folder ? outside_folder_reason(folder->folder(), target) : link_out_as_named(target);
  if (!why.empty()) return Written(target, why);
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return Written(target, not_a_file_reason(st.st_mode));
    if ((st.st_mode & S_IWUSR) == 0) return Written(target, std::string(kProtectedReason));
  }
  return {};
}

namespace {

Written place(const Within* folder, const fs::path& made, const fs::path& target) {
  Written refused = placing_refused(folder, target);
  struct stat st {};
  const bool there = ::lstat(made.c_str(), &st) == 0;
  if (!there || !S_ISREG(st.st_mode)) {
    // Nothing to put there (or what stands at the made name is not ours to
    // move): the earlier file stays.
    return refused.ok() ? Written(target, "it was not made") : refused;
  }
  if (!refused.ok()) {
    ::unlink(made.c_str());
    return refused;
  }
  const Existing old = existing_file(target);
  if (old.exists) (void)::chmod(made.c_str(), old.mode);
  if (::rename(made.c_str(), target.c_str()) == 0) return {};
  const int err = errno;
  if (err != EXDEV) {
    ::unlink(made.c_str());
    return Written(target, errno_reason(err));
  }
  // Made on another disk: copied in whole, then the made file goes.
  std::unique_ptr<AtomicWriter> out =
      folder ? std::make_unique<AtomicWriter>(*folder, target) : std::make_unique<AtomicWriter>(target);
  const std::string why = join_into(*out, {made});
  ::unlink(made.c_str());
  if (why.empty()) return {};
  return Written(target, out->reason().empty() ? "it cannot be copied in (" + why + ")" : out->reason());
}

}  // namespace

Written place_file(const fs::path& made, const fs::path& target) { return place(nullptr, made, target); }

Written place_file(const Within& folder, const fs::path& made, const fs::path& target) {
  return place(&folder, made, target);
}

Written rename_entry(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  int err = errno;
  if (err == EINVAL || err == ENOSYS) {
    // A file system without the no-replace rename: checked, then renamed.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) return Written(to, "another entry stands there");
    if (::rename(from.c_str(), to.c_str()) == 0) return {};
    err = errno;
  }
  if (err == EEXIST) return Written(to, "another entry stands there");
  return Written(to, errno_reason(err));
}


long count_line_feeds(const fs::path& path) {
  std::string why;
  bool missing = false;
  const int fd = open_regular(path, why, missing);
  if (fd < 0) return -1;
  long n = 0;
  char buf[65536];
  for (;;) {
    const ssize_t got = read_some(fd, buf, sizeof buf);
    if (got <= 0) break;
    n += static_cast<long>(std::count(buf, buf + got, '\n'));
  }
  ::close(fd);
  return n;
}

}  // namespace rt

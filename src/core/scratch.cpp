#include "core/scratch.h"

#include "core/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <system_error>
#include <vector>

namespace rt {

namespace fs = std::filesystem;

namespace {

constexpr const char* kScratchRoot = "./bin/scratch";
constexpr const char* kLockFolder = "./bin/scratch/locks";

// The program's own name as a folder name can hold it.
std::string program_name() {
  std::string name = program_invocation_short_name ? program_invocation_short_name : "";
  for (char& c : name) {
    const bool plain =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    if (!plain) c = '_';
  }
  return name.empty() ? "kolva" : name;
}

pid_t owner_pid() {
  static const pid_t pid = ::getpid();
  return pid;
}

// Taken when the program is loaded, before anything can fork.
[[maybe_unused]] const std::string& kFolderAtLoad = scratch_folder();

// The pid at the end of a scratch folder's name ("<program>-<pid>"); 0 when
// the name has none.
pid_t pid_of(const std::string& name) {
  const auto dash = name.rfind('-');
  if (dash == std::string::npos || dash + 1 == name.size()) return 0;
  long long pid = 0;
  for (std::size_t i = dash + 1; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    pid = pid * 10 + (name[i] - '0');
    if (pid > 0x7fffffff) return 0;
  }
  return static_cast<pid_t>(pid);
}

bool running(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

std::mutex begun_mutex;
fs::path begun_folder;  // absolute; removed at a normal end

void remove_at_end() {
  if (::getpid() != owner_pid()) return;  // a forked child ending is not the program's end
  std::lock_guard<std::mutex> lock(begun_mutex);
  std::error_code ec;
  if (!begun_folder.empty()) fs::remove_all(begun_folder, ec);
}

// FNV-1a of a text, as 16 hexadecimal digits: the lock file's name of a folder.
std::string hashed(const std::string& text) {
  std::uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

struct Held {
  int fd = -1;
  int count = 0;
  fs::path file;
};
std::mutex locks_mutex;
std::map<std::string, Held>& held_locks() {
  static std::map<std::string, Held> m;
  return m;
}

// What the holder wrote into its lock file: "<pid> <program>".
std::string holder_of(int fd) {
  char buf[256];
  const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return {};
  std::string text(buf, static_cast<std::size_t>(n));
  text = text.substr(0, text.find('\n'));
  const auto blank = text.find(' ');
  if (blank == std::string::npos) return {};
  return text.substr(blank + 1) + ", pid " + text.substr(0, blank);
}

}  // namespace

const std::string& scratch_folder() {
  static const std::string folder =
      std::string(kScratchRoot) + "/" + program_name() + "-" + std::to_string(owner_pid());
  return folder;
}

std::string scratch(std::string_view name) {
  std::string path = scratch_folder();
  path += '/';
  path += name;
  return path;
}

std::string make_scratch() {
  std::error_code ec;
  for (const char* sub : {"tmp", "gnu_scr"}) {
    const fs::path p = fs::path(scratch_folder()) / sub;
    fs::create_directories(p, ec);
    if (!fs::is_directory(p, ec)) return "the scratch folder " + p.string() + " cannot be made";
  }
  return {};
}

std::string begin_scratch() {
  (void)remove_dead_scratch();
  std::error_code ec;
  const fs::path mine = fs::absolute(scratch_folder(), ec);
  {
    std::lock_guard<std::mutex> lock(begun_mutex);
    if (begun_folder != mine) {
      // A folder under this pid that this program did not make is what an
      // earlier program of the same pid left.
      fs::remove_all(mine, ec);
      static const bool registered = std::atexit(remove_at_end) == 0;
      (void)registered;
      begun_folder = mine;
    }
  }
  return make_scratch();
}

int remove_dead_scratch() {
  std::error_code ec;
  int removed = 0;
  std::vector<fs::path> dead;
  for (fs::directory_iterator it(kScratchRoot, ec), end; !ec && it != end; it.increment(ec)) {
    const pid_t pid = pid_of(it->path().filename().string());
    if (pid <= 0 || pid == owner_pid() || running(pid)) continue;
    dead.push_back(it->path());
  }
  for (const auto& p : dead) {
    // The folders its temporaries were made in, then the folder itself.
    if (const auto listed = read_lines(p / std::string(kTemporaryFolders)))
      for (const std::string& folder : *listed)
        if (!folder.empty()) (void)sweep_temporaries(folder);
    std::error_code rec;
    if (fs::remove_all(p, rec) > 0 && !rec) ++removed;
  }
  return removed;
}

FolderLock::FolderLock(const fs::path& folder) {
  std::error_code ec;
  fs::path canonical = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  if (ec) canonical = fs::absolute(folder, ec).lexically_normal();
  std::string key = canonical.string();
  while (key.size() > 1 && key.back() == '/') key.pop_back();

  std::lock_guard<std::mutex> lock(locks_mutex);
  auto& locks = held_locks();
  if (auto it = locks.find(key); it != locks.end()) {
    ++it->second.count;
    key_ = key;
    return;
  }
  fs::create_directories(kLockFolder, ec);
  const fs::path file = fs::absolute(fs::path(kLockFolder) / (hashed(key) + ".lock"), ec);
  for (int attempt = 0; attempt < 5; ++attempt) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
      problem_ = "The folder " + folder.string() + " cannot be locked for this run (" + file.string() + ": " +
                 std::generic_category().message(errno) + "); nothing is written there.";
      return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      // A holder that has just taken the lock writes its name a moment later.
      std::string holder = holder_of(fd);
      for (int wait = 0; wait < 50 && holder.empty(); ++wait) {
        ::usleep(2000);
        holder = holder_of(fd);
      }
      ::close(fd);
      problem_ = "The folder " + folder.string() + " is in use by another running program" +
                 (holder.empty() ? std::string() : " (" + holder + ")") +
                 "; nothing is written there until it has finished.";
      return;
    }
    // The holder before may have removed the file between our open and our
    // lock: then the lock is on a file nobody else sees, and we go again.
    struct stat mine {
    }, named{};
    if (::fstat(fd, &mine) != 0 || ::stat(file.c_str(), &named) != 0 || mine.st_ino != named.st_ino ||
        mine.st_dev != named.st_dev) {
      ::close(fd);
      continue;
    }
    const std::string text = std::to_string(::getpid()) + " " + program_name() + "\n" + key + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, text.data(), text.size(), 0);
    locks[key] = Held{fd, 1, file};
    key_ = key;
    return;
  }
  problem_ = "The folder " + folder.string() + " cannot be locked for this run; nothing is written there.";
}

FolderLock::~FolderLock() { release(); }

FolderLock::FolderLock(FolderLock&& other) noexcept
    : key_(std::move(other.key_)), problem_(std::move(other.problem_)) {
  other.key_.clear();
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    release();
    key_ = std::move(other.key_);
    problem_ = std::move(other.problem_);
    other.key_.clear();
  }
  return *this;
}

void FolderLock::release() {
  if (key_.empty()) return;
  std::lock_guard<std::mutex> lock(locks_mutex);
  auto& locks = held_locks();
  if (auto it = locks.find(key_); it != locks.end() && --it->second.count == 0) {
    // Removed while still locked, so that nobody takes a lock on a file that
    // is about to go.
    ::unlink(it->second.file.c_str());
    ::close(it->second.fd);
    locks.erase(it);
  }
  key_.clear();
}

bool in_scratch_folders(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path where = fs::absolute(path, ec).lexically_normal();
  if (ec) return false;
  for (const char* scratch : {"bin/scratch", "bin/tmp", "bin/gnu_scr"}) {
    const fs::path root = fs::absolute(scratch, ec).lexically_normal();
    if (ec) continue;
    const fs::path rel = where.lexically_relative(root);
    if (!rel.empty() && *rel.begin() != "..") return true;
  }
  return false;
}

}  // namespace rt

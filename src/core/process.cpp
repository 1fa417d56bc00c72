#include "core/process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace rt {

namespace {

// Exit status of a wait: its code, 128 + signal for a killed program.
int decode(int st) {
  if (WIFEXITED(st)) return WEXITSTATUS(st);
  if (WIFSIGNALED(st)) return 128 + WTERMSIG(st);
  return 127;
}

int wait_status(pid_t pid) {
  int st = 0;
  while (waitpid(pid, &st, 0) < 0) {
    if (errno != EINTR) return 127;
  }
  return decode(st);
}

using Clock = std::chrono::steady_clock;
constexpr auto kWaitingStep = std::chrono::milliseconds(25);

struct WaitingHook {
  std::atomic<std::thread::id> owner{};  // the thread that set the hook
  std::function<void()> hook;            // touched by the owner only
  bool running = false;
  Clock::time_point last{};
};

WaitingHook& waiting() {
  static WaitingHook w;
  return w;
}

bool waiting_hook_here() {
  WaitingHook& w = waiting();
  return w.owner.load() == std::this_thread::get_id() && w.hook && !w.running;
}

// A wait for the child pid: plain when no waiting hook serves this thread,
// else in steps of about kWaitingStep with the hook called between them
// (the child's end is noticed at once through a pidfd where the system
// has them).
int wait_child(pid_t pid) {
  if (!waiting_hook_here()) return wait_status(pid);
#ifdef SYS_pidfd_open
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
  const int pidfd = -1;
#endif
  int st = 0;
  int result = 127;
  for (;;) {
    const pid_t r = waitpid(pid, &st, WNOHANG);
    if (r == pid) {
      result = decode(st);
      break;
    }
    if (r < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (pidfd >= 0) {
      pollfd p{pidfd, POLLIN, 0};
      (void)::poll(&p, 1, static_cast<int>(kWaitingStep.count()));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    while_waiting();
  }
  if (pidfd >= 0) close(pidfd);
  return result;
}

// Reads the whole of a small message from a pipe; false when the writer
// closed it before sending all of it.
bool read_all(int fd, void* data, std::size_t size) {
  char* p = static_cast<char*>(data);
  std::size_t got = 0;
  while (got < size) {
    ssize_t n = read(fd, p + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

// Starts a program that is not waited for, so that it can never become a
// zombie of this process: an intermediate child starts it and ends at once,
// and is reaped here; the program is then a child of init (or of the nearest
// subreaper), which reaps it when it ends. Only the intermediate child is
// waited for, by its own id, so waits for other children are not disturbed.
// The intermediate reports the outcome of the start through a close-on-exec
// pipe. Returns 0, or 127 when the program could not be started.
int spawn_detached(char* const* args, const posix_spawn_file_actions_t* fa, const posix_spawnattr_t* attr,
                   char* const* envp) {
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return 127;
  pid_t mid = fork();
  if (mid < 0) {
    close(report[0]);
    close(report[1]);
    return 127;
  }
  if (mid == 0) {
    // Only what is safe between fork and exec: no allocation, no stdio.
    close(report[0]);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], fa, attr, args, envp);
    ssize_t w;
    do {
      w = write(report[1], &rc, sizeof rc);
    } while (w < 0 && errno == EINTR);
    _exit(0);
  }
  close(report[1]);
  int rc = 0;
  bool reported = read_all(report[0], &rc, sizeof rc);
  close(report[0]);
  wait_status(mid);
  return reported && rc == 0 ? 0 : 127;
}

// The environment of a started program: this process's, with the entries
// of `extra` ("NAME=value") replacing those of the same name or added.
std::vector<std::string> merged_environment(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    std::string_view entry(*e);
    const std::string_view name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const auto& x : extra)
      if (std::string_view(x).substr(0, x.find('=')) == name) replaced = true;
    if (!replaced) env.emplace_back(entry);
  }
  for (const auto& x : extra) env.push_back(x);
  return env;
}

// Everything posix_spawn needs for argv and the options, built once.
struct SpawnSetup {
  posix_spawn_file_actions_t fa{};
  posix_spawnattr_t attr{};
  bool fa_ready = false, attr_ready = false;
  int failed = 0;
  std::vector<char*> args;
  std::vector<std::string> env_text;
  std::vector<char*> env;

  SpawnSetup(const std::vector<std::string>& argv, const RunOptions& opt, bool own_group) {
    fa_ready = posix_spawn_file_actions_init(&fa) == 0;
    attr_ready = posix_spawnattr_init(&attr) == 0;
    if (!fa_ready || !attr_ready) {
      failed = 1;
      return;
    }
    if (!opt.stdin_file.empty())
      failed |= posix_spawn_file_actions_addopen(&fa, 0, opt.stdin_file.c_str(), O_RDONLY, 0);
    if (!opt.stdout_file.empty()) {
      // Never through a symbolic link: a link there fails the start (127)
      // instead of sending the output into whatever it points at.
      int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | (opt.append_stdout ? O_APPEND : O_TRUNC);
      failed |= posix_spawn_file_actions_addopen(&fa, 1, opt.stdout_file.c_str(), flags, 0644);
    }
    if (opt.stderr_to_stdout) failed |= posix_spawn_file_actions_adddup2(&fa, 1, 2);
    if (!opt.cwd.empty()) failed |= posix_spawn_file_actions_addchdir_np(&fa, opt.cwd.c_str());
    if (own_group) {
      failed |= posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
      failed |= posix_spawnattr_setpgroup(&attr, 0);
    }
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    if (!opt.environment.empty()) {
      env_text = merged_environment(opt.environment);
      for (auto& e : env_text) env.push_back(e.data());
      env.push_back(nullptr);
    }
  }
  ~SpawnSetup() {
    if (fa_ready) posix_spawn_file_actions_destroy(&fa);
    if (attr_ready) posix_spawnattr_destroy(&attr);
  }
  char* const* envp() const { return env.empty() ? environ : const_cast<char* const*>(env.data()); }
};

}  // namespace

void set_waiting_hook(std::function<void()> hook) {
  WaitingHook& w = waiting();
  const bool set = static_cast<bool>(hook);
  w.hook = std::move(hook);
  w.last = Clock::time_point{};
  w.owner.store(set ? std::this_thread::get_id() : std::thread::id{});
}

void while_waiting() {
  if (!waiting_hook_here()) return;
  WaitingHook& w = waiting();
  const auto now = Clock::now();
  if (now - w.last < kWaitingStep) return;
  w.last = now;
  w.running = true;
  const std::function<void()> hook = w.hook;  // the hook may replace itself
  hook();
  w.running = false;
}

Child start(const std::vector<std::string>& argv, const RunOptions& opt) {
  Child c;
  c.status = 127;
  c.done = true;
  if (argv.empty()) return c;
  std::fflush(stdout);
  std::fflush(stderr);
  SpawnSetup sp(argv, opt, true);
  if (sp.failed != 0) return c;
  pid_t pid = 0;
  if (posix_spawnp(&pid, sp.args[0], &sp.fa, &sp.attr, sp.args.data(), sp.envp()) != 0) return c;
  c.pid = pid;
  c.status = -1;
  c.done = false;
  return c;
}

bool finish(Child& c, bool block) {
  if (c.done) return true;
  int st = 0;
  for (;;) {
    pid_t r = waitpid(c.pid, &st, block ? 0 : WNOHANG);
    if (r == c.pid) break;
    if (r == 0) return false;
    if (errno == EINTR) continue;
    c.status = 127;  // not our child any more: nothing to wait for
    c.done = true;
    return true;
  }
  c.status = decode(st);
  c.done = true;
  return true;
}

void end(Child& c) {
  if (c.done || c.pid <= 0) return;
  // The group id is the child's pid, which stays ours until it is reaped.
  (void)kill(-c.pid, SIGTERM);
  for (int i = 0; i < 20 && !finish(c); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Whatever of the group ignored the request (the child or a program it
  // started) is killed; moments after the leader ended, the id cannot name
  // another group yet.
  (void)kill(-c.pid, SIGKILL);
  (void)finish(c, true);
}

int run(const std::vector<std::string>& argv, const RunOptions& opt) {
  if (argv.empty()) return 127;
  std::fflush(stdout);
  std::fflush(stderr);
  // A detached program gets its own process group, so that an interrupt
  // typed at the console does not reach it.
  SpawnSetup sp(argv, opt, !opt.wait);
  if (sp.failed != 0) return 127;
  if (!opt.wait) return spawn_detached(sp.args.data(), &sp.fa, &sp.attr, sp.envp());
  pid_t pid = 0;
  if (posix_spawnp(&pid, sp.args[0], &sp.fa, &sp.attr, sp.args.data(), sp.envp()) != 0) return 127;
  return wait_child(pid);
}

int shell(std::string_view command) { return run({"/bin/sh", "-c", std::string(command)}); }

std::string run_capture(const std::vector<std::string>& argv, int* status) {
  std::string out;
  if (argv.empty()) {
    if (status) *status = 127;
    return out;
  }
  // Close-on-exec, so that a program started at the same time by another
  // thread does not inherit the pipe (and keep it open after our child ends).
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    if (status) *status = 127;
    return out;
  }
  pid_t child = 0;
  // The child's copy of the write end becomes its standard output (dup2
  // clears close-on-exec there); both pipe ends close at the exec.
  posix_spawn_file_actions_t fa;
  int rc = posix_spawn_file_actions_init(&fa);
  if (rc == 0) {
    rc = posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (rc == 0) rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc == 0) child = pid;
  }
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    if (status) *status = 127;
    return out;
  }
  char buf[4096];
  const bool serve = waiting_hook_here();
  for (;;) {
    if (serve) {
      // The output is read as it comes; the hook runs between the reads.
      pollfd p{fds[0], POLLIN, 0};
      const int ready = ::poll(&p, 1, static_cast<int>(kWaitingStep.count()));
      while_waiting();
      if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
    }
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n > 0) out.append(buf, static_cast<std::size_t>(n));
    else if (n == 0 || errno != EINTR) break;
  }
  close(fds[0]);
  int st = wait_child(child);
  if (status) *status = st;
  return out;
}

std::string shell_quote(std::string_view s) {
  std::string r = "'";
  for (char c : s) {
    if (c == '\'') r += "'\\''";
    else r += c;
  }
  r += "'";
  return r;
}

std::string gnuplot_quote(std::string_view s) {
  std::string r = "'";
  for (char c : s) {
    if (c == '\'') r += "'.\"'\".'";  // closed, joined to a double-quoted ', reopened
    else if (c == '\n') r += "'.\"\\n\".'";  // a line break as gnuplot's escape in a double-quoted part
    else if (c == '\r') r += "'.\"\\r\".'";
    else r += c;
  }
  r += "'";
  return r;
}

std::string line_break_problem(std::string_view name) {
  if (name.find_first_of("\n\r") == std::string_view::npos) return "";
  std::string shown;
  for (char c : name) {
    if (c == '\n') shown += "\\n";
    else if (c == '\r') shown += "\\r";
    else shown += c;
  }
  return "The name \"" + shown + "\" holds a line break, which the figure and report tools cannot be given";
}

std::string python_quote(std::string_view s) {
  static const char* hex = "0123456789abcdef";
  std::string r = "'";
  for (unsigned char c : s) {
    if (c == '\\' || c == '\'') {
      r += '\\';
      r += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
      r += "\\x";
      r += hex[c >> 4];
      r += hex[c & 15];
    } else {
      r += static_cast<char>(c);
    }
  }
  r += "'";
  return r;
}

std::string octave_quote(std::string_view s) {
  std::string r = "\"";
  for (unsigned char c : s) {
    if (c == '\\' || c == '"') {
      r += '\\';
      r += static_cast<char>(c);
    } else if (c == '\n') {
      r += "\\n";
    } else if (c == '\t') {
      r += "\\t";
    } else if (c == '\r') {
      r += "\\r";
    } else if (c < 0x20 || c == 0x7f) {
      r += '\\';
      r += static_cast<char>('0' + (c >> 6));
      r += static_cast<char>('0' + ((c >> 3) & 7));
      r += static_cast<char>('0' + (c & 7));
    } else {
      r += static_cast<char>(c);
    }
  }
  r += '"';
  return r;
}

bool on_path(std::string_view program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string_view p(path);
  while (!p.empty()) {
    auto colon = p.find(':');
    std::string dir(p.substr(0, colon));
    if (dir.empty()) dir = ".";
    std::string full = dir + "/" + std::string(program);
    if (access(full.c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) break;
    p.remove_prefix(colon + 1);
  }
  return false;
}

}  // namespace rt

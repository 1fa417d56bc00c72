#include "core/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace rt {

namespace {

int wait_status(pid_t pid) {
  int st = 0;
  while (waitpid(pid, &st, 0) < 0) {
    if (errno != EINTR) return 127;
  }
  if (WIFEXITED(st)) return WEXITSTATUS(st);
  if (WIFSIGNALED(st)) return 128 + WTERMSIG(st);
  return 127;
}

}  // namespace

int run(const std::vector<std::string>& argv, const RunOptions& opt) {
  if (argv.empty()) return 127;
  std::fflush(stdout);
  std::fflush(stderr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  if (!opt.stdin_file.empty()) posix_spawn_file_actions_addopen(&fa, 0, opt.stdin_file.c_str(), O_RDONLY, 0);
  if (!opt.stdout_file.empty()) {
    int flags = O_WRONLY | O_CREAT | (opt.append_stdout ? O_APPEND : O_TRUNC);
    posix_spawn_file_actions_addopen(&fa, 1, opt.stdout_file.c_str(), flags, 0644);
  }
  if (opt.stderr_to_stdout) posix_spawn_file_actions_adddup2(&fa, 1, 2);
  if (!opt.cwd.empty()) posix_spawn_file_actions_addchdir_np(&fa, opt.cwd.c_str());

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  if (!opt.wait) {
    // A detached program gets its own process group so it outlives our waits.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
  }

  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], &fa, &attr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return 127;
  if (!opt.wait) return 0;
  return wait_status(pid);
}

int shell(std::string_view command) { return run({"/bin/sh", "-c", std::string(command)}); }

std::string run_capture(const std::vector<std::string>& argv, int* status) {
  std::string out;
  if (argv.empty()) {
    if (status) *status = 127;
    return out;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    if (status) *status = 127;
    return out;
  }
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
  posix_spawn_file_actions_addclose(&fa, fds[0]);
  posix_spawn_file_actions_addclose(&fa, fds[1]);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    if (status) *status = 127;
    return out;
  }
  char buf[4096];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR)) {
    if (n > 0) out.append(buf, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  int st = wait_status(pid);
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
    if (c == '\'') r += "''";
    else if (c == '\n' || c == '\r') r += ' ';
    else r += c;
  }
  r += "'";
  return r;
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

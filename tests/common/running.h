// Programs a test starts in the background, and what the processes a test
// started may leave behind: processes still running (read from /proc) and
// the per-process pieces of a gnuplot stage.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace kolva_test {

// Starts argv (argv[0] looked up on PATH unless it names a path) in the
// background in `cwd`, standard input from /dev/null and standard output
// into cwd/program_out.txt; returns the child's pid.
inline pid_t start_program(const std::vector<std::string>& argv, const std::filesystem::path& cwd) {
  // Everything the child needs is made before the fork.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const std::string out = (cwd / "program_out.txt").string();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(126);
    if (!std::freopen("/dev/null", "r", stdin) || !std::freopen(out.c_str(), "w", stdout)) _exit(125);
    execvp(args[0], args.data());
    _exit(127);
  }
  return pid;
}

// A started program must not outlive a test that returns early (a failed
// assertion): it would hold ctest's output open. When this goes out of
// scope, a child `pid` still running is killed and waited for.
struct EndsWithTheTest {
  pid_t& pid;
  ~EndsWithTheTest() {
    if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
};

// The exit status of the child pid once it ends (128 + the signal when a
// signal ended it), waited for at most `seconds`; after that the child is
// killed and -1 returned.
inline int wait_exit(pid_t pid, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int st = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (waitpid(pid, &st, WNOHANG) == pid) return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &st, 0);
  return -1;
}

// "pid: command line" of each process whose command line holds `marker`;
// with `dir`, only those working in it. A process that ends while it is
// read is passed over.
inline std::vector<std::string> running_with(const std::string& marker,
                                             const std::filesystem::path& dir = {}) {
  namespace fs = std::filesystem;
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/proc", ec)) {
    const std::string pid = e.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    if (!dir.empty() && fs::read_symlink(e.path() / "cwd", ec) != dir) continue;
    std::string cmd;
    try {
      std::ifstream in(e.path() / "cmdline", std::ios::binary);
      cmd.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
      continue;  // it ended meanwhile
    }
    for (char& c : cmd)
      if (c == '\0') c = ' ';
    if (cmd.find(marker) != std::string::npos) found.push_back(pid + ": " + cmd);
  }
  return found;
}

// running_with(marker, dir) once the processes ended have had time to go: a
// process that was sent its end signal exits a moment later. Asked again
// every few milliseconds for at most `seconds`; what is still there then.
inline std::vector<std::string> still_running(const std::string& marker,
                                              const std::filesystem::path& dir = {}, double seconds = 5) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    std::vector<std::string> left = running_with(marker, dir);
    if (left.empty() || std::chrono::steady_clock::now() > until) return left;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// The files below `dir` named like the pieces of a gnuplot stage
// ("<name>.p<N>"), which a stage removes or joins when it ends.
inline std::vector<std::string> piece_files(const std::filesystem::path& dir) {
  std::vector<std::string> found;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    const std::string ext = e.path().extension().string();
    if (ext.size() > 2 && ext.starts_with(".p") &&
        ext.find_first_not_of("0123456789", 2) == std::string::npos)
      found.push_back(e.path().string());
  }
  return found;
}

}  // namespace kolva_test

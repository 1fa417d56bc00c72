// Runs a piece of work in a child process whose files cannot grow beyond a
// limit (RLIMIT_FSIZE, with SIGXFSZ ignored so that the write just fails):
// a disk that fills up part-way through a write.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>

namespace kolva_test {

// Exit status of work(), run in a child whose files stop at limit bytes; -1
// when the child did not exit normally.
inline int with_file_size_limit(rlim_t limit, const std::function<int()>& work) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit r{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &r) != 0) ::_exit(100);
    const int status = work();
    std::fflush(nullptr);
    ::_exit(status);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace kolva_test

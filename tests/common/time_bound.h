// Runs a piece of work in a child process that is ended when it takes longer
// than a bound (SIGALRM): a loop that never ends fails the test instead of
// hanging the test program.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>

namespace kolva_test {

// What became of work run under a time bound.
struct Bounded {
  bool in_time = false;  // the child ended before the bound
  int status = -1;       // its exit status (-1 when it did not exit normally)
};

// Runs work() in a child killed after `seconds`; the child's exit status is
// work()'s result.
inline Bounded within_seconds(unsigned seconds, const std::function<int()>& work) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::signal(SIGALRM, SIG_DFL);
    ::alarm(seconds);
    const int status = work();
    std::fflush(nullptr);
    ::_exit(status);
  }
  Bounded b;
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return b;
  b.in_time = !(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM);
  if (WIFEXITED(status)) b.status = WEXITSTATUS(status);
  return b;
}

}  // namespace kolva_test

// A result folder locked by another process: a forked child takes the
// folder's rt::FolderLock and holds it until the object goes (the child is
// killed, as a program that ends without giving its lock back).
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "core/scratch.h"

namespace kolva_test {

class HeldElsewhere {
 public:
  explicit HeldElsewhere(const std::filesystem::path& folder) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    std::fflush(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      rt::FolderLock held(folder);
      const char c = held.held() ? 'y' : 'n';
      (void)!::write(ready[1], &c, 1);
      for (;;) ::pause();
    }
    char c = 0;
    // Blocks until the child holds the lock (or could not take it).
    if (pid_ > 0 && ::read(ready[0], &c, 1) == 1) held_ = c == 'y';
    ::close(ready[0]);
    ::close(ready[1]);
  }
  ~HeldElsewhere() { end(); }
  HeldElsewhere(const HeldElsewhere&) = delete;
  HeldElsewhere& operator=(const HeldElsewhere&) = delete;

  bool held() const { return held_; }
  pid_t pid() const { return pid_; }
  // Kills the holder and reaps it: its lock is gone.
  void end() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    held_ = false;
  }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

}  // namespace kolva_test

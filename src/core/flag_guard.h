// rt::FlagGuard: a window flag that is 1 for one run or while a window is
// open and 0 otherwise (the dialogs' "already open" flags, the scan flags).
#pragma once

namespace rt {

// The guard puts the flag back to 0 on every way out of its scope, return or
// exception, so that no later callback sees a run or a window that has
// ended. Raise::Now sets it to 1 at once; Raise::Later leaves that to the
// run, for a flag raised only once the run gets that far.
class FlagGuard {
 public:
  enum class Raise { Now, Later };
  explicit FlagGuard(int& flag, Raise raise = Raise::Now) : flag_(flag) {
    if (raise == Raise::Now) flag_ = 1;
  }
  ~FlagGuard() { flag_ = 0; }
  FlagGuard(const FlagGuard&) = delete;
  FlagGuard& operator=(const FlagGuard&) = delete;

 private:
  int& flag_;
};

}  // namespace rt

// rt::FlagGuard: a window flag that is 1 for one run or while a window is
// open and 0 otherwise (the dialogs' "already open" flags, the scan flags).
// rt::RunGuard: a window's "run in progress" flag for the lifetime of a
// load, calculation or fit.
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

// The flag is 1 from the guard's start and goes back to what it was on every
// way out of its scope: a run started inside another (a load inside a scan)
// leaves the outer run's flag set when it ends.
class RunGuard {
 public:
  explicit RunGuard(int& flag) : flag_(flag), previous_(flag) { flag_ = 1; }
  ~RunGuard() { flag_ = previous_; }
  RunGuard(const RunGuard&) = delete;
  RunGuard& operator=(const RunGuard&) = delete;

 private:
  int& flag_;
  int previous_;
};

}  // namespace rt

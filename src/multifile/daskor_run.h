// daskor: the run state of the multi-file window. Loads, calculations and
// cursor reads hold it for their lifetime (RunGuard) and clear it on every
// way out. Long work polls the kit (a progress bar does), so the user could
// move a scale or press a button in the middle of a load; every callback of
// the panel therefore returns at once while busy() (the test is applied where
// the panel registers its callbacks). A dialog waiting for the user is no run.
#pragma once

#include "core/flag_guard.h"

namespace daskor {

// The runtime's run guard on the window's flag (run_in_progress_m3).
class RunGuard : public rt::RunGuard {
 public:
  RunGuard();
};

// True while a run is in progress.
bool busy();

// Registers fn as the callback of widget id; the callback returns at once
// while busy() (a load in progress is remaking the tables callbacks read).
void bind(int id, void (*fn)(int));

}  // namespace daskor

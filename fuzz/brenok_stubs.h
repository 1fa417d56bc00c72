// The window procedures the parameter-file reader's translation unit calls,
// replaced in the fuzzing build by stand-ins that need no window: the log
// keeps its lines for the harness, the Setting window's refresh and
// read-back do nothing (no window is open: windows_option_criteria is 0).
#pragma once

#include <string>
#include <vector>

namespace kolva_fuzz {

// The lines brenok::log_message received since the harness last cleared them.
std::vector<std::string>& brenok_log();

}  // namespace kolva_fuzz

// Start-up steps shared by the three entry modules: the start stamp, the
// day's status-log name, the installation and work directories, the banner
// (where the program shows one) and the working folders.
#pragma once

#include <string_view>

namespace module_select {

// log_stem: "statuslog" or "rootLog"; c_logfile becomes
// ./statuslog/<stem>_<dd_mm_yy>.txt.
void start_up(std::string_view log_stem, bool banner);

// The window programs call this first: without a display that can be opened
// (none named, or one that refuses the connection) it says so and ends the
// program with status 1, rather than running without windows. A headless kit
// chosen explicitly (kit::use_headless, tests) passes.
void require_display();

}  // namespace module_select

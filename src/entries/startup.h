// Start-up steps shared by the three entry modules: the start stamp, the
// day's status-log name, the installation and work directories, the banner
// (where the program shows one) and the working folders.
#pragma once

#include <string_view>

namespace module_select {

// log_stem: "statuslog" or "rootLog"; c_logfile becomes
// ./statuslog/<stem>_<dd_mm_yy>.txt.
void start_up(std::string_view log_stem, bool banner);

}  // namespace module_select

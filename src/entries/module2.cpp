// Entry module of kolva_brenok: start-up of the ultrasonic analysis window.
#include <filesystem>

#include "core/editbox_log.h"
#include "core/format.h"
#include "core/state_variables.h"
#include "entries/module_select.h"

namespace module_select {

namespace sv = state_variables;

void runcalc1() {
  editbox::get_utc_time(sv::c_date_log);
  sv::c_logfile = rt::fmt("('./statuslog/rootLog_',A8,'.txt',$)", sv::c_date_log.substr(0, 8));
  sv::kolva_direc = std::filesystem::current_path().string();
  editbox::heading(sv::version);
  editbox::create_directory(sv::kolva_direc, sv::bre_direc, 0);
}

}  // namespace module_select

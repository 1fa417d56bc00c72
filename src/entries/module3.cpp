// Entry module of kolva_console: console start-up, then the main menu.
#include "core/editbox_log.h"
#include "core/format.h"
#include "core/state_variables.h"
#include "entries/module_select.h"
#include "shell/guibox_config.h"

namespace module_select {

namespace sv = state_variables;

void runcalc1() {
  editbox::get_utc_time(sv::c_date_log);
  sv::c_logfile = rt::fmt("('./statuslog/statuslog_',A8,'.txt',$)", sv::c_date_log.substr(0, 8));
  int unused = 0;
  guibox::config_directory1(sv::kolva_direc, sv::bre_direc, sv::gnu_direc, sv::ope_system, unused, sv::i_nx,
                            sv::i_ny, sv::work_direc);
  editbox::heading(sv::version);
  editbox::create_directory(sv::kolva_direc, sv::bre_direc, 0);
}

}  // namespace module_select

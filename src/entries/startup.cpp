#include "entries/startup.h"

#include <string>

#include "core/format.h"
#include "core/state_variables.h"
#include "services/editbox_log.h"
#include "shell/guibox_config.h"

namespace module_select {

namespace sv = state_variables;

void start_up(std::string_view log_stem, bool banner) {
  editbox::get_utc_time(sv::c_date_log);
  sv::c_logfile = rt::fmt("('./statuslog/',A,'_',A8,'.txt',$)", log_stem, sv::c_date_log.substr(0, 8));
  int unused = 0;
  guibox::config_directory1(sv::kolva_direc, sv::bre_direc, sv::gnu_direc, sv::ope_system, unused, sv::i_nx,
                            sv::i_ny, sv::work_direc);
  if (banner) editbox::heading(sv::version);
  editbox::create_directory(sv::kolva_direc, sv::bre_direc, 0);
}

}  // namespace module_select

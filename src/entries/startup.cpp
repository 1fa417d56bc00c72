#include "entries/startup.h"

#include <string>

#include "core/console.h"
#include "core/fatal.h"
#include "core/format.h"
#include "core/process.h"
#include "core/scratch.h"
#include "core/state_variables.h"
#include "kit/kit.h"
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
  // The version is known to every program; the banner also prints it.
  if (banner) editbox::heading(sv::version);
  else sv::version = std::string(editbox::kVersion);
  // The program's own scratch folder, made before anything is written there;
  // what programs that no longer run left behind goes first.
  if (const std::string problem = rt::begin_scratch(); !problem.empty()) rt::outln("?? " + problem);
  editbox::create_directory(sv::kolva_direc, sv::bre_direc, 0);
}

void require_display() {
  if (!kit::windows_or_chosen_headless())
    rt::stop("The display cannot be opened: the KOLVA windows need a running X display (DISPLAY).", 1);
  // While an outside program works (gnuplot, octave, a report build) the
  // windows keep being repainted, their controls held.
  rt::set_waiting_hook(kit::serve_redraws);
}

}  // namespace module_select

// The "Complete" branch of SUBMIT (see the header).
#include "ultrasonic/scan/brenok_complete_scan.h"

#include "core/scratch.h"
#include "core/state_variables.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/report/brenok_report_pages.h"
#include "ultrasonic/report/brenok_report_session.h"
#include "ultrasonic/scan/brenok_deepscan.h"

namespace brenok {

namespace sv = state_variables;

void complete_scan_launch(int idd) {
  show_status("Complete scan starting ... ", idd);
  // One report project per installation: two windows building reports at
  // once would remove each other's pages and LaTeX build.
  const rt::FolderLock report_lock("reporting");
  if (!report_lock.held()) {
    log_message("?? " + report_lock.problem(), idd);
    return;
  }
  sv::submit_clicked = 1;
  gen_session_file(idd);
  if (sv::i_select_other_folder5 == 1) {
    sv::i_select_other_folder5 = 0;
    sv::submit_clicked = 0;
    return;
  }
  // The project name was confirmed: the scan starts here.
  forget_stop();
  write_intro_rst(idd);
  write_filename_rst(idd);
  write_progparam_rst(idd);
  write_material_rst(idd);
  log_message(">> Complete scan launched, please wait... ", idd);
  deepscan(idd);
  sv::submit_clicked = 0;
}

}  // namespace brenok

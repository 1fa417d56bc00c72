// Shared set-up of the scan report tests: a fresh installation tree as the
// current directory, the headless kit, and the state the report reads set to
// known values.
#pragma once

#include <string>

#include "common/test_tree.h"
#include "core/state_variables.h"
#include "kit/kit.h"
#include "kit/kit_test_control.h"

namespace report_test {

namespace sv = state_variables;

struct ReportTree : kolva_test::TempTree {
  ReportTree() {
    kit::use_headless(true);
    kit::test::reset();
    sv::c_logfile3 = "statuslog/log_report_test.txt";
    sv::version = "2.31.03 ";
    sv::ope_system = 2;
    sv::i_nx = 1920;
    sv::i_ny = 1079;
    sv::i_select_other_folder5 = 0;
  }
  // The message log written so far.
  std::string log() const { return read("statuslog/log_report_test.txt"); }
};

// The dialog of the next gen_session_file: types `name` and presses OK
// (or Cancel when cancel is true).
inline void answer_project_dialog(const std::string& name, bool cancel = false) {
  kit::test::on_loop("Project name", [name, cancel](int) {
    kit::test::type_text(sv::id_i_get_ses_fname, name);
    kit::test::press(cancel ? sv::id_i_get_ses_cancel : sv::id_i_get_ses_ok);
  });
}

}  // namespace report_test

/*
 * Builds the form that turns a scanned plate's waveforms into a table of positions, and does the
 * work behind its Construct button. The widget handles are kept in state_variables, where the
 * button's callback finds them again. Construct moves data one way: field texts become checked
 * numbers, a simulator column becomes quantised positions, and the 1-based state arrays are copied
 * into plain vectors for cscan_table. The placed positions then go back to the state arrays, the
 * table is written and the maps are drawn from it. A refused value or a failed file step is
 * reported in a message box and ends the run.
 */
#include "ultrasonic/dialogs/brenok_cscan_dialog.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "core/files.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "plots/gnuplot_grain_estimation_figs.h"
#include "plots/gnuplot_runners.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/dialogs/brenok_calc_dialog.h"
#include "ultrasonic/dialogs/brenok_cscan_rebuild.h"
#include "ultrasonic/dialogs/brenok_fraction_dialogs.h"
#include "ultrasonic/dialogs/brenok_message_box.h"

namespace brenok {

namespace sv = state_variables;
namespace fs = std::filesystem;

namespace {

int cscan_field(int form, int y, const char* label, const char* text) {
  kit::swgwin(10, y, 280, 40);
  return kit::wgltxt(form, label, text, 20);
}

// Shifts a 1-based state array into a 0-based vector of n entries. Entries the array lacks stay 0:
// n = 5 on an array 1..3 gives its three values and two zeros. A negative n gives an empty vector,
// an unallocated array only zeros.
std::vector<double> to_vector(const rt::Array1<double>& a, long n) {
  std::vector<double> v(static_cast<std::size_t>(std::max(n, 0L)), 0.0);
  if (!a.allocated()) return v;
  for (long i = 1; i <= n; ++i)
    if (i >= a.lbound(1) && i <= a.ubound(1)) v[static_cast<std::size_t>(i - 1)] = a(i);
  return v;
}

// The way back. The array is not resized, and elements beyond the end of v keep their old value.
void from_vector(const std::vector<double>& v, rt::Array1<double>& a) {
  if (!a.allocated()) return;
  for (long i = a.lbound(1); i <= a.ubound(1); ++i)
    if (i >= 1 && i <= static_cast<long>(v.size())) a(i) = v[static_cast<std::size_t>(i - 1)];
}

}  // namespace

void cscan_rec(int) {
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
  kit::swgtit("C-scan reconstruction");
  kit::swgopt("OK", "CLOSE");
  kit::swgwin(sv::ixlen(1), sv::iylen(1), 310, 390);
  sv::i_cscan = kit::wgini("FORM");
  const int form = sv::i_cscan;
  kit::swgwin(10, 10, 280, 40);
  sv::id_cscan5 = kit::wgbut(form, "Step displacement along X", sv::i_step_x);
  // The handle numbers do not follow the rows: 4 is the X step, 1 the Y step, 2 the column and 6
  // the rejected count. loop_cscan reads them by these numbers.
  sv::id_cscan4 = cscan_field(form, 90, "Increment in X (mm)", "2");
  sv::id_cscan1 = cscan_field(form, 140, "Increment in Y (mm)", "1.6");
  sv::id_cscan2 = cscan_field(form, 190, "Column ZupelPos", "2");
  sv::id_cscan6 = cscan_field(form, 240, "Number of rejected WFM", "4");
  kit::swgwin(10, 290, 280, 40);
  sv::id_cscan3 = kit::wgpbut(form, "Construct");
  // The callback is registered before wgfin, which runs the form until it is closed.
  kit::swgcbk(sv::id_cscan3, loop_cscan);
  kit::wgfin();
}

void loop_cscan(int idd) {
  if (!calc_may_run()) return;
  sv::fname(13) = rt::cut(rt::trim(sv::outputfname), 255);
  // Folder "/data/run" and output name "plate" give "/data/run/cscan_plate".
  sv::cscan_file = rt::cut(fmtl("(A,'/cscan_',A)", rt::trim(sv::fname(19)), rt::trim(sv::fname(13))), 255);

  // The check box says whether the waveforms are classified by the X grid.
  sv::i_step_x = kit::gwgbut(sv::id_cscan5);
  sv::c_x_incre = rt::cut(kit::gwgtxt(sv::id_cscan4), 10);
  sv::c_y_incre = rt::cut(kit::gwgtxt(sv::id_cscan1), 10);
  sv::c_col_zupelpos = rt::cut(kit::gwgtxt(sv::id_cscan2), 10);
  sv::c_reject_wfm = rt::cut(kit::gwgtxt(sv::id_cscan6), 10);
  // Every field must hold one number before anything is built: a value left
  // from the last run would draw a plausible but wrong map.
  double x_incre = 0.0, y_incre = 0.0;
  int reject_wfm = 0, col_zupelpos = 0;
  // The list is built before the loop starts, so the four fields are parsed first; the loop then
  // reports the first bad one in row order.
  for (const auto& [ok, label, text] :
       {std::tuple{read_field_number(sv::c_x_incre, x_incre), "Increment in X (mm)", &sv::c_x_incre},
        std::tuple{read_field_number(sv::c_y_incre, y_incre), "Increment in Y (mm)", &sv::c_y_incre},
        std::tuple{read_field_number(sv::c_col_zupelpos, col_zupelpos), "Column ZupelPos", &sv::c_col_zupelpos},
        std::tuple{read_field_number(sv::c_reject_wfm, reject_wfm), "Number of rejected WFM",
                   &sv::c_reject_wfm}}) {
    if (!ok) {
      message_box_kept(std::string(label) + " is not a number: \"" + std::string(rt::trim(*text)) + "\"");
      return;
    }
  }
  // The numbers reach the shared state only here, after the four fields have parsed.
  sv::x_incre = x_incre;
  sv::y_incre = y_incre;
  sv::col_zupelpos = col_zupelpos;
  sv::reject_wfm = reject_wfm;
  // The X step matters only with the check box on, because cscan_table divides by it only then.
  // The negated test also refuses a NaN.
  if (sv::i_step_x == 1 && !(sv::x_incre > 0.0)) {
    message_box_kept("Increment in X (mm) must be greater than 0.");
    return;
  }
  if (sv::col_zupelpos < 1) {
    message_box_kept("Column ZupelPos must be 1 or more.");
    return;
  }
  // 0 is accepted and discards no waveform of a stationary run.
  if (sv::reject_wfm < 0) {
    message_box_kept("Number of rejected WFM cannot be negative.");
    return;
  }

  std::vector<double> raw;
  std::string message;
  if (!read_zupel_positions(std::string(rt::trim(sv::dilfile1)), sv::nwfg_m2, sv::col_zupelpos, raw,
                            message)) {
    message_box_kept(message);
    return;
  }
  // Quantised values can be compared exactly, which cscan_table relies on to find the ends of a
  // row.
  const std::vector<double> pos = quantise_positions(raw);
  rt::renew(sv::zupel_pos, static_cast<long>(pos.size()));
  for (std::size_t j = 0; j < pos.size(); ++j) sv::zupel_pos(static_cast<long>(j) + 1) = pos[j];

  const long nwf = sv::nwf;
  CscanWaveforms w;
  w.ti = to_vector(sv::ti, nwf);
  w.t = to_vector(sv::t, nwf);
  w.vel = to_vector(sv::vel, nwf);
  w.noise = to_vector(sv::mean_noise, nwf);
  // att1 counts waveforms and echoes from 1, so echo k goes to slot k - 1.
  w.att.assign(static_cast<std::size_t>(nwf), {0.0, 0.0, 0.0, 0.0});
  for (long i = 1; i <= nwf; ++i)
    for (int k = 1; k <= 4; ++k) w.att[static_cast<std::size_t>(i - 1)][k - 1] = sv::att1(i, k);
  CscanSettings s;
  s.x_incre = sv::x_incre;
  s.y_incre = sv::y_incre;
  s.reject_wfm = sv::reject_wfm;
  s.i_step_x = sv::i_step_x;
  // Waveforms after the last simulator time keep their position and state.
  std::vector<double> x_pos = to_vector(sv::x_pos, nwf), y_pos = to_vector(sv::y_pos, nwf),
                      flag_pos = to_vector(sv::flag_pos, nwf);
  int groups = 0;
  const std::string table =
      cscan_table(pos, to_vector(sv::timeg_m2, sv::nwfg_m2), w, s, x_pos, y_pos, flag_pos, groups);
  // The state takes the new positions before the file is tried, so they stay changed even if the
  // table is refused below.
  from_vector(x_pos, sv::x_pos);
  from_vector(y_pos, sv::y_pos);
  from_vector(flag_pos, sv::flag_pos);
  const fs::path table_path(std::string(rt::trim(sv::cscan_file)));
  // The output name is part of the path, so the result is checked against the data folder before
  // the write.
  if (const std::string problem = rt::outside_folder_problem(std::string(rt::trim(sv::fname(19))), table_path);
      !problem.empty()) {
    log_message("?? The C-scan table is not written: " + problem + ".", idd);
    message_box_kept("Cannot write the C-scan table: " + problem);
    return;
  }
  if (!rt::write_file_atomic(rt::Within(std::string(rt::trim(sv::fname(19)))), table_path, table)) {
    log_message("?? The C-scan table " + table_path.string() + " cannot be written.", idd);
    message_box_kept("Cannot write the C-scan table " + sv::cscan_file);
    return;
  }
  // The plot call gets the path of the table, not its text, so the table has to be on disk first.
  // A failed drawing is only logged; the table stays.
  if (gnuplot::gnuconfig101(sv::cscan_file) != gnuplot::run_ok)
    log_message("?? The C-scan maps could not be drawn", idd);
}

}  // namespace brenok

/*
 * Fills the form imain_brenok with the widgets of the ultrasonic main window and connects them to
 * the procedures that step, redraw and open datasets. Colours, positions and table options are kit
 * settings that apply to the widgets created after them, so the order of the calls decides how a
 * widget looks. The identifiers go into shared state variables, and a callback can be registered
 * only once its widget has filled its variable. Most callbacks pass through one of two wrappers
 * that check at press time whether a run is in progress or a usable dataset is loaded. The log
 * file is started afresh at the end.
 */
#include "ultrasonic/brenok_window.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/files.h"
#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "services/editbox_services.h"
#include "shell/guibox_windows.h"
#include "ultrasonic/brenok_cursor.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_open.h"
#include "ultrasonic/brenok_scales.h"
#include "ultrasonic/brenok_screen_units.h"
#include "ultrasonic/brenok_stepping.h"

namespace brenok {

namespace sv = state_variables;

namespace {

using Proc = void (*)(int);

// Callbacks that draw, step or analyse: nothing while a run is in progress
// or while no usable dataset is loaded.
kit::Callback view_action(Proc p) {
  // The tests sit inside the returned callback, so they are made at each press; made at
  // registration they would see the state before a dataset is loaded.
  return [p](int id) {
    if (busy() || !dataset_usable()) return;
    p(id);
  };
}

// View-only redraws (scales, graph lists) act during a run too, but only on
// a usable dataset.
kit::Callback view_only(Proc p) {
  return [p](int id) {
    if (!dataset_usable()) return;
    p(id);
  };
}

// One step button: label, offset of its x from the group start (sum of
// widths before it), width, line, identifier, procedure.
struct StepButton {
  // The table holds the address of the identifier, not its value: make_step_group writes the new
  // widget's number through it, and the callback loops in gui_brenok read it back.
  std::string_view label;
  double x_terms[3];  // widths (per cent) summed for the offset; 0 ends
  double width;
  int line;  // 1 or 2
  int* id;
  Proc proc;
};

// The offsets repeat the widths to the left on the same line: " -100" starts after 1.2, 1.8 and
// 2.3. A changed width has to be changed in the offsets of the buttons to its right too.
const std::array<StepButton, 8> kStartGroup{{
    {"L", {0, 0, 0}, 1.2, 1, &sv::i_adscal0_m1, adscal0_m1},
    {" -1", {1.2, 0, 0}, 1.8, 1, &sv::i_adscal1_m1, adscal1_m1},
    {" -10", {1.2, 1.8, 0}, 2.3, 1, &sv::i_adscal2_m1, adscal2_m1},
    {" -100", {1.2, 1.8, 2.3}, 2.5, 1, &sv::i_adscal3_m1, adscal3_m1},
    {"R", {0, 0, 0}, 1.2, 2, &sv::i_adscal00_m1, adscal00_m1},
    {"+1", {1.2, 0, 0}, 1.8, 2, &sv::i_adscal11_m1, adscal11_m1},
    {"+10", {1.2, 1.8, 0}, 2.3, 2, &sv::i_adscal22_m1, adscal22_m1},
    {"+100", {1.2, 1.8, 2.3}, 2.5, 2, &sv::i_adscal33_m1, adscal33_m1},
}};
const std::array<StepButton, 8> kEndGroup{{
    {"L", {0, 0, 0}, 1.2, 1, &sv::i_adscal0_2_m1, adscal0_2_m1},
    {" -1", {1.2, 0, 0}, 1.8, 1, &sv::i_adscal1_2_m1, adscal1_2_m1},
    {" -10", {1.2, 1.8, 0}, 2.3, 1, &sv::i_adscal2_2_m1, adscal2_2_m1},
    {" -100", {1.2, 1.8, 2.3}, 2.5, 1, &sv::i_adscal3_2_m1, adscal3_2_m1},
    {"R", {0, 0, 0}, 1.2, 2, &sv::i_adscal00_2_m1, adscal00_2_m1},
    {"+1", {1.2, 0, 0}, 1.8, 2, &sv::i_adscal11_2_m1, adscal11_2_m1},
    {"+10", {1.2, 1.8, 0}, 2.3, 2, &sv::i_adscal22_2_m1, adscal22_2_m1},
    {"+100", {1.2, 1.8, 2.3}, 2.5, 2, &sv::i_adscal33_2_m1, adscal33_2_m1},
}};

// The eight view scales, top to bottom.
struct Scale {
  std::string_view label;
  double min, max;
  double* value;
  int decimals;
  int* id;
};
const Scale* scales() {
  // The row order counts: gui_brenok gives the first two rows a step of 0.1 and the others 1, and
  // takes the maximum of the last row from dt_rescale instead of the 0 here.
  static const Scale s[8] = {
      {"Waveform X min", -5, 40, &sv::lb_of, 1, &sv::i_lb_of},
      {"Waveform X max", -5, 40, &sv::rb_of, 1, &sv::i_rb_of},
      {"Waveform  Y scale", 1, 600, &sv::rb_of2, 0, &sv::i_rb_of2},
      {"Spectrum X min", 0, 50, &sv::d_zospecl, 0, &sv::i_zospecl},
      {"Spectrum X max", 1, 50, &sv::d_zospec, 0, &sv::i_zospec},
      {"Spectrum Y min", -10, 10, &sv::d_zospecy, 0, &sv::i_zospecy},
      {"Spectrum Y max", -10, 10, &sv::d_zospeca, 0, &sv::i_zospeca},
      {"ZOOM GRAPH (%)", 0, 0, &sv::d_rescale, 0, &sv::i_rescale},  // max: dt_rescale
  };
  return s;
}

void white_back() { kit::swgclr(sv::rr14, sv::gg14, sv::bb14, "BACK"); }
void grey_back() { kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK"); }

void table_options(std::string_view border, std::string_view type) {
  kit::swgopt("OFF", "EDIT");
  kit::swgopt(border, "BORDER");
  kit::swgopt("NONE", "HEADER");
  kit::swgtyp(type, "TABLE");
}

void make_step_group(int form, const std::array<StepButton, 8>& group, int b, int y3) {
  for (const StepButton& s : group) {
    // Each width is turned into whole pixels before it is added, so a button starts where the one
    // before it ends; converting the sum in one go could be a pixel off.
    int x = b;
    for (double w : s.x_terms)
      if (w > 0) x += X(w);
    // The second line starts Y(2.1) below the first, which leaves a narrow gap under buttons of
    // height Y(2.0).
    kit::swgwin(x, s.line == 1 ? y3 : y3 + Y(2.1), X(s.width), Y(2.0));
    *s.id = kit::wgpbut(form, s.label);
  }
}

void start_message(int idd) {
  // A folder that cannot be made raises no exception here; ec is not looked at.
  std::error_code ec;
  const std::filesystem::path log(std::string(rt::trim(sv::c_logfile3)));
  if (log.has_parent_path()) std::filesystem::create_directories(log.parent_path(), ec);
  {
    // Replace mode drops the lines of an earlier session. The file is closed before feed_live3
    // runs, so the welcome line is already written by then.
    rt::TextWriter out(log, rt::TextWriter::Mode::Replace);
    out.put("Welcome to K O L V A " + rt::pad(sv::version, 8)).put("\n");
    out.close();
  }
  feed_live3(idd);
  show_status("Load File by pressing open", idd);
}

}  // namespace

// The proportion uses whole-number division: a height of 720 gives 10 pixels, 600 gives 8, which
// is raised to 9. A height of 0 or below counts as the full area and gives 15.
void font_set(int) {
  if (sv::ope_system == 1)
    sv::charfont4 = "-bitstream-bitstream charter-bold-r-normal--10-0-0-0-p-0-adobe-standard";
  else if (sv::ope_system == 2)
    // 15 pixels on the full area; on the smaller area of a small screen
    // in proportion, so that the texts fit their widgets.
    sv::charfont4 = "-bitstream-bitstream charter-bold-r-normal--" +
                    std::to_string(sv::i_ny >= 1079 || sv::i_ny <= 0 ? 15 : std::max(9, 15 * sv::i_ny / 1079)) +
                    "-0-0-0-p-0-adobe-standard";
}

// Draws into ilogo, so it has to run after gui_brenok has created that area.
void display_logo_linux(int) {
  if (sv::ope_system == 2) guibox::displaylogo1(sv::ilogo);
}

void message_show(int idd) { switch_ascan(idd); }

// Builds only the contents: the form itself must already exist, with its identifier in
// imain_brenok.
void gui_brenok(int idd) {
  const int form = sv::imain_brenok;
  // A press the window drops while it waits for an outside program is said
  // on the status line and in the log, so that it does not look taken.
  kit::on_press_dropped([](const std::string& text) {
    show_status(text);
    log_message("$$ " + text);
  });
  // The gnuplot fit log of the installation directory is started afresh.
  std::error_code ec;
  // With the error code argument an absent or locked fit.log raises no exception, and the window
  // is built all the same.
  std::filesystem::remove(std::filesystem::path(std::string(rt::trim(sv::kolva_direc))) / "fit.log", ec);

  grey_back();
  sv::ixpos = X(0.5);
  sv::iypos = Y(2.0);
  sv::spac = Y(3.5);
  sv::d_scsi = 6.0;
  font_set(idd);
  kit::swgfnt(rt::trim(sv::charfont4), Y(1.6));

  // Copies are kept because iypos is overwritten further down, while later widgets still count
  // from this first corner.
  const int x0 = sv::ixpos, y0 = sv::iypos;
  white_back();
  kit::swgwin(x0, y0, X(27), Y(3.0));
  sv::i_open = kit::wgpbut(form, "OPEN");
  // Connected without a wrapper: OPEN has to work while no dataset is loaded.
  kit::swgcbk(sv::i_open, [](int id) { maingui_1(id); });

  grey_back();
  table_options("NONE", "AUTO");
  const double log_width[] = {100.0};
  kit::swgray(log_width, 1, "TABLE");
  kit::swgwin(x0, y0 + Y(3.5), X(27), Y(32));
  sv::i_table1_log = kit::wgtbl(form, sv::length_command, 1);
  kit::swgtbi(sv::i_table1_log, sv::nclr_grey, -1, -1, "FORE");
  kit::swgtbi(sv::i_table1_log, sv::nclr_black, -1, -1, "BACK");

  const double status_width[] = {50.9};
  kit::swgray(status_width, 1, "TABLE");
  kit::swgwin(x0, y0 + Y(36), X(27), Y(2.5));
  sv::i_table1_log1 = kit::wgtbl(form, sv::length_command1, 1);
  kit::swgtbi(sv::i_table1_log1, sv::nclr_black, -1, -1, "FORE");
  kit::swgtbi(sv::i_table1_log1, sv::nclr_background, -1, -1, "BACK");

  white_back();
  kit::swgtyp("HORI", "PBAR");
  kit::swgopt("SMOOTH", "PBAR");
  kit::swgopt("NOLABEL", "PBAR");
  kit::swgclr(110.0 / 255.0, 159.0 / 255.0, 207.0 / 255.0, "PBAR");
  // The bars lie directly under one another, each Y(0.6) high and Y(0.6) below the last, and run
  // from 0 to 100.
  int* bars[] = {&sv::id_progress, &sv::id_progress1, &sv::id_progress2};
  for (int k = 0; k < 3; ++k) {
    kit::swgwin(x0, y0 + Y(39) + k * Y(0.6), X(27), Y(0.6));
    *bars[k] = kit::wgpbar(form, 0, 100, 1);
  }

  kit::swgwin(x0, y0 + Y(41), X(27), Y(3.2));
  sv::imes = kit::wgdlis(form, sv::list_of_ascan, 1);
  // The two graph lists share one row, each taking half of the X(27) width of the column.
  kit::swgwin(x0, y0 + Y(41) + Y(3.5), X(13.5), Y(3.5));
  sv::id_choose_graph = kit::wgdlis(form, sv::choose_graph, sv::i_choose_graph);
  kit::swgwin(x0 + X(13.5), y0 + Y(41) + Y(3.5), X(13.5), Y(3.5));
  sv::id_choose_graph2 = kit::wgdlis(form, sv::choose_graph3, sv::i_choose_graph2);

  // Quality-flag tables.
  const int y1 = y0 + Y(42) + 2 * Y(3.5) + Y(0.2);
  grey_back();
  sv::nclr = kit::intrgb(sv::rr, sv::gg, sv::bb);
  table_options("BOTH", "NOSCROLL");
  const double six[] = {-16.667, -16.667, -16.667, -16.667, -16.667, -16.667};
  kit::swgray(six, 6, "TABLE");
  // Starts 5 pixels above y1, while the second table is placed from y1 itself; this leaves a
  // 5-pixel gap between the two.
  kit::swgwin(x0, y1 - 5, X(27), Y(4.13));
  sv::i_table_flag = kit::wgtbl(form, 2, 6);
  for (int c = 1; c <= 6; ++c) {
    kit::swgtbs(sv::i_table_flag, sv::c_table_flag3(c), 1, c, "VALUE");
    kit::swgtbi(sv::i_table_flag, sv::nclr_grey, 1, c, "BACK");
  }
  // The I8 format pads the number to eight characters, so the blanks are taken out before it goes
  // into the cell.
  std::string two = fmtl("(1I8)", 2);
  editbox::remove_spaces(two, static_cast<int>(two.size()));
  kit::swgtbs(sv::i_table_flag, rt::trim(two), 2, 1, "VALUE");
  kit::swgtbi(sv::i_table_flag, sv::nclr_grey, 2, 1, "BACK");
  sv::nclr = kit::intrgb(sv::rr, sv::gg, sv::bb);
  const double four[] = {-25.0, -25.0, -25.0, -25.0};
  kit::swgray(four, 4, "TABLE");
  // Six columns on X(27) and four on X(18) are both X(4.5) wide, so these four stand under columns
  // 3 to 6 of the table above.
  kit::swgwin(x0 + X(9.0), y1 + Y(4.13), X(18), Y(4.13));
  sv::i_table_flag1 = kit::wgtbl(form, 2, 4);
  for (int c = 1; c <= 4; ++c) {
    kit::swgtbs(sv::i_table_flag1, sv::c_table_flag1(c), 1, c, "VALUE");
    kit::swgtbi(sv::i_table_flag1, sv::nclr_grey, 1, c, "BACK");
  }

  // Step buttons.
  const int y3 = Y(75.5) - X(10.0) + 2 * Y(1.4) + Y(4.9);
  sv::iypos = y3;
  // Adds up to 8.6 per cent, just right of the logo, which ends at 0.5 + 7.8125 = 8.3125.
  const int b = X(0.5) + X(1.2) + X(1.8) + X(2.3) + X(2.8);
  white_back();
  make_step_group(form, kStartGroup, b, y3);
  make_step_group(form, kEndGroup, b + X(10.5) + 15, y3);

  grey_back();
  // Both sides use X, which keeps the logo area square on any screen shape.
  kit::swgwin(x0, Y(75.5) - X(10.0) - 20, X(7.8125), X(7.8125));
  sv::ilogo = kit::wgdraw(form);
  // The GET VALUE row begins Y(3.6) below the common base and is Y(3.0) high, so it ends at
  // Y(6.6), above the step buttons at Y(7.7).
  const int y2 = Y(75.5) - X(10.0) + 2 * Y(1.8);
  sv::iypos = y2;
  sv::spac = Y(3.2);

  white_back();
  kit::swgwin(x0 + X(8.0), y2, X(6.0), Y(3.0));
  sv::igetvalue1 = kit::wgpbut(form, "GET VALUE");
  kit::swgcbk(sv::igetvalue1, view_action(doplot_1));
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "LTEXT");
  kit::swgclr(63.0 / 255.0, 63.0 / 255.0, 63.0 / 255.0, "BACK");
  kit::swgclr(110.0 / 255.0, 159.0 / 255.0, 207.0 / 255.0, "FORE");
  kit::swgwin(x0 + X(8.0) + X(6.5), y2, X(6.0), Y(3.0));
  sv::igetvalx = kit::wgltxt(form, "", sv::cgetvalx, 100);
  kit::swgwin(x0 + X(8.0) + 2 * X(6.5), y2, X(6.0), Y(3.0));
  sv::igetvaly = kit::wgltxt(form, "", sv::cgetvaly, 100);
  // Back to black, so that the widgets below do not take over the blue of the read-outs.
  kit::swgclr(0.0, 0.0, 0.0, "FORE");

  grey_back();
  kit::swgwin(X(28), y0, X(28), Y(34));
  sv::icwa = kit::wgdraw(form);
  kit::swgwin(X(28), y0 + Y(34), X(28), Y(34));
  sv::iatt = kit::wgdraw(form);

  kit::swgopt("TRACK", "SCROLL");
  kit::swgclr(1.0, 1.0, 1.0, "SCROLL");
  const Scale* s = scales();
  for (int k = 0; k < 8; ++k) {
    // The two waveform X limits show one decimal and move by 0.1; the others show whole numbers
    // and move by 1. The step has to be set before the scale is created.
    kit::swgstp(k < 2 ? 0.1 : 1.0);
    kit::swgwin(X(29) + X(28), y0 + k * Y(6.0), X(12), Y(6.0));
    // dt_rescale is read at this moment, so it must hold its value before the window is built.
    const double max = k == 7 ? sv::dt_rescale : s[k].max;
    *s[k].id = kit::wgscl(form, s[k].label, s[k].min, max, *s[k].value, s[k].decimals);
  }

  // Callbacks, in the order the window registers them.
  for (const StepButton& sb : kEndGroup) kit::swgcbk(*sb.id, view_action(sb.proc));
  for (const StepButton& sb : kStartGroup) kit::swgcbk(*sb.id, view_action(sb.proc));
  kit::swgcbk(sv::id_choose_graph, view_only(change_graph));
  kit::swgcbk(sv::id_choose_graph2, view_only(change_graph2));
  kit::swgcbk(sv::i_rb_of2, view_only(zoom_waveform2));
  kit::swgcbk(sv::i_lb_of, view_only(zoom_waveforml));
  kit::swgcbk(sv::i_rb_of, view_only(zoom_waveform));
  kit::swgcbk(sv::i_rescale, view_only(sub_rescale));
  // The four spectrum limits share one procedure, which redraws for whichever of them moved.
  kit::swgcbk(sv::i_zospec, view_only(zoom_spectrum));
  kit::swgcbk(sv::i_zospecl, view_only(zoom_spectrum));
  kit::swgcbk(sv::i_zospecy, view_only(zoom_spectrum));
  kit::swgcbk(sv::i_zospeca, view_only(zoom_spectrum));
  // Only a run in progress blocks the file list; unlike the other lists it does not ask for a
  // usable dataset, so a file can be chosen while none is loaded.
  kit::swgcbk(sv::imes, [](int id) {
    if (!busy()) message_show(id);
  });

  start_message(idd);
}

}  // namespace brenok

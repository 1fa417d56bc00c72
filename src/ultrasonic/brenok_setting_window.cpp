// The Setting window: form, controls, tables and row rules (see the header).
#include "ultrasonic/brenok_setting_window.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "services/editbox_services.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_menus.h"
#include "ultrasonic/brenok_parameters.h"
#include "ultrasonic/brenok_readback.h"
#include "ultrasonic/brenok_redraw.h"
#include "ultrasonic/brenok_reference.h"
#include "ultrasonic/brenok_scan_start.h"
#include "ultrasonic/brenok_screen_units.h"
#include "ultrasonic/brenok_setting_numbers.h"

namespace brenok {

namespace sv = state_variables;

namespace {

// Both tables are built with this many rows. Table 1 fills all of them, while table 2 has texts
// for 16 and keeps the rest painted out.
constexpr int kSettingRows = 22;

// One row of a table: its label, and the text shown as its value with the
// text's declared length (nullptr: a fixed value).
struct Row {
  std::string_view label;
  // Points into the shared state and is not owned. Section rows hold nullptr, so code that walks
  // table 1 has to test it before reading through it.
  std::string* value;
  // Characters of the text that shown_value puts in the cell. fill_tables repeats some of these
  // lengths as literals, so the two places must change together.
  std::size_t length;
  std::string_view fixed;  // value of rows without a text
};

// The position in the array is the row number: entry k is row k + 1. The row rules below name rows
// by literal number (3 to 5, 7, 8, 9 to 16, 17, 18), so inserting or moving an entry means
// changing those numbers too.
const std::array<Row, kSettingRows>& table1_rows() {
  static const std::array<Row, kSettingRows> rows{{
      {" CONFIGURATION PARAMETERS", nullptr, 0, ""},
      {" Sample thickness (mm)", &sv::cei, 6, ""},
      {" Reference grain size at T_0 (um) ", &sv::cspec0, 20, ""},
      {" Reference temperature T_0 (C) ", &sv::c_scan_t_ref, 8, ""},
      {" Reference waveform number (#)", &sv::crwn, 6, ""},
      {" Echo number (#)", &sv::cren, 6, ""},
      {" Minimum frequency (MHz)", &sv::c_fmin_request, 6, ""},
      {" Maximum frequency (MHz)", &sv::cfilth, 6, ""},
      {"ADVANCED PARAMETERS", nullptr, 0, " "},
      {" Minimum signal to noise ratio (#)", &sv::c_th_sn, 10, ""},
      {" Maximum error on fitting (%)", &sv::c_th_err, 10, ""},
      {" Number of echoes used for delay", &sv::c_next_echo, 10, ""},
      {" Minimum frequency scanned", &sv::c_fminscan, 10, ""},
      {" Maximum frequency scanned", &sv::c_fmaxscan, 10, ""},
      {" Length Ascan (us)", &sv::c_max_twi, 10, ""},
      {" Minimum number of spectrum points ", &sv::c_point_to_fit, 6, ""},
      {" Sample width or diameter (mm)", &sv::cwi, 6, ""},
      {" MATERIAL PROPERTIES ", nullptr, 0, "  "},
      {" Density (g/cm3)", &sv::cmat1, 100, ""},
      {" Young Modulus (GPa)", &sv::cmat5, 100, ""},
      {" Coef. Linear Expansion (C-1)", &sv::cmat4, 100, ""},
      {" Temperature Dep. Velocity .1e-4 (C-1)", &sv::c_temp_dep_vel, 10, ""},
  }};
  return rows;
}

// Table 2, rows 1 to 16 (rows 17 to 22 are empty and hidden).
const std::array<Row, 16>& table2_rows() {
  // Rows 1 to 12 must each have a text, because refresh_setting_window reads through their
  // pointers without a null test. Row 13, the section title, is the first without one and lies
  // just past that loop.
  static const std::array<Row, 16> rows{{
      {" Automatic Synchronisation (Y:1, N:0)", &sv::c_sync_auto, 20, ""},
      {" Manual synchronisation threshold (V)", &sv::c_sync_man, 10, ""},
      {" Pitch Catch Configuration (Y:1, N:0)", &sv::c_pitch, 20, ""},
      {" Delay Window Pitch Catch (us)", &sv::c_pitch_windleft, 20, ""},
      {" Width Window Pitch Catch (us)", &sv::c_ws_pitch, 20, ""},
      {" Severity for confidence level", &sv::c_severity, 255, ""},
      {" Ratio Spectrum LowFreqBound(MHz)", &sv::c_f_low_pitch, 10, ""},
      {" Ratio Spectrum HighFreqBound(MHz)", &sv::c_f_high_pitch, 10, ""},
      {" Fix sound velocity (Y:1, N:0)", &sv::c_fix_velocity, 10, ""},
      {" Constant velocity (mm/us)", &sv::c_const_velocity, 10, ""},
      {" Silencing generation bang (us)", &sv::c_up, 10, ""},
      {" Wavefrom averaging", &sv::crave, 5, ""},
      {" CALIBRATIONS ", nullptr, 0, ""},
      {" Degree of inhomogeneity", &sv::ceps_l, 15, ""},
      {" Temperature dependance factor", &sv::cgamma_fac, 15, ""},
      {" Temperature dependance offset", &sv::cgamma_exp, 15, ""},
  }};
  return rows;
}

// A number other than 2 selects table 1.
int table_id(int table) { return table == 2 ? sv::id_deep_option_sel2 : sv::id_deep_option_sel; }

// The flag is raised by windowing_option before the widgets are filled and lowered once the event
// loop returns. Procedures that can also run without the window test it before they use a widget
// identifier.
bool window_open() { return sv::windows_option_criteria == 1; }

// Callback wrappers: the read-back controls act only on a usable dataset and
// never while a run is in progress (STOP acts always).
using Proc = void (*)(int);
// The busy test runs at each event and not at registration, so a callback registered once while
// idle is still refused during a later run. Menu entries and SAVE use this wrapper because it does
// not ask for a usable dataset.
kit::Callback when_idle(Proc p) {
  return [p](int id) {
    if (busy()) return;
    p(id);
  };
}
kit::Callback when_usable(Proc p) {
  return [p](int id) {
    if (busy() || !dataset_usable()) return;
    p(id);
  };
}

// The value text of a row as the window first writes it: trailing blanks
// removed, except the reference grain size and temperature, written whole.
std::string shown_value(const Row& r) {
  if (r.value == nullptr) return std::string(rt::trim(r.fixed));
  // The test compares addresses, so it picks these two state texts whatever they contain. A grain
  // size text "12" is cut to 20 characters and then filled with blanks back to 20.
  if (r.value == &sv::cspec0 || r.value == &sv::c_scan_t_ref)
    return rt::pad(rt::cut(*r.value, r.length), r.length);
  return std::string(rt::trim(rt::cut(*r.value, r.length)));
}

// The size and colour are set once and serve the four buttons. The identifiers go into the state,
// where register_callbacks finds them.
void build_buttons() {
  kit::swgsiz(X(5.5), Y(3.2));
  kit::swgclr(sv::rr14, sv::gg14, sv::bb14, "BACK");
  const std::array<std::pair<std::string_view, int*>, 4> buttons{{{"UPDATE", &sv::i_deep_option_update},
                                                                  {"SUBMIT", &sv::i_deep_option_ok},
                                                                  {"SAVE", &sv::i_save},
                                                                  {"STOP", &sv::i_stop_process}}};
  for (std::size_t k = 0; k < buttons.size(); ++k) {
    // The step equals the button width, so the buttons stand edge to edge: offsets 0, 1, 2 and 3
    // times X(5.5).
    kit::swgpos(sv::ixpos + static_cast<int>(k) * X(5.5), sv::iypos);
    *buttons[k].second = kit::wgpbut(sv::i_opt_win, buttons[k].first);
  }
}

// The scan-type box and the two toggles share the line under the buttons, and seven lists fill a
// grid on the three lines below it. Each control starts from the choice held in the state, which
// is why the stored parameters have to be read first.
void build_choices() {
  const double grey = 240.0 / 255.0;
  kit::swgclr(grey, grey, grey, "BACK");
  kit::swgpos(sv::ixpos, sv::iypos + sv::spac + 5);
  kit::swgsiz(X(9), Y(3.2));
  sv::id_scan_calc = kit::wgbox(sv::i_opt_win, rt::trim(sv::scan_type), sv::i_scan_calc);
  kit::swgsiz(X(5), Y(3.2));
  kit::swgpos(sv::ixpos + X(10.7), sv::iypos + sv::spac + 5);
  sv::i_adv_view = kit::wgbut(sv::i_opt_win, "Advanced", sv::adv_view);
  kit::swgpos(sv::ixpos + X(10.7) + X(5), sv::iypos + sv::spac + 5);
  sv::i_show_decay = kit::wgbut(sv::i_opt_win, "Decay", sv::show_decay);

  kit::swgclr(sv::rr14, sv::gg14, sv::bb14, "BACK");
  kit::swgsiz(X(11), Y(3.5));
  auto list = [](int column, int line, std::string_view items, int choice) {
    kit::swgpos(sv::ixpos + column * X(11), sv::iypos + line * sv::spac + 5);
    return kit::wgdlis(sv::i_opt_win, items, choice);
  };
  // The order of the items gives i_mode_calc its meaning: 1 is the elastic modulus and 2 the grain
  // size. The row rules test these numbers, so the items cannot be reordered alone.
  sv::id_mode_calc = list(0, 2, " Elastic Modulus | Grain size ", sv::i_mode_calc);
  iplo = list(1, 2, " Plot time | Plot temperature ", sv::var);
  sv::id_listmethod1 = list(2, 2, rt::trim(sv::listmethod1), sv::cent_temp);
  sv::id_mat = list(0, 3, rt::trim(sv::listmat), sv::temp_mat);
  // Item 1 makes `is` 1 (automatic thickness) and item 2 makes it 2 (dilatometer). set_mask_option
  // shows the sample width, row 17, only for 2.
  sv::id_dil = list(1, 3, " Thickness auto | Dilatometer ", sv::is);
  sv::id_gsmet = list(0, 4, rt::trim(sv::c_gscalib), sv::gsmet_t);
  sv::id_ref_select = list(1, 4, rt::trim(sv::c_ref_select), sv::i_ref_select);
}

int build_table(int x, int y) {
  // The widths live in the shared state and this function runs twice per window, so the array left
  // by the previous call is released before it is allocated again.
  sv::colwidth.release();
  sv::colwidth.allocate(2);
  sv::colwidth(1) = -80.0;
  sv::colwidth(2) = -20.0;
  kit::swgfnt(rt::trim(sv::charfont4), Y(1.6));
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
  kit::swgpos(x, y);
  kit::swgsiz(X(19), Y(50));
  kit::swgopt("ON", "EDIT");
  kit::swgopt("BOTH", "BORDER");
  kit::swgopt("NONE", "HEADER");
  kit::swgtyp("NOSCROLL", "TABLE");
  kit::swgstp(1.0);
  kit::swgray(&sv::colwidth(1), 2, "TABLE");
  const int id = kit::wgtbl(sv::i_opt_win, kSettingRows, 2);
  // Kept in the state because show_setting_row repaints label cells with it long after the table
  // is built.
  sv::nclr = kit::intrgb(sv::rr, sv::gg, sv::bb);
  for (int r = 1; r <= kSettingRows; ++r) {
    kit::swgtbi(id, sv::nclr, r, 1, "BACK");
    kit::swgtbi(id, sv::nclr_white, r, 2, "BACK");
  }
  // With ope_system 2 one call aligns the whole table left. With 1 the labels go left and the
  // values to the centre. For other values neither is done and the kit's own alignment stays.
  if (sv::ope_system == 2) {
    kit::swgtbs(id, "LEFT", -1, -1, "ALIGN");
  } else if (sv::ope_system == 1) {
    kit::swgtbs(id, "LEFT", -1, 1, "ALIGN");
    kit::swgtbs(id, "CENTER", -1, 2, "ALIGN");
  }
  return id;
}

// Both tables must exist, since their identifiers are read from the state. Rows are only given
// their texts and first colours here; the row rules that run afterwards decide which of them stay
// visible.
void fill_tables() {
  // This changes the state texts themselves and not just what is shown. c_scan_ti_ref is included
  // although no row of the tables points to it, because row 4 stands for the reference time in
  // reference mode 1.
  for (std::string* s : {&sv::cei, &sv::cwi, &sv::c_th_sn, &sv::c_th_err, &sv::cfilth, &sv::c_scan_ti_ref}) {
    const int len = s == &sv::cei || s == &sv::cwi || s == &sv::cfilth ? 6 : s == &sv::c_scan_ti_ref ? 8 : 10;
    editbox::remove_spaces(*s, len);
    *s = std::string(rt::trim(*s));
  }
  const int t1 = sv::id_deep_option_sel, t2 = sv::id_deep_option_sel2;
  for (int r = 1; r <= kSettingRows; ++r) {
    const Row& row = table1_rows()[r - 1];
    kit::swgtbs(t1, row.label, r, 1, "VALUE");
    kit::swgtbs(t1, shown_value(row), r, 2, "VALUE");
  }
  // The three section titles of table 1. Row 9 is painted again by set_advanced_view, which hides
  // it or restores it as a header.
  for (int r : {1, 9, 18}) {
    kit::swgtbi(t1, sv::nclr_grey, r, 1, "BACK");
    kit::swgtbi(t1, sv::nclr_grey, r, 2, "BACK");
  }
  // Stops at 16, the size of the array behind table 2. Running to kSettingRows as above would read
  // past its end.
  for (int r = 1; r <= 16; ++r) {
    const Row& row = table2_rows()[r - 1];
    kit::swgtbs(t2, row.label, r, 1, "VALUE");
    kit::swgtbs(t2, shown_value(row), r, 2, "VALUE");
  }
  // Row 16 has just been filled and is painted out with the empty rows. showcalibparameters runs
  // later and brings it back when gsmet_t is 3.
  for (int r = 16; r <= kSettingRows; ++r) hide_setting_row(2, r);
}

// Runs after the controls and tables are built, because each call needs an identifier stored by
// then. Choices go straight to the read-back, whereas an edit in a table only sets the UPDATE
// marker, so typed values wait for UPDATE.
void register_callbacks() {
  kit::swgcbk(sv::i_save, when_idle(savefile));
  kit::swgcbk(sv::i_stop_process, [](int id) { stop_process(id); });
  kit::swgcbk(sv::id_scan_calc, when_usable(readwindowing));
  kit::swgcbk(sv::id_mode_calc, when_usable(readwindowing));
  kit::swgcbk(iplo, when_usable(doplot));
  kit::swgcbk(sv::id_deep_option_sel, [](int id) { need_update(id); });
  kit::swgcbk(sv::id_deep_option_sel2, [](int id) { need_update(id); });
  kit::swgcbk(sv::id_dil, when_usable(readwindowing));
  kit::swgcbk(sv::id_mat, when_usable(readwindowing));
  kit::swgcbk(sv::id_gsmet, when_usable(readwindowing));
  kit::swgcbk(sv::i_adv_view, when_idle(set_advanced_view));
  kit::swgcbk(sv::i_show_decay, when_usable(set_show_decay));
  kit::swgcbk(sv::id_ref_select, when_usable(set_ref_select));
  kit::swgcbk(sv::id_listmethod1, when_usable(sub_set_win_auto));
  kit::swgcbk(sv::i_deep_option_update, when_usable(readwindowing));
  kit::swgcbk(sv::i_deep_option_ok, [](int id) { scan_start(id); });  // says so itself when busy
  kit::swgcbk(sv::i_opt_win2, when_idle(create_default));
  kit::swgcbk(sv::i_opt_win4, when_idle(read_lastused));
  kit::swgcbk(sv::i_opt_win3, when_idle(reset_default));
}

}  // namespace

// ---------------------------------------------------------------- cells and rows

void write_setting_cell(int table, int row, std::string_view text) {
  if (!window_open()) return;
  // The text is not cut to the row's length here, unlike the first filling through shown_value.
  kit::swgtbs(table_id(table), rt::trim(text), row, 2, "VALUE");
}

void read_setting_cell(int table, int row, std::string& text, std::size_t length) {
  if (!window_open()) return;
  // A line break pasted into a cell would split its line of the parameter
  // files and shift every later key: it reads as a blank.
  text = setting_cell_text(kit::gwgtbs(table_id(table), row, 2), length);
}

void read_setting_list(int id, int& choice) {
  if (!window_open()) return;
  // The scan type is the one choice built as a box and needs the box query; the other identifiers
  // passed here belong to lists.
  choice = id == sv::id_scan_calc ? kit::gwgbox(id) : kit::gwglis(id);
}

// Restores the text colour as well as the background, because hide_setting_row changes both. With
// the background alone, the text of a row hidden before would stay invisible.
void show_setting_row(int table, int row) {
  const int id = table_id(table);
  kit::swgtbi(id, sv::nclr, row, 1, "BACK");
  kit::swgtbi(id, sv::nclr_white, row, 2, "BACK");
  kit::swgtbi(id, sv::nclr_black1, row, 1, "FORE");
  kit::swgtbi(id, sv::nclr_black1, row, 2, "FORE");
}

// Only colours change. The cell keeps its text, so a hidden row can still be written and read, and
// shows its current value when it comes back.
void hide_setting_row(int table, int row) {
  const int id = table_id(table);
  for (int c = 1; c <= 2; ++c) {
    kit::swgtbi(id, sv::nclr_background, row, c, "BACK");
    kit::swgtbi(id, sv::nclr_background, row, c, "FORE");
  }
}

void header_setting_row(int table, int row, bool black_text) {
  const int id = table_id(table);
  for (int c = 1; c <= 2; ++c) {
    kit::swgtbi(id, sv::nclr_grey, row, c, "BACK");
    // Without black_text the text colour is left alone, so a row that was hidden before would keep
    // its text in the window background colour.
    if (black_text) kit::swgtbi(id, sv::nclr_black1, row, c, "FORE");
  }
}

// Row 5 is the reference waveform, which counts only in grain-size mode with ref_null 0. In mode 1
// it is hidden whatever ref_null is; a mode other than 1 or 2 leaves the row as it was.
void recolour_reference_row(int) {
  if (sv::ref_null == 0 && sv::i_mode_calc == 2) show_setting_row(1, 5);
  else if (sv::i_mode_calc == 1 || (sv::ref_null == 1 && sv::i_mode_calc == 2)) hide_setting_row(1, 5);
}

// ref_null records how the reference is given: 1 for a grain size with a temperature or time
// (modes 1 and 2), 0 for a waveform number (mode 3). recolour_reference_row and set_mask_option
// read it later, so this has to run when the mode changes.
void reference_labelling(int) {
  const int t1 = sv::id_deep_option_sel;
  if (sv::i_ref_select == 1 || sv::i_ref_select == 2) {
    sv::ref_null = 1;
    const bool by_time = sv::i_ref_select == 1;
    kit::swgtbs(t1, by_time ? " Reference grain size at t_0 (um) " : " Reference grain size at T_0 (um) ", 3,
                1, "VALUE");
    kit::swgtbs(t1, rt::pad(rt::cut(sv::cspec0, 20), 20), 3, 2, "VALUE");
    kit::swgtbs(t1, by_time ? " Reference time t_0 (s) " : " Reference temperature T_0 (C) ", 4, 1, "VALUE");
    show_setting_row(1, 4);
    hide_setting_row(1, 5);
  } else if (sv::i_ref_select == 3) {
    // Row 3 is not touched in this mode, since its visibility then depends on the calibration
    // choice and is decided in set_mask_option.
    sv::ref_null = 0;
    hide_setting_row(1, 4);
    show_setting_row(1, 5);
  }
}

void refresh_setting_window(bool advanced) {
  if (!window_open()) return;
  if (advanced) kit::swgbut(sv::i_adv_view, sv::adv_view);
  kit::swgbox(sv::id_scan_calc, sv::i_scan_calc);
  kit::swglis(sv::id_mode_calc, sv::i_mode_calc);
  kit::swglis(iplo, sv::var);
  kit::swglis(sv::id_dil, sv::is);
  kit::swglis(sv::id_ref_select, sv::i_ref_select);
  kit::swglis(sv::id_mat, sv::temp_mat);
  kit::swglis(sv::id_gsmet, sv::gsmet_t);
  for (int r = 1; r <= kSettingRows; ++r) {
    const Row& row = table1_rows()[r - 1];
    // The null test skips the section rows 1, 9 and 18. Because row 1 is skipped, an UPDATE marker
    // in its value cell survives a refresh.
    if (row.value != nullptr) write_setting_cell(1, r, *row.value);
  }
  // Ends at 12 because row 13 has no text to read through.
  for (int r = 1; r <= 12; ++r) write_setting_cell(2, r, *table2_rows()[r - 1].value);
}

// ---------------------------------------------------------------- row rules

void set_mask_option(int) {
  if (sv::i_scan_calc == 1) {
    show_setting_row(1, 7);
    show_setting_row(1, 8);
  } else if (sv::i_scan_calc == 2) {
    hide_setting_row(1, 7);
    hide_setting_row(1, 8);
  }

  // Waveform reference in grain-size mode: calibration 1 hides the reference grain size,
  // calibration 2 shows it, and both replace row 4 by row 5. With calibration 3 nothing is
  // repainted here, so rows 3 and 4 keep their last state.
  if (sv::i_mode_calc == 2 && sv::i_ref_select == 3) {
    if (sv::gsmet_t == 1 || sv::gsmet_t == 2) {
      if (sv::gsmet_t == 1) hide_setting_row(1, 3);
      else show_setting_row(1, 3);
      hide_setting_row(1, 4);
      show_setting_row(1, 5);
    }
  } else if (sv::i_mode_calc == 2 && (sv::i_ref_select == 1 || sv::i_ref_select == 2)) {
    show_setting_row(1, 3);
    show_setting_row(1, 4);
    hide_setting_row(1, 5);
  } else if (sv::i_mode_calc == 1) {
    for (int r : {3, 4, 5}) hide_setting_row(1, r);
  }

  // Comes last because it has the final word on row 5. For example, with `is` 2 and ref_null 0 the
  // row ends up shown even if the block above has hidden it.
  if (sv::is == 1) {
    hide_setting_row(1, 17);
    recolour_reference_row(0);
  } else if (sv::is == 2) {
    show_setting_row(1, 17);
    if (sv::ref_null == 0) show_setting_row(1, 5);
    else if (sv::ref_null == 1) hide_setting_row(1, 5);
  }
}

void set_advanced_view(int) {
  // While the window is closed the toggle cannot be asked, so the value already in the state
  // decides.
  if (window_open()) sv::adv_view = kit::gwgbut(sv::i_adv_view);
  if (sv::adv_view == 0) {
    for (int r = 9; r <= 16; ++r) hide_setting_row(1, r);
    for (int r = 1; r <= 12; ++r) hide_setting_row(2, r);
  } else if (sv::adv_view == 1) {
    // The text must be made black again here, since hiding the row gave it the background colour.
    header_setting_row(1, 9, true);
    for (int r = 10; r <= 16; ++r) show_setting_row(1, r);
    for (int r = 1; r <= 12; ++r) show_setting_row(2, r);
  }
}

void showcalibparameters(int) {
  if (sv::gsmet_t == 3) {
    header_setting_row(2, 13, true);
    for (int r = 14; r <= 16; ++r) show_setting_row(2, r);
  } else {
    for (int r = 13; r <= 16; ++r) hide_setting_row(2, r);
  }
}

void need_update(int idd) {
  if (!window_open()) return;
  // Row 1 is a section title without a state text, so the marker can use its value cell without
  // overwriting a parameter.
  kit::swgtbi(sv::id_deep_option_sel, sv::nclr_yellow, 1, 2, "BACK");
  kit::swgtbs(sv::id_deep_option_sel, "UPDATE", 1, 2, "VALUE");
  show_status("Click UPDATE to validate new parameters", idd);
}

void set_ref_select(int idd) {
  read_setting_list(sv::id_ref_select, sv::i_ref_select);
  // Relabelling comes before the read-back so that ref_null already matches the new mode when the
  // read-back runs.
  if (sv::i_mode_calc == 2) reference_labelling(idd);
  if (sv::submit_clicked == 0) readwindowing_body(idd);
}

void set_show_decay(int idd) {
  if (window_open()) sv::show_decay = kit::gwgbut(sv::i_show_decay);
  if (sv::submit_clicked == 0) readwindowing_body(idd);
}

void sub_func_ref(int) {}

void sub_pitchcatch(int) {
  sv::i_pitch = kit::gwgbut(sv::id_pitch);
  // Both texts are stored before the numbers are asked for, because setting_number is given only
  // the name of a row and not its text.
  sv::c_pitch_windleft = setting_cell_text(kit::gwgtxt(sv::i_pitch_windleft), 20);
  sv::c_ws_pitch = setting_cell_text(kit::gwgtxt(sv::i_ws_pitch), 20);
  sv::d_pitch_windleft = setting_number(SettingNumber::PitchDelay);
  sv::d_ws_pitch = setting_number(SettingNumber::PitchWidth);
  // With the toggle off, the texts and their numbers are still updated, but ws and pitch_windleft
  // keep their previous values.
  if (sv::i_pitch == 1) {
    sv::ws = sv::d_ws_pitch;
    sv::pitch_windleft = sv::d_pitch_windleft;
  }
}

void sub_severity(int) {
  sv::c_severity = setting_cell_text(kit::gwgtxt(sv::i_pitch_windleft), 255);
  sv::severity = setting_number(SettingNumber::Severity);
}

// ---------------------------------------------------------------- the window

void windowing_option(int idd) {
  if (sv::flag < 1 || !dataset_usable()) return;  // the window analyses: a usable dataset only
  // Tested before busy(), so an open window can be brought to the front even during a run. Only
  // building a new one is refused then.
  if (window_open()) {
    recolour_reference_row(idd);
    // Asked for again (Process > Setting, a File > Open): in front, where
    // its SUBMIT can be pressed.
    kit::raise_form(sv::i_opt_win);
    return;
  }
  if (busy()) return;
  // Has to come before the controls are built, as they take their first choices and texts from the
  // state.
  read_lastused(idd);

  // Right of the main window's graphs, over its view scales (the usable
  // area is the screen's on a screen smaller than 1920 x 1079, so the form
  // ends on it). Beside the main window (its right edge at 1 % + 70 % of
  // the width) when the screen has room for the whole form there, so that
  // it leaves the main window's scales free; never past the screen's right
  // edge.
  int x = X(57) + X(1.2);
  {
    int screen_w = 0, screen_h = 0;
    kit::getscr(screen_w, screen_h);
    const int beside = sv::ixlen(1) + sv::ixlen(65) + sv::ixlen(5) + 10;
    if (screen_w > 0 && beside + X(40) <= screen_w) x = beside;
    else if (screen_w > 0) x = std::max(0, std::min(x, screen_w - X(40)));
  }
  kit::swgwin(x, 50, X(40), Y(75.5));
  kit::swgopt("OK", "CLOSE");
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
  kit::swgtit("SETTINGS");
  kit::winapp("WINDOWS");
  sv::i_opt_win = kit::wgini("FORM");

  sv::i_opt_win1 = kit::wgpop(sv::i_opt_win, "Menu");
  sv::i_opt_win2 = kit::wgapp(sv::i_opt_win1, "Save current parameters as default");
  sv::i_opt_win4 = kit::wgapp(sv::i_opt_win1, "Load last used parameters");
  sv::i_opt_win3 = kit::wgapp(sv::i_opt_win1, "Reset default factory parameters");

  // Must be set before the calls below: set_advanced_view asks the toggle only when the window
  // counts as open, and need_update would return at once without placing its marker.
  sv::windows_option_criteria = 1;
  sv::ixpos = 10;
  sv::iypos = Y(2.0);
  sv::spac = Y(3.5);
  kit::swgjus("LEFT", "BUTTON");
  sv::i_cri_ligh_track = sv::i_cri_lnoi_track = sv::i_cri_bs_track = sv::i_cri_fmax_track = 0;
  sv::i_cri_fit_track = sv::i_cri_cal_track = sv::i_cri_sync_track = 0;
  kit::swgtyp("HORI", "BOX");

  build_buttons();
  build_choices();
  const int table_y = sv::iypos + 5 * sv::spac + 11;
  sv::id_deep_option_sel = build_table(sv::ixpos, table_y);
  // Each table is X(19) wide, which leaves a gap of X(0.5) between them.
  sv::id_deep_option_sel2 = build_table(sv::ixpos + X(19.5), table_y);
  fill_tables();

  set_mask_option(idd);
  set_advanced_view(idd);
  showcalibparameters(idd);
  register_callbacks();
  if (sv::i_mode_calc == 2) reference_labelling(idd);
  else if (sv::i_mode_calc == 1) hide_setting_row(1, 5);
  find_ref(idd);
  log_message(">> File is now open.", idd);
  need_update(idd);
  // Follows need_update, which writes a status of its own, so that this one is the last written.
  show_status("Ready to submit calculation", idd);

  // Control stays in this call while the form is open and the callbacks run from inside it. What
  // follows is the clean-up after closing.
  kit::wgfin();

  // Both branches lower the open flag. If it stayed at 1, the next request would try to raise a
  // form that is gone instead of building one. A pending folder switch also clears its own
  // request, deep_option and submit_clicked.
  if (sv::i_select_other_folder5 == 1) {
    sv::i_select_other_folder5 = sv::windows_option_criteria = sv::deep_option = sv::submit_clicked = 0;
  } else {
    sv::windows_option_criteria = 0;
  }
}

}  // namespace brenok

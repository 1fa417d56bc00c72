// brenok: the Setting window of the ultrasonic analysis window ("SETTINGS"):
// the analysis settings as list choices and as texts in two editable tables
// of 22 rows by 2 columns (label, value), the row rules that show and hide
// rows as the choices change, and the UPDATE marker. The window only holds
// texts and choices; the read-back (brenok_readback.h) takes them into the
// numbers of the analysis.
//
// Rows are hidden by painting both cells in the window background; they stay
// in place and stay editable. Table 1 is sv::id_deep_option_sel, table 2
// sv::id_deep_option_sel2; rows and columns count from 1. Every procedure
// takes the identifier of the widget whose callback runs (passed on, not
// used).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brenok {

// Process > Setting and the dataset switch: nothing without a usable
// dataset (none loaded, or a load that stopped half way); when the window
// is open already, only row 5 of table 1 is recoloured. Otherwise reads
// last_used_parameters.txt, builds the window, logs ">> File is now
// open.", sets the UPDATE marker and the status "Ready to submit
// calculation", and runs the window's event loop until it is closed
// (windows_option_criteria is 1 meanwhile).
void windowing_option(int idd);

// Row rules of table 1 for the scan type (rows 7, 8), the calculation and
// reference modes with the calibration (rows 3 to 5) and the thickness
// source (rows 5, 17), in that order.
void set_mask_option(int idd);
// "Advanced": reads the toggle into adv_view; 0 hides table 1 rows 9 to 16
// and table 2 rows 1 to 12, 1 shows them (row 9 as a header).
void set_advanced_view(int idd);
// Calibration rows: gsmet_t = 3 shows table 2 rows 13 (header) to 16, any
// other value hides them.
void showcalibparameters(int idd);
// Reference-mode list: reads it into i_ref_select, relabels rows 3 and 4 in
// grain-size mode, then runs the read-back unless a SUBMIT scan runs.
void set_ref_select(int idd);
// "Decay": reads the toggle into show_decay, then runs the read-back unless
// a SUBMIT scan runs.
void set_show_decay(int idd);
// Table edits: while the window is open, "UPDATE" on yellow in cell (1, 2)
// of table 1 and the status "Click UPDATE to validate new parameters".
void need_update(int idd);

// Callbacks that no widget registers: sub_func_ref does nothing;
// sub_pitchcatch reads the pitch-catch toggle and text fields (id_pitch,
// i_pitch_windleft, i_ws_pitch) into i_pitch, c_pitch_windleft, c_ws_pitch
// and their numbers; sub_severity reads i_pitch_windleft into c_severity
// and severity.
void sub_func_ref(int idd);
void sub_pitchcatch(int idd);
void sub_severity(int idd);

// --- Cells and controls, for the read-back and the parameter readers --------
// Table 1 or 2 (table = 1, 2). Writing puts the text with trailing blanks
// removed into the value cell; reading takes the value cell's text as
// setting_cell_text gives it (line breaks as blanks, cut to `length`
// characters, trailing blanks removed). Both do nothing while the window
// is closed (reading then leaves `text` as it is).
void write_setting_cell(int table, int row, std::string_view text);
void read_setting_cell(int table, int row, std::string& text, std::size_t length);
// Chosen item of a list or the scan-type box into `choice`; nothing while
// the window is closed.
void read_setting_list(int id, int& choice);
// Row styles (both cells): shown, hidden, header (with the text black when
// black_text).
void show_setting_row(int table, int row);
void hide_setting_row(int table, int row);
void header_setting_row(int table, int row, bool black_text);
// Row 5 of table 1 by ref_null and i_mode_calc (the reopening request and
// the thickness-source rule).
void recolour_reference_row(int idd);
// Reference-mode labelling of rows 3 to 5 for i_ref_select (sets ref_null;
// meant for grain-size mode).
void reference_labelling(int idd);
// The parameter readers' refresh of an open window: the scan-type box and
// the six lists from their choices, the 31 cells from their texts; with
// `advanced` also the "Advanced" toggle from adv_view. Calibration rows
// 14 to 16 of table 2 are not touched.
void refresh_setting_window(bool advanced);

}  // namespace brenok

// brenok: the settings read-back of the Setting window. Takes every control
// of the open window into its text and choice variables, converts the texts
// into the numbers of the analysis (one finite number a text, else refused
// with a message and the row's last good text restored), corrects values the
// analysis cannot use and writes the corrected texts back into their cells
// ("(F5.1)" lengths and frequencies, "(1I5)" counts, "(F6.2)" the reference
// grain size), saves last_used_parameters.txt twice (before a possible reload
// of the file with a new A-scan length, and at the end), and prepares and
// redraws the loaded dataset.
#pragma once

#include "ultrasonic/brenok_setting_numbers.h"

namespace brenok {

// Callback of UPDATE, the scan-type box and the calculation-mode,
// thickness-source, material and calibration lists: nothing while a SUBMIT
// scan runs (submit_clicked != 0), else the body.
void readwindowing(int idd);
// The body, for callers that test submit_clicked themselves (the other
// callbacks of the window, the parameter readers, SUBMIT before a scan).
// With the window closed the controls are not read and no cell is written;
// the texts as they stand are converted.
void readwindowing_body(int idd);
// Window-centering list: the choice into cent_temp; choices 1 to 4 become
// cent with set_win_auto = 1, choice 5 ("Auto. Window Centering") keeps
// both. Then the body unless a SUBMIT scan runs.
void sub_set_win_auto(int idd);

// Texts of the analysis converted into their numbers as the read-back does
// (the light preparation of a load converts the same): the filter and
// scan band, thresholds, window and reference numbers, the gamma law and the
// points to fit ...
void scan_numbers_from_texts();
// ... and the synchronisation, pitch-catch, severity, velocity, `up` and
// averaging settings.
void sync_and_pitch_from_texts();

// The number of a numeric row of the window (brenok_setting_numbers.h) in
// its typed unit (thickness and width in mm, the degree of inhomogeneity
// times 10, the material rows as typed), always converted from a text that
// reads, never from the number already converted. A text that is not
// exactly one finite number ("abc", "", "1,5", "nan") is refused with the
// log line "?? <row label>: "<text>" is not a number; <kept> is kept.", and
// the text (with its cell) goes back to the last text of that row that read
// (before any, the number in force written as the row's text), so nothing
// unreadable reaches the parameter file and a second read-back logs nothing.
double setting_number(SettingNumber which);
// The same for an integer row.
int setting_integer(SettingNumber which);

}  // namespace brenok

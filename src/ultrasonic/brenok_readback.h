// brenok: the settings read-back of the Setting window. Takes every control
// of the open window into its text and choice variables, converts the texts
// into the numbers of the analysis (free-format reads; a text that is not a
// number leaves its number as it was, silently), corrects values the
// analysis cannot use and writes the corrected texts back into their cells
// ("(F5.1)" lengths and frequencies, "(1I5)" counts, "(F6.2)" the reference
// grain size), saves last_used_parameters.txt twice (before a possible reload
// of the file with a new A-scan length, and at the end), and prepares and
// redraws the loaded dataset.
#pragma once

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

// The settings whose numbers the analysis holds converted: the sample
// thickness and width typed in mm (ei, wi become m) and the degree of
// inhomogeneity typed times 10 (deps_l is divided by 10). Their numbers are
// always converted from a text that reads, never from the number already
// converted: a text that is not exactly one finite number ("abc", "", "1,5",
// "nan") is
// refused with "?? " naming its row, and the text (with its cell) goes back
// to the last text of that row that read (before any, the number in force
// written "(F6.2)"), so nothing unreadable reaches the parameter file.
enum class TypedSetting { Thickness, Width, Inhomogeneity };
// The value of the row in its typed unit (mm, or times 10), its text made
// readable first.
double typed_setting(TypedSetting which);
// Refuses and restores each of the three texts that does not read.
void keep_typed_settings_readable();

}  // namespace brenok

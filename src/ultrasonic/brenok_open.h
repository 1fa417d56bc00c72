// brenok: File > Open and the dataset switch.
//
// File > Open (maingui_1) runs the first pass of maingui: the folder dialog
// "Load Zupel File" (folders of bre_direc), the file dialog "Select files
// for analysis" (up to ten A-scan files ticked, one optional reference), the
// selection remembered (i_mul_asc, i_mul_ascr, ascan_batch, ...) and shown
// in the A-scan file list; then the dataset switch loads the first selected
// file through the second pass (no dialog): pairing, reading
// (readallfile), view preparation. Every maingui call ends by writing
// ./bin/initfilewizard.txt.
#pragma once

namespace brenok {

// The whole flow; the first pass when i_select_other_folder6 = 1, else the
// second pass loading selection mm_mult_proc.
void maingui(int idd);
// Folder dialog when no folder has been chosen in this File > Open.
void display_folder_list(int idd);
// File dialog and the reading of the choice (mm_scan_only, i_mul_asc,
// i_mul_ascr, ref_null, ref_file_not_selected); i_select_other_folder5 = 1
// when cancelled or nothing ticked.
void contentfile4();
// Check-button callback: at most ten ticked (the first ten in list order
// stay, any further one is cleared); the gauge shows 10 per ticked file.
void feed_file_count(int idd);
// ascan_batch, ascanr_batch, ascan_batch_t and the items of the A-scan file
// list ("1-a.ascan|2-b.ascan|"), item 1 selected.
void update_file_list(int idd);

// Dialog buttons: they close the dialog and set their flag.
void select_other_folder6(int idd);  // OK of the folder dialog
void select_other_folder5(int idd);  // Cancel
void select_folder1(int idd);        // i_select_other_folder5 = 0
void select_other_folder3(int idd);  // stop without loading
void select_other_folder2(int idd);  // choose another folder
void setzupelfile4(int idd);         // ascr from list 4, shown in list 5
void setzupelfile1(int idd);         // asc from list 1, shown in lists 2 and 3

// Dataset switch: loads the chosen item of the A-scan file list (the first
// one after File > Open), searches the synchronisation optimum, prepares the
// view, opens the Setting window and logs ">> File loaded. ". Every call
// first appends a separator line (stamp, 53 "%", carriage return).
void switch_ascan(int idd);

// True when the last second pass of maingui read a dataset to its end.
bool last_load_complete();

// Writes ./bin/initfilewizard.txt: id_lisfi and id_lisfi2 in free format,
// one line each. A write error is ignored.
void write_file_choices();

}  // namespace brenok

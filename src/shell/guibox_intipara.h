// Start values of the window state of both analysis programs (ultrasonic and
// multi-file): settings, list texts and labels, colours, the file-selection
// choices remembered in ./bin/initfilewizard.txt, and the small placeholder
// allocation of the per-dataset arrays that widgets and plots refer to before
// any data is loaded. All values live in namespace state_variables.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/array.h"
#include "core/format.h"

namespace guibox {

// Gives the window state its start values; called once by each window
// program after the start-up configuration and before the main form exists.
// Refreshes c_date_log and names the message log c_logfile3 after it; reads
// the file-selection choices from ./bin/initfilewizard.txt (a missing file
// reads as empty; a file that cannot be opened, or a missing bin folder, stops
// the program); leaves io with the status of the second choice read. The
// placeholder arrays are allocated only while io_reset is not 1, so a second
// call keeps the arrays the loaders have given their real sizes.
void intipara();

// The groups of intipara, in the order it applies them. Each sets only the
// variables of its group.
void reset_bound_arrays();            // lbr, rbr: released, then (1:1,1:2) of 0.0
void defaults_ultrasonic_settings();  // settings, numbers, dialog texts, counts, flags
void defaults_ultrasonic_lists();     // chooser lists, report names, table labels
void name_message_log();              // refreshes c_date_log, sets c_logfile3
void load_file_choices();             // id_lisfi, id_lisfi2 and io from the file
void defaults_multifile();            // lists, wizard, fitting, text fields, counters
void default_colours();               // kit colour values (intrgb), palette, markers, colour names
// Placeholder block: when io_reset is not 1, sets it to 1 and allocates every
// per-dataset array with bounds from nwf, n2, n3, nwfr, total_scan and sc as
// they stand (a bound below 1 gives an allocated array without elements).
// An array that is already allocated stops the program.
void allocate_placeholders();
// The per-dataset result and work arrays, released (where allocated) and
// allocated again from the counts as they stand: nwf, sc, n2, n3, nwfr and
// total_scan. One list serves the placeholders and every load, so the two
// never disagree. Raw data (wave, twi, t, ti and the reference twins) and the
// reference work arrays are not touched: the readers and the load renew them.
// - renew_complete_scan: also the (total_scan, nwf) arrays of the complete
//   scan and frac_freq (the six rating arrays filled with 0); a load passes
//   false while a complete scan runs, so the scan keeps them.
// - placeholder: the start-up extents (out1, out2, att2 by n3 instead of
//   n3/2+1, wave_rec 4096 samples instead of sc, sat_amplitude_r by nwf).
// Arrays whose values are not stated start at zero.
void renew_dataset_arrays(bool renew_complete_scan, bool placeholder);
// Releases every array of the placeholder block and clears io_reset, so that
// the next intipara allocates them afresh (a new start within one process).
void release_placeholders();

// Reads the file-selection choices: six integers in free format into first,
// then, starting on the record after the one where that read stopped, fifteen
// into second. Values a failed read did not deliver keep what they held. Then
// an array whose values sum to 0 becomes all ones (each array on its own).
// Returns the status of the second read, or of the first when the second
// succeeded: 0, -1 at end of input, > 0 for an unreadable value.
int read_file_choices(rt::RecordSource& src, rt::Fixed1<int, 6>& first, rt::Fixed1<int, 15>& second);

// A list text for the kit's list widgets: the items joined by "|" (none after
// the last), cut to the declared length len.
std::string join_items(std::initializer_list<std::string_view> items, std::size_t len);

}  // namespace guibox

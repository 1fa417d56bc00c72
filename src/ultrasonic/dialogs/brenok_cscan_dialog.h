// brenok: the "C-scan reconstruction" dialog. Its Construct button turns the
// per-waveform results of the loaded dataset into the C-scan table
// "cscan_<output name>" beside the data (one line per measuring position,
// see brenok_cscan_rebuild.h) and draws its maps. No menu opens the dialog:
// cscan_rec is an entry point of its own.
#pragma once

namespace brenok {

// Builds the dialog (check box "Step displacement along X" showing i_step_x,
// fields X step "2", Y step "1.6", simulator column "2", rejected waveforms
// "4", the Construct button) and runs it until it is closed.
void cscan_rec(int idd);
// Construct: does nothing without a usable dataset. Reads the check box into
// i_step_x and the four fields (a field that is not a number keeps the
// previous value; a step of 0 or less, a column below 1 or a negative count
// is refused in a "Message" box), rewrites zupel_pos, x_pos, y_pos and
// flag_pos, writes the table cscan_file and draws the maps.
void loop_cscan(int idd);

}  // namespace brenok

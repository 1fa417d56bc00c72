// brenok: the signal-to-noise table of one echo and lowest frequency of a
// complete scan, under the session folder's Misc folder (see
// scan_names::sn_table for its name).
#pragma once

namespace brenok {

// Writes (replacing) the table for the echo cren and the lowest frequency
// lcut in force: the free-format header "wfm Time(s) Temperature(C)
// SignalToNoise", then one free-format line i, ti(i), t(i), mean_noise(i)
// per waveform i from wf1 to wf. sign_to_noise_file keeps the path. A table
// that cannot be written is reported with a "?? " line. idd is not used.
void write_sn_ratio(int idd);

}  // namespace brenok

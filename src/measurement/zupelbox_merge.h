// zupelbox: joining several A-scan files into one. The caller sizes every
// input (readbinary2_recon1), allocates a merge array of raw 16-bit counts
// waveg(row, sample) with the total rows, copies each input in list order
// (readbinary2_recon2) and writes the array under the header of the first
// input (readbinary2_recon3). Counts are copied, never converted, so the
// merged file keeps the scale of its inputs.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/array.h"

namespace zupelbox {

// sc = samples per waveform of the header, nwf = the whole waveforms of the
// file. A file that cannot be read or whose header is not that of a version
// 4 or 5 file with at least one sample gives nwf = sc = 0 and a "?? " line.
// A file that ends inside a record after its last whole one is said once,
// here: the record cut, its bytes left out of the merge (ascan_cut_note).
void readbinary2_recon1(std::string_view fname, int& nwf, int& sc);

// Copies the waveforms of a version 5 file into waveg from row (nwfi(1) + ...
// + nwfi(ind - 1)) + 1 on. Refused with a "?? " line, waveg unchanged: a file
// that is not a readable version 5 file, one whose samples per waveform differ
// from the width of waveg, or one whose rows do not fit.
[[nodiscard]] bool readbinary2_recon2(std::string_view fname, rt::Array2<std::int16_t>& waveg, int ind,
                                      const rt::Array1<int>& nwfi);

// Writes jname (replacing it) as an A-scan file with the header fields of the
// version 4 or 5 file fname and the nwfg waveforms of waveg. Refused with a
// "?? " line when fname cannot be read as such a file, when its samples per
// waveform differ from the width of waveg or when waveg has fewer rows.
[[nodiscard]] bool readbinary2_recon3(std::string_view fname, std::string_view jname, int nwfg,
                                      const rt::Array2<std::int16_t>& waveg);

}  // namespace zupelbox

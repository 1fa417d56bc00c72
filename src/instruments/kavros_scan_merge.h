// kavros: the scan file tools of the MISC menu. The two merges join every
// SCN file of user/scn/combine (name order) or every A-scan file of
// user/ascan (oldest first) into one file of the same kind, written beside
// them under a typed name with the header of the first part; the SCN
// conversion turns one file of user/scn into the sensor's measurement set
// (<stem>_01.ascan, <stem>.dt01, <stem>.d01).
#pragma once

#include <string>

namespace kavros {

// MISC item 4: the SCN merge.
void combine_scn();
// MISC item 3: the SCN conversion.
void convert_scn_to_ascan();

// The trigger file of a converted scan: a header line, then per waveform m
// its time m / 100 s and 20 C ("(F9.2,'  ',F9.3)"), with line ends.
std::string scn_trigger_text(int nwf);
// The simulator table of a converted scan: the header, then per grid point
// in raster order (rows j outside, points i inside) m / 100, 20, m, i, j and
// the grid step (mm), in free format, with line ends.
std::string scn_grid_text(int nbx, int nby, float step);

// The merge shared by the SCN and A-scan tools (kind 0: SCN, 1: A-scan).
// The A-scan merge says a part cut inside a record (readbinary2_recon1) and
// merged records that the folder's single trigger file contradicts.
void merge_scan_files(int kind);

}  // namespace kavros

// kavros: the LIBS calibration kit's per-folder arrays (core/state_libs.h):
// made once per sample folder from the counts the spectrum reader has set,
// released at the end of the folder's pass.
#pragma once

namespace kavros {

// Allocates every per-folder array from the counts as they stand; a count of
// zero or less gives that dimension extent 0. Arrays left allocated by an
// earlier tool (the datalogging tool's file lists) are released first, so a
// pass always gets arrays sized for its own folder.
void allocate_libs_cali();
// Releases file_libs and every per-folder array (those not allocated are
// passed over).
void deallocate_libs_cali();

}  // namespace kavros

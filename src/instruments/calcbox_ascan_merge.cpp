/*
 * Hands the A-scan merge to kavros::merge_scan_files, which does the work.
 */
#include "instruments/calcbox_ascan_merge.h"

#include "instruments/kavros_scan_merge.h"

namespace calcbox {

void reconstruct_ascan() { kavros::merge_scan_files(1); }

}  // namespace calcbox

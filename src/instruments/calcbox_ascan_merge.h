// calcbox: MISC item 2, the A-scan merge: every A-scan file of user/ascan,
// oldest first, joined into one A-scan file there (kavros_scan_merge.h).
#pragma once

namespace calcbox {

void reconstruct_ascan();

}  // namespace calcbox

// brenok: the complete scan: every file chosen at File > Open scanned over
// echoes, analysis windows and frequency bands, summarised and reported.
#pragma once

namespace brenok {

// The "Complete" branch of SUBMIT, run by brenok::scan_start after its guard
// and the settings read-back.
void complete_scan_launch(int idd);

}  // namespace brenok

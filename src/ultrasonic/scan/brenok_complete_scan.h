// brenok: the complete scan launched from SUBMIT: every file chosen at
// File > Open scanned over echoes, analysis windows and frequency bands,
// summarised and reported (see brenok_deepscan.h).
#pragma once

namespace brenok {

// The "Complete" branch of SUBMIT, run by brenok::scan_start after its guard
// and the settings read-back: the report project (project-name dialog; Cancel
// abandons the scan with submit_clicked back at 0), the first report pages,
// then the scan of all chosen files. submit_clicked is 1 while it runs.
void complete_scan_launch(int idd);

}  // namespace brenok

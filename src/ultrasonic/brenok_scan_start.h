// brenok: SUBMIT of the Setting window: reads the settings back and runs the
// scan the scan-type list chooses ("Single" or "Complete").
#pragma once

namespace brenok {

void scan_start(int idd);

}  // namespace brenok

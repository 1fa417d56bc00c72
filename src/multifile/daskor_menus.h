// The body and the menu callbacks of the multi-file analysis main window, as
// the window shell registers them.
#pragma once

namespace daskor {

// Builds the main panel inside imain_daskor (including the logo draw widget
// ilogo_m3) and returns without running the event loop.
void gui_daskor();

void maskshowfile(int id);  // Files > Mask / Show Files

}  // namespace daskor

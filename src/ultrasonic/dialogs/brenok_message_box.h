// brenok: the "Message" box of the calculation dialogs.
#pragma once

#include <string>

#include "core/state_variables.h"
#include "kit/kit.h"

namespace brenok {

// A box titled "Message" that shows text.
inline void message_box(const std::string& text) {
  kit::swgtit("Message");
  kit::dwgmsg(text);
}

// The same box; the text is kept first as the last message (cmes_m3).
inline void message_box_kept(const std::string& text) {
  state_variables::cmes_m3 = text;
  message_box(state_variables::cmes_m3);
}

}  // namespace brenok

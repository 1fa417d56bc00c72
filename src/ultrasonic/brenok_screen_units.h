// brenok: widget places and sizes in percent of the usable screen.
#pragma once

#include "core/state_variables.h"

namespace brenok {

// Pixels for p percent of the usable width (X) and height (Y).
inline int X(double p) { return state_variables::ixlen(p); }
inline int Y(double p) { return state_variables::iylen(p); }

}  // namespace brenok

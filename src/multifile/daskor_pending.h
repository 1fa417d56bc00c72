// Procedures of the multi-file window's panel that this build does not offer
// yet. Each keeps the name and argument of the procedure it holds the place
// of, so that the panel binds its controls now; building one removes it here
// and in daskor_pending.cpp.
#pragma once

#include "multifile/daskor_graphs.h"

namespace daskor {

// DATA answers "not available".
void data_display(int idd);

}  // namespace daskor

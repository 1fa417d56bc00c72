// Stand-ins of the console procedures not built yet (see console_pending.h).
#include "console/console_pending.h"

#include <string_view>

#include "core/console.h"

namespace {

void not_available(std::string_view label) {
  rt::outln(" >> " + std::string(label) + " is not available yet.");
}

}  // namespace

namespace calcbox {

void calcul25(const std::string&, const std::string&) { not_available("ABAQUS :  INP CONSTRUCTION"); }

}  // namespace calcbox

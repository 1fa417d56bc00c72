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

void calcul25c() { not_available("ALPHA TO BETA TRANSFORMATION IN CP TITANIUM"); }
void velti553() { not_available("ALPHA TO BETA TRANSFORMATION IN TI5553"); }
void modify_odf() { not_available("MODIFY HCP ODF"); }
void halvorn_normalized() { not_available("test"); }

}  // namespace calcbox

namespace module_select {

void ostrel_fraction() { not_available("Fraction Measurement"); }

}  // namespace module_select

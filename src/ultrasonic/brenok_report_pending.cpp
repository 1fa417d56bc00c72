// Stand-ins for the window-shell, redraw and figure procedures that the scan
// report calls (see brenok_report_pending.h). The Cancel callback does what
// its contract says, since the project-name dialog depends on it; the others
// do nothing and report success.
#include "ultrasonic/brenok_report_pending.h"

#include "core/state_variables.h"
#include "kit/kit.h"

namespace brenok {

void select_other_folder5(int) {
  kit::sendok();
  state_variables::i_select_other_folder5 = 1;
}

void feed_live3(int) {}

}  // namespace brenok

namespace gnuplot {

int gnuconfig103(std::string_view, std::string_view, int) { return 0; }

int gnuconfig110(std::string_view, std::string_view, const rt::Fixed1<double, 2>&,
                 const rt::Fixed1<double, 2>&, const rt::Array2<double>&, int, int, int) {
  return 0;
}

int gnuconfig111(std::span<const std::string>, double) { return 0; }

}  // namespace gnuplot

// Batch drivers of the ultrasonic window (see the header). Not built yet:
// each does nothing.
#include "ultrasonic/brenok_single_scan.h"

namespace brenok {

void batch_calc(int) {}
void batch_calc2_m1(int) {}
void batch_calc2_m2(int) {}
void batch_calc2_m3(int) {}

}  // namespace brenok

/*
 * Builds zeroed 6x6 matrices, and replaces a caller's matrix only when shape or bounds differ.
 */
#include "materials/matprop_types.h"

namespace matprop {

Mat6 zero66() {
  Mat6 m;
  m.allocate(6, 6);
  return m;
}

void ensure66(Mat6& m) {
  if (m.allocated() && m.extent(1) == 6 && m.extent(2) == 6 && m.lbound(1) == 1 && m.lbound(2) == 1) return;
  m.release();
  m.allocate(6, 6);
}

}  // namespace matprop

#include "common/on_screen.h"

namespace kolva_test {

const char* claim_on_screen() {
  static bool claimed = false;
  if (claimed)
    return "another on-screen test ran in this process and the windows back end cannot start twice: "
           "run this test alone (ctest does, or --gtest_filter)";
  claimed = true;
  return nullptr;
}

}  // namespace kolva_test

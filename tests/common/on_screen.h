// The guard of the on-screen tests: the tests that switch the widget kit to
// the real display (windows drawn on the X server, events sent to them).
#pragma once

namespace kolva_test {

// Claims the display for the one on-screen test a test program may run in a
// process: once a test has ended its windows, the windows back end cannot be
// started again in the same process (the second start ends the program on an
// X error, and every later result with it). nullptr for the first claim;
// afterwards the reason to skip. ctest runs each test in a process of its
// own, so the guard only acts when a test program is run by hand.
const char* claim_on_screen();

}  // namespace kolva_test

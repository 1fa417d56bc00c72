/*
 * Builds a small widget window and steps through a simulated calculation; the builder leaves the
 * scale and time-field ids in the shared state variables, where the callback picks them up.
 */
#include "shell/editbox_progress_window.h"

#include <chrono>
#include <thread>

#include "core/clock.h"
#include "core/console.h"
#include "core/format.h"
#include "core/state_variables.h"
#include "kit/kit.h"

namespace editbox {

namespace sv = state_variables;

namespace {
// Holds the one replacement wait that set_progress_wait assigns through the returned reference;
// while empty, the real sleep is used.
std::function<void()>& wait_fn() {
  static std::function<void()> f;
  return f;
}

void wait_one_second() {
  if (wait_fn()) wait_fn()();
  else std::this_thread::sleep_for(std::chrono::seconds(1));
}
}  // namespace

namespace detail {
void set_progress_wait(std::function<void()> wait) { wait_fn() = std::move(wait); }
}  // namespace detail

void runprog(int) {
  for (int k = 1; k <= 10; ++k) {
    wait_one_second();
    const rt::LocalTime t = rt::now();
    // i2.2 pads with zeros: 9, 5 and 7 give "09:05:07".
    const std::string hms = rt::fmt("(i2.2,2(':',i2.2),$)", t.hour, t.minute, t.second);
    kit::swgtxt(sv::i_prog_time, hms);
    kit::swgscl(sv::i_prog_scale, 10.0 * k);
    rt::outln(hms);
  }
}

void guiprogress() {
  kit::swgtit("Show calculation progress");
  const int form = kit::wgini("VERT");
  const int start = kit::wgbut(form, "Start", 0);
  kit::swgcbk(start, runprog);
  // This id and the time field's must be stored before wgfin runs the event loop, because runprog
  // reaches both widgets through them.
  sv::i_prog_scale = kit::wgscl(form, "Percent completed", 0.0, 100.0, 0.0, 0);
  kit::wgquit(form);
  sv::i_prog_time = kit::wgtxt(form, "Time");
  kit::swgcbk(sv::i_prog_time, runprog);
  kit::wgfin();
  rt::outl("End of program guiprogress.");
}

}  // namespace editbox

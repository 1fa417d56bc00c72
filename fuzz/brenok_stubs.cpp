/*
 * Log text is copied into one list shared by the whole process, and the window procedures return
 * at once.
 */
#include "brenok_stubs.h"

#include <string_view>

#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_readback.h"
#include "ultrasonic/brenok_setting_window.h"

namespace kolva_fuzz {

std::vector<std::string>& brenok_log() {
  // Built on the first call and never emptied here, so lines pile up across inputs until the
  // caller clears them.
  static std::vector<std::string> lines;
  return lines;
}

}  // namespace kolva_fuzz

namespace brenok {

void log_message(std::string_view text, int /*idd*/) { kolva_fuzz::brenok_log().emplace_back(text); }
void refresh_setting_window(bool /*advanced*/) {}
void readwindowing(int /*idd*/) {}

}  // namespace brenok

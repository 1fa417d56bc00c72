/*
 * Turns the text of a two-column table into 16-bit samples and a sampling rate. The line count is
 * checked first, because it sizes the table read, then the time step; h is filled only after these
 * checks pass, so a refused history leaves it as it was.
 */
#include "console/calcbox_fem_history.h"

#include <cmath>

#include "console/calcbox_grainmap.h"
#include "core/format.h"
#include "core/text.h"

namespace calcbox {

bool read_history(std::string_view text, std::string_view name, History& h, std::string& message) {
  // Non-blank lines, as the line counter of the data files counts them.
  long lines = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t e = text.find('\n', pos);
    if (e == std::string_view::npos) e = text.size();
    if (text.substr(pos, e - pos).find_first_not_of(" \t\r") != std::string_view::npos) ++lines;
    pos = e + 1;
  }
  const std::string who = "?? " + std::string(name) + ": ";
  if (lines < 2) {
    message = who + std::to_string(lines) + " line(s): a history needs two lines for its time step";
    return false;
  }
  if (lines > kHistorySamples) {
    message = who + std::to_string(lines) + " lines: a waveform holds at most 4096 samples";
    return false;
  }
  grainmap::Map t;
  if (!grainmap::read_table(text, lines, 2, false, t, message, name)) return false;
  // The step comes from the first two lines alone. The negated test below also refuses a step that
  // is NaN.
  const double dt = t.at(2, 1) - t.at(1, 1);
  if (!(dt > 0.0)) {
    message = who + "the time step " + std::string(rt::strip(rt::list(dt))) + " is not positive";
    return false;
  }
  // The bound leaves room for the added 1 in an int. A step of 0.3 gives 3.33, hence sr = 4.
  const double inv = 1.0 / dt;
  if (!(inv < 2147483646.0)) {
    message = who + "the time step is too small for a sampling rate";
    return false;
  }
  h.sr = static_cast<int>(inv) + 1;
  h.lines = static_cast<int>(lines);
  h.clipped = 0;
  h.samples.assign(kHistorySamples, 0);
  for (long i = 1; i <= lines; ++i) {
    // A displacement of 1e-8 gives 819.2, stored as 819; 5e-7 gives 40960, which is held at 32767
    // and counted as clipped.
    double s = std::trunc(t.at(i, 2) * 1e7 * 8192.0);
    if (s > 32767.0 || s < -32767.0) {
      s = s > 0 ? 32767.0 : -32767.0;
      ++h.clipped;
    }
    h.samples[static_cast<std::size_t>(i - 1)] = static_cast<std::int16_t>(s);
  }
  return true;
}

}  // namespace calcbox

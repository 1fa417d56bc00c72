// The range and tic texts of the Output Wizard (daskor::read_ranges):
// Checked: the texts are taken whole (a needed text, or one with a digit or a
// point, one finite number; needed bounds in order; a given tic step above
// 0) and then every flag and number is set from them, or refused with a
// message naming the field or the axis, every flag and number as it was.
//
// Input: six lines, the X from, to and tics texts, then Y's.
#include <cmath>
#include <cstdint>
#include <string>

#include "core/format.h"
#include "core/state_variables.h"
#include "fuzz_support.h"
#include "multifile/output/daskor_figure_export.h"

namespace {
namespace sv = state_variables;
constexpr double kKept = -4.25;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::Input in(data, size);
  sv::c_test = "0123456789.";
  std::string* texts[] = {&sv::c_xrangemin, &sv::c_xrangemax, &sv::c_xrangetics,
                          &sv::c_yrangemin, &sv::c_yrangemax, &sv::c_yrangetics};
  double* numbers[] = {&sv::d_xrangemin, &sv::d_xrangemax, &sv::d_xrangetics,
                       &sv::d_yrangemin, &sv::d_yrangemax, &sv::d_yrangetics};
  int* flags[] = {&sv::i_autoscalex, &sv::i_autoticsx, &sv::i_autoscaley, &sv::i_autoticsy};
  for (std::string* t : texts) *t = std::string(in.line());
  for (double* d : numbers) *d = kKept;
  for (int* f : flags) *f = 7;
  const std::string why = daskor::read_ranges();
  if (!why.empty()) {
    for (double* d : numbers)
      if (!kolva_fuzz::same(*d, kKept)) kolva_fuzz::property_failed("a refused range changed a number", why);
    for (int* f : flags)
      if (*f != 7) kolva_fuzz::property_failed("a refused range changed a flag", why);
    if (!(why.starts_with("X ") || why.starts_with("Y ") || why.starts_with("The X ") ||
          why.starts_with("The Y ")))
      kolva_fuzz::property_failed("a range refusal names no field", why);
    return 0;
  }
  for (int a = 0; a < 2; ++a) {
    const int scale = *flags[2 * a], tics = *flags[2 * a + 1];
    if ((scale != 0 && scale != 1) || (tics != 0 && tics != 1))
      kolva_fuzz::property_failed("a flag neither automatic nor given", *texts[3 * a]);
    const double lo = *numbers[3 * a], hi = *numbers[3 * a + 1], step = *numbers[3 * a + 2];
    // Tics on an automatic range are a step alone: only a range given has bounds.
    if (scale == 0 && !(std::isfinite(lo) && std::isfinite(hi) && lo < hi))
      kolva_fuzz::property_failed("a range drawn with bounds not finite or not in order", *texts[3 * a]);
    if (tics == 0 && !(std::isfinite(step) && step > 0.0))
      kolva_fuzz::property_failed("tics given with a step not above 0", *texts[3 * a + 2]);
    // A number set from a text is that text's one number.
    for (int k = 0; k < 3; ++k) {
      double v = 0.0;
      const double got = *numbers[3 * a + k];
      if (!kolva_fuzz::same(got, kKept) &&
          !(rt::read_one_number(*texts[3 * a + k], v) && kolva_fuzz::same(v, got)))
        kolva_fuzz::property_failed("a range number that is not its text's", *texts[3 * a + k]);
    }
  }
  return 0;
}

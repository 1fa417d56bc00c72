// Simulator tables: parse_simulator (and simulator_columns, which reads the
// same lines) read any text without a crash. Checked: a refusal sets
// err_dtfile and says why; series made have nwf entries each; a table read
// without refusal names its time, thermocouple and dilatation columns within
// the count of the data lines, as simulator_columns finds them, and gives a
// dilatation of 0 (or not-a-number) at the reference row, the second data row.
//
// Input: one byte, tc = byte % 6 (0 and 5 name no thermocouple) and the time
// column of a previous file (byte / 6) % 5 - 1, then the text.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "measurement/zupelbox_simulator.h"

namespace {

constexpr std::string_view kName = "fuzz.d01";

[[noreturn]] void broken(std::string_view what, const zupelbox::SimulatorSeries& s, std::string_view text) {
  kolva_fuzz::property_failed(
      what, "nwf " + std::to_string(s.nwf) + ", err_dtfile " + std::to_string(s.err_dtfile) + ", coltim " +
                std::to_string(s.coltim) + ", tgle " + std::to_string(s.tgle) + ", coldil " +
                std::to_string(s.coldil) + "\ninput: " + kolva_fuzz::shown(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::Input in(data, size);
  const std::uint8_t b = in.byte();
  const int tc = b % 6, coltim = (b / 6) % 5 - 1;
  const std::string text(in.rest_view());

  const zupelbox::SimulatorColumns c = zupelbox::simulator_columns(text, coltim, 7);
  if (c.nc < 0 || c.coldil < 0 || (c.has_time && c.coltim < 1) || (!c.has_time && c.coltim != coltim) ||
      (c.unitdil != 7 && c.unitdil != 1 && c.unitdil != 1000))
    kolva_fuzz::property_failed("simulator columns out of their ranges",
                                "nc " + std::to_string(c.nc) + ", coldil " + std::to_string(c.coldil) +
                                    ", coltim " + std::to_string(c.coltim) + ", unitdil " +
                                    std::to_string(c.unitdil) + "\ninput: " + kolva_fuzz::shown(text));

  const zupelbox::SimulatorSeries s = zupelbox::parse_simulator(text, kName, tc, coltim);
  if (s.err_dtfile != 0 && s.err_dtfile != 1) broken("err_dtfile is neither 0 nor 1", s, text);
  if (s.err_dtfile == 1 && s.problems.empty()) broken("a refused simulator table says nothing", s, text);
  for (const std::string& p : s.problems)
    if (p.rfind("?? " + std::string(kName) + ": ", 0) != 0) broken("a problem line names no file", s, text);
  if (!s.series_set) {
    if (s.err_dtfile != 1 || !s.timeg.empty() || !s.temp.empty() || !s.dill.empty())
      broken("series without a read", s, text);
    return 0;
  }
  const auto n = static_cast<std::size_t>(s.nwf);
  if (s.nwf < 1 || s.timeg.size() != n || s.temp.size() != n || s.dill.size() != n)
    broken("simulator series of other lengths than nwf", s, text);
  if (s.err_dtfile == 1) return 0;

  if (s.coltim < 1 || s.coltim > c.nc || s.tgle < 1 || s.tgle > c.nc || s.coldil < 0 || s.coldil > c.nc ||
      s.coldil != c.coldil || s.coltim != c.coltim)
    broken("a simulator table read with columns beyond its data lines", s, text);
  const double ref = s.dill[n >= 2 ? 1 : 0];
  if (!std::isnan(ref) && ref != 0.0) broken("the dilatation is not 0 at its reference row", s, text);
  return 0;
}

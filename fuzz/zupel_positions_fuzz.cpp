// The simulator positions of BRENOK's C-scan rebuild:
// parse_zupel_positions. Checked: a refusal names the file and a line from
// 3 to nwfg + 2 and leaves the positions as they were; an accepted file
// gives nwfg finite positions; positions written back as a simulator table
// (two header lines, the position in column col) read back equal.
//
// Input: one byte, nwfg = byte % 32; one byte, col = 1 + byte % 8; then the
// text.
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "ultrasonic/dialogs/brenok_cscan_rebuild.h"

namespace {

using kolva_fuzz::property_failed;
using kolva_fuzz::shown;
const auto num = kolva_fuzz::shortest;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::Input in(data, size);
  const int nwfg = in.byte() % 32;
  const int col = 1 + in.byte() % 8;
  const std::string_view text = in.rest_view();
  std::vector<double> pos{-7.0};
  std::string message;
  if (!brenok::parse_zupel_positions(text, "sim.txt", nwfg, col, pos, message)) {
    bool named = false;
    for (int l = 3; l <= nwfg + 2 && !named; ++l)
      named = message.find("line " + std::to_string(l)) != std::string::npos ||
              message.find("Line " + std::to_string(l)) != std::string::npos;
    if (!named || message.find("sim.txt") == std::string::npos || pos.size() != 1 || pos[0] != -7.0)
      property_failed("a positions refusal names no line or file, or changed the positions", message);
    return 0;
  }
  if (static_cast<int>(pos.size()) != nwfg)
    property_failed("positions accepted of another count", shown(text));
  std::string out = "Time Position\nheader 2\n";
  for (double p : pos) {
    if (!std::isfinite(p)) property_failed("a position accepted that is not finite", shown(text));
    for (int c = 1; c < col; ++c) out += "0 ";
    out += num(p) + "\n";
  }
  std::vector<double> back;
  if (!brenok::parse_zupel_positions(out, "sim.txt", nwfg, col, back, message) || back != pos)
    property_failed("positions written back do not read back equal",
                    message + "\ninput: " + shown(text) + "\nwritten: " + shown(out));
  return 0;
}

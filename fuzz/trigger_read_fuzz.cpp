// Trigger files: parse_trigger (and trigger_channel, which reads the same
// header line) read any text without a crash. Checked: a table read holds
// as many shot times as temperatures, never more than nwf, every one a
// finite number (a value that is not a finite number is a refusal) but for
// the rows of lines passed over, not-a-number in both columns, each with its
// note naming the file and a line (the first line read otherwise than it
// seems, a decimal comma or more numbers than the header names, is one line
// of its own naming the file and a line); a refused table holds no entry, no
// note and one line naming the file and a line; and the table written back
// as a header line and free-format rows (a passed-over row as a line of
// text) reads back the same values. The conversion tool's reading of its DT file
// (trigger_lines): at most nwf lines taken, each two finite numbers, the
// waveforms after the last taken holding its values; a stop names the file
// and a line; none taken is a refusal; the lines taken written back read back
// equal.
//
// Input: one byte, nwf = byte - 8 (a negative count included), then the text.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/format.h"
#include "fuzz_support.h"
#include "measurement/zupelbox_binascii.h"
#include "measurement/zupelbox_simulator.h"
#include "measurement/zupelbox_trigger.h"

namespace {

constexpr std::string_view kName = "fuzz.dt01";

std::string rows_text(const zupelbox::TriggerTable& t) {
  std::string s;
  for (std::size_t k = 0; k < t.ti.size(); ++k) s += kolva_fuzz::shown(rt::list(t.ti[k], t.t[k])) + "\n";
  return s;
}

// The conversion tool's reading (binpython) of the same files.
void conversion_lines(std::string_view text, int nwf) {
  rt::Array1<double> ti, t;
  std::vector<std::string> said;
  const int got = zupelbox::trigger_lines(text, kName, nwf, ti, t, said);
  const std::string where = "nwf " + std::to_string(nwf) + ", taken " + std::to_string(got) + "\ninput: " +
                            kolva_fuzz::shown(text);
  if (got < 0 || got > std::max(nwf, 0)) kolva_fuzz::property_failed("trigger_lines takes more than nwf lines", where);
  for (const auto& l : said)
    if (l.rfind("?? " + std::string(kName) + ": ", 0) != 0)
      kolva_fuzz::property_failed("a trigger_lines message names no file", l);
  if (got == 0) {
    if (said.empty()) kolva_fuzz::property_failed("trigger_lines refuses without a word", where);
    return;
  }
  std::string written = "Time(sec)      TC1(C)\n";
  for (int k = 1; k <= nwf; ++k) {
    if (!std::isfinite(ti(k)) || !std::isfinite(t(k)))
      kolva_fuzz::property_failed("trigger_lines keeps a time or temperature that is not finite",
                                  "waveform " + std::to_string(k) + "\n" + where);
    if (k > got && (!kolva_fuzz::same(ti(k), ti(got)) || !kolva_fuzz::same(t(k), t(got))))
      kolva_fuzz::property_failed("a waveform after the last line taken does not hold its values", where);
    if (k <= got) written += rt::list(ti(k), t(k)) + "\n";
  }
  rt::Array1<double> ti2, t2;
  said.clear();
  if (zupelbox::trigger_lines(written, kName, got, ti2, t2, said) != got)
    kolva_fuzz::property_failed("the lines taken written back are not taken again", written + "\n" + where);
  for (int k = 1; k <= got; ++k)
    if (!kolva_fuzz::same(ti(k), ti2(k)) || !kolva_fuzz::same(t(k), t2(k)))
      kolva_fuzz::property_failed("a line taken written back reads back different", written + "\n" + where);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::Input in(data, size);
  const int nwf = static_cast<int>(in.byte()) - 8;
  const std::string text(in.rest_view());
  conversion_lines(text, nwf);

  const int ch = zupelbox::trigger_channel(text);
  if (ch < 0 || ch > 4) kolva_fuzz::property_failed("trigger_channel outside 0..4", kolva_fuzz::shown(text));

  const zupelbox::TriggerTable t = zupelbox::parse_trigger(text, kName, nwf);
  if (t.ti.size() != t.t.size() || static_cast<long>(t.ti.size()) > std::max(nwf, 0))
    kolva_fuzz::property_failed("a trigger table of unequal columns or more than nwf rows",
                                "nwf " + std::to_string(nwf) + ", rows " + std::to_string(t.ti.size()) + "/" +
                                    std::to_string(t.t.size()) + "\ninput: " + kolva_fuzz::shown(text));
  if (!t.ok()) {
    if (!t.ti.empty() || !t.notes.empty() || !t.misread.empty())
      kolva_fuzz::property_failed("a refused trigger table keeps rows or notes",
                                  t.problem + "\ninput: " + kolva_fuzz::shown(text));
    if (t.problem.rfind("?? " + std::string(kName) + ": line ", 0) != 0)
      kolva_fuzz::property_failed("a trigger refusal names no file and line", t.problem);
    return 0;
  }
  std::size_t passed_over = 0;
  for (std::size_t k = 0; k < t.ti.size(); ++k) {
    if (std::isnan(t.ti[k]) && std::isnan(t.t[k])) {
      ++passed_over;
      continue;
    }
    if (!std::isfinite(t.ti[k]) || !std::isfinite(t.t[k]))
      kolva_fuzz::property_failed("a trigger table read holds a number that is not finite",
                                  "row " + std::to_string(k + 1) + ": " + rt::list(t.ti[k], t.t[k]) +
                                      "\ninput: " + kolva_fuzz::shown(text));
  }
  std::size_t notes = 0;
  for (std::size_t at = 0; !t.notes.empty() && at != std::string::npos; at = t.notes.find('\n', at + 1)) {
    if (t.notes.compare(at == 0 ? 0 : at + 1, 3 + kName.size() + 7, "?? " + std::string(kName) + ": line ") != 0)
      kolva_fuzz::property_failed("a note of a line passed over names no file and line", t.notes);
    ++notes;
  }
  // The line read otherwise than it seems is one line apart from the notes.
  if (!t.misread.empty() && (t.misread.rfind("?? " + std::string(kName) + ": line ", 0) != 0 ||
                             t.misread.find('\n') != std::string::npos))
    kolva_fuzz::property_failed("the misread note is not one line naming the file and a line", t.misread);
  if (notes != passed_over)
    kolva_fuzz::property_failed("rows passed over and their notes differ in number",
                                std::to_string(passed_over) + " rows, notes: " + t.notes);

  // The table written back reads back equal.
  std::string written = "Time(sec)      TC1(C)\n";
  for (std::size_t k = 0; k < t.ti.size(); ++k)
    written += std::isnan(t.ti[k]) ? std::string("x x\n") : rt::list(t.ti[k], t.t[k]) + "\n";
  const zupelbox::TriggerTable back = zupelbox::parse_trigger(written, kName, nwf);
  bool ok = back.ok() && back.ti.size() == t.ti.size() && back.t.size() == t.t.size();
  for (std::size_t k = 0; ok && k < t.ti.size(); ++k)
    ok = kolva_fuzz::same(back.ti[k], t.ti[k]) && kolva_fuzz::same(back.t[k], t.t[k]);
  if (!ok)
    kolva_fuzz::property_failed("a trigger table written back does not read back equal",
                                "input: " + kolva_fuzz::shown(text) +
                                    "\nwritten: " + kolva_fuzz::shown(written) +
                                    "\nread back: " + rows_text(back) + back.problem);
  return 0;
}

#include "measurement/zupelbox_trigger.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/format.h"
#include "core/misread.h"
#include "core/text.h"
#include "measurement/zupelbox_columns.h"

namespace zupelbox {

TriggerTable parse_trigger(std::string_view text, std::string_view name, int nwf) {
  TriggerTable r;
  const auto refuse = [&](long line, std::string_view field, std::string_view why) {
    r.ti.clear();
    r.t.clear();
    r.notes.clear();
    r.misread.clear();
    r.problem = "?? " + std::string(name) + ": line " + std::to_string(line) +
                (field.empty() ? std::string() : ", field " + std::string(field)) + ": " + std::string(why);
    return r;
  };
  rt::LinesSource src(text);
  std::string header;
  // The header is one free-format text item: leading empty lines are passed over.
  if (rt::readl(src, rt::txt(header, 255)) != 0) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
      return refuse(1, "", "the trigger file is empty");
    return refuse(std::max(src.line(), 1L), "", "no header line could be read");
  }
  // An empty value ("," or "/" where a number belongs) leaves its target as it
  // was: a not-a-number of a payload of its own tells it from a "NaN" read.
  constexpr std::uint64_t kUnset = 0x7ff800000000dea1;
  const auto unset = [](double v) { return std::bit_cast<std::uint64_t>(v) == kUnset; };
  const auto shown = [](double v) { return std::isnan(v) ? "NaN" : (v > 0 ? "+Infinity" : "-Infinity"); };
  // A line without two numbers is passed over: its waveform keeps no shot
  // time and no temperature (not-a-number in both), and a "?? " note names
  // the line. A value that reads as not a number or infinite is refused: the
  // file says something wrong rather than nothing.
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  const auto skip = [&](long line, std::string_view field) {
    if (!r.notes.empty()) r.notes += "\n";
    r.notes += "?? " + std::string(name) + ": line " + std::to_string(line) + ", field " + std::string(field) +
               ": no number could be read; the line is skipped, waveform " + std::to_string(r.ti.size() + 1) +
               " has no shot time or temperature";
    r.ti.push_back(kNone);
    r.t.push_back(kNone);
  };
  // Decimal commas ("0,5 20,0" is read as 0 | 5) or more numbers than the
  // header names (at least the two a line is read for): said once.
  const long header_line = src.line();
  std::size_t named = 2;
  {
    rt::LinesSource again(text);
    std::string line;
    for (long k = 0; k < header_line && again.next(line);) ++k;
    named = std::max<std::size_t>(named, static_cast<std::size_t>(count_words(line)));
  }
  rt::MisreadLines misread(named);
  rt::MisreadSource watched(src, misread, header_line);
  long first_data_line = 0;
  bool any_read = false;
  for (int i = 0; i < nwf; ++i) {
    const long before = src.line();
    double a = std::bit_cast<double>(kUnset), b = a;
    const int st = rt::readl(watched, a, b);
    // End of the file: fewer data lines than waveforms (a line cut short
    // counts as a line present).
    if (st < 0 && src.line() == before) {
      if (i == 0) return refuse(before + 1, "", "no data line follows the header");
      break;
    }
    const long line = src.line();
    if (first_data_line == 0) first_data_line = line;
    if (st != 0 || unset(a) || unset(b)) {
      skip(line, unset(a) ? "shot time" : "temperature");
      if (st < 0) break;  // the last line, cut short
      continue;
    }
    // A shot time or temperature that is not a number would shift or spoil
    // every later step of the analysis.
    if (!std::isfinite(a))
      return refuse(line, "shot time", std::string(shown(a)) + " is not a finite number");
    if (!std::isfinite(b))
      return refuse(line, "temperature", std::string(shown(b)) + " is not a finite number");
    r.ti.push_back(a);
    r.t.push_back(b);
    any_read = true;
  }
  if (!r.ti.empty() && !any_read) {
    r.notes.clear();
    return refuse(first_data_line, "", "no data line holds two numbers");
  }
  if (misread.found()) r.misread = "?? " + std::string(name) + ": " + misread.said();
  return r;
}

bool read_dt_file(const NameTable& fname, rt::Array1<double>& t, rt::Array1<double>& ti, int& nwf, int ind,
                  std::string* said) {
  const std::string path(rt::trim(fname(4)));
  auto text = file_bytes(path);
  TriggerTable table;
  if (text) table = parse_trigger(*text, path, nwf);
  else table.problem = "?? " + path + ": the trigger file cannot be read";
  std::string lines = table.ok() ? table.notes : table.problem;
  if (!table.misread.empty()) lines += (lines.empty() ? "" : "\n") + table.misread;
  if (!lines.empty()) say_lines(said, lines);
  nwf = static_cast<int>(table.ti.size());
  t.release();
  ti.release();
  t.allocate(nwf);
  ti.allocate(nwf);
  for (int i = 1; i <= nwf; ++i) {
    ti(i) = table.ti[static_cast<std::size_t>(i - 1)];
    t(i) = table.t[static_cast<std::size_t>(i - 1)];
  }
  return table.ok();
}

}  // namespace zupelbox

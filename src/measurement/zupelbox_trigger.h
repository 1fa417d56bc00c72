// zupelbox: trigger files (<name>.dt01 beside an A-scan file): a header line,
// then one line per waveform holding the shot time (s) and the specimen
// temperature (C) as free-format numbers (blanks or commas between them;
// further items ignored).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/array.h"
#include "measurement/zupelbox_ascan.h"

namespace zupelbox {

// Shot times and temperatures read from the text of a trigger file.
struct TriggerTable {
  std::vector<double> ti;  // s
  std::vector<double> t;   // C
  // The "?? " line of a refused file (no entries then), naming the file and
  // the line (and field); empty when the file has been read.
  std::string problem;
  // The "?? " lines of the data lines passed over (one per line, joined by
  // new lines); empty when every line read.
  std::string notes;
  // The "?? " line naming the first data line read otherwise than it seems
  // (decimal commas, more numbers than the header names) and what was read
  // from it; empty when none, and in a refused table.
  std::string misread;
  bool ok() const { return problem.empty(); }
};

// Reads at most nwf data lines after the header line. Empty lines are passed
// over as free-format reading does. The table holds one entry per data line
// present (never more than nwf). A data line without two readable numbers
// (text, empty values, a last line cut short) is passed over: its entry is
// not-a-number in both columns and `notes` names the file, the line and the
// field. The first data line with decimal commas or more numbers than the
// header names (two at least) is named once in `misread`. Refused, with no entry: a text without a header line; no data line
// when nwf > 0; data lines none of which holds two numbers; a shot time or
// temperature that reads as a number that is not finite (NaN, Infinity).
TriggerTable parse_trigger(std::string_view text, std::string_view name, int nwf);

// Reads the trigger file fname(4). t and ti are released and allocated anew;
// nwf (the A-scan's waveform count) comes in and is lowered to the data lines
// the file holds. False, with nwf = 0, when the file is missing, unreadable
// or refused by parse_trigger. The "?? " lines (the refusal, or the notes of
// lines passed over and the misread line) are appended to `said`, one per line, or written on the
// console when `said` is null. ind is not used.
[[nodiscard]] bool read_dt_file(const NameTable& fname, rt::Array1<double>& t, rt::Array1<double>& ti,
                                int& nwf, int ind, std::string* said = nullptr);

}  // namespace zupelbox

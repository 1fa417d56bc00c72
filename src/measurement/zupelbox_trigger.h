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
  bool ok() const { return problem.empty(); }
};

// Reads at most nwf data lines after the header line. Empty lines are passed
// over as free-format reading does. The table holds one entry per data line
// present (never more than nwf). Refused, with no entry: a text without a
// header line; no data line when nwf > 0; a data line without two readable
// numbers (empty values included) or with a shot time or temperature that
// is not a finite number (NaN, Infinity).
TriggerTable parse_trigger(std::string_view text, std::string_view name, int nwf);

// Reads the trigger file fname(4). t and ti are released and allocated anew;
// nwf (the A-scan's waveform count) comes in and is lowered to the data lines
// the file holds. False, with nwf = 0 and a "?? " console line, when the file
// is missing, unreadable or refused by parse_trigger. ind is not used.
[[nodiscard]] bool read_dt_file(const NameTable& fname, rt::Array1<double>& t, rt::Array1<double>& ti,
                                int& nwf, int ind);

}  // namespace zupelbox

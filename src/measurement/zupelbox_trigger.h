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
  // "?? " lines for data lines that hold no two numbers (their entries are
  // not-a-number), naming the file and the line.
  std::vector<std::string> problems;
};

// Reads at most nwf data lines after the header line. Empty lines are passed
// over as free-format reading does; a data line without two readable numbers
// (empty values included) gives not-a-number entries and a problem line. The
// table holds one entry per data line present (never more than nwf).
TriggerTable parse_trigger(std::string_view text, std::string_view name, int nwf);

// Reads the trigger file fname(4). t and ti are released and allocated anew;
// nwf (the A-scan's waveform count) comes in and is lowered to the data lines
// the file holds, so a missing or empty file gives 0. Unreadable data lines
// give not-a-number and a "?? " console line. ind is not used.
void read_dt_file(const NameTable& fname, rt::Array1<double>& t, rt::Array1<double>& ti, int& nwf, int ind);

}  // namespace zupelbox

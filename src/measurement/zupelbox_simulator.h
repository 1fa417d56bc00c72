// zupelbox: the thermomechanical simulator's table of a dataset (<name>.d01):
// line 1 the column names, line 2 their units, then one line per simulator
// sample of free-format numbers. Columns are found by the first three
// characters of their names without regard to case: "Tim" time (s), "Dil"
// dilatation (mm or um), "TC1" to "TC4" thermocouples (C). The column count
// is the number of words on line 5 (the third data line).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/array.h"
#include "measurement/zupelbox_ascan.h"

namespace zupelbox {

// The file-name table of one measurement: 20 texts of 255 characters.
using FileTable = rt::Fixed1<std::string, 20>;

// Column facts of a simulator table text. coltim and unitdil keep the values
// passed in when the table does not set them.
struct SimulatorColumns {
  int nc = 0;       // words on line 5 (blank separators only)
  int coldil = 0;   // last column named "Dil...", 0 when none
  int coltim = 0;   // last column named "Tim...", unchanged when none
  int unitdil = 0;  // 1000 for "(mm)", 1 for "(um)" of the dilatation unit; unchanged otherwise
  bool has_time = false;
};
SimulatorColumns simulator_columns(std::string_view text, int coltim, int unitdil);

// Thermocouple number 1 to 4 named by the second word of a trigger file's
// first line ("Time(sec)  TC1(C)"); 0 when it names none.
int trigger_channel(std::string_view trigger_text);

// The series of a simulator table.
struct SimulatorSeries {
  int nwf = 0;  // samples (lines counted as lenf counts them, less 2)
  std::vector<double> timeg, temp, dill;
  int coldil = 0, coltim = 0, tgle = 0;
  int err_dtfile = 0;                 // 0 read, 1 refused
  bool series_set = false;            // false when refused before the series were made
  std::vector<std::string> problems;  // "?? " lines naming file, line, field
};

// Reads a simulator table for thermocouple tc (1 to 4; another value finds no
// temperature column). coltim comes from the previous file. Refused
// (err_dtfile = 1): two counted lines or fewer (series not made), no time
// column, no column for the thermocouple, or a found column beyond the count
// of line 5 (series made, all zero). temp in K (C + 273), dill in m relative to
// the second data row (micrometres when its largest value exceeds 7, else
// millimetres), unreadable values not-a-number. A data line with decimal
// commas or more numbers than the header names is named once in problems
// ("?? <name>: line <n>: ... is read as ...").
SimulatorSeries parse_simulator(std::string_view text, std::string_view name, int tc, int coltim);

// Reads the simulator file dilfile1 with the thermocouple named by the
// trigger file dtfile1 (tc kept when it names none). The four series are
// released and allocated with nwf entries (ftrans zero) unless the file has
// two counted lines or fewer; err_dtfile = 1 when refused. The "?? " lines of
// parse_simulator are appended to `said`, one per line, or written on the
// console when `said` is null. fname, fil and id_progress are not used.
void defgleeblecol2(const NameTable& fname, std::string_view dilfile1, std::string_view dtfile1, int& nwf,
                    rt::Array1<double>& timeg, rt::Array1<double>& temp, rt::Array1<double>& dill,
                    rt::Array1<double>& ftrans, const FileTable& fil, int& coldil, int& coltim, int& tgle,
                    int id_progress, int& err_dtfile, int& tc, std::string* said = nullptr);

// Column count, dilatation and time columns and dilatation unit of the
// simulator file fil (see SimulatorColumns); a file that cannot be read gives
// nc = 0 and coldil = 0.
void column2(std::string_view fil, int& nc, int& coldil, int& coltim, int& unitdil);

}  // namespace zupelbox

/*
 * Turns the bytes of one BDF log into table lines and a log entry, and builds the names of the
 * output files. convert_bdf_file leads: it finds the record length, then the layout, then decodes
 * record after record, drops those with a stamp out of range, and joins the date of the file name
 * with the time of day of the stamp for each line. The caller owns the table text and the carry
 * record, and both pass from file to file, so the order of the calls shapes the result.
 */
#include "instruments/kavros_bdf_table.h"

#include <chrono>
#include <cmath>

#include "core/format.h"
#include "core/format_number.h"
#include "core/text.h"
#include "services/strings_edit.h"

namespace kavros {

namespace fd = rt::fmtdetail;

// The 25 names must stay in step with the fields append_bdf_line writes; a column added or moved
// in one has to change in the other.
std::string bdf_table_header() {
  return std::string(" ") + "Timestamp Date Calib Total_Al Total_Fe " + "Effective_Al Fe_Dross Al_Dross Solube_Fe " +
         "Mg_solid Mg_dissolved  " + "ZN_Reference Zn2_Zn1 ArgonPressure " +
         "ArgonFlow LanceDepth Metal_Temp Spectro_Temp Cabinet_Temp" + " Probe_Temp Laser_Temp O2_Detector Lance_Temp " +
         "Plasma_Intensity I_FLASHCOUNT  ";
}

std::string bdf_date_text(std::string_view file_name) {
  std::string s(file_name);
  // Each search starts again at the front, so a "Log_" formed by an erasure goes too.
  // "Log_2018-05-01.bdf" ends as "2018-05-01".
  for (std::size_t at; (at = s.find("Log_")) != std::string::npos;) s.erase(at, 4);
  return s.substr(0, 10);
}

namespace {

// "YYYY-MM-DD" of the day after date, or "" when date is not such a date.
std::string next_date(std::string_view date) {
  int y = 0, m = 0, d = 0;
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return {};
  // With digits proven here, the stoi calls below cannot throw.
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (date[i] < '0' || date[i] > '9') return {};
  y = std::stoi(std::string(date.substr(0, 4)));
  m = std::stoi(std::string(date.substr(5, 2)));
  d = std::stoi(std::string(date.substr(8, 2)));
  using namespace std::chrono;
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
  // Refuses dates such as 2018-02-30. The step through sys_days then carries month, year and leap
  // days: 2018-12-31 gives 2019-01-01.
  if (!ymd.ok()) return {};
  const year_month_day next{sys_days{ymd} + days{1}};
  return rt::fmt("(I4.4,'-',I2.2,'-',I2.2,$)", static_cast<int>(next.year()), static_cast<unsigned>(next.month()),
                 static_cast<unsigned>(next.day()));
}

inline double single(double v) { return static_cast<double>(static_cast<float>(v)); }

}  // namespace

std::string bdf_datetime(std::string_view date, int hour, int minute, int second) {
  std::string day(date);
  // The minute goes first, since its carry can bring the hour to 24. A stamp at 23:59:59.7 arrives
  // as 23, 60, 0, becomes 24, 0, 0 and ends as 0:0:0 of the next date. When the text is no valid
  // date, the hour stays 24.
  if (minute == 60) {
    minute = 0;
    hour += 1;
  }
  if (hour == 24) {
    const std::string next = next_date(day);
    if (!next.empty()) {
      day = next;
      hour = 0;
    }
  }
  std::string s = rt::fmt("(A10,'-',1I2,':',1I2,':'1I2,$)", rt::pad(day, 10), hour, minute, second);
  std::erase(s, ' ');
  return s;
}

void append_bdf_line(std::string& out, const BdfRecord& rec, std::string_view datetime) {
  // The stamp stays in double: near 43000 a float moves in steps of 1/256 day, over five minutes.
  fd::put_fixed(out, rec.stamp, 15, 8);
  out += ' ';
  out += datetime;
  out += ' ';
  fd::put_int(out, 0, 3, -1);
  out += ' ';
  // Relies on TotalAl to MgDissolved being consecutive in BdfLabel and in column order.
  for (int k = TotalAl; k <= MgDissolved; ++k) {
    fd::put_fixed(out, single(rec.labelled[static_cast<std::size_t>(k)]), 11, 6);
    out += ' ';
  }
  fd::put_fixed(out, single(rec.labelled[ZnReference]), 9, 2);
  out += ' ';
  fd::put_exp(out, single(rec.labelled[Zn2Zn1]), 11, 5, 0, 'E');
  out += ' ';
  fd::put_fixed(out, single(rec.fixed[ArgonPressure]), 8, 5);
  out += ' ';
  fd::put_fixed(out, single(rec.fixed[ArgonFlow]), 8, 5);
  out += ' ';
  // The table's order of the channels differs from the file's.
  for (int c : {LanceDepth, MetalTemp, SpectroTemp, CabinetTemp, ProbeTemp, LaserTemp, O2Detector, LanceTemp}) {
    fd::put_fixed(out, single(rec.fixed[static_cast<std::size_t>(c)]), 8, 2);
    out += ' ';
  }
  fd::put_fixed(out, single(rec.fixed[PlasmaIntensity]), 10, 2);
  out += ' ';
  fd::put_int(out, rec.flash_count, 10, -1);
  out += '\n';
}

BdfFileResult convert_bdf_file(std::string_view path, std::string_view file_name, BdfBytes bytes,
                               std::string& table, BdfRecord& carry) {
  BdfFileResult res;
  const long size = static_cast<long>(bytes.size());
  if (size <= 999) return res;  // too short to hold a record: passed over
  const int len = find_line_length(bytes);
  // Lengths from 10 up to the smallest usable record pass here and are refused by bdf_layout, with
  // a reason.
  if (len <= 9) {
    if (len == 0) res.message = std::string(path) + ": fewer than four \"Total Al\" markers, not converted";
    return res;
  }
  const BdfLayout lay = bdf_layout(bytes, len);
  if (!lay.ok) {
    res.message = std::string(path) + ": " + lay.reason + ", not converted";
    return res;
  }
  const std::string date = bdf_date_text(file_name);
  res.records = lay.count;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  for (long i = 0; i < lay.count; ++i) {
    // Decoding comes before the stamp test, so a record left out of the table still updates the
    // labelled values that later records may inherit.
    decode_bdf_record(bytes, lay.first + i * len, len, carry);
    // Written as a negated "inside" test so that a NaN stamp, for which both comparisons are
    // false, is left out as well.
    if (!(carry.stamp > 41000.0 && carry.stamp < 45000.0)) {
      ++res.left_out;
      continue;
    }
    gregorian(carry.stamp, y, mo, d, h, mi, s);
    append_bdf_line(table, carry, bdf_datetime(date, h, mi, s));
  }
  std::string header = lay.header;
  strings::replacestring(header, "/", "_");
  // NumberOfLogLine counts the left-out records too: 500 with 3 not written means 497 new table
  // lines.
  res.log = rt::fmt("(A,'   fileSize',I10,'   headerSize',I10,'   lineLength',I10,'   NumberOfLogLine',I10,"
                    "'   NumberOfLogLineNotWritten',I10)",
                    std::string(path), size, lay.header_len + 27, len, lay.count, res.left_out) +
            header + "\n";
  res.converted = true;
  return res;
}

void bdf_output_names(std::string_view folder, std::string_view first, std::string_view last, bool one,
                      std::string& table, std::string& log) {
  std::string a(first);
  strings::delall(a, ".bdf");
  std::string stem = a;
  if (!one) {
    std::string b(last);
    strings::delall(b, ".bdf");
    strings::delall(b, "Log_");
    // Log_2018-05-01.bdf to Log_2018-05-03.bdf give the stem Log_2018-05-01_2018-05-03; only the
    // second name loses its "Log_".
    stem = a + "_" + b;
  }
  const std::string base = std::string(rt::trim(folder)) + "/" + std::string(rt::trim(stem));
  table = base + "_ascii.txt";
  log = base + "_log.txt";
}

}  // namespace kavros

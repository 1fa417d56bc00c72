// kavros: the text table and the conversion log of BDF logs
// (kavros_bdf.h). One table line per record whose time stamp lies strictly
// between 41000 and 45000 days; every record carries the date of its file's
// name and the time of day of its stamp. Pure functions over bytes and texts;
// the menu (convert_bdf_ascii) does the files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "instruments/kavros_bdf.h"

namespace kavros {

// The table's header line (free format: it starts with a blank), no line end.
std::string bdf_table_header();

// The date text of a BDF file name: every "Log_" removed, then its first ten
// characters (all of it when shorter).
std::string bdf_date_text(std::string_view file_name);

// "<date>-<h>:<m>:<s>" without blanks ("2018-05-01-9:5:7"), as
// "(A10,'-',I2,':',I2,':',I2)" writes it with the blanks removed. A minute of
// 60 carries into the hour and an hour of 24 into the next date (when the
// date text is a date "YYYY-MM-DD").
std::string bdf_datetime(std::string_view date, int hour, int minute, int second);

// Appends the record's table line and its line end. Format list, each field
// followed by one blank but the last:
//   F15.8 stamp, A date-time, I3 0 (calibration), 8F11.6 (Total Al ... Mg
//   dissolved), F9.2 ZN Reference, E11.5 Zn II / Zn I, 2F8.5 argon pressure
//   and flow, 8F8.2 lance depth, metal, spectrometer, cabinet, probe, laser,
//   O2, lance temperature, F10.2 plasma intensity, I10 flash count.
// Every real but the stamp is reduced to single precision first.
void append_bdf_line(std::string& out, const BdfRecord& rec, std::string_view datetime);

// One file converted: its table lines (appended to table) and its two log
// lines. Skipped files (converted false) add nothing; message is then empty
// for the silent skips (999 bytes or fewer, record length 9 or less) and a
// reason otherwise. carry holds the labelled values across records and files
// of one run.
struct BdfFileResult {
  bool converted = false;
  std::string message;
  long records = 0;
  long left_out = 0;
  std::string log;  // the two log lines, each with its line end
};
BdfFileResult convert_bdf_file(std::string_view path, std::string_view file_name, BdfBytes bytes,
                               std::string& table, BdfRecord& carry);

// Output names of files first .. last of folder (first == last: one file):
// "<folder>/<name>_ascii.txt" and "_log.txt", with <name> the file name less
// every ".bdf", or "<first>_<last>" where last also loses every "Log_".
void bdf_output_names(std::string_view folder, std::string_view first, std::string_view last, bool one,
                      std::string& table, std::string& log);

// MISC item 10: the BDF reading menu (define folder and range, convert, plot).
void convert_bdf_ascii();

// The dates the menu offers from a converted table's lines: the first ten
// characters of column 2 of each line after the first, kept when they are
// digits, '-' and ':' only and their month (the first seven characters) lies
// from a's to b's; in order, each once.
std::vector<std::string> days_in_table(const std::vector<std::string>& lines, std::string_view a, std::string_view b);

}  // namespace kavros

#include "services/editbox_log.h"

#include <filesystem>
#include <system_error>

#include "core/clock.h"
#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/process.h"
#include "core/scratch.h"
#include "core/state_variables.h"
#include "core/text.h"

namespace editbox {

namespace sv = state_variables;

// The command's status is not examined: results come back through the files it writes.
void msgshell(std::string_view cmd) { (void)rt::shell(rt::trim(cmd)); }

std::string stamp_of(int day, int month, int year, int hour, int minute, int second) {
  return rt::fmt("(I2.2,'_',I2.2,'_',I2.2,'_',I2.2,'_',I2.2,'_',I2.2,$)", day, month, year % 100, hour,
                 minute, second);
}

// The stamp is taken in the process: a temporary file would share its name
// with other data under ./bin/tmp and could be overwritten between a data
// file and its use.
void get_utc_time(std::string& date) {
  rt::LocalTime t = rt::now();
  date = stamp_of(t.day, t.month, t.year, t.hour, t.minute, t.second);
}

void get_pc_time(std::string& date) { get_utc_time(date); }

void create_directory(std::string_view kolva_direc, std::string_view, int) {
  std::string base(rt::trim(kolva_direc));
  std::error_code ec;
  std::filesystem::create_directories(base + "/" + rt::scratch("gnu_scr"), ec);
  std::filesystem::create_directories(base + "/" + rt::scratch("tmp"), ec);
}

namespace {
void append_log_line(const std::string& file, const std::string& stamp, std::string_view message) {
  rt::TextWriter w(std::string(rt::trim(file)), rt::TextWriter::Mode::Append);
  // (A17,':',A,A): stamp, ":", message, carriage return.
  w.write("(A17,':',A,A)", stamp, rt::trim(message), "\r");
}
}  // namespace

void writelog(int) {
  get_pc_time(sv::c_date_log3);
  append_log_line(sv::c_logfile, sv::c_date_log3, sv::log_message);
}

void writelog3(int) {
  get_pc_time(sv::c_date_log);
  append_log_line(sv::c_logfile3, sv::c_date_log, sv::log_message);
}

void writelog2(int) {
  get_pc_time(sv::c_date_log);
  rt::TextWriter w(std::string(rt::trim(sv::c_logfile2)), rt::TextWriter::Mode::Append);
  if (!sv::log_message2.allocated()) return;
  for (long k = sv::log_message2.lbound(1); k <= sv::log_message2.ubound(1); ++k)
    w.line(rt::trim(sv::log_message2(k)));
}

std::string banner_text(std::string_view version) {
  std::string v = rt::pad(version, 8);
  std::string s = "\n";
  s += rt::fmt("(T8,A,A,A,A,A,A,A,A)", rt::color::white, "K O L V A", rt::color::reset, rt::color::cyan, "  ",
               v, rt::color::reset, "");
  s += rt::fmt("(T8,A,A)", "Last modified ", "2018-08-06");
  return s;
}

void heading(std::string& version) {
  version = std::string(kVersion);
  rt::out(banner_text(version));
  rt::TextWriter w("./bin/curver.txt");
  w.list(rt::pad(version, 8));
  w.close();
}

}  // namespace editbox
